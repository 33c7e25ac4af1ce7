// The chart definition: the chart parameters of a chart element, the chart with one child per
// chart type, the series part, the data source of a series and the template shared by all types.
// Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "charts/ChartTypes.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_GDChartDesign;
class TGClass_GDChartSeries;
class TGClass_GDChartXY;
class TGClass_Line;
class TGClass_PreSelection;
class TGClass_TableSelection;
class TGClass_TextDrawOption;

// Class IDs of the chart-type objects and their neighbours whose classes come later: they are
// declared through their registered class records (the pass-through placeholder until then).

// Class ID 240: the chart type and one object per chart type, all kept side by side so that
// switching the type and back keeps every type's settings.
class TGClass_GDChart : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ChartTypeIdent = 1, TriangleIdent, XYChartIdent, PiperChartIdent, DurovChartIdent, GeneseChartIdent,
    TimeLineChartIdent, SingleChartsIdent, GrainChartIdent, SchoellerChartIdent, RoseChartIdent,
    CircleChartIdent, StiffChartIdent, BoxplotIdent, HistogramIdent, DurovNIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TCTO_DiagrammTyp ChartType() const { return static_cast<TCTO_DiagrammTyp>(GetPVByte(ChartTypeIdent)); }
  void SetChartType(TCTO_DiagrammTyp value) { SetPVByte(ChartTypeIdent, value); }

  TG_Varnik* Triangle() const { return Child(TriangleIdent); }
  TGClass_GDChartXY* XYChart() const;
  TG_Varnik* PiperChart() const { return Child(PiperChartIdent); }
  TG_Varnik* DurovChart() const { return Child(DurovChartIdent); }
  TG_Varnik* GeneseChart() const { return Child(GeneseChartIdent); }
  TG_Varnik* TimeLineChart() const { return Child(TimeLineChartIdent); }
  TG_Varnik* SingleCharts() const { return Child(SingleChartsIdent); }
  TG_Varnik* GrainChart() const { return Child(GrainChartIdent); }
  TG_Varnik* SchoellerChart() const { return Child(SchoellerChartIdent); }
  // Ident 11 is never created: a rose chart has no object of its own.
  TG_Varnik* RoseChart() const { return Child(RoseChartIdent); }
  TG_Varnik* CircleChart() const { return Child(CircleChartIdent); }
  TG_Varnik* StiffChart() const { return Child(StiffChartIdent); }
  TG_Varnik* Boxplot() const { return Child(BoxplotIdent); }
  TG_Varnik* Histogram() const { return Child(HistogramIdent); }
  TG_Varnik* DurovN() const { return Child(DurovNIdent); }
  // The object of the current chart type; null for gdtUnknown and gdtRose.
  TG_Varnik* ChartTypeObject() const;

  bool IsDataSeqXYChart() const;
  bool IsDynamicMeasurementDataXYChart() const;
  bool IsBasedOnVarnikObjectChart() const { return IsDataSeqXYChart() || IsDynamicMeasurementDataXYChart(); }
  bool IsXYCategoriesChart() const;
  bool IsXYCategoriesDistanceChart() const;

 private:
  TG_Varnik* Child(std::int32_t ident) const;
};

// Class ID 309: the drawing options of the fixed template (frame, divisions, labels).
class TGClass_GDChartTemplate : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LabelsIdent = 1, ParametersIdent, ContourIdent, MainDivisionsIdent, HelpDivisionsIdent,
    BackGroundOpaqueIdent, MainOuterLineIdent, HelpOuterLineIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  TGClass_TextDrawOption* Labels() const;
  TGClass_TextDrawOption* Parameters() const;
  TGClass_Line* Contour() const;
  TGClass_Line* MainDivisions() const;
  TGClass_Line* HelpDivisions() const;
  TGClass_Line* MainOuterLine() const;
  TGClass_Line* HelpOuterLine() const;
  bool BackGroundOpaque() const { return GetPVBoolean(BackGroundOpaqueIdent); }
  void SetBackGroundOpaque(bool value) { SetPVBoolean(BackGroundOpaqueIdent, value); }
};

