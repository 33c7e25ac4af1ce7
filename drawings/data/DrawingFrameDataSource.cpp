// The frame data source over objects/ and query/: each concern answered by its bridge of this
// folder.
#include "drawings/data/DrawingFrameDataSource.h"

#include <memory>

#include "drawings/data/ChooseRenameDatabases.h"
#include "drawings/data/ElementDepthUnits.h"
#include "drawings/data/GraphicAttributeObjectTypes.h"
#include "drawings/data/GraphicDefinitionsCache.h"
#include "drawings/data/GraphicSelectorTexts.h"
#include "drawings/data/LinkRequestLogins.h"
#include "drawings/data/UngenerateSignTables.h"
#include "graphics/elements/FrameDataSource.h"

namespace varnik {

namespace {

class TDrawingFrameDataSource final : public IFrameDataSource {
 public:
  IElementDepthUnits& DepthUnits() const override { return CatalogueDepthUnits(); }
  IUngenerateSignTableReader& SignTableReader() const override { return AccessSignTableReader(); }
  IGraphicDefinitionsCache& DefinitionsCache() const override { return DefinitionsCacheServices(); }
  IGraphicAttributeObjectTypes& AttributeObjectTypes() const override { return DefinitionsAttributeObjectTypes(); }
  IGraphicSelectorTexts& SelectorTexts() const override { return TableSelectorTexts(); }
  ILinkRequestLogin& LinkLogin() const override { return DatabaseLinkRequestLogin(); }
  IChooseRenameDatabases& ChooseRenameDatabases() const override { return ConfiguredChooseRenameDatabases(); }
};

}  // namespace

void RegisterDrawingFrameDataSource() { RegisterFrameDataSource(std::make_unique<TDrawingFrameDataSource>()); }

}  // namespace varnik
