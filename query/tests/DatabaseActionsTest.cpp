// The database actions on SQLite and PostgreSQL: the action list, the permissions view of
// stored queries and groups, and the conversion to unique location IDs with its renumbering,
// INVIDs, groups and maps, including a failing run that must leave every table as it was.
#include "query/DatabaseActions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "core/ui/GridModel.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "database/model/SqlValueText.h"
#include "query/tests/support/QueryEngineFixture.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

using TRows = std::vector<std::string>;

// Replaces each old ID in the map's bytes; true when one was there.
class TTestMapTranslator final : public IMapProjectIDTranslator {
 public:
  // Each translation line has the form old=new, for example "ABC123=000000".
  bool ChangeMapProjectIDs(const TVarnikStream& AContent, const TStringList& ATranslation,
                           TVarnikStream& AChanged) override {
    std::string text(AContent.Bytes().begin(), AContent.Bytes().end());
    bool changed = false;
    for (int i = 0; i < ATranslation.Count(); ++i) {
      const std::string& line = ATranslation[i];
      const std::string from = line.substr(0, line.find('='));
      const std::string to = line.substr(line.find('=') + 1);
      // The search starts again at the front after each replacement, so it ends only when the new
      // ID does not contain the old one. Keep that in mind when choosing IDs for a test.
      for (std::size_t at; (at = text.find(from)) != std::string::npos;) {
        text.replace(at, from.size(), to);
        changed = true;
      }
    }
    // The output is filled even when nothing matched; the return value alone tells whether the
    // content changed.
    AChanged = TVarnikStream(std::vector<std::uint8_t>(text.begin(), text.end()));
    return changed;
  }
};

// The stored form as bytes, used both to fill OBJ_DATA and to compare definitions exactly before
// and after a run.
std::string StoredQueryBytes(TGClass_GQQuery& AQuery) {
  TVarnikStream stream;
  AQuery.SaveVarnikClassToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// Builds a group whose stored result names the project twice: in the ID of its one object and in
// the project list. A conversion has to change both.
std::unique_ptr<TGClass_GQQuery> GroupOf(std::string_view AProjectID, std::int32_t ALocationID) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryName("Gruppe");
  query->SetQueryExecuteType(gqqet_group);  // only a group stores its result
  query->QueryResult()->Objects()->AddLocationObject(AProjectID, ALocationID, "Bohrung");
  auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  project->SetPrjID(AProjectID);
  query->QueryResult()->CheckAddProject(*project);
  return query;
}

class DatabaseActionsTest : public TQueryEngineTest {
 protected:
  DatabaseActionsTest() : TQueryEngineTest("dbactions") {}
  // The map test registers the address of a local object. Resetting it here keeps a later test
  // from reaching that object once it is gone, even if the map test stopped early.
  ~DatabaseActionsTest() override { RegisterMapProjectIDTranslator(nullptr); }

  // The type name for binary columns differs between the two engines.
  std::string BlobType() const { return CurrentEngine == "PostgreSQL" ? "BYTEA" : "BLOB"; }

