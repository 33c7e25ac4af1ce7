// The sign records: reset, comparison, the main sign of a layer, sub-sign selection, merging
// of colours and the equality of two layer fills by merge rule.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/util/SignRecords.h"

using namespace varnik;

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kGreen = 0x00FF00;

TCodeSignRef Ref(std::int32_t index, std::uint8_t quantity, std::uint32_t back = kWhite,
                 std::uint32_t sign = 0) {
  TCodeSignRef ref;
  ref.Index = index;
  ref.Quantity = quantity;
  ref.BackColor = back;
  ref.SignColor = sign;
  return ref;
}

TDrawSign ResetDrawSign() {
  TDrawSign sign;
  sign.Reset();
  return sign;
}

// Two used main signs, a sub sign and one additional sign.
TDrawSign SampleDrawSign() {
  TDrawSign sign = ResetDrawSign();
  sign.MainSign[0] = TSignQ{12, 1};
  sign.MainSign[1] = TSignQ{40, 2};
  sign.MainSignC = 2;
  sign.SubSign = TSignQ{7, 2};
  sign.BackColor = kRed;
  sign.SignColor = kBlue;
  sign.AddSign[0] = 300;
  sign.AddSignC = 1;
  return sign;
}

TEST(SignRecordsTest, DrawSignReset) {
  TDrawSign sign = SampleDrawSign();
  sign.Transparent = true;
  sign.Reset();
  EXPECT_EQ(sign.MainSignC, 0);
  for (const TSignQ& main : sign.MainSign) {
    EXPECT_EQ(main.Index, 0);
    EXPECT_EQ(main.Quantity, 1);
  }
  EXPECT_EQ(sign.SubSign.Index, 0);
  EXPECT_EQ(sign.SubSign.Quantity, 1);
  EXPECT_EQ(sign.BackColor, kWhite);
  EXPECT_EQ(sign.SignColor, 0u);
  EXPECT_FALSE(sign.Transparent);
  EXPECT_EQ(sign.AddSignC, 0);
  EXPECT_EQ(sign.AddSign, (std::array<std::int32_t, 4>{}));
}

TEST(SignRecordsTest, DrawSignEqualityComparesUsedEntriesOnly) {
  struct Case {
    std::string name;
    std::function<void(TDrawSign&)> change;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"unchanged", [](TDrawSign&) {}, true},
      {"transparent", [](TDrawSign& s) { s.Transparent = true; }, true},
      {"unused main sign",
       [](TDrawSign& s) {
         s.MainSign[2] = TSignQ{99, 2};
       },
       true},
      {"unused additional sign", [](TDrawSign& s) { s.AddSign[1] = 5; }, true},
      {"main count", [](TDrawSign& s) { s.MainSignC = 1; }, false},
      {"main number", [](TDrawSign& s) { s.MainSign[1].Index = 41; }, false},
      {"main quantity", [](TDrawSign& s) { s.MainSign[0].Quantity = 2; }, false},
      {"sub number", [](TDrawSign& s) { s.SubSign.Index = 8; }, false},
      {"sub quantity", [](TDrawSign& s) { s.SubSign.Quantity = 1; }, false},
      {"background", [](TDrawSign& s) { s.BackColor = kGreen; }, false},
      {"sign colour", [](TDrawSign& s) { s.SignColor = kGreen; }, false},
      {"additional count", [](TDrawSign& s) { s.AddSignC = 2; }, false},
      {"used additional sign", [](TDrawSign& s) { s.AddSign[0] = 301; }, false},
  };
  for (const Case& c : cases) {
    const TDrawSign base = SampleDrawSign();
    TDrawSign other = SampleDrawSign();
    c.change(other);
    EXPECT_EQ(base.EqualWith(other), c.equal) << c.name;
    EXPECT_EQ(other.EqualWith(base), c.equal) << c.name;
  }
}

