// The lookups, the language state and the loading of message data files into a table.
#include "core/util/Messages.h"

#include <algorithm>

#include "core/app/SolutionDesign.h"
#include "core/text/DateNames.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {

TResourceLanguage CurrentUILanguage = gstr_german;
TResourceLanguage UserDataInputLanguage = gstr_automatic;
TResourceLanguage UserDataPreviewLanguage = gstr_automatic;
std::uint16_t HelpShortCutKey = 112;
TGClass_SolutionDesign* CurrentSolutionDesign = nullptr;

namespace {

// One line of a message data file: a message's text in one language.
struct TMessageLine {
  std::uint32_t ID = 0;
  TResourceLanguage Language = gstr_automatic;
  std::string Text;
};

// Index 1 first: January..December, Sunday..Saturday.
constexpr std::uint16_t kLongMonthIDs[12] = {6338, 6335, 6341, 6331, 6342, 6340,
                                             6339, 6332, 6348, 6346, 6345, 6334};
constexpr std::uint16_t kFirstShortMonthID = 10525;
constexpr std::uint16_t kLongDayIDs[7] = {1603, 1517, 1551, 1593, 1594, 1596, 1598};
constexpr std::uint16_t kShortDayIDs[7] = {10543, 10537, 10538, 10539, 10540, 10541, 10542};

constexpr std::uint16_t kAutomaticID = 1038;
constexpr std::uint16_t kInvalidListEntryID = 1636;
constexpr std::uint16_t kInvalidListEntryHintID = 2788;

// --- Message data file -------------------------------------------------------------------

// Resolves \t \n \r \\ in the text column; false on any other escape or a trailing "\".
bool Unescape(std::string_view text, std::string& result) {
  result.clear();
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result.push_back(text[i]);
      continue;
    }
    if (++i == text.size()) return false;
    switch (text[i]) {
      case 't': result.push_back('\t'); break;
      case 'n': result.push_back('\n'); break;
      case 'r': result.push_back('\r'); break;
      case '\\': result.push_back('\\'); break;
      default: return false;
    }
  }
  return true;
}

// One data line; false when the line is malformed.
bool ParseMessageLine(std::string_view line, TMessageLine& message) {
  const size_t firstTab = line.find('\t');
  if (firstTab == std::string_view::npos) return false;
  const size_t secondTab = line.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos) return false;
  std::uint32_t id = 0;
  std::uint32_t language = 0;
  if (!TryParseUInt32(line.substr(0, firstTab), id) || id == 0) return false;
  if (!TryParseUInt32(line.substr(firstTab + 1, secondTab - firstTab - 1), language) || language > 255)
    return false;
  const auto resourceLanguage = static_cast<TResourceLanguage>(language);
  if (TGClass_StringResourceEntry::ResourceStringIdent(resourceLanguage) == 0) return false;
  if (!Unescape(line.substr(secondTab + 1), message.Text) || !IsValidUtf8(message.Text)) return false;
  message.ID = id;
  message.Language = resourceLanguage;
  return true;
}

std::string_view NextLine(std::string_view text, size_t& pos) {
  const size_t end = std::min(text.find('\n', pos), text.size());
  std::string_view line = text.substr(pos, end - pos);
  pos = end + 1;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

std::string WithColon(std::string text) {
  if (text.empty() || text.back() != ':') text.push_back(':');
  return text;
}

std::string Capitalized(std::string text) {
  if (text.empty()) return text;
  std::u32string chars = Utf8ToU32(text);
  chars[0] = UpperCharLocale(chars[0]);
  return U32ToUtf8(chars);
}

// The message lookup: the solution design's table first, then the global table.
std::string LookupText(std::uint16_t ID) {
  if (CurrentSolutionDesign != nullptr) {
    if (const TGClass_StringResources* design = CurrentSolutionDesign->StringResources()) {
      std::string text = design->GetResource(ID);
      if (!text.empty()) return text;
    }
  }
  return VarnikStringResources().GetResource(ID);
}

// Adds the messages as entries: by ID, for each language the later non-empty text wins.
void AddMessages(std::vector<TMessageLine> messages, TGClass_StringResources& table) {
  std::stable_sort(messages.begin(), messages.end(),
                   [](const TMessageLine& a, const TMessageLine& b) { return a.ID < b.ID; });
  TGClass_StringResourceEntry* entry = nullptr;
  for (TMessageLine& message : messages) {
    if (entry == nullptr || entry->ResourceID() != message.ID)
      entry = table.AddResourceEntry(message.ID);
    if (!message.Text.empty()) entry->SetResourceString(message.Language, message.Text);
  }
}

}  // namespace

