// The element base: its surroundings found among its ancestors, the neutral answers without
// them, the delegation to the frame, the life cycle, the property changes and the recording of
// exceptions with the graphic.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/model/ClassJson.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/elements/PositionFrames.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// The constructor runs before each test body, because googletest builds a new fixture object per
// test. It registers the element test classes first, as the bodies create those classes through
// CreateRoot and CreateWithParent straight away.
class ElementBaseTest : public ::testing::Test {
 protected:
  ElementBaseTest() { RegisterCoreClassesOnce(&ProvideElementTestClasses, &RegisterElementTestClasses); }

  // A graphic holding a frame holding an element.
  struct TPlaced {
    // Graphic is the owning pointer, while Frame and Element only point into the tree below it and
    // must not be used after the TPlaced is gone. The initializer has already built the graphic
    // when the constructor body asks it for GraphicObjects.
    std::unique_ptr<TGClass_Graphic> Graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TTestElementFrame* Frame = nullptr;
    TTestAreaElement* Element = nullptr;
    TPlaced() {
      TGClass_GraphicObjects* objects = Graphic->GraphicObjects();
      Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
      Element = Frame->AddChild();
    }
  };
};

// CreateRoot gives the element no parent, so a search through its ancestors finds nothing. The
// neutral answers are null, an empty text or 0, except for the page count, which is 1.
TEST_F(ElementBaseTest, WithoutSurroundingsEveryAnswerIsNeutral) {
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  IVarnikGraphic* graphic = nullptr;
  IVarnikGraphicGroup* group = nullptr;
  IVarnikObjectFrame* frame = nullptr;
  EXPECT_FALSE(element->GetGraphicInterface(graphic));
  EXPECT_FALSE(element->GetGraphicGroupInterface(group));
  EXPECT_FALSE(element->GetObjectFrameInterface(frame));

  EXPECT_EQ(element->GetDATA_Database(), nullptr);
  EXPECT_EQ(element->GetDATA_DatabaseName(), "");
  EXPECT_EQ(element->GetDATA_ProjectID(), "");
  EXPECT_EQ(element->GetDATA_ObjectCount(), 0);
  EXPECT_EQ(element->GetDATA_FirstObject(), nullptr);
  EXPECT_EQ(element->GetDATA_ObjectINVID(), "");
  EXPECT_EQ(element->GetDATA_SelectedObjectINVID(), "");
  EXPECT_EQ(element->GetDATA_MesData(), nullptr);
  EXPECT_EQ(element->DATA_GetObject(), nullptr);
  EXPECT_EQ(element->DATA_GetObjectName(0), "");
  EXPECT_EQ(element->DATA_GetDBVarnikObject(), nullptr);
  EXPECT_EQ(element->INFO_GetScaleParams(), nullptr);
  EXPECT_EQ(element->CALC_GetFlexPages(), nullptr);
  EXPECT_EQ(element->CALC_GetPageCount(), 1);
  EXPECT_EQ(element->CALC_SetMaster(), nullptr);
  TPageInformation page;
  EXPECT_FALSE(element->PORTAL_GetGraphicPageInfo(page));

  // The three outputs start with values that differ from the neutral ones, so the checks prove
  // that the call overwrites them rather than leaving them as they were.
  TGQResultObjectType type = tmofot_mespoint;
  std::string objectID = "old", mesPoint = "old";
  element->DATA_GetObjectIdentifiers(3, type, objectID, mesPoint);
  EXPECT_EQ(type, tmofot_location);
  EXPECT_EQ(objectID, "");
  EXPECT_EQ(mesPoint, "");

  // Repaint requests and exceptions go nowhere.
  element->PropertyChangeRedraw(nullptr);
  // There is nothing to compare after these two calls. The test passes when they return without
  // throwing, although no frame or graphic is there to receive the request.
  element->INFO_AddGraphicException(std::runtime_error("lost"));
}

