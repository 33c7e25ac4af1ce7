// Type defaults in the database on every test engine: read once per key, the global defaults
// where a project has none, one set per user in unique-location-ID databases, stored once, and
// project data written into defaults and general data.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/ActingUser.h"
#include "sql/CommandLog.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "objects/records/DBDataObject.h"
#include "objects/tests/support/StoredObjectType.h"
#include "sql/BASDatabase.h"
#include "sql/TransactionScope.h"

namespace varnik {
namespace {

// The apostrophe makes each statement that carries this ID depend on bound or properly quoted
// values. The ID also fills the six characters of PRJ_ID exactly.
constexpr const char* kProject = "P'0001";
constexpr const char* kOtherProject = "P00002";

// The tests store defaults through the LOCDEF_ methods and look at them in two places: the rows of
// the VARNIK_DEF_ tables, and the default texts in the database's own type definitions, where the
// set loaded last is current. Open has to run first, since it prepares the database and registers
// the types. StoreLongName then writes a set, DefaultRows shows what was stored and Default shows
// what a new object would be given. Each test body runs once per engine, while the source
// definitions are shared by all those runs.
class ObjectDefaultsStoreTest : public TModelDatabaseTest {
 protected:
  ObjectDefaultsStoreTest() : TModelDatabaseTest("objdefaults") {}

  // The stored type plus "G1BORLOG", "G1GRGRM" (options G1GROOPT, AUTHOR taking the last value)
  // and "IBBORSND" with the general-data fields the project data goes to.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions() {
    // The set is built anew for each caller, so a test may change it without affecting another.
    std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = StoredObjectTypeDefinitions();
    const auto addType = [&](std::string_view descriptor, std::string_view general,
                             std::initializer_list<const char*> fields) {
      // The cast holds because the collection is asked for an item of exactly this class; the call
      // itself returns a more general type.
      auto* objectType = static_cast<TGClass_ObjectType*>(
          definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
      objectType->SetDescriptor(descriptor);
      objectType->SetOptions(3);
      // The type refers to its general table by descriptor alone. The structure of that name is
      // added to the definitions in the next step, and both must use the same text to be found
      // together.
      objectType->AddCoreTableDescriptor(general);
      stored_object_detail::AddTable(*definitions, general, 1, fields);
    };
    addType("G1BORLOG", "G1BORGEN",
            {"LOCID", "RECID", "SHORTNAME", "LONGNAME", "PROJNAME", "AUTHOR", "REPORTNO", "PROJTITLE", "CLIENT",
             "GEOGRZONE"});
    addType("G1GRGRM", "G1GROOPT", {"LOCID", "RECID", "AUTHOR", "CLIENT"});
    // AUTHOR gets the flag and CLIENT in the same table does not, which gives the last-value test
    // a field that must change and one that must stay empty.
    definitions->FindDefinitionsCoreStructure("G1GROOPT")->GetFieldDefs()->FindFieldDef("AUTHOR")->SetMesParamLastValueDefault(true);
    addType("IBBORSND", "IBBORGEN",
            {"LOCID", "RECID", "LONGNAME", "PROJECTID", "Project", "SUBTITLE", "PROJCITY", "CLIENT"});
    return definitions;
  }

  static void Open(TGClass_Database& database, const TGClass_ObjectTypeDefinitions& source, bool unique = false,
                   bool checkTables = true) {
    // The assertion needs a function without a return value, which is why Open reports failure
    // this way and returns nothing.
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    // Before the tables are made: the defaults table's PRJ_ID follows the setting.
    database.VDODatabase->SetUniqueLocationID(unique);
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    for (const char* type : {"BOHRW", "G1BORLOG", "G1GRGRM", "IBBORSND"}) {
      database.OBJECTTYPE_Register(type, &source, options, {}, {});
      // With checkTables false the types are registered but this check is left out, so the first
      // store has to bring about the defaults tables itself.
      if (checkTables) database.OBJECTTYPE_CheckObjectTypeLOCTables(type);
    }
  }

  static std::string Default(TGClass_Database& database, std::string_view structure, std::string_view field) {
    // This reads the definitions held in memory, not the table, so it shows which set is current.
    // Structure and field must exist, as the look-ups are followed without a check.
    return database.ObjectTypeDefinitions->FindDefinitionsCoreStructure(structure)
        ->GetFieldDefs()
        ->FindFieldDef(field)
        ->Field_Def();
  }

