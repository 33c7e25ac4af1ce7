// The well column's depth marks and element texts of one page, drawn into an export group of the
// test frame: where the texts stand, how the leaders bend when a text is pushed down, where a
// leader starts by its alignment, the dot, the null-base offset and the screen's bottom.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawings/logs/WellColumn.h"
#include "drawings/tests/support/ExportedRecords.h"
#include "drawings/tests/support/PageDepths.h"
#include "drawings/tests/support/WellColumnTestFrame.h"
#include "graphics/device/DisplayList.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/BrushStyles.h"

namespace varnik {

class WellColumnTextsTest : public TWellColumnTest {
 protected:
  WellColumnTextsTest() {
    TextOptions().SetDrawDepth(true);
    TextOptions().SetDrawData(true);
    Text().TextWellDesign()->SetDrawText(true);
    SetWell(0, 20, 300);
    Calculate();
    EXPECT_TRUE(FColumn->CalcOK);
    Elements().DepthTexts.Clear();
    Elements().ElementTexts.Clear();
    // 3 mm at one paper unit per 0.1 mm.
    FColumn->ALineHigh = 30;
  }

  TWO_System World() const { return TWO_System::CreatePage(kWellPageWidth, kWellPageHeight); }

  TExported Draw(TGL_DestType ADest = GLDT_Printer) {
    FRoot = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    TGL_DrawOptions options;
    options.OutDest = ADest;
    FColumn->DrawWellTexts(nullptr, World(), options, FRoot.get(), FColumn->PageValues(1));
    return TExported::Of(*FRoot);
  }
  TDisplayListPtr DrawOnDevice() {
    TRecordingContext dc(kWellPageWidth, kWellPageHeight);
    TGL_DrawOptions options;
    options.OutDest = GLDT_Printer;
    FColumn->DrawWellTexts(&dc, World(), options, nullptr, FColumn->PageValues(1));
    return dc.Finish();
  }

  std::int32_t Y(double ADepth) { return PageDepthY(*FColumn, ADepth); }
  std::int32_t L() const { return FColumn->XPos() + FColumn->BasePX(); }
  std::int32_t Inner() const { return FColumn->XPos() + FColumn->InnerRight; }
  std::int32_t XL() const { return Inner() + 70; }
  std::int32_t TextWidth() const { return FColumn->XPos() + FColumn->XWide() - 50 - XL(); }
  std::int32_t Height(const std::string& AText) {
    auto text = TG_Varnik::CreateRoot<TGClass_DrawText>();
    text->PrepareSimpleText(FColumn, FColumn->Layer(), Text().Schriftart());
    TMeasuringContext dc;
    std::int32_t widest = 0, height = 0;
    text->CalcTextExtentionWordBreak(&dc, World(), AText, TextWidth(), widest, height);
    return height;
  }
  // A text that breaks into at least three lines in the text column.
  std::string LongText() {
    std::string text;
    while (Height(text) < 3 * Height("A")) text += "casing string ";
    return text;
  }
  void AddText(double ATeufe, std::uint8_t AAlign, double AFolgDum, double AHalfDum, const std::string& AText,
               bool ADot = false) {
    Elements().ElementTexts.Add(new TSVO_WellTextPic(ATeufe, AAlign, AFolgDum, AHalfDum, AText, ADot));
  }
  // The three records of a leader through (x1, y1), (x2, y1), (x3, y2), (x4, y2).
  static void ExpectLeader(const TExported& AExported, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                           std::int32_t X3, std::int32_t X4, std::int32_t Y2) {
    EXPECT_TRUE(AExported.HasLine({X1, Y1, X2, Y1})) << X1 << "," << Y1;
    EXPECT_TRUE(AExported.HasLine({X2, Y1, X3, Y2})) << X2 << "," << Y1 << " " << X3 << "," << Y2;
    EXPECT_TRUE(AExported.HasLine({X3, Y2, X4, Y2})) << X3 << "," << Y2;
  }
  void ExpectDepthLeader(const TExported& AExported, std::int32_t Yd, std::int32_t Yt) {
    ExpectLeader(AExported, L() - 10, Yd, L() - 30, L() - 40, L() - 70, Yt);
  }

