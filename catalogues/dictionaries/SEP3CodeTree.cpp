// The registered SEP3 code tree, the neutral one while none is.
#include "catalogues/dictionaries/SEP3CodeTree.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<ISEP3CodeTree, TNoSEP3CodeTree>& SEP3CodeTreeSlot() {
  static TRegisteredSlot<ISEP3CodeTree, TNoSEP3CodeTree> slot("RegisterSEP3CodeTree", "SEP3 code tree (drawings)");
  return slot;
}
[[maybe_unused]] const auto& GSEP3CodeTreeSlotListed = SEP3CodeTreeSlot();

}  // namespace

ISEP3CodeTree& SEP3CodeTree() { return SEP3CodeTreeSlot().Get(); }

std::unique_ptr<ISEP3CodeTree> RegisterSEP3CodeTree(std::unique_ptr<ISEP3CodeTree> AImpl) {
  return SEP3CodeTreeSlot().Replace(std::move(AImpl));
}

}  // namespace varnik
