// The administration channel on Poco's TCP server: one pooled thread per connection, loopback
// sockets only, the peer checked again on every accepted connection, a bound on open
// connections and an idle timeout for each.
#include "service/host/AdminChannel.h"

#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/TCPServer.h>
#include <Poco/Net/TCPServerConnection.h>
#include <Poco/Net/TCPServerConnectionFactory.h>
#include <Poco/Net/TCPServerParams.h>
#include <Poco/ThreadPool.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>

#include "core/util/Messages.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"

namespace varnik {

// ---- Command set ----

void TAdminCommandSet::RegisterStringFunction(std::string_view ACommandString,
                                              TVarnikTCPServer_StringFunction AFunction) {
  std::string key = UpperCaseLocale(ACommandString);
  if (FindStringFunction(key) != nullptr || FindObjectFunction(key) != nullptr) {
    throw std::invalid_argument("Duplicate administration command: " + key);
  }
  FStringFunctionList.emplace_back(std::move(key), std::move(AFunction));
}

void TAdminCommandSet::RegisterObjectFunction(std::string_view ACommandString,
                                              TVarnikTCPServer_ObjectFunction AFunction) {
  std::string key = UpperCaseLocale(ACommandString);
  if (FindStringFunction(key) != nullptr || FindObjectFunction(key) != nullptr) {
    throw std::invalid_argument("Duplicate administration command: " + key);
  }
  FObjectFunctionList.emplace_back(std::move(key), std::move(AFunction));
}

const TVarnikTCPServer_StringFunction* TAdminCommandSet::FindStringFunction(std::string_view ACommand) const {
  for (const auto& [key, function] : FStringFunctionList) {
    if (key == ACommand) return &function;
  }
  return nullptr;
}

const TVarnikTCPServer_ObjectFunction* TAdminCommandSet::FindObjectFunction(std::string_view ACommand) const {
  for (const auto& [key, function] : FObjectFunctionList) {
    if (key == ACommand) return &function;
  }
  return nullptr;
}

// ---- Wire format ----

std::string AdminRequestText(std::string_view ALineBytes) {
  std::string text(ALineBytes);
  for (char& c : text) {
    if (static_cast<unsigned char>(c) > 127) c = '?';
  }
  return text;
}

std::string AdminReplyLine(std::string_view AText) {
  std::string line;
  line.reserve(AText.size() + 2);
  for (std::size_t i = 0; i < AText.size();) {
    const auto c = static_cast<unsigned char>(AText[i]);
    if (c < 128) {
      line += static_cast<char>(c);
      ++i;
      continue;
    }
    // One "?" per character: a lead byte takes its continuation bytes along.
    std::size_t length = 1;
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) length = 3;
    else if (c >= 0xF0 && c <= 0xF4) length = 4;
    std::size_t taken = 1;
    while (taken < length && i + taken < AText.size() &&
           (static_cast<unsigned char>(AText[i + taken]) & 0xC0) == 0x80) {
      ++taken;
    }
    line += '?';
    i += taken;
  }
  line += "\r\n";
  return line;
}

std::string AdminObjectFrame(const std::vector<std::uint8_t>& AStream) {
  const auto length = static_cast<std::uint32_t>(AStream.size());
  std::string frame;
  frame.reserve(4 + AStream.size());
  for (int shift = 0; shift < 32; shift += 8) frame += static_cast<char>((length >> shift) & 0xFF);
  frame.append(reinterpret_cast<const char*>(AStream.data()), AStream.size());
  return frame;
}

TAdminLineReader::TResult TAdminLineReader::Next(std::string& ALine) {
  const std::size_t lf = FBuffer.find('\n');
  if (lf == std::string::npos) {
    // One byte more than the limit may be a CR still waiting for its LF.
    return FBuffer.size() > kAdminMaxLineLength + 1 ? TResult::TooLong : TResult::NeedMore;
  }
  std::size_t end = lf;
  if (end > 0 && FBuffer[end - 1] == '\r') --end;
  if (end > kAdminMaxLineLength) return TResult::TooLong;
  ALine.assign(FBuffer, 0, end);
  FBuffer.erase(0, lf + 1);
  return TResult::Line;
}

TAdminAnswer AnswerAdminCommand(const TAdminCommandSet& ACommands, std::string_view ARequestLine,
                                const std::function<void()>& AOnStartSendServerCommand) {
  const std::string command = UpperCaseLocale(AdminRequestText(ARequestLine));
  TAdminAnswer answer;
  if (const auto* function = ACommands.FindStringFunction(command)) {
    answer.Bytes = AdminReplyLine((*function)());
    answer.Known = true;
  } else if (const auto* objectFunction = ACommands.FindObjectFunction(command)) {
    if (AOnStartSendServerCommand) AOnStartSendServerCommand();
    TAdminObjectReply reply = (*objectFunction)();
    answer.Bytes = AdminObjectFrame(reply.Stream);
    answer.Completion = std::move(reply.Completion);
    answer.ObjectReply = true;
    answer.Known = true;
  } else {
    answer.Bytes = AdminReplyLine(GetResourceText(9363));
  }
  return answer;
}

