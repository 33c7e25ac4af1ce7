// Default values of object types kept per project (or per user) in the "DEF_" tables, and the
// project data written into the defaults of a project's first object.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

// PRJ_ID holds six characters; PostgreSQL refuses a longer key.
constexpr int kDefaultsKeyLength = 6;
constexpr std::string_view kNoUserDefaultsKey = "000000";
constexpr std::int32_t kGeneralDataTableType = 1;

using TFieldValues = std::vector<std::pair<std::string, std::string>>;

std::string EnhancedLine(const TGClass_ProjectParams& AProjectParams, std::int32_t AIndex, bool& AFound) {
  const TGClass_StringList* lines = AProjectParams.EnhancedProjectParams();
  AFound = lines != nullptr && AIndex < lines->Count();
  return AFound ? lines->GetString(AIndex) : std::string();
}

}  // namespace

std::string TGClass_DBData_Object::LOCDEF_DefaultsKey(bool AUniqueLocationID, std::string_view AProjectID,
                                                      std::string_view AUserName) {
  if (!AUniqueLocationID) return std::string(AProjectID);
  const std::string user = CharSubstr(UpperCaseLocale(AUserName), 0, kDefaultsKeyLength);
  return user.empty() ? std::string(kNoUserDefaultsKey) : user;
}

std::string TGClass_DBData_Object::LOCDEF_DefaultsKey(TGClass_Database& ADatabase, std::string_view AProjectID) {
  const bool unique = ADatabase.VDODatabase != nullptr && ADatabase.VDODatabase->UniqueLocationID();
  // The service runs as one process user: the request's user owns the defaults.
  return LOCDEF_DefaultsKey(unique, AProjectID, unique ? ActingUserName() : std::string());
}

std::vector<std::pair<std::string, std::string>> TGClass_DBData_Object::LOCDEF_FirstG1BORLOGValues(
    const TGClass_ProjectParams& AProjectParams) {
  TFieldValues values{{"PROJNAME", AProjectParams.PrjName()}, {"AUTHOR", AProjectParams.PrjAuthor()}};
  static constexpr std::string_view kEnhancedFields[] = {"REPORTNO", "PROJTITLE", "CLIENT", "GEOGRZONE"};
  for (std::int32_t index = 0; index < static_cast<std::int32_t>(std::size(kEnhancedFields)); ++index) {
    bool found = false;
    std::string line = EnhancedLine(AProjectParams, index, found);
    if (!found) break;
    values.emplace_back(kEnhancedFields[index], std::move(line));
  }
  return values;
}

std::vector<std::pair<std::string, std::string>> TGClass_DBData_Object::LOCDEF_ProjectParamValues(
    const TGClass_ProjectParams& AProjectParams) {
  TFieldValues values{{"PROJECTID", AProjectParams.PrjAlias()}};
  static constexpr std::string_view kEnhancedFields[] = {"Project",    "SUBTITLE",   "PROJCITY",   "ADDRESS",
                                                         "REFERENCE",  "CLIENT",     "CONTACTPER", "CONTACTTEL",
                                                         "CONTACTEMA", "PROJECTLDR", "PROJECTASS"};
  for (std::int32_t index = 0; index < static_cast<std::int32_t>(std::size(kEnhancedFields)); ++index) {
    bool found = false;
    std::string line = EnhancedLine(AProjectParams, index, found);
    if (found) values.emplace_back(kEnhancedFields[index], std::move(line));
  }
  return values;
}

void TGClass_DBData_Object::LOCDEF_ApplyDefaults(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  if (definitions == nullptr) return;
  definitions->KeepOriginalGeneralDataDefaults(AVarnikObject.ObjectDescriptor());
  for (TGClass_TableStructure* structure :
       definitions->ObjectTypeCoreStructures(AVarnikObject.ObjectDescriptor(), kGeneralDataTableType)) {
    const TGClass_Record* record = AVarnikObject.GENDATA_FindRecord(structure->StructureDescriptor());
    if (record == nullptr) continue;
    TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t index = 2; index < fields->FieldCount(); ++index)
      fields->FieldDef(index)->SetField_Def(record->GetValue(index));
  }
}

}  // namespace varnik
