// Run-time series data: raw values into pictures inside and outside a range, linked values by
// position at one depth, values from a data-sequence table, gap cutting, legend colours, text
// widths, stacking and ranges.
#include "drawings/dataseq/DataSequenceData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/util/RequestCancel.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Checks the run-time picture lists of data sequences by writing small raw tables, calling one
// calculation and comparing whole rows of results. CalcSONPic turns the loaded and linked tables
// of a data object into pictures; gap cutting, legend colouring, text widths and stacking then
// work on such pictures, which their tests mostly insert directly. PicRows and similar read-outs
// flatten the pictures into tuples, so a wrong order or an extra picture fails as well as a wrong
// number. The two derived fixtures add an object with a colour sequence and a set of series with
// two font sizes. TStackFixture serves the calculations over several series.
class DataSequenceDataTest : public TDrawingTest {
 protected:
  DataSequenceDataTest() : TDrawingTest("dataseqdata") {}
};

// Appends in call order without sorting, so a test decides the row order itself, and repeated
// depths give separate records. Values go in as text because parsing them is part of what is
// tested.
void AddRaw(TGClass_Table& ATable, const std::string& ADepth, const std::string& AValue,
            const std::string& AMacro = "", const std::string& AAngle = "") {
  TGClass_Record* row = ATable.AppendRecord();
  row->SetValue(kRawDepthField, ADepth);
  row->SetValue(kRawValueField, AValue);
  row->SetValue(kRawMacroField, AMacro);
  row->SetValue(kRawAngleField, AAngle);
}

using TPicRow = std::tuple<double, double, double, bool>;  // top, bottom, value, valid

// Keeps the order of the list. An invalid picture still carries a number, so the value means
// something only together with the last member.
std::vector<TPicRow> PicRows(const TSVO_DataSeqPics& APics) {
  std::vector<TPicRow> rows;
  for (const TSVO_DataSeqPic* pic : APics) rows.emplace_back(pic->HG, pic->LG, pic->Wert, pic->WertOK);
  return rows;
}

TEST_F(DataSequenceDataTest, PicturesOfDepths124AutomaticAndInARange) {
  TDataSequenceObjectData data("I1", 0);
  // A picture reaches from the depth of the record before it to its own depth, the first one from
  // 0. Depths 1, 2 and 4 therefore give 0-1, 1-2 and 2-4. The text "x" is no number: its picture
  // stays in the list as invalid and takes no part in the minimum 10 and maximum 20.
  AddRaw(*data.LoadedData, "1", "10");
  AddRaw(*data.LoadedData, "2", "20");
  AddRaw(*data.LoadedData, "4", "x");
  ASSERT_TRUE(CalcSONPic(data, {}, 0, 0, true));
  EXPECT_EQ(PicRows(data.SONPics),
            (std::vector<TPicRow>{{0, 1, 10, true}, {1, 2, 20, true}, {2, 4, 0, false}}));
  EXPECT_EQ(data.MinValue, 10);
  EXPECT_EQ(data.MaxValue, 20);

  data.SONPics.FreeAll();
  // The range 1.5 to 3 cuts two pictures: 1-2 becomes 1.5-2 and 2-4 becomes 2-3. The Calculated
  // flags mark just the edges that come from the range and not from a record, here the first top
  // and the last bottom.
  ASSERT_TRUE(CalcSONPic(data, {}, 1.5, 3, false));
  EXPECT_EQ(PicRows(data.SONPics), (std::vector<TPicRow>{{1.5, 2, 20, true}, {2, 3, 0, false}}));
  EXPECT_TRUE(data.SONPics.At(0)->HGCalculated);
  EXPECT_FALSE(data.SONPics.At(0)->LGCalculated);
  EXPECT_FALSE(data.SONPics.At(1)->HGCalculated);
  EXPECT_TRUE(data.SONPics.At(1)->LGCalculated);
  const TSVO_DataSeqRangeInfo& range = data.SONPics.RangeInfo;
  EXPECT_FALSE(range.AutoRange);
  EXPECT_EQ(range.BeforeRangeDepth, 1);
  EXPECT_EQ(range.BeforeRangeValue, 10);
  EXPECT_TRUE(range.BeforeRangeFnd);
  // The neighbour below is the record at 4. Its depth is reported although its text "x" is no
  // number, so AfterRangeFnd tells of a usable value, not of a record being there.
  EXPECT_EQ(range.AfterRangeDepth, 4);
  EXPECT_FALSE(range.AfterRangeFnd);
}

