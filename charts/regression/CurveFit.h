// One curve fitted to the (x, y) points of a table: the fit, the fitted curve as a point table
// with its confining bands, and the texts beside a trend line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "charts/TimeLineTypes.h"

namespace varnik {

class TGClass_CurveVisualResults;
class TGClass_Table;

class TCurveFitCalculator {
 public:
  // The table is not owned; its records are sorted by field 0 when the first fit enters them.
  TCurveFitCalculator(TGClass_Table& ATable, std::int32_t AFieldIndexX, std::int32_t AFieldIndexY, bool UseXRange,
                      double XStart, double XEnd);
  ~TCurveFitCalculator();
  TCurveFitCalculator(const TCurveFitCalculator&) = delete;
  TCurveFitCalculator& operator=(const TCurveFitCalculator&) = delete;

  // One fit each; a failure sets FitError and FitErrorMsg and leaves the coefficients 0.
  void CalcFit_Linear();
  void CalcFit_Parabol();
  void CalcFit_Polynom(std::uint8_t AGrade);
  void CalcFit_Hyperbol();
  void CalcFit_Log();
  void CalcFit_Exponential();
  // A straight line through (x, ln y) of the points with y > 0: y = e^(c0 + c1·x).
  void CalcFit_ExponentialWithNegValues();

  // c0 is the constant term; 0 for an index without a coefficient.
  double GetResultCoeff(std::int32_t AIndex) const;
  double ResultCoeff(std::int32_t AIndex) const { return GetResultCoeff(AIndex); }
  std::int32_t CoeffCount() const { return FCoeffCount; }
  TCurveFitType FitType() const { return FFitType; }
  // R² of the fit over the entered points (in ln y for cft_Exponential2); NaN before a fit.
  double FitQuality() const { return FFitQuality; }
  double FStat() const { return FFStat; }
  double RedidSqrSum() const { return FRedidSqrSum; }
  double StdErrSum() const { return FStdErrSum; }
  bool FitError() const { return FFitError; }
  const std::string& FitErrorMsg() const { return FFitErrorMsg; }
  // A polynomial fit whose system had a rank below its coefficient count (not a failure).
  bool NearSingular() const { return FNearSingular; }
  std::int32_t PointCount() const { return static_cast<std::int32_t>(FPointsX.size()); }
  // The one-predictor analysis of variance: a straight line of y on x, whatever the fit.
  std::int32_t dfreg() const { return Fdfreg; }
  std::int32_t dfres() const { return Fdfres; }
  std::int32_t dftotal() const { return Fdftotal; }
  double SSE() const { return FSSE; }
  double SSR() const { return FSSR; }
  double SST() const { return FSST; }
  double MSE() const { return FMSE; }
  double MSR() const { return FMSR; }

  // The fitted curve into ATable (field 0 x, field 1 y) and the bands into every visual result.
  void CalcFitResultTable(TGClass_Table& ATable, TGClass_CurveVisualResults* AVisualResults);

  std::string Text_Formula() const;
  std::string Text_CorrCoeff() const;
  std::string Text_FitQuality() const;
  std::string Text_FStatistic() const;

 private:
  void Fit(TCurveFitType AType, std::int32_t ACoeffCount);
  void PrepareInputValues();
  void CalcOnePredictorAnova();
  double CurveValue(double x) const;
  // The y values in the curve's own scale: e raised to the entered ln y for cft_Exponential2.
  double CurveScaleY(std::size_t index) const;
  double CorrelationCoefficient() const;
  double CurveScaleStdDev() const;

  std::vector<double> FPointsX, FPointsY;
  std::vector<double> FResultCoeffs;
  double FFitQuality;
  std::int32_t FCoeffCount = 0;
  TCurveFitType FFitType = cft_LinearFit;
  TGClass_Table* FInputTable;
  std::int32_t FFieldIdx_X, FFieldIdx_Y;
  bool FUseXRange;
  double FXStart, FXEnd;
  bool FFitError = false;
  std::string FFitErrorMsg;
  bool FNearSingular = false;
  std::int32_t Fdfreg = 0, Fdfres = 0, Fdftotal = 0;
  double FSSE = 0, FSSR = 0, FSST = 0, FMSE = 0, FMSR = 0, FFStat = 0;
  double FRedidSqrSum;
  double FStdErrSum;
};

}  // namespace varnik
