// The macro parser's runs on one record: plausibility checks with their messages, the formulas
// that apply and the writing of their results, a single formula, the record formula that parses
// once for many records, and the bound on nested runs.
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/evaluation/MacroObject.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/evaluation/Macros.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/MethodList.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Selection.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// ---- Nesting of runs on this thread ----

thread_local int NestedRuns = 0;

// Counts one run for as long as it lasts; the run beyond the bound raises before it starts.
class TNestedRunScope {
 public:
  // Raising before the increment keeps the count right, because C++ runs no destructor for an
  // object whose constructor threw. With a bound of N, N runs can be open at once on a thread and
  // the next one raises.
  explicit TNestedRunScope(std::string_view macro) {
    if (NestedRuns >= TGClass_MacroParser::kMaxNestedRuns)
      throw EVarnikError::CreateResFmt(kMsgNestedRunsExceeded,
                                       {std::string(macro), TGClass_MacroParser::kMaxNestedRuns});
    ++NestedRuns;
  }
  ~TNestedRunScope() { --NestedRuns; }
  TNestedRunScope(const TNestedRunScope&) = delete;
  TNestedRunScope& operator=(const TNestedRunScope&) = delete;
};

// The process-wide action token of long steps, given back in every case.
class TLongActionScope {
 public:
  // Both calls get the same FToken, so what the first one leaves in it is there for the second.
  // The destructor also runs when a step in between raises.
  TLongActionScope() { LongActionToken(true, FToken); }
  ~TLongActionScope() { LongActionToken(false, FToken); }
  TLongActionScope(const TLongActionScope&) = delete;
  TLongActionScope& operator=(const TLongActionScope&) = delete;

 private:
  std::string FToken;
};

// The original record is judged as if it stood where the edited one stands, so that its table
// and fields are found; it goes back to its own parent afterwards.
class TBorrowedParentScope {
 public:
  // FFormer is read in the initializer list, before the body replaces the parent. The scope holds
  // the record by reference, so the record must outlive it.
  TBorrowedParentScope(TGClass_Record& record, TG_Varnik* parent) : FRecord(record), FFormer(record.ParentVarnik) {
    FRecord.ParentVarnik = parent;
  }
  ~TBorrowedParentScope() { FRecord.ParentVarnik = FFormer; }
  TBorrowedParentScope(const TBorrowedParentScope&) = delete;
  TBorrowedParentScope& operator=(const TBorrowedParentScope&) = delete;

 private:
  TGClass_Record& FRecord;
  TG_Varnik* FFormer;
};

// ---- Small helpers ----

TGClass_Table* TableOfRecord(const TGClass_Record& record) {
  return dynamic_cast<TGClass_Table*>(record.GetParentTable());
}

// Null when the record has no table structure, which callers have to test before they look up a
// field.
TGClass_FieldDefs* FieldDefsOfRecord(const TGClass_Record& record) {
  TGClass_TableStructure* structure = record.GetTableStructure();
  return structure != nullptr ? structure->GetFieldDefs() : nullptr;
}

// The program's own error with all its lines on one line; any other with its text.
std::string ErrorTextOf(const std::exception& error) {
  if (const auto* own = dynamic_cast<const EVarnikError*>(&error)) {
    std::string text = own->Message();
    // The pair "\r\n" has to go first: "a\r\nb" then becomes "a b" with one blank, where replacing
    // the single characters first would leave two.
    for (const char* lineBreak : {"\r\n", "\r", "\n"}) text = ReplaceAll(text, lineBreak, " ");
    return text;
  }
  return error.what();
}

// Marks the formula as failed and keeps the reason in it. CalculationResult is left alone, since
// WriteFormulaResult looks at the state before it takes a result.
void FailFormula(TGClass_CalcFormula* formula, std::string text) {
  if (formula == nullptr) return;
  formula->CalculationError = std::move(text);
  formula->CalculationState = tfcalcs_CalculatedError;
}

// The selection evaluator on the macro's one selection record; an expression that does not
// build or evaluate raises, so the caller can tell it from "not met".
bool SelectionRecordMeetsCondition(const TGClass_Macro& macro, std::string_view condition) {
  // Filled while the condition is prepared and read again while it is evaluated, so both calls
  // must work on the same object.
  TSelectionParams params;
  const std::string prepared =
      BuildSelectionParameters(macro.SelectionFieldDefs.get(), varnft_Text, condition, params);
  std::string reduced;
  bool valueMissing = false;
  return EvaluateSelectionParameters(prepared, params, macro.SelectionRecord.get(), {}, reduced, false, true,
                                     valueMissing, U'%', U'_');
}

