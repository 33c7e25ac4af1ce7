// The document services of a graphic: the first calculation and its closing steps, copies,
// layout-list look-ups, version names, the passes to frames and elements, layer counts, extents,
// the unselected look-ups and the delete by layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/VarnikError.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/MultiSelection.h"
#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {
namespace {

// What the recording elements, groups and fakes saw, in order.
std::vector<std::string> GEvents;

// An element that records the document's calls and answers what a test sets.
class TRecordingElement : public TTestElement {
  VARNIK_TEST_CLASS(TRecordingElement, TTestElement, "TGClass_RecordingElement")

 public:
  // The event is recorded before the throw, so a library that fails to load still leaves its
  // trace. A test can thus tell an element that was asked and failed from one that was never
  // asked.
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override {
    GEvents.push_back("signs " + ElementName() + " '" + std::string(ChangeVARNDEF) + "'");
    if (FailSigns) throw EVarnikError::CreateResFmt(1631, {});
  }
  void CalcDraw(TDeviceContext*) override { GEvents.push_back("calc " + ElementName()); }
  void CalcWorldCoord() override { GEvents.push_back("world " + ElementName()); }
  bool LanguageChangedNeedsDATARefresh() override { return NeedsDataRefresh; }
  bool DOCUMENTS_ADCDataChanged(TG_Varnik*) override {
    GEvents.push_back("documents " + ElementName());
    return DocumentsChanged;
  }
  bool DisableMFrameObjektListWork() override { return DisablesObjectList; }
  bool BeforeUserDelete() override {
    GEvents.push_back("delete " + ElementName());
    return true;
  }
  // An OnlyLayer of -1 stands for all layers. The element only ever adds itself.
  void CreateOutPutCollection(const TGL_DrawOptions& DrawOpt, std::vector<TG_Varnik*>& Collection) override {
    if (DrawOpt.OnlyLayer == -1 || DrawOpt.OnlyLayer == Layer()) Collection.push_back(this);
  }

  // Every flag starts out off, so an element departs from plain behaviour only where a test sets
  // one.
  bool FailSigns = false;
  bool NeedsDataRefresh = false;
  bool DocumentsChanged = false;
  bool DisablesObjectList = false;
};

// A group that records its update after a deletion.
class TRecordingGroup : public TTestGroup {
  VARNIK_TEST_CLASS(TRecordingGroup, TTestGroup, "TGClass_RecordingGroup")

 public:
  // The child is recorded only as present or not. The delete test relies on this: "child updated
  // none 0" is an update without a child and with type 0.
  void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) override {
    GEvents.push_back("child updated " + std::string(AChild == nullptr ? "none" : "child") + " " +
                      std::to_string(AUpdateType));
  }
  // Calculation and document questions are recorded as for TRecordingElement, but signs, world
  // coordinates and deletion are not overridden here. A group therefore adds no "signs", "world"
  // or "delete" events of its own to the lists the tests compare.
  void CalcDraw(TDeviceContext*) override { GEvents.push_back("calc " + ElementName()); }
  bool DOCUMENTS_ADCDataChanged(TG_Varnik*) override {
    GEvents.push_back("documents " + ElementName());
    return DocumentsChanged;
  }
  bool DocumentsChanged = false;
};

// The frames' side, recording what the graphic passes on.
class TRecordingFrames final : public IGraphicFrameServices {
 public:
  // The answer hangs on the element's name: only one called "joined" holds object P1/7. The event
  // begins with "connected?", so a search for "connect " with its trailing space does not pick it
  // up.
  bool HasConnectedObject(TG_Varnik& AFrame, std::string_view APrjID, std::int16_t ALocID) const override {
    GEvents.push_back("connected? " + ElementName(AFrame) + " " + std::string(APrjID) + "/" + std::to_string(ALocID));
    return ElementName(AFrame) == "joined" && APrjID == "P1" && ALocID == 7;
  }
  // Any node gets the identity P1/7, the same one that HasConnectedObject accepts. That lets
  // UpdateJoinedObjectFromVOM find the frame named "joined" whatever node a test passes in.
  bool ObjectManagerElementIdentity(const TG_Varnik&, std::string& APrjID, std::int16_t& ALocID) const override {
    APrjID = "P1";
    ALocID = 7;
    return true;
  }
  void ChangeInternalDocumentLinks(TG_Varnik& AFrame, const TGClass_DocumentLinksChangeInfo&) const override {
    GEvents.push_back("links " + ElementName(AFrame));
  }
  // True means the elevation change was dealt with. A test picks this answer by naming its group
  // "frame"; any other name gives false, and the ordinary update of the group is then expected.
  bool CheckFrameElevationChange(TG_Varnik& AGroup) const override {
    GEvents.push_back("elevation " + ElementName(AGroup));
    return ElementName(AGroup) == "frame";
  }
  void LegendCalcAfterElementDelete(TG_Varnik& AGroup) const override {
    GEvents.push_back("legend " + ElementName(AGroup));
  }
};

// The frame data source with the recording frames.
class TRecordingDataSource final : public IFrameDataSource {
 public:
  IGraphicFrameServices& FrameServices() const override { return FFrames; }

 private:
  // Mutable because FrameServices is const yet hands out a non-const reference to this member.
  mutable TRecordingFrames FFrames;
};

class TRecordingGroupData final : public IGraphicGroupData {
 public:
  // The flag shows up in the event text, so a test can tell a refresh that drops the query
  // parameters from one that keeps them.
  void DATA_Refresh(TG_Varnik& AGroup, bool ClearFrameQueryParams) const override {
    GEvents.push_back("refresh " + ElementName(AGroup) + (ClearFrameQueryParams ? " cleared" : ""));
  }
};

// A frame element whose connection records what it is bound to.
class TRecordingFrame : public TRecordingElement, public IVarnikFrameConnection {
  VARNIK_TEST_CLASS(TRecordingFrame, TRecordingElement, "TGClass_RecordingFrame")

 public:
  // Only the presence of each argument is recorded. A connection with an object, but with neither
  // query nor options, reads "connect <name> to object".
  void DATA_ConnectDataClassCalc(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                 TClassConnectOptions AConnectOptions) override {
    GEvents.push_back("connect " + ElementName() + (ADataClass != nullptr ? " to object" : "") +
                      (AVOMSingleQuery != nullptr ? " with query" : "") + (AConnectOptions.Empty() ? "" : " with options"));
  }
  bool DATA_CheckConnectVOMDB(TG_Varnik*) override { return false; }
  void DATA_CheckExecuteMasterFrameQuery() override {}
  void DATA_ConnectAndCalcDrawElements() override {}
  void DATA_Clear(bool) override {}
};

