// The SQL dialect of the connected engine: table names with prefix and schema, LIKE wildcards,
// date and date-time literals, value literals and small SELECT texts. The connection passes in
// its engine and settings; the literals are for values the system itself produced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/CommandLog.h"  // TVDO_DataBaseType, TVDO_ProviderType
#include "core/util/FieldTypes.h"

namespace varnik {

// What the literals depend on: the connected engine and the parameter date format.
struct TSqlDialect {
  TVDO_ProviderType ProviderType = ProviderType_Unknown;
  std::string ParamDateFormat;
};

inline constexpr std::string_view kVarnikTablePrefix = "VARNIK_";
inline constexpr std::string_view SingleJoker = "_";
inline constexpr std::string_view MultiJoker = "%";

// ---- Names ----

std::string VDO_GetPrefixTabName(std::string_view tabName);
// The schema with a "." appended unless it is empty or ends with one.
std::string DBOwner(std::string_view schema);
// tabName already carries the prefix: only the schema owner is added.
std::string VDO_GetSchemaTabName(std::string_view schema, std::string_view tabName);
std::string VDO_GetSchemaPrefixTabName(std::string_view schema, std::string_view tabName);
// The workstation login in upper case, or else userName (the settings' user name, empty unless
// the password is stored) upper-cased and trimmed.
std::string VDO_GetObjOwner(bool ownerIsWorkstationLogin, std::string_view userName);

// ---- Wildcards ----

std::string VDO_SingleJoker(int len);
bool VDO_StringContainsWildCard(std::string_view s);

// The parameter date format after a connect: the engine's own, the current one for Access
// (and an unknown engine); a non-empty configured value replaces either.
std::string ParamDateFormatOfProvider(TVDO_ProviderType provider, std::string_view current,
                                      std::string_view configured);
// s: "DD.MM.YYYY"; empty for an empty s.
std::string VDO_ReformatVarnikDateString(const TSqlDialect& dialect, std::string_view s);
// s: "DD.MM.YYYY HH:NN:SS" with optional ":ZZZ"; empty for an empty s.
std::string VDO_ReformatVarnikDateTimeString(const TSqlDialect& dialect, std::string_view s);
std::string VDO_FormatSQLParameter(const TSqlDialect& dialect, std::string_view s,
                                   TVarnikFieldType fieldType);
// Values of portal links and query placeholders; finalCondition receives the condition form.
std::string VDO_FormatPortalParameter(const TSqlDialect& dialect, std::string_view s,
                                      TVarnikFieldType fieldType, std::string& finalCondition);

// ---- SELECT texts ----

std::string VDO_GenSelFrom(std::string_view fieldList);
std::string VDO_CreateSimpleSelect(std::string_view schema, std::string_view tabName,
                                   bool distinct, std::string_view fieldList,
                                   std::string_view clausel, std::string_view orderBy,
                                   std::string& paramSQL);
std::string VDO_SQL_CombineOrClausels(const std::vector<std::string>& clausels);

}  // namespace varnik
