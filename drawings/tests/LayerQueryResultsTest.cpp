// Result layers of layer queries: execute results and their uniqueness, detail values and their
// aggregation, the styles of a layer sign and the classification, packet, sequence and
// geothermic signs with their record texts.
#include "drawings/layerqueries/LayerQueryResults.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ValueLists.h"
#include "drawings/layerqueries/LayerQueryModel.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/legends/RangeLegend.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescLayers.h"

namespace varnik {
namespace {

// Appends the outcome of one layer classification. The order of the calls matters, since the first
// true one supplies a layer's main ID. By default the entry has no usable expression value.
void AddCalculated(TSVO_QSSchicht& layer, std::uint16_t id, bool isTrue, double value = 0, bool error = true) {
  auto calculated = std::make_unique<TSVQ_CalculatedSingleLayer>();
  calculated->LayerID = id;
  calculated->LayerTrue = isTrue;
  calculated->ExprValue = value;
  calculated->ExprErr = error;
  // The collection takes over the object, hence release.
  layer.CalcLay.CalculatedLayers.Add(calculated.release());
}

// "index/quantity" of each main sign.
std::string Signs(const TLayerSign& sign) {
  std::string text;
  // Reads just the first MainSignsC entries; what the array holds beyond them is of no interest.
  for (std::int32_t i = 0; i < sign.MainSignsC; ++i) {
    if (!text.empty()) text += ' ';
    text += std::to_string(sign.MainSigns[static_cast<std::size_t>(i)].Index) + "/" +
            std::to_string(sign.MainSigns[static_cast<std::size_t>(i)].Quantity);
  }
  return text;
}

// Both ends are included, and the bars stand between the fields: three empty fields read "||".
std::string Values(const TGClass_Record& record, std::int32_t from, std::int32_t to) {
  std::string text;
  for (std::int32_t i = from; i <= to; ++i) text += (i > from ? "|" : "") + record.GetValue(i);
  return text;
}

// Shares a small set of definitions: layers 1 to 5 with signs 11 to 15, packet 7 with sign 21 and
// sequence 9 with sign 31. A sign number in an expected text therefore tells which definition it
// came from.
class LayerQueryResultsTest : public TDrawingTest {
 protected:
  LayerQueryResultsTest() : TDrawingTest("layerquery-results") {
    structure->GetDescription()->SetTab_Type(2);
    std::uint16_t number = 1;
    // Three fields take the record columns 0 to 2, so the classification texts are expected right
    // behind them in columns 3 to 5.
    for (const char* field : {"DEPTHFROM", "DEPTHTO", "PETRO"})
      structure->GetFieldDefs()->AddField(field, "C", 40, 0, number++, 0, "");
    for (std::uint16_t id = 1; id <= 5; ++id) AddLayer(id, "L" + std::to_string(id), 10 + id);
    TGClass_SVQ_Paket* paket = AddPaket(7, "Sands", 21);
    // Layer 3 is left out on purpose: DetailValuesOfThePacketsLayers needs a true layer that
    // doesn't belong to the packet.
    paket->LayerList()->AddID(1);
    paket->LayerList()->AddID(2);
    AddFolge(9, "Series", 31);
  }

  TGClass_SVQ_Layer* AddLayer(std::uint16_t id, const std::string& name, std::int32_t sign) {
    auto* layer = static_cast<TGClass_SVQ_Layer*>(query->Definitions()->Layers()->AddClassToCollection(
        TGClass_SVQ_Layer::StaticVarnikClass()));
    layer->SetLayerID(id);
    layer->SetLayerName(name);
    // The two colours are the same for all signs and reappear in the checks of SignColor and
    // BackColor.
    layer->LayerSign()->SetVectorSign("TEST.SGN", sign, 0x10, 0x20, 0);
    return layer;
  }
  TGClass_SVQ_Paket* AddPaket(std::uint16_t id, const std::string& name, std::int32_t sign) {
    auto* paket = static_cast<TGClass_SVQ_Paket*>(query->Definitions()->Pakete()->AddClassToCollection(
        TGClass_SVQ_Paket::StaticVarnikClass()));
    paket->SetPaketID(id);
    paket->SetPaketName(name);
    paket->PaketSign()->SetVectorSign("TEST.SGN", sign, 0x10, 0x20, 0);
    return paket;
  }
  void AddFolge(std::uint16_t id, const std::string& name, std::int32_t sign) {
    auto* folge = static_cast<TGClass_SVQ_Folge*>(query->Definitions()->Folgen()->AddClassToCollection(
        TGClass_SVQ_Folge::StaticVarnikClass()));
    folge->SetFolgeID(id);
    folge->SetFolgeName(name);
    folge->FolgeSign()->SetVectorSign("TEST.SGN", sign, 0x10, 0x20, 0);
  }

