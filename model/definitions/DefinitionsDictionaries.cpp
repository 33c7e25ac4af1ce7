// The dictionaries of object types: which ones an object type needs, loading them with the sign
// and symbol libraries of its languages, who uses a dictionary, and the check of the versioned
// well tables. The registration itself lives above, behind DefinitionsDictionaries.h.
#include "model/definitions/DefinitionsDictionaries.h"

#include <algorithm>
#include <exception>

#include "core/app/TranslationTypes.h"
#include "core/app/CustomerSwitches.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "model/definitions/DefinitionsRuntime.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Both access functions below go through this one slot, so code that asks after a replacement gets
// the new implementation.
VARNIK_INTERFACE_SLOT(DefinitionsDictionariesSlot, "RegisterDefinitionsDictionaries",
                      "dictionaries (catalogues/dictionaries)", IDefinitionsDictionaries, TNoDefinitionsDictionaries);

// The image numbers mark the nodes of the usage tree: 171 an object type, 505 a table and 521 a
// layer description.
constexpr std::int32_t kImageObjectType = 171;
constexpr std::int32_t kImageTable = 505;
constexpr std::int32_t kImageGroundDescription = 521;
// The table kind that CheckDictionaries looks at; tables of other kinds are passed over there.
constexpr std::int32_t kVersionedWellKind = 29;
// The symbol library every language ID 1 loads in addition.
constexpr std::string_view kLayerSymbolLibrary = "SLAYSYMB";
// The one object type that BuildDictionaryList gives two extra dictionaries, and then only while
// the customer switch is on.
constexpr std::string_view kMapSheetObjectType = "ABDBSEP3";

// The set holds bytes, so the range is tested before the cast. Without the test a kind of 285
// would wrap to 29 and -1 to 255, and either could match a member it has nothing to do with.
bool KindIn(const TLTO_TabSet& set, std::int32_t kind) {
  return kind >= 0 && kind <= 255 && set.Contains(static_cast<std::uint8_t>(kind));
}

// The structure must have a description, as it is used without a null check.
std::string StructureDescriptor(const TGClass_TableStructure& structure) {
  return structure.GetDescription()->Tab_Desc();
}

// Gathers the dictionaries of the table's fields into a fresh list and looks the descriptor up
// there. A table without field definitions leaves the list empty, so the answer is false.
bool FieldsUseDictionary(const TGClass_TableStructure& structure, std::string_view descriptor) {
  TStringList dictionaries;
  if (const TGClass_FieldDefs* fields = structure.GetFieldDefs()) fields->GetDictionaryList(&dictionaries);
  return dictionaries.IndexOf(descriptor) >= 0;
}

// Looks at the object type's own list alone, not at the fields of its tables. An object type
// without such a list gives false.
bool ListsDictionary(const TGClass_ObjectType& objectType, std::string_view descriptor) {
  const TGClass_StringList* own = objectType.ObjectTypeDictionaries();
  return own != nullptr && own->HasString(descriptor, true);
}

// The null parent makes this a top-level node. The node also receives the object type itself,
// which is why a non-const reference is needed.
TGClass_VarnikTreeNode* AddObjectTypeNode(TGClass_VarnikTree& tree, TGClass_ObjectType& objectType) {
  return tree.AddNameDescriptorNode(nullptr, objectType.DisplayNameCLDefault(), objectType.Descriptor(),
                                    kImageObjectType, &objectType);
}

// Each of the three sources may be null and is then passed over, and an empty table name loads
// nothing. For the languages 1 and 4 it loads the sign and symbol tables of 1, then SLAYSYMB, then
// the two tables of 4.
void LoadSignAndSymbolLibraries(const std::vector<std::int32_t>& languages) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  ISignRegistry* signs = SignRegistry();
  ISymbolRegistry* symbols = SymbolRegistry();
  for (const std::int32_t id : languages) {
    if (types != nullptr) {
      if (const std::string sign = types->GetSignTable(id); signs != nullptr && !sign.empty())
        signs->LoadSignLib(sign, true);
      if (const std::string symbol = types->GetSymbTable(id); symbols != nullptr && !symbol.empty())
        symbols->LoadSymbolLib(symbol, true);
    }
    // Stands outside the test for the translation types, so language 1 gets this library even when
    // there are none.
    if (id == 1 && symbols != nullptr) symbols->LoadSymbolLib(kLayerSymbolLibrary, true);
  }
}

}  // namespace

