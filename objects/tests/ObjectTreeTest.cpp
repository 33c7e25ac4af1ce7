// The object-manager tree's upper levels: node class IDs, method rows under restrictions,
// hidden lists and plugin entries, expansion through a headless view, and the demonstration
// database's list, database and project nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/CoreStart.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/MethodList.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/SolutionDesign.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DemoObjects.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/ObjectTreeFixtures.h"
#include "objects/tree/DatabaseListNode.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/SystemNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "query/DatabaseQueryModel.h"
#include "database/model/SubsystemInterfaces.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/QueryModel.h"

namespace varnik {
namespace {

// An ID of 0 in the table marks a class that must not be registered, so IsRegistered has to equal
// ID != 0, and the registration number is compared only where there is one. TVOMDB_Project with
// 1109 gets both checks, TVOMSY_Signs with 0 only the first.
TEST_F(ObjectTreeTest, NodeClassesAnswerTheirStoredIDsAndUnregisteredOnesNone) {
  const struct {
    std::unique_ptr<TG_Varnik> Node;
    std::uint16_t ID;
  } cases[] = {
      {TG_Varnik::CreateRoot<TVOM_Elementar>(), 1168},         {TG_Varnik::CreateRoot<TVOMDB_Databases>(), 1106},
      {TG_Varnik::CreateRoot<TVOMDB_DatabaseGroup>(), 1107},   {TG_Varnik::CreateRoot<TVOMDB_Database>(), 1108},
      {TG_Varnik::CreateRoot<TVOMDB_Project>(), 1109},         {TG_Varnik::CreateRoot<TVOM_Varnik>(), 1309},
      {TG_Varnik::CreateRoot<TVOMSY_System>(), 1197},          {TG_Varnik::CreateRoot<TVOMSY_ObjectTypes>(), 1198},
      {TG_Varnik::CreateRoot<TVOMSY_ObjectType>(), 1199},      {TG_Varnik::CreateRoot<TVOMSY_Dictionaries>(), 1200},
      {TG_Varnik::CreateRoot<TVOMSY_Dictionary>(), 1291},      {TG_Varnik::CreateRoot<TVOMSY_DataTypes>(), 1292},
      {TG_Varnik::CreateRoot<TVOMSY_DataType>(), 1293},        {TG_Varnik::CreateRoot<TVOMSY_Folder>(), 1300},
      {TG_Varnik::CreateRoot<TVOMDB_RuntimeProject>(), 0},     {TG_Varnik::CreateRoot<TVOMSY_DatabaseConfigs>(), 0},
      {TG_Varnik::CreateRoot<TVOMSY_Signs>(), 0},              {TG_Varnik::CreateRoot<TVOMSY_SystemQuery>(), 0},
      {TG_Varnik::CreateRoot<TVOMSY_PluginConfig>(), 0},
  };
  // The cases own their nodes through unique_ptr and cannot be copied, so the loop has to take
  // them by reference.
  for (const auto& c : cases) {
    EXPECT_EQ(c.Node->VarnikClass().IsRegistered(), c.ID != 0) << c.Node->ClassName();
    if (c.ID != 0) {
      EXPECT_EQ(c.Node->GetVarnikClassRegGUID(), c.ID) << c.Node->ClassName();
    }
  }
  // A project node is a node and a project node, not a database node.
  auto project = TG_Varnik::CreateRoot<TVOMDB_Project>();
  // IsClassType follows the C++ class hierarchy, not the tree: a project node hangs below a
  // database node without being one.
  EXPECT_TRUE(project->IsClassType(kTVOM_ElementarClassID));
  EXPECT_TRUE(project->IsClassType(kTVOMDB_ProjectClassID));
  EXPECT_FALSE(project->IsClassType(kTVOMDB_DatabaseClassID));
}

TEST_F(ObjectTreeTest, RestrictionDropsTheIconRowAndHidingDropsOnlyThePopupRow) {
  auto node = TG_Varnik::CreateRoot<TRowsNode>();
  const TRow remove{CWT_ProjectDelete, MCT_Icon, 4, -1, "Delete project"};
  const TRow refresh{CWT_Refresh, MCT_Popup, 0, -1, "Refresh"};
  const TRow graphic{CWT_GrfMain, MCT_Icon, 26, -1, "Graphic printing and editing"};
  // Rows are compared whole and in order, so a changed caption or a swapped pair fails just like a
  // missing row.
  EXPECT_EQ(Rows(*node), (std::vector<TRow>{remove, refresh, graphic}));

  // Hiding needs a catalogue entry; the solution design hides by the entry's number.
  auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  // The hidden IDs are set while no catalogue entry carries them, so the next row check shows that
  // an ID alone hides nothing.
  design->SolutionMethods()->HiddenMethods()->AddID(501);
  design->SolutionMethods()->HiddenMethods()->AddID(502);
  // The pointer handed over does not own the design; the unique_ptr above does, so the design has
  // to live as long as rows are asked for.
  CurrentSolutionDesign = design.get();
  EXPECT_EQ(Rows(*node), (std::vector<TRow>{remove, refresh, graphic}));
  // The fourth field ties an entry to the hidden list: 501 makes CWT_Refresh hidden and 502 does
  // the same for CWT_GrfMain.
  MethodCatalogue().push_back({CWT_Refresh, -1, -1, 501, nullptr});
  MethodCatalogue().push_back({CWT_GrfMain, -1, -1, 502, nullptr});
  // Asked directly, the hidden state is true for the icon method as well, so its row survives
  // below because of its type and not because the entry failed to match.
  EXPECT_TRUE(node->IsHiddenMethod(CWT_GrfMain));
  EXPECT_EQ(Rows(*node), (std::vector<TRow>{remove, graphic}));  // the icon row asks no hidden list

  // A restriction reaches the icon row that hiding leaves alone. With CWT_Refresh still hidden,
  // one of the three rows remains.
  RestrictForNobody(CWT_ProjectDelete);
  EXPECT_EQ(Rows(*node), (std::vector<TRow>{graphic}));
  TStringList names;
  // Rows has been asked four times by now, for 3, 3, 2 and 1 rows; names piling up from build to
  // build would give nine instead of one.
  node->GetMethodNames(names);
  EXPECT_EQ(names.Count(), 1);  // only the last build

  // Cleared first, so that the 14 expected below can only come from the refused call.
  SetCOMLastErrorCode(0);
  // The handler for EVarnikError stands first on purpose: it would also catch a type derived from
  // it, so the test fails unless the refusal is an exception outside that family. The message
  // carries the method's number, 19 for CWT_ProjectDelete.
  try {
    node->COM_CheckCalledMethodReferenz(CWT_ProjectDelete);
    ADD_FAILURE() << "no exception";
  } catch (const EVarnikError&) {
    ADD_FAILURE() << "an EVarnikError";
  } catch (const EMethodNotAvailable& error) {
    EXPECT_STREQ(error.what(), "The method with the ID:19 is not available.");
  }
  EXPECT_EQ(COMLastErrorCode(), 14);
  // CWT_GrfMain is on the hidden list and still passes: the call check refuses restricted methods,
  // not hidden ones.
  EXPECT_NO_THROW(node->COM_CheckCalledMethodReferenz(CWT_GrfMain));
}

TEST_F(ObjectTreeTest, PluginRowsFollowTheCatalogueOrderAndTheNodeState) {
  // Makes a catalogue entry that has a plugin record and no method ident of its own. The image
  // number is 300 plus the ordinal of the plugin type, so the image in a result row tells which
  // type the row came from.
  auto plugin = [](TPluginType type, std::string name, bool onDatabase, TPluginNodeState state) {
    auto record = std::make_shared<TMethodPluginRecord>();
    record->PluginType = type;
    record->DisplayName = std::move(name);
    record->ImageIndex = 300 + type;
    record->AvailableOnDatabase = onDatabase;
    record->DBNodeState = state;
    return TV3_MethodDescription{CWT_Unknown, -1, -1, -1, record};
  };
  // Two of these six entries give a row on a closed database node. CWT_GrfMain has no plugin
  // record, "Program" asks for an open node, "Elsewhere" is not available on databases, and the
  // pt_ServerPlugin entry gives no row although its state would fit.
  MethodCatalogue() = {plugin(pt_VarnikMonitored, "Monitored", true, pns_both),
                       TV3_MethodDescription{CWT_GrfMain, -1, -1, 7, nullptr},
                       plugin(pt_WPF, "Window", true, pns_closed),
                       plugin(pt_ExePlugin, "Program", true, pns_open),
                       plugin(pt_ServerPlugin, "Server", true, pns_both),
                       plugin(pt_ExePlugin, "Elsewhere", false, pns_both)};
  auto database = TG_Varnik::CreateRoot<TVOMDB_Database>();  // no connection: closed
  database->GetMethodList();
  database->GetPluginMethodList();
  std::vector<std::tuple<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::string>> rows;
  // The list holds its items as TObject, and the cast is unchecked, so it relies on each item
  // being a TV3_Method.
  for (TObject* item : database->MethodList()->Methods) {
    const auto* method = static_cast<TV3_Method*>(item);
    rows.emplace_back(method->MethodIdent, method->MethodImage, method->PopupImage, method->GlobalMethodIndex,
                      method->MethodName);
  }
  // The fourth value is the position in the catalogue, not among the rows: "Window" is the second
  // row but has index 2, because the CWT_GrfMain entry at index 1 counts too.
  EXPECT_EQ(rows, (decltype(rows){{172, 300, 259, 0, "Monitored"}, {179, 301, 259, 2, "Window"}}));
  // Any other node: none of them.
  auto plain = TG_Varnik::CreateRoot<TRowsNode>();
  plain->GetPluginMethodList();
  EXPECT_EQ(plain->MethodList()->Methods.Count(), 0);
}

TEST_F(ObjectTreeTest, NodesWithoutADatabaseAnswerNeutrally) {
  auto node = TG_Varnik::CreateRoot<TRowsNode>();
  // The type is the text after the ten characters P000010001 and without the closing digits:
  // P000010001LOC000 gives LOC. With nothing after the ten characters it is empty. The umlaut row
  // guards against cutting by bytes, as each umlaut takes two bytes in UTF-8.
  const struct {
    const char* Invid;
    const char* Type;
  } cases[] = {{"", ""}, {"P000010001", ""}, {"P000010001L", "L"}, {"P000010001LOC000", "LOC"}, {"P000010001ÄÖÜ001", "ÄÖÜ"}};
  for (const auto& c : cases) {
    node->FInvid = c.Invid;
    EXPECT_EQ(node->INV_TYPE(), c.Type) << c.Invid;
  }
  EXPECT_EQ(node->GetDatabase(), nullptr);
  EXPECT_FALSE(node->IsUserMethod(CWT_GrfMain));
  EXPECT_FALSE(node->IsChildOfDatabase());
  // The INVID in this text is the one the last loop pass left in FInvid, so reordering the cases
  // changes the expected string. Values the node cannot supply appear as empty strings or zeros;
  // their keys are not left out.
  EXPECT_EQ(node->CollectPluginNodeInfo(),
            R"({"ScreenX":0,"ScreenY":0,"NodeType":"TVOM_Elementar","INVID":"P000010001ÄÖÜ001",)"
            R"("PluginNodeInfo_DB":{"Name":"","Connection":"","Schema":""},)"
            R"("PluginNodeInfo_Project":{"Name":"","ProjectID":""},"PluginNodeInfo_Query":{"Name":""}})");

  // Under a project node below a database node: a child of the project, not of the database.
  auto database = TG_Varnik::CreateRoot<TVOMDB_Database>();
  auto* project = database->AddChildNode<TVOMDB_Project>();
  auto* below = project->AddChildNode<TRowsNode>();
  EXPECT_TRUE(project->IsChildOfDatabase());
  EXPECT_FALSE(below->IsChildOfDatabase());
  // Unlike IsChildOfDatabase, which looks at the direct parent, these searches climb: from this
  // leaf the project is one level up and the database two.
  EXPECT_EQ(below->GetDataBaseKnoten(), database.get());
  EXPECT_EQ(below->GetProjektKnoten(), project);
  // A project node without a database shows its name and offers nothing.
  auto lone = TG_Varnik::CreateRoot<TVOMDB_Project>();
  lone->ProjectParams->SetPrjName("Nord");
  EXPECT_EQ(lone->GetUserClassName(), "Nord");
  EXPECT_TRUE(Idents(*lone).empty());
}

TEST_F(ObjectTreeTest, AProjectQueryQuotesItsIDAsALiteral) {
  // A quote inside the ID is doubled, as SQL requires within a literal: P'0001 becomes 'P''0001'.
  // Left single, it would end the literal right after the P.
  const struct {
    const char* PrjID;
    const char* Condition;
  } cases[] = {{"P00001", "='P00001'"}, {"P'0001", "='P''0001'"}};
  for (const auto& c : cases) {
    auto project = TG_Varnik::CreateRoot<TVOMDB_Project>();
    project->ProjectParams->SetPrjID(c.PrjID);
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    ASSERT_TRUE(project->PrepareObjectQuery(*query));
    // The condition is looked for in the query's saved JSON text, so the test needs neither a
    // database nor a run of the query.
    const std::string stored = query->SaveToClassJSONString();
    EXPECT_NE(stored.find(c.Condition), std::string::npos) << c.PrjID;
    EXPECT_NE(stored.find("VARNIK_LOC_LOCREG.PRJ_ID"), std::string::npos) << c.PrjID;
  }
}

// A node whose children are two leaves, counting how often they were built.
class TCountingNode : public TVOM_Elementar {
 public:
  // Each call adds two more leaves without looking for earlier ones, so a rebuild that did not
  // remove the old children would show as a count of four.
  void TreeViewUI_AddChildsOnExpand() override {
    ++Builds;
    AddChildNode<TRowsNode>();
    AddChildNode<TRowsNode>();
  }
  // True even before the first build, since the leaves do not exist until the node is expanded.
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  int Builds = 0;
};

TEST_F(ObjectTreeTest, AConnectedViewBuildsChildrenOnExpandAndRefreshRebuildsThem) {
  // Declared before the node and therefore destroyed after it, so the handler the node is
  // connected to is still there when the node goes.
  THeadlessTreeView view;
  auto node = TG_Varnik::CreateRoot<TCountingNode>();
  node->TreeViewUI_AddRootClassNode(&view.TreeViewHandler());
  node->ExpandNode();
  // Connecting and expanding together cost one build; children are not built once for each step.
  EXPECT_EQ(node->Builds, 1);
  EXPECT_EQ(view.Root(0)->Count(), 2);
  EXPECT_TRUE(view.Root(0)->Expanded);

  node->Refresh(false, true);  // NoExpand: removed and left collapsed
  EXPECT_EQ(node->Count(), 0);
  EXPECT_FALSE(view.Root(0)->Expanded);
  // Builds goes from 1 to 2 here, so the collapsing refresh before it built nothing. The count is
  // two and not four because that refresh had removed the old leaves.
  node->Refresh(true, false);  // ForceExpand on a collapsed node rebuilds through the view
  EXPECT_EQ(node->Builds, 2);
  EXPECT_EQ(view.Root(0)->Count(), 2);

  // Without a view the request is ignored until ExpandingEvent is called.
  auto lone = TG_Varnik::CreateRoot<TCountingNode>();
  lone->Refresh(true, false);
  EXPECT_EQ(lone->Builds, 0);
  // Starts as false, so the true checked below must have been set by ExpandingEvent through the
  // reference.
  bool allow = false;
  lone->ExpandingEvent(allow);
  EXPECT_TRUE(allow);
  EXPECT_EQ(lone->Count(), 2);
}

TEST_F(ObjectTreeTest, TheRootAddsTheDatabaseListOnlyAfterTheSystemFilesAreLoaded) {
  // The test means something only while the system files are not loaded. This is state outside the
  // test's own objects, so it is asserted before anything is built.
  ASSERT_FALSE(CoreSystemFilesLoaded());
  THeadlessTreeView view;
  auto root = TG_Varnik::CreateRoot<TVOM_Varnik>();
  root->TreeViewUI_AddRootClassNode(&view.TreeViewHandler());
  root->ExpandNode();
  // A hard stop, because the first child is read next. With the files not loaded the system node
  // is the root's one child.
  ASSERT_EQ(root->ChildNodes().size(), 1U);
  EXPECT_TRUE(root->ChildNode(0)->IsClassType(kTVOMSY_SystemClassID));
  // The same child is checked from both sides, by class in the node tree and by caption in the
  // view.
  EXPECT_EQ(view.Root(0)->Child(0)->Caption, "System configuration");
}

// Opens the engine's database, prepares it and creates the projects "P00001" and "P00002".
void OpenWithTwoProjects(TGClass_Database& database) {
  // A failing ASSERT returns from this helper only, so callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE to stop as well. The database is left open; a test that wants a node
  // to open it has to close it first.
  ASSERT_TRUE(database.VarnikOpen(true, "", true));
  database.STRUCTURE_PrepareDatabase();
  for (const char* id : {"P00001", "P00002"}) {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    // A refusal comes back as false with a text in error, so PROJECT_Create is reached only with
    // parameters that were accepted.
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, id, std::string("Projekt ") + id, "Jörg", "", {}, error))
        << error;
    database.PROJECT_Create(*params);
  }
}

