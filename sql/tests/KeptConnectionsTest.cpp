// Connections kept between runs: only under the key of their complete settings, SQLite sessions
// only unchanged after a query, server sessions only reset by their engine and alive when taken,
// never two at once, bounded in number, all closed on Clear.
#include "sql/KeptConnections.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlClasses.h"
#include "sql/VDODatabase.h"
#include "sql/tests/support/EngineServers.h"
#include "sql/tests/support/ServerSessions.h"

namespace varnik {
namespace {

// The fixture gives each test its own folder with an empty SQLite file and an Opened helper whose
// result the test owns. The tests follow one path: read the settings key of an open connection,
// Give the connection with the text of its last statement, then Take it back by key. Alive stands
// between Take and use for server sessions.
class KeptConnectionsTest : public TTempFolderTest {
 protected:
  KeptConnectionsTest() : TTempFolderTest("keptconnections") {
    // Registered before a test can construct a TVDODatabase, because a connection makes its
    // settings from the registered classes.
    RegisterCoreClassesOnce(&ProvideSqlClasses);
    // SQLite reads a file of zero length as an empty database, so no schema is needed here.
    PutFileText(PathOf("Kept.db"), "");
  }
  std::unique_ptr<TVDODatabase> Opened(const std::string& AConnectionString) const {
    auto db = std::make_unique<TVDODatabase>(FDC_DataBase, "Kept");
    db->VDO_OpenConnection(AConnectionString, "", true);
    return db;
  }
  std::unique_ptr<TVDODatabase> OpenedSQLite() const { return Opened("DriverID=SQLite;Database=" + PathOf("Kept.db")); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// MayKeep judges the first whole word, without regard to case, after skipping blanks and both
// kinds of comment. SELECTED is therefore refused although it starts with SELECT, and an unclosed
// comment or an empty text leaves no word to accept.
TEST_F(KeptConnectionsTest, OnlyAQueryLeavesASQLiteSessionFitToKeep) {
  struct Case {
    std::string SQL;
    bool Kept;
  };
  // The refused statements would outlast their run: foreign_keys, attached files and temporary
  // tables belong to the SQLite connection, so the next user would inherit them.
  const std::vector<Case> cases{
      {"SELECT * FROM T", true},
      {"  select 1", true},
      {"-- the rows\n/* all */ WITH A AS (SELECT 1) SELECT * FROM A", true},
      {"VALUES (1)", true},
      {"PRAGMA foreign_keys = ON", false},
      {"ATTACH DATABASE 'x.db' AS X", false},
      {"BEGIN", false},
      {"CREATE TEMP TABLE T (A)", false},
      {"SELECTED", false},
      {"/* never closed SELECT", false},
      {"", false},
  };
  std::unique_ptr<TVDODatabase> db = OpenedSQLite();
  for (const Case& c : cases) EXPECT_EQ(TVDOKeptConnections::MayKeep(*db, c.SQL), c.Kept) << c.SQL;
  // An open transaction stays with its connection; a closed connection is not kept.
  db->VDO_BeginTransaction();
  // The same kind of text passed above, so here the state of the connection decides and not the
  // statement.
  EXPECT_FALSE(TVDOKeptConnections::MayKeep(*db, "SELECT 1"));
  // Rolled back first, so that the last check meets a connection that is merely closed.
  db->VDO_RollbackTransaction();
  db->VDO_CloseDataBase();
  EXPECT_FALSE(TVDOKeptConnections::MayKeep(*db, "SELECT 1"));
}

TEST_F(KeptConnectionsTest, FirebirdSessionsAreNotKept) {
  for (const TTestEngine& engine : TestEngines(PathOf("Kept.db"))) {
    if (engine.Name != "Firebird") continue;
    try {
      std::unique_ptr<TVDODatabase> db = Opened(engine.ConnectionString);
      EXPECT_FALSE(TVDOKeptConnections::MayKeep(*db, "SELECT 1 FROM RDB$DATABASE"));
      // False means that the engine offers no reset, and without one Give closes the session
      // instead of keeping it.
      EXPECT_FALSE(db->VDO_ResetSession());
      TVDOKeptConnections kept;
      // Read into a variable before Give, since the order in which arguments are evaluated is not
      // fixed and std::move may already have emptied db.
      const std::string key = TVDOKeptConnections::SettingsKey(*db);
      kept.Give(key, std::move(db), "SELECT 1 FROM RDB$DATABASE");
      EXPECT_EQ(kept.Count(), 0U);
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
    }
  }
}

// Pairs the configured engines with the entries of kServerWords by name and runs the test body
// once for each pair, so one body covers the different SQL of the servers.
class KeptServerConnectionsTest : public KeptConnectionsTest {
 protected:
  // Runs ATest on each server engine that has a test server, with its words.
  void ForEachServer(const std::function<void(const TTestEngine&, const TServerWords&)>& ATest) {
    for (const TTestEngine& engine : TestEngines(PathOf("Kept.db")))
      for (const TServerWords& words : kServerWords) {
        // An engine without an entry in kServerWords matches nothing and is passed over. With no
        // match at all the test passes without a check.
        if (words.Engine != engine.Name) continue;
        SCOPED_TRACE(engine.Name);
        try {
          // A failed ASSERT inside ATest returns from the lambda only, and an EVarnikError is
          // caught below, so the remaining engines still run.
          ATest(engine, words);
        } catch (const EVarnikError& e) {
          ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
        }
      }
  }
};

TEST_F(KeptServerConnectionsTest, AKeptSessionKeepsNothingOfTheRunBefore) {
  ForEachServer([&](const TTestEngine& AEngine, const TServerWords& AWords) {
    std::unique_ptr<TVDODatabase> db = Opened(AEngine.ConnectionString);
    // Creates the function varnik_kept_dirty that is called below. It has to exist before the run
    // that is given to Give.
    db->VDO_ExecuteSQL(AWords.Dirty);
    const std::string key = TVDOKeptConnections::SettingsKey(*db);
    // Taken before the function runs, as the value the reset must bring back.
    const std::string timeZone = ValueOf(*db, AWords.TimeZone);
    // A query, as a publication runs it: the function changes the session all the same.
    const std::string run = "SELECT varnik_kept_dirty()";
    EXPECT_EQ(ValueOf(*db, run), "1");
    // These checks prove that mark, time zone and temporary table really were changed. Without
    // them the checks after the reset could pass with nothing to reset.
    ASSERT_EQ(ValueOf(*db, AWords.Mark), "dirty");
    ASSERT_NE(ValueOf(*db, AWords.TimeZone), timeZone);
    ASSERT_EQ(ValueOf(*db, "SELECT COUNT(*) FROM varnik_kept_temp"), "0");

    TVDOKeptConnections kept;
    // Only compared after the move, never used to reach the object. Equality shows that the
    // session itself came back and not a fresh replacement, which would look just as unused.
    TVDODatabase* given = db.get();
    kept.Give(key, std::move(db), run);
    ASSERT_EQ(kept.Count(), 1U);
    std::unique_ptr<TVDODatabase> taken = kept.Alive(key, kept.Take(key));
    ASSERT_EQ(taken.get(), given);
    EXPECT_EQ(ValueOf(*taken, AWords.Mark), "");
    EXPECT_EQ(ValueOf(*taken, AWords.TimeZone), timeZone);
    // The temporary table went with the reset, so naming it is now an error, where the count
    // before gave 0.
    EXPECT_THROW(taken->VDO_ReadSQL("SELECT COUNT(*) FROM varnik_kept_temp"), EVarnikError);
    // The session's standard string rule, which the reset took back, holds again.
    EXPECT_EQ(ValueOf(*taken, "SELECT 'a\\'"), "a\\");
    // The function belongs to the database and not to the session, so no reset removes it.
    taken->VDO_ExecuteSQL("DROP FUNCTION varnik_kept_dirty");
  });
}

TEST_F(KeptServerConnectionsTest, ASessionGivenBackInATransactionIsClosed) {
  ForEachServer([&](const TTestEngine& AEngine, const TServerWords& AWords) {
    // The watcher has a connection of its own, which its count leaves out: 0 is expected below
    // while it is still connected.
    TServerSessions sessions(AWords, Opened(AEngine.ConnectionString));
    TVDOKeptConnections kept;
    // The caller's transaction, and one the statement began itself.
    for (const bool ownStatement : {false, true}) {
      std::unique_ptr<TVDODatabase> db = Opened(AEngine.ConnectionString);
      // Called for its effect, as the id is not used: it makes this session one of those that Open
      // counts.
      sessions.IDOf(*db);
      // The raw statement begins the transaction without VDO_BeginTransaction, so Give must notice
      // both ways.
      if (ownStatement) db->VDO_ExecuteSQL(AWords.Begin);
      else db->VDO_BeginTransaction();
      db->VDO_ReadSQL("SELECT 1");
      const std::string key = TVDOKeptConnections::SettingsKey(*db);
      kept.Give(key, std::move(db), "SELECT 1");
      EXPECT_EQ(kept.Count(), 0U) << ownStatement;
    }
    EXPECT_EQ(sessions.Open([](std::size_t ACount) { return ACount == 0; }), 0U);
  });
}

TEST_F(KeptServerConnectionsTest, ASessionTheServerClosedIsReplacedWhenTaken) {
  ForEachServer([&](const TTestEngine& AEngine, const TServerWords& AWords) {
    TServerSessions sessions(AWords, Opened(AEngine.ConnectionString));
    TVDOKeptConnections kept;
    std::string key;
    // Two kept sessions, both ended on the server, as a restart does.
    std::vector<std::string> ids;
    std::vector<std::unique_ptr<TVDODatabase>> running;
    for (int i = 0; i < 2; ++i) {
      running.push_back(Opened(AEngine.ConnectionString));
      ids.push_back(sessions.IDOf(*running.back()));
    }
    // Both connections were opened with the same string, so one key serves for the two.
    key = TVDOKeptConnections::SettingsKey(*running.front());
    for (std::unique_ptr<TVDODatabase>& db : running) kept.Give(key, std::move(db), "SELECT 1");
    ASSERT_EQ(kept.Count(), 2U);
    for (const std::string& id : ids) sessions.End(id);
    // Waits until the server has dropped both, so that Alive cannot still meet a living session.
    ASSERT_EQ(sessions.Open([](std::size_t ACount) { return ACount == 0; }), 0U);

    // Take removes one dead session and Alive swaps it for an unopened connection with the same
    // settings. The other dead one goes too, which is why Count is 0 and not 1 below.
    std::unique_ptr<TVDODatabase> taken = kept.Alive(key, kept.Take(key));
    ASSERT_NE(taken, nullptr);
    EXPECT_FALSE(taken->IsOpen());
    EXPECT_EQ(kept.Count(), 0U);
    EXPECT_EQ(TVDOKeptConnections::SettingsKey(*taken), key);
    // The replacement comes closed, so the caller has to open it before the first query.
    taken->VDO_OpenConfigDataBase(true);
    EXPECT_EQ(ValueOf(*taken, "SELECT 2"), "2");
  });
}

TEST_F(KeptServerConnectionsTest, OpenSessionsStayWithinTheKeptAndTheRunsInFlight) {
  ForEachServer([&](const TTestEngine& AEngine, const TServerWords& AWords) {
    TServerSessions sessions(AWords, Opened(AEngine.ConnectionString));
    TVDOKeptConnections kept;
    std::unique_ptr<TVDODatabase> like = Opened(AEngine.ConnectionString);
    // The shared connection is counted as well, hence the one added to the bound below.
    sessions.IDOf(*like);
    // Three more than can be kept, so every round forces Give to close three. At the peak kMaxKept
    // + 4 sessions are open, with the shared one, and kMaxKept + 1 remain.
    constexpr std::size_t kInFlight = TVDOKeptConnections::kMaxKept + 3;
    for (int round = 0; round < 4; ++round) {
      std::vector<std::unique_ptr<TVDODatabase>> inFlight;
      // Starts empty and is set by TakeOrNew to the key of the settings of like.
      std::string key;
      for (std::size_t i = 0; i < kInFlight; ++i) {
        inFlight.push_back(kept.Alive(key, kept.TakeOrNew(*like, key)));
        inFlight.back()->VDO_OpenConfigDataBase(true);
        sessions.IDOf(*inFlight.back());
      }
      for (std::unique_ptr<TVDODatabase>& db : inFlight) kept.Give(key, std::move(db), "SELECT 1");
      EXPECT_EQ(kept.Count(), TVDOKeptConnections::kMaxKept);
      // The kept ones and the shared one.
      const std::size_t bound = TVDOKeptConnections::kMaxKept + 1;
      EXPECT_EQ(sessions.Open([&](std::size_t ACount) { return ACount <= bound; }), bound) << round;
    }
    // Many short runs in turn use one session.
    for (int i = 0; i < 50; ++i) {
      std::string key;
      std::unique_ptr<TVDODatabase> db = kept.Alive(key, kept.TakeOrNew(*like, key));
      db->VDO_OpenConfigDataBase(true);
      ValueOf(*db, "SELECT 1");
      kept.Give(key, std::move(db), "SELECT 1");
    }
    // Each run gives back the one it took, so fifty runs leave the number as it was.
    EXPECT_EQ(kept.Count(), TVDOKeptConnections::kMaxKept);
    kept.Clear();
    // The one left is the shared connection, which was never given to kept.
    EXPECT_EQ(sessions.Open([](std::size_t ACount) { return ACount == 1; }), 1U);
  });
}

TEST_F(KeptConnectionsTest, AConnectionIsTakenOnlyByItsOwnSettingsAndOnlyOnce) {
  std::unique_ptr<TVDODatabase> db = OpenedSQLite();
  const std::string key = TVDOKeptConnections::SettingsKey(*db);
  // A connection made like another has the same settings; another password makes another key.
  EXPECT_EQ(TVDOKeptConnections::SettingsKey(*db->VDO_NewConnectionLike()), key);
  std::unique_ptr<TVDODatabase> other = db->VDO_NewConnectionLike();
  other->DatabaseSettings().SetPassword("another");
  const std::string otherKey = TVDOKeptConnections::SettingsKey(*other);
  EXPECT_NE(otherKey, key);

  TVDOKeptConnections kept;
  EXPECT_EQ(kept.Take(key), nullptr);
  TVDODatabase* given = db.get();
  kept.Give(key, std::move(db), "SELECT 1");
  EXPECT_EQ(kept.Count(), 1U);
  // A miss leaves the kept connection in place, as the Take under the right key shows next.
  EXPECT_EQ(kept.Take(otherKey), nullptr);
  std::unique_ptr<TVDODatabase> taken = kept.Take(key);
  EXPECT_EQ(taken.get(), given);
  EXPECT_TRUE(taken->Connected());
  // Taken out whole: a second run gets none.
  EXPECT_EQ(kept.Take(key), nullptr);

  // A session a statement may have changed is closed, not kept.
  kept.Give(key, std::move(taken), "PRAGMA cache_size = 10");
  EXPECT_EQ(kept.Count(), 0U);
}

TEST_F(KeptConnectionsTest, TheNumberIsBoundedAndClearClosesThemAll) {
  TVDOKeptConnections kept;
  std::vector<TVDODatabase*> given;
  std::string key;
  for (std::size_t i = 0; i < TVDOKeptConnections::kMaxKept + 2; ++i) {
    std::unique_ptr<TVDODatabase> db = OpenedSQLite();
    key = TVDOKeptConnections::SettingsKey(*db);
    // For comparison only: the first two of these connections are destroyed when the bound is
    // passed, so their pointers must not be followed.
    given.push_back(db.get());
    kept.Give(key, std::move(db), "SELECT 1");
  }
  EXPECT_EQ(kept.Count(), TVDOKeptConnections::kMaxKept);
  // The most recent first; the two oldest were closed.
  EXPECT_EQ(kept.Take(key).get(), given.back());
  // The connection taken above was a temporary and is already destroyed, so Clear has kMaxKept - 1
  // left to close.
  kept.Clear();
  EXPECT_EQ(kept.Count(), 0U);
  EXPECT_EQ(kept.Take(key), nullptr);
}

}  // namespace
}  // namespace varnik
