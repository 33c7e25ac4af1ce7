// What the table lists and object-type queries of the definitions share with their callers: the
// registration kinds of investigation types, the table kinds a query reads, and the loaded
// layer-description configurations, which live above this layer and register here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/tables/TableKinds.h"

namespace varnik {

class TStringList;

// Where the measuring points of an investigation type are registered. Stored ordinals.
enum LTPRegType : std::uint8_t { rt_LOCREG, rt_FILREG, rt_PRBREG };

// The kinds a query can read: 1 to 10, 15, 16, 18 and 19. The query model uses the same set.
const TLTO_TabSet& QueryTabSet();

}  // namespace varnik
