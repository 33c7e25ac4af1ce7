// Stand-ins with the stored items of the portal links' parameter objects and of the conditional
// link, registered only where the real classes are not provided.
#pragma once

namespace varnik {

void ProvidePortalLinkStandIns();

}  // namespace varnik
