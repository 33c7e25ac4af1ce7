// Where sign fills put their signs, over the recorded primitives: the position tables, the groups
// of each sign type, the placement codes the quantities give, the additional signs, the half-size
// quarters of cell-based signs and the shrinking of narrow areas.
#include "graphics/signs/SignFillPlacement.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "graphics/tests/SignDrawingTestSupport.h"
#include "graphics/tests/SignFillTestSupport.h"

namespace varnik {
namespace {

// Signs tell themselves apart by the half side of their rectangles: centred ones 1 to 9, the
// quarter sign 20 (10 at half size), the corner signs 48 and 46.
const std::vector<std::string> kLibrary = {
    "[A#1] [TYP1A]", "Rectangle=-2,-2,2,2",
    "[B#2] [TYP1A]", "Rectangle=-1,-1,1,1",
    "[Q#4] [TYP2]", "Rectangle=-3,-3,3,3",
    "[S#9] [TYP1A]", "Rectangle=-4,-4,4,4",
    "[P#10] [TYP1B]", "Symbol1:", "Rectangle=-5,-5,5,5", "Symbol2:", "Rectangle=-6,-6,6,6",
    "[T#11] [TYP1C]", "Symbol1:", "Rectangle=-7,-7,7,7", "Symbol2:", "Rectangle=-8,-8,8,8",
    "Symbol3:", "Rectangle=-9,-9,9,9",
    "[H#12] [TYP3A]", "Rectangle=30,30,70,70",
    "[K#13] [TYP3B]", "Rectangle=2,2,98,98",
    "[M#15] [TYP3B]", "Rectangle=4,4,96,96",
    "[D#16] [TYP5A]", "Rectangle=-11,-11,11,11",
    "[E#17] [TYP5B]", "Symbol1:", "Rectangle=-1,-1,1,1", "Symbol2:", "Rectangle=-2,-2,2,2",
    "[O#18] [TYP3A]", "Rectangle=5,7,35,45", "Circle=21,23,9",
    "[N#19] [TYP3A]", "Line=0,50,100,50",
    "[U#20] [TYP3B]", "Line=0,50,100,50",
    "[V#21] [TYP4A] [FFFFFF] [150,80]", "Line=0,40,150,40",
};
constexpr std::int32_t A = 1, B = 2, Q = 4, S = 9, P = 10, T = 11, H = 12, K = 13, M = 15, D = 16, E = 17, O = 18,
                       N = 19, U = 20, V = 21;

// ---- The position tables, numbered from 1 as the groups name them ----

constexpr std::array<TPoint32, 12> kFixed{{{15, 8}, {72, 37}, {13, 75}, {60, 66}, {19, 36}, {64, 15},
                                           {38, 89}, {85, 59}, {40, 22}, {85, 8}, {35, 60}, {80, 85}}};
// By AddSignC 1 to 4; entry 0 for 0 or any other count.
constexpr std::array<std::array<TPoint32, 12>, 5> kMain{{
    {{{15, 8}, {75, 36}, {22, 83}, {45, 92}, {22, 36}, {50, 15},
      {15, 59}, {85, 59}, {48, 43}, {85, 8}, {60, 66}, {80, 85}}},
    {{{15, 8}, {76, 39}, {18, 86}, {45, 92}, {18, 34}, {40, 15},
      {11, 59}, {85, 59}, {48, 42}, {68, 10}, {65, 74}, {88, 87}}},
    {{{15, 8}, {75, 38}, {18, 86}, {45, 92}, {14, 31}, {57, 30},
      {11, 59}, {90, 90}, {37, 40}, {68, 10}, {60, 56}, {65, 80}}},
    {{{15, 8}, {73, 69}, {14, 83}, {37, 91}, {11, 31}, {59, 28},
      {26, 61}, {89, 56}, {32, 37}, {69, 10}, {54, 48}, {64, 89}}},
    {{{15, 8}, {70, 64}, {11, 85}, {40, 91}, {11, 31}, {90, 71},
      {33, 46}, {89, 50}, {31, 27}, {69, 10}, {59, 49}, {63, 89}}},
}};
constexpr std::array<TPoint32, 6> kSub{{{69, 15}, {85, 46}, {69, 92}, {84, 22}, {70, 52}, {85, 72}}};

enum class TTable : std::uint8_t { Fixed, Main, Sub };

// The groups: positions of list 1 for Sgn12a; of lists 1 and 2 for Sgn12b; of lists 1, 2, 3
// for Sgn12c.
struct TGroupRow {
  TTable Table;
  std::int32_t Group;
  std::vector<std::int32_t> A, B1, B2, C;
};
const TGroupRow kGroups[] = {
    {TTable::Fixed, 1, {1, 5, 9}, {1, 5}, {9}, {1, 5, 9}},
    {TTable::Fixed, 2, {2, 6, 10}, {6}, {2, 10}, {2, 6, 10}},
    {TTable::Fixed, 3, {3, 7, 11}, {7}, {3, 11}, {3, 7, 11}},
    {TTable::Fixed, 4, {4, 8, 12}, {4, 8}, {12}, {4, 8, 12}},
    {TTable::Main, 1, {1, 6, 11}, {1, 6}, {11}, {1, 11, 6}},
    {TTable::Main, 2, {3, 8, 9}, {8}, {3, 9}, {8, 3, 9}},
    {TTable::Main, 3, {2, 7, 12}, {7}, {2, 12}, {7, 2, 12}},
    {TTable::Main, 4, {4, 5, 10}, {5, 4}, {10}, {10, 5, 4}},
    {TTable::Sub, 1, {1, 2, 3}, {1, 3}, {2}, {1, 2, 3}},
    {TTable::Sub, 2, {5, 6, 4}, {5}, {4, 6}, {5, 6, 4}},
};

// The placement codes: groups of the centred signs with several positions, positions of Sgn4,
// origins of Sgn1A and SgnWA (half size for every code but 0).
struct TCodeRow {
  std::vector<std::pair<TTable, std::int32_t>> Groups;
  std::vector<TPoint32> Four;
  std::vector<TPoint32> Origins;
};
const std::array<TCodeRow, 18> kCodes{{
    {{{TTable::Main, 1}, {TTable::Main, 2}, {TTable::Main, 3}, {TTable::Main, 4}},
     {{25, 20}, {25, 70}, {75, 40}, {75, 90}},
     {{0, 0}}},
    {{{TTable::Fixed, 1}, {TTable::Fixed, 2}, {TTable::Fixed, 3}},
     {{25, 20}, {25, 70}, {75, 40}},
     {{0, 0}, {50, 0}, {0, 50}}},
    {{{TTable::Fixed, 4}}, {{75, 75}}, {{50, 50}}},
    {{{TTable::Fixed, 1}, {TTable::Fixed, 4}}, {{25, 25}, {75, 75}}, {{0, 0}, {50, 50}}},
    {{{TTable::Fixed, 2}, {TTable::Fixed, 3}}, {{75, 25}, {25, 75}}, {{0, 50}, {50, 0}}},
    {{{TTable::Main, 1}, {TTable::Main, 2}, {TTable::Main, 3}}, {}, {}},
    {{{TTable::Main, 4}}, {}, {}},
    {{{TTable::Main, 1}, {TTable::Main, 3}}, {}, {}},
    {{{TTable::Main, 2}, {TTable::Main, 4}}, {}, {}},
    {{{TTable::Fixed, 2}}, {{75, 25}}, {{50, 0}}},
    {{{TTable::Fixed, 3}}, {{25, 75}}, {{0, 50}}},
    {{{TTable::Main, 2}}, {}, {}},
    {{{TTable::Main, 4}}, {}, {}},
    {{{TTable::Fixed, 1}}, {{25, 25}}, {{0, 0}}},
    {{{TTable::Main, 1}}, {}, {}},
    {{{TTable::Main, 3}}, {}, {}},
    {{{TTable::Sub, 1}, {TTable::Sub, 2}}, {}, {}},
    {{{TTable::Sub, 1}}, {}, {}},
}};

TPoint32 Position(TTable Table, std::int32_t Number, std::int32_t AddSignC) {
  switch (Table) {
    case TTable::Fixed: return kFixed[Number - 1];
    case TTable::Main: return kMain[AddSignC >= 1 && AddSignC <= 4 ? AddSignC : 0][Number - 1];
    case TTable::Sub: break;
  }
  return kSub[Number - 1];
}

const TGroupRow& GroupRow(TTable Table, std::int32_t Group) {
  for (const TGroupRow& row : kGroups) {
    if (row.Table == Table && row.Group == Group) return row;
  }
  throw std::logic_error("no such group");
}

// What the tables say a sign of the test library draws for a code, as marks in a cell at (0, 0).
std::vector<TMark> Expected(std::int32_t Number, std::int32_t Code, std::int32_t AddSignC = 0) {
  const TCodeRow& code = kCodes[Code];
  std::vector<TMark> marks;
  auto add = [&](std::int32_t half, TTable table, const std::vector<std::int32_t>& positions) {
    for (const std::int32_t p : positions) marks.push_back({half, Position(table, p, AddSignC)});
  };
  switch (Number) {
    case A:
    case B:
    case S: {
      const std::int32_t half = Number == A ? 2 : (Number == B ? 1 : 4);
      for (const auto& [table, group] : code.Groups) add(half, table, GroupRow(table, group).A);
      break;
    }
    case P:
      for (const auto& [table, group] : code.Groups) {
        add(5, table, GroupRow(table, group).B1);
        add(6, table, GroupRow(table, group).B2);
      }
      break;
    case T:
      for (const auto& [table, group] : code.Groups) {
        const std::vector<std::int32_t>& c = GroupRow(table, group).C;
        for (std::int32_t list = 0; list < 3; ++list) add(7 + list, table, {c[list]});
      }
      break;
    case Q: marks = At(3, code.Four); break;
    case H:
      for (const TPoint32 o : code.Origins) {
        marks.push_back(Code == 0 ? TMark{20, {o.x + 50, o.y + 50}} : TMark{10, {o.x + 25, o.y + 25}});
      }
      break;
    case K: marks = {{48, {50, 50}}}; break;
    case M: marks = {{46, {50, 50}}}; break;
    default: break;
  }
  return marks;
}

class SignFillPlacementTest : public TSignFillTestBase {
 protected:
  SignFillPlacementTest() : TSignFillTestBase(kLibrary) {}
};

TEST_F(SignFillPlacementTest, QuantitiesAndTypesGiveEachMainSignItsCodeAndItsGroups) {
  const struct {
    std::vector<TSignQ> Main;
    std::vector<std::pair<std::int32_t, std::int32_t>> Codes;  // sign number, code, in drawing order
  } cases[] = {
      // One sign: code 0, the main groups; Sgn4 the four-position table, Sgn1A the whole cell.
      {{{P, 1}}, {{P, 0}}},
      {{{T, 4}}, {{T, 0}}},
      {{{Q, 1}}, {{Q, 0}}},
      {{{H, 2}}, {{H, 0}}},
      {{{K, 3}}, {{K, 0}}},
      // Two, position family: quantity 2 takes codes 5, the other sign 6.
      {{{P, 2}, {T, 1}}, {{P, 5}, {T, 6}}},
      {{{T, 2}, {P, 1}}, {{T, 5}, {P, 6}}},
      {{{A, 2}, {P, 2}}, {{A, 5}, {P, 5}}},
      // Else a quantity 3 gives the first sign 7, the second 8, whichever has the 3.
      {{{P, 3}, {T, 1}}, {{P, 7}, {T, 8}}},
      {{{T, 1}, {P, 3}}, {{T, 7}, {P, 8}}},
      {{{T, 3}, {P, 4}}, {{T, 7}, {P, 8}}},
      {{{B, 3}, {A, 3}}, {{B, 7}, {A, 8}}},
      // Neither a 2 nor a 3: no main sign.
      {{{A, 1}, {B, 1}}, {}},
      {{{A, 4}, {P, 4}}, {}},
      {{{A, 1}, {P, 4}}, {}},
      // Three: the 3 takes 7, the first 4 takes 11, later ones 12.
      {{{A, 3}, {P, 4}, {T, 4}}, {{A, 7}, {P, 11}, {T, 12}}},
      {{{P, 4}, {T, 3}, {A, 4}}, {{P, 11}, {T, 7}, {A, 12}}},
      {{{T, 4}, {P, 4}, {A, 4}}, {{T, 11}, {P, 12}, {A, 12}}},
      // A quantity neither 3 nor 4 among three is not drawn.
      {{{A, 1}, {P, 3}, {T, 4}}, {{P, 7}, {T, 11}}},
      {{{P, 4}, {A, 2}, {T, 4}}, {{P, 11}, {T, 12}}},
      {{{A, 2}, {P, 2}, {T, 2}}, {}},
      // Four: 14, 11, 15, 12 in order, whatever the quantities.
      {{{A, 1}, {P, 2}, {T, 3}, {B, 4}}, {{A, 14}, {P, 11}, {T, 15}, {B, 12}}},
      {{{P, 1}, {T, 1}, {B, 1}, {A, 1}}, {{P, 14}, {T, 11}, {B, 15}, {A, 12}}},
      {{{T, 4}, {B, 4}, {A, 4}, {P, 4}}, {{T, 14}, {B, 11}, {A, 15}, {P, 12}}},
      {{{B, 2}, {A, 1}, {P, 3}, {T, 1}}, {{B, 14}, {A, 11}, {P, 15}, {T, 12}}},
      // Sgn1B signs are set aside and appended with code 0; two that remain of more count 3 and 3,
      // three of four 3, 4 and 4.
      {{{A, 1}, {K, 1}, {P, 2}}, {{A, 7}, {P, 8}, {K, 0}}},
      {{{K, 1}, {A, 1}, {M, 1}, {P, 1}}, {{A, 7}, {P, 8}, {K, 0}, {M, 0}}},
      {{{A, 1}, {K, 4}, {P, 1}, {T, 2}}, {{A, 7}, {P, 11}, {T, 12}, {K, 0}}},
      {{{K, 1}, {A, 4}}, {{A, 0}, {K, 0}}},
      {{{K, 1}, {M, 2}}, {{K, 0}, {M, 0}}},
      // Quadrant family, with a Sgn4 or Sgn1A sharing: codes 1 and 2 for a 2.
      {{{A, 2}, {Q, 1}}, {{A, 1}, {Q, 2}}},
      {{{P, 2}, {Q, 1}}, {{P, 1}, {Q, 2}}},
      {{{Q, 2}, {T, 1}}, {{Q, 1}, {T, 2}}},
      {{{H, 2}, {P, 1}}, {{H, 1}, {P, 2}}},
      {{{T, 2}, {H, 1}}, {{T, 1}, {H, 2}}},
      // 3 and 4 for a 3.
      {{{P, 3}, {Q, 3}}, {{P, 3}, {Q, 4}}},
      {{{Q, 3}, {P, 1}}, {{Q, 3}, {P, 4}}},
      {{{Q, 3}, {T, 1}}, {{Q, 3}, {T, 4}}},
      {{{H, 3}, {A, 3}}, {{H, 3}, {A, 4}}},
      {{{T, 3}, {H, 4}}, {{T, 3}, {H, 4}}},
      // Three: 3, then 9 and 10 for the 4s.
      {{{Q, 3}, {P, 4}, {T, 4}}, {{Q, 3}, {P, 9}, {T, 10}}},
      {{{T, 4}, {Q, 3}, {P, 4}}, {{T, 9}, {Q, 3}, {P, 10}}},
      {{{H, 4}, {A, 3}, {Q, 4}}, {{H, 9}, {A, 3}, {Q, 10}}},
      {{{Q, 4}, {H, 4}, {A, 3}}, {{Q, 9}, {H, 10}, {A, 3}}},
      // Four: 13, 9, 10, 2.
      {{{Q, 1}, {P, 1}, {T, 1}, {A, 1}}, {{Q, 13}, {P, 9}, {T, 10}, {A, 2}}},
      {{{P, 1}, {T, 1}, {A, 1}, {Q, 1}}, {{P, 13}, {T, 9}, {A, 10}, {Q, 2}}},
      {{{T, 1}, {A, 1}, {Q, 1}, {P, 1}}, {{T, 13}, {A, 9}, {Q, 10}, {P, 2}}},
      {{{A, 1}, {H, 1}, {P, 1}, {T, 1}}, {{A, 13}, {H, 9}, {P, 10}, {T, 2}}},
      {{{H, 1}, {Q, 1}, {A, 1}, {P, 1}}, {{H, 13}, {Q, 9}, {A, 10}, {P, 2}}},
      {{{P, 1}, {A, 1}, {H, 1}, {T, 1}}, {{P, 13}, {A, 9}, {H, 10}, {T, 2}}},
      {{{T, 1}, {P, 1}, {A, 1}, {H, 1}}, {{T, 13}, {P, 9}, {A, 10}, {H, 2}}},
      // A set-aside Sgn1B is no sharing sign: two of three count 3 and 3 in the family of the two.
      {{{K, 1}, {Q, 2}, {A, 1}}, {{Q, 3}, {A, 4}, {K, 0}}},
      {{{K, 1}, {P, 2}, {A, 1}}, {{P, 7}, {A, 8}, {K, 0}}},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    std::vector<TMark> expected;
    for (const auto& [number, code] : cases[i].Codes) expected = Join(expected, Expected(number, code));
    EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, SignRecord(cases[i].Main))), expected) << "case " << i;
  }
}

