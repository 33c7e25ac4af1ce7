// The data-sequence column's legend items and their macro texts, the colour legends of linked
// charts, its link name, and the value ranges and selectors a quick view changes through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/model/ClassIds.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/ParameterGroups.h"
#include "core/model/NamedTree.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/FrameDataSource.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "drawings/data/DrawingFrameDataSource.h"
#include "drawings/tests/support/DescriptionListFake.h"
#include "core/tests/support/TreeLines.h"
#include "objects/location/LogPictures.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceData.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/legends/LegendMacros.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ElementTestFrame.h"
#include "model/tables/Selectors.h"

namespace varnik {
namespace {

// A chart stand-in: records the legends it is asked to calculate.
class TLegendChart : public TTestAreaElement {
 public:
  // Pairs hold the series number and the pictures pointer exactly as passed, in call order. The
  // pointers are not owned, so a test may only compare them, not follow them after the series has
  // been given other data.
  std::vector<std::pair<std::int32_t, TSVO_DataSeqPics*>> Legends;
  void CalculateLegend(std::int32_t SerieNr, TSVO_DataSeqPics* SONPics) override {
    Legends.emplace_back(SerieNr, SONPics);
  }
};

// Builds one object of type BOHRUNG, a frame that draws it and a data-sequence column that is the
// frame's master. Tests add series through Serie() and give them macros, pictures or chart links,
// then call the column directly. No series data is loaded from the object's tables: what a series
// draws is put in by GivePictures().
class DataSequenceColumnLegendTest : public TLogPicturesTest {
 protected:
  // The type and its tables are defined before NewObject, which builds the object from those
  // definitions. The graphic, frame and column follow, because the frame needs the finished
  // object.
  DataSequenceColumnLegendTest() : TLogPicturesTest("dsqlegend") {
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "SNDREG", "SNDDAT", "PROBEN", "SCHICHT"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    AddTable(*FDefinitions, "SNDREG", 10, {"LOCID", "RECID", "SNDID", "SNDNAME", "TYPEGUID", "PARDESC"});
    AddTable(*FDefinitions, "SNDDAT", 11, {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"});
    TGClass_TableStructure* samples = AddTable(*FDefinitions, "PROBEN", 9, {"DEPTH", "WATER"});
    TGClass_FieldDef* water = samples->GetFieldDefs()->FindFieldDef("WATER");
    // The long names and units set here are the texts the macro test expects back: a series on
    // WATER gives "Water content" and "%", one on PETRO gives "Petrography" and "-".
    water->SetField_LongPlain("Water content");
    water->SetField_Unit("%");
    TGClass_TableStructure* layers = AddTable(*FDefinitions, "SCHICHT", 4, {"DEPTH", "PETRO"});
    TGClass_FieldDef* petro = layers->GetFieldDefs()->FindFieldDef("PETRO");
    petro->SetField_LongPlain("Petrography");
    petro->SetField_Unit("-");
    FObject = NewObject("BOHRUNG");
    // The temporary tables must exist before the data sequence is asked for. "Tip" becomes the
    // object's own data sequence, which several tests use as a parameter name.
    FObject->TTABS_CreateTempTableSet(CatT_DataSequence);
    FObject->DataSeqDataLoaded = true;
    FObject->DATASEQ_TableNeeded("Tip");

    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FFrame->ScaleParams.emplace();
    FFrame->SetElementPosition(0, 0, 2100, 2970);
    // The frame gets a bare pointer and FObject stays the owner. Tests that need a frame without
    // an object clear this list instead of destroying the object.
    FFrame->Objects = {FObject.get()};
    FColumn = FFrame->AddChild<TGClass_DrawDataSequence>();
    FColumn->SetElementPosition(300, 100, 1200, 2500);
    // Both sides of the master relation are set by hand, the flag in the column and the pointer in
    // the frame. The range test relies on it, since it recognises a recalculation by the master's
    // report to its frame.
    FColumn->IsMaster = true;
    FFrame->Master = FColumn;
    FColumn->SetLayer(1);
  }

  // The three accessors form a chain: the column's parameters hold the value axis, and the value
  // axis holds the master scale's parameters. They fetch on each call, so no reference can go
  // stale in the fixture.
  TGClass_DataSeq& Params() const { return *FColumn->SOParams(); }
  TGClass_ValueAxis& ValueAxis() const { return *Params().ParameterAchse(); }
  TGClass_ValueAxisParams& MasterAxis() const { return *ValueAxis().Skala(); }

  // Series I (from 0) drawing AType from AParamName; the first exists in a new column.
  TGClass_DataSeqSerie& Serie(std::int32_t I, TDataSeqDrawType AType = dsqdt_Curve, std::string_view AParamName = "") {
    while (Params().Serien()->Count() <= I)
      Params().Serien()->AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
    TGClass_DataSeqSerie& serie = *Params().Serien()->Serie(I);
    // The draw type is written on each call, even for an existing series: a plain Serie(3) turns a
    // bar into a curve. The parameter name is different, as an empty one leaves the present name
    // alone.
    serie.Graphic()->SetDrawType(AType);
    if (!AParamName.empty()) serie.ParamDef()->SetParamName(AParamName);
    return serie;
  }

  // Master pictures for the series: one object with ACount pictures of a metre each.
  static TSVO_DataSeqPics* GivePictures(TGClass_DataSeqSerie& ASerie, std::int32_t ACount = 2) {
    // The returned pointer belongs to this data, which outlives the function only because the
    // series holds it. Giving the series new data ends the pointer's use.
    auto data = std::make_shared<TDataSequenceSeriesData>();
    TDataSequenceObjectData& object = data->AddObjectData("OBJ0", 0);
    // With the default count the pictures run from 0 to 1 with value 0 and from 1 to 2 with value
    // 1.5. A count of 0 still leaves an object entry, but with an empty picture list, which is a
    // different case from a series without data.
    for (std::int32_t i = 0; i < ACount; ++i)
      object.SONPics.Insert(std::make_unique<TSVO_DataSeqPic>(i, i + 1, 1.5 * i, true, "", 0));
    ASerie.SetSeriesData(data);
    return data->GetMasterSONPics();
  }

  static TGClass_LegendMacro& AddMacro(TGClass_DataSeqSerie& ASerie, std::string_view AText) {
    auto* macro = static_cast<TGClass_LegendMacro*>(
        ASerie.LegendMacros()->AddClassToCollection(TGClass_LegendMacro::StaticVarnikClass()));
    // This is the macro's source text. The calculation puts its result in LegendText, so tests
    // read that field or the legend item.
    macro->SetMacro(AText);
    return *macro;
  }

  // Returns the column's own list and not a copy, so its items change with each
  // LEGEND_FinalCalculation(). Don't keep an item across two calculations.
  TGClass_LegendItems& Legend() const { return *static_cast<TGClass_LegendItems*>(FColumn->LEGEND_GetItems()); }

  // The kinds of an item's symbols, in order: "line", "outline" or "symbol".
  static std::vector<std::string> SymbolKinds(const TGClass_LegendItem& AItem) {
    std::vector<std::string> kinds;
    const TGClass_LegendSymbols& symbols = *AItem.LegendSymbols();
    for (std::int32_t i = 0; i < symbols.Count(); ++i) {
      const TG_Object* symbol = symbols.At(i);
      // The outline cast comes first, so a symbol passing both casts counts as an outline. An
      // unexpected class becomes "other", which no case lists, so it fails the comparison instead
      // of vanishing.
      kinds.push_back(dynamic_cast<const TGClass_SignOutLine*>(symbol) != nullptr ? "outline"
                      : dynamic_cast<const TGClass_Line*>(symbol) != nullptr      ? "line"
                      : dynamic_cast<const TGClass_DataSeqSymbol*>(symbol) != nullptr ? "symbol"
                                                                                        : "other");
    }
    return kinds;
  }

  // The ident goes into the basic record separately from the C++ class, so the same recording
  // class can also pose as an element that is not a chart. That lets a test show that no legend is
  // asked of it.
  TLegendChart& AddChart(std::string_view AName, std::uint16_t AIdent = GLOT_DrawGDChart) {
    TLegendChart* chart = FFrame->AddChild<TLegendChart>();
    chart->BasicRecord()->SetIdent(AIdent);
    chart->SetElementName(AName);
    return *chart;
  }

  // The chart's series number counts from 1 here, while the chart is called with a number from 0:
  // 3 set here arrives as 2. The settings sit on the curve part of the graphic, also for a bar or
  // a table series.
  static void UseChartLegend(TGClass_DataSeqSerie& ASerie, std::string_view AChartName, std::uint16_t AChartSerie = 1) {
    TGClass_DataSeqCurveLegend& legend = *ASerie.Graphic()->Curve()->CurveLegend();
    legend.SetUseLegend(true);
    legend.SetColorLegendType(tclt_chart);
    legend.SetChartName(AChartName);
    legend.SetPVWord16(TGClass_DataSeqCurveLegend::ChartSerieIdent, AChartSerie);
  }

  // A range setting pointing at AElement and ADetail.
  std::unique_ptr<TGClass_QVC_DataSeqRangeSelElement> RangeSetting(TGClass_GraphicElementar* AElement,
                                                                   TG_Varnik* ADetail = nullptr) const {
    // The setting is a root object owned by the caller, but its element and detail are bare
    // references. Both may be null, which is how the tests express an unresolved target or the
    // axis of the whole column.
    auto range = TG_Varnik::CreateRoot<TGClass_QVC_DataSeqRangeSelElement>();
    range->QVC_ElementReference().ElementarReference = AElement;
    range->QVC_ElementReference().DetailReference = ADetail;
    return range;
  }

  // Fixes the message texts to English from the data file, because tests compare literal names
  // such as "Data sequence" and "Series parameter".
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Declared before FGraphic and therefore destroyed after it, so the frame never outlives the
  // object it points to.
  std::unique_ptr<TGClass_VarnikObject> FObject;
  // Owns the element tree. FFrame and FColumn point into it and must not be deleted on their own.
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TTestElementFrame* FFrame = nullptr;
  TGClass_DrawDataSequence* FColumn = nullptr;
};

// ---- Legend items ----

TEST_F(DataSequenceColumnLegendTest, EachSeriesWithPicturesGivesOneItemWithTheSymbolsOfItsDrawType) {
  // The position of a case in the array is also its series index and its expected item index, so
  // the cases can't be reordered without changing which series the later checks mean.
  struct TCase {
    TDataSeqDrawType DrawType;
    std::vector<std::string> Symbols;
  };
  // The default curve fill has a sign, so a curve shows its whole outline as a bar does.
  const TCase cases[] = {{dsqdt_Curve, {"outline"}},
                         {dsqdt_bar, {"outline"}},
                         {dsqdt_table, {"line"}},
                         {dsqdt_symbols, {"symbol"}},
                         {dsqdt_CurveSymbols, {"outline", "symbol"}}};
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(cases)); ++i) {
    TGClass_DataSeqSerie& serie = Serie(i, cases[i].DrawType, "PH");
    AddMacro(serie, "Series " + std::to_string(i));
    GivePictures(serie);
  }
  // Without master pictures no item, legend macros or not.
  AddMacro(Serie(5, dsqdt_Curve, "PH"), "No pictures");
  // Series 5 has no data at all and series 6 has an object with an empty picture list. Seven
  // series therefore give five items, and both ways of having no pictures are covered.
  GivePictures(Serie(6, dsqdt_bar, "PH"), 0);
  FColumn->LEGEND_FinalCalculation();
  ASSERT_EQ(Legend().Count(), static_cast<std::int32_t>(std::size(cases)));
  for (std::int32_t i = 0; i < Legend().Count(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Legend().Item(i)->Text(), "Series " + std::to_string(i));
    EXPECT_EQ(SymbolKinds(*Legend().Item(i)), cases[i].Symbols);
  }
  // A new calculation starts from an empty list.
  Serie(0).SetSeriesData(nullptr);
  // Series 0 has lost its data, so four items remain and "Series 1" moves to the front. Had the
  // five old items stayed, the count would be nine.
  FColumn->LEGEND_FinalCalculation();
  EXPECT_EQ(Legend().Count(), static_cast<std::int32_t>(std::size(cases)) - 1);
  EXPECT_EQ(Legend().Item(0)->Text(), "Series 1");
}

TEST_F(DataSequenceColumnLegendTest, MacrosTakeTheParameterFieldsNamesAndUnitInAnyCase) {
  struct TCase {
    const char* ParamName;
    const char* Expected;
  };
  // The macros are spelled in three different cases, and the unit occurs twice, so the expected
  // text shows that case is ignored and that each occurrence is replaced.
  const char* text = "$%MESPARAMLONG$ [$%mesparamunit$] $%MesParamShort$, $%MESPARAMUNIT$";
  const TCase cases[] = {
      {"-> Water content", "Water content [%] WATER, %"},
      {"-|  SCHICHT: PETRO ", "Petrography [-] PETRO, -"},
      // The object's own data sequence is its long name.
      {"Tip", "Tip [mg] pH value, mg"},
      // A name without a field: no long name, the parameter's display name and unit.
      {"PH", " [mg] pH value, mg"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ParamName);
    TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, c.ParamName);
    // The display name and unit differ on purpose from those of the table fields. For WATER the
    // result must be "%" and not "mg", which shows that a found field goes before the parameter's
    // own settings; "PH" has no field and falls back to them.
    serie.ParamDef()->SetParamNameDisplayName("pH value");
    serie.ParamDef()->SetParamUnit("mg");
    // Series 0 is reused in every round. Without this its macros would pile up, and the item's
    // text and LegendMacro(1) would no longer belong to the current case.
    serie.LegendMacros()->FreeAll();
    AddMacro(serie, text);
    AddMacro(serie, "second $%MESPARAMSHORT$");
    GivePictures(serie);
    FColumn->LEGEND_FinalCalculation();
    // Two macros still give one item, and its text is that of the first macro.
    ASSERT_EQ(Legend().Count(), 1);
    EXPECT_EQ(Legend().Item(0)->Text(), c.Expected);
    // Compares just the seven plain characters before the macro, which are the same in each case
    // whatever the macro itself becomes.
    EXPECT_EQ(serie.LegendMacros()->LegendMacro(1)->LegendText.substr(0, 7), "second ");
  }
}

TEST_F(DataSequenceColumnLegendTest, MacrosStayWithoutObjectAndAreLeftForQuerySeries) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, "-> Water content");
  TGClass_LegendMacro& macro = AddMacro(serie, "$%MESPARAMLONG$");
  GivePictures(serie);
  // The series draws the second object, which the frame does not have.
  serie.ParamDef()->SetMFrameObjIndex(2);
  FColumn->LEGEND_FinalCalculation();
  // The macro text has been carried over unresolved, and the legend item shows it as it stands
  // instead of being dropped.
  EXPECT_EQ(macro.LegendText, "$%MESPARAMLONG$");
  EXPECT_EQ(Legend().Item(0)->Text(), "$%MESPARAMLONG$");

  // A query series keeps whatever its texts hold.
  serie.ParamDef()->SetMFrameObjIndex(1);
  // The object index is back at 1, which the frame does have. The query name is thus the one thing
  // that can keep the macro from becoming "Water content".
  serie.ParamDef()->SetQueryName("Query");
  // Written straight into the result field, since any new resolving or copying of the macro text
  // would overwrite it and show up in the item.
  macro.LegendText = "kept";
  FColumn->LEGEND_FinalCalculation();
  EXPECT_EQ(Legend().Item(0)->Text(), "kept");
}

