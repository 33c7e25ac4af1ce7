// Ownership, ordering and range rules of the owning object collections.
#include "core/model/ObjectCollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace varnik;

namespace {

// Writes its number into a log when destroyed, so a test sees what was freed and in which order.
struct TCounted : TObject {
  // Keeps a reference to the log and not a copy, so the vector has to outlive the object.
  TCounted(int number, std::vector<int>& freed, std::string name)
      : Number(number), Name(std::move(name)), Freed(freed) {}
  // Overrides the destructor of TObject, so a delete through a TObject pointer, as in the untyped
  // collection, is logged as well.
  ~TCounted() override { Freed.push_back(Number); }
  int Number;
  std::string Name;
  std::vector<int>& Freed;
};

// Looks at the number alone, so two different objects can be equal; the comparer tests rest on
// this. The subtraction cannot overflow with the small numbers used here.
int CompareNumbers(const TCounted* a, const TCounted* b) { return a->Number - b->Number; }

using TCountedCollection = TVarnikObjectCollectionBase<TCounted>;
using TCountedSorted = TVarnikObjectSortedCollection<TCounted>;
using Numbers = std::vector<int>;

class ObjectCollectionTest : public ::testing::Test {
 protected:
  // Ownership goes to the collection the pointer is handed to.
  TCounted* New(int number, std::string name = "") {
    // A pointer that no collection takes over would leak without leaving an entry in Freed.
    return std::make_unique<TCounted>(number, Freed, std::move(name)).release();
  }
  // Objects owned by the test: collections may hold them but must never free them.
  TCounted* Keep(int number) {
    // Logs to KeptFreed, so a wrong free by a collection can be told from a rightful one. The
    // returned pointer stays valid when the vector grows, because only the unique_ptr moves and
    // not the object.
    Kept.push_back(std::make_unique<TCounted>(number, KeptFreed, ""));
    return Kept.back().get();
  }
  template <class C>
  void Fill(C& collection, const Numbers& numbers) {
    // Add appends in the given order, also in a sorted collection, where only Insert looks for a
    // position.
    for (int number : numbers) collection.Add(New(number));
  }
  template <class C>
  static Numbers Listed(const C& collection) {
    Numbers numbers;
    // The untyped collection yields TObject pointers, hence the cast. It holds because the tests
    // store only TCounted objects. A null entry would crash here, so lists with one are checked by
    // index.
    for (const auto* item : collection) numbers.push_back(static_cast<const TCounted*>(item)->Number);
    return numbers;
  }
  template <class C>
  static std::string Names(const C& collection) {
    std::string names;
    for (const auto* item : collection) names += static_cast<const TCounted*>(item)->Name;
    return names;
  }

