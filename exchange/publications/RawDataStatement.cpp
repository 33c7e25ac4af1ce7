// Tag expansion and value binding of the publications' raw-data statements.
#include "exchange/publications/RawDataStatement.h"

#include <vector>

#include "core/text/PageTags.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "exchange/publications/SQLPublication.h"
#include "exchange/publications/StatementBinder.h"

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
  if (ADepth > 16) throw EVarnikError::CreateRes(kMsgDataParameterWithoutName, EC_WebDataPublisher);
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

std::string ParamValue(const TParameterLookup& AParam, const std::string& AName) {
  if (AName.empty()) throw EVarnikError::CreateRes(kMsgDataParameterWithoutName, EC_WebDataPublisher);
  std::string value = AParam(AName);
  if (value.empty()) throw EVarnikError::CreateResFmt(kMsgDataParameterNotPassed, EC_WebDataPublisher, {AName});
  return value;
}

}  // namespace

TBoundRawStatement ExpandRawDataStatement(std::string_view AStatement, const TParameterLookup& AParam) {
  std::vector<TStatementPiece> pieces;
  ExpandTags(AStatement, AParam, pieces, 0);
  TStatementBinder binder;
  for (const TStatementPiece& piece : pieces) {
    if (!piece.IsParam) {
      binder.AddText(piece.Text);
      continue;
    }
    // A request value is bound as the text it is, whatever the column.
    binder.AddValue(
        [&] {
          std::string value = ParamValue(AParam, piece.Name);
          return TVDOBoundValue{value, varnft_Text, value};
        },
        piece.Text);
  }
  return binder.Finish();
}

TBoundRawStatement BoundWebStatement(const TGClass_PublicationElementSQLExecute& APublication,
                                     TGClass_Database& ADatabase, const TParameterLookup& AParam) {
  return ExpandRawDataStatement(APublication.PrepareForWebExecute(ADatabase), AParam);
}

}  // namespace varnik