// ---- Server ----

namespace {
constexpr std::size_t kRefusingThreads = 8;
}  // namespace

struct TVarnikTCPServer::TImpl {
  explicit TImpl(TVarnikTCPServer& owner) : Owner(owner) {}

  TVarnikTCPServer& Owner;
  // Made at the first Start, big enough for both listeners' threads.
  std::unique_ptr<Poco::ThreadPool> Pool;
  std::vector<std::unique_ptr<Poco::Net::TCPServer>> Servers;
  std::uint16_t Port = 0;
  std::size_t MaxConnections = kAdminDefaultMaxConnections;
  std::chrono::milliseconds IdleTimeout = kAdminDefaultIdleTimeout;

  mutable std::mutex Lock;
  std::condition_variable Idle;
  bool Stopping = false;
  std::uint64_t NextConnection = 0;
  std::map<std::uint64_t, Poco::Net::StreamSocket> Connections;
  std::vector<std::string> Peers;

  // False when the server is stopping or the bound is reached: the connection ends at once.
  bool Enter(const Poco::Net::StreamSocket& socket, const std::string& peer, std::uint64_t& id) {
    std::lock_guard<std::mutex> guard(Lock);
    if (Stopping || Connections.size() >= MaxConnections) return false;
    id = ++NextConnection;
    Connections.emplace(id, socket);
    Peers.push_back(peer + ":" + std::to_string(Port));
    return true;
  }

  void Leave(std::uint64_t id, const std::string& peer) {
    std::lock_guard<std::mutex> guard(Lock);
    Connections.erase(id);
    const std::string prefix = peer + ":";
    for (auto it = Peers.begin(); it != Peers.end(); ++it) {
      if (it->size() >= prefix.size() && SameTextAscii(std::string_view(*it).substr(0, prefix.size()), prefix)) {
        Peers.erase(it);
        break;
      }
    }
    if (Connections.empty()) Idle.notify_all();
  }
};

namespace {

void SendAll(Poco::Net::StreamSocket& socket, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const int n = socket.sendBytes(bytes.data() + sent, static_cast<int>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) throw std::runtime_error("administration connection closed while sending");
    sent += static_cast<std::size_t>(n);
  }
}

class TAdminConnection : public Poco::Net::TCPServerConnection {
 public:
  TAdminConnection(const Poco::Net::StreamSocket& socket, TVarnikTCPServer& server, void* impl)
      : TCPServerConnection(socket), FServer(server), FImpl(impl) {}

  void run() override;

 private:
  void Serve();

  TVarnikTCPServer& FServer;
  void* FImpl;
};

class TAdminConnectionFactory : public Poco::Net::TCPServerConnectionFactory {
 public:
  TAdminConnectionFactory(TVarnikTCPServer& server, void* impl) : FServer(server), FImpl(impl) {}
  Poco::Net::TCPServerConnection* createConnection(const Poco::Net::StreamSocket& socket) override {
    return new TAdminConnection(socket, FServer, FImpl);
  }

 private:
  TVarnikTCPServer& FServer;
  void* FImpl;
};

}  // namespace

// The connection reaches the private state through this friend.
struct TAdminConnectionAccess {
  static TVarnikTCPServer::TImpl& Impl(void* impl) { return *static_cast<TVarnikTCPServer::TImpl*>(impl); }
};