TEST(SignRecordsTest, CountsBeyondTheArraysStayInside) {
  TDrawSign a = SampleDrawSign();
  a.MainSignC = 255;
  a.AddSignC = 1000;
  TDrawSign b = a;
  EXPECT_TRUE(a.EqualWith(b));
  b.MainSign[3].Index = 1;
  EXPECT_FALSE(a.EqualWith(b));

  TLayerSign layer;
  layer.MainSigns.fill(Ref(0, 1));
  layer.MainSignsC = 50;
  layer.MainSigns[3] = Ref(9, 1);
  layer.SubSignsC = 50;
  layer.SubSigns[5] = Ref(4, 20);
  EXPECT_EQ(layer.CreateMainSign(0).MainSignC, 1);
  TSubSignsRefs refs;
  EXPECT_EQ(layer.CalcSubSignsRefs(100, refs), 20);
  EXPECT_EQ(refs.SubSignsC, 1);
  layer.MergeSignAndBackColor(kRed);
  EXPECT_EQ(layer.MainSigns[3].BackColor, kRed);
}

TEST(SignRecordsTest, SubSignsEqualityIgnoresPercents) {
  TSubSignsRefs base;
  base.SubSigns[0] = Ref(5, 20, kRed, kBlue);
  base.SubSigns[1] = Ref(6, 30);
  base.SubSignsC = 2;

  struct Case {
    std::string name;
    std::function<void(TSubSignsRefs&)> change;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"percent", [](TSubSignsRefs& s) { s.SubSigns[0].Percent = 50; }, true},
      {"start percent", [](TSubSignsRefs& s) { s.SubSigns[1].StartPercent = 10; }, true},
      {"unused entry", [](TSubSignsRefs& s) { s.SubSigns[2] = Ref(1, 1); }, true},
      {"count", [](TSubSignsRefs& s) { s.SubSignsC = 1; }, false},
      {"number", [](TSubSignsRefs& s) { s.SubSigns[1].Index = 7; }, false},
      {"share", [](TSubSignsRefs& s) { s.SubSigns[0].Quantity = 21; }, false},
      {"background", [](TSubSignsRefs& s) { s.SubSigns[0].BackColor = kGreen; }, false},
      {"sign colour", [](TSubSignsRefs& s) { s.SubSigns[0].SignColor = kGreen; }, false},
  };
  for (const Case& c : cases) {
    TSubSignsRefs other = base;
    c.change(other);
    EXPECT_EQ(base.EqualWith(other), c.equal) << c.name;
  }
}

TEST(SignRecordsTest, LayerSignResetKeepsTheEntries) {
  TLayerSign layer;
  layer.MainSigns[0] = Ref(3, 1);
  layer.MainSignsC = 1;
  layer.SubSignsC = 2;
  layer.AddSignsC = 3;
  layer.MainLegendSignsC = 1;
  layer.SubLegendSignsC = 4;
  layer.Reset();
  EXPECT_EQ(layer.MainSignsC, 0);
  EXPECT_EQ(layer.SubSignsC, 0);
  EXPECT_EQ(layer.AddSignsC, 0);
  EXPECT_EQ(layer.MainLegendSignsC, 0);
  EXPECT_EQ(layer.SubLegendSignsC, 0);
  EXPECT_EQ(layer.MainSigns[0].Index, 3);
}

struct MainSignCase {
  std::string name;
  std::vector<TCodeSignRef> mainSigns;
  std::int32_t offset;
  std::vector<std::int32_t> expectedSigns;
  std::uint32_t expectedBack;
  std::uint32_t expectedSignColor;
};