TEST_F(SignFillPlacementTest, SubSignsOfEachCentredTypeTakeTheSubSignGroups) {
  const struct {
    TSignQ Sub;
    std::int32_t Code;  // -1: not drawn
  } cases[] = {
      {{P, 1}, 16}, {{P, 2}, 17}, {{T, 1}, 16}, {{T, 2}, 17}, {{A, 2}, 17},
      {{P, 3}, -1}, {{Q, 1}, -1}, {{H, 1}, -1}, {{K, 1}, -1}, {{77, 1}, -1},
  };
  for (const auto& c : cases) {
    TDrawSign s;
    s.SubSign = c.Sub;
    EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s)), c.Code < 0 ? std::vector<TMark>{} : Expected(c.Sub.Index, c.Code))
        << c.Sub.Index << " " << static_cast<int>(c.Sub.Quantity);
  }
}

TEST_F(SignFillPlacementTest, MainSubAndAdditionalSignsAreDrawnInThatOrder) {
  TDrawSign s = SignRecord({{B, 1}});
  s.SubSign = {P, 2};
  s.AddSign[0] = D;
  s.AddSignC = 1;
  EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s)),
            Join(Join(Expected(B, 0, 1), Expected(P, 17)), At(11, {{90, 19}, {37, 66}})));
}

