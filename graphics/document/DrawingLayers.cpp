// The drawing layers: declarations, the sorted list with its look-ups by number and name, and
// the three tables by layer number that the graphic reads while drawing.
#include "graphics/document/DrawingLayers.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {


}  // namespace

// ---- Layer ----

VARNIK_CLASS_DEFINE(TGClass_Layer, TG_Varnik, "TGClass_Layer")

void TGClass_Layer::InitProperties() {
  InitProperty<TG_PropertyByte>(NumberIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  // The visible bit is set only when InitProperty answers true; otherwise the layer keeps the
  // option bits it already has.
  if (InitProperty<TG_PropertyInt32>(OptionsIdent)) SetVisible(true);
  InitProperty<TG_PropertyByte>(PageVisibilityIdent);
}

// Sorting by this value happens only when the list runs SortUp; SetName alone contains no sort.
TVarValue TGClass_Layer::GetSortValue() const { return TVarValue(Name()); }

bool TGClass_Layer::CollectionCompareItemID(std::string& id) const {
  id = Name();
  return true;
}

void TGClass_Layer::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// The first match wins, so the kind of a layer outranks its output restrictions: a site-plan layer
// that is also kept off the printer gets 94, not 354. Whether the layer is visible plays no part,
// and -1 means that none of the five options is set.
std::int32_t TGClass_Layer::GetImageIndex() const {
  if (SectionObjectLayer()) return 167;
  if (SitePlanLayer()) return 94;
  if (EmbeddedLayoutLayer()) return 482;
  if (NoScreen()) return 195;
  if (NoPrinter()) return 354;
  return -1;
}

std::string TGClass_Layer::DXFName() const { return MakeShortIdentifier(Name()); }

// ---- Layer list ----

VARNIK_CLASS_DEFINE(TGClass_Layers, TG_Varnik, "TGClass_Layers")

void TGClass_Layers::InitProperties() { LoadClassCollection(TGClass_Layer::StaticVarnikClass()); }

// The state of a number without a layer: not visible, yet barred from neither screen nor printer.
// CreateVisTab starts from it, so no entry of a deleted or renumbered layer survives a rebuild.
void TGClass_Layers::InitRuntime() {
  LayerVisTab.fill(false);
  LayerScreenTab.fill(true);
  LayerPrinterTab.fill(true);
}

void TGClass_Layers::AfterInitProperties() {
  if (CollectionItemClass(0) == nullptr) {
    auto* first = static_cast<TGClass_Layer*>(AddClassToCollection(TGClass_Layer::StaticVarnikClass()));
    // The number has to be at least 1, because CreateVisTab passes over 0 and such a layer would
    // never count as visible.
    first->SetNumber(1);
    first->SetName(GetResourceText(kMsgLayerOne));
  }
  // Sorting comes first: where layers share a number, CreateVisTab takes the first in list order,
  // so its result depends on that order.
  SortUp(false);
  CreateVisTab();
}

void TGClass_Layers::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_Layer::StaticVarnikClass();
}

TGClass_Layer* TGClass_Layers::LayerAt(std::int32_t index) const { return MemberAs<TGClass_Layer>(*this, index); }

// A plain walk, since the list is ordered by name and not by number. The index holds only until
// the next sort, insertion or deletion.
std::int32_t TGClass_Layers::IdxByNumber(std::int32_t layerNumber) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Layer* layer = LayerAt(i);
    if (layer != nullptr && layer->Number() == layerNumber) return i;
  }
  return -1;
}

TGClass_Layer* TGClass_Layers::ByNumber(std::int32_t layerNumber) const {
  const std::int32_t index = IdxByNumber(layerNumber);
  return index < 0 ? nullptr : LayerAt(index);
}

std::string TGClass_Layers::NameByNumber(std::int32_t layerNumber) const {
  const TGClass_Layer* layer = ByNumber(layerNumber);
  return layer != nullptr ? layer->Name() : std::string();
}

// Only ASCII letters are folded, so names differing in the case of an accented letter are two
// layers.
TGClass_Layer* TGClass_Layers::FindLayer(std::string_view name) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_Layer* layer = LayerAt(i);
    if (layer != nullptr && SameTextAscii(layer->Name(), name)) return layer;
  }
  return nullptr;
}

// Without a match number keeps the value the caller gave it.
bool TGClass_Layers::NumberByName(std::string_view name, std::int32_t& number) const {
  const TGClass_Layer* layer = FindLayer(name);
  if (layer == nullptr) return false;
  number = layer->Number();
  return true;
}

std::int32_t TGClass_Layers::NumberByName(std::string_view name) const {
  std::int32_t number = -1;
  return NumberByName(name, number) ? number : -1;
}

std::int32_t TGClass_Layers::GetFirstFree() const {
  // One entry for each value a byte can take, so no layer number can index outside the table. With
  // 1, 2 and 4 in use the search below returns 3.
  TLayerTable used{};
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_Layer* layer = LayerAt(i)) used[layer->Number()] = true;
  }
  for (std::int32_t number = 1; number <= kMaxLayerNumber; ++number) {
    if (!used[static_cast<std::size_t>(number)]) return number;
  }
  return 0;
}

void TGClass_Layers::CreateVisTab() {
  InitRuntime();
  // A number no layer defines keeps the defaults: its elements are never drawn. Of layers
  // sharing a number the first counts, as for every look-up by number.
  TLayerTable seen{};
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Layer* layer = LayerAt(i);
    // If two layers carry number 5, the first shown and the second hidden, LayerVisTab[5] stays
    // true because the second is skipped here.
    if (layer == nullptr || layer->Number() == 0 || seen[layer->Number()]) continue;
    const std::size_t number = layer->Number();
    seen[number] = true;
    LayerVisTab[number] = layer->Visible();
    // The options forbid an output while the tables allow it, hence the negation here and for the
    // printer.
    LayerScreenTab[number] = !layer->NoScreen();
    LayerPrinterTab[number] = !layer->NoPrinter();
  }
}

