// The input-mask registration's classes: items, mask lists, the stream of "MSKREG.SYS" with its
// version-1 conversion, lookups, maintenance and the per-user mask rights. Loading and choosing
// masks are in InputMaskLoading.cpp.
#include "catalogues/masks/InputMaskRegistration.h"

#include <memory>

#include "catalogues/masks/InputMask.h"
#include "catalogues/masks/LegacyInputMaskRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// The right type whose rows grant or withdraw masks.
constexpr std::int32_t kMaskRightType = 4;
// Bit 8 of a version-1 type code: a sub-layer mask for layer data, a primary mask otherwise.
constexpr std::int32_t kLegacyMaskFlag = 256;

// Bounds-checked typed access behind ItemAt and ListAt. An index below 0 or at Count() gives null
// before the collection is asked, and the dynamic_cast gives null for an element of another class.
// That is why loops over these collections test each element before using it.
template <class T>
T* Member(const TG_Varnik& collection, std::int32_t index) {
  if (index < 0 || index >= collection.Count()) return nullptr;
  return dynamic_cast<T*>(collection.At(index));
}

// Expects the code with kLegacyMaskFlag already removed. Code 1 and any number outside 2 to 10
// fall to the default and become general data, so an unknown code still yields a usable type
// instead of stopping the conversion.
TVarnikMaskType LegacyMaskType(std::int32_t code) {
  switch (code) {
    case 2: return gmaskt_LayerData;
    case 3: return gmaskt_FilterData;
    case 4: return gmaskt_GeneralDataWellDesign;
    case 5: return gmaskt_GeneralDataLayerData;
    case 6: return gmaskt_GridData;
    case 7: return gmaskt_GraphicAttributes;
    case 8: return gmaskt_Documents;
    case 9: return gmaskt_GeneralDataDataSequence;
    case 10: return gmaskt_GeneralDataPumpTest;
    default: return gmaskt_GeneralData;
  }
}

// A mask right's setting: 0 withdraws, 1 grants, -1 for anything else.
struct TMaskRight {
  // Held in upper case by ReadMaskRight, whatever case the right's row uses.
  std::string Descriptor;
  std::int32_t Setting = -1;
};

// Reads a row of the form "descriptor=number" and splits it at the first equals sign. For example
// "ab12=0" gives Descriptor "AB12" and Setting 0. A row of another type or selector, without an
// equals sign, with nothing before it or with no number after it keeps Setting at -1. A number
// such as 5 is kept as it is; SetUserRights acts on 0 and 1 only.
TMaskRight ReadMaskRight(const TGClass_UserRight& right, std::string_view Selector) {
  TMaskRight result;
  if (right.Typ() != kMaskRightType || !SameTextAscii(right.Sel(), Selector)) return result;
  const std::string value = right.Val();
  const std::size_t equals = value.find('=');
  if (equals == std::string::npos) return result;
  result.Descriptor = UpperCaseAscii(std::string_view(value).substr(0, equals));
  // Parsed into a local first, so a failed parse cannot change the -1 in the result.
  std::int32_t setting = -1;
  if (!result.Descriptor.empty() && TryParseInt32(std::string_view(value).substr(equals + 1), setting))
    result.Setting = setting;
  return result;
}

}  // namespace

void ProvideInputMaskRegistrationClasses() {
  ProvideInputMaskClasses();
  ProvideVarnikClass(kInputMaskRegistrationItemClassID, TGClass_InputMaskRegistrationItem::StaticVarnikClass(),
                     {.ImageIndex = 107});
  ProvideVarnikClass(kInputMaskRegistrationItemsClassID, TGClass_InputMaskRegistrationItems::StaticVarnikClass(),
                     {.ImageIndex = 470});
  ProvideVarnikClass(kInputMaskRegistrationClassID, TGClass_InputMaskRegistration::StaticVarnikClass());
  ProvideVarnikClass(kInputMaskListClassID, TGClass_InputMaskList::StaticVarnikClass());
  ProvideVarnikClass(kInputMaskListsClassID, TGClass_InputMaskLists::StaticVarnikClass());
}

// ---- Item ----

