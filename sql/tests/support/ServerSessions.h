// The sessions of the PostgreSQL and MariaDB test servers as a test sees them: the words each
// engine needs to change a session, name it, end it and count the open ones of known IDs.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "sql/VDODatabase.h"

namespace varnik {

// What a server test asks its engine, in the engine's words.
struct TServerWords {
  std::string Engine;
  std::string Dirty;                     // creates a function that changes the session
  std::string Mark, TimeZone, SessionID;  // queries of one value
  std::string Begin;                     // a transaction begun by the statement itself
  std::string EndSession;                // + the session's ID
  std::string SessionsAlive;             // + "(ID, ID, ...)"
};

inline const std::vector<TServerWords> kServerWords{
    {"PostgreSQL",
     "CREATE OR REPLACE FUNCTION varnik_kept_dirty() RETURNS integer LANGUAGE plpgsql AS $$ BEGIN "
     "PERFORM set_config('varnik.mark', 'dirty', false); CREATE TEMP TABLE varnik_kept_temp (a integer); "
     "SET TIME ZONE 'Pacific/Chatham'; RETURN 1; END $$",
     "SELECT current_setting('varnik.mark', true)", "SELECT current_setting('TimeZone')", "SELECT pg_backend_pid()",
     "BEGIN", "SELECT pg_terminate_backend(", "SELECT COUNT(*) FROM pg_stat_activity WHERE pid IN "},
    {"MariaDB",
     "CREATE OR REPLACE FUNCTION varnik_kept_dirty() RETURNS INT BEGIN SET @varnik_mark = 'dirty'; "
     "CREATE TEMPORARY TABLE varnik_kept_temp (a INT); SET SESSION time_zone = '+05:45'; RETURN 1; END",
     "SELECT @varnik_mark", "SELECT @@SESSION.time_zone", "SELECT CONNECTION_ID()", "START TRANSACTION", "KILL ",
     "SELECT COUNT(*) FROM information_schema.processlist WHERE ID IN "},
};

inline std::string TextOf(const TVDOValue& AValue) {
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&AValue)) return std::to_string(*number);
  if (const auto* real = std::get_if<double>(&AValue)) return std::to_string(static_cast<std::int64_t>(*real));
  return {};
}

inline std::string ValueOf(TVDODatabase& ADatabase, const std::string& ASQL) {
  const TVDOReadResult result = ADatabase.VDO_ReadSQL(ASQL);
  return result.Rows.empty() || result.Rows[0].empty() ? std::string() : TextOf(result.Rows[0][0]);
}

// The server sessions of a test, seen from a session of its own: other tests may use the same
// server at the same time, so only the sessions of known IDs count.
class TServerSessions {
 public:
  TServerSessions(const TServerWords& AWords, std::unique_ptr<TVDODatabase> AObserver)
      : FWords(AWords), FObserver(std::move(AObserver)) {}

  std::string IDOf(TVDODatabase& AConnection) {
    std::string id = ValueOf(AConnection, FWords.SessionID);
    FSeen.push_back(id);
    return id;
  }
  void End(const std::string& AID) {
    if (FWords.Engine == "PostgreSQL") ValueOf(*FObserver, FWords.EndSession + AID + ")");
    else FObserver->VDO_ExecuteSQL(FWords.EndSession + AID);
  }
  // The sessions of every ID seen that are still open, once the count met AWanted or after 5 s:
  // a server ends a closed session a moment after its client left.
  std::size_t Open(const std::function<bool(std::size_t)>& AWanted) {
    std::string ids;
    for (const std::string& id : FSeen) ids += (ids.empty() ? "(" : ", ") + id;
    ids += ")";
    std::size_t count = 0;
    for (int i = 0; i < 50; ++i) {
      count = std::stoul(ValueOf(*FObserver, FWords.SessionsAlive + ids));
      if (AWanted(count)) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return count;
  }

 private:
  const TServerWords& FWords;
  std::unique_ptr<TVDODatabase> FObserver;
  std::vector<std::string> FSeen;
};

}  // namespace varnik
