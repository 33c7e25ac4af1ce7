// Values from outside on every engine the tests reach: bound values find their row exactly,
// and refused inputs stop before any statement, every table unchanged.
#include "sql/BoundSql.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "sql/CommandSets.h"
#include "sql/DdlExecution.h"
#include "sql/SqlClasses.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

using sql::TVDO_DF_FldEntry;

// Every check creates and drops this table, and CreateProbe first removes one that already exists,
// so the name must not be that of a table worth keeping.
constexpr const char* kTable = "VARNIK_BOUND_PROBE";

struct TProbeRow {
  std::int64_t ID;
  std::string Name;
  std::string Date;
};

// The names hold quotes, comment signs and backslashes, which would change a statement if they
// were pasted into it. Rows 2 and 4 both start with x for the LIKE search, and row 5 ends in a
// backslash, right where a closing quote would stand.
const std::vector<TProbeRow> kRows{
    {1, "O'Neil", "24.12.2020"},
    {2, "x' OR '1'='1", "25.12.2020"},
    {3, "a\\' OR 1=1 -- ", "26.12.2020"},
    {4, "x", "27.12.2020"},
    {5, "a\\", "28.12.2020"},
};

class BoundValuesEngineTest : public TTempFolderTest {
 protected:
  BoundValuesEngineTest() : TTempFolderTest("boundvalues") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    PutFileText(PathOf("Werte.db"), "");
  }

  // Runs check on a freshly filled probe table, one engine after the other. An EVarnikError ends
  // only the round of its engine and is reported under that engine's name, so the remaining
  // engines are still tested.
  template <typename F>
  void OnEveryEngine(F check) {
    for (const TTestEngine& engine : TestEngines(PathOf("Werte.db"))) {
      SCOPED_TRACE(engine.Name);
      try {
        auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Prüfdaten");
        db->VDO_OpenConnection(engine.ConnectionString, "", true);
        ConfigureFirebirdDDLNames(*db);
        CreateProbe(*db);
        check(*db);
        // Skipped when check throws. The leftover table does no harm, because CreateProbe drops it
        // before the next round on that database.
        db->VDO_ExecuteSQL(std::string("DROP TABLE ") + kTable);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
      }
    }
  }

  static void CreateProbe(TVDODatabase& db) {
    // The drop is tried without asking whether the table exists. Its error can be ignored, since a
    // table that could not be removed shows up when the create below fails.
    try {
      db.VDO_ExecuteSQL(std::string("DROP TABLE ") + kTable);
    } catch (const EVarnikError&) {  // not there
    }
    TVDO_DF_DDLCommandSet ddl;
    TVDO_DF_DDLCommand& create = ddl.Add(tddl_Create, kTable);
    create.TabDef.Add(TVDO_DF_FldEntry("ID", varnft_Int, 0));
    create.TabDef.Add(TVDO_DF_FldEntry("NAME", varnft_Text, 40));
    create.TabDef.Add(TVDO_DF_FldEntry("DATUM", varnft_Date, 0));
    VDO_DDLCommandSet(db, ddl, {});
    sql::TVDO_DF_ExecuteCommandSet set;
    // The markers start at :P0 here and match the field indexes 0 to 2 used below, whereas
    // TBoundSql numbers its own from :P1.
    sql::TVDO_DF_ExecuteCommand& insert =
        set.Add(std::string("INSERT INTO ") + kTable + " (ID, NAME, DATUM) VALUES (:P0, :P1, :P2)");
    // The parameters take their types from the created table. That is how the dotted date text,
    // set as a string in field 2, is known to be a Date.
    insert.TabDef.Assign(create.TabDef);
    for (const TProbeRow& row : kRows) {
      sql::TVDO_DF_DataRecord& record = insert.AppendRecord();
      record.SetIntValue(0, row.ID);
      record.SetStringValue(1, row.Name);
      record.SetStringValue(2, row.Date);
    }
    sql::VDO_ExecuteCommandSet(db, set);
  }

  // The IDs the bound statement "SELECT ID FROM probe WHERE " + condition finds, in order.
  static std::vector<std::int64_t> FoundIDs(TVDODatabase& db, const std::string& condition, const TBoundSql& bound) {
    // ORDER BY makes the result comparable with a fixed vector; without it an engine may return
    // the rows in any order.
    const TVDOReadResult result =
        db.VDO_ReadSQL(std::string("SELECT ID FROM ") + kTable + " WHERE " + condition + " ORDER BY ID", bound.Params());
    std::vector<std::int64_t> ids;
    for (const auto& row : result.Rows) {
      // The ID may arrive as an integer, a double or a text, and each form is brought to an
      // integer. A value of another type is left out, so the comparison with the expected IDs then
      // fails.
      if (const auto* i = std::get_if<std::int64_t>(&row[0])) ids.push_back(*i);
      else if (const auto* d = std::get_if<double>(&row[0])) ids.push_back(static_cast<std::int64_t>(*d));
      else if (const auto* s = std::get_if<std::string>(&row[0])) ids.push_back(std::stoll(*s));
    }
    return ids;
  }

  static std::size_t RowCount(TVDODatabase& db) {
    return db.VDO_ReadSQL(std::string("SELECT ID FROM ") + kTable).Rows.size();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(BoundValuesEngineTest, BoundValuesFindTheirRowExactly) {
  struct Case {
    std::string Field;
    TVarnikFieldType FieldType;
    std::string Text;
    std::vector<std::int64_t> Expected;
  };
  // "O'Neil' --" finds nothing because the quote and the dashes are part of the searched text. If
  // they took effect as SQL, row 1 would be found.
  const std::vector<Case> cases{
      {"NAME", varnft_Text, "O'Neil", {1}},
      {"NAME", varnft_Text, "x' OR '1'='1", {2}},
      {"NAME", varnft_Text, "a\\' OR 1=1 -- ", {3}},
      {"NAME", varnft_Text, "a\\", {5}},
      {"NAME", varnft_Memo, "O'Neil' --", {}},
      {"DATUM", varnft_Date, "26.12.2020", {3}},
      {"ID", varnft_Int, " 4 ", {4}},
      {"ID", varnft_Int, "4,0", {4}},
      {"ID", varnft_Double, "2,0", {2}},
  };
  OnEveryEngine([&](TVDODatabase& db) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Text);
      TBoundSql bound;
      // AddText fills bound within the same call that passes it on. This works in either order of
      // evaluation, because FoundIDs takes bound by reference and asks for its parameters only
      // inside.
      EXPECT_EQ(FoundIDs(db, c.Field + " =" + bound.AddText(c.Text, c.FieldType, c.Field), bound), c.Expected);
    }
    TBoundSql in;
    EXPECT_EQ(FoundIDs(db, "NAME IN " + in.AddInList("('O''Neil','x'' OR ''1''=''1', 'y')", "NAME"), in),
              (std::vector<std::int64_t>{1, 2}));
    TBoundSql numbers;
    EXPECT_EQ(FoundIDs(db, "ID IN " + numbers.AddInList("(5, 3)", "ID"), numbers), (std::vector<std::int64_t>{3, 5}));
    TBoundSql like;
    // The percent sign keeps its meaning as a wildcard in a bound value, so both names starting
    // with x are found.
    EXPECT_EQ(FoundIDs(db, "NAME LIKE" + like.AddText("x%", varnft_Text, "NAME"), like),
              (std::vector<std::int64_t>{2, 4}));
  });
}

