// The object levels of the object-manager tree: node class IDs, the rows of the object, query,
// measuring-point and document nodes, query execution, rights of the writes, the URL call and
// the automation selection, on the demonstration database.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/EditInvTypes.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/location/VarnikObject.h"
#include "core/text/StringList.h"
#include "core/util/LogSink.h"
#include "core/util/RegistrySettings.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DemoDatabase.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/Selectors.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "objects/tests/support/ObjectTreeFixtures.h"
#include "objects/tree/DocumentNodes.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "objects/tree/SystemNodes.h"
#include "query/DatabaseQueryModel.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"
#include "query/SystemQueries.h"
#include "core/text/TextCase.h"
#include "database/model/SubsystemInterfaces.h"
#include "query/StandardQueries.h"
#include "sql/SqlDialect.h"
#include "core/model/ObjectRegistry.h"

namespace varnik {
namespace {

TEST_F(ObjectTreeTest, ObjectLevelClassesAnswerTheirStoredIDsAndSelectionNodesNone) {
  // An ID of 0 marks a class that must not be registered, so one table covers both kinds: 1113 for
  // TVOMDB_Object is compared as a number, while the selection nodes are checked for the missing
  // registration alone.
  const struct {
    std::unique_ptr<TG_Varnik> Node;
    std::uint16_t ID;
  } cases[] = {
      {TG_Varnik::CreateRoot<TVOMDB_Objects>(), 1110},         {TG_Varnik::CreateRoot<TVOMDB_MesPoints>(), 1111},
      {TG_Varnik::CreateRoot<TVOMDB_ObjectQuery>(), 1112},     {TG_Varnik::CreateRoot<TVOMDB_Object>(), 1113},
      {TG_Varnik::CreateRoot<TVOMDB_MesQuery>(), 1114},        {TG_Varnik::CreateRoot<TVOMDB_MesPoint>(), 1115},
      {TG_Varnik::CreateRoot<TVOMDB_MesSelection>(), 1116},    {TG_Varnik::CreateRoot<TVOMDB_Documents>(), 1117},
      {TG_Varnik::CreateRoot<TVOMDB_DocumentElement>(), 1118}, {TG_Varnik::CreateRoot<TVOMDB_ObjectsSelection>(), 0},
      {TG_Varnik::CreateRoot<TVOMDB_ObjectsSelectionSingle>(), 0},
      {TG_Varnik::CreateRoot<TVOMDB_ObjectsSelectionGroup>(), 0},
      {TG_Varnik::CreateRoot<TVOMDB_ObjectsSelectionDoc>(), 0},
      {TG_Varnik::CreateRoot<TVOMDB_ObjectsSelectionDocElement>(), 0},
  };
  // Rows are bound by reference because the unique_ptr in them cannot be copied.
  for (const auto& c : cases) {
    EXPECT_EQ(c.Node->VarnikClass().IsRegistered(), c.ID != 0) << c.Node->ClassName();
    if (c.ID != 0) {
      EXPECT_EQ(c.Node->GetVarnikClassRegGUID(), c.ID) << c.Node->ClassName();
    }
  }
  // IsClassType answers for the general elementary class as well as for the node's own kind, but
  // an object node is no object query, although it hangs below one in the tree.
  auto object = TG_Varnik::CreateRoot<TVOMDB_Object>();
  EXPECT_TRUE(object->IsClassType(kTVOM_ElementarClassID));
  EXPECT_FALSE(object->IsClassType(kTVOMDB_ObjectQueryClassID));
  // The default method is there straight after creation, before rows are built. Building the rows
  // of a document node can change it, so these values hold for fresh nodes.
  EXPECT_EQ(object->DefaultMethod, CWT_BASEditor);
  EXPECT_EQ(TG_Varnik::CreateRoot<TVOMDB_MesPoint>()->DefaultMethod, CWT_MESEditor);
  EXPECT_EQ(TG_Varnik::CreateRoot<TVOMDB_DocumentElement>()->DefaultMethod, CWT_ADCPreview);
}

TEST_F(ObjectTreeTest, ProgressStartsAtTheirThresholdsOrWithDetails) {
  // The threshold itself belongs to the upper side: 999 records without details give no progress,
  // 1000 do. Asking for details is enough alone, even with 0 records.
  const struct {
    std::int32_t Records;
    bool Details;
    bool Objects;
    bool Points;
  } cases[] = {{0, false, false, false},   {999, false, false, false}, {1000, false, true, true},
               {1001, false, true, true},  {0, true, true, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(ObjectNodesUseProgress(c.Records, c.Details), c.Objects) << c.Records;
    EXPECT_EQ(MesPointNodesUseProgress(c.Records, c.Details), c.Points) << c.Records;
  }
}

TEST_F(ObjectTreeTest, AnObjectNodeKnowsItsOwnINVIDAndQuotesItsQuery) {
  // An INVID is put together from six characters of project ID, four digits of location number,
  // three characters of type and three more digits. "P'0001" with location 12 therefore gives
  // "P'0001" + "0012" + "LOC" + "000". The apostrophe counts as one of the six characters.
  auto object = TG_Varnik::CreateRoot<TVOMDB_Object>();
  object->PrivPRJID = "P'0001";
  // 0xFFF9 is 65529, and as a signed 16-bit number 65529 - 65536 = -7. LOC_ID has to hand the sign
  // on; widening the value without it would give 65529.
  object->PrivLOCID = static_cast<std::int16_t>(0xFFF9);  // stored in 16 bits
  EXPECT_EQ(object->LOC_ID(), -7);
  object->PrivLOCID = 12;
  // A tail of "001" names something below the location and is refused, whereas the non-numeric
  // tail "xyz" is accepted like "000". The project part is compared with its case, so "p'0001" is
  // another project, and an ID that ends before the location number is never the object's own.
  const struct {
    const char* Invid;
    bool Own;
  } cases[] = {{"P'00010012LOC000", true}, {"P'00010012LOC001", false}, {"P'00010013LOC000", false},
               {"p'00010012LOC000", false}, {"P'0001", false}, {"P'00010012LOCxyz", true}};
  for (const auto& c : cases) EXPECT_EQ(object->IsADCINVID(c.Invid), c.Own) << c.Invid;

  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  ASSERT_TRUE(object->PrepareObjectQuery(*query));
  // The conditions are looked for in the saved form of the query. The project ID is a text
  // literal, so its apostrophe must appear doubled ('P''0001'), while the location number stands
  // without quotes.
  const std::string stored = query->SaveToClassJSONString();
  EXPECT_NE(stored.find("='P''0001'"), std::string::npos) << stored;
  EXPECT_NE(stored.find("VARNIK_LOC_LOCREG.LOCID"), std::string::npos) << stored;
  EXPECT_NE(stored.find("=12"), std::string::npos) << stored;
}

TEST_F(ObjectTreeTest, WithoutADatabaseOnlyTheDatabaseFreeRowsRemain) {
  // The nodes are roots with no database above them. Whole lists are compared, so the order of the
  // rows counts as well as their presence: for an object node, refresh comes before closing the
  // query node.
  const struct {
    std::unique_ptr<TVOM_Elementar> Node;
    std::vector<std::int32_t> Rows;
  } cases[] = {{TG_Varnik::CreateRoot<TVOMDB_Objects>(), {CWT_Refresh}},
               {TG_Varnik::CreateRoot<TVOMDB_Object>(), {CWT_Refresh, CWT_Func_CloseQueryNode}},
               {TG_Varnik::CreateRoot<TVOMDB_MesPoint>(), {CWT_Refresh, CWT_Func_CloseQueryNode}},
               {TG_Varnik::CreateRoot<TVOMDB_MesPoints>(), {CWT_Refresh}},
               {TG_Varnik::CreateRoot<TVOMDB_ObjectQuery>(), {}},
               {TG_Varnik::CreateRoot<TVOMDB_MesQuery>(), {}},
               {TG_Varnik::CreateRoot<TVOMDB_DocumentElement>(), {}},
               {TG_Varnik::CreateRoot<TVOMDB_Documents>(), {CWT_StartADCManager}}};
  for (const auto& c : cases) EXPECT_EQ(Idents(*c.Node), c.Rows) << c.Node->ClassName();
  // An objects folder directly under a database has no template ID, even below a project.
  auto database = TG_Varnik::CreateRoot<TVOMDB_Database>();
  EXPECT_EQ(database->AddChildNode<TVOMDB_Objects>()->GetQueryTemplateObjectID(), "");
  // This folder was added by hand and never expanded, so it has no query node to answer with, and
  // the result is null.
  auto* mesPoints = database->AddChildNode<TVOMDB_MesPoints>();
  EXPECT_EQ(mesPoints->GetDescMesQuery(""), nullptr);
}

// The demonstration database opened down to the objects of "Demo project North".
class ObjectLevelsDemoTest : public ObjectTreeDemoTest {
 protected:
  // Each step needs the one before it: the query model has to be registered before a query runs,
  // and a folder has to be expanded before its children can be searched. A missing project or
  // folder ends the setup early and leaves the later pointers null, which SetUp then reports.
  ObjectLevelsDemoTest() {
    // The query model builds and runs the project's queries.
    RegisterDatabaseQueryModel();
    FDemo = Demo();
    EXPECT_NE(FDemo, nullptr);
    FDemo->ExpandNode();
    for (TVOM_Elementar* child : FDemo->ChildNodes())
      if (auto* project = dynamic_cast<TVOMDB_Project*>(child); project && project->ProjectParams->PrjName() == "Demo project North")
        FNorth = project;
    if (FNorth == nullptr) return;
    // The project is requested before FirstObjects looks below it, because that search walks
    // existing child nodes and expands nothing itself.
    FDemo->ProjektNeeded(FNorth->PRJ_ID());
    FObjects = FirstObjects();
    if (FObjects == nullptr) return;
    FObjects->ExpandNode();
    // The empty descriptor asks for the query that is not bound to one object type; a descriptor
    // such as the demonstration type's gives that type's query.
    FAll = FObjects->GetDescLocQuery("");
    if (FAll != nullptr) FAll->ExpandNode();
  }

  // A fatal assertion returns from the function it stands in, which GoogleTest does not allow in a
  // constructor, so the pointers are checked here. If one is null, the test body is skipped and
  // can use all three without checks of its own.
  void SetUp() override {
    ASSERT_NE(FNorth, nullptr);
    ASSERT_NE(FObjects, nullptr);
    ASSERT_NE(FAll, nullptr);
  }

  // The query model is registered for the whole process, not for one tree. Taking it out here
  // keeps it from reaching tests that expect none.
  ~ObjectLevelsDemoTest() override { RegisterQueryModel(nullptr); }

  // Looks at direct children and takes the first match; null means that the project has no objects
  // folder yet.
  TVOMDB_Objects* FirstObjects() const {
    for (TVOM_Elementar* child : FNorth->ChildNodes())
      if (auto* objects = dynamic_cast<TVOMDB_Objects*>(child)) return objects;
    return nullptr;
  }

  // Compares the displayed name exactly and stops at the first hit. Null means either that no
  // child has the name or that the child with it is no object node, so callers check the result
  // before using it.
  TVOMDB_Object* ObjectNamed(TVOM_Elementar& AQuery, std::string_view AName) const {
    for (TVOM_Elementar* child : AQuery.ChildNodes())
      if (child->GetUserClassName() == AName) return dynamic_cast<TVOMDB_Object*>(child);
    return nullptr;
  }

  // Keeps the order of the child nodes, which callers depend on when they compare by position.
  static std::vector<std::string> Names(const TVOM_Elementar& ANode) {
    std::vector<std::string> names;
    for (TVOM_Elementar* child : ANode.ChildNodes()) names.push_back(child->GetUserClassName());
    return names;
  }

  // Borrowed pointers into the tree, which owns the nodes. Refreshing a node rebuilds its
  // children, so pointers to nodes below it have to be looked up again afterwards.
  TVOMDB_Database* FDemo = nullptr;
  TVOMDB_Project* FNorth = nullptr;
  TVOMDB_Objects* FObjects = nullptr;
  TVOMDB_ObjectQuery* FAll = nullptr;
};

TEST_F(ObjectLevelsDemoTest, TheProjectShowsItsObjectsFolderTypeQueryAndBoreholes) {
  const std::vector<std::string> projectChildren = Names(*FNorth);
  // Fatal, because the next two lines index the list.
  ASSERT_GE(projectChildren.size(), 2U);
  EXPECT_EQ(projectChildren[0], "Objects");
  EXPECT_EQ(projectChildren[1], "Measurement points");
  const std::vector<std::string> queries = Names(*FObjects);
  EXPECT_NE(std::find(queries.begin(), queries.end(), "All objects"), queries.end());
  ASSERT_NE(FObjects->GetDescLocQuery(std::string(kDemoObjectType)), nullptr);
  EXPECT_NE(FObjects->GetDescLocQuery("vdemo"), nullptr);  // ignoring case
  const std::vector<std::string> objects = Names(*FAll);
  for (const char* name : {"Borehole North 1", "Borehole North 2", "Borehole North 3"})
    EXPECT_NE(std::find(objects.begin(), objects.end(), name), objects.end()) << name;
  EXPECT_EQ(FAll->GetHint(), std::to_string(objects.size()) + " Object(s)");
  // A query stands for several objects, so it can be dropped where several frames are accepted but
  // not on a single one.
  EXPECT_FALSE(FAll->CanDragDrop(tvomdd_SingleFrame));
  EXPECT_TRUE(FAll->CanDragDrop(tvomdd_MultiFrame));
  TVOMDB_Object* first = ObjectNamed(*FAll, "Borehole North 1");
  ASSERT_NE(first, nullptr);
  // The count belongs to query nodes; an object node stands for itself and reports 0.
  EXPECT_EQ(first->QueryObjectCount(), 0);
  EXPECT_EQ(first->INV_ID().size(), 16U);
  EXPECT_TRUE(first->IsADCINVID(first->INV_ID()));
  // Compares addresses: the lookup by project and location number has to give the very node in the
  // tree, not an equal one.
  EXPECT_EQ(FAll->GetLocationNode(first->PRJ_ID(), first->PrivLOCID), first);
  EXPECT_EQ(first->GetObjectQuery()->TemplateObjID, first->GetQueryTemplateObjectID());
  // The single query behind an object carries the template ID.
  TGClass_GQSingleQuery* single = first->GetParentSingleQuery();
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->ParentTemplateObjID, first->GetQueryTemplateObjectID());
}

TEST_F(ObjectLevelsDemoTest, AQueryRunsOnceUntilItIsMarkedNotExecuted) {
  TGClass_GQQuery* query = FAll->ExecutedObjectQueryNeeded();
  ASSERT_NE(query, nullptr);
  const std::int32_t before = query->ObjectCount();
  // The new object is written through the data layer, past the tree, so no node hears of it. With
  // n objects before, the query still answers n from its stored result, and n + 1 only after the
  // refresh has made it run again.
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  records->OBJECT_NewToProject(*FDemo->FDatabase, kDemoObjectType, FNorth->PRJ_ID());
  EXPECT_EQ(FAll->ExecutedObjectQueryNeeded()->ObjectCount(), before);  // not run again
  EXPECT_EQ(FAll->QueryObjectCount(), before);
  FAll->Refresh(true, false);  // marks it not executed and rebuilds the children
  EXPECT_EQ(FAll->QueryObjectCount(), before + 1);
  EXPECT_EQ(static_cast<std::int32_t>(FAll->ChildNodes().size()), before + 1);
  // Copying into a result: without appending always true, with appending only when added.
  auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
  EXPECT_TRUE(FAll->AddObjectsToQueryResult(*result, false));
  EXPECT_EQ(result->Objects()->ObjectCount(), before + 1);
  // This query yields locations, so a request for measuring points finds nothing to add and the
  // answer is false, in contrast to the plain copy above.
  auto points = TG_Varnik::CreateRoot<TGClass_GQResult>();
  EXPECT_FALSE(FAll->AddObjectsToQueryResult(*points, TGQResultObjectTypes{tmofot_mespoint}, {}));
}

TEST_F(ObjectLevelsDemoTest, WritesThroughNodesCheckTheRightsOfTheirRows) {
  TGClass_ProjectParams* project = FDemo->FDatabase->ProjectList()->FindProjectParams(FNorth->PRJ_ID());
  ASSERT_NE(project, nullptr);
  TVOMDB_Object* first = ObjectNamed(*FAll, "Borehole North 1");
  ASSERT_NE(first, nullptr);
  const std::size_t count = FAll->ChildNodes().size();
  // Project options are bits that forbid something: 1 << 1 = 2 blocks inserting and 1 << 2 = 4
  // blocks deleting. Each case sets one of them and tries just the write it blocks.
  const struct {
    std::uint32_t Options;
    bool Create;
  } cases[] = {{1U << 1, true}, {1U << 2, false}};  // no object insert, no object delete
  for (const auto& c : cases) {
    project->SetPrjOptions(c.Options);
    try {
      if (c.Create)
        FAll->CreateNewLocation(std::string(kDemoObjectType));
      else
        FAll->DeleteLocation(*first);
      // Reached only if the write did not throw. The failure is not fatal, so the checks below
      // still show whether the tree was changed.
      ADD_FAILURE() << "no error";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 21000);
    }
    EXPECT_EQ(FAll->ChildNodes().size(), count);
    // The right is read in two places, by the write itself and by the list of rows. The refused
    // write has to throw, and its row must not be offered either.
    const std::vector<std::int32_t> rows = Idents(*FAll);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), c.Create ? CWT_CreateLoc : CWT_DeleteAllLocs), 0);
  }
  // Clears the restriction left by the last case; the creation and deletion that follow need both
  // rights.
  project->SetPrjOptions(0);
  // Allowed: a new object appears selected; deleting it removes its node and its result object.
  ASSERT_TRUE(FAll->CreateNewLocation(std::string(kDemoObjectType)));
  EXPECT_EQ(FAll->ChildNodes().size(), count + 1);
  TVOMDB_Object* created = nullptr;
  for (TVOM_Elementar* child : FAll->ChildNodes())
    if (auto* object = dynamic_cast<TVOMDB_Object*>(child); object != nullptr && object->JustCreatedLoc) created = object;
  ASSERT_NE(created, nullptr);
  // The number is copied first because deleting the object removes the node it is read from.
  const std::int16_t createdID = created->PrivLOCID;
  FAll->DeleteLocation(*created);
  EXPECT_EQ(FAll->ChildNodes().size(), count);
  EXPECT_EQ(FAll->GetLocationNode(FNorth->PRJ_ID(), createdID), nullptr);
  // The object has to leave the stored query result as well as the tree, since child nodes are
  // built from that result.
  EXPECT_EQ(FAll->GetObjectQuery()->QueryResult()->Objects()->FindLocationObject(FNorth->PRJ_ID(), createdID), nullptr);
}

