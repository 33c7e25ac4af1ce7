// The report element's rows: a row per sample of each frame object in frame order, empty lines
// and duplicates removed, cell designs by condition, and the kinds that build no rows.
#include "charts/reports/DrawReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/reports/ReportClasses.h"
#include "charts/tests/support/ChartDrawingTestSupport.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "model/tables/Selectors.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "drawings/tests/support/TestRows.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

using TTable = std::vector<std::vector<std::string>>;

// Sets up one report element in a frame, with three objects N1 to N3 that have general data but no
// samples yet. A test adds samples, lists the objects in FFrame->Objects in the wanted order,
// adjusts the report's parameters and then calculates. Texts are read from the result; pages and
// drawings need CalcDraw after the calculation, once the element has its size.
class ReportCalculationTest : public TChartTest {
 protected:
  ReportCalculationTest() : TChartTest("reportcalc") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "VDEMOPRB"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    AddTable(*FDefinitions, "VDEMOPRB", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "SOIL"});
    // The object with number id lies at index id - 1, so Sample(0, ...) adds to N1.
    for (std::int32_t id : {1, 2, 3}) {
      FObjects.push_back(TGClass_VarnikObject::Empty_Create());
      FObjects.back()->RUNTIME_Initialisation("PRJ001", id, *FDefinitions, "BOHRUNG");
      AppendTestRow(*FObjects.back(), "GEN", {{"LONGNAME", "N" + std::to_string(id)}});
    }
    FFrame = TG_Varnik::CreateRoot<TObjectListFrame>();
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    // The tree owns the element and the report below it. FElement and FReport are plain pointers
    // into it and last only as long as those nodes stay in the tree.
    FElement = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
    FReport = AppendChildOf<TGClass_Report>(*FElement->GetReportParams(), 1);
    // The order fixes the indexes the tests use: column 0 is Sample, column 1 is Soil, and a
    // column added by a test becomes column 2.
    AddColumn("Sample", "$INVID$");
    AddColumn("Soil", "$SOIL$");
    FReport->NeedReportDataSource().SetTableDescriptor("VDEMOPRB");
  }

  // The macro is the cell text, filled in for each row from the table's fields. The caption is
  // stored apart from it, in the column's parameters.
  void AddColumn(std::string_view ATitle, std::string_view AMacro) {
    TGClass_ReportCol* column = FReport->NeedReportCols().AddColumn();
    column->SetText(AMacro);
    column->ColParams()->SetColumnTitle(ATitle);
  }

  // AObject counts from 0. The depth in INVZBEG is written but not shown by a column, so it
  // affects the report only through conditions.
  void Sample(std::size_t AObject, const std::string& AINVID, const std::string& ATop, const std::string& ASoil) {
    AppendTestRow(*FObjects[AObject], "VDEMOPRB", {{"INVID", AINVID}, {"INVZBEG", ATop}, {"SOIL", ASoil}});
  }

  // The table is arranged by column, each starting with its caption. A column of a report with
  // four rows therefore has five entries.
  TTable Calculated() {
    FElement->CreateElementPictures();
    return FElement->GetDrawReport().GetContentTable();
  }

  // Members are destroyed in reverse order: the frame goes before the objects it points to, and
  // the objects before the definitions they were initialised with. Keep this order.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TObjectListFrame> FFrame;
  TGClass_DrawReport* FElement = nullptr;
  TGClass_Report* FReport = nullptr;
};

TEST_F(ReportCalculationTest, RowsFollowTheFrameOrderOfTheObjects) {
  Sample(0, "N1-1", "1", "G");
  Sample(1, "N2-1", "2", "S");
  Sample(1, "N2-2", "3", "U");
  Sample(2, "N3-1", "4", "G");
  FFrame->Objects = {FObjects[1].get(), FObjects[0].get(), FObjects[2].get()};
  EXPECT_EQ(Calculated(), (TTable{{"Sample", "N2-1", "N2-2", "N1-1", "N3-1"}, {"Soil", "S", "U", "G", "G"}}));
  // The lines count the data rows only; the captions are not among them.
  EXPECT_EQ(FElement->GetDrawReport().GetReport().GetLines().Lines().size(), 4u);
  // A second calculation rebuilds the rows instead of adding to them.
  EXPECT_EQ(Calculated()[0].size(), 5u);
  // The text form runs row by row, with tabs between the cells and a line end after each row, the
  // last one included.
  EXPECT_EQ(FElement->PORTAL_RenderText(), "Sample\tSoil\r\nN2-1\tS\r\nN2-2\tU\r\nN1-1\tG\r\nN3-1\tG\r\n");
}

