// The parameters an editor of a chart's configuration offers for insertion, by the class of the
// edited object, and the choice lists of selectors and data sources. Built from the element's
// linked object, its measurement description and the frame queries; nothing is evaluated.
#include <functional>

#include "catalogues/measurements/MeasurementDescription.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/grain/GrainAnalysis.h"
#include "charts/regression/TimeLineGenerator.h"
#include "charts/regression/TimeLineRegression.h"
#include "drawings/layouts/PortalLinkParams.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "catalogues/MeasurementTypes.h"
#include "model/tables/TableKinds.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/axes/ChartParams.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Selectors.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Counts only on an object of class kGDChartParameterClassID; Build tests class and id together,
// so the same number on another class has no effect.
constexpr std::int32_t kCategoriesLabelPropID = 6;
constexpr std::int32_t kReportLayoutListPropID = 1;

// Edited classes (descendants included) that share a row.
constexpr std::uint16_t kFormulaParameterClassIDs[] = {
    kSingleChartParamClassID, kSchoellerChartParamClassID, kQVC_XAxisParamClassID, kQVC_YAxisParamClassID,
    kGDChartAxisCircleClassID, kAngleParamClassID, kValueParamClassID, kGDChartXYSeriesParametersClassID};
// These classes share Build's last branch and get the linked object's parameters. kGLQueryClassID
// stays out of the list because its own branch offers layout query names instead.
constexpr std::uint16_t kLinkPartClassIDs[] = {kGLQueryParamClassID, kGLQLSettingParamClassID, kGLGoToURLClassID,
                                               kGLLinkClassID, kGLShowDocumentClassID};

// What one request builds the tree from.
class TChartParameterTree {
 public:
  // Keeps references, so the chart, the object and the tree must outlive this instance.
  // FDescription becomes null when the chart has no measurement description or one of another
  // type; the methods test for that before using it.
  TChartParameterTree(TGClass_DrawGDChart& AChart, TGClass_VarnikObject& AObject, TGClass_VarnikTree& ATree)
      : FChart(AChart),
        FObject(AObject),
        FTree(ATree),
        FDescription(dynamic_cast<TGClass_MeasurementDescription*>(AChart.DATA_GetMeasurementDescription())) {}

  void Build(TG_Varnik& PropVarnik, std::int32_t PropID);

 private:
  bool IsXY() const { return FChart.ChartType() == gdtXY; }
  // Neither this test nor IsDynamicXY looks at ChartType(); the flags on GDChart() decide, and a
  // chart without one counts as neither. PointLabel and LegendMacro therefore ask both before they
  // fall back to the chart type.
  bool IsDataSequenceXY() const { return FChart.GDChart() != nullptr && FChart.GDChart()->IsDataSeqXYChart(); }
  bool IsDynamicXY() const {
    return FChart.GDChart() != nullptr && FChart.GDChart()->IsDynamicMeasurementDataXYChart();
  }
  // Gives an empty name when the chart has no parameters. Build passes the result on to
  // QueryFields untested, whereas EnclosingSerieQueryFields drops empty names first.
  std::string FrameQueryName() const {
    const TGClass_GDChartParams* params = FChart.GDChartParams();
    return params != nullptr ? params->GetFrameQueryName() : std::string();
  }

