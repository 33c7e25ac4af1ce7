// The unit catalogue's classes, its symbol dictionary, lookups and conversions, and the
// process-wide instance. Loading it at start-up is in UnitServices.cpp.
#include "catalogues/units/UnitCatalogue.h"

#include <cmath>

#include "core/app/LocalizeStrings.h"
#include "core/app/TranslationTypes.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "catalogues/units/SIBaseUnits.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// Keeps measurement units as a tree of groups, unit lists and units, and finds them through
// FUnitDict, which maps German and Russian symbols to units the tree owns. Conversions pass the
// catalogue itself to the unit algebra, which calls back into GetSymbolExpression for each symbol
// it has to expand; the resulting affine map is then applied, or used to choose decimals. Because
// the dictionary holds plain pointers, it has to be cleared before units are freed and rebuilt
// after symbols or units change. Loading and validation both do that rebuild, so a validity check
// also refreshes the lookups.
constexpr std::uint8_t kStreamVersion = 3;

void RegisterUnitCatalogueAttributes() {
  RegisterVarnikAttributes(TGClass_GUnitSystem::StaticVarnikClass(),
                           {{1, "UnitGroups", "TGClass_GUnitSystem_UnitsGroups"}, {2, "Version", "TG_PropertyWord32"}});
  RegisterVarnikAttributes(TGClass_GUnitSystem_UnitsGroup::StaticVarnikClass(),
                           {{1, "NameLocalizeStrings", "TGClass_LocalizeStrings"},
                            {2, "Units", "TGClass_GUnitSystem_Units"},
                            {3, "Invisible", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_GUnitSystem_Unit::StaticVarnikClass(),
                           {{1, "NameLocalizeStrings", "TGClass_LocalizeStrings"},
                            {2, "SymbolLocalizeStrings", "TGClass_LocalizeStrings"},
                            {3, "Expression", "TG_PropertyString"}});
}

// Frame option 9 (new members through the user's dialog), the double-click hint, no minimum.
void UnitCollectionOptions(TCollectionOptions& options, const TVarnikClass& itemClass) {
  // Callers run the base class version first, so these values override its defaults.
  options.CollectionClass = &itemClass;
  options.CollectionFrameOption.Include(tcfb_AddNewClassesUserDialog);
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

std::string LocalizedText(const TGClass_LocalizeStrings* strings, TBuildLocalizeStringType type,
                          TResourceLanguage language) {
  // A missing list reads as empty text, so callers need one test for both "no list" and "no
  // entry".
  return strings != nullptr ? strings->GetLocalizeString(type, language) : std::string();
}

TResourceLanguage TranslationResourceLanguage(std::int32_t translateLanguage) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  // Falls back to German when no translation types are loaded, so names can still be looked up
  // without them.
  return types != nullptr ? types->GetTranslationTypeResourceLanguage(translateLanguage) : gstr_german;
}

// The slot is a function-local static, built on first use, so it does not depend on the
// initialisation order of other globals. It is returned by reference because creating, reading and
// freeing all work on this one pointer.
std::unique_ptr<TGClass_GUnitSystem>& GlobalCatalogueSlot() {
  static std::unique_ptr<TGClass_GUnitSystem> catalogue;
  return catalogue;
}

}  // namespace

void ProvideUnitCatalogueClasses() {
  ProvideVarnikClass(kGUnitSystemClassID, TGClass_GUnitSystem::StaticVarnikClass(), {.ImageIndex = 385});
  ProvideVarnikClass(kGUnitSystem_UnitClassID, TGClass_GUnitSystem_Unit::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kGUnitSystem_UnitsClassID, TGClass_GUnitSystem_Units::StaticVarnikClass(), {.ImageIndex = 401});
  ProvideVarnikClass(kGUnitSystem_UnitsGroupClassID, TGClass_GUnitSystem_UnitsGroup::StaticVarnikClass(),
                     {.ImageIndex = 509});
  ProvideVarnikClass(kGUnitSystem_UnitsGroupsClassID, TGClass_GUnitSystem_UnitsGroups::StaticVarnikClass(),
                     {.ImageIndex = 110});
  RegisterUnitCatalogueAttributes();
}

// ---- Unit ----

VARNIK_CLASS_DEFINE(TGClass_GUnitSystem_Unit, TG_Varnik, "TGClass_GUnitSystem_Unit")

void TGClass_GUnitSystem_Unit::InitProperties() {
  InitVarnikClass<TGClass_LocalizeStrings>(NameLocalizeStringsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(SymbolLocalizeStringsIdent);
  InitProperty<TG_PropertyString>(ExpressionIdent);
}

// Strips the symbol list down to German and Russian, the two languages that the dictionary indexes
// and the editor offers. Runs on the unit's own list, so a unit without one is left alone.
void TGClass_GUnitSystem_Unit::AfterInitProperties() {
  TGClass_LocalizeStrings* symbols = SymbolLocalizeStrings();
  if (symbols == nullptr) return;
  for (int language = gstr_automatic; language <= gstr_swedish; ++language) {
    if (language == gstr_german || language == gstr_russian) continue;
    // A stored list may hold a language twice, and each SetString removes one entry: all go at
    // once, or every later load would take one more.
    std::int32_t count = 0;
    // Repeats until a call no longer shrinks the list. With four entries, two of them in this
    // language, the count goes 4 to 3, 3 to 2, then stays at 2 and the loop ends. A language with
    // no entry costs one call.
    do {
      count = symbols->Count();
      symbols->SetString(static_cast<TResourceLanguage>(language), "");
    } while (symbols->Count() < count);
  }
}

std::string TGClass_GUnitSystem_Unit::GetUserClassName() const {
  const std::string name = LocalizedText(NameLocalizeStrings(), BuildLocalizeUIString, gstr_automatic);
  return name.empty() ? GetResourceText(kMsgNotDefined) : name;
}

TVarValue TGClass_GUnitSystem_Unit::GetSortValue() const {
  // The symbol follows the name so that units with the same name still get a definite order among
  // themselves.
  return TVarValue(GetUserClassName() + UnitShortName(BuildLocalizeUIString, gstr_automatic));
}

void TGClass_GUnitSystem_Unit::GetEditResourceLanguages(const TG_Varnik* frameClass,
                                                        std::uint16_t& editLanguages) const {
  // The null test comes first because the symbol list may be null too, and two nulls would compare
  // equal. Every frame other than the symbol list gets 0.
  editLanguages = frameClass != nullptr && frameClass == SymbolLocalizeStrings()
                      ? static_cast<std::uint16_t>(TResourceLanguages{gstr_german, gstr_russian}.ToUInt())
                      : 0;
}

// Checks the unit's own entries first and asks the catalogue about symbol clashes only when these
// are complete. A Russian symbol alone is not enough: the German one is required, as it is the
// name under which the algebra knows a base unit.
bool TGClass_GUnitSystem_Unit::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  const TGClass_LocalizeStrings* symbols = SymbolLocalizeStrings();
  const std::string germanSymbol = symbols != nullptr ? symbols->GetString(gstr_german) : std::string();
  // Only the seven base units stand without a formula.
  if (germanSymbol.empty() || (Expression().empty() && !IsSIBaseUnitSymbol(germanSymbol))) {
    validInfo.IsValid = false;
    validInfo.InvalidClass = this;
    validInfo.ErrorMessage = GetResourceText(kMsgRequiredEntries);
    return false;
  }
  // A unit that is not inside a catalogue has no other symbols to clash with, so its own entries
  // decide. Inside one, this call rebuilds the whole dictionary.
  TG_Varnik* catalogue = GetParentClass(kGUnitSystemClassID);
  return catalogue == nullptr || catalogue->ClassIsValid(object != nullptr ? object : this, validInfo);
}

TGClass_LocalizeStrings* TGClass_GUnitSystem_Unit::NameLocalizeStrings() const {
  // Null when the property is absent or holds another class; callers test for it.
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(NameLocalizeStringsIdent));
}

