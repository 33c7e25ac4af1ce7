// Checks over the object registry that editing and copying ask: the record GUIDs of the main
// tables, objects at the same coordinates, archive and submission numbers in use, and GUIDs a
// source database shares with this one. Every value from outside is bound.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "database/model/Database.h"
#include "database/model/SqlValueText.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/GuidDifferences.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Answers questions about GUIDs, coordinates and numbers in use by querying the open database, and
// keeps no state between calls. Questions about an object type start from MainTableJoin, and the
// yes/no ones go on through HasOtherRow; a type without a main table counts as having nothing in
// use. The object being edited is left out by its INVID, so that it does not collide with itself.
// The comparison of two databases works differently: it loads rows from both sides into tables and
// lets these compare themselves.
constexpr std::string_view kRegistryTable = "LOC_LOCREG";
constexpr std::string_view kProjectTable = "LOCPRMGR";
constexpr std::string_view kProjectStructure = "PRJMGR";
constexpr std::string_view kGUIDColumn = "VARNIKGUID";
constexpr std::int32_t kMainTableType = 1;

// Callers skip structures without the column, since a statement naming it would fail on their
// tables.
bool HasGUIDColumn(const TGClass_TableStructure& AStructure) {
  return AStructure.GetFieldDefs()->HasField(kGUIDColumn);
}

// The object type's main table inner-joined with LOC_LOCREG; empty without a main table.
std::string MainTableJoin(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc) {
  const TGClass_TableStructure* main =
      ADatabase.ObjectTypeDefinitions->FindObjectTypeDataStructure(AObjectTypeDesc, kMainTableType);
  // The empty text is the sign callers test before they build a statement, as a FROM without a
  // table is no valid SQL.
  if (main == nullptr) return {};
  return SQLInnerJoinOnLocation(ADatabase.SQL_GetTableName("LOC_" + main->StructureDescriptor()),
                                ADatabase.SQL_GetTableName(kRegistryTable));
}

// Whether the join of the object type has a row that is not AINVID's and meets ACondition
// (its markers from :P2 on).
bool HasOtherRow(TGClass_Database& ADatabase, std::string_view AObjectTypeDesc, std::string_view AINVID,
                 std::string_view ACondition, TVDOParams AParams) {
  const std::string join = MainTableJoin(ADatabase, AObjectTypeDesc);
  if (join.empty()) return false;
  // The INVID goes to the front so that the parameters stand in the order of their markers. For
  // OBJECT_HasENWNR the condition reads "INVID <> :P1 AND EINWANDNR = :P2 AND LFDNR = :P3", with
  // three parameters in that order.
  AParams.insert(AParams.begin(), {"P1", std::string(AINVID)});
  const std::string sql = "SELECT INVID FROM " + join + " WHERE INVID <> :P1 AND " + std::string(ACondition);
  // Only existence matters, so one row is enough.
  return !ADatabase.VDODatabase->VDO_ReadSQL(sql, AParams, 1).Rows.empty();
}

// The rows of one table under the project condition into a table of its own columns.
std::unique_ptr<TGClass_Table> ReadGUIDRows(TGClass_Database& ADatabase, const std::string& ATable,
                                            std::string_view AProjectID) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  std::string sql = "SELECT * FROM " + ATable;
  TVDOParams params;
  // An empty project ID means no condition at all: the whole table is read, not the rows with an
  // empty PRJ_ID.
  if (!AProjectID.empty()) {
    sql += " WHERE PRJ_ID = :P1";
    params.push_back({"P1", std::string(AProjectID)});
  }
  ADatabase.VDODatabase->ReadTableContent(sql, params, *table, TReadTableContentOptions{rtcoo_ExpandStructure});
  return table;
}

// The owner comes from the settings of the database passed in, so source and destination each name
// their own table even when their schemas differ.
std::string ProjectTableOf(const TGClass_Database& ADatabase) {
  return DBOwner(ADatabase.VDODatabase->DatabaseSettings().Schema()) + std::string(kProjectTable);
}

}  // namespace

// AGUIDs is added to, not emptied, so the caller decides whether earlier entries count.
void TGClass_Database::OBJECT_GetHeadTabGUIDs(std::unordered_map<std::string, std::uint8_t>& AGUIDs) {
  for (const TGClass_TableStructure* structure : ObjectTypeDefinitions->DefinitionsDataStructures()) {
    if (!structure->IsMainGeneralDataTable() || !HasGUIDColumn(*structure)) continue;
    // The read empties its dictionary first: each table is read into its own.
    std::unordered_map<std::string, std::uint8_t> values;
    VDODatabase->ReadFieldValuesDic(VDO_GetPrefixTabName("LOC_" + structure->StructureDescriptor()), kGUIDColumn, {},
                                    values);
    // Only keys that AGUIDs lacks move over; a GUID found in two tables keeps the entry of the
    // first.
    AGUIDs.merge(values);
  }
}

