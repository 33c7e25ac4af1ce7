// DDL command sets and table operations on every engine the tests reach: create with indexes,
// check, check-or-create, failing commands, column changes, indexes, table names, existence;
// and the catalogue's type mapping per engine.
#include "sql/DdlExecution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/tests/support/TestSupport.h"
#include "sql/SqlClasses.h"
#include "sql/Catalogue.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"
#include "sql/StructureCheck.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

using sql::TVDO_DF_FldEntry;
using sql::TVDO_DF_TabDef;

// Runs DDL command sets against live databases and reads the effect back from the catalogue, the
// request log and the stored rows. A test opens a connection for each engine through the fixture,
// which first drops tables left over from earlier runs, then fills a TVDO_DF_DDLCommandSet and
// passes it to VDO_DDLCommandSet. Results are written into the commands themselves, so tests keep
// references to them and look at TabExists, StrCheckOK and the learnt columns after the run. A
// second fixture covers column changes on SQLite, where the table is rebuilt. The catalogue tests
// work without any connection.
constexpr std::int32_t kIndexed = TVDO_DF_FldEntry::OptIndexed;
// The index bit asks for an index and the unique bit makes it a unique one, so a unique index
// needs both.
constexpr std::int32_t kUnique = TVDO_DF_FldEntry::OptIndexed | TVDO_DF_FldEntry::OptUnique;


// The list upper-cased and sorted: engines keep names in their own case and order.
std::vector<std::string> Upper(const TStringList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.Count(); ++i) names.push_back(UpperCaseAscii(list[i]));
  // Sorting puts _C1 before _I1, which is why the expected lists below name the combined index
  // first although it is created last.
  std::sort(names.begin(), names.end());
  return names;
}

// Compares without regard to ASCII case, because engines such as PostgreSQL store unquoted names
// in lower case.
bool ContainsName(const TStringList& list, std::string_view name) {
  for (int i = 0; i < list.Count(); ++i)
    if (SameTextAscii(list[i], name)) return true;
  return false;
}

// Builds a definition in one expression. The entries are copied, as the initializer list does not
// outlive the call.
TVDO_DF_TabDef Definition(std::initializer_list<TVDO_DF_FldEntry> entries) {
  TVDO_DF_TabDef def;
  for (const TVDO_DF_FldEntry& entry : entries) def.Add(entry);
  return def;
}

// Base of the tests that need a database. Open has to come before DropTables, because it sets the
// list of tables that DropTables works through.
class DdlExecutionTest : public TTempFolderTest {
 protected:
  DdlExecutionTest() : TTempFolderTest("ddlexecution") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    // SQLite accepts an empty file as an empty database, so this is all the setup it needs. The
    // blank and the umlaut in the name also send such a path through the connection code.
    PutFileText(PathOf("Tabellen Ä.db"), "");
  }

  // Runs check once per engine. A failed ASSERT inside check only leaves the callable, and an
  // EVarnikError is turned into a test failure, so the remaining engines still get their turn.
  template <typename F>
  void OnEveryEngine(F check) {
    for (const TTestEngine& engine : TestEngines(PathOf("Tabellen Ä.db"))) {
      SCOPED_TRACE(engine.Name);
      try {
        check(engine);
      } catch (const EVarnikError& e) {
        // The engine's name and the full error list go into the message, since the exception ends
        // here and would otherwise leave no hint of its cause.
        ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
      }
    }
  }

  // An open connection without the tables (servers outlive one test), Firebird's DDL names
  // configured.
  std::unique_ptr<TVDODatabase> Open(const TTestEngine& engine, std::vector<std::string> tables) {
    // The name given here reappears in the expected error messages, so changing it means changing
    // them too.
    auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Prüfdaten");
    db->VDO_OpenConnection(engine.ConnectionString, "", true);
    ConfigureFirebirdDDLNames(*db);
    // Must precede DropTables, which reads this list. Test bodies call DropTables again at the end
    // without naming the tables a second time.
    FTables = std::move(tables);
    DropTables(*db);
    return db;
  }

  // Removes the test's tables and ignores failures. The try block sits inside the loop so that one
  // missing table does not keep the next from being dropped.
  void DropTables(TVDODatabase& db) {
    for (const std::string& table : FTables) {
      try {
        db.VDO_ExecuteSQL("DROP TABLE " + table);
      } catch (const EVarnikError&) {  // not there
      }
    }
  }

  // The names are the columns for tddl_DropFields, whose commands do not carry them; other actions
  // can leave the list empty.
  static void Run(TVDODatabase& db, TVDO_DF_DDLCommandSet& set, const TStringList& names = {}) {
    VDO_DDLCommandSet(db, set, names);
  }

  static TStringList Indexes(TVDODatabase& db, std::string_view table) {
    TStringList list;
    VDO_TableGetIndexList(db, table, list);
    return list;
  }

  // The length the check learns for the text column named field.
  static int CheckedLength(TVDODatabase& db, const std::string& table, const TVDO_DF_TabDef& def, std::string_view field) {
    // The definition is copied into the command, so the caller's def keeps the length it was
    // written with while the check changes the copy. That lets a test pass the same def before and
    // after a column change.
    TVDO_DF_DDLCommandSet set;
    TVDO_DF_DDLCommand& check = set.Add(tddl_Check, table);
    check.TabDef.Assign(def);
    Run(db, set);
    // The lookup happens after the run because the check writes what it learns into check.TabDef.
    // A field the definition lacks gives -1, which no expected length equals.
    const TVDO_DF_FldEntry* entry = check.TabDef.FindField(field);
    return entry == nullptr ? -1 : entry->FldLen;
  }

  // The tests compare English message texts, so the message table is set for as long as the
  // fixture lives.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Tables of the running test, set by Open and read by DropTables.
  std::vector<std::string> FTables;
};

