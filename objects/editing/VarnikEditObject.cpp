// The edit object's class and its first questions: may a field be edited, how is a coded field's
// code list narrowed, and which general-data mask belongs to the object. The rules name fixed
// description schemes of public authorities; field and structure names compare ignoring case.
#include "objects/editing/VarnikEditObject.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDependencies.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/editing/EditRules.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {

// Answers a data-entry editor's questions about one location object: whether a field may be
// edited, how its code list is narrowed and which general-data mask fits. The edit_rules helpers
// turn a structure and field index into names and a table type, and the methods run fixed rules on
// these, reading the edited record and the object's general data. For BOHRPUNKTK, asking for the
// edit right also rebuilds the valid-key tree of a dictionary in the system registration, so that
// question is not free of side effects.
VARNIK_CLASS_DEFINE(TGClass_VarnikEditObject, TGClass_VarnikObject, "TGClass_VarnikEditObject")

TGClass_VarnikEditObject::TGClass_VarnikEditObject() = default;
// Defined here, where Table.h is included, because the header only forward-declares TGClass_Table
// and the unique_ptr member needs the complete type to delete it.
TGClass_VarnikEditObject::~TGClass_VarnikEditObject() = default;

std::unique_ptr<TGClass_VarnikEditObject> TGClass_VarnikEditObject::Database_Create(TGClass_Database* AParentDatabase) {
  return CreateWithParent<TGClass_VarnikEditObject>(AParentDatabase);
}

std::unique_ptr<TGClass_VarnikEditObject> TGClass_VarnikEditObject::Empty_Create() {
  return CreateRoot<TGClass_VarnikEditObject>();
}

// The base is set up first and the own table cleared after it; FreeRuntime runs the other way
// round, so the own table is gone before the base lets go of its data.
void TGClass_VarnikEditObject::InitRuntime() {
  TGClass_VarnikObject::InitRuntime();
  FEditEmptyDataSequence.reset();
}

void TGClass_VarnikEditObject::FreeRuntime() {
  FEditEmptyDataSequence.reset();
  TGClass_VarnikObject::FreeRuntime();
}

namespace edit_rules {

// Compares ignoring ASCII case, so descriptors and field names may come in either case. An empty
// name matches none of the lists used here.
bool IsOneOf(std::string_view AName, std::initializer_list<std::string_view> ANames) {
  return std::any_of(ANames.begin(), ANames.end(), [&](std::string_view name) { return SameTextAscii(name, AName); });
}

bool IsDABOType(std::string_view ADescriptor) { return IsOneOf(ADescriptor, {"DABOSCHV", "DABOHYDI", "DABOINGI"}); }

bool IsLayerTable(std::int32_t ATableType) { return ATableType == 2 || ATableType == 19; }

// A structure without a description gives 0, which none of the type rules below test for, so they
// are skipped.
std::int32_t TableTypeOf(const TGClass_TableStructure& AStructure) {
  return AStructure.GetDescription() != nullptr ? AStructure.GetDescription()->Tab_Type() : 0;
}

// An index out of range or a missing definition gives an empty name. Rules that look for a certain
// field then do not apply, but rules with a list of allowed fields refuse it, since an empty name
// is in no list.
std::string FieldNameAt(const TGClass_TableStructure& AStructure, std::int32_t AFieldIndex) {
  const TGClass_FieldDefs* defs = AStructure.GetFieldDefs();
  if (defs == nullptr || AFieldIndex < 0 || AFieldIndex >= defs->FieldCount()) return {};
  const TGClass_FieldDef* def = defs->FieldDef(AFieldIndex);
  return def != nullptr ? def->Field_Name() : std::string();
}

// Returns the first match, or -1. The restriction rules use it to test that a column exists before
// they read it by name.
std::int32_t FieldIndexOf(const TGClass_TableStructure& AStructure, std::string_view AFieldName) {
  const TGClass_FieldDefs* defs = AStructure.GetFieldDefs();
  if (defs == nullptr) return -1;
  for (std::int32_t i = 0; i < defs->FieldCount(); ++i)
    if (const TGClass_FieldDef* def = defs->FieldDef(i); def != nullptr && SameTextAscii(def->Field_Name(), AFieldName))
      return i;
  return -1;
}

// Each inner list is one dependency chain in its defined order, which matters because a name is
// controlled by the one before it. Definitions without names are left out, so a position in the
// result need not equal the definition's position.
std::vector<std::vector<std::string>> FieldDependencyLists(std::string_view ADescriptor) {
  std::vector<std::vector<std::string>> lists;
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  if (system == nullptr) return lists;
  auto defs = TG_Varnik::CreateRoot<TGClass_FieldDependencyDefs>();
  if (!system->GetObjectFieldDependencyDefs(ADescriptor, *defs)) return lists;
  for (std::int32_t i = 0; i < defs->Count(); ++i) {
    const TGClass_FieldDependencies* names = defs->FieldDependencyDef(i)->GetFieldDependencies();
    if (names == nullptr) continue;
    std::vector<std::string>& list = lists.emplace_back();
    for (std::int32_t j = 0; j < names->Count(); ++j) list.push_back(names->FieldDependency(j)->FieldName());
  }
  return lists;
}

}  // namespace edit_rules

