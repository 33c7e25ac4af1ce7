// The series of a data-sequence column: stored forms, the source coding of a parameter name,
// the names looked up, captions, default members of empty lists and the questions the
// drawing asks of the series list.
#include "drawings/dataseq/DataSequenceSeries.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "drawings/tests/support/PortalLinkTestElement.h"
#include "objects/location/VarnikObject.h"
#include "graphics/axes/ValueAxisParams.h"

namespace varnik {
namespace {

class DataSequenceSeriesTest : public TDrawingTest {
 protected:
  DataSequenceSeriesTest() : TDrawingTest("dsqseries") {}

  // Appends to the list, behind the default series a new list already holds. The cast is valid
  // because the class passed in is the series class itself. The reference points into FSeries, so
  // tests that empty the list do so before they call this.
  TGClass_DataSeqSerie& AddSerie(std::string_view AName) {
    auto* serie = static_cast<TGClass_DataSeqSerie*>(FSeries->AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass()));
    serie->ParamDef()->SetParamName(AName);
    return *serie;
  }

  // Saves the object and loads the bytes into a new root of the same class, which the caller then
  // owns. A new list already has a default member, so loading must replace it: two stored series
  // come back as two, not three.
  template <class T>
  static std::unique_ptr<T> Reloaded(T& AObject) {
    const std::vector<std::uint8_t> bytes = SavedBytes(AObject);
    auto loaded = TG_Varnik::CreateRoot<T>();
    TVarnikStream in(bytes);
    loaded->LoadVarnikClassFromStream(in);
    return loaded;
  }

  // Declared before the list so that the English texts are there when the default series is built;
  // captions such as "(Automatic)" are compared with them.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DataSeqSeries> FSeries = TG_Varnik::CreateRoot<TGClass_DataSeqSeries>();
};

TEST_F(DataSequenceSeriesTest, ClassesKeepTheirBytesAndNameTheirItems) {
  // The ids and the class names below are not in the same order: 131, the id captioned
  // "(Automatic)" like a series without a parameter, is second here, while the series class is
  // third there.
  const std::uint16_t ids[] = {126, 131, 132, 771, 140, 252};
  ExpectEveryClassKeepsItsBytes(ids);
  ExpectRealClassesNameTheirItems({"TGClass_DataSeqParam", "TGClass_DataSeqParams", "TGClass_DataSeqSerie",
                                   "TGClass_DataSeqSeries", "TGClass_DataSeqSeriesOptions",
                                   "TGClass_DataSeqSeriesExtOptions"},
                                  {}, true);
  const TClassNameCase names[] = {{132, "Series definitions", -1, 203}, {131, "(Automatic)", -1, 203},
                                  {126, "Parameter", -1, 203},          {771, "Parameter list", -1, 0},
                                  {252, "Presentation options", -1, 203}};
  ExpectClassNames(names);
}

TEST_F(DataSequenceSeriesTest, DefaultsOfNewOptionsAndParameters) {
  auto options = TG_Varnik::CreateRoot<TGClass_DataSeqSeriesOptions>();
  EXPECT_FALSE(options->ArangeHorizontal());
  EXPECT_TRUE(options->DrawEmptySeries());
  EXPECT_FALSE(options->DrawStapel());
  EXPECT_TRUE(options->AutoHorizontalWide());
  EXPECT_EQ(options->UserHorizontalWide(), 400);
  EXPECT_EQ(options->UserHorizontalDistance(), 100);
  EXPECT_FALSE(options->ParameterAxisEachSerie());
  auto ext = TG_Varnik::CreateRoot<TGClass_DataSeqSeriesExtOptions>();
  EXPECT_FALSE(ext->CutCurve());
  EXPECT_DOUBLE_EQ(ext->CutCurveDistance(), 1.0);
  auto param = TG_Varnik::CreateRoot<TGClass_DataSeqParam>();
  // A new parameter starts at index 1. Index 0 is the value that makes HasAllMFrameSeries true in
  // a later test.
  EXPECT_EQ(param->MFrameObjIndex(), 1);
  EXPECT_NE(param->PreSelection(), nullptr);
}

TEST_F(DataSequenceSeriesTest, SourceByQueryNameThenExactPrefix) {
  struct TCase {
    const char* Name;
    const char* Query;
    TSV_DataSequenceSource Source;
  };
  // The prefix has to start at the first character and include its blanks: a leading blank, "->"
  // without a blank or "-|" with one blank instead of two all fall back to a plain data sequence.
  // An empty name gives the same source.
  const TCase cases[] = {
      {"-> S:PH", "", dsqsource_Samples},
      {"->  S:PH", "", dsqsource_Samples},  // a further blank is still the samples prefix
      {" -> S:PH", "", dsqsource_DataSequence},
      {"->S:PH", "", dsqsource_DataSequence},
      {"-|  LAYERS:SOIL", "", dsqsource_Layers},
      {"-| LAYERS:SOIL", "", dsqsource_DataSequence},
      {"-+  G:X", "", dsqsource_GeneralData},
      {"-}  M:PH", "", dsqsource_MESSamples},
      {"-;  F:PH", "", dsqsource_MESFilters},
      {"-:  O:PH", "", dsqsource_MESObject},
      {"-:  O:PH", "Q", dsqsource_Query},  // the query name decides first
      {"PH", "Q", dsqsource_Query},
      {"", "", dsqsource_DataSequence},
  };
  auto param = TG_Varnik::CreateRoot<TGClass_DataSeqParam>();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    param->SetParamName(c.Name);
    param->SetQueryName(c.Query);
    EXPECT_EQ(param->DataSequenceSource(), c.Source);
    EXPECT_EQ(param->ParamFromQuery(), c.Source == dsqsource_Query);
    // The query wins here too: "-:  O:PH" counts as a measurement without a query name, but no
    // longer with query Q.
    EXPECT_EQ(param->ParamFromMeasurement(), c.Source == dsqsource_MESSamples ||
                                                 c.Source == dsqsource_MESFilters || c.Source == dsqsource_MESObject);
  }
}

