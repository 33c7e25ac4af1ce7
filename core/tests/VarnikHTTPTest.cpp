// The outgoing HTTP client against servers the test starts on loopback: bodies whatever the
// status, failures and their text, timeouts, the user's proxy, TLS verification, files
// replaced only by good answers and archives extracted only when their digest matches.
#include "core/net/VarnikHTTP.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/app/ProxyConfig.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/tests/HttpTestSupport.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/SafeFile.h"
#include "core/util/ZipArchive.h"

extern char** environ;

namespace varnik {
namespace {

namespace fs = std::filesystem;
using httptest::HttpAnswer;
using httptest::TLoopbackHttpServer;
using httptest::TRecordedRequest;
using httptest::UnusedLoopbackPort;

std::string StreamText(const TVarnikStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

std::string ExpectedFailureText(std::string_view url) {
  return std::string(url) + "\r\n\r\n" + GetResourceText(3015) + "\r\n\r\n" +
         GetResourceTextFmt(5444, {GetResourceText(5451)});
}

std::string Sha256Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    static constexpr char kDigits[] = "0123456789abcdef";
    hex += kDigits[digest[i] >> 4];
    hex += kDigits[digest[i] & 0x0F];
  }
  return hex;
}

// The file names below folder with their contents.
std::map<std::string, std::string> FolderContent(const fs::path& folder) {
  std::map<std::string, std::string> content;
  if (!fs::exists(folder)) return content;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      content[fs::relative(entry.path(), folder).string()] = ReadWholeFile(entry.path().string());
  return content;
}

class VarnikHTTPTest : public ::testing::Test {
 protected:
  void SetUp() override { LoadDataFileMessagesOnce(gstr_english); }

  void SaveProxy(bool use, std::string_view server, std::uint16_t port, std::string_view user,
                 std::string_view password) {
    auto config = TG_Varnik::CreateRoot<TGClass_HTTP_ProxyConfig>();
    config->SetUseProxy(use);
    config->SetProxyServer(server);
    config->SetProxyPort(port);
    config->SetProxyUserName(user);
    config->SetDecodedProxyPassword(password);
    config->REGSave();
  }

  httptest::TPrivateSettings FSettings;
};

// ---- Get ----

TEST_F(VarnikHTTPTest, GetAnswersTheBodyWhateverTheStatus) {
  struct TCase {
    int Status;
    const char* Reason;
    std::string Body;
  };
  const std::vector<TCase> cases = {
      {200, "OK", "Grüße aus Köln"},
      {404, "Not Found", "Seite nicht gefunden: Straße"},
      {500, "Internal Server Error", "Fehler im Dienst"},
      {200, "OK", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Status);
    TLoopbackHttpServer server([&](const TRecordedRequest&) { return HttpAnswer(c.Status, c.Reason, c.Body); });
    TVarnikHTTPHelper helper;
    std::int64_t received = -1, total = -1;
    std::optional<bool> endAborted;
    bool failed = false;
    helper.FOnWorkProc = [&](std::int64_t r, std::int64_t t) { received = r, total = t; };
    helper.FOnWorkEnd = [&](bool aborted) { endAborted = aborted; };
    helper.FOnErrorProc = [&](const std::string&) { failed = true; };

    TVarnikStream content;
    EXPECT_TRUE(helper.Get(server.BaseURL() + "/seite", content));
    EXPECT_EQ(StreamText(content), c.Body);
    EXPECT_EQ(content.Position(), 0);
    EXPECT_FALSE(failed);
    EXPECT_EQ(endAborted, std::optional<bool>(false));
    if (!c.Body.empty()) {
      EXPECT_EQ(received, static_cast<std::int64_t>(c.Body.size()));
      EXPECT_EQ(total, static_cast<std::int64_t>(c.Body.size()));
    }
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].RequestLine, "GET /seite HTTP/1.1");
    EXPECT_EQ(helper.Get(server.BaseURL() + "/seite"), c.Body);
  }
}

