// The AGS text of a graphic: the lines of the report elements that are children of its
// top-level groups.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/ReportAGSLines.h"

namespace varnik {

VARNIK_INTERFACE_SLOT(ReportAGSLinesSlot, "RegisterReportAGSLines", "report AGS lines (reports)", IReportAGSLines);

namespace {

// The four header lines of an AGS group (GROUP, HEADING, UNIT, TYPE): no more means no data.
constexpr std::size_t kHeaderLines = 4;

}  // namespace

void TGClass_Graphic::ExportAGS(std::vector<std::string>& List) {
  std::vector<std::string> lines;
  std::int32_t columnCount = 0;
  IReportAGSLines& reports = ReportAGSLinesSlot().Get();
  const TGClass_GraphicObjects* objects = GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* element = objects->ElementAt(i);
    const TGClass_GraphicObjects* children = element != nullptr ? GroupObjectsOf(*element) : nullptr;
    for (std::int32_t c = 0; children != nullptr && c < children->Count(); ++c) {
      TG_Varnik* child = children->ElementAt(c);
      if (child != nullptr && ElementIdent(*child) == GLOT_DrawReport) reports.IntExportToAGS(*child, lines, columnCount);
    }
  }
  if (lines.size() <= kHeaderLines) return;
  if (!List.empty()) List.emplace_back();
  List.insert(List.end(), lines.begin(), lines.end());
}

}  // namespace varnik
