// The samples column inside a test frame over a borehole the tests build: its parameter tree,
// the pictures through a selection with a parameter, the rows of the labels (stacked, at least
// the symbol height, the interval with UseIntervallHeight), the page-break rule, the problems and
// the text-background switch around a page.
#include "drawings/logs/SamplesColumn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <variant>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "core/app/LocalizeStrings.h"
#include "core/util/Messages.h"
#include "core/model/NamedTree.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/SamplesColumnParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/TextElement.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "model/definitions/ObjectType.h"
#include "model/tables/Selectors.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

// Runs the samples column from table rows to drawn pages. The fixture builds the definitions, a
// borehole and a frame at 1:100 that holds the column. A test adds rows with Sample, sets scale
// and parameters, calls Calculate to make and measure the pictures, and then draws with DrawPage
// or straight into a recording context. Results are read from the recorded rows, from the column's
// own members, which keep the last label's place, or from the display list. Settings changed after
// Calculate act on the next drawing, in some tests after another PrepareCalculation.
constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

// Answers the column's questions about its object without the real services. The elevation of 100
// agrees with the ZCOORDB the fixture stores. The cast holds because the fixture puts only a
// TGClass_VarnikObject into the frame.
class TSampleDataServices : public TTestObjectAnswers {
 public:
  double ObjectElevation(TG_Varnik&) const override { return 100; }
  std::string ObjectDescriptor(TG_Varnik& AObject) const override {
    return static_cast<TGClass_VarnikObject&>(AObject).ObjectDescriptor();
  }
};

// The column with each label's row as it was placed, and a way to make a page fail.
class TRecordingSamples : public TGClass_DrawSamples {
 public:
  // One call of CalculatePlace: Top is the top of the text block, End the row's lower end and
  // TextHigh the height of the block, all in page units counted downward. Opaque is the global
  // text-background switch as it stood during the call.
  struct TRow {
    std::int32_t Picture, Top, End, TextHigh;
    std::uint8_t Opaque;
  };
  std::vector<TRow> Rows;
  bool FailPlacing = false;

  // The row is recorded after the base call because the members it copies describe the label that
  // call has just placed. The throw comes before it, so a failing page leaves no row behind. The
  // base result is passed on unchanged, which keeps the column's behaviour the same as without the
  // recording.
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr, double PictHigh,
                      std::string& TheText) override {
    if (FailPlacing) throw std::runtime_error("placing failed");
    const bool fits = TGClass_DrawSamples::CalculatePlace(CalcDC, World, PictNr, PictHigh, TheText);
    Rows.push_back({PictNr, AlignedTextBlockTop, ScreenActTextBegin, ScreenTextBlockHigh, GlobalTextOpaqueRect()});
    return fits;
  }
};

