// Macro parameter resolution: the parser's data, the vocabulary of parameter names and the
// resolution and value steps for record, data-type, system and constant parameters.
#include <cmath>
#include <numbers>
#include <set>

#include "catalogues/evaluation/MacroObject.h"
#include "catalogues/evaluation/MacroParser.h"
#include "catalogues/evaluation/Macros.h"
#include "catalogues/measurements/ComparisonLists.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/text/Identifiers.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "core/util/MathFunctions.h"
#include "core/util/RegisteredSlot.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableSelection.h"
#include "model/tables/TableStatistics.h"

namespace varnik {

namespace {


// Turns the parameter names found in macros into typed references and reads their values for a
// record. CollectParameterReferences builds one list of distinct references; each resolution step
// then claims those that are still mpaty_undefined, so the order in which the steps are called
// decides who gets a name that fits several. The Read methods fill in the claimed references,
// while system names and constants receive their value as they are resolved. The list holds
// copies, so results go back to the macros through ShareParsingInfo and ShareValueInfo. Layouts
// and ion balances come from services registered in slots.
VARNIK_VALUE_SLOT(MacroLayoutServiceSlot, IMacroLayoutService*, "RegisterMacroLayoutService", "layouts (drawings)");

// The slot may be empty: users test Get() for null, and "%IONB" is then marked missing.
VARNIK_VALUE_SLOT(MacroIonBalanceServiceSlot, IMacroIonBalanceService*, "RegisterMacroIonBalanceService",
                  "hydrochemistry (charts)");

// The layouts this thread is evaluating: a layout whose formulas reach it again must stop.
thread_local std::set<std::string> TLayoutsInEvaluation;

// Uses a throwaway parameter, so the statistic names are known in one place, DetectStatisticType.
TMacroStatisticType StatisticFromName(std::string_view name) {
  TGClass_MacroParameter probe;
  probe.DetectStatisticType(name);
  return probe.StatisticType;
}

// "STAT>REST" with a known statistic: the statistic and REST; otherwise mpstat_None.
TMacroStatisticType SplitStatistic(std::string_view name, std::string& rest) {
  // The first ">" splits the name, so a later one stays in REST. Without a known statistic rest is
  // left untouched; callers that fill it with the whole name beforehand rely on this.
  const std::size_t pos = name.find('>');
  if (pos == std::string_view::npos) return mpstat_None;
  const TMacroStatisticType type = StatisticFromName(name.substr(0, pos));
  if (type != mpstat_None) rest = std::string(name.substr(pos + 1));
  return type;
}

// "DTD:FIELD" with a three-character DTD.
bool SplitDataTypeName(std::string_view name, std::string& descriptor, std::string& field) {
  // Both outputs are already written when the length check fails, so they count only if the result
  // is true. The first colon splits: "ABC:V:2" gives "ABC" and "V:2".
  const std::size_t pos = name.find(':');
  if (pos == std::string_view::npos) return false;
  descriptor = std::string(name.substr(0, pos));
  field = std::string(name.substr(pos + 1));
  return CharLength(descriptor) == 3;
}

// Null if the record has no parent or the parent is not a table; callers have to test it.
TGClass_Table* TableOf(const TGClass_Record& record) { return dynamic_cast<TGClass_Table*>(record.GetParentTable()); }

// A selection literal: apostrophes doubled, so a value can never end the literal.
std::string SelectionLiteral(std::string_view value) {
  // The value A'1 becomes 'A''1'.
  std::string literal = "'";
  for (char c : value) {
    literal += c;
    if (c == '\'') literal += '\'';
  }
  return literal + "'";
}

// The number in parentheses of a B format, else 1.
double DetectionLimitFactor(const TGClass_MacroParameter& reference) {
  if (reference.ParameterFormat != mpfmt_CalcDetectionLimit) return 1.0;
  double factor = 1.0;
  std::string content;
  // The factor is used only if both the brackets and the number are readable. For "B(0.5)" it is
  // 0.5, and for a bare "B" it is 1.
  if (GetFirstBracketContent(reference.Format, content, U'(', U')') >= 0 && TryTextToFloat(content, factor)) return factor;
  return 1.0;
}

std::unique_ptr<TGClass_FieldDef> TypedFieldDef(TVarnikFieldType type) {
  auto def = TG_Varnik::CreateRuntime<TGClass_FieldDef>();
  def->SetFieldTypeType(type);
  return def;
}

// Carries the below-detection-limit mark along with the value, which SetRecordValueFromString has
// no argument for. ParameterIndex must be a column of the record passed in, which may be a related
// or original record instead of the current one.
void ReadValueAt(TGClass_MacroParameter& reference, const TGClass_Record& record) {
  bool belowDetectionLimit = false;
  const std::string value = record.GetValue(reference.ParameterIndex, belowDetectionLimit);
  reference.SetRecordValueFromValue(value, belowDetectionLimit);
}

}  // namespace

void RegisterMacroLayoutService(IMacroLayoutService* AService) { MacroLayoutServiceSlot().Replace(AService); }
void RegisterMacroIonBalanceService(IMacroIonBalanceService* AService) {
  MacroIonBalanceServiceSlot().Replace(AService);
}

// For 2, 4 and 6 the sum is 12, the mean 4 and the squared deviations add up to 8; the variance is
// 8 / 2 = 4, the deviation 2 and the coefficient 2 / 4 = 0.5. No values give 0 for any statistic.
double MacroStatisticValue(TMacroStatisticType AType, const std::vector<double>& AValues) {
  if (AValues.empty()) return 0;
  const auto n = static_cast<double>(AValues.size());
  double sum = 0, minimum = AValues.front(), maximum = AValues.front();
  for (double x : AValues) {
    sum += x;
    minimum = std::min(minimum, x);
    maximum = std::max(maximum, x);
  }
  const double mean = sum / n;
  double squares = 0;
  for (double x : AValues) squares += (x - mean) * (x - mean);
  // Sample variance with n - 1; a single value would divide 0 by 0, so it is set to 0.
  const double variance = AValues.size() > 1 ? squares / (n - 1) : 0;
  switch (AType) {
    case mpstat_Min: return minimum;
    case mpstat_Max: return maximum;
    case mpstat_Sum: return sum;
    case mpstat_Count: return n;
    case mpstat_Mean: return mean;
    case mpstat_StdDev: return std::sqrt(variance);
    case mpstat_Variance: return variance;
    // A mean of 0 would make the quotient infinite or undefined.
    case mpstat_VarianceCoeff: return mean == 0 ? 0 : std::sqrt(variance) / mean;
    case mpstat_None: break;
  }
  return 0;
}

// ---- The class ----

VARNIK_CLASS_DEFINE(TGClass_MacroParser, TG_Varnik, "TGClass_MacroParser")

TGClass_MacroParser::TGClass_MacroParser()
    : FMacros(std::make_unique<TGClass_Macros>()), FParameterReferences(std::make_unique<TGClass_MacroParameters>()) {}

// Defaulted here rather than in the class, because the unique_ptr members need complete types to
// delete what they hold.
TGClass_MacroParser::~TGClass_MacroParser() = default;

void TGClass_MacroParser::InitProperties() {
  InitProperty(TPropertyKind::String, DataTypeDescriptorIdent);
  InitVarnikClass<TGClass_Plausibilities>(PlausibilitiesIdent);
  InitVarnikClass<TGClass_CalcFormulas>(FormulasIdent);
  InitVarnikClass<TGClass_StringList>(FormulaActionsIdent);
}

// Sets up the state that is not kept as a property. FCalculatedFields exists from here until
// FreeRuntime, which is why ClearParser tests it.
void TGClass_MacroParser::InitRuntime() {
  FormulaCalculationOptions = {};
  DataBaseUserName.clear();
  MeasurementDescription = nullptr;
  ObjectTypeDefinitions = nullptr;
  FCalculatedFields = TG_Varnik::CreateRuntime<TGClass_IDList>(this);
}

void TGClass_MacroParser::FreeRuntime() { FCalculatedFields.reset(); }

namespace {
// Null if nothing is stored under the ident or the object is of another class, so callers of the
// three accessors below check the result.
template <class T>
T* ChildOf(const TG_Varnik& owner, std::int32_t ident) {
  TG_Object* object = owner.GetObject(ident);
  return object != nullptr ? dynamic_cast<T*>(object->AsVarnik()) : nullptr;
}
}  // namespace

TGClass_Plausibilities* TGClass_MacroParser::Plausibilities() const {
  return ChildOf<TGClass_Plausibilities>(*this, PlausibilitiesIdent);
}
TGClass_CalcFormulas* TGClass_MacroParser::Formulas() const { return ChildOf<TGClass_CalcFormulas>(*this, FormulasIdent); }
TGClass_StringList* TGClass_MacroParser::FormulaActions() const {
  return ChildOf<TGClass_StringList>(*this, FormulaActionsIdent);
}

// Empties the content but keeps the settings (data type descriptor, definitions and callbacks), so
// the parser can be filled again without being set up anew.
void TGClass_MacroParser::ClearParser() {
  FMacros->Clear();
  FParameterReferences->Clear();
  if (TGClass_Plausibilities* rules = Plausibilities()) rules->Clear();
  if (TGClass_CalcFormulas* formulas = Formulas()) formulas->Clear();
  if (TGClass_StringList* actions = FormulaActions()) actions->Clear();
  if (FCalculatedFields) FCalculatedFields->Clear();
}

// Passes on the surroundings of the evaluation, not its content: macros, references, rules and
// formulas of the target stay as they are. Both parsers then refer to the same descriptions.
void TGClass_MacroParser::CopySettingsTo(TGClass_MacroParser& AParser) const {
  AParser.SetDataTypeDescriptor(DataTypeDescriptor());
  AParser.MeasurementDescription = MeasurementDescription;
  AParser.ObjectTypeDefinitions = ObjectTypeDefinitions;
  AParser.OnGetVarnikObject = OnGetVarnikObject;
  AParser.OnGetVarnikObjectDescriptor = OnGetVarnikObjectDescriptor;
  AParser.OnGetOriginalRecord = OnGetOriginalRecord;
  AParser.OnGetDataTypeData = OnGetDataTypeData;
}

// FParameterReferences holds copies of the macros' parameters, so a type, index or state set on a
// reference reaches the macros only through this call. ShareValueInfo does the same for values.
void TGClass_MacroParser::ShareParsingInfo(const TGClass_MacroParameter& AReference) {
  FMacros->SetParsingInfo(AReference);
}

void TGClass_MacroParser::ShareValueInfo(const TGClass_MacroParameter& AReference) { FMacros->SetValueInfo(AReference); }

// ---- Parameter references ----

void TGClass_MacroParser::CollectParameterReferences() {
  // A parameter used by several macros is entered once and therefore resolved and read once. The
  // old references are destroyed, so no pointer into the list may be kept across this call, and
  // the resolution steps have to run afterwards.
  FParameterReferences->Clear();
  for (const auto& macro : *FMacros) {
    macro->PrepareMacroParameters();
    for (const auto& parameter : macro->MacroParameters)
      if (FParameterReferences->FindMacroParameter(*parameter) == nullptr) FParameterReferences->Add() = *parameter;
  }
}

// The last call has to come after the macros are removed. If a macro goes because one of its two
// parameters is missing, the reference of the other may have no user left.
void TGClass_MacroParser::RemoveByParameterState(TMacroParameterState AState, bool AIgnoreTextParams) {
  FParameterReferences->RemoveParametersByState(AState, AIgnoreTextParams);
  FMacros->RemoveMacrosByState(AState, AIgnoreTextParams);
  FMacros->RemoveUselessParameterReferences(*FParameterReferences);
}

void TGClass_MacroParser::RemoveByParameterType(TMacroParameterType AType) {
  FParameterReferences->RemoveParametersByType(AType);
  FMacros->RemoveMacrosByType(AType);
  FMacros->RemoveUselessParameterReferences(*FParameterReferences);
}

// ---- Data types ----

void TGClass_MacroParser::ResolveDataTypeParameters(bool AStatistics) {
  // Without a description the names stay undefined and open to other steps.
  if (MeasurementDescription == nullptr) return;
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_undefined) continue;
    std::string rest = reference->Parameter;
    TMacroStatisticType statistic = mpstat_None;
    // With AStatistics only names with a statistic are taken. Without it the whole name is split,
    // and "STAT>DTD:FIELD" is refused because its descriptor "STAT>DTD" has eight characters and
    // not three.
    if (AStatistics) {
      statistic = SplitStatistic(reference->Parameter, rest);
      if (statistic == mpstat_None) continue;
    }
    std::string descriptor, field;
    if (!SplitDataTypeName(rest, descriptor, field)) continue;
    reference->StatisticType = statistic;
    reference->DataTypeDescriptor = descriptor;
    // Claimed before the lookup: a name of this shape with an unknown data type or field is marked
    // missing and not offered to later steps.
    reference->ParameterType = mpaty_DataType;
    if (const TGClass_MeasurementDataType* dataType = MeasurementDescription->DATATYPE_COMPLEX_FindDataType(descriptor)) {
      std::int32_t index = -1;
      if (const TGClass_FieldDef* def = dataType->FIELDDEFS_DATTYPE_FindFieldDef(field, index)) {
        reference->SetParameterDef(def);
        reference->ParameterIndex = static_cast<std::int16_t>(index);
      } else {
        reference->ParameterState = mpast_ParameterMissing;
      }
      // A data type other than the parser's own is read from another table, by
      // ReadRelatedDataTypeValue.
      if (!SameTextAscii(descriptor, DataTypeDescriptor())) reference->ParameterType = mpaty_RelatedDataType;
    } else {
      reference->ParameterState = mpast_ParameterMissing;
    }
    ShareParsingInfo(*reference);
  }
}

