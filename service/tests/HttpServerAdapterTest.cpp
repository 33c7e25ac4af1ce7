// The HTTP server under hostile request heads: strict framing, the status line, bounded heads and
// bodies, slow clients, the threads a kept connection wakes, run against the real server over a
// loopback socket.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <optional>
#include <thread>
#include <vector>

#include "service/host/HttpFraming.h"
#include "service/host/HttpServerAdapter.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

// A request that follows the first on the same connection; answered only when framing failed.
constexpr std::string_view kSmuggled = "GET /smuggled HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";

std::string StatusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

class HttpServerAdapterTest : public ::testing::Test {
 protected:
  HttpServerAdapterTest()
      : FServer([](const THTTPRequest& request, THTTPResponse& response) {
          response.StatusCode = request.PathInfo == "/forbidden" ? 403 : 200;
          response.ContentType = "text/plain";
          response.Content = "path=" + request.PathInfo + " body=" + std::to_string(request.Content.size());
        }) {
    FServer.SetDefaultPort(0);
    FServer.Activate();
  }

  struct TCase {
    std::string Head;  // the request head up to its blank line; a body of "abc" follows
    std::string StatusLine;
  };
  // Each head, its body and a second request on one connection: the status line expected, and
  // for a refused head a closed connection that never answers the second request.
  void ExpectAnswers(const std::vector<TCase>& cases) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(c.Head);
      // A chunked case carries its own body; the others "abc" as their length says.
      const bool ownBody = c.Head.find("\r\n\r\n") != std::string::npos;
      const std::string request = c.Head + (ownBody ? "\r\n" : "\r\nabc") + std::string(kSmuggled);
      const std::string answer = Exchange(request);
      EXPECT_EQ(StatusLine(answer), c.StatusLine);
      if (c.StatusLine != "HTTP/1.1 200 OK" && c.StatusLine != "HTTP/1.1 403 Forbidden") {
        EXPECT_EQ(answer.find("/smuggled"), std::string::npos) << answer;
        EXPECT_NE(answer.find("Connection: Close"), std::string::npos) << answer;
      }
    }
  }

  std::string Exchange(const std::string& request) { return HttpExchange(FServer.BoundPort(), request); }

  THttpServerAdapter FServer;
};

TEST_F(HttpServerAdapterTest, FramingTable) {
  const std::string host = "Host: localhost\r\n";
  const std::vector<TCase> cases = {
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\n", "HTTP/1.1 200 OK"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\nContent-Length: 3\r\n", "HTTP/1.1 200 OK"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\nContent-Length: 0\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 3,3\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: +3\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n",
       "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Transfer-Encoding: gzip\r\n", "HTTP/1.1 501 Not Implemented"},
      {"GET /a MyApp HTTP/1.1\r\n" + host, "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + host, "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\nHost: local<host>\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\nHost: localhost:99999\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.0\r\n", "HTTP/1.1 200 OK"},
      {"GET /a HTTP/1.1\r\nHost: [::1]:8080\r\n", "HTTP/1.1 200 OK"},
      {"GET /a%00.png HTTP/1.1\r\n" + host, "HTTP/1.1 400 Bad Request"},
      {"GET /?app.js%00.png HTTP/1.1\r\n" + host, "HTTP/1.1 400 Bad Request"},
      {"GET /forbidden HTTP/1.0\r\n", "HTTP/1.1 403 Forbidden"},
  };
  ExpectAnswers(cases);
}

// Heads a general-purpose reader would drop without an answer, or a bad chunk size it would take
// for the end of the body.
TEST_F(HttpServerAdapterTest, FramingTheLibraryDecidesFirst) {
  const std::string host = "Host: localhost\r\n";
  const std::vector<TCase> cases = {
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: abc\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 0x3\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Content-Length: 99999999999999999999999\r\n", "HTTP/1.1 400 Bad Request"},
      {"GET /a HTTP/1.1\r\n" + host + "Transfer-Encoding: chunked\r\n\r\nzz\r\nabc\r\n0\r\n", "HTTP/1.1 400 Bad Request"},
  };
  ExpectAnswers(cases);
}