TGClass_LocalizeStrings* TGClass_GUnitSystem_Unit::SymbolLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(SymbolLocalizeStringsIdent));
}

std::string TGClass_GUnitSystem_Unit::UnitShortName() const {
  // This form gives the German symbol, which is a dictionary key and so can be passed back to the
  // lookups and conversions. The overload with arguments is for display text and may return
  // something that is not a key.
  return UnitShortName(BuildLocalizeLanguageString, gstr_german);
}

std::string TGClass_GUnitSystem_Unit::UnitShortName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const {
  return LocalizedText(SymbolLocalizeStrings(), AType, ALanguage);
}

std::string TGClass_GUnitSystem_Unit::UnitLongName(TBuildLocalizeStringType AType, TResourceLanguage ALanguage) const {
  return LocalizedText(NameLocalizeStrings(), AType, ALanguage);
}

// ---- Units ----

VARNIK_CLASS_DEFINE(TGClass_GUnitSystem_Units, TG_Varnik, "TGClass_GUnitSystem_Units")

void TGClass_GUnitSystem_Units::InitProperties() { LoadClassCollection(TGClass_GUnitSystem_Unit::StaticVarnikClass()); }

// Sorting happens after loading, so a unit's index need not match its stored position.
void TGClass_GUnitSystem_Units::AfterInitProperties() { SortUp(false); }

