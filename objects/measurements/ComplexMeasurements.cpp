// Complex measurement data types in a measurement set: loading and unloading a data-type tree,
// collecting the detail records below records, inserting a record tree under new SMPIDs, master
// records, and copying an object's measurements to another object or database.
#include "objects/measurements/ComplexMeasurements.h"

#include <optional>
#include <unordered_map>

#include "catalogues/measurements/DataTypeAdding.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/MethodList.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"

namespace varnik {

TComplexDataTypeRecords& TComplexDataTypeRecordReferences::Add() {
  FItems.push_back(std::make_unique<TComplexDataTypeRecords>());
  return *FItems.back();
}

TComplexDataTypeRecords* TComplexDataTypeRecordReferences::FindDataType(std::string_view DataTypeDescriptor) const {
  for (const auto& item : FItems)
    if (item->DataTypeReference != nullptr && SameTextAscii(item->DataTypeReference->Descriptor(), DataTypeDescriptor))
      return item.get();
  return nullptr;
}

std::vector<TGClass_MeasurementDataType*> ComplexDirectSubDataTypes(const TGClass_MeasurementDataType& ADataType) {
  std::vector<TGClass_MeasurementDataType*> result;
  const TGClass_MeasurementDataTypeGroups* groups = ADataType.MeasurementDataTypeGroups();
  if (groups == nullptr) return result;
  for (std::int32_t g = 0; g < groups->Count(); ++g) {
    const TGClass_MeasurementDataTypes* types = groups->Group(g)->MeasurementDataTypes();
    if (types == nullptr) continue;
    for (std::int32_t i = 0; i < types->DataTypeCount(); ++i) result.push_back(types->DataType(i));
  }
  return result;
}

namespace {

// The root first, then each sub data type followed by its own tree.
std::vector<TGClass_MeasurementDataType*> DataTypeTree(TGClass_MeasurementDataType& ARoot) {
  return ARoot.COMPLEX_Members();
}

// A project ID goes into LIKE patterns and INVIDs: a "_" or "%" in it would reach other
// projects' measurements.
void CheckPatternProjectID(std::string_view AProjectID) {
  if (!TGClass_Database::PRJMAN_IsValidProjectID(AProjectID))
    throw EVarnikError::CreateResFmt(kMsgMesInvalidValue, EC_DataStructureError, {AProjectID, "project ID"});
}

std::int64_t RecordSMPID(const TGClass_Record& ARecord) {
  return TGClass_DBData_Measurements::MesRecordIntegerID("SMPID", ARecord.GetValue(kLoadedSMPID));
}

std::int64_t RecordPARSMPID(const TGClass_Record& ARecord) {
  return TGClass_DBData_Measurements::MesRecordIntegerID("PARSMPID", ARecord.GetValue(kLoadedPARSMPID));
}

bool HasPARSMPIDField(const TGClass_MeasurementDataType& ADataType) {
  return ADataType.FIELDDEFS_DATTYPE_FindFieldIndex("PARSMPID") >= 0;
}

// A record of the tree insert: the copy written, and where it goes in memory after the commit.
struct TInsertedCopy {
  std::unique_ptr<TGClass_Table> Table;
  TGClass_DBData_DataType* Loaded = nullptr;
};

// Writes the copies of one record tree. Everything is parsed and checked before the first
// statement so that a bad SMPID cannot leave half a tree.
class TRecordTreeInsert {
 public:
  TRecordTreeInsert(TGClass_DBData_Measurements& ASet, TGClass_Database& ADatabase,
                    const TComplexDataTypeRecordReferences& AReferences, std::string_view ADestinationINVID,
                    TMESInsertDetailRecordOptions AOptions)
      : FSet(ASet), FDatabase(ADatabase), FReferences(AReferences), FDestinationINVID(ADestinationINVID),
        FOptions(AOptions) {}

  std::int64_t Next = 0;

