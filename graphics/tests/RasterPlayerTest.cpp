// The raster player's pixels: figures, pens, brushes, colours, clips and mixes as the platform
// draws them, the same through a raster context as through record-then-play.
#include "graphics/device/RasterPlayer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/VarnikError.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterContext.h"
#include "graphics/tests/FarCoordinateCases.h"
#include "graphics/device/Region.h"
#include "graphics/device/SystemColors.h"
#include "graphics/device/TextRun.h"

using namespace varnik;

namespace {

// Draws small figures on a 48 by 40 page and compares single pixels with values worked out by
// hand. Table cases are recorded, played into a bitmap and checked there; a direct raster context
// and a second playing of the list are then held to that same bitmap. The later tests need no
// hand-made pixels: polygons are checked against regions and far coordinates against near ones.
// The last two cover refused sizes and the independence of an image taken before more drawing.
constexpr TColorRef kBlack = 0x000000;
constexpr TColorRef kWhite = 0xFFFFFF;
// A TColorRef keeps red in its low byte and blue in the third, so red is 0x0000FF here, while the
// bitmaps below write the same red as 0xFFFF0000.
constexpr TColorRef kRed = 0x0000FF;
constexpr TColorRef kGreen = 0x00FF00;

// All wants every pixel of the area to match and None wants no match. Some wants at least one, so
// it also passes when the whole area matches.
enum class TCount { All, None, Some };

// Pixels of Area (right and bottom excluded) that must, must not, or may only partly be Color.
struct TExpect {
  // CheckExpected reads the area as it stands, without cutting it to the page, so it has to lie
  // inside kWidth by kHeight.
  TRect32 Area;
  TColorRef Color;
  TCount Count = TCount::All;
};

TExpect At(std::int32_t X, std::int32_t Y, TColorRef Color) { return {{X, Y, X + 1, Y + 1}, Color}; }

struct TCase {
  std::string Name;
  // Runs more than once for a case, on a recording and on a raster context, so it must make the
  // same calls each time and carry nothing over from one run to the next.
  std::function<void(TDeviceContext&)> Draw;
  std::vector<TExpect> Expected;
};

constexpr std::int32_t kWidth = 48;
constexpr std::int32_t kHeight = 40;

// The corners are visited so that the edges cross. The path goes round the middle twice, so (20,
// 22) is outside under the alternate rule and inside under the winding rule.
const std::vector<TPoint32> kStar{{20, 0}, {32, 38}, {1, 14}, {39, 14}, {8, 38}};

TPen Pen(std::uint32_t Style, std::int32_t Width = 1, TColorRef Color = kBlack, std::vector<std::uint32_t> Dashes = {}) {
  return CreatePen({Style, Width, Color, std::move(Dashes)});
}

TBrush Brush(std::uint32_t Style, TColorRef Color, std::int32_t Hatch = 0) {
  TLogBrush brush;
  brush.Style = Style;
  brush.Color = Color;
  brush.Hatch = Hatch;
  return CreateBrush(brush);
}

// The parameters hide the Pen and Brush helpers inside this body, so neither helper can be called
// here.
void Select(TDeviceContext& DC, TPen Pen, TBrush Brush) {
  DC.SelectPen(std::move(Pen));
  DC.SelectBrush(std::move(Brush));
}

// The table is built on the first call and shared afterwards. Each Draw starts on a fresh white
// page with a thin black pen, so a case sets just what differs from the starting state, and a
// pixel expected white is one that nothing touched.
const std::vector<TCase>& Cases() {
  static const std::vector<TCase> cases{
      {"OutlineColumnsLAndRMinusOne",
       [](TDeviceContext& dc) {
         // The right and bottom edges are excluded: Rectangle(2, 2, 8, 6) has its outline in
         // columns 2 and 7 and rows 2 and 5, which leaves columns 3 to 6 and rows 3 to 4 for the
         // red fill.
         dc.SelectBrush(Brush(BS_SOLID, kRed));
         dc.Rectangle(2, 2, 8, 6);
       },
       {At(2, 3, kBlack), At(7, 3, kBlack), At(8, 3, kWhite), At(3, 3, kRed), At(6, 4, kRed), At(3, 2, kBlack),
        At(3, 5, kBlack), At(3, 6, kWhite), At(1, 3, kWhite)}},
      {"NullPenFillsOneUnitLessRightAndBelow",
       [](TDeviceContext& dc) {
         // Without an outline the fill stops one unit earlier still: the same rectangle now covers
         // columns 2 to 6 and rows 2 to 4. Many later cases use the null pen, which is why their
         // rectangles are one larger than the area they expect.
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kRed));
         dc.Rectangle(2, 2, 8, 6);
         dc.Ellipse(20, 2, 30, 12);
       },
       {{{2, 2, 7, 5}, kRed}, At(7, 3, kWhite), At(3, 5, kWhite), At(24, 10, kRed), At(24, 11, kWhite),
        At(29, 6, kWhite), At(20, 6, kRed)}},
      {"LinesLeaveOutTheirLastPixel",
       [](TDeviceContext& dc) {
         dc.MoveTo(1, 1);
         dc.LineTo(6, 1);
         dc.MoveTo(0, 4);
         dc.LineTo(4, 8);
         // Only the end of the whole path is left out. The corner (20, 10) ends the first leg but
         // starts the second, so it is black, while (20, 20) stays white.
         const std::vector<TPoint32> path{{10, 10}, {20, 10}, {20, 20}};
         dc.Polyline(path);
       },
       {{{1, 1, 6, 2}, kBlack}, At(6, 1, kWhite), At(0, 4, kBlack), At(3, 7, kBlack), At(4, 8, kWhite),
        {{10, 10, 21, 11}, kBlack}, {{20, 10, 21, 20}, kBlack}, At(20, 20, kWhite)}},
      {"CircleOfRadiusZeroIsOnePixel",
       [](TDeviceContext& dc) {
         // A diagonal of one step: the start pixel is drawn, and the end pixel is left out as for
         // any line.
         dc.MoveTo(5, 5);
         dc.LineTo(6, 6);
       },
       {At(5, 5, kBlack), At(6, 6, kWhite), At(4, 4, kWhite), {{0, 0, kWidth, kHeight}, kBlack, TCount::Some}}},
      {"QuarterArcRunsCounterClockwiseFromRightToTop",
       [](TDeviceContext& dc) { dc.Arc({0, 0, 21, 21}, {30, 10}, {10, -10}); },
       {{{11, 0, 21, 10}, kBlack, TCount::Some}, {{0, 0, 10, 10}, kBlack, TCount::None},
        {{0, 11, 21, 21}, kBlack, TCount::None}}},
      {"EqualRadialsDrawTheWholeEllipse",
       [](TDeviceContext& dc) { dc.Arc({0, 0, 21, 21}, {30, 10}, {30, 10}); },
       {{{11, 0, 21, 10}, kBlack, TCount::Some}, {{0, 0, 10, 10}, kBlack, TCount::Some},
        {{0, 11, 10, 21}, kBlack, TCount::Some}, {{11, 11, 21, 21}, kBlack, TCount::Some},
        {{5, 5, 16, 16}, kBlack, TCount::None}}},
      {"StarAlternateLeavesTheCentre",
       [](TDeviceContext& dc) {
         // No fill mode is set, so this case also fixes alternate as the starting mode.
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kBlack));
         dc.Polygon(kStar);
       },
       {At(20, 22, kWhite), At(20, 5, kBlack), At(5, 15, kBlack)}},
      {"StarWindingFillsTheCentre",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kBlack));
         dc.SetPolyFillMode(WINDING);
         dc.Polygon(kStar);
       },
       {At(20, 22, kBlack), At(20, 5, kBlack), At(5, 15, kBlack)}},
      {"HatchRunsOnAcrossTouchingRectangles",
       [](TDeviceContext& dc) {
         // Hatch 1 gives vertical lines in the columns divisible by 8. The second rectangle starts
         // at column 12, yet its lines fall at 16 and 24 and column 12 stays white: the pattern
         // hangs on the page, not on the figure.
         Select(dc, Pen(PS_NULL), Brush(BS_HATCHED, kBlack, 1));
         dc.Rectangle(0, 0, 13, 9);
         dc.Rectangle(12, 0, 30, 9);
         // Hatch 2 is diagonal and black where x minus y is a multiple of 8: (17, 25) gives -8 and
         // is black, (12, 21) gives -9 and is white.
         dc.SelectBrush(Brush(BS_HATCHED, kBlack, 2));
         dc.Rectangle(0, 20, 13, 29);
         dc.Rectangle(12, 20, 30, 29);
       },
       {{{0, 0, 1, 8}, kBlack}, {{8, 0, 9, 8}, kBlack}, {{16, 0, 17, 8}, kBlack}, {{24, 0, 25, 8}, kBlack},
        {{12, 0, 13, 8}, kWhite}, {{1, 0, 8, 8}, kBlack, TCount::None}, At(17, 25, kBlack), At(12, 21, kWhite),
        At(16, 24, kBlack), At(13, 22, kWhite)}},
      {"OpaqueHatchPaintsTheBackground",
       [](TDeviceContext& dc) {
         // Hatch 0 colours rows 0, 8 and so on. The background mode is left as it starts, opaque,
         // so the rows between take the green.
         Select(dc, Pen(PS_NULL), Brush(BS_HATCHED, kBlack, 0));
         dc.SetBkColor(kGreen);
         dc.Rectangle(0, 0, 17, 17);
       },
       {{{0, 0, 16, 1}, kBlack}, {{0, 1, 16, 8}, kGreen}, {{0, 8, 16, 9}, kBlack}}},
      {"TransparentHatchLeavesTheBackgroundUntouched",
       [](TDeviceContext& dc) {
         // Red goes down first so that an untouched gap can be told from a painted one: rows 1 to
         // 7 must stay red, neither green nor white.
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kRed));
         dc.Rectangle(0, 0, 17, 17);
         dc.SelectBrush(Brush(BS_HATCHED, kBlack, 0));
         dc.SetBkColor(kGreen);
         dc.SetBkMode(TRANSPARENT);
         dc.Rectangle(0, 0, 17, 17);
       },
       {{{0, 0, 16, 1}, kBlack}, {{0, 1, 16, 8}, kRed}}},
      {"PatternSetBitsTakeTheTextColour",
       [](TDeviceContext& dc) {
         TLogBrush brush;
         brush.Style = BS_PATTERN;
         // The top bit is the leftmost pixel, so this pattern has one set pixel, in the corner of
         // each 8 by 8 tile.
         brush.Pattern = {0x80, 0, 0, 0, 0, 0, 0, 0};
         Select(dc, Pen(PS_NULL), CreateBrush(brush));
         dc.SetTextColor(kRed);
         dc.SetBkColor(kGreen);
         // The origin moves the tile corner to (2, 3), so the set pixel shows there and again at
         // (10, 11), while (0, 0) falls on a clear bit and takes the background.
         dc.SetBrushOrg({2, 3});
         dc.Rectangle(0, 0, 17, 17);
       },
       {At(2, 3, kRed), At(10, 11, kRed), At(0, 0, kGreen), At(3, 3, kGreen), At(2, 4, kGreen)}},
      {"OpaqueDashGapsTakeTheBackground",
       [](TDeviceContext& dc) {
         // A thin dashed pen runs 18 pixels on and 6 off, so the line is black in columns 0 to 17,
         // green in 18 to 23 and black again from 24.
         dc.SelectPen(Pen(PS_DASH, 1, kBlack));
         dc.SetBkColor(kGreen);
         dc.MoveTo(0, 2);
         dc.LineTo(47, 2);
       },
       {{{0, 2, 18, 3}, kBlack}, {{18, 2, 24, 3}, kGreen}, {{24, 2, 42, 3}, kBlack}, {{42, 2, 46, 3}, kGreen}}},
      {"TransparentDashGapsStayUntouched",
       [](TDeviceContext& dc) {
         // Dots are 3 pixels on and 3 off. The green is set to show that a transparent gap ignores
         // it.
         dc.SelectPen(Pen(PS_DOT, 1, kBlack));
         dc.SetBkColor(kGreen);
         dc.SetBkMode(TRANSPARENT);
         dc.MoveTo(0, 2);
         dc.LineTo(47, 2);
       },
       {{{0, 2, 3, 3}, kBlack}, {{3, 2, 6, 3}, kWhite}, {{6, 2, 9, 3}, kBlack}}},
      {"DashPatternRunsOnAlongAPolyline",
       [](TDeviceContext& dc) {
         dc.SelectPen(Pen(PS_DASH, 1, kBlack));
         dc.SetBkMode(TRANSPARENT);
         // The first leg uses 10 of the dash's 18 pixels, columns 0 to 9. The other 8 run down
         // from the corner, rows 2 to 9, then come 6 of gap, and the next dash starts at row 16. A
         // pattern restarted at the corner would stay black down to row 19.
         const std::vector<TPoint32> path{{0, 2}, {10, 2}, {10, 30}};
         dc.Polyline(path);
       },
       {{{0, 2, 10, 3}, kBlack}, {{10, 2, 11, 10}, kBlack}, {{10, 10, 11, 16}, kWhite}, At(10, 16, kBlack)}},
      {"DashDotAndDashDotDotCountPixels",
       [](TDeviceContext& dc) {
         dc.SetBkColor(kGreen);
         // Both patterns repeat after 24 pixels: 9 on, 6 off, 3 on, 6 off for the first, and 9 on
         // followed by 3 off, 3 on, 3 off, 3 on, 3 off for the second. The line ends before column
         // 47, which stays white.
         for (const auto& [style, y] : {std::pair{PS_DASHDOT, 2}, std::pair{PS_DASHDOTDOT, 6}}) {
           dc.SelectPen(Pen(style, 1, kBlack));
           dc.MoveTo(0, y);
           dc.LineTo(47, y);
         }
       },
       {{{0, 2, 9, 3}, kBlack}, {{9, 2, 15, 3}, kGreen}, {{15, 2, 18, 3}, kBlack}, {{18, 2, 24, 3}, kGreen},
        {{24, 2, 33, 3}, kBlack}, {{33, 2, 39, 3}, kGreen}, {{39, 2, 42, 3}, kBlack}, {{42, 2, 47, 3}, kGreen},
        {{0, 6, 9, 7}, kBlack}, {{9, 6, 12, 7}, kGreen}, {{12, 6, 15, 7}, kBlack}, {{15, 6, 18, 7}, kGreen},
        {{18, 6, 21, 7}, kBlack}, {{21, 6, 24, 7}, kGreen}, {{24, 6, 33, 7}, kBlack}, {{33, 6, 36, 7}, kGreen},
        {{36, 6, 39, 7}, kBlack}, {{39, 6, 42, 7}, kGreen}, {{42, 6, 45, 7}, kBlack}, {{45, 6, 47, 7}, kGreen},
        At(47, 2, kWhite), At(47, 6, kWhite)}},
      // The second dash starts one unit past the corner, not at it: the pattern runs on.
      {"GeometricDashesRunOnAlongAPolyline",
       [](TDeviceContext& dc) {
         // A geometric dash of 4 units covers 5 pixels, as its ends reach half a pixel past the
         // centres, so 3 white pixels remain of each gap. Dashes start every 8 units along the
         // path: the corner lies at 7, so the second starts at (7, 6) and the third at (7, 14).
         dc.SelectPen(Pen(PS_GEOMETRIC | PS_USERSTYLE, 1, kBlack, {4, 4}));
         const std::vector<TPoint32> path{{0, 5}, {7, 5}, {7, 30}};
         dc.Polyline(path);
       },
       {{{0, 5, 5, 6}, kBlack}, {{5, 5, 8, 6}, kWhite}, {{7, 6, 8, 11}, kBlack}, {{7, 11, 8, 14}, kWhite},
        {{7, 15, 8, 19}, kBlack}, {{7, 19, 8, 22}, kWhite}}},
      {"WideGeometricGapsAreNeverPainted",
       [](TDeviceContext& dc) {
         dc.SelectPen(Pen(PS_GEOMETRIC | PS_USERSTYLE, 1, kBlack, {4, 4}));
         // The background mode is opaque here, yet the gaps must stay white: unlike the thin
         // cosmetic pens above, a geometric pen leaves its gaps alone.
         dc.SetBkColor(kGreen);
         dc.MoveTo(0, 5);
         dc.LineTo(40, 5);
       },
       {{{0, 5, 5, 6}, kBlack}, {{5, 5, 8, 6}, kWhite}, At(9, 5, kBlack)}},
      {"AllZeroDashesDrawSolid",
       [](TDeviceContext& dc) {
         // Dashes and gaps of no length would never advance along the line, so such a pen has to
         // draw as a solid one.
         dc.SelectPen(Pen(PS_GEOMETRIC | PS_USERSTYLE, 1, kBlack, {0, 0}));
         dc.MoveTo(0, 5);
         dc.LineTo(40, 5);
       },
       {{{0, 5, 40, 6}, kBlack}}},
      {"WidthZeroDrawsOneUnit",
       [](TDeviceContext& dc) {
         // Both kinds of pen are tried, and the rows on either side must stay white. The end
         // columns are left unchecked, since the two kinds need not end alike.
         dc.SelectPen(Pen(PS_SOLID, 0, kBlack));
         dc.MoveTo(0, 5);
         dc.LineTo(20, 5);
         dc.SelectPen(Pen(PS_GEOMETRIC, 0, kBlack));
         dc.MoveTo(0, 15);
         dc.LineTo(20, 15);
       },
       {{{1, 5, 19, 6}, kBlack}, {{1, 4, 19, 5}, kWhite}, {{1, 6, 19, 7}, kWhite}, {{1, 15, 19, 16}, kBlack},
        {{1, 14, 19, 15}, kWhite}, {{1, 16, 19, 17}, kWhite}}},
      {"PlainStylesWiderThanOneDrawSolid",
       [](TDeviceContext& dc) {
         // The dash style has no effect at width 3: the line is unbroken, over rows 4 to 6 around
         // y = 5.
         dc.SelectPen(Pen(PS_DASH, 3, kBlack));
         dc.MoveTo(2, 5);
         dc.LineTo(40, 5);
       },
       {{{3, 4, 39, 7}, kBlack}}},
      {"SystemColourResolvesThroughTheScheme",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, SystemColor(15)));
         dc.Rectangle(0, 0, 10, 10);
         // The high byte 0x7F marks no system colour and is dropped, which leaves plain red.
         dc.SelectBrush(Brush(BS_SOLID, static_cast<TColorRef>(0x7F0000FF)));
         dc.Rectangle(10, 0, 20, 10);
       },
       {{{0, 0, 9, 9}, 0xF0F0F0}, {{10, 0, 19, 9}, kRed}}},
      {"ClipRectangleKeepsTheOutsideUntouched",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kBlack));
         dc.SelectClipRect(TRect32{5, 5, 10, 10});
         dc.Rectangle(0, 0, 20, 20);
       },
       {{{5, 5, 10, 10}, kBlack}, At(4, 5, kWhite), At(10, 9, kWhite), At(9, 10, kWhite)}},
      {"FarCoordinatesAreClippedNotWrapped",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kRed));
         // The polygon is 2^31 units wide, one more than a signed 32-bit integer holds, so a width
         // worked out in 32 bits would overflow. On the page it must fill each row from 20 down.
         const std::vector<TPoint32> huge{{-(1 << 30), 20}, {1 << 30, 20}, {1 << 30, 1 << 30}, {-(1 << 30), 1 << 30}};
         dc.Polygon(huge);
         dc.SelectPen(StockPen(BLACK_PEN));
         dc.MoveTo(-2'000'000'000, 5);
         dc.LineTo(2'000'000'000, 5);
         dc.SelectPen(Pen(PS_SOLID, 3, kBlack));
         dc.MoveTo(-2'000'000'000, 12);
         dc.LineTo(2'000'000'000, 12);
       },
       {{{0, 20, kWidth, kHeight}, kRed}, {{0, 5, kWidth, 6}, kBlack}, {{0, 11, kWidth, 14}, kBlack},
        {{0, 15, kWidth, 20}, kWhite}}},
      {"ExclusiveOrTwiceCancels",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_SOLID, 1, kRed), Brush(BS_HATCHED, kGreen, 5));
         // Mixing by exclusive or twice restores a pixel, whatever was drawn in between. The page
         // returns to white only if both passes touch exactly the same pixels with the same
         // colours, outline, hatch and gaps included.
         dc.SetROP2(R2_XORPEN);
         for (int i = 0; i < 2; ++i) {
           dc.Rectangle(3, 3, 30, 30);
           dc.Ellipse(10, 10, 40, 35);
         }
       },
       {{{0, 0, kWidth, kHeight}, kWhite}}},
      {"NotXorOfBlackInvertsTheScreen",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kRed));
         dc.Rectangle(0, 0, 11, 11);
         // With a black brush this mix leaves the inverse of what is on the page: red 0x0000FF
         // becomes 0xFFFF00 and white becomes black. The second rectangle starts at column 5 to
         // cover both.
         dc.SetROP2(R2_NOTXORPEN);
         dc.SelectBrush(StockBrush(BLACK_BRUSH));
         dc.Rectangle(5, 0, 21, 11);
       },
       {{{0, 0, 5, 10}, kRed}, {{5, 0, 10, 10}, 0xFFFF00}, {{10, 0, 20, 10}, kBlack}}},
      {"RegionsClipAndFill",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kBlack));
         dc.SelectClipRegion(std::make_shared<const TRegion>(TRegion::FromEllipse({0, 0, 20, 20})));
         dc.Rectangle(0, 0, 30, 30);
         // Lifts the clip; otherwise the region filled next, from column 30, would fall outside
         // the ellipse and not show.
         dc.SelectClipRect(std::nullopt);
         // A region fills its whole rectangle, up to column 39 and row 9, without the unit that
         // Rectangle loses under a null pen.
         dc.FillRegion(std::make_shared<const TRegion>(TRegion::FromRect({30, 0, 40, 10})), Brush(BS_SOLID, kRed));
       },
       {At(10, 10, kBlack), At(0, 0, kWhite), At(19, 10, kBlack), At(20, 10, kWhite), At(25, 10, kWhite),
        {{30, 0, 40, 10}, kRed}, At(40, 5, kWhite)}},
      {"BitmapsAreBlitted",
       [](TDeviceContext& dc) {
         auto red = std::make_shared<TBitmap>(4, 4, TPixelFormat::Rgb24, 0xFFFF0000);
         dc.BitBlt({2, 2, 6, 6}, red, {0, 0}, 0x00CC0020);
         auto pair = std::make_shared<TBitmap>(2, 1, TPixelFormat::Rgb24, 0xFFFF0000);
         // Bitmap pixels have red in the third byte, but the key colour passed below is a
         // TColorRef. Both name the same green, so this pixel is skipped and (11, 10) stays white.
         pair->SetPixel(1, 0, 0xFF00FF00);
         dc.TransparentBlt({10, 10, 12, 11}, pair, {0, 0, 2, 1}, kGreen);
         // The recording keeps what the bitmap held when it was drawn.
         red->Fill(0xFF00FF00);
       },
       {{{2, 2, 6, 6}, kRed}, At(6, 6, kWhite), At(1, 2, kWhite), At(10, 10, kRed), At(11, 10, kWhite)}},
      {"SrcAndKeepsTheCommonBits",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kRed));
         dc.Rectangle(0, 0, 11, 21);
         // The source has green and blue set. Over red no bit is common and the result is black;
         // over the white page the source itself remains, 0xFFFF00 as a TColorRef.
         auto cyan = std::make_shared<TBitmap>(20, 10, TPixelFormat::Rgb24, 0xFF00FFFF);
         dc.BitBlt({5, 5, 25, 15}, cyan, {0, 0}, 0x008800C6);
       },
       {{{0, 0, 5, 20}, kRed}, {{5, 5, 10, 15}, kBlack}, {{10, 5, 25, 15}, 0xFFFF00}, {{5, 15, 10, 20}, kRed},
        At(25, 5, kWhite)}},
      {"ConstantAlphaBlendsOverTheScreen",
       [](TDeviceContext& dc) {
         Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kRed));
         dc.Rectangle(0, 0, 5, 11);
         auto blue = std::make_shared<TBitmap>(2, 2, TPixelFormat::Rgb24, 0xFF0000FF);
         // At 128 of 255 the blue weighs 128 and the page 127. Over red that gives blue 0x80 and
         // red 0x7F, so 0x80007F; over white, blue stays 0xFF and the others fall to 0x7F. The 2
         // by 2 source is stretched over the 10 by 10 target.
         dc.AlphaBlend({0, 0, 10, 10}, blue, {0, 0, 2, 2}, 128);
         // Full alpha replaces the page, so the result is the plain blue of the source.
         dc.AlphaBlend({20, 0, 30, 10}, blue, {0, 0, 2, 2}, 255);
       },
       {{{0, 0, 4, 10}, 0x80007F}, {{4, 0, 10, 10}, 0xFF7F7F}, {{20, 0, 30, 10}, 0xFF0000}, At(10, 5, kWhite),
        At(0, 10, kWhite)}},
      {"TextDrawsItsRun",
       [](TDeviceContext& dc) {
         TLogFont font;
         font.FaceName = "Liberation Sans";
         font.Height = -20;
         dc.SelectFont(CreateFont(font));
         dc.SetBkMode(TRANSPARENT);
         // The exact shapes are not tested: at least one fully black pixel must lie in the box
         // near the start, and none from column 30 on.
         TextOut(dc, 2, 2, "Hi");
       },
       {{{2, 2, 30, 25}, kBlack, TCount::Some}, {{30, 0, kWidth, kHeight}, kBlack, TCount::None}}},
  };
  return cases;
}

