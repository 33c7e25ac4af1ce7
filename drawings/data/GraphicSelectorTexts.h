// The selectors of the table model and the dictionary registration answering what the graphics'
// selector macros read (graphics lies beside the table model).
#pragma once

namespace varnik {

// Registers the answer from the selector class and the program's dictionaries at start-up.
void RegisterGraphicSelectorTextServices();

}  // namespace varnik
