// Offers the persistent classes of the service host to the class-ID table.
#pragma once

namespace varnik {

void ProvideServiceHostClasses();

}  // namespace varnik
