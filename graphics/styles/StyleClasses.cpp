// Start-up of the drawing styles: class offers and the palettes of the core start.
#include "graphics/styles/StyleClasses.h"

#include "core/app/CoreStart.h"
#include "graphics/styles/ACADColors.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {

// Gathers the start-up of the drawing styles in two entry points. One passes on the class offers
// of the sibling units, the other hands the core start pairs of functions that make and free the
// palettes and colours. Registering makes nothing by itself: the functions go in as pointers and
// run when the core starts and stops.
void ProvideStyleClasses() {
  ProvideBrushStyleClasses();
  ProvideLineStyleClasses();
  ProvideColorPaletteClasses();
  ProvideExportModelClasses();
  ProvideACADColorClasses();
  ProvidePointListClasses();
  ProvideSignReferenceClasses();
  ProvideFontStyleClasses();
  ProvideTextBundleClasses();
}

namespace {

constexpr std::int32_t kGraphicDocumentSubsystem = 16;

void CreateStylePalettes() {
  CreateStandardColorPalette();
  CreatePenStylePalette();
  CreateBrushStylePalette();
}

// Runs CreateStylePalettes backwards: the standard colour palette, made first, is freed last. A
// palette added there belongs at the mirrored place here.
void FreeStylePalettes() {
  FreeBrushStylePalette();
  FreePenStylePalette();
  FreeStandardColorPalette();
}

}  // namespace

void RegisterStyleServices() {
  RegisterCoreObjects(CreateStylePalettes, FreeStylePalettes);
  RegisterCoreSystemFileStep(TCoreSystemFileStep::DrawingExchangeColours, kGraphicDocumentSubsystem, CreateACADColors,
                             FreeACADColors);
}

}  // namespace varnik