TEST_F(HttpServerAdapterTest, BodiesAreBoundedAndNeverKept) {
  FServer.Deactivate();
  FServer.SetMaxRequestBodyBytes(1000);
  FServer.Activate();
  struct TCase {
    std::string Request;
    std::string StatusLine;
  };
  const std::string head = "POST /Info HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n";
  const std::vector<TCase> cases = {
      {head + "Content-Length: 1000\r\n\r\n" + std::string(1000, 'x'), "HTTP/1.1 200 OK"},
      // Refused on its length alone: nothing of it is sent.
      {head + "Content-Length: 300000000\r\n\r\n", "HTTP/1.1 413 Request Entity Too Large"},
      {head + "Transfer-Encoding: chunked\r\n\r\n3e8\r\n" + std::string(1000, 'x') + "\r\n0\r\n\r\n", "HTTP/1.1 200 OK"},
      {head + "Transfer-Encoding: chunked\r\n\r\n3e9\r\n" + std::string(1001, 'x') + "\r\n0\r\n\r\n",
       "HTTP/1.1 413 Request Entity Too Large"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Request.substr(0, 120));
    const std::string answer = Exchange(c.Request);
    EXPECT_EQ(StatusLine(answer), c.StatusLine);
    if (c.StatusLine == "HTTP/1.1 200 OK") {
      EXPECT_NE(answer.find("body=0"), std::string::npos) << answer;
    }
  }
}

// The hold of a reload: held requests are not counted as running, a full hold answers 503 with
// "Retry-After", the held ones run once it ends, and a server stopped meanwhile drops them.
TEST_F(HttpServerAdapterTest, HeldRequestsWaitUncountedAndAFullHoldAnswers503) {
  using namespace std::chrono_literals;
  FServer.HoldRequests(2);
  auto first = std::async(std::launch::async, [this] { return Exchange("GET /first HTTP/1.0\r\n\r\n"); });
  auto second = std::async(std::launch::async, [this] { return Exchange("GET /second HTTP/1.0\r\n\r\n"); });
  ASSERT_TRUE(WaitFor([&] { return FServer.HeldRequests() == 2; }));
  EXPECT_TRUE(FServer.WaitForRunningRequests(0ms));
  const std::string busy = Exchange("GET /third HTTP/1.1\r\nHost: localhost\r\n\r\n");
  EXPECT_EQ(StatusLine(busy), "HTTP/1.1 503 Service Unavailable");
  for (const char* line : {"\r\nRetry-After: 1\r\n", "\r\nContent-Length: 0\r\n", "\r\nConnection: Close\r\n"}) {
    EXPECT_NE(busy.find(line), std::string::npos) << line << busy;
  }
  EXPECT_EQ(first.wait_for(50ms), std::future_status::timeout);
  FServer.ReleaseRequests();
  EXPECT_NE(first.get().find("path=/first"), std::string::npos);
  EXPECT_NE(second.get().find("path=/second"), std::string::npos);
  EXPECT_EQ(FServer.HeldRequests(), 0u);
  EXPECT_NE(Exchange("GET /after HTTP/1.0\r\n\r\n").find("path=/after"), std::string::npos);

  FServer.HoldRequests(2);
  auto dropped = std::async(std::launch::async, [this] { return Exchange("GET /dropped HTTP/1.0\r\n\r\n"); });
  ASSERT_TRUE(WaitFor([&] { return FServer.HeldRequests() == 1; }));
  FServer.Deactivate();
  EXPECT_EQ(dropped.get(), "");
  EXPECT_EQ(FServer.HeldRequests(), 0u);
  // A new start holds nothing.
  FServer.Activate();
  EXPECT_NE(Exchange("GET /again HTTP/1.0\r\n\r\n").find("path=/again"), std::string::npos);
}

