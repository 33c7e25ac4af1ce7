// "/ShowDocument" through the request worker on every test engine: a configured database whose
// connection file names the document roots, its stored and linked documents, and the refusals.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "database/model/Databases.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/documents/DocumentItem.h"
#include "objects/tests/support/ClassesProvided.h"
#include "service/ErrorStack.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/data/WebSites.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestWorker.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// Sends "/ShowDocument" requests straight to the request worker, without a network connection, and
// checks the response, the reported errors and the temporary folder. The fixture starts the
// service core on temporary folders and sets up a server with one web site bound to the configured
// database. OnEveryEngine then writes the connection file, creates tables and documents, and runs
// a test's checks once for each test engine. Inside the checks, Run produces an answer, Sent plays
// the server's part of reading and removing the file, and CopiesLeft shows what remains.
// ExpectErrorPage covers the refusals.
constexpr std::string_view kDatabaseName = "Dokumente Ä";

using TServiceClassesProvided = TClassesProvided<&ProvideServiceHostClasses>;

class ShowDocumentRequestTest : private TServiceClassesProvided, public TModelDatabaseTest {
 protected:
  ShowDocumentRequestTest() : TModelDatabaseTest("showdocrequest") {
    fs::create_directories(PathOf("bin"));
    fs::create_directories(PathOf("data/SYSLIB"));
    fs::create_directories(PathOf("data/CONFIG"));
    fs::create_directories(PathOf("Ablage"));
    fs::create_directories(PathOf("tmp"));
    SetServiceConfigFolderForTests(PathOf("bin"));
    // Both folder overrides come before the service is created and started, so that it starts on
    // the temporary folders.
    SetCoreDataFolderForTests(PathOf("data") + "/");
    CreateVarnikService({});
    VarnikService()->Start_VarnikCore();
    WriteBytes("Ablage/Plan ä.pdf", "%PDF-verknüpft");
    // This file lies beside "Ablage", so outside the document roots. Its "Passwort" line is the
    // text that ExpectErrorPage makes sure is absent from an answer.
    WriteBytes("Varnik.ini", "[Geheim]\r\nPasswort=x");

    FServer = TG_Varnik::CreateRoot<TGClass_HTTP_Server>();
    FServer->ServerConfig()->SetLogFileFolder(Folder().string());
    FServer->ServerConfig()->SetUseAuthentication(false);  // admission and site rights are tested elsewhere
    auto* webSites = dynamic_cast<TGClass_VarnikConfigWebSites*>(FServer->ServerConfig()->ConfigWebSites());
    auto* site = static_cast<TGClass_VarnikConfigWebSite*>(
        webSites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
    site->SetName("Dokumente");
    site->SetDBAlias(kDatabaseName);
    // Copies made for sending go here, the same folder that CopiesLeft lists and TMPDIR names.
    site->SetTmpFileFolder(PathOf("tmp"));
  }
  ~ShowDocumentRequestTest() override {
    // A test may set a size limit, so it is cleared here too. The server is freed before the
    // service it was created under, and the folder overrides are lifted last.
    RegisterDocumentSizeLimit(nullptr);
    FServer.reset();
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  // The connection file of the configured database: the engine, documents on, "Ablage" the root.
  void Configure(const std::string& connectionString) const {
    auto settings = TG_Varnik::CreateRoot<TGClass_DatabaseSettings>();
    settings->SetConnectionString(FDC_DataBase, connectionString);
    settings->SetCompatibilityString("DocumentRoots=" + PathOf("Ablage"));
    dynamic_cast<TGClass_DatabaseSettingsDocuments*>(settings->DocumentSettings())->SetEnabled(true);
    settings->SaveToConnectionFile(TGClass_DatabaseSettings::ConnectionFileName(kDatabaseName));
    // Each engine overwrites the same connection file, so the list of databases must be read again
    // after saving or it would still hold the previous engine's settings.
    ConfiguredDatabases()->RefreshConfigDataBases();
  }

  // An empty file name means a stored document made from the content; otherwise the document is a
  // link to that file and the content is ignored.
  static void Add(TGClass_Database& database, std::string_view name, std::string_view type, std::string_view file,
                  std::string_view content = {}) {
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME(name);
    item->SetADC_TYPE(type);
    item->SetADC_FILE(file);
    item->SetADCLink_PRJID(kDocumentDatabasePrjID);
    item->SetADCLink_INVID(kDocumentDatabaseINVID);
    const bool stored = file.empty();
    if (stored) {
      item->SetADC_DATABytes(std::vector<std::uint8_t>(content.begin(), content.end()));
      // The size is that of the unpacked content, although the bytes are packed below:
      // "Gespeichert" counts as 11.
      item->SetADC_SIZE(static_cast<std::int32_t>(content.size()));
      item->SetDataCompressed(true);
      item->ZipData();
    }
    TDocumentStore(database).DOCUMENTS_AddDocument(*item, stored);
  }

  // The configured database opened as a request opens it, its tables and documents made.
  void PrepareDatabase() const {
    TGClass_Database* database = ConfiguredDatabases()->WebServiceDataBaseNeeded(kDatabaseName, "", "", false);
    ASSERT_NE(database, nullptr);
    ConfigureFirebirdDDLNames(*database->VDODatabase);
    database->STRUCTURE_CheckSystemTables(true);
    TDocumentStore store(*database);
    // Proves that the root written by Configure came back through the connection file; the
    // refusals in the tests depend on it.
    ASSERT_EQ(store.DocumentRoots(), std::vector<std::string>{PathOf("Ablage")});
    store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
    Add(*database, "Bericht", "doc", "", "Gespeichert");
    Add(*database, "Plan", "pdf", PathOf("Ablage/Plan ä.pdf"));
    Add(*database, "Geheim", "ini", PathOf("Varnik.ini"));
    // The same file as for "Geheim", but under the type "URL", so that the refusal of a web link
    // is tested too.
    Add(*database, "Verweis", "URL", PathOf("Varnik.ini"));
  }

  struct TAnswer {
    THTTPResponse Response;
    std::vector<std::string> Reports;
  };

  TAnswer Run(const std::string& document) {
    THTTPRequest request;
    request.Method = "GET";
    request.PathInfo = "/ShowDocument";
    request.QueryFields = {{"DOCUMENT", document}};
    request.Host = "localhost";
    TAnswer answer;
    answer.Response.StatusCode = 0;
    auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
    worker->Setup(MakeRequestContext(request, answer.Response, hrt_ShowDocument, FServer.get()));
    const TGClass_HTTPServerErrors* errors = FServer->ServerErrorStack()->HTTPServerErrors();
    // The server's error stack keeps growing over the requests of a test. With 3 errors before and
    // 4 after, the loop below starts at index 3 and reports the new one alone.
    const std::int32_t known = errors->Count();
    worker->Execute();
    for (std::int32_t i = known; i < errors->Count(); ++i) answer.Reports.push_back(errors->Error(i)->EMessage());
    return answer;
  }

  static std::string HeaderValue(const THTTPResponse& response, std::string_view name) {
    for (const auto& [key, value] : response.CustomHeaders)
      if (key == name) return value;
    // A marker instead of an empty text, so that a missing header differs from an empty one. Names
    // are compared with their case.
    return "<none>";
  }

  // What the server sends after the request lock is let go: the named file, which it deletes
  // when it is a copy.
  static std::string Sent(const THTTPResponse& response) {
    if (response.ContentFile.empty()) return response.Content;
    EXPECT_EQ(response.Content, "");
    std::string bytes = FileText(response.ContentFile);
    // Removing the copy means that Sent can be called once per answer, and that CopiesLeft must be
    // asked after it.
    if (response.RemoveContentFile) fs::remove(response.ContentFile);
    return bytes;
  }

  std::vector<std::string> CopiesLeft() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(PathOf("tmp"))) names.push_back(entry.path().filename().string());
    return names;
  }

