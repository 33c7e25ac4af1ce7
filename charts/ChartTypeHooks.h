// What the chart frame asks of chart types whose classes come later (time lines with their
// regressions, Schoeller charts): a narrow interface their folders register at start-up, with
// neutral answers until then.
#pragma once

#include <memory>
#include <vector>

namespace varnik {

class TG_Varnik;

// A position in a chart world.
struct TChartWorldPoint {
  double X = 0;
  double Y = 0;
};

class IChartTypeOperations {
 public:
  virtual ~IChartTypeOperations() = default;
  virtual void SetTimeLineYAxisScaleForStackPercent(TG_Varnik& ATimeLineChart, bool AGetOldScale) const = 0;
  // Re-sets the Schoeller chart's X axis after its parameter list changed.
  virtual void SetSchoellerXAxis(TG_Varnik& ASchoellerChart) const = 0;
  // The positions of the text results of every regression series of a time-line series
  // collection.
  virtual std::vector<TChartWorldPoint> RegressionTextPositions(const TG_Varnik& ATimeLineDrawSeries) const = 0;
};

const IChartTypeOperations& ChartTypeHooks();
// Null puts the neutral answers back; the replaced implementation is handed back.
std::unique_ptr<IChartTypeOperations> RegisterChartTypeOperations(std::unique_ptr<IChartTypeOperations> AOperations);

}  // namespace varnik
