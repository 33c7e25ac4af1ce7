// Legend items: their stored form and defaults, the add operations of the producers, the
// compaction of a list, the symbol look-up and the groups' legend-items service.
#include "drawings/legends/LegendItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/TranslationTypes.h"
#include "core/model/ClassRegistry.h"
#include "objects/location/LogPictures.h"
#include "drawings/logs/WellPictures.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/document/DrawingExtensions.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// The ids given to the stored-bytes check in the first test; a class added to the legend code gets
// that check only once its id stands here.
constexpr std::uint16_t kLegendClassIDs[] = {231, 473, 474, 475, 487, 488, 870, 871};

// The test framework builds a new fixture for each test, so FItems starts empty there. Within one
// test the list is shared, which is why loops over cases call FreeAll before they add anything.
class LegendItemsTest : public TDrawingTest {
 protected:
  LegendItemsTest() : TDrawingTest("legend-items") {}

  // An item of one sign outline whose main sign is SignIndex.
  void Add(const std::string& text, std::int32_t signIndex, TLegendItemType type = legit_LayerMainSign) {
    // Only SignIndex1 is set and the rest stays at its defaults, so two calls with the same
    // signIndex make identical symbols whatever their text or type. Compact merges on exactly that
    // equality.
    TLegendSign sign;
    sign.SignIndex1 = signIndex;
    FItems->AddSignOutLineItem(text, type, "DIN4023", sign);
  }

  // "text|main sign of the first symbol" per item.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (std::int32_t i = 0; i < FItems->Count(); ++i) {
      const TGClass_LegendItem& item = *FItems->Item(i);
      // The cast gives null for a first symbol of another class, and the row then ends in -1. A
      // merged item shows its line break, as in "x\r\ny|1".
      const auto* outline = dynamic_cast<TGClass_SignOutLine*>(item.LegendSymbols()->CollectionItemClass(0));
      rows.push_back(item.Text() + "|" + std::to_string(outline != nullptr ? outline->Sign()->MainSignIndex() : -1));
    }
    return rows;
  }

  // The item must exist and hold exactly one sized symbol. A function that returns a value cannot
  // use the ASSERT macros, so a failed expectation does not stop here; callers assert the list's
  // count before they ask for an index.
  TGClass_DataSeqSymbol& OnlySymbol(std::int32_t index = 0) const {
    const TGClass_LegendItem* item = FItems->Item(index);
    EXPECT_NE(item, nullptr);
    EXPECT_EQ(item->LegendSymbols()->Count(), 1);
    auto* symbol = dynamic_cast<TGClass_DataSeqSymbol*>(item->LegendSymbols()->CollectionItemClass(0));
    EXPECT_NE(symbol, nullptr);
    return *symbol;
  }

  // Declared before the objects, so it is built first and destroyed last. The names and texts
  // expected in the tests, such as "Symbols", are the English ones.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_LegendItems> FItems = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  std::unique_ptr<TGClass_Line> FLine = TG_Varnik::CreateRoot<TGClass_Line>();
};

