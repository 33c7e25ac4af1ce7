// The object frames' road to the query model, the databases and the location objects.
#pragma once

namespace varnik {

void RegisterObjectFrameDataServices();

}  // namespace varnik
