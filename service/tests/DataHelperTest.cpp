// The data helper's pieces: the dataset JSON and CSV forms pinned by golden texts, and bound
// statement values against a real engine.
#include "service/data/DataHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/model/DataSequenceBlob.h"
#include "service/data/DataContainer.h"
#include "sql/SqlClasses.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

const std::vector<TVDOFieldDesc> kFields{{"ID", ftInteger, 0},        {"NAME", ftWideString, 40},
                                         {"WERT", ftFloat, 0},        {"DATUM", ftDateTime, 0},
                                         {"DATEN", ftBlob, 0}};
const std::vector<std::vector<TVDOValue>> kRows{
    {std::int64_t{1}, std::string("A/\"b\"\r\n\x01"), 0.1, std::string("24.12.2020 13:05:09"), std::string("\x01\x02")},
    {std::int64_t{2}, std::monostate{}, 2.5e-7, std::monostate{}, std::monostate{}},
};

// The golden answers lie in service/tests/golden, read as bytes.
std::string GoldenText(std::string_view AName) {
  return FileText(std::filesystem::path(VARNIK_SOURCE_DIR) / "service/tests/golden" / AName);
}

TEST(DataHelperForms, DatasetJSONMatchesItsGoldenText) {
  TDatasetJSONWriter writer("Probe");
  writer.Fields(kFields);
  for (const auto& row : kRows) writer.Row(row);
  const std::string golden = GoldenText("Dataset.json");
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(writer.Finish(), golden);
}

