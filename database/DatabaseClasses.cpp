#include "database/DatabaseClasses.h"

#include <mutex>
#include <utility>
#include <vector>

#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/Databases.h"
#include "database/sql/DatabaseSettings.h"
#include "database/sql/DdlTypeNames.h"
#include "database/sql/DictionaryDBOptions.h"
#include "database/sql/DocumentSettings.h"
#include "service/VarnikServiceCore.h"

namespace varnik {

void ProvideDatabaseClasses() {
  ProvideDdlTypeNameClasses();
  ProvideDocumentSettingsClasses();
  ProvideDatabaseSettingsClasses();
  ProvideDictionaryDBOptionClasses();
  ProvideDatabaseModelClasses();
  ProvideDatabaseProjectClasses();
  ProvideDatabasesClasses();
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

void RegisterDatabaseServices() {
  SetConfiguredDatabasesSource([] {
    std::vector<TConfiguredDatabaseEntry> entries;
    TGClass_Databases* databases = ConfiguredDatabases();
    if (databases == nullptr) return entries;
    // Asked from the administration channel's threads: no database may come or go meanwhile.
    const std::lock_guard lock(databases->OpenDBLock());
    databases->InitConfigDataBases();
    for (std::int32_t i = 0; i < databases->DatabaseCount(); ++i) {
      const TGClass_Database* database = databases->Database(i);
      if (database == nullptr || !database->VDODatabase) continue;
      const TVDOBASDatabase& connection = *database->VDODatabase;
      entries.push_back({connection.VDODatabaseName(), connection.VarnikDBType() == FDC_DataBase});
    }
    return entries;
  });
}

}  // namespace varnik
