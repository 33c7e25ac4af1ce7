// The text element drawn: pages of 200 x 100 units at one pixel per unit, played into rasters and
// compared with what the element's geometry says; what is drawn where nothing may be; export
// groups; RTF texts through the registered renderer; and the background switch per thread.
#include <gtest/gtest.h>

#include <atomic>
#include <bit>
#include <functional>
#include <thread>
#include <vector>

#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterContext.h"
#include "graphics/documents/GraphicsServices.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/tests/TextElementTestSupport.h"
#include "model/documents/RtfText.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {
namespace {

constexpr std::uint16_t kLeft = 0, kRight = kTextAlignRightBit, kCentre = kTextAlignCenterBits;
constexpr std::uint16_t kBottom = kTextAlignBottomBit;
constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kBlue = 0xFF0000;

class TextElementDrawingTest : public TextElementTestBase {
 protected:
  // Calculated on its page, then drawn into the test page and played.
  static std::unique_ptr<TRasterPlayer> Drawn(TGClass_DrawText& AText) {
    AText.CalcDraw(nullptr);
    return Played(*Recorded(AText));
  }
  static TRect32 Inflated(const TRect32& R, std::int32_t D) { return {R.left - D, R.top - D, R.right + D, R.bottom + D}; }
  static bool Inside(const TRect32& Inner, const TRect32& Outer) {
    return Inner.left >= Outer.left && Inner.top >= Outer.top && Inner.right <= Outer.right &&
           Inner.bottom <= Outer.bottom;
  }
  // The runs of rows that hold ink, as (first row, row after the last).
  static std::vector<std::pair<std::int32_t, std::int32_t>> InkBands(const TRasterPlayer& Raster) {
    std::vector<std::pair<std::int32_t, std::int32_t>> bands;
    for (std::int32_t y = 0; y < Raster.Height(); ++y) {
      bool ink = false;
      for (std::int32_t x = 0; x < Raster.Width() && !ink; ++x) ink = Raster.Pixel(x, y) != kTextWhite;
      if (!ink) continue;
      if (!bands.empty() && bands.back().second == y)
        bands.back().second = y + 1;
      else
        bands.emplace_back(y, y + 1);
    }
    return bands;
  }
};

TEST_F(TextElementDrawingTest, TheInkStaysInsideTheDeviceExtent) {
  const struct {
    std::string Text;
    std::uint16_t Align, Angle;
    bool WordBreak;
  } cases[] = {
      {"Bohrung Hg", kLeft, 0, false},       {"Bohrung Hg", kRight | kBottom, 0, false},
      {"Ton\\Schluff", kCentre, 0, false},   {"Ton Schluff Kies Sand", kLeft, 0, true},
      {"Hg", kLeft, 900, false},             {"Hg", kRight | kBottom, 2700, false},
      {"Sand Kies", kCentre, 1800, false},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText(c.Text, c.WordBreak ? 10 : 40, 15, c.WordBreak ? 150 : 70, 30);
    text.GetFont()->SetTextAlign(c.Align);
    text.GetFont()->SetFontAngle(c.Angle);
    text.TextParams()->SetWordBreak(c.WordBreak);
    const std::unique_ptr<TRasterPlayer> raster = Drawn(text);
    const std::optional<TRect32> ink = InkBox(*raster);
    ASSERT_TRUE(ink) << c.Text;
    EXPECT_TRUE(Inside(*ink, Inflated(PageWorld().ConWRect(text.ExtR), 1)))
        << c.Text << " " << c.Angle << ": ink " << ink->left << "," << ink->top << "," << ink->right << ","
        << ink->bottom << " extent " << text.ExtR.left << "," << text.ExtR.top << "," << text.ExtR.right << ","
        << text.ExtR.bottom;
  }
}

TEST_F(TextElementDrawingTest, ABackslashDrawsTwoLinesOneLineHeightApart) {
  TGClass_DrawText& text = *AddText("A\\B", 40, 10);
  const std::unique_ptr<TRasterPlayer> raster = Drawn(text);
  const auto bands = InkBands(*raster);
  ASSERT_EQ(bands.size(), 2u);
  const TWO_System world = PageWorld();
  EXPECT_EQ(bands[1].first - bands[0].first, text.GetFont()->GetLineHighPixels(&world));
}

TEST_F(TextElementDrawingTest, RightAlignedInkEndsAtTheAnchor) {
  for (const std::string_view word : {"Kies", "Ton", "Sand"}) {
    TGClass_DrawText& text = *AddText("");
    TRecordingContext page(kTextPageWidth, kTextPageHeight);
    text.AlignedTextOut(&page, nullptr, PageWorld(), Pass(), kRight, false, 150, 30, word, false);
    const std::optional<TRect32> ink = InkBox(*Played(*page.Finish()));
    ASSERT_TRUE(ink) << word;
    EXPECT_LE(ink->right, 151) << word;
    EXPECT_GE(ink->right, 148) << word;
  }
}

TEST_F(TextElementDrawingTest, NothingIsDrawnWhereTheTextIsNotShown) {
  // An empty text is a "?" on the screen alone.
  TGClass_DrawText& empty = *AddText("");
  empty.CalcDraw(nullptr);
  EXPECT_TRUE(Recorded(empty, GLDT_Printer)->Primitives().empty());
  EXPECT_TRUE(Recorded(empty, GLDT_HTML)->Primitives().empty());
  EXPECT_FALSE(Recorded(empty, GLDT_Screen)->Primitives().empty());
  EXPECT_FALSE(empty.CalcOK);
  // A text the portal page writes as a div is not in the page's image.
  TGClass_DrawText& div = *AddText("Sand");
  div.TextRenderOptions()->SetTextRenderType(ptro_html);
  div.CalcDraw(nullptr);
  EXPECT_TRUE(Recorded(div, GLDT_HTML)->Primitives().empty());
  EXPECT_FALSE(Recorded(div, GLDT_Printer)->Primitives().empty());
  EXPECT_TRUE(div.CalcOK);
  // Outside a graphic nothing at all.
  auto loose = TG_Varnik::CreateRoot<TGClass_DrawText>();
  loose->TextParams()->SetText("Sand");
  EXPECT_TRUE(Recorded(*loose)->Primitives().empty());
}

TEST_F(TextElementDrawingTest, TheBackgroundAndTheBorderFillTheFrameRectangle) {
  TGClass_DrawText& text = *AddText("Sand", 40, 20);
  text.GetFont()->SetTransparent(false);
  text.GetFont()->SetBackColor(kRed);
  text.TextFrame()->SetMargins(3, 2, 5, 4);
  const std::unique_ptr<TRasterPlayer> plain = Drawn(text);
  // A world rectangle covers the pixels of its right and bottom edge too.
  const TRect32 frameEdges = PageWorld().ConWRect(text.GetTextFrameRectangle());
  const TRect32 frame{frameEdges.left, frameEdges.top, frameEdges.right + 1, frameEdges.bottom + 1};
  EXPECT_EQ(InkBox(*plain, kRed), frame);
  // Every pixel of the box is background or ink, and none beyond it is drawn.
  EXPECT_EQ(InkBox(*plain), frame);

  text.TextFrame()->TextBorder()->SetStyle(1);
  text.TextFrame()->TextBorder()->SetColor(kBlue);
  const std::unique_ptr<TRasterPlayer> bordered = Drawn(text);
  EXPECT_EQ(InkBox(*bordered, kBlue), frame);
  for (std::int32_t x = frame.left; x < frame.right; ++x) {
    EXPECT_EQ(bordered->Pixel(x, frame.top), kBlue) << x;
    EXPECT_EQ(bordered->Pixel(x, frame.bottom - 1), kBlue) << x;
  }
  // Without the switch the element paints no box: the font's own cell background is all.
  SetGlobalTextOpaqueRect(0);
  text.TextFrame()->TextBorder()->SetStyle(0);
  const std::unique_ptr<TRasterPlayer> cells = Drawn(text);
  SetGlobalTextOpaqueRect(1);
  const std::optional<TRect32> red = InkBox(*cells, kRed);
  ASSERT_TRUE(red);
  EXPECT_TRUE(Inside(*red, PageWorld().ConWRect(text.ExtR)));
}

TEST_F(TextElementDrawingTest, ExportGroupsForBackgroundsAndSeveralLines) {
  const struct {
    std::string Text;
    bool Transparent, BuildExpGroup, Group;
  } cases[] = {
      {"Sand", true, true, false},
      {"Sand", false, true, true},
      {"Ton\\Schluff", true, true, true},
      {"Ton\\Schluff", true, false, false},
  };
  for (const auto& c : cases) {
    TGClass_DrawText& text = *AddText(c.Text);
    text.GetFont()->SetTransparent(c.Transparent);
    text.BuildExpGroup = c.BuildExpGroup;
    text.CalcDraw(nullptr);
    auto root = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    text.DrawToDevice(nullptr, root.get(), PageWorld(), Pass(GLDT_DXF));
    const TGClass_GrfExpElements& elements = *FindGrfExpElements(root.get());
    ASSERT_GE(elements.Count(), 1) << c.Text;
    const auto* group = dynamic_cast<const TGClass_GrfExpGroup*>(elements.At(0));
    EXPECT_EQ(group != nullptr, c.Group) << c.Text << " " << c.Transparent;
    if (group != nullptr) {
      EXPECT_EQ(group->GrfExpBaseInfo()->Name(), text.GetUserClassName());
    }
  }
}

TEST_F(TextElementDrawingTest, AnRtfTextDrawsItsNoticeThroughTheRenderer) {
  RegisterGraphicsServices();
  TGClass_DrawText& text = *AddText(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Arial;}}\f0\fs20 Kies})", 10, 10, 180, 20);
  text.TextParams()->SetAsRTF(true);
  text.CalcDraw(nullptr);
  EXPECT_EQ(text.OutPutText, "please do not use RTF texts for web purpose");
  EXPECT_GT(text.YWide(), 0);
  EXPECT_EQ(text.MinYWide(), text.YWide());
  const std::unique_ptr<TRasterPlayer> raster = Played(*Recorded(text));
  const std::optional<TRect32> ink = InkBox(*raster);
  ASSERT_TRUE(ink);
  EXPECT_TRUE(Inside(*ink, Inflated(PageWorld().ConWRect(text.ExtR), 1)));
  RegisterRtfRenderer(nullptr);
}