// Compares by value, so "1.50" and "1.5" count as the same. If either text is not a number the
// answer is false, and WriteFormulaResult then goes on to write.
bool IsSameNumber(std::string_view a, std::string_view b) {
  bool aOk = false;
  bool bOk = false;
  const double x = TextToFloatNaNOk(a, aOk);
  const double y = TextToFloatNaNOk(b, bOk);
  return aOk && bOk && x == y;
}

// "A+B" as "$A$+$B$": each operand between the four operators, blanks kept outside.
std::string EncloseOperandsInDollars(std::string_view part) {
  std::string result;
  std::string operand;
  // Puts the collected operand into the result and starts a new one. " A " becomes " $A$ "; an
  // empty or blank operand is passed on without dollars, so "-A" gives "-$A$" and not "$$-$A$".
  auto flush = [&] {
    const std::string trimmed = Trim(operand);
    if (trimmed.empty()) {
      result += operand;
    } else {
      const std::size_t lead = operand.find(trimmed);
      result += operand.substr(0, lead) + "$" + trimmed + "$" + operand.substr(lead + trimmed.size());
    }
    operand.clear();
  };
  for (char c : part) {
    if (c == '+' || c == '-' || c == '*' || c == '/') {
      flush();
      result += c;
    } else {
      operand += c;
    }
  }
  // The last operand has no operator behind it to trigger the flush.
  flush();
  return result;
}

bool IsSampleRegistryField(std::string_view name) {
  return SameTextAscii(name, "SMPNAME") || SameTextAscii(name, "SMPDATE") || SameTextAscii(name, "SMPTIME");
}

}  // namespace

// ---- Plausibility checks ----

void TGClass_MacroParser::InitializePlausibilities(const TGClass_Plausibilities& ASourcePlausibilities,
                                                   TPlausiTypes APlausiTypes) {
  // Rules and macros of an earlier run go first, so one parser can be initialized again with other
  // rules.
  ClearParser();
  for (std::int32_t i = 0; i < ASourcePlausibilities.PlausibilityCount(); ++i) {
    const TGClass_Plausibility* rule = ASourcePlausibilities.Plausibility(i);
    if (rule == nullptr || !rule->PlausiEnabled() || !APlausiTypes.Contains(rule->PlausiType())) continue;
    // The run works on copies: verdict, filled-in message and destination index are written to
    // them, and the source rules stay as they are.
    Plausibilities()->AddClassCopyToCollection(rule);
    // Condition and message are separate macros. CalculateRecordPlausibilities finds them again by
    // their text, so a rule's formula and message must not change between the two calls.
    Macros().CheckAddMacro(rule->Formula(), mpmact_Condition);
    Macros().CheckAddMacro(rule->MessageMacro(), mpmact_Numeric);
  }
  // Runs after the loop, so that one pass covers the macros of all accepted rules.
  if (Plausibilities()->PlausibilityCount() > 0) CollectParameterReferences();
}

// Adds to what the parser already holds and clears nothing, so it belongs on a fresh parser.
// EvaluateFormulaCondition uses it that way and reads the verdict from rule 0.
void TGClass_MacroParser::InitializeSinglePlausibility(std::string_view ASinglePlausibility) {
  TGClass_Plausibility* rule = Plausibilities()->AddPlausibility({});
  rule->SetPlausiMode(pm_Plausible);
  rule->SetFormula(ASinglePlausibility);
  Macros().CheckAddMacro(ASinglePlausibility, mpmact_Condition);
  CollectParameterReferences();
}