VARNIK_CLASS_DEFINE(TGClass_InputMaskRegistrationItem, TG_Varnik, "TGClass_InputMaskRegistrationItem")

void TGClass_InputMaskRegistrationItem::InitProperties() {
  // Each property must be created under the ident and with the kind its accessors use: MaskType()
  // reads a byte, and the two yes/no flags are byte properties too, read through GetPVBoolean.
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(PlainDisplayNameIdent);
  InitProperty<TG_PropertyByte>(MaskTypeIdent);
  InitProperty<TG_PropertyByte>(IsPrimaryMaskIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayNameLocalizeIdent);
  InitProperty<TG_PropertyByte>(IsMapsModuleMaskIdent);
}

void TGClass_InputMaskRegistrationItem::AfterInitProperties() {
  // Older files carry the plain display name only.
  const std::string name = DisplayNameCLDefault();
  // Must run after InitProperties, which creates the localized names. The plain name is copied
  // only while they are empty, so existing translations are never overwritten; from then on
  // DisplayNameCLDefault answers from the localized names instead of the plain property.
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (!name.empty() && names != nullptr && names->Count() == 0) names->SetString(gstr_automatic, name);
}

// Sorts by the name the user sees, not by the descriptor.
TVarValue TGClass_InputMaskRegistrationItem::GetSortValue() const { return TVarValue(DisplayNameCLDefault()); }

// The item keeps no language itself. It asks the registration above it, which finds the language
// through the mask list that holds the item's descriptor.
std::int32_t TGClass_InputMaskRegistrationItem::GetLanguageID() const {
  const auto* registration = GetParentClass<TGClass_InputMaskRegistration>();
  return registration != nullptr ? registration->GetChildClassLanguageID(this) : -1;
}

void TGClass_InputMaskRegistrationItem::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  // Resets whatever the caller passed in to default values, so an item describes nothing for the
  // clipboard.
  clipboardInfo = {};
}

void TGClass_InputMaskRegistrationItem::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
}

// Items are identified by descriptor, so two items with the same display name still count as
// different ones.
bool TGClass_InputMaskRegistrationItem::CollectionCompareItemID(std::string& id) const {
  id = Descriptor();
  return true;
}

TGClass_LocalizeStrings* TGClass_InputMaskRegistrationItem::DisplayName_LocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(DisplayNameLocalizeIdent));
}

// An empty set of localized names counts like a missing one: both fall back to the plain name.
// AfterInitProperties relies on this to find the name it has to copy.
std::string TGClass_InputMaskRegistrationItem::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return GetPVString(PlainDisplayNameIdent);
}

// The default name goes along as the second argument, and it is also the whole result when there
// are no localized names.
std::string TGClass_InputMaskRegistrationItem::DisplayNameIPLocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names == nullptr) return DisplayNameCLDefault();
  return names->BuildIPString(gstr_automatic, DisplayNameCLDefault());
}

void TGClass_InputMaskRegistrationItem::GetMaskTypeNamesAsList(TStringList& AList) {
  // gmaskt_SearchAndReplace has no name.
  static constexpr std::uint16_t kNames[] = {2142, 2164, 2656, 2171, 2762, 2155, 2298, 1136, 1980, 1981, 2857};
  // Cleared first so that a list position equals the mask type's number: position 0 is type 0 and
  // position 10 is type 10. Inserting or reordering an entry in kNames would shift the names
  // against the types.
  AList.Clear();
  for (const std::uint16_t id : kNames) AList.Add(GetResourceText(id));
}

// ---- Items ----

VARNIK_CLASS_DEFINE(TGClass_InputMaskRegistrationItems, TG_Varnik, "TGClass_InputMaskRegistrationItems")

void TGClass_InputMaskRegistrationItems::InitProperties() {
  LoadClassCollection(TGClass_InputMaskRegistrationItem::StaticVarnikClass());
}

void TGClass_InputMaskRegistrationItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so the settings below have the last word.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_InputMaskRegistrationItem::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1024);
  // The position of an item in the registration carries no meaning; the order of masks for a table
  // comes from its mask list.
  options.OrderImportant = false;
}

