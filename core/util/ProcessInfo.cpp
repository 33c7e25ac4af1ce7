// The local time from the system clock, the heap use from the allocator's counters.
#include "core/util/ProcessInfo.h"

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>

#include "core/text/DateText.h"

namespace varnik {

double LocalNowDateTime() {
  const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  const std::int64_t milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
  const std::int64_t second = milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000;
  // The zone's conversion takes a process-wide lock of the C library, and every request reads
  // the clock several times: each thread converts a second once. A zone set anew while the
  // process runs shows from the next second on.
  thread_local std::int64_t tSecond = std::numeric_limits<std::int64_t>::min();
  thread_local bool tPlaced = false;
  thread_local TDateTimeParts tParts;
  if (second != tSecond) {
    tPlaced = LocalPartsOfInstant(static_cast<std::time_t>(second), 0, tParts);
    tSecond = second;
  }
  TDateTimeParts parts = tParts;
  parts.Millisecond = static_cast<int>(milliseconds - second * 1000);
  double dateTime = 0;
  return tPlaced && TryEncodeDateTime(parts, dateTime) ? dateTime : 0;
}

std::uint32_t CurrentHeapUse() {
  const struct mallinfo2 info = ::mallinfo2();
  // In-use bytes of the arenas plus the blocks that are mapped one by one (the large ones).
  return static_cast<std::uint32_t>(info.uordblks + info.hblkhd);
}

std::uint64_t AvailablePhysicalMemory() {
  const long pages = ::sysconf(_SC_AVPHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace varnik
