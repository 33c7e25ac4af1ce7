// General data of a location object: the fields of its type-1 tables addressed by name alone,
// typed reads and writes, the flat general-data record, and the map-sheet and archive checks.
#include <cmath>
#include <stdexcept>
#include <variant>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FloatCompare.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// An object type can have several tables of this type, so the methods below loop over their
// structures and look a field up by name in each. The order in which the structures come decides
// which table answers a read first.
constexpr std::int32_t kGeneralDataTableType = 1;
constexpr std::string_view kGuidField = "VARNIKGUID";

// The object tables' schema and prefix, as every other statement of the database names them.
std::string ObjectTableName(const TGClass_Database& ADatabase, std::string_view ATable) {
  return VDO_GetSchemaPrefixTabName(ADatabase.VDODatabase->DatabaseSettings().Schema(), ATable);
}

// The first column of the first row as text; false for no row or a null value.
bool FirstValueText(const TVDOReadResult& AResult, std::string& AValue) {
  // On false AValue keeps what the caller put in it, so a caller that ignores the result must
  // start with a usable default.
  if (AResult.Rows.empty() || AResult.Rows.front().empty()) return false;
  const TVDOValue& value = AResult.Rows.front().front();
  if (const auto* text = std::get_if<std::string>(&value))
    AValue = *text;
  else if (const auto* integer = std::get_if<std::int64_t>(&value))
    AValue = std::to_string(*integer);
  else if (const auto* real = std::get_if<double>(&value))
    AValue = FloatToStrPoint12(*real);
  else
    return false;
  return true;
}

}  // namespace

// ---- Reading ----

TGClass_Record* TGClass_VarnikObject::GENDATA_FindRecord(std::string_view ATableDescriptor,
                                                         TGClass_Table*& AGenDataTable) {
  // This table is handed back even when the caller wants only the record; it is null exactly when
  // the first test below fails, and then there is no record either.
  AGenDataTable = TABLES_TableNeeded(ATableDescriptor);
  if (AGenDataTable == nullptr) return nullptr;
  // General data is a single record per table, so the first one stands for the table.
  if (AGenDataTable->RecordCount() > 0) return AGenDataTable->GetRecord(0);
  // An empty table gets its record here, on first access. The reading methods go through this too,
  // so asking for a field can add a record, which is why they are not const.
  TGClass_Record* record = AGenDataTable->GetTableData()->AppendRecord(1, true);
  // The defaults go in at once, so that the read which caused the record to be made already sees
  // them.
  AGenDataTable->SetDefaultValues(record);
  return record;
}

TGClass_Record* TGClass_VarnikObject::GENDATA_FindRecord(std::string_view ATableDescriptor) {
  TGClass_Table* table = nullptr;
  return GENDATA_FindRecord(ATableDescriptor, table);
}

// Returns the first non-empty value among the tables that have the field. If the first table holds
// "" and the second "A 12", the result is "A 12". An empty result therefore means either that no
// table has the field or that it is empty in each table asked.
std::string TGClass_VarnikObject::GENDATA_GetFieldContent(std::string_view AFieldName) {
  const bool guid = SameTextAscii(AFieldName, kGuidField);
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(kGeneralDataTableType)) {
    // The GUID belongs to the main record: another table's GUID names another record.
    if (guid && !structure->IsMainGeneralDataTable()) continue;
    const std::int32_t fieldIndex = structure->GetFieldDefs()->FindFieldIndex(AFieldName);
    if (fieldIndex < 0) continue;
    const TGClass_Record* record = GENDATA_FindRecord(structure->StructureDescriptor());
    // A table that cannot be had is passed over, so that a later one may still supply the value.
    if (record == nullptr) continue;
    std::string value = record->GetValue(fieldIndex);
    if (!value.empty()) return value;
  }
  return {};
}

// A missing or empty field gives 0, so the caller cannot tell it from a stored 0; where that
// matters, the text itself has to be read.
std::int32_t TGClass_VarnikObject::GENDATA_GetFieldContentInteger(std::string_view AFieldName) {
  return TextToIntOrZero(GENDATA_GetFieldContent(AFieldName));
}

// A missing or empty field gives NaN rather than 0. Callers must compare with that in mind, as
// GENDATA_HasCoordinates does, because NaN is unequal even to itself.
double TGClass_VarnikObject::GENDATA_GetFieldContentReal(std::string_view AFieldName) {
  return TextToFloatNaN(GENDATA_GetFieldContent(AFieldName));
}

