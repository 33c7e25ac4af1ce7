// The measurement import's run: import records built from a source table with a state per record
// and value, the accepted ones written through the measurement writer, and the protocol of both.
// A caller runs it headless; the engine belongs to the calling thread and stops at its request's
// cancel flag.
#include "exchange/imports/MesImport.h"

#include <algorithm>
#include <cmath>

#include "catalogues/MeasurementTypes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/measurements/DataTypeTables.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/Plausibilities.h"
#include "catalogues/units/UnitAlgebra.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ValueLists.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/model/ValidInfo.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "core/util/FieldTypes.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "exchange/imports/ImportBuildSteps.h"
#include "exchange/imports/ImportLinks.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "core/util/FloatCompare.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectIdRule.h"
#include "sql/BoundSql.h"
#include "sql/VDODatabase.h"
#include "database/model/Database.h"

namespace varnik {

namespace {

// The first parameter field of every data type's complete table.
constexpr std::int32_t kMesParameterStart = 8;
// Length of the dashed line that WriteRecordProtocol puts after a record.
constexpr std::size_t kProtocolRuleWidth = 100;

// An SMPID as read: an integer, or a number or text an engine gives for one.
std::string SmpIDText(const TVDOValue& value) {
  // The three branches bring the forms to one text, so that SMPIDs can be compared and sorted as
  // strings. A value of another kind gives an empty text, which the preload drops.
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  // The cast cuts off the fraction, so 4711.0 becomes "4711", the same text the integer branch
  // gives. Printing the double itself would add decimals and no longer match.
  if (const auto* real = std::get_if<double>(&value)) return std::to_string(static_cast<std::int64_t>(*real));
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

// The object type of the INVID's object as the registry holds it; empty for an INVID of no
// registered object, which a link may well name.
std::string RegisteredObjectType(TGClass_Database& ADatabase, std::string_view INVID) {
  std::int32_t location = 0;
  // The first six characters and the four digits after them identify the object: "ABCDEF0012"
  // splits into "ABCDEF" and location 12. A shorter text, four characters that are no number, or a
  // location of zero or less ends here without a database call.
  if (CharLength(INVID) < 10 || !TryParseInt32(CharSubstr(INVID, 6, 4), location) || location <= 0) return {};
  std::unordered_map<std::int32_t, TObjectLOCRegistry> registered;
  // The read takes a list of locations and fills a map keyed by location. Here the list has one
  // entry, and a location missing from the map means the object is not registered.
  ADatabase.OBJECT_ReadLOCREGs(CharSubstr(INVID, 0, 6), {location}, registered);
  const auto found = registered.find(location);
  return found != registered.end() ? found->second.LOCTYPE : std::string();
}

}  // namespace

TGClass_GMesImport::TGClass_GMesImport() = default;
TGClass_GMesImport::~TGClass_GMesImport() = default;

// The descriptor is read from the parameter link at the time of the call, so the result follows
// the link: AddDataToArchive sets up new links before each build and thereby switches the data
// type.
TGClass_MeasurementDataType* TGClass_GMesImport::RunDataType() const {
  return FindRunDataType(ParameterLink()->DataObjectTypeDesc());
}

// Three sources in a fixed order: the FindDataType hook, the catalogue of the database in
// FDatabase, the system catalogue. The first source present decides alone. If the hook or the
// database's own catalogue does not know the descriptor, the answer is null and the next source is
// not asked.
TGClass_MeasurementDataType* TGClass_GMesImport::FindRunDataType(std::string_view descriptor) const {
  if (FindDataType) return FindDataType(descriptor);
  // A database with a catalogue of its own answers from it: the run writes into that database.
  if (const TGClass_MeasurementDescription* own = FDatabase != nullptr ? DatabaseMeasurementDescription(*FDatabase) : nullptr)
    return own->DATATYPE_COMPLEX_FindDataType(descriptor);
  const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
  return description != nullptr ? description->DATATYPE_COMPLEX_FindDataType(descriptor) : nullptr;
}

// ---- Build ----

void TGClass_GMesImport::BuildDataTypeImportData(TGClass_Database& DataBase, TGClass_Table* ImportTable) {
  // 1.
  FDatabase = &DataBase;
  // Counts and ImportData are reset before the first early return. A build that stops for lack of
  // a table, data type or link field therefore leaves an empty result with zero counts, not the
  // rows of the previous run.
  Counts = {};
  ImportData = TG_Varnik::CreateRoot<TGClass_Table>();
  // 2.
  if (ImportTable == nullptr) return;
  // Needs FDatabase to be set already, because FindRunDataType looks into that database's own
  // catalogue first.
  TGClass_MeasurementDataType* dataType = RunDataType();
  if (dataType == nullptr) return;
  // 3.
  std::int32_t linkField = -1;
  // The link column is needed just where no fixed destination is given. With one, linkField stays
  // -1, and RecordINVID returns before it would read that column.
  if (DestinationMesPoint().empty()) {
    linkField = ImportTable->FindFieldIndex(MesPointLink()->LinkField());
    if (linkField < 0) return;
  }
  // 4.
  if (!SameTextAscii(dataType->Descriptor(), "$SI")) MEASUREMENTS_CheckDataTypeStructures(DataBase, *dataType);
  ParameterLink()->SetupDataTypeFields(dataType, false);
  // 5. to 8.
  PrepareImportStructure(*dataType);
  // The preload, the condition check, the formulas and the later writing all go through this
  // reader, so it has to exist before the steps below.
  NewMeasurementReader(*dataType);
  // Existing measurements are looked up just without a sample structure. With one, an existing
  // sample is recognised by its depths and name in CheckExistingSamples.
  if (SampleTableStructure == nullptr) PreloadExistingRecords(*dataType, *ImportTable, linkField);
  BuildImportRecords(*dataType, *ImportTable, linkField);
  // The index serves BuildImportRecords alone. Clearing the flag with it makes FindExistingRecord
  // return null from here on instead of searching an empty index.
  FSearchIndex.clear();
  FSearchIndexBuilt = false;
  // 9.
  if (SampleTableStructure != nullptr) CheckExistingSamples();
  // 10. to 13.
  ValidateRecordConditions(*dataType);
  // The order matters: conditions are checked first, and records that are no longer importable are
  // passed over by the formulas. The change protocol comes after the formulas, so it sees the
  // calculated values as well.
  ValidateImportValues(*dataType);
  CalculateRecordFormulas(*dataType);
  WriteChangeProtocol(*dataType);
  // 14., 15.
  AddStateFields(*ImportData);
  // Fills the state fields just added and takes Counts, which the protocol header and the progress
  // text read later. ExecuteDataTypeImportData removes the state fields again before it writes.
  SetRecordStateFields(*ImportData, Counts);
}

void TGClass_GMesImport::PrepareImportStructure(const TGClass_MeasurementDataType& DataType) {
  // The reference points into ImportData itself, so the changes below shape the table directly.
  // They start from the complete field list of the data type.
  TGClass_FieldDefs& fields = *ImportData->GetFieldDefs();
  DataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(fields, dtfltp_CompleteTable);
  if (SampleTableStructure != nullptr) {
    // The measurement's own INVID is the sample's, known only once the sample exists; "INVID" is
    // the object's.
    fields.RenameField("INVID", "INVIDMI");
    // The rename above comes before this copying, so the name "INVID" is free again for a field
    // taken from the sample structure.
    const TGClass_FieldDefs& sampleFields = *SampleTableStructure->GetFieldDefs();
    // Fields 0 and 1 of the sample structure are left out. Field 2, where a sample record keeps
    // its own INVID, is copied under its plain name, and the later ones get a "#": INVZBEG becomes
    // #INVZBEG. Copies go to the end, so the positions of the measurement fields do not move.
    for (std::int32_t i = 2; i < sampleFields.FieldCount(); ++i) {
      TGClass_FieldDef* copy = fields.InsertFieldDefCopy(fields.FieldCount(), *sampleFields.FieldDef(i));
      if (i > 2) copy->SetField_Name("#" + copy->Field_Name());
    }
  }
  MarkLinkedFields(*ParameterLink(), fields);
  DataType.EDIT_PrepareINVIDField(*ImportData->GetTableStructure(), kImportMesPointDictionary, false);
  // A missing field gives index -1, and the result of FieldDef for it is tested before use. The
  // same pattern covers SMPNAME below.
  if (TGClass_FieldDef* invid = fields.FieldDef(fields.FindFieldIndex("INVID"))) {
    invid->SetField_Long(GetResourceText(SampleTableStructure != nullptr ? kMsgObject : kMsgMeasurementPoint));
    invid->ValueCount = 1;
  }
  if (TGClass_FieldDef* name = fields.FieldDef(fields.FindFieldIndex("SMPNAME"))) name->SetDefaultTextColWidth(20);
  // Positions are looked up once the layout is final, because the rename and the appended sample
  // fields decide what each name finds. A field the table does not have keeps -1, and users of
  // these members must test for that where the field may be missing.
  FINVIDField = fields.FindFieldIndex("INVID");
  FINVTYPEField = fields.FindFieldIndex("INVTYPE");
  FSMPIDField = fields.FindFieldIndex("SMPID");
  FPARSMPIDField = fields.FindFieldIndex("PARSMPID");
  FSMPNAMEField = fields.FindFieldIndex("SMPNAME");
  FSMPDATEField = fields.FindFieldIndex("SMPDATE");
  FSMPTIMEField = fields.FindFieldIndex("SMPTIME");
  FINVIDMIField = fields.FindFieldIndex("INVIDMI");
  // Gives a position just for a field listed in SupportedSmpFields, which
  // PrepareSampleDataStructure fills. That call therefore has to come before the build. Without it
  // these three positions stay -1 and the sample check in BuildImportRecords demands none of them.
  const auto supported = [&](std::string_view name) {
    const bool listed = std::any_of(SupportedSmpFields.begin(), SupportedSmpFields.end(),
                                    [&](const std::string& field) { return SameTextAscii(field, name); });
    return listed ? fields.FindFieldIndex(name) : -1;
  };
  FINVZBEGField = supported("#INVZBEG");
  FINVZENDField = supported("#INVZEND");
  FINVNAMEField = supported("#INVNAME");
}

void TGClass_GMesImport::PrepareSampleDataStructure(const TGClass_Database& ADataBase,
                                                    std::string_view AObjectTypeDesc) {
  // Cleared before the test, so a call without a sample structure or object type definitions
  // leaves an empty list and not the fields of an earlier object type.
  SupportedSmpFields.Clear();
  if (SampleTableStructure == nullptr || ADataBase.ObjectTypeDefinitions == nullptr) return;
  auto indexes = TG_Varnik::CreateRoot<TGClass_IDList>();
  ADataBase.ObjectTypeDefinitions->PrepareGridFldIndexes(AObjectTypeDesc, *SampleTableStructure, *indexes);
  const TGClass_FieldDefs& fields = *SampleTableStructure->GetFieldDefs();
  for (std::int32_t i = 0; i < indexes->Count(); ++i) {
    const TGClass_FieldDef* field = fields.FieldDef(static_cast<std::int32_t>(indexes->GetID(i)));
    // The names are stored with the "#" that PrepareImportStructure gives the sample fields, so
    // both sides compare directly. Read-only fields are left out and so are not demanded from the
    // source.
    if (field != nullptr && !field->IsReadOnly()) SupportedSmpFields.Add("#" + field->Field_Name());
  }
}

std::string TGClass_GMesImport::RecordINVID(const TGClass_Record& ASource, std::int32_t LinkFieldIndex) const {
  // An INVID no object can have counts as none: rows written under it would belong to no object.
  const std::string destination = DestinationMesPoint();
  // A fixed destination applies to all source rows, and the link table is not asked. If it fails
  // IsSafeObjectID the result is empty, which BuildImportRecords turns into the state
  // gmirs_WithoutMesPointLink.
  if (!destination.empty()) return IsSafeObjectID(destination) ? destination : std::string();
  return MesPointLink()->GetINVID(ASource.GetValue(LinkFieldIndex));
}

// Each build reads afresh: records an earlier run wrote or changed must be seen. The reader's
// hooks answer the formulas and conditions of the run from this engine.
void TGClass_GMesImport::NewMeasurementReader(const TGClass_MeasurementDataType& DataType) {
  FDBData_Measurements = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
  // This hook and those below capture the engine by raw pointer. The reader is a member of the
  // engine, so they must not be handed to something that lives longer.
  FDBData_Measurements->OnGetVarnikObjectDescriptor = [this](TGClass_MacroParser&, std::string_view INVID) {
    return OnGetVarnikObjectDescriptor(INVID);
  };
  FDBData_Measurements->OnGetVarnikObject = [this](TGClass_MacroParser&, std::string_view INVID) -> IMacroObject* {
    return VarnikObjectOf(INVID);
  };
  // The third argument, the related data type, decides which table is returned. The second is left
  // unnamed because it is not used.
  FDBData_Measurements->OnGetDataTypeData = [this](TGClass_MacroParser&, std::string_view,
                                                   std::string_view RelatedDataType) {
    return OnGetDataTypeData(RelatedDataType);
  };
  // The hook keeps a pointer to the data type, and the reader stays in use through
  // ExecuteDataTypeImportData. The data type has to stay alive until then, not just for this call.
  const TGClass_MeasurementDataType* dataType = &DataType;
  FDBData_Measurements->OnGetOriginalRecord = [this, dataType](TGClass_MacroParser&, const TGClass_Record& record) {
    // The hook's signature wants a mutable record. It is a row of the loaded table holding the
    // stored values, so a change made through this pointer would falsify the comparison in
    // WriteChangeProtocol.
    return const_cast<TGClass_Record*>(OnGetOriginalRecord(*dataType, record));
  };
}

std::string TGClass_GMesImport::OnGetVarnikObjectDescriptor(std::string_view INVID) {
  // The link table doubles as a cache. The first row whose column 0 equals the INVID decides. A
  // descriptor found there is returned at once, and one read from the database is written back to
  // the row, so later formulas for the same measuring point need no further query. An INVID
  // without a link row gives an empty text.
  TGClass_Table& links = *MesPointLink()->LinkItems();
  for (std::int32_t i = 0; i < links.RecordCount(); ++i) {
    TGClass_Record& link = *links.GetRecord(i);
    if (link.GetValue(0) != INVID) continue;
    std::string descriptor = link.GetValue(TGClass_GMesImportMesPointLink::kDescriptorValueIndex);
    if (!descriptor.empty() || FDatabase == nullptr) return descriptor;
    std::int32_t location = 0;
    // The INVID is cut as in RegisteredObjectType: six characters, then four digits for the
    // location. A text of fewer than ten characters or a location of zero leaves the descriptor
    // empty without a query.
    if (CharLength(INVID) < 10 || !TryParseInt32(CharSubstr(INVID, 6, 4), location) || location == 0) return {};
    descriptor = FDatabase->OBJECT_GetObjectTypeDesc(CharSubstr(INVID, 0, 6), location);
    link.SetValue(TGClass_GMesImportMesPointLink::kDescriptorValueIndex, descriptor);
    return descriptor;
  }
  return {};
}

TGClass_Table* TGClass_GMesImport::OnGetDataTypeData(std::string_view ADescriptor) {
  const TGClass_MeasurementDataType* dataType = FindRunDataType(ADescriptor);
  if (dataType == nullptr || FDBData_Measurements == nullptr || FDatabase == nullptr) return nullptr;
  // The entry belongs to the reader and is shared by all formulas of the run that ask for this
  // data type. Its table grows with each new INVID.
  TGClass_DBData_DataType& entry = *FDBData_Measurements->GetDBData_DataTypes()->NeedMesdataDataType(*dataType, true);
  // LoadedIDs remembers which INVIDs were loaded, so a second formula on the same record reads
  // from memory. CurrentFormulaRecINVID is set by CalculateRecordFormulas before each evaluation.
  // While it is empty nothing is loaded and the table is returned as it stands.
  if (!CurrentFormulaRecINVID.empty() && entry.LoadedIDs().IndexOf(CurrentFormulaRecINVID) < 0) {
    // The rows are read into a separate object and then appended, so that those fetched for
    // earlier INVIDs stay in the entry's table.
    auto local = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
    local->InitializeDataType(*dataType, true);
    local->LoadDataType(*FDatabase, *dataType, CurrentFormulaRecINVID, TMESLoadOptions{mlopt_LoadExtMesVal}, nullptr,
                        nullptr, "");
    const TGClass_Table& loaded = *local->LoadedDataTypeTable();
    for (std::int32_t i = 0; i < loaded.RecordCount(); ++i) entry.LoadedDataTypeTable()->AddRecord(loaded.GetRecord(i));
    entry.StateLoaded = true;
    // Noted even if the load brought no rows, so an INVID without data is asked for once and not
    // at each formula.
    entry.LoadedIDs().Add(CurrentFormulaRecINVID);
  }
  return entry.LoadedDataTypeTable();
}

// ---- Existing records ----

bool TGClass_GMesImport::PrepareSearchFields(const TGClass_MeasurementDataType& DataType,
                                             const TGClass_Table& SourceTable) {
  // All four columns are reset first, then those of the chosen search are set. The result is false
  // if updating is off, the data type lacks the searched field, or the needed source column is not
  // linked. Both the preload and BuildImportRecords call this and do without a search on false.
  FSearchDate = FSearchTime = FSearchName = FSearchSmpID = -1;
  if (!Options()->Records()->UpdateRecords()) return false;
  // An unlinked field and a linked one whose column is missing from the source both end as -1, so
  // the callers need one test.
  const auto sourceOf = [&](std::string_view field) {
    const std::string source = ParameterLink()->GetDataSourceFieldName(field);
    return source.empty() ? -1 : SourceTable.FindFieldIndex(source);
  };
  switch (Options()->Records()->SearchBy()) {
    case gmirsb_SmpDate:
      if (DataType.Option_WithoutDateTime()) return false;
      FSearchDate = sourceOf("SMPDATE");
      if (FSearchDate < 0) return false;
      // The time is optional: without a linked time column FSearchTime is -1 and BuildSearchKey
      // uses an empty time. A missing date column, by contrast, ends the search above.
      FSearchTime = DataType.Option_WithoutTime() ? -1 : sourceOf("SMPTIME");
      return true;
    case gmirsb_SmpName:
      if (DataType.Option_WithoutName()) return false;
      FSearchName = sourceOf("SMPNAME");
      return FSearchName >= 0;
    case gmirsb_SmpID:
      FSearchSmpID = sourceOf("SMPID");
      return FSearchSmpID >= 0;
  }
  return false;
}

// The key BuildSearchIndex gives a loaded record, for a source record: with the kind it is what
// the preload asks for, the search value from character 20 on.
std::string TGClass_GMesImport::BuildSearchKey(const TGClass_MeasurementDataType& DataType, std::string_view INVID,
                                               const TGClass_Record& SourceRecord, bool WithTime,
                                               bool WithKind) const {
  const TGClass_GMesImportOptionsRecords& records = *Options()->Records();
  const TGClass_GMesImportOptionsValidation& validation = *Options()->Validation();
  // With the kind in front, the digit is at position 0, a blank at 1, a 16-character INVID at 2 to
  // 17, a blank at 18 and the value from 19 on. PreloadExistingRecords cuts the key at exactly
  // these positions, so the layout here and the cuts there must change together.
  std::string key = WithKind ? std::to_string(static_cast<int>(records.SearchBy())) + " " : std::string();
  key += std::string(INVID) + " ";
  switch (records.SearchBy()) {
    case gmirsb_SmpName: {
      std::string name = SourceRecord.GetValue(FSearchName);
      // An empty name is replaced by the automatic one, as BuildImportRecords later does for the
      // record itself. Without this a row stored under the automatic name would not be found by
      // the next import.
      if (name.empty() && validation.UseAutoName()) name = validation.AutoName();
      return key + name;
    }
    case gmirsb_SmpID: return key + SourceRecord.GetValue(FSearchSmpID);
    case gmirsb_SmpDate: break;
  }
  const std::string value = SourceRecord.GetValue(FSearchDate);
  const std::string dateFormat = DataSource()->DateFormat();
  // A time stamp already carries its time, so this branch returns before WithTime matters.
  if (DataType.INFO_UseTimeStamp()) {
    if (value.empty() && validation.UseAutoDate()) return key + DateTimeToDottedTextMs(validation.AutoDate());
    return key + ConvertDateTimeTextFormat(value, dateFormat, true);
  }
  std::string date = ConvertDateTimeTextFormat(value, dateFormat, false);
  // The test is on the converted date, so a text that converts to nothing is treated like an empty
  // one and takes the automatic date if that option is on.
  if (date.empty() && validation.UseAutoDate()) date = DateToDottedText(validation.AutoDate());
  // The time is cut to five characters, so "08:30:15" counts as "08:30". Without a time column an
  // empty text goes in, but the date still takes the sort form that BuildSearchIndex uses for its
  // keys.
  if (WithTime)
    date = DottedDateToSortText(date, CharSubstr(FSearchTime >= 0 ? SourceRecord.GetValue(FSearchTime) : std::string(), 0, 5));
  return key + date;
}

void TGClass_GMesImport::PreloadExistingRecords(const TGClass_MeasurementDataType& DataType,
                                                const TGClass_Table& SourceTable, std::int32_t LinkFieldIndex) {
  // 1.
  if (!PrepareSearchFields(DataType, SourceTable)) return;
  // The entry is the one BuildSearchIndex and OnGetOriginalRecord later look up by descriptor, so
  // what is loaded here is what they search.
  TGClass_DBData_DataType& entry = *FDBData_Measurements->GetDBData_DataTypes()->NeedMesdataDataType(DataType, true);
  // Asked once per key and SMPID: sorted, so that 20,000 rows do not cost 20,000 scans each.
  entry.SearchConditions().SetSorted(true);
  entry.LoadedIDs().SetSorted(true);
  // 2. The search field and how its value is bound.
  const TGMesImportRecordSearchBy searchBy = Options()->Records()->SearchBy();
  // Search field and bound type are chosen by the same setting and must agree: a name is bound as
  // text, an SMPID as integer, a date as time stamp or plain date depending on the data type.
  const std::string_view searchField = searchBy == gmirsb_SmpName ? "SMPNAME" : searchBy == gmirsb_SmpID ? "SMPID" : "SMPDATE";
  const TVarnikFieldType searchType = searchBy == gmirsb_SmpName ? varnft_Text
                                      : searchBy == gmirsb_SmpID ? varnft_Int
                                      : DataType.INFO_UseTimeStamp() ? varnft_TimeStamp
                                                                     : varnft_Date;
  // A value the column cannot hold finds no record: it is not asked for.
  const auto bindable = [&](const std::string& value) {
    // A source text such as "n/a" in an SMPID column fails TryParseInt64 and is left out. Bound as
    // an integer it could not be used by the statement. Names pass without a test.
    std::int64_t number = 0;
    switch (searchType) {
      case varnft_Int: return TryParseInt64(value, number);
      case varnft_Date: return IsDottedDateText(value);
      case varnft_TimeStamp: return IsDottedDateTimeText(value);
      default: return true;
    }
  };
  // 3.
  // Sorted once at the end: inserting each into a sorted list moves half the list every time.
  std::vector<std::string> keys;
  for (std::int32_t n = 0; n < SourceTable.RecordCount(); ++n) {
    const TGClass_Record& source = *SourceTable.GetRecord(n);
    if (source.IsEmpty()) continue;
    const std::string invid = RecordINVID(source, LinkFieldIndex);
    // The key is built without the time. Two rows for one measuring point on the same day, at
    // 08:00 and 14:00, give one key and one query, which returns the records of the whole day. The
    // index, whose keys include the time, tells them apart afterwards.
    if (!invid.empty()) keys.push_back(BuildSearchKey(DataType, invid, source, false, true));
  }
  std::sort(keys.begin(), keys.end());
  // Needs the sorted order from the line above, because std::unique removes equal neighbours only.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  if (keys.empty()) return;
  // 4. One statement for every key: the values, the descriptor too, are bound.
  const std::string sql = "SELECT SMPID FROM " + FDatabase->SQL_GetTableName("MES_MESREG") + " WHERE (INVID = :P1) AND (" +
                          std::string(searchField) + " = :P2) AND (DAT_TYPE = :P3)";
  // 5.
  std::vector<std::string> found;
  for (const std::string& key : keys) {
    if (entry.SearchConditions().IndexOf(key) >= 0) continue;
    // Noted before the value is tested, so a key that is unusable or finds nothing counts as
    // asked, too.
    entry.SearchConditions().Add(key);
    // Positions 19 and, below, 2 to 17 follow the layout of BuildSearchKey with the kind in front.
    // The kind itself is not bound, since the search field is already part of the statement.
    const std::string value = CharSubstr(key, 19);
    if (value.empty() || !bindable(value)) continue;
    TBoundSql bound;
    // The three values are added in the order of :P1, :P2 and :P3. Changing the order here without
    // the statement would compare the wrong columns.
    bound.AddText(CharSubstr(key, 2, 16), varnft_Text, "INVID");
    bound.AddText(value, searchType, searchField);
    bound.AddText(DataType.Descriptor(), varnft_Text, "DAT_TYPE");
    const TVDOReadResult rows = FDatabase->VDODatabase->VDO_ReadSQL(sql, bound.Params());
    for (const auto& row : rows.Rows) {
      const std::string smpid = row.empty() ? std::string() : SmpIDText(row[0]);
      if (!smpid.empty() && entry.LoadedIDs().IndexOf(smpid) < 0) found.push_back(smpid);
    }
  }
  // Different keys can return the same SMPID, so the list is sorted and reduced to single entries
  // before the records are loaded.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  TStringList smpids;
  for (std::string& smpid : found) smpids.Add(std::move(smpid));
  // 6. Records a read-only condition protects are never updated.
  if (smpids.Empty()) return;
  auto local = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
  local->InitializeDataType(DataType, true);
  // mlopt_LoadSMPIds makes the list count as SMPIDs, while the other loads here pass INVIDs
  // without that option.
  local->LoadDataType(*FDatabase, DataType, smpids, TMESLoadOptions{mlopt_LoadExtMesVal, mlopt_LoadSMPIds}, nullptr,
                      nullptr, "");
  TGClass_Table& loaded = *local->LoadedDataTypeTable();
  for (std::int32_t i = 0; i < loaded.RecordCount(); ++i) {
    TGClass_Record& record = *loaded.GetRecord(i);
    // A protected record is left out of the entry's table. FindExistingRecord then cannot return
    // it, and no source row is laid over its values.
    if (FDBData_Measurements->RecordHasReadOnlyCondition(*FDatabase, &DataType, record)) continue;
    entry.LoadedDataTypeTable()->AddRecord(&record);
  }
  // All SMPIDs found are noted as loaded, including those of the protected records left out above.
  for (const std::string& smpid : smpids) entry.LoadedIDs().Add(smpid);
  entry.StateLoaded = true;
}

bool TGClass_GMesImport::BuildSearchIndex(const TGClass_MeasurementDataType& DataType) {
  FSearchIndex.clear();
  FSearchIndexBuilt = false;
  // Looks the entry up without creating one. Null means the preload never got as far as making
  // one, and the build then goes on without a search.
  const TGClass_DBData_DataType* entry =
      FDBData_Measurements->GetDBData_DataTypes()->FindMesdataDataType(DataType.Descriptor());
  if (entry == nullptr) return false;
  const TGClass_Table& loaded = *entry->LoadedDataTypeTable();
  const TGMesImportRecordSearchBy searchBy = Options()->Records()->SearchBy();
  for (std::int32_t i = 0; i < loaded.RecordCount(); ++i) {
    const TGClass_Record& record = *loaded.GetRecord(i);
    // FINVIDField was looked up in ImportData but is used on a loaded record here. That works as
    // long as both tables have the complete layout of the data type, which holds because no index
    // is built when samples are imported.
    std::string key = record.GetValue(FINVIDField) + " ";
    if (searchBy == gmirsb_SmpName)
      key += record.GetValue("SMPNAME");
    else if (searchBy == gmirsb_SmpID)
      key += record.GetValue("SMPID");
    else if (DataType.INFO_UseTimeStamp())
      key += record.GetValue("SMPDATE");
    else
      key += DottedDateToSortText(record.GetValue("SMPDATE"),
                                  DataType.Option_WithoutTime() ? std::string() : record.GetValue("SMPTIME"));
    // The index stores the row position, not a pointer. Rows may be added to the loaded table
    // behind it, but removing or reordering rows would make the positions point to other records.
    FSearchIndex.emplace(std::move(key), i);
  }
  FSearchIndexBuilt = true;
  return true;
}

const TGClass_Record* TGClass_GMesImport::FindExistingRecord(const TGClass_MeasurementDataType& DataType,
                                                             std::string_view INVID,
                                                             const TGClass_Record& SourceRecord) const {
  const TGClass_DBData_DataType* entry =
      FDBData_Measurements->GetDBData_DataTypes()->FindMesdataDataType(DataType.Descriptor());
  if (entry == nullptr || !FSearchIndexBuilt) return nullptr;
  const auto found = FSearchIndex.find(BuildSearchKey(DataType, INVID, SourceRecord, true, false));
  // The key is asked for with time and without kind, the form BuildSearchIndex stores. Any other
  // pair of flags could miss records that are there.
  return found != FSearchIndex.end() ? entry->LoadedDataTypeTable()->GetRecord(found->second) : nullptr;
}

std::vector<TGClass_GMesImport::TDestinationInfo> TGClass_GMesImport::DestinationInfos(
    const TGClass_Table& SourceTable) const {
  const TGClass_FieldDefs& sourceFields = *SourceTable.GetFieldDefs();
  // One entry per source column, so TransferRecordValues can index it with a value's FieldIndex
  // directly.
  std::vector<TDestinationInfo> destinations(static_cast<std::size_t>(sourceFields.FieldCount()));
  for (std::int32_t f = 0; f < sourceFields.FieldCount(); ++f) {
    TDestinationInfo& info = destinations[static_cast<std::size_t>(f)];
    info.FieldName = ParameterLink()->GetDatabaseFieldInfo(sourceFields.FieldDef(f)->Field_Name(), info.Converter);
    // A linked field that the import table lacks gets -1 here and is skipped during the transfer.
    // An unlinked column keeps its empty name.
    if (!info.FieldName.empty()) info.FieldIndex = ImportData->FindFieldIndex(info.FieldName);
  }
  return destinations;
}

void TGClass_GMesImport::BuildImportRecords(const TGClass_MeasurementDataType& DataType, TGClass_Table& SourceTable,
                                            std::int32_t LinkFieldIndex) {
  const TGClass_FieldDefs& importFields = *ImportData->GetFieldDefs();
  const std::vector<TDestinationInfo> destinations = DestinationInfos(SourceTable);
  // Asks whether at least one source column feeds a parameter of the data type or a "#" field of
  // the sample. If links reach just the date or the name, for example, there is nothing to import
  // and all rows get the state gmirs_WithoutMesParamLink below.
  bool hasParameterLinks = false;
  for (const TDestinationInfo& info : destinations) {
    const std::string& field = info.FieldName;
    if (field.empty()) continue;
    if (DataType.MESPARAM_DATTYPE_HasField(field)) hasParameterLinks = true;
    if (SampleTableStructure != nullptr && field.find('#') != std::string::npos &&
        SampleTableStructure->GetFieldDefs()->FindFieldIndex(field.substr(field.find('#') + 1)) >= 0)
      hasParameterLinks = true;
  }

  const std::vector<TMesValueExtensionItem> extensionMappings = ImportValueExtensionMappings(SourceTable, *ParameterLink());

  const bool samples = SampleTableStructure != nullptr;
  const std::string sampleInvType = samples ? SampleTableStructure->GetDescription()->Tab_InvestigationType() : "";
  // The order of the conditions counts: PrepareSearchFields sets the search columns and reports
  // whether searching is possible, and the index is built just after that. With samples neither
  // runs.
  const bool searchIndexBuilt = !samples && PrepareSearchFields(DataType, SourceTable) && BuildSearchIndex(DataType);
  const TGClass_GMesImportOptionsRecords& records = *Options()->Records();
  const TGClass_GMesImportOptionsValidation& validation = *Options()->Validation();
  ForEachSourceRecord(SourceTable, OnPreviewProgress, [&](TGClass_Record& source) {
    const std::string invid = RecordINVID(source, LinkFieldIndex);

    const TGClass_Record* existing =
        searchIndexBuilt && !invid.empty() ? FindExistingRecord(DataType, invid, source) : nullptr;

    TGClass_Record& record = AppendImportRecord(*ImportData, source);
    if (existing != nullptr) {
      // The record starts with all stored values, its SMPID among them. UpdateValue can then
      // compare the incoming values with the stored ones, and OnGetOriginalRecord finds the
      // original by SMPID.
      record.AssignValues(*existing);
    } else {
      record.SetValue(FINVIDField, invid);
      record.SetValue(FINVTYPEField, samples ? sampleInvType : invid.empty() ? std::string() : GetIDTypeCode(invid));
    }
    TGClass_GMesImportRecordInfo& info = *record.GMesImportRecordInfo();
    // The first reason that applies decides the state. A row with neither parameter links nor a
    // measuring point is reported as lacking parameter links, and the update rules are asked only
    // once a measuring point is known.
    if (!hasParameterLinks)
      info.SetRecordState(gmirs_WithoutMesParamLink);
    else if (invid.empty())
      info.SetRecordState(gmirs_WithoutMesPointLink);
    else if (existing != nullptr && records.UpdateType() == gmirup_Ignore)
      info.SetRecordState(gmirs_UpdateIgnore);
    else if (existing != nullptr) {
      info.SetRecordState(gmirs_UpdateImport);
      // All fields start as kept. UpdateValue then records its own outcome for those the source
      // changes, so fields the source does not mention are reported as unchanged by the import.
      for (std::int32_t f = 0; f < importFields.FieldCount(); ++f) info.ValueInfos()->AddUpdateInfo(f, gmius_Keep);
    } else
      info.SetRecordState(records.AddRecords() ? gmirs_NewImport : gmirs_NewIgnore);
    // An existing record that must not be updated keeps its stored values and goes no further. A
    // row in the state gmirs_NewIgnore does go on and gets its values, so the preview can show
    // them.
    if (info.RecordState() == gmirs_UpdateIgnore) return;

    if (hasParameterLinks) TransferRecordValues(source, SourceTable, record, destinations, extensionMappings);
    // A PARSMPID of 0 stands for none and leaves the field alone.
    if (FPARSMPIDField >= 0 && PARSMPID != 0) record.SetValue(FPARSMPIDField, std::to_string(PARSMPID));
    if (FSMPDATEField >= 0) {
      // A data type without date and time gets the current day whatever the source says. floor
      // removes the time of day, which is the fraction of the value: 45000.75 becomes 45000. For
      // other types the automatic date fills an empty field only.
      if (DataType.Option_WithoutDateTime())
        record.SetValue(FSMPDATEField, DateToDottedText(std::floor(Now ? Now() : LocalNowDateTime())));
      else if (validation.UseAutoDate() && record.GetValueEmpty(FSMPDATEField))
        record.SetValue(FSMPDATEField, DateToDottedText(validation.AutoDate()));
    }
    // Runs after the transfer, so a name from the source wins and the automatic name fills just
    // what is still empty.
    if (FSMPNAMEField >= 0 && DataType.Option_WithName() && validation.UseAutoName() &&
        record.GetValueEmpty(FSMPNAMEField))
      record.SetValue(FSMPNAMEField, validation.AutoName());
    // The completeness checks below concern importable records. Leaving here keeps the more
    // specific reason already set from being overwritten.
    if (!info.IsImportable()) return;
    if (samples) {
      // A sample is told apart by its depths and name: without one it cannot be found again.
      info.SetNeedINVZBEG(FINVZBEGField >= 0);
      info.SetNeedINVZEND(FINVZENDField >= 0);
      info.SetNeedINVZNAME(FINVNAMEField >= 0);
      // Positions of -1 belong to fields that are missing or not supported and are passed over. Of
      // the others one empty value is enough to reject the row: with both depths supported, a row
      // with a top but no bottom becomes gmirs_WithoutSampleData.
      const std::int32_t needed[] = {FINVZBEGField, FINVZENDField, FINVNAMEField};
      if (std::any_of(std::begin(needed), std::end(needed),
                      [&](std::int32_t f) { return f >= 0 && record.GetValueEmpty(f); })) {
        info.SetRecordState(gmirs_WithoutSampleData);
        record.SetRecordState(trst_read);
      }
    } else if (!record.MES_HasData(kMesParameterStart)) {
      info.SetRecordState(gmirs_WithoutData);
      // The record state goes back to read, because UpdateValue may already have marked the row as
      // new and a writer goes by that state.
      record.SetRecordState(trst_read);
    }
  });
}

void TGClass_GMesImport::TransferRecordValues(TGClass_Record& SourceRecord, const TGClass_Table& SourceTable,
                                              TGClass_Record& ImportRecord,
                                              const std::vector<TDestinationInfo>& DestinationInfos,
                                              const std::vector<TMesValueExtensionItem>& ExtensionMappings) {
  const TGClass_FieldDefs& sourceFields = *SourceTable.GetFieldDefs();
  const TGClass_FieldDefs& importFields = *ImportData->GetFieldDefs();
  const std::string dateFormat = DataSource()->DateFormat();
  const bool cutText = Options()->Validation()->CutText();
  for (TMEMClass_RecordValue& value : SourceRecord.MEMValues().Items()) {
    // The trimmed text is written back into the source record, since value is a reference. Later
    // readers of the source, the protocol among them, see it trimmed too.
    value.Value = TrimRight(value.Value);
    // An empty source value is skipped and so does not erase a stored one. Columns beyond the
    // prepared destinations are skipped as well.
    if (value.Value.empty() || value.FieldIndex >= DestinationInfos.size()) continue;
    const TDestinationInfo& destination = DestinationInfos[value.FieldIndex];
    const TGClass_FieldDef* field = importFields.FieldDef(destination.FieldIndex);
    if (destination.FieldIndex < 0 || field == nullptr) continue;
    const TGClass_FieldDef* sourceField = sourceFields.FieldDef(value.FieldIndex);
    const bool sourceIsDate = sourceField != nullptr && (sourceField->IsDateField() || sourceField->IsTimeStampField());
    // The value is first converted for the destination field, then UpdateValue decides by the
    // update rule whether it is stored. The extension below is handled after that, because it
    // needs the stored value to attach to.
    UpdateValue(ImportRecord, destination.FieldIndex,
                TransferImportValue(*field, value.Value, sourceIsDate, destination.Converter.get(), dateFormat, cutText));
    if (value.MesValExt == nullptr || ExtensionMappings.empty()) continue;
    // A value the update rule removed has no extension to carry.
    TMEMClass_RecordValue* target = ImportRecord.MEMValues().GetRecordValue(destination.FieldIndex);
    if (target == nullptr) continue;
    // For an existing record the extension follows the same rule as the value: entries already
    // present stay unless the update type is gmirup_Replace. New records have nothing to keep.
    const bool keepExisting = ImportRecord.GMesImportRecordInfo()->RecordState() == gmirs_UpdateImport &&
                              Options()->Records()->UpdateType() != gmirup_Replace;
    TransferImportValueExtension(*value.MesValExt, *target, ExtensionMappings, keepExisting, dateFormat);
  }
}

std::vector<TMesValueExtensionItem> ImportValueExtensionMappings(const TGClass_Table& ASourceTable,
                                                                 const TGClass_GMesImportParameterLink& ALinks) {
  std::vector<TMesValueExtensionItem> mappings;
  // The extra fields of the source table describe the lines of a value's comment. If the table
  // carries no class data, or data of another class, the cast gives null and there are no
  // mappings.
  const auto* extraFields = dynamic_cast<const TGClass_FieldDefs*>(ASourceTable.GetTableClassData());
  if (extraFields == nullptr) return mappings;
  for (std::int32_t n = 0; n < extraFields->FieldCount(); ++n) {
    const TMesValueExtensionType* type =
        FindMesValueExtensionType(ALinks.GetDatabaseFieldName(extraFields->GetFieldName(n)));
    if (type != nullptr) mappings.emplace_back(type->MVExt_Value, type->MVExt_Read, n);
  }
  return mappings;
}

namespace {

// A comment line's value in the stored form of its kind; empty when it does not suit the kind.
std::string ExtensionValueOfKind(const std::string& AText, TMesValueExtensionReadType AKind,
                                 std::string_view ADateFormat) {
  switch (AKind) {
    case mvert_float: {
      bool ok = false;
      // The text must be readable as a number and finite, then it is written with a decimal point
      // whatever separator it came with.
      const double number = TextToFloatNaNOk(AText, ok);
      return ok && std::isfinite(number) ? FloatToStrPoint(number) : std::string();
    }
    case mvert_integer: {
      const std::string text = Trim(AText);
      // The checked text itself is stored, not a number made from it, so its digits stay as they
      // were read.
      return IsIntegerText(text) ? text : std::string();
    }
    case mvert_string: return AText;
    case mvert_date:
    case mvert_datetime: {
      const std::string dotted = ConvertDateTimeTextFormat(Trim(AText), ADateFormat, false);
      // Three tests in a row: the conversion gave something, it has the dotted form, and it stands
      // for a date other than zero. The conversion is asked for without a time, also for the
      // date-and-time kind.
      return !dotted.empty() && IsDottedDateText(dotted) && DottedTextToDate(dotted) != 0 ? dotted : std::string();
    }
  }
  return {};
}

}  // namespace

void TransferImportValueExtension(const TMEMClass_MesValueExtension& ASource, TMEMClass_RecordValue& ADestination,
                                  const std::vector<TMesValueExtensionItem>& AMappings, bool AKeepExisting,
                                  std::string_view ADateFormat) {
  const std::string comment = ASource.MesComment();
  if (comment.empty()) {
    // Without a comment there are no lines to take apart, so the extension is copied whole, and
    // the destination keeps what it has if the source extension holds no data.
    if (ASource.HasData()) ADestination.MesValExt = std::make_unique<TMEMClass_MesValueExtension>(ASource);
    return;
  }
  TMEMClass_MesValueExtension& target = *ADestination.MesValueExtensionNeed();
  TStringList lines;
  lines.SetText(comment);
  for (const TMesValueExtensionItem& mapping : AMappings) {
    // A comment may have fewer lines than there are mappings. Lines that are missing leave their
    // extension value as it is.
    if (mapping.MVExt_Index < 0 || mapping.MVExt_Index >= lines.Count()) continue;
    const std::string& line = lines[mapping.MVExt_Index];
    const std::size_t colon = line.find(':');
    // The text after the first colon counts, so "Time: 08:30" gives " 08:30" with the second colon
    // kept. A line without a colon gives nothing. The leading blank is trimmed for integers and
    // dates but stays in the string kind.
    const std::string text = colon == std::string::npos ? std::string() : line.substr(colon + 1);
    if (text.empty()) continue;
    if (AKeepExisting && !target.GetExtensionValue(mapping.MVExt_Value).empty()) continue;
    const std::string stored = ExtensionValueOfKind(text, mapping.MVExt_Read, ADateFormat);
    // A text that does not suit its kind is dropped without a message and does not clear a value
    // already there.
    if (!stored.empty()) target.SetExtensionValue(mapping.MVExt_Value, stored);
  }
  // MesValueExtensionNeed above provided an extension before it was known whether a line would
  // fill it. If nothing did, it is removed again.
  if (!target.HasData()) ADestination.MesValueExtensionClear();
}

void TGClass_GMesImport::UpdateValue(TGClass_Record& ImportRecord, std::int32_t AFieldIndex,
                                     const std::string& AConverted) {
  TGClass_GMesImportRecordInfo& info = *ImportRecord.GMesImportRecordInfo();
  // For a record that is not an update there is nothing to compare, and the value is set directly.
  // It counts as new for writing just in the state gmirs_NewImport: a gmirs_NewIgnore record shows
  // its values but is not marked.
  if (info.RecordState() != gmirs_UpdateImport) {
    ImportRecord.SetValue(AFieldIndex, AConverted);
    if (info.RecordState() == gmirs_NewImport) ImportRecord.SetRecordState(trst_new);
    return;
  }
  const std::string present = ImportRecord.GetValue(AFieldIndex);
  // An empty or equal value changes nothing, and the field keeps the gmius_Keep entry made when
  // the record was built. The record state stays untouched too, so an update in which all values
  // agree is not marked trst_update.
  if (AConverted.empty() || AConverted == present) return;
  const TGClass_FieldDef* field = ImportRecord.HasFieldDef(AFieldIndex);
  // The old value is shown, never stored: a number takes the shown decimal separator.
  const auto shown = [&](const std::string& text) {
    return field != nullptr && field->IsNumeric() ? DotToDecimalSeparator(text) : text;
  };
  TGClass_GMesImportRecordValueInfos& values = *info.ValueInfos();
  if (present.empty()) {
    ImportRecord.SetValue(AFieldIndex, AConverted);
    ImportRecord.SetRecordState(trst_update);
    values.AddUpdateInfo(AFieldIndex, gmius_New);
  } else if (Options()->Records()->UpdateType() != gmirup_Replace) {
    // The stored value stays, and the old-value slot carries the refused one. With "7.1" stored
    // and "7.3" incoming, the record keeps 7.1 and 7.3 is noted as not taken over. Under
    // gmirup_Replace the branch below stores 7.3 and notes 7.1.
    values.AddUpdateInfo(AFieldIndex, gmius_NoUpdate)->SetOldValue(shown(AConverted));
  } else {
    ImportRecord.SetValue(AFieldIndex, AConverted);
    ImportRecord.SetRecordState(trst_update);
    values.AddUpdateInfo(AFieldIndex, gmius_Update)->SetOldValue(shown(present));
  }
}

void TGClass_GMesImport::ValidateImportValues(const TGClass_MeasurementDataType& DataType) {
  auto ignore = TG_Varnik::CreateRoot<TGClass_IDList>();
  // Adds a field to the ignore list if the table has it. INVIDMI, for instance, exists just when
  // samples are imported. The test also keeps -1 from being turned into a large unsigned number.
  const auto skip = [&](std::string_view name) {
    if (const std::int32_t index = ImportData->FindFieldIndex(name); index >= 0)
      ignore->AddID(static_cast<std::uint32_t>(index));
  };
  for (std::string_view name : {"INVID", "INVIDMI", "INVTYPE", "SMPID"}) skip(name);
  if (DataType.Option_WithoutName()) skip("SMPNAME");
  // A type without date and time ignores both fields. A type that merely lacks the time ignores
  // SMPTIME alone, so its date is still checked.
  if (DataType.Option_WithoutDateTime()) {
    skip("SMPDATE");
    skip("SMPTIME");
  } else if (DataType.Option_WithoutTime()) {
    skip("SMPTIME");
  }
  ImportData->EDIT_ValidateImportData(ignore.get());
}

void TGClass_GMesImport::ValidateRecordConditions(const TGClass_MeasurementDataType& DataType) {
  // Three reasons to leave the records alone: the option switches the check off, the data type has
  // no plausibilities, or none of them is a validation condition.
  if (Options()->Validation()->IgnorePlausibilityErrors()) return;
  const TGClass_Plausibilities* plausibilities = DataType.Plausibilities();
  if (plausibilities == nullptr || !plausibilities->HasValidationConditions()) return;
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record& record = *ImportData->GetRecord(r);
    TGClass_GMesImportRecordInfo* info = record.GMesImportRecordInfo();
    if (info == nullptr || !info->IsImportable()) continue;
    // A fresh result per record, so a message from one record cannot show up at the next.
    TTG_ValidInfo validInfo;
    FDBData_Measurements->ValidateRecordContent(*FDatabase, DataType, record, validInfo);
    if (validInfo.IsValid) continue;
    info->SetRecordState(gmirs_NotPlausible);
    // Blank lines in the message are closed up: "A\r\n\r\nB" becomes "A\r\nB".
    info->SetPlausiMessage(ReplaceAll(validInfo.ErrorMessage, "\r\n\r\n", "\r\n"));
  }
}

// The evaluator marks what it changes as calculated; whether the record is new or updated stays
// the build's decision.
void TGClass_GMesImport::CalculateRecordFormulas(const TGClass_MeasurementDataType& DataType) {
  const TGClass_CalcFormulas* formulas = DataType.CalcFormulas();
  if (formulas == nullptr || !formulas->HasActiveFormulas()) return;
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record& record = *ImportData->GetRecord(r);
    const TGClass_GMesImportRecordInfo* info = record.GMesImportRecordInfo();
    if (info == nullptr || !info->IsImportable()) continue;
    const TRecordState state = record.RecordState();
    // Must be set before the evaluation. While it runs, a formula that refers to another data type
    // calls OnGetDataTypeData, which loads the data of exactly this INVID.
    CurrentFormulaRecINVID = record.GetValue(FINVIDField);
    FDBData_Measurements->COMPLEX_CalculateSingleRecord(*FDatabase, DataType, record, -1, DataTypeFormulas_DataType,
                                                        false, false);
    record.SetRecordState(state);
  }
}

