// Tag expansion and value binding of the publications' raw-data statements.
#include "exchange/publications/RawDataStatement.h"

#include <vector>

#include "core/text/PageTags.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/SQLPublication.h"

namespace varnik {

namespace {

// One piece of the expanded statement: text, or a "Param" tag whose value is bound where the
// statement's reading puts it in code or in a literal.
struct TStatementPiece {
  bool IsParam = false;
  std::string Text;  // the text, or the "Param" tag as written
  std::string Name;  // the request parameter a "Param" names
};

// A value in double quotes may hold blanks (a "Condition" text mostly does).
std::string TagAttribute(const TStringList& AParams, std::string_view AName) { return PageTagValue(AParams, AName); }

// Texts next to each other become one piece, so that "--", "/*" or a doubled apostrophe made of
// a "Quote" tag and the text after it reads as one.
void AddText(std::vector<TStatementPiece>& AOut, std::string_view AText) {
  if (AText.empty()) return;
  if (AOut.empty() || AOut.back().IsParam) AOut.push_back({false, std::string(), std::string()});
  AOut.back().Text += AText;
}

void ExpandTags(std::string_view AText, const TParameterLookup& AParam, std::vector<TStatementPiece>& AOut,
                int ADepth) {
  // A "Condition" text may hold tags; a bound depth keeps a self-referring text finite.
  if (ADepth > 16) throw EVarnikError::CreateRes(10337, EC_WebDataPublisher);
  const TPreparedPageContent content(AText);
  const std::string& text = content.Text();
  std::size_t pos = 0;
  for (const TPreparedPageContent::TTag& tag : content.Tags()) {
    const std::size_t at = text.find(tag.Text, pos);
    if (at == std::string::npos) continue;
    AddText(AOut, std::string_view(text).substr(pos, at - pos));
    pos = at + tag.Text.size();
    std::string name = TagAttribute(tag.Params, "Name");
    if (name.empty()) name = TagAttribute(tag.Params, "ID");
    if (SameTextAscii(tag.Name, "Param")) {
      AOut.push_back({true, tag.Text, std::move(name)});
    } else if (SameTextAscii(tag.Name, "Condition")) {
      if (name.empty()) continue;
      const bool equal = SameTextAscii(AParam(name), TagAttribute(tag.Params, "ConditionValue"));
      ExpandTags(TagAttribute(tag.Params, equal ? "ConditionTrue" : "ConditionFalse"), AParam, AOut, ADepth + 1);
    } else if (SameTextAscii(tag.Name, "Quote")) {
      AddText(AOut, "'");
    }
  }
  AddText(AOut, std::string_view(text).substr(pos));
}

// Reads the expanded statement once, as the engine will: a value is bound where it stands in code
// or inside a literal; an apostrophe in a comment ("--" to the line end, "/* */") or a
// double-quoted identifier starts no literal, and a "Param" there stays as written.
class TStatementBinder {
 public:
  explicit TStatementBinder(const TParameterLookup& AParam) : FParam(AParam) {}

  void AddText(std::string_view AText) {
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
            FResult.SQL += c;
            FResult.SQL += next;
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
            FResult.SQL += "*/";
            ++i;
            FContext = TContext::Code;
            continue;
          }
          break;
        case TContext::Literal:
          AddLiteralCharacter(c, next, i);
          continue;
      }
      FResult.SQL += c;
    }
  }

  void AddParam(const TStatementPiece& APiece) {
    switch (FContext) {
      case TContext::Code:
        Bind(ParamValue(APiece.Name));
        break;
      case TContext::Literal:
        FLiteralValue += ParamValue(APiece.Name);
        FLiteralHasValue = true;
        break;
      default:
        FResult.SQL += APiece.Text;
    }
  }

  TBoundRawStatement Finish() {
    if (FContext == TContext::Literal) EndLiteral(false);
    return std::move(FResult);
  }

 private:
  enum class TContext { Code, Literal, Identifier, LineComment, BlockComment };

  std::string ParamValue(const std::string& AName) const {
    if (AName.empty()) throw EVarnikError::CreateRes(10337, EC_WebDataPublisher);
    std::string value = FParam(AName);
    if (value.empty()) throw EVarnikError::CreateResFmt(10336, EC_WebDataPublisher, {AName});
    return value;
  }

  void Bind(std::string AValue) {
    const std::string name = "P" + std::to_string(FResult.Params.size() + 1);
    FResult.SQL += ":" + name;
    FResult.Params.push_back({name, std::move(AValue)});
  }

  // A literal is kept as written unless a value stands inside it: then the whole literal, its
  // doubled apostrophes undone, is one bound value.
  void AddLiteralCharacter(char c, char next, std::size_t& i) {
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

  void EndLiteral(bool closed) {
    FContext = TContext::Code;
    if (FLiteralHasValue) Bind(FLiteralValue);
    else FResult.SQL += closed ? FLiteralRaw + "'" : FLiteralRaw;
  }

  const TParameterLookup& FParam;
  TBoundRawStatement FResult;
  TContext FContext = TContext::Code;
  bool FLiteralHasValue = false;
  std::string FLiteralValue, FLiteralRaw;
};

}  // namespace

TBoundRawStatement ExpandRawDataStatement(std::string_view AStatement, const TParameterLookup& AParam) {
  std::vector<TStatementPiece> pieces;
  ExpandTags(AStatement, AParam, pieces, 0);
  TStatementBinder binder(AParam);
  for (const TStatementPiece& piece : pieces) {
    if (piece.IsParam) binder.AddParam(piece);
    else binder.AddText(piece.Text);
  }
  return binder.Finish();
}

TBoundRawStatement BoundWebStatement(const TGClass_PublicationElementSQLExecute& APublication,
                                     TGClass_Database& ADatabase, const TParameterLookup& AParam) {
  return ExpandRawDataStatement(APublication.PrepareForWebExecute(ADatabase), AParam);
}

}  // namespace varnik