std::string TGClass_GUnitSystem_Units::GetUserClassName() const { return GetResourceText(kMsgMeasurementUnits); }

void TGClass_GUnitSystem_Units::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_GUnitSystem_Units::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first; the unit settings then replace some of them.
  TG_Varnik::GetCollectionClassInfo(options);
  UnitCollectionOptions(options, TGClass_GUnitSystem_Unit::StaticVarnikClass());
}

TGClass_GUnitSystem_Unit* TGClass_GUnitSystem_Units::UnitAt(std::int32_t index) const {
  return dynamic_cast<TGClass_GUnitSystem_Unit*>(CollectionItemClass(index));
}

// ---- Group ----

VARNIK_CLASS_DEFINE(TGClass_GUnitSystem_UnitsGroup, TG_Varnik, "TGClass_GUnitSystem_UnitsGroup")

void TGClass_GUnitSystem_UnitsGroup::InitProperties() {
  InitVarnikClass<TGClass_LocalizeStrings>(NameLocalizeStringsIdent);
  InitVarnikClass<TGClass_GUnitSystem_Units>(UnitsIdent);
  InitProperty<TG_PropertyByte>(InvisibleIdent);
}

std::string TGClass_GUnitSystem_UnitsGroup::GetUserClassName() const {
  const TGClass_LocalizeStrings* names = NameLocalizeStrings();
  return names != nullptr ? names->GetUIString(gstr_automatic) : std::string();
}

// Groups are ordered by their displayed name, so the order can change with the user interface
// language.
TVarValue TGClass_GUnitSystem_UnitsGroup::GetSortValue() const { return TVarValue(GetUserClassName()); }

TGClass_LocalizeStrings* TGClass_GUnitSystem_UnitsGroup::NameLocalizeStrings() const {
  return dynamic_cast<TGClass_LocalizeStrings*>(GetObject(NameLocalizeStringsIdent));
}

TGClass_GUnitSystem_Units* TGClass_GUnitSystem_UnitsGroup::Units() const {
  return dynamic_cast<TGClass_GUnitSystem_Units*>(GetObject(UnitsIdent));
}

// ---- Groups ----

VARNIK_CLASS_DEFINE(TGClass_GUnitSystem_UnitsGroups, TG_Varnik, "TGClass_GUnitSystem_UnitsGroups")

void TGClass_GUnitSystem_UnitsGroups::InitProperties() {
  LoadClassCollection(TGClass_GUnitSystem_UnitsGroup::StaticVarnikClass());
}

