// The plain content of the older sign and symbol tables behind a version-1 header. The legacy
// stream classes (read elsewhere) implement ILegacySignTable on the objects they read, so the
// libraries convert them without knowing those classes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Geometry.h"

namespace varnik {

class TGClass_BasicDrawCommands;

// One older draw command: rectangle-like commands use X1 to Y2, arcs X1 to Y4, polylines
// PCount points of PPolP. Coordinates are signed 16-bit as stored.
struct TLegacyDrawCommand {
  std::uint8_t DrawType = 0;  // a TSymDrawType, possibly outside it
  std::int16_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0, X4 = 0, Y4 = 0;
  std::uint16_t PCount = 0;
  std::vector<std::pair<std::int16_t, std::int16_t>> PPolP{};
};

using TLegacyDrawCommands = std::vector<TLegacyDrawCommand>;

// An older sign (TSgnDraw); any of the six command lists may be absent.
struct TLegacySign {
  std::uint16_t SgnNumb = 0;
  std::string SgnName;
  std::uint8_t SgnType = 0;  // a TSgnDrawType, possibly outside it
  std::uint32_t SgnBkCol = 0;
  std::array<std::optional<TLegacyDrawCommands>, 3> EmptyDraw;
  std::array<std::optional<TLegacyDrawCommands>, 3> FullDraw;
  TRect32 DrawExt;
  std::uint16_t SgnHWide = 0;
  std::uint16_t SgnVWide = 0;
  std::uint32_t SgnVwCol = 0;
};

// The older sign table (TAllSgn).
struct TLegacySignTable {
  std::string Descriptor;
  std::string DisplayName;
  std::uint32_t SgnOptions = 0;
  std::vector<TLegacySign> Signaturen;
};

class ILegacySignTable {
 public:
  virtual ~ILegacySignTable() = default;
  virtual const TLegacySignTable& LegacySignTable() const = 0;
};

// Appends the command with the points its type uses: types 1 to 3 and 8 two, 4 its PCount
// points (no more than PPolP holds), 5 to 7 four, any other none.
void AppendLegacyDrawCommand(TGClass_BasicDrawCommands& commands, const TLegacyDrawCommand& legacy);

}  // namespace varnik
