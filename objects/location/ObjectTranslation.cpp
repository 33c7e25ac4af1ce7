// Translation of object data: text macros ("$...$" fields and variables, "%CALC[...]",
// "{a|b}" alternatives) filled from a location object's records, general data and variables.
#include "objects/location/ObjectTranslation.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/VarnikConfig.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/text/LocaleSettings.h"
#include "core/text/MacroText.h"
#include "core/text/NumberFormat.h"
#include "core/text/NumberText.h"
#include "core/text/PageTags.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/RegexSearch.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/documents/RtfText.h"
#include "model/tables/ExpressionEvaluator.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/StructureLookupScope.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// A stored layout could otherwise make the server allocate without bound.
constexpr std::int32_t kMaxPadLeft = 65536;
// Length limit in characters for a generated description when the target field has no definition
// or its definition states length 0.
constexpr std::int32_t kDefaultDescriptionLength = 4096;
// Stand-ins that carry braces from data through the alternative pass.
constexpr std::string_view kBraceLeftSymbol = "ZebuqGKL";
constexpr std::string_view kBraceRightSymbol = "ZebuqGKR";
// Each bracketed text belongs to its token as a prefix or suffix. FieldResult writes both only
// around a non-empty value, so an empty field leaves no stray separator behind.
constexpr std::string_view kGroundDescriptionTemplate =
    "$DEPTH$ $PARTTYPE[ ]$$DOMFRACT$$[, ]SECFRACT$$[, ]RDENSITY$$[, ]CONSIST$$[, ]CEMENT$$[, ]STRENGTH$$[, "
    "]STRUCPROP$$[, ]COLOUR$$[, ]ADDCOMP$";

// With the mend: an apostrophe inside is doubled, so a condition reads the literal whole.
std::string EncloseInApostrophes(std::string_view AText) { return "'" + ReplaceAll(AText, "'", "''") + "'"; }

// AUpperNeedle must already be in upper case, since only AText is converted. The result is a byte
// position in the original text, or npos.
std::size_t FindIgnoreCaseAscii(std::string_view AText, std::string_view AUpperNeedle) {
  // ASCII upper-casing keeps byte positions.
  return UpperCaseAscii(AText).find(AUpperNeedle);
}

// n separators always give n + 1 parts, and empty parts are kept: "a||b" gives "a", "" and "b",
// and an empty text gives one empty part. FieldRules counts the parts to tell its name forms
// apart, and AlternativePass needs the empty ones as skipped alternatives.
std::vector<std::string> SplitText(std::string_view AText, char ASeparator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t next = AText.find(ASeparator, start);
    parts.emplace_back(AText.substr(start, next == std::string_view::npos ? next : next - start));
    if (next == std::string_view::npos) return parts;
    start = next + 1;
  }
}

// False for a missing argument as well as for one that is no integer. Blanks around the number are
// allowed, so "Copy(1, 5)" reads like "Copy(1,5)".
bool ReadInteger(const std::vector<std::string>& AArgs, std::size_t AIndex, std::int32_t& AValue) {
  return AIndex < AArgs.size() && TryParseInt32(Trim(AArgs[AIndex]), AValue);
}

// ---- Format functions: "Copy", "RegEx", "DepthDec", "PadLeft"; true when one applied ----

std::string DepthDec(std::string_view AValue, std::int32_t ADecimals, bool& AFound) {
  // The pattern wants digits on both sides of a point and exactly one whitespace character before
  // the unit: "12.50 m" matches, "12 m" and "12.50m" do not. It is static, so it is built once for
  // all calls.
  static const TRegexPattern depth("[0-9]+\\.[0-9]+\\sm|[0-9]+\\.[0-9]+\\sft");
  std::string result;
  std::size_t from = 0;
  for (const TRegexMatch& match : depth.FindAll(AValue)) {
    const std::string_view found = AValue.substr(match.Begin, match.End - match.Begin);
    const std::size_t blank = found.find_first_of(" \t\r\n\f\v");
    double number = 0;
    // A skipped match leaves `from` where it was, so its text is copied unchanged with the next
    // piece or with the tail.
    if (blank == std::string_view::npos || !TryTextToFloat(found.substr(0, blank), number)) continue;
    result.append(AValue.substr(from, match.Begin - from));
    // The number is written anew with the wanted decimals and the unit is kept: with ADecimals 1,
    // "to 12.34 m" becomes "to 12.3 m". Whatever whitespace stood before the unit becomes one
    // blank. Counts outside 0 to 15 are clamped.
    result += FloatToStrFixedPoint(number, std::clamp(ADecimals, 0, 15)) + " " + std::string(found.substr(blank + 1));
    from = match.End;
    AFound = true;
  }
  result.append(AValue.substr(from));
  return result;
}

// Reads "Name(arg,arg)": the arguments lie between the first "(" and the last ")", or run to the
// end when no ")" follows. True means AValue is final and FieldResult leaves out the field
// formatter. On false AValue is unchanged and the format goes on to that formatter.
bool ApplyFormatFunction(std::string_view AFormat, std::string& AValue) {
  const std::string name = Trim(CopyBeforeChar(AFormat, U'(', true));
  const std::size_t open = AFormat.find('(');
  const std::size_t close = AFormat.rfind(')');
  std::vector<std::string> args;
  if (open != std::string_view::npos)
    args = SplitText(AFormat.substr(open + 1, close == std::string_view::npos || close < open ? std::string_view::npos
                                                                                            : close - open - 1),
                     ',');
  std::int32_t first = 0;
  std::int32_t second = 0;
  if (SameTextAscii(name, "Copy")) {
    if (!ReadInteger(args, 0, first) || !ReadInteger(args, 1, second)) return false;
    // The first argument counts from 1 and the second is the position after the last character
    // taken: Copy(2,5) on "ABCDEF" takes 3 characters from index 1, "BCD". When the second is not
    // greater than the first, the value stays whole but the function still counts as applied.
    if (second - first > 0) AValue = CharSubstr(AValue, std::max(first - 1, 0), second - first);
    return true;
  }
  if (SameTextAscii(name, "DepthDec")) {
    if (!ReadInteger(args, 0, first)) return false;
    bool found = false;
    std::string changed = DepthDec(AValue, first, found);
    if (found) AValue = std::move(changed);
    // A value without any matching depth reports false, so it still gets the normal field
    // formatting.
    return found;
  }
  if (SameTextAscii(name, "PadLeft")) {
    if (!ReadInteger(args, 0, first)) return false;
    const std::string padText = args.size() > 1 ? Trim(args[1]) : std::string();
    // One character is used for padding: the first of the second argument, or a blank if that is
    // missing or empty. A comma cannot be chosen, because the arguments were split at commas.
    const std::string pad = padText.empty() ? std::string(" ") : CharSubstr(padText, 0, 1);
    const std::int32_t width = std::min(first, kMaxPadLeft);
    std::string padding;
    // Length is counted in characters, not bytes, so UTF-8 text lines up: PadLeft(5,0) turns "42"
    // into "00042". A value that already has the width or more is left as it is.
    for (std::int32_t length = CharLength(AValue); length < width; ++length) padding += pad;
    AValue = padding + AValue;
    return true;
  }
  // "RegEx" is recognised but applies nothing: the value goes through the field formatter.
  return false;
}

