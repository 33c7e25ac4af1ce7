// The open database's object registry over LOC_LOCREG: look-ups that load on demand, whole
// projects at once, the next free numeric object ID, and the duplicate check of the data-sequence
// registrations that opening runs.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/model/ObjectRegistry.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Serves registry entries from memory and fetches them from the registry table when they are
// missing. A look-up first loads the whole project, then falls back to a read of the single
// object, which throws if there is no row. Column values arrive as variants and pass through small
// converters, so a number delivered as text, integer or double fills a field alike. Numbering and
// the duplicate check query the tables directly and leave the entries in memory alone.
constexpr std::string_view kRegistryTable = "LOC_LOCREG";
constexpr std::int32_t kDataSequenceTableType = 10;

// Null gives empty text. Doubles are written in the shortest form that reads back to the same
// value, independent of the locale: 2.5 gives "2.5" and 3.0 gives "3".
std::string ValueText(const TVDOValue& AValue) {
  if (const auto* s = std::get_if<std::string>(&AValue)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&AValue)) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, *d);
    return error == std::errc() ? std::string(buffer, end) : std::string();
  }
  return {};
}

double ValueDouble(const TVDOValue& AValue) {
  if (const auto* d = std::get_if<double>(&AValue)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return static_cast<double>(*i);
  if (const auto* s = std::get_if<std::string>(&AValue)) {
    double value = 0;
    const std::string text = Trim(*s);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The text must be a number to its end: "12 " is trimmed and gives 12, while "12a" gives 0
    // instead of the 12 that from_chars read. Callers cannot tell such a 0 from a stored one.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
  }
  return 0;
}

std::int32_t ValueInt32(const TVDOValue& AValue) {
  const double value = ValueDouble(AValue);
  // The range is tested before the conversion, since casting an oversized value would give an
  // arbitrary number. Text such as "nan" parses as a double and is caught here too. Values in
  // range are rounded with halves away from zero: 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(value) || value < INT32_MIN || value > INT32_MAX) return 0;
  return static_cast<std::int32_t>(std::llround(value));
}

// One row of a result read by column name (ASCII case ignored); a missing column reads as null.
class TRowReader {
 public:
  // Only a reference to the result is kept, so the result must outlive the reader.
  TRowReader(const TVDOReadResult& AResult, std::size_t ARow) : FResult(AResult), FRow(ARow) {}
  const TVDOValue& operator[](std::string_view AColumn) const {
    // Static because the operator returns a reference, which must still be valid after the call.
    static const TVDOValue missing;
    for (std::size_t i = 0; i < FResult.Fields.size(); ++i)
      if (SameTextAscii(FResult.Fields[i].Name, AColumn)) return FResult.Rows[FRow].at(i);
    return missing;
  }

 private:
  const TVDOReadResult& FResult;
  std::size_t FRow;
};

// The registry row's fields as OBJECT_ReadLOCREG reports them.
void RegistryRowFrom(const TRowReader& ARow, std::string_view AProjectID, std::int32_t AObjectID,
                     TObjectLOCRegistry& AEntry) {
  // Project and number come from the caller and not from the row, so the entry carries the very
  // key it was asked for.
  AEntry.PRJ_ID = std::string(AProjectID);
  AEntry.LOCID = AObjectID;
  AEntry.LOCTYPE = ValueText(ARow["LOCTYPE"]);
  AEntry.INVID = ValueText(ARow["INVID"]);
  AEntry.SHORTNAME = ValueText(ARow["SHORTNAME"]);
  AEntry.LONGNAME = ValueText(ARow["LONGNAME"]);
  AEntry.OPT_PARAM = ValueInt32(ARow["OPT_PARAM"]);
  AEntry.EPSG = ValueInt32(ARow["EPSG"]);
  AEntry.XCOORD = ValueDouble(ARow["XCOORD"]);
  AEntry.YCOORD = ValueDouble(ARow["YCOORD"]);
  AEntry.ZCOORDB = ValueDouble(ARow["ZCOORDB"]);
  AEntry.ZCOORDE = ValueDouble(ARow["ZCOORDE"]);
  // CREADATE is filled from the column PHYSFILE, here as in OBJECT_LoadProjectRegistry; a change
  // to one must be made in both.
  AEntry.CREADATE = ValueText(ARow["PHYSFILE"]);
}

}  // namespace

