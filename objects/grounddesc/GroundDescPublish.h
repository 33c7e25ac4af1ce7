// The published properties of the ground-description classes: each names its exported items
// by ident, in the order of the export.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "core/model/ClassJson.h"
#include "core/model/Varnik.h"

namespace varnik {

struct TGroundDescPublishedItem {
  std::string_view Name;
  std::int32_t Ident = 0;
  TPublishedType Type = TPublishedType::Text;
};

// Adds one published property per item: a value read by ident, or the child object of that
// ident (null while the child does not exist).
void PublishGroundDescItems(const TG_Varnik& AObject, TPublishedProperties& AProperties,
                            std::initializer_list<TGroundDescPublishedItem> AItems);

}  // namespace varnik
