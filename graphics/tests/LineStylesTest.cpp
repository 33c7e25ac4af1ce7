// Line styles: the pen-style palette, pens for a transform, the drawing operations with their
// pen handling, the decorated vertical lines, display names and the class streams.
#include "graphics/styles/LineStyles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/SignTypes.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineExport.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// The A4 page fitted into 1000 pixels: 707 wide, 2.97 world units a pixel.
TWO_System A4Page707() { return TWO_System(0, 2970, 2100, 0, 0, 1000, 1000, 0, true, LeftLower); }
// 96 pixels an inch.
TWO_System Screen96() { return TWO_System(0, 0, 2540, 2540, 0, 0, 960, 960, false, UnFit); }

// Fixture with the state the tests share: a message table, the two global palettes and a fresh
// line. Members are built before the constructor body runs, so FLine exists before the classes are
// registered and the palettes created, and it is destroyed after the palettes are freed. Pens with
// dashes can therefore be made only inside a test body.
class LineStylesTest : public ::testing::Test {
 protected:
  LineStylesTest() {
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    CreatePenStylePalette();
    CreateBrushStylePalette();
  }
  ~LineStylesTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // Declared first so that the English texts are in place before the palettes are created; the
  // tests compare names such as "Dashed line" literally.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Line> FLine = TG_Varnik::CreateRoot<TGClass_Line>();
};

// Flattens the recorded lines into one list, two points for each line in drawing order. Arcs and
// other figures are skipped, so a decoration made of arcs gives an empty list and its arcs have to
// be counted separately.
std::vector<TPoint32> LineEnds(const TStateRecordingContext& dc) {
  std::vector<TPoint32> ends;
  for (const auto& drawn : dc.Drawn) {
    if (drawn.Figure.Kind != TFigureKind::Line) continue;
    ends.insert(ends.end(), drawn.Figure.Points.begin(), drawn.Figure.Points.end());
  }
  return ends;
}

// The position in the palette is the number a line stores as its style, so the order of this table
// matters as much as its contents. Except for "None", the Windows style is the position less one.
TEST_F(LineStylesTest, SixDefaultPenStyles) {
  const struct {
    const char* Name;
    std::uint32_t WinStyle;
    std::vector<std::uint32_t> Pairs;  // dash, space, dash, space, ...
  } expected[] = {
      {"None", 5, {}},
      {"Continuous", 0, {}},
      {"Dashed line", 1, {600, 200}},
      {"Dotted line", 2, {100, 100}},
      {"Dash-dot", 3, {300, 200, 100, 200}},
      {"Dash-dot-dot", 4, {300, 100, 100, 100, 100, 100}},
  };
  const TGClass_PenStylePalette& palette = *PenStylePalette();
  ASSERT_EQ(palette.Count(), 6);
  for (std::int32_t i = 0; i < 6; ++i) {
    const TGClass_NamedPenStyle& entry = *palette.EntryAt(i);
    EXPECT_EQ(entry.EntryName(), expected[i].Name) << i;
    EXPECT_EQ(entry.WinPenStyle(), expected[i].WinStyle) << i;
    std::vector<std::uint32_t> pairs;
    // Dash and space are stored as pairs; laying them out flat lets one comparison cover both the
    // number of pairs and their lengths.
    for (std::int32_t k = 0; k < entry.UserPenStyleItems()->Count(); ++k) {
      pairs.push_back(entry.UserPenStyleItems()->ItemAt(k)->DashLen());
      pairs.push_back(entry.UserPenStyleItems()->ItemAt(k)->SpaceLen());
    }
    EXPECT_EQ(pairs, expected[i].Pairs) << i;
  }
  // The search ignores letter case but wants the whole name: "dotted" alone finds nothing and
  // gives -1. An index past the end gives an empty name rather than an error.
  EXPECT_EQ(palette.GetPenStyleIndexByName("DOTTED LINE"), 3);
  EXPECT_EQ(palette.GetPenStyleIndexByName("dotted"), -1);
  EXPECT_EQ(palette.GetPenStyleName(5), "Dash-dot-dot");
  EXPECT_EQ(palette.GetPenStyleName(6), "");
}