// Swaps the red and blue bytes and drops the alpha byte: 0xFFFF0000 becomes 0x0000FF, which is
// kRed.
TColorRef PixelOf(const TBitmap& Image, std::int32_t X, std::int32_t Y) {
  const std::uint32_t p = Image.Pixel(X, Y);
  return static_cast<TColorRef>((p >> 16 & 0xFF) | (p & 0xFF00) | (p & 0xFF) << 16);
}

// Failures here do not stop the test, so one run reports each wrong pixel of each case. An All
// area reports inside the loop, where the position is known; None and Some can be judged only once
// the whole area has been counted.
void CheckExpected(const TBitmap& Image, const TCase& Case) {
  for (const TExpect& expect : Case.Expected) {
    int matching = 0;
    for (std::int32_t y = expect.Area.top; y < expect.Area.bottom; ++y) {
      for (std::int32_t x = expect.Area.left; x < expect.Area.right; ++x) {
        if (PixelOf(Image, x, y) == expect.Color) {
          ++matching;
        } else if (expect.Count == TCount::All) {
          ADD_FAILURE() << Case.Name << ": (" << x << ", " << y << ") is " << std::hex << PixelOf(Image, x, y)
                        << ", not " << expect.Color;
        }
      }
    }
    if (expect.Count == TCount::None) {
      EXPECT_EQ(matching, 0) << Case.Name << " at " << expect.Area.left << ", " << expect.Area.top;
    } else if (expect.Count == TCount::Some) {
      EXPECT_GT(matching, 0) << Case.Name << " at " << expect.Area.left << ", " << expect.Area.top;
    }
  }
}