std::string TGClass_InputMaskRegistrationItems::GetUserClassName() const { return GetResourceText(kMsgInputForms); }

void TGClass_InputMaskRegistrationItems::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// Null for an index out of range or an element of another class.
TGClass_InputMaskRegistrationItem* TGClass_InputMaskRegistrationItems::ItemAt(std::int32_t index) const {
  return Member<TGClass_InputMaskRegistrationItem>(*this, index);
}

// ---- Mask lists ----

VARNIK_CLASS_DEFINE(TGClass_InputMaskList, TG_Varnik, "TGClass_InputMaskList")

void TGClass_InputMaskList::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  // Created together with the list, which is why callers use MaskDescriptors() without a null
  // test.
  InitVarnikClass<TGClass_StringList>(MaskDescriptorsIdent);
}

TGClass_StringList* TGClass_InputMaskList::MaskDescriptors() const {
  return dynamic_cast<TGClass_StringList*>(GetObject(MaskDescriptorsIdent));
}

VARNIK_CLASS_DEFINE(TGClass_InputMaskLists, TG_Varnik, "TGClass_InputMaskLists")

void TGClass_InputMaskLists::InitProperties() { LoadClassCollection(TGClass_InputMaskList::StaticVarnikClass()); }

// Only the element class is set here; unlike for the registration items, OrderImportant stays as
// the base class leaves it.
void TGClass_InputMaskLists::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_InputMaskList::StaticVarnikClass();
}

TGClass_InputMaskList* TGClass_InputMaskLists::ListAt(std::int32_t index) const {
  return Member<TGClass_InputMaskList>(*this, index);
}

// ---- Registration ----

// Versions 0 and 1 hold the older registration object.
VARNIK_CLASS_DEFINE_STREAM(TGClass_InputMaskRegistration, TG_Varnik, "TGClass_InputMaskRegistration",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"Varnik20-MSKREG", 2, 2, 0, 0},
                               .OldStreamClassID = 2083,
                               .LastLegacyMajor = 1})

TGClass_InputMaskRegistration::~TGClass_InputMaskRegistration() { FreeRuntime(); }

void TGClass_InputMaskRegistration::InitProperties() {
  // The numbers 1 and 2 are the keys that RegistrationItems() and MaskLists() read back. Both
  // getters are used without a null test throughout, so these two children must exist before any
  // lookup.
  InitVarnikClass<TGClass_InputMaskRegistrationItems>(1);
  InitVarnikClass<TGClass_InputMaskLists>(2);
}

// Starts with no loaded masks and two empty snapshot collections. It has to run before
// SaveRegistration, RestoreRegistration or a load from a stream, since these use the snapshots
// without testing for null.
void TGClass_InputMaskRegistration::InitRuntime() {
  FLoadedInputMasks.clear();
  FMaskInitRegistry.Clear();
  FSavedRegistrationItems = TG_Varnik::CreateRuntime<TGClass_InputMaskRegistrationItems>(this);
  FSavedMaskLists = TG_Varnik::CreateRuntime<TGClass_InputMaskLists>(this);
}

// Destroys the loaded masks, so pointers to them handed out earlier become invalid. It can run
// more than once, and the destructor runs it too. Afterwards the snapshots are null until
// InitRuntime creates them again.
void TGClass_InputMaskRegistration::FreeRuntime() {
  FLoadedInputMasks.clear();
  FMaskInitRegistry.Clear();
  FSavedRegistrationItems.reset();
  FSavedMaskLists.reset();
}

void TGClass_InputMaskRegistration::LoadVarnikClassFromStream(TVarnikStream& stream) {
  // The content must be complete, conversion included, before the snapshot is taken, because
  // SetUserRights later restores and grants masks from that snapshot.
  TG_Varnik::LoadVarnikClassFromStream(stream);
  SaveRegistration();
}

// A legacy object of another kind than a registration is a damaged file.
void TGClass_InputMaskRegistration::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyInputMaskRegistration*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  ConvertLegacyRegistration(*older);
}

