// The chart definition's classes: items and defaults, the accessors, and the small questions the
// element and the editor ask of them.
#include "charts/ChartDefinition.h"

#include "charts/ChartTypeHooks.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/design/ChartDesign.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/logs/LogParameterNode.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/elements/UserPolyLines.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/Selectors.h"

namespace varnik {

namespace {

// Silver: red, green and blue 192.
constexpr std::int32_t kDivisionColor = 12632256;
constexpr std::uint8_t kHelpDivisionStyle = 3;
constexpr std::uint16_t kParametersFontSize = 9;

// Every chart-type child of the chart but the rose chart (ident 11), by ident and class ID.
struct TChartTypeChild {
  // The slot below the chart that the child is created in; the accessors look the child up again
  // by the same number.
  std::int32_t Ident;
  // Key for RegisteredClassOf, so a chart type can be created here without its C++ class being
  // known to this unit.
  std::uint16_t ClassID;
};
// Supporting another chart type takes more than a row here. The row only gets the child created:
// ChartTypeObject needs a case to return it for its type, and ProvideChartDefinitionClasses needs
// an entry to give the ident a name.
constexpr TChartTypeChild kChartTypeChildren[] = {
    {TGClass_GDChart::TriangleIdent, kGDChartTriangleClassID},
    {TGClass_GDChart::XYChartIdent, kGDChartXYClassID},
    {TGClass_GDChart::PiperChartIdent, kGDChartPiperClassID},
    {TGClass_GDChart::DurovChartIdent, kGDChartDurovClassID},
    {TGClass_GDChart::GeneseChartIdent, kGDChartGeneseClassID},
    {TGClass_GDChart::TimeLineChartIdent, kGDTimeLineChartClassID},
    {TGClass_GDChart::SingleChartsIdent, kGDSingleChartsClassID},
    {TGClass_GDChart::GrainChartIdent, kGDChartGrainClassID},
    {TGClass_GDChart::SchoellerChartIdent, kGDChartSchoellerClassID},
    {TGClass_GDChart::CircleChartIdent, kGDChartCircleClassID},
    {TGClass_GDChart::StiffChartIdent, kGDChartStiffClassID},
    {TGClass_GDChart::BoxplotIdent, kGDChartBoxplotClassID},
    {TGClass_GDChart::HistogramIdent, kGDChartHistogramClassID},
    {TGClass_GDChart::DurovNIdent, kGDChartDurovNClassID},
};

// A time-line series keeps its data source as item 3, whose item 1 is the source type.
constexpr std::int32_t kTimeLineSerieDataSourceIdent = 3, kTimeLineDataSourceTypeIdent = 1;

// The chart parameter of the XY chart's X axis, in an XY chart only.
const TGClass_GDChartParameter* XYXParameter(const TGClass_GDChart& AChart) {
  // The type has to be tested first. The XY child is created along with the children of the other
  // types, whatever type is selected, so finding one does not mean that the chart is an XY chart.
  if (AChart.ChartType() != gdtXY) return nullptr;
  const TGClass_GDChartXY* xy = AChart.XYChart();
  // Each link may be missing, and a missing one ends in null. Callers therefore treat "not an XY
  // chart", "no X axis" and "no parameter" alike.
  const TGClass_GDChartAxis* axis = xy != nullptr ? xy->GetXAxis() : nullptr;
  return axis != nullptr ? axis->GetChartParameter() : nullptr;
}

}  // namespace

// ---- Chart ----

VARNIK_CLASS_DEFINE(TGClass_GDChart, TG_Varnik, "TGClass_GDChart")

void TGClass_GDChart::InitProperties() {
  // The default type is set only when InitProperty returns true; otherwise the type the chart
  // already has is left alone.
  if (InitProperty<TG_PropertyByte>(ChartTypeIdent)) SetChartType(gdtTimeLine);
  // Idents 2 to 16 in order, without 11; a type whose class comes later is its placeholder.
  for (const TChartTypeChild& child : kChartTypeChildren) InitVarnikClass(RegisteredClassOf(child.ClassID), child.Ident);
}

std::string TGClass_GDChart::GetUserClassName() const { return GetResourceText(kMsgDiagramType); }

// Untyped access by ident, for the children whose classes are not known here. The caller gets the
// common base and has to test it for null.
TG_Varnik* TGClass_GDChart::Child(std::int32_t ident) const { return ChildOf(*this, ident); }

TGClass_GDChartXY* TGClass_GDChart::XYChart() const { return ChildAs<TGClass_GDChartXY>(*this, XYChartIdent); }

// Maps the selected type to the one child that holds its settings. The children are of unrelated
// chart classes, so the result is the common base; code that needs XY members uses XYChart
// instead. For gdtPiper, for example, this is the child in slot PiperChartIdent.
TG_Varnik* TGClass_GDChart::ChartTypeObject() const {
  switch (ChartType()) {
    case gdtTri: return Triangle();
    case gdtXY: return XYChart();
    case gdtTimeLine: return TimeLineChart();
    case gdtGeneseBbg: return GeneseChart();
    case gdtPiper: return PiperChart();
    case gdtDurov: return DurovChart();
    case gdtSingleCharts: return SingleCharts();
    case gdtGrain: return GrainChart();
    case gdtSchoeller: return SchoellerChart();
    case gdtCircle: return CircleChart();
    case gdtStiff: return StiffChart();
    case gdtBoxplot: return Boxplot();
    case gdtHistogram: return Histogram();
    case gdtDurovN: return DurovN();
    // gdtUnknown and any value without a case end here, so callers must expect null even from a
    // fully initialised chart.
    default: return nullptr;
  }
}

bool TGClass_GDChart::IsDataSeqXYChart() const {
  // For another chart type the pointer stays null, so the settings of an XY child that is present
  // but not selected do not count.
  const TGClass_GDChartXY* xy = ChartType() == gdtXY ? XYChart() : nullptr;
  return xy != nullptr && xy->UseDataSequenceData();
}

bool TGClass_GDChart::IsDynamicMeasurementDataXYChart() const {
  const TGClass_GDChartXY* xy = ChartType() == gdtXY ? XYChart() : nullptr;
  return xy != nullptr && xy->UseDynamicMeasurementData();
}

// Asks the X axis parameter alone. XYXParameter has already ruled out the other chart types, so no
// type test is needed here.
bool TGClass_GDChart::IsXYCategoriesChart() const {
  const TGClass_GDChartParameter* parameter = XYXParameter(*this);
  return parameter != nullptr && parameter->RecordsBuildXCategories();
}

bool TGClass_GDChart::IsXYCategoriesDistanceChart() const {
  // The order of the two tests matters: the first is true only if XYXParameter returned a
  // parameter, which is what makes the unchecked dereference in the second one valid. An empty
  // distance formula means a plain categories chart.
  return IsXYCategoriesChart() && !XYXParameter(*this)->DistanceFormula().empty();
}

// ---- Template ----

VARNIK_CLASS_DEFINE(TGClass_GDChartTemplate, TG_Varnik, "TGClass_GDChartTemplate")

void TGClass_GDChartTemplate::InitProperties() {
  // The second argument is a number of its own and not the ident. The help divisions, for example,
  // are ident 5 in the attribute table but pass 6 here, and the main outer line is ident 7 but
  // passes 5.
  InitVarnikClass<TGClass_TextDrawOption>(LabelsIdent, 1);
  // The font defaults belong to a newly set up item only. When the call returns false, the
  // existing font keeps its weight and size.
  if (InitVarnikClass<TGClass_TextDrawOption>(ParametersIdent, 2)) {
    if (TGClass_Font* font = Parameters()->Font()) {
      font->SetFontBold(true);
      font->SetFontSize(kParametersFontSize);
    }
  }
  InitVarnikClass<TGClass_Line>(ContourIdent, 3);
  // The colour is 192 * 65536 + 192 * 256 + 192 = 12632256. With three equal parts it is the same
  // grey whichever end red is stored at.
  if (InitVarnikClass<TGClass_Line>(MainDivisionsIdent, 4)) MainDivisions()->SetColor(kDivisionColor);
  // Main and help divisions start in the same colour; the line style set here is what tells them
  // apart.
  if (InitVarnikClass<TGClass_Line>(HelpDivisionsIdent, 6)) {
    HelpDivisions()->SetStyle(kHelpDivisionStyle);
    HelpDivisions()->SetColor(kDivisionColor);
  }
  if (InitProperty<TG_PropertyByte>(BackGroundOpaqueIdent)) SetBackGroundOpaque(false);
  // The outer lines are copied once the contour was taken over, so a template stored before
  // idents 7 and 8 existed gets its stored contour as outer lines.
  if (InitVarnikClass<TGClass_Line>(MainOuterLineIdent, 5)) MainOuterLine()->AssignClass(Contour());
  // Copied from the contour and not from the main outer line, so a main outer line that already
  // differs from the contour has no influence here. Both copies need the contour to exist, which
  // is why they come after its creation.
  if (InitVarnikClass<TGClass_Line>(HelpOuterLineIdent, 7)) HelpOuterLine()->AssignClass(Contour());
}

std::string TGClass_GDChartTemplate::GetUserClassName() const { return GetResourceText(kMsgDiagramLayout); }

TGClass_TextDrawOption* TGClass_GDChartTemplate::Labels() const {
  return ChildAs<TGClass_TextDrawOption>(*this, LabelsIdent);
}
TGClass_TextDrawOption* TGClass_GDChartTemplate::Parameters() const {
  return ChildAs<TGClass_TextDrawOption>(*this, ParametersIdent);
}
TGClass_Line* TGClass_GDChartTemplate::Contour() const { return ChildAs<TGClass_Line>(*this, ContourIdent); }
TGClass_Line* TGClass_GDChartTemplate::MainDivisions() const {
  return ChildAs<TGClass_Line>(*this, MainDivisionsIdent);
}
TGClass_Line* TGClass_GDChartTemplate::HelpDivisions() const {
  return ChildAs<TGClass_Line>(*this, HelpDivisionsIdent);
}
TGClass_Line* TGClass_GDChartTemplate::MainOuterLine() const {
  return ChildAs<TGClass_Line>(*this, MainOuterLineIdent);
}
TGClass_Line* TGClass_GDChartTemplate::HelpOuterLine() const {
  return ChildAs<TGClass_Line>(*this, HelpOuterLineIdent);
}

// ---- Data source ----

VARNIK_CLASS_DEFINE(TGClass_GDChartDataSource, TG_Varnik, "TGClass_GDChartDataSource")

void TGClass_GDChartDataSource::InitProperties() {
  // Only the source type, the query name and the sample number get a default in this method. The
  // other properties are created and left as they are.
  if (InitProperty<TG_PropertyByte>(DataSourceTypeIdent)) SetDataSourceType(8);
  InitProperty<TG_PropertyString>(INVArtenFieldIdent);
  InitProperty<TG_PropertyString>(INVArtenIdent);
  InitProperty<TG_PropertyByte>(INVArtenExclIdent);
  InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent);
  InitVarnikClass<TGClass_PreSelection>(PreSelectionIdent);
  InitVarnikClass<TGClass_TableSelection>(TableSelectionIdent);
  if (InitProperty<TG_PropertyString>(QueryNameIdent)) SetQueryName("->UTQREP");
  // Idents 9 and 11 are declared but never created.
  if (InitProperty<TG_PropertyWord16>(SampleNumberIdent)) SetSampleNumber(1);
}

