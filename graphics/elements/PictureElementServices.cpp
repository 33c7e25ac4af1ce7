// The picture element services' slot.
#include "graphics/elements/PictureElementServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Holds the one registered implementation of the picture element services, which
// PictureElementServices hands out by reference.
VARNIK_INTERFACE_SLOT(PictureElementServicesSlot, "RegisterPictureElementServices",
                      "document roots, document preparation and class data (drawings/data)", IPictureElementServices);

}  // namespace

IPictureElementServices& PictureElementServices() { return PictureElementServicesSlot().Get(); }

// Ownership of impl passes to the slot, and the caller owns whatever Replace gives back.
std::unique_ptr<IPictureElementServices> RegisterPictureElementServices(std::unique_ptr<IPictureElementServices> impl) {
  return PictureElementServicesSlot().Replace(std::move(impl));
}

}  // namespace varnik