const TGClass_Record* TGClass_GMesImport::OnGetOriginalRecord(const TGClass_MeasurementDataType& DataType,
                                                              const TGClass_Record& Record) const {
  // A record without an SMPID is not stored yet and has no original. For others the loaded table
  // is searched row by row. The formula hook and WriteChangeProtocol share this lookup, so both
  // compare with the same stored row.
  const std::string smpid = Record.GetValue(FSMPIDField);
  if (smpid.empty() || FDBData_Measurements == nullptr) return nullptr;
  const TGClass_DBData_DataType* entry =
      FDBData_Measurements->GetDBData_DataTypes()->FindMesdataDataType(DataType.Descriptor());
  if (entry == nullptr) return nullptr;
  const TGClass_Table& loaded = *entry->LoadedDataTypeTable();
  const std::int32_t loadedSmpid = loaded.FindFieldIndex("SMPID");
  for (std::int32_t i = 0; i < loaded.RecordCount(); ++i)
    if (loaded.GetRecord(i)->GetValue(loadedSmpid) == smpid) return loaded.GetRecord(i);
  return nullptr;
}

void TGClass_GMesImport::WriteChangeProtocol(const TGClass_MeasurementDataType& DataType) {
  // Both the import option and the data type have to ask for the change protocol.
  if (!Options()->Validation()->CalcRecordChanges() || !DataType.Option_RecordChangeProtocol()) return;
  // The database's owner name is used first, and the acting user stands in if it is empty. It is
  // fetched once, so all records of the run carry the same name.
  std::string user = FDatabase->VDODatabase->DBOwner();
  if (user.empty()) user = ActingUserName();
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record& record = *ImportData->GetRecord(r);
    // For a new record OnGetOriginalRecord returns null, so the protocol is written without a row
    // to compare with.
    if (record.GMesImportStateImport()) record.MES_ChangeProtocol(OnGetOriginalRecord(DataType, record), user);
  }
}

