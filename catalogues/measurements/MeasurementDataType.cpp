// The measurement data type: items, option bits, derived information, display names,
// validation and the overridden operations of the object model.
#include "catalogues/measurements/MeasurementDataType.h"

#include <charconv>

#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/ShortCut.h"
#include "core/model/Variant.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// Children whose classes come with later work: the registry serves a pass-through
// placeholder for them until then, which keeps their stored items.

void InitRegisteredChild(TG_Varnik& owner, std::uint16_t classID, std::int32_t ident) {
  // A class ID the registry does not serve creates no child here and raises no error, so users of
  // the child accessors have to expect null.
  if (const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID))
    owner.InitVarnikClass(*cls, ident);
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_MeasurementDataType, TG_Varnik, "TGClass_MeasurementDataType")

void TGClass_MeasurementDataType::InitProperties() {
  InitProperty(TPropertyKind::String, DescriptorIdent);
  InitProperty(TPropertyKind::String, PlainDisplayNameIdent);
  InitProperty(TPropertyKind::Word32, OptionsIdent);
  InitRegisteredChild(*this, kMeasurementParameterGroupsClassID, MeasurementParameterGroupsIdent);
  InitRegisteredChild(*this, kCalcFormulasClassID, CalcFormulasIdent);
  InitRegisteredChild(*this, kPlausibilitiesClassID, PlausibilitiesIdent);
  InitRegisteredChild(*this, kMesProgramsClassID, MesProgramsIdent);
  InitVarnikClass<TGClass_ShortCut>(ShortCutIdent);
  InitRegisteredChild(*this, kCompListGroupsClassID, CompareListsIdent);
  // A new GUID is made only when InitProperty answers true for the item; otherwise the GUID
  // already there stays.
  if (InitProperty(TPropertyKind::String, GUIDIdent)) SetGUID(NewGUIDString());
  InitVarnikClass<TGClass_MeasurementDataTypeGroups>(MeasurementDataTypeGroupsIdent);
  InitProperty(TPropertyKind::String, SortFieldIdent);
  InitProperty(TPropertyKind::Byte, SortFieldDownIdent);
  InitProperty(TPropertyKind::Byte, CanChangeSystemDTIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(DisplayName_LocalizeStringsIdent);
  InitVarnikClass<TGClass_MeasurementDataTypeLoadOptions>(LoadOptionsIdent);
  InitRegisteredChild(*this, kCodeScanConfigClassID, CodeScanConfigIdent);
}

void TGClass_MeasurementDataType::InitRuntime() {
  // -1 marks the count and the ruler dates as not known yet, since 0 would be a possible record
  // count.
  RecordCount = -1;
  LastUserRulerMinDate = -1.0;
  LastUserRulerMaxDate = -1.0;
  LastUserRulerMaxDateSet = false;
}

void TGClass_MeasurementDataType::AfterInitProperties() {
  // Older files hold a plain name in item 2: it becomes the automatic localized name once.
  TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // Existing entries end the method, so a localized name is never overwritten by the plain one.
  // With no entries, DisplayNameCLDefault below falls through to item 2 and therefore reads the
  // plain name.
  if (names == nullptr || names->Count() > 0) return;
  const std::string plain = DisplayNameCLDefault();
  if (!plain.empty()) names->SetString(gstr_automatic, plain);
}

// Common base of the child accessors: null when the item holds no object or the object is no
// TG_Varnik. The typed accessors add a dynamic_cast, so they also answer null for a child of
// another class, such as a registry placeholder.
TG_Varnik* TGClass_MeasurementDataType::ChildAt(std::int32_t ident) const {
  TG_Object* object = GetObject(ident);
  return object != nullptr ? object->AsVarnik() : nullptr;
}

TG_Varnik* TGClass_MeasurementDataType::MeasurementParameterGroups() const {
  return ChildAt(MeasurementParameterGroupsIdent);
}

TGClass_CalcFormulas* TGClass_MeasurementDataType::CalcFormulas() const {
  return dynamic_cast<TGClass_CalcFormulas*>(ChildAt(CalcFormulasIdent));
}

TGClass_Plausibilities* TGClass_MeasurementDataType::Plausibilities() const {
  return dynamic_cast<TGClass_Plausibilities*>(ChildAt(PlausibilitiesIdent));
}

TGClass_ShortCut* TGClass_MeasurementDataType::ShortCut() const {
  return dynamic_cast<TGClass_ShortCut*>(ChildAt(ShortCutIdent));
}

TGClass_MeasurementDataTypeGroups* TGClass_MeasurementDataType::MeasurementDataTypeGroups() const {
  return dynamic_cast<TGClass_MeasurementDataTypeGroups*>(ChildAt(MeasurementDataTypeGroupsIdent));
}

TGClass_LocalizeStrings* TGClass_MeasurementDataType::DisplayName_LocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(ChildAt(DisplayName_LocalizeStringsIdent));
}

