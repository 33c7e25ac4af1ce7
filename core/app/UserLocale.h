// The user's language as the platform gives it. The server has no Windows locale: the
// POSIX locale variables stand in, mapped to the Windows primary language IDs the message
// lookup expects.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnik {

// Primary language ID of a POSIX locale name ("de_DE.UTF-8" gives 7); 0 when unknown.
std::int32_t PrimaryLanguageIDOfLocaleName(std::string_view localeName);

// From LC_ALL, LC_MESSAGES, then LANG (the first that is set and not empty).
std::int32_t UserPrimaryLanguageID();

}  // namespace varnik