  // Adds nothing without a measurement description, so callers need no test of their own. Leaving
  // out AInvType passes an empty type.
  void MeasurementParameters(TLTO_BuildFieldListOptions AOptions, std::string_view AInvType = {}) {
    if (FDescription != nullptr) FDescription->GUI_COMPLEX_BuildParameters(FTree, nullptr, AInvType, {}, AOptions);
  }
  void QueryFields(std::string_view AName, TLTO_BuildFieldListOptions AOptions) {
    FChart.AddQueryTemplateStructures(AName, FTree, AOptions);
  }
  void ObjectParameters(std::int32_t AVType1, std::int32_t AVType2, TLTO_BuildFieldListOptions AOptions,
                        std::string_view ATabDesc = {}) {
    // An object without definitions contributes nothing; the branch that called simply goes on
    // with its other groups.
    if (const TGClass_ObjectTypeDefinitions* definitions = FObject.VarnikObjectDefinitions())
      definitions->BuildObjectTypeParameters(FTree, nullptr, FObject.ObjectDescriptor(), ATabDesc, AVType1, AVType2,
                                             AOptions, {});
  }
  void DataSequenceParameters() {
    FObject.DATASEQ_BuildParameters(FTree, nullptr, {lbtvo_SndForXY, lbtvo_SndAddDepth}, FChart.INFO_UnitSystem());
  }
  void DynamicParameters(TLTO_BuildFieldListOptions AOptions) {
    FObject.DYNMESDATA_BuildParameters(FTree, nullptr, AOptions, {});
  }
  // Adds both groups without asking which source the XY chart uses, so formulas and category
  // labels are offered both. The label and legend branches pick one source instead.
  void XYGroups() {
    DataSequenceParameters();
    DynamicParameters({lbtvo_DynForXY, lbtvo_NumberFieldsOnly});
  }
  // Type 0 means a query, and AName is read only then. Another type, say 2, ignores AName and is
  // translated to a measurement type by the object. Both ways offer number fields only, since the
  // result serves as a value.
  void DataSourceParameters(std::int32_t ADataSourceType, std::string_view AName) {
    if (ADataSourceType == 0) {
      QueryFields(AName, {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly});
      return;
    }
    // MeasurementParameters makes the same test, but its arguments are evaluated first; testing
    // here also spares the type lookup when there is no description.
    if (FDescription != nullptr)
      MeasurementParameters({lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly}, FObject.INVID_GetTableInvType(ADataSourceType));
  }
  // A time-line series' own source: its measurement type's parameters, else its query's fields.
  void TimeLineSerieSource(const TGClass_GDTimeLineSerie& ASerie, TLTO_BuildFieldListOptions AInvOptions) {
    const TGClass_GDTimeLineDataSource* source = ASerie.GetDataSource();
    if (source == nullptr) return;
    // AInvOptions applies to a measurement type only; a query has its own fixed options. Unlike
    // DataSourceParameters, this does not restrict the fields to numbers, because labels and
    // legends can show text too.
    if (source->DataSourceType() != 0)
      FChart.BuildInvTypeParameters(FTree, source->DataSourceType(), AInvOptions);
    else
      QueryFields(source->QueryName(), {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc});
  }
  // The query of the chart series around PropVarnik, when it names one.
  void EnclosingSerieQueryFields(const TG_Varnik& PropVarnik) {
    // The edited part itself names no query, so the surrounding series is looked up from it. No
    // such series, no source or an empty query name each end in adding nothing.
    const auto* serie = PropVarnik.GetParentClass<TGClass_GDChartSerie>();
    const TGClass_GDChartDataSource* source = serie != nullptr ? serie->DataSource() : nullptr;
    if (source != nullptr && !source->QueryName().empty())
      QueryFields(source->QueryName(), {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc});
  }
  void SerieTypeParameters(const TG_Varnik& PropVarnik, TLTO_BuildFieldListOptions AOptions) {
    const TGClass_GDChartParams* params = FChart.GDChartParams();
    // Without chart parameters the type falls back to 0, and the chart is still asked for that
    // type. The enclosing series' query fields follow in addition, not as an alternative.
    FChart.BuildInvTypeParameters(FTree, params != nullptr ? params->GetSerieDataSourceType(&PropVarnik) : 0, AOptions);
    EnclosingSerieQueryFields(PropVarnik);
  }

