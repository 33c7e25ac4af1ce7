// Point lists: class declarations, building and editing the list, drawing and measuring, the
// value on a measured curve and the ungenerate text.
#include "graphics/styles/PointLists.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SafeFile.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"

namespace varnik {

namespace {

// Tension for the curve BezierPoint searches. Changing it changes the values GetValueX and
// GetValueY return for InterpolType 2.
constexpr double kCurveTension = 50.0;

}  // namespace

// ---- Point ----

VARNIK_CLASS_DEFINE(TGClass_PolyPoint, TG_Varnik, "TGClass_PolyPoint")

void TGClass_PolyPoint::InitProperties() {
  // Same order and types as attributes 1 to 5 in RegisterPointListAttributes.
  InitProperty<TG_PropertyInt32>(XIdent);
  InitProperty<TG_PropertyInt32>(YIdent);
  InitProperty<TG_PropertyReal>(RXIdent);
  InitProperty<TG_PropertyReal>(RYIdent);
  InitProperty<TG_PropertyByte>(UnstetigIdent);
}

// The name shows RX and RY with six decimals, so points added through AddSimplePoint all read as
// zero, whatever their X and Y.
std::string TGClass_PolyPoint::GetUserClassName() const {
  return GetResourceText(kMsgPoint) + " (" + FloatToStrFixedLocal(RX(), 6) + "  " + FloatToStrFixedLocal(RY(), 6) +
         ")";
}

// ---- List ----

VARNIK_CLASS_DEFINE(TGClass_PolyPoints, TG_Varnik, "TGClass_PolyPoints")

void TGClass_PolyPoints::InitProperties() { LoadClassCollection(TGClass_PolyPoint::StaticVarnikClass()); }

// The base class fills the options first; the lines after it then replace what differs for a point
// list.
void TGClass_PolyPoints::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_PolyPoint::StaticVarnikClass();
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

std::string TGClass_PolyPoints::GetUserClassName() const { return GetResourceText(kMsgPolygonPoints); }

// Passing Count() as the index makes AddPointAt append.
TGClass_PolyPoint* TGClass_PolyPoints::AddPoint(std::int32_t X, std::int32_t Y, double RX, double RY, bool Unstetig) {
  return AddPointAt(Count(), X, Y, RX, RY, Unstetig);
}

// Sets RX and RY to 0. Code that reads those two, such as CreatePolyRegion1000 or an ungenerate
// export with UseWorldCoords, sees such points at the origin.
TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePoint(std::int32_t X, std::int32_t Y, bool Unstetig) {
  return AddPoint(X, Y, 0, 0, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePoint(const TPoint32& P, bool Unstetig) {
  return AddPoint(P.x, P.y, 0, 0, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePointFirst(std::int32_t X, std::int32_t Y, bool Unstetig) {
  return AddPointAt(0, X, Y, 0, 0, Unstetig);
}

// The other Add methods end here. An index at or past Count() appends and a negative one inserts
// at the front; with three points, 7 appends and -2 becomes 0.
TGClass_PolyPoint* TGClass_PolyPoints::AddPointAt(std::int32_t Idx, std::int32_t X, std::int32_t Y, double RX,
                                                  double RY, bool Unstetig) {
  auto* point = static_cast<TGClass_PolyPoint*>(
      Idx >= Count() ? AddClassToCollection(TGClass_PolyPoint::StaticVarnikClass())
                     : InsertClassToCollection(std::max(Idx, 0), TGClass_PolyPoint::StaticVarnikClass()));
  point->SetX(X);
  point->SetY(Y);
  point->SetRX(RX);
  point->SetRY(RY);
  point->SetUnstetig(Unstetig);
  return point;
}

// Makes the list match Points while reusing the point objects it has. With five points and three
// wanted, indexes 4 and 3 are freed and 0 to 2 overwritten, so pointers to the freed ones become
// invalid.
void TGClass_PolyPoints::AssignSimplePoints(const std::vector<TPoint32>& Points) {
  const auto wanted = static_cast<std::int32_t>(Points.size());
  while (Count() > wanted) AtFree(Count() - 1);
  for (std::int32_t i = 0; i < wanted; ++i) {
    const TPoint32& p = Points[static_cast<std::size_t>(i)];
    TGClass_PolyPoint* point = i < Count() ? PointAt(i) : nullptr;
    if (point == nullptr) {
      // Past the old end i equals Count(), so this appends and the list grows in step with i.
      AddPointAt(i, p.x, p.y, 0, 0, false);
      continue;
    }
    point->SetX(p.x);
    point->SetY(p.y);
    // A reused point may still carry world coordinates and a flag from its earlier use; they are
    // cleared so that it equals a newly added one.
    point->SetRX(0);
    point->SetRY(0);
    point->SetUnstetig(false);
  }
}

// Only X and Y are compared, and only with the last point. A point that differs just in RX, RY or
// Unstetig is dropped too, and the result is then null, so callers must test it. On an empty list
// PointAt(-1) gives null and the point is added.
TGClass_PolyPoint* TGClass_PolyPoints::AddPointCheckPrevDuplicate(std::int32_t X, std::int32_t Y, double RX,
                                                                  double RY, bool Unstetig) {
  if (const TGClass_PolyPoint* last = PointAt(Count() - 1); last != nullptr && last->X() == X && last->Y() == Y) {
    return nullptr;
  }
  return AddPoint(X, Y, RX, RY, Unstetig);
}

TGClass_PolyPoint* TGClass_PolyPoints::AddSimplePointCheckPrevDuplicate(std::int32_t X, std::int32_t Y) {
  return AddPointCheckPrevDuplicate(X, Y, 0, 0, false);
}

// Any index outside the list gives null, which lets callers ask for Count() - 1 without first
// testing for an empty list.
TGClass_PolyPoint* TGClass_PolyPoints::PointAt(std::int32_t Idx) const {
  if (Idx < 0 || Idx >= Count()) return nullptr;
  return MemberAs<TGClass_PolyPoint>(*this, Idx);
}

// Returns the first exact match in list order, or null; RX and RY play no part.
TGClass_PolyPoint* TGClass_PolyPoints::HasPoint(std::int32_t AX, std::int32_t AY) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PolyPoint* point = PointAt(i);
    if (point != nullptr && point->X() == AX && point->Y() == AY) return point;
  }
  return nullptr;
}

// Turns the points by a quarter: the new X is the old Y, the new Y is twice YBasePoint less the
// old X. With base 100 the point (30, 70) becomes (70, 170). RX and RY stay as they were.
void TGClass_PolyPoints::SwitchXY(std::int32_t YBasePoint) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_PolyPoint* point = PointAt(i);
    if (point == nullptr) continue;
    // Saved because SetX overwrites it before the new Y is worked out.
    const std::int32_t oldX = point->X();
    point->SetX(point->Y());
    // Doubling in 64 bits keeps a large base from overflowing; the result itself must fit 32 bits
    // again.
    point->SetY(static_cast<std::int32_t>(2 * static_cast<std::int64_t>(YBasePoint) - oldX));
  }
}

// A copy of X and Y in list order, used for drawing, measuring and clipping. Members that PointAt
// gives as null are left out, so positions match list indexes only when there are none.
std::vector<TPoint32> TGClass_PolyPoints::PagePoints() const {
  std::vector<TPoint32> points;
  points.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_PolyPoint* point = PointAt(i)) points.push_back({point->X(), point->Y()});
  }
  return points;
}