TEST_F(DataSequenceDataTest, DepthEqualToVonGivesAZeroHeightPicture) {
  TDataSequenceObjectData data("I1", 0);
  AddRaw(*data.LoadedData, "1.5", "3");
  AddRaw(*data.LoadedData, "2", "4");
  // The record at 1.5 lies on the start of the range and is kept as 1.5-1.5 instead of counting as
  // the neighbour above. No record follows depth 2, so the list ends there and is not stretched to
  // 3.
  ASSERT_TRUE(CalcSONPic(data, {}, 1.5, 3, false));
  EXPECT_EQ(PicRows(data.SONPics), (std::vector<TPicRow>{{1.5, 1.5, 3, true}, {1.5, 2, 4, true}}));
}

TEST_F(DataSequenceDataTest, ValueTextsSignsMacrosAndAngles) {
  struct Case {
    const char* value;
    bool macro;
    double wert;
    bool valid;
    const char* text;
  };
  // A leading sign is dropped for the number but stays in the text, and a comma is read as a
  // decimal point: ">2,5" gives 2.5. Every row holds the macro "M", yet it replaces the text only
  // where the first option is set, and the number 7 stays as it is.
  for (const Case& c : {Case{"<0.5", false, 0.5, true, "<0.5"}, Case{">2,5", false, 2.5, true, ">2,5"},
                        Case{"", false, 0, false, ""}, Case{"abc", false, 0, false, "abc"},
                        Case{"7", true, 7, true, "M"}}) {
    SCOPED_TRACE(c.value);
    TDataSequenceObjectData data("I1", 0);
    AddRaw(*data.LoadedData, "1", c.value, "M", "45");
    ASSERT_TRUE(CalcSONPic(data, {c.macro, true}, 0, 0, true));
    const TSVO_DataSeqPic& pic = *data.SONPics.At(0);
    EXPECT_EQ(pic.Wert, c.wert);
    EXPECT_EQ(pic.WertOK, c.valid);
    EXPECT_EQ(pic.TheText, c.text);
    EXPECT_EQ(pic.Angle, 45);
  }
}

TEST_F(DataSequenceDataTest, ValuesAtOneDepthLinkByPosition) {
  TDataSequenceObjectData data("I1", 0);
  AddRaw(*data.LoadedData, "1", "1");
  AddRaw(*data.LoadedData, "2", "2");
  AddRaw(*data.LoadedData, "2", "3");
  AddRaw(*data.LinkedData, "1", "100");
  AddRaw(*data.LinkedData, "2", "200");
  // This depth differs from 2 only by rounding noise and must still count as 2. The second loaded
  // value at 2 then pairs with the second linked one, 300; an exact comparison would leave it
  // without a partner.
  AddRaw(*data.LinkedData, "2.0000000000001", "300");
  ASSERT_TRUE(CalcSONPic(data, {}, 0, 0, true));
  std::vector<std::pair<double, bool>> linked;
  for (const TSVO_DataSeqPic* pic : data.SONPics) linked.emplace_back(pic->SecWert, pic->SecWertOK);
  EXPECT_EQ(linked, (std::vector<std::pair<double, bool>>{{100, true}, {200, true}, {300, true}}));
}

