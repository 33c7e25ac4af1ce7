// The proxy settings class: its items and registration, its values in the per-user settings,
// and the protected proxy password with the installation's key file.
#include "core/app/ProxyConfig.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/app/VarnikApplication.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/HttpTestSupport.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/Utf8.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SafeFile.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The trailing backslash changes nothing, because the settings functions skip empty parts of a key
// path.
constexpr std::string_view kKey = "UserSettings\\";
constexpr std::string_view kSection = "Proxy";

// The work sits in the initialiser of a function-local static, so it runs on the first call in the
// process and later calls return at once. Every test can therefore call it from SetUp without
// registering the classes twice.
void PrepareOnce() {
  static const bool done = [] {
    ProvideHttpClasses();
    ProvideApplicationClasses();
    RegisterVarnikClasses();
    LoadDataFileMessagesOnce(gstr_english);
    return true;
  }();
  (void)done;
}

// Each call gives a separate root object, so a second object in a test can only agree with the
// first through what was saved and loaded.
std::unique_ptr<TGClass_HTTP_ProxyConfig> NewProxy() {
  return TG_Varnik::CreateRoot<TGClass_HTTP_ProxyConfig>();
}

// Gives the text as UTF-16 bytes with the low byte first, for searching a binary file. "ü" is
// U+00FC and becomes FC 00; "G" becomes 47 00.
std::string Utf16Text(std::string_view text) {
  std::string bytes;
  for (char16_t unit : Utf8ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

class ProxyConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { PrepareOnce(); }

  std::string KeyFile() const { return ProxySecretKeyFileName(); }

  // GoogleTest builds a new fixture for each test, so each test begins with its own settings
  // folder, without stored values or a key file.
  httptest::TPrivateSettings FSettings;
};

// ---- Class ----

TEST_F(ProxyConfigTest, TheClassIsRegisteredUnderItsIDAndIsTheUserConfigurationsChild) {
  // Compares addresses: the registry must hand out the one static class object, not an equal copy.
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(743), &TGClass_HTTP_ProxyConfig::StaticVarnikClass());
  EXPECT_EQ(TGClass_HTTP_ProxyConfig::StaticVarnikClass().Name(), "TGClass_HTTP_ProxyConfig");
  auto userConfig = TG_Varnik::CreateRoot<TGClass_User_Config>();
  // The cast gives null for a missing child as well as for one of another class, so one check
  // covers both.
  EXPECT_NE(dynamic_cast<TGClass_HTTP_ProxyConfig*>(userConfig->HTTP_ProxyConfig()), nullptr);
  EXPECT_EQ(VarnikAttributes(TGClass_HTTP_ProxyConfig::StaticVarnikClass()).size(), 5u);
}

TEST_F(ProxyConfigTest, ANewObjectHoldsTheDefaultsAndTheUserInterfaceData) {
  const auto proxy = NewProxy();
  EXPECT_FALSE(proxy->UseProxy());
  EXPECT_EQ(proxy->ProxyServer(), "");
  EXPECT_EQ(proxy->ProxyPort(), 80);
  EXPECT_EQ(proxy->ProxyUserName(), "");
  EXPECT_EQ(proxy->ProxyPassword(), "");
  EXPECT_EQ(proxy->GetDecodedProxyPassword(), "");
  EXPECT_EQ(proxy->FindProperty(1)->Kind(), TPropertyKind::Byte);
  // Sixteen bits hold 0 to 65535, the whole range of port numbers.
  EXPECT_EQ(proxy->FindProperty(3)->Kind(), TPropertyKind::Word16);
  EXPECT_EQ(proxy->GetUserClassName(), "Proxy configuration");
  EXPECT_EQ(proxy->GetImageIndex(), 335);
  EXPECT_EQ(proxy->HelpClassID(), 6331);
}

TEST_F(ProxyConfigTest, TheJSONFormNamesTheItems) {
  auto proxy = NewProxy();
  proxy->SetUseProxy(true);
  proxy->SetProxyServer("proxy-süd.example.org");
  proxy->SetProxyPort(3128);
  const std::string json = proxy->SaveToClassJSONString();
  for (const char* name : {"\"UseProxy\"", "\"ProxyServer\"", "\"ProxyPort\"", "\"ProxyUserName\"", "\"ProxyPassword\""})
    EXPECT_NE(json.find(name), std::string::npos) << name;

  // A new object starts with false, "" and port 80, so the three values checked below can only
  // have come from the JSON text.
  auto loaded = NewProxy();
  loaded->LoadFromClassJSONString(json);
  EXPECT_TRUE(loaded->UseProxy());
  EXPECT_EQ(loaded->ProxyServer(), "proxy-süd.example.org");
  EXPECT_EQ(loaded->ProxyPort(), 3128);
}