using namespace edit_rules;

// ---- Has coordinates ----

bool TGClass_VarnikEditObject::Edit_HasCoordinates() {
  // NaN != 0 holds: an empty coordinate counts as set, as the stored rule has it.
  const double x = GENDATA_GetFieldContentReal("XCOORD");
  const double y = GENDATA_GetFieldContentReal("YCOORD");
  // All three parts must hold: 3500000 and 5400000 with KSYS 0 count as no coordinates, because
  // the map lookup needs KSYS to tell which system the pair is in.
  return x != 0 && y != 0 && GENDATA_GetFieldContentInteger("KSYS") != 0;
}

// ---- Edit_CanEditField ----

namespace {

bool AllowedOnly(std::string_view AField, std::initializer_list<std::string_view> AAllowed) {
  return IsOneOf(AField, AAllowed);
}

}  // namespace

// Runs a chain of vetoes: the first rule that objects answers false, and a field no rule objects
// to is editable. Rule 7 is the exception, as it decides its four coordinate fields outright and
// ends the chain for them. A record without a structure is not restricted.
bool TGClass_VarnikEditObject::Edit_CanEditField(TGClass_Record& EditRecord, std::int32_t FieldIndex) {
  const TGClass_TableStructure* structure = EditRecord.GetTableStructure();
  if (structure == nullptr) return true;
  const std::string F = FieldNameAt(*structure, FieldIndex);
  const std::string D = structure->StructureDescriptor();
  const std::int32_t T = TableTypeOf(*structure);

  // 1: read-only once the general data hold a value.
  if (const TGClass_FieldDef* def = EditRecord.HasFieldDef(FieldIndex);
      def != nullptr && def->Field_Def() == "$%ReadOnlyAfterCreate$" && !GENDATA_GetFieldContent(F).empty())
    return false;
  // 2: a text field is locked while its code field is filled.
  if (SameTextAscii(D, "ABDBSEP3")) {
    static constexpr std::pair<std::string_view, std::string_view> kPairs[] = {
        {"GEMEINDE", "GEMEINDESL"}, {"PROJEKT", "PROJEKTSL"}, {"AUFGEB", "AUFGEBSL"}, {"BFIRMA", "BFIRMASL"}};
    for (const auto& [text, code] : kPairs)
      if (SameTextAscii(F, text) && !GENDATA_GetFieldContent(code).empty()) return false;
  }
  // 3
  if (T == 18 && SameTextAscii(F, "INTGRUPPE") && LAYERS_TableHasIntKlassen(EditRecord.GetValueInt(2))) return false;
  // 4
  if (SameTextAscii(D, "S3SCHTIT") && SameTextAscii(F, "INTGRUPPE") &&
      (EditRecord.GetValue("INTGRUPPE") == "ERST" || EditRecord.GetValue("INTNEU") == "3"))
    return false;
  // 5
  if (IsLayerTable(T) && SameTextAscii(F, "INTKLASSE")) {
    // INTGRUPPE supplies the code prefix for the INTKLASSE list in Edit_GetDictionaryRestriction,
    // so the class stays locked until a group is chosen. Unlike the names, the value "ERST" is
    // compared with exact case.
    const std::string group = EditRecord.GetValue("INTGRUPPE");
    if (group.empty() || (SameTextAscii(D, "S3SCHDAT") && group == "ERST")) return false;
  }
  // 6
  if (IsOneOf(D, {"HLUGSD", "LRLPSD"})) {
    // A negative position means the structure has no such counter and the rule is skipped. With a
    // counter of 0 and field 7 filled, only DEPTHTO and PETBEM remain open.
    const std::int32_t counter = structure->GetDepthLayerCntFld();
    if (counter >= 0 && EditRecord.GetValueInt(counter) == 0 && !EditRecord.GetValueEmpty(7) &&
        !AllowedOnly(F, {"DEPTHTO", "PETBEM"}))
      return false;
  }
  // 7: the general-data EPSG decides which coordinate pair is entered.
  if (SameTextAscii(D, "ABDBHLUG")) {
    // An empty EPSG leaves both pairs open. With "25832" only the UTM32N pair is open, with
    // "31467" only XCOORD and YCOORD; another code, such as "4326", locks all four.
    const std::string epsg = GENDATA_GetFieldContent("EPSG");
    if (IsOneOf(F, {"XUTM32N", "YUTM32N"})) return epsg.empty() || epsg == "25832";
    if (IsOneOf(F, {"XCOORD", "YCOORD"})) return epsg.empty() || epsg == "31467";
  }
  // 8
  if (SameTextAscii(D, "LGRBSTV2") && SameTextAscii(F, "TK25")) return false;
  // 9: the recorder lock.
  if (CustomerSwitch(kLGRBFormulasSwitch) && SameTextAscii(D, "LGR2SVST") && IsOneOf(F, {"ERFNAME", "ERFDAT"}))
    return false;
  // 10
  if (IsDABOType(D)) {
    // The three tests add up, so a field must pass each one that applies. With HBS1 of code type 1
    // and field 44 filled, only BEMERKUNG is in both lists and stays editable.
    if (EditRecord.GetValueHasCodeType("HBS1", 1) && !AllowedOnly(F, {"DEPTHTO", "HBS1", "BEMERKUNG"})) return false;
    if (EditRecord.GetValueHasCodeType("HBS1", 2) &&
        !AllowedOnly(F, {"DEPTHTO", "HBS1", "BEMERKUNG", "CHRSTRAT", "REG", "KOPP"}))
      return false;
    if (!EditRecord.GetValueEmpty(44) && !AllowedOnly(F, {"ABFOLGE", "BEMERKUNG"})) return false;
  }
  // 11
  if (RUNTIME_LocEditRARAV()) {
    if (SameTextAscii(F, "HFIND")) {
      if (GENDATA_GetFieldContent("HFIND") == "D") return false;
    } else if (SameTextAscii(F, "GEMSCHL")) {
      // Tests the prefix only: "15001" is locked, "14001" is not.
      if (GENDATA_GetFieldContent("GEMSCHL").starts_with("15")) return false;
    } else if (SameTextAscii(F, "GEMARKUNG") && !REM_RARAV_CalcGemError) {
      return false;
    }
  }
  // 12
  if (CustomerSwitch(kBorePointMapSwitch) && SameTextAscii(F, "BOHRPUNKTK") && Edit_HasCoordinates() &&
      !Edit_PrepareLANU_DictionaryBPKART())
    return false;
  return true;
}

