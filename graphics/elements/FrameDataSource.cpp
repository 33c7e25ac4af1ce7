// The frame data source's slot and the neutral answers of its concerns.
#include "graphics/elements/FrameDataSource.h"

#include "core/util/RegisteredSlot.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicDocumentServices.h"
#include "graphics/document/GraphicImport.h"
#include "graphics/document/GraphicLinkCheck.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/document/GraphicSlots.h"
#include "graphics/elements/ElementCalculation.h"

namespace varnik {

namespace {

VARNIK_INTERFACE_SLOT(FrameDataSourceSlot, "RegisterFrameDataSource", "objects, queries and databases (drawings/data)",
                      IFrameDataSource);

// A concern's neutral instance: its interface with the default answers.
template <class TConcern>
TConcern& NeutralConcern() {
  static TConcern neutral;
  return neutral;
}

}  // namespace

IElementDepthUnits& IFrameDataSource::DepthUnits() const { return NeutralConcern<IElementDepthUnits>(); }
IUngenerateSignTableReader& IFrameDataSource::SignTableReader() const {
  return NeutralConcern<IUngenerateSignTableReader>();
}
IGraphicDefinitionsCache& IFrameDataSource::DefinitionsCache() const { return NeutralConcern<IGraphicDefinitionsCache>(); }
IGraphicAttributeObjectTypes& IFrameDataSource::AttributeObjectTypes() const {
  return NeutralConcern<IGraphicAttributeObjectTypes>();
}
IGraphicSelectorTexts& IFrameDataSource::SelectorTexts() const { return NeutralConcern<IGraphicSelectorTexts>(); }
ILinkRequestLogin& IFrameDataSource::LinkLogin() const { return NeutralConcern<ILinkRequestLogin>(); }
IChooseRenameDatabases& IFrameDataSource::ChooseRenameDatabases() const {
  return NeutralConcern<IChooseRenameDatabases>();
}

IFrameDataSource& FrameDataSource() { return FrameDataSourceSlot().Get(); }

std::unique_ptr<IFrameDataSource> RegisterFrameDataSource(std::unique_ptr<IFrameDataSource> ASource) {
  return FrameDataSourceSlot().Replace(std::move(ASource));
}

}  // namespace varnik
