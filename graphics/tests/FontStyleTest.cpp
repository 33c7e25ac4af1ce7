// The font style: device fonts for a transform, selections that put back what they replaced,
// measuring, the rotated block, the word wrap (linear and measured alone alike), multi-line
// texts with limits, rotation and separators, export, markup, charsets and the class stream.
#include "graphics/styles/FontStyle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/text/Trim.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MathFunctions.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontMetricsCache.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/styles/TextWrap.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Fonts and lines come from the style classes, the groups and texts of the export test from the
// export model.
void ProvideTestClasses() {
  ProvideStyleClasses();
  ProvideExportModelClasses();
}

// The A4 page fitted into 1000 pixels: 707 wide, 2.97 world units a pixel.
TWO_System A4Page707() { return TWO_System(0, 2970, 2100, 0, 0, 1000, 1000, 0, true, LeftLower); }
// One world unit a pixel.
TWO_System Identity() { return TWO_System::CreatePage(1000, 1000); }

// Says every text needs shaping: each prefix is measured alone, as the wrap is written.
class TMeasuredAlone final : public ITextMeasurer {
 public:
  // The width is the device's own, so a wrap made with this measurer differs from the others only
  // in how prefixes are asked for.
  std::int32_t TextWidth(const TDeviceContext& DC, std::string_view Text) const override {
    return DeviceTextMeasurer().TextWidth(DC, Text);
  }
  // Answering false and leaving the vector alone declines the request for all widths at once,
  // which leaves the wrap with TextWidth for one prefix after another.
  bool PrefixWidths(const TDeviceContext&, std::string_view, std::vector<std::int32_t>&) const override {
    return false;
  }
};

class FontStyleTest : public ::testing::Test {
 protected:
  // The members below are initialised before this body runs, so FFont already exists when it gets
  // its name. Liberation Sans replaces the default Arial so that the expected pixel values rest on
  // a face asked for by its own name.
  FontStyleTest() {
    RegisterCoreClassesOnce(&ProvideTestClasses);
    CreatePenStylePalette();
    FFont->SetFontName("Liberation Sans");
  }
  // The body runs before the members are destroyed: the palette goes first, then the font, then
  // the message guard. Lines made inside a test are already gone by then.
  ~FontStyleTest() override { FreePenStylePalette(); }

  // Expected widths are taken from the device's measurer and not from the cache, so a wrong cached
  // width cannot confirm itself.
  std::int32_t Width(const TDeviceContext& DC, std::string_view Text) const {
    return DeviceTextMeasurer().TextWidth(DC, Text);
  }

  // Declared before FFont, the guard is in force while the font is made and is undone only after
  // the font is freed.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_Font> FFont = TG_Varnik::CreateRoot<TGClass_Font>();
};

TEST_F(FontStyleTest, DefaultsAndCharSetAfterConstruction) {
  EXPECT_EQ(FFont->FontSize(), 8);
  EXPECT_TRUE(FFont->Transparent());
  EXPECT_EQ(FFont->BackColor(), 0xFFFFFF);
  EXPECT_EQ(FFont->FontCharSet(), 1);
  // A fresh font is needed to see the default name, since the fixture has renamed FFont.
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_Font>()->FontName(), "Arial");
  EXPECT_EQ(FFont->GetUserClassName(), "Font");
  EXPECT_EQ(FFont->GetImageIndex(), 26);
}