TEST_F(VarnikHTTPTest, TheBodyCapFailsALongerAnswerAndTheLastStatusIsKept) {
  const std::string body(1000, 'x');
  TLoopbackHttpServer server([&](const TRecordedRequest& request) {
    if (request.Target() == "/fehlt") return HttpAnswer(404, "Not Found", "nein");
    return HttpAnswer(200, "OK", body);
  });
  struct TCase {
    std::int64_t Cap;
    bool Completes;
  };
  for (const TCase c : {TCase{0, true}, TCase{1000, true}, TCase{999, false}}) {
    SCOPED_TRACE(c.Cap);
    TVarnikHTTPHelper helper;
    THTTPClientOptions options;
    options.MaxBodySize = c.Cap;
    helper.SetOptions(options);
    bool failed = false;
    helper.FOnErrorProc = [&](const std::string&) { failed = true; };
    TVarnikStream content;
    EXPECT_EQ(helper.Get(server.BaseURL() + "/daten", content), c.Completes);
    EXPECT_EQ(failed, !c.Completes);
    if (c.Completes) {
      EXPECT_EQ(StreamText(content), body);
    }
  }
  TVarnikHTTPHelper helper;
  EXPECT_EQ(helper.LastHTTPStatus(), 0);
  helper.Get(server.BaseURL() + "/fehlt");
  EXPECT_EQ(helper.LastHTTPStatus(), 404);
  helper.Get(server.BaseURL() + "/daten");
  EXPECT_EQ(helper.LastHTTPStatus(), 200);
}

TEST_F(VarnikHTTPTest, AFailedConnectionAnswersFalseWithTheFailureText) {
  const std::string url = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/daten.txt";
  TVarnikHTTPHelper helper;
  std::vector<std::string> failures;
  std::optional<bool> endAborted;
  helper.FOnErrorProc = [&](const std::string& text) { failures.push_back(text); };
  helper.FOnWorkEnd = [&](bool aborted) { endAborted = aborted; };
  TVarnikStream content;
  EXPECT_FALSE(helper.Get(url, content));
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0], ExpectedFailureText(url));
  EXPECT_NE(failures[0].find("'User settings'"), std::string::npos);
  EXPECT_EQ(endAborted, std::optional<bool>(false));
  // Without hooks a failure is only the answer.
  EXPECT_FALSE(TVarnikHTTPHelper().Get(url, content));
}

TEST_F(VarnikHTTPTest, TheTotalTimeoutEndsARequestToAServerThatNeverAnswers) {
  TLoopbackHttpServer silent([](const TRecordedRequest&) { return std::nullopt; });
  TVarnikHTTPHelper helper;
  THTTPClientOptions options;
  options.ConnectTimeout = std::chrono::seconds(2);
  options.TotalTimeout = std::chrono::milliseconds(300);
  helper.SetOptions(options);
  bool failed = false;
  helper.FOnErrorProc = [&](const std::string&) { failed = true; };
  const auto start = std::chrono::steady_clock::now();
  TVarnikStream content;
  EXPECT_FALSE(helper.Get(silent.BaseURL() + "/langsam", content));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_TRUE(failed);
  EXPECT_EQ(silent.Requests().size(), 1u);
}

TEST_F(VarnikHTTPTest, AbortFromTheWorkHookStopsTheTransfer) {
  const std::string body(4 << 20, 'x');
  TLoopbackHttpServer server([&](const TRecordedRequest&) { return HttpAnswer(200, "OK", body); });
  TVarnikHTTPHelper helper;
  std::int64_t lastReceived = 0;
  std::optional<bool> endAborted;
  helper.FOnWorkProc = [&](std::int64_t received, std::int64_t) {
    lastReceived = received;
    helper.Abort();
  };
  helper.FOnWorkEnd = [&](bool aborted) { endAborted = aborted; };
  TVarnikStream content;
  EXPECT_FALSE(helper.Get(server.BaseURL() + "/gross", content));
  EXPECT_EQ(endAborted, std::optional<bool>(true));
  EXPECT_LT(lastReceived, static_cast<std::int64_t>(body.size()));
  // The next call starts without the abort.
  helper.FOnWorkProc = nullptr;
  EXPECT_TRUE(helper.Get(server.BaseURL() + "/gross", content));
  EXPECT_EQ(content.Size(), static_cast<std::int64_t>(body.size()));
}

TEST_F(VarnikHTTPTest, AnErrorRaisedByTheWorkHookReachesTheCaller) {
  TLoopbackHttpServer server([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "Inhalt"); });
  TVarnikHTTPHelper helper;
  bool ended = false;
  helper.FOnWorkProc = [](std::int64_t, std::int64_t) { throw std::runtime_error("Abbruch im Haken"); };
  helper.FOnWorkEnd = [&](bool) { ended = true; };
  TVarnikStream content;
  EXPECT_THROW(helper.Get(server.BaseURL() + "/", content), std::runtime_error);
  EXPECT_FALSE(ended);
}

// ---- Proxy ----