std::string TGClass_GUnitSystem_UnitsGroups::GetUserClassName() const { return GetResourceText(kMsgUnitTypes); }

void TGClass_GUnitSystem_UnitsGroups::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

void TGClass_GUnitSystem_UnitsGroups::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  UnitCollectionOptions(options, TGClass_GUnitSystem_UnitsGroup::StaticVarnikClass());
}

TGClass_GUnitSystem_UnitsGroup* TGClass_GUnitSystem_UnitsGroups::GroupAt(std::int32_t index) const {
  return dynamic_cast<TGClass_GUnitSystem_UnitsGroup*>(CollectionItemClass(index));
}

// ---- Catalogue ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_GUnitSystem, TG_Varnik, "TGClass_GUnitSystem",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = TSTMIdf{"VARNIK-UNITSYSTEM", kStreamVersion, kStreamVersion, 0, 0}})

void TGClass_GUnitSystem::InitProperties() {
  InitVarnikClass<TGClass_GUnitSystem_UnitsGroups>(UnitGroupsIdent);
  // The version is set to 1 only when InitProperty answers true; otherwise the value already there
  // is kept.
  if (InitProperty<TG_PropertyWord32>(VersionIdent)) SetVersion(1);
}

void TGClass_GUnitSystem::InitRuntime() { FUnitDict.clear(); }

// Drops only the index. The units belong to the tree and are not freed here.
void TGClass_GUnitSystem::FreeRuntime() { FUnitDict.clear(); }

// Runs after creation, loading and assignment.
void TGClass_GUnitSystem::AfterInitProperties() { RebuildUnitDictionary(); }

std::string TGClass_GUnitSystem::GetUserClassName() const { return GetResourceText(kMsgConversionSystem); }

bool TGClass_GUnitSystem::ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& validInfo) {
  // The rebuild is itself the duplicate check: it fails on the first symbol that is already taken.
  // InvalidClass is not set here, so the caller's value stays.
  if (RebuildUnitDictionary()) return true;
  validInfo.IsValid = false;
  validInfo.ErrorMessage = GetResourceText(kMsgSymbolInUse);
  return false;
}

TGClass_GUnitSystem_UnitsGroups* TGClass_GUnitSystem::UnitGroups() const {
  return dynamic_cast<TGClass_GUnitSystem_UnitsGroups*>(GetObject(UnitGroupsIdent));
}

bool TGClass_GUnitSystem::HasUnitDefinitions() const {
  const TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  // One group is enough to count as definitions, even if it holds no units.
  return groups != nullptr && groups->GroupAt(0) != nullptr;
}

void TGClass_GUnitSystem::Reset() {
  // The dictionary goes first because its pointers lead into the units that FreeAll is about to
  // destroy.
  FUnitDict.clear();
  if (TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups()) groups->FreeAll();
}

// Answers false as soon as a symbol turns up twice. Symbols must be unique across all groups and
// both languages, including the two symbols of a single unit. The entries added before the clash
// stay in the dictionary, while units after it are not found until a later rebuild succeeds. A
// catalogue without groups counts as valid and leaves the dictionary empty.
bool TGClass_GUnitSystem::RebuildUnitDictionary() {
  FUnitDict.clear();
  const TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  if (groups == nullptr) return true;
  for (std::int32_t groupIndex = 0; groupIndex < groups->Count(); ++groupIndex) {
    const TGClass_GUnitSystem_UnitsGroup* group = groups->GroupAt(groupIndex);
    const TGClass_GUnitSystem_Units* units = group != nullptr ? group->Units() : nullptr;
    if (units == nullptr) continue;
    for (std::int32_t unitIndex = 0; unitIndex < units->Count(); ++unitIndex) {
      TGClass_GUnitSystem_Unit* unit = units->UnitAt(unitIndex);
      const TGClass_LocalizeStrings* symbols = unit != nullptr ? unit->SymbolLocalizeStrings() : nullptr;
      if (symbols == nullptr) continue;
      for (const TResourceLanguage language : {gstr_german, gstr_russian}) {
        std::string symbol = symbols->GetString(language);
        // Empty symbols are skipped, as two units without a Russian symbol would otherwise clash
        // on the empty key.
        if (symbol.empty()) continue;
        if (!FUnitDict.emplace(std::move(symbol), unit).second) return false;
      }
    }
  }
  return true;
}