// Two projects in an engine's database that a database node opens on expansion.
TEST_F(ObjectTreeTest, ADatabaseNodeOpensListsDeletesAndRefusesOnEveryEngine) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(OpenWithTwoProjects(database));
    // Closed again, so that the expansion below has to open the database itself, which NodeIsOpen
    // then proves.
    database.VarnikClose();

    THeadlessTreeView view;
    auto node = TG_Varnik::CreateRoot<TVOMDB_Database>();
    // The node works on the fixture's database and not on one of its own, so the stored data can
    // later be checked through the same object.
    node->FDatabase = &database;
    node->TreeViewUI_AddRootClassNode(&view.TreeViewHandler());
    node->ExpandNode();
    ASSERT_TRUE(node->NodeIsOpen());
    std::vector<std::string> ids;
    for (TVOM_Elementar* child : node->ChildNodes()) ids.push_back(child->PRJ_ID());
    EXPECT_EQ(ids, (std::vector<std::string>{"P00001", "P00002"}));
    EXPECT_EQ(view.Root(0)->Count(), 2);
    const std::vector<std::int32_t> rows = Idents(*node);
    // Three rows are read by index next. The rows after them are left open by this test.
    ASSERT_GE(rows.size(), 3U);
    EXPECT_EQ((std::vector<std::int32_t>{rows[0], rows[1], rows[2]}),
              (std::vector<std::int32_t>{CWT_DatabaseConfig, CWT_CloseDatabase, CWT_DatabaseActions}));

    try {
      // ProjektNeeded throws for an ID it cannot supply, whereas SearchProjektKnoten returns null;
      // callers have to choose between the two.
      node->ProjektNeeded("P00009");
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 2466);
    }
    // Refused by the parameters: nothing is written, the node stays.
    TVOMDB_Project* first = node->SearchProjektKnoten("P00001");
    ASSERT_NE(first, nullptr);
    first->ProjectParams->SetPrjOptions(1U);  // read-only
    try {
      node->DeleteProject(*first);
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 21000);
    }
    // The same pointer is expected, not merely a node with this ID, so a node that was removed and
    // built again would fail.
    EXPECT_EQ(node->SearchProjektKnoten("P00001"), first);
    // Allowed: the data go first, then the node.
    TVOMDB_Project* second = node->SearchProjektKnoten("P00002");
    // The node goes with its project, so the pointer must not be used after this call; the checks
    // that follow search by ID.
    node->DeleteProject(*second);
    EXPECT_EQ(node->SearchProjektKnoten("P00002"), nullptr);
    EXPECT_EQ(view.Root(0)->Count(), 1);
    auto list = TG_Varnik::CreateRoot<TGClass_ProjectList>();
    // Read anew from the database, so this checks the stored projects apart from the tree. P00001
    // still being there shows that the refused deletion wrote nothing.
    database.PRJMAN_ReadProjectList(*list, true, true);
    EXPECT_EQ(list->FindProjectParams("P00002"), nullptr);
    EXPECT_NE(list->FindProjectParams("P00001"), nullptr);

    // Closing also removes the child nodes, which ends the use of the project pointers taken
    // above.
    node->Close();
    EXPECT_FALSE(node->NodeIsOpen());
    EXPECT_TRUE(node->ChildNodes().empty());
  });
}

