// The header check of a file kind's class stream: a newer major or minor version raises 1627,
// another identifier 1633.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"

namespace varnik {

// The offset of the major version byte behind the identifier; 0 when it is not in the stream.
inline std::size_t StreamVersionOffset(const std::vector<std::uint8_t>& bytes, const std::string& identifier) {
  const auto at = std::search(bytes.begin(), bytes.end(), identifier.begin(), identifier.end());
  if (at == bytes.end()) return 0;
  return static_cast<std::size_t>(at - bytes.begin()) + identifier.size();
}

// load reads the changed stream as the file kind is read (a stream load, a file load).
inline void ExpectStreamHeaderRefusals(const std::vector<std::uint8_t>& current, const std::string& identifier,
                                       const std::function<void(const std::vector<std::uint8_t>&)>& load) {
  const std::size_t version = StreamVersionOffset(current, identifier);
  ASSERT_NE(version, 0u) << identifier;
  struct TCase {
    const char* Name;
    std::size_t Offset;
    std::uint8_t Byte;
    std::uint16_t Error;
  };
  for (const TCase& c : {TCase{"newer major", version, static_cast<std::uint8_t>(current[version] + 1),
                               kMsgFileVersionTooHigh},
                         TCase{"newer minor", version + 1, static_cast<std::uint8_t>(current[version + 1] + 1),
                               kMsgFileVersionTooHigh},
                         TCase{"another identifier", version - 1, 'X', kMsgObjectTypeIsNot}}) {
    SCOPED_TRACE(c.Name);
    std::vector<std::uint8_t> changed = current;
    changed[c.Offset] = c.Byte;
    EXPECT_EQ(RaisedError([&] { load(changed); }).GDError(), c.Error);
  }
}

}  // namespace varnik
