// The demonstration Piper chart: the layout "DemoPiper.vlo" whose single-object frame plots the
// water analyses of its object into the Piper diagram, made only when absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoPiperLayoutName = "DemoPiper";
// An orange no other demonstration drawing uses, red in the low byte: the test finds the samples by it.
inline constexpr std::int32_t kDemoPiperSymbolColour = 0x1E8CD2;

// Where the chart element stands on the A4 portrait page, in paper units (0.1 mm).
struct TDemoPiperPlaces {
  static constexpr std::int32_t ChartX = 200, ChartY = 400, ChartW = 1700, ChartH = 1600;
  static constexpr std::int32_t SymbolSize = 30;
  static constexpr std::int32_t LegendY = 2150;
};

// An A4 layout with a single-object frame over the page holding one Piper chart with the default
// parameter links (the "WAS" fields) and one series of the object's location measurements drawn
// as crosses in kDemoPiperSymbolColour.
std::unique_ptr<TGClass_Graphic> MakeDemoPiperLayout();

// After the demonstration site exists: the layout file in its root and the site's layout
// kDemoPiperLayoutName, each when absent; true when anything was made.
bool CreateDemoPiperLayout(TGClass_VarnikService& AService);

}  // namespace varnik
