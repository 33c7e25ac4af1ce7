// Executing one statement and reading one query, each with bound ":P" parameters and logged in
// the command log.
#include "sql/VDODatabase.h"

#include "core/util/VarnikError.h"
#include "sql/VDODatabaseInternal.h"

namespace varnik {

using vdo::TBoundStatement;
using vdo::TFirebirdStatement;

// Runs SQL on the open connection in three forms: a statement giving its affected row count, a
// query collected in memory, and a query handed row by row to callbacks. All of them get the
// session, write the command to the log, bind the parameters, run, call EndStatement and then log
// success. An engine error is logged and turned into an EVarnikError by RaiseAccessError, which
// always throws, so no path falls off the end of a function.
std::int64_t TVDODatabase::VDO_ExecuteSQL(std::string_view ASQL, const TVDOParams& AParams) {
  Session("IVDO10");
  vdo::LogCommand(*FLogger, "Execute", ASQL, AParams);
  try {
    TBoundStatement bound(FFDCCon->Session, FFDCCon->Backend, ASQL, AParams);
    soci::statement& st = bound.Statement;
    st.define_and_bind();
    st.execute(true);
    // Stays 0 when the back-end refuses to give a count; that refusal does not fail the statement.
    std::int64_t rows = 0;
    try {
      rows = static_cast<std::int64_t>(st.get_affected_rows());
    } catch (const soci::soci_error&) {  // Firebird counts no rows of a DDL statement
    }
    FFDCCon->EndStatement();
    FLogger->VDO_AddLogSuccess({});
    return rows;
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseAccessError(e);
  }
}

TVDOReadResult TVDODatabase::VDO_ReadSQL(std::string_view ASQL, const TVDOParams& AParams, std::size_t AMaxRows) {
  Session("IVDO4");
  vdo::LogCommand(*FLogger, "Read", ASQL, AParams);
  try {
    TVDOReadResult result;
    {
      // The inner block destroys the bound statement before EndStatement runs; result lives
      // outside it and survives.
      TBoundStatement bound(FFDCCon->Session, FFDCCon->Backend, ASQL, AParams);
      soci::statement& st = bound.Statement;
      if (bound.Firebird) {
        vdo::ReadRows(st, result, AMaxRows, TFirebirdStatement::Of(st));
      } else if (FFDCCon->Backend == "postgresql" || FFDCCon->Backend == "mysql") {
        // These back-ends run the query to describe it: its parameters are bound before that run.
        st.define_and_bind();
        vdo::ReadRows(st, result, AMaxRows, nullptr, &*bound.Params, FFDCCon->Backend);
      } else {
        vdo::ReadRows(st, result, AMaxRows, nullptr, nullptr, FFDCCon->Backend);
      }
    }
    FFDCCon->EndStatement();
    FLogger->VDO_AddLogRecordCount(static_cast<std::int32_t>(result.Rows.size()));
    FLogger->VDO_AddLogSuccess({});
    return result;
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseAccessError(e);
  }
}

void TVDODatabase::VDO_ForEachRow(std::string_view ASQL, const TVDOParams& AParams,
                                  const std::function<void(const std::vector<TVDOFieldDesc>&)>& AOnFields,
                                  const std::function<void(const std::vector<TVDOValue>&)>& AOnRow) {
  Session("IVDO4");
  vdo::LogCommand(*FLogger, "Read", ASQL, AParams);
  std::int32_t count = 0;
  // A row counts only once AOnRow has returned, so a row whose step throws is not included.
  const auto countingRow = [&](const std::vector<TVDOValue>& row) {
    AOnRow(row);
    ++count;
  };
  try {
    {
      TBoundStatement bound(FFDCCon->Session, FFDCCon->Backend, ASQL, AParams);
      soci::statement& st = bound.Statement;
      if (bound.Firebird) {
        // SIZE_MAX means no row limit here, unlike VDO_ReadSQL, where the caller sets one.
        vdo::ForEachRow(st, AOnFields, countingRow, SIZE_MAX, TFirebirdStatement::Of(st));
      } else if (FFDCCon->Backend == "postgresql" || FFDCCon->Backend == "mysql") {
        st.define_and_bind();
        vdo::ForEachRow(st, AOnFields, countingRow, SIZE_MAX, nullptr, &*bound.Params, FFDCCon->Backend);
      } else {
        vdo::ForEachRow(st, AOnFields, countingRow, SIZE_MAX, nullptr, nullptr, FFDCCon->Backend);
      }
    }
    FFDCCon->EndStatement();
    FLogger->VDO_AddLogRecordCount(count);
    FLogger->VDO_AddLogSuccess({});
  } catch (const EVarnikError&) {
    // A caller's own error from a row step passes unchanged; the statement is still ended.
    FFDCCon->EndStatement();
    // Rethrown without a log entry. This handler has to stand before the one for std::exception,
    // which would otherwise log the caller's error as an engine error and convert it.
    throw;
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogExc(e);
    RaiseAccessError(e);
  }
}

}  // namespace varnik
