// The in-process data request: dispatch of "EXECUTE", the core check and the system calls; and
// "/GetData" on a configured database of the started core that refuses to open.
#include "service/http/DataRequest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/CoreStart.h"
#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/tests/support/DefinedObjectTypes.h"
#include "model/tables/TableClasses.h"
#include "exchange/publications/SQLPublication.h"
#include "service/EventLog.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "service/host/AnswerStream.h"
#include "service/http/RequestManager.h"
#include "service/http/ResponseCache.h"
#include "service/tests/support/RecordingAnswerStream.h"
#include "service/tests/support/WorkerRequest.h"
#include "sql/DatabaseSettings.h"

namespace varnik {
namespace {

// Runs data requests inside the test process, from the plain dispatcher up to "/GetData" and
// "/RawData" on SQLite files in a temporary folder. The fixtures build on one another: registered
// classes, a started core with two connection files, a server with one site, and a filled table
// with two publications. Text requests go through TInterface_DataRequest, web requests through a
// request worker or the request manager, and answers are compared as text, JSON or recorded
// chunks. The service is global state, so the folders are set before it starts and withdrawn after
// it is freed.
void ProvideDataRequestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideServiceHostClasses();
}

// The table services as the server registers them: a started core makes the system structures
// that opening a database needs.
class DataRequestTest : public TTempFolderTest {
 protected:
  // The temporary folder belongs to the base class and exists before the derived constructors run,
  // which is why they can use PathOf from their first line.
  DataRequestTest() : TTempFolderTest("datarequest") {
    RegisterCoreClassesOnce(&ProvideDataRequestClasses, &RegisterTableServices);
  }
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// A started core whose configuration folder holds two connection files, each with a password
// under both of its names.
class DataRequestCoreTest : public DataRequestTest {
 protected:
  DataRequestCoreTest() {
    for (const char* folder : {"bin", "data/SYSLIB", "data/CONFIG"}) std::filesystem::create_directories(PathOf(folder));
    // Both folder overrides come before CreateVarnikService and Start_VarnikCore, so the core
    // starts on the temporary folders and not on those of the machine.
    SetServiceConfigFolderForTests(PathOf("bin"));
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateVarnikService({});
    VarnikService()->Start_VarnikCore();
    // The second name has a space and an umlaut, so connection file names and database lists are
    // also tested with a name that is not plain ASCII.
    for (const auto& [name, password] : {std::pair{"Bohrungen", "Pw-Eins-4711"}, std::pair{"Pegel Ü", "Pw-Zwei-0815"}}) {
      auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
      settings->SetConnectionString(FDC_DataBase, ConnectionString(name, password));
      settings->SaveToConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(name));
    }
    // The connection files are written after the core has started, so the list of configured
    // databases has to be read again before a test can find them.
    ConfiguredDatabases()->RefreshConfigDataBases();
  }
  // The service goes first, while its folders are still set; resetting them earlier would let its
  // shutdown run with other paths.
  ~DataRequestCoreTest() override {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  // The password appears as Password and as PWD because the list tests expect both to be masked: a
  // database "X" with "p" ends in ";Password=p;PWD=p" here and in ";Password=***;PWD=***" there.
  std::string ConnectionString(const std::string& name, const std::string& password) const {
    return "DriverID=SQLite;Database=" + PathOf(name + ".sqlite") + ";Password=" + password + ";PWD=" + password;
  }

  // As a member it is set up before the constructor body, and so before the service is created.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
};

// Turns the raised error into its text so that cases can be compared in a table. A request that
// raises nothing gives "(no error)", which equals none of the expected texts and therefore fails
// the case.
std::string ErrorOf(TInterface_DataRequest& request, const std::string& text) {
  try {
    request.Execute(text);
  } catch (const std::exception& error) {
    return error.what();
  }
  return "(no error)";
}

TEST_F(DataRequestTest, ExecuteDispatchesOrRefuses) {
  TInterface_DataRequest request;
  const std::string notStarted = GetResourceText(2652) + "\r\n";
  struct TCase {
    std::string Text;
    std::string Error;
  };
  // An empty or unknown EXECUTE gets message 5163, which quotes the complete request text, line
  // ends included. It comes back even without a started core, so the name is judged before the
  // core check.
  const std::vector<TCase> cases = {
      // The core is not started here: every producer, in any case, stops at the check.
      {"[Params]\r\nEXECUTE=producePortalImage\r\n", notStarted},
      {"[Params]\r\nEXECUTE=ProducePortalDocument\r\n", notStarted},
      {"[Params]\r\nEXECUTE=PRODUCEPORTALREPORT\r\n", notStarted},
      {"[Params]\r\nEXECUTE=\r\n",
       GetResourceTextFmt(5163, {std::string("[Params]\r\nEXECUTE=\r\n"), std::string("ProduceData")})},
      {"[Params]\r\nEXECUTE=GetMap\r\n",
       GetResourceTextFmt(5163, {std::string("[Params]\r\nEXECUTE=GetMap\r\n"), std::string("ProduceData")})},
  };
  // One request object serves all cases, so an error raised by one must not change how the next is
  // answered.
  for (const TCase& c : cases) EXPECT_EQ(ErrorOf(request, c.Text), c.Error) << c.Text;
}

TEST_F(DataRequestTest, ApplicationInfoAnswersOnlyTheDatabaseList) {
  TInterface_DataRequest request;
  // Without configured databases the list is empty; another method is empty too.
  const TDataRequestValue list = request.Execute("[Params]\r\nEXECUTE=ApplicationInfo\r\nMethod=GetDatabaseList");
  // The answer is a variant; the check has to stop the test here, since std::get would throw on
  // another alternative.
  ASSERT_TRUE(std::holds_alternative<std::string>(list));
  EXPECT_EQ(std::get<std::string>(list), "");
  // The helper is called directly here and takes the bare parameter lines, without the [Params]
  // heading that Execute receives.
  EXPECT_EQ(DataRequestApplicationInfo("Method=Other"), "");
}

TEST_F(DataRequestTest, SysInfoHandsOtherTextsToTheSystemHelper) {
  TInterface_DataRequest request;
  EXPECT_EQ(request.SysInfo("RequestData=StartupInformation"), "");
  // The error text of the helper proves that the request was passed on, as no database is named.
  // The two empty answers around it are requests that yield nothing here.
  EXPECT_NE(request.SysInfo("RequestData=Database_GetDatatypes").find("No database was chosen!"),
            std::string::npos);
  EXPECT_EQ(request.SysInfo("RequestData=ServerConfig"), "");  // web only
}

TEST_F(DataRequestTest, TheReportLoadsOnlyListsAndCollectionsAndMarksALoadError) {
  PutFileText(PathOf("Cut.VLC"), "not a collection");
  PutFileText(PathOf("Layout.vlo"), "not read either");
  struct TCase {
    std::string Text;
    std::int32_t Code;
    std::string Line;  // of an 8511: the file without its folder
  };
  // The file ending decides first. A .VLC with unusable content and a missing .vll both end as a
  // load error, while the .vlo is refused by its name with code 0 although the file exists.
  const std::vector<TCase> cases = {
      {"[Params]\r\nLAYOUTLIST=" + PathOf("Cut.VLC") + "\r\n", kReportLoadErrorCode, ""},
      {"[Params]\r\nLAYOUTLIST=" + PathOf("Missing.vll") + "\r\n", kReportLoadErrorCode, ""},
      {"[Params]\r\nLAYOUTLIST=" + PathOf("Layout.vlo") + "\r\n", 0,
       "The requested layout [Layout.vlo] has not been configured for the website.\n"},
      {"[Params]\r\n", 0, "The requested layout [] has not been configured for the website.\n"},
  };
  for (const TCase& c : cases) {
    bool raised = false;
    try {
      ProducePortalReport(PortalRequestFromIniText(c.Text), "");
    } catch (const EVarnikError& error) {
      raised = true;
      if (!c.Line.empty()) {
        EXPECT_EQ(error.GDError(), 8511) << c.Text;
        // The collected error text ends in "\r\n" where Line ends in "\n", so the last character
        // is cut off and the longer line end is put in its place.
        EXPECT_EQ(error.Errors().Text(), c.Line.substr(0, c.Line.size() - 1) + "\r\n") << c.Text;
      }
    } catch (const std::exception&) {
      raised = true;
    }
    EXPECT_TRUE(raised) << c.Text;
    // The code is shared between calls. The third case expects 0 right after two load errors, so
    // ProducePortalReport must reset it on each run.
    EXPECT_EQ(DataRequestErrorCode(), c.Code) << c.Text;
  }
}

TEST_F(DataRequestCoreTest, AStartedCoreReachesTheProducers) {
  TInterface_DataRequest request;
  struct TCase {
    std::string Text;
    std::string Error;
  };
  // Neither case expects the "not started" text, which shows that the core check was passed. The
  // first gets as far as opening a file with an empty name; the second fails because "Fehlt" is
  // not among the two configured databases.
  const std::vector<TCase> cases = {
      // The data answer is the graphic's: a request without a layout names no file to open.
      {"[Params]\r\nEXECUTE=ProducePortalData\r\n",
       GetResourceTextFmt(kMsgUnableToOpenFile, {std::string()}) + "\r\n" +
           GetResourceTextFmt(kMsgFileDoesNotExist, {std::string()}) + "\r\n"},
      {"[Params]\r\nEXECUTE=ProducePortalDocument\r\n[Database]\r\nName=Fehlt\r\n",
       GetResourceTextFmt(2465, {std::string("Fehlt")})},
  };
  for (const TCase& c : cases) EXPECT_EQ(ErrorOf(request, c.Text), c.Error) << c.Text;
}

TEST_F(DataRequestCoreTest, SysInfoAnswersTheConfiguredFolderAndIniFile) {
  TInterface_DataRequest request;
  struct TCase {
    std::string Text;
    std::string Expected;
  };
  // These names are given bare, without "RequestData=", and in any case. The folder comes back
  // with the trailing slash it was set with, and the INI file name is built on it.
  const std::vector<TCase> cases = {
      {"ProgramDataFolder", PathOf("data") + "/"},
      {"programdatafolder", PathOf("data") + "/"},
      {"VarnikINIFileName", PathOf("data") + "/VARNIK.INI"},
      {"VARNIKINIFILENAME", PathOf("data") + "/VARNIK.INI"},
      {"RequestData=StartupInformation", ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(request.SysInfo(c.Text), c.Expected) << c.Text;
}

TEST_F(DataRequestCoreTest, DatabaseListsShowEveryConfiguredDatabaseWithoutItsPasswords) {
  TInterface_DataRequest request;
  // The method name is written in lower case on purpose: it has to be accepted just like
  // "GetDatabaseList".
  const TDataRequestValue list = request.Execute("[Params]\r\nEXECUTE=ApplicationInfo\r\nMethod=getdatabaselist");
  ASSERT_TRUE(std::holds_alternative<std::string>(list));
  // Builds one expected entry, including the space after the closing bracket. The whole answer is
  // compared exactly, so both the masking and the order of the databases are fixed.
  const auto line = [&](const std::string& name) {
    return "[" + name + "] \r\nFireDACConnection=DriverID=SQLite;Database=" + PathOf(name + ".sqlite") +
           ";Password=***;PWD=***\r\n";
  };
  EXPECT_EQ(std::get<std::string>(list), line("Bohrungen") + line("Pegel Ü"));

  // The system helper's list, reached through SysInfo, hides them too.
  const std::string databases = request.SysInfo("RequestData=Databases");
  for (const char* name : {"Bohrungen", "Pegel Ü", "Password=***", "PWD=***"})
    EXPECT_NE(databases.find(name), std::string::npos) << databases;
  // The masks found above would not rule out a password left elsewhere in the text, so both lists
  // are also searched for the real ones.
  for (const char* secret : {"Pw-Eins-4711", "Pw-Zwei-0815"}) {
    EXPECT_EQ(databases.find(secret), std::string::npos) << databases;
    EXPECT_EQ(std::get<std::string>(list).find(secret), std::string::npos);
  }
}

// The started service's own server with one site on the configured database "Bohrungen", and
// "/GetData" requests run by its request worker.
class GetDataCoreTest : public DataRequestCoreTest {
 protected:
  GetDataCoreTest() {
    TGClass_HTTP_ServerConfig& config = *Server().ServerConfig();
    // The requests carry no login, so authentication has to be off for them to reach the data
    // code.
    config.SetUseAuthentication(false);
    config.SetLogFileFolder(Folder().string());
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        dynamic_cast<TGClass_VarnikConfigWebSites*>(config.ConfigWebSites())
            ->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Öffentlich");
    // The alias must equal the name of a connection file; it is what leads a request on this site
    // to the "Bohrungen" database.
    site->SetDBAlias("Bohrungen");
    site->SetTmpFileFolder(Folder().string());
  }

  // Valid only while the service exists, that is from the base constructor until FreeVarnikService
  // in the base destructor.
  static TGClass_HTTP_Server& Server() { return *VarnikService()->HTTP_Server(); }

  THTTPResponse GetData(THTTPFields AQuery) {
    return RunWorkerRequest(Server(), FCache, hrt_GetData, "/GetData", std::move(AQuery));
  }

  // Shared by the requests of one test and new for the next, since each test gets its own fixture
  // object.
  TResponseCache FCache;
};

// The database holds BOHR at 1.0.0; the system's BOHR is at 2.0.0, an error for databases below.
TEST_F(GetDataCoreTest, ADatabaseWithAnOutdatedObjectTypeAnswersTheJSONErrorWith8797) {
  // SQLite takes an empty file as an empty database, so this is enough for the open that follows.
  PutFileText(PathOf("Bohrungen.sqlite"), "");
  TGClass_Database* database = ConfiguredDatabases()->WebServiceDataBaseNeeded("Bohrungen", "", "", false);
  database->STRUCTURE_CheckSystemTables(true);
  StoreDefinedObjectType(*database->VDODatabase, "BOHR", "1.0.0");
  // Closed again so that the request itself has to open the database; the version check under test
  // belongs to that opening.
  database->VarnikClose();

  struct TCase {
    THTTPFields Query;
    std::string SourceRequest;
  };
  // The source request puts the first field after "?" and each further one on its own line, every
  // field ending in "\r\n".
  const std::vector<TCase> cases = {
      {{{"RequestData", "ObjectMeta"}}, "/GetData?RequestData=ObjectMeta\r\n"},
      {{{"RequestData", "ObjectData"}, {"ObjectID", "BG00010001"}, {"General", "True"}},
       "/GetData?RequestData=ObjectData\r\nObjectID=BG00010001\r\nGeneral=True\r\n"},
  };
  {
    // The newer definition holds until the end of this block. The request after the block depends
    // on that to open the same database without an error.
    TSystemDefinitionsScope system;
    AddObjectTypeVersion(AddDefinedObjectType(*system, "BOHR", "Bohrung"), "2.0.0", et_Error, "2.0.0", "Tiefen neu");
    for (const TCase& c : cases) {
      const THTTPResponse response = GetData(c.Query);
      SCOPED_TRACE(c.SourceRequest);
      // The failure is reported in the body: HTTP status 200 goes together with code 400 inside
      // the JSON.
      EXPECT_EQ(response.StatusCode, 200);
      EXPECT_EQ(response.ContentType, "text/json");
      // With exceptions switched off, unreadable text gives a discarded value that contains no
      // key, so the next check fails and prints the content.
      const nlohmann::json answer = nlohmann::json::parse(response.Content, nullptr, false);
      ASSERT_TRUE(answer.contains("jSONVarnikError")) << response.Content;
      const nlohmann::json& error = answer["jSONVarnikError"];
      EXPECT_EQ(error.value("code", 0), 400);
      const std::string message = error.value("errormessage", "");
      EXPECT_EQ(message.rfind(GetResourceTextFmt(8797, {"Bohrungen"}), 0), 0U) << message;
      EXPECT_NE(message.find("Tiefen neu"), std::string::npos) << message;
      EXPECT_EQ(error.value("sourcerequest", ""), c.SourceRequest);
      // The refused database must be left closed; otherwise the next case would find it open and
      // skip the check it is meant to meet.
      EXPECT_FALSE(database->VDODatabase->IsOpen());
    }
  }
  // Without the newer form in the system definitions the same request reads the registry.
  const THTTPResponse response = GetData(cases[0].Query);
  EXPECT_EQ(response.Content.find("jSONVarnikError"), std::string::npos) << response.Content;
  EXPECT_NE(response.Content.find("LOC_LOCREG"), std::string::npos) << response.Content;
  EXPECT_TRUE(database->VDODatabase->IsOpen());
}

// "/RawData" of a publication over a 3000-row table of the web site's database, run as the
// request manager runs it: Execute under the lock, the body after it.
class RawDataCoreTest : public GetDataCoreTest {
 protected:
  RawDataCoreTest() {
    PutFileText(PathOf("Bohrungen.sqlite"), "");
    FDatabase = ConfiguredDatabases()->WebServiceDataBaseNeeded("Bohrungen", "", "", false);
    FDatabase->STRUCTURE_CheckSystemTables(true);
    TVDODatabase& db = *FDatabase->VDODatabase;
    db.VDO_ExecuteSQL("CREATE TABLE VARNIK_RAW_ROWS (NR INTEGER, NAME VARCHAR(40))");
    // One transaction around all 3000 inserts, because SQLite would otherwise commit every single
    // row to disk.
    db.VDO_BeginTransaction();
    for (std::int64_t i = 1; i <= 3000; ++i)
      db.VDO_ExecuteSQL("INSERT INTO VARNIK_RAW_ROWS (NR, NAME) VALUES (:P1, :P2)",
                        {{"P1", i}, {"P2", "Zeile " + std::to_string(i)}});
    db.VDO_CommitTransaction();
    AddPublication("Zeilen", "SELECT NR, NAME FROM VARNIK_RAW_ROWS ORDER BY NR");
    // The table does not exist, and the literal 'geheim' serves as a marker: a later test searches
    // the client's answer for it to see whether the statement leaked.
    AddPublication("Kaputt", "SELECT NR FROM VARNIK_RAW_FEHLT WHERE NAME = 'geheim'");
    EventLogObserver().Replace([this](const TEventLogEntry& AEntry) { FEventLog.push_back(AEntry.Text); });
  }
  // The observer holds a pointer to this fixture, so it is removed before FEventLog is destroyed
  // and before the base destructor shuts the service down.
  ~RawDataCoreTest() override { EventLogObserver().Reset(); }

  // A failed ASSERT leaves just this helper, not the test that called it, and it requires a void
  // return type.
  void AddPublication(std::string_view AName, std::string_view ASQL) {
    auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(Server().ServerConfig()->DataPublisher());
    ASSERT_NE(publisher, nullptr);
    auto* publication = dynamic_cast<TGClass_PublicationElementSQLExecute*>(
        publisher->GetHTTP_DataPublications()->AddClassToCollection(
            TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    ASSERT_NE(publication, nullptr);
    publication->SetName(AName);
    publication->UserRestrictions()->SetRestrictionsEnabled(false);
    publication->SQLExecute()->SQLCommands()->AddCommand(ProviderType_SQLite, ASQL);
  }

  // The INI file is rewritten as a whole, so a second call replaces the earlier limit. Reading the
  // configuration again brings the new value into the running service.
  void SetLimits(const std::string& AIniText) {
    PutFileText(TGClass_VarnikService::ConfigFileName_INI(), "[VarnikService]\n" + AIniText);
    VarnikService()->ReadVarnikServiceConfig();
  }

  // Execute, then the deferred body into AStream (or collected when AStream is null).
  THTTPResponse RawData(THTTPFields AQuery, TAnswerStream* AStream = nullptr) {
    FRequest = THTTPRequest();
    FRequest.Method = "GET";
    FRequest.PathInfo = "/RawData";
    FRequest.QueryFields = std::move(AQuery);
    FRequest.Host = "localhost";
    // A streamed request shares the cancel flag of its stream, so a hang-up noticed while sending
    // reaches the row loop. A collected answer gets a flag that nobody sets.
    FRequest.Cancel = AStream != nullptr ? AStream->CancelFlag() : std::make_shared<std::atomic<bool>>(false);
    FRequest.Answer = AStream;
    THTTPResponse response;
    auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
    TRequestContext context = MakeRequestContext(FRequest, response, hrt_RawData, &Server());
    context.Cache = &FCache;
    worker->Setup(std::move(context));
    worker->Execute();
    // Read between Execute and the writing of the body, which is the moment when the request
    // manager would have to know whether work is left to do outside the lock.
    FDeferred = worker->HasDeferredBody();
    // The shared connection is closed before the body is made: the body must not need it.
    FDatabase->VarnikClose();
    worker->WriteDeferredAnswer();
    return response;
  }

  bool LogHas(std::string_view AText) const {
    return std::any_of(FEventLog.begin(), FEventLog.end(),
                       [&](const std::string& AEntry) { return AEntry.find(AText) != std::string::npos; });
  }

  // Borrowed from the configured databases; the fixture closes it but does not free it.
  TGClass_Database* FDatabase = nullptr;
  THTTPRequest FRequest;
  bool FDeferred = false;
  std::vector<std::string> FEventLog;
};

TEST_F(RawDataCoreTest, TheStatementRunsAfterTheLockOnAConnectionOfItsOwn) {
  struct TCase {
    std::string Format, ContentType, Start;
  };
  // Any format but CSV answers JSON, named as such.
  for (const TCase& c : std::vector<TCase>{{"", "text/json", "{\"FDBS\""},
                                           {"json", "text/json", "{\"FDBS\""},
                                           {"XML", "text/json", "{\"FDBS\""},
                                           {"csv", "text/csv", "\"NR\",\"NAME\"\r\n1,\"Zeile 1\"\r\n"}}) {
    SCOPED_TRACE(c.Format);
    const THTTPResponse response = RawData({{"RequestData", "Zeilen"}, {"Dataformat", c.Format}});
    EXPECT_TRUE(FDeferred);
    EXPECT_EQ(response.ContentType, c.ContentType);
    EXPECT_EQ(response.Content.rfind(c.Start, 0), 0U) << response.Content.substr(0, 200);
    // The statement orders by NR, so "Zeile 3000" is the last row and its presence shows that the
    // answer was not cut short.
    EXPECT_NE(response.Content.find("Zeile 3000"), std::string::npos);
    EXPECT_FALSE(FDatabase->VDODatabase->IsOpen());
  }
  // A streamed answer: bounded chunks that join to the collected one.
  const std::string whole = RawData({{"RequestData", "Zeilen"}}).Content;
  TRecordingAnswerStream stream;
  const THTTPResponse streamed = RawData({{"RequestData", "Zeilen"}}, &stream);
  ASSERT_GE(stream.Chunks.size(), 2U);
  for (const std::string& chunk : stream.Chunks) EXPECT_LE(chunk.size(), 2 * TAnswerStream::kChunkBytes);
  // What has not filled a chunk stays in the buffer of the stream, so it is added before
  // comparing. Sent parts and rest together must equal the collected answer byte for byte.
  EXPECT_EQ(stream.Joined() + stream.TakeBuffered(), whole);
  EXPECT_TRUE(streamed.Content.empty());
}

// A connection that looks, at every chunk, whether another thread could take the global lock.
class TLockProbeStream : public TRecordingAnswerStream {
 public:
  std::vector<bool> LockFree;

 protected:
  bool SendChunk(std::string_view ABytes) override {
    // The attempt runs on a thread of its own, since trying a mutex that the calling thread may
    // already hold would prove nothing. The lock is released when the lambda ends, and get() waits
    // for that before the chunk is passed on.
    LockFree.push_back(std::async(std::launch::async, [] {
                         std::unique_lock lock(GlobalRequestLock(), std::try_to_lock);
                         return lock.owns_lock();
                       }).get());
    return TRecordingAnswerStream::SendChunk(ABytes);
  }
};

TEST_F(RawDataCoreTest, TheRequestManagerWritesTheRowsWithTheLockLetGo) {
  auto* manager = dynamic_cast<TGClass_HTTP_RequestManager*>(Server().RequestManager());
  ASSERT_NE(manager, nullptr);
  TLockProbeStream stream;
  THTTPRequest request;
  request.Method = "GET";
  request.PathInfo = "/RawData";
  request.QueryFields = {{"RequestData", "Zeilen"}};
  request.Host = "localhost";
  request.Cancel = stream.CancelFlag();
  request.Answer = &stream;
  THTTPResponse response;
  manager->ManageRequest(request, response, hrt_RawData);
  // At least two chunks are required, because the comparison below would also hold for an empty
  // list.
  ASSERT_GE(stream.LockFree.size(), 2U);
  EXPECT_EQ(std::count(stream.LockFree.begin(), stream.LockFree.end(), true),
            static_cast<std::ptrdiff_t>(stream.LockFree.size()));
  EXPECT_EQ(response.ContentType, "text/json");
}

TEST_F(RawDataCoreTest, TheRowBoundAnswersTheErrorFormOrCutsAStartedAnswer) {
  // The table has 3000 rows, so a bound of 1000 is passed long before the end, yet early enough
  // that no chunk has been sent. The error then replaces the whole answer, as JSON even though CSV
  // was asked for.
  SetLimits("RawDataMaxRows=1000\n");
  // Small rows: nothing was sent when the bound is reached, so the error form answers.
  THTTPResponse response = RawData({{"RequestData", "Zeilen"}, {"Dataformat", "CSV"}});
  EXPECT_EQ(response.ContentType, "text/json");
  EXPECT_EQ(response.Content,
            JSONErrorText(400, GetResourceTextFmt(20300, {"1000"}),
                          "/RawData?RequestData=Zeilen\r\nDataformat=CSV\r\n"));
  EXPECT_TRUE(LogHas("RawDataMaxRows"));
  // A stream that took chunks before the bound is cut: aborted, its rest dropped.
  SetLimits("RawDataMaxRows=2500\n");
  // Emptied so that the last check can only be met by an entry of the second request.
  FEventLog.clear();
  TRecordingAnswerStream stream;
  RawData({{"RequestData", "Zeilen"}}, &stream);
  ASSERT_TRUE(stream.Started());
  EXPECT_TRUE(stream.Aborted());
  EXPECT_TRUE(stream.TakeBuffered().empty());
  EXPECT_TRUE(LogHas("RawDataMaxRows"));
}

TEST_F(RawDataCoreTest, AHangUpEndsTheRowLoopWithoutAnAnswer) {
  // The argument lets one chunk through; after it the stream behaves like a client that has gone.
  // Exactly one recorded chunk shows that the row loop stopped there.
  TRecordingAnswerStream stream(1);
  const THTTPResponse response = RawData({{"RequestData", "Zeilen"}}, &stream);
  EXPECT_EQ(stream.Chunks.size(), 1U);
  EXPECT_TRUE(stream.Aborted());
  EXPECT_TRUE(response.Content.empty());
  EXPECT_TRUE(LogHas("cancelled"));
}

TEST_F(RawDataCoreTest, TheEngineErrorGoesToTheLogAndTheClientSeesNoStatement) {
  const THTTPResponse response = RawData({{"RequestData", "Kaputt"}});
  EXPECT_EQ(response.ContentType, "text/json");
  const nlohmann::json answer = nlohmann::json::parse(response.Content, nullptr, false);
  ASSERT_TRUE(answer.contains("jSONVarnikError")) << response.Content;
  const std::string message = answer["jSONVarnikError"].value("errormessage", "");
  // The answer is exactly message 20304 with the name of the publication, which leaves no room for
  // text from the database engine. The missing table's name is expected in the event log instead.
  EXPECT_EQ(message, GetResourceTextFmt(20304, {"Kaputt"}));
  EXPECT_NE(message.find("20304"), std::string::npos);
  EXPECT_EQ(response.Content.find("geheim"), std::string::npos) << response.Content;
  EXPECT_TRUE(LogHas("VARNIK_RAW_FEHLT"));
}

}  // namespace
}  // namespace varnik
