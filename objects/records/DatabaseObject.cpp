// The database object: built from a loaded location object, reduced for comparison, merged with
// a changed version of itself and given back to a location object for saving.
#include "objects/records/DatabaseObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassCompare.h"
#include "core/model/ClassIdTable.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "model/tables/Tables.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

VARNIK_CLASS_DEFINE(TGClass_DatabaseObject, TG_Varnik, "TGClass_DatabaseObject")

namespace {

constexpr std::int32_t kMainTable = 1;
constexpr std::int32_t kLayerTable = 2;
constexpr std::int32_t kSampleTable = 8;
constexpr std::int32_t kIntervalTable = 9;
constexpr std::int32_t kDataSequenceRegister = 10;
constexpr std::int32_t kDataSequenceDetail = 11;
constexpr std::int32_t kLayerDescriptionRegister = 18;
constexpr std::int32_t kLayerDescriptionDetail = 19;
constexpr std::uint16_t kAttachedMeasurementTable = 36;
// The table types whose tables carry INVIDs, in the order the measurements are looked up.
constexpr std::int32_t kInvestigationTableTypes[] = {kMainTable, kIntervalTable, kSampleTable};
constexpr const char* kReducedFields[] = {"INVID", "VARNIKGUID", "PRJ_ID", "LOCID", "RECID"};

bool IsSimpleComparisonType(std::int32_t ATableType) {
  return (ATableType >= 1 && ATableType <= 16) || ATableType == 18 || ATableType == 19 || ATableType == 22 ||
         (ATableType >= 25 && ATableType <= 34) || ATableType == 37;
}

bool IsRegisterWithDetails(std::int32_t ATableType) {
  return ATableType == kDataSequenceRegister || ATableType == kLayerDescriptionRegister;
}

TCategorieTableType CategoryOfRegister(std::int32_t ATableType) {
  return ATableType == kDataSequenceRegister ? CatT_DataSequence : CatT_LayerDescription;
}

TGClass_Table* AsTable(TG_Varnik* AObject) { return dynamic_cast<TGClass_Table*>(AObject); }

std::int32_t TableTypeOf(const TGClass_Table& ATable) {
  return ATable.GetTableStructure()->GetDescription()->Tab_Type();
}

TGClass_TableStructure* OwnStructure(const TGClass_Table& ATable) {
  return dynamic_cast<TGClass_TableStructure*>(ATable.GetObject(TGClass_Table::TableStructureIdent));
}

// The record-level nodes of a compare result tree; the walk does not enter records, whose class
// data is merged on its own.
void CollectResultRecords(TG_Varnik& ANode, std::vector<TGClass_Record*>& ARecords) {
  for (TG_Object* item : ANode) {
    TG_Varnik* child = item->AsVarnik();
    if (child == nullptr) continue;
    if (auto* record = dynamic_cast<TGClass_Record*>(child)) {
      if (Compare_HasCompareInfo(*record)) ARecords.push_back(record);
      continue;
    }
    CollectResultRecords(*child, ARecords);
  }
}

TGClass_Record* CompareRecordOf(const TG_Varnik* ANode) {
  const TG_VarnikCompare* info = ANode != nullptr ? ANode->Compare_CompareInfo() : nullptr;
  return info != nullptr ? dynamic_cast<TGClass_Record*>(info->CompareClass()) : nullptr;
}

}  // namespace

// ---- Class ----

void TGClass_DatabaseObject::InitProperties() {
  InitVarnikClass<TGClass_VarnikObjectParams>(ParamsIdent);
  InitVarnikClass<TGClass_ObjectTypeDefinitions>(ObjectTypeDefinitionsIdent);
  InitVarnikClass<TGClass_MeasurementDescription>(MeasurementDescriptionIdent);
  InitVarnikClass<TGClass_Tables>(DataTablesIdent);
}

TGClass_DatabaseObject::TGClass_DatabaseObject() = default;
// The base destructor cannot reach this class's FreeRuntime any more.
TGClass_DatabaseObject::~TGClass_DatabaseObject() { FreeRuntime(); }