TEST_F(TextElementDrawingTest, OneThreadSwitchingTheBackgroundOffLeavesAnothersBackgrounds) {
  const auto draw = [](TGClass_Graphic& AGraphic) {
    TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
    TGClass_DrawText* text = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawText>(objects));
    text->SetLayer(1);
    text->TextParams()->SetText("Sand");
    text->GetFont()->SetTransparent(false);
    text->GetFont()->SetBackColor(kRed);
    text->TextFrame()->SetMargins(4, 4, 4, 4);
    text->SetElementPosition(40, 20, 50, 20);
    text->CalcDraw(nullptr);
    return Played(*Recorded(*text))->Image();
  };
  const TBitmap reference = draw(*FGraphic);
  constexpr int kRounds = 40;
  std::atomic<int> differing = 0;
  std::thread withBackground([&] {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    for (int i = 0; i < kRounds; ++i) {
      const TBitmap image = draw(*graphic);
      for (std::int32_t y = 0; y < image.Height(); ++y)
        for (std::int32_t x = 0; x < image.Width(); ++x)
          if (image.Pixel(x, y) != reference.Pixel(x, y)) {
            ++differing;
            y = image.Height();
            break;
          }
    }
  });
  std::thread withoutBackground([&] {
    SetGlobalTextOpaqueRect(0);
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    for (int i = 0; i < kRounds; ++i) draw(*graphic);
  });
  withBackground.join();
  withoutBackground.join();
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(GlobalTextOpaqueRect(), 1);
}

