// Stored ordinals of the log columns' enumerations and the size of the option sets of log
// columns and object frames.
#include "drawings/DrawingTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(DrawingTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TClassConnectOptions, frclco_KeepFrameQueryParams, 2, 1),
  });
}

TEST(DrawingTypes, EnumerationsKeepTheirStoredOrdinals) {
  ExpectOrdinals({
      ORD(scuf_cmcm, 0), ORD(scuf_mft, 3), ORD(scuf_ignore, 4),
      ORD(dlogsst_data, 0), ORD(dlogsst_query, 1),
      ORD(dlogsl_unique, 0), ORD(dlogsl_merge, 1),
      ORD(dlogdt_Borhole, 0), ORD(dlogdt_table, 1),
      ORD(dlogtt_table, 0), ORD(dlogtt_roundrectangle, 2), ORD(dlogtt_circle, 3),
      ORD(slcft_empty, 0), ORD(slcft_vudero, 2), ORD(slcft_z1, 6), ORD(slcft_sep3, 9), ORD(slcft_me, 10),
      ORD(slcft_OENB4400, 11), ORD(slcft_ENISO002, 12),
  });
}