TEST_F(LegendItemsTest, ClassesKeepTheirBytesAndDefaults) {
  ExpectEveryClassKeepsItsBytes(kLegendClassIDs);

  const auto symbol = TG_Varnik::CreateRoot<TGClass_DataSeqSymbol>();
  EXPECT_EQ(symbol->XWide(), 20);
  EXPECT_EQ(symbol->YWide(), 20);
  ASSERT_NE(symbol->Symbol(), nullptr);
  EXPECT_EQ(symbol->GetClassChangeMsg(), 201);
  EXPECT_EQ(symbol->GetUserClassName(), "Symbols");
  // Inside a curve result (still a placeholder) the symbol is a "Symbol".
  const auto curveResult = CreateRootByClassID(1134);
  // Only the parent pointer is set, by hand; the symbol stays owned by its unique_ptr. The class
  // name is worked out from the parent at each call, so the same object answers differently now.
  symbol->ParentVarnik = curveResult.get();
  EXPECT_EQ(symbol->GetUserClassName(), "Symbol");
  // curveResult is declared after the symbol and so destroyed before it; without this reset the
  // symbol would be left with a dangling parent.
  symbol->ParentVarnik = nullptr;

  const auto item = TG_Varnik::CreateRoot<TGClass_LegendItem>();
  EXPECT_EQ(item->Text(), "");
  EXPECT_EQ(item->ItemType(), legit_NotSpecified);
  ASSERT_NE(item->LegendSymbols(), nullptr);
  EXPECT_EQ(item->LegendSymbols()->Count(), 0);
  EXPECT_FALSE(item->HasTextSymbol());

  // Sizes are signed: -1 is the box size and survives the stream.
  symbol->SetXWide(-1);
  // The lowest signed 16-bit value. Read back as unsigned 16-bit numbers, the two sizes would come
  // out as 65535 and 32768.
  symbol->SetYWide(-32768);
  const auto loaded = StreamRoundTrip(*symbol);
  EXPECT_EQ(loaded->XWide(), -1);
  EXPECT_EQ(loaded->YWide(), -32768);
}

TEST_F(LegendItemsTest, CompactRemovesSortsAndMerges) {
  struct TInput {
    const char* Text;
    std::int32_t Sign;
  };
  struct TCase {
    const char* Name;
    std::vector<TInput> Inputs;
    std::vector<std::string> Expected;
  };
  // Inputs are listed in the order they are added, results in list order after Compact. In "two
  // holders merge apart" the sort gives a1, a2, b2, c1, d2. Then a1 and a2 become holders, b2 and
  // d2 go to a2, and c1 goes to a1, which leaves "a\r\nc|1" and "a\r\nb\r\nd|2".
  const TCase cases[] = {
      {"empty list", {}, {}},
      {"ordinal sort", {{"b", 1}, {"A", 2}, {"a", 3}}, {"A|2", "a|3", "b|1"}},
      {"same sign, two lines in sorted order", {{"y", 1}, {"x", 1}}, {"x\r\ny|1"}},
      {"identical items once", {{"x", 1}, {"x", 1}}, {"x|1"}},
      {"a line already present is not repeated", {{"x\r\ny", 1}, {"y", 1}}, {"x\r\ny|1"}},
      {"three with one shared sign", {{"x", 1}, {"y", 2}, {"z", 1}}, {"x\r\nz|1", "y|2"}},
      {"new lines of several merges", {{"a", 1}, {"b\r\nc", 1}, {"c\r\nd", 1}}, {"a\r\nb\r\nc\r\nd|1"}},
      // A line twice in one merged text is appended twice: only the holder's lines count.
      {"a repeated line of one merged text", {{"a", 1}, {"c\r\nc", 1}}, {"a\r\nc\r\nc|1"}},
      {"two holders merge apart", {{"a", 1}, {"b", 2}, {"c", 1}, {"a", 2}, {"d", 2}}, {"a\r\nc|1", "a\r\nb\r\nd|2"}},
      // The last of identical items stays: the other sign comes first among equal texts.
      {"last identical item kept", {{"a", 1}, {"a", 2}, {"a", 1}}, {"a|2", "a|1"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FItems->FreeAll();
    for (const TInput& input : c.Inputs) Add(input.Text, input.Sign);
    FItems->Compact();
    EXPECT_EQ(Rows(), c.Expected);
  }
}

TEST_F(LegendItemsTest, MergedItemKeepsTheFirstType) {
  // "First" refers to the sorted order, not the order of adding: "main" sorts before "sub", so the
  // item added second becomes the holder and its type survives.
  Add("sub", 4, legit_LayerSubSign);
  Add("main", 4, legit_LayerMainSign);
  FItems->Compact();
  ASSERT_EQ(FItems->Count(), 1);
  EXPECT_EQ(FItems->Item(0)->Text(), "main\r\nsub");
  EXPECT_EQ(FItems->Item(0)->ItemType(), legit_LayerMainSign);
}

TEST_F(LegendItemsTest, CompactOfManyItemsKeepsOnePerDistinctItem) {
  // Five signs repeated over 2,000 items, and 2,000 distinct ones.
  for (std::int32_t i = 0; i < 2000; ++i) Add("layer " + std::to_string(i % 5), i % 5 + 1);
  FItems->Compact();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"layer 0|1", "layer 1|2", "layer 2|3", "layer 3|4", "layer 4|5"}));
  FItems->FreeAll();
  // Starting at 10000 keeps all numbers at five digits, so the ordinal sort agrees with the
  // numeric order. With plain i, "layer 10" would come before "layer 2" and "layer 999" would be
  // last. The differing signs keep the items from merging.
  for (std::int32_t i = 0; i < 2000; ++i) Add("layer " + std::to_string(10000 + i), i + 1);
  FItems->Compact();
  ASSERT_EQ(FItems->Count(), 2000);
  EXPECT_EQ(FItems->Item(1999)->Text(), "layer 11999");
}