// The object levels on every engine: the database keeps new objects in one stored query of the
// day, which runs on the engine and is listed again after the database was reopened.
TEST_F(ObjectTreeTest, TheDayQueryIsStoredOnceRunsAndIsListedAgainOnEveryEngine) {
  // The registered model outlives the loop over the engines and is taken back at the end of the
  // test. A failing ASSERT inside the lambda leaves just the lambda, so that last step is still
  // reached.
  RegisterDatabaseQueryModel();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    // The structure is prepared but no project or object is created, which is why the day's query
    // later finds nothing.
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    database.VarnikClose();

    THeadlessTreeView view;
    auto node = TG_Varnik::CreateRoot<TVOMDB_Database>();
    node->FDatabase = &database;
    node->TreeViewUI_AddRootClassNode(&view.TreeViewHandler());
    node->ExpandNode();
    TVOMDB_ObjectQuery* day = node->PrepareUniqueAddLocation();
    ASSERT_NE(day, nullptr);
    const std::string name = TVOMDB_Database::UniqueAddLocationGroupName();
    EXPECT_EQ(day->GetUserClassName(), name);
    // Any value but -1 is accepted, because the number itself is of no interest and need not be
    // the same on every engine.
    EXPECT_NE(day->QPrjDefItem->Obj_Ident(), -1);
    // A second request must hand back the very same node and not add another query for the same
    // day.
    EXPECT_EQ(node->PrepareUniqueAddLocation(), day);
    day->ExpandNode();
    // Expanding the query node is what runs the query: it counts as executed even though the
    // result is empty.
    EXPECT_TRUE(day->GetObjectQuery()->Executed);
    EXPECT_EQ(day->QueryObjectCount(), 0);
    EXPECT_EQ(day->GetObjectQuery()->TemplateObjID, "");  // no project above

    // Closing drops the day's node, so the pointer to it ends here. What the next expansion lists
    // has to come from the database and not from nodes left over.
    node->Close();
    node->ExpandNode();
    TVOMDB_Objects* objects = node->CheckPrepareVOMDB_Objects();
    std::vector<std::string> names;
    for (TVOM_Elementar* child : objects->ChildNodes()) names.push_back(child->GetUserClassName());
    // One name after two requests for the day's query shows that it was stored once.
    EXPECT_EQ(names, (std::vector<std::string>{name}));
    node->Close();
  });
  RegisterQueryModel(nullptr);
}

