// Layer fill rectangles over the recorded primitives: the columns of each layer-sign type, the
// backgrounds and borders, the export branch, failures, and the bitmap tiles on a raster.
#include "graphics/signs/LayerFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/MathFunctions.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/SignClassesTestSupport.h"

namespace varnik {
namespace {

// Colours are in COLORREF order, with red in the low byte: kBlue is 0xFF0000. Bitmap pixels
// further down are written the other way round, as 0xAARRGGBB.
constexpr std::uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000, kGrey = 0x808080;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// Builds one reference with a black sign colour. Back is the colour that the background tests look
// for. Percent and StartPercent matter only to the percentage types, so other cases leave them at
// 0.
TCodeSignRef Ref(std::int32_t Index, std::uint8_t Quantity, std::uint32_t Back, std::uint8_t Percent = 0,
                 std::uint8_t StartPercent = 0) {
  return TCodeSignRef{Index, Quantity, Back, 0x000000, Percent, StartPercent};
}

// Copies the references into the front of the record's arrays and sets the counts to the list
// lengths. The copy goes by index, so each list must fit its array. Slots past the count keep the
// record's defaults.
TLayerSign Layer(std::vector<TCodeSignRef> Main, std::vector<TCodeSignRef> Sub = {}) {
  TLayerSign sign;
  for (std::size_t i = 0; i < Main.size(); ++i) sign.MainSigns[i] = Main[i];
  sign.MainSignsC = static_cast<std::int32_t>(Main.size());
  for (std::size_t i = 0; i < Sub.size(); ++i) sign.SubSigns[i] = Sub[i];
  sign.SubSignsC = static_cast<std::int32_t>(Sub.size());
  return sign;
}

// A layer with one more reference stored after its counted main signs.
TLayerSign Beyond(TLayerSign Sign, const TCodeSignRef& Unused) {
  // The slot just past the counted ones is filled while MainSignsC stays as it is, so one slot
  // must be free. A fill that scanned the array instead of going by the count would pick this
  // reference up.
  Sign.MainSigns[static_cast<std::size_t>(Sign.MainSignsC)] = Unused;
  return Sign;
}

// A background as recorded: the null-pen polygon (or polyline) of one column.
struct TBackground {
  std::int32_t Left = 0, Right = 0;
  TColorRef Color = 0;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of columns, so their number,
  // order, edges and colours are checked together.
  bool operator==(const TBackground&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints edges with a hexadecimal
// colour instead of raw bytes. std::dec puts the stream back for the numbers that follow.
std::ostream& operator<<(std::ostream& out, const TBackground& b) {
  return out << "[" << b.Left << ", " << b.Right << "] " << std::hex << b.Color << std::dec;
}

// Reduces a recording to its filled columns, in drawing order. Border lines, pattern marks and
// bitmap draws drop out, so the result is the same with or without them.
std::vector<TBackground> Backgrounds(const TDisplayList& List) {
  std::vector<TBackground> result;
  for (const TPrimitive& p : List.Primitives()) {
    const auto* figure = std::get_if<TFigure>(&p.Body);
    const TDrawState& state = List.StateOf(p);
    // The null pen tells a background from other polygons. Polylines are skipped as well, so a
    // transparent white background, which is recorded as an outline only, does not appear in the
    // result.
    if (figure == nullptr || state.Pen->Style != PS_NULL || figure->Kind != TFigureKind::Polygon) continue;
    // Relies on the outline starting at the upper left corner and going on to the upper right one,
    // so that points 0 and 1 hold the left and right edges.
    result.push_back({figure->Points[0].x, figure->Points[1].x, state.Brush->Color});
  }
  return result;
}

// Collects two-point border lines in drawing order. The outline of a transparent white background
// is a Polyline, not a Line, and is therefore not counted as a border.
std::vector<TFigure> Lines(const TDisplayList& List) {
  std::vector<TFigure> result;
  for (const TPrimitive& p : List.Primitives())
    if (const auto* figure = std::get_if<TFigure>(&p.Body); figure && figure->Kind == TFigureKind::Line)
      result.push_back(*figure);
  return result;
}

// Base fixture for the tests here, including those that work with a sign library. FDC serves a
// whole test: Finish() hands over what was recorded so far, and the next drawing starts with an
// empty list, which the loops over cases depend on.
class LayerFillTest : public TCoreClassesTest {
 protected:
  LayerFillTest() : TCoreClassesTest(&ProvideStyleAndSignClasses) {}

  // World units are device pixels on a 1000 x 1000 page.
  TDisplayListPtr Draw(const TLayerSign& Sign, TLayerSignType Type, std::int32_t BreakProz = 100,
                       TRect32 OP = {0, 0, 1000, 100}, bool DrawWithCol = true, bool Transparent = false,
                       const TGClass_Line* RandLine = nullptr, const TGClass_Line* GrenzeLine = nullptr) {
    // The null export group sends the output to the device. The null library leaves out the
    // pattern, so what is recorded comes from backgrounds and borders alone.
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, OP, nullptr, Sign, 1, RandLine, GrenzeLine, DrawWithCol,
                Transparent, false, Type, BreakProz);
    return FDC.Finish();
  }

  // Makes a border line that differs from the default in its style only. Style 0 stands for no
  // border, as the "neither" case of the border test shows. The caller must keep the returned
  // object alive during the drawing, which gets a plain pointer.
  std::unique_ptr<TGClass_Line> LineOfStyle(std::uint8_t Style) {
    auto line = TG_Varnik::CreateRoot<TGClass_Line>();
    line->SetStyle(Style);
    return line;
  }

  TRecordingContext FDC{1000, 1000};
  // Has to match the page size of FDC, or the expected coordinates would no longer equal the world
  // coordinates passed in.
  TWO_System FWorld = TWO_System::CreatePage(1000, 1000);
};

// One row of the table below: the layer and its type go in, the filled columns come out. Expected
// lists them from left to right, and an empty list means that no background may be drawn.
struct TColumnCase {
  const char* Name;
  TLayerSignType Type;
  TLayerSign Sign;
  // Upper limit, in percent, for the summed shares of the sub signs in the nen type. The rows of
  // the other types pass 0.
  std::int32_t BreakProz;
  std::int32_t Width;  // of OP, from 0
  std::vector<TBackground> Expected;
};

// Pins down how OP is split by each type. Rounded widths are added up, so columns can end short of
// OP: 1002 / 4 = 250.5 rounds to 250 and the fourth column stops at 1000. If the sum runs past OP,
// the last column is cut: 200 / 3 rounds to 67, and 3 x 67 = 201 becomes 200.
TEST_F(LayerFillTest, ColumnsOfEachLayerSignType) {
  // In nen rows, sub signs are taken in order while their sum stays within the limit. With 40, the
  // 30 is taken, 20 would make 50 and is passed over, and a later 10 makes exactly 40 and still
  // fits; the main sign keeps the remaining 60 percent. In mainprozent rows a share is Percent
  // over the sum of the references in use: 30 and 10 give 750 and 250 of 1000. Index 0 with a
  // white background counts as empty, while index 0 with a grey one takes part.
  const TColumnCase cases[] = {
      {"nen: 30 fits within 40, 20 does not", dlogst_nen,
       Layer({Ref(1, 1, kRed)}, {Ref(2, 30, kGreen), Ref(3, 20, kBlue)}), 40, 1000,
       {{0, 700, kRed}, {700, 1000, kGreen}}},
      {"nen: 30 and the later 10 fit", dlogst_nen,
       Layer({Ref(1, 1, kRed)}, {Ref(2, 30, kGreen), Ref(3, 20, kBlue), Ref(4, 10, kGrey)}), 40, 1000,
       {{0, 600, kRed}, {600, 900, kGreen}, {900, 1000, kGrey}}},
      {"nen: no sub sign fits", dlogst_nen, Layer({Ref(1, 1, kRed)}, {Ref(2, 50, kGreen)}), 40, 1000,
       {{0, 1000, kRed}}},
      {"nen: shares above 100 percent paint nothing outside OP", dlogst_nen,
       Layer({Ref(1, 1, kRed)}, {Ref(2, 60, kGreen), Ref(3, 60, kBlue)}), 150, 1000,
       {{0, 600, kGreen}, {600, 1000, kBlue}}},
      {"maincols: thirds, the last clipped to OP", dlogst_maincols,
       Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen), Ref(3, 1, kBlue)}), 0, 200,
       {{0, 67, kRed}, {67, 134, kGreen}, {134, 200, kBlue}}},
      {"maincols: thirds rounded down end short of OP", dlogst_maincols,
       Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen), Ref(3, 1, kBlue)}), 0, 100,
       {{0, 33, kRed}, {33, 66, kGreen}, {66, 99, kBlue}}},
      {"maincols: an empty reference is not a column", dlogst_maincols,
       Layer({Ref(1, 1, kRed), Ref(0, 1, kWhite), Ref(3, 1, kBlue)}), 0, 100, {{0, 50, kRed}, {50, 100, kBlue}}},
      {"maincols: no main sign fills OP with the empty record", dlogst_maincols, Layer({}), 0, 100,
       {{0, 100, kWhite}}},
      {"auto: quantity 5 takes the left half alone, halves to even", dlogst_auto,
       Layer({Ref(1, 5, kRed), Ref(2, 1, kGreen)}, {Ref(3, 20, kBlue)}), 0, 101,
       {{0, 50, kRed}, {50, 101, kGreen}}},
      {"merge: one record over OP", dlogst_merge, Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)}), 0, 100,
       {{0, 100, kRed}}},
      {"firstmainprozent: from StartPercent to Percent", dlogst_firstmainprozent,
       Layer({Ref(1, 1, kRed, 50, 20), Ref(2, 1, kGreen)}), 0, 1000, {{200, 500, kRed}}},
      {"mainprozent: shares of the percent sum", dlogst_mainprozent,
       Layer({Ref(1, 1, kRed, 30), Ref(2, 1, kGreen, 10)}), 0, 1000, {{0, 750, kRed}, {750, 1000, kGreen}}},
      {"mainprozent: a sum of 0 draws nothing", dlogst_mainprozent, Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)}),
       0, 1000, {}},
      // Each main sign in use keeps its own reference: an empty one between adds no share.
      {"mainprozent: an empty reference between has no share", dlogst_mainprozent,
       Layer({Ref(1, 1, kRed, 30), Ref(0, 1, kWhite, 50), Ref(3, 1, kBlue, 10)}), 0, 1000,
       {{0, 750, kRed}, {750, 1000, kBlue}}},
      {"mainprozent: an empty first reference has no share", dlogst_mainprozent,
       Layer({Ref(0, 1, kWhite, 40), Ref(2, 1, kGreen, 25), Ref(3, 1, kBlue, 75)}), 0, 1000,
       {{0, 250, kGreen}, {250, 1000, kBlue}}},
      {"mainprozent: a coloured background without sign is in use", dlogst_mainprozent,
       Layer({Ref(0, 1, kGrey, 20), Ref(2, 1, kGreen, 60)}), 0, 1000, {{0, 250, kGrey}, {250, 1000, kGreen}}},
      {"mainprozent: a share of an empty reference alone sums to 0", dlogst_mainprozent,
       Layer({Ref(1, 1, kRed, 0), Ref(0, 1, kWhite, 50)}), 0, 1000, {}},
      {"mainprozent: references beyond the count take no part", dlogst_mainprozent,
       Beyond(Layer({Ref(1, 1, kRed, 30), Ref(2, 1, kGreen, 10)}), Ref(3, 1, kBlue, 60)), 0, 1000,
       {{0, 750, kRed}, {750, 1000, kGreen}}},
      {"mainprozent: only empty references fill OP with the empty record", dlogst_mainprozent,
       Layer({Ref(0, 1, kWhite, 50)}), 0, 1000, {{0, 1000, kWhite}}},
      {"mainprozent: quarters of 1002 halve to even and end short of OP", dlogst_mainprozent,
       Layer({Ref(1, 1, kRed, 1), Ref(2, 1, kGreen, 1), Ref(3, 1, kBlue, 1), Ref(4, 1, kGrey, 1)}), 0, 1002,
       {{0, 250, kRed}, {250, 500, kGreen}, {500, 750, kBlue}, {750, 1000, kGrey}}},
      {"an unknown type draws nothing", static_cast<TLayerSignType>(9), Layer({Ref(1, 1, kRed)}), 0, 1000, {}},
  };
  for (const TColumnCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // OP starts at x 0 and is 100 high, so only the width varies between rows. A missing,
    // additional or reordered column fails the comparison.
    EXPECT_EQ(Backgrounds(*Draw(c.Sign, c.Type, c.BreakProz, {0, 0, c.Width, 100})), c.Expected);
  }
}

