// The database connection: provider table, engine mapping of connection strings, opening and
// closing an SQLite file, bound parameters, and access-layer errors without secrets.
#include "sql/VDODatabase.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "sql/SqlClasses.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlTypeNames.h"

namespace varnik {
namespace {

// DriverIDs match in any case: "mssql" and "sqlite" pass here, while other tests use "MSSQL" and
// "SQLite". An ID outside the table, such as "ODBC" or the empty text, gives ProviderType_Unknown
// and no error. The refusal comes only when a connection with such an ID is opened.
TEST(VDODatabaseProviderTest, DriverIDsGiveProviderAndDisplayName) {
  struct Case {
    std::string_view DriverID;
    TVDO_ProviderType Provider;
    std::string_view DisplayName;
  };
  const std::vector<Case> cases{
      {"MSAcc", ProviderType_MSAccess, "Microsoft Access"},
      {"mssql", ProviderType_MSSQLServer, "Microsoft SQL-Server"},
      {"ORA", ProviderType_Oracle, "Oracle Server"},
      {"PG", ProviderType_PostGre, "PostgreSQL"},
      {"MySQL", ProviderType_MySQL, "MySQL Server"},
      {"sqlite", ProviderType_SQLite, "SQLite"},
      {"FB", ProviderType_Firebird, "Firebird"},
      {"ODBC", ProviderType_Unknown, "Unknown"},
      {"", ProviderType_Unknown, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.DriverID));
    EXPECT_EQ(ProviderTypeOfDriverID(c.DriverID), c.Provider);
    EXPECT_EQ(ProviderDisplayName(c.Provider), c.DisplayName);
  }
}

// Checks the translation of a stored connection string into a backend name and that backend's own
// parameter text. Only strings are compared and no connection is opened, so none of the servers
// and files named here has to exist.
TEST(VDODatabaseProviderTest, ConnectionStringsMapOntoTheAccessLayer) {
  struct Case {
    std::string_view Stored, Backend, Connection;
  };
  const std::vector<Case> cases{
      {"DriverID=SQLite;Database=/daten/Bohrungen.db", "sqlite3", "db=/daten/Bohrungen.db"},
      {"DriverID=SQLite;Database=/daten/Größe Ä.db;ReadOnly=True", "sqlite3",
       "db=\"/daten/Größe Ä.db\" readonly=1"},
      {"DriverID=PG;Server=localhost;Port=5432;Database=geo;User_Name=jörg;Password=it's", "postgresql",
       "host=localhost port=5432 dbname=geo user=jörg password=\"'it\\'s'\" options=\"'-c standard_conforming_strings=on'\""},
      {"DRIVERID=MySQL;Server=db1;Database=geo;User_Name=u;Password=p", "mysql",
       "host=db1 db=geo user=u password=p charset=utf8mb4"},
      // Without a password (or with the empty one a login adds) the client takes its own: PGPASSWORD,
      // ~/.pgpass, the option files.
      {"DriverID=PG;Server=localhost;Port=5432;Database=geo;User_Name=jörg", "postgresql",
       "host=localhost port=5432 dbname=geo user=jörg options=\"'-c standard_conforming_strings=on'\""},
      {"DriverID=PG;Server=localhost;Database=geo;User_Name=jörg;PASSWORD=", "postgresql",
       "host=localhost dbname=geo user=jörg options=\"'-c standard_conforming_strings=on'\""},
      {"DriverID=MySQL;Server=db1;Database=geo;User_Name=u", "mysql", "host=db1 db=geo user=u charset=utf8mb4"},
      {"DriverID=MySQL;Server=db1;Database=geo;User_Name=u;PASSWORD=", "mysql",
       "host=db1 db=geo user=u charset=utf8mb4"},
      {"DriverID=FB;Server=fbhost;Database=/fb/geo.fdb;User_Name=SYSDBA;Password=pw", "firebird",
       "service=fbhost:/fb/geo.fdb user=SYSDBA password=pw charset=UTF8"},
      {"DriverID=FB;Server=127.0.0.1;Port=3051;Database=/fb/geo.fdb;User_Name=SYSDBA;Password=pw", "firebird",
       "service=127.0.0.1/3051:/fb/geo.fdb user=SYSDBA password=pw charset=UTF8"},
      {"DriverID=MSSQL;Server=sql1;Database=Geo;User_Name=sa;Password=a;b", "odbc",
       "DRIVER=FreeTDS;SERVER=sql1;DATABASE=Geo;UID=sa;PWD=a;ClientCharset=UTF-8;"},
      {"DriverID=MSAcc;Database=/daten/alt.mdb", "odbc", "DRIVER=MDBTools;DBQ=/daten/alt.mdb;"},
      {"DriverID=Ora;Server=orahost;Database=XE;User_Name=u;Password=p", "odbc",
       "DRIVER=Oracle;DBQ=orahost/XE;UID=u;PWD=p;"},
      {"Database=/daten/x.db", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Stored));
    TVDOBackendConnection backend = BuildBackendConnection(c.Stored);
    EXPECT_EQ(backend.Backend, c.Backend);
    EXPECT_EQ(backend.ConnectionString, c.Connection);
  }
}

