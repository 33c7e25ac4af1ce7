// The registered formula operations of the table structures.
#include "model/tables/TableFormulas.h"

#include "core/util/RegisteredSlot.h"

namespace varnik {

ITableFormulas& TableFormulas() { return RegisteredSlot<ITableFormulas, TNoTableFormulas>().Get(); }

std::unique_ptr<ITableFormulas> RegisterTableFormulas(std::unique_ptr<ITableFormulas> impl) {
  return RegisteredSlot<ITableFormulas, TNoTableFormulas>().Replace(std::move(impl));
}

}  // namespace varnik
