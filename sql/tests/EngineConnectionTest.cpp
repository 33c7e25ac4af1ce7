// The connection on every engine the tests reach (SQLite and the loopback servers): bound ":P"
// values of every kind, text literals, dates in date columns, array execution, blobs, rollback,
// masked errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "sql/CommandLog.h"
#include "core/text/SqlFragments.h"
#include "core/tests/support/TestSupport.h"
#include "sql/CommandSets.h"
#include "sql/DatabaseSettings.h"
#include "sql/StructureCheck.h"
#include "sql/VDODatabase.h"
#include "sql/VDOTable.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

// Column types of each engine for the test tables (the DDL layer has its own names; these
// only need to be the engine's date, date-time, 64-bit integer, double and blob types).
struct TEngineTypes {
  std::string Double, TimeStamp, Blob, Memo;
};

// SQLite takes the default branch, as would any provider not named here. The strings go straight
// into CREATE TABLE statements.
TEngineTypes TypesOf(TVDO_ProviderType provider) {
  switch (provider) {
    case ProviderType_PostGre: return {"DOUBLE PRECISION", "TIMESTAMP", "BYTEA", "TEXT"};
    case ProviderType_MySQL: return {"DOUBLE", "DATETIME(3)", "LONGBLOB", "LONGTEXT"};
    case ProviderType_Firebird: return {"DOUBLE PRECISION", "TIMESTAMP", "BLOB SUB_TYPE 0", "BLOB SUB_TYPE TEXT"};
    default: return {"DOUBLE", "TIMESTAMP", "BLOB", "TEXT"};
  }
}

// An aggregate as an integer: engines answer SUM and COUNT as 64-bit integers or decimals.
std::int64_t AsInteger(const TVDOValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) return static_cast<std::int64_t>(*d);
  if (const auto* s = std::get_if<std::string>(&value)) return std::stoll(*s);
  ADD_FAILURE() << "NULL";
  return -1;
}

// A date read back in the dotted form: engines with date types answer "DD.MM.YYYY HH:NN:SS";
// SQLite keeps the bound ISO text in a column its back-end does not take for a date.
std::string DottedDate(const TVDOValue& value) {
  const std::string* text = std::get_if<std::string>(&value);
  if (text == nullptr) return "<no text>";
  if (text->size() < 19 || (*text)[4] != '-') return *text;
  return text->substr(8, 2) + "." + text->substr(5, 2) + "." + text->substr(0, 4) + text->substr(10, 9);
}

class EngineConnectionTest : public TTempFolderTest {
 protected:
  EngineConnectionTest() : TTempFolderTest("engineconnection") {
    RegisterCoreClassesOnce(&ProvideDatabaseSettingsClasses);
    // SQLite accepts an empty file as a new database. The umlaut in its name takes a non-ASCII
    // path through the connection as well.
    PutFileText(PathOf("Prüfung.db"), "");
  }

  std::vector<TTestEngine> Engines() const { return TestEngines(PathOf("Prüfung.db")); }

  // Runs the check on every engine; an access-layer error fails with its full error list.
  template <typename F>
  void OnEveryEngine(F check) {
    // The try block stands inside the loop, so an error on one engine is reported and the next one
    // still runs. An ASSERT inside the check likewise leaves just the lambda for that engine, not
    // the whole test.
    for (const TTestEngine& engine : Engines()) {
      SCOPED_TRACE(engine.Name);
      try {
        check(engine);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
      }
    }
  }

  // An open connection to the engine with the test tables dropped (servers outlive one test).
  std::unique_ptr<TVDODatabase> Open(const TTestEngine& engine, std::vector<std::string_view> tables) {
    // Each test names the tables it is about to create. An empty list drops nothing, which is how
    // tests open a second connection beside the first without touching its data.
    auto database = std::make_unique<TVDODatabase>(FDC_DataBase, "Prüfdaten");
    database->VDO_OpenConnection(engine.ConnectionString, "", true);
    for (std::string_view table : tables) {
      try {
        // On a first run the table does not exist and the DROP fails, which is expected. If it
        // fails for another reason, the table is still there and the CREATE TABLE that follows
        // reports it.
        database->VDO_ExecuteSQL("DROP TABLE " + std::string(table));
      } catch (const EVarnikError&) {  // not there yet
      }
    }
    return database;
  }

  static std::int64_t Count(TVDODatabase& database, const std::string& table) {
    // The table name is put into the statement as it is, so it must be a plain identifier. A
    // result without a row makes at() throw instead of reading past the end.
    TVDOReadResult result = database.VDO_ReadSQL("SELECT COUNT(*) FROM " + table);
    return AsInteger(result.Rows.at(0).at(0));
  }

