// The ground-water column inside a test frame whose master column answers fixed pages: its
// parameter classes, the width and the minimum distance of its levels, and what a page draws
// (ticks pushed down and slanting back, kinds with their own rules, arrows and lines by kind and
// translation type, levels pushed below the bottom).
#include "drawings/logs/GroundwaterColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/GroundwaterColumnParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "drawings/tests/support/TestRows.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "graphics/tests/RenderingTestSupport.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The scale set in the fixture makes one paper unit 0.01 m of depth, so 1 m is 100 units and a
// level at 2.5 m lands at Y 250 while the column starts at Y 0.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;
// The column spans X 100 to 400 and ends at Y 1100, which is 11 m. The expected coordinates below
// are offsets from these numbers, so changing one moves the literal Y values too.
constexpr std::int32_t kX = 100, kW = 300, kBottom = 1100;

// Stands in for the depth scale the column reads from its master: one page from 0 to 20 m. The
// page reaches deeper than the 11 m the element can show, so the element's bottom is what cuts
// levels off.
class TTestMasterColumn : public TTestAreaElement {
 public:
  double PageEndValue = 20;
  std::int32_t CALC_GetPageCount() override { return 1; }
  double GetPageBeg(std::int32_t) override { return 0; }
  double GetPageEnd(std::int32_t) override { return PageEndValue; }
};

// One level in short form. Trailing fields can be left out, which is why {1.00, 1} gives a kind 1
// level without text, partner or colour.
struct TObservation {
  double Depth;
  std::uint8_t Kind;
  std::string Txt = {};
  // Levels with the same number belong together, such as a level and its later fall. With -1 the
  // level has no partner.
  std::int32_t SNumb = -1;
  // GWColorNone means the level brings no colour of its own, so the colour from the options is
  // used even when the dictionary switches are on.
  std::int32_t Color = GWColorNone;
};

struct TPoint {
  std::int32_t X, Y;
  bool operator==(const TPoint&) const = default;
};
// Y grows downwards, so a wing above the tip means an arrow pointing down: {200, 170} points down
// to 200 and {200, 230} points up to 200.
struct TArrow {
  std::int32_t TipY, WingY;
  bool operator==(const TArrow&) const = default;
};
// The ends are kept in drawing order and compared that way, so {200, 130} does not equal {130,
// 200}.
struct TVerticalLine {
  std::int32_t Y1, Y2;
  bool operator==(const TVerticalLine&) const = default;
};
struct TDrawnText {
  std::string Text;
  TPoint Origin;
};

class GroundwaterColumnTest : public TDrawingTest {
 protected:
  // Builds graphic, frame, master and column in that order, as each one is inserted into the one
  // before. Both elements start at Y 0, so a depth in units is also its Y on the page.
  GroundwaterColumnTest() : TDrawingTest("groundwater-column") {
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FMaster = FFrame->AddChild<TTestMasterColumn>();
    FMaster->SetElementPosition(500, 0, 400, kBottom);
    // The fake master is never calculated itself, so the flag is set by hand. Without it the
    // column's calculation ends with error 1.
    FMaster->CalcOK = true;
    FFrame->Master = FMaster;
    FColumn = FFrame->AddChild<TGClass_DrawGWater>();
    FColumn->SetElementPosition(kX, 0, kW, kBottom);
    // An automatic width would let CalcDraw widen the column, and the right-hand tick ends
    // expected at kX + kW would no longer hold.
    Graphic().SetAutoXWide(false);
    // The translation type is normally set by CreateElementPictures. Most tests fill GWPics
    // directly and skip that call, so they need a fixed starting type here.
    FColumn->DrawTRC = 1;
  }

  TGClass_GWaterGraphicOptions& Graphic() { return *FColumn->GWaterParams()->GraphicOptions(); }
  TGClass_GWaterTextOptions& Text() { return *FColumn->GWaterParams()->TextOptions(); }

  // Replaces the column's levels without going through a data source. The second text is left
  // empty here; the test that needs one builds its levels itself.
  void SetObservations(const std::vector<TObservation>& AObservations) {
    FColumn->GWPics = std::make_unique<TSVO_GWaterPics>();
    for (const TObservation& o : AObservations)
      FColumn->GWPics->Add(new TSVO_GWaterPic(o.Depth, o.Kind, "", o.Txt, "", o.SNumb, o.Color, nullptr));
  }
  void Calculate() { FColumn->CalcDraw(nullptr); }

