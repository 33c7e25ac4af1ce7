// Objects and query results into the frames of a layout: the page counters and the distribution
// of a result over the top-level single-object frames (a condition admitting some objects, the
// start object alone, fewer objects than frames), multi-object frames with the site plans, the
// first frames' connections, and the clearing of every frame at every depth.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/tests/FrameDatabaseFake.h"
#include "graphics/tests/FrameQueryResultFake.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {
namespace {

// A frame of either type (by its element type) that records what it is told.
class TRecordingFrame : public TTestGroup, public IVarnikFrameConnection {
  VARNIK_TEST_CLASS(TRecordingFrame, TTestGroup, "TGClass_TestRecordingFrame")

 public:
  void DATA_ConnectDataClassCalc(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                 TClassConnectOptions AConnectOptions) override {
    // The throw comes before any field is written, so a failed connect leaves Connected, Query,
    // Options and Calls as the previous call left them. A null ADataClass passes even with
    // FailToConnect set, so unbinding still works on a frame that refuses its object.
    if (FailToConnect && ADataClass != nullptr) throw std::runtime_error("the frame cannot load its object");
    Connected = ADataClass;
    Query = AVOMSingleQuery;
    Options = AConnectOptions;
    Calls.push_back(ADataClass != nullptr ? "connect" : "disconnect");
  }
  // The answer depends on TakesNode alone and the node passed in is ignored. The call is not put
  // into Calls, so the expected call lists hold only what the frame was told to do.
  bool DATA_CheckConnectVOMDB(TG_Varnik*) override { return TakesNode; }
  void DATA_CheckExecuteMasterFrameQuery() override { Calls.push_back("master query"); }
  void DATA_ConnectAndCalcDrawElements() override { Calls.push_back("draw elements"); }
  // Query and Options keep the values of the last connect. The text recorded tells the two forms
  // apart, so a test can require that the frame-query parameters went too.
  void DATA_Clear(bool ClearFrameQueryParams) override {
    Connected = nullptr;
    Calls.push_back(ClearFrameQueryParams ? "clear" : "clear, parameters kept");
  }
  TFlexPages* CALC_GetFlexPages() override { return &FlexPages; }

  TG_Varnik* Connected = nullptr;
  TG_Varnik* Query = nullptr;
  // Starts with an option set, so that finding it empty after an assignment proves that a connect
  // wrote it.
  TClassConnectOptions Options{frclco_AppendData};
  std::vector<std::string> Calls;
  TFlexPages FlexPages;
  bool TakesNode = false;
  bool FailToConnect = false;
};

// A site plan that records the overview objects it is given, and marks its graphic changed.
class TRecordingSitePlan : public TG_Varnik, public IVarnikSitePlan {
  VARNIK_TEST_CLASS(TRecordingSitePlan, TG_Varnik, "TGClass_TestRecordingSitePlan")

 public:
  void ObjectsFromLayoutOverview(TG_Varnik* AQueryResult) override {
    Results.push_back(AQueryResult);
    // This makes the graphic look edited each time a result arrives. A test that still finds
    // IsBadGraph false afterwards has shown that the caller puts the flag back.
    if (Graphic != nullptr) Graphic->IsBadGraph = true;
  }
  TG_Varnik* QView_IAmQVClassHandler(TG_Varnik&) override { return nullptr; }
  bool QView_PrepareConfigClass(TG_Varnik&) override { return false; }
  void QView_DoPropChange(TG_Varnik&, std::int32_t) override {}
  using TG_Varnik::ChangeInternalDocumentLinks;
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) override {}

  std::vector<TG_Varnik*> Results;
  TGClass_Graphic* Graphic = nullptr;
};

// The notifications a graphic posts, "code/param" each.
class TRecordingMessages final : public IGraphicMessageTarget {
 public:
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override {
    Messages.push_back(std::to_string(ACode) + "/" + std::to_string(AParam));
  }
  std::vector<std::string> Messages;
};

