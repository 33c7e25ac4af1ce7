// Start-up of the layer queries: the classes of the folder.
#pragma once

namespace varnik {

void ProvideLayerQueryClasses();

}  // namespace varnik