// Like PagePoints, but keeps the Unstetig flag of each point for the smoothing in
// SmoothedCurvePoints.
std::vector<TCurveNode> TGClass_PolyPoints::CurveNodes() const {
  std::vector<TCurveNode> nodes;
  nodes.reserve(static_cast<std::size_t>(Count()));
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_PolyPoint* point = PointAt(i)) nodes.push_back({point->X(), point->Y(), point->Unstetig()});
  }
  return nodes;
}

// ---- Drawing and measuring ----

void DrawPagePoints(TDeviceContext& DrawDC, const TWO_System& World, const std::vector<TPoint32>& Points,
                    bool Closed) {
  // A single point has no line to draw, open or closed.
  if (Points.size() < 2) return;
  std::vector<TPoint32> device;
  device.reserve(Points.size());
  for (const TPoint32& p : Points) device.push_back({World.ConWX(p.x), World.ConWY(p.y)});
  if (Closed) {
    DrawDC.Polygon(device);
  } else {
    DrawDC.Polyline(device);
  }
}

// The right and bottom edges are the largest coordinates themselves, not one past them: a lone
// point (5, 7) gives 5, 7, 5, 7. An empty list gives a default TRect32.
TRect32 PagePointsExtent(const std::vector<TPoint32>& Points) {
  if (Points.empty()) return {};
  TRect32 r{Points[0].x, Points[0].y, Points[0].x, Points[0].y};
  for (const TPoint32& p : Points) {
    r.left = std::min(r.left, p.x);
    r.top = std::min(r.top, p.y);
    r.right = std::max(r.right, p.x);
    r.bottom = std::max(r.bottom, p.y);
  }
  return r;
}

