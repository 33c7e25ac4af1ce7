// The report elements' AGS lines and worksheets, lent to the graphic below through its slots.
//
// The reports of one graphic form one AGS group named by the layout's "AGSEXPORT" comment: the
// first report writes the header (its column titles are the AGS heading names the layout's
// author writes; a report stores no AGS unit or type, so the units are empty and every column
// is text "X") and sets the column count, every report then writes a DATA line per row, cut
// or padded to that count.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "charts/reports/ReportServices.h"
#include "core/text/Trim.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/document/ReportAGSLines.h"
#include "graphics/document/ReportSpreadsheet.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/spreadsheet/Workbook.h"
#include "model/tables/AGSLines.h"

namespace varnik {

namespace {

using TContentColumns = std::vector<std::vector<std::string>>;

// A text column per report column: the title, then the cells.
TContentColumns ContentOf(TG_Varnik& AReport) {
  auto* report = dynamic_cast<TGClass_DrawReport*>(&AReport);
  return report != nullptr ? report->GetDrawReport().GetContentTable() : TContentColumns{};
}

std::size_t RowCountOf(const TContentColumns& AColumns) {
  std::size_t rows = 0;
  for (const auto& column : AColumns) rows = std::max(rows, column.empty() ? 0 : column.size() - 1);
  return rows;
}

std::string CellOf(const TContentColumns& AColumns, std::size_t AColumn, std::size_t ARow) {
  if (AColumn >= AColumns.size() || ARow + 1 >= AColumns[AColumn].size()) return {};
  return AColumns[AColumn][ARow + 1];
}

std::string AGSGroupName(const TG_Varnik& AReport) {
  const auto* graphic = dynamic_cast<const TGClass_Graphic*>(GraphicOf(AReport));
  const auto* config = graphic != nullptr ? dynamic_cast<const TGClass_GraphicQVConfig*>(graphic->QVConfig()) : nullptr;
  return config != nullptr ? Trim(config->GetCommentParam("AGSEXPORT")) : std::string();
}

class TReportAGSLines final : public IReportAGSLines {
 public:
  void IntExportToAGS(TG_Varnik& AReport, std::vector<std::string>& AList, std::int32_t& AColumnCount) override {
    const TContentColumns columns = ContentOf(AReport);
    if (columns.empty()) return;
    if (AColumnCount <= 0) {
      const std::size_t count = columns.size();
      std::vector<std::string> heading{"HEADING"}, unit{"UNIT"}, type{"TYPE"};
      for (const auto& column : columns) {
        heading.push_back(column.empty() ? std::string() : column.front());
        unit.emplace_back();
        type.emplace_back("X");
      }
      AList.push_back(AGSLine({"GROUP", AGSGroupName(AReport)}));
      AList.push_back(AGSLine(heading));
      AList.push_back(AGSLine(unit));
      AList.push_back(AGSLine(type));
      AColumnCount = static_cast<std::int32_t>(count);
    }
    const std::size_t rows = RowCountOf(columns);
    for (std::size_t r = 0; r < rows; ++r) {
      std::vector<std::string> fields{"DATA"};
      for (std::size_t c = 0; c < static_cast<std::size_t>(AColumnCount); ++c) fields.push_back(CellOf(columns, c, r));
      AList.push_back(AGSLine(fields));
    }
  }
};

class TReportSpreadsheet final : public IReportSpreadsheet {
 public:
  std::shared_ptr<TExcelAdapter> NewAdapter() override { return std::make_shared<TExcelAdapter>(); }

  std::int32_t ExportReportToSpreadsheet(TG_Varnik& AReport, TExcelAdapter& AAdapter, std::int32_t AWorkSheetIndex,
                                         std::int32_t ALineIndex) override {
    const TContentColumns columns = ContentOf(AReport);
    // A report never calculated has no columns.
    if (columns.empty()) return ALineIndex;
    AAdapter.SetActiveWorksheet(AWorkSheetIndex);
    TWorksheet& sheet = AAdapter.ActiveWorksheet();
    for (std::size_t c = 0; c < columns.size(); ++c)
      sheet.SetText(ALineIndex, static_cast<std::int32_t>(c), columns[c].empty() ? std::string() : columns[c].front());
    const std::size_t rows = RowCountOf(columns);
    for (std::size_t r = 0; r < rows; ++r)
      for (std::size_t c = 0; c < columns.size(); ++c)
        sheet.SetText(ALineIndex + 1 + static_cast<std::int32_t>(r), static_cast<std::int32_t>(c), CellOf(columns, c, r));
    return ALineIndex + 1 + static_cast<std::int32_t>(rows);
  }

  void SaveWorkbook(TExcelAdapter& AAdapter, const std::string& AFileName, bool AShow) override {
    AAdapter.SetActiveWorksheet(0);
    AAdapter.SaveToFile(AFileName);
    if (AShow) TExcelAdapter::CheckShowExcelFile(AFileName);
  }
};

}  // namespace

void RegisterReportExports() {
  ReportAGSLinesSlot().Replace(std::make_unique<TReportAGSLines>());
  ReportSpreadsheetSlot().Replace(std::make_unique<TReportSpreadsheet>());
}

}  // namespace varnik
