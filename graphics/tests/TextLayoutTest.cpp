// The text element as the drawing code's text engine: measuring, texts placed on an anchor, in a
// rectangle and at a point (rotated ones too), the font's alignment put back on every way out,
// and the portal page's div with everything from outside encoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "graphics/device/RasterContext.h"
#include "graphics/tests/TextElementTestSupport.h"
#include "model/documents/RtfText.h"

namespace varnik {
namespace {

constexpr std::uint16_t kLeft = 0, kRight = kTextAlignRightBit, kCentre = kTextAlignCenterBits;
constexpr std::uint16_t kBottom = kTextAlignBottomBit;

class TextLayoutTest : public TextElementTestBase {
 protected:
  // A temporary text element below the graphic, as the drawing code makes one.
  TGClass_DrawText& Engine() {
    FEngine = TG_Varnik::CreateRoot<TGClass_DrawText>();
    auto font = TG_Varnik::CreateRoot<TGClass_Font>();
    font->SetFontSize(8);
    FEngine->PrepareSimpleText(FGraphic.get(), 3, font.get());
    return *FEngine;
  }
  // One line's size at the page world.
  static std::pair<std::int32_t, std::int32_t> Measured(const TGClass_Font& Font, std::string_view Text) {
    std::int32_t w = 0, h = 0;
    Font.GetTextExtend(PageWorld(), Text, w, h);
    return {w, h};
  }