class SamplesColumnTest : public TLogPicturesTest {
 protected:
  SamplesColumnTest() : TLogPicturesTest("samples-column") {
    RegisterFormelTreeEvaluator();
    AddDictionary("PRBART", {{"KERN", "Kernprobe [K]", 7, 3, 0, 12, 0x00FF00, 0, 2},
                             {"WASSER", "Wasserprobe [W]", 8, 4, 0, 13, 0x0000FF, 0, 2}});
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "PROBEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"}, kTestMainTab);
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "PROBEN", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "KIND", "LABEL"});
    samples->GetDescription()->SetTab_InvestigationType("PRB");
    samples->GetDescription()->SetTab_Language(kTestSignLanguage);
    SetNumeric(*samples, {"INVZBEG", "INVZEND"});
    SetDictionary(*samples, "KIND", "PRBART");
    samples->GetFieldDefs()->FindFieldDef("KIND")->SetOption(2, true);
    FObject = NewObject("BOHRUNG");
    Row(*FObject, "GEN", {{"ZCOORDB", "100"}});
    FSavedServices = std::make_unique<TFrameDataFake>(std::make_unique<TSampleDataServices>());

    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FFrame->ObjectGraphics = FObjectGraphics.get();
    FFrame->FlexPages = &FPages;
    FFrame->Objects = {FObject.get()};
    FColumn = FFrame->AddChild<TRecordingSamples>();
    // With the left edge at 100 and a width of 600 the column spans x 100 to 700. Its top is 0, so
    // a depth in metres times 100 is directly the y of the expectations: 1.5 m lies at 150.
    FColumn->SetElementPosition(100, 0, 600, 2500);
    FColumn->IsMaster = true;
    FFrame->Master = FColumn;
    // With the user's macro set to the LABEL field, each picture's text is exactly the label given
    // to Sample. The type matters as well: under dstmt_default GetCalculateParams would replace
    // the macro.
    Macro().SetTextType(dstmt_user);
    Macro().SetTextMacro("$LABEL$");
  }
  // Resetting here ends the fake services before any other member is destroyed. Left to the member
  // order, they would outlive the object, the graphic and the object graphics, which are declared
  // after them.
  ~SamplesColumnTest() override { FSavedServices.reset(); }

  TGClass_Samples& Params() { return *FColumn->SampleParams(); }
  TGClass_SampleGraphic& Graphic() { return *Params().SampleGraphic(); }
  TGClass_SampleTextMacro& Macro() { return *Params().SampleTextMacro(); }
  TGClass_SampleTextOptions& TextOptions() { return *Params().SampleTextOptions(); }
  TTestScaleParams& Scale() { return *FFrame->ScaleParams; }
  TWO_System World() const { return TWO_System::CreatePage(kPageWidth, kPageHeight); }

  void Sample(const char* AINVID, const char* ABegin, const char* AEnd, const char* AKind, const char* ALabel) {
    Row(*FObject, "PROBEN",
        {{"INVID", AINVID}, {"INVZBEG", ABegin}, {"INVZEND", AEnd}, {"KIND", AKind}, {"LABEL", ALabel}});
  }

  // Call this after the samples, the range and the selection are set, and again after changing
  // them, since the pictures are made here and not while drawing. The pictures must exist before
  // CalcDraw can measure them.
  void Calculate() {
    FColumn->CreateElementPictures();
    TMeasuringContext dc;
    FColumn->CalcDraw(&dc);
  }

  // The rows placed while page OnPage (PageStart to PageEnd) is drawn.
  std::vector<TRecordingSamples::TRow> DrawPage(std::int32_t OnPage, double PageStart, double PageEnd) {
    // Emptying the list first limits the result to this page; otherwise rows of an earlier drawing
    // would be counted again. The result is a copy, so a test can compare two drawings with each
    // other.
    FColumn->Rows.clear();
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawProben(&dc, nullptr, World(), TGL_DrawOptions{}, OnPage, PageStart, PageEnd);
    return FColumn->Rows;
  }

  std::string PictureList() const {
    std::string text;
    // A column without a picture list is told apart from a list whose labels are all empty, which
    // gives an empty string.
    if (!FColumn->PRBPics) return "none";
    for (const TSVO_SamplePic* picture : *FColumn->PRBPics)
      text += (text.empty() ? "" : " ") + picture->TheText;
    return text;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TFrameDataFake> FSavedServices;
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics =
      TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  std::unique_ptr<TGClass_VarnikObject> FObject;
  TFlexPages FPages;
  TTestElementFrame* FFrame = nullptr;
  TRecordingSamples* FColumn = nullptr;
};

// ---- The classes ----

TEST_F(SamplesColumnTest, ClassesKeepTheirBytesAndAFreshTreeHasItsDefaults) {
  static constexpr std::uint16_t kIDs[] = {253, 254, 255, 256, 257, 258, 259, 260, 261, 262, 338};
  ExpectEveryClassKeepsItsBytes(kIDs);
  auto tree = TG_Varnik::CreateRoot<TGClass_Samples>();
  const TGClass_SampleSourceOptions& source = *tree->SampleSourceOptions();
  const TGClass_SampleGraphic& graphic = *tree->SampleGraphic();
  const TGClass_SampleTextOptions& text = *tree->SampleTextOptions();
  EXPECT_EQ(source.SampleBeginField(), "INVZBEG");
  EXPECT_EQ(source.SampleEndField(), "INVZEND");
  EXPECT_EQ(source.MFrameObjIndex(), 1);
  EXPECT_NE(source.Selection(), nullptr);
  EXPECT_EQ(graphic.RectangleWidth(), 20);
  EXPECT_EQ(graphic.RectangleHeight(), 25);
  EXPECT_EQ(graphic.SymbolPosition(), dsmpsp_center);
  EXPECT_TRUE(graphic.DrawColors() && graphic.DrawTicks() && graphic.ShowInLegend());
  EXPECT_FALSE(graphic.DrawIntervall() || graphic.UseIntervallHeight());
  EXPECT_TRUE(text.DrawData());
  EXPECT_EQ(text.TextAlignTRC(), 3);
  EXPECT_FALSE(text.AllowOverlapping());
  EXPECT_EQ(tree->SampleDrawType()->DrawType(), dsmpdt_graphic);
  EXPECT_FALSE(tree->SampleDrawType()->AutoXWide());
  EXPECT_EQ(tree->SampleTextMacro()->TextType(), dstmt_default);

  EXPECT_EQ(FColumn->Ident(), GLOT_DrawSamples);
  // The fixture made the column a master, so the plain name has to be asked for with the flag off.
  // The suffix is added to whichever name applies: the class's "Samples" or, once set, the
  // element's own "Proben".
  FColumn->IsMaster = false;
  EXPECT_EQ(FColumn->GetUserClassName(), "Samples");
  FColumn->IsMaster = true;
  EXPECT_EQ(FColumn->GetUserClassName(), "Samples (Master)");
  EXPECT_EQ(FColumn->GetObjName(), "Samples (Master)");
  FColumn->SetElementName("Proben");
  EXPECT_EQ(FColumn->GetUserClassName(), "Proben (Master)");
  EXPECT_EQ(source.Selection()->GetUserClassName(), "Selection");
}