void TGClass_GUnitSystem::DoSort() {
  TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  if (groups == nullptr) return;
  // Groups are sorted first, then the units inside each. The dictionary is keyed by symbol and not
  // by position, so it is not rebuilt here.
  groups->SortUp(false);
  for (std::int32_t index = 0; index < groups->Count(); ++index)
    if (TGClass_GUnitSystem_UnitsGroup* group = groups->GroupAt(index); group != nullptr && group->Units() != nullptr)
      group->Units()->SortUp(false);
}

TGClass_GUnitSystem_Unit* TGClass_GUnitSystem::FindUnit(std::string_view Symbol) const {
  // Looks up symbols, not formulas: "km/h" is found only if a unit carries exactly that text as a
  // symbol. Formulas go through FindConversion instead.
  const auto found = FUnitDict.find(std::string(Symbol));
  return found != FUnitDict.end() ? found->second : nullptr;
}

bool TGClass_GUnitSystem::SameUnit(std::string_view AUnit1, std::string_view AUnit2) const {
  const TGClass_GUnitSystem_Unit* unit = FindUnit(AUnit1);
  // Compares the units and not the texts, so the German and Russian symbols of one unit count as
  // the same. The null test keeps two unknown symbols from being taken for equal.
  return unit != nullptr && unit == FindUnit(AUnit2);
}

TGClass_GUnitSystem_UnitsGroup* TGClass_GUnitSystem::GetUnitsGroup(std::string_view AUnitSymbol) const {
  const TGClass_GUnitSystem_Unit* unit = FindUnit(AUnitSymbol);
  // The unit's parent is the group's unit list.
  return unit != nullptr && unit->ParentVarnik != nullptr
             ? dynamic_cast<TGClass_GUnitSystem_UnitsGroup*>(unit->ParentVarnik->ParentVarnik)
             : nullptr;
}

std::string TGClass_GUnitSystem::GetUnitsGroupName(std::string_view AUnitSymbol) const {
  const TGClass_GUnitSystem_UnitsGroup* group = GetUnitsGroup(AUnitSymbol);
  // An unknown symbol gives empty text here, whereas the short and long name lookups hand the
  // symbol back.
  return group != nullptr ? group->GetUserClassName() : std::string();
}

std::string TGClass_GUnitSystem::GetUnitSymbolShortname(std::string_view ASymbol, TBuildLocalizeStringType AType,
                                                        std::int32_t ATranslateLanguage) const {
  const TGClass_GUnitSystem_Unit* unit = FindUnit(ASymbol);
  // A text that is no catalogue symbol, such as a formula, comes back unchanged so that there is
  // still something to display.
  return unit != nullptr ? unit->UnitShortName(AType, TranslationResourceLanguage(ATranslateLanguage))
                         : std::string(ASymbol);
}

std::string TGClass_GUnitSystem::GetUnitSymbolLongname(std::string_view ASymbol, TBuildLocalizeStringType AType,
                                                       std::int32_t ATranslateLanguage) const {
  const TGClass_GUnitSystem_Unit* unit = FindUnit(ASymbol);
  return unit != nullptr ? unit->UnitLongName(AType, TranslationResourceLanguage(ATranslateLanguage))
                         : std::string(ASymbol);
}

