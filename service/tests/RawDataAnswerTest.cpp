// The raw-data answers of a table with awkward values, pinned byte for byte by golden texts:
// quotes, control characters, umlauts and other non-ASCII, broken UTF-8, separators, line
// breaks, NULLs, empty texts, extreme numbers, dates and blobs, read from a SQLite file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "service/data/DataHelper.h"
#include "service/tests/support/RecordingAnswerStream.h"
#include "sql/SqlClasses.h"

namespace varnik {
namespace {

std::string GoldenText(std::string_view AName) {
  return FileText(std::filesystem::path(VARNIK_SOURCE_DIR) / "service/tests/golden" / AName);
}

// Every text column gets the same text in a row; the escapes stand at the start and the end of
// a value as well as inside it.
const std::vector<std::string> kTexts{
    "plain",
    "",
    "He said \"Hi\", then 'bye'",
    "\"",
    "back\\slash and /slash/",
    "tab\there\tand\tthere",
    "line\r\nbreak\nand\rreturn\n",
    std::string("\x01\x02\x1F\x7F\b\f", 6),
    std::string("nul\0inside", 10),
    "Grüße äöüÄÖÜß",
    "€ Ω 日本 😀",
    "Gr\xF6\xDF" "e",           // Windows-1252 bytes
    "cut \xC3",                 // a sequence cut off
    "\xED\xA0\x80 surrogate",   // the generalized form of an unpaired surrogate
    "a,b;c|d'e\"f",
    ",",
    std::string(300, 'x') + "\"" + std::string(300, 'y') + "\\",
};

struct TNumbers {
  const char* Big;
  const char* Value;
};
const std::vector<TNumbers> kNumbers{
    {"9223372036854775807", "0.1"},        {"-9223372036854775808", "-0.5"},
    {"0", "1e300"},                        {"-1", "-1.7976931348623157e308"},
    {"4294967296", "5e-324"},              {"-2147483649", "123456789.125"},
    {"2147483647", "0.30000000000000004"}, {"-2147483648", "-0.0"},
    {"1", "3"},                            {"42", "-1234.5678"},
};

const std::vector<std::string> kDays{"2020-02-29", "1899-12-30", "2000-01-01", "not a date", "1969-07-20"};
const std::vector<std::string> kStamps{"2020-01-01 08:00:00", "2021-12-31 23:59:59.123", "2019-06-15T12:30:45",
                                       "1899-12-30 00:00:00", "2024-02-29 00:00:00.5"};
const std::vector<std::string> kBlobs{"X'00FF7F80'", "X''", "X'DEADBEEF0102030405'"};

class RawDataAnswerTest : public TTempFolderTest {
 protected:
  RawDataAnswerTest() : TTempFolderTest("rawdataanswer") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    PutFileText(PathOf("Roh.db"), "");
    FDatabase = std::make_unique<TVDODatabase>(FDC_DataBase, "Roh");
    FDatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Roh.db"), "", true);
    // Column names that need escaping and quoting themselves.
    FDatabase->VDO_ExecuteSQL(
        "CREATE TABLE VARNIK_RAW_AWKWARD (NR INTEGER, \"Größe \"\"q\"\" a/b\" VARCHAR(40), "
        "\"semi;comma,\" TEXT, BIG BIGINT, VALUE DOUBLE PRECISION, DAY DATE, STAMP TIMESTAMP, DATA BLOB)");
    for (std::size_t i = 0; i < kTexts.size(); ++i) {
      const TNumbers& numbers = kNumbers[i % kNumbers.size()];
      FDatabase->VDO_ExecuteSQL(
          "INSERT INTO VARNIK_RAW_AWKWARD VALUES (:P1, :P2, :P3, " + std::string(numbers.Big) + ", " +
              numbers.Value + ", :P4, :P5, " + kBlobs[i % kBlobs.size()] + ")",
          {{"P1", static_cast<std::int64_t>(i + 1)},
           {"P2", kTexts[i]},
           {"P3", kTexts[kTexts.size() - 1 - i]},
           {"P4", kDays[i % kDays.size()]},
           {"P5", kStamps[i % kStamps.size()]}});
    }
    // A row of NULLs but its number.
    FDatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_RAW_AWKWARD (NR) VALUES (0)");
  }

