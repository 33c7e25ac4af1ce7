// The forward row cursor on every engine the tests reach: the same columns and rows as the
// collected read, in order, a caller's error from a row passing unchanged, and binary columns
// read as blobs of their bytes.
#include <gtest/gtest.h>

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

constexpr const char* kTable = "VARNIK_CURSOR_PROBE";

class RowCursorTest : public TTempFolderTest {
 protected:
  RowCursorTest() : TTempFolderTest("rowcursor") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    PutFileText(PathOf("Cursor.db"), "");
  }

  template <typename F>
  void OnEveryEngine(F check) {
    for (const TTestEngine& engine : TestEngines(PathOf("Cursor.db"))) {
      SCOPED_TRACE(engine.Name);
      try {
        auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Cursor");
        db->VDO_OpenConnection(engine.ConnectionString, "", true);
        try {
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
    EXPECT_TRUE(SameTextAscii(names[0], "ID") && SameTextAscii(names[1], "NAME"));
    EXPECT_EQ(rows, expected.Rows);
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
            if (++seen == 2) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
          });
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 1094);
    }
    EXPECT_EQ(seen, 2);
    EXPECT_EQ(db.VDO_ReadSQL(std::string("SELECT ID FROM ") + kTable).Rows.size(), 5u);
  });
}

TEST_F(RowCursorTest, BinaryColumnsAreBlobsOfTheirBytesOnEveryEngine) {
  // Each engine's binary column type: PostgreSQL and MariaDB fetch it as text.
  const std::map<std::string, std::string> binaryType{
      {"SQLite", "BLOB"}, {"PostgreSQL", "BYTEA"}, {"MariaDB", "LONGBLOB"}, {"Firebird", "BLOB SUB_TYPE 0"}};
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
      db.VDO_ExecuteSQL("CREATE TABLE VARNIK_CURSOR_BLOB (ID INTEGER, NAME VARCHAR(40), DATA " +
                        binaryType.at(engine.Name) + ")");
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
      const std::vector<std::vector<TVDOValue>> expected{{std::string("\\x41"), bytes}};
      EXPECT_EQ(rows, expected);
      EXPECT_EQ(db.VDO_ReadSQL(sql).Rows, expected);
      db.VDO_ExecuteSQL("DROP TABLE VARNIK_CURSOR_BLOB");
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
    }
  }
}

}  // namespace
}  // namespace varnik
