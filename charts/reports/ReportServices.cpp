// The reports' implementations of the slots of graphics/document: the portal data's separated
// text and the report results.
#include "charts/reports/ReportServices.h"

#include <memory>
#include <vector>

#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "drawings/frames/MultiObjectFrame.h"
#include "drawings/sections/SectionReportPlacement.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/PortalServices.h"
#include "graphics/document/ReportResults.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Digits with at most one decimal comma or point, a sign before them: a number as a report
// cell shows it.
bool IsNumericCell(std::string_view AText) {
  // An optional leading sign is skipped, then the rest must be digits with at most one separator.
  // "-12,5" passes; "1.234,5" fails at its second separator, so numbers with thousands separators
  // count as text.
  std::size_t i = !AText.empty() && (AText[0] == '-' || AText[0] == '+') ? 1 : 0;
  bool digits = false;
  bool separator = false;
  for (; i < AText.size(); ++i) {
    const char c = AText[i];
    if (c >= '0' && c <= '9') {
      digits = true;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
    } else {
      return false;
    }
  }
  // At least one digit is required, so an empty cell, a lone "-" or a lone "," is not a number.
  return digits;
}

// The rows of separated text: a line break inside a quoted cell belongs to the cell.
std::vector<std::string> SplitLines(const std::string& AText) {
  std::vector<std::string> lines;
  std::string line;
  bool quoted = false;
  for (std::size_t i = 0; i < AText.size(); ++i) {
    // A doubled quote inside a quoted cell flips the state twice and leaves it unchanged, so
    // escaped quotes need no case of their own.
    if (AText[i] == '"') quoted = !quoted;
    // Only the pair CR LF ends a row; a lone CR or LF stays in the text even outside quotes.
    if (!quoted && AText.compare(i, 2, "\r\n") == 0) {
      lines.push_back(std::move(line));
      // A moved-from string has an unspecified value, so it is cleared before the next row is
      // collected.
      line.clear();
      ++i;
      continue;
    }
    line += AText[i];
  }
  // The last row may lack a line break. Text that ends in a break yields no extra empty row, and
  // empty text yields no rows.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

class TReportPortalData final : public IPortalReportData {
 public:
  // Returns false and leaves ALines untouched when AReport is not a drawn report. Otherwise the
  // rows are appended to whatever ALines already holds.
  bool ReportToSeparatedText(TG_Varnik& AReport, std::string_view ASeparator, TStringList& ALines) const override {
    auto* element = dynamic_cast<TGClass_DrawReport*>(&AReport);
    if (element == nullptr) return false;
    // A report without columns has its pictures created first, before its content is read below.
    if (element->GetDrawReport().GetReport().GetColumns().Columns().empty()) element->CreateElementPictures();
    // Quoted cells may hold line breaks: the lines are split where a row ends, not inside a cell.
    for (std::string& line : SplitLines(element->GetDrawReport().GetContentSeparated(ASeparator, true)))
      ALines.Add(std::move(line));
    return true;
  }
};

class TReportResults final : public IReportResults {
 public:
  // Builds a temporary-looking but lasting structure: a frame is inserted into AGraphic, a report
  // element into the frame, and the element is returned still in place there. Without graphic
  // objects nothing is built and the result is null.
  TG_Varnik* CalculateResults(TGClass_Graphic& AGraphic, TG_Varnik* VOMClass, std::string_view ADataSourceDesc,
                              const TStringList& AMacroCollection, TStringList* AResultList,
                              TG_Varnik* AResultTable) const override {
    TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
    if (objects == nullptr) return nullptr;
    auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_MObjectFrame>(objects));
    TGClass_GraphicObjects* members = frame->GroupObjects();
    auto* element = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
    auto* report = AppendChildOf<TGClass_Report>(*element->GetReportParams(), 1);
    report->NeedReportDataSource().SetTableDescriptor(ADataSourceDesc);
    // One column per macro, the macro its text and title.
    for (int i = 0; i < AMacroCollection.Count(); ++i) {
      TGClass_ReportCol* column = report->NeedReportCols().AddColumn();
      column->SetText(AMacroCollection[i]);
      column->ColParams()->SetColumnTitle(AMacroCollection[i]);
    }
    // The object is set after the data source and columns are in place and before the pictures are
    // created, because both outputs below read the content of the calculated report.
    AGraphic.SetObjectToFirstFrame(VOMClass);
    element->CreateElementPictures();
    if (AResultList != nullptr) ReportContentToList(element->GetDrawReport(), *AResultList);
    // The cast also yields null for a null AResultTable, so a missing table or an object of
    // another type is skipped.
    if (auto* table = dynamic_cast<TGClass_Table*>(AResultTable)) ReportContentToTable(element->GetDrawReport(), *table);
    return element;
  }
};

}  // namespace

