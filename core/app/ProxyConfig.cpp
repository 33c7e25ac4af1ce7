// The proxy settings class, its per-user settings values and the protected form of the proxy
// password (AES-256-GCM under a random key of the installation kept in a 0600 file).
#include "core/app/ProxyConfig.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SafeFile.h"
#include "core/util/UserSettings.h"
#include "core/net/VarnikHTTP.h"

namespace varnik {

namespace {

constexpr std::string_view kRegKey = "UserSettings\\";
constexpr std::string_view kRegSection = "Proxy";

constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Bytes of the UTF-8 form, not characters: the cipher text shows the byte count.
constexpr std::size_t kPaddedLength = 40;
constexpr std::string_view kProtectedPrefix = "GCM1:";
// Binds a cipher text to its use: a value copied from another secret of the same key fails.
constexpr std::string_view kAssociatedData = "Varnik proxy password";
constexpr std::string_view kKeyFileName = "proxy.key";

using TKey = std::array<unsigned char, kKeySize>;
using TBytes = std::vector<unsigned char>;

struct TCipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextDeleter>;

// Never names the key or the password: only the file and the reason.
[[noreturn]] void RaiseKeyError(std::string_view what, const std::string& fileName) {
  std::string text(what);
  text += " \"";
  text += fileName;
  text += '"';
  throw EVarnikError::CreateStr(std::move(text), EC_IOError);
}

// ---- The key file ----

enum class TKeyState : std::uint8_t { Present, Missing, Unusable };

TKeyState ReadKey(const std::string& fileName, TKey& key) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(fileName);
  } catch (const std::system_error& error) {
    return error.code() == std::errc::no_such_file_or_directory ? TKeyState::Missing : TKeyState::Unusable;
  }
  if (bytes.size() != kKeySize) return TKeyState::Unusable;
  std::memcpy(key.data(), bytes.data(), kKeySize);
  OPENSSL_cleanse(bytes.data(), bytes.size());
  return TKeyState::Present;
}

// The key is written to a private temporary file and linked to its name: link fails when
// another process made the key meanwhile, and nobody ever reads a half-written key.
void CreateKeyFile(const std::string& fileName) {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  if (!folder.empty() && CreatePrivateFolders(folder.string()) != 0) RaiseKeyError("Cannot create the folder of the key file", fileName);
  TKey key{};
  if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1) RaiseKeyError("Cannot make the key", fileName);
  std::string temporary = fileName + ".XXXXXX";
  TFileDescriptor file(::mkstemp(temporary.data()));  // mode 0600
  if (file.Get() < 0) RaiseKeyError("Cannot create the key file", fileName);
  const bool written = ::fchmod(file.Get(), 0600) == 0 &&
                       ::write(file.Get(), key.data(), key.size()) == static_cast<ssize_t>(key.size()) &&
                       ::fsync(file.Get()) == 0 && file.Close() == 0;
  OPENSSL_cleanse(key.data(), key.size());
  const bool linked = written && (::link(temporary.c_str(), fileName.c_str()) == 0 || errno == EEXIST);
  ::unlink(temporary.c_str());
  if (!linked) RaiseKeyError("Cannot write the key file", fileName);
}

std::mutex& KeyMutex() {
  static std::mutex mutex;
  return mutex;
}

// The installation's key; made when there is none. Raises EVarnikError when it cannot be had.
TKey ObtainKey() {
  const std::string fileName = ProxySecretKeyFileName();
  if (fileName.empty())
    throw EVarnikError::CreateStr("Cannot locate the key file: no home folder is known", EC_IOError);
  const std::lock_guard lock(KeyMutex());
  TKey key{};
  TKeyState state = ReadKey(fileName, key);
  if (state == TKeyState::Missing) {
    CreateKeyFile(fileName);
    state = ReadKey(fileName, key);
  }
  // A damaged key is never replaced: that would lose every value protected with it.
  if (state != TKeyState::Present) RaiseKeyError("Cannot read the key file", fileName);
  return key;
}

// False when there is no usable key; never makes one (a read must not create files).
bool ExistingKey(TKey& key) {
  const std::string fileName = ProxySecretKeyFileName();
  if (fileName.empty()) return false;
  const std::lock_guard lock(KeyMutex());
  return ReadKey(fileName, key) == TKeyState::Present;
}

