// Database settings: ADO conversion, stored login, configuration file, connection file and the
// per-user entry of a user-defined database.
#include "core/model/ClassIds.h"
#include "sql/DatabaseSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/ExtIniFile.h"

namespace varnik {
namespace {

// Stands in for the DDL names class (1671): its user items 1 to 11 and "UserDefined" (12).
class TTestDDL : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // Items 1 to 11 hold the type names as texts. Item 12 is a byte that the tests read as a
    // boolean, telling whether user-defined names are in force.
    for (int item = 1; item <= 11; ++item) InitProperty(TPropertyKind::String, item);
    InitProperty(TPropertyKind::Byte, 12);
  }
};
VARNIK_CLASS_DEFINE(TTestDDL, TG_Varnik, "TGClass_DatabaseSettingsDDL")

void ProvideTestClasses() {
  ProvideDatabaseSettingsClasses();
  ProvideVarnikClass(kDatabaseSettingsDDLClassID, TTestDDL::StaticVarnikClass());
}

class DatabaseSettingsTest : public TTempFolderTest {
 protected:
  DatabaseSettingsTest() : TTempFolderTest("dbsettings") {
    // The classes are registered before the first CreateRoot, because the settings object is
    // created together with its sub-objects, the DDL names among them.
    RegisterCoreClassesOnce(&ProvideTestClasses);
    FSettings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  }

  std::unique_ptr<TGClass_DatabaseSettings> FSettings;

  // The text is read from memory, so no file is needed. With priorityDDLOnly set, just the DDL_
  // keys take effect and the general keys of the section are skipped.
  void ReadConfig(std::string_view text, bool priorityDDLOnly = false) {
    TExtMemIniFile ini;
    ini.SetStringsFromString(text);
    FSettings->ReadFromConfigFile(ini, "Database", priorityDDLOnly);
  }
};

TEST_F(DatabaseSettingsTest, ConvertsADOConnectionStrings) {
  struct TCase {
    std::string ADO;
    std::string Expected;
  };
  // Keys and provider names are matched without regard to case or surrounding blanks. The output
  // order is fixed, server and database before the login, whatever the input order. A value of two
  // quotes counts as empty and is dropped. Of the modes shown, Share Deny Write becomes
  // ReadOnly=True, while ReadWrite adds nothing. An unknown provider yields no DRIVERID but keeps
  // the user name.
  const std::vector<TCase> cases = {
      {"Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\Daten\\Bohrungen.mdb;Mode=Share Deny Write",
       "DRIVERID=MSACC;Database=C:\\Daten\\Bohrungen.mdb;ReadOnly=True"},
      {"provider=microsoft.jet.oledb.4.0; data source = D:\\Größe.mdb ;MODE=share deny write",
       "DRIVERID=MSACC;Database=D:\\Größe.mdb;ReadOnly=True"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=a.mdb;Mode=ReadWrite", "DRIVERID=MSACC;Database=a.mdb"},
      {"Provider=SQLOLEDB.1;Data Source=srv;Initial Catalog=Geo;User ID=\"\";Password=\"\"",
       "DRIVERID=MSSQL;Server=srv;Database=Geo"},
      {"Provider=SQLOLEDB.1;Password=geheim;User ID=müller;Initial Catalog=Geo;Data Source=srv",
       "DRIVERID=MSSQL;Server=srv;Database=Geo;USER_NAME=müller;Password=geheim"},
      {"Provider=OraOLEDB.Oracle.1;Data Source=ORCL", "DRIVERID=ORA;Database=ORCL"},
      {"Provider=MSDAORA.1;Data Source=ORCL", "DRIVERID=ORA;Database=ORCL"},
      {"Provider=OleSQLite.SQLiteSource.1;Data Source=/data/geo.db", "DRIVERID=SQLite;Database=/data/geo.db"},
      {"Provider=Unbekannt;User ID=jörg", "USER_NAME=jörg"},
      {";;", ""},
      {"", ""},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO(c.ADO), c.Expected) << c.ADO;
}

TEST_F(DatabaseSettingsTest, ODBCProviderIsRefusedWithoutShowingThePassword) {
  try {
    TGClass_DatabaseSettings::BuildFDCConnectionStringFromADO("Provider=MSDASQL.1;DSN=geo;Password=Geheimnis");
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 10327);
    EXPECT_EQ(error.ErrorCategorie(), EC_VDO_Error);
    // The refused string contains a password, and errors may be shown or logged. Both the
    // exception text and each of its error lines are searched for it.
    EXPECT_EQ(std::string(error.what()).find("Geheimnis"), std::string::npos);
    for (const std::string& line : error.Errors()) EXPECT_EQ(line.find("Geheimnis"), std::string::npos);
  }
  // The same refusal must come through when the string is read from the ADOConnection key of a
  // configuration section.
  EXPECT_THROW(ReadConfig("[Database]\r\nADOConnection=Provider=MSDASQL.1;DSN=geo\r\n"), EVarnikError);
}