// ---- Archive ----

void TGClass_GMesImport::AddDataToArchive(TGClass_Database& SourceDatabase, TGClass_Database& DestinationDatabase,
                                          TGClass_VarnikObject& SourceObject, TGClass_VarnikObject& DestinationObject) {
  const TGClass_MeasurementDescription* sourceDescription = DatabaseMeasurementDescription(SourceDatabase);
  const TGClass_MeasurementDescription* destinationDescription = DatabaseMeasurementDescription(DestinationDatabase);
  // Both databases must have a catalogue of their own. The system catalogue is not used in their
  // place here.
  if (sourceDescription == nullptr || destinationDescription == nullptr) return;
  for (const std::int32_t tableType : {1, 8, 9}) {
    // 1.
    const TGClass_MeasurementInvType* invType =
        destinationDescription->GetInvTypes()->FindInvType(DestinationObject.INVID_GetTableInvType(tableType));
    if (invType == nullptr) continue;
    // 2.
    TStringList sourceINVIDs;
    SourceObject.INVID_PrepareINVIDs(tableType, sourceINVIDs);
    if (sourceINVIDs.Empty()) continue;
    // 3.
    TGClass_Table& links = *MesPointLink()->LinkItems();
    // The links are rebuilt for each table type, so the build sees just the pairs of the current
    // one.
    links.ClearRecords();
    for (const std::string& invid : sourceINVIDs) {
      TGClass_Record& link = *links.AppendRecord();
      // Column 0 holds the INVID in the destination object, column 1 the one in the source. The
      // build reads a source row's INVID and gets the destination's from the pair.
      link.SetValue(0, DestinationObject.INVID_ChangeObject(invid));
      link.SetValue(1, invid);
    }
    // Called once all pairs are in the table, with "INVID" as the source column to link by.
    MesPointLink()->PrepareAddedLinks("INVID");
    // 4.
    const TGClass_StringList& descriptors = *invType->GetDataTypes();
    // The data types come from the destination's investigation type. One that either catalogue
    // does not know is skipped, because reading needs the source's definition and writing the
    // destination's.
    for (std::int32_t i = 0; i < descriptors.Count(); ++i) {
      const std::string descriptor = descriptors.GetString(i);
      const TGClass_MeasurementDataType* sourceType = sourceDescription->DATATYPE_ROOT_FindDataType(descriptor);
      const TGClass_MeasurementDataType* destinationType = destinationDescription->DATATYPE_ROOT_FindDataType(descriptor);
      if (sourceType == nullptr || destinationType == nullptr) continue;
      // Owns the source table until the end of this turn of the loop. The build and the execution
      // below both use that table, and the protocol reads source rows through the import records,
      // so it must not go earlier.
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      loaded->InitializeDataType(*sourceType, true);
      loaded->LoadDataType(SourceDatabase, *sourceType, sourceINVIDs, TMESLoadOptions{mlopt_LoadExtMesVal}, nullptr,
                           nullptr, "");
      TGClass_Table* table = loaded->LoadedDataTypeTable();
      if (table == nullptr || table->RecordCount() == 0) continue;
      // Comes before the build, because the build takes its data type and field links from the
      // parameter link.
      ParameterLink()->PrepareDataTypeLinks(*destinationType);
      BuildDataTypeImportData(DestinationDatabase, table);
      ExecuteDataTypeImportData(table);
    }
  }
  // 5.
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
    registration->UnLoadDictionary(kImportMesPointDictionary);
}

