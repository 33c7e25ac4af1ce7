// The analysis catalogue of the configuration: analyses with their models, norms, ground-model
// and foundation parameters, parameter translations and result types, analysis references, and
// the foundation classes with their foundation types.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analyses/AnalysisTypes.h"
#include "analyses/config/KorvelClass.h"

namespace varnik {

class TStringList;
class TGClass_Korvel_Analyse;
class TGClass_Korvel_Analyses;
class TGClass_Korvel_Analyse_Norm;
class TGClass_Korvel_FoundationType;
class TGClass_Korvel_FoundationClasses;

// Class ID 977.
class TGClass_Korvel_ParameterTranslation : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { XMLNameIdent = 1, DisplayNameIdent };
  std::string XMLName() const { return GetPVString(XMLNameIdent); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 978.
class TGClass_Korvel_ParameterTranslations : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // The first translation whose XMLName equals the name ignoring case; null when none.
  TGClass_Korvel_ParameterTranslation* FindTranslation(std::string_view AXMLName) const;
};

// Class ID 1091.
class TGClass_Korvel_Analyse_ExeResultType : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ResultAnalysisTypeGUIDIdent = 1, MinSelectedResultsIdent, MaxSelectedResultsIdent };
  std::string ResultAnalysisTypeGUID() const { return GetPVString(ResultAnalysisTypeGUIDIdent); }
  std::int32_t MinSelectedResults() const { return GetPVInt32(MinSelectedResultsIdent); }
  std::int32_t MaxSelectedResults() const { return GetPVInt32(MaxSelectedResultsIdent); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 1092.
class TGClass_Korvel_Analyse_ExeResultTypes : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 794: the parameters a ground unit of one ground behaviour needs.
class TGClass_Korvel_Analyse_GM_GBehaviour : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GBehaviourCodeIdent = 1, InputPropertyRefsIdent, DisplayOrderIdent };
  std::string GBehaviourCode() const { return GetPVString(GBehaviourCodeIdent); }
  TG_Varnik* InputPropertyRefs() const;
  std::int16_t DisplayOrder() const { return GetPVInt16(DisplayOrderIdent); }
  void InitProperties() override;
  // The code's default long text in the configuration's ground-behaviour dictionary, or "?".
  std::string GetUserClassName() const override;
};

// Class ID 795.
class TGClass_Korvel_Analyse_GM_GBehaviours : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 623: what a ground model must provide.
class TGClass_Korvel_Analyse_GM : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GMInputPropertyRefsIdent = 1, GroundBehavioursIdent };
  TG_Varnik* GMInputPropertyRefs() const;
  TGClass_Korvel_Analyse_GM_GBehaviours* GroundBehaviours() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 989: one foundation type a norm applies to, with its parameters.
class TGClass_Korvel_Analyse_FD_Type : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { FoundationTypeGUIDIdent = 1, FoundationPropertyRefsIdent, FoundationSectionPropertyRefsIdent };
  std::string FoundationTypeGUID() const { return GetPVString(FoundationTypeGUIDIdent); }
  void SetFoundationTypeGUID(std::string_view value) { SetPVString(FoundationTypeGUIDIdent, value); }
  TG_Varnik* FoundationPropertyRefs() const;
  TG_Varnik* FoundationSectionPropertyRefs() const;
  // In the foundation classes of the nearest enclosing configuration; null outside one.
  TGClass_Korvel_FoundationType* GetFoundationType() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 681: the foundation entries of a norm.
class TGClass_Korvel_Analyse_FD : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 796.
class TGClass_Korvel_Analyse_Norm : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    NameIdent = 2, XMLNameIdent = 4, GroundModelIdent, FoundationsIdent, UseAsDefaultIdent, AnalysisParametersIdent,
    UseForExclusiveAnalysisIdent, IsActiveIdent, UseForExclusiveGroundModelIdent, UseForExclusiveFoundationIdent
  };
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string XMLName() const { return GetPVString(XMLNameIdent); }
  TGClass_Korvel_Analyse_GM* GroundModel() const;
  TGClass_Korvel_Analyse_FD* Foundations() const;
  TG_Varnik* AnalysisParameters() const;
  bool UseAsDefault() const { return GetPVBoolean(UseAsDefaultIdent); }
  void SetUseAsDefault(bool value) { SetPVBoolean(UseAsDefaultIdent, value); }
  bool UseForExclusiveAnalysis() const { return GetPVBoolean(UseForExclusiveAnalysisIdent); }
  bool IsActive() const { return GetPVBoolean(IsActiveIdent); }
  void SetIsActive(bool value) { SetPVBoolean(IsActiveIdent, value); }
  bool UseForExclusiveGroundModel() const { return GetPVBoolean(UseForExclusiveGroundModelIdent); }
  bool UseForExclusiveFoundation() const { return GetPVBoolean(UseForExclusiveFoundationIdent); }
  bool HasFoundationType(std::string_view FDGUID) const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 797.