TEST_F(HttpServerAdapterTest, HeadsOverTheLimitsAreRefused) {
  const std::string tail = "Host: localhost\r\nConnection: close\r\n\r\n";
  std::string manyFields;
  for (int i = 0; i < 101; ++i) manyFields += "X-Field-" + std::to_string(i) + ": x\r\n";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"GET /" + std::string(16383, 'a') + " HTTP/1.1\r\n" + tail, "HTTP/1.1 200 OK"},
      {"GET /" + std::string(16384, 'a') + " HTTP/1.1\r\n" + tail, "HTTP/1.1 414 URI Too Long"},
      // No line end at all: refused on the length already read.
      {"GET /" + std::string(40000, 'a'), "HTTP/1.1 414 URI Too Long"},
      {"GET / HTTP/1.1\r\nX-Big: " + std::string(32000, 'b') + "\r\n" + tail, "HTTP/1.1 200 OK"},
      {"GET / HTTP/1.1\r\nX-Big: " + std::string(33000, 'b') + "\r\n" + tail,
       "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET / HTTP/1.1\r\n" + manyFields + tail, "HTTP/1.1 431 Request Header Fields Too Large"},
      {"GET / HTTP/1.1\r\nX-Folded: a\r\n b\r\n" + tail, "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\nX-Blank : a\r\n" + tail, "HTTP/1.1 400 Bad Request"},
      {"GET / HTTP/1.1\r\nX-Nul: a\0b\r\n" + tail, "HTTP/1.1 400 Bad Request"},
      {"GET  / HTTP/1.1\r\n" + tail, "HTTP/1.1 400 Bad Request"},
      {"\r\nGET / HTTP/1.1\r\n" + tail, "HTTP/1.1 200 OK"},
  };
  for (const auto& [request, status] : cases) {
    SCOPED_TRACE(request.substr(0, 60));
    EXPECT_EQ(StatusLine(Exchange(request)), status);
  }
}

// Connections that hold half a request head, as a hostile client opens them by the hundred.
class THalfOpenClients {
 public:
  THalfOpenClients(std::uint16_t port, int count) {
    for (int i = 0; i < count; ++i) {
      const int s = ConnectLoopback(port);
      if (s < 0) continue;
      ::send(s, "GET / HTTP/1.1\r\nHost: loc", 26, MSG_NOSIGNAL);
      FSockets.push_back(s);
    }
  }
  ~THalfOpenClients() {
    for (const int s : FSockets) ::close(s);
  }
  THalfOpenClients(const THalfOpenClients&) = delete;
  THalfOpenClients& operator=(const THalfOpenClients&) = delete;
  std::size_t Count() const { return FSockets.size(); }
  // True when the server has closed every one of them.
  bool AllClosed() const {
    for (const int s : FSockets) {
      char c = 0;
      if (::recv(s, &c, 1, MSG_DONTWAIT) != 0) return false;
    }
    return true;
  }

 private:
  std::vector<int> FSockets;
};

