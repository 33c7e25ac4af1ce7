// Start-up of the data-sequence columns: their classes for the class-ID table.
#pragma once

namespace varnik {

// Offers the classes of the data-sequence columns (segments, presentation options, series and
// parameters, stored statistics, the column model, the element) to the class registry.
void ProvideDataSequenceClasses();

}  // namespace varnik
