// The HTTP server's answers on the wire: streamed bodies and their framing, answers cut after
// their head, hang-ups that cancel the running request, slow and silent readers, files sent in
// blocks, workers that end when idle and a deactivation that leaves answers being sent alone.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "service/host/AnswerStream.h"
#include "service/host/HttpServerAdapter.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

using TClock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// A body whose every byte depends on its position, so a lost or doubled chunk shows.
std::string Pattern(std::size_t length) {
  std::string bytes(length, '\0');
  // The step of 7 runs through all 26 letters, and i / 251 shifts the sequence by one letter every
  // 251 bytes. Byte 0 is 'a', byte 1 is 'h', and byte 251 is 'q' instead of 'p'. The pattern
  // repeats after 26 * 251 = 6526 bytes. A shorter pattern is the beginning of a longer one, which
  // the tests for cut answers use.
  for (std::size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return bytes;
}

// MSG_NOSIGNAL turns a write to a closed connection into an error result. Without it, SIGPIPE
// would end the whole test process.
void SendText(int s, std::string_view text) { ::send(s, text.data(), text.size(), MSG_NOSIGNAL); }

// Everything up to the close (or a read error or timeout).
std::string ReadToClose(int s) {
  std::string received;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::recv(s, buffer, sizeof(buffer), 0);
    // 0 is an orderly close and a negative value an error or timeout. Both return what has arrived
    // so far, so it is left to ParseAnswer to tell whether an answer is whole.
    if (got <= 0) return received;
    received.append(buffer, static_cast<std::size_t>(got));
  }
}

std::string HeadField(std::string_view head, std::string_view name) {
  // The leading line break and the closing colon force a match on the full name: "Length" does not
  // find "Content-Length", and "Content-Type" does not find "X-Content-Type-Options". Letter case
  // must match too. A missing field gives an empty string.
  const std::string key = "\r\n" + std::string(name) + ": ";
  const std::size_t at = head.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + key.size();
  return std::string(head.substr(start, head.find("\r\n", start) - start));
}

// One answer taken from the front of what a connection received, decoded by its framing.
struct TParsedAnswer {
  // Includes the blank line that ends the head, so HeadField finds a line break behind the last
  // field too.
  std::string Head;
  std::string Body;
  bool Complete = false;  // the whole body by its length, or the closing chunk arrived
  std::size_t Used = 0;   // bytes of the received text this answer took
};

// Takes one answer from the front and picks the body's end in this order: none for HEAD, then
// Content-Length, then chunks, then the close. Used tells the caller where a following answer
// starts. Without a complete head, the result is empty and not Complete.
TParsedAnswer ParseAnswer(std::string_view received, bool headRequest = false) {
  TParsedAnswer parsed;
  const std::size_t headEnd = received.find("\r\n\r\n");
  if (headEnd == std::string_view::npos) return parsed;
  parsed.Head = std::string(received.substr(0, headEnd + 4));
  std::size_t at = headEnd + 4;
  // The caller must say that the request was HEAD, because the head may announce a length or
  // chunks although no body follows.
  if (headRequest) {
    parsed.Complete = true;
  } else if (const std::string length = HeadField(parsed.Head, "Content-Length"); !length.empty()) {
    const std::size_t size = std::stoull(length);
    // substr stops at the end of what arrived, so a cut body comes out shorter than its announced
    // size and Complete stays false.
    parsed.Body = std::string(received.substr(at, size));
    parsed.Complete = parsed.Body.size() == size;
    at += parsed.Body.size();
  } else if (HeadField(parsed.Head, "Transfer-Encoding") == "chunked") {
    for (;;) {
      const std::size_t lineEnd = received.find("\r\n", at);
      if (lineEnd == std::string_view::npos) break;
      // Chunk sizes are hexadecimal: "1f4" means 500 bytes.
      const std::size_t size = std::stoull(std::string(received.substr(at, lineEnd - at)), nullptr, 16);
      // A chunk counts only if its data and the line break after it have arrived. For "5" at
      // position 0, lineEnd is 1, the data starts at 3 and the next size line at 1 + 2 + 5 + 2 =
      // 10.
      if (lineEnd + 2 + size + 2 > received.size()) break;
      at = lineEnd + 2 + size + 2;
      if (size == 0) {
        parsed.Complete = true;
        break;
      }
      // lineEnd still belongs to this chunk, although at has already moved on to the next one.
      parsed.Body.append(received.substr(lineEnd + 2, size));
    }
  } else {
    parsed.Body = std::string(received.substr(at));
    // Without a length or chunks, a cut cannot be seen from the framing, so tests of such answers
    // compare the body itself.
    parsed.Complete = true;  // ends with the connection
    at = received.size();
  }
  parsed.Used = at;
  return parsed;
}