TEST_F(DatabaseSettingsTest, DefaultsAndConnectionString) {
  EXPECT_EQ(FSettings->DatabaseType(), FDC_DataBase);
  EXPECT_TRUE(FSettings->HideEmptyLocationTypes());
  EXPECT_TRUE(FSettings->HideEmptyMesPointTypes());
  EXPECT_FALSE(FSettings->AutoOpen());
  // The default of these two items is one blank, not an empty string, so a test for emptiness
  // would not recognise it.
  EXPECT_EQ(FSettings->GetPVString(11), " ");
  EXPECT_EQ(FSettings->GetPVString(12), " ");
  EXPECT_NE(FSettings->DocumentSettings(), nullptr);
  EXPECT_NE(FSettings->DDL(), nullptr);
  EXPECT_NE(FSettings->UserRestrictions(), nullptr);
  EXPECT_NE(FSettings->VirtualProjectManagement(), nullptr);
  EXPECT_EQ(FSettings->FParamDateFormat, "#mm/dd/yyyy#");
  EXPECT_EQ(FSettings->FSysQueryOwner, "SYSTEM");

  // The braces around a value are removed when the string is set, but blanks elsewhere stay in the
  // stored text. ConnectionParam trims them when it looks up a value, ignores the case of the key
  // and returns an empty text for a missing one.
  FSettings->SetConnectionString("DriverID=PG;Server={Höhe};Database = Geo ;Password=x");
  EXPECT_EQ(FSettings->ConnectionString(), "DriverID=PG;Server=Höhe;Database = Geo ;Password=x");
  EXPECT_EQ(FSettings->ConnectionParam("database"), "Geo");
  EXPECT_EQ(FSettings->ConnectionParam("SERVER"), "Höhe");
  EXPECT_EQ(FSettings->ConnectionParam("Port"), "");

  FSettings->SetDatabaseType(ADO_DataBase);
  // A string of type Unkown_DataBase is not taken over: DriverID remains PG. The type reads
  // FDC_DataBase afterwards, although ADO_DataBase was set just before.
  FSettings->SetConnectionString(Unkown_DataBase, "DriverID=SQLite");
  EXPECT_EQ(FSettings->ConnectionParam("DriverID"), "PG");
  EXPECT_EQ(FSettings->DatabaseType(), FDC_DataBase);
  // An ADO string is converted as it is set, so ConnectionString returns the FireDAC form and the
  // original text is not kept there.
  FSettings->SetConnectionString(ADO_DataBase, "Provider=OleSQLite.SQLiteSource.1;Data Source=g.db");
  EXPECT_EQ(FSettings->ConnectionString(), "DRIVERID=SQLite;Database=g.db");
}

TEST_F(DatabaseSettingsTest, StoredLoginReadsOnlyWhenSwitchedOn) {
  FSettings->SetUserName("Jürgen");
  FSettings->SetPassword("Schlüssel");
  // The setters store the login even while the switch is off; the getters merely hide it.
  // Switching it on afterwards therefore reveals the values without setting them again.
  EXPECT_EQ(FSettings->UserName(), "");
  EXPECT_EQ(FSettings->Password(), "");
  FSettings->SetUseStoredPassword(true);
  EXPECT_EQ(FSettings->UserName(), "Jürgen");
  EXPECT_EQ(FSettings->Password(), "Schlüssel");
}