// Class ID 315: where the rows of a series (or of a type with one data source) come from.
class TGClass_GDChartDataSource : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DataSourceTypeIdent = 1, INVArtenFieldIdent, INVArtenIdent, INVArtenExclIdent, MFrameObjIndexIdent,
    PreSelectionIdent, TableSelectionIdent, QueryNameIdent, NotUsedStringProperty1Ident, SampleNumberIdent,
    NotUsedByteProperty1Ident
  };
  // DataSourceType 0: the rows come from the frame query; any other value is an INVID type.
  static constexpr std::uint8_t kFrameQuerySource = 0;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  std::uint8_t DataSourceType() const { return GetPVByte(DataSourceTypeIdent); }
  void SetDataSourceType(std::uint8_t value) { SetPVByte(DataSourceTypeIdent, value); }
  std::string INVArtenField() const { return GetPVString(INVArtenFieldIdent); }
  void SetINVArtenField(std::string_view value) { SetPVString(INVArtenFieldIdent, value); }
  std::string INVArten() const { return GetPVString(INVArtenIdent); }
  void SetINVArten(std::string_view value) { SetPVString(INVArtenIdent, value); }
  bool INVArtenExcl() const { return GetPVBoolean(INVArtenExclIdent); }
  void SetINVArtenExcl(bool value) { SetPVBoolean(INVArtenExclIdent, value); }
  // 1-based object of a multi-object frame; 0 binds the series to every object.
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
  std::uint16_t SampleNumber() const { return GetPVWord16(SampleNumberIdent); }
  void SetSampleNumber(std::uint16_t value) { SetPVWord16(SampleNumberIdent, value); }
  TGClass_PreSelection* PreSelection() const;
  TGClass_TableSelection* TableSelection() const;

  // The enclosing chart parameters are those of a grain chart.
  bool SerieInGrainChart() const;
  TG_Varnik* GetFrameInfoHandler() override;
};

// Class ID 314: the series of every chart type that works with series.
class TGClass_GDChartDrawSeries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SeriesIdent = 1 };

  void InitProperties() override;
  TGClass_GDChartSeries* Series() const;
};

// Class ID 310: the parameters of a chart element.
class TGClass_GDChartParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DrawSeriesIdent = 1, GDChartIdent, ChartTemplateIdent, TimeLineDrawSeriesIdent, ChartDesignIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  TGClass_GDChartDrawSeries* DrawSeries() const;
  TGClass_GDChart* GDChart() const;
  TGClass_GDChartTemplate* ChartTemplate() const;
  TG_Varnik* TimeLineDrawSeries() const;
  TGClass_GDChartDesign* ChartDesign() const;
  // The chart type, gdtUnknown without a chart.
  TCTO_DiagrammTyp ChartType() const;

  // The data-source type of the nearest series enclosing ChildClass, a chart series before a
  // time-line series; 0 outside every series.
  std::uint8_t GetSerieDataSourceType(const TG_Varnik* ChildClass) const;
  // The query of the first series' data source; empty without series.
  std::string GetFrameQueryName() const;
  // Loads the design's sign and symbol libraries; ChangeVARNDEF (when not empty) first becomes
  // the sign table of every polyline, never a symbol table.
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF);
  void SetTimeLineYAxisScaleForStackPercent(bool AGetOldScale);
  void AfterDeleteCollectionItem(std::uint16_t ItemClassGUID) override;
  // A Schoeller chart parameter added to its list re-sets the Schoeller X axis.
  void SchoellerParameterAdded();
};

// The frame of a chart part is the graphic element it belongs to; the part itself outside one.
TG_Varnik* ChartPartFrameInfoHandler(TG_Varnik& APart);

void ProvideChartDefinitionClasses();

}  // namespace varnik
