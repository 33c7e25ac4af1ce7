// The analysis module's configuration: its items, the header check of its file, the choice of
// the default unit system, the two published dictionaries, and its step of the core start.
#include "analyses/config/KorvelConfig.h"

#include <utility>

#include "analyses/config/InputProperty.h"
#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelUnits.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/units/AnalysisUnitSystemAssignments.h"
#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassCast.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Property.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::int32_t kAnalysisSubsystem = 31;
// From this major version on the file's texts are UTF-16.
constexpr std::uint8_t kFirstUnicodeMajor = 3;
constexpr std::string_view kGroundTypeDisplayName = "Ground unit name";
constexpr std::uint16_t kDictionaryStandard = 9;

std::unique_ptr<TGClass_Korvel_Config>& ProcessConfig() {
  static std::unique_ptr<TGClass_Korvel_Config> config;
  return config;
}

void DescribeDictionary(TGClass_Dictionary* dictionary, std::string_view descriptor, const std::string& displayName) {
  TGClass_DictionaryDescription* description = dictionary != nullptr ? dictionary->Description() : nullptr;
  if (description == nullptr) return;
  description->SetDescriptor(descriptor);
  description->SetDisplayName(displayName);
  description->SetDefaultStandard(kDictionaryStandard);
}

// The product's unit-system catalogue tells the process-wide configuration.
class TKorvelUnitSystemAssignments : public IAnalysisUnitSystemAssignments {
 public:
  void RemoveUnitSystem(std::string_view AGUID) override {
    if (TGClass_Korvel_Config* config = KorvelConfig()) config->RemoveUnitSystem(AGUID);
  }
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) override {
    if (TGClass_Korvel_Config* config = KorvelConfig()) config->CopyUnitSystem(ASourceGUID, ADestGUID);
  }
};

}  // namespace

VARNIK_CLASS_DEFINE_STREAM(TGClass_Korvel_Config, TG_Varnik, "TGClass_Korvel_Config",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kKorvelConfigStreamID),
                                                 .OldStreamClassID = 0,
                                                 .FirstUnicodeMajor = kFirstUnicodeMajor})

TGClass_Korvel_Config::TGClass_Korvel_Config() = default;

TGClass_Korvel_Config::~TGClass_Korvel_Config() { FreeRuntime(); }

void TGClass_Korvel_Config::InitProperties() {
  if (const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(kInputPropertiesClassID))
    InitVarnikClass(*cls, InputPropertiesIdent, 2);
  InitVarnikClass<TGClass_Korvel_Analyses>(Korvel_AnalysesIdent, 6);
  InitVarnikClass<TGClass_Dictionary>(DictionaryGroundTypeIdent, 3);
  InitVarnikClass<TGClass_Korvel_FoundationClasses>(Korvel_FoundationClassesIdent, 5);
  InitVarnikClass<TGClass_Korvel_UnitConfig>(Korvel_UnitConfigIdent, 1);
  InitProperty<TG_PropertyString>(ConfigFileVersionIdent);
  InitVarnikClass<TGClass_Dictionary>(DictionaryGroundBehaviourIdent, 4);
}

void TGClass_Korvel_Config::InitRuntime() {
  // The foundation is the analysis objects' class: its placeholder until they are built.
  if (VarnikClassRegistry().GetVarnikClass(kKorvelO_FoundationClassID) != nullptr)
    FFoundationTemplate = CreateRootByClassID(kKorvelO_FoundationClassID);
  FDefaultUnitSystemGUID = std::string(kBuiltInDefaultUnitSystemGUID);
}

void TGClass_Korvel_Config::FreeRuntime() { FFoundationTemplate.reset(); }

void TGClass_Korvel_Config::AfterInitProperties() {
  DescribeDictionary(DictionaryGroundType(), kGroundTypeDescriptor, std::string(kGroundTypeDisplayName));
  DescribeDictionary(DictionaryGroundBehaviour(), kGroundBehaviourDescriptor, GetResourceText(kMsgGroundBehaviour));
  TGClass_Korvel_FoundationClasses* classes = Korvel_FoundationClasses();
  const TGClass_Korvel_Analyses* analyses = Korvel_Analyses();
  if (classes != nullptr && analyses != nullptr) classes->PreparePreDefinedFoundations(*analyses);
}

std::string TGClass_Korvel_Config::GetUserClassName() const { return GetResourceText(kMsgGeotechnicalCalculations); }

void TGClass_Korvel_Config::LoadVarnikClassFromStream(TVarnikStream& stream) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  GetStmIdf(idf, oldStreamClassID);
  // A headerless file of the older format is refused, never read as a legacy object.
  if (!stream.HasCorrectHeader(idf)) throw EVarnikError::CreateRes(kMsgKorvelConfigOutdated);
  TG_Varnik::LoadVarnikClassFromStream(stream);
}

TG_Varnik* TGClass_Korvel_Config::InputProperties() const { return ChildOf(*this, InputPropertiesIdent); }

TGClass_Korvel_Analyses* TGClass_Korvel_Config::Korvel_Analyses() const {
  return ChildAs<TGClass_Korvel_Analyses>(*this, Korvel_AnalysesIdent);
}

TGClass_Dictionary* TGClass_Korvel_Config::DictionaryGroundType() const {
  return ChildAs<TGClass_Dictionary>(*this, DictionaryGroundTypeIdent);
}

TGClass_Korvel_FoundationClasses* TGClass_Korvel_Config::Korvel_FoundationClasses() const {
  return ChildAs<TGClass_Korvel_FoundationClasses>(*this, Korvel_FoundationClassesIdent);
}

