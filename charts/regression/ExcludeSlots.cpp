// The exclusion slots of a source link, their editable table and their settings object.
#include "charts/regression/ExcludeSlots.h"

#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/text/DateText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Holds periods to leave out twice: as stored slot objects and as a table for editing.
// AfterInitProperties copies the slots into the table, and TableToClass replaces the slots with
// the table's records. Contains reads the slots, so an edit in the table takes effect after
// SaveSettings, which the settings object passes on to TableToClass. The two constants are the
// table's field positions and are shared by both directions of the copy.
constexpr std::int32_t kFromField = 0, kToField = 1;

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Regression_ExcludeTimeSlot, TG_Varnik, "TGClass_Regression_ExcludeTimeSlot")
VARNIK_CLASS_DEFINE(TGClass_Regression_ExcludeTimeSlots, TG_Varnik, "TGClass_Regression_ExcludeTimeSlots")
VARNIK_CLASS_DEFINE(TGClass_Regression_ExcludeSettings, TG_Varnik, "TGClass_Regression_ExcludeSettings")

void TGClass_Regression_ExcludeTimeSlot::InitProperties() {
  InitProperty<TG_PropertyDateTime>(StartDateTimeIdent);
  InitProperty<TG_PropertyDateTime>(EndDateTimeIdent);
}

std::string TGClass_Regression_ExcludeTimeSlot::GetUserClassName() const {
  return DateTimeToLocalOrderText(StartDateTime()) + " - " + DateTimeToLocalOrderText(EndDateTime());
}

TGClass_Regression_ExcludeTimeSlots::TGClass_Regression_ExcludeTimeSlots() = default;
TGClass_Regression_ExcludeTimeSlots::~TGClass_Regression_ExcludeTimeSlots() = default;

void TGClass_Regression_ExcludeTimeSlots::InitProperties() {
  LoadClassCollection(TGClass_Regression_ExcludeTimeSlot::StaticVarnikClass());
}

// Leaves no table behind, so that AfterInitProperties builds a new one from the loaded slots.
void TGClass_Regression_ExcludeTimeSlots::InitRuntime() { FTimeSlotTable.reset(); }

void TGClass_Regression_ExcludeTimeSlots::FreeRuntime() { FTimeSlotTable.reset(); }

void TGClass_Regression_ExcludeTimeSlots::AfterInitProperties() {
  // An existing table is kept with its edits. From its creation on it is the working copy:
  // TableToClass replaces all slots with its records, including a slot that AddSlot put in
  // meanwhile.
  if (FTimeSlotTable != nullptr) return;
  FTimeSlotTable = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs& fields = *FTimeSlotTable->GetFieldDefs();
  // The fields are added in the order of kFromField and kToField; swapping the two calls would
  // exchange the bounds in both copy directions.
  fields.AddTimeStampFieldDef(GetResourceText(kMsgFromLower), GetResourceText(kMsgFromLower));
  fields.AddTimeStampFieldDef(GetResourceText(kMsgToLower), GetResourceText(kMsgToLower));
  for (std::int32_t i = 0; i < SlotCount(); ++i) {
    const TGClass_Regression_ExcludeTimeSlot* slot = Slot(i);
    TGClass_Record* record = FTimeSlotTable->AppendRecord();
    if (slot == nullptr || record == nullptr) continue;
    record->SetValueTimeStamp(kFromField, slot->StartDateTime());
    record->SetValueTimeStamp(kToField, slot->EndDateTime());
  }
}

void TGClass_Regression_ExcludeTimeSlots::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Regression_ExcludeTimeSlot::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = 0;
  options.MinItemCount = 0;
}

TGClass_Regression_ExcludeTimeSlot* TGClass_Regression_ExcludeTimeSlots::Slot(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_Regression_ExcludeTimeSlot>(*this, index);
}

TGClass_Regression_ExcludeTimeSlot& TGClass_Regression_ExcludeTimeSlots::AddSlot(double AStart, double AEnd) {
  // The downcast relies on the collection having just created an object of exactly this class.
  auto& slot = static_cast<TGClass_Regression_ExcludeTimeSlot&>(
      *AddClassToCollection(TGClass_Regression_ExcludeTimeSlot::StaticVarnikClass()));
  // The bounds are stored as given. With AStart later than AEnd the slot contains no time at all,
  // so callers pass them in order, as TableToClass does after its swap.
  slot.SetStartDateTime(AStart);
  slot.SetEndDateTime(AEnd);
  return slot;
}

bool TGClass_Regression_ExcludeTimeSlots::Contains(double ADateTime) const {
  // The slots need no sorting and may overlap, since the first hit decides; an empty collection
  // excludes nothing.
  for (std::int32_t i = 0; i < SlotCount(); ++i)
    if (const TGClass_Regression_ExcludeTimeSlot* slot = Slot(i); slot != nullptr && slot->Contains(ADateTime))
      return true;
  return false;
}

void TGClass_Regression_ExcludeTimeSlots::TableToClass() {
  // Without a table there is nothing to take over, and the stored slots stay as they are instead
  // of being freed.
  if (FTimeSlotTable == nullptr) return;
  FreeAll();
  for (std::int32_t i = 0; i < FTimeSlotTable->RecordCount(); ++i) {
    const TGClass_Record* record = FTimeSlotTable->GetRecord(i);
    if (record == nullptr) continue;
    double start = record->GetValueTimeStamp(kFromField);
    double end = record->GetValueTimeStamp(kToField);
    // Equal times are dropped although Contains would accept that single instant. Reversed ones
    // are put right: from 10.5 to 10.25 is stored as 10.25 to 10.5.
    if (start == end) continue;
    if (start > end) std::swap(start, end);
    AddSlot(start, end);
  }
}

void TGClass_Regression_ExcludeSettings::InitProperties() {
  InitVarnikClass<TGClass_Regression_ExcludeTimeSlots>(Regression_ExcludeTimeSlotsIdent);
}

std::string TGClass_Regression_ExcludeSettings::GetUserClassName() const { return GetResourceText(kMsgExcludeValues); }

TGClass_Regression_ExcludeTimeSlots* TGClass_Regression_ExcludeSettings::GetRegression_ExcludeTimeSlots() const {
  return ChildAs<TGClass_Regression_ExcludeTimeSlots>(*this, Regression_ExcludeTimeSlotsIdent);
}

void TGClass_Regression_ExcludeSettings::SaveSettings() {
  // Until this call, edits live in the table alone and change neither the stored slots nor the
  // result of Contains.
  if (TGClass_Regression_ExcludeTimeSlots* slots = GetRegression_ExcludeTimeSlots()) slots->TableToClass();
}

}  // namespace varnik