// Expects one of the initializers to have run. Each source of values goes through the same steps:
// resolve the parameters, drop those that are missing, then read from the record or object.
// Dropping empty values has to wait until after the reading, because only then is it known which
// are empty.
void TGClass_MacroParser::CalculateRecordPlausibilities(TGClass_Record& ARecord,
                                                        TPlausibilityCalculationOptions AOptions) {
  TGClass_Plausibilities& rules = *Plausibilities();
  TGClass_TableStructure* structure = ARecord.GetTableStructure();
  // The test for an empty list also protects the next statement, which takes the text for the
  // nesting error from rule 0.
  if (rules.PlausibilityCount() == 0 || structure == nullptr) return;
  TNestedRunScope nested(rules.Plausibility(0)->Formula());
  // Field 0 holds the key by which the location object is resolved and fetched.
  const std::string invid = ARecord.GetValue(0);
  const bool dontCalcEmpty = AOptions.Contains(tplclcopt_DontCalcEmptyParameters);
  {
    TLongActionScope action;
    // 1 and 2: the data type's own fields, then its statistics.
    for (const bool statistics : {false, true}) {
      ResolveDataTypeParameters(statistics);
      RemoveByParameterState(mpast_ParameterMissing, false);
      ReadDataTypeValues(ARecord, statistics);
      if (dontCalcEmpty) RemoveByParameterState(mpast_EmptyValue, true);
    }
    // 3: the location object.
    const bool objectParameters =
        ResolveObjectParameters(structure, invid, AOptions.Contains(tplclcopt_ObjectTranslateMacro));
    RemoveByParameterState(mpast_ParameterMissing, false);
    if (objectParameters && OnGetVarnikObject) {
      // The handler may return null; the object parameters then get no values here and the run
      // goes on with the record's own fields. The object is used through a plain pointer and not
      // freed here.
      if (IMacroObject* object = OnGetVarnikObject(*this, invid)) {
        ReadObjectValues(*object, ARecord, invid);
        ReadDesignProfileValues(*object, ARecord);
        ReadEGISFunctionValues(*object, ARecord, nullptr);
        ReadTableFunctionValues(*object, ARecord);
      }
    }
    // 4: the record's own fields; whatever is still unresolved drops its rule here.
    ResolveRecordStructureParameters(*structure->GetFieldDefs());
    RemoveByParameterState(mpast_ParameterMissing, false);
    ReadRecordStructureValues(ARecord);
    RemoveByParameterType(mpaty_undefined);
    if (dontCalcEmpty) RemoveByParameterState(mpast_EmptyValue, true);
  }
  // 5 and 6.
  Macros().FormatValues();
  Macros().BuildFinalMacros();
  for (std::int32_t i = 0; i < rules.PlausibilityCount(); ++i) {
    TGClass_Plausibility& rule = *rules.Plausibility(i);
    // Stays so when the rule's macro is no longer found. Such a rule counts as unchecked, and
    // SetPlausibilityValidInfo does not report it.
    rule.PlausiState = pstate_notCalculated;
    if (TGClass_Macro* condition = Macros().FindMacro(rule.Formula())) {
      try {
        condition->FinalMacro = ReplaceAll(condition->FinalMacro, ",", ".");
        // Whether the condition is met and whether the rule is plausible are two things: the rule
        // turns the first into the second. The state is set afterwards, so an exception cannot
        // leave a rule marked as calculated.
        rule.IsPlausible = rule.IsPlausibleCondition(SelectionRecordMeetsCondition(*condition, condition->FinalMacro));
        rule.PlausiState = pstate_Calculated;
      } catch (const std::exception&) {
        // A condition that does not build is no verdict: the rule is unchecked, not violated.
        rule.PlausiState = pstate_CalcException;
      }
    }
    // The lookup needs the message as it was entered, so it comes before the filled-in text
    // replaces it.
    if (const TGClass_Macro* message = Macros().FindMacro(rule.MessageMacro())) rule.SetMessageMacro(message->FinalMacro);
    // The field a message belongs to stands in the last square brackets of the rule's name: "Value
    // too high [FE]" gives "FE". Without brackets DestFieldIndex keeps its value.
    const std::string destination = GetLastBracketContent(rule.Name(), U'[', U']');
    if (!destination.empty()) rule.DestFieldIndex = structure->GetFieldDefs()->FindFieldIndex(destination);
  }
}

// Turns the verdicts of a finished run into one message. If no rule is violated, just the message
// is cleared; IsValid and InFieldIndex keep what the caller put there.
void TGClass_MacroParser::SetPlausibilityValidInfo(TTG_ValidInfo& AValidInfo) const {
  AValidInfo.ErrorMessage.clear();
  const TGClass_Plausibilities& rules = *Plausibilities();
  for (std::int32_t i = 0; i < rules.PlausibilityCount(); ++i) {
    const TGClass_Plausibility& rule = *rules.Plausibility(i);
    // Rules that were not calculated or ended in an exception are passed over; a violation needs a
    // verdict.
    if (rule.PlausiState != pstate_Calculated || rule.IsPlausible) continue;
    if (!AValidInfo.ErrorMessage.empty()) AValidInfo.ErrorMessage += "\r\n\r\n";
    AValidInfo.ErrorMessage += rule.MessageMacro();
    // Overwritten by each violated rule, so with several violations the field of the last one
    // remains, while the message holds the texts of all of them.
    AValidInfo.InFieldIndex = rule.DestFieldIndex;
  }
  if (AValidInfo.ErrorMessage.empty()) return;
  AValidInfo.ErrorMessage =
      GetResourceText(AValidInfo.IsWarning ? kMsgPlausibilityWarnings : kMsgPlausibilityErrors) + "\r\n\r\n" +
      AValidInfo.ErrorMessage;
  AValidInfo.IsValid = false;
}

