// Extending a database's data types from a source definition. Each step works on a copy first,
// so a failed column change leaves the description and the system rows as they were; a data
// type's Param_IDs are always the database's own, never the source's.
#include "catalogues/measurements/DataTypeExtension.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/MeasurementSystemData.h"
#include "catalogues/measurements/MeasurementTables.h"
#include "core/model/ClassSearch.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"

namespace varnik {

namespace {

constexpr std::int32_t kExtensionHelpTopic = 5918;

void Attempt(const std::function<void()>& AStep) {
  try {
    AStep();
  } catch (const std::exception&) {
  }
}

TGClass_MeasurementDescription& OwnDescription(TGClass_Database& ADatabase) {
  TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  if (description == nullptr) throw EVarnikError::CreateStr("The database has no measurement description.");
  return *description;
}

std::unique_ptr<TGClass_MeasurementDataType> CopyOf(const TGClass_MeasurementDataType& ADataType) {
  std::unique_ptr<TG_Varnik> copy = ADataType.CreateCopy();
  return std::unique_ptr<TGClass_MeasurementDataType>(static_cast<TGClass_MeasurementDataType*>(copy.release()));
}


std::string Tab01Table(const TGClass_MeasurementDataType& ADataType) {
  return VDO_GetPrefixTabName("MES_" + ADataType.INFO_TableTab01());
}

// The parameter groups of ASource replace those of ADestination.
void TakeParameterGroups(TGClass_MeasurementDataType& ADestination, const TGClass_MeasurementDataType& ASource) {
  if (TG_Varnik* groups = ADestination.MeasurementParameterGroups())
    groups->AssignClass(ASource.MeasurementParameterGroups());
}

void AddColumns(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ACopy, const TGClass_FieldDefs& AAdded) {
  const std::string table = Tab01Table(ACopy);
  std::vector<std::string> added;
  try {
    for (std::int32_t i = 0; i < AAdded.FieldCount(); ++i) {
      const TGClass_FieldDef& field = *AAdded.FieldDef(i);
      MEASUREMENTS_RequireColumnName(ADatabase, field.Field_Name());
      ADatabase.VDODatabase->AlterTableAddField(table, field);
      added.push_back(field.Field_Name());
    }
  } catch (const std::exception& e) {
    for (const std::string& column : added) Attempt([&] { ADatabase.VDODatabase->AlterTableDropField(table, column); });
    const std::string text = GetResourceTextFmt(kMsgDataTypeExtensionFailed,
                                                {ACopy.DisplayNameCLDefault(), ADatabase.DatabaseName()}) +
                             "\r\n" + GetResourceText(kMsgDataModelChangeHint) + "\r\n\r\n" +
                             GetResourceText(kMsgConsultHelp);
    RaiseErrorWithContext(e, 1, text, {}, EC_VDO_Error, kExtensionHelpTopic);
  }
  ADatabase.DatabaseStructures.DeleteTableStructure(ACopy.INFO_TableTab01());
}

// MEASUREMENTS_ExtendDataType without the completion from the system description, which walks
// every data type: a complex's members are completed once, after the last of them.
bool AddParameters(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                   const TGClass_FieldDefs* ASelectedFields) {
  TGClass_MeasurementDescription& own = OwnDescription(ADatabase);
  TGClass_MeasurementDataType* dataType = own.DATATYPE_COMPLEX_FindDataType(ASourceDataType.Descriptor());
  if (dataType == nullptr) return false;
  std::unique_ptr<TGClass_MeasurementDataType> copy = CopyOf(*dataType);
  auto added = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  own.DATATYPE_COMPLEX_ExtendDataType(ASourceDataType, *copy, ASelectedFields, added.get());
  if (added->FieldCount() == 0) return false;
  if (copy->Option_SDM()) AddColumns(ADatabase, *copy, *added);
  MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_update, *copy);
  MEASUREMENTS_STFGRP(ADatabase, sql::tecmd_update, *copy);
  TakeParameterGroups(*dataType, *copy);
  return true;
}

TGClass_MeasurementDataType* FindMember(const std::vector<TGClass_MeasurementDataType*>& AMembers,
                                        std::string_view ADescriptor) {
  for (TGClass_MeasurementDataType* member : AMembers)
    if (SameTextAscii(member->Descriptor(), ADescriptor)) return member;
  return nullptr;
}

// Members after the root.
std::vector<TGClass_MeasurementDataType*> SubMembers(TGClass_MeasurementDataType& ARoot) {
  std::vector<TGClass_MeasurementDataType*> members = ARoot.COMPLEX_Members();
  if (!members.empty()) members.erase(members.begin());
  return members;
}

// The database's copy of the system complex: numbered above the description's Param_IDs, held
// outside the description until its groups are taken over.
std::unique_ptr<TGClass_MeasurementDataTypes> SystemComplexCopy(TGClass_MeasurementDescription& AOwn,
                                                                const TGClass_MeasurementDataType& ASystemRoot,
                                                                const TStringList* AValidInvTypes) {
  auto holder = TG_Varnik::CreateRoot<TGClass_MeasurementDataTypes>();
  const auto* system = ASystemRoot.GetParentClass<TGClass_MeasurementDescription>();
  if (system == nullptr) throw EVarnikError::CreateStr("The data type belongs to no measurement description.");
  AOwn.DATATYPE_COMPLEX_AddDataType(*holder, *system, ASystemRoot, AValidInvTypes, nullptr);
  return holder;
}

// The root takes the copy's groups of sub data types; the investigation types list them.
void TakeSubDataTypes(TGClass_MeasurementDescription& AOwn, TGClass_MeasurementDataType& ARoot,
                      const TGClass_MeasurementDataType& ACopy) {
  if (TGClass_MeasurementDataTypeGroups* groups = ARoot.MeasurementDataTypeGroups())
    groups->AssignClass(ACopy.MeasurementDataTypeGroups());
  AOwn.DATATYPE_COMPLEX_AddSubDataTypesToInvTypes(ARoot);
}

void ExtendRecursive(TGClass_Database& ADatabase, const TGClass_MeasurementDescription& ASourceDescription,
                     const TGClass_MeasurementDataType& ASource, TGClass_MeasurementDataType& ATarget,
                     const TStringList* AValidInvTypes, std::uint32_t AOptions, bool& ARelationsChanged) {
  if (!ASource.INFO_IsRootDataType() || (AOptions & kMeasurementOptionAddMissingMesParameters) != 0)
    MEASUREMENTS_ExtendDataType(ADatabase, ASource, nullptr);
  const TGClass_MeasurementDataTypeGroups* sourceGroups = ASource.MeasurementDataTypeGroups();
  TGClass_MeasurementDataTypeGroups* targetGroups = ATarget.MeasurementDataTypeGroups();
  if (sourceGroups == nullptr || targetGroups == nullptr) return;
  TGClass_MeasurementDescription& own = OwnDescription(ADatabase);
  for (std::int32_t g = 0; g < sourceGroups->Count(); ++g) {
    const TGClass_MeasurementDataTypeGroup* sourceGroup = sourceGroups->Group(g);
    if (sourceGroup == nullptr) continue;
    TGClass_MeasurementDataTypeGroup* targetGroup = nullptr;
    for (std::int32_t t = 0; t < targetGroups->Count() && targetGroup == nullptr; ++t)
      if (targetGroups->Group(t) != nullptr && targetGroups->Group(t)->GUID() == sourceGroup->GUID())
        targetGroup = targetGroups->Group(t);
    if (targetGroup == nullptr) {
      targetGroup = static_cast<TGClass_MeasurementDataTypeGroup*>(targetGroups->AddClassCopyToCollection(sourceGroup));
      targetGroup->MeasurementDataTypes()->Clear();
    }
    const TGClass_MeasurementDataTypes* sourceTypes = sourceGroup->MeasurementDataTypes();
    for (std::int32_t d = 0; d < sourceTypes->DataTypeCount(); ++d) {
      const TGClass_MeasurementDataType* sourceType = sourceTypes->DataType(d);
      if (sourceType == nullptr) continue;
      TGClass_MeasurementDataTypes& targetTypes = *targetGroup->MeasurementDataTypes();
      TGClass_MeasurementDataType* targetType = targetTypes.FindByDescriptor(sourceType->Descriptor());
      if (targetType == nullptr) {
        targetType = own.DATATYPE_COMPLEX_AddDataType(targetTypes, ASourceDescription, *sourceType, AValidInvTypes, nullptr);
        if (TGClass_MeasurementDataTypeGroups* groups = targetType->MeasurementDataTypeGroups()) groups->Clear();
        try {
          MEASUREMENTS_AddDataTypeToDatabase(ADatabase, *targetType, 0);
        } catch (const std::exception&) {
          targetTypes.DeleteChildObject(targetType);
          throw;
        }
        ARelationsChanged = true;
      }
      ExtendRecursive(ADatabase, ASourceDescription, *sourceType, *targetType, AValidInvTypes, AOptions,
                      ARelationsChanged);
    }
  }
}

}  // namespace

