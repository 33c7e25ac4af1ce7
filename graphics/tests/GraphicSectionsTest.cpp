// Sections and site plans acted on through their layers and fitted onto the paper formats, extra
// section layers, the legend services and the zoom print frame, with a test section and a test
// site plan standing in for the parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/ExtIniFile.h"
#include "graphics/document/GraphicSections.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// One log shared by the test sections and the message target. Because both append to the same
// list, a test can check the order between calls on a section and messages to the view, such as
// "post 34/0" before "projection 312.5". It lives outside the fixture, so the fixture's
// constructor has to empty it.
std::vector<std::string> GCalls;

// A section whose answers are plain fields, set by the tests between calls. The methods that would
// change something write a line to GCalls instead, with the section's name or the value received,
// so a test sees which section was asked and in what order.
class TTestSection : public TG_Varnik, public IVarnikSection {
  VARNIK_TEST_CLASS(TTestSection, TG_Varnik, "TGClass_TestFitSection")

 public:
  bool FindSectionSceneName(std::int32_t, std::int32_t, std::string&) const override { return false; }
  // An override hides the overloads of the same name in the base class; the using declaration
  // below brings them back into view.
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) override {}
  using TG_Varnik::ChangeInternalDocumentLinks;
  std::vector<std::int32_t> SectionLayerNumbers() const override { return LayerNumbers; }
  std::int32_t BoreholeCount() const override { return Boreholes; }
  bool WorkStarted() const override { return Started; }
  bool HasSectionPoints() const override { return HasPoints; }
  bool MustShowFinishSectionDialog() const override { return NeedsFinish; }
  bool FinishSection(TSectionFinishDialog*) override {
    // The call is logged before the answer is given, so a section that refuses to finish leaves
    // its line as well.
    GCalls.push_back("finish " + Name);
    return Finishes;
  }
  void BreakOffSection() override { GCalls.push_back("break off " + Name); }
  void BreakOffSceneOf(TG_Varnik& ALegend) override { GCalls.push_back("scene of " + ElementName(ALegend)); }
  std::int32_t PaperLength() const override { return Length; }
  std::int32_t PaperHeight() const override { return Height; }
  // This value returns in the log as "projection 312.5", which shows that the graphic hands the
  // section's own elevation to the projection.
  double MaxElevation() const override { return 312.5; }
  double HorizontalScale() const override { return 2500.5; }
  std::int32_t VerticalScale() const override { return 500; }
  bool KonfigurePage() const override { return ConfiguresPage; }
  bool KonfigureProjection() const override { return ConfiguresProjection; }
  void PrepareProjectionParams(TG_Varnik&, double AMaxElevation) override {
    GCalls.push_back("projection " + FloatToStrPoint(AMaxElevation));
  }
  std::int32_t CalculatePaperX(double WorldX, double, bool& CalculateOK) const override {
    // A negative X stands for a point off the section: CalculateOK becomes false and the result 0
    // has no meaning. Otherwise the fraction is cut off and the rest divided by ten, so 500 gives
    // 50.
    CalculateOK = WorldX >= 0;
    return CalculateOK ? static_cast<std::int32_t>(WorldX) / 10 : 0;
  }
  // One paper point per line (the line's text as X); no point for a section named "off".
  bool LoadTin(const TG_Varnik&, const TStringList& ALines, TGClass_PolyPoints& APoints) override {
    // The refusal comes before the first point is added, so the list of points is left as it was.
    if (ALines.Count() > 0 && ALines[0] == "off") return false;
    for (const std::string& line : ALines) APoints.AddSimplePoint(TextToIntOrZero(line), 0);
    return true;
  }

  std::string Name = "master";
  std::vector<std::int32_t> LayerNumbers;
  std::int32_t Boreholes = 0;
  std::int32_t Length = 0;
  std::int32_t Height = 0;
  bool Started = false;
  // With these defaults a section has points, finishes when asked and lets its page be configured.
  // A test switches off just the answer it is about.
  bool HasPoints = true;
  bool NeedsFinish = false;
  bool Finishes = true;
  bool ConfiguresPage = true;
  bool ConfiguresProjection = false;
};