// A file of that size in the test's own temporary folder.
std::string MakeFile(const std::string& name, std::size_t size) {
  // The process ID in the name keeps test processes running side by side from using the same file.
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("streaming-" + std::to_string(::getpid()) + "-" + name)).string();
  // The temporary stream is closed at the end of this statement, so the file is complete when the
  // path is returned.
  std::ofstream(path, std::ios::binary) << Pattern(size);
  return path;
}

// A stream that records the chunks it would send; the chunk numbered failAt fails (0: none).
class TRecordingStream : public TAnswerStream {
 public:
  explicit TRecordingStream(std::size_t failAt = 0, TRequestCancelFlag cancel = nullptr)
      : TAnswerStream(std::move(cancel)), FFailAt(failAt) {}
  std::vector<std::size_t> Chunks;

 protected:
  bool Streams() const override { return true; }
  bool SendChunk(std::string_view bytes) override {
    Chunks.push_back(bytes.size());
    // Chunks are numbered from 1, as the count after push_back. A failAt of 0 never matches, so no
    // chunk fails.
    return Chunks.size() != FFailAt;
  }

 private:
  std::size_t FFailAt;
};

TEST(AnswerStreamTest, WritesGoOutInWholeChunksWhateverTheirSizes) {
  const std::size_t chunk = TAnswerStream::kChunkBytes;
  struct TCase {
    std::vector<std::size_t> Writes;
    std::vector<std::size_t> Chunks;
    std::size_t Buffered;
  };
  // In each case the chunks and the buffered rest add up to what was written. Writes of chunk - 1,
  // 2 and chunk bytes make 2 * chunk + 1, hence two full chunks and 1 byte left. A buffer that is
  // exactly full goes out at once.
  const std::vector<TCase> cases = {
      {{100, 200}, {}, 300},
      {{chunk - 1}, {}, chunk - 1},
      {{chunk}, {chunk}, 0},
      // One large write never makes the buffer hold more than a chunk.
      {{3 * chunk + 5}, {chunk, chunk, chunk}, 5},
      {{chunk - 1, 2, chunk}, {chunk, chunk}, 1},
  };
  for (const TCase& c : cases) {
    TRecordingStream stream;
    std::size_t total = 0;
    for (const std::size_t size : c.Writes) {
      // Each write continues the pattern where the last one ended: after 100 bytes, a write of 200
      // carries bytes 100 to 299.
      stream.Write(Pattern(total + size).substr(total));
      total += size;
    }
    EXPECT_EQ(stream.Chunks, c.Chunks);
    EXPECT_EQ(stream.Started(), !c.Chunks.empty());
    // What remains in the buffer must be exactly the tail of everything written, not just have the
    // right length.
    EXPECT_EQ(stream.TakeBuffered(), Pattern(total).substr(total - c.Buffered));
  }
}

TEST(AnswerStreamTest, ACancelOrAFailedSendEndsTheWriting) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  TRecordingStream cancelled(0, cancel);
  cancelled.Write("abc");
  cancel->store(true);
  // A single byte would fit in the buffer, so the exception shows that the flag is checked on a
  // write that sends nothing.
  EXPECT_THROW(cancelled.Write("d"), EAnswerAborted);
  TRecordingStream failing(2);
  // The write holds three chunks and the second one fails, so the third must not be tried and the
  // count below stays at 2.
  EXPECT_THROW(failing.Write(Pattern(3 * TAnswerStream::kChunkBytes)), EAnswerAborted);
  EXPECT_EQ(failing.Chunks.size(), 2u);
  EXPECT_TRUE(failing.Aborted());
  // The aborted state lasts: even a write that would only be buffered is refused afterwards.
  EXPECT_THROW(failing.Write("x"), EAnswerAborted);
}

