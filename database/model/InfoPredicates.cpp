// The small questions asked of an open database before acting: its state flags, the existence
// tests on the registry tables, the per-object detail lists, configuration conditions and the
// parameter text of plugins.
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/SolutionDesign.h"
#include "core/model/ValueLists.h"
#include "core/text/SqlFragments.h"
#include "core/text/TextCase.h"
#include "core/util/RegistrySettings.h"
#include "core/util/UserDesktop.h"
#include "database/model/Database.h"
#include "database/model/ObjectDetails.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

enum TStateFlagBit : std::int32_t {
  sf_ReadOnly = 0,
  sf_QueriesOnly = 1,
  sf_EditExistingDataOnly = 2,
  sf_NoCopyProject = 3,
  sf_NoDataTypeManager = 4,
  sf_NoProjectCreateDelete = 5,
  sf_NeedUserRights = 6,
};

constexpr std::string_view kMesRegTable = "MES_MESREG";
constexpr std::string_view kADCLinkTable = "ADC_ADCLINK";

bool HasMeasurementDataTypes(TGClass_Database& ADatabase) {
  return varnik::MeasurementDescription().HasMeasurementDataTypes(ADatabase);
}

}  // namespace

// ---- State flags ----

namespace {
bool StateBit(const TGClass_Database& ADatabase, std::int32_t ABit) {
  if (!ADatabase.VDODatabase) return false;
  return ((static_cast<std::uint32_t>(ADatabase.VDODatabase->StatusFlag()) >> ABit) & 1u) != 0;
}
}  // namespace

bool TGClass_Database::INFO_StateIsReadOnly() const { return StateBit(*this, sf_ReadOnly); }
bool TGClass_Database::INFO_StateQueriesOnly() const { return StateBit(*this, sf_QueriesOnly); }
bool TGClass_Database::INFO_StateEditExistingDataOnly() const { return StateBit(*this, sf_EditExistingDataOnly); }
bool TGClass_Database::INFO_StateAllowCopyProject() const { return !StateBit(*this, sf_NoCopyProject); }
bool TGClass_Database::INFO_StateAllowDataTypeManager() const { return !StateBit(*this, sf_NoDataTypeManager); }
bool TGClass_Database::INFO_StateProjectCreateDelete() const { return !StateBit(*this, sf_NoProjectCreateDelete); }
bool TGClass_Database::INFO_StateNeedUserRights() const { return StateBit(*this, sf_NeedUserRights); }

bool TGClass_Database::INFO_ObjectDataReadOnly() const { return INFO_StateIsReadOnly() || INFO_StateQueriesOnly(); }
bool TGClass_Database::INFO_DocumentsReadOnly() const { return INFO_ObjectDataReadOnly(); }

bool TGClass_Database::INFO_AllowAddObject() const {
  return !INFO_ObjectDataReadOnly() && !INFO_StateEditExistingDataOnly();
}
bool TGClass_Database::INFO_AllowDeleteObject() const { return INFO_AllowAddObject(); }
bool TGClass_Database::INFO_AllowDuplicateObject() const { return INFO_AllowAddObject(); }

bool TGClass_Database::INFO_AllowProjectCreate() const {
  return !INFO_StateIsReadOnly() && !INFO_StateQueriesOnly() && !INFO_StateEditExistingDataOnly() &&
         INFO_StateProjectCreateDelete();
}
bool TGClass_Database::INFO_AllowProjectDelete() const { return INFO_AllowProjectCreate(); }

// ---- Database and connection settings ----

bool TGClass_Database::INFO_IsEmptyDatabase() const { return !DatabaseStructures.StructureChecked("LOCREG"); }

namespace {
bool LocEditProcIs(const TGClass_Database& ADatabase, std::string_view AProcedure) {
  return ADatabase.VDODatabase && SameTextAscii(ADatabase.VDODatabase->LocEditProc(), AProcedure);
}
}  // namespace

bool TGClass_Database::INFO_LocEditRARAV() const { return LocEditProcIs(*this, "RARAV"); }
bool TGClass_Database::INFO_LocEditRURU() const { return LocEditProcIs(*this, "RURU"); }
bool TGClass_Database::INFO_LocEditROVU() const { return LocEditProcIs(*this, "ROVU"); }

