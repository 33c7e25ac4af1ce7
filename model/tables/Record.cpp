// Records: the sparse value list, typed access through the stored value texts, persistence.
#include "model/tables/Record.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueCollections.h"
#include "core/model/ValueLists.h"
#include "core/model/VarnikLoaded.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "sql/CommandSets.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Stands for "no number" in the real getters, so that a missing value can be told from a stored 0.
// It compares unequal to itself and has to be tested with std::isnan.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Fixed form with the decimals asked for; numbers too large for plain fixed digits are still
// written without exponent.
std::string FixedText(double value, std::int32_t decimals) {
  // Decimals outside 0 to 18 are clamped, not refused: -1 writes a whole number and 25 writes 18
  // decimals.
  if (decimals < 0) decimals = 0;
  if (decimals > 18) decimals = 18;
  std::string text = FloatToStrFixedPoint(value, decimals);
  if (text.find_first_of("Ee") != std::string::npos) text = ExpandExponentNotation(text);
  return text;
}

std::string IntText(std::int32_t value) { return std::to_string(value); }

// Scales, rounds and scales back; halves go away from zero, so with two decimals 2.345 becomes
// 2.35 and -2.345 becomes -2.35. NaN is passed through, and a value whose scaled form overflows
// comes back unrounded.
double RoundHalfAwayFromZero(double value, std::int32_t decimals) {
  if (std::isnan(value)) return value;
  const double factor = std::pow(10.0, decimals);
  const double scaled = value * factor;
  if (!std::isfinite(scaled)) return value;
  // 2.345 * 100 is 234.49999999999997: a half within the product's error still counts as half.
  if (std::fabs(std::fabs(scaled - std::trunc(scaled)) - 0.5) < 1e-9)
    return (scaled < 0 ? std::floor(scaled) : std::ceil(scaled)) / factor;
  // Reached when the fraction is not a half within the tolerance, so the plain rounding is
  // unambiguous here.
  return std::round(scaled) / factor;
}

// Hour and minute at characters 1-2 and 4-5 when both are integers.
bool ReadHourMinute(std::string_view text, int& hour, int& minute) {
  // Needs two-digit parts: "08:30" gives 8 and 30, while "8:30" has only four characters and is
  // refused. The character between the parts is not looked at, and the ranges are not checked, so
  // "25:00" passes with hour 25. On false the outputs stay as they were.
  if (text.size() < 5) return false;
  std::int32_t h = 0;
  std::int32_t m = 0;
  if (!IsIntegerText(text.substr(0, 2)) || !IsIntegerText(text.substr(3, 2))) return false;
  h = TextToIntOrZero(text.substr(0, 2));
  m = TextToIntOrZero(text.substr(3, 2));
  hour = h;
  minute = m;
  return true;
}

// Tells whether a date-time carries a time of day. Milliseconds are left out, so half a second
// past midnight still counts as no time, and so does a value that cannot be decoded.
double SecondsOfDay(double dateTime) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(dateTime, parts)) return 0;
  return parts.Hour * 3600.0 + parts.Minute * 60.0 + parts.Second;
}

}  // namespace

// ---- TMEMClass_RecordValue(s) ----

TMEMClass_MesValueExtension* TMEMClass_RecordValue::MesValueExtensionNeed() {
  // Created on first demand, so a value without an extension holds only a null pointer.
  if (!MesValExt) MesValExt = std::make_unique<TMEMClass_MesValueExtension>();
  return MesValExt.get();
}

// A deep copy: the extension is duplicated, so later changes to one value do not reach the other.
// A source without an extension removes the one held here.
void TMEMClass_RecordValue::AssignClass(const TMEMClass_RecordValue& source) {
  if (&source == this) return;
  FieldIndex = source.FieldIndex;
  Value = source.Value;
  if (source.MesValExt)
    MesValExt = std::make_unique<TMEMClass_MesValueExtension>(*source.MesValExt);
  else
    MesValExt.reset();
}

// The pointer points into the vector of entries and holds only until the next append or removal,
// which may move them.
TMEMClass_RecordValue* TMEMClass_RecordValues::AppendRecordValue() {
  return &FItems.emplace_back();
}

// A linear search that returns the first match. If a field index occurs twice, the later entry
// stays hidden from reading and writing by index.
TMEMClass_RecordValue* TMEMClass_RecordValues::GetRecordValue(std::int32_t fieldIndex) {
  for (TMEMClass_RecordValue& item : FItems)
    if (item.FieldIndex == fieldIndex) return &item;
  return nullptr;
}

const TMEMClass_RecordValue* TMEMClass_RecordValues::GetRecordValue(
    std::int32_t fieldIndex) const {
  for (const TMEMClass_RecordValue& item : FItems)
    if (item.FieldIndex == fieldIndex) return &item;
  return nullptr;
}

// A new entry starts with an empty text and stays in the list until it is filled or removed. The
// index is stored in 16 bits, so it has to lie between 0 and 65535.
TMEMClass_RecordValue* TMEMClass_RecordValues::RecordValueNeeded(std::int32_t fieldIndex) {
  if (TMEMClass_RecordValue* item = GetRecordValue(fieldIndex)) return item;
  TMEMClass_RecordValue* item = AppendRecordValue();
  item->FieldIndex = static_cast<std::uint16_t>(fieldIndex);
  return item;
}

