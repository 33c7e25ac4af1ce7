// The sign library that new sign references name: the built-in one until the sign registry
// chooses the user's library at start-up.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// The built-in sign and symbol table; the sign registry replaces the process-wide name at
// start-up by the user's library and falls back to this one.
inline constexpr std::string_view BuiltInSignLibrary = "VARNDEF";
std::string DefaultSignLibrary();
void SetDefaultSignLibrary(std::string_view library);

}  // namespace varnik
