// What the input masks lend to the core start: the registration's parts of its steps.
#pragma once

namespace varnik {

// The core start keeps one part per number and step, and the dictionaries hold subsystem 12's
// part of the shared first step; the masks' parts go under a number above the subsystems' 1 to 32.
inline constexpr int kInputMaskStepPart = 112;

// Registers the core-start parts: the empty registration (step 1), "MSKREG.SYS" with its freer
// (step 9) and the translation-ID link to the object-type definitions (step 29). Start-up only,
// before the core starts.
void RegisterInputMaskServices();

}  // namespace varnik
