// Start-up of the maps the portal serves: the web map of "/GetMap", the preparer of map documents
// and the demonstration map.
#pragma once

namespace varnik {

// Lends the database model its portal map producer (TEGISWebMapHelper), the drawings' document
// preparer its map documents and the demonstration database its map; at start-up, before
// requests run.
void RegisterMapWebServices();

}  // namespace varnik
