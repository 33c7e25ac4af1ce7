// The brush-style palette: its default entries, look-up by name, the brushes it makes with the
// colours it leaves on the device, the named pattern pictures as drawn and the class streams.
#include "graphics/styles/BrushStyles.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tests/support/TestSupport.h"
#include "graphics/device/RasterContext.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Gives each test a freshly made brush-style palette with English names and frees it afterwards,
// so an entry added by one test can't reach the next. The tests read that shared palette through
// BrushStylePalette() and address entries by position, which makes the order of the defaults part
// of what they rely on. Brushes are made by CreateStyleBrush, which also changes the device's
// background and text colours and hands back the old ones for ReleaseStyleBrush. Recording
// contexts show the brush and the colours, while a raster context shows the painted pixels.
class BrushStylesTest : public ::testing::Test {
 protected:
  BrushStylesTest() {
    // The style classes are registered before the palette, which is built from them, is created.
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    CreateBrushStylePalette();
  }
  ~BrushStylesTest() override { FreeBrushStylePalette(); }

  // As a member it is constructed before the constructor body runs, so the English table is
  // already in force when the default entries take their names. It is also destroyed after the
  // palette has been freed.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(BrushStylesTest, TwentyDefaultEntries) {
  // The position in this table is the palette index. Hatch counts only for style 2 and Picture
  // only for style 3; in the other rows they are 0 and empty.
  const struct {
    const char* Name;
    std::uint32_t Style;
    std::uint32_t Hatch;
    const char* Picture;
  } expected[] = {
      {"None", 1, 0, ""},
      {"Full", 0, 0, ""},
      {"Diagonal right 1", 2, 3, ""},
      {"Grid", 2, 4, ""},
      {"Diagonal grid", 2, 5, ""},
      {"Diagonal left 1", 2, 2, ""},
      {"Horizontal 1", 2, 0, ""},
      {"Vertical 1", 2, 1, ""},
      {"Diagonal left 2", 3, 0, "Left2"},
      {"Diagonal right 2", 3, 0, "Right2"},
      {"Vertical 2", 3, 0, "Down2"},
      {"Horizontal 2", 3, 0, "Up2"},
      {"Dot 1", 3, 0, "Dot1"},
      {"Dot 2", 3, 0, "Dot2"},
      {"Dot 3", 3, 0, "Dot3"},
      {"Dot 4", 3, 0, "Dot4"},
      {"Dot 5", 3, 0, "Dot5"},
      {"Dot 6", 3, 0, "Dot6"},
      {"Block", 3, 0, "Block"},
      {"Brick", 3, 0, "Wand"},
  };
  const TGClass_BrushStylePalette& palette = *BrushStylePalette();
  // Asserted, not just expected, because the loop below dereferences twenty entries.
  ASSERT_EQ(palette.Count(), 20);
  for (std::int32_t i = 0; i < 20; ++i) {
    const TGClass_NamedBrushStyle& entry = *palette.EntryAt(i);
    EXPECT_EQ(entry.EntryName(), expected[i].Name) << i;
    EXPECT_EQ(entry.WinBrushStyle(), expected[i].Style) << i;
    EXPECT_EQ(entry.WinBrushHatch(), expected[i].Hatch) << i;
    EXPECT_EQ(entry.HatchResourceName(), expected[i].Picture) << i;
    EXPECT_EQ(entry.GetUserClassName(), expected[i].Name) << i;
  }
  // Made again, the palette holds the defaults once.
  CreateBrushStylePalette();
  // Fetched anew after the second creation; defaults appended to the old ones would give 40.
  EXPECT_EQ(BrushStylePalette()->Count(), 20);
}

TEST_F(BrushStylesTest, NamesAndLookUpIgnoringCase) {
  const TGClass_BrushStylePalette& palette = *BrushStylePalette();
  const struct {
    const char* Name;
    std::int32_t Index;
  } cases[] = {{"grid", 3}, {"BRICK", 19}, {"dot 6", 17}, {"Gitter", -1}, {"", -1}};
  // "Gitter" is the German name of entry 3 and is unknown while the English table is in force; an
  // empty name finds nothing either.
  for (const auto& c : cases) EXPECT_EQ(palette.GetBrushStyleIndexByName(c.Name), c.Index) << c.Name;
  EXPECT_EQ(palette.GetBrushStyleName(3), "Grid");
  // Index 20 is one past the last entry. Positions outside the palette on either side give an
  // empty name rather than an error.
  EXPECT_EQ(palette.GetBrushStyleName(20), "");
  EXPECT_EQ(palette.GetBrushStyleName(-1), "");
}

