// Point lists of the drawing model: the polyline and polygon nodes behind elements, signs and
// curves, their smoothing, drawing, measuring, value interpolation, ungenerate text and clipping.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"
#include "graphics/device/Region.h"
#include "graphics/styles/Curves.h"

namespace varnik {

class TDeviceContext;
class TStringList;
class TWO_System;

// What the point lists do with their nodes, for page points held as plain values (a drawing
// that makes thousands of pieces need not make a point object per point): the polygon (Closed)
// or polyline in device units, nothing below 2 points; the inclusive bounding rectangle,
// (0, 0, 0, 0) for none; the region as TGClass_PolyPoints::GetDrawRegion says.
void DrawPagePoints(TDeviceContext& DrawDC, const TWO_System& World, const std::vector<TPoint32>& Points,
                    bool Closed);
TRect32 PagePointsExtent(const std::vector<TPoint32>& Points);
std::optional<TRegion> PagePointsRegion(const std::vector<TPoint32>& Points, TGL_DestType OutDest,
                                        const TWO_System& World, std::int32_t& ShadeFactor);

// Class ID 113.
class TGClass_PolyPoint : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XIdent = 1, YIdent, RXIdent, RYIdent, UnstetigIdent };

  void InitProperties() override;
  // "Point (RX  RY)" with six decimals in the shown number form.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  std::int32_t X() const { return GetPVInt32(XIdent); }
  void SetX(std::int32_t value) { SetPVInt32(XIdent, value); }
  std::int32_t Y() const { return GetPVInt32(YIdent); }
  void SetY(std::int32_t value) { SetPVInt32(YIdent, value); }
  double RX() const { return GetPVReal(RXIdent); }
  void SetRX(double value) { SetPVReal(RXIdent, value); }
  double RY() const { return GetPVReal(RYIdent); }
  void SetRY(double value) { SetPVReal(RYIdent, value); }
  // Discontinuity: the curve breaks here.
  bool Unstetig() const { return GetPVBoolean(UnstetigIdent); }
  void SetUnstetig(bool value) { SetPVBoolean(UnstetigIdent, value); }
};

