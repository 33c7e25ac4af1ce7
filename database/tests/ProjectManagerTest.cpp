// The project manager: project IDs, new project parameters, the text of a project node, and the
// project list read from LOCPRMGR with the user's display settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/RegistrySettings.h"
#include "database/model/Database.h"
#include "database/model/ProjectListView.h"
#include "sql/DatabaseSettings.h"
#include "sql/tests/support/EngineServers.h"
#include "database/tests/support/ModelTestDatabase.h"

namespace varnik {
namespace {

// Checks how project parameters are created, stored, listed and shown. Tests of pure logic use a
// database object that only has a name, the list tests use one SQLite database, and the existence
// test runs on all engines. Where projects are stored, PRJMAN_Prepare sets up the project table
// first, PRJMAN_HandleProjectParams writes the records and PRJMAN_ReadProjectList brings them
// back. Display settings are written under the database's name and are read at the next call, so a
// setting stays in force for the later steps of its test.
class ProjectManagerTest : public TModelDatabaseTest {
 protected:
  ProjectManagerTest() : TModelDatabaseTest("prjman") {}

  // The author is the same for all projects, and a creation date of 0 stands in where a test does
  // not look at it. The caller owns the result; most calls pass it on as a temporary that lives
  // until the statement ends.
  static std::unique_ptr<TGClass_ProjectParams> Params(const std::string& id, const std::string& name,
                                                       double created = 0) {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    params->SetPrjID(id);
    params->SetPrjName(name);
    params->SetPrjAuthor("Jörg");
    params->SetPrjCreateDate(created);
    return params;
  }

