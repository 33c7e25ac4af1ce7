// What the reports lend the layers below: a report's separated text for the portal data answer
// and the report results a graphic calculates.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

class TGClass_GraphicDrawReport;
class TStringList;

// The rows (no caption line) as lines of values joined by ",": a numeric cell's decimal comma
// becomes a point; a cell holding a comma, a quote or a line break is quoted.
void ReportContentToList(TGClass_GraphicDrawReport& AReport, TStringList& AResultList);

// Registers the portal data, report results and report scene page-end slots (the charts' services).
void RegisterReportServices();

}  // namespace varnik
