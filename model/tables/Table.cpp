// The table: structure look-up, record access, column operations, finders, free IDs, sorting
// and the record enumerator. The services of the tables collection are in Tables.cpp.
#include "model/tables/Table.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

#include "core/model/ClassSearch.h"
#include "core/model/Property.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "sql/CommandLog.h"
#include "core/util/FloatCompare.h"
#include "core/util/ActingUser.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Both failures in GetTableStructure raise this same text, so it does not tell a table that cannot
// ask for a structure from a parent that found none.
constexpr std::string_view kNoStructureError = "IERR:20170731";

// The cast is unchecked: the table data must hold nothing but records, and the caller must have
// tested the index, as FindRecord does.
TGClass_Record* RecordOf(const TGClass_TableData& data, std::int32_t index) {
  return static_cast<TGClass_Record*>(data.CollectionItemClass(index));
}

// Sort comparison of two records by one field and a type letter: -1, 0 or 1.
int CompareRecordsByType(const TGClass_Record& a, const TGClass_Record& b, std::int32_t field,
                         char type) {
  // A type letter without a case, including '\0' for an unknown field, makes the two records equal
  // here, so the order then comes from the next key or the sort ID.
  switch (type) {
    case 'C':
    case 'M': {
      const int c = CompareOrdinal(a.GetValueView(field), b.GetValueView(field));
      // Reduced to -1, 0 or 1 whatever size the comparison returns, because SortByField negates
      // the result for a descending key.
      return (c > 0) - (c < 0);
    }
    case 'N':
      return CompareFloatNaN(a.GetValueReal(field), b.GetValueReal(field), 0);
    case 'D': {
      // Whole days only: the time of day does not count.
      const double da = std::trunc(a.GetValueDate(field));
      const double db = std::trunc(b.GetValueDate(field));
      return (da > db) - (da < db);
    }
    default:
      return 0;
  }
}

// Last tie-breaker of both sorts. It compares instead of subtracting, so sort IDs far apart cannot
// overflow.
int CompareSortIDs(const TGClass_Record& a, const TGClass_Record& b) {
  return (a.SortID > b.SortID) - (a.SortID < b.SortID);
}

// Gives '\0' when there is no list, no such field or an empty type. CompareRecordsByType treats
// that letter as a tie, so such a key leaves the order unchanged.
char FirstTypeLetter(const TGClass_FieldDefs* defs, std::int32_t index) {
  const TGClass_FieldDef* def = defs != nullptr ? defs->FieldDef(index) : nullptr;
  if (def == nullptr) return '\0';
  const std::string type = def->Field_Type();
  return type.empty() ? '\0' : type.front();
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Table, TG_Varnik, "TGClass_Table")

// ---- Record enumeration ----

TTable_RecordEnumerator::TTable_RecordEnumerator(const TGClass_Table* ATable,
                                                 std::int32_t AVersionID, std::int32_t ADetailsID)
    : FTable(ATable), FVersionID(AVersionID), FDetailsID(ADetailsID) {
  // GetTableStructure raises when there is no structure, so an enumerator can be built only for a
  // table whose structure can be found.
  const std::int32_t kind = FTable->GetTableStructure()->GetDescription()->Tab_Type();
  // The table kind decides which filters can work at all: kind 29 has both, kinds 27, 28 and 30
  // only the version, and kind 6 only the details. For other kinds the IDs passed in have no
  // effect.
  const bool hasVersion = kind == 27 || kind == 28 || kind == 29 || kind == 30;
  const bool hasDetails = kind == 6 || kind == 29;
  // A negative index, when the table lacks the field, switches the filter off in Passes; the
  // records are then not rejected by it.
  if (hasVersion) FVersionIDFieldIndex = FTable->FindFieldIndex("INTV");
  if (hasDetails) FDetailsIDFieldIndex = FTable->FindFieldIndex("TOURID");
}

bool TTable_RecordEnumerator::Passes(std::int32_t index) const {
  const TGClass_Record* record = FTable->FindRecord(index);
  // -1 stands for "no filter", so that the plain enumeration of such a table yields all.
  if (FVersionIDFieldIndex >= 0 && FVersionID != -1 &&
      record->GetValueInt(FVersionIDFieldIndex) != FVersionID)
    return false;
  // The two filters add up: with both active, a record must match the version and the details ID.
  if (FDetailsIDFieldIndex >= 0 && FDetailsID != -1 &&
      record->GetValueInt(FDetailsIDFieldIndex) != FDetailsID)
    return false;
  return true;
}

