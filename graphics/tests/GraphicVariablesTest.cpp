// The calculated variables in their order, the questions put to all elements, map pictures
// assigned through the frames, and the right-click information with UseAllLayers restored.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/ProcessInfo.h"
#include "graphics/document/GraphicVariables.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// Drives a graphic through fake sections, elements and frames and checks what it collects from
// them, whom it asks and in which order. The fakes append a line to this shared log when they are
// called, and the tests compare the whole log, so an extra, missing or reordered call fails. The
// fixture empties the log for each test, and a test with several steps clears it again in between.
// Answers are set through public flags on the fakes before the graphic is asked.
std::vector<std::string> GCalls;

class TScaleSection : public TG_Varnik, public IVarnikSection {
  VARNIK_TEST_CLASS(TScaleSection, TG_Varnik, "TGClass_TestScaleSection")

 public:
  bool FindSectionSceneName(std::int32_t, std::int32_t, std::string&) const override { return false; }
  // This override would hide the base class's other overloads of the same name, so the using
  // declaration below brings them back.
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) override {}
  using TG_Varnik::ChangeInternalDocumentLinks;
  // Lies exactly between two integers, so the expected "2500" tells rounding halves to even from
  // rounding them up, which would give 2501.
  double HorizontalScale() const override { return 2500.5; }
  std::int32_t VerticalScale() const override { return 200; }
};

class TQuickViewVariables final : public IGraphicQuickViewVariables {
 public:
  void AddQuickViewVariables(const TGClass_Graphic&, TCalculatedVariables& AList) const override {
    AList.emplace_back(50, "quick view");
  }
};

// An element answering the questions as set, recording what it is asked.
class TAskedElement : public TTestElement {
  VARNIK_TEST_CLASS(TAskedElement, TTestElement, "TGClass_TestAskedElement")

 public:
  // Logs before answering, so an element that says no still shows up as asked.
  bool INFO_NeedLegendReCalc() override {
    GCalls.push_back("legend " + ElementName());
    return NeedsLegend;
  }
  bool INFO_NeedPrintReCalc() override { return NeedsPrint; }
  void ATTRIBUTES_Clear() override { GCalls.push_back("clear " + ElementName()); }
  bool EGIS_AssignMap(TG_Varnik*, std::int32_t AMapLinkType) override {
    GCalls.push_back("offer " + ElementName() + " " + std::to_string(AMapLinkType));
    return TakesMap;
  }
  // Throws before touching RightInfo. Otherwise it leaves the point's x and its own name there, by
  // which a test can tell that this element answered.
  void GetRightInfo(TGClass_GraphicPage*, const TPoint32& MousePnt, TGL_RightInfo& RightInfo) override {
    if (Fails) throw std::runtime_error("no information");
    RightInfo.RightIParam = MousePnt.x;
    RightInfo.RightDParam = ElementName();
  }
  bool NeedsLegend = false;
  bool NeedsPrint = false;
  bool TakesMap = false;
  bool Fails = false;
};

// A group that is also a frame connection. Only the connect call is logged: " to owner" means no
// more than a non-null data class, and " with options" appears only for a non-empty set, so the
// expected lines without it also require empty options.
class TConnectedFrame : public TTestGroup, public IVarnikFrameConnection {
  VARNIK_TEST_CLASS(TConnectedFrame, TTestGroup, "TGClass_TestConnectedFrame")

 public:
  void DATA_ConnectDataClassCalc(TG_Varnik* ADataClass, TG_Varnik*, TClassConnectOptions AOptions) override {
    GCalls.push_back("connect " + ElementName() + (ADataClass != nullptr ? " to owner" : "") +
                     (AOptions.Empty() ? "" : " with options"));
  }
  bool DATA_CheckConnectVOMDB(TG_Varnik*) override { return false; }
  void DATA_CheckExecuteMasterFrameQuery() override {}
  void DATA_ConnectAndCalcDrawElements() override {}
  void DATA_Clear(bool) override {}
};

class GraphicVariablesTest : public TGraphicTest {
 protected:
  GraphicVariablesTest() { GCalls.clear(); }

  // Creates the element with the list as its parent, inserts it and returns it typed, so that
  // flags can be set afterwards. Passing a frame's GroupObjects() as AObjects nests the element
  // inside that frame.
  template <class T = TAskedElement>
  T* AddAsked(TGClass_GraphicObjects& AObjects, std::uint16_t AIdent, std::string_view AName) {
    T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
    element->Set(AIdent, 1, 0, AName);
    return element;
  }
  static std::vector<std::uint32_t> IDs(const TCalculatedVariables& AList) {
    std::vector<std::uint32_t> ids;
    for (const auto& [id, value] : AList) ids.push_back(id);
    return ids;
  }
  // The first entry with the ID wins. A missing ID gives "(none)", which keeps it apart from a
  // variable that is present but empty.
  static std::string ValueOf(const TCalculatedVariables& AList, std::uint32_t AID) {
    for (const auto& [id, value] : AList)
      if (id == AID) return value;
    return "(none)";
  }
};

