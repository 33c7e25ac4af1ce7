// The editor pick lists of TG_Varnik's view operations (VarnikViews.cpp): the options of
// TabList_BuildList. The view handlers themselves are in ViewInterfaces.h.
#pragma once

#include <cstdint>

#include "core/model/Varnik.h"

namespace varnik {

enum TG_Varnik::TSelectTableOption : std::uint8_t { tselt_ByName };

class TG_Varnik::TSelectTableOptions {
 public:
  constexpr TSelectTableOptions() = default;
  constexpr TSelectTableOptions(TSelectTableOption option) : FBits(1u << option) {}
  constexpr bool Contains(TSelectTableOption option) const { return (FBits >> option) & 1u; }

 private:
  std::uint8_t FBits = 0;
};

}  // namespace varnik