TEST_F(ReportCalculationTest, EmptyLinesAndDuplicates) {
  Sample(0, "N1-1", "1", "G");
  // This sample has a depth but neither a number nor a soil. It still counts as empty, since the
  // check looks at the report's cells and not at the record's fields.
  Sample(0, "", "2", "");
  Sample(0, "N1-3", "3", "");
  Sample(0, "N1-4", "4", "G");
  FFrame->Objects = {FObjects[0].get()};
  struct TCase {
    const char* Name;
    bool RemoveEmptyLines;
    // Counts columns from 1 and limits the check to this column and those to its right. With 2,
    // the row N1-3 goes because its soil is empty, although its sample number is filled.
    std::int32_t EmptyCheckCol;
    bool RemoveDuplicates;
    TTable Expected;
  };
  // Removing duplicates blanks the repeated cell and keeps the row. In the last case the row
  // between the two G cells is removed first, which makes them neighbours; the second then repeats
  // the first and is emptied.
  const TCase cases[] = {
      {"kept", false, 1, false, {{"Sample", "N1-1", "", "N1-3", "N1-4"}, {"Soil", "G", "", "", "G"}}},
      {"all cells empty", true, 1, false, {{"Sample", "N1-1", "N1-3", "N1-4"}, {"Soil", "G", "", "G"}}},
      {"empty from column 2", true, 2, false, {{"Sample", "N1-1", "N1-4"}, {"Soil", "G", "G"}}},
      {"below 1 reads 1", true, 0, false, {{"Sample", "N1-1", "N1-3", "N1-4"}, {"Soil", "G", "", "G"}}},
      {"duplicates after removal", true, 2, true, {{"Sample", "N1-1", "N1-4"}, {"Soil", "G", ""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The cases share one report, so each sets all three options; otherwise a setting would carry
    // over from the case before.
    TGClass_ReportDataSource& source = FReport->NeedReportDataSource();
    source.SetRemoveEmptyLines(c.RemoveEmptyLines);
    source.SetEmptyCheckCol(c.EmptyCheckCol);
    FReport->ReportCols()->Columns()[1]->ColParams()->SetRemoveDuplicateEntrys(c.RemoveDuplicates);
    EXPECT_EQ(Calculated(), c.Expected);
  }
}

TEST_F(ReportCalculationTest, ACellTakesTheFirstDesignWhoseConditionHolds) {
  Sample(0, "N1-1", "1", "G");
  Sample(0, "N1-2", "3", "S");
  FFrame->Objects = {FObjects[0].get()};
  TGClass_GReportCellDesigns& designs = FReport->NeedCellDesigns();
  TGClass_GReportCellDesign* broken = designs.AddDesign();
  // The comparison lacks its right side and cannot be evaluated. It comes first in the list, so
  // the test also shows that such a design does not stop the search.
  broken->SetCondition("$INVZBEG$ >");
  TGClass_GReportCellDesign* deep = designs.AddDesign();
  deep->SetCondition("$INVZBEG$ > 2");
  AppendChildOf<TGClass_Font>(*deep, 0)->SetFontColor(0x0000FF);
  Calculated();
  std::vector<std::int32_t> colours;
  for (const TGClass_GReportCell* cell :
       FElement->GetDrawReport().GetReport().GetColumns().Columns()[0]->GetCells().Cells()) {
    const TGClass_GraphicCellDesign* design = cell->CellDesign();
    // -1 stands for a cell without a design or without a font in its design.
    colours.push_back(design != nullptr && design->Font() != nullptr ? design->Font()->FontColor() : -1);
  }
  // The broken condition colours no cell; the second holds for the deeper sample only.
  EXPECT_EQ(colours, (std::vector<std::int32_t>{-1, 0x0000FF}));
}

TEST_F(ReportCalculationTest, KindsWithoutRowsShowTheirCaptionsOrNothing) {
  Sample(0, "N1-1", "1", "G");
  FFrame->Objects = {FObjects[0].get()};
  TGClass_ReportParams& params = *FElement->GetReportParams();
  // The fixture's report has to go first so that the laboratory report becomes the one calculated.
  // FReport is not used again in this test.
  params.FreeI(FReport);
  auto* labor = AppendChildOf<TGClass_ReportLabor>(params, 1);
  labor->NeedReportCols().AddColumn()->ColParams()->SetColumnTitle("Lab");
  // The sample adds no row here: a laboratory report shows the caption alone, and without any
  // report there is no column either.
  EXPECT_EQ(Calculated(), (TTable{{"Lab"}}));
  params.FreeI(labor);
  EXPECT_EQ(Calculated(), TTable{});
}

TEST_F(ReportCalculationTest, SixtyRowsOverThreePagesWithTheirCaptions) {
  for (std::size_t object = 0; object < 3; ++object)
    for (int i = 1; i <= 20; ++i) {
      const std::string name = "N" + std::to_string(object + 1) + "-" + std::to_string(i);
      Sample(object, name, std::to_string(i), "S");
    }
  FFrame->Objects = {FObjects[0].get(), FObjects[1].get(), FObjects[2].get()};
  TGClass_ReportLayout& layout = FReport->NeedReportLayout();
  layout.SetTopMargin(10);
  layout.SetBottomMargin(20);
  FElement->SetElementPosition(100, 200, 1800, 2700);
  Calculated();
  // A first layout in a tall element only measures the row and caption heights, which depend on
  // the font. The element's height is then set from them, so the page counts do not rest on fixed
  // text sizes.
  FElement->CalcDraw(nullptr);
  ASSERT_EQ(FElement->LayoutSizes().RowHeights.size(), 60u);
  const std::int32_t row = FElement->LayoutSizes().RowHeights.front();
  const std::int32_t caption = FElement->LayoutSizes().CaptionHeight;
  ASSERT_GT(row, 0);
  // Room for the caption and twenty rows, and a little less than one more.
  FElement->SetYWide(10 + 20 + caption + 20 * row + row - 1);
  FElement->CalcDraw(nullptr);
  EXPECT_EQ(FElement->CalcError, 0);
  EXPECT_TRUE(FElement->CalcOK);
  EXPECT_EQ(FElement->CALC_GetPageCount(), 3);
  // The end of a page follows from what stands on it: top 200, margin 10, caption and twenty rows.
  // The unused remainder of the element does not count.
  for (std::int32_t page = 1; page <= 3; ++page) EXPECT_EQ(FElement->GetPagePictEnd(page), 200 + 10 + caption + 20 * row);
  EXPECT_EQ(FElement->GetDrawReport().GetReport().GetLines().Lines().back()->Page(), 3);

  // Page 1 draws the captions, then its twenty rows.
  TRecordingContext dc(2100, 2970);
  FElement->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TGL_DrawOptions{});
  std::vector<std::string> texts;
  for (const TRecordedText& text : RecordedTexts(*dc.Finish())) texts.push_back(text.Text);
  // Two captions and twenty rows of two cells each. The texts come row by row, so the sample of
  // row i is at index 2 * i: index 2 for the first and 40 for the twentieth.
  ASSERT_EQ(texts.size(), 2u + 40u);
  EXPECT_EQ(texts[0], "Sample");
  EXPECT_EQ(texts[1], "Soil");
  EXPECT_EQ(texts[2], "N1-1");
  EXPECT_EQ(texts[40], "N1-20");

  // One row less room: a fourth page.
  FElement->SetYWide(10 + 20 + caption + 20 * row - 1);
  FElement->CalcDraw(nullptr);
  EXPECT_EQ(FElement->CALC_GetPageCount(), 4);
  // A row taller than the element: error 3, nothing paged.
  FElement->SetYWide(10 + 20 + caption + row - 1);
  FElement->CalcDraw(nullptr);
  EXPECT_EQ(FElement->CalcError, 3);
  EXPECT_FALSE(FElement->CalcOK);
  // The four pages of the previous layout are dropped on an error, so no stale page remains to be
  // drawn.
  EXPECT_EQ(FElement->CALC_GetPageCount(), 0);
}

// A selection parameter is handled where the data source's pre-selection offers a quick selector.
TEST_F(ReportCalculationTest, TheSelectionParameterIsHandledThroughThePreSelection) {
  auto selection = TG_Varnik::CreateRoot<TGClass_QVC_SelectionSelElement>();
  // Without a pre-selection the element does not take the parameter. Adding a selector is not
  // enough either: it must also be released by SetAllowQuickConfig.
  EXPECT_EQ(FElement->QView_IAmQVClassHandler(*selection), nullptr);
  auto* preSelection = AppendChildOf<TGClass_PreSelection>(FReport->NeedReportDataSource(), 0);
  TGClass_Selector* selector = preSelection->GetSelectors()->AddSelector("SOIL = 'G'", "");
  selector->SetSelectorName("Soil");
  EXPECT_EQ(FElement->QView_IAmQVClassHandler(*selection), nullptr);
  selector->SetAllowQuickConfig(true);
  EXPECT_EQ(FElement->QView_IAmQVClassHandler(*selection), FElement);
  TQVSelectorList list;
  EXPECT_TRUE(FElement->QView_HasQVSelectors(&list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Selector, selector);
  // The selector's name is matched without regard to case: "soil" finds "Soil". A name that no
  // selector has is refused with false.
  EXPECT_TRUE(FElement->QView_SelectorParamChange("soil", "S"));
  EXPECT_FALSE(FElement->QView_SelectorParamChange("Depth", "7"));
}

// Without a table descriptor the rows are the objects' general data, one row per object.
TEST_F(ReportCalculationTest, AnEmptyTableDescriptorReportsTheGeneralData) {
  // The sample is there to show that it adds no row once the table descriptor is empty.
  Sample(0, "N1-1", "1", "G");
  FFrame->Objects = {FObjects[1].get(), FObjects[0].get()};
  FReport->NeedReportDataSource().SetTableDescriptor("");
  AddColumn("Name", "$LONGNAME$");
  const TTable table = Calculated();
  // The two columns of the fixture stay in the report beside the new one, so the names are in
  // column 2.
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[2], (std::vector<std::string>{"Name", "N2", "N1"}));
  EXPECT_EQ(FElement->GetDataSourceType(), 1);
}

// The pre-selection's selectors of the table and the table selection both filter the rows.
TEST_F(ReportCalculationTest, PreSelectionAndTableSelectionFilterTheRows) {
  Sample(0, "N1-1", "1", "G");
  Sample(0, "N1-2", "3", "S");
  Sample(0, "N1-3", "5", "G");
  FFrame->Objects = {FObjects[0].get()};
  TGClass_ReportDataSource& source = FReport->NeedReportDataSource();
  auto* preSelection = AppendChildOf<TGClass_PreSelection>(source, 0);
  preSelection->GetSelectors()->AddSelector("$SOIL$ = 'G'", "VDEMOPRB");
  // A selector of another table does not filter this one.
  preSelection->GetSelectors()->AddSelector("$LONGNAME$ = 'X'", "GEN");
  // The soil filter removes N1-2. The condition for GEN matches no object and would leave no row
  // if it were applied here.
  EXPECT_EQ(Calculated()[0], (std::vector<std::string>{"Sample", "N1-1", "N1-3"}));
  auto* tableSelection = AppendChildOf<TGClass_TableSelection>(source, 0);
  tableSelection->SetExpressionMacro("$INVID$ <> 'N1-1'");
  // Both filters must hold: N1-1 passes the soil selector but fails the table selection, which
  // leaves N1-3.
  EXPECT_EQ(Calculated()[0], (std::vector<std::string>{"Sample", "N1-3"}));
}

// A bar-code column draws its cells' texts as bar codes (figures), not as texts; an empty cell
// draws nothing.
TEST_F(ReportCalculationTest, BarCodeCellsDrawTheirTextAsABarCode) {
  Sample(0, "N1-1", "1", "G");
  Sample(0, "N1-2", "3", "");
  FFrame->Objects = {FObjects[0].get()};
  FElement->SetElementPosition(100, 200, 1800, 2700);
  // Calculates, lays out and draws the report anew, so a changed column type takes effect. It
  // returns the drawn texts and puts the number of figures into AFigures.
  const auto drawn = [&](std::size_t& AFigures) {
    Calculated();
    FElement->CalcDraw(nullptr);
    TRecordingContext dc(2100, 2970);
    FElement->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TGL_DrawOptions{});
    const TDisplayListPtr list = dc.Finish();
    AFigures = 0;
    for (const TPrimitive& p : list->Primitives()) AFigures += std::holds_alternative<TFigure>(p.Body) ? 1 : 0;
    std::vector<std::string> texts;
    for (const TRecordedText& text : RecordedTexts(*list)) texts.push_back(text.Text);
    return texts;
  };
  std::size_t textFigures = 0;
  // The second sample has no soil, and its empty cell gives no text entry at all.
  EXPECT_EQ(drawn(textFigures), (std::vector<std::string>{"Sample", "Soil", "N1-1", "G", "N1-2"}));
  FReport->ReportCols()->Columns()[0]->ColParams()->SetReportColumnType(rct_BarCode);
  std::size_t barFigures = 0;
  const std::vector<std::string> texts = drawn(barFigures);
  ASSERT_FALSE(texts.empty());
  // The caption of a bar-code column is still drawn as text, and so is the Soil column next to it.
  EXPECT_EQ(texts[0], "Sample");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "G"), 1);
  // The bar codes' bars: many figures more than the text report draws.
  EXPECT_GT(barFigures, textFigures + 20);
  EXPECT_EQ(FElement->GetDrawReport().GetReport().GetColumns().Columns()[0]->GetCells().Cells()[0]->CellType(),
            rct_BarCode);
}

