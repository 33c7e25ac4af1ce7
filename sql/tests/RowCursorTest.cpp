// The forward row cursor on every engine the tests reach: the same columns and rows as the
// collected read, in order, a caller's error from a row passing unchanged, and binary columns
// read as blobs of their bytes.
#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "sql/SqlClasses.h"
#include "sql/VDODatabase.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

// Runs VDO_ForEachRow against real databases and compares what its two callbacks receive, the
// field descriptions and then the rows, with VDO_ReadSQL or with literal values. The first two
// tests go through OnEveryEngine, which rebuilds the probe table with five rows for every engine
// and then calls the test's lambda on the open connection. The binary and the SQLite column type
// tests open their own connection and create their own table, because they need other columns. In
// the engine loops an EVarnikError becomes a test failure naming the engine, and the loop goes on
// with the next one.
constexpr const char* kTable = "VARNIK_CURSOR_PROBE";

class RowCursorTest : public TTempFolderTest {
 protected:
  RowCursorTest() : TTempFolderTest("rowcursor") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    // SQLite takes a file of zero bytes as an empty database, so writing an empty text is enough
    // to start without tables.
    PutFileText(PathOf("Cursor.db"), "");
  }

  // Calls check once per engine with the rows ID 1 to 5 in place. A failed ASSERT inside check
  // only returns from that lambda, so the DROP TABLE after it still runs.
  template <typename F>
  void OnEveryEngine(F check) {
    for (const TTestEngine& engine : TestEngines(PathOf("Cursor.db"))) {
      SCOPED_TRACE(engine.Name);
      try {
        auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Cursor");
        db->VDO_OpenConnection(engine.ConnectionString, "", true);
        try {
          // A run that threw before its last DROP leaves the table on a server engine, and the
          // CREATE TABLE below would then fail.
          db->VDO_ExecuteSQL(std::string("DROP TABLE ") + kTable);
        } catch (const EVarnikError&) {  // not there
        }
        db->VDO_ExecuteSQL(std::string("CREATE TABLE ") + kTable + " (ID INTEGER, NAME VARCHAR(40))");
        for (std::int64_t i = 1; i <= 5; ++i)
          db->VDO_ExecuteSQL(std::string("INSERT INTO ") + kTable + " (ID, NAME) VALUES (:P1, :P2)",
                             {{"P1", i}, {"P2", std::string("Zeile ") + std::to_string(i)}});
        check(*db);
        db->VDO_ExecuteSQL(std::string("DROP TABLE ") + kTable);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
      }
    }
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(RowCursorTest, HandsTheRowsOfTheCollectedReadOneByOne) {
  OnEveryEngine([](TVDODatabase& db) {
    // ORDER BY is needed because the two reads are separate statements and their rows are compared
    // position by position.
    const std::string sql = std::string("SELECT ID, NAME FROM ") + kTable + " WHERE ID >= :P1 ORDER BY ID";
    const TVDOParams params{{"P1", std::int64_t{2}}};
    const TVDOReadResult expected = db.VDO_ReadSQL(sql, params);
    std::vector<std::string> names;
    std::vector<std::vector<TVDOValue>> rows;
    int fieldCalls = 0;
    db.VDO_ForEachRow(
        sql, params,
        [&](const std::vector<TVDOFieldDesc>& fields) {
          ++fieldCalls;
          for (const TVDOFieldDesc& f : fields) names.push_back(f.Name);
        },
        [&](const std::vector<TVDOValue>& row) { rows.push_back(row); });
    EXPECT_EQ(fieldCalls, 1);
    ASSERT_EQ(names.size(), 2u);
    // Engines fold unquoted names differently, PostgreSQL to lower case and Firebird to upper
    // case, so the names are compared without regard to case.
    EXPECT_TRUE(SameTextAscii(names[0], "ID") && SameTextAscii(names[1], "NAME"));
    // TVDOValue is a variant, so equality also demands the same alternative: an integer 2 does not
    // equal the text 2.
    EXPECT_EQ(rows, expected.Rows);
    // Of the IDs 1 to 5 the condition ID >= 2 leaves four. Without this count two empty reads
    // would also pass as equal.
    EXPECT_EQ(rows.size(), 4u);
  });
}

TEST_F(RowCursorTest, ARowStepErrorPassesUnchangedAndTheConnectionStaysUsable) {
  OnEveryEngine([](TVDODatabase& db) {
    int seen = 0;
    try {
      db.VDO_ForEachRow(
          std::string("SELECT ID FROM ") + kTable + " ORDER BY ID", {}, [](const std::vector<TVDOFieldDesc>&) {},
          [&](const std::vector<TVDOValue>&) {
            // Throws in the middle of the result, at the second of five rows, so that a cursor is
            // still open when the error leaves the callback.
            if (++seen == 2) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
          });
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 1094);
    }
    // The count stays at 2 only if no further row is handed out after the throw.
    EXPECT_EQ(seen, 2);
    // Reads over the same connection again; all five rows must come, although the statement before
    // was abandoned halfway.
    EXPECT_EQ(db.VDO_ReadSQL(std::string("SELECT ID FROM ") + kTable).Rows.size(), 5u);
  });
}

