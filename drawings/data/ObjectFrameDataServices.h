// The object frames' road to the query model, the databases and the location objects.
#pragma once

namespace varnik {

class IObjectFrameData;

IObjectFrameData& ObjectFrameDataServices();

}  // namespace varnik
