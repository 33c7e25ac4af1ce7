// The range legend: containment with the tolerant comparison, the first entry winning, the
// entries' names and their validity.
#include "drawings/legends/RangeLegend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {
namespace {

// Checks which legend entry holds a value, how an entry words its range and when that range counts
// as valid. The tests fill the fixture's collection with AddRange, and Found turns the answer of
// FindLegendItem into a position, so expectations are plain indexes. Cases run from tables; where
// a case needs the collection to itself, FreeAll empties it first.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct TRange {
  TRangeLegendItemComp MinState;
  double MinValue;
  TRangeLegendItemComp MaxState;
  double MaxValue;
};

class RangeLegendTest : public TDrawingTest {
 protected:
  RangeLegendTest() : TDrawingTest("range-legend") {}

  TGClass_RangeLegendItem& AddRange(const TRange& range) {
    auto* item = static_cast<TGClass_RangeLegendItem*>(
        FItems->AddClassToCollection(TGClass_RangeLegendItem::StaticVarnikClass()));
    item->SetMinState(range.MinState);
    item->SetMinValue(range.MinValue);
    item->SetMaxState(range.MaxState);
    item->SetMaxValue(range.MaxValue);
    return *item;
  }

  // The position of the entry that holds the value; -1 for none.
  std::int32_t Found(double value) const {
    // Position 0 is a real entry, so a miss needs a value of its own.
    const TGClass_RangeLegendItem* item = FItems->FindLegendItem(value);
    return item != nullptr ? item->CollectionIndex() : -1;
  }

  // The expected names and the error text are English literals, so the English table must be in
  // force while a test runs.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_RangeLegendItems> FItems = TG_Varnik::CreateRoot<TGClass_RangeLegendItems>();
};

TEST_F(RangeLegendTest, DefaultsMakeAHalfOpenRange) {
  const auto item = TG_Varnik::CreateRoot<TGClass_RangeLegendItem>();
  EXPECT_EQ(item->MinState(), trltc_Equal);
  EXPECT_EQ(item->MaxState(), trltc_notEqual);
  EXPECT_EQ(item->MinValue(), 0);
  EXPECT_EQ(item->MaxValue(), 0);
  ASSERT_NE(item->Sign(), nullptr);
  EXPECT_EQ(item->GetImageIndex(), 86);
  EXPECT_EQ(item->HelpClassID(), 6717);
  EXPECT_EQ(FItems->GetUserClassName(), "Legend");
  EXPECT_EQ(FItems->GetImageIndex(), 186);
}

TEST_F(RangeLegendTest, FirstContainingEntryWins) {
  EXPECT_EQ(FItems->FindLegendSign(5), nullptr);
  AddRange({trltc_Equal, 0, trltc_notEqual, 10});
  AddRange({trltc_Equal, 10, trltc_notEqual, 20});
  AddRange({trltc_no, 0, trltc_Equal, 30});
  AddRange({trltc_Equal, 5, trltc_Equal, 15});  // never reached below 30
  struct TCase {
    double Value;
    std::int32_t Entry;
  };
  const TCase cases[] = {
      {-1, 2}, {0, 0}, {9.999, 0}, {10, 1},
      // Within the comparison's resolution 10 and 20 are the bounds themselves.
      {10 - 1e-12, 1}, {20 - 1e-12, 2}, {19.99, 1}, {30, 2}, {30.5, -1},
      // NaN fails every lower bound and passes an upper one.
      {kNaN, 2},
  };
  // For 20 - 1e-12 a plain comparison would choose entry 1. The tolerant one takes the value as
  // 20, which that entry's excluded upper bound refuses; entry 2 has no lower bound and reaches
  // 30, so it answers. 19.99 is far enough from 20 to stay in entry 1.
  for (const TCase& c : cases) EXPECT_EQ(Found(c.Value), c.Entry) << c.Value;
  EXPECT_EQ(FItems->FindLegendSign(10), static_cast<TGClass_RangeLegendItem*>(FItems->CollectionItemClass(1))->Sign());
}

TEST_F(RangeLegendTest, ContainmentByBoundKinds) {
  struct TCase {
    TRange Range;
    double Value;
    bool Contained;
  };
  // The value beside trltc_no is ignored, so a range with two such bounds holds even -1e300.
  // Bounds in the wrong order, 5 to 1, hold nothing: 3 already fails the lower one.
  const TCase cases[] = {
      {{trltc_notEqual, 1, trltc_no, 0}, 1, false},     {{trltc_notEqual, 1, trltc_no, 0}, 1.1, true},
      {{trltc_Equal, 1, trltc_no, 0}, 1, true},         {{trltc_Equal, 1, trltc_no, 0}, 0.9, false},
      {{trltc_no, 0, trltc_notEqual, 1}, 1, false},     {{trltc_no, 0, trltc_Equal, 1}, 1, true},
      {{trltc_no, 0, trltc_no, 0}, kNaN, true},         {{trltc_no, 0, trltc_no, 0}, -1e300, true},
      {{trltc_Equal, 5, trltc_Equal, 1}, 3, false},     {{trltc_Equal, 1, trltc_no, 0}, kNaN, false},
      {{trltc_no, 0, trltc_notEqual, -1e300}, kNaN, true},
  };
  for (const TCase& c : cases) {
    // The new range has to be the only entry, because the check below expects it at position 0.
    FItems->FreeAll();
    AddRange(c.Range);
    EXPECT_EQ(Found(c.Value) == 0, c.Contained) << c.Range.MinState << " " << c.Range.MinValue << " "
                                                << c.Range.MaxState << " " << c.Range.MaxValue << " " << c.Value;
  }
}

TEST_F(RangeLegendTest, NamesAndValidity) {
  struct TCase {
    TRange Range;
    const char* Name;
    bool Valid;
  };
  // Equal bounds are refused only when both are in use: 2 to 2 is invalid, while an unused lower 2
  // beside "<= 2" is accepted. Equality is tolerant here too, so 2 and 2 + 1e-13 count as the same
  // although the name prints the difference. The order of the bounds is not part of validity: 5 to
  // 1 passes.
  const TCase cases[] = {
      {{trltc_notEqual, 1.5, trltc_no, 0}, "> 1.5", true},
      {{trltc_Equal, 0, trltc_notEqual, 10}, ">= 0  And  < 10", true},
      {{trltc_no, 0, trltc_Equal, 0.25}, "<= 0.25", true},
      {{trltc_no, 3, trltc_no, 3}, "", false},
      {{trltc_Equal, 2, trltc_notEqual, 2}, ">= 2  And  < 2", false},
      {{trltc_notEqual, 2, trltc_Equal, 2 + 1e-13}, "> 2  And  <= 2.0000000000001", false},
      {{trltc_Equal, 5, trltc_Equal, 1}, ">= 5  And  <= 1", true},
      {{trltc_no, 2, trltc_Equal, 2}, "<= 2", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    FItems->FreeAll();
    TGClass_RangeLegendItem& item = AddRange(c.Range);
    EXPECT_EQ(item.GetUserClassName(), c.Name);
    TTG_ValidInfo info;
    EXPECT_EQ(item.ClassIsValid(&item, info), c.Valid);
    EXPECT_EQ(info.IsValid, c.Valid);
    EXPECT_EQ(info.ErrorMessage, c.Valid ? "" : "The specification of the range of values is incorrect.");
  }
}

}  // namespace
}  // namespace varnik
