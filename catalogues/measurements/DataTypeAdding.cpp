// Adding data types: the order is description, tables, rows; rollbacks go the other way and
// never hide the failure that caused them.
#include "catalogues/measurements/DataTypeAdding.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementPrograms.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "core/app/MethodList.h"
#include "core/model/ClassSearch.h"
#include "core/model/ValueLists.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Clean-up after a failure: its own failures must not replace the one being reported.
void Attempt(const std::function<void()>& AStep) {
  // A failed step ends here and the caller goes on with its next one, so a table that cannot be
  // dropped does not keep the rows from being deleted. Only exceptions derived from std::exception
  // are absorbed.
  try {
    AStep();
  } catch (const std::exception&) {
  }
}

// True when the data type can be created; a small-model table the engine refuses switches the
// data type to the large model unless a user interface declines.
bool CheckSmallDataModel(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType) {
  // Without the small-model option there is nothing to test, and the answer is true at once.
  if (!ADataType.Option_SDM()) return true;
  auto fields = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  // The test uses the columns of dttt_tab01 alone, under the data type's own table name behind
  // "MES_".
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeTableFieldDefs(dttt_tab01, *fields);
  if (ADatabase.VDODatabase->CreateTestTableInDB(*fields, VDO_GetPrefixTabName("MES_" + ADataType.INFO_TableTab01()),
                                                 false))
    return true;
  // Without a handler the model is switched without a question, so a run with no user interface
  // goes on. With one, a false answer ends the add before MEASUREMENTS_CreateDataTypeTables has
  // run.
  const TVarnikUIBridge& bridge = VarnikUIBridge();
  if (bridge.UIOnAskDatatypeModelChange && !bridge.UIOnAskDatatypeModelChange(kMsgTooManyColumns, &ADataType))
    return false;
  // This changes the passed data type itself, so the table creation that follows in
  // MEASUREMENTS_AddDataTypeToDatabase already works with the large model.
  ADataType.TABLE_SetLDM();
  return true;
}

// Covers three of the four row inserts of MEASUREMENTS_AddDataTypeToDatabase; the
// investigation-type rows are left to the callers. Each delete has its own Attempt, so the
// function also fits a state in which only some of the rows were written.
void DeleteRows(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType) {
  Attempt([&] { MEASUREMENTS_DATTYPES(ADatabase, sql::tecmd_delete, ADataType); });
  Attempt([&] { MEASUREMENTS_STFGRP(ADatabase, sql::tecmd_delete, ADataType); });
  Attempt([&] { MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_delete, ADataType); });
}

// Gives a reference so that callers need no null test: a database without a description raises
// here.
TGClass_MeasurementDescription& OwnDescription(TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) throw EVarnikError::CreateStr("The database has no measurement description.");
  return *description;
}

// Everything of the new complex goes: tables, rows, relation rows, the description entry, and
// the investigation-type rows are rewritten from what is left.
void RollBack(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ANewRoot, bool AHadSubDataTypes) {
  // Copied while ANewRoot is still valid, because the description entry is deleted by its
  // descriptor further down.
  const std::string root = ANewRoot.Descriptor();
  // All members are visited, however far AddMembers came. For a member that was never reached, or
  // that has already been undone, a delete that fails is simply absorbed.
  for (TGClass_MeasurementDataType* member : ANewRoot.COMPLEX_Members()) {
    Attempt([&] { MEASUREMENTS_DeleteDataTypeTables(ADatabase, *member); });
    DeleteRows(ADatabase, *member);
  }
  // Needs ANewRoot, so it has to run before the description entry goes.
  if (AHadSubDataTypes) Attempt([&] { MEASUREMENTS_DATRELAT(ADatabase, sql::tecmd_delete, ANewRoot); });
  // This ends the use of ANewRoot and its members. The investigation-type rows come after it,
  // since rewriting them earlier would still count the data type being removed.
  OwnDescription(ADatabase).DATATYPE_COMPLEX_DeleteDataType(root);
  Attempt([&] { MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_update, {}); });
}