  // The checks on each test engine, the configured database prepared for them.
  void OnEveryEngine(const std::function<void(TGClass_Database&)>& AChecks) {
    for (const TTestEngine& engine : TestEngines(PathOf("Dokumente.db"))) {
      SCOPED_TRACE(engine.Name);
      PutFileText(PathOf("Dokumente.db"), "");
      // Tables from an earlier run may still be in a database that outlives the test, so each
      // engine starts by dropping them.
      DropProductTables(*Connect(engine.ConnectionString)->VDODatabase);
      Configure(engine.ConnectionString);
      try {
        PrepareDatabase();
      } catch (const EVarnikError& e) {
        ADD_FAILURE() << ErrorListText(e, true);
        // An engine that cannot be prepared counts as a failure, but the remaining engines are
        // still tested.
        continue;
      }
      AChecks(*ConfiguredDatabases()->DataBaseNeed(kDatabaseName));
      // The configured database is closed first, so that it does not hold the tables while another
      // connection drops them.
      ConfiguredDatabases()->DataBaseNeed(kDatabaseName)->VarnikClose();
      DropProductTables(*Connect(engine.ConnectionString)->VDODatabase);
    }
  }

  void ExpectErrorPage(const std::string& document, const std::string& message) {
    const TAnswer answer = Run(document);
    EXPECT_EQ(answer.Response.ContentType, "text/html") << document;
    EXPECT_EQ(answer.Response.ContentFile, "") << document;
    EXPECT_NE(answer.Response.Content.find("Error page"), std::string::npos) << document;
    EXPECT_EQ(answer.Response.Content.find("Passwort"), std::string::npos) << document;
    // The request must add exactly one error. ASSERT is needed because the next line reads the
    // first entry, which an empty list does not have.
    ASSERT_EQ(answer.Reports.size(), 1u) << document;
    EXPECT_NE(answer.Reports[0].find(message), std::string::npos) << answer.Reports[0];
  }

