// The box plot's classes and its statistics: quartiles as the mean of two neighbours, fences at
// 1.5 interquartile ranges, whiskers at the last values inside them, the rest outliers.
#include "charts/types/BoxplotChart.h"

#include <algorithm>

#include "charts/ChartDefinition.h"
#include "charts/timeline/TimeAxisRange.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Holds the box plot's stored parts and turns the collected values into quartiles, whiskers and
// outliers. InitProperties sets up the child objects, and AfterInitProperties then presets a new X
// axis and makes sure that a loaded list has a parameter. At run time values are gathered in FRun
// through AddToResultTable, and Calculate evaluates them in sorted order. The flag
// ElementPicturesCleared in FRun guards that step, so new values count only after
// ClearElementPictures has opened it again.
constexpr std::size_t kMinValues = 5;
constexpr double kFenceFactor = 1.5;

// Q(p) of values sorted ascending, n >= 5.
double Quantile(const std::vector<double>& v, double p) {
  // The index pair stays inside the list only from five values on: with n = 5 and p = 0.75, k is 3
  // and v[4] is the last value, while n = 4 would already read past the end. A larger p needs a
  // larger minimum.
  const auto k = static_cast<std::size_t>(std::trunc(static_cast<double>(v.size()) * p));
  return (v[k] + v[k + 1]) / 2;
}

}  // namespace

// ---- Axes ----

VARNIK_CLASS_DEFINE(TGClass_XAxisBoxplot, TG_Varnik, "TGClass_XAxisBoxplot")

void TGClass_XAxisBoxplot::InitProperties() { InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisIdent); }
std::string TGClass_XAxisBoxplot::GetUserClassName() const { return GetResourceText(kMsgXAxis); }
void TGClass_XAxisBoxplot::TreeViewUI_CreateChildNodes() {
  // Only the title is offered for this axis, not its scale, unlike the Y axis below.
  if (TreeViewUI_HasConnection()) AddStatisticAxisTitleNode(*this, GDChartAxis());
}
TGClass_GDChartAxis* TGClass_XAxisBoxplot::GDChartAxis() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisIdent);
}

VARNIK_CLASS_DEFINE(TGClass_YAxisBoxplot, TG_Varnik, "TGClass_YAxisBoxplot")

void TGClass_YAxisBoxplot::InitProperties() { InitVarnikClass<TGClass_GDChartAxis>(GDChartAxisIdent); }
std::string TGClass_YAxisBoxplot::GetUserClassName() const { return GetResourceText(kMsgYAxis); }
void TGClass_YAxisBoxplot::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  const TGClass_GDChartAxis* axis = GDChartAxis();
  AddStatisticAxisTitleNode(*this, axis);
  if (axis != nullptr) TreeViewUI_AddChildClass(axis->GetAxisParams());
}
TGClass_GDChartAxis* TGClass_YAxisBoxplot::GDChartAxis() const {
  return ChildAs<TGClass_GDChartAxis>(*this, GDChartAxisIdent);
}

// ---- Parameter list ----

VARNIK_CLASS_DEFINE(TGClass_GDChartParameters, TG_Varnik, "TGClass_GDChartParameters")

void TGClass_GDChartParameters::InitProperties() { LoadClassCollection(TGClass_GDChartParameter::StaticVarnikClass()); }
std::string TGClass_GDChartParameters::GetUserClassName() const { return GetResourceText(kMsgParameters); }

void TGClass_GDChartParameters::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so the settings below must follow it to take effect.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.CollectionClass = &TGClass_GDChartParameter::StaticVarnikClass();
  options.HintRes = kMsgParameters;
  // The list may be emptied completely, so users of FirstParameter have to expect null.
  options.MinItemCount = 0;
}

TGClass_GDChartParameter* TGClass_GDChartParameters::Parameter(std::int32_t AIndex) const {
  // The range check is what makes Parameter(0) on an empty list return null.
  return AIndex < 0 || AIndex >= Count() ? nullptr : MemberAs<TGClass_GDChartParameter>(*this, AIndex);
}

// ---- Box plot ----

VARNIK_CLASS_DEFINE(TGClass_GDChartBoxplot, TG_Varnik, "TGClass_GDChartBoxplot")

void TGClass_GDChartBoxplot::InitProperties() {
  InitVarnikClass<TGClass_GDChartDataSource>(GDChartDataSourceIdent);
  // The result is kept for AfterInitProperties, which uses it to tell a new X axis from a loaded
  // one. It has to come from this child, as the presets concern the X axis alone.
  FWasInitialized = InitVarnikClass<TGClass_XAxisBoxplot>(XAXisBoxplotIdent);
  InitVarnikClass<TGClass_YAxisBoxplot>(YAXisBoxplotIdent);
  InitVarnikClass<TGClass_GDTimeAxisRange>(GDTimeAxisRangeIdent);
  InitVarnikClass<TGClass_GDChartParameters>(GDChartParametersIdent);
}

