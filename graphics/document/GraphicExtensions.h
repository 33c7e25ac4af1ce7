// The graphic's extension configuration (item 11), read through the layout configuration once it
// is registered; until then a graphic has an empty configuration.
#pragma once

#include <optional>
#include <string>

namespace varnik {

class TGClass_Graphic;

// The layout overview's object condition (empty admits every object); none without an overview
// configuration.
std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic& AGraphic);

}  // namespace varnik
