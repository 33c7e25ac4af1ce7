// Test support of the outgoing HTTP client: a tiny HTTP server on loopback (127.0.0.1, an
// ephemeral port) that records each request and answers it through a handler, and a private
// per-user settings file for the duration of a test.
#pragma once

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace varnik::httptest {

struct TRecordedRequest {
  std::string RequestLine;  // "GET /path HTTP/1.1"
  std::vector<std::pair<std::string, std::string>> Headers;

  // The value of the first header of that name (ASCII case ignored); empty when missing.
  std::string Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
      if (key.size() != name.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < key.size() && same; ++i)
        same = std::tolower(static_cast<unsigned char>(key[i])) == std::tolower(static_cast<unsigned char>(name[i]));
      if (same) return value;
    }
    return {};
  }
  // The request target: "/path?query", or the absolute URL a proxy gets.
  std::string Target() const {
    const std::size_t first = RequestLine.find(' ');
    const std::size_t last = RequestLine.rfind(' ');
    if (first == std::string::npos || last <= first) return {};
    return RequestLine.substr(first + 1, last - first - 1);
  }
};

// A whole HTTP/1.1 answer that closes the connection.
inline std::string HttpAnswer(int status, std::string_view reason, std::string_view body,
                              std::string_view contentType = "text/plain; charset=utf-8") {
  std::string answer = "HTTP/1.1 " + std::to_string(status) + " " + std::string(reason) + "\r\n";
  answer += "Content-Type: " + std::string(contentType) + "\r\n";
  answer += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  answer += "Connection: close\r\n\r\n";
  answer += body;
  return answer;
}

// A socket bound to 127.0.0.1 on an ephemeral port; -1 on failure.
inline int BindLoopback(std::uint16_t& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    return -1;
  }
  port = ntohs(address.sin_port);
  return fd;
}

// A loopback port nobody listens on (connections to it are refused).
inline std::uint16_t UnusedLoopbackPort() {
  std::uint16_t port = 0;
  const int fd = BindLoopback(port);
  if (fd >= 0) ::close(fd);
  return port;
}

class TLoopbackHttpServer {
 public:
  // The raw bytes of the answer; std::nullopt: never answer (the connection stays open until
  // the server stops).
  using THandler = std::function<std::optional<std::string>(const TRecordedRequest&)>;

  explicit TLoopbackHttpServer(THandler handler) : FHandler(std::move(handler)) {
    FListen = BindLoopback(FPort);
    if (FListen < 0 || ::listen(FListen, 16) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    FThread = std::thread([this] { Serve(); });
  }
  ~TLoopbackHttpServer() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
    for (const int fd : FHeld) ::close(fd);
    if (FListen >= 0) ::close(FListen);
  }
  TLoopbackHttpServer(const TLoopbackHttpServer&) = delete;
  TLoopbackHttpServer& operator=(const TLoopbackHttpServer&) = delete;

  std::uint16_t Port() const { return FPort; }
  std::string BaseURL() const { return "http://127.0.0.1:" + std::to_string(FPort); }
  std::vector<TRecordedRequest> Requests() const {
    const std::lock_guard lock(FMutex);
    return FRequests;
  }

 private:
  void Serve() {
    while (!FStop) {
      pollfd waiting{FListen, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::optional<TRecordedRequest> request = ReadRequest(client);
      if (!request) {
        ::close(client);
        continue;
      }
      {
        const std::lock_guard lock(FMutex);
        FRequests.push_back(*request);
      }
      const std::optional<std::string> answer = FHandler(*request);
      if (!answer) {
        FHeld.push_back(client);
        continue;
      }
      SendAll(client, *answer);
      ::shutdown(client, SHUT_WR);
      ::close(client);
    }
  }

  std::optional<TRecordedRequest> ReadRequest(int client) {
    std::string head;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (head.find("\r\n\r\n") == std::string::npos) {
      if (FStop || std::chrono::steady_clock::now() > deadline) return std::nullopt;
      pollfd readable{client, POLLIN, 0};
      if (::poll(&readable, 1, 20) <= 0) continue;
      char buffer[4096];
      const ssize_t count = ::recv(client, buffer, sizeof buffer, 0);
      if (count <= 0) return std::nullopt;
      head.append(buffer, static_cast<std::size_t>(count));
    }
    TRecordedRequest request;
    std::size_t start = 0;
    for (std::size_t end; (end = head.find("\r\n", start)) != std::string::npos && end > start; start = end + 2) {
      const std::string line = head.substr(start, end - start);
      if (request.RequestLine.empty()) {
        request.RequestLine = line;
        continue;
      }
      const std::size_t colon = line.find(':');
      if (colon == std::string::npos) continue;
      std::size_t valueStart = colon + 1;
      while (valueStart < line.size() && line[valueStart] == ' ') ++valueStart;
      request.Headers.emplace_back(line.substr(0, colon), line.substr(valueStart));
    }
    return request;
  }

  static void SendAll(int client, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t count = ::send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (count <= 0) return;  // the client went away (an aborted transfer)
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
  }

  THandler FHandler;
  int FListen = -1;
  std::uint16_t FPort = 0;
  std::atomic<bool> FStop = false;
  std::thread FThread;
  std::vector<int> FHeld;  // server thread only, then the destructor
  mutable std::mutex FMutex;
  std::vector<TRecordedRequest> FRequests;
};

// Sets an environment variable for a scope and restores the former value.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, const std::optional<std::string>& value) : FName(name) {
    if (const char* old = std::getenv(name)) FOld = old;
    Set(value);
  }
  ~TScopedEnv() { Set(FOld); }
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) ::setenv(FName, value->c_str(), 1);
    else ::unsetenv(FName);
  }
  const char* FName;
  std::optional<std::string> FOld;
};

// A fresh folder for the test's files with its own per-user settings file, so that no test
// reads or writes the real user's settings; the proxy variables of the environment are
// cleared, so that nothing reaches a proxy the test did not start.
class TPrivateSettings {
 public:
  TPrivateSettings()
      : FFolder(std::filesystem::temp_directory_path() /
                ("varnik-http-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
        FSettings("VARNIK_SETTINGS_FILE", (FFolder / "settings" / "settings.ini").string()),
        FHttpProxy("http_proxy", std::nullopt),
        FHttpsProxy("https_proxy", std::nullopt),
        FHttpsProxyUpper("HTTPS_PROXY", std::nullopt),
        FAllProxy("ALL_PROXY", std::nullopt),
        FAllProxyLower("all_proxy", std::nullopt),
        FNoProxy("no_proxy", std::nullopt),
        FNoProxyUpper("NO_PROXY", std::nullopt) {
    std::filesystem::create_directories(FFolder);
  }
  ~TPrivateSettings() {
    std::error_code ignored;
    std::filesystem::remove_all(FFolder, ignored);
  }

  const std::filesystem::path& Folder() const { return FFolder; }
  std::filesystem::path SettingsFile() const { return FFolder / "settings" / "settings.ini"; }

 private:
  std::filesystem::path FFolder;
  TScopedEnv FSettings;
  TScopedEnv FHttpProxy;
  TScopedEnv FHttpsProxy;
  TScopedEnv FHttpsProxyUpper;
  TScopedEnv FAllProxy;
  TScopedEnv FAllProxyLower;
  TScopedEnv FNoProxy;
  TScopedEnv FNoProxyUpper;
};

}  // namespace varnik::httptest