double TGClass_VarnikObject::GENDATA_GetFieldContentDateTime(std::string_view AFieldName) {
  const std::string text = GENDATA_GetFieldContent(AFieldName);
  // Empty text is caught before the conversion, so 0 is the value for "no date".
  return text.empty() ? 0 : DottedTextToDate(text);
}

// Compares the exact text, case included. Because a missing field reads as empty, asking for empty
// content is also true for a field that no table has.
bool TGClass_VarnikObject::GENDATA_HasFieldContent(std::string_view AFieldName, std::string_view AContent) {
  return GENDATA_GetFieldContent(AFieldName) == AContent;
}

bool TGClass_VarnikObject::GENDATA_HasSameFieldContent(std::string_view AFieldName, std::string_view AContent) {
  // Differs from GENDATA_HasFieldContent only in the comparison, which follows the locale's text
  // rules instead of matching byte for byte.
  return SameTextLocale(GENDATA_GetFieldContent(AFieldName), AContent);
}

// Looks at the definitions alone and, unlike the reading methods, never creates a record. It
// returns the first table that defines the field; the value read by GENDATA_GetFieldContent may
// come from a later table if the first one is empty there.
TGClass_FieldDef* TGClass_VarnikObject::GENDATA_FindField(std::string_view AFieldName,
                                                          TGClass_TableStructure*& AStructure) const {
  // Cleared first, so that a caller never keeps a structure from an earlier search when nothing is
  // found.
  AStructure = nullptr;
  for (TGClass_TableStructure* structure : ObjectTypeDataStructures(kGeneralDataTableType)) {
    if (TGClass_FieldDef* field = structure->GetFieldDefs()->FindFieldDef(AFieldName)) {
      AStructure = structure;
      return field;
    }
  }
  return nullptr;
}

TGClass_FieldDef* TGClass_VarnikObject::GENDATA_FindField(std::string_view AFieldName) const {
  TGClass_TableStructure* structure = nullptr;
  return GENDATA_FindField(AFieldName, structure);
}

bool TGClass_VarnikObject::GENDATA_HasField(std::string_view AFieldName) const {
  return GENDATA_FindField(AFieldName) != nullptr;
}

std::string TGClass_VarnikObject::GENDATA_GetShortName() { return GENDATA_GetFieldContent("SHORTNAME"); }
std::string TGClass_VarnikObject::GENDATA_GetLongName() { return GENDATA_GetFieldContent("LONGNAME"); }
double TGClass_VarnikObject::GENDATA_GetX() { return GENDATA_GetFieldContentReal("XCOORD"); }
double TGClass_VarnikObject::GENDATA_GetY() { return GENDATA_GetFieldContentReal("YCOORD"); }
double TGClass_VarnikObject::GENDATA_GetElevation() { return GENDATA_GetFieldContentReal("ZCOORDB"); }
double TGClass_VarnikObject::GENDATA_GetEndDepth() { return GENDATA_GetFieldContentReal("ZCOORDE"); }
std::int32_t TGClass_VarnikObject::GENDATA_GetEPSG() { return GENDATA_GetFieldContentInteger("EPSG"); }

// One coordinate different from 0 is enough: X 0 with Y 5 is true through the second test, X 0
// with Y 0 is false.
bool TGClass_VarnikObject::GENDATA_HasCoordinates() {
  // The registry record's rule: a missing coordinate is not 0, so only 0/0 has none.
  return CompareFloatNaN(GENDATA_GetX(), 0, 0) != 0 || CompareFloatNaN(GENDATA_GetY(), 0, 0) != 0;
}

bool TGClass_VarnikObject::GENDATA_WasChanged() {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(kGeneralDataTableType)) {
    const TGClass_Record* record = GENDATA_FindRecord(structure->StructureDescriptor());
    // Only the update state counts as a change here; records in other states are passed over.
    // Since the lookup goes through GENDATA_FindRecord, the question itself can add a record to an
    // empty table.
    if (record != nullptr && record->RecordState() == trst_update) return true;
  }
  return false;
}

// ---- Writing ----

