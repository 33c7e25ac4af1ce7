// What the legacy library lends the layers below it at start-up: its parts of the core start.
#pragma once

namespace varnik {

// The import and export filters of step 21 ("IMEXFLTR.SYS"). Called by the server's
// registration before the core starts; a second call replaces the first.
void RegisterLegacyServices();

}  // namespace varnik
