// Analyses of an object: alignment with the configured analyses, the analyses a place offers,
// dependencies between analyses, the norms an execution needs, and the classes' registration.
//
// Every load of an analysis object aligns each of its analyses: configured analyses are found
// through the configuration's GUID index, never by a scan of the catalogue.
#include "analyses/objects/KorvelAnalyse.h"

#include <algorithm>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/values/AnalysisInputOwner.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

constexpr std::uint8_t kAnalysesClipboardInfo = 16;

const TGClass_Korvel_Analyses* ConfiguredAnalyses(const TKorvelClass& AObject) {
  const TGClass_Korvel_Config* config = AObject.OwningKorvelConfig();
  return config != nullptr ? config->Korvel_Analyses() : nullptr;
}

// The first configured analysis that depends on the GUID; an empty GUID has none depending on it.
bool FindDependingAnalysis(const TGClass_Korvel_Analyses* ACatalogue, std::string_view AGUID, std::string& AParentGUID,
                           std::string& AParentName) {
  AParentGUID.clear();
  AParentName.clear();
  return ACatalogue != nullptr && !AGUID.empty() && ACatalogue->IsDependedAnalysis(AGUID, AParentGUID, AParentName);
}

std::string_view SpudcanNorms(std::string_view AModelGUID) {
  if (AModelGUID == kSpudcanModelAGUID) return kSpudcanModelANorms;
  if (AModelGUID == kSpudcanModelBGUID) return kSpudcanModelBNorms;
  return {};
}

}  // namespace

// ---- Analysis ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Analyse, TG_Varnik, "TGClass_KorvelO_Analyse")

void TGClass_KorvelO_Analyse::InitProperties() {
  InitProperty<TG_PropertyString>(GUIDIdent);
  InitVarnikClass<TGClass_KorvelO_ModelNorms>(ModelNormsIdent, 0);
}

void TGClass_KorvelO_Analyse::AfterInitProperties() {
  CheckConfigNorms();
  if (TGClass_KorvelO_ModelNorms* norms = ModelNorms()) norms->PrepareInputModelNorms();
}

TGClass_KorvelO_ModelNorms* TGClass_KorvelO_Analyse::ModelNorms() const {
  return ChildAs<TGClass_KorvelO_ModelNorms>(*this, ModelNormsIdent);
}

TGClass_Korvel_Analyse* TGClass_KorvelO_Analyse::AnalyseConfig() const {
  const std::string guid = GUID();
  // A new analysis has no GUID yet: a miss would scan the whole catalogue.
  if (guid.empty()) return nullptr;
  const TGClass_Korvel_Analyses* catalogue = ConfiguredAnalyses(*this);
  return catalogue != nullptr ? catalogue->FindAnalysis(guid) : nullptr;
}

TGClass_Korvel_Analyse* TGClass_KorvelO_Analyse::DependOnAnalysisConfig() const {
  const TGClass_Korvel_Analyse* config = AnalyseConfig();
  const std::string depends = config != nullptr ? config->DependOnAnalysisGUID() : std::string();
  if (depends.empty()) return nullptr;
  const TGClass_Korvel_Analyses* catalogue = ConfiguredAnalyses(*this);
  return catalogue != nullptr ? catalogue->FindAnalysis(depends) : nullptr;
}

std::string TGClass_KorvelO_Analyse::Name() const {
  const TGClass_Korvel_Analyse* config = AnalyseConfig();
  return config != nullptr ? config->Name() : std::string();
}

TGClass_KorvelO_Analyses* TGClass_KorvelO_Analyse::EnclosingAnalyses() const {
  return dynamic_cast<TGClass_KorvelO_Analyses*>(ParentVarnik);
}

