// Deleting an object type with the dictionaries, input masks and layer-description configurations
// only it needed, from one definitions set or from the system configuration with its files, and
// the definitions' collection hooks that refuse or carry out such a deletion.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/VarnikConfig.h"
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
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// Follows every name in the list CanDeleteObjectType builds, the last one included, so the message
// shows one name per line.
constexpr std::string_view kLineBreak = "\r\n";

// Holds each name once, so a dictionary, configuration or mask collected twice is still
// unregistered and listed for file deletion a single time.
TStringList SortedUniqueList() {
  TStringList list;
  list.SetDuplicates(dupIgnore);
  list.SetSorted(true);
  return list;
}

// Stored names become file names in the system folder: one that is no plain name (a separator,
// "..") is passed over like a file that cannot be deleted.
void DeleteSystemFile(const std::string& folder, const std::string& name) {
  if (!IsPlainFileName(name)) return;
  // The name is appended directly, so the folder must already end with a path delimiter;
  // DeleteObjectTypeFromConfiguration adds it before calling.
  TryDeleteFile(folder + name);
}

}  // namespace

// Returns an empty text when the deletion is permitted, otherwise a message naming the object
// types that still link to this one. If A and B both list C among their linked types, asking for C
// gives the names of A and B, while asking for A gives nothing unless some other type links to A.
std::string TGClass_ObjectTypeDefinitions::CanDeleteObjectType(std::string_view AObjectTypeDescriptor) const {
  std::string names;
  const TGClass_ObjectTypes* objectTypes = GetObjectTypes();
  for (std::int32_t i = 0; i < objectTypes->Count(); ++i) {
    const TGClass_ObjectType* objectType = objectTypes->ObjectType(i);
    // A link of the object type to itself does not block the deletion, since it would disappear
    // together with the type.
    if (objectType == nullptr || objectType->Descriptor() == AObjectTypeDescriptor) continue;
    const TGClass_StringList* linked = objectType->LinkedObjectTypes();
    if (linked == nullptr || !linked->HasString(AObjectTypeDescriptor, false)) continue;
    names += objectType->DisplayNameCLDefault();
    names += kLineBreak;
  }
  if (names.empty()) return {};
  return GetResourceTextFmt(kMsgObjectTypeLinkedInto, {names});
}

// Works in three stages: collect what the object type uses, remove the type, then unregister what
// nobody else needs. Each pointer argument may be null, which leaves out that part of the work.
// Files are not touched here; their bare names are only added to ADeleteSyslibFiles for the
// caller.
void TGClass_ObjectTypeDefinitions::DeleteObjectTypeFromDefinitions(std::string_view AObjectTypeDescriptor,
                                                                    TG_Varnik* ADictionaryRegistration,
                                                                    TG_Varnik* AInputMaskRegistration,
                                                                    IGroundDescriptionConfigs* AUGLConfigs,
                                                                    TStringList* ADeleteSyslibFiles) {
  if (!HasObjectType(AObjectTypeDescriptor)) return;
  // The descriptor may point into the object type that is about to be freed.
  const std::string descriptor(AObjectTypeDescriptor);
  TStringList dictionaries = SortedUniqueList();
  TStringList configurations = SortedUniqueList();
  TStringList masks = SortedUniqueList();
  // The lists have to be built while the object type is still present, because they are gathered
  // through its descriptor.
  BuildDictionaryList(descriptor, false, {}, {}, dictionaries, &configurations, nullptr);
  if (AInputMaskRegistration != nullptr)
    CollectObjectTypeMasks(descriptor, masks, *AInputMaskRegistration, nullptr);

  // The removal comes before the two narrowing calls below. With the type still present it would
  // count as a user of its own dictionaries and masks, and none of them would be left over for
  // deletion.
  RemoveObjectType(descriptor);
  RemoveNeededDictionariesFromList(dictionaries, &configurations);
  RemoveNeededInputMasksFromList(masks);

  IDefinitionsDictionaries& dictionaryRegistry = DefinitionsDictionaries();
  for (const std::string& dictionary : dictionaries) {
    if (ADictionaryRegistration != nullptr) dictionaryRegistry.RemoveRegistrationItem(*ADictionaryRegistration, dictionary);
    if (ADeleteSyslibFiles != nullptr) ADeleteSyslibFiles->Add(dictionary + std::string(kDictionaryFileExtension));
  }
  for (const std::string& configuration : configurations) {
    if (AUGLConfigs != nullptr) AUGLConfigs->DeleteUGL(configuration);
    if (ADeleteSyslibFiles != nullptr)
      ADeleteSyslibFiles->Add(configuration + std::string(kGroundDescriptionConfigExtension));
  }
  // Without a mask registration no masks were collected and there are no mask lists to tidy.
  if (AInputMaskRegistration == nullptr) return;
  IDefinitionsMaskRegistry& maskRegistry = DefinitionsMaskRegistry();
  for (const std::string& mask : masks) {
    TVarnikMaskType maskType{};
    // The type is read before the registration entry goes, because it decides further down whether
    // a companion file belongs to the mask. A general-data mask therefore adds two file names, any
    // other mask one.
    const bool generalData = maskRegistry.RegisteredMaskType(*AInputMaskRegistration, mask, maskType) &&
                             maskType == gmaskt_GeneralData;
    maskRegistry.RemoveRegistrationItem(*AInputMaskRegistration, mask);
    if (ADeleteSyslibFiles == nullptr) continue;
    ADeleteSyslibFiles->Add(mask + std::string(kInputMaskFileExtension));
    if (generalData) ADeleteSyslibFiles->Add(mask + std::string(kInputMaskCompanionFileExtension));
  }
  // A list left without its object type or table goes; the next one moves to the same index.
  for (std::int32_t index = 0; index < maskRegistry.MaskListCount(*AInputMaskRegistration);) {
    const std::string link = maskRegistry.MaskListDescriptor(*AInputMaskRegistration, index);
    // A mask list may be linked to an object type or to a core table, and either one keeps it.
    // Each pass advances the index or shortens the list, so the loop ends.
    if (HasObjectType(link) || HasDefinitionsCoreStructure(link)) {
      ++index;
    } else {
      maskRegistry.RemoveMaskList(*AInputMaskRegistration, index);
    }
  }
}

