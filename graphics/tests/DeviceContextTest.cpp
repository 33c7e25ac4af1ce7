// The device context's state rules: defaults of a new context, selections answering the
// previous object, save and restore, selection guards, and the recorded figures.
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace varnik;

namespace {

// The tests drive a recording context and read back its state, its current position and the
// figures it noted, without any real output. Setters answer the value they replace, and the tests
// use this to check the order of changes. Saving puts the state on a stack that restoring takes
// down again, while the guards undo a single selection at the end of a scope. Handles are compared
// by identity, so a restored pen has to be the very object selected before. A scoped hook makes
// the selection of clip regions fail.
TEST(DeviceContext, NewContextIsOpaqueWhiteBlackAndAlternate) {
  TRecordingContext dc;
  const TDeviceState& s = dc.State();
  EXPECT_EQ(s.BackgroundMode, OPAQUE);
  EXPECT_EQ(s.BackgroundColor, 0xFFFFFF);
  EXPECT_EQ(s.TextColor, 0x000000);
  EXPECT_EQ(s.FillMode, ALTERNATE);
  EXPECT_EQ(s.Mix, R2_COPYPEN);
  EXPECT_EQ(s.BrushOrigin, (TPoint32{0, 0}));
  EXPECT_EQ(s.Pen, StockPen(BLACK_PEN));
  EXPECT_EQ(s.Brush, StockBrush(WHITE_BRUSH));
  EXPECT_EQ(s.Font, StockFont(SYSTEM_FONT));
  EXPECT_FALSE(s.Clip.has_value());
  EXPECT_EQ(StockPen(NULL_PEN)->Style, PS_NULL);
  EXPECT_EQ(StockBrush(NULL_BRUSH)->Style, BS_NULL);
  // Stock pens and brushes share one range of numbers, so a brush's number asked as a pen finds
  // nothing rather than some default pen.
  EXPECT_EQ(StockPen(WHITE_BRUSH), nullptr);
}

TEST(DeviceContext, SelectingAndSettingAnswerThePrevious) {
  TRecordingContext dc;
  const TPen red = CreatePen({PS_DASH, 1, 0x0000FF, {}});
  const TBrush hatch = CreateBrush({BS_HATCHED, 0x00FF00, 3, {}});
  const TFont arial = CreateFont({"Liberation Sans", -11});
  // Each answer is the object selected just before: first the stock pen of a new context, then
  // red. The replaced object stays usable by its owner.
  EXPECT_EQ(dc.SelectPen(red), StockPen(BLACK_PEN));
  EXPECT_EQ(dc.SelectPen(StockPen(NULL_PEN)), red);
  EXPECT_EQ(dc.SelectBrush(hatch), StockBrush(WHITE_BRUSH));
  EXPECT_EQ(dc.SelectFont(arial), StockFont(SYSTEM_FONT));
  // An empty handle selects nothing.
  EXPECT_EQ(dc.SelectBrush(nullptr), nullptr);
  EXPECT_EQ(dc.State().Brush, hatch);

  EXPECT_EQ(dc.SetTextColor(0x123456), 0x000000);
  // The colour is stored as given, with no range check: -5 is still there in the state below.
  EXPECT_EQ(dc.SetTextColor(-5), 0x123456);
  EXPECT_EQ(dc.SetBkColor(0), 0xFFFFFF);
  EXPECT_EQ(dc.SetBkMode(TRANSPARENT), OPAQUE);
  EXPECT_EQ(dc.SetROP2(R2_NOTXORPEN), R2_COPYPEN);
  EXPECT_EQ(dc.SetPolyFillMode(WINDING), ALTERNATE);
  EXPECT_EQ(dc.SetStretchBltMode(HALFTONE), BLACKONWHITE);
  EXPECT_EQ(dc.SetTextAlign(24), 0u);
  EXPECT_EQ(dc.SetBrushOrg({4, 5}), (TPoint32{0, 0}));
  // The position also follows the rule of the previous value, starting at (0, 0) in a new context.
  EXPECT_EQ(dc.MoveTo(7, 8), (TPoint32{0, 0}));
  EXPECT_EQ(dc.MoveTo(1, 2), (TPoint32{7, 8}));
  const TDeviceState& s = dc.State();
  EXPECT_EQ(s.TextColor, -5);
  EXPECT_EQ(s.BackgroundMode, TRANSPARENT);
  EXPECT_EQ(s.StretchMode, HALFTONE);
  EXPECT_EQ(s.BrushOrigin, (TPoint32{4, 5}));
}

TEST(DeviceContext, SaveAndRestoreByDepthAndBackwards) {
  TRecordingContext dc;
  const TPen red = CreatePen({PS_SOLID, 3, 0x0000FF, {}});
  EXPECT_EQ(dc.SaveDC(), 1);  // defaults
  dc.SelectPen(red);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectClipRect(TRect32{0, 0, 10, 10});
  // The position is part of what is saved, as the check after the second restore shows.
  dc.MoveTo(3, 4);
  EXPECT_EQ(dc.SaveDC(), 2);  // red, transparent, clipped
  dc.SetROP2(R2_XORPEN);
  EXPECT_EQ(dc.SaveDC(), 3);

  // Levels that are not there change nothing.
  for (const int missing : {0, 4, -4}) EXPECT_FALSE(dc.RestoreDC(missing)) << missing;
  EXPECT_EQ(dc.State().Mix, R2_XORPEN);

  // A change after the third save, so that the restore below has something to undo.
  dc.SetROP2(R2_NOP);
  // A negative number counts back from the newest save, so -1 takes the third level off the stack
  // and two remain.
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.State().Mix, R2_XORPEN);
  EXPECT_TRUE(dc.RestoreDC(2));  // back to the second save, popping it
  EXPECT_EQ(dc.State().Mix, R2_COPYPEN);
  EXPECT_EQ(dc.State().Pen, red);
  EXPECT_EQ(dc.State().Clip, (TRect32{0, 0, 10, 10}));
  EXPECT_EQ(dc.CurrentPosition(), (TPoint32{3, 4}));
  // Level 2 was used up by its own restore, so only level 1 is left and -1 now reaches the
  // defaults.
  EXPECT_FALSE(dc.RestoreDC(2));
  EXPECT_TRUE(dc.RestoreDC(-1));
  EXPECT_EQ(dc.State().Pen, StockPen(BLACK_PEN));
  EXPECT_EQ(dc.State().BackgroundMode, OPAQUE);
  EXPECT_FALSE(dc.State().Clip.has_value());
  EXPECT_FALSE(dc.RestoreDC(-1));
  // With the stack empty the count starts again at 1.
  EXPECT_EQ(dc.SaveDC(), 1);
}

