// The message lookup: the global message table, the process-wide language state, the texts
// of message IDs with their fallback to English and German, and the decorating helpers.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Format.h"
#include "core/util/SharedTypes.h"

namespace varnik {

// The eight languages that have message texts.
inline const TResourceLanguages AvailableResourceLanguages{
    gstr_german, gstr_english, gstr_france, gstr_russian,
    gstr_italian, gstr_portugese, gstr_turkish, gstr_spanish};

// One message: its ID and one text per language of AvailableResourceLanguages.
struct TMessageEntry {
  static constexpr int LanguageCount = 8;
  std::uint32_t ID = 0;
  std::array<std::string, LanguageCount> Texts;
};

// The message table; the global one is VarnikStringResources(). The language operations
// use no table data.
class TGClass_StringResources {
 public:
  static std::int32_t GetLanguageNameResourceID(TResourceLanguage UILanguage);
  static std::int32_t GetLanguageImageIndex(TResourceLanguage UILanguage);
  static TResourceLanguage GetVarnikResourceLanguage(std::int32_t AWinLanguageID);
  static void SetWindowsLanguage(std::int32_t AWinLanguageID);
  // The slot of a language in TMessageEntry::Texts; -1 for languages without texts.
  static int LanguageSlot(TResourceLanguage language);

  // Takes the entries, sorts them by ID and merges entries of the same ID: for each
  // language the text of the later entry wins where it is not empty.
  void Assign(std::vector<TMessageEntry> entries);
  void Clear() { FEntries.clear(); }
  int Count() const { return static_cast<int>(FEntries.size()); }

  // The text in CurrentUILanguage, else English, else German; empty for unknown IDs.
  std::string GetResource(std::uint32_t ID) const;
  // The text of exactly that language; no fallback.
  std::string GetResourceInLanguage(std::uint32_t ID, TResourceLanguage language) const;

 private:
  const TMessageEntry* Find(std::uint32_t ID) const;

  std::vector<TMessageEntry> FEntries;  // sorted by ID, each ID once
};

// Process-wide state. Set at start-up; afterwards changed only under the global request lock.
extern TResourceLanguage CurrentUILanguage;        // gstr_german until the tables are loaded
extern TResourceLanguage UserDataInputLanguage;    // gstr_automatic
extern TResourceLanguage UserDataPreviewLanguage;  // gstr_automatic
extern std::uint16_t HelpShortCutKey;              // virtual key code; 112 = F1

// A solution design's own message table, consulted before the global one: the text of an
// ID, empty when it has none. Nothing in this system sets it; empty by default.
using TSolutionDesignLookup = std::function<std::string(std::uint16_t ID)>;
extern TSolutionDesignLookup CurrentSolutionDesign;

// The global message table (empty until loaded).
TGClass_StringResources& VarnikStringResources();

// The message data file compiled into the library (generated from core/resources/messages.tsv).
std::string_view EmbeddedMessageData();

struct TMessageTableLoadResult {
  int TextLines = 0;     // lines taken
  int SkippedLines = 0;  // malformed lines, ignored
};

// Replaces the global table with the texts of a message data file: lines
// "ID<TAB>language<TAB>text", "#" comments and empty lines ignored, the text column with the
// escapes \t \n \r \\. Malformed lines (bad ID, language without texts, bad escape, invalid
// UTF-8) are skipped and counted. When lines repeat an ID and language, the later non-empty
// text wins.
TMessageTableLoadResult LoadMessageTable(std::string_view tsvText);
TMessageTableLoadResult LoadEmbeddedMessageTable();
void FreeMessageTables();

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