  // Calculates again before drawing, so options changed between two calls take effect and
  // ATextHigh read afterwards belongs to the returned list.
  TDisplayListPtr Drawn() {
    Calculate();
    TGL_DrawOptions options;
    // Switches off the outline drawn for an element without a valid calculation, so a failed
    // calculation gives an empty list instead of stray lines.
    options.NoDataScreen = false;
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, FWorld, options);
    return dc.Finish();
  }

  // The lines of the page joined into paths where one starts at the end of the one before:
  // a tick is a path of four points, an arrow one of three.
  static std::vector<std::vector<TPoint>> Paths(const TDisplayList& List) {
    // For example 100-380, 380-390 and 390-400 at the same Y become one path of four points. A
    // line is compared with the latest path only, so the result depends on the drawing order.
    std::vector<std::vector<TPoint>> paths;
    for (const TPrimitive& p : List.Primitives()) {
      const auto* f = std::get_if<TFigure>(&p.Body);
      // Other figures, such as filled marks, are skipped without ending the current path.
      if (f == nullptr || f->Kind != TFigureKind::Line || f->Points.size() != 2) continue;
      const TPoint from{f->Points[0].x, f->Points[0].y}, to{f->Points[1].x, f->Points[1].y};
      if (!paths.empty() && paths.back().back() == from)
        paths.back().push_back(to);
      else
        paths.push_back({from, to});
    }
    return paths;
  }
  // Four points are the column edge, the two ends of the slanting piece and the opposite edge. A
  // mark's level line is a single stroke with two points and so drops out.
  static std::vector<std::vector<TPoint>> Ticks(const TDisplayList& List) {
    std::vector<std::vector<TPoint>> ticks;
    for (std::vector<TPoint>& path : Paths(List))
      if (path.size() == 4) ticks.push_back(std::move(path));
    return ticks;
  }
  // The tip must lie on LX with the first wing to its left and the last to its right. Just the
  // first wing's Y is kept, so a difference in the second wing's height goes unnoticed.
  static std::vector<TArrow> Arrows(const TDisplayList& List, std::int32_t LX) {
    std::vector<TArrow> arrows;
    for (const std::vector<TPoint>& path : Paths(List))
      if (path.size() == 3 && path[1].X == LX && path[0].X < LX && path[2].X > LX)
        arrows.push_back({path[1].Y, path[0].Y});
    return arrows;
  }
  // Finds shafts standing alone on LX. A shaft that began exactly where the stroke before it ended
  // would be joined to that path and be missed here.
  static std::vector<TVerticalLine> VerticalLines(const TDisplayList& List, std::int32_t LX) {
    std::vector<TVerticalLine> lines;
    for (const std::vector<TPoint>& path : Paths(List))
      if (path.size() == 2 && path[0].X == LX && path[1].X == LX && path[0].Y != path[1].Y)
        lines.push_back({path[0].Y, path[1].Y});
    return lines;
  }
  // A text without a run is kept as an empty string, so it still counts in the size checks.
  static std::vector<TDrawnText> Texts(const TDisplayList& List) {
    std::vector<TDrawnText> texts;
    for (const TPrimitive& p : List.Primitives())
      if (const auto* text = std::get_if<TTextDraw>(&p.Body))
        texts.push_back({text->Run != nullptr ? text->Run->Text : "", {text->Origin.x, text->Origin.y}});
    return texts;
  }

  const TWO_System FWorld = TWO_System::CreatePage(kPageWidth, kPageHeight);
  // The expected class names and messages are English, so the language is fixed for each test.
  // Members are destroyed in reverse order, so this guard and the palettes outlive the graphic
  // tree below.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRenderingPalettes FPalettes;
  // Root of the tree the three raw pointers below point into. They are valid as long as it lives
  // and are not deleted separately.
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* FFrame = nullptr;
  TTestMasterColumn* FMaster = nullptr;
  TGClass_DrawGWater* FColumn = nullptr;
};

