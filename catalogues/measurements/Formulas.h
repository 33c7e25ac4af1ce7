// Calculation formulas (class IDs 822 and 823): one rule whose result the evaluation writes into
// a destination field of a record, and the collection that a data type, a table structure or a
// code-scan configuration holds. The evaluation itself lives in the measurement evaluation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_FieldDef;
class TPublishedProperties;
class TStringList;
class TTG_ValidInfo;

// Stored in bits 7, 11 and 13 of the options.
enum TCalcFormulaDTL : std::uint8_t { tcfdtl_max, tcfdtl_min, tcfdtl_zero, tcfdtl_value };

enum TCalcFormulaAction : std::uint8_t { tcfa_Nothing, tcfa_CopyRecord };

enum TFormulaCalculationState : std::uint8_t {
  tfcalcs_Unknown, tfcalcs_NotCalculatedOnlyComplete, tfcalcs_NotCalculatedNoRecordValues,
  tfcalcs_NotCalculatedConditionFalse, tfcalcs_NotCalculatedConditionNotChanged,
  tfcalcs_CalculatedStarted, tfcalcs_Calculated, tfcalcs_CalculatedError,
  tfcalcs_CalculatedNoOverwrite, tfcalcs_CalculatedNotLastValid
};

enum TFormulaConditionState : std::uint8_t {
  tfcnds_WithoutCondition, tfcnds_ConditionTrue, tfcnds_ConditionFalse, tfcnds_ConditionNotChanged
};

class TGClass_CalcFormula : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1, FormulaIdent, ConditionIdent, OptionsIdent, DestinationIdent, ProvideTextIdent,
    ExecOnCondResChangeIdent, DestinationDataTypeIdent, ActionItemIdent, EventFieldIdent,
    DetectionLimitValueIdent, CommentIdent
  };
  // Bits of item 4; the others stay as loaded.
  enum : std::uint8_t {
    optActive = 2, optOverwrite = 3, optOnlyComplete = 4, optExecuteOnDuplicate = 6, optDTLZero = 7,
    optLastValid = 8, optFPSUnits = 10, optDTLMin = 11, optExecuteOnDestReadOnly = 12, optDTLValue = 13,
    optObjectChangeOnly = 14, optObjectTranslateMacro = 15, optObjectEditOnly = 16, optObjectCreateOnly = 17
  };

  TGClass_CalcFormula();
  ~TGClass_CalcFormula() override;

  // ---- Items ----
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string Condition() const { return GetPVString(ConditionIdent); }
  void SetCondition(std::string_view value) { SetPVString(ConditionIdent, value); }
  std::int32_t Options() const { return GetPVInt32(OptionsIdent); }
  void SetOptions(std::int32_t value) { SetPVInt32(OptionsIdent, value); }
  std::string Destination() const { return GetPVString(DestinationIdent); }
  void SetDestination(std::string_view value) { SetPVString(DestinationIdent, value); }
  bool ProvideText() const { return GetPVBoolean(ProvideTextIdent); }
  void SetProvideText(bool value) { SetPVBoolean(ProvideTextIdent, value); }
  bool ExecOnCondResChange() const { return GetPVBoolean(ExecOnCondResChangeIdent); }
  void SetExecOnCondResChange(bool value) { SetPVBoolean(ExecOnCondResChangeIdent, value); }
  std::string DestinationDataType() const { return GetPVString(DestinationDataTypeIdent); }
  void SetDestinationDataType(std::string_view value) { SetPVString(DestinationDataTypeIdent, value); }
  TCalcFormulaAction Action() const { return static_cast<TCalcFormulaAction>(GetPVInt16(ActionItemIdent)); }
  void SetAction(TCalcFormulaAction value) { SetPVInt16(ActionItemIdent, value); }
  std::string EventField() const { return GetPVString(EventFieldIdent); }
  void SetEventField(std::string_view value) { SetPVString(EventFieldIdent, value); }
  std::string DetectionLimitValue() const { return GetPVString(DetectionLimitValueIdent); }
  void SetDetectionLimitValue(std::string_view value) { SetPVString(DetectionLimitValueIdent, value); }
  std::string Comment() const { return GetPVString(CommentIdent); }
  void SetComment(std::string_view value) { SetPVString(CommentIdent, value); }

  // ---- Option bits ----
  bool Active() const { return GetItemOption(OptionsIdent, optActive); }
  void SetActive(bool value) { SetItemOption(OptionsIdent, optActive, value); }
  bool Overwrite() const { return GetItemOption(OptionsIdent, optOverwrite); }
  void SetOverwrite(bool value) { SetItemOption(OptionsIdent, optOverwrite, value); }
  bool OnlyComplete() const { return GetItemOption(OptionsIdent, optOnlyComplete); }
  void SetOnlyComplete(bool value) { SetItemOption(OptionsIdent, optOnlyComplete, value); }
  bool LastValid() const { return GetItemOption(OptionsIdent, optLastValid); }
  void SetLastValid(bool value) { SetItemOption(OptionsIdent, optLastValid, value); }
  bool ExecuteOnDuplicate() const { return GetItemOption(OptionsIdent, optExecuteOnDuplicate); }
  void SetExecuteOnDuplicate(bool value) { SetItemOption(OptionsIdent, optExecuteOnDuplicate, value); }
  bool ExecuteOnDestReadOnly() const { return GetItemOption(OptionsIdent, optExecuteOnDestReadOnly); }
  void SetExecuteOnDestReadOnly(bool value) { SetItemOption(OptionsIdent, optExecuteOnDestReadOnly, value); }
  bool ObjectChangeOnly() const { return GetItemOption(OptionsIdent, optObjectChangeOnly); }
  void SetObjectChangeOnly(bool value) { SetItemOption(OptionsIdent, optObjectChangeOnly, value); }
  bool ObjectTranslateMacro() const { return GetItemOption(OptionsIdent, optObjectTranslateMacro); }
  void SetObjectTranslateMacro(bool value) { SetItemOption(OptionsIdent, optObjectTranslateMacro, value); }
  bool ObjectEditOnly() const { return GetItemOption(OptionsIdent, optObjectEditOnly); }
  void SetObjectEditOnly(bool value) { SetItemOption(OptionsIdent, optObjectEditOnly, value); }
  bool ObjectCreateOnly() const { return GetItemOption(OptionsIdent, optObjectCreateOnly); }
  void SetObjectCreateOnly(bool value) { SetItemOption(OptionsIdent, optObjectCreateOnly, value); }
  // Read-only: set only by formulas of the former dynamic-unit scheme.
  bool FPSUnits() const { return GetItemOption(OptionsIdent, optFPSUnits); }
  TCalcFormulaDTL DTLType() const;
  void SetDTLType(TCalcFormulaDTL value);

  // ---- Derived values ----
  // Item 2, with "§T>" in front when the result is text.
  std::string MacroForParser() const;
  // "+" and none of "-", "*", "/".
  bool IsSumFormula() const;
  // Empty for tcfa_Nothing, else the ordinal, "|" and item 8.
  std::string ActionIdent() const;
  // A map formula: item 2 begins with "$EGIS" (ASCII case ignored).
  bool IsEGISFormula() const;
  bool HasRequiredFileName() const { return !GetRequiredFileName().empty(); }
  // The map-data file a map formula without a "Source" needs: in the system library folder,
  // respectively the bare name. A destination that is no plain file name raises what a
  // missing file raises, naming it.
  std::string GetRequiredFileName() const;
  std::string GetRequiredFileNameInstall() const;
  std::int32_t GetCalculationStateImage() const;
  std::string GetCalculationStateHint() const;
  // The result in the user's unit, followed by the unit symbol, for a double destination.
  std::string UICalculationResult() const;
  bool FRAME_CanEdit() const;

  // ---- Overrides of TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  bool ExportVarnikClass() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  bool CollectionCompareItemID(std::string& id) const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;

  // Run-time members (never stored).
  bool ForExport = false;
  std::unique_ptr<TGClass_FieldDef> DestinationField;
  std::int32_t DestinationFieldIndex = -1;
  std::string CalculationResult;
  std::string CalculationError;
  TFormulaCalculationState CalculationState = tfcalcs_Unknown;
  TFormulaConditionState ConditionState = tfcnds_WithoutCondition;

 private:
  std::string RequiredFileBaseName() const;
};

