// Loaded measurement data types: the class records, the collection and the load of one data
// type's records (registry rows first, then the values placed through the ID map).
#include "objects/measurements/LoadedDataTypes.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDeletion.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ObjectRegistry.h"
#include "core/text/Identifiers.h"
#include "core/text/SqlFragments.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/ProcessInfo.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/MesValueExtension.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/measurements/DataTypeInfoLoader.h"
#include "objects/measurements/DataTypeLoadInfo.h"
#include "objects/location/VarnikObject.h"
#include "sql/BoundSql.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"
#include "sql/VDOTable.h"

namespace varnik {

// Loads the records of a measurement data type in two passes and keeps them per data type in a
// collection. The registry pass makes one record per sample and notes its position under the
// SMPID; the value pass then fills the fields of these records through that map, so records must
// not be moved or removed between the two. LoadDataType wraps both passes and afterwards applies
// selection, offset depths, units, numeric interpretation and sorting, in that order. The loaded
// table is made on demand: a shared structure and queued records wait until something asks for the
// table. When a request is cancelled, the loaded records are dropped as a whole, so no half-filled
// table is left.
VARNIK_CLASS_DEFINE(TGClass_DBData_DataType, TG_Varnik, "TGClass_DBData_DataType")
VARNIK_CLASS_DEFINE(TGClass_DBData_DataTypes, TG_Varnik, "TGClass_DBData_DataTypes")

namespace {

// Registry columns: 0 SMPID, 1 INVID, 2 SMPNAME, 3 SMPDATE, 4 SMPTIME, 5 INV_TYPE, 6 DAT_TYPE.
constexpr std::int32_t kRegSMPID = 0, kRegINVID = 1, kRegSMPNAME = 2, kRegSMPDATE = 3, kRegSMPTIME = 4,
                       kRegINVTYPE = 5;
// The object table whose records carry the start depth (INVZBEG) of each INVID.
constexpr std::uint8_t kOffsetSampleTableType = 9;

// An SMPID parsed before any statement: read as 0 it would select nothing and look like success.
std::int64_t ParseSMPID(std::string_view text) {
  const std::string trimmed = Trim(text);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The number must use up the whole text: "42" gives 42, while "42a", an empty text or a number
  // too large for 64 bits throws.
  if (trimmed.empty() || ec != std::errc() || end != trimmed.data() + trimmed.size())
    throw EVarnikError::CreateResFmt(kMsgSMPIDNoInteger, {std::string(text)});
  return value;
}

// The IDs of one batch, as the registry condition and the value tables' ID clause take them.
TStringList BatchIDs(const TStringList& AIDs, std::size_t AFirst, std::size_t ACount) {
  TStringList batch;
  // There is no bounds check here; callers cut the count to the end of the list first.
  for (std::size_t i = AFirst; i < AFirst + ACount; ++i) batch.Add(AIDs[static_cast<std::int32_t>(i)]);
  return batch;
}

// Both bounds of [min, max) bound as parameters ":P<low>" and ":P<high>".
std::string RangeCondition(std::int32_t ALowParam, std::int32_t AHighParam) {
  // RangeCondition(3, 9) gives "((SMPDATE>=:P3) AND (SMPDATE<:P9))". The upper bound is exclusive,
  // which fits a load maximum that is stored one day or one minute on.
  return "((SMPDATE>=:P" + std::to_string(ALowParam) + ") AND (SMPDATE<:P" + std::to_string(AHighParam) + "))";
}

void AddRangeParams(TVDOParams& AParams, const TGClass_MesdataDataTypeInfo& ARange, std::int32_t ALowParam,
                    std::int32_t AHighParam) {
  // The numbers must be the pair given to RangeCondition, or the statement names parameters that
  // have no value. The bounds are taken as they stand, already normalised by their setters.
  AParams.push_back({"P" + std::to_string(ALowParam), VDO_DateTimeToBindText(ARange.FLoadMinDate)});
  AParams.push_back({"P" + std::to_string(AHighParam), VDO_DateTimeToBindText(ARange.FLoadMaxDate)});
}

// With time stamps SMPDATE holds the sample's time too: read as a date-time.
void SwitchSMPDATEToDateTime(sql::TVDOTable& ATable) {
  sql::TVDOFieldDefs& fields = ATable.FieldDefs();
  // A table without SMPDATE keeps its definitions untouched.
  if (fields.FindFieldIndex("SMPDATE") < 0) return;
  struct TField {
    std::string Name;
    TVarnikFieldType Type;
    std::int32_t Length;
    TPhysicalDataType Physical;
    std::int32_t PhysicalIndex;
    std::uint32_t Options;
  };
  // The definitions are copied out by value first, because the field pointers cannot be relied on
  // once the list is cleared.
  std::vector<TField> copy;
  for (std::int32_t i = 0; i < fields.GetFieldCount(); ++i) {
    const sql::TVDOFieldDef* def = fields.GetFieldDef_Intf(i);
    const bool date = SameTextAscii(def->GetFieldName(), "SMPDATE");
    copy.push_back({def->GetFieldName(), date ? varnft_TimeStamp : def->GetFieldType(), def->GetFieldLen(),
                    def->GetPhysicalDataType(), def->GetPhysicalIndex(), def->GetFieldOpt()});
  }
  // The fields are rebuilt in their old order, since rows are later read by fixed column numbers.
  fields.Clear();
  for (const TField& f : copy)
    fields.AddField_Intf(f.Name, f.Type, f.Length, f.Physical, f.PhysicalIndex)->SetFieldOpt(f.Options);
}

bool TimeRange(const TGClass_MesdataDataTypeInfo* ARange) {
  // Without range settings, or in another load mode, no date condition is added and the IDs alone
  // decide what is read.
  return ARange != nullptr && ARange->LoadMode == dtlm_timerange;
}

std::string Select(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AFields,
                   std::string_view ACondition, std::string_view AOrder) {
  std::string unused;
  return VDO_CreateSimpleSelect(ADatabase.VDODatabase->DatabaseSettings().Schema(),
                                ADatabase.SQL_GetTableName(ATable), false, AFields, ACondition, AOrder, unused);
}

TReadTableContentOptions ReadOptions() {
  TReadTableContentOptions options;
  options.Include(rtcoo_AllowAlternateOrder);
  return options;
}

// The definition in the program's measurement description, for its sort options.
const TGClass_MeasurementDataType* ProgramDefinition(std::string_view ADescriptor) {
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  // Null without a description, so callers test the result and otherwise use their default order
  // and load settings.
  return description != nullptr ? description->DATATYPE_COMPLEX_FindDataType(ADescriptor) : nullptr;
}

// The field named between "[" and "]" of item 14; empty without brackets.
std::string BracketedSortField(std::string_view ASortField) {
  const std::size_t open = ASortField.find('[');
  // The closing bracket is sought from the opening one on, so "a]b[XY]" gives "XY" and the earlier
  // "]" does no harm.
  const std::size_t close = ASortField.find(']', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return {};
  return std::string(ASortField.substr(open + 1, close - open - 1));
}

// Parameter ID to its field in the loaded table.
using TParamIDMap = std::unordered_map<std::int32_t, std::int32_t>;

// One value table of a load: the rows of a batch and where its columns are.
struct TWorkTableDef {
  std::string Descriptor;
  sql::TVDOTable Table;
  // The columns that hold value extensions, each with its column index in Table.
  TMesValueExtensionItems Extensions;
  // False when the database has no structure for this table; it is then not read and adds no
  // values.
  bool Present = false;
  // Column of the measured value, or -1 when none was found; MergeLongRows then places nothing.
  std::int32_t ValueColumn = -1;
};

// The long-row merge of one table's rows (ordered by SMPID) into the loaded records.
std::int32_t MergeLongRows(const TWorkTableDef& AWork, TGClass_Table& ATable, const TMesIDMap& AIDMap,
                           const TParamIDMap& AParamMap, bool AWithExtensions) {
  // Counts samples found in the loaded table, not rows: five rows of one SMPID in sequence add
  // one.
  std::int32_t matched = 0;
  const sql::TVDOTable& rows = AWork.Table;
  const std::int32_t smpidColumn = 1;
  const std::int32_t descColumn = rows.FieldDefs().FindFieldIndex("PARAM_DESC");
  if (descColumn < 0 || AWork.ValueColumn < 0) return 0;
  std::string previousSMPID;
  bool first = true;
  TGClass_Record* record = nullptr;
  for (std::int32_t r = 0; r < rows.GetRecordCount(); ++r) {
    const sql::TVDORecord& row = rows.Record(r);
    // Characters 4 to 8 are the parameter ID; the descriptor before them is never compared.
    const std::string desc = row.GetValue(descColumn);
    std::int32_t paramID = 0;
    if (desc.size() > 3) {
      // "XYZ00012" gives "00012" and so ID 12. A text of three characters or fewer leaves the ID
      // at 0, and the row is skipped below.
      const std::string digits = desc.substr(3, 5);
      std::from_chars(digits.data(), digits.data() + digits.size(), paramID);
    }
    if (paramID < 1) continue;
    const auto param = AParamMap.find(paramID);
    // Parameters that the data type does not map to a field are passed over.
    if (param == AParamMap.end()) continue;
    const std::string smpid = row.GetValue(smpidColumn);
    // The order by SMPID means one lookup per sample instead of one per row. Rows in another order
    // would still reach the right record, but with more lookups and a higher count.
    if (first || smpid != previousSMPID) {
      first = false;
      previousSMPID = smpid;
      // Cleared before the lookup, so that the rows of a sample without a loaded record are not
      // written into the record of the sample before it.
      record = nullptr;
      std::int64_t key = 0;
      const auto [end, ec] = std::from_chars(smpid.data(), smpid.data() + smpid.size(), key);
      if (ec == std::errc()) {
        const auto found = AIDMap.find(key);
        if (found != AIDMap.end() && found->second < ATable.RecordCount()) {
          record = ATable.GetRecord(found->second);
          ++matched;
        }
      }
    }
    if (record == nullptr) continue;
    const std::int32_t field = param->second;
    // A value placed by an earlier row or table stays.
    if (record->GetValueEmpty(field)) record->SetValue(field, row.GetValue(AWork.ValueColumn));
    if (!AWithExtensions || AWork.Extensions.Count() == 0) continue;
    TMEMClass_MesValueExtension* extension = record->GetValueExtWrite(field);
    // An empty value has no entry in the record, so its extensions have nowhere to go.
    if (extension == nullptr) continue;
    bool anySet = false;
    for (std::int32_t e = 0; e < AWork.Extensions.Count(); ++e) {
      const TMesValueExtensionItem* item = AWork.Extensions.Item(e);
      const std::string value = row.GetValue(item->MVExt_Index);
      if (value.empty()) continue;
      // A "0" in an integer extension counts as not set and is not stored; in an extension of
      // another kind it is kept.
      if (item->MVExt_Read == mvert_integer && value == "0") continue;
      extension->SetExtensionValue(item->MVExt_Value, value);
      anySet = true;
    }
    // An extension that received nothing here and holds nothing from an earlier row is taken off
    // the field again, so the field does not carry an empty one.
    if (!anySet && extension->Entries().empty()) record->ValueExtClear(field);
  }
  return matched;
}

// The object of an INVID with only its sample table, read once per object; null when the INVID
// names no registered object (a missing object is no error here: its records keep their DEPTH).
TGClass_VarnikObject* SampleObject(TGClass_Database& ADatabase, TGClass_VarnikObjectsCache& ACache,
                                   std::unordered_map<std::string, TGClass_VarnikObject*>& AKnown,
                                   std::string_view AINVID) {
  std::string projectID;
  std::int32_t objectID = 0;
  if (!SplitPrefixAndNumber(AINVID, projectID, objectID)) return nullptr;
  // The key is built from the split parts, so INVIDs that differ only after prefix and number
  // share one object and one read.
  const std::string key = projectID + std::to_string(objectID);
  if (const auto known = AKnown.find(key); known != AKnown.end()) return known->second;
  // The project's registry has to be present before the search below, or objects of a project not
  // yet loaded would look unregistered.
  if (!ADatabase.ObjectRegistry->HasProject(projectID)) ADatabase.OBJECT_LoadProjectRegistry(projectID);
  TGClass_VarnikObject* object = nullptr;
  // The cache is asked only for objects the registry knows; for others the result stays null.
  if (ADatabase.ObjectRegistry->FindObjectLOCRegistryItem(projectID, objectID) != nullptr)
    object = ACache.FormelVarnikObjectNeeded(ADatabase, AINVID, TLTO_TabSet{kOffsetSampleTableType});
  // A null is remembered too, so a missing object is looked up once however many records name it.
  // The map holds plain pointers and frees nothing, so it must not be used after the cache is
  // gone.
  AKnown.emplace(key, object);
  return object;
}

// A record with an offset lies that far (in centimetres) below the start depth of its own
// sample record: DEPTH := INVZBEG of the object's sample record with the same INVID + offset /
// 100. A record whose object, table or sample record is missing, or whose start depth or offset
// is no number, keeps its DEPTH rather than getting one made up from a missing value.
void SetOffsetDepths(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                     TGClass_Table& ATable) {
  const std::int32_t offset = ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex();
  const std::int32_t depth = ADataType.MESPARAM_DATTYPE_FindDEPTHFieldIndex();
  const std::int32_t invid = ATable.FindFieldIndex("INVID");
  // Data types without an offset field leave here, before any object is looked up.
  if (offset < 0 || depth < 0 || invid < 0 || ATable.RecordCount() == 0) return;
  // The cache lives for this call, so the next load reads the sample tables again.
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  std::unordered_map<std::string, TGClass_VarnikObject*> known;
  for (std::int32_t i = 0; i < ATable.RecordCount(); ++i) {
    TGClass_Record& record = *ATable.GetRecord(i);
    const std::string recordINVID = record.GetValue(invid);
    TGClass_VarnikObject* object = SampleObject(ADatabase, *cache, known, recordINVID);
    TGClass_Table* samples = object != nullptr ? object->TABLES_FindTableByType(kOffsetSampleTableType) : nullptr;
    // One object can hold several sample records; the full INVID picks the one whose start depth
    // counts.
    const TGClass_Record* sample = samples != nullptr ? samples->FindRecordByINVID(recordINVID) : nullptr;
    if (sample == nullptr) continue;
    bool startOK = false, offsetOK = false;
    const double start = sample->GetValueReal(sample->FindFieldIndex("INVZBEG"), startOK);
    const double shift = record.GetValueReal(offset, offsetOK);
    if (!startOK || !offsetOK) continue;
    // A start depth of 2.5 and an offset of 30 give 2.5 + 30 / 100 = 2.8.
    record.SetValueReal(depth, start + shift / 100);
  }
}

// Fills a structure from the data type's definition. Both the shared structure and the one made
// directly in a table come from here, so the two ways give the same fields and description.
void FillLoadedStructure(const TGClass_MeasurementDataType& ADataType, TGClass_TableStructure& AStructure) {
  ADataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*AStructure.GetFieldDefs(), dtfltp_CompleteTable);
  TGClass_TableDescription* description = AStructure.GetDescription();
  description->SetTab_Desc(ADataType.Descriptor());
  description->SetTab_Type(kLoadedDataTypeTableType);
  if (TGClass_LocalizeStrings* names = description->DisplayName_LocalizeStrings())
    names->SetString(gstr_automatic, ADataType.DisplayNameIPLocalized());
}

}  // namespace

// ---- TGClass_DBData_DataType ----

TGClass_DBData_DataType::TGClass_DBData_DataType() { InitRuntime(); }
TGClass_DBData_DataType::~TGClass_DBData_DataType() { FreeRuntime(); }

std::unique_ptr<TGClass_Table> TGClass_DBData_DataType::ReleaseLoadedDataTypeTable() {
  // Called for its effect: it makes the table if there is none and brings in a waiting structure
  // and queued records. Without it the caller could get null or a table that lacks records.
  LoadedTable();
  // The next call makes a new empty one.
  return std::move(FLoadedDataTypeTable);
}

TGClass_Table* TGClass_DBData_DataType::CalculatedComplexTable() const {
  // Made on first use, so callers get a table even when nothing was calculated; it is then empty.
  if (!FCalculatedComplexTable) FCalculatedComplexTable = TG_Varnik::CreateRoot<TGClass_Table>();
  return FCalculatedComplexTable.get();
}

// Gives the table in its complete state, with everything that was waiting brought in. Because this
// changes members even for const callers, two threads must not use it on the same item at once.
TGClass_Table& TGClass_DBData_DataType::LoadedTable() const {
  if (!FLoadedDataTypeTable) FLoadedDataTypeTable = TG_Varnik::CreateRoot<TGClass_Table>();
  if (FSharedStructure) {
    // The structure goes in before the queued records, which need its fields. The source is const
    // and may serve other items, so only this item's hold on it is given up.
    FLoadedDataTypeTable->GetTableStructure()->AssignClass(FSharedStructure.get());
    FSharedStructure.reset();
  }
  if (!FPendingRecords.empty()) {
    TGClass_TableData& data = *FLoadedDataTypeTable->GetTableData();
    for (std::unique_ptr<TG_Object>& record : FPendingRecords) data.Insert(std::move(record));
    // The entries are empty after the move and must go, or the next call would insert them again
    // as null records.
    FPendingRecords.clear();
  }
  return *FLoadedDataTypeTable;
}

void TGClass_DBData_DataType::AppendLoadedRecord(std::unique_ptr<TG_Object> ARecord) {
  // A record goes straight in only if the table exists and no structure is waiting for it.
  // Otherwise it is queued, so filling many items does not make a table for each until one is
  // asked for.
  if (FLoadedDataTypeTable && !FSharedStructure)
    FLoadedDataTypeTable->GetTableData()->Insert(std::move(ARecord));
  else
    FPendingRecords.push_back(std::move(ARecord));
}

void TGClass_DBData_DataType::InitRuntime() {
  // Both lists are set to sorted and to ignoring duplicates before anything is added, so an ID or
  // condition added twice appears once.
  for (TStringList* list : {&FSearchConditions, &FLoadedIDs}) {
    list->SetDuplicates(dupIgnore);
    list->SetSorted(true);
  }
}

void TGClass_DBData_DataType::FreeRuntime() {
  UnLoadMesdataDataType(true);
  FLoadedDataTypeTable.reset();
  FCalculatedComplexTable.reset();
  FSharedStructure.reset();
  FDataTypeInfoLoader.reset();
}

void TGClass_DBData_DataType::AssignRuntime(const TG_Varnik& source) {
  // An object of another class is ignored. From a matching one this method takes the descriptor
  // and the two tables; StateLoaded, the ID lists and the info loader are not touched here.
  const auto* other = dynamic_cast<const TGClass_DBData_DataType*>(&source);
  if (other == nullptr) return;
  FDataTypeDesc = other->FDataTypeDesc;
  LoadedTable().AssignClass(other->LoadedDataTypeTable());
  CalculatedComplexTable()->AssignClass(other->CalculatedComplexTable());
}

void TGClass_DBData_DataType::InitializeDataType(const TGClass_MeasurementDataType& DataType,
                                                 bool AssignTableStructures) {
  FDataTypeDesc = DataType.Descriptor();
  // Without this step the table has no fields yet; LoadCore then prepares it at the first load.
  if (AssignTableStructures) PrepareLoadedTable(DataType);
}

void TGClass_DBData_DataType::InitializeDataType(const TGClass_MeasurementDataType& DataType,
                                                 std::shared_ptr<const TGClass_TableStructure> APreparedStructure) {
  FDataTypeDesc = DataType.Descriptor();
  // The structure is only held here and reaches the table at the next LoadedTable() call. Until
  // then new records are queued.
  FSharedStructure = std::move(APreparedStructure);
}

std::shared_ptr<const TGClass_TableStructure> TGClass_DBData_DataType::PrepareLoadedStructure(
    const TGClass_MeasurementDataType& ADataType) {
  // Filled while still writable and returned as const, so the items that share it cannot change
  // each other's fields.
  std::shared_ptr<TGClass_TableStructure> structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  FillLoadedStructure(ADataType, *structure);
  return structure;
}

void TGClass_DBData_DataType::PrepareLoadedTable(const TGClass_MeasurementDataType& ADataType) {
  FillLoadedStructure(ADataType, *LoadedTable().GetTableStructure());
}

void TGClass_DBData_DataType::FreeLoadedRecords() {
  FPendingRecords.clear();
  // The member is tested instead of calling LoadedTable(), which would make a table just to empty
  // it. Only records are cleared; the fields stay for the next load.
  if (FLoadedDataTypeTable) FLoadedDataTypeTable->GetTableData()->ClearRecords();
}

void TGClass_DBData_DataType::LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           std::string_view AInvid, TMESLoadOptions AMESLoadOptions,
                                           const TGClass_MesdataDataTypeInfo* ARangeSettings,
                                           const TMesLoadSelectors* ASelectors, std::string_view AUnitSystem) {
  TStringList ids;
  // The one ID may also be a wildcard pattern, or an SMPID when mlopt_LoadSMPIds is set.
  ids.Add(std::string(AInvid));
  LoadDataType(ADatabase, ADataType, ids, AMESLoadOptions, ARangeSettings, ASelectors, AUnitSystem);
}