// AStatistics limits the pass to references with a statistic; without it plain values and
// statistics are both read.
void TGClass_MacroParser::ReadDataTypeValues(TGClass_Record& ARecord, bool AStatistics) {
  if (MeasurementDescription == nullptr) return;
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_DataType && reference->ParameterType != mpaty_RelatedDataType) continue;
    if (AStatistics && reference->StatisticType == mpstat_None) continue;
    if (reference->ParameterState == mpast_ParameterMissing) continue;
    if (reference->ParameterType == mpaty_DataType) {
      if (reference->StatisticType == mpstat_None)
        ReadValueAt(*reference, ARecord);
      else
        ReadTableStatistic(*reference, ARecord, true);
    } else {
      // Cleared before the lookup, as ReadRelatedDataTypeValue returns without touching the value
      // when it finds no record.
      reference->SetRecordValueFromString("");
      TGClass_Table* related =
          OnGetDataTypeData ? OnGetDataTypeData(*this, DataTypeDescriptor(), reference->DataTypeDescriptor) : nullptr;
      if (related != nullptr) ReadRelatedDataTypeValue(*reference, *related, ARecord);
    }
    ShareValueInfo(*reference);
  }
  // Has to come last: it replaces the current values just read for references in the
  // original-value format.
  ReadOriginalValues(ARecord);
}