// A section and a site plan, recording the document links they are asked to change.
class TRecordingSection : public TG_Varnik, public IVarnikSection, public IVarnikSitePlan {
  VARNIK_TEST_CLASS(TRecordingSection, TG_Varnik, "TGClass_RecordingSection")

 public:
  // Without a scene the function returns false and leaves AName alone, which makes the caller go
  // on to the next section. The question is recorded either way, so a test sees how far the search
  // went.
  bool FindSectionSceneName(std::int32_t, std::int32_t ASceneID, std::string& AName) const override {
    GEvents.push_back("scene " + std::to_string(ASceneID) + " of " + Name);
    if (Scene.empty()) return false;
    AName = Scene;
    return true;
  }
  void ObjectsFromLayoutOverview(TG_Varnik*) override {}
  TG_Varnik* QView_IAmQVClassHandler(TG_Varnik&) override { return nullptr; }
  bool QView_PrepareConfigClass(TG_Varnik&) override { return false; }
  void QView_DoPropChange(TG_Varnik&, std::int32_t) override {}
  // Declaring this overload hides the base class's functions of the same name; the
  // using-declaration after it brings them back into scope.
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) override {
    GEvents.push_back("links " + Name);
  }
  using TG_Varnik::ChangeInternalDocumentLinks;
  std::string Name;
  std::string Scene;  // the scene name it knows; empty: none
};

// A layout list answering from its descriptions, recording what it is asked.
class TTestLayoutList : public TG_Varnik, public IVarnikLayoutList {
  VARNIK_TEST_CLASS(TTestLayoutList, TG_Varnik, "TGClass_TestLayoutList")

 public:
  // The comparison is exact, and an empty description matches an empty name. One test stores such
  // a description on purpose, to show that the graphic never passes an empty name on.
  bool HasLayoutInLayoutList(std::string_view ADescription) const override {
    GEvents.push_back("asked '" + std::string(ADescription) + "'");
    return std::find(Descriptions.begin(), Descriptions.end(), ADescription) != Descriptions.end();
  }
  TG_Varnik* LayoutListPictureByName(std::string_view) const override { return nullptr; }
  std::vector<std::string> Descriptions;
};

class TRecordingReset final : public IChooseRenameDatabases {
 public:
  void ResetChooseRenameDatabases() const override { GEvents.push_back("reset databases"); }
};

class GraphicDocumentServicesTest : public TGraphicTest {
 protected:
  // GEvents is global and outlives each test, so it is emptied first. Registering the recording
  // source returns the one that was in place, which is kept until the destructor puts it back.
  GraphicDocumentServicesTest() {
    GEvents.clear();
    FOldDataSource = RegisterFrameDataSource(std::make_unique<TRecordingDataSource>());
    FDataFakes = std::make_unique<TFrameDataSourceFakes>(
        TFrameDataFakes{.ChooseRenameDatabases = std::make_unique<TRecordingReset>()});
    FExtensionFakes = std::make_unique<TDrawingExtensionsFakes>(
        TDrawingExtensionFakes{.GroupData = std::make_unique<TRecordingGroupData>()});
  }
  // The fakes go in the reverse order of their creation, and the former data source returns last.
  // Tests may already have reset FDataFakes or registered a null source; resetting an empty
  // pointer does nothing, and the former source is held apart from both.
  ~GraphicDocumentServicesTest() override {
    FExtensionFakes.reset();
    FDataFakes.reset();
    RegisterFrameDataSource(std::move(FOldDataSource));
  }

  // The list takes the new element over and the caller gets a plain pointer to look at it. That
  // pointer must not be used once a test has had the element deleted.
  template <class T = TRecordingElement>
  T* AddRecording(TGClass_GraphicObjects& AObjects, std::uint16_t AIdent, std::uint8_t ALayer, std::string_view AName,
                  bool ASelected = false) {
    T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
    element->Set(AIdent, ALayer, 0, AName, ASelected);
    return element;
  }
  // Shorthand for the common case: a rectangle at the top level of the fixture's graphic.
  TRecordingElement* AddRecording(std::uint8_t ALayer, std::string_view AName, bool ASelected = false) {
    return AddRecording(Objects(), GLOT_DrawRectangle, ALayer, AName, ASelected);
  }
  TRecordingGroup* AddRecordingGroup(TGClass_GraphicObjects& AObjects, std::uint8_t ALayer, std::string_view AName,
                                     bool ASelected = false) {
    return AddRecording<TRecordingGroup>(AObjects, GLOT_GraphicGroup, ALayer, AName, ASelected);
  }
  // Layers 2 and 3 beside the first.
  void AddLayersTwoAndThree() {
    // Tests address these layers by number and not by name, so the order of the two calls matters.
    Layers().AddNewLayer("Second");
    Layers().AddNewLayer("Third");
  }

 private:
  std::unique_ptr<IFrameDataSource> FOldDataSource;

 protected:
  // Protected, unlike the former data source, because a test may drop the fakes early to see how
  // the graphic behaves without them.
  std::unique_ptr<TFrameDataSourceFakes> FDataFakes;
  std::unique_ptr<TDrawingExtensionsFakes> FExtensionFakes;
};

// Keeps the recorded order and ignores all other kinds of events, so a test can compare one kind
// without listing the rest. The prefix is taken literally, trailing space included.
std::vector<std::string> EventsStartingWith(std::string_view APrefix) {
  std::vector<std::string> found;
  for (const std::string& event : GEvents)
    if (event.starts_with(APrefix)) found.push_back(event);
  return found;
}

// ---- The first calculation ----

TEST_F(GraphicDocumentServicesTest, TheFirstCalculationLoadsTheTopLevelSignLibrariesAfterCalculatingThenResets) {
  AddRecording(1, "a");
  TRecordingGroup* group = AddRecordingGroup(Objects(), 1, "g");
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 1, "child");

  // The graphic now holds a plain element, a group and a child inside that group. A walk into the
  // group would show up as a second entry, "signs child ''".
  FGraphic->CALC_Initialization();

  // The group loads its children's libraries itself; the graphic asks its top level only.
  EXPECT_EQ(EventsStartingWith("signs"), (std::vector<std::string>{"signs a ''"}));
  // An assertion that ends the test, because calling back() on an empty vector is undefined.
  ASSERT_FALSE(GEvents.empty());
  EXPECT_EQ(GEvents.back(), "reset databases");
  // Whatever the calculation records comes before the libraries.
  const auto signs = std::find(GEvents.begin(), GEvents.end(), "signs a ''");
  // The search runs from the "signs" entry to the end. Were that entry absent, the range would be
  // empty and the check would pass for nothing; the comparison of the "signs" events above rules
  // this out.
  EXPECT_TRUE(std::none_of(signs, GEvents.end(), [](const std::string& event) { return event.starts_with("calc"); }));
  EXPECT_FALSE(FGraphic->InFirstCalculation());
}