void MEASUREMENTS_ExtendDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                                 const TGClass_FieldDefs* ASelectedFields) {
  if (AddParameters(ADatabase, ASourceDataType, ASelectedFields))
    OwnDescription(ADatabase).DESCRIPTION_AddSystemDataTypeParameters(ADatabase.ObjectTypeDefinitions.get());
}

void MEASUREMENTS_DropDataTypeFields(TGClass_Database& ADatabase, TGClass_MeasurementDataType& ADataType,
                                     const TGClass_FieldDefs& ADropFields) {
  std::unique_ptr<TGClass_MeasurementDataType> copy = CopyOf(ADataType);
  copy->MESPARAM_DATATYPE_DropFields(ADropFields);
  if (ADataType.Option_SDM()) {
    for (std::int32_t i = 0; i < ADropFields.FieldCount(); ++i) MEASUREMENTS_RequireColumnName(ADatabase, ADropFields.FieldDef(i)->Field_Name());
    ADatabase.VDODatabase->AlterTableDropFields(Tab01Table(ADataType), ADropFields);
    ADatabase.DatabaseStructures.DeleteTableStructure(ADataType.INFO_TableTab01());
  } else {
    for (std::int32_t i = 0; i < ADropFields.FieldCount(); ++i) {
      // The data type's own parameter names the rows: a definition from elsewhere may carry
      // another description's Param_ID.
      const TGClass_FieldDef* parameter = ADataType.MESPARAM_DATTYPE_FindFieldDef(ADropFields.FieldDef(i)->Field_Name());
      if (parameter == nullptr) continue;
      sql::TVDO_DF_ExecuteCommandSet set;
      MEASUREMENTS_CMD_DELETEWHERE(ADatabase, set, MEASUREMENTS_ParameterTableDescriptor(ADataType, *parameter),
                                   "PARAM_DESC = " + SqlTextLiteral(MEASUREMENTS_ParameterDescriptor(ADataType, *parameter)));
      sql::VDO_ExecuteCommandSet(*ADatabase.VDODatabase, set);
    }
  }
  MEASUREMENTS_MESSTRS(ADatabase, sql::tecmd_update, *copy);
  MEASUREMENTS_STFGRP(ADatabase, sql::tecmd_update, *copy);
  TakeParameterGroups(ADataType, *copy);
}

