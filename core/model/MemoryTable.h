// TVarnikMemTable: an in-memory table of typed fields and rows with a current record, filled
// from one SQL text, exchanged as JSON text and holding persistent objects as class streams.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Variant.h"

namespace varnik {

class TG_Varnik;
class TVarnikMemTable;
class TVarnikStream;

// The JSON form names each type by its member name ("String", "Integer", ...).
enum class TVarnikMemFieldType : std::uint8_t {
  String,    // text; Size is the declared number of characters (kept, not enforced)
  Memo,      // long text
  Integer,   // 32-bit signed
  LargeInt,  // 64-bit signed
  Float,     // double
  Boolean,
  DateTime,  // days since 30.12.1899, time as the fraction
  Blob,      // raw bytes; the only kind of field that holds class streams
};

struct TVarnikMemFieldDef {
  std::string Name;
  TVarnikMemFieldType DataType = TVarnikMemFieldType::String;
  std::int32_t Size = 0;
};

enum class TVarnikMemTableState : std::uint8_t { Inactive, Browse, Edit, Insert };

// The query side of a database connection as the memory table needs it. The SQL access layer
// implements it: FetchAll runs sql, fetches every row and hands structure and rows over in
// result (a fresh, closed table); errors of the query raise.
class IVarnikQueryConnection {
 public:
  virtual void FetchAll(std::string_view sql, TVarnikMemTable& result) = 0;

 protected:
  ~IVarnikQueryConnection() = default;
};

// Values are TVarValue of the field's type (Integer, Int64, Double, Date, Boolean, String) or
// Null; a blob's value is a String holding its raw bytes. Writes convert by the variant rules
// and need the edit or insert state; moving to another record posts a pending change first.
// Failures of the table's own rules raise EVarnikError; a field index outside 0 to
// FieldCount - 1 raises std::out_of_range.
class TVarnikMemTable {
 public:
  TVarnikMemTable() = default;
  TVarnikMemTable(const TVarnikMemTable&) = delete;
  TVarnikMemTable& operator=(const TVarnikMemTable&) = delete;
  TVarnikMemTable(TVarnikMemTable&&) noexcept = default;
  TVarnikMemTable& operator=(TVarnikMemTable&&) noexcept = default;

  // ---- Structure: changed only while the table is closed ----
  // Names are unique and compared by the ASCII case rule; an empty name is refused.
  void AddFieldDef(std::string_view name, TVarnikMemFieldType dataType, std::int32_t size = 0);
  void ClearFieldDefs();
  std::int32_t FieldCount() const { return static_cast<std::int32_t>(FFieldDefs.size()); }
  const TVarnikMemFieldDef& FieldDef(std::int32_t index) const;
  std::int32_t FindField(std::string_view name) const;   // -1 when there is none
  std::int32_t FieldIndex(std::string_view name) const;  // EVarnikError when there is none

  // Open starts empty on the structure; Close drops the rows and any pending change.
  void Open();
  void Close();
  bool Active() const { return FState != TVarnikMemTableState::Inactive; }
  TVarnikMemTableState State() const { return FState; }

  // ---- Records and the current record ----
  std::int32_t RecordCount() const { return static_cast<std::int32_t>(FRows.size()); }
  // 0-based; -1 without a current record (empty table, or a record being appended). Setting
  // moves to that record, clamped to the first and the last.
  std::int32_t RecNo() const;
  void SetRecNo(std::int32_t recNo);
  void First();
  void Last();
  void Next();   // at the last record: Eof becomes true, the position stays
  void Prior();  // at the first record: Bof becomes true
  bool Eof() const { return FEof; }
  bool Bof() const { return FBof; }

  // Append starts a new record (all fields Null) placed behind the last one by Post.
  void Append();
  void Edit();    // EVarnikError without a current record
  void Post();    // browse state: nothing
  void Cancel();  // browse state: nothing
  // Removes the current record (in the insert state: cancels); the next record, or else the
  // new last one, becomes current.
  void Delete();
  // Append, the values in field order (fewer values leave the rest Null), Post. More values
  // than fields raise std::out_of_range; a failed conversion cancels the new record.
  void AppendRecord(const std::vector<TVarValue>& values);

  // Values of the current record (the pending one while editing); Null without a record.
  TVarValue Value(std::int32_t index) const;
  TVarValue FieldValue(std::string_view name) const;
  bool IsNull(std::int32_t index) const { return Value(index).IsNull(); }
  void SetValue(std::int32_t index, const TVarValue& value);
  void SetFieldValue(std::string_view name, const TVarValue& value);
  // Blob fields: the content written at the stream's position; the whole stream loaded.
  void SaveBlobToStream(std::int32_t index, TVarnikStream& stream) const;
  void LoadBlobFromStream(std::int32_t index, const TVarnikStream& stream);

  // ---- Filling, copying and exchanging ----
  // The complete result of sql: structure and rows replace the table's, then the first
  // record is current. Errors of the query pass to the caller; the table is then unchanged.
  void ReadFullTable(std::string_view sql, IVarnikQueryConnection& connection);
  // Structure and posted rows of source replace this table's; the first record is current.
  void CopyDataSet(const TVarnikMemTable& source);

  // A blob field of the current record loads destination from its class stream; another kind
  // of field changes nothing. Errors of the load pass to the caller.
  void RecordValueToVarnikClass(std::int32_t index, TG_Varnik& destination) const;
  // A blob field receives source's class stream (edit or insert state needed); another kind
  // of field changes nothing.
  void RecordValueFromVarnikClass(std::int32_t index, TG_Varnik& source);

  // The JSON form: {"Fields": [{"Name", "Type", "Size"}...], "Rows": [{name: value}...]}.
  // Values by type: texts as strings; integers, floats and booleans as JSON numbers and
  // booleans (a non-finite float as "NAN", "INF" or "-INF"); date-times as the dotted text
  // DD.MM.YYYY HH:NN:SS:ZZZ (empty for 0, null for NaN); blobs as base64; Null as null.
  // Loading replaces structure and rows and makes the first record current; a missing value
  // is Null. Text that is not in this form raises EVarnikError and leaves the table unchanged.
  void LoadFromJSONString(std::string_view jsonString);
  // The posted rows (a pending change is not included); a closed table gives its structure.
  // EVarnikError for a text that is no UTF-8 and a date-time outside the years 1 to 9999.
  std::string SaveToJSONString() const;

 private:
  void CheckActive() const;
  void CheckBrowseMode();  // posts a pending change
  void CheckEditing() const;
  const TVarValue* CurrentRecordValue(std::int32_t index) const;
  void SetPosition(std::int32_t current);

  std::vector<TVarnikMemFieldDef> FFieldDefs;
  std::vector<std::vector<TVarValue>> FRows;
  std::vector<TVarValue> FBuffer;  // the record being edited or appended
  TVarnikMemTableState FState = TVarnikMemTableState::Inactive;
  std::int32_t FCurrent = -1;
  bool FEof = true;
  bool FBof = true;
};

// True for Empty, Null and the empty string; a number, also 0, is not empty.
bool VarIsEmptyValue(const TVarValue& value);

}  // namespace varnik
