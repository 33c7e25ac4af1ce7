// Macro parameters and macros: the token syntax, the steps that turn a raw value into the text
// that replaces its token, and the final macro text.
#include "catalogues/evaluation/Macros.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/text/MacroText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

// The text between the first "(" and the following ")" of a format such as "B(0.5)" or "R(2)".
std::string FormatArgument(std::string_view format) {
  // "R(2)" has its brackets at positions 1 and 3 and gives "2". A missing bracket gives an empty
  // string, so a bare "R" and an unclosed "B(0.5" look the same to the caller.
  const std::size_t open = format.find('(');
  if (open == std::string_view::npos) return {};
  const std::size_t close = format.find(')', open + 1);
  if (close == std::string_view::npos) return {};
  return std::string(format.substr(open + 1, close - open - 1));
}

// Accepts null because FormatValue passes the definition of a parameter that may have none.
bool IsNumericField(const TGClass_FieldDef* fieldDef) {
  return fieldDef != nullptr && (fieldDef->IsDouble() || fieldDef->IsIntField());
}

// "ABC:PH[ units]" once the format is off: the bracket at the end is the text after the value.
// The token syntax takes it before the format, but a format written after it ("[ units]@B(0.5)")
// leaves it on the name.
void TakeTrailingTextAfter(std::string& name, std::string& textAfter) {
  // A name holding ">DS:" keeps its closing bracket as part of the name.
  if (name.empty() || name.back() != ']' || name.find(">DS:") != std::string::npos) return;
  const std::size_t open = name.rfind('[');
  if (open == std::string::npos) return;
  // textAfter has to be cut out before name is overwritten, as both come from the same string.
  // "ABC[ mg]" gives " mg" with its leading space kept, while the name is trimmed to "ABC".
  textAfter = name.substr(open + 1, name.size() - open - 2);
  name = Trim(std::string_view(name).substr(0, open));
}

// The n-th (from 1) of the "|"-separated parts of text; empty when there are fewer.
std::string NthBarPart(std::string_view text, std::int32_t n) {
  // For "a|b|c" and n = 2 the first pass moves start to 2, and the second finds the bar at 3 and
  // returns "b". An n below 1 matches no part and ends in the empty result.
  std::size_t start = 0;
  for (std::int32_t part = 1;; ++part) {
    const std::size_t bar = text.find('|', start);
    // The last part has no closing bar, so npos goes in as the length and takes the rest of the
    // text.
    if (part == n) return std::string(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return {};
    start = bar + 1;
  }
}

// The tokens of a macro text are replaced in one pass from the left: a value that holds another
// token ("$B$") lands in the result as it is and is never substituted again.
template <typename Replacement>
std::string ReplaceTokensOnce(std::string_view text, const TGClass_MacroParameters& parameters,
                              Replacement replacement) {
  // replacement receives the index of the matched parameter and returns its text. Tokens are
  // compared exactly, case included, and the first match in list order wins. Tokens collected by
  // PrepareMacroParameters have a "$" at both ends and none inside, so one cannot be the beginning
  // of a different one.
  std::string result;
  result.reserve(text.size());
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t dollar = text.find('$', position);
    if (dollar == std::string_view::npos) break;
    result.append(text.substr(position, dollar - position));
    const std::string_view rest = text.substr(dollar);
    std::int32_t matched = -1;
    for (std::int32_t i = 0; i < parameters.Count(); ++i) {
      const std::string& token = parameters[i].ParameterRelation;
      if (!token.empty() && rest.starts_with(token)) {
        matched = i;
        break;
      }
    }
    if (matched < 0) {
      // A "$" that starts no known token is ordinary text, and the search resumes right behind it.
      // With "$A$" as the one known token, "$X$A$" becomes "$X" followed by the value of "$A$".
      result.push_back('$');
      position = dollar + 1;
      continue;
    }
    result.append(replacement(matched));
    // Moves on by the length of the token, not of the value. The token is not empty here, so the
    // loop cannot stand still.
    position = dollar + parameters[matched].ParameterRelation.size();
  }
  if (position < text.size()) result.append(text.substr(position));
  return result;
}

}  // namespace

// ---- TGClass_MacroParameter ----

TGClass_MacroParameter::TGClass_MacroParameter() = default;
TGClass_MacroParameter::~TGClass_MacroParameter() = default;

