// The parameter side of a chart axis: the extended range options of a value axis, the box-plot
// options of a chart parameter, the chart parameter (formula, title, placement) and the chart
// axis that joins a chart parameter with its scale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/axes/ValueAxisParams.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_SignOutLine;
class TStringList;

// Class ID 740: the extended range options of a value axis (time-line Y axes). The series
// numbered RangeDataSerie evaluates the two macros into the run-time fields the scale reads.
class TGClass_ExtValueAxisRange : public TG_Varnik, public TExtValueAxisRangeValues {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    UseMinRangeIdent = 1, MinRangeIdent, RangeDataIdent, RangeDataSerieIdent, UpperRangeDataTypeIdent,
    LowerRangeDataTypeIdent, UpperRangeMacroIdent, LowerRangeMacroIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;  // 1555 "Range options"
  std::uint16_t GetClassChangeMsg() const override { return 213; }
  TG_Varnik* GetFrameInfoHandler() override;

  bool UseMinRange() const { return GetPVBoolean(UseMinRangeIdent); }
  void SetUseMinRange(bool value) { SetPVBoolean(UseMinRangeIdent, value); }
  double MinRange() const { return GetPVReal(MinRangeIdent); }
  void SetMinRange(double value) { SetPVReal(MinRangeIdent, value); }
  bool RangeData() const { return GetPVBoolean(RangeDataIdent); }
  void SetRangeData(bool value) { SetPVBoolean(RangeDataIdent, value); }
  std::int16_t RangeDataSerie() const { return GetPVInt16(RangeDataSerieIdent); }
  void SetRangeDataSerie(std::int16_t value) { SetPVInt16(RangeDataSerieIdent, value); }
  TRangeDataType UpperRangeDataType() const { return static_cast<TRangeDataType>(GetPVByte(UpperRangeDataTypeIdent)); }
  void SetUpperRangeDataType(TRangeDataType value) { SetPVByte(UpperRangeDataTypeIdent, value); }
  TRangeDataType LowerRangeDataType() const { return static_cast<TRangeDataType>(GetPVByte(LowerRangeDataTypeIdent)); }
  void SetLowerRangeDataType(TRangeDataType value) { SetPVByte(LowerRangeDataTypeIdent, value); }
  std::string UpperRangeMacro() const { return GetPVString(UpperRangeMacroIdent); }
  void SetUpperRangeMacro(std::string_view value) { SetPVString(UpperRangeMacroIdent, value); }
  std::string LowerRangeMacro() const { return GetPVString(LowerRangeMacroIdent); }
  void SetLowerRangeMacro(std::string_view value) { SetPVString(LowerRangeMacroIdent, value); }

  // Both values 0 and not given.
  void ResetRangeValues();
};

// Class ID 1428: the box-plot options of a chart parameter. The symbol's class (231) is not
// built yet: its placeholder keeps what was stored.
class TGClass_ChartParameterOptions_Boxplot : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SignOutLineIdent = 1, DataSeqSymbolIdent, WhiskerWidthIdent };

  void InitProperties() override;

  TGClass_SignOutLine* SignOutLine() const;
  TG_Varnik* DataSeqSymbol() const;
  std::int32_t WhiskerWidth() const { return GetPVInt32(WhiskerWidthIdent); }
  void SetWhiskerWidth(std::int32_t value) { SetPVInt32(WhiskerWidthIdent, value); }
};