void TGClass_DatabaseObject::InitRuntime() {
  FDisplayName.clear();
  FLoadedMeasurements = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
}

void TGClass_DatabaseObject::FreeRuntime() { FLoadedMeasurements.reset(); }

void TGClass_DatabaseObject::AssignRuntime(const TG_Varnik& source) {
  if (const auto* other = dynamic_cast<const TGClass_DatabaseObject*>(&source)) FDisplayName = other->FDisplayName;
}

std::string TGClass_DatabaseObject::GetUserClassName() const {
  return FDisplayName.empty() ? GetResourceText(kMsgUntitled) : FDisplayName;
}

void TGClass_DatabaseObject::SetUserClassName(const std::string& value) { FDisplayName = value; }

void TGClass_DatabaseObject::TreeViewUI_CreateChildNodes() {
  TGClass_Tables* tables = DataTables();
  for (std::int32_t i = 0; tables != nullptr && i < tables->Count(); ++i) TreeViewUI_AddChildClass(tables->Table(i));
}

TGClass_TableStructure* TGClass_DatabaseObject::FindCachedDataStructure(std::string_view ADescriptor) {
  TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  return definitions != nullptr ? definitions->FindObjectTypeDataStructure(ObjectDescriptor(), ADescriptor) : nullptr;
}

TGClass_VarnikObjectParams* TGClass_DatabaseObject::Params() const {
  return dynamic_cast<TGClass_VarnikObjectParams*>(GetObject(ParamsIdent));
}

TGClass_ObjectTypeDefinitions* TGClass_DatabaseObject::ObjectTypeDefinitions() const {
  return dynamic_cast<TGClass_ObjectTypeDefinitions*>(GetObject(ObjectTypeDefinitionsIdent));
}

TGClass_MeasurementDescription* TGClass_DatabaseObject::MeasurementDescription() const {
  return dynamic_cast<TGClass_MeasurementDescription*>(GetObject(MeasurementDescriptionIdent));
}

TGClass_Tables* TGClass_DatabaseObject::DataTables() const {
  return dynamic_cast<TGClass_Tables*>(GetObject(DataTablesIdent));
}

std::string TGClass_DatabaseObject::ObjectDescriptor() const {
  const TGClass_ObjectTypeDefinitions* definitions = ObjectTypeDefinitions();
  const TGClass_ObjectTypes* types = definitions != nullptr ? definitions->GetObjectTypes() : nullptr;
  return types != nullptr && types->Count() > 0 ? types->ObjectType(0)->Descriptor() : std::string();
}

// ---- Building ----

void TGClass_DatabaseObject::Build(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& VarnikObject) {
  Params()->AssignClass(VarnikObject.Params());
  ObjectTypeDefinitions()->AssignClass(VarnikObject.VarnikObjectDefinitions());
  if (TGClass_ObjectTypes* types = ObjectTypeDefinitions()->GetObjectTypes(); types != nullptr && types->Count() > 0)
    if (TGClass_ObjectTypeVars* vars = types->ObjectType(0)->ObjectTypeVars()) vars->Clear();
  if (const TGClass_MeasurementDescription* source = DatabaseMeasurementDescription(CurrentDatabase))
    for (const std::int32_t tableType : kInvestigationTableTypes) {
      const std::string invType = VarnikObject.INVID_GetTableInvType(tableType);
      if (!invType.empty()) MeasurementDescription()->API_AddMeasurementDescription(invType, *source);
    }
  CheckLoadMeasurements(CurrentDatabase, VarnikObject);
  AddObjectTables(CurrentDatabase, VarnikObject, kMainTable);
  if (!AddDetailData(CurrentDatabase, VarnikObject, kLayerDescriptionRegister, kLayerDescriptionDetail,
                     CatT_LayerDescription))
    AddObjectTables(CurrentDatabase, VarnikObject, kLayerTable);
  for (const std::int32_t tableType : {3, 4, 5, 6, 7, kIntervalTable})
    AddObjectTables(CurrentDatabase, VarnikObject, tableType);
  AddDetailData(CurrentDatabase, VarnikObject, kDataSequenceRegister, kDataSequenceDetail, CatT_DataSequence);
  AddObjectTables(CurrentDatabase, VarnikObject, kSampleTable);
}

