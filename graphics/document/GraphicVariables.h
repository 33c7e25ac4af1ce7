// The variables a graphic's quick-view settings add to its calculated variables, read through a
// slot that the quick-view classes fill once they are built; until then they add none.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace varnik {

class TGClass_Graphic;

using TCalculatedVariables = std::vector<std::pair<std::uint32_t, std::string>>;

class IGraphicQuickViewVariables {
 public:
  virtual ~IGraphicQuickViewVariables() = default;
  // `AddCalculatedLocTypeVars` of the graphic's quick-view classes, appended in their order.
  virtual void AddQuickViewVariables(const TGClass_Graphic& /*AGraphic*/, TCalculatedVariables& /*AList*/) const {}
};

}  // namespace varnik
