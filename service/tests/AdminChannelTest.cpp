// The administration channel's wire format and command dispatch, with a fake command set,
// over real loopback sockets.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "service/host/AdminChannel.h"
#include "service/tests/support/AdminTestClient.h"

namespace varnik {
namespace {

// ---- Pure wire format ----

TEST(AdminWireFormat, RequestAndReplyTextsAreSevenBitAscii) {
  struct Case {
    std::string_view Input;
    std::string Request;  // AdminRequestText: one "?" per byte
    std::string Reply;    // AdminReplyLine: one "?" per character
  };
  // In UTF-8 the letters ü, ö and ß take two bytes each and the euro sign takes three. A request
  // therefore turns "öß" into four question marks and a reply into two.
  const std::vector<Case> cases = {
      {"GET_HTTPSTATE", "GET_HTTPSTATE", "GET_HTTPSTATE\r\n"},
      {"", "", "\r\n"},
      {"Müller", "M??ller", "M?ller\r\n"},
      {"Größe €", "Gr????e ???", "Gr??e ?\r\n"},
      {"a\xFFz", "a?z", "a?z\r\n"},  // a stray byte is one character
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdminRequestText(c.Input), c.Request) << c.Input;
    EXPECT_EQ(AdminReplyLine(c.Input), c.Reply) << c.Input;
  }
}

TEST(AdminWireFormat, ObjectFrameHasLittleEndianLength) {
  // 0x0102 + 3 is 261, or 0x0105: the two low length bytes differ, so a swapped byte order would
  // show.
  std::vector<std::uint8_t> stream(0x0102 + 3, 0xAB);
  const std::string frame = AdminObjectFrame(stream);
  // The length counts the payload alone, without its own four bytes.
  ASSERT_EQ(frame.size(), 4 + stream.size());
  EXPECT_EQ(static_cast<unsigned char>(frame[0]), 0x05);
  EXPECT_EQ(static_cast<unsigned char>(frame[1]), 0x01);
  EXPECT_EQ(frame[2], 0);
  EXPECT_EQ(frame[3], 0);
  EXPECT_EQ(AdminObjectFrame({}), std::string(4, '\0'));
}

TEST(AdminWireFormat, LineReaderSplitsLinesAndDropsCarriageReturn) {
  TAdminLineReader reader;
  std::string line;
  reader.Append("ONE\r\nTWO\nTH");
  ASSERT_EQ(reader.Next(line), TAdminLineReader::TResult::Line);
  EXPECT_EQ(line, "ONE");
  ASSERT_EQ(reader.Next(line), TAdminLineReader::TResult::Line);
  EXPECT_EQ(line, "TWO");
  // The unfinished "TH" stays in the reader and is joined with what the next Append brings.
  EXPECT_EQ(reader.Next(line), TAdminLineReader::TResult::NeedMore);
  reader.Append("REE\r");
  // A carriage return alone does not end a line; it is dropped once the line feed after it has
  // arrived.
  EXPECT_EQ(reader.Next(line), TAdminLineReader::TResult::NeedMore);
  // The first line feed ends THREE, the second ends an empty line, which is reported as a line and
  // not skipped.
  reader.Append("\n\n");
  ASSERT_EQ(reader.Next(line), TAdminLineReader::TResult::Line);
  EXPECT_EQ(line, "THREE");
  ASSERT_EQ(reader.Next(line), TAdminLineReader::TResult::Line);
  EXPECT_EQ(line, "");
}

TEST(AdminWireFormat, LineLimitIs16384Characters) {
  struct Case {
    std::string Bytes;
    TAdminLineReader::TResult Expected;
  };
  // The line end does not count towards the limit. One byte over it is still open when that byte
  // is a carriage return, since a line feed may follow. Two bytes over it are too long even
  // without a line end, so the reader need not gather an endless line.
  const std::vector<Case> cases = {
      {std::string(kAdminMaxLineLength, 'A') + "\r\n", TAdminLineReader::TResult::Line},
      {std::string(kAdminMaxLineLength + 1, 'A') + "\n", TAdminLineReader::TResult::TooLong},
      {std::string(kAdminMaxLineLength, 'A') + "\r", TAdminLineReader::TResult::NeedMore},
      {std::string(kAdminMaxLineLength + 2, 'A'), TAdminLineReader::TResult::TooLong},
  };
  for (const Case& c : cases) {
    TAdminLineReader reader;
    reader.Append(c.Bytes);
    std::string line;
    EXPECT_EQ(reader.Next(line), c.Expected) << c.Bytes.size();
  }
}

// ---- Dispatch ----

class AdminCommandTest : public ::testing::Test {
 protected:
  // The expected text "unknown function" is the English one from the data file, so the message
  // table is held at that source and language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(AdminCommandTest, CommandsMatchIgnoringCaseAndUnknownOnesAnswerMessage9363) {
  TAdminCommandSet commands;
  commands.RegisterStringFunction("Get_State", [] { return std::string("Zustand: ä"); });
  // The second member of an object reply is a hook to run after sending; it may be left empty.
  commands.RegisterObjectFunction("GET_Obj", [] { return TAdminObjectReply{{1, 2, 3}, {}}; });
  struct Case {
    std::string_view Line;
    std::string Bytes;
    bool Known;
  };
  // Names are compared whole apart from case, so a trailing blank makes a command unknown. The
  // object's bytes are given with their count of 7, because a plain literal would end at the first
  // zero byte.
  const std::vector<Case> cases = {
      {"GET_STATE", "Zustand: ?\r\n", true},
      {"get_state", "Zustand: ?\r\n", true},
      {"gEt_ObJ", std::string("\x03\x00\x00\x00\x01\x02\x03", 7), true},
      {"GET_HTTPSERVERINFOOBJECT", "unknown function\r\n", false},
      {"GET_STATE ", "unknown function\r\n", false},
      {"", "unknown function\r\n", false},
  };
  for (const Case& c : cases) {
    const TAdminAnswer answer = AnswerAdminCommand(commands, c.Line);
    EXPECT_EQ(answer.Bytes, c.Bytes) << c.Line;
    EXPECT_EQ(answer.Known, c.Known) << c.Line;
  }
  // String and object functions share one set of names: a name taken by either kind is refused for
  // the other, whatever its case.
  EXPECT_THROW(commands.RegisterStringFunction("get_obj", [] { return std::string(); }), std::invalid_argument);
  EXPECT_THROW(commands.RegisterObjectFunction("GET_STATE", [] { return TAdminObjectReply{}; }),
               std::invalid_argument);
}

// ---- Over sockets ----

class AdminServerTest : public AdminCommandTest {
 protected:
  AdminServerTest() {
    // Writing to a socket whose other end has closed raises SIGPIPE, which would end the whole
    // test process by default.
    std::signal(SIGPIPE, SIG_IGN);
    FServer.LocalHostOnly = true;
    // Port 0 lets the system pick a free port, so tests can run side by side; the clients learn
    // the number from BoundPort.
    FServer.SetDefaultPort(0);
    // All functions are registered before Start, so no connection can meet a half-filled command
    // set.
    FServer.RegisterStringFunction("PING", [] { return std::string("pong"); });
    FServer.RegisterStringFunction("FAIL", []() -> std::string { throw std::runtime_error("broken"); });
    FServer.RegisterObjectFunction("GET_Stream", [this] {
      return TAdminObjectReply{{'a', 'b'}, [this] { ++FCompletions; }};
    });
    FServer.OnFinishSendServerCommand = [this] { ++FFinished; };
    FServer.Start();
  }