// ---- Charts and links ----

TEST_F(DataSequenceColumnLegendTest, OnlyALinkedChartCalculatesTheColourLegend) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_bar, "PH");
  // Series number 3 is used so that the step from counting at 1 to counting at 0 is visible in the
  // recorded call.
  UseChartLegend(serie, "Colours", 3);
  TSVO_DataSeqPics* pictures = GivePictures(serie);
  // Has the linked name but a text element's ident, so the name matches and the kind alone must
  // stop the call.
  TLegendChart& other = AddChart("Colours", GLOT_DrawText);
  // The name links to an element that is not a chart.
  FColumn->CheckLegendChart(serie);
  EXPECT_TRUE(other.Legends.empty());
  // The name links to no element.
  UseChartLegend(serie, "Missing", 3);
  // A real chart is present now, but the series links to "Missing". The chart must not be taken
  // just because it is the only one.
  TLegendChart& chart = AddChart("Chart");
  FColumn->CheckLegendChart(serie);
  EXPECT_TRUE(chart.Legends.empty());
  // Linked, the chart's series number from 0 with the master pictures; not without pictures.
  UseChartLegend(serie, "CHART", 3);
  FColumn->CheckLegendChart(serie);
  // The link was written "CHART" and the element is named "Chart", so this call also shows that
  // the names are compared without regard to case.
  ASSERT_EQ(chart.Legends.size(), 1u);
  EXPECT_EQ(chart.Legends[0].first, 2);
  EXPECT_EQ(chart.Legends[0].second, pictures);
  // Replaces the series' data by an empty list while the link stays valid. The count of one call
  // below shows that no further call was made; the old pictures pointer is not used after this.
  GivePictures(serie, 0);
  FColumn->CheckLegendChart(serie);
  EXPECT_EQ(chart.Legends.size(), 1u);
  EXPECT_TRUE(other.Legends.empty());
}