TEST_F(DataSequenceSeriesTest, FinalLayerAndCaptionNamesWithoutObject) {
  struct TCase {
    const char* Name;
    const char* Final;
    const char* LayerTab;
    const char* Caption;
  };
  // The final name keeps its outer blanks, but a name of blanks alone becomes empty. The table is
  // the trimmed text between prefix and colon, the caption the trimmed text after the colon.
  // Without a colon there is no table, and the caption is the whole name.
  const TCase cases[] = {
      {"-|  LAYERS : SOIL ", "-|  LAYERS : SOIL ", "LAYERS", "SOIL"},
      {"-|  LAYERS", "-|  LAYERS", "", "-|  LAYERS"},
      {" PH ", " PH ", "", " PH "},
      {"$GEN.PH$", "$GEN.PH$", "", "$GEN.PH$"},  // translated only against an object
      {"   ", "", "", ""},
      {"", "", "", ""},
  };
  TGClass_DataSeqSerie& serie = AddSerie("");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(TGClass_DataSeqSerie::GetFinalParamName(c.Name, nullptr), c.Final);
    // The expected final name goes in, not the result of the call above, so an error in one
    // function does not show up as a failure of the other.
    EXPECT_EQ(TGClass_DataSeqSerie::GetLayerTabName(c.Final), c.LayerTab);
    serie.ParamDef()->SetParamName(c.Name);
    EXPECT_EQ(serie.GetCaptionParamName(nullptr), c.Caption);
  }
  // The user caption is returned by itself here, whereas GetUserClassName puts it in brackets
  // behind the parameter name.
  serie.SetUserCaption("pH value");
  EXPECT_EQ(serie.GetCaptionParamName(nullptr), "pH value");
}