  // Selects the English messages while the fixture lives. The check of the refused login at the
  // end of the file compares an English sentence and depends on it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(EngineConnectionTest, BoundValuesOfEveryKindRoundTrip) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGWERTE"});
    ASSERT_TRUE(db->IsOpen());
    EXPECT_TRUE(db->Connected());
    // MariaDB runs under the MySQL provider, so its display name is not the name of the test
    // engine.
    const std::string expected = engine.Name == "MariaDB" ? "MySQL Server" : engine.Name;
    EXPECT_EQ(ProviderDisplayName(db->ProviderType()), expected);
    const TEngineTypes types = TypesOf(db->ProviderType());
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGWERTE (ID INTEGER NOT NULL PRIMARY KEY, GROSS BIGINT, WERT " +
                       types.Double + ", NAME VARCHAR(200), TAG DATE, ZEIT " + types.TimeStamp + ")");
    // The values are bound as they stand here. TagRead and ZeitRead hold what DottedDate should
    // make of the dates; empty texts mark the row whose dates are NULL.
    struct Row {
      std::int64_t ID;
      TVDOValue Gross, Wert, Name, Tag, Zeit;
      std::string TagRead, ZeitRead;  // as read back: dotted text
    };
    // The whole numbers do not fit 32 bits, and the second is -(2^53 + 1), which a double cannot
    // hold: a detour through floating point would change its last digit. The third row binds NULL
    // for every column except the key.
    const std::vector<Row> rows{
        {1, std::int64_t{5'000'000'123}, 1.5, std::string("O'Brien's Bohrung"), std::string("2024-02-29 00:00:00.000"),
         std::string("2024-02-29 13:45:59.000"), "29.02.2024 00:00:00", "29.02.2024 13:45:59"},
        {2, std::int64_t{-9'007'199'254'740'993}, -2.5e-7, std::string("Größe ÄÖÜ äöü ß – 'Zitat'"),
         std::string("1899-12-30 00:00:00.000"), std::string("2000-01-01 00:00:01.000"), "30.12.1899 00:00:00",
         "01.01.2000 00:00:01"},
        {3, {}, {}, {}, {}, {}, "", ""},
    };
    for (const Row& r : rows) {
      // An INSERT answers with the number of rows it wrote.
      EXPECT_EQ(db->VDO_ExecuteSQL(
                    "INSERT INTO VARNIK_ENGWERTE (ID, GROSS, WERT, NAME, TAG, ZEIT) VALUES (:P0, :P1, :P2, :P3, :P4, :P5)",
                    {{"P0", r.ID}, {"P1", r.Gross}, {"P2", r.Wert}, {"P3", r.Name}, {"P4", r.Tag}, {"P5", r.Zeit}}),
                1);
    }
    for (const Row& r : rows) {
      SCOPED_TRACE(r.ID);
      TVDOReadResult result =
          db->VDO_ReadSQL("SELECT ID, GROSS, WERT, NAME, TAG, ZEIT FROM VARNIK_ENGWERTE WHERE ID = :P0", {{"P0", r.ID}});
      ASSERT_EQ(result.Rows.size(), 1u);
      ASSERT_EQ(result.Fields.size(), 6u);
      // Engines fold unquoted names differently, PostgreSQL to lower case and Firebird to upper
      // case, so the name is compared in one case.
      EXPECT_EQ(UpperCaseAscii(result.Fields[3].Name), "NAME");
      const std::vector<TVDOValue>& row = result.Rows[0];
      // std::get throws if the value holds another type, so this also checks that an INTEGER
      // column arrives as a 64-bit integer.
      EXPECT_EQ(std::get<std::int64_t>(row[0]), r.ID);
      EXPECT_EQ(row[1], r.Gross);
      // NULL has to arrive as std::monostate, not as 0. Numbers are compared with the small
      // tolerance of EXPECT_DOUBLE_EQ.
      if (std::holds_alternative<double>(r.Wert)) EXPECT_DOUBLE_EQ(std::get<double>(row[2]), std::get<double>(r.Wert));
      else EXPECT_TRUE(std::holds_alternative<std::monostate>(row[2]));
      EXPECT_EQ(row[3], r.Name);
      if (r.TagRead.empty()) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(row[4]));
        EXPECT_TRUE(std::holds_alternative<std::monostate>(row[5]));
        // The NULL row has no dates to compare, so the rest of the loop is skipped for it.
        continue;
      }
      EXPECT_EQ(DottedDate(row[4]), r.TagRead);
      EXPECT_EQ(DottedDate(row[5]), r.ZeitRead);
      // On the servers the texts landed in real date columns.
      if (db->ProviderType() != ProviderType_SQLite) {
        // TAG is a plain DATE column, yet it is reported as a date with time, which is why it
        // reads back with 00:00:00.
        EXPECT_EQ(result.Fields[4].DataType, ftDateTime);
        EXPECT_EQ(result.Fields[5].DataType, ftDateTime);
      }
    }
    // Texts compare in the engine as bound, and dates as dates.
    TVDOReadResult byName = db->VDO_ReadSQL("SELECT ID FROM VARNIK_ENGWERTE WHERE NAME = :P0",
                                            {{"P0", std::string("Größe ÄÖÜ äöü ß – 'Zitat'")}});
    ASSERT_EQ(byName.Rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(byName.Rows[0][0]), 2);
    // Row 1 lies in February 2024 and row 2 in 2000. Row 3 holds NULL, and a comparison with NULL
    // selects nothing, so one row is left.
    TVDOReadResult byDate = db->VDO_ReadSQL("SELECT ID FROM VARNIK_ENGWERTE WHERE ZEIT > :P0",
                                            {{"P0", std::string("2024-01-01 00:00:00.000")}});
    ASSERT_EQ(byDate.Rows.size(), 1u);
    EXPECT_EQ(std::get<std::int64_t>(byDate.Rows[0][0]), 1);
  });
}