// The rule written out pairwise: the last of identical items stays, a stable ordinal sort by
// text, then each item merged into the first earlier one with identical symbols, appending its
// lines that the holder does not hold yet.
std::vector<std::unique_ptr<TG_Varnik>> PairwiseCompaction(TGClass_LegendItems& AItems) {
  std::vector<std::unique_ptr<TG_Varnik>> kept;
  for (std::int32_t i = 0; i < AItems.Count(); ++i) {
    bool later = false;
    // An item is dropped when an identical one follows anywhere after it, so of three copies only
    // the third is kept, at its own position.
    for (std::int32_t j = i + 1; j < AItems.Count() && !later; ++j)
      later = AItems.Item(i)->Compare_ClassIdenticalWith(AItems.Item(j));
    // Copies are kept, so the list passed in stays unchanged and can still be compacted afterwards
    // for the comparison.
    if (!later) kept.push_back(AItems.Item(i)->CreateRootClassCopy());
  }
  const auto text = [](const std::unique_ptr<TG_Varnik>& item) {
    return item->GetPVString(TGClass_LegendItem::TextIdent);
  };
  // Stability matters when texts are equal but symbols or types differ: those items keep their
  // order, and the earlier one becomes the holder. Strings compare by byte value, so "B" sorts
  // before "a".
  std::stable_sort(kept.begin(), kept.end(), [&](const auto& a, const auto& b) { return text(a) < text(b); });
  const auto lines = [](const std::string& value) {
    std::vector<std::string> result;
    std::string line;
    // The loop runs one step past the last character to push the final line. Thus "a\r\nb" gives
    // "a" and "b", and an empty text gives one empty line, not none.
    for (std::size_t i = 0; i <= value.size(); ++i) {
      if (i == value.size() || value[i] == '\n') {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        result.push_back(line);
        line.clear();
      } else {
        line += value[i];
      }
    }
    return result;
  };
  std::vector<std::unique_ptr<TG_Varnik>> result;
  for (auto& item : kept) {
    auto& legendItem = static_cast<TGClass_LegendItem&>(*item);
    // The result contains holders only, no two with identical symbols, so at most one entry can
    // match. Types and texts play no part in this search.
    const auto holder = std::find_if(result.begin(), result.end(), [&](const auto& entry) {
      TGClass_LegendSymbols* symbols = static_cast<TGClass_LegendItem&>(*entry).LegendSymbols();
      return legendItem.LegendSymbols()->Compare_ClassIdenticalWith(symbols);
    });
    if (holder == result.end()) {
      result.push_back(std::move(item));
      continue;
    }
    auto& target = static_cast<TGClass_LegendItem&>(**holder);
    // Taken once before the loop and not updated in it. A holder "a" that receives "c\r\nc"
    // therefore becomes "a\r\nc\r\nc", while a later item with the line "c" adds nothing, since
    // the lines are read afresh for each merged item.
    const std::vector<std::string> present = lines(target.Text());
    std::string merged = target.Text();
    for (const std::string& line : lines(legendItem.Text()))
      if (std::find(present.begin(), present.end(), line) == present.end()) merged += "\r\n" + line;
    // Only the text changes; the holder keeps its type and symbols, and the merged item is dropped
    // with the list of kept copies.
    target.SetText(merged);
  }
  return result;
}