TEST_F(GraphicDocumentServicesTest, AFailedSignLibraryIsIgnoredAndTheClosingStepsStillRun) {
  // The failing element comes first so that the one after it shows what the failure does to the
  // rest of the loop.
  AddRecording(1, "bad")->FailSigns = true;
  AddRecording(1, "after");

  EXPECT_NO_THROW(FGraphic->CALC_Initialization());

  // "signs after ''" is missing: the first failure ends the loading for the elements that follow.
  // The calculation nevertheless goes on to its last step, the reset of the databases.
  EXPECT_EQ(EventsStartingWith("signs"), (std::vector<std::string>{"signs bad ''"}));
  EXPECT_EQ(GEvents.back(), "reset databases");
  // Asked on its own, the failure passes on.
  EXPECT_THROW(FGraphic->LoadUsedSgnTabs("VARNDEF2"), EVarnikError);
}

TEST_F(GraphicDocumentServicesTest, WithoutTheDatabasesTheFirstCalculationResetsNothing) {
  FDataFakes.reset();
  EXPECT_NO_THROW(FGraphic->CALC_Initialization());
  // The graphic holds no elements here, so the reset would have been the only event.
  EXPECT_TRUE(GEvents.empty());
}

TEST_F(GraphicDocumentServicesTest, ChangedSignLibraryNamesReachEveryTopLevelElement) {
  AddRecording(1, "a");
  AddRecording(2, "b");
  FGraphic->LoadUsedSgnTabs("VARNDEF2");
  // The name arrives unchanged, in list order and whatever the element's layer.
  EXPECT_EQ(GEvents, (std::vector<std::string>{"signs a 'VARNDEF2'", "signs b 'VARNDEF2'"}));
}

// ---- Copies, layout lists, names ----

TEST_F(GraphicDocumentServicesTest, ACopyIsIndependentAndTakesTheLayoutBitAsked) {
  // The original has the bit set and the first copy is asked for without it, so a copy that merely
  // took over the original's bit would fail below.
  FGraphic->SetIsLayout(true);
  FGraphic->SetDescription("Original");
  Add(GLOT_DrawRectangle, 1, 100, "kept");
  // An element still held by the persistent base must come through the copy as well, with its name
  // and its place in the list.
  Objects().InsertItem(PlaceholderElement(GLOT_DrawText, 1, 40, "placeholder"));

  std::unique_ptr<TGClass_Graphic> copy = FGraphic->GetCopyOfGraphic(false, false);

  EXPECT_FALSE(copy->IsLayout());
  // Making the copy must not leave a trace on the original: its own bit stays set although the
  // copy was asked for without one.
  EXPECT_TRUE(FGraphic->IsLayout());
  EXPECT_NE(copy->SessionID, FGraphic->SessionID);
  EXPECT_EQ(copy->Description(), "Original");
  ASSERT_EQ(copy->GraphicObjects()->Count(), 2);
  EXPECT_EQ(ElementName(*copy->GraphicObjects()->ElementAt(0)), "kept");
  EXPECT_EQ(ElementName(*copy->GraphicObjects()->ElementAt(1)), "placeholder");
  // Equal names but different addresses: the copy has elements of its own and does not share those
  // of the original.
  EXPECT_NE(copy->GraphicObjects()->ElementAt(0), Objects().ElementAt(0));
  EXPECT_TRUE(FGraphic->GetCopyOfGraphic(true, true)->IsLayout());
}

TEST_F(GraphicDocumentServicesTest, ACopyThatCannotBeWrittenLeavesTheLayoutBitAsItWas) {
  FGraphic->SetIsLayout(true);
  Add(GLOT_DrawRectangle)->FailOnStore = true;
  EXPECT_ANY_THROW(FGraphic->GetCopyOfGraphic(false, false));
  // The copy was asked for without the bit while the original has it. A bit changed for the
  // writing and not put back after the exception would show here.
  EXPECT_TRUE(FGraphic->IsLayout());
}

TEST_F(GraphicDocumentServicesTest, VersionNamesSplitAtTheFirstTab) {
  // A value without a tab sets the borehole name and leaves the well name as it was, so "" empties
  // the first and keeps "old well". Only the first tab splits: "A\tB\tC" gives "A" and "B\tC",
  // with the second tab staying in the well name.
  const struct {
    std::string_view Value;
    std::string Borehole, Well;
  } cases[] = {
      {"A", "A", "old well"},
      {"A\tB", "A", "B"},
      {"\tB", "", "B"},
      {"A\tB\tC", "A", "B\tC"},
      {"", "", "old well"},
  };
  for (const auto& c : cases) {
    // Both names are set anew for each case. Otherwise a well name left over from the case before
    // would hide whether the current value touched it.
    FGraphic->FCOM_SVVersionName = "old borehole";
    FGraphic->FCOM_ASBVersionName = "old well";
    FGraphic->SetCOM_VersionName(c.Value);
    EXPECT_EQ(FGraphic->BoreholeVersionName(), c.Borehole) << c.Value;
    EXPECT_EQ(FGraphic->WellVersionName(), c.Well) << c.Value;
  }
}

TEST_F(GraphicDocumentServicesTest, TheSourceFileIsTheQuickViewListsElseTheGraphicsOwn) {
  FGraphic->SetClassFileName("/data/layouts/own.vlo");
  EXPECT_FALSE(FGraphic->GetIsInLayoutList());
  EXPECT_EQ(FGraphic->GetGraphSourceFileName(), "/data/layouts/own.vlo");
  // The folder keeps its closing slash, so a file name can be appended directly.
  EXPECT_EQ(FGraphic->GetGraphSourceFolder(), "/data/layouts/");

  auto list = TG_Varnik::CreateRoot<TGClass_Graphic>();
  list->SetClassFileName("/data/lists/list.vll");
  FGraphic->QVLayoutList = list.get();
  EXPECT_TRUE(FGraphic->GetIsInLayoutList());
  EXPECT_EQ(FGraphic->GetGraphSourceFileName(), "/data/lists/list.vll");
  EXPECT_EQ(FGraphic->GetGraphSourceFolder(), "/data/lists/");
  // QVLayoutList is a plain pointer and the graphic, a member of the fixture, outlives the local
  // list. It is cleared here so that it does not point to a destroyed object.
  FGraphic->QVLayoutList = nullptr;
}