// Runs a real server on the loopback interface with Handle as its request handler. Handle is
// called on the server's threads while the test acts as the client. Tests set timeouts before they
// call Start.
class HttpServerStreamingTest : public ::testing::Test {
 protected:
  HttpServerStreamingTest() : FServer([this](const THTTPRequest& request, THTTPResponse& response) {
    Handle(request, response);
  }) {
    // Port 0 lets the system choose a free port, and Port() returns the one actually bound after
    // activation.
    FServer.SetDefaultPort(0);
  }
  ~HttpServerStreamingTest() override {
    // remove also deletes a FIFO or an empty folder, and a path that is already gone is no error.
    // Tests can therefore replace or lose a listed file.
    for (const std::string& file : FFiles) std::filesystem::remove(file);
  }

  void Start() { FServer.Activate(); }
  std::uint16_t Port() const { return FServer.BoundPort(); }

  std::string File(const std::string& name, std::size_t size) {
    // The path is noted for removal at the end of the test, whatever the test puts in its place.
    FFiles.push_back(MakeFile(name, size));
    return FFiles.back();
  }

  // "/stream?bytes=N" writes N bytes in uneven writes; "/failafter" and "/abort" cut an answer
  // after its head; "/failbefore" fails inside the first chunk; "/endless" writes until the
  // client leaves; "/wait" waits for a cancel without writing; "/file" answers FFileToSend.
  void Handle(const THTTPRequest& request, THTTPResponse& response) {
    // Type and custom field are set before the first write, because the head goes out together
    // with the first chunk and cannot be changed after that.
    response.ContentType = "application/x-test";
    response.CustomHeaders.emplace_back("X-Test", "1");
    const std::string& path = request.PathInfo;
    if (path == "/stream" || path == "/failafter" || path == "/abort" || path == "/failbefore") {
      const std::size_t bytes = path == "/stream" ? std::stoull(request.QueryField("bytes"))
                                : path == "/failbefore" ? 1000 : 200000;
      const std::string body = Pattern(bytes);
      // The step equals the length just written, so no byte is skipped or repeated. The sizes run
      // 1, 2, 4 and so on up to 2048, then 1096 at position 4095. The last piece is cut at the end
      // of the body.
      for (std::size_t at = 0; at < bytes; at += 1 + at % 3000) {
        request.Answer->Write(std::string_view(body).substr(at, 1 + at % 3000));
      }
      if (path == "/abort") request.Answer->Abort();
      if (path == "/failafter" || path == "/failbefore") throw std::runtime_error("a row failed");
    } else if (path == "/endless") {
      try {
        for (;;) {
          request.Answer->Write(Pattern(TAnswerStream::kChunkBytes));
          std::this_thread::sleep_for(milliseconds(5));
        }
      } catch (const EAnswerAborted&) {
        // Notes the time at which the handler learned of the hang-up. The exception ends here, so
        // the handler returns normally.
        FCancelSeen = TClock::now();
      }
    } else if (path == "/wait") {
      const auto end = TClock::now() + milliseconds(std::stoi(request.QueryField("ms")));
      while (TClock::now() < end && !request.Cancel->load()) std::this_thread::sleep_for(milliseconds(5));
      // Set only after a cancel, so an untouched FCancelSeen proves that the request ran its full
      // time.
      if (request.Cancel->load()) FCancelSeen = TClock::now();
      response.Content = request.Cancel->load() ? "cancelled" : "waited";
    } else if (path == "/file") {
      response.ContentFile = FFileToSend;
      response.RemoveContentFile = FRemoveFile;
    } else {
      response.Content = "small";
    }
  }

  std::string FFileToSend;
  bool FRemoveFile = false;
  // Written by a server thread and read by the test thread, hence atomic. The default time point
  // stands for "no cancel seen".
  std::atomic<TClock::time_point> FCancelSeen{TClock::time_point{}};
  std::vector<std::string> FFiles;
  // Declared last and therefore destroyed first, before the members that Handle uses.
  THttpServerAdapter FServer;
};

