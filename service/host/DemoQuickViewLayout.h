// The demonstration quick view: the layout "DemoQuickView.vlo", the time line of
// "DemoTimeLine.vlo" offering its time interval and its left axis's parameter as quick settings
// ("QLConfig" lines of a request), made only when absent.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoQuickViewLayoutName = "DemoQuickView";
// The axis parameter's request value is the formula alone and the axis keeps the title it had,
// so the title names no parameter: the legend's measurement macros name the one shown.
inline constexpr std::string_view kDemoQuickViewAxisTitle = "Value of the parameter in the legend";

// MakeDemoTimeLineLayout's page, its left axis titled kDemoQuickViewAxisTitle, offering the time-line axis range (476) and the left axis
// parameter (482).
std::unique_ptr<TGClass_Graphic> MakeDemoQuickViewLayout();

// After the demonstration site exists: the layout file in its root and the site's layout
// kDemoQuickViewLayoutName, each when absent; true when anything was made.
bool CreateDemoQuickViewLayout(TGClass_VarnikService& AService);

}  // namespace varnik
