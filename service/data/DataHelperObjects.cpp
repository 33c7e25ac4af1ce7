// The data helper's object producers: object data of the requested objects read with bound
// values, general data written back from dataset JSON, and an empty main-table template.
#include <Poco/Base64Decoder.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "service/data/DataContainer.h"
#include "service/data/DataHelper.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"

namespace varnik {

namespace {

// The fields SetData never writes, compared ignoring case.
constexpr std::string_view kReservedObjectFields[] = {"PRJ_ID",     "LOCID",     "RECID",    "LOCTYPE",  "INVID",
                                                      "VARNIKGUID", "OPT_PARAM", "PHYSFILE", "LOCKINFO", "PROJECTGUID"};

// UpdateObjectTable asks this for each field, so that a row sent by a client cannot change the
// columns that identify or place an object. A plain scan does for so short a list.
bool IsReservedObjectField(std::string_view AName) {
  for (std::string_view reserved : kReservedObjectFields)
    if (SameTextAscii(AName, reserved)) return true;
  return false;
}

// What is needed to find one object's rows in the type tables. LocationID stays a TVDOValue so
// that it is bound again just as the engine delivered it, while the other columns are turned into
// text.
struct TRegistryRow {
  std::string ObjectType, INVID, ProjectID;
  TVDOValue LocationID;
};

// Gives key columns as text whatever type the engine answers with. A double loses its fraction
// (42.0 gives "42", not "42.000000"); NULL and any other type give an empty text.
std::string AsText(const TVDOValue& AValue) {
  if (const auto* s = std::get_if<std::string>(&AValue)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&AValue)) return std::to_string(static_cast<std::int64_t>(*d));
  return {};
}

// The registry rows of each requested ID in request order; a repeated ID repeats its rows.
std::vector<TRegistryRow> ReadRegistryRows(TGClass_Database& ADatabase, const std::vector<std::string>& AIDs) {
  std::vector<TRegistryRow> rows;
  // The select list must keep the order of TRegistryRow's fields, since the rows are filled by
  // position below.
  const std::string sql =
      "SELECT LOCTYPE, INVID, PRJ_ID, LOCID FROM " + ADatabase.SQL_GetTableName("LOC_LOCREG") + " WHERE INVID = :P1";
  // One query for each ID keeps the request order, which a single query over all IDs would not
  // promise. An ID the registry does not know adds no row and raises nothing.
  for (const std::string& id : AIDs) {
    const TVDOReadResult read = ADatabase.VDODatabase->VDO_ReadSQL(sql, {{"P1", id}});
    for (const auto& row : read.Rows) rows.push_back({AsText(row[0]), AsText(row[1]), AsText(row[2]), row[3]});
  }
  return rows;
}

// The table chosen for an object type: a structure descriptor, or empty when the type has none.
using TTableChooser = std::function<std::string(const TGClass_ObjectTypeDefinitions&, const std::string&)>;

// Names unique in the column list: a repeated name gets "_1" (then "_2", ...).
void MakeNamesUnique(std::vector<TVDOFieldDesc>& AFields) {
  // Holds the names already given out in upper case, so "Name" and "NAME" count as the same.
  std::set<std::string> seen;
  for (TVDOFieldDesc& field : AFields) {
    std::string name = field.Name;
    // The suffix goes on the original name, not on the last attempt: "A", "a", "A" become "A",
    // "a_1", "A_2". Generated names count as taken too, so "A", "A", "A_1" end as "A", "A_1",
    // "A_1_1".
    for (int n = 1; seen.count(UpperCaseAscii(name)) > 0; ++n) name = field.Name + "_" + std::to_string(n);
    field.Name = name;
    seen.insert(UpperCaseAscii(name));
  }
}

// The structure's field names: its spelling of each column, whatever case the engine answers.
std::vector<std::string> FieldNames(const TGClass_TableStructure& AStructure) {
  std::vector<std::string> names;
  const TGClass_FieldDefs& defs = *AStructure.GetFieldDefs();
  for (std::int32_t i = 0; i < defs.FieldCount(); ++i) names.push_back(defs.GetFieldName(i));
  return names;
}

// One table's rows of the requested objects, its columns then INVID, handed to the writer
// (a dataset JSON or data-sequence writer).
template <class TWriter>
void WriteObjectTableRows(TGClass_Database& ADatabase, const TGClass_TableStructure& AStructure,
                          const std::vector<TRegistryRow>& ARows, std::string_view AFilterColumn,
                          const std::string& AFilterValue, TWriter& writer) {
  const std::string descriptor = AStructure.StructureDescriptor();
  std::string sql = "SELECT * FROM " + ADatabase.SQL_GetTableName("LOC_" + descriptor) +
                    " WHERE PRJ_ID = :P1 AND LOCID = :P2";
  // The filter column becomes part of the SQL text and must therefore be a fixed name, as the
  // callers in ProduceObjectData pass it; only its value is bound. An empty column name means no
  // filter, and AFilterValue is then ignored.
  if (!AFilterColumn.empty()) sql += " AND " + std::string(AFilterColumn) + " = :P3";
  const std::vector<std::string> spelling = FieldNames(AStructure);
  // Lives outside the loop because the statement runs once for each object, while the writer must
  // get its column list only once for the whole dataset.
  bool haveFields = false;
  std::vector<TVDOValue> joined;
  // Runs for all requested objects, also those of other types, which find no rows here. Three
  // tables and 50 objects therefore cost 150 queries.
  for (const TRegistryRow& object : ARows) {
    TVDOParams params = {{"P1", object.ProjectID}, {"P2", object.LocationID}};
    if (!AFilterColumn.empty()) params.push_back({"P3", AFilterValue});
    ADatabase.VDODatabase->VDO_ForEachRow(
        sql, params,
        [&](const std::vector<TVDOFieldDesc>& AFields) {
          if (haveFields) return;
          haveFields = true;
          std::vector<TVDOFieldDesc> fields = AFields;
          // The order matters: the engine's columns are respelled first, then INVID is appended,
          // then names are made unique. In a table with an INVID column of its own, that column
          // keeps its name and the appended one becomes "INVID_1".
          RespellFields(fields, spelling);
          fields.push_back({"INVID", ftString, 16});
          MakeNamesUnique(fields);
          writer.Fields(fields);
        },
        [&](const std::vector<TVDOValue>& ARow) {
          // The assignment replaces the whole previous row, its appended INVID included, so the
          // buffer can serve all rows. The INVID must come last, as in the column list.
          joined = ARow;
          joined.emplace_back(object.INVID);
          writer.Row(joined);
        });
  }
}

// The first row of a dataset JSON text, by column name (upper case); a column the row leaves
// out is NULL. Raises what the parser raises.
std::map<std::string, TVDOValue> FirstRowOfDatasetJSON(std::string_view ATable) {
  const nlohmann::json root = nlohmann::json::parse(ATable);
  // Only the first table is read. The at() calls raise on a missing key or an empty list, which
  // WriteSetData turns into its own error.
  const nlohmann::json& table = root.at("FDBS").at("Manager").at("TableList").at(0);
  std::map<std::string, TVDOValue> row;
  std::map<std::string, std::string> types;
  for (const nlohmann::json& column : table.at("ColumnList")) {
    const std::string name = column.at("Name").get<std::string>();
    types[UpperCaseAscii(name)] = column.value("DataType", std::string());
    // A declared column starts as NULL, and NULL is a value to write: UpdateObjectTable sets such
    // a column to NULL if the row leaves it out. A column named neither here nor in the row is
    // missing from the map and stays untouched in the table.
    row[UpperCaseAscii(name)] = std::monostate{};
  }
  const nlohmann::json& rows = table.at("RowList");
  if (rows.empty()) return row;
  for (const auto& [name, value] : rows.at(0).at("Original").items()) {
    const std::string key = UpperCaseAscii(name);
    // A value whose column was not declared gets an empty type here and is stored without
    // conversion.
    const std::string& type = types[key];
    // Integers are tested before numbers in general because is_number() is true for them as well;
    // the other way round they would pass through a double and lose digits above 2^53. A JSON null
    // fits no branch, so a declared column keeps its NULL.
    if (value.is_boolean()) {
      row[key] = std::int64_t{value.get<bool>() ? 1 : 0};
    } else if (value.is_number_integer()) {
      row[key] = value.get<std::int64_t>();
    } else if (value.is_number()) {
      row[key] = value.get<double>();
    } else if (value.is_string()) {
      std::string text = value.get<std::string>();
      if (type == "Blob") {
        // Blob content travels as Base64 and is stored as bytes. The stream buffer iterators read
        // it raw; formatted reading would skip bytes that look like white space.
        std::istringstream in(text);
        Poco::Base64Decoder decoder(in);
        text.assign(std::istreambuf_iterator<char>(decoder), std::istreambuf_iterator<char>());
      } else if ((type == "DateTime" || type == "Date" || type == "Time") && text.size() == 15 && text[8] == 'T') {
        // Turns the compact form into the one with separators: "20240131T235959" becomes
        // "2024-01-31 23:59:59". Text of another length, or without the "T" at position 8, is
        // stored as it came.
        text = text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2) + " " + text.substr(9, 2) +
               ":" + text.substr(11, 2) + ":" + text.substr(13, 2);
      }
      row[key] = std::move(text);
    }
  }
  return row;
}

