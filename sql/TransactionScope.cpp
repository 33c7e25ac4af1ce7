// Nested transaction scopes and savepoints on the connection's transaction state.
#include "sql/TransactionScope.h"

#include "core/util/VarnikError.h"
#include "sql/VDODatabaseInternal.h"

namespace varnik {

bool TVDODatabase::VDO_InTransaction() const { return FFDCCon && FFDCCon->InTransaction; }

void TVDODatabase::VDO_AfterCommit(std::function<void()> AStep) {
  if (VDO_InTransaction())
    FFDCCon->AfterCommit.push_back(std::move(AStep));
  else
    AStep();
}

TVDOTransactionScope::TVDOTransactionScope(TVDODatabase& ADatabase) : FDatabase(ADatabase) {
  TVDODatabase::TConnection& connection = FDatabase.Session("IVDO13");
  if (!connection.InTransaction) {
    FDatabase.VDO_BeginTransaction();
    connection.RollbackOnly = false;
    connection.SavepointCount = 0;
    FOutermost = true;
  }
}

TVDOTransactionScope::~TVDOTransactionScope() {
  // The connection may have been closed inside the scope: its transaction ended with it.
  if (!FDatabase.FFDCCon) return;
  TVDODatabase::TConnection& connection = *FDatabase.FFDCCon;
  if (FCommitted) return;
  connection.RollbackOnly = true;
  if (FOutermost && connection.InTransaction) {
    try {
      FDatabase.VDO_RollbackTransaction();
    } catch (const EVarnikError&) {  // the engine's refusal ends the transaction on our side too
    }
  }
}

void TVDOTransactionScope::Commit() {
  if (FCommitted) return;
  TVDODatabase::TConnection& connection = FDatabase.Session("IVDO14");
  if (!FOutermost) {
    FCommitted = true;
    return;
  }
  // Marked as done first: a refused commit has ended the transaction, nothing is left to undo.
  FCommitted = true;
  if (connection.RollbackOnly) {
    FDatabase.VDO_RollbackTransaction();
    throw EVarnikError::CreateRes(11166, EC_VDO_Error);
  }
  FDatabase.VDO_CommitTransaction();
}

TVDOSavepointScope::TVDOSavepointScope(TVDODatabase& ADatabase) : FDatabase(ADatabase) {
  TVDODatabase::TConnection& connection = FDatabase.Session("IVDO13");
  if (!connection.InTransaction) throw EVarnikError::CreateRes(11167, EC_VDO_Error);
  FRollbackOnly = connection.RollbackOnly;
  FName = "VARNIK_SP" + std::to_string(++connection.SavepointCount);
  FDatabase.VDO_ExecuteSQL("SAVEPOINT " + FName);
}

TVDOSavepointScope::~TVDOSavepointScope() {
  if (FReleased || !FDatabase.VDO_InTransaction()) return;
  try {
    FDatabase.VDO_ExecuteSQL("ROLLBACK TO SAVEPOINT " + FName);
    FDatabase.VDO_ExecuteSQL("RELEASE SAVEPOINT " + FName);
    FDatabase.FFDCCon->RollbackOnly = FRollbackOnly;
  } catch (const EVarnikError&) {
    // The transaction can no longer go on: the outermost scope must roll back, not commit.
    FDatabase.FFDCCon->RollbackOnly = true;
  }
}

void TVDOSavepointScope::Release() {
  if (FReleased) return;
  FDatabase.VDO_ExecuteSQL("RELEASE SAVEPOINT " + FName);
  FReleased = true;
}

std::exception_ptr TVDOSavepointScope::Run(TVDODatabase& ADatabase, const std::function<void()>& AStatements) {
  TVDOSavepointScope savepoint(ADatabase);
  try {
    AStatements();
  } catch (...) {
    return std::current_exception();  // the destructor rolls back to the savepoint
  }
  savepoint.Release();
  return nullptr;
}

}  // namespace varnik