namespace {

// Callers handle tgpdt_linear before asking. For a type that is neither linear nor one of these
// two they stop, so nothing is drawn, measured or made into a region.
bool IsSmoothed(TVarnikPolyCurveType CurveType) { return CurveType == tgpdt_spline || CurveType == tgpdt_bezier; }

}  // namespace

void TGClass_PolyPoints::Draw(TDeviceContext& DrawDC, const TWO_System& World, bool Closed) const {
  DrawPagePoints(DrawDC, World, PagePoints(), Closed);
}

// The smoothed curve is drawn if Spline_NeedPoly succeeds, otherwise the straight points stand in
// for it.
void TGClass_PolyPoints::DrawExt(TDeviceContext& DrawDC, const TWO_System& World, TVarnikPolyCurveType CurveType,
                                 bool Closed, std::int32_t Quality) const {
  if (CurveType == tgpdt_linear) return Draw(DrawDC, World, Closed);
  if (!IsSmoothed(CurveType)) return;
  std::vector<TPoint32> curve;
  // The condition runs first and fills curve, so it is ready when it is chosen.
  DrawPagePoints(DrawDC, World, Spline_NeedPoly(Closed, Quality, curve, CurveType) ? curve : PagePoints(), Closed);
}

void TGClass_PolyPoints::CalculateExtention(TRect32& ExtR) const { ExtR = PagePointsExtent(PagePoints()); }

// Measures the same outline DrawExt draws, provided both get the same Closed, CurveType and
// Quality. For an unsupported curve type ExtR keeps the caller's value.
void TGClass_PolyPoints::CalculateExtentionExt(bool Closed, TVarnikPolyCurveType CurveType, std::int32_t Quality,
                                               TRect32& ExtR) const {
  if (CurveType == tgpdt_linear) return CalculateExtention(ExtR);
  if (!IsSmoothed(CurveType)) return;
  std::vector<TPoint32> curve;
  ExtR = PagePointsExtent(Spline_NeedPoly(Closed, Quality, curve, CurveType) ? curve : PagePoints());
}

// ---- Regions ----

namespace {

// Every coordinate divided by the factor from RegionShadeFactor ends up below this in magnitude.
constexpr std::int32_t kRegionCoordinateLimit = 32000;
// Number of successive factors tried before PagePointsRegion gives up.
constexpr std::int32_t kRegionRetries = 16;

// Smallest whole divisor that brings all coordinates below the limit, at least 1. For 100000 it is
// 100000 / 32000 + 1 = 4, giving 25000; exactly 32000 already needs 2.
std::int32_t RegionShadeFactor(const std::vector<TPoint32>& Points) {
  std::int64_t factor = 1;
  for (const TPoint32& p : Points) {
    // Widened to 64 bits before the sign is removed, since the lowest 32-bit value has no positive
    // counterpart in 32 bits.
    for (const std::int64_t v : {static_cast<std::int64_t>(p.x), static_cast<std::int64_t>(p.y)}) {
      factor = std::max(factor, (v < 0 ? -v : v) / kRegionCoordinateLimit + 1);
    }
  }
  return static_cast<std::int32_t>(factor);
}

}  // namespace