// UPDATE of the structure's fields that the row holds and the table has, reserved ones left
// out, restricted by the bound AWhere values; nothing when no field remains. A field the
// definitions know but the table lacks (not yet updated) is left out rather than failing.
void UpdateObjectTable(TGClass_Database& ADatabase, std::string_view ADescriptor, const IVarnikFieldDefs& AFields,
                       const std::map<std::string, TVDOValue>& ARow, const std::string& AWhere, TVDOParams AParams) {
  const std::string prefixed = "LOC_" + std::string(ADescriptor);
  const std::string table = ADatabase.SQL_GetTableName(prefixed);
  // The real columns of the table in upper case, for a comparison that ignores case like the
  // lookup in ARow.
  std::set<std::string> columns;
  for (const TVDOFieldDesc& column : TableColumns(*ADatabase.VDODatabase, VDO_GetPrefixTabName(prefixed)))
    columns.insert(UpperCaseAscii(column.Name));
  std::string assignments;
  for (std::int32_t i = 0; i < AFields.GetFieldCount(); ++i) {
    // The name put into the SQL text is the one from the definitions. Names from the client's JSON
    // serve only as lookup keys and never reach the statement.
    const std::string name = AFields.GetFieldDef_Intf(i)->GetFieldName();
    const auto value = ARow.find(UpperCaseAscii(name));
    if (IsReservedObjectField(name) || value == ARow.end() || columns.count(UpperCaseAscii(name)) == 0) continue;
    // AParams already holds the values of AWhere, so numbering goes on from its size: after W1 and
    // W2 the first fields are F3 and F4, giving "SET A = :F3, B = :F4". The list thus starts with
    // values that stand last in the statement, which works because they are bound by name.
    const std::string param = "F" + std::to_string(AParams.size() + 1);
    assignments += std::string(assignments.empty() ? "" : ",") + " " + name + " = :" + param;
    AParams.push_back({param, value->second});
  }
  if (assignments.empty()) return;
  ADatabase.VDODatabase->VDO_ExecuteSQL("UPDATE " + table + " SET" + assignments + " " + AWhere, AParams);
}

}  // namespace