// A page of single- and three-line texts, upright and turned, with backgrounds and borders, in
// every alignment, as the recording holds it byte for byte: drawing keeps what the calculation
// measured, and what it records must not depend on what an earlier drawing left behind, on
// either of two worlds in turn.
TEST_F(TextElementDrawingTest, APageOfTextsRecordsTheSameBytesEveryTime) {
  struct TKind {
    const char* Text;
    std::uint16_t Angle;
    bool WordBreak;
  };
  const TKind kinds[] = {{"B12 12.5 m", 0, false},     {"B12 12.5 m", 450, false},
                         {"B12 12.5 m", 900, false},   {"B12\\Tiefe 12.5 m\\Sand, schluffig", 0, false},
                         {"B12\\Tiefe 12.5 m\\Sand", 300, false}, {"Sand, schluffig, kiesig", 0, true}};
  std::int32_t n = 0;
  for (std::uint16_t align = 0; align <= 14; ++align) {
    for (const TKind& kind : kinds) {
      TGClass_DrawText& text = *AddText(kind.Text, 20 + (n % 12) * 150, 20 + (n / 12) * 120, 120, 30);
      TGClass_Font& font = *text.GetFont();
      font.SetTextAlign(align);
      font.SetFontAngle(kind.Angle);
      text.TextParams()->SetWordBreak(kind.WordBreak);
      if (n % 2 == 1) {
        font.SetTransparent(false);
        font.SetBackColor(static_cast<std::int32_t>(0x40A0E0 + n));
      }
      if (n % 3 == 0) {
        text.TextFrame()->SetMargins(2, 1, 3, 2);
        text.TextFrame()->TextBorder()->SetStyle(1);
        text.TextFrame()->TextBorder()->SetColor(kBlue);
      }
      ++n;
    }
  }
  for (std::int32_t i = 0; i < FGraphic->GraphicObjects()->Count(); ++i)
    dynamic_cast<TGClass_DrawText&>(*FGraphic->GraphicObjects()->ElementAt(i)).CalcDraw(nullptr);
  const TWO_System coarse(0, 1000, 2000, 0, 0, 500, 1000, 0, true, Center);
  const TWO_System fine(0, 1000, 2000, 0, 0, 1414, 2828, 0, true, Center);
  std::string stored;
  const auto recorded = [&](const TWO_System& World) {
    TRecordingContext dc(2828, 1414);
    for (std::int32_t i = 0; i < FGraphic->GraphicObjects()->Count(); ++i)
      dynamic_cast<TGClass_DrawText&>(*FGraphic->GraphicObjects()->ElementAt(i)).DrawToDevice(&dc, nullptr, World, Pass());
    std::string bytes = WriteEmf(*dc.Finish(), {0, 0, 2828, 1414});
    // What the drawing leaves in the position records is stored with the page.
    for (std::int32_t i = 0; i < FGraphic->GraphicObjects()->Count(); ++i) {
      const auto& text = dynamic_cast<const TGClass_DrawText&>(*FGraphic->GraphicObjects()->ElementAt(i));
      stored += std::to_string(text.XPos()) + ' ' + std::to_string(text.YPos()) + ' ' + std::to_string(text.XWide()) +
                ' ' + std::to_string(text.YWide()) + ' ' + std::to_string(text.RXPos()) + ' ' +
                std::to_string(text.RYPos()) + ' ' + std::to_string(text.RXWide()) + ' ' +
                std::to_string(text.RYWide()) + ' ' + std::to_string(text.MinXWide()) + ' ' +
                std::to_string(text.MinYWide()) + '\n';
    }
    // FNV-1a of the bytes as recorded before the drawing kept the calculation's measure.
    return RecordedBytesHash(bytes);
  };
  const auto storedHash = [&] {
    const std::uint64_t hash = RecordedBytesHash(stored);
    stored.clear();
    return hash;
  };
  const std::uint64_t coarseFirst = recorded(coarse);
  EXPECT_EQ(recorded(coarse), coarseFirst);
  const std::uint64_t fineFirst = recorded(fine);
  EXPECT_EQ(recorded(fine), fineFirst);
  EXPECT_EQ(recorded(coarse), coarseFirst);
  EXPECT_EQ(coarseFirst, 3794598969661027243ull);
  EXPECT_EQ(fineFirst, 11196208250952999115ull);
  EXPECT_EQ(storedHash(), 11655851438453178900ull);
}

