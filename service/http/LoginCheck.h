// The password check of a web login, run while the login does not hold the global request
// lock: a few checks run at a time, those of a flood at the lowest priority; the others wait
// their turn.
#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/util/RegisteredSlot.h"

namespace varnik {

// Whether APassword matches AStoredPassword (the protected form of a snapshot), checked on a
// thread of the check pool while this one waits; an empty password matches nothing.
bool CheckWebPasswordInSlot(std::string_view APassword, std::string_view AStoredPassword);
// The most checks that run at once: two at the requests' priority and an eighth of the cores
// for a flood, at most one per core.
unsigned PasswordChecksAtOnce();

// Failed logins of one client address are paced: a few pass at once, further ones wait their
// turn at one a second, so a client that guesses passwords takes a fifth of a core from the
// other requests at most instead of one (a check costs 0.2 s). A login that starts while the
// address has its allowance left, as any single login does, never waits.
class TFailedLoginPacing {
 public:
  using TClock = std::chrono::steady_clock;
  static constexpr double kBurst = 5;      // failures that pass before pacing starts
  static constexpr double kPerSecond = 1;  // the failures' rate after them
  // A login that would wait longer is refused without a check (after this wait all the same).
  static constexpr std::chrono::seconds kLongestWait{30};

  struct TTurn {
    TClock::time_point Start;
    bool Reserved = false;  // a turn paid in advance: given back when the login succeeds
  };
  // When this login's check may start; nullopt when the address has used its turns for longer
  // than kLongestWait. An empty address (a request made in process) is never paced.
  std::optional<TTurn> Reserve(const std::string& AAddress, TClock::time_point ANow);
  // The turn's end: AFailed when its check failed (a turn without a check, as of a client that
  // left while it waited, is no failure).
  void Finished(const std::string& AAddress, const TTurn& ATurn, bool AFailed, TClock::time_point ANow);

 private:
  struct TAllowance {
    double Turns = kBurst;  // below zero: turns reserved ahead
    TClock::time_point Updated;
  };
  TAllowance& AllowanceOf(const std::string& AAddress, TClock::time_point ANow);

  std::mutex FLock;
  std::unordered_map<std::string, TAllowance> FAddresses;
};

TFailedLoginPacing& FailedLoginPacing();

// Tests: runs on the check thread right before each password check; it may block, which holds
// the check as long as the test wants. Empty removes it.
TRegisteredValue<std::function<void()>>& PasswordCheckHook();

}  // namespace varnik