  // Set after the base class has made the folder and before the constructor body starts the
  // service, so the service already sees this TMPDIR.
  TScopedEnv FTempFolder{"TMPDIR", PathOf("tmp")};
  std::unique_ptr<TGClass_HTTP_Server> FServer;
};

TEST_F(ShowDocumentRequestTest, StoredAndLinkedDocumentsAnswerAndTheRestIsRefused) {
  OnEveryEngine([&](TGClass_Database&) {
    // The stored document: its bytes as an attachment, the copy deleted after sending.
    TAnswer answer = Run("bericht");
    EXPECT_TRUE(answer.Response.RemoveContentFile);
    EXPECT_EQ(Sent(answer.Response), "Gespeichert");
    EXPECT_EQ(answer.Response.ContentType, "application/doc");
    // The request asked for "bericht": the lookup ignores case, and the file name comes from the
    // stored document, not from the request.
    EXPECT_EQ(HeaderValue(answer.Response, "Content-Disposition"), "attachment;filename=Bericht.doc");
    EXPECT_TRUE(answer.Reports.empty());
    EXPECT_EQ(CopiesLeft(), std::vector<std::string>{});

    // A linked file under the roots is read where it lies and stays.
    answer = Run("Plan");
    EXPECT_FALSE(answer.Response.RemoveContentFile);
    EXPECT_EQ(Sent(answer.Response), "%PDF-verknüpft");
    EXPECT_EQ(answer.Response.ContentType, "application/pdf");
    // Checked after Sent, which would have deleted the file had it been marked as a copy.
    EXPECT_TRUE(fs::exists(PathOf("Ablage/Plan ä.pdf")));

    // Outside the roots, or named by a web link, the file is missing; so is an unknown name.
    struct TRefusal {
      std::string Document;
      std::string Message;
    };
    for (const TRefusal& c : std::vector<TRefusal>{{"Geheim", GetResourceTextFmt(1632, {PathOf("Varnik.ini")})},
                                                   {"Verweis", GetResourceTextFmt(1632, {PathOf("Varnik.ini")})},
                                                   {"Unbekannt", GetResourceTextFmt(1370, {std::string("Unbekannt")})}}) {
      ExpectErrorPage(c.Document, c.Message);
    }
    EXPECT_EQ(CopiesLeft(), std::vector<std::string>{});
  });
}

