// The option sets of a data-sequence series and the stored statistic settings: defaults of new
// objects, stored forms, names by draw type and the decisions they take themselves.
#include "drawings/dataseq/DataSequenceOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/dataseq/DataSequenceStatistics.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/EditorTreeCaptions.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// The tests change one series and read the answers from its option objects. Curve, table and link
// take their names and decisions from the draw type of the series graphic, so they are reached
// through the series and not created alone. GoogleTest builds a new fixture for each test, so a
// changed draw type does not reach the next one.
class DataSequenceOptionsTest : public TDrawingTest {
 protected:
  DataSequenceOptionsTest() : TDrawingTest("dsqopts") {}

  // Declared before the series, so the English texts are in place when the series is built and
  // still there when it is destroyed. The captions expected below are these English texts.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DataSeqSerie> FSerie = TG_Varnik::CreateRoot<TGClass_DataSeqSerie>();
  // Bound to the graphic inside FSerie, so it must stay declared after it: members are initialised
  // in the order of declaration.
  TGClass_DataSeqGraphic& FGraphic = *FSerie->Graphic();
};

TEST_F(DataSequenceOptionsTest, ClassesKeepTheirBytesAndNameTheirItems) {
  // One check works by id and the other by class name, with twelve entries in each list. A class
  // added to the set has to be entered in both.
  const std::uint16_t ids[] = {1019, 1020, 1022, 127, 141, 406, 128, 130, 129, 772, 773, 774};
  ExpectEveryClassKeepsItsBytes(ids);
  ExpectRealClassesNameTheirItems(
      {"TGClass_SimpleSegmentDef", "TGClass_ColoredSegmentDef", "TGClass_SegmentDef", "TGClass_DataSeqGraphic",
       "TGClass_DataSeqCurve", "TGClass_DataSeqCurveLegend", "TGClass_DataSeqTable", "TGClass_DataSeqPeakValues",
       "TGClass_DataSeqLink", "TGClass_DataSeqStatistic", "TGClass_DataSeqStatistics",
       "TGClass_DataSeqStatisticOptions"},
      {}, true);
}

TEST_F(DataSequenceOptionsTest, NewSeriesDrawsBarsWithABrushFillClosedToTheAxis) {
  EXPECT_EQ(FGraphic.DrawType(), dsqdt_bar);
  const TGClass_DataSeqCurve& curve = *FGraphic.Curve();
  EXPECT_TRUE(curve.CloseToAxis());
  EXPECT_FALSE(curve.CutCurve());
  EXPECT_DOUBLE_EQ(curve.CutCurveDistance(), 1.0);
  const TGClass_GraphicSign& sign = *curve.SignOutLine()->Sign();
  EXPECT_EQ(sign.SignDefs()->SignType(), FTGL_Brush);
  EXPECT_EQ(sign.SignDefs()->MainSign(1)->Index(), 17);
  EXPECT_TRUE(sign.Colors()->UserDefined());
  // 65535 is 0x00FFFF, the same value as the third source colour of the coloured segments further
  // down.
  EXPECT_EQ(sign.Colors()->SignColor(), 65535);
  EXPECT_FALSE(curve.CurveLegend()->UseLegend());
  EXPECT_EQ(curve.CurveLegend()->ChartSerie(), 1);
  EXPECT_EQ(curve.CurveLegend()->ColorLegendType(), tclt_chart);
  EXPECT_EQ(FGraphic.Tabelle()->Decimals(), 2);
  EXPECT_TRUE(FGraphic.Link()->DrawValues());
  EXPECT_EQ(FGraphic.Symbol()->XWide(), 20);

  const TGClass_AngleParam& angle = *FGraphic.AngleParam();
  EXPECT_EQ(angle.ZeroPosition(), 0);
  EXPECT_EQ(angle.Direction(), rot_positiv);
  // The cast checks the concrete class of the segment definition. The assertion ends the test on a
  // null result, before the next line would use the pointer.
  const auto* segments = dynamic_cast<const TGClass_SegmentDef*>(angle.SegmentDef());
  ASSERT_NE(segments, nullptr);
  EXPECT_EQ(segments->SimpleSegmentDef()->SegmentCount(), 8);
}

