// The collections of legacy stream objects: the plain owning list TColl and the sorted ones,
// keyed by a number (TSortedColl) or by a text (TSortedByStringColl). Read only, never written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/util/SortedSearch.h"

namespace varnik {

// An ordered list that owns its items (null items allowed: type code 0).
class TColl : public TSObject {
 public:
  // A signed 32-bit count, then that many items by GetItem and Insert; a count below 1 none.
  void Load(TSReader& reader) override;
  // One item: a type code and its fields.
  virtual std::unique_ptr<TSObject> GetItem(TSReader& reader);
  // Appends; a sorted collection may refuse the item (it is freed then) and answer false.
  virtual bool Insert(std::unique_ptr<TSObject> item);
  // The position of this very item, or -1.
  virtual std::int32_t IndexOf(const TSObject* item) const;

  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // std::out_of_range for an index outside 0 to Count - 1.
  TSObject* At(std::int32_t index) const;
  void AtInsert(std::int32_t index, std::unique_ptr<TSObject> item);
  void AtPut(std::int32_t index, std::unique_ptr<TSObject> item);  // frees the item replaced
  std::unique_ptr<TSObject> AtDelete(std::int32_t index);           // the caller takes it
  void AtFree(std::int32_t index);
  void FreeI(const TSObject* item);  // frees the item when it is held
  void FreeAll();
  void Exchange(std::int32_t index1, std::int32_t index2);
  void Truncate(std::int32_t newCount);  // frees the last items
  // Takes over every item of source in its order, through Insert; source ends empty.
  void AssignColl(TColl& source);
  // The items of a type, in order (the others passed over).
  template <typename T>
  std::vector<T*> ItemsOf() const {
    std::vector<T*> items;
    for (const std::unique_ptr<TSObject>& item : FItems)
      if (auto* typed = dynamic_cast<T*>(item.get())) items.push_back(typed);
    return items;
  }

 protected:
  // Reads the count as Load does; never more than the bytes left can hold (two per item).
  static std::int32_t ReadItemCount(TSReader& reader);
  std::vector<std::unique_ptr<TSObject>> FItems;

 private:
  void CheckIndex(std::int32_t index) const;
};

// A collection kept in key order. Load trusts the stored order and never re-sorts, so a
// search in an out-of-order stored collection may miss keys that are present.
template <typename TKey>
class TSortedCollection : public TColl {
 public:
  bool FDuplicates = false;

  // The items in stored order (no sorting, no duplicate check), then the FDuplicates byte.
  void Load(TSReader& reader) override {
    const std::int32_t count = ReadItemCount(reader);
    for (std::int32_t i = 0; i < count; ++i) FItems.push_back(GetItem(reader));
    FDuplicates = reader.ReadBoolean();
  }
  virtual int Compare(const TKey& /*key1*/, const TKey& /*key2*/) const { return 0; }
  virtual TKey KeyOf(const TSObject& /*item*/) const { return TKey{}; }
  bool AllowDups() const { return FDuplicates; }

  // Binary search as the older releases wrote it: an equal key found without duplicates
  // stops moving lo, so index is an equal item's position or the insertion point.
  bool Search(const TKey& key, std::int32_t& index) const {
    return SortedSearch(Count(), [&](std::int32_t i) { return Compare(ItemKey(i), key); }, !FDuplicates, index);
  }
  // Before the items with an equal key; refused (and freed) when the key is taken and
  // duplicates are not allowed.
  bool Insert(std::unique_ptr<TSObject> item) override {
    std::int32_t index = 0;
    if (Search(ItemKeyOf(item.get()), index) && !FDuplicates) return false;
    AtInsert(index, std::move(item));
    return true;
  }
  // Without duplicates the position of an equal key, even when another object holds it.
  std::int32_t IndexOf(const TSObject* item) const override {
    std::int32_t index = 0;
    if (!Search(ItemKeyOf(item), index)) return -1;
    if (!FDuplicates) return index;
    for (std::int32_t i = index; i < Count(); ++i)
      if (FItems[static_cast<std::size_t>(i)].get() == item) return i;
    return -1;
  }

 private:
  TKey ItemKeyOf(const TSObject* item) const { return item ? KeyOf(*item) : TKey{}; }
  TKey ItemKey(std::int32_t index) const { return ItemKeyOf(FItems[static_cast<std::size_t>(index)].get()); }
};

// Keys are numbers (signed 16-bit or unsigned 32-bit in the stored classes).
class TSortedColl : public TSortedCollection<std::int64_t> {
 public:
  int Compare(const std::int64_t& key1, const std::int64_t& key2) const override {
    return key1 < key2 ? -1 : (key1 > key2 ? 1 : 0);
  }
};

// Keys are texts compared by code point.
class TSortedByStringColl : public TSortedCollection<std::string> {
 public:
  int Compare(const std::string& key1, const std::string& key2) const override { return key1.compare(key2); }
};

}  // namespace varnik
