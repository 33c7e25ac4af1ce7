// Geothermic layer queries: the depth intervals of a log column, the run's parts above and
// below the ground water and its interval means, the LOCVAR macro's sign rule, the geothermal
// scheme's parameters and the stored form of the three classes.
#include "drawings/layerqueries/LayerQueryGeothermic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/CatalogueServices.h"
#include "catalogues/evaluation/LayerQueryMacro.h"
#include "catalogues/measurements/Formulas.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/RegistrySettings.h"
#include "drawings/layerqueries/LayerQueryObject.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/layerqueries/LayerQueryResults.h"
#include "drawings/legends/RangeLegend.h"
#include "graphics/styles/SignReferences.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LayerQueryTestTable.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "objects/location/VarnikObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Twelve significant digits are enough for the expected texts: a mean of 4/3 reads
// "1.33333333333", while whole values such as 2 read "2" without decimals.
std::string Format(double value) { return FloatToStrPoint12(value); }

// "top-bottom" per interval, comma-separated.
std::string IntervalText(const TGClass_LogLayerQueryGeothermic& options) {
  // Reads the intervals that the last PrepareIntervalls left in the options, so that call has to
  // come first. Without intervals the text is empty, which the test tables use as the expected
  // "none".
  std::string text;
  for (const auto& intervall : options.CalcIntervalls()) {
    if (!text.empty()) text += ",";
    text += Format(intervall->HG) + "-" + Format(intervall->LG);
  }
  return text;
}

class LayerQueryGeothermicTest : public TDrawingTest {
 protected:
  LayerQueryGeothermicTest() : TDrawingTest("layerquery-geothermic") {
    // The query and the object must name the same type, otherwise a run ends with vlqce_loctype.
    // RunResults changes just the object's side to provoke that.
    query->SetObjectTypeDesc("BORE");
    Info.ObjectDescriptor = "BORE";
    // "$NAME$" reads the record's field NAME.
    Info.OnTranslateRecordData = [](std::string_view macro, std::int32_t, std::string_view,
                                    const TGClass_Record* record, const TGClass_TableStructure& structure,
                                    const TLTO_CalculatedLocTypeVars&, TVarnikFieldType& type, std::string_view,
                                    TSVO_TransOpts) {
      // The macro arrives with its dollar signs: "$DEPTHTO$" becomes "DEPTHTO" and is looked up by
      // field name. The type is set to double before the lookup, so depths compare as numbers. A
      // missing record or an unknown field gives an empty text instead of an access with a
      // negative index.
      std::string name(macro);
      std::erase(name, '$');
      type = varnft_Double;
      const std::int32_t field = structure.GetFieldDefs()->FindFieldIndex(name);
      return record != nullptr && field >= 0 ? record->GetValue(field) : std::string();
    };
    options = TG_Varnik::CreateRoot<TGClass_LogLayerQueryGeothermic>();
  }

  // Layers "top-bottom", all main layers; the layer classification holds on every one of them
  // unless its bottom is listed in Unclassified.
  void Table(const std::vector<std::pair<const char*, const char*>>& layers) {
    // Replaces the table of an earlier call. Record ID and layer ID count up together from 1,
    // while the depths are stored as the given texts.
    table = NewLayerQueryTestTable("");
    int id = 0;
    for (const auto& [from, to] : layers) {
      TGClass_Record* record = table->AppendRecord();
      record->RecordID = ++id;
      record->SetValueInt(kLQLayerID, id);
      record->SetValueInt(kLQCounter, 0);
      record->SetValue(kLQDepthFrom, from);
      record->SetValue(kLQDepthTo, to);
    }
  }

  // Layer classifications (definition, result parameters "V=..."), a classification of them all
  // and a geothermic operation on it with the three formulas; the operation's ID.
  std::uint16_t Operation(const std::vector<std::pair<const char*, const char*>>& ALayers, const char* AWithout,
                          const char* AWith, const char* AUnknown) {
    // Everything is added to the current query, so a second call on the same query leaves the
    // first operation in place and returns another ID. The classification has to exist before the
    // geothermic operation, which refers to it through its ID.
    auto& classification = Add<TGClass_SVQ_Operation>(query->Execute()->Classifications());
    classification.SetOperationName("c");
    for (const auto& [def, params] : ALayers) {
      auto& layer = Add<TGClass_SVQ_Layer>(query->Definitions()->Layers());
      layer.SetLayerName("l");
      layer.SetLayerDef(def);
      // The result parameters are what a formula can read by name: with "V=4" on the matching
      // layer definition, the formula "$V$" gives 4 for that layer.
      layer.LayerResult()->SetResultParams(params);
      classification.IDs()->AddID(layer.LayerID());
    }
    auto& geothermic = Add<TGClass_SVQ_Geothermic>(query->Execute()->Geothermics());
    geothermic.SetGeothermicName("g");
    geothermic.SetBasisID(classification.OperationID());
    geothermic.SetExpressionWithoutWater(AWithout);
    geothermic.SetExpressionWithWater(AWith);
    geothermic.SetExpressionUnknownWater(AUnknown);
    return geothermic.GeothermicID();
  }
  // Short form for one layer definition without result parameters, for tests whose formulas are
  // plain constants.
  std::uint16_t Operation(const char* ADef, const char* AWithout, const char* AWith, const char* AUnknown) {
    return Operation({{ADef, ""}}, AWithout, AWith, AUnknown);
  }

