// Curve geometry of point lists: the natural cubic spline with unit parameter spacing, the
// Bezier smoothing, and the smoothed point list of a whole list with its breaks and wrap-around.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik {

// Stored in TGClass_PolyCurve item 1.
enum TVarnikPolyCurveType : std::uint8_t {
  tgpdt_linear = 0,  // straight segments
  tgpdt_spline = 1,  // natural cubic spline
  tgpdt_bezier = 2,  // Bezier smoothing
};

// A node of a list to smooth: page coordinates and whether the curve breaks there.
struct TCurveNode {
  std::int32_t X = 0;
  std::int32_t Y = 0;
  bool Unstetig = false;
};

struct TSpline_MatrixPoint {
  double px = 0;  // second derivatives in X and Y at the point
  double py = 0;
  double wx = 0;  // right-hand sides while solving
  double wy = 0;
};

// The spline through a list of points. The parameter V is 1-based: V = k + 1 is point k.
class TSplineMatrix {
 public:
  // Spline_PrepareMatrix: false, and no matrix, for fewer than 3 points.
  bool Prepare(std::span<const TPoint32> Points);
  void Release();
  bool Prepared() const { return !FMatrix.empty(); }
  // Spline_Point_X / Spline_Point_Y: false beyond the last point or without a matrix.
  bool PointX(double V, double& Ergebnis) const;
  bool PointY(double V, double& Ergebnis) const;

 private:
  bool Point(double V, bool AxisY, double& Ergebnis) const;

  std::vector<TPoint32> FPoints;
  std::vector<TSpline_MatrixPoint> FMatrix;
};

// The curve of one part appended to Result: the spline's (N - 1) * Quality + 1 samples, or the
// Bezier smoothing with tension 50; nothing for fewer than 3 points or a linear type.
void Spline_Calculate(std::span<const TPoint32> Part, TVarnikPolyCurveType CurveType, std::int32_t Quality,
                      std::vector<TPoint32>& Result);

// Bezier smoothing with Tension in percent and Steps points per segment (0 counts as 1); a point
// equal to the one appended before it is skipped.
void BezierSmooth(std::span<const TPoint32> Points, double Tension, std::int32_t Steps, std::vector<TPoint32>& Result);

// Spline_NeedPoly on the nodes: false for 2 nodes or fewer (Result untouched), else the smoothed
// curve appended to Result, split at discontinuous nodes; a closed list wraps around unless its
// first node is discontinuous.
bool SmoothedCurvePoints(std::span<const TCurveNode> Nodes, bool Closed, std::int32_t Quality,
                         TVarnikPolyCurveType CurveType, std::vector<TPoint32>& Result);

}  // namespace varnik
