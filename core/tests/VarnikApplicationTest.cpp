// The application object and the system configuration: registration, the stored forms, the
// process-wide instance, and the proxy settings kept out of "SystemConfig.sys".
#include "core/app/VarnikApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/PassThrough.h"
#include "core/util/StreamIdentifiers.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/LocaleSettings.h"
#include "core/text/Utf8.h"
#include "core/util/RegistrySettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

bool Contains(const Bytes& haystack, const Bytes& needle) {
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
         haystack.end();
}

Bytes Utf16Bytes(std::string_view text) {
  Bytes bytes;
  for (char16_t unit : Utf8ToUtf16(text)) {
    bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
  }
  return bytes;
}

// Builds the expected bytes of a class stream.
class TBytesBuilder {
 public:
  TBytesBuilder& Byte(std::uint8_t value) {
    FBytes.push_back(value);
    return *this;
  }
  TBytesBuilder& Word16(std::uint16_t value) { return Byte(value & 0xFF).Byte(value >> 8); }
  TBytesBuilder& Word32(std::uint32_t value) {
    return Word16(value & 0xFFFF).Word16(static_cast<std::uint16_t>(value >> 16));
  }
  TBytesBuilder& Ascii(std::string_view text) {
    Word16(static_cast<std::uint16_t>(text.size()));
    for (char c : text) Byte(static_cast<std::uint8_t>(c));
    return *this;
  }
  // Type byte, ident, class ID, item count.
  TBytesBuilder& Object(std::uint8_t ident, std::uint16_t classID, std::uint32_t count) {
    return Byte(kItemTypeObject).Byte(ident).Word16(classID).Word32(count);
  }
  const Bytes& Get() const { return FBytes; }

 private:
  Bytes FBytes;
};

// The proxy settings as the outgoing HTTP client stores them: use, server, port, user and the
// protected password.
constexpr std::string_view kProxyServer = "proxy-süd.example.org";
constexpr std::string_view kProxyUser = "Jörg Müller";
constexpr std::string_view kProxyPassword = "gehütet";

void FillProxy(TG_Varnik& proxy, std::string_view server) {
  proxy.FreeAll();
  auto add = [&](TPropertyKind kind, std::uint8_t ident) {
    auto property = CreateProperty(kind);
    property->SetIdent(ident);
    proxy.Insert(std::move(property));
  };
  add(TPropertyKind::Byte, 1);
  add(TPropertyKind::String, 2);
  add(TPropertyKind::Word16, 3);
  add(TPropertyKind::String, 4);
  add(TPropertyKind::String, 5);
  proxy.SetPVByte(1, 1);
  proxy.SetPVString(2, server);
  proxy.SetPVWord16(3, 3128);
  proxy.SetPVString(4, kProxyUser);
  proxy.SetPVString(5, kProxyPassword);
}

// "count: use|server|port|user|password", or "0" for a proxy object without items.
std::string ProxyText(const TG_Varnik* proxy) {
  if (proxy == nullptr) return "none";
  if (proxy->Count() == 0) return "0";
  return std::to_string(proxy->Count()) + ": " + std::to_string(proxy->GetPVByte(1)) + "|" +
         proxy->GetPVString(2) + "|" + std::to_string(proxy->GetPVWord16(3)) + "|" +
         proxy->GetPVString(4) + "|" + proxy->GetPVString(5);
}

std::string FilledProxyText(std::string_view server) {
  return "5: 1|" + std::string(server) + "|3128|" + std::string(kProxyUser) + "|" +
         std::string(kProxyPassword);
}

std::unique_ptr<TGClass_SystemConfig> NewSystemConfig() {
  return TG_Varnik::CreateRoot<TGClass_SystemConfig>();
}

TG_Varnik* ProxyOf(const TGClass_SystemConfig& config) {
  return config.User_Config()->HTTP_ProxyConfig();
}

// The proxy settings as the settings store holds them, read into a new placeholder object.
std::string StoredProxyText() {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(kHTTP_ProxyConfigClassID);
  auto proxy = cls->CreateRoot();
  if (!proxy->LoadVarnikClassFromStreamRegistry(kProxyClassStreamKey, kProxyClassStreamSection,
                                                kProxyClassStreamName))
    return "nothing stored";
  return ProxyText(proxy.get());
}

void StoreProxy(std::string_view server) {
  auto proxy = VarnikClassRegistry().GetVarnikClass(kHTTP_ProxyConfigClassID)->CreateRoot();
  FillProxy(*proxy, server);
  ProxySettingsREGSave(*proxy);
}

