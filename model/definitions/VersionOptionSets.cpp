// Version option sets: newest-first order, the object type's version, and the rules that decide
// which messages apply to a database still holding an older version.
#include "model/definitions/VersionOptionSets.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/CollectionOptions.h"
#include "core/text/Format.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// CompareVersionText answers: 0 first lower, 1 equal, 2 first higher, 3 unreadable.
constexpr int kLower = 0;
constexpr int kEqual = 1;
constexpr int kHigher = 2;

// Each comparison below goes through here, so they share one value for the third argument. The
// answer describes the first argument: "1.0.0" against "2.0.0" gives kLower.
int CompareVersions(std::string_view a, std::string_view b) { return CompareVersionText(a, b, true); }

}  // namespace

// ---- TGClass_ObjectTypeVersionOptionSet ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeVersionOptionSet, TG_Varnik, "TGClass_ObjectTypeVersionOptionSet")

void TGClass_ObjectTypeVersionOptionSet::InitProperties() {
  // The default is written only when InitProperty answers true. The same holds for et_Error and
  // the first version below, so a set given nothing else counts as an error in both HasError
  // forms.
  if (InitProperty<TG_PropertyByte>(ActionTypeIdent)) SetActionType(at_None);
  if (InitProperty<TG_PropertyByte>(ErrorTypeIdent)) SetErrorType(et_Error);
  InitVarnikClass<TGClass_LocalizeStrings>(ValidVersionMessageIdent);
  InitProperty<TG_PropertyString>(ValidVersionIdent);
  if (InitProperty<TG_PropertyString>(VersionStrIdent)) SetVersionStr(kFirstObjectTypeVersion);
  InitVarnikClass<TGClass_LocalizeStrings>(VersionMessageIdent);
}

// These three texts are plain members outside the property system, so they are copied by hand. A
// source of another class leaves them as they are.
void TGClass_ObjectTypeVersionOptionSet::AssignRuntime(const TG_Varnik& source) {
  const auto* other = dynamic_cast<const TGClass_ObjectTypeVersionOptionSet*>(&source);
  if (other == nullptr) return;
  OTLongName = other->OTLongName;
  DBVersionStr = other->DBVersionStr;
  SysVersionStr = other->SysVersionStr;
}

TGClass_LocalizeStrings* TGClass_ObjectTypeVersionOptionSet::ValidVersionMessage() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, ValidVersionMessageIdent);
}

TGClass_LocalizeStrings* TGClass_ObjectTypeVersionOptionSet::VersionMessage() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, VersionMessageIdent);
}

std::string TGClass_ObjectTypeVersionOptionSet::GetUserClassName() const {
  const std::string version = VersionStr();
  return version.empty() ? GetResourceText(kMsgVersionOption) : version;
}

// The version text is the item's identity, so two sets with the same VersionStr give the same id.
bool TGClass_ObjectTypeVersionOptionSet::CollectionCompareItemID(std::string& id) const {
  id = VersionStr();
  return true;
}

// ---- TGClass_ObjectTypeVersionOptionSets ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeVersionOptionSets, TG_Varnik, "TGClass_ObjectTypeVersionOptionSets")

void TGClass_ObjectTypeVersionOptionSets::InitProperties() {
  LoadClassCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass());
}

std::string TGClass_ObjectTypeVersionOptionSets::GetUserClassName() const {
  return GetResourceText(kMsgVersionOptions);
}

void TGClass_ObjectTypeVersionOptionSets::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.MinItemCount = 0;
  // The collection itself does not treat order as important; the newest-first order that
  // HasError(AVersionStr) needs comes from SortVersionsDown, run by InitRuntime and BeforeTGStore.
  options.OrderImportant = false;
}

TGClass_ObjectTypeVersionOptionSet* TGClass_ObjectTypeVersionOptionSets::Set(std::int32_t index) const {
  return MemberAs<TGClass_ObjectTypeVersionOptionSet>(*this, index);
}

void TGClass_ObjectTypeVersionOptionSets::SortVersionsDown() {
  if (Count() < 2) return;
  // The vector owns the members while they are reordered, and the last loop hands them back.
  // Between the two the collection is empty, so Count() and Set() cannot be used here.
  std::vector<std::unique_ptr<TG_Object>> items = DeleteAll();
  // Insertion sort: unreadable versions compare as equal, which no strict ordering allows.
  for (std::size_t i = 1; i < items.size(); ++i) {
    for (std::size_t j = i; j > 0; --j) {
      const auto* newer = static_cast<const TGClass_ObjectTypeVersionOptionSet*>(items[j]->AsVarnik());
      const auto* older = static_cast<const TGClass_ObjectTypeVersionOptionSet*>(items[j - 1]->AsVarnik());
      if (newer == nullptr || older == nullptr) break;
      // Only a strictly higher version moves forward, so equal and unreadable ones keep their
      // place. From 1.0.0, 3.0.0, 2.0.0 the first pass gives 3.0.0, 1.0.0, 2.0.0; in the second,
      // 2.0.0 passes 1.0.0 and stops at 3.0.0.
      if (CompareVersions(newer->VersionStr(), older->VersionStr()) != kHigher) break;
      std::swap(items[j], items[j - 1]);
    }
  }
  for (auto& item : items) Insert(std::move(item));
}

std::string TGClass_ObjectTypeVersionOptionSets::GetLastVersionStr() const {
  // The first version is the floor: an empty list answers "1.0.0", and so does one whose versions
  // are all unreadable, since only kLower replaces the result. The whole list is scanned, so the
  // order of the sets does not matter.
  std::string result(kFirstObjectTypeVersion);
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const auto* set = Set(i); set != nullptr && CompareVersions(result, set->VersionStr()) == kLower)
      result = set->VersionStr();
  return result;
}

