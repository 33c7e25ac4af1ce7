// Conditions on the sample register and the deletion of measurement data by condition. The
// conditions are SQL text: every value in them is written by the one literal builder.
#include "catalogues/measurements/MeasurementDeletion.h"

#include <string>

#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/ObjectDetails.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"

namespace varnik {

namespace {

// Builds SQL conditions on sample rows and runs the deletes, counts and INVID updates that use
// them. Deleting an object derives one INVID pattern, applies it to the tables of its root data
// types and their sub data types, and clears the register rows last, all inside one transaction
// scope. Deletes and updates are first collected in command sets and take effect only when a set
// is executed. The delete functions insert a condition as finished SQL text, so it has to be
// complete and its values already written as literals.
constexpr std::int32_t kINVIDLength = 16;

// A table that was never made holds nothing to delete; a statement on it would only fail.
bool TableExists(TGClass_Database& ADatabase, std::string_view ADescriptor) {
  // The known structures are asked first; the database is queried only when they do not confirm
  // the table. The structures take the bare descriptor, the database the name with MES_ in front.
  return ADatabase.DatabaseStructures.StructureChecked(ADescriptor) ||
         ADatabase.VDODatabase->TableInDBExists(VDO_GetPrefixTabName("MES_" + std::string(ADescriptor)));
}

}  // namespace

// With the single ID "P1%" and the descriptor "G78" the result is (DAT_TYPE = 'G78') AND (INVID
// LIKE 'P1%').
std::string MEASUREMENTS_GetIDConditionMESREG(const TStringList& AIDs, std::string_view ADataTypeDescriptor,
                                              bool ASampleIDs) {
  // The empty text is no usable condition: placed after WHERE it would leave the statement
  // incomplete, so a caller has to test for it first.
  if (AIDs.Count() == 0) return {};
  std::string idPart;
  // Sample IDs take this branch before the wildcard test, so they are not read as patterns.
  if (ASampleIDs) {
    idPart = TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(AIDs);
  } else if (VDO_StringContainsWildCard(AIDs[0])) {
    if (AIDs[0] != VDO_SingleJoker(kINVIDLength)) idPart = "INVID LIKE " + SqlTextLiteral(AIDs[0]);
  } else {
    idPart = TGClass_MeasurementDescription::SQL_GetClauselINVIDList(AIDs);
  }
  std::string condition = "(DAT_TYPE = " + SqlTextLiteral(ADataTypeDescriptor) + ")";
  // AND binds tighter than OR, so the parentheses keep the whole ID part subject to the DAT_TYPE
  // restriction. idPart is still empty here when the pattern selected every INVID.
  if (!idPart.empty()) condition += " AND (" + idPart + ")";
  return condition;
}

// Only queues the statement; the rows go when the caller executes the set.
sql::TVDO_DF_ExecuteCommand& MEASUREMENTS_CMD_DELETEWHERE(TGClass_Database& ADatabase,
                                                         sql::TVDO_DF_ExecuteCommandSet& AExecuteCommandSet,
                                                         std::string_view ATableName, std::string_view AWhere) {
  return AExecuteCommandSet.Add("DELETE FROM " + ADatabase.SQL_GetTableName("MES_" + std::string(ATableName)) +
                                " WHERE " + std::string(AWhere));
}

// Each data type's deletes are executed as a set of their own, so a caller that needs all or
// nothing opens a scope around the call, as MEASUREMENTS_DeleteObject does.
void MEASUREMENTS_ROOT_DeleteData(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ARootDataType,
                                  std::string_view AWhere) {
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) return;
  TStringList descriptors;
  // The loop below relies on masters standing before their details in this list: for root, A, B it
  // deletes from B, then A, then root.
  ARootDataType.INFO_COMPLEX_GetDescriptors(descriptors, true);
  // Details before their masters: a failure leaves no detail row without its master.
  for (std::int32_t i = descriptors.Count() - 1; i >= 0; --i) {
    const TGClass_MeasurementDataType* dataType = description->DATATYPE_COMPLEX_FindDataType(descriptors[i]);
    if (dataType == nullptr) continue;
    sql::TVDO_DF_ExecuteCommandSet set;
    for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(*dataType))
      if (TableExists(ADatabase, table.Descriptor)) MEASUREMENTS_CMD_DELETEWHERE(ADatabase, set, table.Descriptor, AWhere);
    sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
  }
}

// Touches the register only; the rows in the data type tables have to be deleted separately, as
// MEASUREMENTS_DeleteObject does beforehand.
void MEASUREMENTS_DeleteMESREGData(TGClass_Database& ADatabase, std::string_view AWhere) {
  if (!TableExists(ADatabase, "MESREG")) return;
  sql::TVDO_DF_ExecuteCommandSet set;
  MEASUREMENTS_CMD_DELETEWHERE(ADatabase, set, "MESREG", AWhere);
  sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
}