// A site plan with a fixed position and extent. Its name and object count are the fields that the
// tests change, and both start out empty or zero, so a new plan has an empty name.
class TTestSitePlan : public TG_Varnik, public IVarnikSitePlan {
  VARNIK_TEST_CLASS(TTestSitePlan, TG_Varnik, "TGClass_TestFitSitePlan")

 public:
  void ObjectsFromLayoutOverview(TG_Varnik*) override {}
  TG_Varnik* QView_IAmQVClassHandler(TG_Varnik&) override { return nullptr; }
  bool QView_PrepareConfigClass(TG_Varnik&) override { return false; }
  void QView_DoPropChange(TG_Varnik&, std::int32_t) override {}
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) override {}
  using TG_Varnik::ChangeInternalDocumentLinks;
  std::string SitePlanName() const override { return Name; }
  std::int32_t ObjectCount() const override { return Objects; }
  std::int32_t PlanLength() const override { return 1000; }
  std::int32_t PlanHeight() const override { return 1000; }
  std::int32_t XPosition() const override { return 1500; }
  std::int32_t YPosition() const override { return 800; }
  bool KonfigurePage() const override { return true; }
  double MapScale() const override { return 24999.5; }

  std::string Name;
  std::int32_t Objects = 0;
};

// A legend linked to the elements of one compare name.
class TTestLegend : public TTestElement {
  VARNIK_TEST_CLASS(TTestLegend, TTestElement, "TGClass_TestLinkLegend")

 public:
  // The comparison is exact, including case, so LinkedTo must hold precisely the compare name of
  // the element.
  bool Link_IsLinkedTo(std::string_view ALinkToName) override { return ALinkToName == LinkedTo; }
  std::string LinkedTo;
};

// Turns each message to the view into a text "post code/parameter" in GCalls, so messages can be
// compared together with the calls on the sections.
class TRecordingTarget final : public IGraphicMessageTarget {
 public:
  void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) override {
    GCalls.push_back("post " + std::to_string(ACode) + "/" + std::to_string(AParam));
  }
};

class GraphicSectionsTest : public TGraphicTest {
 protected:
  GraphicSectionsTest() {
    // Tests in the same process share the log, so lines of the test before would otherwise show up
    // in the comparisons of this one.
    GCalls.clear();
    FGraphic->SetMsgWinHandle(&FTarget);
  }

  template <class T>
  T* MakeMaster(std::int32_t AIdent) {
    // The child already held under this identifier has to go before one of class T can take its
    // place. Pointers from an earlier call for the same identifier are invalid afterwards.
    FGraphic->DeleteChildObject(AIdent);
    FGraphic->InitVarnikClass(T::StaticVarnikClass(), AIdent);
    // The cast is unchecked and relies on the class just passed to InitVarnikClass being T. The
    // graphic owns the object; the caller merely borrows the pointer.
    return static_cast<T*>(ChildOf(*FGraphic, AIdent));
  }
  TTestSection* Master() { return MakeMaster<TTestSection>(TGClass_Graphic::MasterCrossIdent); }
  template <class T>
  T* AddSub(TG_Varnik* ACollection, std::string_view AName) {
    auto part = TG_Varnik::CreateRoot<T>();
    // The name is set before the move, because part no longer holds the object afterwards. From
    // then on the collection owns it, and the returned pointer is the way to reach it.
    part->Name = AName;
    return ACollection->InsertItem(std::move(part));
  }
  void SetPage(std::int32_t AWidth, std::int32_t AHeight) {
    TGClass_PageParams* params = FGraphic->GraphicPage()->PageParams();
    params->SetPageSizeX(AWidth);
    params->SetPageSizeY(AHeight);
    // The old size is set along with the current one, so a case does not start with a difference
    // left by the case before it.
    params->OldPageSizeX = AWidth;
    params->OldPageSizeY = AHeight;
  }
  std::pair<std::int32_t, std::int32_t> Page() const { return {FGraphic->GetPageSizeX(), FGraphic->GetPageSizeY()}; }
  template <class T = TTestElement>
  T* AddNamed(TGClass_GraphicObjects& AObjects, std::uint16_t AIdent, std::uint8_t ALayer, std::string_view AName) {
    // The element is created with the collection as its parent and then handed over to it, so the
    // returned pointer is valid for as long as the collection keeps the element.
    T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
    element->Set(AIdent, ALayer, 0, AName);
    return element;
  }