// The neighbours above and below a range take the first linked record at their depth; a depth
// without one keeps what the range held, a linked text that is no number is found but not valid.
TEST_F(DataSequenceDataTest, TheRangeNeighboursAndPicturesTakeTheirLinkedValues) {
  TDataSequenceObjectData data("I1", 0);
  for (const char* depth : {"1", "2", "3", "4", "5"}) AddRaw(*data.LoadedData, depth, depth);
  // Depth 1 has two linked records and the first, 10, counts. Depths 2 and 4 have none and depth 3
  // has no number, so their pictures stay at 0 and invalid. The last picture is cut at 4.5 but
  // belongs to the record at 5, so it takes 50 from "<50", as does the neighbour below.
  for (const auto& [depth, value] : std::vector<std::pair<const char*, const char*>>{
           {"1", "10"}, {"1", "11"}, {"3", "x"}, {"5", "<50"}})
    AddRaw(*data.LinkedData, depth, value);
  ASSERT_TRUE(CalcSONPic(data, {}, 1.5, 4.5, false));
  const TSVO_DataSeqRangeInfo& range = data.SONPics.RangeInfo;
  EXPECT_EQ(range.BeforeRangeSecValue, 10);
  EXPECT_TRUE(range.BeforeRangeSecFnd);
  EXPECT_EQ(range.AfterRangeSecValue, 50);
  EXPECT_TRUE(range.AfterRangeSecFnd);
  std::vector<std::tuple<double, double, bool>> rows;
  for (const TSVO_DataSeqPic* pic : data.SONPics) rows.emplace_back(pic->LG, pic->SecWert, pic->SecWertOK);
  EXPECT_EQ(rows, (std::vector<std::tuple<double, double, bool>>{{2, 0, false}, {3, 0, false}, {4, 0, false},
                                                                  {4.5, 50, true}}));
}

TEST_F(DataSequenceDataTest, LinkedValuesOfTablesOutOfDepthOrder) {
  TDataSequenceObjectData data("I1", 0);
  // Each top is the depth of the row before, even when that is deeper: the rows 3, 1, 2, 2 give
  // 0-3, 3-1, 1-2 and 2-2. The list orders them by top, which puts 3-1 last. The two linked
  // records at 2 are not adjacent in their table and still pair in their order, 21 and then 22.
  for (const char* depth : {"3", "1", "2", "2"}) AddRaw(*data.LoadedData, depth, "1");
  for (const auto& [depth, value] : std::vector<std::pair<const char*, const char*>>{
           {"2", "21"}, {"3", "30"}, {"1", "10"}, {"2", "22"}})
    AddRaw(*data.LinkedData, depth, value);
  ASSERT_TRUE(CalcSONPic(data, {}, 0, 0, true));
  std::vector<std::tuple<double, double, double>> rows;
  for (const TSVO_DataSeqPic* pic : data.SONPics) rows.emplace_back(pic->HG, pic->LG, pic->SecWert);
  EXPECT_EQ(rows, (std::vector<std::tuple<double, double, double>>{{0, 3, 30}, {1, 2, 21}, {2, 2, 22}, {3, 1, 10}}));
}

