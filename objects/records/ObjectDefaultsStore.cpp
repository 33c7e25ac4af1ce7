// Type defaults in the database: the "DEF_" rows read, made current and stored, and project data
// written into defaults and into the general data of objects.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/ProjectDefinitions.h"
#include "core/text/StringSearch.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::uint32_t kDefaultsLocationID = 9999;
constexpr std::uint8_t kGeneralDataTableType = 1;

// Runs AStep with its errors ignored, as every defaults operation does. Inside an open
// transaction it runs under a savepoint: PostgreSQL aborts the whole transaction on a failed
// statement, and the caller's writes must go on. True when the step ran through.
bool RunIgnoringErrors(TGClass_Database& ADatabase, const std::function<void()>& AStep) {
  try {
    if (ADatabase.VDODatabase != nullptr && ADatabase.VDODatabase->VDO_InTransaction())
      return TVDOSavepointScope::Run(*ADatabase.VDODatabase, AStep) == nullptr;
    AStep();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Table checks create tables: never inside a caller's transaction (MariaDB would commit it).
// A write that then meets a missing table fails and rolls back instead.
void CheckTablesOutsideTransaction(TGClass_Database& ADatabase, std::string_view ADescriptor) {
  if (!ADatabase.VDODatabase->VDO_InTransaction()) ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(ADescriptor);
}

// The object's project ID for the time of a write.
class TProjectIDSwap {
 public:
  TProjectIDSwap(TGClass_VarnikObject& AObject, std::string_view AProjectID)
      : FObject(AObject), FSaved(AObject.Params()->ProjectID()) {
    FObject.Params()->SetProjectID(AProjectID);
  }
  ~TProjectIDSwap() { FObject.Params()->SetProjectID(FSaved); }
  TProjectIDSwap(const TProjectIDSwap&) = delete;
  TProjectIDSwap& operator=(const TProjectIDSwap&) = delete;

 private:
  TGClass_VarnikObject& FObject;
  std::string FSaved;
};

// The key's stored rows go first: the update marks of a store leave no record IDs, so every
// record is inserted, and a second store must not add a second defaults row.
void DeleteStoredDefaults(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject) {
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  const std::string condition =
      TVDOBASDatabase::SQL_GetObjectIDCondition(AObject.ProjectID(), static_cast<std::int32_t>(kDefaultsLocationID));
  for (const TGClass_TableStructure* structure : AObject.ObjectTypeCoreStructures(kGeneralDataTableType)) {
    if (ADatabase.OBJECTTYPE_DefaultTableFieldDefs(structure->GetDescriptor()) == nullptr ||
        AObject.TABLES_FindTable(structure->GetDescriptor()) == nullptr)
      continue;
    const std::string table = CheckedSchemaTable(connection.ProviderType(), connection.DatabaseSettings().Schema(),
                                                 VDO_GetPrefixTabName("DEF_" + structure->GetDescriptor()));
    connection.VDO_ExecuteSQL("DELETE FROM " + table + " WHERE " + condition);
  }
}

}  // namespace

bool TGClass_DBData_Object::LOCDEF_LoadDefaults(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                std::string_view AObjectDescriptor,
                                                TGClass_VarnikObject& AVarnikObject) {
  bool any = false;
  RunIgnoringErrors(ADatabase, [&] {
    if (ADatabase.ObjectTypeDefinitions == nullptr) return;
    AVarnikObject.RUNTIME_Initialisation(LOCDEF_DefaultsKey(ADatabase, AProjectID), kDefaultsLocationID,
                                         *ADatabase.ObjectTypeDefinitions, AObjectDescriptor);
    TLTO_TabSet loadTabs;
    loadTabs.Include(kGeneralDataTableType);
    TLTO_TabSet skipTabs;
    const bool read = OBJECT_ReadObjectTables(ADatabase, AVarnikObject, loadTabs, skipTabs, "DEF_");
    AVarnikObject.TABLES_ResetUpdateFlags();
    AVarnikObject.RUNTIME_PrepareTempTables();
    any = read;
  });
  return any;
}

void TGClass_DBData_Object::LOCDEF_SetDefaults(TGClass_Database& ADatabase, std::string_view AProjectID,
                                               TGClass_VarnikObject& AVarnikObject, bool AWithStore) {
  LOCDEF_ApplyDefaults(ADatabase, AVarnikObject);
  if (!AWithStore) return;
  CheckTablesOutsideTransaction(ADatabase, AVarnikObject.ObjectDescriptor());
  AVarnikObject.Params()->SetLocationID(kDefaultsLocationID);
  AVarnikObject.TABLES_SetAllUpdStatus();
  // After the update marks, which set it: the defaults have no registry row.
  AVarnikObject.LocRegUpdate = false;
  {
    TProjectIDSwap key(AVarnikObject, LOCDEF_DefaultsKey(ADatabase, AProjectID));
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    DeleteStoredDefaults(ADatabase, AVarnikObject);
    TLTO_TabSet tabTypes;
    tabTypes.Include(kGeneralDataTableType);
    OBJECT_WriteTables(ADatabase, AVarnikObject, tabTypes, {}, "DEF_");
    transaction.Commit();
  }
  AVarnikObject.TABLES_ResetUpdateFlags();
}

namespace {

// The fields of "G1GROOPT" that take the last value get "G1BORLOG"'s stored defaults.
void SetLastValueDefaults(TGClass_TableStructure& AOptions, TGClass_VarnikObject& ABorehole) {
  TGClass_FieldDefs* fields = AOptions.GetFieldDefs();
  for (std::int32_t index = 0; index < fields->FieldCount(); ++index) {
    TGClass_FieldDef* field = fields->FieldDef(index);
    if (field != nullptr && field->MesParamLastValueDefault())
      field->SetField_Def(ABorehole.GENDATA_GetFieldContent(field->Field_Name()));
  }
}

}  // namespace

void TGClass_DBData_Object::LOCDEF_GetDefaults(TGClass_Database& ADatabase, std::string_view AObjectDescriptor,
                                               std::string_view AProjectID) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  TGClass_ObjectType* objectType = definitions != nullptr ? definitions->FindObjectType(AObjectDescriptor) : nullptr;
  if (objectType == nullptr) return;
  // The key, not the project: in a unique-location-ID database consecutive objects share a
  // project but not their user, and each user keeps his own defaults.
  const std::string key = LOCDEF_DefaultsKey(ADatabase, AProjectID);
  if (objectType->LastLoadedDefaultsID == key) return;
  objectType->LastLoadedDefaultsID = key;

  if (SameTextAscii(AObjectDescriptor, "G1GRGRM")) {
    TGClass_TableStructure* options = definitions->FindDefinitionsCoreStructure("G1GROOPT");
    if (options == nullptr || !definitions->HasObjectType("G1BORLOG")) return;
    RunIgnoringErrors(ADatabase, [&] {
      CheckTablesOutsideTransaction(ADatabase, "G1BORLOG");
      auto borehole = TGClass_VarnikObject::Database_Create(&ADatabase);
      LOCDEF_LoadDefaults(ADatabase, AProjectID, "G1BORLOG", *borehole);
      if (!borehole->ObjectDescriptor().empty()) SetLastValueDefaults(*options, *borehole);
    });
    return;
  }
  bool loaded = false;
  const bool ranThrough = RunIgnoringErrors(ADatabase, [&] {
    auto scratch = TGClass_VarnikObject::Database_Create(&ADatabase);
    loaded = LOCDEF_LoadDefaults(ADatabase, AProjectID, AObjectDescriptor, *scratch);
    if (loaded) LOCDEF_SetDefaults(ADatabase, AProjectID, *scratch, false);
  });
  if (loaded && ranThrough) return;
  // A type the program's definitions do not know (one registered from source definitions only)
  // goes back to its registered defaults: otherwise it keeps the previous project's.
  const TGClass_ObjectTypeDefinitions* global = SystemObjectTypeDefinitions();
  if (global != nullptr && global->HasObjectType(AObjectDescriptor))
    global->ResetGeneralDataDefaults(*definitions);
  else
    definitions->RestoreOriginalGeneralDataDefaults(AObjectDescriptor);
}

