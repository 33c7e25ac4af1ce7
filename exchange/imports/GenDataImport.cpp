// The general-data import of the import engine: new objects of one object type from a source
// table, or updates of the general data of objects a query selected, with the states, values
// and protocol of the measurement import.
#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogues/MeasurementTypes.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "database/model/Database.h"
#include "exchange/imports/ImportBuildSteps.h"
#include "exchange/imports/MesImport.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/editing/VarnikEditObject.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Turns source table rows into new objects of one type, or into updates of the general data of
// queried objects. For updates, CheckBuildQueryContent first collects the editable objects in
// QueryContent. BuildObjectTypeImportData then fills ImportData with one record per non-empty
// source row, each with a state, and ExecuteObjectTypeImportData writes the importable ones and
// releases QueryContent. Two hidden values in each update record, project and location, carry the
// object's identity from the query to the write, so steps that rebuild a record must put them
// back.
const TFormulaCalculationOptions kImportFormulaOptions{trecfcopt_ObjectTable, trecfcopt_ObjectEdit};

// QueryContent is the engine's for one execution only, whichever way the execution ends.
struct TQueryContentRelease {
  // A reference to the engine's own pointer, so the reset empties the member itself and not a
  // copy.
  std::unique_ptr<TGClass_Table>& Content;
  ~TQueryContentRelease() { Content.reset(); }
};

}  // namespace

// Null means there is nothing to import, and callers leave early on it. FDatabase must be set
// first. Updates accept only a type the database already holds.
TGClass_ObjectTypeDefinitions* TGClass_GMesImport::GetImportObjectTypeDefinitions() const {
  if (FDatabase == nullptr) return nullptr;
  const std::string objectType = ParameterLink()->DataObjectTypeDesc();
  TGClass_ObjectTypeDefinitions* definitions = FDatabase->ObjectTypeDefinitions.get();
  // A new object may be of a type the database does not hold yet: it is registered on writing.
  if (ImportMode == GMesImportGenData_NewObjects && (definitions == nullptr || !definitions->HasObjectType(objectType)))
    definitions = SystemObjectTypeDefinitions();
  // Tested again because the system definitions chosen above may not know the type either.
  return definitions != nullptr && definitions->HasObjectType(objectType) ? definitions : nullptr;
}

// ---- Query content ----

void TGClass_GMesImport::CheckBuildQueryContent(TGClass_Database& ADataBase, const TGClass_GQQuery& AGQQuery) {
  // Set before the definitions are looked up, since that look-up returns null without a database.
  FDatabase = &ADataBase;
  // Existing content is reused, so the objects are loaded once; ExecuteObjectTypeImportData drops
  // it at its end.
  if (QueryContent != nullptr) return;
  const TGClass_ObjectTypeDefinitions* definitions = GetImportObjectTypeDefinitions();
  if (definitions == nullptr) return;
  const std::string objectType = ParameterLink()->DataObjectTypeDesc();
  QueryContent = TG_Varnik::CreateRoot<TGClass_Table>();
  definitions->GeneralDataBuildTableStructure(objectType, *QueryContent->GetTableStructure());
  auto reader = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  const std::int32_t count = AGQQuery.ObjectCount();
  for (std::int32_t i = 0; i < count; ++i) {
    // The total is one more than the count, so the loop does not report completion: three objects
    // give 1 of 4 up to 3 of 4.
    if (OnPreviewProgress) OnPreviewProgress(i + 1, count + 1);
    const TGClass_GQResultObject& result = *AGQQuery.ObjectAt(i);
    if (OnProgressText) OnProgressText(result.VisName());
    if (RequestCancelled()) break;
    const std::string project = result.PRJID();
    const std::int32_t location = result.LocationID();
    // The table has the general-data columns of a single type, so objects of other types are left
    // out.
    if (!SameTextAscii(ADataBase.OBJECT_GetObjectTypeDesc(project, location), objectType)) continue;
    auto object = TGClass_VarnikEditObject::Database_Create(&ADataBase);
    TLTO_TabSet load{1};
    TLTO_TabSet skip;
    reader->OBJECT_LoadData(ADataBase, *object, project, static_cast<std::uint32_t>(location), load, skip);
    // An object whose general data may not be edited is never offered for an update.
    if (object->GENDATA_ReadOnly()) continue;
    // Appended only after the read-only test, so a skipped object leaves no blank record behind.
    TGClass_Record& record = *QueryContent->AppendRecord();
    object->GENDATA_BuildRecord(*QueryContent, record);
    // Set after GENDATA_BuildRecord, because building a record from an object does not keep these
    // hidden values. The write later loads the object to update by them.
    record.SetValue(kQueryContentProjectIndex, project);
    record.SetValueInt(kQueryContentLocationIndex, location);
  }
}