// A result of named objects; each may lack its project or fail the condition.
class TFakeResultData final : public IFrameAssignmentData {
 public:
  struct TEntry {
    std::unique_ptr<TGClass_ProjectParams> Object;
    // With false, ResultObject hands out a null project for this entry, the case in which an
    // object is skipped before its condition is tested.
    bool HasProject = true;
    bool MeetsCondition = true;
  };

  std::int32_t ResultObjectCount(const IFrameQueryResult& AQueryResult) const override {
    // The result is recognised by the address of its persistent object. Any other result counts as
    // empty, so an assignment that passed on the wrong one would show no objects.
    return &AQueryResult.Persistent() == Result.get() ? static_cast<std::int32_t>(Entries.size()) : 0;
  }
  TFrameResultObject ResultObject(const IFrameQueryResult&, std::int32_t AIndex) const override {
    // at() throws on an index past the end, and a negative index turns into a huge one and throws
    // as well. A cursor that runs over the result therefore fails the test instead of reading
    // foreign memory.
    const TEntry& entry = Entries.at(static_cast<std::size_t>(AIndex));
    return {entry.Object.get(), entry.HasProject ? Project.get() : nullptr, entry.Object->PrjName()};
  }
  TG_Varnik* ParentSingleQuery(TG_Varnik* AVOMNode) const override {
    // Node is the one object with a parent query. Passing another object, or null, gives the case
    // without a query.
    return AVOMNode == Node.get() ? SingleQuery.get() : nullptr;
  }
  IFrameDatabase* ProjectDatabaseNeeded(TGClass_ProjectParams& AProjectParams) const override {
    // Counted before the project is compared, so a request for a foreign project shows up in the
    // number too.
    ++DatabasesOpened;
    return &AProjectParams == Project.get() ? &DatabaseView : nullptr;
  }
  bool ObjectMeetsCondition(const IFrameDatabase* ADatabase, const TFrameResultObject& AResultObject,
                            std::string_view ACondition) const override {
    // The text is kept but not evaluated: the answer comes from the MeetsCondition flag of the
    // entry, so the tests may use any condition text.
    Conditions.emplace_back(ACondition);
    EXPECT_EQ(ADatabase, &DatabaseView);
    for (const TEntry& entry : Entries)
      if (entry.Object.get() == AResultObject.Object) return entry.MeetsCondition;
    ADD_FAILURE() << "an object outside the result was tested";
    return true;
  }

  // Destroys the objects of the previous call, so frames still bound to them must not be used
  // afterwards; the tiled test creates a new graphic first. The new entries are named O0, O1 and
  // so on, and all have a project and meet the condition until a test changes them.
  void SetObjects(std::int32_t ACount) {
    Entries.clear();
    for (std::int32_t i = 0; i < ACount; ++i) {
      TEntry entry{TG_Varnik::CreateRoot<TGClass_ProjectParams>()};
      entry.Object->SetPrjName("O" + std::to_string(i));
      Entries.push_back(std::move(entry));
    }
  }
  // Gives -1 for null and also for an object outside the entries, such as Result itself. A frame
  // bound to the whole result therefore reads like an empty one here, and tests of that case
  // compare Connected directly.
  std::int32_t IndexOf(const TG_Varnik* AObject) const {
    for (std::size_t i = 0; i < Entries.size(); ++i)
      if (Entries[i].Object.get() == AObject) return static_cast<std::int32_t>(i);
    return -1;
  }

  // Members are initialised in the order of their declaration. Result has to stand above
  // ResultView and Database above DatabaseView, because each view is built from the dereferenced
  // pointer.
  std::unique_ptr<TGClass_ProjectParams> Result = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  const TFrameQueryResultFake ResultView{*Result};
  std::unique_ptr<TGClass_ProjectParams> Project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  std::unique_ptr<TGClass_ProjectParams> Database = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  // Mutable because ProjectDatabaseNeeded is const but hands out a pointer through which the
  // database may be changed.
  mutable TFrameDatabaseFake DatabaseView{*Database};
  std::unique_ptr<TGClass_ProjectParams> Node = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  std::unique_ptr<TGClass_ProjectParams> SingleQuery = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  std::vector<TEntry> Entries;
  mutable std::vector<std::string> Conditions;
  mutable std::int32_t DatabasesOpened = 0;
};

