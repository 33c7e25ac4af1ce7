// The measurement list of an object list: its load, one read per project group and data type,
// and the link structure of the summary tables. A frame's list holds 1,000 INVIDs x 20 data types
// and more: the 20,000 entries share their data type's table structure and make their tables only
// when looked at, so the load stays near the cost of its reads (about 1.2 times, SummaryTableBench).
#include "objects/measurements/MeasurementList.h"

#include <utility>

#include "catalogues/measurements/ComplexDataTypeJoin.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ClassIdTable.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/RequestCancel.h"
#include "core/util/SharedRecords.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"

namespace varnik {

// Connects INVIDs to their measurement records and lays out the columns that summary tables are
// built on. Loading files the records of each joint read into per-INVID entries held in the Invids
// map, whose loaded flags let later calls skip finished work. The layout half works on
// FMesDescription, the list's own description, whereas loading looks data types up in the
// description of the database. A caller that wants a layout therefore fills FMesDescription with
// InitalizeMeasurementDescription before calling PrepareLinkStructure. That method records every
// column position in a TIDO_Linker, whose parts sort by StateIndex.
VARNIK_CLASS_DEFINE(TGClass_MesdataInvidList, TG_Varnik, "TGClass_MesdataInvidList")

namespace {

// The project ID is the INVID's head.
constexpr int kProjectIDChars = 6;
constexpr std::int32_t kGeneralDataTable = 1;
constexpr std::int32_t kFilterTable = 8;
constexpr std::int32_t kSampleTable = 9;

// INVIDs of one project, in list order.
struct TProjectGroup {
  std::string ProjectID;
  TStringList Invids;
};

// Groups keep the order in which their projects are first met. The key is upper-cased, so
// "abc001X" and "ABC001Y" share one group, which keeps the spelling of its first INVID as
// ProjectID. The map stores positions instead of pointers because push_back can move the groups.
std::vector<TProjectGroup> GroupByProject(const TStringList& AInvidList) {
  std::vector<TProjectGroup> groups;
  std::map<std::string, std::size_t, std::less<>> byKey;
  for (const std::string& invid : AInvidList) {
    std::string projectID = CopyLeft(invid, kProjectIDChars);
    const auto [found, added] = byKey.try_emplace(UpperCaseAscii(projectID), groups.size());
    if (added) groups.push_back({std::move(projectID), {}});
    groups[found->second].Invids.Add(invid);
  }
  return groups;
}

// A database without user rights hides nothing.
bool IsHiddenProject(const TGClass_Database& ADatabase, std::string_view AProjectID) {
  return ADatabase.UserRights != nullptr && ADatabase.UserRights->IsHiddenProject(AProjectID);
}

TGClass_FieldDefs& FieldDefsOf(TGClass_Table& ATable) { return *ATable.GetTableStructure()->GetFieldDefs(); }

// Copies go behind the fields already there, so column numbers handed out earlier stay valid.
void AppendStructureFields(TGClass_FieldDefs& ADestination, const TGClass_TableStructure& AStructure) {
  const TGClass_FieldDefs& source = *AStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < source.FieldCount(); ++i)
    ADestination.InsertFieldDefCopy(ADestination.FieldCount(), *source.FieldDef(i));
}

// Every table structure of the general data (table type 1) of the object's type, in definition
// order.
void AppendGeneralDataStructures(const TGClass_VarnikObject& AVarnikObject, TGClass_FieldDefs& ADestination) {
  const TGClass_ObjectTypeDefinitions* definitions = AVarnikObject.VarnikObjectDefinitions();
  if (definitions == nullptr) return;
  for (TGClass_TableStructure* structure : definitions->ObjectTypeDataStructures(AVarnikObject.ObjectDescriptor()))
    if (structure->GetDescription()->Tab_Type() == kGeneralDataTable) AppendStructureFields(ADestination, *structure);
}

// The object's own table of that type; false when it has none.
bool AppendObjectTable(const TGClass_VarnikObject& AVarnikObject, std::int32_t ATableType,
                       TGClass_FieldDefs& ADestination) {
  const TGClass_TableStructure* structure = AVarnikObject.TABLES_FindDataStructure(ATableType, false);
  if (structure == nullptr) return false;
  AppendStructureFields(ADestination, *structure);
  return true;
}

}  // namespace

// ---- Link parts and linker ----

TIDO_LinkPart::~TIDO_LinkPart() { ClearPartData(); }