void TGClass_VarnikObject::GENDATA_SetFieldContent(std::string_view AFieldName, std::string_view ANewContent,
                                                   bool ADoOverride, bool AOnlyInChangedRecords) {
  // Stays false when no table took the value, so a call that changes nothing leaves the record
  // states, the table flags and the registry alone.
  bool changed = false;
  // Every table that has the field is written, so that the copies stay the same.
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(kGeneralDataTableType)) {
    const std::int32_t fieldIndex = structure->GetFieldDefs()->FindFieldIndex(AFieldName);
    if (fieldIndex < 0) continue;
    TGClass_Table* table = nullptr;
    TGClass_Record* record = GENDATA_FindRecord(structure->StructureDescriptor(), table);
    // With AOnlyInChangedRecords the value goes only into records already marked for update, so
    // the call adds no further record to those to be stored.
    if (record == nullptr || (AOnlyInChangedRecords && record->RecordState() != trst_update)) continue;
    const std::string current = record->GetValue(fieldIndex);
    // An equal value is skipped so that it does not mark the record. Without ADoOverride only gaps
    // are filled: a stored "12" stays when "15" is offered, while an empty field takes the "15".
    if (current == ANewContent || (!ADoOverride && !current.empty())) continue;
    record->SetValue(fieldIndex, ANewContent);
    record->SetRecordState(trst_update);
    // Record state and table flag are set together, because GENDATA_CheckSetLocRegUpdate tests the
    // flag first and then looks for a record in the update state.
    table->GetTableData()->WasUpdateC = true;
    changed = true;
  }
  // The registry row repeats some general data: it is written again when one of those changed.
  if (changed) TABLES_CheckSetLocRegUpdate(AFieldName);
}

// Raises LocRegUpdate when a changed general-data table shares a field with the registry. The test
// is made per table, not per field: one shared field and one updated record are enough, even if
// the edited field is not the shared one. The flag is only raised here, never lowered.
void TGClass_VarnikObject::GENDATA_CheckSetLocRegUpdate(const TGClass_Database& ADatabase) {
  const TDatabaseStructure* registry = ADatabase.DatabaseStructures.TableStructureByDescriptor("LOCREG");
  // Once the flag is set there is nothing left to find out, and without a registry structure there
  // is nothing to compare with.
  if (LocRegUpdate || registry == nullptr) return;
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(kGeneralDataTableType)) {
    // The plain search is used instead of GENDATA_FindRecord, so that the check does not add
    // records to empty tables.
    const TGClass_Table* table = TABLES_FindTable(structure->StructureDescriptor());
    if (table == nullptr || !table->GetTableData()->WasUpdateC) continue;
    const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
    // Ends the loop below at the first shared field, as one is enough to decide.
    bool repeated = false;
    // Fields 0 and 1 are the keys LOCID and RECID, which every table shares with the registry.
    for (std::int32_t i = 2; i < fields.FieldCount() && !repeated; ++i)
      repeated = registry->FieldDefs.HasField(fields.GetFieldName(i));
    if (!repeated) continue;
    const TGClass_TableData& data = *table->GetTableData();
    // The table flag alone does not prove a changed record: GENDATA_SetVarnikClassTableUpdated
    // sets it without touching one. So the records are looked at as well.
    for (std::int32_t i = 0; i < data.RecordCount(); ++i)
      if (data.Record(i)->RecordState() == trst_update) {
        LocRegUpdate = true;
        return;
      }
  }
}

void TGClass_VarnikObject::GENDATA_SetFieldContentInteger(std::string_view AFieldName, std::int32_t ANewContent,
                                                          bool ADoOverride) {
  // An integer has no "no value" form here: 0 is written as "0", which counts as content and is
  // not replaced later without ADoOverride.
  GENDATA_SetFieldContent(AFieldName, std::to_string(ANewContent), ADoOverride, false);
}

void TGClass_VarnikObject::GENDATA_SetFieldContentReal(std::string_view AFieldName, double ANewContent,
                                                       bool ADoOverride) {
  // The no-value real is stored as an empty value: every typed read gives NaN for it again.
  const std::string text = std::isnan(ANewContent) ? std::string() : FloatToStrPoint12(ANewContent);
  // NaN clears a stored value only with ADoOverride. Without it a filled field is kept, and an
  // empty one already equals the new text.
  GENDATA_SetFieldContent(AFieldName, text, ADoOverride, false);
}