TEST_F(GraphicDocumentServicesTest, ALayoutIsFoundInTheListByItsNameAndAnEmptyNameNever) {
  auto list = TG_Varnik::CreateRoot<TTestLayoutList>();
  // The empty description is there on purpose: if the empty name reached the list, the list would
  // answer yes.
  list->Descriptions = {"", "Borehole A4"};
  FGraphic->QVLayoutList = list.get();
  EXPECT_TRUE(FGraphic->HasLayoutInLayoutList("Borehole A4"));
  EXPECT_FALSE(FGraphic->HasLayoutInLayoutList("Borehole A3"));
  // The list is not even asked: it has a layout without description.
  EXPECT_FALSE(FGraphic->HasLayoutInLayoutList(""));
  // Three names were looked up but only two questions arrived, so the empty name is turned away by
  // the graphic itself.
  EXPECT_EQ(GEvents, (std::vector<std::string>{"asked 'Borehole A4'", "asked 'Borehole A3'"}));
  // A list still held by the persistent base knows no layout.
  const auto placeholder = CreateRootByClassID(202);
  FGraphic->QVLayoutList = placeholder.get();
  EXPECT_FALSE(FGraphic->HasLayoutInLayoutList("Borehole A4"));
  FGraphic->QVLayoutList = nullptr;
  // With no list set at all the answer is no as well, without any access through the null pointer.
  EXPECT_FALSE(FGraphic->HasLayoutInLayoutList("Borehole A4"));
}

TEST_F(GraphicDocumentServicesTest, TheHelpPageDependsOnWhetherTheGraphicIsShownFromALayoutList) {
  const auto list = CreateRootByClassID(202);
  // The argument decides the page, not the graphic's own state: the list class gives 3728, while
  // the graphic itself and null both give 33.
  EXPECT_EQ(FGraphic->GetHelpClassID(list.get()), 3728);
  EXPECT_EQ(FGraphic->GetHelpClassID(FGraphic.get()), 33);
  EXPECT_EQ(FGraphic->GetHelpClassID(nullptr), 33);
  EXPECT_EQ(FGraphic->TreeViewUI_DefaultClass(), FGraphic->GraphicLayers());
}

TEST_F(GraphicDocumentServicesTest, TheEditorTreeShowsTheGraphicsPartsInTheirOrderAndAQuickLayoutNone) {
  THeadlessTreeView tree;
  FGraphic->TreeViewUI_AddRootClassTree(&tree.TreeViewHandler());
  std::vector<const TG_Varnik*> shown;
  // Only the direct children of the first root node are gathered, so deeper nodes do not disturb
  // the comparison of the order.
  for (const auto& node : tree.Root(0)->Children()) shown.push_back(node->Data.Varnik());
  // The quick-view classes are item 1 of the quick-view configuration, which every graphic holds.
  const TG_Varnik* qvClasses = ChildOf(*FGraphic->QVConfig(), 1);
  // Ends the test if the look-up fails, since a null in the expected list below would make the
  // comparison meaningless.
  ASSERT_NE(qvClasses, nullptr);
  const std::vector<const TG_Varnik*> expected = {FGraphic->GraphicPage()->PageParams(), FGraphic->GraphicLayers(),
                                                  qvClasses, FGraphic->SubSections(),  FGraphic->SubSiteplans(),
                                                  FGraphic->GraphicExtConfig(), FGraphic->GraphicObjects(),
                                                  FGraphic->GraphicUnitSystems()};
  EXPECT_EQ(shown, expected);
  // The layers' node opens on demand: its layers are not added with it.
  EXPECT_TRUE(tree.Root(0)->Children()[1]->Children().empty());

  auto quick = TG_Varnik::CreateRoot<TGClass_Graphic>();
  quick->SetIsQuickLayout(true);
  THeadlessTreeView quickTree;
  quick->TreeViewUI_AddRootClassTree(&quickTree.TreeViewHandler());
  // The root node is still there for a quick layout; only its parts are left out.
  EXPECT_TRUE(quickTree.Root(0)->Children().empty());
}

TEST_F(GraphicDocumentServicesTest, GraphicStatesAreAskedBothWays) {
  // One state is set and one is not, so each of the two questions is seen giving both of its
  // answers.
  FGraphic->GraphicStates.Include(gsta_InBackStepStore);
  EXPECT_TRUE(FGraphic->HasGraphicState(gsta_InBackStepStore));
  EXPECT_FALSE(FGraphic->NotHasGraphicState(gsta_InBackStepStore));
  EXPECT_FALSE(FGraphic->HasGraphicState(gsta_InFirstCalculation));
  EXPECT_TRUE(FGraphic->NotHasGraphicState(gsta_InFirstCalculation));
}

// ---- Frames and documents ----

TEST_F(GraphicDocumentServicesTest, JoinedObjectsAreAskedOfTheTopLevelSingleObjectFramesOnly) {
  // This multi-object frame bears the name for which the fake would answer yes. The no that
  // follows can therefore only come from the frame's type.
  AddRecording<TRecordingFrame>(Objects(), GLOT_MObjectFrame, 1, "joined");
  EXPECT_FALSE(FGraphic->HasJoinedLoc("P1", 7));
  // The frame that does not hold the object stands first, so the search has to go on past a no to
  // reach the right one.
  AddRecording<TRecordingFrame>(Objects(), GLOT_SObjectFrame, 1, "other");
  AddRecording<TRecordingFrame>(Objects(), GLOT_SObjectFrame, 1, "joined");
  EXPECT_TRUE(FGraphic->HasJoinedLoc("P1", 7));
  EXPECT_FALSE(FGraphic->HasJoinedLoc("P1", 8));

  // The questions recorded by HasJoinedLoc are dropped, leaving only what the update causes.
  GEvents.clear();
  auto node = TG_Varnik::CreateRoot<TGClass_Graphic>();
  FGraphic->UpdateJoinedObjectFromVOM(*node);
  // Of the three frames only the single-object frame that holds the object reconnects. It is given
  // the object, but neither a query nor options.
  EXPECT_EQ(EventsStartingWith("connect "), (std::vector<std::string>{"connect joined to object"}));

  // Without the frames nothing is joined and nothing reconnects.
  RegisterFrameDataSource(nullptr);
  // The fixture's destructor registers the former source again, so the null source set here does
  // not reach the next test.
  GEvents.clear();
  EXPECT_FALSE(FGraphic->HasJoinedLoc("P1", 7));
  FGraphic->UpdateJoinedObjectFromVOM(*node);
  EXPECT_TRUE(GEvents.empty());
}

