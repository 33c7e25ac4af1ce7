// DDL command records and the DDL statement texts of each engine.
#include "sql/DdlCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "sql/DdlTypeNames.h"

namespace varnik {
namespace {

using sql::TVDO_DF_FldEntry;
using sql::TVDO_DF_TabDef;

// Compares the SQL text builders' output with literal statements, without opening a database. A
// test makes a TDDLTextTarget from a schema, an engine and an object holding the DDL names, hands
// it to a builder together with a table definition or a list of names, and checks the returned
// text or list of texts down to the blanks. Input that a builder refuses comes back as an empty
// text or an empty list, not as an exception. The target holds only a plain pointer to its names
// object, so the fixture owns these objects until the test ends.
constexpr std::int32_t kIndexed = TVDO_DF_FldEntry::OptIndexed;
// Both bits belong together: the unique bit alone creates no index, as the column BEZ shows in the
// index name test.
constexpr std::int32_t kUnique = TVDO_DF_FldEntry::OptIndexed | TVDO_DF_FldEntry::OptUnique;


// Shared ground of the text tests. Targets point into objects owned here, so a target must not be
// used after its fixture is gone.
class DdlCommandsTest : public ::testing::Test {
 protected:
  // Registration stands in the constructor so that it comes before the first CreateRoot call in
  // Target.
  DdlCommandsTest() { RegisterCoreClassesOnce(&ProvideDdlTypeNameClasses); }

  // A target with the built-in names of provider on a connection of the current type.
  TDDLTextTarget Target(TVDO_ProviderType provider, std::string schema = "") {
    // Each call makes its own names object, so a test that changes the names of one target leaves
    // other targets as they were.
    auto ddl = TG_Varnik::CreateRoot<TGClass_DatabaseSettingsDDL>();
    // The link is a callback that is kept beyond this call, so it captures provider by value. It
    // answers with the database type and engine directly, which spares the tests a real
    // connection.
    ddl->SetDatabaseLink(
        [provider] { return std::optional<TDDLDatabase>({FDC_DataBase, provider}); });
    // The vector owns the object from here on. When it grows it moves the owning pointers, not the
    // objects, so addresses given out earlier stay valid.
    FKeep.push_back(std::move(ddl));
    // The address comes from FKeep.back() because ddl is empty after the move above.
    return {std::move(schema), provider, FKeep.back().get()};
  }

  // Switches the names object behind target to user-defined names and returns it, so that
  // SetUserDDL calls act on what the target already points to. Must be given a target made by
  // Target: one with a null DDL would be dereferenced here.
  TGClass_DatabaseSettingsDDL& UserNames(TDDLTextTarget& target) {
    // The target sees the object as const, but Target created it as a non-const object, so casting
    // the const away and writing to it is defined.
    auto* ddl = const_cast<TGClass_DatabaseSettingsDDL*>(target.DDL);
    ddl->SetUserDefined(true);
    return *ddl;
  }

  // Owner of the names objects of all targets in a test; emptying it early would leave their DDL
  // pointers dangling.
  std::vector<std::unique_ptr<TGClass_DatabaseSettingsDDL>> FKeep;
};

TEST_F(DdlCommandsTest, NewRecordsStartAsDescribed) {
  TVDO_DF_DDLCommand command;
  EXPECT_EQ(command.DDLAction, tddl_unknown);
  // A fresh command already raises on failure. Callers that want a failure dropped must clear the
  // options themselves, which the execution tests do with an empty set.
  EXPECT_EQ(command.CommandOptions, TCheckTableOptions{ctopt_RaiseException});
  EXPECT_FALSE(command.TabExists);
  EXPECT_FALSE(command.StrCheckOK);
  EXPECT_EQ(command.TabDef.Count(), 0);
  EXPECT_EQ(command.CombinationIndexDefs.Count(), 0);

  TVDO_DF_DDLCommandSet set;
  set.Add(tddl_Exists, "VARNIK_A");
  // Add returns the stored command itself, not a copy: the column added through second is read
  // back below at CommandSet[1].
  TVDO_DF_DDLCommand& second = set.Add(tddl_Create, "VARNIK_B");
  second.TabDef.Add({"ID", varnft_Int, 10});
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.CommandSet[0]->DDLAction, tddl_Exists);
  EXPECT_EQ(set.CommandSet[1]->TableName, "VARNIK_B");
  EXPECT_EQ(set.CommandSet[1]->TabDef[0].FldName, "ID");

