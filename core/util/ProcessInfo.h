// What the process reads of its surroundings: the local time now and the heap it uses.
#pragma once

#include <cstdint>

namespace varnik {

// The local date and time now as a date-time (days since 30.12.1899).
double LocalNowDateTime();
// The bytes the allocator has handed out and not taken back, truncated to 32 bits.
std::uint32_t CurrentHeapUse();
// The physical memory the system has free now, in bytes; 0 when it cannot tell.
std::uint64_t AvailablePhysicalMemory();

}  // namespace varnik
