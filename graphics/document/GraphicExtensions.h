// The graphic's extension configuration (item 11, class 519) and its quick-view configuration
// (item 10, class 446), read through a slot that the layout configuration fills once its classes
// are built; until then a graphic has an empty configuration. Beside it the slot for what the
// graphic asks of its groups and object frames (their data and frame queries).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TGClass_Graphic;
class TStringList;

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

// The format of a portal page's picture; the ordinals are stored.
enum TVarnikPortalImageType : std::uint8_t { gpimt_png, gpimt_jpg };

// The web settings of a graphic (class 508, `WebConfig` of its portal configuration), with the
// defaults of a graphic without them.
struct TGraphicWebSettings {
  std::int32_t Resolution = 800;        // item 1, as stored: the longer side of the picture
  std::int32_t RefreshIntervall = 0;    // item 2, seconds
  std::uint32_t BKColor = 0xFFFFFF;     // item 3, red the low byte
  std::string HTMLTemplateFile;         // item 4, relative to the graphic's source folder
  TVarnikPortalImageType PortalImageType = gpimt_png;  // item 5
  std::uint8_t ImageAlign = 2;          // item 6: 1 left, 3 right, else centred
  bool UseWebCache = false;             // item 7
  const TG_Varnik* WebCacheConfig = nullptr;  // child 8 (class 1360), owned there; null without one
};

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

// The walks over a snippet entry's child copies that the merging and the entry classes share.
// AMatch tells whether a stored absolute name is the file asked for (the merging compares real
// locations, the entries the names ignoring case).
using TSnippetFileMatch = std::function<bool(const std::string& AAbsoluteFileName)>;
// One of the child copies, at any depth, names the file.
bool EmbeddedChildHasFile(const TEmbeddedLayoutRuntime& ARuntime, const TSnippetFileMatch& AMatch);
// The entry's own file, or one of its child copies at any depth.
bool EmbeddedLayoutDependsOn(const std::string& AAbsoluteFileName, const TEmbeddedLayoutRuntime& ARuntime,
                             const TSnippetFileMatch& AMatch);
// ALine after a CR LF, or alone when AMessage is empty.
void AddEmbeddedLayoutMessage(std::string& AMessage, std::string_view ALine);
// `CurrentMessage`, then the non-empty messages of the child copies. The children's messages at
// every depth follow: a problem met two snippets down is otherwise never shown.
std::string EmbeddedLayoutSummary(const TEmbeddedLayoutRuntime& ARuntime);

class IGraphicExtensionConfig {
 public:
  virtual ~IGraphicExtensionConfig() = default;

  // The four answers below come from the graphic's own extension block (class 519 and its
  // overview condition 1148 are the graphics' classes, WebLayoutConfig.cpp), so they are never
  // neutral.
  // The layout overview's object condition (`ObjectCondition` of item 5 when item 4 is set);
  // none without an overview configuration.
  virtual std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& AGraphic) const;
  // `GraphicExtParameters` (item 3): name=value lines, names compared ignoring case.
  virtual std::string GetExtParameter(const TGClass_Graphic& AGraphic, std::string_view AName) const;
  virtual void SetExtParameter(TGClass_Graphic& AGraphic, std::string_view AName, std::string_view AValue) const;
  // `EnableEmbeddedLayouts` (item 6).
  virtual bool EnableEmbeddedLayouts(const TGClass_Graphic& AGraphic) const;

  // The snippet entries of `EmbeddedLayoutsConfig` (item 7) in embedding order, owned there.
  virtual std::vector<TG_Varnik*> EmbeddedLayouts(const TGClass_Graphic& /*AGraphic*/) const { return {}; }
  virtual TEmbeddedLayoutSettings EmbeddedLayoutSettings(const TG_Varnik& /*AEntry*/) const { return {}; }
  virtual void SetAbsoluteFileName(TG_Varnik& /*AEntry*/, std::string_view /*AFileName*/) const {}
  virtual void SetLayoutLayer(TG_Varnik& /*AEntry*/, const TEmbeddedLayoutLayerOptions& /*AOptions*/) const {}
  // Null for an object that is no entry.
  virtual TEmbeddedLayoutRuntime* EmbeddedLayoutRuntime(TG_Varnik& /*AEntry*/) const { return nullptr; }

  // ---- Quick views ----
  // The offered classes are the graphics' own (QuickViewConfig.cpp), so these three answers are
  // never neutral. The class IDs of `GraphicQVClasses` in order.
  virtual std::vector<std::uint16_t> GraphicQVClassIDs(const TGClass_Graphic& AGraphic) const;
  // `QVConfigs`, the collection of the configuration instances; null without a configuration.
  virtual TG_Varnik* QVConfigs(const TGClass_Graphic& AGraphic) const;
  // The run-time `SelectorInstance` of a selection configuration (class 500).
  virtual void SetSelectorInstance(TG_Varnik& /*AConfig*/, TG_Varnik* /*ASelector*/) const {}
  // `SetPortalParams` of the graphic's quick-view classes: a request's "QLConfigs" applied.
  virtual void SetPortalParams(TGClass_Graphic& /*AGraphic*/, const TStringList& /*AQLConfigs*/) const {}
  // The selector classes a portal page offers: the entries (444) of item 1 of the quick-view
  // configuration (class 446), each with its class ID as item 1.
  virtual std::vector<const TG_Varnik*> OfferedSelectorClasses(const TGClass_Graphic& AGraphic) const;

  // ---- Portal ----
  // The web settings of the graphic's portal configuration (item 11's portal part). Its classes
  // are the graphics' own (WebLayoutConfig.cpp), so this answer is never neutral.
  virtual TGraphicWebSettings WebSettings(const TGClass_Graphic& AGraphic) const;
};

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

}  // namespace varnik