TEST_F(SamplesColumnTest, AStoredMacroWithoutLanguagesIsTheCurrentLanguagesAfterLoading) {
  auto macro = TG_Varnik::CreateRoot<TGClass_SampleTextMacro>();
  // The macro is set through its stored identifier and so carries no language. Only the round trip
  // through the stream runs the loading step that files it under the current UI language, which is
  // why both ways of reading are checked on the loaded copy.
  macro->SetPVString(TGClass_SampleTextMacro::TextMacroIdent, "$OLD$");
  auto loaded = StreamRoundTrip(*macro);
  EXPECT_EQ(loaded->TextMacro_LocalizeStrings()->GetString(CurrentUILanguage), "$OLD$");
  EXPECT_EQ(loaded->TextMacro(), "$OLD$");
}

// ---- Pictures ----

TEST_F(SamplesColumnTest, ASelectionWithAParameterDrawsOnlyTheMatchingSamples) {
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "K1");
  Sample("PRJ0010007PRB002", "3", "4", "WASSER", "W1");
  Sample("PRJ0010007PRB003", "5", "6", "KERN", "K2");
  TGClass_TableSelection& selection = *Params().SampleSourceOptions()->Selection();
  struct TCase {
    const char* Macro;
    const char* Param;
    const char* Pictures;
  };
  // An empty macro selects every sample. Otherwise the default parameter takes the place of the
  // placeholder: with "2" the condition reads INVZBEG > 2, so of the begins 1, 3 and 5 the last
  // two remain. The same column is calculated for each case, which also shows that no pictures are
  // left over from the case before.
  const TCase cases[] = {
      {"", "", "K1 W1 K2"},
      {"$KIND$ = %STRINGPARAM", "KERN", "K1 K2"},
      {"$KIND$ = %STRINGPARAM", "WASSER", "W1"},
      {"$INVZBEG$ > %NUMERICPARAM", "2", "W1 K2"},
  };
  for (const TCase& c : cases) {
    selection.SetExpressionMacro(c.Macro);
    selection.SetSelectorDefaultParam(c.Param);
    Calculate();
    EXPECT_EQ(PictureList(), c.Pictures) << c.Macro << " " << c.Param;
    EXPECT_EQ(FColumn->CalcRes, 0);
    EXPECT_TRUE(FColumn->CalcOK) << c.Param << " " << int{FColumn->CalcError};
  }
  // A selection no sample meets leaves the column without pictures and says why.
  selection.SetSelectorDefaultParam("NONE");
  selection.SetExpressionMacro("$KIND$ = %STRINGPARAM");
  Calculate();
  EXPECT_EQ(PictureList(), "none");
  // A selection that refuses every sample is reported as -2. Samples that exist but lie outside
  // the depth range give -1 instead, as ProblemsAndErrorMarks expects, and each result leads to
  // its own problem text.
  EXPECT_EQ(FColumn->CalcRes, -2);
  TGL_ProblemInfo problem;
  FColumn->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 6227);
  EXPECT_EQ(problem.TheLoesung, 6228);
}

TEST_F(SamplesColumnTest, TranslationTypesFallBackToTheObjectsAndTheDefaultMacroFollowsTheObject) {
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "K1");
  Graphic().SetSampleTRC(0);
  TextOptions().SetTextTRC(4);
  Macro().SetTextType(dstmt_default);
  Macro().SetTextMacro("$LABEL$");
  // A translation type of 0 means that none is chosen, so the signs take the language the fixture
  // gave the sample table, while the 4 set for the texts is kept. With the default text type this
  // call also overwrites the stored macro: $LABEL$ is gone afterwards and has to be set again for
  // the user's type below.
  FColumn->GetCalculateParams(*FObject);
  EXPECT_EQ(FColumn->SignTRC, kTestSignLanguage);
  EXPECT_EQ(FColumn->TextTRC, 4);
  EXPECT_EQ(Macro().TextMacro(), FObject->SAMPLES_CreateDefaultTranslation());
  EXPECT_EQ(Macro().TextMacro(), "$INVZEND$");
  Macro().SetTextType(dstmt_user);
  Macro().SetTextMacro("$LABEL$");
  FColumn->GetCalculateParams(*FObject);
  EXPECT_EQ(Macro().TextMacro(), "$LABEL$");
}

