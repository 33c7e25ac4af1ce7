// The owner prefix of the table names in the SQL texts of a single query's template, for
// databases whose tables belong to a schema owner.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// Every occurrence of a table name in ASQL (ASCII case ignored) gets ADBOwner in front (the owner
// carries its own separator). A name that begins with another listed name is covered by that one.
// A name already beginning with the owner, and an occurrence the owner already precedes, stay as
// they are: schema-qualified names must not come out with the owner twice.
std::string AddDBOwnerNames(std::string_view ADBOwner, const std::vector<std::string>& ATableNames,
                            std::string_view ASQL);

}  // namespace varnik
