// Reading the rows of a query: each column fetched by the type the back-end describes, dates and
// times turned into the dotted form with their milliseconds. Raw-data answers read millions of
// rows here: on SQLite the values come straight from the statement (about 1,800 instructions a
// row of six columns beside SQLite's own step, where SOCI's fetch took 2,500 more).
#include <charconv>
#include <ctime>
#include <string_view>

#include <soci/mysql/soci-mysql.h>
#include <soci/postgresql/soci-postgresql.h>
#include <soci/sqlite3/soci-sqlite3.h>

#include "sql/VDODatabaseInternal.h"

namespace varnik::vdo {

namespace {

// Text into a value, the value's own storage kept from the row before: a row's texts are not
// allocated anew for every row.
void SetText(TVDOValue& AValue, std::string_view AText) {
  if (auto* text = std::get_if<std::string>(&AValue))
    text->assign(AText);
  else
    AValue.emplace<std::string>(AText);
}

// A date-time in the dotted form the callers read ("DD.MM.YYYY HH:NN:SS"), with ":ZZZ" only for
// a value with milliseconds, so whole seconds keep the form they always had.
void SetDottedDateTime(TVDOValue& AValue, int year, int month, int day, int hour, int minute, int second,
                       int millis) {
  char text[64];
  char* end = text;
  // Zero-padded to the width; a wider value keeps all its digits, a negative one is 0.
  auto digits = [&end](int value, int width) {
    if (value < 0) value = 0;
    int limit = 1;
    for (int i = 0; i < width; ++i) limit *= 10;
    if (value >= limit) {
      end = std::to_chars(end, end + 16, value).ptr;
      return;
    }
    for (int i = width - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    end += width;
  };
  digits(day, 2);
  *end++ = '.';
  digits(month, 2);
  *end++ = '.';
  digits(year, 4);
  *end++ = ' ';
  digits(hour, 2);
  *end++ = ':';
  digits(minute, 2);
  *end++ = ':';
  digits(second, 2);
  if (millis > 0) {
    *end++ = ':';
    digits(millis, 3);
  }
  SetText(AValue, std::string_view(text, static_cast<std::size_t>(end - text)));
}

void SetDottedDateTime(TVDOValue& AValue, const std::tm& t, int millis) {
  SetDottedDateTime(AValue, t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, millis);
}

// The engine's text of a date or time ("YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS.ffffff", a "T" between,
// a zone after; a time alone on the zero day 30.12.1899) in the dotted form, read locale-free;
// a text of another form is kept as it is.
void SetDottedDateTimeOfEngineText(TVDOValue& AValue, std::string_view text) {
  std::size_t pos = 0;
  auto number = [&](std::size_t width, int& value) {
    if (pos + width > text.size()) return false;
    // Read as from_chars reads it (a '-' before the digits counted), without its general set-up:
    // two dates a row pass here.
    const std::string_view field = text.substr(pos, width);
    const bool negative = field.front() == '-';
    if (field.size() == (negative ? 1u : 0u)) return false;
    int number = 0;
    for (const char c : field.substr(negative ? 1 : 0)) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
    }
    value = negative ? -number : number;
    pos += width;
    return true;
  };
  auto separator = [&](std::string_view chars) {
    if (pos >= text.size() || chars.find(text[pos]) == std::string_view::npos) return false;
    ++pos;
    return true;
  };
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, millis = 0;
  const bool dateFirst = text.size() >= 10 && text[4] == '-';
  if (dateFirst && !(number(4, year) && separator("-") && number(2, month) && separator("-") && number(2, day)))
    return SetText(AValue, text);
  const bool hasTime = dateFirst ? separator(" T") : true;
  if (hasTime) {
    if (!(number(2, hour) && separator(":") && number(2, minute))) return SetText(AValue, text);
    if (separator(":") && !number(2, second)) return SetText(AValue, text);
    if (separator(".,")) {
      // Digits below the millisecond are cut off, as the fixed-position reading does.
      for (int weight = 100; weight > 0 && pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; weight /= 10)
        millis += (text[pos++] - '0') * weight;
    }
  }
  SetDottedDateTime(AValue, year, month, day, hour, minute, second, millis);
}

// The milliseconds of a Firebird date-time column as fetched: its time counts 1/10000 seconds.
int FirebirdMillis(const XSQLVAR& var) {
  if (var.sqldata == nullptr) return 0;
  switch (var.sqltype & ~1) {
    case SQL_TIMESTAMP:
      return static_cast<int>(reinterpret_cast<const ISC_TIMESTAMP*>(var.sqldata)->timestamp_time % 10000 / 10);
    case SQL_TYPE_TIME: return static_cast<int>(*reinterpret_cast<const ISC_TIME*>(var.sqldata) % 10000 / 10);
    default: return 0;
  }
}

// A binary column SOCI describes as text: PostgreSQL's BYTEA (fetched in its hex form "\\x...")
// and MariaDB's BLOB types of the binary character set (fetched as the bytes themselves).
bool BinaryTextColumn(soci::details::statement_backend& backend, std::string_view engine, int column) {
  if (engine == "postgresql") {
    constexpr Oid kByteaOID = 17;
    const PGresult* result = static_cast<soci::postgresql_statement_backend&>(backend).result_.get_result();
    return result != nullptr && PQftype(result, column) == kByteaOID;
  }
  if (engine == "mysql") {
    constexpr unsigned kBinaryCharset = 63;
    MYSQL_RES* result = static_cast<soci::mysql_statement_backend&>(backend).result_;
    const MYSQL_FIELD* field = result != nullptr ? mysql_fetch_field_direct(result, static_cast<unsigned>(column)) : nullptr;
    if (field == nullptr || field->charsetnr != kBinaryCharset) return false;
    switch (field->type) {
      case MYSQL_TYPE_TINY_BLOB: case MYSQL_TYPE_MEDIUM_BLOB: case MYSQL_TYPE_LONG_BLOB: case MYSQL_TYPE_BLOB:
        return true;
      default: return false;
    }
  }
  return false;
}

// SQLite's rows straight from its statement, from the row the execution stepped onto: each value
// read once through its column's value (one lock of the connection instead of three, no copy in
// between), converted as SOCI's fetch converts it for the column's described type. The caller
// holds the connection's lock, which the value calls need.
void ReadSQLiteRows(sqlite_api::sqlite3_stmt* AStatement, const std::vector<soci::data_type>& ATypes,
                    std::vector<TVDOValue>& AValues, const std::function<void(const std::vector<TVDOValue>&)>& AOnRow,
                    std::size_t AMaxRows) {
  using namespace sqlite_api;
  for (std::size_t fetched = 0; fetched < AMaxRows; ++fetched) {
    for (std::size_t i = 0; i < ATypes.size(); ++i) {
      sqlite3_value* cell = sqlite3_column_value(AStatement, static_cast<int>(i));
      TVDOValue& value = AValues[i];
      if (sqlite3_value_type(cell) == SQLITE_NULL) {
        value = std::monostate{};
        continue;
      }
      switch (ATypes[i]) {
        case soci::dt_integer: value = static_cast<std::int64_t>(sqlite3_value_int(cell)); break;
        case soci::dt_long_long:
        case soci::dt_unsigned_long_long: value = static_cast<std::int64_t>(sqlite3_value_int64(cell)); break;
        case soci::dt_double: value = sqlite3_value_double(cell); break;
        default: {
          const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
          const std::string_view view(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(cell)));
          if (ATypes[i] == soci::dt_date)
            SetDottedDateTimeOfEngineText(value, view);
          else
            SetText(value, view);
        }
      }
    }
    AOnRow(AValues);
    const int step = sqlite3_step(AStatement);
    if (step == SQLITE_DONE) return;
    if (step != SQLITE_ROW)
      throw soci::soci_error(std::string("sqlite3_statement_backend::loadOne: ") +
                             sqlite3_errmsg(sqlite3_db_handle(AStatement)));
  }
}

}  // namespace