TEST_F(GraphicDocumentServicesTest, ChangedDocumentDataOfAGroupRecalculatesAndNotifiesTheView) {
  struct TTarget final : IGraphicMessageTarget {
    void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override {
      GEvents.push_back("post " + std::to_string(ACode) + " " + std::to_string(AParam));
    }
  } target;
  FGraphic->SetMsgWinHandle(&target);
  // This element would answer yes if asked, so the absence of any message below proves that it was
  // passed over.
  AddRecording(1, "plain")->DocumentsChanged = true;
  TRecordingGroup* group = AddRecordingGroup(Objects(), 1, "group");

  FGraphic->ADCDataChanged(nullptr);
  // Plain elements are not asked.
  EXPECT_EQ(EventsStartingWith("documents"), (std::vector<std::string>{"documents group"}));
  EXPECT_TRUE(EventsStartingWith("post").empty());

  group->DocumentsChanged = true;
  GEvents.clear();
  FGraphic->ADCDataChanged(nullptr);
  // The recalculation recounts the pages (4) before the view hears of the change (16).
  EXPECT_EQ(EventsStartingWith("post"), (std::vector<std::string>{"post 4 0", "post 16 1"}));
  // The target lives on the test's stack, so the graphic lets go of it before the function ends.
  FGraphic->SetMsgWinHandle(nullptr);
}

TEST_F(GraphicDocumentServicesTest, AnyTopLevelElementMayDisableTheMultiObjectListWork) {
  AddRecording(1, "a");
  TRecordingGroup* group = AddRecordingGroup(Objects(), 1, "g");
  // The child would disable the work, but it sits inside a group. The answer stays no until a
  // top-level element says the same.
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 1, "child")->DisablesObjectList = true;
  EXPECT_FALSE(FGraphic->DisableMFrameObjektListWork());
  AddRecording(1, "b")->DisablesObjectList = true;
  EXPECT_TRUE(FGraphic->DisableMFrameObjektListWork());
}

TEST_F(GraphicDocumentServicesTest, DocumentLinksPassToTheFramesAndTheSectionsAndSitePlans) {
  AddRecording(Objects(), GLOT_SObjectFrame, 1, "single");
  // Neither a single-object nor a multi-object frame, so it must be missing from the expected
  // events.
  AddRecording(Objects(), GLOT_DrawRectangle, 1, "plain");
  AddRecording(Objects(), GLOT_MObjectFrame, 1, "multi");
  for (TG_Varnik* parts : {FGraphic->SubSections(), FGraphic->SubSiteplans()}) {
    for (std::string_view name : {"first", "second"}) {
      auto part = TG_Varnik::CreateRoot<TRecordingSection>();
      // The number in the name tells the two lists apart: 13 for the sections, 14 for the site
      // plans. The expected events can then show that sections are served before site plans.
      part->Name = std::string(name) + " of " + std::to_string(parts == FGraphic->SubSections() ? 13 : 14);
      parts->InsertItem(std::move(part));
    }
  }
  const auto changeInfo = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();

  FGraphic->ChangeInternalDocumentLinks(*changeInfo);

  // The master section and site plan are still held by the persistent base: not asked.
  EXPECT_EQ(GEvents, (std::vector<std::string>{"links single", "links multi", "links first of 13",
                                               "links second of 13", "links first of 14", "links second of 14"}));
}

TEST_F(GraphicDocumentServicesTest, SceneNamesComeFromTheFirstSubSectionThatKnowsThemOnSectionLayersOnly) {
  TGClass_Layer* plain = Layers().AddNewLayer("Bohrungen");
  TGClass_Layer* section = Layers().AddNewLayer("Schnitt");
  section->SetSectionObjectLayer(true);
  // The first section knows no scene, while the second and third both do. The answer must be
  // "Ost", and the third must not be asked at all.
  for (const auto& [name, scene] : {std::pair{"first", ""}, {"second", "Ost"}, {"third", "West"}}) {
    auto part = TG_Varnik::CreateRoot<TRecordingSection>();
    part->Name = name;
    part->Scene = scene;
    FGraphic->SubSections()->InsertItem(std::move(part));
  }
  struct TCase {
    std::int32_t Layer;
    std::string Expected;
    std::vector<std::string> Asked;
  };
  const TCase cases[] = {
      {section->Number(), "Ost", {"scene 7 of first", "scene 7 of second"}},
      {plain->Number(), "kept", {}},
      {200, "kept", {}},  // no layer of that number
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Layer);
    GEvents.clear();
    // The name starts with a value no section knows, so an untouched output is visible. That is
    // what a plain layer and an unknown layer number must leave behind.
    std::string name = "kept";
    FGraphic->FindSectionSceneName(c.Layer, 7, name);
    EXPECT_EQ(name, c.Expected);
    EXPECT_EQ(GEvents, c.Asked);
  }
}

TEST_F(GraphicDocumentServicesTest, TheFirstFrameObjectIsTheFirstSingleObjectFramesFirstObject) {
  EXPECT_EQ(FGraphic->GetFirstFrameObject(), nullptr);
  auto* frame = Objects().InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(&Objects()));
  // The frame's type is the identifier word in its basic data, written directly here because this
  // class does not go through the fixture's AddRecording.
  frame->GetBasic()->SetPVWord16(kPositionIdentIdent, GLOT_SObjectFrame);
  auto second = TG_Varnik::CreateWithParent<TTestElementFrame>(&Objects());
  second->GetBasic()->SetPVWord16(kPositionIdentIdent, GLOT_SObjectFrame);
  auto object = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // The frames keep plain pointers; the object itself stays owned by the test.
  second->Objects.push_back(object.get());
  Objects().InsertItem(std::move(second));
  // The first frame holds no object: the second one's is not taken instead.
  EXPECT_EQ(FGraphic->GetFirstFrameObject(), nullptr);
  frame->Objects.push_back(object.get());
  EXPECT_EQ(FGraphic->GetFirstFrameObject(), object.get());
}

// ---- Aligning frames to the ground ----

class GraphicArrangeFramesTest : public GraphicDocumentServicesTest {
 protected:
  // The page height of 2970 matters below: it is the limit that a frame's move is measured
  // against.
  GraphicArrangeFramesTest() { FGraphic->SetNewPage(2100, 2970); }

