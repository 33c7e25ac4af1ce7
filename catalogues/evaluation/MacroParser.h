// The macro parser (class ID 1099): gives the parameters of record formulas, plausibility
// conditions and message texts their values (record, data types, location object, system,
// constants, statistics) and runs the formulas and rules on one record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/MeasurementTypes.h"
#include "core/model/Varnik.h"
#include "model/ObjectTypeDefinitionTypes.h"

namespace varnik {

class IMacroObject;
class TGClass_CalcFormula;
class TGClass_CalcFormulas;
class TGClass_FieldDefs;
class TGClass_IDList;
class TGClass_Macro;
class TGClass_MacroParameter;
class TGClass_MacroParameters;
class TGClass_Macros;
class TGClass_MacroParser;
class TGClass_MeasurementDescription;
class TGClass_ObjectTypeDefinitions;
class TGClass_Plausibilities;
class TGClass_Record;
class TGClass_StringList;
class TGClass_Table;
class TGClass_TableStructure;
class TStringList;
class TTG_ValidInfo;

enum TMacroParameterType : std::uint8_t;
enum TMacroParameterState : std::uint8_t;
enum TMacroStatisticType : std::uint8_t;

// The callbacks a caller supplies; each may be empty.
using TMacroParser_OnGetVarnikObject = std::function<IMacroObject*(TGClass_MacroParser& Sender, std::string_view INVID)>;
using TMacroParser_OnGetVarnikObjectDescriptor =
    std::function<std::string(TGClass_MacroParser& Sender, std::string_view INVID)>;
// The stored state of the record before editing, or null; the caller keeps it.
using TMacroParser_OnGetOriginalRecord =
    std::function<TGClass_Record*(TGClass_MacroParser& Sender, const TGClass_Record& CurrentMesRecord)>;
// The loaded records of the related (or child) data type for the current object, as a table whose
// first field is the INVID; null when there are none. The caller keeps the table.
using TMacroParser_OnGetDataTypeData = std::function<TGClass_Table*(
    TGClass_MacroParser& Sender, std::string_view ParserDataTypeDescriptor, std::string_view RelatedDataTypeDescriptor)>;

// The area classification of "%LAYOUT" (Method=AreaClassification) comes from the graphics,
// which register it at start-up; without it the formula ends with message 1094.
class IMacroLayoutService {
 public:
  // The name of the area of the layout's diagram that holds the record.
  virtual std::string MacroLayout_AreaClassification(const std::string& ALayoutFile, TGClass_Record& ARecord) = 0;

 protected:
  ~IMacroLayoutService() = default;
};
void RegisterMacroLayoutService(IMacroLayoutService* AService);

// The ion balance of "%IONB" comes from the hydrochemical charts, which register it at start-up;
// without it the parameter is missing.
class IMacroIonBalanceService {
 public:
  // The ion-balance error of the record's water analysis in percent, -999 when not computable.
  virtual double MacroIonBalance(const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord) = 0;

 protected:
  ~IMacroIonBalanceService() = default;
};
void RegisterMacroIonBalanceService(IMacroIonBalanceService* AService);

// The summary statistics of a set of numbers: 0 for none; spread measures 0 for one number.
double MacroStatisticValue(TMacroStatisticType AType, const std::vector<double>& AValues);

class TGClass_MacroParser : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Items 1 and 2 (macros, parameter references) are plain members: made per run, never stored.
  enum : std::int32_t { DataTypeDescriptorIdent = 3, PlausibilitiesIdent = 4, FormulasIdent = 5, FormulaActionsIdent = 6 };

  TGClass_MacroParser();
  ~TGClass_MacroParser() override;

  // ---- Items and members ----
  TGClass_Macros& Macros() const { return *FMacros; }
  TGClass_MacroParameters& ParameterReferences() const { return *FParameterReferences; }
  std::string DataTypeDescriptor() const { return GetPVString(DataTypeDescriptorIdent); }
  void SetDataTypeDescriptor(std::string_view value) { SetPVString(DataTypeDescriptorIdent, value); }
  TGClass_Plausibilities* Plausibilities() const;
  TGClass_CalcFormulas* Formulas() const;
  TGClass_StringList* FormulaActions() const;

  TFormulaCalculationOptions FormulaCalculationOptions;
  std::string DataBaseUserName;
  TGClass_MeasurementDescription* MeasurementDescription = nullptr;  // not owned
  TGClass_ObjectTypeDefinitions* ObjectTypeDefinitions = nullptr;    // not owned
  TGClass_IDList* CalculatedFields() const { return FCalculatedFields.get(); }
  TMacroParser_OnGetVarnikObject OnGetVarnikObject;
  TMacroParser_OnGetVarnikObjectDescriptor OnGetVarnikObjectDescriptor;
  TMacroParser_OnGetOriginalRecord OnGetOriginalRecord;
  TMacroParser_OnGetDataTypeData OnGetDataTypeData;

  // ---- Set-up ----
  void ClearParser();
  // Hands on the data type, description, definitions and callbacks (not options, not user name).
  void CopySettingsTo(TGClass_MacroParser& AParser) const;

