// Table rows for the stored ordinals of enumerations and the stored size of their sets, and the
// check of a set's stored bytes; the type headers of every library are tested with them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace varnik {

struct OrdinalCase {
  const char* Name;
  long Actual;
  long Expected;
};
#define ORD(member, ordinal) OrdinalCase{#member, static_cast<long>(member), ordinal}

struct SetCase {
  const char* Name;
  std::size_t MemberCount;
  std::size_t LastPlusOne;
  std::size_t StoredSize;
  std::size_t ExpectedCount;
  std::size_t ExpectedStoredSize;
};
#define SET_ROW(set, lastMember, count, bytes)                                                   \
  SetCase{#set, set::MemberCount, static_cast<std::size_t>(lastMember) + 1u, set::StoredSize, \
          count, bytes}

using Bytes = std::vector<std::uint8_t>;

inline void ExpectOrdinals(const std::vector<OrdinalCase>& cases) {
  for (const OrdinalCase& c : cases) EXPECT_EQ(c.Actual, c.Expected) << c.Name;
}

inline void ExpectSetSizes(const std::vector<SetCase>& cases) {
  for (const SetCase& c : cases) {
    EXPECT_EQ(c.MemberCount, c.ExpectedCount) << c.Name;
    EXPECT_EQ(c.LastPlusOne, c.ExpectedCount) << c.Name;
    EXPECT_EQ(c.StoredSize, c.ExpectedStoredSize) << c.Name;
  }
}

// The stored bytes of a set, and that reading them back gives the same set.
template <typename TSet>
void ExpectStoredForm(const TSet& set, const Bytes& expected) {
  const Bytes bytes = set.ToBytes();
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), TSet::StoredSize);
  EXPECT_EQ(TSet::FromBytes(bytes.data(), bytes.size()), set);
}

}  // namespace varnik