// A borrowed table returns early and is never deleted here. An owned one is set to null after the
// delete, so the destructor can run this again after an explicit call.
void TIDO_LinkPart::ClearPartData() {
  if (!FreePartData) return;
  delete PartData;
  PartData = nullptr;
}

// Compares instead of subtracting, so no pair of values can overflow. Zero for equal indexes
// leaves their order to the collection.
int TIDO_LinkPartComparer(const TIDO_LinkPart* a, const TIDO_LinkPart* b) {
  return a->StateIndex < b->StateIndex ? -1 : a->StateIndex > b->StateIndex ? 1 : 0;
}

TIDO_Linker::TIDO_Linker() : TVarnikObjectSortedCollection<TIDO_LinkPart>(TIDO_LinkPartComparer) {}

// Parts are sorted by StateIndex, which PrepareLinkStructure takes from the position in
// DTListMain, so the hit is the earliest listed data type that has records.
TIDO_LinkPart* TIDO_Linker::SearchPartWithData() const {
  for (TIDO_LinkPart* part : *this)
    if (part->StateIndex != kLinkPartStateIndex && part->PartData != nullptr && part->PartData->RecordCount() > 0)
      return part;
  return nullptr;
}

void TIDO_Linker::ClearPartData() {
  for (TIDO_LinkPart* part : *this) part->ClearPartData();
}

// ---- The list ----

TGClass_MesdataInvidList::TGClass_MesdataInvidList() { InitRuntime(); }
TGClass_MesdataInvidList::~TGClass_MesdataInvidList() { FreeRuntime(); }

// Drops the loaded sets but keeps an existing description object, so a pointer from
// MesDescription() survives a repeated call.
void TGClass_MesdataInvidList::InitRuntime() {
  Invids.clear();
  if (!FMesDescription) FMesDescription = TG_Varnik::CreateRuntime<TGClass_MeasurementDescription>();
}

// After this FMesDescription is null, and InitalizeMeasurementDescription and PrepareLinkStructure
// use it without a check: InitRuntime has to run before either of them.
void TGClass_MesdataInvidList::FreeRuntime() {
  Invids.clear();
  FMesDescription.reset();
}

// The list keeps ownership, and the pointer ends with UnloadData, InitRuntime or FreeRuntime. A
// set that is found may still be unloaded, because entries are created before their read starts.
TGClass_DBData_Measurements* TGClass_MesdataInvidList::GetInvidMesdataData(std::string_view AInvid) const {
  const auto found = Invids.find(AInvid);
  return found != Invids.end() ? found->second.get() : nullptr;
}

// The description stays, so layouts still work, and the next load starts from nothing.
void TGClass_MesdataInvidList::UnloadData() { Invids.clear(); }

void TGClass_MesdataInvidList::InitalizeMeasurementDescription(
    const TGClass_MeasurementDescription& AMeasurementDescription, std::string_view AUnitSystem) {
  // The assignment comes first so that the unit system is applied to the data types just taken
  // over.
  FMesDescription->AssignClass(&AMeasurementDescription);
  if (TGClass_MeasurementDataTypes* dataTypes = FMesDescription->GetDataTypes())
    dataTypes->UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
}

