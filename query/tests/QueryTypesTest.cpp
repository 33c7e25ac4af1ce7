// Stored ordinals of the query model's enumerations and the byte form of their sets.
#include "query/QueryTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

// These ordinals are written into stored data, so a member inserted before gqgqt_AllObjectsReplace
// would move it from 9 to 10 and give queries already saved another meaning. A member added to a
// set type's enumeration changes its row below.
TEST(QueryTypes, OrdinalsAreTheStoredOnes) {
  ExpectOrdinals({
      ORD(gqgqt_AllObjectsReplace, 9),
  });
}

TEST(QueryTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TBuildQueryTemplateOptions, bqtop_AddUserSQL, 5, 1),
      SET_ROW(TGQ_QueryResultTypes, gqqrt_mes, 2, 1),
      SET_ROW(TGQ_DetectTableStructureOptions, dtsopt_DetectVarnikTablesOnly, 3, 1),
      SET_ROW(TGQ_QueryBuildSQLOptions, qbusqlo_NoDistinct, 4, 1),
      SET_ROW(TGQ_ParamsSourceOptions, tsqps_DisableDialog, 3, 1),
      SET_ROW(TGQResultObjectTypes, tmofot_mespoint, 2, 1),
  });
}