// Turning colours off replaces the background colours but not the split: two main signs still give
// two halves of 50.
TEST_F(LayerFillTest, WithoutColoursEveryPartIsWhite) {
  const TLayerSign sign = Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)});
  EXPECT_EQ(Backgrounds(*Draw(sign, dlogst_maincols, 0, {0, 0, 100, 100}, false)),
            (std::vector<TBackground>{{0, 50, kWhite}, {50, 100, kWhite}}));
}

// Opaque backgrounds are filled; a transparent white one leaves only the null-pen outline, a
// transparent colour is mixed by R2_NOTXORPEN; the device's mix is R2_COPYPEN again afterwards.
TEST_F(LayerFillTest, BackgroundsByTransparencyAndColour) {
  struct TCase {
    const char* Name;
    std::uint32_t Color;
    bool Transparent;
    TFigureKind Kind;
    TRop2 Mix;
  } const cases[] = {
      {"opaque", kRed, false, TFigureKind::Polygon, R2_COPYPEN},
      {"opaque white", kWhite, false, TFigureKind::Polygon, R2_COPYPEN},
      {"transparent white", kWhite, true, TFigureKind::Polyline, R2_COPYPEN},
      {"transparent colour", kRed, true, TFigureKind::Polygon, R2_NOTXORPEN},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDisplayListPtr list = Draw(Layer({Ref(1, 1, c.Color)}), dlogst_merge, 0, {10, 20, 110, 70}, true,
                                      c.Transparent);
    // No border lines are passed, so the background is the only primitive. The check must stop the
    // test here, because the next statement reads element 0.
    ASSERT_EQ(list->Primitives().size(), 1u);
    const TPrimitive& p = list->Primitives()[0];
    const TFigure& figure = std::get<TFigure>(p.Body);
    EXPECT_EQ(figure.Kind, c.Kind);
    // The outline is closed, with the first corner repeated as the fifth point. Both the filled
    // and the hollow form use the same points.
    EXPECT_EQ(figure.Points, (std::vector<TPoint32>{{10, 20}, {110, 20}, {110, 70}, {10, 70}, {10, 20}}));
    EXPECT_EQ(list->StateOf(p).Pen->Style, PS_NULL);
    // The brush carries the layer's colour in the hollow case as well; there it is the Polyline
    // kind, not the brush, that keeps the area unfilled.
    EXPECT_EQ(*list->StateOf(p).Brush, (TLogBrush{BS_SOLID, static_cast<TColorRef>(c.Color), 0, {}}));
    // R2_NOTXORPEN yields NOT (pen XOR destination). On white paper that is the pen colour itself:
    // 0x0000FF XOR 0xFFFFFF = 0xFFFF00, inverted 0x0000FF. On other colours it mixes with what
    // lies beneath.
    EXPECT_EQ(list->StateOf(p).Mix, c.Mix);
    EXPECT_EQ(FDC.State().Mix, R2_COPYPEN);
  }
}

