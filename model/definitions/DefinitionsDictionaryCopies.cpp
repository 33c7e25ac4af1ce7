// The dictionaries of object types seen from outside one set: copying an object type's dictionaries
// and sign and symbol libraries to another folder, its registration items, the tree of what it
// depends on, and the dictionary fields a layer-query clause may use.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/app/MethodList.h"
#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/definitions/DefinitionsDictionaries.h"
#include "model/definitions/DefinitionsMasksUnits.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Works out what an object type needs from outside its own definitions and copies it, lists it or
// shows it as a tree. Three methods have BuildDictionaryList gather the dictionary names and pass
// them to the registered IDefinitionsDictionaries, which does the copying, detecting and naming.
// Sign and symbol libraries are found by language ID through the translation types and copied here
// as plain files. The layer-query methods take their fields from a ground description
// configuration or from the definitions' own tables, as GroundDescription_HasObjectStructure
// decides. While no dictionaries are registered, no dictionary is copied and the tree's dictionary
// folder stays empty.
constexpr std::int32_t kImageObjectType = 171;
constexpr std::int32_t kImageDictionaryFolder = 168;
constexpr std::int32_t kImageDictionary = 169;
constexpr std::int32_t kImageInputMask = 107;
constexpr std::int32_t kImageSignFolder = 30;
constexpr std::int32_t kImageSignLibrary = 172;
constexpr std::int32_t kImageSymbolLibrary = 173;
constexpr std::string_view kSignFileExtension = ".SGN";
constexpr std::string_view kSymbolFileExtension = ".SYM";
constexpr std::string_view kGeotechnicalZoneDictionary = "G1GEOZON";

// Names that differ only in case count as one here, so a dictionary or language reached by several
// routes is handled once. The order is that of text, also for numbers: "10" comes before "2".
TStringList SortedUniqueList() {
  TStringList list;
  list.SetCaseSensitive(false);
  list.SetDuplicates(dupIgnore);
  list.SetSorted(true);
  return list;
}

// Display name to descriptor, sorted by name (byte order); a name seen twice keeps its first entry.
using TNamedDescriptors = std::map<std::string, std::string>;

// Nodes appear in the order of the map, so "Zone" comes before "alpha", upper case sorting first
// in byte order. An empty map adds nothing and leaves the folder as it is.
void AddNamedNodes(TGClass_VarnikTree& tree, TGClass_VarnikTreeNode* folder, const TNamedDescriptors& entries,
                   std::int32_t image) {
  for (const auto& [name, descriptor] : entries) tree.AddNameDescriptorNode(folder, name, descriptor, image, nullptr);
}

// A library file to copy: both names built from a checked stored name.
struct TLibraryCopy {
  std::string Source;
  std::string Destination;
};

// Only queues the copy and touches no file, so that the caller can check all names before it
// starts copying. The folders must already end in a delimiter, because the file name is simply
// appended.
void AddLibraryCopy(std::string_view name, std::string_view extension, const std::string& sourceFolder,
                    const std::string& destinationFolder, std::vector<TLibraryCopy>& copies) {
  // A language without a library of this kind has an empty name; going on would queue a file
  // called just ".SGN" or ".SYM".
  if (name.empty()) return;
  const std::string fileName = std::string(name) + std::string(extension);
  // Has to come before the push: the result is not looked at, so a bad name can stop the copy only
  // by an exception, and then nothing has been queued for it.
  CheckPlainFileNamePart(name, sourceFolder + fileName);
  copies.push_back({sourceFolder + fileName, destinationFolder + fileName});
}

}  // namespace

// An unknown object type changes nothing. The folders are passed on exactly as given, while
// CopyObjectTypeSign adds a missing trailing delimiter itself.
void TGClass_ObjectTypeDefinitions::CopyObjectTypeDictionaries(std::string_view AObjectTypeDescriptor,
                                                               const TG_Varnik& ASourceDIC, TG_Varnik& ADestinationDIC,
                                                               std::string_view ASPath, std::string_view ADPath) const {
  if (!HasObjectType(AObjectTypeDescriptor)) return;
  TStringList dictionaries = SortedUniqueList();
  BuildDictionaryList(AObjectTypeDescriptor, false, {}, {}, dictionaries, nullptr, nullptr);
  DefinitionsDictionaries().CopyDictionaries(dictionaries, ASourceDIC, ADestinationDIC, ASPath, ADPath);
}

