// The database command log: the exact lines of the connection writer, logging switched off and
// suspended, records and exceptions, masked secrets, one log per request and thread, saving, and
// the per-engine DDL table.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "sql/CommandLog.h"

namespace varnik {
namespace {

using Lines = std::vector<std::string>;

// Date-times are doubles counting days, so milliseconds are divided by this: 1520 ms is about
// 0.0000176 of a day.
constexpr double kMsPerDay = 86'400'000.0;

// The writers under test read this clock; each test sets it.
double gFakeNow = 0;
double FakeClock() { return gFakeNow; }
void AdvanceMs(double ms) { gFakeNow += ms / kMsPerDay; }

// Most parts have one digit, which makes the zero padding visible in the expected lines:
// 07:08:09:010.
const double kCommandStart = TestDateTime(2024, 3, 5, 7, 8, 9, 10);

// Refers to the lines of the log active on the calling thread, or to a lasting empty list without
// one. Later writes show through the reference, and it must not be used after that log is freed;
// tests that need the lines longer copy them.
const Lines& LogLines() {
  static const Lines none;
  const TVDOLogger* log = ActiveVDOLogger();
  return log != nullptr ? log->LogFile().Lines() : none;
}

// Every test runs in a request scope of its own, with the English texts of the data file.
class CommandLogTest : public ::testing::Test {
 protected:
  // The clock is a global, so it is set back before each test; time added by an earlier test would
  // otherwise remain.
  void SetUp() override { gFakeNow = kCommandStart; }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // The scope begins without a log, so a test writes nothing until it calls StartVDOLogging.
  TVDORequestLogScope FRequest;
  // Built before a log exists. The writer looks up the active log at each call and is not tied to
  // one, which lets a single writer serve several requests.
  TVDODatabaseLogger FWriter{FakeClock};
};

// ---- The line formats ----

TEST_F(CommandLogTest, CommandSetWritesTheDocumentedLines) {
  StartVDOLogging();
  FWriter.VDO_AddLogHeader("EXECCMDSET:", "Wells");
  FWriter.VDO_AddLogCmd("EXECUTE", "INSERT INTO Bohrungen (Name) VALUES (:P1)");
  FWriter.VDO_AddLogRecordCount(2);
  FWriter.VDO_AddLogRecordParameters(1, "P1=Grünwald");
  FWriter.VDO_AddLogRecordParameters(2, "P1=Übersee");
  FWriter.VDO_AddLogRecordMore(2);
  // Time passes only between the command and its success, and this span is what the OK line shows:
  // 00:00:01:520.
  AdvanceMs(1520);
  FWriter.VDO_AddLogSuccess("2 Datensätze");
  FWriter.VDO_AddLogFooter("EXECCMDSET:");

  // Each string is one entry, and a record's header and parameters share one with line breaks
  // inside. Two blank entries in a row come from neighbouring calls: the record parameters end
  // with a blank, and the success block begins with one. VDO_AddLogRecordMore(2) leaves no trace,
  // as both records were already shown.
  const Lines expected{
      "__________00001__Begin: EXECCMDSET:____Wells",
      "",
      "2024-03-05 07:08:09:010    EXECUTE:",
      "",
      "INSERT INTO Bohrungen (Name) VALUES (:P1)",
      "",
      "Records: 2",
      "",
      "REC01:-----\r\n\r\nP1=Grünwald",
      "",
      "REC02:-----\r\n\r\nP1=Übersee",
      "",
      "",
      "OK:  00:00:01:520    -> 2 Datensätze",
      "___________________________________",
      "",
      "",
      "___________________End: EXECCMDSET:",
      "",
  };
  EXPECT_EQ(LogLines(), expected);
  // The start stays that of the command although the clock has moved on, since the elapsed time is
  // measured from it.
  EXPECT_DOUBLE_EQ(FWriter.CmdStart(), kCommandStart);
}

TEST_F(CommandLogTest, OtherHeadersAndCommandsWithoutMessage) {
  StartVDOLogging();
  FWriter.VDO_AddLogHeader("READCMDSET:", "Bohrdaten Süd");
  FWriter.VDO_AddLogCmd("GETTABLENAMES", "");
  FWriter.VDO_AddLogHeader("DDLCMDSET:", "Wells");
  // The writer adds its own colon to every command name, so a name that already ends in one shows
  // two.
  FWriter.VDO_AddLogCmd("DROPFIELDS:", "Tiefe, Höhe");
  FWriter.VDO_AddLogHeader("READBLOB:", "Wells");
  FWriter.VDO_AddLogSuccess("");

  const Lines expected{
      "__________00001__Begin: READCMDSET:____Bohrdaten Süd",
      "",
      "2024-03-05 07:08:09:010    GETTABLENAMES:",
      "",
      "__________00002__Begin: DDLCMDSET:____Wells",
      "",
      "2024-03-05 07:08:09:010    DROPFIELDS::",
      "",
      "Tiefe, Höhe",
      "__________00003__Begin: READBLOB:____Wells",
      "",
      "",
      "OK:  00:00:00:000",
      "___________________________________",
      "",
  };
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(CommandLogTest, CounterStartsAgainButLinesStay) {
  StartVDOLogging();
  FWriter.VDO_AddLogHeader("READCMDSET:", "A");
  FWriter.VDO_AddLogHeader("READCMDSET:", "B");
  // Start sets only the counter back. Header C is number 00001 again but lands at index 4, behind
  // the two entries each of A and B.
  ActiveVDOLogger()->Start();
  FWriter.VDO_AddLogHeader("READCMDSET:", "C");
  EXPECT_EQ(LogLines().size(), 6u);
  EXPECT_EQ(LogLines()[2], "__________00002__Begin: READCMDSET:____B");
  EXPECT_EQ(LogLines()[4], "__________00001__Begin: READCMDSET:____C");

  // A second StartVDOLogging keeps the running log and its lines.
  const TVDOLogger* before = ActiveVDOLogger();
  StartVDOLogging();
  EXPECT_EQ(ActiveVDOLogger(), before);
  EXPECT_EQ(LogLines().size(), 6u);
  // Header C had raised the count to 1. StartVDOLogging keeps the log and its lines, yet sets the
  // counter back to 0.
  EXPECT_EQ(ActiveVDOLogger()->LoggerCount(), 0);

  // A counter beyond five digits is written in full.
  for (int i = 0; i < 123455; ++i) ActiveVDOLogger()->IncLogCounter();
  // The header raises the counter before writing it, so 123455 becomes 123456.
  FWriter.VDO_AddLogHeader("EXECCMDSET:", "Wells");
  EXPECT_EQ(LogLines().back(), "");
  EXPECT_EQ(LogLines()[LogLines().size() - 2], "__________123456__Begin: EXECCMDSET:____Wells");
}

TEST_F(CommandLogTest, RecordCounterTexts) {
  struct Case {
    std::int32_t Count;
    std::int32_t Width;
    std::string Expected;
  };
  // The width is a minimum: 7 at width 5 is padded to 00007, while 123456 keeps its six digits.
  // Width 0 adds no zeros.
  const std::vector<Case> cases{
      {1, 2, "REC01:-----\r\n\r\n"},    {20, 2, "REC20:-----\r\n\r\n"},
      {7, 5, "REC00007:-----\r\n\r\n"}, {123456, 5, "REC123456:-----\r\n\r\n"},
      {3, 0, "REC3:-----\r\n\r\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TVDODatabaseLogger::VDO_LogCounter(c.Count, c.Width), c.Expected) << c.Count;
}

TEST_F(CommandLogTest, ElapsedTimeDropsWholeDays) {
  struct Case {
    double Ms;
    std::string Expected;
  };
  // The span is shown as a time of day, so whole days vanish: 25 hours read as 01:00:00:000. The
  // longest span shown in full is one millisecond short of a day.
  const std::vector<Case> cases{
      {0, "OK:  00:00:00:000"},
      {250, "OK:  00:00:00:250"},
      {3'723'004, "OK:  01:02:03:004"},
      {25 * 3'600'000.0, "OK:  01:00:00:000"},
      {24 * 3'600'000.0 - 1, "OK:  23:59:59:999"},
  };
  StartVDOLogging();
  for (const Case& c : cases) {
    // Every case starts from the same time, so the spans do not add up. The order below matters:
    // the command notes the start, then the clock moves, then the success measures.
    gFakeNow = kCommandStart;
    FWriter.VDO_AddLogCmd("EXECUTE", "");
    AdvanceMs(c.Ms);
    FWriter.VDO_AddLogSuccess("");
    const Lines& lines = LogLines();
    ASSERT_GE(lines.size(), 3u);
    // The success block is a blank, the OK line, a rule and a blank, which puts the OK line third
    // from the end.
    EXPECT_EQ(lines[lines.size() - 3], c.Expected) << c.Ms;
  }
}

TEST_F(CommandLogTest, LongMessagesAreWrappedAtEightyColumnsInOneEntry) {
  StartVDOLogging();
  const std::string words =
      "SELECT Bohrung, Teufe, Stratigraphie, Petrographie, Farbe, Kalkgehalt, Bemerkung "
      "FROM Schichtenverzeichnis WHERE Bohrung = :P1";
  FWriter.VDO_AddLogCmd("EXECUTE", words + "\r\nORDER BY Teufe");
  // A bare line feed is stored as \r\n, and the two lines remain one entry.
  FWriter.VDO_AddLogLine("Zeile eins\nZeile zwei");

  const Lines expected{
      "2024-03-05 07:08:09:010    EXECUTE:",
      "",
      // "Bemerkung " would end in column 81.
      "SELECT Bohrung, Teufe, Stratigraphie, Petrographie, Farbe, Kalkgehalt, \r\n"
      "Bemerkung FROM Schichtenverzeichnis WHERE Bohrung = :P1\r\n"
      "ORDER BY Teufe",
      "Zeile eins\r\nZeile zwei",
      "",
  };
  EXPECT_EQ(LogLines(), expected);
}

// ---- Records ----

TEST_F(CommandLogTest, ParametersOfTheFirstTwentyRecordsOnly) {
  StartVDOLogging();
  for (std::int32_t record = 1; record <= 25; ++record)
    FWriter.VDO_AddLogRecordParameters(record, "P1=" + std::to_string(record));
  // Receives the total, not the remainder: 25 records less the 20 shown gives the 5 in the text.
  FWriter.VDO_AddLogRecordMore(25);

  const Lines& lines = LogLines();
  // Twenty records with two entries each make 40, and the further-records line with its blank
  // makes 42. Records 21 to 25 wrote nothing.
  ASSERT_EQ(lines.size(), 42u);
  EXPECT_EQ(lines[38], "REC20:-----\r\n\r\nP1=20");
  EXPECT_EQ(lines[40], "There were further 5 processed records.");
  EXPECT_EQ(lines[41], "");

  // Exactly twenty records: no further-records line.
  const std::size_t before = lines.size();
  FWriter.VDO_AddLogRecordMore(20);
  EXPECT_EQ(LogLines().size(), before);
}

TEST_F(CommandLogTest, RecordCountTextTakesOneColon) {
  struct Case {
    TResourceLanguage Language;
    std::string FurtherLines;
    std::string Expected;
  };
  // The colon is added only where the text lacks one. The last case supplies a text that already
  // ends in a colon, and the result still has just one.
  const std::vector<Case> cases{
      {gstr_english, "", "Records: 7"},
      {gstr_german, "", "Datensätze: 7"},
      {gstr_english, "5210\t2\tRecords:\n", "Records: 7"},
  };
  for (const Case& c : cases) {
    TMessageTableGuard messages(TMessageSource::DataFile, c.Language, c.FurtherLines);
    // A scope for each case gives an empty log each time, so the expected lines need not count
    // those of the case before.
    TVDORequestLogScope request;
    StartVDOLogging();
    FWriter.VDO_AddLogRecordCount(7);
    EXPECT_EQ(LogLines(), (Lines{"", c.Expected, ""})) << c.FurtherLines;
  }
}

// ---- Exceptions ----

TEST_F(CommandLogTest, ExceptionsNewestLineFirst) {
  StartVDOLogging();
  FWriter.VDO_AddLogCmd("EXECUTE", "");
  AdvanceMs(250);
  EVarnikError error = EVarnikError::CreateStr("a");
  error.Errors().Add("b");
  error.Errors().Add("c");
  // The error holds a, b and c in the order they were added, and they are written from the last to
  // the first.
  FWriter.VDO_AddLogExc(error);
  // A standard exception contributes its what() text as the only line. It shows 250 ms as well,
  // because writing an exception leaves the start of the command unchanged.
  FWriter.VDO_AddLogExc(std::runtime_error("Verbindung zur Datenbank unterbrochen"));

  const Lines expected{
      "2024-03-05 07:08:09:010    EXECUTE:",
      "",
      "",
      "Exception:  00:00:00:250",
      "",
      "c",
      "b",
      "a",
      "",
      "",
      "Exception:  00:00:00:250",
      "",
      "Verbindung zur Datenbank unterbrochen",
      "",
  };
  EXPECT_EQ(LogLines(), expected);
}

TEST_F(CommandLogTest, CollectorAddsExceptionsAndLines) {
  // A logger can also be used directly, without a request or a writer. Exceptions then come
  // without the "Exception:" line and its time, and neither the counter nor the memory mark moves.
  TVDOLogger log;
  EVarnikError error = EVarnikError::CreateStr("erste");
  error.Errors().Add("zweite");
  log.AddLogException(error);
  log.Add("frei");
  log.AddEmptyLine();
  log.AddLogException(std::logic_error("Prüfung"));
  EXPECT_EQ(log.LogFile().Lines(), (Lines{"zweite", "erste", "", "frei", "", "Prüfung", ""}));
  EXPECT_EQ(log.LoggerCount(), 0);
  EXPECT_EQ(log.MemStart(), 0u);
}

// ---- Logging off ----

TEST_F(CommandLogTest, WithoutLogNothingIsWrittenAndTheClockStays) {
  ASSERT_EQ(ActiveVDOLogger(), nullptr);
  // Replayed in three states: before any log exists, with the writer suspended, and after the log
  // was stopped.
  auto fullSequence = [this] {
    FWriter.VDO_AddLogHeader("EXECCMDSET:", "Wells");
    FWriter.VDO_AddLogCmd("EXECUTE", "DELETE FROM Proben");
    FWriter.VDO_AddLogLine("Zeile");
    FWriter.VDO_AddLogRecordCount(30);
    FWriter.VDO_AddLogRecordParameters(1, "P1=1");
    FWriter.VDO_AddLogRecordMore(30);
    FWriter.VDO_AddLogSuccess("fertig");
    FWriter.VDO_AddLogExc(std::runtime_error("x"));
    FWriter.VDO_LOGMemory();
    FWriter.VDO_AddLogFooter("EXECCMDSET:");
  };
  fullSequence();
  EXPECT_EQ(ActiveVDOLogger(), nullptr);
  // The fake clock stands at a nonzero time, so a start of 0 proves that VDO_AddLogCmd did not
  // take the time when there was no log.
  EXPECT_EQ(FWriter.CmdStart(), 0);

  // Suspended: the running log stays untouched.
  StartVDOLogging();
  // Suspending belongs to the writer and not to the log, which stays active and could still take
  // lines from elsewhere.
  FWriter.SetSuspended(true);
  fullSequence();
  EXPECT_TRUE(LogLines().empty());
  EXPECT_EQ(ActiveVDOLogger()->LoggerCount(), 0);
  EXPECT_EQ(FWriter.CmdStart(), 0);

  // Lifted before the last replay, so that the silence there comes from the missing log alone.
  FWriter.SetSuspended(false);
  StopVDOLogging("");
  EXPECT_EQ(ActiveVDOLogger(), nullptr);
  fullSequence();
  EXPECT_EQ(ActiveVDOLogger(), nullptr);
  StopVDOLogging("");  // without a log: nothing
}

TEST_F(CommandLogTest, MemoryLineShowsHeapUseAndGrowthSinceTheMark) {
  StartVDOLogging();
  TVDOLogger& log = *ActiveVDOLogger();
  log.SetMemStart(1000);
  gFakeNow = TestDateTime(2024, 3, 5, 14, 7, 9, 5);
  FWriter.VDO_LOGMemory();

  ASSERT_EQ(LogLines().size(), 2u);
  EXPECT_EQ(LogLines()[1], "");
  const std::regex form(R"(MEM: 14:07:09:005  -  (\d+)  -  (\d+))");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(LogLines()[0], match, form)) << LogLines()[0];
  const std::uint32_t heapUse = static_cast<std::uint32_t>(std::stoul(match[1]));
  const std::uint32_t growth = static_cast<std::uint32_t>(std::stoul(match[2]));
  // The growth is an unsigned 32-bit difference to the mark of 1000. Computing it in the same
  // width keeps both sides equal even when heap use is below the mark and the result wraps.
  EXPECT_EQ(static_cast<std::uint32_t>(heapUse - 1000u), growth);
  // Writing the line also moves the mark to the current use, so the next memory line shows the
  // growth since this one.
  EXPECT_EQ(log.MemStart(), heapUse);
}

TEST(HeapUseTest, GrowsWithAHeldAllocation) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "the sanitizer's allocator does not report its use";
#endif
  const std::uint32_t before = CurrentHeapUse();
  auto block = std::make_unique<std::vector<char>>(8u << 20, 'x');
  const std::uint32_t during = CurrentHeapUse();
  // 8u << 20 is 8,388,608 bytes. The subtraction is done in 32 bits, so it stays right if the
  // measured use wraps between the two readings.
  EXPECT_GE(static_cast<std::uint32_t>(during - before), 8u << 20);
  EXPECT_EQ(block->back(), 'x');
}

// ---- Secrets ----

TEST_F(CommandLogTest, ConnectionSecretsAreMaskedEverywhere) {
  const std::string password = "Geheim-Wört-2024";
  const std::string connection = "Server=db1;Database=Bohrungen;User Id=geo;Password=" + password;
  FWriter.AddSecret(password);
  // The connection string contains the password and is added after it, yet must be masked as a
  // whole. Replacing the password first would break the longer match and leave the server name
  // readable.
  FWriter.AddSecret(connection);
  // An empty secret must have no effect, as an empty text is found at every position of every
  // line.
  FWriter.AddSecret("");
  StartVDOLogging();
  FWriter.VDO_AddLogHeader("EXECCMDSET:", connection);
  FWriter.VDO_AddLogCmd("EXECUTE", "ALTER USER geo PASSWORD '" + password + "'");
  // Long enough to wrap: the hyphens inside the password must not hide it from the mask.
  FWriter.VDO_AddLogLine(std::string(70, 'x') + " " + password + " " + password);
  FWriter.VDO_AddLogRecordParameters(1, "P1=Müller\r\nP2=" + password);
  EVarnikError error = EVarnikError::CreateStr("Anmeldung fehlgeschlagen: " + connection);
  FWriter.VDO_AddLogExc(error);
  FWriter.VDO_AddLogSuccess(password);

  const std::string text = ActiveVDOLogger()->LogFile().Text();
  // Only the first part of the password is searched for, so a password broken at a hyphen by the
  // wrapping would be noticed too.
  EXPECT_EQ(text.find("Geheim"), std::string::npos) << text;
  EXPECT_EQ(text.find("db1"), std::string::npos) << text;
  EXPECT_EQ(LogLines()[0], "__________00001__Begin: EXECCMDSET:____*****");
  EXPECT_EQ(LogLines()[4], "ALTER USER geo PASSWORD '*****'");
  EXPECT_NE(text.find("REC01:-----\r\n\r\nP1=Müller\r\nP2=*****"), std::string::npos) << text;
  EXPECT_NE(text.find("Anmeldung fehlgeschlagen: *****"), std::string::npos) << text;
  EXPECT_NE(text.find("    -> *****"), std::string::npos) << text;

  // With the list of secrets emptied, the same text is written as given.
  FWriter.ClearSecrets();
  FWriter.VDO_AddLogLine(password);
  EXPECT_EQ(LogLines()[LogLines().size() - 2], password);
}

// ---- One log per request ----

TEST_F(CommandLogTest, EachThreadLogsIntoItsOwnRequestLog) {
  constexpr int kHeaders = 300;
  // Both threads wait until each has its own log, so their headers are written at the same time
  // and a shared log would mix them.
  std::atomic<int> ready{0};
  auto request = [&](const std::string& database, Lines& result) {
    TVDORequestLogScope scope;
    TVDODatabaseLogger writer;
    StartVDOLogging();
    ++ready;
    while (ready.load() < 2) std::this_thread::yield();
    for (int i = 0; i < kHeaders; ++i) writer.VDO_AddLogHeader("READCMDSET:", database);
    // A copy, taken before StopVDOLogging frees the log.
    result = ActiveVDOLogger()->LogFile().Lines();
    StopVDOLogging("");
  };
  Lines wells;
  Lines proben;
  StartVDOLogging();  // this thread's request has a log too; the others must not reach it
  std::thread first(request, "Wells", std::ref(wells));
  std::thread second(request, "Proben Süd", std::ref(proben));
  // Both threads write into local variables of this test, so they must have ended before the
  // results are read.
  first.join();
  second.join();

  for (const auto& [database, lines] :
       {std::pair{"Wells", &wells}, std::pair{"Proben Süd", &proben}}) {
    ASSERT_EQ(lines->size(), 2u * kHeaders) << database;
    for (int i = 0; i < kHeaders; ++i) {
      std::string number = std::to_string(i + 1);
      // Pads to five digits as the writer does: 42 gets three zeros and becomes 00042. With at
      // most 300 headers the number has no more than three digits, so the subtraction cannot go
      // below zero.
      number.insert(0, 5 - number.size(), '0');
      // Every header is followed by a blank entry, so header i stands at index 2 * i.
      ASSERT_EQ((*lines)[2 * i], "__________" + number + "__Begin: READCMDSET:____" + database);
    }
  }
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(CommandLogTest, AWriterReachesTheLogOfTheRequestUsingIt) {
  // One connection used by two requests in turn, and by a thread with no request at all.
  Lines firstLines;
  {
    TVDORequestLogScope request;
    StartVDOLogging();
    FWriter.VDO_AddLogHeader("READCMDSET:", "Erste");
    firstLines = LogLines();
    StopVDOLogging("");
  }
  {
    TVDORequestLogScope request;
    // A new scope has no log, even though the same writer wrote to one in the scope before.
    EXPECT_EQ(ActiveVDOLogger(), nullptr);
    StartVDOLogging();
    FWriter.VDO_AddLogHeader("READCMDSET:", "Zweite");
    EXPECT_EQ(LogLines(), (Lines{"__________00001__Begin: READCMDSET:____Zweite", ""}));
  }
  EXPECT_EQ(firstLines, (Lines{"__________00001__Begin: READCMDSET:____Erste", ""}));

  StartVDOLogging();
  // Starts as true, so the check below passes only if the thread really ran and found no log.
  bool otherThreadSawLog = true;
  std::thread outside([&] {
    otherThreadSawLog = ActiveVDOLogger() != nullptr;
    FWriter.VDO_AddLogHeader("READCMDSET:", "Fremd");
  });
  outside.join();
  EXPECT_FALSE(otherThreadSawLog);
  EXPECT_TRUE(LogLines().empty());
}

TEST_F(CommandLogTest, ScopesNestAndFreeALogLeftRunning) {
  StartVDOLogging();
  FWriter.VDO_AddLogHeader("READCMDSET:", "Außen");
  const TVDOLogger* outer = ActiveVDOLogger();
  {
    TVDORequestLogScope inner;
    // The inner scope hides the outer log and does not share it; without this, the inner lines
    // would end up there.
    EXPECT_EQ(ActiveVDOLogger(), nullptr);
    StartVDOLogging();  // never stopped: the scope frees it
    FWriter.VDO_AddLogHeader("READCMDSET:", "Innen");
  }
  // Leaving the inner scope brings back the very same log object, with just its own line in it.
  EXPECT_EQ(ActiveVDOLogger(), outer);
  EXPECT_EQ(LogLines(), (Lines{"__________00001__Begin: READCMDSET:____Außen", ""}));
}

// ---- Saving ----

class CommandLogFileTest : public TTempFolderTest {
 protected:
  CommandLogFileTest() : TTempFolderTest("cmdlog") {}
  TVDORequestLogScope FRequest;
};

TEST_F(CommandLogFileTest, StopSavesOneLinePerEntryAndFreesTheLog) {
  StartVDOLogging();
  ActiveVDOLogger()->Add("Kopf");
  ActiveVDOLogger()->AddEmptyLine();
  ActiveVDOLogger()->Add("REC01:-----\r\n\r\nP1=Grün");
  StopVDOLogging(PathOf("sql.log"));
  EXPECT_EQ(ActiveVDOLogger(), nullptr);
  // The file starts with the UTF-8 byte order mark, and every entry, the last included, ends in
  // \r\n. Breaks inside an entry are written as they are, so the record takes up three lines.
  EXPECT_EQ(ReadBytes("sql.log"), "\xEF\xBB\xBFKopf\r\n\r\nREC01:-----\r\n\r\nP1=Grün\r\n");

  StartVDOLogging();
  // An empty path frees the log without saving it, so the folder still holds only the first file.
  StopVDOLogging("");
  EXPECT_EQ(Names(), (std::set<std::string>{"sql.log"}));
}

TEST_F(CommandLogFileTest, AFileErrorReachesTheCallerAndTheLogIsFreed) {
  StartVDOLogging();
  ActiveVDOLogger()->Add("Kopf");
  // The folder "fehlt" does not exist, so saving fails. The log must be freed on this path too, or
  // the request would go on logging after the error.
  EXPECT_THROW(StopVDOLogging(PathOf("fehlt/sql.log")), std::system_error);
  EXPECT_EQ(ActiveVDOLogger(), nullptr);
}

// ---- Provider vocabulary and DDL table ----

TEST(ProviderDDLTest, OrdinalsAndTableShape) {
  // The numbers are pinned because a constant inserted further up an enumeration would shift all
  // those behind it.
  EXPECT_EQ(FDC_DataBase, 2);
  EXPECT_EQ(ProviderType_MSAccess, 1);
  EXPECT_EQ(ProviderType_PostGre, 4);
  EXPECT_EQ(ProviderType_Firebird, 7);
  const auto table = ProviderDDLTable();
  ASSERT_EQ(table.size(), 21u);
  EXPECT_EQ(table[0].ProviderType, ProviderType_Oracle);
  EXPECT_EQ(table[5].DDL_Type, "DDL_DROPCOLUMN");
  EXPECT_EQ(table[13].DDL_ValueDefault, "ALTER COLUMN %s TYPE %s");
  EXPECT_EQ(table[18].DDL_Type, "DDL_DATE");
  EXPECT_EQ(table[20].ProviderType, ProviderType_MSAccess);
  EXPECT_EQ(table[20].DDL_ValueDefault, "IMAGE");
}

TEST(ProviderDDLTest, ValueOfASettingForAConnection) {
  struct Case {
    TVDO_ProviderType Provider;
    TVDO_DataBaseType Type;
    std::string Setting;
    std::string Generic;
    std::string Expected;
  };
  // With FDC_DataBase a table entry wins over the generic value, even an empty one: DDL_DROPCOLUMN
  // under Oracle gives "" and not DROP. With ADO_DataBase a nonempty generic value wins, and the
  // table helps out only when it is empty. Without an entry the generic value is returned, as for
  // DDL_BLÖB. Upper and lower case in the setting do not matter.
  const std::vector<Case> cases{
      {ProviderType_Oracle, FDC_DataBase, "ddl_blob", "LONGVARBINARY", "BLOB"},
      {ProviderType_Oracle, ADO_DataBase, "DDL_BLOB", "LONGVARBINARY", "LONGVARBINARY"},
      {ProviderType_Oracle, ADO_DataBase, "DDL_BLOB", "", "BLOB"},
      {ProviderType_MSSQLServer, FDC_DataBase, "DDL_Memo", "MEMO", "VARCHAR(MAX)"},
      {ProviderType_MSSQLServer, ADO_DataBase, "DDL_MEMO", "TEXT", "TEXT"},
      {ProviderType_Oracle, FDC_DataBase, "DDL_DROPCOLUMN", "DROP", ""},
      {ProviderType_Oracle, ADO_DataBase, "DDL_DROPCOLUMN", "DROP", "DROP"},
      {ProviderType_PostGre, FDC_DataBase, "DDL_ALTERCOLUMN", "", "ALTER COLUMN %s TYPE %s"},
      {ProviderType_SQLite, FDC_DataBase, "DDL_DATETIME", "TIMESTAMP", "TIMESTAMP"},
      {ProviderType_Firebird, FDC_DataBase, "DDL_BLOB", "BLOB SUB_TYPE 0", "BLOB SUB_TYPE 0"},
      {ProviderType_MSAccess, Unkown_DataBase, "DDL_BLOB", "", "IMAGE"},
      {ProviderType_MySQL, FDC_DataBase, "DDL_BLÖB", "X", "X"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProviderSpecificDDL(c.Provider, c.Type, c.Setting, c.Generic), c.Expected)
        << int(c.Provider) << " " << c.Setting;
  }
  EXPECT_EQ(FindProviderDDL(ProviderType_Unknown, "DDL_BLOB"), nullptr);
  // The addresses are compared: the result points into the table itself and is no copy, so the
  // caller must not free it.
  EXPECT_EQ(FindProviderDDL(ProviderType_MySQL, "ddl_float"), &ProviderDDLTable()[14]);
}

}  // namespace
}  // namespace varnik