// Time stamps written by an execute command and read back by a read command and as raw rows.
// ZEIT has a type that keeps fractions; ZEITDDL the type the DDL names give a time stamp
// (MariaDB's DATETIME keeps whole seconds; Firebird has no type of that name).
TEST_F(EngineConnectionTest, TimeStampsReadBackWithTheirMilliseconds) {
  using namespace sql;
  // The lists follow the order of the written rows, so index i belongs to the row with ID i + 1.
  struct Expected {
    TVDO_ProviderType Provider;
    std::vector<std::string> Read, DdlRead;  // per row as VDO_ReadSQL gives it; DdlRead empty: no column
  };
  // Commands take the dotted form with a colon before the milliseconds. Raw reads leave out a
  // fraction of zero, so the third value comes back as "01.01.2000 00:00:01". The second value
  // shows whether digits are cut or rounded: rounding up would move it into the year 2000.
  const std::vector<std::string> written{"18.12.2026 13:45:59:123", "31.12.1999 23:59:59:999",
                                         "01.01.2000 00:00:01:000"};
  const std::vector<std::string> dotted{"18.12.2026 13:45:59:123", "31.12.1999 23:59:59:999", "01.01.2000 00:00:01"};
  const std::vector<std::string> iso{"2026-12-18 13:45:59.123", "1999-12-31 23:59:59.999", "2000-01-01 00:00:01.000"};
  const std::vector<std::string> seconds{"18.12.2026 13:45:59", "31.12.1999 23:59:59", "01.01.2000 00:00:01"};
  // SQLite gives ISO text for ZEIT but the dotted form for ZEITDDL, so the declared column type
  // decides how the same text is read there. MySQL loses the fraction in ZEITDDL. The empty list
  // for Firebird leaves that column out of the table.
  const std::vector<Expected> expected{
      {ProviderType_SQLite, iso, dotted},
      {ProviderType_PostGre, dotted, dotted},
      {ProviderType_MySQL, dotted, seconds},
      {ProviderType_Firebird, dotted, {}},
  };
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGZEIT"});
    const TVDO_ProviderType provider = db->ProviderType();
    auto e = std::find_if(expected.begin(), expected.end(),
                          [&](const Expected& x) { return x.Provider == provider; });
    // A provider without an entry in the list stops here, before e is dereferenced.
    ASSERT_NE(e, expected.end());
    const bool ddlColumn = !e->DdlRead.empty();
    const std::string ddlType = ProviderSpecificDDL(provider, FDC_DataBase, "DDL_DATETIME", "DATETIME");
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGZEIT (ID INTEGER NOT NULL, ZEIT " + TypesOf(provider).TimeStamp +
                       (ddlColumn ? ", ZEITDDL " + ddlType : std::string()) + ")");
    // One definition serves both writing and reading. Its positions, 0 for ID, 1 for ZEIT and 2
    // for ZEITDDL, are the indexes used with SetStringValue and GetValue and match :P0 to :P2 in
    // the INSERT.
    TVDO_DF_TabDef def;
    def.Add({"ID", varnft_Int, 0});
    def.Add({"ZEIT", varnft_TimeStamp, 0});
    if (ddlColumn) def.Add({"ZEITDDL", varnft_TimeStamp, 0});
    TVDO_DF_ExecuteCommandSet writes;
    TVDO_DF_ExecuteCommand& insert =
        writes.Add(ddlColumn ? "INSERT INTO VARNIK_ENGZEIT (ID, ZEIT, ZEITDDL) VALUES (:P0, :P1, :P2)"
                             : "INSERT INTO VARNIK_ENGZEIT (ID, ZEIT) VALUES (:P0, :P1)");
    insert.TabDef.Assign(def);
    for (std::size_t i = 0; i < written.size(); ++i) {
      TVDO_DF_DataRecord& row = insert.AppendRecord();
      row.SetIntValue(0, static_cast<std::int64_t>(i + 1));
      row.SetStringValue(1, written[i]);
      row.SetStringValue(2, written[i]);
    }
    // The loop above fills the records of the command; this call runs it with them on the
    // connection.
    VDO_ExecuteCommandSet(*db, writes);

    const std::string columns = ddlColumn ? "ID, ZEIT, ZEITDDL" : "ID, ZEIT";
    TVDOReadResult raw = db->VDO_ReadSQL("SELECT " + columns + " FROM VARNIK_ENGZEIT ORDER BY ID");
    TVDOTable table;
    // The table needs its fields before the read command fills it, in the same order as the
    // columns of the SELECT.
    AppendFieldsFromDFTabDef(table.FieldDefs(), def);
    TVDO_DF_ReadCommandSet2 reads;
    TVDO_DF_ReadCommand2& read = reads.Add("SELECT " + columns + " FROM VARNIK_ENGZEIT ORDER BY ID", table);
    read.ReadColumns = def.Count();
    VDO_ReadCommandSet2(*db, reads);
    ASSERT_EQ(raw.Rows.size(), written.size());
    ASSERT_EQ(table.GetRecordCount(), static_cast<std::int32_t>(written.size()));
    for (std::size_t i = 0; i < written.size(); ++i) {
      SCOPED_TRACE(written[i]);
      EXPECT_EQ(raw.Rows[i][1], TVDOValue{e->Read[i]});
      // The read command levels out the differences between the engines: each gives the written
      // text again, including ":000" for a zero fraction, where the raw row leaves it out or uses
      // ISO.
      EXPECT_EQ(table.Record(static_cast<std::int32_t>(i)).GetValue(1), written[i]);
      if (!ddlColumn) continue;
      EXPECT_EQ(raw.Rows[i][2], TVDOValue{e->DdlRead[i]});
      // A DDL type that keeps fractions gives the written text. MySQL's gives whole seconds with a
      // fraction of zero, so "18.12.2026 13:45:59:123" reads back as "18.12.2026 13:45:59:000".
      EXPECT_EQ(table.Record(static_cast<std::int32_t>(i)).GetValue(2),
                e->DdlRead == dotted ? written[i] : seconds[i] + ":000");
    }
    // Parameters bound to a read on the engines that run the query to describe it.
    TVDOReadResult bound =
        db->VDO_ReadSQL("SELECT ZEIT FROM VARNIK_ENGZEIT WHERE ID = :P0", {{"P0", std::int64_t{2}}});
    ASSERT_EQ(bound.Rows.size(), 1u);
    EXPECT_EQ(bound.Rows[0][0], TVDOValue{e->Read[1]});
    // The limit is the same second as row 1 with a fraction of zero. Row 1 is found because its
    // 123 milliseconds were stored and take part in the comparison; the other two rows are from
    // earlier years.
    TVDOReadResult later = db->VDO_ReadSQL("SELECT ID FROM VARNIK_ENGZEIT WHERE ZEIT > :P0",
                                           {{"P0", std::string("2026-12-18 13:45:59.000")}});
    ASSERT_EQ(later.Rows.size(), 1u);
    EXPECT_EQ(AsInteger(later.Rows[0][0]), 1);
  });
}