// Borders belong to each column, not to OP as a whole. With two columns of 50, the edge at x = 50
// is therefore recorded twice: as the right side of the first and the left side of the second.
TEST_F(LayerFillTest, BordersOfEachPartWhenTheirStyleIsSet) {
  const TLayerSign two = Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)});
  struct TCase {
    const char* Name;
    // Rand is the style for the left and right sides, Grenze the style for top and bottom.
    std::uint8_t Rand, Grenze;
    std::vector<std::vector<TPoint32>> Expected;
  } const cases[] = {
      {"neither", 0, 0, {}},
      {"left and right", 1, 0, {{{0, 0}, {0, 100}}, {{50, 0}, {50, 100}}, {{50, 0}, {50, 100}}, {{100, 0}, {100, 100}}}},
      {"top and bottom", 0, 1, {{{0, 0}, {50, 0}}, {{0, 100}, {50, 100}}, {{50, 0}, {100, 0}}, {{50, 100}, {100, 100}}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both line objects exist even with style 0, so the "neither" case checks the style and not a
    // null pointer.
    const auto rand = LineOfStyle(c.Rand), grenze = LineOfStyle(c.Grenze);
    std::vector<std::vector<TPoint32>> lines;
    for (const TFigure& f : Lines(*Draw(two, dlogst_maincols, 0, {0, 0, 100, 100}, true, false, rand.get(), grenze.get())))
      lines.push_back(f.Points);
    // The order counts too: column by column, left before right and top before bottom.
    EXPECT_EQ(lines, c.Expected);
  }
}

// With Percent and StartPercent both 0 the part has no width. It gets no background and no right
// border, but its left border is still drawn at the left of OP, here x = 10, over the full height
// from 5 to 60.
TEST_F(LayerFillTest, FirstMainPercentWithoutPercentDrawsTheLeftEdge) {
  const auto rand = LineOfStyle(1);
  const TDisplayListPtr list =
      Draw(Layer({Ref(1, 1, kRed)}), dlogst_firstmainprozent, 0, {10, 5, 90, 60}, true, false, rand.get());
  EXPECT_TRUE(Backgrounds(*list).empty());
  const std::vector<TFigure> lines = Lines(*list);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Points, (std::vector<TPoint32>{{10, 5}, {10, 60}}));
}

// An unknown library and a library without the layer's signs both leave backgrounds and borders.
TEST_F(LayerFillTest, UnknownLibraryOrSignsDrawBackgroundsAndBordersOnly) {
  // This library is created but nothing is loaded into it, so the layer's signs 7 and 8 cannot be
  // found there.
  const auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  const auto rand = LineOfStyle(1);
  for (const TGClass_SignLib* lib : std::vector<const TGClass_SignLib*>{nullptr, library.get()}) {
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, {0, 0, 100, 100}, lib, Layer({Ref(7, 1, kRed)}, {Ref(8, 30, 0)}),
                1, rand.get(), nullptr, true, false, false, dlogst_merge, 100);
    const TDisplayListPtr list = FDC.Finish();
    EXPECT_EQ(Backgrounds(*list), (std::vector<TBackground>{{0, 100, kRed}}));
    EXPECT_EQ(Lines(*list).size(), 2u);
    // One background and two side borders make three. The total shows that no pattern mark was
    // recorded besides them.
    EXPECT_EQ(list->Primitives().size(), 3u);
  }
}

