// The value events and their band and limit checks. No server path assigns a handler: the
// checks run and fire nothing, so a render never writes measurement data. A writer, when one
// comes, checks the user's write right and the fields against the data type's structure.
#include "charts/regression/ValueEvents.h"

#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/EventFieldActions.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "database/model/Database.h"
#include "graphics/elements/ElementInterfaces.h"

namespace varnik {

namespace {


}  // namespace

// Decides whether a checked value raises the events configured for it and hands each hit to the
// owner's callback. An event contributes its trigger, a destination data type and a name=value
// list built from its field actions. Both checks of the collection walk the events through
// ForEachFiringEvent, which drops events without field entries, and then compare the value with
// the band or the limit. Nothing is stored here; the effect of a hit is up to the callback.
VARNIK_CLASS_DEFINE(TGClass_RegressionMesValueEvent, TG_Varnik, "TGClass_RegressionMesValueEvent")
VARNIK_CLASS_DEFINE(TGClass_RegressionMesValueEvents, TG_Varnik, "TGClass_RegressionMesValueEvents")

void TGClass_RegressionMesValueEvent::InitProperties() {
  // Remembers whether the trigger property was newly created, which AfterInitProperties needs to
  // tell a fresh event from one with a stored trigger.
  FNewCreated = InitProperty<TG_PropertyByte>(EventTriggerIdent);
  InitProperty<TG_PropertyString>(EventDestDataTypeIdent);
  InitVarnikClass<TGClass_EventFieldActions>(EventFieldActionsIdent, 1);
}

void TGClass_RegressionMesValueEvent::AfterInitProperties() {
  // A loaded event keeps its stored trigger; the defaults below apply to new events only.
  if (!FNewCreated) return;
  if (GetParentClass(kGDTimeLineRegressionClassID) != nullptr || GetParentClass(kGDTimeLineGeneratorClassID) != nullptr)
    SetEventTrigger(mvet_OnExceedOrBelow);
  // Runs last, so a checked fixed line wins if both kinds of parent are found. Its limit check
  // ignores mvet_OnExceedOrBelow, so an event with that trigger would stay silent there.
  if (GetParentClass(kGDTimeLineCheckedFixedLineClassID) != nullptr) SetEventTrigger(mvet_OnExceed);
}

std::string TGClass_RegressionMesValueEvent::GetUserClassName() const { return GetResourceText(kMsgEvent); }

TGClass_EventFieldActions* TGClass_RegressionMesValueEvent::GetEventFieldActions() const {
  return ChildAs<TGClass_EventFieldActions>(*this, EventFieldActionsIdent);
}

void TGClass_RegressionMesValueEvent::GetPossibleDataTypes(TStringList& AList) const {
  IVarnikObjectFrame* frame = nullptr;
  if (!ParentSupports(frame)) return;
  const auto* database = dynamic_cast<const TGClass_Database*>(frame->GetDATA_Database());
  if (database == nullptr) return;
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*database);
  if (description == nullptr) return;
  std::vector<TGClass_MeasurementDataType*> dataTypes;
  // Only the names in AList are wanted; the parallel vector of data types is dropped on return.
  description->GUI_BuildDataTypesList(std::string_view(), AList, dataTypes, TDataTypeListOptions{});
}

void TGClass_RegressionMesValueEvent::PrepareFieldValueList(TStringList& AList) const {
  // ForEachFiringEvent passes the same list for one event after another, so entries of the
  // previous event must go first, even when this event has no actions.
  AList.Clear();
  const TGClass_EventFieldActions* actions = GetEventFieldActions();
  if (actions == nullptr) return;
  for (std::int32_t i = 0; i < actions->ActionCount(); ++i)
    if (const TGClass_EventFieldAction* action = actions->Action(i))
      AList.SetValue(action->EventDestField(), action->EventValue());
}

void TGClass_RegressionMesValueEvents::InitProperties() {
  LoadClassCollection(TGClass_RegressionMesValueEvent::StaticVarnikClass());
}

std::string TGClass_RegressionMesValueEvents::GetUserClassName() const { return GetResourceText(kMsgEvents); }