TEST(DeviceContext, SelectionGuardsRestoreOnEveryPath) {
  TRecordingContext dc;
  const TPen red = CreatePen({PS_SOLID, 2, 0x0000FF, {}});
  const TBrush black = StockBrush(BLACK_BRUSH);
  {
    // The guards select on construction and put the previous object back on destruction, so they
    // need a name: an unnamed one would end within its own statement.
    const TPenSelection pen(dc, red);
    const TBrushSelection brush(dc, black);
    EXPECT_EQ(dc.State().Pen, red);
    EXPECT_EQ(dc.State().Brush, black);
  }
  EXPECT_EQ(dc.State().Pen, StockPen(BLACK_PEN));
  EXPECT_EQ(dc.State().Brush, StockBrush(WHITE_BRUSH));

  // The exception leaves through both guards, and unwinding destroys them before the checks below.
  EXPECT_THROW(
      {
        const TFontSelection font(dc, CreateFont({"Liberation Serif", 20}));
        const TPenSelection pen(dc, red);
        throw std::runtime_error("drawing failed");
      },
      std::runtime_error);
  EXPECT_EQ(dc.State().Font, StockFont(SYSTEM_FONT));
  EXPECT_EQ(dc.State().Pen, StockPen(BLACK_PEN));

  // A failed selection has nothing to put back.
  { const TPenSelection none(dc, nullptr); }
  EXPECT_EQ(dc.State().Pen, StockPen(BLACK_PEN));
}

TEST(DeviceContext, LinesRunFromTheCurrentPosition) {
  TRecordingContext dc;
  dc.MoveTo(1, 1);
  // Each line starts at the current position and moves it to its end: (1, 1) to (5, 1), then on to
  // (5, 9).
  dc.LineTo(5, 1);
  dc.LineTo(5, 9);
  const std::vector<TPoint32> points{{0, 0}, {2, 2}, {4, 0}};
  dc.Polyline(points);
  EXPECT_EQ(dc.CurrentPosition(), (TPoint32{5, 9}));  // a polyline leaves it
  // Figures are kept in drawing order with their start points; moving alone records none.
  const std::vector<TFigure> expected{{TFigureKind::Line, {{1, 1}, {5, 1}}},
                                      {TFigureKind::Line, {{5, 1}, {5, 9}}},
                                      {TFigureKind::Polyline, points}};
  EXPECT_EQ(dc.Figures(), expected);
}

// A region that cannot be selected leaves the clip as it was, and removing a clip never fails.
TEST(DeviceContext, ClipRegionSelectionFollowsTheFailureHook) {
  TRecordingContext dc;
  const auto first = std::make_shared<const TRegion>(TRegion::FromRect({0, 0, 10, 10}));
  const auto second = std::make_shared<const TRegion>(TRegion::FromRect({5, 5, 20, 20}));
  EXPECT_TRUE(dc.SelectClipRegion(first));
  {
    // While this object lives, selecting a region fails. The first region must stay in force, as
    // the same pointer.
    TClipSelectionFailure failing;
    EXPECT_FALSE(dc.SelectClipRegion(second));
    EXPECT_EQ(dc.State().ClipRegion, first);
    // A rectangle is not subject to the hook and replaces the region, so from here the region is
    // empty and the rectangle is the clip.
    dc.SelectClipRect(TRect32{1, 1, 2, 2});
    EXPECT_FALSE(dc.SelectClipRegion(second));
    EXPECT_EQ(dc.State().Clip, (TRect32{1, 1, 2, 2}));
    EXPECT_EQ(dc.State().ClipRegion, nullptr);
    // An empty region removes the rectangle as well, leaving the context without any clip.
    EXPECT_TRUE(dc.SelectClipRegion(nullptr));
    EXPECT_FALSE(dc.State().Clip.has_value());
  }
  // The hook ended with the block, and the region refused before is now accepted.
  EXPECT_TRUE(dc.SelectClipRegion(second));
  EXPECT_EQ(dc.State().ClipRegion, second);
}

}  // namespace