// Three columns of 30 with side borders are asked for, and the second primitive fails. What was
// already recorded stays, the remaining columns are given up, and the device gets back the
// caller's settings.
TEST_F(LayerFillTest, AFailedPrimitiveEndsTheDrawingAndRestoresTheDevice) {
  const auto rand = LineOfStyle(1);
  // The pen, brush and mix are unusual on purpose: going back to the device's defaults instead of
  // the caller's settings would fail the checks below. The transparent coloured background makes
  // the fill change the mix on its way, so there is something to restore.
  const TPen pen = CreatePen({PS_DASH, 3, kBlue, {}});
  const TBrush brush = CreateSolidBrush(kGreen);
  FDC.SelectPen(pen);
  FDC.SelectBrush(brush);
  FDC.SetROP2(R2_XORPEN);
  {
    // One primitive is let through, which is the first background, and the next one fails. The
    // enclosing braces end the failure before the state is examined.
    TPrimitiveFailure failing(1);  // the first column's left border fails
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, {0, 0, 90, 90}, nullptr,
                Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen), Ref(3, 1, kBlue)}), 1, rand.get(), nullptr, true, true,
                false, dlogst_maincols, 100);
  }
  EXPECT_EQ(FDC.State().Pen, pen);
  EXPECT_EQ(FDC.State().Brush, brush);
  EXPECT_EQ(FDC.State().Mix, R2_XORPEN);
  const TDisplayListPtr list = FDC.Finish();
  EXPECT_EQ(Backgrounds(*list), (std::vector<TBackground>{{0, 30, kRed}}));
  EXPECT_EQ(list->Primitives().size(), 1u);
}

// With an export group: one group per call with its base information, a solid brush hatch per
// background (transparency taken over) and the borders as line records; the device is untouched.
TEST_F(LayerFillTest, ExportAddsAGroupWithHatchesAndLines) {
  // Receives one group per DINFillRect call. Two identical calls must give two groups, so a call
  // does not reuse the group of an earlier one.
  auto parent = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  const auto grenze = LineOfStyle(2);
  for (int call = 0; call < 2; ++call) {
    DINFillRect(&FDC, parent.get(), FWorld, 4, "Layer 1", true, {0, 10, 100, 60}, nullptr,
                Layer({Ref(1, 1, kRed), Ref(2, 1, kGreen)}), 1, nullptr, grenze.get(), true, true, false,
                dlogst_maincols, 100);
  }
  // An export draws nothing on the device passed beside it, although that device is valid.
  EXPECT_TRUE(FDC.Finish()->Primitives().empty());
  ASSERT_EQ(parent->Elements()->Count(), 2);
  const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(parent->Elements()->At(0));
  ASSERT_NE(group, nullptr);
  const TGClass_GrfExpBaseInfo& info = *group->GrfExpBaseInfo();
  EXPECT_EQ(info.Layer(), 4);
  EXPECT_EQ(info.Name(), "Layer 1");
  // OP is kept as its two corner points, stored flat as x, y, x, y: 0, 10, 100, 60. Value 2 is
  // therefore the right edge, 100.
  EXPECT_EQ(info.XYPointsCount(), 2);
  EXPECT_EQ(info.Points()->GetPointValue(2), 100);

  // Each of the two columns gives three records: the hatch, then its top line, then its bottom
  // line. A hatch lists four corners without repeating the first, unlike the closed outline
  // recorded on a device.
  struct TExpected {
    bool Hatch;
    std::vector<std::int32_t> Values;
    // Compared for hatches only; the loop moves on to the next element before the colour check
    // when the element is a line.
    std::uint32_t Color;
  } const expected[] = {
      {true, {0, 10, 50, 10, 50, 60, 0, 60}, kRed},   {false, {0, 10, 50, 10}, 0},
      {false, {0, 60, 50, 60}, 0},                    {true, {50, 10, 100, 10, 100, 60, 50, 60}, kGreen},
      {false, {50, 10, 100, 10}, 0},                  {false, {50, 60, 100, 60}, 0},
  };
  const TGClass_GrfExpElements& elements = *group->Elements();
  ASSERT_EQ(elements.Count(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(elements.At(i));
    ASSERT_NE(element, nullptr);
    std::vector<std::int32_t> values;
    for (int v = 0; v < element->GrfExpBaseInfo()->Points()->ValueCount(); ++v) values.push_back(element->PointValue(v));
    EXPECT_EQ(values, expected[i].Values);
    EXPECT_EQ(element->GrfExpBaseInfo()->Layer(), 4);
    // The cast gives null for a line record, which is how the loop tells the two kinds apart. Its
    // result must agree with the expected kind before the sign is read.
    const auto* hatch = dynamic_cast<const TGClass_GrfExpHatch*>(element);
    ASSERT_EQ(hatch != nullptr, expected[i].Hatch);
    if (hatch == nullptr) continue;
    const auto& sign = dynamic_cast<const TGClass_GraphicSign&>(*hatch->GraphicSign());
    EXPECT_EQ(sign.SignDefs()->SignType(), FTGL_Brush);
    // MainSign counts from 1 here, while the MainSigns array of a layer counts from 0.
    EXPECT_EQ(sign.SignDefs()->MainSign(1)->Index(), 1);
    EXPECT_EQ(static_cast<std::uint32_t>(sign.Colors()->SignColor()), expected[i].Color);
    // Comes from the Transparent argument of the calls above; both hatches must have taken it
    // over.
    EXPECT_TRUE(sign.Colors()->Transparent());
  }
}

// ---- Bitmap tiles ----

constexpr std::uint32_t kUnder = 0xFF40C080;

// A 3 x 2 tile of distinct colours; tiles start at the box's upper left corner.
std::shared_ptr<const TBitmap> Tile() {
  // Six different pixels make a shifted or mirrored tile visible in the pixel comparison.
  auto tile = std::make_shared<TBitmap>(3, 2);
  const std::uint32_t pixels[] = {0xFF000000, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF808080};
  // Fills row by row, three pixels to a row: i = 4 goes to column 1 of row 1, the white pixel.
  for (int i = 0; i < 6; ++i) tile->SetPixel(i % 3, i / 3, pixels[i]);
  return tile;
}

// One way of tiling a bitmap, chosen by the clip setting, by whether selecting the clip works, and
// by transparency. The raster operation of the first blit shows which way was taken.
struct TTileCase {
  const char* Name;
  bool ClipSetting;
  bool ClipFails;
  // Selects SRCAND only when the clip can be used. Under the xor method the tile replaces the
  // under-fill whether this is set or not.
  bool Transparent;
  std::uint32_t FirstRop;
  bool AndedInside;  // SRCAND: the under-fill masked by the tile, else the tile itself
};

class LayerBitmapTest : public LayerFillTest, public ::testing::WithParamInterface<TTileCase> {};

// Runs each case on two devices: the raster shows the resulting pixels, the recording shows which
// blits were made and how many.
TEST_P(LayerBitmapTest, TilesInsideTheBoxLeaveEveryPixelOutside) {
  const TTileCase& c = GetParam();
  // The setting outlives the test, so the previous value is kept and put back. That happens ahead
  // of the first ASSERT, since a failing ASSERT leaves the function at once.
  const bool previousSetting = SetClipRegionSettingForTest(c.ClipSetting);
  TRasterContext raster(40, 30);
  raster.SelectPen(StockPen(NULL_PEN));
  // The COLORREF 0x80C040 has blue 80, green C0 and red 40. As an ARGB pixel that is 0xFF40C080,
  // the value of kUnder.
  raster.SelectBrush(CreateSolidBrush(0x80C040));
  // As in GDI, a rectangle drawn with the null pen ends one pixel earlier at the right and bottom,
  // so 41 x 31 is needed to cover the 40 x 30 raster.
  raster.Rectangle(0, 0, 41, 31);
  // A copy taken before the tiling, because the raster's own image changes afterwards.
  const TBitmap under = raster.Image();
  // 19 x 13 is no multiple of 3 x 2: six whole tiles leave one pixel column and one pixel row. The
  // seventh tile each way sticks out of the box, and the part that sticks out must not show.
  const TRect32 box{5, 4, 24, 17};
  const std::vector<TPoint32> outline{{5, 4}, {24, 4}, {24, 17}, {5, 17}, {5, 4}};
  const std::shared_ptr<const TBitmap> tile = Tile();
  TRecordingContext recording(40, 30);
  for (TDeviceContext* dc : std::vector<TDeviceContext*>{&raster, &recording}) {
    // Created anew for each device and ended with each pass, so the failure covers one
    // TileLayerBitmap call only.
    std::optional<TClipSelectionFailure> failing;
    if (c.ClipFails) failing.emplace();
    TileLayerBitmap(*dc, box, outline, tile, c.Transparent);
    EXPECT_EQ(dc->State().ClipRegion, nullptr);
    EXPECT_EQ(dc->State().Mix, R2_COPYPEN);
  }
  SetClipRegionSettingForTest(previousSetting);
  const TDisplayListPtr list = recording.Finish();
  ASSERT_FALSE(list->Primitives().empty());
  // The xor method needs no clip. It blits the tiles with SRCINVERT, draws one figure in between
  // and blits them again. Outside the box the two passes cancel: d ^ t ^ t = d. Inside, the figure
  // must leave 0 so that the second pass gives 0 ^ t = t. Hence 49 + 1 + 49 primitives, against 49
  // for a single pass under a clip.
  EXPECT_EQ(std::get<TBitmapDraw>(list->Primitives()[0].Body).Rop, c.FirstRop);
  // Tiles of 3 x 2 over 19 x 13: 7 columns, 7 rows, once or twice.
  EXPECT_EQ(list->Primitives().size(), c.FirstRop == SRCINVERT ? 49u + 1 + 49 : 49u);

  const TBitmap& image = raster.Image();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
      const std::uint32_t t = tile->Pixel((x - box.left) % 3, (y - box.top) % 2);
      // Example inside the box: pixel (9, 7) lies 4 and 3 from the corner and falls on tile pixel
      // (1, 1), which is white. A copy gives 0xFFFFFFFF there, while SRCAND leaves the under-fill
      // 0xFF40C080.
      const std::uint32_t expected = !inside ? under.Pixel(x, y) : c.AndedInside ? (under.Pixel(x, y) & t) : t;
      // Stops at the first wrong pixel, which avoids up to 1200 messages for one misplaced tile.
      ASSERT_EQ(image.Pixel(x, y), expected) << x << "," << y;
    }
  EXPECT_EQ(under.Pixel(0, 0), kUnder);
}