// ---- Build ----

void TGClass_GMesImport::BuildObjectTypeImportData(TGClass_Database& DataBase, TGClass_Table* ImportTable) {
  // 1.
  FDatabase = &DataBase;
  // Counts and ImportData are renewed ahead of the early returns, so a run that stops there shows
  // an empty table and not the previous result.
  Counts = {};
  ImportData = TG_Varnik::CreateRoot<TGClass_Table>();
  const TGClass_ObjectTypeDefinitions* definitions = GetImportObjectTypeDefinitions();
  if (ImportTable == nullptr || definitions == nullptr) return;
  // An update has nothing to match against without the query's objects.
  if (ImportMode == GMesImportGenData_UpdateObjects && QueryContent == nullptr) return;
  // 2.
  definitions->GeneralDataBuildTableStructure(ParameterLink()->DataObjectTypeDesc(), *ImportData->GetTableStructure());
  MarkLinkedFields(*ParameterLink(), *ImportData->GetFieldDefs());
  // 3.
  BuildObjectTypeImportRecords(*definitions, *ImportTable);
  // 4.
  ImportData->EDIT_ValidateImportData(nullptr);
  // 5.
  AddStateFields(*ImportData);
  // The state fields come last because the records are built and validated on the plain
  // general-data structure. The execution takes them out again before writing, and uses Counts for
  // the total in its progress text.
  SetRecordStateFields(*ImportData, Counts);
}