TEST_F(DatabaseSettingsTest, CompatibilityStringDropsNamesKeptElsewhere) {
  // Owner, AutoOpen and VOMGroup have their own properties and are dropped here, whatever their
  // case, so a setting cannot exist in two places. Of the five lines two remain.
  FSettings->SetCompatibilityString("Owner=GEO\r\nUniqueLocationID=1\r\nautoopen=1\r\nBemerkung=Größe\r\nVOMGroup=A");
  EXPECT_EQ(FSettings->ConfigParams().Count(), 2);
  EXPECT_EQ(FSettings->ConfigParams().Values("UniqueLocationID"), "1");
  EXPECT_EQ(FSettings->ConfigParams().Values("Bemerkung"), "Größe");
  EXPECT_EQ(FSettings->ConfigParams().IndexOfName("Owner"), -1);
}

TEST_F(DatabaseSettingsTest, ReadsConfigurationSection) {
  // The section mixes keys with their own property, DDL names and free parameters. Several values
  // are irregular on purpose: a list of owners, an empty key, a text for a number, doubled quotes
  // and blanks around a type name.
  ReadConfig(
      "[Database]\r\n"
      "FireDACConnection=DriverID=PG;Server=geo\r\n"
      "Owner=GEODBA,PUBLIC\r\n"
      "VOMGroup=Bohrungen Süd\r\n"
      "ObjOwner=workstationlogin\r\n"
      "SysQueryOwner=\r\n"
      "StatusFlag=abc\r\n"
      "AutoOpen=1\r\n"
      "AutoOpenMethodID=7\r\n"
      "HideLocationTypes=1\r\n"
      "ParamDateFormat=''yyyy-mm-dd''\r\n"
      "DDL_BLOB= BYTEA \r\n"
      "DDL_MEMO=TEXT\r\n"
      "UniqueLocationID=True\r\n"
      "LoginProc=ANMELDEN\r\n");
  EXPECT_EQ(FSettings->ConnectionString(), "DriverID=PG;Server=geo");
  // Of the list "GEODBA,PUBLIC" the first name becomes the schema.
  EXPECT_EQ(FSettings->Schema(), "GEODBA");
  EXPECT_EQ(FSettings->VOMGroup(), "Bohrungen Süd");
  EXPECT_TRUE(FSettings->FObjOwnerWSLogin);
  // An empty value in the file does not overwrite the default.
  EXPECT_EQ(FSettings->FSysQueryOwner, "SYSTEM");
  // "abc" is no number and is read as 0 instead of raising an error.
  EXPECT_EQ(FSettings->FStatusFlag, 0);
  EXPECT_TRUE(FSettings->AutoOpen());
  EXPECT_EQ(FSettings->FAutoOpenMethodID, 7);
  EXPECT_TRUE(FSettings->HideLocationTypes());
  EXPECT_TRUE(FSettings->HideEmptyLocationTypes());
  EXPECT_FALSE(FSettings->HideMesPointTypes());
  // Each pair of single quotes in the file stands for one quote in the value.
  EXPECT_EQ(FSettings->FParamDateFormat, "'yyyy-mm-dd'");
  EXPECT_EQ(FSettings->FLoginProc, "ANMELDEN");
  EXPECT_EQ(FSettings->ConfigParams().IndexOfName("Owner"), -1);
  EXPECT_EQ(FSettings->ConfigParams().IndexOfName("FireDACConnection"), -1);
  // A key without a property of its own stays in the free parameters with its text unchanged,
  // "True" and not "1". The keys that were taken over are absent from the list.
  EXPECT_EQ(FSettings->ConfigParams().Values("UniqueLocationID"), "True");

  TG_Varnik* ddl = FSettings->DDL();
  // The DDL_ keys go to numbered items of the DDL object, DDL_BLOB to 5 and DDL_MEMO to 8, with
  // blanks trimmed. Setting them also switches on item 12.
  EXPECT_EQ(ddl->GetPVString(5), "BYTEA");
  EXPECT_EQ(ddl->GetPVString(8), "TEXT");
  EXPECT_TRUE(ddl->GetPVBoolean(12));
}

