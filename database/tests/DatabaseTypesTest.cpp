// Stored size of the option sets of the database model.
#include "database/model/DatabaseTypes.h"

#include "core/tests/support/StoredOrdinals.h"

#include <gtest/gtest.h>

using namespace varnik;

TEST(DatabaseTypes, SetTypesCoverEveryMemberInTheirStoredSize) {
  ExpectSetSizes({
      SET_ROW(TObjectTypeRegisterOptions, otrop_LoadTabsDictionaries, 3, 1),
      SET_ROW(TProjectNeedOptions, prnop_AllowChooseDB, 1, 1),
  });
}