void TGClass_DBData_Object::LOCDEF_NeedDefaults(TGClass_Database& ADatabase, std::string_view AObjectDescriptor,
                                                std::string_view AProjectID) {
  if (ADatabase.ObjectTypeDefinitions == nullptr || !ADatabase.ObjectTypeDefinitions->HasObjectType(AObjectDescriptor))
    return;
  try {
    ADatabase.OBJECT_PrepareLinkedObjectTypes(AObjectDescriptor, nullptr, AProjectID, {}, {}, {});
  } catch (const std::exception&) {
    return;  // defaults never stop the caller; the type stays as the definitions have it
  }
  LOCDEF_GetDefaults(ADatabase, AObjectDescriptor, AProjectID);
}

namespace {

// Loads the stored defaults of ADescriptor for the project, sets the fields and stores them
// again; errors ignored.
void StoreProjectDefaults(TGClass_DBData_Object& ARecords, TGClass_Database& ADatabase,
                          std::string_view AProjectID, std::string_view ADescriptor,
                          const std::vector<std::pair<std::string, std::string>>& AValues) {
  RunIgnoringErrors(ADatabase, [&] {
    auto scratch = TGClass_VarnikObject::Database_Create(&ADatabase);
    ARecords.LOCDEF_LoadDefaults(ADatabase, AProjectID, ADescriptor, *scratch);
    // A type the database does not know leaves the scratch object without one.
    if (scratch->ObjectDescriptor().empty()) return;
    for (const auto& [field, value] : AValues) scratch->GENDATA_SetFieldContent(field, value, true, false);
    ARecords.LOCDEF_SetDefaults(ADatabase, AProjectID, *scratch, true);
  });
}

}  // namespace