  // Writes a copy of ARecord with the next SMPID; the copy's SMPID.
  std::int64_t WriteCopy(TGClass_MeasurementDataType& ADataType, const TGClass_Record& ARecord,
                         const std::int64_t* ANewParent) {
    TInsertedCopy copy;
    copy.Table = TG_Varnik::CreateRoot<TGClass_Table>();
    ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*copy.Table->GetFieldDefs(), dtfltp_CompleteTable);
    TGClass_Record* record = copy.Table->AddRecord(&ARecord);
    const std::int64_t smpid = Next;
    record->SetValue(kLoadedSMPID, std::to_string(smpid));
    if (ANewParent != nullptr) record->SetValue(kLoadedPARSMPID, std::to_string(*ANewParent));
    record->SetValue(kLoadedINVID, FDestinationINVID);
    if (FOptions.Contains(midro_ClearGuid)) record->SetValue(kLoadedVARNIKGUID, "");
    FSet.MesRecordAction(FDatabase, ADataType, *record, sql::tecmd_insert, TMESSaveOptions{msop_KeepSMPID});
    --Next;
    if (FOptions.Contains(midro_AddToMesdataDataType))
      copy.Loaded = FSet.GetDBData_DataTypes()->NeedMesdataDataType(ADataType, true);
    FCopies.push_back(std::move(copy));
    return smpid;
  }

  // The detail records of AType whose PARSMPID is AOldParent, below ANewParent.
  void InsertDetails(const TGClass_MeasurementDataType& AType, std::int64_t AOldParent, std::int64_t ANewParent) {
    for (TGClass_MeasurementDataType* sub : ComplexDirectSubDataTypes(AType)) {
      const TComplexDataTypeRecords* entry = FReferences.FindDataType(sub->Descriptor());
      if (entry == nullptr || !HasPARSMPIDField(*sub)) return;
      for (TGClass_Record* record : entry->RecordReferences) {
        if (RecordPARSMPID(*record) != AOldParent) continue;
        const std::int64_t oldSMPID = RecordSMPID(*record);
        const std::int64_t newSMPID = WriteCopy(*sub, *record, &ANewParent);
        if (FOptions.Contains(midro_ShowProgress)) {
          ++FCounter;
          GlobalAction().ActionTxtInc = GetResourceText(6573) + "...\r\n" +
                                        GetResourceTextFmt(3293, {FCounter, FReferences.TotalRecordCount});
        }
        InsertDetails(*sub, oldSMPID, newSMPID);
      }
    }
  }

  // After the commit: the copies join the loaded tables of the set.
  void AddCopiesToLoadedTables() {
    for (TInsertedCopy& copy : FCopies) {
      if (copy.Loaded == nullptr) continue;
      TGClass_Record* record = copy.Loaded->LoadedDataTypeTable()->AddRecord(copy.Table->GetRecord(0));
      record->SetRecordState(trst_read);
    }
  }

 private:
  TGClass_DBData_Measurements& FSet;
  TGClass_Database& FDatabase;
  const TComplexDataTypeRecordReferences& FReferences;
  std::string FDestinationINVID;
  TMESInsertDetailRecordOptions FOptions;
  std::int32_t FCounter = 0;
  std::vector<TInsertedCopy> FCopies;
};

// The loaded records of ASource brought into ADestination's complete field list, in place: values
// into the destination's units, records by field names, time stamps transformed between the two
// settings.
void RebuildForDestination(TGClass_Table& ALoaded, const TGClass_MeasurementDataType& ASource,
                           const TGClass_MeasurementDataType& ADestination) {
  auto rebuilt = TG_Varnik::CreateRoot<TGClass_Table>();
  ADestination.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*rebuilt->GetFieldDefs(), dtfltp_CompleteTable);
  rebuilt->UNITSYSTEM_ConvertSourceValues(ALoaded);
  rebuilt->AppendTableByStructure(&ALoaded);
  rebuilt->GetTableData()->CheckTransformMeasurementTimeStamp(ASource.INFO_UseTimeStamp(),
                                                              ADestination.INFO_UseTimeStamp());
  ALoaded.AssignClass(rebuilt.get());
}

}  // namespace

// ---- Loading and unloading a tree ----