// ---- Samples ----

TGClass_VarnikObject* TGClass_GMesImport::VarnikObjectOf(std::string_view INVID) {
  // A hook answers alone if it is set, and neither the database nor the cache is touched.
  // Otherwise the object comes from a cache made on first use, so several rows for one object read
  // it once.
  if (OnGetVarnikObject) return OnGetVarnikObject(INVID);
  if (FDatabase == nullptr) return nullptr;
  if (FObjectsCache == nullptr) FObjectsCache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  TLTO_TabSet tabs{1, 8, 9, 10};
  // The table type of the sample structure is added to the four fixed ones, so that SampleTableOf
  // finds the table it asks for among the loaded ones.
  if (SampleTableStructure != nullptr)
    tabs.Include(static_cast<std::uint8_t>(SampleTableStructure->GetDescription()->Tab_Type()));
  // The first ten characters name the object; the rest of the INVID tells its measuring points
  // apart and plays no part here.
  return FObjectsCache->FormelVarnikObjectNeeded(*FDatabase, CharSubstr(INVID, 0, 10), tabs);
}

TGClass_Table* TGClass_GMesImport::SampleTableOf(std::string_view INVID, TGClass_VarnikObject** AObject) {
  // Only an object the registry knows is read: a missing one is a record error, not a failure.
  TGClass_VarnikObject* object = nullptr;
  if (OnGetVarnikObject || (FDatabase != nullptr && !RegisteredObjectType(*FDatabase, INVID).empty()))
    object = VarnikObjectOf(INVID);
  // The object is reported before the table is looked at, so a caller can receive an object
  // together with a null table.
  if (AObject != nullptr) *AObject = object;
  return object != nullptr ? object->TABLES_TableNeeded(SampleTableStructure->StructureDescriptor()) : nullptr;
}

