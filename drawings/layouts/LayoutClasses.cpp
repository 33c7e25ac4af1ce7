// Start-up of the layouts: the snippet classes and the extension configuration they answer.
#include "drawings/layouts/LayoutClasses.h"

#include "drawings/layouts/EmbeddedLayouts.h"

namespace varnik {

void ProvideLayoutClasses() {
  ProvideEmbeddedLayoutClasses();
  RegisterEmbeddedLayoutConfig();
}

}  // namespace varnik
