// The local time from the system clock, the heap use from the allocator's counters.
#include "core/util/ProcessInfo.h"

#include <malloc.h>

#include <chrono>
#include <ctime>

#include "core/text/DateText.h"

namespace varnik {

double LocalNowDateTime() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = now.time_since_epoch();
  return LocalDateTimeOfInstant(
      std::chrono::system_clock::to_time_t(now),
      static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000));
}

std::uint32_t CurrentHeapUse() {
  const struct mallinfo2 info = ::mallinfo2();
  // In-use bytes of the arenas plus the blocks that are mapped one by one (the large ones).
  return static_cast<std::uint32_t>(info.uordblks + info.hblkhd);
}

}  // namespace varnik
