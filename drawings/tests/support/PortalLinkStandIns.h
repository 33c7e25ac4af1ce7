// Stand-ins with the stored items of the portal links' parameter objects and of the conditional
// link, registered only where the real classes are not provided.
#pragma once

namespace varnik {

void ProvidePortalLinkStandIns();

// Set by the test executable that defines the stand-ins (the portal link tests); the others run
// without them.
inline void (*ProvidePortalLinkStandInsHook)() = nullptr;

}  // namespace varnik
