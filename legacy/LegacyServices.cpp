// The legacy library's parts of the core start.
#include "legacy/LegacyServices.h"

#include <cstdint>

#include "core/app/CoreStart.h"
#include "legacy/objects/SystemSEPFilterList.h"

namespace varnik {

namespace {
constexpr std::int32_t kLegacySubsystem = 32;
}  // namespace

void RegisterLegacyServices() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ImportExportFilters, kLegacySubsystem, LoadSystemSEPFilterList,
                             FreeSystemSEPFilterList);
}

}  // namespace varnik
