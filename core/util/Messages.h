// The message lookup: the global message table, the process-wide language state, the texts
// of message IDs with their fallback to English and German, and the decorating helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/StringResources.h"
#include "core/text/Format.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

// The eight languages that have message texts.
inline const TResourceLanguages AvailableResourceLanguages{
    gstr_german, gstr_english, gstr_france, gstr_russian,
    gstr_italian, gstr_portugese, gstr_turkish, gstr_spanish};

// Process-wide state. Set at start-up; afterwards changed only under the global request lock.
extern TResourceLanguage CurrentUILanguage;        // gstr_german until the tables are loaded
extern TResourceLanguage UserDataInputLanguage;    // gstr_automatic
extern TResourceLanguage UserDataPreviewLanguage;  // gstr_automatic
extern std::uint16_t HelpShortCutKey;              // virtual key code; 112 = F1

// The solution design whose own message table the lookup consults first (not owned). Nothing
// in this system sets it; null by default.
class TGClass_SolutionDesign;
extern TGClass_SolutionDesign* CurrentSolutionDesign;

struct TMessageTableLoadResult {
  int TextLines = 0;         // lines taken
  int SkippedLines = 0;      // malformed lines, ignored
  int FirstSkippedLine = 0;  // line number (from 1) of the first of them; 0 for none
};

// Replaces the entries of table with the texts of a message data file: lines
// "ID<TAB>language<TAB>text", "#" comments and empty lines ignored, the text column with the
// escapes \t \n \r \\. Malformed lines (bad ID, language without texts, bad escape, invalid
// UTF-8) are skipped and counted. When lines repeat an ID and language, the later non-empty
// text wins. The table is sorted afterwards.
TMessageTableLoadResult ReadMessageTableText(std::string_view tsvText, TGClass_StringResources& table);
// The same into a new global table (the form the tests use; the executable loads the
// compiled tables with LoadMessageTableResources).
TMessageTableLoadResult LoadMessageTable(std::string_view tsvText);

std::string GetResourceText(std::uint16_t ID);
// An empty text is returned as it is; otherwise placeholders that do not match Args raise
// EConvertError.
std::string GetResourceTextFmt(std::uint16_t ID, std::span<const FormatArg> Args);
std::string GetResourceTextFmt(std::uint16_t ID, std::initializer_list<FormatArg> Args);
std::string GetResourceTextInLanguage(std::uint16_t ID, TResourceLanguage Language);

std::string GetResourceTextWithColon(std::uint16_t ID);
std::string GetResourceTextWithColonSpace(std::uint16_t ID);
std::string GetResourceTextFmtWithColon(std::uint16_t ID, std::span<const FormatArg> Args);
std::string GetResourceTextFmtWithColon(std::uint16_t ID, std::initializer_list<FormatArg> Args);
std::string GetResourceTextCapitalized(std::uint16_t ID);
std::string GetResourceTextCapitalizedWithColon(std::uint16_t ID);
std::string GetResourceTextWithEllipsis(std::uint16_t ID);
std::string GetResourceTextWithEquals(std::uint16_t ID);
std::string GetResourceTextInParentheses(std::uint16_t ID);
std::string GetResourceTextInAngleBrackets(std::uint16_t ID);
std::string GetAutomaticTextInParentheses();

// The message for a value that is not in a pick list, optionally with the field-help hint
// naming the configured HelpShortCutKey.
std::string GetInvalidListEntryText(bool WithHint);

// Sets the month and day names of the process-wide date format in the current UI language.
void LoadLocalizedDateNames();

}  // namespace varnik
