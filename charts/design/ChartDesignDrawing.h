// The chart design on paper and as areas: the design axes that turn absolute coordinates into
// chart positions, the polygon, text and symbol layers, and the areas that classify chart
// points (values per area of data-sequence XY charts). Areas are tested on
// a grid of thousandths of a chart unit through the regions of their polylines.
#pragma once

#include <cstdint>
#include <string>

#include "charts/axes/ChartSeriesDrawing.h"

namespace varnik {

class IVarnikTable;
class TGClass_GDChartDesign;
class TGClass_PolyPoints;
class TGClass_Table;
class TGClass_UserPolyLine;
class TGClass_UserPolyLines;
class TGClass_ValueAxisParams;
struct TGrainCurveAreasView;

// The scales absolute design coordinates are values of; either may be missing.
struct TChartDesignAxes {
  TGClass_ValueAxisParams* X = nullptr;
  TGClass_ValueAxisParams* Y = nullptr;

  // Absolute coordinates count only with a design X axis.
  bool AllowAbsoluteDesigns() const { return X != nullptr; }
  // 0 without the axis.
  double NormX(double Value) const;
  double NormY(double Value) const;
  double ValueX(double Position) const;
  double ValueY(double Position) const;
  void NormierePolyPoints(TGClass_PolyPoints& APolyPoints) const;
  void ReNormierePolyPoints(TGClass_PolyPoints& APolyPoints) const;
  // The chart position of a text or symbol, and whether it is drawn: a clipped one only inside
  // the chart square (an undefined coordinate is outside).
  bool CheckUserElement(double AX, double AY, bool AAbsCoords, bool AClip, double& NX, double& NY) const;
};

// The three layers; each draws nothing while its switch is off.
void DrawChartDesignPolys(const TChartSeriesOutput& Out, const TGClass_GDChartDesign& Design,
                          const TChartDesignAxes& Axes);
void DrawChartDesignTexts(const TChartSeriesOutput& Out, const TGClass_GDChartDesign& Design,
                          const TChartDesignAxes& Axes);
void DrawChartDesignSymbols(const TChartSeriesOutput& Out, const TGClass_GDChartDesign& Design,
                            const TChartDesignAxes& Axes);

// MakePolyLine: the band of a grain chart's curve areas as APolyLine's points, ToA forward and
// FromA backward, each value normalised with the design axes; a point is discontinuous at both
// ends of the walk and where its value is 0. The line takes the areas' curve. Nothing without
// areas.
void MakeGrainPolyLine(const TChartDesignAxes& Axes, const TGrainCurveAreasView& ACurveAreas,
                       TGClass_UserPolyLine& APolyLine);
// One polyline drawn as a design polygon (its sign, its curve, clipped when it says so).
void DrawChartDesignPolyLine(const TChartSeriesOutput& Out, const TChartDesignAxes& Axes,
                             const TGClass_UserPolyLine& APolyLine);

// The first area in list order whose region holds the chart point; none when no region does.
// The regions must be prepared (PrepareRegions1000).
TGClass_UserPolyLine* DesignAreaOf(const TGClass_UserPolyLines& Areas, double X, double Y);

// One record in DataS per picture record: the depth (field 3) and the value of its area's
// formula (field 4), sorted by depth. The regions are freed on every path.
void DesignAreaValues(TGClass_UserPolyLines& Areas, IVarnikTable& APictures, TGClass_Table& DataS);

}  // namespace varnik
