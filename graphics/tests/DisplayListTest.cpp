// The display list as the recording context makes it: interned states, immutability once
// finished, playback order; the line pixel runs; the contexts' metrics; playing into a rectangle.
#include "graphics/device/DisplayList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "graphics/device/ContextPlayer.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/TextRun.h"

using namespace varnik;

namespace {

// Notes each primitive it is handed, with the pen colour of its state.
class TLogPlayer final : public IDisplayListPlayer {
 public:
  std::vector<std::string> Log;
  // The kind is logged as its number and the pen colour in decimal, so a line drawn with colour 7
  // reads "figure 0 pen 7" and a rectangle with colour 9 reads "figure 1 pen 9". State.Pen is
  // dereferenced, so a figure's state must hold a pen.
  void Play(const TDrawState& State, const TFigure& Figure) override {
    Log.push_back("figure " + std::to_string(static_cast<int>(Figure.Kind)) + " pen " +
                  std::to_string(State.Pen->Color));
  }
  void Play(const TDrawState&, const TPixelRun& Run) override {
    Log.push_back("pixels " + std::to_string(Run.Pixels.size()));
  }
  void Play(const TDrawState&, const TTextDraw&) override { Log.push_back("text"); }
  void Play(const TDrawState&, const TBitmapDraw&) override { Log.push_back("bitmap"); }
  void Play(const TDrawState&, const TRegionFill&) override { Log.push_back("region"); }
};

TEST(DisplayList, EqualStatesShareOneRecord) {
  TRecordingContext dc(707, 1000);
  for (int i = 0; i < 10'000; ++i) {
    // Fresh handles of equal value each time: interning compares what they hold.
    dc.SelectPen(CreatePen({PS_SOLID, 1, i % 2 ? 0x0000FF : 0xFF0000, {}}));
    // i % 700 keeps each rectangle on the page: the largest right edge is 699 + 5 = 704, below the
    // width of 707.
    dc.Rectangle(i % 700, 0, i % 700 + 5, 5);
  }
  const TDisplayListPtr list = dc.Finish();
  EXPECT_EQ(list->Primitives().size(), 10'000u);
  // Even i selects 0xFF0000 and odd i 0x0000FF, so 10,000 pen selections leave two distinct
  // states, kept in order of first use by primitives 0 and 1.
  EXPECT_EQ(list->States().size(), 2u);
  EXPECT_EQ(list->StateOf(list->Primitives()[0]).Pen->Color, 0xFF0000);
  EXPECT_EQ(list->StateOf(list->Primitives()[1]).Pen->Color, 0x0000FF);
  EXPECT_EQ(list->Width(), 707);
  EXPECT_EQ(list->Height(), 1000);
}

TEST(DisplayList, FinishedListsDoNotChangeWithTheContext) {
  TRecordingContext dc(100, 100);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectClipRect(TRect32{1, 2, 3, 4});
  dc.Ellipse(0, 0, 10, 10);
  // Finish hands over what was recorded and leaves the context usable. The changes below reuse the
  // same context, so a list sharing its live state would show them.
  const TDisplayListPtr first = dc.Finish();

  dc.SetBkMode(OPAQUE);
  dc.SelectClipRect(std::nullopt);
  dc.SelectPen(StockPen(NULL_PEN));
  const std::vector<TPoint32> pixels{{1, 1}, {2, 2}};
  dc.SetPixels(pixels, 0x00FF00);
  dc.Polygon(pixels);
  const TDisplayListPtr second = dc.Finish();

  ASSERT_EQ(first->Primitives().size(), 1u);
  const TDrawState& state = first->StateOf(first->Primitives()[0]);
  EXPECT_EQ(state.BackgroundMode, TRANSPARENT);
  EXPECT_EQ(state.ClipRect, (TRect32{1, 2, 3, 4}));
  // No pen was selected before the ellipse, so this is the context's initial solid pen. PS_NULL
  // here would mean that the later NULL_PEN had reached the finished list.
  EXPECT_EQ(state.Pen->Style, PS_SOLID);
  EXPECT_EQ(second->Primitives().size(), 2u);
  // Mode, clip and pen all change before the first primitive of the second list and nothing
  // changes between its two, so one state serves both.
  EXPECT_EQ(second->States().size(), 1u);
  // A Finish with nothing recorded since the last one still returns a list, an empty one, and does
  // not repeat the earlier primitives.
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
}

TEST(DisplayList, PlaysInCallOrderWithEachState) {
  TRecordingContext dc;
  dc.SelectPen(CreatePen({PS_SOLID, 1, 7, {}}));
  // MoveTo only sets the starting point and records no primitive, which is why the log below has
  // three entries for the four drawing calls.
  dc.MoveTo(0, 0);
  dc.LineTo(3, 3);
  const std::vector<TPoint32> pixels{{1, 1}, {2, 2}, {3, 3}};
  dc.SetPixels(pixels, 0);
  dc.SelectPen(CreatePen({PS_SOLID, 1, 9, {}}));
  dc.Rectangle(0, 0, 4, 4);
  TLogPlayer player;
  dc.Finish()->Play(player);
  EXPECT_EQ(player.Log, (std::vector<std::string>{"figure 0 pen 7", "pixels 3", "figure 1 pen 9"}));
}

TEST(DisplayList, AChosenPrimitiveRaises) {
  TRecordingContext dc;
  {
    // The argument is the number of primitives let through first: both rectangles are recorded and
    // the ellipse, the third, raises. The inner braces end the hook's life before the last
    // ellipse.
    const TPrimitiveFailure failure(2);
    dc.Rectangle(0, 0, 1, 1);
    dc.Rectangle(0, 0, 2, 2);
    try {
      // Declared inside the try block, so unwinding destroys it before the handler runs. The black
      // pen expected further down shows that the selection is undone on the error path too.
      const TPenSelection pen(dc, StockPen(NULL_PEN));
      dc.Ellipse(0, 0, 3, 3);
      ADD_FAILURE() << "the third primitive was recorded";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 2000);
    }
    EXPECT_EQ(dc.State().Pen, StockPen(BLACK_PEN));
  }
  dc.Ellipse(0, 0, 3, 3);  // the hook has gone
  // Two rectangles and the last ellipse make three; the refused ellipse left nothing in the list.
  EXPECT_EQ(dc.Finish()->Primitives().size(), 3u);
}

TEST(DisplayList, BresenhamRunsLeaveOutTheLastPixel) {
  struct TRun {
    TPoint32 From, To;
    std::vector<TPoint32> Pixels;
  };
  // A run has as many pixels as the longer of its two distances, since the end point is left out
  // and joined lines do not set it twice. From 0,0 to 6,2 the exact heights at x = 1 to 5 are
  // 0.33, 0.67, 1, 1.33 and 1.67, rounded to 0, 1, 1, 1 and 2.
  const std::vector<TRun> runs{
      {{0, 0}, {0, 0}, {}},
      {{0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {{2, 3}, {2, 0}, {{2, 3}, {2, 2}, {2, 1}}},
      {{0, 0}, {3, -3}, {{0, 0}, {1, -1}, {2, -2}}},
      {{0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
      {{5, 5}, {6, 6}, {{5, 5}}},  // a circle of radius 0
  };
  for (const TRun& run : runs) EXPECT_EQ(BresenhamRun(run.From, run.To), run.Pixels) << run.To.x << ", " << run.To.y;
  // Far ends do not overflow.
  EXPECT_EQ(BresenhamRun({INT32_MAX - 2, 0}, {INT32_MAX, 0}).size(), 2u);
}

TEST(DisplayList, ContextsReportTheirMetrics) {
  struct TCap {
    TDeviceCap Index;
    std::int32_t Display, Raster;
  };
  // The sizes in millimetres follow from pixels at 96 per inch, rounded: 1920 * 25.4 / 96 = 508,
  // 1080 gives 285.75 and so 286, 707 gives 187 and 1000 gives 264.6 and so 265.
  const std::vector<TCap> caps{{LOGPIXELSX, 96, 96}, {LOGPIXELSY, 96, 96}, {HORZRES, 1920, 707},
                               {VERTRES, 1080, 1000}, {HORZSIZE, 508, 187},  {VERTSIZE, 286, 265}};
  TMeasuringContext display;
  TRasterContext raster(707, 1000);
  TRecordingContext recording;
  for (const TCap& cap : caps) {
    EXPECT_EQ(display.GetDeviceCaps(cap.Index), cap.Display) << cap.Index;
    EXPECT_EQ(recording.GetDeviceCaps(cap.Index), cap.Display) << cap.Index;
    EXPECT_EQ(raster.GetDeviceCaps(cap.Index), cap.Raster) << cap.Index;
  }
}

TEST(DisplayList, ContextsWithAPageBoundTheirDrawingArea) {
  EXPECT_EQ(TMeasuringContext().DrawingArea(), std::nullopt);
  EXPECT_EQ(TRecordingContext().DrawingArea(), std::nullopt);
  // One missing dimension is enough to leave the context without a drawing area.
  EXPECT_EQ(TRecordingContext(300, 0).DrawingArea(), std::nullopt);
  EXPECT_EQ(TRecordingContext(300, 200).DrawingArea(), (TRect32{0, 0, 300, 200}));
  EXPECT_EQ(TRasterContext(707, 1000).DrawingArea(), (TRect32{0, 0, 707, 1000}));
}

TEST(ContextPlayer, ScalesIntoTheRectangleAndStaysInside) {
  TRecordingContext page(20, 20);
  page.SelectPen(StockPen(NULL_PEN));
  page.SelectBrush(StockBrush(BLACK_BRUSH));
  page.Rectangle(0, 0, 11, 11);
  page.SelectBrush(CreateBrush({BS_SOLID, 0x0000FF, 0, {}}));
  page.Rectangle(15, 15, 40, 40);  // beyond the page
  const TDisplayListPtr list = page.Finish();

  TRasterContext target(80, 80);
  const TPen pen = CreatePen({PS_DASH, 1, 0x00FF00, {}});
  target.SelectPen(pen);
  // A page of 20 goes into a square of 40, so the factor is 2 and the offset 10. The first
  // rectangle's edge at 11 lands on 32, and the second one runs from 40 to 90.
  PlayInto(*list, target, {10, 10, 50, 50});
  EXPECT_EQ(target.State().Pen, pen);  // the target's state comes back
  EXPECT_FALSE(target.State().Clip.has_value());

  struct TPixel {
    std::int32_t X, Y;
    TColorRef Color;
  };
  // With a null pen a rectangle fills one pixel less at the right and bottom, so black ends at 30
  // and 31 is white. The red one would run on to 88 but stops at 49, the last pixel of the
  // destination.
  const std::vector<TPixel> pixels{{10, 10, 0x000000}, {30, 30, 0x000000}, {31, 31, 0xFFFFFF},
                                   {9, 9, 0xFFFFFF},   {40, 40, 0x0000FF}, {49, 49, 0x0000FF},
                                   {50, 49, 0xFFFFFF}, {49, 50, 0xFFFFFF}};
  for (const TPixel& p : pixels) EXPECT_EQ(target.Pixel(p.X, p.Y), p.Color) << p.X << ", " << p.Y;
}

TEST(ContextPlayer, TextIsShapedAgainAtTheScaledFont) {
  TRecordingContext page(100, 100);
  TLogFont font;
  font.FaceName = "Liberation Sans";
  font.Height = -11;
  page.SelectFont(CreateFont(font));
  TextOut(page, 5, 5, "Wavy text");
  const TDisplayListPtr list = page.Finish();

  TRecordingContext target(300, 300);
  PlayInto(*list, target, {0, 0, 300, 300});
  const TDisplayListPtr played = target.Finish();
  ASSERT_EQ(played->Primitives().size(), 1u);
  const auto& original = std::get<TTextDraw>(list->Primitives()[0].Body);
  const auto& scaled = std::get<TTextDraw>(played->Primitives()[0].Body);
  // The factor is 3: the origin 5,5 becomes 15,15 and the font height -11 becomes -33.
  EXPECT_EQ(scaled.Origin, (TPoint32{15, 15}));
  ASSERT_TRUE(scaled.Run && original.Run);
  EXPECT_EQ(scaled.Run->Font->Description().Height, -33);
  // The text is measured anew at the larger font instead of having its old width multiplied, so
  // the result may differ a little from exactly three times.
  EXPECT_NEAR(scaled.Run->Width, 3 * original.Run->Width, 9);
  // The recorded state must carry the same scaled font as the text run, since a player is handed
  // both.
  EXPECT_EQ(played->StateOf(played->Primitives()[0]).Font->Height, -33);
}

}  // namespace
