// The analyses of an object (ground model, foundation, execution): each names one configured
// analysis by GUID and holds a model norm per configured model, kept in the configuration's order.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/config/KorvelClass.h"

namespace varnik {

class TStringList;
class TGClass_Korvel_Analyse;
class TGClass_KorvelO_Analyses;
class TGClass_KorvelO_ModelNorms;
class TGClass_VarnikCollection;

// The norms the spudcan foundations take for their two models instead of the defaults.
inline constexpr std::string_view kSpudcanModelAGUID = "{310D6B21-885A-4180-855F-2A141FA39D17}";
inline constexpr std::string_view kSpudcanModelANorms =
    "{CCE88892-D789-40B4-AFE9-FC70D4459A66},{325EDB6C-8978-4CC8-8779-4EC5434CB6D4}";
inline constexpr std::string_view kSpudcanModelBGUID = "{272A64D6-76E1-425B-878D-8958483200BA}";
inline constexpr std::string_view kSpudcanModelBNorms =
    "{BD04E0B2-EC96-493B-879B-FDEF248406C5},{6CE4241A-8200-41C8-BB5C-D68DE5BA88E6}";
// A model the configuration replaced: its norm selection passes to the model that took its place.
inline constexpr std::string_view kReplacedModelGUID = "{27A0A443-0CCD-4964-A3D7-35A0DCD41321}";
inline constexpr std::string_view kReplacingModelGUID = "{1F6E8C9C-5ED6-4657-9AA8-97E023114CD2}";

// Class ID 806.
class TGClass_KorvelO_Analyse : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GUIDIdent = 1, ModelNormsIdent };

  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  TGClass_KorvelO_ModelNorms* ModelNorms() const;

  // The configured analysis of the GUID, through the configuration's index; null when none.
  TGClass_Korvel_Analyse* AnalyseConfig() const;
  TGClass_Korvel_Analyse* DependOnAnalysisConfig() const;
  std::string Name() const;
  TGClass_KorvelO_Analyses* EnclosingAnalyses() const;

  // Model norms follow the configured models in order; the replaced model's selection passes on.
  void CheckConfigNorms();
  // All model norms made new: the defaults, or the spudcan norms for the spudcan models.
  void PrepareModelNorms(bool AddSpudcanNorms);
  // The item's ident-1 text as GUID; nothing without an item.
  void SetGUIDByConfigItem(const TG_Varnik* AItem);
  void SelectAllOrDefaultNorms(bool DefaultItems);
  bool ExclusiveModelsAllowed() const;
  bool IsPartOfGenerator() const;
  // The editor leaves the node: the owner prepares its inputs again.
  void BeforeLeaveNode();

  void InitProperties() override;
  // After creation, loading and copying: aligned with the configuration, inputs prepared.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  // Invalid (4232) without a configured analysis.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  // Built from the defaults; the analysis it depends on is inserted before it when missing.
  void AfterUserAddCollectionItem() override;
  const TVarnikClass& GetFrameClass() const override;
};

// Class ID 807.
class TGClass_KorvelO_Analyses : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_KorvelO_Analyse* Analyse(std::int32_t index) const;
  // The first analysis with exactly that GUID; null when none.
  TGClass_KorvelO_Analyse* FindAnalyse(std::string_view AGUID) const;

  // Copies of the configured norms of every selection, analysis by analysis.
  void GetNormConfigs(TGClass_VarnikCollection& NormConfigs) const;
  // Whether ObjectAnalysis holds every analysis here and every selected norm of theirs.
  bool HasNeededParams(const TGClass_KorvelO_Analyses& ObjectAnalysis) const;
  // The model GUID compared exactly, the norm GUID ignoring ASCII case.
  bool HasModelNorm(std::string_view ModelGUID, std::string_view NormGUID) const;
  // Whether the first configured analysis depending on that one is present here.
  bool IsDependedOnAnalysis(std::string_view AnalyseGUID) const;
  TGClass_KorvelO_Analyse* FindSubAnalysis(const TGClass_KorvelO_Analyse& Analyse) const;
  // MasterAnalyse, then the analysis it depends on and so on; a circular configuration stops
  // before the first analysis met again.
  void GetAnalysisSerie(TGClass_KorvelO_Analyse* MasterAnalyse, std::vector<TGClass_KorvelO_Analyse*>& ResultSerie) const;
  // The owner above (ground model, foundation, execution) prepares its inputs again.
  void PrepareObjectProperties() const;
  void PrepareInputModelNorms();
  bool IsPartOfGenerator() const;
  void GetPostProcessingResultAnalysisTypesGuids(TStringList& List) const;
  bool HasPostProcessingResultAnalysisTypesGuids() const;
  // Message 4973; NewClasses receives a free-standing analysis per configured analysis the
  // place offers and the collection does not hold yet.
  std::string SelectNewClasses(std::vector<std::unique_ptr<TG_Varnik>>& NewClasses) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // Invalid (4232) when empty in a generator.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  std::string ListViewUI_SelectNewClass() const override;
  // Refused (4671) while a present analysis needs the member.
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  void AfterDeleteCollectionItem(std::uint16_t classID) override;

 private:
  // The configured analyses the place offers, in configuration order.
  std::vector<const TGClass_Korvel_Analyse*> OfferedAnalyses() const;
};

// The editor frame of post-processing analyses; it has neither items nor a class ID.
class TGFrame_KorvelO_AnalysePostProcessing : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Classes 806 to 809.
void ProvideAnalysisObjectClasses();

}  // namespace varnik
