// The SQL layer's small table: field list, rows of value texts in locale-free forms.
#include "sql/VDOTable.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik::sql {

namespace {

// Keeps a small table in memory: a list of field definitions and rows that map a field index to a
// value text. The typed setters turn numbers and dates into locale-free texts and end in SetValue,
// where an empty text removes the entry; the typed getters parse the stored text again on each
// call. Access by field name goes from the row through its owner to the table's field list, so a
// row must not outlive its table. Rows and definitions are held by unique_ptr, so pointers handed
// out stay valid while others are appended and end when their own object is deleted.
std::string RealText(double value, const std::int32_t* decimals) {
  // Room for the largest double in fixed form: 1e308 with 2 decimals takes 309 digits, the point
  // and 2 digits, 312 characters. With 100 decimals it would need 410; to_chars then reports an
  // error and the result is empty.
  std::array<char, 400> buffer{};
  // Without decimals to_chars picks the shortest text that reads back the same, which may have an
  // exponent ("1e+30"). A negative count acts as 0, so 12.6 with -1 gives "13".
  auto [end, ec] = decimals ? std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, *decimals < 0 ? 0 : *decimals)
                            : std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return ec == std::errc{} ? std::string(buffer.data(), end) : std::string();
}

// Succeeds only when the whole trimmed text is a number: "12.5" reads, "12,5" and "12.5m" do not.
// After "12.5m" value already holds 12.5, so callers must go by the result and not by value.
bool TextToReal(std::string_view text, double& value) {
  std::string trimmed = Trim(text);
  std::string_view s = trimmed;
  // std::from_chars accepts a minus sign but no plus sign.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc{} && end == s.data() + s.size();
}

// Dotted texts that do not read give 0.
double ReadDateTime(const std::string& text) {
  try {
    return DottedTextToDateTime(text);
  } catch (const EConvertError&) {
    return 0;
  }
}

}  // namespace

// ---- Field definitions ----

TVDOFieldDef::TVDOFieldDef(std::string name, TVarnikFieldType fieldType, std::uint8_t length,
                           TPhysicalDataType physicalDataType, std::int32_t physicalIndex, std::uint32_t options)
    : FName(std::move(name)),
      FFieldType(fieldType),
      FLength(length),
      FPhysicalDataType(physicalDataType),
      FPhysicalIndex(physicalIndex),
      FOptions(options) {}

std::string TVDOFieldDef::VariantToFieldText(const TVarValue& value) const {
  if (value.IsEmpty() || value.IsNull()) return {};
  switch (value.VarType()) {
    case TVarType::Double: return RealText(value.AsDouble(), nullptr);
    case TVarType::Date:
      // A date field drops the time of day: 45000.75 is written as day 45000. Other field types
      // keep it.
      return FFieldType == varnft_Date ? DateToDottedText(std::floor(value.AsDouble()))
                                       : DateTimeToDottedTextMs(value.AsDouble());
    default: return value.AsString();
  }
}

TVDOFieldDef* TVDOFieldDefs::GetFieldDef_Intf(std::int32_t index) const {
  if (index < 0 || index >= GetFieldCount()) return nullptr;
  return FFields[static_cast<std::size_t>(index)].get();
}

TVDOFieldDef* TVDOFieldDefs::AddField_Intf(std::string_view name, TVarnikFieldType fieldType, std::int32_t length,
                                           TPhysicalDataType physicalDataType, std::int32_t physicalIndex) {
  // Clamped before the cast, as 300 would otherwise wrap to 44 in eight bits; it becomes 255
  // instead, and a negative length 0.
  const std::uint8_t len = fieldType == varnft_Text ? static_cast<std::uint8_t>(std::clamp(length, 0, 255)) : 0;
  FFields.push_back(
      std::make_unique<TVDOFieldDef>(std::string(name), fieldType, len, physicalDataType, physicalIndex));
  return FFields.back().get();
}

TVDOFieldDef& TVDOFieldDefs::AddTextFieldDef(std::string_view name, std::int32_t length) {
  return *AddField_Intf(name, varnft_Text, length, ftUnknown, -1);
}

// Linear search; names are not checked for duplicates when added, and the first match wins.
std::int32_t TVDOFieldDefs::FindFieldIndex(std::string_view fieldName) const {
  for (std::size_t i = 0; i < FFields.size(); ++i)
    if (SameTextAscii(FFields[i]->GetFieldName(), fieldName)) return static_cast<std::int32_t>(i);
  return -1;
}

// ---- Records ----

void TVDORecord::SetValue(std::int32_t fieldIndex, std::string_view value) {
  // Lets callers pass on the -1 of FindFieldIndex without a check. An index beyond the field list
  // is not refused.
  if (fieldIndex < 0) return;
  if (value.empty()) FValues.erase(fieldIndex);
  else FValues[fieldIndex] = std::string(value);
}

// A 0 is stored as the text "0" and so counts as a value, unlike an empty text.
void TVDORecord::SetValueInt(std::int32_t fieldIndex, std::int32_t value) {
  SetValue(fieldIndex, std::to_string(value));
}

void TVDORecord::SetValueReal(std::int32_t fieldIndex, double value, std::int32_t decimals) {
  SetValue(fieldIndex, RealText(value, &decimals));
}

void TVDORecord::SetValueReal(std::int32_t fieldIndex, double value) {
  SetValue(fieldIndex, RealText(value, nullptr));
}

