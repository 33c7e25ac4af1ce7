// The source links of regressions, generators and checked fixed lines (classes 1128, 1129):
// which data series feeds them and how its values are brought onto the master time stamps.
// Class IDs and item idents are stored formats.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "charts/TimeLineTypes.h"
#include "core/model/Varnik.h"

namespace varnik {

class IVarnikRecord;
class TCurveFitCalculator;
class TGClass_GDTimeLineSerie;
class TGClass_Record;
class TGClass_Regression_ExcludeSettings;
class TGClass_Table;
class TStringList;

enum TValueType : std::uint8_t { vt_Ignore, vt_Match, vt_Merge };

// The coefficients of a link's last fit; index = power of x.
struct TFittingResults {
  std::int32_t BestPolynomGrad = 0;
  std::array<double, 10> CoeffArray{};
};

// Counters of the merge; a link never resets them.
struct TInputValueInfo {
  std::int32_t FIgnoredValueCount = 0;
  std::int32_t FMergedValueCount = 0;
  std::int32_t FMatchingValueCount = 0;
  void RegisterInputValue(TValueType AValueType);
};

struct TSourceObjectInfo {
  std::string INVID;
  std::string PRJID;
  std::string UsedParam;
  std::string ObjName;
  std::string ProblemText;
};

using TMissingParamEvent = std::function<void(TGClass_Record& ARecord, const std::string& AMissingParamName)>;
using TMergedParamEvent = std::function<void(TGClass_Record& ARecord, const std::string& AParamName,
                                             std::int32_t ARecordCount, const std::string& AComment,
                                             double AMergedValue)>;
// The regression's and generator's events of the same facts, by sample.
using TMergedInfluencingParamValuesEvent = std::function<void(std::int32_t ASMPID, const std::string& ASourceParam,
                                                              double AMergedValue, std::int32_t AMergedCount)>;
using TMissingInfluencingParamEvent = std::function<void(std::int32_t ASMPID, const std::string& AMissingParamName)>;

// The highest polynomial degree: CoeffArray has 10 entries, a stored degree above counts as 9.
inline constexpr std::int32_t kMaxPolynomGrad = 9;

// Class ID 1128.
class TGClass_TimeLineSourceLink : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SourceSeriesNameIdent = 1, TimeShiftIdent, TimeShiftTypeIdent, CurveFitTypeIdent, AutoCurveFitIdent,
    PolynomGradIdent, MaxPolynomGradIdent, TimeSlotIdent, TimeSlotTypeIdent, TimeSlotDirectionIdent,
    TimeSlotLastMesExtendIdent, TimeSlotLastMesExtendTypeIdent, ExcludeSettingsIdent, MultiLineRegrCoeffIdent
  };

  TGClass_TimeLineSourceLink();
  ~TGClass_TimeLineSourceLink() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;

  std::string SourceSeriesName() const { return GetPVString(SourceSeriesNameIdent); }
  void SetSourceSeriesName(std::string_view value) { SetPVString(SourceSeriesNameIdent, value); }
  std::int32_t TimeShift() const { return GetPVInt32(TimeShiftIdent); }
  void SetTimeShift(std::int32_t value) { SetPVInt32(TimeShiftIdent, value); }
  TTimeRange TimeShiftType() const { return static_cast<TTimeRange>(GetPVByte(TimeShiftTypeIdent)); }
  void SetTimeShiftType(TTimeRange value) { SetPVByte(TimeShiftTypeIdent, value); }
  TCurveFitType CurveFitType() const { return static_cast<TCurveFitType>(GetPVByte(CurveFitTypeIdent)); }
  void SetCurveFitType(TCurveFitType value) { SetPVByte(CurveFitTypeIdent, value); }
  bool AutoCurveFit() const { return GetPVBoolean(AutoCurveFitIdent); }
  void SetAutoCurveFit(bool value) { SetPVBoolean(AutoCurveFitIdent, value); }
  std::uint8_t PolynomGrad() const { return GetPVByte(PolynomGradIdent); }
  void SetPolynomGrad(std::uint8_t value) { SetPVByte(PolynomGradIdent, value); }
  std::uint8_t MaxPolynomGrad() const { return GetPVByte(MaxPolynomGradIdent); }
  void SetMaxPolynomGrad(std::uint8_t value) { SetPVByte(MaxPolynomGradIdent, value); }
  std::int32_t TimeSlot() const { return GetPVInt32(TimeSlotIdent); }
  void SetTimeSlot(std::int32_t value) { SetPVInt32(TimeSlotIdent, value); }
  TTimeRange TimeSlotType() const { return static_cast<TTimeRange>(GetPVByte(TimeSlotTypeIdent)); }
  void SetTimeSlotType(TTimeRange value) { SetPVByte(TimeSlotTypeIdent, value); }
  TTimeSlotDirection TimeSlotDirection() const {
    return static_cast<TTimeSlotDirection>(GetPVByte(TimeSlotDirectionIdent));
  }
  void SetTimeSlotDirection(TTimeSlotDirection value) { SetPVByte(TimeSlotDirectionIdent, value); }
  // In days whatever item 12 says.
  std::int32_t TimeSlotLastMesExtend() const { return GetPVInt32(TimeSlotLastMesExtendIdent); }
  void SetTimeSlotLastMesExtend(std::int32_t value) { SetPVInt32(TimeSlotLastMesExtendIdent, value); }
  TTimeRange TimeSlotLastMesExtendType() const {
    return static_cast<TTimeRange>(GetPVByte(TimeSlotLastMesExtendTypeIdent));
  }
  void SetTimeSlotLastMesExtendType(TTimeRange value) { SetPVByte(TimeSlotLastMesExtendTypeIdent, value); }
  TGClass_Regression_ExcludeSettings* GetExcludeSettings() const;
  double MultiLineRegrCoeff() const { return GetPVReal(MultiLineRegrCoeffIdent); }
  void SetMultiLineRegrCoeff(double value) { SetPVReal(MultiLineRegrCoeffIdent, value); }

  // A link outside a links collection: the master of a regression or generator, or the source
  // of a checked fixed line.
  bool IsMasterSource() const;
  // The first data series of the chart whose caption is the link's name; null without one.
  TGClass_GDTimeLineSerie* GetSourceSerie() const;
  // The data-source type of the source series; -1 without one.
  std::int32_t SourceDataSourceType() const;
  void GetAllPossibleSourceSeriesNames(TStringList& AList) const;
  // The enclosing regression (class 1127); null outside one.
  TG_Varnik* GetRegression() const;

  // ---- Time stamps (SourceLinkMerge.cpp) ----
  double ShiftDateTime(double ADateTime) const;
  void GetTimeFrame(double AMasterDateTime, double& ATimeFrameStart, double& ATimeFrameStop) const;
  bool DateTimeInExcludeSlots(double ADateTime) const;
  // Fills the link's field of the master table and removes the rows it finds no value for.
  void Merge2Series(TGClass_Table& AResultTable);
  bool AppendUsableRecord(const TGClass_Table& AUseableValues, TGClass_Record& ADestRecord);

  // ---- Curve fit (SourceLinkFit.cpp) ----
  // ACurveFitObject holds the owner's (x, y) points of this link. The best quality (from 0,
  // strictly better wins) and its type come back; the last fit tried leaves its coefficients.
  void FitCurve_DoCalculate(TCurveFitCalculator& ACurveFitObject, double& AFitValue, TCurveFitType& AFitResultType);
  double FitCurve_GetY(double AXValue) const;
  std::string GetFitCurve_Formula() const;
  double GetFitCurve_Coeff(std::int32_t AIndex) const;
  void ClearFitCurveCoeff();
  std::int32_t GetBestPolynomGrad() const { return FFittingResults.BestPolynomGrad; }
  // The source value as it enters the regression; linear links keep it.
  double TransformedInputValue(double AValue) const;
  // Items 6 and 7 capped at 9.
  std::int32_t UsedPolynomGrad() const;
  std::int32_t UsedMaxPolynomGrad() const;

  bool CollectSourceObjectInfo();

  // ---- Run-time ----
  const TFittingResults& FittingResults() const { return FFittingResults; }
  TFittingResults& FittingResults() { return FFittingResults; }
  TInputValueInfo& InputValueInfo() const { return *FInputValueInfo; }
  std::int32_t RegrTableFieldIndex() const { return FRegrTableFieldIndex; }
  void SetRegrTableFieldIndex(std::int32_t value) { FRegrTableFieldIndex = value; }
  TSourceObjectInfo* SourceObjectInfo() const { return FSourceObjectInfo.get(); }
  TMissingParamEvent OnMissingParam;
  TMergedParamEvent OnMergedParam;

 private:
  // One fit of the type (of the degree for a polynomial); false when it failed or, for a
  // polynomial, its system was near singular.
  bool TryFit(TCurveFitCalculator& ACurveFitObject, TCurveFitType AType, std::int32_t AGrade, double& AFitValue,
              TCurveFitType& AFitResultType);

  TFittingResults FFittingResults;
  std::unique_ptr<TInputValueInfo> FInputValueInfo;
  std::int32_t FRegrTableFieldIndex = -1;
  std::unique_ptr<TSourceObjectInfo> FSourceObjectInfo;
};

// Class ID 1129.
class TGClass_TimeLineSourceLinks : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t LinkCount() const { return Count(); }
  // Null outside 0 .. count - 1.
  TGClass_TimeLineSourceLink* Link(std::int32_t index) const;
  TGClass_TimeLineSourceLink& AddLink(std::string_view ASourceSeriesName);

  // False at the first link without a source series, whose name ARegressionSouceName receives.
  bool SourcesOK(std::string& ARegressionSouceName) const;
  void AttachSourceStructuresToTable(TGClass_Table& ATable);
  void DoPrepareInputValues(TGClass_Table& AInputTable) const;
  std::string GetRegressionFormula(double AConstantCoefficent) const;
  double GetGeneratorValue(const IVarnikRecord& ARecord, double AConstantCoefficent) const;
};

}  // namespace varnik