TGClass_Korvel_UnitConfig* TGClass_Korvel_Config::Korvel_UnitConfig() const {
  return ChildAs<TGClass_Korvel_UnitConfig>(*this, Korvel_UnitConfigIdent);
}

TGClass_Dictionary* TGClass_Korvel_Config::DictionaryGroundBehaviour() const {
  return ChildAs<TGClass_Dictionary>(*this, DictionaryGroundBehaviourIdent);
}

void TGClass_Korvel_Config::LoadConfigFile(const std::string& AFileName, std::string_view ADefaultUnitSystemName) {
  if (AFileName.empty() || !FileExists(AFileName)) return;
  LoadVarnikClassFromFile(AFileName, false);
  FDefaultUnitSystemGUID = std::string(kBuiltInDefaultUnitSystemGUID);
  const TGClass_Korvel_UnitConfig* unitConfig = Korvel_UnitConfig();
  const TGClass_Korvel_UnitSystems* systems = unitConfig != nullptr ? unitConfig->KorvelUnitSystems() : nullptr;
  if (systems == nullptr) return;
  for (std::int32_t i = 0; i < systems->Count(); ++i) {
    const TGClass_Korvel_UnitSystem* system = systems->UnitSystem(i);
    if (system != nullptr && SameTextLocale(system->Name(), ADefaultUnitSystemName)) {
      FDefaultUnitSystemGUID = system->GUID();
      return;
    }
  }
}

void TGClass_Korvel_Config::LoadConfigFile() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  LoadConfigFile(config->ConfigSystem()->KorvelConfFile(), config->KorvelDefaultUnitSystem());
}

TGClass_InputProperties* TGClass_Korvel_Config::Properties() const {
  return CachedDynamicCast<TGClass_InputProperties>(InputProperties());
}

void TGClass_Korvel_Config::PrepareUnitFieldDef() {
  if (TGClass_InputProperties* properties = Properties()) properties->PrepareUnitFieldDef();
}

void TGClass_Korvel_Config::RemoveUnitSystem(std::string_view AGUID) {
  if (TGClass_InputProperties* properties = Properties()) properties->RemoveUnitSystem(AGUID);
}

void TGClass_Korvel_Config::CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID) {
  if (TGClass_InputProperties* properties = Properties()) properties->CopyUnitSystem(ASourceGUID, ADestGUID);
}

void TGClass_Korvel_Config::PrepareDictionaries() {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return;
  const std::pair<std::string_view, const TGClass_Dictionary*> pairs[] = {
      {kGroundTypeDescriptor, DictionaryGroundType()}, {kGroundBehaviourDescriptor, DictionaryGroundBehaviour()}};
  for (const auto& [descriptor, dictionary] : pairs) {
    registration->UnLoadDictionary(descriptor);
    auto copy = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    copy->AssignClass(dictionary);
    registration->AddLoadedDictionary(std::move(copy));
  }
}

void TGClass_Korvel_Config::BuildIndexes() const {
  if (const TGClass_Korvel_Analyses* analyses = Korvel_Analyses()) analyses->BuildIndex();
  if (const TGClass_InputProperties* properties = Properties()) properties->BuildIndex();
  const TGClass_Korvel_UnitConfig* unitConfig = Korvel_UnitConfig();
  if (unitConfig == nullptr) return;
  if (const TGClass_Korvel_Units* units = unitConfig->KorvelUnits()) units->BuildIndex();
  if (const TGClass_Korvel_UnitSystems* systems = unitConfig->KorvelUnitSystems()) systems->BuildIndex();
}

std::string TGClass_Korvel_Config::UnitSystemName(std::string_view AUnitSystemGUID) const {
  const TGClass_Korvel_UnitConfig* unitConfig = Korvel_UnitConfig();
  const TGClass_Korvel_UnitSystems* systems = unitConfig != nullptr ? unitConfig->KorvelUnitSystems() : nullptr;
  const TGClass_Korvel_UnitSystem* system = systems != nullptr ? systems->FindUnitSystem(AUnitSystemGUID) : nullptr;
  return system != nullptr ? system->GetUserClassName() : std::string();
}

// ---- The process-wide configuration ----

TGClass_Korvel_Config* KorvelConfig() { return ProcessConfig().get(); }

std::unique_ptr<TGClass_Korvel_Config> InstallKorvelConfig(std::unique_ptr<TGClass_Korvel_Config> AConfig) {
  return std::exchange(ProcessConfig(), std::move(AConfig));
}

void LoadKorvelConfiguration() {
  InstallKorvelConfig(TG_Varnik::CreateRoot<TGClass_Korvel_Config>());
  TGClass_Korvel_Config* config = KorvelConfig();
  // Nothing is caught: a failed load ends the core start, whose stop frees the configuration.
  config->LoadConfigFile();
  config->PrepareUnitFieldDef();
  config->PrepareDictionaries();
  // Requests only read the configuration from here on.
  config->BuildIndexes();
}

void FreeKorvelConfiguration() { InstallKorvelConfig(nullptr); }

void ProvideKorvelConfigClasses() {
  ProvideVarnikClass(kKorvel_ConfigClassID, TGClass_Korvel_Config::StaticVarnikClass(), {.ImageIndex = 70});
}

void RegisterKorvelConfigServices() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::AnalysisConfiguration, kAnalysisSubsystem, LoadKorvelConfiguration,
                             FreeKorvelConfiguration);
  RegisterAnalysisUnitSystemAssignments(std::make_unique<TKorvelUnitSystemAssignments>());
}

}  // namespace varnik