// Does no clean-up of its own: a false result and an exception both leave the half-built complex
// to MEASUREMENTS_ROOT_AddDataType, which calls RollBack. An exception also leaves the progress
// action running, and the caller stops it.
bool AddMembers(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ANewRoot, std::uint32_t AOptions,
                bool AHasSubDataTypes) {
  TGAction& action = GlobalAction();
  const std::vector<TGClass_MeasurementDataType*> members = ANewRoot.COMPLEX_Members();
  // One step per member and one for the work after the loop: three members give a count of 4, of
  // which the loop uses 3.
  action.Start(kMsgAddDataType, static_cast<std::int32_t>(members.size()) + 1, {});
  for (TGClass_MeasurementDataType* member : members) {
    action.ActionTxtInc = member->DisplayNameCLDefault();
    action.IncProgressPosition();
    // False comes only from the small-model test, so it cannot occur when bit 0 of AOptions is
    // clear; other failures arrive as exceptions.
    if (!MEASUREMENTS_AddDataTypeToDatabase(ADatabase, *member, AOptions)) {
      action.Stop();
      return false;
    }
  }
  // One call on the root serves the whole complex, made once all members have their own rows.
  // RollBack deletes the relation rows under the same condition.
  if (AHasSubDataTypes) MEASUREMENTS_DATRELAT(ADatabase, sql::tecmd_insert, ANewRoot);
  OwnDescription(ADatabase).DESCRIPTION_AddSystemDataTypeParameters(ADatabase.ObjectTypeDefinitions.get());
  action.Stop();
  return true;
}

}  // namespace

// Two levels of handling: the inner block undoes rows and tables once the tables exist, the outer
// one gives any failure, also one from the test or the table creation, the data type's name and an
// error code.
bool MEASUREMENTS_AddDataTypeToDatabase(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                        std::uint32_t AOptions) {
  try {
    if ((AOptions & kAddDataTypeCheckSmallModel) != 0 && !CheckSmallDataModel(ADatabase, ADataType)) return false;
    MEASUREMENTS_CreateDataTypeTables(ADatabase, ADataType);
    try {
      MEASUREMENTS_DATTYPES(ADatabase, sql::tecmd_insert, ADataType);
      MEASUREMENTS_STFGRP(ADatabase, sql::tecmd_insert, ADataType);
      MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_insert, ADataType);
      MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_insert, ADataType.Descriptor());
    } catch (const std::exception&) {
      // Rows go before tables, the reverse of creation. As each step absorbs its own failure, the
      // throw below passes on the exception that stopped the inserts.
      DeleteRows(ADatabase, ADataType);
      Attempt([&] { MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_delete, ADataType.Descriptor()); });
      Attempt([&] { MEASUREMENTS_DeleteDataTypeTables(ADatabase, ADataType); });
      throw;
    }
    return true;
  } catch (const std::exception& e) {
    // This call ends by raising, which is why no return value follows it.
    RaiseErrorWithResourceContext(e, 2, kMsgDataTypeNotCreated, {ADataType.DisplayNameCLDefault()},
                                  EC_DataStructureError);
  }
}