TEST_F(DataSequenceColumnLegendTest, TheLinkNameIsTheFirstChartLegendsChart) {
  EXPECT_EQ(FColumn->GetLink_LinkToName(), "");
  // A table cannot use the chart legend, nor a series whose legend is off.
  UseChartLegend(Serie(0, dsqdt_table), "Table chart");
  UseChartLegend(Serie(1, dsqdt_Curve), "Off chart");
  // The chart name stays set, so the switch alone must exclude this series. Serie(1) writes the
  // curve type again, which it already had.
  Serie(1).Graphic()->Curve()->CurveLegend()->SetUseLegend(false);
  EXPECT_EQ(FColumn->GetLink_LinkToName(), "");
  UseChartLegend(Serie(2, dsqdt_Curve), "First");
  UseChartLegend(Serie(3, dsqdt_bar), "Second");
  // The series are taken in order: 0 is a table, 1 is switched off, and 2 is the first that
  // counts. Series 3 is linked as well but does not supply the name.
  EXPECT_EQ(FColumn->GetLink_LinkToName(), "First");
  // The question of being linked covers more than the first series: "Second" belongs to series 3,
  // and its case is ignored.
  EXPECT_TRUE(FColumn->Link_IsLinkedTo("second"));
  EXPECT_FALSE(FColumn->Link_IsLinkedTo("Table chart"));
  EXPECT_FALSE(FColumn->Link_IsLinkedTo(""));
}

