// The version history classes, and the registration of this history and the message stack.
#include "core/app/VersionHistory.h"

#include "core/app/MessageStack.h"
#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/text/StringBuild.h"
#include "core/util/ProcessInfo.h"
#include "core/util/ActingUser.h"

namespace varnik {

namespace {

// "mm" right after an hour is the minute; ":" is the locale's time separator.
constexpr std::string_view kChangeDateTimePattern = "dd.mm.yyyy hh:mm:ss";

void RegisterHistoryAttributes() {
  RegisterVarnikAttributes(
      TGClass_HistoryItem::StaticVarnikClass(),
      {{1, "ChangeDateTime", "TG_PropertyDateTime"}, {2, "User", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_HistoryItems::StaticVarnikClass(),
                           {{0, "HistoryItem", "TGClass_HistoryItem"}});
  RegisterVarnikAttributes(
      TGClass_VersionHistory::StaticVarnikClass(),
      {{1, "StreamGUID", "TG_PropertyString"}, {2, "HistoryItems", "TGClass_HistoryItems"}});
  RegisterVarnikAttributes(TGClass_MessageStack::StaticVarnikClass(),
                           {{1, "Messages", "TGClass_StringList"}});
}

}  // namespace

// ---- TGClass_HistoryItem ----

VARNIK_CLASS_DEFINE(TGClass_HistoryItem, TG_Varnik, "TGClass_HistoryItem")

void TGClass_HistoryItem::InitProperties() {
  // Stamped only when made new: a stored entry keeps the moment and user of its creation.
  if (InitProperty<TG_PropertyDateTime>(ChangeDateTimeIdent)) SetChangeDateTime(LocalNowDateTime());
  if (InitProperty<TG_PropertyString>(UserIdent)) SetUser(ActingUserName());
}

std::string TGClass_HistoryItem::GetUserClassName() const {
  return FormatDateTimePattern(kChangeDateTimePattern, ChangeDateTime(), CurrentLocaleSettings()) +
         " " + EncloseInParentheses(User(), false);
}

// ---- TGClass_HistoryItems ----

VARNIK_CLASS_DEFINE(TGClass_HistoryItems, TG_Varnik, "TGClass_HistoryItems")

void TGClass_HistoryItems::InitProperties() {
  LoadClassCollection(TGClass_HistoryItem::StaticVarnikClass());
}

void TGClass_HistoryItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_HistoryItem::StaticVarnikClass();
  options.CollectionFrameOption = {tcfb_allbuttons};
  options.HintRes = 0;
  options.MinItemCount = 0;
}

TGClass_HistoryItem* TGClass_HistoryItems::HistoryItem(std::int32_t index) const {
  return dynamic_cast<TGClass_HistoryItem*>(CollectionItemClass(index));
}

// ---- TGClass_VersionHistory ----

VARNIK_CLASS_DEFINE(TGClass_VersionHistory, TG_Varnik, "TGClass_VersionHistory")

void TGClass_VersionHistory::InitProperties() {
  InitProperty<TG_PropertyString>(StreamGUIDIdent);
  InitVarnikClass<TGClass_HistoryItems>(HistoryItemsIdent);
}

TGClass_HistoryItems* TGClass_VersionHistory::HistoryItems() const {
  TG_Object* item = GetObject(HistoryItemsIdent);
  return item != nullptr ? dynamic_cast<TGClass_HistoryItems*>(item->AsVarnik()) : nullptr;
}

std::string TGClass_VersionHistory::GetUserClassName() const {
  return GetResourceText(kMsgVersionList);
}

void ProvideHistoryClasses() {
  ProvideVarnikClass(kMessageStackClassID, TGClass_MessageStack::StaticVarnikClass());
  ProvideVarnikClass(kHistoryItemClassID, TGClass_HistoryItem::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kHistoryItemsClassID, TGClass_HistoryItems::StaticVarnikClass(), {.ImageIndex = 132});
  ProvideVarnikClass(kVersionHistoryClassID, TGClass_VersionHistory::StaticVarnikClass(), {.ImageIndex = 553});
  RegisterHistoryAttributes();
}

}  // namespace varnik
