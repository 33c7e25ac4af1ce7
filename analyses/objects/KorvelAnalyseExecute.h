// The analysis object of a "G1GRANLY" or "G1GRPANL" location object: a generator naming the
// analyses, values, foundations and ground models to combine, or one computed variation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/config/KorvelClass.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "objects/records/KorvelResults.h"

namespace varnik {

class TStringList;
class TGClass_Database;
class TGClass_DBData_Object;
class TGClass_InputPropertiesValues;
class TGClass_InputPropertyValue;
class TGClass_KorvelO_Analyse;
class TGClass_KorvelO_Analyse_ExeResults;
class TGClass_KorvelO_Analyses;
class TGClass_KorvelO_Foundation;
class TGClass_KorvelO_GroundMass;
class TGClass_KorvelO_ModelNorms;
class TGClass_TableStructure;
class TGClass_VarnikCollection;
class TGClass_VarnikObject;

// Class ID 811.
class TGClass_KorvelO_AnalyseExecute : public TKorvelClass, public IAnalysisInputOwner, public IObjectDeletedNotice {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    GUIDIdent = 1, InputPropertiesValuesIdent, NameIdent, SingleModelNormsIdent, ActionGUIDsIdent,
    GroundMassGUIDsIdent, SingleAnalyseConfGUIDIdent, ExecuteMessageIdent, CommentIdent, TreeNameIdent,
    UseActionInAnalysisNameIdent, UseGroundMassInAnalysisNameIdent, KernelNameIdent, KernelVersionIdent,
    UnitSystemGUIDIdent, KorvelO_AnalysesIdent, KernelRunIdent, VariationNameIdent, FullNameIdent,
    PostProcExeResultsIdent, ConfigVersionIdent
  };

  TGClass_KorvelO_AnalyseExecute();
  ~TGClass_KorvelO_AnalyseExecute() override;