// Removes the first match only and leaves at once, because the erase invalidates the iterator. The
// extension goes with the entry.
void TMEMClass_RecordValues::RemoveRecordValue(std::int32_t fieldIndex) {
  for (auto it = FItems.begin(); it != FItems.end(); ++it) {
    if (it->FieldIndex == fieldIndex) {
      FItems.erase(it);
      return;
    }
  }
}

// ---- Persistent value classes ----

VARNIK_CLASS_DEFINE(TGClass_RecordValue, TG_Varnik, "TGClass_RecordValue")

void TGClass_RecordValue::InitProperties() {
  InitProperty<TG_PropertyWord16>(FieldIndexIdent);
  InitProperty<TG_PropertyString>(ValueIdent);
}

// Returns the extension already in the slot, or puts a new one there when the slot is empty or
// holds another class.
TGClass_MesValueExtension* TGClass_RecordValue::MesValueExtensionNeed() {
  TG_Object* object = GetObject(MesValExtIdent);
  if (auto* extension = object ? dynamic_cast<TGClass_MesValueExtension*>(object->AsVarnik()) : nullptr)
    return extension;
  SetObject(MesValExtIdent, TG_Varnik::Create<TGClass_MesValueExtension>());
  // The new object has been handed over to the slot, so it is fetched back from there before its
  // parent is set.
  auto* extension = static_cast<TGClass_MesValueExtension*>(GetObject(MesValExtIdent)->AsVarnik());
  extension->ParentVarnik = this;
  return extension;
}

void TGClass_RecordValue::GetJSONExportPropertyNames(TStringList& list) const {
  // Drops the names collected so far, so that only the two below are exported.
  list.Clear();
  list.Add("FieldIndex");
  list.Add("Value");
}

VARNIK_CLASS_DEFINE(TGClass_RecordValues, TG_Varnik, "TGClass_RecordValues")

void TGClass_RecordValues::InitProperties() {
  LoadClassCollection(TGClass_RecordValue::StaticVarnikClass());
}

void TGClass_RecordValues::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_RecordValue::StaticVarnikClass();
  // Values are found by their FieldIndex, not by their position, so the order of the members
  // carries no meaning.
  options.OrderImportant = false;
}

// ---- Enumerator ----

bool TRecordValueEnumerator::MoveNext() {
  // Steps first and tests afterwards, so it has to be called before each Current, the first one
  // included; Current does not check the position itself.
  ++FValueIndex;
  return FValueIndex < FRecord->ValueCount();
}

TReadGRecValue TRecordValueEnumerator::Current() const {
  const TMEMClass_RecordValue* entry = FRecord->GetRecordValueAt(FValueIndex);
  // The extension pointer is borrowed from the record and null for a value without one; changing
  // the record's values during the loop can leave it dangling.
  return {entry->FieldIndex, entry->Value, entry->MesValExt.get()};
}

// ---- TGClass_Record ----

VARNIK_CLASS_DEFINE(TGClass_Record, TG_Varnik, "TGClass_Record")

TGClass_Record::TGClass_Record() : FMEMValues(std::make_unique<TMEMClass_RecordValues>()) {}

TGClass_Record::~TGClass_Record() = default;

void TGClass_Record::InitProperties() {
  InitVarnikClass<TGClass_RecordValues>(RecordValuesIdent);
  InitProperty<TG_PropertyByte>(RecordStateIdent);
  // Only a record stored with class data (an import record's states) gets the slot: loading
  // plain records makes no object for each of them.
  if (LoadedVarnik() != nullptr && LoadedVarnik()->GetObject(RecordClassDataIdent) != nullptr)
    InitVariantVarnikClass(RecordClassDataIdent);
}

// Resets the state that is not stored. The read-only type goes back to "not calculated", and an
// existing value list is kept with its content.
void TGClass_Record::InitRuntime() {
  RecordID = 0;
  RecordSelected = false;
  RecordLockType = rlockt_None;
  RecordReadOnlyType = rroyt_NotCalculated;
  VarnikTag = nullptr;
  if (!FMEMValues) FMEMValues = std::make_unique<TMEMClass_RecordValues>();
}

void TGClass_Record::FreeRuntime() { FMEMValues->FreeAll(); }

void TGClass_Record::AfterInitProperties() {
  // The persistent copy of the values exists only while storing or loading.
  if (GetObject(RecordValuesIdent) != nullptr && LoadedVarnik() == nullptr)
    FreeObject(RecordValuesIdent);
}

// A source of another class is ignored. The RecordID is taken over too, so the copy carries the
// same ID as its source; VarnikTag is left alone.
void TGClass_Record::AssignRuntime(const TG_Varnik& source) {
  const auto* record = dynamic_cast<const TGClass_Record*>(&source);
  if (record == nullptr) return;
  RecordID = record->RecordID;
  SetRecordState(record->RecordState());
  RecordSelected = record->RecordSelected;
  RecordLockType = record->RecordLockType;
  RecordReadOnlyType = record->RecordReadOnlyType;
  FMEMValues->AssignClass(*record->FMEMValues);
}