TEST_F(GraphicVariablesTest, TheCalculatedVariablesComeInTheirOrderWithTheQuickViewOnesAfterTheDescription) {
  FGraphic->SetClassFileName("C:\\Daten\\Profile\\Nord.VLO");
  FGraphic->SetDescription("Profil Nord");
  // The tab divides the two version names: the part before it is expected as variable 76, the part
  // after it as 77.
  FGraphic->SetCOM_VersionName("SV 2\tASB 3");
  FGraphic->G4_ActPrnPage = 5;
  FGraphic->GraphicPage()->PageInformation.FFolderPageStartsAt = 10;
  // The child at this ident has to go first, because the scale section is put in under the same
  // ident.
  FGraphic->DeleteChildObject(TGClass_Graphic::MasterCrossIdent);
  FGraphic->InitVarnikClass(TScaleSection::StaticVarnikClass(), TGClass_Graphic::MasterCrossIdent);
  auto fakes = std::make_unique<TDrawingExtensionsFakes>(
      TDrawingExtensionFakes{.QuickViewVariables = std::make_unique<TQuickViewVariables>()});

  const TCalculatedVariables list = FGraphic->CalculatedVariables();
  // Destroys the fakes as soon as the one list that needs them is made; the later lists in this
  // test are built without them.
  fakes.reset();

  // The order is not numeric: 33 follows 8, and 71 comes after 72 and 73. Comparing the whole
  // vector also catches a duplicate or an additional variable.
  EXPECT_EQ(IDs(list), (std::vector<std::uint32_t>{7, 8, 33, 11, 12, 13, 14, 39, 50, 72, 73, 71, 76, 77}));
  struct TCase {
    std::uint32_t ID;
    std::string Value;
  };
  // In variable 14 each backslash of the path arrives as the character 0x11, including the one at
  // the end. The literal is split because a hex escape takes in all hex digits that follow, so the
  // "Da" of "Daten" would become part of it.
  const TCase cases[] = {{7, "11"},  // page 1 of a folder that starts at page 10
                         {8, "1"},
                         {33, "5"},
                         {13, "Nord.VLO"},
                         {14, "C:\x11" "Daten\x11" "Profile\x11"},
                         {39, "Profil Nord"},
                         {50, "quick view"},
                         {72, "2500"},  // to the nearest integer, halves to even
                         {73, "200"},
                         {71, "0"},  // the site plan is still a placeholder
                         {76, "SV 2"},
                         {77, "ASB 3"}};
  for (const TCase& c : cases) EXPECT_EQ(ValueOf(list, c.ID), c.Value) << c.ID;
  // Variable 11 is today's date as a whole day number. The tolerance of one day lets the test pass
  // when midnight falls between building the list and reading the clock here.
  const double today = std::floor(LocalNowDateTime());
  EXPECT_NEAR(std::stod(ValueOf(list, 11)), today, 1);

  // The print preview's counts win while they are in use; a folder's largest page otherwise.
  TPageInformation& info = FGraphic->GraphicPage()->PageInformation;
  info.FFolderMaxPage = 40;
  EXPECT_EQ(ValueOf(FGraphic->CalculatedVariables(), 8), "40");
  // With the flag set both numbers change source: variable 7 goes from the folder's 11 to 3, and
  // variable 8 from 40 to 9.
  info.FUsePrintPreviewPageCounts = true;
  info.FPrintPreviewCurrentPage = 3;
  info.FPrintPreviewPageCount = 9;
  const TCalculatedVariables preview = FGraphic->CalculatedVariables();
  EXPECT_EQ(ValueOf(preview, 7), "3");
  EXPECT_EQ(ValueOf(preview, 8), "9");
}

