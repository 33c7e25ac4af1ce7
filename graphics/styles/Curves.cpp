// Curve geometry of point lists: spline matrix and samples, Bezier smoothing, and the parts of a
// list between its discontinuous nodes.
#include "graphics/styles/Curves.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

constexpr double kSplineDiagonal = 4.0;  // the tridiagonal system's diagonal, taken as constant
// In percent: BezierSmooth makes each handle half the chord times this share, so a 100 unit chord
// gets handles of up to 25 units.
constexpr double kCurveTension = 50.0;
// Tangent looks two nodes to either side, and the closing segment ends on the first copy at the
// back, so the third copy is the furthest node it reads. Fewer copies would let reflected points
// shape the seam.
constexpr std::int32_t kWrapCopies = 3;

// Real coordinates, so differences and reflections of 32-bit points cannot overflow and fractions
// last until RoundedPoint.
struct TVector {
  double X = 0;
  double Y = 0;
};

TVector operator-(TVector A, TVector B) { return {A.X - B.X, A.Y - B.Y}; }
TVector operator+(TVector A, TVector B) { return {A.X + B.X, A.Y + B.Y}; }
TVector operator*(double F, TVector A) { return {F * A.X, F * A.Y}; }
double Length(TVector A) { return std::hypot(A.X, A.Y); }

TPoint32 RoundedPoint(double X, double Y) { return {RoundHalfEvenInt32(X), RoundHalfEvenInt32(Y)}; }

// The Bezier smoothing's point access: indices beyond either end are reflected at the end point.
class TReflectedPoints {
 public:
  explicit TReflectedPoints(std::span<const TPoint32> Points) : FPoints(Points) {}

  TVector At(std::int64_t I) const {
    const std::int64_t n = static_cast<std::int64_t>(FPoints.size());
    if (I >= 0 && I < n) return Plain(I);
    if (I >= n) {
      // With n = 4, index 4 mirrors to 2 and gives 2 * P3 - P2. A mirror image that itself falls
      // outside the list gives (0, 0); from three points on, the two-step reach of Tangent never
      // gets that far.
      const std::int64_t mirrored = 2 * n - 2 - I;
      return mirrored >= 0 ? 2.0 * Plain(n - 1) - Plain(mirrored) : TVector{};
    }
    return -I < n ? 2.0 * Plain(0) - Plain(-I) : TVector{};
  }

  // Mixes the unit directions of the near chord (70 %) and the wide chord (30 %), so the result is
  // at most 1 long and the caller's handle sets the real length. At the first point the reflection
  // makes the near chord 2 * (P1 - P0), the direction of the first segment.
  TVector Tangent(std::int64_t I) const {
    TVector d1 = At(I + 1) - At(I - 1);
    TVector d2 = At(I + 2) - At(I - 2);
    // Coinciding neighbours leave a zero vector here instead of a division by zero.
    if (const double l = Length(d1); l > 0) d1 = (1.0 / l) * d1;
    if (const double l = Length(d2); l > 0) d2 = (1.0 / l) * d2;
    return 0.7 * d1 + 0.3 * d2;
  }

 private:
  TVector Plain(std::int64_t I) const {
    return {static_cast<double>(FPoints[static_cast<std::size_t>(I)].x),
            static_cast<double>(FPoints[static_cast<std::size_t>(I)].y)};
  }

  // A view, not a copy: the caller's points must outlive this object.
  std::span<const TPoint32> FPoints;
};

void AppendSplineSamples(std::span<const TPoint32> Part, std::int32_t Quality, std::vector<TPoint32>& Result) {
  TSplineMatrix matrix;
  if (!matrix.Prepare(Part)) return;
  const std::int64_t n = static_cast<std::int64_t>(Part.size());
  // Four points at quality 5 give 16 samples, with V running from 1 to 4 in steps of 0.2. Quality
  // must be at least 1, which Spline_Calculate sees to.
  const std::int64_t samples = (n - 1) * Quality + 1;
  const double step = 1.0 / Quality;
  double v = 1.0;
  for (std::int64_t k = 0; k < samples; ++k) {
    // The step is added as a real, so the last sample is set exactly on the last point.
    if (k == samples - 1) v = static_cast<double>(n);
    double x = 0;
    double y = 0;
    if (matrix.PointX(v, x) && matrix.PointY(v, y)) Result.push_back(RoundedPoint(x, y));
    v += step;
  }
}

}  // namespace

// ---- Spline ----

