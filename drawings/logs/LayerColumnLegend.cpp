// The layer column's legend items: the signs of its layers, sub layers and components, its
// plasticity marks and filters, and on behalf of the frame the items of the symbol-log, samples
// and ground-water columns beside it. Rebuilt at every picture creation, so a log of thousands of
// layers adds thousands of items that the list's compaction folds without a pairwise walk.
#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/app/TranslationTypes.h"
#include "drawings/logs/WellPictures.h"
#include "core/util/SignRegistries.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// The temporary lists, appended after the column's own items in this order.
enum TLegendList { kSubSigns, kComponentSymbols, kConsistency, kFilters, kGroundwater, kSamples, kListCount };

// Which list receives which item type of the symbol-log, samples and ground-water columns.
struct TSiblingItems {
  TLegendItemType ItemType;
  TLegendList List;
};
constexpr std::array<TSiblingItems, 3> kSiblingItems = {
    {{legit_Consistency, kConsistency}, {legit_Samples, kSamples}, {legit_Groundwater, kGroundwater}}};

using TLegendLists = std::array<std::unique_ptr<TGClass_LegendItems>, kListCount>;

// Counts of the stored sign records are bounded by their arrays.
template <class TArray>
std::int32_t BoundedSignCount(const TArray& ASigns, std::int32_t ACount) {
  return std::clamp<std::int32_t>(ACount, 0, static_cast<std::int32_t>(ASigns.size()));
}

TGClass_LogPlasticity* PlasticityOf(const TGClass_Log& AParams) {
  const TGClass_LogGraphic* graphic = AParams.LogGraphic();
  const TGClass_LogSpecialElements* special = graphic != nullptr ? graphic->LogSpecialElements() : nullptr;
  return special != nullptr ? special->LogPlasticity() : nullptr;
}

bool DrawsFilters(const TGClass_Log& AParams) {
  const TGClass_LogGraphic* graphic = AParams.LogGraphic();
  const TGClass_LogSpecialElements* special = graphic != nullptr ? graphic->LogSpecialElements() : nullptr;
  const TGClass_LogFilters* filters = special != nullptr ? special->LogFilters() : nullptr;
  return filters != nullptr && filters->DrawFilters();
}

TGClass_SubLayers* SubLayersOf(const TGClass_Log& AParams) {
  const TGClass_LogLayers* layers = AParams.LogLayers();
  return layers != nullptr ? layers->SubLayers() : nullptr;
}

// The sub-sign item of a merged layer: only the vector sign's help sign, the sub legend sign's
// first index; its second index and colours are dropped. A new outline's sign is in its initial
// state already: built from the legend sign and reset, each sign's objects were made twice.
void AddMergedSubSign(TGClass_LegendItems& ASubSigns, std::string_view ASignTable, const TLegendSign& ASign) {
  TGClass_LegendItem& item = ASubSigns.AddItem(ASign.LegendText, legit_LayerSubSign);
  auto& outline = static_cast<TGClass_SignOutLine&>(
      *item.LegendSymbols()->AddClassToCollection(TGClass_SignOutLine::StaticVarnikClass()));
  TGClass_MergedSign& defs = *outline.Sign()->SignDefs();
  defs.SetSignTab(ASignTable);
  defs.SetSignType(FTGL_Vector);
  defs.HelpSign()->SetIndex(static_cast<std::uint16_t>(ASign.SignIndex1));
}

// What the items of one layer are made from and where they go.
struct TLayerItemSources {
  TGClass_LegendItems& MainItems;
  TLegendLists& Lists;
  TLayerSignType SignMergeTRC;
  std::string SignTable;
  bool DrawSubLayers = false;
  const TGClass_Line* PlasticityLine = nullptr;  // null: no plasticity items
};

void AddLayerSigns(const TSVO_LayerPic& ALayer, const TLayerItemSources& ASources) {
  const TLayerSign& fill = ALayer.FillSign;
  const std::string& signTable = ASources.SignTable;
  for (std::int32_t s = 0; s < BoundedSignCount(fill.MainLegendSigns, fill.MainLegendSignsC); ++s) {
    const TLegendSign& sign = fill.MainLegendSigns[static_cast<std::size_t>(s)];
    ASources.MainItems.AddSignOutLineItem(sign.LegendText, legit_LayerMainSign, signTable, sign);
  }
  if (ASources.DrawSubLayers && ALayer.SubPics) {
    for (const TSVO_ComponentPic* sub : *ALayer.SubPics) {
      if (sub == nullptr || sub->FillSign.MainLegendSignsC < 1) continue;
      const TLegendSign& sign = sub->FillSign.MainLegendSigns[0];
      ASources.MainItems.AddSignOutLineItem(sign.LegendText, legit_LayerMainSign, signTable, sign);
    }
  }
  for (std::int32_t s = 0; s < BoundedSignCount(fill.SubLegendSigns, fill.SubLegendSignsC); ++s) {
    const TLegendSign& sign = fill.SubLegendSigns[static_cast<std::size_t>(s)];
    if (ASources.SignMergeTRC == dlogst_nen)
      ASources.MainItems.AddSignOutLineItem(sign.LegendText, legit_LayerMainSign, signTable, sign);
    else if (ASources.SignMergeTRC == dlogst_merge)
      AddMergedSubSign(*ASources.Lists[kSubSigns], signTable, sign);
  }
  if (ASources.PlasticityLine != nullptr)
    ASources.Lists[kConsistency]->AddConsistencyLegendSymbol(ALayer.Konsistenz, signTable, *ASources.PlasticityLine);
}

