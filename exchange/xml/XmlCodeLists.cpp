// The code lists of the transform items: look-ups in list order and by binary search, and the
// lists read from the code-list database (an Access file) at preparation.
#include <algorithm>
#include <numeric>
#include <utility>

#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlTransformItems.h"
#include "sql/BASDatabase.h"
#include "sql/DdlCommands.h"

namespace varnik {

namespace {

// The temporary table's fields are "C" of width 254.
constexpr int kCodeWidth = 254;

// Any value type becomes text through StoredText, so a null column reads as an empty code. Texts
// longer than 254 are cut here, for source and target codes alike.
std::string CodeText(const TVDOValue& AValue) { return CharSubstr(StoredText(AValue), 0, kCodeWidth); }

}  // namespace

// ---- Look-ups ----

void TGClass_XML_TransformNodes::AssignRuntime(const TG_Varnik& source) {
  // The index holds positions, not keys, so it fits the target only while that holds the same
  // entries in the same order. A source of another class leaves the index as it is.
  if (const auto* nodes = dynamic_cast<const TGClass_XML_TransformNodes*>(&source)) FSortedIndex = nodes->FSortedIndex;
}

// Walks the entries in list order and needs no index. The comparison is exact, case included, and
// the first of several equal keys wins. An unknown key gives an empty text, just like an entry
// whose target code is empty.
std::string TGClass_XML_TransformNodes::TryTransform(std::string_view AInputKey) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_XML_TransformNode* entry = Entry(i); entry != nullptr && entry->SourceKey() == AInputKey)
      return entry->DestKey();
  return {};
}

// Sorts positions and leaves the entries where they are: keys "b", "a", "c" give the index 1, 0,
// 2.
void TGClass_XML_TransformNodes::PrepareSearch() const {
  FSortedIndex.resize(static_cast<std::size_t>(Count()));
  std::iota(FSortedIndex.begin(), FSortedIndex.end(), 0);
  // The keys are copied out once so that the sort does not fetch entries at each comparison. A
  // null entry counts as an empty key.
  std::vector<std::string> keys(FSortedIndex.size());
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_XML_TransformNode* entry = Entry(i)) keys[static_cast<std::size_t>(i)] = entry->SourceKey();
  // The sort must be stable: equal keys stay in list order, so the binary search meets the same
  // first entry that TryTransform finds.
  std::stable_sort(FSortedIndex.begin(), FSortedIndex.end(),
                   [&keys](std::int32_t a, std::int32_t b) { return keys[a] < keys[b]; });
}

std::string TGClass_XML_TransformNodes::FindSorted(std::string_view AKey) const {
  // Only a changed number of entries is noticed here. Whoever changes keys or their order without
  // changing the count has to call PrepareSearch.
  if (FSortedIndex.size() != static_cast<std::size_t>(Count())) PrepareSearch();
  auto sourceKey = [this](std::int32_t index) {
    const TGClass_XML_TransformNode* entry = Entry(index);
    return entry != nullptr ? entry->SourceKey() : std::string();
  };
  const auto found = std::lower_bound(FSortedIndex.begin(), FSortedIndex.end(), AKey,
                                      [&sourceKey](std::int32_t index, std::string_view key) {
                                        // The temporary string lives until the whole comparison
                                        // has been evaluated, so the view on it stays valid.
                                        return std::string_view(sourceKey(index)) < key;
                                      });
  // The search gives the first key that is not less than AKey, which may be a greater one: with
  // "a" and "c" in the list, "b" lands on "c" and the result is empty.
  if (found == FSortedIndex.end() || sourceKey(*found) != AKey) return {};
  return Entry(*found)->DestKey();
}

// Rebuilds the entries themselves in key order. Equal keys keep their former order because
// PrepareSearch sorts stably.
void TGClass_XML_TransformNodes::SortBySourceKey() {
  PrepareSearch();
  // The texts are copied before FreeAll, which releases the entries they come from.
  std::vector<std::pair<std::string, std::string>> entries;
  entries.reserve(FSortedIndex.size());
  for (std::int32_t index : FSortedIndex) entries.emplace_back(Entry(index)->SourceKey(), Entry(index)->DestKey());
  FreeAll();
  for (const auto& [source, dest] : entries) AddTransformNode(source, dest);
  // The count is the same as before, so FindSorted could not tell that an index is out of date.
  // Entries "b", "a" had the index 1, 0; rebuilt as "a", "b" they need 0, 1.
  PrepareSearch();
}

// A list that already has entries is left alone. Otherwise the nearest document above supplies the
// configuration; with no document or no configuration the list stays empty and nothing is raised.
void TGClass_XML_TransformNodes::InitNodesFromDB(std::string_view AKeyListDescriptor, bool DoRaiseExceptions) {
  if (Count() > 0) return;
  for (TG_Varnik* parent = ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* document = dynamic_cast<TGClass_XML_Document*>(parent)) {
      if (TGClass_XML_KeyListConfig* config = document->KeyListConfig())
        config->PrepareRuntimeNodes(*this, AKeyListDescriptor, DoRaiseExceptions);
      return;
    }
}

std::string TGClass_XML_TransformItem_Simple::TransformKeys(std::string_view AKey) {
  std::string result;
  TGClass_XML_TransformNodes* nodes = TransformNodesForUse();
  // An empty key is not looked up and gives an empty result. FindSorted returns its own copy of
  // the text, so the result outlives the emptying of the list that follows.
  if (!AKey.empty() && nodes != nullptr) result = nodes->FindSorted(AKey);
  ClearMemory();
  return result;
}

void TGClass_XML_TransformItem_Simple::ClearMemory() {
  if (TGClass_XML_TransformNodes* nodes = TransformNodesForUse()) nodes->FreeAll();
}

