// The HTTP server on Poco's sockets: our own reading of request heads and bodies (deadlines,
// bounded sizes, strict framing) and our own answers, behind the service's request records.
//
// The hot path is a kept connection's next short request ("/Info" answers some 100,000 a second
// on 15 cores): its worker waits for the head itself and it takes no lock all workers share, so
// a request wakes one thread, as the bare server of the same library does; a second thread woken
// per request (the reader, or a sleeper on a shared lock) cost the page a third of its rate.
#include "service/host/HttpServerAdapter.h"

#include <Poco/Base64Decoder.h>
#include <Poco/DateTimeFormat.h>
#include <Poco/DateTimeFormatter.h>
#include <Poco/Exception.h>
#include <Poco/Net/HTTPResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/Net/StreamSocket.h>
#include <Poco/Net/StreamSocketImpl.h>
#include <Poco/StreamCopier.h>
#include <Poco/URI.h>
#include <fcntl.h>
#include <poll.h>
#include <linux/sockios.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "service/BriefLock.h"
#include "service/host/AnswerStream.h"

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
// A worker that answered on a kept connection waits this long for the next head itself: a busy
// client then costs one wake-up a request instead of two hand-offs through the reader, which on
// a CPU full of password checks each wait for a core. Bounded in time and in workers, so idle
// and slow clients still hold none for long.
constexpr std::chrono::milliseconds kStayWithConnection{20};
constexpr std::size_t kMaxStayingWorkers = kMaxWorkers / 4;
// Files are sent in blocks of this size: a connection being sent holds one block, not the file.
constexpr std::size_t kFileBlockBytes = 64 * 1024;
// The kernel doubles it; at a round trip of 50 ms a client still gets 20 MB/s.
constexpr int kSocketSendBufferBytes = 512 * 1024;
// While requests run, the reader takes up the ones that started at least this often, so a
// hang-up is seen well within a second.
constexpr std::chrono::milliseconds kWatchRound{200};

// One client connection and the bytes read from it that no request has used yet.
struct TConnection {
  Poco::Net::StreamSocket Socket;
  std::string Buffer;
  TClock::time_point Deadline;
  std::string ClientAddress;
  TClock::duration SendIdle = kDefaultSendIdleTimeout;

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

// The bytes of an answer still to send, in order, without copying them together.
using TByteSpans = std::vector<std::string_view>;

// One write of what the socket takes now: the bytes taken, 0 when it takes none, -1 when the
// connection failed.
ssize_t SendSome(int handle, const TByteSpans& spans) {
  std::array<iovec, 8> vectors{};
  std::size_t count = 0;
  for (const std::string_view span : spans) {
    if (span.empty()) continue;
    if (count == vectors.size()) break;
    vectors[count++] = {const_cast<char*>(span.data()), span.size()};
  }
  if (count == 0) return 0;
  msghdr message{};
  message.msg_iov = vectors.data();
  message.msg_iovlen = count;
  for (;;) {
    const ssize_t sent = ::sendmsg(handle, &message, MSG_NOSIGNAL);
    if (sent >= 0) return sent;
    if (errno == EINTR) continue;
    return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
  }
}

// Drops the first count bytes of the spans.
void ConsumeSpans(TByteSpans& spans, std::size_t count) {
  for (std::string_view& span : spans) {
    const std::size_t take = std::min(count, span.size());
    span.remove_prefix(take);
    count -= take;
  }
}

bool AllSent(const TByteSpans& spans) {
  return std::all_of(spans.begin(), spans.end(), [](std::string_view span) { return span.empty(); });
}

// The idle deadline of a send. The socket takes new bytes in bursts (only once a good part of
// its buffer is free), so a client that reads steadily but slowly may leave it unwritable for
// longer than the idle time: the bytes still queued for the client shrinking count as progress too.
class TSendProgress {
 public:
  TSendProgress(int handle, TClock::duration idle) : FHandle(handle), FIdle(idle) { Moved(); }
  void Moved() {
    FDeadline = TClock::now() + FIdle;
    FQueued = QueuedBytes();
  }
  TClock::time_point Deadline() const { return FDeadline; }
  // At the deadline: whether the client took bytes since the last progress (a new deadline then).
  bool StillMoving() {
    const int queued = QueuedBytes();
    if (queued < 0 || FQueued < 0 || queued >= FQueued) return false;
    FDeadline = TClock::now() + FIdle;
    FQueued = queued;
    return true;
  }

