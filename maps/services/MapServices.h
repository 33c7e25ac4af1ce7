// Start-up of the services the maps lend the subsystems below them: the GIS layers of the
// definitions' cache, the graphic's layout for one map and the layer export.
#pragma once

namespace varnik {

// At start-up, before requests run.
void RegisterMapServices();

}  // namespace varnik
