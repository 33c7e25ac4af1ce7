// The in-memory table: structure, record navigation and editing, class streams in blob fields
// and the JSON form.
#include "core/model/MemoryTable.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/model/Varnik.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"

namespace varnik {

namespace {

using TJson = nlohmann::ordered_json;

// The table's own rule failures. They stand for the data-access layer's errors and carry no
// message ID: the system's message tables hold no texts for them.
[[noreturn]] void RaiseTableError(std::string text) {
  throw EVarnikError::CreateStr("Memory table: " + std::move(text));
}

[[noreturn]] void RaiseJSONError(std::string text) {
  throw EVarnikError::CreateStr("Memory table JSON: " + std::move(text));
}

struct TFieldTypeName {
  TVarnikMemFieldType Type;
  std::string_view Name;
};

// Used in both directions: StructureToJSON writes these names and LoadStructure looks them up.
// Changing a name makes JSON text saved earlier unreadable, and a new field type needs its entry
// here before it can be saved and loaded again.
constexpr std::array<TFieldTypeName, 8> kFieldTypeNames = {{
    {TVarnikMemFieldType::String, "String"},
    {TVarnikMemFieldType::Memo, "Memo"},
    {TVarnikMemFieldType::Integer, "Integer"},
    {TVarnikMemFieldType::LargeInt, "LargeInt"},
    {TVarnikMemFieldType::Float, "Float"},
    {TVarnikMemFieldType::Boolean, "Boolean"},
    {TVarnikMemFieldType::DateTime, "DateTime"},
    {TVarnikMemFieldType::Blob, "Blob"},
}};

std::string_view FieldTypeName(TVarnikMemFieldType type) {
  for (const auto& entry : kFieldTypeNames)
    if (entry.Type == type) return entry.Name;
  // Reached only for a type without an entry in the table; TryFieldTypeOfName refuses the empty
  // name when the text is loaded.
  return {};
}

// The comparison is exact, so "string" is not taken for "String", although field names ignore
// ASCII case. On false, type keeps the caller's value.
bool TryFieldTypeOfName(std::string_view name, TVarnikMemFieldType& type) {
  for (const auto& entry : kFieldTypeNames) {
    if (entry.Name == name) {
      type = entry.Type;
      return true;
    }
  }
  return false;
}

// A value converted to the field's type by the variant rules; Empty becomes Null.
TVarValue ConvertToField(TVarnikMemFieldType type, const TVarValue& value) {
  // Handled before the type switch so that a field of any type can hold Null, and no row ever
  // receives Empty through SetValue.
  if (value.IsEmpty() || value.IsNull()) return TVarValue::Null();
  switch (type) {
    case TVarnikMemFieldType::String:
    case TVarnikMemFieldType::Memo:
    case TVarnikMemFieldType::Blob:
      return value.VarType() == TVarType::String ? value : TVarValue(value.AsString());
    case TVarnikMemFieldType::Integer:
      return TVarValue(value.AsInt32());
    case TVarnikMemFieldType::LargeInt:
      // std::int64_t is long on some platforms and long long on others; the cast names one fixed
      // type for the constructor of TVarValue.
      return TVarValue(static_cast<long long>(value.AsInt64()));
    case TVarnikMemFieldType::Float:
      return TVarValue(value.AsDouble());
    case TVarnikMemFieldType::Boolean:
      return TVarValue(value.AsBoolean());
    case TVarnikMemFieldType::DateTime:
      return TVarValue::FromDate(value.AsDouble());
  }
  return TVarValue::Null();
}

// ---- Base64 (RFC 4648, with padding) for blob contents ----

constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Three bytes form a 24-bit group that is cut into four 6-bit indexes into the alphabet. "Man" is
// 0x4D616E, which gives 19, 22, 5 and 46, hence "TWFu".
std::string EncodeBase64(std::string_view bytes) {
  std::string text;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
  text.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Each byte goes through std::uint8_t first. Where char is signed, a byte such as 0xFF would
    // otherwise widen to a negative number and overwrite the bits of its neighbours.
    const std::uint32_t group = (static_cast<std::uint8_t>(bytes[i]) << 16) |
                                (static_cast<std::uint8_t>(bytes[i + 1]) << 8) |
                                static_cast<std::uint8_t>(bytes[i + 2]);
    for (int shift = 18; shift >= 0; shift -= 6) text += kBase64Alphabet[(group >> shift) & 63];
  }
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    // One or two bytes are left over and sit at the top of the group, the missing ones counting as
    // zero. "M" gives 19 and 16 and becomes "TQ=="; "Ma" becomes "TWE=".
    std::uint32_t group = static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i])) << 16;
    if (rest == 2)
      group |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i + 1])) << 8;
    text += kBase64Alphabet[(group >> 18) & 63];
    text += kBase64Alphabet[(group >> 12) & 63];
    text += rest == 2 ? kBase64Alphabet[(group >> 6) & 63] : '=';
    text += '=';
  }
  return text;
}

