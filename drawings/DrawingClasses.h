// Start-up of the drawings library: its persistent classes for the class-ID table.
#pragma once

namespace varnik {

// Offers the classes of the log columns (the object graphics, 1041) and of the legends to the
// class registry, and registers the legends' and the measurement lists' services of the groups;
// called at start-up before the lists run.
void ProvideDrawingClasses();

}  // namespace varnik