// ---- Edit_GetDictionaryRestriction ----

bool TGClass_VarnikEditObject::Edit_GetDictionaryRestriction(TGClass_Record* AEditRecord, std::int32_t AFieldIndex,
                                                             std::string_view ADefaultClassName,
                                                             TDictionaryQueryRestriction& R) {
  // The later steps write to the same ClassNodes, so their order is a priority: a later rule
  // replaces the nodes of an earlier one. CodeStartsWith is kept beside them and is not replaced.
  R.Clear();
  // Filled before the record is looked at, so the input category can be set even when the missing
  // structure makes the answer false.
  if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
    system->ObjectTypeInputCategoryInfo(ObjectDescriptor(), R.InputCategory, R.InputCategoryName);
  const TGClass_TableStructure* structure = AEditRecord != nullptr ? AEditRecord->GetTableStructure() : nullptr;
  if (structure == nullptr) return false;
  const std::string F = FieldNameAt(*structure, AFieldIndex);
  const std::string D = structure->StructureDescriptor();
  const std::int32_t T = TableTypeOf(*structure);

  // With INTGRUPPE "ERST" the list is limited to codes starting with "ERST". An empty group gives
  // an empty prefix, which does not count as a restriction in the final answer.
  if (IsLayerTable(T) && SameTextAscii(F, "INTKLASSE") && FieldIndexOf(*structure, "INTGRUPPE") >= 0)
    R.CodeStartsWith = AEditRecord->GetValue("INTGRUPPE");
  if (IsDABOType(D) && SameTextAscii(F, "REG") && FieldIndexOf(*structure, "CHRSTRAT") >= 0) {
    const IFieldDictionary* dictionary = structure->GetFieldDictionary("CHRSTRAT");
    std::int32_t parts = 0;
    bool ordered = true;
    R.ClassNodes = LAYERS_GetDABORegStratClassData(AEditRecord->GetValue("CHRSTRAT"),
                                                   dynamic_cast<const TGClass_Dictionary*>(dictionary), parts, ordered);
  }
  // The default class name is dropped only when the field's dictionary is a TGClass_Dictionary
  // without a tree; with no dictionary, or one of another kind, it stays.
  if (structure->GetDescription()->IsObjectGroundDescription()) {
    R.ClassNodes = std::string(ADefaultClassName);
    if (const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(structure->GetFieldDictionary(AFieldIndex));
        dictionary != nullptr && !dictionary->TREE_HasTree())
      R.ClassNodes.clear();
  }
  // Field dependencies: the name before the edited one controls it; a later match overwrites.
  for (const std::vector<std::string>& names : FieldDependencyLists(D))
    for (std::size_t j = 1; j < names.size(); ++j) {
      if (!SameTextAscii(names[j], F)) continue;
      const std::string& controlling = names[j - 1];
      // In a chain of three names, editing the third takes the value of the second: a value "12"
      // there gives "U", a tab and "12". For table type 1 the value comes from the general data
      // instead of the passed record.
      R.ClassNodes = "U\t" + (T == 1 ? GENDATA_GetFieldContent(controlling) : AEditRecord->GetValue(controlling));
    }
  if (SameTextAscii(D, "ABDBSEP3") && CustomerSwitch(kBorePointMapSwitch) && SameTextAscii(F, "BOHRPUNKTK") &&
      Edit_HasCoordinates())
    R.ClassNodes = "U\t%ValidKeys";
  // A database dictionary may hide its codes for records that miss its visibility condition.
  if (const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration()) {
    const TGClass_FieldDefs* defs = structure->GetFieldDefs();
    const TGClass_FieldDef* def = defs != nullptr && AFieldIndex >= 0 && AFieldIndex < defs->FieldCount()
                                      ? defs->FieldDef(AFieldIndex)
                                      : nullptr;
    // Each lookup passes null on, so only a dictionary field whose registered dictionary is a
    // database one gets as far as the condition. An empty condition hides nothing.
    const TGClass_DictionaryRegistrationItem* item =
        def != nullptr && def->IsDicField() ? registration->GetRegistrationItemByDescriptor(def->Field_Dic()) : nullptr;
    const TGClass_DRI_DBOption* option = item != nullptr && item->IsDatabaseDictionary() ? item->DRI_DBOption() : nullptr;
    if (option != nullptr && !option->VisibleCondition().empty() &&
        !RecordMatchesSelection(option->VisibleCondition(), AEditRecord, defs))
      R.ClassNodes = "VisibleConditionFalse";
  }
  return !R.ClassNodes.empty() || !R.CodeStartsWith.empty() || !R.InputCategory.empty();
}