// Collects the languages of the object type, turns them into library file pairs, and copies only
// when the whole list stands. An unknown object type returns before any progress is shown.
void TGClass_ObjectTypeDefinitions::CopyObjectTypeSign(std::string_view AObjectTypeDescriptor,
                                                       std::string_view ASPath, std::string_view ADPath) const {
  const TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr) return;
  TStringList languages = SortedUniqueList();
  // Languages come from two places: the table language of each core structure and the object
  // type's translation list, which may be absent. A structure in language 1 with translations 1
  // and 4 gives "1" and "4".
  for (const TGClass_TableStructure* structure : ObjectTypeCoreStructures(AObjectTypeDescriptor))
    languages.Add(std::to_string(structure->GetDescription()->Tab_Language()));
  if (const TGClass_IDList* translations = objectType->TRCList())
    for (std::int32_t i = 0; i < translations->Count(); ++i) languages.Add(std::to_string(translations->GetID(i)));

  // The folders may come with or without their trailing delimiter.
  const std::string sourceFolder = IncludeTrailingPathDelimiter(ASPath);
  const std::string destinationFolder = IncludeTrailingPathDelimiter(ADPath);
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  std::vector<TLibraryCopy> copies;
  // Every name is checked before the first file is copied.
  for (const std::string& language : languages) {
    // Without translation types no library name can be found; the copy list stays empty and the
    // progress action below starts and stops with nothing copied.
    if (types == nullptr) break;
    // Cannot fail on the text, since each entry was written by std::to_string above.
    const std::int32_t id = std::stoi(language);
    AddLibraryCopy(types->GetSignTable(id), kSignFileExtension, sourceFolder, destinationFolder, copies);
    AddLibraryCopy(types->GetSymbTable(id), kSymbolFileExtension, sourceFolder, destinationFolder, copies);
  }
  TGAction& action = GlobalAction();
  action.Start(kMsgCopyFill, languages.Count(), {});
  // The list is not freed of repeats: two languages that name the same sign table give the same
  // pair twice.
  for (const TLibraryCopy& copy : copies) UpdateFileCopy(copy.Source, copy.Destination, 0);
  action.Stop();
}

// Appends to ARegItems and leaves what it already holds. An unsorted list is used, so the items
// follow the order in which BuildDictionaryList found the names.
void TGClass_ObjectTypeDefinitions::GetObjectTypeDictionaries(std::string_view AObjectTypeDesc,
                                                              TG_Varnik& ARegItems) const {
  TStringList dictionaries;
  BuildDictionaryList(AObjectTypeDesc, false, {}, {}, dictionaries, nullptr, nullptr);
  IDefinitionsDictionaries& registration = DefinitionsDictionaries();
  // Database dictionaries are taken out of the list before the copying, so they get no item in
  // ARegItems. The null means that the names taken out are not wanted back.
  registration.DetectDatabaseDictionaries(dictionaries, nullptr);
  registration.AppendRegistrationItemCopies(dictionaries, ARegItems);
}

