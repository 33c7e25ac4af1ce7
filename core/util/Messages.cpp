// The lookups and the language state.
#include "core/util/Messages.h"

#include "core/text/DateNames.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

// Turns numeric message IDs into display texts by asking the table that InstallMessageTable puts
// in one process-wide slot. GetResourceText is the basis for most of the decorating helpers, which
// add colons, brackets or capitals to whatever it returns, so a missing text still yields the bare
// decoration. The formatting helpers read the slot through LookupText and then fill in
// placeholders. LoadLocalizedDateNames takes its names from the same table, so it must run after a
// table is installed and again whenever the UI language changes.
TResourceLanguage CurrentUILanguage = gstr_german;
TResourceLanguage UserDataInputLanguage = gstr_automatic;
TResourceLanguage UserDataPreviewLanguage = gstr_automatic;
std::uint16_t HelpShortCutKey = 112;

namespace {

// Index 1 first: January..December, Sunday..Saturday.
constexpr std::uint16_t kLongMonthIDs[12] = {6338, 6335, 6341, 6331, 6342, 6340,
                                             6339, 6332, 6348, 6346, 6345, 6334};
// Short month IDs are consecutive, so one base is enough: 10525 for January up to 10536 for
// December. The short days need a table because Sunday (10543) comes after Saturday (10542).
constexpr std::uint16_t kFirstShortMonthID = 10525;
constexpr std::uint16_t kLongDayIDs[7] = {1603, 1517, 1551, 1593, 1594, 1596, 1598};
constexpr std::uint16_t kShortDayIDs[7] = {10543, 10537, 10538, 10539, 10540, 10541, 10542};

constexpr std::uint16_t kAutomaticID = 1038;
constexpr std::uint16_t kInvalidListEntryID = 1636;
constexpr std::uint16_t kInvalidListEntryHintID = 2788;

// Never doubles a colon the text already ends with; an empty text becomes ":".
std::string WithColon(std::string text) {
  if (text.empty() || text.back() != ':') text.push_back(':');
  return text;
}

// Works on code points, not bytes, so a first letter of several UTF-8 bytes is changed as a whole.
// The early return keeps chars[0] valid.
std::string Capitalized(std::string text) {
  if (text.empty()) return text;
  std::u32string chars = Utf8ToU32(text);
  chars[0] = UpperCharLocale(chars[0]);
  return U32ToUtf8(chars);
}

VARNIK_VALUE_SLOT(MessageTableSlot, const IVarnikMessageTable*, "InstallMessageTable", "message tables (core/app)");

std::string LookupText(std::uint16_t ID) {
  return MessageTableSlot().Get() != nullptr ? MessageTableSlot().Get()->GetResource(ID) : std::string();
}

}  // namespace

// --- Lookups -------------------------------------------------------------------------------

void InstallMessageTable(const IVarnikMessageTable* table) { MessageTableSlot().Replace(table); }

std::string GetResourceText(std::uint16_t ID) {
  // ID 0 stands for "no text" and is answered without asking the table.
  if (ID == 0) return {};
  return LookupText(ID);
}

std::string GetResourceTextWithFallback(std::uint16_t ID, TResourceLanguage Language) {
  const IVarnikMessageTable* table = MessageTableSlot().Get();
  if (ID == 0 || table == nullptr) return {};
  return table->GetResourceWithFallback(ID, Language);
}

std::string GetResourceTextFmt(std::uint16_t ID, std::span<const FormatArg> Args) {
  const std::string text = LookupText(ID);
  if (text.empty()) return text;
  return FormatText(text, Args);
}

std::string GetResourceTextFmt(std::uint16_t ID, std::initializer_list<FormatArg> Args) {
  // The span only borrows the list's elements, which live until the caller's full expression ends,
  // so it must not be kept beyond this call.
  return GetResourceTextFmt(ID, std::span<const FormatArg>(Args.begin(), Args.size()));
}

std::string GetResourceTextInLanguage(std::uint16_t ID, TResourceLanguage Language) {
  if (ID == 0) return {};
  return MessageTableSlot().Get() != nullptr ? MessageTableSlot().Get()->GetResourceInLanguage(ID, Language) : std::string();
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
  // The function keys have consecutive codes, so 116 gives 5 and the hint's "F1" becomes "F5".
  const int functionKey = static_cast<int>(HelpShortCutKey) - 111;  // 112 (F1) names F1
  return text + " " +
         ReplaceAll(GetResourceText(kInvalidListEntryHintID), "F1", "F" + std::to_string(functionKey));
}

// Fills a complete set first and hands it over in one call. Index 0 is January for months and
// Sunday for days, matching the ID tables.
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
