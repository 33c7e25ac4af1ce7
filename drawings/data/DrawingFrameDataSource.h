// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#pragma once

namespace varnik {

void RegisterDrawingFrameDataSource();

}  // namespace varnik
