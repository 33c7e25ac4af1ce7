// TItemList: the block of idents and item pointers, and the changes that keep both in step.
#include "core/model/ItemList.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace varnik {

TItemList& TItemList::operator=(TItemList&& other) noexcept {
  if (this != &other) {
    clear();
    FreeBlock();
    FBlock = other.FBlock;
    FCount = other.FCount;
    FCapacity = other.FCapacity;
    other.Detach();
  }
  return *this;
}

TItemList::~TItemList() {
  clear();
  FreeBlock();
}

void TItemList::FreeBlock() noexcept {
  if (FBlock != nullptr) FreeItemMemory(FBlock, BlockBytes(FCapacity));
  Detach();
}

// Item lists are short and made by the hundred thousand in a class stream load; malloc made them
// a fifth of a load, so their blocks come from the items' free lists.
void TItemList::Reallocate(std::size_t capacity) {
  auto* block = static_cast<std::uint8_t*>(AllocateItemMemory(BlockBytes(capacity)));
  if (FCount > 0) {
    std::memcpy(block, FBlock, FCount);
    std::memcpy(block + IdentBytes(capacity), Items(), FCount * sizeof(TG_Object*));
  }
  const std::uint32_t count = FCount;
  FreeBlock();
  FBlock = block;
  FCount = count;
  FCapacity = static_cast<std::uint32_t>(capacity);
}

void TItemList::insert(std::size_t index, std::unique_ptr<TG_Object> item) {
  if (FCount == FCapacity) Reallocate(FCapacity == 0 ? 1 : 2 * static_cast<std::size_t>(FCapacity));
  const std::size_t behind = FCount - index;
  std::memmove(FBlock + index + 1, FBlock + index, behind);
  std::memmove(Items() + index + 1, Items() + index, behind * sizeof(TG_Object*));
  FBlock[index] = item->Ident();
  Items()[index] = item.release();
  ++FCount;
}

std::unique_ptr<TG_Object> TItemList::erase(std::size_t index) {
  std::unique_ptr<TG_Object> item(Items()[index]);
  const std::size_t behind = FCount - index - 1;
  std::memmove(FBlock + index, FBlock + index + 1, behind);
  std::memmove(Items() + index, Items() + index + 1, behind * sizeof(TG_Object*));
  --FCount;
  return item;
}

std::unique_ptr<TG_Object> TItemList::Exchange(std::size_t index, TG_Object* replacement) {
  std::unique_ptr<TG_Object> item(Items()[index]);
  Items()[index] = replacement;
  FBlock[index] = replacement->Ident();
  return item;
}

TG_Object* TItemList::Forget(std::size_t index) {
  return std::exchange(Items()[index], nullptr);
}

void TItemList::Swap(std::size_t index1, std::size_t index2) {
  std::swap(FBlock[index1], FBlock[index2]);
  std::swap(Items()[index1], Items()[index2]);
}

void TItemList::Rotate(std::size_t first, std::size_t middle, std::size_t last) {
  std::rotate(FBlock + first, FBlock + middle, FBlock + last);
  std::rotate(Items() + first, Items() + middle, Items() + last);
}

void TItemList::Reorder(const std::vector<std::int32_t>& order) {
  TItemList reordered;
  reordered.reserve(FCapacity);
  for (const std::int32_t index : order) {
    const auto position = static_cast<std::size_t>(index);
    reordered.FBlock[reordered.FCount] = FBlock[position];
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

void TItemList::clear() {
  TG_Object* const* items = Items();
  const std::uint32_t count = FCount;
  FCount = 0;
  for (std::uint32_t i = 0; i < count; ++i) delete items[i];
}

}  // namespace varnik