// Two projects and three data types cost at most six reads, however many INVIDs are listed.
// Everything finished before a cancelled request stays loaded, and calling again with the same
// lists picks up the remainder.
void TGClass_MesdataInvidList::LoadDataGraphic(std::string_view ADatabaseName, const TStringList& AInvidList,
                                               const TStringList& ADatTypList, TInvIDList_LoadOptions ALoadOptions,
                                               std::string_view AUnitSystem) {
  TGClass_Databases* databases = ConfiguredDatabases();
  TGClass_Database* database = databases != nullptr ? databases->FindDataBase(ADatabaseName) : nullptr;
  if (database == nullptr) return;
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*database);
  if (description == nullptr) return;
  const bool withStructures = !ALoadOptions.Contains(ivllo_WithoutTableStructures);
  const TMESLoadOptions loadOptions{mlopt_LoadExtMesVal, mlopt_InterpreteNumeric};
  for (const TProjectGroup& group : GroupByProject(AInvidList)) {
    if (RequestCancelled()) return;
    // Rows of hidden projects are dropped everywhere else too: their entries stay unloaded.
    if (IsHiddenProject(*database, group.ProjectID)) continue;
    // A fresh copy for each group, because widening changes the list and the caller's list is
    // const.
    TStringList dataTypes = ADatTypList;
    // Widened without touching the join flags of the database's description, which every frame shares.
    if (ALoadOptions.Contains(ivllo_LoadComplexSubDatTypes)) description->COMPLEX_WidenComplexList(dataTypes);
    for (const std::string& descriptor : dataTypes) {
      // Descriptors the database does not know are skipped without a message.
      const TGClass_MeasurementDataType* dataType = description->DATATYPE_COMPLEX_FindDataType(descriptor);
      if (dataType == nullptr) continue;
      // One structure per data type, copied into an entry only when its table is looked at.
      const std::shared_ptr<const TGClass_TableStructure> structure =
          withStructures ? TGClass_DBData_DataType::PrepareLoadedStructure(*dataType) : nullptr;
      TStringList toLoad;
      // The entries waiting for this read by their INVID (keys view the group's list): records of
      // any other INVID are dropped.
      std::map<std::string_view, TGClass_DBData_DataType*, std::less<>> pending;
      for (const std::string& invid : group.Invids) {
        // The entry is created even if the read later fails or finds nothing, so its presence does
        // not mean that data was loaded.
        auto& entry = Invids[invid];
        if (!entry) {
          entry = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
          entry->SetMesdataDataINVID(invid);
        }
        TGClass_DBData_DataType* own = entry->GetDBData_DataTypes()->NeedMesdataDataType(*dataType, structure);
        // An INVID listed twice fails the second try_emplace and is requested once. Entries loaded
        // by an earlier call are left out, which keeps their records from being appended again.
        if (own != nullptr && !own->StateLoaded && pending.try_emplace(invid, own).second) toLoad.Add(invid);
      }
      if (RequestCancelled()) return;
      // With everything loaded already there is no read at all, so repeated calls for the same
      // data stay cheap.
      if (toLoad.Empty()) continue;
      // A temporary data type receives the records of all requested INVIDs at once; they are then
      // dealt out to the entries.
      auto read = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      read->InitializeDataType(*dataType, true);
      read->LoadDataType(*database, *dataType, toLoad, loadOptions, nullptr, nullptr, AUnitSystem);
      // An aborted read has freed its records: the INVIDs stay unloaded for the next call.
      if (!read->StateLoaded || RequestCancelled()) return;
      // Takes the records out of the temporary table with their ownership. Those that find no
      // entry below are freed with this vector.
      std::vector<std::unique_ptr<TG_Object>> records = read->LoadedDataTypeTable()->GetTableData()->DeleteAll();
      // Records come in INVID order: one look-up per INVID.
      auto target = pending.end();
      for (std::unique_ptr<TG_Object>& object : records) {
        const std::string_view invid = static_cast<const TGClass_Record*>(object.get())->GetValueView(kLoadedINVID);
        // Searches only when the INVID changes: 500 records for two INVIDs need two searches. The
        // comparison uses the map's key, which views the group's list and so stays valid after the
        // previous record was moved away.
        if (target == pending.end() || target->first != invid) target = pending.find(invid);
        if (target != pending.end()) target->second->AppendLoadedRecord(std::move(object));
      }
      // INVIDs without a single record are marked too, otherwise each later call would ask the
      // database for them again.
      for (const auto& [invid, own] : pending) own->StateLoaded = true;
    }
  }
}

void TGClass_MesdataInvidList::LoadDataGraphic(std::string_view ADatabaseName, std::string_view AInvid,
                                               const TStringList& ADatTypList, TInvIDList_LoadOptions ALoadOptions,
                                               std::string_view AUnitSystem) {
  // The shorter overloads wrap their single values in lists and end in the list version, so hidden
  // projects and cancelling are handled in one place.
  TStringList invids;
  invids.Add(std::string(AInvid));
  LoadDataGraphic(ADatabaseName, invids, ADatTypList, ALoadOptions, AUnitSystem);
}

void TGClass_MesdataInvidList::LoadDataGraphic(std::string_view ADatabaseName, std::string_view AInvid,
                                               std::string_view ADatType, TInvIDList_LoadOptions ALoadOptions,
                                               std::string_view AUnitSystem) {
  TStringList dataTypes;
  dataTypes.Add(std::string(ADatType));
  LoadDataGraphic(ADatabaseName, AInvid, dataTypes, ALoadOptions, AUnitSystem);
}

// ---- Link structure ----