// A picture column's cells draw the files their document names give, fitted into the cell, when
// the files lie in the graphic's folder; a missing file or one outside draws nothing.
TEST_F(ReportCalculationTest, PictureCellsDrawTheFilesTheirNamesGive) {
  TTempFolder folder("report-pictures");
  TTempFolder outside("report-pictures-outside");
  const std::string png = EncodePng(TBitmap(4, 3), 3780);
  PutFileText(folder.Path() / "photo.png", png);
  PutFileText(outside.Path() / "secret.png", png);
  Sample(0, "N1-1", "1", "photo.png");
  Sample(0, "N1-2", "2", "missing.png");
  Sample(0, "N1-3", "3", (outside.Path() / "secret.png").string());
  // Builds a second tree below a graphic, because the file name set here decides which folder the
  // pictures may come from. The frame of the fixture has no such graphic above it.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetClassFileName(folder.PathOf("layout.vlo"));
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TObjectListFrame>(objects));
  frame->Objects = {FObjects[0].get()};
  TGClass_GraphicObjects* members = frame->GroupObjects();
  auto* element = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
  element->SetElementPosition(100, 200, 1800, 2700);
  // The copy is a separate report, so the picture type set on it below leaves the fixture's report
  // as it is.
  element->GetReportParams()->InsertItem(FReport->CreateRootClassCopy());
  TGClass_ReportColParams* params = element->GetReport()->ReportCols()->Columns()[1]->ColParams();
  params->SetReportColumnType(rct_Picture);
  element->CreateElementPictures();
  const std::vector<TGClass_GReportCell*> cells =
      element->GetDrawReport().GetReport().GetColumns().Columns()[1]->GetCells().Cells();
  // All three rows keep their picture cells. Whether a file can be used is settled later, and only
  // the drawing leaves out the two others.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->CellType(), rct_Picture);
  EXPECT_EQ(cells[0]->CellDocumentName(), "photo.png");
  element->CalcDraw(nullptr);
  TRecordingContext dc(2100, 2970);
  element->DrawToDevice(&dc, nullptr, TWO_System::CreatePage(2100, 2970), TGL_DrawOptions{});
  std::vector<TRect32> drawn;
  for (const TPrimitive& p : dc.Finish()->Primitives())
    if (const auto* bitmap = std::get_if<TBitmapDraw>(&p.Body)) drawn.push_back(bitmap->Dest);
  ASSERT_EQ(drawn.size(), 1u);
  // Fitted: the picture keeps its 4:3 sides inside the cell.
  const std::int32_t width = drawn[0].right - drawn[0].left;
  const std::int32_t height = drawn[0].bottom - drawn[0].top;
  ASSERT_GT(height, 0);
  // The sides are whole units, so the ratio can miss 4:3 slightly through rounding.
  EXPECT_NEAR(static_cast<double>(width) / height, 4.0 / 3.0, 0.1);
}