// Compares more than Rows does: differences in type, size or a later symbol show up as well, as
// far as they are stored.
std::vector<std::uint8_t> StoredBytes(TG_Varnik& AObject) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// AItems compacted, item by item in stored bytes the pairwise rule's result.
void ExpectPairwiseCompaction(TGClass_LegendItems& AItems) {
  // Must be computed before Compact, which changes the list in place.
  const std::vector<std::unique_ptr<TG_Varnik>> expected = PairwiseCompaction(AItems);
  AItems.Compact();
  ASSERT_EQ(AItems.Count(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t i = 0; i < AItems.Count(); ++i) {
    SCOPED_TRACE(expected[static_cast<std::size_t>(i)]->GetPVString(TGClass_LegendItem::TextIdent));
    EXPECT_EQ(StoredBytes(*AItems.Item(i)), StoredBytes(*expected[static_cast<std::size_t>(i)]));
  }
}

TEST_F(LegendItemsTest, CompactOfMixedItemsGivesThePairwiseResult) {
  // Signs, sub signs, colours, components, consistency symbols, lines, text symbols and items
  // without symbols; repeated in part, with shared symbols under other texts and types.
  TConsistencyRefs refs{};
  const auto addRound = [&](std::int32_t round) {
    for (std::int32_t i = 0; i < 12; ++i) {
      // The symbols depend on i alone and the text also on the round, so one symbol returns under
      // other texts: i = 1 gives "a 1" in round 0 and "a 2" in round 1. Items 1 and 5 share sign
      // and colour but differ in type.
      TLegendSign sign;
      sign.SignIndex1 = i % 4 + 1;
      sign.SignIndex2 = i % 3 == 0 ? 7 : 0;
      sign.BackColor = static_cast<std::uint32_t>(i % 2 == 0 ? 0xFFFFFF : 0x102030);
      const std::string text = (i % 5 == 0 ? "B " : "a ") + std::to_string((i * 7 + round) % 6);
      const TLegendItemType type = i % 3 == 1 ? legit_LayerSubSign : legit_LayerMainSign;
      FItems->AddSignOutLineItem(text, type, i % 4 == 3 ? "din4023" : "DIN4023", sign);
    }
    // Alternates between 5 and 6, so in odd rounds both entries have the same draw type under
    // different texts. The line "consistency" recurs in each round and must not be repeated when
    // such items merge.
    refs[0].DrawType = round % 2 + 5;
    refs[0].LegendText = "consistency\r\nsoft " + std::to_string(round % 3);
    refs[1].DrawType = 6;
    refs[1].LegendText = "stiff";
    FItems->AddConsistencyLegendSymbol(refs, "DIN4023", *FLine);
    // Text and number both follow round % 2, so rounds 0 and 2 make identical components, as do
    // rounds 1 and 3.
    FItems->AddComponentLegendSymbol("SLAYSYMB", "component " + std::to_string(round % 2), round % 2 + 3, 20, -1,
                                     *TG_Varnik::CreateRoot<TGClass_SignOutLine>());
    FItems->AddItem("line", legit_NotSpecified).AddLineLegendSymbol(*FLine);
    FItems->AddItem(round % 2 == 0 ? "" : "no symbols", legit_NotSpecified);
    FItems->AddItem("text", legit_NotSpecified)
        .LegendSymbols()
        ->AddClassToCollection(TGClass_SymbolText::StaticVarnikClass());
  };
  // Half the rounds fingerprinted as they are made: both ways of hashing must agree.
  for (std::int32_t round = 0; round < 4; ++round) {
    // The position before the round is added, so that just this round's items get fingerprints.
    // The "line" item is the same in each round, so copies with and without a fingerprint meet in
    // one compaction and must be found equal.
    const std::int32_t first = FItems->Count();
    addRound(round);
    if (round % 2 == 0) FItems->FingerprintItemsFrom(first);
  }
  ExpectPairwiseCompaction(*FItems);
  // The sign outlines alone make 48 items, so this bound shows that the list really shrank and
  // that the comparison was not between two untouched lists.
  EXPECT_LT(FItems->Count(), 40);
}

TEST_F(LegendItemsTest, CompactOfSharedSymbolsUnderTypesGivesThePairwiseResult) {
  // Equal texts and symbols under two types, identical copies of each, merge groups whose
  // first holder changes as the texts are read from the end; then the same with an item that
  // holds a further stored item (as a list loaded from a newer file may).
  struct TInput {
    const char* Text;
    std::int32_t Sign;
    TLegendItemType Type;
  };
  // The last "a" with sign 1 stands at index 4 as a sub sign and at index 7 as a main sign. With
  // both kept, the stable sort leaves the sub sign first, so it holds the lines of sign 1 and sets
  // their type.
  const std::vector<TInput> inputs = {
      {"b", 1, legit_LayerSubSign},  {"a", 1, legit_LayerMainSign}, {"a", 1, legit_LayerSubSign},
      {"c", 1, legit_LayerMainSign}, {"a", 1, legit_LayerSubSign},  {"a", 2, legit_LayerMainSign},
      {"d", 2, legit_LayerSubSign},  {"a", 1, legit_LayerMainSign}, {"b", 1, legit_LayerSubSign},
      {"a", 2, legit_LayerMainSign}, {"e", 3, legit_LayerSubSign},  {"c", 3, legit_LayerSubSign},
  };
  for (const bool withFurtherItem : {false, true}) {
    SCOPED_TRACE(withFurtherItem ? "with a further stored item" : "plain items");
    FItems->FreeAll();
    for (const TInput& input : inputs) Add(input.Text, input.Sign, input.Type);
    if (withFurtherItem) {
      Add("a", 2, legit_LayerMainSign);
      // Changes the item just added. It stands between plain items of the same text, sign and
      // type, so those are repeats of each other while this one stores more than they do.
      FItems->Item(FItems->Count() - 1)->InitProperty<TG_PropertyInt32>(9);
      Add("a", 2, legit_LayerMainSign);
    }
    ExpectPairwiseCompaction(*FItems);
  }
}

TEST_F(LegendItemsTest, FingerprintsServeOneCompaction) {
  Add("x", 1);
  Add("y", 2);
  // Covers both items, so the compaction that follows can work from fingerprints made beforehand.
  FItems->FingerprintItemsFrom(0);
  FItems->Compact();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"x|1", "y|2"}));
  // Changed after the compaction: the next one hashes the items again and merges them.
  auto* outline = dynamic_cast<TGClass_SignOutLine*>(FItems->Item(1)->LegendSymbols()->CollectionItemClass(0));
  ASSERT_NE(outline, nullptr);
  TLegendSign sign;
  sign.SignIndex1 = 1;
  // Turns the sign of "y" from 2 into 1 inside the item, without the list being told. A
  // fingerprint left over from the first compaction would still describe sign 2 and keep "y" apart
  // from "x".
  outline->Sign()->BuildFromLegendSign("DIN4023", sign);
  FItems->Compact();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"x\r\ny|1"}));
}