// The long name can live in up to three places: the LONGNAME fields, the class data of the
// general-data table and, for one object type, the field ANAME. Writing LONGNAME alone would let
// them drift apart, so renaming should go through this method.
void TGClass_VarnikObject::GENDATA_SetLongName(std::string_view ANewName) {
  GENDATA_SetFieldContent("LONGNAME", ANewName, true, false);
  // Null for object types without class data or with class data not filled, and then only the
  // fields are written.
  if (TGClass_Table* table = GENDATA_GetVarnikClassTable())
    table->GetTableClassData()->GObjectClassData_SetName(ANewName);
  if (SameTextAscii(ObjectDescriptor(), "ABDBSEP3")) GENDATA_SetFieldContent("ANAME", ANewName, true, false);
}

// Takes the default values of another set of object definitions into this object's tables and
// applies them to the first record. It runs over the core structures, not the data structures used
// by the other methods, because the source is searched for core structures too.
void TGClass_VarnikObject::GENDATA_SetDefaults(const TGClass_ObjectTypeDefinitions& ASource) {
  const std::string objectType = ObjectDescriptor();
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(kGeneralDataTableType)) {
    const std::string descriptor = structure->StructureDescriptor();
    // Tables the object does not have are skipped before GENDATA_FindRecord, which would otherwise
    // ask for them as needed tables.
    TGClass_Table* table = TABLES_FindTable(descriptor);
    if (table == nullptr) continue;
    TGClass_Record* record = GENDATA_FindRecord(descriptor);
    if (record == nullptr) continue;
    const TGClass_TableStructure* source = ASource.FindObjectTypeCoreStructure(objectType, descriptor);
    // A table the source does not know keeps its own defaults and its record state.
    if (source == nullptr) continue;
    // The definitions must be replaced first, because the next step fills the record from the
    // table's own field definitions.
    table->GetFieldDefs()->AssignDefaultValues(*source->GetFieldDefs());
    if (table->SetDefaultValues(record)) LocRegUpdate = true;
    // Set whether or not a default altered the record, so it is stored in either case.
    record->SetRecordState(trst_update);
  }
}

// ---- The flat general-data record ----

void TGClass_VarnikObject::GENDATA_BuildTableStructure(TGClass_TableStructure& AStructure) const {
  VarnikObjectDefinitions()->GeneralDataBuildTableStructure(ObjectDescriptor(), AStructure);
}

// Gathers the values of all general-data tables into one record whose value i belongs to field i
// of ATable. The same ATable must be used when the record is written back, or the values land in
// other fields.
void TGClass_VarnikObject::GENDATA_BuildRecord(const TGClass_Table& ATable, TGClass_Record& AGenDataRecord) {
  // Old values go first, so nothing from a previous object is left in a reused record.
  AGenDataRecord.Clear();
  const TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    AGenDataRecord.SetValue(i, GENDATA_GetFieldContent(fields->FieldDef(i)->Field_Name()));
}

// The way back from GENDATA_BuildRecord. Each value is spread by field name to the tables that
// have the field.
void TGClass_VarnikObject::GENDATA_UpdateRecord(const TGClass_Table& ATable, const TGClass_Record& AGenDataRecord,
                                                bool ADoOverride) {
  const TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i) {
    const std::string value = AGenDataRecord.GetValue(i);
    // Empty values are skipped, so this overload can fill or replace fields but not clear them.
    // The overload with a field list writes empty values as well.
    if (!value.empty()) GENDATA_SetFieldContent(fields->FieldDef(i)->Field_Name(), value, ADoOverride, false);
  }
}

// Writes the chosen fields with override, empty ones included, so a value cleared in ARecord is
// cleared in the object too.
void TGClass_VarnikObject::GENDATA_UpdateRecord(const TGClass_Record& ARecord, const TGClass_Table& ATable,
                                                const TGClass_IDList* AFields) {
  const TGClass_FieldDefs* fields = ATable.GetFieldDefs();
  auto update = [&](std::int32_t AFieldIndex) {
    // The IDs of a list come from outside, so an index without a field definition is ignored.
    if (const TGClass_FieldDef* field = fields->FieldDef(AFieldIndex))
      GENDATA_SetFieldContent(field->Field_Name(), ARecord.GetValue(AFieldIndex), true, false);
  };
  // No list means all fields, whereas an empty list means none: the loop at the end then does not
  // run.
  if (AFields == nullptr) {
    for (std::int32_t i = 0; i < fields->FieldCount(); ++i) update(i);
    return;
  }
  for (std::int32_t i = 0; i < AFields->Count(); ++i) update(static_cast<std::int32_t>(AFields->GetID(i)));
}

