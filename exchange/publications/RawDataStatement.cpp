// Tag expansion and value binding of the publications' raw-data statements.
#include "exchange/publications/RawDataStatement.h"

#include <vector>

#include "core/text/PageTags.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/SQLPublication.h"

namespace varnik {

namespace {

// One piece of the expanded statement: text, or a value that must be bound.
struct TStatementPiece {
  bool IsValue = false;
  std::string Text;
};

// A value in double quotes may hold blanks (a "Condition" text mostly does).
std::string TagAttribute(const TStringList& AParams, std::string_view AName) { return PageTagValue(AParams, AName); }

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
    AOut.push_back({false, text.substr(pos, at - pos)});
    pos = at + tag.Text.size();
    std::string name = TagAttribute(tag.Params, "Name");
    if (name.empty()) name = TagAttribute(tag.Params, "ID");
    if (SameTextAscii(tag.Name, "Param")) {
      if (name.empty()) throw EVarnikError::CreateRes(10337, EC_WebDataPublisher);
      std::string value = AParam(name);
      if (value.empty()) throw EVarnikError::CreateResFmt(10336, EC_WebDataPublisher, {name});
      AOut.push_back({true, std::move(value)});
    } else if (SameTextAscii(tag.Name, "Condition")) {
      if (name.empty()) continue;
      const bool equal = SameTextAscii(AParam(name), TagAttribute(tag.Params, "ConditionValue"));
      ExpandTags(TagAttribute(tag.Params, equal ? "ConditionTrue" : "ConditionFalse"), AParam, AOut, ADepth + 1);
    } else if (SameTextAscii(tag.Name, "Quote")) {
      AOut.push_back({false, "'"});
    }
  }
  AOut.push_back({false, text.substr(pos)});
}

}  // namespace

TBoundRawStatement ExpandRawDataStatement(std::string_view AStatement, const TParameterLookup& AParam) {
  std::vector<TStatementPiece> pieces;
  ExpandTags(AStatement, AParam, pieces, 0);
  TBoundRawStatement result;
  auto bind = [&result](std::string AValue) {
    const std::string name = "P" + std::to_string(result.Params.size() + 1);
    result.SQL += ":" + name;
    result.Params.push_back({name, std::move(AValue)});
  };
  // A literal is kept as written unless a value stands inside it: then the whole literal, its
  // doubled apostrophes undone, is one bound value.
  bool inLiteral = false, literalHasValue = false;
  std::string literalValue, literalRaw;
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const TStatementPiece& piece = pieces[p];
    if (piece.IsValue) {
      if (inLiteral) {
        literalValue += piece.Text;
        literalHasValue = true;
      } else {
        bind(piece.Text);
      }
      continue;
    }
    for (std::size_t i = 0; i < piece.Text.size(); ++i) {
      const char c = piece.Text[i];
      if (!inLiteral) {
        if (c == '\'') {
          inLiteral = true;
          literalHasValue = false;
          literalValue.clear();
          literalRaw = "'";
        } else {
          result.SQL += c;
        }
        continue;
      }
      if (c != '\'') {
        literalValue += c;
        literalRaw += c;
        continue;
      }
      if (i + 1 < piece.Text.size() && piece.Text[i + 1] == '\'') {
        literalValue += '\'';
        literalRaw += "''";
        ++i;
        continue;
      }
      inLiteral = false;
      if (literalHasValue) bind(literalValue);
      else result.SQL += literalRaw + "'";
    }
  }
  if (inLiteral) {
    if (literalHasValue) bind(literalValue);
    else result.SQL += literalRaw;
  }
  return result;
}

TBoundRawStatement BoundWebStatement(const TGClass_PublicationElementSQLExecute& APublication,
                                     TGClass_Database& ADatabase, const TParameterLookup& AParam) {
  return ExpandRawDataStatement(APublication.PrepareForWebExecute(ADatabase), AParam);
}

}  // namespace varnik
