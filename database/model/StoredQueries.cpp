// The stored queries and groups of a database: rows of SYS_PRJDEFS, each with its query
// definition as a binary class stream in OBJ_DATA.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/text/SqlFragments.h"
#include "core/text/StringSearch.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/Property.h"
#include "core/model/QueryBase.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "database/model/Database.h"
#include "database/model/SubsystemInterfaces.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"
#include "sql/StructureCheck.h"

namespace varnik {

namespace {

// Moves query definitions between in-memory items and their rows in two steps: number and text
// columns go through a command with bound parameters, the query itself through separate blob
// access. QUERY_LoadInfo fills a list, QUERY_LoadData reads the query of one item again, and
// QUERY_HandleData inserts, updates or deletes one row with SQL from QUERY_HandleDataSQL. Adding
// and copying build an item first and then hand it to QUERY_HandleData. Queries of the database
// itself are kept under the project ID DBDEF and in DatabaseQueries, which is created on first
// use. Work on system queries is forwarded to QueryModel().
constexpr std::string_view kPrjDefsTable = "SYS_PRJDEFS";
constexpr std::string_view kPrjDefsStructure = "PRJDEFS";
constexpr std::string_view kDatabaseProjectID = "DBDEF";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::int32_t kExecuteGroup = 1;     // gqqet_group
constexpr std::int32_t kResultMeasurement = 1;  // gqqrt_mes

// Both parts are needed to address a row: the project condition alone matches all definitions of
// the project. The same text serves the blob reads, the blob write, the update and the delete, so
// they address a row in the same way.
std::string RowCondition(std::string_view AProjectID, std::int32_t AObjIdent) {
  return TVDOBASDatabase::SQL_GetProjectIDCondition(AProjectID) + " AND " + "(" + "OBJ_ID" + " = " +
         std::to_string(AObjIdent) + ")";
}

// The break goes between lines and not after the last one; an empty vector gives an empty text.
std::string JoinLines(const std::vector<std::string>& ALines) {
  std::string text;
  for (std::size_t i = 0; i < ALines.size(); ++i) {
    if (i > 0) text += kLineBreak;
    text += ALines[i];
  }
  return text;
}

// Accepts whichever type the driver hands out for a numeric column. Reals are rounded half away
// from zero, so 2.5 gives 3 and -2.5 gives -3. Null, NaN, infinity and text that is no number
// after trimming all give 0.
std::int32_t ValueToInt32(const TVDOValue& AValue) {
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return static_cast<std::int32_t>(*i);
  if (const auto* d = std::get_if<double>(&AValue)) return std::isfinite(*d) ? static_cast<std::int32_t>(std::llround(*d)) : 0;
  if (const auto* s = std::get_if<std::string>(&AValue)) {
    std::int32_t value = 0;
    return TryParseInt32(Trim(*s), value) ? value : 0;
  }
  return 0;
}

// Unlike SqlValueText this has no form for reals: a real gives an empty text, just as null does.
std::string ValueToString(const TVDOValue& AValue) {
  if (const auto* s = std::get_if<std::string>(&AValue)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return std::to_string(*i);
  return {};
}

// The text stored in OBJ_DESC. Only the value 1 is tested on each side and any other number takes
// the second choice: execute type 1 with result type 1 gives MESGROUP, 0 with 1 gives MESQUERY,
// and 0 with 0 gives LOCQUERY.
std::string QueryKind(std::int32_t AExecuteType, std::int32_t AResultType) {
  const bool group = AExecuteType == kExecuteGroup;
  if (AResultType == kResultMeasurement) return group ? "MESGROUP" : "MESQUERY";
  return group ? "LOCGROUP" : "LOCQUERY";
}

// The list creates the item and keeps it; callers get a borrowed pointer and remove the item
// through FreeI, not with delete. The cast holds because the class handed in is that of
// TGClass_PrjDefItem.
TGClass_PrjDefItem* AppendItem(TGClass_PrjDefItems& AList) {
  return static_cast<TGClass_PrjDefItem*>(AList.AddClassToCollection(TGClass_PrjDefItem::StaticVarnikClass()));
}

}  // namespace

// Relies on the field order of the structure: the project ID first, OBJ_ID second, and the blob
// column last, which is left out of the statement. An insert needs at least three fields and an
// update four, otherwise the lists lack their closing part. Other actions give an empty text.
std::string TGClass_Database::QUERY_HandleDataSQL(sql::TExeCmdAction AAction, std::string_view ATableName,
                                                  const IVarnikFieldDefs& AColumns, std::string_view AProjectID,
                                                  std::int32_t AObjIdent) {
  const std::int32_t count = AColumns.GetFieldCount();
  auto column = [&](std::int32_t index) { return AColumns.GetFieldDef_Intf(index)->GetFieldName(); };
  std::vector<std::string> lines;
  switch (AAction) {
    case sql::tecmd_insert: {
      lines.push_back("INSERT INTO " + std::string(ATableName) + " (");
      // With six fields the names at index 0 to 4 are listed and the one at index 4 closes the
      // bracket instead of adding a comma.
      for (std::int32_t i = 0; i < count - 1; ++i) lines.push_back(column(i) + (i < count - 2 ? "," : ")"));
      lines.push_back(" VALUES (");
      lines.push_back(SqlTextLiteral(AProjectID) + ",");
      // The parameter number equals the field index. With six fields the values are the project ID
      // literal followed by :P1 to :P4, which matches the five names above.
      for (std::int32_t n = 1; n <= count - 2; ++n)
        lines.push_back(":P" + std::to_string(n) + (n < count - 2 ? "," : ")"));
      break;
    }
    case sql::tecmd_update: {
      lines.push_back("UPDATE " + std::string(ATableName) + " " + " SET ");
      // Starts at 2 because fields 0 and 1 are the key and belong in the WHERE part. The
      // parameters keep their insert numbers, :P2 to :P4 for six fields, so QUERY_HandleData can
      // fill the same record for both actions.
      for (std::int32_t i = 2; i < count - 1; ++i)
        lines.push_back(column(i) + " = " + ":P" + std::to_string(i) + (i < count - 2 ? "," : ""));
      lines.push_back(" WHERE " + RowCondition(AProjectID, AObjIdent));
      break;
    }
    case sql::tecmd_delete:
      lines.push_back("DELETE FROM " + std::string(ATableName) + " " + " WHERE " + RowCondition(AProjectID, AObjIdent));
      break;
    default: break;
  }
  return JoinLines(lines);
}

// Appends to what AList already holds, ordered by name, and does nothing without a connection of
// the type FDC_DataBase. AExtraCondition is inserted as SQL text in brackets, so an OR inside it
// cannot widen the project condition. An exception in one row leaves the items appended so far in
// the list.
void TGClass_Database::QUERY_LoadInfo(std::string_view AProjectID, std::string_view AExtraCondition,
                                      TGClass_PrjDefItems& AList) {
  std::string condition = TVDOBASDatabase::SQL_GetProjectIDCondition(AProjectID);
  if (!AExtraCondition.empty()) condition += " AND (" + std::string(AExtraCondition) + ")";
  if (!VDODatabase || VDODatabase->VarnikDBType() != FDC_DataBase) return;
  const std::string table = VDO_GetSchemaPrefixTabName(VDODatabase->DatabaseSettings().Schema(), kPrjDefsTable);
  const TVDOReadResult rows = VDODatabase->VDO_ReadSQL(
      "SELECT OBJ_ID,OBJ_DESC,OBJ_NAME,OBJ_OPT,OBJ_OWNER FROM " + table + " WHERE " + condition + " ORDER BY OBJ_NAME");
  for (const std::vector<TVDOValue>& row : rows.Rows) {
    TGClass_PrjDefItem* item = AppendItem(AList);
    // The ID has to be set before the blob is read, since RowCondition below takes it from the
    // item.
    item->SetObj_Ident(ValueToInt32(row.at(0)));
    item->SetObj_Desc(ValueToString(row.at(1)));
    item->SetObj_Name(ValueToString(row.at(2)));
    item->SetObj_Opt(ValueToInt32(row.at(3)));
    // Such a row stays in the list with its texts and numbers but without a query; its blob is not
    // read.
    if (SameTextAscii(item->Obj_Desc(), "GLQEXEC")) continue;
    // The blob is read on its own: not every engine hands it out within a row of text columns.
    std::string bytes;
    VDODatabase->VDO_GetBlobData("SELECT OBJ_DATA FROM " + table + " WHERE " +
                                     RowCondition(AProjectID, item->Obj_Ident()),
                                 bytes);
    // A row written without a query has no blob: it stays without a query.
    if (bytes.empty()) continue;
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // The local pointer owns this object and destroys it at the end of the pass, so the item must
    // not depend on it after InitializeQuery.
    const std::unique_ptr<TG_Varnik> query = CreateQueryObject();
    query->LoadVarnikClassFromStream(stream);
    item->InitializeQuery(query.get());
  }
}

// Reads only the blob; the ID, name, description and option of the item stay as they are. The
// connection must exist, as it is not tested here. Any standard exception is reported with the
// name, description and ID of the item.
void TGClass_Database::QUERY_LoadData(std::string_view AProjectID, TGClass_PrjDefItem& AItem) {
  try {
    const std::string table =
        VDO_GetSchemaPrefixTabName(VDODatabase->DatabaseSettings().Schema(), kPrjDefsTable);
    std::string bytes;
    VDODatabase->VDO_GetBlobData(
        "SELECT OBJ_DATA FROM " + table + " WHERE " + RowCondition(AProjectID, AItem.Obj_Ident()), bytes);
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    AItem.LoadQueryStream(stream);
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 2, 2343, {AItem.Obj_Name(), AItem.Obj_Desc(), AItem.Obj_Ident()},
                                  EC_DataStructureError);
  }
}

// Writes one item in a fixed order: the row first, then its blob. A null item is ignored. AItem is
// a reference because a delete sets the caller's pointer to null; insert and update leave it
// alone.
void TGClass_Database::QUERY_HandleData(sql::TExeCmdAction AAction, std::string_view AProjectID,
                                        TGClass_PrjDefItem*& AItem, TGClass_PrjDefItems* AList) {
  if (AItem == nullptr) return;
  try {
    const TDatabaseStructure* structure = DatabaseStructures.TableStructureByDescriptor(kPrjDefsStructure);
    if (structure == nullptr)
      throw EVarnikError(0, "The system table " + std::string(kPrjDefsTable) + " is not known.", EC_VDO_Error);
    const std::string table =
        VDO_GetSchemaPrefixTabName(VDODatabase->DatabaseSettings().Schema(), kPrjDefsTable);
    sql::TVDO_DF_ExecuteCommandSet commands;
    sql::TVDO_DF_ExecuteCommand& command =
        commands.Add(QUERY_HandleDataSQL(AAction, table, structure->FieldDefs, AProjectID, AItem->Obj_Ident()));
    // The command gets the field definitions so that the record values below can be matched to
    // them by index.
    sql::AssignToDFTabDef(structure->FieldDefs, command.TabDef);
    if (AAction == sql::tecmd_insert || AAction == sql::tecmd_update) {
      sql::TVDO_DF_DataRecord& record = command.AppendRecord();
      // The indexes 1 to 4 correspond to :P1 to :P4. Index 0 would be the project ID, which is
      // already in the SQL as a literal. An update has no :P1, as its OBJ_ID is in the WHERE part.
      record.SetIntValue(1, AItem->Obj_Ident());
      record.SetStringValue(2, AItem->Obj_Desc());
      record.SetStringValue(3, AItem->Obj_Name());
      record.SetIntValue(4, AItem->Obj_Opt());
    }
    sql::VDO_ExecuteCommandSet(*VDODatabase, commands);
    if (AAction == sql::tecmd_delete) {
      // The row is gone at this point, so the item is freed from its list. Without a list only the
      // caller's pointer is cleared and the object stays with its owner.
      if (AList != nullptr) AList->FreeI(AItem);
      AItem = nullptr;
      return;
    }
    // The blob write addresses the row by its condition, so it has to follow the command that
    // creates the row. An item without a query leaves OBJ_DATA untouched, also on update.
    if (AItem->Obj_Data() != nullptr && structure->FieldDefs.HasField("OBJ_DATA")) {
      TVarnikStream stream;
      AItem->Obj_Data()->SaveVarnikClassToStream(stream);
      const std::vector<std::uint8_t>& bytes = stream.Bytes();
      VDODatabase->VDO_PutBlobData(table, "OBJ_DATA", RowCondition(AProjectID, AItem->Obj_Ident()),
                                   std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
  } catch (const std::exception& e) {
    const std::uint16_t message = AAction == sql::tecmd_insert ? 2344 : AAction == sql::tecmd_update ? 2345 : 2349;
    RaiseErrorWithResourceContext(e, 2, message, {AItem->Obj_Name(), AItem->Obj_Desc(), AItem->Obj_Ident()},
                                  EC_VDO_Error);
  }
}

// The ID is requested for the whole OBJ_ID column without naming a project, then narrowed to the
// 32 bits an item holds.
std::int32_t TGClass_Database::QUERY_GetFirstFreeID() {
  return static_cast<std::int32_t>(VDODatabase->GetFreeID(VDO_GetPrefixTabName(kPrjDefsTable), "OBJ_ID"));
}

// Creates the item in AList together with its row and returns a pointer borrowed from the list. An
// empty name is replaced by a resource text, a different one for groups than for queries.
TGClass_PrjDefItem* TGClass_Database::QUERY_AddQuery(std::int32_t AExecuteType, std::int32_t AResultType,
                                                     std::string_view AName, std::string_view AProjectID,
                                                     TGClass_PrjDefItems& AList) {
  std::int32_t id = 0;
  try {
    id = QUERY_GetFirstFreeID();
  } catch (const std::exception& e) {
    RaiseErrorWithResourceContext(e, 1, 2347, {}, EC_VDO_Error);
  }
  std::string name(AName);
  if (name.empty()) name = GetResourceText(AExecuteType == kExecuteGroup ? 2350 : 2341);
  const std::string kind = QueryKind(AExecuteType, AResultType);
  TGClass_PrjDefItem* item = nullptr;
  try {
    // The row carries the types and the name; the new query is an empty one.
    const std::unique_ptr<TG_Varnik> query = CreateQueryObject();
    item = AppendItem(AList);
    item->SetObj_Ident(id);
    item->SetObj_Desc(kind);
    item->SetObj_Name(name);
    item->InitializeQuery(query.get());
    // With ID 0 no row is written and the item exists in the list only.
    if (id != 0) {
      // QUERY_HandleData takes a reference to the pointer and may clear it, so it gets its own
      // variable and item stays valid for the return.
      TGClass_PrjDefItem* row = item;
      QUERY_HandleData(sql::tecmd_insert, AProjectID, row, nullptr);
    }
  } catch (const std::exception& e) {
    // Takes the half-finished item out of the list again, so that the list shows nothing that
    // failed to be stored. The message below therefore uses the local name, kind and id and not
    // the item.
    if (item != nullptr) AList.FreeI(item);
    RaiseErrorWithResourceContext(e, 2, 2346, {name, kind, id}, EC_DataStructureError);
  }
  return item;
}

// Works in two writes: the other overload inserts a row with an empty query, then the real one is
// put into the item and stored by an update. If the update throws, the item remains in AList.
TGClass_PrjDefItem* TGClass_Database::QUERY_AddQuery(const TG_Varnik& AQuery, std::string_view AProjectID,
                                                     TGClass_PrjDefItems& AList) {
  // Anything that is no query is stored as an unnamed selection of locations.
  const TQueryBase* query = AsQueryBase(&AQuery);
  const TQueryHeader header = query != nullptr ? query->GetQueryHeader() : TQueryHeader{};
  TGClass_PrjDefItem* item = QUERY_AddQuery(header.ExecuteType, header.ResultType, header.Name, AProjectID, AList);
  item->InitializeQuery(&AQuery);
  QUERY_HandleData(sql::tecmd_update, AProjectID, item, nullptr);
  return item;
}

// Same as QUERY_AddQuery, with the list and the project ID fixed to those of the database.
TGClass_PrjDefItem* TGClass_Database::QUERY_AddDatabaseQuery(std::int32_t AExecuteType, std::int32_t AResultType,
                                                             std::string_view AName) {
  if (!DatabaseQueries) DatabaseQueries = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  return QUERY_AddQuery(AExecuteType, AResultType, AName, kDatabaseProjectID, *DatabaseQueries);
}

// Runs on the source database and writes through ADestination. Each query is read afresh into the
// passed item, so AItems changes too. The copies keep their OBJ_ID, which must therefore be unused
// under ANewProjectID. An exception ends the loop after the rows already inserted.
void TGClass_Database::QUERY_CopyDEFs(TGClass_PrjDefItems& AItems, TGClass_Database& ADestination,
                                      std::string_view ASourceProjectID, std::string_view ANewProjectID) {
  for (std::int32_t i = 0; i < AItems.Count(); ++i) {
    auto* source = dynamic_cast<TGClass_PrjDefItem*>(AItems.At(i)->AsVarnik());
    if (source == nullptr || !(source->IsDBLocQueryOrGroup() || source->IsDBMesQueryOrGroup())) continue;
    QUERY_LoadData(ASourceProjectID, *source);
    auto copy = TG_Varnik::CreateRoot<TGClass_PrjDefItem>();
    copy->SetObj_Ident(source->Obj_Ident());
    copy->SetObj_Desc(source->Obj_Desc());
    copy->SetObj_Name(source->Obj_Name());
    copy->SetObj_Opt(source->Obj_Opt());
    copy->InitializeQuery(source->Obj_Data());
    // References to the old project inside the query have to follow the new ID before the row is
    // written. QUERY_CopyDatabaseDEFs passes DBDEF for both sides, so this step is skipped there.
    if (ASourceProjectID != ANewProjectID && copy->Obj_Data() != nullptr)
      QueryModel().ChangeProjectID(ADestination, *copy->Obj_Data(), source->IsDBLocGroup() || source->IsDBMesGroup(),
                                   ASourceProjectID, ANewProjectID);
    TGClass_PrjDefItem* row = copy.get();
    // No list is passed because the copy belongs to the local pointer and is destroyed after this
    // pass.
    ADestination.QUERY_HandleData(sql::tecmd_insert, ANewProjectID, row, nullptr);
  }
}

void TGClass_Database::QUERY_CopyDatabaseDEFs(TGClass_Database& ADestination) {
  auto items = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  QUERY_LoadInfo(kDatabaseProjectID, {}, *items);
  QUERY_CopyDEFs(*items, ADestination, kDatabaseProjectID, kDatabaseProjectID);
}

void TGClass_Database::QUERY_LoadDatabaseQueries() {
  if (!DatabaseQueries) DatabaseQueries = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  try {
    QUERY_LoadInfo(kDatabaseProjectID, {}, *DatabaseQueries);
  } catch (const std::exception&) {
    // A database whose stored queries cannot be read still opens; it shows none.
  }
}

// No item gives an empty name, and an item without a query gives its stored name. Otherwise the
// query model decides, with the stored name handed in as well.
std::string TGClass_Database::QUERY_GetVOMName(const TGClass_PrjDefItem* AItem) {
  if (AItem == nullptr) return {};
  if (AItem->Obj_Data() == nullptr) return AItem->Obj_Name();
  return QueryModel().VOMName(*this, *AItem->Obj_Data(), AItem->Obj_Name());
}

bool TGClass_Database::QUERY_AddVOMDatabaseQueries() {
  return ObjectTypeDefinitions != nullptr && ObjectTypeDefinitions->HasObjectTypes();
}

// ---- System queries: the query model holds them ----

bool TGClass_Database::QUERY_IsNodeQuery(const TG_Varnik& AQuery, std::int32_t ANodeType) {
  return QueryModel().IsNodeQuery(*this, AQuery, ANodeType);
}

bool TGClass_Database::QUERY_HasNodeQueries(std::int32_t ANodeType) {
  return QueryModel().HasNodeQueries(*this, ANodeType);
}

bool TGClass_Database::QUERY_CanAddQueryToVOM(const TG_Varnik& AQuery, std::int32_t ANodeType,
                                              std::uint8_t AResultTypes, std::string_view ACondition) {
  return QueryModel().CanAddQueryToVOM(*this, AQuery, ANodeType, AResultTypes, ACondition);
}

// The caller owns the returned query.
std::unique_ptr<TG_Varnik> TGClass_Database::QUERY_FindReplaceDefaultQuery(std::uint8_t AResultTypes,
                                                                          std::string_view AName) {
  return QueryModel().FindReplaceDefaultQuery(*this, AResultTypes, AName);
}

void TGClass_Database::QUERY_Execute(TG_Varnik& AQuery, const TGClass_ProjectParams* AProjectParams,
                                     std::uint8_t AParamsSourceOptions, std::string_view AUnitSystem,
                                     std::uint8_t AConvertValuesOptions) {
  QueryModel().ExecuteQuery(*this, AQuery, AProjectParams, AParamsSourceOptions, AUnitSystem, AConvertValuesOptions);
}

bool TGClass_Database::QUERY_CheckAddGroupLocationObject(TG_Varnik& AGroup, std::string_view AProjectID,
                                                         std::int32_t ALocationID, std::string_view AName) {
  return QueryModel().CheckAddGroupLocationObject(*this, AGroup, AProjectID, ALocationID, AName);
}

}  // namespace varnik
