// Plausibility rules (class IDs 662 and 663): conditions that decide whether a record is
// plausible, with the message shown when it is not, and the collection a data type or a table
// structure holds; also the rules' plain-text exchange file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "catalogues/MeasurementTypes.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TCollectionOptions;
class TPublishedProperties;
class TTG_ValidInfo;

// How the report plausibility calculator presents its rules.
enum TPlausiPresentation : std::uint8_t { pp_ShowAll, pp_ShowPlausible, pp_ShowImplausible };

class TGClass_Plausibility : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Items 4, 7 and 8 are not declared.
  enum : std::int32_t {
    NameIdent = 1, FormulaIdent = 2, MessageMacroIdent = 3, PlausiTypeIdent = 5, PlausiModeIdent = 6,
    PlausiEnabledIdent = 9
  };

  // ---- Items ----
  // Text in square brackets names the field a report plausibility writes its message into.
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::string MessageMacro() const { return GetPVString(MessageMacroIdent); }
  void SetMessageMacro(std::string_view value) { SetPVString(MessageMacroIdent, value); }
  TPlausiType PlausiType() const { return static_cast<TPlausiType>(GetPVByte(PlausiTypeIdent)); }
  void SetPlausiType(TPlausiType value) { SetPVByte(PlausiTypeIdent, value); }
  TPlausiMode PlausiMode() const { return static_cast<TPlausiMode>(GetPVByte(PlausiModeIdent)); }
  void SetPlausiMode(TPlausiMode value) { SetPVByte(PlausiModeIdent, value); }
  bool PlausiEnabled() const { return GetPVBoolean(PlausiEnabledIdent); }
  void SetPlausiEnabled(bool value) { SetPVBoolean(PlausiEnabledIdent, value); }

  // ---- Derived values ----
  // The macro names of items 2 and 3, sorted, each once; rebuilt on every call.
  const TStringList& MacroVariables();
  // Adds the data-type codes ("CHE" of $CHE:PH$) of items 2 and 3 that the list lacks.
  void GetUsedDatTypes(TStringList& AList) const;
  bool IsPlausibleCondition(bool ConditionTrue) const;
  bool IsReportPlausibility() const;
  bool IsDataType() const;
  bool RecordConditionTrue() const { return PlausiState == pstate_Calculated && !IsPlausible; }
  bool FRAME_CanEdit() const;

  // ---- Overrides of TG_Varnik ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  bool CollectionCompareItemID(std::string& id) const override;
  const TVarnikClass& GetFrameClass() const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  TG_Varnik* GetFrameInfoHandler() override;
  bool BuildParameterTree(TG_Varnik* propVarnik, std::int32_t propID, TGClass_VarnikTree& tree,
                          std::string& hint) override;

  // Run-time members (never stored), set by the evaluation.
  std::int32_t DestFieldIndex = -1;
  bool IsPlausible = true;
  TPlausiState PlausiState = pstate_notCalculated;

 private:
  TStringList FMacroVars;
};

class TGClass_Plausibilities : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t PlausibilityCount() const { return Count(); }
  TGClass_Plausibility* Plausibility(std::int32_t index) const;
  TGClass_Plausibility* AddPlausibility(std::string_view name);

  // The list is cleared, then receives the macro variables of every rule.
  void CalcAllMacroVariables(TStringList& AMacroVarList);
  // Data-type codes of item 2 of every rule; the list is not cleared.
  void GetUsedDataTypes(TStringList& AList) const;
  // The list is cleared, then receives the codes of items 2 and 3 of every rule.
  void GetUsedDatTypes(TStringList& AList) const;
  // Rules whose name begins with AName (case counts).
  std::int32_t CountPlausibility(std::string_view AName) const;
  // APlausibilities is emptied, then receives copies of the rules of those types (every rule
  // for the empty set), enabled or not.
  void GetPlausibilities(TGClass_Plausibilities& APlausibilities, TPlausiTypes ATypes) const;
  bool HasPlausibilitiesTypes(TPlausiType AType) const;
  bool HasActivePlausi() const;
  bool HasReadOnlyConditions() const;
  bool HasValidationConditions() const;
  // The exchange file: "[PLAUSIBILITIES]", then "[name]" and "formula|message" per rule.
  void ExportPlausis(const std::string& AFileName) const;
  // Appends the file's rules. A first line other than "[PLAUSIBILITIES]" imports nothing;
  // every failure raises message 1044 naming the file, rules appended before it stay.
  void ImportPlausis(const std::string& AFileName);

  // ---- Overrides of TG_Varnik ----
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  void ImportLines(const TStringList& lines);
  template <class Predicate>
  bool AnyRule(Predicate predicate) const {
    for (std::int32_t i = 0; i < PlausibilityCount(); ++i)
      if (const TGClass_Plausibility* rule = Plausibility(i); rule != nullptr && predicate(*rule)) return true;
    return false;
  }
};

// The editor frame class of report plausibilities; it has neither items nor a class ID.
class TGFrame_PlausibilityReport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

}  // namespace varnik