bool TGClass_Database::INFO_DetailsInObjectManager() const {
  try {
    const std::string name = VDODatabase ? VDODatabase->VDODatabaseName() : DatabaseName();
    return RegReadBool("Database", name, "DetailsInObjectManager", true);
  } catch (const std::exception&) {
    return true;  // a setting that cannot be read keeps the details shown
  }
}

// ---- Existence tests on the registry tables ----

bool TGClass_Database::INFO_HasRecords(std::string_view ATableName, std::string_view AColumn,
                                       std::string_view ACondition) {
  return VDODatabase->GetRecordCountPrefix(ATableName, AColumn, ACondition) > 0;
}

bool TGClass_Database::INFO_LocationHasINV(std::string_view AProjectID, std::int32_t ALocationID) {
  if (!HasMeasurementDataTypes(*this)) return false;
  return INFO_HasRecords(kMesRegTable, "INVID", "INVID LIKE " + VDODatabase->SQL_GetINVIDJoker(AProjectID, ALocationID));
}

bool TGClass_Database::INFO_MesPointHasINV(std::string_view AINVID) {
  if (!HasMeasurementDataTypes(*this)) return false;
  return INFO_HasRecords(kMesRegTable, "INVID", "INVID = " + SqlTextLiteral(AINVID));
}

bool TGClass_Database::INFO_LocationHasADC(std::string_view AProjectID, std::int32_t ALocationID) {
  if (!HasDocumentTables) return false;
  return INFO_HasRecords(kADCLinkTable, "ADC_ID",
                         "INVID LIKE " + VDODatabase->SQL_GetINVIDJoker(AProjectID, ALocationID));
}

bool TGClass_Database::INFO_MesPointHasADC(std::string_view AINVID) {
  if (!HasDocumentTables) return false;
  return INFO_HasRecords(kADCLinkTable, "ADC_ID", "INVID = " + SqlTextLiteral(AINVID));
}

bool TGClass_Database::INFO_ProjektHasADC(std::string_view AProjectID) {
  if (!HasDocumentTables) return false;
  return INFO_HasRecords(kADCLinkTable, "ADC_ID", "PRJ_ID = " + SqlTextLiteral(AProjectID));
}

bool TGClass_Database::INFO_DataBaseHasADC() {
  if (!HasDocumentTables) return false;
  return INFO_HasRecords(kADCLinkTable, "ADC_ID", "INVID = " + SqlTextLiteral("DATABASE"));
}

bool TGClass_Database::INFO_LocationHasDataByTabTypes(std::string_view AProjectID,
                                                      std::string_view AObjectTypeDescriptor,
                                                      std::int32_t ALocationID, const std::bitset<256>& ATableTypes) {
  const std::string condition = "PRJ_ID = " + SqlTextLiteral(AProjectID) + " AND " + "LOCID" + " = " +
                                std::to_string(ALocationID);
  for (std::int32_t tableType = 0; tableType < 256; ++tableType) {
    if (!ATableTypes.test(static_cast<std::size_t>(tableType))) continue;
    for (const TGClass_TableStructure* structure :
         ObjectTypeDefinitions->ObjectTypeCoreStructures(AObjectTypeDescriptor, tableType))
      if (INFO_HasRecords("LOC_" + structure->GetDescription()->Tab_Desc(), "RECID", condition)) return true;
  }
  return false;
}

// ---- Object details ----

void TGClass_Database::INFO_PrepareObjectDetails() {
  // A registry that cannot be read leaves its list uninitialised: the next call tries again.
  auto prepare = [this](TGClass_ObjectDetails& ADetails, std::string_view ATable) {
    if (ADetails.Initialized()) return;
    try {
      TStringList invids;
      VDODatabase->ReadFieldValues(VDO_GetPrefixTabName(ATable), "INVID", "", invids);
      ADetails.Initialize(invids);
    } catch (const std::exception&) {
    }
  };
  prepare(*ObjectDetailsMeasurements, kMesRegTable);
  prepare(*ObjectDetailsDocuments, kADCLinkTable);
}

void TGClass_Database::INFO_RefreshObjectMeasurementDetails(std::string_view AProjectID, std::int32_t AObjectID) {
  if (!INFO_DetailsInObjectManager() || !HasMeasurementDataTypes(*this)) return;
  ObjectDetailsMeasurements->DeleteObject(AProjectID, AObjectID);
  TStringList invids;
  INFO_ObjectDetailsINVIDs(AProjectID, AObjectID, invids);
  for (std::int32_t i = 0; i < invids.Count(); ++i) ObjectDetailsMeasurements->AddINVID(invids[i]);
}