TEST_F(ObjectLevelsDemoTest, DeletingAllProtectedObjectsDeletesNothingAndCountsThem) {
  const std::size_t count = FAll->ChildNodes().size();
  ASSERT_GT(count, 0U);
  TGClass_Database& database = *FDemo->FDatabase;
  // Without a condition the statement reaches every object. The value 2 means "no delete" in this
  // field, while in the project options above 2 blocks inserting, so the two sets of bits must not
  // be mixed up.
  database.VDODatabase->VDO_ExecuteSQL("UPDATE " + VDO_GetPrefixTabName("LOC_LOCREG") + " SET OPT_PARAM = 2",
                                       {});  // no delete
  // The statement went past the object registry. Removing the project's entries there makes the
  // delete below work from the changed rights and not from those held before.
  database.ObjectRegistry->DeleteProject(FNorth->PRJ_ID());
  // The return value is the number of objects that could not be deleted, not of those that were.
  // With all of them protected it equals the number of child nodes, and 0 would mean complete
  // success.
  EXPECT_EQ(FAll->DeleteAllObjects(), static_cast<std::int32_t>(count));
  EXPECT_EQ(FAll->ChildNodes().size(), count);
}

TEST_F(ObjectLevelsDemoTest, ObjectRowsFollowReadOnlyDataTypeAndCustomerSwitches) {
  TVOMDB_Object* first = ObjectNamed(*FAll, "Borehole North 1");
  ASSERT_NE(first, nullptr);
  const std::vector<TRow> rows = Rows(*first);
  ASSERT_GE(rows.size(), 4U);
  EXPECT_EQ(rows[0], (TRow{CWT_BASEditor, MCT_Icon, 25, -1, "Data management"}));
  EXPECT_EQ(rows[1], (TRow{CWT_MESEditor, MCT_Icon, 33, -1, "Measurement data"}));
  EXPECT_EQ(rows[2], (TRow{CWT_GrfMain, MCT_Icon, 26, -1, "Graphic printing and editing"}));
  EXPECT_EQ(rows.back(), (TRow{CWT_Func_CloseQueryNode, MCT_Popup, 0, -1, "Collapse query node"}));
  EXPECT_EQ(first->DefaultMethod, CWT_BASEditor);
  // Read-only object data: both editors stay, with the other captions.
  FDemo->FDatabase->VDODatabase->SetStatusFlag(1);
  const std::vector<TRow> readOnly = Rows(*first);
  EXPECT_EQ(readOnly[0].Caption, "General data");
  EXPECT_EQ(readOnly[1].Caption, "Measurement values");
  FDemo->FDatabase->VDODatabase->SetStatusFlag(0);

  // Customer rows: the user methods granted through the database's rights (type 9).
  MethodCatalogue() = {{CWT_ROVU_ImportExtData, -1, -1, 9037, nullptr}, {CWT_ROVU_MoveToArchiv, -1, -1, 9038, nullptr}};
  const std::vector<TUserRightRow> rights = {{1, "ALLUSERS", 9, 0, "9037", "", ""}, {2, "ALLUSERS", 9, 0, "9038", "", ""}};
  FDemo->FDatabase->UserRights->LoadRights(rights, "");
  // Filters the customer rows but keeps their order and repeats, since the expected lists depend
  // on both.
  auto customerRows = [&](TVOM_Elementar& node) {
    std::vector<std::int32_t> found;
    for (std::int32_t ident : Idents(node))
      if (ident == CWT_ROVU_ImportExtData || ident == CWT_ROVU_MoveToArchiv || ident == CWT_ROVOD_ImportExtData ||
          ident == CWT_VW_ImportToArchive || ident == CWT_MoveMP)
        found.push_back(ident);
    return found;
  };
  // The switches add up instead of replacing each other. Switch 1 gives 37, 38, 135 and switch 2
  // gives 37, 135; together they give 37, 38, 37, 135, so 37 comes from each of them while 135
  // follows once at the end.
  const struct {
    std::vector<int> Switches;
    std::vector<std::int32_t> Rows;
  } cases[] = {{{}, {}},
               {{kExternalDataImportSwitch1}, {37, 38, 135}},
               {{kExternalDataImportSwitch2}, {37, 135}},
               {{kExternalDataImportSwitch3}, {135, 136}},
               {{kExternalDataImportSwitch1, kExternalDataImportSwitch2}, {37, 38, 37, 135}},
               {{kFurtherCustomerToolsSwitch}, {}},
               {{kLGRBFormulasSwitch}, {}}};
  TGClass_VarnikConfigSpecialFunctions& functions = *VarnikConfig()->ConfigSpecialFunctions();
  for (const auto& c : cases) {
    // Writes all 13 switches for each case, on or off, so nothing set by the previous case
    // remains.
    for (int number = 1; number <= 13; ++number)
      functions.SetCustomerSwitch(number, std::find(c.Switches.begin(), c.Switches.end(), number) != c.Switches.end());
    EXPECT_EQ(customerRows(*first), c.Rows) << c.Switches.size();
    EXPECT_EQ(customerRows(*FAll), c.Rows) << c.Switches.size();
  }
  // The measuring point's move row reads the further-tools switch.
  auto* point = FDemo->AddChildNode<TVOMDB_MesPoint>();
  // The same switch gave no customer row on the object and query nodes in the table above; here it
  // brings the move row, and clearing it takes the row away again.
  for (int number = 1; number <= 13; ++number) functions.SetCustomerSwitch(number, number == kFurtherCustomerToolsSwitch);
  EXPECT_EQ(customerRows(*point), (std::vector<std::int32_t>{CWT_MoveMP}));
  for (int number = 1; number <= 13; ++number) functions.SetCustomerSwitch(number, false);
  EXPECT_TRUE(customerRows(*point).empty());
}