bool TSplineMatrix::Prepare(std::span<const TPoint32> Points) {
  // Released before the size test, so a failed call cannot leave an earlier list's matrix in use.
  Release();
  const std::size_t n = Points.size();
  if (n < 3) return false;
  FPoints.assign(Points.begin(), Points.end());
  FMatrix.assign(n, TSpline_MatrixPoint{});
  // Only inner points get a right-hand side. The first and last entries keep the zeros from
  // assign, which are the natural spline's second derivatives at its ends.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    FMatrix[i].wx = 6.0 * (static_cast<double>(Points[i + 1].x) - 2.0 * Points[i].x + Points[i - 1].x);
    FMatrix[i].wy = 6.0 * (static_cast<double>(Points[i + 1].y) - 2.0 * Points[i].y + Points[i - 1].y);
  }
  // Forward elimination: each row is freed of its left neighbour, so the rows must be taken in
  // ascending order.
  for (std::size_t i = 1; i + 2 < n; ++i) {
    FMatrix[i + 1].wx -= FMatrix[i].wx / kSplineDiagonal;
    FMatrix[i + 1].wy -= FMatrix[i].wy / kSplineDiagonal;
  }
  // Back substitution from the last inner point, which reads the zero of the end point. For X
  // values 0, 10, 0 the right-hand side is -120 and px becomes -30. The index is unsigned, so the
  // loop has to stop at 1.
  for (std::size_t i = n - 2; i >= 1; --i) {
    FMatrix[i].px = (FMatrix[i].wx - FMatrix[i + 1].px) / kSplineDiagonal;
    FMatrix[i].py = (FMatrix[i].wy - FMatrix[i + 1].py) / kSplineDiagonal;
  }
  return true;
}

void TSplineMatrix::Release() {
  FPoints.clear();
  FMatrix.clear();
}

bool TSplineMatrix::PointX(double V, double& Ergebnis) const { return Point(V, false, Ergebnis); }

bool TSplineMatrix::PointY(double V, double& Ergebnis) const { return Point(V, true, Ergebnis); }

bool TSplineMatrix::Point(double V, bool AxisY, double& Ergebnis) const {
  const std::int64_t n = static_cast<std::int64_t>(FPoints.size());
  if (n < 3 || !std::isfinite(V)) return false;
  // The smallest j >= 1 with V <= j + 1.
  const std::int64_t j = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(std::min(V, 1e15) - 1.0)));
  // With four points V = 4 is still accepted and V = 4.01 is not; Ergebnis is left as it was on
  // failure.
  if (j > n - 1) return false;
  // The segment runs from point j - 1 to point j, counted from 0: V = 2.5 gives j = 2 and t = 0.5.
  // A V just below 1 stays on the first segment with a negative t.
  const double t = V - static_cast<double>(j);
  const double u = 1.0 - t;
  const auto at = [&](std::int64_t i) {
    return static_cast<double>(AxisY ? FPoints[static_cast<std::size_t>(i)].y : FPoints[static_cast<std::size_t>(i)].x);
  };
  const auto p = [&](std::int64_t i) {
    return AxisY ? FMatrix[static_cast<std::size_t>(i)].py : FMatrix[static_cast<std::size_t>(i)].px;
  };
  // The cubic terms vanish at t = 0 and t = 1, so the curve meets the given points whatever the
  // second derivatives are. For X values 0, 10, 0 and V = 1.5 this gives 5 + 1.875 = 6.875.
  Ergebnis = t * at(j) + u * at(j - 1) + ((t * t * t - t) * p(j) + (u * u * u - u) * p(j - 1)) / 6.0;
  return true;
}

// ---- Bezier ----

void BezierSmooth(std::span<const TPoint32> Points, double Tension, std::int32_t Steps, std::vector<TPoint32>& Result) {
  if (Points.empty()) return;
  const std::int32_t steps = std::max(Steps, 1);
  const TReflectedPoints access(Points);
  TPoint32 last = Points[0];
  Result.push_back(last);
  // Compares only with points of this call, not with what Result held before.
  const auto append = [&](TPoint32 p) {
    if (p == last) return;
    Result.push_back(p);
    last = p;
  };
  for (std::size_t i = 0; i + 1 < Points.size(); ++i) {
    const std::int64_t index = static_cast<std::int64_t>(i);
    const TVector p0 = access.At(index);
    const TVector p3 = access.At(index + 1);
    const double handle = Length(p3 - p0) * 0.5 * Tension / 100.0;
    const TVector p1 = p0 + handle * access.Tangent(index);
    const TVector p2 = p3 - handle * access.Tangent(index + 1);
    // With one step this loop does not run and only the given points are appended.
    for (std::int32_t k = 1; k < steps; ++k) {
      const double t = static_cast<double>(k) / steps;
      const double u = 1.0 - t;
      const TVector b = (u * u * u) * p0 + (3.0 * u * u * t) * p1 + (3.0 * u * t * t) * p2 + (t * t * t) * p3;
      append(RoundedPoint(b.X, b.Y));
    }
    // The segment's end is taken from the list itself, so it carries no rounding.
    append(Points[i + 1]);
  }
}

