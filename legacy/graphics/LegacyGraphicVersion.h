// The version the legacy graphic records read by: V and H, the minor and major version of
// "Varnik20-CADGRF" on this reader, held in its LoadVersionLo and LoadVersionHi. A graphic's
// header sets them; a file without a graphic header (signs, symbols, palettes) reads its records
// with the supported version, never with one another load left.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/ClassStream.h"

namespace varnik {

inline constexpr std::string_view kLegacyGraphicIdentifier = "Varnik20-CADGRF";
inline constexpr std::uint8_t kLegacyGraphicSupportedMajor = 0;
inline constexpr std::uint8_t kLegacyGraphicSupportedMinor = 18;
// Graphics nested as picture bodies: the ninth level fails as a bad block.
inline constexpr std::uint8_t kLegacyGraphicMaxDepth = 8;

inline std::uint8_t LegacyGraphicMinor(const TSReader& reader) { return reader.LoadVersionLo; }
inline std::uint8_t LegacyGraphicMajor(const TSReader& reader) { return reader.LoadVersionHi; }

// Sets V and H for a stretch of fields and puts the previous ones back on every path.
class TLegacyGraphicVersionScope {
 public:
  TLegacyGraphicVersionScope(TSReader& reader, std::uint8_t major, std::uint8_t minor)
      : FReader(reader), FMajor(reader.LoadVersionHi), FMinor(reader.LoadVersionLo) {
    reader.LoadVersionHi = major;
    reader.LoadVersionLo = minor;
  }
  // Keeps the present V and H to put back; the stretch sets its own.
  explicit TLegacyGraphicVersionScope(TSReader& reader)
      : FReader(reader), FMajor(reader.LoadVersionHi), FMinor(reader.LoadVersionLo) {}
  ~TLegacyGraphicVersionScope() {
    FReader.LoadVersionHi = FMajor;
    FReader.LoadVersionLo = FMinor;
  }
  TLegacyGraphicVersionScope(const TLegacyGraphicVersionScope&) = delete;
  TLegacyGraphicVersionScope& operator=(const TLegacyGraphicVersionScope&) = delete;

 private:
  TSReader& FReader;
  std::uint8_t FMajor;
  std::uint8_t FMinor;
};

// A legacy graphic read as a picture body (kind 3) is marked inserted; the graphic class
// implements this, the picture record only knows the interface.
class ILegacyInsertedGraphic {
 public:
  virtual ~ILegacyInsertedGraphic() = default;
  virtual void MarkInserted() = 0;
};

}  // namespace varnik