void TGClass_GMesImport::EmptyObjectsCache() {
  // The cache object itself stays and is filled again by the next run.
  if (FObjectsCache != nullptr) FObjectsCache->ClearCache();
}

bool TGClass_GMesImport::IsSameSample(const TGClass_Record& ImportRecord, const TGClass_Record& SampleRecord) const {
  // The fields are looked up by name and not through FINVZBEGField and its neighbours, which are
  // -1 for unsupported fields. A depth that is in the table but cannot be edited is thus compared
  // as well.
  const std::int32_t top = ImportData->FindFieldIndex("#INVZBEG");
  const std::int32_t bottom = ImportData->FindFieldIndex("#INVZEND");
  const std::int32_t name = ImportData->FindFieldIndex("#INVNAME");
  // A field that is missing counts as equal below. Without this line a table with none of the
  // three would match the first sample it meets.
  if (top < 0 && bottom < 0 && name < 0) return false;
  const auto number = [](std::string_view text) {
    bool ok = false;
    const double value = TextToFloatNaNOk(text, ok);
    // A text that is no number becomes NaN, which CompareFloatNaN takes as an argument, so an
    // empty depth can take part in the comparison.
    return ok ? value : std::nan("");
  };
  const auto sameNumber = [&](std::int32_t field, std::int32_t sampleField) {
    return field < 0 ||
           CompareFloatNaN(number(ImportRecord.GetValue(field)), number(SampleRecord.GetValue(sampleField)), 0.0) == 0;
  };
  return sameNumber(top, 3) && sameNumber(bottom, 4) &&
         (name < 0 || SameTextLocale(ImportRecord.GetValue(name), SampleRecord.GetValue(5)));
}