TEST_F(HttpServerStreamingTest, StreamedBodiesKeepTheirBytesUnderEveryFraming) {
  Start();
  struct TCase {
    std::string Version;
    std::string Method;
    std::size_t Bytes;
    std::string Framing;  // "length", "chunked" or "close"
  };
  const std::size_t chunk = TAnswerStream::kChunkBytes;
  // A body below one chunk is still in the buffer when the handler ends, so its length can be
  // announced. From one full chunk on, the head has already gone out: HTTP/1.1 then uses chunks,
  // HTTP/1.0 the close. HEAD gets the same head without a body.
  const std::vector<TCase> cases = {
      {"HTTP/1.1", "GET", 100, "length"},           {"HTTP/1.1", "GET", chunk - 1, "length"},
      {"HTTP/1.1", "GET", chunk, "chunked"},        {"HTTP/1.1", "GET", 3 * chunk + 17, "chunked"},
      {"HTTP/1.1", "GET", 1000000, "chunked"},      {"HTTP/1.0", "GET", 100, "length"},
      {"HTTP/1.0", "GET", 3 * chunk + 17, "close"}, {"HTTP/1.1", "HEAD", 3 * chunk + 17, "chunked"},
      {"HTTP/1.1", "HEAD", 100, "length"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Version + " " + c.Method + " " + std::to_string(c.Bytes));
    const int s = ConnectLoopback(Port());
    // A second request behind the first shows whether the connection is kept after the answer.
    SendText(s, c.Method + " /stream?bytes=" + std::to_string(c.Bytes) + " " + c.Version +
                    "\r\nHost: localhost\r\n\r\nGET /small HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    const std::string received = ReadToClose(s);
    ::close(s);
    const TParsedAnswer first = ParseAnswer(received, c.Method == "HEAD");
    EXPECT_TRUE(first.Head.starts_with("HTTP/1.1 200 OK\r\n")) << first.Head;
    EXPECT_EQ(HeadField(first.Head, "X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(HeadField(first.Head, "Content-Type"), "application/x-test");
    EXPECT_EQ(HeadField(first.Head, "X-Test"), "1");
    EXPECT_EQ(HeadField(first.Head, "Transfer-Encoding") == "chunked", c.Framing == "chunked");
    EXPECT_EQ(!HeadField(first.Head, "Content-Length").empty(), c.Framing == "length");
    EXPECT_TRUE(first.Complete);
    EXPECT_EQ(first.Body, c.Method == "HEAD" ? std::string() : Pattern(c.Bytes));
    const bool kept = c.Version == "HTTP/1.1";
    EXPECT_EQ(HeadField(first.Head, "Connection"), kept ? "Keep-Alive" : "Close");
    // Parsing goes on exactly where the first answer ended, so surplus bytes, such as a body sent
    // for HEAD, would spoil the second one. After HTTP/1.0 the connection is closed, nothing is
    // left and the body is empty.
    const TParsedAnswer second = ParseAnswer(std::string_view(received).substr(first.Used));
    EXPECT_EQ(second.Body, kept ? "small" : "");
  }
}

TEST_F(HttpServerStreamingTest, AnAnswerCutAfterItsHeadHasNoClosingChunk) {
  Start();
  struct TCase {
    std::string Path;
    std::string StatusLine;
    bool Complete;
  };
  const std::vector<TCase> cases = {
      {"/failafter", "HTTP/1.1 200 OK", false},
      {"/abort", "HTTP/1.1 200 OK", false},
      // Nothing went out yet: the failure still becomes the answer.
      {"/failbefore", "HTTP/1.1 500 Internal Server Error", true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    const int s = ConnectLoopback(Port());
    SendText(s, "GET " + c.Path + " HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    const std::string received = ReadToClose(s);  // the server closes in every case
    ::close(s);
    const TParsedAnswer answer = ParseAnswer(received);
    EXPECT_TRUE(answer.Head.starts_with(c.StatusLine + "\r\n")) << answer.Head;
    // Once the head is out, the status can no longer change from 200. The missing chunk of size 0
    // is then the client's only sign that the answer was cut.
    EXPECT_EQ(answer.Complete, c.Complete);
    EXPECT_EQ(HeadField(answer.Head, "X-Content-Type-Options"), "nosniff");
    if (!c.Complete) {
      // At least the first chunk must have arrived, and what arrived must be an unbroken beginning
      // of the 200000 bytes the handler writes.
      EXPECT_GE(answer.Body.size(), TAnswerStream::kChunkBytes);
      EXPECT_EQ(answer.Body, Pattern(200000).substr(0, answer.Body.size()));
    }
  }
}

TEST_F(HttpServerStreamingTest, AHangUpCancelsTheRunningRequestWithinASecond) {
  Start();
  // Closed after the first chunk of an answer that never ends by itself, and while a request
  // that writes nothing runs, alone or beside another running request (whose watch the reader
  // already rounds for).
  struct TCase {
    std::string Path;
    bool ReadFirst;
    bool BesideAnother;
  };
  for (const TCase& c : {TCase{"/endless", true, false}, TCase{"/wait?ms=5000", false, false},
                         TCase{"/wait?ms=5000", false, true}}) {
    SCOPED_TRACE(c.Path + (c.BesideAnother ? " beside another" : ""));
    // Cleared before each case, since a time left from the case before would end the wait below at
    // once.
    FCancelSeen = TClock::time_point{};
    int other = -1;
    if (c.BesideAnother) {
      other = ConnectLoopback(Port());
      SendText(other, "GET /wait?ms=2000 HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
      // Gives the other request time to be running and watched before the second connection
      // arrives.
      std::this_thread::sleep_for(milliseconds(300));
    }
    const int s = ConnectLoopback(Port());
    SendText(s, "GET " + c.Path + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
    char buffer[4096];
    if (c.ReadFirst) {
      // Received bytes prove that the answer has started. "/wait" sends nothing, so that case
      // relies on a short pause instead.
      ASSERT_GT(::recv(s, buffer, sizeof(buffer), 0), 0);
    } else {
      std::this_thread::sleep_for(milliseconds(100));
    }
    const auto closed = TClock::now();
    ::close(s);
    // The 5000 ms of "/wait" are longer than this limit, so the handler cannot simply finish in
    // time. The neighbour's 2000 ms keep it running past the hang-up.
    ASSERT_TRUE(WaitFor([&] { return FCancelSeen.load() != TClock::time_point{}; }, std::chrono::seconds(3)));
    EXPECT_LT(FCancelSeen.load() - closed, std::chrono::seconds(1));
    if (other >= 0) {
      // The other request was not cancelled by its neighbour's hang-up.
      EXPECT_EQ(ParseAnswer(ReadToClose(other)).Body, "waited");
      ::close(other);
    }
  }
  // The next head pipelined behind a running request is no hang-up.
  FCancelSeen = TClock::time_point{};
  {
    const int s = ConnectLoopback(Port());
    SendText(s, "GET /wait?ms=300 HTTP/1.1\r\nHost: localhost\r\n\r\n");
    // Sends the second request on its own while the first is running. The connection then becomes
    // readable, which must not be mistaken for a close.
    std::this_thread::sleep_for(milliseconds(50));
    SendText(s, "GET /small HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    const std::string received = ReadToClose(s);
    ::close(s);
    const TParsedAnswer first = ParseAnswer(received);
    EXPECT_EQ(first.Body, "waited");
    EXPECT_EQ(ParseAnswer(std::string_view(received).substr(first.Used)).Body, "small");
    EXPECT_EQ(FCancelSeen.load(), TClock::time_point{});
  }
}

TEST_F(HttpServerStreamingTest, ContentFilesMustBeRegularAndTemporaryCopiesGo) {
  Start();
  const std::string regular = File("regular", 200000);
  const std::string fifo = File("fifo", 0);
  // File has reserved the name and its removal, and the plain file now makes room for a FIFO of
  // the same name. The folder below is made the same way.
  std::filesystem::remove(fifo);
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = File("folder", 0);
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  struct TCase {
    std::string File;
    bool Remove;
    std::string StatusLine;
    std::size_t Size;  // of the body sent
  };
  // The order matters: the FIFO is first refused and kept, and the last case refuses it again with
  // removal asked for. The regular file is served without removal and must survive.
  const std::vector<TCase> cases = {
      {regular, false, "HTTP/1.1 200 OK", 200000},
      {fifo, false, "HTTP/1.1 500 Internal Server Error", 0},
      {folder, false, "HTTP/1.1 500 Internal Server Error", 0},
      {regular + ".missing", false, "HTTP/1.1 500 Internal Server Error", 0},
      {File("copy", 300000), true, "HTTP/1.1 200 OK", 300000},
      {fifo, true, "HTTP/1.1 500 Internal Server Error", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.File);
    FFileToSend = c.File;
    FRemoveFile = c.Remove;
    const auto start = TClock::now();
    const std::string received = HttpExchange(Port(), "GET /file HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    // Opening a FIFO for reading can block until a writer comes, so the time limit shows that the
    // server does not get stuck on one.
    EXPECT_LT(TClock::now() - start, std::chrono::seconds(2));
    const TParsedAnswer answer = ParseAnswer(received);
    EXPECT_TRUE(answer.Head.starts_with(c.StatusLine + "\r\n")) << answer.Head;
    EXPECT_EQ(HeadField(answer.Head, "X-Content-Type-Options"), "nosniff");
    EXPECT_TRUE(answer.Complete);
    EXPECT_TRUE(answer.Body == Pattern(c.Size));
    EXPECT_EQ(HeadField(answer.Head, "Last-Modified").empty(), c.Size == 0);
    // Removal applies to a refused file as well: the FIFO of the last case must be gone although
    // the answer was 500.
    EXPECT_EQ(std::filesystem::exists(c.File), !c.Remove && c.File != regular + ".missing");
  }
}

TEST_F(HttpServerStreamingTest, SlowReadersGetTheWholeFileAndStoppedOnesAreCutAtTheIdleTime) {
  FServer.SetSendIdleTimeout(milliseconds(400));
  Start();
  // Far more than the socket buffers are expected to take, so the server has to wait for the
  // reader.
  const std::size_t size = 8 * 1024 * 1024;
  FFileToSend = File("large", size);
  // Pauses below the idle time, for longer than the whole answer would take at full speed.
  {
    const int s = ConnectLoopback(Port(), 65536);
    SendText(s, "GET /file HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    std::string received;
    char buffer[65536];
    for (;;) {
      std::size_t burst = 0;
      ssize_t got = 0;
      // Reads about 512 KiB, then pauses for 200 ms. Over 8 MiB that makes some 16 pauses, about
      // 3.2 seconds, well beyond the 400 ms limit, though each pause is only half of it. The idle
      // time must therefore start again with each progress.
      while (burst < 512 * 1024 && (got = ::recv(s, buffer, sizeof(buffer), 0)) > 0) {
        received.append(buffer, static_cast<std::size_t>(got));
        burst += static_cast<std::size_t>(got);
      }
      if (got <= 0) break;
      std::this_thread::sleep_for(milliseconds(200));
    }
    ::close(s);
    const TParsedAnswer answer = ParseAnswer(received);
    EXPECT_TRUE(answer.Complete) << received.size() << " " << answer.Head;
    // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of text.
    EXPECT_TRUE(answer.Body == Pattern(size));
  }
  // Stops reading after the head: the connection is dropped, the rest never sent.
  {
    const int s = ConnectLoopback(Port(), 65536);
    SendText(s, "GET /file HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
    char buffer[4096];
    ASSERT_GT(::recv(s, buffer, sizeof(buffer), 0), 0);
    // The answer must first be seen in progress. Otherwise the wait for 0 below could succeed
    // before sending had begun.
    ASSERT_TRUE(WaitFor([&] { return FServer.AnswersBeingSent() == 1; }, std::chrono::seconds(3)));
    EXPECT_TRUE(WaitFor([&] { return FServer.AnswersBeingSent() == 0; }, std::chrono::seconds(3)));
    // Collects what was already under way when the connection was dropped, which must be less than
    // the file.
    const std::string rest = ReadToClose(s);
    ::close(s);
    EXPECT_LT(rest.size(), size);
  }
}

TEST_F(HttpServerStreamingTest, SilentReadersHoldNoWorkerAndLoseTheirConnectionsAtTheIdleTime) {
  FServer.SetSendIdleTimeout(milliseconds(1500));
  FServer.SetWorkerIdleTime(milliseconds(300));
  Start();
  FFileToSend = File("document", 3 * 1024 * 1024);
  std::vector<int> silent;
  for (int i = 0; i < 256; ++i) {
    const int s = ConnectLoopback(Port(), 16384);
    ASSERT_GE(s, 0) << i;
    SendText(s, "GET /file HTTP/1.1\r\nHost: localhost\r\n\r\n");
    silent.push_back(s);
  }
  // All 256 answers must be pending at the same moment, so that the next request meets the server
  // with every silent reader still connected.
  ASSERT_TRUE(WaitFor([&] { return FServer.AnswersBeingSent() == 256; }, std::chrono::seconds(5)))
      << FServer.AnswersBeingSent();
  const auto start = TClock::now();
  const TParsedAnswer small =
      ParseAnswer(HttpExchange(Port(), "GET /small HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n"));
  // One second is less than the 1500 ms idle time, so the small request cannot have been answered
  // merely because silent connections were dropped first.
  EXPECT_LT(TClock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(small.Body, "small");
  // The idle time passes: every one of them is dropped, and the workers that served them end.
  EXPECT_TRUE(WaitFor([&] { return FServer.AnswersBeingSent() == 0; }, std::chrono::seconds(5)));
  for (const int s : silent) {
    ReadToClose(s);
    ::close(s);
  }
  // With nothing left to do, the workers end after their 300 ms of idle time and the count falls
  // to 0.
  EXPECT_TRUE(WaitFor([&] { return FServer.WorkerThreads() == 0; }, std::chrono::seconds(3)));
}

TEST_F(HttpServerStreamingTest, ADeactivationWaitsForHandlersOnlyAndLeavesSendingAnswersAlone) {
  // Long enough for the slow reader to stay unread during both waits below without losing its
  // connection.
  FServer.SetSendIdleTimeout(milliseconds(3000));
  Start();
  const std::size_t size = 4 * 1024 * 1024;
  FFileToSend = File("reload", size);
  // Kept from before the deactivation, because the server is to bind the same port again.
  const std::uint16_t port = Port();
  const int slow = ConnectLoopback(port, 65536);
  SendText(slow, "GET /file HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n\r\n");
  char buffer[4096];
  // These bytes are the beginning of the answer and are put in front of the rest at the end.
  const ssize_t got = ::recv(slow, buffer, sizeof(buffer), 0);
  ASSERT_GT(got, 0);
  ASSERT_TRUE(WaitFor([&] { return FServer.AnswersBeingSent() == 1; }, std::chrono::seconds(3)));
  // A handler still running counts against the bounded wait; the answer being sent does not.
  const int running = ConnectLoopback(port);
  SendText(running, "GET /wait?ms=1500 HTTP/1.1\r\nHost: localhost\r\n\r\n");
  std::this_thread::sleep_for(milliseconds(100));
  const auto start = TClock::now();
  FServer.Deactivate();
  // The handler needs 1500 ms and the wait allows 300, so it must give up and return false. The
  // limit of 800 ms below covers the deactivation as well.
  EXPECT_FALSE(FServer.WaitForRunningRequests(milliseconds(300)));
  EXPECT_LT(TClock::now() - start, milliseconds(800));
  // Becomes true once the handler has finished, although the slow reader has not yet taken its
  // answer.
  EXPECT_TRUE(FServer.WaitForRunningRequests(milliseconds(3000)));
  ::close(running);
  // The port is taken again while the slow reader's answer goes on to its end.
  FServer.SetDefaultPort(port);
  FServer.Activate();
  // An HTTP/1.0 request without a Connection field is closed after its answer, so the exchange
  // ends by itself.
  EXPECT_EQ(ParseAnswer(HttpExchange(port, "GET /small HTTP/1.0\r\n\r\n")).Body, "small");
  const std::string received = std::string(buffer, static_cast<std::size_t>(got)) + ReadToClose(slow);
  ::close(slow);
  const TParsedAnswer answer = ParseAnswer(received);
  EXPECT_TRUE(answer.Complete);
  // The whole file must arrive unbroken across the deactivation and the new start.
  EXPECT_TRUE(answer.Body == Pattern(size));
}

}  // namespace
}  // namespace varnik