void TGClass_GDChartBoxplot::InitRuntime() {
  FRun.Clear();
  ResetStatistics();
}

void TGClass_GDChartBoxplot::FreeRuntime() { FSymbolValues.clear(); }

// The presets go to a new chart only: a loaded X axis keeps its stored scale.
void TGClass_GDChartBoxplot::AfterInitProperties() {
  if (FWasInitialized) {
    const TGClass_XAxisBoxplot* xPart = XAXisBoxplot();
    if (TGClass_ValueAxisParams* x = StatisticAxisParams(xPart != nullptr ? xPart->GDChartAxis() : nullptr)) {
      // The chart defaults come first, because the calls after them override part of what they
      // set.
      x->PrepareForCharts();
      x->SetCutDec(true);
      x->SetUserRange(true);
      x->SetLogScale(false);
      // The fixed range 0 to 1 is the one PrepareCategoriesLabels places its titles in; another
      // range would shift the labels.
      x->SetUserVon(0);
      x->SetUserBis(1);
      x->SetAnzahlHaupt(0);
      x->SetAnzahlTeil(0);
      x->SetDecimals(0);
    }
  }
  // Independent of FWasInitialized: a loaded chart with an empty list gets a parameter as well.
  if (TGClass_GDChartParameters* parameters = GDChartParameters(); parameters != nullptr && parameters->Count() == 0)
    parameters->AddClassToCollection(TGClass_GDChartParameter::StaticVarnikClass());
}

std::string TGClass_GDChartBoxplot::GetUserClassName() const { return GetResourceText(kMsgBoxplot); }

void TGClass_GDChartBoxplot::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_AddChildClass(GDChartDataSource());
  // The first parameter hangs directly below the chart, without a node for the list, since it is
  // the only one evaluated.
  TreeViewUI_AddChildClass(FirstParameter());
  TreeViewUI_AddChildClass(GDTimeAxisRange());
  TreeViewUI_AddChildClass(XAXisBoxplot());
  TreeViewUI_AddChildClass(YAXisBoxplot());
}

TGClass_GDChartDataSource* TGClass_GDChartBoxplot::GDChartDataSource() const {
  return ChildAs<TGClass_GDChartDataSource>(*this, GDChartDataSourceIdent);
}
TGClass_XAxisBoxplot* TGClass_GDChartBoxplot::XAXisBoxplot() const {
  return ChildAs<TGClass_XAxisBoxplot>(*this, XAXisBoxplotIdent);
}
TGClass_YAxisBoxplot* TGClass_GDChartBoxplot::YAXisBoxplot() const {
  return ChildAs<TGClass_YAxisBoxplot>(*this, YAXisBoxplotIdent);
}
TGClass_GDTimeAxisRange* TGClass_GDChartBoxplot::GDTimeAxisRange() const {
  return ChildAs<TGClass_GDTimeAxisRange>(*this, GDTimeAxisRangeIdent);
}
TGClass_GDChartParameters* TGClass_GDChartBoxplot::GDChartParameters() const {
  return ChildAs<TGClass_GDChartParameters>(*this, GDChartParametersIdent);
}
TGClass_GDChartParameter* TGClass_GDChartBoxplot::FirstParameter() const {
  const TGClass_GDChartParameters* parameters = GDChartParameters();
  return parameters != nullptr ? parameters->Parameter(0) : nullptr;
}

void TGClass_GDChartBoxplot::AddToResultTable(const TGClass_Table& ATable) { FRun.AppendValues(ATable); }

bool TGClass_GDChartBoxplot::UpdateTimeStamps(double AStart, double AEnd, double& AFinalRangeStart,
                                              double& AFinalRangeEnd) {
  return FRun.UpdateTimeStamps(GDTimeAxisRange(), AStart, AEnd, AFinalRangeStart, AFinalRangeEnd);
}

void TGClass_GDChartBoxplot::ClearElementPictures() {
  FRun.Clear();
  FSymbolValues.clear();
}

void TGClass_GDChartBoxplot::ResetStatistics() {
  FSymbolValues.clear();
  // NaN marks figures not calculated yet; 0 would not do, being a possible quartile.
  FQuantile25 = FQuantile50 = FQuantile75 = FWhiskerTop = FWhiskerBottom = std::nan("");
}

void TGClass_GDChartBoxplot::GetUsedDatTypes(TStringList& List) const {
  const TGClass_GDChartParameter* parameter = FirstParameter();
  StatisticChartUsedDatTypes(parameter != nullptr ? parameter->Formula() : std::string(), List);
}

