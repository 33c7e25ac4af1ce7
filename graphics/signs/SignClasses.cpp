// Start-up of the signs and symbols: class offers and the core start's library step.
#include "graphics/signs/SignClasses.h"

#include <cstdint>

#include "core/app/CoreStart.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/signs/UserPalettes.h"

namespace varnik {

namespace {
// Passes the class offers on to the units that own the classes, and ties creating and freeing the
// two registries to one step of the core start.
constexpr std::int32_t kSignSubsystem = 18;
}  // namespace

void ProvideSignClasses() {
  ProvideDrawCommandClasses();
  ProvideBasicSignClasses();
  ProvideSignLibraryClasses();
  ProvideSymbolLibraryClasses();
  ProvideUserPaletteClasses();
}

void LoadSignAndSymbolLibraries() {
  CreateSymbolRegistry();
  CreateSignRegistry();
}

void FreeSignAndSymbolLibraries() {
  // The registries go in the reverse order of their creation, signs before symbols; keep the two
  // functions mirrored.
  FreeSignRegistry();
  FreeSymbolRegistry();
}

void RegisterSignServices() {
  // Both functions are handed over here, not called.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::SignAndSymbolLibraries, kSignSubsystem, LoadSignAndSymbolLibraries,
                             FreeSignAndSymbolLibraries);
}

}  // namespace varnik