  // Stores LONGNAME as the defaults of the stored type for the project's key.
  static void StoreLongName(TGClass_Database& database, TGClass_DBData_Object& records, std::string_view project,
                            std::string_view longName) {
    auto scratch = TGClass_VarnikObject::Database_Create(&database);
    // The load comes first because the scratch object was created without a type; it receives the
    // type here, also when no row is stored yet and the call returns false.
    records.LOCDEF_LoadDefaults(database, project, kStoredType, *scratch);
    scratch->GENDATA_SetFieldContent("LONGNAME", longName, true, false);
    // Besides writing the row, the store leaves this set as the current one in the database's
    // definitions, which later tests rely on.
    records.LOCDEF_SetDefaults(database, project, *scratch, true);
  }

  // "PRJ_ID/LOCID/field" per defaults row, in PRJ_ID order.
  static std::vector<std::string> DefaultRows(TGClass_Database& database, std::string_view table,
                                              std::string_view field) {
    // The columns are fetched by separate queries and joined by position. This works because each
    // query has the same order and a key has one row; two rows with equal PRJ_ID could come back
    // in different orders.
    const auto column = [&](std::string_view name) {
      return Values(*database.VDODatabase, "SELECT " + std::string(name) + " FROM VARNIK_DEF_" + std::string(table) +
                                               " ORDER BY PRJ_ID");
    };
    const std::vector<std::string> projects = column("PRJ_ID");
    const std::vector<std::string> locations = column("LOCID");
    const std::vector<std::string> values = column(field);
    std::vector<std::string> rows;
    // The loop ends with the shortest column, so a query that returns fewer values shortens the
    // result instead of reading past an end.
    for (std::size_t i = 0; i < projects.size() && i < locations.size() && i < values.size(); ++i)
      rows.push_back(projects[i] + "/" + locations[i] + "/" + values[i]);
    return rows;
  }

  static std::vector<std::string> Column(TGClass_Database& database, std::string_view sql) {
    return Values(*database.VDODatabase, sql);
  }

  static std::int32_t DefaultsReads() {
    std::int32_t count = 0;
    // Without an active logger the count is 0, so calls make sense between StartVDOLogging and
    // StopVDOLogging. A line counts if it begins with SELECT and names the defaults table, which
    // leaves out inserts and deletes.
    if (const TVDOLogger* log = ActiveVDOLogger())
      for (const std::string& line : log->LogFile())
        if (line.rfind("SELECT", 0) == 0 && line.find("VARNIK_DEF_BOHRWGEN") != std::string::npos) ++count;
    return count;
  }

  static std::unique_ptr<TGClass_ProjectParams> Project(std::string_view id, const std::vector<std::string>& lines) {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    params->SetPrjID(id);
    params->SetPrjName("Nord");
    params->SetPrjAuthor("Meier");
    params->SetPrjAlias("N-1");
    // The lines have meaning by position: for "G1BORLOG" they are report number, title, client and
    // zone in that order. Name, author and alias are the same for each project made here.
    for (const std::string& line : lines) params->EnhancedProjectParams()->AddString(line);
    return params;
  }
};

TEST_F(ObjectDefaultsStoreTest, DefaultsAreReadOncePerProjectAndAgainForAnother) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreLongName(database, *records, kProject, "Vorgabe A");
    StoreLongName(database, *records, kOtherProject, "Vorgabe B");
    EXPECT_EQ(DefaultRows(database, "BOHRWGEN", "LONGNAME"),
              (std::vector<std::string>{"P'0001/9999/Vorgabe A", "P00002/9999/Vorgabe B"}));

    // The stores above have left a key behind as the last one loaded. Clearing it forces the first
    // step to read, so that the expected pattern does not depend on what was stored last.
    database.ObjectTypeDefinitions->FindObjectType(kStoredType)->LastLoadedDefaultsID.clear();
    StartVDOLogging();
    const std::vector<std::pair<const char*, std::string>> steps = {
        {kProject, "Vorgabe A"}, {kProject, "Vorgabe A"}, {kOtherProject, "Vorgabe B"}, {kProject, "Vorgabe A"}};
    std::vector<bool> read;
    for (const auto& [project, expected] : steps) {
      const std::int32_t before = DefaultsReads();
      records->LOCDEF_GetDefaults(database, kStoredType, project);
      EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), expected) << project;
      // The log grows throughout, so a read shows as a higher count after the call than before it.
      // The fourth step reads again because the type remembers one key, and the second project has
      // replaced the first.
      read.push_back(DefaultsReads() > before);
    }
    StopVDOLogging("");
    // The second object of a project reads nothing; a change of project reads again.
    EXPECT_EQ(read, (std::vector<bool>{true, false, true, true}));
  });
}

