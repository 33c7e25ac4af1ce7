// The Schoeller chart's classes: items and defaults, the localised texts and their migration,
// the axis presets of a new chart, the X axis by the parameter count and its category labels.
#include "charts/types/SchoellerChart.h"

#include <memory>
#include <utility>

#include "charts/ChartDefinition.h"
#include "charts/ChartTypeHooks.h"
#include "charts/types/ChartAxisPresets.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/MacroText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"

namespace varnik {

namespace {

constexpr std::uint32_t kParamsFrameOption = 1;

// Finds the chart definition around an object. A parameter or list that stands outside a chart
// gets null, and callers then skip the notification.
TGClass_GDChartParams* EnclosingChartParams(const TG_Varnik& AObject) {
  return AObject.GetParentClass<TGClass_GDChartParams>();
}

// The chart definition's question after its parameter list changed.
class TSchoellerChartTypeOperations final : public IChartTypeOperations {
 public:
  // Takes ownership of the operations that were registered before. The pointer may be null, which
  // is why the forwarding methods test it.
  explicit TSchoellerChartTypeOperations(std::unique_ptr<IChartTypeOperations> AOthers) : FOthers(std::move(AOthers)) {}
  // This question does not concern the Schoeller chart, so it is passed on unchanged; without
  // earlier operations it has no effect.
  void SetTimeLineYAxisScaleForStackPercent(TG_Varnik& ATimeLineChart, bool AGetOldScale) const override {
    if (FOthers) FOthers->SetTimeLineYAxisScaleForStackPercent(ATimeLineChart, AGetOldScale);
  }
  // The one question answered here. The chart definition passes a plain TG_Varnik, and the cast
  // sorts out objects of other classes, for which nothing happens.
  void SetSchoellerXAxis(TG_Varnik& ASchoellerChart) const override {
    if (auto* chart = dynamic_cast<TGClass_GDChartSchoeller*>(&ASchoellerChart)) chart->SetXAxis();
  }
  // Forwarded like the time line question. Without earlier operations the answer is an empty list
  // rather than an error.
  std::vector<TChartWorldPoint> RegressionTextPositions(const TG_Varnik& ATimeLineDrawSeries) const override {
    return FOthers ? FOthers->RegressionTextPositions(ATimeLineDrawSeries) : std::vector<TChartWorldPoint>{};
  }

 private:
  std::unique_ptr<IChartTypeOperations> FOthers;
};

}  // namespace

// ---- 899 ----

VARNIK_CLASS_DEFINE(TGClass_SchoellerChartParam, TG_Varnik, "TGClass_SchoellerChartParam")

void TGClass_SchoellerChartParam::InitProperties() {
  // Formula and Title are plain strings. The language list is a separate child, and Title and
  // SetTitle hand both the plain item and the list to the localisation helpers.
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Title_LocalizeStringsIdent, 1);
}

void TGClass_SchoellerChartParam::InitRuntime() {
  TG_Varnik::InitRuntime();
  // Clears the value of the last sample, so that a parameter starts from 0 whenever its run-time
  // state is set up again.
  RuntimeValue = 0;
}

void TGClass_SchoellerChartParam::AfterInitProperties() {
  // The base class finishes its own step before the title is carried over, so the migration works
  // on completed items.
  TG_Varnik::AfterInitProperties();
  CarryPlainTitle(*this, TitleIdent, Title_LocalizeStrings());
}

std::string TGClass_SchoellerChartParam::GetUserClassName() const {
  // The string is fetched once and used both for the test and as the result, which saves a second
  // lookup in the language list.
  if (std::string title = Title(); !title.empty()) return title;
  if (std::string formula = Formula(); !formula.empty()) return formula;
  return GetResourceText(kMsgParameter);
}

std::int32_t TGClass_SchoellerChartParam::GetImageIndex() const { return PR_Parameter; }

