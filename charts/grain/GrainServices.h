// Start-up of the grain size analyses: their classes, the grain chart's slot they fill and
// their steps of the core start (the grain configuration, the report plugins).
#pragma once

namespace varnik {

void ProvideGrainClasses();
void RegisterGrainServices();

}  // namespace varnik
