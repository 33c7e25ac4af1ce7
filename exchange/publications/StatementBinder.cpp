// The shared reading of publication statements: where a value is bound, where it stays text.
#include "exchange/publications/StatementBinder.h"

namespace varnik {

void TStatementBinder::AddText(std::string_view AText) {
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const char c = AText[i];
    const char next = i + 1 < AText.size() ? AText[i + 1] : '\0';
    switch (FContext) {
      case TContext::Code:
        if (c == '\'') {
          FContext = TContext::Literal;
          FLiteralHasValue = false;
          FLiteralValue.clear();
          FLiteralRaw = "'";
          continue;
        }
        if (c == '"') FContext = TContext::Identifier;
        else if (c == '-' && next == '-') FContext = TContext::LineComment;
        else if (c == '/' && next == '*') FContext = TContext::BlockComment;
        if (FContext == TContext::LineComment || FContext == TContext::BlockComment) {
          FSQL += c;
          FSQL += next;
          ++i;
          continue;
        }
        break;
      case TContext::Identifier:
        if (c == '"') FContext = TContext::Code;
        break;
      case TContext::LineComment:
        if (c == '\n') FContext = TContext::Code;
        break;
      case TContext::BlockComment:
        if (c == '*' && next == '/') {
          FSQL += "*/";
          ++i;
          FContext = TContext::Code;
          continue;
        }
        break;
      case TContext::Literal:
        AddLiteralCharacter(c, next, i);
        continue;
    }
    FSQL += c;
  }
}

void TStatementBinder::AddValue(const std::function<TVDOBoundValue()>& AValue, std::string_view AWritten) {
  switch (FContext) {
    case TContext::Code:
      Bind(AValue());
      break;
    case TContext::Literal:
      FLiteralValue += AValue().Text;
      FLiteralHasValue = true;
      break;
    default:
      FSQL += AWritten;
  }
}

TBoundStatement TStatementBinder::Finish() {
  if (FContext == TContext::Literal) EndLiteral(false);
  return {std::move(FSQL), FBound.Params()};
}

// The marker without TBoundSql's leading blank: the statements' own texts around it stay as written.
void TStatementBinder::Bind(TVDOBoundValue AValue) {
  FBound.AddValue(std::move(AValue));
  FSQL += ":P" + std::to_string(FBound.Values().size());
}

// A literal is kept as written unless a value stands inside it: then the whole literal, its
// doubled apostrophes undone, is one bound value.
void TStatementBinder::AddLiteralCharacter(char c, char next, std::size_t& i) {
  if (c != '\'') {
    FLiteralValue += c;
    FLiteralRaw += c;
  } else if (next == '\'') {
    FLiteralValue += '\'';
    FLiteralRaw += "''";
    ++i;
  } else {
    EndLiteral(true);
  }
}

void TStatementBinder::EndLiteral(bool closed) {
  FContext = TContext::Code;
  if (FLiteralHasValue) {
    std::string text = FLiteralValue;
    Bind({std::move(FLiteralValue), varnft_Text, std::move(text)});
  } else {
    FSQL += closed ? FLiteralRaw + "'" : FLiteralRaw;
  }
}

}  // namespace varnik