  std::unique_ptr<TGClass_GrfExpGroup> FRoot;
};

namespace {

TEST_F(WellColumnTextsTest, DepthMarksArePushedDownByALineAndSkipTheMarkAboveTheTop) {
  for (const double depth : {1.0, 1.1, kWellDepthMarkNotDrawn, 5.0}) Elements().DepthTexts.Add(depth);
  const TExported exported = Draw();
  std::vector<std::string> texts;
  for (const TExported::TText& text : exported.Texts) texts.push_back(text.Text);
  EXPECT_EQ(texts, (std::vector<std::string>{"1.00", "1.10", "5.00"}));
  ExpectDepthLeader(exported, Y(1.0), Y(1.0));
  // 1 mm below the first: written a line below it, the leader bending down to it.
  ExpectDepthLeader(exported, Y(1.1), Y(1.0) + 30);
  ExpectDepthLeader(exported, Y(5.0), Y(5.0));
  EXPECT_EQ(exported.Lines.size(), 9u);
}

TEST_F(WellColumnTextsTest, TheFirstMarkKeepsALineBelowTheTopAndTheNullBaseOffset) {
  Elements().DepthTexts.Add(0.1);
  ExpectDepthLeader(Draw(), Y(0.1), 30);
  FFrame->MaxYBaseOffset = 200;
  Scale().MoveNullBaseValue = true;
  const std::int32_t yd = Y(0.1);
  ASSERT_LT(yd, 230);
  ExpectDepthLeader(Draw(), yd, 230);
}

TEST_F(WellColumnTextsTest, OnTheScreenNothingStartsBelowTheBottom) {
  FColumn->ALineHigh = 600;
  Elements().DepthTexts.Add(19.9);
  Elements().DepthTexts.Add(20);
  AddText(19.9, 0, -1, -1, "first");
  AddText(20, 0, -1, -1, "second");
  ASSERT_EQ(FColumn->YWide(), 2500);
  ASSERT_GT(Y(19.9) + 600, 2500);
  const TExported printed = Draw(GLDT_Printer);
  EXPECT_NE(printed.Find("20.00"), nullptr);
  EXPECT_NE(printed.Find("second"), nullptr);
  const TExported screen = Draw(GLDT_Screen);
  EXPECT_NE(screen.Find("19.90"), nullptr);
  EXPECT_EQ(screen.Find("20.00"), nullptr);
  EXPECT_NE(screen.Find("first"), nullptr);
  // The second text's top is the first's bottom, still above the element's bottom.
  EXPECT_NE(screen.Find("second"), nullptr);
  // A text reaching below the bottom: the next one starts below it.
  Elements().ElementTexts.Clear();
  AddText(19.9, 0, -1, -1, "last");
  AddText(20, 0, -1, -1, "below");
  FColumn->SetYWide(Y(19.9) - 5);
  EXPECT_NE(Draw(GLDT_Screen).Find("last"), nullptr);
  EXPECT_EQ(Draw(GLDT_Screen).Find("below"), nullptr);
  EXPECT_NE(Draw(GLDT_Printer).Find("below"), nullptr);
}

TEST_F(WellColumnTextsTest, ElementTextsEndOnTheirDepthUnlessThatOverlaps) {
  const std::string longText = LongText();
  const std::int32_t h = Height(longText), h1 = Height("screen");
  AddText(0.1, 0, -1, -1, longText);  // near the top: starts at the top, not above it
  AddText(10, 0, -1, -1, "screen");
  AddText(10.05, 0, -1, -1, "sump");  // would overlap the one above: pushed below it
  AddText(12, 0, -1, -1, "");         // nothing to write
  AddText(14, 0, -1, -1, "hidden");
  Elements().ElementTexts.At(4)->DrawElType = svowpdt_nodraw;
  const TExported exported = Draw();
  // The long text's lines, then the two short ones; the empty and the hidden text are not written.
  ASSERT_EQ(exported.Texts.size(), 5u);
  EXPECT_EQ(exported.Find("hidden"), nullptr);
  const std::int32_t xs = Inner() + 10, xb = Inner() + 30, xc = Inner() + 40;
  struct TCase {
    const char* Text;
    std::int32_t Top, Yd, Bottom;
  };
  const TCase cases[] = {
      {"screen", Y(10) - h1, Y(10), Y(10)},
      {"sump", Y(10), Y(10.05), Y(10) + h1},
  };
  for (const TCase& c : cases) {
    const TExported::TText* text = exported.Find(c.Text);
    ASSERT_NE(text, nullptr) << c.Text;
    // The text engine pads a block's box by a unit and a half: its lines start up to one unit left.
    EXPECT_NEAR(text->X, XL(), 1) << c.Text;
    EXPECT_EQ(text->Y, c.Top) << c.Text;
    ExpectLeader(exported, xs, c.Yd, xb, xc, XL(), c.Bottom);
  }
  EXPECT_EQ(exported.Texts.front().Y, 0);
  ExpectLeader(exported, xs, Y(0.1), xb, xc, XL(), h);
}

TEST_F(WellColumnTextsTest, TheLeaderStartsByAlignment) {
  Params().Piezometers()->SetAutoOffsets(true);
  Elements().CasingLeftStart = 150;
  Elements().CasingDistance = 212.5;
  const TGClass_DrawWell::TPageValues page = FColumn->PageValues(1);
  ASSERT_DOUBLE_EQ(page.HorUCS, 1);
  ASSERT_EQ(page.CenterX, FColumn->BasePX() + 150);
  struct TCase {
    std::uint8_t Align;
    double FolgDum, HalfDum;
    std::int32_t Start;  // relative to XPos
  };
  const TCase cases[] = {
      {0, -1, -1, FColumn->InnerRight + 10},    // no diameter: beside the well
      {0, 125, -1, page.CenterX + 62},          // the right edge of 125 on the axis, halves to even
      {1, -1, -1, page.CenterX},                // no string: the well's axis
      {1, 2, -1, FColumn->BasePX() + 362},      // string 2: 150 + 212.5 from the left
      {2, 1, 62.5, FColumn->BasePX() + 212},    // string 1 shifted by the half diameter
      {9, 125, -1, FColumn->InnerRight + 10},   // any other value
  };
  for (const TCase& c : cases) {
    Elements().ElementTexts.Clear();
    AddText(10, c.Align, c.FolgDum, c.HalfDum, "text");
    const TExported exported = Draw();
    const std::int32_t xs = FColumn->XPos() + c.Start;
    EXPECT_TRUE(exported.HasLine({xs, Y(10), Inner() + 30, Y(10)})) << int{c.Align} << " " << c.FolgDum;
  }
}

TEST_F(WellColumnTextsTest, TheDotIsAnUnfilledCircleAtTheLeaderStart) {
  AddText(10, 1, -1, -1, "with dot", true);
  AddText(15, 1, -1, -1, "without dot", false);
  const TDisplayListPtr list = DrawOnDevice();
  const std::int32_t x = FColumn->XPos() + FColumn->PageValues(1).CenterX, y = Y(10);
  std::vector<const TPrimitive*> circles;
  for (const TPrimitive& primitive : list->Primitives()) {
    const auto* figure = std::get_if<TFigure>(&primitive.Body);
    if (figure != nullptr && figure->Kind == TFigureKind::Ellipse) circles.push_back(&primitive);
  }
  ASSERT_EQ(circles.size(), 1u);
  const TFigure& circle = std::get<TFigure>(circles[0]->Body);
  // The device's box excludes its right and bottom edge.
  EXPECT_EQ(circle.Points, (std::vector<TPoint32>{{x - 5, y - 5}, {x + 6, y + 6}}));
  EXPECT_EQ(list->StateOf(*circles[0]).Brush->Style, BS_NULL);
}

TEST_F(WellColumnTextsTest, NothingWithoutDepthsOrDataTexts) {
  Elements().DepthTexts.Add(1);
  AddText(10, 0, -1, -1, "text");
  TextOptions().SetDrawDepth(false);
  TextOptions().SetDrawData(false);
  const TExported exported = Draw();
  EXPECT_TRUE(exported.Texts.empty());
  EXPECT_TRUE(exported.Lines.empty());
  TextOptions().SetDrawData(true);
  EXPECT_EQ(Draw().Texts.size(), 1u);
}

}  // namespace
}  // namespace varnik