// ParseMacroToken takes a format behind "~" without its tilde; the unit rule asks for it.
bool HasTildeFormat(std::string_view AToken, std::string_view AFormat) {
  // Drops the "$" at both ends of the token, then trailing blanks, so that a format at the end of
  // the token can be found by its text.
  const std::string body = TrimRight(AToken.substr(1, AToken.size() >= 2 ? AToken.size() - 2 : 0));
  if (body.find('@') != std::string::npos || body.find("<#") != std::string::npos) return false;
  const std::string tail = "~" + std::string(AFormat);
  // Searches from the back, because the same text may also occur earlier in the token. Position 0
  // is not accepted: a tilde there would have no name before it. IsFormatTilde decides whether a
  // hit really introduces a format.
  for (std::size_t at = body.rfind(tail); at != std::string::npos && at > 0; at = body.rfind(tail, at - 1)) {
    if (IsFormatTilde(body, at)) return true;
  }
  return false;
}

// A single apostrophe is no literal, hence the length check; two apostrophes are a literal with
// empty content.
bool IsQuotedLiteral(std::string_view AName) {
  return AName.size() >= 2 && AName.front() == '\'' && AName.back() == '\'';
}

// The parts of one macro token as ParseMacroToken gives them.
struct TMacroToken {
  std::string Name;
  std::string Prefix;
  std::string Suffix;
  // Without the tilde as parsed; ResolveToken puts a leading "~" back when HasTildeFormat finds
  // one, and the later rules recognise a unit request by that character.
  std::string Format;
  std::string Condition;
  bool IsVariable = false;
};

// What the field rules found.
struct TFieldFind {
  // Structure and Record have to change together: conditions and units read the record through
  // this structure's field definitions.
  TGClass_TableStructure* Structure = nullptr;
  // Null when no single record applies. The value then stays empty, unless the selector asked for
  // all records.
  TGClass_Record* Record = nullptr;
  // Set whenever FieldRules returns true; FieldResult uses it without a check.
  TGClass_FieldDef* Def = nullptr;
  // The raw table value, the unit text for a "~" format, or the content of a quoted literal. A
  // condition that is not met empties it.
  std::string Value;
};

}  // namespace

namespace {

// ---- One translation call ----

// A field's value is data, not template: a "%CALC" inside it must reach the text as written. Its
// "%" stands in for the calculation pass as one private-use character (one character, so RTF
// ranges keep their positions) and is put back before the text is returned.
constexpr std::string_view kCalcGuard = "\xEE\x80\x80";

// One setting for each thread, changed through TMacroValueEncodingScope. Run reads it once at its
// start, so a change made later does not affect a translation already under way.
thread_local TMacroValueEncoding tMacroValueEncoding = TMacroValueEncoding::AsIs;

// Applied to one finished token result at a time, never to the template around it.
std::string EncodeMacroValue(std::string_view AValue, TMacroValueEncoding AEncoding) {
  switch (AEncoding) {
    case TMacroValueEncoding::URLQuery:
      return EncodeURLQueryValue(AValue);
    case TMacroValueEncoding::LinkTarget:
      return EncodeLinkTarget(AValue);
    case TMacroValueEncoding::AsIs:
      break;
  }
  return std::string(AValue);
}

void GuardCalcMacros(std::string& AValue) {
  if (AValue.find('%') == std::string::npos) return;  // nearly every value: no upper-cased copy
  // Each round removes the "%" of one hit, so the next search cannot find the same place again and
  // the loop ends. The letters "CALC" keep their original case.
  for (std::size_t p = FindIgnoreCaseAscii(AValue, "%CALC"); p != std::string::npos;
       p = FindIgnoreCaseAscii(AValue, "%CALC"))
    AValue.replace(p, 1, kCalcGuard);
}

// Holds the state of a single translation: the working text, its RTF twin if there is one, and the
// elevation once read. It keeps references and pointers to the caller's object, record, structure,
// value list and settings, so all of them must outlive it.
class TObjectTranslator {
 public:
  // The unit system and the INVID arrive as views and are copied into strings. AKind stays a
  // reference: it is how the caller learns the kind of the result.
  TObjectTranslator(TGClass_VarnikObject& AObject, std::int32_t ALanguage, std::string_view AUnitSystem,
                    TGClass_Record* ARecord, TGClass_TableStructure* AStructure,
                    const TLTO_CalculatedLocTypeVars* AValueList, TVarnikFieldType& AKind, std::string_view AnInvid,
                    TSVO_TransOpts AOptions, const LocaleSettings* ASettings)
      : FObject(AObject), FLanguage(ALanguage), FUnitSystem(AUnitSystem), FRecord(ARecord), FStructure(AStructure),
        FValueList(AValueList), FKind(AKind), FInvid(AnInvid), FOptions(AOptions), FSettings(ASettings) {}

  // The order of the passes matters. Fields go first, because their values become operands of
  // "%CALC[...]" and alternatives in braces: with an empty field A, "{$A$|none}" becomes "{|none}"
  // and then "none". The guard character goes back to "%" after the calculation pass, and the
  // character conversions come last so that no pass sees their output.
  std::string Run(std::string_view ATemplate) {
    // The caller's encoding is taken over, then the thread is set to AsIs for as long as this call
    // runs. RecordList translates each record through a nested call; without the reset those
    // values would be encoded there and once more by the outer FieldPass.
    FEncoding = tMacroValueEncoding;
    TMacroValueEncodingScope nested(TMacroValueEncoding::AsIs);
    // As RTF the passes work on the plain text, and every replacement goes into the RTF as well.
    if (FOptions.Contains(to_AsRTF)) {
      FRtf = std::make_unique<TVarnikRTF>();
      FRtf->SetRTFString(ATemplate);
      FText = FRtf->GetTextRange(0, -1);
    } else {
      FText = std::string(ATemplate);
    }
    // The kind starts as text and is overwritten as tokens resolve, so with several fields or
    // variables the last one that sets it decides.
    FKind = varnft_Text;
    FDepthFlag = false;
    // Asked before the field pass, so it describes the template and not the data. FieldRules needs
    // the answer while values are being filled in.
    FHasCalc = HoldsCalcMacro(FText);
    FieldPass();
    if (!FOptions.Contains(to_WithOutCalc)) CalcPass();
    if (!FOptions.Contains(to_WithOutOr)) AlternativePass();
    // Runs even when the calculation pass is switched off, because FieldPass guards values in
    // either case.
    ReplaceEvery(kCalcGuard, "%");
    Conversions();
    if (FRtf) return FRtf->RTFString();
    // The plain result loses its line feeds; carriage returns stay, among them those made from
    // backslashes by Conversions. An RTF result has already been returned above.
    std::erase(FText, '\n');
    return std::move(FText);
  }

  // Replaces ALength bytes at APos of the working text (and the same characters of the RTF).
  void Replace(std::size_t APos, std::size_t ALength, std::string AText) {
    if (FRtf) {
      // The RTF counts a paragraph end as one CR; the working text must count it alike.
      AText = ReplaceAll(ReplaceAll(AText, "\r\n", "\r"), "\n", "\r");
      const std::string_view text(FText);
      // Positions in the working text are bytes, those in the RTF are characters: in "ä$X$" the
      // first "$" is byte 2 but character 1. Both counts are taken from the old text, so this has
      // to happen before FText itself changes.
      FRtf->ReplaceRange(CharLength(text.substr(0, APos)), CharLength(text.substr(APos, ALength)), AText);
    }
    FText.replace(APos, ALength, AText);
  }

  void ReplaceEvery(std::string_view AFrom, std::string_view ATo) {
    if (!FRtf) {
      FText = ReplaceAll(FText, AFrom, ATo);
      return;
    }
    // Goes hit by hit, since each one must also be replaced in the RTF. The search resumes behind
    // the inserted text, so a replacement is not searched again.
    for (std::size_t p = FText.find(AFrom); p != std::string::npos; p = FText.find(AFrom, p + ATo.size()))
      Replace(p, AFrom.size(), std::string(ATo));
  }