TGClass_Layer* TGClass_Layers::AddNewLayer(std::string_view name) {
  // The number is settled before anything is added, so a full list throws and stays as it was. The
  // name is not checked against existing layers; LayerNeeded does that.
  const std::int32_t number = GetFirstFree();
  // Layer 0 would hold elements that are never drawn.
  if (number == 0) throw EVarnikError::CreateResFmt(kMsgNoFreeLayerNumber, {std::string(name), kMaxLayerNumber});
  auto* layer = static_cast<TGClass_Layer*>(AddClassToCollection(TGClass_Layer::StaticVarnikClass()));
  layer->SetNumber(static_cast<std::uint8_t>(number));
  layer->SetName(name);
  // Number and name must be set by now, since the sort reads the name and the tables read the
  // number.
  SortUp(false);
  CreateVisTab();
  return layer;
}

TGClass_Layer* TGClass_Layers::LayerNeeded(std::string_view name) {
  if (TGClass_Layer* layer = FindLayer(name)) return layer;
  return AddNewLayer(name);
}

// An unknown number is ignored. If several layers share the number, only the first goes, and after
// the rebuild the next one supplies the entries.
void TGClass_Layers::DeleteLayer(std::int32_t layerNumber) {
  const std::int32_t index = IdxByNumber(layerNumber);
  if (index < 0) return;
  AtFree(index);
  // The tables must not keep a deleted layer's elements visible.
  CreateVisTab();
}

bool TGClass_Layers::IsSpecialLayer(std::int32_t layerNumber, std::int32_t bit) const {
  const TGClass_Layer* layer = ByNumber(layerNumber);
  return layer != nullptr && layer->GetItemOption(TGClass_Layer::OptionsIdent, bit);
}

bool TGClass_Layers::IsSectionObjectLayer(std::int32_t layerNumber) const {
  return IsSpecialLayer(layerNumber, kLayerSectionObjectBit);
}

bool TGClass_Layers::IsSitePlanLayer(std::int32_t layerNumber) const {
  return IsSpecialLayer(layerNumber, kLayerSitePlanBit);
}

bool TGClass_Layers::IsEmbeddedLayoutLayer(std::int32_t layerNumber) const {
  return IsSpecialLayer(layerNumber, kLayerEmbeddedLayoutBit);
}

std::int32_t TGClass_Layers::CountQVCLayers() const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_Layer* layer = LayerAt(i);
    if (layer != nullptr && layer->QuickSetting()) ++count;
  }
  return count;
}

// ---- The graphic's layers ----

VARNIK_CLASS_DEFINE(TGClass_GraphicLayers, TG_Varnik, "TGClass_GraphicLayers")

void TGClass_GraphicLayers::InitProperties() {
  InitVarnikClass<TGClass_Layers>(LayersIdent);
  // Layer 1 is also what an empty list creates for itself in AfterInitProperties, so a new graphic
  // starts with an active layer that exists.
  if (InitProperty<TG_PropertyByte>(ActLayerIdent)) SetActLayer(1);
  InitProperty<TG_PropertyByte>(UseAllLayersIdent);
}

std::string TGClass_GraphicLayers::GetUserClassName() const { return GetResourceText(kMsgDrawingLayer); }

void TGClass_GraphicLayers::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

TGClass_Layers* TGClass_GraphicLayers::Layers() const { return ChildAs<TGClass_Layers>(*this, LayersIdent); }

TGClass_Layer* TGClass_GraphicLayers::LayerNeeded(std::string_view name, bool visible, bool activate) {
  TGClass_Layers* layers = Layers();
  TGClass_Layer* layer = layers->LayerNeeded(name);
  // Applies to a layer that was already there as well, so passing false hides an existing layer.
  layer->SetVisible(visible);
  // SetVisible changes only the option bit. A new layer was entered in the tables as visible, so
  // without this second rebuild LayerVisible would still answer true for a layer just hidden.
  layers->CreateVisTab();
  if (activate) SetActLayer(layer->Number());
  return layer;
}

void ProvideDrawingLayerClasses() {
  ProvideVarnikClass(kLayerClassID, TGClass_Layer::StaticVarnikClass());
  ProvideVarnikClass(kLayersClassID, TGClass_Layers::StaticVarnikClass());
  ProvideVarnikClass(kGraphicLayersClassID, TGClass_GraphicLayers::StaticVarnikClass(),
                     {.ImageIndex = 11, .HelpClassID = 2404});
  // The numbers are the values of the layer's item enum, 1 for NumberIdent to 4 for
  // PageVisibilityIdent, so both have to change together.
  RegisterVarnikAttributes(TGClass_Layer::StaticVarnikClass(),
                           {{1, "Number", "TG_PropertyByte"},
                            {2, "Name", "TG_PropertyString"},
                            {3, "Options", "TG_PropertyInt32"},
                            {4, "PageVisibility", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_Layers::StaticVarnikClass(), {{0, "Layer", "TGClass_Layer"}});
  RegisterVarnikAttributes(TGClass_GraphicLayers::StaticVarnikClass(),
                           {{1, "Layers", "TGClass_Layers"},
                            {2, "ActLayer", "TG_PropertyByte"},
                            {3, "UseAllLayers", "TG_PropertyBoolean"}});
}

}  // namespace varnik