TEST_F(VarnikHTTPTest, AProxyGetsTheAbsoluteURLAndTheBasicAuthorization) {
  TLoopbackHttpServer proxy([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "über den Proxy"); });
  SaveProxy(true, "127.0.0.1", proxy.Port(), "prüfer", "gehe1m:ä");
  // The target is never contacted: only the proxy is.
  const std::string target = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/daten.txt?art=1";

  TVarnikHTTPHelper helper;
  EXPECT_EQ(helper.Get(target), "über den Proxy");
  ASSERT_EQ(proxy.Requests().size(), 1u);
  EXPECT_EQ(proxy.Requests()[0].RequestLine, "GET " + target + " HTTP/1.1");
  EXPECT_EQ(proxy.Requests()[0].Header("Proxy-Authorization"), "Basic cHLDvGZlcjpnZWhlMW06w6Q=");  // prüfer:gehe1m:ä
  EXPECT_EQ(ReadWholeFile(FSettings.SettingsFile().string()).find("gehe1m"), std::string::npos);
}

TEST_F(VarnikHTTPTest, AProxyWithoutUserGetsNoAuthorization) {
  TLoopbackHttpServer proxy([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "frei"); });
  SaveProxy(true, "127.0.0.1", proxy.Port(), "", "");
  EXPECT_EQ(TVarnikHTTPHelper().Get("http://127.0.0.1:9/frei.txt"), "frei");
  ASSERT_EQ(proxy.Requests().size(), 1u);
  EXPECT_EQ(proxy.Requests()[0].Target(), "http://127.0.0.1:9/frei.txt");
  EXPECT_EQ(proxy.Requests()[0].Header("Proxy-Authorization"), "");
}

TEST_F(VarnikHTTPTest, NoProxyIsUsedWhenSwitchedOffNeitherTheStoredNorTheEnvironmentsOne) {
  TLoopbackHttpServer proxy([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "Proxy"); });
  TLoopbackHttpServer origin([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "direkt"); });
  SaveProxy(false, "127.0.0.1", proxy.Port(), "prüfer", "geheim");
  httptest::TScopedEnv environmentProxy("http_proxy", proxy.BaseURL());

  EXPECT_EQ(TVarnikHTTPHelper().Get(origin.BaseURL() + "/weg"), "direkt");
  EXPECT_TRUE(proxy.Requests().empty());
  ASSERT_EQ(origin.Requests().size(), 1u);
  EXPECT_EQ(origin.Requests()[0].RequestLine, "GET /weg HTTP/1.1");
  EXPECT_EQ(origin.Requests()[0].Header("Proxy-Authorization"), "");
}

TEST_F(VarnikHTTPTest, TheProxyPasswordNeverAppearsInFailures) {
  const std::string password = "Gehèim-Passwört";
  SaveProxy(true, "127.0.0.1", UnusedLoopbackPort(), "prüfer", password);
  const std::string url = "http://127.0.0.1:9/daten.txt";

  TVarnikHTTPHelper helper;
  std::string failure;
  helper.FOnErrorProc = [&](const std::string& text) { failure = text; };
  TVarnikStream content;
  EXPECT_FALSE(helper.Get(url, content));
  EXPECT_EQ(failure, ExpectedFailureText(url));

  try {
    TVarnikHTTP().GetSilent(url);
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(std::string(error.what()).find(password), std::string::npos);
    EXPECT_EQ(error.Errors().Text().find(password), std::string::npos);
  }
}

// ---- TLS ----