  // These initialisers run before the constructor body, which already fills the query and the
  // structure.
  std::unique_ptr<TGClass_SVQ_LayerQuery> query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  std::unique_ptr<TGClass_TableStructure> structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  std::unique_ptr<TGClass_Record> record = TG_Varnik::CreateRoot<TGClass_Record>();
};

// Quantities depend on the number of styles: one gives 1, two give 3 each, three give 3, 4 and 4,
// four give 4 each. Styles after the fourth are dropped, so six look like four.
TEST(LayerQueryResultSigns, AtMostFourStylesWithQuantitiesByCount) {
  const struct {
    int Styles;
    const char* Expected;
  } cases[] = {
      {0, ""}, {1, "1/1"}, {2, "1/3 2/3"}, {3, "1/3 2/4 3/4"}, {4, "1/4 2/4 3/4 4/4"}, {6, "1/4 2/4 3/4 4/4"},
  };
  for (const auto& c : cases) {
    TLayerSign sign;
    for (int i = 1; i <= c.Styles; ++i) TSVO_QSSchicht::AddOneStyle(i, 0x10, 0x20, sign);
    // Comes after all styles are added, because the quantities follow from the final count.
    TSVO_QSSchicht::MakeResultSign(sign);
    EXPECT_EQ(Signs(sign), c.Expected) << c.Styles;
    // Without styles there is no first entry to look at.
    if (c.Styles > 0) {
      EXPECT_EQ(sign.MainSigns[0].SignColor, 0x10u);
      EXPECT_EQ(sign.MainSigns[0].BackColor, 0x20u);
    }
  }
}

TEST(LayerQueryResultValues, AggregationByFormat) {
  // The mean (4 + 1 + 7) / 3 happens to equal the first value, so this list can't tell the two
  // apart; the reversed one below does.
  const std::vector<double> values = {4, 1, 7};
  const struct {
    const char* Format;
    double Expected;
  } cases[] = {{"MEAN", 4}, {"mean", 4}, {"Min", 1}, {"MAX", 7}, {"sum", 12}, {"AVG", 4}, {"", 4}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TSVO_QSSchicht::CalcGenDetailValue(values, c.Format), c.Expected) << c.Format;
  const std::vector<double> reversed = {7, 1, 4};
  // An unknown format takes the first value, 7; the mean would be 4.
  EXPECT_DOUBLE_EQ(TSVO_QSSchicht::CalcGenDetailValue(reversed, "AVG"), 7);
  EXPECT_DOUBLE_EQ(TSVO_QSSchicht::CalcGenDetailValue({}, "MAX"), 0);
  // The maximum has to start from a value of the list: starting from 0 would give 0 here.
  EXPECT_DOUBLE_EQ(TSVO_QSSchicht::CalcGenDetailValue({-3, -5}, "MAX"), -3);
}

TEST_F(LayerQueryResultsTest, ExecuteResultsAndTheirUniqueness) {
  // A result starts as unique but with an expression error, so a value counts only after a
  // calculation has succeeded.
  const TSVO_VLQExeResult fresh;
  EXPECT_EQ(fresh.VLQExecuteResult.MainID, 0);
  EXPECT_TRUE(fresh.VLQExecuteResult.Unique);
  EXPECT_TRUE(fresh.VLQExecuteResult.ExprError);
  EXPECT_EQ(fresh.VLQExecuteResult.PLayerRecord, nullptr);

  TSVO_QSSchicht one;
  one.HG = 1;
  one.LG = 3;
  // The false classification comes first to show that it is passed over and doesn't affect
  // uniqueness.
  AddCalculated(one, 4, false);
  AddCalculated(one, 2, true, 1.5, false);
  TSVO_QSSchicht two;
  two.HG = 3;
  two.LG = 6;
  AddCalculated(two, 1, true);
  AddCalculated(two, 2, true);

  // Used for both layers, so the second call must overwrite ID and uniqueness of the first.
  TSVO_VLQExecuteResult result;
  one.GetExecuteResult(result);
  EXPECT_EQ(result.MainID, 2);
  EXPECT_TRUE(result.Unique);
  EXPECT_DOUBLE_EQ(result.ExprValue, 1.5);
  EXPECT_FALSE(result.ExprError);
  EXPECT_DOUBLE_EQ(result.SLG, 3);
  two.GetExecuteResult(result);
  // Of the true classifications 1 and 2 the one added first gives the ID; having two of them makes
  // the result not unique.
  EXPECT_EQ(result.MainID, 1);
  EXPECT_FALSE(result.Unique);

  // Returns an owning pointer. The temporary list lives until the end of the full expression, so
  // dereferencing it inside the call works.
  const auto ids = [](std::vector<std::uint32_t> values) {
    auto list = TG_Varnik::CreateRoot<TGClass_IDList>();
    list->AddIDs(values);
    return list;
  };
  EXPECT_TRUE(two.IsOneTrueLayerIDInList(*ids({2})));
  EXPECT_FALSE(two.IsOneTrueLayerIDInList(*ids({4})));
  // Layer two is true for 1 and 2, and 1 is missing from this list. Extra or reordered entries
  // would do no harm.
  EXPECT_FALSE(two.AllTrueLayerIDsInList(*ids({2})));
  EXPECT_TRUE(two.AllTrueLayerIDsInList(*ids({2, 1})));
  // A layer without any true classification counts as not contained, though "all of none" could
  // also be read as true.
  EXPECT_FALSE(TSVO_QSSchicht().AllTrueLayerIDsInList(*ids({1})));

  // A packet occurrence standing for a layer that is not unique is not unique either.
  TSVO_QSSchicht paket;
  paket.PaketID = 7;
  paket.PaketExprValue = 2.5;
  paket.PaketExprError = false;
  paket.AddExecuteResultToGenDetails(one);
  paket.GetGeneralResult(result);
  EXPECT_EQ(result.MainID, 7);
  EXPECT_TRUE(result.Unique);
  // The value is the packet's own 2.5 and not the 1.5 of the layer behind it.
  EXPECT_DOUBLE_EQ(result.ExprValue, 2.5);
  paket.AddExecuteResultToGenDetails(two);
  paket.GetGeneralResult(result);
  EXPECT_FALSE(result.Unique);

  TSVO_QSSchicht folge;
  folge.FolgeID = 9;
  // Adds the packet as one entry, and its missing uniqueness passes on to the sequence.
  folge.AddGeneralResultToGenDetails(paket);
  folge.GetFolgeResult(result);
  EXPECT_EQ(result.MainID, 9);
  EXPECT_FALSE(result.Unique);
  // A sequence has no formula, so the packet's valid value must not appear as its result.
  EXPECT_TRUE(result.ExprError);

  // Moving leaves the source without entries.
  folge.MoveGenDetails(paket);
  // One entry from the general result plus the two moved from the packet.
  EXPECT_EQ(folge.GenDetails.size(), 3u);
  EXPECT_TRUE(paket.GenDetails.empty());
}

TEST(LayerQueryResultLayers, ListsOwnAndHandOverTheirLayers) {
  TSVO_QSchichten list;
  TSVO_QSchichten more;
  for (double top : {0.0, 2.0}) {
    auto layer = std::make_unique<TSVO_QMSchicht>();
    layer->SetHGLG(top, top + 2);
    layer->SubSchichten.push_back(std::make_unique<TSVO_QSSchicht>());
    // The list owns its layers through unique pointers, so the layer has to be moved in.
    more.Schichten.push_back(std::move(layer));
  }
  list.AddFrom(more);
  ASSERT_EQ(list.Schichten.size(), 2u);
  // AddFrom transfers the layers and doesn't copy them; the source must end up empty or two lists
  // would claim the same layers.
  EXPECT_TRUE(more.Schichten.empty());
  EXPECT_DOUBLE_EQ(list.Schichten[1]->MSchicht->RangeHG, 2);
  // The second layer runs from 2 to 4, so its thickness is 2.
  EXPECT_DOUBLE_EQ(list.Schichten[1]->RangeMaecht(), 2);
}

TEST_F(LayerQueryResultsTest, DetailValuesOfThePacketsLayers) {
  auto fieldRecord = TG_Varnik::CreateRoot<TGClass_Record>();
  fieldRecord->SetValue(2, "8.5");
  TSVO_QSSchicht layer;
  // A plain pointer: the record must live as long as the layers and details that refer to it.
  layer.PLayerRecord = fieldRecord.get();
  layer.HG = 2;
  layer.LG = 5;
  AddCalculated(layer, 1, true, 0.25, false);
  TSVO_QSSchicht other;
  other.HG = 5;
  other.LG = 6;
  AddCalculated(other, 3, true);  // not in the packet

  TSVO_QSSchicht paket;
  paket.AddExecuteResultToGenDetails(layer);
  paket.AddExecuteResultToGenDetails(other);
  const TGClass_SVQ_Paket& sands = *query->FindPaket(7);
  // With field -1 the type code picks the value: the layer from 2 to 5 gives thickness 3, and
  // elevation 100 gives 98 and 95. Code 5 yields no value at all. A field index takes precedence,
  // so the last case returns 8.5 from the record although code 2 stands for the thickness. The
  // other layer would show up as an extra value, such as 1 for its thickness.
  const struct {
    std::int32_t Type;
    std::int32_t Field;
    std::vector<double> Expected;
  } cases[] = {
      {2, -1, {3}}, {15, -1, {2}}, {16, -1, {5}}, {17, -1, {98}}, {18, -1, {95}}, {38, -1, {0.25}}, {5, -1, {}},
      {2, 2, {8.5}},
  };
  for (const auto& c : cases) {
    // Starts empty for each case, so that values of the previous one can't mix in.
    std::vector<double> values;
    paket.GetGenDetailValues(sands, c.Type, c.Field, 100, values);
    EXPECT_EQ(values, c.Expected) << c.Type;
  }
}

TEST_F(LayerQueryResultsTest, FiveTrueClassificationsGiveFourSignsAndAllTexts) {
  auto description = TG_Varnik::CreateRoot<TGClass_UGL_Description>();
  // The record's tag leads to the description, which receives the same three texts as the record
  // columns.
  record->VarnikTag = static_cast<TG_Varnik*>(description.get());
  TSVO_QSSchicht layer;
  layer.PLayerRecord = record.get();
  AddCalculated(layer, 6, true);  // no such classification: no style, no text
  // The values are 1.5, 3, 4.5, 6 and 7.5. Just the first is written as the result, while IDs and
  // names are listed for all five.
  for (std::uint16_t id = 1; id <= 5; ++id) AddCalculated(layer, id, true, id * 1.5, false);

  TLayerSign sign;
  layer.GetClassSign(*query, *structure, sign);
  // The fifth sign, 15, is dropped by the limit of four, but the texts below still name its layer.
  EXPECT_EQ(Signs(sign), "11/4 12/4 13/4 14/4");
  EXPECT_EQ(sign.MainSigns[0].SignColor, 0x10u);
  EXPECT_EQ(Values(*record, 3, 5), "1; 2; 3; 4; 5|L1; L2; L3; L4; L5|1.5000");
  EXPECT_EQ(description->VLQ_ID, "1; 2; 3; 4; 5");
  EXPECT_EQ(description->VLQ_NAME, "L1; L2; L3; L4; L5");
  EXPECT_EQ(description->VLQ_RESULT, "1.5000");

  // Without true classifications the texts of an earlier run are emptied.
  TSVO_QSSchicht none;
  none.PLayerRecord = record.get();
  AddCalculated(none, 1, false);
  // Sign and record are still filled from the first layer, so the call has to clear both.
  none.GetClassSign(*query, *structure, sign);
  EXPECT_EQ(sign.MainSignsC, 0);
  EXPECT_EQ(Values(*record, 3, 5), "||");
  EXPECT_EQ(description->VLQ_ID, "");
}

TEST_F(LayerQueryResultsTest, ParameterRecordsOfPacketsSequencesAndGeothermics) {
  TSVO_QSSchicht layer;
  layer.HG = 1.25;
  layer.LG = 4;
  // Set before the layer has a packet: the value column must stay empty until PaketID is given.
  layer.PaketExprValue = 2;
  TLayerSign sign;
  auto params = TG_Varnik::CreateRoot<TGClass_Record>();
  // An old text in the ID column, which the first call has to wipe out.
  params->SetValue(0, "stale");

  // Without packet: the depths only.
  layer.GetGeneralSign(*query, sign, 100, *params);
  // The columns are ID, name, value, top, bottom, the two elevations and the thickness: 100 - 1.25
  // = 98.75, 100 - 4 = 96 and 4 - 1.25 = 2.75.
  EXPECT_EQ(Values(*params, 0, 7), "|||1.25|4.00|98.75|96.00|2.75");
  EXPECT_EQ(sign.MainSignsC, 0);

  layer.PaketID = 7;
  layer.GetGeneralSign(*query, sign, 100, *params);
  EXPECT_EQ(Values(*params, 0, 2), "7|Sands|2.0000");
  EXPECT_EQ(Signs(sign), "21/1");

  layer.FolgeID = 9;
  layer.GetFolgeSign(*query, sign, 100, *params);
  // The sequence's ID and name replace those of packet 7, which is still set on the layer, and the
  // packet's 2.0000 must disappear from the value column.
  EXPECT_EQ(Values(*params, 0, 3), "9|Series||1.25");
  EXPECT_EQ(Signs(sign), "31/1");

  auto legend = TG_Varnik::CreateRoot<TGClass_RangeLegendItems>();
  auto* range = static_cast<TGClass_RangeLegendItem*>(
      legend->AddClassToCollection(TGClass_RangeLegendItem::StaticVarnikClass()));
  range->SetMinValue(10);
  range->SetMaxValue(20);
  range->Sign()->SetVectorSign("TEST.SGN", 41, 0x10, 0x20, 0);
  // A sign requires a legend, a value within 10 to 20 and no error; each of the last three cases
  // breaks one of these conditions.
  const struct {
    double Value;
    bool Error;
    const TGClass_RangeLegendItems* Legend;
    const char* Signs;
  } cases[] = {
      {15, false, legend.get(), "41/1"}, {25, false, legend.get(), ""}, {15, true, legend.get(), ""},
      {15, false, nullptr, ""},
  };
  for (const auto& c : cases) {
    layer.GeothermicValue = c.Value;
    // Twice the value, to show that the legend is searched with one number and the text is written
    // from the other: 15 picks the sign, 30.0000 is printed.
    layer.GeothermicValueText = c.Value * 2;
    layer.GeothermicValueError = c.Error;
    layer.GetGeothermicSign(c.Legend, sign, 100, *params);
    EXPECT_EQ(Signs(sign), c.Signs) << c.Value;
    // The text is written even when there is no sign, and the ID and name of the sequence from the
    // step before are emptied.
    EXPECT_EQ(Values(*params, 0, 2), "||" + std::to_string(static_cast<int>(c.Value * 2)) + ".0000");
  }
}

}  // namespace
}  // namespace varnik
