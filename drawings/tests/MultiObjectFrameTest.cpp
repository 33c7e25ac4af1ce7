// The multi-object frame: its classes and a graphic file round trip, the positions and names of
// its objects, the reference elevation over the positions its children use, the binding's option
// bits, storing in a layout without objects or project, and moved projects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "graphics/elements/FrameDataSource.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/ProjectNode.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/PositionFrames.h"
#include "model/documents/DocumentStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {
namespace {

// A child that uses the frame positions it is given ("0": all objects).
class TPositionsElement : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  // Hands the frame the positions as text. They count from 1, so {"2", "3"} asks for the second
  // and third object, and an empty list means that this child uses none.
  void MFrameGetUsedObjects(TStringList& IDList) override {
    for (const std::string& position : Positions) IDList.Add(position);
  }
  std::vector<std::string> Positions;
};

VARNIK_CLASS_DEFINE(TPositionsElement, TGClass_GraphicElementar, "TPositionsElement")

class MultiObjectFrameTest : public TDrawingTest {
 protected:
  MultiObjectFrameTest() : TDrawingTest("multi-frame") {
    // The type BOHRUNG reads its data from the table GEN. NewObject fills LONGNAME and ZCOORDB
    // there, so both fields must be declared before an object is made.
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"}, kTestMainTab);
  }

  std::unique_ptr<TGClass_VarnikObject> NewObject(std::uint32_t ALocationID, double AElevation) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", ALocationID, *FDefinitions, "BOHRUNG");
    object->GENDATA_SetLongName("Long " + std::to_string(ALocationID));
    // NaN leaves ZCOORDB unwritten; that is how a test case describes an object without an
    // elevation.
    if (!std::isnan(AElevation)) object->GENDATA_SetFieldContentReal("ZCOORDB", AElevation, true);
    return object;
  }

  // A result of locations 1..ACount of project PRJ001 named B1..Bn.
  static std::unique_ptr<TGClass_GQResult> NewResult(std::int32_t ACount, std::string_view AProject = "PRJ001") {
    auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
    auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    project->SetPrjID(AProject);
    project->SetPrjDatabaseName("Demo");
    result->CheckAddProject(*project);
    // Locations start at 1 and the names follow them. With ACount 0 the result still carries its
    // project but no objects, which the tests use as an empty result.
    for (std::int32_t i = 1; i <= ACount; ++i)
      result->Objects()->AddLocationObject(AProject, i, "B" + std::to_string(i));
    return result;
  }

  TGClass_MObjectFrame* AddFrame(TGClass_Graphic& AGraphic) {
    TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
    // The new frame is handed to the graphic's object list and the caller gets a plain pointer, so
    // the pointer must not be used after the graphic is gone.
    return objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
  }

  // The objects put into the frame's cache, so that no position needs a database.
  void CacheObjects(TGClass_MObjectFrame& AFrame, const std::vector<double>& AElevations) {
    // Entry i becomes location i + 1, matching the numbering of NewResult: {10.0, 20.0} gives
    // location 1 at 10.0 and location 2 at 20.0. A list shorter than the result leaves the later
    // positions uncached.
    for (std::size_t i = 0; i < AElevations.size(); ++i)
      AFrame.ObjectsCache()->AddObjectFrameEmbeddedVarnikObject(NewObject(static_cast<std::uint32_t>(i + 1), AElevations[i]));
  }

  TPositionsElement* AddChild(TGClass_MObjectFrame& AFrame, std::vector<std::string> APositions) {
    TGClass_GraphicObjects* objects = AFrame.GroupObjects();
    auto* child = objects->InsertItem(TG_Varnik::CreateWithParent<TPositionsElement>(objects));
    child->Positions = std::move(APositions);
    return child;
  }

  static std::unique_ptr<TGClass_Graphic> Reloaded(TGClass_Graphic& AGraphic) {
    TVarnikStream stream;
    AGraphic.SaveVarnikClassToStream(stream);
    // Writing leaves the stream behind the last byte, so it must go back to the start before
    // loading.
    stream.SetPosition(0);
    auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  }

  // Looks only at the top level of the graphic, not inside groups, and returns null when no frame
  // is there. The pointer belongs to the graphic passed in.
  static TGClass_MObjectFrame* FirstFrame(const TGClass_Graphic& AGraphic) {
    const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
    for (std::int32_t i = 0; i < objects->Count(); ++i)
      if (auto* frame = dynamic_cast<TGClass_MObjectFrame*>(objects->ElementAt(i))) return frame;
    return nullptr;
  }

  // Copies the identifiers into a vector so that two frames can be compared, and a mismatch
  // printed, with a plain EXPECT_EQ.
  static std::vector<std::string> ObjectIdents(TGClass_MObjectFrame& AFrame) {
    TStringList ids;
    AFrame.DATA_GetObjectIDList(ids);
    std::vector<std::string> idents;
    for (std::int32_t i = 0; i < ids.Count(); ++i) idents.push_back(ids[i]);
    return idents;
  }

  // The expected names and hints are English texts, so the message table is set for the lifetime
  // of each test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Member initialisers run before the constructor body, so the definitions already exist when the
  // body adds the type and table to them.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
};

