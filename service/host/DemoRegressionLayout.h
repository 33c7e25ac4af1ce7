// The demonstration regression: the layout "DemoRegression.vlo", a time line of its object's
// magnesium and calcium with a regression of the first on the second and two of its result
// texts, made only when absent.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TGClass_Graphic;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoRegressionLayoutName = "DemoRegression";
// The captions by which the regression finds its master (explained) and its source series.
inline constexpr std::string_view kDemoRegressionMasterCaption = "MG", kDemoRegressionSourceCaption = "CA";
inline constexpr std::string_view kDemoRegressionMasterFormula = "$WAS:MG$";
inline constexpr std::string_view kDemoRegressionSourceFormula = "$WAS:CA$";
inline constexpr std::string_view kDemoRegressionAxisTitle = "Magnesium MG, calcium CA (mg/l)";

// The page and chart of the demonstration time line (same range and ticks) with two data series,
// kDemoRegressionMasterFormula and kDemoRegressionSourceFormula, and a regression series of the
// first on the second showing R² and the equation in the chart's upper left; the left axis titled
// kDemoRegressionAxisTitle and a legend of the three series.
std::unique_ptr<TGClass_Graphic> MakeDemoRegressionLayout();

// After the demonstration site exists: the layout file in its root and the site's layout
// kDemoRegressionLayoutName, each when absent; true when anything was made.
bool CreateDemoRegressionLayout(TGClass_VarnikService& AService);

}  // namespace varnik