TEST(CatalogueTest, EngineTypeNamesMapToPreciseTypes) {
  struct Case {
    TVDO_ProviderType Provider;
    const char* TypeName;
    // -1 means that the catalogue gave no value. The fields are 64 bits wide because MySQL reports
    // 4294967295 for longtext, which does not fit into 32 signed bits.
    std::int64_t Length, Precision, Scale;
    TPhysicalDataType DataType;
    std::int32_t Size;
  };
  // SQLite has its length inside the type name, so "VARCHAR(40)" gives 40 with Length at -1; the
  // other engines deliver it in Length. Oracle's NUMBER is chosen by precision: 9 digits reach at
  // most 999999999 and fit a 32-bit integer, 15 digits need the large one, and without a precision
  // it is a decimal type. Names that match nothing give ftUnknown.
  const std::vector<Case> cases{
      {ProviderType_SQLite, "VARCHAR(40)", -1, -1, -1, ftWideString, 40},
      {ProviderType_SQLite, "varchar ( 12 )", -1, -1, -1, ftWideString, 12},
      {ProviderType_SQLite, "INTEGER", -1, -1, -1, ftInteger, 0},
      {ProviderType_SQLite, "FLOAT", -1, -1, -1, ftFloat, 0},
      {ProviderType_SQLite, "DATETIME", -1, -1, -1, ftDateTime, 0},
      {ProviderType_SQLite, "MEMO", -1, -1, -1, ftWideMemo, 0},
      {ProviderType_SQLite, "UNSIGNED BIG INT", -1, -1, -1, ftLargeint, 0},  // affinity rules
      {ProviderType_SQLite, "", -1, -1, -1, ftBlob, 0},
      {ProviderType_PostGre, "character varying", 80, -1, -1, ftWideString, 80},
      {ProviderType_PostGre, "character varying", -1, -1, -1, ftWideMemo, 0},  // no length: unlimited
      {ProviderType_PostGre, "text", -1, -1, -1, ftWideMemo, 0},
      {ProviderType_PostGre, "double precision", -1, 53, -1, ftFloat, 0},
      {ProviderType_PostGre, "timestamp without time zone", -1, -1, -1, ftTimeStamp, 0},
      {ProviderType_PostGre, "date", -1, -1, -1, ftDate, 0},
      {ProviderType_PostGre, "bytea", -1, -1, -1, ftBlob, 0},
      {ProviderType_MySQL, "varchar", 254, -1, -1, ftWideString, 254},
      {ProviderType_MySQL, "longtext", 4294967295, -1, -1, ftWideMemo, 0},
      {ProviderType_MySQL, "tinyint", -1, 3, 0, ftShortint, 0},
      {ProviderType_MySQL, "datetime", -1, -1, -1, ftDateTime, 0},
      {ProviderType_MySQL, "decimal", -1, 10, 2, ftFMTBcd, 0},
      {ProviderType_Firebird, "VARCHAR", 60, -1, 0, ftWideString, 60},
      {ProviderType_Firebird, "CHAR", 6, -1, 0, ftFixedWideChar, 6},
      {ProviderType_MSSQLServer, "varchar", -1, -1, -1, ftWideMemo, 0},  // VARCHAR(MAX)
      {ProviderType_MSSQLServer, "datetime", 0, -1, -1, ftDateTime, 0},
      {ProviderType_Oracle, "DATE", -1, -1, -1, ftDateTime, 0},  // holds the time of day
      {ProviderType_Oracle, "NUMBER", -1, 9, 0, ftInteger, 0},
      {ProviderType_Oracle, "NUMBER", -1, 15, 0, ftLargeint, 0},
      {ProviderType_Oracle, "NUMBER", -1, -1, -1, ftFMTBcd, 0},
      {ProviderType_Oracle, "TIMESTAMP(6)", -1, -1, -1, ftTimeStamp, 0},
      {ProviderType_Oracle, "VARCHAR2", 40, -1, -1, ftWideString, 40},
      {ProviderType_PostGre, "tsvector", -1, -1, -1, ftUnknown, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.TypeName));
    const TVDOFieldDesc field = sql::CatalogueFieldDesc(c.Provider, c.TypeName, c.Length, c.Precision, c.Scale);
    EXPECT_EQ(field.DataType, c.DataType);
    // Size is kept only for types with a bounded length. Memo types report 0 even where the
    // catalogue names a length, as longtext does.
    EXPECT_EQ(field.Size, c.Size);
  }
  // Firebird's catalogue stores types as numbers, which are turned into names first and then go
  // the way of the other engines' names.
  struct FirebirdCase {
    std::int64_t Type, SubType, Scale;
    const char* Name;
  };
  // Subtype and scale take part in the choice: 261 is a text blob with subtype 1 and a plain blob
  // with 0, and 8 with scale -2 is NUMERIC. An unlisted code such as 99 gives an empty name.
  for (const FirebirdCase& c : std::vector<FirebirdCase>{{7, 0, 0, "SMALLINT"},
                                                        {8, 0, -2, "NUMERIC"},
                                                        {16, 0, 0, "BIGINT"},
                                                        {27, 0, 0, "DOUBLE PRECISION"},
                                                        {12, 0, 0, "DATE"},
                                                        {35, 0, 0, "TIMESTAMP"},
                                                        {261, 1, 0, "BLOB SUB_TYPE TEXT"},
                                                        {261, 0, 0, "BLOB"},
                                                        {99, 0, 0, ""}})
    EXPECT_EQ(sql::FirebirdTypeName(c.Type, c.SubType, c.Scale), c.Name) << c.Type;
}

TEST(CatalogueTest, RefinedFieldsTakeTypeAndSizeByName) {
  std::vector<TVDOFieldDesc> fields{{"name", ftWideString, 0}, {"WERT", ftFloat, 0}, {"X", ftWideString, 0}};
  // Entries are matched by name without regard to case: "name" finds "NAME" and takes its size 40,
  // and WERT changes from ftFloat to ftFMTBcd.
  sql::RefineFieldDescs(fields, {{"NAME", ftWideString, 40}, {"wert", ftFMTBcd, 0}, {"X", ftUnknown, 0}});
  EXPECT_EQ(fields[0].Size, 40);
  EXPECT_EQ(fields[1].DataType, ftFMTBcd);
  EXPECT_EQ(fields[2].DataType, ftWideString);  // an unknown catalogue type keeps the result's
}