// Builds the region in one of two coordinate systems. For the printer and HTML it is in page
// coordinates divided by ShadeFactor; for other destinations it is in device coordinates and
// ShadeFactor stays 1.
std::optional<TRegion> PagePointsRegion(const std::vector<TPoint32>& Points, TGL_DestType OutDest,
                                        const TWO_System& World, std::int32_t& ShadeFactor) {
  ShadeFactor = 1;
  if (Points.empty()) return std::nullopt;
  // Two points enclose nothing. The caller gets an empty region here, not nullopt, whatever the
  // destination.
  if (Points.size() == 2) return TRegion::FromRect({0, 0, 0, 0});
  if (OutDest != GLDT_Printer && OutDest != GLDT_HTML) {
    std::vector<TPoint32> device;
    device.reserve(Points.size());
    for (const TPoint32& p : Points) device.push_back({World.ConWX(p.x), World.ConWY(p.y)});
    return TRegion::FromPolygon(device, TRegionFillRule::Alternate);
  }
  // Points that all coincide have no area to cover; a single point ends here as well.
  if (std::all_of(Points.begin(), Points.end(), [&](const TPoint32& p) { return p == Points.front(); })) {
    return std::nullopt;
  }
  // The caller scales the region back by ShadeFactor.
  ShadeFactor = RegionShadeFactor(Points);
  // ShadeFactor only grows after a refused attempt, so on success it is exactly the divisor of the
  // returned region. If every attempt fails it has moved on and belongs to no region.
  for (std::int32_t attempt = 0; attempt < kRegionRetries; ++attempt, ++ShadeFactor) {
    std::vector<TPoint32> scaled;
    scaled.reserve(Points.size());
    // Integer division cuts towards zero: with factor 4, both 7 and -7 shrink to a magnitude of 1.
    for (const TPoint32& p : Points) scaled.push_back({p.x / ShadeFactor, p.y / ShadeFactor});
    try {
      return TRegion::FromPolygon(scaled, TRegionFillRule::Alternate);
    } catch (const std::exception&) {
      // Bounded: a device that keeps refusing leaves the figure without a region.
    }
  }
  return std::nullopt;
}

std::optional<TRegion> TGClass_PolyPoints::GetDrawRegion(TGL_DestType OutDest, const TWO_System& World,
                                                         std::int32_t& ShadeFactor) const {
  return PagePointsRegion(PagePoints(), OutDest, World, ShadeFactor);
}

// The outline is smoothed as a closed one, since a region needs an inside.
std::optional<TRegion> TGClass_PolyPoints::GetDrawRegionExt(TGL_DestType OutDest, const TWO_System& World,
                                                            TVarnikPolyCurveType CurveType, std::int32_t Quality,
                                                            std::int32_t& ShadeFactor) const {
  // Set before the early return, so the caller has a usable factor even when no region comes back.
  ShadeFactor = 1;
  if (CurveType == tgpdt_linear) return GetDrawRegion(OutDest, World, ShadeFactor);
  if (!IsSmoothed(CurveType)) return std::nullopt;
  std::vector<TPoint32> curve;
  return PagePointsRegion(Spline_NeedPoly(true, Quality, curve, CurveType) ? curve : PagePoints(), OutDest, World,
                        ShadeFactor);
}

// Stores the region in thousandths of RX and RY, so 12.3456 becomes 12346. Coordinates tested
// against it have to be scaled the same way, and it must be rebuilt after the points change.
void TGClass_PolyPoints::CreatePolyRegion1000() {
  // Dropped first, so that none of the early returns leaves a region of older points behind.
  PolyRegion1000.reset();
  if (Count() <= 2) return;
  std::vector<TPoint32> points;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_PolyPoint* point = PointAt(i);
    if (point == nullptr) continue;
    const double x = RoundHalfEven(point->RX() * 1000.0);
    const double y = RoundHalfEven(point->RY() * 1000.0);
    // Never a wrapped coordinate: a point beyond 32 bits leaves the list without a region.
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well. At the top, RX or RY may reach 2147483.647.
    if (!(x >= low && x <= high && y >= low && y <= high)) return;
    points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)});
  }
  PolyRegion1000 = TRegion::FromPolygon(points, TRegionFillRule::Alternate);
}