TEST_F(DataSequenceOptionsTest, StoredValuesOutliveTheLayout) {
  // Draw type, cut distance and zero position move away from the defaults bar, 1.0 and 0. A load
  // that left a new object as it was would therefore fail the checks below.
  FGraphic.SetDrawType(dsqdt_CurveSymbols);
  FGraphic.Curve()->SetCutCurveDistance(2.5);
  FGraphic.Link()->SetUseLink(true);
  FGraphic.AngleParam()->SetZeroPosition(90);
  // Handed to the helper by reference and kept in scope to the end of the test; back is a plain
  // pointer that the test does not delete.
  std::unique_ptr<TGClass_Graphic> layout;
  const auto* back = dynamic_cast<TGClass_DataSeqSerie*>(ExpectRoundTripInsideLayout(*FSerie, layout));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Graphic()->DrawType(), dsqdt_CurveSymbols);
  EXPECT_DOUBLE_EQ(back->Graphic()->Curve()->CutCurveDistance(), 2.5);
  EXPECT_TRUE(back->Graphic()->Link()->UseLink());
  EXPECT_EQ(back->Graphic()->AngleParam()->ZeroPosition(), 90);
  // A stored brush fill is not made new again.
  EXPECT_EQ(back->Graphic()->Curve()->SignOutLine()->Sign()->Colors()->SignColor(), 65535);
}

TEST_F(DataSequenceOptionsTest, ColouredSegmentsRunAGradientThroughFourColours) {
  auto def = TG_Varnik::CreateRoot<TGClass_ColoredSegmentDef>();
  EXPECT_EQ(def->SegmentCount(), 15);
  const TGClass_ColorPalette& source = *def->SourceColors();
  ASSERT_EQ(source.Count(), 4);
  // The palette answers with a text and with a number for the same index, so both are checked
  // against one list in the order of the gradient.
  const std::pair<const char*, std::int32_t> expected[] = {
      {"0xFF0000", 0xFF0000}, {"0x008000", 0x008000}, {"0x00FFFF", 0x00FFFF}, {"0x0000FF", 0x0000FF}};
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(source.GetColorName(i), expected[i].first);
    EXPECT_EQ(source.GetColor(i), expected[i].second);
  }
  // Creating the definition does not calculate a gradient. It is empty until CalculateGradient
  // runs, which then makes one colour per segment, here 15, beginning with the first source
  // colour.
  EXPECT_EQ(def->GradienColors()->Count(), 0);
  def->CalculateGradient();
  ASSERT_EQ(def->GradienColors()->Count(), 15);
  EXPECT_EQ(def->GradienColors()->GetColor(0), 0xFF0000);
  // A second calculation replaces the first result: with 4 segments the palette holds 4 colours,
  // not 15 + 4 = 19.
  def->SetSegmentCount(4);
  def->CalculateGradient();
  EXPECT_EQ(def->GradienColors()->Count(), 4);

  // The gradient is never stored: a loaded definition starts without one.
  def->SetSegmentCount(6);
  const std::vector<std::uint8_t> bytes = SavedBytes(*def);
  auto loaded = TG_Varnik::CreateRoot<TGClass_ColoredSegmentDef>();
  TVarnikStream in(bytes);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(loaded->SegmentCount(), 6);
  EXPECT_EQ(loaded->SourceColors()->Count(), 4);
  EXPECT_EQ(loaded->GradienColors()->Count(), 0);
  // A gradient has been calculated in def but not in loaded, and still both save to the same
  // bytes.
  EXPECT_EQ(SavedBytes(*loaded), bytes);
}