TEST_F(LegendItemsTest, HasSymbolComparesTableIgnoringCaseAndNumber) {
  const auto search = TG_Varnik::CreateRoot<TGClass_SingleSymbol>();
  search->SetSymbTab("slaysymb");
  search->SetIndex(7);
  EXPECT_FALSE(FItems->HasSymbol(*search));
  // A sign outline is not a symbol entry and never matches.
  Add("fill", 7);
  EXPECT_FALSE(FItems->HasSymbol(*search));

  struct TCase {
    const char* Table;
    std::int32_t Index;
    bool Found;
  };
  // Against the search for "slaysymb" number 7, the second row varies only the case, the third
  // only the number and the fourth only the table.
  for (const TCase& c : {TCase{"SLAYSYMB", 7, true}, TCase{"SlaySymb", 7, true}, TCase{"SLAYSYMB", 8, false},
                         TCase{"OTHER", 7, false}}) {
    SCOPED_TRACE(c.Table);
    // A new list for each case, so a symbol found in one case cannot answer for the next.
    auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
    // The outline is a temporary destroyed at the end of this statement, so the operation must not
    // hold on to it.
    items->AddComponentLegendSymbol(c.Table, "component", c.Index, 20, 20, *TG_Varnik::CreateRoot<TGClass_SignOutLine>());
    EXPECT_EQ(items->HasSymbol(*search), c.Found);
  }
}

