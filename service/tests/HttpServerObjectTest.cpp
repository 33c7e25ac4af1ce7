// The HTTP server object, its configuration's defaults and run-time objects, the recording of
// HTTP errors, the web cache settings and the administration handler.
#include "service/HttpServerObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/UsersAndGroups.h"
#include "core/util/Messages.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/text/Identifiers.h"
#include "database/DatabaseClasses.h"
#include "service/ErrorStack.h"
#include "service/RequestHistory.h"
#include "service/VarnikServiceCore.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// Handed to RegisterCoreClassesOnce by the fixture's constructor, so one function pointer brings
// in the database, service core and HTTP server classes, in that order.
void ProvideServiceTestClasses() {
  ProvideDatabaseClasses();
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
}

// Gives each test a temporary folder and a fresh server object that logs into it. Tests that need
// the service core create it themselves, and the destructor takes it down.
class HttpServerObjectTest : public TTempFolderTest {
 protected:
  HttpServerObjectTest() : TTempFolderTest("httpserver") {
    // Registration stands before CreateRoot so that the server object and its children are created
    // with their classes already known.
    RegisterCoreClassesOnce(&ProvideServiceTestClasses);
    FServer = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
    // Pointing the log at the temporary folder lets LogLines read it by its bare name and gives
    // LogFileFolderOK an existing folder.
    Config().SetLogFileFolder(Folder().string());
  }
  // Resets what outlives a test: the service core and the configuration folder. It also runs for
  // tests that created no service or have already freed it, so both calls must accept that.
  // FServer is a member and still exists while this body runs.
  ~HttpServerObjectTest() override {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
  }

  // The service core object, whose critical-error handling posts smc_StopHTTP first: AOnStop
  // runs there.
  static void CreateServiceStoppingWith(std::function<void()> AOnStop) {
    // The function is captured by value because the message handler outlives this helper. Other
    // message codes are dropped, so a counter in AOnStop counts stop messages alone.
    CreateVarnikService([AOnStop](TServiceMessageCode code) {
      if (code == smc_StopHTTP) AOnStop();
    });
  }

  // Both accessors return references into the tree owned by FServer, so they are valid only while
  // FServer lives. Changes made through them act on the server under test.
  TGClass_HTTP_ServerConfig& Config() const { return *FServer->ServerConfig(); }
  TGClass_HTTP_Admin& Admin() const { return *Config().Admin(); }
  // Reads the file anew on each call and returns copies. A call from inside a stop handler
  // therefore sees the log as it stands at that moment.
  std::vector<std::string> LogLines() const {
    TStringList lines;
    lines.SetText(ReadBytes("VarnikService.log"));
    std::vector<std::string> result;
    for (int i = 0; i < lines.Count(); ++i) result.push_back(lines[i]);
    return result;
  }

  // Declared before FServer, so the English messages are in place before the server is created and
  // stay until it is gone. The expected texts, such as "HTTP server module", depend on this.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_HTTP_Server> FServer;
};

TEST_F(HttpServerObjectTest, ConfigurationDefaultsWithoutAFile) {
  // A configuration of its own is needed here, because the fixture's one already has its log
  // folder changed from the empty default.
  const auto config = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
  EXPECT_EQ(config->Port(), 80u);
  EXPECT_EQ(config->ServerLanguageID(), gstr_english);
  EXPECT_TRUE(config->UseAuthentication());
  EXPECT_FALSE(config->AllowHTTPAdmin());
  EXPECT_EQ(config->MainPageTitle(), "Varnik Server");
  EXPECT_EQ(config->LogFileFolder(), "");
  // The two lengths tell the two forms apart: 32 hex digits and 4 hyphens make 36 characters for
  // the key, and the braces around the GUID make it 38. IsGUIDText accepts both.
  EXPECT_EQ(config->GUID().size(), 38u);
  EXPECT_TRUE(IsGUIDText(config->GUID()));
  EXPECT_EQ(config->GetGUID(), config->GUID());
  EXPECT_EQ(config->JWTKey().size(), 36u);
  EXPECT_TRUE(IsGUIDText(config->JWTKey()));
  // A second configuration must get a different key, which rules out a constant default.
  EXPECT_NE(config->JWTKey(), TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>()->JWTKey());
  ASSERT_NE(config->Admin(), nullptr);
  EXPECT_EQ(config->Admin()->AdminUserName(), "Administrator");
  EXPECT_EQ(config->Admin()->AdminPassword(), "");
  EXPECT_EQ(config->UserClassName(), "Preferences");
}

