// Enumerations of the legacy query classes, checked against their last member.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "legacy/stream/LegacyFields.h"

namespace varnik {

// An enumeration byte. The older releases only ever wrote declared ordinals; any other value
// is a damaged stream and would reach the converted query's switches unchecked.
template <typename E>
E ReadLegacyEnum(TSReader& reader, E last) {
  const std::uint8_t ordinal = reader.ReadByte();
  if (ordinal > static_cast<std::uint8_t>(last)) throw EVarnikError::CreateRes(kMsgBadBlock);
  return static_cast<E>(ordinal);
}


}  // namespace varnik