// The sizes are compared first, so the loops never read outside the second image. The alpha byte
// is masked out, so two images may differ in it and still be the same.
bool SamePixels(const TBitmap& A, const TBitmap& B) {
  if (A.Width() != B.Width() || A.Height() != B.Height()) return false;
  for (std::int32_t y = 0; y < A.Height(); ++y)
    for (std::int32_t x = 0; x < A.Width(); ++x)
      if ((A.Pixel(x, y) & 0xFFFFFF) != (B.Pixel(x, y) & 0xFFFFFF)) return false;
  return true;
}

TEST(RasterPlayer, PixelTable) {
  for (const TCase& c : Cases()) {
    TRecordingContext recording(kWidth, kHeight);
    c.Draw(recording);
    // The list is finished once the drawing is complete, and the same list serves both players
    // below.
    const TDisplayListPtr list = recording.Finish();
    TRasterPlayer player(kWidth, kHeight);
    list->Play(player);
    CheckExpected(player.Image(), c);

    // The raster context gives the same pixels as record-then-play.
    TRasterContext raster(kWidth, kHeight);
    c.Draw(raster);
    EXPECT_TRUE(SamePixels(raster.Image(), player.Image())) << c.Name;

    // Played twice, a list gives the same pixels.
    TRasterPlayer again(kWidth, kHeight);
    // Playing must not use up or change the list. A fresh player is needed, since a second playing
    // over the first would hide missing pixels.
    list->Play(again);
    EXPECT_TRUE(SamePixels(again.Image(), player.Image())) << c.Name;
  }
}