// Applies the deletion to the system's own registrations and writes the result to the system
// library folder. A missing registration is skipped both in the removal and in the saving. For an
// unknown object type nothing is removed and the file list stays empty, but the saves still run.
void TGClass_ObjectTypeDefinitions::DeleteObjectTypeFromConfiguration(std::string_view AObjectTypeDescriptor,
                                                                      bool ADeleteSyslibFiles) {
  TG_Varnik* dictionaryRegistration = DefinitionsDictionaries().SystemRegistration();
  TG_Varnik* maskRegistration = DefinitionsMaskRegistry().SystemRegistration();
  TStringList files;
  DeleteObjectTypeFromDefinitions(AObjectTypeDescriptor, dictionaryRegistration, maskRegistration,
                                  &GroundDescriptionConfigs(), &files);

  const std::string folder = IncludeTrailingPathDelimiter(SystemLibraryFolder());
  // Definitions and registrations are written before any file is deleted. If the work stops in
  // between, unused files remain on disk, rather than stored definitions that refer to files
  // already gone.
  SaveUpdates(folder);
  if (dictionaryRegistration != nullptr) DefinitionsDictionaries().SaveRegistration(*dictionaryRegistration, folder);
  if (maskRegistration != nullptr) DefinitionsMaskRegistry().SaveRegistration(*maskRegistration, folder);
  if (!ADeleteSyslibFiles) return;
  for (const std::string& file : files) DeleteSystemFile(folder, file);
}

// Only object types can be refused; every other kind of item may be deleted. The message is
// cleared first, so a permitted deletion never returns an earlier text.
bool TGClass_ObjectTypeDefinitions::CanDeleteCollectionItem(TG_Varnik* Item, std::string& MessageText) {
  MessageText.clear();
  const auto* objectType = dynamic_cast<const TGClass_ObjectType*>(Item);
  if (objectType == nullptr) return true;
  const std::string reason = CanDeleteObjectType(objectType->Descriptor());
  if (reason.empty()) return true;
  MessageText = GetResourceText(kMsgUnableToDeinstallObjectType) + " " + reason;
  return false;
}

// Does not ask CanDeleteObjectType again, so a refusal has to come from CanDeleteCollectionItem
// beforehand. For an object type the whole deletion runs here, files included, and ItemRemoved
// tells the caller that the item is already gone and must not be used again. For a table structure
// only the object types' use of the table is removed, and ItemRemoved keeps the value it came
// with.
void TGClass_ObjectTypeDefinitions::BeforeDeleteCollectionItem(TG_Varnik* Item, bool& ItemRemoved) {
  if (const auto* objectType = dynamic_cast<const TGClass_ObjectType*>(Item)) {
    DeleteObjectTypeFromConfiguration(objectType->Descriptor(), true);
    ItemRemoved = true;
  } else if (const auto* structure = dynamic_cast<const TGClass_TableStructure*>(Item)) {
    GetObjectTypes()->DeleteTable(structure->GetDescription()->Tab_Desc());
  }
}

}  // namespace varnik