void TGClass_RegressionMesValueEvents::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_RegressionMesValueEvent::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.HintRes = 0;
  options.MinItemCount = 0;
}

TGClass_RegressionMesValueEvent* TGClass_RegressionMesValueEvents::Event(std::int32_t index) const {
  // The range is checked before the member is fetched, so callers may pass an index they have not
  // checked.
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_RegressionMesValueEvent>(*this, index);
}

TGClass_RegressionMesValueEvent& TGClass_RegressionMesValueEvents::AddEvent() {
  return static_cast<TGClass_RegressionMesValueEvent&>(
      *AddClassToCollection(TGClass_RegressionMesValueEvent::StaticVarnikClass()));
}

void TGClass_RegressionMesValueEvents::ForEachFiringEvent(
    const std::function<void(const TGClass_RegressionMesValueEvent&, const TStringList&)>& AAction) const {
  TStringList values;
  for (std::int32_t i = 0; i < EventCount(); ++i) {
    const TGClass_RegressionMesValueEvent* event = Event(i);
    if (event == nullptr) continue;
    // The list is refilled on each pass. A callback that needs the values after it returns has to
    // copy them.
    event->PrepareFieldValueList(values);
    if (values.Count() > 0) AAction(*event, values);
  }
}

void TGClass_RegressionMesValueEvents::CheckAndFireEvents(double ACheckValue, double AHighValue, double ALowValue,
                                                          std::int32_t ASMPID, bool AHighBandCheck,
                                                          bool ALowBandCheck,
                                                          const TValueCheckEvent& AValueCheckEvent) const {
  // Without a handler the work ends here, before any field list is built.
  if (!AValueCheckEvent) return;
  // With high 10 and low 5, the value 12 is above, 3 is below, 7 is inside, and 10 or 5 is none of
  // the three. A NaN value or bound makes its comparisons false and so fires nothing through them.
  const bool above = AHighBandCheck && ACheckValue > AHighValue;
  const bool below = ALowBandCheck && ACheckValue < ALowValue;
  // Inside needs both band checks switched on; with only one of them, mvet_OnGoodValue does not
  // fire.
  const bool inside = AHighBandCheck && ACheckValue < AHighValue && ALowBandCheck && ACheckValue > ALowValue;
  ForEachFiringEvent([&](const TGClass_RegressionMesValueEvent& event, const TStringList& values) {
    const std::string dataType = event.EventDestDataType();
    switch (event.GetEventTrigger()) {
      case mvet_OnExceed:
        if (above) AValueCheckEvent(cvt_ToHigh, ASMPID, dataType, values);
        break;
      case mvet_OnBelow:
        if (below) AValueCheckEvent(cvt_ToLow, ASMPID, dataType, values);
        break;
      case mvet_OnExceedOrBelow:
        // One call at most per event. If the bounds cross, say high 5 and low 10, the value 7 is
        // both above and below and is reported as cvt_ToHigh.
        if (above || below)
          AValueCheckEvent(ACheckValue > AHighValue ? cvt_ToHigh : cvt_ToLow, ASMPID, dataType, values);
        break;
      case mvet_OnGoodValue:
        if (inside) AValueCheckEvent(cvt_GoodVal, ASMPID, dataType, values);
        break;
    }
  });
}

void TGClass_RegressionMesValueEvents::CheckAndFireEvents(double ACheckValue, double ALimitValue, std::int32_t ASMPID,
                                                          const TValueCheckEvent& AValueCheckEvent) const {
  if (!AValueCheckEvent) return;
  ForEachFiringEvent([&](const TGClass_RegressionMesValueEvent& event, const TStringList& values) {
    // Events with mvet_OnExceedOrBelow or mvet_OnGoodValue match neither branch, and a value equal
    // to the limit fires nothing.
    if (event.GetEventTrigger() == mvet_OnExceed && ACheckValue > ALimitValue)
      AValueCheckEvent(cvt_ToHigh, ASMPID, event.EventDestDataType(), values);
    else if (event.GetEventTrigger() == mvet_OnBelow && ACheckValue < ALimitValue)
      AValueCheckEvent(cvt_ToLow, ASMPID, event.EventDestDataType(), values);
  });
}

}  // namespace varnik
