// Stored ordinals of the enumerations of charts and time lines, and the byte form of their
// sets.
#include "charts/ChartTypes.h"
#include "charts/TimeLineTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(ChartTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(tiaxrt_weeks, 9),
      ORD(gdtDurovN, 15),
      ORD(cft_Exponential2, 7),
  });
}

TEST(ChartTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TGDTimeLineSerieTypeSet, gdtlsCheckedFixedLine, 6, 1),
  });
}

TEST(ChartTypes, ReadingIgnoresBitsBeyondTheMembers) {
  const Bytes full6{0xFF};
  const auto series = TGDTimeLineSerieTypeSet::FromBytes(full6.data(), full6.size());
  EXPECT_EQ(series.Count(), 6u);
  EXPECT_EQ(series.ToBytes(), Bytes{0x3F});
}