INSTANTIATE_TEST_SUITE_P(
    Methods, LayerBitmapTest,
    ::testing::Values(TTileCase{"copy", true, false, false, SRCCOPY, false},
                      TTileCase{"and", true, false, true, SRCAND, true},
                      TTileCase{"xor, setting off", false, false, true, SRCINVERT, false},
                      TTileCase{"xor, clip fails", true, true, false, SRCINVERT, false}),
    [](const ::testing::TestParamInfo<TTileCase>& info) {
      std::string name = info.param.Name;
      // GoogleTest accepts only letters, digits and underscores in these names: "xor, setting off"
      // becomes "xor__setting_off". The cast is needed because isalnum is undefined for negative
      // char values.
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Only tiles that meet the page are drawn, however large the box.
TEST_F(LayerFillTest, TilesOffThePageAreLeftOut) {
  auto tile = std::make_shared<const TBitmap>(10, 10);
  struct TCase {
    TRect32 Box;
    // Blits expected for 10 x 10 tiles on the 1000 x 1000 page. The first box covers the page with
    // 100 x 100 tiles. The second has columns at -5, 5 and 15 but only the row at 995 on the page,
    // since the next starts at 1005. The third starts at x = 1000, just past the last pixel.
    std::size_t Blits;
  } const cases[] = {
      {{-100000, -100000, 100000, 100000}, 10 * 10 * 10 * 10},
      {{-5, 995, 20, 2000}, 3},
      {{1000, 0, 2000, 10}, 0},
  };
  for (const TCase& c : cases) {
    const std::vector<TPoint32> outline{{c.Box.left, c.Box.top}, {c.Box.right, c.Box.top}, {c.Box.right, c.Box.bottom}};
    TileLayerBitmap(FDC, c.Box, outline, tile, false);
    EXPECT_EQ(FDC.Finish()->Primitives().size(), c.Blits);
  }
}

// ---- With a sign library ----

// Sign 1: the outline of a small square at each position.
const std::vector<std::string> kSigns = {"[A#1] [TYP1A]", "Rectangle=-2,-2,2,2"};

// Adds a library holding the small square as sign 1, plus the pen and brush palettes. The tests
// that compare patterns and pattern bitmaps build on it.
class LayerPatternTest : public LayerFillTest {
 protected:
  // FLib already exists when this body runs, because member initialisers come first. The messages
  // and both palettes are set up before the signs are read into it.
  LayerPatternTest() {
    LoadDataFileMessagesOnce(gstr_english);
    CreatePenStylePalette();
    CreateBrushStylePalette();
    std::int32_t line = 0;
    FLib->CreateFromASCII(kSigns, "", 0, line);
  }
  // Frees the palettes in the reverse order of their creation. FLib itself is destroyed after this
  // body, once the palettes are gone.
  ~LayerPatternTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  std::unique_ptr<TGClass_SignLib> FLib = TG_Varnik::CreateRoot<TGClass_SignLib>();
};

// Picks out the pattern marks, since the signs used with it are drawn as rectangles while
// backgrounds are polygons. If States is given, it receives one entry per mark, so both vectors
// share their indexes.
std::vector<TFigure> Rectangles(const TDisplayList& List, std::vector<TDrawState>* States = nullptr) {
  std::vector<TFigure> result;
  for (const TPrimitive& p : List.Primitives())
    if (const auto* figure = std::get_if<TFigure>(&p.Body); figure && figure->Kind == TFigureKind::Rectangle) {
      result.push_back(*figure);
      if (States) States->push_back(List.StateOf(p));
    }
  return result;
}

// The pattern follows the background and borders, with a one-pixel pen in the sign colour (black
// without colours), its first pass hollow over a transparent white background.
TEST_F(LayerPatternTest, ThePatternIsDrawnWithPenWidthOneAndWhiteToHollowFromTransparent) {
  // Pen is the expected pen colour and FirstPassBrush the expected brush style of the first mark.
  // The third case has a coloured background to show that only DrawWithCol decides about the black
  // pen there.
  struct TCase {
    const char* Name;
    std::uint32_t Back;
    bool DrawWithCol, Transparent;
    TColorRef Pen;
    std::uint32_t FirstPassBrush;
  } const cases[] = {
      {"opaque white", kWhite, true, false, kRed, BS_SOLID},
      {"transparent white", kWhite, true, true, kRed, BS_NULL},
      {"without colours", kGreen, false, false, 0, BS_SOLID},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TLayerSign sign = Layer({Ref(1, 1, c.Back)});
    sign.MainSigns[0].SignColor = kRed;
    // Passes 7 where most other calls pass 1; the recorded pen must have width 1 all the same.
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, {0, 0, 100, 100}, FLib.get(), sign, 7, nullptr, nullptr,
                c.DrawWithCol, c.Transparent, false, dlogst_merge, 100);
    std::vector<TDrawState> states;
    // The finished list is a temporary that ends with this statement, which is why Rectangles
    // returns copies of the figures and states instead of pointers into the list.
    const std::vector<TFigure> marks = Rectangles(*FDC.Finish(), &states);
    ASSERT_EQ(marks.size(), 12u);  // twelve positions of the sign's outline pass
    // The sign spans -2 to 2 around the position (15, 8), and the right and bottom edges lie one
    // further: 15 - 2 = 13 and 15 + 2 + 1 = 18.
    EXPECT_EQ(marks[0].Points, (std::vector<TPoint32>{{13, 6}, {18, 11}}));
    EXPECT_EQ(*states[0].Pen, (TLogPen{PS_SOLID, 1, c.Pen, {}}));
    EXPECT_EQ(states[0].Brush->Style, c.FirstPassBrush);
  }
}

// Layers sharing one cache record byte for byte what each records without it: the border pens
// on each world, the parts and the signs of every layer-sign type, a second library and a
// second world among them.
TEST_F(LayerPatternTest, LayersSharingACacheRecordWhatEachRecordsAlone) {
  // This library has a sign 1 too, but with a different shape. Cached marks found by sign number
  // alone, without regard to the library, would show up as a difference.
  auto other = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  other->CreateFromASCII({"[A#1] [TYP1A]", "Line=-3,0,3,0", "[B#2] [TYP1A]", "FullCircle=0,0,2"}, "", 0, line);
  // Three lines with different styles, widths and pen kinds. They also swap roles between side
  // border and top-and-bottom border in the cases below, so a pen kept for the wrong line or the
  // wrong world changes the bytes.
  const auto rand = LineOfStyle(2), grenze = LineOfStyle(1), thin = LineOfStyle(3);
  rand->SetWidthHMM(35);
  grenze->SetExtendedPen(false);
  grenze->SetWidth(3);
  const TWO_System scaled(3.5, 2.25, 1003.5, 1402.25, 13, 997, 811, 5, false, UnFit);
  struct TCase {
    const TWO_System* World;
    const TGClass_SignLib* Lib;
    TLayerSign Sign;
    TLayerSignType Type;
    TRect32 OP;
    const TGClass_Line* Rand;
    const TGClass_Line* Grenze;
    bool Transparent;
  };
  const TLayerSign two = Layer({Ref(1, 1, kRed), Ref(2, 2, kGreen)});
  const TLayerSign nen = Layer({Ref(1, 1, kRed)}, {Ref(2, 30, kGreen), Ref(1, 20, kBlue)});
  const TLayerSign percent = Layer({Ref(1, 1, kRed, 40, 10), Ref(2, 1, kGrey, 60)});
  // The order matters: world and library change between neighbouring cases and come back to the
  // first pair at the end. The last case thus meets a cache that has served another world and
  // another library in the meantime.
  const std::vector<TCase> cases = {
      {&FWorld, FLib.get(), two, dlogst_maincols, {0, 0, 400, 100}, rand.get(), grenze.get(), false},
      {&FWorld, FLib.get(), nen, dlogst_nen, {0, 100, 400, 230}, rand.get(), grenze.get(), true},
      {&scaled, FLib.get(), two, dlogst_merge, {20, 40, 620, 390}, rand.get(), grenze.get(), false},
      {&scaled, FLib.get(), percent, dlogst_mainprozent, {20, 390, 620, 700}, grenze.get(), thin.get(), false},
      {&FWorld, other.get(), two, dlogst_auto, {0, 300, 400, 420}, rand.get(), nullptr, false},
      {&FWorld, other.get(), percent, dlogst_firstmainprozent, {0, 420, 400, 500}, thin.get(), rand.get(), false},
      {&FWorld, FLib.get(), nen, dlogst_nen, {0, 500, 400, 640}, rand.get(), grenze.get(), false},
  };
  // Draws one case on a fresh context and returns the metafile bytes. The context is new each
  // time, so the cache is the only thing that carries over from one case to the next.
  const auto record = [&](const TCase& c, TLayerFillCache* Cache) {
    TRecordingContext dc(1000, 1000);
    // The limit of 40 applies to the nen cases: of their sub signs 30 and 20 only the first fits,
    // as the sum would be 50.
    DINFillRect(&dc, nullptr, *c.World, 0, "", false, c.OP, c.Lib, c.Sign, 1, c.Rand, c.Grenze, true,
                c.Transparent, true, c.Type, 40, Cache);
    return WriteEmf(*dc.Finish(), {0, 0, 1000, 1000});
  };
  // Created for FWorld and shared by the whole loop, including the cases that draw on the scaled
  // world.
  TLayerFillCache cache(FWorld);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Drawn without the cache, so the reference bytes neither use it nor add to it.
    const std::string alone = record(cases[i], nullptr);
    EXPECT_EQ(record(cases[i], &cache), alone) << "case " << i;
  }
}

