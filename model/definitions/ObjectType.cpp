// The object type with its collection, snapshot, input categories and ground-water list, and the
// fixed predicates on object-type and table descriptors.
#include "model/definitions/ObjectType.h"

#include <algorithm>
#include <array>

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/definitions/VersionOptionSets.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// CompareVersionText's answer for "first lower".
constexpr int kVersionLower = 0;

// Compares whole texts without regard to ASCII case, so "gsanha" matches "GSANHA" but a mere
// prefix does not match.
bool OneOf(std::string_view text, std::initializer_list<std::string_view> candidates) {
  return std::any_of(candidates.begin(), candidates.end(),
                     [text](std::string_view candidate) { return SameTextAscii(text, candidate); });
}

}  // namespace

// ---- TObjectTypeGWaterCalculations ----

const TObjectTypeGWaterCalculation* TObjectTypeGWaterCalculations::FindCalculation(
    std::string_view ATableDesciptor) const {
  // The first entry wins when a table is listed twice. The pointer leads into Items, so it must
  // not be kept past InitRuntime or FreeRuntime, which clear the list.
  for (const TObjectTypeGWaterCalculation& calculation : Items)
    if (SameTextAscii(calculation.TableDesciptor, ATableDesciptor)) return &calculation;
  return nullptr;
}

// Answers only when there is exactly one calculation; with none or with two there is no single
// table to name, and the text is empty.
std::string TObjectTypeGWaterCalculations::GetGWSingleTableDesc() const {
  return Items.size() == 1 ? Items.front().TableDesciptor : std::string();
}

// ---- TGClass_ObjectType ----

VARNIK_CLASS_DEFINE(TGClass_ObjectType, TG_Varnik, "TGClass_ObjectType")

TGClass_ObjectType::TGClass_ObjectType() = default;
// Releases the runtime parts in the order FreeRuntime gives, before the members themselves are
// destroyed in reverse order of declaration.
TGClass_ObjectType::~TGClass_ObjectType() { FreeRuntime(); }

// Sets up the stored items. The accessors further down fetch the child objects by the same
// identifiers and cast them to the same classes, so a class changed here must be changed there
// too.
void TGClass_ObjectType::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitVarnikClass<TGClass_StringList>(CoreTableNamesIdent);
  InitVarnikClass<TGClass_ObjectTypeVars>(ObjectTypeVarsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayName_LocalizeStringsIdent);
  InitVarnikClass<TGClass_ObjectTypeInputCategories>(InputCategoriesIdent);
  InitVarnikClass<TGClass_StringList>(ObjectTypeDictionariesIdent);
  InitVarnikClass<TGClass_StringList>(LinkedObjectTypesIdent);
  InitVarnikClass<TGClass_ObjectTypeVersionOptionSets>(ObjectTypeVersionOptionSetsIdent);
  // The default is written only when InitProperty answers true; otherwise the item keeps the value
  // it has.
  if (InitProperty<TG_PropertyByte>(CanInstallIdent)) SetCanInstall(false);
  InitProperty<TG_PropertyString>(LinkInfoIdent);
  InitVarnikClass<TGClass_StringList>(SystemDataTypesIdent);
  InitVarnikClass<TGClass_IDList>(TRCListIdent);
}

// Builds the parts that InitProperties does not set up, and puts the working state back to its
// start. The ground-water list ends up empty, so the calculation count is 0 until someone fills it
// again. The data sequence holder is not created here, although FreeRuntime releases it.
void TGClass_ObjectType::InitRuntime() {
  InputMasksRef = CreateRuntimeClass(RegisteredClassOf(kInputMasksRefClassID));
  FSystemViewTableStructures = TG_Varnik::CreateRuntime<TGClass_TableStructures>(this);
  FDerivativeTablesStructures = TG_Varnik::CreateRuntime<TGClass_TableStructures>(this);
  FObjectTypeGWaterCalculations.Items.clear();
  DICSIGNLoaded = false;
  CurrentInputCategory.clear();
  SystemInputCategory = false;
}