TEST(SignRecordsTest, MainSignOfALayer) {
  const std::vector<MainSignCase> cases = {
      {"empty first entry, then sign 12", {Ref(0, 1), Ref(12, 1, kRed, kBlue)}, 0, {12}, kWhite, 0},
      {"no main signs", {}, 0, {}, kWhite, 0},
      {"colours of the first entry",
       {Ref(5, 1, kRed, kBlue), Ref(6, 2, kGreen)},
       0,
       {5, 6},
       kRed,
       kBlue},
      {"plain colour entry is a sign", {Ref(0, 1, kRed)}, 0, {0}, kRed, 0},
      {"all empty: colours of the offset entry",
       {Ref(0, 1, kWhite, kBlue), Ref(0, 1)},
       0,
       {},
       kWhite,
       kBlue},
      {"from offset 1",
       {Ref(5, 1, kRed), Ref(6, 2, kGreen, kBlue), Ref(7, 1)},
       1,
       {6, 7},
       kGreen,
       kBlue},
      {"offset at the count", {Ref(5, 1, kRed)}, 1, {}, kWhite, 0},
      {"negative offset", {Ref(5, 1, kRed)}, -1, {}, kWhite, 0},
  };
  for (const MainSignCase& c : cases) {
    TLayerSign layer;
    // The entries past the count must not count.
    layer.MainSigns.fill(Ref(77, 1, kGreen, kGreen));
    for (std::size_t i = 0; i < c.mainSigns.size(); ++i) layer.MainSigns[i] = c.mainSigns[i];
    layer.MainSignsC = static_cast<std::int32_t>(c.mainSigns.size());
    layer.AddSigns = {301, 302, 0, 0};
    layer.AddSignsC = 2;

    const TDrawSign result = layer.CreateMainSign(c.offset);
    ASSERT_EQ(result.MainSignC, c.expectedSigns.size()) << c.name;
    for (std::size_t i = 0; i < c.expectedSigns.size(); ++i)
      EXPECT_EQ(result.MainSign[i].Index, c.expectedSigns[i]) << c.name;
    EXPECT_EQ(result.BackColor, c.expectedBack) << c.name;
    EXPECT_EQ(result.SignColor, c.expectedSignColor) << c.name;
    EXPECT_EQ(result.SubSign.Index, 0) << c.name;
    EXPECT_EQ(result.AddSignC, 2) << c.name;
    EXPECT_EQ(result.AddSign[1], 302) << c.name;
  }
}

TEST(SignRecordsTest, MainSignKeepsQuantities) {
  TLayerSign layer;
  layer.MainSigns[0] = Ref(5, 2, kRed);
  layer.MainSignsC = 1;
  EXPECT_EQ(layer.CreateMainSign(0).MainSign[0].Quantity, 2);
}

TEST(SignRecordsTest, AddSubSignByShare) {
  struct Case {
    std::int32_t subSignsC;
    std::int32_t index;
    std::uint8_t share;
    bool changed;
    std::uint8_t quantity;
  };
  const std::vector<Case> cases = {
      {1, 8, 9, false, 0},  {1, 8, 10, true, 2},  {1, 8, 15, true, 2},  {1, 8, 16, true, 1},
      {1, 8, 100, true, 1}, {1, 0, 50, false, 0}, {0, 8, 50, false, 0}, {-1, 8, 50, false, 0},
  };
  for (const Case& c : cases) {
    TLayerSign layer;
    layer.SubSigns[0] = Ref(c.index, c.share);
    layer.SubSignsC = c.subSignsC;
    TDrawSign sign = SampleDrawSign();
    layer.AddSubSign(sign);
    if (c.changed) {
      EXPECT_EQ(sign.SubSign.Index, c.index) << int(c.share);
      EXPECT_EQ(sign.SubSign.Quantity, c.quantity) << int(c.share);
    } else {
      EXPECT_TRUE(sign.EqualWith(SampleDrawSign())) << int(c.share);
    }
  }
}

TEST(SignRecordsTest, SubSignsUpToTheBreakPercent) {
  struct Case {
    std::string name;
    std::vector<TCodeSignRef> subSigns;
    std::int32_t breakPercent;
    std::vector<std::int32_t> taken;
    std::int32_t sum;
  };
  const std::vector<Case> cases = {
      {"skips what exceeds", {Ref(1, 20), Ref(2, 15), Ref(3, 10)}, 30, {1, 3}, 30},
      {"100 and 0 never taken", {Ref(1, 100), Ref(2, 0), Ref(3, 5)}, 200, {3}, 5},
      {"99 taken", {Ref(1, 99)}, 100, {1}, 99},
      {"sign 0 never taken", {Ref(0, 20), Ref(2, 20)}, 100, {2}, 20},
      {"break 0", {Ref(1, 1)}, 0, {}, 0},
      {"nothing", {}, 100, {}, 0},
  };
  for (const Case& c : cases) {
    TLayerSign layer;
    for (std::size_t i = 0; i < c.subSigns.size(); ++i) {
      layer.SubSigns[i] = c.subSigns[i];
      layer.SubSigns[i].Percent = static_cast<std::uint8_t>(10 * i);
    }
    layer.SubSignsC = static_cast<std::int32_t>(c.subSigns.size());
    TSubSignsRefs refs;
    refs.SubSigns[0] = Ref(55, 55);
    refs.SubSignsC = 6;
    EXPECT_EQ(layer.CalcSubSignsRefs(c.breakPercent, refs), c.sum) << c.name;
    ASSERT_EQ(refs.SubSignsC, static_cast<std::int32_t>(c.taken.size())) << c.name;
    for (std::size_t i = 0; i < c.taken.size(); ++i)
      EXPECT_EQ(refs.SubSigns[i].Index, c.taken[i]) << c.name;
    if (c.taken.empty()) {
      EXPECT_EQ(refs.SubSigns[0].Index, 0) << c.name;
    }
  }

  // Entries are copied whole, percents included.
  TLayerSign layer;
  layer.SubSigns[0] = Ref(4, 20, kRed, kBlue);
  layer.SubSigns[0].Percent = 33;
  layer.SubSignsC = 1;
  TSubSignsRefs refs;
  layer.CalcSubSignsRefs(50, refs);
  EXPECT_EQ(refs.SubSigns[0].Percent, 33);
  EXPECT_EQ(refs.SubSigns[0].BackColor, kRed);
}