// Runs before the record is stored and turns the in-memory values into persistent objects.
// AfterTGStore frees them again and AfterTGLoad makes the reverse step, so outside storing and
// loading the values exist once, in FMEMValues.
void TGClass_Record::BeforeTGStore() {
  auto* values = dynamic_cast<TGClass_RecordValues*>(
      GetObject(RecordValuesIdent) ? GetObject(RecordValuesIdent)->AsVarnik() : nullptr);
  if (values == nullptr) {
    SetObject(RecordValuesIdent, TG_Varnik::Create<TGClass_RecordValues>());
    values = static_cast<TGClass_RecordValues*>(GetObject(RecordValuesIdent)->AsVarnik());
    values->ParentVarnik = this;
  }
  // A list left from an earlier call is reused, so it is emptied first; otherwise its values would
  // be stored twice.
  values->FreeAll();
  for (const TMEMClass_RecordValue& entry : FMEMValues->Items()) {
    auto* value = static_cast<TGClass_RecordValue*>(
        values->AddClassToCollection(TGClass_RecordValue::StaticVarnikClass()));
    if (value == nullptr) continue;
    value->SetFieldIndex(entry.FieldIndex);
    value->SetValue(entry.Value);
    // The persistent extension is made only for values that have one, which keeps the stored form
    // of plain values small.
    if (entry.MesValExt) value->MesValueExtensionNeed()->AssignMEM2ClassItems(*entry.MesValExt);
  }
}

void TGClass_Record::AfterTGStore() { FreeObject(RecordValuesIdent); }

// Moves the loaded values into the in-memory list and frees the persistent ones. AddValue appends
// without a search and skips empty texts, so a value stored as empty has no entry after loading.
void TGClass_Record::AfterTGLoad() {
  TG_Object* object = GetObject(RecordValuesIdent);
  TG_Varnik* values = object ? object->AsVarnik() : nullptr;
  if (values == nullptr) return;
  for (TG_Object* item : *values) {
    TG_Varnik* varnik = item->AsVarnik();
    const auto* value = varnik ? dynamic_cast<const TGClass_RecordValue*>(varnik) : nullptr;
    if (value != nullptr) AddValue(value->FieldIndex(), value->Value());
  }
  FreeObject(RecordValuesIdent);
}

std::int32_t TGClass_Record::GetImageIndex() const {
  // The picture depends on the class data: 129 if that object is itself a record table, 506 for
  // other data or none.
  TG_Varnik* data = RecordClassData();
  return data != nullptr && dynamic_cast<IVarnikRecordTable*>(data) != nullptr ? 129 : 506;
}

void TGClass_Record::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("RecordState");
}

TG_Varnik* TGClass_Record::RecordClassData() const {
  TG_Object* object = GetObject(RecordClassDataIdent);
  return object ? object->AsVarnik() : nullptr;
}

// Ident and parent are set while the pointer is still held here, because the last line gives the
// ownership away. Null skips that step and is passed on as an empty pointer.
void TGClass_Record::SetRecordClassData(std::unique_ptr<TG_Varnik> data) {
  if (data) {
    data->SetIdent(RecordClassDataIdent);
    data->ParentVarnik = this;
  }
  SetObject(RecordClassDataIdent, std::unique_ptr<TG_Object>(std::move(data)));
}

// ---- Table and fields ----

IVarnikRecordTable* TGClass_Record::GetParentTable() const {
  // The table is looked for among the parents by the interface it supports. A record outside a
  // table gets null, and then the access by field name finds nothing.
  IVarnikRecordTable* table = nullptr;
  return ParentSupports(table) ? table : nullptr;
}

TGClass_TableStructure* TGClass_Record::GetTableStructure() const {
  IVarnikRecordTable* table = GetParentTable();
  return table ? table->GetRecordTableStructure() : nullptr;
}

// Gives -1 for an unknown name as well as for a record without table or structure. SetValue and
// the getters accept -1: writing does nothing, reading yields the empty result.
std::int32_t TGClass_Record::FindFieldIndex(std::string_view fieldName) const {
  TGClass_TableStructure* structure = GetTableStructure();
  TGClass_FieldDefs* defs = structure ? structure->GetFieldDefs() : nullptr;
  return defs ? defs->FindFieldIndex(fieldName) : -1;
}

TGClass_FieldDef* TGClass_Record::FindFieldDef(std::string_view fieldName) const {
  TGClass_TableStructure* structure = GetTableStructure();
  TGClass_FieldDefs* defs = structure ? structure->GetFieldDefs() : nullptr;
  return defs ? defs->FindFieldDef(fieldName) : nullptr;
}

TGClass_FieldDef* TGClass_Record::HasFieldDef(std::int32_t fieldIndex) const {
  TGClass_TableStructure* structure = GetTableStructure();
  TGClass_FieldDefs* defs = structure ? structure->GetFieldDefs() : nullptr;
  return defs ? defs->FieldDef(fieldIndex) : nullptr;
}

// The position is asked of the direct parent, and only if a table was found among the parents.
std::int32_t TGClass_Record::GetRecordIndex() const {
  if (GetParentTable() == nullptr || ParentVarnik == nullptr) return -1;
  return ParentVarnik->IndexOf(this);
}

std::int32_t TGClass_Record::GetMainLayerRecordIndex() const {
  IVarnikRecordTable* table = GetParentTable();
  return table ? table->FindMainRecordIndex(*this) : -1;
}

// ---- Values by index ----

TMEMClass_RecordValue* TGClass_Record::Entry(std::int32_t fieldIndex) const {
  // Every access by index that may get -1 from a name lookup goes through this test. The method is
  // const but the entry it returns can be changed, as the list hangs on a pointer.
  if (fieldIndex < 0) return nullptr;
  return FMEMValues->GetRecordValue(fieldIndex);
}

