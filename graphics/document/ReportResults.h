// The report results a graphic calculates for its callers: a report element over the data
// source with a column per macro, in a frame of its own. The reports (charts/reports) fill this
// slot; until then no element is made.
#pragma once

#include <memory>
#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_Graphic;
class TStringList;

class IReportResults {
 public:
  virtual ~IReportResults() = default;
  // The report element made in AGraphic, or null; with AResultList its rows as lines of values
  // joined by ",", with AResultTable its content as a table.
  virtual TG_Varnik* CalculateResults(TGClass_Graphic& /*AGraphic*/, TG_Varnik* /*VOMClass*/,
                                      std::string_view /*ADataSourceDesc*/, const TStringList& /*AMacroCollection*/,
                                      TStringList* /*AResultList*/, TG_Varnik* /*AResultTable*/) const {
    return nullptr;
  }
};

IReportResults& RegisteredReportResults();
// Null puts the neutral one back; the replaced one is handed back.
std::unique_ptr<IReportResults> RegisterReportResults(std::unique_ptr<IReportResults> AResults);

}  // namespace varnik
