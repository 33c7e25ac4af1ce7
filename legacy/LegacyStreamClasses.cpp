// The registry of the legacy stream classes, family by family.
#include "legacy/LegacyStreamClasses.h"

#include <utility>

#include "legacy/stream/LegacyCollections.h"

namespace varnik {

void RegisterLegacyCollectionClasses() { RegisterLegacyClass<TColl>(50, "TColl"); }

void RegisterLegacyStreamClasses() {
  // The server's registration may run more than once in a process (tests); the registry once.
  static bool registered = false;
  if (std::exchange(registered, true)) return;
  RegisterLegacyCollectionClasses();
  RegisterLegacyDefinitionClasses();
  RegisterLegacyDictionaryClasses();
  RegisterLegacyMeasurementClasses();
  RegisterLegacyQueryClasses();
  RegisterLegacyChartClasses();
  RegisterLegacyObjectClasses();
  RegisterLegacyDrawRecordClasses();
  RegisterLegacyElementClasses();
  RegisterLegacySignClasses();
  RegisterLegacyGraphicClasses();
}

}  // namespace varnik