// ---- Curves ----

bool TGClass_PolyPoints::Spline_NeedPoly(bool Closed, std::int32_t SplineQuality, std::vector<TPoint32>& ResultPoints,
                                         TVarnikPolyCurveType SplineType) const {
  return SmoothedCurvePoints(CurveNodes(), Closed, SplineQuality, SplineType, ResultPoints);
}

// Appends the curve to ResultPoints without clearing it. The curve is complete before the first
// point is added, but if adding throws, the points added so far stay although the result is false.
bool TGClass_PolyPoints::Spline_NeedPoly(bool Closed, std::int32_t SplineQuality, TGClass_PolyPoints& ResultPoints,
                                         TVarnikPolyCurveType SplineType) const {
  std::vector<TPoint32> curve;
  if (!Spline_NeedPoly(Closed, SplineQuality, curve, SplineType)) return false;
  try {
    for (const TPoint32& p : curve) ResultPoints.AddSimplePoint(p);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

namespace {

// A measured curve seen along one axis: Along is the axis looked up (X for GetValueY), Across
// the one answered.
struct TMeasuredPoint {
  // Filled from 32-bit integers, which a double holds exactly, so comparing two of them for
  // equality is reliable.
  double Along = 0;
  double Across = 0;
};

// Moves every abscissa equal to the one before it one unit on, in Values itself.
std::vector<TMeasuredPoint> SeparatedPoints(TGClass_PolyPoints& Values, bool AlongY) {
  std::vector<TMeasuredPoint> points;
  for (std::int32_t i = 0; i < Values.Count(); ++i) {
    TGClass_PolyPoint* point = Values.PointAt(i);
    if (point == nullptr) continue;
    // 64 bits leave room for the step of one at the largest 32-bit value.
    std::int64_t along = AlongY ? point->Y() : point->X();
    // Compared with the previous value after its own move: 5, 5, 6 becomes 5, 6, 7. Two equal
    // neighbours would give MeasuredValue a zero divisor.
    if (!points.empty() && static_cast<double>(along) == points.back().Along) {
      ++along;
      const auto moved = static_cast<std::int32_t>(std::min<std::int64_t>(along, std::numeric_limits<std::int32_t>::max()));
      if (AlongY) {
        point->SetY(moved);
      } else {
        point->SetX(moved);
      }
      // Takes the limited value, so the returned points agree with what was stored in the list.
      along = moved;
    }
    points.push_back({static_cast<double>(along), static_cast<double>(AlongY ? point->X() : point->Y())});
  }
  return points;
}

// Tn counts from 1: its whole part k names the segment from Points[k - 1] to Points[k], its
// fraction the way along it. With Across values 10, 20, 40 and Tn 2.25, k is 2 and the result 20 +
// 0.25 * 20 = 25.
bool LinePoint(const std::vector<TMeasuredPoint>& Points, double Tn, double& Ergebnis) {
  const std::int64_t n = static_cast<std::int64_t>(Points.size());
  std::int64_t k = static_cast<std::int64_t>(Tn);
  // The last point itself: the segment ends there.
  if (k == n && Tn == static_cast<double>(n)) k = n - 1;
  if (k < 1 || k > n - 1) return false;
  const double a = Points[static_cast<std::size_t>(k - 1)].Across;
  const double b = Points[static_cast<std::size_t>(k)].Across;
  Ergebnis = a + (Tn - static_cast<double>(k)) * (b - a);
  return true;
}

// Puts the two axes back into X and Y order for the smoothing code. The casts lose nothing, as the
// values came from 32-bit integers.
std::vector<TPoint32> AsPagePoints(const std::vector<TMeasuredPoint>& Points, bool AlongY) {
  std::vector<TPoint32> page;
  for (const TMeasuredPoint& p : Points) {
    const auto along = static_cast<std::int32_t>(p.Along);
    const auto across = static_cast<std::int32_t>(p.Across);
    page.push_back(AlongY ? TPoint32{across, along} : TPoint32{along, across});
  }
  return page;
}

// Uses the same Tn as LinePoint. The matrix is prepared anew from all points on each call, and the
// axis asked for is the one not looked up.
bool SplinePoint(const std::vector<TMeasuredPoint>& Points, bool AlongY, double Tn, double& Ergebnis) {
  TSplineMatrix matrix;
  if (!matrix.Prepare(AsPagePoints(Points, AlongY))) return false;
  return AlongY ? matrix.PointX(Tn, Ergebnis) : matrix.PointY(Tn, Ergebnis);
}

// BezierPointY / BezierPointX: the smoothed curve between the nodes that bound segment
// trunc(Tn - 1), searched along the axis for the point past the sought position.
bool BezierPoint(const std::vector<TMeasuredPoint>& Points, bool AlongY, double Tn, std::int32_t SplineQuality,
                 double& Ergebnis) {
  // Steps per segment in the index arithmetic below, held at 1 or more; BezierSmooth still gets
  // SplineQuality unchanged.
  const std::int64_t q = std::max(SplineQuality, 1);
  std::vector<TPoint32> smoothed;
  BezierSmooth(AsPagePoints(Points, AlongY), kCurveTension, SplineQuality, smoothed);
  const auto along = [&](std::int64_t i) {
    return static_cast<double>(AlongY ? smoothed[static_cast<std::size_t>(i)].y : smoothed[static_cast<std::size_t>(i)].x);
  };
  const auto across = [&](std::int64_t i) {
    return static_cast<double>(AlongY ? smoothed[static_cast<std::size_t>(i)].x : smoothed[static_cast<std::size_t>(i)].y);
  };
  const std::int64_t size = static_cast<std::int64_t>(smoothed.size());
  // Node a is looked for at index q * a. With q 10 and Tn 3.4, a is 2, u is 0.4 and the search
  // runs from index 20 to 30.
  const std::int64_t a = static_cast<std::int64_t>(Tn - 1.0);
  const double u = Tn - 1.0 - static_cast<double>(a);
  const std::int64_t from = q * a;
  const std::int64_t to = q * (a + 1);
  // Must come before the first use of along or across, which index smoothed without a check.
  if (size < static_cast<std::int64_t>(Tn) * q || a < 0 || to >= size) return false;
  // The position is rounded to a whole unit like the curve's own coordinates: from 100 to 205 with
  // u 0.4 it is 142.
  const double sought = along(from) + RoundHalfEven((along(to) - along(from)) * u);
  const bool rising = along(to) >= along(from);
  const std::int64_t last = std::min(from + q, size - 1);
  for (std::int64_t k = from; k <= last; ++k) {
    // Along X the curve rises; along Y it may fall as well.
    const bool past = AlongY ? (rising ? along(k) >= sought : along(k) <= sought) : along(k) > sought;
    if (!past) continue;
    // The first point has no predecessor, and two equal positions would make the divisor below
    // zero. Along Y the point itself is the answer; along X there is none.
    if (k == 0 || along(k) == along(k - 1)) {
      if (!AlongY) return false;
      Ergebnis = across(k);
      return true;
    }
    // Straight line between the two curve points around sought: positions 140 and 144 with values
    // 10 and 18 give 14 for 142.
    Ergebnis = across(k - 1) + (sought - along(k - 1)) * (across(k) - across(k - 1)) / (along(k) - along(k - 1));
    return true;
  }
  return false;
}

// Shared by GetValueY and GetValueX. It turns the sought value into a segment position and lets
// one of three interpolations answer. No points, a target outside the curve, an unknown
// InterpolType and a failed interpolation all give 0, which a caller cannot tell from a real 0.
// Values may be changed by SeparatedPoints.
double MeasuredValue(double Sought, TGClass_PolyPoints& Values, bool AlongY, std::int32_t InterpolType,
                     std::int32_t AQuality, std::int32_t SplineQuality) {
  const std::vector<TMeasuredPoint> points = SeparatedPoints(Values, AlongY);
  if (points.empty()) return 0;
  // A negative quality would make the factor 0 and the result a division by zero.
  const double factor = std::max(1.0, std::trunc(std::pow(10.0, AQuality)));
  // The list holds values multiplied by factor. With AQuality 2 a Sought of 1.5 is looked up as
  // 150, and an answer of 734 is returned as 7.34.
  const double target = Sought * factor;
  if (target > points.back().Along) return 0;
  double tn = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // There is no break, so the last segment starting at or before target decides. With positions
    // 0, 100, 200 and target 150, the second segment gives 0.5 + 1 + 1 = 2.5.
    if (points[i].Along <= target) {
      tn = (target - points[i].Along) / (points[i + 1].Along - points[i].Along) + static_cast<double>(i) + 1.0;
    }
  }
  // Still 0 when no segment starts at or before target, which includes a curve of one point.
  if (tn == 0) return 0;
  double value = 0;
  bool found = false;
  switch (InterpolType) {
    case 0:
      found = LinePoint(points, tn, value);
      break;
    case 1:
      found = SplinePoint(points, AlongY, tn, value);
      break;
    case 2:
      found = BezierPoint(points, AlongY, tn, SplineQuality, value);
      break;
    default:
      break;
  }
  // Rounded while still scaled, so the result keeps AQuality decimals.
  return found ? RoundHalfEven(value) / factor : 0;
}

}  // namespace

double TGClass_PolyPoints::GetValueY(double AX, TGClass_PolyPoints& Values, std::int32_t InterpolType,
                                     std::int32_t AQuality, std::int32_t SplineQuality) {
  return MeasuredValue(AX, Values, false, InterpolType, AQuality, SplineQuality);
}

double TGClass_PolyPoints::GetValueX(double AY, TGClass_PolyPoints& Values, std::int32_t InterpolType,
                                     std::int32_t AQuality, std::int32_t SplineQuality) {
  return MeasuredValue(AY, Values, true, InterpolType, AQuality, SplineQuality);
}

// ---- Editing support ----

std::int32_t TGClass_PolyPoints::FindBestVerticalIntersection(std::int32_t X, std::int32_t Y) const {
  const std::vector<TPoint32> points = PagePoints();
  std::int32_t best = -1;
  double bestDistance = 0;
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    double fx = 0;
    double fy = 0;
    // Segments for which PerpendicularFoot reports no foot are left out; if that holds for all,
    // the result is -1.
    if (!PerpendicularFoot(points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, X, Y, fx, fy)) continue;
    const double distance = std::hypot(fx - X, fy - Y);
    if (best < 0 || distance < bestDistance) {
      // The index of the segment's end point, which is where a new point has to be inserted:
      // between points 2 and 3 it is 3. On equal distance the earlier segment stays.
      best = static_cast<std::int32_t>(i) + 1;
      bestDistance = distance;
    }
  }
  return best;
}

