// Object data, SetData and NewData of the data helper on every test engine, over the
// demonstration objects: datasets per table, the request's order, a write read back and a failed
// one undone, and the data sequences of a register.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/ProjectDefinitions.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DemoObjects.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "service/data/DataContainer.h"
#include "service/data/DataHelper.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// Both lists are needed: the tests let the helper work on objects of the demonstration type, then
// load its answers back into a TGClass_VarnikDataContainer.
void ProvideDataObjectClasses() {
  ProvideObjectClasses();
  ProvideDataContainerClasses();
}
// Offered before the database-model fixture registers the class lists.
using TDataObjectClassesProvided = TClassesProvided<&ProvideDataObjectClasses>;

// Base classes are constructed in the order they are listed, so TDataObjectClassesProvided has
// offered its classes before the constructor of TModelDatabaseTest runs. Swapping the two bases
// would offer them too late.
class DataHelperObjectsTest : private TDataObjectClassesProvided, public TModelDatabaseTest {
 protected:
  DataHelperObjectsTest() : TModelDatabaseTest("dhobj") {}

  // The INVIDs of the demonstration objects, in their order.
  // The three VDEMO objects (the demonstration boreholes beside them are of another type).
  static std::vector<std::string> DemoObjectIDs(TGClass_Database& database) {
    // Sorted by LOCID, so that ids[0], ids[1] and ids[2] stand for "Borehole North 1" to "Borehole
    // North 3". Several tests rely on it by writing through ids[1] and then looking at LOCID 2.
    return ColumnValues(database, "SELECT INVID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' AND LOCTYPE = '" +
                                      std::string(kDemoObjectType) + "' ORDER BY LOCID");
  }

  // The request's parameters as the worker prepares them (no web site needed here).
  struct TRequest {
    // Fills the request twice, as raw query text and as decoded fields: ObjectID and General give
    // "ObjectID=...&General=True" beside two entries in QueryFields. Values go into the text
    // unescaped. The request must be complete before Params is built on it, and decoding comes
    // before the additional settings.
    explicit TRequest(const std::vector<std::pair<std::string, std::string>>& fields) {
      Request.Method = "GET";
      Request.PathInfo = "/GetData";
      for (const auto& [name, value] : fields) {
        if (!Request.Query.empty()) Request.Query += '&';
        Request.Query += name + "=" + value;
        Request.QueryFields.emplace_back(name, value);
      }
      Params = std::make_unique<TRequestParams>(Request, nullptr);
      Params->DecodeRequest();
      Params->PrepareVarnikAdditionalSettings();
    }
    // Declared before Params because members are destroyed in reverse order: the parameters go
    // first, while the request they were built on still exists.
    THTTPRequest Request;
    std::unique_ptr<TRequestParams> Params;
  };

  // Counts overlapping matches too, since the search resumes one character after the last hit:
  // "aa" is found twice in "aaa". The names counted here cannot overlap themselves, so each hit is
  // one row.
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// The steps share one database per engine and build on each other: the rename is the starting
// point of the later write with the extra field, and the NOTINTABLE definition stays in place for
// all that follows it.
TEST_F(DataHelperObjectsTest, ObjectDataSetDataAndNewDataOnEveryEngine) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids = DemoObjectIDs(database);
    ASSERT_EQ(ids.size(), 3U);
    THTTP_DataHelper helper;

    // Two objects of one type: one dataset, their rows in request order, INVID last.
    TRequest two({{"RequestData", "ObjectData"}, {"ObjectID", ids[2]}, {"ObjectID2", ids[0]}, {"General", "True"}});
    const std::string answer = helper.ProduceObjectData(database, two.Params->DataRequest());
    // The three checks belong together. A missing name makes find return npos, the largest value,
    // so the order check alone would pass without "Borehole North 1"; two hits in all and no
    // "Borehole North 2" narrow that down.
    EXPECT_EQ(Count(answer, "Borehole North"), 2U) << answer;
    EXPECT_LT(answer.find("Borehole North 3"), answer.find("Borehole North 1")) << answer;
    EXPECT_EQ(answer.find("Borehole North 2"), std::string::npos);
    EXPECT_NE(answer.find(std::string(kDemoGeneralDataTable)), std::string::npos);

