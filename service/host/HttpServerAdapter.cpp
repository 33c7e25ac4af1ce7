// The HTTP server on Poco's sockets: our own reading of request heads and bodies (deadlines,
// bounded sizes, strict framing) and our own answers, behind the service's request records.
#include "service/host/HttpServerAdapter.h"

#include <Poco/Base64Decoder.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/Exception.h>
#include <Poco/File.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/StreamSocketImpl.h>
#include <Poco/StreamCopier.h>
#include <Poco/URI.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik {
namespace {

void DefaultModuleHandler(const THTTPRequest& /*ARequest*/, THTTPResponse& AResponse) {
  AResponse.StatusCode = 501;
  AResponse.ContentType = "text/plain; charset=utf-8";
  AResponse.Content = "The request handling is not available.";
}

std::string FindField(const THTTPFields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (SameTextAscii(key, name)) return value;
  }
  return {};
}

}  // namespace

std::string ListenErrorText(std::uint16_t APort, int AErrorNumber, std::string_view AFallback) {
  // Poco's own text of a socket error is often only "I/O error": the system's text names the cause.
  const std::string cause = AErrorNumber > 0 ? std::generic_category().message(AErrorNumber) : std::string(AFallback);
  std::string text = "The HTTP server cannot listen on port " + std::to_string(APort) + ": " + cause + ".";
  if (AErrorNumber == EACCES && APort < 1024) text += " A port below 1024 needs the right to bind it.";
  return text;
}

std::string THTTPRequest::Header(std::string_view AName) const { return FindField(Headers, AName); }
std::string THTTPRequest::QueryField(std::string_view AName) const { return FindField(QueryFields, AName); }

std::optional<std::string> DecodeBase64Credentials(std::string_view AData) {
  std::string decoded;
  try {
    std::istringstream encoded{std::string(AData)};
    Poco::Base64Decoder decoder(encoded);
    Poco::StreamCopier::copyToString(decoder, decoded);
    // The stream takes the decoder's error for its end and only marks itself bad.
    if (decoder.bad()) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return decoded;
}

bool ParseAuthorization(std::string_view AHeader, THTTPRequest& ARequest) {
  const std::string header = Trim(AHeader);
  if (header.empty()) return true;
  const std::size_t blank = header.find(' ');
  const std::string scheme = header.substr(0, blank);
  const std::string data = blank == std::string::npos ? std::string() : Trim(std::string_view(header).substr(blank + 1));
  if (scheme == "Bearer") {
    // Checked later by the request handling.
    ARequest.AuthType = scheme;
    ARequest.AuthData = data;
    return true;
  }
  if (!SameTextAscii(scheme, "Basic")) return false;
  ARequest.AuthType = scheme;
  ARequest.AuthData = data;
  // Undecodable credentials are no credentials.
  const std::string decoded = DecodeBase64Credentials(data).value_or(std::string());
  const std::size_t colon = decoded.find(':');
  ARequest.AuthUserName = decoded.substr(0, colon);
  ARequest.AuthPassword = colon == std::string::npos ? std::string() : decoded.substr(colon + 1);
  return true;
}

namespace {

using TClock = std::chrono::steady_clock;

// Workers run the request handling; cache hits must not wait behind requests that hold the
// global request lock, hence many.
constexpr std::size_t kMaxWorkers = 256;
// Connections beyond this are closed at once rather than queued without bound.
constexpr std::size_t kMaxConnections = 4096;
// A client that does not take its answer within this time is dropped.
constexpr std::chrono::seconds kSendTimeout{60};
// A worker that answered on a kept connection waits this long for the next head itself: a busy
// client then costs one wake-up a request instead of two hand-offs through the reader, which on
// a CPU full of password checks each wait for a core. Bounded in time and in workers, so idle
// and slow clients still hold none for long.
constexpr std::chrono::milliseconds kStayWithConnection{20};
constexpr std::size_t kMaxStayingWorkers = kMaxWorkers / 4;

// One client connection and the bytes read from it that no request has used yet.
struct TConnection {
  Poco::Net::StreamSocket Socket;
  std::string Buffer;
  TClock::time_point Deadline;
  std::string ClientAddress;

  int Handle() const { return Socket.impl()->sockfd(); }
};
using TConnectionPtr = std::unique_ptr<TConnection>;

// Waits until the socket is ready for the events or the deadline has passed.
bool WaitReady(int handle, short events, TClock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - TClock::now()).count();
    if (left <= 0) return false;
    pollfd entry{handle, events, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(std::min<long long>(left, 1000)));
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
  }
}