TEST_F(DdlExecutionTest, ExistenceOfTablesAndFields) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_EX"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_EX (NR INTEGER, NAME VARCHAR(20))");
    // The scope comes before StartVDOLogging and the log is read while it is still alive. The
    // CREATE TABLE above is left out of the log on purpose, so the searches below see only the
    // existence checks.
    TVDORequestLogScope scope;
    StartVDOLogging();
    EXPECT_TRUE(VDO_TableExists(*db, "VARNIK_DDL_EX"));
    EXPECT_FALSE(VDO_TableExists(*db, "VARNIK_DDL_FEHLT"));
    // The name is a valid table followed by more SQL. The answer is a plain false and not an
    // error.
    EXPECT_FALSE(VDO_TableExists(*db, "VARNIK_DDL_EX; DROP TABLE X"));  // never enters SQL
    const std::string log = ActiveVDOLogger()->LogFile().Text();
    EXPECT_NE(log.find("TABLEEXIST:VARNIK_DDL_FEHLT"), std::string::npos);
    EXPECT_NE(log.find("RESULT:TRUE"), std::string::npos);
    EXPECT_NE(log.find("RESULT:FALSE"), std::string::npos);
    EXPECT_EQ(log.find("Exception"), std::string::npos);  // a missing table is a success entry

    // The lower-case spelling has to match on all engines, whichever case they store.
    EXPECT_TRUE(VDO_FieldExists(*db, "VARNIK_DDL_EX", "name"));
    // NAMEN begins with the existing NAME, so a comparison by prefix would wrongly answer true.
    EXPECT_FALSE(VDO_FieldExists(*db, "VARNIK_DDL_EX", "NAMEN"));
    // A missing table is an error for the field check, unlike for VDO_TableExists: false would
    // suggest that the table is there and only lacks the field.
    EXPECT_THROW(VDO_FieldExists(*db, "VARNIK_DDL_FEHLT", "NAME"), EVarnikError);

    TVDO_DF_DDLCommandSet set;
    // The reference is used again after a second Add. It stays valid because the set holds its
    // commands through pointers and growing does not move them.
    TVDO_DF_DDLCommand& there = set.Add(tddl_Exists, "VARNIK_DDL_EX");
    TVDO_DF_DDLCommand& missing = set.Add(tddl_Exists, "VARNIK_DDL_FEHLT");
    // Both commands keep the default options, which raise on failure. A missing table is an answer
    // to tddl_Exists and not a failure, so the run goes through.
    Run(*db, set);
    EXPECT_TRUE(there.TabExists);
    EXPECT_FALSE(missing.TabExists);
    DropTables(*db);
  });
}

// A missing table answers false without spoiling the caller's transaction (PostgreSQL aborts a
// transaction on any failed statement).
TEST_F(DdlExecutionTest, MissingTableInsideTheCallersTransaction) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_TX"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_TX (NR INTEGER, NAME VARCHAR(20))");
    // Both existence checks run inside a transaction opened by the caller, and the insert after
    // them shows whether it survived.
    db->VDO_BeginTransaction();
    EXPECT_FALSE(VDO_TableExists(*db, "VARNIK_DDL_FEHLT"));
    EXPECT_TRUE(VDO_TableExists(*db, "VARNIK_DDL_TX"));
    // This is the real proof: had the lookup of the missing table failed as a statement in this
    // transaction, PostgreSQL would refuse the insert.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_DDL_TX (NR, NAME) VALUES (1, 'Größe')");
    db->VDO_CommitTransaction();
    EXPECT_EQ(db->VDO_ReadSQL("SELECT NR FROM VARNIK_DDL_TX").Rows.size(), 1u);
    EXPECT_FALSE(VDO_TableExists(*db, "VARNIK_DDL_FEHLT"));  // outside a transaction as well
    DropTables(*db);
  });
}