// Goes through the assignment, so both ways of copying follow the same rule about Owner.
TGClass_MacroParameter::TGClass_MacroParameter(const TGClass_MacroParameter& other) { *this = other; }

// Owner is deliberately absent from the list: an item keeps the macro it belongs to, whose
// MacroType decides how FormatValue writes the value. A field newly added to the class has to be
// added here as well, or copies lose it.
TGClass_MacroParameter& TGClass_MacroParameter::operator=(const TGClass_MacroParameter& other) {
  if (this == &other) return *this;
  ParameterType = other.ParameterType;
  ParameterState = other.ParameterState;
  ParameterFormat = other.ParameterFormat;
  ParameterRelation = other.ParameterRelation;
  Parameter = other.Parameter;
  ParameterDef = other.ParameterDef;
  ParameterIndex = other.ParameterIndex;
  TextBefore = other.TextBefore;
  TextAfter = other.TextAfter;
  Format = other.Format;
  RecordCondition = other.RecordCondition;
  VarnikObjectTableName = other.VarnikObjectTableName;
  VarnikObjectFieldName = other.VarnikObjectFieldName;
  DataTypeDescriptor = other.DataTypeDescriptor;
  RecordValue = other.RecordValue;
  BelowDetectionLimit = other.BelowDetectionLimit;
  BelowDetectionValue = other.BelowDetectionValue;
  FinalValue = other.FinalValue;
  DepthFieldIndex = other.DepthFieldIndex;
  StatisticType = other.StatisticType;
  return *this;
}

// Keeps a copy of the definition, not the pointer passed in; null clears the present one. The copy
// arrives as a pointer to the root class, and the cast relies on a field definition copying itself
// as a field definition.
void TGClass_MacroParameter::SetParameterDef(const TGClass_FieldDef* fieldDef) {
  if (fieldDef == nullptr) {
    ParameterDef.reset();
    return;
  }
  std::unique_ptr<TG_Varnik> copy = fieldDef->CreateRootClassCopy();
  ParameterDef.reset(static_cast<TGClass_FieldDef*>(copy.release()));
}

// The whole token, dollar signs included, stays in ParameterRelation, because that is the text
// ReplaceTokensOnce later looks for in the macro.
void TGClass_MacroParameter::ParseToken(std::string_view token) {
  ParameterRelation = std::string(token);
  std::string name;
  bool isPercent = false;
  ParseMacroToken(token, name, TextBefore, TextAfter, Format, RecordCondition, isPercent);
  // Runs before Parameter is set, so that the bracket does not become part of the name by which
  // values are matched.
  if (TextAfter.empty() && !Format.empty()) TakeTrailingTextAfter(name, TextAfter);
  // The percent mark goes back in front of the name, which keeps "%ABC" and "ABC" apart in
  // IsSameMacroParameter.
  Parameter = isPercent ? "%" + name : std::move(name);
  ParseFormatSettings();
}

// Format and surrounding texts do not count. Two tokens that differ just in their format are the
// same parameter here: they share one looked-up value and each formats it in its own way.
bool TGClass_MacroParameter::IsSameMacroParameter(const TGClass_MacroParameter& other) const {
  return SameTextAscii(Parameter, other.Parameter) && SameTextAscii(RecordCondition, other.RecordCondition);
}

// Takes over what was found out about the parameter. The token, its format and its texts stay
// untouched, since they belong to this one place in the macro.
void TGClass_MacroParameter::SetParsingInfo(const TGClass_MacroParameter& parsed) {
  ParameterType = parsed.ParameterType;
  ParameterState = parsed.ParameterState;
  ParameterDef = parsed.ParameterDef;
  ParameterIndex = parsed.ParameterIndex;
  StatisticType = parsed.StatisticType;
  VarnikObjectTableName = parsed.VarnikObjectTableName;
  VarnikObjectFieldName = parsed.VarnikObjectFieldName;
  DataTypeDescriptor = parsed.DataTypeDescriptor;
}

// Brings the raw value, not the finished one: FinalValue and BelowDetectionValue are not taken
// over, so FormatValue has to run afterwards.
void TGClass_MacroParameter::SetValueInfo(const TGClass_MacroParameter& parsed) {
  ParameterType = parsed.ParameterType;
  ParameterState = parsed.ParameterState;
  RecordValue = parsed.RecordValue;
  BelowDetectionLimit = parsed.BelowDetectionLimit;
  ParameterDef = parsed.ParameterDef;
}