// '=' is not in the alphabet and yields -1, which is how TryDecodeBase64 refuses padding in a
// wrong place.
int Base64Digit(char c) {
  const std::size_t pos = kBase64Alphabet.find(c);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// False for anything but complete groups of the alphabet with padding only at the end.
bool TryDecodeBase64(std::string_view text, std::string& bytes) {
  // The empty text passes: the loop does not run and bytes stays empty, so an empty blob survives
  // saving and loading as an empty value, not as Null.
  if (text.size() % 4 != 0) return false;
  bytes.clear();
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool lastGroup = i + 4 == text.size();
    int padding = 0;
    // Only the last group may be padded, by one or two signs. In "TQ=A" the last character is no
    // '=', so padding stays 0 and the '=' before it fails as a digit.
    if (lastGroup && text[i + 3] == '=') padding = text[i + 2] == '=' ? 2 : 1;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      // Padding positions count as digit 0, so the group is still shifted to its full 24 bits.
      // "TQ==" gives 19, 16, 0, 0, which is 0x4D0000, and only the top byte is kept.
      const int digit = k >= 4 - static_cast<std::size_t>(padding) ? 0 : Base64Digit(text[i + k]);
      // The groups decoded before the bad character are still in bytes, so a caller must not use
      // it after false.
      if (digit < 0) return false;
      group = (group << 6) | static_cast<std::uint32_t>(digit);
    }
    bytes += static_cast<char>((group >> 16) & 0xFF);
    if (padding < 2) bytes += static_cast<char>((group >> 8) & 0xFF);
    if (padding < 1) bytes += static_cast<char>(group & 0xFF);
  }
  return true;
}

// ---- The JSON form ----

TJson ValueToJSON(TVarnikMemFieldType type, const TVarValue& value) {
  // A null pointer becomes JSON null, which ValueFromJSON reads back as Null for every field type.
  if (value.IsNull() || value.IsEmpty()) return nullptr;
  switch (type) {
    case TVarnikMemFieldType::String:
    case TVarnikMemFieldType::Memo:
      return value.AsString();
    case TVarnikMemFieldType::Blob:
      // Raw bytes need not be valid UTF-8, which JSON strings must be, so they are written in an
      // ASCII form.
      return EncodeBase64(value.AsString());
    case TVarnikMemFieldType::Integer:
    case TVarnikMemFieldType::LargeInt:
      return value.AsInt64();
    case TVarnikMemFieldType::Float: {
      const double number = value.AsDouble();
      // JSON has no NaN or infinity; their point-form texts keep them.
      if (!std::isfinite(number)) return FloatToStrPoint(number);
      return number;
    }
    case TVarnikMemFieldType::Boolean:
      return value.AsBoolean();
    case TVarnikMemFieldType::DateTime: {
      const double dateTime = value.AsDouble();
      if (std::isnan(dateTime)) return nullptr;
      // The dotted form holds the years 1 to 9999 only; a date beyond them is refused rather
      // than written as the empty text, which reads back as 0.
      const std::string text = DateTimeToDottedTextMs(dateTime);
      // The date-time 0 legitimately has the empty text; for any other value an empty text means
      // that the conversion had no form for it.
      if (text.empty() && dateTime != 0)
        RaiseJSONError("the date-time " + FloatToStrPoint(dateTime) + " has no dotted form");
      return text;
    }
  }
  return nullptr;
}

