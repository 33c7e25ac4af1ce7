// The slots of the process-wide sign and symbol registries.
#include "core/util/SignRegistries.h"

#include <utility>

namespace varnik {

namespace {

std::unique_ptr<ISignRegistry>& SignSlot() {
  static std::unique_ptr<ISignRegistry> registry;
  return registry;
}

std::unique_ptr<ISymbolRegistry>& SymbolSlot() {
  static std::unique_ptr<ISymbolRegistry> registry;
  return registry;
}

}  // namespace

ISignRegistry* SignRegistry() { return SignSlot().get(); }

ISymbolRegistry* SymbolRegistry() { return SymbolSlot().get(); }

std::unique_ptr<ISignRegistry> RegisterSignRegistry(std::unique_ptr<ISignRegistry> registry) {
  return std::exchange(SignSlot(), std::move(registry));
}

std::unique_ptr<ISymbolRegistry> RegisterSymbolRegistry(std::unique_ptr<ISymbolRegistry> registry) {
  return std::exchange(SymbolSlot(), std::move(registry));
}

}  // namespace varnik