void MEASUREMENTS_DeleteObject(TGClass_Database& ADatabase, std::string_view AProjectID, std::int32_t AObjectID) {
  // A "_" or "%" in the project ID would reach other projects' measurements through the pattern.
  if (!TGClass_Database::PRJMAN_IsValidProjectID(AProjectID))
    throw EVarnikError::CreateResFmt(kMsgInvalidProjectID, EC_DataStructureError, {AProjectID});
  const std::string objectType = ADatabase.OBJECT_GetObjectTypeDesc(AProjectID, AObjectID);
  // The one pattern serves the data type tables and the register alike, so both lose the same
  // INVIDs.
  const std::string condition = "INVID LIKE " + ADatabase.VDODatabase->SQL_GetINVIDJoker(AProjectID, AObjectID);
  // Stays empty without a description or object type definitions. The loop over it then does not
  // run, which also keeps it from using a null description, and only the register rows are
  // deleted.
  TStringList rootDataTypes;
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description != nullptr && ADatabase.ObjectTypeDefinitions)
    description->DATATYPE_ROOT_ObjectTypesDataTypes(*ADatabase.ObjectTypeDefinitions, objectType, rootDataTypes);

  // Opened after the lookups. Everything from here to Commit belongs together, and an exception on
  // the way skips both Commit and the notice to the object details.
  TVDOTransactionScope transaction(*ADatabase.VDODatabase);
  for (const std::string& descriptor : rootDataTypes)
    if (TGClass_MeasurementDataType* root = description->DATATYPE_ROOT_FindDataType(descriptor))
      MEASUREMENTS_ROOT_DeleteData(ADatabase, *root, condition);
  MEASUREMENTS_DeleteMESREGData(ADatabase, condition);
  // Asked while the scope is still open, before Commit ends its work.
  const bool ownTransaction = transaction.Outermost();
  transaction.Commit();
  // Joined to a caller's transaction, the caller tells the details once it has committed.
  if (ownTransaction && ADatabase.ObjectDetailsMeasurements)
    ADatabase.ObjectDetailsMeasurements->DeleteObject(AProjectID, AObjectID);
}

std::int64_t MEASUREMENTS_CountRecords(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType) {
  return ADatabase.VDODatabase->GetRecordCountPrefix("MES_MESREG", "SMPID",
                                                     "DAT_TYPE = " + SqlTextLiteral(ADataType.Descriptor()));
}

std::int64_t MEASUREMENTS_CountRecords(TGClass_Database& ADatabase, std::string_view ADataTypeDesc,
                                       std::string_view AInvTypeDesc) {
  return ADatabase.VDODatabase->GetRecordCountPrefix(
      "MES_MESREG", "SMPID",
      "INV_TYPE = " + SqlTextLiteral(AInvTypeDesc) + " AND DAT_TYPE = " + SqlTextLiteral(ADataTypeDesc));
}

// Values are stored in one of two layouts. With Option_SDM a parameter has a column of its own, so
// the rows where that column is not null are counted; otherwise the rows carrying the parameter's
// descriptor in PARAM_DESC are counted.
std::int64_t MEASUREMENTS_CountFieldValues(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           std::string_view AFieldName) {
  const TGClass_FieldDef* parameter = ADataType.MESPARAM_DATTYPE_FindFieldDef(AFieldName);
  if (parameter == nullptr) return 0;
  const std::string table = MEASUREMENTS_GetParameterTableName(ADataType, *parameter);
  // The column name is the stored parameter's; the count refuses one that is no plain name.
  if (ADataType.Option_SDM())
    return ADatabase.VDODatabase->GetRecordCount(table, parameter->Field_Name(),
                                                 parameter->Field_Name() + " IS NOT NULL");
  return ADatabase.VDODatabase->GetRecordCount(
      table, "PARAM_DESC", "PARAM_DESC = " + SqlTextLiteral(MEASUREMENTS_ParameterDescriptor(ADataType, *parameter)));
}

bool MEASUREMENTS_DataTypeExist(TGClass_Database& ADatabase, std::string_view ADataTypeDesc) {
  std::string value;
  // Only the returned number decides; the text read into value is discarded.
  return ADatabase.VDODatabase->GetFieldValue(VDO_GetPrefixTabName("SYS_DATTYPES"), "DAT_TYPE",
                                              "DAT_TYPE = " + SqlTextLiteral(ADataTypeDesc), value) > 0;
}

void MEASUREMENTS_ChangeINVID(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc,
                              std::string_view AOldINVID, std::string_view ANewINVID) {
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr || !ADatabase.ObjectTypeDefinitions) return;
  TStringList dataTypes;
  description->DATATYPE_COMPLEX_ObjectTypesDataTypes(*ADatabase.ObjectTypeDefinitions, AObjectTypeDesc, dataTypes);
  if (dataTypes.Count() == 0) return;
  // One text serves every table. Changing A1 to B2 gives SET INVID = 'B2' WHERE INVID = 'A1', an
  // exact comparison and not a pattern.
  const std::string assignment =
      " SET INVID = " + SqlTextLiteral(ANewINVID) + " WHERE INVID = " + SqlTextLiteral(AOldINVID);
  sql::TVDO_DF_ExecuteCommandSet set;
  for (const std::string& descriptor : dataTypes) {
    // The list already names sub data types, so the search covers all levels and no further
    // descent is needed.
    const TGClass_MeasurementDataType* dataType = description->DATATYPE_COMPLEX_FindDataType(descriptor);
    if (dataType == nullptr) continue;
    for (const TDataTypeTable& table : MEASUREMENTS_DataTypeTables(*dataType))
      if (TableExists(ADatabase, table.Descriptor))
        set.Add("UPDATE " + ADatabase.SQL_GetTableName("MES_" + table.Descriptor) + assignment);
  }
  set.Add("UPDATE " + ADatabase.SQL_GetTableName("MES_MESREG") + assignment);
  sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
}

}  // namespace varnik