  std::unique_ptr<TRawDataRun> Run(bool ACSV, std::string ADelimiter = {}, std::string ASeparator = {}) const {
    auto run = std::make_unique<TRawDataRun>();
    run->Publication = "Rohdaten \"Ä\"/1";
    run->CSV = ACSV;
    run->Delimiter = std::move(ADelimiter);
    run->Separator = std::move(ASeparator);
    run->Statement = {"SELECT * FROM VARNIK_RAW_AWKWARD ORDER BY NR", {}};
    run->Connection = FDatabase->VDO_NewConnectionLike();
    return run;
  }

  std::unique_ptr<TVDODatabase> FDatabase;
};

TEST_F(RawDataAnswerTest, AnswersOfAnAwkwardTableMatchTheirGoldenTexts) {
  struct Case {
    bool CSV;
    std::string Delimiter, Separator, GoldenFile;
  };
  // The site settings take their first character; a separator that the values hold too.
  const std::vector<Case> cases{{false, "", "", "RawDataAwkward.json"},
                                {true, "", "", "RawDataAwkward.csv"},
                                {true, "'", ";", "RawDataAwkwardSite.csv"},
                                {true, "|x", "\t", "RawDataAwkwardTab.csv"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.GoldenFile);
    const std::string golden = GoldenText(c.GoldenFile);
    ASSERT_FALSE(golden.empty());
    // Collected whole, as a short answer goes out.
    TAnswerStream collected;
    WriteRawData(*Run(c.CSV, c.Delimiter, c.Separator), collected);
    EXPECT_EQ(collected.TakeBuffered(), golden);
    // The same bytes through the dataset forms that object data uses.
    const std::string direct =
        c.CSV ? DataSetToCSV(*FDatabase, Run(true)->Statement.SQL, {}, c.Delimiter, c.Separator)
              : DataSetToJSON(*FDatabase, Run(false)->Statement.SQL, {}, Run(false)->Publication);
    EXPECT_EQ(direct, golden);
  }
}

// The text form of a JSON value one byte after the other, as a check of the writer's runs.
std::string ByteByByteJSONString(std::string_view AText) {
  const std::string text = IsValidUtf8(AText) ? std::string(AText) : ToStrictUtf8(CleanUtf8(AText));
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const char* escape = c == '"' ? "\\\"" : c == '\\' ? "\\\\" : c == '/' ? "\\/" : c == '\b' ? "\\b"
                       : c == '\t' ? "\\t" : c == '\n' ? "\\n" : c == '\f' ? "\\f" : c == '\r' ? "\\r" : nullptr;
    if (escape != nullptr) {
      out += escape;
    } else if (byte < 0x20) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Every character that needs a look of its own, at every place of a word and beside another.
TEST(RawDataJSONText, EscapesStandWhereverTheyFallInATextsWords) {
  const std::vector<std::string> specials{"\"", "\\", "/", "\x01", "\x1F", "\n", std::string(1, '\0'), "\x7F",
                                          "ä", "€", "😀", "\xFF", "\xC3", "\xED\xA0\x80", "\"\"", "ä\""};
  TDatasetJSONWriter writer("");
  writer.Fields({{"T", ftWideString, 0}});
  std::string expected;
  std::size_t rows = 0;
  for (const std::string& special : specials)
    for (std::size_t before = 0; before < 18; ++before)
      for (const std::size_t after : {0, 1, 7, 8, 9}) {
        const std::string text = std::string(before, 'a') + special + std::string(after, 'b');
        writer.Row({text});
        expected += std::string(rows > 0 ? ",{\"class\":\"Row\",\"RowID\":" + std::to_string(rows) + "," : "{\"class\":\"Row\",") +
                    "\"RowState\":\"Unchanged\",\"Original\":{\"T\":" + ByteByByteJSONString(text) + "}}";
        ++rows;
      }
  const std::string table = writer.TableJSON();
  const std::string head = "\"RowList\":[";
  ASSERT_NE(table.find(head), std::string::npos);
  EXPECT_EQ(table.substr(table.find(head) + head.size()), expected + "]}");
}

// Many rows of the same awkward values streamed in chunks: the chunks join to the rows' text,
// wherever a chunk boundary falls inside a value or an escape.
TEST_F(RawDataAnswerTest, StreamedChunksJoinToTheGoldenRows) {
  for (const bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "CSV" : "JSON");
    std::unique_ptr<TRawDataRun> run = Run(csv);
    run->Statement.SQL =
        "SELECT A.* FROM VARNIK_RAW_AWKWARD A, VARNIK_RAW_AWKWARD B, VARNIK_RAW_AWKWARD C ORDER BY A.NR, B.NR, C.NR";
    std::unique_ptr<TRawDataRun> whole = Run(csv);
    whole->Statement.SQL = run->Statement.SQL;
    TAnswerStream collected;
    WriteRawData(*whole, collected);
    const std::string expected = collected.TakeBuffered();
    ASSERT_GT(expected.size(), 4 * TAnswerStream::kChunkBytes);
    TRecordingAnswerStream stream;
    WriteRawData(*run, stream);
    EXPECT_GT(stream.Chunks.size(), 3U);
    EXPECT_EQ(stream.Joined() + stream.TakeBuffered(), expected);
  }
}

// A run that ended well leaves its connection for the next run on the same settings; a failed,
// cut or cancelled one closes it.
TEST_F(RawDataAnswerTest, OnlyARunThatEndedWellLeavesItsConnectionForTheNext) {
  auto kept = std::make_shared<TVDOKeptConnections>();
  const std::string key = TVDOKeptConnections::SettingsKey(*FDatabase);
  const auto keptRun = [&](bool ACSV) {
    std::unique_ptr<TRawDataRun> run = Run(ACSV);
    run->KeptConnections = kept;
    run->ConnectionKey = key;
    if (std::unique_ptr<TVDODatabase> connection = kept->Take(key)) run->Connection = std::move(connection);
    return run;
  };
  std::unique_ptr<TRawDataRun> first = keptRun(false);
  const TVDODatabase* connection = first->Connection.get();
  TAnswerStream json;
  WriteRawData(*first, json);
  EXPECT_EQ(first->Connection, nullptr);
  ASSERT_EQ(kept->Count(), 1U);
  // The kept connection answers the same bytes.
  std::unique_ptr<TRawDataRun> second = keptRun(true);
  EXPECT_EQ(second->Connection.get(), connection);
  TAnswerStream csv;
  WriteRawData(*second, csv);
  EXPECT_EQ(csv.TakeBuffered(), GoldenText("RawDataAwkward.csv"));
  EXPECT_EQ(kept->Count(), 1U);

  struct Case {
    std::string Name;
    std::string SQL;
    std::int64_t MaxRows;
    std::size_t HangUpAfterChunks;
  };
  const std::vector<Case> cases{
      {"past the row bound", "SELECT * FROM VARNIK_RAW_AWKWARD", 2, 0},
      {"the engine's error", "SELECT * FROM VARNIK_RAW_MISSING", 0, 0},
      {"a client that hung up",
       "SELECT A.* FROM VARNIK_RAW_AWKWARD A, VARNIK_RAW_AWKWARD B, VARNIK_RAW_AWKWARD C", 0, 1},
      {"a statement that may change the session", "PRAGMA table_info(VARNIK_RAW_AWKWARD)", 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TRawDataRun> run = keptRun(true);
    ASSERT_NE(run->Connection, nullptr);
    run->Statement.SQL = c.SQL;
    run->MaxRows = c.MaxRows;
    TRecordingAnswerStream stream(c.HangUpAfterChunks);
    try {
      WriteRawData(*run, stream);
    } catch (const std::exception&) {
    }
    EXPECT_EQ(kept->Count(), 0U);
    // The next run opens a connection of its own.
    run = Run(true);
    run->KeptConnections = kept;
    run->ConnectionKey = key;
    TAnswerStream again;
    WriteRawData(*run, again);
    ASSERT_EQ(kept->Count(), 1U);
  }
}

}  // namespace
}  // namespace varnik
