// The predicates of an open database: state flags, the registry tests and their LIKE patterns,
// the object-detail lists, configuration conditions and the plugin parameter text.
#include <gtest/gtest.h>

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/RegistrySettings.h"
#include "core/util/UserDesktop.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/ObjectDetails.h"
#include "database/model/SubsystemInterfaces.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "database/tests/support/RegisteredFake.h"
#include "sql/DatabaseSettings.h"
#include "sql/StructureCheck.h"

namespace varnik {
namespace {

// A measurement description that has data types or not, and accepts the conditions or not.
struct TDataTypes : TNoMeasurementDescription {
  // By default the fake reports no data types but accepts the conditions, so a test that needs the
  // registry tests to reach the tables has to set Has itself.
  bool Has = false;
  bool Accepts = true;
  bool HasMeasurementDataTypes(TGClass_Database&) override { return Has; }
  bool CheckDataTypeConditions(TGClass_Database&, const TGClass_StringList&) override { return Accepts; }
};

// Each test gets its own database object, linked but not yet opened. Tests that need tables call
// OpenWithRegistries first; the others work on the closed database.
class InfoPredicatesTest : public TTempFolderTest {
 protected:
  // The base class is constructed first, so PathOf can already be used for the settings file here.
  InfoPredicatesTest() : TTempFolderTest("info-predicates"), FSettings(PathOf("settings.ini")) {
    RegisterCoreClassesOnce(&ProvideDatabaseClasses);
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    // The link name is shared knowledge: SettingsOfTheConnection writes its registry values under
    // it and PluginParams expects it in the Database line. Renaming it means changing both.
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdaten");
  }

  // Opens the database on a new SQLite file holding the registry tables and their rows.
  void OpenWithRegistries() {
    // The blank and the umlaut are deliberate input: ConfigConditions looks for "Register Ä"
    // within the connection text.
    const std::string file = PathOf("Register Ä.db");
    // SQLite takes a file of length zero as a valid database without tables, so the CREATE
    // statements below start from nothing.
    PutFileText(file, "");
    FDatabase->VDODatabase->DatabaseSettings().SetConnectionString("DriverID=SQLite;Database=" + file);
    FDatabase->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + file, "", true);
    // An INVID reads as project (6 characters), location (4 digits), type (3) and number (3):
    // P00001 0012 BOR 001. Some rows are there to be missed by a search for P00001, location 12,
    // type BOR: P000010112BOR001 belongs to location 112, P000020012BOR001 to another project, and
    // P000010012BOR0011 is one character too long. BOR002 stands in MESREG but in none of the
    // three object registries.
    for (const char* statement : {
             "CREATE TABLE VARNIK_MES_MESREG (INVID VARCHAR(20))",
             "CREATE TABLE VARNIK_ADC_ADCLINK (ADC_ID INTEGER, PRJ_ID VARCHAR(6), INVID VARCHAR(20))",
             "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(20))",
             "CREATE TABLE VARNIK_LOC_FILREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(20))",
             "CREATE TABLE VARNIK_LOC_PRBREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(20))",
             "CREATE TABLE VARNIK_LOC_BOHR (RECID INTEGER, PRJ_ID VARCHAR(6), LOCID INTEGER)",
             "INSERT INTO VARNIK_MES_MESREG VALUES ('P000010012BOR001')",
             "INSERT INTO VARNIK_MES_MESREG VALUES ('P000010012BOR002')",
             "INSERT INTO VARNIK_MES_MESREG VALUES ('P000010012PEG001')",
             "INSERT INTO VARNIK_MES_MESREG VALUES ('P000010012BOR0011')",
             "INSERT INTO VARNIK_MES_MESREG VALUES ('P000010112BOR001')",
             "INSERT INTO VARNIK_MES_MESREG VALUES ('P000020012BOR001')",
             "INSERT INTO VARNIK_LOC_LOCREG VALUES ('P00001', 12, 'P000010012BOR001')",
             "INSERT INTO VARNIK_LOC_FILREG VALUES ('P00001', 12, 'P000010012PEG001')",
             "INSERT INTO VARNIK_LOC_PRBREG VALUES ('P00002', 12, 'P000020012BOR001')",
             "INSERT INTO VARNIK_ADC_ADCLINK VALUES (1, 'P00001', 'P000010012BOR001')",
             "INSERT INTO VARNIK_ADC_ADCLINK VALUES (2, 'P00001', 'P000010012ABCDEF')",
             "INSERT INTO VARNIK_ADC_ADCLINK VALUES (3, 'DBDEF', 'DATABASE')",
             "INSERT INTO VARNIK_LOC_BOHR VALUES (1, 'P00001', 12)",
         })
      FDatabase->VDODatabase->VDO_ExecuteSQL(statement);
  }

