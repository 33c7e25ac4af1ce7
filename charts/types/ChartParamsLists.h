// The formula-valued chart parameters (class 667), their list (668), and the rows of a Stiff
// chart (1288) with their list (1290): inside a Stiff chart a row's list holds the left
// parameter at index 0 and the right one at index 1. Class IDs and item idents are stored
// formats. The single charts' percentages, statistics and legend texts come with their chart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_SignOutLine;
class TStringList;

// Class ID 667.
class TGClass_SingleChartParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FormulaIdent = 1, TitleIdent, SignOutLineIdent, LegendShowValueIdent, LegendValueDigitsIdent,
    LegendShowPercentValueIdent, Title_LocalizeStringsIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  // Carries a plain title of an older file into its empty language list.
  void AfterInitProperties() override;
  void InitHelp() override;
  // Title, else Formula, else 3050 "Parameter".
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* GetFrameInfoHandler() override;

  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string Title() const;
  void SetTitle(std::string_view value);
  TGClass_SignOutLine* SignOutLine() const;
  TGClass_LocalizeStrings* Title_LocalizeStrings() const;
  bool LegendShowValue() const { return GetPVBoolean(LegendShowValueIdent); }
  std::uint8_t LegendValueDigits() const { return GetPVByte(LegendValueDigitsIdent); }
  bool LegendShowPercentValue() const { return GetPVBoolean(LegendShowPercentValueIdent); }

  // Run-time values; in a Stiff chart m_PercentValue is the row's normalised Y position.
  double m_Value = 0;
  double m_PercentValue = 0;
  double m_Angle = 0;
  std::int32_t m_xp1 = 0, m_yp1 = 0, m_xp2 = 0, m_yp2 = 0;
};

// Class ID 668.
class TGClass_SingleChartParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3700 "Parameter list"
  std::int32_t GetImageIndex() const override;
  // Inside a Stiff chart at most two parameters.
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t ParamCount() const { return Count(); }
  TGClass_SingleChartParam* Param(std::int32_t index) const;
  // The table prefixes of every parameter's formula, each once, appended to AList.
  void GetUsedDatTypes(TStringList& AList) const;
  // "first - second" by the user class names for exactly two parameters, else empty.
  std::string GetStiffNames() const;
};

// Class ID 1288: one row of a Stiff chart.
class TGClass_ChartParamsList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SingleChartParamsIdent = 1 };

  void InitProperties() override;
  // A row with an empty list gets its "left" and "right" parameters.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_SingleChartParams* SingleChartParams() const;
  // Index 0 the left, 1 the right parameter; null when the row lacks it.
  TGClass_SingleChartParam* Side(std::int32_t AIndex) const;
};

// Class ID 1290: the rows, top to bottom.
class TGClass_ChartParamsLists : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4755 "Rows"
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t RowCount() const { return Count(); }
  TGClass_ChartParamsList* Row(std::int32_t index) const;
  void GetUsedDatTypes(TStringList& AList) const;
};

void ProvideChartParamsListClasses();

}  // namespace varnik
