// The dictionary registration: its items and their local options, the stream of "DICREG.SYS",
// and the item lookups. Loading, saving and the file operations are in DictionaryLoading.cpp.
#include "catalogues/dictionaries/DictionaryRegistration.h"

#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/LegacyDictionary.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/LegacyStream.h"
#include "core/model/Property.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {

namespace {


// Keeps the registered dictionaries as a tree: a registration holds an items collection, and each
// item holds its names, options, database settings and a runtime item local. Items enter by
// stream, by conversion of the older object or through AddRegistrationItem; the last two finish
// with AddDRIL, which fills the item local from its file and the item's names. Questions about one
// dictionary go through GetRegistrationItemByDescriptor, a linear scan under FLock. Locked methods
// call other locked methods on the same thread, so FLock has to stay a recursive mutex.
void RegisterRegistrationAttributes() {
  // Slots 2 and 11 both hold a display name: 2 is the plain text, 11 the localized strings.
  // AfterInitProperties carries the plain one over when the localized strings are empty.
  RegisterVarnikAttributes(TGClass_DictionaryRegistrationItem::StaticVarnikClass(),
                           {{1, "Descriptor", "TG_PropertyString"}, {2, "DisplayName", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyWord32"}, {4, "DefaultStandard", "TG_PropertyWord16"},
                            {5, "Delimiters", "TG_PropertyString"}, {6, "IsDatabaseDictionary", "TG_PropertyBoolean"},
                            {7, "DatabaseSource", "TG_PropertyString"}, {8, "DatabaseFieldCode", "TG_PropertyString"},
                            {9, "DatabaseFieldLong", "TG_PropertyString"}, {10, "DatabaseFieldNorm", "TG_PropertyString"},
                            {11, "DisplayName_LocalizeStrings", "TGClass_LocalizeStrings"},
                            {12, "DRI_DBOption", "TGClass_DRI_DBOption"}});
  RegisterVarnikAttributes(TGClass_DictionaryRegistration::StaticVarnikClass(),
                           {{1, "RegistrationItems", "TGClass_DictionaryRegistrationItems"}});
  // The item local's names are missing from this table because they are a runtime object created
  // in InitRuntime, not a numbered property.
  RegisterVarnikAttributes(TGClass_DictionaryRegistrationItemLocal::StaticVarnikClass(),
                           {{1, "LinkInfo", "TGClass_DRIL_LinkInfo"}});
}

// Bits count from 0, so bit 11 tests the value 2048. The bit must lie in 0 to 31; a larger shift
// of a 32-bit value is undefined.
bool OptionBit(std::uint32_t options, int bit) { return ((options >> bit) & 1u) != 0; }

}  // namespace

void ProvideDictionaryRegistrationClasses() {
  ProvideDictionaryClasses();
  ProvideDictionaryDBOptionClasses();
  ProvideVarnikClass(kDictionaryRegistrationItemClassID, TGClass_DictionaryRegistrationItem::StaticVarnikClass(),
                     {.ImageIndex = 169});
  ProvideVarnikClass(kDictionaryRegistrationItemsClassID, TGClass_DictionaryRegistrationItems::StaticVarnikClass(),
                     {.ImageIndex = 168});
  ProvideVarnikClass(kDictionaryRegistrationClassID, TGClass_DictionaryRegistration::StaticVarnikClass());
  ProvideVarnikClass(kDictionaryRegistrationItemLocalClassID, TGClass_DictionaryRegistrationItemLocal::StaticVarnikClass(),
                     {.ImageIndex = 334, .HelpClassID = 11310});
  ProvideVarnikClass(kDictionaryRegistrationItemLocalsClassID, TGClass_DictionaryRegistrationItemLocals::StaticVarnikClass(),
                     {.ImageIndex = 33});
  RegisterRegistrationAttributes();
}

// ---- Item local ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_DictionaryRegistrationItemLocal, TG_Varnik, "TGClass_DictionaryRegistrationItemLocal",
                           TVarnikStreamMetadata{.StreamIdentifier = TSTMIdf{"Varnik-DicRegItemLocal", 1, 1, 0, 0}})

void TGClass_DictionaryRegistrationItemLocal::InitProperties() { InitVarnikClass<TGClass_DRIL_LinkInfo>(1); }

// The names live outside the numbered properties and start empty here; AddDRIL fills them from the
// owning item.
void TGClass_DictionaryRegistrationItemLocal::InitRuntime() {
  FDisplayName_LocalizeStrings = TG_Varnik::CreateRuntime<TGClass_LocalizeStrings>(this);
}