  // Declared before FDatabase, so it is set up earlier and destroyed later: the database lives
  // entirely within the guard's lifetime.
  TSettingsFileGuard FSettings;
  std::unique_ptr<TGClass_Database> FDatabase;
};

// Sets one status bit at a time and compares the direct state predicates as well as the
// permissions that follow from them.
TEST_F(InfoPredicatesTest, StateFlags) {
  struct TCase {
    // Bits 1, 2, 4 and 64 turn their predicate on. Bits 8, 16 and 32 work the other way round:
    // copying projects, the data type manager and project creation and deletion are allowed while
    // the bit is clear.
    std::int32_t Flags;
    // ReadOnly, QueriesOnly, EditExistingDataOnly, AllowCopyProject, AllowDataTypeManager,
    // ProjectCreateDelete, NeedUserRights
    std::vector<bool> States;
    // ObjectDataReadOnly, DocumentsReadOnly, AllowAdd, AllowDelete, AllowDuplicate,
    // AllowProjectCreate, AllowProjectDelete
    std::vector<bool> Derived;
  };
  // With 1 or 2 the object data and documents become read-only and every permission falls. With 4
  // the data stays writable, yet adding, deleting and duplicating are refused, and so are creating
  // and deleting projects. With 32 just the two project permissions fall; 8, 16 and 64 change no
  // derived value.
  const std::vector<TCase> cases = {
      {0, {false, false, false, true, true, true, false}, {false, false, true, true, true, true, true}},
      {1, {true, false, false, true, true, true, false}, {true, true, false, false, false, false, false}},
      {2, {false, true, false, true, true, true, false}, {true, true, false, false, false, false, false}},
      {4, {false, false, true, true, true, true, false}, {false, false, false, false, false, false, false}},
      {8, {false, false, false, false, true, true, false}, {false, false, true, true, true, true, true}},
      {16, {false, false, false, true, false, true, false}, {false, false, true, true, true, true, true}},
      {32, {false, false, false, true, true, false, false}, {false, false, true, true, true, false, false}},
      {64, {false, false, false, true, true, true, true}, {false, false, true, true, true, true, true}},
  };
  // Access through a const reference makes the compiler check that these predicates stay const
  // members.
  const TGClass_Database& db = *FDatabase;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Flags);
    // The call has to replace the whole mask: the case for 2 expects ReadOnly to be false again
    // although the case before it set bit 1.
    FDatabase->VDODatabase->SetStatusFlag(c.Flags);
    // The order of the calls must match the order named at TCase::States, since the vectors are
    // compared by position.
    EXPECT_EQ((std::vector<bool>{db.INFO_StateIsReadOnly(), db.INFO_StateQueriesOnly(),
                                 db.INFO_StateEditExistingDataOnly(), db.INFO_StateAllowCopyProject(),
                                 db.INFO_StateAllowDataTypeManager(), db.INFO_StateProjectCreateDelete(),
                                 db.INFO_StateNeedUserRights()}),
              c.States);
    EXPECT_EQ((std::vector<bool>{db.INFO_ObjectDataReadOnly(), db.INFO_DocumentsReadOnly(), db.INFO_AllowAddObject(),
                                 db.INFO_AllowDeleteObject(), db.INFO_AllowDuplicateObject(),
                                 db.INFO_AllowProjectCreate(), db.INFO_AllowProjectDelete()}),
              c.Derived);
  }
}

