// Duplicate control, free-ID searches and statistics of the value lists.
#include "core/model/ValueCollections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace varnik;

namespace {

// Ignores what Add returns, so a refused value is simply absent from the result. Duplicates are
// allowed by default, which lets cases such as {1, 1, 2} through.
template <class C, class V>
C Make(const std::vector<V>& values, bool duplicates = true) {
  C collection(duplicates);
  for (V value : values) collection.Add(value);
  return collection;
}

template <class C>
auto Listed(const C& collection) {
  // The parentheses matter: braces would deduce a vector holding the two iterators instead of the
  // elements.
  return std::vector(collection.begin(), collection.end());
}

using Ints = std::vector<int32_t>;
using Reals = std::vector<double>;

TEST(IntegerCollection, DuplicatesAreRefusedOnlyWhenSwitchedOff) {
  TVarnikIntegerCollection unique(false);
  EXPECT_TRUE(unique.Add(3));
  EXPECT_TRUE(unique.Add(-3));
  EXPECT_FALSE(unique.Add(3));
  // The refused 3 leaves the list as it was, and the values stay in the order they were added.
  EXPECT_EQ(Listed(unique), Ints({3, -3}));

  TVarnikIntegerCollection any;
  EXPECT_TRUE(any.Duplicates());
  EXPECT_TRUE(any.Add(3));
  EXPECT_TRUE(any.Add(3));
  EXPECT_EQ(any.Count(), 2);
  EXPECT_EQ(any[1], 3);
  // With two values, 2 is the first index past the end; it throws instead of reading beyond the
  // list.
  EXPECT_THROW(any[2], std::out_of_range);
}

TEST(IntegerCollection, FreeValuesAreFoundInTheSortedList) {
  struct Case {
    Ints values;
    int32_t firstFree;
    int32_t nextFree;
  };
  // The first free value is the smallest one from 1 upwards that is not in the list, the next free
  // value the largest plus 1. {4, 0, 1, 2} sorts to 0, 1, 2, 4, giving 3 and 5. Repeated values
  // count once, 0 does not shift the start, and an empty list gives 1 for both.
  const std::vector<Case> cases = {
      {{1, 2, 4}, 3, 5},
      {{2, 3}, 1, 4},
      {{1, 1, 2}, 3, 3},
      {{}, 1, 1},
      {{4, 0, 1, 2}, 3, 5},
      {{3, 1, 2}, 4, 4},
      {{0}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    auto collection = Make<TVarnikIntegerCollection>(c.values);
    EXPECT_EQ(collection.GetFirstFreeValue(), c.firstFree);
    EXPECT_EQ(collection.GetNextFreeValue(), c.nextFree);
  }
}

TEST(IntegerCollection, FreeValueSearchLeavesTheListSorted) {
  auto collection = Make<TVarnikIntegerCollection>(Ints{4, 2, 1});
  // Called only for its side effect: the search reorders the list for good, so the order of
  // insertion is lost afterwards.
  collection.GetFirstFreeValue();
  EXPECT_EQ(Listed(collection), Ints({1, 2, 4}));
}

TEST(IntegerCollection, GetAsStringJoinsInListOrder) {
  struct Case {
    Ints values;
    char32_t delimiter;
    std::string expected;
  };
  // Joining does not sort: 3, 10, 7 stays as added. The delimiter is a code point written as UTF-8
  // and stands only between values, so an empty list gives an empty text.
  const std::vector<Case> cases = {
      {{3, 10, 7}, U';', "3;10;7"},
      {{}, U';', ""},
      {{-5}, U',', "-5"},
      {{1, 2}, U'ä', "1ä2"},
      {{std::numeric_limits<int32_t>::min(), 0}, U'|', "-2147483648|0"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Make<TVarnikIntegerCollection>(c.values).GetAsString(c.delimiter), c.expected);
}

TEST(RealCollection, DuplicatesGoByBitPatternAndNaNIsAlwaysRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  TVarnikRealCollection unique(false);
  EXPECT_TRUE(unique.Add(1.5));
  EXPECT_FALSE(unique.Add(1.5));
  EXPECT_TRUE(unique.Add(0.0));
  // 0.0 and -0.0 compare equal but differ in their sign bit, so both are accepted once.
  EXPECT_TRUE(unique.Add(-0.0));
  EXPECT_FALSE(unique.Add(-0.0));
  EXPECT_FALSE(unique.Add(nan));
  EXPECT_EQ(unique.Count(), 3);
  // EXPECT_EQ could not tell -0.0 from 0.0, so the sign bit is checked.
  EXPECT_TRUE(std::signbit(unique[2]));

  TVarnikRealCollection any;
  EXPECT_TRUE(any.Add(1.5));
  EXPECT_TRUE(any.Add(1.5));
  // NaN is refused even where duplicates are allowed.
  EXPECT_FALSE(any.Add(nan));
  EXPECT_EQ(any.Count(), 2);
}

TEST(RealCollection, MedianSortsInPlace) {
  struct Case {
    Reals values;
    double median;
  };
  // An even count takes the mean of the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4, giving
  // (2 + 3) / 2 = 2.5. An empty list gives 0.0, the same as {-1, 1}, so the result alone does not
  // reveal emptiness.
  const std::vector<Case> cases = {
      {{}, 0.0},
      {{7.5}, 7.5},
      {{4, 1, 3}, 3.0},
      {{4, 1, 3, 2}, 2.5},
      {{-1, 1}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values));
    EXPECT_DOUBLE_EQ(Make<TVarnikRealCollection>(c.values).Median(), c.median);
  }
  auto collection = Make<TVarnikRealCollection>(Reals{4, 1, 3});
  collection.Median();
  EXPECT_EQ(Listed(collection), Reals({1, 3, 4}));
}

TEST(RealCollection, PercentileClampsTheRankToTheList) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    Reals values;
    double percent;
    double expected;
  };
  // Listed in descending order, so a rank taken without sorting first would give wrong values.
  const Reals tens = {50, 40, 30, 20, 10};
  // x is Count * percent / 100. A whole x between 0 and Count averages two neighbours, any other
  // is rounded, halves going to the even rank: 2.5 and 1.5 both give 2. For 99 percent x = 4.95
  // rounds to 5. A percentage outside 0 to 100, NaN or an empty list gives 0.0.
  const std::vector<Case> cases = {
      {tens, 50, 20},   // x = 2.5 rounds to 2
      {tens, 40, 25},   // x = 2: mean of the 2nd and 3rd
      {tens, 10, 10},   // x = 0.5 rounds to 0, clamped to rank 1
      {tens, 100, 50},  // x = Count: the maximum
      {tens, 0, 10},    // x = 0: the minimum
      {tens, 30, 20},   // x = 1.5 rounds to 2
      {tens, 70, 40},   // x = 3.5 rounds to 4
      {tens, 80, 45},   // x = 4: mean of the 4th and 5th
      {tens, 99, 50},
      {tens, 101, 0.0},
      {tens, -1, 0.0},
      {tens, nan, 0.0},
      {{}, 50, 0.0},
      {{7}, 50, 7},
      {{7}, 0, 7},
      {{7}, 100, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.values) + " " + std::to_string(c.percent));
    EXPECT_DOUBLE_EQ(Make<TVarnikRealCollection>(c.values).Percentile(c.percent), c.expected);
  }
  auto collection = Make<TVarnikRealCollection>(tens);
  // Like Median, Percentile leaves the collection itself sorted.
  collection.Percentile(50);
  EXPECT_EQ(Listed(collection), Reals({10, 20, 30, 40, 50}));
}

}  // namespace