namespace {

// The data types the database's description registers for an investigation type.
void DataTypesOfInvType(const TGClass_Database& ADatabase, std::string_view AInvType, TStringList& ADataTypes) {
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase);
  const TGClass_MeasurementInvTypes* invTypes = description != nullptr ? description->GetInvTypes() : nullptr;
  if (invTypes != nullptr) invTypes->API_GetDataTypesForInvType(AInvType, ADataTypes, mprt_Unknown);
}

}  // namespace

void TGClass_DatabaseObject::CheckLoadMeasurements(TGClass_Database& CurrentDatabase,
                                                   TGClass_VarnikObject& VarnikObject) {
  for (const std::int32_t tableType : kInvestigationTableTypes) {
    const std::string invType = VarnikObject.INVID_GetTableInvType(tableType);
    if (invType.empty()) continue;
    TStringList invids;
    VarnikObject.INVID_PrepareINVIDs(tableType, invids);
    if (invids.Empty()) continue;
    TStringList dataTypes;
    DataTypesOfInvType(CurrentDatabase, invType, dataTypes);
    if (dataTypes.Empty()) continue;
    FLoadedMeasurements->LoadDataGraphic(CurrentDatabase.DatabaseName(), invids, dataTypes,
                                         {ivllo_LoadComplexSubDatTypes}, "");
  }
}

void TGClass_DatabaseObject::CheckAddMeasurements(TGClass_Database& CurrentDatabase,
                                                  TGClass_VarnikObject& VarnikObject, std::int32_t TableType,
                                                  TGClass_Record& DestinationRecord) {
  const std::string invType = VarnikObject.INVID_GetTableInvType(TableType);
  if (invType.empty()) return;
  std::string invid;
  if (TableType == kMainTable) {
    invid = VarnikObject.INVID_GetLocationINVID();
  } else if (TableType == kSampleTable || TableType == kIntervalTable) {
    const std::int32_t field = DestinationRecord.FindFieldIndex("INVID");
    if (field < 0) return;
    invid = DestinationRecord.GetValue(field);
  } else {
    return;
  }
  TGClass_DBData_Measurements* measurements = FLoadedMeasurements->GetInvidMesdataData(invid);
  if (measurements == nullptr) return;
  TStringList dataTypes;
  DataTypesOfInvType(CurrentDatabase, invType, dataTypes);
  std::vector<TGClass_DBData_DataType*> withRecords;
  for (const std::string& descriptor : dataTypes) {
    TGClass_DBData_DataType* loaded = measurements->GetDBData_DataTypes()->FindLoadedMesdataDataType(descriptor);
    if (loaded != nullptr && loaded->LoadedDataTypeTable()->RecordCount() > 0) withRecords.push_back(loaded);
  }
  if (withRecords.empty()) return;
  auto tables = TG_Varnik::CreateRoot<TGClass_Tables>();
  for (TGClass_DBData_DataType* loaded : withRecords) {
    std::unique_ptr<TGClass_Table> table = loaded->ReleaseLoadedDataTypeTable();
    TGClass_TableDescription* description = table->GetTableStructure()->GetDescription();
    description->SetTab_Desc(loaded->DataTypeDesc());
    description->SetTab_Type(kAttachedMeasurementTable);
    tables->Insert(std::move(table));
  }
  DestinationRecord.SetRecordClassData(std::move(tables));
}