void TGClass_KorvelO_Analyse::CheckConfigNorms() {
  TGClass_KorvelO_ModelNorms* norms = ModelNorms();
  if (norms == nullptr) return;
  const TGClass_KorvelO_ModelNorm* replaced = norms->FindModelNorm(kReplacedModelGUID);
  const std::string remembered = replaced != nullptr ? replaced->NormGUIDs() : std::string();
  const TGClass_Korvel_Analyse* config = AnalyseConfig();
  const TGClass_Korvel_Analyse_Models* models = config != nullptr ? config->Models() : nullptr;
  if (models == nullptr) return;
  std::int32_t position = 0;
  for (std::int32_t i = 0; i < models->Count(); ++i) {
    const TGClass_Korvel_Analyse_Model* model = models->Model(i);
    if (model == nullptr) continue;
    TGClass_KorvelO_ModelNorm* norm = norms->FindModelNorm(model->GUID());
    if (norm == nullptr) {
      norm = norms->AddModelNorm(*model);
      if (norm->ModelGUID() == kReplacingModelGUID && !remembered.empty()) norm->SetNormGUIDs(remembered);
    }
    norms->MoveItem(norms->IndexOf(norm), std::min(position, norms->Count() - 1));
    ++position;
  }
  for (std::int32_t i = norms->Count() - 1; i >= 0; --i) {
    const TGClass_KorvelO_ModelNorm* norm = norms->ModelNorm(i);
    if (norm != nullptr && models->FindModel(norm->ModelGUID()) == nullptr) norms->AtDelete(i);
  }
  norms->SetSortIDsByOrder();
}

void TGClass_KorvelO_Analyse::PrepareModelNorms(bool AddSpudcanNorms) {
  TGClass_KorvelO_ModelNorms* norms = ModelNorms();
  if (norms == nullptr) return;
  norms->DeleteAll();
  const TGClass_Korvel_Analyse* config = AnalyseConfig();
  const TGClass_Korvel_Analyse_Models* models = config != nullptr ? config->Models() : nullptr;
  if (models == nullptr) return;
  for (std::int32_t i = 0; i < models->Count(); ++i) {
    const TGClass_Korvel_Analyse_Model* model = models->Model(i);
    if (model == nullptr) continue;
    TGClass_KorvelO_ModelNorm* norm = norms->AddModelNorm(*model);
    if (AddSpudcanNorms) norm->SetNormGUIDs(SpudcanNorms(model->GUID()));
    norm->PrepareInputModelNorm();
  }
  if (const TGClass_KorvelO_Analyses* analyses = EnclosingAnalyses()) analyses->PrepareObjectProperties();
}

void TGClass_KorvelO_Analyse::SetGUIDByConfigItem(const TG_Varnik* AItem) {
  if (AItem != nullptr) SetGUID(AItem->GetPVString(TKorvelGUIDMember::GUIDIdent));
}

void TGClass_KorvelO_Analyse::SelectAllOrDefaultNorms(bool DefaultItems) {
  const TGClass_KorvelO_ModelNorms* norms = ModelNorms();
  if (norms == nullptr) return;
  for (std::int32_t i = 0; i < norms->Count(); ++i) {
    const TGClass_KorvelO_ModelNorm* norm = norms->ModelNorm(i);
    if (TGClass_InputPropertyValue* input = norm != nullptr ? norm->InputModelNorm() : nullptr)
      input->SelectAllOrDefaultPickupItems(DefaultItems);
  }
}

bool TGClass_KorvelO_Analyse::ExclusiveModelsAllowed() const {
  std::string parentGUID;
  std::string parentName;
  if (FindDependingAnalysis(ConfiguredAnalyses(*this), GUID(), parentGUID, parentName)) return true;
  if (DependOnAnalysisConfig() != nullptr) return true;
  const TGClass_KorvelO_Analyses* analyses = EnclosingAnalyses();
  return analyses == nullptr || analyses->Count() <= 1;
}

bool TGClass_KorvelO_Analyse::IsPartOfGenerator() const {
  const TGClass_KorvelO_Analyses* analyses = EnclosingAnalyses();
  return analyses != nullptr && analyses->IsPartOfGenerator();
}

void TGClass_KorvelO_Analyse::BeforeLeaveNode() {
  if (const TGClass_KorvelO_Analyses* analyses = EnclosingAnalyses()) analyses->PrepareObjectProperties();
}

std::string TGClass_KorvelO_Analyse::GetUserClassName() const { return NameOrResourceText(Name(), kMsgAnalysis); }

bool TGClass_KorvelO_Analyse::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (!Name().empty()) return true;
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = GetResourceText(kMsgAddAnalysisAndSelectStandards);
  return false;
}

void TGClass_KorvelO_Analyse::AfterUserAddCollectionItem() {
  PrepareModelNorms(false);
  TGClass_KorvelO_Analyses* analyses = EnclosingAnalyses();
  const TGClass_Korvel_Analyse* depends = DependOnAnalysisConfig();
  if (analyses == nullptr || depends == nullptr || analyses->FindAnalyse(depends->GUID()) != nullptr) return;
  // Before this one; it pulls in its own dependency in turn. Each step adds a GUID the
  // collection lacked, so a circular configuration ends as well.
  auto* needed = static_cast<TGClass_KorvelO_Analyse*>(
      analyses->InsertClassToCollection(analyses->IndexOf(this), StaticVarnikClass()));
  needed->SetGUID(depends->GUID());
  needed->AfterUserAddCollectionItem();
}