std::string THTTP_DataHelper::ProduceObjectData(TGClass_Database& ADatabase, const TDataRequest& ARequest) {
  if (ARequest.ObjectIDs.empty()) throw EVarnikError::CreateResFmt(kMsgExpectedRequestCodeMissing, EC_WebRequestError, {"ObjectID"});
  // The three modes exclude each other, and the first one set wins: General before LAYER before
  // Datasequence. A request with General and LAYER both "True" gets the general data; one with
  // none of them gets an empty text.
  const bool general = SameTextAscii(ARequest.Value("General"), "True");
  const bool layer = !general && SameTextAscii(ARequest.Value("LAYER"), "True");
  const bool sequences = !general && !layer && SameTextAscii(ARequest.Value("Datasequence"), "True");
  if (!general && !layer && !sequences) return {};
  const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  if (definitions == nullptr) return {};
  const std::string interval = ARequest.Value("INTV");
  const std::string sequenceID = ARequest.Value("SNDID");
  const std::vector<TRegistryRow> rows = ReadRegistryRows(ADatabase, ARequest.ObjectIDs);

  // Object types in order of first appearance, each table once.
  std::vector<std::string> types;
  for (const TRegistryRow& row : rows)
    if (std::find(types.begin(), types.end(), row.ObjectType) == types.end()) types.push_back(row.ObjectType);
  std::vector<TGClass_TableStructure*> tables;
  for (const std::string& type : types) {
    std::int32_t tableType = sequences ? 10 : 1;
    // Picks the structure by mode: 10 for sequences and 1 for general data. In layer mode a type
    // without layer versions uses 2, and a type with them uses 18, or 19 once INTV is given.
    if (layer) tableType = definitions->ObjectType_HasLayerVersions(type) ? (interval.empty() ? 18 : 19) : 2;
    TGClass_TableStructure* structure = definitions->FindObjectTypeCoreStructure(type, tableType);
    // Two object types can share a structure. As each table is read for all requested objects,
    // listing it twice would deliver its rows twice.
    if (structure != nullptr && std::find(tables.begin(), tables.end(), structure) == tables.end())
      tables.push_back(structure);
  }
  // No table at all gives an empty text, not a container without datasets.
  if (tables.empty()) return {};

  auto container = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
  for (TGClass_TableStructure* structure : tables) {
    // Each table keeps only the rows of its own objects (an object's PRJ_ID and LOCID are unique).
    if (sequences) {
      TDataSequenceDatasetWriter writer{structure->StructureDescriptor()};
      // Without SNDID the column name is empty too, so all sequences of the objects are read.
      WriteObjectTableRows(ADatabase, *structure, rows, sequenceID.empty() ? "" : "SNDID", sequenceID, writer);
      // A register without a blob column gives no dataset.
      const std::string table = writer.Finish();
      if (!table.empty()) container->AddDataset(structure->StructureDescriptor(), table);
      continue;
    }
    const std::string filter = layer && !interval.empty() ? "INTV" : "";
    TDatasetJSONWriter writer{structure->StructureDescriptor()};
    WriteObjectTableRows(ADatabase, *structure, rows, filter, interval, writer);
    container->AddDataset(structure->StructureDescriptor(), writer.Finish());
  }
  return container->SaveToClassJSONString();
}