TEST_F(LegendItemsTest, ItemSymbolsOfTheAddOperations) {
  TGClass_LegendItem& item = FItems->AddItem("curve", legit_NotSpecified);
  auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  ASSERT_TRUE(outline->Sign()->IsEmptySign());
  item.AddCurveLegendSymbol(*outline);  // empty sign: its line only
  // The same outline now has a sign, so the second call adds the whole outline. The class of the
  // stored entry, line or outline, tells which way was taken.
  outline->Sign()->SetVectorSign("DIN4023", 5, 0, 0xFFFFFF, 0);
  item.AddCurveLegendSymbol(*outline);
  TGClass_DataSeqSymbol& sized = *item.AddLegendSymbol(*TG_Varnik::CreateRoot<TGClass_GraphicSymbol>(), 12, -1);
  ASSERT_EQ(item.LegendSymbols()->Count(), 3);
  EXPECT_NE(dynamic_cast<TGClass_Line*>(item.LegendSymbols()->CollectionItemClass(0)), nullptr);
  EXPECT_NE(dynamic_cast<TGClass_SignOutLine*>(item.LegendSymbols()->CollectionItemClass(1)), nullptr);
  EXPECT_EQ(sized.XWide(), 12);
  EXPECT_EQ(sized.YWide(), -1);
  EXPECT_FALSE(FItems->HasTextSymbol());

  TGClass_LegendItem& text = FItems->AddItem("text", legit_NotSpecified);
  text.LegendSymbols()->AddClassToCollection(TGClass_SymbolText::StaticVarnikClass());
  EXPECT_TRUE(text.HasTextSymbol());
  // One item with a text symbol is enough for the list; the "curve" item has none.
  EXPECT_TRUE(FItems->HasTextSymbol());
}

