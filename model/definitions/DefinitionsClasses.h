// Start-up of the object-type definitions: their persistent classes for the class-ID table and
// the process-wide definitions set of the core start.
#pragma once

namespace varnik {

void ProvideDefinitionsClasses();
// The core start's first step makes the empty system set; the step that loads it frees it.
void RegisterDefinitionsServices();

}  // namespace varnik
