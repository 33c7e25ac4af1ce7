// The Schoeller chart: one parameter per X category (class 899), their ordered list (900) and
// the chart part (901) with its two value axes and localised axis labels. Class IDs and item
// idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_ValueAxisParams;
class TStringList;

// Class ID 899: one X category; its formula's value for the sample being handled is
// RuntimeValue.
class TGClass_SchoellerChartParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FormulaIdent = 1, TitleIdent, Title_LocalizeStringsIdent };

  void InitProperties() override;
  void InitRuntime() override;
  // Carries a plain title of an older file into its empty language list.
  void AfterInitProperties() override;
  // Title, else Formula, else 3050 "Parameter".
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  // Widens the enclosing chart's X axis by one category.
  void AfterAddCollectionItem() override;
  TG_Varnik* GetFrameInfoHandler() override;

  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string Title() const;
  void SetTitle(std::string_view value);
  TGClass_LocalizeStrings* Title_LocalizeStrings() const;

  double RuntimeValue = 0;
};

// Class ID 900: the parameters in the order of the X categories.
class TGClass_SchoellerChartParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3700 "Parameter list"
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Narrows the enclosing chart's X axis by one category.
  void AfterDeleteCollectionItem(std::uint16_t ItemClassGUID) override;

  std::int32_t ParamCount() const { return Count(); }
  TGClass_SchoellerChartParam* Param(std::int32_t index) const;
  // The table prefixes of every parameter's formula, each once, appended to AList.
  void GetUsedDatTypes(TStringList& AList) const;
};

// Class ID 901: the chart part of chart type gdtSchoeller.
class TGClass_GDChartSchoeller : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SchoellerChartParamsIdent = 1, ValueAxisParamsXIdent, ValueAxisParamsYIdent, StartOnAxisIdent, EndOnAxisIdent,
    XAxisLabelIdent, YAxisLabelIdent, XAxisLabel_LocalizeStringsIdent, YAxisLabel_LocalizeStringsIdent
  };

  void InitProperties() override;
  // The label migration always; the axis presets only for a new chart.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 5610 "Schoeller diagram"
  std::int32_t GetImageIndex() const override;

  TGClass_SchoellerChartParams* SchoellerChartParams() const;
  TGClass_ValueAxisParams* ValueAxisParamsX() const;
  TGClass_ValueAxisParams* ValueAxisParamsY() const;
  bool StartOnAxis() const { return GetPVBoolean(StartOnAxisIdent); }
  void SetStartOnAxis(bool value) { SetPVBoolean(StartOnAxisIdent, value); }
  bool EndOnAxis() const { return GetPVBoolean(EndOnAxisIdent); }
  void SetEndOnAxis(bool value) { SetPVBoolean(EndOnAxisIdent, value); }
  std::string GetXAxisLabel() const;
  void SetXAxisLabel(std::string_view value);
  std::string GetYAxisLabel() const;
  void SetYAxisLabel(std::string_view value);
  TGClass_LocalizeStrings* XAxisLabel_LocalizeStrings() const;
  TGClass_LocalizeStrings* YAxisLabel_LocalizeStrings() const;
  std::int32_t ParamCount() const;

  // The X axis as a user range of one unit per category (after a parameter came or went).
  void SetXAxis();
  // The X axis's category labels: the parameters' titles at their positions, empty labels at
  // the ends that do not start or end on the axis.
  void PrepareCategoriesLabels();

  // Item 2 was made new, not loaded.
  bool FWasInitialized = false;
  // One line per formula the last sample could not compute.
  std::string Protokoll;
};

// Offers the three classes for their class IDs and lets the chart definition re-set the X axis.
void ProvideSchoellerChartClasses();

}  // namespace varnik