TEST_F(FontStyleTest, DeviceFontDescription) {
  const TWO_System page = A4Page707();
  // One pixel covers 10000 world units here, so the 8 pt height rounds to 0 pixels. The
  // description answers -2 instead, as it does for size 0.
  const TWO_System tiny(0, 0, 100000, 100000, 0, 0, 10, 10, false, UnFit);
  const struct {
    std::uint16_t Size;
    const TWO_System* World;
    std::int32_t Height;
  } cases[] = {
      {8, nullptr, -11},  // MulDiv(8, 96, 72) = 10.67 rounds to 11
      {8, &page, -10},    // ConWS(-11 x 2.7) on 2.97 units a pixel
      {10, nullptr, -13},
      {0, nullptr, -2},
      {8, &tiny, -2},     // converts to 0
  };
  for (const auto& c : cases) {
    FFont->SetFontSize(c.Size);
    EXPECT_EQ(FFont->DeviceFontDescription(c.World, false).Height, c.Height) << c.Size;
  }
  // A face name holds at most 31 characters, the room a GDI LOGFONT leaves beside the terminator,
  // so 40 are cut to 31.
  FFont->SetFontName(std::string(40, 'x'));
  FFont->SetFontBold(true);
  FFont->SetFontAngle(450);
  EXPECT_EQ(FFont->DeviceFontDescription(nullptr, false).FaceName, std::string(31, 'x'));
  EXPECT_EQ(FFont->DeviceFontDescription(nullptr, false).Weight, 700);
  // The angle reaches the description only when the second argument asks for it; 450 is 45 degrees
  // in tenths.
  EXPECT_EQ(FFont->DeviceFontDescription(nullptr, false).Escapement, 0);
  EXPECT_EQ(FFont->DeviceFontDescription(nullptr, true).Escapement, 450);
}

TEST_F(FontStyleTest, SelectionPutsBackWhatItReplacedButTheAlignment) {
  for (const bool transparent : {true, false}) {
    TMeasuringContext dc;
    const TFont callerFont = CreateFont({"DejaVu Sans", -20});
    dc.SelectFont(callerFont);
    dc.SetTextColor(0x123456);
    dc.SetBkColor(0x654321);
    dc.SetBkMode(OPAQUE);
    FFont->SetTransparent(transparent);
    FFont->SetFontColor(0x0000FF);
    FFont->SetBackColor(0x00FF00);
    FFont->SetTextAlign(TA_CENTER | TA_BOTTOM);
    {
      // The selection is released by ReleaseFont, again by Release, and then destroyed at the end
      // of the block. The caller's values checked below must survive all three.
      TSelectedFont selection = FFont->SelectFont(nullptr, dc, false, false);
      EXPECT_EQ(dc.State().Font, selection.Font());
      EXPECT_EQ(dc.State().TextColor, 0x0000FF);
      EXPECT_EQ(dc.State().BackgroundMode, transparent ? TRANSPARENT : OPAQUE);
      // A transparent font leaves the caller's background colour as it is; only an opaque one
      // brings its own.
      EXPECT_EQ(dc.State().BackgroundColor, transparent ? 0x654321 : 0x00FF00);
      TGClass_Font::ReleaseFont(selection);
      selection.Release();  // a second release changes nothing
    }
    EXPECT_EQ(dc.State().Font, callerFont);
    EXPECT_EQ(dc.State().TextColor, 0x123456);
    EXPECT_EQ(dc.State().BackgroundColor, 0x654321);
    EXPECT_EQ(dc.State().BackgroundMode, OPAQUE);
    // The font's alignment outlives the selection, so a caller that needs its former alignment has
    // to set it again itself.
    EXPECT_EQ(dc.State().TextAlign, TA_CENTER | TA_BOTTOM);
  }
}

TEST_F(FontStyleTest, MeasuringInWorldUnits) {
  TMeasuringContext dc;
  const TWO_System page = A4Page707();
  const TSelectedFont selection = FFont->SelectFont(&page, dc, false, false);
  // Starting from 5 shows that the empty text writes zeros and does not simply leave the arguments
  // untouched.
  std::int32_t x = 5;
  std::int32_t y = 5;
  FFont->GetDCTextExtend(page, dc, "", x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 0);
  FFont->GetDCTextExtend(page, dc, "Label", x, y);
  EXPECT_EQ(x, RoundHalfEvenInt32(GetTextExtentPoint(dc, "Label").Width * page.WorldXS));
  // The height is scaled by the horizontal factor WorldXS, just as the width is.
  EXPECT_EQ(y, RoundHalfEvenInt32(GetTextMetrics(dc).Height * page.WorldXS));
  // A world far smaller than a pixel still measures 1 x 1.
  const TWO_System fine(0, 0, 1, 1, 0, 0, 10000, 10000, false, UnFit);
  // A pixel is 0.0001 world units here, so both sizes would round to 0; a text that is not empty
  // is raised to 1 x 1, while the empty text above stays at 0.
  FFont->GetDCTextExtend(fine, dc, "i", x, y);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 1);
}

