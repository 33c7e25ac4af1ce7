// The HTTP server under hostile request heads: strict framing, the status line, bounded bodies,
// run against the real server over a loopback socket.
#include <gtest/gtest.h>

#include <string>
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

// Still open: the server library rejects these heads itself before the handler sees them and
// closes without an answer, or takes a bad chunk size for the end of the body.
TEST_F(HttpServerAdapterTest, DISABLED_FramingTheLibraryDecidesFirst) {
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

TEST(HttpFramingTest, HostValues) {
  const std::vector<std::pair<std::string, bool>> cases = {
      {"localhost", true},       {"example.org:8080", true}, {"127.0.0.1", true},   {"[::1]", true},
      {"", true},                {"a b", false},             {"a\"b", false},        {"host:", false},
      {"host:65536", false},     {"[::1", false},            {"[::1]x", false},      {"a/b", false},
      {"evil.org@good", false},  {"<script>", false},
  };
  for (const auto& [value, valid] : cases) EXPECT_EQ(ValidHostHeader(value), valid) << value;
}

}  // namespace
}  // namespace varnik