TJson StructureToJSON(const std::vector<TVarnikMemFieldDef>& fieldDefs) {
  // Created as an array explicitly: a default JSON value is null, and a table without fields would
  // then be written in a form that LoadStructure refuses.
  TJson fields = TJson::array();
  for (const auto& def : fieldDefs) {
    TJson field = TJson::object();
    field["Name"] = def.Name;
    field["Type"] = FieldTypeName(def.DataType);
    field["Size"] = def.Size;
    fields.push_back(std::move(field));
  }
  return fields;
}

[[noreturn]] void RaiseWrongValue(const TVarnikMemFieldDef& def, std::size_t row,
                                  std::string_view expected) {
  // Rows are counted from 0 in the code and from 1 in messages.
  RaiseJSONError("the value of field '" + def.Name + "' in row " + std::to_string(row + 1) +
                 " is not " + std::string(expected));
}

std::int64_t IntegerFromJSON(const TJson& json, const TVarnikMemFieldDef& def, std::size_t row,
                             std::int64_t low, std::int64_t high) {
  std::int64_t number = 0;
  // The parser stores non-negative integers as unsigned. They are compared with high before the
  // cast, since 9223372036854775808 would turn negative as a signed number. For an Integer field
  // 3000000000 is above 2147483647 and is refused here.
  if (json.is_number_unsigned()) {
    const std::uint64_t unsignedNumber = json.get<std::uint64_t>();
    if (unsignedNumber > static_cast<std::uint64_t>(high)) RaiseWrongValue(def, row, "in range");
    number = static_cast<std::int64_t>(unsignedNumber);
  } else if (json.is_number_integer()) {
    number = json.get<std::int64_t>();
  } else {
    // A number written with a fraction or an exponent is stored as floating point and ends here,
    // so 5.0 is refused for an integer field.
    RaiseWrongValue(def, row, "an integer");
  }
  if (number < low || number > high) RaiseWrongValue(def, row, "in range");
  return number;
}

TVarValue ValueFromJSON(const TJson& json, const TVarnikMemFieldDef& def, std::size_t row) {
  // Null is accepted for every type. Beyond that the JSON kind must match the field: the result
  // goes straight into a row without ConvertToField, so nothing later would turn the text "5" into
  // the integer 5.
  if (json.is_null()) return TVarValue::Null();
  switch (def.DataType) {
    case TVarnikMemFieldType::String:
    case TVarnikMemFieldType::Memo:
      if (!json.is_string()) RaiseWrongValue(def, row, "a string");
      return TVarValue(json.get_ref<const std::string&>());
    case TVarnikMemFieldType::Blob: {
      std::string bytes;
      // The kind is tested first because get_ref raises a JSON type error on anything but a
      // string, and that error would not name the field and row.
      if (!json.is_string() || !TryDecodeBase64(json.get_ref<const std::string&>(), bytes))
        RaiseWrongValue(def, row, "a base64 text");
      return TVarValue(std::move(bytes));
    }
    case TVarnikMemFieldType::Integer:
      return TVarValue(static_cast<std::int32_t>(
          IntegerFromJSON(json, def, row, std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::int32_t>::max())));
    case TVarnikMemFieldType::LargeInt:
      return TVarValue(static_cast<long long>(
          IntegerFromJSON(json, def, row, std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max())));
    case TVarnikMemFieldType::Float: {
      // Integers count as numbers too, so 5 is accepted for a Float field and becomes 5.0.
      if (json.is_number()) return TVarValue(json.get<double>());
      if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        // The accepted texts come from the same function that ValueToJSON uses for non-finite
        // numbers, so both directions stay in step. The match is exact; any other string is
        // refused below.
        for (const double special : {std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(),
                                     -std::numeric_limits<double>::infinity()})
          if (text == FloatToStrPoint(special)) return TVarValue(special);
      }
      RaiseWrongValue(def, row, "a number");
    }
    case TVarnikMemFieldType::Boolean:
      if (!json.is_boolean()) RaiseWrongValue(def, row, "a boolean");
      return TVarValue(json.get<bool>());
    case TVarnikMemFieldType::DateTime:
      if (!json.is_string()) RaiseWrongValue(def, row, "a date text");
      try {
        return TVarValue::FromDate(DottedTextToDateTime(json.get_ref<const std::string&>()));
      } catch (const EConvertError&) {
        RaiseWrongValue(def, row, "a date text DD.MM.YYYY HH:NN:SS:ZZZ");
      }
  }
  return TVarValue::Null();
}

