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
  // Capacities only grow: a list that outgrows the inline idents takes them into its block, a
  // smaller one keeps them where they are.
  if (count > 0) {
    std::memcpy(block, Items(), count * sizeof(TG_Object*));
    if (capacity > kInlineIdents) std::memcpy(block + capacity * sizeof(TG_Object*), Idents(), count);
  }
  FreeBlock();
  FBlock = block;
  FCount = count;
  FCapacity = static_cast<std::uint32_t>(capacity);
}

void TItemList::insert(std::size_t index, std::unique_ptr<TG_Object> item) {
  if (FCount == FCapacity) Reallocate(GrownCapacity());
  const std::size_t behind = FCount - index;
  std::uint8_t* idents = MutableIdents();
  std::memmove(idents + index + 1, idents + index, behind);
  std::memmove(Items() + index + 1, Items() + index, behind * sizeof(TG_Object*));
  idents[index] = item->Ident();
  Items()[index] = item.release();
  ++FCount;
}

std::unique_ptr<TG_Object> TItemList::erase(std::size_t index) {
  std::unique_ptr<TG_Object> item(Items()[index]);
  const std::size_t behind = FCount - index - 1;
  std::uint8_t* idents = MutableIdents();
  std::memmove(idents + index, idents + index + 1, behind);
  std::memmove(Items() + index, Items() + index + 1, behind * sizeof(TG_Object*));
  --FCount;
  return item;
}

void TItemList::Swap(std::size_t index1, std::size_t index2) {
  std::uint8_t* idents = MutableIdents();
  std::swap(idents[index1], idents[index2]);
  std::swap(Items()[index1], Items()[index2]);
}

void TItemList::Rotate(std::size_t first, std::size_t middle, std::size_t last) {
  std::uint8_t* idents = MutableIdents();
  std::rotate(idents + first, idents + middle, idents + last);
  std::rotate(Items() + first, Items() + middle, Items() + last);
}

void TItemList::Reorder(const std::vector<std::int32_t>& order) {
  TItemList reordered;
  reordered.reserve(FCapacity);
  std::uint8_t* idents = reordered.MutableIdents();
  for (const std::int32_t index : order) {
    const auto position = static_cast<std::size_t>(index);
    idents[reordered.FCount] = Idents()[position];
    reordered.Items()[reordered.FCount++] = Items()[position];
  }
  // The items now belong to reordered alone.
  FCount = 0;
  *this = std::move(reordered);
}

std::vector<std::unique_ptr<TG_Object>> TItemList::ReleaseAll() {
  std::vector<std::unique_ptr<TG_Object>> items;
  items.reserve(FCount);
  for (std::size_t i = 0; i < FCount; ++i) items.emplace_back(Items()[i]);
  FCount = 0;
  return items;
}

}  // namespace varnik
