// Comparing two pictures as the eye would: pixels whose colour channels differ beyond a
// tolerance, for outputs that reach the same page on different roads.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "graphics/device/Bitmap.h"

namespace varnik {

// The pixels of A (and B at the same place) with a red, green or blue channel more than
// Tolerance apart; B is at least as large as A.
inline std::int64_t DifferentPixels(const TBitmap& A, const TBitmap& B, std::int32_t Tolerance) {
  std::int64_t count = 0;
  for (std::int32_t y = 0; y < A.Height(); ++y)
    for (std::int32_t x = 0; x < A.Width(); ++x) {
      const std::uint32_t a = A.Pixel(x, y), b = B.Pixel(x, y);
      for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > Tolerance) {
          ++count;
          break;
        }
    }
  return count;
}

}  // namespace varnik