TEST_F(InfoPredicatesTest, SettingsOfTheConnection) {
  struct TCase {
    std::string Procedure;
    std::vector<bool> Expected;  // RARAV, RURU, ROVU
  };
  // The procedure name is compared without regard to case and as a whole: "rarav" and "Rovu"
  // match, "ROVUX" matches none, and an empty name leaves all three false.
  const std::vector<TCase> cases = {
      {"", {false, false, false}},   {"rarav", {true, false, false}}, {"RURU", {false, true, false}},
      {"Rovu", {false, false, true}}, {"ROVUX", {false, false, false}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Procedure);
    // The field is changed between calls on the same database, so the predicates must read the
    // setting each time and not remember an earlier answer.
    FDatabase->VDODatabase->DatabaseSettings().FLocEditProc = c.Procedure;
    EXPECT_EQ((std::vector<bool>{FDatabase->INFO_LocEditRARAV(), FDatabase->INFO_LocEditRURU(),
                                 FDatabase->INFO_LocEditROVU()}),
              c.Expected);
  }

  // Registry value per database; anything but the integers 0 and 1 counts as true.
  EXPECT_TRUE(FDatabase->INFO_DetailsInObjectManager());
  // Up to here no value was stored, and the answer was true: a missing entry counts as switched
  // on.
  RegWriteBool("Database", "Prüfdaten", "DetailsInObjectManager", false);
  EXPECT_FALSE(FDatabase->INFO_DetailsInObjectManager());
  // The text replaces the stored false. It means "no" in German, but as it is not an integer it
  // switches the details on again.
  RegWriteString("Database", "Prüfdaten", "DetailsInObjectManager", "nein");
  EXPECT_TRUE(FDatabase->INFO_DetailsInObjectManager());

  // Empty until LOCREG is a checked structure.
  EXPECT_TRUE(FDatabase->INFO_IsEmptyDatabase());
  // The connection is never opened in this test, so the answer depends on the registered
  // structures and not on a table. One text field is enough for the structure to count.
  sql::TVDOFieldDefs defs;
  defs.AddTextFieldDef("PRJ_ID", 6);
  sql::TVDO_DF_TabDef physical;
  sql::AssignToDFTabDef(defs, physical);
  FDatabase->DatabaseStructures.AddDatabaseStructure("locreg", defs, physical, false);
  EXPECT_FALSE(FDatabase->INFO_IsEmptyDatabase());
}

// Covers the two conditions that stop a registry test before it queries: no measurement data types
// for the INV tests, no document tables for the ADC tests. In both cases the answer is false and
// not an error.
TEST_F(InfoPredicatesTest, RegistryTestsNeedDataTypesAndDocumentTables) {
  // The connection is not open: a test that touched the database would raise.
  FDatabase->HasDocumentTables = false;
  EXPECT_FALSE(FDatabase->INFO_LocationHasINV("P00001", 12));
  EXPECT_FALSE(FDatabase->INFO_MesPointHasINV("P000010012BOR001"));
  // The calls above ran with no measurement description registered by this test; from here on one
  // is present and answers that there are no data types. Both situations must give the same
  // result.
  TRegisteredFake<TDataTypes> dataTypes(RegisterMeasurementDescription);
  dataTypes->Has = false;
  EXPECT_FALSE(FDatabase->INFO_LocationHasINV("P00001", 12));
  EXPECT_FALSE(FDatabase->INFO_MesPointHasINV("P000010012BOR001"));
  EXPECT_FALSE(FDatabase->INFO_LocationHasADC("P00001", 12));
  EXPECT_FALSE(FDatabase->INFO_MesPointHasADC("P000010012BOR001"));
  EXPECT_FALSE(FDatabase->INFO_ProjektHasADC("P00001"));
  EXPECT_FALSE(FDatabase->INFO_DataBaseHasADC());
  // All 256 table types are asked for, so the false answer cannot come from an empty set of types.
  EXPECT_FALSE(FDatabase->INFO_LocationHasDataByTabTypes("P00001", "BOHR", 12, std::bitset<256>().set()));
}