  // Keeps the order of the list, which the order tests rely on. The cast is unchecked, so the list
  // may hold nothing but project parameters.
  static std::vector<std::string> ListedIDs(const TGClass_ProjectList& list) {
    std::vector<std::string> ids;
    for (TG_Object* item : list) ids.push_back(static_cast<TGClass_ProjectParams*>(item->AsVarnik())->PrjID());
    return ids;
  }
};

TEST_F(ProjectManagerTest, ProjectIDsAreBase35LeastSignificantFirst) {
  struct TCase {
    std::int64_t Seconds;
    std::string Expected;
  };
  const std::int64_t power6 = 35LL * 35 * 35 * 35 * 35 * 35;
  // The digits are 0 to 9 and A to Y, with the lowest place on the left. 1226 is 1 * 1225 + 0 * 35
  // + 1, which gives 1, 0, 1 and then zeros: "101000".
  const std::vector<TCase> cases{
      {0, "000000"},
      {1, "100000"},
      {34, "Y00000"},
      {35, "010000"},
      {1225, "001000"},
      {1226, "101000"},
      {power6 - 1, "YYYYYY"},
      // Only the six least significant digits are kept.
      {power6, "000000"},
      {power6 + 35, "010000"},
      // A clock before 2005 gives the fixed ID.
      {-1, "030164"},
  };
  for (const TCase& c : cases) EXPECT_EQ(TGClass_Database::PRJMAN_PrjIDOfSeconds(c.Seconds), c.Expected) << c.Seconds;

  // The generated ID depends on the clock, so only its length and its characters can be checked.
  const std::string generated = TGClass_Database::PRJMAN_GeneratePrjID();
  ASSERT_EQ(generated.size(), 6u);
  for (char c : generated) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Y')) << generated;
}

TEST_F(ProjectManagerTest, PrepareProjectParamsValidatesIDNameAndAuthor) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  // The database is never opened here; the link provides the name that later appears as
  // PrjDatabaseName.
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  struct TCase {
    std::string ID;
    std::string Name;
    std::string Author;
    std::uint16_t ErrorID;  // 0: accepted
  };
  // The IDs fail for a hyphen, for lower case, for five and seven characters and for a letter
  // outside A to Z. A name or author of blanks counts as missing, while an empty ID is accepted
  // and replaced by a generated one.
  const std::vector<TCase> cases{
      {"AB-123", "Baugrund", "Jörg", 2005},  {"ab1234", "Baugrund", "Jörg", 2005}, {"ABC12", "Baugrund", "Jörg", 2005},
      {"ABC1234", "Baugrund", "Jörg", 2005}, {"ÄBC123", "Baugrund", "Jörg", 2005}, {"ABC123", "  ", "Jörg", 2007},
      {"ABC123", "Baugrund", " ", 2008},     {"ABC123", " Straße ", "Jörg", 0},    {"", "Baugrund", "Jörg", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ID + "/" + c.Name);
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    // Filled beforehand so that an accepted case proves the text is cleared and not just left
    // alone.
    std::string error = "alt";
    const bool ok = database->PRJMAN_PrepareProjectParams(*params, c.ID, c.Name, c.Author, "Alias Ü", {"x"}, error);
    EXPECT_EQ(ok, c.ErrorID == 0);
    EXPECT_EQ(error, c.ErrorID == 0 ? std::string() : GetResourceText(c.ErrorID));
    // The remaining checks apply to accepted parameters only.
    if (!ok) continue;
    EXPECT_EQ(params->PrjID().size(), 6u);
    // A generated ID cannot be predicted, so for an empty input the length check above has to do.
    if (!c.ID.empty()) {
      EXPECT_EQ(params->PrjID(), c.ID);
    }
    EXPECT_EQ(params->PrjName(), c.Name);  // untrimmed
    EXPECT_EQ(params->PrjAuthor(), "Jörg");
    EXPECT_EQ(params->PrjAlias(), "Alias Ü");
    EXPECT_EQ(params->PrjDatabaseName(), "Prüfdatenbank");
    // 36 characters of the GUID and the two braces around them.
    EXPECT_EQ(params->PrjGUID().size(), 38u);
    EXPECT_EQ(params->PrjGUID().front(), '{');
    // A date left at 0 would fail here, so the call itself has to set it.
    EXPECT_GT(params->PrjCreateDate(), 40000.0);
    // Without the extended project manager no extended values are kept.
    EXPECT_EQ(params->EnhancedProjectParams()->Count(), 0);
  }
}

TEST_F(ProjectManagerTest, NodeTextFollowsCaptionSettingOrTemplate) {
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Prüfdatenbank");
  auto params = Params("P00001", "Baugrund Süd", TestDateTime(2024, 3, 7));
  params->SetPrjAlias("BGS");
  TGClass_StringList& extended = *params->EnhancedProjectParams();
  // Ten entries are needed for ExtInfo10 to have a value. The placeholders count from 1, so
  // ExtInfo1 is the first string of the list.
  for (int i = 1; i <= 10; ++i) extended.AddString("E" + std::to_string(i));

  struct TCase {
    std::int32_t Caption;
    std::string Expected;
  };
  // 0 selects the ID, 1 the name, 2 the alias, 5 the author and 6 the date. 3 and 9 show the name
  // as well.
  const std::vector<TCase> captions{{0, "P00001"}, {1, "Baugrund Süd"}, {2, "BGS"},         {3, "Baugrund Süd"},
                                    {5, "Jörg"},   {6, "07.03.2024"},   {9, "Baugrund Süd"}};
  for (const TCase& c : captions) {
    RegWriteInteger("Database", "Prüfdatenbank", "ProjectListVisual", c.Caption);
    EXPECT_EQ(database->PRJMAN_GetVOMNodeText(*params), c.Expected) << c.Caption;
  }

  // The template wins over the caption setting, which the loop has left at 9.
  RegWriteString("Database", "Prüfdatenbank", "VisualDefinition", "ID: Name (Alias, Date, Author) ExtInfo10/ExtInfo1");
  EXPECT_EQ(database->PRJMAN_GetVOMNodeText(*params), "P00001: Baugrund Süd (BGS, 07.03.2024, Jörg) E10/E1");
  // Missing extended values read as empty.
  extended.FreeAll();
  extended.AddString("nur eins");
  // ExtInfo1 is also the beginning of ExtInfo10. Replacing the shorter one first would give "nur
  // eins0" before the slash, where nothing is expected.
  EXPECT_EQ(database->PRJMAN_GetVOMNodeText(*params), "P00001: Baugrund Süd (BGS, 07.03.2024, Jörg) /nur eins");
}

TEST_F(ProjectManagerTest, ProjectListPadsIDsNamesAndHonoursOrderAndSettings) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  EXPECT_EQ(database->PRJMAN_GetProjectTableName(), "");  // no LOCPRMGR yet
  database->PRJMAN_Prepare();
  EXPECT_TRUE(database->DatabaseStructures.StructureChecked("PRJMGR"));
  ASSERT_EQ(database->PRJMAN_GetProjectTableName(), "LOCPRMGR");

  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("ab12", "Zweiter", TestDateTime(2020, 1, 2)));
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("ZZ0001", "", TestDateTime(2021, 5, 6)));
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("AA0001", "Ärger", TestDateTime(2019, 9, 9)));

  TGClass_ProjectList& list = *database->ProjectList();
  // The empty name sorts first. SQLite compares bytes here, and the first byte of Ä lies above Z,
  // so Ärger follows Zweiter.
  database->PRJMAN_ReadProjectList(list, false, false);
  // Default order: by PRJ_NAME.
  EXPECT_EQ(ListedIDs(list), (std::vector<std::string>{"ZZ0001", "??AB12", "AA0001"}));
  const TGClass_ProjectParams* unnamed = list.FindProjectParams("ZZ0001");
  ASSERT_NE(unnamed, nullptr);
  EXPECT_EQ(unnamed->PrjName(), "???");
  EXPECT_EQ(unnamed->PrjAuthor(), "Jörg");
  EXPECT_EQ(unnamed->PrjDatabaseName(), "Prüfdatenbank");
  EXPECT_DOUBLE_EQ(unnamed->PrjCreateDate(), TestDateTime(2021, 5, 6));

  struct TCase {
    std::int32_t Order;
    std::vector<std::string> Expected;
  };
  const std::vector<TCase> orders{
      {0, {"AA0001", "ZZ0001", "??AB12"}},  // as the database orders the stored IDs
      {3, {"ZZ0001", "??AB12", "AA0001"}},  // counts as 1
      {6, {"ZZ0001", "??AB12", "AA0001"}},  // by date, reversed
  };
  for (const TCase& c : orders) {
    RegWriteInteger("Database", "Prüfdatenbank", "ProjectListOrder", c.Order);
    // A read replaces the contents of the list, so repeated reads into it do not add up.
    database->PRJMAN_ReadProjectList(list, false, false);
    EXPECT_EQ(ListedIDs(list), c.Expected) << c.Order;
  }

  RegWriteString("Database", "Prüfdatenbank", "ProjectListWhere", "PRJ_NAME = 'Ärger'");
  database->PRJMAN_ReadProjectList(list, false, false);
  EXPECT_EQ(ListedIDs(list), std::vector<std::string>{"AA0001"});
  // The last argument leaves the filter out, so all three projects return although the setting is
  // still there.
  database->PRJMAN_ReadProjectList(list, false, true);
  EXPECT_EQ(list.Count(), 3);

  RegWriteString("Database", "Prüfdatenbank", "ProjectListWhere", "KEINE_SPALTE = 1");
  // The filter goes into the statement, so an unknown column makes the database raise an error,
  // and the project list adds its own line at the end.
  const EVarnikError rejected = RaisedError([&] { database->PRJMAN_ReadProjectList(list, false, false); });
  EXPECT_EQ(ErrorLines(rejected).back(), GetResourceText(2808));
  EXPECT_EQ(rejected.ErrorCategorie(), EC_VDO_Error);

  // Hidden from the project list: the list stays as it was.
  RegWriteBool("Database", "Prüfdatenbank", "ShowProjectList", false);
  // Emptied by hand, so that a count of 0 after the next call shows that nothing was read.
  list.FreeAll();
  database->PRJMAN_ReadProjectList(list, false, true);
  EXPECT_EQ(list.Count(), 0);
  // The second argument reads the list in spite of the display setting. The filter with the
  // unknown column is still set, and the call succeeds because the last argument skips it.
  database->PRJMAN_ReadProjectList(list, true, true);
  EXPECT_EQ(list.Count(), 3);
}