// Pins the defaults of a tree nobody has configured. It uses its own root because the fixture has
// already changed AutoXWide on the column's parameters.
TEST_F(GroundwaterColumnTest, FreshTreeDefaultsNamesAndHelp) {
  const auto params = TG_Varnik::CreateRoot<TGClass_GWater>();
  const TGClass_GWaterTextOptions& text = *params->TextOptions();
  const TGClass_GWaterGraphicOptions& graphic = *params->GraphicOptions();
  EXPECT_EQ(params->GWaterDataSource()->DataSource(), "");
  EXPECT_EQ(params->GWaterDataSource()->MFrameObjIndex(), 1);
  EXPECT_TRUE(text.DrawDepth());
  EXPECT_FALSE(text.AbsoluteDepth());
  EXPECT_EQ(text.Decimals(), 2);
  EXPECT_TRUE(text.DrawData());
  EXPECT_FALSE(text.DrawDataExt());
  EXPECT_FALSE(text.UseObjectAngle());
  EXPECT_TRUE(text.DrawAText());
  for (const bool on : {graphic.DrawTicks(), graphic.AutoXWide(), graphic.DrawSymbol(), graphic.DrawToLeft(),
                        graphic.ShowInLegend()})
    EXPECT_TRUE(on);
  for (const bool off :
       {graphic.SymbolColorFromDictionary(), graphic.TickColorFromDictionary(), graphic.TextColorFromDictionary()})
    EXPECT_FALSE(off);
  // Language 0 means no choice was made, in which case the object's own language decides the
  // translation type.
  EXPECT_EQ(graphic.Language(), 0);

  const TClassNameCase names[] = {{275, "Graphic properties", 79, 203},
                                  {276, "Text", 21, 202},
                                  {277, "Data source", 25, 203},
                                  {278, "Properties", 33, 203}};
  ExpectClassNames(names);
  const THelpTopicCase help[] = {{params.get(), 62},          {params->GWaterDataSource(), 34},
                                 {&text, 35},                 {&graphic, 36},
                                 {graphic.Symbols(), 37},     {graphic.Ticks(), 45},
                                 {FColumn, 28}};
  ExpectHelpTopics(help);
  EXPECT_EQ(FColumn->GetBasic()->FHelpClassID, 60);

  EXPECT_EQ(FColumn->GetUserClassName(), "Groundwater");
  // A name given by the user replaces the class name in GetUserClassName, while GetObjName keeps
  // answering with the fixed name.
  FColumn->GetBasic()->SetElementName("GW north");
  EXPECT_EQ(FColumn->GetUserClassName(), "GW north");
  EXPECT_EQ(FColumn->GetObjName(), "Groundwater");
  EXPECT_EQ(FColumn->GetBasic()->Ident(), GLOT_DrawGWater);
  EXPECT_EQ(FColumn->TreeViewUI_DefaultClass(), FColumn->GWaterParams()->TextOptions());
}

TEST_F(GroundwaterColumnTest, ClassesKeepTheirBytesAndStoredValues) {
  const std::uint16_t ids[] = {275, 276, 277, 278, 279};
  ExpectEveryClassKeepsItsBytes(ids);

  // Values other than the defaults survive a save and a load.
  auto column = TG_Varnik::CreateRoot<TGClass_DrawGWater>();
  TGClass_GWater& params = *column->GWaterParams();
  // Each value set here differs from its default, for instance index 3 against 1. The loaded
  // column starts with defaults, so a field lost in the stream would show up.
  params.GWaterDataSource()->SetDataSource("GWATER");
  params.GWaterDataSource()->SetMFrameObjIndex(3);
  params.TextOptions()->SetDrawDepth(false);
  params.TextOptions()->SetDecimals(0);
  params.GraphicOptions()->SetDrawToLeft(false);
  params.GraphicOptions()->SetLanguage(24);
  params.GraphicOptions()->SetShowInLegend(false);
  const std::vector<std::uint8_t> bytes = SavedBytes(*column);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DrawGWater>();
  TVarnikStream in(bytes);
  loaded->LoadVarnikClassFromStream(in);
  const TGClass_GWater& back = *loaded->GWaterParams();
  EXPECT_EQ(back.GWaterDataSource()->DataSource(), "GWATER");
  EXPECT_EQ(back.GWaterDataSource()->MFrameObjIndex(), 3);
  EXPECT_FALSE(back.TextOptions()->DrawDepth());
  EXPECT_EQ(back.TextOptions()->Decimals(), 0);
  EXPECT_FALSE(back.GraphicOptions()->DrawToLeft());
  EXPECT_EQ(back.GraphicOptions()->Language(), 24);
  EXPECT_FALSE(back.GraphicOptions()->ShowInLegend());
  // This option was not touched before saving, so it must come back as the default and not be
  // disturbed by its changed neighbours.
  EXPECT_TRUE(back.GraphicOptions()->DrawTicks());
  EXPECT_EQ(loaded->GetBasic()->Ident(), GLOT_DrawGWater);
}