TEST_F(InfoPredicatesTest, RegistryTestsOnTheTables) {
  OpenWithRegistries();
  TRegisteredFake<TDataTypes> dataTypes(RegisterMeasurementDescription);
  // Has and HasDocumentTables must both be on, or the tests would answer false without looking at
  // the tables and the cases expecting true would fail.
  dataTypes->Has = true;
  FDatabase->HasDocumentTables = true;
  struct TCase {
    const char* What;
    // The call is wrapped in a function so that it runs inside the loop, under the trace of its
    // own case, and not while the table is being built.
    std::function<bool()> Test;
    bool Expected;
  };
  TGClass_Database& db = *FDatabase;
  // "P000010012PEG00_" would find PEG001 if it were used as a LIKE pattern, where the underscore
  // stands for one character; the expected false shows that a point is compared literally. The
  // apostrophe in "P'0001" would end the SQL text early if it were not escaped. Location 12 of
  // P00002 does have a point, but no row in ADCLINK.
  const std::vector<TCase> cases = {
      {"location 12 has points", [&] { return db.INFO_LocationHasINV("P00001", 12); }, true},
      {"location 13 has none", [&] { return db.INFO_LocationHasINV("P00001", 13); }, false},
      {"point", [&] { return db.INFO_MesPointHasINV("P000010012PEG001"); }, true},
      {"point is no pattern", [&] { return db.INFO_MesPointHasINV("P000010012PEG00_"); }, false},
      {"location documents", [&] { return db.INFO_LocationHasADC("P00001", 12); }, true},
      {"other project's location", [&] { return db.INFO_LocationHasADC("P00002", 12); }, false},
      {"point documents", [&] { return db.INFO_MesPointHasADC("P000010012BOR001"); }, true},
      {"point without documents", [&] { return db.INFO_MesPointHasADC("P000010012BOR002"); }, false},
      {"project documents", [&] { return db.INFO_ProjektHasADC("P00001"); }, true},
      {"project with apostrophe", [&] { return db.INFO_ProjektHasADC("P'0001"); }, false},
      {"database documents", [&] { return db.INFO_DataBaseHasADC(); }, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(c.Test(), c.Expected);
  }
}

// No measurement description is registered here, so the true answer below does not depend on one.
TEST_F(InfoPredicatesTest, DataByTableTypes) {
  OpenWithRegistries();
  // BOHRUNG keeps its table type 200 in structure BOHR.
  AddDefinedObjectType(*FDatabase->ObjectTypeDefinitions, "BOHRUNG", "Bohrung",
                       {{"BOHR", 200, {"LOCID", "RECID"}}});
  std::bitset<256> types;
  // Type 1 does not belong to BOHRUNG, so the answer is false although VARNIK_LOC_BOHR has a row
  // for location 12.
  types.set(1);
  EXPECT_FALSE(FDatabase->INFO_LocationHasDataByTabTypes("P00001", "BOHRUNG", 12, types));
  // Type 200 is added to type 1: one matching type in the set is enough, and the others do no
  // harm.
  types.set(200);
  EXPECT_TRUE(FDatabase->INFO_LocationHasDataByTabTypes("P00001", "BOHRUNG", 12, types));
  // The type matches in these last two calls, but the single row holds P00001 and 12; a different
  // location or a different project alone must make the answer false.
  EXPECT_FALSE(FDatabase->INFO_LocationHasDataByTabTypes("P00001", "BOHRUNG", 13, types));
  EXPECT_FALSE(FDatabase->INFO_LocationHasDataByTabTypes("P00002", "BOHRUNG", 12, types));
}

TEST_F(InfoPredicatesTest, ObjectDetailLists) {
  OpenWithRegistries();
  TStringList list;
  // The leftover entry must be gone after the call, which shows that the list is replaced and not
  // extended.
  list.Add("alt");
  // Type text BOR: P00001, 0012, BOR and three single wildcards.
  EXPECT_EQ(FDatabase->INFO_ObjectDetailsINVIDsByRegTyp("P00001", 12, list, "BOR"), 2);
  // BOR0011 is missing because three single wildcards match exactly three characters and it has
  // four after BOR.
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"P000010012BOR001", "P000010012BOR002"}));
  EXPECT_EQ(FDatabase->INFO_ObjectDetailsADCIDs("P00001", 12, list), 2);
  // The order follows the INVID and not the insertion: ABCDEF has the higher ADC_ID but comes
  // first.
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"P000010012ABCDEF", "P000010012BOR001"}));

  // Measurement points joined with the three object registries, in registry order.
  list.Add("alt");
  EXPECT_EQ(FDatabase->INFO_ObjectDetailsINVIDs("P00001", 12, list), 2);
  // BOR001 comes from LOCREG and PEG001 from FILREG. BOR002 is not listed, although the search by
  // type found it, because no object registry names it.
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"P000010012BOR001", "P000010012PEG001"}));
  // The single point of P00002 is found through PRBREG, the third registry.
  EXPECT_EQ(FDatabase->INFO_ObjectDetailsINVIDs("P00002", 12, list), 1);

  // Read once; a refresh replaces one object's points.
  FDatabase->INFO_PrepareObjectDetails();
  // The checks below mean nothing on lists that were not filled, so the test stops here if the
  // reading failed.
  ASSERT_TRUE(FDatabase->ObjectDetailsMeasurements->Initialized());
  ASSERT_TRUE(FDatabase->ObjectDetailsDocuments->Initialized());
  // Every 16-character INVID of the tables is held; other texts are not INVIDs of the layout.
  for (const char* invid : {"P000010012BOR001", "P000010012BOR002", "P000010012PEG001", "P000010112BOR001",
                            "P000020012BOR001"})
    EXPECT_TRUE(FDatabase->ObjectDetailsMeasurements->HasINVID(invid)) << invid;
  EXPECT_TRUE(FDatabase->ObjectDetailsDocuments->HasINVID("P000010012BOR001"));
  EXPECT_TRUE(FDatabase->ObjectDetailsDocuments->HasINVID("P000010012ABCDEF"));
  EXPECT_FALSE(FDatabase->ObjectDetailsDocuments->HasINVID("DATABASE"));
  // Cutting "DATABASE" by the INVID layout would give the project "DATABA"; the text must not have
  // been entered as such an object.
  EXPECT_FALSE(FDatabase->ObjectDetailsDocuments->HasObject("DATABA", 0));
  // The new point needs a row in both MESREG and LOCREG, because the refresh finds points through
  // the join of the two.
  FDatabase->VDODatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_MES_MESREG VALUES ('P000010012BOR003')");
  FDatabase->VDODatabase->VDO_ExecuteSQL("INSERT INTO VARNIK_LOC_LOCREG VALUES ('P00001', 12, 'P000010012BOR003')");
  // The lists are already initialised, so this second call reads nothing and BOR003 stays unknown
  // until the refresh.
  FDatabase->INFO_PrepareObjectDetails();
  EXPECT_FALSE(FDatabase->ObjectDetailsMeasurements->HasINVID("P000010012BOR003"));

  TRegisteredFake<TDataTypes> dataTypes(RegisterMeasurementDescription);
  FDatabase->INFO_RefreshObjectMeasurementDetails("P00001", 12);  // no data types: nothing
  EXPECT_FALSE(FDatabase->ObjectDetailsMeasurements->HasINVID("P000010012BOR003"));
  dataTypes->Has = true;
  // For P00001 and 12 the registries now give BOR001, BOR003 and PEG001, and these take the place
  // of what was held for that object. Points of location 112 and of P00002 must survive.
  FDatabase->INFO_RefreshObjectMeasurementDetails("P00001", 12);
  for (const char* invid : {"P000010012BOR001", "P000010012PEG001", "P000010012BOR003", "P000010112BOR001",
                            "P000020012BOR001", "P000010012BOR0011"})
    EXPECT_TRUE(FDatabase->ObjectDetailsMeasurements->HasINVID(invid)) << invid;
  // Dropped: registered for the object but no longer found by the registries.
  EXPECT_FALSE(FDatabase->ObjectDetailsMeasurements->HasINVID("P000010012BOR002"));
}