// Finds the one record of the other data type that belongs to ARecord: for the parent data type by
// sample ID, for any other by the sample's time within the same object.
void TGClass_MacroParser::ReadRelatedDataTypeValue(TGClass_MacroParameter& AReference, TGClass_Table& ARelated,
                                                   TGClass_Record& ARecord) {
  const TGClass_MeasurementDataType* own =
      MeasurementDescription != nullptr ? MeasurementDescription->DATATYPE_COMPLEX_FindDataType(DataTypeDescriptor())
                                        : nullptr;
  const TGClass_MeasurementDataType* parent = own != nullptr ? own->INFO_GetParentDataType() : nullptr;
  TGClass_Record* source = nullptr;
  if (parent != nullptr && SameTextAscii(parent->Descriptor(), AReference.DataTypeDescriptor)) {
    if (ARelated.FindFieldIndex("PARSMPID") < 0) return;
    const std::string parentSample = Trim(ARecord.GetValue("PARSMPID"));
    if (parentSample.empty()) return;
    // The first match wins. IDs are compared as trimmed text, so "012" and "12" are different
    // samples.
    for (std::int32_t i = 0; i < ARelated.RecordCount() && source == nullptr; ++i)
      if (TGClass_Record* candidate = ARelated.GetRecord(i); candidate != nullptr && Trim(candidate->GetValue(2)) == parentSample)
        source = candidate;
  } else {
    TGClass_Record *before = nullptr, *exact = nullptr, *after = nullptr;
    // Column 0 identifies the object and columns 4 and 5 give the time; the search yields the
    // neighbours before and after as well as an exact match.
    FindBoundRecords(ARelated, ARecord.GetValueTimeStamp(4, 5), ARecord.GetValue(0), before, exact, after);
    // The text after the parameter chooses among the three, and no text means the exact time. With
    // other samples on days 1 and 5 and this one on day 3, "<=SMPDATE" has no exact match and
    // takes day 1.
    const std::string relation = UpperCaseAscii(Trim(AReference.TextAfter));
    if (relation.empty() || relation == "=SMPDATE") source = exact;
    else if (relation == "<SMPDATE") source = before;
    else if (relation == "<=SMPDATE") source = exact != nullptr ? exact : before;
    else if (relation == ">SMPDATE") source = after;
    else if (relation == ">=SMPDATE") source = exact != nullptr ? exact : after;
  }
  // With no suitable record, or a relation not listed above, the value stays empty.
  if (source != nullptr) ReadValueAt(AReference, *source);
}