bool TGClass_DBData_Measurements::COMPLEX_DataTypeLoaded(const TGClass_MeasurementDataType& RootDataType) const {
  const TGClass_DBData_DataTypes* loaded = GetDBData_DataTypes();
  if (loaded == nullptr || !loaded->HasLoadedMesdataDataType(RootDataType.Descriptor())) return false;
  if (!RootDataType.INFO_HasSubDataTypes()) return true;
  for (TGClass_MeasurementDataType* member : DataTypeTree(const_cast<TGClass_MeasurementDataType&>(RootDataType)))
    if (!loaded->HasLoadedMesdataDataType(member->Descriptor())) return false;
  return true;
}

bool TGClass_DBData_Measurements::COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase,
                                                           TGClass_MeasurementDataType& ARootDataType,
                                                           const TStringList& AINVIDs,
                                                           TMESLoadOptions AMESLoadOptions) {
  if (!ARootDataType.INFO_HasSubDataTypes()) return false;
  for (TGClass_MeasurementDataType* member : DataTypeTree(ARootDataType)) {
    if (RequestCancelled()) return true;
    TGClass_DBData_DataType* entry = GetDBData_DataTypes()->NeedMesdataDataType(*member, true);
    if (entry->StateLoaded) continue;
    GlobalAction().ActionTxtInc = member->DisplayNameIPLocalized();
    entry->LoadDataType(ADatabase, *member, AINVIDs, AMESLoadOptions, nullptr, nullptr, "");
    if (!entry->StateLoaded) return true;
  }
  return false;
}

bool TGClass_DBData_Measurements::COMPLEX_LoadSubDataTypes(TGClass_Database& ADatabase,
                                                           TGClass_MeasurementDataType& ARootDataType,
                                                           std::string_view AINVID, TMESLoadOptions AMESLoadOptions) {
  TStringList ids;
  ids.Add(std::string(AINVID));
  return COMPLEX_LoadSubDataTypes(ADatabase, ARootDataType, ids, AMESLoadOptions);
}

void TGClass_DBData_Measurements::COMPLEX_UnloadSubDataTypes(TGClass_MeasurementDataType& RootDataType) {
  if (!RootDataType.INFO_HasSubDataTypes()) return;
  for (TGClass_MeasurementDataType* member : DataTypeTree(RootDataType))
    if (TGClass_DBData_DataType* entry = GetDBData_DataTypes()->FindMesdataDataType(member->Descriptor()))
      entry->UnLoadMesdataDataType(true);
}

void TGClass_DBData_Measurements::COMPLEX_UnloadComplexDataType(TGClass_MeasurementDataType& RootDataType,
                                                                bool RemoveInfoLoader) {
  if (TGClass_DBData_DataType* entry = GetDBData_DataTypes()->FindMesdataDataType(RootDataType.Descriptor()))
    entry->UnLoadMesdataDataType(RemoveInfoLoader);
  COMPLEX_UnloadSubDataTypes(RootDataType);
}

// ---- Detail records ----