// An object node's own query on every engine: the prefixed, schema-qualified registry, its
// project ID as a literal (a quote in it is data, not SQL) and its location ID in decimal.
TEST_F(ObjectTreeTest, AnObjectNodesOwnQueryFindsItAloneOnEveryEngine) {
  RegisterDatabaseQueryModel();
  OnEveryEngineClosed([&](TGClass_Database& database) {
    ASSERT_NO_FATAL_FAILURE(OpenWithTwoProjects(database));
    // Objects are created in P00001 only. This lets the first two cases below differ in nothing
    // but the project: location 2 is found in P00001 and not in P00002.
    CreateDemoObjects(database, "P00001");
    database.VarnikClose();

    auto node = TG_Varnik::CreateRoot<TVOMDB_Database>();
    node->FDatabase = &database;
    // No view is connected in this test, so the children are built through this call instead of
    // the view's expansion.
    node->ExpandNodeOrBuildChildren();
    ASSERT_TRUE(node->NodeIsOpen());
    // One hit and three misses: another project, an ID with a quote in it, and a location that
    // does not exist. The quote has to lead to zero objects; pasted into the SQL unescaped, it
    // would make the statement malformed.
    const struct {
      const char* ProjectID;
      std::int16_t LocationID;
      std::int32_t Found;
    } cases[] = {{"P00001", 2, 1}, {"P00002", 2, 0}, {"P0'001", 2, 0}, {"P00001", 99, 0}};
    for (const auto& c : cases) {
      auto* object = node->AddChildNode<TVOMDB_Object>();
      // The node is not loaded from the database. Its identity is set by hand, which also allows
      // objects that do not exist.
      object->PrivPRJID = c.ProjectID;
      object->PrivLOCID = c.LocationID;
      auto own = TG_Varnik::CreateRoot<TGClass_GQQuery>();
      ASSERT_TRUE(object->PrepareObjectQuery(*own));
      database.QUERY_Execute(*own, nullptr, 0, "", 0);
      // A hard stop, because the first object is read next when one was expected.
      ASSERT_EQ(own->ObjectCount(), c.Found) << c.ProjectID << " " << c.LocationID;
      if (c.Found == 1) {
        EXPECT_EQ(own->ObjectAt(0)->LocationID(), c.LocationID);
      }
      // Each pass takes its node out again, so the cases do not pile up under the database node;
      // the pointer is finished after this.
      node->RemoveChildNode(object);
    }
    node->Close();
  });
  RegisterQueryModel(nullptr);
}

