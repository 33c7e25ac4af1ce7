#include "objects/editing/LayerSyntaxCheck.h"

#include <utility>

namespace varnik {

namespace {

std::unique_ptr<ILayerSyntaxCheck>& Slot() {
  static std::unique_ptr<ILayerSyntaxCheck> check;
  return check;
}

}  // namespace

std::unique_ptr<ILayerSyntaxCheck> RegisterLayerSyntaxCheck(std::unique_ptr<ILayerSyntaxCheck> ACheck) {
  return std::exchange(Slot(), std::move(ACheck));
}

const ILayerSyntaxCheck* LayerSyntaxCheck() { return Slot().get(); }

}  // namespace varnik