  TVDO_DF_FldEntry entry("BEMERKUNG", varnft_Memo, 0);
  // -1 stands for a column whose position is not known yet. 0 could not serve for that, since
  // positions count from 0.
  EXPECT_EQ(entry.PhysIndex, -1);
  // Full memo needs both the memo type and length 0. The two lines below change one condition
  // each: a memo of length 80 and a text of length 0 both answer false.
  EXPECT_TRUE(entry.IsFullMemo());
  EXPECT_FALSE(TVDO_DF_FldEntry("BEMERKUNG", varnft_Memo, 80).IsFullMemo());
  EXPECT_FALSE(TVDO_DF_FldEntry("NAME", varnft_Text, 0).IsFullMemo());
}

TEST_F(DdlCommandsTest, TableDefinitionFindsIgnoringCaseAndAssignsCopies) {
  TVDO_DF_TabDef source;
  source.Add({"PRJ_ID", varnft_Text, 6, kIndexed});
  source.Add({"Größe", varnft_Double, 20});
  TVDO_DF_TabDef copy;
  // An entry that must vanish: Assign replaces the content, so the count afterwards is 2 and not
  // 3.
  copy.Add({"OLD", varnft_Int, 10});
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 2);
  // Changing the copy from 6 to 8 must leave the source at 6.
  copy[0].FldLen = 8;
  EXPECT_EQ(source[0].FldLen, 6);  // a copy, not a shared entry
  ASSERT_NE(copy.FindField("prj_id"), nullptr);
  EXPECT_EQ(copy.FindField("prj_id")->FldOpt, kIndexed);
  // Only ASCII letters are folded: the stored names rely on it.
  EXPECT_NE(copy.FindField("GRößE"), nullptr);
  // Here Ö differs from the stored ö, and SS from ß. Neither is an ASCII case difference, so
  // nothing matches, while the spelling above differs from the stored name only in the letters R
  // and E.
  EXPECT_EQ(copy.FindField("GRÖSSE"), nullptr);
  EXPECT_EQ(copy.FindField("MISSING"), nullptr);
  // With two entries the valid indexes are 0 and 1, so 2 is the first one out of range. The cast
  // discards the result, which the macro does not need.
  EXPECT_THROW((void)copy[2], std::out_of_range);
}