 private:
  // Pairs up "$" signs from left to right and replaces each resolved token where it stands. A "$"
  // without a partner ends the pass and stays in the text.
  void FieldPass() {
    for (std::size_t p = FText.find('$'); p != std::string::npos;) {
      const std::size_t close = FText.find('$', p + 1);
      if (close == std::string::npos) return;
      std::string result;
      // The token is a view into FText, so the text must not change before ResolveToken is done;
      // the result is collected in a string of its own and put in afterwards.
      const bool resolved = ResolveToken(std::string_view(FText).substr(p, close - p + 1), result);
      // An unresolved token stays as written, and the scan goes on behind its closing "$".
      // Otherwise that "$" would be taken as the start of the next token.
      std::size_t next = close + 1;
      // With to_KeepEmptyFieldMacro a token that resolved to nothing stays in the text as a macro.
      if (resolved && !(result.empty() && FOptions.Contains(to_KeepEmptyFieldMacro))) {
        // Before the guards: an encoded value holds no macro, brace or break of its own.
        result = EncodeMacroValue(result, FEncoding);
        if (FOptions.Contains(to_GKtoSymbol))
          result = ReplaceAll(ReplaceAll(result, "{", kBraceLeftSymbol), "}", kBraceRightSymbol);
        // Replace makes the same change to its own copy. It is needed here too, so that
        // result.size() below is the length really inserted; with "\r\n" in a value the scan would
        // otherwise resume too far on.
        if (FRtf) result = ReplaceAll(ReplaceAll(result, "\r\n", "\r"), "\n", "\r");
        GuardCalcMacros(result);
        Replace(p, close - p + 1, result);
        // Continues behind the inserted value, so a "$" within data does not open a token. The
        // size is taken after guarding, because the guard is longer than the "%" it replaces.
        next = p + result.size();
      }
      p = FText.find('$', next);
    }
  }

  // Each macro reaches from "%CALC" to the next "]", so its content cannot contain a "]" of its
  // own. The search starts again from the front after each replacement.
  void CalcPass() {
    for (std::size_t p = FindIgnoreCaseAscii(FText, "%CALC"); p != std::string::npos;
         p = FindIgnoreCaseAscii(FText, "%CALC")) {
      const std::size_t close = FText.find(']', p);
      if (close == std::string::npos) {
        // A macro without its closing bracket is marked in the text as "%CERR" and the pass ends;
        // whatever follows stays as it is.
        Replace(p, 5, "%CERR");
        return;
      }
      Replace(p, close - p + 1, ExpandCalcMacro(std::string_view(FText).substr(p, close - p + 1), Elevation(), true));
    }
  }

  // Puts the first non-empty alternative in place of each brace group: "{|b|c}" becomes "b", "{|}"
  // disappears, and "{a}" just loses its braces. Groups do not nest, because the first "}" closes
  // the group. An opening brace without a closing one ends the pass.
  void AlternativePass() {
    for (std::size_t p = FText.find('{'); p != std::string::npos;) {
      const std::size_t close = FText.find('}', p + 1);
      if (close == std::string::npos) return;
      std::string chosen;
      for (const std::string& part : SplitText(std::string_view(FText).substr(p + 1, close - p - 1), '|')) {
        if (!part.empty()) {
          chosen = part;
          break;
        }
      }
      Replace(p, close - p + 1, chosen);
      // The chosen text is skipped, so a "{" inside it does not start another group.
      p = FText.find('{', p + chosen.size());
    }
  }

  void Conversions() {
    // In RTF the CR becomes a paragraph break (CR LF in its plain text).
    if (FOptions.Contains(to_UseChar13)) {
      // Template backslashes become line breaks first. Backslashes from data were set aside as
      // "\x10" by FieldResult and return only afterwards; in the other order they would turn into
      // breaks as well.
      ReplaceEvery("\\", "\r");
      if (FOptions.Contains(to_DBBackSlashTag)) ReplaceEvery("\x10", "\\");
    }
    if (FOptions.Contains(to_SymboltoGK)) {
      ReplaceEvery(kBraceLeftSymbol, "{");
      ReplaceEvery(kBraceRightSymbol, "}");
    }
  }

  // ---- Tokens ----

  bool ResolveToken(std::string_view AToken, std::string& AResult) {
    TMacroToken token;
    if (!ParseMacroToken(AToken, token.Name, token.Prefix, token.Suffix, token.Format, token.Condition,
                         token.IsVariable))
      return false;
    // The unit rules test for a leading "~", which the parser has removed. Without it a unit
    // request would be handled as an ordinary field format.
    if (HasTildeFormat(AToken, token.Format)) token.Format = "~" + token.Format;
    if (token.IsVariable) {
      // Object-type variables come before fields. A name that is not a known variable gets its "%"
      // back and is tried as a field or table selector, such as one with "%Find:".
      if (VariableRules(token, AResult)) return true;
      token.Name = "%" + token.Name;
    }
    TFieldFind find;
    if (FieldRules(token, find)) {
      AResult = FieldResult(token, find);
      return true;
    }
    // FieldRules reports false for a conditional literal but leaves its text in find.Value,
    // already emptied if the condition failed. So the literal is used here as it is, without field
    // formatting, prefix or suffix.
    if (IsQuotedLiteral(token.Name) && !token.Condition.empty()) {
      AResult = find.Value;
      return true;
    }
    // With this option an unknown name vanishes from the text; without it the token stays visible.
    if (FOptions.Contains(to_IgnoreUnknownFields)) {
      AResult.clear();
      return true;
    }
    return false;
  }

  // ---- Field rules ----

  // "%BoreholeVersion" and "%WellVersion" inside a "%Find:" selector become variables 76, 77.
  std::string VersionSelector(std::string_view ATablePart) const {
    std::string part(ATablePart);
    // Outside a "%Find:" selector the two version names are left alone. Inside one they become
    // empty text when the caller gave no value list.
    if (part.find("%Find:") == std::string::npos) return part;
    const std::string borehole = FValueList != nullptr ? FValueList->GetValue(76) : std::string();
    const std::string well = FValueList != nullptr ? FValueList->GetValue(77) : std::string();
    return ReplaceAll(ReplaceAll(part, "%BoreholeVersion", borehole), "%WellVersion", well);
  }

  // The selector may carry more than a table name, so three results come back beside the
  // structure: the descriptor, a record number and the delimiter for lists. A null result means
  // that APart names no table.
  TGClass_TableStructure* FindMacroTable(std::string_view APart, std::string& ADescriptor, std::int32_t& ARecordNo,
                                         std::string& ADelimiter) const {
    return FObject.TABLES_FindMacroTable(VersionSelector(APart), FInvid, ADescriptor, ARecordNo, ADelimiter);
  }

  // A missing structure gives -1, which none of the type rules here test for, so callers need no
  // null check of their own.
  static std::int32_t TabType(const TGClass_TableStructure* AStructure) {
    return AStructure != nullptr ? AStructure->GetDescription()->Tab_Type() : -1;
  }

  // The detail record of a category version named by value 2 of AVersionRecord.
  TGClass_Record* CategoryMasterRecord(TCategorieTableType ACategory, const TGClass_Record* AVersionRecord) const {
    if (AVersionRecord == nullptr) return nullptr;
    return FObject.CATTABS_GetMasterRecordByVersion(ACategory, TextToIntOrZero(AVersionRecord->GetValue(2)));
  }

