// The base of the stored map classes, which keep every stored item and child verbatim (other
// writers' maps hold items we do not know); their named items are read through KeptItems.h.
#pragma once

#include "core/model/KeptItems.h"
#include "core/model/PassThrough.h"

namespace varnik {

using TEGISPassThrough = TStoredPassThrough;

}  // namespace varnik