// ---- Curve point list ----

void Spline_Calculate(std::span<const TPoint32> Part, TVarnikPolyCurveType CurveType, std::int32_t Quality,
                      std::vector<TPoint32>& Result) {
  if (Part.size() < 3) return;
  // The sampler divides by Quality, so it is raised to 1 here; BezierSmooth does that for itself.
  if (CurveType == tgpdt_spline) AppendSplineSamples(Part, std::max(Quality, 1), Result);
  if (CurveType == tgpdt_bezier) BezierSmooth(Part, kCurveTension, Quality, Result);
}

namespace {

// The working copy: a closed list wraps with three copies at each end, unless its first node is
// discontinuous, when it only returns to that node.
std::vector<TCurveNode> WorkingCopy(std::span<const TCurveNode> Nodes, bool Closed, bool& WrapAround) {
  WrapAround = false;
  std::vector<TCurveNode> work;
  // Copies lose their break mark, so no part can end inside the wrapped ends and upset the sample
  // counts that SmoothedCurvePoints cuts off.
  const auto copy = [](TCurveNode node) {
    node.Unstetig = false;
    return node;
  };
  if (Closed && !Nodes.front().Unstetig) {
    WrapAround = true;
    const std::size_t n = Nodes.size();
    // Needs at least three nodes, or the unsigned start index would wrap; SmoothedCurvePoints
    // turns shorter lists away. A B C D becomes B C D A B C D A B C.
    for (std::size_t i = n - kWrapCopies; i < n; ++i) work.push_back(copy(Nodes[i]));
    work.insert(work.end(), Nodes.begin(), Nodes.end());
    for (std::size_t i = 0; i < kWrapCopies; ++i) work.push_back(copy(Nodes[i]));
    return work;
  }
  work.assign(Nodes.begin(), Nodes.end());
  if (Closed) work.push_back(copy(Nodes.front()));
  return work;
}

// Spline_CalculateParts: a part ends at a discontinuous node or the last; the break node starts
// the next part.
void CalculateParts(std::span<const TCurveNode> Work, TVarnikPolyCurveType CurveType, std::int32_t Quality,
                    std::vector<TPoint32>& Result) {
  std::vector<TPoint32> part;
  for (std::size_t i = 0; i < Work.size(); ++i) {
    part.push_back({Work[i].X, Work[i].Y});
    if (!Work[i].Unstetig && i + 1 < Work.size()) continue;
    if (part.size() >= 3) {
      Spline_Calculate(part, CurveType, Quality, Result);
    } else if (i == 1) {
      // Two nodes at the start of the list: neither has been written yet, so both go out as a
      // straight piece.
      Result.insert(Result.end(), part.begin(), part.end());
    } else {
      // In a later two-node part the first node already ended the part before, so only the new one
      // is added. A B C with a break at B gives A, B and then C.
      Result.push_back(part.back());
    }
    part.assign(1, part.back());
  }
}

}  // namespace

bool SmoothedCurvePoints(std::span<const TCurveNode> Nodes, bool Closed, std::int32_t Quality,
                         TVarnikPolyCurveType CurveType, std::vector<TPoint32>& Result) {
  if (Nodes.size() <= 2) return false;
  try {
    bool wrapAround = false;
    const std::vector<TCurveNode> work = WorkingCopy(Nodes, Closed, wrapAround);
    // Collected apart from Result, so a failure on the way adds nothing to the caller's list.
    std::vector<TPoint32> curve;
    CalculateParts(work, CurveType, Quality, curve);
    if (wrapAround) {
      // Start and end on the first node: drop what the copies at either end added.
      const std::size_t quality = static_cast<std::size_t>(std::max(Quality, 1));
      // Three segments lie before the first node and two after its closing copy. Four nodes at
      // quality 10 give ten working nodes and 91 spline samples; dropping 30 and 20 leaves 41,
      // from the first node round to itself.
      const std::size_t front = std::min(curve.size(), kWrapCopies * quality);
      curve.erase(curve.begin(), curve.begin() + static_cast<std::ptrdiff_t>(front));
      const std::size_t back = std::min(curve.size(), 2 * quality);
      curve.resize(curve.size() - back);
    }
    Result.insert(Result.end(), curve.begin(), curve.end());
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace varnik
