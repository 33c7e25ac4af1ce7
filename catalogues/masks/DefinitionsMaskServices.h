// What the input masks and the data-sequence catalogues lend to the object-type definitions below.
#pragma once

namespace varnik {

// Registers both implementations of model/definitions/DefinitionsMasksUnits.h. Start-up only.
void RegisterDefinitionsMaskServices();

}  // namespace varnik
