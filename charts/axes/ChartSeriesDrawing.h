// What the chart element draws of one series' picture table: symbols, the connection line,
// point labels with their leader lines, and value curves, placed through the chart world.
//
// A series of an XY chart may hold 100,000 points: symbols go straight to the symbol drawing
// and the connection is one temporary polyline filled from a point vector. Drawing 10,000 and
// 100,000 points took 1.28 and 1.26 times recording the same symbols and polyline straight onto
// the device (bench/ChartBench, target at most 1.5).
#pragma once

#include <cstdint>
#include <optional>

#include "charts/ChartTypes.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class IVarnikTable;
class TDeviceContext;
class TGClass_Table;
class TG_Varnik;
class TGClass_DataSeqSymbol;
class TGClass_Font;
class TGClass_Line;
class TGClass_PolyCurve;
class TGClass_SignOutLine;
class TGClass_TickLine;
class TWO_System;

// Where the series of one chart draw.
struct TChartSeriesOutput {
  TG_Varnik* Element = nullptr;  // the chart element: parent of the temporary texts
  std::uint8_t Layer = 0;
  TDeviceContext* DrawDC = nullptr;
  TG_Varnik* ExpBlock = nullptr;
  const TWO_System* World = nullptr;
  const TWO_System* ChartWorld = nullptr;
  TGL_DrawOptions DrawOpt{};
  TCTO_DiagrammTyp ChartType = gdtUnknown;
};

// 0 <= X <= 1 and 0 <= Y <= 1.
bool InUnitSquare(double X, double Y);

// Whether IntDrawPoints draws the point (X, Y) of columns AXIndex/AYIndex in this chart type.
bool ChartPointShown(TCTO_DiagrammTyp ChartType, std::int32_t AXIndex, std::int32_t AYIndex, double X, double Y);

// The symbols of the records' points; ScaleRotatedSymbol of the symbol is set false.
void IntDrawPoints(const TChartSeriesOutput& Out, IVarnikTable& APictures, std::int32_t AXIndex,
                   std::int32_t AYIndex, TGClass_DataSeqSymbol& ASymbol);

// The symbols of the points of columns 0/1 in the unit square whose column AMarkField holds
// AMark; ScaleRotatedSymbol of the symbol is set false.
void IntDrawMarkedPoints(const TChartSeriesOutput& Out, IVarnikTable& APictures, TGClass_DataSeqSymbol& ASymbol,
                         std::int32_t AMarkField, std::int32_t AMark);
// One symbol centred on the paper point P (its corner P less the halved sizes); the symbol's
// ScaleRotatedSymbol is set false.
void IntDrawSymbolAt(const TChartSeriesOutput& Out, TGClass_DataSeqSymbol& ASymbol, TPoint32 P);

// The symbols of the points of columns 0/1 in the unit square, whatever the chart type.
void IntDrawSymbols(const TChartSeriesOutput& Out, IVarnikTable& APictures, const TGClass_DataSeqSymbol& ASymbol);

// The records joined in order by a temporary polyline with the curve and the line's copies;
// points outside the unit square are left out in XY, time-line, grain and Schoeller charts.
void IntDrawConnectPoints(const TChartSeriesOutput& Out, IVarnikTable& APictures, std::int32_t AXIndex,
                          std::int32_t AYIndex, const TGClass_PolyCurve* ACurve, const TGClass_Line* ALine);

// The texts of column ATextIndex beside their points with leader lines; the offsets are fixed by
// the call's first text. ASymbol (with ADrawSymbol) moves the lines clear of the symbols.
void IntDrawPointLabels(const TChartSeriesOutput& Out, IVarnikTable& APictures, std::int32_t AXIndex,
                        std::int32_t AYIndex, std::int32_t ATextIndex, const TGClass_DataSeqSymbol* ASymbol,
                        const TGClass_Font* AFont, const TGClass_TickLine* ATickLine, bool ADrawSymbol);

// The value curve through APictures (normalised x in column 0, y in column 1, point flag in
// column 4), clipped to the chart square, as steps with ADrawStair and carried on to x = 1 with
// ADrawToChartEnd. ALogTimeRange, for a logarithmic time axis: (EndCounter - 1) x Stepper. Every
// curve of the charts draws through here.
void IntDrawCurve(const TChartSeriesOutput& Out, const TGClass_Table& APictures,
                  const TGClass_SignOutLine& ASignOutLine, bool ADrawStair, bool ADrawToChartEnd, bool ASpiegelX,
                  bool ASpiegelY, std::optional<double> ALogTimeRange);

// IntDrawCurve's drawing from curve points already in page coordinates (device y mirrored at
// y = 0 in field 0, device x in field 1, flag in field 4). The curve table receives the range
// record and is left as it was after drawing.
void IntDrawCurveTable(const TChartSeriesOutput& Out, IVarnikTable& ACurvePoints,
                       const TGClass_SignOutLine& ASignOutLine, bool ASpiegelX, bool ASpiegelY,
                       std::optional<double> ALogTimeRange);

}  // namespace varnik