TEST_F(MultiObjectFrameTest, ClassesAndGraphicRoundTrip) {
  for (std::uint16_t id : {kMObjectFrameClassID, kMObjectFrameParamsClassID, kMObjectFramePropertiesClassID,
                           kMObjectFrameElevationClassID})
    EXPECT_EQ(CreateRootByClassID(id)->VarnikClass().ClassID(), id);

  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_MObjectFrame* frame = AddFrame(*graphic);
  EXPECT_EQ(frame->Ident(), GLOT_MObjectFrame);
  EXPECT_EQ(frame->GroupObjects()->SortID, 3);
  EXPECT_EQ(frame->FrameProperties()->SortID, 2);
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), GLMCon_ResultObjects);
  EXPECT_EQ(frame->GetUserClassName(), "Multi object frame");
  EXPECT_EQ(frame->GetIconImageIndex(), 248);
  EXPECT_FALSE(frame->DATA_HasData());

  // The result is a temporary that ends with this statement. The frame has to hold the objects
  // itself, or the checks below would read freed data.
  ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(3).get(), nullptr, 0));
  frame->FrameParams()->ProjectParams()->SetPrjID("PRJ001");
  frame->FrameElevation()->SetAlignElevation(true);
  frame->FrameElevation()->SetStartElevation(55.5);
  std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
  TGClass_MObjectFrame* back = FirstFrame(*loaded);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(ObjectIdents(*back), ObjectIdents(*frame));
  EXPECT_EQ(back->GetDATA_ObjectCount(), 3);
  EXPECT_EQ(back->FrameParams()->ProjectParams()->PrjID(), "PRJ001");
  EXPECT_TRUE(back->FrameElevation()->AlignElevation());
  EXPECT_DOUBLE_EQ(back->FrameElevation()->StartElevation(), 55.5);
  // The icon index is not fixed: the fresh frame above gave 248, this bound and reloaded one gives
  // 126.
  EXPECT_EQ(back->GetIconImageIndex(), 126);
  // Saving both graphics and comparing the bytes also catches a stored value that changes on
  // loading but has no check of its own above.
  TVarnikStream first, second;
  graphic->SaveVarnikClassToStream(first);
  loaded->SaveVarnikClassToStream(second);
  EXPECT_EQ(first.Bytes(), second.Bytes());
}