// ---- Look-ups ----

TObjectLOCRegistryItem* TGClass_Database::OBJECT_LOCRegistryItemNeeded(std::string_view AProjectID,
                                                                        std::int32_t AObjectID) {
  // Loading the project as a whole spares a statement for each of its objects when many are asked
  // for in turn.
  if (!ObjectRegistry->HasProject(AProjectID)) OBJECT_LoadProjectRegistry(AProjectID);
  if (TObjectLOCRegistryItem* item = ObjectRegistry->FindObjectLOCRegistryItem(AProjectID, AObjectID)) return item;
  TObjectLOCRegistry row;
  OBJECT_ReadLOCREG(AProjectID, AObjectID, row);
  // Reached for a number the project load did not bring. If the table has no such row either,
  // OBJECT_ReadLOCREG has already thrown, so no empty entry gets into the registry.
  return ObjectRegistry->AddObjectLOCRegistryItem(row);
}

TObjectLOCRegistryItem* TGClass_Database::OBJECT_LOCRegistryItemNeeded(std::string_view AINVID) {
  std::string projectID;
  std::int32_t objectID = 0;
  // An INVID that cannot be split gives null, while one that splits but has no row ends in an
  // exception. Callers have to expect both.
  if (!SplitPrefixAndNumber(AINVID, projectID, objectID)) return nullptr;
  return OBJECT_LOCRegistryItemNeeded(projectID, objectID);
}

std::string TGClass_Database::OBJECT_GetObjectTypeDesc(std::string_view AProjectID, std::int32_t AObjectID) {
  // Used without a null test because the look-up by number reports an unknown object by an
  // exception.
  return OBJECT_LOCRegistryItemNeeded(AProjectID, AObjectID)->ObjectType();
}

std::string TGClass_Database::OBJECT_GetObjectTypeDesc(std::string_view AINVID) {
  if (AINVID.empty()) return {};
  const TObjectLOCRegistryItem* item = OBJECT_LOCRegistryItemNeeded(AINVID);
  return item != nullptr ? item->ObjectType() : std::string();
}

// ---- Reading LOC_LOCREG ----

void TGClass_Database::OBJECT_LoadProjectRegistry(std::string_view AProjectID) {
  // Only four columns are read, so entries from here have no names, coordinates or EPSG. Whoever
  // needs those has to read the row with OBJECT_ReadLOCREG or OBJECT_ReadLOCREGs.
  const TVDOReadResult rows = VDODatabase->VDO_ReadSQL(
      "SELECT LOCTYPE,INVID,OPT_PARAM,PHYSFILE FROM " + SQL_GetTableName(kRegistryTable) + " WHERE PRJ_ID = :P1",
      {{"P1", std::string(AProjectID)}});
  for (std::size_t i = 0; i < rows.Rows.size(); ++i) {
    const TRowReader row(rows, i);
    TObjectLOCRegistry entry;
    entry.INVID = ValueText(row["INVID"]);
    entry.LOCID = GetIDNumber(entry.INVID);
    // -1 stands for an INVID without a usable number. Such a row cannot be filed under a project
    // and number, so it is passed over without an error.
    if (entry.LOCID == -1) continue;
    entry.PRJ_ID = std::string(AProjectID);
    entry.LOCTYPE = ValueText(row["LOCTYPE"]);
    entry.OPT_PARAM = ValueInt32(row["OPT_PARAM"]);
    entry.CREADATE = ValueText(row["PHYSFILE"]);
    // A second row of one number keeps the first: the registry's INVIDs are its key.
    if (ObjectRegistry->FindObjectLOCRegistryItem(entry.PRJ_ID, entry.LOCID) == nullptr)
      ObjectRegistry->AddObjectLOCRegistryItem(entry);
  }
}

