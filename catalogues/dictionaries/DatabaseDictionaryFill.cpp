// Database dictionaries: a registered item flagged as such takes its codes from a table of the
// open database; a failed fill never raises but leaves its text in the item. A dictionary built
// from any table has no item to hold it: its failed fill raises.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryConditionText.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/dictionaries/DictionaryTables.h"
#include "core/app/LocalizeStrings.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "sql/DdlCommands.h"
#include "sql/DictionaryDBOptions.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

// Names come from the registration file and end up in SQL text: only plain names pass, and a
// refused one stops the fill before any statement is built.
void CheckIdentifier(const TGClass_Database& database, const std::string& name) {
  if (!IsDDLIdentifierFor(database.VDODatabase->ProviderType(), name))
    throw EVarnikError::CreateStr("Invalid SQL name: " + name, EC_VDO_Error);
}

// The condition of the read: none without conditions; the query model's text otherwise. Without
// a query model the fill fails rather than read codes the conditions would have left out.
std::string ConditionText(TGClass_Database& database, const TGClass_DictionaryRegistrationItem& item) {
  const TGClass_DRI_DBOption* option = item.DRI_DBOption();
  const TG_Varnik* conditions = option != nullptr ? option->GetGQWhere() : nullptr;
  IDictionaryConditionText& builder = DictionaryConditionText();
  if (conditions == nullptr || !builder.HasConditions(*conditions)) return {};
  const std::optional<std::string> text = builder.WhereText(database, *conditions);
  if (!text) throw EVarnikError(0, "The conditions of the dictionary cannot be built.", EC_VDO_Error);
  return *text;
}

// Reads the item's table into the dictionary's codes; any failure raises.
void ReadDictionaryTable(TGClass_Database& database, const TGClass_DictionaryRegistrationItem& item,
                         TGClass_Dictionary& dictionary) {
  if (database.VDODatabase == nullptr) throw EVarnikError(0, "The database is not open.", EC_VDO_Error);
  const std::string table = item.DatabaseSource();
  const std::string code = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent);
  const std::string longText = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent);
  const std::string norm = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent);
  CheckIdentifier(database, table);
  CheckIdentifier(database, code);
  CheckIdentifier(database, longText);
  std::string fields = code + "," + longText;
  if (!norm.empty()) {
    CheckIdentifier(database, norm);
    fields += "," + norm;
  }
  std::string where = ConditionText(database, item);
  if (!where.empty()) where = "(" + where + ")";
  // The source is named as registered: no database prefix is added.
  sql::TVDOTable rows;
  database.VDODatabase->ReadUnstructuredTableData(table, fields, where, {}, false, rows, TReadTableContentOptions{});
  // Rows without code or long text are skipped; a repeated code raises, the codes before it kept.
  DICTIONARY_FillFromTable(rows, dictionary, !norm.empty());
}

void FillDatabaseDictionary(TGClass_Database& database, TGClass_DictionaryRegistrationItem& item,
                            TGClass_Dictionary& dictionary) {
  item.Dic_DatabaseName = database.DatabaseName();
  item.Dic_DatabaseSuccLoad = false;
  item.Dic_DatabaseLoadError.clear();
  try {
    ReadDictionaryTable(database, item, dictionary);
    item.Dic_DatabaseSuccLoad = true;
  } catch (const std::exception& error) {
    const std::string name = "\"" + dictionary.Description()->DisplayName() + "\"";
    item.Dic_DatabaseLoadError = std::string(EVarnikError::CreateResFmt(kMsgNecessaryDictionaryNotLoaded, {name}).what()) +
                                 "\r\n" + ErrorListText(error, true);
  }
}

}  // namespace

TG_Varnik* LoadRegisteredDatabaseDictionary(TGClass_Database& database, std::string_view descriptor) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return nullptr;
  if (TGClass_Dictionary* loaded = registration->GetDictionaryByDescriptor(descriptor)) return loaded;
  TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(descriptor);
  if (item == nullptr || !item->IsDatabaseDictionary()) return nullptr;
  std::unique_ptr<TGClass_Dictionary> dictionary = CreateRegisteredRuntimeDictionary(*item);
  FillDatabaseDictionary(database, *item, *dictionary);
  // One sort, then the run-time data in the final order; also the codes read before a failed
  // fill stay in use. The sort is a full pass over objects made in table order, so it is not
  // done twice.
  TGClass_DictionaryCodes& codes = *dictionary->Codes();
  codes.SortUp(true);
  codes.PrepareLongReferences();
  codes.PrepareLanguageList();
  return registration->AddLoadedDictionary(std::move(dictionary));
}

// The item only carries the table's names here; nobody would read its load error, so a failed
// fill is raised instead of leaving an empty dictionary in the loaded list.
TG_Varnik* CreateTableDictionary(TGClass_Database& database, std::string_view descriptor, std::string_view name,
                                 std::int32_t language, std::string_view table, std::string_view codeColumn,
                                 std::string_view longColumn, std::string_view normColumn) {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return nullptr;
  auto item = TG_Varnik::CreateRoot<TGClass_DictionaryRegistrationItem>();
  item->SetDescriptor(descriptor);
  item->SetDatabaseSource(table);
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, codeColumn);
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, longColumn);
  item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent, normColumn);
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(descriptor);
  description->SetDisplayName(name);
  description->SetDefaultStandard(static_cast<std::uint16_t>(language));
  try {
    ReadDictionaryTable(database, *item, *dictionary);
    dictionary->Codes()->PrepareRuntimes();
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgNecessaryDictionaryNotLoaded, {"\"" + std::string(name) + "\""},
                                  EC_VDO_Error);
  }
  registration->UnLoadDictionary(descriptor);
  return registration->AddLoadedDictionary(std::move(dictionary));
}

}  // namespace varnik