// Names and hints count from 1 (0 is all objects); objects count from 0; nothing here loads.
TEST_F(MultiObjectFrameTest, PositionsNamesAndHints) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_MObjectFrame* frame = AddFrame(*graphic);
  ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(3).get(), nullptr, 0));
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 3);
  // Only location 1 is cached although the result has three objects. This lets the cases below
  // tell a loaded object from one known by name alone.
  CacheObjects(*frame, {1.0});

  struct TCase {
    std::int32_t Index;
    std::string Name, Hint;
  };
  // Position 1 is cached, so its hint adds the long name; position 2 is not, so its hint stops at
  // the short name. Position 4 lies past the three objects and -1 before them, and both give the
  // "no object" text. Position 0 has a name but no current object to hint at.
  for (const TCase& c : std::vector<TCase>{{0, "All objects", "no object"},
                                           {1, "B1", "Current: B1 - Long 1"},
                                           {2, "B2", "Current: B2"},
                                           {4, "no object", "no object"},
                                           {-1, "no object", "no object"}}) {
    SCOPED_TRACE(c.Index);
    EXPECT_EQ(frame->DATA_GetObjectName(c.Index), c.Name);
    // The hint may go on after the expected text, so only its beginning is compared. A hint that
    // is too short still fails, because substr then returns less than the expected text.
    EXPECT_EQ(frame->DATA_GetMessPointNameHint(1, c.Index, 0).substr(0, c.Hint.size()), c.Hint);
  }
  // Still one entry: asking for the name and hint of position 2 did not add its object to the
  // cache.
  EXPECT_EQ(frame->ObjectsCache()->VarnikObjects()->EntryCount(), 1);

  EXPECT_EQ(frame->DATA_GetObject(-1), nullptr);
  EXPECT_EQ(frame->DATA_GetObject(3), nullptr);
  // Compares pointers: the frame returns the cached object itself, not a second instance.
  EXPECT_EQ(frame->DATA_GetObject(0), frame->ObjectsCache()->VarnikObjects()->Entry(0)->LoadedObject());
  EXPECT_EQ(frame->GetDATA_ObjectINVID(), "PRJ0010001???000");
  TGQResultObjectType type = tmofot_mespoint;
  // The outputs start with wrong values, so the checks prove that the call writes all three, the
  // empty measuring point included.
  std::string objectID = "x", mesPoint = "x";
  frame->DATA_GetObjectIdentifiers(0, type, objectID, mesPoint);
  EXPECT_EQ(type, tmofot_location);
  EXPECT_EQ(objectID.substr(0, 10), "PRJ0010001");
  EXPECT_EQ(mesPoint, "");
  // No configured database: a missing object gives nil outside the primary calculation too.
  frame->DATA_GetObjectIdentifiers(1, type, objectID, mesPoint);
  // Index 1 is the uncached second object. The identifier of the previous call must be cleared, or
  // a caller would go on working with object 1.
  EXPECT_EQ(objectID, "");
  frame->FrameParams()->CurrentSelectedObjectINVID = "PRJ0010002???000";
  EXPECT_EQ(frame->GetDATA_SelectedObjectINVID(), "PRJ0010002???000");
}

TEST_F(MultiObjectFrameTest, ReferenceElevationOverTheUsedPositions) {
  const double nan = std::nan("");
  struct TCase {
    const char* Name;
    std::vector<double> Elevations;
    std::vector<std::string> Used;
    bool Align, User;
    bool Result, Found;
    double Elevation, FrameElevation;
    bool FrameResult;
  };
  // The reference is the highest elevation among the used positions: {102.5, 98.0, NaN} gives
  // 102.5, while positions 2 and 3 of {102.5, 98.0, 99.0} give 99.0. Result only says that
  // alignment is on; Found says that some used object had an elevation. That is why the NaN case
  // expects true, false and 0. With a user start elevation the calculation still yields 102.5, but
  // the children get 12.0.
  for (const TCase& c : std::vector<TCase>{
           {"all objects, NaN never wins", {102.5, 98.0, nan}, {"0"}, true, false, true, true, 102.5, 102.5, true},
           {"only NaN", {nan, nan}, {"0"}, true, false, true, false, 0, 0, false},
           {"only the used positions", {102.5, 98.0, 99.0}, {"2", "3"}, true, false, true, true, 99.0, 99.0, true},
           {"no child uses any", {102.5}, {}, true, false, true, false, 0, 0, false},
           {"user start elevation", {102.5}, {"0"}, true, true, true, true, 102.5, 12.0, true},
           {"alignment off", {102.5}, {"0"}, false, true, false, false, 0, 0, false},
       }) {
    SCOPED_TRACE(c.Name);
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TGClass_MObjectFrame* frame = AddFrame(*graphic);
    // The result gets as many objects as there are elevations, so each position has a cached
    // object and none has to be loaded.
    ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(static_cast<std::int32_t>(c.Elevations.size())).get(), nullptr, 0));
    CacheObjects(*frame, c.Elevations);
    AddChild(*frame, c.Used);
    frame->FrameElevation()->SetAlignElevation(c.Align);
    frame->FrameElevation()->SetUserStartElevation(c.User);
    frame->FrameElevation()->SetStartElevation(12.0);
    // Starting at -1 shows that the call sets the elevation to 0 itself when it finds none.
    double elevation = -1;
    EXPECT_EQ(frame->CalcFrameElevation(elevation), c.Result);
    EXPECT_EQ(frame->ElevationFound, c.Found);
    EXPECT_DOUBLE_EQ(elevation, c.Elevation);
    // The calculation stores it; the children read it through operation 18.
    frame->DATA_ConnectToDrawElements();
    double frameElevation = -1;
    EXPECT_EQ(frame->DATA_GetMFrameElevation(frameElevation), c.FrameResult);
    // When the call reports no elevation, the output value is left unchecked.
    if (c.FrameResult) {
      EXPECT_DOUBLE_EQ(frameElevation, c.FrameElevation);
    }
    // Unchanged objects: no change to report.
    EXPECT_FALSE(frame->CheckFrameElevationChange());
  }
}