TEST_F(DataSequenceSeriesTest, FinalNamesAgainstAnObject) {
  // Declared before the object, so the object is destroyed first and its definitions outlive it.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions;
  std::unique_ptr<TGClass_VarnikObject> object;
  TGClass_TableStructure* layers = nullptr;
  TPortalLinkTestObject::Make(definitions, object, layers);
  AddTestRecord(*object, "GEN1", {{"LONGNAME", "Tip"}});

  // This object has no data sequences: a blank name finds no first one.
  struct TCase {
    const char* Name;
    const char* Final;
  };
  // "$LONGNAME$" is replaced by the value of the record added above. " Tip " is an ordinary name
  // and keeps its blanks, and a prefixed name passes through unchanged.
  const TCase cases[] = {{"", ""}, {"  ", ""}, {"$LONGNAME$", "Tip"}, {" Tip ", " Tip "}, {"-> S:PH", "-> S:PH"}};
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_DataSeqSerie::GetFinalParamName(c.Name, object.get()), c.Final) << c.Name;

  TGClass_DataSeqSerie& serie = AddSerie("");
  // The second name comes from the parameter of the link, the first from the parameter of the
  // series. Both are translated against the object, so this one ends as "Tip". The first keeps its
  // prefix and table, which the caption drops.
  serie.Graphic()->Link()->ParamDef()->SetParamName("$LONGNAME$");
  serie.ParamDef()->SetParamName("-|  LAYERS:NAME");
  EXPECT_EQ(serie.GetFinalFirstParamName(object.get()), "-|  LAYERS:NAME");
  EXPECT_EQ(serie.GetCaptionParamName(object.get()), "NAME");
  EXPECT_EQ(serie.GetFinalSecondParamName(object.get()), "Tip");
}

TEST_F(DataSequenceSeriesTest, NamesCaptionsAndTheNormalSeriesType) {
  TGClass_DataSeqSerie& serie = AddSerie("");
  EXPECT_EQ(serie.GetUserClassName(), "(Automatic)");
  serie.ParamDef()->SetParamName("PH");
  EXPECT_EQ(serie.GetUserClassName(), "PH");
  // The caption is added to the parameter name in brackets. The same text later serves as the id
  // by which the collection compares its items.
  serie.SetUserCaption("acidity");
  EXPECT_EQ(serie.GetUserClassName(), "PH (acidity)");
  // One call to SetUserCaption fills both forms of the caption: the plain property and the
  // localized strings.
  EXPECT_EQ(serie.GetPVString(TGClass_DataSeqSerie::UserCaptionIdent), "acidity");
  EXPECT_EQ(serie.UserCaption_LocalizeStrings()->GetUIString(gstr_automatic), "acidity");
  std::string id;
  EXPECT_TRUE(serie.CollectionCompareItemID(id));
  EXPECT_EQ(id, "PH (acidity)");

  // A series of this class stays normal: the setter is called with another type and the value read
  // back does not change.
  serie.SetSerieType(dsst_statistic);
  EXPECT_EQ(serie.SerieType(), dsst_normal);

  // A caption stored in one language only gains its localized form when loaded.
  auto single = TG_Varnik::CreateRoot<TGClass_DataSeqSerie>();
  // Writes the plain property by its ident instead of calling SetUserCaption, which gives the
  // stored state that has no localized form yet.
  single->SetPVString(TGClass_DataSeqSerie::UserCaptionIdent, "old caption");
  auto loaded = Reloaded(*single);
  EXPECT_EQ(loaded->UserCaption_LocalizeStrings()->Count(), 1);
  EXPECT_EQ(loaded->UserCaption(), "old caption");

  auto params = TG_Varnik::CreateRoot<TGClass_DataSeqParams>();
  ASSERT_EQ(params->Count(), 1);
  EXPECT_EQ(params->Param(0)->GetUserClassName(), "Parameter");
  params->Param(0)->SetParamName("CL");
  EXPECT_EQ(params->Param(0)->GetUserClassName(), "CL");
}