// ---- Edit_PrepareLANU_DictionaryBPKART ----

bool TGClass_VarnikEditObject::Edit_PrepareLANU_DictionaryBPKART() {
  // False here means no usable key, which Edit_CanEditField turns into a locked BOHRPUNKTK.
  if (!SameTextAscii(ObjectDescriptor(), "ABDBSEP3") || !CustomerSwitch(kBorePointMapSwitch)) return false;
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->GetDictionaryByDescriptor("SHBPKART") : nullptr;
  if (dictionary == nullptr) return false;
  // Without coordinates there is nothing to narrow by, so the tree is reset and the answer is
  // true, even though no key was looked up.
  if (!Edit_HasCoordinates()) {
    dictionary->TREE_Reset();
    return true;
  }
  const TGISMapSettings& maps = VarnikConfig()->ConfigSpecialFunctions()->GISMaps;
  TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions();
  const double x = GENDATA_GetFieldContentReal("XCOORD");
  const double y = GENDATA_GetFieldContentReal("YCOORD");
  const std::int32_t epsg = GENDATA_GetFieldContentInteger("KSYS");
  TStringList keys;
  // Each map file is paired with the field to read from it; a sheet whose file name is empty is
  // passed over.
  const std::pair<const std::string*, const std::string*> sheets[] = {
      {&maps.GISTK25, &maps.GISTK25FIELD}, {&maps.GISDGK5, &maps.GISDGK5FIELD}, {&maps.GISTK2, &maps.GISTK2FIELD}};
  for (const auto& [file, field] : sheets) {
    if (file->empty() || definitions == nullptr) continue;
    const std::string value =
        definitions->GetFieldValueFromGISFile(x, y, *file, *field, epsg, TEGISFileOrigin::Configured);
    // "0" is taken as no hit. Results "1725", "0" and "0" give one key and the answer true; three
    // times "0" builds the tree from an empty list and answers false.
    if (value != "0") keys.Add(value);
  }
  dictionary->TREE_BuildValidKeysTree(keys);
  return keys.Count() > 0;
}