TEST_F(SamplesColumnTest, DepthsExtentsAndTheFirstTop) {
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "K1");
  Sample("PRJ0010007PRB002", "5", "6", "KERN", "K2");
  Calculate();
  ASSERT_EQ(FColumn->PictCount(), 2);
  double sum = 0, largest = 0;
  FColumn->GetSumAndMae(sum, largest);
  EXPECT_EQ(sum, 5);
  EXPECT_EQ(largest, 5);  // from the previous top 1 m to the bottom 6 m
  struct TCase {
    bool AutoRange;
    double From;
    double FirstTop;
  };
  // The first top is not the sample's own begin at 1 m: it is 0 under the automatic range and
  // otherwise the begin of the range, here 0.5. Later pictures use their own begin, and an index
  // past the last one gives 0.
  for (const TCase& c : {TCase{true, 0.5, 0}, TCase{false, 0.5, 0.5}}) {
    Scale().AutoRangeValue = c.AutoRange;
    Scale().RangeFromValue = c.From;
    Scale().RangeToValue = 10;
    EXPECT_EQ(FColumn->PictHG(0), c.FirstTop) << c.AutoRange;
  }
  EXPECT_EQ(FColumn->PictHG(1), 5);
  EXPECT_EQ(FColumn->PictHG(2), 0);
  EXPECT_EQ(FColumn->GetMaxTiefe(), 6);
  EXPECT_EQ(FColumn->GetMaxTiefeParams(), 6);
  std::int32_t wide = 0, from = 0, to = 0;
  EXPECT_TRUE(FColumn->GetMinElWide(-1, wide, from, to));
  EXPECT_EQ(wide, 200);
  EXPECT_TRUE(FColumn->GetMinElWide(50, wide, from, to));
  EXPECT_EQ(wide, 100);
}

TEST_F(SamplesColumnTest, AutomaticWidthOnlyWidens) {
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "A rather long sample label");
  Params().SampleDrawType()->SetAutoXWide(true);
  FColumn->CreateElementPictures();
  const std::int32_t before = FColumn->XWide();
  // 30 units are less than the symbol and the margins need together, 20 + 40, so the column has to
  // grow even before the label is counted. PrepareCalculation is the step that changes the width.
  FColumn->SetXWide(30);
  FColumn->PrepareCalculation(World());
  const std::int32_t widened = FColumn->XWide();
  EXPECT_GT(widened, 30 + 20 + 40);  // the label, the symbol and the margins
  FColumn->SetXWide(before);
  FColumn->PrepareCalculation(World());
  EXPECT_EQ(FColumn->XWide(), before);  // wider than the label: kept
}

// ---- Rows of the labels ----

TEST_F(SamplesColumnTest, RowsAreAtLeastTheSymbolAndLabelsStackDownward) {
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 0;
  Scale().RangeToValue = 20;
  // One user break of 20 m covers the whole range, so page 1 holds all four samples and no row is
  // moved or left out by a page end.
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 20;
  // 1:100: 1 m is 100 units. Rows end at their sample's bottom where there is room (labels
  // bottom-aligned), else below the previous row.
  Sample("PRJ0010007PRB001", "1", "1.05", "KERN", "");
  Sample("PRJ0010007PRB002", "1.1", "1.15", "KERN", "");
  Sample("PRJ0010007PRB003", "3", "3.1", "KERN", "First label");
  Sample("PRJ0010007PRB004", "3.1", "3.2", "KERN", "Second label");
  Calculate();
  ASSERT_EQ(FColumn->PictCount(), 4);
  const std::vector<TRecordingSamples::TRow> rows = DrawPage(1, 0, 20);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].End, 105);
  // The sample's own bottom at 115 leaves only 10 units below the previous row's end at 105. The
  // row needs 30, so it is pushed down and ends at 135.
  EXPECT_EQ(rows[1].End, 105 + 30);  // no label: RectangleHeight 25 + 5
  const std::int32_t textHigh = rows[2].TextHigh;
  // The interval of the fourth sample is 10 units, so a text higher than that decides its row in
  // the UseIntervallHeight case below.
  ASSERT_GT(textHigh, 10);
  EXPECT_EQ(rows[2].End, 310);
  EXPECT_EQ(rows[2].Top, 310 - textHigh);
  // The second label starts right below the first, not at its own depth 310.
  EXPECT_EQ(rows[3].End, 310 + std::max(textHigh, 30));
  EXPECT_EQ(rows[3].Top, rows[3].End - textHigh);

  // With UseIntervallHeight the interval, 5 units, takes the symbol's place.
  Graphic().SetUseIntervallHeight(true);
  const std::vector<TRecordingSamples::TRow> interval = DrawPage(1, 0, 20);
  ASSERT_EQ(interval.size(), 4u);
  // The interval of 5 units fits into the 10 units between the previous row's end at 105 and this
  // sample's bottom at 115, so the row is no longer pushed down.
  EXPECT_EQ(interval[1].End, 115);
  EXPECT_EQ(interval[3].End, 310 + std::max(textHigh, 10));

  // Overlapping allowed: each label ends at its own sample's bottom.
  Graphic().SetUseIntervallHeight(false);
  TextOptions().SetAllowOverlapping(true);
  const std::vector<TRecordingSamples::TRow> overlapping = DrawPage(1, 0, 20);
  ASSERT_EQ(overlapping.size(), 4u);
  // The column still holds the place of the last label drawn. Its end is 320, the fourth sample's
  // bottom at 3.2 m; with stacking it would have started below the third label's end at 310.
  EXPECT_EQ(FColumn->ScreenActTextBegin, 320);
  EXPECT_EQ(FColumn->AlignedTextBlockTop, 320 - textHigh);
}