void TGClass_DBData_DataType::LoadDataType(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                           const TStringList& AIDs, TMESLoadOptions AMESLoadOptions,
                                           const TGClass_MesdataDataTypeInfo* ARangeSettings,
                                           const TMesLoadSelectors* ASelectors, std::string_view AUnitSystem) {
  // A statistics loader's range settings win, and it learns what the load cost.
  TGClass_MesdataDataTypeInfo* info = FDataTypeInfoLoader ? FDataTypeInfoLoader->GetDataTypeInfo() : nullptr;
  if (info != nullptr) {
    ARangeSettings = info;
    // Time and memory are noted before the first statement, so the averages worked out later cover
    // the whole load.
    info->FStartLoadTime = LocalNowDateTime();
    info->FStartFreeMem = static_cast<std::int64_t>(AvailablePhysicalMemory());
    info->FStartUsedMem = CurrentHeapUse();
  }
  // A load adds to the records already there, and the statistics need just the new ones: 100
  // before and 160 after count as 60.
  const std::int32_t recordsBefore = FLoadedDataTypeTable ? FLoadedDataTypeTable->RecordCount() : 0;
  if (!LoadCore(ADatabase, ADataType, AIDs, AMESLoadOptions, ARangeSettings)) {
    // LoadCore gives false only for a cancelled request. With mlopt_IntervalChanged the info
    // loader stays, so the interval settings it holds survive the cancelled load.
    UnLoadMesdataDataType(!AMESLoadOptions.Contains(mlopt_IntervalChanged));
    return;
  }
  if (info != nullptr) {
    info->FEndLoadTime = LocalNowDateTime();
    info->FEndUsedMem = CurrentHeapUse();
    // Worked out before the selectors run, so the cost is divided by the records that were read
    // and not by those that remain.
    info->CalculateRecordStatistic(LoadedTable().RecordCount() - recordsBefore);
  }
  TGClass_Table& table = LoadedTable();
  // A selector without a data type applies to all of them. Selection comes before the steps below,
  // so its expressions see values as stored: depths without offset and units not yet converted.
  if (ASelectors != nullptr)
    for (const TMesLoadSelector& selector : *ASelectors)
      if (selector.DataTypeDesc.empty() || SameTextAscii(selector.DataTypeDesc, ADataType.Descriptor()))
        table.GetTableData()->MakeSelection(*table.GetFieldDefs(), selector.Expression,
                                            TVDOBASDatabase::MultiJoker(), TVDOBASDatabase::SingleJoker());
  // Must come before the unit conversion, because the division by 100 counts on the stored units.
  SetOffsetDepths(ADatabase, ADataType, table);
  if (!AUnitSystem.empty()) table.UNITSYSTEM_ConvertValues(AUnitSystem, {});
  if (AMESLoadOptions.Contains(mlopt_InterpreteNumeric)) table.MakeMesLoadInterpretation();
  // Only data types with an offset field are sorted here, and only after their depths were set
  // above; an earlier sort would use the old depths.
  if (AMESLoadOptions.Contains(mlopt_SortByDepth) && ADataType.MESPARAM_DATTYPE_HasOffsetField()) {
    const std::int32_t depth = ADataType.MESPARAM_DATTYPE_FindDEPTHFieldIndex();
    if (depth >= 0) table.SortBySingleField(depth, 'N');
  }
  // Set as the last step, so an exception on the way does not mark the item as loaded.
  StateLoaded = true;
}

