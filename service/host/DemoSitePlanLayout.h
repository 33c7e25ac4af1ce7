// The demonstration site plan: "DemoSitePlan.vgf" over the three northern demonstration
// boreholes on a map of 180 x 180 mm, built by the site plan's own code, and the layout
// "DemoSitePlan.vlo" whose one picture element holds it, each made only when absent.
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
// Tenths of a millimetre on each side.
inline constexpr std::int32_t kDemoSitePlanMapSize = 1800;

// A graphic whose master site plan holds "Borehole North 1", "2" and "3" of ADatabase with the
// default scenes, its frame fitted to whole grid steps of the map size and the scale computed
// from the objects; the plan started and stopped, so symbols, labels and the frame stand placed.
std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanGraphic(TGClass_Database& ADatabase);

// A layout with one picture element holding APlan at its own size, so the plan's paper
// measures are kept.
std::unique_ptr<TGClass_Graphic> MakeDemoSitePlanLayout(TGClass_Graphic& APlan);

// After the demonstration database and site exist: kDemoSitePlanGraphicFileName in the site's
// root and the layout kDemoSitePlanLayoutName, each when absent; true when anything was made.
// Nothing without the demonstration site or database.
bool CreateDemoSitePlanLayout(TGClass_VarnikService& AService);

}  // namespace varnik