// The reference belongs to the slot; fetch it anew for each piece of work instead of keeping it
// across a replacement.
IDefinitionsDictionaries& DefinitionsDictionaries() {
  return DefinitionsDictionariesSlot().Get();
}

// The caller owns the pointer that comes back, and dropping it destroys the implementation it
// holds.
std::unique_ptr<IDefinitionsDictionaries> RegisterDefinitionsDictionaries(
    std::unique_ptr<IDefinitionsDictionaries> impl) {
  return DefinitionsDictionariesSlot().Replace(std::move(impl));
}

// ALanguages may be null when the caller wants just the dictionaries.
void LayerConfigDictionaryList(std::string_view AStructureDescriptor, TStringList& ADictionaries,
                               std::vector<std::int32_t>* ALanguages) {
  GroundDescriptionConfigs().GetDictionaryList(AStructureDescriptor, ADictionaries, ALanguages);
}

// Adds to the lists without clearing them, so several object types can be gathered into one list.
// The names come from the fields of the tables, the layer configurations of class-data tables and
// the object type's own list. An unknown descriptor leaves the lists as they were. AUGLConfigs and
// AUGLLanguages may be null.
void TGClass_ObjectTypeDefinitions::BuildDictionaryList(std::string_view AObjectTypeDescriptor,
                                                        bool ALoadTabsDictionaries, const TLTO_TabSet& ALoadTabs,
                                                        const TLTO_TabSet& ASkipTabs, TStringList& ADictionaries,
                                                        TStringList* AUGLConfigs,
                                                        std::vector<std::int32_t>* AUGLLanguages) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr) return;
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
    const TGClass_TableDescription* description = structure->GetDescription();
    const std::int32_t kind = description->Tab_Type();
    // The kind filter works only with ALoadTabsDictionaries set. An empty ALoadTabs lets every
    // kind in, and ASkipTabs wins over ALoadTabs: with 5 and 29 to load and 29 to skip, kind 5
    // stays while 29 and 7 are dropped. A dropped table contributes neither its fields nor its
    // layer configuration.
    if (ALoadTabsDictionaries && ((!ALoadTabs.Empty() && !KindIn(ALoadTabs, kind)) || KindIn(ASkipTabs, kind)))
      continue;
    if (const TGClass_FieldDefs* fields = structure->GetFieldDefs()) fields->GetDictionaryList(&ADictionaries);
    if (!description->IsClassData()) continue;
    LayerConfigDictionaryList(StructureDescriptor(*structure), ADictionaries, AUGLLanguages);
    if (AUGLConfigs != nullptr) AUGLConfigs->Add(StructureDescriptor(*structure));
  }
  // The object type's own dictionaries belong to no table, so the kind filter does not touch them.
  if (const TGClass_StringList* own = objectType->ObjectTypeDictionaries())
    for (std::int32_t i = 0; i < own->Count(); ++i) ADictionaries.Add(own->GetString(i));
  if (CustomerSwitch(kMapSeriesFormulasSwitch) && SameTextAscii(AObjectTypeDescriptor, kMapSheetObjectType)) {
    ADictionaries.Add("SHDGK5");
    ADictionaries.Add("SHDGK5R");
  }
}

// Collects over every object type of the set with the kind filter off. A dictionary used by
// several object types is added once for each use; whether it is kept once depends on how the
// caller set up the list.
void TGClass_ObjectTypeDefinitions::BuildDefinitionDictionaryList(TStringList& ADictionaries,
                                                                  TStringList& AUGLConfigs) const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i))
      BuildDictionaryList(objectType->Descriptor(), false, {}, {}, ADictionaries, &AUGLConfigs, nullptr);
}

// Takes out of the given lists what this set still needs, so what remains is not used by any of
// its object types. AUGLConfigs may be null.
void TGClass_ObjectTypeDefinitions::RemoveNeededDictionariesFromList(TStringList& ADictionaries,
                                                                     TStringList* AUGLConfigs) const {
  TStringList neededDictionaries;
  TStringList neededConfigs;
  // Both lists are set up before they are filled: duplicates are ignored only in a sorted list,
  // and ignoring case has to hold for the sorting as well as for the search.
  for (TStringList* needed : {&neededDictionaries, &neededConfigs}) {
    needed->SetCaseSensitive(false);
    needed->SetDuplicates(dupIgnore);
    needed->SetSorted(true);
  }
  BuildDefinitionDictionaryList(neededDictionaries, neededConfigs);
  auto removeNeeded = [](TStringList& list, const TStringList& needed) {
    // Runs backwards because Delete moves the later entries down. With A, B, C in the list and A
    // and B needed, a forward loop would delete A, find C at index 1 and never test B.
    for (int i = list.Count() - 1; i >= 0; --i)
      if (needed.IndexOf(list[i]) >= 0) list.Delete(i);
  };
  removeNeeded(ADictionaries, neededDictionaries);
  if (AUGLConfigs != nullptr) removeNeeded(*AUGLConfigs, neededConfigs);
}