void TGClass_DatabaseObject::AddObjectTables(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& VarnikObject,
                                             std::int32_t TableType) {
  TGClass_Tables* source = VarnikObject.DataTables();
  if (source == nullptr) return;
  std::vector<TGClass_Table*> taken;
  for (std::int32_t i = 0; i < source->Count(); ++i) {
    TGClass_Table* table = source->Table(i);
    if (table == nullptr || TableTypeOf(*table) != TableType) continue;
    const bool empty = TableType == kMainTable ? table->GetRecordCount() == 0 || table->RecordEmpty(0)
                                               : table->GetRecordCount() == 0;
    if (!empty) taken.push_back(table);
  }
  for (TGClass_Table* table : taken) {
    DataTables()->Insert(source->Delete(table));
    table->GetTableData()->RecordIDs_ToValues(1);
  }
  if (TableType == kMainTable && !taken.empty()) {
    CheckAddMeasurements(CurrentDatabase, VarnikObject, kMainTable, *taken.front()->GetRecord(0));
  } else if (TableType == kSampleTable || TableType == kIntervalTable) {
    for (TGClass_Table* table : taken)
      for (std::int32_t r = 0; r < table->GetRecordCount(); ++r)
        CheckAddMeasurements(CurrentDatabase, VarnikObject, TableType, *table->GetRecord(r));
  }
}

bool TGClass_DatabaseObject::AddDetailData(TGClass_Database& CurrentDatabase, TGClass_VarnikObject& AVarnikObject,
                                           std::int32_t AMasterTabType, std::int32_t ADetailTabType,
                                           TCategorieTableType ATableCategorie) {
  (void)CurrentDatabase;
  if (!AVarnikObject.TABLES_HasDataStructure(AMasterTabType, false)) return false;
  TGClass_Table* registerTable = AVarnikObject.TABLES_FindTableByType(AMasterTabType);
  if (registerTable == nullptr) return false;
  const TGClass_TableStructure* detailStructure = AVarnikObject.TABLES_FindDataStructure(ADetailTabType, false);
  // The detail tables are found through the object while the register table is still its own.
  std::vector<std::pair<TGClass_Record*, TGClass_Table*>> details;
  for (std::int32_t r = 0; r < registerTable->GetRecordCount(); ++r) {
    TGClass_Record* record = registerTable->GetRecord(r);
    details.emplace_back(record, AVarnikObject.CATTABS_GetDetailTabByRegisterRecord(AMasterTabType, *record));
  }
  const TGClass_TableStructure& registerStructure = *registerTable->GetTableStructure();
  DataTables()->Insert(AVarnikObject.DataTables()->Delete(registerTable));
  registerTable->GetTableData()->RecordIDs_ToValues(1);
  for (const auto& [record, detail] : details) {
    std::vector<std::string> values;
    record->GetValuesByCompareDefaults(registerStructure, trec_comb_Display, values);
    const std::string displayName = TGClass_Record::GenerateDisplayName(AMasterTabType, values);
    if (detail == nullptr) continue;
    std::unique_ptr<TGClass_Table> owned = AVarnikObject.TTABS_DeleteTempTableReference(ATableCategorie, detail);
    if (owned == nullptr) continue;
    owned->GetTableData()->RecordIDs_ToValues(1);
    // A table sharing the definitions' structure has none of its own to clear or replace.
    if (TGClass_TableStructure* own = OwnStructure(*owned)) {
      own->GetFieldDefs()->Clear();
      if (detailStructure != nullptr) {
        own->AssignClass(detailStructure);
        own->GetDescription()->DisplayName_LocalizeStrings()->SetupNew(displayName);
      }
    }
    record->SetRecordClassData(std::move(owned));
  }
  return true;
}

// ---- Comparison ----

void TGClass_DatabaseObject::Compare_Reduce() {
  TGClass_Tables* tables = DataTables();
  for (std::int32_t t = 0; t < tables->Count(); ++t) {
    TGClass_Table* table = tables->Table(t);
    std::vector<std::int32_t> removed;
    for (const char* field : kReducedFields)
      if (const std::int32_t index = table->FindFieldIndex(field); index >= 0) removed.push_back(index);
    if (!removed.empty()) table->RemoveFields(removed);
    const bool withDetails = IsRegisterWithDetails(TableTypeOf(*table));
    for (std::int32_t r = 0; r < table->GetRecordCount(); ++r) {
      TGClass_Record* record = table->GetRecord(r);
      record->SetRecordState(trst_read);
      if (!withDetails) continue;
      if (TGClass_Table* detail = AsTable(record->RecordClassData()))
        for (std::int32_t d = 0; d < detail->GetRecordCount(); ++d) detail->GetRecord(d)->SetRecordState(trst_read);
    }
  }
}