// Moves to the next record that passes the filters. With three records and the second one filtered
// out, a call at index 0 skips 1 and stops at 2, and the following call returns false.
bool TTable_RecordEnumerator::MoveNext() {
  const std::int32_t count = FTable->GetRecordCount();
  ++FRecordIndex;
  while (FRecordIndex < count && !Passes(FRecordIndex)) ++FRecordIndex;
  // Held at the record count, so further calls after the end keep returning false and the index
  // does not run away. The count is read anew in each call, so records appended during the loop
  // are reached too.
  if (FRecordIndex > count) FRecordIndex = count;
  return FRecordIndex < count;
}

// Null once the enumeration has ended, because FindRecord rejects an index equal to the record
// count.
TGClass_Record* TTable_RecordEnumerator::Current() const { return FTable->FindRecord(FRecordIndex); }

TTable_Records::TIterator::TIterator(std::unique_ptr<TTable_RecordEnumerator> enumerator)
    : FEnumerator(std::move(enumerator)) {
  // The iterator moves to its first record at once, so an empty table, or one where no record
  // passes, is at its end from the start. A missing enumerator counts as the end as well.
  FAtEnd = !FEnumerator || !FEnumerator->MoveNext();
}

// The filter values are handed over by value here, so a loop already running keeps its filter when
// SetFilter is called later.
std::unique_ptr<TTable_RecordEnumerator> TTable_Records::GetEnumerator() const {
  return std::make_unique<TTable_RecordEnumerator>(FTable, FVersionID, FDetailsID);
}

// ---- Construction and items ----

TGClass_Table::TGClass_Table() = default;

TGClass_Table::~TGClass_Table() { FreeRuntime(); }

// With an unknown descriptor, or before the system structures exist, the table is still returned,
// but its own structure stays as InitProperties made it. The built-in structure is copied, so
// changes to the table's fields do not reach the shared one.
std::unique_ptr<TGClass_Table> TGClass_Table::CreateFromSystemStructure(
    std::string_view Descriptor) {
  auto table = CreateRoot<TGClass_Table>();
  if (const TGClass_TableStructure* system = GetSystemStructure(Descriptor)) {
    if (auto* own = dynamic_cast<TGClass_TableStructure*>(table->GetObject(TableStructureIdent)))
      own->AssignClass(system);
  }
  return table;
}

void TGClass_Table::InitProperties() {
  InitVarnikClass<TGClass_TableStructure>(TableStructureIdent);
  InitVarnikClass<TGClass_TableData>(TableDataIdent);
  InitVariantVarnikClass(TableClassDataIdent);
  InitProperty<TG_PropertyString>(DataDescriptorIdent);
}

// One Records object serves the table for its whole life and points back to it, so it is freed
// with the table's other runtime state.
void TGClass_Table::InitRuntime() { FRecords = std::make_unique<TTable_Records>(this); }

void TGClass_Table::FreeRuntime() { FRecords.reset(); }

// Looks for the structure in two steps: the table's own, made now if it is pending, then the one
// the parent object finds under the data descriptor. It raises instead of returning null, which is
// why callers here use the result unchecked.
TGClass_TableStructure* TGClass_Table::GetTableStructure() const {
  if (TGClass_TableStructure* own = OwnTableStructure()) return own;
  IVarnikObject* object = nullptr;
  // Without a descriptor of its own the table cannot name the structure it needs.
  const std::string descriptor = DataDescriptor();
  if (descriptor.empty() || !ParentSupports(object))
    throw std::runtime_error(std::string(kNoStructureError));
  TGClass_TableStructure* structure = object->FindCachedDataStructure(descriptor);
  if (structure == nullptr) throw std::runtime_error(std::string(kNoStructureError));
  return structure;
}

// Although const, this can change the table: a pending structure is turned into a real item on the
// first request. An item of another class under this ident gives null, and the pending source is
// then not looked at.
TGClass_TableStructure* TGClass_Table::OwnTableStructure() const {
  if (TG_Object* item = GetObject(TableStructureIdent)) {
    if (auto* own = dynamic_cast<TGClass_TableStructure*>(item)) return own;
    return nullptr;
  }
  return TableStructurePending() ? MakePendingTableStructure() : nullptr;
}

// Replaces the own structure by a shared source that is copied only when somebody asks for it.
// Many tables can thus hold one source until one of them needs a copy of its own.
void TGClass_Table::SetPendingTableStructure(std::shared_ptr<const TGClass_TableStructure> ASource) {
  if (const TG_Object* item = GetObject(TableStructureIdent)) {
    // The position must be read before the item is freed; MakePendingTableStructure puts the copy
    // back there.
    FPendingStructureIndex = IndexOf(item);
    FreeI(item);
  } else {
    FPendingStructureIndex = 0;
  }
  FPendingStructure = std::move(ASource);
}