// Reads verdicts and computes none, so CalculateRecordPlausibilities has to come first. One
// matching rule is enough.
bool TGClass_MacroParser::HasPlausibleReadOnlyCondition() const {
  const TGClass_Plausibilities& rules = *Plausibilities();
  for (std::int32_t i = 0; i < rules.PlausibilityCount(); ++i) {
    const TGClass_Plausibility& rule = *rules.Plausibility(i);
    if (rule.PlausiType() == pt_RecordReadOnly && rule.RecordConditionTrue()) return true;
  }
  return false;
}

// ---- Formulas ----

TGClass_CalcFormula* TGClass_MacroParser::InitializeSingleFormula(std::string_view ASingleFormula, bool AOnlyComplete) {
  // The formula stays in this parser's collection, so the returned pointer is used only while the
  // parser lives, as ReadMeanValues does.
  TGClass_CalcFormula* formula = Formulas()->AddFormula({});
  formula->SetFormula(ASingleFormula);
  formula->SetOnlyComplete(AOnlyComplete);
  // With no destination, WriteFormulaResult would return without touching the record; the caller
  // picks up CalculationResult itself.
  formula->DestinationFieldIndex = -1;
  Macros().CheckAddMacro(formula->MacroForParser(), mpmact_Numeric);
  return formula;
}

void TGClass_MacroParser::CalculateRecordFormulas(const TGClass_CalcFormulas& ASourceFormulas, TGClass_Record& ARecord,
                                                  std::int32_t AFieldIndex) {
  // For callers without save options: a change made to them during the run is lost with this local
  // object.
  TMESSaveOptions dropped;
  CalculateRecordFormulas(ASourceFormulas, ARecord, AFieldIndex, dropped);
}

// Works in two passes. Formulas run in their listed order, and an ordinary result is written at
// once, so later formulas read the new value. Results of LastValid formulas are held back until
// all have run, so later formulas still see the old value of that field.
void TGClass_MacroParser::CalculateRecordFormulas(const TGClass_CalcFormulas& ASourceFormulas, TGClass_Record& ARecord,
                                                  std::int32_t AFieldIndex, TMESSaveOptions& AMESSaveOptions) {
  ClearParser();
  const TGClass_FieldDefs* fields = FieldDefsOfRecord(ARecord);
  if (fields == nullptr) return;
  for (std::int32_t i = 0; i < ASourceFormulas.FormulaCount(); ++i) {
    TGClass_CalcFormula* source = ASourceFormulas.Formula(i);
    if (source == nullptr || source->Formula().empty() || !source->Active()) continue;
    // Formulas meant for duplicating are left out unless the parser's options say that a record is
    // being duplicated.
    if (source->ExecuteOnDuplicate() && !FormulaCalculationOptions.Contains(trecfcopt_OnRecordDuplicate)) continue;
    // -1 runs only the formulas without an event field.
    if (!source->EventField().empty() &&
        (AFieldIndex == -1 || AFieldIndex != fields->FindFieldIndex(source->EventField())))
      continue;
    // The index is found anew for this record's table and stored in the source formula too;
    // without a matching field definition the formula is skipped.
    source->DestinationFieldIndex = fields->FindFieldIndex(source->Destination());
    const TGClass_FieldDef* destination =
        source->DestinationFieldIndex >= 0 ? fields->FieldDef(source->DestinationFieldIndex) : nullptr;
    if (destination == nullptr) continue;
    if (source->ExecuteOnDestReadOnly() && !destination->IsReadOnly()) continue;
    if (FormulaCalculationOptions.Contains(trecfcopt_DataTypeLabCondition) &&
        !ARecord.MES_IsLabCreated(source->DestinationFieldIndex))
      continue;

    // The collection keeps the copy, which is why it can still be reached after the loop, when the
    // LastValid formulas are compared.
    auto* formula = static_cast<TGClass_CalcFormula*>(Formulas()->AddClassCopyToCollection(source));
    // The copy gets its own field definition, and release() hands the ownership over to
    // DestinationField.
    formula->DestinationField.reset(static_cast<TGClass_FieldDef*>(destination->CreateCopy().release()));
    formula->DestinationFieldIndex = source->DestinationFieldIndex;
    // The copy may carry result, error and states over from its source, so all of them are reset
    // before the run.
    formula->CalculationResult.clear();
    formula->CalculationError.clear();
    formula->CalculationState = tfcalcs_Unknown;
    formula->ConditionState = tfcnds_WithoutCondition;
    // Happens before the calculation, so the option is taken out even if the formula then fails or
    // writes nothing.
    if (IsSampleRegistryField(formula->Destination())) AMESSaveOptions.Exclude(msop_WithOutMESREGUpdate);
    try {
      CalculateSingleFormula(*formula, ARecord);
    } catch (const std::exception& error) {
      // An error stays with its own formula and the loop goes on. This includes the error for too
      // many nested runs, which is raised inside CalculateSingleFormula.
      FailFormula(formula, ErrorTextOf(error));
    }
    if (!formula->LastValid()) WriteFormulaResult(*formula, ARecord);
  }
  // A LastValid formula gives way to a later one on the same field that calculated.
  TGClass_CalcFormulas& run = *Formulas();
  // If A, B and C are LastValid formulas on one field and all calculated, A gives way to B, B to
  // C, and C is written. Going forward matters: B still counts as calculated when A is compared. A
  // later formula refused by WriteFormulaResult has lost that state and displaces nothing.
  for (std::int32_t i = 0; i < run.FormulaCount(); ++i) {
    TGClass_CalcFormula& formula = *run.Formula(i);
    if (!formula.LastValid() || formula.CalculationState != tfcalcs_Calculated) continue;
    for (std::int32_t j = i + 1; j < run.FormulaCount(); ++j) {
      const TGClass_CalcFormula& later = *run.Formula(j);
      if (later.DestinationFieldIndex == formula.DestinationFieldIndex && later.CalculationState == tfcalcs_Calculated) {
        formula.CalculationState = tfcalcs_CalculatedNotLastValid;
        break;
      }
    }
  }
  for (std::int32_t i = 0; i < run.FormulaCount(); ++i) {
    TGClass_CalcFormula& formula = *run.Formula(i);
    if (formula.LastValid() && formula.CalculationState == tfcalcs_Calculated) WriteFormulaResult(formula, ARecord);
  }
}