// The paste target accepts two classes: a font, which goes into the font child and leaves the
// other options alone, and a whole set of text options.
TEST_F(GroundwaterColumnTest, TextOptionsTakeAPastedFont) {
  TGClass_GWaterTextOptions& text = Text();
  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  font->SetFontColor(0x0000FF);
  TTG_ClipboardInfo info;
  text.GetClipboardInfo(TGClass_Font::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  EXPECT_EQ(info.ItemClassName, "Font");
  text.ExecutePasteFromClipboard(font.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(text.Schriftart()->FontColor(), 0x0000FF);
  EXPECT_TRUE(text.DrawDepth());

  // Another whole class replaces the options.
  auto other = TG_Varnik::CreateRoot<TGClass_GWaterTextOptions>();
  other->SetDecimals(4);
  text.ExecutePasteFromClipboard(other.get(), TG_Varnik::tclpo_AddItems);
  // Adding items does not apply to a whole options class, so the call changes nothing and the
  // default of 2 decimals stays. The same object pasted as a class then brings the 4.
  EXPECT_EQ(text.Decimals(), 2);
  text.ExecutePasteFromClipboard(other.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(text.Decimals(), 4);
}

// With the marks to the left, types 1 and 22 share one layout, types 4 and 24 another, and type 2
// has its own. With DrawToLeft off, types 2 and 24 give the same positions.
TEST_F(GroundwaterColumnTest, LayoutPositionsByTranslationType) {
  struct TCase {
    bool DrawToLeft;
    std::int32_t DrawTRC;
    TGroundwaterLayout Expected;
  };
  const TCase cases[] = {
      {true, 1, {kX + 15, kX + 60, kX + 80}},   {true, 22, {kX + 15, kX + 60, kX + 80}},
      {true, 2, {kX + 30, kX + 60, kX + 110}},  {true, 4, {kX + 60, kX + 60, kX + 90}},
      {true, 24, {kX + 60, kX + 60, kX + 90}},  {false, 2, {kX + 45, kX + 90, kX + 110}},
      {false, 24, {kX + 45, kX + 90, kX + 110}},
  };
  for (const TCase& c : cases) {
    // Packs both inputs into one number for the failure message: type 24 drawn to the left shows
    // as 241, type 2 not to the left as 20.
    SCOPED_TRACE(c.DrawTRC * 10 + c.DrawToLeft);
    const TGroundwaterLayout layout = GroundwaterLayout(kX, c.DrawToLeft, c.DrawTRC);
    EXPECT_EQ(layout.SymbolX, c.Expected.SymbolX);
    EXPECT_EQ(layout.LineX, c.Expected.LineX);
    EXPECT_EQ(layout.TextX, c.Expected.TextX);
  }
}

// The width is twice the mark offset plus the widest level's text plus 65. The text is measured as
// a row of the digit 8 with as many characters as the level has.
TEST_F(GroundwaterColumnTest, CalculationNeedsACalculatedMasterAndMeasuresTheTexts) {
  // The first level is the longer one: five characters of depth and three of data. Its second line
  // has eleven characters, yet it adds nothing to the width.
  SetObservations({{12.35, 1, "abc\r\nsecond line"}, {3, 1, "x"}});
  Graphic().SetAutoXWide(true);
  // Starts narrower than any expected result. Since the calculation never shrinks the element, a
  // wide start would hide the computed width; the later cases reset it for the same reason.
  FColumn->SetXWide(20);
  Calculate();
  ASSERT_TRUE(FColumn->CalcOK);
  // "12.35" and "abc": eight characters measured.
  std::int32_t w = 0, h = 0;
  Text().Schriftart()->GetTextExtend(FWorld, std::string(8, '8'), w, h);
  EXPECT_EQ(FColumn->XWide(), 2 * 15 + w + 65);
  // The line height is the font's height, but at least 40 for type 1 and, further down, at least
  // 30 for type 2.
  EXPECT_EQ(FColumn->ATextHigh, std::max(h, 40));
  // The element only grows.
  FColumn->SetXWide(5000);
  Calculate();
  EXPECT_EQ(FColumn->XWide(), 5000);

  // NEN marks are wider and lower.
  FColumn->DrawTRC = 2;
  FColumn->SetXWide(20);
  // With the data text off, just the depth "12.35" counts, which is five characters. The mark
  // offset rises from 15 to 30, matching SymbolX of type 2 in the layout test.
  Text().SetDrawData(false);
  Calculate();
  Text().Schriftart()->GetTextExtend(FWorld, std::string(5, '8'), w, h);
  EXPECT_EQ(FColumn->XWide(), 2 * 30 + w + 65);
  EXPECT_EQ(FColumn->ATextHigh, std::max(h, 30));

  // The measure stops at 255 characters.
  SetObservations({{1, 1, std::string(400, 'a')}});
  Text().SetDrawData(true);
  FColumn->DrawTRC = 1;
  FColumn->SetXWide(20);
  Calculate();
  Text().Schriftart()->GetTextExtend(FWorld, std::string(255, '8'), w, h);
  EXPECT_EQ(FColumn->XWide(), 2 * 15 + w + 65);

  // The column was calculated successfully just before, so this also shows that a failing run
  // takes CalcOK back. An uncalculated master gives error 1, a frame without a master error 10.
  FMaster->CalcOK = false;
  Calculate();
  EXPECT_FALSE(FColumn->CalcOK);
  EXPECT_EQ(FColumn->CalcError, 1);
  FFrame->Master = nullptr;
  Calculate();
  EXPECT_FALSE(FColumn->CalcOK);
  EXPECT_EQ(FColumn->CalcError, 10);
}

// The levels lie at Y 100 and 105, closer than one line height. The second moves to 100 +
// ATextHigh, and its tick still has to meet the master's side at the true depth of 105.
TEST_F(GroundwaterColumnTest, CloseLevelsArePushedApartWithTheTickSlantingBack) {
  SetObservations({{1.00, 1}, {1.05, 1}});
  Text().SetDrawDepth(false);
  Text().SetDrawData(false);
  TDisplayListPtr list = Drawn();
  const std::int32_t gap = FColumn->ATextHigh;
  // Makes sure the gap is larger than the 5 units between the levels; otherwise nothing would be
  // pushed and the slant would not be tested.
  ASSERT_GE(gap, 40);
  const std::vector<std::vector<TPoint>> left = Ticks(*list);
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0], (std::vector<TPoint>{{kX, 100}, {kX + kW - 20, 100}, {kX + kW - 10, 100}, {kX + kW, 100}}));
  // The pushed Y runs from the left edge to X 380, the slant covers 380 to 390, and the last 10
  // units are level at the true depth.
  EXPECT_EQ(left[1], (std::vector<TPoint>{
                         {kX, 100 + gap}, {kX + kW - 20, 100 + gap}, {kX + kW - 10, 105}, {kX + kW, 105}}));

  // The tick is now mirrored: the true depth is at the left edge, the slant lies between X 110 and
  // 120, and the pushed Y runs on to the right edge.
  Graphic().SetDrawToLeft(false);
  list = Drawn();
  const std::vector<std::vector<TPoint>> right = Ticks(*list);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[1],
            (std::vector<TPoint>{{kX, 105}, {kX + 10, 105}, {kX + 20, 100 + gap}, {kX + kW, 100 + gap}}));
}