// Can run more than once, since resetting an empty holder does nothing. DICSIGNLoaded and the
// current input category keep their values here; only InitRuntime sets them back.
void TGClass_ObjectType::FreeRuntime() {
  InputMasksRef.reset();
  FSystemViewTableStructures.reset();
  FDerivativeTablesStructures.reset();
  FDataSequenceTypesHolder.reset();
  FObjectTypeGWaterCalculations.Items.clear();
}

void TGClass_ObjectType::AfterInitProperties() {
  // An object type from an older file has only item 2: it becomes the automatic entry.
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const std::string name = DisplayNameCLDefault();
  // While the list is empty, DisplayNameCLDefault falls back to the plain DisplayName item, so
  // name is that old text. A list that already has entries is left alone, as name would then come
  // from the list itself.
  if (names != nullptr && !name.empty() && names->Count() == 0) names->SetString(gstr_automatic, name);
}

// The result can be null, as with the accessors that follow, and the methods here test for that
// before they call into the child.
TGClass_StringList* TGClass_ObjectType::CoreTableNames() const {
  return ChildAs<TGClass_StringList>(*this, CoreTableNamesIdent);
}
TGClass_ObjectTypeVars* TGClass_ObjectType::ObjectTypeVars() const {
  return ChildAs<TGClass_ObjectTypeVars>(*this, ObjectTypeVarsIdent);
}
TGClass_LocalizeStrings* TGClass_ObjectType::DisplayName_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, DisplayName_LocalizeStringsIdent);
}
TGClass_ObjectTypeInputCategories* TGClass_ObjectType::InputCategories() const {
  return ChildAs<TGClass_ObjectTypeInputCategories>(*this, InputCategoriesIdent);
}
TGClass_StringList* TGClass_ObjectType::ObjectTypeDictionaries() const {
  return ChildAs<TGClass_StringList>(*this, ObjectTypeDictionariesIdent);
}
TGClass_StringList* TGClass_ObjectType::LinkedObjectTypes() const {
  return ChildAs<TGClass_StringList>(*this, LinkedObjectTypesIdent);
}
TGClass_ObjectTypeVersionOptionSets* TGClass_ObjectType::ObjectTypeVersionOptionSets() const {
  return ChildAs<TGClass_ObjectTypeVersionOptionSets>(*this, ObjectTypeVersionOptionSetsIdent);
}
TGClass_StringList* TGClass_ObjectType::SystemDataTypes() const {
  return ChildAs<TGClass_StringList>(*this, SystemDataTypesIdent);
}
TGClass_IDList* TGClass_ObjectType::TRCList() const { return ChildAs<TGClass_IDList>(*this, TRCListIdent); }

std::string TGClass_ObjectType::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // The localized list wins as soon as it has one entry, even if DisplayName holds a different
  // text. DisplayName is read only when the list is missing or empty.
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return DisplayName();
}

std::string TGClass_ObjectType::DisplayNameIPLocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // The default name is worked out first because it serves twice: as the whole answer without a
  // list, and as the substitute text handed to BuildIPString.
  const std::string fallback = DisplayNameCLDefault();
  if (names == nullptr) return fallback;
  return names->BuildIPString(static_cast<TResourceLanguage>(ResourceLanguage()), fallback);
}

std::string TGClass_ObjectType::CurrentInputCategoryName() const {
  const TGClass_ObjectTypeInputCategories* categories = InputCategories();
  if (categories == nullptr) return {};
  for (std::int32_t i = 0; i < categories->Count(); ++i) {
    const TGClass_ObjectTypeInputCategory* category = categories->Category(i);
    // Codes are compared exactly, with case, unlike the descriptors in this code. The first match
    // gives the name; no match, or no category list, gives an empty text.
    if (category != nullptr && category->CategoryCode() == CurrentInputCategory) return category->CategoryName();
  }
  return {};
}