TEST_F(ObjectLevelsDemoTest, AMeasuringPointListsItselfOnceAndAlwaysNamesGeneralData) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryResultType(gqqrt_mes);
  TGClass_GQResultObject* result = query->QueryResult()->Objects()->AddMesPointObject("P000010001GWM001", "Level 1");
  auto* points = FDemo->AddChildNode<TVOMDB_MesQuery>();
  auto* point = points->AddChildNode<TVOMDB_MesPoint>();
  // The node is joined to its query and result object by hand, which stands in for a query run.
  // Both stay owned by the query; the node only points to them.
  point->PGQ_TGQuery = query.get();
  point->PGQ_TGObject = result;
  TStringList invids;
  TStringList names;
  // Serves only as a value that is not null, so the check after the call proves that the node
  // cleared the parameter and did not just leave it alone. The test never reads through it.
  TGClass_Selectors* selectors = reinterpret_cast<TGClass_Selectors*>(point);
  point->MESEdit_GetInvIDList(nullptr, invids, names, selectors);
  EXPECT_EQ(selectors, nullptr);
  EXPECT_EQ(invids.Count(), 1);
  ASSERT_EQ(names.Count(), 1);
  EXPECT_EQ(names[0], "P000010001GWM001\tLevel 1");
  // The type is the three characters after project and location number: "P00001" + "0001" + "GWM"
  // + "001".
  EXPECT_EQ(point->INV_TYPE(), "GWM");
  EXPECT_EQ(points->GetMesPointNode("P000010001GWM001"), point);
  EXPECT_EQ(points->GetMesPointNode("P000010001GWM002"), nullptr);
  const std::vector<TRow> rows = Rows(*point);
  ASSERT_GE(rows.size(), 2U);
  EXPECT_EQ(rows[1], (TRow{CWT_BASEditor, MCT_Icon, 25, -1, "General data"}));
  // A selection answers its own selectors.
  auto selection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
  selection->GetSelectors()->AddSelector("X > 1", "");
  TVOMDB_MesSelection* node = points->AddValQueryNode(*selection);
  // Starts from null so that the comparison below can only succeed if the call set the pointer.
  selectors = nullptr;
  node->MESEdit_GetInvIDList(nullptr, invids, names, selectors);
  EXPECT_EQ(selectors, selection->GetSelectors());
}