TEST_F(EngineConnectionTest, LongTextsInMemoColumnsRoundTrip) {
  // The text grows past 65,535 bytes, more than MySQL's plain TEXT type can hold. Umlauts, quotes
  // and line ends are repeated all through it.
  std::string memo;
  while (memo.size() < 70'000) memo += "Zeile mit Ümläuten, 'Apostroph' und \"Zitat\"\r\n";
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGMEMO"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGMEMO (ID INTEGER NOT NULL, BEM " + TypesOf(db->ProviderType()).Memo + ")");
    // The parameter is named P1 although there is no P0: values are matched by name, and the
    // numbering need not start at zero.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGMEMO (ID, BEM) VALUES (1, :P1)", {{"P1", memo}});
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGMEMO (ID, BEM) VALUES (2, :P1)", {{"P1", {}}});
    // Each parameter carries one value per row, and the final 2 is the number of rows. The memo
    // column begins with NULL, so its first value does not show that text follows.
    db->VDO_ExecuteArraySQL("INSERT INTO VARNIK_ENGMEMO (ID, BEM) VALUES (:P0, :P1)",
                            {{"P0", {std::int64_t{3}, std::int64_t{4}}}, {"P1", {std::monostate{}, "Kurz: Ä'ß"}}}, 2);
    TVDOReadResult result = db->VDO_ReadSQL("SELECT ID, BEM FROM VARNIK_ENGMEMO ORDER BY ID");
    ASSERT_EQ(result.Rows.size(), 4u);
    EXPECT_EQ(result.Rows[0][1], TVDOValue{memo});
    // NULL must come back as an empty variant and not as an empty text.
    EXPECT_EQ(result.Rows[1][1], TVDOValue{});
    EXPECT_EQ(result.Rows[2][1], TVDOValue{});
    EXPECT_EQ(result.Rows[3][1], TVDOValue{"Kurz: Ä'ß"});
    if (db->ProviderType() == ProviderType_Firebird) {
      // Firebird has no long text type apart from its blobs; the text subtype must be reported as
      // a memo field, not as binary data.
      EXPECT_EQ(result.Fields[1].DataType, ftWideMemo);
    }
  });
}