// The state alone is cleared and the old RecordValue stays behind. FormatValue does not use it in
// this state and writes the empty result instead.
void TGClass_MacroParameter::ResetValueInfo() { ParameterState = mpast_undefined; }

// Empty means no characters at all; a single blank already counts as a value.
void TGClass_MacroParameter::SetStateFromValue() {
  ParameterState = RecordValue.empty() ? mpast_EmptyValue : mpast_RecordValue;
}

void TGClass_MacroParameter::SetRecordValueFromString(std::string_view value) {
  RecordValue = std::string(value);
  SetStateFromValue();
}

void TGClass_MacroParameter::SetRecordValueFromValue(std::string_view value, bool belowDetectionLimit) {
  RecordValue = std::string(value);
  BelowDetectionLimit = belowDetectionLimit;
  SetStateFromValue();
}

// Compares whole names, so "VARIANCECOEFF" is not taken for "VARIANCE". An unknown operator leaves
// StatisticType as it was.
void TGClass_MacroParameter::DetectStatisticType(std::string_view statisticOperator) {
  static constexpr std::pair<std::string_view, TMacroStatisticType> kOperators[] = {
      {"MIN", mpstat_Min},           {"MAX", mpstat_Max},           {"SUM", mpstat_Sum},
      {"COUNT", mpstat_Count},       {"MEAN", mpstat_Mean},         {"STDDEV", mpstat_StdDev},
      {"VARIANCE", mpstat_Variance}, {"VARIANCECOEFF", mpstat_VarianceCoeff}};
  for (const auto& [name, type] : kOperators) {
    if (SameTextAscii(statisticOperator, name)) {
      StatisticType = type;
      return;
    }
  }
}

// The first letter alone, in upper case, picks the format; "B(0.5)" gives
// mpfmt_CalcDetectionLimit. The argument in brackets is read from Format later, when a value is
// formatted. Other letters leave mpfmt_without.
void TGClass_MacroParameter::ParseFormatSettings() {
  ParameterFormat = mpfmt_without;
  if (Format.empty()) return;
  switch (Format.front()) {
    case 'O': ParameterFormat = mpfmt_OriginalValue; break;
    case 'B': ParameterFormat = mpfmt_CalcDetectionLimit; break;
    case 'D': ParameterFormat = mpfmt_UseDefaultValue; break;
    case 'R': ParameterFormat = mpfmt_DictionaryRecode; break;
    case 'M': ParameterFormat = mpfmt_CalcMean; break;
    default: break;
  }
}

bool TGClass_MacroParameter::IsTextParameter() const { return ParameterDef != nullptr && ParameterDef->IsTextMemo(); }

// A parameter without an owner is treated as numeric, so a missing value becomes "0" there.
TMacroType TGClass_MacroParameter::OwnerMacroType() const {
  return Owner != nullptr ? Owner->MacroType : mpmact_Numeric;
}

// Starts again from RecordValue, then applies the steps for the state and last those for the macro
// type. An undefined or missing parameter leaves early with the empty result: "0" in a numeric
// macro, so that the formula still has an operand, and an empty string in the others.
void TGClass_MacroParameter::FormatValue() {
  const TMacroType macroType = OwnerMacroType();
  const std::string emptyResult = macroType == mpmact_Numeric ? "0" : "";
  FinalValue = RecordValue;
  switch (ParameterState) {
    case mpast_undefined:
    case mpast_ParameterMissing:
      FinalValue = emptyResult;
      return;
    case mpast_EmptyValue:
      // With the format "D(0,5)" an empty value becomes "0.5" in a numeric field, while a text
      // field keeps "0,5". The default then goes through the macro type steps below like a stored
      // value.
      if (ParameterFormat == mpfmt_UseDefaultValue) {
        FinalValue = FormatArgument(Format);
        if (IsNumericField(ParameterDef.get())) FinalValue = Trim(ReplaceAll(FinalValue, ",", "."));
      } else {
        FinalValue = emptyResult;
      }
      break;
    case mpast_RecordValue:
      // Values of the other parameter types skip recoding and detection limits and go on as they
      // were stored.
      if (ParameterType == mpaty_VarnikObject || ParameterType == mpaty_DataType ||
          ParameterType == mpaty_RecordStructure)
        ApplyRecordValueSteps();
      break;
  }
  if (macroType == mpmact_Numeric) {
    // Comes before the brackets are added, so that the expansion sees the bare number.
    if (ParameterDef != nullptr && ParameterDef->EditExponent()) FinalValue = ExpandExponentNotation(FinalValue);
    // The brackets keep the sign from running into an operator: "5-$A$" with the value -3 becomes
    // "5-(-3)" instead of "5--3".
    if (Trim(FinalValue).starts_with('-')) FinalValue = "(" + FinalValue + ")";
  } else if (macroType == mpmact_Text && ParameterType != mpaty_VarnikObjectTranslate) {
    // The surrounding texts appear just with a value, so an empty one does not leave a lone unit
    // behind.
    if (!FinalValue.empty()) FinalValue = TextBefore + FinalValue + TextAfter;
  }
}

