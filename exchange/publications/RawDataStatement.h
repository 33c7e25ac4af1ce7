// The raw-data statement of an SQL publication as it is run: the engine's statement with its
// tags expanded and every request value bound, never spliced into the SQL text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/publications/StatementBinder.h"

namespace varnik {

class TGClass_Database;
class TGClass_PublicationElementSQLExecute;

// A request parameter's value by name; empty when the request has none.
using TParameterLookup = std::function<std::string(std::string_view)>;

// A statement with its "Param" values bound as ":P1", ":P2", ...
using TBoundRawStatement = TBoundStatement;

// Expands the tags of a publication's statement ("Param", "Condition", "Quote"; others vanish).
// A "Param" value is always bound: a literal holding one ('%<#Param Name=N>%') becomes one bound
// value; every other text, "::" and '12:30' included, stays text. An apostrophe in a comment
// or a double-quoted identifier starts no literal, and a "Param" there stays as written.
TBoundRawStatement ExpandRawDataStatement(std::string_view AStatement, const TParameterLookup& AParam);

// The publication's statement for the database's engine (PrepareForWebExecute), expanded and bound.
TBoundRawStatement BoundWebStatement(const TGClass_PublicationElementSQLExecute& APublication,
                                     TGClass_Database& ADatabase, const TParameterLookup& AParam);

}  // namespace varnik