void TGClass_DictionaryRegistrationItemLocal::FreeRuntime() { FDisplayName_LocalizeStrings.reset(); }

void TGClass_DictionaryRegistrationItemLocal::AssignRuntime(const TG_Varnik& source) {
  const auto* local = dynamic_cast<const TGClass_DictionaryRegistrationItemLocal*>(&source);
  // A source of another class, or a missing names object on either side, leaves the current names
  // untouched.
  if (local != nullptr && local->FDisplayName_LocalizeStrings && FDisplayName_LocalizeStrings)
    FDisplayName_LocalizeStrings->AssignClass(local->FDisplayName_LocalizeStrings.get());
}

std::string TGClass_DictionaryRegistrationItemLocal::GetUserClassName() const {
  return FDisplayName_LocalizeStrings ? FDisplayName_LocalizeStrings->GetUIString(gstr_automatic) : std::string();
}

TGClass_DRIL_LinkInfo* TGClass_DictionaryRegistrationItemLocal::LinkInfo() const {
  return dynamic_cast<TGClass_DRIL_LinkInfo*>(GetObject(1));
}

// ---- Item locals ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryRegistrationItemLocals, TG_Varnik, "TGClass_DictionaryRegistrationItemLocals")

void TGClass_DictionaryRegistrationItemLocals::InitProperties() {
  LoadClassCollection(TGClass_DictionaryRegistrationItemLocal::StaticVarnikClass());
}

std::string TGClass_DictionaryRegistrationItemLocals::GetUserClassName() const {
  return GetResourceText(kMsgLocalDictionaryOptions);
}

// Walks the system registration and appends a copy of each existing item local. Nothing already in
// this collection is removed first, so calling it again on a filled collection adds the entries a
// second time. Without a system registration the collection stays as it is.
void TGClass_DictionaryRegistrationItemLocals::SetFromGlobalDicReg() {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return;
  const TGClass_DictionaryRegistrationItems* items = registration->GetRegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index)
    if (const auto* local = items->ItemAt(index)->DictionaryRegistrationItemLocal(); local != nullptr)
      AddClassCopyToCollection(local);
}

// ---- Item ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryRegistrationItem, TG_Varnik, "TGClass_DictionaryRegistrationItem")

void TGClass_DictionaryRegistrationItem::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(PlainDisplayNameIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitProperty<TG_PropertyWord16>(DefaultStandardIdent);
  InitProperty<TG_PropertyString>(DelimitersIdent);
  InitProperty<TG_PropertyByte>(IsDatabaseDictionaryIdent);
  InitProperty<TG_PropertyString>(DatabaseSourceIdent);
  InitProperty<TG_PropertyString>(DatabaseFieldCodeIdent);
  InitProperty<TG_PropertyString>(DatabaseFieldLongIdent);
  InitProperty<TG_PropertyString>(DatabaseFieldNormIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayNameLocalizeIdent);
  InitVarnikClass<TGClass_DRI_DBOption>(DBOptionIdent);
}

void TGClass_DictionaryRegistrationItem::AfterInitProperties() {
  // Older files carry the plain display name only.
  const std::string name = DisplayNameCLDefault();
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // With no localized strings, DisplayNameCLDefault has returned the plain name, which becomes the
  // automatic-language entry: plain "Soil" and zero strings give one string "Soil". The Count test
  // keeps existing translations from being overwritten.
  if (!name.empty() && names != nullptr && names->Count() == 0) names->SetString(gstr_automatic, name);
}

void TGClass_DictionaryRegistrationItem::InitRuntime() {
  // Until a database load succeeds this flag stays false, and CanUseDictionary refuses a database
  // dictionary for as long.
  Dic_DatabaseSuccLoad = false;
  Dic_DatabaseLoadError.clear();
  Dic_DatabaseName.clear();
  Dic_UGLConfigDescriptor.clear();
  FItemLocal = TG_Varnik::CreateRuntime<TGClass_DictionaryRegistrationItemLocal>(this);
}

void TGClass_DictionaryRegistrationItem::FreeRuntime() { FItemLocal.reset(); }