  TRecordingTarget FTarget;
};

TEST_F(GraphicSectionsTest, TheMasterSectionFitsTheFirstFormatThatHoldsItUprightOrTurned) {
  struct TCase {
    std::int32_t Length, Height;
    bool Changed;
    std::pair<std::int32_t, std::int32_t> Expected;
  };
  // Formats are tried from small to large, each upright and turned. For 2500 x 1800, A5 is too
  // small both ways and A4 upright is only 2100 wide, but A4 turned holds it with 2970 x 2100. At
  // 3000 x 2000 the length exceeds 2970 as well, so A3 turned is next.
  const TCase cases[] = {
      {2500, 1800, true, {2970, 2100}},     // A4 turned
      {3000, 2000, true, {4200, 2970}},     // A3 turned
      {20000, 15000, true, {20000, 15000}}, // only the open entry: the section's own size
      {0, 9000, true, {1480, 2100}},        // no length: A5 upright whatever the height
      {1000, 2000, true, {1480, 2100}},     // A5 upright
      {2000, 2900, false, {2100, 2970}},    // A4 upright: the page is that already
      {200000, 10, false, {2100, 2970}},    // no format holds it
  };
  TTestSection* section = Master();
  section->ConfiguresProjection = true;
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Length) + " x " + std::to_string(c.Height));
    // Each case starts from A4 upright, since the fit of the case before has changed the page. The
    // log is emptied after this step, so it holds what the fit itself causes.
    SetPage(2100, 2970);
    GCalls.clear();
    section->Length = c.Length;
    section->Height = c.Height;
    EXPECT_EQ(FGraphic->SECTION_FitPage(), c.Changed);
    EXPECT_EQ(Page(), c.Expected);
    std::vector<std::string> expected;
    // The new page recounts the pages (4) before the view hears of the new size (34).
    if (c.Changed) expected = {"post 4/0", "post 34/0"};
    // The projection is prepared even if the page stays as it is, as for 2000 x 2900. It is left
    // out when no format holds the section, as for 200000 x 10.
    if (c.Length != 200000) expected.push_back("projection 312.5");
    EXPECT_EQ(GCalls, expected);
  }
}

TEST_F(GraphicSectionsTest, APageThatMayNotChangeKeepsItsSizeButTheProjectionIsStillPrepared) {
  TTestSection* section = Master();
  section->Length = 2500;
  section->Height = 1800;
  section->ConfiguresProjection = true;
  // One element that does not accept the new size is enough to keep the page. Without it, 2500 x
  // 1800 would turn the page to 2970 x 2100.
  Add(GLOT_DrawRectangle)->AcceptsPageSize = false;
  SetPage(2100, 2970);
  EXPECT_FALSE(FGraphic->SECTION_FitPage());
  EXPECT_EQ(Page(), (std::pair{2100, 2970}));
  EXPECT_EQ(GCalls, (std::vector<std::string>{"projection 312.5"}));

  // Without its page configuration nothing is fitted or prepared; a placeholder part neither.
  section->ConfiguresPage = false;
  GCalls.clear();
  EXPECT_FALSE(FGraphic->SECTION_FitPage());
  EXPECT_TRUE(GCalls.empty());
  // This graphic has no test section or test site plan in its master places. The calls must answer
  // false or 0 there, even though the layer text holds a layer with two points.
  auto plain = TG_Varnik::CreateRoot<TGClass_Graphic>();
  EXPECT_FALSE(plain->SECTION_FitPage());
  EXPECT_FALSE(plain->SITEPLAN_FitPage());
  EXPECT_EQ(plain->SECTION_LoadLayers("[LAYER_1]\n1\n2\n", nullptr), 0);
}