namespace {

void TAdminConnection::run() {
  auto& impl = TAdminConnectionAccess::Impl(FImpl);
  std::string peer;
  try {
    peer = socket().peerAddress().host().toString();
  } catch (...) {
    return;
  }
  if (FServer.LocalHostOnly && !IsLocalHostAddress(peer)) return;  // the socket closes with the connection
  std::uint64_t id = 0;
  if (!impl.Enter(socket(), peer, id)) {
    try {
      socket().shutdown();
    } catch (...) {
    }
    return;
  }
  if (FServer.OnConnectClient) FServer.OnConnectClient();
  try {
    Serve();
  } catch (...) {
    // Any error ends the connection without a reply.
  }
  try {
    socket().shutdown();
  } catch (...) {
  }
  impl.Leave(id, peer);
  if (FServer.OnDisConnectClient) FServer.OnDisConnectClient();
}

// Until the next complete line arrives: bytes that dribble in without a line end do not extend it.
bool WaitForBytes(Poco::Net::StreamSocket& connection, std::chrono::steady_clock::time_point deadline) {
  const auto remaining =
      std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
  if (remaining.count() <= 0) return false;
  return connection.poll(Poco::Timespan(remaining.count()), Poco::Net::Socket::SELECT_READ);
}

void TAdminConnection::Serve() {
  Poco::Net::StreamSocket& connection = socket();
  const std::chrono::milliseconds idleTimeout = TAdminConnectionAccess::Impl(FImpl).IdleTimeout;
  auto deadline = std::chrono::steady_clock::now() + idleTimeout;
  TAdminLineReader reader;
  char buffer[4096];
  std::string line;
  for (;;) {
    const TAdminLineReader::TResult result = reader.Next(line);
    if (result == TAdminLineReader::TResult::TooLong) return;
    if (result == TAdminLineReader::TResult::NeedMore) {
      if (!WaitForBytes(connection, deadline)) return;
      const int n = connection.receiveBytes(buffer, sizeof(buffer));
      if (n <= 0) return;
      reader.Append(std::string_view(buffer, static_cast<std::size_t>(n)));
      continue;
    }
    deadline = std::chrono::steady_clock::now() + idleTimeout;
    TAdminAnswer answer = AnswerAdminCommand(FServer.Commands(), line, FServer.OnStartSendServerCommand);
    SendAll(connection, answer.Bytes);
    if (answer.Completion) answer.Completion();
    if (answer.Known && FServer.OnFinishSendServerCommand) FServer.OnFinishSendServerCommand();
  }
}

}  // namespace

TVarnikTCPServer::TVarnikTCPServer() : FImpl(std::make_unique<TImpl>(*this)) {}

TVarnikTCPServer::~TVarnikTCPServer() {
  Stop();
  if (FImpl->Pool) FImpl->Pool->joinAll();
}

void TVarnikTCPServer::Start() {
  if (Active()) return;
  const std::size_t maxConnections = std::max<std::size_t>(MaxConnections, 1);
  // Beyond the bound a few threads more, which only refuse: a refusal never waits for a place.
  const int threadsPerListener = static_cast<int>(maxConnections + kRefusingThreads);
  {
    std::lock_guard<std::mutex> guard(FImpl->Lock);
    FImpl->Stopping = false;
    FImpl->MaxConnections = maxConnections;
    FImpl->IdleTimeout = IdleTimeout;
  }
  if (!FImpl->Pool) FImpl->Pool = std::make_unique<Poco::ThreadPool>(2, 2 * threadsPerListener, 60);
  auto params = [threadsPerListener] {
    Poco::Net::TCPServerParams::Ptr p = new Poco::Net::TCPServerParams;
    p->setMaxThreads(threadsPerListener);
    p->setMaxQueued(threadsPerListener);
    return p;
  };
  Poco::Net::ServerSocket v4;
  v4.bind(Poco::Net::SocketAddress("127.0.0.1", FDefaultPort), true);
  v4.listen(64);
  const std::uint16_t port = v4.address().port();
  std::vector<std::unique_ptr<Poco::Net::TCPServer>> servers;
  servers.push_back(std::make_unique<Poco::Net::TCPServer>(new TAdminConnectionFactory(*this, FImpl.get()),
                                                           *FImpl->Pool, v4, params()));
  try {
    Poco::Net::ServerSocket v6;
    v6.bind6(Poco::Net::SocketAddress("::1", port), true, false, true);
    v6.listen(64);
    servers.push_back(std::make_unique<Poco::Net::TCPServer>(new TAdminConnectionFactory(*this, FImpl.get()),
                                                             *FImpl->Pool, v6, params()));
  } catch (const std::exception&) {
    // No IPv6 loopback on this system: IPv4 alone serves.
  }
  {
    // Before the start: a connection's Enter reads it under the lock from then on.
    std::lock_guard<std::mutex> guard(FImpl->Lock);
    FImpl->Port = port;
  }
  for (auto& server : servers) server->start();
  FImpl->Servers = std::move(servers);
}

void TVarnikTCPServer::Stop() {
  if (FImpl->Servers.empty()) return;
  for (auto& server : FImpl->Servers) server->stop();
  std::unique_lock<std::mutex> lock(FImpl->Lock);
  FImpl->Stopping = true;
  for (auto& [id, connection] : FImpl->Connections) {
    try {
      connection.shutdown();
    } catch (...) {
    }
  }
  FImpl->Idle.wait(lock, [this] { return FImpl->Connections.empty(); });
  lock.unlock();
  FImpl->Servers.clear();
  FImpl->Port = 0;
}

bool TVarnikTCPServer::Active() const { return !FImpl->Servers.empty(); }

std::uint16_t TVarnikTCPServer::BoundPort() const { return FImpl->Port; }

std::vector<std::string> TVarnikTCPServer::ConnectedPeers() const {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  return FImpl->Peers;
}

}  // namespace varnik
