// Start-up of the quick view: the selector classes and the services they give the layouts and
// the graphics.
#pragma once

namespace varnik {

// Offers the quick-view classes to the class registry and registers their services.
void ProvideQuickViewClasses();

}  // namespace varnik