void TGClass_VarnikObject::GENDATA_UpdateRecord(const TGClass_Table& ATable, const TGClass_IDList* AFields) {
  // Only the first record is taken, as general data has one; an empty table changes nothing.
  if (ATable.RecordCount() > 0) GENDATA_UpdateRecord(*ATable.GetRecord(0), ATable, AFields);
}

void TGClass_VarnikObject::GENDATA_UpdateRecordFromGrid(TG_Varnik* AGridRecord, TG_Varnik* AGridTable,
                                                        TG_Varnik* AFieldsIDList) {
  // The casts give null both for an object of another class and for a null pointer. A null field
  // list is thus refused here, although GENDATA_UpdateRecord would take it to mean all fields.
  const auto* record = dynamic_cast<const TGClass_Record*>(AGridRecord);
  const auto* table = dynamic_cast<const TGClass_Table*>(AGridTable);
  const auto* fields = dynamic_cast<const TGClass_IDList*>(AFieldsIDList);
  // A grid that hands over anything else is a fault of the program, not of the data.
  if (record == nullptr || table == nullptr || fields == nullptr)
    throw std::invalid_argument("internal error: GENDATA_UpdateRecordFromGrid");
  GENDATA_UpdateRecord(*record, *table, fields);
}

// ---- Options of the general-data tables ----

bool TGClass_VarnikObject::GENDATA_ObjectReadOnly() const {
  // The object's own lock is asked first; after that the project's lock counts. An object without
  // a database has no project to ask and is then editable.
  if (ObjectReadOnly()) return true;
  const TGClass_Database* database = GetParentDatabase();
  return database != nullptr && database->PROJECT_IsReadOnly(ProjectID());
}

bool TGClass_VarnikObject::GENDATA_ReadOnly() const {
  if (GENDATA_ObjectReadOnly()) return true;
  // Beyond the locks of object and project, the main table's description can forbid editing. If
  // there is no such structure, it adds no restriction.
  const TGClass_TableStructure* structure = TABLES_FindGenDataStructure();
  return structure != nullptr && !structure->GetDescription()->AllowEdit();
}

bool TGClass_VarnikObject::GENDATA_MainTableAllowInsertRecord() const {
  const TGClass_TableStructure* structure = TABLES_FindGenDataStructure();
  // A missing structure allows inserting, in line with GENDATA_ReadOnly, where it forbids nothing.
  return structure == nullptr || structure->GetDescription()->AllowInsertRecord();
}

bool TGClass_VarnikObject::GENDATA_HasUnvisibleTable() const {
  for (const TGClass_TableStructure* structure : ObjectTypeDataStructures(kGeneralDataTableType))
    if (structure->GetDescription()->UnVisible()) return true;
  return false;
}

bool TGClass_VarnikObject::GENDATA_IsVarnikClass(std::string& ATableDesc) const {
  return VarnikObjectDefinitions()->ObjectType_GeneralDataVarnikClass(ObjectDescriptor(), ATableDesc);
}

bool TGClass_VarnikObject::GENDATA_IsVarnikClass() const {
  std::string unused;
  return GENDATA_IsVarnikClass(unused);
}

// Returns the table only when its class data exists and is not empty, so callers may use
// GetTableClassData() after a single null test.
TGClass_Table* TGClass_VarnikObject::GENDATA_GetVarnikClassTable() const {
  std::string descriptor;
  if (!GENDATA_IsVarnikClass(descriptor)) return nullptr;
  TGClass_Table* table = TABLES_FindTable(descriptor);
  if (table == nullptr || table->GetTableClassData() == nullptr || table->EmptyTableClassData()) return nullptr;
  return table;
}

void TGClass_VarnikObject::GENDATA_SetVarnikClassTableUpdated() {
  TGClass_Table* table = GENDATA_GetVarnikClassTable();
  if (table == nullptr) return;
  // The flag is set by hand because no field is written through GENDATA_SetFieldContent here. No
  // record state changes, so this alone does not make GENDATA_CheckSetLocRegUpdate ask for the
  // registry row.
  table->GetTableData()->WasUpdateC = true;
  table->GetTableClassData()->GObjectClassData_SetVersion();
}

// ---- Site-plan symbols ----