TEST_F(MultiObjectFrameTest, ElevationChangeIsNoticed) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_MObjectFrame* frame = AddFrame(*graphic);
  ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(2).get(), nullptr, 0));
  CacheObjects(*frame, {10.0, 20.0});
  // With position 1 alone in use, the 20.0 of the second object must not count, so the stored
  // maximum is 10.0.
  TPositionsElement* child = AddChild(*frame, {"1"});
  frame->FrameElevation()->SetAlignElevation(true);
  frame->DATA_ConnectToDrawElements();
  EXPECT_DOUBLE_EQ(frame->MaxElevation, 10.0);
  // Only the child's choice changes here, not the objects. Position 0 brings in both of them, and
  // the maximum rises from 10.0 to 20.0.
  child->Positions = {"0"};
  EXPECT_TRUE(frame->CheckFrameElevationChange());
  // The check does more than compare: after it reports the change, MaxElevation already holds the
  // new value without another DATA_ConnectToDrawElements.
  EXPECT_DOUBLE_EQ(frame->MaxElevation, 20.0);
}

TEST_F(MultiObjectFrameTest, ThePositionIsEditedInTheGroupFrame) {
  auto frame = TG_Varnik::CreateRoot<TGClass_MObjectFrame>();
  EXPECT_EQ(frame->GetPositionFrameClass(), &TGFrame_ComplexGroupPos::StaticVarnikClass());
  ASSERT_NE(frame->GetBasic(), nullptr);
  // The frame and its basic part must name the same editor class. Class descriptors are compared
  // by address.
  EXPECT_EQ(&frame->GetBasic()->GetFrameClass(), &TGFrame_ComplexGroupPos::StaticVarnikClass());
}