  // A selected single-object frame at (AXPos, 100) on the active layer; its paper start is its
  // own top.
  TTestElementFrame* AddFrame(std::int32_t AXPos, std::optional<double> AElevation, bool ASelected = true) {
    auto* frame = Objects().InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(&Objects()));
    frame->GetBasic()->SetPVWord16(kPositionIdentIdent, GLOT_SObjectFrame);
    frame->SetLayer(FGraphic->ActLayer());
    frame->SetElementPosition(AXPos, 100, 100, 500);
    frame->ScaleParams.emplace();
    // The pair holds an elevation and the paper position at which it lies, 100 being the frame's
    // own top. Without a value the frame has no elevation data and cannot be aligned.
    if (AElevation) frame->ElevationInfo = std::pair{*AElevation, 100};
    frame->SetSelectionFlag(ASelected);
    // The selection flag was set directly on the element, so the graphic's selection summary has
    // to be brought up to date before DoArangeNN is called.
    FGraphic->G4_SelectionChangedSelectUnknown();
    return frame;
  }
};

TEST_F(GraphicArrangeFramesTest, FramesMoveBySteppingTheElevationDifferenceAtTheLeftMostFramesScale) {
  // Scale 1:100 is 0.01 elevation units per paper unit.
  TTestElementFrame* lower = AddFrame(600, 99.5);
  TTestElementFrame* reference = AddFrame(100, 100.0);
  TTestElementFrame* tooFar = AddFrame(900, 50.0);
  tooFar->LocationShortName = "B 7";
  TTestElementFrame* level = AddFrame(1200, 100.0);
  TTestElementFrame* noData = AddFrame(1500, std::nullopt);
  // Its difference of 10 would mean 1000 paper units, which fits the page. Only the missing
  // selection keeps it in place.
  TTestElementFrame* unselected = AddFrame(1800, 90.0, false);
  EXPECT_TRUE(FGraphic->DoArangeNN());
  EXPECT_EQ(lower->YPos(), 150);
  EXPECT_EQ(reference->YPos(), 100);
  // 5000 paper units exceed the page height of 2970.
  EXPECT_EQ(tooFar->YPos(), 100);
  EXPECT_EQ(level->YPos(), 100);
  EXPECT_EQ(noData->YPos(), 100);
  EXPECT_EQ(unselected->YPos(), 100);
  EXPECT_TRUE(FGraphic->IsBadGraph);

  // Moved frames start where their elevation puts them: a second alignment moves nothing.
  lower->ElevationInfo->second = 150;
  EXPECT_FALSE(FGraphic->DoArangeNN());
  EXPECT_EQ(lower->YPos(), 150);
}

TEST_F(GraphicArrangeFramesTest, NothingMovesWithOneFrameOrWithoutTheLeftMostFramesDataOrScale) {
  TTestElementFrame* reference = AddFrame(100, 100.0);
  TTestElementFrame* other = AddFrame(600, 99.0, false);
  // Cleared so that the check further down shows whether one of the refused alignments marked the
  // graphic for redrawing.
  FGraphic->IsBadGraph = false;
  // One selected frame aligns nothing.
  EXPECT_FALSE(FGraphic->DoArangeNN());
  other->SetSelectionFlag(true);
  FGraphic->G4_SelectionChangedSelectUnknown();

  // The other frame still has its elevation, but no other frame steps in as reference when the one
  // furthest to the left lacks its data.
  reference->ElevationInfo.reset();
  EXPECT_FALSE(FGraphic->DoArangeNN());
  reference->ElevationInfo = std::pair{100.0, 100};
  // A scale of 0 would divide by zero.
  reference->ScaleParams->ScaleValue = 0;
  EXPECT_FALSE(FGraphic->DoArangeNN());
  reference->ScaleParams.reset();
  EXPECT_FALSE(FGraphic->DoArangeNN());
  EXPECT_EQ(other->YPos(), 100);
  EXPECT_FALSE(FGraphic->IsBadGraph);

  // With scale and data back in place the same two frames do align: (100.0 - 99.0) / 0.01 = 100
  // units, from 100 to 200. This shows that the refusals above came from the missing values and
  // not from the set-up.
  reference->ScaleParams.emplace();
  EXPECT_TRUE(FGraphic->DoArangeNN());
  EXPECT_EQ(other->YPos(), 200);
}

// ---- Counts, extents, look-ups ----

TEST_F(GraphicDocumentServicesTest, LayerCountsTakeEveryDepthAndLeaveEmptyLayersAtZero) {
  AddLayersTwoAndThree();
  // Every counter starts with a stale 99. A count that only touched layers with elements would
  // leave 99 on layer 2 instead of 0.
  for (std::int32_t i = 0; i < Layers().Count(); ++i) Layers().LayerAt(i)->ObjCount = 99;
  Add(GLOT_DrawRectangle, 3);
  Add(GLOT_DrawRectangle, 3);
  TTestGroup* group = AddGroup(Objects(), 1);
  Add<TTestElement>(*group->GroupObjects(), GLOT_DrawRectangle, 3, 0);
  Objects().InsertItem(PlaceholderElement(GLOT_DrawText, 3, 0, "placeholder"));
  // No layer bears the number 0, so this element must be passed over without adding to any
  // counter.
  Add(GLOT_DrawRectangle, 0);

  FGraphic->CountLayerElements();

  // Layer 1 holds just the group itself. Layer 3 has two rectangles, the group's child and the
  // placeholder, which makes 4.
  const struct {
    std::int32_t Layer, Count;
  } cases[] = {{1, 1}, {2, 0}, {3, 4}};
  for (const auto& c : cases) EXPECT_EQ(Layers().ByNumber(c.Layer)->ObjCount, c.Count) << c.Layer;
}

TEST_F(GraphicDocumentServicesTest, LayerCountsGoPast65535) {
  // Chosen to exceed 16 bits: with the group itself the total is 65538, which a 16-bit counter
  // would wrap round to 2.
  constexpr std::int32_t kCount = 65'537;
  TTestGroup* group = AddGroup(Objects(), 1);
  for (std::int32_t i = 0; i < kCount; ++i) group->GroupObjects()->InsertItem(PlaceholderElement(GLOT_DrawLine, 1, i, ""));
  FGraphic->CountLayerElements();
  EXPECT_EQ(Layers().ByNumber(1)->ObjCount, kCount + 1);
}