TEST_F(LineStylesTest, PensForTheTransform) {
  // Lengths are in hundredths of a millimetre and a world unit is a tenth. On Screen96 a pixel is
  // 2540 / 960 = 2.65 units, so a width of 100 is 10 units or 3.78 pixels, rounded to 4. The
  // dashed pair 600 and 200 becomes 22.7 and 7.6, rounded to 23 and 8. The default width of 10
  // rounds down to 0 on both worlds.
  const struct {
    const char* Case;
    std::uint8_t Style;
    // Chooses which width counts: an extended pen scales WidthHMM by the world, a plain pen takes
    // Width as pixels and ignores the world. Style 0 gives the null pen before either width is
    // looked at.
    bool Extended;
    std::uint8_t Width;
    std::uint16_t WidthHMM;
    TWO_System World;
    TLogPen Expected;
  } cases[] = {
      {"style 0: null pen", 0, true, 3, 100, Screen96(), {PS_NULL, 0, 0, {}}},
      {"default on the 707-pixel page: one unit", 1, true, 0, 10, A4Page707(), {0x10000, 0, 0x0000FF, {}}},
      {"1 mm at 96 ppi: four pixels", 1, true, 0, 100, Screen96(), {0x10000, 4, 0x0000FF, {}}},
      {"dashed: pairs scaled", 2, true, 0, 100, Screen96(), {0x10007, 4, 0x0000FF, {23, 8}}},
      {"dash-dot-dot", 5, true, 0, 10, Screen96(), {0x10007, 0, 0x0000FF, {11, 4, 4, 4, 4, 4}}},
      {"beyond the palette: solid", 9, true, 0, 100, Screen96(), {0x10000, 4, 0x0000FF, {}}},
      {"plain pen keeps its pixels", 2, false, 3, 100, A4Page707(), {PS_DASH, 3, 0x0000FF, {}}},
      {"plain beyond the palette", 9, false, 2, 100, A4Page707(), {PS_SOLID, 2, 0x0000FF, {}}},
  };
  // The same line goes through all cases without a reset, so at each step the pen kept from the
  // previous case is out of date and must be replaced.
  for (const auto& c : cases) {
    FLine->SetStyle(c.Style);
    FLine->SetExtendedPen(c.Extended);
    FLine->SetWidth(c.Width);
    FLine->SetWidthHMM(c.WidthHMM);
    FLine->SetColor(0x0000FF);
    EXPECT_EQ(*FLine->CreatePen(c.World), c.Expected) << c.Case;
    // The kept pen follows every change of the line above, and is kept while nothing changes.
    const TPen kept = FLine->Pen(c.World);
    EXPECT_EQ(*kept, c.Expected) << c.Case;
    EXPECT_EQ(FLine->Pen(c.World), kept) << c.Case;
  }
}

// Lines drawn through the kept pens of one world record byte for byte what each line records
// drawing itself, on that world and on another, a line of style 0 drawing nothing either way.
TEST_F(LineStylesTest, KeptPensDrawWhatTheLinesDrawThemselves) {
  // The fixed width of 2 matters only to the plain pen, the third line below; the extended ones
  // take their width from WidthHMM.
  const auto lineOf = [](std::uint8_t Style, bool Extended, std::uint16_t WidthHMM, std::int32_t Color) {
    auto line = TG_Varnik::CreateRoot<TGClass_Line>();
    line->SetStyle(Style);
    line->SetExtendedPen(Extended);
    line->SetWidth(2);
    line->SetWidthHMM(WidthHMM);
    line->SetColor(Color);
    return line;
  };
  std::vector<std::unique_ptr<TGClass_Line>> lines;
  lines.push_back(lineOf(1, true, 35, 0x0000FF));
  lines.push_back(lineOf(2, true, 100, 0x00FF00));
  lines.push_back(lineOf(3, false, 10, 0xFF0000));
  lines.push_back(lineOf(0, true, 10, 0x000000));
  const TWO_System page = A4Page707(), screen = Screen96();
  // Records the same sequence with or without kept pens. Without them each line draws itself and
  // selects its own pen, and that recording is the expected one.
  const auto draw = [&](TLinePens* Pens) {
    TRecordingContext dc(1000, 1000);
    // The first round makes the pens and the second finds them kept. The round shifts the line by
    // one unit, so the two rounds do not ask for identical lines.
    for (int round = 0; round < 2; ++round) {
      for (const auto& line : lines) {
        for (const TWO_System* world : {&page, &screen}) {
          // The kept pens belong to the page world, so only that world is drawn through them.
          // Lines on the other world are drawn in between, which means the right pen has to be
          // selected again after each switch.
          if (Pens != nullptr && world == &page) {
            Pens->DrawWorld(*line, &dc, nullptr, 0, 10, 20 + round, 300, 40);
            Pens->DrawWorldAnstrich(*line, &dc, nullptr, 0, 4, 10, 50, 40, 50, 60, 90, 80, 90);
          } else {
            line->DrawWorld(&dc, nullptr, *world, 0, 10, 20 + round, 300, 40);
            line->DrawWorldAnstrich(&dc, nullptr, *world, 0, 4, 10, 50, 40, 50, 60, 90, 80, 90);
          }
          if (Pens != nullptr) {
            // Of is also asked for the world the pens were not made for and must still give the
            // pen that fits it, not the one kept for the page.
            EXPECT_EQ(*Pens->Of(*line, *world), *line->CreatePen(*world));
          }
        }
      }
    }
    // Comparing finished EMF bytes also catches differences in how pens are created and selected,
    // not just in the figures drawn.
    return WriteEmf(*dc.Finish(), {0, 0, 1000, 1000});
  };
  TLinePens pens(page);
  EXPECT_EQ(draw(&pens), draw(nullptr));
}

// The kept pen's other inputs: the transform and the palette's dashes.
TEST_F(LineStylesTest, TheKeptPenFollowsTheTransformAndThePalette) {
  // Only style, kind and width are set here; from now on the line itself stays untouched, so any
  // new pen must come from the world or the palette.
  FLine->SetStyle(2);
  FLine->SetExtendedPen(true);
  FLine->SetWidthHMM(100);
  const TPen onScreen = FLine->Pen(Screen96());
  EXPECT_EQ(*onScreen, *FLine->CreatePen(Screen96()));
  const TPen onPage = FLine->Pen(A4Page707());
  // The width alone tells the two apart: 10 units are 3.78 pixels on the screen world but 10 /
  // 2.97 = 3.37 on the page, so 4 against 3.
  EXPECT_NE(*onPage, *onScreen);
  EXPECT_EQ(*onPage, *FLine->CreatePen(A4Page707()));
  // Changes the palette entry behind style 2 without telling the line. On the page the first dash
  // grows from 60 / 2.97 = 20 pixels to 120 / 2.97 = 40, so a pen kept by the line's own fields
  // alone would be stale. The palette is made anew for each test, so the change does not spread.
  PenStylePalette()->EntryAt(2)->UserPenStyleItems()->ItemAt(0)->SetDashLen(1200);
  const TPen longerDashes = FLine->Pen(A4Page707());
  // The pen handed out earlier still has its old dashes: a changed input leads to a new pen, and
  // the one a caller holds is not altered.
  EXPECT_NE(longerDashes->Dashes, onPage->Dashes);
  EXPECT_EQ(*longerDashes, *FLine->CreatePen(A4Page707()));
}

