// The administration channel: a TCP server on loopback that answers line commands with one text
// line and object commands with a length-prefixed class stream; local peers only.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

// What an object command sends: the class stream of the object, and what to do once the whole
// reply went out (for example mark the lines sent as transmitted). The action belongs to this
// reply only, so two connections never act on each other's replies.
struct TAdminObjectReply {
  std::vector<std::uint8_t> Stream;
  std::function<void()> Completion;
};

using TVarnikTCPServer_StringFunction = std::function<std::string()>;
using TVarnikTCPServer_ObjectFunction = std::function<TAdminObjectReply()>;

// Longest request line, in characters; a longer one ends the connection.
inline constexpr std::size_t kAdminMaxLineLength = 16384;
// Connections open at once; one more is closed on arrival, so a crowd of idle clients makes
// the next one fail fast instead of waiting in a queue.
inline constexpr std::size_t kAdminDefaultMaxConnections = 64;
// A connection that has sent no complete line for this long is closed: an idle client must not
// hold a place for good.
inline constexpr std::chrono::milliseconds kAdminDefaultIdleTimeout = std::chrono::seconds(60);

// The command table of one server: keys upper-cased with the locale rule, so commands match
// ignoring case. Separate from the sockets so the wire format can be tested on its own.
class TAdminCommandSet {
 public:
  // Raises std::invalid_argument for a command registered twice (in either map).
  void RegisterStringFunction(std::string_view ACommandString, TVarnikTCPServer_StringFunction AFunction);
  void RegisterObjectFunction(std::string_view ACommandString, TVarnikTCPServer_ObjectFunction AFunction);

  const TVarnikTCPServer_StringFunction* FindStringFunction(std::string_view ACommand) const;
  const TVarnikTCPServer_ObjectFunction* FindObjectFunction(std::string_view ACommand) const;

 private:
  std::vector<std::pair<std::string, TVarnikTCPServer_StringFunction>> FStringFunctionList;
  std::vector<std::pair<std::string, TVarnikTCPServer_ObjectFunction>> FObjectFunctionList;
};

// ---- Wire format ----

// Bytes above 127 arrive as "?".
std::string AdminRequestText(std::string_view ALineBytes);
// A reply line: every character outside ASCII (a whole UTF-8 sequence, or a stray byte) as "?",
// followed by CR LF.
std::string AdminReplyLine(std::string_view AText);
// The length as four bytes, least significant first, then the stream.
std::string AdminObjectFrame(const std::vector<std::uint8_t>& AStream);

// Splits the request lines out of the bytes a connection receives: LF ends a line, a CR before
// it is dropped.
class TAdminLineReader {
 public:
  enum class TResult { Line, NeedMore, TooLong };
  void Append(std::string_view ABytes) { FBuffer.append(ABytes); }
  TResult Next(std::string& ALine);

 private:
  std::string FBuffer;
};

// Answers one request line with the command set: the reply bytes, and the completion of an
// object reply to run after they are sent. Errors of a command's function propagate (the
// connection ends without a reply). The hook fires before an object command's function.
struct TAdminAnswer {
  std::string Bytes;
  std::function<void()> Completion;
  bool ObjectReply = false;
  bool Known = false;  // a registered command; "unknown function" otherwise
};
TAdminAnswer AnswerAdminCommand(const TAdminCommandSet& ACommands, std::string_view ARequestLine,
                                const std::function<void()>& AOnStartSendServerCommand = {});

// ---- The server ----

class TVarnikTCPServer {
 public:
  TVarnikTCPServer();
  ~TVarnikTCPServer();
  TVarnikTCPServer(const TVarnikTCPServer&) = delete;
  TVarnikTCPServer& operator=(const TVarnikTCPServer&) = delete;

  bool LocalHostOnly = false;
  // Both read at Start.
  std::size_t MaxConnections = kAdminDefaultMaxConnections;
  std::chrono::milliseconds IdleTimeout = kAdminDefaultIdleTimeout;
  std::function<void()> OnConnectClient;
  std::function<void()> OnDisConnectClient;
  std::function<void()> OnStartSendServerCommand;
  std::function<void()> OnFinishSendServerCommand;

  void SetDefaultPort(std::uint16_t APort) { FDefaultPort = APort; }
  std::uint16_t DefaultPort() const { return FDefaultPort; }
  TAdminCommandSet& Commands() { return FCommands; }
  void RegisterStringFunction(std::string_view ACommandString, TVarnikTCPServer_StringFunction AFunction) {
    FCommands.RegisterStringFunction(ACommandString, std::move(AFunction));
  }
  void RegisterObjectFunction(std::string_view ACommandString, TVarnikTCPServer_ObjectFunction AFunction) {
    FCommands.RegisterObjectFunction(ACommandString, std::move(AFunction));
  }

  // Listens on 127.0.0.1 (and ::1 where the system has it) at the default port, unless active.
  // Raises the socket error when 127.0.0.1 cannot be bound.
  void Start();
  // Stops listening, ends every open connection and waits until their threads are done.
  void Stop();
  bool Active() const;
  // The port listened on (the chosen one when the default port is 0); 0 while inactive.
  std::uint16_t BoundPort() const;
  // The peers connected now, as "address:port" (the server's port, as the list has always held).
  std::vector<std::string> ConnectedPeers() const;

 private:
  struct TImpl;
  friend struct TAdminConnectionAccess;
  std::uint16_t FDefaultPort = 9099;
  TAdminCommandSet FCommands;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace varnik
