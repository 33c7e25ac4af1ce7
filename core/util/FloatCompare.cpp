// Tolerant comparison of doubles with the fixed NaN rule.
#include "core/util/FloatCompare.h"

#include <algorithm>
#include <cmath>

namespace varnik {

int CompareFloatNaN(double a, double b, double epsilon) {
  const bool aNaN = std::isnan(a);
  const bool bNaN = std::isnan(b);
  if (aNaN || bNaN) return aNaN ? (bNaN ? 0 : -1) : 1;
  // Infinities are equal only to themselves: inf - inf is NaN and the tolerance of an
  // infinite value is infinite, so the test below would misjudge both.
  if (a == b) return 0;
  if (std::isinf(a) || std::isinf(b)) return a < b ? -1 : 1;
  if (epsilon == 0) epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
  if (std::fabs(a - b) <= epsilon) return 0;
  return a < b ? -1 : 1;
}

int CompareExactNaN(double a, double b) {
  const bool aNaN = std::isnan(a);
  const bool bNaN = std::isnan(b);
  if (aNaN || bNaN) return aNaN ? (bNaN ? 0 : -1) : 1;
  return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace varnik
