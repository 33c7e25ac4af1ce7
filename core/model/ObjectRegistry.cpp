// The object registry: two levels of hash maps, project ID then object number.
#include "core/model/ObjectRegistry.h"

#include <stdexcept>

#include "core/text/NumberText.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

// Positions of the typed inventory ID: the project ID, then the location number.
constexpr int kInvIDProjectLength = 6;
constexpr int kInvIDNumberLength = 4;

}  // namespace

TObjectLOCRegistryItem::TObjectLOCRegistryItem(const TObjectLOCRegistry& registry)
    : FObjectID(registry.LOCID),
      FINVID(registry.INVID),
      FObjectType(registry.LOCTYPE),
      FCreaDate(registry.CREADATE),
      FObjectOpt(registry.OPT_PARAM) {}

VARNIK_CLASS_DEFINE(TGClass_ObjectRegistry, TG_Varnik, "TGClass_ObjectRegistry")

void TGClass_ObjectRegistry::InitRuntime() { Searcher.clear(); }

void TGClass_ObjectRegistry::FreeRuntime() { Searcher.clear(); }

TObjectLOCRegistryProject* TGClass_ObjectRegistry::FindProject(std::string_view projectID) const {
  const auto found = Searcher.find(projectID);
  return found != Searcher.end() ? found->second.get() : nullptr;
}

TObjectLOCRegistryItem* TGClass_ObjectRegistry::AddObjectLOCRegistryItem(
    const TObjectLOCRegistry& locRegistry) {
  TObjectLOCRegistryProject* project = FindProject(locRegistry.PRJ_ID);
  if (project == nullptr) {
    auto created = std::make_unique<TObjectLOCRegistryProject>(locRegistry.PRJ_ID);
    project = created.get();
    Searcher.emplace(locRegistry.PRJ_ID, std::move(created));
  }
  auto item = std::make_unique<TObjectLOCRegistryItem>(locRegistry);
  const auto [position, added] =
      project->ProjectObjects().try_emplace(locRegistry.LOCID, std::move(item));
  if (!added) throw std::invalid_argument("Duplicates not allowed");
  return position->second.get();
}

TObjectLOCRegistryItem* TGClass_ObjectRegistry::FindObjectLOCRegistryItem(
    std::string_view projectID, std::int32_t objectID) const {
  const TObjectLOCRegistryProject* project = FindProject(projectID);
  if (project == nullptr) return nullptr;
  const auto found = project->ProjectObjects().find(objectID);
  return found != project->ProjectObjects().end() ? found->second.get() : nullptr;
}

TObjectLOCRegistryItem* TGClass_ObjectRegistry::FindObjectLOCRegistryItem(
    std::string_view invID) const {
  const std::string number = CharSubstr(invID, kInvIDProjectLength, kInvIDNumberLength);
  if (number.empty() || !IsIntegerText(number)) return nullptr;
  return FindObjectLOCRegistryItem(CharSubstr(invID, 0, kInvIDProjectLength),
                                   TextToIntOrZero(number));
}

void TGClass_ObjectRegistry::DeleteLOCRegistryItem(std::string_view projectID,
                                                   std::int32_t objectID) {
  const auto found = Searcher.find(projectID);
  if (found == Searcher.end()) return;
  found->second->ProjectObjects().erase(objectID);
  if (found->second->ProjectObjects().empty()) Searcher.erase(found);
}

bool TGClass_ObjectRegistry::HasProject(std::string_view projectID) const {
  return FindProject(projectID) != nullptr;
}

void TGClass_ObjectRegistry::DeleteProject(std::string_view projectID) {
  const auto found = Searcher.find(projectID);
  if (found != Searcher.end()) Searcher.erase(found);
}

}  // namespace varnik
