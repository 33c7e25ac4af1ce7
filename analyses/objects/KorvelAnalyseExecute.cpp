// The analysis execution object.
#include "analyses/objects/KorvelAnalyseExecute.h"

#include <vector>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/objects/KorvelModelNorm.h"
#include "analyses/objects/NormReferences.h"
#include "analyses/values/InputPropertiesValues.h"
#include "analyses/values/InputPropertyValue.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/Clipboard.h"
#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {


VARNIK_CLASS_DEFINE(TGClass_KorvelO_AnalyseExecute, TG_Varnik, "TGClass_KorvelO_AnalyseExecute")

TGClass_KorvelO_AnalyseExecute::TGClass_KorvelO_AnalyseExecute() = default;
TGClass_KorvelO_AnalyseExecute::~TGClass_KorvelO_AnalyseExecute() = default;

void TGClass_KorvelO_AnalyseExecute::InitProperties() {
  InitGUIDProperty(GUIDIdent);
  InitVarnikClass<TGClass_InputPropertiesValues>(InputPropertiesValuesIdent);
  InitProperty<TG_PropertyString>(NameIdent);
  InitVarnikClass<TGClass_KorvelO_ModelNorms>(SingleModelNormsIdent, 0);
  InitProperty<TG_PropertyString>(ActionGUIDsIdent);
  InitProperty<TG_PropertyString>(GroundMassGUIDsIdent);
  InitProperty<TG_PropertyString>(SingleAnalyseConfGUIDIdent);
  InitProperty<TG_PropertyString>(ExecuteMessageIdent);
  InitProperty<TG_PropertyString>(CommentIdent);
  InitProperty<TG_PropertyString>(TreeNameIdent);
  if (InitProperty<TG_PropertyByte>(UseActionInAnalysisNameIdent)) SetPVBoolean(UseActionInAnalysisNameIdent, true);
  if (InitProperty<TG_PropertyByte>(UseGroundMassInAnalysisNameIdent))
    SetPVBoolean(UseGroundMassInAnalysisNameIdent, true);
  InitProperty<TG_PropertyString>(KernelNameIdent);
  InitProperty<TG_PropertyString>(KernelVersionIdent);
  if (InitProperty<TG_PropertyString>(UnitSystemGUIDIdent)) SetUnitSystemGUID(kBuiltInDefaultUnitSystemGUID);
  AnalysesAdded = InitVarnikClass<TGClass_KorvelO_Analyses>(KorvelO_AnalysesIdent);
  MigrateSingleAnalysis();
  InitProperty<TG_PropertyDateTime>(KernelRunIdent);
  InitProperty<TG_PropertyString>(VariationNameIdent);
  InitProperty<TG_PropertyString>(FullNameIdent);
  InitVarnikClass<TGClass_KorvelO_Analyse_ExeResults>(PostProcExeResultsIdent);
  InitProperty<TG_PropertyString>(ConfigVersionIdent);
}

// Older data names its single analysis in item 7; item 16 did not exist then, so it is made new
// on loading such data. Only an analysis not yet there is added.
void TGClass_KorvelO_AnalyseExecute::MigrateSingleAnalysis() {
  const std::string guid = SingleAnalyseConfGUID();
  if (!AnalysesAdded || guid.empty()) return;
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_Korvel_Analyses* configured = config != nullptr ? config->Korvel_Analyses() : nullptr;
  TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  if (configured == nullptr || configured->FindAnalysis(guid) == nullptr || analyses->FindAnalyse(guid) != nullptr)
    return;
  auto* analysis = static_cast<TGClass_KorvelO_Analyse*>(
      analyses->AddClassToCollection(TGClass_KorvelO_Analyse::StaticVarnikClass()));
  analysis->SetGUID(guid);
  if (const TGClass_KorvelO_ModelNorms* single = SingleModelNorms()) analysis->ModelNorms()->AssignClass(single);
}