// Parses and calculates one formula and leaves result, error and state in it; writing to the
// record is left to the caller. Macros and references of the parser are rebuilt on each call, so a
// nested formula needs a parser of its own.
void TGClass_MacroParser::CalculateSingleFormula(TGClass_CalcFormula& AFormula, TGClass_Record& ARecord) {
  TGClass_TableStructure* structure = ARecord.GetTableStructure();
  if (structure == nullptr) return;
  // Kept for the whole run, as the macro is found again by exactly this text after the values have
  // been filled in.
  const std::string macroText = AFormula.MacroForParser();
  TNestedRunScope nested(macroText);
  // 1.
  const std::string invid = ARecord.GetValue(0);
  Macros().Clear();
  ParameterReferences().Clear();
  Macros().CheckAddMacro(macroText, AFormula.ProvideText() ? mpmact_Text : mpmact_Numeric);
  CollectParameterReferences();
  // 2.
  ReadMeanValues(ARecord);
  ResolveSystemMacros(TableOfRecord(ARecord), ARecord, &AFormula);
  ResolveDataTypeParameters(false);
  ReadDataTypeValues(ARecord, false);
  if (!FormulaCalculationOptions.Contains(trecfcopt_WithoutChildDataTypes)) {
    ResolveSubDataTypeParameters();
    ReadSubDataTypeStatistics(ARecord);
  }
  // 3.
  IMacroObject* object = nullptr;
  // Resolving stands first in the test, so the object parameters are resolved even when no handler
  // is set to supply the object.
  if (ResolveObjectParameters(structure, invid, AFormula.ObjectTranslateMacro()) && OnGetVarnikObject) {
    object = OnGetVarnikObject(*this, invid);
    if (object != nullptr) {
      ReadObjectValues(*object, ARecord, invid);
      ReadDesignProfileValues(*object, ARecord);
      ReadEGISFunctionValues(*object, ARecord, &AFormula);
      ReadTableFunctionValues(*object, ARecord);
    }
  }
  // 4.
  ResolveRecordStructureParameters(*structure->GetFieldDefs());
  ReadRecordStructureValues(ARecord);
  ResolveConstants();
  Macros().FormatValues();
  Macros().BuildFinalMacros();
  // 5.
  EvaluateFormulaCondition(AFormula, ARecord);
  DetermineFormulaState(AFormula);
  // 6.
  TGClass_Macro* macro = Macros().FindMacro(macroText);
  // Without a macro there is nothing to calculate, and the index of -1 keeps the formula from
  // being written.
  if (macro == nullptr) {
    AFormula.DestinationFieldIndex = -1;
    AFormula.CalculationState = tfcalcs_Unknown;
    return;
  }
  // Every other state already names the reason for not calculating, or an earlier error, and is
  // left for the caller to read.
  if (AFormula.CalculationState != tfcalcs_CalculatedStarted) return;
  if (object != nullptr) {
    TVarnikFieldType kind = varnft_Text;
    macro->FinalMacro = object->MacroObject_TranslateGeneralData(macro->FinalMacro, kind);
  }
  if (SameTextAscii(macro->CalculationMacro(), "NULL")) {
    // Written as text, so the destination is emptied.
    AFormula.CalculationResult.clear();
    AFormula.CalculationState = tfcalcs_Calculated;
    // Needed for the emptying: WriteFormulaResult ignores an empty result unless the formula
    // provides text.
    AFormula.SetProvideText(true);
    return;
  }
  // A sum made up of nothing but values below detection limits gets a substitute chosen by the
  // formula. It replaces the macro's text and not the result, so the steps below handle it like
  // any other macro.
  if (AFormula.IsSumFormula() && macro->MacroParameters.HasOnlyDetectionLimits()) {
    switch (AFormula.DTLType()) {
      case tcfdtl_max: macro->FinalMacro = FloatToStrPoint12(macro->MacroParameters.GetMinBelowDetectionValue()); break;
      case tcfdtl_min: macro->FinalMacro = FloatToStrPoint12(macro->MacroParameters.GetMaxBelowDetectionValue()); break;
      case tcfdtl_zero: macro->FinalMacro = "0"; break;
      case tcfdtl_value: {
        const bool numeric = AFormula.DestinationField != nullptr && AFormula.DestinationField->IsNumeric();
        macro->FinalMacro = numeric ? DecimalSeparatorToDot(AFormula.DetectionLimitValue()) : AFormula.DetectionLimitValue();
        break;
      }
    }
  }
  // Text is taken over as it stands and does not go through the calculator, which would fail on
  // it.
  if (macro->MacroType == mpmact_Text) {
    AFormula.CalculationResult = macro->CalculationMacro();
    AFormula.CalculationState = tfcalcs_Calculated;
    return;
  }
  double value = 0;
  std::string errorText;
  if (TryCalculateFormulaWithError(macro->CalculationMacro(), value, errorText)) {
    AFormula.CalculationResult = FloatToStrPoint12(value);
    AFormula.CalculationState = tfcalcs_Calculated;
  } else {
    FailFormula(&AFormula, errorText);
  }
}

