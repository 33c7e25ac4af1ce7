// Plugin configurations and "plugins.cfg", and the catalogue against an HTTPS server on
// loopback: configurations, pictures, the version check, and the installation that writes
// nothing unless the package and its configuration carry valid signatures.
#include "core/app/Plugins.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/tests/HttpsTestSupport.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/StreamHeaderChecks.h"
#include "core/tests/support/TestSupport.h"
#include "core/tests/support/ZipArchiveBytes.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using httptest::HttpAnswer;
using httptest::TLoopbackHttpsServer;
using httptest::TPrivateSettings;
using httptest::TRecordedRequest;
using httptest::TSigningKey;

// The GUIDs key the catalogue rows, form part of the paths the loopback server answers, and name
// the plugin's folder below PLUGIN. A test that uses one value throughout therefore ties the row,
// the published files and the installed item together.
constexpr const char* kGUID = "0A1B2C3D-4E5F-6789-ABCD-EF0123456789";
constexpr const char* kOtherGUID = "11111111-2222-3333-4444-555555555555";

std::string TextOf(const std::vector<std::uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Both texts are stored under gstr_english, the language FMessages selects, and the description is
// derived from the name: "Katalog" gives "Katalog beschreibt sich". The result has no parent.
// Callers save it to text or pass get() to AddClassCopyToCollection, which makes its own copy, so
// a temporary may end with the statement.
std::unique_ptr<TGClass_PluginConfiguration> NewConfiguration(const std::string& guid, const std::string& version,
                                                              const std::string& name) {
  auto configuration = TG_Varnik::CreateRoot<TGClass_PluginConfiguration>();
  configuration->SetPluginGUID(guid);
  configuration->SetPluginVersion(version);
  configuration->GetDisplayNameLocalizeStrings()->SetString(gstr_english, name);
  configuration->GetDescriptionLocalizeStrings()->SetString(gstr_english, name + " beschreibt sich");
  configuration->SetDLLFile("C:\\Plugins\\" + name + ".dll");
  return configuration;
}

// Each test gets private settings, a signing key, an HTTPS server and a started configuration
// pointing at both. The usual path is Publish, then Catalogue to fetch the configurations for the
// given rows, then SelectRow, then the call under test, which works on the table's current row.
class PluginsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreClassesOnce();
    fs::create_directories(DataFolder());
    // The configuration has to be started before the next two lines, because System() reaches its
    // settings through VarnikConfig(). Tests that change the catalogue address or key later go the
    // same way.
    StartVarnikConfig(DataFolder().string() + "/");
    System()->PluginCatalogURL = FServer.BaseURL() + "/plugins/";
    System()->PluginCatalogKey = FKey.PublicKeyFile();
  }
  // FOldProgramData was read while the fixture was constructed, before SetUp ran, so this puts
  // back the folder that was in force before the test.
  void TearDown() override {
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramData);
  }

  fs::path DataFolder() const { return FSettings.Folder() / "data"; }
  fs::path PluginFolder(const std::string& guid = kGUID) const { return DataFolder() / "PLUGIN" / guid; }
  fs::path ContainerFile() const { return DataFolder() / "CONFIG" / "plugins.cfg"; }
  // The pointer belongs to the running configuration and is of use only between SetUp and
  // TearDown. It is not const, since tests switch the address and the key through it.
  TGClass_VarnikConfigSystem* System() const { return VarnikConfig()->ConfigSystem(); }

  // The server's certificate file is set on each container separately. A container made without
  // this helper would lack it when fetching over HTTPS from the loopback server.
  std::unique_ptr<TGClass_PluginContainer> NewContainer() {
    auto container = TG_Varnik::CreateRoot<TGClass_PluginContainer>();
    container->HTTPOptions.TrustedCertificatesFile = FServer.CertificateFile();
    return container;
  }

  // The answer is the complete HTTP response, status line and headers included, which lets a test
  // serve a redirect. Serving a path again replaces the earlier answer, so a test can publish
  // everything and then spoil one file. The lock is shared with Answer, which the server calls.
  void Serve(const std::string& path, std::string answer) {
    const std::lock_guard lock(FMutex);
    FAnswers["/plugins/" + path] = std::move(answer);
  }
  void ServeBody(const std::string& path, const std::string& body) { Serve(path, HttpAnswer(200, "OK", body)); }
  // The configuration and package of a plugin with their signatures.
  void Publish(const std::string& guid, const std::string& version, const std::string& name,
               const std::vector<TEntryPlan>& entries) {
    // The text is saved once and used for both the body and the signature, because a signature
    // holds only for exactly the bytes that are served. The package below is handled the same way.
    const std::string config = NewConfiguration(guid, version, name)->SaveToClassJSONString();
    ServeBody(guid + "/config.json", config);
    ServeBody(guid + "/config.json.sig", FKey.Sign(config));
    const std::string package = TextOf(MakeArchive(entries));
    ServeBody(guid + "/plugin.zip", package);
    ServeBody(guid + "/plugin.zip.sig", FKey.Sign(package));
  }
  // Looks up the request target as a whole, such as "/plugins/" plus the GUID and "/config.json".
  // What a test has not published gets a 404, so leaving something out is enough to make its fetch
  // fail.
  std::string Answer(const TRecordedRequest& request) {
    const std::lock_guard lock(FMutex);
    const std::string target = request.Target();
    const auto it = FAnswers.find(target);
    return it != FAnswers.end() ? it->second : HttpAnswer(404, "Not Found", "fehlt");
  }
  // A container with the catalogue rows and their configurations fetched.
  std::unique_ptr<TGClass_PluginContainer> Catalogue(std::initializer_list<const char*> guids) {
    auto container = NewContainer();
    // The fields are GUID, name and description in that order. The rows must be in the table
    // before PrepareOnlineConfigs runs, as it fetches for the rows it finds.
    for (const char* guid : guids) container->MemTable().AppendRecord({TVarValue(guid), TVarValue(""), TVarValue("")});
    container->PrepareOnlineConfigs();
    return container;
  }
  // The early return is what selects: it leaves the table's cursor on the matching row, which
  // CheckCurrentPluginConfig and InstallOnlinePlugin then use, as they take no row argument.
  // Without a match the cursor stands at the end and the test is marked failed but goes on.
  static void SelectRow(TGClass_PluginContainer& container, const std::string& guid) {
    TVarnikMemTable& table = container.MemTable();
    for (table.First(); !table.Eof(); table.Next())
      if (table.FieldValue("PluginGUID").AsString() == guid) return;
    ADD_FAILURE() << "no row " << guid;
  }

  // The order of these members matters. The key and the server are initialised with the folder of
  // FSettings, so it has to be declared before them.
  TPrivateSettings FSettings;
  TSigningKey FKey{FSettings.Folder() / "catalogue-key.pem"};
  std::mutex FMutex;
  std::map<std::string, std::string> FAnswers;
  // Declared after the mutex and the answers its callback uses, so the server is built after them
  // and destroyed before them. Moved further up, it could call Answer on members that do not exist
  // yet or any more.
  TLoopbackHttpsServer FServer{FSettings.Folder(), [this](const TRecordedRequest& r) { return Answer(r); }};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FOldProgramData = ProgramDataFolder();
};