// Recoding comes first, so the number and detection limit steps work on the recoded text and not
// on the stored code.
void TGClass_MacroParameter::ApplyRecordValueSteps() {
  if (ParameterFormat == mpfmt_DictionaryRecode && ParameterDef != nullptr) {
    // The cast gives null when the field has no dictionary or one of another class; the value then
    // stays as it is.
    if (const auto* dictionary = dynamic_cast<const TGClass_Dictionary*>(ParameterDef->DICT_GetDictionary())) {
      FinalValue = ReplaceAll(dictionary->SEARCH_CODEGetDefaultNormText(FinalValue), ",", ".");
      // A bare "R" keeps all parts. With "R(2)" the recoded text "1|2,5" first becomes "1|2.5" and
      // then "2.5".
      if (FinalValue.find('|') != std::string::npos && CharLength(Format) > 1) {
        // An argument that is not a whole number counts as 0, which leaves the text undivided. A
        // number beyond the last part gives an empty value.
        const std::int32_t part = IsIntegerText(FormatArgument(Format)) ? TextToIntOrZero(FormatArgument(Format)) : 0;
        if (part >= 1) FinalValue = NthBarPart(FinalValue, part);
      }
    }
  }
  // These values may be recoded, but the sign and detection limit rules below do not apply to
  // them.
  if (ParameterType == mpaty_VarnikObject) return;
  // A field without a definition has no permission for negative values either: there a negative
  // number is the stored mark of a value below the detection limit.
  if (ParameterDef != nullptr && ParameterDef->MesParamNegativeAllowed()) return;
  double value = 0.0;
  // Text that is not a number is left as it stands.
  if (!TryTextToFloat(FinalValue, value)) return;
  // The state changes along with the text, so checks by state made after formatting see this
  // parameter as empty. FormatValue has already chosen its branch, so a "D" default is not put in
  // during this run.
  if (IsSpecialValueCode(FinalValue)) {
    FinalValue = "0";
    ParameterState = mpast_EmptyValue;
    return;
  }
  // Brings flag and sign into line, in the number and the text alike: a flagged "0.5" becomes -0.5
  // and "-0.5". Zero stays as it is.
  if (BelowDetectionLimit && value > 0) {
    value = -value;
    FinalValue = "-" + FinalValue;
  }
  // The sign alone is enough to set the flag, so BelowDetectionValue, when set here, is negative.
  if (value < 0) {
    BelowDetectionLimit = true;
    BelowDetectionValue = value;
  }
  // With "B(0.5)" the value -0.2 becomes 0.2 * 0.5 = 0.1. If the factor cannot be read, the
  // negative text remains.
  if (BelowDetectionLimit && ParameterFormat == mpfmt_CalcDetectionLimit) {
    double factor = 0.0;
    if (TryTextToFloat(FormatArgument(Format), factor)) FinalValue = FloatToStrPoint12(std::fabs(value) * factor);
  }
}

// ---- TGClass_MacroParameters ----

TGClass_MacroParameter& TGClass_MacroParameters::Add(TGClass_Macro* owner) {
  // Each item is allocated on its own, so the returned reference stays valid while the list grows,
  // until the item is removed.
  FItems.push_back(std::make_unique<TGClass_MacroParameter>());
  FItems.back()->Owner = owner;
  return *FItems.back();
}

// Compares the name alone and returns the first hit, whatever its record condition. The overload
// below also compares the condition.
TGClass_MacroParameter* TGClass_MacroParameters::FindMacroParameter(std::string_view parameter) const {
  for (const auto& item : FItems)
    if (SameTextAscii(item->Parameter, parameter)) return item.get();
  return nullptr;
}

