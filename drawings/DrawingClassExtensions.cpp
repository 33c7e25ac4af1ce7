// The drawing extensions answered by the folders of drawings/; the concerns no drawing class
// answers yet (reports, group data) keep their neutral form.
#include "drawings/DrawingClassExtensions.h"

#include <memory>

#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/geothermal/GeothermalPreparation.h"
#include "drawings/layouts/EmbeddedLayouts.h"
#include "drawings/layouts/LayoutClasses.h"
#include "drawings/legends/LegendClasses.h"
#include "drawings/quickview/QuickViewClasses.h"
#include "graphics/document/DrawingExtensions.h"

namespace varnik {

namespace {

class TDrawingClassExtensions final : public IDrawingExtensions {
 public:
  IGroupLegendItems& GroupLegendItems() const override { return LegendItemsOfGroups(); }
  IPortalLinkModel& PortalLinkModel() const override { return LayoutPortalLinkModel(); }
  IGraphicQuickViewVariables& QuickViewVariables() const override { return QuickViewSelectorVariables(); }
  IGeothermalPreparation& GeothermalPreparation() const override { return GeothermalGraphicPreparation(); }
  IGraphicExtensionConfig& ExtensionConfig() const override { return EmbeddedLayoutConfig(); }
  IAxisColumnOptions& AxisColumnOptions() const override { return DataSeqColumnAxisOptions(); }
};

}  // namespace

void RegisterDrawingClassExtensions() { RegisterDrawingExtensions(std::make_unique<TDrawingClassExtensions>()); }

}  // namespace varnik