std::string TGClass_GDChartDataSource::GetUserClassName() const { return GetResourceText(kMsgDataSource); }

TGClass_PreSelection* TGClass_GDChartDataSource::PreSelection() const {
  return ChildAs<TGClass_PreSelection>(*this, PreSelectionIdent);
}
TGClass_TableSelection* TGClass_GDChartDataSource::TableSelection() const {
  return ChildAs<TGClass_TableSelection>(*this, TableSelectionIdent);
}

// Climbs from the data source to the chart parameters around it and asks for their chart type. A
// data source outside any chart parameters gives false, and so do parameters without a chart,
// because ChartType then returns gdtUnknown.
bool TGClass_GDChartDataSource::SerieInGrainChart() const {
  const auto* params = GetParentClass<TGClass_GDChartParams>();
  return params != nullptr && params->ChartType() == gdtGrain;
}

// Finds the graphic element that a chart part lies in and falls back to the part itself, so the
// result is never null. It is a free function outside the unnamed namespace, so parts other than
// the data source can share the rule.
TG_Varnik* ChartPartFrameInfoHandler(TG_Varnik& APart) {
  TG_Varnik* element = APart.GetParentGraphicElementar();
  return element != nullptr ? element : &APart;
}

TG_Varnik* TGClass_GDChartDataSource::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

