// What the elements' calculation and paging need beside the element class: the depth conversion
// between unit symbols (through the unit catalogue, a concern of the frame data source) and
// the small rules of automatic scaling and paging.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace varnik {

// Neutral: no unit converts into another.
class IElementDepthUnits {
 public:
  virtual ~IElementDepthUnits() = default;
  // False, ATarget untouched, when the units do not convert.
  virtual bool Convert(std::string_view /*ASourceUnit*/, std::string_view /*ADestinationUnit*/, double /*AValue*/,
                       double& /*ATarget*/) const {
    return false;
  }
};

// AValue in ADestinationUnit: unchanged when the symbols are equal or the units do not convert.
double ConvertDepthUnit(std::string_view ASourceUnit, std::string_view ADestinationUnit, double AValue);

// A calculation needing more pages fails with kCalcErrorTooManyPages; the document holding
// such an element answers no pages beyond the bound either (graphics/document/DocumentPageBounds.h).
constexpr std::int32_t kMaxCalculatedPages = 1000;
constexpr std::uint8_t kCalcErrorTooManyPages = 4;

// The scale number n (of 1:n) rounded up to its step: 5 up to 19, 10 up to 99, 25 up to 199, 50 up
// to 499, 100 up to 999, 500 up to 9999, 1000 above. At least the first step; the result
// saturates at the largest value the stored Scale holds, so a huge depth never wraps around.
std::uint32_t RoundUpScaleNumber(double n);

// Depth paging's rounding step for a page tolerance: the first of 0.1, 0.2, 0.5, 1, 2, 5, 10, 20,
// 50 larger than half of it, else 100.
double DepthRoundingStep(double ATolerance);

// User breaks: trunc(L / b) pages, one more when L / b is larger. Not a number when L / b is not.
double UserBreakPageCount(double ALength, double AInterval);

}  // namespace varnik