void ReportContentToList(TGClass_GraphicDrawReport& AReport, TStringList& AResultList) {
  const std::vector<std::vector<std::string>> table = AReport.GetContentTable();
  std::size_t rows = 0;
  // Columns may differ in length; the longest one sets the number of rows.
  for (const auto& column : table) rows = std::max(rows, column.size());
  // Starting at 1 leaves out the titles, so a report with titles only adds no line.
  for (std::size_t row = 1; row < rows; ++row) {
    std::string line;
    for (std::size_t column = 0; column < table.size(); ++column) {
      if (column > 0) line += ',';
      std::string cell = row < table[column].size() ? table[column][row] : std::string();
      // The decimal comma must become a point before the quoting test: "12,5" goes out as 12.5
      // without quotes, while the text "a,b" keeps its comma and is quoted.
      if (IsNumericCell(cell)) cell = ReplaceAll(cell, ",", ".");
      line += cell.find_first_of(",\"\r\n") != std::string::npos ? EncloseInDoubleQuotes(cell) : cell;
    }
    AResultList.Add(std::move(line));
  }
}

// Replaces both the records and the fields of AResultTable. Unlike the list output, cells are
// passed on as they are, with decimal commas kept.
void ReportContentToTable(TGClass_GraphicDrawReport& AReport, TGClass_Table& AResultTable) {
  const std::vector<std::vector<std::string>> content = AReport.GetContentTable();
  AResultTable.ClearRecords();
  TGClass_FieldDefs* fields = AResultTable.GetFieldDefs();
  fields->ClearFields();
  std::size_t rows = 0;
  for (std::size_t column = 0; column < content.size(); ++column) {
    const std::vector<std::string>& cells = content[column];
    // Fields are added in column order to an emptied definition, which lets the column index serve
    // as the field index in SetValue below. Names count from 1: COL1, COL2.
    fields->AddMemoFieldDef("COL" + std::to_string(column + 1), cells.empty() ? std::string() : cells[0]);
    rows = std::max(rows, cells.size());
  }
  // Row 0 of the content is the caption row: the titles are the fields' long names.
  for (std::size_t row = 1; row < rows; ++row) {
    TGClass_Record* record = AResultTable.AppendRecord();
    // Where a column is shorter than the longest one, its field in the record is not set.
    for (std::size_t column = 0; column < content.size(); ++column)
      if (row < content[column].size()) record->SetValue(static_cast<std::int32_t>(column), content[column][row]);
  }
}

void RegisterReportServices() {
  RegisterPortalReportData(std::make_unique<TReportPortalData>());
  RegisterReportResults(std::make_unique<TReportResults>());
  // The page's end comes from the report only if it is a drawn report whose CalcOK is set; in
  // other cases the caller gets its own ANeutral back.
  RegisterReportPagePictEnd([](TGClass_GraphicElementar& AReport, std::int32_t APage, std::int32_t ANeutral) {
    auto* report = dynamic_cast<TGClass_DrawReport*>(&AReport);
    return report != nullptr && report->CalcOK ? report->GetPagePictEnd(APage) : ANeutral;
  });
  RegisterReportExports();
}

}  // namespace varnik