const TVarnikClass& TGClass_KorvelO_Analyse::GetFrameClass() const {
  const TGClass_Korvel_Analyse* config = AnalyseConfig();
  if (config != nullptr && config->AnalysisProcessType() == ganltp_postprocessing)
    return TGFrame_KorvelO_AnalysePostProcessing::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

VARNIK_CLASS_DEFINE(TGFrame_KorvelO_AnalysePostProcessing, TG_Varnik, "TGFrame_KorvelO_AnalysePostProcessing")

// ---- Analyses ----

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Analyses, TG_Varnik, "TGClass_KorvelO_Analyses")

void TGClass_KorvelO_Analyses::InitProperties() {
  LoadClassCollection(TGClass_KorvelO_Analyse::StaticVarnikClass());
}

TGClass_KorvelO_Analyse* TGClass_KorvelO_Analyses::Analyse(std::int32_t index) const {
  return MemberAs<TGClass_KorvelO_Analyse>(*this, index);
}

TGClass_KorvelO_Analyse* TGClass_KorvelO_Analyses::FindAnalyse(std::string_view AGUID) const {
  return CachedDynamicCast<TGClass_KorvelO_Analyse>(FirstMemberWithGUID(*this, AGUID));
}

void TGClass_KorvelO_Analyses::GetNormConfigs(TGClass_VarnikCollection& NormConfigs) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_KorvelO_Analyse* analyse = Analyse(i);
    const TGClass_KorvelO_ModelNorms* norms = analyse != nullptr ? analyse->ModelNorms() : nullptr;
    if (norms == nullptr) continue;
    for (std::int32_t n = 0; n < norms->Count(); ++n)
      if (const TGClass_KorvelO_ModelNorm* norm = norms->ModelNorm(n)) norm->GetCurrentNormConfigs(NormConfigs);
  }
}

bool TGClass_KorvelO_Analyses::HasNeededParams(const TGClass_KorvelO_Analyses& ObjectAnalysis) const {
  if (Count() == 0) return false;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_KorvelO_Analyse* analyse = Analyse(i);
    if (analyse == nullptr) continue;
    if (ObjectAnalysis.FindAnalyse(analyse->GUID()) == nullptr) return false;
    const TGClass_KorvelO_ModelNorms* norms = analyse->ModelNorms();
    for (std::int32_t n = 0; norms != nullptr && n < norms->Count(); ++n) {
      const TGClass_KorvelO_ModelNorm* norm = norms->ModelNorm(n);
      if (norm == nullptr) continue;
      TStringList guids;
      norm->GetNormGUIDsList(guids);
      if (guids.Empty()) return false;
      for (const std::string& guid : guids)
        if (!ObjectAnalysis.HasModelNorm(norm->ModelGUID(), guid)) return false;
    }
  }
  return true;
}

bool TGClass_KorvelO_Analyses::HasModelNorm(std::string_view ModelGUID, std::string_view NormGUID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_KorvelO_Analyse* analyse = Analyse(i);
    const TGClass_KorvelO_ModelNorms* norms = analyse != nullptr ? analyse->ModelNorms() : nullptr;
    for (std::int32_t n = 0; norms != nullptr && n < norms->Count(); ++n) {
      const TGClass_KorvelO_ModelNorm* norm = norms->ModelNorm(n);
      if (norm != nullptr && norm->ModelGUID() == ModelGUID && norm->HasNormGUID(NormGUID)) return true;
    }
  }
  return false;
}

bool TGClass_KorvelO_Analyses::IsDependedOnAnalysis(std::string_view AnalyseGUID) const {
  std::string parentGUID;
  std::string parentName;
  return FindDependingAnalysis(ConfiguredAnalyses(*this), AnalyseGUID, parentGUID, parentName) &&
         FindAnalyse(parentGUID) != nullptr;
}

TGClass_KorvelO_Analyse* TGClass_KorvelO_Analyses::FindSubAnalysis(const TGClass_KorvelO_Analyse& Analyse) const {
  const TGClass_Korvel_Analyse* depends = Analyse.DependOnAnalysisConfig();
  return depends != nullptr ? FindAnalyse(depends->GUID()) : nullptr;
}