TEST_F(HttpServerAdapterTest, SlowClientsDoNotDelayOthers) {
  const THalfOpenClients slow(FServer.BoundPort(), 300);
  ASSERT_EQ(slow.Count(), 300u);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(StatusLine(Exchange("GET /a HTTP/1.0\r\nHost: localhost\r\n\r\n")), "HTTP/1.1 200 OK");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(HttpServerAdapterTest, SlowHeadsAndIdleConnectionsAreClosedAtTheDeadline) {
  FServer.Deactivate();
  FServer.SetRequestHeadDeadline(std::chrono::milliseconds(300));
  FServer.Activate();
  const THalfOpenClients slow(FServer.BoundPort(), 20);
  // A kept connection after its answer: idle, it is closed at the same deadline.
  const int kept = ConnectLoopback(FServer.BoundPort());
  const std::string request = "GET /a HTTP/1.1\r\nHost: localhost\r\n\r\n";
  ::send(kept, request.data(), request.size(), MSG_NOSIGNAL);
  char buffer[4096];
  EXPECT_GT(::recv(kept, buffer, sizeof(buffer), 0), 0);
  EXPECT_TRUE(WaitFor([&] { return slow.AllClosed(); }, std::chrono::seconds(3)));
  EXPECT_TRUE(WaitFor([&] { return ::recv(kept, buffer, sizeof(buffer), MSG_DONTWAIT) == 0; },
                      std::chrono::seconds(3)));
  ::close(kept);
}

TEST_F(HttpServerAdapterTest, KeptConnectionsServeRequestsInTurn) {
  const std::string first = "GET /one HTTP/1.1\r\nHost: localhost\r\n\r\n";
  const std::string second = "HEAD /two HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n";
  const std::string answer = Exchange(first + second);
  EXPECT_NE(answer.find("Connection: Keep-Alive"), std::string::npos) << answer;
  EXPECT_NE(answer.find("path=/one"), std::string::npos) << answer;
  // HEAD: the head of the second answer without its body.
  EXPECT_EQ(answer.find("path=/two"), std::string::npos) << answer;
  EXPECT_NE(answer.find("HTTP/1.1 200 OK", answer.find("path=/one")), std::string::npos) << answer;
  EXPECT_TRUE(answer.ends_with("\r\n\r\n")) << answer;
}

// Reads from a kept connection until the text arrives; empty when it does not within seconds.
std::string ReceiveUntil(int socket, std::string_view text) {
  const timeval limit{5, 0};
  ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  std::string received;
  char buffer[4096];
  while (received.find(text) == std::string::npos) {
    const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
    if (got <= 0) return {};
    received.append(buffer, static_cast<std::size_t>(got));
  }
  return received;
}

TEST_F(HttpServerAdapterTest, KeptConnectionsAnswerNextHeadsThatComeQuicklyOrInParts) {
  // More connections than workers stay with; the next head comes whole or split by a pause
  // longer than a worker waits, so part of it is read by a worker and the rest by the reader.
  const std::string next = "GET /two HTTP/1.1\r\nHost: localhost\r\n\r\n";
  for (const auto pause : {std::chrono::milliseconds(0), std::chrono::milliseconds(150)}) {
    SCOPED_TRACE(pause.count());
    std::vector<int> kept;
    for (int i = 0; i < 100; ++i) {
      const int s = ConnectLoopback(FServer.BoundPort());
      ASSERT_GE(s, 0);
      kept.push_back(s);
      const std::string first = "GET /one HTTP/1.1\r\nHost: localhost\r\n\r\n";
      ::send(s, first.data(), first.size(), MSG_NOSIGNAL);
      EXPECT_NE(ReceiveUntil(s, "path=/one"), "");
    }
    for (const int s : kept) ::send(s, next.data(), 10, MSG_NOSIGNAL);
    std::this_thread::sleep_for(pause);
    for (const int s : kept) ::send(s, next.data() + 10, next.size() - 10, MSG_NOSIGNAL);
    for (const int s : kept) {
      EXPECT_NE(ReceiveUntil(s, "path=/two"), "");
      ::close(s);
    }
  }
}

// The voluntary context switches of every thread of this process so far.
long VoluntarySwitches() {
  long total = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("voluntary_ctxt_switches:")) total += std::stol(line.substr(line.find(':') + 1));
    }
  }
  return total;
}

long ThisThreadsVoluntarySwitches() {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_nvcsw;
}

// One client asking again and again on a kept connection wakes the worker that waits for its
// next head, and no other thread of the server: a second thread woken per request costs a core's
// wake-up each time.
TEST_F(HttpServerAdapterTest, AKeptConnectionsRequestsWakeOneServerThreadEach) {
  const int s = ConnectLoopback(FServer.BoundPort());
  ASSERT_GE(s, 0);
  const std::string request = "GET /again HTTP/1.1\r\nHost: localhost\r\n\r\n";
  const auto exchange = [&] {
    ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
    return ReceiveUntil(s, "path=/again") != "";
  };
  ASSERT_TRUE(exchange());
  constexpr int kRequests = 2000;
  const long before = VoluntarySwitches();
  const long clientBefore = ThisThreadsVoluntarySwitches();
  for (int i = 0; i < kRequests; ++i) ASSERT_TRUE(exchange()) << i;
  const long server = VoluntarySwitches() - before - (ThisThreadsVoluntarySwitches() - clientBefore);
  ::close(s);
  EXPECT_LT(static_cast<double>(server) / kRequests, 1.5) << server << " switches";
}