  // Value 2 of the master record is the number under which the temporary table is looked up. A
  // missing master or table gives null, and the field then has no value.
  TGClass_Record* TempTableRecord(TCategorieTableType ACategory, const TGClass_Record* AMasterRecord,
                                  std::int32_t ARecordNo) const {
    if (AMasterRecord == nullptr) return nullptr;
    const TGClass_Table* table = FObject.TTABS_FindTempTable(ACategory, TextToIntOrZero(AMasterRecord->GetValue(2)));
    return table != nullptr ? table->GetRecord(ARecordNo) : nullptr;
  }

  // Settles structure and record from the name, then the field definition, then the value, and
  // last the unit and the condition. Names come as "field", "table.field" or
  // "master.detail.field"; any other form is looked up whole in the current structure.
  bool FieldRules(const TMacroToken& AToken, TFieldFind& AFind) {
    AFind.Structure = FStructure;
    AFind.Record = FRecord;
    std::string fieldName = AToken.Name;
    // -2 means that the selector names no record, so the current one or a related one is used. -3
    // asks for all records as a list. Other numbers are passed on to TABLES_GetRecord.
    std::int32_t recordNo = -2;
    std::string delimiter;
    const std::vector<std::string> parts = SplitText(AToken.Name, '.');
    if (parts.size() == 2) {
      std::string descriptor;
      if (TGClass_TableStructure* macroTable = FindMacroTable(parts[0], descriptor, recordNo, delimiter)) {
        fieldName = parts[1];
        const std::int32_t macroType = TabType(macroTable);
        const std::int32_t currentType = TabType(FStructure);
        // Without a record number the record follows from how the two tables relate: a category
        // table named from one of its dependent tables gives the record of the version in use. If
        // none of the cases applies, the current record stays.
        if (recordNo == -2) {
          if (macroType == 18 && (currentType == 2 || currentType == 19))
            AFind.Record = CategoryMasterRecord(CatT_LayerDescription, FRecord);
          else if (macroType == 22 && currentType == 23)
            AFind.Record = CategoryMasterRecord(CatT_Pumpingtest, FRecord);
          else if (SameTextAscii(descriptor, "PRJMGR") || SameTextAscii(descriptor, "PRJMGR_OstraE"))
            AFind.Record = FObject.TABLES_GetRecord(descriptor, 0, -1);
        } else {
          // For a list the record must be null, since that is what leads to RecordList further
          // down.
          AFind.Record = recordNo == -3 ? nullptr : FObject.TABLES_GetRecord(descriptor, recordNo, -1);
        }
        AFind.Structure = macroTable;
      } else if (SameTextAscii(parts[0], "LOCREGHD")) {
        AFind.Structure = FObject.TABLES_FindGenDataStructure();
        fieldName = parts[1];
      }
    } else if (parts.size() == 3) {
      std::string masterDescriptor;
      std::string detailDescriptor;
      std::int32_t masterNo = -2;
      std::string masterDelimiter;
      TGClass_TableStructure* master = FindMacroTable(parts[0], masterDescriptor, masterNo, masterDelimiter);
      // The second part is looked up only if the first one named a table. Unless both are found,
      // the whole dotted name is tried as a field of the current structure.
      TGClass_TableStructure* detail =
          master != nullptr ? FindMacroTable(parts[1], detailDescriptor, recordNo, delimiter) : nullptr;
      if (detail != nullptr) {
        fieldName = parts[2];
        AFind.Structure = detail;
        const std::int32_t masterType = TabType(master);
        const std::int32_t detailType = TabType(detail);
        // Already the right category for the master type 18 pairs below, so that branch only has
        // to set `temporary`.
        TCategorieTableType category = CatT_LayerDescription;
        bool temporary = false;
        if (masterType == 22 && detailType == 23) {
          category = CatT_Pumpingtest;
          temporary = true;
        } else if (masterType == 18 && (detailType == 2 || detailType == 19)) {
          temporary = true;
        }
        if (temporary)
          AFind.Record =
              TempTableRecord(category, FObject.TABLES_GetRecord(masterDescriptor, masterNo, -1), recordNo);
      }
    }
    if (AFind.Structure == nullptr) return false;

    // "COUNT" is tested before the field definitions, so a real field of that name cannot be
    // reached. The number borrows the definition of "LOCID", because FieldResult needs one for
    // kind and format; in a table without that field the token does not resolve.
    if (SameTextAscii(fieldName, "COUNT")) {
      AFind.Value = std::to_string(FObject.TABLES_GetRecordCount(AFind.Structure->StructureDescriptor()));
      AFind.Def = AFind.Structure->GetFieldDefs()->FindFieldDef("LOCID");
      return AFind.Def != nullptr;
    }
    if (IsQuotedLiteral(fieldName) && !AToken.Condition.empty()) {
      AFind.Value = fieldName.substr(1, fieldName.size() - 2);
      // A literal needs a record only for its condition. In general data the caller usually passes
      // none, so it is fetched here; without a record ApplyCondition would let the literal through
      // untested.
      if (AFind.Record == nullptr && TabType(AFind.Structure) == 1)
        AFind.Record = FObject.GENDATA_FindRecord(AFind.Structure->StructureDescriptor());
      ApplyCondition(AToken, AFind);
      return false;
    }

    if (TabType(AFind.Structure) == 1) {
      TGClass_TableStructure* generalStructure = nullptr;
      // General data can be spread over several structures. The lookup tells which one holds the
      // field, and structure and record move there together. If the field is not found this way,
      // the plain lookup below still tries the structure at hand.
      if (TGClass_FieldDef* def = FObject.GENDATA_FindField(fieldName, generalStructure);
          def != nullptr && generalStructure != nullptr) {
        AFind.Structure = generalStructure;
        AFind.Record = FObject.GENDATA_FindRecord(generalStructure->StructureDescriptor());
        AFind.Def = def;
        AFind.Value = FObject.GENDATA_GetFieldContent(fieldName);
      }
    }
    if (AFind.Def == nullptr) {
      std::int32_t index = -1;
      AFind.Def = AFind.Structure->GetFieldDefs()->FindFieldDef(fieldName, index);
      if (AFind.Def != nullptr) {
        if (AFind.Record != nullptr)
          AFind.Value = AFind.Record->GetValue(index);
        else if (recordNo == -3)
          AFind.Value = RecordList(AFind.Structure, fieldName, AToken.Format, delimiter);
      }
    }
    if (AFind.Def == nullptr) return false;
    // Done for every such field as soon as the template holds a calculation anywhere, even if this
    // token stands outside it.
    if (FHasCalc && AFind.Def->EditExponent()) AFind.Value = ExpandExponentNotation(AFind.Value);
    // The unit replaces the value before the condition is tested. The condition reads the record
    // and not the value, so it can still suppress the unit.
    if (AToken.Format.starts_with('~')) AFind.Value = UnitText(AToken.Format, AFind);
    ApplyCondition(AToken, AFind);
    return true;
  }

  void ApplyCondition(const TMacroToken& AToken, TFieldFind& AFind) const {
    // Without a record the condition is not evaluated and the value stays; that is also the case
    // for lists of all records.
    if (AToken.Condition.empty() || AFind.Record == nullptr) return;
    if (!RecordMatchesSelection(AToken.Condition, AFind.Record, AFind.Structure->GetFieldDefs()))
      AFind.Value.clear();
  }