void TGClass_DictionaryRegistrationItem::AssignRuntime(const TG_Varnik& source) {
  const auto* item = dynamic_cast<const TGClass_DictionaryRegistrationItem*>(&source);
  if (item == nullptr) return;
  // The outcome of a database load travels with the copy, so the copied item answers
  // CanUseDictionary and DatabaseLoadError from the same flag and text as its source.
  Dic_DatabaseSuccLoad = item->Dic_DatabaseSuccLoad;
  Dic_DatabaseLoadError = item->Dic_DatabaseLoadError;
  Dic_DatabaseName = item->Dic_DatabaseName;
  Dic_UGLConfigDescriptor = item->Dic_UGLConfigDescriptor;
  // Copied by content, not by pointer, because each item owns its own item local.
  if (FItemLocal && item->FItemLocal) FItemLocal->AssignClass(item->FItemLocal.get());
}

void TGClass_DictionaryRegistrationItem::GetJSONExportPropertyNames(TStringList& list) const {
  // The assignment replaces whatever the list held, so the export names the descriptor and the
  // localized names and leaves out options, delimiters and database settings.
  list = {"Descriptor", "DisplayName_LocalizeStrings"};
}

void TGClass_DictionaryRegistrationItem::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("Descriptor", TPublishedType::Text, [this] { return TVarValue(Descriptor()); });
  properties.AddObject("DisplayName_LocalizeStrings",
                       [this] { return static_cast<TG_Varnik*>(DisplayName_LocalizeStrings()); });
}

// Items sort by the name the user sees, not by descriptor.
TVarValue TGClass_DictionaryRegistrationItem::GetSortValue() const { return TVarValue(DisplayNameCLDefault()); }

TGClass_LocalizeStrings* TGClass_DictionaryRegistrationItem::DisplayName_LocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(DisplayNameLocalizeIdent));
}

TGClass_DRI_DBOption* TGClass_DictionaryRegistrationItem::DRI_DBOption() const {
  return dynamic_cast<TGClass_DRI_DBOption*>(GetObject(DBOptionIdent));
}

std::string TGClass_DictionaryRegistrationItem::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // One localized entry is enough to put the plain name out of use, even if GetUIString returns an
  // empty text for the current language.
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return PlainDisplayName();
}

std::string TGClass_DictionaryRegistrationItem::DisplayNameIPLocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (names == nullptr) return DisplayNameCLDefault();
  return names->BuildIPString(gstr_automatic, DisplayNameCLDefault());
}

// Builds the item local in two steps: first its file from the registration's system folder, if
// there is one, then the names of this item. It needs the descriptor and the names to be set
// already, so callers run it after them, and it can be repeated when the names change.
void TGClass_DictionaryRegistrationItem::AddDRIL() {
  if (!FItemLocal) return;
  // The registration sits two levels up: the item's parent is the items collection, whose parent
  // is the registration. An item outside such a tree gets no folder, skips the file and still
  // receives its names.
  const auto* registration = ParentVarnik != nullptr
                                 ? dynamic_cast<const TGClass_DictionaryRegistration*>(ParentVarnik->ParentVarnik)
                                 : nullptr;
  const std::string folder = registration != nullptr ? registration->SystemFolder() : std::string();
  const std::string descriptor = Descriptor();
  // A descriptor that would leave the folder has no item local.
  if (!folder.empty() && IsPlainFileName(descriptor)) {
    // The three parts are joined without a separator, so SystemFolder has to end with one.
    const std::string fileName = folder + descriptor + std::string(kDictionaryItemLocalExtension);
    if (FileExists(fileName)) FItemLocal->LoadVarnikClassFromFile(fileName, true);
  }
  // Names are set after the file is read, so the item's own names are the final ones whether or
  // not a file exists.
  TGClass_LocalizeStrings* localNames = FItemLocal->DisplayName_LocalizeStrings();
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  if (localNames == nullptr || names == nullptr) return;
  if (names->Count() == 0) {
    // Clearing first drops names left from an earlier call. An item with only the plain name
    // "Soil" thus ends with a single English entry "Soil".
    localNames->FreeAll();
    localNames->SetString(gstr_english, DisplayNameCLDefault());
  } else {
    localNames->AssignClass(names);
  }
}

// ---- Items ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryRegistrationItems, TG_Varnik, "TGClass_DictionaryRegistrationItems")

void TGClass_DictionaryRegistrationItems::InitProperties() {
  LoadClassCollection(TGClass_DictionaryRegistrationItem::StaticVarnikClass());
}

void TGClass_DictionaryRegistrationItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the assignments after it replace its values and would
  // be lost in the reverse order.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DictionaryRegistrationItem::StaticVarnikClass();
  options.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton, tcfb_SearchPanel};
  options.HintRes = kMsgDoubleClickToEdit;
}