TEST(HttpFramingTest, ChunkSizeLines) {
  const std::vector<std::pair<std::string, std::optional<std::uint64_t>>> cases = {
      {"0", 0},        {"3e8", 1000},         {"3E8", 1000},           {"a;name=value", 10},
      {"a ; x", 10},   {"", std::nullopt},    {"zz", std::nullopt},    {"-1", std::nullopt},
      {"0x3", std::nullopt},                  {"1000000000000000", std::nullopt},
      {"3 4", std::nullopt},                  {"3\x01", std::nullopt},
  };
  for (const auto& [line, size] : cases) EXPECT_EQ(ChunkSizeLine(line), size) << line;
}

TEST(HttpFramingTest, HeadEndsAndLimits) {
  const THeadLimits limits{20, 30, 3};
  struct TCase {
    std::string Bytes;
    int Status;
    std::size_t End;
  };
  const std::vector<TCase> cases = {
      {"GET / HTTP/1.1\r\nHost: a\r\n\r\nnext", 0, 27},
      {"GET / HTTP/1.1\nHost: a\n\n", 0, 24},
      {"GET / HTTP/1.1\r\n\r\n", 0, 18},
      {"GET / HTTP/1.1\r\nHost: a\r\n", 0, 0},
      {"GET / HTTP/1.1\r\nHost: a\r", 0, 0},
      {"GET /" + std::string(100, 'a'), 414, 0},
      {"GET / HTTP/1.1\r\nX: " + std::string(40, 'x'), 431, 0},
  };
  for (const TCase& c : cases) {
    const THeadScan scan = ScanRequestHead(c.Bytes, limits);
    EXPECT_EQ(scan.Status, c.Status) << c.Bytes;
    EXPECT_EQ(scan.End, c.End) << c.Bytes;
  }
}

TEST(HttpFramingTest, HostValues) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"localhost", true},       {"example.org:8080", true}, {"127.0.0.1", true},   {"[::1]", true},
      {"", true},                {"a b", false},             {"a\"b", false},        {"host:", false},
      {"host:65536", false},     {"[::1", false},            {"[::1]x", false},      {"a/b", false},
      {"evil.org@good", false},  {"<script>", false},
  };
  for (const auto& [value, valid] : cases) EXPECT_EQ(ValidHostHeader(value), valid) << value;
}


TEST(HttpAuthorizationTest, BasicCredentialsThatDoNotDecodeAreNone) {
  struct TCase {
    const char* Header;
    const char* User;
    const char* Password;
  };
  const TCase cases[] = {
      {"basic  YW5uYTpnZWg6ZWlt ", "anna", "geh:eim"},
      {"Basic b2huZURvcHBlbHB1bmt0", "ohneDoppelpunkt", ""},
      // Whole groups decode before the fault: none of their bytes may count.
      {"Basic SsO8cmdlbjpnZWgjZWltOnZvbGwBearer 'nu=ll{", "", ""},
      {"Basic geheim!!", "", ""},
  };
  for (const TCase& c : cases) {
    THTTPRequest request;
    EXPECT_TRUE(ParseAuthorization(c.Header, request)) << c.Header;
    EXPECT_EQ(request.AuthUserName, c.User) << c.Header;
    EXPECT_EQ(request.AuthPassword, c.Password) << c.Header;
  }
  EXPECT_EQ(DecodeBase64Credentials("YW5uYTo="), std::optional<std::string>("anna:"));
  EXPECT_EQ(DecodeBase64Credentials("YW5u!"), std::nullopt);
}

}  // namespace
}  // namespace varnik
