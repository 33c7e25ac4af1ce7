// Start-up of the value axes: their classes for the class-ID table.
#pragma once

namespace varnik {

// Offers every class of this folder for its class ID; runs before the registration.
void ProvideAxisClasses();

}  // namespace varnik
