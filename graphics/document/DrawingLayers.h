// The drawing layers of a graphic: one layer with its option bits and page visibility, the layer
// list kept sorted by name with its look-up tables by layer number, and the graphic's container
// of the list, the active layer and the all-layers switch.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// On which pages a layer is output; the ordinals are stored (item 4 of a layer).
enum TLayerPageVisibility : std::uint8_t {
  gglpvi_AllPages,
  gglpvi_ExceptFirstPage,
  gglpvi_ExceptLastPage,
  gglpvi_ExceptFirstLastPage,
  gglpvi_FirstPageOnly,
  gglpvi_LastPageOnly
};

// The option bits of a layer's item 3.
enum TLayerOptionBit : std::int32_t {
  kLayerVisibleBit,
  kLayerNoScreenBit,
  kLayerNoPrinterBit,
  kLayerSectionObjectBit,
  kLayerSitePlanBit,
  kLayerQuickSettingBit,
  kLayerEmbeddedLayoutBit
};

// Elements refer to a layer by this number (a byte); 0 is never a layer's.
inline constexpr std::int32_t kMaxLayerNumber = 255;

// Class ID 156.
class TGClass_Layer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NumberIdent = 1, NameIdent, OptionsIdent, PageVisibilityIdent };

  void InitProperties() override;
  void InitRuntime() override { ObjCount = 0; }
  std::string GetUserClassName() const override { return Name(); }
  TVarValue GetSortValue() const override;
  bool CollectionCompareItemID(std::string& id) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  std::int32_t GetImageIndex() const override;

  std::uint8_t Number() const { return GetPVByte(NumberIdent); }
  void SetNumber(std::uint8_t value) { SetPVByte(NumberIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::int32_t Options() const { return GetPVInt32(OptionsIdent); }
  void SetOptions(std::int32_t value) { SetPVInt32(OptionsIdent, value); }
  TLayerPageVisibility PageVisibility() const {
    return static_cast<TLayerPageVisibility>(GetPVByte(PageVisibilityIdent));
  }
  void SetPageVisibility(TLayerPageVisibility value) { SetPVByte(PageVisibilityIdent, value); }

  // The option bits; setting one does not rebuild the list's tables (CreateVisTab).
  bool Option(TLayerOptionBit bit) const { return GetItemOption(OptionsIdent, bit); }
  void SetOption(TLayerOptionBit bit, bool value) { SetItemOption(OptionsIdent, bit, value); }
  bool Visible() const { return Option(kLayerVisibleBit); }
  void SetVisible(bool value) { SetOption(kLayerVisibleBit, value); }
  bool NoScreen() const { return Option(kLayerNoScreenBit); }
  void SetNoScreen(bool value) { SetOption(kLayerNoScreenBit, value); }
  bool NoPrinter() const { return Option(kLayerNoPrinterBit); }
  void SetNoPrinter(bool value) { SetOption(kLayerNoPrinterBit, value); }
  bool SectionObjectLayer() const { return Option(kLayerSectionObjectBit); }
  void SetSectionObjectLayer(bool value) { SetOption(kLayerSectionObjectBit, value); }
  bool SitePlanLayer() const { return Option(kLayerSitePlanBit); }
  void SetSitePlanLayer(bool value) { SetOption(kLayerSitePlanBit, value); }
  bool QuickSetting() const { return Option(kLayerQuickSettingBit); }
  void SetQuickSetting(bool value) { SetOption(kLayerQuickSettingBit, value); }
  bool EmbeddedLayoutLayer() const { return Option(kLayerEmbeddedLayoutBit); }
  void SetEmbeddedLayoutLayer(bool value) { SetOption(kLayerEmbeddedLayoutBit, value); }

  // The layer name as a DXF layer name.
  std::string DXFName() const;

  // Not stored: the number of elements on the layer, counted by the graphic.
  std::int32_t ObjCount = 0;
};

// Class ID 157: the layers, sorted ascending by name.
class TGClass_Layers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TLayerTable = std::array<bool, kMaxLayerNumber + 1>;

  void InitProperties() override;
  void InitRuntime() override;
  // An empty list gets layer 1 named "Layer 1"; then sorted by name and the tables rebuilt.
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_Layer* LayerAt(std::int32_t index) const;
  std::int32_t IdxByNumber(std::int32_t layerNumber) const;
  TGClass_Layer* ByNumber(std::int32_t layerNumber) const;
  std::string NameByNumber(std::int32_t layerNumber) const;
  // The first layer whose name equals name ignoring ASCII case.
  bool NumberByName(std::string_view name, std::int32_t& number) const;
  std::int32_t NumberByName(std::string_view name) const;  // -1 when none
  TGClass_Layer* FindLayer(std::string_view name) const;
  // The smallest number 1..255 no layer uses; 0 when all are used.
  std::int32_t GetFirstFree() const;
  void CreateVisTab();
  // A layer of the first free number and the name, the list sorted again and the tables
  // rebuilt. EVarnikError when every number is in use.
  TGClass_Layer* AddNewLayer(std::string_view name);
  TGClass_Layer* LayerNeeded(std::string_view name);
  void DeleteLayer(std::int32_t layerNumber);
  bool IsSectionObjectLayer(std::int32_t layerNumber) const;
  bool IsSitePlanLayer(std::int32_t layerNumber) const;
  bool IsEmbeddedLayoutLayer(std::int32_t layerNumber) const;
  bool IsSpecialLayer(std::int32_t layerNumber, std::int32_t bit) const;
  std::int32_t CountQVCLayers() const;
  bool HasQVCLayers() const { return CountQVCLayers() > 0; }

  // Valid after CreateVisTab; indexed by layer number. Out-of-range numbers read as entry 0.
  bool LayerVisible(std::int32_t layerNumber) const { return LayerVisTab[TableIndex(layerNumber)]; }
  bool LayerOnScreen(std::int32_t layerNumber) const { return LayerScreenTab[TableIndex(layerNumber)]; }
  bool LayerOnPrinter(std::int32_t layerNumber) const { return LayerPrinterTab[TableIndex(layerNumber)]; }

  TLayerTable LayerVisTab{};
  TLayerTable LayerScreenTab{};
  TLayerTable LayerPrinterTab{};

 private:
  static std::size_t TableIndex(std::int32_t layerNumber) {
    return layerNumber < 0 || layerNumber > kMaxLayerNumber ? 0 : static_cast<std::size_t>(layerNumber);
  }
};

// Class ID 158: item 4 of a graphic.
class TGClass_GraphicLayers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LayersIdent = 1, ActLayerIdent, UseAllLayersIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1083 "Drawing layer"
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_Layers* Layers() const;
  std::uint8_t ActLayer() const { return GetPVByte(ActLayerIdent); }
  void SetActLayer(std::uint8_t value) { SetPVByte(ActLayerIdent, value); }
  bool UseAllLayers() const { return GetPVBoolean(UseAllLayersIdent); }
  void SetUseAllLayers(bool value) { SetPVBoolean(UseAllLayersIdent, value); }

  // The layer of that name (made when missing), shown or hidden, the tables rebuilt; with
  // activate it becomes the active layer.
  TGClass_Layer* LayerNeeded(std::string_view name, bool visible, bool activate);

  // Not stored: the layer chosen in the editor's layer list, which may differ from the active one.
  std::int32_t SelectedLayer = 0;
};

void ProvideDrawingLayerClasses();

}  // namespace varnik