// A missing value and an entry with empty text read alike. The view points into the entry's text
// and must not be kept over a change of the record's values.
std::string_view TGClass_Record::GetValueView(std::int32_t fieldIndex) const {
  const TMEMClass_RecordValue* entry = Entry(fieldIndex);
  return entry ? std::string_view(entry->Value) : std::string_view();
}

std::string TGClass_Record::GetValue(std::int32_t fieldIndex) const {
  return std::string(GetValueView(fieldIndex));
}

// The flag is written on every call, false for a missing value too, so the caller need not set it
// beforehand.
std::string TGClass_Record::GetValue(std::int32_t fieldIndex, bool& belowDetectionLimit) const {
  const TMEMClass_RecordValue* entry = Entry(fieldIndex);
  belowDetectionLimit = entry && entry->MesValExt && entry->MesValExt->HasBelowChar();
  return entry ? entry->Value : std::string();
}

std::string TGClass_Record::GetValue(std::string_view fieldName) const {
  return GetValue(FindFieldIndex(fieldName));
}

// Keeps the list sparse: an empty text removes the entry together with its extension, while a new
// text for an existing entry replaces only the text and leaves the extension. For field 3, "7"
// adds an entry, "8" changes it and "" removes it.
void TGClass_Record::SetValue(std::int32_t fieldIndex, std::string_view value) {
  if (fieldIndex < 0) return;
  auto& items = FMEMValues->Items();
  for (auto it = items.begin(); it != items.end(); ++it) {
    if (it->FieldIndex != fieldIndex) continue;
    if (value.empty())
      items.erase(it);
    else
      it->Value.assign(value);
    return;
  }
  if (!value.empty())
    items.emplace_back(static_cast<std::uint16_t>(fieldIndex), std::string(value));
}

// The same rule as SetValue for texts that were just built; taking the string by value allows it
// to be moved into the entry instead of copied. The typed setters end here.
void TGClass_Record::SetOrClear(std::int32_t fieldIndex, std::string value) {
  if (fieldIndex < 0) return;
  if (TMEMClass_RecordValue* entry = Entry(fieldIndex)) {
    if (value.empty())
      FMEMValues->RemoveRecordValue(fieldIndex);
    else
      entry->Value = std::move(value);
  } else if (!value.empty()) {
    FMEMValues->Items().emplace_back(static_cast<std::uint16_t>(fieldIndex), std::move(value));
  }
}

void TGClass_Record::SetValue(std::string_view fieldName, std::string_view value) {
  SetValue(FindFieldIndex(fieldName), value);
}

// Appends without looking for an existing entry, which makes filling a record quick. The caller
// has to pass each field once and an index from 0 to 65535; a second entry for a field would be
// hidden behind the first.
void TGClass_Record::AddValue(std::int32_t fieldIndex, std::string_view value) {
  if (value.empty()) return;
  FMEMValues->Items().emplace_back(static_cast<std::uint16_t>(fieldIndex), std::string(value));
}

void TGClass_Record::AddValue(std::int32_t fieldIndex, std::string_view value,
                              const TMEMClass_MesValueExtension* valueExt) {
  if (value.empty()) return;
  TMEMClass_RecordValue& entry = FMEMValues->Items().emplace_back(
      static_cast<std::uint16_t>(fieldIndex), std::string(value));
  // The extension is copied, so the caller keeps its own. With an empty value the method has
  // already left and the extension is not stored.
  if (valueExt) entry.MesValExt = std::make_unique<TMEMClass_MesValueExtension>(*valueExt);
}

// Unlike AddValue it keeps an empty text as an entry, so the list can hold an entry for each field
// added, filled or not.
void TGClass_Record::AddRecordValue(std::int32_t fieldIndex, std::string_view value) {
  FMEMValues->Items().emplace_back(static_cast<std::uint16_t>(fieldIndex), std::string(value));
}

TMEMClass_RecordValue* TGClass_Record::ValueNeeded(std::int32_t fieldIndex) {
  return FMEMValues->RecordValueNeeded(fieldIndex);
}

std::int32_t TGClass_Record::GetValueLen(std::int32_t fieldIndex) const {
  return static_cast<std::int32_t>(CharLength(GetValueView(fieldIndex)));
}

std::int32_t TGClass_Record::GetValueLen(std::string_view fieldName) const {
  return GetValueLen(FindFieldIndex(fieldName));
}

bool TGClass_Record::GetValueEmpty(std::int32_t fieldIndex) const {
  return GetValueView(fieldIndex).empty();
}

bool TGClass_Record::GetValueEmpty(std::string_view fieldName) const {
  return GetValueEmpty(FindFieldIndex(fieldName));
}

void TGClass_Record::ClearColumn(std::int32_t fieldIndex) {
  if (fieldIndex >= 0) FMEMValues->RemoveRecordValue(fieldIndex);
}

// Without overwrite only an empty field is filled. True means that the value was written, even if
// the new text equals the old one.
bool TGClass_Record::ChangeValue(std::int32_t fieldIndex, std::string_view newValue,
                                 bool overwrite) {
  if (!overwrite && !GetValueEmpty(fieldIndex)) return false;
  SetValue(fieldIndex, newValue);
  return true;
}

