// The registered formula operations of the table structures.
#include "model/tables/TableFormulas.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(TableFormulasSlot, "RegisterTableFormulas", "measurement formulas (catalogues/measurements)",
                      ITableFormulas, TNoTableFormulas);

}  // namespace

ITableFormulas& TableFormulas() { return TableFormulasSlot().Get(); }

std::unique_ptr<ITableFormulas> RegisterTableFormulas(std::unique_ptr<ITableFormulas> impl) {
  return TableFormulasSlot().Replace(std::move(impl));
}

}  // namespace varnik