// A linked document that is no regular file gives the error page at once (a FIFO would block
// its reader), as does one beyond "MaxDocumentSize"; a link inside the roots to a file there is
// served. A stored type with control characters names its copy without them, so the copy
// is found, sent and removed.
TEST_F(ShowDocumentRequestTest, OnlyRegularFilesAreServedAndNoCopyStaysBehind) {
  // The file system entries are made once, while the documents that point to them are added for
  // each engine, because its tables are dropped in between.
  ASSERT_EQ(::mkfifo(PathOf("Ablage/Rohr.pdf").c_str(), 0600), 0);
  fs::create_directories(PathOf("Ablage/Ordner.pdf"));
  // The link itself lies inside the roots but its target does not, so judging by the link's own
  // path would let it through.
  fs::create_symlink(PathOf("Varnik.ini"), PathOf("Ablage/Raus.ini"));
  fs::create_symlink(PathOf("Ablage/Plan ä.pdf"), PathOf("Ablage/Kurz.pdf"));
  OnEveryEngine([&](TGClass_Database& database) {
    Add(database, "Rohr", "pdf", PathOf("Ablage/Rohr.pdf"));
    Add(database, "Ordner", "pdf", PathOf("Ablage/Ordner.pdf"));
    Add(database, "Raus", "ini", PathOf("Ablage/Raus.ini"));
    Add(database, "Kurz", "pdf", PathOf("Ablage/Kurz.pdf"));
    Add(database, "Zeilen", "pdf\r\n", "", "Zeilen-Inhalt");
    struct TRefusal {
      std::string Document;
      std::string Message;
    };
    // The pipe and the folder are refused for their kind, the link for its target. The message for
    // the link names the link's path and not the file behind it.
    for (const TRefusal& c : std::vector<TRefusal>{{"Rohr", GetResourceTextFmt(20320, {PathOf("Ablage/Rohr.pdf")})},
                                                   {"Ordner", GetResourceTextFmt(20320, {PathOf("Ablage/Ordner.pdf")})},
                                                   {"Raus", GetResourceTextFmt(1632, {PathOf("Ablage/Raus.ini")})}})
      ExpectErrorPage(c.Document, c.Message);

    TAnswer answer = Run("Kurz");
    EXPECT_EQ(Sent(answer.Response), "%PDF-verknüpft");
    EXPECT_EQ(HeaderValue(answer.Response, "Content-Disposition"), "attachment;filename=Kurz.pdf");

    answer = Run("Zeilen");
    EXPECT_EQ(answer.Response.ContentType, "application/pdf");
    EXPECT_EQ(HeaderValue(answer.Response, "Content-Disposition"), "attachment;filename=Zeilen.pdf");
    EXPECT_EQ(Sent(answer.Response), "Zeilen-Inhalt");
    EXPECT_EQ(CopiesLeft(), std::vector<std::string>{});

    // "Gespeichert" has 11 bytes, "%PDF-verknüpft" 15: both are refused before any copy is made.
    RegisterDocumentSizeLimit([] { return std::int64_t{10}; });
    // The message names a stored document by its name and a linked one by its path.
    ExpectErrorPage("Bericht", GetResourceTextFmt(20321, {std::string("Bericht"), std::string("10")}));
    ExpectErrorPage("Plan", GetResourceTextFmt(20321, {PathOf("Ablage/Plan ä.pdf"), std::string("10")}));
    // Lifted before the next engine's turn; with a limit of 10 its "Kurz" request, 15 bytes, would
    // be refused.
    RegisterDocumentSizeLimit(nullptr);
    EXPECT_EQ(CopiesLeft(), std::vector<std::string>{});
  });
}

}  // namespace
}  // namespace varnik
