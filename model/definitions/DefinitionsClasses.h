// Start-up of the object-type definitions: their persistent classes for the class-ID table and
// the process-wide definitions set of the core start.
#pragma once

namespace varnik {

void ProvideDefinitionsClasses();
// The core start's first step makes the empty system set; the step that loads it frees it.
// The virtual projects of the SQL layer get their object types from that set.
void RegisterDefinitionsServices();

}  // namespace varnik
