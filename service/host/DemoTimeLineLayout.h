// The demonstration time line: the layout "DemoTimeLine.vlo" whose single-object frame draws the
// calcium of its object's water analyses over the ten years they cover, made only when absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "charts/TimeLineTypes.h"

namespace varnik {

class TGClass_DrawGDChart;
class TGClass_GDTimeLineSerie;
class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoTimeLineLayoutName = "DemoTimeLine";
inline constexpr std::string_view kDemoTimeLineFormula = "$WAS:CA$";
inline constexpr std::string_view kDemoTimeLineAxisTitle = "Calcium CA (mg/l)";
// The measurement macros name the series' parameter and its unit from the data type's field, so
// the legend follows a quick setting that changes the formula.
inline constexpr std::string_view kDemoTimeLineLegendText = "$%MESPARAMSHORT$ ($%MESPARAMUNIT$)";
inline constexpr std::string_view kDemoTimeAxisTitle = "Sampling date";
// The left axis's step in mg/l: its automatic range ends on multiples of it.
inline constexpr double kDemoTimeLineValueStep = 10;
// The time axis runs from 1 January of the first to 1 January of the last year, main ticks a year apart.
inline constexpr int kDemoTimeLineFirstYear = 2000, kDemoTimeLineLastYear = 2010;
inline constexpr std::uint8_t kDemoTimeLineMainTicks = 10;
// Colours no other demonstration drawing uses, red in the low byte: the test finds the curve and
// the chart contour (whose bottom line is the time axis) by them.
inline constexpr std::int32_t kDemoTimeLineCurveColour = 0x78A000;
inline constexpr std::int32_t kDemoTimeLineContourColour = 0xC85A00;

// Where the chart element stands on the A4 landscape page, in paper units (0.1 mm): wide enough
// for the eleven year labels side by side.
struct TDemoTimeLinePlaces {
  static constexpr std::int32_t PageWidth = 2970, PageHeight = 2100;
  static constexpr std::int32_t ChartX = 200, ChartY = 300, ChartW = 2570, ChartH = 1400;
  static constexpr std::int32_t LabelFontSize = 8;
  // The legend below the time axis's labels and title.
  static constexpr std::int32_t LegendY = 1780;
};

// An A4 landscape layout with a single-object frame over the page holding one time-line chart:
// the absolute range kDemoTimeLineFirstYear .. kDemoTimeLineLastYear with kDemoTimeLineMainTicks
// main ticks and upright labels centred under them, the title kDemoTimeAxisTitle, and one data series of the frame
// object's location measurements, kDemoTimeLineFormula, drawn as a curve in kDemoTimeLineCurveColour, on the left
// axis titled ALeftAxisTitle, and a legend of the series below the chart.
std::unique_ptr<TGClass_Graphic> MakeDemoTimeLineLayout(std::string_view ALeftAxisTitle = kDemoTimeLineAxisTitle);

// The layout above without its series, for the demonstration charts built on the same time line.
struct TDemoTimeLinePage {
  std::unique_ptr<TGClass_Graphic> Graphic;
  TGClass_DrawGDChart* Chart = nullptr;  // owned by Graphic
};
TDemoTimeLinePage MakeDemoTimeLinePage(std::string_view ADescription, std::string_view ALeftAxisTitle);
// A new series of AType at the end of the chart's series.
TGClass_GDTimeLineSerie& AddDemoTimeLineSerie(TGClass_DrawGDChart& AChart, TGDTimeLineSerieType AType);
// A data series of the frame object's location measurements, AFormula, drawn as a curve in ACurveColour,
// with ALegendText as its legend.
TGClass_GDTimeLineSerie& AddDemoTimeLineDataSerie(TGClass_DrawGDChart& AChart, std::string_view AFormula,
                                                 std::int32_t ACurveColour, std::string_view ALegendText);

// After the demonstration site exists: the layout file in its root and the site's layout
// kDemoTimeLineLayoutName, each when absent; true when anything was made.
bool CreateDemoTimeLineLayout(TGClass_VarnikService& AService);

}  // namespace varnik
