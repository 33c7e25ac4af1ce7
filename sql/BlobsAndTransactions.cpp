// Transactions on the connection, and blobs read and written as raw bytes (as text where the
// back-end has no blob type for the column).
#include "sql/VDODatabase.h"

#include <optional>

#include "sql/VDODatabaseInternal.h"

namespace varnik {

void TVDODatabase::TransactionStep(std::string_view ACode, void (TConnection::*AStep)()) {
  TConnection& connection = Session(ACode);
  try {
    (connection.*AStep)();
  } catch (const std::exception& e) {
    RaiseAccessError(e);
  }
}

void TVDODatabase::VDO_BeginTransaction() { TransactionStep("IVDO13", &TConnection::Begin); }
void TVDODatabase::VDO_CommitTransaction() {
  TransactionStep("IVDO14", &TConnection::Commit);
  // Taken out first: a step may open the next transaction on this connection.
  std::vector<std::function<void()>> steps = std::move(FFDCCon->AfterCommit);
  FFDCCon->AfterCommit.clear();
  for (auto& step : steps) step();
}
void TVDODatabase::VDO_RollbackTransaction() { TransactionStep("IVDO15", &TConnection::Rollback); }

namespace {

// SOCI's blob type is PostgreSQL's large object and is missing for MySQL: there the bytes of a
// BYTEA or LONGBLOB column travel as text, for PostgreSQL in its hex form "\x...". MySQL is
// written hex too (UNHEX): SOCI splices its text values into the statement as C strings, and
// with the session's standard literals a NUL byte is no longer escaped and would cut them.
bool BlobAsText(const std::string& backend) { return backend == "postgresql" || backend == "mysql"; }

std::string HexDigits(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (unsigned char c : bytes) {
    text += kDigits[c >> 4];
    text += kDigits[c & 15];
  }
  return text;
}

// Binds the values of a statement: Firebird after the prepare, which tells it their types.
// bound must outlive the statement's execution.
void BindAround(soci::statement& st, std::string_view sql, const TVDOParams& params, bool firebird,
                std::optional<vdo::TBoundParams>& bound) {
  if (!firebird && !params.empty()) bound.emplace(st, params);
  st.alloc();
  st.prepare(std::string(sql));
  if (firebird && !params.empty()) bound.emplace(st, params, vdo::TFirebirdStatement::Of(st));
}

// Runs the query with its first field fetched into target; false when there is no row.
template <class T>
bool FetchFirstField(soci::statement& st, std::string_view sql, const TVDOParams& params, bool firebird, T& target,
                     soci::indicator& indicator) {
  st.exchange(soci::into(target, indicator));
  std::optional<vdo::TBoundParams> bound;
  BindAround(st, sql, params, firebird, bound);
  st.define_and_bind();
  return st.execute(true);
}

bool ReadBlobAsText(soci::session& session, bool postgres, std::string_view sql, const TVDOParams& params,
                    std::string& bytes) {
  std::string text;
  soci::indicator indicator = soci::i_ok;
  soci::statement st(session);
  if (!FetchFirstField(st, sql, params, false, text, indicator)) return false;
  if (indicator == soci::i_null) text.clear();
  bytes = postgres ? vdo::PostgresBytesOfHex(text) : std::move(text);
  return true;
}

// The blob is closed on return, before a Firebird commit ends its transaction.
bool ReadBlob(soci::session& session, std::string_view sql, const TVDOParams& params, bool firebird,
              std::string& bytes) {
  soci::blob blob(session);
  soci::indicator indicator = soci::i_ok;
  soci::statement st(session);
  if (!FetchFirstField(st, sql, params, firebird, blob, indicator)) return false;
  std::string result(indicator == soci::i_null ? 0 : blob.get_len(), '\0');
  if (!result.empty()) result.resize(blob.read(0, result.data(), result.size()));
  bytes = std::move(result);
  return true;
}

}  // namespace

bool TVDODatabase::VDO_GetBlobData(std::string_view SQLCmd, std::string& TheBlob) {
  return VDO_GetBlobData(SQLCmd, {}, TheBlob);
}

bool TVDODatabase::VDO_GetBlobData(std::string_view SQLCmd, const TVDOParams& AParams, std::string& TheBlob) {
  Session("IVDO11");
  FLogger->VDO_AddLogHeader("READBLOB:", FDatabaseName);
  FLogger->VDO_AddLogLine(SQLCmd);
  bool found = false;
  try {
    found = BlobAsText(FFDCCon->Backend)
                ? ReadBlobAsText(FFDCCon->Session, FFDCCon->Backend == "postgresql", SQLCmd, AParams, TheBlob)
                : ReadBlob(FFDCCon->Session, SQLCmd, AParams, FFDCCon->Backend == "firebird", TheBlob);
    FFDCCon->EndStatement();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogFooter("READBLOB:");
    RaiseAccessError(e);
  }
  FLogger->VDO_AddLogFooter("READBLOB:");
  return found;
}

void TVDODatabase::VDO_PutBlobData(std::string_view SQLTabName, std::string_view FldName, std::string_view Clausel,
                                   std::string_view TheBlob) {
  VDO_PutBlobData(SQLTabName, FldName, Clausel, {}, TheBlob);
}

void TVDODatabase::VDO_PutBlobData(std::string_view SQLTabName, std::string_view FldName, std::string_view Clausel,
                                   const TVDOParams& AClauseParams, std::string_view TheBlob) {
  Session("IVDO12");
  FLogger->VDO_AddLogHeader("WRITEBLOB:", FDatabaseName);
  const std::string value = FFDCCon->Backend == "mysql" ? "UNHEX(:P1)" : ":P1";
  const std::string sql = "UPDATE " + std::string(SQLTabName) + " SET " + std::string(FldName) + "=" + value + " " +
                          " WHERE " + std::string(Clausel);
  FLogger->VDO_AddLogLine(sql);
  try {
    {  // the blob is closed before a Firebird commit ends its transaction
      std::string text;
      std::optional<soci::blob> blob;
      soci::statement st(FFDCCon->Session);
      if (BlobAsText(FFDCCon->Backend)) {
        text = FFDCCon->Backend == "postgresql" ? "\\x" + HexDigits(TheBlob) : HexDigits(TheBlob);
        st.exchange(soci::use(text, "P1"));
      } else {
        blob.emplace(FFDCCon->Session);
        if (!TheBlob.empty()) blob->write(0, TheBlob.data(), TheBlob.size());
        st.exchange(soci::use(*blob, "P1"));
      }
      std::optional<vdo::TBoundParams> bound;
      BindAround(st, sql, AClauseParams, FFDCCon->Backend == "firebird", bound);
      st.define_and_bind();
      st.execute(true);
    }
    FFDCCon->EndStatement();
  } catch (const std::exception& e) {
    FLogger->VDO_AddLogFooter("WRITEBLOB:");
    RaiseAccessError(e);
  }
  FLogger->VDO_AddLogFooter("WRITEBLOB:");
}

}  // namespace varnik
