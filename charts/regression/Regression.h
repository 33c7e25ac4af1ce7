// Ordinary least-squares multiple linear regression over a design matrix and a response, with
// its result objects built on first request: residual statistics, the parameter table, the
// analysis of variance, prediction variances, and the classified chi-square of the residuals.
#pragma once

#include <cstdint>
#include <memory>

#include "charts/regression/RegressionMatrix.h"

namespace varnik {

class TRegression;
class TRegression_ResidualStats;

// Sums with Kahan compensation, as the residual statistics accumulate them.
namespace CompensatedSums {
// Σ (vᵢ / m): each element divided by the count before adding.
double Mean(const TVector& v);
// Σ ((vᵢ − mean)² / (m − 1)).
double SampleVariance(const TVector& v, double mean);
// Σ (vᵢ − c)².
double SquaredDeviations(const TVector& v, double c);
// Σ (aᵢ − bᵢ)².
double SquaredDifferences(const TVector& a, const TVector& b);
}  // namespace CompensatedSums

struct TBinRecord {
  double Left = 0;
  double Center = 0;
  double Right = 0;
};

// Not cached: each call of CreateChiSquareStats builds one that its caller owns.
class TRegression_ClassifiedChiSquareStats {
 public:
  // nullptr when binCount is below 1.
  static std::unique_ptr<TRegression_ClassifiedChiSquareStats> CreateFromResidualStats(
      const TRegression_ResidualStats& rs, std::int32_t binCount);

  std::int32_t BinCount() const { return FBinCount; }
  double BinWidth() const { return FBinWidth; }
  const TIntVector& ErrorBins() const { return FErrorBins; }
  const TVector& DistriBins() const { return FDistriBins; }
  double BinsMin() const { return FBinsMin; }
  double BinsMax() const { return FBinsMax; }
  double ChiSquare() const { return FChiSquare; }
  const TRegression_ResidualStats& OwningResidualStats() const { return *FOwningResidualStats; }

  // index 1 … BinCount.
  TBinRecord GetBinRecord(std::int32_t index) const;
  // χ²⁻¹(1 − alpha; n − 1).
  double CalcCriticalChiSquare(double alpha) const;

 private:
  std::int32_t FBinCount = 0;
  double FBinWidth = 0;
  TIntVector FErrorBins;
  TVector FDistriBins;
  double FBinsMin = 0;
  double FBinsMax = 0;
  double FChiSquare = 0;
  const TRegression_ResidualStats* FOwningResidualStats = nullptr;
};

class TRegression_ResidualStats {
 public:
  static std::unique_ptr<TRegression_ResidualStats> CreateFromRegression(const TRegression& reg);

  const TRegression& OwningRegression() const { return *FOwningRegression; }
  const TVector& Residuals() const { return FResiduals; }
  const TMatrix& CovarMat() const { return FCovarMat; }
  double Mean() const { return FMean; }
  double Variance() const { return FVariance; }
  double StdDev() const { return FStdDev; }
  double Min() const { return FMin; }
  double Max() const { return FMax; }
  double SS_Err() const { return FSS_Err; }
  double EstimatedVariance() const { return FEstimatedVariance; }
  double SS_total() const { return FSS_total; }
  double SS_Resid() const { return FSS_Resid; }
  double SS_Estim() const { return FSS_Estim; }
  double R_Squared() const { return FR_Squared; }
  double Corrected_R_Squared() const { return FCorrected_R_Squared; }
  std::int32_t NrOfVariables() const { return FNrOfVariables; }

  // alpha is a significance level (0.05 for 5 %).
  double CalcCriticalTOneSided(double alpha) const;
  double CalcCriticalTTwoSided(double alpha) const;
  double CalcTTestValue(double assumedMean) const;
  bool TestMeanZero(double alpha) const;
  std::unique_ptr<TRegression_ClassifiedChiSquareStats> CreateChiSquareStats(std::int32_t binCount) const;

 private:
  const TRegression* FOwningRegression = nullptr;
  TVector FResiduals;
  TMatrix FCovarMat;
  double FMean = 0, FVariance = 0, FStdDev = 0, FMin = 0, FMax = 0;
  double FSS_Err = 0;
  double FEstimatedVariance = 0;
  double FSS_total = 0, FSS_Resid = 0, FSS_Estim = 0;
  double FR_Squared = 0, FCorrected_R_Squared = 0;
  std::int32_t FNrOfVariables = 0;
};

class TRegression_PredictionStats {
 public:
  static std::unique_ptr<TRegression_PredictionStats> CreateFromRegression(TRegression& reg);

  const TVector& MeanPredictionVariances() const { return FMeanPredictionVariances; }
  const TVector& MeanPredictionErrors() const { return FMeanPredictionErrors; }
  const TVector& SinglePredictionVariances() const { return FSinglePredictionVariances; }
  const TVector& SinglePredictionErrors() const { return FSinglePredictionErrors; }
  const TRegression& OwningRegression() const { return *FOwningRegression; }

