// What an element's calculation reads of its frame's scale parameters (the class of the layouts
// above graphics), and what the frame's own calculation writes: the frames hand out this view,
// and without a frame an element has none and every calculation takes its path without scale
// parameters.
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
  virtual void SetAutoScale(bool Value) = 0;
  virtual bool FitToPage() const = 0;          // 3
  virtual void SetFitToPage(bool Value) = 0;
  virtual std::string ScaleField() const = 0;  // 4, a macro text of the object data
  virtual double RangeFrom() const = 0;        // 5
  virtual void SetRangeFrom(double Value) = 0;
  virtual double RangeTo() const = 0;          // 6
  virtual void SetRangeTo(double Value) = 0;
  virtual bool AutoRange() const = 0;          // 7
  virtual void SetAutoRange(bool Value) = 0;
  virtual bool UserBreak() const = 0;          // 8
  virtual double UserBreakBy() const = 0;      // 9
  virtual void SetUserBreakBy(double Value) = 0;
  virtual bool AutoBreak() const = 0;          // 10
  virtual std::string AngleField() const = 0;  // 11, a macro text of the object data
  virtual bool UseAngleInGraphic() const = 0;  // 12
  virtual bool AngleNullHorizontal() const = 0;  // 13
  virtual bool StartOnDataSequence() const = 0;  // 14
  virtual bool MoveNullBase() const = 0;       // 15
  virtual double ScaleFactor() const = 0;      // 16
  virtual std::string ScalePaperUnitSymbol() const = 0;  // 19

  // Derived values.
  // Output units per paper unit of the frame's own scale (the factor entering when used).
  virtual double GraphicOutScale() const = 0;
  // Depth units per paper unit for a drawing whose depths are in that unit.
  virtual double GetGraphicOutScaleUCS(std::string_view ADepthUnitSymbol) const = 0;
  // The user-break interval in metres.
  virtual double GetUCSUserBreakBy(std::string_view ADepthUnitSymbol) const = 0;
  virtual double RangeFinalFrom() const = 0;
  virtual double RangeFinalTo() const = 0;
  virtual bool UseFactor() const = 0;

  // Run-time fields, never stored.
  virtual double AngleFactor() const = 0;
  virtual void SetAngleFactor(double Value) = 0;
  // The frame master's maximum depth, found when the master is chosen.
  virtual double MaxFrameDepth() const = 0;
  virtual void SetMaxFrameDepth(double Value) = 0;

 protected:
  ~IElementScaleParams() = default;
};

}  // namespace varnik