// Round trip through a memory stream. The values set differ from their defaults (8080 against 80,
// false against true), so an item missing from the stream would show up as a default after
// loading.
TEST_F(HttpServerObjectTest, LoadedConfigurationKeepsItsKeyAndGUID) {
  Config().SetPort(8080);
  Config().SetServerLanguageID(gstr_german);
  Config().SetUseAuthentication(false);
  Admin().SetAdminPassword("Kennwort-ä");
  TVarnikStream stream;
  FServer->SaveVarnikClassToStream(stream);
  // Saving leaves the position behind the written data, and loading has to start at the beginning.
  stream.SetPosition(0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
  loaded->LoadVarnikClassFromStream(stream);
  const TGClass_HTTP_ServerConfig& config = *loaded->ServerConfig();
  EXPECT_EQ(config.Port(), 8080u);
  EXPECT_EQ(config.ServerLanguageID(), gstr_german);
  EXPECT_FALSE(config.UseAuthentication());
  // The loaded server was created with a key and GUID of its own, so equality here proves that
  // loading replaces them with the stored ones.
  EXPECT_EQ(config.JWTKey(), Config().JWTKey());
  EXPECT_EQ(config.GUID(), Config().GUID());
  EXPECT_EQ(config.Admin()->AdminPassword(), "Kennwort-ä");
}

TEST_F(HttpServerObjectTest, ServerHoldsItsItemsAndRuntime) {
  EXPECT_EQ(FServer->UserClassName(), "HTTP server module");
  ASSERT_NE(FServer->ServerErrorStack(), nullptr);
  ASSERT_NE(FServer->RequestManager(), nullptr);
  // Here and below, the registered class number identifies the concrete class behind a general
  // pointer.
  EXPECT_EQ(FServer->RequestManager()->GetVarnikClassRegGUID(), 1229);
  ASSERT_NE(FServer->HTMLBuilder(), nullptr);
  EXPECT_EQ(FServer->HTMLBuilder()->GetVarnikClassRegGUID(), 1343);
  ASSERT_NE(Config().ConfigWebSites(), nullptr);
  EXPECT_EQ(Config().ConfigWebSites()->GetVarnikClassRegGUID(), 1213);
  ASSERT_NE(Config().JScriptSettings(), nullptr);
  EXPECT_EQ(Config().JScriptSettings()->GetVarnikClassRegGUID(), 1342);
  ASSERT_NE(FServer->RequestHistory(), nullptr);
  EXPECT_TRUE(FServer->LogFileFolderOK());
  // This folder is never created. The second check shows that the answer follows the current
  // setting and is not remembered from the call before.
  Config().SetLogFileFolder(PathOf("fehlt"));
  EXPECT_FALSE(FServer->LogFileFolderOK());
}

TEST_F(HttpServerObjectTest, TheConfigurationShowsItsChildrenInOrder) {
  // Builds a new view on each call, since the children are chosen when the tree is added. The
  // collected pointers refer to the configuration's own objects and stay valid after the view is
  // gone.
  const auto children = [this] {
    THeadlessTreeView view;
    Config().TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
    std::vector<const TG_Varnik*> shown;
    for (const auto& node : view.Root(0)->Children()) shown.push_back(node->Data.Varnik());
    return shown;
  };
  // The web sites and script settings come first, then the administration object if asked for. The
  // templates and publisher follow if they exist, so the list fits either state.
  const auto expected = [this](bool admin) {
    std::vector<const TG_Varnik*> list{Config().ConfigWebSites(), Config().JScriptSettings()};
    if (admin) list.push_back(Config().Admin());
    for (const TG_Varnik* runtime : {Config().Templates(), Config().DataPublisher()})
      if (runtime != nullptr) list.push_back(runtime);
    return list;
  };
  EXPECT_EQ(children(), expected(false));
  Config().SetPVBoolean(11, true);  // AllowHTTPAdmin
  EXPECT_EQ(children(), expected(true));
  // Fixes the position by itself: index 0 is the web sites, 1 the script settings, 2 the
  // administration object.
  EXPECT_EQ(children()[2], Config().Admin());
}

TEST_F(HttpServerObjectTest, TheServiceShowsItsServerAndTheUsers) {
  // This test needs no service messages, so no handler is passed.
  CreateVarnikService(nullptr);
  CreateGlobalUsersAndGroups();
  THeadlessTreeView view;
  VarnikService()->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  std::vector<const TG_Varnik*> shown;
  for (const auto& node : view.Root(0)->Children()) shown.push_back(node->Data.Varnik());
  EXPECT_EQ(shown, (std::vector<const TG_Varnik*>{VarnikService()->HTTP_Server(), GlobalUsersAndGroups()}));
  // The view's nodes point to the users object, so they are cleared before that object is freed.
  view.Clear();
  FreeGlobalUsersAndGroups();
}

TEST_F(HttpServerObjectTest, ClassJsonFormNamesTheItems) {
  const nlohmann::json json = nlohmann::json::parse(Config().SaveToClassJSONString());
  // The class form wraps the items in an outer object with the class as its member, so the items
  // are one level down.
  const nlohmann::json& object = json.begin().value();
  EXPECT_EQ(object["Port"], 80);
  EXPECT_EQ(object["MainPageTitle"], "Varnik Server");
  EXPECT_TRUE(object.contains("Admin"));
}

TEST_F(HttpServerObjectTest, AddHTTPErrorRecordsAndWritesTheLog) {
  // The message ends in a line break on purpose. The log line expected below has one space in its
  // place, which keeps an entry on a single line.
  FServer->AddHTTPError(EC_WebService_URL_Error, "Ungültige Anfrage\r\n", "/GetImage?a=1");
  const TGClass_HTTPServerErrors& errors = *FServer->ServerErrorStack()->HTTPServerErrors();
  ASSERT_EQ(errors.Count(), 1);
  // The record is marked as saved once it is in the log, so a later write need not repeat it.
  EXPECT_TRUE(errors.Error(0)->WasSaved());
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 1u);
  // Compares the end of the line only and leaves open what precedes it. The number field is 1 for
  // this category, while the EC_Unknown entries in ConcurrentErrorsAppearOnceEach have 0.
  EXPECT_TRUE(lines[0].ends_with("|1|Ungültige Anfrage |/GetImage?a=1")) << lines[0];
}

