// Summary statistics of a value list in one result object: count, extremes, sum, mean,
// median, spread; on request the soil-test figures per confidence level (Student's t), the
// same after the exclusion of gross errors by the nu criterion, and a weighted mean.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/EnumSet.h"
#include "core/util/MathFunctions.h"

namespace varnik {

enum TSummaryStatisticOption : std::uint8_t {
  tsumsto_alphastatistic,
  tsumsto_confidence_gost,
  tsumsto_WeightedAvarage,
  tsumsto_NormiereWeightedAvarage
};
using TSummaryStatisticOptions = TEnumSet<TSummaryStatisticOption, 4>;

// One-sided confidence levels 0.85, 0.90, 0.95, 0.975, 0.98, 0.99.
enum TAlphaTypes : std::uint8_t { talpha85, talpha90, talpha95, talpha975, talpha98, talpha99 };
constexpr std::size_t kAlphaTypeCount = 6;
using TAlphaResults = std::array<double, kAlphaTypeCount>;

// Filled by CalcSummaryStatistics; the NRes_ and series fields belong to the chart code and
// the date fields to the table statistics, which write them; here they are only reset.
class TSummaryStatisticResults {
 public:
  // Empty options, then ResetValues.
  TSummaryStatisticResults();

  // Every result back to its start value; StatisticOptions stays.
  void ResetValues();
  // "MIN", "MAX", "SUM", "COUNT", "MEAN", "STDDEV", "VARIANCE", "VARIANCECOEFF" (any case)
  // as 12-digit point text; any other name gives "".
  std::string GetCalculatedValue(std::string_view AOperator) const;

  TSummaryStatisticOptions StatisticOptions;
  // A guarded step failed: the statistics are not valid.
  bool HasException = false;

  std::int32_t Res_Count = 0;
  double Res_Min = 0;
  double Res_Max = 0;
  double Res_Sum = 0;
  double Res_Mean = 0;
  double Res_Median = 0;
  double Res_StdDev = 0;
  double Res_Variance = 0;
  double Res_VarianceCoefficient = 0;

  double NRes_Min = 0;
  double NRes_Max = 0;
  double NRes_Sum = 0;
  double NRes_Mean = 0;
  double NRes_Median = 0;
  double NRes_StdDev = 0;
  double NRes_Variance = 0;
  double NRes_VarianceCoefficient = 0;

  // Index of accuracy, reliability factor and design value per confidence level.
  TAlphaResults Res_PAlpha{};
  TAlphaResults Res_Yg{};
  TAlphaResults Res_GroundX{};

  // The same over the values left after the exclusion of gross errors.
  std::int32_t ResConf_Count = 0;
  double ResConf_Min = 0;
  double ResConf_Max = 0;
  double ResConf_Sum = 0;
  double ResConf_Mean = 0;
  double ResConf_Median = 0;
  double ResConf_StdDev = 0;
  double ResConf_Variance = 0;
  double ResConf_VarianceCoefficient = 0;
  TAlphaResults ResConf_PAlpha{};
  TAlphaResults ResConf_Yg{};
  TAlphaResults ResConf_GroundX{};
  // 0-based input positions of the excluded values, in input order.
  std::vector<std::int32_t> RemovedConfidenceValues;

  // One position per value, filled by the caller after ResetValues for the weighted mean.
  TGD_ValueArray WeightedAvarageX;
  double Res_WeightedAvarage = 0;
  double NRes_WeightedAvarage = 0;

  double SerieMinX = 0;
  double SerieMaxX = 0;
  double NSerieMinX = 0;
  double NSerieMaxX = 0;

  // Days since 30.12.1899.
  double FirstValueDate = 0;
  double LastValueDate = 0;
  double MinValueDate = 0;
  double MaxValueDate = 0;
  double FirstValue = 0;
  double LastValue = 0;

 private:
  // Every field at its member initializer, without the reset's start dates.
  struct TUnset {};
  explicit TSummaryStatisticResults(TUnset) {}
};

// Fills Results from Values (missing values left out by the caller). Results is not reset
// first; an empty Values changes nothing. Arithmetic failures set HasException, never raise.
void CalcSummaryStatistics(const TGD_ValueArray& Values, TSummaryStatisticResults& Results);

}  // namespace varnik