// The setter is called on the graphic alone; the three option objects are asked afterwards and
// follow it without being told.
TEST_F(DataSequenceOptionsTest, NamesFollowTheSeriesDrawType) {
  struct TCase {
    TDataSeqDrawType DrawType;
    const char* Curve;
    const char* Table;
    const char* Link;
  };
  // The curve changes its name for bars alone, while table and link change theirs for the two draw
  // types with symbols. A table series keeps the names of a curve series.
  const TCase cases[] = {
      {dsqdt_Curve, "Curve", "Table", "Draw band"},
      {dsqdt_bar, "Bar chart", "Table", "Draw band"},
      {dsqdt_table, "Curve", "Table", "Draw band"},
      {dsqdt_symbols, "Curve", "Values", "Connect to data sequence"},
      {dsqdt_CurveSymbols, "Curve", "Values", "Connect to data sequence"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.DrawType));
    FGraphic.SetDrawType(c.DrawType);
    EXPECT_EQ(FGraphic.Curve()->GetUserClassName(), c.Curve);
    EXPECT_EQ(FGraphic.Tabelle()->GetUserClassName(), c.Table);
    EXPECT_EQ(FGraphic.Link()->GetUserClassName(), c.Link);
  }
  // These are the names by class id. For curve, table and link they equal the dsqdt_Curve row
  // above.
  const TClassNameCase names[] = {{1019, "Circle segments", -1, 0}, {1022, "Segment display", -1, 0},
                                  {127, "Drawing type", -1, 203},   {141, "Curve", -1, 203},
                                  {128, "Table", -1, 202},          {130, "Peak values", -1, 202},
                                  {129, "Draw band", -1, 203}};
  ExpectClassNames(names);
}

TEST_F(DataSequenceOptionsTest, MiniTableBandAndFullLinkByDrawTypeAndName) {
  struct TCase {
    TDataSeqDrawType DrawType;
    bool MiniTable, Band;
  };
  const TCase cases[] = {{dsqdt_Curve, true, true},
                         {dsqdt_bar, true, true},
                         {dsqdt_table, false, false},
                         {dsqdt_symbols, false, false},
                         {dsqdt_CurveSymbols, false, false}};
  // The mini table needs both a curve or bar draw type and a table that draws its values. The
  // values are switched on first, so that the draw type alone decides in the loop; the bar case
  // after it switches them off again.
  FGraphic.Tabelle()->SetDrawValues(true);
  for (const TCase& c : cases) {
    FGraphic.SetDrawType(c.DrawType);
    EXPECT_EQ(FGraphic.DrawMiniTable(), c.MiniTable) << int(c.DrawType);
    EXPECT_EQ(FGraphic.LinkAsBand(), c.Band) << int(c.DrawType);
  }
  // The link cases further down also run with this draw type.
  FGraphic.SetDrawType(dsqdt_bar);
  FGraphic.Tabelle()->SetDrawValues(false);
  EXPECT_FALSE(FGraphic.DrawMiniTable());

  struct TLinkCase {
    bool UseLink;
    const char* Name;
    bool DrawValues, Full, Differences;
  };
  // A full link needs the link switched on and a parameter name that is not blank: three blanks
  // count as no name. Differences need a full link and drawn values as well, so the second row has
  // the link but no differences.
  const TLinkCase links[] = {{true, "PH", true, true, true},       {true, "PH", false, true, false},
                             {true, "   ", true, false, false},    {true, "", true, false, false},
                             {false, "PH", true, false, false}};
  TGClass_DataSeqLink& link = *FGraphic.Link();
  for (const TLinkCase& c : links) {
    SCOPED_TRACE(c.Name);
    link.SetUseLink(c.UseLink);
    link.ParamDef()->SetParamName(c.Name);
    link.SetDrawValues(c.DrawValues);
    EXPECT_EQ(link.HasUseFullLink(), c.Full);
    EXPECT_EQ(link.ShowDifferenzValues(), c.Differences);
  }
}