  // Collections are locals of the test bodies and die before the fixture, so their destructors can
  // still log here.
  Numbers Freed;
  Numbers KeptFreed;  // declared before Kept: the kept objects log into it when the fixture ends
  std::vector<std::unique_ptr<TCounted>> Kept;
};

TEST_F(ObjectCollectionTest, DestroyFreesEverythingHeldButNotWhatWasDetached) {
  // Declared outside the block so that the detached object outlives the collection; its own number
  // reaches the log only after the checks.
  std::unique_ptr<TCounted> detached;
  {
    TCountedCollection collection;
    collection.Insert(New(1));
    collection.Insert(New(2));
    collection.Insert(New(3));
    collection.Insert(nullptr);  // a null entry is allowed; freeing it does nothing
    // The pointer is fetched first, then detached, and only then owned by the test. If it stayed
    // in the collection, it would be freed twice.
    TCounted* second = collection.At(1);
    collection.DeleteItem(second);
    detached.reset(second);
    // Four were inserted and one detached; the null entry counts and has moved from index 3 to 2.
    EXPECT_EQ(collection.Count(), 3);
    EXPECT_EQ(collection[2], nullptr);
    EXPECT_TRUE(Freed.empty());
  }
  EXPECT_EQ(Freed, Numbers({1, 3}));  // from index 0 upward
  EXPECT_EQ(detached->Number, 2);
}

TEST_F(ObjectCollectionTest, FreeOperationsFreeAndDeleteOperationsOnlyDetach) {
  TCountedCollection collection;
  Fill(collection, {1, 2, 3, 4, 5, 6});
  // Frees 2 and closes the gap, leaving 1, 3, 4, 5, 6. Index 2 on the next line is therefore the
  // object 4.
  collection.AtFree(1);
  collection.FreeItem(collection.At(2));
  EXPECT_EQ(Freed, Numbers({2, 4}));
  EXPECT_EQ(Listed(collection), Numbers({1, 3, 5, 6}));

  TCounted* stranger = Keep(3);
  collection.FreeItem(stranger);  // no comparer: only the same object matches
  collection.DeleteItem(stranger);
  EXPECT_EQ(Listed(collection), Numbers({1, 3, 5, 6}));

  // Extract detaches the item and returns it, so ownership can be taken straight from the result.
  std::unique_ptr<TCounted> extracted(collection.Extract(collection.At(0)));
  std::unique_ptr<TCounted> removed(collection.At(0));
  // Remove returns the index the item had, or -1 when it is not held. The object stays alive in
  // between, so the second call works with a valid pointer.
  EXPECT_EQ(collection.Remove(removed.get()), 0);
  EXPECT_EQ(collection.Remove(removed.get()), -1);
  // The list is 5, 6 by now. Delete returns nothing, so the pointer has to be secured before the
  // call.
  std::unique_ptr<TCounted> deleted(collection.At(1));
  collection.Delete(1);
  EXPECT_EQ(Listed(collection), Numbers({5}));
  EXPECT_EQ(Freed, Numbers({2, 4}));

  collection.Add(New(7));
  // Only 5 and 7 are still held. The objects detached above belong to the test and do not appear
  // in the log.
  collection.FreeAll();
  EXPECT_EQ(collection.Count(), 0);
  EXPECT_EQ(Freed, Numbers({2, 4, 5, 7}));
}

TEST_F(ObjectCollectionTest, ObjectsOwnedElsewhereSurviveSortingAndDeleteAll) {
  {
    TCountedCollection collection(CompareNumbers);
    for (int number : {3, 1, 2}) collection.Insert(Keep(number));
    collection.Sort();
    EXPECT_EQ(Listed(collection), Numbers({1, 2, 3}));
    // Has to happen before the block ends: the collection's destructor would otherwise free
    // objects that Kept also owns. The untyped block below follows the same rule.
    collection.DeleteAll();
    EXPECT_EQ(collection.Count(), 0);
  }
  {
    TVarnikObjectCollection untyped;
    untyped.Add(Keep(4));
    untyped.DeleteAll();
  }
  EXPECT_TRUE(KeptFreed.empty());
  EXPECT_TRUE(Freed.empty());
}

TEST_F(ObjectCollectionTest, ComparerMatchesTheFirstEqualItemNotTheSameObject) {
  TCountedCollection collection(CompareNumbers);
  collection.Add(New(1, "a"));
  collection.Add(New(2, "b"));
  collection.Add(New(2, "c"));
  // Equal to "b" and "c" by number but never stored, so each match below goes through the
  // comparer.
  TCounted* probe = Keep(2);
  EXPECT_EQ(collection.IndexOf(probe), 1);
  collection.FreeItem(probe);  // frees "b", another object than the argument
  EXPECT_EQ(Freed, Numbers({2}));
  EXPECT_EQ(Names(collection), "ac");
  EXPECT_TRUE(KeptFreed.empty());
  // After "b" is freed, "c" stands at index 1. DeleteItem will only detach it, so the test takes
  // ownership here to avoid a leak.
  const std::unique_ptr<TCounted> detached(collection.At(1));
  collection.DeleteItem(probe);  // detaches "c"
  EXPECT_EQ(Names(collection), "a");
  EXPECT_EQ(collection.IndexOf(probe), -1);
  EXPECT_EQ(Freed, Numbers({2}));
}

TEST_F(ObjectCollectionTest, TruncateFreesFromTheEnd) {
  struct Case {
    int newCount;
    Numbers remaining;
    Numbers freed;
  };
  // A count at or above the present one changes nothing. Going down to 2 frees 4 before 3, the
  // reverse of the order in which the destructor works.
  const std::vector<Case> cases = {
      {5, {1, 2, 3, 4}, {}},
      {4, {1, 2, 3, 4}, {}},
      {2, {1, 2}, {4, 3}},
      {0, {}, {4, 3, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.newCount);
    // The collection of the previous round has logged its remaining objects on destruction, which
    // must not count for this row.
    Freed.clear();
    TCountedCollection collection;
    Fill(collection, {1, 2, 3, 4});
    collection.Truncate(c.newCount);
    EXPECT_EQ(Listed(collection), c.remaining);
    EXPECT_EQ(Freed, c.freed);
  }
}

TEST_F(ObjectCollectionTest, TruncateToANegativeCountFreesEverythingThenRaises) {
  TCountedCollection typed;
  Fill(typed, {1, 2});
  // The items are already gone when the exception arrives, so a caller that catches it finds an
  // empty collection and not the old one.
  EXPECT_THROW(typed.Truncate(-1), std::out_of_range);
  EXPECT_EQ(typed.Count(), 0);
  TVarnikObjectCollection untyped;
  untyped.Add(New(3));
  EXPECT_THROW(untyped.Truncate(-5), std::out_of_range);
  EXPECT_EQ(untyped.Count(), 0);
  EXPECT_EQ(Freed, Numbers({2, 1, 3}));
}

TEST_F(ObjectCollectionTest, AtInsertPlacesBeforeTheIndexAndAppendsAtCount) {
  TCountedCollection collection;
  Fill(collection, {1, 2});
  // The indexes refer to the list as it is at each call: 1, 2, 4 after this line, then 0, 1, 2, 4,
  // so that index 3 puts the last one before the 4.
  collection.AtInsert(2, New(4));
  collection.AtInsert(0, New(0));
  collection.AtInsert(3, New(3));
  EXPECT_EQ(Listed(collection), Numbers({0, 1, 2, 3, 4}));
}

TEST_F(ObjectCollectionTest, RangeErrorsLeaveTheTypedListUnchanged) {
  TCountedCollection collection;
  Fill(collection, {1, 2});
  // Owned by the fixture because a refused AtInsert does not take the object over; one made by New
  // would leak.
  TCounted* outsider = Keep(9);
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"At(-1)", [&] { collection.At(-1); }},
      {"At(Count)", [&] { collection.At(2); }},
      {"AtInsert(-1)", [&] { collection.AtInsert(-1, outsider); }},
      {"AtInsert(Count+1)", [&] { collection.AtInsert(3, outsider); }},
      {"AtFree(-1)", [&] { collection.AtFree(-1); }},
      {"AtFree(Count)", [&] { collection.AtFree(2); }},
      {"Delete(Count)", [&] { collection.Delete(2); }},
  };
  // Count is 2 here, which makes 2 one past the end for access but still valid for AtInsert; there
  // only 3 is out of range.
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    EXPECT_THROW(call(), std::out_of_range);
    EXPECT_EQ(Listed(collection), Numbers({1, 2}));
  }
  EXPECT_TRUE(Freed.empty());
}

