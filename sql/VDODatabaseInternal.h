// What the source files of TVDODatabase share: the SOCI session behind its pimpl, the Firebird
// statement access, parameter binding and row reading. Included by those files only, so SOCI
// stays out of every public header.
#pragma once

// The installed SOCI was built with Boost support, but Boost's headers are not installed: the
// Boost adapters are header-only templates we never use, so they are switched off here.
#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>
#include <soci/firebird/soci-firebird.h>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <functional>
#include <vector>

#include "core/text/TextCase.h"
#include "sql/VDODatabase.h"

namespace varnik {

struct TVDODatabase::TConnection {
  soci::session Session;
  std::string Backend;
  bool InTransaction = false;
  // PostgreSQL: a reset sent when the connection was given back, its answer not read yet
  // (VDO_ResetSession, VDO_SessionAlive).
  bool ResetPending = false;
  // Whether an inner transaction scope failed, and the savepoints opened so far (their names
  // stay unique within the transaction).
  bool RollbackOnly = false;
  int SavepointCount = 0;
  // What the writers change in memory once their rows are committed; dropped by a rollback.
  std::vector<std::function<void()>> AfterCommit;

  // SOCI keeps a Firebird session inside a transaction at all times; outside an explicit one,
  // every statement is committed at once, as the other engines do on their own.
  void EndStatement() {
    if (Backend == "firebird" && !InTransaction) Session.commit();
  }

  // The steps of the caller's transaction; a commit or rollback ends it on this side even when
  // the engine refuses it.
  void Begin() {
    Session.begin();
    InTransaction = true;
    AfterCommit.clear();
  }
  void Commit() {
    InTransaction = false;
    Session.commit();
  }
  void Rollback() {
    InTransaction = false;
    AfterCommit.clear();
    Session.rollback();
  }
};

namespace vdo {

// Whether text holds part, by the ASCII case rule (the connection strings' names).
inline bool ContainsTextAscii(std::string_view text, std::string_view part) {
  return UpperCaseAscii(text).find(UpperCaseAscii(part)) != std::string::npos;
}

// SOCI's Firebird back-end writes a text into a blob column (memo or binary) only as a long
// string and reads blob columns only into one; its dynamic rows know no blob at all. This
// reads the back-end's descriptions of a prepared statement to work around that.
class TFirebirdStatement : public soci::firebird_statement_backend {
 public:
  // The backend of a statement of a Firebird session (the library exports no type information
  // for a dynamic_cast).
  static soci::firebird_statement_backend* Of(soci::statement& st);
  // Whether the named parameter of the prepared statement goes into a blob.
  static bool BlobParam(soci::firebird_statement_backend& backend, const std::string& name);
  // A text for a time stamp or time parameter goes to the engine as text: the back-end's own
  // conversion keeps whole seconds only, the engine's keeps the fraction. Before binding.
  static void TextToTimeParam(soci::firebird_statement_backend& backend, const std::string& name,
                              std::size_t length);
  // Whether the described result column (from 0) is a blob; a text blob when memo.
  static bool BlobColumn(soci::firebird_statement_backend& backend, int column, bool& memo);

 private:
  // The description of the named parameter; nullptr when the statement has none of that name.
  static XSQLVAR* ParamVar(soci::firebird_statement_backend& backend, const std::string& name);
};

// A value as the text an engine converts back: integers and numbers in the point form.
std::string ValueText(const TVDOValue& value);

// Binds each value under its name; the storage outlives the statement's execution.
class TBoundParams {
 public:
  // On Firebird the statement must be prepared first (firebird: its backend).
  TBoundParams(soci::statement& st, const TVDOParams& params, soci::firebird_statement_backend* firebird = nullptr);

  // The values in the back-end's buffers for a run before the statement's own execution (the
  // PostgreSQL and MySQL back-ends execute the query to describe its columns); ended by PostUse.
  void PreUse();
  void PostUse();

 private:
  void Use(soci::statement& st, soci::details::use_type_base* use);

  std::vector<soci::details::use_type_base*> FUses;
  std::deque<soci::indicator> FIndicators;
  std::deque<soci::long_string> FLongTexts;
  std::deque<std::string> FTexts;
  std::deque<long long> FIntegers;
  std::deque<double> FDoubles;
};

// A statement prepared with its parameters bound: Firebird binds after the prepare, which tells
// it the parameter types, the other back-ends before it.
struct TBoundStatement {
  TBoundStatement(soci::session& session, std::string_view backend, std::string_view sql, const TVDOParams& params);

  bool Firebird;
  soci::statement Statement;
  std::optional<TBoundParams> Params;  // after Statement: released before it
};

// The bytes of PostgreSQL's hex form of a BYTEA value ("\\x..."); another text is kept.
std::string PostgresBytesOfHex(std::string_view text);

// The command in the command log, with its parameters when it has any.
void LogCommand(TVDODatabaseLogger& logger, std::string_view kind, std::string_view sql, const TVDOParams& params);

// The rows of a prepared query: each column bound by the type the back-end describes. Dates and
// times come as the engine's text where the back-end fetches text (its std::tm has no place for
// milliseconds), on Firebird as its own time stamp (firebird: its backend).
// describedByRun: the parameters of a back-end that runs the query to describe it; engine: the
// back-end's name ("postgresql", "mysql": binary columns SOCI describes as text; "sqlite3": the
// connection's lock is held while the rows are read).
void ReadRows(soci::statement& st, TVDOReadResult& result, std::size_t maxRows,
              soci::firebird_statement_backend* firebird, TBoundParams* describedByRun = nullptr,
              std::string_view engine = {});
// The same fetch as a forward cursor: onFields once with the columns, then onRow per row as it
// is fetched (the row's storage is reused); nothing is collected.
void ForEachRow(soci::statement& st, const std::function<void(const std::vector<TVDOFieldDesc>&)>& onFields,
                const std::function<void(const std::vector<TVDOValue>&)>& onRow, std::size_t maxRows,
                soci::firebird_statement_backend* firebird, TBoundParams* describedByRun = nullptr,
                std::string_view engine = {});

}  // namespace vdo
}  // namespace varnik