bool TGClass_DBData_DataType::LoadCore(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                       const TStringList& AIDs, TMESLoadOptions AMESLoadOptions,
                                       const TGClass_MesdataDataTypeInfo* ARangeSettings) {
  // An empty list is no failure: LoadDataType goes on and marks the item as loaded with what it
  // holds.
  if (AIDs.Count() == 0) return true;
  // SMPIDs are checked before the table check and any statement.
  if (AMESLoadOptions.Contains(mlopt_LoadSMPIds))
    for (std::int32_t i = 0; i < AIDs.Count(); ++i) ParseSMPID(AIDs[i]);
  if (VDO_StringContainsWildCard(AIDs[0]) && AIDs.Count() > 1) throw std::runtime_error("IERR:150212");
  MEASUREMENTS_CheckDataTypeStructures(ADatabase, ADataType);
  // A table that already has fields keeps them, so several loads can add to the same one.
  if (LoadedTable().GetFieldDefs()->FieldCount() == 0) PrepareLoadedTable(ADataType);
  const bool wildcard = VDO_StringContainsWildCard(AIDs[0]);
  TMesIDMap idMap;
  if (!LoadMESREG(ADatabase, ADataType, AIDs, idMap, AMESLoadOptions, ARangeSettings)) return false;
  // Without samples there is nothing to place values in, so the value tables are not read. The
  // result is false only if the request was cancelled.
  if (LoadedTable().RecordCount() == 0 || idMap.empty()) return !RequestCancelled();
  TStringList valueIDs;
  if (wildcard) {
    // The pattern becomes the distinct IDs of the samples just read, in the order they were read.
    const std::int32_t field = AMESLoadOptions.Contains(mlopt_LoadSMPIds) ? kLoadedSMPID : kLoadedINVID;
    std::vector<std::int32_t> positions;
    positions.reserve(idMap.size());
    for (const auto& [smpid, position] : idMap) positions.push_back(position);
    // The map need not run through positions in read order; positions 7, 5, 6 become 5, 6, 7 here.
    std::sort(positions.begin(), positions.end());
    std::unordered_map<std::string, bool> seen;
    for (const std::int32_t position : positions) {
      std::string id = LoadedTable().GetRecordFieldData(position, field);
      // Several samples can share one INVID, which is then listed once, at its first place.
      if (seen.emplace(id, true).second) valueIDs.Add(std::move(id));
    }
  } else {
    valueIDs.Assign(AIDs);
  }
  return LoadValues(ADatabase, ADataType, valueIDs, idMap, AMESLoadOptions, ARangeSettings);
}