// Errors the set drops (a command without ctopt_RaiseException, a failed extended column) leave
// the caller's transaction usable; its work is committed.
TEST_F(DdlExecutionTest, DroppedErrorsInsideTheCallersTransaction) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_TD"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_TD (NR INTEGER, NAME VARCHAR(20))");
    db->VDO_BeginTransaction();
    // Work done before the dropped errors. If one of them rolled back the whole transaction, this
    // row would be missing from the count at the end.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_DDL_TD (NR, NAME) VALUES (1, 'Grün')");
    TVDO_DF_DDLCommandSet set;
    // Clearing the options removes ctopt_RaiseException, so deleting a missing table fails quietly
    // and the set goes on to the check.
    set.Add(tddl_Delete, "VARNIK_DDL_FEHLT").CommandOptions = {};
    TVDO_DF_DDLCommand& check = set.Add(tddl_Check, "VARNIK_DDL_TD");
    check.TabDef.Assign(Definition({{"NR", varnft_Int, 10}, {"NAME", varnft_Text, 20}}));
    check.TabDefExt.Assign(Definition({{"UNGUELTIG", varnft_Unknown, 0}}));  // no column type
    // The raise option is set here and the failing extended column still raises nothing: errors
    // while appending extended fields are dropped whatever the option says.
    check.CommandOptions = {ctopt_RaiseException, ctopt_AppendExtendedFields};
    Run(*db, set);
    // The check result covers the normal columns, so the extended column that could not be added
    // does not turn it to false.
    EXPECT_TRUE(check.StrCheckOK);
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_DDL_TD (NR, NAME) VALUES (2, 'Blau')");
    db->VDO_CommitTransaction();
    // Two rows mean that the insert before the errors and the one after them were both committed.
    EXPECT_EQ(db->VDO_ReadSQL("SELECT NR FROM VARNIK_DDL_TD").Rows.size(), 2u);
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, CreateWithIndexesAndCombinedIndexesThenCheck) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_CR"});
    TVDO_DF_DDLCommandSet set;
    TVDO_DF_DDLCommand& create = set.Add(tddl_Create, "VARNIK_DDL_CR");
    // NR and NAME are indexed and become _I1 and _I2. WERT has no index of its own but takes part
    // in the combined one.
    create.TabDef.Assign(Definition({{"NR", varnft_Int, 10, kUnique},
                                     {"NAME", varnft_Text, 40, kIndexed},
                                     {"WERT", varnft_Double, 20},
                                     {"DATUM", varnft_Date, 10}}));
    // The access layer reads no text blob of Firebird in a result whose columns it describes.
    if (db->ProviderType() != ProviderType_Firebird) create.TabDef.Add({"NOTIZ", varnft_Memo, 0});
    // Taken before the run, as the run works on the same definition. The value is 4 on Firebird
    // and 5 elsewhere.
    const std::int32_t count = create.TabDef.Count();
    create.CombinationIndexDefs.Add("NAME, WERT");
    TVDORequestLogScope scope;
    StartVDOLogging();
    Run(*db, set);
    EXPECT_TRUE(create.TabExists);
    // The action is a plain create, yet the structure result and the column details are filled:
    // creating is followed by a check, which the log entries below confirm.
    EXPECT_TRUE(create.StrCheckOK);
    ASSERT_EQ(create.TabDef.Count(), count);
    // Positions start at 0 and replace the initial -1, so this also shows that the check visited
    // all columns.
    for (std::int32_t i = 0; i < count; ++i) EXPECT_EQ(create.TabDef[i].PhysIndex, i);
    EXPECT_EQ(create.TabDef[1].FldLen, 40);
    // Types are compared by group and not exactly, because engines report different ones for the
    // same definition. A date column, for example, is ftDate on PostgreSQL and ftDateTime on
    // SQLite, where it is declared DATETIME.
    EXPECT_TRUE(sql::IsNumericDataType(create.TabDef[0].FldBDETyp));
    EXPECT_TRUE(sql::IsTextDataType(create.TabDef[1].FldBDETyp));
    EXPECT_TRUE(sql::IsDateCheckDataType(create.TabDef[3].FldBDETyp));
    EXPECT_EQ(Upper(Indexes(*db, "VARNIK_DDL_CR")),
              (std::vector<std::string>{"VARNIK_DDL_CR_C1", "VARNIK_DDL_CR_I1", "VARNIK_DDL_CR_I2"}));

    const std::string log = ActiveVDOLogger()->LogFile().Text();
    // The searches show that the entries exist, not in which order they were written. The text of
    // the unique index is looked for in full, since its name alone would not show that it is
    // unique.
    for (const char* entry : {"Begin: DDLCMDSET:", "CREATETABLE:VARNIK_DDL_CR", "CREATEINDEX:VARNIK_DDL_CR",
                              "CREATE UNIQUE INDEX VARNIK_DDL_CR_I1 ON VARNIK_DDL_CR (NR)",
                              "CHECKTABLE:VARNIK_DDL_CR", "End: DDLCMDSET:"})
      EXPECT_NE(log.find(entry), std::string::npos) << entry;

    // The unique index holds.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_DDL_CR (NR, NAME) VALUES (1, 'Müller')");
    // Only NR repeats, the name is new, so the unique index on NR is what refuses the row.
    EXPECT_THROW(db->VDO_ExecuteSQL("INSERT INTO VARNIK_DDL_CR (NR, NAME) VALUES (1, 'Bäcker')"), EVarnikError);
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, CheckOrCreateOnMissingAndExistingTable) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_CC"});
    const TVDO_DF_TabDef def = Definition({{"PRJ_ID", varnft_Text, 6, kIndexed}, {"TIEFE", varnft_Double, 20}});
    // The order matters: the first pass finds no table and creates it, the second finds the one
    // left by the first. Dropping the table between the passes would turn the second into another
    // creation.
    for (bool exists : {false, true}) {
      SCOPED_TRACE(exists);
      TVDO_DF_DDLCommandSet set;
      TVDO_DF_DDLCommand& command = set.Add(tddl_CheckOrCreate, "VARNIK_DDL_CC");
      command.TabDef.Assign(def);
      TVDORequestLogScope scope;
      StartVDOLogging();
      Run(*db, set);
      EXPECT_TRUE(command.TabExists);
      EXPECT_TRUE(command.StrCheckOK);
      // The length is read from the database in both passes, right after the creation and from the
      // existing table.
      EXPECT_EQ(command.TabDef[0].FldLen, 6);
      const std::string log = ActiveVDOLogger()->LogFile().Text();
      // One line serves both passes: a CREATETABLE entry has to be present when the table was
      // missing and absent when it existed.
      EXPECT_EQ(log.find("CREATETABLE:") != std::string::npos, !exists);
      EXPECT_NE(log.find("CHECKTABLE:VARNIK_DDL_CC"), std::string::npos);
    }
    // A single index after two passes: the second pass only checked the table.
    EXPECT_EQ(Upper(Indexes(*db, "VARNIK_DDL_CC")), std::vector<std::string>{"VARNIK_DDL_CC_I1"});
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, FailingCommandWithAndWithoutRaiseException) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_FA"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_FA (NR INTEGER)");
    {
      TVDO_DF_DDLCommandSet set;
      TVDO_DF_DDLCommand& drop = set.Add(tddl_Delete, "VARNIK_DDL_FEHLT");
      // Without the raise option the failed delete is dropped and the next command is still
      // carried out.
      drop.CommandOptions = {};
      TVDO_DF_DDLCommand& exists = set.Add(tddl_Exists, "VARNIK_DDL_FA");
      EXPECT_NO_THROW(Run(*db, set));
      EXPECT_FALSE(drop.TabExists);
      EXPECT_TRUE(exists.TabExists);  // the set ran on
    }
    {
      TVDO_DF_DDLCommandSet set;
      set.Add(tddl_Delete, "VARNIK_DDL_FEHLT");  // a new command raises
      TVDO_DF_DDLCommand& exists = set.Add(tddl_Exists, "VARNIK_DDL_FA");
      // Written as try and catch because the category and the message are examined, which
      // EXPECT_THROW does not allow.
      try {
        Run(*db, set);
        ADD_FAILURE() << "no error";
      } catch (const EVarnikError& e) {
        EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
        // The search goes through the whole error list, as the message is joined there by the
        // lines of the engine, whose wording differs.
        EXPECT_NE(ErrorListText(e, true).find("The table VARNIK_DDL_FEHLT of the database Prüfdaten could not be deleted."),
                  std::string::npos)
            << ErrorListText(e, true);
      }
      // The second command asks for a table that exists. Its false is the initial value, which
      // shows that the raised error ended the set.
      EXPECT_FALSE(exists.TabExists);  // never ran
    }
    // Each statement's own message, around the engine's lines.
    struct Case {
      TDDLAction Action;
      const char* Message;
    };
    // All three fail on the table made above: it exists already, its column NR exists already, and
    // the column FEHLT to be dropped does not exist.
    for (const Case& c : std::vector<Case>{
             {tddl_Create, "The table VARNIK_DDL_FA of the database Prüfdaten could not be created."},
             {tddl_AddField, "The data field 'NR' couldn't be added to the table 'VARNIK_DDL_FA'."},
             {tddl_DropFields, "Removing the data fields from the table 'VARNIK_DDL_FA' failed."}}) {
      TVDO_DF_DDLCommandSet set;
      set.Add(c.Action, "VARNIK_DDL_FA").TabDef.Add({"NR", varnft_Int, 10});
      try {
        // The names are passed for all three actions to keep the loop uniform; they are meant for
        // the drop.
        Run(*db, set, TestLines({"FEHLT"}));
        ADD_FAILURE() << c.Message;
      } catch (const EVarnikError& e) {
        EXPECT_NE(ErrorListText(e, true).find(c.Message), std::string::npos) << ErrorListText(e, true);
      }
    }
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, NamesThatAreNoIdentifiersNeverReachTheDatabase) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_NA"});
    struct Case {
      TDDLAction Action;
      const char* Table;
      const char* Column;
      const char* Combined;
      const char* Message;
    };
    // The bad name sits in a different place each time: a column, a combined index line, the
    // column to add, and the table itself. The expected message repeats it as it was given.
    const std::vector<Case> cases{
        {tddl_Create, "VARNIK_DDL_NA", "NR INTEGER); DROP TABLE X; --", "",
         "The table VARNIK_DDL_NA of the database Prüfdaten could not be created."},
        {tddl_Create, "VARNIK_DDL_NA", "NR", "NR); DROP TABLE X; --",
         "The table VARNIK_DDL_NA of the database Prüfdaten could not be created."},
        {tddl_AddField, "VARNIK_DDL_NA", "A B", "", "The data field 'A B' couldn't be added to the table 'VARNIK_DDL_NA'."},
        {tddl_Delete, "VARNIK_DDL_NA;X", "NR", "", "The table VARNIK_DDL_NA;X of the database Prüfdaten could not be deleted."},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.Column);
      TVDO_DF_DDLCommandSet set;
      TVDO_DF_DDLCommand& command = set.Add(c.Action, c.Table);
      command.TabDef.Add({c.Column, varnft_Int, 10});
      // An empty Combined adds no line at all, so these cases are refused for their table or
      // column name and not for an empty index line.
      if (*c.Combined != '\0') command.CombinationIndexDefs.Add(c.Combined);
      try {
        Run(*db, set);
        ADD_FAILURE() << "no error";
      } catch (const EVarnikError& e) {
        const std::string text = ErrorListText(e, true);
        EXPECT_NE(text.find(c.Message), std::string::npos) << text;
        // Next to the statement's own message the list must name the cause. This text comes from
        // the name check and not from an engine, so the same search works on all of them.
        EXPECT_NE(text.find("Invalid SQL name"), std::string::npos) << text;
      }
      EXPECT_FALSE(command.TabExists);
    }
    // This matters most for the second case, whose table and column are valid. All texts have to
    // be built before the first one runs, or the table would exist by the time its index line is
    // refused.
    EXPECT_FALSE(VDO_TableExists(*db, "VARNIK_DDL_NA"));  // nothing was created half-way
  });
}