TEST_F(DataSequenceOptionsTest, TheEditorShowsTheOptionsOfTheDrawType) {
  using TNames = std::vector<std::string>;
  // The vectors are compared element by element, so the order of the nodes in the tree counts as
  // well as their captions. The angle appears with symbols only, and a table series shows nothing
  // but its table.
  const std::pair<TDataSeqDrawType, TNames> cases[] = {
      {dsqdt_Curve, {"Curve", "Table", "Peak values", "Draw band"}},
      {dsqdt_bar, {"Bar chart", "Table", "Peak values", "Draw band"}},
      {dsqdt_table, {"Table"}},
      {dsqdt_symbols, {"Symbols", "Values", "Peak values", "Connect to data sequence", "Angle"}},
      {dsqdt_CurveSymbols, {"Curve", "Symbols", "Values", "Peak values", "Connect to data sequence", "Angle"}},
  };
  for (const auto& [type, names] : cases) {
    FGraphic.SetDrawType(type);
    EXPECT_EQ(ChildCaptions(FGraphic), names) << int(type);
  }

  // The curve hides its fill sign while a legend colours it.
  TGClass_DataSeqCurve& curve = *FGraphic.Curve();
  // The count is taken before the legend is switched on, so the check does not depend on how many
  // nodes a curve has, just on one of them going away.
  const std::size_t withSign = ChildCaptions(curve).size();
  curve.CurveLegend()->SetUseLegend(true);
  EXPECT_EQ(ChildCaptions(curve).size(), withSign - 1);

  // A band shows only the linked parameter; a connection its line, and its font with values.
  TGClass_DataSeqLink& link = *FGraphic.Link();
  struct TLinkCase {
    TDataSeqDrawType DrawType;
    bool UseLink, DrawValues;
    std::size_t Nodes;
  };
  // For the band, drawn values add no node: 0 without the link, 1 with it. For the connection the
  // line gives 1, the font makes it 2 and the linked parameter 3.
  const TLinkCase links[] = {{dsqdt_bar, false, true, 0},     {dsqdt_bar, true, true, 1},
                             {dsqdt_symbols, false, false, 1}, {dsqdt_symbols, false, true, 2},
                             {dsqdt_symbols, true, true, 3}};
  for (const TLinkCase& c : links) {
    FGraphic.SetDrawType(c.DrawType);
    link.SetUseLink(c.UseLink);
    link.SetDrawValues(c.DrawValues);
    EXPECT_EQ(ChildCaptions(link).size(), c.Nodes) << int(c.DrawType) << c.UseLink << c.DrawValues;
  }
}

TEST_F(DataSequenceOptionsTest, OptionalMacroOnlyForMeasurementsAndQueries) {
  struct TCase {
    const char* Name;
    const char* Query;
    bool Allowed;
  };
  // The macro is allowed by one of three name prefixes or by a query name. The plain name PH shows
  // the difference: allowed with query Q1, refused without one. Samples and general data are
  // refused.
  const TCase cases[] = {{"-}  KF:PH", "", true}, {"-;  F:PH", "", true}, {"-:  O:PH", "", true},
                         {"PH", "Q1", true},      {"-> S:PH", "", false}, {"PH", "", false},
                         {"-+  G:X", "", false}};
  // Name and query are both set in each pass, since the series is shared: Q1 from the fourth case
  // would otherwise still allow the macro in the fifth.
  for (const TCase& c : cases) {
    FSerie->ParamDef()->SetParamName(c.Name);
    FSerie->ParamDef()->SetQueryName(c.Query);
    EXPECT_EQ(FGraphic.Tabelle()->OptionalMacroAllowed(), c.Allowed) << c.Name;
  }
  // A table created by itself has no series whose parameter it could ask, and the answer is then
  // false.
  auto alone = TG_Varnik::CreateRoot<TGClass_DataSeqTable>();
  EXPECT_FALSE(alone->OptionalMacroAllowed());
}