// Edges through pixel centres: a filled polygon holds exactly the region's pixels (left and top
// edges in, right and bottom out), in both fill modes.
TEST(RasterPlayer, PolygonsFillTheRegionsPixels) {
  // A diamond, a star that crosses itself, a plain quadrilateral, and a figure whose corner (7, 1)
  // lies on the straight line from (0, 0) to (14, 2). Only the star can differ between the two
  // fill modes.
  const std::vector<std::vector<TPoint32>> polygons{
      {{10, 0}, {20, 10}, {10, 20}, {0, 10}},
      {{24, 1}, {46, 34}, {2, 20}, {44, 14}, {6, 35}},
      {{4, 3}, {41, 6}, {37, 33}, {9, 28}},
      {{0, 0}, {7, 1}, {14, 2}, {7, 9}}};
  for (const TPolyFillMode mode : {ALTERNATE, WINDING}) {
    for (const std::vector<TPoint32>& polygon : polygons) {
      TRasterContext dc(kWidth, kHeight);
      Select(dc, Pen(PS_NULL), Brush(BS_SOLID, kBlack));
      dc.SetPolyFillMode(mode);
      dc.Polygon(polygon);
      // The region is the reference, so its fill rule has to match the mode set on the context.
      const TRegion region = TRegion::FromPolygon(
          polygon, mode == WINDING ? TRegionFillRule::Winding : TRegionFillRule::Alternate);
      int differences = 0;
      // Counts the pixels where just one of the two holds, so a missing pixel and an extra one
      // both show and cannot cancel out.
      for (std::int32_t y = 0; y < kHeight; ++y)
        for (std::int32_t x = 0; x < kWidth; ++x) differences += (dc.Pixel(x, y) == kBlack) != region.Contains({x, y});
      EXPECT_EQ(differences, 0) << "mode " << mode << ", first corner " << polygon[0].x;
    }
  }
}

