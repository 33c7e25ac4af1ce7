// The demonstration site plan: "DemoSitePlan.vgf" over the three northern demonstration
// boreholes at 1:2000 on a 50 m grid, built by the site plan's own code, and the layout
// "DemoSitePlan.vlo" with a title, the scale and the plan in a picture element, each made only
// when absent.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Database;
class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoSitePlanLayoutName = "DemoSitePlan";
inline constexpr std::string_view kDemoSitePlanGraphicFileName = "DemoSitePlan.vgf";
inline constexpr double kDemoSitePlanScale = 2000;

// A graphic whose master site plan holds "Borehole North 1", "2" and "3" of ADatabase with the
// default scenes at kDemoSitePlanScale, its frame the objects' extent rounded outwards to whole
// 50 m steps, a light grid under a heavier frame; the plan started and stopped, so symbols,
// labels and the frame stand placed.
std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanGraphic(TGClass_Database& ADatabase);

// Where and how large a demonstration plan is drawn: its scale, the grid step in metres (the
// limits rounded outwards to it) and the map's top left corner on the page (tenths of a mm).
struct TDemoSitePlanPlace {
  double Scale = kDemoSitePlanScale;
  double GridStep = 50;
  std::int32_t Left = 0, Top = 0;
};
// The same plan at APlace.
std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanGraphicAt(TGClass_Database& ADatabase,
                                                           const TDemoSitePlanPlace& APlace);

// A layout with one picture element holding APlan at its own size, so the plan's paper
// measures are kept, and above the map a title and the plan's scale.
std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanLayout(TGClass_Graphic& APlan);

// After the demonstration database and site exist: kDemoSitePlanGraphicFileName in the site's
// root and the layout kDemoSitePlanLayoutName, each when absent; true when anything was made.
// Nothing without the demonstration site or database.
bool CreateDemoSitePlanLayout(TGClass_VarnikService& AService);

}  // namespace varnik