  // Every record of the table translated on its own, the non-empty ones joined.
  std::string RecordList(TGClass_TableStructure* AStructure, std::string_view AFieldName, std::string_view AFormat,
                         std::string_view ADelimiter) {
    const TGClass_Table* table = FObject.TABLES_FindTable(AStructure->StructureDescriptor());
    if (table == nullptr) return {};
    // Rebuilds a token from field name and format, such as "$NAME@Copy(1,4)$". Prefix and suffix
    // are left out because FieldResult puts them once around the whole list.
    const std::string macro =
        "$" + std::string(AFieldName) + (AFormat.empty() ? std::string() : "@" + std::string(AFormat)) + "$";
    // Each record's value is plain text, even inside an RTF template.
    TSVO_TransOpts options = FOptions;
    options.Exclude(to_AsRTF);
    std::string joined;
    bool first = true;
    for (std::int32_t i = 0; i < table->RecordCount(); ++i) {
      const std::string text = FObject.TRANSLATE_RecordData(macro, FLanguage, FUnitSystem, table->GetRecord(i),
                                                           AStructure, options);
      if (text.empty()) continue;
      // `first` is cleared by the first non-empty text, not by the first record, so empty records
      // leave no delimiter: "", "a" and "b" with ";" give "a;b".
      if (!first) joined += ADelimiter;
      joined += text;
      first = false;
    }
    return joined;
  }