// ---- Draw series ----

VARNIK_CLASS_DEFINE(TGClass_GDChartDrawSeries, TG_Varnik, "TGClass_GDChartDrawSeries")

void TGClass_GDChartDrawSeries::InitProperties() { InitVarnikClass<TGClass_GDChartSeries>(SeriesIdent, 1); }

TGClass_GDChartSeries* TGClass_GDChartDrawSeries::Series() const {
  return ChildAs<TGClass_GDChartSeries>(*this, SeriesIdent);
}

// ---- Chart parameters ----

VARNIK_CLASS_DEFINE(TGClass_GDChartParams, TG_Varnik, "TGClass_GDChartParams")

void TGClass_GDChartParams::InitProperties() {
  InitVarnikClass<TGClass_GDChartDrawSeries>(DrawSeriesIdent);
  InitVarnikClass<TGClass_GDChart>(GDChartIdent);
  InitVarnikClass<TGClass_GDChartTemplate>(ChartTemplateIdent);
  // Created through its class ID because the C++ class is not known here. For the same reason
  // TimeLineDrawSeries returns the plain base class, unlike the other four accessors.
  InitVarnikClass(RegisteredClassOf(kGDTimeLineDrawSeriesClassID), TimeLineDrawSeriesIdent);
  InitVarnikClass<TGClass_GDChartDesign>(ChartDesignIdent);
}