// The stream of a system configuration whose proxy object is empty.
Bytes EmptySystemConfigStream() {
  TBytesBuilder expected;
  expected.Word16(0).Ascii("Varnik-SystemConfig").Byte(1).Byte(0);
  expected.Object(0, 1408, 1).Object(1, 863, 1).Object(1, kHTTP_ProxyConfigClassID, 0);
  return expected.Get();
}

// The message texts of the data file, and a temporary folder with its own settings file. Only
// this folder's classes are provided: the proxy settings (ID 743) stay the placeholder.
class VarnikApplicationTest : public TCoreClassesTest {
 protected:
  VarnikApplicationTest() : TCoreClassesTest(ProvideApplicationClasses) {}

  const TMessageTableGuard FMessages{TMessageSource::DataFile};
  const TTempFolder FTempFolder{"varnik-app"};
  const fs::path& FRoot = FTempFolder.Path();
  const TSettingsFileGuard FSettings{FRoot / "settings" / "settings.ini"};
};

// ---- Registration and structure ----

TEST_F(VarnikApplicationTest, ClassesAreRegisteredUnderTheirIDsAndTheProxyIsThePlaceholder) {
  struct Case {
    std::uint16_t ClassID;
    const TVarnikClass* Class;
  };
  const std::vector<Case> cases = {
      {863, &TGClass_User_Config::StaticVarnikClass()},
      {1064, &TGClass_SystemConfiguration::StaticVarnikClass()},
      {1065, &TGClass_VarnikApplication::StaticVarnikClass()},
      {1408, &TGClass_SystemConfig::StaticVarnikClass()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(c.ClassID), c.Class) << c.ClassID;
    EXPECT_EQ(c.Class->Name(), FindClassIdEntry(c.ClassID)->ClassName) << c.ClassID;
  }

  // The database list belongs to the database model: here its placeholder.
  EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(1067)->Name(), "TGClass_Databases");

  auto config = NewSystemConfig();
  const TG_Varnik* proxy = ProxyOf(*config);
  ASSERT_NE(proxy, nullptr);
  EXPECT_EQ(&proxy->VarnikClass(), VarnikClassRegistry().GetVarnikClass(kHTTP_ProxyConfigClassID));
  EXPECT_NE(dynamic_cast<const TG_PassThrough*>(proxy), nullptr);
  EXPECT_EQ(proxy->ClassName(), "TGClass_HTTP_ProxyConfig");
  EXPECT_EQ(proxy->Ident(), 1);
  EXPECT_EQ(proxy->SortID, 1);
  EXPECT_EQ(proxy->ParentVarnik, config->User_Config());
  EXPECT_EQ(config->User_Config()->ParentVarnik, config.get());
}

TEST_F(VarnikApplicationTest, ApplicationStreamHoldsTheDatabasesAndTheEmptyPlaceholder) {
  auto application = TG_Varnik::CreateRoot<TGClass_VarnikApplication>();
  ASSERT_NE(application->Databases(), nullptr);
  ASSERT_NE(application->SystemConfiguration(), nullptr);
  EXPECT_EQ(application->Databases()->Ident(), 1);
  EXPECT_EQ(application->SystemConfiguration()->Ident(), 2);
  EXPECT_EQ(application->Databases()->Count(), 0);
  EXPECT_EQ(application->SystemConfiguration()->Count(), 0);

  TVarnikStream stream;
  application->SaveVarnikClassToStream(stream);
  TBytesBuilder expected;
  expected.Object(0, 1065, 2).Object(1, 1067, 0).Object(2, 1064, 0);
  EXPECT_EQ(Bytes(stream.Data(), stream.Data() + stream.Size()), expected.Get());

  auto loaded = TG_Varnik::CreateRoot<TGClass_VarnikApplication>();
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->Count(), 2);
  EXPECT_NE(loaded->Databases(), nullptr);
  EXPECT_NE(loaded->SystemConfiguration(), nullptr);
}

TEST_F(VarnikApplicationTest, ProcessWideApplicationLivesFromCreateToFree) {
  EXPECT_EQ(VarnikApplication(), nullptr);
  CreateVarnikApplication();
  ASSERT_NE(VarnikApplication(), nullptr);
  EXPECT_NE(VarnikApplication()->Databases(), nullptr);
  FreeVarnikApplication();
  EXPECT_EQ(VarnikApplication(), nullptr);
  FreeVarnikApplication();  // a second stop is harmless
  EXPECT_EQ(VarnikApplication(), nullptr);
}

