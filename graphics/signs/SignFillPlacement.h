// Where the signs of a sign fill sit in a cell: the position tables, the groups, the placement
// codes and the main entries a sign record yields. Pure look-ups, shared by the fill and its tests.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/util/Geometry.h"
#include "graphics/SignTypes.h"

namespace varnik {

class TGClass_SignLib;
struct TDrawSign;

using TSignPositions = std::vector<TPoint32>;

// The sub-sign table moved for one fill (a copy: fills share no state). MaxXWide below 100
// lowers each x by min(90 - MaxXWide, 60).
std::array<TPoint32, 6> ShiftedSubSignTable(std::int32_t MaxXWide);

// One drawing of a sign's list at a point: centred signs at the position, cell-based signs with
// the cell corner moved there, at full or half size.
struct TSignPlacement {
  std::int32_t List = 0;  // 0 to 2
  TPoint32 At;
  bool Half = false;
  bool operator==(const TSignPlacement&) const = default;
};

// What a sign of Type draws for placement code Code (0 to 17), in order. AddSignC chooses the
// main table; SubTable is the fill's shifted sub-sign table.
std::vector<TSignPlacement> SignPlacements(TSgnDrawType Type, std::int32_t Code, std::int32_t AddSignC,
                                           const std::array<TPoint32, 6>& SubTable);
// Additional sign a (1 to 4): its list 1 at position 2a - 1 and list 1 (SgnAddA) or 2 at 2a.
std::vector<TSignPlacement> AddSignPlacements(TSgnDrawType Type, std::int32_t A, std::int32_t AddSignC);

struct TMainEntry {
  std::int32_t Number = 0;
  std::int32_t Code = 0;
  bool operator==(const TMainEntry&) const = default;
};

// The main signs of the record with their codes; empty when any main sign in use lacks a known
// number or a quantity of 1 to 4.
std::vector<TMainEntry> MainEntries(const TGClass_SignLib& Lib, const TDrawSign& S);

}  // namespace varnik