TGClass_MeasurementDataTypeLoadOptions* TGClass_MeasurementDataType::LoadOptions() const {
  return dynamic_cast<TGClass_MeasurementDataTypeLoadOptions*>(ChildAt(LoadOptionsIdent));
}

// ---- Options ----

void TGClass_MeasurementDataType::SetOption(std::uint8_t bit, bool value) {
  SetItemOption(OptionsIdent, bit, value);
}

// Sets or clears the bit to match the source and leaves the other 31 as they are. With Option 4
// and source options 0x10 the own bit 4 is set; with source options 0 it is cleared.
void TGClass_MeasurementDataType::OPTIONS_Update(const TGClass_MeasurementDataType* SourceDataType,
                                                 std::int32_t Option) {
  if (SourceDataType == nullptr || Option < 0 || Option > 31) return;
  // The range check has to come before this cast, because a value such as 256 would wrap to bit 0.
  const auto bit = static_cast<std::uint8_t>(Option);
  SetOption(bit, SourceDataType->Option(bit));
}

void TGClass_MeasurementDataType::OPTIONS_AssignSystemOptionsToDatabase(
    const TGClass_MeasurementDataType* SourceDataType) {
  OPTIONS_Update(SourceDataType, optListCompare);
  OPTIONS_Update(SourceDataType, optShowIonBalance);
}

void TGClass_MeasurementDataType::MODEL_COMPLEX_Set(TMESDataModelConversion Model) {
  // The walk includes this data type itself, so the whole complex data type ends up in one model.
  // Every value other than mdmc_toSDM selects LDM, so a further conversion kind would need its own
  // branch.
  for (TGClass_MeasurementDataType* member : COMPLEX_Members()) {
    if (Model == mdmc_toSDM) {
      member->TABLE_SetSDM();
    } else {
      member->TABLE_SetLDM();
    }
  }
}

// ---- Identity and position ----

TGClass_MeasurementDataType* TGClass_MeasurementDataType::INFO_GetParentDataType() const {
  return GetParentClass<TGClass_MeasurementDataType>();
}

// Climbs until a data type has no parent data type; for a root data type the result is the object
// itself, never null.
TGClass_MeasurementDataType* TGClass_MeasurementDataType::INFO_GetRootDataType() {
  TGClass_MeasurementDataType* root = this;
  while (TGClass_MeasurementDataType* parent = root->INFO_GetParentDataType()) root = parent;
  return root;
}

std::vector<TGClass_MeasurementDataTypes*> TGClass_MeasurementDataType::SubDataTypeCollections() const {
  std::vector<TGClass_MeasurementDataTypes*> collections;
  const TGClass_MeasurementDataTypeGroups* groups = MeasurementDataTypeGroups();
  // The null test sits in the loop condition, so a data type without a groups item gives an empty
  // list. Groups without a collection are skipped, which lets callers use the returned pointers
  // unchecked.
  for (std::int32_t g = 0; groups != nullptr && g < groups->Count(); ++g) {
    const TGClass_MeasurementDataTypeGroup* group = groups->Group(g);
    if (TGClass_MeasurementDataTypes* types = group != nullptr ? group->MeasurementDataTypes() : nullptr)
      collections.push_back(types);
  }
  return collections;
}

// Holds the direct children only; COMPLEX_Members adds the deeper levels by recursion. The
// pointers refer to objects owned by the tree, so they must not be freed or kept after a child is
// removed.
std::vector<TGClass_MeasurementDataType*> TGClass_MeasurementDataType::SubDataTypes() const {
  std::vector<TGClass_MeasurementDataType*> children;
  for (const TGClass_MeasurementDataTypes* types : SubDataTypeCollections())
    for (std::int32_t t = 0; t < types->DataTypeCount(); ++t)
      if (TGClass_MeasurementDataType* child = types->DataType(t)) children.push_back(child);
  return children;
}

bool TGClass_MeasurementDataType::INFO_HasSubDataTypes() const { return !SubDataTypes().empty(); }

// Searches one level, group by group. If two groups hold the same descriptor, the one in the
// earlier group is returned.
TGClass_MeasurementDataType* TGClass_MeasurementDataType::INFO_FindDirectChildDataType(
    std::string_view ChildDescriptor) const {
  for (const TGClass_MeasurementDataTypes* types : SubDataTypeCollections())
    if (TGClass_MeasurementDataType* found = types->FindByDescriptor(ChildDescriptor)) return found;
  return nullptr;
}

