// The registered answers of the higher subsystems: the system structure lookup and the hooks of
// opening a database.
#include "database/model/DatabaseHooks.h"

#include <utility>

#include "core/app/VarnikError.h"

namespace varnik {

namespace {

TSystemStructureLookup& Lookup() {
  static TSystemStructureLookup lookup;
  return lookup;
}

}  // namespace

void RegisterSystemStructureLookup(TSystemStructureLookup ALookup) { Lookup() = std::move(ALookup); }

const IVarnikFieldDefs* SystemStructureFieldDefs(std::string_view ADescriptor) {
  if (!Lookup()) throw EVarnikError::CreateStr("No system table structures are registered.", EC_Unknown);
  return Lookup()(ADescriptor);
}

bool HasSystemStructureLookup() { return static_cast<bool>(Lookup()); }

TDatabaseModelHooks& DatabaseModelHooks() {
  static TDatabaseModelHooks hooks;
  return hooks;
}

}  // namespace varnik