void MEASUREMENTS_ExtendToComplexDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASystemDataType,
                                          const TStringList* AValidInvTypes) {
  TGClass_MeasurementDescription& own = OwnDescription(ADatabase);
  TGClass_MeasurementDataType* root = own.DATATYPE_ROOT_FindDataType(ASystemDataType.Descriptor());
  if (root == nullptr) return;
  if (MEASUREMENTS_DataBaseNeedMESREGExtension(ADatabase, ASystemDataType))
    MEASUREMENTS_DataTypeCheckMESREGExtension(ADatabase, ASystemDataType);
  // The sub data types join the database's root: a second root of the same descriptor would
  // hide one of them, and the root's parameters keep their IDs and columns.
  std::unique_ptr<TGClass_MeasurementDataTypes> copy = SystemComplexCopy(own, ASystemDataType, AValidInvTypes);
  TakeSubDataTypes(own, *root, *copy->DataType(0));
  for (TGClass_MeasurementDataType* member : SubMembers(*root)) MEASUREMENTS_AddDataTypeToDatabase(ADatabase, *member, 0);
  MEASUREMENTS_DATRELAT(ADatabase, sql::tecmd_update, *root);
}

void MEASUREMENTS_ExtendDataTypeCOMPLEX(TGClass_Database& ADatabase, std::string_view ARootSourceDataTypeDesc) {
  const TGClass_MeasurementDescription* systemDescription = SystemMeasurementDescription();
  TGClass_MeasurementDescription* ownDescription = DatabaseMeasurementDescription(ADatabase);
  TGClass_MeasurementDataType* systemRoot =
      systemDescription != nullptr ? systemDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc) : nullptr;
  TGClass_MeasurementDataType* root =
      ownDescription != nullptr ? ownDescription->DATATYPE_ROOT_FindDataType(ARootSourceDataTypeDesc) : nullptr;
  if (systemRoot == nullptr || root == nullptr) return;
  MEASUREMENTS_DataTypeCheckMESREGExtension(ADatabase, *systemRoot);
  AddParameters(ADatabase, *systemRoot, nullptr);

  const std::vector<TGClass_MeasurementDataType*> systemMembers = SubMembers(*systemRoot);
  for (const TGClass_MeasurementDataType* member : SubMembers(*root))
    if (FindMember(systemMembers, member->Descriptor()) == nullptr)
      throw EVarnikError::CreateResFmt(kMsgSubDataTypesMismatch, EC_DataStructureError, {member->Descriptor()});

  try {
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    std::unique_ptr<TGClass_MeasurementDataTypes> copy = SystemComplexCopy(*ownDescription, *systemRoot, nullptr);
    TGClass_MeasurementDataType& copyRoot = *copy->DataType(0);
    const std::vector<TGClass_MeasurementDataType*> ownMembers = SubMembers(*root);
    for (TGClass_MeasurementDataType* member : SubMembers(copyRoot)) {
      TGClass_MeasurementDataType* ownMember = FindMember(ownMembers, member->Descriptor());
      if (ownMember == nullptr) {
        MEASUREMENTS_AddDataTypeToDatabase(ADatabase, *member, 0);
        continue;
      }
      AddParameters(ADatabase, *FindMember(systemMembers, member->Descriptor()), nullptr);
      // The member keeps the database's parameters and Param_IDs.
      TakeParameterGroups(*member, *ownMember);
      member->SetDescriptor(ownMember->Descriptor());
    }
    TakeSubDataTypes(*ownDescription, *root, copyRoot);
    MEASUREMENTS_DATRELAT(ADatabase, sql::tecmd_update, *root);
    MEASUREMENTS_INVTYPESTABS(ADatabase, sql::tecmd_update, {});
    transaction.Commit();
  } catch (const std::exception& e) {
    // The rows went back with the transaction: the description is read again to match them.
    Attempt([&] { MEASUREMENTS_LoadSystemData(ADatabase); });
    RaiseErrorWithResourceContext(e, 2, kMsgDataTypeUpdateFailed, {std::string(ARootSourceDataTypeDesc)},
                                  EC_DataStructureError);
  }
  ownDescription->DESCRIPTION_AddSystemDataTypeParameters(ADatabase.ObjectTypeDefinitions.get());
}