// The mean is taken over the parts that have a value. For "A;B;C" with 4, empty and 8, the part B
// is not calculated, so the sum is 12, the count 2 and the mean 6, not 4.
void TGClass_MacroParser::ReadMeanValues(TGClass_Record& ARecord) {
  for (const auto& item : ParameterReferences()) {
    TGClass_MacroParameter& reference = *item;
    if (reference.ParameterFormat != mpfmt_CalcMean) continue;
    reference.ParameterType = mpaty_Mean;
    // Emptied first, so that the mean stays empty if no part yields a number.
    reference.SetRecordValueFromString({});
    TStringList parts;
    SplitAtChar(reference.Parameter, U';', parts, true, true);
    double sum = 0;
    int count = 0;
    for (int i = 0; i < parts.Count(); ++i) {
      // Each part needs its own parser: CalculateSingleFormula clears the macros and references of
      // the parser it runs on, and this loop is still walking through those of the outer one.
      auto partParser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
      CopySettingsTo(*partParser);
      // Complete-only makes a part with an empty operand drop out as a whole: with B empty, "A+B"
      // adds nothing to the mean instead of adding A.
      TGClass_CalcFormula* part = partParser->InitializeSingleFormula(EncloseOperandsInDollars(parts[i]), true);
      partParser->CalculateSingleFormula(*part, ARecord);
      if (part->CalculationState != tfcalcs_Calculated) continue;
      bool ok = false;
      const double value = TextToFloatNaNOk(part->CalculationResult, ok);
      if (!ok) continue;
      sum += value;
      ++count;
    }
    // Also guards the division, since the count is 0 when no part could be calculated.
    if (count > 0) reference.SetRecordValueFromString(FloatToStrPoint(sum / count));
    Macros().SetValueInfo(reference);
  }
}