// ---- Quick view ----

TEST_F(DataSequenceColumnLegendTest, HandlesRangesOfAQuickAxisAndSelectorsOfItsSeries) {
  auto range = RangeSetting(FColumn);
  auto selection = TG_Varnik::CreateRoot<TGClass_QVC_SelectionSelElement>();
  // Stands for a quick-view setting the column does not handle. It must stay refused even once the
  // axis allows quick configuration.
  auto other = CreateRootByClassID(kQVC_TextSelElementClassID);
  ValueAxis().SetAllowQuickConfig(false);
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*range), nullptr);
  // Refused for another reason than the range: no series has a selector open to quick
  // configuration yet. The axis switch below has no part in it.
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*selection), nullptr);
  ValueAxis().SetAllowQuickConfig(true);
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*range), FColumn);
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*other), nullptr);

  TGClass_Selector* selector = Serie(0).ParamDef()->PreSelection()->GetSelectors()->AddSelector("DEPTH > 1", "");
  selector->SetSelectorName("Depth");
  // The permission belongs to the single selector. With it the same selection object that was
  // refused above is now accepted.
  selector->SetAllowQuickConfig(true);
  EXPECT_EQ(FColumn->QView_IAmQVClassHandler(*selection), FColumn);
  TQVSelectorList list;
  EXPECT_TRUE(FColumn->QView_HasQVSelectors(&list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Selector, selector);
  // The selector is found by its name without regard to case, and the result tells whether one was
  // found: "depth" reaches "Depth", while "Height" matches nothing.
  EXPECT_TRUE(FColumn->QView_SelectorParamChange("depth", "7"));
  EXPECT_FALSE(FColumn->QView_SelectorParamChange("Height", "7"));
}

