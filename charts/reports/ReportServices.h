// What the reports lend the layers below: a report's separated text for the portal data answer
// and the report results a graphic calculates.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

class TGClass_GraphicDrawReport;
class TGClass_Table;
class TStringList;

// The rows (no caption line) as lines of values joined by ",": a numeric cell's decimal comma
// becomes a point; a cell holding a comma, a quote or a line break is quoted.
void ReportContentToList(TGClass_GraphicDrawReport& AReport, TStringList& AResultList);

// The content as a table: a text field per report column ("COL1", "COL2", ...; its long name the
// column's title), a record per row. The table's fields and records are replaced.
void ReportContentToTable(TGClass_GraphicDrawReport& AReport, TGClass_Table& AResultTable);

// Registers the portal data, report results and report scene page-end slots (the charts' services).
void RegisterReportServices();
// Registers the report elements' AGS lines and worksheets for the graphic's exports.
void RegisterReportExports();

}  // namespace varnik
