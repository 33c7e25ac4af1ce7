// The message tables in their stored form: TGClass_StringResourceEntry (one message, one text
// per language) and TGClass_StringResources (a table sorted by message ID), the global table
// VarnikStringResources and its loading from the five message table resources or a data file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/util/LanguageTypes.h"

namespace varnik {

class TCollectionOptions;

// One message. Items: 1 ResourceID (32-bit unsigned), then the texts 2 German, 3 English,
// 5 French, 6 Russian, 7 Italian, 8 Turkish, 9 Spanish, 10 Portuguese. Ident 4 is unused:
// stored entries never hold it.
class TGClass_StringResourceEntry : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Item 1, so that a collection of entries sorts by message ID.
  TVarValue GetSortValue() const override;

  std::uint32_t ResourceID() const;
  void SetResourceID(std::uint32_t value);
  // The text of exactly that language; empty for a language without message texts.
  std::string GetResourceString(TResourceLanguage Language) const;
  // The text in CurrentUILanguage, else the English one, else the German one.
  std::string GetResourceString() const;
  // The text in Language, else the English one, else the German one.
  std::string GetResourceStringWithFallback(TResourceLanguage Language) const;
  // Ignored for a language without message texts.
  void SetResourceString(TResourceLanguage Language, std::string_view text);

  // The item holding a language's texts (2, 3, 5 to 10); 0 for a language without texts.
  static std::int32_t ResourceStringIdent(TResourceLanguage Language);

 private:
  // The items are found at their declared positions, without the per-object ident index
  // (1 KB for each of thousands of entries) and without variants: the lookup runs constantly.
  TG_Property* ItemOfIdent(std::int32_t ident) const;
  const std::string& TextOfIdent(std::int32_t ident) const;
};

// A message table: a collection of TGClass_StringResourceEntry, kept sorted by message ID,
// with an index of the IDs for the lookup. The language operations use no table data.
class TGClass_StringResources : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Takes the loaded members stored under class ID 440.
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Sorts the entries (SortResources).
  void AfterInitProperties() override;

  // Sorts ascending by message ID (case-sensitive; SortIDs become 1..n) and rebuilds the
  // lookup's index. A table whose entries were added, removed or changed through the item list
  // needs it before the next lookup: until then entries added are found only while the count
  // differs from the one indexed (a table in use is read-only, so this never arises there).
  void SortResources();
  // Appends a new entry (not sorted in).
  TGClass_StringResourceEntry* AddResourceEntry(std::uint32_t ResourceID);

  // The first entry with that ID, or null.
  TGClass_StringResourceEntry* FindResourceEntry(std::uint32_t ResourceID) const;
  // The found entry's GetResourceString without language, or empty.
  std::string GetResource(std::uint32_t ResourceID) const;
  // The found entry's text of exactly that language, or empty.
  std::string GetResourceInLanguage(std::uint32_t ResourceID, TResourceLanguage Language) const;
  // The found entry's GetResourceStringWithFallback, or empty.
  std::string GetResourceWithFallback(std::uint32_t ResourceID, TResourceLanguage Language) const;

  // The language's name message and image index; 0 and 369 outside the language table.
  static std::int32_t GetLanguageNameResourceID(TResourceLanguage UILanguage);
  static std::int32_t GetLanguageImageIndex(TResourceLanguage UILanguage);
  // The language of a Windows primary language ID; gstr_automatic for any other ID.
  static TResourceLanguage GetVarnikResourceLanguage(std::int32_t AWinLanguageID);
  // CurrentUILanguage := that language, English when it has no message texts; then the
  // localized date names.
  static void SetWindowsLanguage(std::int32_t AWinLanguageID);
  // Per-user settings, key "System\": "UserLId" (default: the user's primary language) goes
  // through SetWindowsLanguage, "UserDataInputLId" (0 to 11, else 0) becomes
  // UserDataInputLanguage, "UserDataPreviewLId" (unchecked) UserDataPreviewLanguage.
  static void SetUserLanguageFromRegistry();

 private:
  void RebuildIndex();

  // The index of the lookup, made by the last sort: the IDs ascending and the item position
  // of each. Valid while the item count is the one indexed.
  std::vector<std::uint32_t> FIndexIDs;
  std::vector<std::int32_t> FIndexPositions;
  std::int32_t FIndexedCount = -1;
};

// The global message table (empty until loaded; read-only afterwards).
TGClass_StringResources& VarnikStringResources();
// Frees the global table's entries: every lookup gives the empty text afterwards.
void FreeMessageTables();

struct TMessageTableLoadResult {
  int TextLines = 0;         // lines taken
  int SkippedLines = 0;      // malformed lines, ignored
  int FirstSkippedLine = 0;  // line number (from 1) of the first of them; 0 for none
  // Lines that repeat an ID and language of the system's own texts (kFirstOwnMessageID to
  // kLastOwnMessageID), where no later line may replace an earlier one unnoticed.
  int RepeatedOwnLines = 0;
  int FirstRepeatedOwnLine = 0;  // line number (from 1) of the first of them; 0 for none
};

// The IDs of the system's own texts, which no original table holds.
inline constexpr std::uint32_t kFirstOwnMessageID = 20000;
inline constexpr std::uint32_t kLastOwnMessageID = 29999;

// Replaces the entries of table with the texts of a message data file: lines
// "ID<TAB>language<TAB>text", "#" comments and empty lines ignored, the text column with the
// escapes \t \n \r \\. Malformed lines (bad ID, language without texts, bad escape, invalid
// UTF-8) are skipped and counted. When lines repeat an ID and language, the later non-empty
// text wins; among the system's own texts such lines are counted as well. The table is sorted
// afterwards.
TMessageTableLoadResult ReadMessageTableText(std::string_view tsvText, TGClass_StringResources& table);
// The same into a new global table (the form the tests use; the executable loads the
// compiled tables with LoadMessageTableResources).
TMessageTableLoadResult LoadMessageTable(std::string_view tsvText);

// The five message table resources in their load order; each is one class stream of a
// TGClass_StringResources without a stream header.
inline constexpr std::array<std::string_view, 5> kMessageTableResourceNames = {
    "V3MSG_SRES", "V3MSG2_SRES", "V3MSG3_SRES", "V3MSG4_SRES", "V3ORI_SRES"};

// The platform's resource error: a resource the executable does not hold.
class EResNotFound : public std::runtime_error {
 public:
  explicit EResNotFound(std::string_view name);  // "Resource <name> not found"
};

// The bytes of a resource by name; nullopt when there is none.
using TMessageTableResourceFinder =
    std::function<std::optional<std::span<const std::uint8_t>>(std::string_view name)>;

// Replaces the global table by the entries of the five resources, copied in their load order
// and then sorted by message ID. A missing resource raises EResNotFound, a bad stream the
// class stream's errors; the global table is then unchanged.
void LoadMessageTablesFromResources(const TMessageTableResourceFinder& findResource);

// Defined in the varnik_messages library, which embeds the compiled tables: the tool that
// compiles them links the core library and so cannot link the tables themselves.
// The global table from the embedded resources, the UI language untouched.
void LoadEmbeddedMessageTable();
// Start-up: LoadEmbeddedMessageTable, then SetWindowsLanguage with the user's primary language.
void LoadMessageTableResources();

// Offers the classes of the message tables and solution designs to the class-ID table, and
// registers the JSON names of their items; called at start-up before the
// registration lists run.
void ProvideMessageTableClasses();

}  // namespace varnik
