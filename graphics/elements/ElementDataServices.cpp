// The element data services' slot.
#include "graphics/elements/ElementDataServices.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Keeps the element data services in one registered slot shared by both functions below: one hands
// out a reference to the current implementation, the other moves in a new one.
VARNIK_INTERFACE_SLOT(ElementDataServicesSlot, "RegisterElementDataServices",
                      "objects, databases, documents and queries (drawings/data)", IElementDataServices);

}  // namespace

IElementDataServices& ElementDataServices() { return ElementDataServicesSlot().Get(); }

// Takes ownership of impl; do not hold a reference from ElementDataServices across this call.
std::unique_ptr<IElementDataServices> RegisterElementDataServices(std::unique_ptr<IElementDataServices> impl) {
  return ElementDataServicesSlot().Replace(std::move(impl));
}

}  // namespace varnik
