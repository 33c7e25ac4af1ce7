// Database dictionaries: a registered item flagged as such takes its codes from a table of the
// open database; a failed fill never raises but leaves its text in the item.
#include <stdexcept>
#include <string>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "sql/DdlCommands.h"
#include "sql/DictionaryDBOptions.h"
#include "sql/VDOTable.h"

namespace varnik {
namespace {

constexpr std::uint16_t kMsgDatabaseDictionaryNotLoaded = 1745;

// Names come from the registration file and end up in SQL text: only plain identifiers pass.
void CheckIdentifier(const std::string& name) {
  if (!IsDDLIdentifier(name)) throw std::runtime_error("not a table or column name: \"" + name + "\"");
}

void FillDatabaseDictionary(TGClass_Database& database, TGClass_DictionaryRegistrationItem& item,
                            TGClass_Dictionary& dictionary) {
  item.Dic_DatabaseName = database.DatabaseName();
  item.Dic_DatabaseSuccLoad = false;
  item.Dic_DatabaseLoadError.clear();
  try {
    const std::string table = item.DatabaseSource();
    const std::string code = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent);
    const std::string longText = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent);
    const std::string norm = item.GetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent);
    CheckIdentifier(table);
    CheckIdentifier(code);
    CheckIdentifier(longText);
    std::string fields = code + "," + longText;
    if (!norm.empty()) {
      CheckIdentifier(norm);
      fields += "," + norm;
    }
    // The stored condition goes in as written (preview form, no dollars).
    const TGClass_DRI_DBOption* option = item.DRI_DBOption();
    const std::string condition = option != nullptr ? option->ConditionText() : std::string();
    if (database.VDODatabase == nullptr) throw std::runtime_error("the database is not open");
    sql::TVDOTable rows;
    database.VDODatabase->ReadUnstructuredTableData(table, fields, condition, {}, false, rows,
                                                    TReadTableContentOptions{});
    TGClass_DictionaryCodes* codes = dictionary.Codes();
    for (std::int32_t index = 0; index < rows.GetRecordCount(); ++index) {
      const IVarnikRecord* row = rows.GetRecord_Intf(index);
      codes->CODE_Add(row->GetValue(0), row->GetValue(1), norm.empty() ? std::string() : row->GetValue(2));
    }
    item.Dic_DatabaseSuccLoad = true;
    codes->PrepareRuntimes();
  } catch (const std::exception& error) {
    const std::string name = "\"" + dictionary.Description()->DisplayName() + "\"";
    item.Dic_DatabaseLoadError = std::string(EVarnikError::CreateResFmt(kMsgDatabaseDictionaryNotLoaded, {name}).what()) +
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
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(item->Descriptor());
  description->SetDisplayName(item->DisplayNameCLDefault());
  description->SetSystemOptions(item->Options());
  description->SetDefaultStandard(item->DefaultStandard());
  description->SetDelimiters(item->Delimiters());
  FillDatabaseDictionary(database, *item, *dictionary);
  dictionary->Codes()->SortUp(true);
  return registration->AddLoadedDictionary(std::move(dictionary));
}

}  // namespace varnik