TEST_F(FontStyleTest, LineHeightIsCellHeightPlusLeadingWithoutAngle) {
  EXPECT_EQ(FFont->GetLineHighPixels(nullptr), 12);  // 8 pt, h = -11
  const TWO_System page = A4Page707();
  EXPECT_EQ(FFont->GetLineHighPixels(&page), 11);  // h = -10
  // 11 pixels x 2.97 units = 32.67, rounded to 33.
  EXPECT_EQ(FFont->GetLineHighWorld(page), 33);
  FFont->SetFontAngle(900);
  // The height is that of the unturned line, so an upright font needs the same line distance as a
  // level one.
  EXPECT_EQ(FFont->GetLineHighPixels(nullptr), 12);
  FFont->SetFontAngle(0);
  FFont->SetFontName("Arial");  // through its substitute
  EXPECT_EQ(FFont->GetLineHighPixels(nullptr), 12);
}

TEST_F(FontStyleTest, AnglePolygons) {
  // Half of 100 x 20 is 50 x 10, and the block reaches one further on each side: 51 x 11. A
  // quarter turn takes a corner (x, y) to (y, -x), so (-51, -11) becomes (-11, 51). The corners
  // keep their order through the turn, which is why the first one no longer is the top left.
  const struct {
    std::uint16_t Angle;
    TGLBT_TextPol Poly;
    TRect32 Box;
  } cases[] = {
      {0, {{{-51, -11}, {51, -11}, {51, 11}, {-51, 11}}}, {-51, -11, 51, 11}},
      // 90 degrees: cos truncates to 0, the block stands upright.
      {900, {{{-11, 51}, {-11, -51}, {11, -51}, {11, 51}}}, {-11, -51, 11, 51}},
  };
  for (const auto& c : cases) {
    FFont->SetFontAngle(c.Angle);
    TGLBT_TextPol poly;
    TRect32 box;
    FFont->CalcAnglePoly(100, 20, 0, 0, poly, box);
    EXPECT_EQ(poly, c.Poly) << c.Angle;
    EXPECT_EQ(box, c.Box) << c.Angle;
  }
}