// Drawn on the raster device, a horizontal line covers as many pixels of a column as its pen
// is wide (width 0 draws one).
TEST_F(LineStylesTest, LinesOnTheRasterDeviceAreAsWideAsTheirPens) {
  const struct {
    const char* Case;
    std::uint16_t WidthHMM;
    TWO_System World;
    std::int32_t Pixels;
  } cases[] = {
      {"default on the 707-pixel A4 page", 10, A4Page707(), 1},
      {"1 mm at 96 ppi", 100, Screen96(), 4},
  };
  for (const auto& c : cases) {
    FLine->SetWidthHMM(c.WidthHMM);
    TRasterContext raster(1000, 1000);
    FLine->DrawDCWorld(raster, c.World, 100, 1200, 2000, 1200);
    // The column lies well inside the line, which runs from 100 to 2000, so line ends do not
    // affect the count. The raster starts out white, and every pixel of another colour counts as
    // ink.
    const std::int32_t column = c.World.ConWX(1000);
    std::int32_t inked = 0;
    for (std::int32_t y = 0; y < 1000; ++y) inked += raster.Pixel(column, y) != TColorRef{0xFFFFFF} ? 1 : 0;
    EXPECT_EQ(inked, c.Pixels) << c.Case;
  }
}

TEST_F(LineStylesTest, DefaultsAndVclPenStyles) {
  EXPECT_EQ(FLine->Style(), 1);
  EXPECT_EQ(FLine->Color(), 0);
  EXPECT_TRUE(FLine->ExtendedPen());
  EXPECT_EQ(FLine->Width(), 0);
  EXPECT_EQ(FLine->WidthHMM(), 10);
  EXPECT_EQ(FLine->GetClassChangeMsg(), 201);
  // The order of the rows matters. psClear sets style 0, and the last three have no counterpart
  // and leave the style as it is, so their expected 0 is simply what psClear left behind.
  const struct {
    TVclPenStyle Vcl;
    std::uint8_t Style;
  } cases[] = {{psSolid, 1}, {psDash, 2}, {psDot, 3}, {psDashDot, 4}, {psDashDotDot, 5}, {psClear, 0},
               {psInsideFrame, 0}, {psUserStyle, 0}, {psAlternate, 0}};
  for (const auto& c : cases) {
    FLine->SetVclPenStyle(c.Vcl);
    EXPECT_EQ(FLine->Style(), c.Style) << int{c.Vcl};
  }
  // Starting from a style other than 0 shows that psInsideFrame changes nothing, which the table
  // above cannot tell apart from setting 0.
  FLine->SetStyle(4);
  FLine->SetVclPenStyle(psInsideFrame);
  EXPECT_EQ(FLine->Style(), 4);
  EXPECT_EQ(FLine->WinStyle(), 3);
}

// The rule for every drawing operation: select the line's pen, draw, and put back the pen the
// caller had selected, even when nothing is drawn.
TEST_F(LineStylesTest, DrawingSelectsItsPenAndPutsThePreviousBack) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const TPen callers = CreatePen({PS_DOT, 1, 0x00FF00, {}});
  using TDraw = void (*)(const TGClass_Line&, TDeviceContext&, const TWO_System&);
  const struct {
    const char* Name;
    TDraw Draw;
    // Number of figures recorded with style 1. A tag line through n points gives n - 1 separate
    // lines, and a kind that is not a curve gives none.
    std::size_t Figures;
  } operations[] = {
      {"line", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawDCWorld(dc, w, 0, 0, 10, 10); }, 1},
      {"device line", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawDCDevice(dc, w, 0, 0, 1, 1); }, 1},
      {"tag of 2", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawDCWorldAnstrich(dc, w, 2, 0, 0, 1, 1, 2, 2, 3, 3); }, 1},
      {"tag of 3", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawDCWorldAnstrich(dc, w, 3, 0, 0, 1, 1, 2, 2, 3, 3); }, 2},
      {"tag of 4", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawDCWorldAnstrich(dc, w, 4, 0, 0, 1, 1, 2, 2, 3, 3); }, 3},
      {"circle", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawCircle(dc, w, 50, 50, 20); }, 1},
      {"rectangle", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawRectangle(dc, w, 0, 0, 9, 9); }, 1},
      {"arc", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawArcChordPie(dc, w, SymArc, 0, 0, 9, 9, 0, 5, 9, 5); }, 1},
      {"pie", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawArcChordPie(dc, w, SymPie, 0, 0, 9, 9, 0, 5, 9, 5); }, 1},
      {"not a curve", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawArcChordPie(dc, w, SymLine, 0, 0, 9, 9, 0, 5, 9, 5); }, 0},
      {"special", [](const TGClass_Line& l, TDeviceContext& dc, const TWO_System& w) { l.DrawWorldSpecial(dc, w, 13, 50, 0, 100, 10, 20, 5, false, false); }, 7},
  };
  for (const std::uint8_t style : {std::uint8_t{1}, std::uint8_t{0}}) {
    FLine->SetStyle(style);
    for (const auto& op : operations) {
      TStateRecordingContext dc;
      // A dotted green pen that no line in this test produces, so finding it selected afterwards
      // proves that it was restored.
      dc.SelectPen(callers);
      op.Draw(*FLine, dc, world);
      EXPECT_EQ(dc.State().Pen, callers) << op.Name;
      // Style 0 draws nothing at all.
      ASSERT_EQ(dc.Drawn.size(), style == 0 ? 0 : op.Figures) << op.Name;
      for (const auto& drawn : dc.Drawn) EXPECT_EQ(*drawn.State.Pen, *FLine->CreatePen(world)) << op.Name;
    }
  }
}

