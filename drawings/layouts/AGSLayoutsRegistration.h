// The AGS export's view of the layouts and of the legend classification, registered at start-up.
#pragma once

namespace varnik {

// Fills the AGS layouts slot of the objects library.
void RegisterAGSLayouts();

}  // namespace varnik
