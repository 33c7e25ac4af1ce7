// The pacing of failed logins per client address: the first few pass at once, then one a second
// in turn; a success gives its turn back; other addresses and in-process requests are not paced.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "service/http/LoginCheck.h"

namespace varnik {
namespace {

using TClock = TFailedLoginPacing::TClock;
using std::chrono::milliseconds;

struct TLoginStep {
  const char* Address;
  int AtMs;         // when the login arrives
  bool Succeeds;    // the check's outcome
  int StartsAtMs;   // when its check may start; -1: refused at once
};

TEST(FailedLoginPacingTest, FailuresOfOneAddressArePacedAfterTheFirstFew) {
  const std::vector<TLoginStep> steps{
      // Five failures at once pass (as does a login of another address), the next ones wait in
      // turn, a second apart.
      {"10.0.0.1", 0, false, 0},     {"10.0.0.1", 0, false, 0},     {"10.0.0.1", 0, false, 0},
      {"10.0.0.1", 0, false, 0},     {"10.0.0.1", 0, false, 0},     {"10.0.0.2", 0, true, 0},
      {"10.0.0.1", 0, false, 1000},  {"10.0.0.1", 0, false, 2000},  {"10.0.0.1", 100, true, 3000},
      // The success gave its turn back, so the next waits as if it had not been there.
      {"10.0.0.1", 3000, false, 3000},
      {"10.0.0.1", 3000, false, 4000},
      // In-process requests have no address.
      {"", 3000, false, 3000},
      // Five seconds without a failure bring the allowance back whole.
      {"10.0.0.1", 9000, false, 9000},
  };
  TFailedLoginPacing pacing;
  const TClock::time_point zero = TClock::now();
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const TLoginStep& step = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i);
    const TClock::time_point at = zero + milliseconds(step.AtMs);
    const auto turn = pacing.Reserve(step.Address, at);
    ASSERT_TRUE(turn.has_value());
    EXPECT_EQ(std::chrono::duration_cast<milliseconds>(turn->Start - zero).count(), step.StartsAtMs);
    pacing.Finished(step.Address, *turn, !step.Succeeds, turn->Start);
  }
}

TEST(FailedLoginPacingTest, AnAddressWhoseTurnsRunFarAheadIsRefusedAtOnce) {
  TFailedLoginPacing pacing;
  const TClock::time_point zero = TClock::now();
  const int longest = static_cast<int>(TFailedLoginPacing::kLongestWait.count());
  // Logins that all arrive before any check ends: the first five go, each further one waits a
  // second longer, up to the longest wait.
  int waited = 0;
  for (int i = 0; i < 5 + longest; ++i) {
    const auto turn = pacing.Reserve("10.0.0.1", zero);
    ASSERT_TRUE(turn.has_value()) << i;
    waited = static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(turn->Start - zero).count());
    if (!turn->Reserved) pacing.Finished("10.0.0.1", *turn, true, zero);
  }
  EXPECT_EQ(waited, longest);
  EXPECT_FALSE(pacing.Reserve("10.0.0.1", zero).has_value());
  EXPECT_TRUE(pacing.Reserve("10.0.0.2", zero).has_value());
}

}  // namespace
}  // namespace varnik