TEST_F(DdlExecutionTest, WidenedTextColumnShowsItsNewLengthInTheCheck) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_WI"});
    // NAME gets an index of its own and also stands in the combined one, so the change below hits
    // a column that two indexes depend on.
    TVDO_DF_TabDef def = Definition({{"NR", varnft_Int, 10, kUnique}, {"NAME", varnft_Text, 20, kIndexed}});
    TVDO_DF_DDLCommandSet create;
    TVDO_DF_DDLCommand& creation = create.Add(tddl_Create, "VARNIK_DDL_WI");
    creation.TabDef.Assign(def);
    creation.CombinationIndexDefs.Add("NAME,NR");
    Run(*db, create);
    EXPECT_EQ(CheckedLength(*db, "VARNIK_DDL_WI", def, "NAME"), 20);
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_DDL_WI (NR, NAME) VALUES (1, 'Brunnen ä')");
    // Remembered before the change, because the names found afterwards must be the same ones.
    const std::vector<std::string> indexes = Upper(Indexes(*db, "VARNIK_DDL_WI"));

    TVDO_DF_DDLCommandSet modify;
    // The command carries only the column to change. Its indexes are not mentioned and still have
    // to survive.
    modify.Add(tddl_ModifyField, "VARNIK_DDL_WI").TabDef.Add({"NAME", varnft_Text, 60});
    Run(*db, modify);
    // def still says 20. The result is 60 because the check takes the length from the database and
    // not from the definition it was given.
    EXPECT_EQ(CheckedLength(*db, "VARNIK_DDL_WI", def, "NAME"), 60);
    EXPECT_EQ(Upper(Indexes(*db, "VARNIK_DDL_WI")), indexes);
    const TVDOReadResult rows = db->VDO_ReadSQL("SELECT NR, NAME FROM VARNIK_DDL_WI");
    ASSERT_EQ(rows.Rows.size(), 1u);
    // The row count alone would not show damage to the values, so the text with its umlaut is read
    // back.
    EXPECT_EQ(std::get<std::string>(rows.Rows[0][1]), "Brunnen ä");
    DropTables(*db);
  });
}

// SQLite builds the table again; everything besides the one column's type must survive that.
class SQLiteColumnChangeTest : public DdlExecutionTest {
 protected:
  // Relies on SQLite being the first entry of the engine list. Builds a table with the things a
  // rebuild could lose: a default, NOT NULL, keys, an index, a trigger and a view.
  std::unique_ptr<TVDODatabase> OpenSQLite() {
    std::unique_ptr<TVDODatabase> db = Open(TestEngines(PathOf("Tabellen Ä.db")).front(), {"VARNIK_SQ_AL", "VARNIK_SQ_LOG"});
    try {
      // Open removes only the tables it was given, so a view needs its own drop.
      db->VDO_ExecuteSQL("DROP VIEW VARNIK_SQ_VIEW");
    } catch (const EVarnikError&) {  // not there
    }
    // The primary key and the unique constraint stand after the columns, not inside them, so
    // changing a column's type must carry over more than the column list.
    db->VDO_ExecuteSQL(
        "CREATE TABLE VARNIK_SQ_AL (NR INTEGER NOT NULL, ORT VARCHAR(8) DEFAULT 'Süd', CODE VARCHAR(4) NOT NULL, "
        "PRIMARY KEY (NR), UNIQUE (CODE, ORT))");
    db->VDO_ExecuteSQL("CREATE INDEX VARNIK_SQ_AL_I2 ON VARNIK_SQ_AL (ORT)");
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_SQ_LOG (TXT VARCHAR(40))");
    // The trigger writes ORT of each inserted row into the log table, which makes it visible
    // whether it fired and how often.
    db->VDO_ExecuteSQL(
        "CREATE TRIGGER VARNIK_SQ_TR AFTER INSERT ON VARNIK_SQ_AL BEGIN INSERT INTO VARNIK_SQ_LOG VALUES (NEW.ORT); END");
    db->VDO_ExecuteSQL("CREATE VIEW VARNIK_SQ_VIEW AS SELECT ORT FROM VARNIK_SQ_AL");
    // This insert fires the trigger, so the log table starts with one row, Ölmühle.
    db->VDO_ExecuteSQL("INSERT INTO VARNIK_SQ_AL (NR, ORT, CODE) VALUES (1, 'Ölmühle', 'A1')");
    return db;
  }

  static void Modify(TVDODatabase& db, const TVDO_DF_FldEntry& entry) {
    TVDO_DF_DDLCommandSet set;
    set.Add(tddl_ModifyField, "VARNIK_SQ_AL").TabDef.Add(entry);
    Run(db, set);
  }