TEST_F(GraphicVariablesTest, QuestionsToAllElementsStopAtTheFirstTrueAnswer) {
  // With no test element added yet, both questions are answered false.
  EXPECT_FALSE(FGraphic->INFO_NeedLegendReCalc());
  EXPECT_FALSE(FGraphic->INFO_NeedPrintReCalc());
  AddAsked(Objects(), GLOT_DrawText, "a");
  AddAsked(Objects(), GLOT_DrawText, "b")->NeedsLegend = true;
  // Would also say yes, but "b" has already settled the answer, so "legend c" must not appear in
  // the log.
  AddAsked(Objects(), GLOT_DrawText, "c")->NeedsLegend = true;
  EXPECT_TRUE(FGraphic->INFO_NeedLegendReCalc());
  EXPECT_EQ(GCalls, (std::vector<std::string>{"legend a", "legend b"}));
  EXPECT_FALSE(FGraphic->INFO_NeedPrintReCalc());

  GCalls.clear();
  // Set to false beforehand so that the true expected below can only come from the call. Unlike
  // the questions above, clearing reaches all three elements.
  FGraphic->IsBadGraph = false;
  FGraphic->ATTRIBUTES_ChangeLTPDescriptor("UNBEKANNT");
  EXPECT_EQ(GCalls, (std::vector<std::string>{"clear a", "clear b", "clear c"}));
  EXPECT_TRUE(FGraphic->IsBadGraph);

  FGraphic->ExceptionStack.Add("a note");
  FGraphic->EXCEPTION_ClearStack();
  EXPECT_EQ(FGraphic->ExceptionStack.Count(), 0);
}

TEST_F(GraphicVariablesTest, AFrameWhoseMapPictureTookTheMapAndEveryLaterFrameConnectToTheOwner) {
  auto* first = AddAsked<TConnectedFrame>(Objects(), GLOT_SObjectFrame, "first");
  // Not a map picture, so it must not be offered the map; an "offer text" line in the log would
  // fail the test.
  AddAsked(*first->GroupObjects(), GLOT_DrawText, "text");
  AddAsked(*first->GroupObjects(), GLOT_DrawVarPicture, "map")->TakesMap = true;
  auto* before = AddAsked<TConnectedFrame>(Objects(), GLOT_MObjectFrame, "second");
  // Refuses the map, yet its frame is still connected, since an earlier frame's picture has taken
  // it.
  AddAsked(*before->GroupObjects(), GLOT_DrawVarPicture, "other");
  const auto owner = TG_Varnik::CreateRoot<TGClass_Graphic>();

  EXPECT_TRUE(FGraphic->EGIS_AssignMap(owner.get(), nullptr, 2));
  // Offers and connections alternate frame by frame: the first frame is connected before the
  // second one's picture is asked. The trailing 2 is the link type, passed on unchanged.
  EXPECT_EQ(GCalls, (std::vector<std::string>{"offer map 2", "connect first to owner", "offer other 2",
                                              "connect second to owner"}));

  // Without a picture that takes it nothing is connected.
  GCalls.clear();
  // Index 1 is "map", because "text" was inserted into this group before it.
  static_cast<TAskedElement*>(first->GroupObjects()->ElementAt(1))->TakesMap = false;
  EXPECT_FALSE(FGraphic->EGIS_AssignMap(owner.get(), nullptr, 1));
  EXPECT_EQ(GCalls, (std::vector<std::string>{"offer map 1", "offer other 1"}));
}

TEST_F(GraphicVariablesTest, TheRightClickInformationLeavesUseAllLayersAsItWas) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TAskedElement* element = AddAsked(Objects(), GLOT_DrawText, "hit");
  // Covers page coordinates 0 to 500, so the point (100, 100) hits the element and (1500, 1500)
  // misses it.
  element->ExtR = {0, 0, 500, 500};
  struct TCase {
    bool AllLayers;
    TPoint32 Point;
    bool Fails;
    bool Answered;
  };
  // Hit, miss and exception, each with the setting off and on, so a fixed value put back at the
  // end would fail half of the cases.
  const TCase cases[] = {{false, {100, 100}, false, true},
                         {true, {100, 100}, false, true},
                         {false, {1500, 1500}, false, false},
                         {true, {1500, 1500}, false, false},
                         {false, {100, 100}, true, false},
                         {true, {100, 100}, true, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Point.x) + (c.AllLayers ? " all layers" : "") + (c.Fails ? " failing" : ""));
    FGraphic->GraphicLayers()->SetUseAllLayers(c.AllLayers);
    element->Fails = c.Fails;
    // The call takes device coordinates, so the page point is converted with the same world that
    // is passed along.
    const TPoint32 device{world.ConWX(c.Point.x), world.ConWY(c.Point.y)};
    TGL_RightInfo info;
    // A leftover from an earlier click: on a miss the text is expected to be empty, not "old".
    info.RightDParam = "old";
    if (c.Fails) {
      EXPECT_THROW(FGraphic->G4_RightInfoOK(world, device, info), std::runtime_error);
    } else {
      EXPECT_EQ(FGraphic->G4_RightInfoOK(world, device, info), c.Answered);
      EXPECT_EQ(info.RightElement, c.Answered ? element : nullptr);
      EXPECT_EQ(info.RightDParam, c.Answered ? "hit" : "");
    }
    // Checked after the throwing cases too, so the setting has to be restored on the exception
    // path as well.
    EXPECT_EQ(FGraphic->GraphicLayers()->UseAllLayers(), c.AllLayers);
  }
}

}  // namespace
}  // namespace varnik