  // bands[i] = error[i] · T⁻¹((level + 1) / 2; n − p); level is a confidence level (0.95).
  void CalcMeanPredictionConfidenceBand(double level, TVector& bands) const;
  void CalcSinglePredictionConfidenceBand(double level, TVector& bands) const;

 private:
  void CalcBand(const TVector& errors, double level, TVector& bands) const;

  TVector FMeanPredictionVariances, FMeanPredictionErrors, FSinglePredictionVariances, FSinglePredictionErrors;
  const TRegression* FOwningRegression = nullptr;
};

class TRegression_ParameterTable {
 public:
  static std::unique_ptr<TRegression_ParameterTable> CreateFromRegression(TRegression& reg);

  // One element per coefficient, in the column order of X.
  const TVector& StandardErrors() const { return FStandardErrors; }
  const TVector& TStatistics() const { return FTStatistics; }
  const TVector& PValues() const { return FPValues; }
  const TRegression& OwningRegression() const { return *FOwningRegression; }

 private:
  TVector FStandardErrors, FTStatistics, FPValues;
  const TRegression* FOwningRegression = nullptr;
};

class TRegression_ANOVA {
 public:
  static std::unique_ptr<TRegression_ANOVA> CreateFromRegression(TRegression& reg);

  std::int32_t DOF_Model() const { return FDOF_Model; }
  std::int32_t DOF_Errors() const { return FDOF_Errors; }
  std::int32_t DOF_Total() const { return FDOF_Total; }
  double SumOfSquare_Model() const { return FSumOfSquare_Model; }
  double SumOfSquare_Errors() const { return FSumOfSquare_Errors; }
  double SumOfSquare_Total() const { return FSumOfSquare_Total; }
  const TRegression& OwningRegression() const { return *FOwningRegression; }

  double GetMeanSquare_Model() const;
  double GetMeanSquare_Errors() const;
  double GetMeanSquare_Total() const;
  double GetFStatistic() const;
  // 1 − F(GetFStatistic; DOF_Model, DOF_Errors).
  double GetPValue() const;
  double CalcCriticalFValue(double probability) const;

 private:
  std::int32_t FDOF_Model = 0, FDOF_Errors = 0, FDOF_Total = 0;
  double FSumOfSquare_Model = 0, FSumOfSquare_Errors = 0, FSumOfSquare_Total = 0;
  const TRegression* FOwningRegression = nullptr;
};

class TRegression {
 public:
  // Fits at once, through the normal equations with an explicit inverse of XᵀX. A singular
  // system sets NearSingular and computes nothing else. The design matrix is referenced: it
  // must outlive the regression and its result objects.
  static std::unique_ptr<TRegression> CreateCustomRegression(const TMatrix& DesignMatrix, const TVector& Response,
                                                             bool ConstantTerm);
  ~TRegression();

  const TMatrix& DesignMatrix() const { return *FDesignMatrix; }
  const TVector& Response() const { return FResponse; }
  bool ConstantTerm() const { return FConstantTerm; }
  std::int32_t NrOfObservations() const { return FNrOfObservations; }
  std::int32_t NrOfVariables() const { return FNrOfVariables; }
  const TMatrix& SysTTimesSysInv() const { return FSysTTimesSysInv; }
  const TVector& Coefficients() const { return FCoefficients; }
  const TVector& Prediction() const { return FPrediction; }
  bool NearSingular() const { return FNearSingular; }

  std::int32_t GetNrOfFreeVariables() const { return FConstantTerm ? FNrOfVariables - 1 : FNrOfVariables; }
  // Built on first request and cached; nullptr for a near-singular system, which has none.
  TRegression_ResidualStats* GetResidualStatistic();
  bool ResidualStatisticAvail() { return GetResidualStatistic() != nullptr; }
  TRegression_PredictionStats* GetPredictionStatistic();
  TRegression_ParameterTable* GetParameterTable();
  TRegression_ANOVA* GetAnovaTable();

 private:
  TRegression() = default;
  void Fit(const TVector& Response);

  const TMatrix* FDesignMatrix = nullptr;
  TVector FResponse;
  bool FConstantTerm = false;
  std::int32_t FNrOfObservations = 0;
  std::int32_t FNrOfVariables = 0;
  TMatrix FSysTTimesSysInv;
  TVector FCoefficients;
  TVector FPrediction;
  bool FNearSingular = false;
  std::unique_ptr<TRegression_ResidualStats> FResidualStatistic;
  std::unique_ptr<TRegression_PredictionStats> FPredictionStatistic;
  std::unique_ptr<TRegression_ParameterTable> FParameterTable;
  std::unique_ptr<TRegression_ANOVA> FAnovaTable;
};

}  // namespace varnik