// ---- Per-user settings ----

TEST_F(ProxyConfigTest, REGSaveWritesTheFiveValuesOfTheProxySection) {
  auto proxy = NewProxy();
  proxy->SetUseProxy(true);
  proxy->SetProxyServer("proxy-süd.example.org");
  proxy->SetProxyPort(3128);
  proxy->SetProxyUserName("Jörg Müller");
  proxy->SetDecodedProxyPassword("gehütet");
  proxy->REGSave();

  // Each read passes a default that differs from the stored value (false, "?", 0), so a value that
  // was never written fails the check instead of passing by chance.
  EXPECT_TRUE(RegReadBool(kKey, kSection, "ProxyUse", false));
  EXPECT_EQ(RegReadString(kKey, kSection, "Proxyserver", "?"), "proxy-süd.example.org");
  EXPECT_EQ(RegReadInteger(kKey, kSection, "ProxyPort", 0), 3128);
  EXPECT_EQ(RegReadString(kKey, kSection, "ProxyUserName", "?"), "Jörg Müller");
  // What is stored is the protected form exactly as the object holds it; REGSave does not decode
  // it.
  EXPECT_EQ(RegReadString(kKey, kSection, "ProxyPassword", "?"), proxy->ProxyPassword());
  // The settings file keeps texts as plain UTF-8, so a password written unprotected would be found
  // by this search.
  EXPECT_EQ(ReadWholeFile(FSettings.SettingsFile().string()).find("gehütet"), std::string::npos);

  auto restored = NewProxy();
  restored->REGRestore();
  EXPECT_TRUE(restored->UseProxy());
  EXPECT_EQ(restored->ProxyServer(), "proxy-süd.example.org");
  EXPECT_EQ(restored->ProxyPort(), 3128);
  EXPECT_EQ(restored->ProxyUserName(), "Jörg Müller");
  // Decoding works in the second object because both use the key file that the first
  // SetDecodedProxyPassword made in this test's folder.
  EXPECT_EQ(restored->GetDecodedProxyPassword(), "gehütet");
}

TEST_F(ProxyConfigTest, REGRestoreTakesTheDefaultsForMissingOrUnusableValues) {
  // Store puts at most one value in the section. Only the port differs between the cases; the
  // other four items must fall back to their defaults each time.
  struct TCase {
    const char* Name;
    std::function<void()> Store;
    std::uint16_t ExpectedPort;
  };
  // Ports outside 0 to 65535 must give 80 and not be cut to 16 bits, which would turn 70000 into
  // 4464 and -1 into 65535. The text "8080" counts because integer reads convert decimal texts,
  // while a boolean read takes integers only, so the text "1" leaves UseProxy false.
  const std::vector<TCase> cases = {
      {"nothing stored", [] {}, 80},
      {"port too large", [] { RegWriteInteger(kKey, kSection, "ProxyPort", 70000); }, 80},
      {"negative port", [] { RegWriteInteger(kKey, kSection, "ProxyPort", -1); }, 80},
      {"port as text", [] { RegWriteString(kKey, kSection, "ProxyPort", "8080"); }, 8080},
      {"use as text", [] { RegWriteString(kKey, kSection, "ProxyUse", "1"); }, 80},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Without this the value of the previous case would still be stored and could decide the
    // result of the next one.
    RegClearSection(kKey, kSection);
    c.Store();
    auto proxy = NewProxy();
    // The object is filled with values other than the defaults first, so the checks show that
    // REGRestore overwrites every item and does not merely leave a new object as it was.
    proxy->SetUseProxy(true);
    proxy->SetProxyServer("alt");
    proxy->SetProxyPort(1);
    proxy->SetProxyUserName("alt");
    proxy->SetProxyPassword("alt");
    proxy->REGRestore();
    EXPECT_FALSE(proxy->UseProxy());
    EXPECT_EQ(proxy->ProxyServer(), "");
    EXPECT_EQ(proxy->ProxyPort(), c.ExpectedPort);
    EXPECT_EQ(proxy->ProxyUserName(), "");
    EXPECT_EQ(proxy->ProxyPassword(), "");
  }
}