  // The cast is unchecked: the collection has to create exactly the class that is asked for
  // through T. The returned reference points to the item inside the collection, so it must not
  // outlive the query.
  template <class T>
  static T& Add(TG_Varnik* collection) {
    return *static_cast<T*>(collection->AddClassToCollection(T::StaticVarnikClass()));
  }

  // With ARangeBottom above 0 in range mode over ARangeTop..ARangeBottom.
  TSVQ_ClassError Run(std::uint16_t id, double ARangeTop = 0, double ARangeBottom = 0) {
    // Results are cleared first, so Layers() shows this run alone. The query is then initialised
    // with Info as it stands now, which is why tests may change water level or object type between
    // runs. Table() must have been called before, as the table is dereferenced here.
    results = TSVO_QSchichten();
    query->SVQMain_InitLayerQueryExecute(Info);
    return query->ExecuteGeothermic(id, nullptr, *options, *table, nullptr, ARangeBottom > 0, ARangeTop,
                                    ARangeBottom, false, results);
  }

  // "top-bottom:value" per result layer, "?" for a layer without value.
  std::string Layers() const {
    // The error flag decides between "?" and a number, so a layer without value stays distinct
    // from one whose value is 0: "0-2:?" against "0-2:0".
    std::string text;
    for (const auto& layer : results.Schichten) {
      const TSVO_QSSchicht& main = *layer->MSchicht;
      if (!text.empty()) text += " ";
      text += Format(main.HG) + "-" + Format(main.LG) + ":" +
              (main.GeothermicValueError ? std::string("?") : Format(main.GeothermicValueText));
    }
    return text;
  }

  // Fixes the message language to English, because Validity compares whole message texts.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_SVQ_LayerQuery> query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  // One options object serves a whole test, so settings carry over from case to case. A case table
  // has to set every option its expected result depends on.
  std::unique_ptr<TGClass_LogLayerQueryGeothermic> options;
  std::unique_ptr<TGClass_Table> table;
  TVarnikObjectLayerQueryInfo Info;
  TSVO_QSchichten results;
};

TEST_F(LayerQueryGeothermicTest, IntervalsFromTheDisplayOptions) {
  struct TCase {
    TLayerQueryGeothermicDisplay Display;
    const char* Intervalls;
    double EndDepth;
    const char* Expected;
  };
  // In interval mode each number is the bottom of an interval that starts at the previous bottom.
  // In "10, abc, 5, 20" the text is skipped, and so is 5, since it does not lie below 10; this
  // leaves 0-10 and 10-20. The end depth of 130 adds no interval there. A single log does the
  // reverse: it ignores the list and runs from 0 to the end depth, giving nothing at 0.
  const std::vector<TCase> cases = {
      {lqgtd_Intervalls, "10, abc, 5, 20", 130, "0-10,10-20"},
      {lqgtd_Intervalls, "40,50,60,70,80,90,100,130", 130, "0-40,40-50,50-60,60-70,70-80,80-90,90-100,100-130"},
      {lqgtd_Intervalls, ",2,,2.5,0", 130, "0-2,2-2.5"},
      {lqgtd_Intervalls, "abc", 130, ""},
      {lqgtd_SingleLog, "10", 80, "0-80"},
      {lqgtd_SingleLog, "10", 0, ""},
      {lqgtd_Layers, "10", 80, ""},
  };
  for (const TCase& c : cases) {
    options->SetGeothermicDisplay(c.Display);
    options->SetIntervalls(c.Intervalls);
    options->SetEndDepth(c.EndDepth);
    // The return value tells whether at least one interval came out. The options are reused, so
    // each call must also drop the intervals of the case before.
    EXPECT_EQ(options->PrepareIntervalls(), std::string(c.Expected) != "") << c.Intervalls;
    EXPECT_EQ(IntervalText(*options), c.Expected) << c.Intervalls;
  }
}

TEST_F(LayerQueryGeothermicTest, CompleteIntervalsAndHelpfulObjects) {
  options->SetGeothermicDisplay(lqgtd_Intervalls);
  options->SetIntervalls("40,50");
  ASSERT_TRUE(options->PrepareIntervalls());
  // Bound to the intervals inside the options; a further PrepareIntervalls would rebuild the list
  // and could leave these references dangling.
  TGeothermicIntervall& upper = *options->CalcIntervalls()[0];  // 0-40
  TGeothermicIntervall& lower = *options->CalcIntervalls()[1];  // 40-50
  EXPECT_FALSE(upper.Complete());  // nothing taken yet
  // MinDepth and MaxDepth hold the span already covered by data. An interval is complete once that
  // span reaches both of its ends, here 0 and 40.
  upper.MinDepth = 0;
  upper.MaxDepth = 40;
  EXPECT_TRUE(upper.Complete());
  // Covering 42-47 of the interval 40-50 leaves two gaps, 40-42 and 47-50. The cases below depend
  // on these gaps.
  lower.MinDepth = 42;
  lower.MaxDepth = 47;
  EXPECT_FALSE(lower.Complete());
  struct TCase {
    double From, To;
    bool Expected;
  };
  // An object helps when it reaches into a gap of an incomplete interval: 40-41 fills part of the
  // upper gap and 48-60 part of the lower one. 43-46 lies within the covered span, 10-20 within a
  // complete interval, and 0-40 merely touches the gap at 40.
  for (const TCase& c : std::vector<TCase>{{40, 41, true}, {48, 60, true}, {43, 46, false}, {0, 40, false}, {10, 20, false}})
    EXPECT_EQ(options->IsHelpFullObject(c.From, c.To), c.Expected) << c.From << "-" << c.To;
}