// ---- Configurations ----

TEST_F(PluginsTest, NewConfigurationsAndTheirNames) {
  auto configuration = TG_Varnik::CreateRoot<TGClass_PluginConfiguration>();
  EXPECT_EQ(configuration->GetPluginType(), pt_VarnikMonitored);
  EXPECT_EQ(configuration->PluginVersion(), "1.0");
  EXPECT_EQ(configuration->RequiredVarnikVersion(), "9.0");
  EXPECT_TRUE(configuration->Active());
  EXPECT_FALSE(configuration->OfficialVarnikPlugin());
  EXPECT_TRUE(IsPluginGUIDText(configuration->PluginGUID())) << configuration->PluginGUID();
  // A second fresh configuration must get a different GUID, which shows that the default is
  // generated for each object and is no constant.
  EXPECT_NE(TG_Varnik::CreateRoot<TGClass_PluginConfiguration>()->PluginGUID(), configuration->PluginGUID());
  EXPECT_EQ(configuration->GetUserClassName(), "untitled");
  configuration->GetDisplayNameLocalizeStrings()->SetString(gstr_english, "Bohrprofil");
  EXPECT_EQ(configuration->GetUserClassName(), "Bohrprofil");
  EXPECT_EQ(configuration->ImageIndex, -1);

  const TGClass_PluginNode* node = configuration->GetPluginNode();
  EXPECT_EQ(node->GetUserClassName(), "Display conditions");
  EXPECT_TRUE(node->Flag(TGClass_PluginNode::AllowOpenMethodsIdent));
  EXPECT_TRUE(node->Flag(TGClass_PluginNode::AvailableOnDatabaseIdent));
  for (const std::int32_t ident : {4, 5, 6, 7, 8, 9, 11}) EXPECT_FALSE(node->Flag(ident)) << ident;
  EXPECT_EQ(node->GetDBNodeState(), pns_both);
  EXPECT_EQ(node->GetProjectNodeState(), pns_both);
  EXPECT_FALSE(configuration->GetUserRestrictions()->RestrictionsEnabled());

  configuration->GetPluginNode()->SetFlag(TGClass_PluginNode::AvailableOnMESPointIdent, true);
  configuration->GetPluginNode()->SetProjectNodeState(pns_closed);
  configuration->SetPluginType(pt_ExePlugin);
  configuration->ImageIndex = 7;
  // The record draws on two objects: type, name and picture index come from the configuration, the
  // availability flags and node states from its node. AvailableOnDatabase is true and
  // AvailableOnProject false although neither was set here, so the node's defaults are carried
  // over as well.
  const TMethodPluginRecord record = PluginMethodRecordOf(*configuration);
  EXPECT_EQ(record.PluginType, pt_ExePlugin);
  EXPECT_EQ(record.DisplayName, "Bohrprofil");
  EXPECT_EQ(record.ImageIndex, 7);
  EXPECT_TRUE(record.AvailableOnDatabase);
  EXPECT_FALSE(record.AvailableOnProject);
  EXPECT_TRUE(record.AvailableOnMESPoint);
  EXPECT_EQ(record.ProjectNodeState, pns_closed);

  // A duplicate is a plugin of its own.
  auto list = TG_Varnik::CreateRoot<TGClass_PluginConfigurations>();
  TGClass_PluginConfiguration* original = list->AddConfiguration();
  original->SetOfficialVarnikPlugin(true);
  auto* copy = static_cast<TGClass_PluginConfiguration*>(list->AddClassCopyToCollection(original));
  // The plain copy still has the original's GUID, which the version check below needs to match an
  // installed copy with its row. Only this call turns the copy into a separate plugin, with a new
  // GUID and without the official mark.
  copy->AfterUserDuplicateCollectionItem(original);
  EXPECT_NE(copy->PluginGUID(), original->PluginGUID());
  EXPECT_TRUE(IsPluginGUIDText(copy->PluginGUID()));
  EXPECT_FALSE(copy->OfficialVarnikPlugin());
  EXPECT_EQ(list->GetUserClassName(), "Installed plugins");
  EXPECT_EQ(NewContainer()->GetUserClassName(), "Configure Plugins");
  ExpectRealClassesNameTheirItems(
      {"TGClass_PluginNode", "TGClass_PluginConfiguration", "TGClass_PluginConfigurations", "TGClass_PluginContainer"},
      {}, true);
}