// ---- Base64 ----

std::string EncodeBase64(const TBytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool DecodeBase64(std::string_view text, TBytes& bytes) {
  if (text.empty() || text.size() % 4 != 0) return false;
  bytes.assign(text.size() / 4 * 3, 0);
  const int length = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                     static_cast<int>(text.size()));
  if (length < 0) return false;
  // EVP_DecodeBlock counts the bytes of the "=" padding as well.
  std::size_t padding = 0;
  if (text.ends_with("==")) padding = 2;
  else if (text.ends_with('=')) padding = 1;
  bytes.resize(static_cast<std::size_t>(length) - padding);
  return true;
}

// ---- AES-256-GCM ----

bool Encrypt(const TKey& key, const std::string& plain, TBytes& sealed) {
  sealed.assign(kNonceSize + plain.size() + kTagSize, 0);
  unsigned char* nonce = sealed.data();
  unsigned char* cipher = nonce + kNonceSize;
  unsigned char* tag = cipher + plain.size();
  if (RAND_bytes(nonce, static_cast<int>(kNonceSize)) != 1) return false;
  TCipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  return context && EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
         EVP_EncryptUpdate(context.get(), nullptr, &length,
                           reinterpret_cast<const unsigned char*>(kAssociatedData.data()),
                           static_cast<int>(kAssociatedData.size())) == 1 &&
         EVP_EncryptUpdate(context.get(), cipher, &length, reinterpret_cast<const unsigned char*>(plain.data()),
                           static_cast<int>(plain.size())) == 1 &&
         EVP_EncryptFinal_ex(context.get(), cipher + length, &length) == 1 &&
         EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize), tag) == 1;
}

bool Decrypt(const TKey& key, TBytes& sealed, std::string& plain) {
  if (sealed.size() < kNonceSize + kTagSize) return false;
  const std::size_t cipherSize = sealed.size() - kNonceSize - kTagSize;
  unsigned char* nonce = sealed.data();
  unsigned char* cipher = nonce + kNonceSize;
  unsigned char* tag = cipher + cipherSize;
  plain.assign(cipherSize, '\0');
  TCipherContext context(EVP_CIPHER_CTX_new());
  int length = 0;
  int finalLength = 0;
  // The tag is checked by the final step: a changed value or another key fails there.
  return context && EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) == 1 &&
         EVP_DecryptUpdate(context.get(), nullptr, &length,
                           reinterpret_cast<const unsigned char*>(kAssociatedData.data()),
                           static_cast<int>(kAssociatedData.size())) == 1 &&
         EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &length, cipher,
                           static_cast<int>(cipherSize)) == 1 &&
         EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag) == 1 &&
         EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(plain.data()) + length,
                             &finalLength) == 1;
}

}  // namespace

// ---- Protected form ----

std::string ProxySecretKeyFileName() {
  const std::string settingsFile = UserSettingsFileName();
  if (settingsFile.empty()) return {};
  return (std::filesystem::path(settingsFile).parent_path() / kKeyFileName).string();
}

std::string ProtectProxyPassword(std::string_view password) {
  TKey key = ObtainKey();
  std::string plain(password);
  if (plain.size() < kPaddedLength) plain.append(kPaddedLength - plain.size(), '\0');
  TBytes sealed;
  const bool encrypted = Encrypt(key, plain, sealed);
  OPENSSL_cleanse(key.data(), key.size());
  OPENSSL_cleanse(plain.data(), plain.size());
  if (!encrypted) throw EVarnikError::CreateStr("Cannot protect the proxy password", EC_IOError);
  return std::string(kProtectedPrefix) + EncodeBase64(sealed);
}

std::string UnprotectProxyPassword(std::string_view protectedForm) {
  if (!protectedForm.starts_with(kProtectedPrefix)) return {};
  TBytes sealed;
  if (!DecodeBase64(protectedForm.substr(kProtectedPrefix.size()), sealed)) return {};
  TKey key{};
  if (!ExistingKey(key)) return {};
  std::string plain;
  const bool decrypted = Decrypt(key, sealed, plain);
  OPENSSL_cleanse(key.data(), key.size());
  if (!decrypted) {
    OPENSSL_cleanse(plain.data(), plain.size());
    return {};
  }
  const std::size_t end = plain.find_last_not_of('\0');
  plain.resize(end == std::string::npos ? 0 : end + 1);
  return plain;
}