// Marks the record as updated only if the text differs. The comparison is exact, so "5" and "5.0"
// count as a change, whereas an empty text for a missing value does not.
bool TGClass_Record::SetValueCheckUpdate(std::int32_t fieldIndex, std::string_view value) {
  if (GetValueView(fieldIndex) == value) return false;
  SetValue(fieldIndex, value);
  SetRecordState(trst_update);
  return true;
}

// Never creates an extension: null means no value or a value without one.
TMEMClass_MesValueExtension* TGClass_Record::GetValueExtRead(std::int32_t fieldIndex) const {
  TMEMClass_RecordValue* entry = Entry(fieldIndex);
  return entry ? entry->MesValExt.get() : nullptr;
}

// Creates the extension if needed, but only for a value that exists. The value must therefore be
// set first; for a missing one the result is null.
TMEMClass_MesValueExtension* TGClass_Record::GetValueExtWrite(std::int32_t fieldIndex) {
  TMEMClass_RecordValue* entry = Entry(fieldIndex);
  return entry ? entry->MesValueExtensionNeed() : nullptr;
}

void TGClass_Record::ValueExtClear(std::int32_t fieldIndex) {
  if (TMEMClass_RecordValue* entry = Entry(fieldIndex)) entry->MesValueExtensionClear();
}

void TGClass_Record::AssignValues(const TGClass_Record& source) {
  // Copies only the values and their extensions; RecordID, state and lock of this record stay.
  if (&source != this) FMEMValues->AssignClass(*source.FMEMValues);
}

// ---- Typed setters ----

void TGClass_Record::SetValueInt(std::int32_t fieldIndex, std::int32_t value) {
  SetOrClear(fieldIndex, IntText(value));
}

void TGClass_Record::SetValueInt(std::string_view fieldName, std::int32_t value) {
  SetValueInt(FindFieldIndex(fieldName), value);
}

void TGClass_Record::AddRecordValueInt(std::int32_t fieldIndex, std::int32_t value) {
  AddRecordValue(fieldIndex, IntText(value));
}

void TGClass_Record::SetValueReal(std::int32_t fieldIndex, double value) {
  // NaN stands for "no value" and removes the entry, the counterpart of GetValueReal, which reads
  // a missing entry as NaN.
  SetOrClear(fieldIndex, std::isnan(value) ? std::string() : FloatToStrPoint12(value));
}

void TGClass_Record::AddRecordValueReal(std::int32_t fieldIndex, double value) {
  // Here NaN leaves an entry with an empty text, since AddRecordValue does not skip it.
  AddRecordValue(fieldIndex, std::isnan(value) ? std::string() : FloatToStrPoint12(value));
}

void TGClass_Record::SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals) {
  SetOrClear(fieldIndex, std::isnan(value) ? std::string() : FixedText(value, decimals));
}

void TGClass_Record::SetValueReal(std::string_view fieldName, double value,
                                  std::int32_t decimals) {
  SetValueReal(FindFieldIndex(fieldName), value, decimals);
}

void TGClass_Record::SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals,
                                  char32_t decSeparator) {
  if (std::isnan(value)) {
    SetOrClear(fieldIndex, std::string());
    return;
  }
  std::string text = FixedText(value, decimals);
  const std::size_t point = text.find('.');
  // Only the decimal point is exchanged: "2.50" with a comma becomes "2,50". Without decimals
  // there is no point and the text stays as it is.
  if (point != std::string::npos) text.replace(point, 1, CharToUtf8(decSeparator));
  SetOrClear(fieldIndex, std::move(text));
}

void TGClass_Record::SetValueRealOrNAN(std::int32_t fieldIndex, double value,
                                       std::int32_t decimals) {
  if (std::isnan(value))
    ClearColumn(fieldIndex);
  else
    SetValueReal(fieldIndex, value, decimals);
}

void TGClass_Record::SetValueDate(std::int32_t fieldIndex, double value) {
  SetOrClear(fieldIndex, DateToDottedText(value));
}

void TGClass_Record::SetValueDate(std::string_view fieldName, double value) {
  SetValueDate(FindFieldIndex(fieldName), value);
}

void TGClass_Record::AddRecordValueDate(std::int32_t fieldIndex, double value) {
  AddRecordValue(fieldIndex, DateToDottedText(value));
}

void TGClass_Record::SetValueTime(std::int32_t fieldIndex, double value) {
  SetOrClear(fieldIndex, TimeToTextHM(value));
}

void TGClass_Record::SetValueTimeStamp(std::int32_t fieldIndex, double value) {
  SetOrClear(fieldIndex, DateTimeToDottedTextMs(value));
}

void TGClass_Record::AddRecordValueDateTime(std::int32_t fieldIndex, double value) {
  AddRecordValue(fieldIndex, DateTimeToDottedTextMs(value));
}

// Splits one date-time over two fields. At midnight the time field is cleared instead of filled,
// so a time left from an earlier value cannot be combined with the new date by the matching
// GetValueTimeStamp.
void TGClass_Record::SetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex,
                                       double value) {
  SetValueDate(dateFieldIndex, value);
  if (!std::isnan(value) && SecondsOfDay(value) != 0)
    SetOrClear(timeFieldIndex, TimeToTextHM(value));
  else
    ClearColumn(timeFieldIndex);
}

// ---- Typed getters ----

