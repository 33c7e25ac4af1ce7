// Nested transaction scopes and savepoints on one connection: a group of writes is whole or not
// at all, joining a caller's open transaction, and a statement whose failure is ignored does
// not abort the transaction around it.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "sql/VDODatabase.h"

namespace varnik {

// A transaction scope. The outermost scope on a connection begins the transaction and ends it:
// its Commit() commits, leaving it without Commit() rolls back. An inner scope joins; leaving it
// without Commit() (an exception) marks the transaction for rollback, so the outermost Commit()
// rolls back and raises 11166. A transaction begun by VDO_BeginTransaction is joined the same way.
//
// No DDL inside a scope: MariaDB (MySQL) commits the open transaction on every DDL statement,
// Firebird and PostgreSQL would hold the new table's locks to the end. Check and create tables
// before the scope opens.
class TVDOTransactionScope {
 public:
  explicit TVDOTransactionScope(TVDODatabase& ADatabase);
  ~TVDOTransactionScope();
  TVDOTransactionScope(const TVDOTransactionScope&) = delete;
  TVDOTransactionScope& operator=(const TVDOTransactionScope&) = delete;

  // The outermost scope commits (or rolls back and raises 11166 when an inner scope failed);
  // an inner one only notes its success. Once per scope.
  void Commit();
  bool Outermost() const { return FOutermost; }

 private:
  TVDODatabase& FDatabase;
  bool FOutermost = false;
  bool FCommitted = false;
};

// A savepoint inside an open transaction (11167 without one): Release() keeps what ran since it,
// leaving it unreleased rolls back to it and the transaction goes on. The four engines share the
// form "SAVEPOINT n" / "RELEASE SAVEPOINT n" / "ROLLBACK TO SAVEPOINT n"; the names are our own.
class TVDOSavepointScope {
 public:
  explicit TVDOSavepointScope(TVDODatabase& ADatabase);
  ~TVDOSavepointScope();
  TVDOSavepointScope(const TVDOSavepointScope&) = delete;
  TVDOSavepointScope& operator=(const TVDOSavepointScope&) = delete;

  void Release();
  const std::string& Name() const { return FName; }

  // Runs AStatements under a savepoint: their failure is rolled back to it and handed back (null
  // on success) for the caller to ignore or raise. A failure of the savepoint itself raises.
  static std::exception_ptr Run(TVDODatabase& ADatabase, const std::function<void()>& AStatements);

 private:
  TVDODatabase& FDatabase;
  std::string FName;
  bool FReleased = false;
  // The rollback mark as the savepoint found it: an inner scope that failed after it is undone
  // with the rollback to it.
  bool FRollbackOnly = false;
};

}  // namespace varnik