// Chooses an insertion index from the nearest point alone, for positions where no segment offers a
// perpendicular. An empty list gives 0.
std::int32_t TGClass_PolyPoints::FindBadAddPolyPoint(std::int32_t X, std::int32_t Y) const {
  const std::vector<TPoint32> points = PagePoints();
  if (points.empty()) return 0;
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (PointDistance(points[i], {X, Y}) < PointDistance(points[nearest], {X, Y})) nearest = i;
  }
  const auto k = static_cast<std::int32_t>(nearest);
  // Next to the first point the new one goes after it, and next to the last one before it, so the
  // ends of the list stay the ends. A list of one point gives 1.
  if (k == 0) return 1;
  if (nearest == points.size() - 1) return k;
  double fx = 0;
  double fy = 0;
  const bool onSegment =
      PerpendicularFoot(points[nearest].x, points[nearest].y, points[nearest - 1].x, points[nearest - 1].y, X, Y, fx, fy);
  // A foot on the segment leading to the nearest point puts the new point before it, otherwise
  // after it.
  return onSegment ? k : k + 1;
}

// The result can be used directly as the index for AddPointAt. A found segment gives 1 or more, so
// a negative index can only mean that none was found.
std::int32_t TGClass_PolyPoints::FindBestAddPolyPoint(std::int32_t X, std::int32_t Y) const {
  const std::int32_t index = FindBestVerticalIntersection(X, Y);
  return index >= 0 ? index : FindBadAddPolyPoint(X, Y);
}