// The parameter does not touch the axis itself. It tells the enclosing chart definition, and the
// axis is reached again through the SetSchoellerXAxis operation defined at the top.
void TGClass_SchoellerChartParam::AfterAddCollectionItem() {
  if (TGClass_GDChartParams* params = EnclosingChartParams(*this)) params->SchoellerParameterAdded();
}

TG_Varnik* TGClass_SchoellerChartParam::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

std::string TGClass_SchoellerChartParam::Title() const {
  return LocalizedTitle(*this, TitleIdent, Title_LocalizeStrings());
}

// Writes through the same plain item and language list that Title reads. Setting TitleIdent
// directly would bypass the list.
void TGClass_SchoellerChartParam::SetTitle(std::string_view value) {
  SetLocalizedTitle(*this, TitleIdent, Title_LocalizeStrings(), value);
}

TGClass_LocalizeStrings* TGClass_SchoellerChartParam::Title_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, Title_LocalizeStringsIdent);
}

// ---- 900 ----

VARNIK_CLASS_DEFINE(TGClass_SchoellerChartParams, TG_Varnik, "TGClass_SchoellerChartParams")

void TGClass_SchoellerChartParams::InitProperties() {
  LoadClassCollection(TGClass_SchoellerChartParam::StaticVarnikClass());
}

std::string TGClass_SchoellerChartParams::GetUserClassName() const { return GetResourceText(kMsgParameterList); }

std::int32_t TGClass_SchoellerChartParams::GetImageIndex() const { return PR_Parameters; }

// The base class fills the options first and the assignments then replace single fields; in the
// other order the base could overwrite them.
void TGClass_SchoellerChartParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SchoellerChartParam::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kParamsFrameOption);
  options.HintRes = kMsgDoubleClickToEdit;
  // The list may be emptied completely, so the code that uses it has to cope with a count of 0, as
  // ParamCount and PrepareCategoriesLabels do.
  options.MinItemCount = 0;
}

// Passes the deletion on to the chart definition with the class ID of the removed item. A list
// outside a chart has no axis to adjust and does nothing.
void TGClass_SchoellerChartParams::AfterDeleteCollectionItem(std::uint16_t ItemClassGUID) {
  if (TGClass_GDChartParams* params = EnclosingChartParams(*this)) params->AfterDeleteCollectionItem(ItemClassGUID);
}

// An index outside 0 to Count() - 1 gives null instead of reaching into the collection, so callers
// can loop and test the pointer.
TGClass_SchoellerChartParam* TGClass_SchoellerChartParams::Param(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_SchoellerChartParam>(*this, index);
}

// AList is added to and not cleared, so one list can collect the prefixes of several charts.
void TGClass_SchoellerChartParams::GetUsedDatTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < ParamCount(); ++i)
    if (const TGClass_SchoellerChartParam* param = Param(i)) CollectMacroTablePrefixes(param->Formula(), AList);
}

// ---- 901 ----

VARNIK_CLASS_DEFINE(TGClass_GDChartSchoeller, TG_Varnik, "TGClass_GDChartSchoeller")

void TGClass_GDChartSchoeller::InitProperties() {
  InitVarnikClass<TGClass_SchoellerChartParams>(SchoellerChartParamsIdent, 3);
  // Remembers whether the X axis object was made new. AfterInitProperties runs later and could not
  // tell a new axis from a loaded one without this flag.
  FWasInitialized = InitVarnikClass<TGClass_ValueAxisParams>(ValueAxisParamsXIdent);
  InitVarnikClass<TGClass_ValueAxisParams>(ValueAxisParamsYIdent, 4);
  // A new chart starts and ends on the axis, so its first category sits at 0. Loaded flags are
  // kept, because the default depends on the result of InitProperty.
  if (InitProperty<TG_PropertyByte>(StartOnAxisIdent)) SetStartOnAxis(true);
  if (InitProperty<TG_PropertyByte>(EndOnAxisIdent)) SetEndOnAxis(true);
  InitProperty<TG_PropertyString>(XAxisLabelIdent);
  InitProperty<TG_PropertyString>(YAxisLabelIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(XAxisLabel_LocalizeStringsIdent, 1);
  InitVarnikClass<TGClass_LocalizeStrings>(YAxisLabel_LocalizeStringsIdent, 2);
}

void TGClass_GDChartSchoeller::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  CarryPlainTitle(*this, XAxisLabelIdent, XAxisLabel_LocalizeStrings());
  CarryPlainTitle(*this, YAxisLabelIdent, YAxisLabel_LocalizeStrings());
  // The labels above are migrated for loaded charts too, but the presets below must not run for
  // them, since they would replace the axis settings from the file.
  if (!FWasInitialized) return;
  if (TGClass_ValueAxisParams* x = ValueAxisParamsX()) PresetChartTypeAxis(*x, false, 0, 1, 0, 0);
  if (TGClass_ValueAxisParams* y = ValueAxisParamsY()) PresetChartTypeAxis(*y, true, 0.1, 100, 2, 8);
}

