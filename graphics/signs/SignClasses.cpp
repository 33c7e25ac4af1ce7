// Start-up of the signs and symbols: class offers.
#include "graphics/signs/SignClasses.h"

#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/UserPalettes.h"

namespace varnik {

void ProvideSignClasses() {
  ProvideDrawCommandClasses();
  ProvideBasicSignClasses();
  ProvideSignLibraryClasses();
  ProvideSymbolLibraryClasses();
  ProvideUserPaletteClasses();
}

}  // namespace varnik
