// What the virtual projects of the SQL layer ask of the object types, answered from the system
// object-type definitions. RegisterDefinitionsServices installs it.
#pragma once

#include "sql/VirtualProjectSettings.h"

namespace varnik {

// Reads SystemObjectTypeDefinitions() at each call, since the core start makes, replaces and
// frees that set; without it every object type is unknown.
const IVirtualProjectObjectTypes& SystemVirtualProjectObjectTypes();

}  // namespace varnik
