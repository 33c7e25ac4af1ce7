// The element data services' slot.
#include "graphics/elements/ElementDataServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<IElementDataServices>& ElementDataServicesSlot() {
  static TRegisteredSlot<IElementDataServices> slot("RegisterElementDataServices",
                                                    "objects, databases, documents and queries (drawings/data)");
  return slot;
}
[[maybe_unused]] const auto& GElementDataServicesSlotListed = ElementDataServicesSlot();

}  // namespace

IElementDataServices& ElementDataServices() { return ElementDataServicesSlot().Get(); }

std::unique_ptr<IElementDataServices> RegisterElementDataServices(std::unique_ptr<IElementDataServices> impl) {
  return ElementDataServicesSlot().Replace(std::move(impl));
}

}  // namespace varnik
