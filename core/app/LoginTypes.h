// Where a user logs in from.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TLoginType : std::uint8_t { nt_DesktopLogin, nt_WebLogin };

}  // namespace varnik
