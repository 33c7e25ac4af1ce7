// The chart parameter and its neighbours: defaults and stored bytes, titles stored plain and
// per language, the macros of a formula, and the class tests, names and tree nodes by the
// enclosing chart (every chart still a placeholder).
#include "graphics/axes/ChartParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "graphics/axes/AxisFrames.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Tests the chart parameter, its box plot options, the value range and the chart axis in two ways.
// Objects made as roots show defaults, title handling and stored bytes; objects hung below
// placeholder charts show how their answers depend on what encloses them. The second kind runs
// through tables of cases, where a chart ID and an ident build a parent chain and the remaining
// columns hold the expected answers. Stored forms are checked by loading records written by hand
// and by saving a loaded object again to compare the bytes.
enum : std::uint16_t {
  kGraphicElementarID = 110, kDataSeqSymbolID = 231, kTriangleID = 311, kXYID = 348, kGrainID = 722,
  kCircleID = 1152, kStiffID = 1289, kBoxplotID = 1416, kHistogramID = 1419, kDurovID = 1421,
  kDurovXYBottomID = 1423, kDurovXYRightID = 1424, kSchoellerID = 901
};

// GoogleTest makes a new fixture for every test, so the message guard is renewed each time while
// the classes are registered once. The literal names expected below, such as "Left corner" or
// "Y-axis", depend on the English messages the guard selects.
class AxisChartParamsTest : public ::testing::Test {
 protected:
  AxisChartParamsTest() { RegisterCoreClassesOnce(&ProvideAxisTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(AxisChartParamsTest, NewObjectsHoldTheirDefaults) {
  auto range = TG_Varnik::CreateRoot<TGClass_ExtValueAxisRange>();
  EXPECT_FALSE(range->UseMinRange());
  EXPECT_EQ(range->MinRange(), 100);
  EXPECT_FALSE(range->RangeData());
  EXPECT_EQ(range->RangeDataSerie(), 1);
  EXPECT_EQ(range->UpperRangeDataType(), trdt_MacroAbsolut);
  EXPECT_EQ(range->LowerRangeDataType(), trdt_MacroAbsolut);
  EXPECT_EQ(range->UpperRangeMacro(), "");
  EXPECT_EQ(range->LowerRangeMacro(), "");

  auto boxplot = TG_Varnik::CreateRoot<TGClass_ChartParameterOptions_Boxplot>();
  EXPECT_EQ(boxplot->WhiskerWidth(), 80);
  // A fatal check, because the next line reads through the pointer; the same holds for the other
  // ASSERT_NE lines here.
  ASSERT_NE(boxplot->SignOutLine(), nullptr);
  EXPECT_EQ(boxplot->SignOutLine()->SortID, 1);
  // The symbol's class is not built: its placeholder stands there.
  ASSERT_NE(dynamic_cast<const TG_PassThrough*>(boxplot->DataSeqSymbol()), nullptr);
  EXPECT_EQ(boxplot->DataSeqSymbol()->GetVarnikClassRegGUID(), kDataSeqSymbolID);
  EXPECT_EQ(boxplot->DataSeqSymbol()->SortID, 2);

  auto parameter = TG_Varnik::CreateRoot<TGClass_GDChartParameter>();
  EXPECT_EQ(parameter->Formula(), "");
  EXPECT_EQ(parameter->Title(), "");
  EXPECT_TRUE(parameter->DrawLeftBottom());
  EXPECT_FALSE(parameter->DrawRightTop());
  EXPECT_FALSE(parameter->RecordsBuildXCategories());
  EXPECT_EQ(parameter->FontAngle(), 0);
  EXPECT_NE(parameter->ChartParameterOptions_Boxplot(), nullptr);
  EXPECT_EQ(parameter->Title_LocalizeStrings()->Count(), 0);
  EXPECT_EQ(parameter->TitleStiffLeft_LocalizeStrings()->Count(), 0);

  // A chart axis's scale gets the chart defaults when it is made.
  auto axis = TG_Varnik::CreateRoot<TGClass_GDChartAxis>();
  // The parameter and the scale come with the axis: nothing but CreateRoot has run, yet both are
  // in place.
  ASSERT_NE(axis->GetChartParameter(), nullptr);
  const TGClass_ValueAxisParams* scale = axis->GetAxisParams();
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->SortID, 1);
  EXPECT_TRUE(scale->UseAnzahlHaupt());
  EXPECT_EQ(scale->AnzahlHaupt(), 3);
  EXPECT_EQ(scale->AnzahlTeil(), 4);
}

TEST_F(AxisChartParamsTest, RangeValuesStartResetAndAreSeenByTheScale) {
  auto scale = TG_Varnik::CreateRoot<TGClass_ValueAxisParams>();
  // The range is fetched through the scale and cast to its concrete class, whose run-time fields
  // are checked directly.
  auto* range = dynamic_cast<TGClass_ExtValueAxisRange*>(scale->GetExtValueAxisRange());
  ASSERT_NE(range, nullptr);
  EXPECT_FALSE(range->UpperRangeOK);
  EXPECT_FALSE(range->LowerRangeOK);
  // Values are put in by hand before the reset. On a fresh object the reset would have nothing to
  // undo, and the checks after it would hold even if it did nothing.
  range->UpperRange = 12;
  range->UpperRangeOK = true;
  range->ResetRangeValues();
  EXPECT_EQ(range->UpperRange, 0);
  EXPECT_FALSE(range->UpperRangeOK);
}

// A stored chart axis with changed values and a symbol holding items of its own, of a class
// not built, comes back with all of it.
TEST_F(AxisChartParamsTest, ChangedValuesAndTheSymbolPlaceholderSurviveTheClassStream) {
  auto axis = TG_Varnik::CreateRoot<TGClass_GDChartAxis>();
  TGClass_GDChartParameter* parameter = axis->GetChartParameter();
  // The values differ from the defaults checked above, for example whisker width 55 against 80 and
  // font angle 900 against 0. A value lost on the way would otherwise come back as its default and
  // go unnoticed.
  parameter->SetFormula("$LOC:DEPTH$");
  parameter->SetTitle("Tiefe");
  parameter->SetDrawRightTop(true);
  parameter->SetFontAngle(900);
  parameter->ChartParameterOptions_Boxplot()->SetWhiskerWidth(55);
  axis->GetAxisParams()->SetLogScale(true);

  // Receives the bytes of the first save, which the second save further down is compared with.
  std::vector<std::uint8_t> stored;
  const auto loaded = StreamRoundTrip(*axis, &stored);
  const TGClass_GDChartParameter* back = loaded->GetChartParameter();
  EXPECT_EQ(back->Formula(), "$LOC:DEPTH$");
  EXPECT_EQ(back->Title(), "Tiefe");
  EXPECT_TRUE(back->DrawRightTop());
  EXPECT_EQ(back->FontAngle(), 900);
  EXPECT_EQ(back->ChartParameterOptions_Boxplot()->WhiskerWidth(), 55);
  EXPECT_TRUE(loaded->GetAxisParams()->LogScale());
  // Saving the loaded axis must give the same bytes again, which also covers items that none of
  // the getters above reads.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  ExpectClassFormsRoundTrip(*axis);

  TRecordWriter record;
  // Object takes the ident, the class ID and the number of items that follow inside it. The
  // options hold two: the Int32 at 3, which is the whisker width 120, and the symbol at 2, which
  // in turn holds two Int16 items, 35 and 40. Adding an item means raising the count of the object
  // around it.
  record.Object(0, 1428, 2).Int32(3, 120).Object(2, kDataSeqSymbolID, 2).Int16(2, 35).Int16(3, 40);
  TVarnikStream in(record.Result());
  auto boxplot = TG_Varnik::CreateRoot<TGClass_ChartParameterOptions_Boxplot>();
  boxplot->LoadVarnikClassFromStream(in);
  EXPECT_EQ(boxplot->WhiskerWidth(), 120);
  // A placeholder has no named getters for the symbol's values, so they are read by their item
  // numbers.
  EXPECT_EQ(boxplot->DataSeqSymbol()->GetPVInt16(2), 35);
  EXPECT_EQ(boxplot->DataSeqSymbol()->GetPVInt16(3), 40);
  ExpectStoredBytesKept(*boxplot);
}

TEST_F(AxisChartParamsTest, EveryClassKeepsItsStoredBytes) {
  // Among these IDs, 316 is the chart parameter and 1428 the box plot options, the same numbers as
  // in the records written by hand in this file.
  for (const std::uint16_t classID : {316, 349, 740, 1428}) {
    SCOPED_TRACE(classID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    ASSERT_NE(object, nullptr);
    // A placeholder keeps its stored bytes as well, so the byte check alone would not show that
    // the class itself was missing from the registration.
    EXPECT_EQ(dynamic_cast<const TG_PassThrough*>(object.get()), nullptr) << object->ClassName();
    ExpectStoredBytesKept(*object);
  }
}

TEST_F(AxisChartParamsTest, ClassesNameTheirItems) {
  ExpectAxisClassesNameTheirItems({"TGClass_ExtValueAxisRange", "TGClass_ChartParameterOptions_Boxplot",
                                   "TGClass_GDChartParameter", "TGClass_GDChartAxis"});
}

// An older file holds the plain titles alone: they show after loading and are kept under the
// current language from then on.
TEST_F(AxisChartParamsTest, PlainTitlesOfAnOlderFileMoveIntoTheirLanguageLists) {
  TRecordWriter record;
  // Items 2 and 9 are the plain title and the plain left Stiff title. The record has no language
  // lists, so both lists are empty when the titles are carried over.
  record.Object(0, 316, 3).Text(1, "$CHE:NO3$").Text(2, "Nitrat").Text(9, "Kationen");
  TVarnikStream in(record.Result());
  auto parameter = TG_Varnik::CreateRoot<TGClass_GDChartParameter>();
  parameter->LoadVarnikClassFromStream(in);
  EXPECT_EQ(parameter->Title(), "Nitrat");
  EXPECT_EQ(parameter->Title_LocalizeStrings()->GetString(CurrentUILanguage), "Nitrat");
  EXPECT_EQ(parameter->TitleStiffLeft(), "Kationen");
  EXPECT_EQ(parameter->TitleStiffLeft_LocalizeStrings()->GetString(CurrentUILanguage), "Kationen");
  // The record does not hold this item, so loading an older file has to leave it at its default,
  // true.
  EXPECT_TRUE(parameter->DrawLeftBottom());
}

TEST_F(AxisChartParamsTest, TitlesPreferTheLanguageListAndAreWrittenToBothPlaces) {
  auto parameter = TG_Varnik::CreateRoot<TGClass_GDChartParameter>();
  parameter->SetTitle("Chlorid");
  // Read as a bare item, past Title, which would answer from the language list and hide a plain
  // item that was not written.
  EXPECT_EQ(parameter->GetPVString(TGClass_GDChartParameter::TitleIdent), "Chlorid");
  EXPECT_EQ(parameter->Title_LocalizeStrings()->GetString(CurrentUILanguage), "Chlorid");

  // Another language's entry and a differing plain text: the list answers.
  parameter->Title_LocalizeStrings()->SetString(CurrentUILanguage, "Chloride");
  // SetPVString changes the plain item alone. SetTitle would write both places alike, and the test
  // could not tell which one answers.
  parameter->SetPVString(TGClass_GDChartParameter::TitleIdent, "alt");
  EXPECT_EQ(parameter->Title(), "Chloride");

  // A stored non-empty list is not overwritten by the plain title when loaded.
  const auto loaded = StreamRoundTrip(*parameter);
  EXPECT_EQ(loaded->Title(), "Chloride");
  // Loading does not level the two places in either direction: the list keeps "Chloride" and the
  // plain item keeps "alt".
  EXPECT_EQ(loaded->GetPVString(TGClass_GDChartParameter::TitleIdent), "alt");
}

TEST_F(AxisChartParamsTest, DataSequenceNamesAreAddedOnce) {
  auto parameter = TG_Varnik::CreateRoot<TGClass_GDChartParameter>();
  parameter->SetFormula("($>DS:CPT$ + $>DS:SLEEVE$) / $>DS:CPT$ * $LOC:DEPTH$");
  TStringList names;
  // One name is in the list beforehand, and the formula holds CPT twice. SLEEVE must not be added
  // again, CPT goes in once behind it, and the LOC macro, which is no data sequence, adds nothing.
  names.Add("SLEEVE");
  parameter->GetDataSequenceNames(names);
  EXPECT_EQ(names.Text(), "SLEEVE\r\nCPT\r\n");
}

TEST_F(AxisChartParamsTest, UsedDataTypesTakeTheCategoriesOnlyWhenRecordsBuildThem) {
  auto parameter = TG_Varnik::CreateRoot<TGClass_GDChartParameter>();
  parameter->SetFormula("$CHE:NO3$ / $CHE:CL$ + $LOC:DEPTH$");
  // LOC stands in the formula and in the label, SMP in the label alone. SMP therefore shows
  // whether the label was read, and LOC that a type found in both is listed once.
  parameter->SetCategoriesLabel("$SMP:NAME$ $LOC:ID$");
  TStringList types;
  parameter->GetUsedDatTypes(types);
  EXPECT_EQ(types.Text(), "CHE\r\nLOC\r\n");
  parameter->SetRecordsBuildXCategories(true);
  // Empties the list so that the second result is wholly the work of the second call.
  types.Clear();
  parameter->GetUsedDatTypes(types);
  EXPECT_EQ(types.Text(), "CHE\r\nLOC\r\nSMP\r\n");
}

// A chart parameter hung below a chart, inside a chart axis of the given ident when it is not 0.
struct TPlacedParameter {
  TParentChain Chain;
  // Points at the object hung into Chain, so it is valid only as long as Chain lives; the two are
  // kept together for that reason.
  TGClass_GDChartParameter* Parameter = nullptr;
};

// An ID or ident of 0 leaves its level out: kXYID with 0 puts the parameter straight below the
// chart, while 0 with 1 puts it in a chart axis that has no chart above it.
std::unique_ptr<TPlacedParameter> PlaceParameter(std::uint16_t chartID, std::uint8_t axisIdent,
                                                 std::uint8_t parameterIdent = 1) {
  auto placed = std::make_unique<TPlacedParameter>();
  if (chartID != 0) placed->Chain.Add(chartID);
  if (axisIdent != 0) placed->Chain.Add(TG_Varnik::CreateRoot<TGClass_GDChartAxis>(), axisIdent);
  placed->Parameter = placed->Chain.Add(TG_Varnik::CreateRoot<TGClass_GDChartParameter>(), parameterIdent);
  return placed;
}

TEST_F(AxisChartParamsTest, ClassTestsByTheChartAndTheNearestChartAxis) {
  struct TCase {
    std::uint16_t ChartID;
    std::uint8_t AxisIdent;
    bool X, Y, XYChartX, Circle, Histogram, Boxplot;
  };
  // The columns after the ident follow the order of the fields: X, Y, XYChartX, Circle, Histogram,
  // Boxplot. Ident 1 alone does not make an X axis: it does so below the XY, grain and Stiff
  // charts, but not below a circle, a histogram or no chart. Ident 3 of the XY chart is neither X
  // nor Y.
  const std::vector<TCase> cases = {
      {kXYID, 1, true, false, true, false, false, false},        {kXYID, 2, false, true, false, false, false, false},
      {kXYID, 3, false, false, false, false, false, false},      {kGrainID, 1, true, false, false, false, false, false},
      {kGrainID, 2, false, true, false, false, false, false},    {kStiffID, 1, true, false, false, false, false, false},
      {kStiffID, 2, false, true, false, false, false, false},    {kXYID, 0, false, false, false, false, false, false},
      {kCircleID, 1, false, false, false, true, false, false},   {kHistogramID, 1, false, false, false, false, true, false},
      {kBoxplotID, 2, false, false, false, false, false, true},  {0, 1, false, false, false, false, false, false},
  };
  for (const TCase& c : cases) {
    const auto placed = PlaceParameter(c.ChartID, c.AxisIdent);
    const TGClass_GDChartParameter& p = *placed->Parameter;
    // The ident is an 8-bit type that a stream would print as a character; the cast prints its
    // number.
    SCOPED_TRACE(testing::Message() << c.ChartID << " axis " << int(c.AxisIdent));
    EXPECT_EQ(p.IsXAxis(), c.X);
    EXPECT_EQ(p.IsYAxis(), c.Y);
    EXPECT_EQ(p.IsXYChartXAxis(), c.XYChartX);
    // Has no column of its own, as it must be true exactly where the parameter belongs to an X or
    // Y axis: true for the XY chart's axis 1, false for its axis 3 and for the circle.
    EXPECT_EQ(p.HasAxisDrawOption(), c.X || c.Y);
    EXPECT_EQ(p.IsCircle(), c.Circle);
    EXPECT_EQ(p.IsHistogram(), c.Histogram);
    EXPECT_EQ(p.IsBoxplot(), c.Boxplot);
  }
}

TEST_F(AxisChartParamsTest, ParameterNamesByTheEnclosingChart) {
  struct TCase {
    std::uint16_t ChartID;
    std::uint8_t ParentIdent, Ident;
    std::string Title, Name;
  };
  // A title follows the name after two blanks, in brackets, and an empty one adds nothing. The
  // corners of the triangle go by the parameter's own ident, with no axis in between. For the
  // Durov rows PlaceParameter hangs in a chart axis that stands for the part: ident 1 is the top
  // axis below part 1 but the left axis below part 2.
  const std::vector<TCase> cases = {
      {0, 0, 1, "", "Parameter"},
      {kXYID, 2, 1, "pH", "Parameter  (pH)"},
      {kTriangleID, 0, 1, "", "Left corner"},
      {kTriangleID, 0, 2, "Ca", "Upper corner  (Ca)"},
      {kTriangleID, 0, 3, "Mg", "Right corner  (Mg)"},
      // Inside a Durov chart the side by the part (the parent's ident), never the title.
      {kDurovID, 1, 1, "Na", "Top axis"},
      {kDurovID, 1, 2, "", "Bottom axis"},
      {kDurovID, 1, 3, "", "Right axis"},
      {kDurovID, 2, 1, "Na", "Left axis"},
      {kDurovID, 2, 2, "", "Right axis"},
      {kDurovID, 2, 3, "", "Bottom axis"},
  };
  for (const TCase& c : cases) {
    const auto placed = PlaceParameter(c.ChartID, c.ParentIdent, c.Ident);
    placed->Parameter->SetTitle(c.Title);
    EXPECT_EQ(placed->Parameter->GetUserClassName(), c.Name)
        << c.ChartID << " " << int(c.ParentIdent) << " " << int(c.Ident);
  }
}

// The Stiff chart's axis 2 runs across; every axis of the Durov chart's bottom XY part is a Y
// axis; elsewhere the first axis is the X axis.
TEST_F(AxisChartParamsTest, ChartAxisSidesNamesAndImages) {
  struct TCase {
    std::uint16_t ChartID;
    std::uint8_t Ident;
    bool Y;
  };
  const std::vector<TCase> cases = {{kXYID, 1, false},          {kXYID, 2, true},
                                    {kStiffID, 1, false},        {kStiffID, 2, false},
                                    {kDurovXYBottomID, 1, true}, {kDurovXYBottomID, 2, true},
                                    {kSchoellerID, 3, true},     {0, 1, false}};
  for (const TCase& c : cases) {
    TParentChain chain;
    if (c.ChartID != 0) chain.Add(c.ChartID);
    // Add returns the object it has hung in; the chain declared above must outlive this pointer.
    const auto* axis = chain.Add(TG_Varnik::CreateRoot<TGClass_GDChartAxis>(), c.Ident);
    SCOPED_TRACE(testing::Message() << c.ChartID << " axis " << int(c.Ident));
    EXPECT_EQ(axis->IsYAxis(), c.Y);
    // Name and image must follow the same side as IsYAxis, so the single column Y drives all three
    // checks.
    EXPECT_EQ(axis->GetUserClassName(), c.Y ? "Y-axis" : "X-axis");
    EXPECT_EQ(axis->GetImageIndex(), c.Y ? 7 : 124);
  }
}

TEST_F(AxisChartParamsTest, ChartAxisEditorFrames) {
  // The class objects are held by reference because the frames are compared by address at the end
  // of the test.
  const TVarnikClass& own = TGClass_GDChartAxis::StaticVarnikClass();
  const TVarnikClass& xyX = TGFrame_XYChartXAxis::StaticVarnikClass();
  const TVarnikClass& stiff = TGFrame_StiffChartXAxis::StaticVarnikClass();
  struct TCase {
    std::vector<std::uint16_t> Chain;  // outermost first
    std::uint8_t Ident;
    const TVarnikClass* Frame;
  };
  // The last two rows have the same nearest chart and ident as the first, yet expect the axis's
  // own frame. The difference lies in the Durov chart further up, so looking at the direct parent
  // is not enough.
  const std::vector<TCase> cases = {
      {{kXYID}, 1, &xyX},
      {{kXYID}, 2, &own},
      {{kStiffID}, 1, &stiff},
      {{kStiffID}, 2, &stiff},
      {{kGrainID}, 1, &own},
      {{}, 1, &own},
      // The XY parts of a Durov chart keep the axis's own frame.
      {{kDurovID, kDurovXYRightID, kXYID}, 1, &own},
      {{kDurovID, kDurovXYBottomID, kXYID}, 1, &own},
  };
  for (const TCase& c : cases) {
    TParentChain chain;
    // Each Add hangs its object below the one before, hence the order from the outermost chart
    // inwards; the axis comes last.
    for (const std::uint16_t id : c.Chain) chain.Add(id);
    const auto* axis = chain.Add(TG_Varnik::CreateRoot<TGClass_GDChartAxis>(), c.Ident);
    EXPECT_EQ(&axis->GetFrameClass(), c.Frame)
        << (c.Chain.empty() ? 0 : c.Chain.back()) << " axis " << int(c.Ident) << " " << axis->GetFrameClass().Name();
  }
}

TEST_F(AxisChartParamsTest, TreeNodesOfAChartAxis) {
  struct TCase {
    std::uint16_t ChartID;
    std::uint8_t Ident;
    bool RecordsBuildXCategories, StiffTitle, Scale;
  };
  // Rows two and three set the same flag on the XY chart: axis 1 loses its scale node, axis 2
  // keeps it. The Stiff and grain rows keep the scale on axis 1 even with the flag set, so the
  // flag hides it for the XY chart's first axis and not in general.
  const std::vector<TCase> cases = {
      {kXYID, 1, false, false, true}, {kXYID, 1, true, false, false}, {kXYID, 2, true, false, true},
      {kStiffID, 1, true, true, true}, {kGrainID, 1, true, false, true},
  };
  for (const TCase& c : cases) {
    TParentChain chain;
    chain.Add(c.ChartID);
    auto* axis = chain.Add(TG_Varnik::CreateRoot<TGClass_GDChartAxis>(), c.Ident);
    TGClass_GDChartParameter* parameter = axis->GetChartParameter();
    parameter->SetRecordsBuildXCategories(c.RecordsBuildXCategories);
    // Vectors are compared element by element, so the order counts too: the left Stiff title, then
    // the title, then the scale.
    std::vector<const TG_Varnik*> expected;
    if (c.StiffTitle) expected.push_back(parameter->TitleStiffLeft_LocalizeStrings());
    expected.push_back(parameter->Title_LocalizeStrings());
    if (c.Scale) expected.push_back(axis->GetAxisParams());
    EXPECT_EQ(ShownChildren(*axis), expected) << c.ChartID << " axis " << int(c.Ident);
  }

  // A box plot's parameter also shows its fill and symbol.
  for (const std::uint16_t chartID : {kBoxplotID, kXYID}) {
    const auto placed = PlaceParameter(chartID, 2);
    TGClass_GDChartParameter* parameter = placed->Parameter;
    std::vector<const TG_Varnik*> expected{parameter->Title_LocalizeStrings()};
    // The options object is part of any chart parameter, as the defaults test shows; the run with
    // the XY chart makes sure that its fill and symbol stay hidden there.
    if (chartID == kBoxplotID) {
      expected.push_back(parameter->ChartParameterOptions_Boxplot()->SignOutLine());
      expected.push_back(parameter->ChartParameterOptions_Boxplot()->DataSeqSymbol());
    }
    EXPECT_EQ(ShownChildren(*parameter), expected) << chartID;
  }
}

TEST_F(AxisChartParamsTest, FramesAreHandledByTheEnclosingGraphicElement) {
  TParentChain chain;
  // The element stands above the chart, so the search for the handler has to pass the chart and
  // the axis. The range lies deeper still, below the scale, and must find the same element.
  TG_Varnik* element = chain.Add(kGraphicElementarID);
  chain.Add(kXYID);
  auto* axis = chain.Add(TG_Varnik::CreateRoot<TGClass_GDChartAxis>(), 1);
  EXPECT_EQ(axis->GetChartParameter()->GetFrameInfoHandler(), element);
  auto* range = dynamic_cast<TGClass_ExtValueAxisRange*>(axis->GetAxisParams()->GetExtValueAxisRange());
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->GetFrameInfoHandler(), element);

  auto alone = TG_Varnik::CreateRoot<TGClass_GDChartParameter>();
  // With no graphic element above it the parameter answers with itself, not with null.
  EXPECT_EQ(alone->GetFrameInfoHandler(), alone.get());
}

}  // namespace
}  // namespace varnik