// The column type VARCHAR(40) is the same for all seven engines; what varies is the clause around
// it.
TEST_F(DdlCommandsTest, AddAndModifyColumnTextsPerEngine) {
  struct Case {
    TVDO_ProviderType Provider;
    const char* Add;
    const char* Modify;
  };
  // Two differences to keep: SQL Server and Oracle take ADD without the word COLUMN, and
  // PostgreSQL needs TYPE between the column name and its new type. A wrong word here gives a
  // statement the engine rejects.
  const std::vector<Case> cases{
      {ProviderType_MSSQLServer, "ALTER TABLE T ADD F VARCHAR(40)",
       "ALTER TABLE T ALTER COLUMN F VARCHAR(40)"},
      {ProviderType_Oracle, "ALTER TABLE T ADD F VARCHAR(40)", "ALTER TABLE T MODIFY F VARCHAR(40)"},
      {ProviderType_PostGre, "ALTER TABLE T ADD COLUMN F VARCHAR(40)",
       "ALTER TABLE T ALTER COLUMN F TYPE VARCHAR(40)"},
      {ProviderType_MySQL, "ALTER TABLE T ADD COLUMN F VARCHAR(40)",
       "ALTER TABLE T MODIFY COLUMN F VARCHAR(40)"},
      {ProviderType_SQLite, "ALTER TABLE T ADD COLUMN F VARCHAR(40)",
       "ALTER TABLE T ALTER COLUMN F VARCHAR(40)"},
      {ProviderType_MSAccess, "ALTER TABLE T ADD COLUMN F VARCHAR(40)",
       "ALTER TABLE T ALTER COLUMN F VARCHAR(40)"},
      {ProviderType_Firebird, "ALTER TABLE T ADD COLUMN F VARCHAR(40)",
       "ALTER TABLE T ALTER COLUMN F VARCHAR(40)"},
  };
  const TVDO_DF_FldEntry entry("F", varnft_Text, 40);
  for (const Case& c : cases) {
    // The trace adds the engine's number to a failure message, without which a failing row of the
    // table could not be told from the others.
    SCOPED_TRACE(static_cast<int>(c.Provider));
    const TDDLTextTarget target = Target(c.Provider);
    EXPECT_EQ(DDLAddColumnText(target, "T", entry), c.Add);
    EXPECT_EQ(DDLModifyColumnText(target, "T", entry), c.Modify);
  }

  // Other column types and the schema owner before the table name.
  const TDDLTextTarget pg = Target(ProviderType_PostGre, "GEO");
  // Length 0 adds no brackets to the type, and the schema GEO is joined to the table name with a
  // dot the test did not supply.
  EXPECT_EQ(DDLAddColumnText(pg, "VARNIK_X", {"DATUM", varnft_TimeStamp, 0}),
            "ALTER TABLE GEO.VARNIK_X ADD COLUMN DATUM TIMESTAMP");
  // A memo with length 0 becomes the unlimited text type of the engine, TEXT on PostgreSQL.
  EXPECT_EQ(DDLModifyColumnText(pg, "VARNIK_X", {"NOTIZ", varnft_Memo, 0}),
            "ALTER TABLE GEO.VARNIK_X ALTER COLUMN NOTIZ TYPE TEXT");
}

// A configured clause with %s has the names and types put in at these places; a clause without %s
// is followed by them after a blank.
TEST_F(DdlCommandsTest, UserDefinedClausesWithAndWithoutPlaceholders) {
  TDDLTextTarget target = Target(ProviderType_SQLite);
  // ddl refers to the same object as target.DDL, so the settings made after this line take effect
  // in the target without building it again.
  TGClass_DatabaseSettingsDDL& ddl = UserNames(target);
  // Only the word for the type is replaced. The length is still appended, so a text column of 40
  // becomes NVARCHAR(40).
  ddl.SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLVARCHARIdent, "NVARCHAR");
  // No placeholder: the clause is followed by column and type, which gives ADD F NVARCHAR(40).
  ddl.SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLADDCOLUMNIdent, "ADD");
  // Two placeholders filled in order, first the column name and then the whole type: ALTER F SET
  // TYPE NVARCHAR(40). Swapping the order would put the type where the column belongs.
  ddl.SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLALTERCOLUMNIdent, "ALTER %s SET TYPE %s");
  // The single placeholder takes the whole list of names joined by commas, so A and B give DROP
  // (A,B) and not two clauses.
  ddl.SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLDROPCOLUMNIdent, "DROP (%s)");
  const TVDO_DF_FldEntry entry("F", varnft_Text, 40);
  EXPECT_EQ(DDLAddColumnText(target, "T", entry), "ALTER TABLE T ADD F NVARCHAR(40)");
  EXPECT_EQ(DDLModifyColumnText(target, "T", entry), "ALTER TABLE T ALTER F SET TYPE NVARCHAR(40)");
  EXPECT_EQ(DDLDropColumnsText(target, "T", TestLines({"A", "B"})), "ALTER TABLE T DROP (A,B)");
}