const TJson& MemberOf(const TJson& object, std::string_view key, std::string_view where) {
  const auto found = object.find(key);
  if (found == object.end())
    RaiseJSONError(std::string(where) + " has no \"" + std::string(key) + "\"");
  // The reference points into object, so the JSON document has to outlive its use.
  return *found;
}

// The table must still be closed, because AddFieldDef refuses an open one. Fields are added in
// array order, and that order sets their indexes.
void LoadStructure(const TJson& fields, TVarnikMemTable& table) {
  if (!fields.is_array()) RaiseJSONError("\"Fields\" is not an array");
  for (const TJson& field : fields) {
    // Each earlier pass has either added one field or raised an error, so the field count plus one
    // is the 1-based place in the array.
    const std::string where = "field definition " + std::to_string(table.FieldCount() + 1);
    if (!field.is_object()) RaiseJSONError(where + " is not an object");
    const TJson& name = MemberOf(field, "Name", where);
    const TJson& typeName = MemberOf(field, "Type", where);
    TVarnikMemFieldType type{};
    if (!name.is_string()) RaiseJSONError(where + ": \"Name\" is not a string");
    if (!typeName.is_string() || !TryFieldTypeOfName(typeName.get_ref<const std::string&>(), type))
      RaiseJSONError(where + ": \"Type\" names no field type");
    std::int32_t size = 0;
    const auto sizeMember = field.find("Size");
    if (sizeMember != field.end()) {
      // "Size" may be missing and is then 0. An unsigned number too large for 64 signed bits turns
      // negative in get and is caught by the test below zero.
      if (!sizeMember->is_number_integer() || sizeMember->get<std::int64_t>() < 0 ||
          sizeMember->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        RaiseJSONError(where + ": \"Size\" is not a size");
      size = sizeMember->get<std::int32_t>();
    }
    // Empty and duplicate names are detected by AddFieldDef itself; the catch adds which
    // definition was at fault.
    try {
      table.AddFieldDef(name.get_ref<const std::string&>(), type, size);
    } catch (const EVarnikError& error) {
      RaiseJSONError(where + ": " + error.Message());
    }
  }
}

std::vector<TVarValue> RowFromJSON(const TJson& row, std::size_t rowIndex,
                                   const TVarnikMemTable& table) {
  if (!row.is_object()) RaiseJSONError("row " + std::to_string(rowIndex + 1) + " is not an object");
  // Starts with Null in every slot, so fields that the row does not mention are Null and each row
  // has exactly one value per field.
  std::vector<TVarValue> values(static_cast<std::size_t>(table.FieldCount()), TVarValue::Null());
  std::vector<bool> given(values.size(), false);
  for (const auto& [key, json] : row.items()) {
    const std::int32_t index = table.FindField(key);
    if (index < 0)
      RaiseJSONError("row " + std::to_string(rowIndex + 1) + " names no field '" + key + "'");
    const auto slot = static_cast<std::size_t>(index);
    // FindField ignores ASCII case, so "Id" and "ID" are two different JSON keys for one field.
    // Without this check the later one would silently replace the first.
    if (given[slot])
      RaiseJSONError("row " + std::to_string(rowIndex + 1) + " gives field '" + key + "' twice");
    given[slot] = true;
    values[slot] = ValueFromJSON(json, table.FieldDef(index), rowIndex);
  }
  return values;
}

}  // namespace

// ---- Structure ----

void TVarnikMemTable::AddFieldDef(std::string_view name, TVarnikMemFieldType dataType,
                                  std::int32_t size) {
  // Rows and the edit buffer hold one value per field and are indexed by field position. Changing
  // the definitions while rows exist would break that match.
  if (Active()) RaiseTableError("the structure cannot be changed while the table is open");
  if (name.empty()) RaiseTableError("a field needs a name");
  if (FindField(name) >= 0) RaiseTableError("duplicate field name '" + std::string(name) + "'");
  FFieldDefs.push_back({std::string(name), dataType, size});
}

void TVarnikMemTable::ClearFieldDefs() {
  if (Active()) RaiseTableError("the structure cannot be changed while the table is open");
  FFieldDefs.clear();
}