// Class ID 114: the ordered nodes of a polyline or polygon.
class TGClass_PolyPoints : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 3459
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  // ---- Building the list ----
  TGClass_PolyPoint* AddPoint(std::int32_t X, std::int32_t Y, double RX, double RY, bool Unstetig);
  TGClass_PolyPoint* AddSimplePoint(std::int32_t X, std::int32_t Y, bool Unstetig = false);
  TGClass_PolyPoint* AddSimplePoint(const TPoint32& P, bool Unstetig = false);
  TGClass_PolyPoint* AddSimplePointFirst(std::int32_t X, std::int32_t Y, bool Unstetig = false);
  // The list made exactly Points, as simple points (RX, RY 0, continuous): the points already
  // there are rewritten and only the missing ones made, so a list refilled per piece of a long
  // curve does not make and free an object per point each time.
  void AssignSimplePoints(const std::vector<TPoint32>& Points);
  // Inserted before index Idx.
  TGClass_PolyPoint* AddPointAt(std::int32_t Idx, std::int32_t X, std::int32_t Y, double RX, double RY,
                                bool Unstetig);
  // Appended only when (X, Y) differs from the last point; null otherwise.
  TGClass_PolyPoint* AddPointCheckPrevDuplicate(std::int32_t X, std::int32_t Y, double RX, double RY,
                                                bool Unstetig);
  TGClass_PolyPoint* AddSimplePointCheckPrevDuplicate(std::int32_t X, std::int32_t Y);
  TGClass_PolyPoint* PointAt(std::int32_t Idx) const;
  // The first point with exactly these page coordinates, or null.
  TGClass_PolyPoint* HasPoint(std::int32_t AX, std::int32_t AY) const;
  // A quarter turn about the base: X := Y, Y := 2 * YBasePoint - X.
  void SwitchXY(std::int32_t YBasePoint);
  std::vector<TPoint32> PagePoints() const;
  std::vector<TCurveNode> CurveNodes() const;

  // ---- Drawing and measuring ----
  // A polygon (Closed) or polyline with the selected pen and brush; nothing below 2 points.
  void Draw(TDeviceContext& DrawDC, const TWO_System& World, bool Closed) const;
  // Linear: the list; spline or Bezier: the curve, or the list when none is made or smoothing
  // fails; other types nothing.
  void DrawExt(TDeviceContext& DrawDC, const TWO_System& World, TVarnikPolyCurveType CurveType, bool Closed,
               std::int32_t Quality) const;
  // The inclusive bounding rectangle; (0, 0, 0, 0) for an empty list.
  void CalculateExtention(TRect32& ExtR) const;
  // The same for the curve with DrawExt's fallbacks; other curve types leave ExtR unchanged.
  void CalculateExtentionExt(bool Closed, TVarnikPolyCurveType CurveType, std::int32_t Quality, TRect32& ExtR) const;

  // ---- Regions ----
  // The polygon (alternate filling) as a region; ShadeFactor starts at 1. None for an empty
  // list; the empty rectangle (0, 0, 0, 0) for 2 points. On the printer and HTML the region is
  // in page units divided by ShadeFactor = the largest trunc(|v| / 32000) + 1, none when every
  // point equals the first; elsewhere in device units. A region that cannot be made is tried
  // again with ShadeFactor one larger, at most 16 times.
  std::optional<TRegion> GetDrawRegion(TGL_DestType OutDest, const TWO_System& World,
                                       std::int32_t& ShadeFactor) const;
  // The same for the curve smoothed as closed, with DrawExt's fallbacks; none for other types.
  std::optional<TRegion> GetDrawRegionExt(TGL_DestType OutDest, const TWO_System& World,
                                          TVarnikPolyCurveType CurveType, std::int32_t Quality,
                                          std::int32_t& ShadeFactor) const;
  // PolyRegion1000 := the polygon of (round(RX * 1000), round(RY * 1000)) with more than 2
  // points; none with fewer or when a coordinate leaves 32 bits.
  void CreatePolyRegion1000();
  void FreePolyRegion1000() { PolyRegion1000.reset(); }

  std::optional<TRegion> PolyRegion1000;  // run time

  // ---- Curves ----
  // False for 2 points or fewer and on any error; else the curve appended to ResultPoints.
  bool Spline_NeedPoly(bool Closed, std::int32_t SplineQuality, TGClass_PolyPoints& ResultPoints,
                       TVarnikPolyCurveType SplineType) const;
  bool Spline_NeedPoly(bool Closed, std::int32_t SplineQuality, std::vector<TPoint32>& ResultPoints,
                       TVarnikPolyCurveType SplineType) const;
  // The value of the measured curve Values (integers scaled by trunc(10^AQuality)) at an
  // abscissa (ordinate); 0 outside the curve or when interpolation fails. InterpolType 0 linear,
  // 1 spline, 2 Bezier. Consecutive equal abscissae (ordinates) of Values are first moved apart
  // by one unit, in place: a second call answers the same.
  static double GetValueY(double AX, TGClass_PolyPoints& Values, std::int32_t InterpolType, std::int32_t AQuality,
                          std::int32_t SplineQuality);
  static double GetValueX(double AY, TGClass_PolyPoints& Values, std::int32_t InterpolType, std::int32_t AQuality,
                          std::int32_t SplineQuality);

  // ---- Editing support ----
  // The index at which a new point (X, Y) should be inserted; -1 when no segment has its
  // perpendicular foot on it.
  std::int32_t FindBestVerticalIntersection(std::int32_t X, std::int32_t Y) const;
  std::int32_t FindBadAddPolyPoint(std::int32_t X, std::int32_t Y) const;
  std::int32_t FindBestAddPolyPoint(std::int32_t X, std::int32_t Y) const;

  // ---- Output ----
  // One ungenerate block: the ident, a line "x y" per point with five decimals and ".", the
  // first point again when Closed, then "END".
  void AddToUngenerate(TStringList& List, std::int32_t Ident, bool UseWorldCoords, bool Closed) const;
  // The same for a straight line from (X1, Y1) to (X2, Y2), without a point list: a page's
  // lines are written in thousands.
  static void AddLineToUngenerate(TStringList& List, std::int32_t Ident, double X1, double Y1, double X2, double Y2);
  // One block with ident 1 and the file's closing "END", replacing the file in one step.
  void SaveToUngenerate(const std::string& FileName, bool UseWorldCoords, bool Closed) const;
  // The parts of the list inside ClipRect, each appended to DestinationPolyPoints as a new
  // TGClass_PolyPoints in order along the list; polygon parts (Closed) carry no repeated
  // closing point. The number of parts; 0 without an intersection.
  std::int32_t GIS_Intersection(const TRect32& ClipRect, bool Closed, TG_Varnik& DestinationPolyPoints) const;
};

// Class ID 647: the kind of curve a list stands for and how finely it is sampled.
class TGClass_PolyCurve : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PolyCurveTypeIdent = 1, SplineQualityIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1205
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TVarnikPolyCurveType PolyCurveType() const {
    return static_cast<TVarnikPolyCurveType>(GetPVByte(PolyCurveTypeIdent));
  }
  void SetPolyCurveType(TVarnikPolyCurveType value) { SetPVByte(PolyCurveTypeIdent, value); }
  std::int32_t SplineQuality() const { return GetPVInt32(SplineQualityIdent); }
  void SetSplineQuality(std::int32_t value) { SetPVInt32(SplineQualityIdent, value); }
};

// Offers the classes for their class IDs.
void ProvidePointListClasses();

}  // namespace varnik