bool TGClass_DBData_DataType::LoadMESREG(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType,
                                         std::string_view AInvid, TMESLoadOptions MESLoadOptions,
                                         const TGClass_MesdataDataTypeInfo* DataTypeInfo) {
  TStringList ids;
  ids.Add(std::string(AInvid));
  TMesIDMap idMap;
  // The map is thrown away, so this form serves callers that want the registry fields without a
  // value pass.
  return LoadMESREG(Database, DataType, ids, idMap, MESLoadOptions, DataTypeInfo);
}

bool TGClass_DBData_DataType::LoadMESREG(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType,
                                         const TStringList& IDs, TMesIDMap& IDColl, TMESLoadOptions MESLoadOptions,
                                         const TGClass_MesdataDataTypeInfo* DataTypeInfo) {
  if (IDs.Count() == 0) return true;
  const bool wildcard = VDO_StringContainsWildCard(IDs[0]);
  // Checked here as well as in LoadCore, because this method can also be called directly.
  if (wildcard && IDs.Count() > 1) throw std::runtime_error("IERR:150212");
  const bool smpids = MESLoadOptions.Contains(mlopt_LoadSMPIds);
  if (smpids)
    for (std::int32_t i = 0; i < IDs.Count(); ++i) ParseSMPID(IDs[i]);

  sql::TVDOTable registry;
  // A database without the registry table counts as a load without records, not as a failure.
  if (!Database.TABLE_SetStructureFromDatabaseStructure("MESREG", registry)) return true;
  if (DataType.INFO_UseTimeStamp()) SwitchSMPDATEToDateTime(registry);
  // The lower bound uses a column number, 3, as its parameter number. The field count is the first
  // number that is no column: with columns 0 to 8 the parameters are P3 and P9.
  const std::int32_t upperParam = registry.FieldDefs().GetFieldCount();
  const bool range = TimeRange(DataTypeInfo);

  // Order: the definition's descending flag only counts without a sort field.
  const TGClass_MeasurementDataType* definition = ProgramDefinition(DataType.Descriptor());
  const bool descending = definition != nullptr && definition->SortField().empty() && definition->SortFieldDown();
  std::string order = descending ? "INVID,SMPDATE DESC" : "INVID,SMPDATE";
  // Without time stamps SMPDATE holds the day alone, so samples of one day need SMPTIME for their
  // order. With time stamps the time is already part of SMPDATE.
  if (!DataType.INFO_UseTimeStamp()) order += descending ? ",SMPTIME DESC" : ",SMPTIME";

  TGClass_Table& table = LoadedTable();
  const std::int32_t parsmpid = Database.MESREGField_PARSMPID;
  const std::int32_t guid = Database.MESREGField_VARNIKGUID;
  const std::size_t total = static_cast<std::size_t>(IDs.Count());
  const std::size_t firstPosition = static_cast<std::size_t>(table.RecordCount());
  std::int32_t read = 0;
  for (std::size_t first = 0; first < total; first += kLoadIDBatchSize) {
    if (RequestCancelled()) break;
    const std::size_t count = std::min(kLoadIDBatchSize, total - first);
    // One pattern stands alone: later IDs were refused above.
    const TStringList batch = BatchIDs(IDs, first, wildcard && !smpids ? 1 : count);
    std::string condition = MEASUREMENTS_GetIDConditionMESREG(batch, DataType.Descriptor(), smpids);
    TVDOParams params;
    if (range) {
      condition += " AND " + RangeCondition(3, upperParam);
      AddRangeParams(params, *DataTypeInfo, 3, upperParam);
    }
    // The same table object serves each batch; uncleared, it would hand the rows of the last batch
    // on again as new records.
    registry.ClearRecords();
    Database.VDODatabase->ReadTableContent(Select(Database, "MES_MESREG", "*", condition, order), params, registry,
                                           ReadOptions());
    for (std::int32_t r = 0; r < registry.GetRecordCount(); ++r) {
      if (RequestCancelled()) break;
      const sql::TVDORecord& row = registry.Record(r);
      TGClass_Record* record = table.AppendRecord();
      record->SetValue(kLoadedINVID, row.GetValue(kRegINVID));
      record->SetValue(kLoadedINVTYPE, row.GetValue(kRegINVTYPE));
      record->SetValue(kLoadedSMPID, row.GetValue(kRegSMPID));
      record->SetValue(kLoadedSMPNAME, row.GetValue(kRegSMPNAME));
      record->SetValue(kLoadedSMPDATE, row.GetValue(kRegSMPDATE));
      record->SetValue(kLoadedSMPTIME, row.GetValue(kRegSMPTIME));
      // The database may lack these two columns, shown by a negative index; the fields of the new
      // record are then not set.
      if (parsmpid >= 0) record->SetValue(kLoadedPARSMPID, row.GetValue(parsmpid));
      if (guid >= 0) record->SetValue(kLoadedVARNIKGUID, row.GetValue(guid));
      // The record's real position: earlier records of the table stay where they are.
      std::int64_t key = 0;
      const std::string smpid = row.GetValue(kRegSMPID);
      std::from_chars(smpid.data(), smpid.data() + smpid.size(), key);
      // With 200 records in the table before the load, the first row gets position 200 and the
      // third 202. The counter runs on over all batches and must grow by one for each appended
      // record.
      IDColl[key] = static_cast<std::int32_t>(firstPosition) + read;
      ++read;
    }
    // One pattern reads everything at once.
    if (wildcard && !smpids) break;
  }
  if (RequestCancelled()) {
    // This drops records of earlier loads too. The map is emptied with them, since its positions
    // no longer point to anything.
    FreeLoadedRecords();
    IDColl.clear();
    return false;
  }
  return true;
}

