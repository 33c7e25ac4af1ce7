// The HTTP server of the service behind request and response records of our own, so no other
// file depends on the server library. Checks the Authorization scheme before a request goes on.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/RequestCancel.h"
#include "service/host/HttpFraming.h"

namespace varnik {

class TAnswerStream;
using THTTPFields = std::vector<std::pair<std::string, std::string>>;

struct THTTPRequest {
  std::string Method;       // "GET", "POST", ...
  std::string PathInfo;     // decoded path, "/" at least
  std::string Query;        // the raw query text after "?"
  THTTPFields QueryFields;  // decoded name and value pairs, in order
  THTTPFields Headers;      // as received
  std::string Content;      // the body; empty from the server, which reads none
  std::string RemoteAddr;   // peer address without port
  std::string Host;         // the Host header
  // The Authorization header's scheme and its data; for "Basic" the decoded user and password.
  std::string AuthType;
  std::string AuthData;
  std::string AuthUserName;
  std::string AuthPassword;
  // Set by the server: the connection's answer stream (null: the answer is collected whole) and
  // the flag that is set when the client hangs up while the request runs.
  TAnswerStream* Answer = nullptr;
  TRequestCancelFlag Cancel;

  // The first header of that name (ignoring ASCII case); empty when none.
  std::string Header(std::string_view AName) const;
  // The first query field of that name (ignoring ASCII case); empty when none.
  std::string QueryField(std::string_view AName) const;
};

struct THTTPResponse {
  int StatusCode = 200;
  std::string ContentType;
  std::string Content;
  std::string ContentFile;  // sent instead of Content when set
  bool RemoveContentFile = false;  // a temporary copy: deleted once sent (or not sent)
  THTTPFields CustomHeaders;
};

// The handler every request that passes the Authorization check reaches.
using THTTPModuleHandler = std::function<void(const THTTPRequest&, THTTPResponse&)>;

// The bytes of Basic credentials in Base64; nullopt when they are no Base64 text.
std::optional<std::string> DecodeBase64Credentials(std::string_view AData);

// The Authorization check: "Bearer" (exact case) passes untouched, "Basic" (any case) passes
// with user and password decoded, no header passes; any other scheme is refused (false).
bool ParseAuthorization(std::string_view AHeader, THTTPRequest& ARequest);
inline constexpr std::string_view kUnsupportedAuthorizationText = "Unsupported authorization scheme.";

// The request target into ARequest's path, raw query and decoded query fields; 400 for a target
// that does not decode or a decoded path, name or value that holds NUL, else 0.
int DecodeRequestTarget(const std::string& ATarget, THTTPRequest& ARequest);

// The server's reading of a chunked body, only to skip it: ABuffered first, then what the socket
// AHandle (not taken over) sends within AWait. 0 when it ends soundly with its trailer, 400 or
// 413 to refuse, -1 when the connection ends first.
int SkipChunkedBodyOn(int AHandle, std::string_view ABuffered, std::uint64_t AMaxBytes,
                      std::chrono::milliseconds AWait);

// The event-log text of a failed listen: the port and the cause ("Permission denied", "Address
// already in use"); AFallback when there is no error number.
std::string ListenErrorText(std::uint16_t APort, int AErrorNumber, std::string_view AFallback);

// The longest request body read (and skipped: no request type uses one); longer ones get 413.
inline constexpr std::uint64_t kDefaultMaxRequestBodyBytes = 1024 * 1024;

// How long a client has to send a whole request head (and a body, and the next head on a kept
// connection) before it is closed.
inline constexpr std::chrono::milliseconds kDefaultRequestHeadDeadline{5000};

// How long a send may make no progress (no byte taken by the client) before the connection is
// dropped; the whole answer may take as long as it needs.
inline constexpr std::chrono::milliseconds kDefaultSendIdleTimeout{30000};

// How long a worker thread without work stays before it ends.
inline constexpr std::chrono::milliseconds kDefaultWorkerIdleTime{30000};

// The server: listens on all IPv4 addresses at one port. One thread reads the request heads of
// all connections, so a slow client holds no worker, and watches the connections whose request
// runs, so a hang-up cancels its work; a complete head goes to a generous pool. Answers made
// whole go to a sender thread, so a slow reader holds its connection and not a worker; streamed
// answers are written by the worker while the request makes them.
class THttpServerAdapter {
 public:
  // An empty handler answers 501: the host runs without the request handling.
  explicit THttpServerAdapter(THTTPModuleHandler AHandler);
  ~THttpServerAdapter();
  THttpServerAdapter(const THttpServerAdapter&) = delete;
  THttpServerAdapter& operator=(const THttpServerAdapter&) = delete;

  void SetDefaultPort(std::uint16_t APort) { FDefaultPort = APort; }
  std::uint16_t DefaultPort() const { return FDefaultPort; }
  // These three may change while the server runs (a reload): each holds from the next
  // connection or request on.
  void SetMaxRequestBodyBytes(std::uint64_t ABytes);
  void SetRequestHeadDeadline(std::chrono::milliseconds ADeadline);
  void SetSendIdleTimeout(std::chrono::milliseconds ATimeout);
  // Set before Activate.
  void SetRequestHeadLimits(const THeadLimits& ALimits);
  void SetWorkerIdleTime(std::chrono::milliseconds ATime);
  // Raises an error naming the port and the cause when the port cannot be bound; the server
  // stays inactive then.
  void Activate();
  // Stops accepting and closes the connections waiting for a request; requests running go on to
  // their end, and answers being sent go on (or end at their send deadline) while the adapter
  // lives, also after a new Activate.
  void Deactivate();
  bool Active() const;
  std::uint16_t BoundPort() const;
  // Waits until no request handler runs any more (shut-down, before the core stops). Answers
  // being sent do not count: they no longer use the core.
  void WaitForRunningRequests();
  // The same within ATimeout; false when requests still run then.
  bool WaitForRunningRequests(std::chrono::milliseconds ATimeout);
  // The hold of a reload: the listener goes on accepting, and every request that reaches a
  // worker from now on waits, not counted by WaitForRunningRequests, until ReleaseRequests (or
  // Deactivate); once AMaxHeld wait, a further one is answered 503 with "Retry-After: 1" and
  // its connection closed. Requests already running go on.
  void HoldRequests(std::size_t AMaxHeld);
  void ReleaseRequests();
  // The requests waiting in the hold now.
  std::size_t HeldRequests() const;
  // The worker threads alive, busy or idle.
  std::size_t WorkerThreads() const;
  // The answers handed to the sender and not yet sent.
  std::size_t AnswersBeingSent() const;

  struct TImpl;  // public only so the request handlers of the source file can name it

 private:
  std::uint16_t FDefaultPort = 80;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace varnik
