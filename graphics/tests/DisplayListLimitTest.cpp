// The bound of one display list: the primitive beyond it, and every later one, raises the limit's
// error and records nothing; a finished list starts the count again.
#include "graphics/device/DisplayList.h"

#include <gtest/gtest.h>

#include <string>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

using namespace varnik;

namespace {

// Puts the real limit back whatever a test does.
class DisplayListLimit : public ::testing::Test {
 protected:
  void TearDown() override { SetMaxDisplayListPrimitivesForTest(0); }
};

std::uint16_t ErrorOfRectangle(TRecordingContext& DC) {
  try {
    DC.Rectangle(0, 0, 10, 10);
  } catch (const EVarnikError& error) {
    return error.GDError();
  }
  return 0;
}

TEST_F(DisplayListLimit, IsTwiceTheSignFillCellsAndTestsLowerIt) {
  EXPECT_EQ(kMaxDisplayListPrimitives, 8'388'608u);
  EXPECT_EQ(SetMaxDisplayListPrimitivesForTest(5), 0u);
  EXPECT_EQ(SetMaxDisplayListPrimitivesForTest(0), 5u);
}

TEST_F(DisplayListLimit, ThePrimitiveBeyondItAndEveryLaterOneRaises) {
  SetMaxDisplayListPrimitivesForTest(5);
  TRecordingContext dc(100, 100);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ErrorOfRectangle(dc), 0) << i;
  EXPECT_EQ(ErrorOfRectangle(dc), kMsgDisplayListFull);
  EXPECT_EQ(ErrorOfRectangle(dc), kMsgDisplayListFull);
  // Every kind of primitive is counted, not only figures.
  EXPECT_THROW(dc.SetPixels(std::vector<TPoint32>{{1, 1}}, 0), EVarnikError);
  EXPECT_EQ(dc.Finish()->Primitives().size(), 5u);
  // The next list of the same context records again.
  EXPECT_EQ(ErrorOfRectangle(dc), 0);
}

TEST_F(DisplayListLimit, TheErrorNamesTheLimit) {
  const TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  SetMaxDisplayListPrimitivesForTest(3);
  TRecordingContext dc;
  for (int i = 0; i < 3; ++i) dc.LineTo(i, i);
  try {
    dc.LineTo(9, 9);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.Message(),
              "The drawing of the page holds more than 3 primitives: an element draws too much, often over a "
              "stored size far beyond the page.");
  }
}

TEST_F(DisplayListLimit, APageOfTenThousandElementsRecordsAsBefore) {
  TRecordingContext dc(2100, 2970);
  for (int i = 0; i < 10'000; ++i) {
    dc.SelectBrush(CreateBrush({BS_HATCHED, 0x00FF00, i % 6, {}}));
    dc.Rectangle(i % 2000, i % 2900, i % 2000 + 50, i % 2900 + 50);
    dc.Rectangle(i % 2000, i % 2900, i % 2000 + 50, i % 2900 + 50);
    dc.Rectangle(i % 2000, i % 2900, i % 2000 + 50, i % 2900 + 50);
  }
  EXPECT_EQ(dc.Finish()->Primitives().size(), 30'000u);
}

}  // namespace