// Made as InitProperties and AssignClass make an own structure, in the place it had, so that
// nothing tells a table made now from one made at once.
TGClass_TableStructure* TGClass_Table::MakePendingTableStructure() const {
  auto* self = const_cast<TGClass_Table*>(this);
  // Moving the source out first ends the pending state before anything else runs, so a request for
  // the structure during the steps below cannot start a second copy. The local pointer keeps the
  // source alive until AssignClass has read it.
  const std::shared_ptr<const TGClass_TableStructure> source = std::move(self->FPendingStructure);
  std::unique_ptr<TG_Varnik> created = TGClass_TableStructure::StaticVarnikClass().CreateWithParent(self);
  created->SetIdent(TableStructureIdent);
  // The items may have become fewer since the position was noted. A remembered position of 5 in a
  // table that now has 3 items becomes 3, which is the end.
  const std::int32_t index = std::clamp(FPendingStructureIndex, 0, Count());
  auto* own = static_cast<TGClass_TableStructure*>(self->AtInsert(index, std::move(created))->AsVarnik());
  own->InitHelp();
  own->AssignClass(source.get());
  return own;
}

// Both forms must go. If the pending source were kept, the next OwnTableStructure call would bring
// the structure back; with neither, GetTableStructure turns to the parent object.
void TGClass_Table::ClearTableStructureInstance() {
  FPendingStructure.reset();
  FreeObject(TableStructureIdent);
}

void TGClass_Table::AssignRuntime(const TG_Varnik& source) {
  // A source still waiting here belongs to the content before the assignment and must not be made
  // into a structure later.
  FPendingStructure.reset();
  // A copy of a table whose structure is pending gets its own at once: the shared copy stays
  // with the tables of one object.
  const auto* other = dynamic_cast<const TGClass_Table*>(&source);
  // Nothing is left to do when the other table has no pending structure or when this table already
  // holds a structure item.
  if (other == nullptr || !other->TableStructurePending() || GetObject(TableStructureIdent) != nullptr) return;
  FPendingStructure = other->FPendingStructure;
  FPendingStructureIndex = other->FPendingStructureIndex;
  MakePendingTableStructure();
}

// Called for its side effect, with the result unused: a pending structure becomes a real item and
// is then among the table's items like any other.
void TGClass_Table::BeforeTGStore() { OwnTableStructure(); }

// The list belongs to the structure that GetTableStructure found. For a table without its own
// structure that is the one supplied by the parent, so a change through this pointer changes that
// structure.
TGClass_FieldDefs* TGClass_Table::GetFieldDefs() const {
  return GetTableStructure()->GetFieldDefs();
}

std::int32_t TGClass_Table::FindFieldIndex(std::string_view FieldName) const {
  return GetFieldDefs()->FindFieldIndex(FieldName);
}

TGClass_TableData* TGClass_Table::GetTableData() const {
  return dynamic_cast<TGClass_TableData*>(GetObject(TableDataIdent));
}

TG_Varnik* TGClass_Table::GetTableClassData() const {
  TG_Object* item = GetObject(TableClassDataIdent);
  return item != nullptr ? item->AsVarnik() : nullptr;
}

void TGClass_Table::SetTableClassData(std::unique_ptr<TG_Varnik> AValue) {
  if (AValue) {
    // Ident and parent are set before the ownership passes on, since AValue is empty after the
    // move below.
    AValue->SetIdent(TableClassDataIdent);
    AValue->ParentVarnik = this;
  }
  SetObject(TableClassDataIdent, std::move(AValue));
}

// True only for an object of exactly the base class. Missing class data gives false, and so does
// an object of a derived class, even one without content.
bool TGClass_Table::GetEmptyTableClassData() const {
  const TG_Varnik* data = GetTableClassData();
  return data != nullptr && data->IsExactly(TG_Varnik::StaticVarnikClass());
}

// The data descriptor takes precedence; the structure is asked only when it is empty. A table with
// a data descriptor can therefore be named even if its structure cannot be found.
std::string TGClass_Table::GetTableDescriptor() const {
  std::string descriptor = DataDescriptor();
  return descriptor.empty() ? GetStructureDescriptor() : descriptor;
}

std::string TGClass_Table::GetStructureDescriptor() const {
  // A pending structure names the copy it becomes without that copy being made.
  if (TableStructurePending()) return FPendingStructure->GetStructureDescriptor();
  return GetTableStructure()->GetStructureDescriptor();
}

// Falls back to the descriptor when the description has no name, but still needs a structure and
// raises without one.
std::string TGClass_Table::GetDisplayName() const {
  std::string name = GetTableStructure()->GetDescription()->DisplayNameCLDefault();
  return name.empty() ? GetTableDescriptor() : name;
}

std::string TGClass_Table::GetDescriptor() const { return GetTableDescriptor(); }
std::string TGClass_Table::GetUserClassName() const { return GetDisplayName(); }
std::int32_t TGClass_Table::GetImageIndex() const { return GetTableStructure()->GetImageIndex(); }