TEST_F(DataSequenceSeriesTest, EmptyListsLoadWithOneDefaultMember) {
  ASSERT_EQ(FSeries->Count(), 1);
  // The default member is a new series, which draws bars, so the list is not made of tables alone.
  EXPECT_TRUE(FSeries->AllSeriesAsTabelle() == false);
  FSeries->FreeAll();
  // An empty list answers true, since it has no series that is not a table. Callers must not
  // conclude from this that a table exists.
  EXPECT_TRUE(FSeries->AllSeriesAsTabelle());
  auto loaded = Reloaded(*FSeries);
  ASSERT_EQ(loaded->Count(), 1);
  EXPECT_EQ(loaded->Serie(0)->SortID, 1);

  auto params = TG_Varnik::CreateRoot<TGClass_DataSeqParams>();
  params->FreeAll();
  EXPECT_EQ(Reloaded(*params)->Count(), 1);

  // Two stored series keep their order, sort IDs from their positions.
  AddSerie("A");
  AddSerie("B");
  loaded = Reloaded(*FSeries);
  // The list was emptied earlier in this test, so A and B are all it holds; with the default
  // series there would be three. Sort IDs count from 1, so the series at index 1 gets 2.
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->Serie(1)->ParamDef()->ParamName(), "B");
  EXPECT_EQ(loaded->Serie(1)->SortID, 2);
}

TEST_F(DataSequenceSeriesTest, QuestionsOfTheSeriesList) {
  // The default series draws bars and would turn the first answer below to false.
  FSeries->FreeAll();
  TGClass_DataSeqSerie& table = AddSerie("PH");
  table.Graphic()->SetDrawType(dsqdt_table);
  EXPECT_TRUE(FSeries->AllSeriesAsTabelle());
  // The new series keeps the default bars, which ends the run of tables, and its "-}  " prefix
  // makes it the measurement series of the list.
  TGClass_DataSeqSerie& curve = AddSerie("-}  M:CL");
  EXPECT_FALSE(FSeries->AllSeriesAsTabelle());
  EXPECT_TRUE(FSeries->HasMeasurementSerie());
  EXPECT_FALSE(FSeries->HasGraphWithTab());
  // The table series alone did not count: a graph with a table is a curve or bar series whose own
  // table draws its values.
  curve.Graphic()->Tabelle()->SetDrawValues(true);
  EXPECT_TRUE(FSeries->HasGraphWithTab());
  EXPECT_FALSE(FSeries->HasAllMFrameSeries());
  // The list answers from the index alone, while the series also needs a frame with several
  // objects around it, so the two answers differ here.
  curve.ParamDef()->SetMFrameObjIndex(0);
  EXPECT_TRUE(FSeries->HasAllMFrameSeries());
  EXPECT_FALSE(curve.ShowAllMFrameObjects());  // not inside a multi-object frame
  EXPECT_FALSE(curve.IsBasedOnGeneralData());
  // This adds a third series, which stays in the list and is also reached by the axis loop at the
  // end.
  EXPECT_TRUE(AddSerie("-+  G:X").IsBasedOnGeneralData());

  // A chart legend links by chart name, ignoring case, and only for curves, bars or both.
  TGClass_DataSeqCurveLegend& legend = *curve.Graphic()->Curve()->CurveLegend();
  legend.SetUseLegend(true);
  legend.SetChartName("Chart A");
  EXPECT_TRUE(curve.UseChartLegend());
  EXPECT_TRUE(FSeries->IsLinkedTo("CHART a"));
  EXPECT_FALSE(FSeries->IsLinkedTo("Chart B"));
  // The legend keeps its type and chart name; the draw type alone breaks the link.
  curve.Graphic()->SetDrawType(dsqdt_symbols);
  EXPECT_FALSE(FSeries->IsLinkedTo("Chart A"));
  curve.Graphic()->SetDrawType(dsqdt_CurveSymbols);
  // The legend is still of the chart type. Changing the type is not enough either: a series legend
  // counts as a colour legend once it has a data sequence parameter, here COLOUR.
  EXPECT_FALSE(curve.UseSeriesLegend());
  legend.SetColorLegendType(tclt_serie);
  EXPECT_FALSE(curve.HasColorLegend());
  legend.SetDataSequenceParam("COLOUR");
  EXPECT_TRUE(curve.UseSeriesLegend());

  // The master scale goes into every series; a table series never draws its own axis.
  auto master = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  master->SetUserVon(-5);
  master->SetDrawAxis(true);
  FSeries->ParamAxisChange(*master);
  for (std::int32_t i = 0; i < FSeries->Count(); ++i) EXPECT_DOUBLE_EQ(FSeries->Serie(i)->ParamAxisSerie()->UserVon(), -5);
  // Both series were handed the same master with its axis switched on, and still the table series
  // answers false.
  EXPECT_FALSE(table.DrawSeparateParamAxis());
  EXPECT_TRUE(curve.DrawSeparateParamAxis());
}

