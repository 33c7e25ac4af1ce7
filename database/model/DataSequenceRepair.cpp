// The repair of data sequences registered more than once: each group of rows with one project,
// object and sequence number becomes one merged row. A group is rewritten in one transaction,
// so a failed write never leaves a group deleted without its merged row.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/MethodList.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "database/model/SqlValueText.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/TransactionScope.h"

namespace varnik {

namespace {

constexpr std::int32_t kDataSequenceTableType = 10;
constexpr std::string_view kGroupCondition = "PRJ_ID = :P1 AND LOCID = :P2 AND SNDID = :P3";

// The registration tables of all object types, each once, in the order of the types.
std::vector<std::string> DataSequenceRegistrationTables(const TGClass_ObjectTypeDefinitions& ADefinitions) {
  std::vector<std::string> descriptors;
  const TGClass_ObjectTypes* objectTypes = ADefinitions.GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    if (objectType == nullptr) continue;
    for (const TGClass_TableStructure* structure :
         ADefinitions.ObjectTypeCoreStructures(objectType->Descriptor(), kDataSequenceTableType)) {
      const std::string descriptor = structure->StructureDescriptor();
      bool listed = false;
      for (const std::string& known : descriptors) listed = listed || SameTextAscii(known, descriptor);
      if (!listed) descriptors.push_back(descriptor);
    }
  }
  return descriptors;
}

std::int32_t ColumnIndex(const TVDOReadResult& ARows, std::string_view AName) {
  for (std::size_t i = 0; i < ARows.Fields.size(); ++i)
    if (SameTextAscii(ARows.Fields[i].Name, AName)) return static_cast<std::int32_t>(i);
  return -1;
}

// Unassigned, null or an empty text.
bool IsBlank(const TVDOValue& AValue) {
  if (std::holds_alternative<std::monostate>(AValue)) return true;
  const auto* text = std::get_if<std::string>(&AValue);
  return text != nullptr && text->empty();
}

// The file is copied beside itself as "<name>_Copy of<ext>" before any row is touched. Access
// databases are read-only here (their driver cannot write): with duplicates, the first group's
// delete then fails inside its transaction and the repair raises, the file's rows unchanged.
void BackUpAccessFile(const TVDOBASDatabase& AConnection) {
  const std::string file = AConnection.DesktopDBFileName();
  const std::string copy = RemoveFileExt(file) + "_" + GetResourceText(kMsgCopyOf) + ExtractFileExt(file);
  TryDeleteFile(copy);
  CopyFileOverwrite(file, copy);
}

// Deletes the group's rows and appends the merged one; the blob goes in by its own statement
// once the row exists. Blank values and other blob columns stay null.
void ReplaceGroup(TVDOBASDatabase& AConnection, const std::string& ATable, const TVDOParams& AKey,
                  const TVDOReadResult& ADuplicates, const std::vector<TVDOValue>& ANewRow) {
  const std::int32_t data = ColumnIndex(ADuplicates, "SNDDATA");
  std::string columns;
  std::string markers;
  TVDOParams values;
  for (std::size_t i = 0; i < ANewRow.size(); ++i) {
    if (static_cast<std::int32_t>(i) == data || ADuplicates.Fields[i].DataType == ftBlob || IsBlank(ANewRow[i]))
      continue;
    const std::string name = "P" + std::to_string(values.size() + 1);
    columns += (columns.empty() ? "" : ", ") + ADuplicates.Fields[i].Name;
    markers += (markers.empty() ? ":" : ", :") + name;
    values.push_back({name, ANewRow[i]});
  }
  TVDOTransactionScope transaction(AConnection);
  AConnection.VDO_ExecuteSQL("DELETE FROM " + ATable + " WHERE " + std::string(kGroupCondition), AKey);
  AConnection.VDO_ExecuteSQL("INSERT INTO " + ATable + " (" + columns + ") VALUES (" + markers + ")", values);
  if (data >= 0 && !IsBlank(ANewRow[data])) {
    // ":P1" carries the bytes: the key moves one marker on.
    TVDOParams key;
    for (std::size_t i = 0; i < AKey.size(); ++i) key.push_back({"P" + std::to_string(i + 2), AKey[i].Value});
    AConnection.VDO_PutBlobData(ATable, "SNDDATA", "PRJ_ID = :P2 AND LOCID = :P3 AND SNDID = :P4", key,
                                std::get<std::string>(ANewRow[data]));
  }
  transaction.Commit();
}

// The merge takes the first non-blank value of each column, so the rows must come in the order
// they were registered: engines return a group in storage order, which on some (Firebird after
// a blob write) is not that order. RECID orders them where the table has it.
void InRegistrationOrder(TVDOReadResult& ARows) {
  const std::int32_t record = ColumnIndex(ARows, "RECID");
  if (record < 0) return;
  std::stable_sort(ARows.Rows.begin(), ARows.Rows.end(),
                   [record](const std::vector<TVDOValue>& ALeft, const std::vector<TVDOValue>& ARight) {
                     const auto* left = std::get_if<std::int64_t>(&ALeft[record]);
                     const auto* right = std::get_if<std::int64_t>(&ARight[record]);
                     if (left == nullptr || right == nullptr) return left != nullptr && right == nullptr;
                     return *left < *right;
                   });
}

}  // namespace

