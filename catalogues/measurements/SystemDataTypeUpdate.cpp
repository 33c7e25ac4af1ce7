// The structure update's half for measurements: the system data types of an object type are
// added or turned complex, then compared parameter by parameter with the database's. The system
// description is never changed; re-registering works on a copy of the system member.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeExtension.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "core/app/MethodList.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Brings the system data types of one object type up to date in a database, in two passes over the
// same names. FirstPass works on root data types: it adds those the database lacks and extends
// simple ones whose system counterpart has sub data types. The second pass goes through the
// members of each system root; UpdateColumns alters the member's table, and its result decides
// whether ReRegister takes over the definition. Both passes share the database's measurement
// description, so the second one already sees what the first one added.
std::unique_ptr<TGClass_FieldDefs> ParametersOf(const TGClass_MeasurementDataType& ADataType) {
  auto parameters = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*parameters, dtfltp_ParametersOnly);
  return parameters;
}


// The database's data type takes the system member's definitions under its own Param_IDs; its
// parameters the system lacks stay (their rows would otherwise be lost), new ones are numbered
// above the description's highest ID.
void ReRegister(TGClass_Database& ADatabase, TGClass_MeasurementDescription& AOwn,
                const TGClass_MeasurementDataType& ASystemMember, TGClass_MeasurementDataType& ADataType) {
  // The Param_IDs are rewritten below, which the const system member must not see. The copy lives
  // as long as held, so the reference must not outlast this method.
  std::unique_ptr<TG_Varnik> held = ASystemMember.CreateCopy();
  auto& copy = static_cast<TGClass_MeasurementDataType&>(*held);
  // Read once, before anything is extended. With a highest ID of 40, a known parameter keeps its
  // own ID, say 12, and two new ones get 41 and 42.
  std::uint32_t last = AOwn.COMPLEX_PARAMID_GetLast();
  for (TGClass_FieldDef* parameter : copy.Parameters()) {
    const TGClass_FieldDef* own = ADataType.MESPARAM_DATTYPE_FindFieldDef(parameter->Field_Name());
    parameter->SetParam_ID(own != nullptr ? own->Param_ID() : ++last);
  }
  // The IDs must be set before this call, as the copy is what the database's data type is extended
  // with.
  AOwn.DATATYPE_COMPLEX_ExtendDataType(ADataType, copy, nullptr, nullptr);
  // Reads the IDs back from the extended data type, so that the copy agrees with it before its
  // parameter groups are assigned below.
  for (TGClass_FieldDef* parameter : copy.Parameters())
    if (const TGClass_FieldDef* own = ADataType.MESPARAM_DATTYPE_FindFieldDef(parameter->Field_Name()))
      parameter->SetParam_ID(own->Param_ID());
  if (TG_Varnik* groups = ADataType.MeasurementParameterGroups()) groups->AssignClass(copy.MeasurementParameterGroups());
  // The definition in memory is complete by now, groups included; only then are the tables updated
  // from it.
  MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_update, ADataType);
  MEASUREMENTS_STFGRP(ADatabase, sql::tecmd_update, ADataType);
  MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_update, {});
}

// True when a column was added or altered or the system rows need the newer definition.
bool UpdateColumns(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASystemMember,
                   const TGClass_MeasurementDataType& ADataType) {
  // The loop follows the system's parameters, so a parameter only the database has is neither
  // altered nor dropped.
  const std::unique_ptr<TGClass_FieldDefs> systemParameters = ParametersOf(ASystemMember);
  const std::unique_ptr<TGClass_FieldDefs> ownParameters = ParametersOf(ADataType);
  const std::string table = VDO_GetPrefixTabName("MES_" + ADataType.INFO_TableTab01());
  bool changed = false;
  bool reRegister = false;
  for (std::int32_t i = 0; i < systemParameters->FieldCount(); ++i) {
    const TGClass_FieldDef& parameter = *systemParameters->FieldDef(i);
    const TGClass_FieldDef* own = ownParameters->FindFieldDef(parameter.Field_Name());
    if (own == nullptr) {
      // Only data types with this option get their table altered here. For the others the
      // difference still counts as a change, so they are registered again all the same.
      if (ADataType.Option_SDM()) {
        MEASUREMENTS_RequireColumnName(ADatabase, parameter.Field_Name());
        ADatabase.VDODatabase->AlterTableAddField(table, parameter);
      }
      changed = true;
    } else if (own->DB_FieldNeedsUpdate(parameter) && own->DB_CanUpdateField(parameter)) {
      if (ADataType.Option_SDM()) {
        MEASUREMENTS_RequireColumnName(ADatabase, parameter.Field_Name());
        ADatabase.VDODatabase->AlterTableModifyField(table, parameter);
      }
      changed = true;
    }
    // Once changed is set, reRegister stays true for the rest of the loop. A parameter whose
    // column cannot be updated, or needs no update, can still ask for a new registration through
    // the structure check alone.
    reRegister = reRegister || changed || (own != nullptr && own->DB_FieldNeedsStructureUpdate(parameter));
  }
  // The structure held for the table no longer fits after a column change. A difference in the
  // definition alone leaves it in place. The name goes in without the prefix used for the ALTER
  // statements.
  if (changed) ADatabase.DatabaseStructures.DeleteTableStructure(ADataType.INFO_TableTab01());
  return reRegister;
}

