// The record rules of the object comparison and the pair list.
#include "objects/compare/CompareRecords.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <unordered_map>

#include "core/text/Trim.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// ---- Pairs ----

TCollectionSyncItem& TCollectionSyncItems::Add(std::unique_ptr<TCollectionSyncItem> AItem) {
  FItems.push_back(std::move(AItem));
  return *FItems.back();
}

TCollectionSyncItem* TCollectionSyncItems::FindItemByCompareIdent(std::string_view AIdent) const {
  for (const auto& item : FItems)
    if (item->FCompareIdent == AIdent) return item.get();
  return nullptr;
}

bool TCollectionSyncItems::SameItemCount() const {
  return std::all_of(FItems.begin(), FItems.end(), [](const auto& item) {
    return item->FDestinationItem != nullptr && item->FSourceItem != nullptr;
  });
}

void TCollectionSyncItems::ReSort() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
    const double x = a->FRealSortValue;
    const double y = b->FRealSortValue;
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && !std::isnan(y);
    return x < y;
  });
}

void TCollectionSyncItems::RemoveItemsReferring(const TG_Varnik* AItem) {
  std::erase_if(FItems, [AItem](const auto& item) {
    return item->FDestinationItem == AItem || item->FSourceItem == AItem;
  });
}

// ---- Layout ----

TCompareTableLayout CompareTableLayout(const TGClass_TableStructure& AStructure, std::int32_t ATableType,
                                       bool AHasComponents, bool ASubLayer) {
  TCompareTableLayout layout;
  const TGClass_FieldDefs* fields = AStructure.GetFieldDefs();
  const std::int32_t count = fields != nullptr ? fields->FieldCount() : 0;
  layout.Excluded.assign(static_cast<std::size_t>(std::max(count, 2)), false);
  layout.Excluded[0] = layout.Excluded[1] = true;
  const auto field = [&](std::string_view name) { return fields != nullptr ? fields->FindFieldIndex(name) : -1; };
  const auto exclude = [&](std::string_view name) {
    const std::int32_t index = field(name);
    if (index >= 0 && index < count) layout.Excluded[static_cast<std::size_t>(index)] = true;
  };
  exclude("VARNIKGUID");
  if (ATableType == 18 || ATableType == 19) exclude("INTV");
  const bool layerTable = ATableType == 2 || ATableType == 19;
  if (layerTable && AHasComponents) {
    exclude("LAYERID");
    if (!ASubLayer) exclude("LAYERCNTR");
  }
  if (!layerTable) return layout;
  layout.DepthField = field(AHasComponents ? "DEPTHTO" : "DEPTH");
  if (ASubLayer) {
    layout.KeyField = field("LAYERCNTR");
    layout.ByLayerCounter = true;
  } else {
    layout.KeyField = layout.DepthField;
  }
  return layout;
}

// ---- Records ----

namespace {

const TMEMClass_RecordValue* StoredValue(const TGClass_Record& ARecord, std::int32_t AIndex) {
  return ARecord.MEMValues().GetRecordValue(AIndex);
}

}  // namespace

bool RecordsEqual(const TGClass_Record& ADestination, const TGClass_Record& ASource, const TCompareTableLayout& ALayout) {
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(ALayout.Excluded.size()); ++i) {
    if (ALayout.Excluded[static_cast<std::size_t>(i)]) continue;
    const TMEMClass_RecordValue* a = StoredValue(ADestination, i);
    const TMEMClass_RecordValue* b = StoredValue(ASource, i);
    if ((a == nullptr) != (b == nullptr)) return false;
    if (a != nullptr && a->Value != b->Value) return false;
  }
  return true;
}

std::string NormalizedDepthKey(std::string_view AText) {
  std::string key = Trim(AText);
  if (key.find('.') == std::string::npos) return key;
  while (!key.empty() && key.back() == '0') key.pop_back();
  if (!key.empty() && key.back() == '.') key.pop_back();
  return key;
}

std::string RecordKey(const TGClass_Record& ARecord, const TCompareTableLayout& ALayout) {
  if (ALayout.KeyField < 0) return {};
  const std::string value = ARecord.GetValue(ALayout.KeyField);
  return ALayout.ByLayerCounter ? value : NormalizedDepthKey(value);
}

double RecordSortValue(const TGClass_Record& ARecord, const TCompareTableLayout& ALayout) {
  if (ALayout.DepthField < 0) return 0;
  const std::string text = Trim(ARecord.GetValue(ALayout.DepthField));
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : std::nan("");
}

void PairRecords(const std::vector<TGClass_Record*>& ADestination, const std::vector<TGClass_Record*>& ASource,
                 const TCompareTableLayout& ALayout, TCollectionSyncItems& AItems) {
  std::unordered_map<std::string, std::deque<std::size_t>> unpaired;
  for (std::size_t i = 0; i < ASource.size(); ++i) unpaired[RecordKey(*ASource[i], ALayout)].push_back(i);
  std::vector<bool> paired(ASource.size(), false);
  for (TGClass_Record* record : ADestination) {
    TCollectionSyncItem& item = AItems.Add();
    item.FCompareIdent = RecordKey(*record, ALayout);
    item.FDisplayName = item.FCompareIdent;
    item.FDestinationItem = record;
    item.FRealSortValue = RecordSortValue(*record, ALayout);
    auto found = unpaired.find(item.FCompareIdent);
    if (found == unpaired.end() || found->second.empty()) continue;
    const std::size_t source = found->second.front();
    found->second.pop_front();
    paired[source] = true;
    item.FSourceItem = ASource[source];
  }
  for (std::size_t i = 0; i < ASource.size(); ++i) {
    if (paired[i]) continue;
    TCollectionSyncItem& item = AItems.Add();
    item.FCompareIdent = RecordKey(*ASource[i], ALayout);
    item.FDisplayName = item.FCompareIdent;
    item.FSourceItem = ASource[i];
    item.FRealSortValue = RecordSortValue(*ASource[i], ALayout);
  }
}

bool RecordListsEqual(const std::vector<TGClass_Record*>& ADestination, const std::vector<TGClass_Record*>& ASource,
                      const TCompareTableLayout& ALayout, TCollectionSyncItems* AItems) {
  const bool sameCount = ADestination.size() == ASource.size();
  if (!sameCount && AItems == nullptr) return false;
  TCollectionSyncItems local;
  TCollectionSyncItems& items = AItems != nullptr ? *AItems : local;
  PairRecords(ADestination, ASource, ALayout, items);
  if (!sameCount) return false;
  for (std::int32_t i = 0; i < items.Count(); ++i) {
    const TCollectionSyncItem& item = items[i];
    if (item.FDestinationItem == nullptr || item.FSourceItem == nullptr) return false;
    if (!RecordsEqual(*static_cast<const TGClass_Record*>(item.FDestinationItem),
                      *static_cast<const TGClass_Record*>(item.FSourceItem), ALayout))
      return false;
  }
  return true;
}

}  // namespace varnik
