// The chart element (class 241): owns the chart parameters and does the frame work of every
// chart type: margins and axis-title distances, the chart world, the drawing order per type and
// the element base's questions.
//
// Bodies by topic: ChartElement.cpp (items, margins, world, drawing frame, refresh rectangle,
// positions); the collection, the axes, series, XY template and design add files of their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "charts/ChartTypes.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TCategorieLabels;
class TGClass_AngleParam;
class TGClass_GDChart;
class TGClass_GDChartAxis;
class TGClass_GDChartBoxplot;
class TGClass_GDChartHistogram;
class TGClass_GDChartDataSource;
class TGClass_GDChartDurovN;
class TGClass_GDChartGrain;
class TGClass_GDSingleCharts;
class TGClass_GDChartParams;
class TGClass_GDChartSerie;
class TGClass_GDTimeLineSerie;
class TGClass_GDTimeLineSeries;
class TGClass_GDTimeLineSpecials;
class TGClass_GDTimeLineYAxis;
class TGClass_QVC_AxisParamBase;
class TGClass_QVC_TimeLine_Wizzard;
class TGClass_QVC_TimeLineAxisRange;
class TGClass_QVC_TimeLineStartRelative;
class TGClass_QVC_TimeLineTimeAxisScale;
class TStringList;
class TGClass_Line;
class TGClass_UserPolyLine;
class TSummaryStatisticResults;
class TGClass_LegendMacros;
class TGClass_LegendItems;
class TGClass_MesdataInvidList;
class TGClass_ValueAxisParams;
class TGClass_VarnikObject;
class TWO_System;
struct TMeasurementSeriesSource;

// Declared with the time-line series' calculation part.
enum Ttlca_axis : std::uint8_t;

