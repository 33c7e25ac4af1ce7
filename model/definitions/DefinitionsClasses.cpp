// Start-up of the object-type definitions: the classes of each file, and the system set made in
// the core start's first step and freed in the place of the step that loads "LTPDEF.SYS".
#include "model/definitions/DefinitionsClasses.h"

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "model/definitions/DefinitionsCache.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/definitions/VersionOptionSets.h"

namespace varnik {

void ProvideDefinitionsClasses() {
  ProvideVarnikClass(346, TGClass_ObjectTypeDescription::StaticVarnikClass());
  ProvideVarnikClass(816, TGClass_ObjectTypeVar::StaticVarnikClass());
  ProvideVarnikClass(817, TGClass_ObjectTypeVars::StaticVarnikClass());
  ProvideVarnikClass(818, TGClass_ObjectType::StaticVarnikClass());
  ProvideVarnikClass(819, TGClass_ObjectTypes::StaticVarnikClass());
  ProvideVarnikClass(951, TGClass_ObjectTypeDefinitions::StaticVarnikClass());
  ProvideVarnikClass(1174, TGClass_ObjectTypeDefinitionsCache::StaticVarnikClass());
  ProvideVarnikClass(1316, TGClass_ObjectTypeInputCategory::StaticVarnikClass());
  ProvideVarnikClass(1317, TGClass_ObjectTypeInputCategories::StaticVarnikClass());
  ProvideVarnikClass(1392, TGClass_ObjectTypeVersionOptionSet::StaticVarnikClass());
  ProvideVarnikClass(1393, TGClass_ObjectTypeVersionOptionSets::StaticVarnikClass());
  ProvideVarnikClass(1451, TGClass_ObjectTypeDefinitionsCacheItem::StaticVarnikClass());
}

namespace {

constexpr std::int32_t kDefinitionsSubsystem = 6;

}  // namespace

void RegisterDefinitionsServices() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kDefinitionsSubsystem,
                             CreateSystemObjectTypeDefinitions, nullptr);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ObjectTypeDefinitions, kDefinitionsSubsystem, nullptr,
                             FreeSystemObjectTypeDefinitions);
}

}  // namespace varnik