TEST_F(LayerQueryGeothermicTest, LayerValuesAboveAndBelowTheGroundWater) {
  struct TCase {
    bool HasWater;
    double Level;
    TLayerQueryGeothermicText Text;
    const char* Expected;
  };
  // The formulas give 1 above the water, 2 below it and 3 when the water is unknown. The sum form
  // multiplies by the thickness, so the part 4-6 gives 2 * 2 = 4. A level at 0 or at 9 lies
  // outside the layer 2-6, which then stays in one piece. Without known water the level of 4.0 is
  // ignored, and the sum for 2-6 is 3 * 4 = 12.
  const std::vector<TCase> cases = {
      // A ground-water level of 4.0 splits the layer 2.0-6.0; the layer above stays whole.
      {true, 4.0, lqgtv_specific, "0-2:1 2-4:1 4-6:2"},
      {true, 4.0, lqgtv_sum, "0-2:2 2-4:2 4-6:4"},
      {true, 0, lqgtv_specific, "0-2:2 2-6:2"},
      {true, 9, lqgtv_specific, "0-2:1 2-6:1"},
      {false, 4.0, lqgtv_specific, "0-2:3 2-6:3"},
      {false, 4.0, lqgtv_sum, "0-2:6 2-6:12"},
  };
  Table({{"0", "2"}, {"2", "6"}});
  const std::uint16_t id = Operation("1=1", "1", "2", "3");
  for (const TCase& c : cases) {
    Info.HasGroundWaterLevel = c.HasWater;
    Info.GroundWaterLevel = c.Level;
    options->SetGeothermicText(c.Text);
    EXPECT_EQ(Run(id), vlqce_OK);
    EXPECT_EQ(Layers(), c.Expected) << c.Level << " " << c.HasWater;
  }
}

TEST_F(LayerQueryGeothermicTest, LayersWithoutValue) {
  struct TCase {
    const char* Def;
    const char* Formula;
    const char* Expected;
  };
  // The same formula is used for dry, wet and unknown water, so the outcome does not depend on the
  // water settings in Info.
  const std::vector<TCase> cases = {
      {"1=2", "3", "0-2:? 2-6:?"},  // no true layer classification
      {"1=1", "(1 +", "0-2:? 2-6:?"},
      {"1=1", "0", "0-2:0 2-6:0"},  // a value 0 is a value of the layer
  };
  Table({{"0", "2"}, {"2", "6"}});
  for (const TCase& c : cases) {
    // Each pass adds another operation to the same query and runs it by its own ID. The check
    // demands just that the operation was found; which other code a run without values returns is
    // left open.
    EXPECT_NE(Run(Operation(c.Def, c.Formula, c.Formula, c.Formula)), vlqce_opid);
    EXPECT_EQ(Layers(), c.Expected) << c.Def << " " << c.Formula;
  }
}

TEST_F(LayerQueryGeothermicTest, IntervalMeans) {
  struct TCase {
    const char* Deepest;  // the value of the layer 4-6
    const char* Intervalls;
    bool IgnoreUnknown;
    TLayerQueryGeothermicText Text;
    double RangeTop, RangeBottom;
    const char* Expected;
  };
  // The layers carry V=1 in 0-2, V=4 in 2-4 and the case's value in 4-6. For 0-3 the mean is (1 *
  // 2 + 4 * 1) / 3 = 2, and the sum form gives 2 * 3 = 6. With V=0 and unknown layers ignored, 3-6
  // gives (4 * 1 + 0 * 2) / 3 = 1.33333333333.
  const std::vector<TCase> cases = {
      // Fully covered: the thickness-weighted mean; the last interval cut at the total depth.
      {"V=4", "3,5,10", false, lqgtv_specific, 0, 0, "0-3:2 3-5:4 5-6:4"},
      {"V=4", "3,5,10", false, lqgtv_sum, 0, 0, "0-3:6 3-5:8 5-6:4"},
      // A layer with the value 0 counts as one without value and marks its intervals, unless
      // unknown layers are ignored (it then still adds its thickness).
      {"V=0", "3,6", false, lqgtv_specific, 0, 0, "0-3:2 3-6:?"},
      {"V=0", "3,6", true, lqgtv_specific, 0, 0, "0-3:2 3-6:1.33333333333"},
      // The layers of the range 3-6 cover half of the interval 0-6.
      {"V=4", "6", false, lqgtv_specific, 3, 6, "0-6:?"},
      {"V=4", "6", true, lqgtv_specific, 3, 6, "0-6:4"},
  };
  Table({{"0", "2"}, {"2", "4"}, {"4", "6"}});
  for (const TCase& c : cases) {
    // A new query for each case keeps the previous case's definition for DEPTHTO 6, with its other
    // value of V, out of the run.
    query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    query->SetObjectTypeDesc("BORE");
    const std::uint16_t id =
        Operation({{"$DEPTHTO$ = 2", "V=1"}, {"$DEPTHTO$ = 4", "V=4"}, {"$DEPTHTO$ = 6", c.Deepest}}, "$V$", "$V$", "$V$");
    options->SetGeothermicDisplay(lqgtd_Intervalls);
    options->SetIntervalls(c.Intervalls);
    options->SetIgnoreUnknownLayers(c.IgnoreUnknown);
    options->SetGeothermicText(c.Text);
    EXPECT_EQ(Run(id, c.RangeTop, c.RangeBottom), vlqce_OK);
    EXPECT_EQ(Layers(), c.Expected) << c.Intervalls << " " << c.IgnoreUnknown;
  }
}