    // Neither flag: nothing; no object ID: 10358.
    TRequest none({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}});
    // Without a flag the answer is the empty text itself, not a container with nothing in it.
    EXPECT_EQ(helper.ProduceObjectData(database, none.Params->DataRequest()), "");
    TRequest noID({{"RequestData", "ObjectData"}, {"General", "True"}});
    try {
      helper.ProduceObjectData(database, noID.Params->DataRequest());
      // Reached only when the call returns normally. It records the failure without throwing, so
      // the catch below does not swallow it.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 10358);
    }

    // SetData writes back what object data answered, changed; reserved fields stay.
    TRequest one({{"RequestData", "ObjectData"}, {"ObjectID", ids[1]}, {"General", "True"}});
    // Asks the helper again on each call and unpacks the table text of the first dataset. It takes
    // item 0 without looking at the count, so it fits only requests that are known to give a
    // dataset.
    const auto read = [&] {
      const std::string container = helper.ProduceObjectData(database, one.Params->DataRequest());
      auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
      loaded->LoadFromClassJSONString(container);
      return static_cast<TGClass_VarnikDataset*>(loaded->GetVarnikDatasets()->CollectionItemClass(0))->Table();
    };
    std::string table = read();
    const std::size_t at = table.find("Borehole North 2");
    ASSERT_NE(at, std::string::npos) << table;
    // Both names are 16 characters long, so the value is exchanged in place and the rest of the
    // text stays as the helper wrote it. Only the first occurrence changes.
    table.replace(at, 16, "Borehole Renamed");
    helper.WriteSetData(database, one.Params->DataRequest(), table);
    // Read from the table directly, not through the helper, so that a mistake shared by its
    // reading and writing cannot hide. The neighbours in the list show that only the named object
    // was written.
    EXPECT_EQ(ColumnValues(database, "SELECT LONGNAME FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) +
                                   " WHERE PRJ_ID = 'P00001' ORDER BY LOCID"),
              (std::vector<std::string>{"Borehole North 1", "Borehole Renamed", "Borehole North 3"}));
    // Compares the whole text: after the write the helper must answer exactly what was sent, so
    // the untouched fields, the reserved ones among them, have kept their values.
    EXPECT_EQ(read(), table);

    // A field the definitions know but the table lacks is left out of the write.
    database.ObjectTypeDefinitions->FindObjectTypeCoreStructure(kDemoObjectType, 1, false)
        ->GetFieldDefs()
        ->AddTextFieldDef("NOTINTABLE", 20, "Not in the table");
    std::string extended = table;
    const std::size_t renamed = extended.find("Borehole Renamed");
    // The new name is two characters shorter, which moves everything behind it. The position of
    // "Original" is therefore searched only after this replacement.
    extended.replace(renamed, 16, "Borehole Again");
    const std::size_t original = extended.find("\"Original\":{");
    ASSERT_NE(original, std::string::npos);
    // 12 is the length of the text "Original":{ with its quotes, so the new field lands right
    // behind the brace. Its trailing comma needs at least one field to follow, which the row's own
    // fields provide.
    extended.insert(original + 12, "\"NOTINTABLE\":\"x\",");
    helper.WriteSetData(database, one.Params->DataRequest(), extended);
    EXPECT_EQ(ColumnValues(database, "SELECT LONGNAME FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) +
                                   " WHERE PRJ_ID = 'P00001' AND LOCID = 2"),
              (std::vector<std::string>{"Borehole Again"}));

    // Data sequences: the demonstration type has no sequence register, so no dataset.
    TRequest sequences({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}, {"Datasequence", "True"}});
    // A type without the register is no error: the flag is accepted and the answer is empty, just
    // as with no flag at all.
    EXPECT_EQ(helper.ProduceObjectData(database, sequences.Params->DataRequest()), "");

    // A text that is no dataset: 11177.
    try {
      helper.WriteSetData(database, one.Params->DataRequest(), "{kaputt");
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11177);
    }

    // NewData: the main table's columns without rows; an object ID gives no dataset.
    TRequest type({{"ObjectType", std::string(kDemoObjectType)}});
    const std::string empty = helper.ProduceNewData(database, type.Params->DataRequest());
    // The column name must appear although there is no row, so a client learns the fields of an
    // object still to be made; the next check shows that no existing object's name came along.
    EXPECT_NE(empty.find("LONGNAME"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("Borehole"), std::string::npos);
    TRequest withID({{"ObjectID", ids[0]}});
    // Looks for the column name and not for an empty text, so the check holds for an empty answer
    // as well as for a container without datasets.
    EXPECT_EQ(helper.ProduceNewData(database, withID.Params->DataRequest()).find("LONGNAME"), std::string::npos);
  });
}