// The answer is empty in all cases, also after a successful write; a failure shows only as an
// exception.
std::string THTTP_DataHelper::SetData(const TDataRequest& ARequest, std::string_view ATable) {
  if (ARequest.RequestData.empty()) return {};
  TGClass_Database& database = DatabaseForRequest(ARequest);
  WriteSetData(database, ARequest, ATable);
  return {};
}

void THTTP_DataHelper::WriteSetData(TGClass_Database& ADatabase, const TDataRequest& ARequest,
                                    std::string_view ATable) {
  // Other kinds of request data are passed over without an error, and before the table text is
  // parsed.
  if (!SameTextAscii(ARequest.RequestData, "ObjectData")) return;
  std::map<std::string, TVDOValue> row;
  try {
    // Parsed ahead of the "General" test, so unreadable JSON raises an error even in a request
    // that would write nothing.
    row = FirstRowOfDatasetJSON(ATable);
  } catch (const std::exception& e) {
    // 11177 leads; the parser's own text follows as the chained line.
    EVarnikError error = EVarnikError::CreateResFmt(11177, EC_WebRequestError, {std::string(ATable)});
    error.Errors().Add(e.what());
    throw error;
  }
  if (!SameTextAscii(ARequest.Value("General"), "True")) return;
  // The single row can belong to one object only. No ID at all is allowed and leads to a new
  // object below.
  if (ARequest.ObjectIDs.size() > 1) throw EVarnikError::CreateRes(11136, EC_WebRequestError);
  const TDatabaseStructure* registry = ADatabase.DatabaseStructures.TableStructureByDescriptor("LOCREG");
  const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  // Checked before the transaction begins, so no object is created that could not be filled
  // afterwards.
  if (registry == nullptr || definitions == nullptr) return;
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  const std::string registryName = ADatabase.SQL_GetTableName("LOC_LOCREG");

  // One transaction: a failure leaves neither the new object nor a half write.
  TVDOTransactionScope transaction(connection);
  std::string objectID = ARequest.Value("ObjectID");
  std::string objectType;
  if (objectID.empty()) {
    objectType = ARequest.Value("ObjectType");
    std::string projectID;
    auto creator = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // projectID goes in empty and serves as a key right after, so the call has to fill it. The
    // INVID is then read back over the same connection, which sees the new registry row before the
    // commit.
    const std::uint32_t locationID = creator->OBJECT_New(ADatabase, objectType, projectID);
    const TVDOReadResult read = connection.VDO_ReadSQL(
        "SELECT INVID FROM " + registryName + " WHERE PRJ_ID = :P1 AND LOCID = :P2",
        {{"P1", projectID}, {"P2", std::int64_t{locationID}}}, 1);
    if (!read.Rows.empty()) objectID = AsText(read.Rows[0][0]);
  } else {
    // For an existing object the type comes from the registry; an "ObjectType" in the request is
    // ignored.
    const TVDOReadResult read =
        connection.VDO_ReadSQL("SELECT LOCTYPE FROM " + registryName + " WHERE INVID = :P1", {{"P1", objectID}}, 1);
    if (!read.Rows.empty()) objectType = AsText(read.Rows[0][0]);
  }
  // An INVID is taken apart by position: six characters of project, then up to four digits of
  // location. "ABC1230042" gives "ABC123" and 42. An INVID of six characters or fewer gives
  // location 0.
  const std::string projectID = objectID.substr(0, 6);
  std::int64_t locationID = 0;
  try {
    locationID = objectID.size() > 6 ? std::stoll(objectID.substr(6, 4)) : 0;
  } catch (const std::exception&) {  // not a number: no row matches location 0
  }
  const TGClass_TableStructure* core = definitions->FindObjectTypeCoreStructure(objectType, 1, false);
  // Leaves without Commit, so an object created above is not kept when its type has no core
  // structure.
  if (core == nullptr) return;
  // The same row feeds both updates, each taking just the fields its own table knows; a field
  // known to both is written to both. The core table is addressed by project and location, the
  // registry by INVID.
  UpdateObjectTable(ADatabase, core->StructureDescriptor(), *core->GetFieldDefs(), row, "WHERE PRJ_ID = :W1 AND LOCID = :W2",
                    {{"W1", projectID}, {"W2", locationID}});
  UpdateObjectTable(ADatabase, "LOCREG", registry->FieldDefs, row, "WHERE INVID = :W1", {{"W1", objectID}});
  transaction.Commit();
}