TEST_F(SamplesColumnTest, ASampleCutByAPageBreakIsDrawnOnceOnThePageHoldingItsBottom) {
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 0;
  Scale().RangeToValue = 20;
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 10;
  Sample("PRJ0010007PRB001", "2", "3", "KERN", "A");
  Sample("PRJ0010007PRB002", "9.5", "10.5", "KERN", "B");
  Sample("PRJ0010007PRB003", "12", "13", "KERN", "C");
  Calculate();
  ASSERT_EQ(FColumn->PictCount(), 3);
  const auto pictures = [](const std::vector<TRecordingSamples::TRow>& ARows) {
    std::vector<std::int32_t> numbers;
    for (const auto& row : ARows) numbers.push_back(row.Picture);
    return numbers;
  };
  // The break at 10 m cuts the second sample, 9.5 to 10.5. Its bottom belongs to page 2, so page 1
  // must leave it out and page 2 must list it as picture 1, ahead of picture 2.
  EXPECT_EQ(pictures(DrawPage(1, 0, 10)), (std::vector<std::int32_t>{0}));
  EXPECT_EQ(pictures(DrawPage(2, 10, 20)), (std::vector<std::int32_t>{1, 2}));
  // With the interval's height the cut sample is drawn on both pages.
  Graphic().SetUseIntervallHeight(true);
  EXPECT_EQ(pictures(DrawPage(1, 0, 10)), (std::vector<std::int32_t>{0, 1}));
  EXPECT_EQ(pictures(DrawPage(2, 10, 20)), (std::vector<std::int32_t>{1, 2}));
}

// ---- The text-background switch and the problems ----

TEST_F(SamplesColumnTest, ThePageSwitchesTheTextBackgroundOffAndBackOnEveryWay) {
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 20;
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "A");
  Calculate();
  // Both starting values are needed: a drawing that simply set the switch to 1 at its end would
  // pass with 1 and fail with 0.
  for (const std::uint8_t before : {std::uint8_t{1}, std::uint8_t{0}}) {
    SetGlobalTextOpaqueRect(before);
    const std::vector<TRecordingSamples::TRow> rows = DrawPage(1, 0, 20);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Opaque, 0);
    EXPECT_EQ(GlobalTextOpaqueRect(), before);
  }
  SetGlobalTextOpaqueRect(1);
  FColumn->FailPlacing = true;
  // The exception leaves DrawProben in the middle of a page, and the switch must be back at its
  // earlier value on this way out too. It is global, so a lost value would change the texts of
  // whatever is drawn next.
  EXPECT_THROW(DrawPage(1, 0, 20), std::runtime_error);
  EXPECT_EQ(GlobalTextOpaqueRect(), 1);
}

TEST_F(SamplesColumnTest, ProblemsAndErrorMarks) {
  // Gives the pen colour of the first primitive, which is the error mark when the column cannot
  // draw its samples, or -1 when nothing was drawn. The wider signed type keeps -1 apart from
  // every colour. The list stays in a local because the primitive and its state are read from it.
  const auto markColour = [&] {
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawToDevice(&dc, nullptr, World(), TGL_DrawOptions{});
    const TDisplayListPtr list = dc.Finish();
    return list->Primitives().empty() ? -1
                                      : static_cast<std::int64_t>(list->StateOf(list->Primitives().front()).Pen->Color);
  };
  FFrame->Objects.clear();
  Calculate();
  EXPECT_EQ(markColour(), 0xFF0000);
  FFrame->Objects = {FObject.get()};
  Calculate();  // no sample table rows: nothing is asked
  EXPECT_EQ(FColumn->CalcRes, 0);
  EXPECT_EQ(markColour(), 0xFF00FF);
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "A");
  Scale().AutoRangeValue = false;
  Scale().RangeFromValue = 5;
  Scale().RangeToValue = 10;
  Calculate();  // a sample outside the range
  EXPECT_EQ(FColumn->CalcRes, -1);
  TGL_ProblemInfo problem;
  FColumn->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1238);
  // Pictures that do not fit on a page.
  Scale().RangeFromValue = 0;
  Calculate();
  ASSERT_TRUE(FColumn->HasPict());
  // The page error is set by hand, so no samples have to be built that overflow a page. The check
  // before it matters: the column must have pictures, or the problem could be one of the earlier
  // cases without any.
  FColumn->CalcOK = false;
  FColumn->CalcError = 2;
  FColumn->GetProblemInfo(problem);
  EXPECT_EQ(problem.TheProblem, 1237);
  EXPECT_EQ(problem.TheLoesung, 1188);
  EXPECT_EQ(markColour(), 0x0000FF);
}