TEST_F(LegendItemsTest, ConsistencyFilterAndSampleItems) {
  TConsistencyRefs refs{};
  struct TCase {
    std::int32_t DrawType1, DrawType2;
    std::int32_t Items;
  };
  // Draw types 0 and 42 make no item, 5 and 43 do. In the row 42, 5 the first entry is skipped and
  // the second still adds its item, so a skipped entry does not end the run.
  for (const TCase& c : {TCase{0, 42, 0}, TCase{42, 5, 1}, TCase{5, 0, 1}, TCase{5, 43, 2}}) {
    SCOPED_TRACE(c.DrawType1 * 100 + c.DrawType2);
    FItems->FreeAll();
    refs[0].DrawType = c.DrawType1;
    refs[0].LegendText = "first";
    refs[1].DrawType = c.DrawType2;
    refs[1].LegendText = "second";
    FItems->AddConsistencyLegendSymbol(refs, "DIN4023", *FLine);
    ASSERT_EQ(FItems->Count(), c.Items);
    for (std::int32_t i = 0; i < c.Items; ++i) {
      EXPECT_EQ(FItems->Item(i)->ItemType(), legit_Consistency);
      EXPECT_EQ(OnlySymbol(i).XWide(), -1);
      EXPECT_EQ(OnlySymbol(i).YWide(), -1);
    }
  }

  // The last case leaves two items behind, and the checks below expect the filter at index 0.
  FItems->FreeAll();
  TDrawSign fill;
  fill.MainSign[0].Index = 9;
  fill.MainSignC = 1;
  TSVO_WellPic filter(1, 2, 4, 100, 120, 5, fill, 0, 0, 0, 0);
  filter.LegendText = "filter";
  // The table passed here applies to the fill and is read back from the sign outline. The symbol's
  // own table and number, and the width of 35, come from the operation itself, as does the width
  // of 30 for the sample.
  FItems->AddFilterLegendSymbol(filter, "WELLSGN");
  TSVO_SamplePic sample(1, 2, fill, 3, 0, "P1", "sample", 0);
  FItems->AddSampleLegendSymbol(sample, "DIN4023", "SLAYSYMB", *FLine);
  ASSERT_EQ(FItems->Count(), 2);
  EXPECT_EQ(FItems->Item(0)->Text(), "filter");
  EXPECT_EQ(FItems->Item(0)->ItemType(), legit_MeasurementPoint);
  const TGClass_GraphicSymbol& filterSymbol = *OnlySymbol(0).Symbol();
  EXPECT_EQ(OnlySymbol(0).XWide(), 35);
  EXPECT_EQ(OnlySymbol(0).YWide(), -1);
  EXPECT_EQ(filterSymbol.SymbolDefs()->SymbTab(), "$Sampletypes");
  EXPECT_EQ(filterSymbol.SymbolDefs()->Index(), 0);
  EXPECT_EQ(filterSymbol.SignOutLine()->Sign()->MainSignIndex(), 9);
  EXPECT_EQ(filterSymbol.SignOutLine()->Sign()->SignDefs()->SignTab(), "WELLSGN");
  EXPECT_EQ(FItems->Item(1)->Text(), "sample");
  EXPECT_EQ(FItems->Item(1)->ItemType(), legit_Samples);
  EXPECT_EQ(OnlySymbol(1).XWide(), 30);
  EXPECT_EQ(OnlySymbol(1).YWide(), -1);
}

// The base fixture is built first, so the English messages are in place before the translation
// types are created. The destructor frees the types before the base members go. The two calls take
// no object and must stay paired.
class GroundwaterLegendTest : public LegendItemsTest {
 protected:
  GroundwaterLegendTest() { CreateVarnikTranslationTypes(); }
  ~GroundwaterLegendTest() override { FreeVarnikTranslationTypes(); }

  // Only the kind varies between the tests; the other values are fixed.
  static TSVO_GWaterPic Observation(std::uint8_t kind) { return {2.5, kind, "", "", "", -1, GWColorNone, nullptr}; }
};