// Depth and first data line are joined by a space into one text, and each further line is a text
// of its own.
TEST_F(GroundwaterColumnTest, TextsAreBottomAlignedAndASecondLinePushesTheNextLevel) {
  SetObservations({{1.00, 1, "first\r\nsecond"}, {1.05, 1, "next"}});
  TDisplayListPtr list = Drawn();
  const std::vector<TDrawnText> texts = Texts(*list);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].Text, "1.00 first");
  EXPECT_EQ(texts[1].Text, "second");
  EXPECT_EQ(texts[2].Text, "1.05 next");
  EXPECT_EQ(texts[0].Origin.X, kX + 80);
  EXPECT_EQ(texts[1].Origin.X, kX + 80);
  // The first line ends at its level, the second starts 10 below it.
  EXPECT_EQ(texts[0].Origin.Y, 100);
  EXPECT_EQ(texts[1].Origin.Y, 110);
  const std::vector<std::vector<TPoint>> ticks = Ticks(*list);
  ASSERT_EQ(ticks.size(), 2u);
  // One line height is not enough here, because the second line of the first level takes up room
  // as well. The next level must therefore start lower than 100 + ATextHigh.
  EXPECT_GT(ticks[1][0].Y, 100 + FColumn->ATextHigh);

  // Without marks the texts start at the element's left edge.
  Graphic().SetDrawSymbol(false);
  list = Drawn();
  EXPECT_EQ(Texts(*list).at(0).Origin.X, kX);
}