// ---- Legend and lines ----

TEST_F(SamplesColumnTest, LegendItemsOnlyForSampleItemsWithShowInLegend) {
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "A");
  Sample("PRJ0010007PRB002", "3", "4", "WASSER", "B");
  Calculate();
  struct TCase {
    TLegendItemType Type;
    bool Show;
    std::int32_t Items;
  };
  // Both conditions have to hold: the legend asks for sample items and the column's ShowInLegend
  // is on. The third case asks for another type and gets nothing although the switch is on.
  for (const TCase& c : {TCase{legit_Samples, true, 2}, TCase{legit_Samples, false, 0},
                         TCase{legit_LayerMainSign, true, 0}}) {
    Graphic().SetShowInLegend(c.Show);
    auto items = TG_Varnik::CreateRoot<TGClass_LegendItems>();
    FColumn->LEGEND_AddItems({c.Type}, *items);
    ASSERT_EQ(items->Count(), c.Items) << int{c.Type} << c.Show;
    if (c.Items == 2) {
      // The legend text is the dictionary's name without its bracketed part: "Kernprobe [K]"
      // becomes "Kernprobe". The items follow the order of the samples.
      EXPECT_EQ(items->Item(0)->Text(), "Kernprobe");
      EXPECT_EQ(items->Item(1)->Text(), "Wasserprobe");
      EXPECT_EQ(items->Item(1)->ItemType(), legit_Samples);
    }
  }
}

// The points of every figure drawn with a pen or brush of that colour.
std::vector<TPoint32> PointsIn(const TDisplayList& AList, TColorRef AColor) {
  std::vector<TPoint32> points;
  for (const TPrimitive& primitive : AList.Primitives()) {
    const auto* figure = std::get_if<TFigure>(&primitive.Body);
    const TDrawState& state = AList.StateOf(primitive);
    // A primitive may lack a pen or a brush, so each is tested before its colour is read. One
    // match is enough, which lets outlined and filled figures be found by the same colour.
    if (figure == nullptr || ((!state.Pen || state.Pen->Color != AColor) && (!state.Brush || state.Brush->Color != AColor))) continue;
    points.insert(points.end(), figure->Points.begin(), figure->Points.end());
  }
  return points;
}

// The match is exact, without tolerance, and says nothing about which figure a point belongs to or
// in which order the points were joined.
bool Holds(const std::vector<TPoint32>& APoints, std::int32_t AX, std::int32_t AY) {
  return std::any_of(APoints.begin(), APoints.end(), [&](const TPoint32& p) { return p.x == AX && p.y == AY; });
}

TEST_F(SamplesColumnTest, TableAndGraphicFormLinesWhereTheyBelong) {
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 20;
  Sample("PRJ0010007PRB001", "1", "1.5", "KERN", "A");  // Y1 100, Y2 150
  Calculate();
  // Each kind of line gets a colour of its own, because the colour is the only thing by which
  // PointsIn can tell them apart in the finished list.
  const auto colour = [](TGClass_Line* ALine, TColorRef AColor) {
    ALine->SetStyle(1);
    ALine->SetColor(AColor);
  };
  const auto draw = [&] {
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawProben(&dc, nullptr, World(), TGL_DrawOptions{}, 1, 0, 20);
    return dc.Finish();
  };
  const std::int32_t x = 100, w = 600;
  TGClass_SampleTable& table = *Params().SampleTable();
  colour(table.Boundaries(), 0x0000AA);
  colour(table.Ticks(), 0x00AA00);
  colour(table.Sides(), 0xAA0000);
  Params().SampleDrawType()->SetDrawType(dsmpdt_table);
  FColumn->PrepareCalculation(World());
  TDisplayListPtr list = draw();
  // Read after draw(), which places the label and sets both members. As y grows downward, the
  // larger value is the lower one: the row ends at the sample's bottom, 150, unless the label
  // reaches further down.
  const std::int32_t b = std::max(FColumn->ScreenActTextBegin, 150), top = FColumn->AlignedTextBlockTop;
  const std::vector<TPoint32> boundaries = PointsIn(*list, 0x0000AA), ticks = PointsIn(*list, 0x00AA00),
                              sides = PointsIn(*list, 0xAA0000);
  EXPECT_TRUE(Holds(boundaries, x + 20, b) && Holds(boundaries, x + w - 20, b));
  EXPECT_TRUE(Holds(boundaries, x, top) && Holds(boundaries, x + w, top));
  // The tick runs level from the edge at x 100 to 110 at the sample's depth and then slants to 120
  // at the row's end. The right side mirrors it: 680 at the row's end, then 690 and 700 at 150.
  EXPECT_TRUE(Holds(ticks, x, 150) && Holds(ticks, x + 10, 150) && Holds(ticks, x + 20, b));
  EXPECT_TRUE(Holds(ticks, x + w - 20, b) && Holds(ticks, x + w - 10, 150) && Holds(ticks, x + w, 150));
  EXPECT_TRUE(Holds(sides, x, top) && Holds(sides, x, 150) && Holds(sides, x + w, 150));

  // Graphic form with the interval bar in the bottom tick's colour.
  Params().SampleDrawType()->SetDrawType(dsmpdt_graphic);
  TGClass_SampleGraphicOptions& options = *Params().SampleGraphicOptions();
  colour(options.BottomTick(), 0x0000CC);
  colour(options.DepthTick(), 0x00CC00);
  Graphic().SetDrawIntervall(true);
  FColumn->PrepareCalculation(World());
  list = draw();
  const std::vector<TPoint32> bottom = PointsIn(*list, 0x0000CC), depth = PointsIn(*list, 0x00CC00);
  const std::int32_t b2 = std::max(FColumn->ScreenActTextBegin, 150);
  // The bar stands 24 units inside the right edge, at x 676, and runs from 100 to 150. Either end
  // is accepted, so the check does not depend on which corners the figure lists.
  EXPECT_TRUE(Holds(bottom, x + w - 24, 100) || Holds(bottom, x + w - 24, 150));  // the bar
  EXPECT_TRUE(Holds(bottom, x + 20, b2) && Holds(bottom, x + w - 20, b2));          // from InnerRight
  EXPECT_TRUE(Holds(depth, x + w - 24, 100) && Holds(depth, x + w, 100) && Holds(depth, x + w, 150));
  EXPECT_TRUE(Holds(depth, x + w - 20, b2) && Holds(depth, x + w - 10, 150));
}


