// The time-line layout classes: items and defaults, the localised axis titles and the editor
// node of the time axis's portal links.
#include "charts/timeline/TimeLineChart.h"

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/layouts/ConditionalLinks.h"
#include "graphics/axes/ValueAxisParams.h"

namespace varnik {

namespace {

// A title kept twice: the text item and its list of translations, which wins when it has any.
std::string LocalizedTitle(const TG_Varnik& owner, std::int32_t textIdent, std::int32_t listIdent) {
  const auto* texts = ChildAs<TGClass_LocalizeStrings>(owner, listIdent);
  // Once the list has a single entry, the text item is no longer read here. A title written to the
  // item alone, without SetLocalizedTitle, would therefore not show.
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return owner.GetPVString(textIdent);
}

// Both places are written because LocalizedTitle may read either one. The text item takes the
// value even when the owner has no list, and the list entry keeps the new title from being hidden
// by an older translation. Only the entry of the current UI language is addressed.
void SetLocalizedTitle(TG_Varnik& owner, std::int32_t textIdent, std::int32_t listIdent, std::string_view value) {
  owner.SetPVString(textIdent, value);
  if (auto* texts = ChildAs<TGClass_LocalizeStrings>(owner, listIdent)) texts->SetString(CurrentUILanguage, value);
}

// Older files have only the text item: it becomes the current language's entry.
void AdoptPlainTitle(TG_Varnik& owner, std::int32_t textIdent, std::int32_t listIdent) {
  // The list has to be empty for anything to be adopted, and in that case LocalizedTitle falls
  // back to the text item, so title is the plain text. With the item "Time" and an empty list, the
  // list gets "Time" for the current language and answers GetTitle from then on. An empty title
  // adds no entry, and a list that already has entries is left alone.
  auto* texts = ChildAs<TGClass_LocalizeStrings>(owner, listIdent);
  const std::string title = LocalizedTitle(owner, textIdent, listIdent);
  if (texts != nullptr && texts->Count() == 0 && !title.empty()) texts->SetString(CurrentUILanguage, title);
}

}  // namespace

// ---- Time axis ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineAxis, TG_Varnik, "TGClass_GDTimeLineAxis")

void TGClass_GDTimeLineAxis::InitProperties() {
  InitProperty<TG_PropertyString>(TitleIdent);
  InitVarnikClass<TGClass_GDTimeAxisRange>(AxisRangeIdent, 2);
  InitVarnikClass<TGClass_GDTimeAxisScale>(AxisScaleIdent, 3);
  InitVarnikClass<TGClass_GDTimeAxisText>(AxisTextIdent, 4);
  InitProperty<TG_PropertyByte>(DrawUpperAxisIdent);
  InitVarnikClass<TGClass_GLConditionLinks>(ConditionLinksIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(TitleLocalizeStringsIdent, 1);
}

// The adoption reads the text item and writes the list, both set up in InitProperties, so it sits
// in this later hook and after the base class's part.
void TGClass_GDTimeLineAxis::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  AdoptPlainTitle(*this, TitleIdent, TitleLocalizeStringsIdent);
}

std::string TGClass_GDTimeLineAxis::GetUserClassName() const { return GetResourceText(kMsgTimeAxis); }

// The links exist on every axis, since InitProperties creates them, but they get a node only when
// the axis belongs to a chart element with its portal enabled. Without such an element the tree
// shows just the base class's nodes, and the links stay in the model unseen.
void TGClass_GDTimeLineAxis::TreeViewUI_CreateChildNodes() {
  TG_Varnik::TreeViewUI_CreateChildNodes();
  const auto* element = GetParentClass<TGClass_DrawGDChart>();
  TGClass_GLConditionLinks* links = GetConditionLinks();
  if (element != nullptr && links != nullptr && element->PortalEnabled()) TreeViewUI_AddChildNode(links, nullptr);
}

std::string TGClass_GDTimeLineAxis::GetTitle() const {
  return LocalizedTitle(*this, TitleIdent, TitleLocalizeStringsIdent);
}
void TGClass_GDTimeLineAxis::SetTitle(std::string_view Value) {
  SetLocalizedTitle(*this, TitleIdent, TitleLocalizeStringsIdent, Value);
}
// This getter and those below keep no pointer in the axis: they look the child up by its ident on
// every call. The distance and drawing code tests the results for null.
TGClass_GDTimeAxisRange* TGClass_GDTimeLineAxis::GetAxisRange() const {
  return ChildAs<TGClass_GDTimeAxisRange>(*this, AxisRangeIdent);
}
TGClass_GDTimeAxisScale* TGClass_GDTimeLineAxis::GetAxisScale() const {
  return ChildAs<TGClass_GDTimeAxisScale>(*this, AxisScaleIdent);
}
TGClass_GDTimeAxisText* TGClass_GDTimeLineAxis::GetAxisText() const {
  return ChildAs<TGClass_GDTimeAxisText>(*this, AxisTextIdent);
}
TGClass_GLConditionLinks* TGClass_GDTimeLineAxis::GetConditionLinks() const {
  return ChildAs<TGClass_GLConditionLinks>(*this, ConditionLinksIdent);
}
TGClass_LocalizeStrings* TGClass_GDTimeLineAxis::GetTitle_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TitleLocalizeStringsIdent);
}