std::int32_t TGClass_Database::INFO_ObjectDetailsINVIDs(std::string_view AProjectID, std::int32_t AObjectID,
                                                        TStringList& AList) {
  AList.Clear();
  const std::string schema = VDODatabase->DatabaseSettings().Schema();
  const std::string m = VDO_GetSchemaPrefixTabName(schema, kMesRegTable);
  for (std::string_view registry : {"LOC_LOCREG", "LOC_FILREG", "LOC_PRBREG"}) {
    const std::string r = VDO_GetSchemaPrefixTabName(schema, registry);
    const std::string statement = "SELECT DISTINCT " + m + ".INVID from " + m + " inner join " + r + " on " + m +
                                  ".INVID=" + r + ".INVID WHERE " + r + ".PRJ_ID=" + SqlTextLiteral(AProjectID) +
                                  " and " + r + ".LOCID=" + std::to_string(AObjectID);
    TStringList values;
    VDODatabase->ReadFieldValues(statement, values);
    for (std::int32_t i = 0; i < values.Count(); ++i) AList.Add(values[i]);
  }
  return AList.Count();
}

std::int32_t TGClass_Database::INFO_ObjectDetailsINVIDsByRegTyp(std::string_view AProjectID, std::int32_t AObjectID,
                                                                TStringList& AList, std::string_view ATypeText) {
  const std::string pattern = ObjectINVIDPrefix(AProjectID, AObjectID) + std::string(ATypeText) + VDO_SingleJoker(3);
  return VDODatabase->ReadFieldValues(VDO_GetPrefixTabName(kMesRegTable), "INVID",
                                      "INVID LIKE " + SqlTextLiteral(pattern), AList);
}

std::int32_t TGClass_Database::INFO_ObjectDetailsADCIDs(std::string_view AProjectID, std::int32_t AObjectID,
                                                        TStringList& AList) {
  const std::string pattern = ObjectINVIDPrefix(AProjectID, AObjectID) + VDO_SingleJoker(6);
  return VDODatabase->ReadFieldValues(VDO_GetPrefixTabName(kADCLinkTable), "INVID",
                                      "INVID LIKE " + SqlTextLiteral(pattern), AList);
}

// ---- Conditions and plugin parameters ----

bool TGClass_Database::INFO_CheckConfigConditions(const TGClass_StringList& AConditions) {
  const TGClass_DatabaseSettings& settings = VDODatabase->DatabaseSettings();
  if (!AConditions.ConditionOR("Username", VDO_GetObjOwner(settings.FObjOwnerWSLogin, settings.UserName())))
    return false;
  if (!AConditions.ConditionOR("WORKSTATIONLOGIN", GetWindowsUserName())) return false;
  if (!AConditions.ConditionContains("ADOConnectionHas", VDODatabase->DatabaseConnectionString())) return false;
  if (!ObjectTypeDefinitions->CheckObjectTypeConditions(AConditions)) return false;
  if (!varnik::MeasurementDescription().CheckDataTypeConditions(*this, AConditions)) return false;
  return true;
}

void TGClass_Database::INFO_GetPluginParams(TStringList& AParams, const TStringList& AObjectIDs,
                                            std::string_view AModule) {
  const TGClass_DatabaseSettings& settings = VDODatabase->DatabaseSettings();
  AParams.Add("[Params]");
  std::string database = "Database=" + VDODatabase->VDODatabaseName();
  if (VDODatabase->VarnikDBType() == FDC_DataBase) database += ":" + VDODatabase->DatabaseConnectionParam();
  AParams.Add(database);
  AParams.Add("Username=" + settings.UserName());
  AParams.Add("Password=" + settings.Password());
  AParams.Add("Owner=" + VDODatabase->DBOwner());
  AParams.Add("Module=" + std::string(AModule));
  if (CurrentSolutionDesign != nullptr && CurrentSolutionDesign->Resources() != nullptr) {
    AParams.Add("SolutionName=" + CurrentSolutionDesign->Resources()->SolutionName());
    AParams.Add("SolutionVersion=" + CurrentSolutionDesign->Resources()->SolutionVersion());
  }
  AParams.Add("");
  AParams.Add("[Objects]");
  for (std::int32_t i = 0; i < AObjectIDs.Count(); ++i) AParams.Add(AObjectIDs[i]);
}

}  // namespace varnik
