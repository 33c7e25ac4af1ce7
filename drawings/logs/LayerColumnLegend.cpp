// The layer column's legend items: the signs of its layers, sub layers and components, its
// plasticity marks and filters, and on behalf of the frame the items of the symbol-log, samples
// and ground-water columns beside it. Rebuilt at every picture creation, so a log of thousands of
// layers adds thousands of items that the list's compaction folds without a pairwise walk.
#include <algorithm>
#include <array>
#include <memory>

#include "core/app/TranslationTypes.h"
#include "core/model/WellPictures.h"
#include "core/util/SignRegistries.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementInterfaces.h"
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
// first index; its second index and colours are dropped.
void AddMergedSubSign(TGClass_LegendItems& ASubSigns, std::string_view ASignTable, const TLegendSign& ASign) {
  TGClass_GraphicSign& sign = *ASubSigns.AddSignOutLineItem(ASign.LegendText, legit_LayerSubSign, ASignTable, ASign).Sign();
  sign.ResetProperties();
  TGClass_MergedSign& defs = *sign.SignDefs();
  defs.SetSignTab(ASignTable);
  defs.SetSignType(FTGL_Vector);
  defs.HelpSign()->SetIndex(static_cast<std::uint16_t>(ASign.SignIndex1));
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

void TGClass_DrawLog::GetSignSymbolTables(std::string& SignTable, std::string& SymbolTable) {
  SignTable.clear();
  SymbolTable.clear();
  if (const TGClass_TranslationTypes* types = VarnikTranslationTypes())
    types->GetSignSymbTables(FSignTRC, SignTable, SymbolTable);
  // A missing library draws the fallback sign; it must not stop the calculation.
  if (ISignRegistry* registry = SignRegistry(); registry != nullptr && !SignTable.empty())
    registry->LoadSignLib(SignTable, true);
}

void TGClass_DrawLog::LEGEND_FinalCalculation() {
  if (!FLegendItems) FLegendItems = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);
  FLegendItems->FreeAll();
  const TGClass_Log* params = LogParams();
  if (!FLayerPics || FLayerPics->Count() == 0 || params == nullptr) return;
  std::string signTable, symbolTable;
  GetSignSymbolTables(signTable, symbolTable);
  TLegendLists lists;
  for (auto& list : lists) list = TG_Varnik::CreateRuntime<TGClass_LegendItems>(this);

  TGClass_SubLayers* subLayers = SubLayersOf(*params);
  const bool drawSubLayers = subLayers != nullptr && subLayers->DrawSubLayers();
  const TGClass_LogPlasticity* plasticity = PlasticityOf(*params);
  const bool listPlasticity = plasticity != nullptr && plasticity->DrawPlasticity() && plasticity->ShowInLegend() &&
                              plasticity->LineType() != nullptr;
  const std::int32_t lastLayer = FLayerPics->Count() - 1;
  for (std::int32_t i = 0; i <= lastLayer; ++i) {
    const TSVO_LayerPic& layer = *FLayerPics->At(i);
    const TLayerSign& fill = layer.FillSign;
    for (std::int32_t s = 0; s < BoundedSignCount(fill.MainLegendSigns, fill.MainLegendSignsC); ++s) {
      const TLegendSign& sign = fill.MainLegendSigns[static_cast<std::size_t>(s)];
      FLegendItems->AddSignOutLineItem(sign.LegendText, legit_LayerMainSign, signTable, sign);
    }
    if (drawSubLayers && layer.SubPics) {
      for (const TSVO_ComponentPic* sub : *layer.SubPics) {
        if (sub == nullptr || sub->FillSign.MainLegendSignsC < 1) continue;
        const TLegendSign& sign = sub->FillSign.MainLegendSigns[0];
        FLegendItems->AddSignOutLineItem(sign.LegendText, legit_LayerMainSign, signTable, sign);
      }
    }
    for (std::int32_t s = 0; s < BoundedSignCount(fill.SubLegendSigns, fill.SubLegendSignsC); ++s) {
      const TLegendSign& sign = fill.SubLegendSigns[static_cast<std::size_t>(s)];
      if (FSignMergeTRC == dlogst_nen)
        FLegendItems->AddSignOutLineItem(sign.LegendText, legit_LayerMainSign, signTable, sign);
      else if (FSignMergeTRC == dlogst_merge)
        AddMergedSubSign(*lists[kSubSigns], signTable, sign);
    }
    // The component items depend on the element only: added once, where the last layer adds
    // them, they leave the same compacted list as when every layer adds them.
    if (i == lastLayer && drawSubLayers) AddComponentItems(*this, *subLayers, signTable, symbolTable, *lists[kComponentSymbols]);
    if (listPlasticity)
      lists[kConsistency]->AddConsistencyLegendSymbol(layer.Konsistenz, signTable, *plasticity->LineType());
  }
  if (DrawsFilters(*params) && FWellPics) {
    for (const TSVO_WellPic* filter : *FWellPics)
      if (filter != nullptr) lists[kFilters]->AddFilterLegendSymbol(*filter, signTable);
  }
  if (!ElementInSectionObjectLayer()) AddSiblingItems(*this, lists);

  FLegendItems->Compact();
  for (auto& list : lists) {
    list->Compact();
    FLegendItems->AppendItems(*list);
  }
}

}  // namespace varnik
