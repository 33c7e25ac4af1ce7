// The model norms of an analysis of an object: for one configured model, the norms chosen to be
// applied, edited through a run-time input value whose pickups are the model's norms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/AnalysisTypes.h"
#include "analyses/config/KorvelClass.h"
#include "core/util/MessageIds.h"

namespace varnik {

class TStringList;
class TGClass_InputPropertyValue;
class TGClass_Korvel_Analyse;
class TGClass_Korvel_Analyse_Model;
class TGClass_Korvel_Analyse_Norm;
class TGClass_KorvelO_Analyse;
class TGClass_VarnikCollection;

// Class ID 808.
class TGClass_KorvelO_ModelNorm : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ModelGUIDIdent = 1, NormGUIDsIdent, UseNormInAnalysisNameIdent };

  TGClass_KorvelO_ModelNorm();
  ~TGClass_KorvelO_ModelNorm() override;

  std::string ModelGUID() const { return GetPVString(ModelGUIDIdent); }
  void SetModelGUID(std::string_view value) { SetPVString(ModelGUIDIdent, value); }
  std::string NormGUIDs() const { return GetPVString(NormGUIDsIdent); }
  void SetNormGUIDs(std::string_view value) { SetPVString(NormGUIDsIdent, value); }
  bool UseNormInAnalysisName() const { return GetPVBoolean(UseNormInAnalysisNameIdent); }
  void SetUseNormInAnalysisName(bool value) { SetPVBoolean(UseNormInAnalysisNameIdent, value); }

  // ---- Run-time state (never stored) ----
  // The norm selection as an input value; made by InitRuntime, its pickups bound to this norm.
  TGClass_InputPropertyValue* InputModelNorm() const { return FInputModelNorm.get(); }
  // The norm GUIDs kept for list variations.
  std::string SaveInputValueList;

  // ---- Computed ----
  TGClass_KorvelO_Analyse* EnclosingAnalyse() const;
  // Null outside an analysis or when its configured analysis has no such model.
  TGClass_Korvel_Analyse_Model* ModelConfig() const;
  std::string ModelName() const;
  std::string ModelNameXML() const;
  // The names (XML names) of the selected norms that the model has, in list order, joined by ",".
  std::string NormNames() const;
  std::string NormNamesXML() const;

  // ---- Selection ----
  // The items of NormGUIDs split at ",", trimmed, empty ones skipped.
  void GetNormGUIDsList(TStringList& GUIDList) const;
  std::int32_t NormCount() const;
  // Ignoring ASCII case.
  bool HasNormGUID(std::string_view NormGUID) const;
  // The configured norms of the selection that the model has, in list order (not copies).
  std::vector<TGClass_Korvel_Analyse_Norm*> SelectedNorms() const;
  bool IsExclusiveInContext(const TGClass_Korvel_Analyse_Norm& Norm) const;
  // The Names of the selected norms exclusive in this context, joined by ","; empty without model.
  std::string ExclusiveNorms() const;
  bool IsInGenerator() const;
  void RemoveInvalidModelNorms();
  void PrepareInputModelNorm();

  // ---- Pickups: Items receive copies of configured norms ----
  void GetPossibleNormConfigs(TGClass_VarnikCollection& Items, TInputPropertyVariationType VariationType) const;
  void GetDefaultNormConfigs(TGClass_VarnikCollection& Items) const;
  void GetCurrentNormConfigs(TGClass_VarnikCollection& Items) const;
  void SetCurrentNormConfigs(const TGClass_VarnikCollection& Items);
  void PropertyValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject);
  // The possible norm whose XMLName equals the value (ASCII case ignored) becomes the only one.
  void SetFromXMLValue(std::string_view XMLValue);

  // ---- Class self-description ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  // Only in a generator: an empty selection (5908), a norm unfit for the foundation's type
  // (4669), exclusive norms the analysis may not use (8871), the first failing check.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

 private:
  // The configured norms GetPossibleNormConfigs copies.
  std::vector<TGClass_Korvel_Analyse_Norm*> PossibleNorms(TInputPropertyVariationType VariationType) const;
  static void AddCopies(TGClass_VarnikCollection& Items, const std::vector<TGClass_Korvel_Analyse_Norm*>& Norms);
  bool Invalid(TTG_ValidInfo& validInfo, std::string message);

  std::unique_ptr<TGClass_InputPropertyValue> FInputModelNorm;
};

// Class ID 809.
class TGClass_KorvelO_ModelNorms : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_KorvelO_ModelNorm* ModelNorm(std::int32_t index) const;
  // The first model norm of that model (GUIDs compared exactly); null when none.
  TGClass_KorvelO_ModelNorm* FindModelNorm(std::string_view AModelGUID) const;
  // Appended for the model, with its default norms.
  TGClass_KorvelO_ModelNorm* AddModelNorm(const TGClass_Korvel_Analyse_Model& ConfigModel);
  // A model norm appended for each model of the configured analysis that has none.
  void BuildupModelNorms(const TGClass_Korvel_Analyse& AnalyseConfig);
  void PrepareInputModelNorms();
  // One line "model: exclusive norms" per model norm that has exclusive norms, joined by CR LF.
  bool HasExclusiveModels(std::string& ModelList) const;
  // The product of the norm counts, saturating; 0 when a model norm has none.
  std::int32_t VariationCount() const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// The analysis object (ground model 804, foundation 810 or execution 811) nearest above the
// object, by class ID; null when there is none.
TG_Varnik* NearestAnalysisObject(const TG_Varnik& AObject);
// Whether the object lies in a generator: its execution's answer, else its ground model's, else
// its foundation's; a placeholder is none.
bool IsInAnalysisGenerator(const TG_Varnik& AObject);

}  // namespace varnik
