// The server's side of the portal output's slot: the request's database, the HTML builder of
// the running server and its master template.
#pragma once

namespace varnik {

void RegisterPortalPageServices();

}  // namespace varnik
