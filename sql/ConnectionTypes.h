// Why a database connection is valid or not.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

enum TVDO_ValidDatabase : std::uint8_t {
  vdoValidDB_IsValid, vdoValidDB_ConStrEmpty, vdoValidDB_FileNotFound
};

}  // namespace varnik