TEST_F(ProjectManagerTest, ProjectListViewShowsEveryProjectFromAListItKeeps) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  database->PRJMAN_Prepare();
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("BB0001", "Zweiter"));
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("AA0001", "Erster"));
  // Neither the display setting nor the filter hides a project from the manager.
  RegWriteBool("Database", "Prüfdatenbank", "ShowProjectList", false);
  RegWriteString("Database", "Prüfdatenbank", "ProjectListWhere", "PRJ_NAME = 'Erster'");
  // Starts the database's own list empty, so the check after the fill can tell whether the view
  // used it.
  database->ProjectList()->FreeAll();

  THeadlessListView view;
  // The caller owns the returned list, and the rows of the view point to its members. It has to
  // live as long as those rows are in use.
  std::unique_ptr<TGClass_ProjectList> shown = PRJMAN_FillProjectListView(*database, &view.ListViewHandler());
  ASSERT_NE(shown, nullptr);
  ASSERT_EQ(view.Count(), 2);
  EXPECT_EQ(view.Item(0)->Caption, "Erster");
  EXPECT_EQ(view.Item(1)->Caption, "Zweiter");
  for (std::int32_t i = 0; i < view.Count(); ++i) {
    TG_Varnik* row = view.Item(i)->Data.Varnik();
    EXPECT_EQ(row, shown->At(i)->AsVarnik()) << i;  // a member of the answer, alive with it
    EXPECT_EQ(row->ParentVarnik, shown.get());
  }
  EXPECT_EQ(database->ProjectList()->Count(), 0);  // the database's own list is not touched

  // A second fill replaces the rows from a new list; the first answer may then go.
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("CC0001", "Dritter"));
  // The old list is released only after the view has been filled from the new one, since until
  // then its rows refer to the old members.
  std::unique_ptr<TGClass_ProjectList> again = PRJMAN_FillProjectListView(*database, &view.ListViewHandler());
  shown.reset();
  ASSERT_EQ(view.Count(), 3);
  // Dritter sorts before Erster, so the new project is in the first row. Reading its data after
  // the first list is gone shows that the row belongs to the second.
  EXPECT_EQ(view.Item(0)->Data.Varnik()->GetDescriptor(), "CC0001");
}

