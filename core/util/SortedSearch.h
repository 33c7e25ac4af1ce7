// The binary search of the sorted lists and collections that the stored formats keep in order:
// on an equal key it goes on to the left, so a found index is the first equal item (when stop
// on equal is off) and a missing key yields its insertion point.
#pragma once

#include <cstdint>

namespace varnik {

// compareAt(i) compares item i's key with the key searched (negative, zero, positive). With
// keepEqual set, an equal key found keeps lo at its position (lists without duplicates).
template <typename TCompareAt>
bool SortedSearch(std::int32_t count, TCompareAt compareAt, bool keepEqual, std::int32_t& index) {
  std::int32_t lo = 0;
  std::int32_t hi = count - 1;
  bool found = false;
  while (lo <= hi) {
    const std::int32_t mid = lo + (hi - lo) / 2;
    const int c = compareAt(mid);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (keepEqual) lo = mid;
      }
    }
  }
  index = lo;
  return found;
}

}  // namespace varnik