TEST_F(ElementBaseTest, TheFrameAnswersForItsChildren) {
  TPlaced placed;
  TTestElementFrame& frame = *placed.Frame;
  TTestAreaElement& element = *placed.Element;
  // Two plain test elements serve as database and object, since the frame hands out pointers and
  // the checks compare identity only. Both stay owned by this test, and the frame just refers to
  // them.
  auto database = TG_Varnik::CreateRoot<TTestAreaElement>();
  auto object = TG_Varnik::CreateRoot<TTestAreaElement>();
  frame.Database = database.get();
  frame.ProjectID = "PRJ001";
  frame.ObjectINVID = "PRJ001000001";
  frame.Objects = {object.get()};
  frame.DBVarnikObject = object.get();

  IVarnikGraphic* graphic = nullptr;
  ASSERT_TRUE(element.GetGraphicInterface(graphic));
  // The cast yields the address of the interface part inside the graphic, which can differ from
  // the address of the whole object under multiple inheritance. Comparing with the cast pointer
  // therefore checks the same object through the same interface.
  EXPECT_EQ(graphic, static_cast<IVarnikGraphic*>(placed.Graphic.get()));
  IVarnikObjectFrame* found = nullptr;
  ASSERT_TRUE(element.GetObjectFrameInterface(found));
  EXPECT_EQ(found, static_cast<IVarnikObjectFrame*>(&frame));

  EXPECT_EQ(element.GetDATA_Database(), database.get());
  EXPECT_EQ(element.GetDATA_ProjectID(), "PRJ001");
  EXPECT_EQ(element.GetDATA_ObjectINVID(), "PRJ001000001");
  EXPECT_EQ(element.GetDATA_ObjectCount(), 1);
  EXPECT_EQ(element.GetDATA_FirstObject(), object.get());
  EXPECT_EQ(element.DATA_GetObject(), object.get());
  // The frame holds one object, so index 1 is already past the end and answers null. The name on
  // the next line does not depend on that list: index 2 still gives "Object 2".
  EXPECT_EQ(element.DATA_GetObject(1), nullptr);
  EXPECT_EQ(element.DATA_GetObjectName(2), "Object 2");
  EXPECT_EQ(element.DATA_GetMessPointNameHint(1, 2, 3), "1/2/3");
  EXPECT_EQ(element.DATA_GetDBVarnikObject(), object.get());
  TStringList ids;
  element.DATA_GetObjectIDList(ids);
  // The list's text ends each entry with a carriage return and line feed, the last one included,
  // so one ID gives one terminated line.
  EXPECT_EQ(ids.Text(), "PRJ001000001\r\n");

  TGQResultObjectType type = tmofot_location;
  std::string objectID, mesPoint;
  element.DATA_GetObjectIdentifiers(4, type, objectID, mesPoint);
  EXPECT_EQ(type, tmofot_mespoint);
  EXPECT_EQ(objectID, "OBJ4");
  EXPECT_EQ(mesPoint, "MP4");

  element.DATA_TryLoadLocation("PRJ002", 7);
  element.DATA_GetSourceQuery("Samples");
  // The whole call list is compared, so this proves the order of the two calls and also that none
  // of the queries before them left an entry there.
  EXPECT_EQ(frame.Calls, (std::vector<std::string>{"DATA_TryLoadLocation PRJ002 7", "DATA_GetSourceQuery Samples"}));

  // The database object only while there is a database.
  frame.Database = nullptr;
  // DBVarnikObject still points at the object here. Only the database was taken away, and that
  // alone turns the answer into null.
  EXPECT_EQ(element.DATA_GetDBVarnikObject(), nullptr);
}

TEST_F(ElementBaseTest, TheGroupIsTheNearestAncestorNeverTheElementItself) {
  TPlaced placed;
  // The inner frame is both a child and a group. The deep element must find it, while the inner
  // frame asking for its own group must skip itself and reach the outer one.
  TTestElementFrame* inner = placed.Frame->AddChild<TTestElementFrame>();
  TTestAreaElement* deep = inner->AddChild();
  placed.Frame->ScaleParams.emplace();
  inner->ScaleParams.emplace();
  // Only the inner frame gets 250, while the outer parameters keep their default. The scale read
  // through the deep element thus tells which of the two frames answered.
  inner->ScaleParams->ScaleValue = 250;

  IVarnikGraphicGroup* group = nullptr;
  ASSERT_TRUE(deep->GetGraphicGroupInterface(group));
  EXPECT_EQ(group, static_cast<IVarnikGraphicGroup*>(inner));
  ASSERT_TRUE(inner->GetGraphicGroupInterface(group));
  EXPECT_EQ(group, static_cast<IVarnikGraphicGroup*>(placed.Frame));
  EXPECT_EQ(deep->INFO_GetScaleParams()->Scale(), 250u);

  // Without scale parameters of its own a frame has none: the outer frame's are not reached.
  inner->ScaleParams.reset();
  EXPECT_EQ(deep->INFO_GetScaleParams(), nullptr);
}

