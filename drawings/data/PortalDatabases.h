// The portal request's database, opened from the configured databases with the request's login:
// the frame data source's answer for the portal output of graphics.
#pragma once

namespace varnik {

class IPortalDatabases;

IPortalDatabases& DrawingPortalDatabases();

}  // namespace varnik