TEST_F(ObjectDefaultsStoreTest, LoadingAnObjectMakesItsProjectsDefaultsCurrent) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = NewStoredObject(database, kProject, 1);
    FillStoredObject(*object, 1);
    // The object needs its registration row as well as its data, since the load further down finds
    // it by project and number.
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(database, *object, {});
    StoreLongName(database, *records, kProject, "Vorgabe A");
    StoreLongName(database, *records, kOtherProject, "Vorgabe B");
    // Storing for the second project has made its set current. The next load must therefore switch
    // the defaults back, and could not pass by finding them already right.
    EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), "Vorgabe B");

    auto loaded = TGClass_VarnikObject::Empty_Create();
    records->OBJECT_LoadData(database, *loaded, kProject, 1);
    EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), "Vorgabe A");
    // Unless the load is told to leave the defaults.
    records->LOCDEF_GetDefaults(database, kStoredType, kOtherProject);
    auto without = TGClass_VarnikObject::Empty_Create();
    TLTO_TabSet load;
    TLTO_TabSet skip;
    records->OBJECT_LoadData(database, *without, kProject, 1, load, skip,
                             TObjectLoadOptions{oblopt_WithoutGeneralDataDefaults}, {});
    // The same object is loaded as before, but the second project's set stays current, so the
    // option and not the object decides.
    EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), "Vorgabe B");
  });
}

TEST_F(ObjectDefaultsStoreTest, AProjectWithoutRowsGetsTheGlobalDefaults) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    // The program's definitions know the type with its own default.
    CreateSystemObjectTypeDefinitions();
    // The type is copied into the program's definitions before its default is changed there, so
    // the source keeps its own text and "Global" can come from one place.
    SystemObjectTypeDefinitions()->AddObjectType(*source, kStoredType, false, false);
    SystemObjectTypeDefinitions()->FindDefinitionsCoreStructure(kStoredGeneral)->GetFieldDefs()->FindFieldDef(
        "LONGNAME")->SetField_Def("Global");
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreLongName(database, *records, kProject, "Vorgabe A");

    records->LOCDEF_GetDefaults(database, kStoredType, kProject);
    EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), "Vorgabe A");
    records->LOCDEF_GetDefaults(database, kStoredType, kOtherProject);
    // The first project's set was current just before. The result must be "Global" and not
    // "Vorgabe A" left over from it.
    EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), "Global");
    // These definitions are shared by the whole program, so they are released before the next
    // engine runs and before other tests that expect to start without them.
    FreeSystemObjectTypeDefinitions();
  });
}

TEST_F(ObjectDefaultsStoreTest, EachUserOfAUniqueLocationIDDatabaseKeepsHisOwnDefaults) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source, true);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // Each step runs under its own login, and the scope object ends with the step.
    const auto asUser = [&](std::string_view login, const std::function<void()>& step) {
      TActingUserScope scope;
      SetRequestUser(login);
      step();
    };
    // Both users pass the same project, so the two rows can differ by user alone. The login is
    // also put in capitals: "bernhard" becomes "BERNHA", while "anna" is short enough to stay
    // whole.
    asUser("anna", [&] { StoreLongName(database, *records, kProject, "Annas"); });
    asUser("bernhard", [&] { StoreLongName(database, *records, kProject, "Bernhards"); });
    // Keyed by the user cut to PRJ_ID's six characters, whatever the project.
    EXPECT_EQ(DefaultRows(database, "BOHRWGEN", "LONGNAME"),
              (std::vector<std::string>{"ANNA/9999/Annas", "BERNHA/9999/Bernhards"}));
    // One project, consecutive users: each gets his own, not the one loaded last.
    for (const auto& [login, expected] : std::vector<std::pair<std::string, std::string>>{
             {"anna", "Annas"}, {"bernhard", "Bernhards"}, {"anna", "Annas"}})
      asUser(login, [&] {
        records->LOCDEF_GetDefaults(database, kStoredType, kProject);
        EXPECT_EQ(Default(database, kStoredGeneral, "LONGNAME"), expected) << login;
      });
  });
}

