// The world-to-device transform TWO_System: world rectangles (doubles) onto device viewports
// (integers), figures drawn in world units, and the free fitting and scale routines beside it.
#pragma once

#include <cstdint>
#include <span>

#include "core/util/EnumSet.h"
#include "core/util/Geometry.h"

namespace varnik {

class TDeviceContext;

enum FitType : std::uint8_t { LeftLower, Center, RightUpper, UnFit };

enum TSelectionRectangleCorner : std::uint8_t { src_TopLeft, src_TopRight, src_BottomLeft, src_BottomRight };
using TSelectionRectangleCorners = TEnumSet<TSelectionRectangleCorner, 4>;

// A point of the old 16-bit records.
struct TSGPoint {
  std::int16_t X = 0;
  std::int16_t Y = 0;
  bool operator==(const TSGPoint&) const = default;
};

// The GIS kit's extent record.
struct TGIS_Extent {
  double XMin = 0;
  double YMin = 0;
  double XMax = 0;
  double YMax = 0;
  bool operator==(const TGIS_Extent&) const = default;
};

// Two device pixels in world units as the last Setup on this thread left them: the margin of
// line extents. Per thread, as drawings on other threads set up their own worlds meanwhile.
std::int32_t WorldTwoPixelSize();

class TWO_System {
 public:
  TWO_System(double X1W, double Y1W, double X2W, double Y2W, std::int32_t X1V, std::int32_t Y1V, std::int32_t X2V,
             std::int32_t Y2V, bool Fitting, FitType WhatFit);
  // Identity of a page of PageFX x PageFY units, y growing downwards.
  static TWO_System CreatePage(std::int32_t PageFX, std::int32_t PageFY);

  void Setup(double X1W, double Y1W, double X2W, double Y2W, std::int32_t X1V, std::int32_t Y1V, std::int32_t X2V,
             std::int32_t Y2V, bool Fitting, FitType WhatFit);

  double ConXW(std::int32_t X) const;
  double ConYW(std::int32_t Y) const;
  std::int32_t ConWX(double X) const;
  std::int32_t ConWY(double Y) const;
  // The smaller of the two rounded values, not the smaller magnitude.
  std::int32_t ConWS(double S) const;
  // The x scale serves both axes.
  double ConToW(std::int32_t S) const;
  TRect32 ConWRect(const TRect32& R) const;
  TRect32 ConRectWI(const TRect32& R) const;
  TGIS_Extent ConWGisExt(double XMin, double YMin, double XMax, double YMax) const;
  double ConWXDXF(double X) const { return X; }
  double ConWYDXF(double Y) const { return -Y; }
  TRect32 ViewPortRectangle() const;

  // WorldValue moved in world units until its device coordinate (y when Direction is not 0)
  // has moved by PixelDifference, or until WorldValue reaches a 32-bit limit.
  std::int32_t CalulateWorldPix(std::int32_t WorldValue, std::int32_t PixelDifference, std::int32_t Direction) const;
  void InflateRect(TRect32& Rect, std::int32_t InflateLeft, std::int32_t InflateTop, std::int32_t InflateRight,
                   std::int32_t InflateBottom) const;

  // Figures in world units; the context receives the converted values.
  void Rectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void Rectangle(TDeviceContext& ActDC, const TRect32& R) const;
  void Ellipse(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void RoundRectangle(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3) const;
  void Pie(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
           double Y4) const;
  void Arc(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
           double Y4) const;
  void Chord(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
             double Y4) const;
  void Line(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2) const;
  void Anstrich(TDeviceContext& ActDC, std::int32_t C, double X1, double Y1, double X2, double Y2, double X3,
                double Y3, double X4, double Y4) const;
  void Circle(TDeviceContext& ActDC, double X, double Y, double Radius) const;
  void Dreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, std::int32_t Orient,
               bool Voll) const;
  void HalfDreieck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, bool Voll) const;
  void Viereck(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, double X3, double Y3, double X4,
               double Y4, bool Voll) const;
  void RectangleEdges(TDeviceContext& ActDC, double X1, double Y1, double X2, double Y2, std::int32_t WWide) const;
  void DrawWorldPage(TDeviceContext& ActDC) const;
  void DrawSelectionPoints(TDeviceContext& DrawDC, const TRect32& SelRect, std::int32_t SelRWide,
                           TSelectionRectangleCorners Corners) const;

  double WorldX1 = 0;
  double WorldY1 = 0;
  double WorldX2 = 0;
  double WorldY2 = 0;
  double WorldXS = 1;
  double WorldYS = 1;
  std::int32_t WorldVX1 = 0;
  std::int32_t WorldVY1 = 0;
  std::int32_t WorldVX2 = 0;
  std::int32_t WorldVY2 = 0;

 private:
  TRect32 DeviceBox(double X1, double Y1, double X2, double Y2) const;
  TPoint32 DevicePoint(double X, double Y) const { return {ConWX(X), ConWY(Y)}; }
  void Figure(TDeviceContext& ActDC, std::span<const TPoint32> Corners, bool Voll) const;
};

// Callers start with Divisor 1 and divide all coordinates by the result, so that none of a
// region or 16-bit record exceeds 32000.
void CheckCoordinateDivisor(std::int32_t Value, std::int32_t& Divisor);
void CheckRectCoordinateDivisor(const TRect32& Rect, std::int32_t& Divisor);
// The largest sub-rectangle of Rect with the aspect ratio Width : Height, centred or aligned.
void FitWorldRectToDevice(std::int32_t Height, std::int32_t Width, TRect32& Rect);
void FitWorldRectToDeviceAligned(std::int32_t Height, std::int32_t Width, FitType WhatFit, TRect32& Rect);
// Widens one range about its centre to the aspect ratio; false (outputs the inputs) when a
// range is empty.
bool FitExtentToAspectRatio(double X1, double X2, double Y1, double Y2, double Width, double Height, double& X1Out,
                            double& X2Out, double& Y1Out, double& Y2Out);
// A scale number for Length metres on Count tenths of a millimetre, rounded to the digits
// that one tenth more or less would change.
double CalcRoundedScale(double Length, std::int32_t Count);

}  // namespace varnik
