// Connections kept between runs: only under the key of their complete settings, only unchanged
// SQLite sessions after a query, never two at once, bounded in number, all closed on Clear.
#include "sql/KeptConnections.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlClasses.h"
#include "sql/VDODatabase.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

class KeptConnectionsTest : public TTempFolderTest {
 protected:
  KeptConnectionsTest() : TTempFolderTest("keptconnections") {
    RegisterCoreClassesOnce(&ProvideSqlClasses);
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

TEST_F(KeptConnectionsTest, OnlyAQueryLeavesASQLiteSessionFitToKeep) {
  struct Case {
    std::string SQL;
    bool Kept;
  };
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
  EXPECT_FALSE(TVDOKeptConnections::MayKeep(*db, "SELECT 1"));
  db->VDO_RollbackTransaction();
  db->VDO_CloseDataBase();
  EXPECT_FALSE(TVDOKeptConnections::MayKeep(*db, "SELECT 1"));
}

TEST_F(KeptConnectionsTest, TheServersSessionsAreNeverKept) {
  for (const TTestEngine& engine : TestEngines(PathOf("Kept.db"))) {
    SCOPED_TRACE(engine.Name);
    try {
      std::unique_ptr<TVDODatabase> db = Opened(engine.ConnectionString);
      EXPECT_EQ(TVDOKeptConnections::MayKeep(*db, "SELECT 1"), db->ProviderType() == ProviderType_SQLite);
    } catch (const EVarnikError& e) {
      ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
    }
  }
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
    given.push_back(db.get());
    kept.Give(key, std::move(db), "SELECT 1");
  }
  EXPECT_EQ(kept.Count(), TVDOKeptConnections::kMaxKept);
  // The most recent first; the two oldest were closed.
  EXPECT_EQ(kept.Take(key).get(), given.back());
  kept.Clear();
  EXPECT_EQ(kept.Count(), 0U);
  EXPECT_EQ(kept.Take(key), nullptr);
}

}  // namespace
}  // namespace varnik
