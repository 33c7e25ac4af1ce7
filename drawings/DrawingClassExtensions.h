// The drawing classes' answers to what graphics asks of them (graphics/document/DrawingExtensions.h).
#pragma once

namespace varnik {

// Fills the drawing extensions' slot with the answers of the legends, layouts, quick views and
// data-sequence columns; with the class provision, before the core starts.
void RegisterDrawingClassExtensions();

}  // namespace varnik