std::string THTTP_DataHelper::NewData(const TDataRequest& ARequest) {
  return ProduceNewData(DatabaseForRequest(ARequest), ARequest);
}

std::string THTTP_DataHelper::ProduceNewData(TGClass_Database& ADatabase, const TDataRequest& ARequest) {
  auto container = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
  // A template is made only when the request names no object; with object IDs the answer is a
  // container without datasets.
  if (ARequest.ObjectIDs.empty()) {
    const std::string objectType = ARequest.Value("ObjectType");
    // A missing type is an error, whereas a type without a core structure still gets the
    // container, only with no dataset in it.
    if (objectType.empty()) throw EVarnikError::CreateRes(11140, EC_WebRequestError);
    const TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
    const TGClass_TableStructure* core =
        definitions != nullptr ? definitions->FindObjectTypeCoreStructure(objectType, 1) : nullptr;
    if (core != nullptr) {
      // The dataset carries the full table name here, unlike in ProduceObjectData, which names its
      // datasets by the bare descriptor.
      const std::string table = ADatabase.SQL_GetTableName("LOC_" + core->StructureDescriptor());
      // "1=2": engines without a "False" literal answer it too.
      container->AddDataset(table, DataSetToJSON(*ADatabase.VDODatabase, "SELECT * FROM " + table + " WHERE 1=2",
                                                 {}, table, FieldNames(*core)));
    }
  }
  return container->SaveToClassJSONString();
}

}  // namespace varnik