  // ---- Parameter references ----
  void CollectParameterReferences();
  void RemoveByParameterState(TMacroParameterState AState, bool AIgnoreTextParams);
  void RemoveByParameterType(TMacroParameterType AType);

  // ---- Resolution steps (only undefined references are looked at) ----
  void ResolveDataTypeParameters(bool AStatistics);
  void ResolveSubDataTypeParameters();
  void ResolveRecordStructureParameters(const TGClass_FieldDefs& AFieldDefs);
  void ResolveSystemMacros(TGClass_Table* ATable, TGClass_Record& ARecord, TGClass_CalcFormula* AFormula);
  void ResolveConstants();

  // ---- Value steps ----
  void ReadDataTypeValues(TGClass_Record& ARecord, bool AStatistics);
  void ReadRelatedDataTypeValue(TGClass_MacroParameter& AReference, TGClass_Table& ARelated, TGClass_Record& ARecord);
  void ReadTableStatistic(TGClass_MacroParameter& AReference, TGClass_Record& ARecord, bool AByObject);
  void ReadSubDataTypeStatistics(TGClass_Record& ARecord);
  void ReadRecordStructureValues(TGClass_Record& ARecord);
  void ReadOriginalValues(TGClass_Record& ARecord);
  void EvaluateLayoutFunction(TGClass_MacroParameter& AReference, const TStringList& ASettings,
                              TGClass_Record& ARecord, TGClass_CalcFormula* AFormula);

  // ---- Object parameters ----
  bool ResolveObjectParameters(const TGClass_TableStructure* ATableStructure, std::string_view AINVID, bool ATranslate);
  void ReadObjectValues(IMacroObject& AObject, TGClass_Record& ARecord, std::string_view AINVID);
  void ReadDesignProfileValues(IMacroObject& AObject, TGClass_Record& ARecord);
  void ReadEGISFunctionValues(IMacroObject& AObject, TGClass_Record& ARecord, const TGClass_CalcFormula* AFormula);
  void ReadTableFunctionValues(IMacroObject& AObject, TGClass_Record& ARecord);
  std::string EvaluateEGISFunction(IMacroObject& AObject, TGClass_Record& ARecord, const TStringList& ASettings);

  // ---- Overrides of TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;

  // Runs: plausibility checks and formulas
  // Runs nest (condition parsers, mean parts, layouts whose charts run formulas); beyond this
  // many on one thread a run raises EVarnikError 11129 instead of exhausting the stack.
  static constexpr int kMaxNestedRuns = 16;

  void InitializePlausibilities(const TGClass_Plausibilities& ASourcePlausibilities, TPlausiTypes APlausiTypes);
  void InitializeSinglePlausibility(std::string_view ASinglePlausibility);
  void CalculateRecordPlausibilities(TGClass_Record& ARecord, TPlausibilityCalculationOptions AOptions);
  void SetPlausibilityValidInfo(TTG_ValidInfo& AValidInfo) const;
  bool HasPlausibleReadOnlyCondition() const;

  // The new formula, owned by Formulas.
  TGClass_CalcFormula* InitializeSingleFormula(std::string_view ASingleFormula, bool AOnlyComplete);
  void CalculateRecordFormulas(const TGClass_CalcFormulas& ASourceFormulas, TGClass_Record& ARecord,
                               std::int32_t AFieldIndex, TMESSaveOptions& AMESSaveOptions);
  void CalculateRecordFormulas(const TGClass_CalcFormulas& ASourceFormulas, TGClass_Record& ARecord,
                               std::int32_t AFieldIndex);
  void CalculateSingleFormula(TGClass_CalcFormula& AFormula, TGClass_Record& ARecord);
  // Appends every collected action the list does not hold yet.
  void AddActions(TStringList& ADestinationList) const;

  // A record formula parses its macro once and calculates many records.
  void InitializeRecordFormula(std::string_view AFormel, const TGClass_FieldDefs& ARecordFields,
                               TFormulaCalculationOptions ACalculationOptions);
  double CalculateRecordFormula(TGClass_Record& ARecord, bool& ACalculationOK);
  // A parser of its own, set up for AFormel and calculated on ARecord once.
  static double CalculateFormulaOnRecord(std::string_view AFormel, TGClass_Record& ARecord,
                                         const TGClass_FieldDefs& ARecordFields, bool& ACalculationOK,
                                         TFormulaCalculationOptions ACalculationOptions);

  // The steps of a formula run.
  void ReadMeanValues(TGClass_Record& ARecord);
  void EvaluateFormulaCondition(TGClass_CalcFormula& AFormula, TGClass_Record& ARecord);
  void DetermineFormulaState(TGClass_CalcFormula& AFormula) const;
  void WriteFormulaResult(TGClass_CalcFormula& AFormula, TGClass_Record& ARecord);

  // End of runs

 private:
  // Hands a touched reference to every macro.
  void ShareParsingInfo(const TGClass_MacroParameter& AReference);
  void ShareValueInfo(const TGClass_MacroParameter& AReference);

  std::unique_ptr<TGClass_Macros> FMacros;
  std::unique_ptr<TGClass_MacroParameters> FParameterReferences;
  std::unique_ptr<TGClass_IDList> FCalculatedFields;
};

// Offers the parser class for its class ID.
void ProvideMacroParserClass();

}  // namespace varnik
