// TVarnikObjectCollection: the untyped owning collection, and the collections' range error.
#include "core/model/ObjectCollection.h"

#include <stdexcept>
#include <string>

namespace varnik {

void ThrowCollectionIndexError(int index) {
  throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

TVarnikObjectCollection::~TVarnikObjectCollection() { FreeAll(); }

void TVarnikObjectCollection::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) ThrowCollectionIndexError(index);
}

TObject* TVarnikObjectCollection::At(int index) const {
  CheckIndex(index);
  return FItems[static_cast<size_t>(index)];
}

int TVarnikObjectCollection::IndexOf(const TObject* item) const {
  const auto found = std::find(FItems.begin(), FItems.end(), item);
  return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TVarnikObjectCollection::Insert(TObject* item) { Add(item); }

void TVarnikObjectCollection::Add(TObject* item) { FItems.push_back(item); }

void TVarnikObjectCollection::AtInsert(int index, TObject* item) {
  if (index < 0 || index > Count()) ThrowCollectionIndexError(index);
  FItems.insert(FItems.begin() + index, item);
}

void TVarnikObjectCollection::AtDelete(int index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
}

void TVarnikObjectCollection::DeleteItem(const TObject* item) {
  const int index = IndexOf(item);
  if (index >= 0) AtDelete(index);
}

void TVarnikObjectCollection::DeleteAll() { std::vector<TObject*>().swap(FItems); }

void TVarnikObjectCollection::AtFree(int index) {
  CheckIndex(index);
  delete FItems[static_cast<size_t>(index)];
  FItems.erase(FItems.begin() + index);
}

void TVarnikObjectCollection::FreeItem(const TObject* item) {
  const int index = IndexOf(item);
  if (index >= 0) AtFree(index);
}

void TVarnikObjectCollection::FreeAll() {
  // Frees first and empties once, so no entry moves while the items go.
  const size_t count = FItems.size();
  for (size_t i = 0; i < count; ++i) delete FItems[i];
  FItems.clear();
}

void TVarnikObjectCollection::Truncate(int newCount) {
  while (Count() > newCount) {
    if (Count() == 0) ThrowCollectionIndexError(-1);
    AtFree(Count() - 1);
  }
}

void TVarnikObjectCollection::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FItems[static_cast<size_t>(index1)], FItems[static_cast<size_t>(index2)]);
}

void TVarnikObjectCollection::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  const auto cur = FItems.begin() + curIndex;
  const auto target = FItems.begin() + newIndex;
  if (curIndex < newIndex)
    std::rotate(cur, cur + 1, target + 1);
  else
    std::rotate(target, cur, cur + 1);
}

}  // namespace varnik