class TGClass_Korvel_Analyse_Norms : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_Analyse_Norm* Norm(std::int32_t index) const;
  TGClass_Korvel_Analyse_Norm* FindNorm(std::string_view AGUID) const;
  // Appends (not cleared) each norm's ground-behaviour names and objects.
  void AddBehaviours(TStringList& List, std::vector<TG_Varnik*>& Objects) const;
  // The GUIDs of the active default norms, in order, joined by ",".
  std::string GetDefaultNorms() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 798.
class TGClass_Korvel_Analyse_Model : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { Korvel_NormsIdent = 3, ModelNameIdent, ModelXMLTagNameIdent };
  TGClass_Korvel_Analyse_Norms* Korvel_Norms() const;
  std::string ModelName() const { return GetPVString(ModelNameIdent); }
  std::string ModelXMLTagName() const { return GetPVString(ModelXMLTagNameIdent); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 799.
class TGClass_Korvel_Analyse_Models : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_Analyse_Model* Model(std::int32_t index) const;
  TGClass_Korvel_Analyse_Model* FindModel(std::string_view AGUID) const;
  TGClass_Korvel_Analyse_Model* ModelByXMLTagName(std::string_view XMLTagName) const;
  void AddBehaviours(TStringList& List, std::vector<TG_Varnik*>& Objects) const;
  bool HasFoundationType(std::string_view FDGUID) const;
  std::string GetFirstFoundationClassGUID() const;
  bool IsValidModelNorm(std::string_view ModelGUID, std::string_view NormGUID) const;
  // NormName is the norm's GUID unless the model and its norm exist.
  bool IsValidForNormAndFoundation(std::string_view ModelGUID, std::string_view NormGUID,
                                   std::string_view FoundationTypeGUID, std::string& NormName) const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 800: one analysis a kernel offers.
class TGClass_Korvel_Analyse : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    NameIdent = 2, ExecuteApplicationIdent, ModelsIdent = 5, PropertyRefsIdent, ExecuteApplicationVersionIdent,
    ParameterTranslationsIdent, IsActiveIdent, DefaultUserNameIdent, DependOnAnalysisGUIDIdent = 12, XMLNameIdent,
    AnalysisProcessTypeIdent, ExeResultTypesIdent
  };
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string ExecuteApplication() const { return GetPVString(ExecuteApplicationIdent); }
  void SetExecuteApplication(std::string_view value) { SetPVString(ExecuteApplicationIdent, value); }
  // Every "$%VARNIKROOT$" (any case) replaced by the application folder.
  std::string FinalExecuteApplication() const;
  TGClass_Korvel_Analyse_Models* Models() const;
  TG_Varnik* PropertyRefs() const;
  std::string ExecuteApplicationVersion() const { return GetPVString(ExecuteApplicationVersionIdent); }
  TGClass_Korvel_ParameterTranslations* ParameterTranslations() const;
  bool IsActive() const { return GetPVBoolean(IsActiveIdent); }
  void SetIsActive(bool value) { SetPVBoolean(IsActiveIdent, value); }
  std::string DependOnAnalysisGUID() const { return GetPVString(DependOnAnalysisGUIDIdent); }
  void SetDependOnAnalysisGUID(std::string_view value) { SetPVString(DependOnAnalysisGUIDIdent, value); }
  std::string XMLName() const { return GetPVString(XMLNameIdent); }
  // A stored text that does not read as the integer 1 is a basic analysis.
  TKorvelAnalysisProcessType AnalysisProcessType() const;
  void SetAnalysisProcessType(TKorvelAnalysisProcessType value);
  TGClass_Korvel_Analyse_ExeResultTypes* ExeResultTypes() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The analysis's parameters; then its models or, post-processing, its result types; then the
  // parameter translations.
  void TreeViewUI_CreateChildNodes() override;
};