// A text drawn once and changed before it is drawn again records what the same text changed
// before its first drawing records: the kept measure and glyph run do not outlive the font, text,
// width or world they were made with, nor does the colour of the drawing before.
TEST_F(TextElementDrawingTest, AChangeBetweenDrawingsIsMeasuredAnew) {
  struct TCase {
    const char* Name;
    const char* Text;
    bool WordBreak;
    std::function<void(TGClass_DrawText&)> Change;
  };
  const TCase cases[] = {
      {"font size", "B12 12.5 m", false, [](TGClass_DrawText& T) { T.GetFont()->SetFontSize(14); }},
      {"bold", "B12\\Tiefe 12.5 m", false, [](TGClass_DrawText& T) { T.GetFont()->SetFontBold(true); }},
      {"face", "B12 12.5 m", false, [](TGClass_DrawText& T) { T.GetFont()->SetFontName("Courier New"); }},
      {"angle", "B12 12.5 m", false, [](TGClass_DrawText& T) { T.GetFont()->SetFontAngle(450); }},
      {"italic", "B12 12.5 m", false, [](TGClass_DrawText& T) { T.GetFont()->SetFontItalic(true); }},
      {"width", "Sand, schluffig, kiesig, steinig", true,
       [](TGClass_DrawText& T) { T.SetElementPosition(T.XPos(), T.YPos(), 60, T.YWide()); }},
      {"sizes set by hand", "B12 12.5 m", false,
       [](TGClass_DrawText& T) { T.SetElementPosition(T.XPos(), T.YPos(), 7, 3); }},
      {"text", "B12 12.5 m", false,
       [](TGClass_DrawText& T) {
         T.TextParams()->SetText("B13 14.0 m");
         T.CalcDraw(nullptr);
       }},
      {"colour", "B12 12.5 m", false, [](TGClass_DrawText& T) { T.GetFont()->SetFontColor(kRed); }},
  };
  const TWO_System world(0, 1000, 2000, 0, 0, 500, 1000, 0, true, Center);
  const auto recorded = [&](TGClass_DrawText& AText) {
    TRecordingContext dc(1000, 500);
    AText.DrawToDevice(&dc, nullptr, world, Pass());
    return WriteEmf(*dc.Finish(), {0, 0, 1000, 500});
  };
  for (const TCase& c : cases) {
    TGClass_DrawText& drawnBefore = *AddText(c.Text, 100, 100, 120, 30);
    TGClass_DrawText& changedFirst = *AddText(c.Text, 100, 100, 120, 30);
    for (TGClass_DrawText* text : {&drawnBefore, &changedFirst}) {
      text->TextParams()->SetWordBreak(c.WordBreak);
      text->CalcDraw(nullptr);
    }
    recorded(drawnBefore);
    c.Change(drawnBefore);
    c.Change(changedFirst);
    EXPECT_EQ(recorded(drawnBefore), recorded(changedFirst)) << c.Name;
    EXPECT_EQ(drawnBefore.XWide(), changedFirst.XWide()) << c.Name;
    EXPECT_EQ(drawnBefore.YWide(), changedFirst.YWide()) << c.Name;
  }
  // Another world, drawn in between, leaves the first one's drawing as it was.
  TGClass_DrawText& text = *AddText("B12 12.5 m", 100, 100, 120, 30);
  text.GetFont()->SetTextAlign(kCentre);
  text.CalcDraw(nullptr);
  const std::string first = recorded(text);
  TRecordingContext other(100, 100);
  text.DrawToDevice(&other, nullptr, PageWorld(), Pass());
  EXPECT_EQ(recorded(text), first);
}


