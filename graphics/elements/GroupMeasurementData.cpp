// The slot of the groups' measurement data: neutral (no list) until the drawings register.
#include "graphics/elements/GroupMeasurementData.h"

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Gives graphics one place to ask for measurement data without knowing who supplies it.
// GroupMeasurementData() answers from a slot, and the neutral implementation there returns null
// and leaves its arguments alone, so callers have to accept a null list.
class TNoGroupMeasurementData final : public IGroupMeasurementData {
 public:
  std::unique_ptr<TG_Varnik> CreateList(TG_Varnik&) override { return nullptr; }
  void InitializeDescription(TG_Varnik&, const TG_Varnik&, std::string_view) override {}
  TG_Varnik* MeasurementDescription(TG_Varnik&) override { return nullptr; }
  void Load(TG_Varnik&, std::string_view, const TStringList&, const TStringList&, std::string_view) override {}
};

VARNIK_INTERFACE_SLOT(GroupMeasurementDataSlot, "RegisterGroupMeasurementData", "measurement lists (drawings)",
                      IGroupMeasurementData, TNoGroupMeasurementData);

}  // namespace

IGroupMeasurementData& GroupMeasurementData() { return GroupMeasurementDataSlot().Get(); }

// Ownership of impl passes into the slot; a reference taken earlier from GroupMeasurementData()
// should not be kept across this call.
std::unique_ptr<IGroupMeasurementData> RegisterGroupMeasurementData(std::unique_ptr<IGroupMeasurementData> impl) {
  return GroupMeasurementDataSlot().Replace(std::move(impl));
}

}  // namespace varnik
