// The reports' AGS lines and worksheets: the reports of a layout form one AGS group with one
// header, and each report's caption row and rows go to the sheet from the line it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/document/ReportAGSLines.h"
#include "graphics/document/ReportSpreadsheet.h"
#include "graphics/elements/GroupElement.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/spreadsheet/Workbook.h"

namespace varnik {
namespace {

using TColumns = std::vector<std::vector<std::string>>;

// Every report a test adds lies under FLayout, directly or inside a group or frame, so that one
// export call on the layout reaches all of them in the order they were added.
class ReportExportsTest : public TChartTest {
 protected:
  ReportExportsTest() : TChartTest("reportexports") {
    // The new sheets are named after a message.
    LoadDataFileMessagesOnce(gstr_english);
    // The expected group line holds GEOL alone, so the name has to come out without the spaces
    // around it and without the second line "frei". The cast is to a reference: a configuration of
    // another type throws here instead of passing on a null pointer.
    dynamic_cast<TGClass_GraphicQVConfig&>(*FLayout->QVConfig()).SetComments("AGSEXPORT= GEOL \r\nfrei");
  }
  template <class T>
  T* AddTo(TGClass_GraphicObjects& AObjects) {
    return AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
  }
  // A report whose calculated result holds the columns (title, then cells).
  TGClass_DrawReport* AddReport(TGClass_GraphicObjects& AObjects, const TColumns& AColumns) {
    auto* report = AddTo<TGClass_DrawReport>(AObjects);
    TGClass_GReportColumns& columns = report->GetDrawReport().GetReport().GetColumns();
    // The cells are filled directly and no calculation runs. {"LOCA_ID", "B1", "B2"} gives the
    // title LOCA_ID and the cells B1 and B2; an entry must hold at least its title, because
    // front() of an empty vector is undefined.
    for (const auto& column : AColumns) {
      TGClass_GReportColumn* added = columns.AddColumn(column.front());
      for (std::size_t i = 1; i < column.size(); ++i) added->GetCells().AddCell(column[i]);
    }
    return report;
  }
  std::vector<std::string> CellsOf(const TExcelAdapter& AAdapter, std::int32_t ASheet) {
    std::vector<std::string> cells;
    // A sheet that was not written makes at() throw, so the test fails instead of comparing an
    // empty list.
    const TWorksheet& sheet = *AAdapter.Workbook().Sheets.at(static_cast<std::size_t>(ASheet));
    for (const TSheetRow& row : sheet.Rows())
      for (const TSheetCell& cell : row.Cells)
        cells.push_back(std::to_string(row.Row) + "," + std::to_string(cell.Col) + " " +
                        CellDisplayText(AAdapter.Workbook(), cell));
    return cells;
  }

  // The base class is constructed before this member, and the member before the constructor's
  // body, which already needs the layout.
  std::unique_ptr<TGClass_Graphic> FLayout = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

TEST_F(ReportExportsTest, TheReportsOfALayoutFormOneAGSGroup) {
  auto* group = AddTo<TGClass_GraphicGroup>(*FLayout->GraphicObjects());
  AddReport(*group->GroupObjects(), {{"LOCA_ID", "B1", "B2"}, {"GEOL_TOP", "0.0", "1.5"}});
  // Only the first report sets the headings. This one's titles ID and TOP are not written, its
  // third column is cut because the header has two, and the quote in its value comes out doubled.
  AddReport(*group->GroupObjects(), {{"ID", "B3"}, {"TOP", "2\"5"}, {"extra", "cut"}});
  AddReport(*group->GroupObjects(), {{"ID"}});  // no rows: nothing
  std::vector<std::string> list;
  FLayout->ExportAGS(list);
  EXPECT_EQ(list, (std::vector<std::string>{"\"GROUP\",\"GEOL\"", "\"HEADING\",\"LOCA_ID\",\"GEOL_TOP\"",
                                            "\"UNIT\",\"\",\"\"", "\"TYPE\",\"X\",\"X\"", "\"DATA\",\"B1\",\"0.0\"",
                                            "\"DATA\",\"B2\",\"1.5\"", "\"DATA\",\"B3\",\"2\"\"5\""}));
}

TEST_F(ReportExportsTest, AReportWithoutRowsAppendsNothingAndShortRowsArePadded) {
  auto* group = AddTo<TGClass_GraphicGroup>(*FLayout->GraphicObjects());
  AddReport(*group->GroupObjects(), {{"ID"}, {"TOP"}});
  std::vector<std::string> list{"kept"};
  FLayout->ExportAGS(list);
  EXPECT_EQ(list, (std::vector<std::string>{"kept"}));
  // One column fewer than the header: the row is padded with an empty field.
  std::vector<std::string> lines;
  // This is the header's width, which the report's own two columns do not reach. In the value, the
  // carriage return and the line feed each become one space, hence the two spaces in "x  y".
  std::int32_t columns = 3;
  AddReport(*group->GroupObjects(), {{"ID", "B1"}, {"TOP", "x\r\ny"}});
  ReportAGSLinesSlot().Get().IntExportToAGS(*group->GroupObjects()->ElementAt(1), lines, columns);
  EXPECT_EQ(lines, (std::vector<std::string>{"\"DATA\",\"B1\",\"x  y\",\"\""}));
}

TEST_F(ReportExportsTest, ThreeReportsInThreeSheetsKeepTheLineIndex) {
  auto* frame = AddTo<TGClass_SObjectFrame>(*FLayout->GraphicObjects());
  TGClass_GraphicObjects& children = *GroupObjectsOf(*frame);
  AddReport(children, {{"A", "a1"}});
  AddReport(children, {{"B", "b1", "b2"}, {"C", "c1", "c2"}});
  AddReport(children, {{"D"}});
  const std::string file = PathOf("reports.xlsx");
  EXPECT_EQ(FLayout->ExportExcel(ExcelTarget_OneLayoutReportTabs, nullptr, 4, file, true), 4);
  TExcelAdapter read;
  read.LoadFromFile(file);
  ASSERT_EQ(read.Workbook().Sheets.size(), 3u);
  EXPECT_EQ(CellsOf(read, 0), (std::vector<std::string>{"0,0 A", "1,0 a1"}));
  EXPECT_EQ(CellsOf(read, 1), (std::vector<std::string>{"0,0 B", "0,1 C", "1,0 b1", "1,1 c1", "2,0 b2", "2,1 c2"}));
  EXPECT_EQ(CellsOf(read, 2), (std::vector<std::string>{"0,0 D"}));

  // One sheet from the line given: each report starts there again; the next line is returned.
  TExcelAdapter master;
  EXPECT_EQ(FLayout->ExportExcel(ExcelTarget_SFrameOneFile, &master, 2, "unused.xlsx", false), 3);
  EXPECT_FALSE(std::filesystem::exists(PathOf("unused.xlsx")));
}

TEST_F(ReportExportsTest, ANeverCalculatedReportLeavesTheLineIndex) {
  auto report = TG_Varnik::CreateRoot<TGClass_DrawReport>();
  TExcelAdapter adapter;
  // Nothing was calculated, so not even a caption row is written. The next check relies on a new
  // adapter already having its first sheet.
  EXPECT_EQ(ReportSpreadsheetSlot().Get().ExportReportToSpreadsheet(*report, adapter, 0, 7), 7);
  EXPECT_EQ(adapter.Workbook().Sheets.at(0)->Rows().size(), 0u);
}

}  // namespace
}  // namespace varnik