std::string TGClass_DictionaryRegistrationItems::GetUserClassName() const {
  return GetResourceText(kMsgDictionaryRegistration);
}

// The collection has no rule of its own: the registration above it decides, and a collection
// without one allows every deletion.
bool TGClass_DictionaryRegistrationItems::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  auto* registration = dynamic_cast<TGClass_DictionaryRegistration*>(ParentVarnik);
  return registration == nullptr || registration->CanDeleteCollectionItem(member, messageText);
}

void TGClass_DictionaryRegistrationItems::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  // Without a registration as parent, handled keeps the value the caller gave it.
  if (auto* registration = dynamic_cast<TGClass_DictionaryRegistration*>(ParentVarnik); registration != nullptr)
    registration->BeforeDeleteCollectionItem(member, handled);
}

// Gives null for a member of another class. The loops in the registration use the result
// unchecked, so the index must be below Count() and the collection must hold registration items
// only.
TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistrationItems::ItemAt(std::int32_t index) const {
  return dynamic_cast<TGClass_DictionaryRegistrationItem*>(CollectionItemClass(index));
}

// ---- Registration ----

// Versions 0 and 1 hold the older registration object.
VARNIK_CLASS_DEFINE_STREAM(TGClass_DictionaryRegistration, TG_Varnik, "TGClass_DictionaryRegistration",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"Varnik20-DICREG", 2, 2, 2, 2},
                               .OldStreamClassID = 2051,
                               .LastLegacyMajor = 1})

TGClass_DictionaryRegistration::~TGClass_DictionaryRegistration() = default;

void TGClass_DictionaryRegistration::InitProperties() { InitVarnikClass<TGClass_DictionaryRegistrationItems>(1); }

void TGClass_DictionaryRegistration::InitRuntime() {
  // The loaded dictionaries are runtime state under the same lock as the item lookups; they are
  // emptied here and again in FreeRuntime.
  const std::lock_guard lock(FLock);
  FLoadedDictionaries.clear();
}

void TGClass_DictionaryRegistration::FreeRuntime() {
  const std::lock_guard lock(FLock);
  FLoadedDictionaries.clear();
}

void TGClass_DictionaryRegistration::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"RegistrationItems"};
}

void TGClass_DictionaryRegistration::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.AddObject("RegistrationItems", [this] { return static_cast<TG_Varnik*>(GetRegistrationItems()); });
}

void TGClass_DictionaryRegistration::LoadVarnikClassFromStream(TVarnikStream& stream) {
  // Every loaded registration, the system's and a definitions folder's, follows the same switch.
  RuntimeMapSeriesEnabled = CustomerSwitch(kBorePointMapSwitch);
  // The base class reads the stream only after the switch is set, so objects created during the
  // read already find its value.
  TG_Varnik::LoadVarnikClassFromStream(stream);
}

// A legacy object of another kind than a registration is a damaged file.
void TGClass_DictionaryRegistration::ConvertLegacyObject(TSObject& legacy) {
  const auto* older = dynamic_cast<const ILegacyDictionaryRegistration*>(&legacy);
  if (older == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  // Each old entry becomes one new item, appended in the old order and without a test for a
  // repeated descriptor. If two entries share one, the descriptor lookup finds the first.
  for (const TLegacyDicType& entry : older->LegacyDicTypes()) {
    auto* item = static_cast<TGClass_DictionaryRegistrationItem*>(
        GetRegistrationItems()->AddClassToCollection(TGClass_DictionaryRegistrationItem::StaticVarnikClass()));
    item->SetDescriptor(entry.Descriptor);
    item->DisplayName_LocalizeStrings()->SetupNew(entry.DisplayName);
    item->SetOptions(entry.Options);
    item->SetDefaultStandard(entry.Language);
    item->SetDelimiters(entry.Dic_Char);
    item->SetIsDatabaseDictionary(entry.Dic_ExtWB);
    item->SetDatabaseSource(entry.Dic_ExtTab);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldCodeIdent, entry.Dic_ExtTabCode);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldLongIdent, entry.Dic_ExtTabLong);
    item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseFieldNormIdent, entry.Dic_ExtTabNorm);
    // Comes last because the item local's file name is built from the descriptor and its names are
    // copied from the strings set above.
    item->AddDRIL();
  }
}