TEST(SignRecordsTest, LayerSignFromDrawSign) {
  TDrawSign input = SampleDrawSign();
  input.MainSign[1].Index = -5;  // skipped
  input.MainSign[2] = TSignQ{0, 1};
  input.MainSignC = 3;

  TLayerSign layer;
  layer.MainSigns[0].Percent = 60;
  layer.SubSignsC = 4;
  layer.AddSignsC = 2;
  layer.MainLegendSignsC = 1;
  layer.CreateFromDrawSign(input);

  ASSERT_EQ(layer.MainSignsC, 2);
  EXPECT_EQ(layer.MainSigns[0].Index, 12);
  EXPECT_EQ(layer.MainSigns[0].Quantity, 1);
  EXPECT_EQ(layer.MainSigns[0].BackColor, kRed);
  EXPECT_EQ(layer.MainSigns[0].SignColor, kBlue);
  EXPECT_EQ(layer.MainSigns[0].Percent, 60) << "only the drawn fields are set";
  EXPECT_EQ(layer.MainSigns[1].Index, 0);
  EXPECT_EQ(layer.MainSigns[1].BackColor, kRed);
  ASSERT_EQ(layer.SubSignsC, 1);
  EXPECT_EQ(layer.SubSigns[0].Index, 7);
  EXPECT_EQ(layer.SubSigns[0].Quantity, 2);
  EXPECT_EQ(layer.SubSigns[0].BackColor, kRed);
  EXPECT_EQ(layer.AddSignsC, 0);
  EXPECT_EQ(layer.MainLegendSignsC, 0);

  input.SubSign.Index = 0;
  layer.CreateFromDrawSign(input);
  EXPECT_EQ(layer.SubSignsC, 0);

  // A fill made from a layer comes back as the same fill.
  const TDrawSign original = SampleDrawSign();
  layer.CreateFromDrawSign(original);
  TDrawSign back = layer.CreateMainSign(0);
  // The sub sign comes back only through its share, the additional signs not at all.
  back.SubSign = original.SubSign;
  back.AddSign = original.AddSign;
  back.AddSignC = original.AddSignC;
  EXPECT_TRUE(back.EqualWith(original));
}

TEST(SignRecordsTest, MainBackColor) {
  TLayerSign layer;
  layer.MainSigns[0] = Ref(5, 1, kRed);
  layer.MainSignsC = 1;
  EXPECT_EQ(layer.GetMainBackColor(), kRed);
  layer.MainSigns[0].Quantity = 0;
  EXPECT_EQ(layer.GetMainBackColor(), kWhite);
  layer.MainSigns[0].Quantity = 1;
  layer.MainSignsC = 0;
  EXPECT_EQ(layer.GetMainBackColor(), kWhite);
}

