// The area classification of a record formula's "%LAYOUT" macro, answered by a layout loaded as
// a graphic: the evaluation lies on the data road, below the graphics it needs.
#pragma once

namespace varnik {

// Fills the macro parser's layout slot; at start-up, before the core starts.
void RegisterMacroLayoutServices();

}  // namespace varnik