// Deletion is refused only when the callback is set and reports the dictionary as used. With no
// callback, or for a member of another class, it is allowed.
bool TGClass_DictionaryRegistration::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  const auto* item = dynamic_cast<const TGClass_DictionaryRegistrationItem*>(member);
  if (item != nullptr && OnGLOBAL_MeasurementDescription_DictionaryUsed != nullptr &&
      OnGLOBAL_MeasurementDescription_DictionaryUsed(*item)) {
    // The reason is appended, so text the caller already collected is kept.
    messageText += GetResourceText(kMsgItemCannotBeDeleted);
    return false;
  }
  return true;
}

TGClass_DictionaryRegistrationItems* TGClass_DictionaryRegistration::GetRegistrationItems() const {
  return dynamic_cast<TGClass_DictionaryRegistrationItems*>(GetObject(1));
}

// Returns the first item whose descriptor matches with ASCII case ignored, so "soil" finds "SOIL";
// null when there is none. The lock covers the scan alone: the returned pointer is usable only as
// long as the item stays in the collection.
TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::GetRegistrationItemByDescriptor(
    std::string_view Descriptor) const {
  const std::lock_guard lock(FLock);
  const TGClass_DictionaryRegistrationItems* items = GetRegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index)
    if (TGClass_DictionaryRegistrationItem* item = items->ItemAt(index); SameTextAscii(item->Descriptor(), Descriptor))
      return item;
  return nullptr;
}

bool TGClass_DictionaryRegistration::HasRegistrationItem(std::string_view Descriptor) const {
  return GetRegistrationItemByDescriptor(Descriptor) != nullptr;
}

// Compares with the plain display name, not with the localized strings, so a translated name does
// not find its item here.
TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::GetRegistrationItemByDisplayName(
    std::string_view DisplayName) const {
  const std::lock_guard lock(FLock);
  const TGClass_DictionaryRegistrationItems* items = GetRegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index)
    if (TGClass_DictionaryRegistrationItem* item = items->ItemAt(index);
        SameTextAscii(item->PlainDisplayName(), DisplayName))
      return item;
  return nullptr;
}

// Appends without checking whether the descriptor exists. After a second add, lookups still return
// the earlier item, so ask HasRegistrationItem first if the descriptor must be unique.
TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::AddRegistrationItem(
    std::string_view Descriptor, std::string_view DisplayName, std::string_view Delimiters, std::uint32_t Options,
    std::int32_t AClassLanguage, std::string_view UGLConfigDescriptor) {
  const std::lock_guard lock(FLock);
  auto* item = static_cast<TGClass_DictionaryRegistrationItem*>(
      GetRegistrationItems()->AddClassToCollection(TGClass_DictionaryRegistrationItem::StaticVarnikClass()));
  item->SetDescriptor(Descriptor);
  item->DisplayName_LocalizeStrings()->SetupNew(DisplayName);
  item->SetOptions(Options);
  // The property is 16 bits wide and the cast keeps the low 16 bits: 65537 would be stored as 1.
  // Callers have to pass 0 to 65535.
  item->SetDefaultStandard(static_cast<std::uint16_t>(AClassLanguage));
  item->SetDelimiters(Delimiters);
  // This is a runtime field that InitRuntime clears, so it can only be set once the item has been
  // created.
  item->Dic_UGLConfigDescriptor = std::string(UGLConfigDescriptor);
  item->AddDRIL();
  return item;
}

TGClass_DictionaryRegistrationItem* TGClass_DictionaryRegistration::AddRegistrationItem(
    std::string_view Descriptor, std::string_view Delimiters, std::uint32_t Options, std::int32_t AClassLanguage,
    const TGClass_LocalizeStrings& ANamelocalize, std::string_view UGLConfigDescriptor) {
  const std::lock_guard lock(FLock);
  TGClass_DictionaryRegistrationItem* item =
      AddRegistrationItem(Descriptor, {}, Delimiters, Options, AClassLanguage, UGLConfigDescriptor);
  item->DisplayName_LocalizeStrings()->AssignClass(&ANamelocalize);
  // The first AddDRIL ran inside the other overload, before the real names were known. This second
  // run passes them on to the item local; without it the item local would keep the empty name.
  item->AddDRIL();
  return item;
}

// Overwrites the content of the registered item with the same descriptor. The item object itself
// stays in place, so pointers to it from earlier lookups still lead to it. An unknown descriptor
// changes nothing and adds no item.
void TGClass_DictionaryRegistration::UpdateObjectRegistrationItem(
    const TGClass_DictionaryRegistrationItem& RegistrationItem) {
  const std::lock_guard lock(FLock);
  if (TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(RegistrationItem.Descriptor()))
    item->AssignClass(&RegistrationItem);
}