TEST(SignRecordsTest, MergeBackColor) {
  TLayerSign plain;
  plain.SubSigns[0] = Ref(4, 20, kGreen);
  plain.SubSignsC = 1;
  plain.MergeSignAndBackColor(kRed);
  ASSERT_EQ(plain.MainSignsC, 1);
  EXPECT_EQ(plain.MainSigns[0].Index, 0);
  EXPECT_EQ(plain.MainSigns[0].Quantity, 1);
  EXPECT_EQ(plain.MainSigns[0].BackColor, kRed);
  EXPECT_EQ(plain.MainSigns[0].Percent, 100);
  EXPECT_EQ(plain.MainSigns[0].StartPercent, 0);
  EXPECT_EQ(plain.SubSignsC, 1);
  EXPECT_EQ(plain.SubSigns[0].BackColor, kGreen);
  EXPECT_EQ(plain.CreateMainSign(0).BackColor, kRed);

  TLayerSign signs;
  signs.MainSigns[0] = Ref(5, 1, kGreen);
  signs.MainSigns[1] = Ref(0, 1);  // empty: stays white
  signs.MainSigns[2] = Ref(6, 1, kBlue);
  signs.MainSigns[3] = Ref(7, 1, kBlue);  // beyond the count
  signs.MainSignsC = 3;
  signs.MergeSignAndBackColor(kRed);
  EXPECT_EQ(signs.MainSignsC, 3);
  EXPECT_EQ(signs.MainSigns[0].BackColor, kRed);
  EXPECT_EQ(signs.MainSigns[1].BackColor, kWhite);
  EXPECT_EQ(signs.MainSigns[2].BackColor, kRed);
  EXPECT_EQ(signs.MainSigns[3].BackColor, kBlue);
}

// Two layers with main sign 12 and one sub sign each; the case changes the second layer.
TEST(SignRecordsTest, LayerFillsEqualByMergeRule) {
  auto makeLayer = [](std::int32_t mainSign, std::uint8_t firstShare, std::uint8_t secondShare) {
    TLayerSign layer;
    layer.MainSigns[0] = Ref(mainSign, 1, kRed);
    layer.MainSignsC = 1;
    layer.SubSigns[0] = Ref(4, firstShare);
    layer.SubSigns[1] = Ref(5, secondShare);
    layer.SubSignsC = 2;
    return layer;
  };
  const TLayerSign first = makeLayer(12, 12, 30);

  struct Case {
    std::string name;
    TLayerSign other;
    TLayerSignType type;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"merge: shares in the same density band", makeLayer(12, 14, 30), dlogst_merge, true},
      {"merge: shares in different bands", makeLayer(12, 20, 30), dlogst_merge, false},
      {"merge: other main sign", makeLayer(13, 12, 30), dlogst_merge, false},
      {"nen: over the break on both sides", makeLayer(12, 12, 50), dlogst_nen, true},
      {"nen: other taken share", makeLayer(12, 14, 30), dlogst_nen, false},
      {"nen: other main sign", makeLayer(13, 12, 30), dlogst_nen, false},
      {"maincols: sub signs ignored", makeLayer(12, 60, 5), dlogst_maincols, true},
      {"maincols: other main sign", makeLayer(13, 12, 30), dlogst_maincols, false},
      {"auto: always", makeLayer(13, 60, 5), dlogst_auto, true},
      {"first main percent: always", makeLayer(13, 60, 5), dlogst_firstmainprozent, true},
      {"main percent: always", makeLayer(13, 60, 5), dlogst_mainprozent, true},
  };
  for (const Case& c : cases) EXPECT_EQ(first.EqualWith(c.other, 40, c.type), c.equal) << c.name;
}

TEST(SignRecordsTest, TransparencyOfTheFillsTakesNoPart) {
  TDrawSign opaque = SampleDrawSign();
  TDrawSign transparent = SampleDrawSign();
  transparent.Transparent = true;
  TLayerSign a;
  TLayerSign b;
  a.CreateFromDrawSign(opaque);
  b.CreateFromDrawSign(transparent);
  EXPECT_TRUE(a.EqualWith(b, 100, dlogst_maincols));
}