TEST_F(GraphicDocumentServicesTest, UnselectedLookUpsAndSelectedGroupCountsTakeTheTopLevelOnly) {
  AddLayersTwoAndThree();
  // Only layer 1 is active at first, so a selected element on another layer does not count as
  // selected for the graphic.
  FGraphic->GraphicLayers()->SetActLayer(1);
  const struct {
    std::uint16_t Ident;
    std::uint8_t Layer;
    bool Selected;
  } elements[] = {
      {GLOT_GraphicGroup, 1, true},   // 0
      {GLOT_DrawRectangle, 2, true},  // 1: selected on another layer, so not for the graphic
      {GLOT_GraphicGroup, 1, true},   // 2
      {GLOT_DrawRectangle, 1, false}, // 3
      {GLOT_GraphicGroup, 1, false},  // 4
      {GLOT_DrawRectangle, 1, true},  // 5
  };
  std::vector<TG_Varnik*> added;
  for (const auto& e : elements) added.push_back(Add(e.Ident, e.Layer, 0, {}, e.Selected));
  Add<TTestElement>(*AddGroup(Objects(), 1)->GroupObjects(), GLOT_GraphicGroup, 1, 0, {}, true);
  // The unselected group just added, holding a selected group, is the last unselected one.
  EXPECT_EQ(FGraphic->GetFirstUnselectedObject(), added[1]);
  EXPECT_EQ(FGraphic->GetLastUnselectedObject(), Objects().ElementAt(Objects().Count() - 1));
  // Elements 0 and 2. The selected group nested inside the last one is not counted, as the count
  // does not go into groups.
  EXPECT_EQ(FGraphic->G4_CountSelectedGroupsByType(GLOT_GraphicGroup), 2);
  EXPECT_EQ(FGraphic->G4_CountSelectedGroupsByType(GLOT_DrawRectangle), 1);
  EXPECT_EQ(FGraphic->G4_CountSelectedGroupsByType(GLOT_SObjectFrame), 0);

  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  // With all layers in use, elements 1 and 2 count as selected too, so element 3 is now the first
  // unselected one. The rectangles 1 and 5 likewise make 2 where there was 1.
  EXPECT_EQ(FGraphic->GetFirstUnselectedObject(), added[3]);
  EXPECT_EQ(FGraphic->G4_CountSelectedGroupsByType(GLOT_DrawRectangle), 2);
}

TEST_F(GraphicDocumentServicesTest, NothingUnselectedGivesNone) {
  EXPECT_EQ(FGraphic->GetFirstUnselectedObject(), nullptr);
  EXPECT_EQ(FGraphic->GetLastUnselectedObject(), nullptr);
  // An empty graphic and one whose only element is selected must give the same result: null, not
  // some fallback element.
  Add(GLOT_DrawRectangle, 1, 0, {}, true);
  EXPECT_EQ(FGraphic->GetFirstUnselectedObject(), nullptr);
  EXPECT_EQ(FGraphic->GetLastUnselectedObject(), nullptr);
}

TEST_F(GraphicDocumentServicesTest, ExtentsJoinTheSelectedElementsOfTheTypesOrOfTheLayer) {
  AddLayersTwoAndThree();
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  const auto place = [](TTestElement* element, TRect32 extent) { element->ExtR = extent; };
  place(Add(GLOT_DrawRectangle, 1, 0, {}, true), {100, 100, 200, 200});
  place(Add(GLOT_DrawLine, 2, 0, {}, true), {50, 300, 60, 400});
  // Unselected and larger than everything else, so it would swallow any joined extent that wrongly
  // included it.
  place(Add(GLOT_DrawRectangle, 2, 0, {}, false), {0, 0, 1000, 1000});
  TTestGroup* group = AddGroup(Objects(), 3);
  place(group, {500, 500, 900, 900});
  // Selected inside an unselected group: the selection extents must take this child but not the
  // larger extent of its group.
  place(Add<TTestElement>(*group->GroupObjects(), GLOT_DrawRectangle, 2, 0, {}, true), {600, 600, 700, 650});

  // For rectangles, {100, 100, 200, 200} and the child's {600, 600, 700, 650} join to {100, 100,
  // 700, 650}. An empty set of types means all types, so the line adds its left edge of 50. A type
  // without selected elements gives an empty rectangle.
  const struct {
    TGL_OTypes Types;
    TRect32 Expected;
  } selected[] = {
      {TGL_OTypes{GLOT_DrawRectangle}, {100, 100, 700, 650}},
      {TGL_OTypes{GLOT_DrawLine}, {50, 300, 60, 400}},
      {TGL_OTypes{}, {50, 100, 700, 650}},
      {TGL_OTypes{GLOT_DrawCircle}, {}},
  };
  for (const auto& c : selected) {
    // The rectangle starts with odd values, which must be neither joined into the result nor left
    // in place when nothing is found.
    TRect32 rect{1, 2, 3, 4};
    FGraphic->GetExtRForSelectedTypes(c.Types, rect);
    EXPECT_EQ(rect, c.Expected);
  }
  // Selection plays no part here, so layer 2 takes in the large unselected rectangle. Layer 3
  // gives the group's own extent, and layer 4, which does not exist, an empty rectangle.
  const struct {
    std::int32_t Layer;
    TRect32 Expected;
  } onLayer[] = {{1, {100, 100, 200, 200}}, {2, {0, 0, 1000, 1000}}, {3, {500, 500, 900, 900}}, {4, {}}};
  for (const auto& c : onLayer) {
    TRect32 rect{1, 2, 3, 4};
    FGraphic->GetExtRForLayerElements(c.Layer, rect);
    EXPECT_EQ(rect, c.Expected) << c.Layer;
  }
}

// ---- Element commands over the whole graphic ----

TEST_F(GraphicDocumentServicesTest, DeletingByLayerTakesGroupChildrenOnlyWhenTheyMayBeDeletedInAGroup) {
  AddLayersTwoAndThree();
  AddRecording(2, "top on 2");
  AddRecording(1, "top on 1");
  TRecordingGroup* group = AddRecordingGroup(Objects(), 1, "group");
  // Style 1 is what lets a child be deleted out of its group. This child lies on the deleted layer
  // but lacks the style, so it has to stay.
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 2, "locked child on 2")->RemoveStyle(1);
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 2, "child on 2")->AddStyle(1);
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 1, "child on 1")->AddStyle(1);
  // An ordinary group by type. Its name makes the recording frame services report the elevation as
  // handled, which is the case where no further update follows.
  TRecordingGroup* frame = AddRecordingGroup(Objects(), 3, "frame");
  AddRecording(*frame->GroupObjects(), GLOT_DrawRectangle, 2, "frame child on 2")->AddStyle(1);
  TRecordingGroup* groupOnLayer = AddRecordingGroup(Objects(), 2, "group on 2");
  // The child is on layer 1 but goes with its group, because the whole group is deleted with layer
  // 2.
  AddRecording(*groupOnLayer->GroupObjects(), GLOT_DrawRectangle, 1, "its child");

  EXPECT_TRUE(FGraphic->DeleteGraphicElements(2));

  std::vector<std::string> left;
  FGraphic->GraphicObjects()->ForEachElementAtEveryDepth([&](TG_Varnik& e) { left.push_back(ElementName(e)); });
  EXPECT_EQ(left, (std::vector<std::string>{"top on 1", "group", "locked child on 2", "child on 1", "frame"}));
  // A frame that handled the elevation is not updated again; both legends follow.
  const std::vector<std::string> updates = {"elevation group", "child updated none 0", "legend group",
                                            "elevation frame", "legend frame"};
  std::vector<std::string> seen;
  for (const std::string& event : GEvents)
    if (!event.starts_with("delete")) seen.push_back(event);
  EXPECT_EQ(seen, updates);
  EXPECT_TRUE(FGraphic->IsBadGraph);

  FGraphic->IsBadGraph = false;
  // A repeated call finds only the locked child on layer 2, so nothing is deleted and the graphic
  // is not marked again. A layer of -1 deletes nothing either; unlike OnlyLayer in the draw
  // options, it does not mean all layers here.
  EXPECT_FALSE(FGraphic->DeleteGraphicElements(2));
  EXPECT_FALSE(FGraphic->DeleteGraphicElements(-1));
  EXPECT_FALSE(FGraphic->IsBadGraph);
}

