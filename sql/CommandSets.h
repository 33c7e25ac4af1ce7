// Command sets of the SQL layer: rows of texts bound to ":Pn" parameters and executed in
// arrays, SELECT statements read into rows, and the uniqueness and relation checks on them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "sql/DdlCommands.h"
#include "sql/VDODatabase.h"

namespace varnik {

// Nested like the table definitions: the model layer declares records of the same names.
namespace sql {

// One row of values as texts by column number (from 0); a missing column is empty (NULL).
class TVDO_DF_DataRecord {
 public:
  TVDO_DF_DataRecord() = default;
  explicit TVDO_DF_DataRecord(std::int32_t ARecID) : RecID(ARecID) {}

  void Assign(const TVDO_DF_DataRecord& Source) { *this = Source; }
  // An empty text removes the column's entry.
  void SetStringValue(std::int32_t FieldNr, std::string_view AString);
  std::string GetStringValue(std::int32_t FieldNr) const;
  void SetIntValue(std::int32_t FieldNr, std::int64_t IntValue);
  // 0 for a text that is not an integer.
  std::int64_t GetIntValue(std::int32_t FieldNr) const;
  // The trimmed text with "." as decimal separator; 0 when empty or not a number.
  double GetRealValue(std::int32_t FieldNr) const;
  // "DD.MM.YYYY"; the date 0 gives the empty text; reading gives 0 for an invalid text.
  void SetDateValue(std::int32_t FieldNr, double NewValue);
  double GetDateValue(std::int32_t DateFieldNr) const;
  // "DD.MM.YYYY HH:NN:SS:ZZZ"; 0 gives the empty text, empty reads as 0.
  void SetTimeStamp(std::int32_t FieldNr, double NewValue);
  double GetTimeStamp(std::int32_t FieldNr) const;

  std::int32_t RecID = 0;
  std::map<std::int32_t, std::string> ColEntries;
};

class TVDO_DF_DataRecords {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TVDO_DF_DataRecord& operator[](std::int32_t index) { return *FItems.at(index); }
  const TVDO_DF_DataRecord& operator[](std::int32_t index) const { return *FItems.at(index); }
  TVDO_DF_DataRecord& Add(std::int32_t ARecID);
  void Delete(std::int32_t index);
  void DeleteFirst(std::int32_t count);
  void Clear() { FItems.clear(); }
  void Assign(const TVDO_DF_DataRecords& Source);

 private:
  std::vector<std::unique_ptr<TVDO_DF_DataRecord>> FItems;
};

enum TExeCmdAction : std::uint8_t { tecmd_insert, tecmd_update, tecmd_delete, tecmd_select };

class TVDO_DF_ExecuteCommand {
 public:
  // An empty row with record ID 0, appended.
  TVDO_DF_DataRecord& AppendRecord() { return DataRecords.Add(0); }

  std::string SQLCmd;
  TVDO_DF_TabDef TabDef;  // the columns the ":Pn" parameters refer to
  TVDO_DF_DataRecords DataRecords;
};

class TVDO_DF_ExecuteCommandSet {
 public:
  TVDO_DF_ExecuteCommand& Add(std::string ASQLCmd);
  std::int32_t Count() const { return static_cast<std::int32_t>(CommandSet.size()); }

  std::vector<std::unique_ptr<TVDO_DF_ExecuteCommand>> CommandSet;
};

// A SELECT whose rows go into FTable; rows already in FTable are parameter rows (":Pn" takes
// field n of the row), and the statement runs once per parameter row. The table's field
// definitions are the definition the rows are read by.
class TVDO_DF_ReadCommand2 {
 public:
  std::string SQLCmd;
  std::int32_t RecIDField = 0;   // -1: a running number from 1 for each opening
  std::int32_t ReadColumns = 0;  // leading fields to fill; -1: all, resolved by the structure step
  IVarnikTable* FTable = nullptr;  // not owned
  TReadTableContentOptions CommandOptions;
  // Bound to the statement's markers when the table holds no parameter rows.
  TVDOParams Params;
};

class TVDO_DF_ReadCommandSet2 {
 public:
  // A command with the statement and the destination; all else as at creation.
  TVDO_DF_ReadCommand2& Add(std::string ASQLCmd, IVarnikTable& ATable);
  std::int32_t Count() const { return static_cast<std::int32_t>(CommandSet.size()); }
  // Error 1904 with (TblName, FldName) when column FldID holds a text twice (case counts).
  void CheckUniqueEntries(std::int32_t ReadCmdID, std::int32_t FldID, std::string_view TblName,
                          std::string_view FldName) const;
  // 1 with the first text of command 1 missing in command 2, 2 the other way round, else 0.
  std::int32_t TestRelation(std::int32_t ReadCmdID1, std::int32_t FldID1, std::int32_t ReadCmdID2,
                            std::int32_t FldID2, std::string& ErrorEntry) const;

  std::vector<std::unique_ptr<TVDO_DF_ReadCommand2>> CommandSet;
};

// Rows are bound in arrays of at most this many and each array is executed at once.
constexpr std::size_t kExecuteArraySize = 5000;

// Runs every command in order, consuming its rows; the first failing command stops the set
// and raises with message 1405 as context. Transactions are the caller's.
void VDO_ExecuteCommandSet(TVDODatabase& ADatabase, TVDO_DF_ExecuteCommandSet& ExecuteCommandSet);
// Runs every read command in order; a failing command raises with message 1405 as context
// (the structure check's errors inside message 1892, named by the statement).
void VDO_ReadCommandSet2(TVDODatabase& ADatabase, TVDO_DF_ReadCommandSet2& ReadCommandSet);
// The first column of the first row; null when there is none.
TVDOValue VDO_FDC_ExecuteScalar(TVDODatabase& ADatabase, std::string_view ASQL);
// The scalar of a "largest ID" query plus 1; 1 for NULL.
std::int64_t VDO_GetFreeID(TVDODatabase& ADatabase, std::string_view ASQLStatement);

}  // namespace sql
}  // namespace varnik