TEST_F(HttpServerObjectTest, AccessViolationRunsTheHandlerAfterTheLogOutsideTheLock) {
  int calls = 0;
  std::size_t linesAtHandler = 0;
  bool lockFree = false;
  CreateServiceStoppingWith([&] {
    ++calls;
    linesAtHandler = LogLines().size();
    // The lock has to be tried from another thread, because trying a mutex already held by the
    // same thread would give no usable answer. With try_to_lock the probe fails at once instead of
    // blocking if the lock is still held.
    std::thread other([&] {
      std::unique_lock lock(FServer->HTTPServerLock(), std::try_to_lock);
      lockFree = lock.owns_lock();
    });
    // Joining here makes sure lockFree is written before the handler returns.
    other.join();
  });
  // An ordinary error is logged without stopping the server, so the handler count stays at 0 and
  // the log has one line before the critical error comes.
  FServer->AddHTTPError(EC_WebService_URL_Error, "gewöhnlich", "");
  EXPECT_EQ(calls, 0);
  FServer->AddHTTPError(EC_AccessViolation, "Zugriffsverletzung", "");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(linesAtHandler, 2u);  // the error was written before the restart
  EXPECT_TRUE(lockFree);
  // Still two lines after the call returns: the stop handling added no entry of its own.
  EXPECT_EQ(LogLines().size(), 2u);
}