 private:
  int QueuedBytes() const {
    int queued = 0;
    return ::ioctl(FHandle, SIOCOUTQ, &queued) == 0 ? queued : -1;
  }

  int FHandle;
  TClock::duration FIdle;
  TClock::time_point FDeadline;
  int FQueued = -1;
};

// Sends every span; fails when the client takes no byte for the connection's idle time.
bool SendSpans(const TConnection& connection, TByteSpans spans) {
  TSendProgress progress(connection.Handle(), connection.SendIdle);
  while (!AllSent(spans)) {
    const ssize_t sent = SendSome(connection.Handle(), spans);
    if (sent < 0) return false;
    if (sent > 0) {
      ConsumeSpans(spans, static_cast<std::size_t>(sent));
      progress.Moved();
    } else if (!WaitReady(connection.Handle(), POLLOUT, progress.Deadline()) && !progress.StillMoving()) {
      return false;
    }
  }
  return true;
}

bool SendAll(const TConnection& connection, std::string_view bytes) { return SendSpans(connection, {bytes}); }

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

// The head of an answer; framing is its "Content-Length" or "Transfer-Encoding" line, or empty
// for a body that ends with the connection.
std::string AnswerHead(const THTTPResponse& answer, std::string_view framing, bool keepAlive,
                       const std::string& lastModified) {
  std::string head = StatusLine(answer.StatusCode);
  head += "Date: " + HttpDate(Poco::Timestamp()) + "\r\n";
  for (const auto& [name, value] : answer.CustomHeaders) head += name + ": " + value + "\r\n";
  if (!lastModified.empty()) head += "Last-Modified: " + lastModified + "\r\n";
  head += "Content-Type: " + (answer.ContentType.empty() ? std::string("text/html") : answer.ContentType) + "\r\n";
  // No answer may be taken by a browser for another type than the one it says.
  head += "X-Content-Type-Options: nosniff\r\n";
  head += framing;
  head += keepAlive ? "Connection: Keep-Alive\r\n\r\n" : "Connection: Close\r\n\r\n";
  return head;
}

std::string ContentLengthLine(std::uint64_t length) { return "Content-Length: " + std::to_string(length) + "\r\n"; }

// A refusal or a failure, sent at once by the worker: its answer is small.
bool SendAnswer(TConnection& connection, const THTTPResponse& answer, bool keepAlive) {
  const std::string head = AnswerHead(answer, ContentLengthLine(answer.Content.size()), keepAlive, {});
  return SendSpans(connection, {head, answer.Content});
}

// An answer made whole (Content, or a file read block by block), sent as far as the client takes it.
class TOutgoingAnswer {
 public:
  TOutgoingAnswer() = default;
  ~TOutgoingAnswer() {
    if (FFile >= 0) ::close(FFile);
    if (!FRemoveFile.empty()) ::unlink(FRemoveFile.c_str());
  }
  TOutgoingAnswer(const TOutgoingAnswer&) = delete;
  TOutgoingAnswer& operator=(const TOutgoingAnswer&) = delete;