// ---- GENDATA_SetMaskFromLocVars ----

bool TGClass_VarnikEditObject::GENDATA_SetMaskFromLocVars() {
  // The object's own definitions take precedence; the general ones are asked only when it has
  // none, not when its own lack this object type.
  const TGClass_ObjectTypeDefinitions* own = OwnObjectTypeDefinitions();
  if (own == nullptr) own = VarnikObjectDefinitions();
  const TGClass_ObjectTypeVars* vars = own != nullptr ? own->FindObjectTypeVars(ObjectDescriptor()) : nullptr;
  if (vars == nullptr) return false;
  for (std::int32_t i = 0; i < vars->Count(); ++i) {
    const TGClass_ObjectTypeVar* var = vars->Var(i);
    if (var == nullptr || var->VarType() != 17) continue;
    // The variable's display name is the general-data field to read, its value the content to
    // match, and its descriptor the mask to load. The first match ends the search, so the order of
    // the variables decides between several.
    if (!SameTextLocale(GENDATA_GetFieldContent(var->DisplayName()), var->ObjectTypeVarValue())) continue;
    TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration();
    if (masks == nullptr) return false;
    std::string& lastUsed = masks->LastUsedMasks[gmaskt_GeneralData];
    // Must be compared before the next assignment, because lastUsed is a reference into the
    // registration and would then always match.
    const bool wasLast = SameTextLocale(lastUsed, var->Descriptor());
    lastUsed = var->Descriptor();
    try {
      // A mask that fails to load is replaced by one prepared for the object type and its input
      // category. The last-used entry still names the mask that failed.
      masks->TryLoadVarnikMask(gmaskt_GeneralData, var->Descriptor());
    } catch (const std::exception&) {
      std::string category, categoryName;
      if (const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions())
        system->ObjectTypeInputCategoryInfo(ObjectDescriptor(), category, categoryName);
      masks->PrepareSpecificMask(ObjectDescriptor(), gmaskt_GeneralData, category, TSpecificMaskOptions{smo_Primary});
    }
    // True means the chosen mask was already the last used one. False covers a changed mask as
    // well as no match, so it does not tell whether a mask was loaded.
    return wasLast;
  }
  return false;
}

void ProvideEditObjectClasses() {
  ProvideVarnikClass(kVarnikEditObjectClassID, TGClass_VarnikEditObject::StaticVarnikClass());
}

}  // namespace varnik
