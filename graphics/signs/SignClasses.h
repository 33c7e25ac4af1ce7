// Start-up of the signs and symbols: their classes for the class-ID table.
#pragma once

namespace varnik {

// Offers every class of this folder for its class ID; runs before the registration.
void ProvideSignClasses();

}  // namespace varnik
