// The definitions' parts of the core start, the ground-description configurations of a set and
// the empty "LTPDEF.SYS" that new system folders get.
#include "model/definitions/DefinitionsCoreStart.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/util/FileFunctions.h"
#include "model/definitions/DefinitionsFolderFiles.h"
#include "model/definitions/GroundDescriptionConfigs.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeUpdates.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

constexpr std::int32_t kDefinitionsSubsystem = 6;

// SYS with its trailing delimiter; empty without a configuration.
std::string SystemFolder() { return IncludeTrailingPathDelimiter(SystemLibraryFolder()); }

}  // namespace

void LoadSystemObjectTypeDefinitions() {
  const std::string folder = SystemFolder();
  const TGClass_ObjectTypeDefinitions* present = SystemObjectTypeDefinitions();
  if (folder.empty() || present == nullptr) return;
  auto definitions = TG_Varnik::CreateGlobal<TGClass_ObjectTypeDefinitions>();
  // The repairs run while the file loads: their warnings go where the present set's go.
  definitions->OnLogMsg = present->OnLogMsg;
  definitions->LoadVarnikClassFromFile(folder + std::string(kObjectTypeDefinitionsFile), true);
  definitions->CheckObjectTypeStructures();
  definitions->InitalizeInputCategories();
  definitions->LoadDataSequenceTypes();
  definitions->ConvertDynamicUnitToUCSSystem();
  ReplaceSystemObjectTypeDefinitions(std::move(definitions));
}

void TGClass_ObjectTypeDefinitions::GroundDescription_LoadConfigs(std::string_view AFolder) const {
  const std::string folder(AFolder);
  std::vector<std::string> descriptors;
  for (const TGClass_TableStructure* structure : DefinitionsDataStructures())
    if (structure->GetDescription()->IsObjectGroundDescription())
      descriptors.push_back(structure->GetDescription()->Tab_Desc());
  // A refused name is an error, never a missing file, and raises before anything loaded is freed.
  for (const std::string& descriptor : descriptors)
    CheckPlainFileNamePart(descriptor, folder + descriptor + std::string(kGroundDescriptionConfigExtension));
  IGroundDescriptionConfigs& configs = GroundDescriptionConfigs();
  configs.FreeAll();
  for (const std::string& descriptor : descriptors) {
    try {
      configs.CheckLoadUGL(folder, descriptor);
    } catch (const std::exception&) {
      // As the layer descriptions define it: a configuration that cannot be read is left
      // unloaded, and what asks for it later finds none.
    }
  }
}

void LoadSystemGroundDescriptionConfigs() {
  const std::string folder = SystemFolder();
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions(); definitions != nullptr && !folder.empty())
    definitions->GroundDescription_LoadConfigs(folder);
}

bool CreateEmptyObjectTypeDefinitionsFile(std::string_view ASystemFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(ASystemFolder);
  if (FileExists(folder + std::string(kObjectTypeDefinitionsFile))) return false;
  TG_Varnik::CreateGlobal<TGClass_ObjectTypeDefinitions>()->SaveUpdates(folder);
  return true;
}

void RegisterDefinitionsCoreStart() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ObjectTypeDefinitions, kDefinitionsSubsystem,
                             LoadSystemObjectTypeDefinitions, FreeSystemObjectTypeDefinitions);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ObjectTypeUpdates, kDefinitionsSubsystem,
                             CreateObjectTypeUpdates, FreeObjectTypeUpdates);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::GroundDescriptions, kDefinitionsSubsystem,
                             LoadSystemGroundDescriptionConfigs, [] { GroundDescriptionConfigs().FreeAll(); });
}

}  // namespace varnik