TEST_F(ProxyConfigTest, TheSystemConfigurationFileNeverHoldsTheProxySettings) {
  const std::string fileName = (FSettings.Folder() / "SystemConfig.sys").string();
  {
    auto config = TG_Varnik::CreateRoot<TGClass_SystemConfig>();
    auto* proxy = dynamic_cast<TGClass_HTTP_ProxyConfig*>(config->User_Config()->HTTP_ProxyConfig());
    ASSERT_NE(proxy, nullptr);
    proxy->SetUseProxy(true);
    proxy->SetProxyServer("proxy-süd.example.org");
    proxy->SetDecodedProxyPassword("gehütet");
    // None of the proxy values may reach the file, yet the object in memory has to come out of the
    // save unchanged, as the next check shows for the server.
    config->SaveToConfig(fileName);
    EXPECT_EQ(proxy->ProxyServer(), "proxy-süd.example.org") << "restored after the save";
  }
  const std::string written = ReadWholeFile(fileName);
  EXPECT_EQ(written.find(Utf16Text("proxy-süd.example.org")), std::string::npos);
  // "GCM1:" starts every protected password, so this shows that the file lacks even the encrypted
  // form.
  EXPECT_EQ(written.find(Utf16Text("GCM1:")), std::string::npos);

  auto loaded = TG_Varnik::CreateRoot<TGClass_SystemConfig>();
  // The file holds none of the proxy values and the first configuration is already destroyed, so
  // the values found below come from the per-user settings.
  loaded->LoadFromConfig(fileName);
  auto* proxy = dynamic_cast<TGClass_HTTP_ProxyConfig*>(loaded->User_Config()->HTTP_ProxyConfig());
  ASSERT_NE(proxy, nullptr);
  EXPECT_TRUE(proxy->UseProxy());
  EXPECT_EQ(proxy->ProxyServer(), "proxy-süd.example.org");
  EXPECT_EQ(proxy->GetDecodedProxyPassword(), "gehütet");
}

// ---- Protected password ----

TEST_F(ProxyConfigTest, PasswordsSurviveProtectionAndShortOnesDoNotShowTheirLength) {
  // Lengths are counted in bytes. 39 and 40 lie at the upper end of the range that shares one
  // stored length, and the "Überlänge" entry has 12 + 60 + 9 = 81 bytes, well beyond it. The last
  // entry contains a colon and a slash, which also occur in the prefix and in base64.
  const std::vector<std::string> passwords = {
      "a", "gehütet", " mit Leerzeichen ", std::string(39, 'x'), std::string(40, 'y'),
      "Überlänge-" + std::string(60, 'z') + "-äöüß", "Gehèim:Passwört/€"};
  std::size_t shortFormLength = 0;
  for (const std::string& password : passwords) {
    SCOPED_TRACE(password);
    auto proxy = NewProxy();
    proxy->SetDecodedProxyPassword(password);
    const std::string stored = proxy->ProxyPassword();
    EXPECT_TRUE(stored.starts_with("GCM1:"));
    // A password as short as "a" can turn up in the encoded text by chance, so only longer ones
    // are searched for.
    if (password.size() > 3) {
      EXPECT_EQ(stored.find(password), std::string::npos);
    }
    EXPECT_EQ(proxy->GetDecodedProxyPassword(), password);
    if (password.size() <= 40) {
      // The first short password sets the length that the others must match: one byte and forty
      // bytes give values of equal size. Zero can mean "not set yet" because a stored value has at
      // least its prefix.
      if (shortFormLength == 0) shortFormLength = stored.size();
      EXPECT_EQ(stored.size(), shortFormLength);
    }
  }
  // A fresh nonce each time: the same password never gives the same value twice.
  EXPECT_NE(ProtectProxyPassword("gehütet"), ProtectProxyPassword("gehütet"));
}