std::int32_t TGClass_Table::TabType() const {
  return GetTableStructure()->GetDescription()->Tab_Type();
}

// ---- Record access ----

std::int32_t TGClass_Table::GetRecordCount() const { return GetTableData()->RecordCount(); }

TGClass_Record* TGClass_Table::AppendRecord() { return GetTableData()->AppendRecord(); }

IVarnikRecord* TGClass_Table::AppendRecord_Intf(std::int32_t ARecordID) {
  TGClass_Record* record = AppendRecord();
  record->RecordID = ARecordID;
  return record;
}

TGClass_Record* TGClass_Table::AddRecord(const TGClass_Record* ASourceRecord) {
  TGClass_Record* record = AppendRecord();
  record->AssignClass(ASourceRecord);
  return record;
}

TGClass_Record* TGClass_Table::AppendObjectRecord(bool AUseDefaults) {
  // The free ID is taken while the new record is not yet in the data. InsertObjectRecord keeps the
  // same order.
  const std::int32_t id = GetTableData()->RecordIDs_GetFreeRecordID();
  TGClass_Record* record = AppendRecord();
  if (AUseDefaults) SetDefaultValues(record);
  // Set after the defaults, so the record ends with the drawn ID and the update state whatever
  // SetDefaultValues did to it.
  record->RecordID = id;
  record->SetRecordState(trst_update);
  return record;
}

TGClass_Record* TGClass_Table::InsertObjectRecord(std::int32_t AInsertIndex, bool AUseDefaults) {
  const std::int32_t id = GetTableData()->RecordIDs_GetFreeRecordID();
  TGClass_Record* record = GetTableData()->InsertRecord(AInsertIndex);
  if (AUseDefaults) SetDefaultValues(record);
  record->RecordID = id;
  record->SetRecordState(trst_update);
  return record;
}

// Makes sure that a record exists at the index, and returns whether records were added. With 2
// records, index 4 appends three (2, 3 and 4); index 1 adds nothing unless ADoInsert is set, when
// a new record is put at 1. A negative index adds nothing.
bool TGClass_Table::ObjectRecordNeeded(std::int32_t ARecordIndex, bool ADoInsert,
                                       bool AUseDefaults) {
  const std::int32_t count = GetRecordCount();
  if (ARecordIndex <= count - 1) {
    if (!ADoInsert || ARecordIndex < 0) return false;
    InsertObjectRecord(ARecordIndex, AUseDefaults);
    return true;
  }
  // Beyond the end the gap is filled by appending, whatever ADoInsert says, because a record can
  // only stand at an index when all lower ones exist.
  for (std::int32_t i = count; i <= ARecordIndex; ++i) AppendObjectRecord(AUseDefaults);
  return true;
}

// Fills the fields that are still empty from their default texts and never overwrites a value. The
// result does not say whether anything was filled: it is true when a field treated here also
// exists in the LOCREG structure.
bool TGClass_Table::SetDefaultValues(TGClass_Record* ADestinationRecord) {
  if (ADestinationRecord == nullptr) return false;
  const TGClass_FieldDefs* defs = GetFieldDefs();
  // Null before the system structures are created; the defaults are then still applied, but the
  // result stays false.
  const TGClass_TableStructure* registration = GetSystemStructure("LOCREG");
  bool result = false;
  // Fields 0 and 1 are left out: a default defined for them is not applied here.
  for (std::int32_t i = 2; i < defs->FieldCount(); ++i) {
    const TGClass_FieldDef* def = defs->FieldDef(i);
    if (def == nullptr) continue;
    const std::string defaultText = def->Field_Def();
    if (defaultText.empty() || !ADestinationRecord->GetValueEmpty(i)) continue;
    if (ContainsTextIgnoreCase("$%NOW$", defaultText)) {
      const std::string now = FloatToStrFixedPoint(LocalNowDateTime(), 8);
      const std::string formula = ReplaceAllIgnoreCase(defaultText, "$%NOW$", now);
      double value = 0;
      // When the formula cannot be calculated the field stays empty; the error text is not passed
      // on.
      std::string errorText;
      if (CalculateNumberHook(formula, value, errorText))
        ADestinationRecord->SetValueDate(i, value);
    } else if (SameTextAscii(defaultText, "$%WSUSERNAME$")) {
      // Only a default that is this marker as a whole, ignoring case, is replaced by the user
      // name; a longer text containing it is written as it stands.
      ADestinationRecord->SetValue(i, ActingUserName());
    } else if (!SameTextAscii(defaultText, "$%ReadOnlyAfterCreate$")) {
      // The read-only marker is excluded because it is an instruction and not a value; without the
      // test above its text would end up in the record.
      ADestinationRecord->SetValue(i, defaultText);
    }
    if (registration != nullptr && registration->GetFieldDefs()->HasField(def->Field_Name()))
      result = true;
  }
  return result;
}