// Gives each test its own temporary folder, an SQLite file in it and a connection object that is
// still closed. Each test opens the connection itself, because the connection string and the login
// flag are what most of them vary.
class VDODatabaseTest : public TTempFolderTest {
 protected:
  // The classes are registered before the first TVDODatabase is built. The file is created empty
  // because opening a missing SQLite file is refused, and a file of zero bytes counts as an empty
  // database. Blank and umlaut in its name take every open through the quoting of the path.
  VDODatabaseTest() : TTempFolderTest("vdodatabase") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    FFile = PathOf("Prüfung Ä.db");
    PutFileText(FFile, "");
    FDatabase = std::make_unique<TVDODatabase>(FDC_DataBase, "Bohrdaten");
  }

  // The extra text is appended as it stands, so it must bring its own leading semicolon, as in
  // ";ReadOnly=True".
  std::string SQLiteString(std::string_view extra = {}) const {
    return "DriverID=SQLite;Database=" + FFile + std::string(extra);
  }


  // The tests compare English message texts, so the message table has to be set before any of them
  // runs. As the first member it is built before FDatabase and destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFile;
  // Owned by the fixture. A connection that a test leaves open is destroyed with the members,
  // which happens before the base class with the temporary folder is torn down.
  std::unique_ptr<TVDODatabase> FDatabase;
};