TEST(SignRecordsTest, ConsistencyRefs) {
  TConsistencyRefs a;
  ResetConsistencyRefs(a);
  for (const TConsistencyRef& ref : a) {
    EXPECT_EQ(ref.DrawType, 0);
    EXPECT_EQ(ref.SymbolNr, 0);
    EXPECT_TRUE(ref.FillSign.EqualWith(ResetDrawSign()));
    EXPECT_EQ(ref.FillSign.BackColor, kWhite);
    EXPECT_TRUE(ref.LegendText.empty());
  }
  a[1].DrawType = 2;
  a[1].SymbolNr = 14;
  a[1].FillSign = SampleDrawSign();
  a[1].LegendText = "Grundwasser gespannt, Öl";

  struct Case {
    std::string name;
    std::function<void(TConsistencyRefs&)> change;
    bool equal;
  };
  const std::vector<Case> cases = {
      {"legend text", [](TConsistencyRefs& r) { r[1].LegendText = "anders"; }, true},
      {"transparent fill", [](TConsistencyRefs& r) { r[1].FillSign.Transparent = true; }, true},
      {"draw type", [](TConsistencyRefs& r) { r[0].DrawType = 1; }, false},
      {"symbol", [](TConsistencyRefs& r) { r[1].SymbolNr = 15; }, false},
      {"fill", [](TConsistencyRefs& r) { r[1].FillSign.BackColor = kGreen; }, false},
  };
  for (const Case& c : cases) {
    TConsistencyRefs b = a;
    c.change(b);
    EXPECT_EQ(ConsistencyRefsEqual(a, b), c.equal) << c.name;
  }

  ResetConsistencyRefs(a);
  EXPECT_EQ(a[1].SymbolNr, 0);
  EXPECT_TRUE(a[1].LegendText.empty());
}

// One sign part with the fields AddAnteil looks at.
TWBO_GA Part(std::string code, std::int32_t intensity, std::uint8_t oriZahl, std::uint8_t prozent = 0,
             std::int32_t sign1 = 7, std::uint32_t back = kRed) {
  TWBO_GA part;
  part.SignCode = std::move(code);
  part.Intensity = intensity;
  part.OriZahl = oriZahl;
  part.SignProz = prozent;
  part.SignNo1 = sign1;
  part.BackC = back;
  return part;
}

std::string Codes(const TWBO_GAnteile& parts) {
  std::string text;
  for (const TWBO_GA& part : parts.Anteile) text += part.SignCode + std::to_string(part.OriZahl) + " ";
  return text;
}

TEST(SignParts, AddAnteilDropsMergesAndOrders) {
  struct Case {
    std::string name;
    std::vector<TWBO_GA> parts;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"intensity 0 dropped", {Part("G", 0, 3)}, ""},
      {"empty intensity-10 part dropped", {Part("G", 10, 3, 0, 0, kWhite)}, ""},
      {"intensity-10 part with a sign kept", {Part("G", 10, 3, 0, 7, kWhite)}, "G3 "},
      {"intensity-10 part with a coloured background kept", {Part("G", 10, 3, 0, 0, kRed)}, "G3 "},
      {"empty part of another intensity kept", {Part("G", 9, 3, 0, 0, kWhite)}, "G3 "},
      {"highest first", {Part("S", 10, 2), Part("G", 10, 5), Part("U", 10, 3)}, "G5 U3 S2 "},
      {"equal numbers keep the order of adding", {Part("S", 10, 3), Part("G", 10, 3)}, "S3 G3 "},
      {"same code merges, the higher number wins", {Part("G", 10, 2), Part("S", 10, 3), Part("G", 10, 4)},
       "S3 G4 "},
      {"same code, lower number changes nothing", {Part("G", 10, 4), Part("G", 10, 2)}, "G4 "},
      {"same code with other signs is another part", {Part("G", 10, 4), Part("G", 10, 2, 0, 8)}, "G4 G2 "},
  };
  for (const Case& c : cases) {
    TWBO_GAnteile parts;
    for (const TWBO_GA& part : c.parts) parts.AddAnteil(part);
    EXPECT_EQ(Codes(parts), c.expected) << c.name;
  }
}

TEST(SignParts, MergeTakesThePercentOfTheWinner) {
  TWBO_GAnteile parts;
  parts.AddAnteil("G", "Kies", "", "Kies", 10, true, 2, 20, 50, 0, 7, 0, kBlue, kRed);
  parts.AddAnteil("G", "Kies", "", "Kies", 10, true, 4, 40, 80, 10, 7, 0, kBlue, kRed);
  parts.AddAnteil("G", "Kies", "", "Kies", 10, true, 3, 30, 90, 20, 7, 0, kBlue, kRed);
  ASSERT_EQ(parts.Anteile.size(), 1u);
  EXPECT_EQ(parts.Anteile[0].OriZahl, 4);
  EXPECT_EQ(parts.Anteile[0].SignProz, 40);
  // Width and start stay those of the first part.
  EXPECT_EQ(parts.Anteile[0].RelWide, 50);
  EXPECT_EQ(parts.Anteile[0].RelStart, 0);
}

}  // namespace