// ---- Ungenerate ----

namespace {

void AddUngenerateCoordinates(TStringList& List, double X, double Y) {
  List.Add(FloatToStrFixedPoint(X, 5) + " " + FloatToStrFixedPoint(Y, 5));
}

}  // namespace

// Writes one complete record: the identifier, two coordinate lines and END. The further END that
// closes a whole text is left to the caller, as SaveToUngenerate shows.
void TGClass_PolyPoints::AddLineToUngenerate(TStringList& List, std::int32_t Ident, double X1, double Y1, double X2,
                                             double Y2) {
  List.Add(std::to_string(Ident));
  AddUngenerateCoordinates(List, X1, Y1);
  AddUngenerateCoordinates(List, X2, Y2);
  List.Add("END");
}

// The text has no closed flag, so a closed list repeats its first point as the last line. An empty
// list still yields its identifier and END.
void TGClass_PolyPoints::AddToUngenerate(TStringList& List, std::int32_t Ident, bool UseWorldCoords,
                                         bool Closed) const {
  List.Add(std::to_string(Ident));
  const auto line = [&](const TGClass_PolyPoint& point) {
    AddUngenerateCoordinates(List, UseWorldCoords ? point.RX() : point.X(), UseWorldCoords ? point.RY() : point.Y());
  };
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_PolyPoint* point = PointAt(i)) line(*point);
  }
  if (Closed && Count() > 0) {
    if (const TGClass_PolyPoint* first = PointAt(0)) line(*first);
  }
  List.Add("END");
}

