// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#include "drawings/data/DrawingFrameDataSource.h"

#include <memory>

#include "graphics/elements/FrameDataSource.h"
// Portal links, frame assignment, frame operations and the portal's database.
#include "drawings/data/FrameAssignmentData.h"
#include "drawings/data/PortalDatabases.h"
#include "drawings/data/PortalLinkRecords.h"
#include "drawings/frames/FrameClasses.h"

namespace varnik {

namespace {

class TDrawingFrameDataSource final : public IFrameDataSource {
 public:
  // Portal links, frame assignment, frame operations and the portal's database.
  IPortalLinkRecordSource& PortalLinkRecords() const override { return DrawingPortalLinkRecords(); }
  IFrameAssignmentData& FrameAssignment() const override { return DrawingFrameAssignment(); }
  IGraphicFrameServices& FrameServices() const override { return ObjectFrameServices(); }
  IPortalDatabases& PortalDatabases() const override { return DrawingPortalDatabases(); }
};

}  // namespace

void RegisterDrawingFrameDataSource() { RegisterFrameDataSource(std::make_unique<TDrawingFrameDataSource>()); }

}  // namespace varnik
