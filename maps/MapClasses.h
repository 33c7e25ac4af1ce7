// Start-up of the maps library: the stored map classes.
#pragma once

namespace varnik {

// Offers the real map classes of the EGIS registration list to the class registry; called with
// the other libraries' classes, before the lists run.
void RegisterMapClasses();

}  // namespace varnik