TEST_F(MultiObjectFrameTest, BindingOptionBits) {
  auto frame = TG_Varnik::CreateRoot<TGClass_MObjectFrame>();
  auto* queries = dynamic_cast<TGClass_GQSingleQueries*>(frame->GetDATA_FrameQueries());
  ASSERT_NE(queries, nullptr);
  TGClass_GQSingleQuery* query = queries->AddSingleQuery();
  query->SetQueryName("Q");
  // The condition takes its value at run time, and RuntimeParam holds that value. The cases below
  // watch whether binding a result clears it.
  TGClass_GQAnd* condition = query->Where()->AddOr()->AddAnd("VARNIK_LOC_LOCREG.NAME", "=:?", false);
  frame->FrameParams()->ProjectParams()->SetPrjID("PRJ001");

  struct TCase {
    std::uint32_t Options;
    bool EmptyResult;
    bool Bound, ParamsKept;
    std::int32_t Count;
  };
  // Bit 1 appends to the objects already there, bit 2 keeps the runtime parameters. Appending two
  // bits of evidence: {0, empty} clears objects and parameters, {2, empty} clears only the
  // objects, and {1, empty} keeps the parameters even without bit 2.
  for (const TCase& c : std::vector<TCase>{{0, false, true, false, 2},
                                           {2, false, true, true, 2},
                                           {0, true, false, false, 0},
                                           {2, true, false, true, 0},
                                           // Appending clears nothing: an empty result leaves the objects.
                                           {1, true, false, true, 3},
                                           {3, true, false, true, 3}}) {
    SCOPED_TRACE(c.Options);
    // Binding with options 0 gives each case three objects to start from. It also resets the
    // connection type and the runtime parameter, so both are set again afterwards and not before.
    ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(3).get(), nullptr, 0));
    frame->FrameParams()->SetConnectionType(GLMCon_Project);
    condition->RuntimeParam = "X";
    // The return value tells whether the new result held objects, not whether the frame changed:
    // an empty result with options 0 returns false and still empties the frame.
    EXPECT_EQ(frame->DATA_ConnectDataClass(NewResult(c.EmptyResult ? 0 : 2).get(), nullptr, c.Options), c.Bound);
    EXPECT_EQ(condition->RuntimeParam, c.ParamsKept ? "X" : "");
    EXPECT_EQ(frame->GetDATA_ObjectCount(), c.Count);
    // Without the append bit the frame switches to result objects, even for an empty result; with
    // it the project connection stays.
    EXPECT_EQ(frame->FrameParams()->ConnectionType(), (c.Options & 1) != 0 ? GLMCon_Project : GLMCon_ResultObjects);
    // Clearing keeps the project parameters.
    EXPECT_EQ(frame->FrameParams()->ProjectParams()->PrjID(), "PRJ001");
  }
  EXPECT_FALSE(frame->DATA_ConnectDataClass(nullptr, nullptr, 0));
  EXPECT_FALSE(frame->DATA_ConnectDataClass(frame->FrameParams(), nullptr, 0));
  // The last case left three objects in the frame, so a refused binding with options 0 clears them
  // as well.
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 0);
}

TEST_F(MultiObjectFrameTest, LayoutStoresNeitherObjectsNorProject) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  TGClass_MObjectFrame* frame = AddFrame(*graphic);
  ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(3).get(), nullptr, 0));
  frame->FrameParams()->SetConnectionType(GLMCon_Project);
  frame->FrameParams()->ProjectParams()->SetPrjID("PRJ001");
  // The link option is part of the layout itself. It must survive the reload, so that the loaded
  // frame still accepts a project although it names none.
  frame->FrameParams()->ObjectFrameLinkOptions()->SetLinkProject(true);
  std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
  TGClass_MObjectFrame* back = FirstFrame(*loaded);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(back->FrameElements()->Projects()->Count(), 0);
  // The project ID and the connection type come back at their defaults, while the link option set
  // beside them is kept.
  EXPECT_EQ(back->FrameParams()->ProjectParams()->PrjID(), "");
  EXPECT_EQ(back->FrameParams()->ConnectionType(), GLMCon_ResultObjects);
  EXPECT_TRUE(back->GetDATA_AllowProjectConnection());
  // The frame in memory keeps both.
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 3);
  EXPECT_EQ(frame->FrameElements()->Projects()->Count(), 1);
  EXPECT_EQ(frame->FrameParams()->ProjectParams()->PrjID(), "PRJ001");
  EXPECT_EQ(frame->FrameParams()->ConnectionType(), GLMCon_Project);
  EXPECT_EQ(frame->OriginalFrameParams, nullptr);

  // Outside a layout the binding is written.
  graphic->SetIsLayout(false);
  // The reloaded graphic lives only until the end of this statement, so the frame pointer must not
  // be stored for later use.
  EXPECT_EQ(FirstFrame(*Reloaded(*graphic))->GetDATA_ObjectCount(), 3);
}

