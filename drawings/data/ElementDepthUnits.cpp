// Element depths converted by the program's unit catalogue, asked at each call since the core
// start makes and frees the catalogue.
#include "drawings/data/ElementDepthUnits.h"

#include <memory>
#include <string_view>

#include "graphics/elements/ElementCalculation.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {

namespace {

class TCatalogueDepthUnits final : public IElementDepthUnits {
 public:
  bool Convert(std::string_view ASourceUnit, std::string_view ADestinationUnit, double AValue,
               double& ATarget) const override {
    return UnitCatalogue().Convert(ASourceUnit, ADestinationUnit, AValue, ATarget);
  }
};

}  // namespace

IElementDepthUnits& CatalogueDepthUnits() {
  static TCatalogueDepthUnits answer;
  return answer;
}

}  // namespace varnik