TEST_F(DataSequenceDataTest, ValuesFromADataSequenceTable) {
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  // The two leading fields put the value at index 2 and the depth at index 3, the indexes written
  // below.
  for (const char* name : {"A", "B", "SNDVALUE", "DEPTH"}) source->GetFieldDefs()->AddField(name, "C", 30, 0);
  for (const auto& [depth, value] : std::vector<std::pair<const char*, const char*>>{
           {"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}}) {
    TGClass_Record* row = source->AppendRecord();
    row->SetValue(2, value);
    row->SetValue(3, depth);
  }
  auto dest = CreateRawTable();
  // The filter rejects depth 2. An empty record 0.001 above the next accepted depth, at 2.999,
  // fills the hole; without it the value at 3 would reach up to depth 1. Depth 0 is moved to
  // 0.0001.
  AddValuesFromSndTable(*dest, *source, [](double d) { return d != 2; });
  std::vector<std::pair<double, std::string>> rows;
  for (std::int32_t i = 0; i < dest->GetRecordCount(); ++i)
    rows.emplace_back(dest->GetRecord(i)->GetValueReal(0), dest->GetRecord(i)->GetValue(1));
  EXPECT_EQ(rows, (std::vector<std::pair<double, std::string>>{{0.0001, "1"}, {1, "2"}, {2.999, ""}, {3, "4"}}));
  EXPECT_EQ(dest->GetRecord(2)->GetValue(0), "2.9990");
}

TEST_F(DataSequenceDataTest, GapsAreCutAtTheDistanceAndEveryPictureIsSplitOnce) {
  struct Case {
    double distance;
    std::vector<TPicRow> expected;
  };
  // A picture is cut when its height reaches the distance: at 1.0 the one from 1 to 2 is cut,
  // those 0.9999 high are not. The cut leaves the value on the lowest 0.001 and makes the part
  // above invalid, so 1-2 becomes 1-1.999 and 1.999-2. With 0.0 or 0.001 the remaining pieces
  // would qualify again, but the result shows that they are not cut a second time.
  const std::vector<Case> cases = {
      {1.0, {{0, 0.9999, 4, true}, {1, 1.999, 0, false}, {1.999, 2, 5, true}, {2, 2.9999, 6, true}}},
      {0.0, {{0, 0.9989, 0, false}, {0.9989, 0.9999, 4, true}, {1, 1.999, 0, false}, {1.999, 2, 5, true},
             {2, 2.9989, 0, false}, {2.9989, 2.9999, 6, true}}},
      {0.001, {{0, 0.9989, 0, false}, {0.9989, 0.9999, 4, true}, {1, 1.999, 0, false}, {1.999, 2, 5, true},
               {2, 2.9989, 0, false}, {2.9989, 2.9999, 6, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    TSVO_DataSeqPics pics;
    pics.Insert(std::make_unique<TSVO_DataSeqPic>(0, 0.9999, 4, true, "", 0));
    pics.Insert(std::make_unique<TSVO_DataSeqPic>(1, 2, 5, true, "", 0));
    pics.Insert(std::make_unique<TSVO_DataSeqPic>(2, 2.9999, 6, true, "", 0));
    SchneideLeerStellen(&pics, c.distance);
    const std::vector<TPicRow> rows = PicRows(pics);
    // Stops here on a different count, because the loop below indexes both lists together.
    ASSERT_EQ(rows.size(), c.expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      // The cut edges come from subtractions such as 2 - 0.001, so they are compared within a
      // tolerance.
      EXPECT_NEAR(std::get<0>(rows[i]), std::get<0>(c.expected[i]), 1e-9) << i;
      EXPECT_NEAR(std::get<1>(rows[i]), std::get<1>(c.expected[i]), 1e-9) << i;
      EXPECT_EQ(std::get<3>(rows[i]), std::get<3>(c.expected[i])) << i;
    }
  }
}

TEST_F(DataSequenceDataTest, CutDistanceByDrawTypeAndSwitches) {
  // The first argument gates the others: when false there is no distance although both switches
  // are on. Otherwise the first switch's distance, 1, goes before the second's, 2, which counts
  // only while the first is off.
  EXPECT_FALSE(CutDistance(false, true, 1, true, 2));
  EXPECT_EQ(CutDistance(true, true, 1, true, 2), 1);
  EXPECT_EQ(CutDistance(true, false, 1, true, 2), 2);
  EXPECT_FALSE(CutDistance(true, false, 1, false, 2));
}

// An object with one data sequence "Colours" whose values (field 4) are the given texts by depth.
class DataSequenceLegendTest : public DataSequenceDataTest {
 protected:
  // The members below are already built when this body runs. The type names both tables, so they
  // are added before it, and the object is initialised from the finished definitions. The loaded
  // flag is set by hand because the rows come from AddColours.
  DataSequenceLegendTest() {
    AddTable(*FDefinitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"});
    AddTable(*FDefinitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    AddType(*FDefinitions, "DSQTYPE", {"SNDREG", "SNDDAT"});
    FObject->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, "DSQTYPE");
    FObject->TTABS_CreateTempTableSet(CatT_DataSequence);
    FObject->DataSeqDataLoaded = true;
  }

  void AddColours(const std::vector<std::pair<const char*, const char*>>& ARows) {
    TGClass_Table* table = FObject->DATASEQ_TableNeeded("Colours");
    for (const auto& [depth, colour] : ARows) {
      TGClass_Record* row = table->AppendRecord();
      // Indexes 3 and 4 are DEPTH and SNDVALUE in the field list of SNDDAT above.
      row->SetValue(3, depth);
      row->SetValue(4, colour);
    }
  }

  // Pictures ending at these depths, each coloured 1 so that an untouched one shows.
  TDataSequenceSeriesData& Pictures(const std::vector<double>& ABottoms) {
    TDataSequenceObjectData& object = FSeries.AddObjectData("I1", 0);
    double top = 0;
    for (const double bottom : ABottoms) {
      // The list takes ownership, and Insert returns the picture now in it, which is how the
      // colour is set after the hand-over.
      object.SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(top, bottom, 0, true, "", 0))->PicColor = 1;
      top = bottom;
    }
    return FSeries;
  }

  // Reads the first object only and needs it to exist, so Pictures has to be called before.
  std::vector<std::uint32_t> Colours() const {
    std::vector<std::uint32_t> colours;
    for (const TSVO_DataSeqPic* pic : FSeries.ObjectData.front()->SONPics) colours.push_back(pic->PicColor);
    return colours;
  }

  // Declared before FObject and so destroyed after it, which keeps the definitions alive for as
  // long as the object initialised with them.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::unique_ptr<TGClass_VarnikObject> FObject = TGClass_VarnikObject::Empty_Create();
  TDataSequenceSeriesData FSeries;
};

TEST_F(DataSequenceLegendTest, PicturesTakeTheColourOfTheRecordAtTheirBottom) {
  // Depth 5 holds an empty record before a valued one: the valued one counts, as a look-up by
  // depth gives it.
  AddColours({{"1", "255"}, {"2", "1,6"}, {"3", "red"}, {"4", ""}, {"5", ""}, {"5.000", "7"}, {"7", "2.5"}});
  Pictures({1, 2, 3, 4, 5, 6, 7});
  // The sequence name matches without regard to case. Colour texts are rounded to whole numbers:
  // "1,6" gives 2, and "2.5" also gives 2, as a half goes to the even neighbour. A text that is no
  // number, an empty one, and depth 6 without a record all give white.
  CalculateSeriesLegend(FSeries, "colours", FObject.get());
  constexpr std::uint32_t white = 16777215;
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{255, 2, white, white, 7, white, 2}));
}

TEST_F(DataSequenceLegendTest, NothingIsColouredWithoutObjectSequenceOrPictures) {
  AddColours({{"1", "255"}});
  Pictures({1});
  // Without an object, with an unknown name or with an empty one the picture keeps its 1. It does
  // not turn white, which is reserved for a sequence that exists but has no colour at that depth.
  CalculateSeriesLegend(FSeries, "Colours", nullptr);
  CalculateSeriesLegend(FSeries, "Other", FObject.get());
  CalculateSeriesLegend(FSeries, "", FObject.get());
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{1}));
  TDataSequenceSeriesData empty;
  CalculateSeriesLegend(empty, "Colours", FObject.get());
  EXPECT_TRUE(empty.ObjectData.empty());
}

TEST_F(DataSequenceLegendTest, ACancelledRequestStopsTheColouring) {
  AddColours({{"1", "255"}, {"2", "256"}});
  Pictures({1, 2});
  const TVDORequestCancelScope scope;
  // Cancelled inside the scope and before the call. Even the first picture keeps its 1, so the
  // request is checked before any colour is written.
  CancelCurrentRequest();
  CalculateSeriesLegend(FSeries, "Colours", FObject.get());
  EXPECT_EQ(Colours(), (std::vector<std::uint32_t>{1, 1}));
}

TEST_F(DataSequenceLegendTest, TheSeriesUsesItsCurveLegendsSequence) {
  AddColours({{"1", "255"}});
  auto serie = TG_Varnik::CreateRoot<TGClass_DataSeqSerie>();
  auto data = std::make_shared<TDataSequenceSeriesData>();
  data->AddObjectData("I1", 0).SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(0, 1, 0, true, "", 0));
  // The pointer is shared and not moved, so the colour written through the series can be read back
  // from data below.
  serie->SetSeriesData(data);
  serie->Graphic()->Curve()->CurveLegend()->SetDataSequenceParam("Colours");
  CalculateSeriesLegend(*serie, FObject.get());
  EXPECT_EQ(data->ObjectData.front()->SONPics.At(0)->PicColor, 255u);
}