  // The project manager with the projects in this order, an object type BOHR with its main
  // table and default table, a table type 33 that is left out, and the registry.
  void CreateTables(TGClass_Database& ADatabase, const std::vector<std::string>& AProjects) {
    // The document store makes its own project manager and registry: these tables replace them.
    for (const char* table : {"LOCPRMGR", "VARNIK_LOC_LOCREG", "VARNIK_SYS_PRJDEFS"})
      if (ADatabase.VDODatabase->TableInDBExists(table)) Execute(ADatabase, std::string("DROP TABLE ") + table);
    Execute(ADatabase, "CREATE TABLE LOCPRMGR (PRJ_ID VARCHAR(6), PRJ_NAME VARCHAR(80), VARNIKGUID VARCHAR(38))");
    // The insertion order matters: the tests expect the new IDs to be handed out in this order,
    // starting with 000000.
    for (const std::string& id : AProjects)
      Execute(ADatabase, "INSERT INTO LOCPRMGR VALUES ('" + id + "', 'Projekt " + id + "', '{" + id + "}')");
    Execute(ADatabase, "CREATE TABLE VARNIK_LOC_BOHR (PRJ_ID VARCHAR(6), LOCID INTEGER, TIEFE INTEGER)");
    Execute(ADatabase, "CREATE TABLE VARNIK_DEF_BOHR (PRJ_ID VARCHAR(6), TIEFE INTEGER)");
    // This table belongs to type 33, so the conversion must not list it in its plan.
    Execute(ADatabase, "CREATE TABLE VARNIK_LOC_BILD (PRJ_ID VARCHAR(6), LOCID INTEGER)");
    // Row LOCID 99 may only hold an INVID of the old form: its rebuilt INVID is refused.
    Execute(ADatabase,
            "CREATE TABLE VARNIK_LOC_LOCREG (PRJ_ID VARCHAR(6), LOCID INTEGER, INVID VARCHAR(20), "
            "CHECK (LOCID <> 99 OR INVID LIKE 'OLD%'))");
    Execute(ADatabase,
            "CREATE TABLE VARNIK_SYS_PRJDEFS (PRJ_ID VARCHAR(6), OBJ_ID INTEGER, OBJ_DESC VARCHAR(8), "
            "OBJ_NAME VARCHAR(80), OBJ_DATA " +
                BlobType() + ")");
    AddObjectType(ADatabase, "BOHR", "Bohrung", {"BOHR", "BILD"});
    // The second number is the table type. Type 1 is converted, while type 33 has to stay out.
    AddCoreTable(ADatabase, "BOHR", 1, "Allgemein");
    AddCoreTable(ADatabase, "BILD", 33, "Bilder");
  }