// An index outside the records raises, unlike ChangeRecordFieldData, which ignores it.
void TGClass_Table::DeleteRecord(std::int32_t AIndex) {
  if (AIndex < 0 || AIndex >= GetRecordCount())
    throw std::out_of_range("Record index out of range: " + std::to_string(AIndex));
  GetTableData()->DeleteRecord(AIndex);
}

TGClass_Record* TGClass_Table::GetRecord(std::int32_t AIndex) const {
  TGClass_Record* record = FindRecord(AIndex);
  if (record == nullptr)
    throw std::out_of_range("Record index out of range: " + std::to_string(AIndex));
  return record;
}

IVarnikRecord* TGClass_Table::GetRecord_Intf(std::int32_t AIndex) { return GetRecord(AIndex); }

// The tolerant counterpart of GetRecord: missing table data or an index outside 0 to count - 1
// gives null. The finders rely on this for an index of -1.
TGClass_Record* TGClass_Table::FindRecord(std::int32_t AIndex) const {
  const TGClass_TableData* data = GetTableData();
  if (data == nullptr || AIndex < 0 || AIndex >= data->RecordCount()) return nullptr;
  return RecordOf(*data, AIndex);
}

std::string TGClass_Table::GetRecordFieldData(std::int32_t ARecordIndex,
                                              std::int32_t AFieldIndex) const {
  const TGClass_Record* record = FindRecord(ARecordIndex);
  return record != nullptr ? record->GetValue(AFieldIndex) : std::string();
}

// The record is marked for update even when the new value equals the old one. A missing record is
// ignored.
void TGClass_Table::ChangeRecordFieldData(std::int32_t ARecordIndex, std::int32_t AFieldIndex,
                                          std::string_view ANewValue) {
  TGClass_Record* record = FindRecord(ARecordIndex);
  if (record == nullptr) return;
  record->ChangeValue(AFieldIndex, ANewValue, true);
  record->SetRecordState(trst_update);
}

// Gives the first field that counts as content in RecordEmpty; a value in a lower field does not
// make a record filled.
std::int32_t TGClass_Table::FirstCheckedField() const {
  const TGClass_TableStructure* structure = GetTableStructure();
  const TGClass_TableDescription* description = structure->GetDescription();
  const std::int32_t kind = description->Tab_Type();
  std::int32_t first = (kind == 10 || kind == 11 || kind == 18 || kind == 22 || kind == 23) ? 3 : 2;
  // This option overrides the choice by kind: a kind 10 table that has it starts at the
  // structure's depth field and not at 3.
  if (description->GetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                 TGClass_TableDescription::tob_LayerHasComponents))
    first = structure->GetDepthToFldNr();
  return first;
}

// A record with values only below the first checked field counts as empty. With a value in field 2
// alone, it is filled in a table that starts at 2 but empty in one that starts at 3. A null record
// is empty too.
bool TGClass_Table::RecordEmpty(const TGClass_Record* ARecord) const {
  if (ARecord == nullptr) return true;
  const std::int32_t first = FirstCheckedField();
  const bool skipSevenEight = SameTextAscii(GetTableDescriptor(), "LGR2SVST");
  for (const TMEMClass_RecordValue& entry : ARecord->MEMValues().Items()) {
    const std::int32_t field = entry.FieldIndex;
    if (field < first || entry.Value.empty()) continue;
    // In this one table, fields 7 and 8 do not count as content, so a record with nothing else is
    // empty.
    if (skipSevenEight && (field == 7 || field == 8)) continue;
    return false;
  }
  return true;
}

bool TGClass_Table::RecordEmpty(std::int32_t AIndex) const { return RecordEmpty(FindRecord(AIndex)); }

// Works backwards and stops at the first filled record, so empty records between filled ones stay
// and the indexes of the remaining records do not change.
void TGClass_Table::DeleteLastEmptyRecords() {
  while (GetRecordCount() > 0 && FindRecord(GetRecordCount() - 1)->IsEmpty())
    GetTableData()->DeleteRecord(GetRecordCount() - 1);
}

// Counts the records with a value in the field. An unknown field gives 0, the same as a column
// without values.
std::int32_t TGClass_Table::GetRecordCountByField(std::string_view AFieldName) const {
  const std::int32_t field = FindFieldIndex(AFieldName);
  if (field < 0) return 0;
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    if (!FindRecord(i)->GetValueEmpty(field)) ++count;
  return count;
}

// A table without records has only empty columns, so the result is then true.
bool TGClass_Table::IsEmptyColumn(std::int32_t AFieldIndex) const {
  for (std::int32_t i = 0; i < GetRecordCount(); ++i)
    if (!FindRecord(i)->GetValueEmpty(AFieldIndex)) return false;
  return true;
}