TEST_F(LayerQueryGeothermicTest, RunResults) {
  Table({{"0", "2"}, {"2", "6"}});
  const std::uint16_t id = Operation("1=1", "1", "2", "3");
  // An ID without an operation and, below, an operation whose basis names no classification lead
  // to the same code, vlqce_opid.
  EXPECT_EQ(Run(static_cast<std::uint16_t>(id + 1)), vlqce_opid);
  query->Execute()->Geothermics()->Geothermic(0)->SetPVWord16(TGClass_SVQ_Geothermic::BasisIDIdent, 99);
  EXPECT_EQ(Run(id), vlqce_opid);
  // Restores the link: 1 is the ID of the first classification in a new query. Without this the
  // following runs would still end with vlqce_opid.
  query->Execute()->Geothermics()->Geothermic(0)->SetPVWord16(TGClass_SVQ_Geothermic::BasisIDIdent, 1);
  // A single log to 0 m gives no interval: the geothermic layers stay.
  options->SetGeothermicDisplay(lqgtd_SingleLog);
  options->SetEndDepth(0);
  EXPECT_EQ(Run(id), vlqce_params);
  EXPECT_EQ(Layers(), "0-2:3 2-6:3");
  // The interval 0-4 takes the whole first layer and 2 m of the second, so the mean is (3 * 2 + 3
  // * 2) / 4 = 3. The result layers are now the intervals in place of the geothermic layers.
  options->SetEndDepth(4);
  EXPECT_EQ(Run(id), vlqce_OK);
  EXPECT_EQ(Layers(), "0-4:3");
  // The operation ID is still valid here, so the code comes from the object type alone.
  Info.ObjectDescriptor = "OTHER";
  EXPECT_EQ(Run(id), vlqce_loctype);
}

// ---- The LOCVAR macro through the registry ----

class LayerQueryLocVarTest : public LayerQueryGeothermicTest {
 protected:
  // The system query folder has to exist before Save can write into it.
  LayerQueryLocVarTest() : FSettings(Folder() / "settings.ini") {
    SetCustomerSwitch(1, false);
    fs::create_directories(TSVQ_LayerQueries::GetSystemFolder());
  }

  // Stores the query as it is at this moment and returns the full path. The registry works from
  // the file, so whatever a test adds to the query afterwards does not reach it.
  std::string Save(const std::string& name) {
    const std::string file = (fs::path(TSVQ_LayerQueries::GetSystemFolder()) / name).string();
    query->SaveVarnikClassToFile(file);
    return file;
  }

  TSettingsFileGuard FSettings;
};

TEST_F(LayerQueryLocVarTest, MeanOfTheRecordsPositiveValues) {
  struct TCase {
    const char* Without;
    const char* With;
    std::int32_t Op;
    std::int32_t RecordIndex;
    const char* Expected;
  };
  // The water lies at 4, so record 0 (0-2) is dry and uses the first formula, while record 1 (2-6)
  // is split into two parts of 2 m. With -1 and 4 the mean is (-2 + 8) / 4 = 1.5: a negative part
  // is accepted as long as the total stays positive.
  const std::vector<TCase> cases = {
      {"2.5", "2.5", 5, 0, "2.5"},
      // The layer 2-6 split by the water at 4: the mean of its two parts.
      {"1", "4", 5, 1, "2.5"},
      {"-1", "4", 5, 1, "1.5"},
      // The sum must be positive.
      {"-2", "-2", 5, 0, ""},
      {"0", "0", 5, 0, ""},
      {"(1 +", "(1 +", 5, 0, ""},
      // Only the geothermic value of one record is answered.
      {"2.5", "2.5", 4, 0, ""},
  };
  Table({{"0", "2"}, {"2", "6"}});
  TSVQ_LayerQueries registry;
  for (const TCase& c : cases) {
    query = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
    query->SetObjectTypeDesc("BORE");
    const std::uint16_t id = Operation("1=1", c.Without, c.With, c.Without);
    // The case's index makes the name, from L0.VLQ to L6.VLQ. One registry serves the whole loop,
    // and separate names keep it from answering with a query read for an earlier case. The pointer
    // difference needs c to be a reference into the vector, not a copy.
    const std::string file = Save(std::string("L") + std::to_string(&c - cases.data()) + ".VLQ");
    Info.HasGroundWaterLevel = true;
    Info.GroundWaterLevel = 4;
    EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(file, c.Op, id, Info, *table, *table->GetRecord(c.RecordIndex)),
              c.Expected)
        << c.Without << " " << c.Op;
  }
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro("missing.VLQ", 5, 1, Info, *table, *table->GetRecord(0)), "");
  // A file outside the search folders is never opened.
  const fs::path outside = Folder() / "Outside.VLQ";
  // The file really exists, so the empty answer comes from its place outside the search folders
  // and not from a failed read.
  query->SaveVarnikClassToFile(outside.string());
  EXPECT_EQ(registry.SVQMain_LOCVAR_Macro(outside.string(), 5, 1, Info, *table, *table->GetRecord(0)), "");
}