// The two mask types exclude each other: an object type for document descriptions takes document
// masks, others take general-data masks. One for graphic attributes takes neither, and other mask
// types are refused.
bool TGClass_ObjectType::CanUseMask(TVarnikMaskType AMaskType) const {
  switch (AMaskType) {
    case gmaskt_GeneralData: return !IsDocumentDescription() && !IsGraphicAttribute();
    case gmaskt_Documents: return IsDocumentDescription() && !IsGraphicAttribute();
    default: return false;
  }
}

void TGClass_ObjectType::GetOptionList(TStringList& AList) {
  // The editor's labels, stored with the desktop product's definitions in German.
  static constexpr std::array<std::string_view, 9> kLabels = {
      "Veraltet-ignorieren: Varnik-Systemobjektart (kann nicht verändert werden)",
      "SEP1-kompatible Objektart (unterstützt SEP1-Text Import",
      "Objektart wird beim 'Anlegen' angezeigt",
      "Objektart verlangt Verknüpfung zu anderen Objekten",
      "Objektart erlaubt Erstellung von Standardmessprogrammen",
      "Objektart für Attributierung von Grafikelementen",
      "Objektart enthält Dynamische Einheiten",
      "Objektart für Dokumentbeschreibung",
      "Objektart für mobile Endgeräte verfügbar"};
  // The caller's list is replaced, not extended. A new label needs the array size raised with it,
  // while a size above the number of labels would add empty lines at the end.
  AList.Clear();
  for (std::string_view label : kLabels) AList.Add(std::string(label));
}

// The version is not an item of its own but comes from the version option sets. Without them the
// object type counts as the first version, the same text OBJECTTYPE_VersionStr gives for an
// unknown descriptor.
std::string TGClass_ObjectType::VersionStr() const {
  const TGClass_ObjectTypeVersionOptionSets* sets = ObjectTypeVersionOptionSets();
  return sets != nullptr ? sets->GetLastVersionStr() : std::string(kFirstObjectTypeVersion);
}

bool TGClass_ObjectType::VersionIsLower(std::string_view AVersionStr) const {
  // CompareVersionText answers 0 for "first lower", so this must stay a test for equality with the
  // constant; a test for a negative result would not find it. Equal versions give false, which is
  // why ObjectType_CanInstall refuses to install the same version again.
  return CompareVersionText(VersionStr(), AVersionStr, true) == kVersionLower;
}

bool TGClass_ObjectType::HasErrorSinceVersion(std::string_view AVersionStr) const {
  const TGClass_ObjectTypeVersionOptionSets* sets = ObjectTypeVersionOptionSets();
  // Without version option sets there is nothing that could record an error, so the answer is
  // false.
  return sets != nullptr && sets->HasError(AVersionStr);
}

void TGClass_ObjectType::PrepareVersionStrFromDB(std::string_view AVersionStr) {
  if (TGClass_ObjectTypeVersionOptionSets* sets = ObjectTypeVersionOptionSets())
    sets->PrepareVersionStrFromDB(AVersionStr);
}

void TGClass_ObjectType::SetCoreTableDescriptors(const TStringList& Items) {
  if (TGClass_StringList* names = CoreTableNames()) names->SetItems(Items);
}

void TGClass_ObjectType::AddCoreTableDescriptor(std::string_view AAddDescriptor) {
  if (TGClass_StringList* names = CoreTableNames()) names->AddString(AAddDescriptor);
}

void TGClass_ObjectType::ReplaceCoreTableDescriptor(std::string_view ASearchDescriptor,
                                                    std::string_view AReplaceDescriptor) {
  if (TGClass_StringList* names = CoreTableNames()) names->ReplaceString(ASearchDescriptor, AReplaceDescriptor, true);
}

void TGClass_ObjectType::AddCoreTableDescriptorCondition(std::string_view ASearchDescriptor,
                                                         std::string_view AAddDescriptor) {
  TGClass_StringList* names = CoreTableNames();
  // The new descriptor is added only next to one that is already there. With A and B in the list,
  // searching A and adding C calls AddString for C, while searching X leaves the list as it is.
  if (names != nullptr && names->HasString(ASearchDescriptor, true)) names->AddString(AAddDescriptor);
}

