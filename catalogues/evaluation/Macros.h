// Macro parameters and macros of the macro parser: a formula, condition or message text with its
// "$...$" tokens, the value found for each token and the final text in which they are replaced.
// Plain run-time structures: made per record while a parser works, never stored.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_Record;
class TGClass_Macro;

// Ordinals are stored as one byte: members are never reordered.
enum TMacroParameterType : std::uint8_t {
  mpaty_undefined, mpaty_VarnikObject, mpaty_DesignProfile, mpaty_DataType, mpaty_RelatedDataType,
  mpaty_SubDataType, mpaty_System, mpaty_Constant, mpaty_Mean, mpaty_RecordStructure,
  mpaty_EGISFunction, mpaty_TableFunction, mpaty_VarnikObjectTranslate
};
enum TMacroParameterState : std::uint8_t {
  mpast_undefined, mpast_ParameterMissing, mpast_EmptyValue, mpast_RecordValue
};
enum TMacroParameterFormat : std::uint8_t {
  mpfmt_without, mpfmt_OriginalValue, mpfmt_CalcDetectionLimit, mpfmt_UseDefaultValue,
  mpfmt_DictionaryRecode, mpfmt_CalcMean
};
enum TMacroType : std::uint8_t { mpmact_Numeric, mpmact_Text, mpmact_Condition };
enum TMacroStatisticType : std::uint8_t {
  mpstat_None, mpstat_Min, mpstat_Max, mpstat_Sum, mpstat_Count, mpstat_Mean, mpstat_StdDev,
  mpstat_Variance, mpstat_VarianceCoeff
};

// Class ID 1095. One "$...$" token of a macro and the value found for it.
class TGClass_MacroParameter {
 public:
  TGClass_MacroParameter();
  ~TGClass_MacroParameter();
  // A copy takes the items, never the owner: it belongs to no macro until one adds it.
  TGClass_MacroParameter(const TGClass_MacroParameter& other);
  TGClass_MacroParameter& operator=(const TGClass_MacroParameter& other);

  // Items 1-20, with their defaults.
  TMacroParameterType ParameterType = mpaty_undefined;
  TMacroParameterState ParameterState = mpast_undefined;
  TMacroParameterFormat ParameterFormat = mpfmt_without;
  std::string ParameterRelation;  // the whole token, both "$" included: the text replaced
  std::string Parameter;          // a system name keeps its leading "%"
  // Copy of the field the value comes from; shared between the copies of this parameter, so
  // handing parsed values to the macros of every record costs no field copy.
  std::shared_ptr<const TGClass_FieldDef> ParameterDef;
  std::int16_t ParameterIndex = -1;
  std::string TextBefore;
  std::string TextAfter;
  std::string Format;
  std::string RecordCondition;
  std::string VarnikObjectTableName;
  std::string VarnikObjectFieldName;
  std::string DataTypeDescriptor;
  std::string RecordValue;
  bool BelowDetectionLimit = false;
  double BelowDetectionValue = 0.0;
  std::string FinalValue;
  std::int16_t DepthFieldIndex = -1;
  TMacroStatisticType StatisticType = mpstat_None;

  // The macro that holds this parameter; null for a free parameter (formatted as numeric).
  TGClass_Macro* Owner = nullptr;

  // Takes a copy of the field definition (null clears it).
  void SetParameterDef(const TGClass_FieldDef* fieldDef);
  // The token as written, "$" included: fills the parts of the syntax and ParameterFormat.
  void ParseToken(std::string_view token);

  bool IsSameMacroParameter(const TGClass_MacroParameter& other) const;
  void SetParsingInfo(const TGClass_MacroParameter& parsed);
  void SetValueInfo(const TGClass_MacroParameter& parsed);
  void ResetValueInfo();
  // The write-only RecordValueFromString: RecordValue, then the state.
  void SetRecordValueFromString(std::string_view value);
  void SetRecordValueFromValue(std::string_view value, bool belowDetectionLimit);
  void DetectStatisticType(std::string_view statisticOperator);
  void ParseFormatSettings();
  void FormatValue();
  // ParameterDef is a text or memo field.
  bool IsTextParameter() const;