// Builds each record in stages: starting values from a new or a queried object, then the linked
// source values, then formulas, then plausibility. A stage that makes the record unimportable ends
// the work on it, but the record stays in ImportData with its state.
void TGClass_GMesImport::BuildObjectTypeImportRecords(const TGClass_ObjectTypeDefinitions& Definitions,
                                                      TGClass_Table& SourceTable) {
  const std::string objectType = ParameterLink()->DataObjectTypeDesc();
  const bool newObjects = ImportMode == GMesImportGenData_NewObjects;
  // Negative when the source lacks the link field; every update row then ends up without a
  // matching object.
  const std::int32_t linkField = SourceTable.FindFieldIndex(MesPointLink()->LinkField());
  // The first query object of each GenDataField value, compared exactly: one look-up per row.
  std::unordered_map<std::string, const TGClass_Record*> queryObjects;
  if (QueryContent != nullptr) {
    const std::int32_t genDataField = QueryContent->FindFieldIndex(MesPointLink()->GenDataField());
    // The field index is part of the loop condition, so a missing field leaves the map empty. The
    // map holds pointers into QueryContent, which must therefore stay unchanged while rows are
    // matched.
    for (std::int32_t i = 0; genDataField >= 0 && i < QueryContent->RecordCount(); ++i) {
      const TGClass_Record* object = QueryContent->GetRecord(i);
      // emplace does not overwrite: if two objects both have "A1", rows with "A1" go to the first.
      queryObjects.emplace(object->GetValue(genDataField), object);
    }
  }
  // Worked out once for the whole table, since the links are the same for each row.
  const std::vector<TDestinationInfo> destinations = DestinationInfos(SourceTable);
  const bool hasLinks = std::any_of(destinations.begin(), destinations.end(),
                                    [](const TDestinationInfo& info) { return info.FieldIndex >= 0; });
  TG_Varnik::CreateRoot<TGClass_DBData_Object>()->LOCDEF_NeedDefaults(*FDatabase, objectType, CurrentProjectID);
  const bool checkPlausibilities = !Options()->Validation()->IgnorePlausibilityErrors();
  const TGClass_FieldDefs& importFields = *ImportData->GetFieldDefs();
  // A return inside this body ends the current record only; the walk goes on with the next source
  // row until it is cancelled.
  ForEachSourceRecord(SourceTable, OnPreviewProgress, [&](TGClass_Record& source) {
    // 1.
    TGClass_Record& record = AppendImportRecord(*ImportData, source);
    // AppendImportRecord has just attached this info, so it can be dereferenced without a test.
    TGClass_GMesImportRecordInfo& info = *record.GMesImportRecordInfo();
    // 2.
    if (!hasLinks) {
      info.SetRecordState(gmirs_WithoutMesParamLink);
      return;
    }
    // 3. The object answers defaults, formulas and plausibilities; it has no identity yet.
    auto object = TGClass_VarnikEditObject::Database_Create(FDatabase);
    object->RUNTIME_InitialisationNewInProject(CurrentProjectID, 0, Definitions, objectType);
    // 4.
    const TGClass_Record* queryObject = nullptr;
    if (newObjects) {
      // A new object is prepared first and its values copied into the record, so fields that no
      // link fills keep what the object supplies.
      object->RUNTIME_PrepareAfterCreate();
      object->GENDATA_BuildRecord(*ImportData, record);
      info.SetRecordState(gmirs_NewImport);
    } else {
      const std::string value = linkField >= 0 ? source.GetValue(linkField) : std::string();
      // An empty link value matches nothing, even if a queried object has an empty value in that
      // field.
      const auto found = value.empty() ? queryObjects.end() : queryObjects.find(value);
      if (found == queryObjects.end()) {
        info.SetRecordState(gmirs_WithoutMesPointLink);
      } else {
        queryObject = found->second;
        // The record starts as a copy of the queried object and every field is marked as kept,
        // before the linked source values are transferred.
        record.AssignValues(*queryObject);
        info.SetRecordState(gmirs_UpdateImport);
        for (std::int32_t f = 0; f < importFields.FieldCount(); ++f) info.ValueInfos()->AddUpdateInfo(f, gmius_Keep);
      }
    }
    // 5.
    TransferRecordValues(source, SourceTable, record, destinations);
    if (!info.IsImportable()) return;
    // 6. The record shows what the object will hold: its values after the formulas.
    object->GENDATA_UpdateRecord(*ImportData, record, true);
    // The state is saved around the formula calculation so that it cannot change it.
    // WriteImportRecords later picks records by this state.
    const TRecordState state = record.RecordState();
    object->TABLES_CalculateRecordFormulas(*ImportData, &record, -1, nullptr, kImportFormulaOptions);
    record.SetRecordState(state);
    // Rebuilding from the object brings the calculated values into the record, but loses the
    // hidden identity of an update, which is copied back from the query object. New records have
    // no query object and need no such step.
    object->GENDATA_BuildRecord(*ImportData, record);
    if (queryObject != nullptr)
      for (const std::int32_t hidden : {kQueryContentProjectIndex, kQueryContentLocationIndex})
        record.SetValue(hidden, queryObject->GetValue(hidden));
    if (!checkPlausibilities) return;
    TTG_ValidInfo validInfo;
    object->Edit_ValidateRecordPlausibilities(*ImportData, record, validInfo, pt_Error);
    if (validInfo.IsValid) return;
    // Replaces the new or update state set earlier, so a record that fails the check is shown as
    // implausible, with the reason.
    info.SetRecordState(gmirs_NotPlausible);
    // Blank lines between messages are removed: "A\r\n\r\nB" becomes "A\r\nB".
    info.SetPlausiMessage(ReplaceAll(validInfo.ErrorMessage, "\r\n\r\n", "\r\n"));
  });
}

// ---- Execute ----