// Far clips, regions, bitmaps, pixels and text boxes reach cairo cut to its range: each draws
// what its near equivalent draws, and far regions cost only the rows on the page.
TEST(RasterPlayer, FarCoordinatesDrawAsTheirNearEquivalents) {
  // Records Draw on a fresh page, plays it and hands back the image by value, as the player ends
  // with the call.
  const auto played = [](const std::function<void(TDeviceContext&)>& Draw) {
    TRecordingContext dc(kWidth, kHeight);
    Draw(dc);
    TRasterPlayer player(kWidth, kHeight);
    dc.Finish()->Play(player);
    return player.Image();
  };
  // The page size goes to the case maker, as what lies near or far depends on it. Each pair of
  // drawings must agree on every pixel of the page.
  for (const TFarCoordinateCase& c : FarCoordinateCases(kWidth, kHeight)) {
    const TBitmap far = played(c.Far);
    const TBitmap near = played(c.Near);
    int differences = 0;
    for (std::int32_t y = 0; y < kHeight; ++y)
      for (std::int32_t x = 0; x < kWidth; ++x) differences += PixelOf(far, x, y) != PixelOf(near, x, y);
    EXPECT_EQ(differences, 0) << c.Name;
  }
}

TEST(RasterPlayer, RefusesRastersAboveTheLimit) {
  // One size is too large, at 25,005,000 pixels, and one is negative. Both must end in the same
  // error number.
  for (const auto& [width, height] : std::vector<std::pair<std::int32_t, std::int32_t>>{{5001, 5000}, {-1, 10}}) {
    try {
      TRasterPlayer player(width, height);
      // Reached only when the constructor did not throw, which would otherwise let the test pass
      // unnoticed.
      ADD_FAILURE() << width << " x " << height << " was allowed";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 2000);
    }
  }
  // The product is 10,000,000,000, more than 32 bits hold, so the limit must also stand where a
  // 32-bit product would wrap.
  EXPECT_THROW(TRasterContext(100'000, 100'000), EVarnikError);
}

TEST(RasterPlayer, ImageSnapshotsKeepTheirPixels) {
  TRasterContext raster(10, 10);
  // Taken before anything is drawn, and must go on showing the white page after the context has
  // changed.
  const TBitmap before = raster.Image();
  raster.SelectBrush(StockBrush(BLACK_BRUSH));
  raster.Rectangle(0, 0, 10, 10);
  // Shows that the rectangle did reach the context; without it the check on the older image would
  // pass even if nothing had been drawn.
  EXPECT_EQ(raster.Pixel(4, 4), kBlack);
  EXPECT_EQ(PixelOf(before, 4, 4), kWhite);
}

}  // namespace