TEST_F(HttpServerObjectTest, LogWriteErrorReachesTheCallerAndTheRecordIsWrittenLater) {
  const std::string missing = PathOf("später");
  // The folder does not exist yet, so the first write to the log must fail.
  Config().SetLogFileFolder(missing);
  int calls = 0;
  CreateServiceStoppingWith([&] { ++calls; });
  // Two things must hold together: the write error reaches the caller, and the critical-error
  // handling has still run once.
  EXPECT_THROW(FServer->AddHTTPError(EC_AccessViolation, "erste", ""), EVarnikError);
  EXPECT_EQ(calls, 1);
  std::filesystem::create_directory(missing);
  // With the folder in place, this call writes the record left over from the failed attempt as
  // well as its own.
  FServer->AddHTTPError(EC_Unknown, "zweite", "");
  const std::string log = FileText(missing + "/VarnikService.log");
  // If "erste" is missing, find returns npos, the largest value, and this comparison fails. If
  // "zweite" is missing it would pass wrongly, which is why the next line checks that one
  // separately.
  EXPECT_LT(log.find("erste"), log.find("zweite"));
  EXPECT_NE(log.find("zweite"), std::string::npos);
}

TEST_F(HttpServerObjectTest, ConcurrentErrorsAppearOnceEach) {
  constexpr int kPerThread = 100;
  auto add = [this](const std::string& prefix) {
    for (int i = 0; i < kPerThread; ++i) FServer->AddHTTPError(EC_Unknown, prefix + std::to_string(i), "");
  };
  std::thread first(add, "ä");
  std::thread second(add, "ö");
  first.join();
  second.join();
  const std::vector<std::string> lines = LogLines();
  // Two threads with 100 entries each must give exactly 200 lines, so a lost, doubled or torn
  // entry changes the count.
  ASSERT_EQ(lines.size(), 2u * kPerThread);
  for (const std::string& prefix : std::vector<std::string>{"ä", "ö"}) {
    int next = 0;
    for (const std::string& line : lines) {
      // next moves on only at the number it waits for: "ä0" raises it to 1, then "ä1" to 2. If
      // "ä1" came before "ä0", next would stay at 1 and miss 100. Lines of the other thread in
      // between do no harm.
      if (line.ends_with("|0|" + prefix + std::to_string(next) + "|")) ++next;
    }
    EXPECT_EQ(next, kPerThread) << prefix;  // each once, in the order added
  }
}

TEST_F(HttpServerObjectTest, TemplatesOutsideAServiceStayEmpty) {
  TG_Varnik* templates = Config().Templates();
  ASSERT_NE(templates, nullptr);
  EXPECT_EQ(templates->GetVarnikClassRegGUID(), 1349);
  EXPECT_EQ(templates->Count(), 0);
  // A repeated call must return the same object, not create a new one.
  EXPECT_EQ(Config().Templates(), templates);
  ASSERT_NE(Config().DataPublisher(), nullptr);
  EXPECT_EQ(Config().DataPublisher()->GetVarnikClassRegGUID(), 1524);
}

TEST_F(HttpServerObjectTest, TemplatesOfAServiceComeFromItsFile) {
  std::unique_ptr<TG_Varnik> service = CreateRootByClassID(1226);
  // With a service as its parent, the server takes its templates and publisher from files in the
  // service's configuration folder.
  FServer->ParentVarnik = service.get();
  const std::string folder = Folder().string() + "/";
  SetServiceConfigFolderForTests(folder);

  // A file that is no class stream: the error reaches the caller, the empty object stays.
  WriteBytes("VarnikService.templates", "kaputt");
  // The first access tries to load the broken file and passes the error on. The access after it
  // returns the empty object without raising the error again.
  EXPECT_ANY_THROW(Config().Templates());
  TG_Varnik* kept = Config().Templates();
  ASSERT_NE(kept, nullptr);

  // Saving an empty publisher gives a valid class file, the counterpart to the broken templates
  // file above.
  std::unique_ptr<TG_Varnik> publisher = CreateRootByClassID(1524);
  publisher->SaveVarnikClassToFile(PathOf("VarnikService.publisher"));
  EXPECT_NO_THROW(Config().ReloadDataPublisher());
  EXPECT_NE(Config().DataPublisher(), nullptr);
  // The service is a local object and dies before FServer does, so the link to it is cut first.
  FServer->ParentVarnik = nullptr;
}