TEST_F(ProjectManagerTest, ProjectListDataSourceNullOrMissing) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  database->PRJMAN_Prepare();
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("AA0001", "Eins"));

  // The word null as data source switches the project list off: there is no table name, and
  // reading yields nothing even with both arguments set to true.
  database->VDODatabase->SetProjectListDataSource("null");
  EXPECT_EQ(database->PRJMAN_GetProjectTableName(), "");
  TGClass_ProjectList& list = *database->ProjectList();
  database->PRJMAN_ReadProjectList(list, true, true);
  EXPECT_EQ(list.Count(), 0);

  // Removes the registered structure, so the next read has to check the project table again under
  // the new name.
  database->DatabaseStructures.DeleteTableStructure("PRJMGR");
  database->VDODatabase->SetProjectListDataSource("FEHLT_PRJ");
  const EVarnikError missing = RaisedError([&] { database->PRJMAN_ReadProjectList(list, true, true); });
  // The missing table, the general line and the name of the setting to look at follow each other,
  // separated by CR LF.
  EXPECT_EQ(missing.Message(), GetResourceTextFmt(1882, {"FEHLT_PRJ", "Prüfdatenbank"}) + "\r\n" +
                                   GetResourceText(1879) + "\r\n" +
                                   GetResourceTextFmt(2829, {"ProjectListDataSource"}));

  // Opening registers PRJMGR before the user rights name the data source: a name that is no
  // table of the database is refused all the same and never enters the statement.
  database->DatabaseStructures.DeleteTableStructure("PRJMGR");
  // Without a data source name PRJMAN_Prepare registers the standard table. The names in the loop
  // then meet a structure that is already registered.
  database->VDODatabase->SetProjectListDataSource({});
  database->PRJMAN_Prepare();
  // The second text begins with an existing table, but the whole text has to be the name of a
  // table.
  for (const char* source : {"FEHLT_PRJ", "LOCPRMGR WHERE 1 = 0 --"}) {
    SCOPED_TRACE(source);
    database->VDODatabase->SetProjectListDataSource(source);
    const EVarnikError refused = RaisedError([&] { database->PRJMAN_ReadProjectList(list, true, true); });
    EXPECT_EQ(refused.Message(), GetResourceTextFmt(1882, {source, "Prüfdatenbank"}) + "\r\n" +
                                     GetResourceText(1879) + "\r\n" +
                                     GetResourceTextFmt(2829, {"ProjectListDataSource"}));
  }
  // An existing table is read as before.
  database->VDODatabase->SetProjectListDataSource("locprmgr");
  database->PRJMAN_ReadProjectList(list, true, true);
  EXPECT_EQ(ListedIDs(list), std::vector<std::string>{"AA0001"});
}

