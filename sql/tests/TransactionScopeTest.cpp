// Transaction scopes and savepoints on every engine the tests reach: nested scopes commit once,
// an exception leaves the table as before, a failed statement under a savepoint is undone alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "sql/DatabaseSettings.h"
#include "sql/TransactionScope.h"
#include "sql/VDODatabase.h"
#include "sql/tests/support/EngineServers.h"

namespace varnik {
namespace {

class TransactionScopeTest : public TTempFolderTest {
 protected:
  TransactionScopeTest() : TTempFolderTest("transactionscope") {
    RegisterCoreClassesOnce(&ProvideDatabaseSettingsClasses);
    PutFileText(PathOf("scopes.db"), "");
  }

  // Runs the check on every engine with a fresh table VARNIK_TXSCOPE (ID primary key, NAME)
  // holding the row (1, 'vorher'); the table is made before any scope opens.
  template <typename F>
  void OnEveryEngine(F check) {
    for (const TTestEngine& engine : TestEngines(PathOf("scopes.db"))) {
      SCOPED_TRACE(engine.Name);
      try {
        std::unique_ptr<TVDODatabase> db = Open(engine);
        try {
          db->VDO_ExecuteSQL("DROP TABLE VARNIK_TXSCOPE");
        } catch (const EVarnikError&) {  // not there yet
        }
        db->VDO_ExecuteSQL("CREATE TABLE VARNIK_TXSCOPE (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))");
        db->VDO_ExecuteSQL("INSERT INTO VARNIK_TXSCOPE (ID, NAME) VALUES (1, 'vorher')");
        check(engine, *db);
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << engine.Name << ": " << ErrorListText(e, true);
      }
    }
  }

  std::unique_ptr<TVDODatabase> Open(const TTestEngine& engine) {
    auto database = std::make_unique<TVDODatabase>(FDC_DataBase, "Prüfdaten");
    database->VDO_OpenConnection(engine.ConnectionString, "", true);
    return database;
  }

  static void Insert(TVDODatabase& db, std::int64_t id, const std::string& name) {
    db.VDO_ExecuteSQL("INSERT INTO VARNIK_TXSCOPE (ID, NAME) VALUES (:P0, :P1)", {{"P0", id}, {"P1", name}});
  }

