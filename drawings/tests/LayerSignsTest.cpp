// The layer-sign composition on parts the tests write: which parts become main signs, their
// quantities and order, sub signs, additional signs and the fixed limits.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drawings/logs/LayerSigns.h"

namespace varnik {
namespace {

// Aggregate of one part, so the order of the fields is what gives a test row its meaning: {2, 5,
// 10, 30} is sign 2 with intensity 5, order 10 and a share of 30. A row of just {1} takes the
// defaults, intensity 10, order 10, no share and no second sign, which the cases below count as a
// main part.
struct TPart {
  std::int32_t Sign1;
  std::int32_t Intensity = 10;
  std::uint8_t OriZahl = 10;
  std::uint8_t SignProz = 0;
  std::int32_t Sign2 = 0;
};

// Sign numbers from 90 on are additional signs of the test's sign library.
TLayerSign Compose(const std::vector<TPart>& AParts, TLayerSignType AType = dlogst_auto) {
  TWBO_GAnteile parts;
  for (const TPart& p : AParts) {
    TWBO_GA part;
    part.SignCode = "C" + std::to_string(p.Sign1);
    part.SignLong = "Long " + std::to_string(p.Sign1);
    part.Intensity = p.Intensity;
    part.OriZahl = p.OriZahl;
    part.SignProz = p.SignProz;
    part.SignNo1 = p.Sign1;
    part.SignNo2 = p.Sign2;
    // The colour is derived from the sign number, so a test can tell which part an entry came
    // from: sign 3 gives 0x103. Keep it distinct per sign, or an exchange of two entries could no
    // longer be seen in the colours.
    part.BackC = static_cast<std::uint32_t>(0x100 + p.Sign1);
    part.RelWide = 50;
    parts.Anteile.push_back(part);
  }
  TLayerSign sign;
  ComposeLayerSign(parts, [](std::int32_t number) { return number >= 90; }, AType, sign);
  return sign;
}

// "index:quantity" of each main sign.
std::string MainSigns(const TLayerSign& ASign) {
  std::string text;
  // MainSignsC bounds the loop, not the size of MainSigns. With a count of 0 the text is empty,
  // which is how the cases express "no main sign".
  for (std::int32_t i = 0; i < ASign.MainSignsC; ++i) {
    if (!text.empty()) text += ' ';
    text += std::to_string(ASign.MainSigns[static_cast<std::size_t>(i)].Index) + ":" +
            std::to_string(ASign.MainSigns[static_cast<std::size_t>(i)].Quantity);
  }
  return text;
}

TEST(LayerSignsTest, MainSignsTheirQuantitiesAndOrder) {
  struct TCase {
    const char* Name;
    std::vector<TPart> Parts;
    TLayerSignType Type;
    const char* Expected;
  };
  // Expected lists the slots in their final order, so an exchange shows up as swapped indexes:
  // parts 1, 2, 3 give "1:3 3:4 2:4" in auto mode and "1:3 2:4 3:4" in the two column modes. The
  // whole text is compared, so an extra, missing or misplaced sign fails its case as well as a
  // wrong quantity.
  const TCase cases[] = {
      {"one main sign", {{1}}, dlogst_auto, "1:1"},
      {"second of order 9: dense and sparse", {{1, 10, 10}, {2, 10, 9}}, dlogst_auto, "1:2 2:4"},
      {"second of order 10: equal", {{1, 10, 10}, {2, 10, 10}}, dlogst_auto, "1:3 2:3"},
      {"first of order 13 and three more", {{1, 10, 13}, {2}, {3}, {4}}, dlogst_auto, "1:5 2:3 4:4 3:4"},
      {"first of order 14 without a sign: replaced", {{0, 10, 14}, {7}}, dlogst_auto, "7:1"},
      {"A, B, C exchanged after their quantities", {{1}, {2}, {3}}, dlogst_auto, "1:3 3:4 2:4"},
      {"A, B, C in columns mode", {{1}, {2}, {3}}, dlogst_maincols, "1:3 2:4 3:4"},
      {"A, B, C by percent columns", {{1}, {2}, {3}}, dlogst_mainprozent, "1:3 2:4 3:4"},
      {"four: middle exchanged", {{1}, {2}, {3}, {4}}, dlogst_auto, "1:4 3:4 2:4 4:4"},
      {"slot 4 with two numbers takes its first", {{1}, {2}, {3}, {4, 10, 10, 0, 5}}, dlogst_maincols,
       "1:4 2:4 3:4 4:4"},
      {"second sign number takes a slot of its own", {{1, 10, 9, 0, 5}}, dlogst_maincols, "1:2 5:4"},
      {"a fifth main sign is dropped", {{1}, {2}, {3}, {4}, {5}}, dlogst_maincols, "1:4 2:4 3:4 4:4"},
      {"a preferred part blocks later main parts", {{1, 11}, {2}, {3, 13}}, dlogst_auto, "1:3 3:3"},
      {"columns mode takes them all", {{1, 11}, {2}, {3, 13}}, dlogst_maincols, "1:3 2:4 3:4"},
      {"intensity 12 blocks later preferred parts", {{1, 12}, {2, 14}}, dlogst_auto, "1:1"},
      {"a share of 100 is a main part", {{1, 5, 10, 100}}, dlogst_auto, "1:1"},
      {"an admixture is no main part", {{1, 5, 10, 30}}, dlogst_auto, ""},
      {"an additional sign takes no slot", {{95}, {1}}, dlogst_auto, "1:1"},
  };
  for (const TCase& c : cases) EXPECT_EQ(MainSigns(Compose(c.Parts, c.Type)), c.Expected) << c.Name;
}

TEST(LayerSignsTest, MainEntriesCarryThePartsColoursAndLegends) {
  const TLayerSign sign = Compose({{1}, {2}, {3}});
  EXPECT_EQ(sign.MainSigns[0].BackColor, 0x101u);
  // Part 3 stands in slot 1 here because auto mode exchanges the second and third of three parts.
  // Had only the index and quantity been exchanged, the colour would still be 0x102.
  EXPECT_EQ(sign.MainSigns[1].BackColor, 0x103u);  // exchanged with all its fields
  EXPECT_EQ(sign.MainSigns[1].Percent, 50);
  ASSERT_EQ(sign.MainLegendSignsC, 3);
  EXPECT_EQ(sign.MainLegendSigns[1].LegendText, "Long 2");  // legends keep the parts' order
  // The main back colour agrees with the first main sign, which the exchange of slots 1 and 2
  // leaves in place.
  EXPECT_EQ(sign.GetMainBackColor(), 0x101u);
}

TEST(LayerSignsTest, SubSignsAndAdditionalSigns) {
  struct TCase {
    const char* Name;
    std::vector<TPart> Parts;
    std::int32_t SubSigns;
    std::int32_t AddSigns;
  };
  // The two numbers are the expected sub signs and additional signs. In "additional main parts" 91
  // and 93 have the main intensity and make the 2 additional signs, while 92 comes with intensity
  // 5 and a share of 30 and makes the 1 sub sign, although its number is in the additional range.
  const TCase cases[] = {
      {"admixtures below 100 percent", {{1}, {2, 5, 10, 30}, {3, 8, 10, 15}}, 2, 0},
      {"no share, no sub sign", {{1}, {2, 5, 10, 0}}, 0, 0},
      {"100 percent only after a preferred part", {{1}, {2, 5, 10, 100}}, 0, 0},
      {"100 percent after intensity 11", {{1, 11}, {2, 5, 10, 100}}, 1, 0},
      {"intensity 12 drops every sub sign", {{1, 12}, {2, 5, 10, 30}, {3, 5, 10, 20}}, 0, 0},
      {"at most six sub signs",
       {{1}, {2, 5, 10, 10}, {3, 5, 10, 10}, {4, 5, 10, 10}, {5, 5, 10, 10}, {6, 5, 10, 10}, {7, 5, 10, 10},
        {8, 5, 10, 10}},
       6, 0},
      {"additional main parts", {{1}, {91}, {92, 5, 10, 30}, {93}}, 1, 2},
      {"at most four additional signs", {{91}, {92}, {93}, {94}, {95}}, 0, 4},
  };
  for (const TCase& c : cases) {
    const TLayerSign sign = Compose(c.Parts);
    EXPECT_EQ(sign.SubSignsC, c.SubSigns) << c.Name;
    // Sub signs and their legend entries must stay in step, also at the limit of six and where all
    // sub signs are dropped.
    EXPECT_EQ(sign.SubLegendSignsC, c.SubSigns) << c.Name;
    EXPECT_EQ(sign.AddSignsC, c.AddSigns) << c.Name;
  }
  const TLayerSign sign = Compose({{1}, {2, 5, 10, 30}, {91}});
  EXPECT_EQ(sign.SubSigns[0].Index, 2);
  // A sub sign's quantity is the share of its part, here 30, unlike the small slot quantities of
  // the main signs.
  EXPECT_EQ(sign.SubSigns[0].Quantity, 30);
  EXPECT_EQ(sign.AddSigns[0], 91);
}

}  // namespace
}  // namespace varnik