TEST_F(PluginsTest, SettingValidNeedsTheFileAndForComponentsBothIdentifiers) {
  const fs::path file = DataFolder() / "plugin.dll";
  PutFileText(file, "x");
  struct TCase {
    TPluginType Type;
    bool FileExists;
    const char* ASMID;
    const char* ProgID;
    bool Expected;
  };
  // Each rule has a row that breaks it alone: "a" without a ProgID, "p" without an ASMID, and both
  // identifiers without the file. The pt_ExePlugin row passes with both identifiers empty because
  // the file is enough for it.
  for (const TCase& c : {TCase{pt_VarnikMonitored, true, "a", "p", true}, TCase{pt_VarnikMonitored, true, "a", "", false},
                         TCase{pt_WPF, true, "", "p", false}, TCase{pt_WPF, false, "a", "p", false},
                         TCase{pt_ExePlugin, true, "", "", true}, TCase{pt_ServerPlugin, false, "", "", false}}) {
    SCOPED_TRACE(std::to_string(c.Type) + (c.FileExists ? " file" : " no file") + c.ASMID + c.ProgID);
    auto configuration = TG_Varnik::CreateRoot<TGClass_PluginConfiguration>();
    configuration->SetPluginType(c.Type);
    configuration->SetDLLFile(c.FileExists ? file.string() : (DataFolder() / "fehlt.dll").string());
    configuration->SetASMID(c.ASMID);
    configuration->SetProgID(c.ProgID);
    EXPECT_EQ(configuration->GetSettingValid(), c.Expected);
  }
}