bool SendAll(TConnection& connection, std::string_view bytes) {
  const TClock::time_point deadline = TClock::now() + kSendTimeout;
  while (!bytes.empty()) {
    const ssize_t sent = ::send(connection.Handle(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(sent));
    } else if (sent < 0 && errno == EINTR) {
      continue;
    } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!WaitReady(connection.Handle(), POLLOUT, deadline)) return false;
    } else {
      return false;
    }
  }
  return true;
}

// Reads what the socket has (waiting for it until the deadline) onto the buffer; false at the
// end of the connection, an error or the deadline.
bool ReadMore(TConnection& connection, TClock::time_point deadline) {
  char chunk[16384];
  for (;;) {
    const ssize_t got = ::recv(connection.Handle(), chunk, sizeof(chunk), 0);
    if (got > 0) {
      connection.Buffer.append(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!WaitReady(connection.Handle(), POLLIN, deadline)) return false;
  }
}

// Closes after a refusal without a reset: what the client still sends is read and dropped for a
// moment, so the answer is not lost to a reset of unread bytes.
void CloseAfterAnswer(TConnection& connection) {
  ::shutdown(connection.Handle(), SHUT_WR);
  const TClock::time_point deadline = TClock::now() + std::chrono::milliseconds(200);
  std::size_t dropped = 0;
  connection.Buffer.clear();
  while (dropped < 1024 * 1024 && ReadMore(connection, deadline)) {
    dropped += connection.Buffer.size();
    connection.Buffer.clear();
  }
}

std::string StatusLine(int status) {
  const auto code = static_cast<Poco::Net::HTTPResponse::HTTPStatus>(status);
  // Always our own version and the standard reason, whatever version token the client sent; the
  // library's text for 414 is not the standard one.
  const std::string reason = status == 414 ? "URI Too Long" : Poco::Net::HTTPResponse::getReasonForStatus(code);
  return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n";
}

std::string HttpDate(const Poco::Timestamp& time) {
  return Poco::DateTimeFormatter::format(time, Poco::DateTimeFormat::HTTP_FORMAT);
}

// The head of an answer with a body of that length.
std::string AnswerHead(const THTTPResponse& answer, std::uint64_t length, bool keepAlive,
                       const std::string& lastModified) {
  std::string head = StatusLine(answer.StatusCode);
  head += "Date: " + HttpDate(Poco::Timestamp()) + "\r\n";
  for (const auto& [name, value] : answer.CustomHeaders) head += name + ": " + value + "\r\n";
  if (!lastModified.empty()) head += "Last-Modified: " + lastModified + "\r\n";
  head += "Content-Type: " + (answer.ContentType.empty() ? std::string("text/html") : answer.ContentType) + "\r\n";
  head += "Content-Length: " + std::to_string(length) + "\r\n";
  head += keepAlive ? "Connection: Keep-Alive\r\n\r\n" : "Connection: Close\r\n\r\n";
  return head;
}

bool SendFileAnswer(TConnection& connection, const THTTPResponse& answer, bool keepAlive, bool withBody) {
  std::ifstream file(answer.ContentFile, std::ios::binary);
  if (!file) {
    THTTPResponse failed;
    failed.StatusCode = 500;
    SendAll(connection, AnswerHead(failed, 0, false, {}));
    return false;
  }
  const Poco::File info(answer.ContentFile);
  const std::uint64_t length = info.getSize();
  if (!SendAll(connection, AnswerHead(answer, length, keepAlive, HttpDate(info.getLastModified())))) return false;
  if (!withBody) return true;
  char block[65536];
  std::uint64_t left = length;
  while (left > 0 && file.read(block, static_cast<std::streamsize>(std::min<std::uint64_t>(left, sizeof(block))))) {
    if (!SendAll(connection, std::string_view(block, static_cast<std::size_t>(file.gcount())))) return false;
    left -= static_cast<std::uint64_t>(file.gcount());
  }
  return left == 0;
}

// False when the connection cannot go on (it failed, or the file to send is gone).
bool SendAnswer(TConnection& connection, const THTTPResponse& answer, bool keepAlive, bool withBody) {
  if (!answer.ContentFile.empty()) return SendFileAnswer(connection, answer, keepAlive, withBody);
  // Header and body in one write: one send per answer instead of two.
  std::string bytes = AnswerHead(answer, answer.Content.size(), keepAlive, {});
  if (withBody) bytes += answer.Content;
  return SendAll(connection, bytes);
}

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// One line of a chunked body without its line end; nullopt when the connection fails or the
// line is longer than any sane chunk line.
std::optional<std::string> ReadLine(TConnection& connection, TClock::time_point deadline) {
  constexpr std::size_t kMaxLine = 4096;
  for (;;) {
    const std::size_t end = connection.Buffer.find('\n');
    if (end != std::string::npos) {
      std::string line = connection.Buffer.substr(0, end);
      connection.Buffer.erase(0, end + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (connection.Buffer.size() > kMaxLine || !ReadMore(connection, deadline)) return std::nullopt;
  }
}

// Drops ALength bytes of body; false when the connection ends first.
bool SkipBytes(TConnection& connection, std::uint64_t length, TClock::time_point deadline) {
  for (;;) {
    const std::uint64_t take = std::min<std::uint64_t>(length, connection.Buffer.size());
    connection.Buffer.erase(0, static_cast<std::size_t>(take));
    length -= take;
    if (length == 0) return true;
    if (!ReadMore(connection, deadline)) return false;
  }
}

// The result of reading a body: 0 read, 400 or 413 to refuse, -1 when the connection is lost.
constexpr int kConnectionLost = -1;

// No request type reads a body: it is read only to be skipped, never kept.
int SkipChunkedBody(TConnection& connection, std::uint64_t maxBytes, TClock::time_point deadline) {
  std::uint64_t total = 0;
  for (;;) {
    const std::optional<std::string> line = ReadLine(connection, deadline);
    if (!line) return kConnectionLost;
    const std::optional<std::uint64_t> size = ChunkSizeLine(*line);
    if (!size) return 400;
    if (*size == 0) break;
    total += *size;
    if (total > maxBytes) return 413;
    if (!SkipBytes(connection, *size, deadline)) return kConnectionLost;
    const std::optional<std::string> end = ReadLine(connection, deadline);
    if (!end) return kConnectionLost;
    if (!end->empty()) return 400;
  }
  // Trailer fields up to the blank line, bounded like a head.
  for (std::size_t lines = 0;; ++lines) {
    const std::optional<std::string> trailer = ReadLine(connection, deadline);
    if (!trailer) return kConnectionLost;
    if (trailer->empty()) return 0;
    if (lines >= THeadLimits{}.MaxHeaderCount) return 400;
  }
}

}  // namespace

int DecodeRequestTarget(const std::string& ATarget, THTTPRequest& ARequest) {
  try {
    const Poco::URI uri(ATarget);
    ARequest.PathInfo = uri.getPath().empty() ? std::string("/") : uri.getPath();
    ARequest.Query = uri.getRawQuery();
    for (auto& [name, value] : uri.getQueryParameters()) ARequest.QueryFields.emplace_back(name, value);
  } catch (const std::exception&) {
    return 400;  // an undecodable target
  }
  // A decoded NUL would cut a file name short wherever it reaches the system.
  if (HoldsNul(ARequest.PathInfo)) return 400;
  for (const auto& [name, value] : ARequest.QueryFields) {
    if (HoldsNul(name) || HoldsNul(value)) return 400;
  }
  return 0;
}

int SkipChunkedBodyOn(int AHandle, std::string_view ABuffered, std::uint64_t AMaxBytes,
                      std::chrono::milliseconds AWait) {
  TConnection connection;
  // The socket owns its implementation and closes the duplicate handle, never the caller's.
  connection.Socket = Poco::Net::StreamSocket(new Poco::Net::StreamSocketImpl(::dup(AHandle)));
  connection.Buffer = ABuffered;
  return SkipChunkedBody(connection, AMaxBytes, TClock::now() + AWait);
}

struct THttpServerAdapter::TImpl {
  // Set before Activate and never changed while active, so the threads read them without a lock.
  THTTPModuleHandler Handler;
  std::uint64_t MaxBodyBytes = kDefaultMaxRequestBodyBytes;
  std::chrono::milliseconds HeadDeadline = kDefaultRequestHeadDeadline;
  THeadLimits Limits;

  std::mutex Lock;
  std::condition_variable Idle;
  int Running = 0;
  // The workers and the connections whose head is complete.
  std::condition_variable WorkReady;
  std::deque<TConnectionPtr> Ready;
  std::vector<std::thread> Workers;
  std::size_t IdleWorkers = 0;
  std::size_t StayingWorkers = 0;
  bool Closing = false;
  // The reader of the heads while active, and the kept connections it gets back.
  std::unique_ptr<Poco::Net::ServerSocket> Listener;
  std::thread Reader;
  bool Reading = false;
  std::deque<TConnectionPtr> Returned;
  int WakeHandle = -1;
  std::uint16_t Port = 0;

  ~TImpl() {
    if (WakeHandle >= 0) ::close(WakeHandle);
  }

  void Wake() const {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(WakeHandle, &one, sizeof(one));
  }

  void Dispatch(TConnectionPtr connection) {
    std::lock_guard<std::mutex> guard(Lock);
    Ready.push_back(std::move(connection));
    // Idle workers that have not woken yet count against the queue: each head needs its own.
    if (IdleWorkers < Ready.size() && Workers.size() < kMaxWorkers) {
      ++IdleWorkers;
      Workers.emplace_back([this] { WorkerLoop(); });
    }
    WorkReady.notify_one();
  }

  // A kept connection waits for its next request in the reader, holding no worker; its deadline
  // for the next head runs from the end of the last answer.
  void GiveBack(TConnectionPtr connection) {
    std::lock_guard<std::mutex> guard(Lock);
    if (!Reading) return;
    Returned.push_back(std::move(connection));
    Wake();
  }

  // Serves the connection's requests while its next head comes within a moment; called and
  // returning with the lock held. True when the connection is kept.
  bool ServeWhileBusy(TConnection& connection, std::unique_lock<std::mutex>& lock) {
    for (;;) {
      ++Running;
      lock.unlock();
      const bool keep = Serve(connection);
      connection.Deadline = TClock::now() + HeadDeadline;
      lock.lock();
      if (--Running == 0) Idle.notify_all();
      if (!keep) return false;
      if (!Reading || StayingWorkers >= kMaxStayingWorkers) return true;
      ++StayingWorkers;
      lock.unlock();
      const bool next = AwaitHead(connection, std::min(connection.Deadline, TClock::now() + kStayWithConnection));
      lock.lock();
      --StayingWorkers;
      // After a deactivation no new request starts: the connection goes back and is dropped.
      if (!next || !Reading) return true;
    }
  }

  // Whether a whole head (or one too large) is there before AUntil; bytes read stay buffered.
  bool AwaitHead(TConnection& connection, TClock::time_point until) const;

  void WorkerLoop() {
    std::unique_lock<std::mutex> lock(Lock);
    for (;;) {
      WorkReady.wait(lock, [this] { return Closing || !Ready.empty(); });
      if (Closing) return;
      TConnectionPtr connection = std::move(Ready.front());
      Ready.pop_front();
      --IdleWorkers;
      if (ServeWhileBusy(*connection, lock)) {
        lock.unlock();
        GiveBack(std::move(connection));
        lock.lock();
      } else {
        lock.unlock();
        connection.reset();
        lock.lock();
      }
      ++IdleWorkers;
    }
  }

  void ReaderLoop();
  void Accept(std::vector<TConnectionPtr>& waiting);
  // True when the connection waits for another request.
  bool Serve(TConnection& connection);
  int ReadRequest(TConnection& connection, const TRequestHead& head, THTTPRequest& result, bool& keepAlive);
};

namespace {

// A refusal: answered and closed, since what follows cannot be trusted to start a new request.
void Refuse(TConnection& connection, int status) {
  THTTPResponse answer;
  answer.StatusCode = status;
  if (SendAnswer(connection, answer, false, true)) CloseAfterAnswer(connection);
}

// A waiting connection leaves the reader for a worker once its head is complete or too large;
// refusals too are sent by a worker, so the reader never waits on a client.
bool HeadReady(const TConnection& connection, const THeadLimits& limits) {
  const THeadScan scan = ScanRequestHead(connection.Buffer, limits);
  return scan.Status != 0 || scan.End != 0;
}

bool WantsKeepAlive(const TRequestHead& head, const THTTPRequest& request) {
  const std::string connection = request.Header("Connection");
  if (head.Version == "HTTP/1.0") return SameTextAscii(Trim(connection), "keep-alive");
  return !SameTextAscii(Trim(connection), "close");
}

}  // namespace

void THttpServerAdapter::TImpl::Accept(std::vector<TConnectionPtr>& waiting) {
  for (;;) {
    auto connection = std::make_unique<TConnection>();
    try {
      connection->Socket = Listener->acceptConnection();
    } catch (const Poco::Exception&) {
      return;  // nothing more to accept now (or no descriptor left: the next round tries again)
    }
    if (waiting.size() >= kMaxConnections) continue;  // refused: closed at once
    connection->Socket.setBlocking(false);
    connection->Socket.setNoDelay(true);
    connection->ClientAddress = connection->Socket.peerAddress().host().toString();
    connection->Deadline = TClock::now() + HeadDeadline;
    waiting.push_back(std::move(connection));
  }
}

bool THttpServerAdapter::TImpl::AwaitHead(TConnection& connection, TClock::time_point until) const {
  for (;;) {
    if (HeadReady(connection, Limits)) return true;
    if (!ReadMore(connection, until)) return false;
  }
}

void THttpServerAdapter::TImpl::ReaderLoop() {
  std::vector<TConnectionPtr> waiting;
  std::vector<pollfd> handles;
  for (;;) {
    std::deque<TConnectionPtr> returned;
    {
      std::lock_guard<std::mutex> guard(Lock);
      if (!Reading) return;
      returned.swap(Returned);
    }
    // A kept connection may already hold the next request (pipelining).
    for (TConnectionPtr& connection : returned) {
      if (HeadReady(*connection, Limits)) {
        Dispatch(std::move(connection));
      } else {
        waiting.push_back(std::move(connection));
      }
    }
    handles.assign({{Listener->impl()->sockfd(), POLLIN, 0}, {WakeHandle, POLLIN, 0}});
    TClock::time_point next = TClock::now() + std::chrono::seconds(1);
    for (const TConnectionPtr& connection : waiting) {
      handles.push_back({connection->Handle(), POLLIN, 0});
      next = std::min(next, connection->Deadline);
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - TClock::now()).count();
    if (::poll(handles.data(), handles.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
        errno != EINTR) {
      continue;
    }
    if (handles[1].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] const ssize_t got = ::read(WakeHandle, &count, sizeof(count));
    }
    const TClock::time_point now = TClock::now();
    std::vector<TConnectionPtr> still;
    still.reserve(waiting.size());
    for (std::size_t i = 0; i < waiting.size(); ++i) {
      TConnectionPtr& connection = waiting[i];
      if (handles[i + 2].revents != 0) {
        // Readable now: the read cannot wait.
        if (!ReadMore(*connection, now)) continue;
        if (HeadReady(*connection, Limits)) {
          Dispatch(std::move(connection));
          continue;
        }
      }
      // A client too slow with its head is closed; the same for a kept connection left idle.
      if (connection->Deadline <= now) continue;
      still.push_back(std::move(connection));
    }
    waiting.swap(still);
    if (handles[0].revents != 0) Accept(waiting);
  }
}

int THttpServerAdapter::TImpl::ReadRequest(TConnection& connection, const TRequestHead& head, THTTPRequest& result,
                                           bool& keepAlive) {
  result.Headers = head.Headers;
  const THeadFraming framing = CheckRequestHead(head.Version, result.Headers);
  if (framing.Status != 0) return framing.Status;
  if (!framing.Chunked && framing.ContentLength > MaxBodyBytes) return 413;
  result.Method = head.Method;
  if (const int refused = DecodeRequestTarget(head.Target, result); refused != 0) return refused;
  result.Host = Trim(result.Header("Host"));
  result.RemoteAddr = connection.ClientAddress;
  keepAlive = WantsKeepAlive(head, result);
  const bool hasBody = framing.Chunked || framing.ContentLength > 0;
  if (hasBody && SameTextAscii(Trim(result.Header("Expect")), "100-continue") &&
      !SendAll(connection, "HTTP/1.1 100 Continue\r\n\r\n")) {
    return kConnectionLost;
  }
  const TClock::time_point deadline = TClock::now() + HeadDeadline;
  if (framing.Chunked) return SkipChunkedBody(connection, MaxBodyBytes, deadline);
  return SkipBytes(connection, framing.ContentLength, deadline) ? 0 : kConnectionLost;
}

bool THttpServerAdapter::TImpl::Serve(TConnection& connection) {
  const THeadScan scan = ScanRequestHead(connection.Buffer, Limits);
  if (scan.Status != 0) {
    Refuse(connection, scan.Status);
    return false;
  }
  const TRequestHead head = ParseRequestHead(std::string_view(connection.Buffer).substr(0, scan.End), Limits);
  connection.Buffer.erase(0, scan.End);
  if (head.Status != 0) {
    Refuse(connection, head.Status);
    return false;
  }
  THTTPRequest ours;
  bool keepAlive = false;
  if (const int refused = ReadRequest(connection, head, ours, keepAlive); refused != 0) {
    if (refused != kConnectionLost) Refuse(connection, refused);
    return false;
  }
  THTTPResponse answer;
  if (!ParseAuthorization(ours.Header("Authorization"), ours)) {
    answer.StatusCode = 401;
    answer.ContentType = "text/html";
    answer.Content = std::string(kUnsupportedAuthorizationText);
  } else {
    try {
      if (Handler) {
        Handler(ours, answer);
      } else {
        DefaultModuleHandler(ours, answer);
      }
    } catch (const std::exception&) {
      // The request handling answers its own errors; anything escaping it is a server error.
      answer = THTTPResponse{};
      answer.StatusCode = 500;
    }
  }
  return SendAnswer(connection, answer, keepAlive, ours.Method != "HEAD") && keepAlive;
}

THttpServerAdapter::THttpServerAdapter(THTTPModuleHandler AHandler) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Handler = std::move(AHandler);
  FImpl->WakeHandle = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

THttpServerAdapter::~THttpServerAdapter() {
  Deactivate();
  WaitForRunningRequests();
  {
    std::lock_guard<std::mutex> guard(FImpl->Lock);
    FImpl->Closing = true;
    FImpl->WorkReady.notify_all();
  }
  for (std::thread& worker : FImpl->Workers) worker.join();
}

void THttpServerAdapter::Activate() {
  if (Active()) return;
  auto socket = std::make_unique<Poco::Net::ServerSocket>();
  try {
    // SO_REUSEADDR for a quick restart, but not SO_REUSEPORT: a port in use must fail here.
    socket->bind(Poco::Net::SocketAddress(Poco::Net::IPAddress(), FDefaultPort), true, false);
    socket->listen(256);
    socket->setBlocking(false);
  } catch (const Poco::Exception& e) {
    throw std::runtime_error(ListenErrorText(FDefaultPort, e.code(), e.displayText()));
  }
  FImpl->Port = socket->address().port();
  FImpl->Listener = std::move(socket);
  {
    std::lock_guard<std::mutex> guard(FImpl->Lock);
    FImpl->Reading = true;
  }
  FImpl->Reader = std::thread([impl = FImpl.get()] { impl->ReaderLoop(); });
}

void THttpServerAdapter::Deactivate() {
  if (!FImpl->Listener) return;
  {
    std::lock_guard<std::mutex> guard(FImpl->Lock);
    FImpl->Reading = false;
    FImpl->Returned.clear();
    // Heads not yet taken by a worker are dropped with their connections.
    FImpl->Ready.clear();
    FImpl->Wake();
  }
  FImpl->Reader.join();
  FImpl->Listener.reset();
  FImpl->Port = 0;
}

void THttpServerAdapter::SetMaxRequestBodyBytes(std::uint64_t ABytes) { FImpl->MaxBodyBytes = ABytes; }

void THttpServerAdapter::SetRequestHeadDeadline(std::chrono::milliseconds ADeadline) {
  FImpl->HeadDeadline = ADeadline;
}

void THttpServerAdapter::SetRequestHeadLimits(const THeadLimits& ALimits) { FImpl->Limits = ALimits; }

bool THttpServerAdapter::Active() const { return FImpl->Listener != nullptr; }

std::uint16_t THttpServerAdapter::BoundPort() const { return FImpl->Port; }

void THttpServerAdapter::WaitForRunningRequests() {
  std::unique_lock<std::mutex> lock(FImpl->Lock);
  FImpl->Idle.wait(lock, [this] { return FImpl->Running == 0; });
}

}  // namespace varnik