TEST_F(LayerQueryLocVarTest, LegendToDictionary) {
  // The registry puts the dictionary into this system registration, so it has to be there before
  // the first call. The test frees it again at its end.
  CreateSystemDictionaryRegistration();
  Table({{"0", "2"}});
  const std::uint16_t id = Operation("1=1", "1", "2", "3");
  auto* geothermic = static_cast<TGClass_SVQ_Geothermic*>(query->FindGeothermic(id));
  struct TItem {
    std::int32_t SortID;
    std::int32_t Back, Sign;
  };
  // The SortID becomes the dictionary code, so the expected codes are "3" and "7". The gap between
  // them shows that the position in the legend is not used.
  const std::vector<TItem> items = {{3, 255, 16711680}, {7, 16777215, 0}};
  for (const TItem& item : items) {
    auto* legendItem = static_cast<TGClass_RangeLegendItem*>(
        geothermic->Legend()->AddClassToCollection(TGClass_RangeLegendItem::StaticVarnikClass()));
    legendItem->SortID = item.SortID;
    legendItem->Sign()->Colors()->SetBackColor(item.Back);
    legendItem->Sign()->Colors()->SetSignColor(item.Sign);
  }
  // Saved after the legend is filled, since the registry takes the legend from the file.
  const std::string file = Save("Legend.VLQ");
  TSVQ_LayerQueries registry;
  // Returns the operation from the registry's own loaded query, not the local one. The loop below
  // therefore compares the dictionary with what was read back from the file.
  TGClass_SVQ_Geothermic* found = registry.GeothermicLegendToDictionary(file, "GEOLEG", id);
  ASSERT_NE(found, nullptr);
  const TGClass_Dictionary* dictionary = SystemDictionaryRegistration()->GetDictionaryByDescriptor("GEOLEG");
  ASSERT_NE(dictionary, nullptr);
  ASSERT_EQ(dictionary->Codes()->Count(), 2);
  for (std::int32_t i = 0; i < found->Legend()->Count(); ++i) {
    const auto& legendItem = *static_cast<TGClass_RangeLegendItem*>(found->Legend()->At(i));
    const std::string code = std::to_string(legendItem.SortID);
    const TGClass_DictionaryCode* entry = dictionary->Codes()->SEARCH_SearchCode(code, false);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(entry->DefaultLong(), code);
    const TGClass_DictionaryCodeSign& sign = *entry->CodeDefs()->DefaultCodeDef()->Sign();
    EXPECT_EQ(sign.Intensity(), 10);
    EXPECT_EQ(sign.Sign1(), legendItem.Sign()->MainSignIndex());
    // The legend holds colours as signed and the dictionary as unsigned numbers; the cast keeps
    // the comparison between equal types.
    EXPECT_EQ(sign.BackColor(), static_cast<std::uint32_t>(legendItem.Sign()->Colors()->BackColor()));
    EXPECT_EQ(sign.SignColor(), static_cast<std::uint32_t>(legendItem.Sign()->Colors()->SignColor()));
  }
  // Without the operation the dictionary is made anew and stays empty.
  EXPECT_EQ(registry.GeothermicLegendToDictionary(file, "GEOLEG", id + 1), nullptr);
  ASSERT_NE(SystemDictionaryRegistration()->GetDictionaryByDescriptor("GEOLEG"), nullptr);
  EXPECT_EQ(SystemDictionaryRegistration()->GetDictionaryByDescriptor("GEOLEG")->Codes()->Count(), 0);
  EXPECT_EQ(registry.GeothermicLegendToDictionary("missing.VLQ", "GEOLEG", id), nullptr);
  FreeSystemDictionaryRegistration();
}

