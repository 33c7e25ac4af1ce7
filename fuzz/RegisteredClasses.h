// What the targets over the real classes share: the server's whole registration, made once per
// process, and the class IDs served by a real class (not by a pass-through placeholder).
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/model/Varnik.h"
#include "core/util/LogSink.h"
#include "service/ServerRegistration.h"

namespace varnik {

// Every real class that can be made, by ascending class ID, the server's registration run first. The log is
// silenced afterwards: a fuzzed load may warn on every input.
inline const std::vector<std::uint16_t>& RealClassIDs() {
  static const std::vector<std::uint16_t> ids = [] {
    RegisterVarnikServer("VarnikFuzz");
    SetLogSink([](const std::string&) {});
    std::vector<std::uint16_t> found;
    const TG_ClassRegistry& registry = VarnikClassRegistry();
    for (const TClassIdEntry& entry : ClassIdTable()) {
      const TVarnikClass* cls = registry.GetVarnikClass(entry.ClassID);
      if (cls != nullptr && !cls->IsAbstract() &&
          dynamic_cast<const TPlaceholderClass*>(cls) == nullptr)
        found.push_back(entry.ClassID);
    }
    return found;
  }();
  return ids;
}

// The class the input's first two bytes name (little-endian), or 0 when none of the real ones.
inline std::uint16_t RealClassOfInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto classID = static_cast<std::uint16_t>(data[0] | (data[1] << 8));
  const std::vector<std::uint16_t>& ids = RealClassIDs();
  return std::binary_search(ids.begin(), ids.end(), classID) ? classID : 0;
}

// The registered name, for the line a finding prints.
inline const char* RealClassName(std::uint16_t classID) {
  return VarnikClassRegistry().FindEntry(classID)->VarnikClassName.c_str();
}

}  // namespace varnik