void TGClass_InputMaskRegistration::ConvertLegacyRegistration(const ILegacyInputMaskRegistration& ALegacy) {
  for (const TLegacyMaskRegistrationEntry& entry : ALegacy.LegacyMaskEntries()) {
    // The cast relies on AddClassToCollection creating an object of exactly the class passed to
    // it. Entries are added without a search for an equal descriptor, so converting into a filled
    // registration can give duplicates.
    auto* item = static_cast<TGClass_InputMaskRegistrationItem*>(
        RegistrationItems()->AddClassToCollection(TGClass_InputMaskRegistrationItem::StaticVarnikClass()));
    item->SetDescriptor(entry.Descriptor);
    item->DisplayName_LocalizeStrings()->SetupNew(entry.DisplayName);
    // The flag is removed before the lookup, as 258 would otherwise match no case. Worked through:
    // 258 is 256 + 2, so type 2, layer data, with the flag, and becomes sub-layer data. 259 is 256
    // + 3 and becomes filter data marked as primary. Plain 2 stays layer data.
    const TVarnikMaskType type = LegacyMaskType(entry.TypeCode & ~kLegacyMaskFlag);
    const bool flagged = (entry.TypeCode & kLegacyMaskFlag) != 0;
    item->SetMaskType(flagged && type == gmaskt_LayerData ? gmaskt_SubLayerData : type);
    // Layer data is left out because there the flag has already been used up in choosing the
    // sub-layer type.
    if (flagged && type != gmaskt_LayerData) item->SetIsPrimaryMask(true);
  }
  for (const TLegacyMaskList& older : ALegacy.LegacyMaskLists()) {
    auto* list = static_cast<TGClass_InputMaskList*>(
        MaskLists()->AddClassToCollection(TGClass_InputMaskList::StaticVarnikClass()));
    list->SetDescriptor(older.Descriptor);
    // Added in the old order, which matters because a mask list is ordered.
    for (const std::string& descriptor : older.MaskDescriptors) list->MaskDescriptors()->AddString(descriptor);
  }
}

std::int32_t TGClass_InputMaskRegistration::GetChildClassLanguageID(const TG_Varnik* AChild) const {
  // Items and loaded masks share one path by descriptor, so a mask and its registration item
  // report the same language. Any other child is left to the base class.
  if (const auto* item = dynamic_cast<const TGClass_InputMaskRegistrationItem*>(AChild))
    return FindMaskTranslationID(item->Descriptor());
  if (const auto* mask = dynamic_cast<const TGClass_Mask*>(AChild)) return FindMaskTranslationID(mask->Descriptor());
  return TG_Varnik::GetChildClassLanguageID(AChild);
}

TGClass_InputMaskRegistrationItems* TGClass_InputMaskRegistration::RegistrationItems() const {
  return dynamic_cast<TGClass_InputMaskRegistrationItems*>(GetObject(1));
}

TGClass_InputMaskLists* TGClass_InputMaskRegistration::MaskLists() const {
  return dynamic_cast<TGClass_InputMaskLists*>(GetObject(2));
}

// ---- Lookups ----

TGClass_InputMaskRegistrationItem* TGClass_InputMaskRegistration::GetRegistrationItemByDescriptor(
    std::string_view Descriptor) const {
  // A linear search in which the first match wins if a descriptor occurs twice.
  const TGClass_InputMaskRegistrationItems* items = RegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index) {
    TGClass_InputMaskRegistrationItem* item = items->ItemAt(index);
    if (item != nullptr && SameTextAscii(item->Descriptor(), Descriptor)) return item;
  }
  return nullptr;
}

void TGClass_InputMaskRegistration::RemoveRegistrationItemByDescriptor(std::string_view ADescriptor) {
  // Removes the first match only and does nothing when there is none. The item is destroyed with
  // it, so pointers to it must not be used afterwards.
  if (const TGClass_InputMaskRegistrationItem* item = GetRegistrationItemByDescriptor(ADescriptor))
    RegistrationItems()->FreeCollectionItem(item);
}

TGClass_InputMaskList* TGClass_InputMaskRegistration::FindMaskList(std::string_view SearchDesc) const {
  const TGClass_InputMaskLists* lists = MaskLists();
  for (std::int32_t index = 0; index < lists->Count(); ++index) {
    TGClass_InputMaskList* list = lists->ListAt(index);
    if (list != nullptr && SameTextAscii(list->Descriptor(), SearchDesc)) return list;
  }
  return nullptr;
}