TEST_F(GraphicSectionsTest, TheMasterSitePlanFitsItsPositionAndExtent) {
  MakeMaster<TTestSitePlan>(TGClass_Graphic::MasterSitePlanIdent);
  SetPage(2100, 2970);
  // 1500 + 1000 by 800 + 1000: A4 turned.
  EXPECT_TRUE(FGraphic->SITEPLAN_FitPage());
  EXPECT_EQ(Page(), (std::pair{2970, 2100}));
}

TEST_F(GraphicSectionsTest, SitePlansAreFoundByNameIgnoringCaseAndTwoEmptyNamesAreEqual) {
  auto* master = MakeMaster<TTestSitePlan>(TGClass_Graphic::MasterSitePlanIdent);
  TTestSitePlan* north = AddSub<TTestSitePlan>(FGraphic->SubSiteplans(), "Nord");
  AddSub<TTestSitePlan>(FGraphic->SubSiteplans(), "");
  // Both the master, whose name is still empty, and the second sub plan match here. The master is
  // looked at first and wins.
  EXPECT_EQ(FGraphic->SITEPLAN_ByName(""), master);
  EXPECT_EQ(FGraphic->SITEPLAN_ByName("NORD"), north);
  EXPECT_EQ(FGraphic->SITEPLAN_ByName("Süd"), nullptr);
  TStringList names;
  master->Name = "Lageplan";
  FGraphic->SITEPLAN_GetNames(names);
  // The master's name comes first and the plan with the empty name is left out, so there is no
  // blank line at the end.
  EXPECT_EQ(names.Text(), "Lageplan\r\nNord\r\n");
  // The master site plan is not asked for its objects.
  master->Objects = 3;
  EXPECT_FALSE(FGraphic->SITEPLAN_SubSitePlansHaveObjects());
  north->Objects = 1;
  EXPECT_TRUE(FGraphic->SITEPLAN_SubSitePlansHaveObjects());
}

TEST_F(GraphicSectionsTest, SectionsAnswerThroughTheirLayersAndInTheirOrder) {
  TGClass_Layer* first = Layers().AddNewLayer("Schnitt 1");
  TGClass_Layer* second = Layers().AddNewLayer("Schnitt 2");
  first->SetSectionObjectLayer(true);
  second->SetSectionObjectLayer(true);
  TTestSection* master = Master();
  // No layer has the number 99. It stands for a section that still lists a layer which is gone.
  master->LayerNumbers = {first->Number(), 99};
  TTestSection* sub = AddSub<TTestSection>(FGraphic->SubSections(), "sub");
  sub->LayerNumbers = {second->Number()};

  EXPECT_EQ(FGraphic->SECTION_ByLayer(second->Number()), sub);
  EXPECT_EQ(FGraphic->SECTION_ByLayer(first->Number()), master);
  // Layer 1 exists but is in neither section's list, so the answer is null and not the master.
  EXPECT_EQ(FGraphic->SECTION_ByLayer(1), nullptr);

  // Visibility: the missing layer 99 is skipped; the view hears of a change once.
  FGraphic->SECTION_SetVisibility(*master, false);
  EXPECT_FALSE(first->Visible());
  EXPECT_FALSE(Layers().LayerVisible(first->Number()));
  // The layers are hidden already, so this second call changes nothing and must post nothing. That
  // is why the log below holds a single message for two calls.
  FGraphic->SECTION_SetVisibility(*master, false);
  EXPECT_EQ(GCalls, (std::vector<std::string>{"post 16/1"}));

  // Running, boreholes (further sections only) and finishing in order.
  EXPECT_FALSE(FGraphic->SECTION_Running());
  // The master has not started; one further section at work is enough for the answer to be true.
  sub->Started = true;
  EXPECT_TRUE(FGraphic->SECTION_Running());
  master->Boreholes = 2;
  EXPECT_FALSE(FGraphic->SECTION_SubSectionsHaveBoreholes());
  sub->Boreholes = 1;
  EXPECT_TRUE(FGraphic->SECTION_SubSectionsHaveBoreholes());
  GCalls.clear();
  EXPECT_FALSE(FGraphic->SECTION_MustShowFinishDialog());
  EXPECT_TRUE(FGraphic->SECTION_Finish(nullptr));
  master->NeedsFinish = sub->NeedsFinish = true;
  master->Finishes = false;
  EXPECT_TRUE(FGraphic->SECTION_MustShowFinishDialog());
  EXPECT_FALSE(FGraphic->SECTION_Finish(nullptr));
  // The log covers both calls of SECTION_Finish. The first asked neither section, because none
  // needed finishing, and still answered true. The second stopped when the master refused, so
  // there is no "finish sub".
  EXPECT_EQ(GCalls, (std::vector<std::string>{"finish master"}));

  // Breaking off: the section frees its objects, its layers are plain afterwards.
  GCalls.clear();
  FGraphic->SECTION_BreakOff(*master);
  EXPECT_EQ(GCalls, (std::vector<std::string>{"break off master"}));
  EXPECT_FALSE(first->SectionObjectLayer());
  // The other section's layer keeps its mark: breaking off touches the layers listed by the
  // section concerned and no others.
  EXPECT_TRUE(second->SectionObjectLayer());
}

