// Object data, SetData and NewData of the data helper on every test engine, over the
// demonstration objects: datasets per table, the request's order, and a write read back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/util/VarnikError.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableStructure.h"
#include "objects/DemoObjects.h"
#include "objects/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "service/data/DataContainer.h"
#include "service/data/DataHelper.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "sql/BASDatabase.h"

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
    THTTP_DataHelper helper(nullptr, nullptr);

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

}  // namespace
}  // namespace varnik