TEST_F(ElementBaseTest, PagesAndPicturesComeFromTheGroup) {
  TPlaced placed;
  TFlexPages pages;
  pages.PageCount = 4;
  // The frame receives the address of a local page list, and the element must answer that same
  // address, not an equal copy. The count of 4 differs from the neutral 1, so it can only come
  // from this list.
  placed.Frame->FlexPages = &pages;
  EXPECT_EQ(placed.Element->CALC_GetFlexPages(), &pages);
  EXPECT_EQ(placed.Element->CALC_GetPageCount(), 4);
  placed.Element->CALC_CreateAllPictures();
  EXPECT_EQ(placed.Frame->Calls, (std::vector<std::string>{"CALC_CreateAllPictures"}));
}

// A test element that records the operations the property changes run, in order.
class TRecordingElement : public TTestAreaElement {
 public:
  // The overrides write through this pointer without checking it, so a test must set it before it
  // starts an operation that reaches them. Elements sharing one log show their calls in a single
  // sequence.
  std::vector<std::string>* Log = nullptr;
  void CalcDraw(TDeviceContext*) override { Log->push_back("CalcDraw " + ElementNameOrThis()); }
  void LEGEND_FinalCalculation() override { Log->push_back("LEGEND_FinalCalculation"); }
  void ClearElementPictures() override { Log->push_back("ClearElementPictures"); }
  void CreateElementPictures() override { Log->push_back("CreateElementPictures"); }
  // The text comes from Tag, not from the element's name. It lets the shared log tell "CalcDraw
  // self" from "CalcDraw master".
  std::string ElementNameOrThis() const { return Tag; }
  std::string Tag = "self";
};

TEST_F(ElementBaseTest, PropertyChangesRepaintBeforeAndAfterTheirWork) {
  TPlaced placed;
  std::vector<std::string> log;
  auto* element = placed.Frame->AddChild<TRecordingElement>();
  element->Log = &log;
  // The rectangle and the buffer are prepared so that one repaint request shows both effects: the
  // cached display list is dropped, and the graphic's update rectangle becomes exactly this
  // refresh rectangle.
  element->ScreenRefreshRectangle = {10, 20, 30, 40};
  element->SetScreenBuffer(std::make_shared<TDisplayList>(1, 1, std::vector<TDrawState>{}, std::vector<TPrimitive>{}));

  element->PropertyChangeRedraw(nullptr);
  EXPECT_EQ(element->ScreenBuffer(), nullptr);
  EXPECT_EQ(placed.Graphic->G4_UpdRectNew, (TRect32{10, 20, 30, 40}));
  element->PropertyChangeCalcDraw(nullptr, nullptr);
  // The frame has no master yet, so the element calculates itself. Comparing the full log also
  // shows that the plain redraw before it ran no calculation.
  EXPECT_EQ(log, (std::vector<std::string>{"LEGEND_FinalCalculation", "LEGEND_FinalCalculation", "CalcDraw self"}));

  // A column of a master type calculates through the frame's master.
  log.clear();
  auto* master = placed.Frame->AddChild<TRecordingElement>();
  master->Log = &log;
  master->Tag = "master";
  placed.Frame->Master = master;
  element->PropertyChangeCalcDrawPict(nullptr);
  // Old pictures are cleared before new ones are made, and the drawing calculation comes last so
  // that it works on the new ones. It runs on the element itself even though the frame now has a
  // master.
  EXPECT_EQ(log, (std::vector<std::string>{"ClearElementPictures", "CreateElementPictures", "CalcDraw self"}));

  log.clear();
  placed.Frame->Calls.clear();
  element->PropertyChangeScale(nullptr);
  EXPECT_EQ(placed.Graphic->G4_UpdRectNew, TRect32{});
  EXPECT_EQ(log, (std::vector<std::string>{"CalcDraw master"}));
  // The log shows the calculation going to the master, while the frame's call list shows the scale
  // field being checked before the frame's master is set. The two lists are separate, so they say
  // nothing about the order between them.
  EXPECT_EQ(placed.Frame->Calls, (std::vector<std::string>{"CALC_CheckScaleField", "CALC_SetFrameMaster"}));

  log.clear();
  placed.Frame->Calls.clear();
  element->PropertyChangeRange(nullptr);
  // A range change does what a scale change does plus one step: all pictures are created anew
  // between the scale check and the setting of the master. Moving that step would break this exact
  // comparison.
  EXPECT_EQ(placed.Frame->Calls,
            (std::vector<std::string>{"CALC_CheckScaleField", "CALC_CreateAllPictures", "CALC_SetFrameMaster"}));
  EXPECT_EQ(log, (std::vector<std::string>{"CalcDraw master"}));

  // The master itself, and any element when the frame chooses none, calculates itself.
  log.clear();
  // The frame's master is still the other column at this point, so the entry "CalcDraw self" shows
  // that the element's own IsMaster flag takes precedence over the frame's choice.
  element->IsMaster = true;
  element->CALC_CalcDrawMaster(nullptr);
  element->IsMaster = false;
  placed.Frame->Master = nullptr;
  element->CALC_CalcDrawMaster(nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"CalcDraw self", "CalcDraw self"}));
}