TEST_F(RowCursorTest, BinaryColumnsAreBlobsOfTheirBytesOnEveryEngine) {
  // Each engine's binary column type: PostgreSQL and MariaDB fetch it as text.
  const std::map<std::string, std::string> binaryType{
      {"SQLite", "BLOB"}, {"PostgreSQL", "BYTEA"}, {"MariaDB", "LONGBLOB"}, {"Firebird", "BLOB SUB_TYPE 0"}};
  // The length is passed because the text begins with a zero byte, where the constructor without a
  // length would stop and give an empty string. The four characters \x41 in the middle must come
  // back as four characters, not as one byte.
  const std::string bytes("\x00\x01\\x41\xff\r\n", 9);
  for (const TTestEngine& engine : TestEngines(PathOf("Cursor.db"))) {
    SCOPED_TRACE(engine.Name);
    try {
      TVDODatabase db(FDC_DataBase, "Cursor");
      db.VDO_OpenConnection(engine.ConnectionString, "", true);
      try {
        db.VDO_ExecuteSQL("DROP TABLE VARNIK_CURSOR_BLOB");
      } catch (const EVarnikError&) {  // not there
      }
      // A further test engine needs an entry in binaryType: at() throws std::out_of_range for an
      // unknown name, which the EVarnikError handler below does not take.
      db.VDO_ExecuteSQL("CREATE TABLE VARNIK_CURSOR_BLOB (ID INTEGER, NAME VARCHAR(40), DATA " +
                        binaryType.at(engine.Name) + ")");
      // The row has to exist before VDO_PutBlobData, which finds its target by the condition ID =
      // 1.
      db.VDO_ExecuteSQL("INSERT INTO VARNIK_CURSOR_BLOB (ID, NAME) VALUES (1, '\\x41')");
      db.VDO_PutBlobData("VARNIK_CURSOR_BLOB", "DATA", "ID = 1", bytes);
      const std::string sql = "SELECT NAME, DATA FROM VARNIK_CURSOR_BLOB";
      std::vector<TVDOFieldDesc> fields;
      std::vector<std::vector<TVDOValue>> rows;
      db.VDO_ForEachRow(
          sql, {}, [&](const std::vector<TVDOFieldDesc>& f) { fields = f; },
          [&](const std::vector<TVDOValue>& row) { rows.push_back(row); });
      ASSERT_EQ(fields.size(), 2u);
      // A text that looks like PostgreSQL's hex form stays text.
      EXPECT_NE(fields[0].DataType, ftBlob);
      EXPECT_EQ(fields[1].DataType, ftBlob);
      // Text and blob both arrive as std::string in the variant, so the values alone cannot tell
      // them apart; only the DataType checked above does.
      const std::vector<std::vector<TVDOValue>> expected{{std::string("\\x41"), bytes}};
      EXPECT_EQ(rows, expected);
      EXPECT_EQ(db.VDO_ReadSQL(sql).Rows, expected);
      db.VDO_ExecuteSQL("DROP TABLE VARNIK_CURSOR_BLOB");
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
    }
  }
}

