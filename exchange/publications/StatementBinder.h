// The reading of a publication statement that both roads share (raw-data tags and the typed
// parameters of a publication run): values are bound where the engine reads code or a literal,
// never spliced into the SQL text.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "sql/BoundSql.h"
#include "sql/VDODatabase.h"

namespace varnik {

// A statement with its values bound as ":P1", ":P2", ...
struct TBoundStatement {
  std::string SQL;
  TVDOParams Params;
};

// Reads a statement in pieces, as the engine will: a value standing in code becomes one marker;
// a literal holding a value becomes, whole and with its doubled apostrophes undone, one bound
// text; an apostrophe in a comment ("--" to the line end, "/* */") or a double-quoted identifier
// starts no literal, and a value there stays as written.
class TStatementBinder {
 public:
  // Text of the statement itself, read for literals, comments and identifiers.
  void AddText(std::string_view AText);
  // A value at the current place. AValue is asked only where the value takes part (code or
  // literal), so a value in a comment is never looked up; AWritten is what stands there.
  void AddValue(const std::function<TVDOBoundValue()>& AValue, std::string_view AWritten);
  TBoundStatement Finish();

 private:
  enum class TContext { Code, Literal, Identifier, LineComment, BlockComment };

  void Bind(TVDOBoundValue AValue);
  void AddLiteralCharacter(char c, char next, std::size_t& i);
  void EndLiteral(bool closed);

  TBoundSql FBound;
  std::string FSQL;
  TContext FContext = TContext::Code;
  bool FLiteralHasValue = false;
  std::string FLiteralValue, FLiteralRaw;
};

}  // namespace varnik