TEST_F(DatabaseSettingsTest, PriorityDDLOnlyLeavesTheGeneralKeys) {
  FSettings->SetVOMGroup("vorher");
  FSettings->SetConnectionString("DriverID=SQLite");
  ReadConfig("[Database]\r\nDDL_FLOAT=\r\n", true);
  // An empty DDL_ value does not count as a user-defined name, so item 12 stays off until DOUBLE
  // is read below.
  EXPECT_FALSE(FSettings->DDL()->GetPVBoolean(12));
  ReadConfig("[Database]\r\nVOMGroup=nachher\r\nFireDACConnection=DriverID=PG\r\nDDL_FLOAT=DOUBLE\r\n", true);
  EXPECT_EQ(FSettings->VOMGroup(), "vorher");
  EXPECT_EQ(FSettings->ConnectionString(), "DriverID=SQLite");
  EXPECT_EQ(FSettings->DDL()->GetPVString(3), "DOUBLE");
  EXPECT_EQ(FSettings->FParamDateFormat, "#mm/dd/yyyy#");

  // A connection string already set is not replaced by the file's.
  ReadConfig("[Database]\r\nFireDACConnection=DriverID=PG\r\n");
  EXPECT_EQ(FSettings->ConnectionString(), "DriverID=SQLite");
  // This section has no DDL_ keys, and reading it does not reset the names taken from the earlier
  // one.
  EXPECT_TRUE(FSettings->DDL()->GetPVBoolean(12));
}

TEST_F(DatabaseSettingsTest, ConnectionFileRoundTripIsPrivate) {
  const std::string file = PathOf("Bohrdaten.CON");
  // A missing file is an ordinary result and returns false. A file that exists but cannot be read
  // as settings throws, as the end of this test shows.
  EXPECT_FALSE(FSettings->LoadFromConnectionFile(file));

  FSettings->SetConnectionString("DriverID=MSSQL;Server=Überall");
  // Without this switch the user name and the password would read as empty in the loaded object.
  // The switch has to survive the round trip too.
  FSettings->SetUseStoredPassword(true);
  FSettings->SetUserName("admin");
  FSettings->SetPassword("Passwört");
  FSettings->SetSchema("dbo");
  FSettings->SetAutoOpen(true);
  FSettings->SaveToConnectionFile(file);
  // The file contains the login, so its permissions allow reading and writing by the owner alone.
  EXPECT_EQ(FileMode(file, 0777), 0600u);

  auto loaded = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  ASSERT_TRUE(loaded->LoadFromConnectionFile(file));
  EXPECT_EQ(loaded->ConnectionString(), "DriverID=MSSQL;Server=Überall");
  EXPECT_EQ(loaded->Password(), "Passwört");
  EXPECT_EQ(loaded->UserName(), "admin");
  EXPECT_EQ(loaded->Schema(), "dbo");
  EXPECT_TRUE(loaded->AutoOpen());
  EXPECT_NE(loaded->VirtualProjectManagement(), nullptr);

  WriteBytes("kaputt.CON", "keine Datei");
  EXPECT_THROW(loaded->LoadFromConnectionFile(PathOf("kaputt.CON")), EVarnikError);
}

TEST_F(DatabaseSettingsTest, JSONFormsNeverCarryThePassword) {
  FSettings->DisplayName = "Geologie";
  FSettings->SetConnectionString("DriverID=PG;User_Name=geo;Password=Geheimnis");
  FSettings->SetUseStoredPassword(true);
  FSettings->SetPassword("Geheimnis");
  const std::string exported = FSettings->SaveToJSONExportString();
  EXPECT_NE(exported.find("\"DisplayName\""), std::string::npos) << exported;
  // The password inside the connection string is masked and not removed, so the reader of the
  // export can still see that one is set. The stored password is the same text, so a single search
  // below covers both places.
  EXPECT_NE(exported.find("Password=***"), std::string::npos) << exported;
  EXPECT_NE(exported.find("\"HideEmptyMesPointTypes\""), std::string::npos) << exported;
  EXPECT_EQ(exported.find("HideDBSysQueries"), std::string::npos) << exported;
  EXPECT_EQ(exported.find("Geheimnis"), std::string::npos) << exported;

  const std::string classJSON = FSettings->SaveToClassJSONString();
  EXPECT_NE(classJSON.find("\"UseStoredPassword\""), std::string::npos) << classJSON;
  EXPECT_EQ(std::string_view(classJSON).substr(classJSON.find("\"UseStoredPassword\"")).find("Geheimnis"),
            std::string::npos);
}