void TGClass_DBData_Measurements::COMPLEX_CollectSubDataTypeRecords(
    TGClass_MeasurementDataType& RootDataType, const std::vector<TGClass_Record*>& RootDataTypeRecords,
    TComplexDataTypeRecordReferences& ComplexDataTypeRecordReferences) {
  ComplexDataTypeRecordReferences.InfoMsg.clear();
  // Walks one level: the records of each sub data type of AType whose PARSMPID names one of the
  // parent records, in parent order and then table order.
  const auto walk = [&](const auto& self, const TGClass_MeasurementDataType& AType,
                        const std::vector<TGClass_Record*>& AParents) -> void {
    if (GetDBData_DataTypes()->FindMesdataDataType(AType.Descriptor()) == nullptr) return;
    for (TGClass_MeasurementDataType* sub : ComplexDirectSubDataTypes(AType)) {
      TGClass_DBData_DataType* entry = GetDBData_DataTypes()->FindMesdataDataType(sub->Descriptor());
      if (entry == nullptr) return;
      TGClass_Table* table = entry->LoadedDataTypeTable();
      const std::int32_t parentField = table != nullptr ? table->FindFieldIndex("PARSMPID") : -1;
      if (parentField < 0) return;
      TComplexDataTypeRecords& collected = ComplexDataTypeRecordReferences.Add();
      collected.DataTypeReference = sub;
      collected.MesdataDataTypeReference = entry;
      // One pass over the table: its records by parent key, in table order.
      std::unordered_map<std::string, std::vector<TGClass_Record*>> byParent;
      for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
        TGClass_Record* record = table->GetRecord(i);
        byParent[record->GetValue(parentField)].push_back(record);
      }
      for (const TGClass_Record* parent : AParents) {
        const auto found = byParent.find(parent->GetValue(kLoadedSMPID));
        if (found == byParent.end()) continue;
        collected.RecordReferences.insert(collected.RecordReferences.end(), found->second.begin(),
                                          found->second.end());
      }
      const auto count = static_cast<std::int32_t>(collected.RecordReferences.size());
      if (count > 0) {
        ComplexDataTypeRecordReferences.InfoMsg += sub->DisplayNameIPLocalized() + ": " + std::to_string(count) +
                                                   " " + GetResourceText(5210) + "\r\n";
        ComplexDataTypeRecordReferences.TotalRecordCount += count;
      }
      // The vector is copied: later entries may move the collection's storage.
      const std::vector<TGClass_Record*> parents = collected.RecordReferences;
      self(self, *sub, parents);
    }
  };
  walk(walk, RootDataType, RootDataTypeRecords);
}

void TGClass_DBData_Measurements::COMPLEX_CollectSubDataTypeRecords(
    TGClass_MeasurementDataType& RootDataType, TGClass_Record& RootDataTypeRecord,
    TComplexDataTypeRecordReferences& ComplexDataTypeRecordReferences) {
  COMPLEX_CollectSubDataTypeRecords(RootDataType, std::vector<TGClass_Record*>{&RootDataTypeRecord},
                                    ComplexDataTypeRecordReferences);
}

void TGClass_DBData_Measurements::COMPLEX_InsertComplexDataTypeRecords(
    TGClass_Database& Database, TGClass_MeasurementDataType& RootDataType, TGClass_Record& RootDataTypeRecord,
    const TComplexDataTypeRecordReferences& ComplexDataTypeRecordReferences, std::string_view DestinationINVID,
    TMESInsertDetailRecordOptions InsertDetailRecordOptions, std::int64_t PostedRootSMPId) {
  // Every ID parses before the first statement.
  const std::int64_t rootKey = RecordSMPID(RootDataTypeRecord);
  for (std::int32_t i = 0; i < ComplexDataTypeRecordReferences.Count(); ++i)
    for (const TGClass_Record* record : ComplexDataTypeRecordReferences.Item(i).RecordReferences) {
      RecordSMPID(*record);
      RecordPARSMPID(*record);
    }
  // Table checks may run DDL, which must not fall inside the transaction.
  for (TGClass_MeasurementDataType* member : DataTypeTree(RootDataType))
    MEASUREMENTS_CheckDataTypeStructures(Database, *member);

  // Stops the progress of an insert also when it fails.
  std::optional<TGActionScope> progress;
  if (InsertDetailRecordOptions.Contains(midro_ShowProgress))
    progress.emplace(6573, ComplexDataTypeRecordReferences.TotalRecordCount + 1);
  TRecordTreeInsert insert(*this, Database, ComplexDataTypeRecordReferences, DestinationINVID,
                           InsertDetailRecordOptions);
  TVDOTransactionScope transaction(*Database.VDODatabase);
  const std::int64_t first = Database.VDODatabase->GetFreeID(VDO_GetPrefixTabName("MES_MESREG"), "SMPID");
  insert.Next = first + ComplexDataTypeRecordReferences.TotalRecordCount;
  if (InsertDetailRecordOptions.Contains(midro_WithoutRootRecord)) {
    --insert.Next;
    insert.InsertDetails(RootDataType, rootKey, PostedRootSMPId);
  } else {
    const std::int64_t rootSMPID = insert.WriteCopy(RootDataType, RootDataTypeRecord, nullptr);
    insert.InsertDetails(RootDataType, rootKey, rootSMPID);
  }
  transaction.Commit();
  insert.AddCopiesToLoadedTables();
}

