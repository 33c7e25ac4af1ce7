// Stream identifiers: the header record that names a file kind and its version, and the
// fixed table of the identifiers the system reads and writes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TSReader;

// One file kind. STM_SVHi/STM_SVLo: the version this system writes and the highest it reads.
// STM_LVHi/STM_LVLo equal them in the table; the version of a file being read lives in the
// reader (TSReader::LoadVersionHi/Lo), never here.
// Minor numbers are plain numbers, not decimal digits: 0.18 is minor 18 (> minor 2).
struct TSTMIdf {
  std::string STM_ID;
  std::uint8_t STM_SVHi = 0;
  std::uint8_t STM_LVHi = 0;
  std::uint8_t STM_SVLo = 0;
  std::uint8_t STM_LVLo = 0;

  // STM_SVHi + STM_SVLo / 10 (0.18 gives 1.8).
  double HiAsReal() const;
  bool operator==(const TSTMIdf& other) const = default;
};

// The table in its fixed order.
const std::vector<TSTMIdf>& StreamIdentifiers();
// Exact (case-sensitive) look-up; null when unknown.
const TSTMIdf* FindStreamIdentifier(std::string_view id);
// The class ID under which the legacy format wrote the same file kind; 0 where there was none
// or the identifier is unknown.
std::int16_t OldStreamClassIDOf(std::string_view id);

// Puts a reader's load-version bytes back to the version this system writes for idf. For the
// layout lists and scenes ("Varnik20-LAYLST", "Varnik20-SSCENE", "Varnik20-PSCENE") that is
// the version of "Varnik20-CADSHB". The bytes live in the reader, so this resets only it.
void ResetStreamVersionBytes(TSReader& reader, const TSTMIdf& idf);

}  // namespace varnik
