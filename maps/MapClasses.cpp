// Start-up of the maps library: the stored map classes.
#include "maps/MapClasses.h"

namespace varnik {

void RegisterMapClasses() {}

}  // namespace varnik
