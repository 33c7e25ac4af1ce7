// The rows of a data-sequence value table of one object, deleted before the object's values are
// written again from its blobs.
#include <string>

#include "database/model/Database.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/SqlDialect.h"

namespace varnik {

void TGClass_Database::DATASEQ_DeleteSndData(std::string_view ATableDesc, std::string_view AProjectID,
                                             std::int32_t AObjectID) {
  TVDOBASDatabase& connection = *VDODatabase;
  // The descriptor comes from the object type's definitions: checked like any other name.
  const std::string table = CheckedSchemaTable(connection.ProviderType(), connection.DatabaseSettings().Schema(),
                                               VDO_GetPrefixTabName("LOC_" + std::string(ATableDesc)));
  connection.VDO_ExecuteSQL("DELETE FROM " + table + " WHERE PRJ_ID = :P1 AND LOCID = :P2",
                            {{"P1", std::string(AProjectID)}, {"P2", static_cast<std::int64_t>(AObjectID)}});
}

}  // namespace varnik
