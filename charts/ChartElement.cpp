// The chart element's items, run-time state and registration; the frame work follows below.
#include "charts/ChartElement.h"

#include "charts/ChartDefinition.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/GraphicTypes.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

namespace {

constexpr std::uint16_t kDrawGDChartClassID = 241, kPositionRecordClassID = 109;
constexpr std::uint16_t kMsgMeasurementValueGraphic = 1513;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_DrawGDChart, TGClass_GraphicElementar, "TGClass_DrawGDChart")

TGClass_DrawGDChart::TGClass_DrawGDChart() = default;
TGClass_DrawGDChart::~TGClass_DrawGDChart() = default;

void TGClass_DrawGDChart::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kPositionRecordClassID), BasicIdent, 1);
  InitVarnikClass<TGClass_GDChartParams>(GDChartParamsIdent, 3);
}

void TGClass_DrawGDChart::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
}

void TGClass_DrawGDChart::FreeRuntime() {
  FLegendItems.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawGDChart::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawGDChart);
}

std::string TGClass_DrawGDChart::GetUserClassName() const {
  const TGClass_GraphicBasic* basic = BasicRecord();
  const std::string name = basic != nullptr ? basic->ElementName() : std::string();
  return name.empty() ? GetResourceText(kMsgMeasurementValueGraphic) : name;
}

std::string TGClass_DrawGDChart::GetObjName() const { return GetResourceText(kMsgMeasurementValueGraphic); }

TGClass_GDChartParams* TGClass_DrawGDChart::GDChartParams() const {
  return ChildAs<TGClass_GDChartParams>(*this, GDChartParamsIdent);
}

TGClass_GDChart* TGClass_DrawGDChart::GDChart() const {
  const TGClass_GDChartParams* params = GDChartParams();
  return params != nullptr ? params->GDChart() : nullptr;
}

TCTO_DiagrammTyp TGClass_DrawGDChart::ChartType() const {
  const TGClass_GDChartParams* params = GDChartParams();
  return params != nullptr ? params->ChartType() : gdtUnknown;
}

TG_Varnik* TGClass_DrawGDChart::LEGEND_GetItems() { return FLegendItems.get(); }

void ProvideChartElementClasses() {
  ProvideVarnikClass(kDrawGDChartClassID, TGClass_DrawGDChart::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_DrawGDChart::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "GDChartParams", "TGClass_GDChartParams"}});
}

}  // namespace varnik
