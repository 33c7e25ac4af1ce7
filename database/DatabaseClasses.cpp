#include "database/DatabaseClasses.h"

#include <utility>

#include "database/sql/DatabaseSettings.h"
#include "database/sql/DdlTypeNames.h"
#include "database/sql/DocumentSettings.h"

namespace varnik {

void ProvideDatabaseClasses() {
  ProvideDdlTypeNameClasses();
  ProvideDocumentSettingsClasses();
  ProvideDatabaseSettingsClasses();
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