void TGClass_KorvelO_Analyses::GetAnalysisSerie(TGClass_KorvelO_Analyse* MasterAnalyse,
                                               std::vector<TGClass_KorvelO_Analyse*>& ResultSerie) const {
  for (TGClass_KorvelO_Analyse* analyse = MasterAnalyse; analyse != nullptr; analyse = FindSubAnalysis(*analyse)) {
    if (std::find(ResultSerie.begin(), ResultSerie.end(), analyse) != ResultSerie.end()) return;
    ResultSerie.push_back(analyse);
  }
}

void TGClass_KorvelO_Analyses::PrepareObjectProperties() const {
  if (auto* owner = dynamic_cast<IAnalysisInputOwner*>(NearestAnalysisObject(*this))) owner->PrepareProperties();
}

void TGClass_KorvelO_Analyses::PrepareInputModelNorms() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_KorvelO_Analyse* analyse = Analyse(i);
    if (TGClass_KorvelO_ModelNorms* norms = analyse != nullptr ? analyse->ModelNorms() : nullptr)
      norms->PrepareInputModelNorms();
  }
}

bool TGClass_KorvelO_Analyses::IsPartOfGenerator() const { return IsInAnalysisGenerator(*this); }

void TGClass_KorvelO_Analyses::GetPostProcessingResultAnalysisTypesGuids(TStringList& List) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_KorvelO_Analyse* analyse = Analyse(i);
    const TGClass_Korvel_Analyse* config = analyse != nullptr ? analyse->AnalyseConfig() : nullptr;
    const TGClass_Korvel_Analyse_ExeResultTypes* types = config != nullptr ? config->ExeResultTypes() : nullptr;
    for (std::int32_t t = 0; types != nullptr && t < types->Count(); ++t)
      if (const auto* type = MemberAs<TGClass_Korvel_Analyse_ExeResultType>(*types, t))
        List.Add(type->ResultAnalysisTypeGUID());
  }
}

bool TGClass_KorvelO_Analyses::HasPostProcessingResultAnalysisTypesGuids() const {
  TStringList list;
  GetPostProcessingResultAnalysisTypesGuids(list);
  return !list.Empty();
}

std::vector<const TGClass_Korvel_Analyse*> TGClass_KorvelO_Analyses::OfferedAnalyses() const {
  std::vector<const TGClass_Korvel_Analyse*> offered;
  const TGClass_Korvel_Analyses* catalogue = ConfiguredAnalyses(*this);
  if (catalogue == nullptr) return offered;
  const auto active = [catalogue](TKorvelAnalysisProcessType AType) {
    TStringList names;
    std::vector<TG_Varnik*> objects;
    catalogue->GetActiveAnalysis(names, objects, AType);
    std::vector<const TGClass_Korvel_Analyse*> analyses;
    for (const TG_Varnik* object : objects) analyses.push_back(static_cast<const TGClass_Korvel_Analyse*>(object));
    return analyses;
  };
  if (GetParentClass(kKorvelO_FoundationClassID) != nullptr) {
    const IAnalysisInputOwner* foundation = AnalysisInputOwner(*this, kKorvelO_FoundationClassID);
    const std::string type = foundation != nullptr ? foundation->FoundationTypeGUID() : std::string();
    if (type.empty()) return offered;
    for (std::int32_t i = 0; i < catalogue->Count(); ++i) {
      const TGClass_Korvel_Analyse* analysis = catalogue->Analyse(i);
      if (analysis != nullptr && analysis->IsActive() && analysis->Models() != nullptr &&
          analysis->Models()->HasFoundationType(type))
        offered.push_back(analysis);
    }
    return offered;
  }
  TG_Varnik* execution = GetParentClass(kKorvelO_AnalyseExecuteClassID);
  if (execution == nullptr) return active(ganltp_basic);
  const auto* owner = dynamic_cast<const IAnalysisInputOwner*>(execution);
  if (owner != nullptr && owner->AnalysisProcessType() == ganltp_postprocessing) return active(ganltp_postprocessing);
  if (Count() == 0) return active(ganltp_basic);
  const TGClass_KorvelO_Analyse* first = Analyse(0);
  const TGClass_Korvel_Analyse* firstConfig = first != nullptr ? first->AnalyseConfig() : nullptr;
  if (firstConfig == nullptr) return offered;
  const auto foundationClass = [](const TGClass_Korvel_Analyse& AAnalysis) {
    return AAnalysis.Models() != nullptr ? AAnalysis.Models()->GetFirstFoundationClassGUID() : std::string();
  };
  const std::string firstClass = foundationClass(*firstConfig);
  bool exclusive = false;
  std::string lines;
  for (std::int32_t i = 0; i < Count() && !exclusive; ++i) {
    const TGClass_KorvelO_Analyse* analyse = Analyse(i);
    const TGClass_KorvelO_ModelNorms* norms = analyse != nullptr ? analyse->ModelNorms() : nullptr;
    exclusive = norms != nullptr && norms->HasExclusiveModels(lines);
  }
  for (const TGClass_Korvel_Analyse* analysis : active(ganltp_basic)) {
    if (foundationClass(*analysis) != firstClass) continue;
    const std::string depends = analysis->DependOnAnalysisGUID();
    if (exclusive && (depends.empty() || FindAnalyse(depends) == nullptr)) continue;
    offered.push_back(analysis);
  }
  return offered;
}