TGClass_MacroParameter* TGClass_MacroParameters::FindMacroParameter(const TGClass_MacroParameter& parameter) const {
  for (const auto& item : FItems)
    if (item->IsSameMacroParameter(parameter)) return item.get();
  return nullptr;
}

bool TGClass_MacroParameters::HasParametersState(TMacroParameterState state) const {
  return std::ranges::any_of(FItems, [state](const auto& item) { return item->ParameterState == state; });
}

bool TGClass_MacroParameters::HasParametersType(TMacroParameterType type) const {
  return std::ranges::any_of(FItems, [type](const auto& item) { return item->ParameterType == type; });
}

bool TGClass_MacroParameters::HasParametersFormat(TMacroParameterFormat format) const {
  return std::ranges::any_of(FItems, [format](const auto& item) { return item->ParameterFormat == format; });
}

// With AIgnoreTextParams a text parameter stays even in the given state. Removed items are
// destroyed, so pointers from FindMacroParameter must not be kept across this call.
void TGClass_MacroParameters::RemoveParametersByState(TMacroParameterState AParameterState, bool AIgnoreTextParams) {
  std::erase_if(FItems, [&](const auto& item) {
    return item->ParameterState == AParameterState && !(AIgnoreTextParams && item->IsTextParameter());
  });
}

void TGClass_MacroParameters::RemoveParametersByType(TMacroParameterType ParameterType) {
  std::erase_if(FItems, [ParameterType](const auto& item) { return item->ParameterType == ParameterType; });
}

void TGClass_MacroParameters::FormatValues() {
  for (const auto& item : FItems) item->FormatValue();
}

namespace {

// The items HasOnlyDetectionLimits and the below-detection extremes look at: values found below
// the limit that no "B" format turns into a number.
bool CountsAsDetectionLimit(const TGClass_MacroParameter& item) {
  return item.ParameterState == mpast_RecordValue && item.BelowDetectionLimit &&
         item.ParameterFormat != mpfmt_CalcDetectionLimit;
}

// The BelowDetectionValue that wins under pick over those items; 0 when there is none.
template <typename Pick>
double BelowDetectionExtreme(const auto& items, Pick pick) {
  // The flag is needed because the values are normally negative: for -0.5 and -0.2 a maximum
  // started from 0 would stay 0 instead of becoming -0.2.
  bool found = false;
  double result = 0.0;
  for (const auto& item : items) {
    if (!CountsAsDetectionLimit(*item)) continue;
    result = found ? pick(result, item->BelowDetectionValue) : item->BelowDetectionValue;
    found = true;
  }
  return result;
}

}  // namespace

// Items without a record value do not count against the result, so a list with no values, or an
// empty one, gives true. Ask after FormatValues, which sets the flag for negative values.
bool TGClass_MacroParameters::HasOnlyDetectionLimits() const {
  return std::ranges::all_of(FItems, [](const auto& item) {
    return item->ParameterState != mpast_RecordValue || CountsAsDetectionLimit(*item);
  });
}

// As the values carry a minus sign, the minimum belongs to the largest limit: -0.5 and -0.2 give
// -0.5.
double TGClass_MacroParameters::GetMinBelowDetectionValue() const {
  return BelowDetectionExtreme(FItems, [](double a, double b) { return std::min(a, b); });
}

double TGClass_MacroParameters::GetMaxBelowDetectionValue() const {
  return BelowDetectionExtreme(FItems, [](double a, double b) { return std::max(a, b); });
}

bool TGClass_MacroParameters::HasTextParameter() const {
  return std::ranges::any_of(FItems, [](const auto& item) { return item->IsTextParameter(); });
}

// ---- TGClass_Macro ----

TGClass_Macro::TGClass_Macro() = default;
TGClass_Macro::~TGClass_Macro() = default;