  std::string UnitText(std::string_view AFormat, const TFieldFind& AFind) const {
    const TGClass_FieldDef* def = AFind.Def;
    // In a table of type 11 the unit depends on the data sequence that value 2 of the record
    // refers to, so the definition of that sequence's value field is used. If none is found, the
    // field's own definition remains.
    if (TabType(AFind.Structure) == 11 && AFind.Record != nullptr) {
      const std::string sequence =
          FObject.CATTABS_GetTableDescriptor(CatT_DataSequence, TextToIntOrZero(AFind.Record->GetValue(2)));
      if (const TGClass_FieldDef* valueField =
              FObject.DATASEQ_FindSystemValueFieldDef(FObject.DATASEQ_GetTypeGUIDByDesc(sequence)))
        def = valueField;
    }
    const auto language = static_cast<TResourceLanguage>(static_cast<std::uint8_t>(FLanguage));
    // "~US" gives the unit symbol and "~UL" the long unit name, both in the language of the
    // translation. Any other format with a tilde gives the symbol without regard to language.
    if (SameTextAscii(AFormat, "~US"))
      return def->GetFieldUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, FUnitSystem, BuildLocalizeLanguageString,
                                     language);
    if (SameTextAscii(AFormat, "~UL"))
      return def->GetFieldUnitLong(TGClass_FieldDef::FieldUnitSystemUnit, FUnitSystem, BuildLocalizeLanguageString,
                                   language);
    return def->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, FUnitSystem);
  }

  // Builds the final text in one of three ways: a "~" format returns the unit as found, a format
  // with page tags is filled in as a text of its own, and anything else is the formatted value
  // between prefix and suffix.
  std::string FieldResult(const TMacroToken& AToken, const TFieldFind& AFind) {
    std::string result;
    if (AToken.Format.starts_with('~')) {
      result = AFind.Value;
    } else {
      FKind = AFind.Def->FieldTypeType();
      std::string value = AFind.Value;
      // Works on a copy, so AFind keeps the raw value. A format function that applied replaces the
      // field formatter; the two do not run one after the other.
      const bool applied = !AToken.Format.empty() && ApplyFormatFunction(AToken.Format, value);
      // Here the format itself is the output and the value is not used, so even an empty field can
      // yield text.
      if (AToken.Format.find("<#") != std::string::npos) {
        result = TVarnikTranslateCOREProducer::CreateCustomGTCProducer(FObject, AFind.Def->Field_Name(),
                                                                       transpt_ParamExt)
                     .ContentFromString(AToken.Format);
      } else if (!value.empty()) {
        if (!applied)
          value = AFind.Structure->FormatFieldData(AFind.Def->Field_Name(), value, AToken.Format,
                                                   static_cast<std::uint8_t>(FLanguage), Elevation(), FOptions, FSettings);
        // A backslash in data would be taken for a line break by Conversions. It becomes a blank
        // or the placeholder "\x10"; the blank wins if both options are set.
        if (FOptions.Contains(to_DBFieldCharSpace))
          value = ReplaceChar(value, U'\\', U' ');
        else if (FOptions.Contains(to_DBBackSlashTag))
          value = ReplaceChar(value, U'\\', U'\x10');
        // Prefix and suffix may hold "MesUnit" page tags. They are resolved against the table of
        // this field, which after a table selector need not be the current one.
        const TVarnikTranslateCOREProducer units = TVarnikTranslateCOREProducer::CreateCustomGTCProducer(
            FObject, AFind.Structure, FLanguage, FUnitSystem, transpt_MesUnit);
        std::string prefix = units.ContentFromString(AToken.Prefix);
        if (FDepthFlag) {
          // The first non-empty field after a depth loses the leading commas of its prefix: ", "
          // becomes " ". Empty fields in between do not get here, so the flag waits for a field
          // that has text.
          prefix.erase(0, prefix.find_first_not_of(','));
          FDepthFlag = false;
        }
        result = prefix + value + units.ContentFromString(AToken.Suffix);
      }
    }
    const std::string fieldName = AFind.Def->Field_Name();
    // Set after the field's own prefix has been written, so it affects the next field and not the
    // depth itself.
    if (SameTextAscii(fieldName, "DEPTH") || SameTextAscii(fieldName, "GDEPTH")) FDepthFlag = true;
    return result;
  }

  // ---- Object-type variables ----

  bool FindVariable(std::string_view AName, std::int32_t& AType, std::string& AValue) const {
    const std::string descriptor = FObject.ObjectDescriptor();
    const TGClass_ObjectTypeDefinitions* own = FObject.OwnObjectTypeDefinitions();
    // The object's own definitions come first. The cached ones are asked for only when there are
    // none and the parameters name a cache; the system definitions serve as the last resort for a
    // name not found before.
    if (own == nullptr && FObject.Params() != nullptr && !FObject.Params()->ObjectTypeDefinitionsCacheGUID().empty())
      own = FObject.VarnikObjectDefinitions();
    if (own != nullptr && own->FindObjectTypeVarDefs(descriptor, AName, AType, AValue)) return true;
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    return system != nullptr && system->FindObjectTypeVarDefs(descriptor, AName, AType, AValue);
  }

  std::string ValueListEntry(std::int32_t ANumber) const {
    return FValueList != nullptr ? FValueList->GetValue(static_cast<std::uint32_t>(ANumber)) : std::string();
  }

  // An INVID given by the caller takes precedence over the one of the object.
  std::string LocationInvid() const { return FInvid.empty() ? FObject.INVID_GetLocationINVID() : FInvid; }

  // How a variable's raw text is finished. CalculatedVariable picks the case along with the text
  // and FollowUp carries it out. Number always sets the result kind to double, while
  // NumberIfFormatted leaves the kind alone.
  enum class TFollowUp { Unchanged, Text, Number, NumberIfFormatted, Date, Time };

  bool VariableRules(const TMacroToken& AToken, std::string& AResult) {
    std::int32_t type = 0;
    std::string value;
    if (!FindVariable(AToken.Name, type, value)) return false;
    // A variable of another type counts as not found here, so ResolveToken goes on to the field
    // rules with its name.
    if (type != 1 && type != 2 && type != 3 && type != 4 && type != 12 && type != 22) return false;
    std::string text;
    TFollowUp followUp = TFollowUp::Unchanged;
    if (type == 2) {
      text = LayerSpecialText(TextToIntOrZero(value), AToken.Format);
      followUp = TFollowUp::Text;
    } else {
      text = CalculatedVariable(TextToIntOrZero(value), AToken.Format, followUp);
    }
    AResult.clear();
    // A known variable without text still counts as resolved: the token disappears, and prefix and
    // suffix go with it.
    if (text.empty()) return true;
    text = FollowUp(followUp, std::move(text), AToken.Format);
    AResult = AToken.Prefix + text + AToken.Suffix;
    return true;
  }

  bool HasLayerRow() const { return FRecord != nullptr && FStructure != nullptr; }

  // Only the codes of one code group (at most 32 of them), in the kind the format's letter names.
  std::string LayerSpecialText(std::int32_t ANumber, std::string_view AFormat) const {
    constexpr std::int32_t kMaxSpecialCode = 32;
    // The range must be checked here because the number is narrowed to std::uint8_t below; 300
    // would arrive there as 44.
    if (!HasLayerRow() || ANumber < 0 || ANumber > kMaxSpecialCode) return {};
    const char letter = AFormat.empty() ? '\0' : AFormat.front();
    const TWB_WhatText kind = letter == 'C' || letter == 'c'   ? SEP
                              : letter == 'R' || letter == 'r' ? DIN
                                                               : Klartext;
    return InsertBlankAfterSeparators(FObject.LAYERS_CalculateRecordSpecialText(
        *FRecord, *FStructure, static_cast<std::uint8_t>(FLanguage), static_cast<std::uint8_t>(ANumber), kind));
  }

  // Most numbers are read from the caller's value list under the same number, and the tables only
  // decide how the text is finished. The switch holds those that need the record, the object or a
  // calculation. A new number must go into one place only, as the tables are searched first.
  std::string CalculatedVariable(std::int32_t ANumber, std::string_view AFormat, TFollowUp& AFollowUp) const {
    static constexpr std::int32_t kNumbers[] = {2,  6,  9,  10, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                                                28, 29, 30, 31, 32, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53};
    static constexpr std::int32_t kNumbersIfFormatted[] = {3, 4, 5, 7, 8, 69, 71, 72, 73, 74, 78, 80};
    static constexpr std::int32_t kDates[] = {11, 55, 56, 57, 58, 59, 60, 65, 66};
    static constexpr std::int32_t kTexts[] = {13, 14, 39, 40, 41, 76, 77};
    if (IntegerInArray(ANumber, kNumbers)) {
      AFollowUp = TFollowUp::Number;
      return ValueListEntry(ANumber);
    }
    if (IntegerInArray(ANumber, kNumbersIfFormatted)) {
      AFollowUp = TFollowUp::NumberIfFormatted;
      return ValueListEntry(ANumber);
    }
    if (IntegerInArray(ANumber, kDates)) {
      AFollowUp = TFollowUp::Date;
      return ValueListEntry(ANumber);
    }
    if (IntegerInArray(ANumber, kTexts)) {
      AFollowUp = TFollowUp::Text;
      return ValueListEntry(ANumber);
    }
    switch (ANumber) {
      case 1:
      case 79:
        // These texts are calculated from the layer row, so without a record and structure the
        // variable is empty.
        if (!HasLayerRow()) return {};
        AFollowUp = TFollowUp::Text;
        return FObject.LAYERS_CalculateRecordNormText(*FRecord, *FStructure, FLanguage, 0, ANumber == 79,
                                                      AFormat.starts_with('T'));
      case 12: AFollowUp = TFollowUp::Time; return ValueListEntry(ANumber);
      case 33: {
        std::string entry = ValueListEntry(ANumber);
        std::int32_t base = 0;
        std::int32_t offset = 0;
        // The format is a position counted from 1: entry 5 with format 3 gives 5 + 3 - 1 = 7, and
        // format 1 leaves the entry unchanged. If either one is no integer, the entry is returned
        // as it is.
        if (!AFormat.empty() && TryParseInt32(Trim(entry), base) && TryParseInt32(Trim(AFormat), offset))
          entry = std::to_string(base + offset - 1);
        return entry;
      }
      case 34:
      case 35:
        if (!HasLayerRow()) return {};
        AFollowUp = TFollowUp::Text;
        return FObject.LAYERS_CalcDABOTextDS(*FRecord, FStructure->StructureDescriptor(), ANumber,
                                             static_cast<std::uint8_t>(FLanguage));
      case 36:
      case 37:
      case 38: {
        if (FRecord == nullptr || FStructure == nullptr) return {};
        AFollowUp = ANumber == 36 ? TFollowUp::Unchanged : ANumber == 37 ? TFollowUp::Text : TFollowUp::Number;
        // These values lie in the record behind the defined fields: with 20 fields, variables 36,
        // 37 and 38 read the indexes 20, 21 and 22.
        return FRecord->GetValue(FStructure->GetFieldDefs()->FieldCount() + (ANumber - 36));
      }
      case 54: AFollowUp = TFollowUp::Text; return LocationInvid();
      case 62: AFollowUp = TFollowUp::Text; return CharSubstr(LocationInvid(), 0, 6);
      case 63: {
        std::int32_t number = 0;
        // Characters 7 to 10 of the INVID as a number, so leading zeros go: "0042" gives "42".
        // Text that is no integer gives an empty result.
        return TryParseInt32(CharSubstr(LocationInvid(), 6, 4), number) ? std::to_string(number) : std::string();
      }
      case 64: return "SelectedVOMObject";
      // Called for each token, so two tokens in one template do not share a value.
      case 70: return NewGUIDString();
      case 75: AFollowUp = TFollowUp::Text; return FObject.ObjectDescriptor();
      default: return {};
    }
  }

  std::string FollowUp(TFollowUp AFollowUp, std::string AText, std::string_view AFormat) {
    const bool reformat = !FOptions.Contains(to_WithOutReformat);
    switch (AFollowUp) {
      case TFollowUp::Number:
        FKind = varnft_Double;
        return reformat ? FormatNumberTextBySpec(AText, AFormat, Elevation(), FSettings) : AText;
      case TFollowUp::NumberIfFormatted:
        return reformat ? FormatNumberTextIfSpec(AText, AFormat, Elevation(), FSettings) : AText;
      case TFollowUp::Date: {
        // The caller wants the bare number, so neither the text nor the result kind is changed.
        if (FOptions.Contains(to_DateToFloat)) return AText;
        double day = 0;
        // The entry has to be a day number; any other text gives an empty date.
        AText = TryTextToFloat(AText, day) ? DateToDottedText(day) : std::string();
        FKind = varnft_Date;
        return reformat ? FormatDateTextBySpec(AText, AFormat) : AText;
      }
      case TFollowUp::Time: {
        if (FOptions.Contains(to_DateToFloat)) return AText;
        double fraction = 0;
        if (!TryTextToFloat(AText, fraction)) return {};
        // The caller's settings take precedence, and the current ones stand in when none were
        // passed.
        const LocaleSettings& locale = FSettings != nullptr ? *FSettings : CurrentLocaleSettings();
        AText = FormatDateTimePattern(locale.LongTimeFormat, fraction, locale);
        return reformat && !AFormat.empty() ? FormatTimeTextBySpec(AText, AFormat) : AText;
      }
      // The quoted form is meant for use as a literal within a condition, with inner apostrophes
      // doubled.
      case TFollowUp::Text: return FOptions.Contains(to_StringInApostroph) ? EncloseInApostrophes(AText) : AText;
      case TFollowUp::Unchanged: return AText;
    }
    return AText;
  }

  // Read on first need and then kept for the rest of the call. A separate flag records this,
  // because NAN is itself a valid outcome, standing for an object without general data.
  double Elevation() {
    if (!FElevationRead) {
      FElevation = FObject.TABLES_FindGenDataStructure() != nullptr ? FObject.GENDATA_GetElevation() : NAN;
      FElevationRead = true;
    }
    return FElevation;
  }

  TGClass_VarnikObject& FObject;
  std::int32_t FLanguage;
  std::string FUnitSystem;
  // Record and structure may both be null: a translation of general data passes no record, and
  // FieldRules then finds it through the structure.
  TGClass_Record* FRecord;
  TGClass_TableStructure* FStructure;
  const TLTO_CalculatedLocTypeVars* FValueList;
  TVarnikFieldType& FKind;
  std::string FInvid;
  TSVO_TransOpts FOptions;
  // The caller's number format, or null for the settings in force.
  const LocaleSettings* FSettings;
  TMacroValueEncoding FEncoding = TMacroValueEncoding::AsIs;
  std::string FText;
  // Also serves as the switch for RTF handling: null means plain text.
  std::unique_ptr<TVarnikRTF> FRtf;
  bool FHasCalc = false;
  // Set after a depth field and cleared by the next field that writes a value.
  bool FDepthFlag = false;
  bool FElevationRead = false;
  double FElevation = NAN;
};

}  // namespace

