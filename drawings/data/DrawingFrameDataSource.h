// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#pragma once

namespace varnik {

void RegisterDrawingFrameDataSource();
// With the drawing classes: the groups' measurement lists, every other concern neutral until
// RegisterDrawingFrameDataSource.
void RegisterDrawingClassesFrameDataSource();

}  // namespace varnik
