// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#include "drawings/data/DrawingFrameDataSource.h"

#include <memory>

#include "graphics/elements/FrameDataSource.h"

namespace varnik {

namespace {

class TDrawingFrameDataSource final : public IFrameDataSource {
 public:
};

}  // namespace

void RegisterDrawingFrameDataSource() { RegisterFrameDataSource(std::make_unique<TDrawingFrameDataSource>()); }

}  // namespace varnik
