// The well column's page drawing and its element recipes. Every size derived from a stored
// figure is checked before it becomes a paper value: a diameter of NaN or a horizontal scale
// that divides into infinity must stop the drawing, not draw at a saturated coordinate.
#include "drawings/logs/WellRecipes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/util/MathFunctions.h"
#include "drawings/logs/DrawWellElements.h"

namespace varnik {

namespace {

// 10 km of paper: sums of a few such lengths and a page position stay within 32 bits.
constexpr double kMaxPaperLength = 100'000'000;
// Paper units added on both sides of the casings' extent when a back fill or borehole has no
// diameter of its own.
constexpr std::int32_t kIntervalMargin = 10;
// Both ends are visited: an element with order 0 or 8 is never drawn by DrawWellPage.
constexpr std::uint8_t kFirstDrawOrder = 1, kLastDrawOrder = 7;
// Colour values hold red in the lowest byte and blue in the third.
constexpr std::int32_t kBlue = 0xFF0000, kRed = 255, kWhite = 0xFFFFFF, kBlack = 0;
constexpr std::int32_t kDashStep = 4, kHatchStep = 4, kHatchStart = 2;
constexpr double kSideTubeGap = 40;

// A position from sums of stored figures, bounded as the lengths are: recipes add a few lengths
// to it and must stay within 32 bits.
std::int32_t Position(std::int64_t v) {
  // 500,000,000 either way: several lengths of up to 100,000,000 can still be added before the
  // 32-bit limit of about 2,147,000,000.
  constexpr auto kLimit = static_cast<std::int64_t>(5 * kMaxPaperLength);
  return static_cast<std::int32_t>(std::clamp(v, -kLimit, kLimit));
}

// Round(v / 2) of a paper length.
std::int32_t Half(std::int32_t v) { return WellPaper(v / 2.0); }

TWellFigureStyle Solid(std::int32_t Colour) { return {Colour, TWellFigureStyle::kCasingColour, 1, true}; }

// ws: px(Ws) for a thickness in the width unit, a negative Ws is one in paper units.
std::int32_t WallWidth(const TWellPageGeometry& G, double Ws) {
  // A Ws of 0 gives no wall and -3 gives 3 paper units whatever the scale. NaN fails the test and
  // is raised by WellPaper below.
  if (Ws > 0) return WellPx(G, Ws);
  return -WellPaper(Ws);
}

// ws of the recipes with a fallback of their own when Ws is not positive.
std::int32_t WallWidthOr(const TWellPageGeometry& G, double Ws, double Fallback) {
  // Here a negative Ws is no paper thickness as in WallWidth: it takes the fallback too.
  return Ws > 0 ? WellPx(G, Ws) : WellPaper(Fallback);
}

// Edges may come in either order, as the hatched band passes its lower edge first, and touching
// counts as meeting. The 64-bit arguments let callers test sums before narrowing them.
bool Meets(const TRect32& A, std::int64_t Left, std::int64_t Top, std::int64_t Right, std::int64_t Bottom) {
  return std::min(Left, Right) <= A.right && std::max(Left, Right) >= A.left && std::min(Top, Bottom) <= A.bottom &&
         std::max(Top, Bottom) >= A.top;
}

void DrawFunnel(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, W = R - L;
  const std::int32_t w0 = P.Ws > 0 ? WellPaper(P.Ws / G.HorUCS) : WellPaper(W / 1.25);
  // The inset of the lower end on each side: without a Ws, W = 100 gives w0 = 80 and i = 10. A Ws
  // wider than the element makes it negative and the funnel widens downwards.
  const std::int32_t i = (W - w0) / 2;
  C.SetCasingStyle(P.LineType);
  std::vector<TPoint32> points{{L, T}, {R, T}};
  // Kind 6 runs to a single point, kinds 5 and 8 to a flat lower end of width w0.
  if (P.DrawType == 6) {
    points.push_back({L + W / 2, B});
  } else {
    points.push_back({R - i, B});
    points.push_back({L + i, B});
  }
  points.push_back({L, T});
  // Kind 8 is filled without an outline and then gets only its two slanted sides, so top and
  // bottom stay open.
  C.Polygon(points, P.FillSign, P.DrawType != 8);
  if (P.DrawType == 8) {
    C.Line(L, T, L + i, B);
    C.Line(R, T, R - i, B);
  }
}

void DrawTrianglePairs(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, W = R - L, H = B - T;
  // The triangles' length comes from Ws, else from the diameter, else from the element's paper
  // width. Their apexes point away from the element and their bases lie on its sides.
  const std::int32_t hw = P.Ws > 0 ? WellPx(G, P.Ws) : P.Dum > 0 ? WellPx(G, P.Dum) : W;
  const std::int32_t a = hw / 4;
  // A pair of no height: nothing to show and n would divide by 0.
  if (a <= 0) return;
  // The number of gaps between pairs, each at least 3a. With H = 100 and a = 10, n is 2.
  const std::int32_t n = (H - 2 * a) / (3 * a);
  const TWellFigureStyle style{TWellFigureStyle::kStyleDefault, TWellFigureStyle::kCasingColour, 1, true};
  auto pair = [&](std::int32_t y) {
    C.Triangle(L - hw, y, a, hw, 4, style);
    C.Triangle(R + hw, y, a, hw, 2, style);
  };
  // Lower than 5a there is no room for a pair at both ends, so one sits at mid-height.
  if (n <= 0) {
    pair(T + H / 2);
    return;
  }
  pair(T + a);
  pair(B - a);
  // Spreads the remainder over the gaps: for H = 100, a = 10, n = 2 it is 20 / 2 + 30 = 40, which
  // puts the pairs at T + 10, T + 50 and T + 90. The last one is drawn from B above, so rounding
  // cannot move it.
  const double p = static_cast<double>(H - 2 * a - 3 * a * n) / n + 3 * a;
  for (std::int32_t k = 1; k < n; ++k) pair(T + a + WellPaper(k * p));
}

void DrawConeTip(IWellCanvas& C, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, W = R - L;
  const std::int32_t M = L + Half(W);
  // The tip's proportions follow the width alone: W = 100 gives c = 40, a lower end 20 wide and a
  // tip 52 high, whatever the element's height.
  const std::int32_t c = WellPaper(4.0 * W / 10);
  const std::int32_t Yc = B - WellPaper(c * 1.3);
  const std::array<TPoint32, 3> tip{{{L, Yc}, {L + c, B}, {R, Yc}}};
  C.Polygon(tip, P.FillSign, true);
  const std::array<TPoint32, 6> body{{{L, Yc}, {L + c, B}, {R, Yc}, {L + c, B}, {R - c, B}, {R, Yc}}};
  C.Polygon(body, P.FillSign, false);
  // Only the dashes on the page: a wide element makes the tip any height.
  std::int64_t y = Yc;
  const TRect32 area = C.PaperArea();
  // Skips whole dash steps only, so the dashes keep their phase from Yc: with Yc = -10 and the
  // area's top at 0 it starts at -2, then 2.
  if (y < area.top) y += (static_cast<std::int64_t>(area.top) - y) / kDashStep * kDashStep;
  for (; y < B - 1 && y <= area.bottom; y += kDashStep) {
    const auto y32 = static_cast<std::int32_t>(y);
    C.Line(M, y32, M, y32 + 1);
  }
  C.SetCasingStyle(P.LineType);
  C.Line(L, Yc, L + c, B);
  C.Line(R, Yc, R - c, B);
  C.Line(L + c, B, R - c, B);
  C.Fill({L, T, R, Yc}, P.FillSign, false, false);
  C.Line(M, T, M, Yc);
}

void DrawBend(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, W = R - L, H = B - T;
  // The bend turns through the full width, so an element not higher than wide has no room for it
  // and is left out.
  if (W >= H) return;
  C.SetCasingStyle(P.LineType);
  const std::int32_t e = WellPaper(W / 4.0);
  const std::int32_t rr = W + e;
  // The common centre of both arcs lies left of the element. W = 40 gives e = 10, an outer radius
  // of 50 and an inner one of 10, so both arcs end at T + 50, where the straight sides go on.
  const std::int32_t cx = L - e;
  C.Arc({R, T, cx - rr, T + 2 * rr}, {R, T + rr}, {cx, T});
  C.Line(R, T + rr, R, B);
  C.Line(L, T + rr, L, B);
  C.Line(L, B, R, B);
  C.Arc({L, T + W, cx - e, T + W + 2 * e}, {L, T + W + e}, {cx, T + W});
  const std::int32_t f = WellPaper(e * 1.2);
  C.Line(cx, T, cx - f, T);
  C.Line(cx, T + W, cx - f, T + W);
  C.Line(cx - f, T, cx - f, T + W);
  const std::int32_t ws = WallWidthOr(G, P.Ws, e / 1.8);
  // The flange at the open end: an upright plate, then two lips of the same thickness that turn
  // back over the upper and lower side of the pipe.
  C.Fill({cx - f - ws, T - ws, cx - f, T + W + ws}, P.FillSign, false, false);
  C.Fill({cx - f, T - ws, cx - f + ws, T}, P.FillSign, false, false);
  C.Fill({cx - f, T + W, cx - f + ws, T + W + ws}, P.FillSign, false, false);
}

void DrawArrowPipe(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, W = R - L, H = B - T;
  C.SetCasingStyle(P.LineType);
  const std::int32_t ws = WallWidthOr(G, P.Ws, W / 25.0);
  C.Fill({L, T, L + ws, B}, P.FillSign, false, false);
  C.Fill({R - ws, T, R, B}, P.FillSign, false, false);
  // The cap overhangs the walls by ws on both sides; the bottom band stays between the outer
  // edges.
  C.Fill({L - ws, T, R + ws, T + ws}, P.FillSign, false, false);
  C.Fill({L, B - ws, R, B}, P.FillSign, false, false);
  const std::int32_t h = Half(H);
  // The shaft's width, capped at 15. Both branches meet at W = 60, where a quarter is 15 too, so
  // the arrow does not jump in size.
  const std::int32_t a = W / 2.0 > 30 ? 15 : WellPaper(W / 4.0);
  const std::int32_t X0 = R - Half(W);
  // The arrow starts inside the pipe and points up out of it: H = 90 gives h = 45, a shaft from T
  // + 30 to T - 15 and a tip at T - 30.
  const std::int32_t shaft = T + WellPaper(h / 1.5);
  C.Rect({X0, shaft, X0 + a, shaft - h}, Solid(G.WallColor));
  const std::int32_t head = WellPaper(h / 3.0);
  // The apex lies over the middle of the shaft, and with half base a the head is twice as wide as
  // the shaft.
  C.Triangle(R + Half(a) - Half(W), shaft - h - head, a, head, 3, Solid(G.WallColor));
}

void DrawCircleRow(IWellCanvas& C, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, W = r.right - r.left, H = r.bottom - r.top;
  C.Fill(r, P.FillSign, false, false);
  const std::int32_t radius = Half(H);
  // Circles of no size: the band alone.
  if (radius <= 0) return;
  // A diameter and one radius of gap per circle. W = 100 and H = 20 give radius 10, three circles
  // and centres at L + 15, L + 45 and L + 75. In 64 bits, as the products below can pass 32.
  const std::int64_t step = 3 * static_cast<std::int64_t>(radius);
  const std::int64_t count = W / step;
  const std::int32_t y = T + Half(H);
  const std::int32_t first = WellPaper(1.5 * radius);
  const TRect32 area = C.PaperArea();
  // The i-th centre lies near L + step × i - first: start a little before the area's left edge.
  std::int64_t from = (static_cast<std::int64_t>(area.left) - L - radius) / step - 1;
  // Circles are numbered from 1; an element that begins inside the area would otherwise start
  // before its own edge.
  from = std::max<std::int64_t>(from, 1);
  const TWellFigureStyle style{TWellFigureStyle::kStyleDefault, TWellFigureStyle::kStyleDefault, 1, false};
  for (std::int64_t i = from; i <= count; ++i) {
    const std::int64_t x = i == 1 ? L + first : L + step * i - first;
    // The centres only grow with i, so the first one past the right edge ends the row.
    if (x - radius > area.right) break;
    if (!Meets(area, x - radius, y - radius, x + radius, y + radius)) continue;
    C.Circle(static_cast<std::int32_t>(x), y, radius, style);
  }
}

void DrawHatchedBand(IWellCanvas& C, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, B = r.bottom, W = r.right - r.left, H = r.bottom - r.top;
  C.Fill(r, P.FillSign, false, false);
  const std::int32_t k = WellPaper(H / 8.0);
  // A strip one eighth of the height, with y1 its lower edge: H = 80 gives B - 30 and B - 40.
  const std::int32_t y1 = B - 3 * k, y2 = B - 4 * k;
  C.Fill({L, y1, r.right, y2}, P.FillSign, false, false);
  const TRect32 area = C.PaperArea();
  if (!Meets(area, L, y1, r.right, y2)) return;
  std::int64_t offset = kHatchStart;
  // Moves on in whole steps to the first hatch line at or right of the area's edge, so the pattern
  // stays tied to L: with L = 0 and the edge at 101 the offset goes from 2 to 102.
  if (L + offset < area.left)
    offset += (static_cast<std::int64_t>(area.left) - L - offset + kHatchStep - 1) / kHatchStep * kHatchStep;
  for (; offset < W && L + offset <= area.right; offset += kHatchStep) {
    const auto x = static_cast<std::int32_t>(L + offset);
    C.Line(x, y1, x, y2);
  }
}

void DrawBarStack(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_WellPic& P, const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, B = r.bottom, W = r.right - r.left, H = r.bottom - r.top;
  // The bar size comes from Ws, else from the borehole's diameter, else from the element's own
  // width.
  const std::int32_t hw = P.Ws > 0        ? WellPaper(P.Ws * 10 * G.BlFactor / G.HorUCS)
                          : P.HGBLDum > 0 ? WellPaper(P.HGBLDum * G.BlFactor / G.HorUCS / 2)
                                          : Half(W);
  const std::int32_t k = WellPaper(hw / 8.0);
  // Bars of no height: nothing, and n would divide by 0.
  if (k <= 0) return;
  // Each bar of height k is followed by a gap of 2k. H = 100 and k = 10 give bars at T, T + 30 and
  // T + 60; the closing bar at B - k is drawn apart, so the stack ends at the element's bottom.
  const std::int32_t n = H / (3 * k);
  const std::int32_t left = L - Half(W), right = L + Half(W);
  for (std::int32_t j = 0; j < n; ++j)
    C.Fill({left, T + 3 * j * k, right, T + (3 * j + 1) * k}, P.FillSign, P.FillSign.Transparent, true);
  C.Fill({left, B - k, right, B}, P.FillSign, P.FillSign.Transparent, true);
}

void DrawSideTube(IWellCanvas& C, const TWellPageGeometry& G, TWellPageState& S, const TSVO_WellPic& P,
                  const TRect32& r) {
  // Tubes alternate, the first on the left. The count goes up before the diameter is checked, so
  // an element without a diameter still uses up its side.
  const bool right = S.SideTubes % 2 != 0;
  ++S.SideTubes;
  if (!(P.Dum > 0)) return;
  const std::int32_t L = r.left, T = r.top, B = r.bottom, W = r.right - r.left;
  const std::int32_t M = L + Half(W);
  const std::int32_t ws = WallWidth(G, P.Ws);
  // The gap is a length in the width unit and shrinks or grows with the horizontal scale, as the
  // tube does.
  const std::int32_t g = WellPaper(G.BlFactor * kSideTubeGap / G.HorUCS);
  std::int32_t l = 0, rr = 0;
  // With M = 200, ws = 5, g = 20 and W = 60 the tube lies at 225..255 on the right or 145..175 on
  // the left. The line above it runs from the tube's middle back to M + ws or M - ws.
  if (right) {
    l = M + ws + g;
    rr = l + Half(W);
    C.Line(rr - (rr - l) / 2, T - g, l - g, T - g);
  } else {
    rr = M - ws - g;
    l = rr - Half(W);
    C.Line(l + (rr - l) / 2, T - g, rr + g, T - g);
  }
  C.SetCasingStyle(P.LineType);
  C.Fill({l, T, rr, B}, P.FillSign, P.FillSign.Transparent, false);
  const std::int32_t x = l + (rr - l) / 2;
  // Joins the tube's top to the horizontal line drawn at T - g.
  C.Line(x, T, x, T - g);
}

// The horizontal extent of a borehole or back-fill interval.
void IntervalExtent(const TWellPageGeometry& G, const TSVO_DrawWellElements& E, const TSVO_BackFillPic& P,
                    std::int32_t& Left, std::int32_t& Right) {
  // An own diameter is centred on the well's axis and the casings are not looked at. NaN also
  // enters here and is raised by WellPaper.
  if (P.Diameter != 0) {
    const std::int32_t half = WellPaper(P.Diameter * G.BlFactor / 2 / G.HorUCS);
    const std::int64_t axis = static_cast<std::int64_t>(G.XPos) + G.CenterX;
    Left = Position(axis - half);
    Right = Position(axis + half);
    return;
  }
  bool any = false;
  std::int64_t left = 0, right = 0;
  // Without a diameter the interval spans the casings that overlap it in depth, each about the
  // axis of its own string. The first one sets both edges; the initial zeros must not take part in
  // the minimum and maximum.
  for (const TSVO_WellPic* casing : E.CasingElements) {
    double top = 0, bottom = 0;
    if (!GetIntervalOverlap(P.DepthFrom, P.DepthTo, casing->HG, casing->LG, top, bottom)) continue;
    const std::int64_t axis = static_cast<std::int64_t>(G.XPos) + G.StringAxis(casing->Folge, 0);
    const std::int32_t half = WellPaper(casing->Dum / 2 / G.HorUCS);
    left = any ? std::min(left, axis - half) : axis - half;
    right = any ? std::max(right, axis + half) : axis + half;
    any = true;
  }
  if (!any) {
    // Nothing to measure it by: the well drawing's width.
    Left = G.WellLeft;
    Right = G.WellRight;
    return;
  }
  Left = Position(left - kIntervalMargin);
  Right = Position(right + kIntervalMargin);
}

void DrawIntervals(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_DrawWellElements& E,
                   const TSVO_BackFillPics& List, bool Borehole) {
  for (const TSVO_BackFillPic* interval : List) {
    if (interval->DrawElType == svowpdt_nodraw) return;
    TRect32 r{};
    if (!C.PageY(interval->DepthFrom, interval->DepthTo, r.top, r.bottom)) continue;
    IntervalExtent(G, E, *interval, r.left, r.right);
    C.FillInterval(r, interval->FillSign, interval->LineType, Borehole);
  }
}

// Called once for every order and list, so each call walks the whole list and picks out its own
// order.
void DrawElements(IWellCanvas& C, const TWellPageGeometry& G, TWellPageState& S, const TSVO_WellPics& List,
                  std::uint8_t Order, bool Casing) {
  for (const TSVO_WellPic* element : List) {
    if (element->DrawOrder != Order || element->DrawElType == svowpdt_nodraw) continue;
    TRect32 r{};
    if (!C.PageY(element->HG, element->LG, r.top, r.bottom)) continue;
    // An element of equal depths, such as a mark from CreateGW, or one thinner than a paper unit
    // still gets a height of 1. The width is treated alike below.
    if (r.bottom == r.top) r.bottom = r.top + 1;
    // Casings lie on the axis of their string, special elements on the well's centre. StringAxis
    // must therefore be set when there are casings: calling an empty std::function throws.
    const std::int64_t axis =
        static_cast<std::int64_t>(G.XPos) + (Casing ? G.StringAxis(element->Folge, 0) : G.CenterX);
    const std::int32_t half = WellPaper(element->Dum * G.BlFactor / 2 / G.HorUCS);
    r.left = Position(axis - half);
    r.right = Position(axis + half);
    if (r.right == r.left) r.right = r.left + 1;
    DrawWellElement(C, G, S, *element, r);
  }
}

}  // namespace

std::int32_t WellPaper(double v) {
  // Must come before the clamp, which would turn infinity into the bound and let NaN through to
  // the rounding.
  if (!std::isfinite(v)) throw EWellNotFinite();
  // Halves go to the even neighbour: Half(5) is 2 and Half(7) is 4.
  return RoundHalfEvenInt32(std::clamp(v, -kMaxPaperLength, kMaxPaperLength));
}

// A diameter of 110 with BlFactor 1 and HorUCS 0.5 gives 220. A HorUCS of 0 divides to infinity or
// NaN and raises, also for callers that come past the check in DrawWellPage.
std::int32_t WellPx(const TWellPageGeometry& G, double v) { return WellPaper(v * G.BlFactor / G.HorUCS); }

void DrawWellElement(IWellCanvas& C, const TWellPageGeometry& G, TWellPageState& S, const TSVO_WellPic& P,
                     const TRect32& r) {
  const std::int32_t L = r.left, T = r.top, R = r.right, B = r.bottom, W = R - L, H = B - T;
  // SetCasingStyle outlasts the element, so a kind that draws lines of its own sets the style
  // first. An unknown kind draws nothing.
  switch (P.DrawType) {
    case 1: {
      const std::int32_t ws = WallWidth(G, P.Ws);
      TRect32 pipe = r;
      // The wall is one full rectangle under the pipe: the fill then covers all but ws on each
      // side.
      if (G.DrawWallThickness && ws > 0) {
        C.Rect(r, Solid(G.WallColor));
        pipe.left = L + ws;
        pipe.right = R - ws;
      }
      C.SetCasingStyle(P.LineType);
      C.Fill(pipe, P.FillSign, P.FillSign.Transparent, false);
      break;
    }
    case 2:
      C.SetCasingStyle(P.LineType);
      C.Line(L, T, L, B);
      C.Line(R, T, R, B);
      break;
    case 3: {
      const std::int32_t ws = WallWidth(G, P.Ws);
      C.SetCasingStyle(P.LineType);
      // Only the two walls are filled; what lies between them stays visible.
      C.Fill({L, T, L + ws, B}, P.FillSign, false, false);
      C.Fill({R - ws, T, R, B}, P.FillSign, P.FillSign.Transparent, false);
      break;
    }
    case 4:
      C.GroundwaterMark(L, T, G.DrawColors ? static_cast<std::int32_t>(P.FillSign.SignColor) : kBlack);
      break;
    case 5:
    case 6:
    case 8:
      DrawFunnel(C, G, P, r);
      break;
    case 7:
      C.SetCasingStyle(P.LineType);
      // The symbol takes width and height in the last two places, not the right and bottom edges.
      C.Symbol({L, T, W, H}, P.SymbolNr, P.FillSign);
      break;
    case 9:
      DrawTrianglePairs(C, G, P, r);
      break;
    case 10:
      DrawConeTip(C, P, r);
      break;
    case 11: {
      const std::int32_t ws = WallWidthOr(G, P.Ws, W / 8.0);
      // The white ground hides what was drawn here before; on top go the end lines and the walls,
      // an eighth of the width each without a Ws.
      C.Rect(r, Solid(kWhite));
      C.SetCasingStyle(P.LineType);
      C.Line(L, T, R, T);
      C.Line(L, B, R, B);
      C.Fill({L, T, L + ws, B}, P.FillSign, false, false);
      C.Fill({R - ws, T, R, B}, P.FillSign, false, false);
      break;
    }
    case 12:
      DrawBend(C, G, P, r);
      break;
    case 13:
      DrawArrowPipe(C, G, P, r);
      break;
    case 14: {
      const std::int32_t ws = WallWidthOr(G, P.Ws, W / 3.0);
      // Without a Ws each bar takes a third: W = 90 gives blue on the left 30 and red on the right
      // 30. The red one also has a red outline, the blue one the casing's.
      C.Rect({L, T, L + ws, B}, Solid(kBlue));
      C.Rect({R, T, R - ws, B}, {kRed, kRed, 1, true});
      break;
    }
    case 15: {
      const std::int32_t a = Half(W), h = Half(H);
      const TWellFigureStyle black{kBlack, kBlack, 1, true};
      // Two triangles that touch with their apexes in the element's middle, one with its base at
      // the top, one at the bottom.
      C.Triangle(L + a, T + h, a, h, 1, black);
      C.Triangle(L + a, T + h, a, h, 3, black);
      break;
    }
    case 16:
      DrawCircleRow(C, P, r);
      break;
    case 17:
      DrawHatchedBand(C, P, r);
      break;
    case 18:
    case 19: {
      // Kind 18 moves the band right by the thickness, kind 19 left; without a positive Ws both
      // stay in place.
      const std::int32_t shift = P.Ws > 0 ? (P.DrawType == 18 ? 1 : -1) * WellPx(G, P.Ws) : 0;
      C.Fill({L + shift, T, R + shift, B}, P.FillSign, P.FillSign.Transparent, false);
      break;
    }
    case 20:
      DrawBarStack(C, G, P, r);
      break;
    case 21:
      DrawSideTube(C, G, S, P, r);
      break;
    default:
      break;
  }
}

void DrawWellPage(IWellCanvas& C, const TWellPageGeometry& G, const TSVO_DrawWellElements& E,
                  const std::function<void()>& DrawTexts) {
  // Checked before the first figure, so a bad scale raises even on a page without elements and
  // leaves nothing half drawn.
  if (!std::isfinite(G.BlFactor) || !std::isfinite(G.HorUCS) || G.HorUCS == 0) throw EWellNotFinite();
  // Later figures lie over earlier ones: boreholes first, then the back fill, then the elements by
  // rising order.
  DrawIntervals(C, G, E, E.BoreholeElements, true);
  DrawIntervals(C, G, E, E.BackFillElements, false);
  // One state for all orders and both lists, so the side tubes go on alternating across them; a
  // new page begins on the left again.
  TWellPageState state;
  for (std::uint8_t order = kFirstDrawOrder; order <= kLastDrawOrder; ++order) {
    DrawElements(C, G, state, E.SpecialElements, order, false);
    DrawElements(C, G, state, E.CasingElements, order, true);
  }
  if (DrawTexts) DrawTexts();
  if (!G.DrawCenterLine) return;
  for (const TSVO_BackFillPic* interval : E.BoreholeElements) {
    std::int32_t top = 0, bottom = 0;
    if (!C.PageY(interval->DepthFrom, interval->DepthTo, top, bottom)) continue;
    std::int32_t left = 0, right = 0;
    IntervalExtent(G, E, *interval, left, right);
    // The middle of the interval's own extent. Without a diameter that follows the casings and can
    // differ from CenterX.
    C.CenterLine(left + (right - left) / 2, top, bottom);
  }
}

}  // namespace varnik
