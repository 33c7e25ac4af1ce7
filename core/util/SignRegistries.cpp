// The slots of the process-wide sign and symbol registries.
#include "core/util/SignRegistries.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Neutral: a library load finds no registry and loads nothing; the accessors answer null.
class TNoSignRegistry : public ISignRegistry {
 public:
  // The empty body lets a call that reaches the neutral object pass without effect.
  void LoadSignLib(std::string_view, bool) override {}
};

class TNoSymbolRegistry : public ISymbolRegistry {
 public:
  void LoadSymbolLib(std::string_view, bool) override {}
};

VARNIK_INTERFACE_SLOT(SignSlot, "RegisterSignRegistry", "signs (graphics/signs)", ISignRegistry, TNoSignRegistry);

VARNIK_INTERFACE_SLOT(SymbolSlot, "RegisterSymbolRegistry", "signs (graphics/signs)", ISymbolRegistry,
                      TNoSymbolRegistry);

}  // namespace

ISignRegistry* SignRegistry() { return SignSlot().IsNeutral() ? nullptr : &SignSlot().Get(); }

ISymbolRegistry* SymbolRegistry() { return SymbolSlot().IsNeutral() ? nullptr : &SymbolSlot().Get(); }

std::unique_ptr<ISignRegistry> RegisterSignRegistry(std::unique_ptr<ISignRegistry> registry) {
  // The type is tested on the object handed back, since the slot already holds the new one. A
  // neutral predecessor is destroyed on return and reported as null. The explicit move is needed
  // because a unique_ptr cannot be copied out of a conditional expression.
  std::unique_ptr<ISignRegistry> old = SignSlot().Replace(std::move(registry));
  return dynamic_cast<TNoSignRegistry*>(old.get()) != nullptr ? nullptr : std::move(old);
}

std::unique_ptr<ISymbolRegistry> RegisterSymbolRegistry(std::unique_ptr<ISymbolRegistry> registry) {
  std::unique_ptr<ISymbolRegistry> old = SymbolSlot().Replace(std::move(registry));
  // The cast also accepts a null pointer, in which case null is returned.
  return dynamic_cast<TNoSymbolRegistry*>(old.get()) != nullptr ? nullptr : std::move(old);
}

}  // namespace varnik
