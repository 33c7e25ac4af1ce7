// Start-up of the layouts: their persistent classes and their services to the graphics.
#pragma once

namespace varnik {

// Offers the layout classes to the class registry and registers the portal-link model and the
// snippet entries' extension configuration.
void ProvideLayoutClasses();

}  // namespace varnik