// Does its work once per object type. DICSIGNLoaded does not record the options or the table
// kinds, so after one success a call with different ones returns at once.
void TGClass_ObjectTypeDefinitions::LoadObjectTypeDictionaries(std::string_view AObjectTypeDescriptor,
                                                               TDictionaryLoadOptions ADictionaryLoadOptions,
                                                               const TLTO_TabSet& ALoadTabs,
                                                               const TLTO_TabSet& ASkipTabs,
                                                               TStringList* ADetectedDatabaseDictionaries) {
  TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr || objectType->DICSIGNLoaded) return;
  try {
    TStringList dictionaries;
    std::vector<std::int32_t> languages;
    // No list of configurations is asked for, but the languages of the layer configurations are,
    // as their libraries are loaded further down.
    BuildDictionaryList(AObjectTypeDescriptor, ADictionaryLoadOptions.Contains(dilopt_LoadTabsDictionaries), ALoadTabs,
                        ASkipTabs, dictionaries, nullptr, &languages);
    IDefinitionsDictionaries& registration = DefinitionsDictionaries();
    // Detection sees the complete list before the first dictionary is loaded.
    registration.DetectDatabaseDictionaries(dictionaries, ADetectedDatabaseDictionaries);
    for (const std::string& descriptor : dictionaries) registration.LoadStreamDictionary(descriptor);
    // Adds the languages of the tables to those of the layer configurations. This loop covers
    // every core table of the object type, including kinds that the filter dropped above. The
    // search keeps it from adding an ID twice: with 1 present and tables in 1, 4 and 4, the list
    // becomes 1, 4.
    for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor)) {
      const std::int32_t language = structure->GetDescription()->Tab_Language();
      if (std::find(languages.begin(), languages.end(), language) == languages.end()) languages.push_back(language);
    }
    if (!ADictionaryLoadOptions.Contains(dilopt_IgnoreSGNSYM)) LoadSignAndSymbolLibraries(languages);
  } catch (const std::exception& error) {
    // The flag stays unset: the next call tries again.
    RaiseErrorWithResourceContext(error, 2, kMsgUpdateObjectTypeInstallation, {objectType->DisplayNameCLDefault()},
                                  EC_DataStructureError);
  }
  // Also set when dilopt_IgnoreSGNSYM left the libraries out, so a later call without that option
  // does not load them.
  objectType->DICSIGNLoaded = true;
}

// Works on the system set, not on the object it is called on. Action 0 adds, 1 removes and 2 asks;
// only 2 can return true, so false from the others says nothing about success. A missing system
// set, object type or list also gives false.
bool TGClass_ObjectTypeDefinitions::DoObjectTypeDictionary(std::string_view AObjectTypeDesc,
                                                           std::string_view ADicDesc, std::int32_t AAction) {
  const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
  const TGClass_ObjectType* objectType = system != nullptr ? system->FindObjectType(AObjectTypeDesc) : nullptr;
  TGClass_StringList* own = objectType != nullptr ? objectType->ObjectTypeDictionaries() : nullptr;
  if (own == nullptr) return false;
  switch (AAction) {
    case 0:
      own->AddString(ADicDesc);
      return false;
    // HasString and DeleteString must be given the same flag. If one found an entry that the other
    // did not delete, the loop would not end.
    case 1:
      // DeleteString takes one occurrence; every one goes.
      while (own->HasString(ADicDesc, true)) own->DeleteString(ADicDesc, true);
      return false;
    case 2:
      return own->HasString(ADicDesc, true);
    default:
      return false;
  }
}

// Asks the object types of this set for their own lists. A dictionary used just by a table field
// or a layer configuration gives false here.
bool TGClass_ObjectTypeDefinitions::DICT_IsObjectTypeDictionary(std::string_view ADesc) const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; objectTypes != nullptr && i < objectTypes->Count(); ++i)
    if (const TGClass_ObjectType* objectType = objectTypes->ObjectType(i); objectType != nullptr &&
                                                                           ListsDictionary(*objectType, ADesc))
      return true;
  return false;
}

