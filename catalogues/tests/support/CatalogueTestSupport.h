// What the catalogue tests on an open database share: every catalogue class offered before the
// database fixture registers the classes, and one row written into a prefixed table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "database/model/Database.h"

namespace varnik {

struct TCatalogueClassesProvided {
  TCatalogueClassesProvided() {
    static const bool provided = [] {
      ProvideCatalogueClasses();
      return true;
    }();
    (void)provided;
  }
};

// One row into the database's prefixed table, values bound as :P1, :P2 ...
inline void InsertRow(TGClass_Database& database, std::string_view table, std::string_view columns,
                      std::vector<TVDOParam> values) {
  std::string marks;
  for (std::size_t i = 1; i <= values.size(); ++i) marks += (i > 1 ? ",:P" : ":P") + std::to_string(i);
  database.VDODatabase->VDO_ExecuteSQL(
      "INSERT INTO " + database.SQL_GetTableName(table) + " (" + std::string(columns) + ") VALUES (" + marks + ")",
      values);
}

}  // namespace varnik
