// Start-up of the drawing styles: class offers and the palettes of the core start.
#include "graphics/styles/StyleClasses.h"

#include "core/app/CoreStart.h"
#include "graphics/styles/BrushStyles.h"

namespace varnik {

void ProvideStyleClasses() {
  ProvideBrushStyleClasses();
}

namespace {

void CreateStylePalettes() {
  CreateBrushStylePalette();
}

void FreeStylePalettes() {
  FreeBrushStylePalette();
}

}  // namespace

void RegisterStyleServices() { RegisterCoreObjects(CreateStylePalettes, FreeStylePalettes); }

}  // namespace varnik