// The one walk of the complex data type: every member operation takes its order from here.
std::vector<TGClass_MeasurementDataType*> TGClass_MeasurementDataType::COMPLEX_Members() {
  // Each call puts itself first and then appends the complete result of each child. A root A with
  // children B and D, where B has a child C, gives A, B, C, D. The list is a snapshot: data types
  // added or removed later do not show in it.
  std::vector<TGClass_MeasurementDataType*> members{this};
  for (TGClass_MeasurementDataType* child : SubDataTypes()) {
    const std::vector<TGClass_MeasurementDataType*> below = child->COMPLEX_Members();
    members.insert(members.end(), below.begin(), below.end());
  }
  return members;
}

// Counts this data type too, so the result is at least 1.
std::int32_t TGClass_MeasurementDataType::INFO_COMPLEX_DataTypeCount() {
  return static_cast<std::int32_t>(COMPLEX_Members().size());
}

// Appends to List without clearing it. The root meant by AIncludeRoot is the data type the call is
// made on, even when that is itself a sub data type.
void TGClass_MeasurementDataType::INFO_COMPLEX_GetDescriptors(TStringList& List, bool AIncludeRoot) {
  const std::string own = Descriptor();
  for (const TGClass_MeasurementDataType* member : COMPLEX_Members()) {
    const std::string descriptor = member->Descriptor();
    // The root is recognised by its descriptor and not by its address, so any member with an equal
    // descriptor is left out with it.
    if (!AIncludeRoot && SameTextLocale(descriptor, own)) continue;
    List.Add(descriptor);
  }
}

bool TGClass_MeasurementDataType::INFO_HasParentDatabase() const { return HasAsParent(kDatabaseClassID); }

TMESDescriptionType TGClass_MeasurementDataType::DescriptionType() const {
  // The measurement description tells its kind; until that class is built every data type
  // answers "not defined", as one without a description does.
  return mesdest_NotDefined;
}

// ---- Derived information ----

bool TGClass_MeasurementDataType::INFO_UseTimeStamp() const {
  // A time stamp needs bit 18 set and both bit 5 (without date) and bit 10 (without time) clear.
  // Options 0x40000 answer true, while 0x40020 and 0x40400 answer false.
  return Option_UseTimpStamp() && Option_WithDateTime() && Option_WithTime();
}

bool TGClass_MeasurementDataType::INFO_NeedMESREGExtension() const {
  // One of the four reasons is enough. The answer depends on the position in the tree as well as
  // on the options, so it can change when a sub data type is added or the data type is moved.
  return INFO_IsSubDatType() || INFO_HasSubDataTypes() || Option_VarnikGUID() || INFO_UseTimeStamp();
}

// True for a capital L followed by a number above 0: "L05" gives 5 and true, "L00" gives 0 and
// false.
bool TGClass_MeasurementDataType::INFO_IsGeotechnical() const {
  // Decoding first makes the length test count characters and not UTF-8 bytes, and keeps substr
  // from cutting a character in two.
  const std::u32string descriptor = Utf8ToU32(Descriptor());
  if (descriptor.size() != 3 || descriptor[0] != U'L') return false;
  // Characters 2 and 3 as a whole number; anything that is no number counts as 0.
  const std::string digits = U32ToUtf8(descriptor.substr(1));
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops at the first character that is no digit and still reports success, so the end
  // pointer is tested too. Without that, "L5a" would count as 5; with it the number becomes 0 and
  // the answer false.
  if (error != std::errc() || end != digits.data() + digits.size()) number = 0;
  return number > 0;
}

bool TGClass_MeasurementDataType::INFO_CanImportData() const {
  return !Option_VarnikClass() && !Option_Hidden() && !Option_ReadOnly();
}

bool TGClass_MeasurementDataType::INFO_CanChangeDataModell() const {
  return !Option_System() || CanChangeSystemDT();
}

bool TGClass_MeasurementDataType::INFO_FrameCanEdit() const {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  // Only an existing system configuration with SystemEdit switched off forbids editing here; a
  // missing configuration or system section does not.
  if (system != nullptr && !system->SystemEdit) return false;
  return !(Option_System() && CanChangeSystemDT());
}

TResourceLanguage TGClass_MeasurementDataType::INFO_Language() const {
  // The parent description answers per descriptor once it is built.
  return gstr_german;
}

std::string TGClass_MeasurementDataType::INFO_GetModelName() const {
  return GetResourceText(Option_SDM() ? kMsgSDM : kMsgLDM);
}

