// TItemList, the item list of a persistent object: the owned items in order and each item's
// ident byte beside them, so that a look-up by ident reads a few contiguous bytes instead of one
// separately allocated item after another.
//
// A drawn page reads about twenty items of every element, whose records are rarely in the
// cache; a class stream load asks every loaded node for each declared ident. Most objects hold
// one or two items (an element's records, a sign's parts): up to kInlineItems the item pointers
// stand in the list itself, in the object's first cache line, so that reaching a child or an
// item costs no load of a separate block, which on a page of 10,000 elements was a cache miss of
// its own for every record the drawing passes through. Their idents are read from the items,
// which a look-up reads anyway. Up to kInlineIdents items the block holds the item pointers
// alone and the idents stand in the list; a longer list keeps its idents behind the pointers.
// The pointers always start the block: with the idents in front, every access computed their
// offset, which cost a class stream load of 100,000 small objects 4 % (a drawn page gained
// nothing from it). Every change of the order goes through this class, which moves the idents
// with their items; an item's own ident change is told to its owner (TG_Object::SetIdent), which
// calls IdentChanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/model/Property.h"

namespace varnik {

class TItemList {
 public:
  TItemList() = default;
  TItemList(TItemList&& other) noexcept { TakeOver(other); }
  TItemList& operator=(TItemList&& other) noexcept {
    if (this != &other) {
      clear();
      FreeBlock();
      TakeOver(other);
    }
    return *this;
  }
  TItemList(const TItemList&) = delete;
  TItemList& operator=(const TItemList&) = delete;
  // Frees the items.
  ~TItemList() {
    clear();
    FreeBlock();
  }

  std::size_t size() const { return FCount; }
  bool empty() const { return FCount == 0; }
  TG_Object* operator[](std::size_t index) const { return Items()[index]; }
  TG_Object* const* begin() const { return Items(); }
  TG_Object* const* end() const { return Items() + FCount; }
  // The ident of the item at index.
  std::uint8_t IdentAt(std::size_t index) const {
    return Inline() ? FSlots.Items[index]->Ident() : Idents()[index];
  }

  // The first position whose item has the ident, or -1. Declared items stand in ident order, so
  // the one asked for is mostly among the first few: a plain loop beats memchr's set-up there.
  std::int32_t Find(std::uint8_t ident) const {
    if (Inline()) {
      for (std::uint32_t i = 0; i < FCount; ++i) {
        if (FSlots.Items[i]->Ident() == ident) return static_cast<std::int32_t>(i);
      }
      return -1;
    }
    // Position i of a long list's ordered front holds ident i + 1: no ident need be read there.
    if (FCapacity > kInlineIdents && ident - 1u < FSlots.Block.OrderedFront) return ident - 1;
    const std::uint8_t* idents = Idents();
    for (std::uint32_t i = 0; i < FCount; ++i) {
      if (idents[i] == ident) return static_cast<std::int32_t>(i);
    }
    return -1;
  }

  void reserve(std::size_t capacity) {
    if (capacity > FCapacity) Reallocate(capacity);
  }
  void push_back(std::unique_ptr<TG_Object> item) {
    if (FCount == FCapacity) [[unlikely]]
      Reallocate(GrownCapacity());
    if (!Inline()) {
      const std::uint8_t ident = item->Ident();
      MutableIdents()[FCount] = ident;
      if (FCapacity > kInlineIdents && FSlots.Block.OrderedFront == FCount && ident == FCount + 1)
        ++FSlots.Block.OrderedFront;
    }
    Items()[FCount++] = item.release();
  }
  // Before the item at index (size() appends).
  void insert(std::size_t index, std::unique_ptr<TG_Object> item);
  // Takes the item out of the list and hands it over.
  std::unique_ptr<TG_Object> erase(std::size_t index);
  // Hands the item over and puts replacement in its place, which must carry the same ident: the
  // idents stay as they are.
  std::unique_ptr<TG_Object> Exchange(std::size_t index, TG_Object* replacement) {
    std::unique_ptr<TG_Object> item(Items()[index]);
    Items()[index] = replacement;
    return item;
  }
  // Empties the slot without freeing its item (the slot reads null until the list is freed; it
  // is looked up no more).
  TG_Object* Forget(std::size_t index) {
    TG_Object* item = Items()[index];
    Items()[index] = nullptr;
    return item;
  }
  void Swap(std::size_t index1, std::size_t index2);
  // std::rotate of the positions first to last: middle becomes first.
  void Rotate(std::size_t first, std::size_t middle, std::size_t last);
  // The item at order[i] goes to position i; order is a permutation of the positions.
  void Reorder(const std::vector<std::int32_t>& order);
  // Hands every item over; the list is empty afterwards.
  std::vector<std::unique_ptr<TG_Object>> ReleaseAll();
  // Frees the items; the block stays for new ones.
  void clear() {
    TG_Object* const* items = Items();
    const std::uint32_t count = FCount;
    FCount = 0;
    if (FCapacity > kInlineIdents) FSlots.Block.OrderedFront = 0;
    for (std::uint32_t i = 0; i < count; ++i) delete items[i];
  }
  // The item at index has a new ident.
  void IdentChanged(std::size_t index) {
    if (Inline()) return;
    MutableIdents()[index] = Items()[index]->Ident();
    IdentsChangedFrom(index);
  }