TEST_F(PluginsTest, PluginsCfgRoundTripsAndItsHeaderIsChecked) {
  auto container = NewContainer();
  // Nothing has been saved yet, and a configuration file that does not exist is reported by the
  // return value, not by an exception.
  EXPECT_FALSE(container->InitFromConfig());
  container->GetPluginConfigurations()->AddClassCopyToCollection(NewConfiguration(kGUID, "2.1", "Erste").get());
  container->GetPluginConfigurations()->AddClassCopyToCollection(NewConfiguration(kOtherGUID, "1.0", "Zweite").get());
  container->SaveToConfig();
  ASSERT_TRUE(fs::exists(ContainerFile()));
  // The file must be alone in its folder after saving, so a temporary file left behind would fail
  // here.
  EXPECT_EQ(FolderContent(ContainerFile().parent_path()), std::set<std::string>{"plugins.cfg"});

  auto loaded = NewContainer();
  ASSERT_TRUE(loaded->InitFromConfig());
  ASSERT_EQ(loaded->GetPluginConfigurations()->Count(), 2);
  EXPECT_EQ(loaded->GetPluginConfigurations()->Configuration(1)->GetDisplayName(), "Zweite");
  EXPECT_EQ(loaded->GetPluginConfigurations()->Configuration(0)->PluginVersion(), "2.1");
  // The accessors above look at a few values only. Comparing the saved bytes of both containers
  // also catches an item that was lost or altered on the way through the file.
  TVarnikStream first;
  container->SaveVarnikClassToStream(first);
  TVarnikStream second;
  loaded->SaveVarnikClassToStream(second);
  EXPECT_EQ(second.Bytes(), first.Bytes());
  // The callback puts the bytes it is given into plugins.cfg and loads them with a fresh
  // container, so the header is checked along the same path as a real start from the file.
  ExpectStreamHeaderRefusals(first.Bytes(), "Varnik Plugin Container Config", [&](const std::vector<std::uint8_t>& bytes) {
    PutFileBytes(ContainerFile(), bytes);
    NewContainer()->InitFromConfig();
  });
}

// ---- Catalogue ----

