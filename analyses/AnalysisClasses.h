// Start-up of the analyses library: the classes of its folders and the services it lends to the
// lower layers.
#pragma once

namespace varnik {

// Offers the analysis configuration's classes to the class registry; called with the other
// libraries' offers, before the registration lists run.
void ProvideAnalysisClasses();
// The configuration's step of the core start, its answer to the product's unit systems and the
// layer-query operations' two slots of the input values; at start-up, before the core starts.
void RegisterAnalysisServices();

}  // namespace varnik