// Literals double their apostrophes and escape nothing else: that must be the whole rule on
// every engine, or a backslash ends the literal early and the rest of the value becomes SQL.
TEST_F(EngineConnectionTest, TextLiteralsKeepBackslashesAndCannotWidenAStatement) {
  const std::vector<std::string> values{
      "Ende\\",           // ends in a backslash
      "\\' OR 1=1 #",     // a backslash before an apostrophe, then SQL and a comment
      "\\0",              // the two characters, not a NUL
      "'",                // a lone apostrophe
      "Größe Äpfel",      // umlauts
      "Daten\\neu\\\\",   // backslash sequences inside and at the end
  };
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGLIT"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGLIT (ID INTEGER NOT NULL, NAME VARCHAR(60))");
    // The position in the list becomes the ID, so the loops below can find each value again.
    for (std::size_t i = 0; i < values.size(); ++i)
      db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGLIT (ID, NAME) VALUES (" + std::to_string(i) + ", " +
                         SqlTextLiteral(values[i]) + ")");
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(values[i]);
      // The row is picked by a bound number, so the literal was used just once, when writing. A
      // difference must come from there.
      TVDOReadResult read = db->VDO_ReadSQL("SELECT NAME FROM VARNIK_ENGLIT WHERE ID = :P0",
                                            {{"P0", static_cast<std::int64_t>(i)}});
      ASSERT_EQ(read.Rows.size(), 1u);
      EXPECT_EQ(read.Rows[0][0], TVDOValue{values[i]});
    }
    // Each value as a condition removes its own row and no other.
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE(values[i]);
      // The second value becomes the literal '\'' OR 1=1 #'. If the backslash escaped the
      // apostrophe after it, the next one would end the literal, OR 1=1 would match every row and
      // # would hide the rest. The count of 1 shows that it stayed a plain value.
      EXPECT_EQ(db->VDO_ExecuteSQL("DELETE FROM VARNIK_ENGLIT WHERE NAME = " + SqlTextLiteral(values[i])), 1);
      // Rows are deleted in the order of their IDs, so after step i the smallest one left is i +
      // 1. After the last step the table is empty and MIN gives NULL, which AsInteger would record
      // as a failure; hence the condition below.
      TVDOReadResult left = db->VDO_ReadSQL("SELECT MIN(ID) FROM VARNIK_ENGLIT");
      if (i + 1 < values.size()) {
        EXPECT_EQ(AsInteger(left.Rows.at(0).at(0)), static_cast<std::int64_t>(i + 1));
      }
      EXPECT_EQ(Count(*db, "VARNIK_ENGLIT"), static_cast<std::int64_t>(values.size() - i - 1));
    }
    // The standard rule is added to the server's modes, not put in their place.
    if (db->ProviderType() == ProviderType_MySQL) {
      // The session's modes are compared with the global ones, which the connection does not
      // replace.
      TVDOReadResult modes = db->VDO_ReadSQL("SELECT @@SESSION.sql_mode, @@GLOBAL.sql_mode");
      const std::string session = std::get<std::string>(modes.Rows.at(0).at(0));
      EXPECT_NE(session.find("NO_BACKSLASH_ESCAPES"), std::string::npos) << session;
      const std::string global = std::get<std::string>(modes.Rows.at(0).at(1));
      std::size_t start = 0;
      while (start < global.size()) {
        // Cuts the global list at its commas. Behind the last mode find gives npos, which min
        // turns into the length of the text. An empty list skips the loop.
        const std::size_t end = std::min(global.find(',', start), global.size());
        // Commas around both texts make whole names match, so a mode is not found inside a longer
        // one, as ANSI would be in ANSI_QUOTES.
        EXPECT_NE(("," + session + ",").find("," + global.substr(start, end - start) + ","), std::string::npos)
            << global;
        start = end + 1;
      }
    }
  });
}