void TGClass_Database::OBJECT_ReadLOCREG(std::string_view AProjectID, std::int32_t AObjectID,
                                         TObjectLOCRegistry& ARow, std::string_view AINVID) {
  // Cleared before the query, so a caller that catches the exception finds an empty row and not
  // the previous object's values.
  ARow.Clear();
  std::string select = "SELECT DISTINCT * FROM " + SQL_GetTableName(kRegistryTable) + " WHERE ";
  TVDOParams params;
  if (AINVID.empty()) {
    select += "PRJ_ID = :P1 AND LOCID = :P2";
    params.push_back({"P1", std::string(AProjectID)});
    params.push_back({"P2", std::int64_t{AObjectID}});
  } else {
    select += "INVID = :P1";
    params.push_back({"P1", std::string(AINVID)});
  }
  const TVDOReadResult rows = VDODatabase->VDO_ReadSQL(select, params, 1);
  // The message carries AObjectID even when the row was looked for by INVID.
  if (rows.Rows.empty()) throw EVarnikError::CreateResFmt(2025, {AObjectID});
  const TRowReader row(rows, 0);
  // A read by INVID takes the number from the row, but the project still from the argument, so the
  // caller must pass the project that belongs to the INVID.
  RegistryRowFrom(row, AProjectID, AINVID.empty() ? AObjectID : ValueInt32(row["LOCID"]), ARow);
}

void TGClass_Database::OBJECT_ReadLOCREGs(std::string_view AProjectID, const std::vector<std::int32_t>& AObjectIDs,
                                          std::unordered_map<std::int32_t, TObjectLOCRegistry>& ARows) {
  // A bounded list per statement: every engine takes this many parameters.
  constexpr std::size_t kObjectsPerStatement = 500;
  const std::string head =
      "SELECT DISTINCT * FROM " + SQL_GetTableName(kRegistryTable) + " WHERE PRJ_ID = :P1 AND LOCID IN (";
  // 1200 IDs become three statements with 500, 500 and 200 numbers. An empty list runs no
  // statement, so an empty IN () cannot arise.
  for (std::size_t first = 0; first < AObjectIDs.size(); first += kObjectsPerStatement) {
    const std::size_t count = std::min(kObjectsPerStatement, AObjectIDs.size() - first);
    std::string select = head;
    TVDOParams params{{"P1", std::string(AProjectID)}};
    for (std::size_t i = 0; i < count; ++i) {
      // The project holds :P1, so the numbers start at :P2 and end at :P501 in a full statement.
      // The name must be added to the text before it is moved into the parameters.
      std::string name = "P" + std::to_string(i + 2);
      select += (i == 0 ? ":" : ", :") + name;
      params.push_back({std::move(name), std::int64_t{AObjectIDs[first + i]}});
    }
    select += ")";
    const TVDOReadResult rows = VDODatabase->VDO_ReadSQL(select, params);
    for (std::size_t i = 0; i < rows.Rows.size(); ++i) {
      const TRowReader row(rows, i);
      // The number is taken from the row because the rows need not come in the order asked for. An
      // ID without a row just gets no entry, where the single read would throw. Entries that ARows
      // already held are not refreshed.
      const std::int32_t objectID = ValueInt32(row["LOCID"]);
      // A number with a second row keeps the first, as a read of it alone does.
      if (const auto [entry, added] = ARows.try_emplace(objectID); added)
        RegistryRowFrom(row, AProjectID, objectID, entry->second);
    }
  }
}

// ---- Numbering ----

std::int32_t TGClass_Database::OBJECT_GetFreeUniqueID(std::string& AProjectID, std::int32_t& AObjectID) {
  const std::string table = SQL_GetTableName(kRegistryTable);
  // MAX compares text. It finds the largest number because the ten digits are padded with zeros:
  // "0000000009" sorts before "0000000010", while "9" would sort after "10".
  const TVDOReadResult rows = VDODatabase->VDO_ReadSQL("SELECT MAX(INVID) FROM " + table, {}, 1);
  std::int32_t number = 1;
  const std::string largest = rows.Rows.empty() ? std::string() : ValueText(rows.Rows[0].at(0));
  if (!largest.empty()) {
    // Project and location together are read as one number. From "0000129999" the next is 130000,
    // written "0000130000", so the count runs over into project "000013".
    const std::string prefix = CharSubstr(largest, 0, 10);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(prefix.data(), prefix.data() + prefix.size(), value);
    // The whole prefix must be the number, and one more must still fit.
    if (error != std::errc() || end != prefix.data() + prefix.size() || value == INT32_MAX)
      throw EVarnikError::CreateResFmt(1608, {table, "INVID"});
    number = value + 1;
  }
  std::string digits = std::to_string(number);
  // The zeros keep the width that the text order of MAX relies on. With an empty registry, number
  // 1 gives "0000000001" and project "000000".
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), '0');
  AProjectID = digits.substr(0, 6);
  // -1 means that no number was found and is passed on as 0.
  AObjectID = GetIDNumber(digits) == -1 ? 0 : GetIDNumber(digits);
  return number;
}