  // The answer's head and body; false (and a 500 answer in their place) when its file cannot be
  // sent: only a regular file is opened without waiting, and a FIFO or a device could block.
  bool Prepare(THTTPResponse& answer, bool keepAlive, bool withBody) {
    FKeepAlive = keepAlive;
    if (answer.RemoveContentFile) FRemoveFile = answer.ContentFile;
    if (answer.ContentFile.empty()) {
      FHead = AnswerHead(answer, ContentLengthLine(answer.Content.size()), keepAlive, {});
      if (withBody) FBody = std::move(answer.Content);
      return true;
    }
    struct stat info {};
    FFile = ::open(answer.ContentFile.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (FFile < 0 || ::fstat(FFile, &info) != 0 || !S_ISREG(info.st_mode)) {
      THTTPResponse failed;
      failed.StatusCode = 500;
      FKeepAlive = false;
      FHead = AnswerHead(failed, ContentLengthLine(0), false, {});
      return false;
    }
    FHead = AnswerHead(answer, ContentLengthLine(static_cast<std::uint64_t>(info.st_size)), keepAlive,
                       HttpDate(Poco::Timestamp::fromEpochTime(info.st_mtime)));
    if (withBody) FFileLeft = static_cast<std::uint64_t>(info.st_size);
    return true;
  }

  enum class TProgress { Sent, Blocked, Failed };
  // Sends what the socket takes now; moved says whether any byte went.
  TProgress SendNow(int handle, bool& moved) {
    moved = false;
    for (;;) {
      if (FSent == FHead.size() + FBody.size()) {
        if (FFileLeft == 0) return TProgress::Sent;
        if (!ReadBlock()) return TProgress::Failed;
      }
      TByteSpans spans{FHead, FBody};
      ConsumeSpans(spans, FSent);
      const ssize_t sent = SendSome(handle, spans);
      if (sent < 0) return TProgress::Failed;
      if (sent == 0) return TProgress::Blocked;
      FSent += static_cast<std::size_t>(sent);
      moved = true;
    }
  }
  bool KeepAlive() const { return FKeepAlive; }

 private:
  // The next block of the file in place of the body sent; a file that shrank fails the answer.
  bool ReadBlock() {
    FBody.resize(static_cast<std::size_t>(std::min<std::uint64_t>(FFileLeft, kFileBlockBytes)));
    ssize_t got = 0;
    do {
      got = ::read(FFile, FBody.data(), FBody.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    FBody.resize(static_cast<std::size_t>(got));
    FFileLeft -= static_cast<std::uint64_t>(got);
    FSent = FHead.size();
    return true;
  }

  std::string FHead;
  std::string FBody;  // the Content, or the file's current block
  std::size_t FSent = 0;  // of head and body together
  int FFile = -1;
  std::uint64_t FFileLeft = 0;
  std::string FRemoveFile;
  bool FKeepAlive = false;
};

// The connection's stream of an answer written while it is made: chunked for HTTP/1.1, the bare
// body up to the close for HTTP/1.0; a HEAD request gets the head alone.
class TConnectionStream final : public TAnswerStream {
 public:
  TConnectionStream(const TConnection& connection, TRequestCancelFlag cancel, const THTTPResponse& answer,
                    bool chunked, bool keepAlive, bool withBody)
      : TAnswerStream(std::move(cancel)),
        FConnection(connection),
        FAnswer(answer),
        FChunked(chunked),
        FKeepAlive(keepAlive && chunked),
        FWithBody(withBody) {}

  // The rest of the body and the closing chunk; true when the connection can take another request.
  bool Finish() {
    const std::string rest = TakeBuffered();
    if (!rest.empty() && !SendChunk(rest)) return false;
    if (FChunked && FWithBody && !SendAll(FConnection, "0\r\n\r\n")) return false;
    return FKeepAlive;
  }

 protected:
  bool Streams() const override { return true; }

  bool SendChunk(std::string_view bytes) override {
    std::string head;
    if (!FHeadSent) {
      head = AnswerHead(FAnswer, FChunked ? "Transfer-Encoding: chunked\r\n" : "", FKeepAlive, {});
      FHeadSent = true;
    }
    if (!FWithBody) return SendAll(FConnection, head);
    if (!FChunked) return SendSpans(FConnection, {head, bytes});
    char size[24];
    const auto end = std::to_chars(size, size + sizeof(size) - 2, bytes.size(), 16).ptr;
    end[0] = '\r';
    end[1] = '\n';
    return SendSpans(FConnection, {head, std::string_view(size, static_cast<std::size_t>(end + 2 - size)), bytes, "\r\n"});
  }

 private:
  const TConnection& FConnection;
  const THTTPResponse& FAnswer;
  const bool FChunked;
  const bool FKeepAlive;
  const bool FWithBody;
  bool FHeadSent = false;
};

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

// An answer handed to the sender with its connection.
struct TSending {
  TConnectionPtr Connection;
  std::unique_ptr<TOutgoingAnswer> Answer;
  TSendProgress Progress;
};

// A connection whose request runs, watched by the reader for the client's hang-up.
struct TWatched {
  int Handle = -1;
  TRequestCancelFlag Cancel;
};

// The request running on one worker, if any: each worker has its own, so that a request's start
// and end take no lock the other workers take too. Its lock is shared with the reader's round.
struct TWatchSlot {
  std::mutex Lock;
  TWatched Running;  // Handle -1 while the worker runs no request
};

struct THttpServerAdapter::TImpl {
  // Set before Activate and never changed while active, so the threads read them without a lock.
  THTTPModuleHandler Handler;
  std::chrono::milliseconds WorkerIdle = kDefaultWorkerIdleTime;
  THeadLimits Limits;
  // A reload of the configuration sets them while the server runs; each holds from the next
  // connection or request on.
  std::atomic<std::uint64_t> MaxBodyBytes = kDefaultMaxRequestBodyBytes;
  std::atomic<std::chrono::milliseconds> HeadDeadline = kDefaultRequestHeadDeadline;
  std::atomic<std::chrono::milliseconds> SendIdle = kDefaultSendIdleTimeout;

  mutable std::mutex Lock;
  // Changed without the lock by every request; the last to end takes it to tell the waiters.
  std::condition_variable Idle;
  std::atomic<int> Running = 0;
  // The workers and the connections whose head is complete. Workers end after a while without
  // work; the last one to end tells the destructor.
  std::condition_variable WorkReady;
  std::condition_variable WorkersGone;
  std::deque<TConnectionPtr> Ready;
  std::size_t LiveWorkers = 0;
  std::size_t IdleWorkers = 0;
  std::atomic<std::size_t> StayingWorkers = 0;
  bool Closing = false;
  // The reader of the heads while active, and the kept connections it gets back.
  std::unique_ptr<Poco::Net::ServerSocket> Listener;
  std::thread Reader;
  std::atomic<bool> Reading = false;  // changed under the lock, read without it too
  std::deque<TConnectionPtr> Returned;
  // The workers' slots of their running requests; the requests started so far, and whether the
  // reader waits a long round (nothing to watch and none started during its last round).
  std::mutex SlotsLock;
  std::vector<TWatchSlot*> WatchSlots;
  std::atomic<std::uint64_t> WatchStarts = 0;
  std::atomic<bool> ReaderAsleep = false;
  int WakeHandle = -1;
  std::uint16_t Port = 0;
  // The hold of a reload: requests that reach a worker meanwhile wait for its end, not counted as
  // running; once MaxHeld wait, a further one is answered 503. Holding changes under the lock
  // and is read without it too, after the request is counted (as Reading is).
  std::atomic<bool> Holding = false;
  std::size_t MaxHeld = 0;
  std::size_t Held = 0;
  std::condition_variable HoldEnded;
  // The sender: it lives as long as the adapter, so answers being sent outlive a deactivation.
  std::thread Sender;
  std::deque<TSending> ToSend;
  std::size_t Sending = 0;
  bool SenderStopping = false;
  int SenderWakeHandle = -1;

  ~TImpl() {
    if (WakeHandle >= 0) ::close(WakeHandle);
    if (SenderWakeHandle >= 0) ::close(SenderWakeHandle);
  }

  static void Wake(int handle) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(handle, &one, sizeof(one));
  }
  static void Drain(int handle) {
    std::uint64_t count = 0;
    [[maybe_unused]] const ssize_t got = ::read(handle, &count, sizeof(count));
  }
  void Wake() const { Wake(WakeHandle); }

  void Dispatch(TConnectionPtr connection) {
    std::lock_guard<std::mutex> guard(Lock);
    Ready.push_back(std::move(connection));
    // Idle workers that have not woken yet count against the queue: each head needs its own.
    if (IdleWorkers < Ready.size() && LiveWorkers < kMaxWorkers) {
      try {
        std::thread([this] { WorkerLoop(); }).detach();
        ++LiveWorkers;
        ++IdleWorkers;
      } catch (const std::system_error&) {
        // No thread now: the workers there take the head in turn.
      }
    }
    WorkReady.notify_one();
  }

  // A kept connection waits for its next request in the reader, holding no worker; its deadline
  // for the next head runs from the end of the last answer.
  void GiveBack(TConnectionPtr connection) {
    std::lock_guard<std::mutex> guard(Lock);
    if (!Reading) return;
    connection->Deadline = TClock::now() + HeadDeadline.load();
    Returned.push_back(std::move(connection));
    Wake();
  }

  // While its request runs, the connection's hang-up sets the request's cancel flag.
  class TWatch {
   public:
    TWatch(TImpl& owner, TWatchSlot& slot, const TConnection& connection, TRequestCancelFlag cancel)
        : FSlot(slot) {
      {
        const TBriefLockGuard guard(slot.Lock);
        slot.Running = {connection.Handle(), std::move(cancel)};
      }
      // A reader that saw requests start in its last round rounds often enough to see this one
      // soon; only one that saw none waits a long round and is woken. Under a steady stream of
      // short requests the reader is not woken for each: that would be a second thread woken
      // per request. (Counted before the flag is read, the reader sets it before it reads the
      // count: one of the two sees the other.)
      owner.WatchStarts.fetch_add(1);
      if (owner.ReaderAsleep.load() && owner.ReaderAsleep.exchange(false)) owner.Wake();
    }
    ~TWatch() {
      const TBriefLockGuard guard(FSlot.Lock);
      FSlot.Running = {};
    }
    TWatch(const TWatch&) = delete;
    TWatch& operator=(const TWatch&) = delete;

   private:
    TWatchSlot& FSlot;
  };

  // A worker's slot, known to the reader for the worker's life.
  class TSlotRegistration {
   public:
    TSlotRegistration(TImpl& owner, TWatchSlot& slot) : FOwner(owner), FSlot(slot) {
      const std::lock_guard<std::mutex> guard(owner.SlotsLock);
      owner.WatchSlots.push_back(&slot);
    }
    ~TSlotRegistration() { Unregister(); }
    TSlotRegistration(const TSlotRegistration&) = delete;
    TSlotRegistration& operator=(const TSlotRegistration&) = delete;
    void Unregister() {
      if (FDone) return;
      FDone = true;
      const std::lock_guard<std::mutex> guard(FOwner.SlotsLock);
      std::erase(FOwner.WatchSlots, &FSlot);
    }

   private:
    TImpl& FOwner;
    TWatchSlot& FSlot;
    bool FDone = false;
  };

  // The rest of an answer that the client did not take at once goes to the sender.
  void HandOff(TConnectionPtr connection, std::unique_ptr<TOutgoingAnswer> answer) {
    std::lock_guard<std::mutex> guard(Lock);
    if (SenderStopping) return;
    if (!Sender.joinable()) Sender = std::thread([this] { SenderLoop(); });
    const TSendProgress progress(connection->Handle(), connection->SendIdle);
    ToSend.push_back({std::move(connection), std::move(answer), progress});
    ++Sending;
    Wake(SenderWakeHandle);
  }

  // Serves the connection's requests while its next head comes within a moment, without the
  // lock: a request's way through the adapter takes no lock that all workers share. True when
  // the connection is kept; a connection handed to the sender is null then.
  bool ServeWhileBusy(TConnectionPtr& connection, TWatchSlot& slot) {
    for (;;) {
      // Counted before Reading is looked at, and a deactivation clears Reading before it waits
      // for the count: either it waits for this request or this request sees it and starts not.
      Running.fetch_add(1);
      if (!Reading.load()) {
        EndRunning();
        return true;  // back to the reader, which drops it
      }
      // The same handshake as Reading's with the reload: it waits for this request, or this
      // request waits for the reload.
      if (Holding.load()) {
        EndRunning();
        if (!WaitWhileHeld(*connection)) return false;
        continue;
      }
      const bool keep = Serve(connection, slot);
      EndRunning();
      if (!keep || !connection) return false;
      connection->Deadline = TClock::now() + HeadDeadline.load();
      if (!Reading.load()) return true;
      if (StayingWorkers.fetch_add(1) >= kMaxStayingWorkers) {
        StayingWorkers.fetch_sub(1);
        return true;
      }
      const bool next = AwaitHead(*connection, std::min(connection->Deadline, TClock::now() + kStayWithConnection));
      StayingWorkers.fetch_sub(1);
      if (!next) return true;
    }
  }

  void EndRunning() {
    if (Running.fetch_sub(1) != 1) return;
    const std::lock_guard<std::mutex> guard(Lock);
    Idle.notify_all();
  }

  // Whether a whole head (or one too large) is there before AUntil; bytes read stay buffered.
  bool AwaitHead(TConnection& connection, TClock::time_point until) const;

  // A request that came while the server is held waits until the hold ends (or the server
  // stops); false when the waiting room was full and it was answered 503 and closed.
  bool WaitWhileHeld(TConnection& connection);

  void WorkerLoop() {
    TWatchSlot slot;
    TSlotRegistration registration(*this, slot);
    std::unique_lock<std::mutex> lock(Lock);
    for (;;) {
      if (!WorkReady.wait_for(lock, WorkerIdle, [this] { return Closing || !Ready.empty(); }) || Closing) {
        --IdleWorkers;
        // Before the count: the last worker gone lets the adapter be freed.
        registration.Unregister();
        if (--LiveWorkers == 0) WorkersGone.notify_all();
        return;
      }
      TConnectionPtr connection = std::move(Ready.front());
      Ready.pop_front();
      --IdleWorkers;
      lock.unlock();
      const bool keep = ServeWhileBusy(connection, slot);
      if (keep) {
        GiveBack(std::move(connection));
      } else {
        connection.reset();
      }
      lock.lock();
      ++IdleWorkers;
    }
  }

  void ReaderLoop();
  void Accept(std::vector<TConnectionPtr>& waiting);
  // Sets the cancel flag of each watched request whose client hung up.
  static void MarkHangUps(const std::vector<TWatched>& watched, const pollfd* handles);
  void SenderLoop();
  // True when the connection waits for another request; null when the sender has it.
  bool Serve(TConnectionPtr& connection, TWatchSlot& slot);
  int ReadRequest(TConnection& connection, const TRequestHead& head, THTTPRequest& result, bool& keepAlive);
  // Runs the handler with the connection's stream; false when it threw.
  bool RunHandler(const TConnection& connection, TWatchSlot& slot, THTTPRequest& request, THTTPResponse& answer,
                  TConnectionStream& stream);
  // An answer made whole: sent at once as far as the client takes it, the rest by the sender.
  bool SendWhole(TConnectionPtr& connection, THTTPResponse& answer, bool keepAlive, bool withBody);
};

namespace {

// A refusal: answered and closed, since what follows cannot be trusted to start a new request.
void Refuse(TConnection& connection, const THTTPResponse& answer) {
  if (SendAnswer(connection, answer, false)) CloseAfterAnswer(connection);
}

void Refuse(TConnection& connection, int status) {
  THTTPResponse answer;
  answer.StatusCode = status;
  Refuse(connection, answer);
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

// The events that tell of a client gone. Bytes to read are not among them: they may be the next
// pipelined head.
constexpr short kHangUpEvents = POLLRDHUP | POLLHUP | POLLERR;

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
    // A bounded send buffer: a client that does not read holds this much of the kernel's memory,
    // not the several megabytes the buffer would grow to.
    connection->Socket.setSendBufferSize(kSocketSendBufferBytes);
    connection->ClientAddress = connection->Socket.peerAddress().host().toString();
    connection->Deadline = TClock::now() + HeadDeadline.load();
    connection->SendIdle = SendIdle.load();
    waiting.push_back(std::move(connection));
  }
}

bool THttpServerAdapter::TImpl::WaitWhileHeld(TConnection& connection) {
  std::unique_lock<std::mutex> lock(Lock);
  if (!Holding.load()) return true;
  if (Held >= MaxHeld) {
    lock.unlock();
    // Its head stays unread: the connection closes after the answer.
    THTTPResponse busy;
    busy.StatusCode = 503;
    busy.ContentType = "text/plain; charset=utf-8";
    busy.CustomHeaders = {{"Retry-After", "1"}};
    Refuse(connection, busy);
    return false;
  }
  ++Held;
  HoldEnded.wait(lock, [this] { return !Holding.load() || !Reading.load(); });
  --Held;
  return true;
}

bool THttpServerAdapter::TImpl::AwaitHead(TConnection& connection, TClock::time_point until) const {
  for (;;) {
    if (HeadReady(connection, Limits)) return true;
    if (!ReadMore(connection, until)) return false;
  }
}

void THttpServerAdapter::TImpl::MarkHangUps(const std::vector<TWatched>& watched, const pollfd* handles) {
  for (std::size_t i = 0; i < watched.size(); ++i) {
    if ((handles[i].revents & kHangUpEvents) != 0) watched[i].Cancel->store(true);
  }
}

void THttpServerAdapter::TImpl::ReaderLoop() {
  std::vector<TConnectionPtr> waiting;
  std::vector<TWatched> watched;
  std::vector<pollfd> handles;
  std::uint64_t startsSeen = 0;
  for (;;) {
    std::deque<TConnectionPtr> returned;
    watched.clear();
    {
      std::lock_guard<std::mutex> guard(Lock);
      if (!Reading) return;
      returned.swap(Returned);
    }
    const std::uint64_t starts = WatchStarts.load();
    {
      std::lock_guard<std::mutex> guard(SlotsLock);
      for (TWatchSlot* slot : WatchSlots) {
        const TBriefLockGuard slotGuard(slot->Lock);
        // A request already cancelled needs no more watching (its hang-up would wake every round).
        if (slot->Running.Handle >= 0 && !slot->Running.Cancel->load()) watched.push_back(slot->Running);
      }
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
    // Requests that start while this round waits are watched from the next one.
    bool watching = !watched.empty() || starts != startsSeen;
    startsSeen = starts;
    if (!watching) {
      ReaderAsleep.store(true);
      if (WatchStarts.load() != starts && ReaderAsleep.exchange(false)) watching = true;
    }
    TClock::time_point next = TClock::now() + (watching ? kWatchRound : std::chrono::milliseconds(1000));
    for (const TConnectionPtr& connection : waiting) {
      handles.push_back({connection->Handle(), POLLIN, 0});
      next = std::min(next, connection->Deadline);
    }
    for (const TWatched& entry : watched) handles.push_back({entry.Handle, POLLRDHUP, 0});
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - TClock::now()).count();
    if (::poll(handles.data(), handles.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
        errno != EINTR) {
      continue;
    }
    ReaderAsleep.store(false);
    if (handles[1].revents != 0) Drain(WakeHandle);
    MarkHangUps(watched, handles.data() + 2 + waiting.size());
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

// One poll loop for every answer being sent: each connection holds its socket buffer and one
// block, and a client that takes nothing for the idle time loses its connection.
void THttpServerAdapter::TImpl::SenderLoop() {
  std::vector<TSending> active;
  std::vector<pollfd> handles;
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(Lock);
      if (SenderStopping) break;
      for (TSending& sending : ToSend) active.push_back(std::move(sending));
      ToSend.clear();
    }
    handles.assign({{SenderWakeHandle, POLLIN, 0}});
    TClock::time_point next = TClock::now() + std::chrono::seconds(1);
    for (const TSending& sending : active) {
      handles.push_back({sending.Connection->Handle(), POLLOUT, 0});
      next = std::min(next, sending.Progress.Deadline());
    }
    const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - TClock::now()).count();
    if (::poll(handles.data(), handles.size(), static_cast<int>(std::max<long long>(wait, 0) + 1)) < 0 &&
        errno != EINTR) {
      continue;
    }
    if (handles[0].revents != 0) Drain(SenderWakeHandle);
    const TClock::time_point now = TClock::now();
    std::vector<TSending> still;
    std::vector<TConnectionPtr> kept;
    std::size_t ended = 0;
    for (std::size_t i = 0; i < active.size(); ++i) {
      TSending& sending = active[i];
      const short events = handles[i + 1].revents;
      TOutgoingAnswer::TProgress progress = TOutgoingAnswer::TProgress::Blocked;
      if ((events & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
        progress = TOutgoingAnswer::TProgress::Failed;
      } else if ((events & POLLOUT) != 0) {
        bool moved = false;
        progress = sending.Answer->SendNow(sending.Connection->Handle(), moved);
        if (moved) sending.Progress.Moved();
      }
      if (progress == TOutgoingAnswer::TProgress::Blocked &&
          (sending.Progress.Deadline() > now || sending.Progress.StillMoving())) {
        still.push_back(std::move(sending));
        continue;
      }
      ++ended;
      if (progress == TOutgoingAnswer::TProgress::Sent && sending.Answer->KeepAlive()) {
        kept.push_back(std::move(sending.Connection));
      }
    }
    active.swap(still);
    if (ended > 0) {
      std::lock_guard<std::mutex> guard(Lock);
      Sending -= ended;
    }
    for (TConnectionPtr& connection : kept) GiveBack(std::move(connection));
  }
  std::lock_guard<std::mutex> guard(Lock);
  Sending -= active.size();
}

int THttpServerAdapter::TImpl::ReadRequest(TConnection& connection, const TRequestHead& head, THTTPRequest& result,
                                           bool& keepAlive) {
  result.Headers = head.Headers;
  const THeadFraming framing = CheckRequestHead(head.Version, result.Headers);
  if (framing.Status != 0) return framing.Status;
  const std::uint64_t maxBodyBytes = MaxBodyBytes.load();
  if (!framing.Chunked && framing.ContentLength > maxBodyBytes) return 413;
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
  const TClock::time_point deadline = TClock::now() + HeadDeadline.load();
  if (framing.Chunked) return SkipChunkedBody(connection, maxBodyBytes, deadline);
  return SkipBytes(connection, framing.ContentLength, deadline) ? 0 : kConnectionLost;
}

bool THttpServerAdapter::TImpl::RunHandler(const TConnection& connection, TWatchSlot& slot, THTTPRequest& request,
                                           THTTPResponse& answer, TConnectionStream& stream) {
  if (!ParseAuthorization(request.Header("Authorization"), request)) {
    answer.StatusCode = 401;
    answer.ContentType = "text/html";
    answer.Content = std::string(kUnsupportedAuthorizationText);
    return true;
  }
  request.Answer = &stream;
  const TWatch watch(*this, slot, connection, request.Cancel);
  try {
    if (Handler) {
      Handler(request, answer);
    } else {
      DefaultModuleHandler(request, answer);
    }
  } catch (const std::exception&) {
    // The request handling answers its own errors; anything escaping it is a server error.
    answer = THTTPResponse{};
    answer.StatusCode = 500;
    return false;
  }
  return true;
}

bool THttpServerAdapter::TImpl::SendWhole(TConnectionPtr& connection, THTTPResponse& answer, bool keepAlive,
                                          bool withBody) {
  auto outgoing = std::make_unique<TOutgoingAnswer>();
  outgoing->Prepare(answer, keepAlive, withBody);
  bool moved = false;
  switch (outgoing->SendNow(connection->Handle(), moved)) {
    case TOutgoingAnswer::TProgress::Sent: return outgoing->KeepAlive();
    case TOutgoingAnswer::TProgress::Failed: return false;
    case TOutgoingAnswer::TProgress::Blocked: break;
  }
  HandOff(std::move(connection), std::move(outgoing));
  return false;
}

bool THttpServerAdapter::TImpl::Serve(TConnectionPtr& connectionPtr, TWatchSlot& slot) {
  TConnection& connection = *connectionPtr;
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
  ours.Cancel = std::make_shared<std::atomic<bool>>(false);
  const bool withBody = ours.Method != "HEAD";
  THTTPResponse answer;
  TConnectionStream stream(connection, ours.Cancel, answer, head.Version != "HTTP/1.0", keepAlive, withBody);
  const bool completed = RunHandler(connection, slot, ours, answer, stream);
  if (stream.Started()) {
    // An answer cut after its head ends without its closing chunk: the client sees it incomplete.
    if (!completed || stream.Aborted() || stream.Cancelled()) return false;
    return stream.Finish();
  }
  // The client has gone or the answer failed: nothing to send.
  if (stream.Cancelled() || stream.Aborted()) return false;
  // A body written to the stream that never filled a chunk goes out whole, with its length.
  if (completed) answer.Content += stream.TakeBuffered();
  return SendWhole(connectionPtr, answer, keepAlive, withBody);
}

THttpServerAdapter::THttpServerAdapter(THTTPModuleHandler AHandler) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Handler = std::move(AHandler);
  FImpl->WakeHandle = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  FImpl->SenderWakeHandle = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
}

THttpServerAdapter::~THttpServerAdapter() {
  Deactivate();
  WaitForRunningRequests();
  std::unique_lock<std::mutex> lock(FImpl->Lock);
  FImpl->SenderStopping = true;
  TImpl::Wake(FImpl->SenderWakeHandle);
  FImpl->Closing = true;
  FImpl->WorkReady.notify_all();
  FImpl->WorkersGone.wait(lock, [this] { return FImpl->LiveWorkers == 0; });
  lock.unlock();
  if (FImpl->Sender.joinable()) FImpl->Sender.join();
  FImpl->ToSend.clear();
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
    // A stopped server holds nothing: the requests held go back and are dropped.
    FImpl->Holding = false;
    FImpl->HoldEnded.notify_all();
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

void THttpServerAdapter::SetSendIdleTimeout(std::chrono::milliseconds ATimeout) {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  FImpl->SendIdle = ATimeout;
}

void THttpServerAdapter::SetWorkerIdleTime(std::chrono::milliseconds ATime) {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  FImpl->WorkerIdle = ATime;
}

void THttpServerAdapter::HoldRequests(std::size_t AMaxHeld) {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  FImpl->MaxHeld = AMaxHeld;
  FImpl->Holding = true;
}

void THttpServerAdapter::ReleaseRequests() {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  FImpl->Holding = false;
  FImpl->HoldEnded.notify_all();
}

std::size_t THttpServerAdapter::HeldRequests() const {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  return FImpl->Held;
}

bool THttpServerAdapter::Active() const { return FImpl->Listener != nullptr; }

std::uint16_t THttpServerAdapter::BoundPort() const { return FImpl->Port; }

void THttpServerAdapter::WaitForRunningRequests() {
  std::unique_lock<std::mutex> lock(FImpl->Lock);
  FImpl->Idle.wait(lock, [this] { return FImpl->Running == 0; });
}

bool THttpServerAdapter::WaitForRunningRequests(std::chrono::milliseconds ATimeout) {
  std::unique_lock<std::mutex> lock(FImpl->Lock);
  return FImpl->Idle.wait_for(lock, ATimeout, [this] { return FImpl->Running == 0; });
}

std::size_t THttpServerAdapter::WorkerThreads() const {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  return FImpl->LiveWorkers;
}

std::size_t THttpServerAdapter::AnswersBeingSent() const {
  std::lock_guard<std::mutex> guard(FImpl->Lock);
  return FImpl->Sending;
}

}  // namespace varnik