class TGClass_DrawGDChart : public TGClass_GraphicElementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GDChartParamsIdent = 2 };

  TGClass_DrawGDChart();
  ~TGClass_DrawGDChart() override;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  std::string TabList_GetInfoHint() const override;
  // The editor's parameters by the class of the edited configuration object (ChartParameterTree.cpp).
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  void TabList_AddListItems(TG_Varnik* PropVarnik, std::int32_t PropID, TStringList& List) override;
  TRect32 CalculateScreenRefreshRectangle() override;
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override;
  void IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                       const TGL_DrawOptions& DrawOpt) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool POSITION_CanChangeAxisLength() override;
  void POSITION_GetAxisLenghts(std::int32_t& XAxisLength, std::int32_t& YAxisLength) override;
  void POSITION_SetAxisLenghts(std::int32_t XAxisLength, std::int32_t YAxisLength) override;
  std::string GetObjName() const override;
  TG_Varnik* LEGEND_GetItems() override;
  // ---- Legend items (ChartLegend.cpp) ----
  void LEGEND_FinalCalculation() override;
  bool INFO_NeedLegendReCalc() override;
  void CheckLegendCalcDraw() override;
  // The time axis's labels as link-map items through its first condition link
  // (timeline/TimeLineLinkMap.cpp).
  void PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) override;
  void CalculateLegend(std::int32_t SerieNr, TSVO_DataSeqPics* SONPics) override;
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List) override;

  TGClass_GDChartParams* GDChartParams() const;
  TGClass_GDChart* GDChart() const;
  TCTO_DiagrammTyp ChartType() const;
  // The current chart type's object (null for gdtUnknown and gdtRose), and the same as class T
  // (null when it is none).
  TG_Varnik* ChartTypeObject() const;
  template <class T>
  T* ChartTypeObjectAs() const {
    return dynamic_cast<T*>(ChartTypeObject());
  }

  // The chart world on the element rectangle less the margins; null for gdtUnknown.
  std::unique_ptr<TWO_System> CreateChartWorld() const;
  // The margins and text distances of an XY-like axis pair (CalcDraw), measured in paper units.
  // The time line's margins, top margin and text distances (timeline/TimeLineDistances.cpp).
  void CalcTimeLineDistances(const TWO_System& APage);
  // The time-line series collection; null without one.
  TGClass_GDTimeLineSeries* TimeLineSeries() const;
  // The same with the two axes' scales and their parameters' titles.
  void CalcAxisPairDistances(const TGClass_GDChartAxis* AXAxis, const TGClass_GDChartAxis* AYAxis, bool NoMargins);
  void CalcAxisTextDistances(const TWO_System& APage, double XFrom, double XTo, std::uint8_t XDecimals, double YFrom,
                             double YTo, std::uint8_t YDecimals, std::string_view XTitle, std::string_view YTitle,
                             bool NoMargins);

  // The design area of a measurement record (Piper and Durov charts); empty otherwise.
  std::string CALC_AreaClassification(const TG_Varnik& AInputRecord);
  // The data-sequence series of a data-sequence XY chart written into the object's in-memory
  // sequence; true when it was.
  bool CalculateDataSequence(TGClass_VarnikObject& AVarnikObject);

  // CalcDraw's axis text distances of a Schoeller or Stiff chart.
  void CalcFixedFrameTextDistances(const TGClass_GDChart& AChart);

  // ---- Drawing parts of the XY template, the series and the design (their own files) ----
  void DrawXYTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                      const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void IntDrawChartSeries(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawChartDesignPolys(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawChartDesignSymbols(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawChartDesignTexts(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // The Durov templates and the extended Durov series (hydrochemistry/DurovChartDrawing.cpp).
  void DrawDurovTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawDurovNTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                          const TGClass_GDChartDurovN& ADurovN, TG_Varnik* AParentClass);
  void DrawDurovN(TDeviceContext* ADrawDC, const TWO_System& AWorld, const TWO_System& AChartWorld,
                  TG_Varnik* AParentClass, const TGL_DrawOptions& ADrawOpt, const TGClass_GDChartDurovN& ADurovN);

  // ---- The fixed templates of the triangle, Piper and genesis charts
  // (hydrochemistry/TernaryTemplates.cpp) ----
  void DrawTriangleTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // The compound titles are chosen anew for every drawing.
  void DrawPiperTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawGeneseTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                          const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);

  // ---- The triangle and hydrochemical charts' rows of the frame
  // (hydrochemistry/HydroChemicalChartElement.cpp) ----
  // False only for a triangle without its three corners.
  bool FillHydroChemicalUsedDatTypes(TStringList& AList) const;
  // The series' rows for the triangle and hydrochemical types; false for every other type.
  bool CollectHydroChemicalSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro,
                                 TGClass_GDChartSerie& ASerie);
  // With the extension, the axis values against its right (X) and bottom (Y) value axes.
  void FinalDurovNCalculation();
  void ClearHydroChemicalLogs();
  // The Piper, Durov and genesis parameter sets' log, the extended Durov chart's Protokoll.
  std::string HydroChemicalProtokoll() const;
  void CalcHydroChemicalMargins(const TWO_System& APage);
  // The template and series of the triangle and hydrochemical types; false for other types.
  bool DrawHydroChemicalChart(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, TG_Varnik* AParentClass,
                              const TWO_System& AWorld, const TWO_System& AChartWorld,
                              const TGL_DrawOptions& ADrawOpt);
  // The point a Piper (diamond) or Durov (centre square) chart classifies a record by; false
  // when there is none.
  bool AreaClassificationPoint(const TG_Varnik& AInputRecord, double& X, double& Y);

  // ---- The time-line frame (timeline/TimeAxisDrawing.cpp) ----
  // The value axes that show ticks, the time axis with its title, the upper axis line.
  void DrawTimeLineTemplate(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                            const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawTimeLineAxis(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // The time axis line and the value axes' lines that are switched on.
  void DrawTimeLineContour(TDeviceContext* DC, TG_Varnik* ParentClass, const TWO_System& AWorld,
                           const TWO_System& AChartWorld);

  // ---- Time-line final calculation and series drawing (timeline/TimeLineDrawing.cpp) ----
  // Positions of times and values of every series; the value axes fitted to what is shown.
  void FinalTimeLineCalculation();
  // The note in the chart's middle that no point lies in the time range (FTimeLineWithoutPoints).
  void DrawTimeLineNoPointsNote(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // The contour only when the time axis cannot be resolved; else the six passes into
  // "ChartSeries" under AParentClass, the contour into AExpBlock.
  void IntDrawTimeLineSeries(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, TG_Varnik* AExpBlock,
                             const TWO_System& AWorld, const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void IntDrawTimeLineSymbols(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TGClass_GDTimeLineSerie& ASerie);
  bool IsTimeLineBarChart() const;

  // ---- Bars and stacks of time-line series (timeline/TimeLineBars.cpp) ----
  void IntDrawBalken(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                     const TGClass_GDTimeLineSerie& ASerie, TGClass_GDTimeLineYAxis& ALeftYAxis);
  void IntDrawStack(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                    const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                    const TGClass_GDTimeLineSerie& ASerie);
  void IntDrawStackFull(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                        const TGClass_GDTimeLineSerie& ASerie);

  // ---- Special lines of a series (timeline/TimeLineSpecialsDrawing.cpp) ----
  void IntDrawLineSpecials(TGClass_GDTimeLineSpecials& ALineSpecials, TDeviceContext* ADrawDC, TG_Varnik* AExpBlock,
                           const TWO_System& AWorld, const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                           const TSummaryStatisticResults& AFullStatisticResults,
                           const TSummaryStatisticResults& ARangeStatisticResults);
  // Nothing for a value outside 0..1; the ends are limited to the chart.
  void IntDrawHorizontalLine(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, double ASMinSTamp, double ASMaxSTamp, double AValue,
                             const TGClass_Line& ALine);

  // ---- Single charts (types/SingleChartsDrawing.cpp) ----
  // One page per result record of a single chart; 1 for every other type.
  std::int32_t CALC_GetPageCount() override;
  // The pie's full circle in the template's contour.
  void DrawPieTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                       const TGL_DrawOptions& ADrawOpt);
  // The slices or bars of the active page's record; a slice or bar of angle 0 is not drawn.
  void IntDrawPie(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                  const TGL_DrawOptions& ADrawOpt, TGClass_GDSingleCharts& ASingleChart);
  void IntDrawBar(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                  const TGL_DrawOptions& ADrawOpt, TGClass_GDSingleCharts& ASingleChart);

  // ---- Grain-size charts (types/GrainChart.cpp) ----
  void DrawGrainTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // Each series from the sample of its data source's SampleNumber.
  void CollectGrainData();
  // ---- The Schoeller frame and series (types/SchoellerChartDrawing.cpp) ----
  void DrawSchoellerTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // One polyline per picture record through the parameters, a symbol at each.
  void IntDrawSchoellerSeries(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);

  // ---- The Stiff frames and polygon (types/StiffChartDrawing.cpp) ----
  // The left half in the mirrored world, then the right half; the mirror is cleared on every path.
  void DrawStiffChart(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                      const TGL_DrawOptions& ADrawOpt);
  void DrawStiffTemplateLeft(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawStiffTemplateRight(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                              const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void DrawStiffTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                         const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt, bool ARight);
  // The side of the half being drawn (the left one while the X axis is mirrored), from the
  // centre line out and back; no points without rows.
  void MakeStiffPolyLine(TGClass_UserPolyLine& APolyLine);
  // Built by MakeStiffPolyLine, drawn with the design polygons of each half (design/ChartDesignDrawing.cpp).
  void DrawStiffPolygon(TDeviceContext* ADrawDC, TG_Varnik* ATemplateBlock, const TWO_System& AWorld,
                        const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);

  // ---- The histogram and the box plot (types/StatisticChartDrawing.cpp) ----
  // CalcDraw's row of both: the chart is calculated first, then its axis text distances taken.
  void CalcStatisticChartDistances();
  void DrawHistogramTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                             const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // Nothing while the histogram's protocol holds text.
  void DrawHistogram(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt,
                     TGClass_GDChartHistogram& AHistogram);
  void DrawBoxplotTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  // Nothing while the protocol holds text or the quartiles are equal.
  void DrawBoxplot(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                   const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt, TGClass_GDChartBoxplot& ABoxplot);
  // ---- Regression results (regression/RegressionResultsDrawing.cpp) ----
  // The shown bands of AVisResults (already in the unit square) as curves and symbols, never
  // mirrored nor carried to the chart's end.
  void IntDrawVisResultsTables(TG_Varnik& AVisResults, TDeviceContext* ADrawDC, TG_Varnik* AExpBlock,
                               const TWO_System& AWorld, const TWO_System& AChartWorld,
                               const TGL_DrawOptions& ADrawOpt);
  // The texts at their fractions of the chart area; a clipped text outside it, and any text at
  // NaN, is left out.
  void IntDrawRegressionTexts(TG_Varnik& ARegressionTextResults, TDeviceContext* ADrawDC, TG_Varnik* AExpBlock,
                              const TWO_System& AWorld, const TWO_System& AChartWorld,
                              const TGL_DrawOptions& ADrawOpt);

  // ---- The axes, series and design routines those parts call (axes/ChartAxisDrawing.cpp,
  // axes/ChartSeriesOperations.cpp, design/ChartDesignDrawing.cpp) ----
  // AVapOp: the Tvap_DrawOption bits.
  void DrawValueAxis(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                     const TWO_System& AChartWorld, TGClass_ValueAxisParams& AAxisParams, std::uint16_t AVapOp,
                     const std::string& AAxisTitle, const TGL_DrawOptions& ADrawOpt,
                     const TCategorieLabels* AOptionalLables, std::uint16_t AOptionalFontAngle);
  void DrawXYAchsen(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                    const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt, TGClass_GDChartAxis& AXAxis,
                    TGClass_GDChartAxis& AYAxis);
  void IntDrawSeriesPoints(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  void IntDrawSeriesLables(TDeviceContext* ADrawDC, TG_Varnik* AExpBlock, const TWO_System& AWorld,
                           const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt);
  TGClass_ValueAxisParams* GetDesignXAxisParams() const;
  TGClass_ValueAxisParams* GetDesignYAxisParams() const;
  bool AllowAbsoluteDesigns() const { return GetDesignXAxisParams() != nullptr; }

  // ---- Pictures and data collection (ChartData.cpp) ----
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  std::string GetProtokoll() override;
  bool HasPictures() const;
  // One collection step of an object (-1: the single object of the frame) for one series (or
  // none, for the types with one data source); skipped for an object the source is not bound to.
  void CollectSerieData(std::int32_t AObjectIndex, const TStringList& AUsedDatTypes, TGClass_GDChartSerie* ASerie,
                        const TGClass_GDChartDataSource* ADataSource);
  void FinalChartCalculation(TGClass_ValueAxisParams& AValueAxisParamsX, TGClass_ValueAxisParams& AValueAxisParamsY);
  // FinalChartCalculation's Stiff step: the X range and both result tables normalised.
  void FinalStiffCalculation(TGClass_ValueAxisParams& AValueAxisParamsX);
  // The radius range of the series, then each record's polar position in chart-world units.
  void FinalCircleCalculation(TGClass_ValueAxisParams& AValueAxisParamsX, const TGClass_AngleParam& AAngleParam);
  // The time-line series: first the data series, each from the object of its own MFrameObjIndex,
  // then the series derived from them, in collection order.
  void CollectTimeLineData();
  void CollectTimeLineSerieData(TGClass_MesdataInvidList& AList, TGClass_GDTimeLineSerie& ASerie,
                                TGClass_VarnikObject& AVarnikObject);
  // User texts named "%LEG:S=<series>,L=<legend text>" take that legend text of series ASerieNr
  // (1-based).
  void CalcUserTextsLegends(std::int32_t ASerieNr, const TGClass_LegendMacros& ALegendMacros);

  // ---- Quick views (design/ChartQuickView.cpp, design/TimeLineWizardQuickView.cpp) ----
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  // True for the time-line configurations but an axis parameter whose axis has no series
  // formula; false for the wizard and the XY family, so further elements are asked.
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  // A request formula of a time-line axis that the axis does not offer raises EVarnikError
  // before anything changes.
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  // Without List the first offered selector ends the search; a rose offers none.
  bool QView_HasQVSelectors(TQVSelectorList* List) override;
  bool QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam) override;
  void QView_AssignTimeLineAxisRange(const TGClass_QVC_TimeLineAxisRange& Config);
  void QView_AssignTimeLineTimeAxisScale(const TGClass_QVC_TimeLineTimeAxisScale& Config);
  void QView_AssignTimeLineStartRelative(const TGClass_QVC_TimeLineStartRelative& Config);
  void QView_AssignXAxisParam(const TGClass_QVC_AxisParamBase& Config);
  void QView_AssignYAxisParam(const TGClass_QVC_AxisParamBase& Config);
  void QView_AssignXAxisRange(TGClass_ValueAxisParams& P, const TG_Varnik& Config);
  void QView_AssignYAxisRange(TGClass_ValueAxisParams& P, const TG_Varnik& Config);
  void QView_AssignXAxisScale(TGClass_ValueAxisParams& P, const TG_Varnik& Config);
  void QView_AssignYAxisScale(TGClass_ValueAxisParams& P, const TG_Varnik& Config);
  void QView_AssignTimeLine_Wizzard(const TGClass_QVC_TimeLine_Wizzard& AWizard);
  // The formulas a request may give the time-line axis AAxis (design/ChartQuickViewFormulas.cpp).
  void QView_AxisFormulaChoices(Ttlca_axis AAxis, TStringList& AList);
  // Whether the entries can be listed: the object of the axis's first series is there (or the
  // axis has nothing to list).
  bool QView_AxisFormulaChoicesKnown(Ttlca_axis AAxis);
  // The live time-line axis selectors of the graphic that this chart claims: a request formula
  // among them that its axis does not offer raises EVarnikError (before the collection).
  void QView_CheckRequestFormulas();

  // Run-time margins and text distances, in paper units (CalcDraw).
  std::int32_t FChartXOffset = 20;
  std::int32_t FChartYOffset = 20;
  std::int32_t FTimeLineYTopYOffset = 20;
  std::int32_t FXAxParamTextAbst = 0;
  std::int32_t FLYAxParamTextAbst = 0;
  std::int32_t FRYAxParamTextAbst = 0;
  // Set by the time line's final calculation: its range is reversed or empty, or none of its
  // series with points shows one inside it.
  bool FTimeLineWithoutPoints = false;
  std::unique_ptr<TGClass_LegendItems> FLegendItems;

 private:
  bool QView_Claims(const TG_Varnik& Config);
  bool QView_PrepareTimeLineAxisParam(TG_Varnik& Config, Ttlca_axis AAxis);
  void QView_PrepareXYFamily(TG_Varnik& Config);
  void QView_PrepareTimeLineWizzard(TGClass_QVC_TimeLine_Wizzard& AWizard);
  // True when the chart changed and is to be recalculated.
  bool QView_ApplyConfig(TG_Varnik& Config);
  bool QView_ApplyTimeLineAxisParam(TG_Varnik& Config, Ttlca_axis AAxis);
  bool QView_ApplyXYFamily(TG_Varnik& Config);
  void QView_ApplyTimeLineWizzard(TGClass_QVC_TimeLine_Wizzard& AWizard);
  void QView_AssignAxisParam(TGClass_GDChartAxis& AAxis, const TGClass_QVC_AxisParamBase& Config);
  void QView_CheckRequestFormula(const TGClass_QVC_AxisParamBase& ASelector, Ttlca_axis AAxis);
};

void ProvideChartElementClasses();

}  // namespace varnik
