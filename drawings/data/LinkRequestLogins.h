// The login a link's request carries: the connection settings of the layout's database, which
// lie on the data road.
#pragma once

namespace varnik {

// Fills the link requests' login slot; at start-up, before the core starts.
void RegisterLinkRequestLoginServices();

}  // namespace varnik