TEST_F(SignFillPlacementTest, AdditionalSignsTakeTwoPositionsEachOfTheTableOfTheirCount) {
  // D (SgnAddA) draws its one list at both positions, E (SgnAddB) list 1, then list 2.
  const struct {
    std::int32_t AddSignC;
    std::array<std::int32_t, 4> Signs;
    std::vector<TMark> Expected;
  } cases[] = {
      {1, {D, E, D, E}, At(11, {{90, 19}, {37, 66}})},
      {1, {E, D, D, E}, {{1, {90, 19}}, {2, {37, 66}}}},
      {2, {D, E, D, E}, {{11, {90, 19}}, {11, {37, 66}}, {1, {40, 15}}, {2, {85, 59}}}},
      {3, {D, E, D, E}, {{11, {90, 19}}, {11, {49, 70}}, {1, {41, 15}}, {2, {89, 89}}, {11, {10, 55}}, {11, {78, 39}}}},
      {4,
       {D, E, D, E},
       {{11, {90, 19}}, {11, {49, 70}}, {1, {42, 11}}, {2, {89, 89}}, {11, {10, 55}}, {11, {77, 38}}, {1, {55, 28}},
        {2, {27, 69}}}},
      // Any other count: the table of 4, four signs.
      {5,
       {E, D, E, D},
       {{1, {90, 19}}, {2, {49, 70}}, {11, {42, 11}}, {11, {89, 89}}, {1, {10, 55}}, {2, {77, 38}}, {11, {55, 28}},
        {11, {27, 69}}}},
      {0, {D, E, D, E}, {}},
      // Unknown numbers are skipped; a sign of another type draws list 1 at the first position and
      // its (empty) list 2 at the second.
      {2, {77, E, D, E}, {{1, {40, 15}}, {2, {85, 59}}}},
      {2, {A, 0, D, E}, {{2, {90, 19}}}},
  };
  for (const auto& c : cases) {
    TDrawSign s;
    for (std::size_t a = 0; a < 4; ++a) s.AddSign[a] = c.Signs[a];
    s.AddSignC = c.AddSignC;
    EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s)), c.Expected) << c.AddSignC << " " << c.Signs[0];
  }
}

