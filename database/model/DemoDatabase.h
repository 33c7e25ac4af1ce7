// The demonstration database of the run command: a small SQLite product database made by the
// program itself on first start, so a new user can list databases and projects at once.
#pragma once

#include <string_view>

namespace varnik {

inline constexpr std::string_view kDemoDatabaseName = "VarnikDemo";

// Nothing (false) when the connection file kDemoDatabaseName + ".CON" exists. Otherwise the
// SQLite file in the program-data folder, its connection file (mode 0600) in the configuration
// folder, the system tables and two projects; true. A failure removes both files again and is
// raised. Needs the started core (the application configuration).
bool CreateDemoDatabase();

}  // namespace varnik