// ---- Display names ----

std::string TGClass_MeasurementDataType::DisplayNameCLDefault() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  // As soon as one localized entry exists, the plain item 2 is no longer read, so changing item 2
  // alone then has no visible effect.
  if (names != nullptr && names->Count() > 0) return names->GetUIString(gstr_automatic);
  return GetPVString(PlainDisplayNameIdent);
}

std::string TGClass_MeasurementDataType::DisplayNameIPLocalized() const {
  const TGClass_LocalizeStrings* names = DisplayName_LocalizeStrings();
  const std::string fallback = DisplayNameCLDefault();
  if (names == nullptr) return fallback;
  // The default name is passed along as the fallback for BuildIPString; without a localized-names
  // child it is the whole answer.
  return names->BuildIPString(static_cast<TResourceLanguage>(ResourceLanguage()), fallback);
}

std::string TGClass_MeasurementDataType::DisplayNameUIWithDescriptor() const {
  // Two spaces separate name and descriptor: the name "Sieve" with descriptor "G78" gives "Sieve
  // [G78]".
  return DisplayNameCLDefault() + "  [" + Descriptor() + "]";
}

bool TGClass_MeasurementDataType::CanChangeSystemDT() const {
  // Outside the system description the answer comes from the system description's data type
  // of the same descriptor, which is not reachable yet: false, as when it has none.
  if (DescriptionType() == mesdest_System) return GetPVBoolean(CanChangeSystemDTIdent);
  return false;
}

// ---- Overrides ----

std::string TGClass_MeasurementDataType::GetUserClassName() const {
  // The resource text for a data type stands in when the display name is empty.
  return NameOrResourceText(DisplayNameCLDefault(), kMsgDataType);
}

std::int32_t TGClass_MeasurementDataType::GetLanguageID() const {
  const TG_Varnik* description = GetParentClass(kMeasurementDescriptionClassID);
  // The description above decides the language for its children; -1 means that no description was
  // found among the parents.
  return description != nullptr ? description->GetChildClassLanguageID(this) : -1;
}

void TGClass_MeasurementDataType::GetJSONExportPropertyNames(TStringList& list) const {
  // The list is replaced and not extended, so names a caller put in before are lost. The names are
  // those of the items exported, and the remaining items are left out.
  list.Clear();
  list.Add("Descriptor");
  list.Add("DisplayName_LocalizeStrings");
  list.Add("MeasurementDataTypeGroups");
}

// Sorting goes by the displayed name, so the order can change with the language, unlike the
// identity below, which uses the descriptor.
TVarValue TGClass_MeasurementDataType::GetSortValue() const { return TVarValue(DisplayNameCLDefault()); }

bool TGClass_MeasurementDataType::CollectionCompareItemID(std::string& id) const {
  id = Descriptor();
  return true;
}

// Replaces the GUID without looking at the old one, whereas InitProperties does so only on a
// condition. A copy added to a collection thus does not share the GUID of its source, and a GUID
// read before the call no longer matches.
void TGClass_MeasurementDataType::AfterAddCollectionItem() { SetGUID(NewGUIDString()); }

std::int32_t TGClass_MeasurementDataType::GetHelpClassID() const {
  return INFO_HasParentDatabase() ? 8627 : 8083;
}

void TGClass_MeasurementDataType::ExecutePasteFromClipboard(TG_Varnik* clipClass,
                                                            TClipInsertOption insertOption) {
  // Other insert options, an empty clipboard object and objects of another class, derived ones
  // included, are ignored without a message. The null test must stand before IsExactly, which is
  // called on the object.
  if (insertOption != tclpo_PasteClass || clipClass == nullptr ||
      !clipClass->IsExactly(StaticVarnikClass()))
    return;
  AssignClass(clipClass);
}

bool TGClass_MeasurementDataType::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  std::uint16_t failure = 0;
  // The checks form one chain, so only the first failure is reported: a data type with no name and
  // a descriptor of two characters gets the name message alone. The name checked is the one
  // displayed, localized or plain.
  if (DisplayNameCLDefault().empty()) {
    failure = kMsgNameRequired;
  } else if (CharLength(Descriptor()) != 3) {
    failure = kMsgDescriptorLength;
  } else if (const TGClass_ShortCut* shortCut = ShortCut(); shortCut != nullptr && !shortCut->IsValidCombination()) {
    failure = kMsgInvalidShortCut;
  }
  // ErrorMessage is written on failure only, so after a true result it still holds whatever the
  // caller had in it.
  if (failure == 0) return true;
  validInfo.ErrorMessage = GetResourceText(failure);
  return false;
}

}  // namespace varnik
