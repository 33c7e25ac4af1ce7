// The allocator's limits of the service: arenas by core count, and glibc taking them.
#include <gtest/gtest.h>

#include "service/host/AllocatorLimits.h"

namespace varnik {
namespace {

TEST(AllocatorLimitsTest, ArenasFollowHalfTheCoresWithinTwoAndEight) {
  const struct {
    unsigned Cores;
    int Arenas;
  } cases[] = {{0, 2}, {1, 2}, {4, 2}, {5, 2}, {6, 3}, {15, 7}, {16, 8}, {64, 8}};
  for (const auto& c : cases) EXPECT_EQ(ServiceAllocatorLimits(c.Cores).ArenaMax, c.Arenas) << c.Cores << " cores";
}

TEST(AllocatorLimitsTest, LargeBlocksAreMappedApartAboveTheAnswerChunks) {
  const TAllocatorLimits limits = ServiceAllocatorLimits(15);
  EXPECT_GT(limits.MmapThreshold, 64 * 1024);
  EXPECT_GE(limits.TrimThreshold, limits.MmapThreshold);
}

TEST(AllocatorLimitsTest, GlibcTakesThem) {
  for (const unsigned cores : {1u, 15u}) EXPECT_TRUE(ApplyAllocatorLimits(ServiceAllocatorLimits(cores))) << cores;
}

}  // namespace
}  // namespace varnik