// An "openssl s_server" on loopback with a fresh certificate for subjectAltName; not ready
// when the openssl tool is missing.
class TTlsTestServer {
 public:
  TTlsTestServer(const fs::path& folder, std::string_view name, std::string_view subjectAltName)
      : FCertificate(folder / (std::string(name) + "-cert.pem")) {
    const fs::path key = folder / (std::string(name) + "-key.pem");
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=varnik-test"
        " -addext subjectAltName=" + std::string(subjectAltName) + " -keyout '" + key.string() + "' -out '" +
        FCertificate.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    FPort = UnusedLoopbackPort();
    const std::string accept = "127.0.0.1:" + std::to_string(FPort);
    const std::string certificate = FCertificate.string();
    const std::string keyFile = key.string();
    std::vector<std::string> arguments = {"openssl", "s_server", "-accept", accept, "-cert", certificate,
                                          "-key", keyFile, "-www", "-quiet"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (const int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", O_RDWR, 0);
    const bool spawned = posix_spawnp(&FPid, "openssl", &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned) {
      FPid = -1;
      return;
    }
    for (int attempt = 0; attempt < 250 && !FReady; ++attempt) {
      const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(FPort);
      FReady = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      ::close(fd);
      if (!FReady) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~TTlsTestServer() {
    if (FPid > 0) {
      ::kill(FPid, SIGTERM);
      ::waitpid(FPid, nullptr, 0);
    }
  }
  bool Ready() const { return FReady; }
  std::string URL() const { return "https://127.0.0.1:" + std::to_string(FPort) + "/"; }
  std::string Certificate() const { return FCertificate.string(); }

 private:
  fs::path FCertificate;
  pid_t FPid = -1;
  std::uint16_t FPort = 0;
  bool FReady = false;
};

TEST_F(VarnikHTTPTest, TLSVerifiesTheCertificateAndTheHostName) {
  TTlsTestServer rightName(FSettings.Folder(), "passend", "IP:127.0.0.1");
  TTlsTestServer otherName(FSettings.Folder(), "fremd", "DNS:anderer-host.invalid");
  if (!rightName.Ready() || !otherName.Ready()) GTEST_SKIP() << "the openssl tool is not available";

  struct TCase {
    const char* Name;
    const TTlsTestServer& Server;
    bool TrustTheCertificate;
    bool Expected;
  };
  const std::vector<TCase> cases = {
      {"self-signed, not trusted", rightName, false, false},
      {"trusted, matching address", rightName, true, true},
      {"trusted, other host name", otherName, true, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TVarnikHTTPHelper helper;
    THTTPClientOptions options;
    if (c.TrustTheCertificate) options.TrustedCertificatesFile = c.Server.Certificate();
    helper.SetOptions(options);
    TVarnikStream content;
    EXPECT_EQ(helper.Get(c.Server.URL(), content), c.Expected);
    if (c.Expected) {
      EXPECT_NE(StreamText(content).find("<HTML>"), std::string::npos);
    }
  }
}

// ---- Files ----

TEST_F(VarnikHTTPTest, GetFileReplacesTheFileOnlyWithA2xxAnswer) {
  TLoopbackHttpServer server([](const TRecordedRequest& request) -> std::optional<std::string> {
    if (request.Target() == "/gut") return HttpAnswer(200, "OK", "neuer Inhalt äöü");
    if (request.Target() == "/leer") return HttpAnswer(204, "No Content", "");
    if (request.Target() == "/fehlt") return HttpAnswer(404, "Not Found", "Seite fehlt");
    return HttpAnswer(500, "Internal Server Error", "Dienstfehler");
  });
  const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/gut";
  struct TCase {
    std::string URL;
    bool Expected;
    std::string Content;
  };
  const std::vector<TCase> cases = {
      {server.BaseURL() + "/gut", true, "neuer Inhalt äöü"},
      {server.BaseURL() + "/leer", true, ""},
      {server.BaseURL() + "/fehlt", false, "alter Inhalt"},
      {server.BaseURL() + "/kaputt", false, "alter Inhalt"},
      {refused, false, "alter Inhalt"},
  };
  const fs::path folder = FSettings.Folder() / "Dateien";
  fs::create_directories(folder);
  const std::string fileName = (folder / "Übersicht.txt").string();
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.URL);
    WriteFileAtomically(fileName, "alter Inhalt");
    EXPECT_EQ(TVarnikHTTPHelper().GetFile(c.URL, fileName), c.Expected);
    EXPECT_EQ(ReadWholeFile(fileName), c.Content);
    // No temporary file is left beside it.
    EXPECT_EQ(FolderContent(folder).size(), 1u);
  }

  const std::string newFile = (folder / "neu.txt").string();
  EXPECT_FALSE(TVarnikHTTPHelper().GetFile(server.BaseURL() + "/fehlt", newFile));
  EXPECT_FALSE(fs::exists(newFile));
  EXPECT_TRUE(TVarnikHTTPHelper().GetFile(server.BaseURL() + "/gut", newFile));
  EXPECT_EQ(ReadWholeFile(newFile), "neuer Inhalt äöü");
}

TEST_F(VarnikHTTPTest, GetFileRaisesWhenTheFileCannotBeWritten) {
  TLoopbackHttpServer server([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "Inhalt"); });
  const std::string fileName = (FSettings.Folder() / "fehlt" / "datei.txt").string();
  EXPECT_THROW(TVarnikHTTPHelper().GetFile(server.BaseURL() + "/", fileName), std::system_error);
}

// ---- Archives ----

class VarnikHTTPArchiveTest : public VarnikHTTPTest {
 protected:
  VarnikHTTPArchiveTest() {
    TVarnikStream archive;
    const std::string content = "Grüße aus dem Archiv";
    archive.Write(content.data(), static_cast<std::int64_t>(content.size()));
    ZipStreamInPlace(archive, "Werte/Daten.txt");
    FArchive = StreamText(archive);
    FDigest = Sha256Hex(FArchive);
  }

  // A target folder holding an older version of the archive's file.
  fs::path PreparedFolder(std::string_view name) {
    const fs::path folder = FSettings.Folder() / name;
    fs::create_directories(folder / "Werte");
    WriteFileAtomically((folder / "Werte" / "Daten.txt").string(), "alte Werte");
    return folder;
  }

  std::optional<std::string> Answer(const TRecordedRequest& request) const {
    if (request.Target() == "/paket.zip" || request.Target() == "/Sued_Ost.zip")
      return HttpAnswer(200, "OK", FArchive, "application/zip");
    if (request.Target() == "/kein-archiv.zip") return HttpAnswer(200, "OK", "kein Archiv", "application/zip");
    // An error answer whose body happens to be the archive itself.
    return HttpAnswer(404, "Not Found", FArchive, "application/zip");
  }

  std::string FArchive;
  std::string FDigest;
};

TEST_F(VarnikHTTPArchiveTest, TheArchiveIsExtractedOnlyWhenItsDigestMatches) {
  TLoopbackHttpServer server([this](const TRecordedRequest& request) { return Answer(request); });
  std::string wrongDigest = FDigest;
  wrongDigest[0] = wrongDigest[0] == '0' ? '1' : '0';
  std::string upperDigest = FDigest;
  for (char& ch : upperDigest) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));