// Beyond 32000 world units the region is divided: the cell starts at 3 x (64000 div 3).
TEST_F(LayerPatternTest, TheRegionDivisorFollowsTheRectangle) {
  // Maps world x 64000 to device 0 at one pixel per unit, which keeps the marks comparable with
  // those drawn at the origin.
  const TWO_System world(64000, 1000, 65000, 0, 0, 1000, 1000, 0, false, UnFit);
  DINFillRect(&FDC, nullptr, world, 0, "", false, {64000, 0, 64100, 100}, FLib.get(), Layer({Ref(1, 1, kRed)}), 1,
              nullptr, nullptr, true, false, false, dlogst_merge, 100);
  const std::vector<TFigure> marks = Rectangles(*FDC.Finish());
  ASSERT_FALSE(marks.empty());
  // 64000 div 3 = 21333, and 3 x 21333 = 63999, one unit left of the rectangle. The first mark
  // therefore runs from 12 to 17, where a cell starting at the rectangle's own edge gives 13 to
  // 18.
  EXPECT_EQ(marks[0].Points, (std::vector<TPoint32>{{12, 6}, {17, 11}}));
}

TEST_F(LayerPatternTest, TheRegistryLooksTheLibraryUp) {
  TSGN_SgnReg registry;
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  library->CreateFromASCII(kSigns, "", 0, line);
  // The registry takes the library over, so the test makes one of its own and leaves FLib with the
  // fixture.
  registry.RefreshSignLib("LAYERS", std::move(library));
  // "layers" must find the library registered as "LAYERS", so case does not count: one background
  // and twelve marks. "OTHER" is not registered and leaves the background alone.
  for (const auto& [descriptor, figures] : {std::pair{"layers", 1u + 12u}, std::pair{"OTHER", 1u}}) {
    DINFillRect(registry, &FDC, nullptr, FWorld, 0, "", false, {0, 0, 100, 100}, descriptor,
                Layer({Ref(1, 1, kRed)}), 1, nullptr, nullptr, true, false, false, dlogst_merge, 100);
    EXPECT_EQ(FDC.Finish()->Primitives().size(), figures) << descriptor;
  }
}

