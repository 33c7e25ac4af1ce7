// The pinned beginning of every ".VPC" file: the stream-identification header of a publication.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/tests/support/TestSupport.h"

namespace varnik {

// "Varnik-Publication", versions 1.0/1.0, old stream class ID 0.
inline ::testing::AssertionResult StartsWithPublicationHeader(const std::vector<std::uint8_t>& AStored) {
  TRecordWriter header;
  header.Header(TSTMIdf{"Varnik-Publication", 1, 1, 0, 0}, 0);
  const std::vector<std::uint8_t> expected = header.Result();
  if (AStored.size() >= expected.size() && std::equal(expected.begin(), expected.end(), AStored.begin()))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the file does not begin with the publication header";
}

}  // namespace varnik