TEST_F(FontStyleTest, AnglePredicatesMarkupAndAttachment) {
  // Angles are tenths of a degree. A full turn of 3600 counts as neither inclined nor upright,
  // like 0, but DrawMultiLineText still turns its anchors about the centre, as
  // RotatedAnchorsAndExport shows.
  const struct {
    std::uint16_t Angle;
    bool Schraeg;
    bool Senkrecht;
  } angles[] = {{0, false, false}, {450, true, false}, {900, false, true}, {2700, false, true}, {3600, false, false}};
  for (const auto& c : angles) {
    FFont->SetFontAngle(c.Angle);
    EXPECT_EQ(FFont->IstSchraeg(), c.Schraeg) << c.Angle;
    EXPECT_EQ(FFont->IstSenkrecht(), c.Senkrecht) << c.Angle;
  }
  // Closing tags come in the reverse order of the opening ones, so the markup nests properly. 15
  // sets all four style bits.
  const struct {
    std::uint8_t Style;
    const char* Start;
    const char* End;
  } styles[] = {{0, "", ""},
                {TGClass_Font::fsBold | TGClass_Font::fsUnderline, "<b><u>", "</u></b>"},
                {15, "<b><i><u><s>", "</s></u></i></b>"}};
  for (const auto& c : styles) {
    FFont->SetFontStyle(c.Style);
    // The strings start filled to show that the call replaces them and does not append, even when
    // the style has no tags.
    std::string start = "x";
    std::string end = "y";
    FFont->GetHTMLFontStyle(start, end);
    EXPECT_EQ(start, c.Start);
    EXPECT_EQ(end, c.End);
  }
  // The points are numbered by rows as in DXF: 1 to 3 along the top, 7 to 9 along the bottom, each
  // from left to right. The baseline counts as the bottom row, so with TA_CENTER it gives 7 + 1 =
  // 8.
  const struct {
    std::uint16_t Align;
    std::int32_t Point;
  } aligns[] = {{0, 1}, {TA_CENTER, 2}, {TA_RIGHT, 3}, {TA_BOTTOM, 7}, {TA_BASELINE | TA_CENTER, 8}, {TA_RIGHT | 8, 9}};
  for (const auto& c : aligns) {
    FFont->SetTextAlign(c.Align);
    EXPECT_EQ(FFont->DXFAttachmentpoint(), c.Point) << c.Align;
  }
  // The special vertical alignment takes the place of the high byte, and the low byte stays:
  // 0x0102 with 3 becomes 0x0302.
  FFont->SetTextAlign(0x0102);
  FFont->SetSpecialVerAlign(3);
  EXPECT_EQ(FFont->TextAlign(), 0x0302);
}

TEST(TextLinesTest, SplitAtCrLfAndCrLf) {
  // CR followed by LF is one break, and a break at the very end opens no further line. So
  // "a\r\n\r\nb" has an empty line in the middle, "a\r\n" is one line, "\n" is one empty line and
  // the empty text has none.
  const struct {
    const char* Text;
    std::vector<std::string> Lines;
  } cases[] = {
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}}, {"a\r\n", {"a"}}, {"a\r\n\r\nb", {"a", "", "b"}}, {"\n", {""}}, {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitTextLines(c.Text), c.Lines) << c.Text;
}

TEST_F(FontStyleTest, WrapEdgeCases) {
  TMeasuringContext dc;
  const TSelectedFont selection = FFont->SelectFont(nullptr, dc, false, false);
  // Limits are measured at run time, so the cases test the exact edge whatever the face's widths
  // are: twoWords just fits, one pixel less does not.
  const std::int32_t twoWords = Width(dc, "alpha beta");
  // The blank at a break is dropped, any blank before it stays on the line. In "alpha  beta" the
  // prefix "alpha " measures no more than "alpha" once trimmed, so it fits and the second blank
  // becomes the break. A first word that is too wide is taken whole, so every wrap moves forward.
  const struct {
    const char* Text;
    std::int32_t Available;
    std::vector<std::string> Lines;
  } cases[] = {
      {"alpha beta gamma", twoWords, {"alpha beta", "gamma"}},  // equal fits
      {"alpha beta be", twoWords - 1, {"alpha", "beta be"}},
      {"extraordinarily", 5, {"extraordinarily"}},              // one word overflows
      {"alpha  beta", Width(dc, "alpha") + 1, {"alpha ", "beta"}},  // two blanks: an empty word
      {"tiny words", 1, {"tiny", "words"}},                     // none fits: the first word
      {"alpha beta   ", twoWords, {"alpha beta   "}},           // measured right-trimmed
      {"alpha beta gamma", kUnlimitedTextWidth, {"alpha beta gamma"}},
  };
  for (const auto& c : cases) EXPECT_EQ(WrapTextLines(dc, c.Text, c.Available), c.Lines) << c.Text;
}