// A write touches the main table first and the registry second. The registry update is made to
// fail, so the main table's change must be taken back with it; otherwise the object would keep a
// name from a write that was reported as failed.
TEST_F(DataHelperObjectsTest, AFailedSetDataLeavesNoHalfWrite) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    // The registry, written after the main table, refuses through a trigger (SQLite's and
    // PostgreSQL's forms).
    const TVDO_ProviderType engine = database.VDODatabase->GetProviderType();
    // Leaves only the lambda, so this engine is skipped and the others still get their turn.
    if (engine != ProviderType_SQLite && engine != ProviderType_PostGre) return;
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids = DemoObjectIDs(database);
    ASSERT_EQ(ids.size(), 3U);
    if (engine == ProviderType_SQLite) {
      // In SQLite, RAISE(ABORT) undoes just the failing statement and leaves an open transaction
      // open. The earlier change to the main table therefore disappears only if the write itself
      // is rolled back.
      database.VDODatabase->VDO_ExecuteSQL(
          "CREATE TRIGGER VARNIK_REFUSE BEFORE UPDATE ON VARNIK_LOC_LOCREG BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
      // The function comes first, since the trigger created next refers to it. In PostgreSQL the
      // raised exception ends the running transaction as failed.
      database.VDODatabase->VDO_ExecuteSQL(
          "CREATE OR REPLACE FUNCTION VARNIK_REFUSE() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
          "LANGUAGE plpgsql");
      database.VDODatabase->VDO_ExecuteSQL(
          "CREATE TRIGGER VARNIK_REFUSE BEFORE UPDATE ON VARNIK_LOC_LOCREG FOR EACH ROW EXECUTE FUNCTION VARNIK_REFUSE()");
    }
    // The smallest dataset that can be written: one column and one row, its value under
    // "Original", where the helper's own answers hold theirs. "Half Written" occurs nowhere else,
    // so finding it in the table would point to this write.
    const std::string table =
        R"({"FDBS":{"Version":15,"Manager":{"TableList":[{"class":"Table","Name":"T","ColumnList":[)"
        R"({"class":"Column","Name":"LONGNAME","DataType":"WideString","Size":80}],"RowList":[)"
        R"({"class":"Row","RowState":"Unchanged","Original":{"LONGNAME":"Half Written"}}]}]}}})";
    TRequest one({{"RequestData", "ObjectData"}, {"ObjectID", ids[1]}, {"General", "True"}});
    THTTP_DataHelper helper;
    // The engine's refusal must reach the caller as an EVarnikError. An EXPECT is used here and
    // below so that a failed check still goes on to the removal of the trigger; an ASSERT would
    // return before it.
    EXPECT_THROW(helper.WriteSetData(database, one.Params->DataRequest(), table), EVarnikError);
    EXPECT_EQ(ColumnValues(database, "SELECT LONGNAME FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) +
                                   " WHERE PRJ_ID = 'P00001' AND LOCID = 2"),
              (std::vector<std::string>{"Borehole North 2"}));
    if (engine == ProviderType_SQLite) {
      database.VDODatabase->VDO_ExecuteSQL("DROP TRIGGER VARNIK_REFUSE");
    } else {
      // The trigger goes before the function, because PostgreSQL refuses to drop a function that a
      // trigger still uses. Its DROP TRIGGER also needs the table's name, unlike SQLite's.
      database.VDODatabase->VDO_ExecuteSQL("DROP TRIGGER VARNIK_REFUSE ON VARNIK_LOC_LOCREG");
      database.VDODatabase->VDO_ExecuteSQL("DROP FUNCTION VARNIK_REFUSE()");
    }
  });
}

// The datasets of a container text: each descriptor with the values of one column of its rows.
std::vector<std::string> DatasetRows(const std::string& AContainer, const std::string& AColumn) {
  // Gives one line per dataset, such as "VDEMO2TIT: Title 3". A dataset without rows leaves just
  // "VDEMOLAY:", and an empty answer or a container without datasets gives an empty list, so "no
  // rows" and "no dataset" stay apart.
  std::vector<std::string> result;
  if (AContainer.empty()) return result;
  auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
  loaded->LoadFromClassJSONString(AContainer);
  for (std::int32_t i = 0; i < loaded->GetVarnikDatasets()->Count(); ++i) {
    const auto* dataset = static_cast<TGClass_VarnikDataset*>(loaded->GetVarnikDatasets()->CollectionItemClass(i));
    EXPECT_EQ(dataset->GetDataFormat(), sfJSON);
    std::string text = dataset->Descriptor() + ":";
    const nlohmann::json json = nlohmann::json::parse(dataset->Table());
    // A missing level throws through at() and so fails the test. A row without the column reads as
    // "-". The column must hold text: value() with a string default throws on a number or a null.
    for (const nlohmann::json& row : json.at("FDBS").at("Manager").at("TableList").at(0).at("RowList"))
      text += " " + row.at("Original").value(AColumn, std::string("-"));
    result.push_back(text);
  }
  return result;
}