TEST_F(PluginsTest, TheCatalogueFillsRowsAndPicturesOnlyFromSuccessfulFetches) {
  Publish(kGUID, "2.0", "Katalog", {{"a.txt", "A"}});
  // The eight bytes of the PNG signature followed by plain text count as a picture, while the
  // other GUID's body, which lacks them, adds nothing to the image list. The length is given
  // explicitly so that exactly these eight bytes are taken.
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "bild";
  ServeBody(std::string(kGUID) + ".png", png);
  ServeBody(std::string(kOtherGUID) + ".png", "kein Bild");
  auto container = NewContainer();
  TVarnikMemTable& table = container->MemTable();
  // The first row's old name has to give way to the fetched one. The second GUID has a picture
  // address but no published configuration, so its fetch ends in a 404 and both of its texts must
  // stay.
  table.AppendRecord({TVarValue(kGUID), TVarValue("alt"), TVarValue("")});
  table.AppendRecord({TVarValue(kOtherGUID), TVarValue("bleibt"), TVarValue("auch")});
  container->PrepareOnlineConfigs();
  container->PrepareImages();
  ASSERT_EQ(container->OnlineConfigs()->Count(), 1);
  table.First();
  EXPECT_EQ(table.FieldValue("Name").AsString(), "Katalog");
  EXPECT_EQ(table.FieldValue("Description").AsString(), "Katalog beschreibt sich");
  table.Next();
  EXPECT_EQ(table.FieldValue("Name").AsString(), "bleibt");
  EXPECT_EQ(table.FieldValue("Description").AsString(), "auch");
  ASSERT_EQ(container->ImageList().size(), 1u);
  EXPECT_EQ(TextOf(container->ImageList()[0].PNG), png);
  EXPECT_EQ(container->ImageList()[0].TransparentColor, 0xFFFFFFu);

  // Without an HTTPS base address nothing is fetched.
  FServer.ClearRequests();
  // The server's list of requests was emptied just before. Neither the http address nor the empty
  // one below may add a request to it.
  System()->PluginCatalogURL = "http://127.0.0.1:1/plugins/";
  auto plain = Catalogue({kGUID});
  plain->PrepareImages();
  System()->PluginCatalogURL = "";
  Catalogue({kGUID})->PrepareImages();
  EXPECT_TRUE(FServer.Requests().empty());
}

TEST_F(PluginsTest, CheckCurrentPluginConfigComparesInstalledAgainstCatalogueVersions) {
  struct TCase {
    const char* Installed;  // nullptr: not installed
    const char* Catalogue;
    bool Outdated;
  };
  // Versions are compared part by part as numbers: 2.10 is newer than 2.9 because 10 exceeds 9,
  // though as text it would sort first. A catalogue version that goes on only in a third part,
  // 2.0.1 against 2, does not count as newer.
  for (const TCase& c : {TCase{"2.10", "2.9", false}, TCase{"2.9", "2.10", true}, TCase{"2", "2.0.1", false},
                         TCase{"1.0", "1.0", false}, TCase{nullptr, "3.0", false}}) {
    SCOPED_TRACE(std::string(c.Installed ? c.Installed : "-") + " " + c.Catalogue);
    Publish(kGUID, c.Catalogue, "Plugin", {{"a.txt", "A"}});
    auto container = Catalogue({kGUID});
    if (c.Installed != nullptr)
      container->GetPluginConfigurations()->AddClassCopyToCollection(NewConfiguration(kGUID, c.Installed, "P").get());
    SelectRow(*container, kGUID);
    // Both flags start at the opposite of what some case expects. An installed plugin needs true
    // written to the first, and a plugin that is not installed needs false written to the second.
    bool installed = false;
    bool outdated = true;
    container->CheckCurrentPluginConfig(installed, outdated);
    EXPECT_EQ(installed, c.Installed != nullptr);
    EXPECT_EQ(outdated, c.Outdated);
  }
}

// ---- Installation ----