// ---- Value axes ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineYAxis, TG_Varnik, "TGClass_GDTimeLineYAxis")

void TGClass_GDTimeLineYAxis::InitProperties() {
  // The default is written only when InitProperty answers true; otherwise this line leaves the
  // item's value alone. DrawTicks gets no default here, as the two sides differ in it and the
  // chart sets it for the left axis.
  if (InitProperty<TG_PropertyByte>(DrawAxisIdent)) SetDrawAxis(true);
  InitProperty<TG_PropertyByte>(DrawTicksIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  // The unchecked use of GetAxisParams relies on a true answer meaning that the child is now there
  // under AxisParamsIdent.
  if (InitVarnikClass<TGClass_ValueAxisParams>(AxisParamsIdent, 2)) GetAxisParams()->PrepareForCharts();
  InitVarnikClass<TGClass_LocalizeStrings>(TitleLocalizeStringsIdent, 1);
}

void TGClass_GDTimeLineYAxis::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  AdoptPlainTitle(*this, TitleIdent, TitleLocalizeStringsIdent);
}

std::string TGClass_GDTimeLineYAxis::GetUserClassName() const {
  return GetResourceText(IsLeftAxis() ? kMsgLeftYAxis : kMsgRightYAxis);
}

// One class serves both sides and stores no side of its own: the ident inside the owner decides.
// Ident 2 is the left axis; 3, or an axis without an owner, counts as right and takes the right
// axis's name and image. The owner's class is not checked.
bool TGClass_GDTimeLineYAxis::IsLeftAxis() const {
  return ItemOwner() != nullptr && Ident() == TGClass_GDTimeLineChart::LeftYAxisIdent;
}

std::string TGClass_GDTimeLineYAxis::GetTitle() const {
  return LocalizedTitle(*this, TitleIdent, TitleLocalizeStringsIdent);
}
void TGClass_GDTimeLineYAxis::SetTitle(std::string_view Value) {
  SetLocalizedTitle(*this, TitleIdent, TitleLocalizeStringsIdent, Value);
}
TGClass_ValueAxisParams* TGClass_GDTimeLineYAxis::GetAxisParams() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, AxisParamsIdent);
}
TGClass_LocalizeStrings* TGClass_GDTimeLineYAxis::GetTitle_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TitleLocalizeStringsIdent);
}

// An axis without parameters ignores the request, so the chart can forward it without looking
// inside.
void TGClass_GDTimeLineYAxis::SetForStackPercent(bool AGetOldScale) {
  if (TGClass_ValueAxisParams* params = GetAxisParams()) params->SetForStackPercent(AGetOldScale);
}

// ---- Chart ----

VARNIK_CLASS_DEFINE(TGClass_GDTimeLineChart, TG_Varnik, "TGClass_GDTimeLineChart")

void TGClass_GDTimeLineChart::InitProperties() {
  InitVarnikClass<TGClass_GDTimeLineAxis>(TimeAxisIdent, 1);
  // The left axis starts with ticks and the right one does not. The shared axis class cannot make
  // that difference itself, so the chart does it when it creates the child.
  if (InitVarnikClass<TGClass_GDTimeLineYAxis>(LeftYAxisIdent, 2)) GetLeftYAxis()->SetDrawTicks(true);
  InitVarnikClass<TGClass_GDTimeLineYAxis>(RightYAxisIdent, 3);
}

std::string TGClass_GDTimeLineChart::GetUserClassName() const { return GetResourceText(kMsgTimeSeriesChart); }

TGClass_GDTimeLineAxis* TGClass_GDTimeLineChart::GetTimeAxis() const {
  return ChildAs<TGClass_GDTimeLineAxis>(*this, TimeAxisIdent);
}
TGClass_GDTimeLineYAxis* TGClass_GDTimeLineChart::GetLeftYAxis() const {
  return ChildAs<TGClass_GDTimeLineYAxis>(*this, LeftYAxisIdent);
}
TGClass_GDTimeLineYAxis* TGClass_GDTimeLineChart::GetRightYAxis() const {
  return ChildAs<TGClass_GDTimeLineYAxis>(*this, RightYAxisIdent);
}

// An absent axis is skipped and does not keep the other from being rescaled.
void TGClass_GDTimeLineChart::SetYAxisScaleForStackPercent(bool AGetOldScale) {
  if (TGClass_GDTimeLineYAxis* axis = GetLeftYAxis()) axis->SetForStackPercent(AGetOldScale);
  if (TGClass_GDTimeLineYAxis* axis = GetRightYAxis()) axis->SetForStackPercent(AGetOldScale);
}

// A null definition gives null instead of being dereferenced, so callers such as
// CalcTimeLineDistances can pass GDChart() straight in and test only the result.
TGClass_GDTimeLineChart* TimeLineLayoutOf(const TGClass_GDChart* AChart) {
  return AChart != nullptr ? CachedDynamicCast<TGClass_GDTimeLineChart>(AChart->TimeLineChart()) : nullptr;
}

}  // namespace varnik
