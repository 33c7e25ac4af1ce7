// TItemList, the item list of a persistent object: the owned items in order and, at the front of
// the same block, each item's ident byte, so that a look-up by ident reads a few contiguous
// bytes instead of one separately allocated item after another.
//
// A drawn page reads about twenty items of every element, whose records are rarely in the cache:
// through the idents a read touches the block (idents and the first item pointers share a cache
// line) and the item it reads, nothing else. Every change of the order goes through this class,
// which moves the idents with their items; an item's own ident change is told to its owner
// (TG_Object::SetIdent), which calls IdentChanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/Property.h"

namespace varnik {

class TItemList {
 public:
  TItemList() = default;
  TItemList(TItemList&& other) noexcept
      : FBlock(other.FBlock), FCount(other.FCount), FCapacity(other.FCapacity) {
    other.Detach();
  }
  TItemList& operator=(TItemList&& other) noexcept;
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;
  // Frees the items.
  ~TItemList();

  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  TG_Object* operator[](std::size_t index) const { return Items()[index]; }
  TG_Object* const* begin() const { return Items(); }
  TG_Object* const* end() const { return Items() + FCount; }
  // The items' idents in list order.
  const std::uint8_t* Idents() const { return FBlock; }

  // The first position whose item has the ident, or -1. Declared items stand in ident order, so
  // the one asked for is mostly among the first few: a plain loop beats memchr's set-up there.
  std::int32_t Find(std::uint8_t ident) const {
    for (std::uint32_t i = 0; i < FCount; ++i) {
      if (FBlock[i] == ident) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  void reserve(std::size_t capacity) {
    if (capacity > FCapacity) Reallocate(capacity);
  }
  void push_back(std::unique_ptr<TG_Object> item) {
    if (FCount == FCapacity) [[unlikely]]
      Reallocate(FCapacity == 0 ? 1 : 2 * static_cast<std::size_t>(FCapacity));
    FBlock[FCount] = item->Ident();
    Items()[FCount++] = item.release();
  }
  // Before the item at index (size() appends).
  void insert(std::size_t index, std::unique_ptr<TG_Object> item);
  // Takes the item out of the list and hands it over.
  std::unique_ptr<TG_Object> erase(std::size_t index);
  // Hands the item over and puts replacement, which must carry the same ident, in its place.
  std::unique_ptr<TG_Object> Exchange(std::size_t index, TG_Object* replacement);
  // Empties the slot without freeing its item (the slot reads null until the list is freed).
  TG_Object* Forget(std::size_t index);
  void Swap(std::size_t index1, std::size_t index2);
  // std::rotate of the positions first to last: middle becomes first.
  void Rotate(std::size_t first, std::size_t middle, std::size_t last);
  // The item at order[i] goes to position i; order is a permutation of the positions.
  void Reorder(const std::vector<std::int32_t>& order);
  // Hands every item over; the list is empty afterwards.
  std::vector<std::unique_ptr<TG_Object>> ReleaseAll();
  // Frees the items; the block stays for new ones.
  void clear();
  // The item at index has a new ident.
  void IdentChanged(std::size_t index) { FBlock[index] = Items()[index]->Ident(); }

 private:
  // The idents take whole 8-byte words, so that the pointers behind them are aligned.
  static std::size_t IdentBytes(std::size_t capacity) { return (capacity + 7) & ~std::size_t{7}; }
  static std::size_t BlockBytes(std::size_t capacity) { return IdentBytes(capacity) + capacity * sizeof(TG_Object*); }
  TG_Object** Items() const {
    return reinterpret_cast<TG_Object**>(FBlock + IdentBytes(FCapacity));
  }
  void Reallocate(std::size_t capacity);
  void Detach() {
    FBlock = nullptr;
    FCount = 0;
    FCapacity = 0;
  }
  void FreeBlock() noexcept;

  std::uint8_t* FBlock = nullptr;
  std::uint32_t FCount = 0;
  std::uint32_t FCapacity = 0;
};

}  // namespace varnik
