// Registration of the graphics library's implementations of lower layers' interfaces.
#include "graphics/documents/GraphicsServices.h"

#include "graphics/documents/RtfRenderer.h"

namespace varnik {

void RegisterGraphicsServices() {
  static TDeviceRtfRenderer renderer;
  RegisterRtfRenderer(&renderer);
  RegisterGraphicLayoutProducer();
}

}  // namespace varnik