std::string TGClass_GDChartParams::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TGClass_GDChartDrawSeries* TGClass_GDChartParams::DrawSeries() const {
  return ChildAs<TGClass_GDChartDrawSeries>(*this, DrawSeriesIdent);
}
TGClass_GDChart* TGClass_GDChartParams::GDChart() const { return ChildAs<TGClass_GDChart>(*this, GDChartIdent); }
TGClass_GDChartTemplate* TGClass_GDChartParams::ChartTemplate() const {
  return ChildAs<TGClass_GDChartTemplate>(*this, ChartTemplateIdent);
}
TG_Varnik* TGClass_GDChartParams::TimeLineDrawSeries() const { return ChildOf(*this, TimeLineDrawSeriesIdent); }
TGClass_GDChartDesign* TGClass_GDChartParams::ChartDesign() const {
  return ChildAs<TGClass_GDChartDesign>(*this, ChartDesignIdent);
}

// Gives gdtUnknown instead of failing when the chart is missing, so callers can compare the result
// without testing for a chart first.
TCTO_DiagrammTyp TGClass_GDChartParams::ChartType() const {
  const TGClass_GDChart* chart = GDChart();
  return chart != nullptr ? chart->ChartType() : gdtUnknown;
}

// Accepts a series or any object below one and returns the type of that series' data source. The
// result is 0 for null, for an object in no series and for a series without a data source.
std::uint8_t TGClass_GDChartParams::GetSerieDataSourceType(const TG_Varnik* ChildClass) const {
  if (ChildClass == nullptr) return 0;
  // A chart series is nearer than any time-line series: a chart series never lies inside one.
  const auto* serie = dynamic_cast<const TGClass_GDChartSerie*>(ChildClass);
  // The object itself was tried first, so passing the series works as well as passing something
  // inside it.
  if (serie == nullptr) serie = ChildClass->GetParentClass<TGClass_GDChartSerie>();
  // Once a chart series is found the answer is final: if it has no data source the result is 0,
  // and the time-line search below is not tried.
  if (serie != nullptr) {
    const TGClass_GDChartDataSource* source = serie->DataSource();
    return source != nullptr ? source->DataSourceType() : 0;
  }
  // A time-line series has no C++ type here, so it is recognised by its class ID, again first on
  // the object itself and then among its parents.
  const TG_Varnik* timeLineSerie = ChildClass->GetVarnikClassRegGUID() == kGDTimeLineSerieClassID
                                       ? ChildClass
                                       : ChildClass->GetParentClass(kGDTimeLineSerieClassID);
  const TG_Varnik* source = timeLineSerie != nullptr ? ChildOf(*timeLineSerie, kTimeLineSerieDataSourceIdent) : nullptr;
  // Read by ident for want of a typed accessor: from the series to its item 3, and from there the
  // byte in item 1. A stored type of 8 comes back as 8.
  return source != nullptr ? source->GetPVByte(kTimeLineDataSourceTypeIdent) : 0;
}

