// The ":P" parameters of a statement: bound into SOCI by the kinds of their values (Firebird's
// blob and time parameters by their own rules), and written to the command log.
#include <array>
#include <charconv>

#include "sql/VDODatabaseInternal.h"

namespace varnik::vdo {

std::string ValueText(const TVDOValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) {
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), *d);
    return std::string(buffer.data(), ec == std::errc{} ? end : buffer.data());
  }
  return std::get<std::string>(value);
}

TBoundParams::TBoundParams(soci::statement& st, const TVDOParams& params,
                           soci::firebird_statement_backend* firebird) {
  for (const TVDOParam& p : params) {
    if (firebird != nullptr && !std::holds_alternative<std::monostate>(p.Value) &&
        TFirebirdStatement::BlobParam(*firebird, p.Name)) {
      FLongTexts.emplace_back().value = ValueText(p.Value);
      Use(st, new soci::details::use_type<soci::long_string>(FLongTexts.back(), p.Name));
      continue;
    }
    if (std::holds_alternative<std::monostate>(p.Value)) {
      FIndicators.push_back(soci::i_null);
      FTexts.emplace_back();
      Use(st, new soci::details::use_type<std::string>(FTexts.back(), FIndicators.back(), p.Name));
    } else if (const auto* i = std::get_if<std::int64_t>(&p.Value)) {
      FIntegers.push_back(static_cast<long long>(*i));
      Use(st, new soci::details::use_type<long long>(FIntegers.back(), p.Name));
    } else if (const auto* d = std::get_if<double>(&p.Value)) {
      FDoubles.push_back(*d);
      Use(st, new soci::details::use_type<double>(FDoubles.back(), p.Name));
    } else {
      FTexts.push_back(std::get<std::string>(p.Value));
      if (firebird != nullptr) TFirebirdStatement::TextToTimeParam(*firebird, p.Name, FTexts.back().size());
      Use(st, new soci::details::use_type<std::string>(FTexts.back(), p.Name));
    }
  }
}

void TBoundParams::PreUse() {
  for (soci::details::use_type_base* u : FUses) u->pre_use();
}

void TBoundParams::PostUse() {
  for (soci::details::use_type_base* u : FUses) u->post_use(false);
}

void TBoundParams::Use(soci::statement& st, soci::details::use_type_base* use) {
  soci::details::use_type_ptr owner(use);  // the statement owns it; kept here for PreUse
  FUses.push_back(use);
  st.exchange(owner);
}

TBoundStatement::TBoundStatement(soci::session& session, std::string_view backend, std::string_view sql,
                                 const TVDOParams& params)
    : Firebird(backend == "firebird"), Statement(session) {
  if (!Firebird) Params.emplace(Statement, params);
  Statement.alloc();
  // Each statement here runs once: on PostgreSQL a prepared one costs a round trip of its own
  // before the run, a one-time query is parsed, bound and run in one.
  Statement.prepare(std::string(sql), backend == "postgresql" ? soci::details::st_one_time_query
                                                              : soci::details::st_repeatable_query);
  if (Firebird) Params.emplace(Statement, params, TFirebirdStatement::Of(Statement));
}

namespace {

std::string ParamsLogText(const TVDOParams& params) {
  std::string text;
  for (const TVDOParam& p : params) {
    if (!text.empty()) text += "\r\n";
    text += ":" + p.Name + "=";
    if (const auto* i = std::get_if<std::int64_t>(&p.Value)) text += std::to_string(*i);
    else if (const auto* s = std::get_if<std::string>(&p.Value)) text += *s;
    else if (std::holds_alternative<double>(p.Value)) text += "<double>";
    else text += "NULL";
  }
  return text;
}

}  // namespace

void LogCommand(TVDODatabaseLogger& logger, std::string_view kind, std::string_view sql, const TVDOParams& params) {
  logger.VDO_AddLogCmd(kind, sql);
  if (!params.empty()) logger.VDO_AddLogLine(ParamsLogText(params));
}

}  // namespace varnik::vdo