// Series with pictures of these texts; the peak font larger than the table font.
class DataSequenceTextWidthTest : public DataSequenceDataTest {
 protected:
  TGClass_DataSeqSerie& AddSerie(TDataSeqDrawType ADrawType, const std::vector<std::string>& ATexts) {
    auto* serie = static_cast<TGClass_DataSeqSerie*>(
        FSeries->AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass()));
    serie->Graphic()->SetDrawType(ADrawType);
    serie->Graphic()->Tabelle()->Schriftart()->SetFontSize(10);
    // Twice the size of the table font, so that a width measured in the wrong font cannot pass.
    serie->Graphic()->Ausreisser()->Schriftart()->SetFontSize(20);
    auto data = std::make_shared<TDataSequenceSeriesData>();
    TDataSequenceObjectData& object = data->AddObjectData("I1", 0);
    double top = 0;
    for (const std::string& text : ATexts) {
      object.SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(top, top + 1, 0, true, text, 0));
      top += 1;
    }
    serie->SetSeriesData(data);
    return *serie;
  }

  // Measures with the same font and world as the code under test, so the expected widths need no
  // fixed numbers and hold for whatever font is found.
  std::int32_t Width(const TGClass_DataSeqSerie& ASerie, bool APeakFont, std::string_view AText) const {
    const TGClass_DataSeqGraphic& graphic = *ASerie.Graphic();
    const TGClass_Font* font = APeakFont ? graphic.Ausreisser()->Schriftart() : graphic.Tabelle()->Schriftart();
    std::int32_t width = 0, height = 0;
    font->GetTextExtend(FWorld, AText, width, height);
    return width;
  }

  const TWO_System FWorld = TWO_System::CreatePage(1000, 1000);
  std::unique_ptr<TGClass_DataSeqSeries> FSeries = TG_Varnik::CreateRoot<TGClass_DataSeqSeries>();
};