// The reverse of FindMaskList: from a mask to the descriptor of the list that holds it. A mask in
// several lists gives the first of them, and a mask in no list gives an empty string.
std::string TGClass_InputMaskRegistration::FindMaskLink(std::string_view MaskDescriptor) const {
  const TGClass_InputMaskLists* lists = MaskLists();
  for (std::int32_t index = 0; index < lists->Count(); ++index) {
    const TGClass_InputMaskList* list = lists->ListAt(index);
    if (list != nullptr && list->MaskDescriptors()->HasString(MaskDescriptor, true)) return list->Descriptor();
  }
  return {};
}

std::int32_t TGClass_InputMaskRegistration::FindMaskTranslationID(std::string_view MaskDescriptor) const {
  if (OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID == nullptr) return -1;
  // The event receives the descriptor of the mask's list, not that of the mask. For a mask in no
  // list it is called with an empty string.
  return OnGLOBAL_ObjectTypeDefinitions_MaskTranslationID(FindMaskLink(MaskDescriptor));
}

bool TGClass_InputMaskRegistration::InputMaskListHasItem(std::string_view AObjecttypeDescriptor,
                                                         std::string_view AItemDescriptor) const {
  const auto* list = dynamic_cast<const TGClass_InputMaskList*>(MaskLists()->CollectionClassItemByValue(
      TGClass_InputMaskList::DescriptorIdent, TVarValue(std::string(AObjecttypeDescriptor))));
  return list != nullptr && list->MaskDescriptors()->HasString(AItemDescriptor, true);
}

void TGClass_InputMaskRegistration::GetCompareRegistrationItems(std::string_view ADescriptor, TG_Varnik& AItems) const {
  const TGClass_InputMaskRegistrationItems* items = RegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index) {
    const TGClass_InputMaskRegistrationItem* item = items->ItemAt(index);
    // Copies are appended, so AItems keeps what it already held and the registration stays
    // untouched. The result follows the registration's order, not the list's, and a listed mask
    // without a registration item is left out.
    if (item != nullptr && InputMaskListHasItem(ADescriptor, item->Descriptor())) AItems.AddClassCopyToCollection(item);
  }
}

// ---- Maintenance ----

void TGClass_InputMaskRegistration::AddToMaskLists(std::string_view AObjecttypeDescriptor,
                                                   std::string_view AItemDescriptor) {
  auto* list = dynamic_cast<TGClass_InputMaskList*>(MaskLists()->CollectionClassItemByValue(
      TGClass_InputMaskList::DescriptorIdent, TVarValue(std::string(AObjecttypeDescriptor))));
  // The list is created with its first mask, the counterpart of DeleteFromMaskLists, which removes
  // it with the last one.
  if (list == nullptr) {
    list = static_cast<TGClass_InputMaskList*>(
        MaskLists()->AddClassToCollection(TGClass_InputMaskList::StaticVarnikClass()));
    list->SetDescriptor(AObjecttypeDescriptor);
  }
  // Calling this twice with the same pair leaves one entry, also when the second call differs only
  // in case.
  if (!list->MaskDescriptors()->HasString(AItemDescriptor, true)) list->MaskDescriptors()->AddString(AItemDescriptor);
}

void TGClass_InputMaskRegistration::DeleteFromMaskLists(std::string_view AObjecttypeDescriptor,
                                                        std::string_view AItemDescriptor) {
  auto* list = dynamic_cast<TGClass_InputMaskList*>(MaskLists()->CollectionClassItemByValue(
      TGClass_InputMaskList::DescriptorIdent, TVarValue(std::string(AObjecttypeDescriptor))));
  if (list == nullptr) return;
  list->MaskDescriptors()->DeleteString(AItemDescriptor, true);
  // A list left empty is removed. This must come last, since list is invalid afterwards.
  if (list->MaskDescriptors()->Count() == 0) MaskLists()->FreeCollectionItem(list);
}

