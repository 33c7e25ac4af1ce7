// The special lines of a series (392) and their collection (393): horizontal lines at a statistic
// or an object-data value, and trend curves. Items 8 and 9 of a line belong to the regressions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Line;
class TGClass_LocalizeStrings;
class TGClass_Table;
class TGClass_ValueAxisParams;
class TGClass_VarnikObject;
class TSummaryStatisticResults;

// Stored as bytes: the ordinals never change.
enum TtlsLine : std::uint8_t {
  tlsl_min, tlsl_mean, tlsl_max, tlsl_macro, tlsl_median, tlsl_TrendLinear, tlsl_TrendExponentiell,
  tlsl_TrendLogarithmisch, tlsl_TrendPolynomisch2, tlsl_TrendPolynomisch3, tlsl_weightedAvarage
};
// tlslo_show: over the values of the shown range; tlslo_full: over all values.
enum TtlsCOpt : std::uint8_t { tlslo_show, tlslo_full };

struct TTrendLineInfo {
  std::string Formula;
  std::string CorrCoeff;
  std::string FitQuality;
  std::string FStatistic;
};

// Class ID 392.
class TGClass_GDTimeLineSpecial : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SLineTypeIdent = 1, CalcTimeRangeIdent, LineIdent, MacroIdent, LegendTextIdent, ShowLineIdent, ShowInLegendIdent,
    CurveVisualResultsIdent, RegressionTextResultsIdent, Macro_LocalizeStringsIdent, LegendText_LocalizeStringsIdent
  };
  // A line's value where it has none.
  static constexpr double kNoValue = -1;

  TGClass_GDTimeLineSpecial();
  ~TGClass_GDTimeLineSpecial() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  TtlsLine GetSLineType() const { return static_cast<TtlsLine>(GetPVByte(SLineTypeIdent)); }
  void SetSLineType(TtlsLine value) { SetPVByte(SLineTypeIdent, value); }
  TtlsCOpt GetCalcTimeRange() const { return static_cast<TtlsCOpt>(GetPVByte(CalcTimeRangeIdent)); }
  void SetCalcTimeRange(TtlsCOpt value) { SetPVByte(CalcTimeRangeIdent, value); }
  // Localised: the user-interface language's text when the list holds any; the setter sets both.
  std::string GetMacro() const;
  void SetMacro(std::string_view value);
  std::string GetLegendText() const;
  void SetLegendText(std::string_view value);
  bool ShowLine() const { return GetPVBoolean(ShowLineIdent); }
  void SetShowLine(bool value) { SetPVBoolean(ShowLineIdent, value); }
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
  TGClass_Line* GetLine() const;
  // Classes 1137 and 1136.
  TG_Varnik* GetCurveVisualResults() const;
  TG_Varnik* GetRegressionTextResults() const;
  TGClass_LocalizeStrings* GetMacro_LocalizeStrings() const;
  TGClass_LocalizeStrings* GetLegendText_LocalizeStrings() const;

  bool IsTrendLine() const;
  // The value for the legend (plain results) or for drawing (normalised results); kNoValue for
  // a trend line and an invalid macro.
  double LineValue(const TSummaryStatisticResults& AResults) const;
  double NormalizedLineValue(const TSummaryStatisticResults& AResults) const;
  const TSummaryStatisticResults& ResultsOfRange(const TSummaryStatisticResults& AFullResults,
                                                 const TSummaryStatisticResults& ARangeResults) const;

  void CalculateTrends(const TGClass_Table& SourcePictures, double AMinXVal, double AMaxXVal, bool ReSortX);
  void CalculateLegendText(const TGClass_Table& SourcePictures, const TSummaryStatisticResults& FullStatisticResults,
                           const TSummaryStatisticResults& RangeStatisticResults);
  void NormiereTrendLine(TGClass_ValueAxisParams& AXAxisParams, TGClass_ValueAxisParams& AYAxisParams);

  // Run-time.
  TTrendLineInfo TrendLineInfo;
  std::string LegendMakroText;
  double MacroValue = 0;
  bool MacroValueOK = false;
  double NMacroValue = 0;
  TGClass_Table* CalcResultPictures() const { return FCalcResultPictures.get(); }

 private:
  std::unique_ptr<TGClass_Table> FCalcResultPictures;
};

// Class ID 393.
class TGClass_GDTimeLineSpecials : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t LineCount() const { return Count(); }
  TGClass_GDTimeLineSpecial* Line(std::int32_t index) const;

  void CalculateMacros(TGClass_VarnikObject& VarnikObject);
  void NormiereMacros(TGClass_ValueAxisParams& ValueAxisParams);
  // AMin 1.7e38 and AMax -1.7e38 when no valid shown macro line counts.
  bool GesamtMacroMinMax(double& AMin, double& AMax) const;
  void CalculateTrends(const TGClass_Table& SourcePictures, double AMinXVal, double AMaxXVal, bool ReSortX);
  void NormiereTrendLines(TGClass_ValueAxisParams& AXAxisParams, TGClass_ValueAxisParams& AYAxisParams);
  void CalculateLegendsText(const TGClass_Table& SourcePictures, const TSummaryStatisticResults& FullStatisticResults,
                            const TSummaryStatisticResults& RangeStatisticResults);
  bool HasTimeRangeUser() const;
};

void ProvideTimeLineSpecialClasses();

}  // namespace varnik