// A record formula "$%VLQ=GEO$" of a layer table: the database settings name the file, the
// operation code and the operation; the layer queries answer through the registered slot.
class LayerQueryMacroFormulaTest : public LayerQueryLocVarTest {
 protected:
  LayerQueryMacroFormulaTest() {
    // The fixture is constructed anew for each test, but the services are to be registered once
    // per process; the static initialiser runs a single time.
    static const bool registered = [] {
      RegisterCatalogueServices();
      return true;
    }();
    (void)registered;
    auto definitions = NewDefinitions();
    // Taken before the unique_ptr is moved into the system definitions. The pointer does not own
    // them and is valid until they are replaced in the destructor.
    FDefinitions = definitions.get();
    // The description constants are bit positions, so each has to be shifted into the option mask.
    constexpr std::uint32_t kLayerOptions = (1u << TGClass_TableDescription::tob_LayerHasComponents) |
                                            (1u << TGClass_TableDescription::tob_CalcLayerFromDepth);
    AddTable(*FDefinitions, "GEN", 1, {"LOCID", "RECID", "LONGNAME"}, kTestMainTab);
    TGClass_TableStructure* layers = AddTable(
        *FDefinitions, "LAYERS", 2, {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "GEOVAL"},
        kLayerOptions);
    // The formula writes into GEOVAL of its own record. Overwrite is set so that a value already
    // in the field does not hold back the calculation.
    auto* formula = static_cast<TGClass_CalcFormulas*>(layers->GetCalcFormulas())->AddFormula("GEOVAL");
    formula->SetFormula("$%VLQ=GEO$");
    formula->SetDestination("GEOVAL");
    formula->SetActive(true);
    formula->SetOverwrite(true);
    AddType(*FDefinitions, "GEOBORE", {"GEN", "LAYERS"});
    ReplaceSystemObjectTypeDefinitions(std::move(definitions));
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Geothermic");
    FObject = TGClass_VarnikObject::Empty_Create();
    FObject->RUNTIME_Initialisation("PRJ001", 7, *FDefinitions, "GEOBORE");
    // Connects the object with the database whose settings name the query file; the formula finds
    // its GEO entries by this way.
    FObject->ParentVarnik = FDatabase.get();
    ReplaceLayerQueriesForTests(std::make_unique<TSVQ_LayerQueries>());
  }
  // Undoes the global replacements. The object goes before the definitions, because it was
  // initialised with a reference to them.
  ~LayerQueryMacroFormulaTest() override {
    ReplaceLayerQueriesForTests(nullptr);
    FObject.reset();
    ReplaceSystemObjectTypeDefinitions(nullptr);
  }

  TGClass_Record* Row(const char* ADepthTo) {
    TGClass_Table* t = FObject->TABLES_TableNeeded("LAYERS");
    // The record ID is computed before the append and the layer ID after it, so both are 1 for the
    // first row and 2 for the second. DEPTHFROM stays empty; the table carries the option
    // tob_CalcLayerFromDepth.
    TGClass_Record* record = t->GetTableData()->AppendRecord(t->RecordCount() + 1, false);
    record->SetValue(t->FindFieldIndex("LAYERID"), std::to_string(t->RecordCount()));
    record->SetValue(t->FindFieldIndex("LAYERCNTR"), "0");
    record->SetValue(t->FindFieldIndex("DEPTHTO"), ADepthTo);
    return record;
  }
  // The record must belong to a table, as the result of the cast is dereferenced unchecked. The
  // list of calculated IDs is needed for the call but not evaluated; the result is read from the
  // GEOVAL field.
  std::string Calculate(TGClass_Record& ARecord) {
    TGClass_Table& t = *dynamic_cast<TGClass_Table*>(ARecord.GetParentTable());
    auto calculated = TG_Varnik::CreateRoot<TGClass_IDList>();
    FObject->TABLES_CalculateRecordFormulas(t, &ARecord, -1, calculated.get(), {});
    return ARecord.GetValue(t.FindFieldIndex("GEOVAL"));
  }

