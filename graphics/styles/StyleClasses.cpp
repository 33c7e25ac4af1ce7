// Start-up of the drawing styles: class offers and the palettes of the core start.
#include "graphics/styles/StyleClasses.h"

#include "core/app/CoreStart.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"

namespace varnik {

void ProvideStyleClasses() {
  ProvideBrushStyleClasses();
  ProvideLineStyleClasses();
  ProvideColorPaletteClasses();
  ProvideExportModelClasses();
  ProvidePointListClasses();
  ProvideDrawCommandClasses();
  ProvideBasicSignClasses();
  ProvideSignLibraryClasses();
  ProvideSymbolLibraryClasses();
}

namespace {

void CreateStylePalettes() {
  CreateStandardColorPalette();
  CreatePenStylePalette();
  CreateBrushStylePalette();
}

void FreeStylePalettes() {
  FreeBrushStylePalette();
  FreePenStylePalette();
  FreeStandardColorPalette();
}

}  // namespace

void RegisterStyleServices() { RegisterCoreObjects(CreateStylePalettes, FreeStylePalettes); }

}  // namespace varnik