// A core table of an object type with the keys and a text column NAME (and INTV for layer
// versions), made in the database.
void AddObjectTable(TGClass_Database& ADatabase, std::string_view AObjectType, const std::string& ADescriptor,
                    std::int32_t ATableType) {
  // The object type must already exist, as the result of FindObjectType is used unchecked. The
  // definitions and the database table are made from the same field list, so what the helper
  // expects and what the engine holds cannot drift apart.
  TGClass_ObjectTypeDefinitions& definitions = *ADatabase.ObjectTypeDefinitions;
  TGClass_TableStructure* structure = definitions.AddCoreTableStructure(ADescriptor);
  structure->GetDescription()->SetTab_Type(ATableType);
  TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  fields.AddFieldPrjID();
  fields.AddField("LOCID", "N", 4, 0);
  fields.AddField("RECID", "N", 4, 0);
  if (ATableType == 19) fields.AddField("INTV", "N", 4, 0);
  fields.AddField("NAME", "C", 40, 0);
  definitions.FindObjectType(AObjectType)->AddCoreTableDescriptor(ADescriptor);
  ADatabase.VDODatabase->CreateTableInDB(fields, VDO_GetPrefixTabName("LOC_" + ADescriptor));
}

void AddObjectRow(TGClass_Database& ADatabase, const std::string& ADescriptor, std::int64_t ALocationID,
                  std::int64_t ARecordID, const std::string& AName, std::int64_t AInterval = -1) {
  // Negative means "no interval": INTV is then left out, as only tables of type 19 have that
  // column, while 0 is still written as a real interval. The fifth parameter is added together
  // with its placeholder, so the two lists always match.
  const std::string table = VDO_GetPrefixTabName("LOC_" + ADescriptor);
  TVDOParams params{{"P1", std::string("P00001")}, {"P2", ALocationID}, {"P3", ARecordID}, {"P4", AName}};
  std::string sql = "INSERT INTO " + table + " (PRJ_ID, LOCID, RECID, NAME";
  if (AInterval >= 0) {
    sql += ", INTV) VALUES (:P1, :P2, :P3, :P4, :P5)";
    params.push_back({"P5", AInterval});
  } else {
    sql += ") VALUES (:P1, :P2, :P3, :P4)";
  }
  ADatabase.VDODatabase->VDO_ExecuteSQL(sql, params);
}