  TGClass_VarnikTreeNode* SeriesRoot() {
    // Created on first use, so a request that adds no leaf leaves no empty group in the tree.
    // Later calls return the same node, which keeps axis, grain and fixed-line leaves under one
    // heading.
    if (FSeriesRoot == nullptr)
      FSeriesRoot = FTree.AddNameDescriptorNode(nullptr, GetResourceText(kMsgSeriesParameter), "CALCPARS",
                                                PR_GDChartSerie, nullptr);
    return FSeriesRoot;
  }
  void Leaf(std::string_view ACaption, std::string_view ADescriptor) {
    FTree.AddNameDescriptorNode(SeriesRoot(), ACaption, ADescriptor, PR_Parameter, nullptr);
  }
  // The caption joins two message texts with a blank, the axis first, so one set of part names
  // serves both axes.
  void AxisLeaf(std::uint16_t AAxisMsg, std::uint16_t APartMsg, std::string_view ADescriptor) {
    Leaf(GetResourceText(AAxisMsg) + " " + GetResourceText(APartMsg), ADescriptor);
  }
  void ShortAxisGroup() {
    AxisLeaf(kMsgXAxis, kMsgParameterNameLong, "%XAXISPARAMLONG");
    AxisLeaf(kMsgYAxis, kMsgParameterNameLong, "%YAXISPARAMLONG");
  }
  void FullAxisGroup() {
    // Yields six leaves, the X axis before the Y axis. The prefix and the ending form the
    // descriptor: "%XAXIS" and "PARAMLONG" give "%XAXISPARAMLONG", the same one ShortAxisGroup
    // writes out. The two must stay equal if either is changed.
    for (const auto& [axisMsg, prefix] : {std::pair{kMsgXAxis, "%XAXIS"}, std::pair{kMsgYAxis, "%YAXIS"}}) {
      AxisLeaf(axisMsg, kMsgParameterNameLong, std::string(prefix) + "PARAMLONG");
      AxisLeaf(axisMsg, kMsgParameterNameShort, std::string(prefix) + "PARAMSHORT");
      AxisLeaf(axisMsg, kMsgUnitOfMeasurement, std::string(prefix) + "PARAMUNIT");
    }
  }
  void GrainMacros() {
    for (const auto& table : {GrainAnalysisMacros, GrainClassMacros})
      for (const TLTO_RuntimeCalculatedParam& macro : table) Leaf(GetResourceText(macro.LongnameRes), macro.MacroVarName);
  }

  void PointLabel(const TG_Varnik& PropVarnik);
  void LegendMacro(const TG_Varnik& PropVarnik);
  void ExtValueAxisRange(const TGClass_ExtValueAxisRange& ARange);
  void TimeLineAxis(Ttlca_axis AAxis);

  TGClass_DrawGDChart& FChart;
  TGClass_VarnikObject& FObject;
  TGClass_VarnikTree& FTree;
  TGClass_MeasurementDescription* FDescription;
  // Null until SeriesRoot creates the group; belongs to FTree's current content, so an instance
  // must not be reused for another tree.
  TGClass_VarnikTreeNode* FSeriesRoot = nullptr;
};

template <std::size_t N>
bool IsAnyClassType(const TG_Varnik& AObject, const std::uint16_t (&AClassIDs)[N]) {
  // The array length is deduced from the argument, so an id can be added to a class list without
  // changing a count.
  for (const std::uint16_t id : AClassIDs)
    if (AObject.IsClassType(id)) return true;
  return false;
}

// The data-source type the regression, generator or checked fixed line writes to.
std::int32_t DestinationDataSourceType(const TG_Varnik& APart) {
  if (const auto* regression = dynamic_cast<const TGClass_GDTimeLineRegression*>(&APart))
    return regression->DestDataSourceType();
  if (const auto* generator = dynamic_cast<const TGClass_GDTimeLineGenerator*>(&APart))
    return generator->DestDataSourceType();
  if (const auto* fixedLine = dynamic_cast<const TGClass_GDTimeLineCheckedFixedLine*>(&APart))
    return fixedLine->DestDataSourceType();
  // Reached when no cast fits. The one caller has already checked the class ids, so this covers
  // just an object whose C++ type does not match its id.
  return 0;
}

