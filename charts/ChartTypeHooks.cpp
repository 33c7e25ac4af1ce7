// The slot of the later chart types' operations and its neutral answers.
#include "charts/ChartTypeHooks.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Keeps one exchangeable implementation of the operations in a slot. ChartTypeHooks reads the slot
// on each call and RegisterChartTypeOperations swaps its content, while the neutral class answers
// with no effect and an empty point list.
class TNeutralChartTypeOperations final : public IChartTypeOperations {
 public:
  void SetTimeLineYAxisScaleForStackPercent(TG_Varnik& /*ATimeLineChart*/, bool /*AGetOldScale*/) const override {}
  void SetSchoellerXAxis(TG_Varnik& /*ASchoellerChart*/) const override {}
  std::vector<TChartWorldPoint> RegressionTextPositions(const TG_Varnik& /*ATimeLineDrawSeries*/) const override {
    return {};
  }
};

VARNIK_INTERFACE_SLOT(ChartTypeOperationsSlot, "RegisterChartTypeOperations",
                      "time-line, regression and Schoeller charts (charts)", IChartTypeOperations,
                      TNeutralChartTypeOperations);

}  // namespace

// Ask anew for each use: after a replacement the registering caller owns the former
// implementation, and a kept reference dies with it.
const IChartTypeOperations& ChartTypeHooks() { return ChartTypeOperationsSlot().Get(); }

std::unique_ptr<IChartTypeOperations> RegisterChartTypeOperations(std::unique_ptr<IChartTypeOperations> AOperations) {
  return ChartTypeOperationsSlot().Replace(std::move(AOperations));
}

}  // namespace varnik
