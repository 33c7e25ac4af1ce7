// The picture records of a borehole log: shifting and scaling with the clipping at the column's
// top, the sorts and their ties, share normalisation, the groundwater pairing and kind table,
// casing-string lengths and the sign-part conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "objects/location/LogPictures.h"
#include "drawings/logs/WellPictures.h"
#include "core/tests/support/TestSupport.h"

using namespace varnik;

namespace {

// A plain copy of a layer's bounds and draw type, so that the expected lists can be written as
// braces.
struct Interval {
  double HG;
  double LG;
  TSVO_LayerDrawType DrawType;
};

// Each pair is the top and the bottom of a layer. The signs and consistencies stay empty because
// these tests look only at depths and order.
void FillLayers(TSVO_LayerPics& list, const std::vector<std::pair<double, double>>& ranges) {
  for (const auto& [top, bottom] : ranges)
    list.Insert(std::make_unique<TSVO_LayerPic>(top, bottom, TLayerSign{}, TConsistencyRefs{}));
}

std::vector<Interval> Intervals(const TSVO_LayerPics& list) {
  std::vector<Interval> result;
  for (const TSVO_LayerPic* picture : list) result.push_back({picture->HG, picture->LG, picture->DrawType});
  return result;
}

TEST(LogPicturesTest, LayerElevationInsertsGapsAndClipsAtTheTop) {
  struct Case {
    double Offset;
    std::vector<Interval> Expected;
  };
  // The layers 0 to 1 and 1 to 4 are moved by each offset. With 2.5 an undrawn interval from 0 to
  // 2.5 comes first, making three entries. With -2 the second layer would run from -1 to 2 and is
  // cut to 0 to 2, while the first lies wholly above the top and an empty undrawn interval 0 to 0
  // stands in its place.
  const std::vector<Case> cases = {
      {2.5, {{0, 2.5, svoldt_nodraw}, {2.5, 3.5, svoldt_mainlayer}, {3.5, 6.5, svoldt_mainlayer}}},
      {-2, {{0, 0, svoldt_nodraw}, {0, 2, svoldt_mainlayer}}},
      {-1, {{0, 0, svoldt_nodraw}, {0, 3, svoldt_mainlayer}}},
      {0, {{0, 1, svoldt_mainlayer}, {1, 4, svoldt_mainlayer}}},
      {1e-15, {{0, 1, svoldt_mainlayer}, {1, 4, svoldt_mainlayer}}},  // equal to 0 within the tolerance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Offset);
    // Shifting changes the pictures themselves, so each case needs a fresh list.
    TSVO_LayerPics list;
    FillLayers(list, {{0, 1}, {1, 4}});
    list.RecalcElevation(c.Offset);
    const std::vector<Interval> actual = Intervals(list);
    ASSERT_EQ(actual.size(), c.Expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
      EXPECT_DOUBLE_EQ(actual[i].HG, c.Expected[i].HG) << i;
      EXPECT_DOUBLE_EQ(actual[i].LG, c.Expected[i].LG) << i;
      EXPECT_EQ(actual[i].DrawType, c.Expected[i].DrawType) << i;
    }
  }
}

TEST(LogPicturesTest, LayerConversionsReachTheComponentsButNotTheGap) {
  TSVO_LayerPics list;
  FillLayers(list, {{1, 3}});
  // The list owns the component; the pointer returned by Insert stays usable and is read again
  // after both conversions.
  TSVO_ComponentPic* component = list.At(0)->SubPicsNeeded().Insert(std::make_unique<TSVO_ComponentPic>());
  component->HG = 1;
  component->LG = 2;
  component->Mitte = 1.5;
  // The argument acts as a plain factor on depths. The layer 1 to 3 becomes 2 to 6, and the shift
  // by 0.5 then makes it 2.5 to 6.5. The component goes from 1 to 2 over 2 to 4 to 2.5 to 4.5, its
  // middle from 1.5 over 3 to 3.5.
  list.RecalcBoreholeAngle(2);
  ASSERT_EQ(list.Count(), 1);  // scaling never inserts
  list.RecalcElevation(0.5);
  ASSERT_EQ(list.Count(), 2);
  // The inserted interval ends at the offset, 0.5, and not at the first layer's top, 2.5.
  EXPECT_DOUBLE_EQ(list.At(0)->LG, 0.5);
  EXPECT_DOUBLE_EQ(list.At(1)->HG, 2.5);
  EXPECT_DOUBLE_EQ(list.At(1)->LG, 6.5);
  EXPECT_DOUBLE_EQ(component->HG, 2.5);
  EXPECT_DOUBLE_EQ(component->LG, 4.5);
  EXPECT_DOUBLE_EQ(component->Mitte, 3.5);
  EXPECT_EQ(list.At(0)->SubPics, nullptr);
}

TEST(LogPicturesTest, SortUpIsStableAndAdjustHGCloses) {
  TSVO_LayerPics list;
  // The order goes by the bottom, the second number, and the tops serve as labels. A NaN is
  // neither less nor greater than any number, so the comparison has to give it a fixed place to
  // stay a valid ordering.
  FillLayers(list, {{0, 5}, {7, 2}, {1, 5}, {9, std::numeric_limits<double>::quiet_NaN()}, {3, 5 + 1e-14}});
  list.SortUp();
  std::vector<double> tops;
  for (const TSVO_LayerPic* picture : list) tops.push_back(picture->HG);
  // NaN first; 5, 5 and 5 + 1e-14 compare equal and keep their order.
  EXPECT_EQ(tops, (std::vector<double>{9, 7, 0, 1, 3}));
  // The tops are rebuilt from the bottoms in the sorted order: the first becomes 0, a later one
  // takes the bottom of the entry before it. Entry 2 gets 2 from the layer that began at 7, entry
  // 3 gets 5.
  list.AdjustHG();
  EXPECT_DOUBLE_EQ(list.At(0)->HG, 0);
  EXPECT_DOUBLE_EQ(list.At(2)->HG, 2);
  EXPECT_DOUBLE_EQ(list.At(3)->HG, 5);

  TSVO_LayerTexts texts;
  for (double bottom : {4.0, 1.0, 4.0}) texts.Insert(std::make_unique<TSVO_LayerText>(bottom, nullptr));
  // The texts are labelled by index before the sort, which works because Insert appends here and
  // leaves the ordering to SortUp.
  texts.At(0)->TheText = "first 4";
  texts.At(2)->TheText = "second 4";
  texts.SortUp();
  EXPECT_DOUBLE_EQ(texts.At(0)->LG, 1);
  EXPECT_EQ(texts.At(1)->TheText, "first 4");
  EXPECT_EQ(texts.At(2)->TheText, "second 4");
}

TEST(LogPicturesTest, LayerDefaultsAndAssignPropertiesCopyTheThirteenSettings) {
  TSVO_LayerPics defaults;
  EXPECT_EQ(defaults.ATRCDrv, 1);
  EXPECT_TRUE(defaults.AutoRange);
  EXPECT_EQ(defaults.BSDrawTrc, dlogst_auto);
  EXPECT_EQ(defaults.MaxInterCount, 3);
  EXPECT_EQ(defaults.MinInterPercent, 10);
  EXPECT_EQ(defaults.BreakProz, 0);
  TSVO_ComponentPics components;
  // A component list starts with other values than a layer list, so the two sets of defaults
  // cannot be exchanged.
  EXPECT_EQ(components.ATRCDrv, 0);
  EXPECT_FALSE(components.AutoRange);

  TSVO_LayerPics source;
  // The source gets a layer so that the copy's count of 0 proves that no pictures are taken over.
  FillLayers(source, {{0, 1}});
  // Settings whose defaults are checked above get a different value here, such as MaxInterCount 7
  // instead of 3, so one that is not copied shows up. A new setting needs a line both here and in
  // the checks below.
  source.ATRCDrv = 4;
  source.TextTrc = 5;
  source.MergeLevel = 1;
  source.BackColorLevel = 2;
  source.SignLevel = 3;
  source.BSDrawTrc = dlogst_maincols;
  source.DoMerge = true;
  source.Von = 1.5;
  source.Bis = 9.5;
  source.AutoRange = false;
  source.BreakProz = 73;
  source.MaxInterCount = 7;
  source.MinInterPercent = 0;
  TSVO_LayerPics copy;
  copy.AssignProperties(source);
  EXPECT_EQ(copy.Count(), 0);  // settings only
  EXPECT_EQ(copy.ATRCDrv, 4);
  EXPECT_EQ(copy.TextTrc, 5);
  EXPECT_EQ(copy.MergeLevel, 1);
  EXPECT_EQ(copy.BackColorLevel, 2);
  EXPECT_EQ(copy.SignLevel, 3);
  EXPECT_EQ(copy.BSDrawTrc, dlogst_maincols);
  EXPECT_TRUE(copy.DoMerge);
  EXPECT_DOUBLE_EQ(copy.Von, 1.5);
  EXPECT_DOUBLE_EQ(copy.Bis, 9.5);
  EXPECT_FALSE(copy.AutoRange);
  EXPECT_EQ(copy.BreakProz, 73);
  EXPECT_EQ(copy.MaxInterCount, 7);
  EXPECT_EQ(copy.MinInterPercent, 0);

  // Built from two bounds alone, a layer is a gap that is not drawn; the constructor with signs,
  // used in FillLayers, gives a main layer.
  const TSVO_LayerPic gap(0, 2);
  EXPECT_EQ(gap.DrawType, svoldt_nodraw);
  const TSVO_ComponentPic component;
  EXPECT_EQ(component.DrawType, svocdt_layer);
  EXPECT_EQ(component.Anteil, -1);
  EXPECT_EQ(component.Folge, 1);
}

std::vector<std::int32_t> Shares(const TSVO_ComponentPicsWeight& list) {
  std::vector<std::int32_t> shares;
  for (const TSVO_ComponentPic* component : list) shares.push_back(component->Anteil);
  return shares;
}

// This list sorts on Insert, so the shares read back may stand in another order than they were
// given: {1, 7} comes back with the 7 first.
void FillShares(TSVO_ComponentPicsWeight& list, const std::vector<std::int32_t>& shares) {
  for (std::int32_t share : shares) {
    auto component = std::make_unique<TSVO_ComponentPic>();
    component->Anteil = share;
    list.Insert(std::move(component));
  }
}

TEST(LogPicturesTest, ComponentSharesAreTrimmedAndNormalised) {
  struct Case {
    std::vector<std::int32_t> Shares;
    std::vector<std::int32_t> Normalised;
  };
  const std::vector<Case> cases = {
      {{30, -1, -1}, {31, 34, 34}},  // unknown shares count 100 / 3; kept in list order
      {{0, 0}, {0, 0}},              // a sum of 0 leaves them
      {{25, 25}, {50, 50}},
      {{1, 7}, {88, 12}},  // 87.5 and 12.5: halves to the even neighbour
      {{-1, -1, -1, -1}, {25, 25, 25, 25}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    TSVO_ComponentPicsWeight list;
    FillShares(list, c.Shares);
    // In the first case the sum is 30 + 33.33 + 33.33 = 96.67, so 30 becomes 31.03 and 33.33
    // becomes 34.48. Each share is rounded by itself, which is why 31, 34 and 34 add up to 99. The
    // list is not sorted again, though the largest share no longer comes first.
    list.NormiereZu100();
    EXPECT_EQ(Shares(list), c.Normalised);
  }

  TSVO_ComponentPicsWeight list;
  FillShares(list, {5, -1, 20, 9, 10});
  EXPECT_EQ(Shares(list), (std::vector<std::int32_t>{20, 10, 9, 5, -1}));  // largest share first
  // The result is the number of components left, not of those removed. The limit itself stays: 9
  // and 5 go, 10 is kept, and so is the unknown share -1.
  EXPECT_EQ(list.EntferneAnteile(10), 3);
  EXPECT_EQ(Shares(list), (std::vector<std::int32_t>{20, 10, -1}));
}

TEST(LogPicturesTest, ComponentsOfEqualShareKeepTheirOrder) {
  TSVO_ComponentPicsWeight list;
  for (const char* text : {"a", "b", "c"}) {
    auto component = std::make_unique<TSVO_ComponentPic>();
    component->Anteil = 30;
    component->LegendText = text;
    list.Insert(std::move(component));
  }
  std::string order;
  for (const TSVO_ComponentPic* component : list) order += component->LegendText;
  EXPECT_EQ(order, "abc");

  TSVO_ComponentPic component;
  component.LegendText = "kept";
  // Without main legend signs the present text is kept. The count decides this, so
  // MainLegendSignsC has to be set together with the array entry for the sign's text to replace
  // it.
  component.BuildLegendTextFromFillSign();
  EXPECT_EQ(component.LegendText, "kept");
  component.FillSign.MainLegendSignsC = 1;
  component.FillSign.MainLegendSigns[0].LegendText = "Sand";
  component.BuildLegendTextFromFillSign();
  EXPECT_EQ(component.LegendText, "Sand");
}

struct Observation {
  double LG;
  std::uint8_t Kind;
  std::int32_t Number;
};

TEST(LogPicturesTest, FindSecondGWFollowsTheThreeSteps) {
  struct Case {
    const char* Name;
    std::vector<Observation> List;
    int For;       // index in insertion order
    int Expected;  // index in insertion order, -1 none
  };
  // In the case with the same number only below, the level at 5 has number 1, and so has the one
  // at 8, but a fallen level looks upwards. It takes its neighbour at 2, which has number 7 but is
  // of kind 1. Risen levels look downwards in the same way. The neighbour must be of kind 1, and
  // much layered water does without this last step.
  const std::vector<Case> cases = {
      {"fallen, partner above of kind 1", {{2, 1, 1}, {5, 2, 1}}, 1, 0},
      {"fallen, partner above of kind 4", {{2, 4, 1}, {5, 2, 1}}, 1, 0},
      {"fallen, partner above of kind 6", {{2, 6, 1}, {5, 2, 1}}, 1, -1},
      {"fallen, same number only below", {{2, 1, 7}, {5, 2, 1}, {8, 1, 1}}, 1, 0},  // step 3: just above, kind 1
      {"fallen at the top of the list", {{5, 2, 1}, {8, 1, 2}}, 0, -1},
      {"fallen, neighbour above not of kind 1", {{2, 4, 7}, {5, 2, 1}}, 1, -1},
      {"risen, partner below", {{2, 3, 1}, {5, 4, 1}}, 0, 1},
      {"risen, neighbour below of kind 1", {{2, 3, 1}, {5, 1, 2}}, 0, 1},
      {"much layered, partner above", {{1, 1, 3}, {4, 11, 3}}, 1, 0},
      {"much layered, no step 3", {{1, 1, 9}, {4, 11, 3}}, 1, -1},
      {"seeped away takes any kind", {{9, 6, 2}, {1, 7, 2}}, 1, 0},
      {"cleft water, first of its number", {{1, 6, 4}, {3, 14, 4}, {9, 5, 4}}, 1, 0},
      {"other kinds find nothing", {{1, 1, 1}, {3, 0, 1}}, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TSVO_GWaterPics list;
    // The list orders itself by depth, so a case's indices would not fit the list's. The pointers
    // are collected in insertion order instead; the seeped-away case, for one, inserts depth 9
    // before depth 1.
    std::vector<TSVO_GWaterPic*> inserted;
    for (const Observation& o : c.List)
      inserted.push_back(
          list.Insert(std::make_unique<TSVO_GWaterPic>(o.LG, o.Kind, "", "", "", o.Number, -1, nullptr)));
    EXPECT_EQ(list.FindSecondGW(inserted[c.For]), c.Expected < 0 ? nullptr : inserted[c.Expected]);
  }
}

TEST(LogPicturesTest, ObservationsAtOneDepthKeepTheirOrder) {
  // No sort is called here: Insert itself places the depth 1 first and puts a second depth of 3
  // behind the one already there.
  TSVO_GWaterPics list;
  list.Insert(std::make_unique<TSVO_GWaterPic>(3, 1, "", "first", "", -1, -1, nullptr));
  list.Insert(std::make_unique<TSVO_GWaterPic>(1, 1, "", "shallow", "", -1, -1, nullptr));
  list.Insert(std::make_unique<TSVO_GWaterPic>(3, 1, "", "second", "", -1, -1, nullptr));
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.At(0)->Txt, "shallow");
  EXPECT_EQ(list.At(1)->Txt, "first");
  EXPECT_EQ(list.At(2)->Txt, "second");
  const TSVO_GWaterPic defaults;
  EXPECT_EQ(defaults.SNumb, -1);
  EXPECT_EQ(defaults.GWColor, GWColorNone);
}

TEST(LogPicturesTest, GroundwaterKindTable) {
  // The legend texts come from the message table, so the language has to be fixed for the
  // comparison with English words.
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  const std::vector<std::pair<std::vector<std::uint8_t>, std::string>> rows = {
      {{0, 1, 16}, "Groundwater level"},
      {{2, 18}, "Groundwater fallen"},
      {{3, 17}, "Groundwater risen"},
      {{4, 15}, "Groundwater at rest"},
      {{5}, "-"},
      {{6}, "Groundwater level at completion of drilling"},
      {{7}, "Groundwater seeped away"},
      {{8, 9, 20, 255}, ""},
      {{10}, "Water strike"},
      {{11}, "Much layered groundwater"},
      {{12}, "Slight layered groundwater"},
      {{13}, "Mountain water"},
      {{14}, "Cleft water"},
      {{19}, "Lowered water level during pumping test"},
  };
  // The kind is cast for the failure message because a std::uint8_t would be printed as a
  // character.
  for (const auto& [kinds, text] : rows)
    for (std::uint8_t kind : kinds) EXPECT_EQ(GWTypeLegendText(kind), text) << int(kind);
  EXPECT_FALSE(GWTypeHasLegend(8));
  EXPECT_FALSE(GWTypeHasLegend(9));
  // Kind 5 has the text "-", which counts as a legend, unlike the empty texts of 8 and 9.
  EXPECT_TRUE(GWTypeHasLegend(5));
}

TEST(LogPicturesTest, DataSequenceTopStaysAtTheTopAndRangeInfoResets) {
  TSVO_DataSeqPics list;
  list.Insert(std::make_unique<TSVO_DataSeqPic>(2, 3, 7.5, true, "b", 0));
  list.Insert(std::make_unique<TSVO_DataSeqPic>(0, 2, 0, false, "a", 45));
  EXPECT_EQ(list.At(0)->TheText, "a");  // by HG
  EXPECT_DOUBLE_EQ(list.At(0)->Angle, 45);
  EXPECT_EQ(list.At(0)->PicColor, 0xFFFFFFu);
  // Unlike the layers, no gap is inserted: the first interval keeps its top at 0 and stretches
  // from 0 to 2 to 0 to 3, and the second moves from 2 to 3 to 3 to 4.
  list.RecalcElevation(1);
  EXPECT_DOUBLE_EQ(list.At(0)->HG, 0);
  EXPECT_DOUBLE_EQ(list.At(0)->LG, 3);
  EXPECT_DOUBLE_EQ(list.At(1)->HG, 3);
  EXPECT_EQ(list.GetByLG(4), list.At(1));
  EXPECT_EQ(list.GetByLG(4 + 1e-13), nullptr);  // exact
  // Starts as true so that the false below must come from the call. The first picture was built
  // with false and therefore has no valid value; SetNewValue stores a number and makes it valid.
  bool ok = true;
  EXPECT_DOUBLE_EQ(list.At(0)->GetCalulationValue(ok), 0);
  EXPECT_FALSE(ok);
  list.At(0)->SetNewValue(2.25);
  EXPECT_DOUBLE_EQ(list.At(0)->GetCalulationValue(ok), 2.25);
  EXPECT_TRUE(ok);

  // The three fields are moved off their reset values first, so that ResetRange has something to
  // restore.
  list.RangeInfo.AutoRange = false;
  list.RangeInfo.BeforeBegPicture = 4;
  list.RangeInfo.AfterRangeDepth = 3;
  list.ResetRange();
  EXPECT_TRUE(list.RangeInfo.AutoRange);
  EXPECT_EQ(list.RangeInfo.BeforeBegPicture, -1);
  EXPECT_DOUBLE_EQ(list.RangeInfo.AfterRangeDepth, 1.7e38);
}

TEST(LogPicturesTest, WellRecordsClipAtTheTop) {
  // The range 1 to 4 becomes -1 to 2 and is cut to 0 to 2, still drawn. The well picture below, 0
  // to 1, ends up wholly above the top: both bounds become 0 and it is no longer drawn.
  TSVO_BackFillPic cut(1, 4, 300, TDrawSign{}, -1);
  cut.RecalcElevation(-2);
  EXPECT_DOUBLE_EQ(cut.DepthFrom, 0);
  EXPECT_DOUBLE_EQ(cut.DepthTo, 2);
  EXPECT_EQ(cut.DrawElType, svowpdt_draw);
  TSVO_WellPic above(1, 0, 1, 125, 300, 5, TDrawSign{}, 1, 1, 1, 0);
  above.RecalcElevation(-2);
  EXPECT_DOUBLE_EQ(above.HG, 0);
  EXPECT_DOUBLE_EQ(above.LG, 0);
  EXPECT_EQ(above.DrawElType, svowpdt_nodraw);

  // A text has a single depth, so it cannot be shortened: at -0.5 it is set to 0 and hidden, while
  // the one at 3 just moves to 2.5.
  TSVO_WellTextPic text(0, 0, 125, 62.5, "Casing", false);
  text.RecalcElevation(-0.5);
  EXPECT_DOUBLE_EQ(text.Teufe, 0);
  EXPECT_EQ(text.DrawElType, svowpdt_nodraw);
  TSVO_WellTextPic below(3, 0, 0, 0, "", true);
  below.RecalcElevation(-0.5);
  EXPECT_DOUBLE_EQ(below.Teufe, 2.5);
  EXPECT_EQ(below.DrawElType, svowpdt_draw);

  TSVO_WellDepthPics marks;
  // Scaled by 2 and moved by -1, the marks become -0.6, 1 and 9. The one above the top is replaced
  // by -9999 and not removed, so the count and the positions of the others stay.
  for (double depth : {0.2, 1.0, 5.0}) marks.Add(depth);
  marks.RecalcBoreholeAngle(2);
  marks.RecalcElevation(-1);
  EXPECT_EQ(std::vector<double>(marks.begin(), marks.end()), (std::vector<double>{-9999.0, 1.0, 9.0}));
}

TEST(LogPicturesTest, WellPicturesOrderAndCasingStringLength) {
  // The bounds are given in reverse, 5 before 3; the deeper one still ends up in LG.
  const TSVO_WellPic reversed(1, 5, 3, 0, 0, 0, TDrawSign{}, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(reversed.LG, 5);
  // A ground-water mark has no height: the one depth given, 4.5, becomes both bounds.
  const std::unique_ptr<TSVO_WellPic> mark = TSVO_WellPic::CreateGW(2, 4.5, 300);
  EXPECT_DOUBLE_EQ(mark->HG, 4.5);
  EXPECT_DOUBLE_EQ(mark->LG, 4.5);
  EXPECT_DOUBLE_EQ(mark->HGBLDum, 300);
  EXPECT_EQ(mark->DrawType, 4);
  EXPECT_EQ(mark->DrawOrder, 7);
  EXPECT_EQ(mark->LineType, 0);
  EXPECT_EQ(mark->SymbolNr, 0);
  EXPECT_EQ(mark->FillSign.MainSignC, 0);

  TSVO_WellPics list;
  list.Insert(std::make_unique<TSVO_WellPic>(2, 1, 6, 50, 0, 0, TDrawSign{}, 0, 0, 0, 0));
  list.Insert(std::make_unique<TSVO_WellPic>(1, 14, 19, 125, 0, 0, TDrawSign{}, 0, 0, 0, 0));
  list.Insert(std::make_unique<TSVO_WellPic>(1, 0, 14, 125, 0, 0, TDrawSign{}, 0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(list.At(0)->HG, 0);  // Folge, then HG
  EXPECT_DOUBLE_EQ(list.At(1)->HG, 14);
  EXPECT_EQ(list.At(2)->Folge, 2);
  // The string with Folge 1 consists of two pieces, 0 to 14 and 14 to 19, which together give 19.
  // The single piece from 1 to 6 gives 5, and a Folge that does not occur gives 0.
  EXPECT_DOUBLE_EQ(list.GetRohrFolgenLen(1), 19);
  EXPECT_DOUBLE_EQ(list.GetRohrFolgenLen(2), 5);
  EXPECT_DOUBLE_EQ(list.GetRohrFolgenLen(3), 0);
  list.Insert(std::make_unique<TSVO_WellPic>(4, -1e38, 1e38, 0, 0, 0, TDrawSign{}, 0, 0, 0, 0));
  EXPECT_DOUBLE_EQ(list.GetRohrFolgenLen(4), 0);  // beyond 1.7e37

  TSVO_BackFillPicsDepth byDepth;
  // Given second, the filling from 0 to 5 is still first in the list, as Insert orders by
  // DepthFrom. Sort then applies the comparer it is handed, which puts the larger diameter first.
  byDepth.Insert(std::make_unique<TSVO_BackFillPic>(5, 9, 300, TDrawSign{}, -1));
  byDepth.Insert(std::make_unique<TSVO_BackFillPic>(0, 5, 400, TDrawSign{}, -1));
  EXPECT_DOUBLE_EQ(byDepth.At(0)->DepthFrom, 0);
  byDepth.Sort(&TBackFillPicWideComparer);
  EXPECT_DOUBLE_EQ(byDepth.At(0)->Diameter, 400);
}

TEST(LogPicturesTest, SignPartConversions) {
  TWBO_GA part;
  // The numbers and colours all differ, so two exchanged fields would be noticed. Percent takes
  // RelWide, 60, whereas SignProz, 40, goes to Quantity.
  part.SignLong = "Sand";
  part.SignProz = 40;
  part.RelWide = 60;
  part.RelStart = 20;
  part.SignNo1 = 12;
  part.SignNo2 = 13;
  part.SignC = 0x0000FF;
  part.BackC = 0x00FFFF;
  TLegendSign legend;
  part.ToLegendSign(legend);
  EXPECT_EQ(legend.SignIndex1, 12);
  EXPECT_EQ(legend.SignIndex2, 13);
  EXPECT_EQ(legend.BackColor, 0x00FFFFu);
  EXPECT_EQ(legend.SignColor, 0x0000FFu);
  EXPECT_EQ(legend.LegendText, "Sand");
  TCodeSignRef sub;
  part.ToSubSign(sub);
  EXPECT_EQ(sub.Index, 12);
  EXPECT_EQ(sub.Quantity, 40);
  EXPECT_EQ(sub.BackColor, 0x00FFFFu);
  EXPECT_EQ(sub.SignColor, 0x0000FFu);
  EXPECT_EQ(sub.Percent, 60);
  EXPECT_EQ(sub.StartPercent, 20);
}

}  // namespace