void TGClass_Database::OBJECT_MergeDataSequenceRows(std::vector<TVDOValue>& ANewRow,
                                                    const TVDOReadResult& ADuplicates) {
  ANewRow.resize(ADuplicates.Fields.size());
  const std::int32_t data = ColumnIndex(ADuplicates, "SNDDATA");
  std::string largest;
  for (const std::vector<TVDOValue>& row : ADuplicates.Rows) {
    for (std::size_t i = 0; i < row.size() && i < ANewRow.size(); ++i) {
      if (static_cast<std::int32_t>(i) == data) {
        // The first of the largest contents wins.
        const auto* bytes = std::get_if<std::string>(&row[i]);
        if (bytes != nullptr && bytes->size() > largest.size()) largest = *bytes;
      } else if (ADuplicates.Fields[i].DataType != ftBlob && IsBlank(ANewRow[i])) {
        ANewRow[i] = row[i];
      }
    }
  }
  if (data >= 0 && !largest.empty()) ANewRow[data] = largest;
  const std::int32_t sequence = ColumnIndex(ADuplicates, "SNDID");
  const TVDOValue sequenceID = sequence >= 0 ? ANewRow[sequence] : TVDOValue{};
  if (const std::int32_t record = ColumnIndex(ADuplicates, "RECID"); record >= 0) ANewRow[record] = sequenceID;
  if (const std::int32_t name = ColumnIndex(ADuplicates, "SNDNAME"); name >= 0 && IsBlank(ANewRow[name]))
    ANewRow[name] = "SNDNAME" + SqlValueText(sequenceID);
}

void TGClass_Database::OBJECT_RepairDataSequences() {
  if (VDODatabase->ProviderType() == ProviderType_MSAccess) BackUpAccessFile(*VDODatabase);
  for (const std::string& descriptor : DataSequenceRegistrationTables(*ObjectTypeDefinitions)) {
    const std::string table = SQL_GetTableName("LOC_" + descriptor);
    const TVDOReadResult groups = VDODatabase->VDO_ReadSQL(
        "SELECT * FROM (SELECT PRJ_ID, LOCID, SNDID, COUNT(SNDID) AS Anzahl FROM " + table +
        " GROUP BY PRJ_ID, LOCID, SNDID) SONDREG WHERE Anzahl > 1");
    if (groups.Rows.empty()) continue;
    const std::string count = std::to_string(groups.Rows.size());
    const TGActionScope progress(kMsgDataSequences, static_cast<std::int32_t>(groups.Rows.size()));
    for (std::size_t i = 0; i < groups.Rows.size(); ++i) {
      progress.Action().ActionTxtInc = std::to_string(i + 1) + " / " + count;
      progress.Action().IncProgressPosition();
      const std::vector<TVDOValue>& group = groups.Rows[i];
      const TVDOParams key{{"P1", group.at(0)}, {"P2", group.at(1)}, {"P3", group.at(2)}};
      TVDOReadResult duplicates =
          VDODatabase->VDO_ReadSQL("SELECT * FROM " + table + " WHERE " + std::string(kGroupCondition), key);
      if (duplicates.Rows.size() < 2) continue;
      InRegistrationOrder(duplicates);
      std::vector<TVDOValue> merged;
      OBJECT_MergeDataSequenceRows(merged, duplicates);
      ReplaceGroup(*VDODatabase, table, key, duplicates, merged);
    }
  }
}

}  // namespace varnik
