// The SQL dialect of the connected engine: table names with prefix and schema, LIKE wildcards,
// date and date-time literals, value literals and small SELECT texts. The connection passes in
// its engine and settings; the literals are for values the system itself produced.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sql/CommandLog.h"  // TVDO_DataBaseType, TVDO_ProviderType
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
// Numbers are s trimmed with "," as "."; dates and date-times the engine's literals of the
// dotted forms; every other type a quoted text literal. A number or date s does not read as
// (an empty one too) raises 1916 naming fieldName and the kind, never the value.
std::string VDO_FormatSQLParameter(const TSqlDialect& dialect, std::string_view s,
                                   TVarnikFieldType fieldType, std::string_view fieldName = {});
// Values of portal links and query placeholders; finalCondition receives the condition form.
// Dates read as a serial number, ISO 8601 or the dotted form; refusals as above, with
// finalCondition unchanged. varnft_Unknown passes s unchecked (replace parameters rely on it).
std::string VDO_FormatPortalParameter(const TSqlDialect& dialect, std::string_view s,
                                      TVarnikFieldType fieldType, std::string& finalCondition,
                                      std::string_view fieldName = {});

// ---- Reading values from outside ----

// s trimmed, "," as ".", when it then reads as a finite number: optional sign, digits with one
// point, optional exponent, nothing else; false otherwise.
bool VDO_ReadNumberText(std::string_view s, std::string& pointText);
// Exactly "DD.MM.YYYY", optionally followed by " HH:NN", " HH:NN:SS" or " HH:NN:SS:ZZZ",
// forming a valid date-time; false otherwise (the empty text too).
bool VDO_ReadDottedDateTime(std::string_view s, double& value);
// A portal date: a positive serial number, ISO 8601 or the dotted form as above.
bool VDO_ReadPortalDateTime(std::string_view s, double& value);
// Raises 1916: the value of fieldName is not of the kind fieldType names.
[[noreturn]] void VDO_RaiseNotOfKind(std::string_view fieldName, TVarnikFieldType fieldType);

// ---- SELECT texts ----

std::string VDO_GenSelFrom(std::string_view fieldList);
std::string VDO_CreateSimpleSelect(std::string_view schema, std::string_view tabName,
                                   bool distinct, std::string_view fieldList,
                                   std::string_view clausel, std::string_view orderBy,
                                   std::string& paramSQL);
std::string VDO_SQL_CombineOrClausels(const std::vector<std::string>& clausels);

}  // namespace varnik