TEST_F(DdlCommandsTest, DropColumnTextsPerEngine) {
  struct Case {
    TVDO_ProviderType Provider;
    const char* Expected;
  };
  // Three forms occur: DROP COLUMN repeated for each name, DROP COLUMN once with a list, and a
  // bracketed list. The blanks are part of the expected text, so a change of spacing fails here
  // too.
  const std::vector<Case> cases{
      // One DROP COLUMN per name, each part led by a blank: two blanks after the table.
      {ProviderType_PostGre, "ALTER TABLE T  DROP COLUMN A, DROP COLUMN B"},
      {ProviderType_MSSQLServer, "ALTER TABLE T DROP COLUMN A,B"},
      {ProviderType_MySQL, "ALTER TABLE T  DROP COLUMN A, DROP COLUMN B"},
      {ProviderType_SQLite, "ALTER TABLE T DROP COLUMN A,B"},
      {ProviderType_MSAccess, "ALTER TABLE T DROP COLUMN A,B"},
      {ProviderType_Firebird, "ALTER TABLE T  DROP COLUMN A, DROP COLUMN B"},
      // The built-in Oracle clause is empty: Oracle's own list form, never the bare names.
      {ProviderType_Oracle, "ALTER TABLE T DROP (A,B)"},
  };
  // The single-text builder is used for all engines here, also for SQLite, whose list form in one
  // text is not what gets executed; the plural builder below splits it.
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Provider));
    EXPECT_EQ(DDLDropColumnsText(Target(c.Provider), "T", TestLines({"A", "B"})), c.Expected);
  }
  // A single name keeps the leading blank of its part, hence two blanks here as well.
  EXPECT_EQ(DDLDropColumnsText(Target(ProviderType_PostGre), "T", TestLines({"A"})),
            "ALTER TABLE T  DROP COLUMN A");
  // Without a column there is nothing to drop, and the result is an empty text instead of an
  // unfinished ALTER TABLE.
  EXPECT_EQ(DDLDropColumnsText(Target(ProviderType_MySQL), "T", TStringList()), "");
  // SQLite takes one column per statement.
  EXPECT_EQ(DDLDropColumnsTexts(Target(ProviderType_SQLite), "T", TestLines({"A", "B"})),
            (std::vector<std::string>{"ALTER TABLE T DROP COLUMN A", "ALTER TABLE T DROP COLUMN B"}));
  // Engines that accept several columns in one statement get a list with that single statement.
  EXPECT_EQ(DDLDropColumnsTexts(Target(ProviderType_PostGre), "T", TestLines({"A", "B"})),
            std::vector<std::string>{"ALTER TABLE T  DROP COLUMN A, DROP COLUMN B"});
  // One name that is refused empties the whole list. If A still came back, a caller would drop A
  // although the request as a whole cannot be carried out.
  EXPECT_TRUE(DDLDropColumnsTexts(Target(ProviderType_SQLite), "T", TestLines({"A", "B C"})).empty());
  // A configured Oracle clause is used as it stands.
  TDDLTextTarget oracle = Target(ProviderType_Oracle);
  // This clause has no placeholder, so the name follows it. The configured text takes the place of
  // the bracketed form that Oracle gets in the table above.
  UserNames(oracle).SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLDROPCOLUMNIdent, "DROP COLUMN");
  EXPECT_EQ(DDLDropColumnsText(oracle, "T", TestLines({"A"})), "ALTER TABLE T DROP COLUMN A");
}