// AByObject limits the statistic to records of the same object, as data type parameters need it;
// record structure parameters pass false and cover the whole table.
void TGClass_MacroParser::ReadTableStatistic(TGClass_MacroParameter& AReference, TGClass_Record& ARecord, bool AByObject) {
  AReference.SetRecordValueFromString("");
  TGClass_Table* table = TableOf(ARecord);
  if (table == nullptr || !AReference.ParameterDef) return;
  std::string selection;
  if (AByObject) selection = "($INVID$=" + SelectionLiteral(ARecord.GetValue(0)) + ")";
  // Each part has its own parentheses, as in ($INVID$='17') AND (condition): an OR inside the
  // condition could otherwise let in records of other objects.
  if (!AReference.RecordCondition.empty()) {
    if (AByObject) selection += " AND ";
    selection += "(" + AReference.RecordCondition + ")";
  }
  const bool edited = ARecord.RecordState() == trst_update || ARecord.RecordState() == trst_new;
  // Declared before the guard, so it is destroyed after it: the borrowed records are taken out
  // before the table goes.
  auto selected = TG_Varnik::CreateRuntime<TGClass_Table>();
  // The selection holds the caller's own records: emptied without freeing, also on an error.
  TSharedSelectionGuard guard(*selected);
  const TGClass_Table* source = table;
  if (!selection.empty()) {
    try {
      GetSelection(*table, selection, *selected, U'%', U'_');
    } catch (const EVarnikError&) {
      return;  // a statistic that cannot be read leaves the value empty
    }
    source = selected.get();
  }
  switch (AReference.StatisticType) {
    case mpstat_Min:
    case mpstat_Max:
      AReference.SetRecordValueFromString(CalculateStatisticMacro(*source, *AReference.ParameterDef,
                                                                  AReference.ParameterIndex,
                                                                  AReference.StatisticType == mpstat_Min ? "MIN" : "MAX",
                                                                  "", edited ? &ARecord : nullptr));
      break;
    // Counts the selected records, whether or not the field has a value.
    case mpstat_Count: AReference.SetRecordValueFromString(std::to_string(source->RecordCount())); break;
    default: break;
  }
}