void TGClass_GDChartBoxplot::PrepareCategoriesLabels() {
  const TGClass_XAxisBoxplot* xPart = XAXisBoxplot();
  TGClass_ValueAxisParams* x = StatisticAxisParams(xPart != nullptr ? xPart->GDChartAxis() : nullptr);
  const TGClass_GDChartParameters* parameters = GDChartParameters();
  if (x == nullptr) return;
  // ClearCategoriesLabels makes the list and leaves its three blank labels: emptied here.
  x->ClearCategoriesLabels();
  x->CategorieLabels()->FreeAll();
  const std::int32_t m = parameters != nullptr ? parameters->Count() : 0;
  // Dividing by m + 1 keeps the titles off both edges: one parameter sits at 0.5, three sit at
  // 0.25, 0.5 and 0.75. k counts from 1 but Parameter from 0, and a missing parameter leaves its
  // place blank without moving the others.
  for (std::int32_t k = 1; k <= m; ++k)
    if (const TGClass_GDChartParameter* parameter = parameters->Parameter(k - 1))
      x->CategorieLabels()->AddLabel(static_cast<double>(k) / (m + 1), parameter->Title());
}

void TGClass_GDChartBoxplot::Calculate() {
  if (!FRun.ElementPicturesCleared) return;
  const std::size_t n = static_cast<std::size_t>(FRun.ResultTable().GetRecordCount());
  // The flag stays set on this path, so a later call tries again once more values have arrived.
  if (n < kMinValues) {
    FRun.AddInsufficientValues(n);
    return;
  }
  std::vector<double> v;
  v.reserve(n);
  for (const TStatisticChartRun::TSortedValue& sorted : FRun.SortedValues()) v.push_back(sorted.Value);
  FSymbolValues.clear();
  // Example with 1, 10, 11, 12, 13, 14, 15, 16, 40: the outer quartiles are (11 + 12) / 2 = 11.5
  // and (15 + 16) / 2 = 15.5. The interquartile range of 4 puts the fences at 5.5 and 21.5, so the
  // whiskers end at 10 and 16, and 1 and 40 become outliers.
  FQuantile25 = Quantile(v, 0.25);
  FQuantile50 = Quantile(v, 0.5);
  FQuantile75 = Quantile(v, 0.75);
  const double iqr = FQuantile75 - FQuantile25;
  const double lowerFence = FQuantile25 - kFenceFactor * iqr;
  const double upperFence = FQuantile75 + kFenceFactor * iqr;
  // Rising from the smallest value, each one below the fence is an outlier and the first one not
  // below it ends the whisker. A value exactly on the fence still belongs to the whisker.
  for (const double value : v) {
    if (CompareFloatNaN(value, lowerFence, 0) >= 0) {
      FWhiskerBottom = value;
      break;
    }
    FSymbolValues.push_back(value);
  }
  // The same walk from the top down, appending to the list the first loop began; this gives
  // SymbolValues its order.
  for (auto it = v.rbegin(); it != v.rend(); ++it) {
    if (CompareFloatNaN(*it, upperFence, 0) <= 0) {
      FWhiskerTop = *it;
      break;
    }
    FSymbolValues.push_back(*it);
  }
  const TGClass_YAxisBoxplot* yPart = YAXisBoxplot();
  TGClass_ValueAxisParams* y = StatisticAxisParams(yPart != nullptr ? yPart->GDChartAxis() : nullptr);
  // A range set by the user is left alone. Otherwise the axis starts at 0 unless there are
  // negative values: a smallest value of 3 gives 0, one of -4 gives -4. Outliers are included,
  // because the ends of the sorted list are used and not the whiskers.
  if (y != nullptr && !y->UserRange()) y->SetGesamtMinMax(std::min(v.front(), 0.0), v.back(), true);
  // Set last, so that only a completed evaluation blocks the next call.
  FRun.ElementPicturesCleared = false;
}

void ProvideBoxplotClasses() {
  ProvideVarnikClass(kGDChartParametersClassID, TGClass_GDChartParameters::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideVarnikClass(kXAxisBoxplotClassID, TGClass_XAxisBoxplot::StaticVarnikClass(), {.ImageIndex = 124});
  ProvideVarnikClass(kYAxisBoxplotClassID, TGClass_YAxisBoxplot::StaticVarnikClass(), {.ImageIndex = 7});
  ProvideVarnikClass(kGDChartBoxplotClassID, TGClass_GDChartBoxplot::StaticVarnikClass(), {.ImageIndex = 551});
  // The numbers in these attribute lists are the item idents of the header's enums and have to
  // change together with them.
  RegisterVarnikAttributes(TGClass_XAxisBoxplot::StaticVarnikClass(), {{1, "GDChartAxis", "TGClass_GDChartAxis"}});
  RegisterVarnikAttributes(TGClass_YAxisBoxplot::StaticVarnikClass(), {{1, "GDChartAxis", "TGClass_GDChartAxis"}});
  RegisterVarnikAttributes(TGClass_GDChartBoxplot::StaticVarnikClass(),
                           {{1, "GDChartDataSource", "TGClass_GDChartDataSource"},
                            {2, "XAXisBoxplot", "TGClass_XAxisBoxplot"},
                            {3, "YAXisBoxplot", "TGClass_YAxisBoxplot"},
                            {4, "GDTimeAxisRange", "TGClass_GDTimeAxisRange"},
                            {5, "GDChartParameters", "TGClass_GDChartParameters"}});
}

}  // namespace varnik
