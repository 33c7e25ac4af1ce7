// The files of service/resources built into the library (generated at build time).
#pragma once

#include <cstddef>
#include <string_view>

namespace varnik {

struct TEmbeddedResource {
  std::string_view Name;
  std::string_view Data;
};

extern const TEmbeddedResource kEmbeddedResources[];
extern const std::size_t kEmbeddedResourceCount;

}  // namespace varnik