void TChartParameterTree::Build(TG_Varnik& PropVarnik, std::int32_t PropID) {
  // The first matching branch wins and the rest are skipped. IsClassType also accepts descendants,
  // so a new branch for a derived class has to stand before the branch of its base. An object that
  // matches none leaves the tree as it was.
  if (PropVarnik.IsClassType(kSelectorClassID)) {
    const auto* selector = dynamic_cast<const TGClass_Selector*>(&PropVarnik);
    if (selector == nullptr) return;
    if (FDescription != nullptr) FDescription->GUI_BuildSelectorParameters(FTree, nullptr, selector->SelectionObject());
    // A data type selection needs only the parameters above. Other selections name a table, so the
    // object's parameters are added with the selection object as table description.
    if (!selector->IsDataTypeSelection()) ObjectParameters(-1, -1, {lbtvo_addsingletable}, selector->SelectionObject());
  } else if (PropVarnik.IsClassType(kGDChartParameterClassID) && PropID == kCategoriesLabelPropID) {
    // Has to come before the next branch, which accepts the same class with any property. A label
    // may show text, so the query fields are not limited to numbers here, as they are for the
    // formulas below.
    MeasurementParameters({lbtvo_AddMesswerteHeader, lbtvo_AppendDatTypeDesc});
    QueryFields(FrameQueryName(), {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc});
    if (IsXY()) XYGroups();
  } else if (PropVarnik.IsClassType(kGDChartParameterClassID) || IsAnyClassType(PropVarnik, kFormulaParameterClassIDs)) {
    MeasurementParameters({lbtvo_AppendDatTypeDesc});
    QueryFields(FrameQueryName(), {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly});
    if (IsXY()) XYGroups();
  } else if (PropVarnik.IsClassType(kGDTimeLineSpecialClassID)) {
    ObjectParameters(-1, -1, {lbtvo_addallheadtables});
  } else if (PropVarnik.IsClassType(kDiagParamClassID)) {
    // Like the formula branch, but without the XY groups, even when the chart is an XY chart.
    MeasurementParameters({lbtvo_AppendDatTypeDesc});
    QueryFields(FrameQueryName(), {lbtvo_AppendTabDesc, lbtvo_AppendDatTypeDesc, lbtvo_NumberFieldsOnly});
  } else if (PropVarnik.IsClassType(kGDTimeLineDataSourceClassID)) {
    if (const auto* source = dynamic_cast<const TGClass_GDTimeLineDataSource*>(&PropVarnik))
      DataSourceParameters(source->DataSourceType(), source->QueryName());
  } else if (PropVarnik.IsClassType(kQVC_TimeLineLeftAxisParamClassID)) {
    TimeLineAxis(tlca_aLeft);
  } else if (PropVarnik.IsClassType(kQVC_TimeLineRightAxisParamClassID)) {
    TimeLineAxis(tlca_aRight);
  } else if (PropVarnik.IsClassType(kGDChartPointLabelClassID)) {
    PointLabel(PropVarnik);
  } else if (PropVarnik.IsClassType(kLegendMacroClassID)) {
    LegendMacro(PropVarnik);
  } else if (PropVarnik.IsClassType(kExtValueAxisRangeClassID)) {
    if (const auto* range = dynamic_cast<const TGClass_ExtValueAxisRange*>(&PropVarnik)) ExtValueAxisRange(*range);
  } else if (PropVarnik.IsClassType(kTableSelectionClassID)) {
    SerieTypeParameters(PropVarnik, {lbtvo_AddMesswerte, lbtvo_AddMesswerteHeader});
    if (IsXY()) DynamicParameters({lbtvo_DynForXY});
  } else if (PropVarnik.IsClassType(kGDChartLineConnectionClassID)) {
    MeasurementParameters({lbtvo_AddMesswerteHeader, lbtvo_AppendDatTypeDesc});
    EnclosingSerieQueryFields(PropVarnik);
    if (IsXY()) DynamicParameters({lbtvo_DynForXY});
  } else if (PropVarnik.IsClassType(kGDTimeLineRegressionClassID) ||
             PropVarnik.IsClassType(kGDTimeLineGeneratorClassID) ||
             PropVarnik.IsClassType(kGDTimeLineCheckedFixedLineClassID)) {
    MeasurementParameters({lbtvo_AppendDatTypeDesc}, FObject.INVID_GetTableInvType(DestinationDataSourceType(PropVarnik)));
  } else if (PropVarnik.IsClassType(kGLGetPortalPageClassID) || PropVarnik.IsClassType(kGLGetPortalDataClassID)) {
    FChart.PORTAL_AddPortalInformation(FTree, 1);
  } else if (PropVarnik.IsClassType(kGLGetPortalReportClassID)) {
    // The layout list is filled by the chart; for any other property the report object supplies
    // its own report names.
    if (PropID == kReportLayoutListPropID)
      FChart.PORTAL_AddPortalInformation(FTree, 2);
    else if (const auto* report = dynamic_cast<const TGClass_GLGetPortalReport*>(&PropVarnik))
      report->AddReportNames(FTree);
  } else if (PropVarnik.IsClassType(kGLQueryClassID)) {
    FChart.PORTAL_AddLayoutQueryNames(PropVarnik, FTree);
  } else if (IsAnyClassType(PropVarnik, kLinkPartClassIDs)) {
    ObjectParameters(3, 26, {lbtvo_locvars});
  }
}