bool TGClass_DBData_DataType::LoadValues(TGClass_Database& ADatabase, const TGClass_MeasurementDataType& ADataType,
                                         const TStringList& AIDs, const TMesIDMap& AIDMap,
                                         TMESLoadOptions AMESLoadOptions,
                                         const TGClass_MesdataDataTypeInfo* ARangeSettings) {
  const bool smpids = AMESLoadOptions.Contains(mlopt_LoadSMPIds);
  const bool extensions = AMESLoadOptions.Contains(mlopt_LoadExtMesVal);
  // Chooses between two layouts: one row per sample with a column per parameter (TAB01, with TAB02
  // for the extensions), or one row per value (VAL01, TXT01 and DAT01).
  const bool sdm = ADataType.Option_SDM();
  const bool range = TimeRange(ARangeSettings);
  TGClass_Table& table = LoadedTable();

  TWorkTableDef work[5];
  // The order is fixed, since the code below picks the tables by index: 0 and 1 for the first
  // layout, 2 to 4 for the second.
  const std::string suffixes[5] = {"TAB01", "TAB02", "VAL01", "TXT01", "DAT01"};
  for (std::int32_t w = 0; w < 5; ++w) {
    work[w].Descriptor = ADataType.Descriptor() + suffixes[w];
    work[w].Present = ADatabase.TABLE_SetStructureFromDatabaseStructure(work[w].Descriptor, work[w].Table);
    if (w == 0 && work[w].Present && ADataType.INFO_UseTimeStamp()) SwitchSMPDATEToDateTime(work[w].Table);
    // The wide table has neither a single value column nor extension columns, so the search below
    // is for the long tables.
    if (w == 0 || !work[w].Present) continue;
    // The first of the three names that the table has gives its value column; if it has none, the
    // index stays -1.
    for (std::string_view column : {"MESVALUE", "MESTEXT", "MESDATE"}) {
      work[w].ValueColumn = work[w].Table.FieldDefs().FindFieldIndex(column);
      if (work[w].ValueColumn >= 0) break;
    }
    const sql::TVDOFieldDefs& fields = work[w].Table.FieldDefs();
    // Columns are recognised by name, so a table brings just the extensions it really has.
    for (std::int32_t i = 0; i < fields.GetFieldCount(); ++i)
      if (const TMesValueExtensionType* type = FindMesValueExtensionType(fields.GetFieldDef_Intf(i)->GetFieldName()))
        work[w].Extensions.Insert(std::make_unique<TMesValueExtensionItem>(type->MVExt_Value, type->MVExt_Read, i));
  }
  // A parameter number beyond the table's column numbers, as in LoadMESREG; here the date is
  // column 4.
  const std::int32_t upperParam = work[0].Table.FieldDefs().GetFieldCount();
  std::map<std::int32_t, std::int32_t> orderedParamMap;
  ADataType.FIELDDEFS_GetParamIDMap(orderedParamMap);
  // Looked up once per long row: hashed.
  const TParamIDMap paramMap(orderedParamMap.begin(), orderedParamMap.end());

  const std::size_t total = static_cast<std::size_t>(AIDs.Count());
  for (std::size_t first = 0; first < total; first += kLoadIDBatchSize) {
    if (RequestCancelled()) break;
    const std::size_t count = std::min(kLoadIDBatchSize, total - first);
    // All five are cleared, also those not read in this layout, so no batch merges rows of the one
    // before.
    for (TWorkTableDef& w : work) w.Table.ClearRecords();
    const TStringList batch = BatchIDs(AIDs, first, count);
    const std::string idCondition =
        "(" + (smpids ? TGClass_MeasurementDescription::SQL_GetClauselSMPIDList(batch)
                      : TGClass_MeasurementDescription::SQL_GetClauselINVIDList(batch)) + ")";
    auto read = [&](TWorkTableDef& w, std::string_view condition, std::string_view order, const TVDOParams& params) {
      if (!w.Present) return;
      ADatabase.VDODatabase->ReadTableContent(Select(ADatabase, "MES_" + w.Descriptor, "*", condition, order), params,
                                              w.Table, ReadOptions());
    };
    if (sdm) {
      std::string condition = idCondition;
      TVDOParams params;
      if (range) {
        condition += " AND " + RangeCondition(4, upperParam);
        AddRangeParams(params, *ARangeSettings, 4, upperParam);
      }
      read(work[0], condition, "", params);
      if (extensions) read(work[1], idCondition, "SMPID", {});
    } else {
      // These reads have no date condition. With a time range, rows of samples outside it come
      // along too, but find no entry in the ID map and are passed over.
      for (std::int32_t w = 2; w < 5; ++w) read(work[w], idCondition, "SMPID", {});
    }
    // Asked again after the reads, so that a cancelled request does not merge a batch that is
    // thrown away below.
    if (RequestCancelled()) break;
    if (sdm) {
      const sql::TVDOTable& rows = work[0].Table;
      const std::int32_t columns = rows.FieldDefs().GetFieldCount();
      for (std::int32_t r = 0; r < rows.GetRecordCount(); ++r) {
        const sql::TVDORecord& row = rows.Record(r);
        const std::string smpid = row.GetValue(2);
        std::int64_t key = 0;
        // A row whose SMPID is no number cannot belong to a loaded record and is skipped.
        if (std::from_chars(smpid.data(), smpid.data() + smpid.size(), key).ec != std::errc()) continue;
        const auto found = AIDMap.find(key);
        if (found == AIDMap.end() || found->second >= table.RecordCount()) continue;
        TGClass_Record* record = table.GetRecord(found->second);
        // Column c above 5 is field c + 2: PARSMPID and VARNIKGUID are not stored there.
        for (std::int32_t c = 6; c < columns; ++c) {
          const std::string value = row.GetValue(c);
          // Column 6 goes to field 8. In a table of 20 fields column 17 fills the last one, field
          // 19, and column 18 is left out. An empty cell does not overwrite what the field holds.
          if (!value.empty() && c + 2 < table.GetFieldDefs()->FieldCount()) record->SetValue(c + 2, value);
        }
      }
      // The values from TAB01 are already in place, so this merge fills only fields still empty
      // and adds the extensions.
      if (extensions) MergeLongRows(work[1], table, AIDMap, paramMap, true);
    } else {
      // The order decides between tables: if VAL01 and TXT01 both have a value for the same
      // parameter of a sample, the one from VAL01 stays.
      for (std::int32_t w = 2; w < 5; ++w) MergeLongRows(work[w], table, AIDMap, paramMap, extensions);
    }
  }
  if (RequestCancelled()) {
    FreeLoadedRecords();
    return false;
  }

  // Order: by INVID and the sort field, then grouped by the ID list.
  const TGClass_MeasurementDataType* definition = ProgramDefinition(ADataType.Descriptor());
  // An offset field goes before the sort field of the definition, and it sorts ascending.
  std::int32_t sortField = ADataType.MESPARAM_DATTYPE_GetOffsetFieldIndex();
  bool down = false;
  if (sortField < 0 && definition != nullptr && !definition->SortField().empty()) {
    // If the name matches no field the index is negative, and the records keep the order in which
    // they were read.
    sortField = table.FindFieldIndex(BracketedSortField(definition->SortField()));
    down = definition->SortFieldDown();
  }
  if (sortField >= 0) table.SortByField(kLoadedINVID, sortField, down, false);
  // With a single ID there is nothing to group, and the sorted table stays as it is.
  if (AIDs.Count() > 1) {
    // One pass over a map from ID to its records; records of other IDs are dropped.
    const std::int32_t keyField = smpids ? kLoadedSMPID : kLoadedINVID;
    TGClass_TableData& data = *table.GetTableData();
    // Detached all at once: taking the first record one by one shifts the rest each time.
    std::vector<std::unique_ptr<TG_Object>> records = data.DeleteAll();
    std::unordered_map<std::string, std::vector<std::size_t>> byID;
    // Indexes are gathered in ascending order, so within one ID the records keep the order of the
    // sort above.
    for (std::size_t i = 0; i < records.size(); ++i)
      byID[static_cast<TGClass_Record*>(records[i].get())->GetValue(keyField)].push_back(i);
    for (std::int32_t i = 0; i < AIDs.Count(); ++i) {
      // The request is asked at every tenth ID, which keeps the check cheap in long lists.
      if (i % 10 == 0 && RequestCancelled()) break;
      const auto found = byID.find(AIDs[i]);
      if (found == byID.end()) continue;
      for (const std::size_t index : found->second) data.Insert(std::move(records[index]));
      // An ID listed twice must not find its records again, as they were moved out and would be
      // inserted as null.
      byID.erase(found);
    }
    if (RequestCancelled()) {
      // Part of the records is back in the table and part still in the local list. Clearing the
      // table and leaving drops both.
      FreeLoadedRecords();
      return false;
    }
  }
  return true;
}