// Follows one connection through its whole life: open, write, read back, close, use while closed,
// reopen. The later steps depend on the rows left by the earlier ones.
TEST_F(VDODatabaseTest, OpensSQLiteAndRoundTripsBoundTexts) {
  // The last argument true skips the login step. With false and no login handler this open would
  // fail.
  FDatabase->VDO_OpenConnection(SQLiteString(), "", true);
  ASSERT_TRUE(FDatabase->IsOpen());
  EXPECT_TRUE(FDatabase->Connected());
  EXPECT_EQ(FDatabase->ProviderType(), ProviderType_SQLite);
  EXPECT_EQ(FDatabase->Dialect().ProviderType, ProviderType_SQLite);
  EXPECT_TRUE(FDatabase->SupportArrayDML());

  FDatabase->VDO_ExecuteSQL("CREATE TABLE VARNIK_MESSUNG (ID INTEGER, NAME VARCHAR(80), WERT DOUBLE, BEM TEXT)");
  struct Row {
    std::int64_t ID;
    std::string Name;
    double Wert;
  };
  // These names would break a statement built by pasting text together. The apostrophes in the
  // first and third would end the SQL literal early, and the third would then go on as a DROP
  // TABLE. As bound values they have to come back unchanged.
  const std::vector<Row> rows{
      {1, "O'Brien's Bohrung", 1.5},
      {2, "Größe ÄÖÜ äöü ß", -2.25},
      {3, "'; DROP TABLE VARNIK_MESSUNG; --", 0},
  };
  for (const Row& r : rows) {
    // Parameters are named without the colon that marks them in the SQL. The empty braces for P3
    // make a value without content, which is stored as NULL. The result is the number of affected
    // rows, here 1 for each insert.
    EXPECT_EQ(FDatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_MESSUNG (ID, NAME, WERT, BEM) VALUES (:P0, :P1, :P2, :P3)",
                                        {{"P0", r.ID}, {"P1", r.Name}, {"P2", r.Wert}, {"P3", {}}}),
              1);
  }
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // The name is bound in the WHERE clause as well, so a row is found only if the text was stored
    // and compared in the same encoding.
    TVDOReadResult result =
        FDatabase->VDO_ReadSQL("SELECT ID, NAME, WERT, BEM FROM VARNIK_MESSUNG WHERE NAME = :P1", {{"P1", r.Name}});
    ASSERT_EQ(result.Rows.size(), 1u);
    ASSERT_EQ(result.Fields.size(), 4u);
    EXPECT_EQ(result.Fields[1].Name, "NAME");
    EXPECT_EQ(result.Fields[0].DataType, ftInteger);
    EXPECT_EQ(result.Fields[2].DataType, ftFloat);
    // std::get throws if the variant holds another type, so these lines check the type as well as
    // the value. The third row's 0 was bound as a double and must come back as a double, not as an
    // integer.
    EXPECT_EQ(std::get<std::int64_t>(result.Rows[0][0]), r.ID);
    EXPECT_EQ(std::get<std::string>(result.Rows[0][1]), r.Name);
    EXPECT_DOUBLE_EQ(std::get<double>(result.Rows[0][2]), r.Wert);
    // NULL arrives as std::monostate, which keeps it apart from an empty text.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(result.Rows[0][3]));
  }
  EXPECT_EQ(FDatabase->VDO_ReadSQL("SELECT COUNT(*) FROM VARNIK_MESSUNG").Rows.size(), 1u);
  // IDs 2 and 3 are above 1, so two rows are deleted and only ID 1 remains for the check after
  // reopening.
  EXPECT_EQ(FDatabase->VDO_ExecuteSQL("DELETE FROM VARNIK_MESSUNG WHERE ID > :P0", {{"P0", std::int64_t{1}}}), 2);

  FDatabase->VDO_CloseDataBase();
  EXPECT_FALSE(FDatabase->IsOpen());
  EXPECT_FALSE(FDatabase->Connected());
  EXPECT_EQ(FDatabase->ProviderType(), ProviderType_SQLite);  // keeps its last value
  // Closing a closed connection is allowed and raises nothing.
  FDatabase->VDO_CloseDataBase();
  // Reading does not reopen the connection by itself; on a closed one it raises an error.
  EXPECT_EQ(RaisedError([&] { FDatabase->VDO_ReadSQL("SELECT 1"); }).Message(), "IVDO4");

  // Reopened, the data is still there.
  FDatabase->VDO_OpenConnection(SQLiteString(), "", true);
  // The one row left is ID 1. No transaction was opened above, so the inserts and the delete have
  // to last without an explicit commit.
  EXPECT_EQ(FDatabase->VDO_ReadSQL("SELECT NAME FROM VARNIK_MESSUNG").Rows.size(), 1u);
}

TEST_F(VDODatabaseTest, OpeningTwiceDoesNothingAndReadOnlySetsStatusBit) {
  FDatabase->VDO_OpenConnection(SQLiteString(";ReadOnly=True"), "", true);
  ASSERT_TRUE(FDatabase->IsOpen());
  // Bit 0 of the status flag marks the read-only connection. It is masked out so that other bits
  // cannot affect the check.
  EXPECT_EQ(FDatabase->StatusFlag() & 1, 1);
  // This DriverID would be refused if it were looked at. That nothing is raised shows that an open
  // connection returns before its new string is evaluated.
  FDatabase->VDO_OpenConnection("DriverID=Nonsense", "", true);
  EXPECT_TRUE(FDatabase->Connected());
  // The read-only setting must reach the engine too, not just the status flag: a write has to
  // fail.
  EXPECT_THROW(FDatabase->VDO_ExecuteSQL("CREATE TABLE T (A INTEGER)"), EVarnikError);
}

TEST_F(VDODatabaseTest, InMemoryDatabaseNeedsNoFile) {
  // The check for a missing file, which stops an ordinary SQLite path, must not apply to this
  // name. The upper-case spelling has to be recognised as well.
  FDatabase->VDO_OpenConnection("DriverID=SQLite;Database=:MEMORY:", "", true);
  EXPECT_TRUE(FDatabase->IsOpen());
  // Any spelling means the in-memory database, never a file of that name.
  EXPECT_FALSE(std::filesystem::exists(":MEMORY:"));
}