TEST_F(FontStyleTest, LinearWrapEqualsPrefixesMeasuredAlone) {
  const TMeasuredAlone alone;
  const struct {
    const char* Text;
    bool NeedsShaping;  // then the cache measures each prefix whole
  } texts[] = {
      {"The quick brown fox jumps over the lazy dog and keeps running along the river bank", false},
      {"Grundwasser  angetroffen bei 3,20 m unter Gelände;\tabgebohrt\r\nzweite Zeile mit  doppelten  Blanks", false},
      {"Sehr lange Wörter wie Donaudampfschifffahrtsgesellschaft bleiben ganz", false},
      {"  führende Blanks und Tabulatoren\t\t am Ende   ", false},
      // Joined letters, right to left.
      {"مياه جوفية على عمق ثلاثة أمتار تحت سطح الأرض عند الحفر", true},
      {"מי תהום נמצאו בעומק שלושה מטרים מתחת לפני הקרקע", true},
      // Vowel signs around their consonants, in a face that may lack them.
      {"भूजल तीन मीटर की गहराई पर मिला और कुआँ भर गया", true},
      // Decomposed umlauts: a combining mark on the letter before it.
      {"Gela\u0308nde u\u0308ber dem Grundwasserspiegel mit Ko\u0308rnung", true},
  };
  for (const char* face : {"Liberation Sans", "Times New Roman", "Tahoma", "DejaVu Sans"}) {
    TMeasuringContext dc;
    FFont->SetFontName(face);
    const TSelectedFont selection = FFont->SelectFont(nullptr, dc, false, false);
    for (const auto& [text, needsShaping] : texts) {
      // This checks the samples themselves: a text that fell in the other group would no longer
      // exercise the way of measuring it is here for.
      EXPECT_EQ(TextNeedsShaping(text), needsShaping) << text;
      // 31 widths from 10 to 400 pixels, from narrower than a single long word to several words a
      // line.
      for (std::int32_t width = 10; width <= 400; width += 13) {
        // The wrap with every prefix measured alone is the reference. The cache and the device's
        // measurer may get their widths in one go, yet must break at the same places.
        const std::vector<std::string> measuredAlone = WrapTextLines(dc, text, width, alone);
        EXPECT_EQ(WrapTextLines(dc, text, width), measuredAlone) << face << text << width;  // the cache
        EXPECT_EQ(WrapTextLines(dc, text, width, DeviceTextMeasurer()), measuredAlone) << face << text << width;
      }
    }
  }
}

TEST_F(FontStyleTest, AKeptWrapIsTheWrapMadeAgain) {
  TMeasuringContext dc;
  const TSelectedFont selection = FFont->SelectFont(nullptr, dc, false, false);
  // The three blanks after "dog" matter: a line may keep blanks at its end, and only then does a
  // trimmed width differ from an untrimmed one.
  const std::string text = "The quick brown fox jumps over the lazy dog   and keeps running";
  for (const std::int32_t width : {40, 90, 200, kUnlimitedTextWidth}) {
    const TWrappedTextHandle kept = WrappedText(dc, text, width);
    EXPECT_EQ(kept->Lines, WrapTextLines(dc, text, width)) << width;
    ASSERT_EQ(kept->Widths.size(), kept->Lines.size());
    for (std::size_t i = 0; i < kept->Lines.size(); ++i) {
      // Widths are kept for the line without its trailing blanks, while Lines and the glyph runs
      // below keep them.
      EXPECT_EQ(kept->Widths[i], Width(dc, TrimRight(kept->Lines[i]))) << width << " " << i;
      const TGlyphRunHandle run = CachedLineRun(dc, *kept, i);
      EXPECT_EQ(run->Glyphs, CachedGlyphRun(dc, kept->Lines[i])->Glyphs) << width << " " << i;
      // Handles are compared here and not contents, so the second call must give back the very
      // same run. The check on the wrap below works the same way.
      EXPECT_EQ(CachedLineRun(dc, *kept, i), run) << "kept with the wrap";
    }
    EXPECT_EQ(WrappedText(dc, text, width), kept) << "found again " << width;
  }
  // Another measurer's wrap is made every time; the cache's goes with the cache.
  EXPECT_NE(WrappedText(dc, text, 90, DeviceTextMeasurer()), WrappedText(dc, text, 90, DeviceTextMeasurer()));
  // This handle is still read after the cache is cleared. Holding it also keeps the old wrap
  // alive, so the new one cannot turn up at the same address and pass for it.
  const TWrappedTextHandle before = WrappedText(dc, text, 90);
  ClearFontMetricsCache();
  const TWrappedTextHandle after = WrappedText(dc, text, 90);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->Lines, before->Lines);
}