  std::string GUID() const { return GetPVString(GUIDIdent); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string ActionGUIDs() const { return GetPVString(ActionGUIDsIdent); }
  void SetActionGUIDs(std::string_view value) { SetPVString(ActionGUIDsIdent, value); }
  std::string GroundMassGUIDs() const { return GetPVString(GroundMassGUIDsIdent); }
  void SetGroundMassGUIDs(std::string_view value) { SetPVString(GroundMassGUIDsIdent, value); }
  std::string SingleAnalyseConfGUID() const { return GetPVString(SingleAnalyseConfGUIDIdent); }
  std::string TreeName() const { return GetPVString(TreeNameIdent); }
  bool UseActionInAnalysisName() const { return GetPVBoolean(UseActionInAnalysisNameIdent); }
  bool UseGroundMassInAnalysisName() const { return GetPVBoolean(UseGroundMassInAnalysisNameIdent); }
  std::string UnitSystemGUID() const { return GetPVString(UnitSystemGUIDIdent); }
  void SetUnitSystemGUID(std::string_view value) { SetPVString(UnitSystemGUIDIdent, value); }
  double KernelRun() const { return GetPVTDateTime(KernelRunIdent); }
  std::string VariationName() const { return GetPVString(VariationNameIdent); }
  std::string FullName() const { return GetPVString(FullNameIdent); }
  std::string ConfigVersion() const { return GetPVString(ConfigVersionIdent); }
  TGClass_InputPropertiesValues* InputPropertiesValues() const;
  TGClass_KorvelO_ModelNorms* SingleModelNorms() const;
  TGClass_KorvelO_Analyses* KorvelO_Analyses() const;
  TGClass_KorvelO_Analyse_ExeResults* PostProcExeResults() const;

  // Run-time: item 16 was made new by the latest initialisation; the cached variation sums (-1:
  // not computed).
  bool AnalysesAdded = false;
  std::int32_t CurrentGroundMassVarCount = -1;
  std::int32_t CurrentFoundationVarCount = -1;

  TGClass_VarnikObject* OwningObject() const;
  TGClass_Database* ParentDatabase() const;
  std::string ParentProjectID() const;
  std::string FirstActionGUID() const;
  std::string FirstGroundMassGUID() const;
  // Split at ",", trimmed, empty parts skipped.
  void GetActionGUIDList(TStringList& List) const;
  void GetGroundMassGUIDList(TStringList& List) const;
  std::int32_t GetActionGUIDCount() const;
  std::int32_t GetGroundMassGUIDCount() const;

  // ---- IAnalysisInputOwner ----
  void PrepareProperties() override;
  // True without an owning object, else "OBJECTOPT" 1.
  bool IsGenerator() const override;
  std::string FoundationTypeGUID() const override { return {}; }
  // Post-processing for a "G1GRPANL" owner (ignoring case).
  TKorvelAnalysisProcessType AnalysisProcessType() const override;

  // The first object of the type in the project whose text item AIdent equals the GUID, assigned
  // to ATarget; false when none (or without a database, or for an empty GUID).
  bool LoadKorvelObjectByGUID(TGClass_Database* ADatabase, std::string_view ADescriptor, std::string_view AGUID,
                              std::int32_t AIdent, TG_Varnik& ATarget);
  // Loaded and prepared from the configuration.
  bool LoadGroundMassByGUID(TGClass_Database* ADatabase, std::string_view AGUID, TG_Varnik& ATarget);
  bool LoadFoundationByGUID(TGClass_Database* ADatabase, std::string_view AGUID, TG_Varnik& ATarget);

  void SetupUnitSystem();
  std::int32_t GetModelNormsVariationCount(const TGClass_KorvelO_ModelNorms& AModelNorms);
  std::int32_t GetAnalysisSerieVariationCount(TGClass_KorvelO_Analyse* AMasterAnalyse);
  // "4 + 6 = 10"; one analysis alone; empty without analyses.
  std::string VariationCount();
  std::string VariationCountRefreshed();
  // On false AMessage and ACaption hold what the user is shown.
  bool CanExecute(std::string& AMessage, std::string& ACaption) const;
  // Shows the message of a false answer.
  bool CanExecute() const;
  bool SelectAnalysisResults() { return false; }

  // "LONGNAME", "SHORTNAME" and "RESOBJNAME" of the owning object.
  void RefreshFieldContentOnSVObject();
  // "G1PCAREL" of the owning object: one record per chosen result analysis.
  void RefreshPostProcsOnSVObject();
  // Chosen result analyses whose object is gone are dropped (and "G1PCAREL" rewritten).
  void CheckExistingPostProcExeResults();

  // ---- Graphic preparation of the owning object (nothing is saved) ----
  void GObjectClassData_PrepareForGraphic(TG_Varnik& ADatabase, std::string_view AUnitSystem) override;
  // A text field of the general data (added when missing) set to the content.
  void AddNameField(std::string_view AFieldName, std::string_view ALongName, std::string_view AContent);
  void AddNameFields(std::string_view AFieldPrefix, std::string_view ALongPrefix, std::string_view AName,
                     std::string_view AVariation, std::string_view AFullName, std::string_view ATreeName,
                     std::string_view AComment);
  // The values' fields in the general data with their display values and units.
  void AddValuesToGeneralData(const TGClass_InputPropertiesValues& AValues, std::string_view AFieldPrefix,
                              std::string_view ALongPrefix);
  // The ground model's names, values and "%GROUNDMODEL" table, the foundation's names, values,
  // sections, "%FOUNDATION" table and the run-time copy a graphic element draws.
  void PrepareGroundModelForGraphic(TGClass_KorvelO_GroundMass& AGroundMass, std::string_view AUnitSystem);
  void PrepareFoundationForGraphic(TGClass_KorvelO_Foundation& AFoundation, std::string_view AUnitSystem);

  // ---- Pick lists of the editor (Items: copies of foundations or ground models) ----
  // The project's objects offered for choice, read once for the object's lifetime.
  void ReadDBActions();
  void ReadDBGroundMasses();
  TGClass_VarnikCollection* DBActions() const { return FDBActions.get(); }
  TGClass_VarnikCollection* DBGroundMasses() const { return FDBGroundMasses.get(); }
  void GetPossibleFoundationGUIDs(TGClass_VarnikCollection& Items);
  void GetCurrentFoundationGUIDs(TGClass_VarnikCollection& Items);
  void SetCurrentFoundationGUIDs(const TGClass_VarnikCollection& Items);
  void ActionGUIDsValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject);
  void RemoveUselessActionGUIDs(const TGClass_VarnikCollection& Items);
  void GetPossibleGroundMassGUIDs(TGClass_VarnikCollection& Items);
  void GetCurrentGroundMassGUIDs(TGClass_VarnikCollection& Items);
  void SetCurrentGroundMassGUIDs(const TGClass_VarnikCollection& Items);
  void GroundMassGUIDsValueChange(TG_Varnik* Sender, TG_Varnik* SelectedObject);
  void RemoveUselessGMGUIDs(const TGClass_VarnikCollection& Items);
  // The Names of the current items joined by ",".
  std::string GetCurrentActionNames();
  std::string GetCurrentGroundMassNames();
  void PrepareInputAction();
  void PrepareInputGroundMass();
  TGClass_InputPropertyValue* InputActionGUIDS() const { return FInputActionGUIDS.get(); }
  TGClass_InputPropertyValue* InputGroundMassGUIDS() const { return FInputGroundMassGUIDS.get(); }
  std::string SaveActionGUIDSList;
  std::string SaveGroundMassGUIDSList;