TEST_F(BoundValuesEngineTest, RefusedInputsLeaveEveryTableUnchanged) {
  OnEveryEngine([&](TVDODatabase& db) {
    TBoundSql bound;
    const std::string del = std::string("DELETE FROM ") + kTable + " WHERE ";
    // AddText throws while the arguments are still being built, so VDO_ExecuteSQL is not entered
    // and no statement leaves. The same holds for the three calls below.
    EXPECT_THROW(db.VDO_ExecuteSQL(del + "ID =" + bound.AddText("1; DROP TABLE T", varnft_Int, "ID"), bound.Params()),
                 EVarnikError);
    EXPECT_THROW(db.VDO_ExecuteSQL(del + "DATUM =" + bound.AddText("31.02.2020", varnft_Date, "DATUM"), bound.Params()),
                 EVarnikError);
    // A fraction against the integer column: refused here, not by the engine after sending.
    EXPECT_THROW(db.VDO_ExecuteSQL(del + "ID =" + bound.AddText("1,5", varnft_Int, "ID"), bound.Params()),
                 EVarnikError);
    EXPECT_THROW(db.VDO_ExecuteSQL(del + "NAME IN " + bound.AddInList("('A'); DELETE", "NAME"), bound.Params()),
                 EVarnikError);
    // All four refusals used this one object. A refused input adds nothing to it, not even the
    // readable 'A' at the start of the list.
    EXPECT_TRUE(bound.Values().empty());
    const std::string userSql = std::string("SELECT 1 FROM ") + kTable + "; DELETE FROM " + kTable;
    // The check has to come before the read: its exception is what keeps the two statements from
    // being sent.
    EXPECT_THROW(
        {
          VDO_CheckSingleStatement(userSql);
          db.VDO_ReadSQL(userSql);
        },
        EVarnikError);
    EXPECT_EQ(RowCount(db), kRows.size());
  });
}

}  // namespace
}  // namespace varnik