void TGClass_DictionaryRegistration::RemoveRegistrationItemByDescriptor(std::string_view Descriptor) {
  const std::lock_guard lock(FLock);
  // Pointers to this item from earlier lookups must not be used afterwards. An unknown descriptor
  // is ignored, and if several items share the descriptor only the first one goes.
  if (TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    GetRegistrationItems()->FreeCollectionItem(item);
}

std::string TGClass_DictionaryRegistration::GetDictionaryName(std::string_view Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  // An unknown descriptor gives an empty text rather than an error, as in the other text lookups
  // below.
  return item != nullptr ? item->DisplayNameCLDefault() : std::string();
}

std::string TGClass_DictionaryRegistration::GetDictionaryNameIPLocalized(std::string_view Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item != nullptr ? item->DisplayNameIPLocalized() : std::string();
}

bool TGClass_DictionaryRegistration::IsSEP3Dictionary(std::string_view Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  // False means either another kind of dictionary or an unregistered descriptor;
  // HasRegistrationItem tells the two apart.
  return item != nullptr && item->IsSEP3();
}

bool TGClass_DictionaryRegistration::IsKA4Dictionary(std::string_view Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  return item != nullptr && item->IsKA4();
}

bool TGClass_DictionaryRegistration::CanUseDictionary(std::string_view Descriptor) const {
  const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Descriptor);
  // A registered dictionary has to be loaded and, if it comes from a database, its last load must
  // have succeeded: a loaded database dictionary with Dic_DatabaseSuccLoad false is refused. An
  // unregistered one counts only when it is loaded and its description marks it as in memory.
  if (const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor))
    return (!item->IsDatabaseDictionary() || item->Dic_DatabaseSuccLoad) && dictionary != nullptr;
  return dictionary != nullptr && dictionary->Description()->IsInMem();
}

std::string TGClass_DictionaryRegistration::DatabaseLoadError(std::string_view Descriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  // An empty text stands both for no recorded error and for an unregistered descriptor.
  return item != nullptr ? item->Dic_DatabaseLoadError : std::string();
}

std::string TGClass_DictionaryRegistration::GetDictionary_ReloadTableStructureName(
    std::string_view ADictionaryDescriptor) const {
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(ADictionaryDescriptor);
  return item != nullptr ? item->DRI_DBOption()->ReloadTableStructureName() : std::string();
}

// Appends one line and one object per item, for example "Soil [BOD]" for the name Soil and the
// descriptor BOD. Neither output is cleared first, and the two match by index only if List is
// unsorted and both start with the same length. The objects still belong to the registration.
void TGClass_DictionaryRegistration::GetDictionaryNameDescList(TStringList& List,
                                                               std::vector<TG_Varnik*>& Objects) const {
  const std::lock_guard lock(FLock);
  const TGClass_DictionaryRegistrationItems* items = GetRegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index) {
    TGClass_DictionaryRegistrationItem* item = items->ItemAt(index);
    List.Add(item->DisplayNameCLDefault() + " [" + item->Descriptor() + "]");
    Objects.push_back(item);
  }
}

// Splits the descriptors by source type: those whose type is in the mask move to the detected
// list, the others stay in ADictionariesList in their order. With mask 2 and a plain dictionary A,
// a database dictionary B and an unregistered C, B is detected while A and C remain.
void TGClass_DictionaryRegistration::DetectDictionaries(TStringList& ADictionariesList,
                                                        std::int32_t DictionarySourceTypes,
                                                        TStringList* ADetectedDictionariesList) const {
  TStringList remaining;
  for (std::int32_t index = 0; index < ADictionariesList.Count(); ++index) {
    // This refers into ADictionariesList, so that list must not change inside the loop. The
    // detected list therefore has to be a different object.
    const std::string& descriptor = ADictionariesList[index];
    const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    // Database is tested before option bit 11, so an item with both counts as 2, not 4. Type 0
    // shares no bit with any mask, which keeps unregistered descriptors in the remaining list.
    const std::int32_t type = item == nullptr                  ? 0
                              : item->IsDatabaseDictionary()   ? 2
                              : OptionBit(item->Options(), 11) ? 4
                                                               : 1;
    if ((type & DictionarySourceTypes) != 0) {
      // Without a detected list the matching descriptors are simply dropped from
      // ADictionariesList.
      if (ADetectedDictionariesList != nullptr) ADetectedDictionariesList->Add(descriptor);
    } else {
      remaining.Add(descriptor);
    }
  }
  ADictionariesList = remaining;
}

}  // namespace varnik