  TVarnikTCPServer FServer;
  // Both counters are atomic because the server's hooks raise them while the test's thread reads
  // them.
  std::atomic<int> FCompletions{0};
  std::atomic<int> FFinished{0};
};

TEST_F(AdminServerTest, SeveralCommandsOnOneConnectionAreAnsweredInOrder) {
  ASSERT_TRUE(FServer.Active());
  ASSERT_NE(FServer.BoundPort(), 0);
  TAdminClient client(FServer.BoundPort());
  // One send carries four commands with mixed line ends and mixed case, so the server has to split
  // them itself and keep their order.
  client.Send("ping\r\nnothing\nGET_STREAM\nPING\n");
  EXPECT_EQ(client.ReadRawLine(), "pong\r\n");
  EXPECT_EQ(client.ReadRawLine(), "unknown function\r\n");
  // Four length bytes and two of payload. The literal is split before "ab" because a and b are
  // hexadecimal digits and would otherwise be read as part of the \x00 escape.
  EXPECT_EQ(client.Read(6), std::string("\x02\x00\x00\x00" "ab", 6));
  EXPECT_EQ(client.ReadRawLine(), "pong\r\n");
  // The hooks run after the send: give them a moment.
  for (int i = 0; i < 200 && FFinished.load() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(FCompletions.load(), 1);
  EXPECT_EQ(FFinished.load(), 3);  // not for the unknown command
  // The connection stays open after its answers, even after an unknown command.
  EXPECT_EQ(FServer.ConnectedPeers().size(), 1u);
}

TEST_F(AdminServerTest, FailingCommandAndOverlongLineEndTheConnectionWithoutReply) {
  {
    TAdminClient client(FServer.BoundPort());
    // PING shows that the connection works, FAIL then throws, and the last PING must not be
    // answered any more.
    client.Send("PING\nFAIL\nPING\n");
    EXPECT_EQ(client.ReadRawLine(), "pong\r\n");
    EXPECT_TRUE(client.Closed());
  }
  {
    TAdminClient client(FServer.BoundPort());
    client.Send(std::string(kAdminMaxLineLength + 1, 'P') + "\n");
    EXPECT_TRUE(client.Closed());
  }
  // The server goes on serving.
  TAdminClient client(FServer.BoundPort());
  client.Send("PING\n");
  EXPECT_EQ(client.ReadRawLine(), "pong\r\n");
}

TEST_F(AdminServerTest, StopEndsOpenConnectionsAndListensNoMore) {
  TAdminClient client(FServer.BoundPort());
  client.Send("PING\n");
  // Waiting for the answer proves that the server has taken the connection in; before that it
  // might only be queued in the kernel when Stop is called.
  EXPECT_EQ(client.ReadRawLine(), "pong\r\n");
  // The number is kept from before Stop, for the attempt to connect afterwards.
  const std::uint16_t port = FServer.BoundPort();
  FServer.Stop();
  EXPECT_FALSE(FServer.Active());
  EXPECT_TRUE(client.Closed());
  EXPECT_TRUE(FServer.ConnectedPeers().empty());
  EXPECT_FALSE(TAdminClient{port}.Connected());
}

// A server with a small bound and a short idle timeout, so the limits show within a test.
class AdminLimitsTest : public AdminCommandTest {
 protected:
  static constexpr std::size_t kBound = 3;
  static constexpr auto kIdle = std::chrono::milliseconds(400);

  AdminLimitsTest() {
    std::signal(SIGPIPE, SIG_IGN);
    FServer.LocalHostOnly = true;
    FServer.SetDefaultPort(0);
    FServer.MaxConnections = kBound;
    FServer.IdleTimeout = kIdle;
    FServer.RegisterStringFunction("PING", [] { return std::string("pong"); });
    FServer.Start();
  }

  // Peers the server has taken in; it registers them on its own thread.
  bool WaitForPeers(std::size_t count) const {
    // At most 400 rounds of 5 ms, about two seconds. That is five times kIdle, so the wait also
    // covers peers that must first time out. The count has to match exactly; more peers do not
    // satisfy it.
    for (int i = 0; i < 400; ++i) {
      if (FServer.ConnectedPeers().size() == count) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  TVarnikTCPServer FServer;
};

TEST_F(AdminLimitsTest, DefaultsAreSixtyFourConnectionsAndOneMinuteIdle) {
  // A fresh server, because the fixture's own has had both values changed.
  const TVarnikTCPServer server;
  EXPECT_EQ(server.MaxConnections, 64u);
  EXPECT_EQ(server.IdleTimeout, std::chrono::seconds(60));
}

TEST_F(AdminLimitsTest, ConnectionBeyondTheBoundIsClosedAtOnceAndTheOthersGoOn) {
  std::vector<std::unique_ptr<TAdminClient>> idle;
  for (std::size_t i = 0; i < kBound; ++i) idle.push_back(std::make_unique<TAdminClient>(FServer.BoundPort()));
  // A client's connect can succeed before the server has registered it, so the bound is known to
  // be reached only after this wait.
  ASSERT_TRUE(WaitForPeers(kBound));
  {
    TAdminClient refused(FServer.BoundPort());
    const auto start = std::chrono::steady_clock::now();
    refused.Send("PING\n");
    // An empty line here means that the connection ended without an answer.
    EXPECT_EQ(refused.ReadRawLine(), "");
    // Closed, not left waiting: well before the idle timeout could have ended it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, kIdle);
  }
  // The open ones are served side by side, in any order.
  for (auto it = idle.rbegin(); it != idle.rend(); ++it) {
    (*it)->Send("PING\n");
    EXPECT_EQ((*it)->ReadRawLine(), "pong\r\n");
  }
  idle.pop_back();
  // The place is free only when the server has noticed the closing; without the wait the next
  // client could still be turned away.
  ASSERT_TRUE(WaitForPeers(kBound - 1));
  TAdminClient next(FServer.BoundPort());
  next.Send("PING\n");
  EXPECT_EQ(next.ReadRawLine(), "pong\r\n");
}

TEST_F(AdminLimitsTest, IdleTimeoutEndsConnectionsWithoutACompleteLine) {
  TAdminClient silent(FServer.BoundPort());
  TAdminClient halfLine(FServer.BoundPort());
  TAdminClient busy(FServer.BoundPort());
  ASSERT_TRUE(WaitForPeers(3));
  const auto start = std::chrono::steady_clock::now();
  // Bytes without a line end do not count as activity; each complete line does.
  while (std::chrono::steady_clock::now() - start < 2 * kIdle) {
    // The loop lasts 800 ms, so this goes on writing after the server has ended the connection at
    // about 400 ms. The signal setting in the constructor keeps such a write from ending the test.
    halfLine.Send("P");
    busy.Send("PING\n");
    EXPECT_EQ(busy.ReadRawLine(), "pong\r\n");
    // A pause of 50 ms keeps the busy client's lines far closer together than the 400 ms limit.
    std::this_thread::sleep_for(kIdle / 8);
  }
  EXPECT_TRUE(silent.Closed());
  EXPECT_TRUE(halfLine.Closed());
  busy.Send("PING\n");
  EXPECT_EQ(busy.ReadRawLine(), "pong\r\n");
  EXPECT_TRUE(WaitForPeers(1));
}

}  // namespace
}  // namespace varnik