std::int32_t AddBegOffField(TGClass_Table& ResultTable, std::int32_t DepthColumn, std::string_view Name) {
  TGClass_FieldDefs& fields = FieldDefsOf(ResultTable);
  // PrepareLinkStructure passes -1 when no part has a depth field, which leads to the plain
  // Double. A copied field takes over the definition of the depth column and only its names are
  // replaced.
  if (DepthColumn >= 0 && DepthColumn < fields.FieldCount()) {
    TGClass_FieldDef* copy = fields.InsertFieldDefCopy(fields.FieldCount(), *fields.FieldDef(DepthColumn));
    copy->SetField_Name(Name);
    copy->SetField_Long(Name);
  } else {
    fields.AddDoubleFieldDef(Name, Name);
  }
  return fields.FieldCount() - 1;
}

// Columns are laid out as measurement parts, begin-plus-offset column, then object fields. With
// two parts of 5 and 3 fields, SumStrStart is 0 and 5, MESCBEGPOFF is 8 and GenDataStart is 9.
// Pass a fresh Linker: parts and DepthFields are only added to, and LinkOffsets is only ever set
// to true. An INVID type other than sample, filter or general data returns false with the fields
// already cleared.
bool TGClass_MesdataInvidList::PrepareLinkStructure(const TGClass_VarnikObject* AVarnikObject,
                                                    std::int32_t INVIDType, const TStringList& DATTYPESList,
                                                    TSVO_InterpretationTypes Options, TIDO_Linker& Linker,
                                                    TGClass_Table& ResultTable) {
  TGClass_TableStructure& structure = *ResultTable.GetTableStructure();
  structure.GetDescription()->SetTab_Type(static_cast<std::uint16_t>(INVIDType));
  TGClass_FieldDefs& fields = *structure.GetFieldDefs();
  // Column numbers stored in Linker count from zero, so the table has to start empty.
  fields.ClearFields();
  if (INVIDType == kSampleTable)
    Linker.LinkType = tidolt_smpname;
  else if (INVIDType == kFilterTable || INVIDType == kGeneralDataTable)
    Linker.LinkType = tidolt_smpdate;
  else
    return false;
  Linker.INVIDType = INVIDType;
  // Has to run before the loop, which walks DTListMain.
  FMesDescription->COMPLEX_PrepareJoin(DATTYPESList, Linker.DTListMain);

  bool result = false;
  std::int32_t firstDepth = -1;
  for (std::int32_t i = 0; i < Linker.DTListMain.Count(); ++i) {
    const std::string& descriptor = Linker.DTListMain[i];
    TGClass_MeasurementDataType* dataType = FMesDescription->DATATYPE_ROOT_FindDataType(descriptor);
    // A skipped descriptor still uses up its index, so StateIndex may have gaps; only the order
    // matters.
    if (dataType == nullptr) continue;
    auto part = std::make_unique<TIDO_LinkPart>();
    part->DatTypeDesc = descriptor;
    part->RootDatType = dataType;
    const bool joined = dataType->ComplexDataTypeJoin.HasSelectedSubs;
    // Declared outside the branch because source refers to it until the fields are copied.
    std::unique_ptr<TGClass_FieldDefs> complete;
    if (!joined) {
      complete = TG_Varnik::CreateRuntime<TGClass_FieldDefs>();
      dataType->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*complete, dtfltp_CompleteTable);
    }
    const TGClass_FieldDefs& source =
        joined ? *dataType->ComplexDataTypeJoin.ComplexStructure().GetFieldDefs() : *complete;
    const std::int32_t start = fields.FieldCount();
    for (std::int32_t k = 0; k < source.FieldCount(); ++k) {
      TGClass_FieldDef* copy = fields.InsertFieldDefCopy(fields.FieldCount(), *source.FieldDef(k));
      // Two kinds of position are kept: DepthFields holds columns of the result table, while
      // OffsetField holds k, the position inside the part. A field at k = 2 of a part starting at
      // 5 is column 7.
      const std::int32_t column = fields.FieldCount() - 1;
      if (copy->IsDEPTHField()) {
        Linker.DepthFields.push_back(column);
        if (firstDepth == -1) firstDepth = column;
      }
      // The prefix keeps equal field names of different data types apart: VALUE of type WL becomes
      // "WL:VALUE". Joined structures keep the names they come with.
      if (!joined) copy->SetField_Name(descriptor + ":" + copy->Field_Name());
      if (part->OffsetField == -1 && copy->IsMesParamOffset()) {
        part->OffsetField = k;
        Linker.LinkOffsets = true;
      }
    }
    // Only the order of the parts changes, not that of the columns. If a state type is listed
    // first and a normal type second, the state columns come first in the table, but the linker
    // holds the normal part (1) before the state part (999).
    part->StateIndex = dataType->Option_DescribeStateOrDefaults() ? kLinkPartStateIndex : i;
    part->SumStrStart = start;
    part->PartFieldCnt = source.FieldCount();
    // An offset field takes precedence. Otherwise samples link by name (3), and filters and
    // general data by date (4). Like OffsetField, this is a position within the part.
    part->LinkField = part->OffsetField != -1                  ? part->OffsetField
                      : Linker.LinkType == tidolt_smpdate ? kLinkFieldSmpDate
                                                          : kLinkFieldSmpName;
    Linker.Insert(std::move(part));
  }
  // Without a measurement field there is no begin-plus-offset column, and MESCBEGPOFF stays -1.
  if (fields.FieldCount() > 0) {
    result = true;
    Linker.MESCBEGPOFF = AddBegOffField(ResultTable, firstDepth, "___:%BEG+OFF");
  }

  const TGClass_TableStructure* objectStructure =
      AVarnikObject != nullptr ? AVarnikObject->TABLES_FindDataStructure(INVIDType, false) : nullptr;
  // Without an object, or without a table of this type, the answer depends on the measurement
  // fields alone and GenDataStart stays -1.
  if (objectStructure == nullptr) return result;
  Linker.GenDataStart = fields.FieldCount();
  if (INVIDType == kGeneralDataTable) {
    // Takes in all general data structures of the object type, not only the one found above.
    AppendGeneralDataStructures(*AVarnikObject, fields);
    Linker.ZBegField = fields.FindFieldIndex("ZCOORDB");
    return true;
  }
  AppendStructureFields(fields, *objectStructure);
  Linker.ZBegField = fields.FindFieldIndex("INVZBEG");
  // Samples get columns for a ground description. If 12 fields exist, the text is column 12, its
  // from and to depths are 13 and 14, and the ground unit is 15.
  if (IsSampleObjectType(objectStructure->GetDescription()->Tab_Desc())) {
    fields.AddMemoFieldDef("%GEOLDESC", "%GEOLDESC");
    Linker.MESCGEOLDESC = fields.FieldCount() - 1;
    Linker.SMPGEOLDESC_FROM = AddBegOffField(ResultTable, firstDepth, "%GEOLDESC_FROM");
    Linker.SMPGEOLDESC_TO = AddBegOffField(ResultTable, firstDepth, "%GEOLDESC_TO");
    fields.AddTextFieldDef("%GEOLDESC_GROUNDUNIT", 50, "%GEOLDESC_GROUNDUNIT");
    // Stored before the style fields are added, since afterwards the last column could be one of
    // theirs.
    Linker.SMPGROUNDUNIT = fields.FieldCount() - 1;
    if (Options.Contains(tsvo_TranslateSpecialStyleSheets))
      if (const TGClass_ObjectTypeDefinitions* definitions = AVarnikObject->VarnikObjectDefinitions())
        GroundDescriptionConfigs().AddSpecialTranslationStyleFields(
            definitions->GroundDescription_GetObjectStructureDescriptor(), fields);
  }
  return true;
}

// Unlike PrepareLinkStructure this keeps the fields already in ResultTable. Type 8 or 9 adds that
// one table, 0 adds filter, sample and general data in this order, and any other type adds general
// data only.
void TGClass_MesdataInvidList::AppendObjectStructures(const TGClass_VarnikObject* AVarnikObject,
                                                      std::int32_t INVIDType, TGClass_Table& ResultTable) const {
  if (AVarnikObject == nullptr) return;
  TGClass_FieldDefs& fields = FieldDefsOf(ResultTable);
  if (INVIDType == kFilterTable || INVIDType == kSampleTable) {
    AppendObjectTable(*AVarnikObject, INVIDType, fields);
    return;
  }
  if (INVIDType == 0) {
    AppendObjectTable(*AVarnikObject, kFilterTable, fields);
    AppendObjectTable(*AVarnikObject, kSampleTable, fields);
  }
  AppendGeneralDataStructures(*AVarnikObject, fields);
}

void ProvideMesdataInvidListClass() {
  ProvideVarnikClass(kMesdataInvidListClassID, TGClass_MesdataInvidList::StaticVarnikClass());
}

}  // namespace varnik