// A name the system description does not know is skipped. A data type that is complex in the
// database but simple in the system is left as it is.
void FirstPass(TGClass_Database& ADatabase, TGClass_MeasurementDescription& AOwn,
               const TGClass_MeasurementDescription& ASystem, const TGClass_StringList& ANames,
               const TStringList& AInvTypes) {
  for (std::int32_t i = 0; i < ANames.Count(); ++i) {
    const TGClass_MeasurementDataType* system = ASystem.DATATYPE_ROOT_FindDataType(ANames.GetString(i));
    if (system == nullptr) continue;
    const TGClass_MeasurementDataType* own = AOwn.DATATYPE_ROOT_FindDataType(system->Descriptor());
    if (own == nullptr)
      MEASUREMENTS_ROOT_AddDataType(ADatabase, *system, 0, &AInvTypes, nullptr);
    else if (system->INFO_HasSubDataTypes() && !own->INFO_HasSubDataTypes())
      MEASUREMENTS_ExtendToComplexDataType(ADatabase, *system, &AInvTypes);
  }
}

}  // namespace

void MEASUREMENTS_UpdateSystemDataTypes(TGClass_Database& ADatabase, std::string_view ASysObjectType) {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  const TGClass_ObjectType* objectType = definitions != nullptr ? definitions->FindObjectType(ASysObjectType) : nullptr;
  const TGClass_StringList* names = objectType != nullptr ? objectType->SystemDataTypes() : nullptr;
  TGClass_MeasurementDescription* system = SystemMeasurementDescription();
  TGClass_MeasurementDescription* own = DatabaseMeasurementDescription(ADatabase);
  // names can only be set when objectType is, so this test also covers the use of objectType
  // further down.
  if (names == nullptr || names->Count() == 0 || system == nullptr || own == nullptr) return;

  TStringList nameList;
  for (std::int32_t i = 0; i < names->Count(); ++i) nameList.Add(names->GetString(i));
  // All names are checked together before the first change, so a conflict in one of them stops the
  // update while the database is still untouched.
  const std::string conflicts = own->GetDataTypes()->HasRootChildError(nameList, *system->GetDataTypes());
  if (!conflicts.empty()) throw EVarnikError::CreateResFmt(kMsgRootChildError, {conflicts});

  TStringList invTypes;
  // Without object type definitions the list stays empty and is passed on like that.
  if (ADatabase.ObjectTypeDefinitions) ADatabase.ObjectTypeDefinitions->GetObjectTypeInvTypes(ASysObjectType, invTypes);
  FirstPass(ADatabase, *own, *system, *names, invTypes);

  TGActionScope action(kMsgSystemDataType, names->Count());
  action.Action().ActionTxt = GetResourceText(kMsgSystemDataType) + " [" + objectType->DisplayName() + "]";
  for (std::int32_t i = 0; i < names->Count(); ++i) {
    // Set before the null test, so that progress also advances over names without a system data
    // type.
    action.Action().Position = i;
    TGClass_MeasurementDataType* systemRoot = system->DATATYPE_ROOT_FindDataType(names->GetString(i));
    if (systemRoot == nullptr) continue;
    action.Action().ActionTxtInc = systemRoot->DisplayNameCLDefault();
    for (const TGClass_MeasurementDataType* member : systemRoot->COMPLEX_Members()) {
      TGClass_MeasurementDataType* dataType = own->DATATYPE_COMPLEX_FindDataType(member->Descriptor());
      // The columns are altered first, so the new definition is registered only once the table has
      // them. ReRegister changes the database's data type while the loop runs over the system's
      // members, so the iteration is not disturbed.
      if (dataType != nullptr && UpdateColumns(ADatabase, *member, *dataType))
        ReRegister(ADatabase, *own, *member, *dataType);
    }
  }
}

}  // namespace varnik