TEST(ReportPagingTest, PagesErrorsAndTheEmptyReport) {
  struct TCase {
    const char* Name;
    std::int32_t Available;
    std::vector<std::int32_t> Rows;
    // Each pair gives the first row of a page and the row after its last, counted from 0: {2, 3}
    // is a page with the third row alone.
    std::vector<std::pair<std::int32_t, std::int32_t>> Pages;
    std::uint8_t Error;
  };
  const TCase cases[] = {
      {"no rows: one page of captions", 100, {}, {{0, 0}}, 0},
      {"exact fit", 100, {40, 50}, {{0, 2}}, 0},
      {"breaks before the row that does not fit", 100, {40, 50, 10}, {{0, 2}, {2, 3}}, 0},
      {"a row taller than a page", 100, {40, 91}, {}, 3},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The caption takes 10 of the 100 on each page, leaving 90. Rows of 40 and 50 fill that
    // exactly, a further 10 starts a new page, and a row of 91 fits on none.
    const TReportPaging paging = PageReportRows(c.Available, 10, c.Rows);
    EXPECT_EQ(paging.Pages, c.Pages);
    EXPECT_EQ(paging.Error, c.Error);
  }
  // Here each page has room for one row of 10, so rows and pages are equal in number. 1000 pages
  // are accepted; one more gives error 4.
  EXPECT_EQ(PageReportRows(20, 10, std::vector<std::int32_t>(1001, 10)).Error, 4);
  EXPECT_EQ(PageReportRows(20, 10, std::vector<std::int32_t>(1000, 10)).Pages.size(), 1000u);
}

}  // namespace
}  // namespace varnik
