// The process-wide editor options.
#include "graphics/document/GraphicEditOptions.h"

namespace varnik {
namespace {

// Keeps one options object, built on first use, that readers see by reference.
TGraphicEditOptions& Options() {
  static TGraphicEditOptions options;
  return options;
}

}  // namespace

const TGraphicEditOptions& GraphicEditOptions() { return Options(); }

TGraphicEditOptionsScope::TGraphicEditOptionsScope(const TGraphicEditOptions& AOptions) : FPrevious(Options()) {
  Options() = AOptions;
}

// Scopes must end in reverse order, or an older copy replaces options still in use.
TGraphicEditOptionsScope::~TGraphicEditOptionsScope() { Options() = FPrevious; }

}  // namespace varnik