TEST_F(ObjectCollectionTest, SortedInsertGoesBehindEqualItems) {
  TCountedSorted collection(CompareNumbers);
  int index = -1;
  // On an empty collection the position is 0.
  collection.SearchInsertIndex(Keep(5), index);
  EXPECT_EQ(index, 0);

  collection.Insert(New(2, "b"));
  collection.Insert(New(3, "d"));
  collection.Insert(New(1, "a"));
  collection.Insert(New(2, "c"));
  EXPECT_EQ(Names(collection), "abcd");
  TCounted* third = New(2, "x");
  // The search only reports a position and inserts nothing. Among a, b, c, d the last equal item
  // is "c" at index 2, so the new one belongs at 3. Equal items thus keep the order of their
  // insertion.
  collection.SearchInsertIndex(third, index);
  EXPECT_EQ(index, 3);
  collection.Insert(third);
  EXPECT_EQ(Names(collection), "abcxd");
  collection.Insert(New(0, "0"));
  collection.Insert(New(9, "9"));
  EXPECT_EQ(Names(collection), "0abcxd9");
}

// Insert of the sorted variant asks the overridable search for its position.
struct TInsertFirst : TCountedSorted {
  TInsertFirst() : TCountedSorted(CompareNumbers) {}
  // Always the front, a place that the comparer would not choose for the 3 inserted in the test
  // below.
  void SearchInsertIndex(const TCounted*, int& index) const override { index = 0; }
};

TEST_F(ObjectCollectionTest, SortedInsertUsesTheOverriddenSearch) {
  TInsertFirst collection;
  // Fill uses Add, which does not ask the search; otherwise the list would start as 2, 1.
  Fill(collection, {1, 2});
  collection.Insert(New(3));
  EXPECT_EQ(Listed(collection), Numbers({3, 1, 2}));
}

TEST_F(ObjectCollectionTest, SortAndBinarySearchWithOwnOrGivenComparer) {
  TCountedCollection collection(CompareNumbers);
  Fill(collection, {30, 10, 20, 20, 40});
  collection.Sort();
  EXPECT_EQ(Listed(collection), Numbers({10, 20, 20, 30, 40}));

  struct Case {
    int wanted;
    bool found;
    int index;
  };
  // Against 10, 20, 20, 30, 40 a hit gives the first of equal items, so 20 is found at 1. A miss
  // gives the place where the item would go: 3 for 25, and Count, here 5, for 50.
  for (const Case& c : std::vector<Case>{{20, true, 1}, {10, true, 0}, {25, false, 3}, {5, false, 0}, {50, false, 5}}) {
    SCOPED_TRACE(c.wanted);
    int index = -1;
    EXPECT_EQ(collection.BinarySearch(Keep(c.wanted), index), c.found);
    EXPECT_EQ(index, c.index);
  }

  const auto descending = [](const TCounted* a, const TCounted* b) { return b->Number - a->Number; };
  // A comparer given to the call takes precedence over the collection's own.
  collection.Sort(descending);
  EXPECT_EQ(Listed(collection), Numbers({40, 30, 20, 20, 10}));
  int index = -1;
  // The search has to use the order the list is sorted in. The collection's own comparer is
  // ascending and would lead the search in the wrong direction here.
  EXPECT_TRUE(collection.BinarySearch(Keep(30), index, descending));
  EXPECT_EQ(index, 1);

  // Two items, so that sorting really has to compare. Calling the empty comparer raises
  // std::bad_function_call, and the order stays as it was.
  TCountedCollection withoutComparer;
  Fill(withoutComparer, {2, 1});
  EXPECT_THROW(withoutComparer.Sort(), std::bad_function_call);
  EXPECT_THROW(withoutComparer.BinarySearch(Keep(1), index), std::bad_function_call);
  EXPECT_EQ(Listed(withoutComparer), Numbers({2, 1}));
}

