// The registered formula operations of the table structures.
#include "model/tables/TableFormulas.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

TRegisteredSlot<ITableFormulas, TNoTableFormulas>& TableFormulasSlot() {
  static TRegisteredSlot<ITableFormulas, TNoTableFormulas> slot("RegisterTableFormulas",
                                                               "measurement formulas (catalogues/measurements)");
  return slot;
}
[[maybe_unused]] const auto& GTableFormulasSlotListed = TableFormulasSlot();

}  // namespace

ITableFormulas& TableFormulas() { return TableFormulasSlot().Get(); }

std::unique_ptr<ITableFormulas> RegisterTableFormulas(std::unique_ptr<ITableFormulas> impl) {
  return TableFormulasSlot().Replace(std::move(impl));
}

}  // namespace varnik