// Judges the condition in a separate parser, because the macros built for the formula are still
// needed afterwards. The result goes into ConditionState alone.
void TGClass_MacroParser::EvaluateFormulaCondition(TGClass_CalcFormula& AFormula, TGClass_Record& ARecord) {
  AFormula.ConditionState = tfcnds_WithoutCondition;
  const std::string condition = AFormula.Condition();
  if (condition.empty()) return;
  TPlausibilityCalculationOptions options;
  if (AFormula.ObjectTranslateMacro()) options.Include(tplclcopt_ObjectTranslateMacro);
  auto holds = [&](TGClass_Record& record) {
    auto conditionParser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
    CopySettingsTo(*conditionParser);
    conditionParser->InitializeSinglePlausibility(condition);
    conditionParser->CalculateRecordPlausibilities(record, options);
    const TGClass_Plausibility* rule = conditionParser->Plausibilities()->Plausibility(0);
    // A condition that could not be evaluated, or whose rule was dropped for missing parameters,
    // counts as not holding, so the formula does not run.
    return rule != nullptr && rule->PlausiState == pstate_Calculated && rule->IsPlausible;
  };
  if (!holds(ARecord)) {
    AFormula.ConditionState = tfcnds_ConditionFalse;
    return;
  }
  AFormula.ConditionState = tfcnds_ConditionTrue;
  // Without a handler, or without an original record, there is nothing to compare with; the
  // condition stays true and the formula may run.
  if (!AFormula.ExecOnCondResChange() || !OnGetOriginalRecord) return;
  TGClass_Record* original = OnGetOriginalRecord(*this, ARecord);
  if (original == nullptr) return;
  TBorrowedParentScope borrowed(*original, ARecord.ParentVarnik);
  // The condition held before the edit as well, so its result has not changed. With "STATE = 2",
  // an edit from 1 to 2 lets the formula run, while a record that already had 2 does not trigger
  // it again.
  if (holds(*original)) AFormula.ConditionState = tfcnds_ConditionNotChanged;
}

// The first reason that applies decides: incomplete parameters, then no values at all, then the
// condition. An incomplete formula whose condition is also false is therefore reported as
// incomplete.
void TGClass_MacroParser::DetermineFormulaState(TGClass_CalcFormula& AFormula) const {
  // A missing layout file has set its error already.
  if (AFormula.CalculationState == tfcalcs_CalculatedError) return;
  AFormula.CalculationState = tfcalcs_Unknown;
  const TGClass_Macro* macro = Macros().FindMacro(AFormula.MacroForParser());
  if (macro == nullptr) return;
  const TGClass_MacroParameters& parameters = macro->MacroParameters;
  // A formula without parameters, such as "2*3", skips both checks and depends on its condition
  // alone.
  if (parameters.Count() > 0) {
    if (AFormula.OnlyComplete() &&
        (parameters.HasParametersState(mpast_undefined) || parameters.HasParametersState(mpast_ParameterMissing) ||
         parameters.HasParametersState(mpast_EmptyValue))) {
      AFormula.CalculationState = tfcalcs_NotCalculatedOnlyComplete;
      return;
    }
    // Keeps a numeric formula from producing a number when none of its parameters got a value from
    // the record. Text macros are exempt.
    if (macro->MacroType == mpmact_Numeric && !parameters.HasParametersState(mpast_RecordValue)) {
      AFormula.CalculationState = tfcalcs_NotCalculatedNoRecordValues;
      return;
    }
  }
  switch (AFormula.ConditionState) {
    case tfcnds_ConditionFalse: AFormula.CalculationState = tfcalcs_NotCalculatedConditionFalse; break;
    case tfcnds_ConditionNotChanged: AFormula.CalculationState = tfcalcs_NotCalculatedConditionNotChanged; break;
    default: AFormula.CalculationState = tfcalcs_CalculatedStarted; break;
  }
}