// Takes the query name of the first series to stand for the whole frame; later series are not
// looked at. The result is empty if any link on the way is missing, so it cannot be told apart
// from a first series whose query name is empty.
std::string TGClass_GDChartParams::GetFrameQueryName() const {
  const TGClass_GDChartDrawSeries* drawSeries = DrawSeries();
  const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
  const TGClass_GDChartSerie* first = series != nullptr ? series->Serie(0) : nullptr;
  const TGClass_GDChartDataSource* source = first != nullptr ? first->DataSource() : nullptr;
  return source != nullptr ? source->QueryName() : std::string();
}

// Walks the design's user lines and user symbols and loads the table that each of them refers to.
// A non-empty ChangeVARNDEF is also written into the sign definitions, so the call changes the
// chart and not just what is loaded. With an empty one, each definition keeps its own table.
void TGClass_GDChartParams::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  const TGClass_GDChartDesign* design = ChartDesign();
  if (design == nullptr) return;
  if (const TGClass_UserPolyLines* polys = design->UserPolyLines()) {
    for (std::int32_t i = 0; i < polys->UserPolyLineCount(); ++i) {
      const TGClass_UserPolyLine* poly = polys->UserPolyLine(i);
      const TGClass_SignOutLine* fill = poly != nullptr ? poly->SignOutLine() : nullptr;
      const TGClass_GraphicSign* sign = fill != nullptr ? fill->Sign() : nullptr;
      TGClass_MergedSign* defs = sign != nullptr ? sign->SignDefs() : nullptr;
      // An entry without a complete chain down to its sign definitions is skipped, and the
      // remaining entries are still handled.
      if (defs == nullptr) continue;
      // The name must be replaced before the load, because the next line reads it back from the
      // definition. With "A" stored and "B" passed in, "B" is loaded and "A" is not.
      if (!ChangeVARNDEF.empty()) defs->SetSignTab(ChangeVARNDEF);
      LoadSignTable(defs->SignTab());
    }
  }
  // The replacement table is for sign tables only.
  if (const TGClass_UserSymbols* symbols = design->UserSymbols()) {
    for (std::int32_t i = 0; i < symbols->Count(); ++i) {
      const TGClass_UserSymbol* symbol = symbols->UserSymbol(i);
      const TGClass_GraphicSymbol* drawn = symbol != nullptr ? symbol->Symbol() : nullptr;
      if (const TGClass_SingleSymbol* defs = drawn != nullptr ? drawn->SymbolDefs() : nullptr)
        LoadSymbolTable(defs->SymbTab());
    }
  }
}

void TGClass_GDChartParams::SetTimeLineYAxisScaleForStackPercent(bool AGetOldScale) {
  const TGClass_GDChart* chart = GDChart();
  // The time-line child can exist while another type is selected, so the type is tested as well;
  // for other types the call does nothing.
  TG_Varnik* timeLine = chart != nullptr && chart->ChartType() == gdtTimeLine ? chart->TimeLineChart() : nullptr;
  if (timeLine != nullptr) ChartTypeHooks().SetTimeLineYAxisScaleForStackPercent(*timeLine, AGetOldScale);
}

// The class ID of the deleted item decides. Removing a Schoeller parameter takes the same path as
// adding one, since both change what the X axis has to show; other items need no follow-up here.
void TGClass_GDChartParams::AfterDeleteCollectionItem(std::uint16_t ItemClassGUID) {
  if (ItemClassGUID == kSchoellerChartParamClassID) SchoellerParameterAdded();
}

// Unlike the time-line scale above, this does not ask for the selected type. The axis is set
// whenever the Schoeller child exists, so it is up to date if the user switches to that type
// later.
void TGClass_GDChartParams::SchoellerParameterAdded() {
  const TGClass_GDChart* chart = GDChart();
  if (TG_Varnik* schoeller = chart != nullptr ? chart->SchoellerChart() : nullptr)
    ChartTypeHooks().SetSchoellerXAxis(*schoeller);
}