bool MEASUREMENTS_ROOT_AddDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                                   std::uint32_t AOptions, const TStringList* AValidInvTypes,
                                   const TStringList* ASelectedFields) {
  // Sub data types are copied along with their root, so a sub data type is not accepted on its
  // own.
  if (!ASourceDataType.INFO_IsRootDataType()) throw EVarnikError::CreateStr("IERR:20120316");
  // The source description is found through the parents of the data type. Without one the answer
  // is false and the database is unchanged.
  const auto* source = ASourceDataType.GetParentClass<TGClass_MeasurementDescription>();
  if (source == nullptr) return false;
  // Placed before the copy: if this raises, the description has no new entry and no rollback is
  // needed.
  MEASUREMENTS_DataTypeCheckMESREGExtension(ADatabase, ASourceDataType);
  const bool hasSubDataTypes = ASourceDataType.INFO_HasSubDataTypes();
  // From here on the database's description holds the new complex, so each way out except success
  // has to pass through RollBack.
  TGClass_MeasurementDataType* newRoot =
      OwnDescription(ADatabase).DATATYPE_COMPLEX_AddDataType(*source, ASourceDataType, AValidInvTypes, ASelectedFields);
  try {
    if (AddMembers(ADatabase, *newRoot, AOptions, hasSubDataTypes)) return true;
  } catch (const std::exception&) {
    // AddMembers stops the action only when it returns normally, so after an exception it is
    // stopped here, before the clean-up starts.
    GlobalAction().Stop();
    RollBack(ADatabase, *newRoot, hasSubDataTypes);
    throw;
  }
  RollBack(ADatabase, *newRoot, hasSubDataTypes);
  return false;
}

void MEASUREMENTS_AddObjectTypeSystemDataTypes(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  // Each look-up hands a null on to the next, so the one test below covers missing system
  // definitions, an unknown object type and a missing or empty list.
  const TGClass_ObjectType* objectType = system != nullptr ? system->FindObjectType(AObjectTypeDesc) : nullptr;
  const TGClass_StringList* names = objectType != nullptr ? objectType->SystemDataTypes() : nullptr;
  if (names == nullptr || names->Count() == 0) return;
  TStringList invTypes;
  // The investigation types come from the database's own definitions, not the system's; without
  // definitions the list stays empty.
  if (ADatabase.ObjectTypeDefinitions) ADatabase.ObjectTypeDefinitions->GetObjectTypeInvTypes(AObjectTypeDesc, invTypes);
  const TGClass_MeasurementDescription* systemDescription = SystemMeasurementDescription();
  TGAction& action = GlobalAction();
  action.Start(kMsgStandardProgram, names->Count(), {});
  // The null test sits in the loop condition, so without a system description no step is made, but
  // the action is still stopped and the system data reloaded.
  for (std::int32_t i = 0; i < names->Count() && systemDescription != nullptr; ++i) {
    action.IncProgressPosition();
    const std::string name = names->GetString(i);
    const TGClass_MeasurementDataType* dataType = systemDescription->DATATYPE_ROOT_FindDataType(name);
    // Names without a system data type and data types the database already has are passed over, so
    // a repeated call adds only what is still lacking.
    if (dataType == nullptr || OwnDescription(ADatabase).DATATYPE_ROOT_FindDataType(name) != nullptr) continue;
    // Option 0 leaves out the small-model test, so no question about the model can come up.
    if (!MEASUREMENTS_ROOT_AddDataType(ADatabase, *dataType, 0, &invTypes, nullptr)) break;
  }
  action.Stop();
  MEASUREMENTS_LoadSystemData(ADatabase);
}

