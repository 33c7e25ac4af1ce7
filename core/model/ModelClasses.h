// Registration of the object-model classes built in this folder.
#pragma once

namespace varnik {

// Offers the real classes of this folder for their class IDs (ProvideVarnikClass), and
// registers the JSON names of their items (RegisterVarnikAttributes). Called at
// start-up before the class-ID table registers its lists.
void ProvideCoreModelClasses();

}  // namespace varnik
