// What the drawing of regression results asks of a positioned result text (class 1135).
#pragma once

#include <string>

namespace varnik {

class TGClass_Font;

// Implemented by the text results; the drawing reads nothing else of them.
class IVarnikRegressionTextResult {
 public:
  virtual ~IVarnikRegressionTextResult() = default;
  // Fractions of the chart area, y upward.
  virtual double RxPos_Intf() const = 0;
  virtual double RyPos_Intf() const = 0;
  virtual bool ClipText_Intf() const = 0;
  virtual const TGClass_Font* Font_Intf() const = 0;
  virtual std::string DisplayText_Intf() const = 0;
};

// 0 <= x <= 1 and 0 <= y <= 1; false for a NaN coordinate.
bool RegressionTextInChartArea(double x, double y);

}  // namespace varnik