TEST_F(DataSequenceTextWidthTest, TheLongestTextAsEightsInTheTableAndPeakFonts) {
  // "<1,5ä" is five characters in six bytes.
  const TGClass_DataSeqSerie& curve = AddSerie(dsqdt_Curve, {"12", "<1,5ä", ""});
  const TGClass_DataSeqSerie& table = AddSerie(dsqdt_table, {"1234567"});
  const TGClass_DataSeqSerie& blank = AddSerie(dsqdt_Curve, {"", ""});
  const TGClass_DataSeqSerie& none = AddSerie(dsqdt_Curve, {});
  // Guards for the cases below: if five and six eights, or the two fonts, were equally wide,
  // counting bytes instead of characters or mixing up the fonts would go unnoticed.
  ASSERT_LT(Width(curve, false, "88888"), Width(curve, false, "888888"));
  ASSERT_LT(Width(curve, false, "88888"), Width(curve, true, "88888"));
  struct Case {
    const TGClass_DataSeqSerie* serie;
    std::int32_t values, peaks;
  };
  for (const Case& c : {Case{&curve, Width(curve, false, "88888"), Width(curve, true, "88888")},
                        Case{&table, Width(table, false, "8888888"), 0}, Case{&blank, 0, 0}, Case{&none, 0, 0}}) {
    // Starts at -1 so that an expected 0 proves the results were written, also for a series
    // without texts or pictures.
    std::int32_t values = -1, peaks = -1;
    GetMaxTxtLen(*c.serie, FWorld, values, peaks);
    EXPECT_EQ(std::make_pair(values, peaks), std::make_pair(c.values, c.peaks)) << c.serie->DrawType();
  }
  // The list: the table's longer values, the curve's peaks.
  std::int32_t values = -1, peaks = -1;
  GetMaxTxtLen(*FSeries, FWorld, values, peaks);
  EXPECT_EQ(values, Width(table, false, "8888888"));
  EXPECT_EQ(peaks, Width(curve, true, "88888"));
}

struct TStackFixture {
  explicit TStackFixture(const std::vector<std::vector<std::pair<double, double>>>& ASeries) {
    for (const auto& values : ASeries) {
      // The list keeps plain pointers to these series. Each sits in its own unique_ptr, so its
      // address holds while the vector grows, and data must live as long as list is used.
      auto& series = *data.emplace_back(std::make_unique<TDataSequenceSeriesData>());
      TDataSequenceObjectData& object = series.AddObjectData("I", 0);
      for (const auto& [depth, value] : values)
        object.SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(depth - 1, depth, value, true, "", 0));
      list.Series.push_back(&series);
    }
  }
  std::vector<double> ValuesAt(size_t s) const {
    std::vector<double> values;
    for (const TSVO_DataSeqPic* pic : data[s]->ObjectData.front()->SONPics) values.push_back(pic->Wert);
    return values;
  }
  std::vector<std::unique_ptr<TDataSequenceSeriesData>> data;
  TDataSequenceSeriesList list;
};

