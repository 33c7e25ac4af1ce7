// Start-up of the object frames: the frame classes and the services they give the graphics.
#pragma once

namespace varnik {

// Offers the object-frame classes to the class registry and registers their services.
void ProvideFrameClasses();

}  // namespace varnik