void TGClass_DatabaseObject::Compare_HandleAllChanges(TGClass_DatabaseObject& MyChangedVersion) {
  TGClass_Tables* changedTables = MyChangedVersion.DataTables();
  for (std::int32_t t = 0; t < changedTables->Count(); ++t) {
    TGClass_Table* changed = changedTables->Table(t);
    TGClass_Table* own = DataTables()->FindTableByDescriptor(changed->TableDescriptor());
    if (own == nullptr) continue;
    const std::int32_t tableType = TableTypeOf(*changed);
    // The detail pairs are read first: comparing the register table clears the compare records
    // of everything below it.
    std::vector<std::pair<TGClass_Table*, TGClass_Table*>> detailPairs;
    if (IsRegisterWithDetails(tableType))
      for (std::int32_t r = 0; r < changed->GetRecordCount(); ++r) {
        TGClass_Table* detail = AsTable(changed->GetRecord(r)->RecordClassData());
        if (detail == nullptr || !Compare_HasCompareInfo(*detail)) continue;
        if (TGClass_Table* partner = AsTable(detail->Compare_CompareInfo()->CompareClass()))
          detailPairs.emplace_back(detail, partner);
      }
    if (IsSimpleComparisonType(tableType)) Compare_HandleSimpleTable(*own, *changed);
    for (const auto& [detail, partner] : detailPairs) Compare_HandleSimpleTable(*detail, *partner);
  }
}

void TGClass_DatabaseObject::Compare_HandleSimpleTable(TGClass_Table& ATable_orininally,
                                                       TGClass_Table& ATable_Modified) {
  const TGClass_FieldDefs* originalFields = ATable_orininally.GetFieldDefs();
  std::vector<std::int32_t> fieldMap;
  for (std::int32_t f = 0; f < originalFields->FieldCount(); ++f)
    fieldMap.push_back(ATable_Modified.FindFieldIndex(originalFields->FieldDef(f)->Field_Name()));
  const auto copyMapped = [&](const TGClass_Record& AFrom, TGClass_Record& ATo) {
    for (std::size_t f = 0; f < fieldMap.size(); ++f)
      if (fieldMap[f] >= 0) ATo.SetValue(static_cast<std::int32_t>(f), AFrom.GetValue(fieldMap[f]));
  };
  const auto mappedDiffer = [&](const TGClass_Record& AChanged, const TGClass_Record& APartner) {
    for (std::size_t f = 0; f < fieldMap.size(); ++f)
      if (fieldMap[f] >= 0 && AChanged.GetValue(fieldMap[f]) != APartner.GetValue(static_cast<std::int32_t>(f)))
        return true;
    return false;
  };
  TGClass_TableData& originalData = *ATable_orininally.GetTableData();
  {
    auto left = TG_Varnik::CreateRoot<TGClass_VarnikCompareResult>();
    auto right = TG_Varnik::CreateRoot<TGClass_VarnikCompareResult>();
    Compare_CompareClasses(ATable_orininally, ATable_Modified, *left, *right);
    std::vector<TGClass_Record*> results;
    CollectResultRecords(*right, results);
    for (TGClass_Record* result : results) {
      switch (Compare_GetCompareState(*result)) {
        case ccmpst_SameClassChildsDifferent: {
          // The result node's record names the original record; its partner node the changed one.
          TGClass_Record* partner = CompareRecordOf(result);
          TGClass_Record* changed = CompareRecordOf(result->Compare_CompareInfo()->CompareResultClass());
          TGClass_Record* target = partner != nullptr ? ATable_orininally.FindRecordByRecordID(partner->RecordID) : nullptr;
          if (target == nullptr || changed == nullptr) break;
          if (TGClass_Table* changedDetail = AsTable(changed->RecordClassData())) {
            if (!changedDetail->Compare_ClassIdenticalWith(partner->RecordClassData())) {
              if (target->RecordClassData() != nullptr)
                target->RecordClassData()->AssignClass(changedDetail);
              else
                target->SetRecordClassData(changedDetail->CreateRootClassCopy());
              if (TGClass_Table* targetDetail = AsTable(target->RecordClassData()))
                targetDetail->GetTableData()->WasUpdateC = true;
            }
          } else if (changed->RecordClassData() == nullptr && mappedDiffer(*changed, *partner)) {
            copyMapped(*changed, *target);
          }
          target->SetRecordState(trst_update);
          originalData.WasUpdateC = true;
          break;
        }
        case ccmpst_NewClass: {
          TGClass_Record* added = originalData.AppendRecord(originalData.RecordIDs_GetFreeRecordID(), false);
          copyMapped(*result, *added);
          added->SetRecordState(trst_update);
          originalData.WasUpdateC = true;
          break;
        }
        case ccmpst_MissingClass: {
          const TGClass_Record* partner = CompareRecordOf(result);
          if (TGClass_Record* target =
                  partner != nullptr ? ATable_orininally.FindRecordByRecordID(partner->RecordID) : nullptr)
            target->SetRecordState(trst_delete);
          originalData.WasUpdateC = true;
          break;
        }
        default:
          break;
      }
    }
  }
  for (std::int32_t r = ATable_orininally.GetRecordCount() - 1; r >= 0; --r)
    if (TGClass_Record* record = ATable_orininally.GetRecord(r); record->RecordState() == trst_delete)
      originalData.FreeI(record);
}