void TGClass_DBData_Object::LOCDEF_PrepareFirstG1BORLOGDefaults(TGClass_Database& ADatabase,
                                                                const TGClass_ProjectParams& AProjectParams) {
  StoreProjectDefaults(*this, ADatabase, AProjectParams.PrjID(), "G1BORLOG",
                       LOCDEF_FirstG1BORLOGValues(AProjectParams));
}

void TGClass_DBData_Object::LOCDEF_PrepareProjectParamDefaults(TGClass_Database& ADatabase,
                                                               const TGClass_ProjectParams& AProjectParams,
                                                               std::string_view AObjectDescriptor) {
  StoreProjectDefaults(*this, ADatabase, AProjectParams.PrjID(), AObjectDescriptor,
                       LOCDEF_ProjectParamValues(AProjectParams));
}

void TGClass_DBData_Object::OBJECT_ReplaceObjectGeneralData(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                            std::uint32_t AObjectID, const TStringList& AReplaces) {
  auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
  TLTO_TabSet loadTabs;
  loadTabs.Include(kGeneralDataTableType);
  TLTO_TabSet skipTabs;
  OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, loadTabs, skipTabs);
  // Everything after the first "=" is the value, a second "=" included.
  for (int line = 0; line < AReplaces.Count(); ++line)
    object->GENDATA_SetFieldContent(AReplaces.Names(line), AReplaces.ValueFromIndex(line), true, false);
  TPJO_SaveLOCOptions options;
  options.Include(slo_CalcUpdateFlags);
  options.Include(slo_History);
  OBJECT_SaveData(ADatabase, *object, options);
}

void TGClass_DBData_Object::OBJECT_ReplaceOSTRAEGeneralData(TGClass_Database& ADatabase,
                                                            const TGClass_ProjectParams& AProjectParams) {
  TStringList replaces;
  for (const auto& [field, value] : LOCDEF_FirstG1BORLOGValues(AProjectParams)) replaces.Add(field + "=" + value);
  if (replaces.Empty()) return;
  const std::string projectID = AProjectParams.PrjID();
  sql::TVDOTable locations;
  ADatabase.PROJECT_GetLocationList(projectID, locations);
  for (std::int32_t row = 0; row < locations.GetRecordCount(); ++row) {
    if (RequestCancelled()) break;
    const sql::TVDORecord& location = locations.Record(row);
    if (!SameTextAscii(location.GetValue(1), "G1BORLOG")) continue;
    std::int32_t objectID = 0;
    if (!TryParseInt32(location.GetValue(0), objectID) || objectID < 0) continue;
    OBJECT_ReplaceObjectGeneralData(ADatabase, projectID, static_cast<std::uint32_t>(objectID), replaces);
  }
}

}  // namespace varnik
