// Start-up of the layouts: their persistent classes and their services to the graphics.
#pragma once

namespace varnik {

class IPortalLinkModel;

// Offers the layout classes to the class registry.
void ProvideLayoutClasses();
// The model the elements build their portal links with: the conditional links' (a drawing
// extension).
IPortalLinkModel& LayoutPortalLinkModel();

}  // namespace varnik
