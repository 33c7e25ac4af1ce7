// The frame data source's slot and the neutral answers of its concerns.
#include "graphics/elements/FrameDataSource.h"

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/util/RegisteredSlot.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/document/GraphicFrames.h"
#include "graphics/document/GraphicImport.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/document/PortalServices.h"
#include "graphics/elements/ElementCalculation.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/ObjectFrameData.h"
#include "graphics/elements/PortalLinkModel.h"

namespace varnik {

namespace {

// Holds the one data source of the program. FrameDataSource() reads it anew at each call, and
// RegisterFrameDataSource() swaps it, so a reference kept from before a swap still points at the
// old source.
VARNIK_INTERFACE_SLOT(FrameDataSourceSlot, "RegisterFrameDataSource", "objects, queries and databases (drawings/data)",
                      IFrameDataSource);

// The cache's class is above graphics: made by its class ID, a placeholder until it is linked.
class TNeutralObjectsCache final : public IFrameObjectsCache {
 public:
  // Find, Load and First are not overridden here, so this cache answers null to them; it has just
  // the persistent object to offer. The wrapper owns that object, and the pointer from
  // CacheObject() ends with the wrapper.
  explicit TNeutralObjectsCache(TG_Varnik& AOwner)
      : FCache(AOwner.CreateRuntimeClass(RegisteredClassOf(kVarnikObjectsCacheClassID))) {}
  TG_Varnik* CacheObject() const override { return FCache.get(); }

 private:
  std::unique_ptr<TG_Varnik> FCache;
};

class TDefaultObjectView final : public IFrameObjectView {
 public:
  // Keeps a reference and no ownership: the persistent object has to outlive the view.
  explicit TDefaultObjectView(TG_Varnik& APersistent) : FPersistent(APersistent) {}
  TG_Varnik& Persistent() const override { return FPersistent; }

 private:
  TG_Varnik& FPersistent;
};

}  // namespace

// The accessors answer references, so a caller needs no null check. An implementation overrides
// the concerns it can serve and inherits the neutral instance for the rest.
IPortalLinkRecordSource& IFrameDataSource::PortalLinkRecords() const { return NeutralConcern<IPortalLinkRecordSource>(); }
IFrameAssignmentData& IFrameDataSource::FrameAssignment() const { return NeutralConcern<IFrameAssignmentData>(); }
IGraphicFrameServices& IFrameDataSource::FrameServices() const { return NeutralConcern<IGraphicFrameServices>(); }
IPortalDatabases& IFrameDataSource::PortalDatabases() const { return NeutralConcern<IPortalDatabases>(); }

std::unique_ptr<IFrameObjectView> IElementDataServices::ObjectView(std::unique_ptr<IFrameObjectView> AObject) const {
  return AObject != nullptr ? std::make_unique<TDefaultObjectView>(AObject->Persistent()) : nullptr;
}

// Without a definition to look the name up in, the parameter's own name goes into brackets:
// "Depth" becomes "[Depth]". The object is not asked.
std::string IElementDataServices::ComplexParamUIName(TG_Varnik&, std::string_view AParamName) const {
  return "[" + std::string(AParamName) + "]";
}

// An implementation that does not override this still gives its frames a cache wrapper, which
// TGClass_GraphicGroup::InitRuntime stores for the life of its run-time members.
std::unique_ptr<IFrameObjectsCache> IObjectFrameData::CreateObjectsCache(TG_Varnik& AOwner) {
  return std::make_unique<TNeutralObjectsCache>(AOwner);
}

IElementDepthUnits& IFrameDataSource::DepthUnits() const { return NeutralConcern<IElementDepthUnits>(); }
IUngenerateSignTableReader& IFrameDataSource::SignTableReader() const {
  return NeutralConcern<IUngenerateSignTableReader>();
}
IGraphicDefinitionsCache& IFrameDataSource::DefinitionsCache() const { return NeutralConcern<IGraphicDefinitionsCache>(); }
IGraphicAttributeObjectTypes& IFrameDataSource::AttributeObjectTypes() const {
  return NeutralConcern<IGraphicAttributeObjectTypes>();
}
IGraphicSelectorTexts& IFrameDataSource::SelectorTexts() const { return NeutralConcern<IGraphicSelectorTexts>(); }
IChooseRenameDatabases& IFrameDataSource::ChooseRenameDatabases() const {
  return NeutralConcern<IChooseRenameDatabases>();
}

IObjectFrameData& IFrameDataSource::ObjectFrames() const { return NeutralConcern<IObjectFrameData>(); }
IElementDataServices& IFrameDataSource::ElementData() const { return NeutralConcern<IElementDataServices>(); }
IGroupMeasurementData& IFrameDataSource::GroupMeasurements() const { return NeutralConcern<IGroupMeasurementData>(); }

IFrameDataSource& FrameDataSource() { return FrameDataSourceSlot().Get(); }

// The caller owns what comes back. Dropping the result destroys the former source, together with
// whatever concerns it owned.
std::unique_ptr<IFrameDataSource> RegisterFrameDataSource(std::unique_ptr<IFrameDataSource> ASource) {
  return FrameDataSourceSlot().Replace(std::move(ASource));
}

}  // namespace varnik
