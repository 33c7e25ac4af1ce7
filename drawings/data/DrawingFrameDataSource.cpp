// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#include "drawings/data/DrawingFrameDataSource.h"

#include <memory>

#include "drawings/data/ElementDataAccess.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/data/ObjectFrameDataServices.h"
#include "graphics/elements/FrameDataSource.h"

namespace varnik {

namespace {

class TDrawingFrameDataSource final : public IFrameDataSource {
 public:
  IObjectFrameData& ObjectFrames() const override { return ObjectFrameDataServices(); }
  IElementDataServices& ElementData() const override { return ElementDataAccess(); }
  IPictureElementServices& PictureElements() const override { return PictureElementAccess(); }
  IGroupMeasurementData& GroupMeasurements() const override { return FrameMeasurementLists(); }
};

}  // namespace

void RegisterDrawingFrameDataSource() { RegisterFrameDataSource(std::make_unique<TDrawingFrameDataSource>()); }

}  // namespace varnik
