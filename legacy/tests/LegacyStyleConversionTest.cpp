// The drawing-parameter mappings of older graphics: lines, signs, fills, symbols, fonts and texts
// into their current style classes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "charts/tests/support/ChartTestClasses.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "legacy/graphics/LegacyDrawRecords.h"
#include "legacy/graphics/LegacyStyleConversion.h"

namespace varnik {
namespace {

// Tests that build style objects with CreateRoot run on this fixture. LegacyFontSize is called as
// a plain function, so its test does without one.
class LegacyStyleConversionTest : public TChartTest {
 protected:
  LegacyStyleConversionTest() : TChartTest("legacy-style-conversion") {}
};

// A point size is the negated height times 72/96, so -16 gives 12 and -13 gives 9.75, which rounds
// to 10. The -6 row pins the rounding rule: 4.5 must give 5, where rounding a half to the even
// number would give 4. The -2 row could not tell the two apart, as 1.5 gives 2 either way.
TEST(LegacyFontSizeTest, HeightsBecomePointsAtNinetySixPixelsPerInchRoundedHalfAwayFromZero) {
  const struct {
    std::int32_t lfHeight;
    std::uint16_t size;
  } cases[] = {
      {-16, 12},  // exact
      {-13, 10},  // 9.75
      {-2, 2},    // 1.5: a half goes up
      {-6, 5},    // 4.5
      {-1, 1},    // 0.75
      {0, 0},
      {12, 0},  // a positive cell height has no point size of its own
  };
  for (const auto& c : cases) EXPECT_EQ(LegacyFontSize(c.lfHeight), c.size) << c.lfHeight;
}

TEST_F(LegacyStyleConversionTest, AFontTakesFaceFlagsColourAndAngleAndItsCharacterSetIsChecked) {
  // The first two rows fix the bold limit: 400 is not bold and 401 is. Angles from 0 to 3599 pass
  // unchanged, while -10 becomes 0 and is not wrapped round to 3590.
  const struct {
    std::int32_t lfWeight;
    std::int32_t lfEscapement;
    bool bold;
    std::uint16_t angle;
  } cases[] = {
      {400, 0, false, 0},
      {401, 900, true, 900},
      {700, 3599, true, 3599},
      {700, 3600, true, 0},  // a full turn or more reads as none
      {100, -10, false, 0},
  };
  for (const auto& c : cases) {
    TLegacyLogFont legacy;
    legacy.lfHeight = -16;
    legacy.lfWeight = c.lfWeight;
    legacy.lfEscapement = c.lfEscapement;
    legacy.lfItalic = 1;
    // A value other than 1 must still count as set, so a conversion that compared the byte with 1
    // would fail here.
    legacy.lfStrikeOut = 2;
    legacy.lfCharSet = 204;
    legacy.lfFaceName = "Courier New";
    auto font = TG_Varnik::CreateRoot<TGClass_Font>();
    ConvertLegacyFont(legacy, 0x123456, *font);
    SCOPED_TRACE(c.lfWeight);
    EXPECT_EQ(font->FontName(), "Courier New");
    EXPECT_EQ(font->FontSize(), 12);
    EXPECT_EQ(font->FontBold(), c.bold);
    EXPECT_TRUE(font->FontItalic());
    // The underline byte stays at its default between two flags that are set, which shows that
    // each flag is read from its own field.
    EXPECT_FALSE(font->FontUnderline());
    EXPECT_TRUE(font->FontStrikeOut());
    EXPECT_EQ(font->FontColor(), 0x123456);
    EXPECT_EQ(font->FontAngle(), c.angle);
    // The stored 204 must come out as 1, so the character set is not simply copied across.
    EXPECT_EQ(font->FontCharSet(), 1);
  }
}

TEST_F(LegacyStyleConversionTest, ATextKeepsItsAlignmentUnlessItsFontIsRotated) {
  // Alignment 6 is lost in the 450 row alone. A text at 900 keeps it, and so does one at 3600,
  // whose angle reads as 0.
  const struct {
    std::int32_t lfEscapement;
    std::uint8_t BackMode;
    std::uint16_t align;
  } cases[] = {{0, 0, 6}, {900, 1, 6}, {450, 0, 0}, {3600, 1, 6}};
  for (const auto& c : cases) {
    TGLBT_TextParam legacy;
    legacy.TheText = "Bohrung ä";
    legacy.TheFont.lfEscapement = c.lfEscapement;
    legacy.TextCol = 0xFF;
    legacy.TheAlign = 6;
    legacy.BackMode = c.BackMode;
    legacy.BackColor = 0xABCDEF;
    legacy.TrcNumb = 3;
    legacy.IgnDBBS = true;
    legacy.WordBreak = true;
    legacy.RandLine.PenInd = 1;  // the frame line has no counterpart
    auto text = TG_Varnik::CreateRoot<TGClass_TextOut>();
    ConvertLegacyText(legacy, *text);
    SCOPED_TRACE(c.lfEscapement);
    EXPECT_EQ(text->Font()->TextAlign(), c.align);
    // BackMode 0 makes the text transparent, yet the background colour checked next is carried
    // over in both modes.
    EXPECT_EQ(text->Font()->Transparent(), c.BackMode == 0);
    EXPECT_EQ(text->Font()->BackColor(), 0xABCDEF);
    EXPECT_EQ(text->Font()->FontColor(), 0xFF);
    EXPECT_EQ(text->TextParams()->Text(), "Bohrung ä");
    EXPECT_EQ(text->TextParams()->Translation(), 3);
    EXPECT_TRUE(text->TextParams()->IgnoreDBBackSlash());
    // The one older flag sets IgnoreDBBackSlash and must leave the neighbouring replace flag off.
    EXPECT_FALSE(text->TextParams()->ReplaceDBBackSlash());
    EXPECT_TRUE(text->TextParams()->WordBreak());
  }
}

TEST_F(LegacyStyleConversionTest, LinesFillsAndRasterFillsTakeTheirPenAndSign) {
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  // Set beforehand so that the false expected below comes from the conversion and not from the
  // default of a new line.
  line->SetExtendedPen(true);
  ConvertLegacyLine(TGLBT_BaseLineParam{3, 0x00FF00, 4}, *line);
  EXPECT_FALSE(line->ExtendedPen());
  EXPECT_EQ(line->Style(), 3);
  EXPECT_EQ(line->Color(), 0x00FF00);
  EXPECT_EQ(line->Width(), 4);

  TGLBT_BaseFillParam fill;
  fill.SignTab = "GEOL";
  fill.FillType = FTGL_Vector;
  // All four main signs are filled in but the count says two, so the third and fourth must not be
  // taken over.
  fill.FillSign.MainSignC = 2;
  fill.FillSign.MainSign = {T3SSign{11, 2}, T3SSign{12, 3}, T3SSign{13, 4}, T3SSign{14, 5}};
  fill.FillSign.NebenSign = T3SSign{21, 1};
  fill.FillSign.BackColor = 0x111111;
  fill.FillSign.SignColor = 0x222222;
  fill.FillSign.Transparent = true;
  // The sign pen and the outline pen get different widths, 5 and 6. The first belongs to the sign
  // colours and the second to the outline, so a mix-up would show.
  fill.SignPenW = 5;
  fill.PenInd = 2;
  fill.PenColor = 0x333333;
  fill.PenWidth = 6;
  auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  outline->Sign()->SignDefs()->MainSign(3)->SetIndex(99);  // the merged sign is cleared first
  ConvertLegacyFillOutline(fill, *outline);
  const TGClass_MergedSign& sign = *outline->Sign()->SignDefs();
  EXPECT_EQ(sign.SignTab(), "GEOL");
  EXPECT_EQ(sign.SignType(), FTGL_Vector);
  // The style class counts its main signs from 1, the older record from 0: MainSign[0] is read
  // back as MainSign(1).
  EXPECT_EQ(sign.MainSign(1)->Index(), 11);
  EXPECT_EQ(sign.MainSign(1)->Intensity(), 2);
  EXPECT_EQ(sign.MainSign(2)->Index(), 12);
  EXPECT_EQ(sign.MainSign(3)->Index(), 0) << "beyond MainSignC";
  EXPECT_EQ(sign.HelpSign()->Index(), 21);
  const TGClass_SignColors& colors = *outline->Sign()->Colors();
  EXPECT_EQ(colors.BackColor(), 0x111111);
  EXPECT_EQ(colors.SignColor(), 0x222222);
  // Nothing set on the record asks for this flag, but a converted fill must mark its colours as
  // user-defined.
  EXPECT_TRUE(colors.UserDefined());
  EXPECT_TRUE(colors.Transparent());
  EXPECT_EQ(colors.PenWidth(), 5);
  EXPECT_EQ(outline->OutLine()->Style(), 2);
  EXPECT_EQ(outline->OutLine()->Color(), 0x333333);
  EXPECT_EQ(outline->OutLine()->Width(), 6);

  TGLBT_RasterFillParam raster;
  // MainSignC is left at its default here, and the first main sign must still come across.
  raster.FillSign.MainSign[0] = T3SSign{7, 1};
  raster.PenInd = 4;
  auto rasterOutline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  // Starts from another type so that the brush type expected below has to be set by the
  // conversion.
  rasterOutline->Sign()->SignDefs()->SetSignType(FTGL_Vector);
  ConvertLegacyRasterFill(raster, *rasterOutline);
  EXPECT_EQ(rasterOutline->Sign()->SignDefs()->SignType(), FTGL_Brush);
  EXPECT_EQ(rasterOutline->Sign()->SignDefs()->MainSign(1)->Index(), 7);
  EXPECT_EQ(rasterOutline->OutLine()->Style(), 4);
}

TEST_F(LegacyStyleConversionTest, ASymbolIsTransparentWhenItsBackgroundModeIsZero) {
  for (const std::uint8_t BackMode : {0, 1}) {
    TGLBT_SymbolParam legacy;
    legacy.SymbTab = "$Sampletypes";
    legacy.SymbNr = 17;
    legacy.SymbDraw.FillSign.SignColor = 0x0000FF;
    // Transparency has to follow BackMode. The Transparent field of the symbol's own fill sign is
    // left alone in both passes, so it cannot explain the difference.
    legacy.BackMode = BackMode;
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    ConvertLegacySymbol(legacy, *symbol);
    EXPECT_EQ(symbol->SymbolDefs()->SymbTab(), "$Sampletypes");
    EXPECT_EQ(symbol->SymbolDefs()->Index(), 17);
    EXPECT_EQ(symbol->SignOutLine()->Sign()->Colors()->SignColor(), 0x0000FF);
    EXPECT_EQ(symbol->SignOutLine()->Sign()->Colors()->Transparent(), BackMode == 0);
  }
}

}  // namespace
}  // namespace varnik
