// A loopback client of the administration channel for the tests: lines, object frames, close.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

// A connected socket to the port on 127.0.0.1 with a read timeout (5 seconds unless given); -1
// when nothing listens. A receive buffer of that size when positive: a client that does not read
// then holds the server's sends back soon.
inline int ConnectLoopback(std::uint16_t port, int receiveBuffer = 0, int readTimeoutSeconds = 5) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (receiveBuffer > 0) ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
  timeval timeout{readTimeoutSeconds, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(s);
    return -1;
  }
  return s;
}

class TAdminClient {
 public:
  explicit TAdminClient(std::uint16_t port) : FSocket(ConnectLoopback(port)) {}
  ~TAdminClient() {
    if (FSocket >= 0) ::close(FSocket);
  }
  TAdminClient(const TAdminClient&) = delete;
  TAdminClient& operator=(const TAdminClient&) = delete;

  bool Connected() const { return FSocket >= 0; }
  bool Send(std::string_view bytes) const {
    return ::send(FSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
  }
  // Exactly count bytes; fewer when the peer closes or nothing comes for 5 seconds.
  std::string Read(std::size_t count) const {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < count) {
      const ssize_t n = ::recv(FSocket, buffer, std::min(sizeof(buffer), count - bytes.size()), 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
  }
  // One reply line with its CR LF; what came when the peer closed or the read timed out.
  std::string ReadRawLine() const {
    std::string line;
    while (!line.ends_with("\r\n")) {
      const std::string c = Read(1);
      if (c.empty()) break;
      line += c;
    }
    return line;
  }
  // The line without its CR LF.
  std::string ReadLine() const {
    std::string line = ReadRawLine();
    if (line.ends_with("\r\n")) line.resize(line.size() - 2);
    return line;
  }
  std::string Command(std::string_view command) const {
    Send(std::string(command) + "\n");
    return ReadLine();
  }
  // The stream of an object reply; nullopt when the frame is cut short.
  std::optional<std::string> ReadObject() const {
    const std::string head = Read(4);
    if (head.size() != 4) return std::nullopt;
    std::uint32_t length = 0;
    for (int i = 3; i >= 0; --i) length = (length << 8) | static_cast<unsigned char>(head[static_cast<std::size_t>(i)]);
    std::string stream = Read(length);
    if (stream.size() != length) return std::nullopt;
    return stream;
  }
  // True when the peer closed the connection (rather than the read timing out).
  bool Closed() const {
    char c = 0;
    return ::recv(FSocket, &c, 1, 0) == 0;
  }

 private:
  int FSocket;
};

}  // namespace varnik
