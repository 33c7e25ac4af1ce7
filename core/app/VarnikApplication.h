// The application object (the root of the running model, with the database list) and the
// system configuration document "SystemConfig.sys", whose proxy settings live in the per-user
// settings and never in the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Item 2 of the application; a class without items of its own, stored empty.
class TGClass_SystemConfiguration : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

// Items: 1 Databases (the class registered under ID 1067: the database list of the database
// model, a placeholder without it), 2 SystemConfiguration.
class TGClass_VarnikApplication : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TG_Varnik* Databases() const;
  TGClass_SystemConfiguration* SystemConfiguration() const;
};

// The store of the proxy settings in the per-user settings: the proxy class of the outgoing
// HTTP client (class ID 743) implements it.
class IProxySettingsStore {
 public:
  virtual void REGSave() = 0;
  virtual void REGRestore() = 0;

 protected:
  ~IProxySettingsStore() = default;
};

// Where a proxy object without IProxySettingsStore (the placeholder of class ID 743) keeps its
// whole class stream, as a binary value: "SOFTWARE\Varnik-System\UserSettings\ProxyClassStream",
// value "HTTP_ProxyConfig". Apart from the section "Proxy" of the real class's own values.
inline constexpr std::string_view kProxyClassStreamKey = "UserSettings";
inline constexpr std::string_view kProxyClassStreamSection = "ProxyClassStream";
inline constexpr std::string_view kProxyClassStreamName = "HTTP_ProxyConfig";

// REGSave and REGRestore of a proxy object: its own, else its class stream under the key
// above. Without a stored value the placeholder's restore leaves the object unchanged.
void ProxySettingsREGSave(TG_Varnik& proxyConfig);
void ProxySettingsREGRestore(TG_Varnik& proxyConfig);

// Item 1 HTTP_ProxyConfig (sort ID 1), of the class registered under ID 743: the registry
// must be filled before one is made (std::logic_error otherwise).
class TGClass_User_Config : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5451
  std::int32_t GetHelpClassID() const override { return 6330; }

  TG_Varnik* HTTP_ProxyConfig() const;
};

// Item 1 User_Config. A stream document ("Varnik-SystemConfig", old stream class ID 0) that
// never carries the proxy settings: the store hooks move them to the per-user settings and
// back, so the stream holds an empty proxy object.
class TGClass_SystemConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1545
  std::int32_t GetHelpClassID() const override { return 11365; }
  bool GetTreeViewUI_NodeHasChildren() const override { return true; }

  // REGSave, then the proxy object's items are freed.
  void BeforeTGStore() override;
  // The proxy object's items are declared again and REGRestore fills them.
  void AfterTGStore() override;

  // Loads SystemConfigFile of the application configuration when that file exists (nothing
  // is loaded without a configuration), then REGRestore. Load errors reach the caller.
  void LoadFromConfig();
  void LoadFromConfig(const std::string& fileName);
  // Saves to SystemConfigFile; std::logic_error without an application configuration.
  void SaveToConfig();
  void SaveToConfig(const std::string& fileName);

  TGClass_User_Config* User_Config() const;
};

// The process-wide application object. Null before CreateVarnikApplication (the core start,
// right after the translation types) and after FreeVarnikApplication (the core stop, before
// the translation types are freed).
TGClass_VarnikApplication* VarnikApplication();
void CreateVarnikApplication();
void FreeVarnikApplication();

// Offers the classes of this file (1064, 1065, 863, 1408) to the class-ID table, and
// registers the JSON names of their items; called at start-up before the
// registration lists run.
void ProvideApplicationClasses();

}  // namespace varnik
