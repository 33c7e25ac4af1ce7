// The grain-size chart: its items and imposed axes, its template, the collection of its series
// and the slot of the grain analyses behind it.
#include "charts/types/GrainChart.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "objects/location/VarnikObject.h"
#include "objects/measurements/MeasurementList.h"

namespace varnik {

namespace {

// Stands in until a real implementation is registered, so callers can use the operations without
// testing whether one is there.
class TNeutralGrainAnalysisOperations final : public IGrainAnalysisOperations {
 public:
  // The empty view holds no areas and a null PolyCurve, so a caller has to test that pointer
  // before following it.
  TGrainCurveAreasView CurveAreas(const TG_Varnik& /*ACurveAreas*/) const override { return {}; }
  // Leaves the table, the areas and the curve exactly as they were handed in; nothing is cleared
  // either.
  void MakeGrainSerie(TGClass_MesdataInvidList& /*AList*/, TGClass_VarnikObject& /*AVarnikObject*/,
                      std::string_view /*AUnitSystem*/, std::string_view /*ADatabaseName*/, std::string_view /*AINVID*/,
                      TGClass_LegendMacros* /*ALegendMacros*/, TGClass_Table& /*AResultTable*/,
                      TG_Varnik& /*ACurveAreas*/, TGClass_PolyCurve& /*APolyCurve*/, bool /*ADrawSum*/) const override {}
};

VARNIK_INTERFACE_SLOT(GrainAnalysisSlot, "RegisterGrainAnalysisOperations", "grain size analyses (subsystem 26)",
                      IGrainAnalysisOperations, TNeutralGrainAnalysisOperations);

// The five decades 0.001 .. 100 with nine subdivisions each.
void ImposeGrainSizeScale(TGClass_ValueAxisParams& AParams) {
  // The step count follows from the ends: log10(100 / 0.001) = 5, one main step per decade.
  // Whoever moves an end has to change the count with it, or the main steps no longer fall on
  // powers of ten.
  AParams.SetCutDec(true);
  AParams.SetUserRange(true);
  AParams.SetLogScale(true);
  AParams.SetUserVon(0.001);
  AParams.SetUserBis(100);
  AParams.SetAnzahlHaupt(5);
  AParams.SetAnzahlTeil(9);
  AParams.SetDecimals(4);
}

// 0 .. 100 % in ten steps.
void ImposePercentageScale(TGClass_ValueAxisParams& AParams) {
  // Each main step spans (100 - 0) / 10 = 10 percent, with no finer division between.
  AParams.SetUserRange(true);
  AParams.SetUserVon(0);
  AParams.SetUserBis(100);
  AParams.SetCutDec(true);
  AParams.SetAnzahlHaupt(10);
  AParams.SetAnzahlTeil(0);
}

// Folds a missing axis and an axis without parameters into one null, so the caller needs a single
// test.
TGClass_ValueAxisParams* ScaleOf(const TGClass_GDChartAxis* AAxis) {
  return AAxis != nullptr ? AAxis->GetAxisParams() : nullptr;
}

}  // namespace

const IGrainAnalysisOperations& GrainAnalysisOperations() { return GrainAnalysisSlot().Get(); }

// Ownership passes both ways. Keep the returned pointer to restore the former implementation
// later; once it is destroyed, references to that implementation are no longer valid.
std::unique_ptr<IGrainAnalysisOperations> RegisterGrainAnalysisOperations(
    std::unique_ptr<IGrainAnalysisOperations> AOperations) {
  return GrainAnalysisSlot().Replace(std::move(AOperations));
}

VARNIK_CLASS_DEFINE(TGClass_GDChartGrain, TG_Varnik, "TGClass_GDChartGrain")

void TGClass_GDChartGrain::InitProperties() {
  InitVarnikClass<TGClass_GDChartAxis>(XAxisIdent, 1);
  InitVarnikClass<TGClass_GDChartAxis>(YAxisIdent, 2);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 3);
  InitProperty<TG_PropertyByte>(DrawCurveAreaIdent);
  // The class is looked up by its ID, as no C++ type for it is known here; that is also why
  // CurveArea() returns a plain TG_Varnik.
  InitVarnikClass(RegisteredClassOf(kGrainConfCurveAreasClassID), CurveAreaIdent, 0);
  // The sum curve defaults to on, but only when InitProperty reports true; DrawCurveArea gets no
  // default here.
  if (InitProperty<TG_PropertyByte>(DrawSumIdent)) SetDrawSum(true);
}

// Base class first, then the fixed settings over whatever the items hold, so changes to these
// scale settings or the fill colour do not outlast the next run. A missing item is passed over and
// the others are still set.
void TGClass_GDChartGrain::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (TGClass_ValueAxisParams* x = ScaleOf(XAxis())) ImposeGrainSizeScale(*x);
  if (TGClass_ValueAxisParams* y = ScaleOf(YAxis())) ImposePercentageScale(*y);
  if (TGClass_SignOutLine* sign = SignOutLine()) {
    sign->SetSolidSingleColor(kGrainCurveAreaColor);
    sign->PrepareSymbolSignOutLine();
  }
}