// The counterpart for layer configurations: goes through the class-data tables and stops at the
// first whose configuration names the dictionary.
bool TGClass_ObjectTypeDefinitions::IsUGLDictionary(std::string_view ADicDesc) const {
  for (const TGClass_TableStructure* structure : DefinitionsDataStructures()) {
    if (!structure->GetDescription()->IsClassData()) continue;
    TStringList dictionaries;
    LayerConfigDictionaryList(StructureDescriptor(*structure), dictionaries, nullptr);
    if (dictionaries.IndexOf(ADicDesc) >= 0) return true;
  }
  return false;
}

// Adds one top-level node per object type that uses the dictionary, with the using tables below
// it. A registration item with a configuration descriptor takes the first branch alone, and adds
// nothing if no object type owns that table.
void TGClass_ObjectTypeDefinitions::DICT_DictionaryUsageTree(const TDictionaryUsageItem& ARegistrationItem,
                                                             TGClass_VarnikTree& AVarnikTree) const {
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  const std::int32_t count = objectTypes != nullptr ? objectTypes->Count() : 0;
  if (!ARegistrationItem.UGLConfigDescriptor.empty()) {
    // A layer-description dictionary belongs to the object type of its configuration's table.
    if (TGClass_ObjectType* objectType = FindObjectTypeByTable(ARegistrationItem.UGLConfigDescriptor)) {
      TGClass_VarnikTreeNode* root = AddObjectTypeNode(AVarnikTree, *objectType);
      AVarnikTree.AddNameDescriptorNode(root, kMsgGroundDescription, ARegistrationItem.UGLConfigDescriptor,
                                        kImageGroundDescription, nullptr);
    }
    return;
  }
  for (std::int32_t i = 0; i < count; ++i) {
    TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    if (objectType == nullptr) continue;
    TGClass_VarnikTreeNode* root = nullptr;
    for (TGClass_TableStructure* structure : ObjectTypeCoreStructures(objectType->Descriptor())) {
      if (!FieldsUseDictionary(*structure, ARegistrationItem.Descriptor)) continue;
      // The object-type node is made at the first matching table, so object types without a use do
      // not appear, and two matching tables share one parent.
      if (root == nullptr) root = AddObjectTypeNode(AVarnikTree, *objectType);
      AVarnikTree.AddNameDescriptorNode(root, structure->GetDescription()->DisplayNameCLDefault(),
                                        StructureDescriptor(*structure), kImageTable, structure);
    }
    // The own list counts only when no table matched; otherwise an object type that both lists the
    // dictionary and uses it in a table would appear twice.
    if (root == nullptr && ListsDictionary(*objectType, ARegistrationItem.Descriptor))
      AddObjectTypeNode(AVarnikTree, *objectType);
  }
}

// Despite its name, the parameter is compared with field names, without regard to case; an empty
// one checks every field. The search covers tables of kind 29 and ends at the first field whose
// dictionary defines measuring points.
void TGClass_ObjectTypeDefinitions::CheckDictionaries(std::string_view ADictionaryDesc) const {
  const std::string wantedField = UpperCaseLocale(ADictionaryDesc);
  IDefinitionsDictionaries& registration = DefinitionsDictionaries();
  for (const TGClass_TableStructure* structure : DefinitionsCoreStructures()) {
    if (structure->GetDescription()->Tab_Type() != kVersionedWellKind) continue;
    const TGClass_FieldDefs* fields = structure->GetFieldDefs();
    for (std::int32_t i = 0; fields != nullptr && i < fields->FieldCount(); ++i) {
      const TGClass_FieldDef* field = fields->FieldDef(i);
      // Fields without a dictionary, or with a blank one, are passed over before the registration
      // is asked.
      if (field == nullptr || Trim(field->Field_Dic()).empty()) continue;
      if (!wantedField.empty() && UpperCaseLocale(field->Field_Name()) != wantedField) continue;
      if (!registration.DefinesMeasuringPoints(field->Field_Dic())) continue;
      if (OnWellVersionFilterError)
        OnWellVersionFilterError(
            GetResourceTextFmt(kMsgVersionedWellDictionary, {field->Field_Dic(), StructureDescriptor(*structure)}));
      // Ends the whole check, not just this table, so at most one message is sent per call. It
      // also ends here when no handler is set.
      return;
    }
  }
}

}  // namespace varnik