// Class ID 801.
class TGClass_Korvel_Analyses : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_Analyse* Analyse(std::int32_t index) const;
  // By GUID, exactly; the first of equal GUIDs.
  TGClass_Korvel_Analyse* FindAnalysis(std::string_view AGUID) const;
  void BuildIndex() const { FIndex.Build(*this); }
  void GetActiveAnalysis(TStringList& List, std::vector<TG_Varnik*>& Objects,
                         TKorvelAnalysisProcessType AnalysisProcessType) const;
  bool IsDependedAnalysis(std::string_view AnalysisGUID, std::string& ParentAnalysisGUID,
                          std::string& ParentAnalysisName) const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  TKorvelGUIDIndex FIndex;
};

// Class ID 1216: a reference to an analysis by GUID.
class TGClass_Korvel_AnalyseRef : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { GUIDIdent = 1, ModuleExecutionTypeIdent };
  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  TModuleExecutionType ModuleExecutionType() const;
  void SetModuleExecutionType(TModuleExecutionType value) { SetPVByte(ModuleExecutionTypeIdent, value); }
  const std::string& TempDisplayName() const { return FTempDisplayName; }
  void SetTempDisplayName(std::string_view value) { FTempDisplayName = std::string(value); }
  // In the nearest enclosing analyses collection; null when there is none.
  TGClass_Korvel_Analyse* GetKorvelAnalyse() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;

 private:
  std::string FTempDisplayName;
};

// Class ID 1217.
class TGClass_Korvel_AnalyseRefs : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Message 4973, the caption of the selection of new references.
  std::string ListViewUI_SelectNewClass() const override;
  // Message 4973; NewClasses receives a free-standing reference per analysis of the nearest
  // enclosing analyses collection.
  std::string SelectNewClasses(std::vector<std::unique_ptr<TG_Varnik>>& NewClasses) const;
};

// Class ID 624.
class TGClass_Korvel_FoundationType : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    NameIdent = 2, GeneratorNameIdent, XMLParameterNameIdent, XMLNameIdent, HasSectionsIdent, SectionsNameIdent,
    DrawTypeIdent, PreDefinedFoundationsIdent
  };
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string XMLParameterName() const { return GetPVString(XMLParameterNameIdent); }
  std::string XMLName() const { return GetPVString(XMLNameIdent); }
  bool HasSections() const { return GetPVBoolean(HasSectionsIdent); }
  std::string SectionsName() const { return GetPVString(SectionsNameIdent); }
  TKorvelFoundationDrawType DrawType() const;
  void SetDrawType(TKorvelFoundationDrawType value) { SetPVByte(DrawTypeIdent, value); }
  // The foundations collection (class ID 813, made through the registry).
  TG_Varnik* PreDefinedFoundations() const;
  // Each member that is an IPreDefinedFoundation prepares itself, in order; others are passed over.
  void PreparePreDefinedFoundations(const TGClass_Korvel_Analyses& AAnalyses);
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 625.
class TGClass_Korvel_FoundationTypes : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_FoundationType* FoundationType(std::int32_t index) const;
  void PreparePreDefinedFoundations(const TGClass_Korvel_Analyses& AAnalyses);
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 626.
class TGClass_Korvel_FoundationClass : public TKorvelGUIDMember {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { NameIdent = 2, FoundationTypesIdent, IsActiveIdent };
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  TGClass_Korvel_FoundationTypes* FoundationTypes() const;
  bool IsActive() const { return GetPVBoolean(IsActiveIdent); }
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 665.
class TGClass_Korvel_FoundationClasses : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_Korvel_FoundationClass* FoundationClass(std::int32_t index) const;
  void GetFoundationTypesList(TStringList& List, std::vector<TG_Varnik*>& Objects) const;
  TGClass_Korvel_FoundationType* FoundFoundationType(std::string_view FoundationTypeGUID) const;
  std::string FoundFoundationClassGUID(std::string_view FoundationTypeGUID) const;
  void PreparePreDefinedFoundations(const TGClass_Korvel_Analyses& AAnalyses);
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  // The class whose types hold the GUID first, with that type; null when none.
  const TGClass_Korvel_FoundationClass* FindFoundationType(std::string_view FoundationTypeGUID,
                                                           TGClass_Korvel_FoundationType*& AType) const;
};

void ProvideKorvelCatalogueClasses();

}  // namespace varnik