TEST_F(EngineConnectionTest, ArrayExecutionWritesEveryRow) {
  constexpr std::size_t kRows = 3000;
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGARRAY"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGARRAY (ID INTEGER NOT NULL, NAME VARCHAR(60), WERT " +
                       TypesOf(db->ProviderType()).Double + ", TAG DATE)");
    // One column per parameter. All four must end up with kRows values, so each pass of the loop
    // adds one to each, NULL included.
    std::vector<TVDOParamColumn> columns{{"P0", {}}, {"P1", {}}, {"P2", {}}, {"P3", {}}};
    for (std::size_t i = 0; i < kRows; ++i) {
      columns[0].Values.emplace_back(static_cast<std::int64_t>(i));
      // Every seventh name is NULL, beginning with ID 0, so NULLs and texts alternate throughout
      // the column.
      if (i % 7 == 0) columns[1].Values.emplace_back(std::monostate{});
      else columns[1].Values.emplace_back("Mess'punkt Ä" + std::to_string(i));
      columns[2].Values.emplace_back(static_cast<double>(i) / 4);
      // A leading NULL tells nothing about the column's type, and the dates after it must still be
      // stored as dates. Even IDs get 1 May and odd ones 2 May.
      if (i == 0) columns[3].Values.emplace_back(std::monostate{});  // a NULL date first
      else columns[3].Values.emplace_back(std::string("2023-05-") + (i % 2 == 0 ? "01" : "02") + " 00:00:00.000");
    }
    db->VDO_ExecuteArraySQL("INSERT INTO VARNIK_ENGARRAY (ID, NAME, WERT, TAG) VALUES (:P0, :P1, :P2, :P3)", columns,
                            kRows);
    EXPECT_EQ(Count(*db, "VARNIK_ENGARRAY"), static_cast<std::int64_t>(kRows));
    TVDOReadResult sums = db->VDO_ReadSQL("SELECT SUM(ID), COUNT(NAME) FROM VARNIK_ENGARRAY WHERE TAG = :P0",
                                          {{"P0", std::string("2023-05-02 00:00:00.000")}});
    ASSERT_EQ(sums.Rows.size(), 1u);
    // The odd IDs, and those of them that are no multiple of 7.
    EXPECT_EQ(AsInteger(sums.Rows[0][0]), 2'250'000);
    // COUNT(NAME) leaves out NULL names. The odd multiples of 7 run from 7 to 2989 in steps of 14,
    // which makes 214, and 1500 - 214 = 1286.
    EXPECT_EQ(AsInteger(sums.Rows[0][1]), 1286);
    // The last row shows that the end of the array was reached. 2999 is no multiple of 7, so it
    // has a name, and 2999 / 4 = 749.75 is exact in binary.
    TVDOReadResult last = db->VDO_ReadSQL("SELECT NAME, WERT FROM VARNIK_ENGARRAY WHERE ID = :P0",
                                          {{"P0", std::int64_t{kRows - 1}}});
    ASSERT_EQ(last.Rows.size(), 1u);
    EXPECT_EQ(last.Rows[0][0], TVDOValue{"Mess'punkt Ä2999"});
    EXPECT_DOUBLE_EQ(std::get<double>(last.Rows[0][1]), 749.75);
  });
}