namespace {

// The standard program's fields, or none when the data type has no standard program or it
// lists no field.
bool StandardProgramFields(const TGClass_MeasurementDataType& ADataType, TStringList& AFields) {
  const TGClass_MesProgram* program = ADataType.MESPROGRAM_GetStandard();
  if (program == nullptr) return false;
  program->GetFields(AFields);
  return AFields.Count() > 0;
}

void AddMesProgDataTypes(TGClass_Database& ADatabase, std::string_view AObjectType) {
  TStringList names;
  std::vector<TGClass_MeasurementDataType*> systemDataTypes;
  OwnDescription(ADatabase).DATATYPE_ROOT_ObjectTypeAutoCreateDataTypes(AObjectType, names, systemDataTypes);
  if (systemDataTypes.empty()) return;
  TStringList invTypes;
  if (ADatabase.ObjectTypeDefinitions) ADatabase.ObjectTypeDefinitions->GetObjectTypeInvTypes(AObjectType, invTypes);
  // A scope object holds the action because the loop has two early returns.
  TGActionScope action(kMsgStandardProgram, static_cast<std::int32_t>(systemDataTypes.size()));
  for (const TGClass_MeasurementDataType* dataType : systemDataTypes) {
    action.Action().IncProgressPosition();
    // Cancelling takes effect between two data types; those added before stay in the database.
    if (RequestCancelled()) return;
    bool added = true;
    // An auto-create data type is added without a field selection, any other only with the fields
    // of its standard program. If that gives no field, the data type is skipped: added stays true
    // and the loop goes on.
    if (dataType->Option_AutoCreate()) {
      added = MEASUREMENTS_ROOT_AddDataType(ADatabase, *dataType, kAddDataTypeCheckSmallModel, &invTypes, nullptr);
    } else {
      TStringList fields;
      if (StandardProgramFields(*dataType, fields))
        added = MEASUREMENTS_ROOT_AddDataType(ADatabase, *dataType, kAddDataTypeCheckSmallModel, &invTypes, &fields);
    }
    // Ends the loop for this object type only; the caller still goes on to the next linked one.
    if (!added) return;
  }
}

// Unlike in RollBack, failures are not absorbed: the first one ends the work on this member and is
// raised with its name. The MEASUREMENTS_DATTYPES delete comes last, so it has not run when an
// earlier step fails.
void DeleteMember(TGClass_Database& ADatabase, TGClass_MeasurementDataType& AMember) {
  try {
    MEASUREMENTS_DeleteDataTypeTables(ADatabase, AMember);
    MEASUREMENTS_DeleteMESREGData(ADatabase, "DAT_TYPE = " + SqlTextLiteral(AMember.Descriptor()));
    MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_delete, AMember);
    MEASUREMENTS_STFGRP(ADatabase, sql::tecmd_delete, AMember);
    MEASUREMENTS_DATTYPES(ADatabase, sql::tecmd_delete, AMember);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, kMsgDataTypeNotRemoved, {AMember.DisplayNameCLDefault()},
                                  EC_DataStructureError);
  }
}

}  // namespace

void MEASUREMENTS_AddLinkedObjectTypesMesProgDataTypes(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc) {
  TStringList objectTypes;
  objectTypes.Add(std::string(AObjectTypeDesc));
  // The object type is already first in the list, so its data types are added before those of
  // linked types. Without system definitions it is the only entry.
  if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
    system->GetLinkedObjectTypes(AObjectTypeDesc, objectTypes);
  for (const std::string& objectType : objectTypes) AddMesProgDataTypes(ADatabase, objectType);
}

void MEASUREMENTS_DeleteDataType(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType) {
  if (!ADataType.INFO_IsRootDataType()) throw EVarnikError::CreateStr("IERR:20120320");
  MEASUREMENTS_DataTypeCheckMESREGExtension(ADatabase, ADataType);
  const bool hasSubDataTypes = ADataType.INFO_HasSubDataTypes();
  // The descriptor has to be copied now, as ADataType may no longer exist when the later steps
  // run.
  const std::string root = ADataType.Descriptor();
  const std::vector<TGClass_MeasurementDataType*> members = ADataType.COMPLEX_Members();
  {
    TGActionScope action(kMsgRemoveDataType, static_cast<std::int32_t>(members.size()) + 1);
    for (TGClass_MeasurementDataType* member : members) {
      action.Action().ActionTxtInc = member->DisplayNameCLDefault();
      action.Action().IncProgressPosition();
      DeleteMember(ADatabase, *member);
    }
  }
  // Reads ADataType, so it must stay ahead of the removal of the description entry.
  if (hasSubDataTypes) MEASUREMENTS_DATRELAT(ADatabase, sql::tecmd_delete, ADataType);
  // ADataType may be the database's own: it is freed here.
  OwnDescription(ADatabase).DATATYPE_COMPLEX_DeleteDataType(root);
  // Rewritten only after the entry is gone, so that the removed data type no longer counts.
  MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_update, {});
  MEASUREMENTS_RemoveUselessStructures(ADatabase);
}

}  // namespace varnik