// Takes the same "STAT>DTD:FIELD" form as ResolveDataTypeParameters with AStatistics, so whichever
// step is called first claims the name. The data type must be a direct child of the parser's own;
// otherwise the reference is claimed but missing.
void TGClass_MacroParser::ResolveSubDataTypeParameters() {
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_undefined) continue;
    std::string rest;
    const TMacroStatisticType statistic = SplitStatistic(reference->Parameter, rest);
    std::string descriptor, field;
    if (statistic == mpstat_None || !SplitDataTypeName(rest, descriptor, field)) continue;
    reference->DataTypeDescriptor = descriptor;
    reference->StatisticType = statistic;
    reference->ParameterType = mpaty_SubDataType;
    const TGClass_MeasurementDataType* own =
        MeasurementDescription != nullptr ? MeasurementDescription->DATATYPE_COMPLEX_FindDataType(DataTypeDescriptor())
                                          : nullptr;
    const TGClass_MeasurementDataType* child = own != nullptr ? own->INFO_FindDirectChildDataType(descriptor) : nullptr;
    std::int32_t index = -1;
    const TGClass_FieldDef* def = child != nullptr ? child->FIELDDEFS_DATTYPE_FindFieldDef(field, index) : nullptr;
    if (def != nullptr) {
      reference->SetParameterDef(def);
      reference->ParameterIndex = static_cast<std::int16_t>(index);
    } else {
      reference->ParameterState = mpast_ParameterMissing;
    }
    ShareParsingInfo(*reference);
  }
}