// Works on a copy and cuts out one token after another: "$A$+$B$" gives "$A$", leaves "+$B$", and
// then gives "$B$". A last "$" without a partner ends the search.
void TGClass_Macro::PrepareMacroParameters() {
  std::string work = Macro;
  for (;;) {
    const std::size_t first = work.find('$');
    if (first == std::string::npos) return;
    const std::size_t second = work.find('$', first + 1);
    if (second == std::string::npos) return;
    const std::string token = work.substr(first, second - first + 1);
    // A token that occurs twice gets one parameter, which later serves both places. This also
    // means that a second call adds no duplicates.
    const bool known = std::ranges::any_of(
        MacroParameters, [&token](const auto& item) { return item->ParameterRelation == token; });
    if (!known) MacroParameters.Add(this).ParseToken(token);
    // Without the cut the next pass would find the same token again and the loop would not end.
    work.erase(first, token.size());
  }
}

// Goes on after a hit, because several tokens with different formats can stand for the same
// parameter.
void TGClass_Macro::SetParsingInfo(const TGClass_MacroParameter& parsed) {
  for (const auto& item : MacroParameters)
    if (item->IsSameMacroParameter(parsed)) item->SetParsingInfo(parsed);
}

void TGClass_Macro::SetValueInfo(const TGClass_MacroParameter& parsed) {
  for (const auto& item : MacroParameters)
    if (item->IsSameMacroParameter(parsed)) item->SetValueInfo(parsed);
}

void TGClass_Macro::ResetValueInfo() {
  for (const auto& item : MacroParameters) item->ResetValueInfo();
}

// Inserts the FinalValue of each parameter, so FormatValues has to run first. "$A$*2" with the
// value -3 becomes "(-3)*2" in a numeric macro.
void TGClass_Macro::BuildFinalMacro() {
  if (MacroType == mpmact_Condition) {
    BuildConditionMacro();
    return;
  }
  FinalMacro = ReplaceTokensOnce(Macro, MacroParameters, [this](std::int32_t i) -> const std::string& {
    return MacroParameters[i].FinalValue;
  });
}

// "$A$ > 5" becomes "$FLD0#A$ > 5", and the value of "$A$" goes into field 0 of SelectionRecord.
// Both selection objects are made anew on each call.
void TGClass_Macro::BuildConditionMacro() {
  // The values never enter the condition text: each sits in a field of the selection record
  // that the condition names, so a value cannot change what the condition says.
  SelectionFieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  SelectionRecord = TG_Varnik::CreateRoot<TGClass_Record>();
  std::vector<std::string> fieldTokens;
  // The index i ties parameter, field, record value and replacement token together. Every pass
  // must therefore add exactly one field at the end and one entry to fieldTokens.
  for (std::int32_t i = 0; i < MacroParameters.Count(); ++i) {
    const TGClass_MacroParameter& parameter = MacroParameters[i];
    const std::string& token = parameter.ParameterRelation;
    const std::string inner = token.size() >= 2 ? token.substr(1, token.size() - 2) : token;
    // The index makes the name unique even where tokens differ just in case: "$a$" and "$A$" give
    // "FLD0#a" and "FLD1#A".
    const std::string name = "FLD" + std::to_string(i) + "#" + inner;
    TGClass_FieldDef* fieldDef =
        parameter.ParameterDef != nullptr
            ? SelectionFieldDefs->InsertFieldDefCopy(SelectionFieldDefs->FieldCount(), *parameter.ParameterDef)
            : SelectionFieldDefs->AddFieldOfType(name, name, varnft_Text, 255);
    // A copied definition still bears the name of its source field, while the condition refers to
    // the new one.
    fieldDef->SetField_Name(name);
    // A count is a whole number whatever the type of the field counted.
    if (parameter.StatisticType == mpstat_Count) fieldDef->SetFieldTypeType(varnft_Int);
    SelectionRecord->SetValue(i, parameter.FinalValue);
    fieldTokens.push_back("$" + name + "$");
  }
  FinalMacro = ReplaceTokensOnce(Macro, MacroParameters, [&fieldTokens](std::int32_t i) -> const std::string& {
    return fieldTokens[static_cast<std::size_t>(i)];
  });
}

// Reads FinalMacro, so BuildFinalMacro comes first. Text macros keep their commas; in the others
// "1,5*2" becomes "1.5*2".
std::string TGClass_Macro::CalculationMacro() const {
  // "§T>" is three characters but four bytes: cut by characters.
  if (MacroType == mpmact_Text) return CharSubstr(FinalMacro, 3);
  return ReplaceAll(FinalMacro, ",", ".");
}

// ---- TGClass_Macros ----

TGClass_Macro* TGClass_Macros::FindMacro(std::string_view macro) const {
  // Macro texts are compared exactly, case included, unlike parameter names.
  for (const auto& item : FItems)
    if (item->Macro == macro) return item.get();
  return nullptr;
}

