// Start-up of the query model: its classes for the class-ID table (with their JSON names) and
// the services it lends to the lower layers.
#pragma once

namespace varnik {

// Offers the query classes for their class IDs; call before the class lists register.
void ProvideQueryClasses();
// The query model's services behind the lower layers' interfaces.
void RegisterQueryServices();

}  // namespace varnik