// The list is kept between calls: each way item 14 changes must show in the next one.
TEST_F(DatabaseSettingsTest, ConfigParamsFollowEveryChangeOfTheStoredText) {
  FSettings->SetCompatibilityString("UniqueLocationID=1\r\nSysQueryOwner=GEO");
  EXPECT_EQ(FSettings->ConfigParams().Values("SysQueryOwner"), "GEO");
  // The new text replaces the old one as a whole: UniqueLocationID is gone afterwards, not merged
  // with the new line.
  FSettings->SetCompatibilityString("SysQueryOwner=ADM");
  EXPECT_EQ(FSettings->ConfigParams().Values("SysQueryOwner"), "ADM");
  EXPECT_EQ(FSettings->ConfigParams().Values("UniqueLocationID"), "");
  // This writes the stored text directly, past SetCompatibilityString. Owner is still missing from
  // the list, so the names kept elsewhere are also filtered when the list is built from item 14.
  FSettings->SetPVString(14, "Owner=X\r\nSysQueryOwner=RAW");
  EXPECT_EQ(FSettings->ConfigParams().Values("SysQueryOwner"), "RAW");
  EXPECT_EQ(FSettings->ConfigParams().IndexOfName("Owner"), -1);
  auto other = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  other->SetCompatibilityString("SysQueryOwner=COPY");
  EXPECT_EQ(other->ConfigParams().Count(), 1);
  // Copying from another object changes item 14 without any setter of this class being called
  // here, so a list kept from before must not be returned.
  FSettings->AssignClass(other.get());
  EXPECT_EQ(FSettings->ConfigParams().Values("SysQueryOwner"), "COPY");
  FSettings->SetPVString(14, "");
  EXPECT_EQ(FSettings->ConfigParams().Count(), 0);
}

TEST_F(DatabaseSettingsTest, TreeShowsVirtualProjectsOnlyWithUniqueLocationIDs) {
  struct TCase {
    std::string Params;
    int Children;
  };
  // The fourth child appears for "1" and for "true" in any case. An empty text, "0" and other
  // words such as "ja" leave the tree at three children.
  const std::vector<TCase> cases = {{"", 3}, {"UniqueLocationID=0", 3}, {"UniqueLocationID=1", 4},
                                    {"UniqueLocationID=tRUE", 4}, {"UniqueLocationID=ja", 3}};
  for (const TCase& c : cases) {
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetCompatibilityString(c.Params);
    THeadlessTreeView tree;
    settings->TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
    ASSERT_EQ(tree.RootCount(), 1);
    EXPECT_EQ(tree.Root(0)->Count(), c.Children) << c.Params;
  }
}

TEST_F(DatabaseSettingsTest, UserRegistryEntry) {
  // The guard is set up before the entry is written and lives to the end of the test, so the
  // per-user entry goes to a settings file in the temporary folder.
  const TSettingsFileGuard guard(Folder() / "settings.ini");
  TGClass_DatabaseSettings::WriteUserRegistryEntry("Prüfstand", "DriverID=PG;Server=a",
                                                   "Provider=OraOLEDB.Oracle.1;Data Source=ORCL", "C:\\geo.ini");
  FSettings->ReadFromUserRegistry("Prüfstand");
  EXPECT_TRUE(FSettings->UserRegistry);
  EXPECT_EQ(FSettings->DisplayName, "Prüfstand");
  EXPECT_EQ(FSettings->FDBConfigFile, "C:\\geo.ini");
  // The entry holds both a FireDAC and an ADO string. The ADO string wins and is converted on
  // reading, so the PG string does not show up.
  EXPECT_EQ(FSettings->ConnectionString(), "DRIVERID=ORA;Database=ORCL");

  auto copy = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
  FSettings->SetCompatibilityString("UniqueLocationID=1");
  // The result is not used; the call builds the parameter list that the object keeps.
  // AssignRuntime then has to copy from a source that already holds such a list.
  FSettings->ConfigParams();
  copy->AssignRuntime(*FSettings);
  EXPECT_TRUE(copy->UserRegistry);
  EXPECT_EQ(copy->DisplayName, "Prüfstand");
}

}  // namespace
}  // namespace varnik
