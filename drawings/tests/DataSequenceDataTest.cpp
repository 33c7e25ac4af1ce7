// Run-time series data: raw values into pictures inside and outside a range, linked values by
// position at one depth, values from a data-sequence table, gap cutting, stacking and ranges.
#include "drawings/dataseq/DataSequenceData.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "drawings/tests/support/DrawingTestClasses.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {
namespace {

class DataSequenceDataTest : public TDrawingTest {
 protected:
  DataSequenceDataTest() : TDrawingTest("dataseqdata") {}
};

void AddRaw(TGClass_Table& ATable, const std::string& ADepth, const std::string& AValue,
            const std::string& AMacro = "", const std::string& AAngle = "") {
  TGClass_Record* row = ATable.AppendRecord();
  row->SetValue(kRawDepthField, ADepth);
  row->SetValue(kRawValueField, AValue);
  row->SetValue(kRawMacroField, AMacro);
  row->SetValue(kRawAngleField, AAngle);
}

using TPicRow = std::tuple<double, double, double, bool>;  // top, bottom, value, valid

std::vector<TPicRow> PicRows(const TSVO_DataSeqPics& APics) {
  std::vector<TPicRow> rows;
  for (const TSVO_DataSeqPic* pic : APics) rows.emplace_back(pic->HG, pic->LG, pic->Wert, pic->WertOK);
  return rows;
}

TEST_F(DataSequenceDataTest, PicturesOfDepths124AutomaticAndInARange) {
  TDataSequenceObjectData data("I1", 0);
  AddRaw(*data.LoadedData, "1", "10");
  AddRaw(*data.LoadedData, "2", "20");
  AddRaw(*data.LoadedData, "4", "x");
  ASSERT_TRUE(CalcSONPic(data, {}, 0, 0, true));
  EXPECT_EQ(PicRows(data.SONPics),
            (std::vector<TPicRow>{{0, 1, 10, true}, {1, 2, 20, true}, {2, 4, 0, false}}));
  EXPECT_EQ(data.MinValue, 10);
  EXPECT_EQ(data.MaxValue, 20);

  data.SONPics.FreeAll();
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
  EXPECT_EQ(range.AfterRangeDepth, 4);
  EXPECT_FALSE(range.AfterRangeFnd);
}

TEST_F(DataSequenceDataTest, DepthEqualToVonGivesAZeroHeightPicture) {
  TDataSequenceObjectData data("I1", 0);
  AddRaw(*data.LoadedData, "1.5", "3");
  AddRaw(*data.LoadedData, "2", "4");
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
  AddRaw(*data.LinkedData, "2.0000000000001", "300");
  ASSERT_TRUE(CalcSONPic(data, {}, 0, 0, true));
  std::vector<std::pair<double, bool>> linked;
  for (const TSVO_DataSeqPic* pic : data.SONPics) linked.emplace_back(pic->SecWert, pic->SecWertOK);
  EXPECT_EQ(linked, (std::vector<std::pair<double, bool>>{{100, true}, {200, true}, {300, true}}));
}

TEST_F(DataSequenceDataTest, ValuesFromADataSequenceTable) {
  auto source = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"A", "B", "SNDVALUE", "DEPTH"}) source->GetFieldDefs()->AddField(name, "C", 30, 0);
  for (const auto& [depth, value] : std::vector<std::pair<const char*, const char*>>{
           {"0", "1"}, {"1", "2"}, {"2", "3"}, {"3", "4"}}) {
    TGClass_Record* row = source->AppendRecord();
    row->SetValue(2, value);
    row->SetValue(3, depth);
  }
  auto dest = CreateRawTable();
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
    ASSERT_EQ(rows.size(), c.expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_NEAR(std::get<0>(rows[i]), std::get<0>(c.expected[i]), 1e-9) << i;
      EXPECT_NEAR(std::get<1>(rows[i]), std::get<1>(c.expected[i]), 1e-9) << i;
      EXPECT_EQ(std::get<3>(rows[i]), std::get<3>(c.expected[i])) << i;
    }
  }
}

TEST_F(DataSequenceDataTest, CutDistanceByDrawTypeAndSwitches) {
  EXPECT_FALSE(CutDistance(false, true, 1, true, 2));
  EXPECT_EQ(CutDistance(true, true, 1, true, 2), 1);
  EXPECT_EQ(CutDistance(true, false, 1, true, 2), 2);
  EXPECT_FALSE(CutDistance(true, false, 1, false, 2));
}

struct TStackFixture {
  explicit TStackFixture(const std::vector<std::vector<std::pair<double, double>>>& ASeries) {
    for (const auto& values : ASeries) {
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
    TStackFixture fixture({{{1, 2}, {2, 1}}, {{1, 3}}, {{1, 5}, {2, 1}}});
    fixture.list.CalcStapel(stapel100);
    EXPECT_EQ((std::vector<double>{fixture.ValuesAt(0)[0], fixture.ValuesAt(1)[0], fixture.ValuesAt(2)[0]}),
              expected);
    EXPECT_EQ(fixture.ValuesAt(0).size(), 1u);
    EXPECT_EQ(fixture.ValuesAt(2).size(), 1u);
  }
}

TEST_F(DataSequenceDataTest, MasterSeriesRangesAndElevations) {
  TStackFixture fixture({{{1, 2}, {3, 4}}, {{5, -1}}, {{5, 7}}});
  TSVO_DataSeqPics* master = nullptr;
  EXPECT_EQ(fixture.list.GetMasterSerie(master), 1);
  EXPECT_EQ(master, &fixture.data[1]->ObjectData.front()->SONPics);
  fixture.data[0]->ObjectData.front()->MinValue = 2;
  fixture.data[0]->ObjectData.front()->MaxValue = 4;
  fixture.data[1]->ObjectData.front()->MinValue = -1;
  fixture.data[1]->ObjectData.front()->MaxValue = -1;
  fixture.data[2]->ObjectData.clear();
  double low = 0, high = 0;
  fixture.list.CalcMinMaxValues(low, high);
  EXPECT_EQ(low, -1);
  EXPECT_EQ(high, 4);
  fixture.data[0]->ObjectData.front()->Elevation = 10;
  EXPECT_EQ(fixture.list.FirstSeriesElevation(), 10);
  fixture.list.CalcElevations(12);
  EXPECT_EQ(PicRows(fixture.data[0]->ObjectData.front()->SONPics),
            (std::vector<TPicRow>{{0, 3, 2, true}, {4, 5, 4, true}}));

  TDataSequenceSeriesList empty;
  empty.CalcMinMaxValues(low, high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(0.0, 0.0));
  EXPECT_EQ(empty.GetMasterSerie(master), -1);
  empty.CalculateMinMaxDepth(low, high);
  EXPECT_EQ(std::make_pair(low, high), std::make_pair(1.7e38, -1.7e38));
}

}  // namespace
}  // namespace varnik
