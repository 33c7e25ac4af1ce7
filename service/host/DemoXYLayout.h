// The demonstration XY chart: the layout "DemoXY.vlo" whose single-object frame plots the water
// analyses of its object, calcium against magnesium, made only when absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace varnik {

class TGClass_DrawGDChart;
class TGClass_Graphic;
class TGClass_GraphicObjects;
class TGClass_LegendMacros;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoXYLayoutName = "DemoXY";
inline constexpr std::string_view kDemoXYXFormula = "$WAS:CA$";
inline constexpr std::string_view kDemoXYYFormula = "$WAS:MG$";
inline constexpr std::string_view kDemoXYXTitle = "Calcium CA (mg/l)", kDemoXYYTitle = "Magnesium MG (mg/l)";
inline constexpr double kDemoXYAxisFrom = 0, kDemoXYAxisTo = 100;
// A purple no other demonstration drawing uses, red in the low byte: the test finds the samples by it.
inline constexpr std::int32_t kDemoXYSymbolColour = 0xA000C8;

// Where the chart element stands on the A4 portrait page, in paper units (0.1 mm). With the
// fixed grid the chart has no margins: the element rectangle is the chart rectangle.
struct TDemoXYPlaces {
  static constexpr std::int32_t ChartX = 300, ChartY = 400, ChartW = 1500, ChartH = 1500;
  // Below the X axis's labels and title.
  static constexpr std::int32_t LegendY = 2100;
  static constexpr std::int32_t SymbolSize = 40;
};

// An A4 layout with a single-object frame over the page holding one XY chart: X kDemoXYXFormula,
// Y kDemoXYYFormula, both axes on the user range kDemoXYAxisFrom .. kDemoXYAxisTo and otherwise
// the chart defaults, the fixed grid, and one series of the object's location measurements drawn
// as crosses in kDemoXYSymbolColour; the axis titles kDemoXYXTitle and kDemoXYYTitle and a legend
// of the series below the chart.
std::unique_ptr<TGClass_Graphic> MakeDemoXYLayout();

// The demonstration charts' element name, by which their legend element finds them, and the
// legend's height in paper units.
inline constexpr std::string_view kDemoChartElementName = "Chart";
inline constexpr std::int32_t kDemoChartLegendHeight = 150;
inline constexpr std::string_view kDemoChartSerieCaption = "Water analyses of the borehole";

// One series of the frame object's location measurements captioned ACaption (also its legend
// text), drawn as crosses of AColour and ASymbolSize paper units.
void AddDemoChartSerie(TGClass_DrawGDChart& AChart, std::int32_t AColour, std::int32_t ASymbolSize,
                       std::string_view ACaption);
// AText as the next legend macro of a series (the first is its legend text).
void AddDemoLegendText(TGClass_LegendMacros& AMacros, std::string_view AText);
// A legend element of the chart named kDemoChartElementName at AX, AY, AW wide, in AObjects.
void AddDemoChartLegend(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY, std::int32_t AW);

// After the demonstration site exists: the layout file in its root and the site's layout
// kDemoXYLayoutName, each when absent; true when anything was made.
bool CreateDemoXYLayout(TGClass_VarnikService& AService);

}  // namespace varnik