// ---- Giving back ----

void TGClass_DatabaseObject::SyncBack(TGClass_VarnikObject& VarnikObject) {
  TGClass_Tables* tables = DataTables();
  for (std::int32_t t = 0; t < tables->Count(); ++t) {
    TGClass_Table* table = tables->Table(t);
    const std::int32_t tableType = TableTypeOf(*table);
    if (IsSimpleComparisonType(tableType)) {
      VarnikObject.DataTables()->Insert(table->CreateRootClassCopy());
      if (TGClass_Table* given = VarnikObject.DataTables()->FindTableByDescriptor(table->TableDescriptor()))
        given->GetTableData()->WasUpdateC = table->GetTableData()->WasUpdateC;
    }
    if (!IsRegisterWithDetails(tableType)) continue;
    const TCategorieTableType category = CategoryOfRegister(tableType);
    for (std::int32_t r = 0; r < table->GetRecordCount(); ++r) {
      const TGClass_Record* record = table->GetRecord(r);
      const TGClass_Table* detail = AsTable(record->RecordClassData());
      if (detail == nullptr) continue;
      TGClass_Table* temp = VarnikObject.TTABS_AddTempTable(category, record->RecordID, detail->GetDisplayName());
      if (temp == nullptr) continue;
      // The temporary table keeps the descriptor the object gave it.
      const std::string descriptor = temp->DataDescriptor();
      TGClass_TableStructure* structure = OwnStructure(*temp);
      const std::string tabDesc = structure != nullptr ? structure->GetDescription()->Tab_Desc() : std::string();
      temp->AssignClass(detail);
      temp->SetDataDescriptor(descriptor);
      if (TGClass_TableStructure* assigned = OwnStructure(*temp); assigned != nullptr && structure != nullptr)
        assigned->GetDescription()->SetTab_Desc(tabDesc);
      temp->GetTableData()->WasUpdateC = detail->GetTableData()->WasUpdateC;
    }
    VarnikObject.TTABS_UpdateSummaryTable(category);
  }
}

void ProvideDatabaseObjectClass() {
  ProvideVarnikClass(kDatabaseObjectClassID, TGClass_DatabaseObject::StaticVarnikClass());
}

}  // namespace varnik