TEST_F(GraphicDocumentServicesTest, DeletingSelectedElementsRecountsTheSummary) {
  AddLayersTwoAndThree();
  // Needed for the count of 2 below: otherwise the selected element on layer 2 would not belong to
  // the selection.
  FGraphic->GraphicLayers()->SetUseAllLayers(true);
  TRecordingElement* kept = AddRecording(1, "kept", true);
  AddRecording(2, "deleted", true);
  FGraphic->G4_SelectionChangedSelectUnknown();
  ASSERT_EQ(FGraphic->G4_CountSelected, 2);

  FGraphic->OBJECTS_DeleteByLayer(2);

  EXPECT_EQ(FGraphic->G4_CountSelected, 1);
  EXPECT_EQ(FGraphic->G4_SelectedElement, kept);
  // The list of selected elements holds plain pointers, so the deleted element must be gone from
  // it as well as from the count.
  EXPECT_EQ(FGraphic->G4_MultiSelected()->SelectedObjects, (std::vector<TG_Varnik*>{kept}));
}

TEST_F(GraphicDocumentServicesTest, DeletingAGroupForgetsItsSelectedChild) {
  TRecordingGroup* group = AddRecordingGroup(Objects(), 3, "deleted");
  TRecordingElement* child = AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 1, "child", true);
  // The child is on layer 1 and its group on layer 3. Deleting layer 3 destroys both, so a check
  // of the remembered element's own layer would not be enough to clear this pointer.
  FGraphic->G4_SelectedElement = child;
  FGraphic->G4_SingleSelectedGroup = group;

  EXPECT_TRUE(FGraphic->DeleteGraphicElements(3));

  EXPECT_EQ(FGraphic->G4_SelectedElement, nullptr);
  EXPECT_EQ(FGraphic->G4_SingleSelectedGroup, nullptr);
  EXPECT_EQ(Objects().Count(), 0);
}

TEST_F(GraphicDocumentServicesTest, OutputsNamesAndWorldCoordinatesAreAskedOfTheTopLevel) {
  AddLayersTwoAndThree();
  TRecordingElement* first = AddRecording(1, "Name");
  TRecordingElement* second = AddRecording(2, "name");
  TRecordingGroup* group = AddRecordingGroup(Objects(), 1, "group");
  // It matches both the layer and the name searched for below, so its absence from the results
  // shows that neither look-up goes into groups.
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 2, "name");
  TRecordingElement* third = AddRecording(2, "other");

  TGL_DrawOptions options;
  InitDrawOptions(1, options);
  options.OnlyLayer = 2;
  std::vector<TG_Varnik*> outputs;
  FGraphic->CreateOutPutCollection(options, outputs);
  EXPECT_EQ(outputs, (std::vector<TG_Varnik*>{second, third}));

  std::vector<TG_Varnik*> named;
  FGraphic->FindElementsByName("NAME", named);
  // Case is ignored, as "NAME" finds both "Name" and "name", and the matches come in list order.
  EXPECT_EQ(named, (std::vector<TG_Varnik*>{first, second}));

  FGraphic->CalcAllWorldCoord();
  EXPECT_EQ(EventsStartingWith("world"), (std::vector<std::string>{"world Name", "world name", "world other"}));
}

TEST_F(GraphicDocumentServicesTest, ALanguageChangeRefreshesGroupsWhoseChildrenNeedItAndRecalculatesTheRest) {
  AddRecording(1, "plain");
  TRecordingGroup* needing = AddRecordingGroup(Objects(), 1, "needing");
  AddRecording(*needing->GroupObjects(), GLOT_DrawRectangle, 1, "a");
  // One child out of two is enough to have the whole group refreshed.
  AddRecording(*needing->GroupObjects(), GLOT_DrawRectangle, 1, "b")->NeedsDataRefresh = true;
  TRecordingGroup* calm = AddRecordingGroup(Objects(), 1, "calm");
  AddRecording(*calm->GroupObjects(), GLOT_DrawRectangle, 1, "c");

  FGraphic->UI_LanguageChanged();

  // Each top-level entry gets one of the two treatments: a group with a needing child is refreshed
  // with its query parameters cleared and not calculated here, while the plain element and the
  // other group are calculated.
  EXPECT_EQ(GEvents, (std::vector<std::string>{"calc plain", "refresh needing cleared", "calc calm"}));
}

TEST_F(GraphicDocumentServicesTest, SelectorTextsRecreateTheirPicturesAtEveryDepth) {
  TRecordingElement* text = AddRecording(Objects(), GLOT_DrawVarText, 1, "selector");
  text->HasSelectorContent = true;
  AddRecording(Objects(), GLOT_DrawVarText, 1, "plain text");
  TRecordingGroup* group = AddRecordingGroup(Objects(), 1, "group");
  AddRecording(*group->GroupObjects(), GLOT_DrawVarText, 1, "inner")->HasSelectorContent = true;
  // It has selector content but is not a text, while "plain text" is a text without such content.
  // Both conditions must hold, so neither of the two may be calculated.
  AddRecording(*group->GroupObjects(), GLOT_DrawRectangle, 1, "not a text")->HasSelectorContent = true;

  FGraphic->CALC_SelectorContentTextElements();

  EXPECT_EQ(GEvents, (std::vector<std::string>{"calc selector", "calc inner"}));
}

}  // namespace
}  // namespace varnik