class MultiLineTextTest : public FontStyleTest {
 protected:
  // Rect and DiffToStart go in and come out: the first brings the origin and the width limit and
  // returns the space used, the second says where to continue.
  std::int32_t Draw(std::string_view Text, TRect32& Rect, std::int32_t MaxLines, std::int32_t& DiffToStart,
                    const TGClass_Line* ZLine = nullptr) {
    // The font must be selected before drawing, with the same world as the call, because the lines
    // are measured in the device's current font. It is released when Draw returns.
    const TSelectedFont selection = FFont->SelectFont(&FWorld, FDC, false, false);
    return FFont->DrawMultiLineText(FDC, FWorld, nullptr, 1, Text, {0, 0, 500, 0}, Rect, false, MaxLines, 0, 0, 1, 1,
                                    ZLine, DiffToStart);
  }

  // With one world unit a pixel, results compare directly with line heights in pixels.
  TWO_System FWorld = Identity();
  TStateRecordingContext FDC;
};

TEST_F(MultiLineTextTest, LinesLimitedAndContinued) {
  const std::int32_t line = FFont->GetLineHighPixels(&FWorld);
  TRect32 rect{10, 20, kUnlimitedTextWidth, 0};
  // Carried from call to call: 0 starts at the first line, 2 after two lines means the third comes
  // next, and -1 means nothing is left.
  std::int32_t diff = 0;
  EXPECT_EQ(Draw("1\r2\r3\r4\r5", rect, 2, diff), 2 * line);
  EXPECT_EQ(diff, 2);
  EXPECT_EQ(rect.bottom, 20 + 2 * line);
  // The previous call wrote its own extent into the rectangle, so it is set up again.
  rect = {10, 20, kUnlimitedTextWidth, 0};
  EXPECT_EQ(Draw("1\r2\r3\r4\r5", rect, -1, diff), 3 * line);
  EXPECT_EQ(diff, -1);
  rect = {10, 20, 99, 99};
  // Entering with -1 draws nothing and returns 0, and the rectangle shrinks to its top left
  // corner.
  EXPECT_EQ(Draw("1\r2", rect, -1, diff), 0);
  EXPECT_EQ(rect, (TRect32{10, 20, 10, 20}));
}

TEST_F(MultiLineTextTest, WideWordWidensTheRectangle) {
  TMeasuringContext measure;
  const TSelectedFont selection = FFont->SelectFont(&FWorld, measure, false, false);
  const std::int32_t wide = Width(measure, "Unterbrechungslos");
  // Ten pixels cannot hold the word, and the wrap never splits one, so the right edge has to move
  // out. With left at 0 it equals the word's width.
  TRect32 rect{0, 0, 10, 0};
  std::int32_t diff = 0;
  Draw("Unterbrechungslos", rect, -1, diff);
  EXPECT_EQ(rect.right, wide);
}