TEST_F(ProxyConfigTest, TheKeyFileIsMadeOnceWithOwnerOnlyAccess) {
  const std::string keyFile = KeyFile();
  EXPECT_EQ(fs::path(keyFile).parent_path(), FSettings.SettingsFile().parent_path());
  // Reading and empty passwords make no key.
  EXPECT_EQ(UnprotectProxyPassword("GCM1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"), "");
  auto proxy = NewProxy();
  // An empty password is kept as an empty text without the prefix. There is nothing to encrypt, so
  // no key is needed.
  proxy->SetDecodedProxyPassword("");
  EXPECT_EQ(proxy->ProxyPassword(), "");
  EXPECT_FALSE(fs::exists(keyFile));

  proxy->SetDecodedProxyPassword("gehütet");
  ASSERT_TRUE(fs::exists(keyFile));
  struct stat info {};
  ASSERT_EQ(::stat(keyFile.c_str(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
  // the owner, nothing for group and others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  const std::string key = ReadWholeFile(keyFile);
  EXPECT_EQ(key.size(), 32u);

  // A second protection has to reuse the key. A new one would make every password stored before it
  // unreadable.
  ProtectProxyPassword("noch eins");
  EXPECT_EQ(ReadWholeFile(keyFile), key);
  // The dot at the end of the prefix matters: it matches names that continue after "proxy.key."
  // but not a file called just "proxy.key".
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(keyFile).parent_path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with("proxy.key.")) << "temporary file left";
}

TEST_F(ProxyConfigTest, ValuesThatAreNotProtectedWithThisKeyDecodeAsEmpty) {
  const std::string stored = ProtectProxyPassword("gehütet");
  std::string changed = stored;
  // The prefix takes indexes 0 to 4, so index 10 lies in the encoded part. Swapping to "A", or to
  // "B" if it already is "A", always changes the character and keeps it valid base64, so the
  // rejection has to come from the authenticity check and not from the decoder.
  changed[10] = changed[10] == 'A' ? 'B' : 'A';

  struct TCase {
    const char* Name;
    std::string Value;
  };
  // "AAAA" decodes to three bytes, too few for a nonce and a tag. The cut case drops four
  // characters, one whole base64 group, so the rest keeps its grouping and must fail as a
  // shortened message.
  const std::vector<TCase> cases = {
      {"plain text", "gehütet"},
      {"prefix only", "GCM1:"},
      {"no base64", "GCM1:**nicht base64**"},
      {"too short", "GCM1:AAAA"},
      {"changed", changed},
      {"cut", stored.substr(0, stored.size() - 4)},
  };
  for (const TCase& c : cases) EXPECT_EQ(UnprotectProxyPassword(c.Value), "") << c.Name;

  // Another installation's key opens nothing protected with this one.
  WriteFileAtomically(KeyFile(), std::string(32, '\x5A'), 0600);
  // A key kept in memory from the first call would still open this value, so the check also shows
  // that the key file's current content counts.
  EXPECT_EQ(UnprotectProxyPassword(stored), "");
  // A round trip with the replaced key proves that the key itself is usable and that the empty
  // result above came from the mismatch.
  EXPECT_EQ(UnprotectProxyPassword(ProtectProxyPassword("neu")), "neu");
}

TEST_F(ProxyConfigTest, ADamagedKeyFileIsNeitherUsedNorReplaced) {
  const std::string stored = ProtectProxyPassword("gehütet");
  // Four bytes instead of 32 make the key unusable, although the file exists.
  WriteFileAtomically(KeyFile(), "kurz", 0600);
  // Reading with a damaged key gives an empty password without an error, whereas setting a
  // password below has to raise one.
  EXPECT_EQ(UnprotectProxyPassword(stored), "");
  auto proxy = NewProxy();
  try {
    proxy->SetDecodedProxyPassword("Gehèim-Passwört");
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError);
    // The message must name the key file so that the user can find it, but must not reveal the
    // password that was to be protected.
    EXPECT_NE(error.Message().find(KeyFile()), std::string::npos);
    EXPECT_EQ(error.Message().find("Gehèim-Passwört"), std::string::npos);
  }
  // After the failure the object holds no password at all, neither the plain text nor a
  // half-finished value.
  EXPECT_EQ(proxy->ProxyPassword(), "");
  // The damaged file stays as it is; a new key in its place could not open the passwords protected
  // with the old one.
  EXPECT_EQ(ReadWholeFile(KeyFile()), "kurz");
}

}  // namespace
}  // namespace varnik