TEST_F(SignFillPlacementTest, TheQuarterAndCornerColumnsOfTheCodeTable) {
  // Sgn4 and the cell-based types for every code; no fill reaches a SgnWA at half size (it
  // always stands alone) nor a Sgn1B or SgnWB at a code other than 0.
  const std::array<TPoint32, 6> sub = ShiftedSubSignTable(100);
  for (std::int32_t code = 0; code < 18; ++code) {
    std::vector<TSignPlacement> four, quarters;
    for (const TPoint32 p : kCodes[code].Four) four.push_back({0, p, false});
    for (const TPoint32 o : kCodes[code].Origins) quarters.push_back({0, o, code != 0});
    EXPECT_EQ(SignPlacements(Sgn4, code, 0, sub), four) << code;
    EXPECT_EQ(SignPlacements(Sgn1A, code, 0, sub), quarters) << code;
    EXPECT_EQ(SignPlacements(SgnWA, code, 0, sub), quarters) << code;
    for (const TSgnDrawType corner : {Sgn1B, SgnWB}) {
      EXPECT_EQ(SignPlacements(corner, code, 0, sub), (std::vector<TSignPlacement>{{0, {0, 0}, false}})) << code;
    }
  }
}

TEST_F(SignFillPlacementTest, HalfSizeQuartersRoundEachHalvedPointToEven) {
  // O at code 1 beside a Sgn4 of quantity 1: origins (0,0), (50,0), (0,50); 5, 7, 35, 45 and the
  // circle's 21, 23, radius 9 halve to 2, 4, 18, 22 and 10, 12, radius 4.
  const std::vector<std::string> expected = {
      "Rectangle 2,4 19,23",   "Ellipse 6,8 15,17",   "Rectangle 52,4 69,23", "Ellipse 56,8 65,17",
      "Rectangle 2,54 19,73",  "Ellipse 6,58 15,67", "Rectangle 72,72 79,79",
  };
  std::vector<std::string> drawn;
  for (const TFigure& f : FillRect({0, 0, 100, 100}, SignRecord({{O, 2}, {Q, 1}}))) drawn.push_back(Describe(f));
  EXPECT_EQ(drawn, expected);
}