// Each hit appends three lines in a fixed order: group name, unit name, symbol. Readers of AList
// must step through it in threes. The search is for a substring, so an empty search text matches
// every symbol that is not empty, and a unit is listed once for each language whose symbol
// matches.
void TGClass_GUnitSystem::FindUnits(std::string_view ASearchString, TStringList& AList) const {
  const TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  if (groups == nullptr) return;
  for (std::int32_t groupIndex = 0; groupIndex < groups->Count(); ++groupIndex) {
    const TGClass_GUnitSystem_UnitsGroup* group = groups->GroupAt(groupIndex);
    const TGClass_GUnitSystem_Units* units = group != nullptr ? group->Units() : nullptr;
    for (std::int32_t unitIndex = 0; units != nullptr && unitIndex < units->Count(); ++unitIndex) {
      const TGClass_GUnitSystem_Unit* unit = units->UnitAt(unitIndex);
      const TGClass_LocalizeStrings* symbols = unit != nullptr ? unit->SymbolLocalizeStrings() : nullptr;
      for (int language = gstr_german; symbols != nullptr && language <= gstr_polish; ++language) {
        const std::string symbol = symbols->GetString(static_cast<TResourceLanguage>(language));
        if (symbol.empty() || symbol.find(ASearchString) == std::string::npos) continue;
        AList.Add(GetUnitsGroupName(symbol));
        AList.Add(unit->GetUserClassName());
        AList.Add(symbol);
      }
    }
  }
}

// AList and units grow in step, so entries added by one call match by order; neither is cleared
// first, and a caller who pairs them by index must pass both empty. The reference must be a
// catalogue symbol: a formula has no group and adds nothing. The reference unit itself is not left
// out.
void TGClass_GUnitSystem::GetConvertibleUnits(TStringList& AList, std::vector<TGClass_GUnitSystem_Unit*>& units,
                                              std::string_view AReferenceUnit, TBuildLocalizeStringType AType,
                                              TResourceLanguage ALanguage) const {
  const TGClass_GUnitSystem_UnitsGroup* group = GetUnitsGroup(AReferenceUnit);
  const TGClass_GUnitSystem_Units* groupUnits = group != nullptr ? group->Units() : nullptr;
  for (std::int32_t index = 0; groupUnits != nullptr && index < groupUnits->Count(); ++index) {
    TGClass_GUnitSystem_Unit* unit = groupUnits->UnitAt(index);
    // Being in the same group is not enough; the conversion must succeed as well. It is tested
    // with the German symbol, while the list shows the type and language asked for.
    if (unit == nullptr || !IsConvertable(AReferenceUnit, unit->UnitShortName())) continue;
    AList.Add(unit->UnitShortName(AType, ALanguage));
    units.push_back(unit);
  }
}

// Callback of the unit algebra. False means the symbol is unknown; true with an empty Expression
// means a unit defined by nothing else, where expansion ends.
bool TGClass_GUnitSystem::GetSymbolExpression(std::string_view Symbol, std::string& Expression) const {
  const TGClass_GUnitSystem_Unit* unit = FindUnit(Symbol);
  if (unit == nullptr) return false;
  Expression = unit->Expression();
  // A base unit found by its Russian symbol stands for the German one: the algebra tells units
  // apart by name, and "м" must cancel against "m".
  if (Expression.empty()) {
    const std::string germanSymbol = unit->SymbolLocalizeStrings()->GetString(gstr_german);
    // For "м" the answer is "m"; the algebra then asks for "m", finds the texts equal and gets an
    // empty formula. Without the comparison "m" would be defined as itself and expand until the
    // depth bound of 64 stops it.
    if (germanSymbol != Symbol) Expression = germanSymbol;
  }
  return true;
}

bool TGClass_GUnitSystem::FindConversion(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                                         std::unique_ptr<TAffineConstant>& AffineConstant,
                                         TUnitConversionProtocol& Protocol) const {
  // The catalogue passes itself as the symbol source, so either side may be a whole formula and
  // not just a single symbol.
  return ConvertUnitFormulas(*this, ASourceUnit, ADestinationUnit, AffineConstant, Protocol);
}

bool TGClass_GUnitSystem::IsConvertable(std::string_view ASourceUnit, std::string_view ADestinationUnit) const {
  std::unique_ptr<TAffineConstant> map;
  return IsConvertable(ASourceUnit, ADestinationUnit, map);
}

