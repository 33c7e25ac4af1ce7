// The server's own registration: every class list, the message tables, and every service a
// higher layer lends to a lower one. The executable and the tests call the same function.
#pragma once

#include <string>

namespace varnik {

// Start-up only, before the core starts; log lines of the layers below go to the event log under
// AServiceName.
void RegisterVarnikServer(const std::string& AServiceName);

// The start-up's event-log line naming every slot still neutral and the subsystem it waits for.
std::string NeutralSlotsLogLine();

}  // namespace varnik