  // The table as "ID:NAME" lines in ID order, read on its own connection: what others see.
  std::vector<std::string> Committed(const TTestEngine& engine) {
    std::unique_ptr<TVDODatabase> other = Open(engine);
    std::vector<std::string> rows;
    for (const auto& row : other->VDO_ReadSQL("SELECT ID, NAME FROM VARNIK_TXSCOPE ORDER BY ID").Rows) {
      const TVDOValue& id = row.at(0);
      const std::string idText = std::holds_alternative<std::int64_t>(id) ? std::to_string(std::get<std::int64_t>(id))
                                 : std::holds_alternative<double>(id)     ? std::to_string(static_cast<int>(std::get<double>(id)))
                                                                          : std::get<std::string>(id);
      rows.push_back(idText + ":" + std::get<std::string>(row.at(1)));
    }
    return rows;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

using Rows = std::vector<std::string>;

TEST_F(TransactionScopeTest, AfterCommitStepsWaitForTheOutermostCommitAndARollbackDropsThem) {
  OnEveryEngine([&](const TTestEngine&, TVDODatabase& db) {
    std::vector<std::string> done;
    db.VDO_AfterCommit([&] { done.push_back("outside"); });
    EXPECT_EQ(done, Rows({"outside"}));  // no transaction: at once
    {
      TVDOTransactionScope outer(db);
      {
        TVDOTransactionScope inner(db);
        Insert(db, 2, "zwei");
        db.VDO_AfterCommit([&] { done.push_back("inner"); });
        inner.Commit();
      }
      EXPECT_EQ(done.size(), 1u);  // the inner commit ends nothing
      db.VDO_AfterCommit([&] { done.push_back("outer"); });
      outer.Commit();
    }
    EXPECT_EQ(done, Rows({"outside", "inner", "outer"}));
    try {
      TVDOTransactionScope scope(db);
      Insert(db, 3, "drei");
      db.VDO_AfterCommit([&] { done.push_back("rolled back"); });
      throw std::runtime_error("fault");
    } catch (const std::runtime_error&) {
    }
    {
      TVDOTransactionScope next(db);
      next.Commit();
    }
    EXPECT_EQ(done.size(), 3u);  // the dropped step never runs, not even at the next commit
  });
}

TEST_F(TransactionScopeTest, NestedScopesCommitOnceAtTheOutermost) {
  OnEveryEngine([&](const TTestEngine& engine, TVDODatabase& db) {
    EXPECT_FALSE(db.VDO_InTransaction());
    {
      TVDOTransactionScope outer(db);
      EXPECT_TRUE(outer.Outermost());
      Insert(db, 2, "außen");
      {
        TVDOTransactionScope inner(db);
        EXPECT_FALSE(inner.Outermost());
        Insert(db, 3, "innen");
        inner.Commit();
      }
      // The inner commit only joined: the transaction is still open, its rows unseen elsewhere.
      EXPECT_TRUE(db.VDO_InTransaction());
      EXPECT_EQ(Committed(engine), (Rows{"1:vorher"}));
      outer.Commit();
    }
    EXPECT_FALSE(db.VDO_InTransaction());
    EXPECT_EQ(Committed(engine), (Rows{"1:vorher", "2:außen", "3:innen"}));

    // A transaction the caller began is joined, and only the caller's commit ends it.
    db.VDO_BeginTransaction();
    {
      TVDOTransactionScope joined(db);
      EXPECT_FALSE(joined.Outermost());
      Insert(db, 4, "gerufen");
      joined.Commit();
    }
    EXPECT_TRUE(db.VDO_InTransaction());
    db.VDO_CommitTransaction();
    EXPECT_EQ(Committed(engine).size(), 4u);
  });
}

TEST_F(TransactionScopeTest, AnExceptionInAnyScopeLeavesTheTableAsBefore) {
  OnEveryEngine([&](const TTestEngine& engine, TVDODatabase& db) {
    // Thrown through the outermost scope.
    try {
      TVDOTransactionScope outer(db);
      db.VDO_ExecuteSQL("UPDATE VARNIK_TXSCOPE SET NAME = 'geändert' WHERE ID = 1");
      TVDOTransactionScope inner(db);
      Insert(db, 2, "verloren");
      throw std::runtime_error("Fehler beim Schreiben");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(db.VDO_InTransaction());
    EXPECT_EQ(Committed(engine), (Rows{"1:vorher"}));

    // Caught between the scopes: the outermost commit rolls back instead and says so.
    TVDOTransactionScope outer(db);
    Insert(db, 5, "außen");
    try {
      TVDOTransactionScope inner(db);
      Insert(db, 6, "innen");
      throw std::runtime_error("Fehler beim Schreiben");
    } catch (const std::runtime_error&) {
    }
    try {
      outer.Commit();
      ADD_FAILURE() << "committed after an inner failure";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11166);
    }
    EXPECT_FALSE(db.VDO_InTransaction());
    EXPECT_EQ(Committed(engine), (Rows{"1:vorher"}));

    // The next transaction starts clean.
    TVDOTransactionScope next(db);
    Insert(db, 7, "danach");
    next.Commit();
    EXPECT_EQ(Committed(engine), (Rows{"1:vorher", "7:danach"}));
  });
}

TEST_F(TransactionScopeTest, AFailedStatementUnderASavepointIsUndoneAloneAndTheTransactionGoesOn) {
  OnEveryEngine([&](const TTestEngine& engine, TVDODatabase& db) {
    TVDOTransactionScope scope(db);
    Insert(db, 2, "davor");
    // The group's first row goes too: the rollback returns to the savepoint, not the statement.
    std::exception_ptr failure = TVDOSavepointScope::Run(db, [&] {
      Insert(db, 3, "in der Gruppe");
      Insert(db, 1, "doppelt");  // duplicate key
    });
    ASSERT_TRUE(failure);
    EXPECT_THROW(std::rethrow_exception(failure), EVarnikError);
    EXPECT_FALSE(TVDOSavepointScope::Run(db, [&] { Insert(db, 4, "gesichert"); }));
    Insert(db, 5, "danach");  // PostgreSQL would refuse this in an aborted transaction
    scope.Commit();
    EXPECT_EQ(Committed(engine), (Rows{"1:vorher", "2:davor", "4:gesichert", "5:danach"}));
  });
}

TEST_F(TransactionScopeTest, AFailedInnerScopeUnderASavepointDoesNotDoomTheTransaction) {
  OnEveryEngine([&](const TTestEngine& engine, TVDODatabase& db) {
    TVDOTransactionScope scope(db);
    Insert(db, 2, "davor");
    // A joining write whose failure the caller ignores: its rollback mark goes with the savepoint.
    std::exception_ptr failure = TVDOSavepointScope::Run(db, [&] {
      TVDOTransactionScope inner(db);
      Insert(db, 3, "verworfen");
      Insert(db, 1, "doppelt");  // duplicate key
      inner.Commit();
    });
    ASSERT_TRUE(failure);
    Insert(db, 4, "danach");
    EXPECT_NO_THROW(scope.Commit());
    EXPECT_EQ(Committed(engine), (Rows{"1:vorher", "2:davor", "4:danach"}));
  });
}

TEST_F(TransactionScopeTest, ASavepointNeedsAnOpenTransaction) {
  OnEveryEngine([&](const TTestEngine&, TVDODatabase& db) {
    try {
      TVDOSavepointScope savepoint(db);
      ADD_FAILURE() << "savepoint outside a transaction";
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), 11167);
    }
  });
}

}  // namespace
}  // namespace varnik
