// The definitions' parts of the core start: the system set read from "LTPDEF.SYS" (step 3), the
// object-type updates object (step 4) and the layer-description configurations (step 6).
#pragma once

#include <string_view>

namespace varnik {

class TG_Varnik;

// Step 3: SYS + "LTPDEF.SYS" into a new set, then its structure check, input categories,
// data-sequence types and dynamic units; the set is swapped in only when all of it succeeded.
// Without a configuration (core start steps run alone in tests) nothing is read.
void LoadSystemObjectTypeDefinitions();

// Step 4 is the object-type updates object of ObjectTypeUpdates.h.

// Step 6: GroundDescription_LoadConfigs of the system set from SYS.
void LoadSystemGroundDescriptionConfigs();

// Writes the "LTPDEF.SYS" of an empty definitions set into ASystemFolder where none exists
// (true); an existing file is left alone (false).
bool CreateEmptyObjectTypeDefinitionsFile(std::string_view ASystemFolder);

// Registers steps 3 (with the freer of the set), 4 and 6.
void RegisterDefinitionsCoreStart();

}  // namespace varnik