TEST_F(DataSequenceColumnLegendTest, ReferencesNameTheElementOrEachSeparateAxis) {
  FColumn->IsMaster = false;
  // With separate scales each series has an axis of its own that a range can point to. The same
  // call further down with the master scale on gives a single reference for the whole column.
  ValueAxis().SetUseMasterSkala(false);
  ValueAxis().SetAllowQuickConfig(true);
  auto range = RangeSetting(nullptr);
  Serie(0, dsqdt_Curve, "PH").ParamAxisSerie()->SetDrawAxis(true);
  Serie(1, dsqdt_table, "CL").ParamAxisSerie()->SetDrawAxis(true);  // a table draws no axis
  Serie(2, dsqdt_bar, "NA").ParamAxisSerie()->SetDrawAxis(false);
  Serie(3, dsqdt_bar, "K").ParamAxisSerie()->SetDrawAxis(true);
  // Collects into a new list each time, so the later calls can expect an empty result without
  // earlier references getting in the way.
  const auto references = [&](const TGL_OTypes& AKinds) {
    auto list = TG_Varnik::CreateRoot<TGClass_QVC_ElementReferences>();
    FColumn->QView_AddElementReferences(*range, AKinds, *list);
    std::vector<std::pair<std::string, TG_Varnik*>> found;
    for (std::int32_t i = 0; i < list->Count(); ++i) {
      const auto* reference = static_cast<const TGClass_QVC_ElementReference*>(list->At(i));
      // Each reference names the column as its element. Only the detail tells the axes apart, and
      // it is the series itself or null for the master scale.
      EXPECT_EQ(reference->ElementarReference, FColumn);
      found.emplace_back(reference->ReferenceName(), reference->DetailReference);
    }
    return found;
  };
  using TFound = std::vector<std::pair<std::string, TG_Varnik*>>;
  const TGL_OTypes dataSequences{GLOT_DrawDataSequence};
  // Of the four series, 1 is a table and 2 has its axis switched off, leaving 0 and 3. Their
  // parameter names are appended to the element's name to keep the entries distinguishable.
  EXPECT_EQ(references(dataSequences),
            (TFound{{"Data sequence - PH", &Serie(0)}, {"Data sequence - K", &Serie(3)}}));
  EXPECT_EQ(references(TGL_OTypes{GLOT_DrawText}), TFound{});
  ValueAxis().SetUseMasterSkala(true);
  EXPECT_EQ(references(dataSequences), (TFound{{"Data sequence", nullptr}}));
  // Not on a hidden layer, nor without quick configuration.
  TGClass_Layers& layers = *FGraphic->GraphicLayers()->Layers();
  TGClass_Layer* hidden = layers.AddNewLayer("Hidden");
  hidden->SetVisible(false);
  // Rebuilds the layers' visibility table after the new layer was hidden, and before the column is
  // moved to that layer.
  layers.CreateVisTab();
  FColumn->SetLayer(static_cast<std::uint8_t>(hidden->Number()));
  EXPECT_EQ(references(dataSequences), TFound{});
  // Back on the visible layer, so the next empty result can come only from the quick-configuration
  // switch.
  FColumn->SetLayer(1);
  ValueAxis().SetAllowQuickConfig(false);
  EXPECT_EQ(references(dataSequences), TFound{});
}