TEST_F(ProjectManagerTest, ColumnsAfterPathCarryTheExtendedParameters) {
  std::unique_ptr<TGClass_Database> database = SQLiteDatabase();
  database->PRJMAN_Prepare();
  sql::TVDOFieldDefs structure;
  // Works on a copy, so the fields added below do not enter the registered structure by this
  // route.
  CopyFieldDefs(database->DatabaseStructures.TableStructureByDescriptor("PRJMGR")->FieldDefs, structure);
  database->PRJMAN_ExtendProjectTable(structure);
  const std::int32_t extendedCount = structure.GetFieldCount();
  database->PRJMAN_ExtendProjectTable(structure);  // PRJ_GEOPOS present: nothing more
  EXPECT_EQ(structure.GetFieldCount(), extendedCount);
  // Checked again, the table's new columns join the structure behind VARNIKGUID.
  database->DatabaseStructures.DeleteTableStructure("PRJMGR");
  ASSERT_TRUE(database->PRJMAN_CheckProjectTable());
  const sql::TVDOFieldDefs& checked = database->DatabaseStructures.TableStructureByDescriptor("PRJMGR")->FieldDefs;
  // Positions count from 0: 0 to 8 end with VARNIKGUID, and 9 to 15 are the seven extended
  // columns, which makes 16.
  ASSERT_EQ(checked.GetFieldCount(), 16);
  EXPECT_TRUE(SameTextAscii(checked.GetFieldDef_Intf(8)->GetFieldName(), "VARNIKGUID"));
  EXPECT_TRUE(SameTextAscii(checked.GetFieldDef_Intf(9)->GetFieldName(), "PRJ_REPORT"));

  auto params = Params("AB0001", "Erweitert");
  params->EnhancedProjectParams()->AddString("Bericht Ü");
  params->EnhancedProjectParams()->AddString("Titel");
  params->SetPrjGUID("{00000000-0000-0000-0000-000000000001}");
  database->PRJMAN_HandleProjectParams(sql::tecmd_insert, *params);
  TGClass_ProjectList& list = *database->ProjectList();
  database->PRJMAN_ReadProjectList(list, true, true);
  ASSERT_EQ(list.Count(), 1);
  const TGClass_ProjectParams& read = *list.FindProjectParams("AB0001");
  EXPECT_EQ(read.PrjGUID(), "{00000000-0000-0000-0000-000000000001}");
  std::vector<std::string> extended;
  for (std::int32_t i = 0; i < read.EnhancedProjectParams()->Count(); ++i)
    extended.push_back(read.EnhancedProjectParams()->GetString(i));
  // Two of the seven extended columns were given a value. The rest come back as empty strings, so
  // the list always has one entry per column and positions stay aligned.
  EXPECT_EQ(extended, (std::vector<std::string>{"Bericht Ü", "Titel", "", "", "", "", ""}));
}

TEST_F(ProjectManagerTest, ProjectIDExistenceOnEveryEngine) {
  OnEveryEngine([&](TGClass_Database& database) {
    database.PRJMAN_Prepare();
    database.PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("AB0001", "Baugrund"));
    // PRJMAN_PrjIdExists answers with a bool, whereas PRJMAN_PrjIdExist below returns quietly for
    // a free ID and raises an error for a taken one.
    EXPECT_TRUE(database.PRJMAN_PrjIdExists("AB0001"));
    EXPECT_FALSE(database.PRJMAN_PrjIdExists("AB0002"));
    // The literal keeps its apostrophe: no SQL error, no match.
    EXPECT_FALSE(database.PRJMAN_PrjIdExists("O'K001"));
    EXPECT_NO_THROW(database.PRJMAN_PrjIdExist("AB0002"));

    const EVarnikError taken = RaisedError([&] { database.PRJMAN_PrjIdExist("AB0001"); });
    // The full list is compared, so the error must hold exactly these two lines: the ID, then the
    // table.
    EXPECT_EQ(ErrorLines(taken),
              (std::vector<std::string>{GetResourceTextFmt(1986, {"AB0001"}), GetResourceTextFmt(1987, {"LOCPRMGR"})}));
    EXPECT_EQ(taken.ErrorCategorie(), EC_VDO_Error);

    // Update and delete through the record command.
    auto changed = Params("AB0001", "Geändert");
    changed->SetPrjOptions(17);
    database.PRJMAN_HandleProjectParams(sql::tecmd_update, *changed);
    TGClass_ProjectList& list = *database.ProjectList();
    // Both arguments are true, so neither the display setting nor a filter can hide the record.
    database.PRJMAN_ReadProjectList(list, true, true);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.FindProjectParams("AB0001")->PrjName(), "Geändert");
    EXPECT_EQ(list.FindProjectParams("AB0001")->PrjOptions(), 17u);
    // The same parameters serve for the delete, which finds the record by its ID.
    database.PRJMAN_HandleProjectParams(sql::tecmd_delete, *changed);
    EXPECT_FALSE(database.PRJMAN_PrjIdExists("AB0001"));

    // A failed insert carries the project manager's line; update and delete errors do not.
    database.VDODatabase->DropTableInDB("LOCPRMGR");
    const EVarnikError inserted =
        RaisedError([&] { database.PRJMAN_HandleProjectParams(sql::tecmd_insert, *Params("AB0003", "Drei")); });
    EXPECT_EQ(ErrorLines(inserted).back(), GetResourceTextFmt(2685, {"LOCPRMGR"}));
    const EVarnikError updated =
        RaisedError([&] { database.PRJMAN_HandleProjectParams(sql::tecmd_update, *Params("AB0003", "Drei")); });
    // Only the last line is compared, because the engine's own text before it differs between
    // engines.
    EXPECT_NE(ErrorLines(updated).back(), GetResourceTextFmt(2685, {"LOCPRMGR"}));
  });
}

}  // namespace
}  // namespace varnik
