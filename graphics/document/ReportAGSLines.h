// What the graphic asks of its report elements for the AGS text: the reports library lies
// above graphics and registers the answer; until then a report adds no lines.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TG_Varnik;

class IReportAGSLines {
 public:
  virtual ~IReportAGSLines() = default;
  // Appends the report element's AGS lines to AList; AColumnCount runs on over the reports of
  // one layout. Neutral: nothing.
  virtual void IntExportToAGS(TG_Varnik& /*AReport*/, std::vector<std::string>& /*AList*/,
                              std::int32_t& /*AColumnCount*/) {}
};

TRegisteredSlot<IReportAGSLines>& ReportAGSLinesSlot();

}  // namespace varnik