  // Returns the first column of the result as text, one entry per row. Integers are written in
  // decimal, and a value that is neither text nor integer comes back as "NULL", so use it for
  // these two kinds only.
  static std::vector<std::string> Column(TVDODatabase& db, const std::string& sql) {
    std::vector<std::string> values;
    for (const std::vector<TVDOValue>& row : db.VDO_ReadSQL(sql).Rows) {
      if (const auto* text = std::get_if<std::string>(&row[0])) values.push_back(*text);
      else if (const auto* number = std::get_if<std::int64_t>(&row[0])) values.push_back(std::to_string(*number));
      else values.push_back("NULL");
    }
    return values;
  }

  static std::string TableSQL(TVDODatabase& db) {
    // SQLite keeps the CREATE statement as text, and comparing it shows any change to the
    // structure. at(0) throws when the table is gone, where plain indexing would read past the
    // end.
    return Column(db, "SELECT sql FROM sqlite_master WHERE name='VARNIK_SQ_AL'").at(0);
  }
};

TEST_F(SQLiteColumnChangeTest, KeepsRowsKeysDefaultsIndexesTriggersAndViews) {
  std::unique_ptr<TVDODatabase> db = OpenSQLite();
  Modify(*db, {"ORT", varnft_Text, 80});

  const std::vector<TVDOFieldDesc> columns = sql::CatalogueColumns(*db, "VARNIK_SQ_AL");
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(columns[1].Size, 80);
  EXPECT_EQ(columns[2].Size, 4);  // the other columns keep their declared types
  // The view names the table, so reading it fails if the rebuild leaves it pointing at a renamed
  // or dropped one.
  EXPECT_EQ(Column(*db, "SELECT ORT FROM VARNIK_SQ_VIEW"), std::vector<std::string>{"Ölmühle"});
  // Origin c keeps to indexes made by CREATE INDEX and leaves out those SQLite makes itself for
  // the unique constraint.
  EXPECT_EQ(Column(*db, "SELECT name FROM pragma_index_list('VARNIK_SQ_AL') WHERE origin='c'"),
            std::vector<std::string>{"VARNIK_SQ_AL_I2"});
  EXPECT_EQ(Column(*db, "SELECT name FROM sqlite_master WHERE type='trigger'"), std::vector<std::string>{"VARNIK_SQ_TR"});
  // VNKALTER is part of the temporary name used while the table is rebuilt; nothing of that name
  // may remain.
  EXPECT_EQ(Column(*db, "SELECT name FROM sqlite_master WHERE name LIKE '%VNKALTER%'"), std::vector<std::string>{});

  struct Case {
    const char* Statement;
    bool Fails;  // by the kept NOT NULL, primary key or unique constraint
  };
  // Each failing row breaks one rule only. The second repeats NR 1 with a new code, the third
  // leaves out CODE, and the fourth has a new NR with the pair A1 and Ölmühle. Had a constraint
  // been lost in the rebuild, its row would go in.
  const std::vector<Case> cases{
      {"INSERT INTO VARNIK_SQ_AL (NR, CODE) VALUES (2, 'B2')", false},          // default and trigger
      {"INSERT INTO VARNIK_SQ_AL (NR, ORT, CODE) VALUES (1, 'x', 'C3')", true},  // primary key
      {"INSERT INTO VARNIK_SQ_AL (NR, ORT) VALUES (3, 'x')", true},              // NOT NULL
      {"INSERT INTO VARNIK_SQ_AL (NR, ORT, CODE) VALUES (4, 'Ölmühle', 'A1')", true},  // UNIQUE (CODE, ORT)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Statement);
    if (c.Fails) EXPECT_THROW(db->VDO_ExecuteSQL(c.Statement), EVarnikError);
    else EXPECT_NO_THROW(db->VDO_ExecuteSQL(c.Statement));
  }
  // The second value was not given in the insert, so Süd shows that the default is still there.
  EXPECT_EQ(Column(*db, "SELECT ORT FROM VARNIK_SQ_AL ORDER BY NR"), (std::vector<std::string>{"Ölmühle", "Süd"}));
  // Two entries, one from before the change and one from the insert above. A third would mean that
  // copying the rows had fired the trigger, and a missing one that the trigger was lost.
  EXPECT_EQ(Column(*db, "SELECT TXT FROM VARNIK_SQ_LOG"), (std::vector<std::string>{"Ölmühle", "Süd"}));
  // The setting belongs to the connection and would affect later ALTER statements, so it must be
  // off again after the change.
  EXPECT_EQ(Column(*db, "PRAGMA legacy_alter_table"), std::vector<std::string>{"0"});
  db->VDO_ExecuteSQL("DROP VIEW VARNIK_SQ_VIEW");
  DropTables(*db);
}

TEST_F(SQLiteColumnChangeTest, AFailedChangeLeavesTheTableAsItWas) {
  std::unique_ptr<TVDODatabase> db = OpenSQLite();
  // The stored CREATE text serves as the reference: each failed attempt has to leave it unchanged
  // to the letter.
  const std::string before = TableSQL(*db);
  struct Case {
    TVDO_DF_FldEntry Entry;
    const char* Message;
  };
  // The first entry names a column the table lacks, the second is a name with a type attached,
  // which is no identifier.
  const std::vector<Case> cases{
      {{"FEHLT", varnft_Text, 80}, "The data field 'FEHLT' of the table 'VARNIK_SQ_AL' could not be changed."},
      {{"ORT INTEGER", varnft_Text, 80}, "The data field 'ORT INTEGER' of the table 'VARNIK_SQ_AL' could not be changed."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Entry.FldName);
    try {
      Modify(*db, c.Entry);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& e) {
      EXPECT_NE(ErrorListText(e, true).find(c.Message), std::string::npos) << ErrorListText(e, true);
    }
    EXPECT_EQ(TableSQL(*db), before);
  }
  // A failure half-way (the temporary name is taken) undoes the steps before it.
  db->VDO_ExecuteSQL("CREATE TABLE VARNIK_SQ_AL_VNKALTER (X INTEGER)");
  // The attempt itself is valid and fails only because VARNIK_SQ_AL_VNKALTER exists, so steps may
  // already have been taken when the error comes.
  EXPECT_THROW(Modify(*db, {"ORT", varnft_Text, 80}), EVarnikError);
  EXPECT_EQ(TableSQL(*db), before);
  // The structure could be right and the table empty, so the row is checked as well.
  EXPECT_EQ(Column(*db, "SELECT ORT FROM VARNIK_SQ_AL"), std::vector<std::string>{"Ölmühle"});
  db->VDO_ExecuteSQL("DROP TABLE VARNIK_SQ_AL_VNKALTER");
  db->VDO_ExecuteSQL("DROP VIEW VARNIK_SQ_VIEW");
  DropTables(*db);
}