TEST_F(PluginsTest, InstallationUnpacksAndAReinstallReplacesTheSameItem) {
  Publish(kGUID, "1.0", "Neu", {{"plugin.dll", "v1"}, {"lib/helper.dll", "h1"}});
  auto container = Catalogue({kGUID});
  SelectRow(*container, kGUID);
  ASSERT_TRUE(container->InstallOnlinePlugin());
  EXPECT_EQ(FileText(PluginFolder() / "plugin.dll"), "v1");
  EXPECT_EQ(FileText(PluginFolder() / "lib" / "helper.dll"), "h1");
  EXPECT_EQ(FolderContent(DataFolder() / "PLUGIN"), std::set<std::string>{kGUID}) << "no staging folder is left";
  // The test never calls SaveToConfig, so what a new container reads here was written by the
  // installation itself. The published configuration does not carry the official mark either;
  // installing sets it.
  auto saved = NewContainer();
  ASSERT_TRUE(saved->InitFromConfig());
  ASSERT_EQ(saved->GetPluginConfigurations()->Count(), 1);
  EXPECT_TRUE(saved->GetPluginConfigurations()->Configuration(0)->OfficialVarnikPlugin());
  EXPECT_EQ(saved->GetPluginConfigurations()->Configuration(0)->GetDisplayName(), "Neu");

  // The plugin keeps its own data; the package's files are replaced.
  PutFileText(PluginFolder() / "data.db", "eigene Daten");
  Publish(kGUID, "1.1", "Neuer", {{"plugin.dll", "v2"}});
  // A new container is needed because the first one still holds the fetched 1.0 configuration.
  // InitFromConfig then loads the installed item, which makes the next installation a replacement.
  auto again = Catalogue({kGUID});
  ASSERT_TRUE(again->InitFromConfig());
  // The address is kept to show that the installed item is updated in place. Pointers to it stay
  // valid across a reinstallation and read 1.1 afterwards.
  TGClass_PluginConfiguration* before = again->GetPluginConfigurations()->Configuration(0);
  SelectRow(*again, kGUID);
  ASSERT_TRUE(again->InstallOnlinePlugin());
  ASSERT_EQ(again->GetPluginConfigurations()->Count(), 1);
  EXPECT_EQ(again->GetPluginConfigurations()->Configuration(0), before) << "the same item";
  EXPECT_EQ(before->PluginVersion(), "1.1");
  EXPECT_EQ(before->GetDisplayName(), "Neuer");
  EXPECT_EQ(FileText(PluginFolder() / "plugin.dll"), "v2");
  // This file is not in the 1.1 package and is still there. Unpacking lays the package over the
  // folder and does not clear it first.
  EXPECT_EQ(FileText(PluginFolder() / "lib" / "helper.dll"), "h1");
  EXPECT_EQ(FileText(PluginFolder() / "data.db"), "eigene Daten");
  EXPECT_EQ(FolderContent(DataFolder() / "PLUGIN"), std::set<std::string>{kGUID});
}