TEST_F(MultiLineTextTest, BottomAlignedSeparatorsUnderAllButTheLast) {
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  for (const std::uint16_t align : {std::uint16_t{TA_BOTTOM}, std::uint16_t{TA_TOP}}) {
    // The recorded figures pile up in the context, so each alignment starts with an empty list.
    FDC.Drawn.clear();
    FFont->SetTextAlign(align);
    TRect32 rect{0, 0, kUnlimitedTextWidth, 0};
    std::int32_t diff = 0;
    Draw("a\rb\rc", rect, -1, diff, line.get());
    EXPECT_EQ(FDC.Drawn.size(), 2u) << align;
    const std::int32_t height = FFont->GetLineHighPixels(&FWorld);
    // Bottom: under lines 1 and 2; top: above lines 2 and 3. Both first at one line's height.
    const std::int32_t firstY = height;
    ASSERT_FALSE(FDC.Drawn.empty());
    EXPECT_EQ(FDC.Drawn[0].Figure.Points[0], (TPoint32{0, firstY}));
    // The separator spans 0 to 500, the rectangle Draw passes for the whole cell, and not the
    // width of the text.
    EXPECT_EQ(FDC.Drawn[0].Figure.Points[1], (TPoint32{500, firstY}));
  }
  // A line of style 0 draws no separators at all, though a line object is passed.
  line->SetStyle(0);
  FDC.Drawn.clear();
  TRect32 rect{0, 0, kUnlimitedTextWidth, 0};
  std::int32_t diff = 0;
  Draw("a\rb\rc", rect, -1, diff, line.get());
  EXPECT_TRUE(FDC.Drawn.empty());
}

TEST_F(MultiLineTextTest, CallersSelectionStaysAsItWas) {
  TLogPen dashed;
  dashed.Style = PS_DASH;
  dashed.Width = 3;
  dashed.Color = 0x112233;
  const TPen pen = CreatePen(dashed);
  const TBrush brush = CreateBrush({BS_SOLID, 0x445566});
  FDC.SelectPen(pen);
  FDC.SelectBrush(brush);
  FDC.SetTextColor(0x010203);
  FDC.SetBkColor(0x040506);
  FDC.SetBkMode(OPAQUE);
  const TFont callerFont = FDC.State().Font;
  // An opaque font also sets background colour and mode, so there is more to put back than with a
  // transparent one.
  FFont->SetTransparent(false);
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  TRect32 rect{0, 0, 40, 0};
  std::int32_t diff = 0;
  {
    const TSelectedFont selection = FFont->SelectFont(&FWorld, FDC, false, false);
    // A copy of the state, not a reference, so that drawing cannot change what it is compared
    // with. Two levels are checked: after drawing the font's selection still holds, after the
    // block the caller's values are back.
    const TDeviceState during = FDC.State();
    FFont->DrawMultiLineText(FDC, FWorld, nullptr, 1, "one two three four", {0, 0, 100, 0}, rect, false, -1, 0, 0, 1,
                             1, line.get(), diff);
    EXPECT_EQ(FDC.State().Font, during.Font);
    EXPECT_EQ(FDC.State().TextColor, during.TextColor);
    EXPECT_EQ(FDC.State().BackgroundColor, during.BackgroundColor);
    EXPECT_EQ(FDC.State().BackgroundMode, during.BackgroundMode);
  }
  EXPECT_EQ(FDC.State().Pen, pen);
  EXPECT_EQ(FDC.State().Brush, brush);
  EXPECT_EQ(FDC.State().Font, callerFont);
  EXPECT_EQ(FDC.State().TextColor, 0x010203);
  EXPECT_EQ(FDC.State().BackgroundColor, 0x040506);
  EXPECT_EQ(FDC.State().BackgroundMode, OPAQUE);
}