TEST_F(MultiObjectFrameTest, PrimaryCalculationInALayoutClearsTheFrame) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_MObjectFrame* frame = AddFrame(*graphic);
  ASSERT_TRUE(frame->DATA_ConnectDataClass(NewResult(2).get(), nullptr, 0));
  CacheObjects(*frame, {10.0, 30.0});
  AddChild(*frame, {"0"});
  frame->FrameElevation()->SetAlignElevation(true);
  TMeasuringContext dc;
  // The second argument selects the primary calculation. Clearing needs both conditions: this run
  // is primary but not in a layout, the next is in a layout but not primary, and both keep the two
  // objects. Only the third run meets both.
  graphic->CalcAllDraw(&dc, true);
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 2);
  EXPECT_DOUBLE_EQ(frame->MaxElevation, 30.0);
  graphic->SetIsLayout(true);
  graphic->CalcAllDraw(&dc, false);
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 2);
  graphic->CalcAllDraw(&dc, true);
  EXPECT_EQ(frame->GetDATA_ObjectCount(), 0);
  // The cached objects go together with the object list, so no stale object remains for a later
  // binding.
  EXPECT_EQ(frame->ObjectsCache()->VarnikObjects()->EntryCount(), 0);
}

TEST_F(MultiObjectFrameTest, MovedProjectRewritesIdentsAndProjects) {
  auto frame = TG_Varnik::CreateRoot<TGClass_MObjectFrame>();
  // A count of 0 sets up the project alone, so that location 7 can be added as its only object.
  auto result = NewResult(0, "ABC123");
  result->Objects()->AddLocationObject("ABC123", 7, "B7");
  auto other = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  other->SetPrjID("OTH001");
  other->SetPrjDatabaseName("Demo");
  result->CheckAddProject(*other);
  // The same location number in a second project: the two identifiers differ only in their project
  // part, which shows that the rewrite goes by project.
  result->Objects()->AddLocationObject("OTH001", 7, "O7");
  ASSERT_TRUE(frame->DATA_ConnectDataClass(result.get(), nullptr, 0));

  auto change = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();
  change->SetDstDatabasename("Archive");
  change->SetSrcProjectID("ABC123");
  change->SetDstProjectID("XYZ789");
  change->SetSrcObjectID(7);
  change->SetDstObjectID(13);
  frame->ChangeInternalDocumentLinks(*change);
  EXPECT_EQ(ObjectIdents(*frame), (std::vector<std::string>{"XYZ7890007???000", "OTH0010007???000"}));

  // Without a project ID only the database names change.
  change->SetSrcProjectID("");
  frame->ChangeInternalDocumentLinks(*change);
  TGClass_ProjectList* projects = frame->FrameElements()->Projects();
  // Both projects are expected to name the new database, since no source project ID narrows the
  // change.
  for (std::int32_t i = 0; i < projects->Count(); ++i)
    EXPECT_EQ(dynamic_cast<TGClass_ProjectParams*>(projects->At(i))->PrjDatabaseName(), "Archive");
  EXPECT_EQ(ObjectIdents(*frame).at(1), "OTH0010007???000");
}

// The graphic keeps the shared definitions every frame's objects name, a frame inside a group too.
TEST_F(MultiObjectFrameTest, FramesNameTheDefinitionsTheirObjectsUse) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_MObjectFrame* frame = AddFrame(*graphic);
  CacheObjects(*frame, {1.0, 2.0});
  // Gives the second object definitions of its own, while the first keeps the identifier it was
  // created with.
  frame->ObjectsCache()->VarnikObjects()->Entry(1)->LoadedObject()->Params()->SetObjectTypeDefinitionsCacheGUID("G-2");
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* group = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_GraphicGroup>(objects));
  auto* inner = group->GroupObjects()->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(group->GroupObjects()));
  CacheObjects(*inner, {3.0});
  inner->ObjectsCache()->VarnikObjects()->Entry(0)->LoadedObject()->Params()->SetObjectTypeDefinitionsCacheGUID("G-3");
  TStringList guids;
  frame->DATA_AddObjectTypeDefinitionsGUIDs(guids);
  // The inner frame is never asked directly, so "G-3" can only arrive if the group passes the
  // request on to its children.
  group->DATA_AddObjectTypeDefinitionsGUIDs(guids);
  EXPECT_GE(guids.IndexOf("G-2"), 0);
  EXPECT_GE(guids.IndexOf("G-3"), 0);
  // Three entries: "G-2", "G-3" and the one from the outer frame's first object, which was left
  // unchanged.
  EXPECT_EQ(guids.Count(), 3);
}