std::int32_t TGClass_Record::GetValueInt(std::int32_t fieldIndex) const {
  // Blanks around the number are removed before reading. A missing value and a text that is no
  // integer both give 0; GetValueEmpty tells a missing value from a stored 0.
  const std::string_view text = GetValueView(fieldIndex);
  return text.empty() ? 0 : TextToIntOrZero(Trim(text));
}

std::int32_t TGClass_Record::GetValueInt(std::string_view fieldName) const {
  return GetValueInt(FindFieldIndex(fieldName));
}

// A missing value is NaN, not 0. Callers that want to add up without a test use GetValueRealZero.
double TGClass_Record::GetValueReal(std::int32_t fieldIndex) const {
  const std::string_view text = GetValueView(fieldIndex);
  return text.empty() ? kNaN : TextToFloatNaN(text);
}

double TGClass_Record::GetValueReal(std::string_view fieldName) const {
  return GetValueReal(FindFieldIndex(fieldName));
}

double TGClass_Record::GetValueReal(std::int32_t fieldIndex, bool& valueOK) const {
  return TextToFloatNaNOk(GetValueView(fieldIndex), valueOK);
}

double TGClass_Record::GetValueReal(std::int32_t fieldIndex, std::int32_t significant,
                                    bool& valueOK) const {
  const double value = GetValueReal(fieldIndex, valueOK);
  // Whatever the conversion left in the value, the caller gets NaN together with valueOK false.
  if (!valueOK) return kNaN;
  // Zero, infinity and a precision of 0 or less have nothing to round and are returned as read,
  // with valueOK still true.
  if (value == 0 || !std::isfinite(value) || significant <= 0) return value;
  // The general format with that precision, read back.
  char buffer[64];
  // With three significant digits 1234.5 is written as "1.23e+03" and read back as 1230. If the
  // digits do not fit the buffer, to_chars reports an error and the unrounded value is returned.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::general, significant);
  double rounded = value;
  if (result.ec == std::errc()) TryTextToFloat(std::string_view(buffer, result.ptr), rounded);
  return rounded;
}

double TGClass_Record::GetValueReal(std::int32_t fieldIndex, std::int32_t roundToDecimals) const {
  // "2.345" with two decimals gives 2.35; a missing value stays NaN.
  return RoundHalfAwayFromZero(GetValueReal(fieldIndex), roundToDecimals);
}

double TGClass_Record::GetValueRealZero(std::int32_t fieldIndex) const {
  const double value = GetValueReal(fieldIndex);
  return std::isnan(value) ? 0 : value;
}

std::string TGClass_Record::GetValueRealDisplay(std::int32_t fieldIndex, const LocaleSettings* settings) const {
  // Without settings the default separator is used. The stored text itself keeps its point, so the
  // result is meant for display and not for writing back.
  if (settings == nullptr) return DotToDecimalSeparator(GetValueView(fieldIndex));
  return ReplaceChar(GetValueView(fieldIndex), U'.', settings->DecimalSeparator);
}

// A missing date reads as 0, which is also a valid day number; use GetValueEmpty where the two
// must be told apart.
double TGClass_Record::GetValueDate(std::int32_t fieldIndex) const {
  const std::string_view text = GetValueView(fieldIndex);
  return text.empty() ? 0 : DottedTextToDate(text);
}

std::string TGClass_Record::GetValueDateDisplay(std::int32_t fieldIndex) const {
  const std::string_view text = GetValueView(fieldIndex);
  return text.empty() ? std::string() : DateToLocalOrderText(DottedTextToDate(text));
}

double TGClass_Record::GetValueTime(std::int32_t fieldIndex) const {
  const std::string_view text = GetValueView(fieldIndex);
  if (text.empty()) return 0;
  // The conversion raises an error for a text that is no time; it is caught here so that one bad
  // value reads as 0 and does not stop a loop over many records.
  try {
    return TextToTimeHMSZ(text);
  } catch (const EConvertError&) {
    return 0;
  }
}

double TGClass_Record::GetValueTimeStamp(std::int32_t fieldIndex) const {
  const std::string_view text = GetValueView(fieldIndex);
  if (text.empty()) return 0;
  try {
    return DottedTextToDateTime(text);
  } catch (const EConvertError&) {
    return 0;
  }
}

double TGClass_Record::GetValueTimeStamp(std::int32_t dateFieldIndex,
                                         std::int32_t timeFieldIndex) const {
  // The date field alone is read first. If its text already holds a time of day, or no time field
  // is given, that result stands and the time field is ignored.
  double result = GetValueTimeStamp(dateFieldIndex);
  if (timeFieldIndex < 0 || SecondsOfDay(result) != 0) return result;
  int hour = 0;
  int minute = 0;
  // A time text that cannot be read leaves the date at midnight. If the hour and minute are no
  // valid clock time, they are added as a duration: 25 and 0, when refused by TryEncodeTime, add
  // 1500 / 1440 days, which is 01:00 on the next day.
  if (ReadHourMinute(GetValueView(timeFieldIndex), hour, minute)) {
    double time = 0;
    if (TryEncodeTime(hour, minute, 0, 0, time))
      result = CombineDateAndTime(result, time);
    else
      result += (hour * 60.0 + minute) / 1440.0;
  }
  return result;
}

// ---- Value-list maintenance ----