void TGClass_XML_TransformItem_SLQ::ClearMemory() { SingleLayerQuerys()->FreeAll(); }

// ---- The code-list database ----

namespace {

// The settings a code list needs, in the order they are checked, with their captions.
bool SettingsComplete(const TGClass_XML_KeyListConfig& AConfig, std::string_view ADescriptor, bool DoRaiseExceptions) {
  // The first empty value decides which caption the message names. The table name is not among
  // these settings; an empty one fails later, when it matches none of the database's tables.
  const std::pair<std::string, std::uint16_t> settings[] = {
      {AConfig.Fld_SourceKey(), kMsgFieldNameSourceCode},
      {AConfig.Fld_DestKey(), kMsgFieldNameTargetCode},
      {AConfig.Fld_ListDescriptor(), kMsgFieldNameListName},
      {std::string(ADescriptor), kMsgCodeList},
  };
  for (const auto& [value, caption] : settings) {
    if (!value.empty()) continue;
    if (DoRaiseExceptions) throw EVarnikError::CreateResFmt(kMsgXmlNothingSelected, {GetResourceText(caption)});
    return false;
  }
  return true;
}

// The stored spelling of AName among ANames (ignoring case), empty when it is none of them or
// no safe SQL name.
std::string KnownName(const std::vector<std::string>& ANames, std::string_view AName, TVDO_ProviderType AProvider) {
  // The result is the database's own spelling, not the configured one. The first match decides: if
  // it fails the identifier check, no further name is tried.
  for (const std::string& name : ANames)
    if (SameTextAscii(name, AName)) return IsDDLIdentifierFor(AProvider, name) ? name : std::string();
  return {};
}

[[noreturn]] void RaiseConnectionError(const std::exception& AError) {
  RaiseErrorWithResourceContext(AError, 1, kMsgXmlCodeListConnectionError, {}, EC_VDO_Error);
}

}  // namespace

void TGClass_XML_KeyListConfig::PrepareRuntimeNodes(TGClass_XML_TransformNodes& ATransformNodeCollection,
                                                    std::string_view AKeyListDescriptor, bool DoRaiseExceptions) {
  // Emptied first, so that each early return below leaves an empty list and not the codes of an
  // earlier preparation.
  ATransformNodeCollection.FreeAll();
  const std::string file = DBFileName();
  // No file configured means no code list; this is silent even when exceptions are wanted.
  if (file.empty()) return;
  if (!FileExists(file)) {
    if (DoRaiseExceptions) throw EVarnikError::CreateResFmt(kMsgFileDoesNotExist, {file});
    return;
  }
  TVDOBASDatabase& database = KeyListDB();
  // An open connection is used again, so a template with several code lists opens the file once.
  if (!database.IsOpen()) {
    try {
      database.VDO_OpenMSAccessDataBase(file);
    } catch (const std::exception& error) {
      if (DoRaiseExceptions) RaiseConnectionError(error);
      return;
    }
  }
  // Checked after opening, so a file that cannot be opened is reported before a missing setting.
  if (!SettingsComplete(*this, AKeyListDescriptor, DoRaiseExceptions)) return;

  std::vector<std::pair<std::string, std::string>> rows;
  try {
    // The names enter the statement only as the database's own tables and columns.
    const TVDO_ProviderType provider = database.ProviderType();
    TStringList tables;
    database.GetTableNames_AccessOnly(tables);
    const std::string table = KnownName(std::vector<std::string>(tables.begin(), tables.end()), KeyTableName(), provider);
    // This throw ends in the catch below, where it becomes the connection error or, without
    // DoRaiseExceptions, is dropped.
    if (table.empty()) throw EVarnikError::CreateStr(KeyTableName());
    std::vector<std::string> columns;
    for (const TVDOFieldDesc& field : database.VDO_ReadSQL("SELECT * FROM " + table, {}, 0).Fields)
      columns.push_back(field.Name);
    const std::string source = KnownName(columns, Fld_SourceKey(), provider);
    const std::string dest = KnownName(columns, Fld_DestKey(), provider);
    const std::string list = KnownName(columns, Fld_ListDescriptor(), provider);
    if (source.empty() || dest.empty() || list.empty()) throw EVarnikError::CreateStr(KeyTableName());
    // The Access driver refuses parameters: there the descriptor is a literal, quotes doubled.
    const bool literal = provider == ProviderType_MSAccess;
    // For columns SRC, DST and LIST of table CODES and the descriptor PETRO, Access gets "SELECT
    // SRC, DST FROM CODES WHERE LIST = 'PETRO'"; other providers get "LIST = :P1" with PETRO
    // bound.
    const std::string sql = "SELECT " + source + ", " + dest + " FROM " + table + " WHERE " + list + " = " +
                            (literal ? SqlTextLiteral(AKeyListDescriptor) : std::string(":P1"));
    TVDOParams params;
    if (!literal) params.push_back({"P1", std::string(AKeyListDescriptor)});
    database.VDO_ForEachRow(sql, params, [](const std::vector<TVDOFieldDesc>&) {},
                            [&rows](const std::vector<TVDOValue>& row) {
                              rows.emplace_back(row.size() > 0 ? CodeText(row[0]) : std::string(),
                                                row.size() > 1 ? CodeText(row[1]) : std::string());
                            });
  } catch (const std::exception& error) {
    // Without DoRaiseExceptions the method goes on, and rows read before the failure still enter
    // the list.
    if (DoRaiseExceptions) RaiseConnectionError(error);
  }
  for (const auto& [source, dest] : rows) ATransformNodeCollection.AddTransformNode(source, dest);
  // Leaves entries and index in key order, ready for FindSorted. Of rows with the same source
  // code, the one read first wins.
  ATransformNodeCollection.SortBySourceKey();
}

}  // namespace varnik
