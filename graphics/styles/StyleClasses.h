// Start-up of the drawing styles: their classes for the class-ID table, and the process-wide
// palettes that the core start makes and its stop frees.
#pragma once

namespace varnik {

// Offers every class of this folder for its class ID; runs before the registration.
void ProvideStyleClasses();

// Registers with the core start the making of the standard colour palette, then the pen-style
// and the brush-style palettes, named in the language current then; the stop frees them in
// reverse. Call once, before the core starts.
void RegisterStyleServices();

}  // namespace varnik
