// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#pragma once

namespace varnik {

class IGraphicFrameServices;

// AFrameServices: the frame classes' operations, handed in from above (drawings/frames lies
// above this folder); null leaves them neutral.
void RegisterDrawingFrameDataSource(IGraphicFrameServices* AFrameServices = nullptr);
// With the drawing classes: the groups' measurement lists, every other concern neutral until
// RegisterDrawingFrameDataSource.
void RegisterDrawingClassesFrameDataSource();

}  // namespace varnik