TEST_F(LineStylesTest, SpecialLineEdgeCases) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);  // a world unit a pixel
  // The figures follow from period P = Par1 and gap Q = 5. A dash is P - Q = 15 long and starts
  // every 20. Height 45 leaves a rest of 5, drawn as 40 to 45; height 58 leaves 18, cut to one
  // dash, so 40 to 55; height 40 leaves nothing.
  const struct {
    const char* Case;
    std::int32_t Type;
    std::int32_t Height;
    std::int32_t Par1;
    // Draws the decoration twice, to the left and right of x. With Q = 5 the offset is 3, giving
    // 97 and 103; the export test below uses Q = 4 and gets 98 and 102.
    bool Doppelt;
    std::vector<TPoint32> Lines;  // line ends in drawing order
    // Arcs of the wave, which advances by 18 for P = 20. Height 41 holds two steps and a rest of
    // 5, too short for another arc; height 42 leaves 6 and gets a partial one.
    std::size_t Arcs;
  } cases[] = {
      {"type 2: two dashes and the rest", 2, 45, 20, false, {{100, 0}, {100, 15}, {100, 20}, {100, 35}, {100, 40}, {100, 45}}, 0},
      {"type 2 with a rest longer than a dash", 2, 58, 20, false, {{100, 0}, {100, 15}, {100, 20}, {100, 35}, {100, 40}, {100, 55}}, 0},
      {"type 2 without a rest", 2, 40, 20, false, {{100, 0}, {100, 15}, {100, 20}, {100, 35}}, 0},
      {"type 2 doubled at x - s and x + s", 2, 20, 20, true, {{97, 0}, {97, 15}, {103, 0}, {103, 15}}, 0},
      {"type 3: rest 5 adds no partial arc", 3, 41, 20, false, {}, 2},
      {"type 3: rest 6 adds one", 3, 42, 20, false, {}, 3},
      {"type 3 doubled", 3, 41, 20, true, {}, 4},
      {"period 0: type 1 draws its line", 1, 45, 0, false, {{100, 0}, {100, 45}}, 0},
      {"period 0: type 2 draws nothing", 2, 45, 0, false, {}, 0},
      {"period 0: type 3 draws nothing", 3, 45, 0, false, {}, 0},
  };
  for (const auto& c : cases) {
    TStateRecordingContext dc;
    FLine->DrawWorldSpecial(dc, world, c.Type, 100, 0, c.Height, 10, c.Par1, 5, c.Doppelt, false);
    EXPECT_EQ(LineEnds(dc), c.Lines) << c.Case;
    std::size_t arcs = 0;
    for (const auto& drawn : dc.Drawn) arcs += drawn.Figure.Kind == TFigureKind::Arc ? 1 : 0;
    EXPECT_EQ(arcs, c.Arcs) << c.Case;
  }
  // Every type and every period up to zero draws without dividing by zero.
  for (std::int32_t type = 0; type <= 15; ++type) {
    // For periods other than 0 there is no check on the figures: it is enough that the call
    // returns, so a step that rounds to nothing or runs backwards must not loop for ever.
    for (const std::int32_t period : {-7, 0, 1, 2, 5}) {
      TStateRecordingContext dc;
      FLine->DrawWorldSpecial(dc, world, type, 100, 0, 45, 0, period, 0, true, true);
      // Type 1 is the plain line and does not use the period, so it is the one type that still
      // draws at period 0.
      if (period == 0 && type != 1) {
        EXPECT_TRUE(dc.Drawn.empty()) << type;
      }
    }
  }
}

