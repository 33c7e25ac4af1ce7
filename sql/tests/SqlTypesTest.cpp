// Stored ordinals of the document-store kinds and the byte form of their sets.
#include "sql/DocumentTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(SqlTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(AdcTet_InvId, 6),
      ORD(zo_uncompressedOnly, 2),
  });
}

TEST(SqlTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TADCObjectNodes, adcn_Measurementpoint, 5, 1),
  });
}
