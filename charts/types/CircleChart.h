// The circle chart, a polar plot: its radius axis (class 1151) and the chart part (1152) with
// the angle parameter, the segment points of its template and its drawing. Chart-world centre
// (0, 0), radius 1 the outer circle. Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/Varnik.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TGClass_AngleParam;
class TGClass_DrawGDChart;
class TGClass_GDChartParameter;
class TGClass_GDChartSeries;
class TGClass_ValueAxisParams;
class TGClass_WorldPoint3D;
class TGClass_WorldPoints3D;
class TStringList;
class TWO_System;

// Class ID 1151: the radius axis.
class TGClass_GDChartAxisCircle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ChartParameterIdent = 1, AxisParamsIdent };

  void InitProperties() override;
  void InitHelp() override {}
  std::string GetUserClassName() const override;  // 1246 "Radius"
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  TG_Varnik* GetFrameInfoHandler() override;

  TGClass_GDChartParameter* ChartParameter() const;
  TGClass_ValueAxisParams* AxisParams() const;
};

// Class ID 1152: the chart part of chart type gdtCircle.
class TGClass_GDChartCircle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GDChartAxisCircleIdent = 1, AngleParamIdent };

  TGClass_GDChartCircle();
  ~TGClass_GDChartCircle() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;  // 3976 "Circle diagramm"

  TGClass_GDChartAxisCircle* GDChartAxisCircle() const;
  TGClass_AngleParam* AngleParam() const;
  // The angle parameter's number of segments; 0 without a segment definition.
  std::int32_t SegmentCount() const;

  // List cleared, then the table prefixes of the radius formula and of the angle formula.
  void GetUsedDatTypes(TStringList& List) const;
  // The outer end of radial line AIndex, in chart-world coordinates; null out of range.
  TGClass_WorldPoint3D* GetAngleSemgentPoint(std::int32_t AIndex) const;
  std::int32_t SegmentPointCount() const;

  // The outer circle and the radial lines; refills the segment points.
  void DrawCircleTemplate(TDeviceContext* DrawDC, TG_Varnik* TemplateBlock, const TWO_System& World,
                          const TWO_System& ChartWorld, const TGL_DrawOptions& DrawOpt,
                          TGClass_DrawGDChart& AGraphicBasic);
  // Scale labels, help circles, radial lines and the series.
  void IntDrawCircleChart(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                          const TWO_System& ChartWorld, const TGL_DrawOptions& DrawOpt,
                          TGClass_DrawGDChart& AGraphicBasic, const TGClass_GDChartSeries* Series);

 private:
  std::unique_ptr<TGClass_WorldPoints3D> FSegmentPoints;
};

void ProvideCircleChartClasses();

}  // namespace varnik