  static void AddDefinition(TGClass_Database& ADatabase, std::string_view AProjectID, std::int32_t AObjectID,
                            std::string_view ADesc, std::string_view AName, TGClass_GQQuery& AQuery) {
    // The row is inserted without its content, which the call below adds by OBJ_ID alone. Each
    // definition in a test therefore needs its own OBJ_ID, even across projects.
    ADatabase.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO VARNIK_SYS_PRJDEFS (PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME) VALUES (:P1, :P2, :P3, :P4)",
        {{"P1", std::string(AProjectID)},
         {"P2", static_cast<std::int64_t>(AObjectID)},
         {"P3", std::string(ADesc)},
         {"P4", std::string(AName)}});
    ADatabase.VDODatabase->VDO_PutBlobData("VARNIK_SYS_PRJDEFS", "OBJ_DATA", "OBJ_ID=:P2",
                                           {{"P2", static_cast<std::int64_t>(AObjectID)}}, StoredQueryBytes(AQuery));
  }

  // Reads a definition back from the database, so that the checks see what was written and not an
  // object still in memory. A missing content is recorded as a failure.
  static std::unique_ptr<TGClass_GQQuery> StoredQuery(TGClass_Database& ADatabase, std::int32_t AObjectID) {
    std::string bytes;
    EXPECT_TRUE(ADatabase.VDODatabase->VDO_GetBlobData("SELECT OBJ_DATA FROM VARNIK_SYS_PRJDEFS WHERE OBJ_ID = :P1",
                                                       {{"P1", static_cast<std::int64_t>(AObjectID)}}, bytes));
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    query->LoadVarnikClassFromStream(stream);
    return query;
  }

  // Gives each row as one line with its values joined by "|", such as "000000|10", so whole
  // results can be compared at once.
  static TRows Rows(TGClass_Database& ADatabase, const std::string& ASQL) {
    TRows rows;
    for (const auto& row : ADatabase.VDODatabase->VDO_ReadSQL(ASQL).Rows) {
      std::string line;
      for (const TVDOValue& value : row) line += (line.empty() ? "" : "|") + SqlValueText(value);
      rows.push_back(line);
    }
    return rows;
  }

  // Every table the conversion touches, sorted within each table.
  static TRows Snapshot(TGClass_Database& ADatabase) {
    // The rows are ordered by columns the conversion does not renumber. Sorting by PRJ_ID would
    // move rows as soon as an ID changes and make the lists harder to compare.
    TRows all;
    for (const char* sql : {"SELECT PRJ_ID, PRJ_NAME FROM LOCPRMGR ORDER BY PRJ_NAME",
                            "SELECT PRJ_ID, LOCID, TIEFE FROM VARNIK_LOC_BOHR ORDER BY TIEFE",
                            "SELECT PRJ_ID, TIEFE FROM VARNIK_DEF_BOHR ORDER BY TIEFE",
                            "SELECT PRJ_ID, LOCID FROM VARNIK_LOC_BILD ORDER BY LOCID",
                            "SELECT PRJ_ID, LOCID, INVID FROM VARNIK_LOC_LOCREG ORDER BY LOCID",
                            "SELECT PRJ_ID, OBJ_ID FROM VARNIK_SYS_PRJDEFS ORDER BY OBJ_ID"}) {
      // Puts the start of the statement in front of each row, so that a failed comparison shows
      // which query the row came from.
      for (const std::string& row : Rows(ADatabase, sql)) all.push_back(std::string(sql).substr(0, 40) + ": " + row);
    }
    return all;
  }

  struct TRun {
    std::vector<std::string> Progress;
    std::vector<std::string> Finished;
    // The value -1 means that the beginning was never announced, which differs from a run
    // announced with no steps.
    std::int32_t Begun = -1;
  };

  // The action in its list on the database, events recorded.
  static TGClass_DatabaseAction_ConvertToULID* NewConversion(TGClass_DatabaseActions& AActions, TRun& ARun) {
    auto* action = static_cast<TGClass_DatabaseAction_ConvertToULID*>(
        AActions.AddClassToCollection(TGClass_DatabaseAction_ConvertToULID::StaticVarnikClass()));
    action->OnProgressBeginEvent = [&ARun](std::int32_t count) { ARun.Begun = count; };
    // Only the text is kept; the position and the total are not recorded.
    action->OnProgressEvent = [&ARun](std::int32_t, std::int32_t, const std::string& text) {
      ARun.Progress.push_back(text);
    };
    action->OnFinishedMessage = [&ARun](const std::string& message) { ARun.Finished.push_back(message); };
    return action;
  }

  std::unique_ptr<TGClass_DatabaseActions> ActionsOn(TGClass_Database& ADatabase) {
    auto actions = TG_Varnik::CreateRoot<TGClass_DatabaseActions>();
    actions->SetupActions(&ADatabase);
    return actions;
  }

  // The expected captions and messages are English, so this table has to be active throughout each
  // test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- The list and the base ----

