// The global message table, its loading from the message data file, and the lookups.
#include "core/app/Messages.h"

#include <algorithm>
#include <charconv>

#include "core/text/DateNames.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"

namespace varnik {

TResourceLanguage CurrentUILanguage = gstr_german;
TResourceLanguage UserDataInputLanguage = gstr_automatic;
TResourceLanguage UserDataPreviewLanguage = gstr_automatic;
std::uint16_t HelpShortCutKey = 112;
TSolutionDesignLookup CurrentSolutionDesign;

namespace {

struct LanguageInfo {
  TResourceLanguage Language;
  std::int32_t WinLanguageID;  // Windows primary language ID; 0 for none
  std::int32_t NameResourceID;
  std::int32_t ImageIndex;
  int Slot;  // in TMessageEntry::Texts; -1 without message texts
};

constexpr LanguageInfo kLanguages[] = {
    {gstr_automatic, 0, 1038, 369, -1},  {gstr_german, 7, 4315, 370, 0},
    {gstr_english, 9, 4316, 371, 1},     {gstr_dutch, 19, 1702, 473, -1},
    {gstr_france, 12, 4317, 372, 2},     {gstr_russian, 25, 4318, 373, 3},
    {gstr_italian, 16, 4575, 383, 4},    {gstr_portugese, 22, 1703, 475, 5},
    {gstr_turkish, 31, 5589, 465, 6},    {gstr_spanish, 10, 5590, 466, 7},
    {gstr_polish, 21, 1738, 474, -1},    {gstr_swedish, 29, 2497, 501, -1},
};

const LanguageInfo* FindLanguage(TResourceLanguage language) {
  for (const LanguageInfo& info : kLanguages)
    if (info.Language == language) return &info;
  return nullptr;
}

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

bool ParseNumber(std::string_view text, std::uint32_t& value) {
  if (text.empty()) return false;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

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

bool IsValidUtf8(std::string_view text) { return U32ToUtf8(Utf8ToU32(text)) == text; }

// One data line into an entry holding a single text; false when the line is malformed.
bool ParseMessageLine(std::string_view line, TMessageEntry& entry) {
  const size_t firstTab = line.find('\t');
  if (firstTab == std::string_view::npos) return false;
  const size_t secondTab = line.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos) return false;
  std::uint32_t id = 0;
  std::uint32_t language = 0;
  if (!ParseNumber(line.substr(0, firstTab), id) || id == 0) return false;
  if (!ParseNumber(line.substr(firstTab + 1, secondTab - firstTab - 1), language) || language > 255)
    return false;
  const int slot = TGClass_StringResources::LanguageSlot(static_cast<TResourceLanguage>(language));
  if (slot < 0) return false;
  std::string text;
  if (!Unescape(line.substr(secondTab + 1), text) || !IsValidUtf8(text)) return false;
  entry = TMessageEntry{};
  entry.ID = id;
  entry.Texts[static_cast<size_t>(slot)] = std::move(text);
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

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos + to.size()))
    text.replace(pos, from.size(), to);
  return text;
}

// Steps 2 and 3 of the lookup: the solution design first, then the global table.
std::string LookupText(std::uint16_t ID) {
  if (CurrentSolutionDesign) {
    std::string text = CurrentSolutionDesign(ID);
    if (!text.empty()) return text;
  }
  return VarnikStringResources().GetResource(ID);
}

}  // namespace

// --- TGClass_StringResources ---------------------------------------------------------------

std::int32_t TGClass_StringResources::GetLanguageNameResourceID(TResourceLanguage UILanguage) {
  const LanguageInfo* info = FindLanguage(UILanguage);
  return info ? info->NameResourceID : 0;
}

std::int32_t TGClass_StringResources::GetLanguageImageIndex(TResourceLanguage UILanguage) {
  const LanguageInfo* info = FindLanguage(UILanguage);
  return info ? info->ImageIndex : 369;
}

TResourceLanguage TGClass_StringResources::GetVarnikResourceLanguage(std::int32_t AWinLanguageID) {
  for (const LanguageInfo& info : kLanguages)
    if (info.WinLanguageID != 0 && info.WinLanguageID == AWinLanguageID) return info.Language;
  return gstr_automatic;
}

void TGClass_StringResources::SetWindowsLanguage(std::int32_t AWinLanguageID) {
  CurrentUILanguage = GetVarnikResourceLanguage(AWinLanguageID);
  if (!AvailableResourceLanguages.Contains(CurrentUILanguage)) CurrentUILanguage = gstr_english;
  LoadLocalizedDateNames();
}

int TGClass_StringResources::LanguageSlot(TResourceLanguage language) {
  const LanguageInfo* info = FindLanguage(language);
  return info ? info->Slot : -1;
}

void TGClass_StringResources::Assign(std::vector<TMessageEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const TMessageEntry& a, const TMessageEntry& b) { return a.ID < b.ID; });
  FEntries.clear();
  for (TMessageEntry& entry : entries) {
    if (FEntries.empty() || FEntries.back().ID != entry.ID) {
      FEntries.push_back(std::move(entry));
      continue;
    }
    TMessageEntry& merged = FEntries.back();
    for (size_t slot = 0; slot < merged.Texts.size(); ++slot)
      if (!entry.Texts[slot].empty()) merged.Texts[slot] = std::move(entry.Texts[slot]);
  }
}

const TMessageEntry* TGClass_StringResources::Find(std::uint32_t ID) const {
  const auto it = std::lower_bound(FEntries.begin(), FEntries.end(), ID,
                                   [](const TMessageEntry& entry, std::uint32_t id) { return entry.ID < id; });
  return it != FEntries.end() && it->ID == ID ? &*it : nullptr;
}

std::string TGClass_StringResources::GetResource(std::uint32_t ID) const {
  const TMessageEntry* entry = Find(ID);
  if (!entry) return {};
  for (TResourceLanguage language : {CurrentUILanguage, gstr_english, gstr_german}) {
    const int slot = LanguageSlot(language);
    if (slot >= 0 && !entry->Texts[static_cast<size_t>(slot)].empty())
      return entry->Texts[static_cast<size_t>(slot)];
  }
  return {};
}

std::string TGClass_StringResources::GetResourceInLanguage(std::uint32_t ID,
                                                           TResourceLanguage language) const {
  const TMessageEntry* entry = Find(ID);
  const int slot = LanguageSlot(language);
  if (!entry || slot < 0) return {};
  return entry->Texts[static_cast<size_t>(slot)];
}

TGClass_StringResources& VarnikStringResources() {
  static TGClass_StringResources table;
  return table;
}

// --- Loading ---------------------------------------------------------------------------------

TMessageTableLoadResult LoadMessageTable(std::string_view tsvText) {
  TMessageTableLoadResult result;
  std::vector<TMessageEntry> entries;
  size_t pos = tsvText.starts_with("\xEF\xBB\xBF") ? 3 : 0;  // an editor's byte-order mark
  while (pos < tsvText.size()) {
    const std::string_view line = NextLine(tsvText, pos);
    if (line.empty() || line.front() == '#') continue;
    TMessageEntry entry;
    if (ParseMessageLine(line, entry)) {
      entries.push_back(std::move(entry));
      ++result.TextLines;
    } else {
      ++result.SkippedLines;
    }
  }
  VarnikStringResources().Assign(std::move(entries));
  return result;
}

TMessageTableLoadResult LoadEmbeddedMessageTable() { return LoadMessageTable(EmbeddedMessageData()); }

void FreeMessageTables() { VarnikStringResources().Clear(); }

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