std::string TGClass_GDChartSchoeller::GetUserClassName() const { return GetResourceText(kMsgSchoellerDiagram); }

std::int32_t TGClass_GDChartSchoeller::GetImageIndex() const { return PR_Schoeller; }

TGClass_SchoellerChartParams* TGClass_GDChartSchoeller::SchoellerChartParams() const {
  return ChildAs<TGClass_SchoellerChartParams>(*this, SchoellerChartParamsIdent);
}
TGClass_ValueAxisParams* TGClass_GDChartSchoeller::ValueAxisParamsX() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, ValueAxisParamsXIdent);
}
TGClass_ValueAxisParams* TGClass_GDChartSchoeller::ValueAxisParamsY() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, ValueAxisParamsYIdent);
}
TGClass_LocalizeStrings* TGClass_GDChartSchoeller::XAxisLabel_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, XAxisLabel_LocalizeStringsIdent);
}
TGClass_LocalizeStrings* TGClass_GDChartSchoeller::YAxisLabel_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, YAxisLabel_LocalizeStringsIdent);
}

// The four label methods pair a plain item with its own language list. X uses XAxisLabelIdent and
// Y uses YAxisLabelIdent, and mixing the pairs would show one axis's text on the other.
std::string TGClass_GDChartSchoeller::GetXAxisLabel() const {
  return LocalizedTitle(*this, XAxisLabelIdent, XAxisLabel_LocalizeStrings());
}
void TGClass_GDChartSchoeller::SetXAxisLabel(std::string_view value) {
  SetLocalizedTitle(*this, XAxisLabelIdent, XAxisLabel_LocalizeStrings(), value);
}
std::string TGClass_GDChartSchoeller::GetYAxisLabel() const {
  return LocalizedTitle(*this, YAxisLabelIdent, YAxisLabel_LocalizeStrings());
}
void TGClass_GDChartSchoeller::SetYAxisLabel(std::string_view value) {
  SetLocalizedTitle(*this, YAxisLabelIdent, YAxisLabel_LocalizeStrings(), value);
}

// A missing list counts as 0 parameters. PrepareCategoriesLabels relies on this, because its loop
// then does not run and the null list is not dereferenced.
std::int32_t TGClass_GDChartSchoeller::ParamCount() const {
  const TGClass_SchoellerChartParams* params = SchoellerChartParams();
  return params != nullptr ? params->ParamCount() : 0;
}

// Takes the count and both flags as they are at the time of the call. Changing a flag through its
// setter does not update the axis, so this has to be called afterwards.
void TGClass_GDChartSchoeller::SetXAxis() {
  if (TGClass_ValueAxisParams* x = ValueAxisParamsX()) x->SetAxisCategories(ParamCount(), StartOnAxis(), EndOnAxis());
}