// Computes a statistic over the child records whose PARSMPID is this record's sample ID. No child
// table, no integer sample ID or a failed selection leaves the value empty.
void TGClass_MacroParser::ReadSubDataTypeStatistics(TGClass_Record& ARecord) {
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_SubDataType || reference->StatisticType == mpstat_None) continue;
    if (reference->ParameterState == mpast_ParameterMissing) continue;
    reference->SetRecordValueFromString("");
    TGClass_Table* children =
        OnGetDataTypeData ? OnGetDataTypeData(*this, DataTypeDescriptor(), reference->DataTypeDescriptor) : nullptr;
    std::int32_t sampleID = 0;
    // The sample ID enters the selection only as an integer; without one there are no children.
    if (children != nullptr && TryParseInt32(Trim(ARecord.GetValue(2)), sampleID)) {
      std::string selection = "($PARSMPID$=" + std::to_string(sampleID) + ")";
      if (!reference->RecordCondition.empty()) selection += " AND (" + reference->RecordCondition + ")";
      auto selected = TG_Varnik::CreateRuntime<TGClass_Table>();
      TSharedSelectionGuard guard(*selected);
      bool selectedOK = true;
      try {
        GetSelection(*children, selection, *selected, U'%', U'_');
      } catch (const EVarnikError&) {
        selectedOK = false;
      }
      if (selectedOK) {
        const bool negativeAllowed = reference->ParameterDef && reference->ParameterDef->MesParamNegativeAllowed();
        const double factor = DetectionLimitFactor(*reference);
        std::vector<double> values;
        for (std::int32_t i = 0; i < selected->RecordCount(); ++i) {
          const std::string text = selected->GetRecord(i)->GetValue(reference->ParameterIndex);
          double x = 0;
          // Texts that are not numbers are left out and so do not count either, unlike the record
          // count in ReadTableStatistic.
          if (!IsFloatText(text) || !TryTextToFloat(text, x)) continue;
          // Where the field allows no negative values, a minus sign does not mean a negative
          // amount. Special codes are skipped; other values enter as their magnitude times the
          // factor, so -10 with "B(0.5)" counts as 5.
          if (!negativeAllowed && x < 0) {
            if (IsSpecialValueCode(text)) continue;
            x = std::fabs(x) * factor;
          }
          values.push_back(x);
        }
        // If the selection worked but held no usable number, the result is 0 and not empty.
        reference->SetRecordValueFromString(FloatToStrPoint12(MacroStatisticValue(reference->StatisticType, values)));
      }
    }
    ShareValueInfo(*reference);
  }
}

// ---- Record structure ----

void TGClass_MacroParser::ResolveRecordStructureParameters(const TGClass_FieldDefs& AFieldDefs) {
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_undefined) continue;
    // Starts as the whole name; SplitStatistic replaces it only if a statistic precedes it.
    std::string name = reference->Parameter;
    const TMacroStatisticType statistic = SplitStatistic(reference->Parameter, name);
    std::int32_t index = -1;
    const TGClass_FieldDef* def = AFieldDefs.FindFieldDef(name, index);
    // An unknown field is left undefined rather than marked missing, so that other steps can still
    // claim the name.
    if (def == nullptr) continue;
    reference->ParameterType = mpaty_RecordStructure;
    reference->StatisticType = statistic;
    reference->SetParameterDef(def);
    reference->ParameterIndex = static_cast<std::int16_t>(index);
    ShareParsingInfo(*reference);
  }
}

void TGClass_MacroParser::ReadRecordStructureValues(TGClass_Record& ARecord) {
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_RecordStructure || reference->ParameterState == mpast_ParameterMissing) continue;
    if (reference->StatisticType != mpstat_None)
      ReadTableStatistic(*reference, ARecord, false);
    else
      ReadValueAt(*reference, ARecord);
    ShareValueInfo(*reference);
  }
  ReadOriginalValues(ARecord);
}

void TGClass_MacroParser::ReadOriginalValues(TGClass_Record& ARecord) {
  // Checked first, so the callback is not asked for the original record when no macro uses this
  // format.
  if (!FMacros->HasMacroParametersFormat(mpfmt_OriginalValue)) return;
  const TGClass_Record* original = OnGetOriginalRecord ? OnGetOriginalRecord(*this, ARecord) : nullptr;
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterFormat != mpfmt_OriginalValue || reference->ParameterState == mpast_ParameterMissing) continue;
    // References without a column, such as system names, have nothing to read from the original
    // record.
    if (reference->ParameterIndex < 0) continue;
    // Without an original record the value is emptied; keeping the current one would pass it off
    // as the original.
    if (original != nullptr)
      ReadValueAt(*reference, *original);
    else
      reference->SetRecordValueFromString("");
    ShareValueInfo(*reference);
  }
}