// The connection opens, but the file has no tables, so reading the details fails. The preparation
// must swallow that failure and leave both lists marked as not initialised.
TEST_F(InfoPredicatesTest, ObjectDetailsStayUninitialisedWhenUnreadable) {
  const std::string file = PathOf("leer.db");
  PutFileText(file, "");
  FDatabase->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + file, "", true);
  FDatabase->INFO_PrepareObjectDetails();
  EXPECT_FALSE(FDatabase->ObjectDetailsMeasurements->Initialized());
  EXPECT_FALSE(FDatabase->ObjectDetailsDocuments->Initialized());
}

TEST_F(InfoPredicatesTest, ConfigConditions) {
  OpenWithRegistries();
  TGClass_DatabaseSettings& settings = FDatabase->VDODatabase->DatabaseSettings();
  settings.SetUseStoredPassword(true);
  // The blanks and lower case are deliberate: the name has to match "MÜLLER" in the conditions, so
  // it is trimmed and compared without regard to case, the umlaut included.
  settings.SetUserName(" müller ");
  AddDefinedObjectType(*FDatabase->ObjectTypeDefinitions, "BOHRUNG", "Bohrung");
  // The fake accepts by default, so in the table below the condition lines alone decide.
  TRegisteredFake<TDataTypes> dataTypes(RegisterMeasurementDescription);
  struct TCase {
    std::vector<std::string> Conditions;
    bool Expected;
  };
  // Several lines of one kind combine differently. Two Username lines are alternatives, so Schmidt
  // or MÜLLER passes; two LOCTYPE lines must both hold, so BOHRUNG together with PEGEL fails.
  // Alternatives for LOCTYPE go into one line, separated by a comma. ADOConnectionHas looks for
  // its text anywhere in the connection string.
  const std::vector<TCase> cases = {
      {{}, true},
      {{"Username=MÜLLER"}, true},
      {{"Username=Schmidt"}, false},
      {{"Username=Schmidt", "USERNAME=MÜLLER"}, true},
      {{"WORKSTATIONLOGIN=" + GetWindowsUserName()}, true},
      {{"WORKSTATIONLOGIN=niemand-hier"}, false},
      {{"ADOConnectionHas=Register Ä"}, true},
      {{"ADOConnectionHas=DriverID=PG"}, false},
      // Object types of the database's definitions: one part of a condition names one.
      {{"LOCTYPE=BOHRUNG"}, true},
      {{"LOCTYPE=PEGEL"}, false},
      {{"LOCTYPE=PEGEL,BOHRUNG"}, true},
      {{"LOCTYPE=BOHRUNG", "LOCTYPE=PEGEL"}, false},
  };
  // Returns an owning pointer; the temporary list lives until the end of the full expression in
  // which the check is called.
  auto conditionsOf = [](const std::vector<std::string>& lines) {
    auto list = TG_Varnik::CreateRoot<TGClass_StringList>();
    for (const std::string& line : lines) list->AddString(line);
    return list;
  };
  for (const TCase& c : cases) {
    // Calling front on an empty vector is undefined, so the case without conditions gets a fixed
    // name.
    SCOPED_TRACE(c.Conditions.empty() ? std::string("none") : c.Conditions.front());
    EXPECT_EQ(FDatabase->INFO_CheckConfigConditions(*conditionsOf(c.Conditions)), c.Expected);
  }
  // With no conditions the measurement definitions still decide.
  dataTypes->Accepts = false;
  EXPECT_FALSE(FDatabase->INFO_CheckConfigConditions(*conditionsOf({})));
}