// ---- TGClass_HTTP_ProxyConfig ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_ProxyConfig, TG_Varnik, "TGClass_HTTP_ProxyConfig")

void TGClass_HTTP_ProxyConfig::InitProperties() {
  InitProperty<TG_PropertyByte>(1);
  InitProperty<TG_PropertyString>(2);
  if (InitProperty<TG_PropertyWord16>(3)) SetProxyPort(80);
  InitProperty<TG_PropertyString>(4);
  InitProperty<TG_PropertyString>(5);
}

std::string TGClass_HTTP_ProxyConfig::GetUserClassName() const { return GetResourceText(1701); }

void TGClass_HTTP_ProxyConfig::REGSave() {
  RegWriteBool(kRegKey, kRegSection, "ProxyUse", UseProxy());
  RegWriteString(kRegKey, kRegSection, "Proxyserver", ProxyServer());
  RegWriteInteger(kRegKey, kRegSection, "ProxyPort", ProxyPort());
  RegWriteString(kRegKey, kRegSection, "ProxyUserName", ProxyUserName());
  RegWriteString(kRegKey, kRegSection, "ProxyPassword", ProxyPassword());
}

void TGClass_HTTP_ProxyConfig::REGRestore() {
  SetUseProxy(RegReadBool(kRegKey, kRegSection, "ProxyUse", false));
  SetProxyServer(RegReadString(kRegKey, kRegSection, "Proxyserver", ""));
  const std::int32_t port = RegReadInteger(kRegKey, kRegSection, "ProxyPort", 80);
  SetProxyPort(port >= 0 && port <= 65535 ? static_cast<std::uint16_t>(port) : 80);
  SetProxyUserName(RegReadString(kRegKey, kRegSection, "ProxyUserName", ""));
  SetProxyPassword(RegReadString(kRegKey, kRegSection, "ProxyPassword", ""));
}

std::string TGClass_HTTP_ProxyConfig::GetDecodedProxyPassword() const {
  return UnprotectProxyPassword(ProxyPassword());
}

void TGClass_HTTP_ProxyConfig::SetDecodedProxyPassword(std::string_view password) {
  // No key file is made for a proxy without password.
  SetProxyPassword(password.empty() ? std::string() : ProtectProxyPassword(password));
}

namespace {

// The password is decoded only for a proxy in use: its key file is not touched otherwise.
THTTPProxySettings ReadUserProxySettings() {
  auto config = TG_Varnik::CreateRoot<TGClass_HTTP_ProxyConfig>();
  config->REGRestore();
  THTTPProxySettings settings;
  settings.UseProxy = config->UseProxy();
  if (!settings.UseProxy) return settings;
  settings.Server = config->ProxyServer();
  settings.Port = config->ProxyPort();
  settings.UserName = config->ProxyUserName();
  if (!config->ProxyPassword().empty()) {
    std::string password = config->GetDecodedProxyPassword();
    settings.Password = password;  // a copy, so that no moved-from buffer keeps the text
    OPENSSL_cleanse(password.data(), password.size());
  }
  return settings;
}

// Installed with the class rather than at start-up: every program that can store proxy
// settings then also applies them to its transfers.
[[maybe_unused]] const bool kProxyReaderInstalled =
    (SetHTTPProxySettingsReader(&ReadUserProxySettings), true);

}  // namespace

// ---- Registration ----

namespace {

void RegisterHttpAttributes() {
  RegisterVarnikAttributes(TGClass_HTTP_ProxyConfig::StaticVarnikClass(),
                           {{1, "UseProxy", "TG_PropertyBoolean"},
                            {2, "ProxyServer", "TG_PropertyString"},
                            {3, "ProxyPort", "TG_PropertyWord16"},
                            {4, "ProxyUserName", "TG_PropertyString"},
                            {5, "ProxyPassword", "TG_PropertyString"}});
}

}  // namespace

void ProvideHttpClasses() {
  ProvideVarnikClass(kHTTP_ProxyConfigClassID, TGClass_HTTP_ProxyConfig::StaticVarnikClass(), {.ImageIndex = 335});
  RegisterHttpAttributes();
}

}  // namespace varnik