TEST_F(ObjectCollectionTest, UntypedCollectionMatchesByIdentityAndOwnsItsItems) {
  std::unique_ptr<TObject> detached;
  {
    TVarnikObjectCollection collection;
    collection.Add(New(1));
    collection.Insert(New(2));
    collection.AtInsert(0, New(0));
    // Has the same number as a stored item but is another object. There is no comparer here, so
    // the lookup, the free and the detach all pass it by.
    TCounted* twin = Keep(1);
    EXPECT_EQ(collection.IndexOf(twin), -1);
    EXPECT_EQ(collection.IndexOf(collection.At(2)), 2);
    collection.FreeItem(twin);
    collection.DeleteItem(twin);
    EXPECT_EQ(Listed(collection), Numbers({0, 1, 2}));

    // Secured before AtDelete, which detaches without freeing. AtFree then takes 0, leaving 2, and
    // the 3 added afterwards is freed behind it when the block ends.
    detached.reset(collection.At(1));
    collection.AtDelete(1);
    collection.AtFree(0);
    EXPECT_EQ(Freed, Numbers({0}));
    EXPECT_EQ(Listed(collection), Numbers({2}));
    collection.Add(New(3));
  }
  EXPECT_EQ(Freed, Numbers({0, 2, 3}));
  EXPECT_TRUE(KeptFreed.empty());
}

TEST_F(ObjectCollectionTest, UntypedMoveAndExchangeShiftEntries) {
  struct Case {
    int cur;
    int target;
    Numbers expected;
  };
  // The target is the index the item has after the move. From 0 to 3, the items 1, 2 and 3 shift
  // down by one; from 4 to 1, they shift up.
  const std::vector<Case> moves = {
      {0, 3, {1, 2, 3, 0, 4}},
      {4, 1, {0, 4, 1, 2, 3}},
      {2, 2, {0, 1, 2, 3, 4}},
      {3, 4, {0, 1, 2, 4, 3}},
  };
  for (const auto& c : moves) {
    SCOPED_TRACE(std::to_string(c.cur) + "->" + std::to_string(c.target));
    TVarnikObjectCollection collection;
    Fill(collection, {0, 1, 2, 3, 4});
    collection.Move(c.cur, c.target);
    EXPECT_EQ(Listed(collection), c.expected);
  }
  TVarnikObjectCollection collection;
  Fill(collection, {0, 1, 2});
  collection.Exchange(0, 2);
  EXPECT_EQ(Listed(collection), Numbers({2, 1, 0}));
}

TEST_F(ObjectCollectionTest, RangeErrorsLeaveTheUntypedListUnchanged) {
  TVarnikObjectCollection collection;
  Fill(collection, {1, 2});
  TCounted* outsider = Keep(9);
  // Both indexes are checked before anything changes. Count is not a valid target for Move,
  // although AtInsert accepts it, since moving does not lengthen the list.
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"At(Count)", [&] { collection.At(2); }},
      {"AtInsert(-1)", [&] { collection.AtInsert(-1, outsider); }},
      {"AtInsert(Count+1)", [&] { collection.AtInsert(3, outsider); }},
      {"AtDelete(-1)", [&] { collection.AtDelete(-1); }},
      {"AtFree(Count)", [&] { collection.AtFree(2); }},
      {"Exchange(0,Count)", [&] { collection.Exchange(0, 2); }},
      {"Exchange(-1,0)", [&] { collection.Exchange(-1, 0); }},
      {"Move(0,Count)", [&] { collection.Move(0, 2); }},
      {"Move(-1,1)", [&] { collection.Move(-1, 1); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    EXPECT_THROW(call(), std::out_of_range);
    EXPECT_EQ(Listed(collection), Numbers({1, 2}));
  }
  EXPECT_TRUE(Freed.empty());
}

}  // namespace
