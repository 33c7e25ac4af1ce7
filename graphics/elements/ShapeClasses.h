// Start-up of the simple shapes: the rectangle, circle, ellipse, line and polyline classes
// offered for their class IDs.
#pragma once

namespace varnik {

void ProvideShapeClasses();

}  // namespace varnik
