// Start-up of the object frames: the frame classes and the services they give the graphics.
#pragma once

namespace varnik {

class IGraphicFrameServices;

// Offers the object-frame classes to the class registry and registers their services.
void ProvideFrameClasses();

// The frame operations the graphic passes on, answered by the frame classes (the frame data
// source's).
IGraphicFrameServices& ObjectFrameServices();

}  // namespace varnik