TEST_F(DataSequenceColumnLegendTest, ARangeChangesTheAxisItPointsToAndRecalculates) {
  ValueAxis().SetUseMasterSkala(false);
  TGClass_DataSeqSerie& first = Serie(0, dsqdt_Curve, "PH");
  TGClass_DataSeqSerie& second = Serie(1, dsqdt_bar, "CL");
  // The master axis runs from 1 to 9 and the second series from 20 to 40. As the ranges differ,
  // the prepared values reveal which axis was resolved.
  MasterAxis().SetUserVon(1);
  MasterAxis().SetUserBis(9);
  second.ParamAxisSerie()->SetUserVon(20);
  second.ParamAxisSerie()->SetUserBis(40);
  // A series that exists but belongs to no column. As a detail it is not found among the column's
  // series, and the range falls back to the master axis instead of failing.
  auto foreign = TG_Varnik::CreateRoot<TGClass_DataSeqSerie>();
  struct TCase {
    const char* Name;
    TGClass_GraphicElementar* Element;
    TG_Varnik* Detail;
    TGClass_ValueAxisParams* Changed;  // null: none resolves
  };
  const TCase cases[] = {{"master", FColumn, nullptr, &MasterAxis()},
                         {"series", FColumn, &second, second.ParamAxisSerie()},
                         {"not a series of the column", FColumn, foreign.get(), &MasterAxis()},
                         {"another element", FFrame, nullptr, nullptr},
                         {"no element", nullptr, nullptr, nullptr}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto range = RangeSetting(c.Element, c.Detail);
    // A value none of the axes holds, so preparing has to overwrite it: for the second series the
    // setting must then read 20 to 40.
    range->SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent, -3);
    EXPECT_EQ(FColumn->QView_PrepareConfigClass(*range), c.Changed != nullptr);
    if (c.Changed != nullptr) {
      EXPECT_DOUBLE_EQ(range->GetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent), c.Changed->UserVon());
      EXPECT_DOUBLE_EQ(range->GetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserToIdent), c.Changed->UserBis());
    }
    range->SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent, 2.5);
    range->SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserToIdent, 7.5);
    // Clears the user-range switch on all three axes, so that after the change it is set on the
    // one axis that was written and on no other.
    for (TGClass_ValueAxisParams* axis : {&MasterAxis(), first.ParamAxisSerie(), second.ParamAxisSerie()})
      axis->SetUserRange(false);
    // Reports caused by the setup are dropped, so that whatever is found afterwards comes from
    // this change.
    FFrame->Calls.clear();
    FColumn->QView_DoPropChange(*range, 0);
    for (TGClass_ValueAxisParams* axis : {&MasterAxis(), first.ParamAxisSerie(), second.ParamAxisSerie()}) {
      // Compares addresses. When no target resolves, Changed is null, no axis equals it, and all
      // three must still have the switch off.
      EXPECT_EQ(axis->UserRange(), axis == c.Changed);
      if (axis == c.Changed) {
        EXPECT_DOUBLE_EQ(axis->UserVon(), 2.5);
        EXPECT_DOUBLE_EQ(axis->UserBis(), 7.5);
      }
    }
    // Recalculated and redrawn: the master reports to its frame.
    const bool redrawn =
        std::find(FFrame->Calls.begin(), FFrame->Calls.end(), "CALC_ChildUpdated 3") != FFrame->Calls.end();
    EXPECT_EQ(redrawn, c.Changed != nullptr);
    // Restores the starting ranges. The first and third cases both write the master axis, and with
    // 2.5 to 7.5 left in place the third could no longer show that it wrote anything.
    MasterAxis().SetUserVon(1);
    MasterAxis().SetUserBis(9);
    second.ParamAxisSerie()->SetUserVon(20);
    second.ParamAxisSerie()->SetUserBis(40);
  }
}

TEST_F(DataSequenceColumnLegendTest, TheMasterRangeReachesEverySeriesUnderTheMasterScale) {
  ValueAxis().SetUseMasterSkala(true);
  TGClass_DataSeqSerie& first = Serie(0, dsqdt_Curve, "PH");
  TGClass_DataSeqSerie& second = Serie(1, dsqdt_bar, "CL");
  auto range = RangeSetting(FColumn);
  range->SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent, 4);
  range->SetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserToIdent, 6);
  FColumn->QView_DoPropChange(*range, 0);
  // Under the master scale one range is passed on to the axis of each series. With separate
  // scales, as in the preceding test, a range without a detail changes the master axis alone.
  for (const TGClass_DataSeqSerie* serie : {&first, &second}) {
    EXPECT_TRUE(serie->ParamAxisSerie()->UserRange());
    EXPECT_DOUBLE_EQ(serie->ParamAxisSerie()->UserVon(), 4);
    EXPECT_DOUBLE_EQ(serie->ParamAxisSerie()->UserBis(), 6);
  }
}

