// The layer queries' syntax classes lent to the objects' layer checks.
#pragma once

namespace varnik {

// Fills the objects' syntax-check slot with the process-wide layer-query registry.
void RegisterLayerSyntaxCheckService();

}  // namespace varnik