// --- Loading ---------------------------------------------------------------------------------

TMessageTableLoadResult ReadMessageTableText(std::string_view tsvText, TGClass_StringResources& table) {
  TMessageTableLoadResult result;
  std::vector<TMessageLine> messages;
  size_t pos = tsvText.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // an editor's byte-order mark
  int lineNumber = 0;
  while (pos < tsvText.size()) {
    const std::string_view line = NextLine(tsvText, pos);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    TMessageLine message;
    if (ParseMessageLine(line, message)) {
      messages.push_back(std::move(message));
      ++result.TextLines;
    } else {
      if (result.SkippedLines++ == 0) result.FirstSkippedLine = lineNumber;
    }
  }
  table.FreeAll();
  AddMessages(std::move(messages), table);
  table.SortResources();
  return result;
}

TMessageTableLoadResult LoadMessageTable(std::string_view tsvText) {
  FreeMessageTables();
  return ReadMessageTableText(tsvText, VarnikStringResources());
}

// --- Lookups -------------------------------------------------------------------------------

std::string GetResourceText(std::uint16_t ID) {
  if (ID == 0) return {};
  return LookupText(ID);
}

std::string GetResourceTextFmt(std::uint16_t ID, std::span<const FormatArg> Args) {
  const std::string text = LookupText(ID);
  if (text.empty()) return text;
  return FormatText(text, Args);
}

std::string GetResourceTextFmt(std::uint16_t ID, std::initializer_list<FormatArg> Args) {
  return GetResourceTextFmt(ID, std::span<const FormatArg>(Args.begin(), Args.size()));
}

std::string GetResourceTextInLanguage(std::uint16_t ID, TResourceLanguage Language) {
  if (ID == 0) return {};
  return VarnikStringResources().GetResourceInLanguage(ID, Language);
}

std::string GetResourceTextWithColon(std::uint16_t ID) { return WithColon(GetResourceText(ID)); }

std::string GetResourceTextWithColonSpace(std::uint16_t ID) { return GetResourceTextWithColon(ID) + " "; }

std::string GetResourceTextFmtWithColon(std::uint16_t ID, std::span<const FormatArg> Args) {
  return WithColon(GetResourceTextFmt(ID, Args));
}

std::string GetResourceTextFmtWithColon(std::uint16_t ID, std::initializer_list<FormatArg> Args) {
  return GetResourceTextFmtWithColon(ID, std::span<const FormatArg>(Args.begin(), Args.size()));
}

std::string GetResourceTextCapitalized(std::uint16_t ID) { return Capitalized(GetResourceText(ID)); }

std::string GetResourceTextCapitalizedWithColon(std::uint16_t ID) {
  return WithColon(GetResourceTextCapitalized(ID));
}

std::string GetResourceTextWithEllipsis(std::uint16_t ID) { return GetResourceText(ID) + "..."; }

std::string GetResourceTextWithEquals(std::uint16_t ID) { return GetResourceText(ID) + "="; }

std::string GetResourceTextInParentheses(std::uint16_t ID) { return "(" + GetResourceText(ID) + ")"; }

std::string GetResourceTextInAngleBrackets(std::uint16_t ID) { return "<" + GetResourceText(ID) + ">"; }

std::string GetAutomaticTextInParentheses() { return GetResourceTextInParentheses(kAutomaticID); }

std::string GetInvalidListEntryText(bool WithHint) {
  std::string text = GetResourceText(kInvalidListEntryID);
  if (!WithHint) return text + ".";
  const int functionKey = static_cast<int>(HelpShortCutKey) - 111;  // 112 (F1) names F1
  return text + " " +
         ReplaceAll(GetResourceText(kInvalidListEntryHintID), "F1", "F" + std::to_string(functionKey));
}

void LoadLocalizedDateNames() {
  TDateNames names;
  for (size_t i = 0; i < 12; ++i) {
    names.LongMonthNames[i] = GetResourceText(kLongMonthIDs[i]);
    names.ShortMonthNames[i] = GetResourceText(static_cast<std::uint16_t>(kFirstShortMonthID + i));
  }
  for (size_t i = 0; i < 7; ++i) {
    names.LongDayNames[i] = GetResourceText(kLongDayIDs[i]);
    names.ShortDayNames[i] = GetResourceText(kShortDayIDs[i]);
  }
  SetDateNames(names);
}

}  // namespace varnik
