// Palette cells: the white cell, the entries of the style lists and of a user palette, and the
// errors a cell swallows.
#include "graphics/signs/PaletteCells.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"
#include "graphics/signs/SymbolDrawing.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/SignClassesTestSupport.h"
#include "graphics/tests/SignDrawingTestSupport.h"

namespace varnik {
namespace {

using TStrings = std::vector<std::string>;

class PaletteCellsTest : public ::testing::Test {
 protected:
  PaletteCellsTest() {
    RegisterCoreClassesOnce(&ProvideStyleAndSignClasses);
    CreatePenStylePalette();
    CreateBrushStylePalette();
    FPalette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
    FPalette->ColorPalette()->AddColor("Green", 0x00FF00);
  }
  ~PaletteCellsTest() override {
    FreeBrushStylePalette();
    FreePenStylePalette();
  }

  TDisplayListPtr Cell(TSignStyle Style, std::int32_t Index) {
    TRecordingContext dc(200, 200);
    DrawCell(TSignDrawingLibraries{}, FPalette.get(), dc, Style, "", "", "", Index, false, {10, 10, 60, 30});
    return dc.Finish();
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_UserPalette> FPalette;
};

TEST_F(PaletteCellsTest, NegativeIndexLeavesTheCellWhite) {
  for (const TSignStyle style : {sbsBitMap, sbsLine, sbsUsrColor, sbsUsrLine}) {
    const TDisplayListPtr list = Cell(style, -1);
    ASSERT_EQ(list->Primitives().size(), 1u) << int(style);
    const auto& fill = std::get<TRegionFill>(list->Primitives()[0].Body);
    EXPECT_EQ(fill.Brush->Color, 0xFFFFFF);
    EXPECT_EQ(fill.Region->BoundingBox(), (TRect32{10, 10, 60, 30}));
  }
}

TEST_F(PaletteCellsTest, EntriesInTheShrunkCell) {
  const std::int32_t green = FPalette->ColorPalette()->Count() - 1;
  const struct {
    const char* Label;
    TSignStyle Style;
    std::int32_t Index;
    TStrings Expected;  // after the white fill
  } cases[] = {
      {"user colour", sbsUsrColor, green, {"Rectangle 11,11 59,29"}},
      // A world 100 x 50 on the whole cell 11..59 x 11..29: (10, 25)-(90, 25).
      {"pen style", sbsLine, 1, {"Line 16,20 54,20"}},
      {"beyond the pen styles", sbsLine, 200, {}},
      {"no such user colour", sbsUsrColor, 500, {}},
      {"nothing more", sbsNone, 0, {}},
  };
  for (const auto& c : cases) {
    const TDisplayListPtr list = Cell(c.Style, c.Index);
    TStrings drawn = DescribeList(*list);
    ASSERT_FALSE(drawn.empty()) << c.Label;
    drawn.erase(drawn.begin());
    EXPECT_EQ(drawn, c.Expected) << c.Label;
  }
  const TDisplayListPtr colour = Cell(sbsUsrColor, green);
  EXPECT_EQ(colour->StateOf(colour->Primitives()[1]).Brush->Color, 0x00FF00);
}

TEST_F(PaletteCellsTest, ErrorsAreSwallowed) {
  TRecordingContext dc(200, 200);
  const TDeviceState before = dc.State();
  TPrimitiveFailure failure(1);
  EXPECT_NO_THROW(DrawCell(TSignDrawingLibraries{}, FPalette.get(), dc, sbsUsrColor,
                           "", "", "", FPalette->ColorPalette()->Count() - 1, false, {10, 10, 60, 30}));
  EXPECT_EQ(dc.State().Pen, before.Pen);
  EXPECT_EQ(dc.State().Brush, before.Brush);
  EXPECT_EQ(dc.Finish()->Primitives().size(), 1u);
}

}  // namespace
}  // namespace varnik