// SQLite drops one column per statement; a refused column leaves the earlier ones in place, as
// the one statement of the other engines does.
TEST_F(SQLiteColumnChangeTest, AFailedDropOfSeveralColumnsDropsNone) {
  std::unique_ptr<TVDODatabase> db = OpenSQLite();
  // DropTables at the end removes tables only, so the view is dropped here.
  db->VDO_ExecuteSQL("DROP VIEW VARNIK_SQ_VIEW");
  db->VDO_ExecuteSQL("ALTER TABLE VARNIK_SQ_AL ADD COLUMN FREI VARCHAR(5)");
  // A value in the new column tells a column that was kept from one that was dropped and added
  // again empty.
  db->VDO_ExecuteSQL("UPDATE VARNIK_SQ_AL SET FREI='Maß'");
  const std::string before = TableSQL(*db);
  TStringList names;
  // The order is essential: FREI can be dropped and comes first, so its drop has already happened
  // when ORT is refused and has to be taken back.
  names.Add("FREI");
  names.Add("ORT");  // indexed: SQLite refuses to drop it
  TVDO_DF_DDLCommandSet set;
  set.Add(tddl_DropFields, "VARNIK_SQ_AL");
  EXPECT_THROW(Run(*db, set, names), EVarnikError);
  EXPECT_EQ(TableSQL(*db), before);
  // The value is still there, so the column was restored by undoing the drop.
  EXPECT_EQ(Column(*db, "SELECT FREI FROM VARNIK_SQ_AL"), std::vector<std::string>{"Maß"});
  DropTables(*db);
}

TEST_F(SQLiteColumnChangeTest, NestsInTheCallersTransaction) {
  std::unique_ptr<TVDODatabase> db = OpenSQLite();
  const std::string before = TableSQL(*db);
  // The change runs inside a transaction it did not open. It must neither commit nor end it, or
  // the rollback below would have nothing to take back.
  db->VDO_BeginTransaction();
  Modify(*db, {"ORT", varnft_Text, 80});
  // Read on the same connection, the change is visible before the transaction ends, which proves
  // that the rollback has something to undo.
  EXPECT_NE(TableSQL(*db), before);
  db->VDO_RollbackTransaction();  // the caller's rollback takes the change back
  EXPECT_EQ(TableSQL(*db), before);

  // The same change again, now kept: a commit by the caller has to make it last.
  db->VDO_BeginTransaction();
  Modify(*db, {"ORT", varnft_Text, 80});
  db->VDO_CommitTransaction();
  // Index 1 is ORT, the second column of the table; at throws if the column list came back
  // shorter.
  EXPECT_EQ(sql::CatalogueColumns(*db, "VARNIK_SQ_AL").at(1).Size, 80);
  db->VDO_ExecuteSQL("DROP VIEW VARNIK_SQ_VIEW");
  DropTables(*db);
}

TEST_F(DdlExecutionTest, AddAndDropColumns) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_AD"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_AD (NR INTEGER)");
    TVDO_DF_DDLCommandSet add;
    // Each added column needs a command of its own here, and the set runs them in this order.
    add.Add(tddl_AddField, "VARNIK_DDL_AD").TabDef.Add({"ORT", varnft_Text, 30});
    add.Add(tddl_AddField, "VARNIK_DDL_AD").TabDef.Add({"HOEHE", varnft_Double, 20});
    add.Add(tddl_AddField, "VARNIK_DDL_AD").TabDef.Add({"TAG", varnft_Date, 10});
    Run(*db, add);
    for (const char* field : {"ORT", "HOEHE", "TAG"}) EXPECT_TRUE(VDO_FieldExists(*db, "VARNIK_DDL_AD", field)) << field;
    const std::vector<TVDOFieldDesc> columns = sql::CatalogueColumns(*db, "VARNIK_DDL_AD");
    // One original and three added columns. New columns go to the end, so ORT, added first, stands
    // at index 1.
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_TRUE(SameTextAscii(columns[1].Name, "ORT"));
    EXPECT_EQ(columns[1].Size, 30);

    TVDO_DF_DDLCommandSet drop;
    // The command carries no columns. They come from the names passed to Run, which is why the
    // same set can be used twice with different lists.
    drop.Add(tddl_DropFields, "VARNIK_DDL_AD");
    // Two columns in one call, which SQLite has to carry out as two statements.
    Run(*db, drop, TestLines({"ORT", "HOEHE"}));
    EXPECT_FALSE(VDO_FieldExists(*db, "VARNIK_DDL_AD", "ORT"));
    EXPECT_FALSE(VDO_FieldExists(*db, "VARNIK_DDL_AD", "HOEHE"));
    EXPECT_TRUE(VDO_FieldExists(*db, "VARNIK_DDL_AD", "TAG"));
    // NR remains in the table, so the last drop does not try to leave it without columns.
    Run(*db, drop, TestLines({"TAG"}));
    EXPECT_FALSE(VDO_FieldExists(*db, "VARNIK_DDL_AD", "TAG"));
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, IndexListAndDropAllIndexes) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_IX"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_IX (NR INTEGER, NAME VARCHAR(20), WERT INTEGER)");
    EXPECT_EQ(Indexes(*db, "VARNIK_DDL_IX").Count(), 0);
    // A table without indexes must be accepted without an error.
    VDO_TableDropAllIndex(*db, "VARNIK_DDL_IX");  // nothing to drop

    // Only the indexes are created, for a table that exists already. NAME has no index option, so
    // _I2 is left out, and WERT as the third column gets _I3.
    VDOCreateIndexTable(*db, Definition({{"NR", varnft_Int, 10, kUnique}, {"NAME", varnft_Text, 20}, {"WERT", varnft_Int, 10, kIndexed}}),
                        "VARNIK_DDL_IX", TestLines({"NAME,WERT"}));
    EXPECT_EQ(Upper(Indexes(*db, "VARNIK_DDL_IX")),
              (std::vector<std::string>{"VARNIK_DDL_IX_C1", "VARNIK_DDL_IX_I1", "VARNIK_DDL_IX_I3"}));
    // A missing table gives an empty list and not an error, so callers cannot use the list to find
    // out whether a table exists.
    EXPECT_EQ(Indexes(*db, "VARNIK_DDL_FEHLT").Count(), 0);

    VDO_TableDropAllIndex(*db, "VARNIK_DDL_IX");
    EXPECT_EQ(Indexes(*db, "VARNIK_DDL_IX").Count(), 0);
    DropTables(*db);
  });
}