TEST_F(ElementBaseTest, ExceptionsAreRecordedWithTheGraphicLineByLine) {
  TPlaced placed;
  EVarnikError error = EVarnikError::CreateStr("first");
  // One exception can carry several lines. Both are expected as separate entries, in the order
  // they were added, ahead of those of the later exceptions.
  error.Errors().Add("second");
  placed.Element->INFO_AddGraphicException(error);
  placed.Element->INFO_AddGraphicException(std::runtime_error("foreign"));
  placed.Element->INFO_AddGraphicException(std::make_exception_ptr(std::logic_error("caught")));
  // A thrown integer has no message text, and an empty exception pointer must not be rethrown at
  // all. Neither adds a line, so the expected text ends with "caught".
  placed.Element->INFO_AddGraphicException(std::make_exception_ptr(42));
  placed.Element->INFO_AddGraphicException(std::exception_ptr());
  EXPECT_EQ(placed.Graphic->ExceptionStack.Text(), "first\r\nsecond\r\nforeign\r\ncaught\r\n");
}

TEST_F(ElementBaseTest, BaseAnswersOfTheContract) {
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  // The record starts filled with other values, which shows that the answer replaces all four
  // fields and does not merely add to them. The right record below is filled beforehand for the
  // same reason.
  TGL_ProblemInfo problem{7, 8, "a", "b"};
  element->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1180);
  EXPECT_EQ(problem.TheLoesung, 0);
  EXPECT_EQ(problem.TheProblemStr, "");
  EXPECT_EQ(problem.TheLoesungStr, "");

  TGL_RightInfo right{5, "x", {1, 2, 3, 4}, element.get()};
  element->GetRightInfo(nullptr, {}, right);
  EXPECT_EQ(right.RightIParam, -1);
  EXPECT_EQ(right.RightDParam, "");
  EXPECT_EQ(right.RightRect, TRect32{});

  std::string id;
  // The call returns true and also writes the item's ID through its parameter, so both results are
  // checked.
  EXPECT_TRUE(element->CollectionCompareItemID(id));
  EXPECT_EQ(id, "Test element");
  EXPECT_EQ(element->INFO_GetDepthUnitSymbol(), "m");
  EXPECT_TRUE(element->KeepInSectionBreakOff());
  EXPECT_TRUE(element->BeforeUserDelete());
  EXPECT_EQ(element->GetPositionFrameClass(), &TGFrame_BasicRectPos::StaticVarnikClass());
  EXPECT_EQ(element->GraphicProperties(), element->GetSignOutLine());
  EXPECT_EQ(element->GetComplexParamUIName(""), "");
  // A parameter name without an entry of its own comes back in square brackets, but an empty name
  // stays empty and does not become "[]".
  EXPECT_EQ(element->GetComplexParamUIName("PH"), "[PH]");

  // The outputs start at 9, so one that is not written leaves the sum above 0. They are set to 9
  // again before the shorter overload, because the first call has already cleared them.
  std::int32_t xWide = 9, yBeg = 9, yEnd = 9;
  EXPECT_FALSE(element->GetMinElWide(5, xWide, yBeg, yEnd));
  EXPECT_EQ(xWide + yBeg + yEnd, 0);
  yBeg = yEnd = 9;
  EXPECT_FALSE(element->GetMinElWide(yBeg, yEnd));
  EXPECT_EQ(yBeg + yEnd, 0);
}

