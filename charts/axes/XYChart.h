// The XY chart: its part of the chart definition (class 348) with two axes and the per-series
// formulas (class 910). Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChartAxis;
class TStringList;

// Class ID 348.
class TGClass_GDChartXY : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XAxisIdent = 1, YAxisIdent, FixedGridIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_GDChartAxis* GetXAxis() const;
  TGClass_GDChartAxis* GetYAxis() const;
  bool FixedGrid() const { return GetPVBoolean(FixedGridIdent); }
  void SetFixedGrid(bool value) { SetPVBoolean(FixedGridIdent, value); }

  // Both formulas take data sequences ("$>DS:") or dynamic measurement data ("$>DYM:").
  bool UseDataSequenceData() const;
  bool UseDynamicMeasurementData() const;

  // XYChartAxes.cpp: a category chart needs only its Y formula, a plain one both (trimmed).
  bool AxisDefined() const;
  // List is cleared first.
  void GetUsedDatTypes(TStringList& List) const;
  void GetDataSequenceNames(TStringList& List) const;
};

// Class ID 910: item 10 of every chart series.
class TGClass_GDChartXYSeriesParameters : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XFormulaIdent = 1, YFormulaIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  std::string XFormula() const { return GetPVString(XFormulaIdent); }
  void SetXFormula(std::string_view value) { SetPVString(XFormulaIdent, value); }
  std::string YFormula() const { return GetPVString(YFormulaIdent); }
  void SetYFormula(std::string_view value) { SetPVString(YFormulaIdent, value); }
};

void ProvideXYChartClasses();

}  // namespace varnik
