// Options of the database model: registering object types and asking for a project.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

#include "core/util/EnumSet.h"

namespace varnik {

enum TObjectTypeRegisterOption : std::uint8_t {
  otrop_MustExist, otrop_WithoutLoadingDictionaries, otrop_LoadTabsDictionaries
};
using TObjectTypeRegisterOptions = TEnumSet<TObjectTypeRegisterOption, 3>;

enum TProjectNeedOption : std::uint8_t { prnop_AllowChooseDB };
using TProjectNeedOptions = TEnumSet<TProjectNeedOption, 1>;

}  // namespace varnik