void TGClass_DBData_DataType::GetChildSMPIDs(TGClass_Database& Database, std::string_view DataTypeDesc,
                                             std::string_view ParentSMPID, TStringList& SMPIds) {
  // The parent ID goes into the statement as a parsed number, so a text that is no integer throws
  // before anything is read.
  const std::string condition = "(PARSMPID=" + std::to_string(ParseSMPID(ParentSMPID)) +
                                ") AND (DAT_TYPE=" + SqlTextLiteral(DataTypeDesc) + ")";
  TStringList values;
  Database.VDODatabase->ReadFieldValues(Select(Database, "MES_MESREG", "SMPID", condition, ""), values);
  // Found IDs are added to what the caller's list already holds; it is not cleared first.
  for (std::int32_t i = 0; i < values.Count(); ++i) SMPIds.Add(values[i]);
}

void TGClass_DBData_DataType::RefreshSMPIds(TGClass_Database& Database, const TGClass_MeasurementDataType& DataType,
                                            const TStringList& SMPIDs, TMESLoadOptions MESLoadOptions) {
  TGClass_Table& table = LoadedTable();
  std::unordered_map<std::string, bool> listed;
  for (std::int32_t i = 0; i < SMPIDs.Count(); ++i) listed[SMPIDs[i]] = true;
  // Runs from the end, so a deletion does not shift records still to be checked. A listed sample
  // that the database no longer returns therefore vanishes from the table.
  for (std::int32_t i = table.RecordCount() - 1; i >= 0; --i)
    if (listed.count(table.GetRecordFieldData(i, kLoadedSMPID)) != 0) table.DeleteRecord(i);
  // Loaded into an item of its own: a load groups its table by the ID list and drops other
  // records, and a cancelled one clears it, either of which would cost this table the samples that
  // were not listed.
  TGClass_DBData_DataType fresh;
  // The list holds SMPIDs whatever the caller's options say; without this they would be read as
  // INVIDs.
  MESLoadOptions.Include(mlopt_LoadSMPIds);
  fresh.LoadDataType(Database, DataType, SMPIDs, MESLoadOptions, nullptr, nullptr, "");
  if (table.GetFieldDefs()->FieldCount() == 0) PrepareLoadedTable(DataType);
  TGClass_Table& loaded = *fresh.LoadedDataTypeTable();
  for (std::int32_t i = 0; i < loaded.RecordCount(); ++i) table.AddRecord(loaded.GetRecord(i));
}