// ---- Table-wide operations ----

bool TGClass_Table::AppendTable(const TGClass_Table* ATable, bool ADoStructureCheck) {
  if (ATable == nullptr) return false;
  // Without this check the values are copied by position, so the caller must know that both tables
  // have the same fields in the same order.
  if (ADoStructureCheck &&
      !GetTableStructure()->Compare_ClassIdenticalWith(ATable->GetTableStructure()))
    return false;
  // Counted first: appending a table to itself copies each record once.
  const std::int32_t count = ATable->GetRecordCount();
  for (std::int32_t i = 0; i < count; ++i) AddRecord(ATable->FindRecord(i));
  return true;
}

// Copies by field name where AppendTable copies by position. For source fields A, B, C and own
// fields C, A the map is 1, -1, 0: A goes to field 1, B is dropped and C goes to field 0. Empty
// source records are skipped, so the record indexes of the two tables can differ.
void TGClass_Table::AppendTableByStructure(const TGClass_Table* ASourceTable) {
  if (ASourceTable == nullptr) return;
  const TGClass_FieldDefs* sourceDefs = ASourceTable->GetFieldDefs();
  const TGClass_FieldDefs* ownDefs = GetFieldDefs();
  std::vector<std::int32_t> map(static_cast<std::size_t>(sourceDefs->FieldCount()));
  for (std::int32_t i = 0; i < sourceDefs->FieldCount(); ++i)
    map[static_cast<std::size_t>(i)] = ownDefs->FindFieldIndex(sourceDefs->GetFieldName(i));
  const std::int32_t count = ASourceTable->GetRecordCount();
  for (std::int32_t r = 0; r < count; ++r) {
    const TGClass_Record* source = ASourceTable->FindRecord(r);
    if (source->IsEmpty()) continue;
    TGClass_Record* record = AppendRecord();
    for (const TMEMClass_RecordValue& entry : source->MEMValues().Items()) {
      // A value stored beyond the end of the source's field list has no name to look up and is
      // left out.
      if (entry.FieldIndex >= map.size()) continue;
      const std::int32_t destination = map[entry.FieldIndex];
      if (destination >= 0) record->AddValue(destination, entry.Value, entry.MesValExt.get());
    }
  }
}

// Moves the values in the records only; the table's own field list stays as it was. Until the
// caller exchanges that list too, as AdoptFieldDefs does, the indexes in records and structure do
// not agree.
void TGClass_Table::MapToStructure(const TGClass_FieldDefs& ADestinationFieldDefs) {
  const TGClass_FieldDefs* ownDefs = GetFieldDefs();
  std::vector<std::int32_t> map(static_cast<std::size_t>(ownDefs->FieldCount()));
  for (std::int32_t i = 0; i < ownDefs->FieldCount(); ++i)
    map[static_cast<std::size_t>(i)] = ADestinationFieldDefs.FindFieldIndex(ownDefs->GetFieldName(i));
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) FindRecord(r)->MapValues(map);
}

// The remaining fields are first gathered in a separate list, because the old list is still needed
// to map the records. Removing field 1 of A, B, C leaves A, C and the map 0, -1, 1. Indexes in
// AFields that match no field have no effect.
void TGClass_Table::RemoveFields(const std::vector<std::int32_t>& AFields) {
  TGClass_FieldDefs* ownDefs = GetFieldDefs();
  auto kept = CreateRoot<TGClass_FieldDefs>();
  for (std::int32_t i = 0; i < ownDefs->FieldCount(); ++i) {
    if (std::find(AFields.begin(), AFields.end(), i) != AFields.end()) continue;
    if (const TGClass_FieldDef* def = ownDefs->FieldDef(i))
      kept->InsertFieldDefCopy(kept->FieldCount(), *def);
  }
  AdoptFieldDefs(*kept);
}

void TGClass_Table::AdoptFieldDefs(const TGClass_FieldDefs& kept) {
  // Must come before ClearFields: the map is built from the old field names, which are gone
  // afterwards. For the same reason the list passed in must not be the table's own.
  MapToStructure(kept);
  TGClass_FieldDefs* ownDefs = GetFieldDefs();
  ownDefs->ClearFields();
  for (std::int32_t i = 0; i < kept.FieldCount(); ++i)
    ownDefs->InsertFieldDefCopy(i, *kept.FieldDef(i));
}

// Removes the field from the structure and then the same position from the records; both have to
// happen, or the later values would be read under the wrong field. An index outside the list is
// ignored.
void TGClass_Table::RemoveColumn(std::int32_t AFieldIndex) {
  TGClass_FieldDefs* ownDefs = GetFieldDefs();
  if (AFieldIndex < 0 || AFieldIndex >= ownDefs->FieldCount()) return;
  ownDefs->RemoveFieldAt(AFieldIndex);
  ownDefs->RenumberFieldCnt();
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) FindRecord(r)->RemoveColumn(AFieldIndex);
}

