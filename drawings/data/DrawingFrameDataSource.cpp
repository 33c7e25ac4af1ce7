// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#include "drawings/data/DrawingFrameDataSource.h"

#include <memory>

#include "drawings/data/ChooseRenameDatabases.h"
#include "drawings/data/ElementDataAccess.h"
#include "drawings/data/ElementDepthUnits.h"
#include "drawings/data/FrameMeasurementLists.h"
#include "drawings/data/GraphicAttributeObjectTypes.h"
#include "drawings/data/GraphicDefinitionsCache.h"
#include "drawings/data/GraphicSelectorTexts.h"
#include "drawings/data/ObjectFrameDataServices.h"
#include "drawings/data/UngenerateSignTables.h"
#include "graphics/elements/FrameDataSource.h"
// Portal links, frame assignment, frame operations and the portal's database.
#include "drawings/data/FrameAssignmentData.h"
#include "drawings/data/PortalDatabases.h"
#include "drawings/data/PortalLinkRecords.h"

namespace varnik {

namespace {

class TDrawingFrameDataSource final : public IFrameDataSource {
 public:
  IObjectFrameData& ObjectFrames() const override { return ObjectFrameDataServices(); }
  IElementDataServices& ElementData() const override { return ElementDataAccess(); }
  IGroupMeasurementData& GroupMeasurements() const override { return FrameMeasurementLists(); }
  // Portal links, frame assignment, frame operations and the portal's database.
  IPortalLinkRecordSource& PortalLinkRecords() const override { return DrawingPortalLinkRecords(); }
  IFrameAssignmentData& FrameAssignment() const override { return DrawingFrameAssignment(); }
  IGraphicFrameServices& FrameServices() const override {
    return FFrameServices != nullptr ? *FFrameServices : IFrameDataSource::FrameServices();
  }
  IPortalDatabases& PortalDatabases() const override { return DrawingPortalDatabases(); }
  IElementDepthUnits& DepthUnits() const override { return CatalogueDepthUnits(); }
  IUngenerateSignTableReader& SignTableReader() const override { return AccessSignTableReader(); }
  IGraphicDefinitionsCache& DefinitionsCache() const override { return DefinitionsCacheServices(); }
  IGraphicAttributeObjectTypes& AttributeObjectTypes() const override { return DefinitionsAttributeObjectTypes(); }
  IGraphicSelectorTexts& SelectorTexts() const override { return TableSelectorTexts(); }
  IChooseRenameDatabases& ChooseRenameDatabases() const override { return ConfiguredChooseRenameDatabases(); }
  IGraphicFrameServices* FFrameServices = nullptr;  // the frame classes', static
};

// Until the drawing services register, the groups already hold their measurement lists: the
// drawing classes make them, and a test that provides only the classes reads through them.
class TDrawingClassesFrameDataSource final : public IFrameDataSource {
 public:
  IGroupMeasurementData& GroupMeasurements() const override { return FrameMeasurementLists(); }
};

}  // namespace

void RegisterDrawingFrameDataSource(IGraphicFrameServices* AFrameServices) {
  auto source = std::make_unique<TDrawingFrameDataSource>();
  source->FFrameServices = AFrameServices;
  RegisterFrameDataSource(std::move(source));
}

void RegisterDrawingClassesFrameDataSource() {
  // The drawing services' source answers the lists as well; it stays.
  if (dynamic_cast<const TDrawingFrameDataSource*>(&FrameDataSource()) == nullptr)
    RegisterFrameDataSource(std::make_unique<TDrawingClassesFrameDataSource>());
}

}  // namespace varnik
