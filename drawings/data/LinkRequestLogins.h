// The login a link's request carries: the connection settings of the layout's database, which
// lie on the data road.
#pragma once

namespace varnik {

class ILinkRequestLogin;

// The link requests' login from the database's connection settings (a concern of the frame data
// source).
ILinkRequestLogin& DatabaseLinkRequestLogin();

}  // namespace varnik