TEST_F(ObjectTreeDemoTest, DatabaseAndProjectOpenThroughTheViewAndTheProjectIsRecorded) {
  TVOMDB_Database* demo = Demo();
  ASSERT_NE(demo, nullptr);
  EXPECT_EQ(demo->GetUserClassName(), "VarnikDemo");
  EXPECT_FALSE(demo->NodeIsOpen());
  const std::vector<std::int32_t> closedRows = Idents(*demo);
  // Two rows are read by index next. A closed node starts with its properties and the command to
  // open it, unlike the open node in the engine test, which starts with its configuration.
  ASSERT_GE(closedRows.size(), 2U);
  EXPECT_EQ(closedRows[0], CWT_DBPropertys);
  EXPECT_EQ(closedRows[1], CWT_OpenDatabase);
  demo->ExpandNode();
  ASSERT_TRUE(demo->NodeIsOpen());
  // The projects first, then the database's own objects and measuring-points folders.
  std::vector<std::string> children;
  for (TVOM_Elementar* child : demo->ChildNodes()) children.push_back(child->GetUserClassName());
  // Two projects and two folders. The folders are read by index next, so the exact number has to
  // be certain first.
  ASSERT_EQ(children.size(), 4U);
  EXPECT_EQ((std::vector<std::string>{children[2], children[3]}), (std::vector<std::string>{"Objects", "Measurement points"}));

  TVOMDB_Project* north = nullptr;
  // The project is searched by name, so the order of the two projects does not matter. The cast
  // gives null for the folders, which are thereby skipped.
  for (TVOM_Elementar* child : demo->ChildNodes())
    if (auto* project = dynamic_cast<TVOMDB_Project*>(child); project && project->ProjectParams->PrjName() == "Demo project North")
      north = project;
  ASSERT_NE(north, nullptr);
  EXPECT_FALSE(north->IsOpen());
  // ProjektNeeded returns the node that is already in the tree and opens it on the way, so IsOpen
  // turns from false to true without a separate call.
  EXPECT_EQ(demo->ProjektNeeded(north->PRJ_ID()), north);
  EXPECT_TRUE(north->IsOpen());
  ASSERT_GE(VarnikConfig()->ProjectHistoryList().Count(), 1);
  // The project just opened is expected at the front of the history. Its name is searched for
  // within the entry, which may hold more than the name.
  EXPECT_NE(VarnikConfig()->ProjectHistoryList()[0].find("Demo project North"), std::string::npos);
  const std::vector<std::int32_t> openRows = Idents(*north);
  // Only the two ends of the list are fixed, so rows may be added between them without touching
  // this test.
  EXPECT_EQ(openRows.front(), CWT_ProjectClose);
  EXPECT_EQ(openRows.back(), CWT_Refresh);

  // The node information masks the connection's password and names the project.
  const std::string info = north->CollectPluginNodeInfo();
  // The database's and the project's name both sit under a key called "Name" in separate parts of
  // the text, so it is the value that tells them apart.
  EXPECT_NE(info.find(R"("NodeType":"TVOMDB_Project")"), std::string::npos) << info;
  EXPECT_NE(info.find(R"("Name":"VarnikDemo")"), std::string::npos) << info;
  EXPECT_NE(info.find(R"("Name":"Demo project North")"), std::string::npos) << info;

  try {
    demo->ProjektNeeded("XXXXXX");
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 2466);
  }
}