bool TGClass_ObjectTypeVersionOptionSets::HasError() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const auto* set = Set(i); set != nullptr && set->ErrorType() == et_Error) return true;
  return false;
}

// Asks whether an error set is newer than the given version. With 3.0.0 (no error), 2.0.0 (error)
// and 1.0.0, a database at 1.0.0 passes 3.0.0 and finds 2.0.0, so the answer is true; at 2.0.0 the
// walk ends at the equal set with false.
bool TGClass_ObjectTypeVersionOptionSets::HasError(std::string_view AVersionStr) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const auto* set = Set(i);
    if (set == nullptr) continue;
    // Stopping here relies on the newest-first order, in which the sets that follow are no newer.
    // An unreadable comparison ends the walk as well.
    if (CompareVersions(AVersionStr, set->VersionStr()) != kLower) return false;
    if (set->ErrorType() == et_Error) return true;
  }
  return false;
}

void TGClass_ObjectTypeVersionOptionSets::PrepareVersionStrFromDB(std::string_view AVersionStr) {
  // Index 0 is the newest place in a sorted list. Nothing is sorted here, so the database's
  // version stays in front until SortVersionsDown next runs.
  auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
      InsertClassToCollection(0, TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
  set->SetVersionStr(AVersionStr.empty() ? kFirstObjectTypeVersion : AVersionStr);
}

void TGClass_ObjectTypeVersionOptionSets::GetObjectTypeValidVersionMessage(
    std::string_view AObjectTypeVersionStrDB, std::string_view AObjectTypeVersionStrSys, std::string_view AOTLongName,
    TActionType AActionType, TGClass_ObjectTypeVersionOptionSets& AVersionSets) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const auto* set = Set(i);
    if (set == nullptr || set->ActionType() != AActionType || set->ValidVersion().empty()) continue;
    // Only a database version above ValidVersion drops the rule: for a ValidVersion of 2.0.0, a
    // database at 2.0.0 keeps it and one at 2.1.0 does not. An empty database version skips the
    // comparison, and an unreadable one keeps the rule.
    if (!AObjectTypeVersionStrDB.empty() && CompareVersions(AObjectTypeVersionStrDB, set->ValidVersion()) == kHigher)
      continue;
    // The copy is added to the caller's list, which is not cleared, so calls for several object
    // types can gather in one list. The name and versions go on the copy and leave this history
    // unchanged.
    auto* copy = static_cast<TGClass_ObjectTypeVersionOptionSet*>(AVersionSets.AddClassCopyToCollection(set));
    copy->OTLongName = AOTLongName;
    copy->DBVersionStr = AObjectTypeVersionStrDB;
    copy->SysVersionStr = AObjectTypeVersionStrSys;
  }
}

std::string TGClass_ObjectTypeVersionOptionSets::GetErrorTexts(std::string_view ADatabaseName) const {
  // The heading is there even when no set is an error; HasError() tests the same condition as the
  // loop.
  std::string text = GetResourceTextFmt(kMsgUnableToOpenWithoutUpdates, {std::string(ADatabaseName)});
  for (std::int32_t i = 0; i < Count(); ++i) {
    const auto* set = Set(i);
    if (set == nullptr || set->ErrorType() != et_Error) continue;
    // OTLongName is filled by GetObjectTypeValidVersionMessage, so this is meant for the list that
    // method builds.
    text += "\r\n" + set->OTLongName + ": " + set->ValidVersionMessage()->GetUIString(gstr_automatic) + "; ";
  }
  return text;
}

std::int32_t TGClass_ObjectTypeVersionOptionSets::ChangeLogCount(std::string_view AStartVersionStr) const {
  // From the oldest towards the newest: the walk stops at the first set not newer than the start
  // version and keeps the index of the last set it passed. On a newest-first list that is the
  // newest set, so one set is listed; only an unsorted list gives more.
  std::int32_t position = 0;
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    const auto* set = Set(i);
    if (set == nullptr) continue;
    const int comparison = CompareVersions(AStartVersionStr, set->VersionStr());
    // An unreadable comparison is neither equal nor higher, so the walk passes such a set as if it
    // were newer.
    if (comparison == kEqual || comparison == kHigher) break;
    position = i;
  }
  // An empty list has no set to list.
  return std::min(position + 1, Count());
}

void TGClass_ObjectTypeVersionOptionSets::GetChangeLog(std::string_view AStartVersionStr, TStringList& AList) const {
  AList.Clear();
  // The count never exceeds Count(), so each index below is in range, and an empty history leaves
  // the list empty. Each listed set adds two lines.
  const std::int32_t count = ChangeLogCount(AStartVersionStr);
  for (std::int32_t i = 0; i < count; ++i) {
    const auto* set = Set(i);
    if (set == nullptr) continue;
    AList.Add(set->VersionStr() + ": " + set->VersionMessage()->GetUIString(gstr_automatic));
    AList.Add("");
  }
}

void TGClass_ObjectTypeVersionOptionSets::AddDBVersion9(std::int32_t AVersion) {
  auto* set = static_cast<TGClass_ObjectTypeVersionOptionSet*>(
      AddClassToCollection(TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass()));
  // The number becomes the major part: 9 gives "9.0.0". The set is appended at the end and takes
  // its sorted place at the next SortVersionsDown.
  set->SetVersionStr(std::to_string(AVersion) + ".0.0");
  set->SetErrorType(et_Error);
  set->VersionMessage()->SetString(gstr_german, GetResourceTextFmt(kMsgDatabasePrepared, {std::string("9.5")}) +
                                                    "\r\n" + GetResourceText(kMsgOlderVersionsWillNotWork));
}

}  // namespace varnik