TEST_F(DataSequenceDataTest, StackingSharesAndDropsIncompleteDepths) {
  for (const auto& [stapel100, expected] : std::vector<std::pair<bool, std::vector<double>>>{
           {false, {10, 8, 5}}, {true, {100, 80, 50}}}) {
    // At depth 1 the values are 2, 3 and 5. Each series gets its own value plus those of the
    // series after it: 10, 8 and 5, or as shares of the total 10, 100, 80 and 50. Depth 2 is
    // missing in the middle series and is therefore removed from the other two.
    TStackFixture fixture({{{1, 2}, {2, 1}}, {{1, 3}}, {{1, 5}, {2, 1}}});
    fixture.list.CalcStapel(stapel100);
    EXPECT_EQ((std::vector<double>{fixture.ValuesAt(0)[0], fixture.ValuesAt(1)[0], fixture.ValuesAt(2)[0]}),
              expected);
    EXPECT_EQ(fixture.ValuesAt(0).size(), 1u);
    EXPECT_EQ(fixture.ValuesAt(2).size(), 1u);
  }
}

TEST_F(DataSequenceDataTest, StackingPairsPicturesOfOneDepthInListOrder) {
  // The second series is inserted as 3, 5, 6 but lists as 3, 6, 5, since the 6 ends at depth 1 too
  // and equal tops keep their order of insertion. The first series then adds up by position within
  // a depth: 2+3, 4+6 and 1+5.
  TStackFixture fixture({{{1, 2}, {1, 4}, {2, 1}}, {{1, 3}, {2, 5}, {1, 6}}});
  fixture.list.CalcStapel(false);
  EXPECT_EQ(fixture.ValuesAt(0), (std::vector<double>{5, 10, 6}));
  EXPECT_EQ(fixture.ValuesAt(1), (std::vector<double>{3, 6, 5}));
}

TEST_F(DataSequenceDataTest, MasterSeriesRangesAndElevations) {
  TStackFixture fixture({{{1, 2}, {3, 4}}, {{5, -1}}, {{5, 7}}});
  TSVO_DataSeqPics* master = nullptr;
  // Two series reach depth 5 and the first only 3; of the equal ones the earlier, index 1, is
  // taken.
  EXPECT_EQ(fixture.list.GetMasterSerie(master), 1);
  EXPECT_EQ(master, &fixture.data[1]->ObjectData.front()->SONPics);
  fixture.data[0]->ObjectData.front()->MinValue = 2;
  fixture.data[0]->ObjectData.front()->MaxValue = 4;
  fixture.data[1]->ObjectData.front()->MinValue = -1;
  fixture.data[1]->ObjectData.front()->MaxValue = -1;
  // A series without objects must be skipped: the range below then spans the other two, with -1
  // from the second and 4 from the first.
  fixture.data[2]->ObjectData.clear();
  double low = 0, high = 0;
  fixture.list.CalcMinMaxValues(low, high);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, 4);
  fixture.data[0]->ObjectData.front()->Elevation = 10;
  EXPECT_EQ(fixture.list.FirstSeriesElevation(), 10);
  // The depths move by 12 - 10 = 2, so the bottoms 1 and 3 become 3 and 5 and the top 2 becomes 4.
  // A top of 0 stays at 0, so the first picture grows instead of moving.
  fixture.list.CalcElevations(12);
  EXPECT_EQ(PicRows(fixture.data[0]->ObjectData.front()->SONPics),
            (std::vector<TPicRow>{{0, 3, 2, true}, {4, 5, 4, true}}));

  TDataSequenceSeriesList empty;
  // An empty list overwrites the earlier -1 and 4 with zeros. The depth range behaves differently:
  // it comes back with the low end above the high end, which a caller has to recognise as no
  // range.
  empty.CalcMinMaxValues(low, high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(0.0, 0.0));
  EXPECT_EQ(empty.GetMasterSerie(master), -1);
  empty.CalculateMinMaxDepth(low, high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(1.7e38, -1.7e38));
}

}  // namespace
}  // namespace varnik