 private:
  void SetStateFromValue();
  TMacroType OwnerMacroType() const;
  // Step 4 of FormatValue: dictionary recoding and detection limits.
  void ApplyRecordValueSteps();
};

// Class ID 1096.
class TGClass_MacroParameters {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TGClass_MacroParameter& operator[](std::int32_t index) const { return *FItems[static_cast<std::size_t>(index)]; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }

  // A new empty item at the end, owned by the collection; owner is set as the item's macro.
  TGClass_MacroParameter& Add(TGClass_Macro* owner = nullptr);
  void Clear() { FItems.clear(); }
  template <typename Predicate>
  void RemoveIf(Predicate predicate) {
    std::erase_if(FItems, [&predicate](const auto& item) { return predicate(*item); });
  }

  TGClass_MacroParameter* FindMacroParameter(std::string_view parameter) const;
  TGClass_MacroParameter* FindMacroParameter(const TGClass_MacroParameter& parameter) const;
  bool HasParametersState(TMacroParameterState state) const;
  bool HasParametersType(TMacroParameterType type) const;
  bool HasParametersFormat(TMacroParameterFormat format) const;
  void RemoveParametersByState(TMacroParameterState AParameterState, bool AIgnoreTextParams);
  void RemoveParametersByType(TMacroParameterType ParameterType);
  void FormatValues();
  bool HasOnlyDetectionLimits() const;
  double GetMinBelowDetectionValue() const;
  double GetMaxBelowDetectionValue() const;
  bool HasTextParameter() const;

 private:
  std::vector<std::unique_ptr<TGClass_MacroParameter>> FItems;
};

// Class ID 1097. One macro text with its parameters and final text.
class TGClass_Macro {
 public:
  TGClass_Macro();
  ~TGClass_Macro();
  TGClass_Macro(const TGClass_Macro&) = delete;
  TGClass_Macro& operator=(const TGClass_Macro&) = delete;

  std::string Macro;
  TMacroType MacroType = mpmact_Numeric;
  std::string FinalMacro;
  TGClass_MacroParameters MacroParameters;
  // Made by BuildFinalMacro for a condition macro: one field per parameter.
  std::unique_ptr<TGClass_Record> SelectionRecord;
  std::unique_ptr<TGClass_FieldDefs> SelectionFieldDefs;

  void PrepareMacroParameters();
  void SetParsingInfo(const TGClass_MacroParameter& parsed);
  void SetValueInfo(const TGClass_MacroParameter& parsed);
  void ResetValueInfo();
  void FormatValues() { MacroParameters.FormatValues(); }
  void BuildFinalMacro();
  std::string CalculationMacro() const;

 private:
  void BuildConditionMacro();
};

// Class ID 1098.
class TGClass_Macros {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  TGClass_Macro& operator[](std::int32_t index) const { return *FItems[static_cast<std::size_t>(index)]; }
  auto begin() const { return FItems.begin(); }
  auto end() const { return FItems.end(); }
  void Clear() { FItems.clear(); }

  TGClass_Macro* FindMacro(std::string_view macro) const;
  TGClass_Macro* CheckAddMacro(std::string_view macro, TMacroType macroType);
  void SetParsingInfo(const TGClass_MacroParameter& parsed);
  void SetValueInfo(const TGClass_MacroParameter& parsed);
  void ResetValueInfo();
  void FormatValues();
  void BuildFinalMacros();
  void RemoveMacrosByState(TMacroParameterState AParameterState, bool AIgnoreTextParameter);
  void RemoveMacrosByType(TMacroParameterType ParameterType);
  bool HasMacroParameter(std::string_view parameter) const;
  // Frees every item of parameterReferences whose Parameter no macro has.
  void RemoveUselessParameterReferences(TGClass_MacroParameters& parameterReferences) const;
  bool HasMacroParametersFormat(TMacroParameterFormat parameterFormat) const;

 private:
  std::vector<std::unique_ptr<TGClass_Macro>> FItems;
};

// Offers the class names of IDs 1095-1098 to the class-ID table in place of the placeholders.
void ProvideMacroClasses();

}  // namespace varnik
