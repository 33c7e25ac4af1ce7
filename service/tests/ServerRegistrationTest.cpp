// The server's own registration fills every slot whose subsystem exists; the slots still neutral
// are exactly the ones listed here with the subsystem each waits for.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/util/RegisteredSlot.h"
#include "service/ServerRegistration.h"

namespace varnik {
namespace {

using TSlotRows = std::vector<std::pair<std::string, std::string>>;

// The slots whose implementation comes with a later subsystem. A subsystem that lands takes its
// rows out; a registration forgotten in RegisterVarnikServer shows up as an extra row.
const TSlotRows kWaitingSlots = {
    {"RegisterDataRequestProducers", "portal producers (maps)"},
    {"RegisterDocumentContentPreparer", "documents (drawings)"},
    {"RegisterGroundDescriptionConfigs", "ground descriptions (drawings)"},
    {"RegisterMacroLayoutService", "layouts (drawings)"},
    {"RegisterMapProducers", "map producers (maps)"},
    {"RegisterPortalMapProducer", "maps (maps)"},
    {"RegisterSEP3CodeTree", "SEP3 code tree (drawings)"},
    {"RegisterSEPFilterList", "SEP filter lists (drawings)"},
    {"SetEPSGCodeSource", "coordinate systems (maps)"},
    // Its implementation over the system object-type definitions is not written yet.
    {"SetVirtualProjectObjectTypes", "object-type definitions (model/definitions)"},
};

// Filled by the core start, not by the registration: their objects are core objects.
const TSlotRows kFilledByTheCoreStart = {
    {"RegisterSignRegistry", "signs (graphics/signs)"},
    {"RegisterSymbolRegistry", "signs (graphics/signs)"},
    {"SetTranslationLanguageLookup", "translation types (core/app)"},
};

TSlotRows Rows(const std::vector<const TSlotEntry*>& slots) {
  TSlotRows rows;
  for (const TSlotEntry* slot : slots) rows.emplace_back(std::string(slot->Name()), std::string(slot->WaitsFor()));
  return rows;
}

TSlotRows Merged(TSlotRows a, const TSlotRows& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

TEST(ServerRegistrationTest, EverySlotHoldsItsImplementationButThoseOfLaterSubsystems) {
  RegisterVarnikServer("ServerRegistrationTest");
  EXPECT_EQ(Rows(NeutralSlots()), Merged(kWaitingSlots, kFilledByTheCoreStart));
  // Every listed slot exists: a row whose slot was renamed or removed must go too.
  const TSlotRows all = Rows(ProcessSlots());
  for (const auto& row : Merged(kWaitingSlots, kFilledByTheCoreStart))
    EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row.first;
}

}  // namespace
}  // namespace varnik