TEST_F(GraphicSectionsTest, ASectionIsArrangedLayerByLayerWithoutEnteringGroups) {
  TGClass_Layer* first = Layers().AddNewLayer("Schnitt 1");
  TGClass_Layer* second = Layers().AddNewLayer("Schnitt 2");
  TTestSection* master = Master();
  // The list names the second layer before the first, against the order of their creation, so the
  // result shows which of the two orders is followed.
  master->LayerNumbers = {second->Number(), first->Number()};
  AddNamed(Objects(), GLOT_DrawRectangle, first->Number(), "a");
  AddNamed(Objects(), GLOT_DrawRectangle, 1, "b");
  AddNamed(Objects(), GLOT_DrawRectangle, second->Number(), "c");
  // Cleared so that the value true at the end can come from the arranging alone and not from
  // adding the elements.
  FGraphic->IsBadGraph = false;
  FGraphic->SECTION_Arange(*master, TGClass_Graphic::ardir_Forward);
  std::string order;
  for (std::int32_t i = 0; i < Objects().Count(); ++i) order += ElementName(*Objects().ElementAt(i));
  // The elements start as "abc". Layer by layer, those of the section move to the end: first c,
  // which is there already, then a, which gives "bca". With the layers taken the other way round
  // it would be "bac". b lies on layer 1, outside the section, and is not moved itself.
  EXPECT_EQ(order, "bca");
  EXPECT_TRUE(FGraphic->IsBadGraph);
}