void TGClass_KorvelO_AnalyseExecute::InitRuntime() {
  CurrentGroundMassVarCount = -1;
  CurrentFoundationVarCount = -1;
  FDBData_Object = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  FDBActions.reset();
  FDBGroundMasses.reset();
  FInputActionGUIDS = NewPickListInput(ActionPickList());
  FInputGroundMassGUIDS = NewPickListInput(GroundMassPickList());
}

void TGClass_KorvelO_AnalyseExecute::FreeRuntime() {
  FDBActions.reset();
  FDBGroundMasses.reset();
  FInputActionGUIDS.reset();
  FInputGroundMassGUIDS.reset();
  FDBData_Object.reset();
}

void TGClass_KorvelO_AnalyseExecute::AfterInitProperties() {
  if (TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses()) analyses->PrepareInputModelNorms();
  SetPVBoolean(UseActionInAnalysisNameIdent, true);
  SetPVBoolean(UseGroundMassInAnalysisNameIdent, true);
}

TGClass_InputPropertiesValues* TGClass_KorvelO_AnalyseExecute::InputPropertiesValues() const {
  return ChildAs<TGClass_InputPropertiesValues>(*this, InputPropertiesValuesIdent);
}

TGClass_KorvelO_ModelNorms* TGClass_KorvelO_AnalyseExecute::SingleModelNorms() const {
  return ChildAs<TGClass_KorvelO_ModelNorms>(*this, SingleModelNormsIdent);
}

TGClass_KorvelO_Analyses* TGClass_KorvelO_AnalyseExecute::KorvelO_Analyses() const {
  return ChildAs<TGClass_KorvelO_Analyses>(*this, KorvelO_AnalysesIdent);
}

TGClass_KorvelO_Analyse_ExeResults* TGClass_KorvelO_AnalyseExecute::PostProcExeResults() const {
  return ChildAs<TGClass_KorvelO_Analyse_ExeResults>(*this, PostProcExeResultsIdent);
}

TGClass_VarnikObject* TGClass_KorvelO_AnalyseExecute::OwningObject() const {
  return dynamic_cast<TGClass_VarnikObject*>(GetParentClass(TGClass_VarnikObject::StaticVarnikClass()));
}

TGClass_Database* TGClass_KorvelO_AnalyseExecute::ParentDatabase() const {
  const TGClass_VarnikObject* object = OwningObject();
  return object != nullptr ? object->GetParentDatabase() : nullptr;
}

std::string TGClass_KorvelO_AnalyseExecute::ParentProjectID() const {
  const TGClass_VarnikObject* object = OwningObject();
  return object != nullptr ? object->ProjectID() : std::string();
}

std::string TGClass_KorvelO_AnalyseExecute::FirstActionGUID() const { return CopyBeforeChar(ActionGUIDs(), U',', true); }

std::string TGClass_KorvelO_AnalyseExecute::FirstGroundMassGUID() const {
  return CopyBeforeChar(GroundMassGUIDs(), U',', true);
}

void TGClass_KorvelO_AnalyseExecute::GetActionGUIDList(TStringList& List) const {
  SplitAtChar(ActionGUIDs(), U',', List, true, true);
}

void TGClass_KorvelO_AnalyseExecute::GetGroundMassGUIDList(TStringList& List) const {
  SplitAtChar(GroundMassGUIDs(), U',', List, true, true);
}

std::int32_t TGClass_KorvelO_AnalyseExecute::GetActionGUIDCount() const {
  TStringList list;
  GetActionGUIDList(list);
  return list.Count();
}

std::int32_t TGClass_KorvelO_AnalyseExecute::GetGroundMassGUIDCount() const {
  TStringList list;
  GetGroundMassGUIDList(list);
  return list.Count();
}

bool TGClass_KorvelO_AnalyseExecute::IsGenerator() const {
  TGClass_VarnikObject* object = OwningObject();
  return object == nullptr || object->GENDATA_GetFieldContentInteger("OBJECTOPT") == 1;
}

TKorvelAnalysisProcessType TGClass_KorvelO_AnalyseExecute::AnalysisProcessType() const {
  const TGClass_VarnikObject* object = OwningObject();
  return object != nullptr && SameTextAscii(object->ObjectDescriptor(), "G1GRPANL") ? ganltp_postprocessing
                                                                                     : ganltp_basic;
}

