// Figure outlines, pen shapes and pen pixels in device units, and the clipping that keeps far
// coordinates out of cairo's fixed point.
#include "graphics/device/FigureGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace varnik {

namespace {

constexpr double kPi = std::numbers::pi;

// The plain styles' patterns in pixels: dash, dot, dash-dot, dash-dot-dot.
std::vector<double> PlainPattern(std::uint32_t Style) {
  switch (Style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

TPointD Centre(TPoint32 P) { return {P.x + 0.5, P.y + 0.5}; }

// One side of the limit square for Sutherland-Hodgman: inside test and crossing point.
struct TEdge {
  int Axis;     // 0: x, 1: y
  double Sign;  // +1: keep values below the limit, -1: above its negative
};

double Coordinate(const TPointD& P, int Axis) { return Axis == 0 ? P.x : P.y; }

bool Inside(const TPointD& P, const TEdge& Edge) { return Edge.Sign * Coordinate(P, Edge.Axis) <= kCoordinateLimit; }

TPointD Crossing(const TPointD& A, const TPointD& B, const TEdge& Edge) {
  const double bound = Edge.Sign * kCoordinateLimit;
  const double a = Coordinate(A, Edge.Axis);
  const double t = (bound - a) / (Coordinate(B, Edge.Axis) - a);
  TPointD p{A.x + t * (B.x - A.x), A.y + t * (B.y - A.y)};
  (Edge.Axis == 0 ? p.x : p.y) = bound;
  return p;
}

constexpr std::array<TEdge, 4> kEdges{{{0, 1}, {0, -1}, {1, 1}, {1, -1}}};

// Liang-Barsky: the part of A..B inside the box, as parameters; false when none is.
bool ClipSegment(TPointD A, TPointD B, double Left, double Top, double Right, double Bottom, double& T0, double& T1) {
  T0 = 0;
  T1 = 1;
  const double dx = B.x - A.x;
  const double dy = B.y - A.y;
  const std::array<std::pair<double, double>, 4> sides{
      {{-dx, A.x - Left}, {dx, Right - A.x}, {-dy, A.y - Top}, {dy, Bottom - A.y}}};
  for (const auto& [p, q] : sides) {
    if (p == 0) {
      if (q < 0) return false;
      continue;
    }
    const double r = q / p;
    if (p < 0) {
      T0 = std::max(T0, r);
    } else {
      T1 = std::min(T1, r);
    }
    if (T0 > T1) return false;
  }
  return true;
}

// The pixels of one segment without its last one, limited to near the page: a far end is
// first cut to a box a little larger than the page, whose border pixel is then kept.
std::vector<TPoint32> SegmentRun(TPoint32 From, TPoint32 To, std::int32_t Width, std::int32_t Height) {
  constexpr std::int64_t kNear = 65536;
  const auto near = [&](TPoint32 p) {
    return p.x >= -kNear && p.y >= -kNear && p.x <= Width + kNear && p.y <= Height + kNear;
  };
  if (near(From) && near(To)) return BresenhamRun(From, To);
  double t0 = 0;
  double t1 = 1;
  const TPointD a{double(From.x), double(From.y)};
  const TPointD b{double(To.x), double(To.y)};
  if (!ClipSegment(a, b, -2, -2, Width + 2.0, Height + 2.0, t0, t1)) return {};
  const auto at = [&](double t) {
    return TPoint32{static_cast<std::int32_t>(std::lround(a.x + t * (b.x - a.x))),
                    static_cast<std::int32_t>(std::lround(a.y + t * (b.y - a.y)))};
  };
  const TPoint32 start = at(t0);
  const TPoint32 end = t1 < 1 ? at(t1) : To;
  std::vector<TPoint32> run = BresenhamRun(start, end);
  if (t1 < 1) run.push_back(end);
  return run;
}

// Points along an elliptic arc from angle A1 to A2 (radians, in y-down space), enough of
// them that no chord strays a tenth of a unit from the curve.
void AppendArc(std::vector<TPointD>& Points, TPointD Centre, double RX, double RY, double A1, double A2) {
  const double radius = std::max(RX, RY);
  const double sweep = std::abs(A2 - A1);
  const int count = static_cast<int>(
      std::clamp(std::ceil(sweep / (2 * kPi) * 8 * std::sqrt(radius + 1)), 4.0, 4096.0));
  for (int i = 0; i <= count; ++i) {
    const double a = A1 + (A2 - A1) * i / count;
    Points.push_back({Centre.x + RX * std::cos(a), Centre.y + RY * std::sin(a)});
  }
}

struct TBoxD {
  double Left, Top, Right, Bottom;
  TPointD Centre() const { return {(Left + Right) / 2, (Top + Bottom) / 2}; }
  double RX() const { return (Right - Left) / 2; }
  double RY() const { return (Bottom - Top) / 2; }
};

// With a pen, curves run through the centres of the box's border pixels; without one the
// fill takes the box one unit smaller right and below.
TBoxD CurveBox(const TRect32& Box, bool HasPen) {
  if (HasPen) return {Box.left + 0.5, Box.top + 0.5, Box.right - 0.5, Box.bottom - 0.5};
  return {double(Box.left), double(Box.top), Box.right - 1.0, Box.bottom - 1.0};
}

// The angle of a radial through P, in the ellipse's own circle.
double RadialAngle(const TBoxD& Box, TPoint32 P) {
  const TPointD c = Box.Centre();
  const double rx = std::max(Box.RX(), 1e-9);
  const double ry = std::max(Box.RY(), 1e-9);
  return std::atan2((P.y - c.y) / ry, (P.x - c.x) / rx);
}

// Counter-clockwise on the page is toward smaller angles in y-down space; equal radials give
// the whole ellipse.
std::vector<TPointD> ArcPath(const TBoxD& Box, TPoint32 Start, TPoint32 End) {
  const double a1 = RadialAngle(Box, Start);
  double a2 = RadialAngle(Box, End);
  if (a2 >= a1) a2 -= 2 * kPi;
  if (std::abs(a1 - a2 - 2 * kPi) < 1e-12) a2 = a1 - 2 * kPi;
  std::vector<TPointD> points;
  AppendArc(points, Box.Centre(), Box.RX(), Box.RY(), a1, a2);
  return points;
}

std::vector<TPointD> EllipsePath(const TBoxD& Box) {
  std::vector<TPointD> points;
  AppendArc(points, Box.Centre(), Box.RX(), Box.RY(), 0, -2 * kPi);
  points.pop_back();
  return points;
}

std::vector<TPointD> RoundRectPath(const TBoxD& Box, double CornerWidth, double CornerHeight) {
  const double rx = std::clamp(CornerWidth / 2, 0.0, Box.RX());
  const double ry = std::clamp(CornerHeight / 2, 0.0, Box.RY());
  std::vector<TPointD> points;
  AppendArc(points, {Box.Right - rx, Box.Top + ry}, rx, ry, 0, -kPi / 2);
  AppendArc(points, {Box.Left + rx, Box.Top + ry}, rx, ry, -kPi / 2, -kPi);
  AppendArc(points, {Box.Left + rx, Box.Bottom - ry}, rx, ry, -kPi, -1.5 * kPi);
  AppendArc(points, {Box.Right - rx, Box.Bottom - ry}, rx, ry, -1.5 * kPi, -2 * kPi);
  return points;
}

std::vector<TPointD> RectanglePath(double Left, double Top, double Right, double Bottom) {
  return {{Left, Top}, {Right, Top}, {Right, Bottom}, {Left, Bottom}};
}

}  // namespace

TRect32 Normalized(const TRect32& Box) {
  return {std::min(Box.left, Box.right), std::min(Box.top, Box.bottom), std::max(Box.left, Box.right),
          std::max(Box.top, Box.bottom)};
}

bool WithinLimit(std::span<const TPointD> Points) {
  return std::all_of(Points.begin(), Points.end(), [](const TPointD& p) {
    return std::abs(p.x) <= kCoordinateLimit && std::abs(p.y) <= kCoordinateLimit;
  });
}

std::vector<TPointD> ClipPolygon(std::span<const TPointD> Points) {
  std::vector<TPointD> current(Points.begin(), Points.end());
  for (const TEdge& edge : kEdges) {
    std::vector<TPointD> next;
    for (std::size_t i = 0; i < current.size(); ++i) {
      const TPointD& a = current[i];
      const TPointD& b = current[(i + 1) % current.size()];
      const bool aIn = Inside(a, edge);
      const bool bIn = Inside(b, edge);
      if (aIn) next.push_back(a);
      if (aIn != bIn) next.push_back(Crossing(a, b, edge));
    }
    current = std::move(next);
  }
  return current;
}

std::vector<std::vector<TPointD>> ClipPolyline(std::span<const TPointD> Points) {
  std::vector<std::vector<TPointD>> pieces;
  const double l = kCoordinateLimit;
  for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
    const TPointD a = Points[i];
    const TPointD b = Points[i + 1];
    double t0 = 0;
    double t1 = 1;
    if (!ClipSegment(a, b, -l, -l, l, l, t0, t1)) continue;
    const TPointD from{a.x + t0 * (b.x - a.x), a.y + t0 * (b.y - a.y)};
    const TPointD to{a.x + t1 * (b.x - a.x), a.y + t1 * (b.y - a.y)};
    if (pieces.empty() || t0 > 0 || pieces.back().back() != from) pieces.push_back({from});
    pieces.back().push_back(to);
  }
  return pieces;
}

namespace {

// Where a point of the square's border lies along it, walking the way an ellipse's parameter
// turns (y down): down the right side, left along the bottom, up the left side, along the top.
double BorderPosition(TPointD P) {
  const double l = kCoordinateLimit;
  const double right = std::abs(P.x - l), bottom = std::abs(P.y - l), left = std::abs(P.x + l);
  const double nearest = std::min({right, bottom, left, std::abs(P.y + l)});
  if (nearest == right) return P.y + l;
  if (nearest == bottom) return 3 * l - P.x;
  if (nearest == left) return 5 * l - P.y;
  return 7 * l + P.x;
}

// The square's corners passed walking its border from one point to another.
void AppendBorderCorners(std::vector<TPointD>& Points, TPointD From, TPointD To) {
  const double l = kCoordinateLimit;
  const std::array<TPointD, 4> corners{{{l, l}, {-l, l}, {-l, -l}, {l, -l}}};  // at 2l, 4l, 6l, 8l
  const double from = BorderPosition(From);
  double to = BorderPosition(To);
  if (to < from) to += 8 * l;
  for (int k = 1; k <= 8; ++k)
    if (2 * l * k > from && 2 * l * k < to) Points.push_back(corners[static_cast<std::size_t>((k - 1) % 4)]);
}

// The parameters t where Centre + (RX cos t, RY sin t) meets the lines x = ±Half and y = ±Half,
// in [0, 2π).
void AppendSquareCrossings(std::vector<double>& Crossings, TPointD Centre, double RX, double RY, double Half) {
  for (const double side : {-Half, Half}) {
    if (const double c = (side - Centre.x) / RX; std::abs(c) <= 1)
      Crossings.insert(Crossings.end(), {std::acos(c), 2 * kPi - std::acos(c)});
    if (const double s = (side - Centre.y) / RY; std::abs(s) <= 1)
      Crossings.insert(Crossings.end(), {std::asin(s) + (s < 0 ? 2 * kPi : 0), kPi - std::asin(s)});
  }
}

std::vector<double> SortedCrossings(std::vector<double> Crossings) {
  for (double& t : Crossings)
    if (t >= 2 * kPi) t -= 2 * kPi;
  std::sort(Crossings.begin(), Crossings.end());
  Crossings.erase(std::unique(Crossings.begin(), Crossings.end()), Crossings.end());
  return Crossings;
}

}  // namespace

std::vector<TPointD> ClipEllipse(TPointD Centre, double RX, double RY) {
  const double l = kCoordinateLimit;
  const auto at = [&](double T) { return TPointD{Centre.x + RX * std::cos(T), Centre.y + RY * std::sin(T)}; };
  const auto inSquare = [&](TPointD P, double Half) { return std::abs(P.x) <= Half && std::abs(P.y) <= Half; };
  std::vector<double> crossings;
  AppendSquareCrossings(crossings, Centre, RX, RY, l);
  crossings = SortedCrossings(std::move(crossings));
  // The arcs between them that lie inside, neighbours joined.
  struct TArc {
    double From, To;
  };
  std::vector<TArc> arcs;
  for (std::size_t i = 0; i < crossings.size(); ++i) {
    const double from = crossings[i];
    const double to = i + 1 < crossings.size() ? crossings[i + 1] : crossings[0] + 2 * kPi;
    if (!inSquare(at((from + to) / 2), l)) continue;
    if (!arcs.empty() && arcs.back().To == from)
      arcs.back().To = to;
    else
      arcs.push_back({from, to});
  }
  if (arcs.size() > 1 && arcs.back().To == arcs.front().From + 2 * kPi) {
    arcs.front().From = arcs.back().From - 2 * kPi;
    arcs.pop_back();
  }
  // Surfaces lie near the origin (cairo's images reach 32767 pixels a side): there a chord keeps
  // within 1/1024 unit of the curve, which antialiasing cannot show; farther out within 16 units,
  // which no surface shows. A chord strays at most max(RX, RY) step² / 8.
  constexpr double kNear = 1 << 16;
  const double fine = std::sqrt(8 / 1024.0 / std::max(RX, RY));
  const double coarse = std::sqrt(8 * 16.0 / std::max(RX, RY));
  std::vector<double> nearCrossings;
  AppendSquareCrossings(nearCrossings, Centre, RX, RY, kNear);
  nearCrossings = SortedCrossings(std::move(nearCrossings));
  std::vector<TPointD> points;
  const auto appendPiece = [&](double From, double To) {
    const double step = inSquare(at((From + To) / 2), kNear) ? fine : coarse;
    const double count = std::max(1.0, std::ceil((To - From) / step));
    for (double i = 1; i <= count; ++i) points.push_back(at(From + (To - From) * i / count));
  };
  const auto appendArc = [&](double From, double To) {
    points.push_back(at(From));
    double from = From;
    for (const double lap : {-2 * kPi, 0.0, 2 * kPi, 4 * kPi})
      for (const double crossing : nearCrossings)
        if (crossing + lap > from && crossing + lap < To) {
          appendPiece(from, crossing + lap);
          from = crossing + lap;
        }
    appendPiece(from, To);
  };
  const bool whole = crossings.empty() ? inSquare(at(0), l) : arcs.size() == 1 && arcs[0].To - arcs[0].From >= 2 * kPi;
  if (whole) {
    appendArc(0, 2 * kPi);
    points.pop_back();
    return points;
  }
  if (arcs.empty()) {
    // The curve stays outside: the square lies inside the ellipse, or the two are apart.
    const double u = Centre.x / RX, v = Centre.y / RY;
    if (u * u + v * v < 1) return {{l, -l}, {l, l}, {-l, l}, {-l, -l}};
    return {};
  }
  for (std::size_t i = 0; i < arcs.size(); ++i) {
    appendArc(arcs[i].From, arcs[i].To);
    AppendBorderCorners(points, at(arcs[i].To), at(arcs[(i + 1) % arcs.size()].From));
  }
  return points;
}

TPenShape PenShape(const TDrawState& State) {
  TPenShape shape;
  if (!State.Pen) return shape;
  const TLogPen& pen = *State.Pen;
  const std::uint32_t style = pen.Style & 0xF;
  if (style == PS_NULL) return shape;
  shape.Color = pen.Color;
  // Width below 1 draws one unit: cairo would draw nothing at 0.
  shape.Width = std::max(1, pen.Width);
  if (pen.Style & PS_GEOMETRIC) {
    shape.Kind = TPenKind::Wide;
    const bool anyDash = std::any_of(pen.Dashes.begin(), pen.Dashes.end(), [](std::uint32_t d) { return d > 0; });
    // An all-zero dash array draws solid; geometric gaps are never painted.
    if (style == PS_USERSTYLE && anyDash) shape.Dashes.assign(pen.Dashes.begin(), pen.Dashes.end());
    return shape;
  }
  if (pen.Width > 1) {
    shape.Kind = TPenKind::Wide;  // plain styles draw solid when wider than one pixel
    return shape;
  }
  shape.Kind = TPenKind::Thin;
  shape.Dashes = PlainPattern(style);
  shape.OpaqueGaps = !shape.Dashes.empty() && State.BackgroundMode == OPAQUE;
  return shape;
}

TPixelOutline PenPixels(const TPenShape& Pen, std::span<const TPoint32> Corners, bool Closed, std::int32_t Width,
                        std::int32_t Height) {
  TPixelOutline pixels;
  if (Corners.empty()) return pixels;
  if (Closed && std::all_of(Corners.begin(), Corners.end(), [&](TPoint32 p) { return p == Corners[0]; })) {
    pixels.Dashes.push_back(Corners[0]);
    return pixels;
  }
  std::size_t dash = 0;
  double left = Pen.Dashes.empty() ? 0 : Pen.Dashes[0];
  const auto segment = [&](TPoint32 from, TPoint32 to) {
    for (const TPoint32 p : SegmentRun(from, to, Width, Height)) {
      if (Pen.Dashes.empty()) {
        pixels.Dashes.push_back(p);
        continue;
      }
      (dash % 2 == 0 ? pixels.Dashes : pixels.Gaps).push_back(p);
      left -= 1;
      while (left <= 0) {
        dash = (dash + 1) % Pen.Dashes.size();
        left += Pen.Dashes[dash];
      }
    }
  };
  for (std::size_t i = 0; i + 1 < Corners.size(); ++i) segment(Corners[i], Corners[i + 1]);
  if (Closed && Corners.size() > 2) segment(Corners.back(), Corners.front());
  return pixels;
}

TFigureOutline FigureOutline(const TFigure& Figure, bool HasPen) {
  TFigureOutline outline;
  const std::vector<TPoint32>& p = Figure.Points;
  const auto centres = [](std::span<const TPoint32> points) {
    std::vector<TPointD> path;
    path.reserve(points.size());
    for (const TPoint32 q : points) path.push_back(Centre(q));
    return path;
  };
  switch (Figure.Kind) {
    case TFigureKind::Line:
    case TFigureKind::Polyline:
      outline.Corners = p;
      outline.Path = centres(p);
      return outline;
    case TFigureKind::Polygon:
      outline.Filled = true;
      for (const TPoint32 q : p) outline.FillPath.push_back({double(q.x), double(q.y)});
      outline.Corners = p;
      outline.Path = centres(p);
      outline.Closed = true;
      return outline;
    default: break;
  }
  if (p.size() < 2) return outline;
  const TRect32 box = Normalized({p[0].x, p[0].y, p[1].x, p[1].y});
  if (box.right == box.left || box.bottom == box.top) return outline;
  const TBoxD curve = CurveBox(box, HasPen);
  const TBoxD fill = CurveBox(box, false);
  outline.Closed = true;
  outline.Filled = true;
  switch (Figure.Kind) {
    case TFigureKind::Rectangle: {
      const std::int32_t r = box.right - 1;
      const std::int32_t b = box.bottom - 1;
      // With a pen the fill stays inside the outline, so no pixel is drawn twice under a mix.
      outline.FillPath = HasPen ? RectanglePath(box.left + 1.0, box.top + 1.0, r, b)
                                : RectanglePath(box.left, box.top, r, b);
      outline.Corners = {{box.left, box.top}, {r, box.top}, {r, b}, {box.left, b}};
      outline.Path = RectanglePath(curve.Left, curve.Top, curve.Right, curve.Bottom);
      return outline;
    }
    case TFigureKind::Ellipse:
      outline.Path = EllipsePath(curve);
      outline.FillPath = HasPen ? outline.Path : EllipsePath(fill);
      return outline;
    case TFigureKind::RoundRect: {
      const TPoint32 corner = p.size() > 2 ? p[2] : TPoint32{};
      outline.Path = RoundRectPath(curve, corner.x, corner.y);
      outline.FillPath = HasPen ? outline.Path : RoundRectPath(fill, corner.x, corner.y);
      return outline;
    }
    default: break;
  }
  if (p.size() < 4) return {};
  const auto arcFigure = [&](const TBoxD& on) {
    std::vector<TPointD> path = ArcPath(on, p[2], p[3]);
    if (Figure.Kind == TFigureKind::Pie) path.insert(path.begin(), on.Centre());
    return path;
  };
  outline.Path = arcFigure(curve);
  if (Figure.Kind == TFigureKind::Arc) {
    outline.Closed = false;
    outline.Filled = false;
    return outline;
  }
  outline.FillPath = HasPen ? outline.Path : arcFigure(fill);
  return outline;
}

}  // namespace varnik