std::string PostgresBytesOfHex(std::string_view text) {
  if (text.substr(0, 2) != "\\x") return std::string(text);
  auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
  std::string bytes;
  bytes.reserve((text.size() - 2) / 2);
  for (std::size_t i = 2; i + 1 < text.size(); i += 2)
    bytes += static_cast<char>(nibble(text[i]) * 16 + nibble(text[i + 1]));
  return bytes;
}

void ReadRows(soci::statement& st, TVDOReadResult& result, std::size_t maxRows,
              soci::firebird_statement_backend* firebird, TBoundParams* describedByRun, std::string_view engine) {
  ForEachRow(
      st, [&](const std::vector<TVDOFieldDesc>& fields) { result.Fields = fields; },
      [&](const std::vector<TVDOValue>& row) { result.Rows.push_back(row); }, maxRows, firebird, describedByRun,
      engine);
}

void ForEachRow(soci::statement& st, const std::function<void(const std::vector<TVDOFieldDesc>&)>& onFields,
                const std::function<void(const std::vector<TVDOValue>&)>& onRow, std::size_t maxRows,
                soci::firebird_statement_backend* firebird, TBoundParams* describedByRun, std::string_view engine) {
  std::vector<TVDOFieldDesc> fields;
  soci::details::statement_backend& backend = *st.get_backend();
  struct TColumn {
    soci::data_type Type = soci::dt_string;
    soci::indicator Indicator = soci::i_ok;
    int Integer = 0;
    long long LongLong = 0;
    unsigned long long Unsigned = 0;
    double Double = 0;
    std::tm Time{};
    std::string Text;
    soci::long_string LongText;
    bool Binary = false;  // a binary column fetched as text
  };
  std::deque<TColumn> columns;
  int count = 0;
  if (describedByRun != nullptr) {
    // That run's rows are the ones fetched: the parameters hold their values by then.
    describedByRun->PreUse();
    try {
      count = backend.prepare_for_describe();
    } catch (...) {
      describedByRun->PostUse();
      throw;
    }
    describedByRun->PostUse();
  } else {
    count = backend.prepare_for_describe();
  }
  for (int i = 0; i < count; ++i) {
    TColumn& c = columns.emplace_back();
    std::string name;
    bool memo = false;
    // The Firebird back-end refuses to describe a blob column.
    if (firebird != nullptr && TFirebirdStatement::BlobColumn(*firebird, i, memo)) {
      const XSQLVAR& var = firebird->sqldap_->sqlvar[i];
      name.assign(var.aliasname, static_cast<std::size_t>(var.aliasname_length));
      c.Type = soci::dt_blob;
    } else {
      backend.describe_column(i + 1, c.Type, name);
      c.Binary = c.Type == soci::dt_string && BinaryTextColumn(backend, engine, i);
    }
    TVDOFieldDesc field{name, ftWideString, 0};
    switch (c.Type) {
      case soci::dt_integer:
        field.DataType = ftInteger;
        st.exchange(soci::into(c.Integer, c.Indicator));
        break;
      case soci::dt_long_long:
        field.DataType = ftLargeint;
        st.exchange(soci::into(c.LongLong, c.Indicator));
        break;
      case soci::dt_unsigned_long_long:
        field.DataType = ftLargeint;
        st.exchange(soci::into(c.Unsigned, c.Indicator));
        break;
      case soci::dt_double:
        field.DataType = ftFloat;
        st.exchange(soci::into(c.Double, c.Indicator));
        break;
      case soci::dt_date:
        field.DataType = ftDateTime;
        if (firebird != nullptr) st.exchange(soci::into(c.Time, c.Indicator));
        else st.exchange(soci::into(c.Text, c.Indicator));
        break;
      case soci::dt_blob:
        field.DataType = firebird != nullptr && memo ? ftWideMemo : ftBlob;
        if (firebird != nullptr) st.exchange(soci::into(c.LongText, c.Indicator));
        else st.exchange(soci::into(c.Text, c.Indicator));
        break;
      case soci::dt_xml:
        field.DataType = ftWideMemo;
        st.exchange(soci::into(c.Text, c.Indicator));
        break;
      default:
        if (c.Binary) field.DataType = ftBlob;
        st.exchange(soci::into(c.Text, c.Indicator));
    }
    fields.push_back(field);
  }
  onFields(fields);
  st.define_and_bind();
  // SQLite locks its connection for every value read: the connection is this thread's alone
  // while its rows are read, so its lock is held once for all of them.
  struct TSQLiteHold {
    sqlite_api::sqlite3_mutex* Mutex = nullptr;
    ~TSQLiteHold() {
      if (Mutex != nullptr) sqlite_api::sqlite3_mutex_leave(Mutex);
    }
  } sqliteHold;
  if (engine == "sqlite3") {
    sqliteHold.Mutex = sqlite_api::sqlite3_db_mutex(static_cast<soci::sqlite3_statement_backend&>(backend).session_.conn_);
    if (sqliteHold.Mutex != nullptr) sqlite_api::sqlite3_mutex_enter(sqliteHold.Mutex);
  }
  bool more = st.execute(true);
  // The row's values keep their storage from row to row.
  std::vector<TVDOValue> values(columns.size());
  if (engine == "sqlite3") {
    std::vector<soci::data_type> types;
    for (const TColumn& c : columns) types.push_back(c.Type);
    if (more) ReadSQLiteRows(static_cast<soci::sqlite3_statement_backend&>(backend).stmt_, types, values, onRow, maxRows);
    return;
  }
  for (std::size_t fetched = 0; more && fetched < maxRows; ++fetched) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TColumn& c = columns[i];
      TVDOValue& value = values[i];
      if (c.Indicator == soci::i_null) {
        value = std::monostate{};
        continue;
      }
      switch (c.Type) {
        case soci::dt_integer: value = static_cast<std::int64_t>(c.Integer); break;
        case soci::dt_long_long: value = static_cast<std::int64_t>(c.LongLong); break;
        case soci::dt_unsigned_long_long: value = static_cast<std::int64_t>(c.Unsigned); break;
        case soci::dt_double: value = c.Double; break;
        case soci::dt_date:
          if (firebird != nullptr)
            SetDottedDateTime(value, c.Time, FirebirdMillis(firebird->sqldap_->sqlvar[i]));
          else
            SetDottedDateTimeOfEngineText(value, c.Text);
          break;
        case soci::dt_blob:
          SetText(value, firebird != nullptr ? c.LongText.value : c.Text);
          break;
        default:
          if (c.Binary && engine == "postgresql")
            value = PostgresBytesOfHex(c.Text);
          else
            SetText(value, c.Text);
      }
    }
    onRow(values);
    more = st.fetch();
  }
}

}  // namespace varnik::vdo