  // Whether an object names this one as its "PARENTGUID"; false without a database.
  bool HasAnalysisResults() const;
  // Each result with its own ground-model and foundation results; not the chosen inputs.
  void DeleteAnalysisResults();
  void GObjectClassData_ObjectDeleted() override { DeleteAnalysisResults(); }

  // ---- Class-data hooks of the location object ----
  void GObjectClassData_AfterCreate(bool ACreateCopy) override;
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_SetName(std::string_view ANewName) override { SetName(ANewName); }
  void GObjectClassData_SetVersion() override;
  std::string GObjectClassData_GetVersion() const override { return ConfigVersion(); }

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // The model norms aligned; both name switches on, after every load.
  void AfterInitProperties() override;
  void AfterAddCollectionItem() override;
  // A generator's Name, a result's TreeName.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 265; }
  bool ClassIsValid(TG_Varnik*, TTG_ValidInfo&) override { return true; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

 private:
  // The older single analysis becomes a member of item 16 when that item was made new.
  void MigrateSingleAnalysis();
  std::int32_t SumOfVariationCounts(std::string_view ADescriptor, const TStringList& AGUIDs);
  // The two pick lists differ only in these.
  struct TPickList;
  static const TPickList& ActionPickList();
  static const TPickList& GroundMassPickList();
  void ReadDBObjects(const TPickList& AList);
  void GetPossibleGUIDs(const TPickList& AList, TGClass_VarnikCollection& Items);
  void GetCurrentGUIDs(const TPickList& AList, TGClass_VarnikCollection& Items);
  void SetCurrentGUIDs(const TPickList& AList, const TGClass_VarnikCollection& Items);
  void GUIDsValueChange(const TPickList& AList, TG_Varnik* Sender, TG_Varnik* SelectedObject);
  void RemoveUselessGUIDs(const TPickList& AList, const TGClass_VarnikCollection& Items);
  std::string GetCurrentNames(const TPickList& AList);
  void PrepareInput(const TPickList& AList);
  std::unique_ptr<TGClass_InputPropertyValue> NewPickListInput(const TPickList& AList);

  std::unique_ptr<TGClass_DBData_Object> FDBData_Object;
  std::unique_ptr<TGClass_VarnikCollection> FDBActions;
  std::unique_ptr<TGClass_VarnikCollection> FDBGroundMasses;
  std::unique_ptr<TGClass_InputPropertyValue> FInputActionGUIDS;
  std::unique_ptr<TGClass_InputPropertyValue> FInputGroundMassGUIDS;
};

// The counts joined by " + ", with " = " and their sum when there are two or more.
std::string VariationCountText(const std::vector<std::int32_t>& ACounts);

// Class ID 811.
void ProvideAnalyseExecuteClasses();

}  // namespace varnik