TEST_F(ObjectTreeDemoTest, ARefusedDeletionChangesNeitherTreeNorData) {
  TVOMDB_Database* demo = Demo();
  ASSERT_NE(demo, nullptr);
  demo->ExpandNode();
  ASSERT_FALSE(demo->ChildNodes().empty());
  // The projects come before the folders, so the first child should be one; the cast and the
  // assertion make sure of it.
  auto* project = dynamic_cast<TVOMDB_Project*>(demo->ChildNode(0));
  ASSERT_NE(project, nullptr);
  // Copied before the attempt, so the look-ups afterwards do not depend on a node that a deletion
  // would have removed.
  const std::string id = project->PRJ_ID();
  // Bit 7, which is 128. The engine test uses bit 0 for the same purpose, and both lead to the
  // same error 21000.
  project->ProjectParams->SetPrjOptions(1U << 7);  // no project delete
  const std::vector<std::int32_t> rows = Idents(*project);
  // The option takes the row out of the list, and DeleteProject checks it again on its own, so a
  // caller that bypasses the list is refused too.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), CWT_ProjectDelete), 0);
  try {
    demo->DeleteProject(*project);
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 21000);
  }
  // The tree and the database's project list are checked apart, since a deletion touches both.
  EXPECT_EQ(demo->SearchProjektKnoten(id), project);
  EXPECT_NE(demo->FDatabase->ProjectList()->FindProjectParams(id), nullptr);
}