TEST_F(DatabaseActionsTest, TheListOffersThePermissionsViewAndTheBaseAnswers) {
  // Before SetupActions the list exists but has no database.
  auto actions = TG_Varnik::CreateRoot<TGClass_DatabaseActions>();
  EXPECT_EQ(actions->Database(), nullptr);
  EXPECT_EQ(actions->GetUserClassName(), "Operations");
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  actions->SetupActions(database.get());
  EXPECT_EQ(actions->Database(), database.get());
  // The list holds just one action. The optimize and conversion actions further down are therefore
  // created on their own.
  ASSERT_EQ(actions->Count(), 1);
  auto* view = dynamic_cast<TGClass_DatabaseAction_QueryGroupRestrictionView*>(actions->CollectionItemClass(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Database(), database.get());
  EXPECT_EQ(view->GetUserClassName(), "Permissions for queries and object groups");
  // The action image and the tree image are separate numbers: 8 and 90 for this action.
  EXPECT_EQ(view->ActionImageIndex(), 8);
  EXPECT_EQ(view->GetImageIndex(), 90);

  // The base action supplies the defaults: it can be executed, but it does nothing and has no
  // database.
  auto base = TG_Varnik::CreateRoot<TGClass_DatabaseAction>();
  EXPECT_EQ(base->ActionImageIndex(), 81);
  EXPECT_EQ(base->GetExecuteCaption(), "Execute");
  EXPECT_TRUE(base->GetExecuteEnabled());
  EXPECT_FALSE(base->ExecuteAction());
  EXPECT_EQ(base->Database(), nullptr);

  auto optimize = TG_Varnik::CreateRoot<TGClass_DatabaseAction_ADC_Optimize>();
  EXPECT_EQ(optimize->GetUserClassName(), "Optimize document tables");
  EXPECT_EQ(optimize->ActionImageIndex(), 88);
  EXPECT_EQ(optimize->GetImageIndex(), 25);
  EXPECT_TRUE(optimize->GetExecuteEnabled());
  // Without a database the action does no work, so neither executing it nor the step afterwards
  // may report that it has finished.
  bool told = false;
  optimize->OnFinishedMessage = [&](const std::string&) { told = true; };
  EXPECT_FALSE(optimize->ExecuteAction());
  optimize->AfterExecuteAction();
  EXPECT_FALSE(told);

  // Only the caption and the images are checked here; no database is needed for them.
  auto conversion = TG_Varnik::CreateRoot<TGClass_DatabaseAction_ConvertToULID>();
  EXPECT_EQ(conversion->GetUserClassName(), "Transfer to the current database format");
  EXPECT_EQ(conversion->ActionImageIndex(), 61);
  EXPECT_EQ(conversion->GetImageIndex(), 25);
}

// ---- Permissions view ----

TEST_F(DatabaseActionsTest, ThePermissionsViewListsDefinitionsWithTheirProjectAndGroups) {
  // The body runs once for each engine, each time on the database handed to it.
  OnQueryEngines([](TGClass_Database&) {}, [&](TGClass_Database& database) {
    auto actions = ActionsOn(database);
    auto* view = static_cast<TGClass_DatabaseAction_QueryGroupRestrictionView*>(actions->CollectionItemClass(0));
    TVarnikCxTreeList list;
    // A row put in beforehand shows that BuildList clears the list before it fills it.
    list.AddItem()->SetText(0, "alt");
    // Without the project manager the list is empty.
    view->BeforeCreateUI();
    view->BuildList(list);
    EXPECT_EQ(list.Root().Count(), 0);

    CreateTables(database, {"ABC123"});
    // Both groups belong to the same project and differ in the restriction flag, which decides the
    // image and the last column below.
    auto open = GroupOf("ABC123", 1);
    auto restricted = GroupOf("ABC123", 2);
    restricted->UserRestrictions()->SetRestrictionsEnabled(true);
    AddDefinition(database, "ABC123", 1, "LOCQUERY", "Brunnen", *open);
    // The description is written in lower case, and the definition must be listed all the same.
    AddDefinition(database, "ABC123", 2, "mesgroup", "Gruppe", *restricted);
    // This kind is not offered in the view, so three of the four definitions remain.
    AddDefinition(database, "ABC123", 3, "VLQEXEC", "Ausgeführt", *open);
    // Its project is missing from the project manager. The definition is still listed, with an
    // empty project name.
    AddDefinition(database, "NOPRJ1", 4, "LOCGROUP", "Ohne Projekt", *open);
    // Called again because the tables did not exist at the first call.
    view->BeforeCreateUI();
    EXPECT_EQ(view->TableName_PRJDEFS(), "VARNIK_SYS_PRJDEFS");
    view->BuildList(list);
    ASSERT_EQ(list.Root().Count(), 3);
    // The rows are looked up by the ID in their first column, so the test does not depend on the
    // order of the list.
    std::map<std::string, const THeadlessGridNode*> byID;
    for (std::int32_t i = 0; i < list.Root().Count(); ++i) byID[list.Root().Child(i)->Text(0)] = list.Root().Child(i);
    // Together with the count of three above, this proves that exactly 1, 2 and 4 are listed and
    // that 3 is not.
    ASSERT_EQ(byID.count("1") + byID.count("2") + byID.count("4"), 3u);
    EXPECT_EQ(byID["1"]->ImageIndex, 90);
    EXPECT_EQ(byID["1"]->Text(1), "Brunnen");
    EXPECT_EQ(byID["1"]->Text(2), "Projekt ABC123");
    EXPECT_EQ(byID["1"]->Text(3), "visible for everybody");
    // A restricted definition has its own image, and its last column is empty here because no
    // groups were entered for it.
    EXPECT_EQ(byID["2"]->ImageIndex, 193);
    EXPECT_EQ(byID["2"]->Text(3), "");
    EXPECT_EQ(byID["4"]->Text(2), "");
    // The row carries the loaded query itself, and its restriction flag must have come through the
    // stored bytes.
    auto* loaded = dynamic_cast<TGClass_GQQuery*>(byID["2"]->Data.Varnik());
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->UserRestrictions()->RestrictionsEnabled());

    loaded->SetQueryName("Geändert");
    // The change is written to the row with OBJ_ID 2 and checked by reading that row again.
    view->UpdateQuery(2, *loaded);
    EXPECT_EQ(StoredQuery(database, 2)->QueryName(), "Geändert");
    view->DeleteQuery(4);
    // Only row 4 is gone; row 3 stays although the view never showed it.
    EXPECT_EQ(Rows(database, "SELECT OBJ_ID FROM VARNIK_SYS_PRJDEFS ORDER BY OBJ_ID"), (TRows{"1", "2", "3"}));
  });
}