// Checks the wave's geometry point by point, then which pen each pass of a doubled wave uses.
TEST_F(LineStylesTest, WaveArcsMeetAndTheSecondDashedPassGetsItsOwnPen) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  TStateRecordingContext dc;
  FLine->DrawWorldSpecial(dc, world, 3, 100, 0, 42, 0, 20, 5, false, false);
  ASSERT_EQ(dc.Drawn.size(), 3u);
  // P 20: r 10, h 5, i 1, step 18. Right, left, then the partial arc on the right (device boxes
  // end one past their corner).
  EXPECT_EQ(dc.Drawn[0].Figure.Points, (std::vector<TPoint32>{{95, -1}, {116, 20}, {100, 0}, {100, 18}}));
  // Start and end are swapped against the first arc, so with one drawing direction the curve
  // swings to the other side. Both arcs share the point (100, 18), which keeps the wave unbroken.
  // The partial arc then starts at (100, 36), has its centre at x = 105 and ends at 105 - e = 95,
  // y = 36 + 6 = 42.
  EXPECT_EQ(dc.Drawn[1].Figure.Points, (std::vector<TPoint32>{{85, 17}, {106, 38}, {100, 36}, {100, 18}}));
  // Rest 6, d = |6 - 9| = 3, e = round(sqrt(91)) = 10.
  EXPECT_EQ(dc.Drawn[2].Figure.Points, (std::vector<TPoint32>{{95, 35}, {116, 56}, {100, 36}, {95, 42}}));

  TStateRecordingContext doubled;
  doubled.SelectPen(CreatePen({PS_SOLID, 7, 0xFF, {}}));
  // Height 41 gives two arcs and no partial one, so the doubled wave has four: 0 and 1 from the
  // first pass, 2 and 3 from the second, where the last flag asks for a dotted pen.
  FLine->DrawWorldSpecial(doubled, world, 3, 100, 0, 41, 0, 20, 5, true, true);
  ASSERT_EQ(doubled.Drawn.size(), 4u);
  EXPECT_EQ(doubled.Drawn[0].State.Pen->Style, 0x10000u);
  EXPECT_EQ(doubled.Drawn[3].State.Pen->Style, 0x10007u);
  // The width of 7 belongs to the caller's pen alone and shows that it came back after two
  // different pens had been selected.
  EXPECT_EQ(doubled.State().Pen->Width, 7);
}

TEST_F(LineStylesTest, DotsAreFilledWithTheLineColourAndCirclesAreOpen) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  FLine->SetColor(0x0000FF);
  // Types 6 and 10 place the same circles and differ only in the brush. Height 40 with period 12
  // has room for centres at 10, 22 and 34; the next would be at 46.
  for (const auto& [type, style] : {std::pair{6, BS_SOLID}, std::pair{10, BS_NULL}}) {
    TStateRecordingContext dc;
    FLine->DrawWorldSpecial(dc, world, type, 100, 0, 40, 0, 12, 0, false, false);
    ASSERT_EQ(dc.Drawn.size(), 3u) << type;
    // Circles of radius s = 2 centred at y = k * 12 + 10.
    EXPECT_EQ(dc.Drawn[1].Figure.Points, (std::vector<TPoint32>{{98, 20}, {103, 25}})) << type;
    EXPECT_EQ(dc.Drawn[0].State.Brush->Style, style) << type;
    if (style == BS_SOLID) {
      EXPECT_EQ(dc.Drawn[0].State.Brush->Color, 0x0000FF);
    }
    // Nothing selected a brush beforehand, so the white stock brush the context started with has
    // to be back.
    EXPECT_EQ(dc.State().Brush, StockBrush(WHITE_BRUSH)) << type;
  }
}

// A decoration whose drawing fails midway raises nothing: what was drawn stays, and the caller's
// pen, brush and colours are back, also after the dots' style brush and the wave's dotted pen.
TEST_F(LineStylesTest, AFailingDecorationKeepsWhatItDrewAndRestoresTheDevice) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  FLine->SetColor(0x0000FF);
  const struct {
    const char* Case;
    std::int32_t Type;
    bool Doppelt;
    bool Welle2Dash;
  } cases[] = {
      {"dashes", 2, false, false},
      {"wave with its dotted second pass", 3, true, true},
      {"saw teeth", 4, false, false},
      {"dots", 6, false, false},
      {"open circles", 10, false, false},
  };
  // Sets a pen, brush and colours that differ from what the decorations select, so a value left
  // behind by the drawing cannot pass for the caller's.
  const auto callerState = [](TDeviceContext& dc) {
    dc.SelectPen(CreatePen({PS_DOT, 3, 0x00AA00, {}}));
    dc.SelectBrush(CreateBrush({BS_HATCHED, 0x0000AA, 2, {}}));
    dc.SetBkColor(0x445566);
    dc.SetTextColor(0x778899);
  };
  for (const auto& c : cases) {
    const auto draw = [&](TDeviceContext& dc) {
      FLine->DrawWorldSpecial(dc, world, c.Type, 100, 0, 60, 10, 12, 5, c.Doppelt, c.Welle2Dash);
    };
    // A run without failure supplies the expected figures; the failing runs must match its
    // beginning.
    TStateRecordingContext whole;
    callerState(whole);
    draw(whole);
    // With at least four figures the three failure points below are distinct: before anything is
    // drawn, after one figure, and at the very last one. For the doubled wave the last lies in the
    // second pass, while the dotted pen is selected.
    ASSERT_GE(whole.Drawn.size(), 4u) << c.Case;
    for (const std::uint32_t skip : {0u, 1u, static_cast<std::uint32_t>(whole.Drawn.size() - 1)}) {
      TStateRecordingContext dc;
      callerState(dc);
      const TDeviceState before = dc.State();
      {
        // Lets skip figures through and makes the next one fail. The block ends its effect before
        // the checks run.
        const TPrimitiveFailure failure(skip);
        EXPECT_NO_THROW(draw(dc)) << c.Case << " " << skip;
      }
      // Stops the test on a mismatch, since the loop below indexes Drawn up to skip.
      ASSERT_EQ(dc.Drawn.size(), skip) << c.Case;
      for (std::uint32_t k = 0; k < skip; ++k) {
        EXPECT_EQ(dc.Drawn[k].Figure, whole.Drawn[k].Figure) << c.Case << " " << k;
        EXPECT_EQ(dc.Drawn[k].State.Pen->Style, whole.Drawn[k].State.Pen->Style) << c.Case << " " << k;
      }
      EXPECT_EQ(dc.State().Pen, before.Pen) << c.Case << " " << skip;
      EXPECT_EQ(dc.State().Brush, before.Brush) << c.Case << " " << skip;
      EXPECT_EQ(dc.State().BackgroundColor, before.BackgroundColor) << c.Case << " " << skip;
      EXPECT_EQ(dc.State().TextColor, before.TextColor) << c.Case << " " << skip;
    }
  }
}

