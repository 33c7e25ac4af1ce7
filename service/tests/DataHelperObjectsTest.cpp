// Object data, SetData and NewData of the data helper on every test engine, over the
// demonstration objects: datasets per table, the request's order, a write read back and a failed
// one undone, and the data sequences of a register.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/ProjectDefinitions.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/DemoObjects.h"
#include "objects/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "service/data/DataContainer.h"
#include "service/data/DataHelper.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "sql/BASDatabase.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

void ProvideDataObjectClasses() {
  ProvideObjectClasses();
  ProvideDataContainerClasses();
}
// Offered before the database-model fixture registers the class lists.
using TDataObjectClassesProvided = TClassesProvided<&ProvideDataObjectClasses>;

class DataHelperObjectsTest : private TDataObjectClassesProvided, public TModelDatabaseTest {
 protected:
  DataHelperObjectsTest() : TModelDatabaseTest("dhobj") {}

  static void OpenWithDemoObjects(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Demo", "Varnik", "", {}, error)) << error;
    database.PROJECT_Create(*params);
    CreateDemoObjects(database, "P00001");
  }

  static std::vector<std::string> Values(TGClass_Database& database, const std::string& statement) {
    TStringList values;
    database.VDODatabase->ReadFieldValues(statement, values);
    std::vector<std::string> result;
    for (std::int32_t i = 0; i < values.Count(); ++i) result.push_back(values[i]);
    return result;
  }

  // The request's parameters as the worker prepares them (no web site needed here).
  struct TRequest {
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
    THTTPRequest Request;
    std::unique_ptr<TRequestParams> Params;
  };

  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DataHelperObjectsTest, ObjectDataSetDataAndNewDataOnEveryEngine) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids =
        Values(database, "SELECT INVID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
    ASSERT_EQ(ids.size(), 3U);
    THTTP_DataHelper helper;

    // Two objects of one type: one dataset, their rows in request order, INVID last.
    TRequest two({{"RequestData", "ObjectData"}, {"ObjectID", ids[2]}, {"ObjectID2", ids[0]}, {"General", "True"}});
    const std::string answer = helper.ProduceObjectData(database, *two.Params);
    EXPECT_EQ(Count(answer, "Borehole North"), 2U) << answer;
    EXPECT_LT(answer.find("Borehole North 3"), answer.find("Borehole North 1")) << answer;
    EXPECT_EQ(answer.find("Borehole North 2"), std::string::npos);
    EXPECT_NE(answer.find(std::string(kDemoGeneralDataTable)), std::string::npos);

    // Neither flag: nothing; no object ID: 10358.
    TRequest none({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}});
    EXPECT_EQ(helper.ProduceObjectData(database, *none.Params), "");
    TRequest noID({{"RequestData", "ObjectData"}, {"General", "True"}});
    try {
      helper.ProduceObjectData(database, *noID.Params);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 10358);
    }

    // SetData writes back what object data answered, changed; reserved fields stay.
    TRequest one({{"RequestData", "ObjectData"}, {"ObjectID", ids[1]}, {"General", "True"}});
    const auto read = [&] {
      const std::string container = helper.ProduceObjectData(database, *one.Params);
      auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
      loaded->LoadFromClassJSONString(container);
      return static_cast<TGClass_VarnikDataset*>(loaded->GetVarnikDatasets()->CollectionItemClass(0))->Table();
    };
    std::string table = read();
    const std::size_t at = table.find("Borehole North 2");
    ASSERT_NE(at, std::string::npos) << table;
    table.replace(at, 16, "Borehole Renamed");
    helper.WriteSetData(database, *one.Params, table);
    EXPECT_EQ(Values(database, "SELECT LONGNAME FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) +
                                   " WHERE PRJ_ID = 'P00001' ORDER BY LOCID"),
              (std::vector<std::string>{"Borehole North 1", "Borehole Renamed", "Borehole North 3"}));
    EXPECT_EQ(read(), table);

    // A field the definitions know but the table lacks is left out of the write.
    database.ObjectTypeDefinitions->FindObjectTypeCoreStructure(kDemoObjectType, 1, false)
        ->GetFieldDefs()
        ->AddTextFieldDef("NOTINTABLE", 20, "Not in the table");
    std::string extended = table;
    const std::size_t renamed = extended.find("Borehole Renamed");
    extended.replace(renamed, 16, "Borehole Again");
    const std::size_t original = extended.find("\"Original\":{");
    ASSERT_NE(original, std::string::npos);
    extended.insert(original + 12, "\"NOTINTABLE\":\"x\",");
    helper.WriteSetData(database, *one.Params, extended);
    EXPECT_EQ(Values(database, "SELECT LONGNAME FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) +
                                   " WHERE PRJ_ID = 'P00001' AND LOCID = 2"),
              (std::vector<std::string>{"Borehole Again"}));

    // Data sequences: the demonstration type has no sequence register, so no dataset.
    TRequest sequences({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}, {"Datasequence", "True"}});
    EXPECT_EQ(helper.ProduceObjectData(database, *sequences.Params), "");

    // A text that is no dataset: 11177.
    try {
      helper.WriteSetData(database, *one.Params, "{kaputt");
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11177);
    }

    // NewData: the main table's columns without rows; an object ID gives no dataset.
    TRequest type({{"ObjectType", std::string(kDemoObjectType)}});
    const std::string empty = helper.ProduceNewData(database, *type.Params);
    EXPECT_NE(empty.find("LONGNAME"), std::string::npos) << empty;
    EXPECT_EQ(empty.find("Borehole"), std::string::npos);
    TRequest withID({{"ObjectID", ids[0]}});
    EXPECT_EQ(helper.ProduceNewData(database, *withID.Params).find("LONGNAME"), std::string::npos);
  });
}