// ---- Conversion ----

TEST_F(DatabaseActionsTest, WithoutProjectManagerTheConversionStaysDisabled) {
  OnQueryEngines([](TGClass_Database&) {}, [&](TGClass_Database& database) {
    // CreateTables is not called, so there are no projects to number.
    auto actions = ActionsOn(database);
    TRun run;
    TGClass_DatabaseAction_ConvertToULID* action = NewConversion(*actions, run);
    // Gathers the projects and statements for the action. With nothing found, the translator and
    // the list stay empty and the action cannot be started.
    action->BeforeCreateUI();
    EXPECT_TRUE(action->ProjectIDTranslator().empty());
    EXPECT_FALSE(action->GetExecuteEnabled());
    EXPECT_EQ(action->Info().Count(), 0);
  });
}

TEST_F(DatabaseActionsTest, StatementsGoProjectByProjectOverTheTablesOfTheDefinitions) {
  OnQueryEngines([](TGClass_Database&) {}, [&](TGClass_Database& database) {
    // The IDs are not in alphabetical order, so the test can tell that the numbering follows the
    // table: XYZ999 comes first and gets 000000.
    CreateTables(database, {"XYZ999", "ABC123", "QRS555"});
    auto actions = ActionsOn(database);
    TRun run;
    TGClass_DatabaseAction_ConvertToULID* action = NewConversion(*actions, run);
    // Only plans: the statements are listed in Info and none is executed, so they can be checked
    // first.
    action->BeforeCreateUI();
    ASSERT_EQ(action->ProjectIDTranslator().size(), 3u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"XYZ999", "000000"}, {"ABC123", "000001"}, {"QRS555", "000002"}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(action->ProjectIDTranslator()[i].PRJ_ID, expected[i].first);
      EXPECT_EQ(action->ProjectIDTranslator()[i].NEW_ID, expected[i].second);
      EXPECT_EQ(action->ProjectIDTranslator()[i].PRJ_Name, "Projekt " + expected[i].first);
    }
    // Type 33 is left out; the default table has no schema; the registry without a check.
    EXPECT_EQ(LinesOf(action->TablesTODO()),
              (std::vector<std::string>{"VARNIK_LOC_BOHR", "VARNIK_DEF_BOHR", "VARNIK_LOC_LOCREG",
                                        "VARNIK_SYS_PRJDEFS", "LOCPRMGR"}));
    // Five tables for each of three projects make 15 statements. No new ID equals an old one, so a
    // single pass is enough.
    ASSERT_EQ(action->Info().Count(), 15);
    EXPECT_EQ(action->Info()[0], "UPDATE VARNIK_LOC_BOHR SET PRJ_ID = '000000' Where PRJ_ID = 'XYZ999'");
    EXPECT_EQ(action->Info()[1], "UPDATE VARNIK_DEF_BOHR SET PRJ_ID = '000000' Where PRJ_ID = 'XYZ999'");
    // Statement 5 is the first of the second project, after the five tables of the first.
    EXPECT_EQ(action->Info()[5], "UPDATE VARNIK_LOC_BOHR SET PRJ_ID = '000001' Where PRJ_ID = 'ABC123'");
    // The last statement of the last project is for the project manager, which comes at the end of
    // the table list.
    EXPECT_EQ(action->Info()[14], "UPDATE LOCPRMGR SET PRJ_ID = '000002' Where PRJ_ID = 'QRS555'");
    EXPECT_TRUE(action->GetExecuteEnabled());
  });
}