TEST_F(ElementBaseTest, ThePositionRecordTakesTheFrameItsElementNames) {
  // A position record takes its frame class from the element that owns it. The same kind of record
  // thus reports the rectangle frame under a plain element and the group frame under a group,
  // while the group's own frame class remains the group class.
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  ASSERT_NE(element->GetBasic(), nullptr);
  EXPECT_EQ(&element->GetBasic()->GetFrameClass(), &TGFrame_BasicRectPos::StaticVarnikClass());
  auto group = TG_Varnik::CreateRoot<TGClass_GraphicGroup>();
  EXPECT_EQ(group->GetPositionFrameClass(), &TGFrame_SimpeGroupPos::StaticVarnikClass());
  ASSERT_NE(group->GetBasic(), nullptr);
  EXPECT_EQ(&group->GetBasic()->GetFrameClass(), &TGFrame_SimpeGroupPos::StaticVarnikClass());
  EXPECT_EQ(&group->GetFrameClass(), &TGClass_GraphicGroup::StaticVarnikClass());
  // A record outside any element: the plain element's frame.
  auto loose = TG_Varnik::CreateRoot<TGClass_GraphicBasic>();
  EXPECT_EQ(&loose->GetFrameClass(), &TGFrame_BasicRectPos::StaticVarnikClass());
}

TEST_F(ElementBaseTest, InitRuntimeClearsTheCalculationStateAndTheBuffer) {
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  // Each flag, the error code, the colour and the buffer is moved away from its initial state, so
  // every check after InitRuntime proves a reset and not just an untouched default.
  element->WasVertMoved = element->IsMaster = element->CalcOK = element->HasSelectorContent = true;
  element->CalcError = 3;
  element->SetSelectionColor(0x123456);
  element->SetScreenBuffer(std::make_shared<TDisplayList>(1, 1, std::vector<TDrawState>{}, std::vector<TPrimitive>{}));
  element->InitRuntime();
  EXPECT_FALSE(element->WasVertMoved || element->IsMaster || element->CalcOK || element->HasSelectorContent);
  EXPECT_EQ(element->CalcError, 0);
  EXPECT_EQ(element->GetSelectionColor(), kDefaultSelectionColor);
  EXPECT_EQ(element->ScreenBuffer(), nullptr);
}

TEST_F(ElementBaseTest, FixingAnAxisRemovesItsMoveAndScaleBits) {
  struct TCase {
    std::uint16_t Style;
    bool Vertical;  // else horizontal
    bool Fixed;
    std::uint16_t Expected;
  };
  // Fixing vertically clears 4 and 16, fixing horizontally clears 2 and 8, and releasing sets the
  // same pair again. So 31 - 20 = 11, then 11 - 10 = 1, and from 1 the two releases give 21 and
  // 11. In 63 - 20 = 43 the bits 1 and 32 survive, as neither axis owns them.
  const TCase cases[] = {
      {31, true, true, 11},  {11, false, true, 1},  {1, true, false, 21},
      {1, false, false, 11}, {63, true, true, 43},  {0, false, false, 10},
  };
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  EXPECT_EQ(element->Style(), 31);
  EXPECT_FALSE(element->GetFixedVertical());
  EXPECT_FALSE(element->GetFixedHorizontal());
  for (const TCase& c : cases) {
    element->SetStyle(c.Style);
    if (c.Vertical)
      element->SetFixedVertical(c.Fixed);
    else
      element->SetFixedHorizontal(c.Fixed);
    EXPECT_EQ(element->Style(), c.Expected) << "style " << c.Style;
    // The getter is read back after each change, so setter and getter must agree on the same pair
    // of bits for their axis.
    EXPECT_EQ(c.Vertical ? element->GetFixedVertical() : element->GetFixedHorizontal(), c.Fixed);
  }
}

