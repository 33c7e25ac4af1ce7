// The demonstration XY chart: the layout "DemoXY.vlo" whose single-object frame plots the water
// analyses of its object, calcium against magnesium, made only when absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace varnik {

class TGClass_DrawGDChart;
class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoXYLayoutName = "DemoXY";
inline constexpr std::string_view kDemoXYXFormula = "$WAS:CA$";
inline constexpr std::string_view kDemoXYYFormula = "$WAS:MG$";
inline constexpr double kDemoXYAxisFrom = 0, kDemoXYAxisTo = 100;
// A purple no other demonstration drawing uses, red in the low byte: the test finds the samples by it.
inline constexpr std::int32_t kDemoXYSymbolColour = 0xA000C8;

// Where the chart element stands on the A4 portrait page, in paper units (0.1 mm). With the
// fixed grid the chart has no margins: the element rectangle is the chart rectangle.
struct TDemoXYPlaces {
  static constexpr std::int32_t ChartX = 300, ChartY = 400, ChartW = 1500, ChartH = 1500;
  static constexpr std::int32_t SymbolSize = 40;
};

// An A4 layout with a single-object frame over the page holding one XY chart: X kDemoXYXFormula,
// Y kDemoXYYFormula, both axes on the user range kDemoXYAxisFrom .. kDemoXYAxisTo and otherwise
// the chart defaults, the fixed grid, and one series of the object's location measurements drawn
// as crosses in kDemoXYSymbolColour.
std::unique_ptr<TGClass_Graphic> MakeDemoXYLayout();

// One series of the frame object's location measurements, drawn as crosses of AColour and
// ASymbolSize paper units.
void AddDemoChartSerie(TGClass_DrawGDChart& AChart, std::int32_t AColour, std::int32_t ASymbolSize);

// After the demonstration site exists: the layout file in its root and the site's layout
// kDemoXYLayoutName, each when absent; true when anything was made.
bool CreateDemoXYLayout(TGClass_VarnikService& AService);

}  // namespace varnik