// Texts are trimmed. The second text joins the second line of the first one if there is such a
// line, as in "second more", and otherwise gets a line of its own.
TEST_F(GroundwaterColumnTest, DepthAndDataTextsOfALevel) {
  struct TCase {
    const char* Txt;
    const char* Txt2;
    bool DrawDepth, DrawData, DrawDataExt;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {" level ", "", true, true, false, {"1.00 level"}},
      {"level\r\nsecond", "", false, true, false, {"level", "second"}},
      {"level\r\nsecond", "more", true, true, true, {"1.00 level", "second more"}},
      {"level", " more ", true, true, true, {"1.00 level", "more"}},
      {"level", "more", true, false, true, {"1.00", "more"}},
      {"", "more", false, false, true, {"more"}},
      {"level", "more", true, false, false, {"1.00"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(c.Txt) + "|" + c.Txt2);
    FColumn->GWPics = std::make_unique<TSVO_GWaterPics>();
    // Built directly because SetObservations has no field for the second text.
    FColumn->GWPics->Add(new TSVO_GWaterPic(1, 1, "", c.Txt, c.Txt2, -1, GWColorNone, nullptr));
    Text().SetDrawDepth(c.DrawDepth);
    Text().SetDrawData(c.DrawData);
    Text().SetDrawDataExt(c.DrawDataExt);
    TDisplayListPtr list = Drawn();
    std::vector<std::string> texts;
    for (const TDrawnText& t : Texts(*list)) texts.push_back(t.Text);
    EXPECT_EQ(texts, c.Expected);
  }
}

// Each case puts a kind 1 level at Y 100 and the tested kind at Y 105, so a kind that obeys the
// minimum distance is pushed and one that ignores it stays at 105.
TEST_F(GroundwaterColumnTest, KindsWithTheirOwnRules) {
  constexpr std::int32_t kPushed = -1;  // the tick leaves at the previous level + ATextHigh
  struct TCase {
    std::uint8_t Kind;
    std::size_t Ticks;          // of the second level
    std::int32_t TickStartX;    // of the second level's tick
    std::int32_t TickY;         // where the tick leaves the column
    std::size_t Texts;          // of the second level
    std::int32_t TextX;
  };
  // Kind 8 has a text but no tick, kind 9 a tick at its true depth but no text. The tick of kind
  // 10 starts at the text position instead of the column's edge, and kind 14 has its text further
  // right.
  const TCase cases[] = {
      {1, 1, kX, kPushed, 1, kX + 80},       {8, 0, 0, 0, 1, kX + 80},           {9, 1, kX, 105, 0, 0},
      {10, 1, kX + 80, kPushed, 1, kX + 80}, {14, 1, kX, kPushed, 1, kX + 110},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind));
    SetObservations({{1.00, 1, "a"}, {1.05, c.Kind, "t"}});
    Text().SetDrawDepth(false);
    TDisplayListPtr list = Drawn();
    const std::vector<std::vector<TPoint>> ticks = Ticks(*list);
    // The first level is of kind 1 in each case and adds one tick, hence the 1 in the sum.
    ASSERT_EQ(ticks.size(), 1 + c.Ticks);
    if (c.Ticks == 1) {
      EXPECT_EQ(ticks[1][0].X, c.TickStartX);
      EXPECT_EQ(ticks[1][0].Y, c.TickY == kPushed ? 100 + FColumn->ATextHigh : c.TickY);
    }
    // The level's own text (a mark may carry a label of its own).
    std::vector<TDrawnText> texts = Texts(*list);
    std::erase_if(texts, [](const TDrawnText& t) { return t.Text != "t"; });
    ASSERT_EQ(texts.size(), c.Texts);
    if (c.Texts == 1) {
      EXPECT_EQ(texts[0].Origin.X, c.TextX);
      // Kind 8 is not pushed: its text stands at its own level.
      if (c.Kind == 8) {
        EXPECT_EQ(texts[0].Origin.Y, 105);
      }
    }
  }
}