// The first time-line series on the axis gives the data source; the series' frame query names
// the query.
void TChartParameterTree::TimeLineAxis(Ttlca_axis AAxis) {
  const TGClass_GDTimeLineSeries* series = FChart.TimeLineSeries();
  // The null test sits in the loop condition, ahead of SerieCount(), so a chart without time-line
  // series ends here with nothing added.
  for (std::int32_t i = 0; series != nullptr && i < series->SerieCount(); ++i) {
    const TGClass_GDTimeLineSerie* serie = series->Serie(i);
    const TGClass_GDTimeLineCalculation* calculation = serie != nullptr ? serie->GetCalculation() : nullptr;
    // A series without a calculation has no axis to compare and is passed over.
    if (calculation == nullptr || calculation->GetAxisType() != AAxis) continue;
    const TGClass_GDTimeLineDataSource* source = serie->GetDataSource();
    if (source != nullptr) DataSourceParameters(source->DataSourceType(), source->QueryName());
    // Stops at the first series on the axis even if it has no source. With series 0 on the right,
    // 1 on the left without a source and 2 on the left, tlca_aLeft ends at 1 and adds nothing.
    return;
  }
}

void TChartParameterTree::PointLabel(const TG_Varnik& PropVarnik) {
  const TLTO_BuildFieldListOptions headOptions{lbtvo_addallheadtables, lbtvo_addsummaryheadtable, lbtvo_AppendTabDesc};
  const TLTO_BuildFieldListOptions serieOptions{lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil, lbtvo_AddMesswerte,
                                                lbtvo_AddMesswerteHeader};
  if (IsDataSequenceXY()) {
    DataSequenceParameters();
    ObjectParameters(-1, -1, headOptions);
  } else if (IsDynamicXY()) {
    DynamicParameters({lbtvo_DynForXY});
    ObjectParameters(-1, -1, headOptions);
  } else if (FChart.ChartType() == gdtTimeLine) {
    // A label outside a time-line series gets no parameters, since the source can only be found
    // through the series.
    if (const auto* serie = PropVarnik.GetParentClass<TGClass_GDTimeLineSerie>()) TimeLineSerieSource(*serie, serieOptions);
  } else {
    SerieTypeParameters(PropVarnik, serieOptions);
  }
}

void TChartParameterTree::LegendMacro(const TG_Varnik& PropVarnik) {
  const TLTO_BuildFieldListOptions headOptions{lbtvo_addallheadtables, lbtvo_addsummaryheadtable, lbtvo_AppendTabDesc};
  if (IsDataSequenceXY()) {
    // Offers no data sequence parameters, unlike PointLabel: a legend describes the series as a
    // whole, and just the long axis names are added.
    ObjectParameters(-1, -1, headOptions);
    ShortAxisGroup();
  } else if (IsDynamicXY()) {
    ObjectParameters(-1, -1, headOptions);
    DynamicParameters({lbtvo_DynForXY});
    FullAxisGroup();
  } else if (FChart.ChartType() == gdtTimeLine) {
    const auto* serie = PropVarnik.GetParentClass<TGClass_GDTimeLineSerie>();
    if (serie == nullptr) return;
    // Only data and fixed-line series have legend parameters of their own; other series types add
    // nothing.
    switch (serie->GetSerieType()) {
      case gdtlsData:
        TimeLineSerieSource(*serie, {lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil});
        FChart.AddMesParam(FTree);
        break;
      case gdtlsFixedLine:
      case gdtlsCheckedFixedLine:
        Leaf(GetResourceText(kMsgValueToBeShown), "%FIXEDLINEVALUE");
        break;
      default:
        break;
    }
  } else {
    SerieTypeParameters(PropVarnik, {lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil, lbtvo_AddMesswerte,
                                     lbtvo_AddMesswerteHeader});
    // Reached by XY charts that use neither data sequences nor dynamic data, as those were handled
    // above.
    if (IsXY()) FullAxisGroup();
    if (FChart.ChartType() == gdtGrain) GrainMacros();
    if (FChart.ChartType() == gdtCircle) FChart.AddMesParam(FTree);
  }
}

