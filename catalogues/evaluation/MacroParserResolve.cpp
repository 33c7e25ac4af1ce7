// Macro parameter resolution: the parser's data, the vocabulary of parameter names and the
// resolution and value steps for record, data-type, system and constant parameters.
#include "catalogues/evaluation/MacroParser.h"

#include "catalogues/evaluation/MacroObject.h"

namespace varnik {}  // namespace varnik