void TGClass_GMesImport::CheckExistingSamples() {
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record& record = *ImportData->GetRecord(r);
    TGClass_GMesImportRecordInfo* info = record.GMesImportRecordInfo();
    if (info == nullptr || !info->IsImportable()) continue;
    // The samples come from the object named in the row. If the object is not registered or has no
    // such table, the row gets an error state and the loop goes on, so one wrong row does not stop
    // the build.
    const TGClass_Table* samples = SampleTableOf(record.GetValue(FINVIDField), nullptr);
    if (samples == nullptr) {
      info->SetRecordState(gmirs_ErrorInSampleData);
      record.SetRecordState(trst_read);
      continue;
    }
    // The sample's values land in the import's "#" fields of the same names.
    auto prefixed = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    // The sample's field definitions are copied under "#" names, because AddValuesByName matches
    // by name and the import table carries these fields with that prefix.
    const TGClass_FieldDefs& sampleFields = *samples->GetFieldDefs();
    for (std::int32_t f = 0; f < sampleFields.FieldCount(); ++f)
      prefixed->InsertFieldDefCopy(f, *sampleFields.FieldDef(f))->SetField_Name("#" + sampleFields.FieldDef(f)->Field_Name());
    for (std::int32_t i = 0; i < samples->RecordCount(); ++i) {
      const TGClass_Record& sample = *samples->GetRecord(i);
      if (!IsSameSample(record, sample)) continue;
      record.AddValuesByName(sample, *prefixed);
      info->SetRecordState(gmirs_ExistingSampleData);
      // Back to read, so that ExecuteSampleRecords, which takes records in the state trst_new,
      // does not create the sample a second time.
      record.SetRecordState(trst_read);
    }
  }
}