void TGClass_ObjectType::DeleteCoreTableDescriptor(std::string_view ADeleteDescriptor) {
  if (TGClass_StringList* names = CoreTableNames()) names->DeleteString(ADeleteDescriptor, true);
}

// The descriptor is appended only below a definitions holder, with no space between: the name
// "Well" with the descriptor "WELL1" reads "Well[WELL1]" there and "Well" elsewhere. GetSortValue
// uses this text too, so a change here also changes the sort order.
std::string TGClass_ObjectType::GetUserClassName() const {
  std::string name = DisplayNameCLDefault();
  if (HasAsParent(kObjectTypeDefinitionsHolderClassID)) name += "[" + Descriptor() + "]";
  return name;
}

std::int32_t TGClass_ObjectType::GetLanguageID() const {
  const auto* definitions = GetParentClass<TGClass_ObjectTypeDefinitions>();
  // The definitions work out the language from this object's place among their children, so an
  // object type outside any definitions has none and answers -1.
  return definitions != nullptr ? definitions->GetChildClassLanguageID(this) : -1;
}

// These are the same names, in the same order, as this class adds in GetPublishedProperties. Keep
// the two in step, so that each name listed here has a published value behind it.
void TGClass_ObjectType::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  for (const char* name : {"Descriptor", "DisplayNameCLDefault", "Options", "CoreTableNames", "ObjectTypeVars",
                           "DisplayName_LocalizeStrings", "ObjectTypeDictionaries", "LinkedObjectTypes",
                           "VersionStr", "SystemDataTypes", "TRCList"})
    list.Add(name);
}

void TGClass_ObjectType::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The getters capture this and read the value when they are called, not now. They show later
  // changes, but must not be called after the object is gone.
  properties.Add("Descriptor", TPublishedType::Text, [this] { return TVarValue(Descriptor()); });
  properties.Add("DisplayNameCLDefault", TPublishedType::Text, [this] { return TVarValue(DisplayNameCLDefault()); });
  properties.Add("Options", TPublishedType::Integer, [this] { return TVarValue(Options()); });
  properties.AddObject("CoreTableNames", [this] { return static_cast<TG_Varnik*>(CoreTableNames()); });
  properties.AddObject("ObjectTypeVars", [this] { return static_cast<TG_Varnik*>(ObjectTypeVars()); });
  properties.AddObject("DisplayName_LocalizeStrings",
                       [this] { return static_cast<TG_Varnik*>(DisplayName_LocalizeStrings()); });
  properties.AddObject("ObjectTypeDictionaries", [this] { return static_cast<TG_Varnik*>(ObjectTypeDictionaries()); });
  properties.AddObject("LinkedObjectTypes", [this] { return static_cast<TG_Varnik*>(LinkedObjectTypes()); });
  properties.Add("VersionStr", TPublishedType::Text, [this] { return TVarValue(VersionStr()); });
  properties.AddObject("SystemDataTypes", [this] { return static_cast<TG_Varnik*>(SystemDataTypes()); });
  properties.AddObject("TRCList", [this] { return static_cast<TG_Varnik*>(TRCList()); });
}

void TGClass_ObjectType::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  // Whatever the caller had in the structure is reset to its defaults, and the class asked for
  // plays no part.
  clipboardInfo = {};
}

// Below a definitions holder the sort text ends with the descriptor, so two object types with the
// same name still get a fixed order there.
TVarValue TGClass_ObjectType::GetSortValue() const { return TVarValue(GetUserClassName()); }

// Within its collection the object type is identified by its descriptor, not by the display name,
// which may change or repeat.
bool TGClass_ObjectType::CollectionCompareItemID(std::string& id) const {
  id = Descriptor();
  return true;
}