TEST_F(EngineConnectionTest, AFailingArrayExecutionLeavesNoRowOutsideATransaction) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGARRAYFEHL"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGARRAYFEHL (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(20))");
    TVDOParamColumn ids{"P0", {}}, names{"P1", {}};
    // The second 2 breaks the primary key in fifth place, after four good rows and before another
    // one. Both kinds must be absent afterwards.
    for (std::int64_t id : {1, 2, 3, 4, 2, 6}) {
      ids.Values.emplace_back(id);
      names.Values.emplace_back("Zeile " + std::to_string(id));
    }
    EXPECT_THROW(db->VDO_ExecuteArraySQL("INSERT INTO VARNIK_ENGARRAYFEHL (ID, NAME) VALUES (:P0, :P1)", {ids, names},
                                         ids.Values.size()),
                 EVarnikError);
    // The connection must still work after the error. A count of 1 means that this row is there
    // and that none of the array's rows stayed, although no transaction was begun.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGARRAYFEHL (ID, NAME) VALUES (9, 'danach')");
    EXPECT_EQ(Count(*db, "VARNIK_ENGARRAYFEHL"), 1);
  });
}

TEST_F(EngineConnectionTest, BlobsKeepEveryByteValue) {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  // The 512 bytes hold NUL at positions 0 and 256, so code that treats the data as a C string
  // would lose all of it.
  bytes += bytes;  // and a NUL in the middle
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGBLOB"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGBLOB (ID INTEGER NOT NULL, DATEN " + TypesOf(db->ProviderType()).Blob +
                       ")");
    // The rows must exist before their blobs: VDO_PutBlobData is given a table, a column and a
    // condition that picks the row.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGBLOB (ID) VALUES (1)");
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGBLOB (ID) VALUES (2)");
    db->VDO_PutBlobData("VARNIK_ENGBLOB", "DATEN", "ID = 1", bytes);
    db->VDO_PutBlobData("VARNIK_ENGBLOB", "DATEN", "ID = 2", "");
    std::string read = "unchanged";
    ASSERT_TRUE(db->VDO_GetBlobData("SELECT DATEN FROM VARNIK_ENGBLOB WHERE ID = 1", read));
    EXPECT_EQ(read.size(), bytes.size());
    EXPECT_EQ(read, bytes);
    // An empty blob counts as found. The variable still holds the 512 bytes from the first read,
    // so the empty result shows that it was overwritten.
    ASSERT_TRUE(db->VDO_GetBlobData("SELECT DATEN FROM VARNIK_ENGBLOB WHERE ID = 2", read));
    EXPECT_EQ(read, "");
    read = "unchanged";
    // Without a matching row the call gives false and leaves the output as it was, so callers must
    // look at the result before using the text.
    EXPECT_FALSE(db->VDO_GetBlobData("SELECT DATEN FROM VARNIK_ENGBLOB WHERE ID = 3", read));
    EXPECT_EQ(read, "unchanged");
  });
}

TEST_F(EngineConnectionTest, RolledBackRowsAreGoneAndCommittedRowsStay) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGTRANS"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGTRANS (ID INTEGER NOT NULL, NAME VARCHAR(40))");
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGTRANS (ID, NAME) VALUES (1, 'vorher')");
    db->VDO_BeginTransaction();
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGTRANS (ID, NAME) VALUES (:P0, :P1)",
                       {{"P0", std::int64_t{2}}, {"P1", std::string("zurück")}});
    // Both an added and a changed row are pending, so the rollback has to remove one and restore
    // the other.
    db->VDO_ExecuteSQL("UPDATE VARNIK_ENGTRANS SET NAME = :P0 WHERE ID = 1", {{"P0", std::string("geändert")}});
    // The connection sees its own uncommitted row.
    EXPECT_EQ(Count(*db, "VARNIK_ENGTRANS"), 2);
    db->VDO_RollbackTransaction();
    EXPECT_EQ(Count(*db, "VARNIK_ENGTRANS"), 1);
    EXPECT_EQ(db->VDO_ReadSQL("SELECT NAME FROM VARNIK_ENGTRANS").Rows.at(0).at(0), TVDOValue{"vorher"});

    db->VDO_BeginTransaction();
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGTRANS (ID, NAME) VALUES (3, 'bleibt')");
    db->VDO_CommitTransaction();
    // A second connection sees what was committed, and what was written outside a transaction.
    std::unique_ptr<TVDODatabase> other = Open(engine, {});
    // Rows 1 and 3 are there; row 2 was rolled back.
    EXPECT_EQ(Count(*other, "VARNIK_ENGTRANS"), 2);
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGTRANS (ID, NAME) VALUES (4, 'sofort')");
    // This connection has already read the table once. If that read had left a transaction with an
    // old snapshot open, the count would still be 2.
    EXPECT_EQ(Count(*other, "VARNIK_ENGTRANS"), 3);
  });
}