// Only a data series at RangeDataSerie (from 1) counts.
void TChartParameterTree::ExtValueAxisRange(const TGClass_ExtValueAxisRange& ARange) {
  const TGClass_GDTimeLineSeries* series = FChart.TimeLineSeries();
  // The range counts from 1 and Serie from 0, so RangeDataSerie 3 reads Serie(2).
  const TGClass_GDTimeLineSerie* serie = series != nullptr ? series->Serie(ARange.RangeDataSerie() - 1) : nullptr;
  if (serie == nullptr || serie->GetSerieType() != gdtlsData) return;
  TimeLineSerieSource(*serie, {lbtvo_AddInvTables, lbtvo_AddHeadTablesForPRBAndFil});
}

}  // namespace

bool TGClass_DrawGDChart::BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                                             std::string& InfoHint) {
  // Set before the tests, so the caller has a text to show when the chart has no linked object and
  // the tree stays empty.
  InfoHint = GetResourceText(kMsgListNeedsObject);
  auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject());
  if (object == nullptr || PropVarnik == nullptr) return true;
  // A fresh instance for each request, so FSeriesRoot starts as null and cannot point into an
  // earlier tree.
  TChartParameterTree(*this, *object, Tree).Build(*PropVarnik, PropID);
  return true;
}

void TGClass_DrawGDChart::TabList_AddListItems(TG_Varnik* PropVarnik, std::int32_t, TStringList& List) {
  if (PropVarnik == nullptr) return;
  if (PropVarnik->IsClassType(kSelectorClassID)) {
    TabList_AddListItem(List, "(" + GetResourceText(kMsgAllDataTypes) + ")", PR_DatTypes);
    if (const auto* description = dynamic_cast<const TGClass_MeasurementDescription*>(DATA_GetMeasurementDescription())) {
      std::vector<TGClass_MeasurementDataType*> dataTypes;
      // The choices go into List; dataTypes is there because the call asks for it, and nothing
      // reads it afterwards.
      description->GUI_BuildDataTypesList(std::string_view{}, List, dataTypes,
                                          {datatlopt_ComplexDataTypes, datatlopt_AddImage});
    }
    if (const auto* object = dynamic_cast<const TGClass_VarnikObject*>(DATA_GetObject())) {
      TLTO_TabSet everyKind;
      // The counter is wider than the kind: an 8-bit one would wrap from 255 to 0 and the loop
      // would never end. The cast is lossless for 0 to 255, so all 256 kinds are included.
      for (std::uint32_t kind = 0; kind <= 255; ++kind) everyKind.Include(static_cast<std::uint8_t>(kind));
      object->TABLES_AddTableNamesImages(List, everyKind);
    }
  } else if (PropVarnik->IsClassType(kGDTimeLineDataSourceClassID) || PropVarnik->IsClassType(kGDChartDataSourceClassID)) {
    // The object manager entry goes in first, ahead of the chart's own query sources.
    TabList_AddListItem(List, GetResourceText(kMsgObjectManagerQuery) + " [->UTQREP]", PR_Query);
    DATA_AddQueryDataSources(List);
  } else if (PropVarnik->IsClassType(kGLQLSettingClassID)) {
    PORTAL_AddLayoutQVCNames(*PropVarnik, List);
  }
}

}  // namespace varnik
