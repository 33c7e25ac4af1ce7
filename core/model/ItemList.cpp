// TItemList: the item pointers and their idents, and the changes that keep both in step.
#include "core/model/ItemList.h"

#include <algorithm>
#include <utility>

namespace varnik {

// Item lists are short and made by the hundred thousand in a class stream load; malloc made them
// a fifth of a load, so their blocks come from the items' free lists.
void TItemList::Reallocate(std::size_t capacity) {
  auto* block = static_cast<std::uint8_t*>(AllocateItemMemory(BlockBytes(capacity)));
  const std::uint32_t count = FCount;
  auto* items = reinterpret_cast<TG_Object**>(block);
  if (count > 0) std::memcpy(items, Items(), count * sizeof(TG_Object*));
  // Capacities only grow: a list that outgrows the inline idents takes them into its block, a
  // smaller one keeps them where they are; the idents of inline items are read from them.
  std::uint8_t* idents = capacity > kInlineIdents ? block + capacity * sizeof(TG_Object*) : nullptr;
  const bool ordered = FCapacity > kInlineIdents;
  if (Inline()) {
    FSlots.Block.Bytes = block;
    if (idents == nullptr) idents = FSlots.Block.Idents;
    for (std::uint32_t i = 0; i < count; ++i) idents[i] = items[i]->Ident();
  } else {
    if (idents != nullptr && count > 0) std::memcpy(idents, Idents(), count);
    FreeItemMemory(FSlots.Block.Bytes, BlockBytes(FCapacity));
    FSlots.Block.Bytes = block;
  }
  FCount = count;
  FCapacity = static_cast<std::uint32_t>(capacity);
  if (capacity > kInlineIdents && !ordered) {
    FSlots.Block.OrderedFront = 0;
    IdentsChangedFrom(0);
  }
}

void TItemList::IdentsChangedFrom(std::size_t first) {
  if (FCapacity <= kInlineIdents) return;
  std::uint32_t& front = FSlots.Block.OrderedFront;
  if (first < front) front = static_cast<std::uint32_t>(first);
  const std::uint8_t* idents = Idents();
  while (front < FCount && idents[front] == front + 1) ++front;
}

void TItemList::insert(std::size_t index, std::unique_ptr<TG_Object> item) {
  if (FCount == FCapacity) Reallocate(GrownCapacity());
  const std::size_t behind = FCount - index;
  if (!Inline()) {
    std::uint8_t* idents = MutableIdents();
    std::memmove(idents + index + 1, idents + index, behind);
    idents[index] = item->Ident();
  }
  std::memmove(Items() + index + 1, Items() + index, behind * sizeof(TG_Object*));
  Items()[index] = item.release();
  ++FCount;
  IdentsChangedFrom(index);
}

std::unique_ptr<TG_Object> TItemList::erase(std::size_t index) {
  std::unique_ptr<TG_Object> item(Items()[index]);
  const std::size_t behind = FCount - index - 1;
  if (!Inline()) {
    std::uint8_t* idents = MutableIdents();
    std::memmove(idents + index, idents + index + 1, behind);
  }
  std::memmove(Items() + index, Items() + index + 1, behind * sizeof(TG_Object*));
  --FCount;
  IdentsChangedFrom(index);
  return item;
}

void TItemList::Swap(std::size_t index1, std::size_t index2) {
  if (!Inline()) {
    std::uint8_t* idents = MutableIdents();
    std::swap(idents[index1], idents[index2]);
  }
  std::swap(Items()[index1], Items()[index2]);
  IdentsChangedFrom(std::min(index1, index2));
}

void TItemList::Rotate(std::size_t first, std::size_t middle, std::size_t last) {
  if (!Inline()) {
    std::uint8_t* idents = MutableIdents();
    std::rotate(idents + first, idents + middle, idents + last);
  }
  std::rotate(Items() + first, Items() + middle, Items() + last);
  IdentsChangedFrom(first);
}

void TItemList::Reorder(const std::vector<std::int32_t>& order) {
  TItemList reordered;
  reordered.reserve(FCapacity);
  for (const std::int32_t index : order) {
    const auto position = static_cast<std::size_t>(index);
    if (!Inline()) reordered.MutableIdents()[reordered.FCount] = Idents()[position];
    reordered.Items()[reordered.FCount++] = Items()[position];
  }
  // The items now belong to reordered alone.
  FCount = 0;
  *this = std::move(reordered);
  IdentsChangedFrom(0);
}

std::vector<std::unique_ptr<TG_Object>> TItemList::ReleaseAll() {
  std::vector<std::unique_ptr<TG_Object>> items;
  items.reserve(FCount);
  for (std::size_t i = 0; i < FCount; ++i) items.emplace_back(Items()[i]);
  FCount = 0;
  IdentsChangedFrom(0);
  return items;
}

}  // namespace varnik