  struct TCase {
    const char* Name;
    std::string Path;
    std::string Digest;
    bool Expected;
    bool Requested;
  };
  const std::vector<TCase> cases = {
      {"matching digest", "/paket.zip", FDigest, true, true},
      {"matching digest in capitals", "/paket.zip", upperDigest, true, true},
      {"other digest", "/paket.zip", wrongDigest, false, true},
      {"no digest", "/paket.zip", "", false, false},
      {"no hex digest", "/paket.zip", std::string(64, 'g'), false, false},
      {"short digest", "/paket.zip", FDigest.substr(0, 63), false, false},
      {"error status", "/fehlt.zip", FDigest, false, true},
      {"no archive", "/kein-archiv.zip", Sha256Hex("kein Archiv"), false, true},
  };
  int folderNumber = 0;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path folder = PreparedFolder("Ziel" + std::to_string(++folderNumber));
    const auto before = FolderContent(folder);
    const std::size_t requestsBefore = server.Requests().size();
    EXPECT_EQ(TVarnikHTTPHelper().DownloadAndUnzip(server.BaseURL() + c.Path, folder.string(), false, c.Digest),
              c.Expected);
    EXPECT_EQ(server.Requests().size(), requestsBefore + (c.Requested ? 1 : 0));
    if (c.Expected) {
      EXPECT_EQ(ReadWholeFile((folder / "Werte" / "Daten.txt").string()), "Grüße aus dem Archiv");
      EXPECT_EQ(FolderContent(folder).size(), 1u);
    } else {
      EXPECT_EQ(FolderContent(folder), before);
    }
  }
}

TEST_F(VarnikHTTPArchiveTest, DataArchivesNeedNoDigest) {
  TLoopbackHttpServer server([this](const TRecordedRequest& request) { return Answer(request); });
  const fs::path folder = FSettings.Folder() / "Kacheln";
  EXPECT_TRUE(TVarnikHTTPHelper().DownloadDataArchiveAndUnzip(server.BaseURL() + "/paket.zip", folder.string(), false));
  EXPECT_EQ(ReadWholeFile((folder / "Werte" / "Daten.txt").string()), "Grüße aus dem Archiv");

  const fs::path untouched = PreparedFolder("Unberührt");
  EXPECT_FALSE(
      TVarnikHTTPHelper().DownloadDataArchiveAndUnzip(server.BaseURL() + "/fehlt.zip", untouched.string(), false));
  EXPECT_EQ(ReadWholeFile((untouched / "Werte" / "Daten.txt").string()), "alte Werte");
}

