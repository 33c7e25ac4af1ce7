// The registered SEP3 code tree, the neutral one while none is.
#include "catalogues/dictionaries/SEP3CodeTree.h"

#include <utility>

namespace varnik {

namespace {

// Function-local, so a registration at static initialisation finds it built.
std::unique_ptr<ISEP3CodeTree>& Registered() {
  static std::unique_ptr<ISEP3CodeTree> tree = std::make_unique<TNoSEP3CodeTree>();
  return tree;
}

}  // namespace

ISEP3CodeTree& SEP3CodeTree() { return *Registered(); }

std::unique_ptr<ISEP3CodeTree> RegisterSEP3CodeTree(std::unique_ptr<ISEP3CodeTree> AImpl) {
  if (!AImpl) AImpl = std::make_unique<TNoSEP3CodeTree>();
  return std::exchange(Registered(), std::move(AImpl));
}

}  // namespace varnik