// Class ID 316: what one axis or corner of a chart shows. The two titles are stored twice, as
// plain text and per language; reading prefers the current language's text when any is stored.
class TGClass_GDChartParameter : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FormulaIdent = 1, TitleIdent, DrawLeftBottomIdent, DrawRightTopIdent, RecordsBuildXCategoriesIdent,
    CategoriesLabelIdent, DistanceFormulaIdent, FontAngleIdent, TitleStiffLeftIdent,
    ChartParameterOptions_BoxplotIdent, Title_LocalizeStringsIdent, TitleStiffLeft_LocalizeStringsIdent
  };

  void InitProperties() override;
  // Carries a plain title of an older file into its empty language list.
  void AfterInitProperties() override;
  // 3050 "Parameter", inside a triangle chart the corner; then "  (" title ")" when there is a
  // title. Inside a Durov chart the side of the axis instead, without title.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string Title() const;
  void SetTitle(std::string_view value);
  bool DrawLeftBottom() const { return GetPVBoolean(DrawLeftBottomIdent); }
  void SetDrawLeftBottom(bool value) { SetPVBoolean(DrawLeftBottomIdent, value); }
  bool DrawRightTop() const { return GetPVBoolean(DrawRightTopIdent); }
  void SetDrawRightTop(bool value) { SetPVBoolean(DrawRightTopIdent, value); }
  bool RecordsBuildXCategories() const { return GetPVBoolean(RecordsBuildXCategoriesIdent); }
  void SetRecordsBuildXCategories(bool value) { SetPVBoolean(RecordsBuildXCategoriesIdent, value); }
  std::string CategoriesLabel() const { return GetPVString(CategoriesLabelIdent); }
  void SetCategoriesLabel(std::string_view value) { SetPVString(CategoriesLabelIdent, value); }
  std::string DistanceFormula() const { return GetPVString(DistanceFormulaIdent); }
  void SetDistanceFormula(std::string_view value) { SetPVString(DistanceFormulaIdent, value); }
  std::uint16_t FontAngle() const { return GetPVWord16(FontAngleIdent); }
  void SetFontAngle(std::uint16_t value) { SetPVWord16(FontAngleIdent, value); }
  std::string TitleStiffLeft() const;
  void SetTitleStiffLeft(std::string_view value);
  TGClass_ChartParameterOptions_Boxplot* ChartParameterOptions_Boxplot() const;
  TGClass_LocalizeStrings* Title_LocalizeStrings() const;
  TGClass_LocalizeStrings* TitleStiffLeft_LocalizeStrings() const;

  // The table prefixes of Formula's macros and, with RecordsBuildXCategories, of
  // CategoriesLabel's.
  void GetUsedDatTypes(TStringList& List) const;
  // The name of each ">DS:" macro of Formula, once.
  void GetDataSequenceNames(TStringList& List) const;

  // Where the parameter sits, by the enclosing chart and the nearest chart axis.
  bool IsXAxis() const;
  bool IsYAxis() const;
  bool IsXYChartXAxis() const;
  bool IsCircle() const;
  bool IsHistogram() const;
  bool IsBoxplot() const;
  bool HasAxisDrawOption() const { return IsXAxis() || IsYAxis(); }

 private:
  bool InsideAxisChart() const;
  std::uint8_t NearestChartAxisIdent() const;
};

// Class ID 349: one axis of a chart, its parameter and its scale.
class TGClass_GDChartAxis : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ChartParameterIdent = 1, AxisParamsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1275 "Y-axis" or 1279 "X-axis"
  std::int32_t GetImageIndex() const override { return IsYAxis() ? 7 : 124; }
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  // Inside a Stiff chart the left title's languages; the title's languages; the scale unless
  // the X axis of an XY chart takes its categories from the records.
  void TreeViewUI_CreateChildNodes() override;
  // The X axis of an XY chart and the axes of a Stiff chart have frames of their own; not so
  // inside a Durov chart's XY parts.
  const TVarnikClass& GetFrameClass() const override;

  TGClass_GDChartParameter* GetChartParameter() const;
  TGClass_ValueAxisParams* GetAxisParams() const;

  // An ident other than 1 outside a Stiff chart, or any axis of a Durov chart's bottom XY part.
  bool IsYAxis() const;
};

// A text of a chart class kept as plain item and per language: the current language's text
// wins when the list holds any; writing sets both; CarryPlainTitle puts an older file's plain
// text into its empty list under the current language.
std::string LocalizedTitle(const TG_Varnik& owner, std::int32_t plainIdent, const TGClass_LocalizeStrings* texts);
void SetLocalizedTitle(TG_Varnik& owner, std::int32_t plainIdent, TGClass_LocalizeStrings* texts,
                       std::string_view value);
void CarryPlainTitle(const TG_Varnik& owner, std::int32_t plainIdent, TGClass_LocalizeStrings* texts);

void ProvideChartParamClasses();

}  // namespace varnik