TEST_F(ObjectTreeDemoTest, AutomationOpenKeepsASingleBlankAndNamesAnUnknownDatabase) {
  // Cleared first, so that the 6 expected below must come from the failed opening.
  SetCOMLastErrorCode(0);
  try {
    FList->COM_OpenDatabase("Nirgends", "", "");
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 2465);
  }
  EXPECT_EQ(COMLastErrorCode(), 6);
  // Empty credentials are kept as one blank each, and open the database.
  TVOMDB_Database* demo = FList->COM_OpenDatabase(std::string(kDemoDatabaseName), "", "");
  ASSERT_NE(demo, nullptr);
  // A blank is not the same as an empty string: the comparison fails if the value was trimmed or
  // left empty on the way into the settings.
  EXPECT_EQ(demo->FDatabase->VDODatabase->DatabaseSettings().GetPVString(11), " ");
  EXPECT_EQ(demo->FDatabase->VDODatabase->DatabaseSettings().GetPVString(12), " ");
  EXPECT_FALSE(demo->IgnoreWhere);
  // The automation call returns a node that is already open; the caller does not have to expand
  // it.
  EXPECT_TRUE(demo->NodeIsOpen());
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

TEST_F(ObjectTreeDemoTest, FillPatternsNeedShortNamesSymbolsDoNot) {
  const std::string source = VarnikConfig()->ConfigSystem()->SourceFolder();
  std::filesystem::create_directories(source);
  // The fill pattern names lie on both sides of the limit: ABCDEFGH with 8 characters is listed
  // and ABCDEFGHI with 9 is not. For symbols both 16 characters and a single one are accepted.
  for (const char* file : {"ABCDEFGH.SGA", "ABCDEFGHI.SGA", "LANGERSYMBOLNAME.SYA", "S.SYA"})
    PutFileText(std::filesystem::path(source) / file, "x");
  const struct {
    std::unique_ptr<TVOM_Elementar> Node;
    std::vector<std::string> Names;
  } cases[] = {{TG_Varnik::CreateRoot<TVOMSY_Signs>(), {"ABCDEFGH"}},
               {TG_Varnik::CreateRoot<TVOMSY_Symbols>(), {"LANGERSYMBOLNAME", "S"}}};
  for (const auto& c : cases) {
    bool allow = false;
    // Without a view the children are built by calling the event directly. Both nodes look into
    // the same folder, so each must also pass over the other's files.
    c.Node->ExpandingEvent(allow);
    std::vector<std::string> names;
    for (TVOM_Elementar* child : c.Node->ChildNodes()) names.push_back(child->GetUserClassName());
    EXPECT_EQ(names, c.Names) << c.Node->ClassName();
  }
}

TEST_F(ObjectTreeDemoTest, OnlyExecuteAndTemplateQueriesHangBelowTheirFolders) {
  const std::filesystem::path folder = VarnikConfig()->ConfigSystem()->QueryDefFolder();
  // The three files lie at three depths. Other.VSQ has a type that is not listed, so its folder
  // Deeper must appear without children: a folder is shown whether or not it holds a usable query.
  const struct {
    const char* File;
    TGQ_QueryType Type;
  } files[] = {{"Run.VSQ", gqgqt_SysExecute},
               {"Sub/Template.VSQ", gqgqt_SysTemplate},
               {"Sub/Deeper/Other.VSQ", gqgqt_VirtualProjekt}};
  for (const auto& f : files) {
    std::filesystem::create_directories((folder / f.File).parent_path());
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // The type is saved inside the file and the extension is the same for all three, so the tree
    // has to look into a file to decide whether to list it.
    query->SetQueryType(f.Type);
    query->SaveVarnikClassToFile((folder / f.File).string());
  }
  THeadlessTreeView view;
  auto queries = TG_Varnik::CreateRoot<TVOMSY_SystemQueries>();
  queries->TreeViewUI_AddRootClassNode(&view.TreeViewHandler());
  // One expansion of the root is enough for the whole tree; the folders below are not expanded one
  // by one.
  queries->ExpandNode();
  std::vector<std::string> tree;
  for (THeadlessTreeNode* node : view.NodesInIndexOrder()) {
    int depth = 0;
    // The depth is the number of parents, so the root has 0. Template climbs over Sub to the root,
    // which gives 2 and an indent of four blanks.
    for (THeadlessTreeNode* parent = node->Parent(); parent != nullptr; parent = parent->Parent()) ++depth;
    tree.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + node->Caption);
  }
  // Folders come before queries on each level: Sub stands ahead of Run although R sorts before S.
  EXPECT_EQ(tree, (std::vector<std::string>{"System queries", "  Sub", "    Deeper", "    Template", "  Run"}));
}

