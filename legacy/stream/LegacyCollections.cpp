// The plain legacy collection; the sorted ones are templates in the header.
#include "legacy/stream/LegacyCollections.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace varnik {

// Implements the position-based operations of the owning list of legacy objects. Load takes a
// checked count from ReadItemCount and hands each object from GetItem to Insert; both calls are
// virtual, so a derived class can change how an item is read or placed. Access by index goes
// through CheckIndex, which throws before the vector is touched, and ownership moves in and out
// with the unique_ptr.
void TColl::Load(TSReader& reader) {
  const std::int32_t count = ReadItemCount(reader);
  for (std::int32_t i = 0; i < count; ++i) Insert(GetItem(reader));
}

std::int32_t TColl::ReadItemCount(TSReader& reader) {
  const std::int32_t count = reader.ReadInt32();
  if (count < 1) return 0;
  // Every item begins with its 2-byte type code: a count beyond that is a damaged stream.
  reader.Require(2 * static_cast<std::int64_t>(count));
  return count;
}

std::unique_ptr<TSObject> TColl::GetItem(TSReader& reader) { return reader.Get(); }

bool TColl::Insert(std::unique_ptr<TSObject> item) {
  FItems.push_back(std::move(item));
  return true;
}

std::int32_t TColl::IndexOf(const TSObject* item) const {
  for (std::size_t i = 0; i < FItems.size(); ++i)
    if (FItems[i].get() == item) return static_cast<std::int32_t>(i);
  return -1;
}

void TColl::CheckIndex(std::int32_t index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

TSObject* TColl::At(std::int32_t index) const {
  CheckIndex(index);
  return FItems[static_cast<std::size_t>(index)].get();
}

void TColl::AtInsert(std::int32_t index, std::unique_ptr<TSObject> item) {
  // An index equal to Count is let through and appends: with 3 items, 3 is accepted and 4 throws.
  if (index != Count()) CheckIndex(index);
  FItems.insert(FItems.begin() + index, std::move(item));
}

void TColl::AtPut(std::int32_t index, std::unique_ptr<TSObject> item) {
  CheckIndex(index);
  FItems[static_cast<std::size_t>(index)] = std::move(item);
}

std::unique_ptr<TSObject> TColl::AtDelete(std::int32_t index) {
  CheckIndex(index);
  std::unique_ptr<TSObject> item = std::move(FItems[static_cast<std::size_t>(index)]);
  FItems.erase(FItems.begin() + index);
  return item;
}

void TColl::AtFree(std::int32_t index) { AtDelete(index); }

void TColl::FreeI(const TSObject* item) {
  // The qualified call searches by address. The sorted override may answer with the position of
  // another object that has an equal key, and that one would be freed instead.
  const std::int32_t index = TColl::IndexOf(item);
  if (index >= 0) AtFree(index);
}

void TColl::FreeAll() { FItems.clear(); }

void TColl::Exchange(std::int32_t index1, std::int32_t index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FItems[static_cast<std::size_t>(index1)], FItems[static_cast<std::size_t>(index2)]);
}

void TColl::Truncate(std::int32_t newCount) {
  while (Count() > std::max(newCount, 0)) FItems.pop_back();
}

void TColl::AssignColl(TColl& source) {
  FItems.clear();
  std::vector<std::unique_ptr<TSObject>> items = std::move(source.FItems);
  // A moved-from vector is only known to be valid, so the clear makes sure that source ends empty.
  source.FItems.clear();
  for (std::unique_ptr<TSObject>& item : items) Insert(std::move(item));
}

}  // namespace varnik
