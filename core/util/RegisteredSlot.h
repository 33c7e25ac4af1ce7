// One registered implementation of an interface that a higher layer lends to a lower one, with
// the lower layer's neutral implementation in force while none is registered.
#pragma once

#include <memory>
#include <utility>

namespace varnik {

template <class TInterface, class TNeutral>
class TRegisteredSlot {
 public:
  TInterface& Get() { return *FImpl; }
  // Null puts the neutral implementation back; the replaced one is handed back.
  std::unique_ptr<TInterface> Replace(std::unique_ptr<TInterface> impl) {
    if (!impl) impl = std::make_unique<TNeutral>();
    return std::exchange(FImpl, std::move(impl));
  }

 private:
  std::unique_ptr<TInterface> FImpl = std::make_unique<TNeutral>();
};

// The process-wide slot of an interface; function-local, so a registration made during static
// initialisation finds it built.
template <class TInterface, class TNeutral>
TRegisteredSlot<TInterface, TNeutral>& RegisteredSlot() {
  static TRegisteredSlot<TInterface, TNeutral> slot;
  return slot;
}

}  // namespace varnik
