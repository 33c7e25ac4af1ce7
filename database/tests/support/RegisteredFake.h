// Registers a test implementation of one of the database model's subsystem interfaces for the
// span of a scope, and puts back the one it replaced.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "database/model/SubsystemInterfaces.h"

namespace varnik {

template <class TImpl>
class TRegisteredFake {
 public:
  template <class TInterface>
  explicit TRegisteredFake(std::unique_ptr<TInterface> (*ARegister)(std::unique_ptr<TInterface>)) {
    auto impl = std::make_unique<TImpl>();
    FImpl = impl.get();
    auto previous = std::make_shared<std::unique_ptr<TInterface>>(ARegister(std::move(impl)));
    FRestore = [ARegister, previous] { ARegister(std::move(*previous)); };
  }
  ~TRegisteredFake() { FRestore(); }
  TRegisteredFake(const TRegisteredFake&) = delete;
  TRegisteredFake& operator=(const TRegisteredFake&) = delete;

  TImpl* operator->() const { return FImpl; }

 private:
  TImpl* FImpl = nullptr;
  std::function<void()> FRestore;
};

}  // namespace varnik