void MEASUREMENTS_ExtendObjectDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ASourceDataType,
                                       const TStringList* AValidInvTypes, std::uint32_t AAddObjectOptions) {
  const auto* sourceDescription = ASourceDataType.GetParentClass<TGClass_MeasurementDescription>();
  if (sourceDescription == nullptr) return;
  MEASUREMENTS_DataTypeCheckMESREGExtension(ADatabase, ASourceDataType);
  TGClass_MeasurementDescription& own = OwnDescription(ADatabase);
  if (TGClass_MeasurementDataType* root = own.DATATYPE_ROOT_FindDataType(ASourceDataType.Descriptor())) {
    bool relationsChanged = false;
    ExtendRecursive(ADatabase, *sourceDescription, ASourceDataType, *root, AValidInvTypes, AAddObjectOptions,
                    relationsChanged);
    // The database's tree is written: it holds the source's members and any of its own.
    if (relationsChanged) MEASUREMENTS_DATRELAT(ADatabase, sql::tecmd_update, *root);
  } else if ((AAddObjectOptions & kMeasurementOptionAddMissingDataTypes) != 0 &&
             (AAddObjectOptions & kMeasurementOptionSkipEmptyDataTypes) == 0) {
    MEASUREMENTS_ROOT_AddDataType(ADatabase, ASourceDataType, 0, AValidInvTypes, nullptr);
  } else {
    return;
  }
  OwnDescription(ADatabase).DESCRIPTION_AddSystemDataTypeParameters(ADatabase.ObjectTypeDefinitions.get());
}

}  // namespace varnik