// Each column type of SQLite as the rows read it, including values of another storage class
// than the column's declared type and NULL in every column.
TEST_F(RowCursorTest, SQLiteValuesOfEveryColumnTypeReadAsBefore) {
  TVDODatabase db(FDC_DataBase, "Cursor");
  db.VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("Cursor.db"), "", true);
  // SQLite treats a declared type as an affinity and not as a constraint, which is why the rows
  // below can put 'kein Datum' into a DATE column.
  db.VDO_ExecuteSQL(
      "CREATE TABLE VARNIK_CURSOR_TYPES (I INTEGER, B BIGINT, D DOUBLE PRECISION, DT DATE, TS TIMESTAMP, "
      "T VARCHAR(20), X BLOB)");
  for (const char* values : {
           "1, 9000000000, 0.125, '2020-01-02', '2020-01-02 08:01:00', 'Bohrung', x'00ff'",
           "NULL, NULL, NULL, NULL, NULL, NULL, NULL",
           "'12abc', '7.9', '3', 'kein Datum', '2020-01-02T08:01:02.345678', '', ''",
           "3.7, -1, 1e300, '2020-01-02 08:01', '12:30:15', 'gr\xc3\xbcn', x''",
           "NULL, NULL, NULL, '2020--1-05', NULL, NULL, NULL",
       })
    db.VDO_ExecuteSQL(std::string("INSERT INTO VARNIK_CURSOR_TYPES VALUES (") + values + ")");
  // Writes a value with a mark for its alternative, so that i3, d3 and s'3' stay distinct and a
  // NULL differs from an empty text.
  const auto text = [](const TVDOValue& AValue) -> std::string {
    if (std::holds_alternative<std::monostate>(AValue)) return "null";
    if (const auto* i = std::get_if<std::int64_t>(&AValue)) return "i" + std::to_string(*i);
    if (const auto* d = std::get_if<double>(&AValue)) {
      char digits[32];
      return "d" + std::string(digits, std::to_chars(digits, digits + sizeof digits, *d).ptr);
    }
    std::string s = "s'";
    // Bytes outside printable ASCII become a backslash and their decimal value, so ff reads \255.
    // The cast to unsigned char keeps a signed char from giving -1 there.
    for (const char c : std::get<std::string>(AValue))
      s += (c >= ' ' && c < 127) ? std::string(1, c) : "\\" + std::to_string(static_cast<unsigned char>(c));
    return s + "'";
  };
  std::vector<std::string> rows;
  std::vector<TVDOFieldDesc> fields;
  db.VDO_ForEachRow(
      "SELECT * FROM VARNIK_CURSOR_TYPES ORDER BY ROWID", {}, [&](const std::vector<TVDOFieldDesc>& f) { fields = f; },
      [&](const std::vector<TVDOValue>& row) {
        std::string line;
        for (const TVDOValue& value : row) line += (line.empty() ? "" : " ") + text(value);
        rows.push_back(line);
      });
  std::string types;
  for (const TVDOFieldDesc& f : fields) types += std::to_string(static_cast<int>(f.DataType)) + " ";
  EXPECT_EQ(types, "3 25 6 11 24 24 15 ");  // the time stamp stays text: SQLite describes it so
  // Numbers are cut and not rounded in the integer columns: '7.9' reads as 7 and 3.7 as 3, and
  // '12abc' gives its leading 12. In the DATE column '2020-01-02 08:01' gains its missing seconds,
  // while a text that is no date passes as it is. TIMESTAMP texts come through character by
  // character, with the T and the microseconds. An empty text or blob stays an empty string and
  // never turns into null.
  const std::vector<std::string> expected{
      "i1 i9000000000 d0.125 s'02.01.2020 00:00:00' s'2020-01-02 08:01:00' s'Bohrung' s'\\0\\255'",
      "null null null null null null null",
      "i12 i7 d3 s'kein Datum' s'2020-01-02T08:01:02.345678' s'' s''",
      "i3 i-1 d1e+300 s'02.01.2020 08:01:00' s'12:30:15' s'gr\\195\\188n' s''",
      "null null null s'05.00.2020 00:00:00' null null null",
  };
  EXPECT_EQ(rows, expected);
}

}  // namespace
}  // namespace varnik