  TGClass_ObjectTypeDefinitions* FDefinitions = nullptr;
  std::unique_ptr<TGClass_Database> FDatabase;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

TEST_F(LayerQueryMacroFormulaTest, RecordFormulaGetsTheLocVarValue) {
  // Replaces the "BORE" of the base fixture, so that the query fits the object built here.
  query->SetObjectTypeDesc("GEOBORE");
  // The dry formula gives 1 and the other two 2.75, so a result of 2.75 also shows that the layer
  // was not taken as lying above the water.
  const std::uint16_t id = Operation("1=1", "1", "2.75", "2.75");
  const std::string file = Save("Geo.VLQ");
  Row("2");
  TGClass_Record* record = Row("6");
  struct TCase {
    std::string Settings;
    const char* Expected;
  };
  // The name in the macro is the prefix of the keys: "$%VLQ=GEO$" reads GEO for the file,
  // GEOOPERATION for the operation code and GEOOPERATIONID for the operation.
  const std::string op = "\nGEOOPERATION=5\nGEOOPERATIONID=" + std::to_string(id);
  // The first two cases name the same file, once by its path and once through the root macro. Each
  // of the others spoils one entry: the code, a non-numeric ID, the folder, or the key, where
  // nothing is stored under GEO.
  const std::vector<TCase> cases = {
      {"GEO=" + file + op, "2.75"},
      {"GEO=$%VARNIKROOT$QUERYDEF/Geo.VLQ" + op, "2.75"},
      {"GEO=" + file + "\nGEOOPERATION=4\nGEOOPERATIONID=" + std::to_string(id), ""},
      {"GEO=" + file + "\nGEOOPERATION=5\nGEOOPERATIONID=x", ""},
      {"GEO=" + (Folder() / "Outside.VLQ").string() + op, ""},
      {"OTHER=" + file + op, ""},
  };
  query->SaveVarnikClassToFile((Folder() / "Outside.VLQ").string());
  for (const TCase& c : cases) {
    FDatabase->VDODatabase->DatabaseSettings().SetCompatibilityString(c.Settings);
    // Emptied before each calculation, so a 2.75 left from an earlier case cannot pass as the new
    // result.
    record->SetValue(dynamic_cast<TGClass_Table*>(record->GetParentTable())->FindFieldIndex("GEOVAL"), "");
    EXPECT_EQ(Calculate(*record), c.Expected) << c.Settings;
  }
  // Without the layer queries' evaluation the parameter stays missing.
  auto registered = RegisterLayerQueryMacro(nullptr);
  FDatabase->VDODatabase->DatabaseSettings().SetCompatibilityString(cases.front().Settings);
  record->SetValue(dynamic_cast<TGClass_Table*>(record->GetParentTable())->FindFieldIndex("GEOVAL"), "");
  EXPECT_EQ(Calculate(*record), "");
  RegisterLayerQueryMacro(std::move(registered));
}

// ---- The geothermal scheme's parameters ----

TEST_F(LayerQueryGeothermicTest, SchemeParameters) {
  struct TCase {
    std::vector<std::string> Lines;
    double X, Y;
    std::int32_t WLF;
    bool SitePlan;
    const char* Distances;
    std::int32_t MaxDistance;
  };
  const double nan = std::nan("");
  // A key that is present but unreadable differs from one that is absent: "SearchY=abc" gives NaN,
  // no line at all leaves 0. Likewise distances without a usable number fall back to 2000, while
  // without the key the list stays empty and the maximum is 0. Comma and point both serve as
  // decimal separator, so "3,5" reads as 3.5.
  const std::vector<TCase> cases = {
      {{"SearchX=3,5", "SearchY=7.25", "WLFLegendID=4", "CreateSitePlan=1", "CalculationDistances=500, 1000"},
       3.5, 7.25, 4, true, "500,1000", 1000},
      {{"SearchX=", "SearchY=abc", "WLFLegendID=x", "CreateSitePlan=yes", "CalculationDistances="},
       nan, nan, 0, false, "2000", 2000},
      {{"CreateSitePlan=2", "CalculationDistances=a,b"}, 0, 0, 0, false, "2000", 2000},
      {{}, 0, 0, 0, false, "", 0},
  };
  for (const TCase& c : cases) {
    auto scheme = TG_Varnik::CreateRoot<TGClass_DADOGeothermic>();
    TStringList lines;
    for (const std::string& line : c.Lines) lines.Add(line);
    scheme->InitParameters(lines);
    const std::string label = c.Lines.empty() ? std::string("none") : c.Lines.front();
    // NaN is unequal to itself, so an equality check would fail even on the expected result and
    // needs its own branch.
    if (std::isnan(c.X))
      EXPECT_TRUE(std::isnan(scheme->SearchX())) << label;
    else
      EXPECT_EQ(scheme->SearchX(), c.X) << label;
    if (std::isnan(c.Y))
      EXPECT_TRUE(std::isnan(scheme->SearchY())) << label;
    else
      EXPECT_EQ(scheme->SearchY(), c.Y) << label;
    EXPECT_EQ(scheme->WLFLegendID(), c.WLF) << label;
    EXPECT_EQ(scheme->CreateSitePlan(), c.SitePlan) << label;
    EXPECT_EQ(scheme->CalculationDistances()->GetSeparatedIDs(U','), c.Distances) << label;
    EXPECT_EQ(scheme->MaxDistance(), c.MaxDistance) << label;
  }
}

TEST_F(LayerQueryGeothermicTest, SchemeSearchPointConverted) {
  struct TCase {
    const char* Source;
    const char* Dest;
    double X, Y;
  };
  // Longitude 9 is the central meridian of UTM zone 32, so the easting is exactly the false
  // easting of 500000.
  const std::vector<TCase> cases = {
      {"4326", "25832", 500000, 5650300},  // longitude 9, latitude 51
      {"4326", "x", 9, 51},                // not both integers: unchanged
      {"4326", "999999", 9, 51},           // an unknown code leaves the point
  };
  for (const TCase& c : cases) {
    auto scheme = TG_Varnik::CreateRoot<TGClass_DADOGeothermic>();
    TStringList lines;
    // The condition contains an equals sign of its own. The value must run from the first one to
    // the end of the line, unchanged.
    for (const std::string& line : std::vector<std::string>{"SearchX=9", "SearchY=51", std::string("SourceEPSG=") + c.Source,
                                                         std::string("DestEPSG=") + c.Dest,
                                                         "SearchCondition=A = 'x'; DROP"})
      lines.Add(line);
    scheme->InitParameters(lines);
    EXPECT_NEAR(scheme->SearchX(), c.X, 0.001) << c.Dest;
    // The expected northing is a rounded figure, so a converted point is allowed 1000 m. An X of 9
    // marks the cases in which the point must stay as it was.
    EXPECT_NEAR(scheme->SearchY(), c.Y, c.X == 9 ? 0.001 : 1000) << c.Dest;
    // The source code is 0 after every case, including those without a conversion.
    EXPECT_EQ(scheme->SourceEPSG(), 0) << c.Dest;
    EXPECT_EQ(scheme->SearchCondition(), "A = 'x'; DROP");
  }
}

// ---- Stored form ----

TEST_F(LayerQueryGeothermicTest, ClassesRoundTripAndNameTheirItems) {
  Table({{"0", "2"}});
  const std::uint16_t id = Operation("1=1", "1", "2", "3");
  auto* geothermic = static_cast<TGClass_SVQ_Geothermic*>(query->FindGeothermic(id));
  ASSERT_NE(geothermic, nullptr);
  EXPECT_EQ(geothermic->GeothermicBasis(), qlc_layer);
  EXPECT_EQ(geothermic->GetUserClassName(), "g [" + std::to_string(id) + "]");
  const std::string json = query->SaveToClassJSONString();
  for (const char* name : {"\"GeothermicName\"", "\"ExpressionUnknownWater\"", "\"Legend\""})
    EXPECT_NE(json.find(name), std::string::npos) << name;
  // The XML form is loaded into a fresh query and the operation is looked up by its old ID, so
  // this also checks that IDs survive storing. Of the JSON form just the item names are checked.
  auto copy = TG_Varnik::CreateRoot<TGClass_SVQ_LayerQuery>();
  copy->LoadFromClassXMLString(query->SaveToClassXMLString());
  auto* loaded = dynamic_cast<TGClass_SVQ_Geothermic*>(copy->FindGeothermic(id));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ExpressionUnknownWater(), "3");
  EXPECT_EQ(loaded->BasisID(), geothermic->BasisID());