TEST_F(MultiObjectFrameTest, StartElevationSelectorOnlyWhenTheUserSetsIt) {
  auto frame = TG_Varnik::CreateRoot<TGClass_MObjectFrame>();
  std::unique_ptr<TG_Varnik> selector = CreateRootByClassID(kQVC_MFrameStartElevationClassID);
  ASSERT_NE(selector, nullptr);
  // A fresh frame does not offer itself as handler, so a start elevation that would have no effect
  // cannot be edited.
  EXPECT_EQ(frame->QView_IAmQVClassHandler(*selector), nullptr);
  EXPECT_FALSE(frame->QView_PrepareConfigClass(*selector));
  frame->FrameElevation()->SetAlignElevation(true);
  frame->FrameElevation()->SetUserStartElevation(true);
  frame->FrameElevation()->SetStartElevation(40);
  // With alignment and user start elevation both switched on, the frame itself answers for the
  // selector and can fill it.
  EXPECT_EQ(frame->QView_IAmQVClassHandler(*selector), frame.get());
  EXPECT_TRUE(frame->QView_PrepareConfigClass(*selector));
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

// A frame binds to a database node only when it links databases, else to a project node when it
// links projects; the project node's parameters become the frame's.
TEST_F(MultiObjectFrameTest, BindingToObjectManagerNodesFollowsTheLinkOptions) {
  // The data source is shared by the whole process, so the previous one is taken out here and put
  // back at the end. Only EXPECT checks lie between, so a failed check does not skip the
  // restoring.
  std::unique_ptr<IFrameDataSource> previous = RegisterFrameDataSource(nullptr);
  RegisterDrawingFrameDataSource();
  auto database = TG_Varnik::CreateRoot<TVOMDB_Database>();
  auto* project = database->AddChildNode<TVOMDB_Project>();
  project->ProjectParams->SetPrjID("PRJ001");
  // A node that is neither a database nor a project, to show that a frame linking projects does
  // not accept just any child of the database.
  auto* folder = database->AddChildNode<TVOMDB_Objects>();
  auto databaseFrame = TG_Varnik::CreateRoot<TGClass_MObjectFrame>();
  databaseFrame->FrameParams()->ObjectFrameLinkOptions()->SetLinkDatabase(true);
  auto projectFrame = TG_Varnik::CreateRoot<TGClass_MObjectFrame>();
  projectFrame->FrameParams()->ObjectFrameLinkOptions()->SetLinkProject(true);
  const struct {
    TGClass_MObjectFrame* Frame;
    TG_Varnik* Node;
    bool Bound;
  } cases[] = {{databaseFrame.get(), database.get(), true}, {databaseFrame.get(), project, false},
               {projectFrame.get(), database.get(), false}, {projectFrame.get(), folder, false},
               {projectFrame.get(), project, true}};
  // The cases share the two frames and run in order. The project frame is bound by its last case,
  // after two refusals, and the checks below read the state that this leaves.
  for (const auto& c : cases) EXPECT_EQ(c.Frame->DATA_CheckConnectVOMDB(c.Node), c.Bound) << c.Node->ClassName();
  // A closed database binds without connecting; the project node connects its project.
  EXPECT_FALSE(databaseFrame->GetDATA_DatabaseConnected());
  EXPECT_TRUE(projectFrame->GetDATA_ProjectConnected());
  EXPECT_EQ(projectFrame->FrameParams()->ProjectParams()->PrjID(), "PRJ001");
  RegisterFrameDataSource(std::move(previous));
}

}  // namespace
}  // namespace varnik