// The bitmap layer: one cell's bitmap tiled over each part, in a clip of the part.
TEST_F(LayerPatternTest, BitmapLayersTileTheirPartsInAClip) {
  DINFillRect(&FDC, nullptr, FWorld, 0, "", true, {0, 0, 250, 100}, FLib.get(),
              Layer({Ref(1, 1, kRed), Ref(1, 1, kGreen)}), 1, nullptr, nullptr, true, false, false, dlogst_maincols,
              100);
  const TDisplayListPtr list = FDC.Finish();
  std::vector<TRect32> tiles;
  for (const TPrimitive& p : list->Primitives()) {
    // std::get throws for any other kind of primitive, so this line also checks that no polygon
    // background is drawn beside the bitmaps.
    const auto& draw = std::get<TBitmapDraw>(p.Body);
    EXPECT_EQ(draw.Rop, SRCCOPY);
    // The clip is needed because tiles overhang their part: the second tile of the first part
    // reaches x = 200, while the part ends at 125.
    ASSERT_NE(list->StateOf(p).ClipRegion, nullptr);
    tiles.push_back(draw.Dest);
  }
  // Two columns of 125 are tiled separately with bitmaps 100 wide. Each starts at its own left
  // edge, so the second part has tiles at 125 and 225 and does not continue the grid of the first.
  EXPECT_EQ(tiles, (std::vector<TRect32>{{0, 0, 100, 100}, {100, 0, 200, 100}, {125, 0, 225, 100}, {225, 0, 325, 100}}));
  EXPECT_EQ(FDC.State().ClipRegion, nullptr);
}

// A transparent bitmap layer over a coloured under-fill, and the xor method with the setting off
// or a clip that fails: outside the rectangle nothing changes, inside lie the tiles.
TEST_F(LayerPatternTest, BitmapLayersOnARasterChangeOnlyTheirRectangle) {
  const TRect32 op{10, 5, 170, 125};
  TLayerSign sign = Layer({Ref(1, 1, kWhite)});
  sign.MainSigns[0].SignColor = kRed;
  std::int32_t w = 0, h = 0;
  // The expected tile comes from the same function that makes pattern bitmaps, with the width of
  // op, 160, passed in. The test thus judges where tiles lie and how they combine with the
  // under-fill, not the look of the sign. w and h receive the tile size used for wrapping below.
  const auto tile = CreateSignBitmap(nullptr, FWorld, FLib.get(), sign.CreateMainSign(0), false, false, 160, w, h);
  ASSERT_NE(tile, nullptr);
  struct TCase {
    const char* Name;
    bool Setting, Fails, Transparent, Anded;
  } const cases[] = {
      {"and", true, false, true, true},
      {"xor, setting off", false, false, false, false},
      {"xor, clip fails", true, true, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRasterContext raster(200, 150);
    raster.SelectPen(StockPen(NULL_PEN));
    raster.SelectBrush(CreateSolidBrush(0x80C040));
    raster.Rectangle(0, 0, 201, 151);
    const TBitmap under = raster.Image();
    const bool previous = SetClipRegionSettingForTest(c.Setting);
    {
      // Lives only inside these braces, so the clip failure is over before the setting is restored
      // and the pixels are read.
      std::optional<TClipSelectionFailure> failing;
      if (c.Fails) failing.emplace();
      DINFillRect(&raster, nullptr, FWorld, 0, "", true, op, FLib.get(), sign, 1, nullptr, nullptr, true,
                  c.Transparent, false, dlogst_merge, 100);
    }
    // Put back before the pixel loop, whose ASSERT can leave the test early.
    SetClipRegionSettingForTest(previous);
    const TBitmap& image = raster.Image();
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool inside = x >= op.left && x < op.right && y >= op.top && y < op.bottom;
        const std::uint32_t t = tile->Pixel((x - op.left) % w, (y - op.top) % h);
        // Only the clipped transparent case keeps traces of the under-fill. In both xor cases the
        // tile replaces it, although one of them is transparent.
        const std::uint32_t expected = !inside ? under.Pixel(x, y) : c.Anded ? (under.Pixel(x, y) & t) : t;
        ASSERT_EQ(image.Pixel(x, y), expected) << x << "," << y;
      }
  }
}