TEST_F(GraphicSectionsTest, SectionLayersBecomePolylinesAndAMissingLayerInfoLeavesTheDefaults) {
  TTestSection* master = Master();
  // The new polylines are placed on the active layer, which the check of Layer() further down
  // relies on.
  FGraphic->GraphicLayers()->SetActLayer(1);
  const auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  outline->OutLine()->SetColor(0x00AA00);
  const std::vector<TSectionLayerInfo> infos{{"ignored", nullptr}, {"Ton", outline.get()}};
  // Positions count over all sections: Ton is the second, the third has no entry.
  const std::string layerData =
      "[LAYER_Ton]\n100\n200\n[Other]\n1\n2\n[LAYER_Kies]\n300\n400\n500\n[LAYER_One]\n1\n[LAYER_Off]\noff\n2\n"
      "[layer_lower]\n1\n2\n";
  const std::vector<TSectionLayerInfo> shifted{{"unused", nullptr}, {"first", outline.get()}};

  // Of six sections two become polylines. [Other] lacks the prefix, [layer_lower] has it in the
  // wrong case, [LAYER_One] has a single point, and the test section refuses [LAYER_Off]. [Other]
  // still counts as position 1, which puts Kies at position 2, past the two entries.
  EXPECT_EQ(FGraphic->SECTION_LoadLayers(layerData, &infos), 2);
  ASSERT_EQ(Objects().Count(), 2);
  auto* ton = dynamic_cast<TGClass_DrawPolyLine*>(Objects().ElementAt(0));
  auto* kies = dynamic_cast<TGClass_DrawPolyLine*>(Objects().ElementAt(1));
  ASSERT_NE(ton, nullptr);
  ASSERT_NE(kies, nullptr);
  // The first section is at position 0: it takes entry 0.
  EXPECT_EQ(ton->ElementName(), "ignored");
  EXPECT_EQ(ton->PolyPoints()->Count(), 2);
  EXPECT_TRUE(ton->IsFixed());
  EXPECT_EQ(ton->Layer(), 1);
  // Kies at position 2 has no entry: its name and outline stay the defaults.
  EXPECT_EQ(kies->ElementName(), "");
  EXPECT_EQ(kies->PolyPoints()->Count(), 3);
  EXPECT_EQ(kies->GetOutLine()->Color(), TG_Varnik::CreateRoot<TGClass_SignOutLine>()->OutLine()->Color());
  EXPECT_EQ(Objects().ElementAt(1)->SortID, 2);

  // This destroys the polylines, so ton and kies must not be used from here on.
  Objects().FreeAll();
  // [Other] takes position 0 without becoming a polyline, so LAYER_A is at position 1 and gets the
  // second entry with its name and outline colour.
  EXPECT_EQ(FGraphic->SECTION_LoadLayers("[Other]\n1\n2\n[LAYER_A]\n5\n6\n", &shifted), 1);
  EXPECT_EQ(AsGraphicElement(Objects().ElementAt(0))->ElementName(), "first");
  EXPECT_EQ(AsGraphicElement(Objects().ElementAt(0))->GetOutLine()->Color(), 0x00AA00);

  master->HasPoints = false;
  // The same text gave two polylines above. A section without points loads none of them.
  EXPECT_EQ(FGraphic->SECTION_LoadLayers(layerData, nullptr), 0);
}

TEST_F(GraphicSectionsTest, TheLegendLinkedToAnElementIsFoundAtAnyDepthAndByItsCompareName) {
  TTestElement* boring = AddNamed(Objects(), GLOT_DrawLog, 1, "Bohrung");
  TTestGroup* outer = AddGroup(Objects());
  TTestGroup* inner = AddGroup(*outer->GroupObjects());
  // This legend comes first in the same group but is linked to another name, so the search has to
  // go on past a legend that does not match.
  AddNamed<TTestLegend>(*inner->GroupObjects(), GLOT_DrawGraphicLegend, 1, "other")->LinkedTo = "Brunnen";
  TTestLegend* legend = AddNamed<TTestLegend>(*inner->GroupObjects(), GLOT_DrawGraphicLegend, 1, "legend");
  legend->LinkedTo = "Bohrung";
  // An element of another type is no legend, whatever it answers.
  AddNamed<TTestLegend>(Objects(), GLOT_DrawText, 1, "text")->LinkedTo = "Bohrung";

  // The legend sits two groups deep, while the text with the same link lies at the top level.
  // Finding the legend shows that the type is checked as well as the link.
  EXPECT_EQ(FGraphic->LEGEND_LinkedTo(*boring), legend);
  EXPECT_EQ(FGraphic->LEGEND_LinkedToName(boring->GetLink_CompareName()), legend);
  EXPECT_EQ(FGraphic->LEGEND_LinkedToName("Brunnen"), inner->GroupObjects()->ElementAt(0));
  EXPECT_EQ(FGraphic->LEGEND_LinkedToName("Quelle"), nullptr);
}