// The partner is found through the shared number: a fall at 2 m with its level at 1 m gives a
// shaft between Y 200 and 100. Which arrows appear depends on kind and translation type together.
TEST_F(GroundwaterColumnTest, ArrowsAndLinesByKindAndTranslationType) {
  struct TCase {
    const char* Name;
    std::vector<TObservation> Observations;
    std::int32_t DrawTRC;
    std::vector<TArrow> Arrows;
    std::vector<TVerticalLine> Lines;
  };
  // A level at 1 m (Y 100) and its fall, rise or seeping at 2 m (Y 200).
  const std::vector<TObservation> fallen = {{1, 1, "", 1}, {2, 2, "", 1}};
  const std::vector<TObservation> risen = {{2, 3, "", 1}, {3, 1, "", 1}};
  // Has no partner, so its length cannot come from a second level: for type 1 the arrow runs 100
  // units down from its own depth, from Y 200 to 300.
  const std::vector<TObservation> seeped = {{2, 7}};
  // Uses the same two depths as the fall, but its arrows point away from each other, down at 200
  // and up at 100, with the shaft across the whole distance.
  const std::vector<TObservation> kind12 = {{1, 1, "", 1}, {2, 12, "", 1}};
  // Type 1 draws two arrows 30 units high and ends the shaft at the second one, as in 200 to 130.
  // Type 4 draws a single arrow 15 high and stops 30 units short of the deeper level, so 100 to
  // 170 for a fall. Type 2 draws neither arrow nor shaft.
  const TCase cases[] = {
      {"fallen", fallen, 1, {{200, 170}, {130, 100}}, {{200, 130}}},
      {"fallen RU", fallen, 22, {{200, 170}, {130, 100}}, {{200, 130}}},
      {"fallen NEN", fallen, 2, {}, {}},
      {"fallen ÖNORM", fallen, 4, {{170, 155}}, {{170, 100}}},
      {"fallen Schweiz", fallen, 24, {{170, 155}}, {{170, 100}}},
      {"risen", risen, 1, {{200, 230}, {270, 300}}, {{200, 270}}},
      {"risen NEN", risen, 2, {}, {}},
      {"risen ÖNORM", risen, 4, {{200, 215}}, {{200, 270}}},
      {"seeped away", seeped, 1, {{300, 270}, {230, 200}}, {{300, 230}}},
      {"seeped away ÖNORM", seeped, 4, {}, {}},
      {"seeped away RU without partner", seeped, 22, {}, {}},
      {"kind 12", kind12, 1, {{200, 170}, {100, 130}}, {{200, 100}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SetObservations(c.Observations);
    FColumn->DrawTRC = c.DrawTRC;
    TDisplayListPtr list = Drawn();
    // Taken from the layout function for the tested type, since the helpers accept strokes exactly
    // on this X and nothing beside it.
    const std::int32_t lx = GroundwaterLayout(kX, true, c.DrawTRC).LineX;
    EXPECT_EQ(Arrows(*list, lx), c.Arrows);
    EXPECT_EQ(VerticalLines(*list, lx), c.Lines);
  }
}

TEST_F(GroundwaterColumnTest, DictionaryColoursForOneLevelOnly) {
  constexpr std::int32_t kGreen = 0x00AA00;
  // The coloured level comes first on purpose: the second has no colour, so the expected 0 proves
  // that green does not carry over to later levels.
  SetObservations({{1, 1, "a", -1, kGreen}, {2, 1, "b"}});
  Graphic().SetTickColorFromDictionary(true);
  Graphic().SetTextColorFromDictionary(true);
  Graphic().SetSymbolColorFromDictionary(true);
  Text().SetDrawDepth(false);
  TDisplayListPtr list = Drawn();
  // The lines from the element's left edge (each level's tick, then its mark's level line), and
  // each level's text.
  std::vector<TColorRef> tickColours, textColours;
  for (const TPrimitive& p : list->Primitives()) {
    const TDrawState& state = list->StateOf(p);
    if (const auto* f = std::get_if<TFigure>(&p.Body);
        f != nullptr && f->Kind == TFigureKind::Line && f->Points.size() == 2 && f->Points[0].x == kX)
      tickColours.push_back(state.Pen->Color);
    if (const auto* t = std::get_if<TTextDraw>(&p.Body); t != nullptr) textColours.push_back(state.TextColor);
  }
  // Two strokes per level start at the left edge. The other tick pieces start further right and
  // are filtered out, so four entries remain, in the order of the levels.
  EXPECT_EQ(tickColours, (std::vector<TColorRef>{kGreen, kGreen, 0, 0}));
  EXPECT_EQ(textColours, (std::vector<TColorRef>{kGreen, 0}));
  // The settings are the same afterwards.
  EXPECT_EQ(Graphic().Ticks()->Color(), 0);
  EXPECT_EQ(Graphic().Symbols()->Color(), 0);
  EXPECT_EQ(Text().Schriftart()->FontColor(), 0);
}

// What counts is the pushed position, not the depth: 10.42 m would lie at 1042, above the bottom,
// but it is moved to 1120 and therefore dropped.
TEST_F(GroundwaterColumnTest, LevelsPushedBelowTheBottomAreNotDrawn) {
  SetObservations({{10.40, 1}, {10.41, 1}, {10.42, 1}, {10.43, 1}});
  // The texts are off so that no second line adds to the distance. The numbers rely on a line
  // height of exactly 40, the minimum for type 1.
  Text().SetDrawDepth(false);
  Text().SetDrawData(false);
  TDisplayListPtr list = Drawn();
  // 1040, 1080 and then 1120 below the bottom at 1100: the later ones are dropped.
  const std::vector<std::vector<TPoint>> ticks = Ticks(*list);
  ASSERT_EQ(ticks.size(), 2u);
  EXPECT_EQ(ticks[1][0].Y, 1080);
}

TEST_F(GroundwaterColumnTest, FirstPageBeginsAtTheElementsOffsetFromTheMaster) {
  // The column starts 200 units below the master: its page begins at 2 m.
  FColumn->SetElementPosition(kX, 200, kW, 900);
  SetObservations({{1.5, 1}, {3, 1}});
  Text().SetDrawDepth(false);
  Text().SetDrawData(false);
  TDisplayListPtr list = Drawn();
  const std::vector<std::vector<TPoint>> ticks = Ticks(*list);
  // The level at 1.5 m lies above the start of the page and is left out. The one at 3 m is 1 m
  // into it: 200 + 100 gives Y 300.
  ASSERT_EQ(ticks.size(), 1u);
  EXPECT_EQ(ticks[0][0].Y, 300);
}

// The items come straight from the levels in GWPics, so no calculation is needed. Three levels of
// different kinds give two items.
TEST_F(GroundwaterColumnTest, LegendItemsAndProblems) {
  SetObservations({{1, 1}, {2, 8}, {3, 2}});
  auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  TLegendItemTypes types;
  types.Include(legit_Groundwater);
  FColumn->LEGEND_AddItems(types, *items);
  EXPECT_EQ(items->Count(), 2);  // kind 8 has no item
  // Emptied before the next call, because new items are added to those already in the list.
  items->FreeAll();
  // A legend that asks for other item types gets nothing from this column, even though it has
  // levels.
  FColumn->LEGEND_AddItems(TLegendItemTypes{legit_Samples, legit_LayerMainSign}, *items);
  EXPECT_EQ(items->Count(), 0);
  Graphic().SetShowInLegend(false);
  FColumn->LEGEND_AddItems(types, *items);
  EXPECT_EQ(items->Count(), 0);

}

TEST_F(GroundwaterColumnTest, WithoutCalculationOnlyTheErrorOutline) {
  SetObservations({{1, 1}});
  FFrame->Master = nullptr;
  // Without a master this fails with error 10, so the drawing that follows has levels but no valid
  // positions for them.
  Calculate();
  TGL_DrawOptions options;
  TRecordingContext dc(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&dc, nullptr, FWorld, options);
  TDisplayListPtr marked = dc.Finish();
  EXPECT_FALSE(marked->Primitives().empty());
  EXPECT_TRUE(Ticks(*marked).empty());
  // The same failed state drawn again with the outline switched off must leave no trace. A second
  // context keeps the two recordings apart.
  options.NoDataScreen = false;
  TRecordingContext quiet(kPageWidth, kPageHeight);
  FColumn->DrawToDevice(&quiet, nullptr, FWorld, options);
  EXPECT_TRUE(quiet.Finish()->Primitives().empty());
}

// The frame's objects name their own tables.
class TOwnTablesServices : public TTestObjectAnswers {
 public:
  // The data source's name is used as the table name unchanged, so a field can be looked up in the
  // object's tables without any further mapping.
  std::string DataTableOfDisplayDataSource(TG_Varnik&, std::string_view ADataSource) const override {
    return std::string(ADataSource);
  }
};

// The observations of an object of the frame: a general-data field gives one level; the
// translation type follows the options, else the object's language.
TEST_F(GroundwaterColumnTest, ObservationsAndTranslationTypeOfTheFramesObject) {
  std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = NewDefinitions();
  AddType(*definitions, "GWOBJ", {"GEN"});
  TGClass_TableStructure* general = AddTable(*definitions, "GEN", 1, {"PRJ_ID", "LOCID", "GWFELD"}, kTestMainTab);
  // This language is expected as the translation type further down, as long as the options leave
  // theirs at 0.
  general->GetDescription()->SetTab_Language(3);
  auto object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 7, *definitions, "GWOBJ");
  AppendTestRow(*object, "GEN", {{"GWFELD", "2.5"}});
  // Stays in scope for the whole test, since each CreateElementPictures call below depends on its
  // answers.
  const TFrameDataFake services{std::make_unique<TOwnTablesServices>()};

  FColumn->CreateElementPictures();
  EXPECT_FALSE(FColumn->HasPict());  // no object

  FFrame->Objects = {object.get()};
  // A field name between dollar signs reads that field of the object's general table. The stored
  // text "2.5" becomes one level of kind 1 at 2.5 m.
  FColumn->GWaterParams()->GWaterDataSource()->SetDataSource("$GWFELD$");
  FColumn->CreateElementPictures();
  ASSERT_TRUE(FColumn->HasPict());
  ASSERT_EQ(FColumn->GWPics->Count(), 1);
  EXPECT_DOUBLE_EQ(FColumn->GWPics->At(0)->LG, 2.5);
  EXPECT_EQ(FColumn->GWPics->At(0)->GWType, 1);
  EXPECT_EQ(FColumn->DrawTRC, 3);

  // A language set in the options wins over the object's 3, and the type changes when the pictures
  // are created again.
  Graphic().SetLanguage(24);
  FColumn->CreateElementPictures();
  EXPECT_EQ(FColumn->DrawTRC, 24);

  // A second frame object that is not there: nothing to draw, and the problem says why.
  FColumn->GWaterParams()->GWaterDataSource()->SetMFrameObjIndex(2);
  FColumn->CreateElementPictures();
  EXPECT_FALSE(FColumn->HasPict());
  // Back to the existing object, so the next failure can come from the unknown field alone.
  FColumn->GWaterParams()->GWaterDataSource()->SetMFrameObjIndex(1);
  FColumn->GWaterParams()->GWaterDataSource()->SetDataSource("$NOFIELD$");
  FColumn->CreateElementPictures();
  EXPECT_FALSE(FColumn->HasPict());
  // The master is present and calculated, so the reported problem is the missing data and not a
  // failed calculation.
  Calculate();
  TGL_ProblemInfo problem;
  FColumn->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1239);
  EXPECT_EQ(GetResourceText(problem.TheProblem),
            "This object contains no groundwater information in the layer table chosen.");
}

}  // namespace
}  // namespace varnik