TEST_F(ObjectLevelsDemoTest, DocumentRowsDependOnTypeReadOnlyAndEditRights) {
  auto* selection = FDemo->AddChildNode<TVOMDB_ObjectsSelectionDoc>();
  // Read-only RTF offers just the preview; once editable it also gets the start method, which
  // becomes the default. "vgf" shows that graphic types are recognised ignoring case and gain a
  // print row. "NULL" has no rows, yet its default moves to the document manager.
  const struct {
    const char* Type;
    bool ReadOnly;
    std::vector<std::int32_t> Rows;
    std::int32_t Default;
  } cases[] = {
      {"PDF", true, {CWT_ADCStartMethod}, CWT_ADCStartMethod},
      {"RTF", true, {CWT_ADCPreview}, CWT_ADCPreview},
      {"RTF", false, {CWT_ADCPreview, CWT_ADCStartMethod}, CWT_ADCStartMethod},
      {"ECW", false, {}, CWT_ADCPreview},
      {"SHP", false, {}, CWT_ADCPreview},
      {"vgf", false, {CWT_ADCPreview, CWT_ADCPrintGraphics, CWT_ADCStartMethod}, CWT_ADCStartMethod},
      {"NULL", false, {}, CWT_StartADCManager},
      {"TXT", false, {CWT_ADCPreview}, CWT_ADCPreview},
  };
  for (const auto& c : cases) {
    auto* element = selection->AddChildNode<TVOMDB_ObjectsSelectionDocElement>();
    element->ADCObject = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    element->ADCObject->SetADC_TYPE(c.Type);
    element->ADCObject->SetIsReadOnly(c.ReadOnly);
    // Gives each element a known default, so a result such as the preview for "ECW" means that
    // building the rows left it alone.
    element->DefaultMethod = CWT_ADCPreview;
    // Has to come before the next check: building the rows is what sets the default method.
    EXPECT_EQ(Idents(*element), c.Rows) << c.Type;
    EXPECT_EQ(element->DefaultMethod, c.Default) << c.Type;
  }
  EXPECT_TRUE(IsGraphicDocumentType("vll"));
  EXPECT_FALSE(IsGraphicDocumentType("PDF"));
}