TEST_F(GroundwaterLegendTest, KindsAndTheirTexts) {
  constexpr std::int32_t kDin = 1, kInternational = 5;
  struct TCase {
    std::uint8_t Kind;
    std::int32_t Language;
    bool HasItem;
    const char* Text;
  };
  // No item and an empty text are different results: kinds 8 and 9 add nothing, while kind 20 adds
  // an item whose text is empty.
  const TCase cases[] = {
      {8, kDin, false, ""},
      {9, kDin, false, ""},
      {5, kDin, true, "-"},
      {0, kDin, true, "Grundwasserstand"},
      {0, kInternational, true, "Groundwater level"},
      // German has no text of this kind: the English one, as the lookup's fallback gives.
      {2, kDin, true, "Groundwater fallen"},
      {20, kDin, true, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Kind) * 100 + c.Language);
    FItems->FreeAll();
    FItems->AddGroundwaterLegendSymbol(Observation(c.Kind), c.Language, *FLine, false);
    ASSERT_EQ(FItems->Count(), c.HasItem ? 1 : 0);
    // Without an item there is nothing at index 0 to look at.
    if (!c.HasItem) continue;
    EXPECT_EQ(FItems->Item(0)->Text(), c.Text);
    EXPECT_EQ(FItems->Item(0)->ItemType(), legit_Groundwater);
    EXPECT_EQ(OnlySymbol().XWide(), -1);
    EXPECT_EQ(OnlySymbol().YWide(), -1);
    // The text is looked up in the language passed in, and the interface language must read
    // English afterwards; one left at German would change texts fetched later.
    EXPECT_EQ(CurrentUILanguage, gstr_english);
  }
}

TEST_F(GroundwaterLegendTest, AnotherThreadReadsItsOwnLanguageMeanwhile) {
  std::atomic<bool> done = false;
  std::atomic<int> foreign = 0;
  std::thread reader([&] {
    while (!done)
      if (GetResourceText(1812) != "Groundwater level") ++foreign;
  });
  // Repeated so that the two threads are likely to overlap; their timing is not controlled.
  for (int i = 0; i < 300; ++i) {
    FItems->AddGroundwaterLegendSymbol(Observation(0), 1, *FLine, false);
    FItems->FreeAll();
  }
  // Has to come before join, which would otherwise wait forever on the reader's loop.
  done = true;
  reader.join();
  EXPECT_EQ(foreign, 0);
}

TEST_F(LegendItemsTest, GroupServiceCollectsByTypeAndAppends) {
  IGroupLegendItems& service = DrawingExtensions().GroupLegendItems();
  // Serves only as the parent. It is declared before the collected lists and so outlives them.
  const auto owner = TG_Varnik::CreateRoot<TGClass_LegendItem>();
  const std::unique_ptr<TG_Varnik> collected = service.CreateItems(*owner);
  ASSERT_NE(dynamic_cast<TGClass_LegendItems*>(collected.get()), nullptr);
  EXPECT_EQ(collected->ParentVarnik, owner.get());

  Add("consistency", 1, legit_Consistency);
  Add("main", 2, legit_LayerMainSign);
  Add("samples", 3, legit_Samples);
  // Copies the items of the listed types in source order; the source keeps its three items.
  service.AddItemCopies(*collected, *FItems, {legit_LayerMainSign, legit_Samples});
  ASSERT_EQ(collected->Count(), 2);
  EXPECT_EQ(FItems->Count(), 3);

  const std::unique_ptr<TG_Varnik> scratch = service.CreateItems(*owner);
  service.AddItemCopies(*scratch, *FItems, {legit_Consistency});
  // The same copy again on purpose: the scratch list now holds two identical items, which Compact
  // reduces to one.
  service.AddItemCopies(*scratch, *FItems, {legit_Consistency});
  service.Compact(*scratch);
  ASSERT_EQ(scratch->Count(), 1);
  // Moves the items to the end of the target, leaves the source empty and makes the target their
  // parent. Nothing is sorted here: "consistency" stays last although it would sort first.
  service.Append(*collected, *scratch);
  EXPECT_EQ(scratch->Count(), 0);
  // The cast is covered by the class check made right after the list was created.
  auto& result = static_cast<TGClass_LegendItems&>(*collected);
  ASSERT_EQ(result.Count(), 3);
  EXPECT_EQ(result.Item(0)->Text(), "main");
  EXPECT_EQ(result.Item(1)->Text(), "samples");
  EXPECT_EQ(result.Item(2)->Text(), "consistency");
  EXPECT_EQ(result.Item(2)->ParentVarnik, collected.get());
  service.FreeItems(*collected);
  EXPECT_EQ(collected->Count(), 0);
}

}  // namespace
}  // namespace varnik