// ---- Into the export model ----

struct TRecord {
  // An outline record in comparable form: its kind, its coordinates laid out flat, and whether the
  // outline closes.
  TGrfExpOutLineType Kind;
  std::vector<std::int32_t> Values;
  bool Closed = false;
  bool operator==(const TRecord&) const = default;
};

// Lets a failed comparison print the records in readable form instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TRecord& r) {
  out << int(r.Kind) << (r.Closed ? " closed" : "") << " (";
  for (const std::int32_t v : r.Values) out << v << " ";
  return out << ")";
}

// The outline records of the group, each checked to carry the layer and a line of the style.
std::vector<TRecord> Records(const TGClass_GrfExpGroup& group, std::uint8_t Layer, std::uint8_t Style) {
  std::vector<TRecord> result;
  const TGClass_GrfExpElements& elements = *group.Elements();
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(elements.CollectionItemClass(i));
    // Elements of other kinds are passed over, not reported, so the result says nothing about
    // them.
    if (outline == nullptr) continue;
    EXPECT_EQ(outline->GrfExpBaseInfo()->Layer(), Layer);
    const auto* line = dynamic_cast<const TGClass_Line*>(outline->Line());
    // The layer and style checks do not stop the collection: a wrong line is reported and its
    // coordinates are still compared by the caller.
    EXPECT_TRUE(line != nullptr && line->Style() == Style);
    TRecord r{outline->OutLineType(), {}, outline->Closed};
    const TGClass_GrfExpPoints& points = *outline->GrfExpBaseInfo()->Points();
    for (std::int32_t k = 0; k < points.ValueCount(); ++k) r.Values.push_back(points.GetPointValue(k));
    result.push_back(r);
  }
  return result;
}

TEST_F(LineStylesTest, ExportFormsAddTheirRecords) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  auto polyPoints = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  polyPoints->AddPoint(1, 2, 0, 0, false);
  polyPoints->AddPoint(3, 4, 0, 0, false);
  polyPoints->AddPoint(5, 6, 0, 0, false);
  using TAdd = std::function<void(const TGClass_Line&, TG_Varnik*)>;
  // With a null device and a group given, the same calls add records instead of drawing. The
  // triangle has its tip at (100, 200), and a half width of 15 and height of 30 put the base at y
  // = 170 from 115 to 85; the half triangle keeps the right side only. The rectangle becomes a
  // closed line through its four corners.
  const struct {
    const char* Label;
    TAdd Add;
    std::vector<TRecord> Expected;
  } cases[] = {
      {"world line", [&](const TGClass_Line& l, TG_Varnik* g) { l.DrawWorld(nullptr, g, world, 3, 1, 2, 3, 4); },
       {{exolt_linepoly, {1, 2, 3, 4}}}},
      {"tag line of 2", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.DrawWorldAnstrich(nullptr, g, world, 3, 2, 1, 2, 3, 4, 5, 6, 7, 8);
       }, {{exolt_linepoly, {1, 2, 3, 4}}}},
      {"tag line of 4", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.DrawWorldAnstrich(nullptr, g, world, 3, 4, 1, 2, 3, 4, 5, 6, 7, 8);
       }, {{exolt_linepoly, {1, 2, 3, 4}}, {exolt_linepoly, {3, 4, 5, 6}}, {exolt_linepoly, {5, 6, 7, 8}}}},
      {"line without pen", [&](const TGClass_Line& l, TG_Varnik* g) { l.MakeLine(nullptr, g, world, 3, 9, 8, 7, 6); },
       {{exolt_linepoly, {9, 8, 7, 6}}}},
      // A radius of 3 device units: the inner radii 2 and 1 make it look filled.
      {"filled circle", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.MakeCircle(nullptr, g, world, 3, 50, 60, 3, true);
       }, {{exolt_circle, {50, 60, 3}}, {exolt_circle, {50, 60, 2}}, {exolt_circle, {50, 60, 1}}}},
      {"one-unit filled circle", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.MakeCircle(nullptr, g, world, 3, 50, 60, 1, true);
       }, {{exolt_circle, {50, 60, 1}}}},
      {"drawn circle is never filled", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.DrawCircle(nullptr, g, world, 3, 50, 60, 3, true);
       }, {{exolt_circle, {50, 60, 3}}}},
      {"arc", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.DrawArcChordPie(nullptr, g, world, 3, SymArc, 1, 2, 3, 4, 5, 6, 7, 8);
       }, {{exolt_arc, {1, 2, 3, 4, 5, 6, 7, 8}}}},
      {"chord and pie", [&](const TGClass_Line& l, TG_Varnik* g) {
         l.MakeArcChordPie(nullptr, g, world, 3, SymChord, 1, 2, 3, 4, 5, 6, 7, 8);
         l.MakeArcChordPie(nullptr, g, world, 3, SymPie, 1, 2, 3, 4, 5, 6, 7, 8);
       }, {}},
      {"ellipse", [&](const TGClass_Line& l, TG_Varnik* g) { GRFIO_AddEllipse(l, g, 3, 1, 2, 3, 4); },
       {{exolt_ellipse, {1, 2, 3, 4}}}},
      {"rectangle", [&](const TGClass_Line& l, TG_Varnik* g) { GRFIO_AddRectangle(l, g, 3, 1, 2, 3, 4); },
       {{exolt_linepoly, {1, 2, 3, 2, 3, 4, 1, 4}, true}}},
      {"triangle down", [&](const TGClass_Line& l, TG_Varnik* g) { GRFIO_AddDreieck(l, g, 3, 100, 200, 15, 30, 1); },
       {{exolt_linepoly, {100, 200, 115, 170, 85, 170}, true}}},
      {"half triangle", [&](const TGClass_Line& l, TG_Varnik* g) { GRFIO_AddHalfDreieck(l, g, 3, 100, 200, 15, 30); },
       {{exolt_linepoly, {100, 200, 115, 170, 100, 170}, true}}},
      {"open polyline", [&](const TGClass_Line& l, TG_Varnik* g) { GRFIO_AddPolyline(l, g, 3, *polyPoints, false); },
       {{exolt_linepoly, {1, 2, 3, 4, 5, 6}}}},
      {"closed polyline", [&](const TGClass_Line& l, TG_Varnik* g) { GRFIO_AddPolyline(l, g, 3, *polyPoints, true); },
       {{exolt_linepoly, {1, 2, 3, 4, 5, 6}, true}}},
  };
  // Style 2 is not the default, so finding it in each record shows that the line's settings were
  // taken over.
  FLine->SetStyle(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    c.Add(*FLine, group.get());
    EXPECT_EQ(Records(*group, 3, 2), c.Expected);
    // A group without an element list takes nothing and nothing fails.
    auto noList = TG_Varnik::CreateRoot<TGClass_GrfExpPoints>();
    c.Add(*FLine, noList.get());
    EXPECT_EQ(noList->Count(), 0);
  }
}