TEST_F(DataHelperObjectsTest, AFailedSetDataLeavesNoHalfWrite) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    // The registry, written after the main table, refuses through a trigger (SQLite's and
    // PostgreSQL's forms).
    const TVDO_ProviderType engine = database.VDODatabase->GetProviderType();
    if (engine != ProviderType_SQLite && engine != ProviderType_PostGre) return;
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids =
        Values(database, "SELECT INVID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
    ASSERT_EQ(ids.size(), 3U);
    if (engine == ProviderType_SQLite) {
      database.VDODatabase->VDO_ExecuteSQL(
          "CREATE TRIGGER VARNIK_REFUSE BEFORE UPDATE ON VARNIK_LOC_LOCREG BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
      database.VDODatabase->VDO_ExecuteSQL(
          "CREATE OR REPLACE FUNCTION VARNIK_REFUSE() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
          "LANGUAGE plpgsql");
      database.VDODatabase->VDO_ExecuteSQL(
          "CREATE TRIGGER VARNIK_REFUSE BEFORE UPDATE ON VARNIK_LOC_LOCREG FOR EACH ROW EXECUTE FUNCTION VARNIK_REFUSE()");
    }
    const std::string table =
        R"({"FDBS":{"Version":15,"Manager":{"TableList":[{"class":"Table","Name":"T","ColumnList":[)"
        R"({"class":"Column","Name":"LONGNAME","DataType":"WideString","Size":80}],"RowList":[)"
        R"({"class":"Row","RowState":"Unchanged","Original":{"LONGNAME":"Half Written"}}]}]}}})";
    TRequest one({{"RequestData", "ObjectData"}, {"ObjectID", ids[1]}, {"General", "True"}});
    THTTP_DataHelper helper;
    EXPECT_THROW(helper.WriteSetData(database, *one.Params, table), EVarnikError);
    EXPECT_EQ(Values(database, "SELECT LONGNAME FROM VARNIK_LOC_" + std::string(kDemoGeneralDataTable) +
                                   " WHERE PRJ_ID = 'P00001' AND LOCID = 2"),
              (std::vector<std::string>{"Borehole North 2"}));
    if (engine == ProviderType_SQLite) {
      database.VDODatabase->VDO_ExecuteSQL("DROP TRIGGER VARNIK_REFUSE");
    } else {
      database.VDODatabase->VDO_ExecuteSQL("DROP TRIGGER VARNIK_REFUSE ON VARNIK_LOC_LOCREG");
      database.VDODatabase->VDO_ExecuteSQL("DROP FUNCTION VARNIK_REFUSE()");
    }
  });
}

// A data-sequence blob as a register stores it: the text zipped as one entry.
std::string ZippedSequence(std::string_view AText) {
  TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
  ZipStreamInPlace(stream, "SND.txt");
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

TEST_F(DataHelperObjectsTest, DataSequencesOfARegisterAreUnpackedOnEveryEngine) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithDemoObjects(database);
    const std::vector<std::string> ids =
        Values(database, "SELECT INVID FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID");
    ASSERT_EQ(ids.size(), 3U);

    // The demonstration type gains a sequence register (table type 10) as a type that has one.
    TGClass_ObjectTypeDefinitions& definitions = *database.ObjectTypeDefinitions;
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
    struct TSequence {
      std::int64_t LocationID, SNDID;
      std::string Text;
    };
    // Object 1 holds two sequences, object 3 one, object 2 none.
    for (const TSequence& s : std::vector<TSequence>{
             {1, 1, "0.5\t10\r\n1,5\t12.25\r\n\r\n"}, {1, 2, "2\t7\n3\n"}, {3, 1, "4\t-1\n"}}) {
      database.VDODatabase->VDO_ExecuteSQL(
          "INSERT INTO " + table + " (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES (:P1, :P2, :P3, :P4, :P5)",
          {{"P1", std::string("P00001")}, {"P2", s.LocationID}, {"P3", s.SNDID}, {"P4", s.SNDID},
           {"P5", "S" + std::to_string(s.SNDID)}});
      database.VDODatabase->VDO_PutBlobData(table, "SNDDATA", "PRJ_ID = :W1 AND LOCID = :W2 AND SNDID = :W3",
                                            {{"W1", std::string("P00001")}, {"W2", s.LocationID}, {"W3", s.SNDID}},
                                            ZippedSequence(s.Text));
    }

    // Each register row as ObjectID, SNDID and its points (a missing value reads as absent).
    THTTP_DataHelper helper;
    const auto sequencesOf = [&](const std::vector<std::pair<std::string, std::string>>& request) {
      TRequest r(request);
      const std::string answer = helper.ProduceObjectData(database, *r.Params);
      auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikDataContainer>();
      loaded->LoadFromClassJSONString(answer);
      std::vector<std::string> rows;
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
      SCOPED_TRACE(c.Request.front().second + " " + c.Request.back().second);
      std::vector<std::pair<std::string, std::string>> request{{"RequestData", "ObjectData"}};
      request.insert(request.end(), c.Request.begin(), c.Request.end());
      EXPECT_EQ(sequencesOf(request), c.Rows);
    }
    // A text against the integer SNDID: the engine's own answer (an error, no row, or the row of
    // its leading number on MariaDB), never another sequence.
    try {
      for (const std::string& row :
           sequencesOf({{"RequestData", "ObjectData"}, {"ObjectID", ids[0]}, {"Datasequence", "True"}, {"SNDID", "1 OR 1=1"}}))
        EXPECT_EQ(row, ids[0] + " 1 0.5:10 1.5:12.25");
    } catch (const EVarnikError&) {
    }
  });
}

}  // namespace
}  // namespace varnik
