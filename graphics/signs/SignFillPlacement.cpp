// The position tables and placement codes of sign fills, copied as stored layouts expect them.
#include "graphics/signs/SignFillPlacement.h"

#include <algorithm>

#include "core/util/SignRecords.h"
#include "graphics/signs/SignLibrary.h"

namespace varnik {

namespace {

using TTable12 = std::array<TPoint32, 12>;
using TTable8 = std::array<TPoint32, 8>;

// Position p is stored at index p - 1, and the order carries meaning. Positions 1, 5 and 9 have x
// and y below 50; 2, 6 and 10 have high x and low y; 3, 7 and 11 have low x and high y; 4, 8 and
// 12 are high in both. Each Fixed group therefore stays inside one quadrant of the cell, and
// moving a point across 50 would break that.
constexpr TTable12 kFixedTable{{{15, 8}, {72, 37}, {13, 75}, {60, 66}, {19, 36}, {64, 15},
                                {38, 89}, {85, 59}, {40, 22}, {85, 8}, {35, 60}, {80, 85}}};

// By AddSignC 1 to 4; entry 0 for any other count.
constexpr std::array<TTable12, 5> kMainTables{{
    {{{15, 8}, {75, 36}, {22, 83}, {45, 92}, {22, 36}, {50, 15}, {15, 59}, {85, 59}, {48, 43}, {85, 8}, {60, 66}, {80, 85}}},
    {{{15, 8}, {76, 39}, {18, 86}, {45, 92}, {18, 34}, {40, 15}, {11, 59}, {85, 59}, {48, 42}, {68, 10}, {65, 74}, {88, 87}}},
    {{{15, 8}, {75, 38}, {18, 86}, {45, 92}, {14, 31}, {57, 30}, {11, 59}, {90, 90}, {37, 40}, {68, 10}, {60, 56}, {65, 80}}},
    {{{15, 8}, {73, 69}, {14, 83}, {37, 91}, {11, 31}, {59, 28}, {26, 61}, {89, 56}, {32, 37}, {69, 10}, {54, 48}, {64, 89}}},
    {{{15, 8}, {70, 64}, {11, 85}, {40, 91}, {11, 31}, {90, 71}, {33, 46}, {89, 50}, {31, 27}, {69, 10}, {59, 49}, {63, 89}}},
}};

// Additional sign a owns entries 2a - 2 and 2a - 1, so a table for n signs has 2n real points and
// any {0, 0} entries after them are filler.
constexpr TTable8 kAddTable4{{{90, 19}, {49, 70}, {42, 11}, {89, 89}, {10, 55}, {77, 38}, {55, 28}, {27, 69}}};
// By AddSignC 1 to 4; entry 0 (any other count) as for 4.
constexpr std::array<TTable8, 5> kAddTables{{
    kAddTable4,
    {{{90, 19}, {37, 66}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {{{90, 19}, {37, 66}, {40, 15}, {85, 59}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    {{{90, 19}, {49, 70}, {41, 15}, {89, 89}, {10, 55}, {78, 39}, {0, 0}, {0, 0}}},
    kAddTable4,
}};

constexpr std::array<TPoint32, 6> kSubSignTable{{{69, 15}, {85, 46}, {69, 92}, {84, 22}, {70, 52}, {85, 72}}};
constexpr std::array<TPoint32, 4> kFourTable{{{25, 20}, {25, 70}, {75, 40}, {75, 90}}};

// One group of three positions (1-based) by the number of lists: Sgn12a draws list 1 at all
// three; Sgn12b list 1 at B1 and list 2 at B2; Sgn12c lists 1, 2, 3 at C.
struct TGroup {
  std::array<std::int32_t, 3> A;
  // B1 and B2 together hold the same three positions as A, and C is a reordering of them, so a
  // change to one must be carried to the others. The order in C matters: entry i places list i +
  // 1.
  std::vector<std::int32_t> B1;
  std::vector<std::int32_t> B2;
  std::array<std::int32_t, 3> C;
};

enum class TTableKind : std::uint8_t { Fixed, Main, Sub };

const TGroup& Group(TTableKind Table, std::int32_t Number) {
  // The groups of one table share no position: four groups split 1 to 12, and the two Sub groups
  // split 1 to 6. Signs given different groups of one table thus never land on the same entry.
  // Number counts from 1 and is not checked here.
  static const std::array<TGroup, 4> fixed{{{{1, 5, 9}, {1, 5}, {9}, {1, 5, 9}},
                                            {{2, 6, 10}, {6}, {2, 10}, {2, 6, 10}},
                                            {{3, 7, 11}, {7}, {3, 11}, {3, 7, 11}},
                                            {{4, 8, 12}, {4, 8}, {12}, {4, 8, 12}}}};
  static const std::array<TGroup, 4> main{{{{1, 6, 11}, {1, 6}, {11}, {1, 11, 6}},
                                           {{3, 8, 9}, {8}, {3, 9}, {8, 3, 9}},
                                           {{2, 7, 12}, {7}, {2, 12}, {7, 2, 12}},
                                           {{4, 5, 10}, {5, 4}, {10}, {10, 5, 4}}}};
  static const std::array<TGroup, 2> sub{{{{1, 2, 3}, {1, 3}, {2}, {1, 2, 3}}, {{5, 6, 4}, {5}, {4, 6}, {5, 6, 4}}}};
  switch (Table) {
    case TTableKind::Fixed: return fixed[Number - 1];
    case TTableKind::Main: return main[Number - 1];
    case TTableKind::Sub: break;
  }
  return sub[Number - 1];
}

struct TGroupRef {
  TTableKind Table;
  std::int32_t Number;
};

// The groups a centred sign of several lists takes for a code, in drawing order.
std::vector<TGroupRef> CodeGroups(std::int32_t Code) {
  using enum TTableKind;
  // Codes that MainEntries hands out together split one table: 1 with 2 gives nine and three
  // positions, 3 with 4 gives six and six, and 5 to 8 do the same in the main table. Codes 6 and
  // 12 name the same group, 6 as partner of 5 and 12 in sets of three or four signs. MainEntries
  // yields only 0 to 15.
  switch (Code) {
    case 0: return {{Main, 1}, {Main, 2}, {Main, 3}, {Main, 4}};
    case 1: return {{Fixed, 1}, {Fixed, 2}, {Fixed, 3}};
    case 2: return {{Fixed, 4}};
    case 3: return {{Fixed, 1}, {Fixed, 4}};
    case 4: return {{Fixed, 2}, {Fixed, 3}};
    case 5: return {{Main, 1}, {Main, 2}, {Main, 3}};
    case 6: return {{Main, 4}};
    case 7: return {{Main, 1}, {Main, 3}};
    case 8: return {{Main, 2}, {Main, 4}};
    case 9: return {{Fixed, 2}};
    case 10: return {{Fixed, 3}};
    case 11: return {{Main, 2}};
    case 12: return {{Main, 4}};
    case 13: return {{Fixed, 1}};
    case 14: return {{Main, 1}};
    case 15: return {{Main, 3}};
    case 16: return {{Sub, 1}, {Sub, 2}};
    case 17: return {{Sub, 1}};
    default: return {};
  }
}

const TTable12& MainTable(std::int32_t AddSignC) {
  // A count outside 1 to 4 falls back to entry 0, so the index stays inside the table.
  return kMainTables[AddSignC >= 1 && AddSignC <= 4 ? AddSignC : 0];
}

std::vector<TSignPlacement> GroupPlacements(TSgnDrawType Type, std::int32_t Code, std::int32_t AddSignC,
                                            const std::array<TPoint32, 6>& SubTable) {
  std::vector<TSignPlacement> result;
  for (const TGroupRef ref : CodeGroups(Code)) {
    auto at = [&](std::int32_t position) -> TPoint32 {
      switch (ref.Table) {
        case TTableKind::Fixed: return kFixedTable[position - 1];
        case TTableKind::Main: return MainTable(AddSignC)[position - 1];
        case TTableKind::Sub: break;
      }
      // Sub positions come from the caller's table because their x shift depends on the fill's
      // MaxXWide.
      return SubTable[position - 1];
    };
    const TGroup& group = Group(ref.Table, ref.Number);
    if (Type == Sgn12a) {
      for (const std::int32_t p : group.A) result.push_back({0, at(p), false});
    } else if (Type == Sgn12b) {
      // The split evens out over a full table: for code 0 the four Main groups give list 1 2 + 1 +
      // 1 + 2 = 6 positions and list 2 the other 6.
      for (const std::int32_t p : group.B1) result.push_back({0, at(p), false});
      for (const std::int32_t p : group.B2) result.push_back({1, at(p), false});
    } else {
      for (std::int32_t list = 0; list < 3; ++list) result.push_back({list, at(group.C[list]), false});
    }
  }
  return result;
}

std::vector<TPoint32> FourPositions(std::int32_t Code) {
  switch (Code) {
    case 0: return {kFourTable.begin(), kFourTable.end()};
    // Leaves out {75, 90}, the point in the quadrant of high x and high y, which the partner code
    // 2 fills. Position codes such as 5 to 8 yield nothing here; MainEntries uses quadrant codes
    // whenever a Sgn4 is among the sharing signs.
    case 1: return {kFourTable[0], kFourTable[1], kFourTable[2]};
    case 2: return {{75, 75}};
    case 3: return {{25, 25}, {75, 75}};
    case 4: return {{75, 25}, {25, 75}};
    case 9: return {{75, 25}};
    case 10: return {{25, 75}};
    case 13: return {{25, 25}};
    default: return {};
  }
}

// The origins of a cell-based sign; every code but 0 draws at half size.
std::vector<TPoint32> CellOrigins(std::int32_t Code) {
  // Each origin is the low corner of a quadrant, and a 100-unit cell at half size spans 50 units.
  // Code 3 thus covers 0 to 50 and 50 to 100 on both axes, leaving the other two quadrants to code
  // 4.
  switch (Code) {
    case 0: return {{0, 0}};
    case 1: return {{0, 0}, {50, 0}, {0, 50}};
    case 2: return {{50, 50}};
    case 3: return {{0, 0}, {50, 50}};
    case 4: return {{0, 50}, {50, 0}};
    case 9: return {{50, 0}};
    case 10: return {{0, 50}};
    case 13: return {{0, 0}};
    default: return {};
  }
}

}  // namespace

std::array<TPoint32, 6> ShiftedSubSignTable(std::int32_t MaxXWide) {
  std::array<TPoint32, 6> table = kSubSignTable;
  if (MaxXWide < 100) {
    // With MaxXWide 60 the shift is 30, so x 69 becomes 39 and 85 becomes 55. From 30 down the cap
    // of 60 applies, which keeps the smallest x at 69 - 60 = 9.
    const std::int32_t shift = std::min(90 - MaxXWide, 60);
    for (TPoint32& p : table) p.x -= shift;
  }
  return table;
}

std::vector<TSignPlacement> SignPlacements(TSgnDrawType Type, std::int32_t Code, std::int32_t AddSignC,
                                           const std::array<TPoint32, 6>& SubTable) {
  switch (Type) {
    case Sgn12a:
    case Sgn12b:
    case Sgn12c: return GroupPlacements(Type, Code, AddSignC, SubTable);
    case Sgn4: {
      std::vector<TSignPlacement> result;
      for (const TPoint32 p : FourPositions(Code)) result.push_back({0, p, false});
      return result;
    }
    case Sgn1A:
    case SgnWA: {
      std::vector<TSignPlacement> result;
      for (const TPoint32 p : CellOrigins(Code)) result.push_back({0, p, Code != 0});
      return result;
    }
    // These types ignore Code and take the whole cell once, at full size.
    case Sgn1B:
    case SgnWB: return {{0, {0, 0}, false}};
    default: return {};
  }
}

std::vector<TSignPlacement> AddSignPlacements(TSgnDrawType Type, std::int32_t A, std::int32_t AddSignC) {
  // A must be 1 to 4 and no greater than AddSignC, or the look-up reaches filler or leaves the
  // table. For A = 3 it reads indexes 4 and 5.
  const TTable8& table = kAddTables[AddSignC >= 1 && AddSignC <= 4 ? AddSignC : 0];
  return {{0, table[2 * A - 2], false}, {Type == SgnAddA ? 0 : 1, table[2 * A - 1], false}};
}

namespace {

// Codes of sharing signs by family: quadrant (a Sgn1A or Sgn4 shares) or position.
struct TCodes {
  std::int32_t Quadrant;
  std::int32_t Position;
  std::int32_t Of(bool quadrant) const { return quadrant ? Quadrant : Position; }
};

struct TSharing {
  std::int32_t Number;
  std::int32_t Quantity;
};

std::vector<TMainEntry> SharedCodes(const std::vector<TSharing>& signs, bool quadrant) {
  std::vector<TMainEntry> result;
  switch (signs.size()) {
    case 1: result.push_back({signs[0].Number, 0}); break;
    case 2: {
      // A quantity of 2 is tested first and decides the split: quantities 2 and 4 give position
      // codes 5 and 6, nine points against three. Otherwise a 3 on either sign splits the table
      // evenly by order, and with neither 2 nor 3 no entry results.
      const bool anyTwo = signs[0].Quantity == 2 || signs[1].Quantity == 2;
      const bool anyThree = signs[0].Quantity == 3 || signs[1].Quantity == 3;
      if (anyTwo) {
        for (const TSharing& s : signs) {
          result.push_back({s.Number, s.Quantity == 2 ? TCodes{1, 5}.Of(quadrant) : TCodes{2, 6}.Of(quadrant)});
        }
      } else if (anyThree) {
        result.push_back({signs[0].Number, TCodes{3, 7}.Of(quadrant)});
        result.push_back({signs[1].Number, TCodes{4, 8}.Of(quadrant)});
      }
      break;
    }
    case 3: {
      // A sign whose quantity is neither 3 nor 4 is not drawn.
      bool firstFour = true;
      for (const TSharing& s : signs) {
        if (s.Quantity == 3) {
          result.push_back({s.Number, TCodes{3, 7}.Of(quadrant)});
        } else if (s.Quantity == 4) {
          // The first sign of quantity 4 and a later one need different codes to get separate
          // groups. Quantities 3, 4, 4 give position codes 7, 11, 12, which use Main groups 1 and
          // 3, then 2, then 4.
          result.push_back({s.Number, firstFour ? TCodes{9, 11}.Of(quadrant) : TCodes{10, 12}.Of(quadrant)});
          firstFour = false;
        }
      }
      break;
    }
    case 4: {
      // Four signs take one group or quadrant each by their order alone; the quantities play no
      // part.
      constexpr std::array<TCodes, 4> codes{{{13, 14}, {9, 11}, {10, 15}, {2, 12}}};
      for (std::size_t i = 0; i < 4; ++i) result.push_back({signs[i].Number, codes[i].Of(quadrant)});
      break;
    }
    default: break;
  }
  return result;
}

}  // namespace

std::vector<TMainEntry> MainEntries(const TGClass_SignLib& Lib, const TDrawSign& S) {
  const std::int32_t count = std::min<std::int32_t>(S.MainSignC, 4);
  for (std::int32_t i = 0; i < count; ++i) {
    const TSignQ& q = S.MainSign[i];
    // One bad sign empties the whole result. The check runs over all signs first because the loop
    // below uses the looked-up sign without testing for null.
    if (q.Index < 1 || Lib.GetSignByNumber(q.Index) == nullptr || q.Quantity < 1 || q.Quantity > 4) return {};
  }
  // A lone sign gets the full set of code 0, whatever its type and its quantity within 1 to 4.
  if (count == 1) return {{S.MainSign[0].Index, 0}};
  std::vector<TSharing> sharing;
  std::vector<std::int32_t> setAside;
  bool quadrant = false;
  for (std::int32_t i = 0; i < count; ++i) {
    const TSignQ& q = S.MainSign[i];
    const TSgnDrawType type = Lib.GetSignByNumber(q.Index)->SignType();
    if (type == Sgn1B) {
      // A Sgn1B fills the whole cell, so it takes no share of the positions and is kept out of the
      // split.
      setAside.push_back(q.Index);
      continue;
    }
    // One such sign switches all sharing signs to quadrant codes, so centred signs use the Fixed
    // groups and stay out of the quadrants it occupies.
    if (type == Sgn1A || type == Sgn4) quadrant = true;
    sharing.push_back({q.Index, q.Quantity});
  }
  // The stored quantities counted the signs set aside, so they no longer fit those left. Of 3, 4,
  // 4 with the first set aside, 4 and 4 would yield no entry; as 3 and 3 the two get half the
  // positions each.
  if (sharing.size() == 2 && count > 2) {
    for (TSharing& s : sharing) s.Quantity = 3;
  } else if (sharing.size() == 3 && count == 4) {
    // Three left of four are recast as one half and two quarters, the first in record order
    // getting the half.
    sharing[0].Quantity = 3;
    sharing[1].Quantity = 4;
    sharing[2].Quantity = 4;
  }
  std::vector<TMainEntry> result = SharedCodes(sharing, quadrant);
  // Appended last, so these entries follow the sharing signs in the result, whatever their place
  // in the record.
  for (const std::int32_t number : setAside) result.push_back({number, 0});
  return result;
}

}  // namespace varnik
