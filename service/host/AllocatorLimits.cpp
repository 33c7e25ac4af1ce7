// The allocator's limits for the service, set once at start-up.
#include "service/host/AllocatorLimits.h"

#include <malloc.h>

#include <algorithm>

namespace varnik {

namespace {

// Above the answers' 64 KiB chunks, which are reused from the arenas.
constexpr int kMmapThreshold = 256 * 1024;
constexpr int kTrimThreshold = 1024 * 1024;

}  // namespace

TAllocatorLimits ServiceAllocatorLimits(unsigned ACores) {
  // Work under the global request lock runs one at a time; what runs beside it (answers written
  // out, logins, encoders) shares the arenas without much waiting.
  const int arenas = std::clamp(static_cast<int>(ACores / 2), 2, 8);
  return {arenas, kMmapThreshold, kTrimThreshold};
}

bool ApplyAllocatorLimits(const TAllocatorLimits& ALimits) {
  bool applied = mallopt(M_ARENA_MAX, ALimits.ArenaMax) == 1;
  applied = mallopt(M_MMAP_THRESHOLD, ALimits.MmapThreshold) == 1 && applied;
  applied = mallopt(M_TRIM_THRESHOLD, ALimits.TrimThreshold) == 1 && applied;
  return applied;
}

}  // namespace varnik