TEST_F(DataSequenceSeriesTest, QuickViewSelectorsOfTheSeriesParameters) {
  FSeries->FreeAll();
  TGClass_DataSeqSerie& first = AddSerie("PH");
  TGClass_DataSeqSerie& second = AddSerie("CL");
  EXPECT_FALSE(FSeries->HasQVSelectors(nullptr));
  // Three selectors for three outcomes: one with a placeholder for its value, one with a fixed
  // expression, and one that is not released for quick configuration.
  TGClass_Selector* withParam = first.ParamDef()->PreSelection()->GetSelectors()->AddSelector("DEPTH > %NUMERICPARAM", "");
  TGClass_Selector* plain = second.ParamDef()->PreSelection()->GetSelectors()->AddSelector("DEPTH > 1", "");
  TGClass_Selector* off = second.ParamDef()->PreSelection()->GetSelectors()->AddSelector("DEPTH > 2", "");
  // All three share the name, so that the missing release is what keeps the third one out of the
  // list and out of the change.
  for (TGClass_Selector* selector : {withParam, plain, off}) selector->SetSelectorName("Depth");
  withParam->SetAllowQuickConfig(true);
  plain->SetAllowQuickConfig(true);
  EXPECT_TRUE(FSeries->HasQVSelectors(nullptr));
  TQuickConfigList list;
  EXPECT_TRUE(FSeries->HasQVSelectors(&list));
  // With a list passed in, the call also collects the released selectors, in the order of their
  // series; with a null pointer it just answers.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].second, withParam);
  EXPECT_EQ(list[1].second, plain);

  // Both selectors of the shared name change, each by its kind; other names change nothing.
  EXPECT_FALSE(FSeries->HasChangedQVSelectors("Height", "7"));
  EXPECT_TRUE(FSeries->HasChangedQVSelectors("DEPTH", "7"));
  // Without a placeholder the new value replaces the whole expression, so "DEPTH > 1" becomes "7".
  // The name was given as "DEPTH" and still matched "Depth", so case is ignored.
  EXPECT_EQ(plain->ExpressionMacro(), "7");
  EXPECT_EQ(off->ExpressionMacro(), "DEPTH > 2");
  ASSERT_TRUE(withParam->HasParam());
  {
    // With a placeholder the value goes into the default parameter and the expression stays as it
    // was, ready for the next value.
    EXPECT_EQ(withParam->SelectorDefaultParam(), "7");
    EXPECT_EQ(withParam->ExpressionMacro(), "DEPTH > %NUMERICPARAM");
  }
}

}  // namespace
}  // namespace varnik
