// The field actions of a measurement-value event and their collection.
#include "catalogues/measurements/EventFieldActions.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

// Pairs a destination field with the value it is to receive and keeps such pairs in a collection.
// AddAction creates and fills a pair, Action reads one back by index, and the display text is
// derived from the two strings on each call. ProvideEventFieldActionClasses registers both classes
// and the names of their items.
VARNIK_CLASS_DEFINE(TGClass_EventFieldAction, TG_Varnik, "TGClass_EventFieldAction")
VARNIK_CLASS_DEFINE(TGClass_EventFieldActions, TG_Varnik, "TGClass_EventFieldActions")

void TGClass_EventFieldAction::InitProperties() {
  InitProperty<TG_PropertyString>(EventDestFieldIdent);
  InitProperty<TG_PropertyString>(EventValueIdent);
}

// Field "Status" with value "2" reads "Status --> 2". While either part is empty, a general
// resource text stands in, so a half-filled action never shows a dangling arrow.
std::string TGClass_EventFieldAction::GetUserClassName() const {
  const std::string field = EventDestField();
  const std::string value = EventValue();
  if (field.empty() || value.empty()) return GetResourceText(kMsgDataField);
  return field + " --> " + value;
}

void TGClass_EventFieldActions::InitProperties() { LoadClassCollection(TGClass_EventFieldAction::StaticVarnikClass()); }

std::string TGClass_EventFieldActions::GetUserClassName() const { return GetResourceText(kMsgDataFields); }

// The base class runs first; the settings below replace its choices. A minimum count of 0 allows
// an empty collection.
void TGClass_EventFieldActions::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_EventFieldAction::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.HintRes = 0;
  options.MinItemCount = 0;
}

TGClass_EventFieldAction* TGClass_EventFieldActions::Action(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_EventFieldAction>(*this, index);
}

// Appends without checking for an action on the same field. The reference is to the member held by
// the collection.
TGClass_EventFieldAction& TGClass_EventFieldActions::AddAction(std::string_view AField, std::string_view AValue) {
  auto& action =
      static_cast<TGClass_EventFieldAction&>(*AddClassToCollection(TGClass_EventFieldAction::StaticVarnikClass()));
  action.SetEventDestField(AField);
  action.SetEventValue(AValue);
  return action;
}

void ProvideEventFieldActionClasses() {
  ProvideVarnikClass(kEventFieldActionClassID, TGClass_EventFieldAction::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kEventFieldActionsClassID, TGClass_EventFieldActions::StaticVarnikClass(), {.ImageIndex = 132});
  RegisterVarnikAttributes(TGClass_EventFieldAction::StaticVarnikClass(),
                           {{1, "EventDestField", "TG_PropertyString"}, {2, "EventValue", "TG_PropertyString"}});
  // Ident 0 names the member class of the collection rather than a numbered item.
  RegisterVarnikAttributes(TGClass_EventFieldActions::StaticVarnikClass(),
                           {{0, "EventFieldAction", "TGClass_EventFieldAction"}});
}

}  // namespace varnik
