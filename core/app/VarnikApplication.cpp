// The application object, the system configuration document and the process-wide instance.
#include "core/app/VarnikApplication.h"

#include <memory>
#include <stdexcept>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/PathResolver.h"

namespace varnik {

namespace {

// The database list is the database model's class; a host without that model holds its placeholder.
constexpr std::string_view kSystemConfigStreamID = "Varnik-SystemConfig";

std::unique_ptr<TGClass_VarnikApplication>& ProcessApplication() {
  static std::unique_ptr<TGClass_VarnikApplication> application;
  return application;
}

std::string ConfiguredSystemConfigFile() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->SystemConfigFile() : std::string();
}

}  // namespace

// ---- TGClass_SystemConfiguration ----

VARNIK_CLASS_DEFINE(TGClass_SystemConfiguration, TG_Varnik, "TGClass_SystemConfiguration")

// ---- TGClass_VarnikApplication ----

VARNIK_CLASS_DEFINE(TGClass_VarnikApplication, TG_Varnik, "TGClass_VarnikApplication")

void TGClass_VarnikApplication::InitProperties() {
  const TVarnikClass* databasesClass = VarnikClassRegistry().GetVarnikClass(kDatabasesClassID);
  if (databasesClass == nullptr)
    throw std::logic_error("TGClass_VarnikApplication made before class ID 1067 was registered");
  InitVarnikClass(*databasesClass, 1);
  InitVarnikClass<TGClass_SystemConfiguration>(2);
}

TG_Varnik* TGClass_VarnikApplication::Databases() const { return ChildAs<TG_Varnik>(*this, 1); }

TGClass_SystemConfiguration* TGClass_VarnikApplication::SystemConfiguration() const {
  return ChildAs<TGClass_SystemConfiguration>(*this, 2);
}

// ---- Proxy settings store ----

void ProxySettingsREGSave(TG_Varnik& proxyConfig) {
  if (auto* store = dynamic_cast<IProxySettingsStore*>(&proxyConfig)) {
    store->REGSave();
  } else {
    proxyConfig.SaveVarnikClassToStreamRegistry(kProxyClassStreamKey, kProxyClassStreamSection,
                                                kProxyClassStreamName);
  }
}

void ProxySettingsREGRestore(TG_Varnik& proxyConfig) {
  if (auto* store = dynamic_cast<IProxySettingsStore*>(&proxyConfig)) {
    store->REGRestore();
  } else {
    proxyConfig.LoadVarnikClassFromStreamRegistry(kProxyClassStreamKey, kProxyClassStreamSection,
                                                  kProxyClassStreamName);
  }
}

// ---- TGClass_User_Config ----

VARNIK_CLASS_DEFINE(TGClass_User_Config, TG_Varnik, "TGClass_User_Config")

void TGClass_User_Config::InitProperties() {
  // The class of 743 is the outgoing HTTP client's proxy settings; a host that does not provide
  // it holds the placeholder, which keeps whatever was stored.
  const TVarnikClass* proxyClass = VarnikClassRegistry().GetVarnikClass(kHTTP_ProxyConfigClassID);
  if (proxyClass == nullptr)
    throw std::logic_error("TGClass_User_Config made before class ID 743 was registered");
  InitVarnikClass(*proxyClass, 1, 1);
}

std::string TGClass_User_Config::GetUserClassName() const { return GetResourceText(5451); }

TG_Varnik* TGClass_User_Config::HTTP_ProxyConfig() const {
  TG_Object* item = GetObject(1);
  return item != nullptr ? item->AsVarnik() : nullptr;
}

// ---- TGClass_SystemConfig ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_SystemConfig, TG_Varnik, "TGClass_SystemConfig",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kSystemConfigStreamID)})

void TGClass_SystemConfig::InitProperties() { InitVarnikClass<TGClass_User_Config>(1); }

std::string TGClass_SystemConfig::GetUserClassName() const { return GetResourceText(1545); }

TGClass_User_Config* TGClass_SystemConfig::User_Config() const {
  return ChildAs<TGClass_User_Config>(*this, 1);
}

void TGClass_SystemConfig::BeforeTGStore() {
  const TGClass_User_Config* userConfig = User_Config();
  TG_Varnik* proxy = userConfig != nullptr ? userConfig->HTTP_ProxyConfig() : nullptr;
  if (proxy == nullptr) return;
  // Saved before anything is freed: a failed save leaves the object as it was.
  ProxySettingsREGSave(*proxy);
  proxy->FreeAll();
}

void TGClass_SystemConfig::AfterTGStore() {
  const TGClass_User_Config* userConfig = User_Config();
  TG_Varnik* proxy = userConfig != nullptr ? userConfig->HTTP_ProxyConfig() : nullptr;
  if (proxy == nullptr) return;
  proxy->ResetProperties();
  ProxySettingsREGRestore(*proxy);
}

void TGClass_SystemConfig::LoadFromConfig() { LoadFromConfig(ConfiguredSystemConfigFile()); }

void TGClass_SystemConfig::LoadFromConfig(const std::string& fileName) {
  const std::string resolved = ResolveStoredPath(fileName);
  if (!resolved.empty() && FileExists(resolved)) LoadVarnikClassFromFile(resolved, true);
  const TGClass_User_Config* userConfig = User_Config();
  if (TG_Varnik* proxy = userConfig != nullptr ? userConfig->HTTP_ProxyConfig() : nullptr)
    ProxySettingsREGRestore(*proxy);
}

void TGClass_SystemConfig::SaveToConfig() {
  const std::string fileName = ConfiguredSystemConfigFile();
  if (fileName.empty())
    throw std::logic_error("TGClass_SystemConfig saved without an application configuration");
  SaveToConfig(fileName);
}

void TGClass_SystemConfig::SaveToConfig(const std::string& fileName) {
  SaveVarnikClassToFile(ResolveStoredPath(fileName));
}

// ---- Process-wide instance and registration ----

TGClass_VarnikApplication* VarnikApplication() { return ProcessApplication().get(); }

void CreateVarnikApplication() {
  ProcessApplication() = TG_Varnik::CreateRoot<TGClass_VarnikApplication>();
}

void FreeVarnikApplication() { ProcessApplication().reset(); }

namespace {

// TGClass_SystemConfiguration has no items.
void RegisterApplicationAttributes() {
  RegisterVarnikAttributes(TGClass_VarnikApplication::StaticVarnikClass(),
                           {{1, "Databases", "TGClass_Databases"},
                            {2, "SystemConfiguration", "TGClass_SystemConfiguration"}});
  RegisterVarnikAttributes(TGClass_SystemConfig::StaticVarnikClass(),
                           {{1, "User_Config", "TGClass_User_Config"}});
  RegisterVarnikAttributes(TGClass_User_Config::StaticVarnikClass(),
                           {{1, "HTTP_ProxyConfig", "TGClass_HTTP_ProxyConfig"}});
}

}  // namespace

void ProvideApplicationClasses() {
  ProvideVarnikClass(kUser_ConfigClassID, TGClass_User_Config::StaticVarnikClass(), {.ImageIndex = 334});
  ProvideVarnikClass(kSystemConfigurationClassID, TGClass_SystemConfiguration::StaticVarnikClass());
  ProvideVarnikClass(kVarnikApplicationClassID, TGClass_VarnikApplication::StaticVarnikClass());
  ProvideVarnikClass(kSystemConfigClassID, TGClass_SystemConfig::StaticVarnikClass(), {.ImageIndex = 45});
  RegisterApplicationAttributes();
}

}  // namespace varnik
