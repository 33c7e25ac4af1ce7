// The graphic's extension configuration (item 11, class 519) and its quick-view configuration
// (item 10, class 446), read through a slot that the layout configuration fills once its classes
// are built; until then a graphic has an empty configuration. Beside it the slot for what the
// graphic asks of its groups and object frames (their data and frame queries).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TGClass_Graphic;

// The layer options of a snippet entry (its `LayoutLayer`, class 1178: bits 0 to 3 of item 1).
struct TEmbeddedLayoutLayerOptions {
  bool LayerVisible = true;
  bool LayerScreen = true;
  bool LayerPrinter = true;
  bool LayerQuickSetting = false;
  bool operator==(const TEmbeddedLayoutLayerOptions&) const = default;
};

// The stored items of a snippet entry (class 1175) that the graphic reads, with their defaults.
struct TEmbeddedLayoutSettings {
  std::string LayoutFileName;     // item 1, may be relative to the holding graphic's folder
  bool IsActive = true;           // item 2
  bool ForeGround = false;        // item 3
  bool FitToDestination = false;  // item 4
  TEmbeddedLayoutLayerOptions LayoutLayer;  // item 5
  std::string AbsoluteFileName;   // item 7
  bool AddFrameQueries = true;    // item 8
  std::string UserClassName;      // the entry's user class name (the name of its drawing layer)
};

struct TEmbeddedLayoutCopy;

// The run-time side of a snippet entry, never stored.
struct TEmbeddedLayoutRuntime {
  std::int32_t CurrentLayerID = -1;  // the drawing layer of the merged elements; -1: not merged
  std::string CurrentMessage;        // problems met, lines joined by CR LF
  // The snippet file's own entries, as they stood when it was loaded.
  std::vector<TEmbeddedLayoutCopy> EmbeddedChildLayouts;
};

struct TEmbeddedLayoutCopy {
  std::string AbsoluteFileName;
  TEmbeddedLayoutRuntime Runtime;
};

class IGraphicExtensionConfig {
 public:
  virtual ~IGraphicExtensionConfig() = default;

  // The layout overview's object condition (`ObjectCondition` of item 5 when item 4 is set);
  // none without an overview configuration.
  virtual std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& /*AGraphic*/) const {
    return std::nullopt;
  }
  // `GraphicExtParameters` (item 3): name=value lines, names compared ignoring case.
  virtual std::string GetExtParameter(const TGClass_Graphic& /*AGraphic*/, std::string_view /*AName*/) const {
    return {};
  }
  virtual void SetExtParameter(TGClass_Graphic& /*AGraphic*/, std::string_view /*AName*/,
                               std::string_view /*AValue*/) const {}

  // `EnableEmbeddedLayouts` (item 6).
  virtual bool EnableEmbeddedLayouts(const TGClass_Graphic& /*AGraphic*/) const { return false; }
  // The snippet entries of `EmbeddedLayoutsConfig` (item 7) in embedding order, owned there.
  virtual std::vector<TG_Varnik*> EmbeddedLayouts(const TGClass_Graphic& /*AGraphic*/) const { return {}; }
  virtual TEmbeddedLayoutSettings EmbeddedLayoutSettings(const TG_Varnik& /*AEntry*/) const { return {}; }
  virtual void SetAbsoluteFileName(TG_Varnik& /*AEntry*/, std::string_view /*AFileName*/) const {}
  virtual void SetLayoutLayer(TG_Varnik& /*AEntry*/, const TEmbeddedLayoutLayerOptions& /*AOptions*/) const {}
  // Null for an object that is no entry.
  virtual TEmbeddedLayoutRuntime* EmbeddedLayoutRuntime(TG_Varnik& /*AEntry*/) const { return nullptr; }

  // The class IDs of `GraphicQVClasses` in order.
  virtual std::vector<std::uint16_t> GraphicQVClassIDs(const TGClass_Graphic& /*AGraphic*/) const { return {}; }
  // `QVConfigs`, the collection of the configuration instances; null without a configuration.
  virtual TG_Varnik* QVConfigs(const TGClass_Graphic& /*AGraphic*/) const { return nullptr; }
  // The run-time `SelectorInstance` of a selection configuration (class 500).
  virtual void SetSelectorInstance(TG_Varnik& /*AConfig*/, TG_Varnik* /*ASelector*/) const {}
};

IGraphicExtensionConfig& GraphicExtensionConfig();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IGraphicExtensionConfig> RegisterGraphicExtensionConfig(std::unique_ptr<IGraphicExtensionConfig> impl);

// The layout overview's object condition (empty admits every object); none without an overview
// configuration.
std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& AGraphic);

// What the graphic asks of its groups and object frames, whose data and frame queries (query
// model) lie above the drawing branch. Neutral: nothing refreshed, no queries.
class IGraphicGroupData {
 public:
  virtual ~IGraphicGroupData() = default;
  // `DATA_Refresh` of a group: its data reloaded and recalculated.
  virtual void DATA_Refresh(TG_Varnik& /*AGroup*/, bool /*ClearFrameQueryParams*/) const {}
  // Copies of every frame query of AFrom (`GetDATA_FrameQueries`) into ATo's, each with its
  // `EmbeddedLayoutLayer` set to ALayer.
  virtual void CopyFrameQueries(TG_Varnik& /*AFrom*/, TG_Varnik& /*ATo*/, std::int32_t /*ALayer*/) const {}
  // `RemoveEmbeddedLayoutQueries` of the frame's queries.
  virtual void RemoveEmbeddedLayoutQueries(TG_Varnik& /*AFrame*/, std::int32_t /*ALayer*/) const {}
  // A multi-object frame's current selected object ID (of its frame parameters).
  virtual void SetSelectedObjectID(TG_Varnik& /*AFrame*/, std::string_view /*AObjectID*/) const {}
};

IGraphicGroupData& GraphicGroupData();
std::unique_ptr<IGraphicGroupData> RegisterGraphicGroupData(std::unique_ptr<IGraphicGroupData> impl);

}  // namespace varnik