// ---- System names and constants ----

namespace {

// Names the object step resolves; the system step leaves them alone.
constexpr std::string_view kObjectSystemNames[] = {"%DP_",  "%CHECKTABLECOUNT", "%VLQ",     "%MAXDEPTH",
                                                   "%OBJECTID", "%PRJ_ID",       "%PRJIDTK25"};

bool IsObjectSystemName(std::string_view name) {
  for (std::string_view objectName : kObjectSystemNames)
    if (ContainsTextIgnoreCase(objectName, name)) return true;
  return false;
}

}  // namespace

// Type, definition and value are set in one pass, so there is no separate read step, and a
// reference keeps the value of the record it was resolved with. Object functions are left to
// ResolveObjectParameters.
void TGClass_MacroParser::ResolveSystemMacros(TGClass_Table* ATable, TGClass_Record& ARecord, TGClass_CalcFormula* AFormula) {
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_undefined) continue;
    const std::string& name = reference->Parameter;
    if (name.empty() || name.front() != '%' || IsObjectSystemName(name)) continue;
    // Set before the name is recognised, so an unknown "%" name ends as a missing system parameter
    // and is not tried by other steps.
    reference->ParameterType = mpaty_System;
    TVarnikFieldType fieldType = varnft_Text;
    std::string value;
    bool found = true;
    if (SameTextAscii(name, "%PI")) {
      fieldType = varnft_Double;
      value = FloatToStrPoint(std::numbers::pi);
    } else if (StartsTextAscii(name, "%LCCLASS:")) {
      const TGClass_CompListGroup* group =
          MeasurementDescription != nullptr
              ? MeasurementDescription->COMPLIST_FindGroup(DataTypeDescriptor(), CopyAfterChar(name, U':', false))
              : nullptr;
      if (group != nullptr && ATable != nullptr && ATable->GetFieldDefs() != nullptr)
        value = LISTCOMPARE_ClassificateRecord(*ATable->GetFieldDefs(), *group, ARecord);
    } else if (SameTextAscii(name, "%USERNAME")) {
      // The database user comes first, in capitals; the acting user steps in if it is empty and
      // keeps its spelling.
      value = Trim(UpperCaseLocale(DataBaseUserName));
      if (value.empty()) value = ActingUserName();
    } else if (SameTextAscii(name, "%DBUSERNAME")) {
      value = DataBaseUserName;
    } else if (SameTextAscii(name, "%WSUSERNAME")) {
      value = ActingUserName();
    } else if (SameTextAscii(name, "%ADSUSERNAME")) {
      value = GetActiveDSUserName();
    } else if (SameTextAscii(name, "%NOW")) {
      value = DateTimeToDottedTextMs(LocalNowDateTime());
    } else if (StartsTextAscii(name, "%FIRSTID") || StartsTextAscii(name, "%NEXTID")) {
      // A free ID is sought in the table for the record's object, so a table is required. Both
      // names share the call and differ in its last argument, which is true for "%FIRSTID".
      found = ATable != nullptr;
      if (found)
        value = std::to_string(ATable->GetFreeID("INVID", ARecord.GetValue(0), CopyAfterChar(name, U':', false), &ARecord,
                                                 StartsTextAscii(name, "%FIRSTID")));
    } else if (SameTextAscii(name, "%AUTOCHARID")) {
      value = NewAutoCharID();
    } else if (StartsTextAscii(name, "%LAYOUT")) {
      std::string content;
      GetFirstBracketContent(name, content, U'(', U')');
      TStringList settings;
      SplitAtChar(content, U' ', settings, true, true);
      EvaluateLayoutFunction(*reference, settings, ARecord, AFormula);
      // EvaluateLayoutFunction has set the definition, state and value itself; the common end of
      // the loop would overwrite them, hence the continue.
      ShareParsingInfo(*reference);
      ShareValueInfo(*reference);
      continue;
    } else if (SameTextAscii(name, "%IONB")) {
      fieldType = varnft_Double;
      IMacroIonBalanceService* service = MacroIonBalanceServiceSlot().Get();
      const TGClass_FieldDefs* fields = ATable != nullptr ? ATable->GetFieldDefs() : nullptr;
      found = service != nullptr && fields != nullptr;
      // Rounded to hundredths, so 1.236 becomes 1.24.
      if (found) value = FloatToStrPoint(RoundToPowerOfTen(service->MacroIonBalance(*fields, ARecord), -2));
    } else {
      found = false;
    }
    const auto def = TypedFieldDef(fieldType);
    reference->SetParameterDef(def.get());
    if (found)
      reference->SetRecordValueFromString(value);
    else
      reference->ParameterState = mpast_ParameterMissing;
    ShareParsingInfo(*reference);
    ShareValueInfo(*reference);
  }
}