TEST_F(ElementBaseTest, PlacingAnElementWritesItsPositionRecord) {
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  element->SetBasicProperties(100, 200, 300, 400, 7);
  EXPECT_EQ(element->GetElementRectangle(), (TRect32{100, 200, 300, 400}));
  EXPECT_EQ(element->Layer(), 7);
  EXPECT_EQ(element->Style(), 63);  // generated elements are fixed

  // The argument holds edges while the element's rectangle holds position and size. The right edge
  // 110 less 10 gives the width 100, and the bottom edge 70 less 20 gives the height 50.
  element->SetElementPosition(TRect32{10, 20, 110, 70});
  EXPECT_EQ(element->GetElementRectangle(), (TRect32{10, 20, 100, 50}));

  // The third argument fills both relative widths and the fourth is the layer. Hence 40 and 30
  // become the sizes, 2 is read twice as 2.0, and the layer changes from 7 to 5.
  element->AfterInsert(40, 30, 2, 5);
  EXPECT_EQ(element->XWide(), 40);
  EXPECT_EQ(element->YWide(), 30);
  EXPECT_EQ(element->RXWide(), 2.0);
  EXPECT_EQ(element->RYWide(), 2.0);
  EXPECT_EQ(element->Layer(), 5);

  element->SetSelectionFlag(true);
  EXPECT_TRUE(element->Selected());
  // The flag is stored in the position record, so the element and its record must give the same
  // answer.
  EXPECT_TRUE(element->GetBasic()->Selected());
  std::int32_t minX = 0, minY = 0;
  element->GetMinXY(minX, minY);
  EXPECT_EQ(minX, -1);
  EXPECT_EQ(minY, -1);
}

// An element of a class that declares no position record.
class TRecordlessElement : public TGClass_GraphicElementar {};

TEST_F(ElementBaseTest, WithoutAPositionRecordItemsReadZeroAndWritesAreLost) {
  auto element = TG_Varnik::CreateRoot<TRecordlessElement>();
  EXPECT_EQ(element->GetBasic(), nullptr);
  // The setters must tolerate the null record returned above. Their values have nowhere to go, so
  // the checks below read zeros instead of 1 to 5.
  element->SetBasicProperties(1, 2, 3, 4, 5);
  element->SetSelectionFlag(true);
  EXPECT_EQ(element->GetElementRectangle(), TRect32{});
  EXPECT_EQ(element->Style(), 0);
  EXPECT_FALSE(element->Selected());
  EXPECT_EQ(element->ElementName(), "");
  // The answer follows from the style reading 0: none of the bits that allow vertical changes are
  // set, so the axis counts as fixed.
  EXPECT_TRUE(element->GetFixedVertical());
}

// Stands in for a database: item 1 its name.
class TNamedDatabase : public TG_Varnik {
 public:
  // Item 1 must be declared as a string property before the test can store a name in it.
  void InitProperties() override { InitProperty<TG_PropertyString>(1); }
};

TEST_F(ElementBaseTest, PublishedPropertiesStandInTheirOrderAndAskTheFrame) {
  TPlaced placed;
  auto database = TG_Varnik::CreateRoot<TNamedDatabase>();
  database->SetPVString(1, "Boreholes");
  placed.Frame->Database = database.get();
  placed.Frame->ProjectID = "PRJ001";

  TPublishedProperties published;
  placed.Element->GetPublishedProperties(published);
  std::vector<std::string> names;
  for (const auto& property : published.Properties()) names.push_back(property.Name);
  // The order is part of the contract, and the checks below pick properties by position: 8 is
  // ElementRectangle, 16 is DATA_ProjectID and 20 is DATA_DatabaseName. A property inserted in
  // between shifts these numbers, so they have to be changed together with the list.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Basic", "SignOutLine", "OutLine", "Font", "Symbol", "GraphicObjectLink", "ConditionLinks",
                       "EGISMapLayout", "ElementRectangle", "ScreenBuffer", "CalculationLevel", "Link_LinkToName",
                       "Attributes", "SelectionColor", "FixedVertical", "FixedHorizontal", "DATA_ProjectID",
                       "DATA_Database", "DATA_FirstObject", "DATA_ObjectCount", "DATA_DatabaseName"}));
  const auto& properties = published.Properties();
  EXPECT_EQ(properties[0].Object(), placed.Element->GetBasic());
  EXPECT_EQ(properties[1].Object(), placed.Element->GetSignOutLine());
  // The rectangle is published under its name but offers no value to read, so code walking the
  // list must ask Readable first.
  EXPECT_FALSE(properties[8].Readable());
  EXPECT_EQ(properties[16].Value().AsString(), "PRJ001");
  EXPECT_EQ(properties[17].Object(), database.get());
  EXPECT_EQ(properties[20].Value().AsString(), "Boreholes");

  // A database without a text as item 1 has no name.
  placed.Frame->Database = placed.Element;
  EXPECT_EQ(placed.Element->GetDATA_DatabaseName(), "");
}