// Empties the column in all records but keeps the field, so the positions of the other fields stay
// the same.
void TGClass_Table::ClearColumn(std::int32_t AFieldIndex) {
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) FindRecord(r)->ClearColumn(AFieldIndex);
}

// ---- Finders ----

TGClass_Record* TGClass_Table::FindRecordByRecordID(std::int32_t ARecordID) const {
  for (std::int32_t r = 0; r < GetRecordCount(); ++r)
    if (FindRecord(r)->RecordID == ARecordID) return FindRecord(r);
  return nullptr;
}

TGClass_Record* TGClass_Table::FindRecordByString(std::string_view ASearchValue,
                                                  std::string_view AFieldName) const {
  const std::int32_t field = FindFieldIndex(AFieldName);
  if (field < 0) return nullptr;
  // An exact comparison that respects case. Searching for an empty text finds the first record
  // whose field is empty.
  for (std::int32_t r = 0; r < GetRecordCount(); ++r)
    if (FindRecord(r)->GetValueView(field) == ASearchValue) return FindRecord(r);
  return nullptr;
}

TGClass_Record* TGClass_Table::FindRecordByInteger(std::int32_t ASearchValue,
                                                   std::string_view AFieldName) const {
  std::int32_t index = -1;
  return FindRecordByInteger(ASearchValue, AFieldName, index);
}

TGClass_Record* TGClass_Table::FindRecordByInteger(std::int32_t ASearchValue,
                                                   std::string_view AFieldName,
                                                   std::int32_t& ARecordIndex) const {
  const std::int32_t field = FindFieldIndex(AFieldName);
  if (field < 0) return nullptr;
  ARecordIndex = -1;
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
    if (FindRecord(r)->GetValueInt(field) == ASearchValue) {
      ARecordIndex = r;
      return FindRecord(r);
    }
  }
  return nullptr;
}

TGClass_Record* TGClass_Table::FindRecordByINVID(std::string_view ASearchINVID) const {
  std::int32_t index = -1;
  return FindRecordByINVID(ASearchINVID, index);
}

TGClass_Record* TGClass_Table::FindRecordByINVID(std::string_view ASearchINVID,
                                                 std::int32_t& AIndex) const {
  // Reset before the field look-up, so the index is -1 whenever null is returned.
  AIndex = -1;
  const std::int32_t field = FindFieldIndex("INVID");
  if (field < 0) return nullptr;
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
    if (FindRecord(r)->GetValueView(field) == ASearchINVID) {
      AIndex = r;
      return FindRecord(r);
    }
  }
  return nullptr;
}

IVarnikRecord* TGClass_Table::FindRecordByFieldValue(std::int32_t AFieldIndex,
                                                     std::string_view AValue) {
  // When the table data finds nothing, a negative index is turned into null by FindRecord.
  return FindRecord(GetTableData()->FindRecordIndexByFieldValue(AFieldIndex, AValue));
}

void TGClass_Table::ChangeINVID(std::string_view ANewProjectID, std::int32_t ANewObjectID) {
  const std::int32_t field = FindFieldIndex("INVID");
  if (field < 0) return;
  const std::string objectPart = IntToStrZeroPad(ANewObjectID, 4);
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
    TGClass_Record* record = FindRecord(r);
    // Characters 11 to 16 of the old INVID: its investigation type and running number.
    const std::string tail = CharSubstr(record->GetValueView(field), 10, 6);
    // Project "ABCDEF" and object 12 with an old tail of "IN0001" give "ABCDEF0012IN0001". The
    // tail is found again at characters 11 to 16 only if the project ID has six characters and the
    // object ID fits in four digits.
    record->SetValue(field, std::string(ANewProjectID) + objectPart + tail);
  }
}

// Gives the next number for AIDField among the records of one group. For the IDs 1, 2 and 4 the
// result is 5, or 3 with AUseGap. It is 1 when either field is missing or the group has no
// readable number.
std::int32_t TGClass_Table::GetFreeID(std::string_view AGroupField, std::string_view AGroupValue,
                                      std::string_view AIDField,
                                      const TGClass_Record* AExcludeRecord, bool AUseGap) const {
  const std::int32_t groupField = FindFieldIndex(AGroupField);
  const std::int32_t idField = FindFieldIndex(AIDField);
  if (groupField < 0 || idField < 0) return 1;
  std::set<std::int32_t> ids;
  for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
    const TGClass_Record* record = FindRecord(r);
    if (record == AExcludeRecord || record->GetValueView(groupField) != AGroupValue) continue;
    std::string_view text = record->GetValueView(idField);
    // Only the part after the last dash is the number, so "12-7" counts as 7. A text that is not a
    // number after this is ignored and does not block an ID.
    if (const auto dash = text.rfind('-'); dash != std::string_view::npos)
      text = text.substr(dash + 1);
    std::int32_t value = 0;
    if (TryParseInt32(text, value)) ids.insert(value);
  }
  if (ids.empty()) return 1;
  if (AUseGap) {
    std::int32_t previous = 0;
    // The set is sorted and free of duplicates, so one pass finds the lowest gap. Starting from 0
    // makes a missing 1 count as a gap: for 3 and 4 the result is 1.
    for (std::int32_t value : ids) {
      if (value > previous + 1) return previous + 1;
      previous = value;
    }
  }
  return *ids.rbegin() + 1;
}

