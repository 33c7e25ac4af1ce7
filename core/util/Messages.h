// The message lookup: the process-wide language state, the texts of message IDs from the
// installed message table, and the decorating helpers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// What the lookup asks of the message tables. The table classes live on a floor above and
// install their implementation as the program starts.
class IVarnikMessageTable {
 public:
  virtual ~IVarnikMessageTable() = default;
  // The text in CurrentUILanguage with its fallbacks; empty for an unknown ID.
  virtual std::string GetResource(std::uint32_t ID) const = 0;
  // The text of exactly that language; empty for none.
  virtual std::string GetResourceInLanguage(std::uint32_t ID, TResourceLanguage Language) const = 0;
  // The text in Language with the fallbacks GetResource uses for CurrentUILanguage.
  virtual std::string GetResourceWithFallback(std::uint32_t ID, TResourceLanguage Language) const = 0;
};

// The table the lookups read (not owned); until one is installed every text is empty.
void InstallMessageTable(const IVarnikMessageTable* table);

std::string GetResourceText(std::uint16_t ID);
// An empty text is returned as it is; otherwise placeholders that do not match Args raise
// EConvertError.
std::string GetResourceTextFmt(std::uint16_t ID, std::span<const FormatArg> Args);
std::string GetResourceTextFmt(std::uint16_t ID, std::initializer_list<FormatArg> Args);
std::string GetResourceTextInLanguage(std::uint16_t ID, TResourceLanguage Language);
// As GetResourceText, for Language instead of CurrentUILanguage: nothing process-wide changes.
std::string GetResourceTextWithFallback(std::uint16_t ID, TResourceLanguage Language);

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