TEST_F(VarnikHTTPArchiveTest, SpecialCharactersOfTheURLAreReplacedOnRequest) {
  TLoopbackHttpServer server([this](const TRecordedRequest& request) { return Answer(request); });
  const fs::path folder = PreparedFolder("Umlaute");
  EXPECT_TRUE(TVarnikHTTPHelper().DownloadAndUnzip(server.BaseURL() + "/Süd Ost.zip", folder.string(), true, FDigest));
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Target(), "/Sued_Ost.zip");
  EXPECT_EQ(ReadWholeFile((folder / "Werte" / "Daten.txt").string()), "Grüße aus dem Archiv");
}

// ---- TVarnikHTTP ----

TEST_F(VarnikHTTPTest, TVarnikHTTPRaisesForAFailedTransferOnly) {
  TLoopbackHttpServer server([](const TRecordedRequest& request) {
    return request.Target() == "/fehlt" ? HttpAnswer(404, "Not Found", "Seite fehlt: Straße")
                                        : HttpAnswer(200, "OK", "Inhalt");
  });
  TVarnikHTTP http;
  TVarnikStream content;
  EXPECT_TRUE(http.Get(2291, server.BaseURL() + "/fehlt", content));
  EXPECT_EQ(StreamText(content), "Seite fehlt: Straße");
  EXPECT_EQ(http.Get(2291, server.BaseURL() + "/fehlt"), "Seite fehlt: Straße");
  EXPECT_EQ(http.GetSilent(server.BaseURL() + "/"), "Inhalt");
  EXPECT_FALSE(http.GetFile(2291, server.BaseURL() + "/fehlt", (FSettings.Folder() / "x.txt").string()));

  const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/daten";
  const std::vector<std::function<void()>> failingCalls = {
      [&] { http.Get(2291, refused, content); },
      [&] { http.GetSilent(refused); },
      [&] { http.GetSilent(2291, refused, content); },
      [&] { http.GetFile(2291, refused, (FSettings.Folder() / "y.txt").string()); },
      [&] {
        nlohmann::json document;
        http.GetJSONObject(2291, refused, document);
      },
      [&] { http.DownloadDataArchiveAndUnzip(2291, refused, FSettings.Folder().string(), false); },
  };
  for (std::size_t i = 0; i < failingCalls.size(); ++i) {
    SCOPED_TRACE(i);
    try {
      failingCalls[i]();
      ADD_FAILURE() << "no error raised";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 3015);
      EXPECT_EQ(error.Message(), ExpectedFailureText(refused));
    }
  }
  EXPECT_FALSE(fs::exists(FSettings.Folder() / "y.txt"));
}

TEST_F(VarnikHTTPTest, GetJSONObjectAnswersTrueForAJSONObjectOnly) {
  struct TCase {
    std::string Body;
    bool Expected;
  };
  const std::vector<TCase> cases = {
      {R"({"gültig": true, "Größe": 2})", true},
      {"\xEF\xBB\xBF{\"mit BOM\": false}\r\n", true},
      {"[1, 2]", false},
      {"\"nur Text\"", false},
      {"kein JSON", false},
      {"{\"offen\": ", false},
      {"", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Body);
    TLoopbackHttpServer server([&](const TRecordedRequest&) { return HttpAnswer(200, "OK", c.Body); });
    nlohmann::json document = "unverändert";
    EXPECT_EQ(TVarnikHTTP().GetJSONObject(3937, server.BaseURL() + "/liste.json", document), c.Expected);
    if (c.Expected) {
      EXPECT_TRUE(document.is_object());
    } else {
      EXPECT_EQ(document, "unverändert");
    }
  }
  TLoopbackHttpServer server([](const TRecordedRequest&) { return HttpAnswer(200, "OK", R"({"gültig": true})"); });
  nlohmann::json document;
  ASSERT_TRUE(TVarnikHTTP().GetJSONObject(3937, server.BaseURL() + "/", document));
  EXPECT_TRUE(document["gültig"].is_boolean());
  EXPECT_TRUE(document["gültig"].get<bool>());
}

TEST_F(VarnikHTTPTest, TheProcessWideClientLivesFromCreateToFree) {
  EXPECT_EQ(VarnikHTTP(), nullptr);
  CreateVarnikHTTP();
  ASSERT_NE(VarnikHTTP(), nullptr);
  TLoopbackHttpServer server([](const TRecordedRequest&) { return HttpAnswer(200, "OK", "da"); });
  EXPECT_EQ(VarnikHTTP()->GetSilent(server.BaseURL() + "/"), "da");
  FreeVarnikHTTP();
  EXPECT_EQ(VarnikHTTP(), nullptr);
}

}  // namespace
}  // namespace varnik