// Adds one root node for the object type with three folders below it: dictionaries, input masks,
// and signs with symbols. The folders are added even when nothing goes into them; an unknown
// object type adds no node at all.
void TGClass_ObjectTypeDefinitions::DisplayDependencies(std::string_view AObjectTypeDescriptor,
                                                        TGClass_VarnikTree& AVarnikTree) const {
  TGClass_ObjectType* objectType = FindObjectType(AObjectTypeDescriptor);
  if (objectType == nullptr) return;
  TGClass_VarnikTreeNode* root =
      AVarnikTree.AddNameNode(nullptr, objectType->DisplayNameCLDefault(), kImageObjectType, nullptr);

  TStringList dictionaries;
  BuildDictionaryList(AObjectTypeDescriptor, false, {}, {}, dictionaries, nullptr, nullptr);
  TNamedDescriptors registeredDictionaries;
  // A dictionary without a registration item is left out. Because the map is keyed by display
  // name, two descriptors that share a name show as one node, which carries the descriptor found
  // first.
  for (const std::string& dictionary : dictionaries)
    if (std::string name; DefinitionsDictionaries().RegisteredDictionaryName(dictionary, name))
      registeredDictionaries.emplace(std::move(name), dictionary);
  AddNamedNodes(AVarnikTree,
                AVarnikTree.AddNameNode(root, GetResourceText(kMsgDictionaries), kImageDictionaryFolder, nullptr),
                registeredDictionaries, kImageDictionary);

  TGClass_VarnikTreeNode* maskFolder =
      AVarnikTree.AddNameNode(root, GetResourceText(kMsgInputForms), kImageInputMask, nullptr);
  IDefinitionsMaskRegistry& masks = DefinitionsMaskRegistry();
  // Without a loaded mask registration there are no display names to look up, so the mask folder
  // remains empty.
  if (const TG_Varnik* maskRegistration = masks.SystemRegistration()) {
    TStringList maskNames;
    CollectObjectTypeMasks(AObjectTypeDescriptor, maskNames, *maskRegistration, nullptr);
    TNamedDescriptors registeredMasks;
    for (const std::string& mask : maskNames)
      if (std::string name; masks.RegisteredMaskName(*maskRegistration, mask, name))
        registeredMasks.emplace(std::move(name), mask);
    AddNamedNodes(AVarnikTree, maskFolder, registeredMasks, kImageInputMask);
  }

  TGClass_VarnikTreeNode* signFolder = AVarnikTree.AddNameNode(
      root, GetResourceText(kMsgFillPatterns) + "/" + GetResourceText(kMsgSymbols), kImageSignFolder, nullptr);
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes()) {
    // Just one language is shown, the object type's own translation ID, whereas CopyObjectTypeSign
    // covers every language of its structures and translations.
    const std::int32_t language = FindObjectTypeTranslationID(AObjectTypeDescriptor);
    if (const std::string sign = types->GetSignTable(language); !sign.empty())
      AVarnikTree.AddNameNode(signFolder, sign, kImageSignLibrary, nullptr);
    if (const std::string symbol = types->GetSymbTable(language); !symbol.empty())
      AVarnikTree.AddNameNode(signFolder, symbol, kImageSymbolLibrary, nullptr);
  }
}

// With an object structure the names come only from the configuration found for the layer table;
// if there is none, List is left unchanged and the definitions' tables are not tried. Otherwise
// the table's own fields are listed, limited to those with a dictionary.
void TGClass_ObjectTypeDefinitions::SetupSVQClauselFieldNames(std::string_view ALayerTableDesc,
                                                              TStringList& List) const {
  if (GroundDescription_HasObjectStructure()) {
    if (const IGroundDescriptionConfig* config = GroundDescriptionConfigs().FindUGL(ALayerTableDesc))
      config->GetVLQVarNames(List);
    return;
  }
  GetFieldNamesExt(ALayerTableDesc, List, {lbtvo_DictionaryFieldsOnly}, 2);
}

// Finds the field in the same source that SetupSVQClauselFieldNames lists from and returns its
// dictionary. The result is null when the table or field is missing, the field has no dictionary,
// or none is found for the descriptor.
TG_Varnik* TGClass_ObjectTypeDefinitions::GetSVQClauselFieldDictionary(std::string_view ALayerTableDesc,
                                                                      std::string_view AFieldName) const {
  // The configuration's layer table is a temporary structure: only the dictionary name leaves it.
  std::unique_ptr<TGClass_TableStructure> layerTable;
  // Points either into layerTable or at a structure the definitions keep. layerTable is declared
  // outside the branch because the field found below lives in that structure and is read until the
  // last line.
  const TGClass_TableStructure* structure = nullptr;
  if (GroundDescription_HasObjectStructure()) {
    if (const IGroundDescriptionConfig* config = GroundDescriptionConfigs().FindUGL(ALayerTableDesc))
      layerTable = config->CreateLayerTableStructure();
    structure = layerTable.get();
  } else {
    structure = FindDefinitionsDataStructure(ALayerTableDesc);
  }
  const TGClass_FieldDef* field = structure != nullptr ? structure->GetFieldDefs()->FindFieldDef(AFieldName) : nullptr;
  if (field == nullptr || field->Field_Dic().empty()) return nullptr;
  return DefinitionsDictionaries().StreamDictionary(field->Field_Dic());
}

// Needs both the database setting and a registration item for the zone dictionary. The setting is
// tested first, so the registration is not asked when it is off; the display name is fetched only
// because the call requires it.
bool TGClass_ObjectTypeDefinitions::HasOSTRAEProjectManager() const {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigDatabase* database = config != nullptr ? config->ConfigDatabase() : nullptr;
  if (database == nullptr || !database->GeotechnicalProjectDialog) return false;
  std::string name;
  return DefinitionsDictionaries().RegisteredDictionaryName(kGeotechnicalZoneDictionary, name);
}

}  // namespace varnik
