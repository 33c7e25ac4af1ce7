// Stored size of the option sets of log columns and object frames.
#include "drawings/DrawingTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(DrawingTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TClassConnectOptions, frclco_KeepFrameQueryParams, 2, 1),
  });
}