TEST_F(BrushStylesTest, DefaultsTakeTheLanguageOfTheirMaking) {
  // Covers the fixture's English guard until the end of this test. The palette has to be made
  // again, since entries keep the names they were given when created.
  TMessageTableGuard german{TMessageSource::DataFile, gstr_german};
  CreateBrushStylePalette();
  EXPECT_EQ(BrushStylePalette()->GetBrushStyleName(3), "Gitter");
  EXPECT_EQ(BrushStylePalette()->GetBrushStyleIndexByName("GITTER"), 3);
}

TEST_F(BrushStylesTest, StyleBrushesAndTheColoursTheyLeave) {
  constexpr TColorRef kFull = 0x00FFFF;
  constexpr TColorRef kSign = 0x0000FF;
  constexpr TColorRef kDeviceBack = 0x123456;
  const struct {
    const char* Case;
    std::int32_t Index;
    bool Brush;
    std::uint32_t Style;
    std::int32_t Hatch;
    TColorRef Back;  // the device's background colour afterwards
  } cases[] = {
      {"none keeps the background", 0, true, BS_NULL, 0, kDeviceBack},
      {"full keeps the background", 1, true, BS_SOLID, 0, kDeviceBack},
      {"hatch sets the background", 2, true, BS_HATCHED, 3, kFull},
      {"pattern sets the background", 12, true, BS_PATTERN, 0, kFull},
      {"missing entry: hollow", 20, true, BS_NULL, 0, kFull},
      {"negative entry: hollow", -1, true, BS_NULL, 0, kFull},
  };
  for (const auto& c : cases) {
    TRecordingContext dc;
    dc.SetBkColor(kDeviceBack);
    dc.SetTextColor(0x010203);
    // Starts at a value no case expects, so the checks below prove that the call stored the
    // device's former colours.
    TColorRef oldBack = -1;
    TColorRef oldText = -1;
    const TBrush brush = CreateStyleBrush(dc, c.Index, kFull, kSign, oldBack, oldText);
    ASSERT_EQ(brush != nullptr, c.Brush) << c.Case;
    EXPECT_EQ(brush->Style, c.Style) << c.Case;
    EXPECT_EQ(brush->Hatch, c.Hatch) << c.Case;
    // The conditional covers the whole comparison: the real "None" entry carries the sign colour,
    // whereas the hollow brush for an index outside the palette has colour 0.
    EXPECT_EQ(brush->Color, c.Style == BS_NULL && c.Index != 0 ? 0 : kSign) << c.Case;
    EXPECT_EQ(dc.State().BackgroundColor, c.Back) << c.Case;
    EXPECT_EQ(dc.State().TextColor, kSign) << c.Case;
    EXPECT_EQ(oldBack, kDeviceBack) << c.Case;
    EXPECT_EQ(oldText, 0x010203) << c.Case;
    // Puts both colours back, including the text colour that "None" and "Full" change although
    // they leave the background alone.
    ReleaseStyleBrush(dc, oldBack, oldText);
    EXPECT_EQ(dc.State().BackgroundColor, kDeviceBack) << c.Case;
    EXPECT_EQ(dc.State().TextColor, 0x010203) << c.Case;
  }
}

TEST_F(BrushStylesTest, PatternWithoutAPictureGivesNoBrush) {
  // The test's own entry: the program only reads the palette after the core start.
  const_cast<TGClass_BrushStylePalette*>(BrushStylePalette())->AddBrushStyle("Lost", BS_PATTERN, 0, "Missing");
  TRecordingContext dc;
  TColorRef oldBack = 0;
  TColorRef oldText = 0;
  // The added entry follows the twenty defaults, so its index is 20.
  EXPECT_EQ(CreateStyleBrush(dc, 20, 0xFF, 0xFF00, oldBack, oldText), nullptr);
  // The colours have already been changed when the null brush comes back, so a null result doesn't
  // mean an untouched device.
  EXPECT_EQ(dc.State().BackgroundColor, 0xFF);
  EXPECT_EQ(dc.State().TextColor, 0xFF00);
}