TEST_F(ObjectDefaultsStoreTest, StoringAgainKeepsOneRowAndTheProjectIDComesBackAlsoOnError) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto scratch = TGClass_VarnikObject::Database_Create(&database);
    // With no row stored the result is false, yet the scratch object is ready for the values set
    // next.
    EXPECT_FALSE(records->LOCDEF_LoadDefaults(database, kProject, kStoredType, *scratch));
    scratch->GENDATA_SetFieldContent("LONGNAME", "eins", true, false);
    records->LOCDEF_SetDefaults(database, kProject, *scratch, true);
    scratch->GENDATA_SetFieldContent("LONGNAME", "zwei", true, false);
    records->LOCDEF_SetDefaults(database, kProject, *scratch, true);
    EXPECT_EQ(DefaultRows(database, "BOHRWGEN", "LONGNAME"), (std::vector<std::string>{"P'0001/9999/zwei"}));
    // Rows are kept under location 9999, but the object must come back with the project ID it had,
    // as the caller goes on using it.
    EXPECT_EQ(scratch->ProjectID(), "P'0001");
    auto reread = TGClass_VarnikObject::Database_Create(&database);
    EXPECT_TRUE(records->LOCDEF_LoadDefaults(database, kProject, kStoredType, *reread));
    EXPECT_EQ(reread->GENDATA_GetFieldContent("LONGNAME"), "zwei");

    // A store that fails inside a caller's transaction: the error reaches the caller, the
    // project ID is back, and the caller's transaction rolls back whole.
    database.VDODatabase->VDO_ExecuteSQL("DROP TABLE VARNIK_DEF_BOHRWGEN");
    scratch->Params()->SetProjectID(kOtherProject);
    {
      // The scope is left without a commit, which rolls the transaction back. The check after the
      // block shows that the failed store has not left one open of its own.
      TVDOTransactionScope transaction(*database.VDODatabase);
      EXPECT_THROW(records->LOCDEF_SetDefaults(database, kOtherProject, *scratch, true), std::exception);
      EXPECT_EQ(scratch->ProjectID(), kOtherProject);
    }
    EXPECT_FALSE(database.VDODatabase->VDO_InTransaction());
    // The reader ignores the missing table.
    EXPECT_FALSE(records->LOCDEF_LoadDefaults(database, kProject, kStoredType, *reread));
  });
}

// The scratch object is made before the store checks the tables: the default field list the
// check makes must still reach the writer, and the reader afterwards.
TEST_F(ObjectDefaultsStoreTest, AStoreBeforeAnyTableCheckWritesAndReadsBack) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source, false, false);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    StoreLongName(database, *records, kProject, "zuerst");
    // One row with the right text shows that the writer used the field list made during the store,
    // not the state from when the scratch object was created.
    EXPECT_EQ(DefaultRows(database, "BOHRWGEN", "LONGNAME"), (std::vector<std::string>{"P'0001/9999/zuerst"}));
    auto reread = TGClass_VarnikObject::Database_Create(&database);
    EXPECT_TRUE(records->LOCDEF_LoadDefaults(database, kProject, kStoredType, *reread));
    EXPECT_EQ(reread->GENDATA_GetFieldContent("LONGNAME"), "zuerst");
  });
}

TEST_F(ObjectDefaultsStoreTest, ProjectDataGoesIntoTheStoredDefaults) {
  struct TCase {
    std::string Name;
    std::string Descriptor;
    std::string Table;
    std::vector<std::string> Lines;
    std::vector<std::pair<std::string, std::string>> Expected;  // field, stored value
  };
  // Lines that a project lacks give empty values, not leftovers: with two lines CLIENT and
  // GEOGRZONE are "", with four they are "Stadt" and "Zone 3". For "IBBORSND" the alias "N-1" goes
  // to PROJECTID and the first line to Project.
  const std::vector<TCase> cases = {
      {"G1BORLOG, two lines", "G1BORLOG", "G1BORGEN", {"R-7", "Damm"},
       {{"PROJNAME", "Nord"}, {"AUTHOR", "Meier"}, {"REPORTNO", "R-7"}, {"PROJTITLE", "Damm"}, {"CLIENT", ""},
        {"GEOGRZONE", ""}}},
      {"G1BORLOG, four lines", "G1BORLOG", "G1BORGEN", {"R-7", "Damm", "Stadt", "Zone 3"},
       {{"CLIENT", "Stadt"}, {"GEOGRZONE", "Zone 3"}}},
      {"DIZI_WFM, two lines", "IBBORSND", "IBBORGEN", {"R-7", "Damm"},
       {{"PROJECTID", "N-1"}, {"Project", "R-7"}, {"SUBTITLE", "Damm"}, {"PROJCITY", ""}, {"CLIENT", ""}}},
  };
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Name);
      // The cases share one project and partly one table. Emptying it first means that the single
      // row found afterwards was written by this case.
      database.VDODatabase->VDO_ExecuteSQL("DELETE FROM VARNIK_DEF_" + c.Table);
      std::unique_ptr<TGClass_ProjectParams> project = Project(kOtherProject, c.Lines);
      // The first method is bound to "G1BORLOG" and takes no descriptor; the other serves the type
      // it is given.
      if (c.Descriptor == "G1BORLOG")
        records->LOCDEF_PrepareFirstG1BORLOGDefaults(database, *project);
      else
        records->LOCDEF_PrepareProjectParamDefaults(database, *project, c.Descriptor);
      for (const auto& [field, value] : c.Expected) {
        EXPECT_EQ(DefaultRows(database, c.Table, field), (std::vector<std::string>{"P00002/9999/" + value})) << field;
        // The stored row and the current definitions must agree, as new objects take their values
        // from the latter.
        EXPECT_EQ(Default(database, c.Table, field), value) << field;
      }
    }
    // An unknown type changes nothing and raises nothing.
    records->LOCDEF_PrepareProjectParamDefaults(database, *Project(kOtherProject, {}), "NOSUCH");
  });
}