// A request's selector lines never reach the range: 492 takes no request values, so applying
// the live setting afterwards finds the graphic's own prepared values.
TEST_F(DataSequenceColumnLegendTest, ARequestLineNamingTheRangeLeavesTheAxis) {
  ValueAxis().SetAllowQuickConfig(true);
  MasterAxis().SetUserVon(1);
  MasterAxis().SetUserBis(9);
  auto configs = TG_Varnik::CreateRoot<TGClass_QVConfigs>();
  auto* range = static_cast<TGClass_QVC_DataSeqRangeSelElement*>(
      configs->AddClassToCollection(kQVC_DataSeqRangeSelElementClassID));
  range->QVC_ElementReference().ElementarReference = FColumn;
  // Loads 1 and 9 from the master axis into the setting. It has to come before the request is
  // applied, so that the checks can show the request left those values alone.
  ASSERT_TRUE(FColumn->QView_PrepareConfigClass(*range));
  configs->SetPortalParams(TStringList{"492~Param1=-1000~Param2=1e300"});
  EXPECT_DOUBLE_EQ(range->GetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserFromIdent), 1);
  EXPECT_DOUBLE_EQ(range->GetPVReal(TGClass_QVC_DataSeqRangeSelElement::UserToIdent), 9);
  // Writes the prepared values back, so the axis keeps 1 to 9. Had the request got through, -1000
  // and 1e300 would land in the axis here.
  FColumn->QView_DoPropChange(*range, 0);
  EXPECT_DOUBLE_EQ(MasterAxis().UserVon(), 1);
  EXPECT_DOUBLE_EQ(MasterAxis().UserBis(), 9);
}

// ---- Editor lists and trees ----

// Top-level nodes of the editor's tree for AEdited; the hint is the one of an unlinked element.
std::vector<std::string> TopNodes(TGClass_DrawDataSequence& AColumn, TG_Varnik* AEdited, std::int32_t APropID = 0) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  std::string hint;
  // Building must report success even when the tree stays empty. Callers therefore tell "nothing
  // offered" by an empty node list, not by a failure.
  EXPECT_TRUE(AColumn.BuildParameterTree(AEdited, APropID, *tree, hint));
  EXPECT_EQ(hint, GetResourceText(2715));
  std::vector<std::string> nodes;
  // Follows siblings only, so children are not collected. An empty tree has no root node and gives
  // an empty list.
  for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling())
    nodes.push_back(node->Text());
  return nodes;
}

// Looks for a part of the text, since a node shows its name and then its descriptor in brackets,
// as in "Series parameter   [CALCPARS]". Passing the brackets along keeps a descriptor from
// matching inside a longer one.
bool HasNode(const std::vector<std::string>& ANodes, std::string_view ADescriptor) {
  return std::any_of(ANodes.begin(), ANodes.end(),
                     [&](const std::string& node) { return node.find(ADescriptor) != std::string::npos; });
}

// A legend macro offers the object type's head tables and the series' parameter macros; a
// series from a query has its query's fields in place of the macros.
TEST_F(DataSequenceColumnLegendTest, ALegendMacroOffersHeadTablesAndTheSeriesMacros) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, "Tip");
  TGClass_LegendMacro& macro = AddMacro(serie, "");
  const std::vector<std::string> nodes = TopNodes(*FColumn, &macro);
  ASSERT_FALSE(nodes.empty());
  EXPECT_TRUE(HasNode(nodes, "[LOCREGHD]"));
  EXPECT_EQ(nodes.back(), "Series parameter   [CALCPARS]");
  serie.ParamDef()->SetQueryName("Q");
  EXPECT_FALSE(HasNode(TopNodes(*FColumn, &macro), "Series parameter"));
  FFrame->Objects.clear();
  // Without an object there is no object type whose head tables could be offered, and the query
  // series has no parameter macros either, so nothing is left.
  EXPECT_TRUE(TopNodes(*FColumn, &macro).empty());
}

// A parameter's depth fields offer the samples and no sequences; its other items the sequences,
// the samples, the layers and the prefixed object-type tables.
TEST_F(DataSequenceColumnLegendTest, AParametersDepthFieldsOfferTheSamplesItsNameTheSequencesToo) {
  TGClass_DataSeqParam& param = *Serie(0, dsqdt_Curve, "Tip").ParamDef();
  const std::vector<std::string> depth = TopNodes(*FColumn, &param, 10);
  EXPECT_EQ(TopNodes(*FColumn, &param, 13), depth);
  const std::vector<std::string> name = TopNodes(*FColumn, &param, 1);
  // More nodes here, together with the loop below that finds each depth node again, means the
  // name's tree holds the depth tree's nodes and adds to them.
  EXPECT_GT(name.size(), depth.size());
  for (const std::string& node : depth) EXPECT_TRUE(HasNode(name, node)) << node;
  // The head tables' fields carry the prefix.
  const auto allLines = [&](std::int32_t APropID) {
    // Takes the lines of the whole tree, because the prefix stands on the fields below the head
    // tables and TopNodes() would not reach them.
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    std::string hint;
    FColumn->BuildParameterTree(&param, APropID, *tree, hint);
    return TreeLines(*tree);
  };
  EXPECT_TRUE(HasNode(allLines(1), "[-+  "));
  EXPECT_FALSE(HasNode(allLines(10), "[-+  "));
}