TEST_F(ObjectTreeDemoTest, EachCustomerRowAppearsOnlyWithItsSwitch) {
  // Switched on for all cases, so the customer switch is the one thing that varies between them.
  VarnikConfig()->ConfigSystem()->SystemEdit = true;
  auto dictionaries = TG_Varnik::CreateRoot<TVOMSY_Dictionaries>();
  auto objectType = TG_Varnik::CreateRoot<TVOMSY_ObjectType>();
  // Collects the customer rows of both nodes, dictionaries first, and drops all others, so the
  // test does not depend on the ordinary rows. The casts are needed because a braced list in a
  // loop must have one element type.
  auto customerRows = [&] {
    std::vector<std::int32_t> rows;
    for (TVOM_Elementar* node : {static_cast<TVOM_Elementar*>(dictionaries.get()), static_cast<TVOM_Elementar*>(objectType.get())})
      for (std::int32_t ident : Idents(*node))
        if (ident == CWT_ROVUDict || ident == CWT_ROVUMitarb || ident == CWT_ROVUAdressen || ident == CWT_SEP3Dict ||
            ident == CWT_ObjConvertConfig)
          rows.push_back(ident);
    return rows;
  };
  // Switch 0 matches no number from 1 to 13 and so stands for all switches off. Some switches are
  // expected to add no row on these two nodes, and CWT_ROVUDict appears with either of two
  // switches.
  const struct {
    int Switch;
    std::vector<std::int32_t> Rows;
  } cases[] = {{0, {}},
               {kMapSeriesFormulasSwitch, {CWT_SEP3Dict}},
               {kExternalDataImportSwitch1, {CWT_ROVUDict, CWT_ROVUMitarb, CWT_ROVUAdressen}},
               {kExternalDataImportSwitch2, {CWT_ROVUDict}},
               {kExternalDataImportSwitch3, {}},
               {kLGRBFormulasSwitch, {}},
               {kFurtherCustomerToolsSwitch, {CWT_ObjConvertConfig}}};
  TGClass_VarnikConfigSpecialFunctions& functions = *VarnikConfig()->ConfigSpecialFunctions();
  for (const auto& c : cases) {
    // All thirteen are written in every pass, so nothing stays on from the case before.
    for (int number = 1; number <= 13; ++number) functions.SetCustomerSwitch(number, number == c.Switch);
    EXPECT_EQ(customerRows(), c.Rows) << c.Switch;
  }
  // The switches belong to the configuration and not to this test, so they are left off for
  // whoever uses it next.
  for (int number = 1; number <= 13; ++number) functions.SetCustomerSwitch(number, false);
}

TEST_F(ObjectTreeDemoTest, SystemEditDecidesTheSystemRows) {
  auto types = TG_Varnik::CreateRoot<TVOMSY_ObjectTypes>();
  auto sign = TG_Varnik::CreateRoot<TVOMSY_Sign>();
  auto system = TG_Varnik::CreateRoot<TVOMSY_System>();
  TGClass_VarnikConfigSystem& config = *VarnikConfig()->ConfigSystem();
  // The nodes are created once and asked under both settings, so their rows have to follow the
  // current value and not the one at creation.
  config.SystemEdit = true;
  EXPECT_EQ(Idents(*types).front(), CWT_ManagLT);
  EXPECT_EQ(Rows(*sign).front().Caption, "Edit");
  const std::vector<std::int32_t> editing = Idents(*system);
  // The password row is the reverse of the others: it is offered while editing is off and goes
  // away once it is on.
  EXPECT_EQ(std::count(editing.begin(), editing.end(), CWT_SysPass), 0);
  config.SystemEdit = false;
  EXPECT_TRUE(Idents(*types).empty());
  EXPECT_EQ(Rows(*sign).front().Caption, "View");
  // Without editing, looking at the sign is all that remains.
  EXPECT_EQ(Idents(*sign).size(), 1U);
  EXPECT_EQ(Idents(*system), (std::vector<std::int32_t>{CWT_SystemConfig, CWT_SysPass}));
}

}  // namespace
}  // namespace varnik