void TGClass_DBData_DataType::UnLoadMesdataDataType(bool RemoveInfoLoader) {
  FreeLoadedRecords();
  // Callers that only change the time interval pass false and so keep the statistics and ruler for
  // the next load.
  if (RemoveInfoLoader) FDataTypeInfoLoader.reset();
  StateLoaded = false;
}

void TGClass_DBData_DataType::GetLoadedInvidList(TStringList& InvIdList) const {
  std::unordered_map<std::string, bool> seen;
  const TGClass_Table& table = LoadedTable();
  for (std::int32_t i = 0; i < table.RecordCount(); ++i) {
    std::string invid = table.GetRecordFieldData(i, kLoadedINVID);
    // Each INVID is added once, in the order of its first record.
    if (seen.emplace(invid, true).second) InvIdList.Add(std::move(invid));
  }
}

void TGClass_DBData_DataType::VarnikClassNeeded(TG_Varnik& AVarnikClass, std::int32_t AFieldIndex) const {
  const TGClass_Table& table = LoadedTable();
  // Only the first record is read. Without a record, or with an empty field, the given object
  // stays as it was.
  if (table.RecordCount() == 0) return;
  const std::string xml = table.GetRecordFieldData(0, AFieldIndex);
  if (xml.empty()) return;
  AVarnikClass.LoadFromClassXMLString(xml);
}