TEST_F(SamplesColumnTest, ADepthSymbolStandsAtItsSampleBySymbolPosition) {
  TSVO_SamplePic picture;
  FColumn->ScreenActTextBegin = 260;  // the row's end
  struct TCase {
    std::uint8_t DrawType;
    TSampleSymbolPosition Position;
    bool IntervalHeight;
    std::int32_t Top, Bottom;
  };
  // Only draw type 8 follows the symbol position between the sample's top at 100 and bottom at
  // 200, with a height of 25. Centred, it would begin at 150 - 12.5 = 137.5, which is rounded to
  // 138 and gives 163 below. Type 7 ignores the position and ends at 260, so it begins at 235.
  // With the interval's height, 100 units, the symbol runs from 160 to 260 even for type 8.
  const TCase cases[] = {
      {8, dsmpsp_top, false, 100, 125},    {8, dsmpsp_bottom, false, 175, 200},
      {8, dsmpsp_center, false, 138, 163}, {7, dsmpsp_top, false, 235, 260},  // others end at the row's end
      {8, dsmpsp_top, true, 160, 260},  // the interval's height, at the row's end
  };
  for (const TCase& c : cases) {
    picture.DrawType = c.DrawType;
    Graphic().SetSymbolPosition(c.Position);
    Graphic().SetUseIntervallHeight(c.IntervalHeight);
    const TRect32 rect = FColumn->SymbolRectangle(picture, 100, 200);
    EXPECT_EQ(rect.top, c.Top) << int{c.DrawType} << " " << int{c.Position};
    EXPECT_EQ(rect.bottom, c.Bottom) << int{c.DrawType} << " " << int{c.Position};
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 120);
  }
}


TEST_F(SamplesColumnTest, PageEndsOfAMasterAndLabelsTooWideForTheColumn) {
  Sample("PRJ0010007PRB001", "1", "2", "KERN", "A");
  Sample("PRJ0010007PRB002", "5", "6", "KERN", "Wide label that needs more room");
  Calculate();
  ASSERT_EQ(FColumn->PictCount(), 2);
  FColumn->CalcOK = true;
  // The page table is filled by hand after Calculate, so the page ends depend only on these
  // numbers. Each page holds one picture, and the depths 4 and 8 differ from the sample depths 5
  // and 6, which shows the source of each result.
  FPages.PageCount = 2;
  FPages.PagePictures = {{0, 0}, {1, 1}};
  FPages.PageDepths = {{0, 4}, {4, 8}};
  struct TCase {
    bool AutoBreak;
    std::int32_t Page;
    double End;
  };
  // Before the last page: the next page's begin or its first sample's top; on the last page the
  // page's end or its last sample's bottom.
  for (const TCase& c : {TCase{false, 1, 5}, TCase{false, 2, 6}, TCase{true, 1, 4}, TCase{true, 2, 8}}) {
    // Without automatic breaks the end comes from the pictures: 5 is the top of page 2's first
    // sample and 6 the bottom of its last. With them it comes from the page depths, 4 and 8.
    Scale().AutoBreakValue = c.AutoBreak;
    EXPECT_EQ(FColumn->GetPageEnd(c.Page), c.End) << c.AutoBreak << " " << c.Page;
  }
  // A label wider than the label width does not fit.
  std::string text;
  FColumn->SetXWide(600);
  FColumn->PrepareCalculation(World());
  EXPECT_TRUE(FColumn->CalculatePlace(nullptr, World(), 1, 1, text));
  EXPECT_EQ(text, "Wide label that needs more room");
  FColumn->SetXWide(70);  // 70 - 20 - 40: 10 units for the label
  EXPECT_EQ(FColumn->WideForText(), 10);
  EXPECT_FALSE(FColumn->CalculatePlace(nullptr, World(), 1, 1, text));
  EXPECT_TRUE(FColumn->CalculatePlace(nullptr, World(), 5, 1, text));  // no such picture: no label
}


