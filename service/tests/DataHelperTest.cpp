// The data helper's pieces: the dataset JSON and CSV forms pinned by golden texts, and bound
// statement values and kept connections against a real engine.
#include "service/data/DataHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/tests/support/ZipHeaders.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/model/DataSequenceBlob.h"
#include "model/documents/DocumentItem.h"
#include "service/data/DataContainer.h"
#include "sql/SqlClasses.h"
#include "service/tests/support/RecordingAnswerStream.h"
#include "sql/tests/support/EngineServers.h"
#include "sql/tests/support/ServerSessions.h"

namespace varnik {
namespace {

// One column of each kind the writers have to tell apart. The values of a row in kRows stand in
// this order, so a column added here needs a value in both rows and new golden files.
const std::vector<TVDOFieldDesc> kFields{{"ID", ftInteger, 0},        {"NAME", ftWideString, 40},
                                         {"WERT", ftFloat, 0},        {"DATUM", ftDateTime, 0},
                                         {"DATEN", ftBlob, 0}};
// The first row carries what needs care in a text form: a slash, quotes, CR LF, a control
// character, a fraction and a two-byte blob. The second has nulls (std::monostate) in all but ID
// and WERT, and a number small enough to raise the question of an exponent. The JSON golden file
// and both CSV ones are built from these rows.
const std::vector<std::vector<TVDOValue>> kRows{
    {std::int64_t{1}, std::string("A/\"b\"\r\n\x01"), 0.1, std::string("24.12.2020 13:05:09"), std::string("\x01\x02")},
    {std::int64_t{2}, std::monostate{}, 2.5e-7, std::monostate{}, std::monostate{}},
};

// The golden answers lie in service/tests/golden, read as bytes.
std::string GoldenText(std::string_view AName) {
  // The path starts at the source directory compiled in, so the tests do not depend on the folder
  // they are started from.
  return FileText(std::filesystem::path(VARNIK_SOURCE_DIR) / "service/tests/golden" / AName);
}

TEST(DataHelperForms, DatasetJSONMatchesItsGoldenText) {
  TDatasetJSONWriter writer("Probe");
  writer.Fields(kFields);
  for (const auto& row : kRows) writer.Row(row);
  const std::string golden = GoldenText("Dataset.json");
  // Ends the test here, so an empty golden file is told apart from a writer that gives the wrong
  // text.
  ASSERT_FALSE(golden.empty());
  EXPECT_EQ(writer.Finish(), golden);
}

// A data-sequence blob as the register stores it: the text zipped as one entry.
std::string ZippedSequence(std::string_view AText) {
  // ZipStreamInPlace replaces the stream's content, so Data and Size are read only after it. The
  // size is passed on explicitly because an archive contains NUL bytes, at which a plain C string
  // would end.
  TVarnikStream stream(std::vector<std::uint8_t>(AText.begin(), AText.end()));
  ZipStreamInPlace(stream, "SND.txt");
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

TEST(DataHelperForms, DataSequencesAreUnpackedIntoNestedTables) {
  // The writer picks columns by role and not by position: INVID comes out first as ObjectID with
  // its size 16, SNDID keeps its name, the blob becomes the nested Datasequence, and PRJ_ID does
  // not appear in the answer at all.
  const std::vector<TVDOFieldDesc> registerFields{
      {"PRJ_ID", ftString, 6}, {"SNDID", ftInteger, 0}, {"SNDDATA", ftBlob, 0}, {"INVID", ftString, 16}};
  TDataSequenceDatasetWriter writer("SNDREG");
  writer.Fields(registerFields);
  // Empty lines are skipped, "," reads as ".", a line without a tab has no value.
  writer.Row({std::string("P00001"), std::int64_t{7}, ZippedSequence("1,5\t2\r\n\r\n3\n4\tx\n"), std::string("P000010001")});
  // An empty blob gives an empty nested table.
  writer.Row({std::string("P00001"), 8.0, std::string(), std::string("P000010002")});
  // The head of a nested table, left open after "RowList":[ so that each expected row adds its own
  // points and closes it. For the first blob, "1,5\t2" gives Depth 1.5 and Value 2, "3" gives a
  // Depth alone, and "4\tx" gives Depth 4 without a Value because x is no number.
  const std::string nested =
      R"({"class":"Table","Name":"Datasequence","ColumnList":[{"class":"Column","Name":"Depth","DataType":"Double"},)"
      R"({"class":"Column","Name":"Value","DataType":"Double"}],"RowList":[)";
  // RowID is left out for the first row of a table and counts from 1 after it, starting afresh in
  // each nested table. The SNDID bound as the double 8.0 is written as the integer 8.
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
  // Without an ftBlob column Finish gives an empty string, even though a row has been written.
  noBlob.Fields({{"SNDID", ftInteger, 0}, {"INVID", ftString, 16}});
  noBlob.Row({std::int64_t{1}, std::string("P000010001")});
  EXPECT_EQ(noBlob.Finish(), "");
  EXPECT_EQ(DataSequencePoints("").size(), 0U);
  try {
    // These 22 bytes are a whole ZIP archive with no entries: just the end record, its signature
    // followed by 18 zero bytes. The length is given because the text would otherwise end at the
    // first zero.
    DataSequenceBlobText(std::string_view("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22));
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 2916);
  }
}

// A blob that declares more than a stored document may expand to fails its row, before the
// object data's answer is sent, so the request answers the error form.
TEST(DataHelperForms, ADataSequenceOverTheDocumentCapFailsItsRow) {
  // The archive is a real one of a few bytes and only the size it declares is changed. The refusal
  // therefore has to come from the declared size, and the test needs no huge text.
  std::string blob = ZippedSequence("1\t2\n");
  std::vector<std::uint8_t> bytes(blob.begin(), blob.end());
  // One byte over the cap is the smallest size that must be refused. The cast fits the 32-bit size
  // field of a ZIP header.
  PatchUncompressedSize(bytes, static_cast<std::uint32_t>(kMaxExpandedDocumentSize + 1));
  blob.assign(bytes.begin(), bytes.end());
  TDataSequenceDatasetWriter writer("SNDREG");
  writer.Fields({{"SNDID", ftInteger, 0}, {"SNDDATA", ftBlob, 0}, {"INVID", ftString, 16}});
  try {
    // Row itself has to throw. An error that came only from Finish would be too late, so the
    // failure is recorded directly after this call.
    writer.Row({std::int64_t{1}, blob, std::string("P000010001")});
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    // The message has to name the cap in figures, so that the reader learns the limit that was
    // passed.
    EXPECT_NE(std::string(e.what()).find(std::to_string(kMaxExpandedDocumentSize)), std::string::npos) << e.what();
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
  // The classes are registered before the container is made, and InitProperties runs before it is
  // first saved.
  RegisterCoreClassesOnce(&ProvideDataContainerClasses);
  TGClass_VarnikDataContainer container;
  container.InitProperties();
  const std::string empty = container.SaveToClassJSONString();
  EXPECT_NE(empty.find("VarnikDatasets"), std::string::npos);
  TGClass_VarnikDataset& dataset = container.AddDataset("BOHRUNG", "{}");
  EXPECT_EQ(dataset.GetDataFormat(), sfJSON);
  EXPECT_NE(container.SaveToClassJSONString().find("BOHRUNG"), std::string::npos);
}

// Tests that run the same statements on each engine TestEngines offers. Each test makes its table
// through OpenWithTable and drops it at the end of its try block.
class DataHelperEngineTest : public TTempFolderTest {
 protected:
  DataHelperEngineTest() : TTempFolderTest("datahelper") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    PutFileText(PathOf("Daten.db"), "");
  }
  // The engine's connection with the table made anew (whatever an earlier run left) holding
  // one row per entry of AValues.
  std::unique_ptr<TVDODatabase> OpenWithTable(const TTestEngine& AEngine, const std::string& ATable,
                                              const std::string& AColumns, const std::string& ANames,
                                              const std::vector<std::string>& AValues) const {
    // The caller owns the open connection. Columns, names and values are pasted into the SQL as
    // they stand, so a text value brings its own quotes, as in "'DEMO01', 1".
    auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Daten");
    db->VDO_OpenConnection(AEngine.ConnectionString, "", true);
    // A test that throws midway never reaches its own DROP, so a table can be left over on a
    // server. Dropping first clears it, and the error raised when there is no such table is
    // expected.
    try {
      db->VDO_ExecuteSQL("DROP TABLE " + ATable);
    } catch (const EVarnikError&) {  // not there
    }
    db->VDO_ExecuteSQL("CREATE TABLE " + ATable + " (" + AColumns + ")");
    for (const std::string& values : AValues)
      db->VDO_ExecuteSQL("INSERT INTO " + ATable + " (" + ANames + ") VALUES (" + values + ")");
    return db;
  }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DataHelperEngineTest, BoundValuesFindExactlyTheirRowsOnEveryEngine) {
  // The tag stands inside quotes, yet its value must be bound and not pasted. Pasted, the value x'
  // OR '1'='1 would give PRJ_ID = 'x' OR '1'='1', which is true for both rows; bound, it matches
  // none and only the header line remains.
  const std::string statement = "SELECT PRJ_ID, NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID = '<#Param Name=PRJID>' ORDER BY NR";
  for (const TTestEngine& engine : TestEngines(PathOf("Daten.db"))) {
    SCOPED_TRACE(engine.Name);
    // The try lies inside the loop, so an error on one engine is reported under its name and the
    // others are still tested.
    try {
      std::unique_ptr<TVDODatabase> opened = OpenWithTable(engine, "VARNIK_RAW_PROBE", "PRJ_ID VARCHAR(20), NR INTEGER",
                                                           "PRJ_ID, NR", {"'DEMO01', 1", "'DEMO02', 2"});
      TVDODatabase& db = *opened;
      struct Case {
        std::string Value;
        std::string Expected;
      };
      for (const Case& c : std::vector<Case>{{"DEMO01", "\"PRJ_ID\",\"NR\"\r\n\"DEMO01\",1\r\n"},
                                             {"x' OR '1'='1", "\"PRJ_ID\",\"NR\"\r\n"}}) {
        // The lambda answers with the case's value whatever parameter name it is asked for. SQL
        // and Params of the result belong together and are passed on as a pair.
        const TBoundRawStatement bound =
            ExpandRawDataStatement(statement, [&](std::string_view) { return c.Value; });
        std::string csv = DataSetToCSV(db, bound.SQL, bound.Params, "", "");
        // Engines differ only in the letter case of the names.
        EXPECT_TRUE(SameTextAscii(csv, c.Expected)) << csv;
      }
      // A text value against an integer column: the engine's own answer, an error or no row,
      // never a row it does not hold.
      try {
        // Pasted into the statement, "1 OR 1=1" would return both rows, so row 2 is the sign of a
        // failure. Row 1 is not checked for, since an engine may turn the text into the number 1
        // by its leading digit.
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
      // "MO02" inside the LIKE pattern finds DEMO02, hence NR 2. The value ' OR ''=' would, if
      // pasted, give LIKE '%' OR ''='%' and so match both rows. The literal '12:30' and the cast
      // NR::text contain colons that must not be taken for the start of a bound parameter such as
      // :P1.
      for (const TextCase& c : std::vector<TextCase>{
               {"SELECT NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID LIKE '%<#Param Name=N>%'", "MO02", "\"NR\"\r\n2\r\n", false},
               {"SELECT NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID LIKE '%<#Param Name=N>%'", "' OR ''='", "\"NR\"\r\n", false},
               {"SELECT NR FROM VARNIK_RAW_PROBE WHERE PRJ_ID = '<#Param Name=P>' AND '12:30' = '12:30'", "DEMO01",
                "\"NR\"\r\n1\r\n", false},
               {"SELECT NR::text AS T, '12:30' AS C FROM VARNIK_RAW_PROBE WHERE PRJ_ID = <#Param Name=P> AND NR::text = '2'",
                "DEMO02", "\"T\",\"C\"\r\n\"2\",\"12:30\"\r\n", true},
           }) {
        // The :: cast is PostgreSQL syntax and would be an error elsewhere.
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

TEST(DataHelperForms, RawDataJSONReplacesBrokenUTF8) {
  TDatasetJSONWriter writer("");
  writer.Fields({{"NAME", ftWideString, 0}});
  // F6 and DF are not valid UTF-8 here, and each becomes one replacement character, EF BF BD,
  // while the valid pair C3 A4 passes unchanged. The literal is split before "e" because a hex
  // escape would otherwise take that letter in as another digit.
  writer.Row({std::string("Gr\xF6\xDF" "e \xC3\xA4")});  // Windows-1252 bytes, then a valid umlaut
  EXPECT_EQ(writer.TableJSON(),
            "{\"class\":\"Table\",\"ColumnList\":[{\"class\":\"Column\",\"Name\":\"NAME\",\"DataType\":\"WideString\"}],"
            "\"RowList\":[{\"class\":\"Row\",\"RowState\":\"Unchanged\",\"Original\":{\"NAME\":\"Gr\xEF\xBF\xBD\xEF\xBF\xBD" "e \xC3\xA4\"}}]}");
}

// Rows of a table of ARows rows (NR, NAME) on a fresh SQLite file.
class RawDataStreamTest : public TTempFolderTest {
 protected:
  // SQLite accepts an empty file as an empty database. The 3000 inserts share one transaction, as
  // SQLite would otherwise commit each on its own, which is slow. Each NAME is about 50 bytes with
  // quotes and umlauts, so the answers span several chunks and contain text that needs escaping.
  RawDataStreamTest() : TTempFolderTest("rawdatastream") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    PutFileText(PathOf("Zeilen.db"), "");
    FDatabase = std::make_unique<TVDODatabase>(FDC_DataBase, "Zeilen");
    FDatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Zeilen.db"), "", true);
    FDatabase->VDO_ExecuteSQL("CREATE TABLE VARNIK_RAW_ROWS (NR INTEGER, NAME VARCHAR(80))");
    FDatabase->VDO_BeginTransaction();
    for (std::int64_t i = 1; i <= 3000; ++i)
      FDatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_RAW_ROWS (NR, NAME) VALUES (:P1, :P2)",
                               {{"P1", i}, {"P2", std::string("Zeile \"") + std::to_string(i) + "\" äöü " + std::string(30, 'x')}});
    FDatabase->VDO_CommitTransaction();
  }

  // Makes a fresh run for each call, because WriteRawData uses up the run's connection. That
  // connection is a new one like FDatabase, not FDatabase itself. With AMaxRows at 0 all rows are
  // written.
  std::unique_ptr<TRawDataRun> Run(bool ACSV, std::int64_t AMaxRows = 0) {
    auto run = std::make_unique<TRawDataRun>();
    run->Publication = "Zeilen";
    run->CSV = ACSV;
    run->Statement = {"SELECT NR, NAME FROM VARNIK_RAW_ROWS ORDER BY NR", {}};
    run->Connection = FDatabase->VDO_NewConnectionLike();
    run->MaxRows = AMaxRows;
    return run;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // As a member it is destroyed before the base class, so the database object is gone before the
  // temporary folder's own clean-up.
  std::unique_ptr<TVDODatabase> FDatabase;  // made once the classes are registered
};

TEST_F(RawDataStreamTest, ChunksAreBoundedAndJoinToTheWholeAnswer) {
  for (const bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CSV" : "JSON");
    // The expected text comes from the functions that build the answer in one piece; Run is called
    // here only for its SQL. The name "Zeilen" must equal the run's Publication, or the two JSON
    // texts would differ.
    const std::string whole = csv ? DataSetToCSV(*FDatabase, Run(csv)->Statement.SQL, {}, "", "")
                                  : DataSetToJSON(*FDatabase, Run(csv)->Statement.SQL, {}, "Zeilen");
    // A shorter answer could pass without ever being split, so the test insists on more than two
    // chunks' worth.
    ASSERT_GT(whole.size(), 2 * TAnswerStream::kChunkBytes);
    TRecordingAnswerStream stream;
    WriteRawData(*Run(csv), stream);
    ASSERT_TRUE(stream.Started());
    // A chunk may run past kChunkBytes, as whole pieces of text are added before it is sent, but
    // it must stay within twice that size.
    for (const std::string& chunk : stream.Chunks) EXPECT_LE(chunk.size(), 2 * TAnswerStream::kChunkBytes);
    // What was written after the last chunk is still in the stream's buffer and has to be added to
    // complete the answer.
    EXPECT_EQ(stream.Joined() + stream.TakeBuffered(), whole);
  }
}

TEST_F(RawDataStreamTest, TheRowBoundEndsTheAnswerBeforeTheNextRow) {
  struct Case {
    std::int64_t MaxRows;
    bool Raises;
  };
  // The bound is inclusive: 3000 rows under a bound of 3000 pass, while 2999 raises when one more
  // row turns up.
  for (const Case& c : std::vector<Case>{{3000, false}, {2999, true}, {1, true}}) {
    SCOPED_TRACE(c.MaxRows);
    TAnswerStream collected;
    try {
      // CSV is used because its lines can be counted, NAME having no line break in this table.
      WriteRawData(*Run(true, c.MaxRows), collected);
      EXPECT_FALSE(c.Raises);
    } catch (const EVarnikError& e) {
      EXPECT_TRUE(c.Raises);
      EXPECT_EQ(e.GDError(), 20300);
      EXPECT_NE(e.Message().find("RawDataMaxRows"), std::string::npos) << e.Message();
      // The header line and exactly the rows within the bound were written.
      const std::string written = collected.TakeBuffered();
      // One line break for the header and one per row: a bound of 1 leaves 2, a bound of 2999
      // leaves 3000.
      EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), c.MaxRows + 1);
    }
  }
}

// A client that reads slowly: each chunk takes longer than the time bound.
class TSlowStream : public TAnswerStream {
 protected:
  // With true the base class hands out chunks through SendChunk instead of collecting the whole
  // answer.
  bool Streams() const override { return true; }
  bool SendChunk(std::string_view) override {
    // Must stay above the one second set as MaxSeconds in the test below, so that a single chunk
    // is enough to pass the bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    return true;
  }
};

TEST_F(RawDataStreamTest, TheTimeBoundEndsTheAnswerAfterItsSeconds) {
  std::unique_ptr<TRawDataRun> run = Run(false);
  run->MaxSeconds = 1;
  TSlowStream stream;
  try {
    WriteRawData(*run, stream);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 20301);
    EXPECT_NE(e.Message().find("RawDataMaxSeconds"), std::string::npos) << e.Message();
  }
  // The first chunk was already out when the error came, so the answer counts as started.
  EXPECT_TRUE(stream.Started());
}

TEST_F(RawDataStreamTest, ACancelBetweenRowsEndsTheLoop) {
  // The argument 1 lets the stream take one chunk before the answer is aborted.
  TRecordingAnswerStream stream(1);
  std::unique_ptr<TRawDataRun> run = Run(false);
  EXPECT_THROW(WriteRawData(*run, stream), EAnswerAborted);
  EXPECT_EQ(stream.Chunks.size(), 1U);
  // The rest in the buffer is less than a chunk plus about one row. Had the loop read on after the
  // abort, the remaining rows would have piled up here.
  EXPECT_LT(stream.TakeBuffered().size(), TAnswerStream::kChunkBytes + 200);
}

TEST_F(DataHelperEngineTest, AConnectionLikeAnotherIsASessionOfItsOwnOnEveryEngine) {
  for (const TTestEngine& engine : TestEngines(PathOf("Daten.db"))) {
    SCOPED_TRACE(engine.Name);
    try {
      std::unique_ptr<TVDODatabase> opened = OpenWithTable(engine, "VARNIK_RAW_OWN", "NR INTEGER", "NR", {"1", "2"});
      TVDODatabase& db = *opened;
      TRawDataRun run;
      run.CSV = true;
      run.Statement = {"SELECT NR FROM VARNIK_RAW_OWN ORDER BY NR", {}};
      run.Connection = db.VDO_NewConnectionLike();
      // The new connection starts closed; WriteRawData opens it.
      EXPECT_FALSE(run.Connection->IsOpen());
      TAnswerStream collected;
      WriteRawData(run, collected);
      EXPECT_TRUE(SameTextAscii(collected.TakeBuffered(), "\"NR\"\r\n1\r\n2\r\n"));
      // The run closed its own connection; the shared one goes on.
      EXPECT_EQ(run.Connection, nullptr);
      EXPECT_TRUE(db.Connected());
      db.VDO_ExecuteSQL("DROP TABLE VARNIK_RAW_OWN");
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
    }
  }
}

// A raw-data run on a server leaves its connection, reset, to the next; a kept connection whose
// server closed it is replaced and the run answers all the same.
TEST_F(DataHelperEngineTest, AServerConnectionServesTheNextRunResetOrIsReplacedOnceItsServerClosedIt) {
  // Only engines with an entry in kServerWords are tested here; the others pass through without a
  // check.
  for (const TTestEngine& engine : TestEngines(PathOf("Daten.db")))
    for (const TServerWords& words : kServerWords) {
      if (words.Engine != engine.Name) continue;
      SCOPED_TRACE(engine.Name);
      try {
        std::unique_ptr<TVDODatabase> db = OpenWithTable(engine, "VARNIK_RAW_KEPT", "NR INTEGER", "NR", {"1", "2"});
        // Prepares the function varnik_kept_dirty, which the first run calls and the end of the
        // test drops.
        db->VDO_ExecuteSQL(words.Dirty);
        // The observer is a session of its own, since it has to go on working when the kept
        // session is ended. Ownership then passes to sessions.
        std::unique_ptr<TVDODatabase> observer = db->VDO_NewConnectionLike();
        observer->VDO_OpenConfigDataBase(true);
        TServerSessions sessions(words, std::move(observer));
        auto kept = std::make_shared<TVDOKeptConnections>();
        // One complete run. TakeOrNew hands over a kept connection or a new one and fills in the
        // key, and WriteRawData returns the connection to kept under that key when it is done.
        const auto answer = [&](const std::string& ASQL) {
          TRawDataRun run;
          run.CSV = true;
          run.Statement = {ASQL, {}};
          run.KeptConnections = kept;
          run.Connection = kept->TakeOrNew(*db, run.ConnectionKey);
          TAnswerStream collected;
          WriteRawData(run, collected);
          return collected.TakeBuffered();
        };
        const std::string rows = "SELECT NR FROM VARNIK_RAW_KEPT ORDER BY NR";
        // This run marks its session as dirty, and the 1 in the answer shows that the function was
        // really executed.
        EXPECT_NE(answer("SELECT varnik_kept_dirty() AS D").find('1'), std::string::npos);
        // Without a kept connection the next run would get a new session, and the check for a
        // reset would pass without proving anything.
        ASSERT_EQ(kept->Count(), 1U);
        EXPECT_EQ(answer(words.Mark + " AS M").find("dirty"), std::string::npos);

        std::string key;
        // Taken out only to learn its session id. That it is already open shows it to be the kept
        // connection, as a new one would still be closed.
        std::unique_ptr<TVDODatabase> connection = kept->TakeOrNew(*db, key);
        ASSERT_TRUE(connection->IsOpen());
        const std::string id = sessions.IDOf(*connection);
        // The connection goes back before its session is ended, so that kept holds one whose
        // server side is gone. The local pointer is empty after the move.
        kept->Give(key, std::move(connection), "SELECT 1");
        ASSERT_EQ(kept->Count(), 1U);
        sessions.End(id);
        // The session must have left the server before the next run, which might otherwise still
        // find it alive.
        ASSERT_EQ(sessions.Open([](std::size_t ACount) { return ACount == 0; }), 0U);
        EXPECT_TRUE(SameTextAscii(answer(rows), "\"NR\"\r\n1\r\n2\r\n"));
        // Still one: the dead connection was replaced, not kept beside the new one.
        EXPECT_EQ(kept->Count(), 1U);

        db->VDO_ExecuteSQL("DROP TABLE VARNIK_RAW_KEPT");
        db->VDO_ExecuteSQL("DROP FUNCTION varnik_kept_dirty");
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
      }
    }
}

}  // namespace
}  // namespace varnik