TEST_F(VarnikApplicationTest, UserInterfaceDataOfTheSettingsClasses) {
  const TResourceLanguage oldLanguage = CurrentUILanguage;
  auto config = NewSystemConfig();
  const TGClass_User_Config& user = *config->User_Config();
  struct Case {
    TResourceLanguage Language;
    std::string SystemConfigName;
    std::string UserConfigName;
  };
  const std::vector<Case> cases = {
      {gstr_german, "Einstellungen", "Benutzereinstellungen"},
      {gstr_english, "Preferences", "User settings"},
  };
  for (const Case& c : cases) {
    CurrentUILanguage = c.Language;
    EXPECT_EQ(config->UserClassName(), c.SystemConfigName);
    EXPECT_EQ(user.UserClassName(), c.UserConfigName);
  }
  CurrentUILanguage = oldLanguage;
  EXPECT_EQ(config->GetImageIndex(), 45);
  EXPECT_EQ(config->HelpClassID(), 11365);
  EXPECT_TRUE(config->GetTreeViewUI_NodeHasChildren());
  EXPECT_EQ(user.GetImageIndex(), 334);
  EXPECT_EQ(user.HelpClassID(), 6330);

  TSTMIdf idf;
  std::int16_t oldStreamClassID = -1;
  config->GetStmIdf(idf, oldStreamClassID);
  EXPECT_EQ(idf, *FindStreamIdentifier("Varnik-SystemConfig"));
  EXPECT_EQ(idf.STM_SVHi, 1);
  EXPECT_EQ(idf.STM_SVLo, 0);
  EXPECT_EQ(oldStreamClassID, 0);
}

// ---- Proxy settings kept out of the file ----

TEST_F(VarnikApplicationTest, SaveWritesTheFileWithoutProxySettingsAndKeepsThemElsewhere) {
  auto config = NewSystemConfig();
  FillProxy(*ProxyOf(*config), kProxyServer);
  const fs::path file = FRoot / "SystemConfig.sys";
  config->SaveToConfig(file.string());

  const Bytes written = FileBytes(file);
  EXPECT_EQ(written, EmptySystemConfigStream());
  EXPECT_FALSE(Contains(written, Utf16Bytes(kProxyServer)));
  EXPECT_FALSE(Contains(written, Utf16Bytes(kProxyPassword)));

  EXPECT_EQ(ProxyText(ProxyOf(*config)), FilledProxyText(kProxyServer)) << "restored in memory";
  EXPECT_EQ(StoredProxyText(), FilledProxyText(kProxyServer)) << "kept in the settings store";

  // A second save of the same object writes the same: the restored items are in memory again.
  config->SaveToConfig(file.string());
  EXPECT_EQ(FileBytes(file), written);
  EXPECT_EQ(ProxyText(ProxyOf(*config)), FilledProxyText(kProxyServer));
}

TEST_F(VarnikApplicationTest, EveryStreamOfTheDocumentLeavesTheProxyOut) {
  auto config = NewSystemConfig();
  FillProxy(*ProxyOf(*config), kProxyServer);
  TVarnikStream stream;
  config->SaveVarnikClassToStream(stream);
  EXPECT_EQ(Bytes(stream.Data(), stream.Data() + stream.Size()), EmptySystemConfigStream());
  EXPECT_EQ(ProxyText(ProxyOf(*config)), FilledProxyText(kProxyServer));

  // The user part alone is no document: it keeps its proxy object as it is.
  TVarnikStream userStream;
  config->User_Config()->SaveVarnikClassToStream(userStream);
  const Bytes userBytes(userStream.Data(), userStream.Data() + userStream.Size());
  EXPECT_TRUE(Contains(userBytes, Utf16Bytes(kProxyServer)));
}

