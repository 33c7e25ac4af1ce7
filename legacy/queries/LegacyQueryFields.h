// Field readers shared by the legacy query classes: enumerations checked against their last
// member, nested objects checked against the class the field declares, the embedded header.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/model/LegacyStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {

// An enumeration byte. The older releases only ever wrote declared ordinals; any other value
// is a damaged stream and would reach the converted query's switches unchecked.
template <typename E>
E ReadLegacyEnum(TSReader& reader, E last) {
  const std::uint8_t ordinal = reader.ReadByte();
  if (ordinal > static_cast<std::uint8_t>(last)) throw EVarnikError::CreateRes(kMsgBadBlock);
  return static_cast<E>(ordinal);
}

// A nested object whose field declares class T (or a class derived from it); null for type
// code 0. A stored object of another class fails: the older readers cast it blindly.
template <typename T>
std::unique_ptr<T> GetLegacyObject(TSReader& reader) {
  std::unique_ptr<TSObject> object = reader.Get();
  if (!object) return nullptr;
  auto* typed = dynamic_cast<T*>(object.get());
  if (typed == nullptr) throw EVarnikError::CreateRes(kMsgBadBlock);
  object.release();
  return std::unique_ptr<T>(typed);
}

// The embedded header of a top-level class. The identifier text is read but not compared,
// so the versions are kept under the class's own identifier, where its nested classes look.
inline std::uint8_t ReadLegacyHeader(TSReader& reader, std::string_view identifier) {
  reader.ReadEmbeddedHeader();
  reader.SetLoadedVersion(identifier, reader.LoadVersionHi, reader.LoadVersionLo);
  return reader.LoadVersionHi;
}

}  // namespace varnik
