// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#include "drawings/data/DrawingFrameDataSource.h"

#include <memory>

#include "graphics/elements/FrameDataSource.h"
// Portal links, frame assignment, frame operations and the portal's database.
#include "drawings/data/FrameAssignmentData.h"
#include "drawings/data/PortalDatabases.h"
#include "drawings/data/PortalLinkRecords.h"

namespace varnik {

namespace {

class TDrawingFrameDataSource final : public IFrameDataSource {
 public:
  // Portal links, frame assignment, frame operations and the portal's database.
  IPortalLinkRecordSource& PortalLinkRecords() const override { return DrawingPortalLinkRecords(); }
  IFrameAssignmentData& FrameAssignment() const override { return DrawingFrameAssignment(); }
  IGraphicFrameServices& FrameServices() const override {
    return FFrameServices != nullptr ? *FFrameServices : IFrameDataSource::FrameServices();
  }
  IPortalDatabases& PortalDatabases() const override { return DrawingPortalDatabases(); }
  IGraphicFrameServices* FFrameServices = nullptr;  // the frame classes', static
};

}  // namespace

void RegisterDrawingFrameDataSource(IGraphicFrameServices* AFrameServices) {
  auto source = std::make_unique<TDrawingFrameDataSource>();
  source->FFrameServices = AFrameServices;
  RegisterFrameDataSource(std::move(source));
}

}  // namespace varnik
