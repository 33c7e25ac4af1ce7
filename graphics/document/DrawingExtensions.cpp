// The drawing extensions' slot and the neutral answers of their concerns.
#include "graphics/document/DrawingExtensions.h"

#include <utility>

#include "core/model/Varnik.h"
#include "core/util/RegisteredSlot.h"
#include "graphics/axes/AxisColumnOptions.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/GraphicVariables.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/PortalServices.h"
#include "graphics/elements/GroupLegendItems.h"
#include "graphics/elements/PortalLinkModel.h"

namespace varnik {

namespace {

// Keeps one replaceable extensions object in a slot and supplies a default answer for each concern
// that object leaves alone. Callers fetch the object through DrawingExtensions() and then ask one
// of its accessors, so the base versions below run only where the registered object does not
// override them. Registration swaps the object as a whole, so a reference fetched earlier still
// points to whichever object was in the slot then.
VARNIK_INTERFACE_SLOT(DrawingExtensionsSlot, "RegisterDrawingExtensions", "drawing classes (drawings)",
                      IDrawingExtensions);

// Until the legends answer, a group has no legend items and its final legend calculation does
// nothing.
class TNoGroupLegendItems final : public IGroupLegendItems {
 public:
  // Null stands for no items, so a caller tests the result before passing it to the methods that
  // take a reference.
  std::unique_ptr<TG_Varnik> CreateItems(TG_Varnik&) override { return nullptr; }
  void AddItemCopies(TG_Varnik&, const TG_Varnik&, const TLegendItemTypes&) override {}
  void Compact(TG_Varnik&) override {}
  void Append(TG_Varnik&, TG_Varnik&) override {}
  void FreeItems(TG_Varnik&) override {}
};

}  // namespace

IGroupLegendItems& IDrawingExtensions::GroupLegendItems() const {
  return NeutralConcern<IGroupLegendItems, TNoGroupLegendItems>();
}
IPortalLinkModel& IDrawingExtensions::PortalLinkModel() const { return NeutralConcern<IPortalLinkModel>(); }
// Forwards to the separate registration for report data, so the answer does not depend on who
// fills this slot.
IPortalReportData& IDrawingExtensions::PortalReportData() const { return RegisteredPortalReportData(); }
IGraphicQuickViewVariables& IDrawingExtensions::QuickViewVariables() const {
  return NeutralConcern<IGraphicQuickViewVariables>();
}
IGeothermalPreparation& IDrawingExtensions::GeothermalPreparation() const {
  return NeutralConcern<IGeothermalPreparation>();
}
IGraphicExtensionConfig& IDrawingExtensions::ExtensionConfig() const { return NeutralConcern<IGraphicExtensionConfig>(); }
IGraphicGroupData& IDrawingExtensions::GroupData() const { return NeutralConcern<IGraphicGroupData>(); }
IAxisColumnOptions& IDrawingExtensions::AxisColumnOptions() const { return NeutralConcern<IAxisColumnOptions>(); }

IDrawingExtensions& DrawingExtensions() { return DrawingExtensionsSlot().Get(); }

std::unique_ptr<IDrawingExtensions> RegisterDrawingExtensions(std::unique_ptr<IDrawingExtensions> AExtensions) {
  // A caller that drops the result destroys the previous extensions at once.
  return DrawingExtensionsSlot().Replace(std::move(AExtensions));
}

}  // namespace varnik