// A macro text is held once. If it is already there, the existing macro comes back with its own
// type, even when macroType differs. An empty text gives null. A new macro has no parameters until
// PrepareMacroParameters runs.
TGClass_Macro* TGClass_Macros::CheckAddMacro(std::string_view macro, TMacroType macroType) {
  if (macro.empty()) return nullptr;
  if (TGClass_Macro* existing = FindMacro(macro)) return existing;
  // Parameters point back to their macro through Owner, so the macro has to keep its address while
  // the list grows.
  auto& item = FItems.emplace_back(std::make_unique<TGClass_Macro>());
  item->Macro = std::string(macro);
  item->MacroType = macroType;
  return item.get();
}

void TGClass_Macros::SetParsingInfo(const TGClass_MacroParameter& parsed) {
  for (const auto& item : FItems) item->SetParsingInfo(parsed);
}

// One value looked up once reaches every macro that uses the parameter. FormatValues and then
// BuildFinalMacros have to follow before the new value shows in the macro texts.
void TGClass_Macros::SetValueInfo(const TGClass_MacroParameter& parsed) {
  for (const auto& item : FItems) item->SetValueInfo(parsed);
}

void TGClass_Macros::ResetValueInfo() {
  for (const auto& item : FItems) item->ResetValueInfo();
}

void TGClass_Macros::FormatValues() {
  for (const auto& item : FItems) item->FormatValues();
}

void TGClass_Macros::BuildFinalMacros() {
  for (const auto& item : FItems) item->BuildFinalMacro();
}

// One parameter in the given state removes the whole macro. With AIgnoreTextParameter one text
// parameter spares it, even if a different parameter has the state.
void TGClass_Macros::RemoveMacrosByState(TMacroParameterState AParameterState, bool AIgnoreTextParameter) {
  std::erase_if(FItems, [&](const auto& item) {
    return item->MacroParameters.HasParametersState(AParameterState) &&
           !(AIgnoreTextParameter && item->MacroParameters.HasTextParameter());
  });
}

void TGClass_Macros::RemoveMacrosByType(TMacroParameterType ParameterType) {
  std::erase_if(FItems, [ParameterType](const auto& item) {
    return item->MacroParameters.HasParametersType(ParameterType);
  });
}

bool TGClass_Macros::HasMacroParameter(std::string_view parameter) const {
  return std::ranges::any_of(FItems, [parameter](const auto& item) {
    return item->MacroParameters.FindMacroParameter(parameter) != nullptr;
  });
}

// Drops the references that no macro uses. Names alone are compared, so a reference stays even if
// the macros use that name with another record condition.
void TGClass_Macros::RemoveUselessParameterReferences(TGClass_MacroParameters& parameterReferences) const {
  parameterReferences.RemoveIf(
      [this](const TGClass_MacroParameter& item) { return !HasMacroParameter(item.Parameter); });
}

bool TGClass_Macros::HasMacroParametersFormat(TMacroParameterFormat parameterFormat) const {
  return std::ranges::any_of(FItems, [parameterFormat](const auto& item) {
    return item->MacroParameters.HasParametersFormat(parameterFormat);
  });
}

// ---- Class IDs ----

namespace {

// Plain structures made per record and never stored: the table gets their names only. Without
// a factory a stream that names one is read as an unknown class, as before.
const TVarnikClass kMacroParameterClass("TGClass_MacroParameter", &TG_Varnik::StaticVarnikClass(), nullptr);
const TVarnikClass kMacroParametersClass("TGClass_MacroParameters", &TG_Varnik::StaticVarnikClass(), nullptr);
const TVarnikClass kMacroClass("TGClass_Macro", &TG_Varnik::StaticVarnikClass(), nullptr);
const TVarnikClass kMacrosClass("TGClass_Macros", &TG_Varnik::StaticVarnikClass(), nullptr);

}  // namespace

void ProvideMacroClasses() {
  ProvideVarnikClass(kMacroParameterClassID, kMacroParameterClass);
  ProvideVarnikClass(kMacroParametersClassID, kMacroParametersClass);
  ProvideVarnikClass(kMacroClassID, kMacroClass);
  ProvideVarnikClass(kMacrosClassID, kMacrosClass);
}

}  // namespace varnik
