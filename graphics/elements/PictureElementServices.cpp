// The picture element services' slot.
#include "graphics/elements/PictureElementServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<IPictureElementServices>& PictureElementServicesSlot() {
  static TRegisteredSlot<IPictureElementServices> slot(
      "RegisterPictureElementServices", "document roots, document preparation and class data (drawings/data)");
  return slot;
}
[[maybe_unused]] const auto& GPictureElementServicesSlotListed = PictureElementServicesSlot();

}  // namespace

IPictureElementServices& PictureElementServices() { return PictureElementServicesSlot().Get(); }

std::unique_ptr<IPictureElementServices> RegisterPictureElementServices(std::unique_ptr<IPictureElementServices> impl) {
  return PictureElementServicesSlot().Replace(std::move(impl));
}

}  // namespace varnik
