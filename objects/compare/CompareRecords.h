// The record rules of the object comparison: which positions are compared, the key and sort
// value of a record, pairing the records of two tables and the pairs' list.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TGClass_Record;
class TGClass_TableStructure;

// Two things paired by a text key; the items are referenced, not owned, and either may be null.
struct TCollectionSyncItem {
  std::string FCompareIdent;
  std::string FDisplayName;
  TG_Varnik* FDestinationItem = nullptr;
  TG_Varnik* FSourceItem = nullptr;
  double FRealSortValue = 0;
};

class TCollectionSyncItems {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TCollectionSyncItem& operator[](std::int32_t AIndex) const { return *FItems.at(static_cast<std::size_t>(AIndex)); }
  TCollectionSyncItem& Add(std::unique_ptr<TCollectionSyncItem> AItem);
  TCollectionSyncItem& Add() { return Add(std::make_unique<TCollectionSyncItem>()); }
  void Clear() { FItems.clear(); }
  // The first item of that ident (exact, case-sensitive), else null.
  TCollectionSyncItem* FindItemByCompareIdent(std::string_view AIdent) const;
  // Every item has both sides.
  bool SameItemCount() const;
  // Ascending by FRealSortValue, NaN first and two NaN equal; equal values keep their order.
  void ReSort();
  // Drops every item that refers to AItem on either side.
  void RemoveItemsReferring(const TG_Varnik* AItem);

 private:
  std::vector<std::unique_ptr<TCollectionSyncItem>> FItems;
};

// What the rules read of one table structure.
struct TCompareTableLayout {
  std::vector<bool> Excluded;     // per position: never compared, never copied as a value
  std::int32_t KeyField = -1;     // the field whose value is the record's key (tables 2 and 19)
  std::int32_t DepthField = -1;   // the field of the sort value (tables 2 and 19)
  bool ByLayerCounter = false;    // the key is the sub-layer's "LAYERCNTR"
};

// The layout of a structure of table type ATableType; ASubLayer for the component records of
// a layer table with components.
TCompareTableLayout CompareTableLayout(const TGClass_TableStructure& AStructure, std::int32_t ATableType,
                                       bool AHasComponents, bool ASubLayer);

// At every compared position both records have no stored value, or the same stored text.
bool RecordsEqual(const TGClass_Record& ADestination, const TGClass_Record& ASource, const TCompareTableLayout& ALayout);
// The key field's value with trailing fraction zeros removed ("12.50" and "12.5" are one key).
std::string RecordKey(const TGClass_Record& ARecord, const TCompareTableLayout& ALayout);
double RecordSortValue(const TGClass_Record& ARecord, const TCompareTableLayout& ALayout);
std::string NormalizedDepthKey(std::string_view AText);

// Pairs in record order: each destination record takes the first unpaired source record of its
// key, then every unpaired source record stands alone. Linear: the source records are indexed
// by key.
void PairRecords(const std::vector<TGClass_Record*>& ADestination, const std::vector<TGClass_Record*>& ASource,
                 const TCompareTableLayout& ALayout, TCollectionSyncItems& AItems);
// Equal when the counts agree and every pair has two equal records; AItems (when given) keeps
// the pairs.
bool RecordListsEqual(const std::vector<TGClass_Record*>& ADestination, const std::vector<TGClass_Record*>& ASource,
                      const TCompareTableLayout& ALayout, TCollectionSyncItems* AItems);

}  // namespace varnik