TEST_F(ObjectDefaultsStoreTest, TheOptionsTypeTakesTheBoreholesStoredValuesAsLastValueDefaults) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // The borehole defaults must be stored before the options type is asked for its own, because
    // its AUTHOR is taken from them. No defaults row is stored for "G1GRGRM" itself.
    records->LOCDEF_PrepareFirstG1BORLOGDefaults(database, *Project(kProject, {"R-7", "Damm", "Stadt"}));
    records->LOCDEF_GetDefaults(database, "G1GRGRM", kProject);
    EXPECT_EQ(Default(database, "G1GROOPT", "AUTHOR"), "Meier");
    // Only the fields that take the last value.
    EXPECT_EQ(Default(database, "G1GROOPT", "CLIENT"), "");
  });
}

TEST_F(ObjectDefaultsStoreTest, ReplacedGeneralDataIsSavedAndOnlyBoreholesOfTheProjectChange) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> source = Definitions();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    Open(database, *source);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    const auto store = [&](std::string_view type, std::uint32_t id) {
      auto object = TGClass_VarnikObject::Empty_Create();
      object->RUNTIME_InitialisationNewInProject(kProject, id, *database.ObjectTypeDefinitions, type);
      // The ID is the project followed by the number in four digits, so object 1 gets
      // "P'00010001". The fixed "000" fits numbers of one digit, which is what the calls below
      // use.
      object->Params()->SetINVID(std::string(kProject) + "000" + std::to_string(id));
      object->GENDATA_SetFieldContent("LONGNAME", "alt " + std::to_string(id), true, false);
      object->TABLES_SetAllUpdStatus();
      // The registration row goes in before the data, in the same order as for the stored object
      // of the earlier test.
      records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
      records->OBJECT_SaveData(database, *object, {});
    };
    store("G1BORLOG", 1);
    // An object of another type sits between the two boreholes, so a change that ignored the type
    // would show up in its table.
    store(kStoredType, 2);
    store("G1BORLOG", 3);

    // The text is split at the first equals sign, so the value is "a=b". The second line has none
    // and is passed over without an error.
    TStringList replaces{"LONGNAME=a=b", "ohne Gleichheitszeichen"};
    records->OBJECT_ReplaceObjectGeneralData(database, kProject, 2, replaces);
    EXPECT_EQ(Column(database, "SELECT LONGNAME FROM VARNIK_LOC_BOHRWGEN"), (std::vector<std::string>{"a=b"}));

    // Project data replaces the fields it supplies in both boreholes at once, and the result is
    // saved. LONGNAME is not among those fields, so "alt 1" and "alt 3" remain.
    records->OBJECT_ReplaceOSTRAEGeneralData(database, *Project(kProject, {"R-7"}));
    for (const auto& [field, expected] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"LOCID", {"1", "3"}},
             {"PROJNAME", {"Nord", "Nord"}},
             {"AUTHOR", {"Meier", "Meier"}},
             {"REPORTNO", {"R-7", "R-7"}},
             {"LONGNAME", {"alt 1", "alt 3"}}})
      EXPECT_EQ(Column(database, "SELECT " + field + " FROM VARNIK_LOC_G1BORGEN ORDER BY LOCID"), expected) << field;
    EXPECT_EQ(Column(database, "SELECT LONGNAME FROM VARNIK_LOC_BOHRWGEN"), (std::vector<std::string>{"a=b"}));
  });
}

}  // namespace
}  // namespace varnik