TEST_F(EngineConnectionTest, ClosingWithAnOpenTransactionKeepsNoneOfItsRows) {
  OnEveryEngine([&](const TTestEngine& engine) {
    {
      std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_ENGOFFEN"});
      db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ENGOFFEN (ID INTEGER NOT NULL, NAME VARCHAR(40))");
      db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGOFFEN (ID, NAME) VALUES (1, 'vorher')");
      db->VDO_BeginTransaction();
      db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGOFFEN (ID, NAME) VALUES (2, 'nie bestätigt')");
      // Closing does not commit: row 2 is lost. The same object can be opened again afterwards.
      db->VDO_CloseDataBase();
      EXPECT_FALSE(db->IsOpen());
      db->VDO_OpenConnection(engine.ConnectionString, "", true);
      EXPECT_EQ(Count(*db, "VARNIK_ENGOFFEN"), 1);
      // Destroyed in the middle of a transaction: nothing of it stays either.
      db->VDO_BeginTransaction();
      // The block ends with this transaction open, so the destructor has to end it. The last
      // connection is opened after that and must find row 1 alone.
      db->VDO_ExecuteSQL("INSERT INTO VARNIK_ENGOFFEN (ID, NAME) VALUES (3, 'verworfen')");
    }
    std::unique_ptr<TVDODatabase> other = Open(engine, {});
    EXPECT_EQ(Count(*other, "VARNIK_ENGOFFEN"), 1);
  });
}

TEST_F(EngineConnectionTest, EngineErrorsHideThePassword) {
  OnEveryEngine([&](const TTestEngine& engine) {
    const std::string password = ConnectionStringParam(engine.ConnectionString, "Password");
    // SQLite's connection string has no password, so one is made up and added to it. That way the
    // masking is checked on this engine too.
    const std::string secret = password.empty() ? std::string("Geheim-Pässwort") : password;
    const std::string connection =
        password.empty() ? engine.ConnectionString + ";Password=" + secret : engine.ConnectionString;
    TVDODatabase db(FDC_DataBase, "Prüfdaten");
    db.VDO_OpenConnection(connection, "", true);
    try {
      // The table does not exist, and the statement itself contains the password. Any error line
      // that quotes the SQL text would therefore show it unless it is masked.
      db.VDO_ReadSQL("SELECT * FROM VARNIK_FEHLT WHERE A = '" + secret + "'");
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
      ASSERT_GE(e.Errors().Count(), 2);
      // Firebird's code of an unknown table: isc_dsql_error (335544569), -204 in SQL terms.
      if (db.ProviderType() == ProviderType_Firebird) {
        // The code is written in hexadecimal: 335544569 is 140000f9. rfind with position 0 looks
        // at the start of the text alone, so the line must begin with it.
        EXPECT_EQ(e.Errors()[0].rfind("140000f9: ", 0), 0u) << e.Errors()[0];
      }
      EXPECT_EQ(ErrorListText(e, true).find(secret), std::string::npos) << ErrorListText(e, true);
    }
    // This leaves the lambda for SQLite, which has no login to refuse; the other engines go on.
    if (db.ProviderType() == ProviderType_SQLite) return;
    // A refused login names neither the given nor the right password.
    const std::string wrong = "Falsch'es Pässwort";
    std::string refused = engine.ConnectionString;
    // Swaps the password in place and keeps the rest of the string. The 9 is the length of
    // "Password=", which is replaced along with the value. The wrong password contains an
    // apostrophe and an umlaut, so masking must cope with both.
    refused.replace(refused.find("Password=" + password), password.size() + 9, "Password=" + wrong);
    TVDODatabase denied(FDC_DataBase, "Prüfdaten");
    try {
      denied.VDO_OpenConnection(refused, "", true);
      ADD_FAILURE() << "opened with a wrong password";
    } catch (const EVarnikError& e) {
      const std::string text = ErrorListText(e, true);
      EXPECT_NE(text.find("The database 'Prüfdaten' could not be opened."), std::string::npos) << text;
      EXPECT_EQ(text.find(wrong), std::string::npos) << text;
      EXPECT_EQ(text.find(password), std::string::npos) << text;
      // A failed login leaves the object closed, not half open.
      EXPECT_FALSE(denied.IsOpen());
    }
  });
}

}  // namespace
}  // namespace varnik