void TGClass_KorvelO_AnalyseExecute::PrepareProperties() {
  const TGClass_Korvel_Config* config = OwningKorvelConfig();
  const TGClass_InputProperties* properties = config != nullptr ? config->Properties() : nullptr;
  TGClass_InputPropertiesValues* values = InputPropertiesValues();
  if (!IsGenerator()) {
    values->PrepareKorvelResultValues(properties);
    return;
  }
  auto unique = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  auto all = TG_Varnik::CreateRoot<TGClass_InputPropertyRefs>();
  const TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  for (std::int32_t i = 0; analyses != nullptr && i < analyses->Count(); ++i) {
    const TGClass_KorvelO_Analyse* analysis = analyses->Analyse(i);
    const TGClass_Korvel_Analyse* configured = analysis != nullptr ? analysis->AnalyseConfig() : nullptr;
    if (configured != nullptr) AddNormReferences(configured->PropertyRefs(), *unique, *all);
  }
  const std::unique_ptr<TGClass_VarnikCollection> norms = NormConfigsOf(analyses);
  for (std::int32_t i = 0; i < norms->Count(); ++i)
    if (const auto* norm = MemberAs<TGClass_Korvel_Analyse_Norm>(*norms, i))
      AddNormReferences(norm->AnalysisParameters(), *unique, *all);
  unique->CalculateAutomaticType(*all);
  values->PrepareFromConfig(properties, unique.get(), UnitSystemGUID(), TIpvPrepareOptions{tipvpo_RemoveNotUsed});
}

void TGClass_KorvelO_AnalyseExecute::SetupUnitSystem() { InputPropertiesValues()->SetupUnitSystem(UnitSystemGUID()); }

bool TGClass_KorvelO_AnalyseExecute::LoadKorvelObjectByGUID(TGClass_Database* ADatabase, std::string_view ADescriptor,
                                                            std::string_view AGUID, std::int32_t AIdent,
                                                            TG_Varnik& ATarget) {
  // An empty GUID would read every object of the type in the project, and find one whose GUID
  // is empty.
  if (ADatabase == nullptr || FDBData_Object == nullptr || AGUID.empty()) return false;
  auto objects = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  FDBData_Object->KORVEL_ReadObjects(*ADatabase, ParentProjectID(), ADescriptor, *objects, 0, AGUID, false);
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    const TG_Varnik* entry = objects->CollectionItemClass(i);
    if (entry == nullptr || entry->GetPVString(AIdent) != AGUID) continue;
    ATarget.AssignClass(entry);
    return true;
  }
  return false;
}

bool TGClass_KorvelO_AnalyseExecute::LoadGroundMassByGUID(TGClass_Database* ADatabase, std::string_view AGUID,
                                                          TG_Varnik& ATarget) {
  if (!LoadKorvelObjectByGUID(ADatabase, "G1GRGRM", AGUID, TGClass_KorvelO_GroundMass::GUIDIdent, ATarget))
    return false;
  if (auto* groundMass = dynamic_cast<TGClass_KorvelO_GroundMass*>(&ATarget)) groundMass->PrepareProperties();
  return true;
}

bool TGClass_KorvelO_AnalyseExecute::LoadFoundationByGUID(TGClass_Database* ADatabase, std::string_view AGUID,
                                                          TG_Varnik& ATarget) {
  if (!LoadKorvelObjectByGUID(ADatabase, "G1GRACTN", AGUID, TGClass_KorvelO_Foundation::GUIDIdent, ATarget))
    return false;
  if (auto* foundation = dynamic_cast<TGClass_KorvelO_Foundation*>(&ATarget)) foundation->PrepareProperties();
  return true;
}