// With a configured schema the indexes of that schema's table are dropped, not the same-named
// indexes of a table of the same name elsewhere on the search path.
TEST_F(DdlExecutionTest, DropAllIndexesStaysInTheConfiguredSchema) {
  OnEveryEngine([&](const TTestEngine& engine) {
    // The return leaves only the callable, so the other engines are passed over and the loop goes
    // on.
    if (engine.Name != "PostgreSQL") return;
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_SX"});
    // The server outlives the test, so a schema from an interrupted run may still be there;
    // CASCADE also removes the table in it.
    db->VDO_ExecuteSQL("DROP SCHEMA IF EXISTS VARNIK_ZWEI CASCADE");
    db->VDO_ExecuteSQL("CREATE SCHEMA VARNIK_ZWEI");
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_SX (NR INTEGER)");
    db->VDO_ExecuteSQL("CREATE INDEX VARNIK_DDL_SX_I1 ON VARNIK_DDL_SX (NR)");
    // The same table name as before but in the other schema, so the bare name alone no longer
    // tells which one is meant.
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_ZWEI.VARNIK_DDL_SX (NR INTEGER)");
    db->DatabaseSettings().SetSchema("VARNIK_ZWEI");
    // Creates VARNIK_DDL_SX_I1 a second time. PostgreSQL allows that because an index lives in the
    // schema of its table. The equal names are the point: a drop without the schema could hit the
    // wrong one.
    VDOCreateIndexTable(*db, Definition({{"NR", varnft_Int, 10, kIndexed}}), "VARNIK_DDL_SX", TStringList());
    EXPECT_EQ(Indexes(*db, "VARNIK_DDL_SX").Count(), 1);
    VDO_TableDropAllIndex(*db, "VARNIK_DDL_SX");
    EXPECT_EQ(Indexes(*db, "VARNIK_DDL_SX").Count(), 0);
    // The setting decides which of the two tables the list describes, so it has to be cleared
    // before the first table is looked at.
    db->DatabaseSettings().SetSchema("");
    EXPECT_EQ(Indexes(*db, "VARNIK_DDL_SX").Count(), 1);  // the other schema's index is still there
    db->VDO_ExecuteSQL("DROP SCHEMA VARNIK_ZWEI CASCADE");
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, TableNamesOfTheUser) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_TA", "VARNIK_DDL_TB"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_TA (NR INTEGER)");
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_TB (NR INTEGER)");
    TStringList names;
    VDO_AccessOnly_GetTableNamesList(*db, names, FDC_DataBase);
    EXPECT_TRUE(ContainsName(names, "VARNIK_DDL_TA"));
    EXPECT_TRUE(ContainsName(names, "VARNIK_DDL_TB"));
    // SQLite's own table must not appear among the tables of the user.
    EXPECT_FALSE(ContainsName(names, "sqlite_master"));
    TStringList none;
    // The connection is of type FDC_DataBase. Asking for another type leaves the list empty and
    // raises nothing.
    VDO_AccessOnly_GetTableNamesList(*db, none, ADO_DataBase);
    EXPECT_EQ(none.Count(), 0);
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, ExtendedFieldsAreAppendedAfterTheCheck) {
  OnEveryEngine([&](const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> db = Open(engine, {"VARNIK_DDL_XT"});
    db->VDO_ExecuteSQL("CREATE TABLE VARNIK_DDL_XT (NR INTEGER, NAME VARCHAR(20))");
    TVDO_DF_DDLCommandSet set;
    TVDO_DF_DDLCommand& check = set.Add(tddl_Check, "VARNIK_DDL_XT");
    check.TabDef.Assign(Definition({{"NR", varnft_Int, 10}, {"NAME", varnft_Text, 20}}));
    // NAME stands in both definitions and exists in the table, so only ZUSATZ has to be added; the
    // repeated column must not make the check fail.
    check.TabDefExt.Assign(Definition({{"NAME", varnft_Text, 20}, {"ZUSATZ", varnft_Text, 15}}));
    check.CommandOptions = {ctopt_RaiseException, ctopt_AppendExtendedFields};
    Run(*db, set);
    EXPECT_TRUE(check.StrCheckOK);
    EXPECT_TRUE(VDO_FieldExists(*db, "VARNIK_DDL_XT", "ZUSATZ"));
    // TabDef started without ZUSATZ, so finding it there shows that the command's own definition
    // grows when extended fields are appended.
    const TVDO_DF_FldEntry* added = check.TabDef.FindField("ZUSATZ");
    ASSERT_NE(added, nullptr);  // learnt by the second check
    // NR is at 0 and NAME at 1, so the appended column follows at 2.
    EXPECT_EQ(added->PhysIndex, 2);
    EXPECT_EQ(added->FldLen, 15);
    DropTables(*db);
  });
}

TEST_F(DdlExecutionTest, AnotherDatabaseTypeRaisesItsInternalCode) {
  // The connection is deliberately not opened: the database type is looked at first, so the errors
  // expected below need no server.
  TVDODatabase db(ADO_DataBase, "Prüfdaten");
  EXPECT_THROW(VDO_TableExists(db, "VARNIK_X"), EVarnikError);
  struct Case {
    TDDLAction Action;
    const char* Code;
  };
  // Each action has its own code, which tells which operation refused the type. The codes do not
  // follow the order of the actions, so a new action needs its own entry here.
  for (const Case& c : std::vector<Case>{{tddl_Check, "IVDO3"},
                                         {tddl_Create, "IVDO2"},
                                         {tddl_Delete, "IVDO5"},
                                         {tddl_DropFields, "IVDO6"},
                                         {tddl_AddField, "IVDO7"},
                                         {tddl_ModifyField, "IVDO8"},
                                         {tddl_Exists, "IVDO1"}}) {
    TVDO_DF_DDLCommandSet set;
    set.Add(c.Action, "VARNIK_X").TabDef.Add({"NR", varnft_Int, 10});
    try {
      // The column name is passed for all actions, so that the drop has a column to work on and
      // fails because of the database type.
      VDO_DDLCommandSet(db, set, TestLines({"NR"}));
      ADD_FAILURE() << c.Code;
    } catch (const EVarnikError& e) {
      // Compares the message as a whole, not a part of it: the code stands alone, without the
      // statement's message around it as in the tests above.
      EXPECT_EQ(e.Message(), c.Code);
    }
  }
  TStringList list;
  try {
    // The index list is called directly and not through a command set, and it has a code of its
    // own.
    VDO_TableGetIndexList(db, "VARNIK_X", list);
    ADD_FAILURE();
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.Message(), "IVDO20200828");
  }
}

}  // namespace
}  // namespace varnik