void TGClass_DBData_DataType::InitDataTypeInfoLoader(const TGClass_MeasurementDataType& DataType,
                                                     TGClass_Database& Database, const TStringList& IDs) {
  // An existing loader stays with its own IDs and settings, and the arguments are ignored; to
  // start afresh, unload with RemoveInfoLoader set first.
  if (FDataTypeInfoLoader) return;
  FDataTypeInfoLoader = TG_Varnik::CreateRoot<TGClass_MesdataDataTypeInfoLoader>();
  // Data type and database are held as plain pointers, so both must outlive the loader.
  FDataTypeInfoLoader->DataType = &DataType;
  FDataTypeInfoLoader->Database = &Database;
  TGClass_MesdataDataTypeInfo& info = *FDataTypeInfoLoader->GetDataTypeInfo();
  info.FUseTimeStamp = DataType.INFO_UseTimeStamp();
  info.FIDs.AddStrings(IDs);
  const TGClass_MeasurementDataType* definition = ProgramDefinition(DataType.Descriptor());
  // Without load options in the program's definition the info object keeps its own defaults.
  if (const TGClass_MeasurementDataTypeLoadOptions* options = definition != nullptr ? definition->LoadOptions() : nullptr) {
    info.SetRecordLoadMax(options->InitiallyRecordCount());
    info.FBuildMesFrequency = options->BuildMesFrequency();
  }
}

void TGClass_DBData_DataType::ReduceToRange(double RangeStart, double RangeEnd) {
  TGClass_Table& table = LoadedTable();
  for (std::int32_t i = table.RecordCount() - 1; i >= 0; --i) {
    const double time = table.GetRecord(i)->GetValueTimeStamp(kLoadedSMPDATE, kLoadedSMPTIME);
    // The end is exclusive, as in the load's date condition: for a range from 100 to 101 a record
    // at 100 stays and one at 101 goes.
    if (time < RangeStart || time >= RangeEnd) table.DeleteRecord(i);
  }
}

// ---- TGClass_DBData_DataTypes ----

void TGClass_DBData_DataTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_DBData_DataType::StaticVarnikClass();
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::DataType(std::int32_t index) const {
  // Null when the item is of another class, so the loops below test it before use.
  return dynamic_cast<TGClass_DBData_DataType*>(CollectionItemClass(index));
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::FindMesdataDataType(std::string_view DatTypeDesc) const {
  // Upper and lower case of ASCII letters make no difference, and the first match wins.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DBData_DataType* item = DataType(i); item != nullptr && SameTextAscii(item->DataTypeDesc(), DatTypeDesc))
      return item;
  return nullptr;
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::AddMesdataDataType() {
  return dynamic_cast<TGClass_DBData_DataType*>(AddClassToCollection(TGClass_DBData_DataType::StaticVarnikClass()));
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::NeedMesdataDataType(const TGClass_MeasurementDataType& DataType,
                                                                      bool AssignTableStructures) {
  // An item already there is returned unchanged, so the structure argument matters only for a new
  // one.
  if (TGClass_DBData_DataType* found = FindMesdataDataType(DataType.Descriptor())) return found;
  TGClass_DBData_DataType* item = AddMesdataDataType();
  if (item != nullptr) item->InitializeDataType(DataType, AssignTableStructures);
  return item;
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::NeedMesdataDataType(
    const TGClass_MeasurementDataType& DataType, const std::shared_ptr<const TGClass_TableStructure>& APreparedStructure) {
  if (TGClass_DBData_DataType* found = FindMesdataDataType(DataType.Descriptor())) return found;
  TGClass_DBData_DataType* item = AddMesdataDataType();
  // The item gets its own share of the structure, so the caller can pass the same one on for
  // further data types.
  if (item != nullptr) item->InitializeDataType(DataType, APreparedStructure);
  return item;
}

bool TGClass_DBData_DataTypes::HasLoadedMesdataDataType(std::string_view DatTypeDesc) const {
  return FindLoadedMesdataDataType(DatTypeDesc) != nullptr;
}

TGClass_DBData_DataType* TGClass_DBData_DataTypes::FindLoadedMesdataDataType(std::string_view DatTypeDesc) const {
  TGClass_DBData_DataType* found = FindMesdataDataType(DatTypeDesc);
  // An item can exist with no finished load, for instance right after NeedMesdataDataType; it
  // counts as not found here.
  return found != nullptr && found->StateLoaded ? found : nullptr;
}

void TGClass_DBData_DataTypes::UnloadMesdataDataTypes() {
  // The items themselves stay in the collection with their descriptors; their records and info
  // loaders go.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DBData_DataType* item = DataType(i)) item->UnLoadMesdataDataType(true);
}

void ProvideLoadedDataTypeClasses() {
  ProvideVarnikClass(kDBData_DataTypeClassID, TGClass_DBData_DataType::StaticVarnikClass());
  ProvideVarnikClass(kDBData_DataTypesClassID, TGClass_DBData_DataTypes::StaticVarnikClass());
}

}  // namespace varnik