bool TGClass_GUnitSystem::IsConvertable(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                                        std::unique_ptr<TAffineConstant>& AffineConstant) const {
  // Cleared before the early return, so a map left from an earlier call cannot be mistaken for
  // this answer.
  AffineConstant.reset();
  if (ASourceUnit.empty() || ADestinationUnit.empty()) return false;
  // The protocol is dropped on return. Callers who need the reason for a failure use
  // FindConversion or GetConversionFactor.
  TUnitConversionProtocol protocol;
  return FindConversion(ASourceUnit, ADestinationUnit, AffineConstant, protocol);
}

std::unique_ptr<TAffineConstant> TGClass_GUnitSystem::GetConversionFactor(std::string_view SourceUnit,
                                                                          std::string_view DestinationUnit,
                                                                          bool& FactorFounded,
                                                                          TUnitConversionProtocol& Protocol) const {
  std::unique_ptr<TAffineConstant> map;
  // With an empty unit the conversion is not tried and Protocol keeps what the caller put in, so
  // FactorFounded is the value to test. The map returned is null whenever it is false.
  FactorFounded = !SourceUnit.empty() && !DestinationUnit.empty() &&
                  FindConversion(SourceUnit, DestinationUnit, map, Protocol);
  return map;
}

bool TGClass_GUnitSystem::Convert(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                                  double ASourceValue, double& ATargetValue) const {
  std::unique_ptr<TAffineConstant> map;
  if (!IsConvertable(ASourceUnit, ADestinationUnit, map)) return false;
  // The offset is added before the factor is applied: a map with offset 273.15 and factor 1 turns
  // 20 into 293.15. When no conversion exists, ATargetValue is not touched.
  ATargetValue = map->Transform(ASourceValue);
  return true;
}

bool TGClass_GUnitSystem::Convert(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                                  std::string_view ASourceValue, std::string& ATargetValue) const {
  // Starts from the number already in the target text. If the conversion fails, the numeric
  // overload leaves it alone, so the old number is written back, though in the format of
  // FloatToStrPoint12.
  double target = TextToFloatNaN(ATargetValue);
  const bool converted = Convert(ASourceUnit, ADestinationUnit, TextToFloatNaN(ASourceValue), target);
  ATargetValue = FloatToStrPoint12(target);
  return converted;
}

bool TGClass_GUnitSystem::NeedTransformation(std::string_view ASourceUnit, std::string_view ADestinationUnit,
                                             std::unique_ptr<TAffineConstant>& AffineConstant) const {
  // False covers two cases: the units do not convert, or they convert with a map that changes
  // nothing. The map is dropped in both, so a caller who must tell them apart needs IsConvertable.
  if (IsConvertable(ASourceUnit, ADestinationUnit, AffineConstant) && AffineConstant->HasTransformation()) return true;
  AffineConstant.reset();
  return false;
}

// Shifts the decimals by the size of the factor so that a converted value keeps roughly the
// precision of its source. Factors between 0.1 and 10 leave them as they are, as do units that do
// not convert; the offset plays no part.
std::int32_t TGClass_GUnitSystem::GetDestinationDecimals(std::string_view ASourceUnit,
                                                         std::string_view ADestinationUnit,
                                                         std::int32_t ASourceDecimals) const {
  std::int32_t decimals = ASourceDecimals;
  std::unique_ptr<TAffineConstant> map;
  if (NeedTransformation(ASourceUnit, ADestinationUnit, map)) {
    const double factor = map->Factor;
    // Rounding comes before counting digits: 99.6 becomes 100, which has three digits, so two
    // decimals go, while 25.4 becomes 25 and takes one away.
    if (factor >= 10) {
      // The digits of the nearest integer, less one: 1000 takes three decimals away.
      const double digits = std::isfinite(factor) ? std::floor(std::log10(std::round(factor))) + 1 : 16;
      // An infinite factor counts as 16 digits, and the cap keeps the value small enough for the
      // cast.
      decimals -= static_cast<std::int32_t>(std::min(digits, 16.0)) - 1;
    } else if (factor <= 0.1) {
      const std::string text = FloatToStrPoint12(factor);
      const std::size_t point = text.find('.');
      std::int32_t zeros = 0;
      // Counts the zeros directly after the decimal point. The text "0.001" has two, so three
      // decimals are added; "0.025" has one and adds two. Without a point the scan starts at the
      // end, finds none and adds one.
      for (std::size_t at = point == std::string::npos ? text.size() : point + 1; at < text.size() && text[at] == '0';
           ++at)
        ++zeros;
      decimals += zeros + 1;
    }
  }
  // Two source decimals with a factor of 1000 give 2 - 3 = -1, which becomes 0.
  return std::clamp(decimals, 0, 15);
}