TEST_F(GraphicSectionsTest, ALegendInsideASectionBreaksOffItsSceneAndAnswersFalse) {
  TTestSection* section = Master();
  // The legend is made a child of the section and not of the graphic's objects; this parent is
  // what separates it from the legend further down.
  auto* inSection = section->InsertItem(TG_Varnik::CreateWithParent<TTestLegend>(section));
  inSection->Set(GLOT_DrawGraphicLegend, 1, 0, "scene legend");
  // The section is asked to break off the scene belonging to the legend, and false tells the
  // caller that the legend itself was not removed.
  EXPECT_FALSE(FGraphic->LEGEND_BreakOff(*inSection));
  EXPECT_EQ(GCalls, (std::vector<std::string>{"scene of scene legend"}));

  TTestLegend* legend = AddNamed<TTestLegend>(Objects(), GLOT_DrawGraphicLegend, 1, "legend");
  FGraphic->IsBadGraph = false;
  // A legend among the graphic's own objects is deleted, so the pointer is invalid after this call
  // and the checks look at the collection instead.
  EXPECT_TRUE(FGraphic->LEGEND_BreakOff(*legend));
  EXPECT_EQ(Objects().Count(), 0);
  EXPECT_TRUE(FGraphic->IsBadGraph);
}

TEST_F(GraphicSectionsTest, TheZoomPrintFrameIsMadeForItsMethodNameInAnyCaseOnly) {
  TExtMemIniFile params;
  params.SetStringsFromString("[Method]\nName=zoomcrosssection\nX1=500\nY1=0\nX2=-1\nResolution=300\n");
  TExtMemIniFile other;
  // A name that merely resembles the expected one must have no effect: neither the layer nor the
  // frame may be created for it.
  other.SetStringsFromString("[Method]\nName=ZoomSection\n");
  EXPECT_EQ(FGraphic->COM_OpenGraphicFile(other), nullptr);
  EXPECT_EQ(Layers().FindLayer("system print frame"), nullptr);
  EXPECT_EQ(Objects().Count(), 0);

  // The section converts X1 and X2 into paper positions, so it has to exist before the call.
  Master();
  // The frame takes its upper edge from the line with exactly this element name. The line is
  // placed at 120 to tell it from the page's own edge at 0.
  TTestElement* top = AddNamed(Objects(), GLOT_DrawLine, 1, "system print frame Top");
  top->SetYPos(120);
  TG_Varnik* frame = FGraphic->COM_OpenGraphicFile(params);
  ASSERT_NE(frame, nullptr);
  auto* element = AsGraphicElement(frame);
  const TGClass_Layer* layer = Layers().FindLayer("system print frame");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(element->Layer(), layer->Number());
  EXPECT_EQ(FGraphic->ActLayer(), layer->Number());
  // X1 lies on the section at 50; X2 does not: the page width. No bottom line: the page height.
  EXPECT_EQ(element->GetElementRectangle(), (TRect32{50, 120, FGraphic->GetPageSizeX() - 50,
                                                     FGraphic->GetPageSizeY() - 120}));
  EXPECT_EQ(FGraphic->PrintFrameResolution, 300);
  EXPECT_FALSE(element->IsFixed());
  EXPECT_EQ(element->GetOutLine()->Color(), 255);
  EXPECT_EQ(element->GetOutLine()->Width(), 100);
  EXPECT_TRUE(element->Selected());
  // The selection is kept in two places, on the element and in the graphic, and both have to name
  // the frame.
  EXPECT_EQ(FGraphic->G4_SelectedElement, frame);

  // A second call moves the same frame.
  top->SetYPos(200);
  EXPECT_EQ(FGraphic->COM_OpenGraphicFile(params), frame);
  EXPECT_EQ(element->YPos(), 200);
  // The count is the top line plus one frame. A second frame made by the repeated call would raise
  // it to three.
  EXPECT_EQ(Objects().Count(), 2);
}

}  // namespace
}  // namespace varnik
