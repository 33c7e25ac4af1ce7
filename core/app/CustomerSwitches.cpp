// The process-wide reading of the customer switches.
#include "core/app/CustomerSwitches.h"

#include "core/app/VarnikConfig.h"

namespace varnik {

// Reads a customer switch from the process configuration at each call, and stops the build when
// the switch table and the configuration's switch count differ.
static_assert(kCustomerSwitchTable.size() == TGClass_VarnikConfigSpecialFunctions::kCustomerSwitchCount);

bool CustomerSwitch(int number) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr && config->ConfigSpecialFunctions() != nullptr &&
         config->ConfigSpecialFunctions()->CustomerSwitch(number);
}

}  // namespace varnik
