// The stored-path macro of the program-data folder, expanded outside a path property.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// Text with "$%VARNIKROOT$" replaced by the program-data folder (ignoring case), as a path
// property reads.
std::string ExpandProgramDataFolder(std::string_view text);

}  // namespace varnik