// The forms that draw with the line's pen must add nothing when that pen is the null pen, just as
// they draw nothing on a device. Plain, tag, circle, arc and decorated lines are each tried once.
TEST_F(LineStylesTest, ExportedLinesOfStyleZeroAreLeftOut) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  FLine->SetStyle(0);
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  FLine->DrawWorld(nullptr, group.get(), world, 1, 1, 2, 3, 4);
  FLine->DrawWorldAnstrich(nullptr, group.get(), world, 1, 3, 1, 2, 3, 4, 5, 6, 0, 0);
  FLine->DrawCircle(nullptr, group.get(), world, 1, 5, 5, 3, false);
  FLine->DrawArcChordPie(nullptr, group.get(), world, 1, SymArc, 1, 2, 3, 4, 5, 6, 7, 8);
  FLine->DrawWorldSpecial(nullptr, group.get(), world, 1, 2, 100, 0, 40, 0, 12, 4, false, false);
  EXPECT_EQ(group->Elements()->Count(), 0);
}

// The decorations must give the same geometry as on a device, only as records. With height 30 and
// period 12 there is room for dots at 10 and 22, as the next centre, 34, would lie beyond the end.
TEST_F(LineStylesTest, SpecialLinesIntoTheExportModel) {
  const TWO_System world = TWO_System::CreatePage(2100, 2970);
  const struct {
    const char* Label;
    std::int32_t Type;
    bool Doppelt;
    std::vector<TRecord> Expected;
  } cases[] = {
      // P 12, Q 4, H 30: two dashes of 8 and the rest 6.
      {"dashes", 2, false,
       {{exolt_linepoly, {100, 0, 100, 8}}, {exolt_linepoly, {100, 12, 100, 20}}, {exolt_linepoly, {100, 24, 100, 30}}}},
      // s = 2: dots at y 10 and 22, each filled by the inner radius 1.
      {"dots", 6, false,
       {{exolt_circle, {100, 10, 2}}, {exolt_circle, {100, 10, 1}}, {exolt_circle, {100, 22, 2}},
        {exolt_circle, {100, 22, 1}}}},
      {"open circles", 10, false, {{exolt_circle, {100, 10, 2}}, {exolt_circle, {100, 22, 2}}}},
      {"doubled plain line", 1, true, {{exolt_linepoly, {98, 0, 98, 30}}, {exolt_linepoly, {102, 0, 102, 30}}}},
  };
  FLine->SetStyle(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Label);
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    FLine->DrawWorldSpecial(nullptr, group.get(), world, 4, c.Type, 100, 0, 30, 0, 12, 4, c.Doppelt, false);
    EXPECT_EQ(Records(*group, 4, 1), c.Expected);
  }

  // The dotted second wave: its arc records carry a line of style 3.
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  // As on the device, height 41 gives two arcs for each pass and no partial one.
  FLine->DrawWorldSpecial(nullptr, group.get(), world, 4, 3, 100, 0, 41, 0, 20, 5, true, true);
  const TGClass_GrfExpElements& elements = *group->Elements();
  ASSERT_EQ(elements.Count(), 4);
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(elements.CollectionItemClass(i));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->OutLineType(), exolt_arc);
    // The first pass carries the line's own style, while the second carries 3, the palette's
    // "Dotted line".
    EXPECT_EQ(static_cast<const TGClass_Line*>(outline->Line())->Style(), i < 2 ? 1 : 3) << i;
  }
  // The dotted style belongs to the exported records alone; the line being drawn must keep its
  // own.
  EXPECT_EQ(FLine->Style(), 1);
}