// Objects of two types: the third demonstration object becomes a "VDEMO2", whose general,
// title (18) and versioned layer (19) tables this test adds; the demonstration type gains a
// layer table (2) once the case without one is seen.
TEST_F(DataHelperObjectsTest, ObjectTypesChooseTheirTablesOnEveryEngine) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids = DemoObjectIDs(database);
    // This query has no type filter, unlike DemoObjectIDs, so three ids guarantee at least three
    // locations. locations[0] and locations[2] belong to ids[0] and ids[2] only as long as the
    // demonstration objects have the lowest LOCIDs. Both lists are read before the third object
    // changes its type; later DemoObjectIDs would find just two.
    const std::vector<std::string> locations =
        ColumnValues(database, "SELECT LOCID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
    ASSERT_EQ(ids.size(), 3U);
    const std::int64_t first = std::stoll(locations[0]);
    const std::int64_t third = std::stoll(locations[2]);

    // The type has to be in the definitions before the tables are added, because AddObjectTable
    // looks it up by its descriptor.
    auto* secondType = static_cast<TGClass_ObjectType*>(database.ObjectTypeDefinitions->GetObjectTypes()->AddClassToCollection(
        TGClass_ObjectType::StaticVarnikClass()));
    secondType->SetDescriptor("VDEMO2");
    AddObjectTable(database, "VDEMO2", "VDEMO2GEN", 1);
    AddObjectTable(database, "VDEMO2", "VDEMO2TIT", 18);
    AddObjectTable(database, "VDEMO2", "VDEMO2VLY", 19);
    // Only LOCTYPE changes, so ids[2] still names the object in every request below.
    database.VDODatabase->VDO_ExecuteSQL("UPDATE VARNIK_LOC_LOCREG SET LOCTYPE = :P1 WHERE INVID = :P2",
                                         {{"P1", std::string("VDEMO2")}, {"P2", ids[2]}});
    // Its general data move to its own type's table.
    database.VDODatabase->VDO_ExecuteSQL(
        "DELETE FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) + " WHERE PRJ_ID = :P1 AND LOCID = :P2",
        {{"P1", std::string("P00001")}, {"P2", third}});
    AddObjectRow(database, "VDEMO2GEN", third, 1, "General 3");
    AddObjectRow(database, "VDEMO2TIT", third, 1, "Title 3");
    // Interval 1 has one row and interval 2 has two, so a request for INTV 2 shows both that
    // "Version 1" is filtered out and that all rows of the wanted interval come back.
    AddObjectRow(database, "VDEMO2VLY", third, 1, "Version 1", 1);
    AddObjectRow(database, "VDEMO2VLY", third, 2, "Version 2a", 2);
    AddObjectRow(database, "VDEMO2VLY", third, 3, "Version 2b", 2);

    THTTP_DataHelper helper;
    // Puts RequestData in front of each case's own flags and reduces the answer to the lines of
    // DatasetRows, so a case names just what sets it apart.
    const auto answer = [&](const std::vector<std::pair<std::string, std::string>>& AFlags, const std::string& AColumn) {
      std::vector<std::pair<std::string, std::string>> fields{{"RequestData", "ObjectData"}};
      fields.insert(fields.end(), AFlags.begin(), AFlags.end());
      TRequest request(fields);
      return DatasetRows(helper.ProduceObjectData(database, request.Params->DataRequest()), AColumn);
    };
    const std::string general(kDemoGeneralDataTable);
    struct TCase {
      const char* What;
      std::vector<std::pair<std::string, std::string>> Flags;
      std::string Column;
      std::vector<std::string> Datasets;
    };
    // In the first case ids[2] is asked for first, so the VDEMO2 dataset leads and the other two
    // objects share the second one. The second case sends "true" in lower case, which must count
    // like "True". In the third, ids[0] has no layer table and ids[2] falls back from type 19 to
    // type 18 for want of an INTV.
    const std::vector<TCase> withoutLayerTable = {
        {"two types, two datasets in order of first appearance",
         {{"ObjectID", ids[2]}, {"ObjectID2", ids[0]}, {"ObjectID3", ids[1]}, {"General", "True"}},
         "INVID",
         {"VDEMO2GEN: " + ids[2], general + ": " + ids[0] + " " + ids[1]}},
        {"General wins over LAYER",
         {{"ObjectID", ids[0]}, {"ObjectID2", ids[2]}, {"LAYER", "True"}, {"General", "true"}},
         "INVID",
         {general + ": " + ids[0], "VDEMO2GEN: " + ids[2]}},
        {"a type without layer table adds nothing; versions without INTV give the titles",
         {{"ObjectID", ids[0]}, {"ObjectID2", ids[2]}, {"LAYER", "True"}},
         "NAME",
         {"VDEMO2TIT: Title 3"}},
        {"INTV picks the versioned layers of that interval, bound",
         {{"ObjectID", ids[2]}, {"LAYER", "True"}, {"INTV", "2"}},
         "NAME",
         {"VDEMO2VLY: Version 2a Version 2b"}},
    };
    // Must run before the layer table is added below: with it, the third case would also get a
    // dataset for ids[0].
    for (const TCase& c : withoutLayerTable) EXPECT_EQ(answer(c.Flags, c.Column), c.Datasets) << c.What;

    AddObjectTable(database, kDemoObjectType, "VDEMOLAY", 2);
    AddObjectRow(database, "VDEMOLAY", first, 1, "Layer 1");
    AddObjectRow(database, "VDEMOLAY", first, 2, "Layer 2");
    EXPECT_EQ(answer({{"ObjectID", ids[2]}, {"ObjectID2", ids[0]}, {"LAYER", "True"}}, "NAME"),
              (std::vector<std::string>{"VDEMO2TIT: Title 3", "VDEMOLAY: Layer 1 Layer 2"}));
    // The second object has no layer rows, but its type now has the table: the dataset is there
    // and empty, whereas a type without the table gives no dataset.
    EXPECT_EQ(answer({{"ObjectID", ids[1]}, {"LAYER", "True"}}, "NAME"), (std::vector<std::string>{"VDEMOLAY:"}));
  });
}

