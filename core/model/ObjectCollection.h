// In-memory collections that own their objects: whatever is put in is freed with the
// collection; the Free... operations free, the Delete... and removal operations only detach.
// None of these classes is persistent.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/model/Object.h"

namespace varnik {

// Raises std::out_of_range for an index outside a collection's range.
[[noreturn]] void ThrowCollectionIndexError(int index);

// Typed collection of T (a class type). The same pointer may stand more than once; a null
// pointer may be stored and freeing it does nothing. The comparer returns < 0, 0 or > 0;
// with one, searches match the first item comparing equal, without one the same object.
template <class T>
class TVarnikObjectCollectionBase {
 public:
  using TComparer = std::function<int(const T*, const T*)>;

  TVarnikObjectCollectionBase() = default;
  explicit TVarnikObjectCollectionBase(TComparer comparer) : FComparer(std::move(comparer)) {}
  virtual ~TVarnikObjectCollectionBase() { FreeAll(); }
  TVarnikObjectCollectionBase(const TVarnikObjectCollectionBase&) = delete;
  TVarnikObjectCollectionBase& operator=(const TVarnikObjectCollectionBase&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  const TComparer& Comparer() const { return FComparer; }

  T* At(int index) const {
    CheckIndex(index);
    return FItems[static_cast<size_t>(index)];
  }
  T* operator[](int index) const { return At(index); }

  // The base appends; the sorted variant inserts in order.
  virtual void Insert(T* item) { Add(item); }
  // Hands a new object to the collection, which owns it from then on.
  T* Insert(std::unique_ptr<T> item) {
    T* raw = item.release();
    Insert(raw);
    return raw;
  }

  // Index == Count appends. On a range error the item is not taken.
  void AtInsert(int index, T* item) {
    if (index < 0 || index > Count()) ThrowCollectionIndexError(index);
    FItems.insert(FItems.begin() + index, item);
  }

  void DeleteItem(const T* item) { Remove(item); }

  // Detaches every item and releases the capacity.
  void DeleteAll() { std::vector<T*>().swap(FItems); }

  void AtFree(int index) {
    CheckIndex(index);
    delete FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
  }

  // With a comparer this may free another object than the argument: the first equal one.
  void FreeItem(const T* item) {
    const int index = IndexOf(item);
    if (index >= 0) AtFree(index);
  }

  // Frees from index 0 upward, then empties the list in one step: no entry moves meanwhile.
  void FreeAll() {
    const size_t count = FItems.size();
    for (size_t i = 0; i < count; ++i) delete FItems[i];
    FItems.clear();
  }

  // Frees from the end until Count <= newCount. A negative count frees everything and
  // then raises the range error.
  void Truncate(int newCount) {
    while (Count() > newCount) {
      if (Count() == 0) ThrowCollectionIndexError(-1);
      AtFree(Count() - 1);
    }
  }

  // Operations of the plain list underneath: they never free an item.
  int Add(T* item) {
    FItems.push_back(item);
    return Count() - 1;
  }
  int IndexOf(const T* item) const {
    for (size_t i = 0; i < FItems.size(); ++i)
      if (Matches(FItems[i], item)) return static_cast<int>(i);
    return -1;
  }
  void Delete(int index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
  }
  // Detaches the first matching item; its former index, or -1.
  int Remove(const T* item) {
    const int index = IndexOf(item);
    if (index >= 0) FItems.erase(FItems.begin() + index);
    return index;
  }
  // Detaches the first matching item and hands it to the caller; nullptr when none matches.
  T* Extract(const T* item) {
    const int index = IndexOf(item);
    if (index < 0) return nullptr;
    T* found = FItems[static_cast<size_t>(index)];
    FItems.erase(FItems.begin() + index);
    return found;
  }
  void Clear() { FItems.clear(); }
  std::vector<T*> ToArray() const { return FItems; }

  // Sorting and binary search need a comparer: the collection's or the one given; without
  // either they raise std::bad_function_call. Comparers here are often tolerant (reals equal
  // within an epsilon), which is no strict weak order: std::sort may then step outside the
  // range, a merge sort cannot. Equal items keep their order.
  void Sort() { Sort(FComparer); }
  void Sort(const TComparer& comparer) {
    if (!comparer) throw std::bad_function_call();
    std::stable_sort(FItems.begin(), FItems.end(),
              [&comparer](const T* a, const T* b) { return comparer(a, b) < 0; });
  }
  // True when found; index receives the first equal item, or the insertion point.
  bool BinarySearch(const T* item, int& index) const { return BinarySearch(item, index, FComparer); }
  bool BinarySearch(const T* item, int& index, const TComparer& comparer) const {
    if (!comparer) throw std::bad_function_call();
    const auto position = std::lower_bound(
        FItems.begin(), FItems.end(), item,
        [&comparer](const T* listed, const T* wanted) { return comparer(listed, wanted) < 0; });
    index = static_cast<int>(position - FItems.begin());
    return position != FItems.end() && comparer(*position, item) == 0;
  }

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  void CheckIndex(int index) const {
    if (index < 0 || index >= Count()) ThrowCollectionIndexError(index);
  }
  bool Matches(const T* listed, const T* wanted) const {
    return FComparer ? FComparer(listed, wanted) == 0 : listed == wanted;
  }

  std::vector<T*> FItems;
  TComparer FComparer;
};

// Keeps its items in comparer order: a new item goes behind every item that does not
// compare greater, so equal items stay in insertion order. Order is not checked: after an
// insert elsewhere or a sort with another comparer, Insert puts items where the search ends.
template <class T>
class TVarnikObjectSortedCollection : public TVarnikObjectCollectionBase<T> {
 public:
  using typename TVarnikObjectCollectionBase<T>::TComparer;