void TGClass_ObjectType::TreeViewUI_CreateChildNodes() {
  // Below the definitions holder the child nodes are added without looking at their content, so an
  // empty list has a node there and can be opened and filled.
  if (HasAsParent(kObjectTypeDefinitionsHolderClassID)) {
    TreeViewUI_AddChildClass(DisplayName_LocalizeStrings());
    TreeViewUI_AddChildClass(ObjectTypeVars());
    TreeViewUI_AddChildClass(CoreTableNames());
    TreeViewUI_AddChildClass(InputMasksRef.get());
    TreeViewUI_AddChildClass(InputCategories());
    TreeViewUI_AddChildClass(ObjectTypeVersionOptionSets());
    return;
  }
  // Elsewhere a node is added only for a list that has entries. ObjectTypeVars is the exception
  // and is added without this test, and the core table names and input masks get no node at all.
  const auto hasEntries = [](const TG_Varnik* list) { return list != nullptr && list->Count() > 0; };
  if (hasEntries(FSystemViewTableStructures.get())) TreeViewUI_AddChildClass(FSystemViewTableStructures.get());
  TreeViewUI_AddChildClass(ObjectTypeVars());
  if (hasEntries(InputCategories())) TreeViewUI_AddChildClass(InputCategories());
  if (hasEntries(ObjectTypeVersionOptionSets())) TreeViewUI_AddChildClass(ObjectTypeVersionOptionSets());
}

// The frame class is itself derived from TGClass_ObjectType and is registered by the definition
// that follows.
const TVarnikClass& TGClass_ObjectType::GetFrameClass() const { return TGFrame_ObjectTypeSystem::StaticVarnikClass(); }

VARNIK_CLASS_DEFINE(TGFrame_ObjectTypeSystem, TGClass_ObjectType, "TGFrame_ObjectTypeSystem")

// ---- TGClass_ObjectTypes ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypes, TG_Varnik, "TGClass_ObjectTypes")

void TGClass_ObjectTypes::InitProperties() { LoadClassCollection(TGClass_ObjectType::StaticVarnikClass()); }

void TGClass_ObjectTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so the settings after this call replace its values;
  // the other way round they could be lost.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ObjectType::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1024);
}

void TGClass_ObjectTypes::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

std::string TGClass_ObjectTypes::GetUserClassName() const { return GetResourceText(kMsgObjectTypes); }

// Leaves the decision to the definitions that own the collection, because they know more than this
// list does. A collection without such a parent lets the member go and clears the message, so no
// old text is shown.
bool TGClass_ObjectTypes::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  auto* definitions = GetParentClass<TGClass_ObjectTypeDefinitions>();
  if (definitions == nullptr) {
    messageText.clear();
    return true;
  }
  return definitions->CanDeleteCollectionItem(member, messageText);
}

// Passes the event up to the owning definitions, as AfterDeleteCollectionItem does once the member
// is gone. Without them nothing happens, and handled keeps the value the caller gave it.
void TGClass_ObjectTypes::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  if (auto* definitions = GetParentClass<TGClass_ObjectTypeDefinitions>())
    definitions->BeforeDeleteCollectionItem(member, handled);
}

void TGClass_ObjectTypes::AfterDeleteCollectionItem(std::uint16_t classID) {
  if (auto* definitions = GetParentClass<TGClass_ObjectTypeDefinitions>())
    definitions->AfterDeleteCollectionItem(classID);
}

// A member can come back as null, so the loops below test each result before using it.
TGClass_ObjectType* TGClass_ObjectTypes::ObjectType(std::int32_t index) const {
  return MemberAs<TGClass_ObjectType>(*this, index);
}

// Walks the members in order and returns the first whose descriptor matches without regard to
// ASCII case, or null. The object type still belongs to the collection.
TGClass_ObjectType* TGClass_ObjectTypes::ObjectTypeByDescriptor(std::string_view ADescriptor) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectType* objectType = ObjectType(i);
    if (objectType != nullptr && SameTextAscii(objectType->Descriptor(), ADescriptor)) return objectType;
  }
  return nullptr;
}

void TGClass_ObjectTypes::SetTableDescs(std::string_view AOldDesc, std::string_view ANewDesc,
                                        bool AKeepOldReference) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectType* objectType = ObjectType(i);
    if (objectType == nullptr) continue;
    if (AKeepOldReference)
      objectType->AddCoreTableDescriptor(ANewDesc);
    else
      objectType->ReplaceCoreTableDescriptor(AOldDesc, ANewDesc);
  }
}