std::int32_t TGClass_KorvelO_AnalyseExecute::SumOfVariationCounts(std::string_view ADescriptor,
                                                                  const TStringList& AGUIDs) {
  const bool groundMasses = ADescriptor == "G1GRGRM";
  std::int32_t sum = 0;
  for (std::int32_t i = 0; i < AGUIDs.Count(); ++i) {
    if (groundMasses) {
      auto groundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
      if (LoadGroundMassByGUID(ParentDatabase(), AGUIDs[i], *groundMass)) sum += groundMass->VariationCount();
    } else {
      auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
      if (LoadFoundationByGUID(ParentDatabase(), AGUIDs[i], *foundation)) sum += foundation->VariationCount();
    }
  }
  return sum;
}

std::int32_t TGClass_KorvelO_AnalyseExecute::GetModelNormsVariationCount(const TGClass_KorvelO_ModelNorms& AModelNorms) {
  if (ParentDatabase() == nullptr) return 0;
  if (CurrentGroundMassVarCount == -1) {
    TStringList guids;
    GetGroundMassGUIDList(guids);
    CurrentGroundMassVarCount = SumOfVariationCounts("G1GRGRM", guids);
  }
  if (CurrentFoundationVarCount == -1) {
    TStringList guids;
    GetActionGUIDList(guids);
    CurrentFoundationVarCount = SumOfVariationCounts("G1GRACTN", guids);
  }
  std::int32_t count = MultiplyVariationCounts(InputPropertiesValues()->VariationCount(), AModelNorms.VariationCount());
  count = MultiplyVariationCounts(count, CurrentGroundMassVarCount);
  return MultiplyVariationCounts(count, CurrentFoundationVarCount);
}

std::int32_t TGClass_KorvelO_AnalyseExecute::GetAnalysisSerieVariationCount(TGClass_KorvelO_Analyse* AMasterAnalyse) {
  std::vector<TGClass_KorvelO_Analyse*> serie;
  KorvelO_Analyses()->GetAnalysisSerie(AMasterAnalyse, serie);
  std::int32_t sum = 0;
  for (const TGClass_KorvelO_Analyse* analysis : serie) sum += GetModelNormsVariationCount(*analysis->ModelNorms());
  return sum;
}

std::string VariationCountText(const std::vector<std::int32_t>& ACounts) {
  std::string text;
  std::int64_t sum = 0;
  for (const std::int32_t count : ACounts) {
    if (!text.empty()) text += " + ";
    text += std::to_string(count);
    sum += count;
  }
  if (ACounts.size() > 1) text += " = " + std::to_string(sum);
  return text;
}

std::string TGClass_KorvelO_AnalyseExecute::VariationCount() {
  std::vector<std::int32_t> counts;
  const TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  for (std::int32_t i = 0; analyses != nullptr && i < analyses->Count(); ++i)
    if (const TGClass_KorvelO_Analyse* analysis = analyses->Analyse(i))
      counts.push_back(GetModelNormsVariationCount(*analysis->ModelNorms()));
  return VariationCountText(counts);
}

std::string TGClass_KorvelO_AnalyseExecute::VariationCountRefreshed() {
  CurrentGroundMassVarCount = -1;
  CurrentFoundationVarCount = -1;
  return VariationCount();
}

bool TGClass_KorvelO_AnalyseExecute::CanExecute(std::string& AMessage, std::string& ACaption) const {
  const TGClass_KorvelO_Analyses* analyses = KorvelO_Analyses();
  if (AnalysisProcessType() == ganltp_postprocessing) {
    if (analyses == nullptr || analyses->Count() == 0) {
      AMessage = GetResourceText(kMsgPleaseAddAnalysis);
      ACaption = GetResourceText(kMsgPostProcessingAnalysisTypes);
      return false;
    }
    const TGClass_KorvelO_Analyse* first = analyses->Analyse(0);
    if (PostProcExeResults()->HasNeededResultObjects(first != nullptr ? first->AnalyseConfig() : nullptr, AMessage))
      return true;
    ACaption = GetResourceText(kMsgErrorCaption);
    return false;
  }
  const std::uint16_t missing = ActionGUIDs().empty()       ? kMsgFoundation
                                : GroundMassGUIDs().empty() ? kMsgGroundModel
                                                            : 0;
  if (missing == 0) return true;
  AMessage = GetResourceTextWithColon(missing) + "\r\n\r\n" + GetResourceText(kMsgInputRequired);
  ACaption = GetResourceText(kMsgErrorCaption);
  return false;
}

