// The layer-query files as the object manager's system branch lists them.
#pragma once

namespace varnik {

// Fills the system branch's layer-query slot with the process-wide layer-query registry.
void RegisterSystemLayerQueryListAdapter();

}  // namespace varnik