TEST_F(DatabaseActionsTest, AConversionRenumbersWithoutMixingProjectsAndRebuildsTheINVIDs) {
  OnQueryEngines([](TGClass_Database&) {}, [&](TGClass_Database& database) {
    // "ABC123" gets 000000, the old ID of the project after it.
    CreateTables(database, {"ABC123", "000000"});
    // Both projects have a location 1. Renaming ABC123 to 000000 directly would put it under the
    // ID the other project still uses, and the rows could no longer be told apart.
    for (const char* row : {"('ABC123', 1, 10)", "('000000', 1, 20)", "('ABC123', 2, 30)"})
      Execute(database, std::string("INSERT INTO VARNIK_LOC_BOHR VALUES ") + row);
    Execute(database, "INSERT INTO VARNIK_DEF_BOHR VALUES ('000000', 5)");
    // The second INVID holds only four digits of its location, 2345 for LOCID 12345, so the full
    // number has to come from the LOCID column.
    for (const char* row : {"('ABC123', 7, 'OLDPRJ0007BOH001')", "('000000', 12345, 'OLDPRJ2345BOH002')",
                            "('ABC123', 8, 'ABC1230008???000')"})
      Execute(database, std::string("INSERT INTO VARNIK_LOC_LOCREG VALUES ") + row);
    // The first group refers to a project that is converted, the second to one that is not in the
    // project manager and so has no new ID.
    auto known = GroupOf("ABC123", 7);
    auto unknown = GroupOf("NOPRJ1", 3);
    AddDefinition(database, "ABC123", 1, "LOCGROUP", "Bekannt", *known);
    AddDefinition(database, "000000", 2, "MESGROUP", "Fremd", *unknown);
    // Holds the same content as the first group but is stored as a query, and is expected to be
    // reported as not modified.
    AddDefinition(database, "000000", 3, "LOCQUERY", "Abfrage", *known);

    auto actions = ActionsOn(database);
    TRun run;
    TGClass_DatabaseAction_ConvertToULID* action = NewConversion(*actions, run);
    action->BeforeCreateUI();
    // Through temporary IDs: every project out of the way first.
    EXPECT_EQ(action->Info()[0], "UPDATE VARNIK_LOC_BOHR SET PRJ_ID = 'Z00000' Where PRJ_ID = 'ABC123'");
    // Five tables, two projects and two passes, first to the temporary and then to the final IDs,
    // make 20 statements.
    EXPECT_EQ(action->Info().Count(), 20);
    // The result is false although the conversion succeeds, so it is no sign of failure. The
    // finished message tells the outcome.
    EXPECT_FALSE(action->ExecuteAction());
    action->AfterExecuteAction();
    EXPECT_EQ(run.Begun, 20);
    EXPECT_EQ(run.Finished, std::vector<std::string>{"The database has been converted."});
    EXPECT_TRUE(action->Executed());
    EXPECT_FALSE(action->GetExecuteEnabled());

    // The depth identifies each row: 10 and 30 belonged to ABC123 and now have 000000, while 20
    // belonged to the old 000000 and now has 000001.
    EXPECT_EQ(Rows(database, "SELECT PRJ_ID, TIEFE FROM VARNIK_LOC_BOHR ORDER BY TIEFE"),
              (TRows{"000000|10", "000001|20", "000000|30"}));
    EXPECT_EQ(Rows(database, "SELECT PRJ_ID FROM VARNIK_DEF_BOHR"), TRows{"000001"});
    EXPECT_EQ(Rows(database, "SELECT PRJ_ID, PRJ_NAME FROM LOCPRMGR ORDER BY PRJ_NAME"),
              (TRows{"000001|Projekt 000000", "000000|Projekt ABC123"}));
    // An INVID is rebuilt from the new project ID, the location padded to at least four digits and
    // the old last six characters. LOCID 7 gives 000000, 0007 and BOH001; 12345 keeps all five
    // digits.
    EXPECT_EQ(Rows(database, "SELECT INVID FROM VARNIK_LOC_LOCREG ORDER BY LOCID"),
              (TRows{"0000000007BOH001", "0000000008???000", "00000112345BOH002"}));

    const std::unique_ptr<TGClass_GQQuery> group = StoredQuery(database, 1);
    // The object ID inside the group follows the same pattern: new project 000000, location 0007
    // and the old ending.
    EXPECT_EQ(group->QueryResult()->Objects()->ObjectAt(0)->ObjectIdent(), "0000000007???000");
    // The project list stored with the group must be changed as well, or it would name a project
    // that no longer exists.
    EXPECT_EQ(group->QueryResult()->Projects()->CollectionItemClass(0)->GetPVString(1), "000000");
    // Equal bytes show that the content of a group without a known project stays as it was, even
    // though the PRJ_ID column of its row is renumbered.
    EXPECT_EQ(StoredQueryBytes(*StoredQuery(database, 2)), StoredQueryBytes(*unknown)) << "not written back";
    // The definitions are reported last, one message each. They are sorted because the order in
    // which they are read is not part of the test.
    TRows groupMessages(run.Progress.end() - 3, run.Progress.end());
    std::sort(groupMessages.begin(), groupMessages.end());
    EXPECT_EQ(groupMessages, (TRows{"Query / Group [Abfrage]: not modified.", "Query / Group [Bekannt]: Project IDs modified.",
                                    "Query / Group [Fremd]: not modified."}));

    // Once only.
    action->BeforeCreateUI();
    EXPECT_FALSE(action->GetExecuteEnabled());
  });
}