const TVarnikMemFieldDef& TVarnikMemTable::FieldDef(std::int32_t index) const {
  // Tested while still signed; a negative index cast to std::size_t would become a huge position.
  if (index < 0 || index >= FieldCount())
    throw std::out_of_range("memory table field index " + std::to_string(index));
  return FFieldDefs[static_cast<std::size_t>(index)];
}

std::int32_t TVarnikMemTable::FindField(std::string_view name) const {
  for (std::size_t i = 0; i < FFieldDefs.size(); ++i)
    if (SameTextAscii(FFieldDefs[i].Name, name)) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t TVarnikMemTable::FieldIndex(std::string_view name) const {
  const std::int32_t index = FindField(name);
  if (index < 0) RaiseTableError("field '" + std::string(name) + "' not found");
  return index;
}

void TVarnikMemTable::Open() {
  // Opening an open table keeps its rows, its position and a pending change.
  if (Active()) return;
  FRows.clear();
  FState = TVarnikMemTableState::Browse;
  SetPosition(0);
}

void TVarnikMemTable::Close() {
  // A pending change is dropped here, not posted. The field definitions stay, so Open can start
  // again on the same structure.
  FRows.clear();
  FBuffer.clear();
  FState = TVarnikMemTableState::Inactive;
  FCurrent = -1;
  FEof = FBof = true;
}

// ---- Navigation ----

void TVarnikMemTable::CheckActive() const {
  if (!Active()) RaiseTableError("the table is not open");
}

void TVarnikMemTable::CheckBrowseMode() {
  CheckActive();
  // This changes the table: a pending edit or new record is stored, and after a new record the
  // position is the last row. Callers therefore run it before they read FCurrent or RecordCount.
  Post();
}

void TVarnikMemTable::CheckEditing() const {
  if (FState != TVarnikMemTableState::Edit && FState != TVarnikMemTableState::Insert)
    RaiseTableError("the table is not in edit or insert state");
}

void TVarnikMemTable::SetPosition(std::int32_t current) {
  // Does not clamp: current has to be a valid row index unless the table is empty. With rows
  // present both flags become false, so First, Last and Delete set theirs after this call.
  FCurrent = FRows.empty() ? -1 : current;
  FEof = FBof = FRows.empty();
}

std::int32_t TVarnikMemTable::RecNo() const {
  // FCurrent still names the earlier record while a new one is being filled in, which lets Cancel
  // return to it.
  return FState == TVarnikMemTableState::Insert ? -1 : FCurrent;
}

void TVarnikMemTable::SetRecNo(std::int32_t recNo) {
  // Comes before the clamping because posting a new record raises RecordCount. With 5 rows, 9
  // becomes 4; with none, the result is -1 and SetPosition handles it.
  CheckBrowseMode();
  if (recNo < 0) recNo = 0;
  if (recNo >= RecordCount()) recNo = RecordCount() - 1;
  SetPosition(recNo);
}

void TVarnikMemTable::First() {
  CheckBrowseMode();
  SetPosition(0);
  FBof = true;
}

void TVarnikMemTable::Last() {
  CheckBrowseMode();
  SetPosition(RecordCount() - 1);
  FEof = true;
}

void TVarnikMemTable::Next() {
  CheckBrowseMode();
  // Eof is set only by a step past the last record, so a loop of First, a test of Eof and Next
  // visits every row. With 3 rows the third Next sets it. In an empty table FCurrent is -1, and 0
  // < 0 sets it at once.
  if (FCurrent + 1 < RecordCount()) {
    ++FCurrent;
    FBof = false;
  } else {
    FEof = true;
  }
}

void TVarnikMemTable::Prior() {
  CheckBrowseMode();
  if (FCurrent > 0) {
    --FCurrent;
    FEof = false;
  } else {
    FBof = true;
  }
}

// ---- Editing ----

void TVarnikMemTable::Append() {
  // Has to precede the new buffer, which would otherwise overwrite a pending change before it is
  // stored.
  CheckBrowseMode();
  FBuffer.assign(FFieldDefs.size(), TVarValue::Null());
  FState = TVarnikMemTableState::Insert;
}

void TVarnikMemTable::Edit() {
  CheckActive();
  // A second Edit, or one during an append, keeps the buffer and the values already set in it.
  if (FState != TVarnikMemTableState::Browse) return;
  if (FCurrent < 0) RaiseTableError("there is no current record");
  // Works on a copy, so the row stays as it was until Post, and Cancel only has to drop the
  // buffer.
  FBuffer = FRows[static_cast<std::size_t>(FCurrent)];
  FState = TVarnikMemTableState::Edit;
}

void TVarnikMemTable::Post() {
  if (FState == TVarnikMemTableState::Edit) {
    FRows[static_cast<std::size_t>(FCurrent)] = std::move(FBuffer);
  } else if (FState == TVarnikMemTableState::Insert) {
    FRows.push_back(std::move(FBuffer));
    // The new record becomes the current one; posting an edit leaves the position and both flags
    // alone.
    SetPosition(RecordCount() - 1);
  } else {
    return;
  }
  // A moved-from vector has an unspecified content; clearing gives it a known one.
  FBuffer.clear();
  FState = TVarnikMemTableState::Browse;
}

void TVarnikMemTable::Cancel() {
  if (FState != TVarnikMemTableState::Edit && FState != TVarnikMemTableState::Insert) return;
  FBuffer.clear();
  FState = TVarnikMemTableState::Browse;
}

void TVarnikMemTable::Delete() {
  CheckActive();
  if (FState == TVarnikMemTableState::Insert) {
    Cancel();
    return;
  }
  // A pending edit is discarded, since its record is about to go.
  Cancel();
  if (FCurrent < 0) RaiseTableError("there is no current record");
  // Has to be taken before the erase, which changes RecordCount.
  const bool wasLast = FCurrent == RecordCount() - 1;
  FRows.erase(FRows.begin() + FCurrent);
  // After the erase the same index names the next record. Of A, B, C with B current, index 1 is
  // now C; with C current, the position falls back to B at index 1.
  SetPosition(wasLast ? RecordCount() - 1 : FCurrent);
  // Deleting the last record ends a walk through the table.
  if (wasLast) FEof = true;
}

void TVarnikMemTable::AppendRecord(const std::vector<TVarValue>& values) {
  // Tested before Append, so that too many values neither post a pending change nor start a
  // record.
  if (values.size() > FFieldDefs.size())
    throw std::out_of_range("memory table: more values than fields");
  Append();
  try {
    for (std::size_t i = 0; i < values.size(); ++i)
      SetValue(static_cast<std::int32_t>(i), values[i]);
  } catch (...) {
    // Without this the half-filled record would stay pending, and the next move to another record
    // would store it.
    Cancel();
    throw;
  }
  Post();
}

// ---- Values ----

const TVarValue* TVarnikMemTable::CurrentRecordValue(std::int32_t index) const {
  // Called only for its range check, so a wrong index raises std::out_of_range even when the table
  // is closed.
  FieldDef(index);
  CheckActive();
  const auto slot = static_cast<std::size_t>(index);
  if (FState == TVarnikMemTableState::Edit || FState == TVarnikMemTableState::Insert)
    return &FBuffer[slot];
  if (FCurrent < 0) return nullptr;
  // The pointer is good only until the rows or the buffer change, so callers copy the value at
  // once.
  return &FRows[static_cast<std::size_t>(FCurrent)][slot];
}

TVarValue TVarnikMemTable::Value(std::int32_t index) const {
  const TVarValue* value = CurrentRecordValue(index);
  return value ? *value : TVarValue::Null();
}

TVarValue TVarnikMemTable::FieldValue(std::string_view name) const {
  return Value(FieldIndex(name));
}

void TVarnikMemTable::SetValue(std::int32_t index, const TVarValue& value) {
  const TVarnikMemFieldDef& def = FieldDef(index);
  CheckActive();
  CheckEditing();
  // The conversion runs before the assignment; if it raises, the field keeps its previous pending
  // value.
  FBuffer[static_cast<std::size_t>(index)] = ConvertToField(def.DataType, value);
}

void TVarnikMemTable::SetFieldValue(std::string_view name, const TVarValue& value) {
  SetValue(FieldIndex(name), value);
}

void TVarnikMemTable::SaveBlobToStream(std::int32_t index, TVarnikStream& stream) const {
  const TVarValue* value = CurrentRecordValue(index);
  // Null writes nothing, so in the stream it looks the same as an empty blob.
  if (!value || value->IsNull()) return;
  const std::string bytes = value->AsString();
  stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

void TVarnikMemTable::LoadBlobFromStream(std::int32_t index, const TVarnikStream& stream) {
  const auto& bytes = stream.Bytes();
  SetValue(index, TVarValue(std::string(bytes.begin(), bytes.end())));
}

// ---- Filling, copying and exchanging ----

void TVarnikMemTable::ReadFullTable(std::string_view sql, IVarnikQueryConnection& connection) {
  // The query fills a separate table, so an error in FetchAll leaves this one as it was.
  TVarnikMemTable query;
  connection.FetchAll(sql, query);
  CopyDataSet(query);
  // CopyDataSet already stands on the first row but leaves Bof false when there are rows; First
  // sets it.
  First();
}

void TVarnikMemTable::CopyDataSet(const TVarnikMemTable& source) {
  // Copying a table onto itself would lose its rows, because Close empties them before they are
  // read.
  if (&source == this) return;
  Close();
  FFieldDefs = source.FFieldDefs;
  // Open clears the rows and therefore has to come before they are copied. This table ends up open
  // even when source is closed, and a pending change of source stays behind in its buffer.
  Open();
  FRows = source.FRows;
  SetPosition(0);
}

void TVarnikMemTable::RecordValueToVarnikClass(std::int32_t index, TG_Varnik& destination) const {
  if (FieldDef(index).DataType != TVarnikMemFieldType::Blob) return;
  TVarnikStream stream;
  SaveBlobToStream(index, stream);
  // Writing leaves the position behind the last byte; the load has to start at the first one.
  stream.SetPosition(0);
  destination.LoadVarnikClassFromStream(stream);
}

void TVarnikMemTable::RecordValueFromVarnikClass(std::int32_t index, TG_Varnik& source) {
  if (FieldDef(index).DataType != TVarnikMemFieldType::Blob) return;
  // SetValue would make the same checks, but only after source had been written to the stream.
  CheckActive();
  CheckEditing();
  TVarnikStream stream;
  source.SaveVarnikClassToStream(stream);
  LoadBlobFromStream(index, stream);
}

void TVarnikMemTable::LoadFromJSONString(std::string_view jsonString) {
  // Everything is built in a separate table and moved over at the end, so an error at any point
  // leaves this one untouched.
  TVarnikMemTable loaded;
  try {
    const TJson document = TJson::parse(jsonString);
    if (!document.is_object()) RaiseJSONError("the text is not a JSON object");
    LoadStructure(MemberOf(document, "Fields", "the table"), loaded);
    const TJson& rows = MemberOf(document, "Rows", "the table");
    if (!rows.is_array()) RaiseJSONError("\"Rows\" is not an array");
    // Falls between the two parts: the structure can only be built while the table is closed, and
    // Open would clear rows added earlier.
    loaded.Open();
    loaded.FRows.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
      loaded.FRows.push_back(RowFromJSON(rows[i], i, loaded));
  } catch (const TJson::exception& error) {
    RaiseJSONError(error.what());
  }
  // The rows were added directly, so the position is still that of an empty table. The move then
  // replaces the whole state, leaving this table open and without its pending change.
  loaded.SetPosition(0);
  *this = std::move(loaded);
}

std::string TVarnikMemTable::SaveToJSONString() const {
  TJson document = TJson::object();
  document["Fields"] = StructureToJSON(FFieldDefs);
  // An explicit array, so that a table without rows is written as [] and not as null, which
  // loading refuses.
  TJson rows = TJson::array();
  for (const auto& record : FRows) {
    TJson row = TJson::object();
    for (std::size_t i = 0; i < FFieldDefs.size(); ++i)
      row[FFieldDefs[i].Name] = ValueToJSON(FFieldDefs[i].DataType, record[i]);
    rows.push_back(std::move(row));
  }
  document["Rows"] = std::move(rows);
  try {
    return document.dump();
  } catch (const TJson::exception& error) {
    // Texts that are no valid UTF-8 cannot be written as JSON.
    RaiseJSONError(error.what());
  }
}

bool VarIsEmptyValue(const TVarValue& value) {
  if (value.IsEmpty() || value.IsNull()) return true;
  // The type is tested first because AsString also turns other kinds of value into text. A string
  // of blanks is not empty.
  return value.VarType() == TVarType::String && value.AsString().empty();
}

}  // namespace varnik