// A layer's items are fingerprinted as soon as they are made: the compaction then finds them
// without walking thousands of items again once they have left the caches.
void AddLayerItems(const TSVO_LayerPic& ALayer, const TLayerItemSources& ASources) {
  const std::array<TGClass_LegendItems*, 3> lists = {&ASources.MainItems, ASources.Lists[kSubSigns].get(),
                                                     ASources.Lists[kConsistency].get()};
  std::array<std::int32_t, 3> firstNew{};
  for (std::size_t i = 0; i < lists.size(); ++i) firstNew[i] = lists[i]->Count();
  AddLayerSigns(ALayer, ASources);
  for (std::size_t i = 0; i < lists.size(); ++i) lists[i]->FingerprintItemsFrom(firstNew[i]);
}

// Everything of a layer that its items are made from, as bytes.
class TLayerItemsKey {
 public:
  void Add(std::int64_t AValue) { FKey.append(reinterpret_cast<const char*>(&AValue), sizeof AValue); }
  void Add(std::string_view AText) {
    Add(static_cast<std::int64_t>(AText.size()));
    FKey.append(AText);
  }
  void Add(const TLegendSign& ASign) {
    for (std::int64_t value : {std::int64_t{ASign.SignIndex1}, std::int64_t{ASign.SignIndex2},
                               std::int64_t{ASign.BackColor}, std::int64_t{ASign.SignColor}})
      Add(value);
    Add(ASign.LegendText);
  }
  void Add(const TDrawSign& ASign) {
    for (const TSignQ& sign : ASign.MainSign) Add(sign);
    Add(ASign.SubSign);
    for (std::int64_t value : {std::int64_t{ASign.MainSignC}, std::int64_t{ASign.BackColor},
                               std::int64_t{ASign.SignColor}, std::int64_t{ASign.Transparent},
                               std::int64_t{ASign.AddSignC}})
      Add(value);
    for (std::int32_t sign : ASign.AddSign) Add(sign);
  }
  void Add(const TSignQ& ASign) {
    Add(ASign.Index);
    Add(ASign.Quantity);
  }
  std::string Take() { return std::move(FKey); }

 private:
  std::string FKey;
};

std::string LayerItemsKey(const TSVO_LayerPic& ALayer, const TLayerItemSources& ASources) {
  TLayerItemsKey key;
  const TLayerSign& fill = ALayer.FillSign;
  const std::int32_t mainCount = BoundedSignCount(fill.MainLegendSigns, fill.MainLegendSignsC);
  key.Add(mainCount);
  for (std::int32_t s = 0; s < mainCount; ++s) key.Add(fill.MainLegendSigns[static_cast<std::size_t>(s)]);
  const std::int32_t subCount = BoundedSignCount(fill.SubLegendSigns, fill.SubLegendSignsC);
  key.Add(subCount);
  for (std::int32_t s = 0; s < subCount; ++s) key.Add(fill.SubLegendSigns[static_cast<std::size_t>(s)]);
  if (ASources.DrawSubLayers && ALayer.SubPics) {
    for (const TSVO_ComponentPic* sub : *ALayer.SubPics)
      if (sub != nullptr && sub->FillSign.MainLegendSignsC >= 1) key.Add(sub->FillSign.MainLegendSigns[0]);
  }
  key.Add(-1);
  if (ASources.PlasticityLine != nullptr) {
    for (const TConsistencyRef& reference : ALayer.Konsistenz) {
      key.Add(reference.DrawType);
      key.Add(reference.SymbolNr);
      key.Add(reference.FillSign);
      key.Add(reference.LegendText);
    }
  }
  return key.Take();
}

// The layers whose items a later layer makes again exactly. The compaction keeps only the last
// of identical items, so leaving these out gives the same list: a log of a few soils repeated
// over thousands of layers makes a few items, not thousands to be removed again.
std::vector<bool> RepeatedLayers(const TSVO_LayerPics& ALayers, const TLayerItemSources& ASources) {
  std::vector<bool> repeated(static_cast<std::size_t>(ALayers.Count()), false);
  std::unordered_set<std::string> later;
  for (std::int32_t i = ALayers.Count() - 1; i >= 0; --i)
    repeated[static_cast<std::size_t>(i)] = !later.insert(LayerItemsKey(*ALayers.At(i), ASources)).second;
  return repeated;
}