 private:
  // The items a list holds without a block: its capacity until it grows beyond them.
  static constexpr std::uint32_t kInlineItems = 2;
  static constexpr std::uint32_t kInlineIdents = 8;

  bool Inline() const { return FCapacity <= kInlineItems; }
  // A longer list's idents take whole 8-byte words: the free lists serve multiples of 8 bytes.
  static std::size_t IdentBytes(std::size_t capacity) {
    return capacity <= kInlineIdents ? 0 : (capacity + 7) & ~std::size_t{7};
  }
  static std::size_t BlockBytes(std::size_t capacity) { return capacity * sizeof(TG_Object*) + IdentBytes(capacity); }
  // With a block only.
  const std::uint8_t* Idents() const {
    return FCapacity <= kInlineIdents ? FSlots.Block.Idents : FSlots.Block.Bytes + FCapacity * sizeof(TG_Object*);
  }
  std::uint8_t* MutableIdents() {
    return FCapacity <= kInlineIdents ? FSlots.Block.Idents : FSlots.Block.Bytes + FCapacity * sizeof(TG_Object*);
  }
  TG_Object** Items() const {
    return Inline() ? const_cast<TG_Object**>(FSlots.Items) : reinterpret_cast<TG_Object**>(FSlots.Block.Bytes);
  }
  // Doubling, except that a list of 17 to 28 items keeps a block of 256 bytes, the largest the
  // item memory's free lists serve.
  std::size_t GrownCapacity() const {
    if (FCapacity >= 16 && FCapacity < 28) return 28;
    return 2 * static_cast<std::size_t>(FCapacity);
  }
  void Reallocate(std::size_t capacity);
  // The idents from position first on may have changed: the ordered front is counted again
  // from there.
  void IdentsChangedFrom(std::size_t first);
  void TakeOver(TItemList& other) noexcept {
    std::memcpy(&FSlots, &other.FSlots, sizeof FSlots);
    FCount = other.FCount;
    FCapacity = other.FCapacity;
    other.FSlots.Items[0] = other.FSlots.Items[1] = nullptr;
    other.FCount = 0;
    other.FCapacity = kInlineItems;
  }
  void FreeBlock() noexcept {
    if (!Inline()) FreeItemMemory(FSlots.Block.Bytes, BlockBytes(FCapacity));
    FSlots.Items[0] = FSlots.Items[1] = nullptr;
    FCapacity = kInlineItems;
  }

  // Up to kInlineItems the items themselves, else the block and, up to kInlineIdents, the idents.
  // A longer list counts instead how many of its first positions hold idents 1, 2, 3 and so on,
  // as a record's declared items stand: a look-up there needs none of the idents, which lie at
  // the block's end, a cache line of their own.
  union {
    TG_Object* Items[kInlineItems];
    struct {
      std::uint8_t* Bytes;
      union {
        std::uint8_t Idents[kInlineIdents];
        std::uint32_t OrderedFront;
      };
    } Block;
  } FSlots{};
  std::uint32_t FCount = 0;
  std::uint32_t FCapacity = kInlineItems;
};

}  // namespace varnik
