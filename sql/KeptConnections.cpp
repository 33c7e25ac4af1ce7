// The connections kept between runs: taken out whole, given back only unchanged or reset by
// their engine, checked alive when taken, bounded in number and idle time. Firebird 3 is not
// kept: its client offers no session reset (ALTER SESSION RESET came with Firebird 4), and a
// query can change its session through a procedure (context variables, global temporary
// tables); nor are the ODBC engines, whose drivers offer none in common.
#include "sql/KeptConnections.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "core/text/CharClasses.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

// The first word of a statement after blanks and comments, as written.
std::string_view LeadingWord(std::string_view ASQL) {
  std::size_t pos = 0;
  while (pos < ASQL.size()) {
    if (static_cast<unsigned char>(ASQL[pos]) <= ' ') {
      ++pos;
    } else if (ASQL.substr(pos, 2) == "--") {
      pos = ASQL.find('\n', pos);
      if (pos == std::string_view::npos) return {};
    } else if (ASQL.substr(pos, 2) == "/*") {
      pos = ASQL.find("*/", pos + 2);
      if (pos == std::string_view::npos) return {};
      pos += 2;
    } else {
      break;
    }
  }
  std::size_t end = pos;
  while (end < ASQL.size() && (IsAsciiLetter(static_cast<unsigned char>(ASQL[end])) || ASQL[end] == '_')) ++end;
  return ASQL.substr(pos, end - pos);
}

}  // namespace

std::string TVDOKeptConnections::SettingsKey(TVDODatabase& ADatabase) {
  TGClass_DatabaseSettings& settings = ADatabase.DatabaseSettings();
  TVarnikStream stream;
  settings.SaveVarnikClassToStream(stream);
  std::string key(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  // The run-time parts a connection copies beside the items; each ends with a NUL, which none holds.
  for (const std::string& part :
       {ADatabase.VDODatabaseName(), settings.FDBConfigFile, settings.DisplayName,
        std::to_string(static_cast<int>(ADatabase.VarnikDBType())), std::string(settings.UserRegistry ? "1" : "0")}) {
    key += '\0';
    key += part;
  }
  return key;
}

bool TVDOKeptConnections::MayKeep(const TVDODatabase& AConnection, std::string_view ASQL) {
  if (!AConnection.Connected() || AConnection.VDO_InTransaction()) return false;
  switch (AConnection.ProviderType()) {
    case ProviderType_SQLite: {
      // A query changes nothing of a SQLite session (no pragma, attachment, temporary table or
      // transaction), and SQLite has no reset of its own.
      const std::string_view word = LeadingWord(ASQL);
      return SameTextAscii(word, "SELECT") || SameTextAscii(word, "WITH") || SameTextAscii(word, "VALUES");
    }
    case ProviderType_PostGre:
    case ProviderType_MySQL:
      // Whatever the statement changed (a function's set_config, a temporary table, the time
      // zone), the engine's reset in Give takes back.
      return true;
    default:
      return false;
  }
}

void TVDOKeptConnections::DropIdle(std::vector<TKept>& AClosed) {
  const auto now = std::chrono::steady_clock::now();
  const auto idle = std::stable_partition(FKept.begin(), FKept.end(),
                                          [&](const TKept& AKept) { return now - AKept.Since < kMaxIdle; });
  std::move(idle, FKept.end(), std::back_inserter(AClosed));
  FKept.erase(idle, FKept.end());
}

std::unique_ptr<TVDODatabase> TVDOKeptConnections::Take(const std::string& AKey) {
  std::vector<TKept> closed;  // closed after the lock is let go
  std::lock_guard<std::mutex> guard(FLock);
  DropIdle(closed);
  for (auto it = FKept.rbegin(); it != FKept.rend(); ++it) {
    if (it->Key != AKey) continue;
    std::unique_ptr<TVDODatabase> connection = std::move(it->Connection);
    FKept.erase(std::next(it).base());
    return connection;
  }
  return nullptr;
}

std::unique_ptr<TVDODatabase> TVDOKeptConnections::TakeOrNew(TVDODatabase& ALike, std::string& AKey) {
  AKey = SettingsKey(ALike);
  std::unique_ptr<TVDODatabase> connection = Take(AKey);
  return connection ? std::move(connection) : ALike.VDO_NewConnectionLike();
}

std::unique_ptr<TVDODatabase> TVDOKeptConnections::Alive(const std::string& AKey,
                                                         std::unique_ptr<TVDODatabase> AConnection) {
  // After a server restart every kept connection of the key is dead: each is closed in turn.
  while (AConnection && AConnection->IsOpen() && !AConnection->VDO_SessionAlive()) {
    std::unique_ptr<TVDODatabase> next = Take(AKey);
    AConnection = next ? std::move(next) : AConnection->VDO_NewConnectionLike();
  }
  return AConnection;
}

void TVDOKeptConnections::Give(const std::string& AKey, std::unique_ptr<TVDODatabase> AConnection,
                               std::string_view ASQL) {
  // The reset goes to the server before the lock (MariaDB's waits for its answer, PostgreSQL's is
  // only sent). On SQLite it frees the page cache: what makes a new connection slow is its
  // schema, the cache would only hold memory.
  if (!AConnection || !MayKeep(*AConnection, ASQL) || !AConnection->VDO_ResetSession()) return;
  std::vector<TKept> closed;
  std::lock_guard<std::mutex> guard(FLock);
  DropIdle(closed);
  while (!FKept.empty() && FKept.size() >= kMaxKept) {
    closed.push_back(std::move(FKept.front()));
    FKept.erase(FKept.begin());
  }
  FKept.push_back({AKey, std::move(AConnection), std::chrono::steady_clock::now()});
}

void TVDOKeptConnections::Clear() {
  std::vector<TKept> closed;
  std::lock_guard<std::mutex> guard(FLock);
  closed.swap(FKept);
}

std::size_t TVDOKeptConnections::Count() const {
  std::lock_guard<std::mutex> guard(FLock);
  return FKept.size();
}

}  // namespace varnik