// ---- The location object's operations ----

std::string TGClass_VarnikObject::TRANSLATE_RecordData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                       std::string_view AUnitSystem, TGClass_Record* ATranslateRecord,
                                                       TGClass_TableStructure* ATableStructure,
                                                       const TLTO_CalculatedLocTypeVars* ATheValueList,
                                                       TVarnikFieldType& ACalcVarType, std::string_view AnInvid,
                                                       TSVO_TransOpts ATransOpts, const LocaleSettings* ASettings) {
  // An empty macro returns before the translator exists, so ACalcVarType keeps whatever the caller
  // had put in it.
  if (ATextMacro.empty()) return {};
  // A translation reads the definitions and never changes them.
  const TStructureLookupScope lookups(*this);
  // Language 0 stands for the object's own language.
  const std::int32_t language = ATranslateLanguage == 0 ? GetLanguageID() : ATranslateLanguage;
  TObjectTranslator translator(*this, language, AUnitSystem, ATranslateRecord, ATableStructure, ATheValueList,
                               ACalcVarType, AnInvid, ATransOpts, ASettings);
  return translator.Run(ATextMacro);
}

std::string TGClass_VarnikObject::TRANSLATE_RecordData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                       std::string_view AUnitSystem, TGClass_Record* ATranslateRecord,
                                                       TGClass_TableStructure* ATableStructure,
                                                       const TLTO_CalculatedLocTypeVars* ATheValueList,
                                                       TSVO_TransOpts ATransOpts, const LocaleSettings* ASettings) {
  // The caller of this overload does not ask for the kind, so it goes into a local variable and is
  // dropped.
  TVarnikFieldType kind = varnft_Text;
  return TRANSLATE_RecordData(ATextMacro, ATranslateLanguage, AUnitSystem, ATranslateRecord, ATableStructure,
                              ATheValueList, kind, {}, ATransOpts, ASettings);
}

std::string TGClass_VarnikObject::TRANSLATE_RecordData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                       std::string_view AUnitSystem, TGClass_Record* ATranslateRecord,
                                                       TGClass_TableStructure* ATableStructure,
                                                       TSVO_TransOpts ATransOpts) {
  return TRANSLATE_RecordData(ATextMacro, ATranslateLanguage, AUnitSystem, ATranslateRecord, ATableStructure, nullptr,
                              ATransOpts);
}

std::string TGClass_VarnikObject::TRANSLATE_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                        std::string_view AUnitSystem,
                                                        const TLTO_CalculatedLocTypeVars* ATheValueList,
                                                        TVarnikFieldType& ACalcVarType, std::string_view AnInvid,
                                                        TSVO_TransOpts ATransOpts, const LocaleSettings* ASettings) {
  // Opened before the structure is looked up for the call below. That call opens a scope of its
  // own, so the two are nested.
  const TStructureLookupScope lookups(*this);
  // No record is passed: the rules for general data find the record of whichever structure holds
  // the field.
  return TRANSLATE_RecordData(ATextMacro, ATranslateLanguage, AUnitSystem, nullptr, TABLES_FindGenDataStructure(),
                              ATheValueList, ACalcVarType, AnInvid, ATransOpts, ASettings);
}

std::string TGClass_VarnikObject::TRANSLATE_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                        std::string_view AUnitSystem,
                                                        const TLTO_CalculatedLocTypeVars* ATheValueList,
                                                        TSVO_TransOpts ATransOpts, const LocaleSettings* ASettings) {
  TVarnikFieldType kind = varnft_Text;
  return TRANSLATE_GeneralData(ATextMacro, ATranslateLanguage, AUnitSystem, ATheValueList, kind, {}, ATransOpts,
                               ASettings);
}

std::string TGClass_VarnikObject::TRANSLATE_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                        std::string_view AUnitSystem, TSVO_TransOpts ATransOpts) {
  return TRANSLATE_GeneralData(ATextMacro, ATranslateLanguage, AUnitSystem, nullptr, ATransOpts);
}

// Differs from TRANSLATE_GeneralData in the case of its name and takes the INVID ahead of the
// value list. C++ treats the two as separate functions, so the spelling at the call decides which
// is used.
std::string TGClass_VarnikObject::Translate_GeneralData(std::string_view ATextMacro, std::int32_t ATranslateLanguage,
                                                        std::string_view AUnitSystem, std::string_view AnInvid,
                                                        const TLTO_CalculatedLocTypeVars* ATheValueList,
                                                        TSVO_TransOpts ATransOpts) {
  TVarnikFieldType kind = varnft_Text;
  return TRANSLATE_GeneralData(ATextMacro, ATranslateLanguage, AUnitSystem, ATheValueList, kind, AnInvid, ATransOpts);
}

// Builds the description from a macro, writes it into field AGDescNr of the record and returns the
// same text. The record is changed and marked as updated even when the text comes out empty.
std::string TGClass_VarnikObject::TRANSLATE_GenerateDescription(TGClass_Record& ATranslateRecord,
                                                                TGClass_TableStructure& ATableStructure,
                                                                std::int32_t AGDescNr, std::int32_t AActLayerID) {
  // -1 means that there is no field to write to, so the record is left untouched.
  if (AGDescNr == -1) return {};
  const std::string descriptor = ATableStructure.StructureDescriptor();
  std::string macro;
  if (SameTextAscii(descriptor, "IBBSGRND")) {
    macro = std::string(kGroundDescriptionTemplate);
  } else {
    const std::string key = AActLayerID == -1 ? "MainLayerDescription" : "SubLayerDescription";
    if (const TGClass_VarnikConfig* config = VarnikConfig()) {
      // The entry for the table comes before the general one: for a main layer in "Z1SRCLAS" first
      // "Z1SRCLAS_MainLayerDescription", then "MainLayerDescription". If both are empty, the
      // object type's variable of type 13 is used.
      macro = config->TextMacros().Values(descriptor + "_" + key);
      if (macro.empty()) macro = config->TextMacros().Values(key);
    }
    if (macro.empty()) {
      if (const TGClass_ObjectTypeDefinitions* definitions = OwnObjectTypeDefinitions())
        definitions->GetObjectTypeVarValueByType(ObjectDescriptor(), 13, macro);
    }
  }
  std::string text = TRANSLATE_RecordData(macro, ATableStructure.GetDescription()->Tab_Language(),
                                          CurrentUnitSystem(), &ATranslateRecord, &ATableStructure, {});
  // Empty leading fields can leave blanks and commas at the front. A text made up of nothing else
  // is erased completely, since find_first_not_of then returns npos.
  text.erase(0, text.find_first_not_of(" ,"));
  const TGClass_FieldDef* field = ATableStructure.GetFieldDefs()->FieldDef(AGDescNr);
  const std::int32_t length = field != nullptr && field->Field_Len() != 0 ? field->Field_Len()
                                                                          : kDefaultDescriptionLength;
  // Cut by characters, so a multi-byte character is not split.
  if (CharLength(text) > length) text = CharSubstr(text, 0, length);
  if (SameTextAscii(descriptor, "Z1SRCLAS") && !text.empty()) text = UpperFirstChar(text);
  ATranslateRecord.SetValue(AGDescNr, text);
  ATranslateRecord.SetRecordState(trst_update);
  return text;
}