void TGClass_Record::ValuesOffsetFieldIndex(std::int32_t offset) {
  for (TMEMClass_RecordValue& entry : FMEMValues->Items())
    entry.FieldIndex = static_cast<std::uint16_t>(entry.FieldIndex + offset);
}

// Follows the removal of a field from the structure: its values go and higher indexes move down by
// one. Removing field 2 turns the entries 1, 2, 4 into 1, 3.
void TGClass_Record::RemoveColumn(std::int32_t fieldIndex) {
  auto& items = FMEMValues->Items();
  std::erase_if(items, [&](const TMEMClass_RecordValue& e) { return e.FieldIndex == fieldIndex; });
  for (TMEMClass_RecordValue& entry : items)
    if (entry.FieldIndex > fieldIndex) --entry.FieldIndex;
}

// Cuts off all fields from startField on; the remaining ones keep their indexes, as nothing stands
// behind the gap.
void TGClass_Record::RemoveColumns(std::int32_t startField) {
  std::erase_if(FMEMValues->Items(),
                [&](const TMEMClass_RecordValue& e) { return e.FieldIndex >= startField; });
}

// Renumbers the values by a table from old to new index, in which a negative entry drops the
// field. With {2, -1, 0} the value of field 0 goes to 2, field 1 is dropped, field 2 goes to 0,
// and fields from 3 on are dropped as they lie outside the table. Two fields mapped to one target
// would leave two entries for it.
void TGClass_Record::MapValues(std::span<const std::int32_t> destinationFields) {
  auto& items = FMEMValues->Items();
  // The removal has to come first: it guarantees that the loop below finds each index inside the
  // table and reads no negative target.
  std::erase_if(items, [&](const TMEMClass_RecordValue& e) {
    return e.FieldIndex >= destinationFields.size() || destinationFields[e.FieldIndex] < 0;
  });
  for (TMEMClass_RecordValue& entry : items)
    entry.FieldIndex = static_cast<std::uint16_t>(destinationFields[entry.FieldIndex]);
}

// Copies the source fields 0 to sourceCount - 1 to the fields from startIndex on; with startIndex
// 5 field 2 goes to 7. Empty source values are carried over too and remove what stood in the
// destination.
void TGClass_Record::AddValues(const TGClass_Record& source, std::int32_t sourceCount,
                               std::int32_t startIndex, bool copyExtMesData) {
  for (std::int32_t i = 0; i < sourceCount; ++i) {
    SetValue(startIndex + i, source.GetValueView(i));
    if (!copyExtMesData) continue;
    const TMEMClass_MesValueExtension* ext = source.GetValueExtRead(i);
    // Looked up after SetValue, because that may have added or removed the entry. It is null when
    // the source value was empty, and then there is nothing to attach an extension to.
    TMEMClass_RecordValue* destination = Entry(startIndex + i);
    if (ext && destination)
      destination->MesValExt = std::make_unique<TMEMClass_MesValueExtension>(*ext);
  }
}

void TGClass_Record::AddValuesByName(const TGClass_Record& source,
                                     const TGClass_FieldDefs& sourceFields) {
  TGClass_TableStructure* structure = GetTableStructure();
  TGClass_FieldDefs* defs = structure ? structure->GetFieldDefs() : nullptr;
  if (defs == nullptr) return;
  // Walks the fields of this record's own table and looks each name up in the source. Fields the
  // source does not know keep their value; fields it knows but has empty are cleared here.
  for (std::int32_t i = 0; i < defs->Count(); ++i) {
    const TGClass_FieldDef* def = defs->FieldDef(i);
    if (def == nullptr) continue;
    const std::int32_t sourceIndex = sourceFields.FindFieldIndex(def->Field_Name());
    if (sourceIndex >= 0) SetValue(i, source.GetValueView(sourceIndex));
  }
}

void TGClass_Record::CopyValue(const TGClass_Record& source, std::int32_t sourceIndex,
                               std::int32_t destinationIndex) {
  const TMEMClass_RecordValue* from = source.Entry(sourceIndex);
  // A missing source value is copied as missing, so the destination does not keep an old value.
  if (from == nullptr) {
    ClearColumn(destinationIndex);
    return;
  }
  if (destinationIndex < 0) return;
  const TMEMClass_RecordValue copy(*from);  // the source may be this record
  // May append an entry and so move the whole list. If source and destination are the same record,
  // the pointer fetched above would then be invalid, which is why only the copy is read from here
  // on.
  TMEMClass_RecordValue* to = ValueNeeded(destinationIndex);
  to->Value = copy.Value;
  if (copy.MesValExt)
    to->MesValExt = std::make_unique<TMEMClass_MesValueExtension>(*copy.MesValExt);
  else
    to->MesValExt.reset();
}

// Two records fit together if no field from startField on has different texts in both. A field
// present in only one of them is no conflict. The texts are compared exactly, so "1" and "1.0" do
// conflict.
bool TGClass_Record::CanCombineRecord(const TGClass_Record& combineRecord,
                                      std::int32_t startField) const {
  for (const TMEMClass_RecordValue& entry : combineRecord.FMEMValues->Items()) {
    if (entry.FieldIndex < startField) continue;
    const TMEMClass_RecordValue* own = Entry(entry.FieldIndex);
    if (own && own->Value != entry.Value) return false;
  }
  return true;
}