// ---- Master records ----

TGClass_Record* TGClass_DBData_Measurements::COMPLEX_GetMasterRecord(const TGClass_MeasurementDataType& ParentDataType,
                                                                     std::string_view MasterRecordKey) const {
  const TGClass_DBData_DataType* entry = GetDBData_DataTypes()->FindMesdataDataType(ParentDataType.Descriptor());
  if (entry == nullptr || entry->LoadedDataTypeTable() == nullptr) return nullptr;
  const TGClass_Table& table = *entry->LoadedDataTypeTable();
  for (std::int32_t i = 0; i < table.RecordCount(); ++i)
    if (table.GetRecord(i)->GetValueView(kLoadedSMPID) == MasterRecordKey) return table.GetRecord(i);
  return nullptr;
}

std::string TGClass_DBData_Measurements::COMPLEX_GetMasterRecordINVID(const TGClass_MeasurementDataType& DetailDataType,
                                                                      const TGClass_Record& DetailRecord) const {
  const TGClass_MeasurementDataType* parent = DetailDataType.INFO_GetParentDataType();
  if (parent == nullptr) return {};
  const TGClass_Record* master = COMPLEX_GetMasterRecord(*parent, DetailRecord.MES_GetMasterRecordKey());
  return master != nullptr ? master->GetValue(kLoadedINVID) : std::string();
}

// ---- Copying an object's measurements ----