// Lets the layout service classify the record's area with the layout named in the settings. The
// checks run from cheap to costly, and the service is called only for an existing file inside the
// program-data folder.
void TGClass_MacroParser::EvaluateLayoutFunction(TGClass_MacroParameter& AReference, const TStringList& ASettings,
                                                 TGClass_Record& ARecord, TGClass_CalcFormula* AFormula) {
  AReference.SetParameterDef(TypedFieldDef(varnft_Text).get());
  // Set before the checks, so each early return leaves the parameter missing.
  AReference.ParameterState = mpast_ParameterMissing;
  if (!SameTextAscii(ASettings.Values("Method"), "AreaClassification")) return;
  const std::string layout = ASettings.Values("LAYOUT");
  // The name comes from formula text a database carries: it stays below the program-data
  // folder, and a path outside answers like a missing file, so nothing else can be probed.
  const TGClass_VarnikConfig* config = VarnikConfig();
  const std::string root = config != nullptr ? config->ProgramDataFolder() : std::string();
  // Inside a "$" token the folder macro is written "%VarnikRoot\".
  constexpr std::string_view kTokenRootMacro = "%VarnikRoot\\";
  const std::string path = StartsTextAscii(layout, kTokenRootMacro) ? root + layout.substr(kTokenRootMacro.size())
                                                                     : ExpandVarnikRootMacro(layout);
  std::string resolved;
  // Without a root folder no path counts as inside. From here on resolved is used and not path, so
  // the file that was checked is also the one opened.
  const bool inside = !root.empty() && ConfinePath(root, path, resolved);
  // The reason goes to the formula if there is one; without a formula the missing state is the
  // only sign.
  auto fail = [AFormula](std::string text) {
    if (AFormula == nullptr) return;
    AFormula->CalculationError = std::move(text);
    AFormula->CalculationState = tfcalcs_CalculatedError;
  };
  if (!inside || !FileExists(resolved)) return fail(GetResourceTextFmt(kMsgFileDoesNotExist, {layout}));
  // Throws instead of calling fail: the layout is already being evaluated further up this thread's
  // call chain, and going on would never end. The set is per thread, so other threads may evaluate
  // the same layout meanwhile.
  if (TLayoutsInEvaluation.contains(resolved))
    throw EVarnikError::CreateResFmt(kMsgLayoutIncludesItself, {layout});
  if (MacroLayoutServiceSlot().Get() == nullptr) return fail(GetResourceText(kMsgFunctionNotAvailable));
  // Entered only after the checks, so a refused layout leaves no entry behind. The guard right
  // after it removes the entry even if the service throws; otherwise the layout would count as
  // running on this thread from then on.
  TLayoutsInEvaluation.insert(resolved);
  struct TLeave {
    std::string Path;
    ~TLeave() { TLayoutsInEvaluation.erase(Path); }
  } leave{resolved};
  AReference.SetRecordValueFromString(MacroLayoutServiceSlot().Get()->MacroLayout_AreaClassification(resolved, ARecord));
}

// Takes names that are numbers, with a decimal comma or point: "2,5" is stored as "2.5". It should
// run before ResolveObjectParameters, which would treat a number with a point as table and field.
void TGClass_MacroParser::ResolveConstants() {
  for (const auto& reference : *FParameterReferences) {
    if (reference->ParameterType != mpaty_undefined || !IsFloatText(reference->Parameter)) continue;
    reference->ParameterType = mpaty_Constant;
    std::string value = Trim(reference->Parameter);
    for (char& c : value)
      if (c == ',') c = '.';
    reference->SetRecordValueFromString(value);
    ShareParsingInfo(*reference);
    ShareValueInfo(*reference);
  }
}

void ProvideMacroParserClass() { ProvideVarnikClass(kMacroParserClassID, TGClass_MacroParser::StaticVarnikClass()); }

}  // namespace varnik