// Three sizes of square so that each sign's marks can be told apart: 5, 7 and (the sub sign) 3
// device pixels wide.
const std::vector<std::string> kThreeSigns = {"[A#1] [TYP1A]", "Rectangle=-2,-2,2,2", "[B#2] [TYP1A]",
                                              "Rectangle=-3,-3,3,3", "[C#3] [TYP1A]", "Rectangle=-1,-1,1,1"};

// The centres of the marks of one width, by x, then y.
std::vector<TPoint32> MarksOfWidth(const TDisplayList& List, std::int32_t Width) {
  std::vector<TPoint32> result;
  for (const TFigure& f : Rectangles(List)) {
    const TPoint32 corner = f.Points[0];
    // The width tells the signs apart, and half of it, rounded down, leads from the corner to the
    // centre: 2 for width 5, 1 for 3 and 3 for 7.
    if (f.Points[1].x - corner.x == Width) result.push_back({corner.x + Width / 2, corner.y + Width / 2});
  }
  // Sorting makes the comparison independent of the order in which the marks were drawn.
  std::sort(result.begin(), result.end(), [](TPoint32 a, TPoint32 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  return result;
}

// The sub sign goes with the right part; with main sign 1 at quantity 5 that part sees a width
// limit of w div 2, which moves the sub signs by min(90 - limit, 60) to the left (a limit of 99
// moves them 9 to the right). Sub-sign table (69,15) (85,46) (69,92) (84,22) (70,52) (85,72).
TEST_F(LayerPatternTest, AutoGivesTheRightPartTheSubSignAndHalfTheWidthLimit) {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  library->CreateFromASCII(kThreeSigns, "", 0, line);
  // Gives the expected centres for a part that starts at Left, with the table moved Shift to the
  // left. For w = 100 the part starts at 50 with limit 50, so the shift is 90 - 50 = 40 and the
  // entry at 69 lands at 50 + 69 - 40 = 79. For w = 199 the shift is -9, and the same entry lands
  // at 100 + 69 + 9 = 178.
  const auto subSigns = [](std::int32_t Left, std::int32_t Shift) {
    std::vector<TPoint32> result;
    // Listed by x, then y, to match what MarksOfWidth returns. Moving every entry by the same
    // amount keeps that order.
    for (const TPoint32 p : {TPoint32{69, 15}, {69, 92}, {70, 52}, {84, 22}, {85, 46}, {85, 72}})
      result.push_back({Left + p.x - Shift, p.y});
    return result;
  };
  struct TCase {
    const char* Name;
    TLayerSignType Type;
    // Quantity of main sign 1. The value 5 gives it the left half to itself, under merge as well
    // as under auto; with 1 the rectangle stays one part.
    std::uint8_t FirstQuantity;
    std::int32_t Width;
    std::vector<TPoint32> Expected;
  } const cases[] = {
      {"auto, w 100: right half from 50, limit 50", dlogst_auto, 5, 100, subSigns(50, 40)},
      {"auto, w 150: right half from 75, limit 75", dlogst_auto, 5, 150, subSigns(75, 15)},
      {"auto, w 199: right part from 100 (halves to even), limit 99 not 100", dlogst_auto, 5, 199,
       subSigns(100, -9)},
      {"auto without quantity 5: one part, limit w", dlogst_auto, 1, 100, subSigns(0, 0)},
      {"merge with quantity 5: as auto", dlogst_merge, 5, 100, subSigns(50, 40)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TLayerSign sign = Layer({Ref(1, c.FirstQuantity, kRed), Ref(2, 1, kGreen)}, {Ref(3, 20, kBlue)});
    DINFillRect(&FDC, nullptr, FWorld, 0, "", false, {0, 0, c.Width, 100}, library.get(), sign, 1, nullptr, nullptr,
                true, false, false, c.Type, 100);
    const TDisplayListPtr list = FDC.Finish();
    EXPECT_EQ(MarksOfWidth(*list, 3), c.Expected);
    if (c.FirstQuantity != 5) continue;  // two signs of quantity 1 share no cell: no main sign
    // Main sign 1 alone in the left half, main sign 2 in the right part.
    const std::int32_t split = RoundHalfEvenInt32(c.Width / 2.0);
    const std::vector<TPoint32> first = MarksOfWidth(*list, 5), second = MarksOfWidth(*list, 7);
    // Without these checks the loops below would pass on empty lists.
    EXPECT_FALSE(first.empty());
    EXPECT_FALSE(second.empty());
    // The centre plus 2 is the last pixel of a mark 5 wide, and the centre minus 3 the first pixel
    // of one 7 wide. Neither sign may cross the split.
    for (const TPoint32 p : first) EXPECT_LE(p.x + 2, split);
    for (const TPoint32 p : second) EXPECT_GE(p.x - 3, split);
  }
}

// A cell zoomed beyond the raster limit makes no bitmap: the drawing ends with nothing drawn.
TEST_F(LayerPatternTest, APatternBitmapAboveTheRasterLimitEndsTheDrawing) {
  // Ten world units cover 10000 pixels, a factor of 1000. The cell that is 100 pixels wide at one
  // pixel per unit would need 100000 here.
  const TWO_System zoomed(0, 10, 10, 0, 0, 10000, 10000, 0, false, UnFit);
  // A border is asked for so that the empty recording proves more: the failed bitmap ends the
  // whole drawing, borders included.
  const auto rand = LineOfStyle(1);
  DINFillRect(&FDC, nullptr, zoomed, 0, "", true, {0, 0, 2, 2}, FLib.get(), Layer({Ref(1, 1, kRed)}), 1, rand.get(),
              nullptr, true, false, false, dlogst_merge, 100);
  EXPECT_TRUE(FDC.Finish()->Primitives().empty());
  // The device still holds its initial pen, so giving up early leaves no selected border pen
  // behind.
  EXPECT_EQ(FDC.State().Pen, StockPen(BLACK_PEN));
}

}  // namespace
}  // namespace varnik