// A stored alignment outside top, centre and bottom places the labels at the bottom, as the
// default does: the first label must not stand where the block of an earlier drawing was left.
TEST_F(SamplesColumnTest, ALabelOutsideTheKnownAlignmentsIsPlacedAtTheBottomOnEveryDrawing) {
  Scale().UserBreakValue = true;
  Scale().UserBreakByValue = 20;
  Sample("PRJ0010007PRB001", "1", "1.5", "KERN", "First label");  // bottom at 150
  Sample("PRJ0010007PRB002", "3", "3.5", "KERN", "Second label");  // bottom at 350
  Calculate();
  const auto origins = [&] {
    TRecordingContext dc(kPageWidth, kPageHeight);
    FColumn->DrawProben(&dc, nullptr, World(), TGL_DrawOptions{}, 1, 0, 20);
    // Held while read: the primitives of a temporary list would be read after it is freed.
    const TDisplayListPtr list = dc.Finish();
    std::vector<TPoint32> points;
    for (const TPrimitive& p : list->Primitives())
      if (const auto* text = std::get_if<TTextDraw>(&p.Body)) points.push_back(text->Origin);
    return points;
  };
  const std::vector<TPoint32> bottom = origins();
  ASSERT_EQ(bottom.size(), 2u);
  const std::int32_t textHigh = FColumn->ScreenTextBlockHigh;
  ASSERT_GT(textHigh, 10);
  EXPECT_EQ(bottom[0].y, 150 - textHigh);
  EXPECT_EQ(bottom[1].y, 350 - textHigh);
  // The known alignments are 1 to 3, so 0 and 4 lie just outside them on either side and 255 is
  // the largest value a byte can hold.
  for (const std::uint8_t stored : {0, 4, 255}) {
    // A top-aligned drawing first leaves its last block top behind.
    TextOptions().SetTextAlignTRC(1);
    const std::vector<TPoint32> top = origins();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].y, 100);
    TextOptions().SetTextAlignTRC(stored);
    for (const bool overlapping : {false, true}) {
      TextOptions().SetAllowOverlapping(overlapping);
      // The samples' bottoms are 200 units apart, so the labels do not push each other and the
      // setting for overlapping must not change a position. The second drawing starts from what
      // the first one left in the column and has to give the same points.
      EXPECT_EQ(origins(), bottom) << int{stored} << " " << overlapping;
      EXPECT_EQ(origins(), bottom) << int{stored} << " " << overlapping << ", drawn again";
    }
    // Switched back so that the next round's top-aligned drawing starts under the same conditions
    // as the first.
    TextOptions().SetAllowOverlapping(false);
  }
}

// The editor offers the sample table's fields: with the object type's variables for the text
// macro, alone for the selection, nothing for other parts or without an object.
TEST_F(SamplesColumnTest, TheEditorTreeOffersTheSampleTableByTheEditedPart) {
  // Collects only the top level by walking the siblings of the root node. The call must succeed
  // and give the same hint for every edited part, so an empty result means that nothing is
  // offered, not that building failed.
  const auto topNodes = [&](TG_Varnik* AEdited) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    std::string hint;
    EXPECT_TRUE(FColumn->BuildParameterTree(AEdited, 0, *tree, hint));
    EXPECT_EQ(hint, GetResourceText(2715));
    std::vector<std::string> nodes;
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling())
      nodes.push_back(node->Text());
    return nodes;
  };
  const std::vector<std::string> macro = topNodes(&Macro());
  ASSERT_EQ(macro.size(), 2u);
  EXPECT_NE(macro[0].find("[PROBEN]"), std::string::npos) << macro[0];
  EXPECT_EQ(macro[1], "Calculated parameters   [CALCPARS]");
  const std::vector<std::string> selection = topNodes(Params().SampleSourceOptions()->Selection());
  // Comparing with the macro's first node shows that the selection gets the same table node, with
  // the calculated parameters left out.
  EXPECT_EQ(selection, std::vector<std::string>{macro[0]});
  EXPECT_TRUE(topNodes(&TextOptions()).empty());
  FFrame->Objects.clear();
  EXPECT_TRUE(topNodes(&Macro()).empty());
}

}  // namespace
}  // namespace varnik
