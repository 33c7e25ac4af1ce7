// The proxy settings of the outgoing HTTP client (class ID 743), kept in the per-user settings,
// and the secret store that protects the proxy password there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/app/VarnikApplication.h"
#include "core/model/Varnik.h"

namespace varnik {

// Items: 1 UseProxy (Boolean, 0), 2 ProxyServer, 3 ProxyPort (80), 4 ProxyUserName,
// 5 ProxyPassword (the protected form, see ProtectProxyPassword).
class TGClass_HTTP_ProxyConfig : public TG_Varnik, public IProxySettingsStore {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 1701
  std::int32_t GetHelpClassID() const override { return 6331; }

  // Key "UserSettings\", section "Proxy": "ProxyUse" (0 or 1), "Proxyserver", "ProxyPort",
  // "ProxyUserName", "ProxyPassword" (item 5 as it is). A write that cannot be saved raises
  // EVarnikError (EC_IOError).
  void REGSave() override;
  // The same values with the defaults false, empty, 80, empty, empty; a port outside 0 to
  // 65535 counts as missing.
  void REGRestore() override;

  bool UseProxy() const { return GetPVBoolean(1); }
  void SetUseProxy(bool value) { SetPVBoolean(1, value); }
  std::string ProxyServer() const { return GetPVString(2); }
  void SetProxyServer(std::string_view value) { SetPVString(2, value); }
  std::uint16_t ProxyPort() const { return GetPVWord16(3); }
  void SetProxyPort(std::uint16_t value) { SetPVWord16(3, value); }
  std::string ProxyUserName() const { return GetPVString(4); }
  void SetProxyUserName(std::string_view value) { SetPVString(4, value); }
  std::string ProxyPassword() const { return GetPVString(5); }
  void SetProxyPassword(std::string_view value) { SetPVString(5, value); }

  // The password decoded from item 5; empty when item 5 holds no protected value this
  // installation's key opens.
  std::string GetDecodedProxyPassword() const;
  // Item 5 := the protected form of password (empty for an empty password). Raises
  // EVarnikError (EC_IOError) when the installation's key cannot be read or made.
  void SetDecodedProxyPassword(std::string_view password);
};

// The protected form: "GCM1:" and the base64 text of nonce, AES-256-GCM cipher text and tag.
// The password is padded with NUL characters to 40 bytes first, so that short passwords do
// not show their length. The key is the installation's (ProxySecretKeyFileName).
std::string ProtectProxyPassword(std::string_view password);
// Empty when protectedForm is no protected value, was made with another key or was changed.
std::string UnprotectProxyPassword(std::string_view protectedForm);

// The file of the installation's key, beside the per-user settings file: 32 random bytes,
// mode 0600, made on first use. Empty when no settings file can be located.
std::string ProxySecretKeyFileName();

// Offers TGClass_HTTP_ProxyConfig (743) to the class-ID table and registers
// the JSON names of its items; called at start-up before the registration lists run.
void ProvideHttpClasses();

}  // namespace varnik