TEST_F(LineStylesTest, DisplayNamesByTheEnclosingClass) {
  // Name and picture depend on the class of the parent and on the line's ident within it, so one
  // parent can give several names: in 275, item 1 is "Tags" and item 3 "Groundwater symbols". The
  // two are chosen separately: under 190 the name is the default one but the picture is not.
  const struct {
    std::uint16_t ParentID;  // 0: none
    std::uint8_t Item;
    const char* Name;
    std::int32_t Image;
  } cases[] = {
      {0, 0, "Line type", 87},
      {106, 2, "Outline", 31},
      {190, 1, "Line type", 31},
      {142, 1, "Main division", 87},
      {142, 2, "Help division", 87},
      {275, 3, "Groundwater symbols", 19},
      {275, 1, "Tags", 87},
      {309, 7, "Main help tags", 87},
      {309, 8, "Minor help tags", 87},
      {175, 2, "Top/bottom", 87},
      {175, 3, "Sides", 87},
      {246, 5, "Outline", 31},
      {246, 6, "Horizontal grid lines", 87},
      {258, 2, "Sample symbol", 19},
      {238, 4, "Mixed separator line", 87},
      {585, 1, "Connection line", 87},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TG_Varnik> parent = c.ParentID != 0 ? CreateRootByClassID(c.ParentID) : nullptr;
    auto line = TG_Varnik::CreateRoot<TGClass_Line>();
    // Insert takes ownership of the line, so this plain pointer is what reaches it afterwards.
    // Without a parent the line stays with its unique_ptr, and the pointer is valid in both cases.
    TGClass_Line* shown = line.get();
    if (parent) {
      parent->Insert(std::move(line));
      shown->SetIdent(c.Item);
      // The link to the parent is set explicitly here, since the name is looked up through it.
      shown->ParentVarnik = parent.get();
    }
    EXPECT_EQ(shown->GetUserClassName(), c.Name) << c.ParentID << "/" << int{c.Item};
    EXPECT_EQ(shown->GetImageIndex(), c.Image) << c.ParentID << "/" << int{c.Item};
  }
  // The first matching row wins at any depth: a symbol's outline line is a "Line type".
  auto symbol = CreateRootByClassID(144);
  auto outline = CreateRootByClassID(106);
  TG_Varnik* outlineInSymbol = static_cast<TG_Varnik*>(symbol->Insert(std::move(outline))->AsVarnik());
  outlineInSymbol->ParentVarnik = symbol.get();
  // The line sits two levels deep, in an outline within a symbol. Directly under class 106, item 2
  // was called "Outline", so the answer here comes from the wider surroundings and not from the
  // nearest parent alone.
  auto* line = static_cast<TGClass_Line*>(outlineInSymbol->Insert(TG_Varnik::CreateRoot<TGClass_Line>()));
  line->ParentVarnik = outlineInSymbol;
  EXPECT_EQ(line->GetUserClassName(), "Line type");

  auto named = TG_Varnik::CreateRoot<TGClass_NamedPenStyle>();
  EXPECT_EQ(named->GetUserClassName(), "Line type");
  // An empty name is allowed, but EntryName shows "untitled" for it; a name that is set replaces
  // the general "Line type".
  named->SetUserClassName("");
  EXPECT_EQ(named->EntryName(), "untitled");
  named->SetUserClassName("Strich");
  EXPECT_EQ(named->GetUserClassName(), "Strich");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_OutLine>()->GetUserClassName(), "Properties");
}

TEST_F(LineStylesTest, ClassStreamsRoundTrip) {
  FLine->SetStyle(3);
  // A negative colour shows that the sign survives the stream.
  FLine->SetColor(-5);
  FLine->SetExtendedPen(false);
  FLine->SetWidth(2);
  FLine->SetWidthHMM(250);
  ExpectByteExactRoundTrips(*FLine);
  auto loaded = StreamRoundTrip(*FLine);
  EXPECT_EQ(loaded->Style(), 3);
  EXPECT_EQ(loaded->Color(), -5);
  EXPECT_FALSE(loaded->ExtendedPen());
  EXPECT_EQ(loaded->WidthHMM(), 250);

  auto outline = TG_Varnik::CreateRoot<TGClass_OutLine>();
  // An outline comes with a line of its own from the start; the test stops here if not, because
  // the next step uses it.
  ASSERT_NE(outline->Line(), nullptr);
  outline->Line()->SetColor(0x123456);
  ExpectByteExactRoundTrips(*outline);
  EXPECT_EQ(StreamRoundTrip(*outline)->Line()->Color(), 0x123456);

  // A palette of its own, apart from the global one the fixture creates; it starts without the
  // defaults, so they are added first.
  auto palette = TG_Varnik::CreateRoot<TGClass_PenStylePalette>();
  palette->AddDefaultPenStyles();
  ExpectByteExactRoundTrips(*palette);
  // Each level is also streamed on its own, from a named style down to a single dash pair, as each
  // is a class with its own stream form.
  ExpectByteExactRoundTrips(*palette->EntryAt(5));
  ExpectByteExactRoundTrips(*palette->EntryAt(5)->UserPenStyleItems());
  ExpectByteExactRoundTrips(*palette->EntryAt(5)->UserPenStyleItems()->ItemAt(0));
  // Entry 4 is "Dash-dot" with the pairs 300, 200 and 100, 200, so the second pair's space is 200.
  // Reaching it proves that the nesting came back in order.
  EXPECT_EQ(StreamRoundTrip(*palette)->EntryAt(4)->UserPenStyleItems()->ItemAt(1)->SpaceLen(), 200u);
}

}  // namespace
}  // namespace varnik
