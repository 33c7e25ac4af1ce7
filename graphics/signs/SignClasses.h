// Start-up of the signs and symbols: their classes for the class-ID table, and the core start's
// step of the sign and symbol libraries.
#pragma once

namespace varnik {

// Offers every class of this folder for its class ID; runs before the registration.
void ProvideSignClasses();

// Registers the library step of the core start: the symbol registry, then the sign registry,
// each with "VARNDEF" (a missing or damaged one stops the start); its freer frees both.
void RegisterSignServices();

// The library step itself, as registered.
void LoadSignAndSymbolLibraries();
void FreeSignAndSymbolLibraries();

}  // namespace varnik