TEST_F(DatabaseActionsTest, AFailingINVIDUpdateLeavesEveryTableAsItWasAndIsReported) {
  OnQueryEngines([](TGClass_Database&) {}, [&](TGClass_Database& database) {
    CreateTables(database, {"ABC123", "DEF456"});
    Execute(database, "INSERT INTO VARNIK_LOC_BOHR VALUES ('ABC123', 1, 10)");
    Execute(database, "INSERT INTO VARNIK_LOC_LOCREG VALUES ('ABC123', 1, 'ABC1230001???000')");
    // LOCID 99 triggers the check on the table: the old INVID starts with OLD and is accepted, but
    // the rebuilt one, starting with 000001, is refused.
    Execute(database, "INSERT INTO VARNIK_LOC_LOCREG VALUES ('DEF456', 99, 'OLDDEF0099???000')");
    auto group = GroupOf("ABC123", 1);
    AddDefinition(database, "ABC123", 1, "LOCGROUP", "Gruppe", *group);
    // Taken after all rows are in place, so that any change the failing run leaves behind shows up
    // as a difference.
    const TRows before = Snapshot(database);

    auto actions = ActionsOn(database);
    TRun run;
    TGClass_DatabaseAction_ConvertToULID* action = NewConversion(*actions, run);
    action->BeforeCreateUI();
    // The database error does not reach the caller as an exception; it arrives through the
    // finished message checked below.
    EXPECT_FALSE(action->ExecuteAction());
    action->AfterExecuteAction();
    // Statements that succeeded before the refusal must be undone too, so all tables are compared
    // and not just the registry.
    EXPECT_EQ(Snapshot(database), before);
    // The snapshot does not contain OBJ_DATA, so the stored group is compared separately.
    EXPECT_EQ(StoredQueryBytes(*StoredQuery(database, 1)), StoredQueryBytes(*group));
    ASSERT_EQ(run.Finished.size(), 1u);
    // The error text depends on the engine. The test only requires a message that is not empty and
    // does not claim success.
    EXPECT_NE(run.Finished[0], "The database has been converted.");
    EXPECT_FALSE(run.Finished[0].empty());
    // A failed run counts as executed too, so the same action cannot simply be started again.
    EXPECT_TRUE(action->Executed());
    EXPECT_FALSE(action->GetExecuteEnabled());
  });
}