// First a write that tries to change every reserved field together with LONGNAME: it must succeed,
// but for LONGNAME alone. Then come the requests that must be refused with an error number, and an
// unknown type, which is not an error.
TEST_F(DataHelperObjectsTest, SetDataAndNewDataRefuseWhatTheyCannotWrite) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids = DemoObjectIDs(database);
    ASSERT_EQ(ids.size(), 3U);
    THTTP_DataHelper helper;
    TRequest one({{"RequestData", "ObjectData"}, {"ObjectID", ids[1]}, {"General", "True"}});
    auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
    // Starts from a real answer of the helper, so the altered text has the same columns and layout
    // that a client would send back.
    loaded->LoadFromClassJSONString(helper.ProduceObjectData(database, one.Params->DataRequest()));
    nlohmann::json table = nlohmann::json::parse(
        static_cast<TGClass_VarnikDataset*>(loaded->GetVarnikDatasets()->CollectionItemClass(0))->Table());

    // Every reserved field changed in the text sent, in mixed case, those the table lacks added.
    const auto reservedValues = [&](const std::string& ATable, const std::string& AWhere, const TVDOParams& AParams) {
      // Maps each reserved column the table has to its value as text, taken from the first row.
      // Names are compared in upper case because engines report them differently; PostgreSQL folds
      // unquoted names to lower case. No row gives an empty map.
      const TVDOReadResult rows = database.VDODatabase->VDO_ReadSQL("SELECT * FROM " + ATable + " " + AWhere, AParams);
      std::map<std::string, std::string> values;
      for (std::size_t i = 0; i < rows.Fields.size() && !rows.Rows.empty(); ++i) {
        const std::string name = UpperCaseAscii(rows.Fields[i].Name);
        for (const char* reserved : {"PRJ_ID", "LOCID", "RECID", "LOCTYPE", "INVID", "VARNIKGUID", "OPT_PARAM",
                                     "PHYSFILE", "LOCKINFO", "PROJECTGUID"})
          if (name == reserved) {
            // The values are brought to text so that rows from different engines compare alike,
            // whether a number arrives as integer or as real. A value that is neither text nor
            // number becomes the word NULL.
            const TVDOValue& value = rows.Rows[0][i];
            if (const auto* text = std::get_if<std::string>(&value)) values[name] = *text;
            else if (const auto* number = std::get_if<std::int64_t>(&value)) values[name] = std::to_string(*number);
            else if (const auto* real = std::get_if<double>(&value)) values[name] = std::to_string(*real);
            else values[name] = "NULL";
          }
      }
      return values;
    };
    const std::string generalTable = "VARNIK_LOC_" + std::string(kDemoGeneralDataTable);
    // The LOCID is read from the INVID: the four characters after the first six, with leading
    // zeros dropped by stoll, so "0002" gives 2.
    const TVDOParams location{{"P1", std::string("P00001")}, {"P2", std::int64_t{std::stoll(ids[1].substr(6, 4))}}};
    const auto generalBefore = reservedValues(generalTable, "WHERE PRJ_ID = :P1 AND LOCID = :P2", location);
    const auto registryBefore = reservedValues("VARNIK_LOC_LOCREG", "WHERE INVID = :P1", {{"P1", ids[1]}});
    // Guards the comparisons at the end: had the rows not been found, two empty maps would be
    // equal and prove nothing.
    ASSERT_GE(generalBefore.size(), 4U);
    ASSERT_GE(registryBefore.size(), 4U);

    // These are references into table, not copies: each change made through them is in the text
    // that table.dump() produces later, including the second write.
    nlohmann::json& tableObject = table.at("FDBS").at("Manager").at("TableList").at(0);
    nlohmann::json& original = tableObject.at("RowList").at(0).at("Original");
    // The names must match the list in reservedValues, or a field would be changed without being
    // compared. Their mixed case shows that the helper has to recognise them whatever the
    // spelling.
    for (const char* name : {"Prj_ID", "LocID", "RecID", "LocType", "InvID", "VarnikGUID", "Opt_Param", "PhysFile",
                             "LockInfo", "ProjectGUID"}) {
      const std::string upper = UpperCaseAscii(name);
      // A field already in the row is found regardless of case and keeps its kind: a number
      // becomes 99, anything else "P9999". That way the write is not turned down merely for a
      // value of the wrong type.
      bool present = false;
      for (auto it = original.begin(); it != original.end(); ++it) {
        if (UpperCaseAscii(it.key()) != upper) continue;
        present = true;
        *it = it->is_number() ? nlohmann::json(99) : nlohmann::json("P9999");
      }
      if (!present) {
        // A field the row lacks needs both a value and an entry in the column list, so that the
        // table sent describes every field its row carries.
        original[name] = "P9999";
        tableObject.at("ColumnList").push_back({{"class", "Column"}, {"Name", name}, {"DataType", "WideString"}, {"Size", 20}});
      }
    }
    original["LONGNAME"] = "Written";
    helper.WriteSetData(database, one.Params->DataRequest(), table.dump());
    // The target comes from the request's object ID. Had the LOCID or project in the text been
    // used, "Written" would be missing here or stand in another row.
    EXPECT_EQ(ColumnValues(database, "SELECT LONGNAME FROM " + generalTable + " WHERE PRJ_ID = 'P00001' ORDER BY LOCID"),
              (std::vector<std::string>{"Borehole North 1", "Written", "Borehole North 3"}));
    EXPECT_EQ(reservedValues(generalTable, "WHERE PRJ_ID = :P1 AND LOCID = :P2", location), generalBefore);
    EXPECT_EQ(reservedValues("VARNIK_LOC_LOCREG", "WHERE INVID = :P1", {{"P1", ids[1]}}), registryBefore);

    // Two object IDs: 11136, nothing written.
    TRequest two({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}, {"ObjectID2", ids[1]}, {"General", "True"}});
    // No earlier step used "Twice", so a row with that name could come only from the refused call.
    original["LONGNAME"] = "Twice";
    try {
      helper.WriteSetData(database, two.Params->DataRequest(), table.dump());
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11136);
    }
    EXPECT_EQ(ColumnValues(database, "SELECT LONGNAME FROM " + generalTable + " WHERE LONGNAME = 'Twice'"),
              std::vector<std::string>{});

    // NewData without object IDs needs the object type: 11140; an unknown one gives no dataset.
    TRequest noType({{"RequestData", std::string("ObjectData")}});
    try {
      helper.ProduceNewData(database, noType.Params->DataRequest());
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11140);
    }
    TRequest unknownType({{"ObjectType", std::string("UNBEKANNT")}});
    EXPECT_EQ(DatasetRows(helper.ProduceNewData(database, unknownType.Params->DataRequest()), "LONGNAME"), std::vector<std::string>{});
  });
}

