// The allocator's limits for the service: a process that answers large requests on many worker
// threads gives their memory back once the answers are sent.
#pragma once

namespace varnik {

struct TAllocatorLimits {
  // Per-thread arenas at most: each keeps its own peak, so fewer arenas keep less.
  int ArenaMax;
  // Blocks from this size on are mapped apart and unmapped when freed. A fixed value also stops
  // glibc from raising the threshold after each large free, which left the next answer's large
  // blocks in the arenas.
  int MmapThreshold;
  // Free memory at an arena's top beyond this is returned to the system.
  int TrimThreshold;
};

// The limits for a machine of ACores cores.
TAllocatorLimits ServiceAllocatorLimits(unsigned ACores);

// Sets them (glibc mallopt) before the worker threads start; false when one was refused.
bool ApplyAllocatorLimits(const TAllocatorLimits& ALimits);

}  // namespace varnik