TEST_F(HttpServerObjectTest, WebCacheConfigDefaultsAndJSON) {
  auto cache = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
  EXPECT_EQ(cache->ExpirationTime(), 60u);
  EXPECT_FALSE(cache->RenewExpirationTime());
  EXPECT_EQ(cache->UserClassName(), "Cache settings");
  cache->SetExpirationTime(5);
  cache->SetRenewExpirationTime(true);
  // Both setters have to run before this first call, because it fixes the text.
  EXPECT_EQ(cache->JSON_WebCacheConfig(), R"({"expirationTime":5,"renewExpirationTime":true})");
  cache->SetExpirationTime(7);  // made once and kept
  EXPECT_EQ(cache->JSON_WebCacheConfig(), R"({"expirationTime":5,"renewExpirationTime":true})");
}

// ---- The administration handler ----

TEST_F(HttpServerObjectTest, AdminExportShowsNoSecret) {
  Admin().SetAdminPassword("Geheimes-Kennwort-ü");
  const std::string jwtKey = Config().JWTKey();
  // An empty request, then add, modify and delete, each naming the configuration itself. The last
  // one changes the letter case of field names and method, so both must be matched regardless of
  // case.
  for (const std::string& content : std::vector<std::string>{"", "Method=add&GUID=" + Config().GUID() + "&Data={}",
                                    "Method=modify&GUID=" + Config().GUID() + "&Data={}",
                                    "method=DELETE&guid=" + Config().GUID()}) {
    const std::string answer = Admin().DoAdminRequest(content);
    // Proves that the answer really contains the export. Without it, the searches below would also
    // succeed on an empty answer.
    EXPECT_NE(answer.find("TGClass_HTTP_ServerConfig"), std::string::npos) << content;
    EXPECT_EQ(answer.find(jwtKey), std::string::npos) << content;
    // The search leaves out the "-ü" at the end, so a different encoding of that letter could not
    // hide a match.
    EXPECT_EQ(answer.find("Geheimes-Kennwort"), std::string::npos) << content;
    EXPECT_EQ(answer.find("JWTKey"), std::string::npos) << content;
  }
}

TEST_F(HttpServerObjectTest, AdminAddOnTheConfigurationAddsAWebSite) {
  // The old count is also the index of the item about to be added at the end.
  const std::int32_t before = Config().ConfigWebSites()->Count();
  Admin().DoAdminRequest("Method=add&GUID=" + Config().GUID() + "&Data={\"Name\":\"Süd\"}");
  ASSERT_EQ(Config().ConfigWebSites()->Count(), before + 1);
  // Adding to the configuration puts the new object into its web site collection, as an item of
  // class 1212 in the collection of class 1213.
  EXPECT_EQ(Config().ConfigWebSites()->CollectionItemClass(before)->GetVarnikClassRegGUID(), 1212);
}

