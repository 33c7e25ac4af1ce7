// Start-up of the drawings library: its persistent classes for the class-ID table.
#pragma once

namespace varnik {

// Offers the classes of the log columns (the object graphics, 1041) to the class registry;
// called at start-up before the lists run.
void ProvideDrawingClasses();

}  // namespace varnik