// A data-sequence blob as a register stores it: the text zipped as one entry.
std::string ZippedSequence(std::string_view AText) {
  // Zipping replaces the stream's content, so Data and Size afterwards describe the archive. The
  // string is built with an explicit length because zip data contain zero bytes.
  TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
  ZipStreamInPlace(stream, "SND.txt");
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

// Stores zipped texts in a register as blobs and expects the helper to unpack them and answer
// their lines as points, nested in the row of their sequence.
TEST_F(DataHelperObjectsTest, DataSequencesOfARegisterAreUnpackedOnEveryEngine) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids = DemoObjectIDs(database);
    ASSERT_EQ(ids.size(), 3U);

    // The demonstration type gains a sequence register (table type 10) as a type that has one.
    TGClass_ObjectTypeDefinitions& definitions = *database.ObjectTypeDefinitions;
    // Built by hand and not with AddObjectTable, since the register needs SNDID, SNDNAME and the
    // blob column SNDDATA in place of NAME.
    TGClass_TableStructure* sequenceRegister = definitions.AddCoreTableStructure("VDEMOSND");
    sequenceRegister->GetDescription()->SetTab_Type(10);
    TGClass_FieldDefs& fields = *sequenceRegister->GetFieldDefs();
    fields.AddFieldPrjID();
    fields.AddField("LOCID", "N", 4, 0);
    fields.AddField("RECID", "N", 4, 0);
    fields.AddField("SNDID", "N", 4, 0);
    fields.AddField("SNDNAME", "C", 40, 0);
    fields.AddField("SNDDATA", "B", 0, 0);
    definitions.FindObjectType(kDemoObjectType)->AddCoreTableDescriptor("VDEMOSND");
    const std::string table = VDO_GetPrefixTabName("LOC_VDEMOSND");
    database.VDODatabase->CreateTableInDB(fields, table);
    // The texts vary what a reader must cope with: "1,5" has to come out as 1.5, lines end in CRLF
    // or a plain line feed, the blank line gives no point, and "3" without a second column gives a
    // point without a value.
    struct TSequence {
      std::int64_t LocationID, SNDID;
      std::string Text;
    };
    // Object 1 holds two sequences, object 3 one, object 2 none.
    for (const TSequence& s : std::vector<TSequence>{
             {1, 1, "0.5\t10\r\n1,5\t12.25\r\n\r\n"}, {1, 2, "2\t7\n3\n"}, {3, 1, "4\t-1\n"}}) {
      // The row is inserted without its blob, which is put in afterwards by key, so the row has to
      // exist first.
      database.VDODatabase->VDO_ExecuteSQL(
          "INSERT INTO " + table + " (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES (:P1, :P2, :P3, :P4, :P5)",
          {{"P1", std::string("P00001")}, {"P2", s.LocationID}, {"P3", s.SNDID}, {"P4", s.SNDID},
           {"P5", "S" + std::to_string(s.SNDID)}});
      // SNDID belongs in the condition: object 1 has two sequences, and project and LOCID alone
      // would match both rows.
      database.VDODatabase->VDO_PutBlobData(table, "SNDDATA", "PRJ_ID = :W1 AND LOCID = :W2 AND SNDID = :W3",
                                            {{"W1", std::string("P00001")}, {"W2", s.LocationID}, {"W3", s.SNDID}},
                                            ZippedSequence(s.Text));
    }

    // Each register row as ObjectID, SNDID and its points (a missing value reads as absent).
    THTTP_DataHelper helper;
    // Turns a row into text such as "<ObjectID> 1 0.5:10 1.5:12.25". Numbers are written by
    // dump(), so a whole value must arrive as an integer: 10 held as a floating-point number would
    // read 10.0 and fail the comparison.
    const auto sequencesOf = [&](const std::vector<std::pair<std::string, std::string>>& request) {
      TRequest r(request);
      const std::string answer = helper.ProduceObjectData(database, r.Params->DataRequest());
      auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
      loaded->LoadFromClassJSONString(answer);
      std::vector<std::string> rows;
      // An object without sequences may lead to no dataset at all, which counts as no rows; the
      // last case expects exactly that.
      if (loaded->GetVarnikDatasets()->Count() == 0) return rows;
      const auto* dataset = static_cast<TGClass_VarnikDataset*>(loaded->GetVarnikDatasets()->CollectionItemClass(0));
      EXPECT_EQ(dataset->Descriptor(), "VDEMOSND");
      const nlohmann::json json = nlohmann::json::parse(dataset->Table());
      for (const nlohmann::json& row : json.at("FDBS").at("Manager").at("TableList").at(0).at("RowList")) {
        const nlohmann::json& original = row.at("Original");
        std::string text = original.at("ObjectID").get<std::string>() + " " + std::to_string(original.at("SNDID").get<int>());
        for (const nlohmann::json& point : original.at("Datasequence").at("RowList")) {
          const nlohmann::json& p = point.at("Original");
          text += " " + p.at("Depth").dump() + ":" + (p.contains("Value") ? p.at("Value").dump() : std::string("-"));
        }
        rows.push_back(text);
      }
      return rows;
    };
    struct Case {
      std::vector<std::pair<std::string, std::string>> Request;
      std::vector<std::string> Rows;
    };
    const std::vector<Case> cases{
        // Objects in request order, an object without sequences adds no row.
        {{{"ObjectID", ids[2]}, {"ObjectID2", ids[1]}, {"ObjectID3", ids[0]}, {"Datasequence", "True"}},
         {ids[2] + " 1 4:-1", ids[0] + " 1 0.5:10 1.5:12.25", ids[0] + " 2 2:7 3:-"}},
        // "SNDID" picks one sequence of each object, bound.
        {{{"ObjectID", ids[0]}, {"ObjectID2", ids[2]}, {"Datasequence", "True"}, {"SNDID", "2"}}, {ids[0] + " 2 2:7 3:-"}},
        {{{"ObjectID", ids[1]}, {"Datasequence", "True"}}, {}},
    };
    for (const Case& c : cases) {
      // Names the case by its first object ID and its last value, enough to tell the cases apart
      // in a failure message.
      SCOPED_TRACE(c.Request.front().second + " " + c.Request.back().second);
      std::vector<std::pair<std::string, std::string>> request{{"RequestData", "ObjectData"}};
      request.insert(request.end(), c.Request.begin(), c.Request.end());
      EXPECT_EQ(sequencesOf(request), c.Rows);
    }
    // A text against the integer SNDID: the engine's own answer (an error, no row, or the row of
    // its leading number on MariaDB), never another sequence.
    try {
      // Were the value joined into the SQL text, "1 OR 1=1" would also match sequence 2, whose row
      // differs from the one expected. The loop passes on no rows, and the empty catch accepts an
      // engine that rejects the comparison.
      for (const std::string& row :
           sequencesOf({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}, {"Datasequence", "True"}, {"SNDID", "1 OR 1=1"}}))
        EXPECT_EQ(row, ids[0] + " 1 0.5:10 1.5:12.25");
    } catch (const EVarnikError&) {
    }
  });
}

}  // namespace
}  // namespace varnik