void TGClass_DBData_Measurements::COMPLEX_CopyObjectMeasurements(
    TGClass_Database& ASourceDatabase, TGClass_Database& ADestinationDatabase, std::string_view SourceObjectType,
    std::string_view SourceProjectID, std::string_view DestinationProjectID, std::uint32_t SourceObjectID,
    std::uint32_t DestinationObjectID, const TStringList* ObjectTypes, TAddObjectOptions AOptions) {
  const TGClass_MeasurementDescription* sourceDescription = DatabaseMeasurementDescription(ASourceDatabase);
  if (sourceDescription == nullptr || ASourceDatabase.ObjectTypeDefinitions == nullptr) return;
  const bool sameDatabase = &ASourceDatabase == &ADestinationDatabase;
  TStringList descriptors;
  descriptors.SetSorted(true);
  descriptors.SetDuplicates(dupIgnore);
  {
    TStringList found;
    sourceDescription->DATATYPE_ROOT_ObjectTypesDataTypes(*ASourceDatabase.ObjectTypeDefinitions, SourceObjectType,
                                                          found);
    descriptors.AddStrings(found);
    const TGClass_MeasurementDescription* destination = DatabaseMeasurementDescription(ADestinationDatabase);
    if (!sameDatabase && destination != nullptr && ADestinationDatabase.ObjectTypeDefinitions != nullptr) {
      found.Clear();
      destination->DATATYPE_ROOT_ObjectTypesDataTypes(*ADestinationDatabase.ObjectTypeDefinitions, SourceObjectType,
                                                      found);
      descriptors.AddStrings(found);
    }
  }
  if (descriptors.Empty()) return;
  CheckPatternProjectID(SourceProjectID);
  CheckPatternProjectID(DestinationProjectID);
  TStringList pattern;
  pattern.Add(std::string(SourceProjectID) + IntToStrZeroPad(static_cast<std::int32_t>(SourceObjectID), 4) +
              VDO_SingleJoker(6));
  const std::string destinationPrefix =
      std::string(DestinationProjectID) + IntToStrZeroPad(static_cast<std::int32_t>(DestinationObjectID), 4);
  const bool skipEmpty = AOptions.Contains(MeasurementOption_SkipEmptyDataTypes);
  // The destination's description may be made anew when a data type is added to it.
  const auto destinationRoot = [&](std::string_view descriptor) -> TGClass_MeasurementDataType* {
    const TGClass_MeasurementDescription* destination = DatabaseMeasurementDescription(ADestinationDatabase);
    return destination != nullptr ? destination->DATATYPE_ROOT_FindDataType(descriptor) : nullptr;
  };

  for (std::int32_t d = 0; d < descriptors.Count(); ++d) {
    TGClass_MeasurementDataType* source = sourceDescription->DATATYPE_ROOT_FindDataType(descriptors[d]);
    if (source == nullptr) continue;
    if (!skipEmpty && destinationRoot(descriptors[d]) == nullptr) continue;
    TGClass_DBData_DataType* loaded = GetDBData_DataTypes()->NeedMesdataDataType(*source, true);
    loaded->LoadDataType(ASourceDatabase, *source, pattern, TMESLoadOptions{mlopt_LoadExtMesVal}, nullptr, nullptr,
                         "");
    if (RequestCancelled()) return;
    loaded->StateLoaded = true;
    if (loaded->LoadedDataTypeTable()->RecordCount() == 0) continue;
    if (skipEmpty && destinationRoot(descriptors[d]) == nullptr && ObjectTypes != nullptr &&
        ADestinationDatabase.ObjectTypeDefinitions != nullptr) {
      TStringList invTypes;
      ADestinationDatabase.ObjectTypeDefinitions->GetObjectInvTypes(*ObjectTypes, invTypes);
      MEASUREMENTS_ROOT_AddDataType(ADestinationDatabase, *source, 0, &invTypes, nullptr);
    }
    TGClass_MeasurementDataType* destination = destinationRoot(descriptors[d]);
    if (destination == nullptr) continue;

    if (source->INFO_HasSubDataTypes()) {
      if (COMPLEX_LoadSubDataTypes(ASourceDatabase, *source, pattern, TMESLoadOptions{mlopt_LoadExtMesVal})) continue;
      if (!sameDatabase) {
        for (TGClass_MeasurementDataType* member : DataTypeTree(*destination))
          MEASUREMENTS_CheckDataTypeStructures(ADestinationDatabase, *member);
        std::vector<TGClass_MeasurementDataType*> destinationTree = DataTypeTree(*destination);
        for (TGClass_MeasurementDataType* member : DataTypeTree(*source)) {
          TGClass_DBData_DataType* entry = GetDBData_DataTypes()->FindMesdataDataType(member->Descriptor());
          if (entry == nullptr) continue;
          for (TGClass_MeasurementDataType* target : destinationTree)
            if (target->Descriptor() == member->Descriptor()) {
              RebuildForDestination(*entry->LoadedDataTypeTable(), *member, *target);
              break;
            }
        }
      }
      const TMESInsertDetailRecordOptions options =
          source == destination ? TMESInsertDetailRecordOptions{midro_ClearGuid} : TMESInsertDetailRecordOptions{};
      TGClass_Table& roots = *loaded->LoadedDataTypeTable();
      for (std::int32_t i = 0; i < roots.RecordCount(); ++i) {
        TGClass_Record& root = *roots.GetRecord(i);
        const std::string invid = destinationPrefix + CharSubstr(root.GetValue(kLoadedINVID), 10, 6);
        TComplexDataTypeRecordReferences references;
        COMPLEX_CollectSubDataTypeRecords(*destination, root, references);
        COMPLEX_InsertComplexDataTypeRecords(ADestinationDatabase, *destination, root, references, invid, options, 0);
      }
    } else {
      TGClass_Table& table = *loaded->LoadedDataTypeTable();
      if (SourceProjectID != DestinationProjectID || SourceObjectID != DestinationObjectID)
        table.ChangeINVID(DestinationProjectID, static_cast<std::int32_t>(DestinationObjectID));
      if (sameDatabase) {
        if (destination->Option_VarnikGUID())
          for (std::int32_t i = 0; i < table.RecordCount(); ++i) table.GetRecord(i)->SetValue(kLoadedVARNIKGUID, "");
        InsertMesTableData(ADestinationDatabase, *destination, table, 2393, TMESSaveOptions{msop_NewSMPID});
      } else {
        RebuildForDestination(table, *source, *destination);
        InsertMesTableData(ADestinationDatabase, *destination, table, 2393, TMESSaveOptions{msop_NewSMPID});
      }
    }
    GetDBData_DataTypes()->UnloadMesdataDataTypes();
  }
}

}  // namespace varnik