// Each failure must carry two texts in one message: the general one that names the database and
// the specific cause. Both are searched for as parts, so their order and the text between them
// stay free.
TEST_F(VDODatabaseTest, FailedOpensCarryTheirMessageInsideTheOpenContext) {
  struct Case {
    std::string ConnectionString;
    bool SkipLogin;
    std::string Expected;
  };
  // The first two cases fail on the DriverID, and a missing one is shown as ''. The third fails on
  // the file. The last has a valid file and fails only because SkipLogin is false.
  const std::vector<Case> cases{
      {"Database=" + FFile, true, "Access to a database type with the DriverID '' is not supported by Varnik."},
      {"DriverID=ODBC;Database=" + FFile, true,
       "Access to a database type with the DriverID 'ODBC' is not supported by Varnik."},
      {"DriverID=SQLite;Database=" + PathOf("fehlt.db"), true, "The file " + PathOf("fehlt.db") + " does not exist."},
      // No login handler: a connection that needs a login cannot be opened.
      {SQLiteString(), false, "Login to the database Bohrdaten cancelled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ConnectionString);
    // A new object for each case, so that no state from a failed open carries over into the next
    // one.
    TVDODatabase database(FDC_DataBase, "Bohrdaten");
    EVarnikError e = RaisedError([&] { database.VDO_OpenConnection(c.ConnectionString, "", c.SkipLogin); });
    EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
    EXPECT_NE(e.Message().find("The database 'Bohrdaten' could not be opened."), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find(c.Expected), std::string::npos) << e.Message();
    EXPECT_FALSE(database.IsOpen());
    EXPECT_FALSE(database.Connected());
  }
}

TEST_F(VDODatabaseTest, LoginHandlerSuppliesCredentials) {
  // The bridge is shared by the whole program. The handler below captures local variables by
  // reference, so the saved copy has to be put back before this test ends. Other tests also rely
  // on there being no handler.
  TVarnikUIBridge saved = VarnikUIBridge();
  std::string askedFor;
  VarnikUIBridge().UIOnDatabaseLogin = [&](std::string_view name, std::string& user, std::string& password, bool) {
    askedFor = name;
    user = "Jörg";
    password = "Geheim";
    // True accepts the login. A handler that returns false makes the open fail, as the Access test
    // below shows.
    return true;
  };
  // False for the last argument makes the login step run, and with it the handler.
  FDatabase->VDO_OpenConnection(SQLiteString(), "", false);
  VarnikUIBridge() = saved;
  EXPECT_TRUE(FDatabase->IsOpen());
  EXPECT_EQ(askedFor, "Bohrdaten");
  EXPECT_TRUE(FDatabase->DatabaseSettings().UseStoredPassword());
}

// The password is put into the connection string and also into the SQL, so it could reach the
// error text by either way. The engine's own message must stay readable while the password and the
// file path are kept out.
TEST_F(VDODatabaseTest, EngineErrorsNameTheEngineMessageButNoSecret) {
  const std::string password = "Geheim-Pässwort";
  FDatabase->VDO_OpenConnection(SQLiteString(";Password=" + password), "", true);
  ASSERT_TRUE(FDatabase->IsOpen());
  EVarnikError e = RaisedError([&] { FDatabase->VDO_ReadSQL("SELECT * FROM VARNIK_FEHLT WHERE A = '" + password + "'"); });
  EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
  ASSERT_GE(e.Errors().Count(), 2);
  // rfind with start position 0 can only match at the very beginning, so this tests for the prefix
  // "1: ".
  EXPECT_EQ(e.Errors()[0].rfind("1: ", 0), 0u) << e.Errors()[0];
  EXPECT_NE(e.Errors()[0].find("no such table: VARNIK_FEHLT"), std::string::npos) << e.Errors()[0];
  const std::string text = ErrorListText(e, true);
  EXPECT_EQ(text.find(password), std::string::npos) << text;
  EXPECT_EQ(text.find(FFile), std::string::npos) << text;

  TStringList report;
  // The configuration report contains the connection string and is therefore a second place where
  // the password could show up.
  FDatabase->VDO_GetConfigParams(report);
  EXPECT_EQ(report[0], "Name=Bohrdaten");
  EXPECT_EQ(report.Text().find(password), std::string::npos) << report.Text();
  EXPECT_NE(report.Text().find("DatabaseType=SQLite"), std::string::npos);
}

// SQLite does not read the file's content when it opens it, so the open succeeds. The error
// appears with the first statement that needs the header.
TEST_F(VDODatabaseTest, ANonDatabaseFileFailsWithTheEngineMessage) {
  PutFileText(FFile, "Das ist keine Datenbank, sondern Text mit Umlauten: äöü ÄÖÜ ß und noch mehr Text ....");
  FDatabase->VDO_OpenConnection(SQLiteString(";Password=Streng"), "", true);
  EVarnikError e = RaisedError([&] { FDatabase->VDO_ReadSQL("SELECT * FROM sqlite_master"); });
  EXPECT_EQ(e.ErrorCategorie(), EC_VDO_Error);
  EXPECT_NE(ErrorListText(e, true).find("file is not a database"), std::string::npos) << ErrorListText(e, true);
  EXPECT_EQ(ErrorListText(e, true).find("Streng"), std::string::npos);
}

TEST_F(VDODatabaseTest, CommandLogHoldsStatementsWithTheSecretMasked) {
  TVDORequestLogScope scope;
  FDatabase->VDO_OpenConnection(SQLiteString(";Password=Kennwort-Ä"), "", true);
  // Logging starts after the open, so the log covers the two statements that follow.
  VDO_StartSQLLog();
  FDatabase->VDO_ExecuteSQL("CREATE TABLE VARNIK_T (A TEXT)");
  // The bound value equals the connection's password. The log has to show the statement with its
  // placeholder :P0, but not this value.
  FDatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_T (A) VALUES (:P0)", {{"P0", std::string("Kennwort-Ä")}});
  // The text is copied before the log is stopped, because afterwards ActiveVDOLogger() returns
  // null.
  const std::string log = ActiveVDOLogger()->LogFile().Text();
  VDO_StopSQLLog("");
  EXPECT_NE(log.find("CREATE TABLE VARNIK_T (A TEXT)"), std::string::npos) << log;
  EXPECT_NE(log.find("INSERT INTO VARNIK_T (A) VALUES (:P0)"), std::string::npos) << log;
  EXPECT_EQ(log.find("Kennwort-Ä"), std::string::npos) << log;
  EXPECT_EQ(ActiveVDOLogger(), nullptr);
}

TEST_F(VDODatabaseTest, ConfigurationParametersAndAllowedObjectTypes) {
  EXPECT_EQ(FDatabase->SysQueryOwner(), "SYSTEM");
  EXPECT_FALSE(FDatabase->UniqueLocationID());
  FDatabase->SetUniqueLocationID(true);
  EXPECT_TRUE(FDatabase->UniqueLocationID());
  FDatabase->SetUniqueLocationID(false);
  EXPECT_FALSE(FDatabase->UniqueLocationID());

  // An empty list of allowed types means no restriction, so every descriptor passes until the list
  // is set.
  EXPECT_TRUE(FDatabase->ObjectTypeAllowed("BOHRUNG"));
  // The entries are separated by commas, and the blank after a comma does not count. Case is
  // ignored for umlauts too: "MESSSTELLE_ä" matches "Messstelle_Ä". Once a list is set, an empty
  // descriptor is refused.
  FDatabase->DatabaseSettings().FAllowedObjectTypes = "BOHRUNG, Messstelle_Ä";
  struct Case {
    std::string_view Descriptor;
    bool Allowed;
  };
  for (const Case& c : std::vector<Case>{{"bohrung", true}, {"MESSSTELLE_ä", true}, {"PEGEL", false}, {"", false}})
    EXPECT_EQ(FDatabase->ObjectTypeAllowed(c.Descriptor), c.Allowed) << c.Descriptor;
}

// The state is derived from the settings alone, without opening anything. A missing connection
// string and a missing file share image 563, a valid configuration has 568. The PostgreSQL case is
// valid without its server being asked.
TEST_F(VDODatabaseTest, ConfigurationStateForTheTree) {
  struct Case {
    std::string ConnectionString;
    TVDO_ValidDatabase Valid;
    std::int32_t ClosedImage;
    std::string Hint;
  };
  const std::vector<Case> cases{
      {"", vdoValidDB_ConStrEmpty, 563, "\r\nThe connection string cannot be empty!"},
      {"DriverID=SQLite;Database=" + PathOf("fehlt.db"), vdoValidDB_FileNotFound, 563,
       PathOf("fehlt.db") + "\r\nThe file does not exist."},
      {SQLiteString(), vdoValidDB_IsValid, 568, FFile},
      {"DriverID=PG;Server=localhost;Database=geo", vdoValidDB_IsValid, 568, "geo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ConnectionString);
    TVDODatabase database(FDC_DataBase, "Bohrdaten");
    database.DatabaseSettings().SetConnectionString(c.ConnectionString);
    EXPECT_EQ(database.ValidDatabaseConfig(), c.Valid);
    EXPECT_EQ(database.ClosedImageIndex(), c.ClosedImage);
    // For a valid configuration the hint is the bare database value, a path or a name. For a
    // missing file the explanation follows on a second line, and with no connection string the
    // hint starts with the line break.
    EXPECT_EQ(database.VOMHint(), c.Hint);
    EXPECT_EQ(database.OpenImageIndex(), 567);
  }
}

TEST_F(VDODatabaseTest, SettingsPropertiesOfTheConnection) {
  TGClass_DatabaseSettings& settings = FDatabase->DatabaseSettings();
  EXPECT_EQ(TVDODatabase::VAVOProjectManagerName(), "VARNIK_VAVO_PRJ");
  EXPECT_EQ(TVDODatabase::SingleJoker(), U'_');
  EXPECT_EQ(TVDODatabase::MultiJoker(), U'%');
  struct SourceCase {
    std::string_view Source;
    bool VAVO;
  };
  // The whole name must match, in any case: the lower-case spelling counts, the one with an added
  // "_Ä" does not.
  for (const SourceCase& c : std::vector<SourceCase>{
           {"", false}, {"VARNIK_VAVO_PRJ", true}, {"varnik_vavo_prj", true}, {"VARNIK_VAVO_PRJ_Ä", false}}) {
    FDatabase->SetProjectListDataSource(c.Source);
    EXPECT_EQ(settings.FProjectListDataSource, c.Source);
    EXPECT_EQ(FDatabase->VAVOProjectManager(), c.VAVO) << c.Source;
  }

  struct ProcCase {
    std::string_view Parameters;
    bool ZELM;
    std::string_view AliasFormat, AliasDesc;
  };
  // The parameters are lines of the form name=value. "zelm_wfm" is recognised in lower case,
  // "ZELM" alone is not enough. The third case also shows that a new text replaces the old one:
  // the format P-%s from the second case is gone and reads as empty.
  const std::vector<ProcCase> cases{
      {"", false, "", ""},
      {"ProjectCreateProc=zelm_wfm\r\nProjectAliasFormat=P-%s\r\nProjectAliasDesc=Projektkürzel", true, "P-%s",
       "Projektkürzel"},
      {"ProjectCreateProc=ZELM\r\nProjectAliasDesc=Straße", false, "", "Straße"},
  };
  for (const ProcCase& c : cases) {
    SCOPED_TRACE(std::string(c.Parameters));
    settings.SetCompatibilityString(c.Parameters);
    EXPECT_EQ(FDatabase->ProjectCreateProcZELM_WFM(), c.ZELM);
    EXPECT_EQ(FDatabase->ProjectAliasFormat(), c.AliasFormat);
    EXPECT_EQ(FDatabase->ProjectAliasDesc(), c.AliasDesc);
    EXPECT_EQ(FDatabase->ConfigParams().Values("ProjectAliasDesc"), c.AliasDesc);
  }

  // These fields are written directly in the settings, and the getters of the connection must
  // return them without opening it.
  settings.FLocLoadProc = "LADE_ORT";
  settings.FLocEditProc = "ÄNDERE_ORT";
  settings.FDBConfigFile = "/etc/varnik/Bohrdaten.ini";
  settings.FAutoOpenMethodID = 4711;
  EXPECT_EQ(FDatabase->LocLoadProc(), "LADE_ORT");
  EXPECT_EQ(FDatabase->LocEditProc(), "ÄNDERE_ORT");
  EXPECT_EQ(FDatabase->DBConfigFile(), "/etc/varnik/Bohrdaten.ini");
  EXPECT_EQ(FDatabase->AutoOpenMethodID(), 4711);
}

TEST_F(VDODatabaseTest, ConfigurationReportWithDDLNamesAndMaskedPassword) {
  TGClass_DatabaseSettings& settings = FDatabase->DatabaseSettings();
  // The password is also the database's name: only the value of the parameter is masked.
  settings.SetConnectionString("DriverID=PG;Server=localhost;Database=geö;User_Name=jörg;password=geö");
  settings.SetVOMGroup("Gruppe Süd");
  // The trailing dot belongs to the stored form only; the report shows the schema as GEO.
  settings.SetSchema("GEO.");
  settings.SetCompatibilityString("ProjectCreateProc=ZELM_WFM\r\nProjectAliasFormat=P-%s\r\nProjectAliasDesc=Kürzel");
  settings.FProjectListDataSource = "VARNIK_VAVO_PRJ";
  settings.FAllowedObjectTypes = "BOHRUNG, PEGEL";
  settings.FLocEditProc = "ÄNDERE_ORT";
  settings.SetAutoOpen(true);
  // The order of the lines is part of what is checked, since they are compared by position. The
  // connection is never opened, so the list ends with LocEditProc and no access-layer lines
  // follow.
  const std::vector<std::string> expected{
      "Name=Bohrdaten",
      "FireDACConnection=DriverID=PG;Server=localhost;Database=geö;User_Name=jörg;password=*****",
      "DatabaseType=PostgreSQL",
      "SystemDataBase=1",
      "VOMGroup=Gruppe Süd",
      "Schema=GEO",
      "DDL_SMALLINT=SMALLINT",
      "DDL_INTEGER=INTEGER",
      "DDL_FLOAT=FLOAT",
      "DDL_VARCHAR=VARCHAR",
      "DDL_DATE=DATE",
      "DDL_DATETIME=TIMESTAMP",
      "DDL_MEMO=TEXT",
      "DDL_BLOB=BYTEA",
      "DDL_ADDCOLUMN=ADD COLUMN",
      "DDL_ALTERCOLUMN=ALTER COLUMN %s TYPE %s",
      "DDL_DROPCOLUMN=DROP COLUMN",
      "ParamDateFormat=#mm/dd/yyyy#",
      "ObjOwner=DBLOGIN",
      "ProjectListDataSource=VARNIK_VAVO_PRJ",
      "StatusFlag=0",
      "AutoOpen=1",
      "AutoOpenMethodID=0",
      "HideLocationTypes=0",
      "HideEmptyLocationTypes=1",
      "HideMesPointTypes=0",
      "HideEmptyMesPointTypes=1",
      "HideDBSysQueries=0",
      "AllowedObjectTypes=BOHRUNG, PEGEL",
      "ProjectCreateProc=ZELM_WFM",
      "ProjectAliasFormat=P-%s",
      "ProjectAliasDesc=Kürzel",
      "LoginProc=",
      "LocLoadProc=",
      "LocEditProc=ÄNDERE_ORT",
  };
  TStringList report;
  FDatabase->VDO_GetConfigParams(report);
  // A fatal check, because the loop below indexes the report by the size of the expected list.
  ASSERT_EQ(report.Count(), static_cast<std::int32_t>(expected.size())) << report.Text();
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(report[static_cast<std::int32_t>(i)], expected[i]);

  // The user's own DDL names, also an empty one, replace the built-in names.
  auto* ddl = dynamic_cast<TGClass_DatabaseSettingsDDL*>(settings.DDL());
  ASSERT_NE(ddl, nullptr);
  // Only the BLOB name is set. Once the user's names are switched on, a name left unset is
  // reported as empty and does not fall back to the built-in one: DDL_INTEGER loses its INTEGER.
  ddl->SetUserDDL(TGClass_DatabaseSettingsDDL::UserDDLBLOBIdent, "LANGBINÄR");
  ddl->SetUserDefined(true);
  // The list is emptied first so that positions 7 and 13 refer to the new report.
  report.Clear();
  FDatabase->VDO_GetConfigParams(report);
  EXPECT_EQ(report[13], "DDL_BLOB=LANGBINÄR");
  EXPECT_EQ(report[7], "DDL_INTEGER=");
}

// The engine is taken from the DriverID in the settings, so the names are right before any
// connection exists. An empty connection string gives general names: BLOB and ALTER COLUMN.
TEST_F(VDODatabaseTest, ReportDDLNamesFollowTheConnectionsEngine) {
  struct Case {
    std::string ConnectionString;
    std::string Blob, AlterColumn;
  };
  const std::vector<Case> cases{
      {"DriverID=MSSQL;Server=sql1;Database=Geo", "VARBINARY(MAX)", "ALTER COLUMN"},
      {"DriverID=MySQL;Server=db1;Database=geo", "LONGBLOB", "MODIFY COLUMN"},
      {"DriverID=Ora;Server=ora;Database=XE", "BLOB", "MODIFY"},
      {"DriverID=MSAcc;Database=/daten/alt.mdb", "IMAGE", "ALTER COLUMN"},
      {"", "BLOB", "ALTER COLUMN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ConnectionString);
    TVDODatabase database(FDC_DataBase, "Bohrdaten");
    database.DatabaseSettings().SetConnectionString(c.ConnectionString);
    TStringList report;
    database.VDO_GetConfigParams(report);
    EXPECT_EQ(report.Values("DDL_BLOB"), c.Blob);
    EXPECT_EQ(report.Values("DDL_ALTERCOLUMN"), c.AlterColumn);
  }
}

TEST_F(VDODatabaseTest, OpenedConnectionReportsItsAccessLayerAfterAnEmptyLine) {
  FDatabase->VDO_OpenConnection("DriverID=SQLite;Database=:memory:", "", true);
  TStringList report;
  FDatabase->VDO_GetConfigParams(report);
  // Finds the first line with no text at all. A setting without a value, such as "LoginProc=",
  // does not match because its name is still there.
  const std::int32_t empty = report.IndexOf("");
  // Covers both a missing line, which gives a negative index, and a line at position 0, which
  // would make the next access run before the start.
  ASSERT_GT(empty, 0);
  EXPECT_EQ(report[empty - 1], "LocEditProc=");
  EXPECT_EQ(report.Values("DDL_DATE"), "DATETIME");
  EXPECT_GT(report.Count(), empty + 1);
}

// The last argument is false, the same as in the failing login case above. OSAuthent=Yes alone
// makes the difference.
TEST_F(VDODatabaseTest, OSAuthenticationOpensWithoutTheLoginStep) {
  // No login handler is registered: a login step would fail with message 3000.
  FDatabase->VDO_OpenConnection(SQLiteString(";OSAuthent=Yes"), "", false);
  EXPECT_TRUE(FDatabase->IsOpen());
}

TEST_F(VDODatabaseTest, AccessDatabaseUsesBlankLoginAndRetriesOnlyWithoutStoredPassword) {
  struct Case {
    std::string Extra;
    int LoginCalls;
  };
  // The connect fails (the file is no Access database); a password from the connection string
  // forbids the retry through the login step.
  const std::vector<Case> cases{{"", 1}, {";Password=Geheim", 0}};
  TVarnikUIBridge saved = VarnikUIBridge();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Extra);
    int calls = 0;
    // Counts the calls and declines each login, so the retry ends there. It refers to calls, which
    // lives for one pass of the loop; the next pass sets a new handler and the saved bridge is
    // restored after the last.
    VarnikUIBridge().UIOnDatabaseLogin = [&](std::string_view, std::string&, std::string&, bool) {
      ++calls;
      return false;
    };
    TVDODatabase database(FDC_DataBase, "Bohrdaten");
    EVarnikError e =
        RaisedError([&] { database.VDO_OpenConnection("DriverID=MSAcc;Database=" + FFile + c.Extra, "", false); });
    EXPECT_EQ(calls, c.LoginCalls);
    EXPECT_NE(e.Message().find("The database 'Bohrdaten' could not be opened."), std::string::npos) << e.Message();
    EXPECT_FALSE(database.IsOpen());
    // Without a retry the message of the Access attempt itself is reported, and the user name
    // still holds the single blank used for that attempt.
    if (c.LoginCalls == 0) {
      EXPECT_NE(e.Message().find("The Access database Bohrdaten could not be opened."), std::string::npos)
          << e.Message();
      EXPECT_EQ(database.DatabaseSettings().UserName(), " ");
    }
  }
  VarnikUIBridge() = saved;
}

}  // namespace
}  // namespace varnik