bool TGClass_GMesImport::ExecuteSampleRecords(TGClass_MeasurementDataType& DataType, std::int32_t AColumnCount) {
  const TGClass_FieldDefs& sampleFields = *SampleTableStructure->GetFieldDefs();
  // For each sample field the position of its "#" counterpart in the import table, or -1 if there
  // is none. It is worked out once instead of by name for each record.
  std::vector<std::int32_t> sampleMap(static_cast<std::size_t>(sampleFields.FieldCount()), -1);
  for (std::int32_t f = 0; f < sampleFields.FieldCount(); ++f)
    sampleMap[static_cast<std::size_t>(f)] = ImportData->FindFieldIndex("#" + sampleFields.FieldDef(f)->Field_Name());
  // The same test selects the records in both passes below, so a measurement is written for rows
  // that also went through the sample pass.
  const auto takes = [](const TGClass_Record& record) {
    const TGClass_GMesImportRecordInfo* info = record.GMesImportRecordInfo();
    return info != nullptr && info->IsImportable() && record.RecordState() == trst_new;
  };
  const std::int32_t total = Counts.CountNewRecords + Counts.CountUpdateRecords;
  std::int32_t running = 0;
  const auto progress = [&] {
    ++running;
    if (OnProgressText) OnProgressText(GetResourceTextFmt(kMsgDataRecordOfCount, {running, total}));
  };
  std::vector<TGClass_VarnikObject*> objects;
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record& record = *ImportData->GetRecord(r);
    // Written before the selection, so the protocol lists the rows left out as well, numbered from
    // 1.
    WriteRecordProtocol(r + 1, record, AColumnCount, kMesParameterStart);
    if (!takes(record)) continue;
    progress();
    // Up to the end of this loop samples are just added to the loaded objects. Saving starts in
    // the loop after it, so a cancel here returns before OBJECT_SaveData has run.
    if (RequestCancelled()) return false;
    record.ClearInvalidValues();
    TGClass_VarnikObject* object = nullptr;
    TGClass_Table* samples = SampleTableOf(record.GetValue(FINVIDField), &object);
    if (samples == nullptr) continue;
    const TGClass_Record* same = nullptr;
    // The search covers samples appended earlier in this loop. Two rows with the depths 0.0 to 0.5
    // and the same name therefore share one sample: the first creates it, the second takes over
    // its INVID.
    for (std::int32_t i = 0; i < samples->RecordCount() && same == nullptr; ++i)
      if (IsSameSample(record, *samples->GetRecord(i))) same = samples->GetRecord(i);
    if (same != nullptr) {
      record.SetValue(FINVIDMIField, same->GetValue(2));
      continue;
    }
    // The new INVID is worked out from column 2 of the existing rows, so it is taken before the
    // new row is appended and is still empty.
    const std::string invid = object->TABLES_GetNewInvID(*samples, 2);
    TGClass_Record& sample = *samples->AppendObjectRecord(false);
    for (std::size_t f = 0; f < sampleMap.size(); ++f)
      if (sampleMap[f] >= 0) sample.SetValue(static_cast<std::int32_t>(f), record.GetValue(sampleMap[f]));
    // Set after the copying, so no copied value can replace the new INVID. The import record gets
    // the same one in the next line, which ties its measurement to this sample.
    sample.SetValue(2, invid);
    record.SetValue(FINVIDMIField, invid);
    // An object with several new samples is listed once and so saved once.
    if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
  }
  auto writer = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  TPJO_SaveLOCOptions saveOptions;
  saveOptions.Include(slo_CalcUpdateFlags);
  for (TGClass_VarnikObject* object : objects) {
    if (OnProgressText) OnProgressText(object->GENDATA_GetLongName());
    // Asked between two objects, so an object is saved either whole or not at all; those before it
    // have been written by then.
    if (RequestCancelled()) return false;
    // Formulas first, so that the save below includes their results.
    object->TABLES_CalculateObjectFormulas();
    writer->OBJECT_SaveData(*FDatabase, *object, saveOptions);
  }
  // For the descriptor "$SI" the samples are the whole import. For other types the measurements
  // follow.
  if (SameTextAscii(DataType.Descriptor(), "$SI")) return true;
  // The measurements go under the samples' INVIDs.
  TGClass_FieldDefs& importFields = *ImportData->GetFieldDefs();
  // INVID has to give up its name before INVIDMI takes it, otherwise two fields would be called
  // INVID for a moment. Positions do not change, so FINVIDField still points to the object's
  // field, now called $INVID.
  importFields.RenameField("INVID", "$INVID");
  importFields.RenameField("INVIDMI", "INVID");
  auto work = TG_Varnik::CreateRoot<TGClass_Table>();
  DataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*work->GetFieldDefs(), dtfltp_CompleteTable);
  const TGClass_FieldDefs& workFields = *work->GetFieldDefs();
  // Built after the renaming, so the lookup of INVID finds the sample's INVID. The "#" fields are
  // not part of this layout and stay behind.
  std::vector<std::int32_t> workMap(static_cast<std::size_t>(workFields.FieldCount()), -1);
  for (std::int32_t f = 0; f < workFields.FieldCount(); ++f)
    workMap[static_cast<std::size_t>(f)] = ImportData->FindFieldIndex(workFields.FieldDef(f)->Field_Name());
  // The second pass counts from the start again, against the same total.
  running = 0;
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r) {
    TGClass_Record& record = *ImportData->GetRecord(r);
    if (!takes(record)) continue;
    record.ClearInvalidValues();
    progress();
    if (RequestCancelled()) return false;
    TGClass_Record& row = *work->AppendRecord();
    for (std::size_t f = 0; f < workMap.size(); ++f)
      if (workMap[f] >= 0) row.CopyValue(record, workMap[f], static_cast<std::int32_t>(f));
    // The row in the work table is a different record from the import record, so it is marked as
    // new itself before it is inserted.
    row.SetRecordState(trst_new);
    FDBData_Measurements->MesRecordAction(*FDatabase, DataType, row, sql::tecmd_insert, {});
    // The work table holds one row at a time: filled, written, emptied. Memory use does not grow
    // with the number of records.
    work->ClearRecords();
  }
  return true;
}

