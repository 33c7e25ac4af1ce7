// The server's HTML builder for the portal pages of graphics: the HTML builder of the running
// server and its master template, handed to the graphic with each page request.
#pragma once

namespace varnik {

class IPortalPageBuilder;

const IPortalPageBuilder& ServerPortalPageBuilder();

}  // namespace varnik
