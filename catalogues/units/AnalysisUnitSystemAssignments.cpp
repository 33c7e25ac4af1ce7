// The registered keeper of the analysis configuration's per-unit-system settings.
#include "catalogues/units/AnalysisUnitSystemAssignments.h"

#include <utility>

#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Keeps one replaceable implementation behind a slot: the getter hands out a reference to what the
// slot holds, and registration swaps it through that same slot.
VARNIK_INTERFACE_SLOT(AnalysisUnitSystemAssignmentsSlot, "RegisterAnalysisUnitSystemAssignments",
                      "analysis configuration (analyses)", IAnalysisUnitSystemAssignments,
                      TNoAnalysisUnitSystemAssignments);

}  // namespace

IAnalysisUnitSystemAssignments& AnalysisUnitSystemAssignments() { return AnalysisUnitSystemAssignmentsSlot().Get(); }

// Ownership of impl moves into the slot; a caller that drops the result destroys the replaced
// implementation.
std::unique_ptr<IAnalysisUnitSystemAssignments> RegisterAnalysisUnitSystemAssignments(
    std::unique_ptr<IAnalysisUnitSystemAssignments> impl) {
  return AnalysisUnitSystemAssignmentsSlot().Replace(std::move(impl));
}

}  // namespace varnik