  explicit TVarnikObjectSortedCollection(TComparer comparer)
      : TVarnikObjectCollectionBase<T>(std::move(comparer)) {}

  // The owning form too, which places the item through the override below.
  using TVarnikObjectCollectionBase<T>::Insert;
  void Insert(T* item) override {
    int index = 0;
    SearchInsertIndex(item, index);
    this->AtInsert(index, item);
  }

  virtual void SearchInsertIndex(const T* item, int& index) const {
    int lo = 0;
    int hi = this->Count() - 1;
    while (lo <= hi) {
      const int mid = lo + static_cast<int>(static_cast<unsigned>(hi - lo) >> 1);
      if (this->Comparer()(this->At(mid), item) > 0)
        hi = mid - 1;
      else
        lo = mid + 1;
    }
    index = lo;
  }
};

// Untyped collection of TObject; searches always match by identity.
class TVarnikObjectCollection : public TObject {
 public:
  TVarnikObjectCollection() = default;
  ~TVarnikObjectCollection() override;
  TVarnikObjectCollection(const TVarnikObjectCollection&) = delete;
  TVarnikObjectCollection& operator=(const TVarnikObjectCollection&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TObject* At(int index) const;
  TObject* operator[](int index) const { return At(index); }

  // Index of the first entry that is the same object, or -1.
  virtual int IndexOf(const TObject* item) const;
  // Appends.
  virtual void Insert(TObject* item);
  void Add(TObject* item);
  // Hands a new object to the collection, which owns it from then on.
  TObject* Insert(std::unique_ptr<TObject> item) {
    TObject* raw = item.release();
    Insert(raw);
    return raw;
  }
  // Index == Count appends. On a range error the item is not taken.
  void AtInsert(int index, TObject* item);

  void AtDelete(int index);
  void DeleteItem(const TObject* item);
  // Detaches every item and releases the capacity.
  void DeleteAll();
  void AtFree(int index);
  void FreeItem(const TObject* item);
  void FreeAll();
  // Frees from the end until Count <= newCount; a negative count frees everything and
  // then raises the range error.
  void Truncate(int newCount);

  void Exchange(int index1, int index2);
  // Takes the entry out at curIndex and puts it in at newIndex; equal indexes do nothing.
  void Move(int curIndex, int newIndex);

  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

 private:
  void CheckIndex(int index) const;

  std::vector<TObject*> FItems;
};

}  // namespace varnik