// Writes the list as the only record, with identifier 1. The second END closes the text after the
// record's own, so a closed triangle takes seven lines: identifier, four points and two ENDs.
void TGClass_PolyPoints::SaveToUngenerate(const std::string& FileName, bool UseWorldCoords, bool Closed) const {
  TStringList lines;
  AddToUngenerate(lines, 1, UseWorldCoords, Closed);
  lines.Add("END");
  WriteFileAtomically(FileName, lines.Text());
}

// ---- Curve type ----

VARNIK_CLASS_DEFINE(TGClass_PolyCurve, TG_Varnik, "TGClass_PolyCurve")

void TGClass_PolyCurve::InitProperties() {
  // The defaults, linear and a quality of 10, are set only when InitProperty returns true.
  if (InitProperty<TG_PropertyByte>(PolyCurveTypeIdent)) SetPolyCurveType(tgpdt_linear);
  if (InitProperty<TG_PropertyInt32>(SplineQualityIdent)) SetSplineQuality(10);
}

std::string TGClass_PolyCurve::GetUserClassName() const { return GetResourceText(kMsgCurveType); }

namespace {

void RegisterPointListAttributes() {
  // Types and order follow the InitProperties methods above; a property added there needs its
  // entry here.
  RegisterVarnikAttributes(TGClass_PolyPoint::StaticVarnikClass(), {{1, "X", "TG_PropertyInt32"},
                                                                    {2, "Y", "TG_PropertyInt32"},
                                                                    {3, "RX", "TG_PropertyReal"},
                                                                    {4, "RY", "TG_PropertyReal"},
                                                                    {5, "Unstetig", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_PolyPoints::StaticVarnikClass(), {{0, "PolyPoint", "TGClass_PolyPoint"}});
  RegisterVarnikAttributes(TGClass_PolyCurve::StaticVarnikClass(),
                           {{1, "PolyCurveType", "TG_PropertyByte"}, {2, "SplineQuality", "TG_PropertyInt32"}});
}

}  // namespace

// Provides the three classes first and then registers attributes on the same class objects.
void ProvidePointListClasses() {
  ProvideVarnikClass(kPolyPointClassID, TGClass_PolyPoint::StaticVarnikClass(),
                     {.ImageIndex = 152, .HelpClassID = 4052});
  ProvideVarnikClass(kPolyPointsClassID, TGClass_PolyPoints::StaticVarnikClass(), {.ImageIndex = 151});
  ProvideVarnikClass(kPolyCurveClassID, TGClass_PolyCurve::StaticVarnikClass(), {.ImageIndex = 301});
  RegisterPointListAttributes();
}

}  // namespace varnik
