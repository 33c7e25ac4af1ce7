// How an input property of an analysis varies.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TInputPropertyVariationType : std::uint8_t {
  ipnt_constant, ipnt_list, ipnt_increment, ipnt_statistic, ipnt_novalue, ipnt_auto,
  ipnt_listAllButton
};

}  // namespace varnik