// The frame data source with the fake result's assignment.
class TFakeDataSource final : public IFrameDataSource {
 public:
  IFrameAssignmentData& FrameAssignment() const override { return *Data; }
  // The const fixes the pointer, not the data behind it, which is why the const FrameAssignment
  // can return a changeable reference.
  const std::unique_ptr<TFakeResultData> Data = std::make_unique<TFakeResultData>();
};

// Each test runs with its own data source in the place of the registered one. The constructor
// keeps the earlier source and the destructor registers it again, so nothing of a test's data
// reaches the next test.
class GraphicFramesTest : public TGraphicTest {
 protected:
  GraphicFramesTest() {
    auto source = std::make_unique<TFakeDataSource>();
    // Taken before the source is moved away. The registered source owns the data, and FData only
    // observes it.
    FData = source->Data.get();
    FOldDataSource = RegisterFrameDataSource(std::move(source));
  }
  ~GraphicFramesTest() override {
    // The returned test source is dropped at once, and the data behind FData goes with it. FData
    // must not be used after this line.
    RegisterFrameDataSource(std::move(FOldDataSource));
    // The hook is not a member of the fixture, so a condition left in place would also apply to
    // later tests.
    ReplaceFrameConditionHook(nullptr);
  }

  TRecordingFrame* AddFrame(TGClass_GraphicObjects& AObjects, TGL_OType AType) {
    // The list is given as parent at creation and again takes the frame in; the raw pointer stays
    // usable as long as the list keeps the frame. The same class serves both kinds of frame, since
    // AType alone makes it a single-object or a multi-object frame.
    auto* frame = AObjects.InsertItem(TG_Varnik::CreateWithParent<TRecordingFrame>(&AObjects));
    frame->Set(AType, 1, 0);
    return frame;
  }
  std::vector<TRecordingFrame*> AddFrames(std::int32_t ACount, TGL_OType AType) {
    // The frames are returned in the order of insertion, which the tests rely on when they compare
    // Shown with a list by position.
    std::vector<TRecordingFrame*> frames;
    for (std::int32_t i = 0; i < ACount; ++i) frames.push_back(AddFrame(Objects(), AType));
    return frames;
  }
  TRecordingSitePlan* AddSubSitePlan() {
    auto* sitePlan = FGraphic->SubSiteplans()->InsertItem(TG_Varnik::CreateRoot<TRecordingSitePlan>());
    // Without this link the site plan would record its results but could not mark the graphic as
    // changed.
    sitePlan->Graphic = FGraphic.get();
    return sitePlan;
  }
  void UseCondition(std::optional<std::string> ACondition) {
    // The text is captured by value, so the hook stays valid after this call. An empty optional
    // means no overview, an empty string an overview without a condition; the hook answers the
    // same for every graphic.
    ReplaceFrameConditionHook([ACondition](const TGClass_Graphic&) { return ACondition; });
  }
  // The index of the object each frame shows, -1 for none.
  std::vector<std::int32_t> Shown(const std::vector<TRecordingFrame*>& AFrames) const {
    std::vector<std::int32_t> shown;
    for (const TRecordingFrame* frame : AFrames) shown.push_back(FData->IndexOf(frame->Connected));
    return shown;
  }
  const TPageInformation& Info() const { return FGraphic->GraphicPage()->PageInformation; }

  TFakeResultData* FData = nullptr;
  std::unique_ptr<IFrameDataSource> FOldDataSource;
};

