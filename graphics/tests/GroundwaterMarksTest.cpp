// Groundwater level marks: the figures of each style and kind on a device, the style codes,
// the kinds that touch nothing, the export model and the seep mark's own dashed line.
#include "graphics/signs/GroundwaterMarks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/SignDrawingTestSupport.h"
#include "graphics/tests/SignTestSupport.h"

namespace varnik {
namespace {

// Draws one mark per call into a fresh recording device, or into an export group, and compares
// text descriptions of what arrived. FWorld spans 1000 by 1000 units on a device of 1000 by 1000
// pixels, so the anchor 100,200 appears unchanged in the expected figures and every offset can be
// read straight from them. The tests share the outline FOutline, so a mark that altered it would
// also disturb later draws in the same test.
class GroundwaterMarksTest : public ::testing::Test {
 protected:
  // FOutline and the other members are initialised before this body runs, so the palettes are
  // created when the outline already exists. Its colour is set last, once both palettes are there.
  GroundwaterMarksTest() {
    RegisterCoreClassesOnce(&ProvideSignTestClasses);
    CreatePenStylePalette();
    CreateBrushStylePalette();
    FOutline->SetSolidSingleColor(0x0000FF);
  }
  // The palettes go in reverse order of creation, and still before FOutline, because members are
  // destroyed after this body.
  ~GroundwaterMarksTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  // The null third argument selects device drawing instead of export. Each call has its own
  // context, so no pen, brush or figure carries over from one call to the next.
  std::vector<std::string> Drawn(std::uint8_t Style, std::uint8_t Kind, bool Legend) {
    TRecordingContext dc(1000, 1000);
    DrawGW(*FOutline, &dc, nullptr, FWorld, 0, Style, Kind, 100, 200, Legend);
    return DescribeList(*dc.Finish());
  }