// Ties the class IDs to the classes of this unit and then names their items. The idents in the
// lists must agree with those used in the InitProperties methods, so a new item has to be entered
// in both places.
void ProvideChartDefinitionClasses() {
  ProvideVarnikClass(kGDChartClassID, TGClass_GDChart::StaticVarnikClass(), {.ImageIndex = 56});
  ProvideVarnikClass(kGDChartTemplateClassID, TGClass_GDChartTemplate::StaticVarnikClass(), {.ImageIndex = 116});
  ProvideVarnikClass(kGDChartParamsClassID, TGClass_GDChartParams::StaticVarnikClass(), {.ImageIndex = 33});
  // The draw series is the one class here registered without an image index.
  ProvideVarnikClass(kGDChartDrawSeriesClassID, TGClass_GDChartDrawSeries::StaticVarnikClass());
  ProvideVarnikClass(kGDChartDataSourceClassID, TGClass_GDChartDataSource::StaticVarnikClass(), {.ImageIndex = 25});
  // Idents that are never created (the rose chart, the unused items of a data source) are not
  // named.
  RegisterVarnikAttributes(
      TGClass_GDChart::StaticVarnikClass(),
      {{1, "ChartType", "TG_PropertyByte"}, {2, "Triangle", "TGClass_GDChartTriangle"},
       {3, "XYChart", "TGClass_GDChartXY"}, {4, "PiperChart", "TGClass_GDChartPiper"},
       {5, "DurovChart", "TGClass_GDChartDurov"}, {6, "GeneseChart", "TGClass_GDChartGenese"},
       {7, "TimeLineChart", "TGClass_GDTimeLineChart"}, {8, "SingleCharts", "TGClass_GDSingleCharts"},
       {9, "GrainChart", "TGClass_GDChartGrain"}, {10, "SchoellerChart", "TGClass_GDChartSchoeller"},
       {12, "CircleChart", "TGClass_GDChartCircle"},
       {13, "StiffChart", "TGClass_GDChartStiff"}, {14, "Boxplot", "TGClass_GDChartBoxplot"},
       {15, "Histogram", "TGClass_GDChartHistogram"}, {16, "DurovN", "TGClass_GDChartDurovN"}});
  // The third text describes the item and need not be the class that holds it: BackGroundOpaque is
  // listed as a boolean, while InitProperties creates it as a byte property.
  RegisterVarnikAttributes(TGClass_GDChartTemplate::StaticVarnikClass(),
                           {{1, "Labels", "TGClass_TextDrawOption"}, {2, "Parameters", "TGClass_TextDrawOption"},
                            {3, "Contour", "TGClass_Line"}, {4, "MainDivisions", "TGClass_Line"},
                            {5, "HelpDivisions", "TGClass_Line"}, {6, "BackGroundOpaque", "TG_PropertyBoolean"},
                            {7, "MainOuterLine", "TGClass_Line"}, {8, "HelpOuterLine", "TGClass_Line"}});
  RegisterVarnikAttributes(TGClass_GDChartParams::StaticVarnikClass(),
                           {{1, "DrawSeries", "TGClass_GDChartDrawSeries"}, {2, "GDChart", "TGClass_GDChart"},
                            {3, "ChartTemplate", "TGClass_GDChartTemplate"},
                            {4, "TimeLineDrawSeries", "TGClass_GDTimeLineDrawSeries"},
                            {5, "ChartDesign", "TGClass_GDChartDesign"}});
  RegisterVarnikAttributes(TGClass_GDChartDrawSeries::StaticVarnikClass(), {{1, "Series", "TGClass_GDChartSeries"}});
  // The numbering jumps from 8 to 10 on purpose. Closing the gap would put the name SampleNumber
  // on an ident that is not its own.
  RegisterVarnikAttributes(
      TGClass_GDChartDataSource::StaticVarnikClass(),
      {{1, "DataSourceType", "TG_PropertyByte"}, {2, "INVArtenField", "TG_PropertyString"},
       {3, "INVArten", "TG_PropertyString"}, {4, "INVArtenExcl", "TG_PropertyBoolean"},
       {5, "MFrameObjIndex", "TG_PropertyWord16"}, {6, "PreSelection", "TGClass_PreSelection"},
       {7, "TableSelection", "TGClass_TableSelection"}, {8, "QueryName", "TG_PropertyString"},
       {10, "SampleNumber", "TG_PropertyWord16"}});
}

}  // namespace varnik