// Fills only the fields that have no entry here and never overwrites. It does not look for
// conflicts, so CanCombineRecord is to be asked first. With own field 1 and a partner holding 1
// and 4, only 4 is added.
void TGClass_Record::CombineRecord(const TGClass_Record& combineRecord, std::int32_t startField) {
  const std::vector<TMEMClass_RecordValue> entries = combineRecord.FMEMValues->Items();
  for (const TMEMClass_RecordValue& entry : entries)
    if (entry.FieldIndex >= startField && Entry(entry.FieldIndex) == nullptr)
      AddValue(entry.FieldIndex, entry.Value);
}

// Goes through the values of this record only: a field filled just in the other record is not
// reported. To find those too, the comparison has to be made the other way round as well.
void TGClass_Record::Compare_GetDifferentFields(const TGClass_Record& record,
                                                TVarnikIntegerCollection& diffList) const {
  for (const TMEMClass_RecordValue& entry : FMEMValues->Items()) {
    const TMEMClass_RecordValue* other = record.Entry(entry.FieldIndex);
    if (other == nullptr || !SameTextLocale(other->Value, entry.Value))
      diffList.Add(entry.FieldIndex);
  }
}

bool TGClass_Record::CompareRecordValues_Intf(const IVarnikRecord& record,
                                              std::int32_t startIndex,
                                              std::int32_t endIndex) const {
  // For a record of this class the texts are compared as views, without building a string for each
  // field; any other implementation is read through the interface.
  const auto* other = dynamic_cast<const TGClass_Record*>(&record);
  // Both ends belong to the range, and a range with the start behind the end counts as equal.
  // Missing and empty values are equal to each other.
  for (std::int32_t i = startIndex; i <= endIndex; ++i) {
    if (other ? other->GetValueView(i) != GetValueView(i) : record.GetValue(i) != GetValueView(i))
      return false;
  }
  return true;
}

bool TGClass_Record::FieldsContains(std::string_view searchString,
                                    const TGClass_IDList& fieldList) const {
  for (std::int32_t i = 0; i < fieldList.Count(); ++i) {
    // The IDs in the list are used as field indexes; fields without a value are searched as empty
    // text.
    const std::uint32_t field = fieldList.GetID(i);
    if (ContainsTextIgnoreCase(searchString, GetValueView(static_cast<std::int32_t>(field))))
      return true;
  }
  return false;
}

// A name the table does not know leads to index -1, which reads as empty, so it neither counts as
// a value nor raises an error.
bool TGClass_Record::HasValueForFieldList(const TStringList& fieldList) const {
  for (std::int32_t i = 0; i < fieldList.Count(); ++i)
    if (!GetValueEmpty(FindFieldIndex(fieldList[i]))) return true;
  return false;
}

// False also for an unknown field, a field without dictionary and an empty value; the dictionary
// is asked only about a real text.
bool TGClass_Record::GetValueHasCodeType(std::string_view fieldName, std::int32_t codeTypeNumber) const {
  const TGClass_FieldDef* field = FindFieldDef(fieldName);
  const IFieldDictionary* dictionary = field != nullptr ? field->DICT_GetDictionary() : nullptr;
  if (dictionary == nullptr) return false;
  const std::string value = GetValue(FindFieldIndex(fieldName));
  return !value.empty() && dictionary->CodeHasType(value, codeTypeNumber);
}

void TGClass_Record::AssignToDFRecord(sql::TVDO_DF_DataRecord& destination) const {
  // The destination is emptied first, so that only a column occurring twice in this record can
  // make the insertion fail. Such doubles can come from the appending methods; the exception
  // leaves the columns copied before it in the destination.
  destination.ColEntries.clear();
  for (const TMEMClass_RecordValue& entry : FMEMValues->Items())
    if (!destination.ColEntries.emplace(entry.FieldIndex, entry.Value).second)
      throw std::invalid_argument("Duplicate column in data record");
}

void TGClass_Record::AssignFromDFRecord(const sql::TVDO_DF_DataRecord& source) {
  // Has to come before the loop, because AddValue appends without a search: a former entry for the
  // same column would stay in front and hide the new text.
  Clear();
  RecordID = source.RecID;
  for (const auto& [column, text] : source.ColEntries) AddValue(column, text);
}

// ---- Registration ----

void ProvideRecordClasses() {
  // The extension classes are offered along with the record classes, since a stored record value
  // can contain one.
  ProvideMesValueExtensionClasses();
  ProvideVarnikClass(kRecordValueClassID, TGClass_RecordValue::StaticVarnikClass());
  ProvideVarnikClass(kRecordValuesClassID, TGClass_RecordValues::StaticVarnikClass());
  ProvideVarnikClass(kRecordClassID, TGClass_Record::StaticVarnikClass());
  // The numbers are the item numbers under which the properties are stored, and the names are
  // those used by GetJSONExportPropertyNames; both sides have to be changed together.
  RegisterVarnikAttributes(TGClass_RecordValue::StaticVarnikClass(),
                           {{1, "FieldIndex", "TG_PropertyWord16"},
                            {2, "Value", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_RecordValues::StaticVarnikClass(),
                           {{0, "RecordValue", "TGClass_RecordValue"}});
  RegisterVarnikAttributes(TGClass_Record::StaticVarnikClass(),
                           {{1, "RecordValues", "TGClass_RecordValues"},
                            {2, "RecordState", "TG_PropertyByte"},
                            {3, "RecordClassData", "TG_Varnik"}});
}

}  // namespace varnik