TEST_F(InfoPredicatesTest, PluginParams) {
  TGClass_DatabaseSettings& settings = FDatabase->VDODatabase->DatabaseSettings();
  settings.SetConnectionString("DriverID=SQLite;Database=/daten/prüf.db");
  settings.SetUseStoredPassword(true);
  settings.SetUserName("Müller");
  settings.SetPassword("geheim");
  TStringList objects;
  objects.Add("P00001=12");
  objects.Add("P00001=13");
  TStringList params;
  // Unlike the detail lists, this list is appended to: the earlier entry must still be in front of
  // the [Params] section.
  params.Add("bisher");
  FDatabase->INFO_GetPluginParams(params, objects, "Auswertung");
  const std::string owner = FDatabase->VDODatabase->DBOwner();
  // The connection text follows the link name after a colon. An empty line separates the two
  // sections, and the object lines are taken over unchanged and in their order.
  EXPECT_EQ(LinesOf(params),
            (std::vector<std::string>{"bisher", "[Params]",
                                      "Database=Prüfdaten:FireDACConnection=DriverID=SQLite;Database=/daten/prüf.db",
                                      "Username=Müller", "Password=geheim", "Owner=" + owner, "Module=Auswertung", "",
                                      "[Objects]", "P00001=12", "P00001=13"}));

  // Another connection type: no connection part.
  auto other = TG_Varnik::CreateRoot<TGClass_Database>();
  other->INIT_CreatePhysicalLink(ADO_DataBase, "Altbestand");
  TStringList otherParams;
  other->INFO_GetPluginParams(otherParams, TStringList(), "Export");
  // Guards the fixed index 1 and the access to the last entry below.
  ASSERT_GE(otherParams.Count(), 2);
  EXPECT_EQ(otherParams[1], "Database=Altbestand");
  // With no objects the section header is still written, as the last line.
  EXPECT_EQ(otherParams[otherParams.Count() - 1], "[Objects]");
}

}  // namespace
}  // namespace varnik