bool TGClass_GMesImport::ExecuteObjectTypeImportData(TGClass_Table* ImportTable, TGClass_GQQuery* AResultGroup) {
  // Declared first so that its destructor also runs on the early return and when an exception is
  // thrown. Another update needs CheckBuildQueryContent again.
  const TQueryContentRelease release{QueryContent};
  // 1.
  WriteProtocolHeader();
  // One less than the number of source fields: five fields give 4, and a missing table gives 0.
  const std::int32_t columns = ImportTable != nullptr ? ImportTable->GetFieldDefs()->FieldCount() - 1 : 0;
  const TGClass_ObjectTypeDefinitions* definitions = GetImportObjectTypeDefinitions();
  // Nothing to write counts as completed. The protocol then has its header but no closing line.
  if (ImportData == nullptr || definitions == nullptr) return true;
  // 2. The registration below may replace the database's definitions: these are not used after it.
  const std::string objectType = ParameterLink()->DataObjectTypeDesc();
  auto generalData = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  definitions->GeneralDataBuildTableStructure(objectType, *generalData);
  // Taking the state fields out maps every record onto the remaining fields by name, which
  // drops the hidden values that name the object of an update: they are put back.
  std::vector<std::pair<std::string, std::string>> hidden;
  // Kept by position, so records must not be added, removed or reordered until the values are back
  // in place.
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r)
    hidden.emplace_back(ImportData->GetRecord(r)->GetValue(kQueryContentProjectIndex),
                        ImportData->GetRecord(r)->GetValue(kQueryContentLocationIndex));
  RemoveStateFields(*ImportData, *generalData->GetFieldDefs());
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    ImportData->GetRecord(r)->SetValue(kQueryContentProjectIndex, hidden[static_cast<std::size_t>(r)].first);
    ImportData->GetRecord(r)->SetValue(kQueryContentLocationIndex, hidden[static_cast<std::size_t>(r)].second);
  }
  // Without a current project, each new object gets a project ID of its own in
  // ExecuteObjectTypeRecords.
  if (CurrentProjectID.empty()) FDatabase->STRUCTURE_PrepareDatabase();
  FDatabase->OBJECT_PrepareLinkedObjectTypes(objectType, definitions, CurrentProjectID, {}, {}, {});
  // 3.
  const bool completed = ExecuteObjectTypeRecords(columns, AResultGroup);
  // 4.
  AppendClosingProtocolLine(!completed || RequestCancelled());
  return completed;
}

// Supplies the add and update actions, while WriteImportRecords decides which records reach them.
// Returns false when the request is cancelled after a record was written; records written before
// that are not taken back here.
bool TGClass_GMesImport::ExecuteObjectTypeRecords(std::int32_t AColumnCount, TGClass_GQQuery* AResultGroup) {
  const std::string objectType = ParameterLink()->DataObjectTypeDesc();
  const bool replace = Options()->Records()->UpdateType() == gmirup_Replace;
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  const auto addNew = [&](TGClass_Record& ARecord) {
    // A local copy, so that an ID fetched for one record does not carry over to the next and
    // CurrentProjectID stays empty.
    std::string project = CurrentProjectID;
    if (project.empty()) {
      std::int32_t freeID = 0;
      FDatabase->OBJECT_GetFreeUniqueID(project, freeID);
    }
    auto object = TGClass_VarnikObject::Database_Create(FDatabase);
    // Uses the database's own definitions, which the caller has just prepared for this type.
    object->RUNTIME_InitialisationNewInProject(project, 0, *FDatabase->ObjectTypeDefinitions, objectType);
    object->GENDATA_UpdateRecord(*ImportData, ARecord, true);
    records->OBJECT_Add(nullptr, *FDatabase, *object, project, {}, kImportFormulaOptions, TStringList());
    // Follows OBJECT_Add because the object was initialised with ID 0, and the group needs the ID
    // under which it is stored.
    if (AResultGroup != nullptr)
      FDatabase->QUERY_CheckAddGroupLocationObject(*AResultGroup, object->ProjectID(),
                                                   static_cast<std::int32_t>(object->ObjectID()),
                                                   object->GENDATA_GetLongName());
  };
  const auto update = [&](TGClass_Record& ARecord) {
    auto object = TGClass_VarnikObject::Database_Create(FDatabase);
    TLTO_TabSet load{1};
    TLTO_TabSet skip;
    // The object is loaded afresh from the database by the hidden project and location, so
    // QueryContent is not needed for writing.
    records->OBJECT_LoadData(*FDatabase, *object, ARecord.GetValue(kQueryContentProjectIndex),
                             static_cast<std::uint32_t>(ARecord.GetValueInt(kQueryContentLocationIndex)), load, skip);
    // With the update type extend only the object's empty fields take the source's values.
    object->GENDATA_UpdateRecord(*ImportData, ARecord, replace);
    records->OBJECT_SaveData(*FDatabase, *object, TPJO_SaveLOCOptions{slo_CalcUpdateFlags, slo_History});
  };
  // The action treats any state other than new as an update. That holds because WriteImportRecords
  // passes on only new and update records.
  return WriteImportRecords(
      *ImportData, Counts, OnProgressText,
      [&](std::int32_t ANumber, TGClass_Record& ARecord) {
        WriteRecordProtocol(ANumber, ARecord, AColumnCount, kGenDataParameterStart);
      },
      [&](TGClass_Record& ARecord, TRecordState AState) { AState == trst_new ? addNew(ARecord) : update(ARecord); });
}