// Takes the table's name out of the object types' lists only; the table structure itself is not
// touched here.
void TGClass_ObjectTypes::DeleteTable(std::string_view ATableDesc) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_ObjectType* objectType = ObjectType(i)) objectType->DeleteCoreTableDescriptor(ATableDesc);
}

void TGClass_ObjectTypes::ChangeDictionaryItemDescriptor(std::string_view AOldDesc, std::string_view ANewDesc) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectType* objectType = ObjectType(i);
    // An object type without a dictionary list is passed over. The others swap the old descriptor
    // for the new one in their own lists, so the dictionary itself must be renamed separately.
    if (objectType != nullptr && objectType->ObjectTypeDictionaries() != nullptr)
      objectType->ObjectTypeDictionaries()->ReplaceString(AOldDesc, ANewDesc, true);
  }
}

// Clears just the one option bit on each object type and leaves its other options as they are.
void TGClass_ObjectTypes::RemoveDynamicUnits() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_ObjectType* objectType = ObjectType(i))
      objectType->SetItemOption(TGClass_ObjectType::OptionsIdent, TGClass_ObjectType::otob_HasDynamicUnits, false);
}

void TGClass_ObjectTypes::RemoveAllOTDictionaries() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectType* objectType = ObjectType(i);
    if (objectType != nullptr && objectType->ObjectTypeDictionaries() != nullptr)
      objectType->ObjectTypeDictionaries()->FreeAll();
  }
}

// Afterwards the object types name no core tables until descriptors are set or added again. Only
// the names go; the structures they stood for are not touched here.
void TGClass_ObjectTypes::RemoveCoreTableNames() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectType* objectType = ObjectType(i);
    if (objectType != nullptr && objectType->CoreTableNames() != nullptr) objectType->CoreTableNames()->FreeAll();
  }
}

// ---- TGClass_ObjectTypeDescription ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeDescription, TG_Varnik, "TGClass_ObjectTypeDescription")

void TGClass_ObjectTypeDescription::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
}

// Takes a copy that does not follow later changes of the object type. The display name stored is
// the resolved default, so it can come from the localized list and differ from the source's own
// DisplayName item.
void TGClass_ObjectTypeDescription::AssignFromObjectType(const TGClass_ObjectType& AObjectType) {
  SetPVString(DescriptorIdent, AObjectType.Descriptor());
  SetPVString(DisplayNameIdent, AObjectType.DisplayNameCLDefault());
  SetPVWord32(OptionsIdent, AObjectType.Options());
}

// ---- Input categories ----

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeInputCategory, TG_Varnik, "TGClass_ObjectTypeInputCategory")

void TGClass_ObjectTypeInputCategory::InitProperties() {
  InitProperty<TG_PropertyString>(CategoryCodeIdent);
  InitProperty<TG_PropertyString>(CategoryNameIdent);
}

// Code first, as in "A: Alpha", whereas the selection texts of GetCategoriesNames put the code
// last, as in "Alpha [A]".
std::string TGClass_ObjectTypeInputCategory::GetUserClassName() const {
  return CategoryCode() + ": " + CategoryName();
}

// The code identifies a category in its collection, so two categories may share a name but should
// differ in code.
bool TGClass_ObjectTypeInputCategory::CollectionCompareItemID(std::string& id) const {
  id = CategoryCode();
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_ObjectTypeInputCategories, TG_Varnik, "TGClass_ObjectTypeInputCategories")

void TGClass_ObjectTypeInputCategories::InitProperties() {
  LoadClassCollection(TGClass_ObjectTypeInputCategory::StaticVarnikClass());
}

void TGClass_ObjectTypeInputCategories::GetCollectionClassInfo(TCollectionOptions& options) const {
  // As in TGClass_ObjectTypes, the base call has to come first so that the values set below it
  // last. They allow an empty category list and declare the order unimportant.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ObjectTypeInputCategory::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(9);
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
  options.OrderImportant = false;
}

