// What the service tests share to run a service on loopback: free ports, polling, Basic
// credentials, and the real executable started in the background with its console captured
// and stopped again.
#pragma once

#include <Poco/Base64Encoder.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <utility>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>

#include "service/tests/support/AdminTestClient.h"

namespace varnik {

// A loopback port nobody listens on right now.
inline std::uint16_t FreeLoopbackPort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(s);
  return ntohs(address.sin_port);
}

// Polls until the condition holds or the time is up.
template <typename F>
bool WaitFor(F condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The Base64 form of Basic credentials, on one line.
inline std::string Base64(std::string_view text) {
  std::ostringstream out;
  Poco::Base64Encoder encoder(out);
  encoder.rdbuf()->setLineLength(0);
  encoder << text;
  encoder.close();
  return out.str();
}

// Sends one plain HTTP request to the loopback port and reads the answer until the server
// closes the connection (or sends nothing for readTimeoutSeconds); empty when nothing listens.
inline std::string HttpExchange(std::uint16_t port, std::string_view request, int readTimeoutSeconds = 5) {
  const int s = ConnectLoopback(port, 0, readTimeoutSeconds);
  if (s < 0) return {};
  ::send(s, request.data(), request.size(), MSG_NOSIGNAL);
  std::string answer;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(s);
  return answer;
}

// The output of a command line, and whether it ended with status 0.
inline std::pair<bool, std::string> RunCommand(const std::string& commandLine) {
  FILE* pipe = ::popen(commandLine.c_str(), "r");
  if (pipe == nullptr) return {false, {}};
  std::string output;
  std::array<char, 512> buffer{};
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  return {status == 0, output};
}

inline std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Starts the executable with "-af<programData>" (and a further switch when given), its standard
// output and error going to the output file, in workFolder when given; the child's process ID,
// -1 when the fork failed.
inline pid_t SpawnService(const std::string& exe, const std::string& programData, const std::string& output,
                          const std::string& extraSwitch = {}, const std::string& workFolder = {}) {
  const std::string af = "-af" + programData;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (!workFolder.empty() && ::chdir(workFolder.c_str()) != 0) ::_exit(126);
    const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    if (extraSwitch.empty())
      ::execl(exe.c_str(), exe.c_str(), af.c_str(), static_cast<char*>(nullptr));
    else
      ::execl(exe.c_str(), exe.c_str(), af.c_str(), extraSwitch.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Ends a service of SpawnService: SIGTERM, SIGKILL when it has not ended within the polling
// limit; the process ID becomes -1. Nothing happens for an ID that is not positive.
inline void StopSpawnedService(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  if (!WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  }
  pid = -1;
}

}  // namespace varnik
