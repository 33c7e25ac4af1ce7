// What the drawing classes above graphics lend the graphic and its elements (legend items,
// portal links, quick views, embedded layouts, groups, data-sequence columns): one slot that
// drawings/ fills at start-up, one accessor per concern, each neutral until it is answered.
#pragma once

#include <memory>

namespace varnik {

class IGroupLegendItems;
class IPortalLinkModel;
class IPortalReportData;
class IGraphicQuickViewVariables;
class IGeothermalPreparation;
class IGraphicExtensionConfig;
class IGraphicGroupData;
class IAxisColumnOptions;

class IDrawingExtensions {
 public:
  virtual ~IDrawingExtensions() = default;

  // The legend items a group collects (graphics/elements/GroupLegendItems.h): none.
  virtual IGroupLegendItems& GroupLegendItems() const;
  // The portal links' conditions and parameters (graphics/elements/PortalLinkModel.h).
  virtual IPortalLinkModel& PortalLinkModel() const;
  // A report's results as separated text (graphics/document/PortalServices.h): the reports'
  // registered implementation.
  virtual IPortalReportData& PortalReportData() const;
  // The quick-view classes' calculated variables (graphics/document/GraphicVariables.h).
  virtual IGraphicQuickViewVariables& QuickViewVariables() const;
  // The geothermal preparation of a graphic (graphics/document/LayoutPartInterfaces.h); the
  // drawings answer it.
  virtual IGeothermalPreparation& GeothermalPreparation() const;
  // The layout configuration: quick views, web settings, embedded layouts (GraphicExtensions.h).
  virtual IGraphicExtensionConfig& ExtensionConfig() const;
  // The groups' and object frames' data (graphics/document/GraphicExtensions.h); no drawing class
  // answers it yet.
  virtual IGraphicGroupData& GroupData() const;
  // The data-sequence column's options for its axes (graphics/axes/AxisColumnOptions.h).
  virtual IAxisColumnOptions& AxisColumnOptions() const;
};

IDrawingExtensions& DrawingExtensions();
// Null puts the neutral extensions back; the replaced ones are handed back.
std::unique_ptr<IDrawingExtensions> RegisterDrawingExtensions(std::unique_ptr<IDrawingExtensions> AExtensions);

}  // namespace varnik
