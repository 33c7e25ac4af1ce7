// The process-wide class registry and the look-ups by class ID and class name.
#include "core/model/ClassRegistry.h"

#include <stdexcept>

#include "core/model/Varnik.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"

namespace varnik {

namespace {

constexpr std::uint16_t kVarnikClassID = 1;

}  // namespace

void TG_ClassRegistry::AddVarnikClassEntry(std::unique_ptr<TG_ClassRegistryEntry> entry) {
  // Both keys are checked before anything is added, so a refused entry leaves no trace.
  if (FRegistryByName.contains(entry->VarnikClassName) ||
      FRegistryByGUID.contains(entry->VarnikClassGUID)) {
    throw std::invalid_argument("Duplicates not allowed");
  }
  const TVarnikClass* cls = entry->VarnikClass;
  cls->FClassID = entry->VarnikClassGUID;
  cls->FRegistered = true;
  FRegistryByName.emplace(entry->VarnikClassName, entry.get());
  FRegistryByGUID.emplace(entry->VarnikClassGUID, std::move(entry));
}

const TVarnikClass* TG_ClassRegistry::GetVarnikClass(std::uint16_t varnikClassGUID) const {
  const TG_ClassRegistryEntry* entry = FindEntry(varnikClassGUID);
  return entry != nullptr ? entry->VarnikClass : nullptr;
}

const TG_ClassRegistryEntry* TG_ClassRegistry::FindEntry(std::uint16_t varnikClassGUID) const {
  const auto found = FRegistryByGUID.find(varnikClassGUID);
  return found != FRegistryByGUID.end() ? found->second.get() : nullptr;
}

const TG_ClassRegistryEntry* TG_ClassRegistry::FindEntryByName(std::string_view className) const {
  const auto found = FRegistryByName.find(className);
  return found != FRegistryByName.end() ? found->second : nullptr;
}

std::uint16_t TG_ClassRegistry::GetVarnikClassGUID(std::string_view className) const {
  if (const TG_ClassRegistryEntry* entry = FindEntryByName(className))
    return entry->VarnikClassGUID;
  for (const auto& row : TVarnikClassNamesTranslate) {
    if (SameTextAscii(className, row.XMLClassName))
      return static_cast<std::uint16_t>(row.CLASS_STM_ID);
  }
  throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::string(className)});
}

const TVarnikClass& TG_ClassRegistry::AdoptClass(std::unique_ptr<TVarnikClass> varnikClass) {
  FOwnedClasses.push_back(std::move(varnikClass));
  return *FOwnedClasses.back();
}

TG_ClassRegistry& VarnikClassRegistry() {
  static TG_ClassRegistry registry;
  static const bool baseRegistered = [] {
    auto entry = std::make_unique<TG_ClassRegistryEntry>();
    entry->VarnikClass = &TG_Varnik::StaticVarnikClass();
    entry->VarnikClassName = entry->VarnikClass->Name();
    entry->VarnikClassGUID = kVarnikClassID;
    registry.AddVarnikClassEntry(std::move(entry));
    return true;
  }();
  (void)baseRegistered;
  return registry;
}

void RegisterVarnikClass(const TVarnikClass& varnikClass, std::uint16_t varnikClassGUID) {
  TG_ClassRegistry& registry = VarnikClassRegistry();
  if (registry.GetVarnikClass(varnikClassGUID) != nullptr) {
    throw std::runtime_error("Duplicate Class Registration: " + varnikClass.Name());
  }
  auto entry = std::make_unique<TG_ClassRegistryEntry>();
  entry->VarnikClass = &varnikClass;
  entry->VarnikClassName = varnikClass.Name();
  entry->VarnikClassGUID = varnikClassGUID;
  registry.AddVarnikClassEntry(std::move(entry));
}

std::unique_ptr<TG_Varnik> CreateRootByClassID(std::uint16_t classID) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID);
  if (cls == nullptr)
    throw EVarnikError::CreateResFmt(kMsgClassNotFound, {std::to_string(classID)});
  return cls->CreateRoot();
}

std::string GetXMLClassName(const TG_Varnik& object) {
  const std::string& name = object.ClassName();
  for (const auto& row : TVarnikClassNamesTranslate) {
    if (SameTextAscii(name, row.CurrentClassName)) return std::string(row.XMLClassName);
  }
  return name;
}

const TVarnikClass& RegisteredClassOf(std::uint16_t classID) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID);
  if (cls == nullptr)
    throw std::logic_error("object made before class ID " + std::to_string(classID) + " was registered");
  return *cls;
}

}  // namespace varnik