std::string TGClass_KorvelO_Analyses::SelectNewClasses(std::vector<std::unique_ptr<TG_Varnik>>& NewClasses) const {
  for (const TGClass_Korvel_Analyse* analysis : OfferedAnalyses()) {
    if (FindAnalyse(analysis->GUID()) != nullptr) continue;
    auto analyse = TG_Varnik::CreateRoot<TGClass_KorvelO_Analyse>();
    analyse->SetGUID(analysis->GUID());
    NewClasses.push_back(std::move(analyse));
  }
  return ListViewUI_SelectNewClass();
}

std::string TGClass_KorvelO_Analyses::ListViewUI_SelectNewClass() const { return GetResourceText(kMsgAnalysisTypes); }

std::string TGClass_KorvelO_Analyses::GetUserClassName() const {
  const auto* execution = dynamic_cast<const IAnalysisInputOwner*>(GetParentClass(kKorvelO_AnalyseExecuteClassID));
  const bool postProcessing = execution != nullptr && execution->AnalysisProcessType() == ganltp_postprocessing;
  return GetResourceText(postProcessing ? kMsgPostProcessingAnalysisTypes : kMsgAnalysisTypes);
}

void TGClass_KorvelO_Analyses::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_KorvelO_Analyse::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_addnewclassinstance, tcfb_SpecialButtonSet};
  options.CollectionFrameButton = TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Delete};
  options.PropsMsg = kMsgAnalysisChanged;
  options.MinItemCount = 0;
  options.NeedFullRefresh = true;
}

void TGClass_KorvelO_Analyses::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                               TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(kAnalysesClipboardInfo);
}

bool TGClass_KorvelO_Analyses::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  if (Count() > 0 || !IsPartOfGenerator()) return true;
  validInfo.IsValid = false;
  validInfo.InvalidClass = this;
  validInfo.ErrorMessage = GetResourceText(kMsgAddAnalysisAndSelectStandards);
  return false;
}

bool TGClass_KorvelO_Analyses::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  messageText.clear();
  const auto* analyse = dynamic_cast<const TGClass_KorvelO_Analyse*>(member);
  if (analyse == nullptr) return true;
  std::string parentGUID;
  std::string parentName;
  if (!FindDependingAnalysis(ConfiguredAnalyses(*this), analyse->GUID(), parentGUID, parentName) ||
      FindAnalyse(parentGUID) == nullptr)
    return true;
  messageText = GetResourceTextFmt(kMsgAnalysisRequiredByAnalysis, {analyse->Name(), parentName});
  return false;
}

void TGClass_KorvelO_Analyses::AfterDeleteCollectionItem(std::uint16_t) { PrepareObjectProperties(); }

// ---- Registration ----

void ProvideAnalysisObjectClasses() {
  ProvideVarnikClass(kKorvelO_AnalyseClassID, TGClass_KorvelO_Analyse::StaticVarnikClass(), {.ImageIndex = 265});
  ProvideVarnikClass(kKorvelO_AnalysesClassID, TGClass_KorvelO_Analyses::StaticVarnikClass(), {.ImageIndex = 264});
  ProvideVarnikClass(kKorvelO_ModelNormClassID, TGClass_KorvelO_ModelNorm::StaticVarnikClass(), {.ImageIndex = 167});
  ProvideVarnikClass(kKorvelO_ModelNormsClassID, TGClass_KorvelO_ModelNorms::StaticVarnikClass(), {.ImageIndex = 344});
}

}  // namespace varnik