// ---- Maps ----

TEST_F(DatabaseActionsTest, MapsNeedTheMapInterfaceAndGetTheirProjectIDsChanged) {
  OnQueryEngines([](TGClass_Database&) {}, [&](TGClass_Database& database) {
    TDocumentStore store(database);
    TGClass_DatabaseSettingsDocuments* settings = store.DOCUMENTS_GetObjectTypeDefs();
    ASSERT_NE(settings, nullptr);
    // Documents are switched on before their tables are created.
    settings->SetEnabled(true);
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    // Must come after the store has made its tables, because it replaces the project manager and
    // the registry that the store brings along.
    CreateTables(database, {"ABC123"});
    Execute(database, "INSERT INTO VARNIK_LOC_BOHR VALUES ('ABC123', 1, 10)");
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME("Lageplan");
    item->SetADC_TYPE("VGM");
    // The map is linked to the database itself, not to a project or an object.
    item->SetADCLink_PRJID("DBDEF");
    item->SetADCLink_INVID("DATABASE");
    // The old project ID stands in the middle of the content, where the test translator has to
    // find and replace it.
    const std::string content = "Karte mit Layer ABC123";
    item->SetADC_DATABytes(std::vector<std::uint8_t>(content.begin(), content.end()));
    item->SetADC_SIZE(static_cast<std::int32_t>(content.size()));
    store.DOCUMENTS_AddDocument(*item, true);
    const std::int32_t id = item->ADC_ID();
    const TRows before = Snapshot(database);

    // Starts without a map interface. As a map is stored, the conversion cannot be carried out
    // completely.
    RegisterMapProjectIDTranslator(nullptr);
    auto actions = ActionsOn(database);
    TRun run;
    TGClass_DatabaseAction_ConvertToULID* action = NewConversion(*actions, run);
    action->BeforeCreateUI();
    // The missing interface is raised as an error before any table is changed, unlike a failing
    // statement, which is reported by message.
    EXPECT_EQ(RaisedError([&] { action->ExecuteAction(); }).GDError(), kMsgFunctionNotAvailable);
    EXPECT_EQ(Snapshot(database), before);
    EXPECT_TRUE(action->GetExecuteEnabled()) << "nothing was done";

    TTestMapTranslator translator;
    RegisterMapProjectIDTranslator(&translator);
    // The same action runs again without new planning, which is possible because the refused
    // attempt did not count as executed.
    EXPECT_FALSE(action->ExecuteAction());
    EXPECT_EQ(Rows(database, "SELECT PRJ_ID FROM VARNIK_LOC_BOHR"), TRows{"000000"});
    // The map is the last thing reported, after the tables have been converted.
    EXPECT_EQ(run.Progress.back(), "Map [Lageplan]: Project id's adapted.");
    std::unique_ptr<TGClass_DocumentItem> stored = store.DOCUMENTS_ReadDocumentItem(id);
    ASSERT_NE(stored, nullptr);
    // The item is read without relying on its content being there; this call fetches the bytes
    // from the database, so the comparison is with what was really stored.
    store.DOCUMENTS_ReadDocumentData(*stored, true);
    ASSERT_NE(stored->ADC_DATA(), nullptr);
    EXPECT_EQ(std::string(stored->ADC_DATA()->Bytes().begin(), stored->ADC_DATA()->Bytes().end()),
              "Karte mit Layer 000000");
  });
}

}  // namespace
}  // namespace varnik