TEST_F(ObjectLevelsDemoTest, SelectingByParametersFindsTheObjectOrNamesWhatIsMissing) {
  TVOMDB_ObjectQuery* typeQuery = FObjects->GetDescLocQuery(std::string(kDemoObjectType));
  ASSERT_NE(typeQuery, nullptr);
  typeQuery->ExpandNode();
  TVOMDB_Object* second = ObjectNamed(*typeQuery, "Borehole North 2");
  ASSERT_NE(second, nullptr);
  // Ends with a line break so that further "Key=value" lines can be appended directly.
  const std::string head = "[Params]\nDatabase=VarnikDemo\nObjectType=1\nParentNode=ProjectQueries\n";
  TVOM_Elementar* selected =
      FList->COM_SelectObject(head + "Query=" + typeQuery->GetUserClassName() + "\nObjectID=" + second->INV_ID() + "\n");
  ASSERT_NE(selected, nullptr);
  EXPECT_EQ(selected->GetUserClassName(), "Borehole North 2");

  // The message is thrown to the caller, while the code is kept apart for the automation
  // interface. They are checked separately because 3030 occurs with code 7 as well as with 0.
  // "9999VDE000" completes a well-formed ID of a location that does not exist, whereas "XXXXXX"
  // already fails as a project.
  const struct {
    std::string Params;
    std::int32_t Message;
    std::int32_t Code;
  } cases[] = {
      {head + "Query=Nirgends\nObjectID=" + second->INV_ID() + "\n", 3030, 7},
      {head + "ObjectID=" + FNorth->PRJ_ID() + "9999VDE000\n", 2467, 7},
      {"[Params]\nDatabase=VarnikDemo\nObjectType=0\nParentNode=Project\nObjectID=XXXXXX\n", 2466, 6},
      {"[Params]\nDatabase=VarnikDemo\nObjectType=5\nParentNode=Database\n", 3030, 7},
      {"[Params]\nDatabase=VarnikDemo\nObjectType=0\nParentNode=Elsewhere\n", 3030, 0},
  };
  for (const auto& c : cases) {
    // The code outlives a call, so without this reset the last case, which expects 0, would still
    // see the 7 of the case before it.
    SetCOMLastErrorCode(0);
    try {
      FList->COM_SelectObject(c.Params);
      ADD_FAILURE() << c.Params;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), c.Message) << c.Params;
    }
    EXPECT_EQ(COMLastErrorCode(), c.Code) << c.Params;
  }
  // A six-character ID means the whole query: the query node is selected.
  TVOM_Elementar* whole = FList->COM_SelectObject(head + "ObjectID=" + FNorth->PRJ_ID() + "\n");
  EXPECT_EQ(whole, FAll);
}

