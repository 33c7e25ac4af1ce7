// What an element's calculation reads of its frame's scale parameters (the class of the layouts
// above graphics), and the one value it writes: the frames hand out this view, and without a
// frame an element has none and every calculation takes its path without scale parameters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class IElementScaleParams {
 public:
  // Items by number.
  virtual std::uint32_t Scale() const = 0;  // 1, the n of 1:n
  virtual void SetScale(std::uint32_t Value) = 0;
  virtual bool AutoScale() const = 0;          // 2
  virtual bool FitToPage() const = 0;          // 3
  virtual double RangeFrom() const = 0;        // 5
  virtual bool AutoRange() const = 0;          // 7
  virtual bool UserBreak() const = 0;          // 8
  virtual double UserBreakBy() const = 0;      // 9
  virtual bool AutoBreak() const = 0;          // 10
  virtual bool UseAngleInGraphic() const = 0;  // 12
  virtual bool MoveNullBase() const = 0;       // 15
  virtual double ScaleFactor() const = 0;      // 16
  virtual std::string ScalePaperUnitSymbol() const = 0;  // 19

  // Derived values.
  // Depth units per paper unit for a drawing whose depths are in that unit.
  virtual double GetGraphicOutScaleUCS(std::string_view ADepthUnitSymbol) const = 0;
  // The user-break interval in metres.
  virtual double GetUCSUserBreakBy(std::string_view ADepthUnitSymbol) const = 0;
  virtual double RangeFinalFrom() const = 0;
  virtual double RangeFinalTo() const = 0;
  virtual bool UseFactor() const = 0;
  virtual double AngleFactor() const = 0;

 protected:
  ~IElementScaleParams() = default;
};

}  // namespace varnik
