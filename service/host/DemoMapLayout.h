// The demonstration map layout "DemoMapLayout.vlo": the map document "DemoMap" in a variable
// picture with a north arrow, a scale bar and a legend, made only when absent.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoMapLayoutName = "DemoMapLayout";
// The north arrow's turn in degrees.
inline constexpr double kDemoMapNorthArrowAngle = 90;

std::unique_ptr<TGClass_Graphic> MakeDemoMapLayout();
bool CreateDemoMapLayout(TGClass_VarnikService& AService);

}  // namespace varnik