std::int32_t TGClass_VarnikObject::GENDATA_GetSitePlanSymbol(std::string_view AFieldName,
                                                             std::string& ASymbolDescription,
                                                             std::int32_t& ASymbolOrder) {
  // Both results are reset before the first test, so each early return of 0 leaves them in a
  // defined state.
  ASymbolDescription.clear();
  ASymbolOrder = 0;
  TGClass_TableStructure* structure = nullptr;
  if (GENDATA_FindField(AFieldName, structure) == nullptr) return 0;
  const std::string content = GENDATA_GetFieldContent(AFieldName);
  if (content.empty()) return 0;
  // The dictionary is the one named by the first table that defines the field, even if the content
  // was found in a later table.
  const std::string dictionaryDesc = structure->GetFieldDefs()->GetFieldDictionaryDesc(AFieldName);
  // Without a dictionary the content is itself the symbol number: "12" gives 12, with no
  // description and order 0.
  if (dictionaryDesc.empty()) return TextToIntOrZero(content);
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->LoadStreamDictionary(dictionaryDesc) : nullptr;
  if (dictionary == nullptr) return 0;
  // Needed only for the call; the value it receives is not used.
  char32_t following = 0;
  const TGClass_DictionaryCode* code = dictionary->SEARCH_CODEExt(content, following, nullptr);
  if (code == nullptr) return 0;
  // Set before the graphic is looked for, so a code without one returns symbol 0 but still has its
  // description.
  ASymbolDescription = code->DefaultLong();
  const TGClass_DictionaryCodeDef* definition = code->CodeDefs() ? code->CodeDefs()->DefaultCodeDef() : nullptr;
  const TGClass_DictionaryCodeGraphic* graphic = definition != nullptr ? definition->Graphic() : nullptr;
  if (graphic == nullptr) return 0;
  ASymbolOrder = graphic->GetPVByte(TGClass_DictionaryCodeGraphic::DrawOrderIdent);
  return graphic->SymbolNumber();
}

// ---- Checks of the edit warnings ----

std::int32_t TGClass_VarnikObject::GENDATA_CHECK_GETTK25PRJID(std::string_view APRJID) {
  // Tries the four characters from positions 0, 1 and 2 and takes the first that form a number
  // other than 0. For "AB1234" the pieces are "AB12", "B123" and "1234", so the result is 1234.
  for (int start = 0; start < 3; ++start) {
    const std::int32_t number = TextToIntOrZero(CharSubstr(APRJID, start, 4));
    if (number != 0) return number;
  }
  return 0;
}

bool TGClass_VarnikObject::GENDATA_CHECK_TK25PRJID(std::string_view APRJID) {
  const std::int32_t mapSheet = GENDATA_CHECK_GETTK25PRJID(APRJID);
  // Without a map-sheet number in the project ID there is nothing to compare, and the check
  // passes. Otherwise the field must hold the same number as text.
  return mapSheet == 0 || GENDATA_GetFieldContent("TK25") == std::to_string(mapSheet);
}

// True means that the archive number is free within the project. It is also true when the question
// cannot be put, without a database or without an archive number, so no warning appears then.
bool TGClass_VarnikObject::GENDATA_CHECK_HLUGARNUM(std::string_view ASTMTabName, bool AExcludeLOCID) {
  TGClass_Database* database = GetParentDatabase();
  if (database == nullptr) return true;
  const std::string archiveNumber = GENDATA_GetFieldContent("ARNUM");
  if (archiveNumber.empty()) return true;
  // The SQL layer's count takes only a condition text: the archive number is typed by a user and
  // must be bound, so this count is a statement of its own.
  std::string statement = "SELECT COUNT(ARNUM) AS VCNT FROM " +
                          ObjectTableName(*database, "LOC_" + std::string(ASTMTabName)) +
                          " WHERE (PRJ_ID = :P1) AND (ARNUM = :P2)";
  TVDOParams params = {{"P1", ProjectID()}, {"P2", archiveNumber}};
  // The object's own stored row would otherwise count as a duplicate of itself. Condition and
  // parameter are added together, so that the statement never names a :P3 without a value.
  if (AExcludeLOCID) {
    statement += " AND (LOCID <> :P3)";
    params.push_back({"P3", static_cast<std::int64_t>(ObjectID())});
  }
  std::string count;
  // The result can be ignored: with no value read, count stays empty and becomes 0 in the next
  // step, which means "no duplicate".
  FirstValueText(database->VDODatabase->VDO_ReadSQL(statement, params, 1), count);
  return TextToIntOrZero(Trim(count)) == 0;
}

}  // namespace varnik