// Exports each line's anchor, so rotation can be read off.
TEST_F(MultiLineTextTest, RotatedAnchorsAndExport) {
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  const std::int32_t height = FFont->GetLineHighPixels(&FWorld);
  // The 100 x 40 block turns about its centre. At 3600 the left anchor lies 50 left and 20 above
  // (1000, 500), at (950, 480). At 900 a centred anchor is 0 across and 20 above, and a quarter
  // turn takes (0, -20) to (-20, 0), giving (480, 500). At angle 0 the centre plays no part and
  // the rectangle's corner is the anchor.
  const struct {
    std::uint16_t Angle;
    std::uint16_t Align;
    TPoint32 First;
  } cases[] = {
      {0, TA_LEFT, {0, 0}},
      {3600, TA_LEFT, {1000 - 50, 500 - (20 - 0)}},  // not inclined, yet turned: cos 1, sin ~0
      {900, TA_CENTER, {500 - 20, 500}},              // u = 20: x = DrehCX - u, y = DrehCY
  };
  for (const auto& c : cases) {
    // The group serves all cases, so the last one's texts are freed; otherwise the count of 2 and
    // index 0 would refer to old lines.
    group->Elements()->FreeAll();
    FFont->SetFontAngle(c.Angle);
    FFont->SetTextAlign(c.Align);
    TRect32 rect{0, 0, kUnlimitedTextWidth, 0};
    std::int32_t diff = 0;
    // Selected only after angle and alignment are set, since the selection is made from the font
    // as it is at that moment.
    const TSelectedFont selection = FFont->SelectFont(&FWorld, FDC, false, false);
    const TPoint32 centre = c.Angle == 3600 ? TPoint32{1000, 500} : TPoint32{500, 500};
    FFont->DrawMultiLineText(FDC, FWorld, group.get(), 4, "a\rb", {}, rect, false, -1, centre.x, centre.y, 100, 40,
                             nullptr, diff);
    ASSERT_EQ(group->Elements()->Count(), 2) << c.Angle;
    auto* first = MemberAs<TGClass_GrfExpText>(*group->Elements(), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "a");
    EXPECT_EQ(first->GrfExpBaseInfo()->Layer(), 4);
    EXPECT_EQ((TPoint32{first->PointValue(0), first->PointValue(1)}), c.First) << c.Angle;
    auto* font = dynamic_cast<TGClass_Font*>(first->Font());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->FontAngle(), c.Angle);
    auto* second = MemberAs<TGClass_GrfExpText>(*group->Elements(), 1);
    // Only without turning does the second line lie straight below the first, one line height
    // down.
    if (c.Angle == 0) {
      EXPECT_EQ(second->PointValue(1), height);
    }
  }
}

TEST_F(FontStyleTest, CharSetsOfTheFace) {
  std::vector<TFontCharSetEntry> sets;
  // An empty face name gives an empty list rather than the charsets of a substitute.
  FFont->SetFontName("");
  FFont->GetFontCharSets(sets);
  EXPECT_TRUE(sets.empty());
  FFont->SetFontName("DejaVu Sans");
  FFont->GetFontCharSets(sets);
  ASSERT_FALSE(sets.empty());
  // The strict comparison checks two things: the entries are sorted by script, and no script
  // appears twice.
  for (std::size_t i = 1; i < sets.size(); ++i) EXPECT_LT(sets[i - 1].Script, sets[i].Script);
  const auto has = [&](std::uint8_t set) {
    for (const auto& entry : sets) if (entry.CharSet == set) return true;
    return false;
  };
  EXPECT_TRUE(has(0));
  EXPECT_TRUE(has(204));
  const std::size_t count = sets.size();
  FFont->GetFontCharSets(sets);  // no charset twice
  EXPECT_EQ(sets.size(), count);
}

TEST_F(FontStyleTest, ClassStreamRoundTrips) {
  FFont->SetFontStyle(TGClass_Font::fsItalic | TGClass_Font::fsStrikeOut);
  FFont->SetFontAngle(450);
  FFont->SetTextAlign(TA_RIGHT | TA_BOTTOM);
  FFont->SetBackColor(0x0000FF);
  // Run while the charset is still 1. With 204 the loaded font would hold 1 and write different
  // bytes.
  ExpectByteExactRoundTrips(*FFont);
  // A stored charset becomes 1 on load.
  FFont->SetFontCharSet(204);
  auto loaded = StreamRoundTrip(*FFont);
  EXPECT_EQ(loaded->FontCharSet(), 1);
  EXPECT_FALSE(loaded->LegacyCyrillic());  // read as UTF-16, not from an 8-bit stream
}

}  // namespace
}  // namespace varnik