  // Defaults only when made new: a loaded empty interval list stays empty.
  EXPECT_EQ(options->Intervalls(), "40,50,60,70,80,90,100,130");
  EXPECT_EQ(options->EndDepth(), 130);
  // Empty and 0 differ from the defaults above. options2 starts with those defaults, so loading
  // has to overwrite them even with empty values.
  options->SetIntervalls("");
  options->SetEndDepth(0);
  auto options2 = TG_Varnik::CreateRoot<TGClass_LogLayerQueryGeothermic>();
  options2->LoadFromClassXMLString(options->SaveToClassXMLString());
  EXPECT_EQ(options2->Intervalls(), "");
  EXPECT_EQ(options2->EndDepth(), 0);
  EXPECT_NE(options->SaveToClassJSONString().find("\"IgnoreUnknownLayers\""), std::string::npos);

  auto scheme = TG_Varnik::CreateRoot<TGClass_DADOGeothermic>();
  EXPECT_EQ(scheme->ObjectTypeDescriptor(), "ABDBSEP3");
  EXPECT_EQ(scheme->DepthField(), "DEPTHTO");
  EXPECT_NE(scheme->SaveToClassJSONString().find("\"CalculationDistances\""), std::string::npos);
  // The class numbers must lead back to these classes.
  EXPECT_EQ(&RegisteredClassOf(1079), &TGClass_DADOGeothermic::StaticVarnikClass());
  EXPECT_EQ(&RegisteredClassOf(869), &TGClass_LogLayerQueryGeothermic::StaticVarnikClass());
}

TEST_F(LayerQueryGeothermicTest, Validity) {
  struct TCase {
    const char* Name;
    std::uint16_t Basis;
    const char* Without;
    const char* With;
    const char* Unknown;
    const char* Message;
  };
  // Each failing case has a single defect, so its message is unambiguous. The operation stands
  // alone without a query: a basis of 1 passes although no such classification exists here, which
  // means that just a basis other than 0 is demanded.
  const std::vector<TCase> cases = {
      {"", 1, "1", "1", "1", "A name must be entered."},
      {"g", 0, "1", "1", "1", "A classification has to be selected."},
      {"g", 1, "1", "", "1", "All formulas should be entered."},
      {"g", 1, "1", "1", "", "All formulas should be entered."},
      {"g", 1, "1", "1", "1", ""},
  };
  for (const TCase& c : cases) {
    auto geothermic = TG_Varnik::CreateRoot<TGClass_SVQ_Geothermic>();
    geothermic->SetGeothermicName(c.Name);
    geothermic->SetBasisID(c.Basis);
    geothermic->SetExpressionWithoutWater(c.Without);
    geothermic->SetExpressionWithWater(c.With);
    geothermic->SetExpressionUnknownWater(c.Unknown);
    TTG_ValidInfo info;
    EXPECT_EQ(geothermic->ClassIsValid(nullptr, info), std::string(c.Message).empty()) << c.Message;
    EXPECT_EQ(info.ErrorMessage, c.Message);
  }
}

}  // namespace
}  // namespace varnik