void TGClass_VarnikObject::TRANSLATE_BuildParameters(std::string_view ATabDesc, TGClass_VarnikTree& ATree,
                                                     TGClass_VarnikTreeNode* AParentNode, bool AAddLocVars) {
  // A table the object does not have adds nothing to the tree.
  if (!TABLES_HasDataStructure(ATabDesc)) return;
  const TGClass_ObjectTypeDefinitions* definitions = VarnikObjectDefinitions();
  const std::string descriptor = ObjectDescriptor();
  definitions->BuildObjectTypeParameters(ATree, AParentNode, descriptor, ATabDesc, -1, -1,
                                         TLTO_BuildFieldListOptions{lbtvo_addsingletable}, "");
  if (!AAddLocVars) return;
  // -1 is also what the first call passes for both numbers. Table types that match none of the
  // cases below keep it, and their location variables are still added.
  std::int32_t first = -1;
  std::int32_t second = -1;
  const std::int32_t tabType = TABLES_FindDataStructureType(ATabDesc);
  if (tabType == 2 || tabType == 19 || tabType == 40) {
    first = 1;
    second = 2;
  } else if ((tabType >= 4 && tabType <= 8) || tabType == 15 || (tabType >= 27 && tabType <= 32)) {
    first = 12;
  } else if (tabType == 9) {
    first = 4;
  }
  definitions->BuildObjectTypeParameters(ATree, AParentNode, descriptor, ATabDesc, first, second,
                                         TLTO_BuildFieldListOptions{lbtvo_locvars}, "");
}

void TGClass_VarnikObject::TRANSLATE_OnMacroText(const TVarnikTranslateCOREProducer& ASender,
                                                 std::string_view ATagString, const TStringList& ATagParams,
                                                 std::string& AReplaceText) {
  // Cleared first, so a tag that is unknown, does not fit the producer type or finds no data is
  // replaced by nothing instead of staying in the text.
  AReplaceText.clear();
  if (ASender.FProducerType == transpt_ParamExt && SameTextAscii(ATagString, "ParamExt")) {
    const TGClass_MeasurementDescription* description = SystemMeasurementDescription();
    if (description == nullptr) return;
    // The field name is split at the colon: the part before it names the data type, the part after
    // it the field within that type.
    const std::string dataType = CopyBeforeChar(ASender.FFieldName, U':', true);
    const std::string field = CopyAfterChar(ASender.FFieldName, U':', false);
    AReplaceText = TGClass_MeasurementDescription::COMPLEX_GetFieldProperty(description->FindDataType(dataType, true),
                                                                           field, ATagParams.Values("ExtType"));
  } else if (ASender.FProducerType == transpt_MesUnit && SameTextAscii(ATagString, "MesUnit")) {
    // A producer created from a field name alone has no table structure and cannot answer a unit
    // tag.
    if (ASender.FTableStructure == nullptr) return;
    const TGClass_FieldDef* field = ASender.FTableStructure->GetFieldDefs()->FindFieldDef(ATagParams.Values("FieldName"));
    if (field != nullptr) AReplaceText = field->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, ASender.FUnitSystem);
  }
}

// ---- Producer ----

TVarnikTranslateCOREProducer TVarnikTranslateCOREProducer::CreateCustomGTCProducer(
    TGClass_VarnikObject& Sender, TGClass_TableStructure* ATableStructure, std::int32_t ATranslateLanguage,
    std::string_view AUnitSystem, TProducerType AProducerType) {
  // The producer calls back into Sender through ContentFromString, so the object must live at
  // least as long as the producer.
  TVarnikTranslateCOREProducer producer(Sender);
  producer.FTableStructure = ATableStructure;
  producer.FTranslateLanguage = ATranslateLanguage;
  producer.FUnitSystem = std::string(AUnitSystem);
  producer.FProducerType = AProducerType;
  return producer;
}

TVarnikTranslateCOREProducer TVarnikTranslateCOREProducer::CreateCustomGTCProducer(TGClass_VarnikObject& Sender,
                                                                                   std::string_view AFieldName,
                                                                                   TProducerType AProducerType) {
  // Structure, language and unit system are not set here; the "ParamExt" tag needs nothing beyond
  // the field name.
  TVarnikTranslateCOREProducer producer(Sender);
  producer.FFieldName = std::string(AFieldName);
  producer.FProducerType = AProducerType;
  return producer;
}

std::string TVarnikTranslateCOREProducer::ContentFromString(std::string_view ATemplate) const {
  // Text without a page tag is returned directly, which spares the parsing for plain prefixes and
  // suffixes.
  if (ATemplate.find("<#") == std::string_view::npos) return std::string(ATemplate);
  return ReplacePageTags(TPreparedPageContent(ATemplate),
                         [this](const TPreparedPageContent::TTag& tag, std::string& replacement) {
                           FOwner->TRANSLATE_OnMacroText(*this, tag.Name, tag.Params, replacement);
                         });
}

// ---- Stand-ins of earlier layers ----

std::string TGClass_VarnikObject::RUNTIME_CalcSimpleMacros(std::string_view AMacro) {
  // Date and time come from one reading of the clock, so they belong to the same moment even
  // around midnight.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  double today = 0;
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  TryEncodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, today);
  double time = 0;
  TryEncodeTime(local.tm_hour, local.tm_min, local.tm_sec, 0, time);
  TLTO_CalculatedLocTypeVars variables;
  // Variables 11 and 12 are the numbers that CalculatedVariable finishes as date and time. They
  // are stored as numeric text because FollowUp parses them back; other list variables stay empty
  // here.
  variables.SetValue(11, std::to_string(static_cast<std::int64_t>(today)));
  variables.SetValue(12, FloatToStrLocal(time));
  return TRANSLATE_GeneralData(AMacro, 0, CurrentUnitSystem(), &variables, {});
}

}  // namespace varnik

namespace varnik {

// The old value is saved in the initialiser list, before the body overwrites it. Scopes must
// therefore end in reverse order of their creation, as local variables do.
TMacroValueEncodingScope::TMacroValueEncodingScope(TMacroValueEncoding AEncoding) : FPrevious(tMacroValueEncoding) {
  tMacroValueEncoding = AEncoding;
}

// The setting belongs to the thread, so a scope has to end on the thread that created it. As a
// destructor this also restores the value when an exception leaves the block.
TMacroValueEncodingScope::~TMacroValueEncodingScope() { tMacroValueEncoding = FPrevious; }

TMacroValueEncoding CurrentMacroValueEncoding() { return tMacroValueEncoding; }

}  // namespace varnik
