// Open connections kept for the next run on the same settings: a short answer on SQLite spends
// more on opening its connection (the whole schema parsed again) than on a thousand rows.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TVDODatabase;

// A connection is taken out whole while a run uses it, so no two runs share one. It comes back
// only when nothing of its session can have changed: an open connection without a transaction,
// on an engine where the statement that ran cannot change the session (SQLite, a query). At most
// kMaxKept wait, each for at most kMaxIdle; a connection of a failed run is closed instead.
class TVDOKeptConnections {
 public:
  static constexpr std::size_t kMaxKept = 8;
  static constexpr std::chrono::seconds kMaxIdle{30};

  // The complete settings of a connection, its credentials included: a key that is compared,
  // never logged or shown.
  static std::string SettingsKey(TVDODatabase& ADatabase);
  // Whether a connection that ran ASQL and nothing else may serve another run.
  static bool MayKeep(const TVDODatabase& AConnection, std::string_view ASQL);

  // A kept connection of that key (the most recent), or null.
  std::unique_ptr<TVDODatabase> Take(const std::string& AKey);
  // Keeps the connection after a run of ASQL where MayKeep allows, else closes it; the oldest
  // goes when kMaxKept are kept.
  void Give(const std::string& AKey, std::unique_ptr<TVDODatabase> AConnection, std::string_view ASQL);
  // Closes every kept connection (the configuration was read again).
  void Clear();
  std::size_t Count() const;

 private:
  struct TKept {
    std::string Key;
    std::unique_ptr<TVDODatabase> Connection;
    std::chrono::steady_clock::time_point Since;
  };
  // Moves the connections idle too long into AClosed, which the caller frees outside the lock.
  void DropIdle(std::vector<TKept>& AClosed);

  mutable std::mutex FLock;
  std::vector<TKept> FKept;  // oldest first
};

}  // namespace varnik