// ---- Sorting ----

namespace {

// Takes the records out of the table data without freeing them, orders them and puts them
// back. The stable sort stays safe with the tolerant comparisons, which are not transitive.
void ReorderRecords(TGClass_TableData& data,
                    const std::function<bool(const TGClass_Record&, const TGClass_Record&)>& less) {
  // Until the records are put back the table is empty, so the comparison may look only at the two
  // records it is given and must not ask the table for others.
  std::vector<std::unique_ptr<TG_Object>> items = data.DeleteAll();
  std::stable_sort(items.begin(), items.end(),
                   [&less](const std::unique_ptr<TG_Object>& a, const std::unique_ptr<TG_Object>& b) {
                     return less(static_cast<const TGClass_Record&>(*a),
                                 static_cast<const TGClass_Record&>(*b));
                   });
  for (auto& item : items) data.Insert(std::move(item));
}

}  // namespace

// The caller names the type letter, and the field definitions are not consulted. Ties keep the
// order of the current sort IDs.
void TGClass_Table::SortBySingleField(std::int32_t AFieldIndex, char AFldType) {
  TGClass_TableData* data = GetTableData();
  if (data->RecordCount() == 0) return;
  ReorderRecords(*data, [AFieldIndex, AFldType](const TGClass_Record& a, const TGClass_Record& b) {
    int c = CompareRecordsByType(a, b, AFieldIndex, AFldType);
    if (c == 0) c = CompareSortIDs(a, b);
    return c < 0;
  });
  // The new order becomes the sort IDs 1 to n, so sorting first by field 3 and then by field 2
  // leaves records with equal field 2 in the order of field 3.
  for (std::int32_t i = 0; i < data->RecordCount(); ++i) FindRecord(i)->SortID = i + 1;
}

// Takes the type letters from the field definitions; AFieldNr2 = -1 means no second key. Unlike
// SortBySingleField it leaves the sort IDs as they are, so later ties still follow the earlier
// numbering.
void TGClass_Table::SortByField(std::int32_t AFieldNr1, std::int32_t AFieldNr2, bool ADownSort1,
                                bool ADownSort2) {
  TGClass_TableData* data = GetTableData();
  const TGClass_FieldDefs* defs = GetFieldDefs();
  if (data->RecordCount() == 0 || AFieldNr1 < 0 || AFieldNr1 >= defs->FieldCount()) return;
  const char type1 = FirstTypeLetter(defs, AFieldNr1);
  const char type2 = AFieldNr2 != -1 ? FirstTypeLetter(defs, AFieldNr2) : '\0';
  // Each key in its own direction, then the sort ID: the second key decides whenever the first
  // one ties, whatever the sort IDs are.
  ReorderRecords(*data, [=](const TGClass_Record& a, const TGClass_Record& b) {
    int c = CompareRecordsByType(a, b, AFieldNr1, type1);
    // With values 5 and 3 the comparison gives 1 and the reversal -1, so 5 comes first. The sort
    // ID below is not reversed: equal records stay in ascending sort ID order even in a descending
    // sort.
    if (ADownSort1) c = -c;
    if (c == 0 && AFieldNr2 != -1) {
      c = CompareRecordsByType(a, b, AFieldNr2, type2);
      if (ADownSort2) c = -c;
    }
    if (c == 0) c = CompareSortIDs(a, b);
    return c < 0;
  });
}

// ---- Record enumeration ----

TTable_Records& TGClass_Table::Records() { return Records(-1, -1); }

TTable_Records& TGClass_Table::Records(std::int32_t AVersionID) { return Records(AVersionID, -1); }

// Each call sets the filter on the same shared object, so a reference kept from an earlier call
// takes on the new filter. Start the loop directly from the call, or set the filter again before
// using a kept reference.
TTable_Records& TGClass_Table::Records(std::int32_t AVersionID, std::int32_t ADetailsID) {
  if (!FRecords) FRecords = std::make_unique<TTable_Records>(this);
  FRecords->SetFilter(AVersionID, ADetailsID);
  return *FRecords;
}

}  // namespace varnik
