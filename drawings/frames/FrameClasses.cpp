// Start-up of the object frames: the frame classes and their services.
#include "drawings/frames/FrameClasses.h"

#include "core/model/ClassIdTable.h"

namespace varnik {

void ProvideFrameClasses() {
}

}  // namespace varnik