TEST_F(DataSequenceOptionsTest, PeakValuesTakeAPastedFontAndResetItsSimpleParameters) {
  TGClass_DataSeqPeakValues& peaks = *FGraphic.Ausreisser();
  TTG_ClipboardInfo info;
  // Asked with the font class, the peak values offer to paste it and name the item for the user.
  peaks.GetClipboardInfo(TGClass_Font::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  EXPECT_EQ(info.ItemClassName, "Font");

  auto font = TG_Varnik::CreateRoot<TGClass_Font>();
  font->SetFontColor(0x0000FF);
  // The expected result is built by hand: a copy of the font with its simple parameters reset. The
  // colour is not among those, as the last check on the pasted font shows.
  auto reset = TG_Varnik::CreateRoot<TGClass_Font>();
  reset->AssignClass(font.get());
  reset->ResetSimpleFontParams();
  peaks.ExecutePasteFromClipboard(font.get(), TG_Varnik::tclpo_PasteClass);
  // The font of the peak values is copied into a root object of its own, so that both byte strings
  // come from fonts standing alone.
  auto pasted = TG_Varnik::CreateRoot<TGClass_Font>();
  pasted->AssignClass(peaks.Schriftart());
  EXPECT_EQ(SavedBytes(*pasted), SavedBytes(*reset));
  EXPECT_EQ(pasted->FontColor(), 0x0000FF);

  // The same paste command also takes another peak values object, and its settings are then taken
  // over instead of a font.
  auto other = TG_Varnik::CreateRoot<TGClass_DataSeqPeakValues>();
  other->SetPVBoolean(TGClass_DataSeqPeakValues::DrawValuesIdent, true);
  peaks.ExecutePasteFromClipboard(other.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_TRUE(peaks.DrawValues());
}

TEST_F(DataSequenceOptionsTest, StatisticsHoldOneDefaultAndKeepAnUncomputedMethod) {
  auto options = TG_Varnik::CreateRoot<TGClass_DataSeqStatisticOptions>();
  TGClass_DataSeqStatistics& list = *options->DataSeqStatistics();
  ASSERT_EQ(list.Count(), 1);
  // Refers to a member inside the list, so it must not be read after the FreeAll further down.
  const TGClass_DataSeqStatistic& first = *list.Statistic(0);
  EXPECT_EQ(first.StatisticMethod(), lin_trend);
  EXPECT_FALSE(first.CombinePerGU());
  EXPECT_EQ(first.CombineField(), "$V1GROUND.GROUNDUNIT$");
  EXPECT_EQ(first.Tolerance(), 5);
  EXPECT_EQ(options->GetUserClassName(), "Processing options");

  // The loop leaves the last method of this table in the first statistic, and the check after the
  // round trip expects exactly that one. lin_transformation therefore has to stay last.
  const std::pair<TStatisticMethod, const char*> captions[] = {
      {stm_min, "Minimum"},          {stm_max, "Maximum"},
      {stm_mean, "Mean value"},      {lin_trend, "Trend linear"},
      {lin_toleranceBound, "Linear tolerance bound"}, {lin_transformation, "Statistc function"}};
  for (const auto& [method, caption] : captions) {
    list.Statistic(0)->SetStatisticMethod(method);
    EXPECT_EQ(list.Statistic(0)->GetUserClassName(), caption);
  }

  // Method 5 and a second statistic come back unchanged; an emptied list loads with one.
  list.AddClassToCollection(TGClass_DataSeqStatistic::StaticVarnikClass());
  std::unique_ptr<TGClass_Graphic> layout;
  const auto* back = dynamic_cast<TGClass_DataSeqStatisticOptions*>(ExpectRoundTripInsideLayout(*options, layout));
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->DataSeqStatistics()->Count(), 2);
  EXPECT_EQ(back->DataSeqStatistics()->Statistic(0)->StatisticMethod(), lin_transformation);

  // The bytes now hold an empty list. A new options object starts with one statistic, and loading
  // the empty list must not leave it with none.
  list.FreeAll();
  const std::vector<std::uint8_t> bytes = SavedBytes(*options);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DataSeqStatisticOptions>();
  TVarnikStream in(bytes);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(loaded->DataSeqStatistics()->Count(), 1);
}

}  // namespace
}  // namespace varnik