// ---- Execute ----

bool TGClass_GMesImport::ExecuteDataTypeImportData(TGClass_Table* ImportTable) {
  WriteProtocolHeader();
  const std::int32_t columns = ImportTable != nullptr ? ImportTable->GetFieldDefs()->FieldCount() - 1 : 0;
  TGClass_MeasurementDataType* dataType = RunDataType();
  // A run without a build or without a data type writes the protocol header and counts as
  // completed.
  if (ImportData == nullptr || dataType == nullptr || FDatabase == nullptr) return true;
  // The state fields were added at the end of the build for display. They are removed before the
  // records are handed to the writer.
  RemoveStateFields(*ImportData, ParameterLink()->DataObjectTypeFields());
  bool completed = true;
  try {
    // Normally the reader of the build is reused with its hooks and loaded records. One made here
    // has no hooks.
    if (FDBData_Measurements == nullptr) FDBData_Measurements = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    completed = SampleTableStructure != nullptr ? ExecuteSampleRecords(*dataType, columns)
                                                : ExecuteMeasurementRecords(*dataType, columns);
  } catch (...) {
    // The caches are emptied on failure too, before the error goes on to the caller. Otherwise the
    // next run could work with records loaded before this one wrote.
    EmptyDataTypeCaches();
    EmptyObjectsCache();
    throw;
  }
  EmptyDataTypeCaches();
  EmptyObjectsCache();
  // The closing line reports a cancel if the writing stopped early, or if the request was
  // cancelled after the last record.
  AppendClosingProtocolLine(!completed || RequestCancelled());
  return completed;
}

bool TGClass_GMesImport::ExecuteMeasurementRecords(TGClass_MeasurementDataType& DataType, std::int32_t AColumnCount) {
  // The loop over the records is shared with other imports. This method supplies the two steps
  // that differ: the protocol text and the write itself.
  return WriteImportRecords(
      *ImportData, Counts, OnProgressText,
      [&](std::int32_t ANumber, TGClass_Record& ARecord) {
        WriteRecordProtocol(ANumber, ARecord, AColumnCount, kMesParameterStart);
      },
      [&](TGClass_Record& ARecord, TRecordState AState) {
        // A record in the state trst_new is inserted, and whatever else the loop passes on is
        // written as an update.
        FDBData_Measurements->MesRecordAction(*FDatabase, DataType, ARecord,
                                              AState == trst_new ? sql::tecmd_insert : sql::tecmd_update, {});
      });
}

// The entries forget what they were asked for as well: keys of an emptied entry found nothing.
void TGClass_GMesImport::EmptyDataTypeCaches() {
  if (FDBData_Measurements == nullptr) return;
  TGClass_DBData_DataTypes& entries = *FDBData_Measurements->GetDBData_DataTypes();
  // Two things are emptied: the loaded tables here, and in the loop below the keys and IDs noted
  // as asked for.
  entries.UnloadMesdataDataTypes();
  for (std::int32_t i = 0; i < entries.DataTypeCount(); ++i) {
    entries.DataType(i)->SearchConditions().Clear();
    entries.DataType(i)->LoadedIDs().Clear();
  }
}

// ---- Protocol ----

void TGClass_GMesImport::ProtocolPreview(TGClass_Table* ImportTable) {
  // The mode decides two things: whether a data type is required, and at which field the
  // parameters begin. The other modes have no data type and start at kGenDataParameterStart.
  const bool measurements = ImportMode == GMesImportMesData_MesData || ImportMode == GMesImportMesData_Samples;
  if (measurements && RunDataType() == nullptr) return;
  WriteProtocolHeader();
  if (ImportData == nullptr) return;
  const std::int32_t columns = ImportTable != nullptr ? ImportTable->GetFieldDefs()->FieldCount() - 1 : 0;
  // Uses the same record text as the execution but writes nothing to the database, so it can run
  // between build and execution. The closing line is left out.
  for (std::int32_t r = 0; r < ImportData->RecordCount(); ++r)
    WriteRecordProtocol(r + 1, *ImportData->GetRecord(r), columns,
                        measurements ? kMesParameterStart : kGenDataParameterStart);
}

void TGClass_GMesImport::WriteProtocolHeader() {
  ImportProtocol.Add(GetResourceText(MethodCaptionID()) + ": " + DateTimeToLocalOrderText(Now ? Now() : LocalNowDateTime()));
  ImportProtocol.Add("");
  ImportProtocol.Add(GetResourceText(kMsgSummary) + ":");
  ImportProtocol.Add("");
  const std::pair<std::uint16_t, std::int32_t> counts[] = {{kMsgNewRecords, Counts.CountNewRecords},
                                                           {kMsgRecordsUpdated, Counts.CountUpdateRecords},
                                                           {kMsgRecordsNotUpdated, Counts.CountKeepRecords},
                                                           {kMsgRecordsNotImported, Counts.CountNoImportRecords}};
  // The figures come from Counts, which the build fills, so a header written before a build shows
  // what is left there.
  for (const auto& [id, count] : counts) ImportProtocol.Add(GetResourceText(id) + ": " + std::to_string(count));
  ImportProtocol.Add("");
  ImportProtocol.Add(GetResourceText(kMsgRecords) + ":");
  ImportProtocol.Add("");
}

void TGClass_GMesImport::WriteRecordProtocol(std::int32_t ARecordNumber, const TGClass_Record& AImportRecord,
                                             std::int32_t AColumnCount, std::int32_t AParameterStart) {
  // The tag points back to the source row, whose values are printed first. It is a raw pointer, so
  // the source table has to live until the protocol is written.
  if (const auto* source = static_cast<const TGClass_Record*>(AImportRecord.VarnikTag))
    ImportProtocol.Add(RecordProtocolValues(ARecordNumber, *source, AColumnCount));
  const TGClass_GMesImportRecordInfo* info = AImportRecord.GMesImportRecordInfo();
  if (info != nullptr && info->IsImportable()) {
    // An importable record that is neither new nor updated is reported as unchanged: it was
    // considered, but no value differed.
    const std::uint16_t kind = AImportRecord.RecordState() == trst_new      ? kMsgNewDataRecord
                               : AImportRecord.RecordState() == trst_update ? kMsgUpdatedDataRecord
                                                                            : kMsgUnchangedDataRecord;
    ImportProtocol.Add(GetResourceText(kMsgRecordTakenIntoAccount) + " (" + GetResourceText(kind) + ")");
    // The counts per value are left out for samples, whatever the option says.
    if (Options()->Validation()->DetailProtocol() && ImportMode != GMesImportMesData_Samples) {
      std::int32_t added = 0, updated = 0, unchanged = 0, invalid = 0;
      const TGClass_FieldDefs& fields = *ImportData->GetFieldDefs();
      for (std::int32_t f = AParameterStart; f < fields.FieldCount(); ++f) {
        TGMesImportValueValidState valid = gmivs_IsValid;
        TGMesImportValueUpdateState update = gmius_WithoutParameter;
        info->ValueInfos()->GetFieldStates(f, ParameterLink()->HasDatabaseParameter(fields.FieldDef(f)->Field_Name()),
                                           valid, update);
        // Fields without a linked parameter are not counted at all.
        if (update == gmius_WithoutParameter) continue;
        // An invalid value counts as invalid only, even if it would be new or updated. With three
        // new values, one of them invalid, the line shows 2 new and 1 invalid. A field in the
        // state gmius_Keep matches no branch and is in none of the four figures.
        if (valid != gmivs_IsValid)
          ++invalid;
        else if (update == gmius_New)
          ++added;
        else if (update == gmius_Update)
          ++updated;
        else if (update == gmius_NoUpdate)
          ++unchanged;
      }
      ImportProtocol.Add(GetResourceText(kMsgParameters) + ": " + GetResourceText(kMsgNew) + ": " +
                         std::to_string(added) + "; " + GetResourceText(kMsgUpdated) + ": " + std::to_string(updated) +
                         "; " + GetResourceText(kMsgUnchanged) + ": " + std::to_string(unchanged) + "; " +
                         GetResourceText(kMsgInvalid) + ": " + std::to_string(invalid));
    }
  } else {
    ImportProtocol.Add(GetResourceText(kMsgRecordNotTakenIntoAccount));
    if (info != nullptr) {
      // The reason is worded differently for imports of object data than for measurements, and it
      // also depends on whether updating is switched on.
      const bool genData = ImportMode == GMesImportGenData_NewObjects || ImportMode == GMesImportGenData_UpdateObjects;
      ImportProtocol.Add(info->GetRecordStateText(Options()->Records()->UpdateRecords(), genData));
    }
  }
  ImportProtocol.Add(std::string(kProtocolRuleWidth, '-'));
  ImportProtocol.Add("");
}

}  // namespace varnik