// ---- Link preview ----

void TGClass_GMesImport::BuildObjectTypeLinkPreview(const TGClass_Table* ImportTable) {
  constexpr std::int32_t kPreviewRecords = 20;
  TGClass_Table& links = *MesPointLink()->LinkItems();
  // Cleared before the early returns, so pairs from an earlier choice of fields do not remain.
  links.ClearRecords();
  if (ImportTable == nullptr || QueryContent == nullptr) return;
  const std::int32_t source = ImportTable->FindFieldIndex(MesPointLink()->LinkField());
  const std::int32_t genData = QueryContent->FindFieldIndex(MesPointLink()->GenDataField());
  if (source < 0 || genData < 0) return;
  // Each query object is paired once. With two source rows "A" and one object "A", the first link
  // shows both sides and the second only the source value.
  std::vector<bool> used(static_cast<std::size_t>(QueryContent->RecordCount()), false);
  for (std::int32_t n = 0; n < std::min(kPreviewRecords, ImportTable->RecordCount()); ++n) {
    const std::string value = ImportTable->GetRecord(n)->GetValue(source);
    // Blank values get no link but still count towards the 20 rows looked at.
    if (value.empty()) continue;
    TGClass_Record& link = *links.AppendRecord();
    // Column 1 holds the source value. Column 0 is filled only when an unused object has exactly
    // the same value, so unmatched rows stay visible.
    link.SetValue(1, value);
    for (std::size_t i = 0; i < used.size(); ++i) {
      if (used[i] || QueryContent->GetRecord(static_cast<std::int32_t>(i))->GetValue(genData) != value) continue;
      link.SetValue(0, value);
      used[i] = true;
      break;
    }
  }
}

// Checks all source rows, not just those in the preview. Empty values are left out because they
// match no object.
bool TGClass_GMesImport::HasDuplicateObjectTypeLinkItems(const TGClass_Table* ImportTable) const {
  if (ImportTable == nullptr) return false;
  const std::int32_t source = ImportTable->FindFieldIndex(MesPointLink()->LinkField());
  if (source < 0) return false;
  std::vector<std::string> values;
  for (std::int32_t n = 0; n < ImportTable->RecordCount(); ++n)
    if (std::string value = ImportTable->GetRecord(n)->GetValue(source); !value.empty()) values.push_back(std::move(value));
  // Sorting puts equal values side by side for adjacent_find: B, A, B becomes A, B, B and yields
  // true. The comparison is exact, as in the import's own look-up.
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) != values.end();
}

}  // namespace varnik