void TVDORecord::AddRecordValueDateTime(std::int32_t fieldIndex, double value) {
  SetValueTimeStamp(fieldIndex, value);
}

void TVDORecord::AddRecordValueDate(std::int32_t fieldIndex, double value) { SetValueDate(fieldIndex, value); }

void TVDORecord::SetValueTimeStamp(std::int32_t fieldIndex, double value) {
  SetValue(fieldIndex, DateTimeToDottedTextMs(value));
}

void TVDORecord::SetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex, double value) {
  SetValue(dateFieldIndex, DateToDottedText(std::floor(value)));
  // NaN has no time of day, so the time field is cleared instead of formatted.
  SetValue(timeFieldIndex, std::isnan(value) ? std::string() : DateTimeToTimeTextHMSZ(value));
}

void TVDORecord::SetValueDate(std::int32_t fieldIndex, double value) {
  SetValue(fieldIndex, DateToDottedText(std::floor(value)));
}

std::string TVDORecord::GetValue(std::int32_t fieldIndex) const {
  auto it = FValues.find(fieldIndex);
  return it == FValues.end() ? std::string() : it->second;
}

// The result 0 can mean a stored 0, no value or an unreadable text; GetValueEmpty tells the
// missing value apart.
std::int32_t TVDORecord::GetValueInt(std::int32_t fieldIndex) const {
  std::int32_t value = 0;
  return TryParseInt32(Trim(GetValue(fieldIndex)), value) ? value : 0;
}

double TVDORecord::GetValueReal(std::int32_t fieldIndex, bool& valueOK) const {
  double value = 0;
  valueOK = TextToReal(GetValue(fieldIndex), value);
  return valueOK ? value : 0;
}

double TVDORecord::GetValueReal(std::int32_t fieldIndex) const {
  bool ok = false;
  return GetValueReal(fieldIndex, ok);
}

// An unknown name becomes index -1, under which SetValue never stores anything, so the result is
// 0.
double TVDORecord::GetValueReal(std::string_view fieldName) const {
  return GetValueReal(FindFieldIndex(fieldName));
}

double TVDORecord::GetValueTimeStamp(std::int32_t fieldIndex) const { return ReadDateTime(GetValue(fieldIndex)); }

double TVDORecord::GetValueTimeStamp(std::int32_t dateFieldIndex, std::int32_t timeFieldIndex) const {
  const double date = DottedTextToDate(GetValue(dateFieldIndex));
  const std::string timeText = GetValue(timeFieldIndex);
  // Without a date the time is ignored and 0 returned; without a time the bare date is the result.
  if (date == 0 || timeText.empty()) return date;
  try {
    return CombineDateAndTime(date, TextToTimeHMSZ(timeText));
  } catch (const EConvertError&) {
    // An unreadable time does not cost the caller the date.
    return date;
  }
}

double TVDORecord::GetValueDate(std::int32_t fieldIndex) const { return DottedTextToDate(GetValue(fieldIndex)); }

bool TVDORecord::GetValueEmpty(std::string_view fieldName) const { return GetValueEmpty(FindFieldIndex(fieldName)); }

std::int32_t TVDORecord::GetRecordIndex_Intf() const { return FOwner->IndexOfRecord(*this); }

std::int32_t TVDORecord::FindFieldIndex(std::string_view fieldName) const {
  return FOwner->FieldDefs().FindFieldIndex(fieldName);
}

// Compares texts, not numbers: "1" and "1.0" differ, while two missing values are equal. The range
// includes endIndex; an empty range (startIndex above endIndex) gives true.
bool TVDORecord::CompareRecordValues_Intf(const IVarnikRecord& record, std::int32_t startIndex,
                                          std::int32_t endIndex) const {
  for (std::int32_t i = startIndex; i <= endIndex; ++i)
    if (GetValue(i) != record.GetValue(i)) return false;
  return true;
}

// ---- Table ----

TVDORecord* TVDOTable::AppendRecord_Intf(std::int32_t ARecordID) {
  FRecords.push_back(std::make_unique<TVDORecord>(*this, ARecordID));
  return FRecords.back().get();
}

TVDORecord* TVDOTable::GetRecord_Intf(std::int32_t AIndex) {
  if (AIndex < 0 || AIndex >= GetRecordCount()) return nullptr;
  return FRecords[static_cast<std::size_t>(AIndex)].get();
}

void TVDOTable::DeleteRecord(std::int32_t AIndex) {
  // Destroys the row and moves the later ones down by one: after deleting 1, the former row 2 is
  // row 1. Pointers to the remaining rows stay valid, kept indexes do not.
  if (AIndex >= 0 && AIndex < GetRecordCount()) FRecords.erase(FRecords.begin() + AIndex);
}

// An empty AValue finds the first row without a value in that field.
TVDORecord* TVDOTable::FindRecordByFieldValue(std::int32_t AFieldIndex, std::string_view AValue) {
  for (const auto& record : FRecords)
    if (record->GetValue(AFieldIndex) == AValue) return record.get();
  return nullptr;
}

// Compares addresses, so a row with equal contents is not taken for this one.
std::int32_t TVDOTable::IndexOfRecord(const TVDORecord& ARecord) const {
  for (std::size_t i = 0; i < FRecords.size(); ++i)
    if (FRecords[i].get() == &ARecord) return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace varnik::sql
