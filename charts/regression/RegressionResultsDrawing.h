// The clipping rule of the positioned regression texts on the chart.
#pragma once

namespace varnik {

// 0 <= x <= 1 and 0 <= y <= 1; false for a NaN coordinate.
bool RegressionTextInChartArea(double x, double y);

}  // namespace varnik
