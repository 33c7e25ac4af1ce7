// Start-up of the drawings library: its persistent classes for the class-ID table and the
// services it lends to the lower layers.
#pragma once

namespace varnik {

// Offers the classes of the log columns (the object graphics, 1041) and of the legends to the
// class registry, and registers the legends' and the measurement lists' services of the groups;
// called at start-up before the lists run.
void ProvideDrawingClasses();
// Lends the data road to the drawing branch (data/): the elements', frames', portal links',
// pictures' and graphic documents' slots of graphics, and the layout and document slots of the
// macro parser and the document store; at start-up, before the core starts.
void RegisterDrawingServices();

}  // namespace varnik