// The first figure a narrow fill draws, or "" for none.
std::string FirstFigure(const std::vector<TFigure>& Figures) {
  return Figures.empty() ? std::string() : Describe(Figures.front());
}

TEST_F(SignFillPlacementTest, NarrowAreasShrinkEachAxisByItsOwnSize) {
  // The first sign of A is at (15, 8), of Q at (25, 20); the area is cut, so a sign is drawn
  // only where its shrunk extent fits. Factors: 2 from 10 to 29, with a Sgn4 3 from 10 to 24
  // and 2 from 25 to 49; the other axis, 300 long, keeps factor 1.
  const struct {
    std::vector<TSignQ> Main;
    std::int32_t W, H;
    const char* First;
  } cases[] = {
      {{{A, 1}}, 9, 300, ""},  // factor 1: nothing fits
      {{{A, 1}}, 10, 300, "Rectangle 6,6 9,11"},
      {{{A, 1}}, 29, 300, "Rectangle 6,6 9,11"},
      {{{A, 1}}, 30, 300, "Rectangle 13,6 18,11"},
      {{{A, 1}}, 300, 9, ""},
      {{{A, 1}}, 300, 10, "Rectangle 13,3 18,6"},
      {{{A, 1}}, 300, 29, "Rectangle 13,3 18,6"},
      {{{A, 1}}, 300, 30, "Rectangle 13,6 18,11"},
      {{{Q, 1}}, 9, 300, ""},
      {{{Q, 1}}, 10, 300, "Rectangle 7,17 10,24"},
      {{{Q, 1}}, 24, 300, "Rectangle 7,17 10,24"},
      {{{Q, 1}}, 25, 300, "Rectangle 11,17 15,24"},
      {{{Q, 1}}, 49, 300, "Rectangle 11,17 15,24"},
      {{{Q, 1}}, 50, 300, "Rectangle 22,17 29,24"},
      {{{Q, 1}}, 300, 9, ""},
      {{{Q, 1}}, 300, 10, "Rectangle 22,6 29,9"},
      {{{Q, 1}}, 300, 24, "Rectangle 22,6 29,9"},
      {{{Q, 1}}, 300, 25, "Rectangle 22,8 29,13"},
      {{{Q, 1}}, 300, 49, "Rectangle 22,8 29,13"},
      {{{Q, 1}}, 300, 50, "Rectangle 22,17 29,24"},
      // A cell-based main sign keeps full size: its line is cut at the border, not halved.
      {{{N, 1}}, 20, 300, "Line 0,50 20,50"},
      {{{U, 1}}, 20, 300, "Line 0,50 20,50"},
      {{{V, 1}}, 20, 300, "Line 0,40 20,40"},
      // So do main signs that no code draws: the Sgn1A or Sgn4 of quantity 1 among three.
      {{{H, 1}, {A, 3}, {B, 4}}, 20, 300, "Rectangle 13,6 18,11"},
      {{{Q, 1}, {A, 3}, {B, 4}}, 20, 300, "Rectangle 4,6 7,11"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstFigure(FillRect({0, 0, c.W, c.H}, SignRecord(c.Main), true)), c.First)
        << c.Main[0].Index << " " << c.W << " x " << c.H;
  }
}

TEST_F(SignFillPlacementTest, AShrunkCellWidensTheExtentOnItsUnshrunkAxisToo) {
  // 20 x 87: factor 2 across, 1 down. S (half side 4) at (22, 83) would reach 87 exactly; the
  // margin of a shrunk cell takes it to 88, outside. (15, 8), (15, 59) and (22, 36) fit.
  std::vector<std::string> drawn;
  for (const TFigure& f : FillRect({0, 0, 20, 87}, SignRecord({{S, 1}}), true)) drawn.push_back(Describe(f));
  EXPECT_EQ(drawn, (std::vector<std::string>{"Rectangle 6,4 11,13", "Rectangle 6,55 11,64", "Rectangle 9,32 14,41"}));
}

}  // namespace
}  // namespace varnik