bool TGClass_KorvelO_AnalyseExecute::CanExecute() const {
  std::string message;
  std::string caption;
  if (CanExecute(message, caption)) return true;
  ShowMessageDialogText(message, caption, mtError);
  return false;
}

void TGClass_KorvelO_AnalyseExecute::RefreshFieldContentOnSVObject() {
  TGClass_VarnikObject* object = OwningObject();
  if (object == nullptr) return;
  const std::string name = GetUserClassName();
  object->GENDATA_SetFieldContent("LONGNAME", name, true, false);
  object->GENDATA_SetFieldContent("SHORTNAME", name, true, false);
  object->GENDATA_SetFieldContent("RESOBJNAME", TreeName(), true, false);
}

bool TGClass_KorvelO_AnalyseExecute::HasAnalysisResults() const {
  TGClass_Database* database = ParentDatabase();
  return database != nullptr && KORVEL_HasResults(*database, GUID());
}

void TGClass_KorvelO_AnalyseExecute::DeleteAnalysisResults() {
  TGClass_Database* database = ParentDatabase();
  // An empty GUID would name every object without a parent.
  if (database == nullptr || FDBData_Object == nullptr || GUID().empty()) return;
  const std::string projectID = ParentProjectID();
  for (const TKorvelResultRow& result : KORVEL_ReadResults(*database, GUID())) {
    for (const TKorvelResultRow& part :
         result.ObjectGUID.empty() ? std::vector<TKorvelResultRow>{} : KORVEL_ReadResults(*database, result.ObjectGUID))
      FDBData_Object->OBJECT_Delete(*database, projectID, static_cast<std::uint32_t>(part.LocationID), {});
    FDBData_Object->OBJECT_Delete(*database, projectID, static_cast<std::uint32_t>(result.LocationID), {});
  }
}

void TGClass_KorvelO_AnalyseExecute::AfterAddCollectionItem() { SetPVString(GUIDIdent, NewGUIDString()); }

void TGClass_KorvelO_AnalyseExecute::GObjectClassData_AfterCreate(bool ACreateCopy) {
  AfterAddCollectionItem();
  if (TGClass_VarnikObject* object = OwningObject()) {
    object->GENDATA_SetFieldContent("OBJECTGUID", GUID(), true, false);
    object->GENDATA_SetFieldContentInteger("OBJECTOPT", 1, true);
  }
  if (ACreateCopy) return;
  if (const TGClass_Korvel_Config* config = OwningKorvelConfig()) SetUnitSystemGUID(config->DefaultUnitSystemGUID());
  PrepareProperties();
}

void TGClass_KorvelO_AnalyseExecute::GObjectClassData_AfterLoad() {
  if (TGClass_VarnikObject* object = OwningObject()) {
    const std::string name = GetUserClassName();
    object->GENDATA_SetFieldContent("LONGNAME", name, true, false);
    object->GENDATA_SetFieldContent("SHORTNAME", name, true, false);
  }
  PrepareProperties();
}

void TGClass_KorvelO_AnalyseExecute::GObjectClassData_SetVersion() {
  if (const TGClass_Korvel_Config* config = OwningKorvelConfig())
    SetPVString(ConfigVersionIdent, config->ConfigFileVersion());
}

std::string TGClass_KorvelO_AnalyseExecute::GetUserClassName() const { return IsGenerator() ? Name() : TreeName(); }

void TGClass_KorvelO_AnalyseExecute::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                                      TTG_ClipboardInfo& clipboardInfo) const {
  TG_Varnik::GetClipboardInfo(clipboardClass, clipboardInfo);
  clipboardInfo.ClipboardInfo = TClipInsertOptions::FromUInt(0);
}

void ProvideAnalyseExecuteClasses() {
  ProvideVarnikClass(kKorvelO_AnalyseExecuteClassID, TGClass_KorvelO_AnalyseExecute::StaticVarnikClass(),
                     {.ImageIndex = 265});
}

}  // namespace varnik