// The formulas of one owner. Saved on its own it is the formula export file.
class TGClass_CalcFormulas : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t FormulaCount() const { return Count(); }
  TGClass_CalcFormula* Formula(std::int32_t index) const;
  TGClass_CalcFormula* AddFormula(std::string_view name);

  bool HasDestinationActive(std::string_view AFieldName) const;
  bool HasActiveFormulas() const;
  bool HasEGISFormulas(bool AAlsoActive) const;
  // Destinations compare exactly.
  bool HasFieldDestination(std::string_view AField_Name) const;
  void DeaktivateAll();
  void RemoveFPSFormulas();
  void GetRequiredFileNames(TStringList& AList) const;
  void GetRequiredFileNamesInstall(TStringList& AList) const;

  // ---- Overrides of TG_Varnik ----
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Export and import go through the user-interface bridge; without its handlers (the
  // server) neither does anything.
  void AfterExportVarnikClass() override;
  bool ImportCollectionClass() override;

 private:
  template <class Predicate>
  bool AnyFormula(Predicate predicate) const {
    for (std::int32_t i = 0; i < FormulaCount(); ++i)
      if (const TGClass_CalcFormula* formula = Formula(i); formula != nullptr && predicate(*formula)) return true;
    return false;
  }
};

// What formulas and plausibility rules share: the parameter tree comes from the nearest
// enclosing description, else table structure (true without either); editing needs the
// system-edit switch and an enclosing data type that allows it.
bool BuildRuleParameterTree(const TG_Varnik& rule, TG_Varnik* propVarnik, std::int32_t propID,
                            TGClass_VarnikTree& tree, std::string& hint);
bool RuleFrameCanEdit(const TG_Varnik& rule);

// Lends the formula operations to the table structures (model/tables/TableFormulas.h).
void RegisterFormulaServices();

// Offers the formula and plausibility classes (Plausibilities.h) for their class IDs.
void ProvideFormulaAndPlausibilityClasses();

}  // namespace varnik
