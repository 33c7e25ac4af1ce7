// What the graphic asks of its report elements for the spreadsheet export: the reports library
// lies above graphics, as does the spreadsheet adapter, and registers the answer; until then no
// workbook is made and a report writes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class TExcelAdapter;
class TG_Varnik;

class IReportSpreadsheet {
 public:
  virtual ~IReportSpreadsheet() = default;
  // A new workbook the caller owns. Neutral: none.
  virtual std::shared_ptr<TExcelAdapter> NewAdapter() { return nullptr; }
  // The report's caption row and rows on the sheet from ALineIndex on; the next free line.
  // Neutral: ALineIndex.
  virtual std::int32_t ExportReportToSpreadsheet(TG_Varnik& /*AReport*/, TExcelAdapter& /*AAdapter*/,
                                                 std::int32_t /*AWorkSheetIndex*/, std::int32_t ALineIndex) {
    return ALineIndex;
  }
  // The first sheet activated and the workbook saved; with AShow opened for the user where that
  // is possible (never on a server).
  virtual void SaveWorkbook(TExcelAdapter& /*AAdapter*/, const std::string& /*AFileName*/, bool /*AShow*/) {}
};

TRegisteredSlot<IReportSpreadsheet>& ReportSpreadsheetSlot();

}  // namespace varnik