// Objects are taken from the start index on until the frames are full or the result ends, and
// invalid ones are passed over. The page count is rounded up: 10 objects in 4 frames make 3 pages.
// The current page follows from the start index, so index 4 lies on page 4 / 4 + 1 = 2 and index 8
// on page 3.
TEST_F(GraphicFramesTest, ATiledLayoutShowsTheValidObjectsFromTheStartIndexPageByPage) {
  struct TCase {
    const char* Name;
    std::int32_t ObjectCount, FrameCount, StartIndex;
    // May be shorter than the result, since the objects it does not reach stay valid as SetObjects
    // made them.
    std::vector<bool> Valid;  // by object; missing: valid
    bool StartObjectOnly;
    std::vector<std::int32_t> Shown;
    const char* Text;
    std::int32_t Checked, ValidCount, FirstValid, MaxPage, CurrentPage;
  };
  // Objects with an even index pass. From index 0 four frames take 0, 2, 4 and 6, so 7 objects are
  // checked for 4 valid ones; from index 8 only 8 passes and 9 is still checked, which gives 2 and
  // 1.
  const std::vector<bool> everySecond = {true, false, true, false, true, false, true, false, true, false};
  // With the start object alone one object is tested, whatever the number of frames. If it passes,
  // all four frames show it but its name enters the text once; if it fails, every frame stays
  // empty and the first valid index is -1. An empty result still counts as one page, with page 1
  // as the current one.
  const TCase cases[] = {
      {"all valid from 4", 10, 4, 4, {}, false, {4, 5, 6, 7}, "+O4+O5+O6+O7", 4, 4, 4, 3, 2},
      {"every second valid", 10, 4, 0, everySecond, false, {0, 2, 4, 6}, "+O0+O2+O4+O6", 7, 4, 0, 3, 1},
      {"invalid start object alone", 10, 4, 3, everySecond, true, {-1, -1, -1, -1}, "", 1, 0, -1, 3, 1},
      {"valid start object alone", 10, 4, 2, everySecond, true, {2, 2, 2, 2}, "+O2", 1, 1, 2, 3, 1},
      {"fewer objects than frames", 3, 4, 0, {}, false, {0, 1, 2, -1}, "+O0+O1+O2", 3, 3, 0, 1, 1},
      {"the last page", 10, 4, 8, everySecond, false, {8, -1, -1, -1}, "+O8", 2, 1, 8, 3, 3},
      {"an empty result", 0, 2, 0, {}, false, {-1, -1}, "", 0, 0, -1, 1, 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new graphic for each case, so that no frame and no counter of the previous case is left
    // over.
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    FData->SetObjects(c.ObjectCount);
    for (std::size_t i = 0; i < c.Valid.size(); ++i) FData->Entries[i].MeetsCondition = c.Valid[i];
    UseCondition("$LONGNAME$ <> ''");
    const std::vector<TRecordingFrame*> frames = AddFrames(c.FrameCount, GLOT_SObjectFrame);
    // A value other than 1, so that the expectation below proves that the assignment reset the
    // page count, also for frames that get no object.
    for (TRecordingFrame* frame : frames) frame->FlexPages.PageCount = 5;
    const std::string text = FGraphic->AssignVOMObjects(nullptr, FData->ResultView, c.StartIndex, c.StartObjectOnly);
    EXPECT_EQ(text, c.Text);
    EXPECT_EQ(Shown(frames), c.Shown);
    EXPECT_EQ(Info().Tiled_SingleFrameCount, c.FrameCount);
    EXPECT_EQ(Info().Tiled_VOMObjectCount, c.ObjectCount);
    EXPECT_EQ(Info().Tiled_ObjectStartIndex, c.StartIndex);
    EXPECT_EQ(Info().Tiled_MaxPageCount, c.MaxPage);
    EXPECT_EQ(Info().Tiled_CurrentPage, c.CurrentPage);
    EXPECT_EQ(Info().QVPrint_CheckedVOMObjects, c.Checked);
    EXPECT_EQ(Info().QVPrint_ValidVOMObjects, c.ValidCount);
    EXPECT_EQ(Info().QVPrint_FirstValidVOMObject, c.FirstValid);
    // One database request belongs to each checked object, whether it passes or not.
    EXPECT_EQ(FData->DatabasesOpened, c.Checked);
    for (const TRecordingFrame* frame : frames) {
      EXPECT_EQ(frame->FlexPages.PageCount, 1);
      // A frame without an object is cleared with its frame-query parameters.
      if (frame->Connected == nullptr) {
        // Comparing the whole list also shows that no connect was tried on the empty frame.
        EXPECT_EQ(frame->Calls, std::vector<std::string>{"clear"});
      }
    }
    // SetObjects does not touch this counter, so without the reset the next case would compare
    // against a running total.
    FData->DatabasesOpened = 0;
  }
}

// Object 1 has no project and object 2 fails the condition. Without a condition, or with an empty
// one, nobody asks about object 2, so the frames show 0, 2 and 3. With one, object 2 drops out too
// and the third frame stays empty; 3 objects are tested, because object 1 is skipped before the
// test.
TEST_F(GraphicFramesTest, TheConditionDecidesOnlyWhenTheOverviewHasOneAndObjectsWithoutProjectAreSkipped) {
  FData->SetObjects(4);
  FData->Entries[1].HasProject = false;
  FData->Entries[2].MeetsCondition = false;
  struct TCase {
    std::optional<std::string> Condition;
    std::vector<std::int32_t> Shown;
    std::size_t Tested;
  } cases[] = {
      {std::nullopt, {0, 2, 3}, 0},
      {"", {0, 2, 3}, 0},
      {"$SHORTNAME$ = 'N1'", {0, 3, -1}, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Condition.value_or("(no overview)"));
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    FData->Conditions.clear();
    UseCondition(c.Condition);
    const std::vector<TRecordingFrame*> frames = AddFrames(3, GLOT_SObjectFrame);
    FGraphic->AssignVOMObjects(nullptr, FData->ResultView, 0, false);
    EXPECT_EQ(Shown(frames), c.Shown);
    // An ASSERT, because the loop below dereferences the optional. In the case without an overview
    // the expected count is 0, so the loop has nothing to run over.
    ASSERT_EQ(FData->Conditions.size(), c.Tested);
    for (const std::string& condition : FData->Conditions) EXPECT_EQ(condition, *c.Condition);
    // The skipped object was taken from the cursor and counted as checked.
    EXPECT_EQ(Info().QVPrint_CheckedVOMObjects, 4);
  }
}

// Assignment and SetQueryResultToLayout reach the top level only, while DATA_ClearObjects goes
// down into groups. One frame is counted for the 3 objects, hence 3 pages.
TEST_F(GraphicFramesTest, FramesInsideGroupsAreNeverAssignedButAreUnboundWithTheRest) {
  FData->SetObjects(3);
  TTestGroup* group = AddGroup(Objects());
  TRecordingFrame* inner = AddFrame(*group->GroupObjects(), GLOT_SObjectFrame);
  // A multi-object frame inside a group does not make this a multi-object layout: the answer is
  // still the object text "+O0" and not the description.
  TRecordingFrame* innerMulti = AddFrame(*group->GroupObjects(), GLOT_MObjectFrame);
  TRecordingFrame* top = AddFrame(Objects(), GLOT_SObjectFrame);
  EXPECT_EQ(FGraphic->AssignVOMObjects(nullptr, FData->ResultView, 0, false), "+O0");
  EXPECT_EQ(Info().Tiled_SingleFrameCount, 1);
  EXPECT_EQ(Info().Tiled_MaxPageCount, 3);
  EXPECT_EQ(top->Connected, FData->Entries[0].Object.get());
  EXPECT_TRUE(inner->Calls.empty());
  EXPECT_TRUE(innerMulti->Calls.empty());

  // Binds the result itself in place of the object O0 that the assignment had put into the top
  // frame.
  FGraphic->SetQueryResultToLayout(*FData->Result);
  EXPECT_EQ(top->Connected, FData->Result.get());
  EXPECT_TRUE(inner->Calls.empty());

  FGraphic->DATA_ClearObjects();
  for (const TRecordingFrame* frame : {inner, innerMulti, top}) {
    // The frames are unbound by a connect with null, not by DATA_Clear, which would have recorded
    // "clear".
    EXPECT_EQ(frame->Calls.back(), "disconnect");
    EXPECT_EQ(frame->Connected, nullptr);
  }
}

// One multi-object frame at the top level is enough to switch to this way of assigning. The frames
// get the result as a whole, the single-object frame beside them is not touched, and the caller
// gets the description instead of object names.
TEST_F(GraphicFramesTest, AMultiObjectLayoutTakesTheWholeResultAndAnswersItsDescription) {
  FData->SetObjects(6);
  // The text matters only by being there: the condition hook has an answer, and still no object
  // may be tested.
  UseCondition("1 = 0");
  FGraphic->SetDescription("Overview");
  TRecordingFrame* single = AddFrame(Objects(), GLOT_SObjectFrame);
  TRecordingFrame* multi = AddFrame(Objects(), GLOT_MObjectFrame);
  TRecordingFrame* byNode = AddFrame(Objects(), GLOT_MObjectFrame);
  byNode->TakesNode = true;
  TRecordingSitePlan* first = AddSubSitePlan();
  TRecordingSitePlan* second = AddSubSitePlan();
  // A leftover from an earlier run, so that the 0 expected below can only come from a reset.
  FGraphic->GraphicPage()->PageInformation.QVPrint_CheckedVOMObjects = 9;

  EXPECT_EQ(FGraphic->AssignVOMObjects(FData->Node.get(), FData->ResultView, 2, false), "Overview");
  EXPECT_EQ(multi->Connected, FData->Result.get());
  EXPECT_EQ(multi->Query, FData->SingleQuery.get());
  EXPECT_EQ(multi->Options, TClassConnectOptions{});
  // The frame that takes the node runs its own query and is not connected to the result as well.
  EXPECT_EQ(byNode->Calls, (std::vector<std::string>{"master query", "draw elements"}));
  EXPECT_TRUE(single->Calls.empty());
  // The single-object counters of step one only; nothing is tested or opened.
  EXPECT_EQ(Info().Tiled_SingleFrameCount, 1);
  EXPECT_EQ(Info().Tiled_VOMObjectCount, 6);
  EXPECT_EQ(Info().Tiled_MaxPageCount, 6);
  // With one single-object frame each object is a page, so 6 objects make 6 pages and start index
  // 2 lies on page 2 / 1 + 1 = 3.
  EXPECT_EQ(Info().Tiled_CurrentPage, 3);
  EXPECT_EQ(Info().QVPrint_CheckedVOMObjects, 0);
  EXPECT_EQ(Info().QVPrint_FirstValidVOMObject, -1);
  EXPECT_TRUE(FData->Conditions.empty());
  EXPECT_EQ(FData->DatabasesOpened, 0);
  // The site plans take the result, and the change they make to the graphic is not kept.
  for (const TRecordingSitePlan* sitePlan : {first, second})
    EXPECT_EQ(sitePlan->Results, std::vector<TG_Varnik*>{FData->Result.get()});
  // Both site plans set the flag while they took the result, so false means that the value from
  // before was put back.
  EXPECT_FALSE(FGraphic->IsBadGraph);
}

// A frame that takes the node uses up no object. Object 0 goes to the first frame, the second runs
// its query, and object 1 moves on to the third, so object 2 finds no frame and is missing from
// the text.
TEST_F(GraphicFramesTest, AFrameThatTakesTheNodeRunsItsMasterQueryInsteadOfAnObject) {
  FData->SetObjects(3);
  const std::vector<TRecordingFrame*> frames = AddFrames(3, GLOT_SObjectFrame);
  frames[1]->TakesNode = true;
  EXPECT_EQ(FGraphic->AssignVOMObjects(FData->Node.get(), FData->ResultView, 0, false), "+O0+O1");
  EXPECT_EQ(Shown(frames), (std::vector<std::int32_t>{0, -1, 1}));
  EXPECT_EQ(frames[1]->Calls, (std::vector<std::string>{"master query", "draw elements"}));
  EXPECT_EQ(frames[0]->Query, FData->SingleQuery.get());
  // Without an object-manager node there is no parent query.
  FGraphic->AssignVOMObjects(FData->Result.get(), FData->ResultView, 0, false);
  // The field held SingleQuery after the first assignment, so null also proves that the frame was
  // connected a second time.
  EXPECT_EQ(frames[0]->Query, nullptr);
}

// The first frame of each kind gets the object and the others are unbound.
TEST_F(GraphicFramesTest, TheFirstFramesTakeAnObjectAndTheChangedFlagIsPutBackAlsoOnFailure) {
  FData->SetObjects(1);
  TG_Varnik* object = FData->Entries[0].Object.get();
  const std::vector<TRecordingFrame*> singles = AddFrames(2, GLOT_SObjectFrame);
  const std::vector<TRecordingFrame*> multis = AddFrames(2, GLOT_MObjectFrame);
  // Gives the second single-object frame something to lose; without it the null expected below
  // would also hold if that frame were never unbound.
  for (TRecordingFrame* frame : singles) frame->Connected = FData->Result.get();
  // Both values are needed: a method that simply cleared the flag at the end would pass with false
  // and fail with true.
  for (const bool wasChanged : {false, true}) {
    FGraphic->IsBadGraph = wasChanged;
    FGraphic->SetObjectToFirstFrame(object);
    EXPECT_EQ(FGraphic->IsBadGraph, wasChanged);
    EXPECT_EQ(singles[0]->Connected, object);
    EXPECT_EQ(multis[0]->Connected, object);
    EXPECT_EQ(singles[1]->Connected, nullptr);
    EXPECT_EQ(multis[1]->Connected, nullptr);
  }
  // Two rounds of the loop, and in each the frame is unbound before it takes the object.
  EXPECT_EQ(singles[0]->Calls, (std::vector<std::string>{"disconnect", "connect", "disconnect", "connect"}));

  // Also on failure the coordinate panels learn that nothing is selected.
  TRecordingMessages messages;
  FGraphic->SetMsgWinHandle(&messages);
  // The failure hits the multi-object frame, and unbinding it still succeeds because only a
  // connect with an object throws.
  multis[0]->FailToConnect = true;
  FGraphic->IsBadGraph = false;
  EXPECT_THROW(FGraphic->SetObjectToFirstFrame(object), std::runtime_error);
  EXPECT_FALSE(FGraphic->IsBadGraph);
  EXPECT_NE(std::find(messages.Messages.begin(), messages.Messages.end(), "3/3"), messages.Messages.end());
  // The messages object is local and dies before the fixture's graphic, so the graphic must let go
  // of it here.
  FGraphic->SetMsgWinHandle(nullptr);
}

TEST_F(GraphicFramesTest, ClearingUnbindsEveryFrameEmptiesTheDocumentCacheAndKeepsTheChangedFlag) {
  AddFrames(2, GLOT_SObjectFrame);
  TRecordingSitePlan* sitePlan = AddSubSitePlan();
  FGraphic->GetADCObjectsCache()->AddDocumentsOfObject("PRJ001", "PRJ0010001");
  for (const bool wasChanged : {false, true}) {
    FGraphic->IsBadGraph = wasChanged;
    FGraphic->DATA_ClearObjects();
    // The site plan sets the flag on every call, so the round with false shows that it was put
    // back afterwards.
    EXPECT_EQ(FGraphic->IsBadGraph, wasChanged);
  }
  EXPECT_EQ(FGraphic->GetADCObjectsCache()->Count(), 0);
  // Site plans are emptied by a null result, one for each of the two rounds.
  EXPECT_EQ(sitePlan->Results, (std::vector<TG_Varnik*>{nullptr, nullptr}));
}

TEST_F(GraphicFramesTest, WithoutTheDataOfQueriesALayoutHasNothingToAssign) {
  // The source is held here and not dropped, because it owns FData and the result view used below.
  const std::unique_ptr<IFrameDataSource> kept = RegisterFrameDataSource(nullptr);
  const std::vector<TRecordingFrame*> frames = AddFrames(2, GLOT_SObjectFrame);
  EXPECT_EQ(FGraphic->AssignVOMObjects(nullptr, FData->ResultView, 0, false), "");
  EXPECT_EQ(Info().Tiled_VOMObjectCount, 0);
  // Zero objects still make one page, as with an empty result from a registered source.
  EXPECT_EQ(Info().Tiled_MaxPageCount, 1);
  EXPECT_EQ(frames[0]->Calls, std::vector<std::string>{"clear"});
}

}  // namespace
}  // namespace varnik
