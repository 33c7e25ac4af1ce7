// The Firebird back-end's descriptions of a prepared statement: blob parameters and columns,
// and time parameters handed to the engine as text.
#include <algorithm>
#include <map>

#include "sql/VDODatabaseInternal.h"

namespace varnik::vdo {

// The cast is unchecked, so the statement must belong to a Firebird session; TBoundStatement calls
// this only for that back-end.
soci::firebird_statement_backend* TFirebirdStatement::Of(soci::statement& st) {
  return static_cast<soci::firebird_statement_backend*>(st.get_backend());
}

// Finds a parameter's descriptor by name, or null when the name is unknown, no descriptor exists
// or the position lies beyond sqld. The names and positions exist only after prepare, which is why
// TBoundStatement binds Firebird parameters last.
XSQLVAR* TFirebirdStatement::ParamVar(soci::firebird_statement_backend& backend, const std::string& name) {
  const std::map<std::string, int>& names = backend.*(&TFirebirdStatement::names_);
  auto it = names.find(name);
  if (it == names.end() || backend.sqlda2p_ == nullptr || it->second >= backend.sqlda2p_->sqld) return nullptr;
  return &backend.sqlda2p_->sqlvar[it->second];
}

// The low bit of sqltype only marks a nullable parameter, so it is masked off before comparing.
bool TFirebirdStatement::BlobParam(soci::firebird_statement_backend& backend, const std::string& name) {
  const XSQLVAR* var = ParamVar(backend, name);
  return var != nullptr && (var->sqltype & ~1) == SQL_BLOB;
}

void TFirebirdStatement::TextToTimeParam(soci::firebird_statement_backend& backend, const std::string& name,
                                         std::size_t length) {
  XSQLVAR* var = ParamVar(backend, name);
  if (var == nullptr) return;
  const int type = var->sqltype & ~1;
  if (type != SQL_TIMESTAMP && type != SQL_TYPE_TIME) return;
  // Redescribed as text, the value is converted by the engine; the nullable bit is kept.
  var->sqltype = static_cast<short>(SQL_VARYING | (var->sqltype & 1));
  var->sqlsubtype = 0;
  var->sqlscale = 0;
  // Empty text still gets length 1, and 32000 keeps the length within a short.
  var->sqllen = static_cast<short>(std::clamp<std::size_t>(length, 1, 32000));
}

// The memo flag means something only when the result is true: it is set before the type test, and
// stays untouched when there is no such column.
bool TFirebirdStatement::BlobColumn(soci::firebird_statement_backend& backend, int column, bool& memo) {
  if (backend.sqldap_ == nullptr || column >= backend.sqldap_->sqld) return false;
  const XSQLVAR& var = backend.sqldap_->sqlvar[column];
  memo = var.sqlsubtype == 1;
  return (var.sqltype & ~1) == SQL_BLOB;
}

}  // namespace varnik::vdo
