// Lends the layer-query clause to the objects' single-layer-query slot (start-up).
#pragma once

namespace varnik {

void RegisterSingleLayerQuery();

}  // namespace varnik