std::string TGClass_ObjectTypeInputCategories::GetUserClassName() const {
  return GetResourceText(kMsgDataCollectionCategories);
}

TGClass_ObjectTypeInputCategory* TGClass_ObjectTypeInputCategories::Category(std::int32_t index) const {
  return MemberAs<TGClass_ObjectTypeInputCategory>(*this, index);
}

// Joins the codes in stored order with commas and no spaces: categories A, B and C give "A,B,C",
// and an empty collection gives an empty text.
std::string TGClass_ObjectTypeInputCategories::InputCategoriesCodes() const {
  std::string codes;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_ObjectTypeInputCategory* category = Category(i);
    if (category == nullptr) continue;
    if (i > 0) codes += ",";
    codes += category->CategoryCode();
  }
  return codes;
}

// Adds to the lists without clearing them. Each text gets its object at the same step, so a row
// number fits both lists only if they had the same length before the call. The objects still
// belong to this collection, and a caller that needs only the texts passes null for AObjects.
void TGClass_ObjectTypeInputCategories::GetCategoriesNames(TStringList& AList,
                                                           std::vector<TG_Varnik*>* AObjects) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_ObjectTypeInputCategory* category = Category(i);
    if (category == nullptr) continue;
    AList.Add(category->CategoryName() + " [" + category->CategoryCode() + "]");
    if (AObjects != nullptr) AObjects->push_back(category);
  }
}

void TGClass_ObjectTypeInputCategories::GetCategoriesNamesDefault(TStringList& AList,
                                                                  std::vector<TG_Varnik*>* AObjects) const {
  AList.Add("(" + GetResourceText(kMsgNotSelected) + ")");
  // The null object stands beside the "not selected" text and keeps the rows in step. With two
  // categories and empty lists to begin with, both end up with three rows, and row 0 means no
  // category.
  if (AObjects != nullptr) AObjects->push_back(nullptr);
  GetCategoriesNames(AList, AObjects);
}

bool TGClass_ObjectTypeInputCategories::HasCategoryCode(std::string_view ACode) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_ObjectTypeInputCategory* category = Category(i);
    // The comparison is exact, so "a" does not find the code "A"; CurrentInputCategoryName looks
    // up codes by the same rule.
    if (category != nullptr && category->CategoryCode() == ACode) return true;
  }
  return false;
}

// ---- Predicates ----

bool IsVarnikLayerDescriptionObjectType(std::string_view ADescriptor) {
  // The two layer tables in which "INTGRUPPE" separates layer fields from component fields.
  return OneOf(ADescriptor, {"GSASCHS3", "S3SCHDAT"});
}

// Looks at the object type alone. IsLayerQueryTable has its own list, in which G1BORLOG does not
// appear, so a true answer here does not promise a true answer there; a new descriptor has to be
// considered for both.
bool IsLayerQueryObjectType(std::string_view ADescriptor) {
  return OneOf(ADescriptor, {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "G1BORLOG", "GSANHA", "LGRBSTV2"});
}

bool IsLayerQueryTable(std::string_view AObjectTypeDescriptor, std::string_view ATableDescriptor) {
  // For these object types the table is not looked at, so any table descriptor gives true.
  if (OneOf(AObjectTypeDescriptor, {"ABDBSEP3", "KA5LOKAT", "SNUISAG", "ABDBHLUG", "ALGBRLP", "LGRBSTV2"}))
    return true;
  // For GSANHA the table decides as well: GSASCHS3 gives true and S3SCHDAT gives false.
  return SameTextAscii(AObjectTypeDescriptor, "GSANHA") && SameTextAscii(ATableDescriptor, "GSASCHS3");
}

// Only these three full descriptors count; another one that merely begins with "DABO" is refused.
bool IsDaboObjectType(std::string_view ADescriptor) {
  return OneOf(ADescriptor, {"DABOSCHV", "DABOHYDI", "DABOINGI"});
}

}  // namespace varnik