// With both flags off and three parameters, the labels are an empty one at 0, the titles at 1, 2
// and 3, and an empty one at 4. With both flags on, the titles are at 0, 1 and 2 and no empty
// label is added.
void TGClass_GDChartSchoeller::PrepareCategoriesLabels() {
  TGClass_ValueAxisParams* x = ValueAxisParamsX();
  if (x == nullptr || x->CategorieLabels() == nullptr) return;
  TCategorieLabels& labels = *x->CategorieLabels();
  // The labels belong to the axis and survive between drawings. Without this step each repaint
  // would add another full set.
  labels.FreeAll();
  if (!StartOnAxis()) labels.AddLabel(0, "");
  // v is the category position in axis units. Starting at 1 leaves position 0 to the empty label
  // added above.
  double v = StartOnAxis() ? 0 : 1;
  const TGClass_SchoellerChartParams* params = SchoellerChartParams();
  for (std::int32_t i = 0; i < ParamCount(); ++i, v += 1) {
    const TGClass_SchoellerChartParam* param = params->Param(i);
    labels.AddLabel(x->NormiereEinzelWert(v), param != nullptr ? param->Title() : std::string());
  }
  // v already stands one past the last title here. It is advanced after the label is placed, so
  // the extra label further down cannot land on the same position.
  if (!EndOnAxis()) {
    labels.AddLabel(x->NormiereEinzelWert(v), "");
    v += 1;
  }
  // A single label would leave the axis without its other end.
  if (labels.Count() == 1) labels.AddLabel(x->NormiereEinzelWert(v), "");
}

// Offers the classes and their items first and then installs the chart type operations. The early
// return near the end therefore skips only the installation, not the class registration.
void ProvideSchoellerChartClasses() {
  ProvideVarnikClass(kSchoellerChartParamClassID, TGClass_SchoellerChartParam::StaticVarnikClass(),
                     {.HelpClassID = 7158});
  ProvideVarnikClass(kSchoellerChartParamsClassID, TGClass_SchoellerChartParams::StaticVarnikClass(),
                     {.HelpClassID = 7157});
  ProvideVarnikClass(kGDChartSchoellerClassID, TGClass_GDChartSchoeller::StaticVarnikClass(), {.HelpClassID = 7156});
  RegisterVarnikAttributes(TGClass_SchoellerChartParam::StaticVarnikClass(),
                           {{1, "Formula", "TG_PropertyString"}, {2, "Title", "TG_PropertyString"},
                            {3, "Title_LocalizeStrings", "TGClass_LocalizeStrings"}});
  // A list registers the class of its members under number 0, while named items count from 1.
  RegisterVarnikAttributes(TGClass_SchoellerChartParams::StaticVarnikClass(),
                           {{0, "SchoellerChartParam", "TGClass_SchoellerChartParam"}});
  RegisterVarnikAttributes(
      TGClass_GDChartSchoeller::StaticVarnikClass(),
      {{1, "SchoellerChartParams", "TGClass_SchoellerChartParams"}, {2, "ValueAxisParamsX", "TGClass_ValueAxisParams"},
       {3, "ValueAxisParamsY", "TGClass_ValueAxisParams"}, {4, "StartOnAxis", "TG_PropertyBoolean"},
       {5, "EndOnAxis", "TG_PropertyBoolean"}, {6, "XAxisLabel", "TG_PropertyString"},
       {7, "YAxisLabel", "TG_PropertyString"}, {8, "XAxisLabel_LocalizeStrings", "TGClass_LocalizeStrings"},
       {9, "YAxisLabel_LocalizeStrings", "TGClass_LocalizeStrings"}});
  // Guards against a second call. Without it the Schoeller operations would be wrapped in another
  // copy of themselves each time.
  if (dynamic_cast<const TSchoellerChartTypeOperations*>(&ChartTypeHooks()) != nullptr) return;
  // The inner call registers null and hands back the operations in force until now. They become
  // the fallback of the new object, which the outer call then registers, so earlier chart types
  // keep their answers.
  RegisterChartTypeOperations(
      std::make_unique<TSchoellerChartTypeOperations>(RegisterChartTypeOperations(nullptr)));
}

}  // namespace varnik