TEST_F(DdlCommandsTest, CreateTableTextsPerEngine) {
  // One column for each field type used, so that a row of the table below covers the full type
  // mapping of its engine. The lengths of TIEFE, NR, DATUM and ZEIT must not appear in the text:
  // only the text column writes its length, as VARCHAR(6).
  TVDO_DF_TabDef def;
  def.Add({"PRJ_ID", varnft_Text, 6});
  def.Add({"TIEFE", varnft_Double, 20});
  def.Add({"NR", varnft_Int, 10});
  def.Add({"DATUM", varnft_Date, 10});
  def.Add({"ZEIT", varnft_TimeStamp, 20});
  def.Add({"BILD", varnft_Blob, 0});
  def.Add({"NOTIZ", varnft_Memo, 0});
  struct Case {
    TVDO_ProviderType Provider;
    const char* Expected;
  };
  // Engines without a matching type use a wider one: Oracle stores the time stamp as DATE, and
  // SQLite declares the date as DATETIME.
  const std::vector<Case> cases{
      {ProviderType_PostGre,
       "CREATE TABLE S1.VARNIK_X (PRJ_ID VARCHAR(6), TIEFE FLOAT, NR INTEGER, DATUM DATE, "
       "ZEIT TIMESTAMP, BILD BYTEA, NOTIZ TEXT)"},
      {ProviderType_MySQL,
       "CREATE TABLE S1.VARNIK_X (PRJ_ID VARCHAR(6), TIEFE DOUBLE, NR INTEGER, DATUM DATE, "
       "ZEIT DATETIME, BILD LONGBLOB, NOTIZ LONGTEXT)"},
      {ProviderType_Oracle,
       "CREATE TABLE S1.VARNIK_X (PRJ_ID VARCHAR(6), TIEFE FLOAT, NR INTEGER, DATUM DATE, "
       "ZEIT DATE, BILD BLOB, NOTIZ CLOB)"},
      {ProviderType_MSSQLServer,
       "CREATE TABLE S1.VARNIK_X (PRJ_ID VARCHAR(6), TIEFE FLOAT, NR INTEGER, DATUM DATE, "
       "ZEIT DATETIME, BILD VARBINARY(MAX), NOTIZ VARCHAR(MAX))"},
      {ProviderType_SQLite,
       "CREATE TABLE S1.VARNIK_X (PRJ_ID VARCHAR(6), TIEFE FLOAT, NR INTEGER, DATUM DATETIME, "
       "ZEIT DATETIME, BILD BLOB, NOTIZ MEMO)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Provider));
    // The schema reaches the text through the target and the table name stays bare, because a name
    // with a dot in it is refused as an identifier.
    EXPECT_EQ(DDLCreateTableText(Target(c.Provider, "S1"), "VARNIK_X", def), c.Expected);
  }
  // A definition without columns gives no statement, since CREATE TABLE with empty brackets would
  // be invalid.
  EXPECT_EQ(DDLCreateTableText(Target(ProviderType_SQLite), "VARNIK_X", TVDO_DF_TabDef()), "");
  // Without a names object the column types cannot be written, so a null DDL pointer gives an
  // empty text instead of a crash.
  EXPECT_EQ(DDLCreateTableText({"", ProviderType_SQLite, nullptr}, "VARNIK_X", def), "");
}

// The number after _I is the column's place in the definition counted from one, including columns
// without an index. INVID stands third and gets _I3 although only one index precedes it; no _I2
// exists. Combined indexes have their own count after _C.
TEST_F(DdlCommandsTest, IndexNamesCountFromOneAndCombinedIndexesFollow) {
  TVDO_DF_TabDef def;
  def.Add({"PRJ_ID", varnft_Text, 6, kIndexed});
  def.Add({"LOCID", varnft_Int, 10});
  def.Add({"INVID", varnft_Text, 16, kUnique});
  def.Add({"BEZ", varnft_Text, 40, TVDO_DF_FldEntry::OptUnique});  // unique without index: none
  const std::vector<std::string> expected{
      "CREATE INDEX VARNIK_X_I1 ON GEO.VARNIK_X (PRJ_ID)",
      "CREATE UNIQUE INDEX VARNIK_X_I3 ON GEO.VARNIK_X (INVID)",
      "CREATE INDEX VARNIK_X_C1 ON GEO.VARNIK_X (PRJ_ID,LOCID)",
      "CREATE INDEX VARNIK_X_C2 ON GEO.VARNIK_X (LOCID, BEZ)",
  };
  // The combined lines are copied as written, so the blank in "LOCID, BEZ" shows up in the
  // statement while the first line has none. The expected list also fixes the order: single-column
  // indexes first, then the combined ones.
  EXPECT_EQ(DDLCreateIndexTexts(Target(ProviderType_PostGre, "GEO"), "VARNIK_X", def,
                                TestLines({"PRJ_ID,LOCID", "LOCID, BEZ"})),
            expected);
}

TEST_F(DdlCommandsTest, CreateCommandAppendsExtendedFieldsOnlyWithItsOption) {
  TVDO_DF_DDLCommand command;
  command.DDLAction = tddl_CheckOrCreate;
  command.TableName = "VARNIK_X";
  // The normal definition has one indexed column, which gets _I1 with and without the option.
  command.TabDef.Add({"PRJ_ID", varnft_Text, 6, kIndexed});
  // The extended definition has its own indexed column. Its CREATE TABLE part and its index must
  // appear only after the option is set.
  command.TabDefExt.Add({"EXTRA", varnft_Int, 10, kIndexed});
  command.CombinationIndexDefs.Add("PRJ_ID,EXTRA");
  const TDDLTextTarget target = Target(ProviderType_MySQL);

  EXPECT_EQ(DDLCreateTableTexts(target, command),
            (std::vector<std::string>{"CREATE TABLE VARNIK_X (PRJ_ID VARCHAR(6))",
                                      "CREATE INDEX VARNIK_X_I1 ON VARNIK_X (PRJ_ID)",
                                      "CREATE INDEX VARNIK_X_C1 ON VARNIK_X (PRJ_ID,EXTRA)"}));
  // With the option the extended columns follow the normal ones and the count of _I runs on: EXTRA
  // is column 2 of the joined definition and gets _I2. The combined index keeps _C1, as it is
  // counted apart.
  command.CommandOptions.Include(ctopt_AppendExtendedFields);
  EXPECT_EQ(DDLCreateTableTexts(target, command),
            (std::vector<std::string>{"CREATE TABLE VARNIK_X (PRJ_ID VARCHAR(6), EXTRA INTEGER)",
                                      "CREATE INDEX VARNIK_X_I1 ON VARNIK_X (PRJ_ID)",
                                      "CREATE INDEX VARNIK_X_I2 ON VARNIK_X (EXTRA)",
                                      "CREATE INDEX VARNIK_X_C1 ON VARNIK_X (PRJ_ID,EXTRA)"}));
  EXPECT_EQ(command.TabDef.Count(), 1);  // the working copy grows, not the command
}

TEST_F(DdlCommandsTest, ExistsCheckAndDropTexts) {
  // The schema is given with its dot here. The builders must not add a second one, so both GEO and
  // "GEO." lead to GEO.VARNIK_X.
  const TDDLTextTarget target = Target(ProviderType_Oracle, "GEO.");
  // The condition 1=2 holds for no row, so the query returns nothing however large the table is.
  // It still has to name a table the engine can read.
  EXPECT_EQ(DDLTableExistsText(target, "VARNIK_X"), "SELECT * FROM GEO.VARNIK_X WHERE 1=2");
  EXPECT_EQ(DDLDropTableText(target, "VARNIK_X"), "DROP TABLE GEO.VARNIK_X");

  struct Case {
    TVarnikFieldType Type;
    const char* Expected;
  };
  // The condition on the first column depends on its type: text types are compared with an empty
  // text, numbers with 0, and dates and blobs are tested for null. The two blanks before WHERE
  // belong to the text.
  const std::vector<Case> cases{
      {varnft_Text, "SELECT * FROM GEO.VARNIK_X  WHERE F=''"},
      {varnft_Memo, "SELECT * FROM GEO.VARNIK_X  WHERE F=''"},
      {varnft_Int, "SELECT * FROM GEO.VARNIK_X  WHERE F=0"},
      {varnft_Double, "SELECT * FROM GEO.VARNIK_X  WHERE F=0"},
      {varnft_Date, "SELECT * FROM GEO.VARNIK_X  WHERE F is null"},
      {varnft_TimeStamp, "SELECT * FROM GEO.VARNIK_X  WHERE F is null"},
      {varnft_Blob, "SELECT * FROM GEO.VARNIK_X  WHERE F is null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    TVDO_DF_TabDef def;
    def.Add({"F", c.Type, 10});
    // A second column that must not show up in the text, which proves that the condition uses only
    // the first one.
    def.Add({"G", varnft_Int, 10});
    EXPECT_EQ(DDLCheckTableText(target, "VARNIK_X", def), c.Expected);
  }
  // Without a first column no condition can be built, so the text is empty.
  EXPECT_EQ(DDLCheckTableText(target, "VARNIK_X", TVDO_DF_TabDef()), "");
}

TEST_F(DdlCommandsTest, NamesThatAreNoPlainIdentifiersGiveNoStatement) {
  struct Case {
    const char* Name;
    bool Valid;
  };
  // Letters, digits, the underscore, $ and # pass, and so do letters outside ASCII. Refused are
  // the empty name and names with a blank, quote, comma, bracket, semicolon or dot. The dot
  // matters for callers: a schema has to be passed in the target, not in the table name.
  const std::vector<Case> cases{
      {"VARNIK_X", true}, {"PAR00001", true}, {"Größe", true},  {"A$B#C", true},
      {"", false},        {"A B", false},     {"A;B", false},   {"A'B", false},
      {"A\"B", false},    {"A,B", false},     {"A)--", false},  {"A.B", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(IsDDLIdentifier(c.Name), c.Valid);
  }

  // MySQL reads "#" as a comment to the end of the line: DROP TABLE X# would drop X.
  const TDDLTextTarget mysql = Target(ProviderType_MySQL);
  // IsDDLIdentifier accepts "#" in general, as A$B#C shows above, so the refusal for MySQL has to
  // come from the builders that know the engine. Both a table name and a column name are tried.
  TVDO_DF_TabDef hashed;
  hashed.Add({"NR#", varnft_Int, 10});
  EXPECT_EQ(DDLDropTableText(mysql, "VARNIK_X#"), "");
  EXPECT_EQ(DDLTableExistsText(mysql, "VARNIK_X#"), "");
  EXPECT_EQ(DDLCreateTableText(mysql, "VARNIK_X", hashed), "");
  EXPECT_EQ(DDLAddColumnText(mysql, "VARNIK_X", hashed[0]), "");
  // This builder takes the engine itself instead of a target, so it needs the same refusal on its
  // own.
  EXPECT_TRUE(DDLDropAllIndexTexts(ProviderType_MySQL, "VARNIK_X#", TestLines({"I1"})).empty());
  // The same name goes through for Oracle, so the refusal is tied to the engine and not to the
  // character.
  EXPECT_EQ(DDLDropTableText(Target(ProviderType_Oracle), "VARNIK_X#"), "DROP TABLE VARNIK_X#");

  const TDDLTextTarget target = Target(ProviderType_SQLite);
  const std::string bad = "X; DROP TABLE Y";
  // The column is indexed so that CREATE INDEX would have something to return. An empty list below
  // can then only come from the refused table name or combined line.
  TVDO_DF_TabDef good;
  good.Add({"A", varnft_Int, 10, kIndexed});
  // The first column is valid and the second is not: the builder has to look at all columns before
  // it returns a text.
  TVDO_DF_TabDef badColumn;
  badColumn.Add({"A", varnft_Int, 10});
  badColumn.Add({"B INTEGER); DROP TABLE Y; --", varnft_Int, 10});

  EXPECT_EQ(DDLTableExistsText(target, bad), "");
  EXPECT_EQ(DDLDropTableText(target, bad), "");
  EXPECT_EQ(DDLCheckTableText(target, bad, good), "");
  EXPECT_EQ(DDLCreateTableText(target, bad, good), "");
  EXPECT_EQ(DDLCreateTableText(target, "T", badColumn), "");
  EXPECT_TRUE(DDLCreateIndexTexts(target, bad, good, TStringList()).empty());
  // Column A alone would give a valid index statement. One bad part in a combined line still takes
  // away all texts, including that one.
  EXPECT_TRUE(DDLCreateIndexTexts(target, "T", good, TestLines({"A, B) ; DROP TABLE Y"})).empty());
  // The part between the two commas is empty, and an empty name is no identifier.
  EXPECT_TRUE(DDLCreateIndexTexts(target, "T", good, TestLines({"A,,B"})).empty());
  EXPECT_EQ(DDLAddColumnText(target, "T", {"A B", varnft_Int, 10}), "");
  EXPECT_EQ(DDLModifyColumnText(target, bad, {"A", varnft_Int, 10}), "");
  // The entry "B,C" is one name with a comma in it. Joined into the statement it would read as two
  // columns, so it has to be refused before the join.
  EXPECT_EQ(DDLDropColumnsText(target, "T", TestLines({"A", "B,C"})), "");

  // A bad combined index line leaves the whole create command without statements.
  TVDO_DF_DDLCommand command;
  command.TableName = "T";
  command.TabDef.Add({"A", varnft_Int, 10});
  command.CombinationIndexDefs.Add("A;B");
  EXPECT_TRUE(DDLCreateTableTexts(target, command).empty());
}

TEST_F(DdlCommandsTest, DropAllIndexTextsPerEngine) {
  // Three kinds of index name: one that needs no quotes, one with a blank and an umlaut, and one
  // with a quote character inside it.
  const TStringList names = TestLines({"VARNIK_X_I1", "Index Ä", "A\"B"});
  struct Case {
    TVDO_ProviderType Provider;
    std::vector<std::string> Expected;
  };
  // Index names come from the database, so unusual ones are quoted here instead of refused. Inside
  // double quotes a quote is doubled, so A"B becomes "A""B"; MySQL quotes with backticks and
  // leaves that character single. VARNIK_X_I1 stays bare in all rows.
  const std::vector<Case> cases{
      {ProviderType_MSAccess, {"DROP INDEX VARNIK_X_I1,\"Index Ä\",\"A\"\"B\" ON VARNIK_X"}},
      {ProviderType_MSSQLServer,
       {"DROP INDEX VARNIK_X.VARNIK_X_I1, VARNIK_X.\"Index Ä\", VARNIK_X.\"A\"\"B\""}},
      {ProviderType_PostGre, {"DROP INDEX VARNIK_X_I1,\"Index Ä\",\"A\"\"B\""}},
      // One statement per index where the engine takes only one name.
      {ProviderType_MySQL,
       {"DROP INDEX VARNIK_X_I1 ON VARNIK_X", "DROP INDEX `Index Ä` ON VARNIK_X", "DROP INDEX `A\"B` ON VARNIK_X"}},
      {ProviderType_SQLite, {"DROP INDEX VARNIK_X_I1", "DROP INDEX \"Index Ä\"", "DROP INDEX \"A\"\"B\""}},
      {ProviderType_Firebird, {"DROP INDEX VARNIK_X_I1", "DROP INDEX \"Index Ä\"", "DROP INDEX \"A\"\"B\""}},
      // One statement per index, names as the catalog gives them.
      {ProviderType_Oracle, {"DROP INDEX VARNIK_X_I1", "DROP INDEX Index Ä", "DROP INDEX A\"B"}},
      {ProviderType_Unknown, {"DROP INDEX "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Provider));
    EXPECT_EQ(DDLDropAllIndexTexts(c.Provider, "VARNIK_X", names), c.Expected);
  }
  // A configured schema qualifies the names where the index lives in the table's schema.
  const TStringList one = TestLines({"VARNIK_X_I1"});
  // Where the schema goes depends on the engine: before the index name on PostgreSQL, before the
  // table on MySQL, and before table and index on SQL Server. The Firebird text stays without it.
  const std::vector<Case> qualified{
      {ProviderType_PostGre, {"DROP INDEX ZAV.VARNIK_X_I1"}},
      {ProviderType_MySQL, {"DROP INDEX VARNIK_X_I1 ON ZAV.VARNIK_X"}},
      {ProviderType_MSSQLServer, {"DROP INDEX ZAV.VARNIK_X.VARNIK_X_I1"}},
      {ProviderType_Firebird, {"DROP INDEX VARNIK_X_I1"}},
  };
  for (const Case& c : qualified) {
    SCOPED_TRACE(static_cast<int>(c.Provider));
    EXPECT_EQ(DDLDropAllIndexTexts(c.Provider, "VARNIK_X", one, "ZAV"), c.Expected);
  }
  // No names means no statement, so a table without indexes needs no special case at the caller.
  EXPECT_TRUE(DDLDropAllIndexTexts(ProviderType_MySQL, "VARNIK_X", TStringList()).empty());
  // The index names may be unusual, the table name may not: it is held to the identifier rule, and
  // a bad one gives an empty list.
  EXPECT_TRUE(DDLDropAllIndexTexts(ProviderType_MySQL, "X Y", names).empty());
}

}  // namespace
}  // namespace varnik