// The coordinates are compared for exact equality, which works only because they go through the
// stored text form first: 0.1 + 0.2, held as 0.30000000000000004, is compared as 0.3. ALongName is
// emptied at the start, so a false return carries no name from an earlier call.
bool TGClass_Database::OBJECT_HasDuplicateCoordinates(std::string_view AINVID, double X, double Y,
                                                      std::string& ALongName) {
  ALongName.clear();
  const std::string registry = SQL_GetTableName(kRegistryTable);
  // Compared as the stored form writes them: 15 significant digits.
  const TVDOParams params{{"P1", std::string(AINVID)},
                          {"P2", TextToFloatNaN(FloatToStrPoint(X))},
                          {"P3", TextToFloatNaN(FloatToStrPoint(Y))}};
  const TVDOReadResult other = VDODatabase->VDO_ReadSQL(
      "SELECT INVID FROM " + registry + " WHERE INVID <> :P1 AND XCOORD = :P2 AND YCOORD = :P3", params, 1);
  if (other.Rows.empty()) return false;
  const TVDOReadResult name = VDODatabase->VDO_ReadSQL("SELECT LONGNAME FROM " + registry + " WHERE INVID = :P1",
                                                       {{"P1", other.Rows[0].at(0)}}, 1);
  // A missing name row leaves ALongName empty, but the answer stays true: the duplicate was found
  // by its INVID, not by its name.
  if (!name.Rows.empty()) ALongName = SqlValueText(name.Rows[0].at(0));
  return true;
}

// One more than the largest number the other objects have under the same TK25 and ARFACHEXT. Gaps
// are not filled: with 1, 2 and 5 in use the result is 6.
std::int32_t TGClass_Database::OBJECT_GetNextARNUM(std::string_view AObjectTypeDesc, std::string_view AINVID,
                                                   std::string_view ATK25, std::string_view AARFACHEXT) {
  const std::string join = MainTableJoin(*this, AObjectTypeDesc);
  if (join.empty()) return 1;
  const TVDOReadResult rows = VDODatabase->VDO_ReadSQL(
      "SELECT MAX(ARNUM) FROM " + join + " WHERE INVID <> :P1 AND TK25 = :P2 AND ARFACHEXT = :P3",
      {{"P1", std::string(AINVID)}, {"P2", std::string(ATK25)}, {"P3", std::string(AARFACHEXT)}}, 1);
  // MAX over no matching rows still returns one row, holding null. That case, a result without
  // rows and a value that is no number all end in 1 below.
  const std::string largest = rows.Rows.empty() ? std::string() : SqlValueText(rows.Rows[0].at(0));
  const double value = largest.empty() ? std::nan("") : TextToFloatNaN(largest);
  return std::isfinite(value) ? static_cast<std::int32_t>(std::llround(value)) + 1 : 1;
}

bool TGClass_Database::OBJECT_HasARNUM(std::string_view AObjectTypeDesc, std::string_view AINVID,
                                       std::string_view ATK25, std::string_view AARFACHEXT, std::int32_t AARNUM) {
  // The number is widened to 64 bits because that is the integer form a bound value takes.
  return HasOtherRow(*this, AObjectTypeDesc, AINVID, "TK25 = :P2 AND ARFACHEXT = :P3 AND ARNUM = :P4",
                     {{"P2", std::string(ATK25)}, {"P3", std::string(AARFACHEXT)}, {"P4", std::int64_t{AARNUM}}});
}

// The two numbers count as a pair: the same EINWANDNR with LFDNR 1 and with LFDNR 2 is no
// collision.
bool TGClass_Database::OBJECT_HasENWNR(std::string_view AObjectTypeDesc, std::string_view AINVID,
                                       std::string_view AEINWANDNR, std::int32_t ALFDNR) {
  return HasOtherRow(*this, AObjectTypeDesc, AINVID, "EINWANDNR = :P2 AND LFDNR = :P3",
                     {{"P2", std::string(AEINWANDNR)}, {"P3", std::int64_t{ALFDNR}}});
}

bool TGClass_Database::OBJECT_VarnikGUIDSOK(TGClass_Database& ASource, TGClass_CopyGUIDsDiffs& ADiffs,
                                            std::string_view AProjectID) {
  bool result = true;
  // Every comparison runs, so that ADiffs lists all shared GUIDs, not only the first table's.
  const auto compare = [&](const std::string& ADestTable, const std::string& ASourceTable,
                           std::string_view ADestProjectID) {
    // The destination has a project condition of its own. For the project table it is empty, so
    // the source project's GUID is looked for among all destination projects; for the main tables
    // both sides are limited to AProjectID.
    const std::unique_ptr<TGClass_Table> destination = ReadGUIDRows(*this, ADestTable, ADestProjectID);
    const std::unique_ptr<TGClass_Table> source = ReadGUIDRows(ASource, ASourceTable, AProjectID);
    return destination->VarnikGUIDSOK(*source, ADiffs);
  };
  // The project table is compared only if the structure is known here and has the GUID column;
  // otherwise the result stays true and the main tables follow.
  const TDatabaseStructure* projects = DatabaseStructures.TableStructureByDescriptor(kProjectStructure);
  if (projects != nullptr && projects->FieldDefs.HasField(kGUIDColumn))
    result = compare(ProjectTableOf(*this), ProjectTableOf(ASource), {});
  for (const TGClass_TableStructure* structure : ObjectTypeDefinitions->DefinitionsDataStructures()) {
    const std::string descriptor = structure->StructureDescriptor();
    // A table is compared only if it is a main table, has the GUID column and is also defined in
    // the source. Without the last test the source would be asked for a table it need not have.
    if (structure->GetDescription()->Tab_Type() != kMainTableType || !HasGUIDColumn(*structure) ||
        !ASource.ObjectTypeDefinitions->HasDefinitionsCoreStructure(descriptor))
      continue;
    const std::string table = "LOC_" + descriptor;
    // The call must stay on the left of &&: on the right it would be skipped after the first
    // failure, and later tables would add nothing to ADiffs.
    result = compare(SQL_GetTableName(table), ASource.SQL_GetTableName(table), AProjectID) && result;
  }
  return result;
}

}  // namespace varnik
