// Start-up of the ground descriptions: the class data of location objects that describe layers
// through configurations, standards and boreholes.
#pragma once

namespace varnik {

// Offers the ground-description classes to the class registry; called with the objects
// library's other classes, before the lists run.
void ProvideGroundDescriptionClasses();

}  // namespace varnik
