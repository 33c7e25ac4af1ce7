// The maps' side of the layer export: a headless viewer, a map on it that builds the export
// layers, and the write through the GIS export.
#pragma once

namespace varnik {

// At start-up, before requests run: fills the layer-export slot.
void RegisterLayerExport();

}  // namespace varnik
