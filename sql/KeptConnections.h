// Open connections kept for the next run on the same settings: a short answer on SQLite spends
// more on opening its connection (the whole schema parsed again) than on a thousand rows, one
// on a PostgreSQL server with scram-sha-256 most of its time in the password exchange.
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
// only as a new one would be: open, without a transaction, and on SQLite after a query (which
// cannot change its session), on PostgreSQL and MariaDB after its engine reset the session.
// At most kMaxKept wait, each for at most kMaxIdle; a connection of a failed run is closed
// instead. So the open connections of one key never exceed kMaxKept plus the runs in flight.
class TVDOKeptConnections {
 public:
  static constexpr std::size_t kMaxKept = 8;
  static constexpr std::chrono::seconds kMaxIdle{30};

  // The complete settings of a connection, its credentials included: a key that is compared,
  // never logged or shown.
  static std::string SettingsKey(TVDODatabase& ADatabase);
  // Whether a connection that ran ASQL and nothing else may serve another run once reset.
  static bool MayKeep(const TVDODatabase& AConnection, std::string_view ASQL);

  // A kept connection of that key (the most recent), or null. Nothing goes to the server: the
  // caller may hold a lock that others wait on.
  std::unique_ptr<TVDODatabase> Take(const std::string& AKey);
  // The connection of a run beside ALike's users: a kept one of its settings, else a new closed
  // one (TVDODatabase::VDO_NewConnectionLike). AKey is the key to give it back under.
  std::unique_ptr<TVDODatabase> TakeOrNew(TVDODatabase& ALike, std::string& AKey);
  // A taken connection made fit to run, once no lock is held (it may wait for the reset's
  // result): one whose server closed it (restart, idle kill, terminated backend) is closed and
  // replaced by the next kept one of AKey that still answers, else by a new closed one of its own
  // settings. A closed connection comes back as it is.
  std::unique_ptr<TVDODatabase> Alive(const std::string& AKey, std::unique_ptr<TVDODatabase> AConnection);
  // Keeps the connection after a run of ASQL where MayKeep allows and its session was reset,
  // else closes it; the oldest goes when kMaxKept are kept.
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