TEST_F(VarnikApplicationTest, FailedSaveKeepsTheProxySettingsInMemory) {
  auto config = NewSystemConfig();
  FillProxy(*ProxyOf(*config), kProxyServer);

  // The file cannot be written: its folder does not exist.
  EXPECT_ANY_THROW(config->SaveToConfig((FRoot / "fehlt" / "SystemConfig.sys").string()));
  EXPECT_EQ(ProxyText(ProxyOf(*config)), FilledProxyText(kProxyServer));

  // The settings store cannot be written: nothing is freed, nothing is written.
  const fs::path settingsFolder = FRoot / "settings";
  fs::remove_all(settingsFolder);
  std::ofstream(settingsFolder) << "kein Ordner";
  const fs::path file = FRoot / "SystemConfig.sys";
  EXPECT_ANY_THROW(config->SaveToConfig(file.string()));
  EXPECT_EQ(ProxyText(ProxyOf(*config)), FilledProxyText(kProxyServer));
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(VarnikApplicationTest, LoadFromConfigTakesTheProxySettingsFromTheSettingsStore) {
  const fs::path file = FRoot / "SystemConfig.sys";
  const fs::path missing = FRoot / "Kein SystemConfig.sys";
  // A file of an older version that still carried proxy settings.
  auto older = NewSystemConfig();
  FillProxy(*ProxyOf(*older), "alt.example.org");
  auto olderFile = [&] {
    // The document's record around the stored user part (whose ident is 1).
    TVarnikStream user;
    {
      TSWriter writer(user);
      older->User_Config()->TGStore(writer);
    }
    TBytesBuilder bytes;
    bytes.Word16(0).Ascii("Varnik-SystemConfig").Byte(1).Byte(0).Object(0, 1408, 1);
    Bytes all = bytes.Get();
    all.insert(all.end(), user.Data(), user.Data() + user.Size());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(all.data()),
                                                static_cast<std::streamsize>(all.size()));
  };

  struct Case {
    std::string Label;
    bool WithFile;
    std::optional<std::string> StoredServer;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {"no file, settings stored", false, std::string(kProxyServer), FilledProxyText(kProxyServer)},
      {"no file, nothing stored", false, std::nullopt, "0"},
      {"file with proxy, settings stored", true, std::string(kProxyServer),
       FilledProxyText(kProxyServer)},
      {"file with proxy, nothing stored", true, std::nullopt, FilledProxyText("alt.example.org")},
  };
  for (const Case& c : cases) {
    fs::remove_all(FRoot / "settings");
    fs::remove(file);
    if (c.WithFile) olderFile();
    if (c.StoredServer) StoreProxy(*c.StoredServer);
    auto config = NewSystemConfig();
    config->LoadFromConfig((c.WithFile ? file : missing).string());
    ASSERT_NE(config->User_Config(), nullptr) << c.Label;
    EXPECT_EQ(ProxyText(ProxyOf(*config)), c.Expected) << c.Label;
  }
}

TEST_F(VarnikApplicationTest, LoadFromConfigRaisesForAFileOfAnotherKind) {
  const fs::path file = FRoot / "SystemConfig.sys";
  TBytesBuilder bytes;
  bytes.Word16(0).Ascii("Varnik-SolutionDesign").Byte(2).Byte(0).Object(0, 1408, 0);
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.Get().data()),
             static_cast<std::streamsize>(bytes.Get().size()));
  auto config = NewSystemConfig();
  EXPECT_ANY_THROW(config->LoadFromConfig(file.string()));
}

// ---- The file of the application configuration ----

TEST_F(VarnikApplicationTest, ConfigurationNamesTheFileInItsConfigFolder) {
  auto config = NewSystemConfig();
  FillProxy(*ProxyOf(*config), kProxyServer);
  ASSERT_EQ(VarnikConfig(), nullptr);
  EXPECT_THROW(config->SaveToConfig(), std::logic_error);
  EXPECT_NO_THROW(config->LoadFromConfig());

  const LocaleSettings oldLocale = CurrentLocaleSettings();
  const std::string oldModelFolder = ProgramDataFolder();
  const fs::path dataFolder = FRoot / "Daten Süd";
  // Spelt otherwise than the configuration names it: found ignoring case.
  fs::create_directories(dataFolder / "config");
  StartVarnikConfig(dataFolder.string());
  config->SaveToConfig();
  EXPECT_EQ(FileBytes(dataFolder / "config" / "SystemConfig.sys"), EmptySystemConfigStream());

  StoreProxy("neu.example.org");
  auto loaded = NewSystemConfig();
  loaded->LoadFromConfig();
  EXPECT_EQ(ProxyText(ProxyOf(*loaded)), FilledProxyText("neu.example.org"));
  StopVarnikConfig();

  InstallLocaleSettings(oldLocale);
  InitProgramDateFormat();
  SetProgramDataFolder(oldModelFolder);
}

}  // namespace
}  // namespace varnik