// Copies the current content into the in-memory snapshots; nothing is written to disk. Calling it
// while user rights are applied would make the restricted content the new baseline, and a later
// restore could not bring the withdrawn masks back.
void TGClass_InputMaskRegistration::SaveRegistration() {
  FSavedRegistrationItems->AssignClass(RegistrationItems());
  FSavedMaskLists->AssignClass(MaskLists());
}

// Discards all changes made since the last SaveRegistration, edits as well as applied rights.
void TGClass_InputMaskRegistration::RestoreRegistration() {
  RegistrationItems()->AssignClass(FSavedRegistrationItems.get());
  MaskLists()->AssignClass(FSavedMaskLists.get());
}

void TGClass_InputMaskRegistration::SaveInputMaskRegistration(std::string_view DestinationFolder) {
  // The folder and file name are joined as they are, so DestinationFolder needs its trailing
  // delimiter. The snapshot is renewed after the write, so if the write throws, it still holds the
  // earlier state.
  SaveVarnikClassToFile(std::string(DestinationFolder) + std::string(kInputMaskRegistrationFile));
  SaveRegistration();
}

void TGClass_InputMaskRegistration::SetUserRights(const TGClass_UserRights* AUserRights, std::string_view Selector) {
  // An empty selector starts again from the snapshot, while a call with a selector adds to what
  // earlier calls left. The restore comes before the test for missing rights, so a call with null
  // rights and an empty selector lifts all earlier restrictions.
  if (Selector.empty()) RestoreRegistration();
  if (AUserRights == nullptr || AUserRights->RightCount() == 0) return;
  std::vector<TMaskRight> rights;
  // Rows that are no mask right for this selector are collected as well, but with Setting -1, so
  // both passes below skip them.
  for (std::int32_t index = 0; index < AUserRights->RightCount(); ++index)
    if (const TGClass_UserRight* right = AUserRights->Right(index)) rights.push_back(ReadMaskRight(*right, Selector));

  TGClass_InputMaskLists* lists = MaskLists();
  // All withdrawals run before any grant, so a grant wins whatever the order of the rows. With
  // "M1=1" followed by "M1=0", M1 is first removed and then brought back from the snapshot.
  for (const TMaskRight& right : rights) {
    if (right.Setting != 0) continue;
    // The mask is taken out of every list that holds it. A list emptied here stays in place,
    // unlike in DeleteFromMaskLists, so that a grant in the second pass can still find it.
    for (std::int32_t index = 0; index < lists->Count(); ++index)
      if (TGClass_InputMaskList* list = lists->ListAt(index)) list->MaskDescriptors()->DeleteString(right.Descriptor, false);
    RemoveRegistrationItemByDescriptor(right.Descriptor);
  }
  for (const TMaskRight& right : rights) {
    if (right.Setting != 1) continue;
    // Grants draw on the snapshot, because the current items may already have lost the mask. A
    // descriptor the snapshot does not know adds no item.
    for (std::int32_t index = 0; index < FSavedRegistrationItems->Count(); ++index) {
      const TGClass_InputMaskRegistrationItem* saved = FSavedRegistrationItems->ItemAt(index);
      if (saved == nullptr || !SameTextAscii(saved->Descriptor(), right.Descriptor)) continue;
      RegistrationItems()->AddClassCopyToCollection(saved);
      // One copy is enough, even if the snapshot holds the descriptor twice.
      break;
    }
    // No break in this loop, as a mask may belong to several tables and has to return to each list
    // that held it in the snapshot.
    for (std::int32_t index = 0; index < FSavedMaskLists->Count(); ++index) {
      const TGClass_InputMaskList* saved = FSavedMaskLists->ListAt(index);
      if (saved == nullptr || !saved->MaskDescriptors()->HasString(right.Descriptor, false)) continue;
      auto* current = dynamic_cast<TGClass_InputMaskList*>(lists->CollectionClassItemByValue(
          TGClass_InputMaskList::DescriptorIdent, TVarValue(saved->Descriptor())));
      // Only lists that still exist get the mask back; none is created here.
      if (current != nullptr) current->MaskDescriptors()->AddString(right.Descriptor);
    }
  }
}

}  // namespace varnik