// The sub-layer configuration follows the object's type before its components are read.
void AddComponentItems(TGClass_DrawLog& AColumn, TGClass_SubLayers& ASubLayers, std::string_view ASignTable,
                       std::string_view ASymbolTable, TGClass_LegendItems& AComponentSymbols) {
  auto* object = dynamic_cast<TGClass_VarnikObject*>(AColumn.DATA_GetObject());
  if (!AColumn.FComponentPics || AColumn.FComponentPics->Count() == 0 || object == nullptr) return;
  ASubLayers.SetConfigTypeByDesc(object->ObjectDescriptor());
  const bool symbols = ASubLayers.DrawSymbolComponents() && ASubLayers.SymbolSignOutLine() != nullptr;
  const bool areas = ASubLayers.DrawAreaComponents();
  for (const TSVO_ComponentPic* component : *AColumn.FComponentPics) {
    if (component == nullptr) continue;
    if (component->DrawType == svocdt_symbol && symbols) {
      AComponentSymbols.AddComponentLegendSymbol(ASymbolTable, component->LegendText, component->SymbolNr,
                                                 static_cast<std::int16_t>(ASubLayers.SymbolXWide()),
                                                 static_cast<std::int16_t>(ASubLayers.SymbolYWide()),
                                                 *ASubLayers.SymbolSignOutLine());
    } else if (component->DrawType == svocdt_layer && areas && component->FillSign.MainLegendSignsC >= 1) {
      AColumn.FLegendItems->AddSignOutLineItem(component->LegendText, legit_LayerMainSign, ASignTable,
                                               component->FillSign.MainLegendSigns[0]);
    }
  }
}

// The symbol-log, samples and ground-water columns of the group, asked in the group's order.
void AddSiblingItems(const TGClass_DrawLog& AColumn, TLegendLists& ALists) {
  IVarnikGraphicGroup* group = nullptr;
  if (!AColumn.GetGraphicGroupInterface(group) || group->GroupObjects() == nullptr) return;
  const TGClass_GraphicObjects& members = *group->GroupObjects();
  for (std::int32_t i = 0; i < members.Count(); ++i) {
    auto* member = dynamic_cast<TGClass_GraphicElementar*>(members.ElementAt(i));
    if (member == nullptr || member == &AColumn) continue;
    const std::uint16_t ident = member->Ident();
    if (ident != GLOT_DrawGWater && ident != GLOT_DrawSamples && ident != GLOT_DrawSymbolLog) continue;
    for (const TSiblingItems& sibling : kSiblingItems)
      member->LEGEND_AddItems({sibling.ItemType}, *ALists[sibling.List]);
  }
}

}  // namespace

TG_Varnik* TGClass_DrawLog::LEGEND_GetItems() { return FLegendItems.get(); }

void TGClass_DrawLog::LEGEND_FinalCalculation() {
  if (!FLegendItems) FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
  FLegendItems->FreeAll();
  const TGClass_Log* params = LogParams();
  if (!FLayerPics || FLayerPics->Count() == 0 || params == nullptr) return;
  TLegendLists lists;
  for (auto& list : lists) list = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
  TLayerItemSources sources{*FLegendItems, lists, FSignMergeTRC, {}, false, nullptr};
  std::string symbolTable;
  GetSignSymbolTables(sources.SignTable, symbolTable);
  TGClass_SubLayers* subLayers = SubLayersOf(*params);
  sources.DrawSubLayers = subLayers != nullptr && subLayers->DrawSubLayers();
  const TGClass_LogPlasticity* plasticity = PlasticityOf(*params);
  if (plasticity != nullptr && plasticity->DrawPlasticity() && plasticity->ShowInLegend())
    sources.PlasticityLine = plasticity->LineType();

  const std::vector<bool> repeated = RepeatedLayers(*FLayerPics, sources);
  const std::int32_t lastLayer = FLayerPics->Count() - 1;
  for (std::int32_t i = 0; i <= lastLayer; ++i) {
    // The last layer is never repeated: the components come after its signs, as when every
    // layer adds them (they depend on the element only, and only the last copies stay).
    if (!repeated[static_cast<std::size_t>(i)]) AddLayerItems(*FLayerPics->At(i), sources);
    if (i == lastLayer && sources.DrawSubLayers)
      AddComponentItems(*this, *subLayers, sources.SignTable, symbolTable, *lists[kComponentSymbols]);
  }
  if (DrawsFilters(*params) && FWellPics) {
    for (const TSVO_WellPic* filter : *FWellPics)
      if (filter != nullptr) lists[kFilters]->AddFilterLegendSymbol(*filter, sources.SignTable);
  }
  if (!ElementInSectionObjectLayer()) AddSiblingItems(*this, lists);

  FLegendItems->Compact();
  for (auto& list : lists) {
    list->Compact();
    FLegendItems->AppendItems(*list);
  }
}

}  // namespace varnik