TEST_F(ObjectLevelsDemoTest, AURLCallMakesTheGISSelectionAndStoresOnlyAdmittedMethods) {
  TVOMDB_Object* first = ObjectNamed(*FAll, "Borehole North 1");
  TVOMDB_Object* second = ObjectNamed(*FAll, "Borehole North 2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  std::vector<std::string> log;
  // The sink holds a reference to the local log, so it is taken out again at the end of the test,
  // before the log goes.
  SetLogSink([&](const std::string& message) { log.push_back(message); });
  // The callback collects matches and returns false each time, which keeps the search from
  // stopping at the first one. That makes it possible to count the groups and to notice a second
  // one that was not replaced.
  auto selectionGroups = [&] {
    std::vector<TVOM_Elementar*> groups;
    FDemo->FindInSubtree([&](TVOM_Elementar& node) {
      if (dynamic_cast<TVOMDB_ObjectQuery*>(&node) != nullptr && node.GetUserClassName() == "GIS selection (objects)")
        groups.push_back(&node);
      return false;
    });
    return groups;
  };
  const std::string ids = "objectid=" + first->INV_ID() + ":" + second->INV_ID();
  // "%20" is decoded to a blank, and the parameters are split at the colons. From "Plug: A:B" the
  // first part becomes the plug-in and the others Param1=A and Param2=B, with the leading blank of
  // " A" removed.
  FDemo->CallVarnikMethodFromURLParams(ids + "&ObjectType=0&MethodID=14&MethodParams=Plug:%20A:B");
  std::vector<TVOM_Elementar*> groups = selectionGroups();
  ASSERT_EQ(groups.size(), 1U);
  EXPECT_EQ(Names(*groups[0]), (std::vector<std::string>{"Borehole North 1", "Borehole North 2"}));
  EXPECT_EQ(RegReadString("System", "", "ExecuteMethod", ""),
            "[Params]\r\nPlugin=Plug\r\n[PluginParams]\r\nParam1=A\r\nParam2=B\r\n");
  EXPECT_TRUE(log.empty());
  // A second call replaces the group; a hidden or restricted method is logged, not stored.
  RestrictForNobody(CWT_GrfMain);
  FDemo->CallVarnikMethodFromURLParams(ids + "&MethodID=47&MethodParams=x");
  EXPECT_EQ(selectionGroups().size(), 1U);
  // The text stored by the first call contains no "x", so its absence shows that the refused
  // parameters were not written.
  EXPECT_EQ(RegReadString("System", "", "ExecuteMethod", "").find("x"), std::string::npos);
  FDemo->CallVarnikMethodFromURLParams("MethodID=300");
  // One entry comes from method 47 and one from method 300. The second call carries no object IDs
  // and still ends as a log entry instead of an error.
  ASSERT_EQ(log.size(), 2U);
  EXPECT_EQ(log[0].rfind("The method call from URL parameters was not carried out: ", 0), 0U) << log[0];
  // Object type 2 adds nothing; IDs outside the rule reach the caller before any look-up.
  FDemo->CallVarnikMethodFromURLParams(ids + "&ObjectType=2");
  EXPECT_TRUE(selectionGroups().empty());
  // A method that is not admitted is only logged, but an ID of the wrong form is raised as error
  // 5931. It is checked first, so object type 3 with such an ID gives the same error.
  for (const std::string bad : {"ObjectID=N'01 0001VDE000:X", "ObjectID=1;DROP&ObjectType=3"}) {
    try {
      FDemo->CallVarnikMethodFromURLParams(bad);
      ADD_FAILURE() << bad;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 5931) << bad;
    }
  }
  SetLogSink(nullptr);
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

TEST_F(ObjectLevelsDemoTest, ProjectsAreCreatedChangedAndShownAsProjectManagerQueries) {
  std::string error;
  // Seven characters, one more than the six a project ID takes up in an INVID. The refusal comes
  // as a false result with a text in the last parameter, not as an exception.
  EXPECT_FALSE(FDemo->CreateProject("toolong", "", "", "", {}, error));  // refused by the checks
  EXPECT_FALSE(error.empty());
  ASSERT_TRUE(FDemo->CreateProject("EAST01", "Demo project East", "Anna", "", {}, error)) << error;
  TVOMDB_Project* east = nullptr;
  for (TVOM_Elementar* child : FDemo->ChildNodes())
    if (auto* project = dynamic_cast<TVOMDB_Project*>(child); project && project->ProjectParams->PrjName() == "Demo project East")
      east = project;
  ASSERT_NE(east, nullptr);
  EXPECT_TRUE(east->IsOpen());
  // Before the database's own folders.
  EXPECT_LT(FDemo->IndexOf(east), FDemo->IndexOf(FDemo->GetLocationsNode()));
  // The project is changed in place: the same node shows the new name, and the database's project
  // list has the new author, without a refresh in between.
  ASSERT_TRUE(FDemo->ModifyProject(*east->GetProjekt(), "Demo project East 2", "Bert", "E-02", {}, error)) << error;
  EXPECT_EQ(east->ProjectParams->PrjName(), "Demo project East 2");
  EXPECT_EQ(FDemo->FDatabase->ProjectList()->FindProjectParams(east->PRJ_ID())->PrjAuthor(), "Bert");

  const struct {
    std::int32_t Number;
    std::int32_t Option;
    bool EditRow;
  } cases[] = {{12, 0, true}, {10001, 3, false}};
  for (const auto& c : cases) {
    TVOMDB_ObjectQuery* node = FDemo->AddVAVOProject(c.Number, c.Option, "VAVO");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->GetImageIndex(), 99);
    EXPECT_TRUE(node->QPrjDefItem->IsVAVOProjektQuery());
    EXPECT_EQ(node->QPrjDefItem->Obj_Desc(), std::to_string(c.Number));
    const std::vector<std::int32_t> rows = Idents(*node);
    // The emptiness test must come first, because front() on an empty list is undefined and a node
    // without the build row may have no rows at all.
    EXPECT_EQ(!rows.empty() && rows.front() == CWT_ProjectBuildVAVO, c.EditRow) << c.Number;
  }
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

// System queries of the project's objects folder: by OrderID, then by name ignoring case; of two
// whose names differ only in case the first alone; one asking for results without any, none.
TEST_F(ObjectLevelsDemoTest, SystemQueriesFollowTheirOrderAndDropCaseTwins) {
  const std::filesystem::path folder = Folder() / "SYSQ";
  std::filesystem::create_directories(folder);
  // "Empty" would come first with order 1 but has no results and drops out. Then follow 5 (Five),
  // 7 and 40 (Forty). Within 7, Alpha sorts before beta although beta's file comes earlier, and
  // ALPHA is dropped as a twin of Alpha.
  const struct {
    const char* File;
    const char* Name;
    std::int32_t Order;
    bool OnlyIfResults;
  } queries[] = {{"a.VSQ", "Forty", 40, false}, {"b.VSQ", "Five", 5, false},  {"c.VSQ", "beta", 7, false},
                 {"d.VSQ", "Alpha", 7, false},  {"e.VSQ", "ALPHA", 7, false}, {"f.VSQ", "Empty", 1, true}};
  for (const auto& q : queries) {
    auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    query->SetQueryName(q.Name);
    query->SetQueryResultType(gqqrt_loc);
    query->SetQueryExecuteType(gqqet_sqlselect);
    query->SetQueryType(gqgqt_SysExecute);
    // The configuration belongs to the query, so what is set here goes into the file with it; the
    // settings therefore have to come before SaveToFile.
    TGClass_GQConfigSysExecute* execute = query->QueryConfig()->ConfigSysExecute();
    execute->SetParentNodeType(gqqn_ProjectQueries);
    execute->SetOrderID(q.Order);
    execute->SetOnlyIfResultsExists(q.OnlyIfResults);
    query->SaveToFile((folder / q.File).string());
  }
  // Runs after the files are written and before the folder is refreshed, since the folder builds
  // its nodes from the list loaded here.
  ReloadGlobalSystemQueries(folder.string());
  FObjects->Refresh(true, false);
  std::vector<std::string> names;
  for (TVOM_Elementar* child : FObjects->ChildNodes())
    if (auto* node = dynamic_cast<TVOMDB_ObjectQuery*>(child); node != nullptr && node->QPrjDefItem->Obj_System)
      names.push_back(UpperCaseAscii(node->GetUserClassName()));
  // The names were turned into capitals because Alpha and ALPHA are the same for this check; what
  // matters is that one of them is left, in the right place.
  EXPECT_EQ(names, (std::vector<std::string>{"FIVE", "ALPHA", "BETA", "FORTY"}));
  // The list of system queries is global, so it is loaded again from another path to keep these
  // six out of later tests.
  ReloadGlobalSystemQueries(PathOf("no-querydef"));
}

TEST_F(ObjectLevelsDemoTest, NodesTellTheDataEditorTheirTypesAndOfferNoEmptyLayoutLists) {
  TVOMDB_Object* object = ObjectNamed(*FAll, "Borehole North 2");
  ASSERT_NE(object, nullptr);
  TGClass_Database& database = *object->GetDatabase();
  // The measurement description names the types of the demonstration object type and one more.
  database.MeasurementDescription = CreateDatabaseMeasurementDescription(database);
  TGClass_MeasurementInvTypes* known = DatabaseMeasurementDescription(database)->GetInvTypes();
  // PRB is added before LOC to show that the result is sorted. FIL is known to the database but
  // not used by the object type, so it must be missing from the object's list.
  const struct {
    const char* Descriptor;
    TMesPointRegType RegType;
    const char* Name;
  } invTypes[] = {{"PRB", mprt_PrbReg, "Sample"}, {"LOC", mprt_LocReg, "Location"}, {"FIL", mprt_FilReg, ""}};
  for (const auto& t : invTypes) {
    TGClass_MeasurementInvType* invType = known->AddInvType(t.Descriptor);
    invType->SetOptions(t.RegType);
    invType->SetPVString(TGClass_MeasurementInvType::PlainDisplayNameIdent, t.Name);
  }
  auto objectInfo = TG_Varnik::CreateRoot<TGClass_DataEditNodeInfo>();
  object->DataEdit_GetNodeInfo(*objectInfo, ColNodeInvTypeFirstOnly);
  EXPECT_EQ(objectInfo->ObjectTypeDesc(), object->ObjectTypeDecriptor());
  EXPECT_FALSE(objectInfo->NodeReadOnly());
  const TGClass_MESEditInvTypes& types = *objectInfo->NodeInvTypes();
  // Only the object type's own types, sorted; without a sample kind dictionary no sample rows.
  ASSERT_EQ(types.Count(), 2);
  EXPECT_EQ(types.InvType(0)->InvTypeDesc(), "LOC");
  EXPECT_EQ(types.InvType(1)->InvTypeDesc(), "PRB");
  EXPECT_EQ(types.InvType(1)->InvTypeName(), "Sample");
  EXPECT_EQ(types.InvType(1)->InvTypeRegType(), mprt_PrbReg);
  EXPECT_EQ(types.InvType(1)->SampleTypeNumber(), 0);

  // A query node tells its first object's type; asked for all, each object's type once.
  auto queryInfo = TG_Varnik::CreateRoot<TGClass_DataEditNodeInfo>();
  // Prepares the query node before its types are asked for; the object node above was asked
  // directly.
  FAll->DataEdit_Prepare();
  FAll->DataEdit_GetNodeInfo(*queryInfo, ColNodeInvTypeAll);
  EXPECT_EQ(queryInfo->ObjectTypeDesc(), FAll->ChildNode(0)->ObjectTypeDecriptor());
  // Results whose IDs were not completed still give their true type, never "???".
  ASSERT_EQ(queryInfo->NodeInvTypes()->Count(), 1);
  EXPECT_EQ(queryInfo->NodeInvTypes()->InvType(0)->InvTypeDesc(), "LOC");
  EXPECT_EQ(queryInfo->NodeInvTypes()->InvType(0)->InvTypeName(), "Location");
  EXPECT_EQ(queryInfo->NodeInvTypes()->InvType(0)->InvTypeRegType(), mprt_LocReg);
  // Asking again with the same info object refills the list and does not append to it, so the
  // count stays 1.
  FAll->DataEdit_GetNodeInfo(*queryInfo, ColNodeInvTypeAll);
  EXPECT_EQ(queryInfo->NodeInvTypes()->Count(), 1);

  // Without favoured layouts (or with an empty list) the nodes offer none.
  EXPECT_EQ(FAll->GetFavouredLayouts(), nullptr);
  EXPECT_EQ(object->GetFavouredLayouts(), nullptr);
  EXPECT_EQ(QueryFavouredLayouts(nullptr, true), nullptr);
  // Comes last because the list of known types filled above belongs to this description and is
  // gone once it is reset.
  database.MeasurementDescription.reset();
}

TEST_F(ObjectLevelsDemoTest, ChangesMadeElsewhereAndEditorListsReachTheirNodes) {
  TVOMDB_Object* first = ObjectNamed(*FAll, "Borehole North 1");
  TVOMDB_Object* second = ObjectNamed(*FAll, "Borehole North 2");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  TGClass_Database& database = *first->GetDatabase();
  // The search starts at the node itself and goes upwards: the object finds the query above it,
  // the query finds itself, and the project, which lies above both, gets null.
  EXPECT_EQ(first->GetLocQueryKnoten(), FAll);
  EXPECT_EQ(FAll->GetLocQueryKnoten(), FAll);
  EXPECT_EQ(FNorth->GetLocQueryKnoten(), nullptr);
  EXPECT_EQ(first->GetMesQueryKnoten(), nullptr);

  // A renamed object renames its own node, not its neighbours.
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  auto object = TGClass_VarnikObject::Empty_Create();
  // Loads a second copy of the object that no node refers to. Its new name can reach the tree only
  // through ObjectNameChanged, which finds the node by the object the copy stands for.
  records->OBJECT_LoadData(database, *object, first->PRJ_ID(), static_cast<std::uint32_t>(first->LOC_ID()));
  object->GENDATA_SetLongName("Borehole North 1 renamed");
  FDemo->ObjectNameChanged(object.get());
  EXPECT_EQ(first->GetUserClassName(), "Borehole North 1 renamed");
  EXPECT_EQ(second->GetUserClassName(), "Borehole North 2");
  FDemo->ObjectNameChanged(nullptr);  // nothing to do

  // The objects of a sample table: "INVID<tab>name" of those whose type has it.
  const std::string samples =
      database.ObjectTypeDefinitions->FindObjectTypeDataStructureDesc(std::string(kDemoObjectType), 9);
  ASSERT_FALSE(samples.empty());
  TStringList lines;
  FAll->MESImportSamples_GetInvIDList(samples, lines);
  std::int32_t demoObjects = 0;
  // The comparison adds 0 or 1, so this counts the objects of the demonstration type. Objects of
  // other types may be among the children and must not get a line.
  for (TVOM_Elementar* child : FAll->ChildNodes()) demoObjects += child->ObjectTypeDecriptor() == kDemoObjectType;
  ASSERT_EQ(lines.Count(), demoObjects);
  EXPECT_EQ(lines[0], first->INV_ID() + "\t" + first->GetUserClassName());

  // A selector's list starts with all data types; other properties get nothing.
  auto selector = TG_Varnik::CreateRoot<TGClass_Selector>();
  TStringList items;
  first->TabList_AddListItems(selector.get(), 2, items);
  ASSERT_GE(items.Count(), 1);
  EXPECT_NE(items[0].find("(All data types)"), std::string::npos);
  TStringList none;
  first->TabList_AddListItems(FAll, 2, none);
  EXPECT_EQ(none.Count(), 0);

  // The short forms of the measuring-point list answer as the full one.
  TStringList invids, names, namesOnly;
  second->MESEdit_GetInvIDList(nullptr, invids, names);
  second->MESEdit_GetInvIDList(nullptr, namesOnly);
  EXPECT_EQ(names, namesOnly);

  // Closing works from a node below the database and affects the whole branch. It stands last
  // because the object nodes belong to that branch; afterwards only the database node is read.
  first->CloseCurrentDatabase();
  EXPECT_FALSE(FDemo->NodeIsOpen());
}

// The system branch's publications and layer queries come from their subsystems' lists; until
// those register, the branch lists nothing.
class TFakePublicationList : public ISystemPublicationList {
 public:
  // The names in the tree come from the file names without folder and extension; the two spellings
  // ".VPC" and ".vpc" check that the case of the extension does not matter.
  std::vector<TSystemPublication> Publications() const override {
    return {{nullptr, "/cfg/First.VPC"}, {nullptr, "/cfg/Second.vpc"}};
  }
  void ReadFromConfig() const override { ++Reads; }
  // Mutable because the interface declares the counted method const.
  mutable int Reads = 0;
};

class TFakeLayerQueryList : public ISystemLayerQueryList {
 public:
  // The folder is written in capitals here and in small letters in SystemFolder, so "Own" counts
  // as a system query only if the comparison ignores case.
  TStringList FileNames() const override { return TStringList{"/sys/QUERYDEF/Own.VLQ", "/user/Mine.VLQ"}; }
  void NewSearch() const override { ++Searches; }
  std::string SystemFolder() const override { return "/sys/querydef/"; }
  mutable int Searches = 0;
};

TEST_F(ObjectTreeTest, PublicationsAndLayerQueriesAreListedFromTheirSubsystems) {
  auto publications = TG_Varnik::CreateRoot<TVOMSY_Publications>();
  publications->ExpandNodeOrBuildChildren();
  EXPECT_TRUE(publications->ChildNodes().empty());

  // The raw pointers are kept to read the counters; ownership passes to the registration below.
  // They can be used until the previous lists are put back at the end.
  auto* fakePublications = new TFakePublicationList;
  auto* fakeLayerQueries = new TFakeLayerQueryList;
  auto oldPublications = RegisterSystemPublicationList(std::unique_ptr<ISystemPublicationList>(fakePublications));
  auto oldLayerQueries = RegisterSystemLayerQueryList(std::unique_ptr<ISystemLayerQueryList>(fakeLayerQueries));
  // A new root, because the first one has already built its empty list of children.
  publications = TG_Varnik::CreateRoot<TVOMSY_Publications>();
  publications->ExpandNodeOrBuildChildren();
  std::vector<std::string> names;
  for (TVOM_Elementar* child : publications->ChildNodes()) names.push_back(child->GetUserClassName());
  EXPECT_EQ(names, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(publications->ChildNode(0)->DefaultMethod, CWT_EditPublication);
  EXPECT_EQ(Idents(*publications->ChildNode(0)), std::vector<std::int32_t>{CWT_EditPublication});
  publications->Refresh(false, false);
  // Counts over the whole test so far: expanding the node read nothing from the configuration, and
  // the refresh did so once.
  EXPECT_EQ(fakePublications->Reads, 1);
  publications->ExpandNodeOrBuildChildren();
  EXPECT_EQ(publications->ChildNodes().size(), 2U);

  // A layer query in the system folder (ignoring case) is only viewed without system editing.
  auto layerQueries = TG_Varnik::CreateRoot<TVOMSY_LayerQueries>();
  layerQueries->ExpandNodeOrBuildChildren();
  ASSERT_EQ(layerQueries->ChildNodes().size(), 2U);
  EXPECT_EQ(layerQueries->ChildNode(0)->GetUserClassName(), "Own");
  // "Own" lies in the system folder and loses the delete row, while "Mine" from the user's folder
  // keeps it.
  EXPECT_EQ(Idents(*layerQueries->ChildNode(0)), std::vector<std::int32_t>{CWT_VLQEdit});
  EXPECT_EQ(Idents(*layerQueries->ChildNode(1)), (std::vector<std::int32_t>{CWT_VLQEdit, CWT_VLQDelete}));
  layerQueries->Refresh(false, false);
  EXPECT_EQ(fakeLayerQueries->Searches, 1);

  // Puts the former lists back so that later tests do not see the fakes. The counters had to be
  // read before this point, because the fakes go with their registration.
  RegisterSystemPublicationList(std::move(oldPublications));
  RegisterSystemLayerQueryList(std::move(oldLayerQueries));
}

}  // namespace
}  // namespace varnik