TEST_F(PluginsTest, ARefusedPackageLeavesTheFolderAndTheConfigurationAsTheyWere) {
  const std::string guid = kGUID;
  // The plain server hands out the very package whose signature the catalogue publishes: only
  // the HTTPS rule refuses it.
  std::string plainPackage;
  // The callback captures plainPackage by reference, so the server hands out whatever the redirect
  // case has assigned by the time of the request.
  httptest::TLoopbackHttpServer plain([&](const TRecordedRequest&) { return HttpAnswer(200, "OK", plainPackage); });
  struct TCase {
    const char* Name;
    std::function<void()> Change;
  };
  const std::vector<TCase> cases = {
      {"package signature wrong", [&] { ServeBody(guid + "/plugin.zip.sig", FKey.Sign("something else")); }},
      {"configuration signature wrong", [&] { ServeBody(guid + "/config.json.sig", FKey.Sign("{}")); }},
      {"package signature missing", [&] { Serve(guid + "/plugin.zip.sig", HttpAnswer(404, "Not Found", "")); }},
      {"entry leaving the folder",
       [&] {
         // The signature is valid for this archive, so only the entry name can cause the refusal.
         // The harmless gut.dll comes first to show that nothing of a partly acceptable package
         // stays behind.
         const std::string package = TextOf(MakeArchive({{"gut.dll", "g"}, {"../x", "böse"}}));
         ServeBody(guid + "/plugin.zip", package);
         ServeBody(guid + "/plugin.zip.sig", FKey.Sign(package));
       }},
      {"package too large",
       [&] {
         const std::string package = TextOf(MakeArchive({{"gross.dll", std::string(9000, 'x')}}));
         // The 70000 zero bytes alone exceed the limit of 65536 set below, however small the
         // archive gets. The signature covers the padded bytes too, which leaves the size as the
         // reason to refuse.
         ServeBody(guid + "/plugin.zip", package + std::string(70000, '\0'));
         ServeBody(guid + "/plugin.zip.sig", FKey.Sign(package + std::string(70000, '\0')));
       }},
      {"redirect to http",
       [&] {
         plainPackage = TextOf(MakeArchive({{"alt.dll", "über http"}}));
         ServeBody(guid + "/plugin.zip.sig", FKey.Sign(plainPackage));
         Serve(guid + "/plugin.zip", "HTTP/1.1 302 Found\r\nLocation: " + plain.BaseURL() +
                                         "/plugin.zip\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    fs::remove_all(DataFolder() / "PLUGIN");
    PutFileText(PluginFolder() / "alt.dll", "alt");
    auto installed = NewContainer();
    installed->GetPluginConfigurations()->AddClassCopyToCollection(NewConfiguration(kGUID, "1.0", "Alt").get());
    installed->SaveToConfig();
    const std::vector<std::uint8_t> configBefore = FileBytes(ContainerFile());
    Publish(kGUID, "2.0", "Neu", {{"alt.dll", "neu"}, {"neu.dll", "neu"}});
    // The change has to follow Publish, which would overwrite it with valid files, and precede
    // Catalogue, which already fetches the configuration.
    c.Change();

    auto container = Catalogue({kGUID});
    container->Limits.Package = 65536;
    ASSERT_TRUE(container->InitFromConfig());
    SelectRow(*container, kGUID);
    EXPECT_FALSE(container->InstallOnlinePlugin());
    EXPECT_EQ(FolderContent(DataFolder() / "PLUGIN"), std::set<std::string>{kGUID});
    EXPECT_EQ(FolderContent(PluginFolder()), std::set<std::string>{"alt.dll"});
    EXPECT_EQ(FileText(PluginFolder() / "alt.dll"), "alt");
    // Seen from a folder directly below PLUGIN, the entry "../x" would end up here.
    EXPECT_FALSE(fs::exists(DataFolder() / "PLUGIN" / "x"));
    EXPECT_EQ(FileBytes(ContainerFile()), configBefore);
    // The item in memory must be as untouched as the file: a refused installation may not leave
    // version 2.0 in the container.
    EXPECT_EQ(container->GetPluginConfigurations()->Configuration(0)->PluginVersion(), "1.0");
  }
}

TEST_F(PluginsTest, InstallationNeedsAKeyAGUIDAndACatalogueConfiguration) {
  Publish(kGUID, "1.0", "Neu", {{"plugin.dll", "v1"}});
  auto container = Catalogue({kGUID, "../../etc"});
  // Building the catalogue has already sent requests. They are dropped so that the checks below
  // see only what InstallOnlinePlugin sends.
  FServer.ClearRequests();
  System()->PluginCatalogKey = "";
  SelectRow(*container, kGUID);
  EXPECT_FALSE(container->InstallOnlinePlugin());
  EXPECT_TRUE(FServer.Requests().empty()) << "no download without a key";
  // The key is put back so that the next refusal can only come from the row's text, which is no
  // GUID and would lead out of PLUGIN if used as a folder name.
  System()->PluginCatalogKey = FKey.PublicKeyFile();

  SelectRow(*container, "../../etc");
  EXPECT_FALSE(container->InstallOnlinePlugin());
  EXPECT_TRUE(FServer.Requests().empty());

  // The GUID is well formed, but nothing is published for it. This case raises an error that names
  // the GUID, whereas the two refusals above return false.
  auto missing = Catalogue({kOtherGUID});
  SelectRow(*missing, kOtherGUID);
  const EVarnikError error = RaisedError([&] { missing->InstallOnlinePlugin(); });
  EXPECT_EQ(error.GDError(), kMsgPluginConfigurationMissing);
  EXPECT_NE(std::string(error.what()).find(kOtherGUID), std::string::npos);
  // Checked once at the end for all three attempts: none of them may have created the plugin
  // folder or plugins.cfg.
  EXPECT_FALSE(fs::exists(DataFolder() / "PLUGIN"));
  EXPECT_FALSE(fs::exists(ContainerFile()));
}

}  // namespace
}  // namespace varnik