  // Declared first, so it is constructed before FOutline and destroyed after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_SignOutLine> FOutline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  const TWO_System FWorld = TWO_System::CreatePage(1000, 1000);
};

using TStrings = std::vector<std::string>;

TEST_F(GroundwaterMarksTest, FiguresByStyleAndKind) {
  // The open triangle is 30 wide and 30 high with its tip at the anchor: 100 +/- 15 and 200 - 30.
  // A polyline has to repeat its first point to close, which a polygon does not.
  const TStrings openTriangle{"Polyline 100,200 115,170 85,170 100,200"};
  // In style A without legend, kind 13 moves 40 units right as a whole: the tip goes from 100 to
  // 140, the first short line from 50-80 to 90-120, and the text from 84 to 124.
  const struct {
    const char* Label;
    std::uint8_t Style, Kind;
    bool Legend;
    TStrings Expected;
  } cases[] = {
      // The device's rectangle takes its right and bottom edges in: the bar 85,200-115,202.
      {"kind 0 style A", 0, 0, false, {"Polygon 100,200 115,170 85,170", "Rectangle 85,200 116,203"}},
      {"kind 0 style B",
       2,
       0,
       false,
       {"Polyline 100,200 115,180 85,180 100,200", "Line 70,200 130,200", "Line 82,205 118,205",
        "Line 94,210 106,210"}},
      {"kind 5 style B: 15 by 30", 2, 5, false, {openTriangle[0], "Line 100,170 100,155"}},
      {"kind 13 style A shifted",
       0,
       13,
       false,
       {"Polyline 140,200 155,170 125,170 140,200", "Line 125,200 155,200", "Line 90,208 120,208",
        "Line 94,215 116,215", "Line 98,223 112,223", "Line 102,230 108,230", "Text 124,210"}},
      {"kind 13 style B legend",
       2,
       13,
       true,
       {openTriangle[0], "Line 85,200 115,200", "Line 45,200 85,200", "Line 50,208 80,208", "Line 54,215 76,215",
        "Line 58,223 72,223", "Line 62,230 68,230", "Text 84,210"}},
      {"kind 13 style C never shifted",
       4,
       13,
       false,
       {openTriangle[0], "Line 85,200 115,200", "Line 50,208 80,208", "Line 54,215 76,215", "Line 58,223 72,223",
        "Line 62,230 68,230", "Text 84,210"}},
      {"kind 19", 0, 19, false, {openTriangle[0], "Polygon 100,200 107,185 93,185", "Line 85,200 115,200"}},
  };
  // Whole lists are compared, so an extra figure or a changed drawing order fails as well as a
  // wrong coordinate.
  for (const auto& c : cases) EXPECT_EQ(Drawn(c.Style, c.Kind, c.Legend), c.Expected) << c.Label;
}

TEST_F(GroundwaterMarksTest, StyleCodes) {
  EXPECT_EQ(GroundwaterStyleOf(2), TGroundwaterStyle::B);
  // The cast to int makes a failure print the number; a uint8_t would be streamed as a character.
  for (const std::uint8_t code : {4, 24}) EXPECT_EQ(GroundwaterStyleOf(code), TGroundwaterStyle::C) << int(code);
  for (const std::uint8_t code : {0, 1, 3, 5, 23, 255}) {
    EXPECT_EQ(GroundwaterStyleOf(code), TGroundwaterStyle::A) << int(code);
  }
  // The code itself also sizes the arrows: 24 must draw exactly as 4, 1 and 3 as 0.
  for (std::uint8_t kind = 0; kind <= 21; ++kind) {
    // Kinds 8, 9, 20 and 21 are in this range too; there the comparison is between two empty
    // lists.
    for (const bool legend : {false, true}) {
      EXPECT_EQ(Drawn(24, kind, legend), Drawn(4, kind, legend)) << int(kind);
      EXPECT_EQ(Drawn(1, kind, legend), Drawn(0, kind, legend)) << int(kind);
      EXPECT_EQ(Drawn(3, kind, legend), Drawn(0, kind, legend)) << int(kind);
    }
  }
}

TEST_F(GroundwaterMarksTest, KindsThatDrawNothing) {
  // One group collects the export calls of all the kinds, so a single count after the loop covers
  // them.
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  for (const std::uint8_t kind : {8, 9, 20, 21, 200}) {
    TRecordingContext dc(1000, 1000);
    // Taken before the call, because a mark that draws nothing could still leave another pen or
    // brush selected.
    const TDeviceState before = dc.State();
    DrawGW(*FOutline, &dc, nullptr, FWorld, 0, 0, kind, 100, 200, true);
    DrawGW(*FOutline, nullptr, group.get(), FWorld, 0, 0, kind, 100, 200, true);
    EXPECT_EQ(dc.Finish()->Primitives().size(), 0u) << int(kind);
    EXPECT_EQ(dc.State().Pen, before.Pen) << int(kind);
    EXPECT_EQ(dc.State().Brush, before.Brush) << int(kind);
  }
  EXPECT_EQ(group->Elements()->Count(), 0);
}

TEST_F(GroundwaterMarksTest, ExportAddsElementsInsteadOfDrawing) {
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  TRecordingContext dc(1000, 1000);
  // Both a device and a group are passed here: the group takes the elements and the device stays
  // empty.
  DrawGW(*FOutline, &dc, group.get(), FWorld, 3, 0, 0, 100, 200, false);
  EXPECT_EQ(dc.Finish()->Primitives().size(), 0u);
  // The filled triangle becomes two elements, a hatch and a closed outline. The bar keeps its own
  // corners 85,200 to 115,202, without the extra unit that the recorded rectangle shows on its
  // right and bottom edges.
  EXPECT_EQ(DescribeExport(*group), (TStrings{"hatch 100 200 115 170 85 170", "outline closed 100 200 115 170 85 170",
                                              "outline closed 85 200 115 200 115 202 85 202"}));
}

TEST_F(GroundwaterMarksTest, SeepMarkDashesACopyOfTheOutline) {
  // Style 1 differs from the 3 expected on the exported lines, so a change made to the stored line
  // itself would show.
  FOutline->OutLine()->SetStyle(1);
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  DrawGW(*FOutline, nullptr, group.get(), FWorld, 0, 4, 7, 100, 200, true);
  const TStrings exported = DescribeExport(*group);
  const TStrings expected{"outline closed 100 200 115 170 85 170", "outline 35 200 115 200", "outline 40 208 90 208",
                          "outline 47 215 83 215",  "outline 55 223 75 223", "outline 62 230 68 230", "text 84 210"};
  EXPECT_EQ(exported, expected);
  const TGClass_GrfExpElements& elements = *group->Elements();
  // Elements 2 to 5 are the four shortening lines below the bar; the triangle, the bar and the
  // text are outside this check.
  for (std::int32_t i = 2; i < 6; ++i) {
    const auto* record = dynamic_cast<const TGClass_GrfExpOutLine*>(elements.CollectionItemClass(i));
    EXPECT_EQ(static_cast<const TGClass_Line*>(record->Line())->Style(), 3) << i;
  }
  EXPECT_EQ(FOutline->OutLine()->Style(), 1);

  // A drawing that fails inside the seep mark leaves the stored line and the device as they were.
  TRecordingContext dc(1000, 1000);
  const TDeviceState before = dc.State();
  {
    // Three primitives get through and the next one throws, which the count of 3 at the end
    // confirms. The inner block ends the failure before the state is examined.
    TPrimitiveFailure failure(3);
    EXPECT_THROW(DrawGW(*FOutline, &dc, nullptr, FWorld, 0, 4, 7, 100, 200, true), EVarnikError);
  }
  EXPECT_EQ(FOutline->OutLine()->Style(), 1);
  EXPECT_EQ(dc.State().Pen, before.Pen);
  EXPECT_EQ(dc.State().Brush, before.Brush);
  EXPECT_EQ(dc.Finish()->Primitives().size(), 3u);
}

}  // namespace
}  // namespace varnik