TEST_F(DataSequenceColumnLegendTest, TheChoiceListsOfSelectorsAndParameters) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, "Tip");
  // Collects the choice list for any edited object. Each entry is a number, a tab and the shown
  // text, so the comparisons cover the number as well as the wording.
  const auto items = [&](TG_Varnik* AEdited) {
    TStringList list;
    FColumn->TabList_AddListItems(AEdited, 0, list);
    return std::vector<std::string>(list.begin(), list.end());
  };
  const std::vector<std::string> params = items(serie.ParamDef());
  ASSERT_FALSE(params.empty());
  EXPECT_EQ(params.front(), "1\t" + GetResourceText(1326));

  TGClass_Selector& selector = *serie.ParamDef()->PreSelection()->GetSelectors()->AddSelector("", "");
  // Not from measurements: "not chosen" before the object's tables.
  EXPECT_EQ(items(&selector).front(), "1\t(" + GetResourceText(3343) + ")");
  serie.ParamDef()->SetParamName("-}  WAS:PH");
  // The parameter now names measurements, and the same selector gets a different first entry. The
  // list follows the series' parameter at the time of the call.
  EXPECT_EQ(items(&selector).front(), "122\t(" + GetResourceText(3325) + ")");
  FFrame->Objects.clear();
  // With the object gone just the leading entry remains, so the others came from the object.
  EXPECT_EQ(items(&selector), (std::vector<std::string>{"122\t(" + GetResourceText(3325) + ")"}));
}

// The data type "WAS" with its parameter "PH".
void AddWasDataType(TGClass_MeasurementDescription& ADescription) {
  // The names must match those in the tests' parameter name "-}  WAS:PH": the data type before the
  // colon, the parameter after it. The parameter is added through a group, so the group is created
  // first.
  TGClass_MeasurementDataType* dataType = ADescription.GetDataTypes()->AddDataType("WAS");
  DataTypeParameterGroups(*dataType)->AddGroup("P", "P")->GetParamDefs()->AddDoubleFieldDef("PH", "pH value");
}

// An angle offers the parameters of the data type its series' parameter names, with the
// parameter's prefix; nothing without a description or a parameter name.
TEST_F(DataSequenceColumnLegendTest, AnAngleOffersTheDataTypeItsSeriesNames) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, "-}  WAS:PH");
  TG_Varnik* angle = serie.Graphic()->AngleParam();
  ASSERT_NE(angle, nullptr);
  const auto lines = [&] {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    std::string hint;
    FColumn->BuildParameterTree(angle, 0, *tree, hint);
    return TreeLines(*tree);
  };
  // The frame has no measurement descriptions yet, so the parameter name alone offers nothing.
  EXPECT_TRUE(lines().empty());
  TDescriptionListFake descriptions;
  AddWasDataType(descriptions.Description());
  // The frame keeps a bare pointer to a local fake. It is set back to null at the end, because the
  // frame lives on in the fixture after the fake is gone.
  FFrame->MesData = &descriptions;
  const std::vector<std::string> withDescription = lines();
  EXPECT_TRUE(HasNode(withDescription, "[-}  WAS:PH]")) << withDescription.size();
  serie.ParamDef()->SetParamName("");
  // The description is still in place, so the empty parameter name alone clears the list.
  EXPECT_TRUE(lines().empty());
  FFrame->MesData = nullptr;
}

// A table's optional macro, allowed only for a series from measurements or a query, offers the
// head tables and then the sample table's parameters.
TEST_F(DataSequenceColumnLegendTest, ATablesOptionalMacroOffersHeadTablesAndTheSampleTable) {
  TGClass_DataSeqSerie& serie = Serie(0, dsqdt_Curve, "Tip");
  TG_Varnik* table = serie.Graphic()->Tabelle();
  ASSERT_NE(table, nullptr);
  // The measurement values come through the data road's element services.
  std::unique_ptr<IFrameDataSource> previous = RegisterFrameDataSource(nullptr);
  // The registered source is shared by the whole program. The earlier one was taken out and kept
  // just before, and must be put back at the end or later tests would run with this one.
  RegisterDrawingFrameDataSource();
  TDescriptionListFake descriptions;
  AddWasDataType(descriptions.Description());
  FFrame->MesData = &descriptions;
  // The description and the data source are already in place here, so the kind of parameter alone
  // decides: "Tip" offers nothing, and the measurement name set next does.
  EXPECT_TRUE(TopNodes(*FColumn, table).empty());  // a data sequence: no optional macro
  serie.ParamDef()->SetParamName("-}  WAS:PH");
  const std::vector<std::string> nodes = TopNodes(*FColumn, table);
  EXPECT_TRUE(HasNode(nodes, "[LOCREGHD]"));
  EXPECT_TRUE(HasNode(nodes, "[PROBEN]"));
  // Detaches the fake before it goes out of scope, then hands the earlier data source back to the
  // registry.
  FFrame->MesData = nullptr;
  RegisterFrameDataSource(std::move(previous));
}

}  // namespace
}  // namespace varnik