// Writes one line for every ordered pair of different units in a group, with the result of
// converting the value 1. Both directions appear, so a group of three units gives six lines. Pairs
// that do not convert are marked FAILED and do not stop the run.
std::string TGClass_GUnitSystem::Test_UnitsText() const {
  std::string text = "Gruppe;Quellfymbol;Quellformel;Zielsymbol;Zielformel;\r\n";
  const TGClass_GUnitSystem_UnitsGroups* groups = UnitGroups();
  for (std::int32_t groupIndex = 0; groups != nullptr && groupIndex < groups->Count(); ++groupIndex) {
    const TGClass_GUnitSystem_UnitsGroup* group = groups->GroupAt(groupIndex);
    const TGClass_GUnitSystem_Units* units = group != nullptr ? group->Units() : nullptr;
    if (units == nullptr) continue;
    const std::string groupName = group->GetUserClassName();
    for (std::int32_t source = 0; source < units->Count(); ++source) {
      const TGClass_GUnitSystem_Unit* from = units->UnitAt(source);
      const std::string fromSymbol = from->UnitShortName(BuildLocalizeUIString, gstr_automatic);
      const std::string fromColumns = groupName + ";" + fromSymbol + ";" + from->Expression() + ";";
      // The loop below skips a unit paired with itself, so a group's only unit would be missing
      // from the table without this line.
      if (units->Count() == 1) text += fromColumns + ";;\r\n";
      for (std::int32_t destination = 0; destination < units->Count(); ++destination) {
        if (destination == source) continue;
        const TGClass_GUnitSystem_Unit* to = units->UnitAt(destination);
        const std::string toSymbol = to->UnitShortName(BuildLocalizeUIString, gstr_automatic);
        double value = 0;
        const bool converted = Convert(fromSymbol, toSymbol, 1.0, value);
        text += fromColumns + toSymbol + ";" + to->Expression() + ";" +
                (converted ? FloatToStrPoint(value) : std::string("FAILED")) + "\r\n";
      }
    }
  }
  return text;
}

void TGClass_GUnitSystem::Test_Units(const std::string& AFolder) const {
  // The file name is appended directly, so AFolder must end with a path separator. The three
  // leading bytes are the UTF-8 byte order mark, which tells spreadsheet programs how to read the
  // Cyrillic symbols.
  WriteFileAtomically(AFolder + "UnitsTest.csv", "\xEF\xBB\xBF" + Test_UnitsText());
}

// ---- The process-wide catalogue ----

TGClass_GUnitSystem* GlobalUnitCatalogue() { return GlobalCatalogueSlot().get(); }

// Calling this again destroys the previous catalogue once the new one is built, so pointers to it
// or its units must not be kept across the call.
void CreateGlobalUnitCatalogue() { GlobalCatalogueSlot() = TG_Varnik::CreateGlobal<TGClass_GUnitSystem>(); }

// Afterwards GlobalUnitCatalogue answers null, and unit pointers obtained from the catalogue are
// no longer valid.
void FreeGlobalUnitCatalogue() { GlobalCatalogueSlot().reset(); }

}  // namespace varnik