// Loads that fail are ignored; the sign library name can be replaced first.
class TRecordingSignRegistry final : public ISignRegistry {
 public:
  std::vector<std::string>* Loads = nullptr;
  void LoadSignLib(std::string_view name, bool) override {
    // The name is noted before the throw, so an attempted load shows up even though it fails. This
    // registry throws the library's own error type and the other one a standard exception, so both
    // kinds must be swallowed.
    Loads->push_back(std::string(name));
    throw EVarnikError::CreateStr("no such library");
  }
};

class TRecordingSymbolRegistry final : public ISymbolRegistry {
 public:
  std::vector<std::string>* Loads = nullptr;
  void LoadSymbolLib(std::string_view name, bool) override {
    Loads->push_back(std::string(name));
    throw std::runtime_error("no such library");
  }
};

// An element with a symbol and no sign outline.
class TSymbolElement : public TTestAreaElement {
 public:
  // The element owns its symbol and hands out a plain pointer to it. The initializer creates the
  // symbol through CreateRoot, so the core classes must be registered before such an element is
  // built.
  std::unique_ptr<TGClass_GraphicSymbol> OwnSymbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
  TGClass_SignOutLine* GetSignOutLine() const override { return nullptr; }
  TGClass_GraphicSymbol* GetSymbol() const override { return OwnSymbol.get(); }
};

TEST_F(ElementBaseTest, LoadSgnSymTabsLoadsTheSymbolLibraryOfTheSymbol) {
  std::vector<std::string> loads;
  auto registry = std::make_unique<TRecordingSymbolRegistry>();
  registry->Loads = &loads;
  // Registering returns the registry that was installed before. The test keeps it and puts it back
  // after the load, so that later tests in the same process do not reach this one, whose pointer
  // refers to a local list.
  auto previous = RegisterSymbolRegistry(std::move(registry));
  auto element = TG_Varnik::CreateRoot<TSymbolElement>();
  element->OwnSymbol->SymbolDefs()->SetSymbTab("SYMLIB");
  // The argument names a sign library, and this element has no sign outline to take it. Only the
  // table named by the symbol is loaded, so "IGNORED" must not appear among the loads.
  element->LoadSgnSymTabs("IGNORED");
  RegisterSymbolRegistry(std::move(previous));
  EXPECT_EQ(loads, (std::vector<std::string>{"SYMLIB"}));
}

TEST_F(ElementBaseTest, LoadSgnSymTabsLoadsTheSignLibraryIgnoringFailures) {
  std::vector<std::string> loads;
  auto registry = std::make_unique<TRecordingSignRegistry>();
  registry->Loads = &loads;
  auto previous = RegisterSignRegistry(std::move(registry));
  auto element = TG_Varnik::CreateRoot<TTestAreaElement>();
  // An empty name keeps the sign table that is already set and still tries to load it. The second
  // call replaces the table name first, which gives two attempts in all.
  element->LoadSgnSymTabs("");
  element->LoadSgnSymTabs("OTHERLIB");
  EXPECT_EQ(element->GetSignOutLine()->Sign()->SignDefs()->SignTab(), "OTHERLIB");
  // The registry is restored before the ASSERT below, since a failed ASSERT leaves the test at
  // once. That ASSERT in turn guards the access to the second entry.
  RegisterSignRegistry(std::move(previous));
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[1], "OTHERLIB");
}

}  // namespace
}  // namespace varnik
