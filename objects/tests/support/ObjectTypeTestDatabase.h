// Opening a closed test database with one object type registered from the test's own
// definitions, as the object tests that write and read stored objects need it.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

// Opens the database, prepares its system tables and registers AType from ASource with its
// tables. The registration answers false also where the database already held the type, so it
// is asserted only where a test asks for it.
inline void OpenWithObjectType(TGClass_Database& database, std::string_view AType,
                               const TGClass_ObjectTypeDefinitions& ASource, bool AAssertRegistered = false) {
  ASSERT_TRUE(database.VarnikOpen(true, "", true));
  database.STRUCTURE_PrepareDatabase();
  TObjectTypeRegisterOptions options;
  options.Include(otrop_WithoutLoadingDictionaries);
  const bool registered = database.OBJECTTYPE_Register(AType, &ASource, options, {}, {});
  if (AAssertRegistered) {
    ASSERT_TRUE(registered);
  }
  database.OBJECTTYPE_CheckObjectTypeLOCTables(AType);
}

}  // namespace varnik
