// Start-up of the graphic document: its classes and those of its parts for the class-ID table.
#pragma once

namespace varnik {

// Offers every class of this folder for its class ID; runs before the registration.
void ProvideGraphicClasses();

}  // namespace varnik