TEST_F(BrushStylesTest, EachNamedPatternBrushCarriesAndDrawsItsRows) {
  const struct {
    const char* Name;
    std::array<std::uint8_t, 8> Rows;
  } patterns[] = {
      {"Left2", {0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11}},
      {"Right2", {0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88}},
      {"Down2", {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
      {"Up2", {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00}},
      {"Dot1", {0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
      {"Dot2", {0x80, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00}},
      {"Dot3", {0x88, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00}},
      {"Dot4", {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00}},
      {"Dot5", {0xAA, 0x00, 0x55, 0x00, 0xAA, 0x00, 0x55, 0x00}},
      {"Dot6", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}},
      {"Block", {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F}},
      {"Wand", {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08}},
  };
  const TGClass_BrushStylePalette& palette = *BrushStylePalette();
  for (const auto& p : patterns) {
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < palette.Count(); ++i) {
      // Searches by picture name because the entry's display name differs: "Wand" belongs to the
      // entry called "Brick".
      if (palette.EntryAt(i)->HatchResourceName() == p.Name) index = i;
    }
    // Pattern entries start at index 8, after the plain and hatched ones; a picture that was not
    // found leaves -1 and fails here too.
    ASSERT_GE(index, 8) << p.Name;
    TRecordingContext dc;
    TColorRef oldBack = 0;
    TColorRef oldText = 0;
    const TBrush brush = CreateStyleBrush(dc, index, 0xFFFFFF, 0x00FF00, oldBack, oldText);
    ASSERT_NE(brush, nullptr) << p.Name;
    EXPECT_EQ(brush->Style, BS_PATTERN) << p.Name;
    EXPECT_EQ(brush->Pattern, p.Rows) << p.Name;

    // Drawn on the raster device over two cells each way: set bits in the sign colour, the
    // rest in the full colour, rows from the top, bit 7 leftmost.
    TRasterContext raster(16, 16);
    // Without an outline, every pixel compared below comes from the brush.
    raster.SelectPen(CreatePen({PS_NULL, 0, 0, {}}));
    // Made on the raster device itself, since the call sets the two colours there that the pattern
    // is painted with.
    raster.SelectBrush(CreateStyleBrush(raster, index, 0xFFFFFF, 0x00FF00, oldBack, oldText));
    // With a null pen the rectangle ends one pixel earlier on the right and at the bottom, so 17
    // is needed to fill all 16 columns and rows.
    raster.Rectangle(0, 0, 17, 17);
    for (std::int32_t y = 0; y < 16; ++y) {
      for (std::int32_t x = 0; x < 16; ++x) {
        // For "Left2", row 0 is 0x88, binary 10001000: x = 0 shifts by 7 and x = 4 by 3, and both
        // are set. The remainders repeat the 8 x 8 cell, so x = 8 reads the same bit as x = 0.
        const bool set = (p.Rows[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1;
        ASSERT_EQ(raster.Pixel(x, y), set ? TColorRef{0x00FF00} : TColorRef{0xFFFFFF})
            << p.Name << " at " << x << ", " << y;
      }
    }
  }
  // Looked up ignoring case; an unknown name has no picture.
  EXPECT_EQ(FindBrushPattern("wAnD"), FindBrushPattern("Wand"));
  EXPECT_FALSE(FindBrushPattern("Dot7").has_value());
}

TEST_F(BrushStylesTest, PlainBrushes) {
  EXPECT_EQ(CreateHollowBrush()->Style, BS_NULL);
  EXPECT_EQ(*CreateSolidBrush(0x112233), (TLogBrush{BS_SOLID, 0x112233, 0, {}}));
  const struct {
    TColorRef Color;
    bool WhiteToHollow;
    std::uint32_t Style;
  } cases[] = {{0xFFFFFF, true, BS_NULL}, {0xFFFFFF, false, BS_SOLID}, {0xFFFFFE, true, BS_SOLID}};
  // Only exact white turns hollow, and only when asked; 0xFFFFFE stays solid.
  for (const auto& c : cases) {
    EXPECT_EQ(CreateColorBrush(c.Color, c.WhiteToHollow)->Style, c.Style) << c.Color << c.WhiteToHollow;
  }
}

TEST_F(BrushStylesTest, ClassStreamsRoundTrip) {
  // A palette of the test's own, filled explicitly, because it doesn't come from
  // CreateBrushStylePalette.
  auto palette = TG_Varnik::CreateRoot<TGClass_BrushStylePalette>();
  palette->AddDefaultBrushStyles();
  ExpectByteExactRoundTrips(*palette);
  // An entry must also survive streaming alone, outside its palette.
  ExpectByteExactRoundTrips(*palette->EntryAt(19));
  auto loaded = StreamRoundTrip(*palette);
  ASSERT_EQ(loaded->Count(), 20);
  // Samples one field of each kind after loading: a picture name from a pattern entry and a hatch
  // number from a hatched one.
  EXPECT_EQ(loaded->EntryAt(19)->HatchResourceName(), "Wand");
  EXPECT_EQ(loaded->EntryAt(2)->WinBrushHatch(), 3u);
}

}  // namespace
}  // namespace varnik