// Writes a calculated result if it differs from the present value. A result that is the same
// leaves the record's state, the calculated fields and the actions as they were.
void TGClass_MacroParser::WriteFormulaResult(TGClass_CalcFormula& AFormula, TGClass_Record& ARecord) {
  if (AFormula.CalculationState != tfcalcs_Calculated) return;
  const std::int32_t field = AFormula.DestinationFieldIndex;
  const TGClass_FieldDef* destination = AFormula.DestinationField.get();
  if (field < 0 || destination == nullptr) return;
  const std::string present = ARecord.GetValue(field);
  std::string value = AFormula.CalculationResult;
  if (AFormula.ProvideText()) {
    if (value == present) return;
    if (destination->FieldTypeType() == varnft_Date)
      value = DateToDottedText(DottedTextToDate(value));
    else if (destination->FieldTypeType() == varnft_TimeStamp)
      value = DateTimeToDottedTextMs(DottedTextToDateTime(value));
  } else {
    // An empty number does not clear the field; emptying is possible through the text branch
    // alone.
    if (value.empty()) return;
    // Rounding comes before the comparison. With two decimals 1.23456 becomes "1.23", so a field
    // that already holds 1.23 is not marked as changed each time the formula runs.
    if (!destination->EditFullDecimals() && destination->IsDouble()) {
      bool ok = false;
      const double number = TextToFloatNaNOk(value, ok);
      if (ok) value = FloatToStrFixedPoint(number, destination->GetDatabaseUnitDisplayDecimals());
    }
    if (!present.empty() && IsSameNumber(present, value)) return;
  }
  // The record may refuse the change, depending on the formula's overwrite setting. The state then
  // tells this apart from a written result, and none of the marks below are set.
  if (!ARecord.ChangeValue(field, value, AFormula.Overwrite())) {
    AFormula.CalculationState = tfcalcs_CalculatedNoOverwrite;
    return;
  }
  ARecord.SetRecordState(trst_update);
  CalculatedFields()->AddNotExistingID(static_cast<std::uint32_t>(field));
  if (TGClass_GMesImportRecordInfo* importInfo = ARecord.GMesImportRecordInfo())
    if (TGClass_GMesImportRecordValueInfos* infos = importInfo->ValueInfos()) infos->AddUpdateInfo(field, gmius_Calculate);
  const std::string action = AFormula.ActionIdent();
  // Several formulas can share an action; it is noted once, and only after one of them has really
  // changed a value.
  if (!action.empty() && !FormulaActions()->HasString(action, true)) FormulaActions()->AddString(action);
}

// Appends to the caller's list and keeps its entries and their order; an action already there is
// not added a second time.
void TGClass_MacroParser::AddActions(TStringList& ADestinationList) const {
  const TGClass_StringList& actions = *FormulaActions();
  for (std::int32_t i = 0; i < actions.Count(); ++i) {
    const std::string action = actions.GetString(i);
    if (ADestinationList.IndexOf(action) < 0) ADestinationList.Add(action);
  }
}

// ---- Record formulas ----

void TGClass_MacroParser::InitializeRecordFormula(std::string_view AFormel, const TGClass_FieldDefs& ARecordFields,
                                                  TFormulaCalculationOptions ACalculationOptions) {
  // Parsing and resolving the fields happen here once. CalculateRecordFormula can then be called
  // for many records, as long as they have the fields given here.
  if (Macros().CheckAddMacro(AFormel, mpmact_Numeric) == nullptr) return;
  CollectParameterReferences();
  ResolveRecordStructureParameters(ARecordFields);
  FormulaCalculationOptions = ACalculationOptions;
}

// Returns 0 for a failure as well as for a true result of 0, so the caller must look at
// ACalculationOK.
double TGClass_MacroParser::CalculateRecordFormula(TGClass_Record& ARecord, bool& ACalculationOK) {
  ACalculationOK = false;
  if (Macros().Count() == 0) return 0;
  TGClass_Macro& macro = Macros()[0];
  TNestedRunScope nested(macro.Macro);
  // Clears the values of the previous record but keeps the parsed macro; without it an old value
  // could slip into this record's result.
  macro.ResetValueInfo();
  ReadRecordStructureValues(ARecord);
  // One empty operand is enough to give up: "A+B" with B empty has no result, unless the options
  // let empty values count as zero.
  if (macro.MacroParameters.HasParametersState(mpast_EmptyValue) &&
      !FormulaCalculationOptions.Contains(trecfcopt_EmptyValuesToZero))
    return 0;
  macro.FormatValues();
  macro.BuildFinalMacro();
  double value = 0;
  std::string errorText;
  if (!TryCalculateFormulaWithError(macro.CalculationMacro(), value, errorText)) return 0;
  ACalculationOK = true;
  return value;
}

double TGClass_MacroParser::CalculateFormulaOnRecord(std::string_view AFormel, TGClass_Record& ARecord,
                                                     const TGClass_FieldDefs& ARecordFields, bool& ACalculationOK,
                                                     TFormulaCalculationOptions ACalculationOptions) {
  // Parses anew on each call, which suits a single record. For many records, initialize one parser
  // and call CalculateRecordFormula on it repeatedly.
  auto parser = TG_Varnik::CreateRoot<TGClass_MacroParser>();
  parser->InitializeRecordFormula(AFormel, ARecordFields, ACalculationOptions);
  return parser->CalculateRecordFormula(ARecord, ACalculationOK);
}

}  // namespace varnik