// A data-sequence blob as the register stores it: the text zipped as one entry.
std::string ZippedSequence(std::string_view AText) {
  TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
  ZipStreamInPlace(stream, "SND.txt");
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

TEST(DataHelperForms, DataSequencesAreUnpackedIntoNestedTables) {
  const std::vector<TVDOFieldDesc> registerFields{
      {"PRJ_ID", ftString, 6}, {"SNDID", ftInteger, 0}, {"SNDDATA", ftBlob, 0}, {"INVID", ftString, 16}};
  TDataSequenceDatasetWriter writer("SNDREG");
  writer.Fields(registerFields);
  // Empty lines are skipped, "," reads as ".", a line without a tab has no value.
  writer.Row({std::string("P00001"), std::int64_t{7}, ZippedSequence("1,5\t2\r\n\r\n3\n4\tx\n"), std::string("P000010001")});
  // An empty blob gives an empty nested table.
  writer.Row({std::string("P00001"), 8.0, std::string(), std::string("P000010002")});
  const std::string nested =
      R"({"class":"Table","Name":"Datasequence","ColumnList":[{"class":"Column","Name":"Depth","DataType":"Double"},)"
      R"({"class":"Column","Name":"Value","DataType":"Double"}],"RowList":[)";
  EXPECT_EQ(writer.Finish(),
            R"({"FDBS":{"Version":15,"Manager":{"TableList":[{"class":"Table","Name":"SNDREG","ColumnList":[)"
            R"({"class":"Column","Name":"ObjectID","DataType":"WideString","Size":16},)"
            R"({"class":"Column","Name":"SNDID","DataType":"Int32"},)"
            R"({"class":"Column","Name":"Datasequence","DataType":"DataSet"}],"RowList":[)"
            R"({"class":"Row","RowState":"Unchanged","Original":{"ObjectID":"P000010001","SNDID":7,"Datasequence":)" +
                nested +
                R"({"class":"Row","RowState":"Unchanged","Original":{"Depth":1.5,"Value":2}},)"
                R"({"class":"Row","RowID":1,"RowState":"Unchanged","Original":{"Depth":3}},)"
                R"({"class":"Row","RowID":2,"RowState":"Unchanged","Original":{"Depth":4}}]}}},)"
                R"({"class":"Row","RowID":1,"RowState":"Unchanged","Original":{"ObjectID":"P000010002","SNDID":8,)"
                R"("Datasequence":)" +
                nested + R"(]}}}]}]}}})");

  // Rows without a blob column give no dataset; an archive without entries is refused.
  TDataSequenceDatasetWriter noBlob("SNDREG");
  noBlob.Fields({{"SNDID", ftInteger, 0}, {"INVID", ftString, 16}});
  noBlob.Row({std::int64_t{1}, std::string("P000010001")});
  EXPECT_EQ(noBlob.Finish(), "");
  EXPECT_EQ(DataSequencePoints("").size(), 0U);
  try {
    DataSequenceBlobText(std::string_view("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22));
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 2916);
  }
}

TEST(DataHelperForms, CSVMatchesItsGoldenTextWithTheSiteSettings) {
  struct Case {
    std::string Delimiter, Separator, GoldenFile;
  };
  // Empty settings mean '"' and ','; only the first character of a setting counts.
  const std::vector<Case> cases{{"", "", "Dataset.csv"}, {"'x", ";y", "DatasetSiteSettings.csv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.GoldenFile);
    TDatasetCSVWriter writer(c.Delimiter, c.Separator);
    writer.Fields(kFields);
    for (const auto& row : kRows) writer.Row(row);
    const std::string golden = GoldenText(c.GoldenFile);
    ASSERT_NE(golden.find("\r\n"), std::string::npos) << "the golden file lost its CR LF";
    EXPECT_EQ(writer.Finish(), golden);
  }
}

TEST(DataHelperForms, ANewDatasetHoldsJSONAndAnEmptyContainerStillAnswers) {
  RegisterCoreClassesOnce(&ProvideDataContainerClasses);
  TGClass_VarnikDataContainer container;
  container.InitProperties();
  const std::string empty = container.SaveToClassJSONString();
  EXPECT_NE(empty.find("VarnikDatasets"), std::string::npos);
  TGClass_VarnikDataset& dataset = container.AddDataset("BOHRUNG", "{}");
  EXPECT_EQ(dataset.GetDataFormat(), sfJSON);
  EXPECT_NE(container.SaveToClassJSONString().find("BOHRUNG"), std::string::npos);
}

class DataHelperEngineTest : public TTempFolderTest {
 protected:
  DataHelperEngineTest() : TTempFolderTest("datahelper") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    PutFileText(PathOf("Daten.db"), "");
  }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DataHelperEngineTest, BoundValuesFindExactlyTheirRowsOnEveryEngine) {
  const std::string statement = "SELECT PRJ_ID, NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID = '<#Param Name=PRJID>' ORDER BY NR";
  for (const TTestEngine& engine : TestEngines(PathOf("Daten.db"))) {
    SCOPED_TRACE(engine.Name);
    try {
      TVDODatabase db(FDC_DataBase, "Daten");
      db.VDO_OpenConnection(engine.ConnectionString, "", true);
      try {
        db.VDO_ExecuteSQL("DROP TABLE VARNIK_RAW_PROBE");
      } catch (const EVarnikError&) {  // not there
      }
      db.VDO_ExecuteSQL("CREATE TABLE VARNIK_RAW_PROBE (PRJ_ID VARCHAR(20), NR INTEGER)");
      db.VDO_ExecuteSQL("INSERT INTO VARNIK_RAW_PROBE (PRJ_ID, NR) VALUES ('DEMO01', 1)");
      db.VDO_ExecuteSQL("INSERT INTO VARNIK_RAW_PROBE (PRJ_ID, NR) VALUES ('DEMO02', 2)");
      struct Case {
        std::string Value;
        std::string Expected;
      };
      for (const Case& c : std::vector<Case>{{"DEMO01", "\"PRJ_ID\",\"NR\"\r\n\"DEMO01\",1\r\n"},
                                             {"x' OR '1'='1", "\"PRJ_ID\",\"NR\"\r\n"}}) {
        const TBoundRawStatement bound =
            ExpandRawDataStatement(statement, [&](std::string_view) { return c.Value; });
        std::string csv = DataSetToCSV(db, bound.SQL, bound.Params, "", "");
        // Engines differ only in the letter case of the names.
        EXPECT_TRUE(SameTextAscii(csv, c.Expected)) << csv;
      }
      // A text value against an integer column: the engine's own answer, an error or no row,
      // never a row it does not hold.
      try {
        const std::string json =
            DataSetToJSON(db, "SELECT NR FROM VARNIK_RAW_PROBE WHERE NR = :P1", {{"P1", std::string("1 OR 1=1")}}, "");
        EXPECT_EQ(json.find("\"NR\":2"), std::string::npos) << json;
      } catch (const EVarnikError&) {
      }
      // What stays text reaches the engine as written beside the bound values: a "Param" inside
      // a longer literal, a time literal, and on PostgreSQL a cast.
      struct TextCase {
        std::string Statement, Value, Expected;
        bool PostgreSQLOnly;
      };
      for (const TextCase& c : std::vector<TextCase>{
               {"SELECT NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID LIKE '%<#Param Name=N>%'", "MO02", "\"NR\"\r\n2\r\n", false},
               {"SELECT NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID LIKE '%<#Param Name=N>%'", "' OR ''='", "\"NR\"\r\n", false},
               {"SELECT NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID = '<#Param Name=P>' AND '12:30' = '12:30'", "DEMO01",
                "\"NR\"\r\n1\r\n", false},
               {"SELECT NR::text AS T, '12:30' AS C FROM VARNIK_RAW_PROBE WHERE PRJ_ID = <#Param Name=P> AND NR::text = '2'",
                "DEMO02", "\"T\",\"C\"\r\n\"2\",\"12:30\"\r\n", true},
           }) {
        if (c.PostgreSQLOnly && engine.Name != "PostgreSQL") continue;
        SCOPED_TRACE(c.Statement + " / " + c.Value);
        const TBoundRawStatement bound = ExpandRawDataStatement(c.Statement, [&](std::string_view) { return c.Value; });
        const std::string csv = DataSetToCSV(db, bound.SQL, bound.Params, "", "");
        EXPECT_TRUE(SameTextAscii(csv, c.Expected)) << csv;
      }
      db.VDO_ExecuteSQL("DROP TABLE VARNIK_RAW_PROBE");
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
    }
  }
}

}  // namespace
}  // namespace varnik