// ---- Data-sequence registrations ----

bool TGClass_Database::OBJECT_CheckDataSequenceRegistrations(TStringList& AErrors) {
  // Each duplicate adds three lines to AErrors, for project, long name and sequence name, so the
  // list is read in threes. Lines already in it stay.
  bool result = true;
  const TGClass_ObjectTypes* objectTypes = ObjectTypeDefinitions->GetObjectTypes();
  if (objectTypes == nullptr) return result;
  const std::string schema = VDODatabase->DatabaseSettings().Schema();
  const std::string registry = SQL_GetTableName(kRegistryTable);
  // The project table takes part only if location IDs are not unique by themselves and no other
  // source supplies the project list. The flag steers select list, join, grouping and outer
  // columns together; changing one of them alone breaks the statement.
  const bool withProjects = !VDODatabase->UniqueLocationID() && VDODatabase->ProjectListDataSource().empty();
  // Object types may share a registration table: each is checked once.
  std::set<std::string> checked;
  for (std::int32_t t = 0; t < objectTypes->Count(); ++t) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(t);
    if (objectType == nullptr) continue;
    for (const TGClass_TableStructure* structure :
         ObjectTypeDefinitions->ObjectTypeCoreStructures(objectType->Descriptor(), kDataSequenceTableType)) {
      const std::string descriptor = structure->GetDescription()->Tab_Desc();
      // Descriptors are compared in upper case, so two spellings of one table count as the same.
      if (!checked.insert(UpperCaseAscii(descriptor)).second) continue;
      const std::string table = SQL_GetTableName("LOC_" + descriptor);
      std::string inner = "SELECT T.PRJ_ID AS PRJ_ID, ";
      if (withProjects) inner += "P.PRJ_NAME AS PRJ_NAME, ";
      inner += "T.LOCID AS LOCID, R.LONGNAME AS LONGNAME, T.SNDID AS SNDID, T.SNDNAME AS SNDNAME, "
               "COUNT(T.SNDID) AS Anzahl FROM " + table + " T ";
      if (withProjects) inner += "LEFT JOIN " + DBOwner(schema) + "LOCPRMGR P ON T.PRJ_ID = P.PRJ_ID ";
      // The left joins keep registrations whose project or registry row is missing; their names
      // are then empty. Two rows with the same project, location, SNDID and SNDNAME form one group
      // with Anzahl 2 and are reported once. Rows with a null SNDID are not counted by COUNT and
      // so not reported.
      inner += "LEFT JOIN " + registry + " R ON T.PRJ_ID = R.PRJ_ID AND T.LOCID = R.LOCID GROUP BY T.PRJ_ID, ";
      if (withProjects) inner += "P.PRJ_NAME, ";
      inner += "T.LOCID, R.LONGNAME, T.SNDID, T.SNDNAME";
      const std::string columns = withProjects ? "PRJ_ID, PRJ_NAME, LOCID, LONGNAME, SNDNAME, SNDID, Anzahl"
                                               : "PRJ_ID, LOCID, LONGNAME, SNDNAME, SNDID, Anzahl";
      // The grouped query is wrapped because a WHERE cannot refer to a count made in the same
      // SELECT.
      const TVDOReadResult rows =
          VDODatabase->VDO_ReadSQL("SELECT " + columns + " FROM (" + inner + ") SONDREG WHERE Anzahl > 1");
      for (std::size_t i = 0; i < rows.Rows.size(); ++i) {
        result = false;
        const TRowReader row(rows, i);
        // Without a project table the project ID stands where the project's name would.
        AErrors.Add(ValueText(row[withProjects ? "PRJ_NAME" : "PRJ_ID"]));
        AErrors.Add(ValueText(row["LONGNAME"]));
        const std::string name = ValueText(row["SNDNAME"]);
        // An unnamed sequence is reported by its number: SNDID 3 gives "SNDNAME3".
        AErrors.Add(name.empty() ? "SNDNAME" + ValueText(row["SNDID"]) : name);
      }
    }
  }
  return result;
}

}  // namespace varnik