std::string TGClass_GDChartGrain::GetUserClassName() const { return GetResourceText(kMsgParticleSizeDistribution); }

TGClass_GDChartAxis* TGClass_GDChartGrain::XAxis() const { return ChildAs<TGClass_GDChartAxis>(*this, XAxisIdent); }
TGClass_GDChartAxis* TGClass_GDChartGrain::YAxis() const { return ChildAs<TGClass_GDChartAxis>(*this, YAxisIdent); }
TGClass_SignOutLine* TGClass_GDChartGrain::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}
TG_Varnik* TGClass_GDChartGrain::CurveArea() const { return ChildOf(*this, CurveAreaIdent); }

// ---- The chart element's grain routines ----

void TGClass_DrawGDChart::DrawGrainTemplate(TDeviceContext* ADrawDC, TG_Varnik* AParentClass, const TWO_System& AWorld,
                                            const TWO_System& AChartWorld, const TGL_DrawOptions& ADrawOpt) {
  // A dynamic_cast of null gives null, so the one test below covers a missing chart, a missing
  // grain part and a part of another class.
  const TGClass_GDChart* chart = GDChart();
  const auto* grain = dynamic_cast<const TGClass_GDChartGrain*>(chart != nullptr ? chart->GrainChart() : nullptr);
  if (grain == nullptr || grain->XAxis() == nullptr || grain->YAxis() == nullptr) return;
  DrawXYAchsen(ADrawDC, AParentClass, AWorld, AChartWorld, ADrawOpt, *grain->XAxis(), *grain->YAxis());
}

// Returns nothing: the results land in the table, curve areas and curve that each series already
// owns. An incomplete series is skipped without stopping the rest.
void TGClass_DrawGDChart::CollectGrainData() {
  auto* list = dynamic_cast<TGClass_MesdataInvidList*>(GetDATA_MesData());
  const TGClass_GDChart* chart = GDChart();
  const auto* grain = dynamic_cast<const TGClass_GDChartGrain*>(chart != nullptr ? chart->GrainChart() : nullptr);
  const TGClass_GDChartParams* params = GDChartParams();
  const TGClass_GDChartDrawSeries* drawSeries = params != nullptr ? params->DrawSeries() : nullptr;
  const TGClass_GDChartSeries* series = drawSeries != nullptr ? drawSeries->Series() : nullptr;
  if (list == nullptr || grain == nullptr || series == nullptr) return;
  for (std::int32_t i = 0; i < series->SerieCount(); ++i) {
    TGClass_GDChartSerie* serie = series->Serie(i);
    const TGClass_GDChartDataSource* source = serie != nullptr ? serie->DataSource() : nullptr;
    const TGClass_GDChartLineConnection* connection = serie != nullptr ? serie->GDChartLineConnection() : nullptr;
    // The order matters: a non-null source proves that serie is non-null before it is followed.
    // Table, areas and curve are passed on as references and so must exist, while the legend
    // macros go as a pointer that may be null.
    if (source == nullptr || serie->Pictures() == nullptr || serie->GrainCurveAreas == nullptr || connection == nullptr ||
        connection->PolyCurve() == nullptr)
      continue;
    // Sample numbers count from 1, object indexes from 0: sample 3 is object 2. The cast comes
    // before the subtraction, so sample 0 gives -1 even if the number is unsigned.
    const std::int32_t objectIndex = static_cast<std::int32_t>(source->SampleNumber()) - 1;
    auto* object = dynamic_cast<TGClass_VarnikObject*>(DATA_NeedObject(objectIndex));
    if (object == nullptr) continue;
    // The call needs a variable for the type, but only the identifier is used afterwards. It takes
    // the same index as the object, so both describe one sample.
    auto objectType = static_cast<TGQResultObjectType>(0);
    std::string objectID;
    DATA_GetObjectIdentifier(objectIndex, objectType, objectID);
    // DrawSum is a setting of the whole chart and therefore the same for each series.
    GrainAnalysisOperations().MakeGrainSerie(*list, *object, INFO_UnitSystem(), GetDATA_DatabaseName(), objectID,
                                             serie->LegendMacros(), *serie->Pictures(), *serie->GrainCurveAreas,
                                             *connection->PolyCurve(), grain->DrawSum());
  }
}

void ProvideGrainChartClasses() {
  ProvideVarnikClass(kGDChartGrainClassID, TGClass_GDChartGrain::StaticVarnikClass(), {.ImageIndex = 307});
  // The numbers repeat the item idents of the class, for example 5 for CurveAreaIdent, so the
  // enum, InitProperties and this list have to change together.
  RegisterVarnikAttributes(TGClass_GDChartGrain::StaticVarnikClass(),
                           {{1, "XAxis", "TGClass_GDChartAxis"}, {2, "YAxis", "TGClass_GDChartAxis"},
                            {3, "SignOutLine", "TGClass_SignOutLine"}, {4, "DrawCurveArea", "TG_PropertyByte"},
                            {5, "CurveArea", "TGClass_GrainConfCurveAreas"}, {6, "DrawSum", "TG_PropertyBoolean"}});
}

}  // namespace varnik
