// Start-up of the SQL layer: the settings classes and their child steps.
#include "sql/SqlClasses.h"

#include <utility>

#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/DictionaryDBOptions.h"
#include "sql/DocumentSettings.h"

namespace varnik {

void ProvideSqlClasses() {
  ProvideDdlTypeNameClasses();
  ProvideDocumentSettingsClasses();
  ProvideDatabaseSettingsClasses();
  ProvideDictionaryDBOptionClasses();
  // The settings hold their DDL and document children by class ID; these are their steps.
  TDatabaseSettingsChildHooks hooks;
  hooks.ApplyDDLUserDefined = [](TG_Varnik& AObject) {
    if (auto* ddl = dynamic_cast<TGClass_DatabaseSettingsDDL*>(&AObject)) ddl->SetUserDefined(ddl->HasDDLSetting());
  };
  hooks.ReadDocumentSettings = [](TG_Varnik& AObject, const TCustomIniFile& AIniFile) {
    if (auto* documents = dynamic_cast<TGClass_DatabaseSettingsDocuments*>(&AObject))
      documents->ReadFromConfigFile(AIniFile);
  };
  SetDatabaseSettingsChildHooks(std::move(hooks));
}

}  // namespace varnik