// A text drawn again after its position, its margins or the page's projection changed leaves in
// its record and extents what a text drawn with the change from the start leaves, bit for bit:
// the world coordinates a drawing writes follow the page, and an unchanged text keeps them.
TEST_F(TextElementDrawingTest, ADrawingLeavesTheWorldCoordinatesOfTheChangedPlace) {
  // The projection's items (class 169): paper position x, world position x, scale x and y.
  constexpr std::int32_t kPaperPosX = 1, kWorldPosX = 3, kScaleX = 5, kScaleY = 6;
  struct TCase {
    const char* Name;
    std::function<void(TGClass_DrawText&)> Change;
  };
  TG_Varnik& projection = *FGraphic->GraphicPage()->ProjectionParams();
  const auto setProjection = [&](std::int32_t PaperPos, double WorldPos, double ScaleX, double ScaleY) {
    projection.SetPVInt32(kPaperPosX, PaperPos);
    projection.SetPVReal(kWorldPosX, WorldPos);
    projection.SetPVReal(kScaleX, ScaleX);
    projection.SetPVReal(kScaleY, ScaleY);
  };
  const TCase cases[] = {
      {"nothing", [](TGClass_DrawText&) {}},
      {"moved", [](TGClass_DrawText& T) { T.SetXPos(T.XPos() + 17); }},
      {"moved up", [](TGClass_DrawText& T) { T.SetYPos(T.YPos() - 5); }},
      {"margins", [](TGClass_DrawText& T) { T.TextFrame()->SetMargins(4, 2, 6, 3); }},
      {"world position", [&](TGClass_DrawText&) { setProjection(0, 1250.5, 1, 1); }},
      {"scales", [&](TGClass_DrawText&) { setProjection(10, 0, 0.25, -2.5); }},
  };
  const TWO_System world(0, 1000, 2000, 0, 0, 500, 1000, 0, true, Center);
  const auto draw = [&](TGClass_DrawText& AText) {
    TRecordingContext dc(1000, 500);
    AText.DrawToDevice(&dc, nullptr, world, Pass());
  };
  const auto placed = [](const TGClass_DrawText& T) {
    const auto bits = [](double V) { return std::to_string(std::bit_cast<std::uint64_t>(V)) + ' '; };
    const auto rect = [](const TRect32& R) {
      return std::to_string(R.left) + ' ' + std::to_string(R.top) + ' ' + std::to_string(R.right) + ' ' +
             std::to_string(R.bottom) + ' ';
    };
    return bits(T.RXPos()) + bits(T.RYPos()) + bits(T.RXWide()) + bits(T.RYWide()) + rect(T.ExtR) +
           rect(T.ScreenRefreshRectangle);
  };
  for (const TCase& c : cases) {
    setProjection(0, 0, 1, 1);
    TGClass_DrawText& drawnBefore = *AddText("B12 12.5 m", 100, 100, 120, 30);
    drawnBefore.CalcDraw(nullptr);
    draw(drawnBefore);
    c.Change(drawnBefore);
    draw(drawnBefore);
    const std::string again = placed(drawnBefore);
    TGClass_DrawText& changedFirst = *AddText("B12 12.5 m", 100, 100, 120, 30);
    setProjection(0, 0, 1, 1);
    changedFirst.CalcDraw(nullptr);
    c.Change(changedFirst);
    draw(changedFirst);
    EXPECT_EQ(again, placed(changedFirst)) << c.Name;
  }
}

}  // namespace
}  // namespace varnik
