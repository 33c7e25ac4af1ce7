// The local time of the process: each thread converts a second once and must still read the
// clock to the millisecond, across the seconds' ends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "core/text/DateText.h"
#include "core/util/ProcessInfo.h"

namespace varnik {
namespace {

double LocalDateTimeOfClock(std::chrono::system_clock::time_point AClock) {
  const std::int64_t milliseconds =
      std::chrono::duration_cast<std::chrono::milliseconds>(AClock.time_since_epoch()).count();
  return LocalDateTimeOfInstant(static_cast<std::time_t>(milliseconds / 1000), static_cast<int>(milliseconds % 1000));
}

TEST(ProcessInfoTest, LocalNowFollowsTheClockAcrossSeconds) {
  // Samples over more than a second, so at least one is taken in a second the thread has not
  // converted yet; each lies between the clock read before and after it.
  int equalToTheMillisecond = 0;
  for (int sample = 0; sample < 30; ++sample) {
    const auto before = std::chrono::system_clock::now();
    const double now = LocalNowDateTime();
    const auto after = std::chrono::system_clock::now();
    const double low = LocalDateTimeOfClock(before);
    const double high = LocalDateTimeOfClock(after);
    EXPECT_LE(low, now) << sample;
    EXPECT_LE(now, high) << sample;
    if (low == high && now == low) ++equalToTheMillisecond;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  // Same millisecond before and after: the very value of the uncached conversion.
  EXPECT_GT(equalToTheMillisecond, 0);
}

}  // namespace
}  // namespace varnik
