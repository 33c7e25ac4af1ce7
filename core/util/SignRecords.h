// The sign records that carry the fill of a layer (main, sub and additional signs, background
// and sign colour) between dictionaries, sign library and log drawing, and their operations.
// Colours are 32-bit values with red in the low byte; sign number 0 means no sign.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/BoreholeTypes.h"

namespace varnik {

inline constexpr std::uint32_t SignColorWhite = 0x00FFFFFF;
inline constexpr std::uint32_t SignColorBlack = 0x00000000;

struct TSignQ {
  std::int32_t Index = 0;     // sign number
  std::uint8_t Quantity = 0;  // density of the pattern: 1 dense, 2 sparse
};

// Counts above the capacity of an array are treated as the capacity: a count read from a
// damaged file must not lead past the array.
struct TDrawSign {
  std::array<TSignQ, 4> MainSign{};
  std::uint8_t MainSignC = 0;
  TSignQ SubSign{};
  std::uint32_t BackColor = 0;
  std::uint32_t SignColor = 0;
  bool Transparent = false;
  std::array<std::int32_t, 4> AddSign{};
  std::int32_t AddSignC = 0;

  void Reset();
  // Transparent takes no part.
  bool EqualWith(const TDrawSign& drawSign) const;
};

struct TCodeSignRef {
  std::int32_t Index = 0;
  std::uint8_t Quantity = 0;  // in a sub-sign list: the share of the component in percent
  std::uint32_t BackColor = 0;
  std::uint32_t SignColor = 0;
  std::uint8_t Percent = 0;
  std::uint8_t StartPercent = 0;
};

// An entry without sign and with a white background draws nothing.
bool IsEmptySignRef(const TCodeSignRef& ref);

struct TSubSignsRefs {
  std::array<TCodeSignRef, 6> SubSigns{};
  std::int32_t SubSignsC = 0;

  // Percent and StartPercent take no part.
  bool EqualWith(const TSubSignsRefs& subSignsRefs) const;
};

struct TLegendSign {
  std::int32_t SignIndex1 = 0;
  std::int32_t SignIndex2 = 0;
  std::uint32_t BackColor = 0;
  std::uint32_t SignColor = 0;
  std::string LegendText;
};

struct TLayerSign {
  std::array<TCodeSignRef, 4> MainSigns{};
  std::int32_t MainSignsC = 0;
  std::array<TCodeSignRef, 6> SubSigns{};
  std::int32_t SubSignsC = 0;
  std::array<std::int32_t, 4> AddSigns{};
  std::int32_t AddSignsC = 0;
  std::array<TLegendSign, 4> MainLegendSigns{};
  std::int32_t MainLegendSignsC = 0;
  std::array<TLegendSign, 6> SubLegendSigns{};
  std::int32_t SubLegendSignsC = 0;

  // Only the counts: the entries stay.
  void Reset();
  // The drawn fill from the main sign entries at offset and after.
  TDrawSign CreateMainSign(std::int32_t offset) const;
  // Puts the first sub sign into drawSign when its share is at least 10 percent.
  void AddSubSign(TDrawSign& drawSign) const;
  // The sub signs whose shares add up to at most breakProz; returns their sum.
  std::int32_t CalcSubSignsRefs(std::int32_t breakProz, TSubSignsRefs& theS) const;
  // Main and sub sign of a fill; additional and legend signs are not taken over.
  void CreateFromDrawSign(const TDrawSign& inpSgn);
  std::uint32_t GetMainBackColor() const;
  void MergeSignAndBackColor(std::uint32_t backColor);
  // Whether two layers are drawn with the same fill and may be merged.
  bool EqualWith(const TLayerSign& layerSign, std::int32_t breakPercent,
                 TLayerSignType layerSignType) const;
};

struct TCodeEditSign {
  std::string SignTab;
  std::int32_t SignNr1 = 0;
  std::int32_t SignNr2 = 0;
  std::uint32_t PenCol = 0;
  std::uint32_t BackCol = 0;
  bool Transparent = false;
};

struct TConsistencyRef {
  std::int32_t DrawType = 0;
  std::int32_t SymbolNr = 0;
  TDrawSign FillSign{};
  std::string LegendText;
};

using TConsistencyRefs = std::array<TConsistencyRef, 2>;

// The legend texts take no part.
bool ConsistencyRefsEqual(const TConsistencyRefs& a, const TConsistencyRefs& b);
void ResetConsistencyRefs(TConsistencyRefs& refs);

// One sign part of a coded layer field: a component's sign over a share of the column width.
struct TWBO_GA {
  // The part as a legend entry (its long text the legend text) and as a sub-sign entry (its
  // share the quantity, its bar width and start the percentages).
  void ToLegendSign(TLegendSign& LegendSign) const;
  void ToSubSign(TCodeSignRef& SubSign) const;

  std::string SignCode;  // the code as written
  std::string SignRepl;  // norm text of the code
  std::string SignDExt;  // norm extension of the number
  std::string SignLong;  // long text
  std::int32_t Intensity = 0;
  bool UseCommaSeparator = false;
  std::uint8_t OriZahl = 0;  // the number written with the code
  std::uint8_t SignProz = 0;
  std::uint8_t RelWide = 0;  // bar width and start in percent of the column
  std::uint8_t RelStart = 0;
  std::int32_t SignNo1 = 0;
  std::int32_t SignNo2 = 0;
  std::uint32_t SignC = 0;
  std::uint32_t BackC = 0;
};

// The sign parts of one layer, highest OriZahl first.
class TWBO_GAnteile {
 public:
  // Drops intensity 0 and an intensity-10 part that draws nothing (no sign numbers, white
  // background); merges a part with the same code and sign numbers, the higher OriZahl winning
  // with its SignProz; inserts any other after the last part whose OriZahl is not lower.
  void AddAnteil(const TWBO_GA& part);
  void AddAnteil(std::string_view SignCode, std::string_view SignRepl, std::string_view SignDExt,
                 std::string_view SignLong, std::int32_t Intensity, bool UseCommaSeparator, std::uint8_t OriZahl,
                 std::uint8_t SignProz, std::uint8_t RelWide, std::uint8_t RelStart, std::int32_t SignNo1,
                 std::int32_t SignNo2, std::uint32_t SignC, std::uint32_t BackC);

  std::vector<TWBO_GA> Anteile;
};

}  // namespace varnik