  std::unique_ptr<TGClass_DrawText> FEngine;
};

TEST_F(TextLayoutTest, PrepareSimpleTextAttachesTheEngine) {
  TGClass_DrawText& text = Engine();
  text.TextParams()->SetAsRTF(true);
  auto bold = TG_Varnik::CreateRoot<TGClass_Font>();
  bold->SetFontBold(true);
  text.PrepareSimpleText(FGraphic.get(), 7, bold.get());
  EXPECT_EQ(text.Layer(), 7);
  EXPECT_FALSE(text.AsRTF());
  EXPECT_TRUE(text.GetFont()->FontBold());
  EXPECT_NE(text.GetGraphicPage(), nullptr);
  // Without a font the text keeps its own.
  text.PrepareSimpleText(FGraphic.get(), 7, nullptr);
  EXPECT_TRUE(text.GetFont()->FontBold());
}

TEST_F(TextLayoutTest, MeasuringOneLineAndWrappedTexts) {
  TGClass_DrawText& text = Engine();
  const TWO_System world = PageWorld();
  EXPECT_EQ(text.CalcTextHeight(nullptr, world), text.GetFont()->GetLineHighWorld(world));
  std::int32_t w = 0, h = 0;
  text.CalcTextExtentionWordBreak(nullptr, world, "Ton\rSchluff", 500, w, h);
  EXPECT_EQ(w, Measured(*text.GetFont(), "Schluff").first);
  EXPECT_EQ(h, 2 * text.GetFont()->GetLineHighWorld(world));
  {
    TMeasuringContext dc;
    text.TextParams()->SetWordBreak(false);
    const TSelectedFont selection = text.GetFont()->SelectFont(&world, dc, true, false);
    w = 0;
    text.CalcTextExtentionNoWordBreak(&dc, world, "Schluff", w, h);
  }
  EXPECT_EQ(std::pair(w, h), Measured(*text.GetFont(), "Schluff"));
}

TEST_F(TextLayoutTest, AnAlignedTextStandsOnItsAnchor) {
  const struct {
    std::uint16_t Align;
    bool RightX, CentreX, BottomY;
  } cases[] = {{kLeft, false, false, false}, {kRight, true, false, false}, {kCentre | kBottom, false, true, true}};
  for (const auto& c : cases) {
    TGClass_DrawText& text = Engine();
    text.GetFont()->SetTextAlign(kCentre);
    const auto [w, h] = Measured(*text.GetFont(), "Kies");
    const TRect32 box = text.AlignedTextOut(nullptr, nullptr, PageWorld(), Pass(), c.Align, false, 100, 50, "Kies",
                                            true);
    const std::int32_t left = 100 - (c.RightX ? w : c.CentreX ? w / 2 : 0);
    const std::int32_t top = 50 - (c.BottomY ? h : 0);
    EXPECT_EQ(box, (TRect32{left, top, left + w, top + h})) << c.Align;
    EXPECT_EQ(text.GetFont()->TextAlign(), kCentre) << c.Align;
  }
}

TEST_F(TextLayoutTest, ARectangleTextStandsInsideByItsAlignmentWithoutVerticalCentring) {
  const TRect32 dest{100, 20, 201, 80};
  const struct {
    std::uint16_t Align;
    char Horizontal;  // l, c, r
    bool Bottom;
  } cases[] = {{kLeft, 'l', false}, {kCentre, 'c', false}, {kRight | kBottom, 'r', true}, {kCentre | kBottom, 'c', true}};
  for (const auto& c : cases) {
    TGClass_DrawText& text = Engine();
    const auto [w, h] = Measured(*text.GetFont(), "Kies");
    TRecordingContext page(kTextPageWidth, kTextPageHeight);
    text.RectangleTextOut(&page, nullptr, PageWorld(), Pass(), c.Align, false, dest, "Kies");
    const std::int32_t x = c.Horizontal == 'l' ? 100 : c.Horizontal == 'c' ? 100 + 50 - w / 2 : 201 - w;
    EXPECT_EQ(text.XPos(), x) << c.Align;
    EXPECT_EQ(text.YPos(), c.Bottom ? 80 - h : 20) << c.Align;
    EXPECT_EQ(text.GetFont()->TextAlign(), 0) << c.Align;
    EXPECT_FALSE(page.Finish()->Primitives().empty()) << c.Align;
  }
}

TEST_F(TextLayoutTest, TheAlignmentIsBackAlsoWhenTheLayoutFails) {
  // An RTF text without a registered renderer cannot be measured.
  RegisterRtfRenderer(nullptr);
  TGClass_DrawText& text = Engine();
  text.GetFont()->SetTextAlign(kBottom);
  text.TextParams()->SetAsRTF(true);
  EXPECT_EQ(ExpectVarnikError([&] {
              text.AlignedTextOut(nullptr, nullptr, PageWorld(), Pass(), kRight, false, 0, 0, "x", false);
            }).ID,
            kMsgNoRtfRenderer);
  EXPECT_EQ(text.GetFont()->TextAlign(), kBottom);
  ExpectVarnikError([&] {
    text.RectangleTextOut(nullptr, nullptr, PageWorld(), Pass(), kCentre, false, {0, 0, 100, 50}, "x");
  });
  EXPECT_EQ(text.GetFont()->TextAlign(), kBottom);
}

// The box PointTextOut gives a text of (W, H) at (100, 50), by angle and alignment.
TEST_F(TextLayoutTest, APointTextTakesTheBoxOfItsAngle) {
  const struct {
    std::uint16_t Angle, Align;
    char Left, Top;  // the box's left: X, X - W, X - W / 2 (0, w, h); its top: Y, Y - H, Y - H / 2
  } cases[] = {
      {900, kLeft, '0', 'w'},    {900, kCentre, '0', 'h'},   {900, kRight | kBottom, 'w', '0'},
      {1800, kLeft, 'w', 'w'},   {1800, kCentre | kBottom, 'h', '0'}, {1800, kRight, '0', 'w'},
      {2700, kLeft, 'w', '0'},   {2700, kCentre | kBottom, '0', 'h'}, {2700, kRight, 'w', 'w'},
      {450, kRight, 'h', 'h'},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = Engine();
    text.GetFont()->SetFontAngle(c.Angle);
    text.GetFont()->SetTextAlign(c.Align);
    std::int32_t w = 0, h = 0;
    {
      TMeasuringContext dc;
      const TWO_System world = PageWorld();
      const TSelectedFont selection = text.GetFont()->SelectFont(&world, dc, true, false);
      text.CalcTextExtentionNoWordBreak(&dc, world, "Sand", w, h);
    }
    text.PointTextOut(nullptr, nullptr, PageWorld(), Pass(), 100, 50, "Sand");
    const auto offset = [](char Kind, std::int32_t Full) { return Kind == 'w' ? Full : Kind == 'h' ? Full / 2 : 0; };
    // Placed in the box by the same alignment: a left or top aligned text takes its edge.
    const std::int32_t boxLeft = 100 - offset(c.Left, w), boxTop = 50 - offset(c.Top, h);
    const std::int32_t expectedX = text.GetFont()->TextAlignRight()    ? boxLeft + w - text.XWide()
                                   : text.GetFont()->TextAlignCenter() ? boxLeft + w / 2 - text.XWide() / 2
                                                                       : boxLeft;
    EXPECT_EQ(text.XPos(), expectedX) << c.Angle << " " << c.Align;
    EXPECT_EQ(text.YPos(), text.GetFont()->TextAlignTop() ? boxTop : boxTop + h - text.YWide())
        << c.Angle << " " << c.Align;
  }
}

TEST_F(TextLayoutTest, AnEmptyTextDrawsNothingWhereverItIsPlaced) {
  // The engine still holds a text of its own, which must not stand in for the empty one.
  TGClass_DrawText& text = Engine();
  text.TextParams()->SetText("Kies");
  TRecordingContext page(kTextPageWidth, kTextPageHeight);
  text.PointTextOut(&page, nullptr, PageWorld(), Pass(), 100, 50, "");
  text.AlignedTextOut(&page, nullptr, PageWorld(), Pass(), kRight, false, 100, 50, "", false);
  text.RectangleTextOut(&page, nullptr, PageWorld(), Pass(), kCentre, false, {10, 10, 100, 50}, "");
  text.GetFont()->SetFontAngle(900);
  text.PointTextOut(&page, nullptr, PageWorld(), Pass(), 100, 50, "");
  EXPECT_TRUE(page.Finish()->Primitives().empty());
}

class TextPortalTest : public TextElementTestBase {
 protected:
  // A left-aligned 10-point Arial black text whose extent is (100, 200, 400,
  // 260), a div of the portal page.
  TGClass_DrawText& DivText(std::string_view AText) {
    TGClass_DrawText& text = *AddText(AText, 100, 200, 300, 60);
    text.GetFont()->SetFontSize(10);
    text.TextRenderOptions()->SetTextRenderType(ptro_html);
    return text;
  }
  static TWO_System OneToOne() { return TWO_System(0, 0, 1000, 1000, 0, 0, 1000, 1000, false, UnFit); }
};

TEST_F(TextPortalTest, TheDivOfTheExampleIsExact) {
  TGClass_DrawText& text = DivText("Bohrung <B 12>\\Ton & Schluff");
  EXPECT_EQ(text.PORTAL_RenderDiv(OneToOne()),
            "<div align=left style=\"font-family:Arial; font-size:35px; color:#000000; position:absolute; "
            "top:200px; left:100px; width:300px; height:60px;\">\r\n"
            "Bohrung &lt;B 12&gt;<br>Ton &amp; Schluff\r\n</div>\r\n");
  text.TextRenderOptions()->SetTextRenderType(ptro_image);
  EXPECT_EQ(text.PORTAL_RenderDiv(OneToOne()), "");
}

TEST_F(TextPortalTest, TheDivTakesAlignmentColourAndFontTags) {
  TGClass_DrawText& text = DivText("Sand");
  text.GetFont()->SetTextAlign(kCentre);
  text.GetFont()->SetFontColor(0x0000FF);
  text.GetFont()->SetFontBold(true);
  text.GetFont()->SetFontSize(0);  // at least 2 pixels
  const std::string div = text.PORTAL_RenderDiv(OneToOne());
  EXPECT_TRUE(div.starts_with("<div align=center style=\"font-family:Arial; font-size:2px; color:#FF0000; "))
      << div;
  EXPECT_TRUE(div.ends_with("\">\r\n<b>Sand</b>\r\n</div>\r\n")) << div;
}

TEST_F(TextPortalTest, OutsideValuesStayInsideTheirAttributeAndText) {
  const struct {
    std::string FontName, Text;
    std::uint8_t CharSet;
  } cases[] = {
      {"Arial\" onmouseover=\"alert(1)", "x", 1},
      {"Arial\"><script>alert(1)</script>", "x", 1},
      {"Arial", "<script>alert('x')</script>", 1},
      {"Arial", "\"><script>alert(1)</script>", 204},  // a Cyrillic font's text too
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = DivText(c.Text);
    text.GetFont()->SetFontName(c.FontName);
    text.GetFont()->SetFontCharSet(c.CharSet);
    const std::string div = text.PORTAL_RenderDiv(OneToOne());
    // Two quotes around the style, one tag opened before the text and one closing tag.
    EXPECT_EQ(std::count(div.begin(), div.end(), '"'), 2) << div;
    EXPECT_EQ(std::count(div.begin(), div.end(), '<'), 2) << div;
    EXPECT_EQ(std::count(div.begin(), div.end(), '>'), 2) << div;
    EXPECT_EQ(div.find("<script"), std::string::npos) << div;
  }
  // Cyrillic letters pass unchanged.
  TGClass_DrawText& text = DivText("Глина");
  text.GetFont()->SetFontCharSet(204);
  EXPECT_NE(text.PORTAL_RenderDiv(OneToOne()).find("\r\nГлина\r\n"), std::string::npos);
}

TEST_F(TextPortalTest, WidthAndHeightAreTheLengthsByTheScales) {
  TGClass_DrawText& text = DivText("Sand");
  // The page fitted into the middle of a wider device: the world's origin is not at 0.
  const TWO_System fitted(0, 2970, 2100, 0, 0, 600, 1000, 0, true, Center);
  const std::string div = text.PORTAL_RenderDiv(fitted);
  const std::int32_t width = RoundHalfEvenInt32(300 / fitted.WorldXS);
  const std::int32_t height = RoundHalfEvenInt32(60 / fitted.WorldYS);
  EXPECT_NE(div.find("left:" + std::to_string(fitted.ConWX(100)) + "px; width:" + std::to_string(width) +
                     "px; height:" + std::to_string(height) + "px;"),
            std::string::npos)
      << div;
  EXPECT_NE(fitted.ConWX(400) - fitted.ConWX(100), fitted.ConWX(300)) << "the case the lengths mend";
}

}  // namespace
}  // namespace varnik
