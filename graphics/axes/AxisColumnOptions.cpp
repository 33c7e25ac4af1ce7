// The slot through which the data-sequence columns answer the axis parts' question.
#include "graphics/axes/AxisColumnOptions.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(AxisColumnOptionsSlot, "RegisterAxisColumnOptions", "data-sequence columns (drawings)",
                      IAxisColumnOptions);

}  // namespace

IAxisColumnOptions& AxisColumnOptions() { return AxisColumnOptionsSlot().Get(); }

std::unique_ptr<IAxisColumnOptions> RegisterAxisColumnOptions(std::unique_ptr<IAxisColumnOptions> impl) {
  return AxisColumnOptionsSlot().Replace(std::move(impl));
}

}  // namespace varnik
