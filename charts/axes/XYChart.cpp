// The XY chart's classes: items and defaults of the XY part and of the per-series formulas.
#include "charts/axes/XYChart.h"

#include "charts/ChartDefinition.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/ChartParams.h"

namespace varnik {

namespace {

// Sets up the stored items of an XY chart and of the formula pair a series carries, and works out
// from the text of the two axis formulas where the chart takes its data. A query runs from the
// axis getter through the axis parameter to its formula string, which is then searched for a
// source marker. A missing axis or parameter yields an empty string, so such a chart matches no
// marker. ProvideXYChartClasses registers both classes with their IDs and attribute lists.
std::string AxisFormula(const TGClass_GDChartAxis* AAxis) {
  const TGClass_GDChartParameter* parameter = AAxis != nullptr ? AAxis->GetChartParameter() : nullptr;
  return parameter != nullptr ? parameter->Formula() : std::string();
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GDChartXY, TG_Varnik, "TGClass_GDChartXY")

void TGClass_GDChartXY::InitProperties() {
  InitVarnikClass<TGClass_GDChartAxis>(XAxisIdent, 1);
  InitVarnikClass<TGClass_GDChartAxis>(YAxisIdent, 2);
  // The item is a byte, while FixedGrid() and SetFixedGrid() treat it as a boolean.
  InitProperty<TG_PropertyByte>(FixedGridIdent);
}

std::string TGClass_GDChartXY::GetUserClassName() const { return GetResourceText(kMsgXYDiagram); }

TGClass_GDChartAxis* TGClass_GDChartXY::GetXAxis() const { return ChildAs<TGClass_GDChartAxis>(*this, XAxisIdent); }
TGClass_GDChartAxis* TGClass_GDChartXY::GetYAxis() const { return ChildAs<TGClass_GDChartAxis>(*this, YAxisIdent); }

// One marked axis is not enough: with "$>DS:" in X and a plain Y formula the result is false. The
// search is case-sensitive and accepts the marker anywhere in the text.
bool TGClass_GDChartXY::UseDataSequenceData() const {
  return AxisFormula(GetXAxis()).find("$>DS:") != std::string::npos &&
         AxisFormula(GetYAxis()).find("$>DS:") != std::string::npos;
}

bool TGClass_GDChartXY::UseDynamicMeasurementData() const {
  return AxisFormula(GetXAxis()).find("$>DYM:") != std::string::npos &&
         AxisFormula(GetYAxis()).find("$>DYM:") != std::string::npos;
}

VARNIK_CLASS_DEFINE(TGClass_GDChartXYSeriesParameters, TG_Varnik, "TGClass_GDChartXYSeriesParameters")

void TGClass_GDChartXYSeriesParameters::InitProperties() {
  InitProperty<TG_PropertyString>(XFormulaIdent);
  InitProperty<TG_PropertyString>(YFormulaIdent);
}

std::string TGClass_GDChartXYSeriesParameters::GetUserClassName() const { return GetResourceText(kMsgParameter); }

TG_Varnik* TGClass_GDChartXYSeriesParameters::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

void ProvideXYChartClasses() {
  ProvideVarnikClass(kGDChartXYClassID, TGClass_GDChartXY::StaticVarnikClass(), {.ImageIndex = 123});
  ProvideVarnikClass(kGDChartXYSeriesParametersClassID, TGClass_GDChartXYSeriesParameters::StaticVarnikClass(),
                     {.ImageIndex = 110});
  // The numbers repeat the ident enums by hand, so both must change together.
  RegisterVarnikAttributes(TGClass_GDChartXY::StaticVarnikClass(),
                           {{1, "XAxis", "TGClass_GDChartAxis"}, {2, "YAxis", "TGClass_GDChartAxis"},
                            {3, "FixedGrid", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GDChartXYSeriesParameters::StaticVarnikClass(),
                           {{1, "XFormula", "TG_PropertyString"}, {2, "YFormula", "TG_PropertyString"}});
}

}  // namespace varnik