TEST_F(HttpServerObjectTest, AdminOperationsWithoutRequests) {
  // The service core's list: the connection files of a started core.
  std::filesystem::create_directories(PathOf("daten/SYSLIB"));
  std::filesystem::create_directories(PathOf("daten/CONFIG"));
  // Each pass writes one connection file. Its name without the ending is what the database list
  // later shows.
  for (const std::string name : {"Bohrungen", "Grundwasser"}) {
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, "DriverID=SQLite;Database=" + PathOf(name + ".db"));
    settings->SaveToConnectionFile(PathOf("daten/CONFIG/" + name + ".CON"));
  }
  // The data folder must be set before the core starts, since the start reads the connection files
  // from it.
  SetCoreDataFolderForTests(PathOf("daten") + "/");
  CreateVarnikService([](TServiceMessageCode) {});
  VarnikService()->Start_VarnikCore();
  EXPECT_EQ(Admin().DoAdminRequest("Method=databaseList"), "Bohrungen,Grundwasser");
  // The remaining requests run without a service core, so the handler must answer them from the
  // server object alone.
  FreeVarnikService();
  SetCoreDataFolderForTests({});
  EXPECT_EQ(Admin().DoAdminRequest("Method=restartHTTP"), "");
  FServer->AddHTTPError(EC_WebService_Config_Error, "Konfiguration", "");
  // The method in capitals again shows that case does not matter. The answer is a JSON array whose
  // first entry is the error just added.
  const nlohmann::json list = nlohmann::json::parse(Admin().DoAdminRequest("Method=ERRORLIST"));
  ASSERT_TRUE(list.is_array());
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(list[0]["eMessage"], "Konfiguration");
}

TEST_F(HttpServerObjectTest, AdminErrorsAreURLErrorsWithoutSecrets) {
  Admin().SetAdminPassword("Geheimes-Kennwort-ü");
  // Pairs a faulty request with its message number: 10264 when the GUID is missing, 10265 when the
  // data is missing, 10266 when no object has that GUID.
  struct Case {
    std::string Content;
    std::uint16_t MessageID;
  };
  const std::vector<Case> cases = {
      {"Method=add&Data={}", 10264},
      {"Method=modify&GUID=" + Config().GUID(), 10265},
      {"Method=delete", 10264},
      {"Method=modify&GUID={00000000-0000-0000-0000-000000000000}&Data={}", 10266},
  };
  for (const Case& c : cases) {
    try {
      Admin().DoAdminRequest(c.Content);
      // Reached only when the request was accepted, so a missing exception counts as a failure.
      ADD_FAILURE() << c.Content;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), c.MessageID) << c.Content;
      EXPECT_EQ(error.ErrorCategorie(), EC_WebService_URL_Error) << c.Content;
      EXPECT_EQ(std::string(error.what()).find("Geheimes-Kennwort"), std::string::npos);
      EXPECT_EQ(std::string(error.what()).find(Config().JWTKey()), std::string::npos);
    }
  }
  // Checks the text for the unknown GUID, with the object's GUID filled in. The loop above already
  // reports a failure if this request does not throw, so this block needs no such check.
  try {
    Admin().DoAdminRequest(cases.back().Content);
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.Message(), "The object {00000000-0000-0000-0000-000000000000} could not be found.");
  }
}

TEST_F(HttpServerObjectTest, AdminUploadChecksGUIDAndStream) {
  // Each case breaks one thing. The GUID cases carry a valid layout header, and the case with a
  // known GUID carries a broken stream, so the message number shows which check refused the
  // upload.
  struct Case {
    std::string Content;
    bool LayoutStream;
    std::uint16_t MessageID;
  };
  const std::vector<Case> cases = {
      {"Data={}", true, 10268},
      {"GUID=" + Config().GUID(), false, 3730},
      {"GUID={11111111-1111-1111-1111-111111111111}", true, 10266},
  };
  for (const Case& c : cases) {
    TVarnikStream stream;
    if (c.LayoutStream) {
      // The header of a layout file: old class ID, identifier, version.
      const TSTMIdf& idf = *FindStreamIdentifier("Varnik20-CADSHB");
      TSWriter writer(stream);
      writer.WriteInt16(0);
      writer.WriteSTM_ID(idf.STM_ID);
      writer.WriteByte(idf.STM_SVHi);
      writer.WriteByte(idf.STM_SVLo);
    } else {
      // Three bytes are too few for any header: the class ID and the two version bytes alone need
      // four.
      stream.Write("abc", 3);
    }
    try {
      Admin().DoAdminUpload(c.Content, stream);
      ADD_FAILURE() << c.Content;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), c.MessageID) << c.Content;
      EXPECT_EQ(error.ErrorCategorie(), EC_WebService_URL_Error) << c.Content;
    }
  }
}

}  // namespace
}  // namespace varnik
