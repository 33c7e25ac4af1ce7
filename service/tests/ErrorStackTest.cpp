// The HTTP error records, their log lines and the read-back of the newest lines of the log.
#include "service/ErrorStack.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/text/DateText.h"
#include "core/text/Utf8.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"

namespace varnik {
namespace {

// Drives the error stack through its whole path in a temporary folder: records are added, turned
// into log lines, appended to VarnikService.log, read back from it, and given out as JSON or as a
// class stream. A log line has four fields parted by bars (time, category number, message, source)
// and ends in CR LF. The saved mark on a record ties writing and reading together, as it keeps a
// record from being written twice. A test starts with an empty stack of its own, and the core
// classes are registered before that stack is created.
class ErrorStackTest : public TTempFolderTest {
 protected:
  ErrorStackTest() : TTempFolderTest("errorstack") {
    RegisterCoreClassesOnce(&ProvideHttpServerClasses);
    FStack = TG_Varnik::CreateRoot<TGClass_HTTP_ServerErrorStack>();
  }

  TGClass_HTTPServerErrors& Errors() const { return *FStack->HTTPServerErrors(); }
  std::string FolderText() const { return Folder().string(); }
  std::string LogText() const { return ReadBytes("VarnikService.log"); }

  // n lines "01.02.2025 10:11:12:013|1|message <i>|source <i>" CR LF, counted from 1.
  void WriteLogOfLines(int n) const {
    std::string text;
    for (int i = 1; i <= n; ++i)
      text += "01.02.2025 10:11:12:013|1|message " + std::to_string(i) + "|source " + std::to_string(i) + "\r\n";
    // Replaces the log rather than adding to it; a test that writes 500 lines and later 3 relies
    // on finding just the 3.
    WriteBytes("VarnikService.log", text);
  }

  std::unique_ptr<TGClass_HTTP_ServerErrorStack> FStack;
};

TEST_F(ErrorStackTest, LogLineFormsTheFourFields) {
  struct Case {
    double TimeStamp;
    TVarnikErrorCategorie Category;
    std::string Message;
    std::string Source;
    std::string Expected;
  };
  // In the line breaks CR becomes a blank and LF is dropped, so a CR LF pair leaves one blank and
  // "a\rb\nc" comes out as "a bc". This keeps a record on one line. A time stamp of 0.0 gives an
  // empty first field, and empty texts keep their bars, as in "|5||".
  const std::vector<Case> cases = {
      {TestDateTime(2025, 3, 4, 5, 6, 7, 8), EC_WebService_URL_Error, "Fehler", "/GetImage?x=1",
       "04.03.2025 05:06:07:008|1|Fehler|/GetImage?x=1"},
      {TestDateTime(2024, 12, 31, 23, 59, 59, 999), EC_WebRequestError, "Zeile 1\r\nZeile 2", "a\rb\nc",
       "31.12.2024 23:59:59:999|12|Zeile 1 Zeile 2|a bc"},
      {0.0, EC_IOError, "Größe überschritten", "", "|10|Größe überschritten|"},
      {TestDateTime(2025, 1, 1, 0, 0, 0, 0), EC_AccessViolation, "", "", "01.01.2025 00:00:00:000|5||"},
  };
  for (const Case& c : cases) {
    TGClass_HTTPServerError* error = FStack->AddError(c.Category, c.Message, c.Source);
    // AddError stamps the current time, so the stamp is replaced before the line is compared. The
    // line is formed when asked for and shows the new value.
    error->SetTimeStamp(c.TimeStamp);
    EXPECT_EQ(error->LogLine(), c.Expected) << c.Message;
  }
}

TEST_F(ErrorStackTest, LogFieldsFromRequestsAreValidUtf8WithoutControlCharacters) {
  using namespace std::string_literals;
  struct Case {
    std::string Source;
    std::string Expected;
  };
  // Control characters, DEL and the C1 range are written as \x and two capital hex digits of the
  // code point: a tab gives \x09, and the bytes C2 85 give \x85. A byte that is not valid UTF-8
  // becomes one U+FFFD, so the three bytes of a surrogate give three. Backslashes in the input
  // stay single. The s suffix on the first case keeps the text behind its null character, which a
  // plain literal would lose.
  const std::vector<Case> cases = {
      {"/?app.js\0.png"s, "/?app.js\\x00.png"},
      {"a\tb\x1B[31mc\x7F", "a\\x09b\\x1B[31mc\\x7F"},
      {"C1 \xC2\x85 Ende", "C1 \\x85 Ende"},
      {"kaputt \xFF\xFE ok", "kaputt \xEF\xBF\xBD\xEF\xBF\xBD ok"},
      {"abgeschnitten \xC3", "abgeschnitten \xEF\xBF\xBD"},
      {"lange Form \xC0\xAF", "lange Form \xEF\xBF\xBD\xEF\xBF\xBD"},
      {"Surrogat \xED\xA0\x80", "Surrogat \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"Grüße € 𝄞 C:\\Pfad", "Grüße € 𝄞 C:\\Pfad"},
  };
  for (const Case& c : cases) {
    // The same text serves as message and source, so one comparison covers both fields.
    TGClass_HTTPServerError* error = FStack->AddError(EC_WebService_URL_Error, c.Source, c.Source);
    error->SetTimeStamp(TestDateTime(2025, 3, 4, 5, 6, 7, 8));
    const std::string line = error->LogLine();
    EXPECT_EQ(line, "04.03.2025 05:06:07:008|1|" + c.Expected + "|" + c.Expected) << c.Source;
    EXPECT_TRUE(IsValidUtf8(line)) << c.Source;
  }
}

TEST_F(ErrorStackTest, NewRecordIsStampedNowAndUnsaved) {
  TGClass_HTTPServerError* error = FStack->AddError(EC_VDO_Error, "x", "y");
  // The stamp comes from the clock, so just a lower bound can be checked.
  EXPECT_GT(error->TimeStamp(), 40000.0);
  EXPECT_FALSE(error->WasSaved());
  EXPECT_EQ(error->ErrorType(), EC_VDO_Error);
}

TEST_F(ErrorStackTest, SaveToLogFileWritesEachRecordOnce) {
  FStack->AddError(EC_Unknown, "erste Meldung", "a")->SetTimeStamp(TestDateTime(2025, 1, 2, 3, 4, 5, 6));
  FStack->SaveToLogFile(FolderText());
  FStack->AddError(EC_VDO_Error, "zweite Meldung", "b")->SetTimeStamp(TestDateTime(2025, 1, 2, 3, 4, 5, 7));
  FStack->SaveToLogFile(FolderText());
  // The second save appends the new record alone, and this third one finds nothing unsaved and
  // leaves the file as it is.
  FStack->SaveToLogFile(FolderText());
  EXPECT_EQ(LogText(),
            "02.01.2025 03:04:05:006|0|erste Meldung|a\r\n"
            "02.01.2025 03:04:05:007|6|zweite Meldung|b\r\n");
}

TEST_F(ErrorStackTest, UnwritableFolderRaisesAndKeepsTheRecordForLater) {
  const std::string missing = PathOf("fehlt");
  FStack->AddError(EC_Unknown, "bleibt", "");
  // A folder named by the caller is not created by the save. The record has to stay unsaved after
  // the error, or the retry below would have nothing to write.
  EXPECT_THROW(FStack->SaveToLogFile(missing), EVarnikError);
  ASSERT_EQ(Errors().Count(), 1);
  EXPECT_FALSE(Errors().Error(0)->WasSaved());

  std::filesystem::create_directory(missing);
  FStack->SaveToLogFile(missing);
  EXPECT_TRUE(Errors().Error(0)->WasSaved());
  EXPECT_NE(FileText(missing + "/VarnikService.log").find("|0|bleibt|"), std::string::npos);
}

TEST_F(ErrorStackTest, EmptyFolderMeansTheProgramDataLogFolder) {
  // The data folder is a setting of the whole process and is put back in the last line. An ASSERT
  // in between would leave the test early and skip that line, which is why the checks here are
  // EXPECTs.
  const std::string saved = ProgramDataFolder();
  SetProgramDataFolder(FolderText() + "/");
  FStack->AddError(EC_Unknown, "im Standardordner", "");
  // An empty folder text picks the default: the data folder with "Log/" added. The test does not
  // create that subfolder itself.
  FStack->SaveToLogFile("");
  EXPECT_EQ(DefaultHTTPLogFolder(), FolderText() + "/Log/");
  EXPECT_NE(FileText(FolderText() + "/Log/VarnikService.log").find("im Standardordner"), std::string::npos);

  // Without any program-data folder nothing is written, never the file-system root.
  SetProgramDataFolder("");
  FStack->AddError(EC_Unknown, "nirgends", "");
  EXPECT_EQ(DefaultHTTPLogFolder(), "");
  EXPECT_NO_THROW(FStack->SaveToLogFile(""));
  // Index 1 is the record "nirgends". It keeps its unsaved state, since a skipped write must not
  // count as done.
  EXPECT_FALSE(Errors().Error(1)->WasSaved());
  SetProgramDataFolder(saved);
}

TEST_F(ErrorStackTest, MemoryKeepsTheNewestRecords) {
  for (int i = 0; i < kMaxHTTPServerErrorsInMemory + 5; ++i) FStack->AddError(EC_Unknown, std::to_string(i), "");
  ASSERT_EQ(Errors().Count(), kMaxHTTPServerErrorsInMemory);
  // Five records more than the limit push out the oldest five, "0" to "4", so "5" comes first and
  // the last one is the limit plus 4.
  EXPECT_EQ(Errors().Error(0)->EMessage(), "5");
  EXPECT_EQ(Errors().Error(kMaxHTTPServerErrorsInMemory - 1)->EMessage(),
            std::to_string(kMaxHTTPServerErrorsInMemory + 4));
}

TEST_F(ErrorStackTest, LoadFromLogTakesTheNewest500Lines) {
  struct Case {
    int Lines;
    int Expected;
    std::string FirstMessage;
  };
  // The first message kept is number lines - 500 + 1: 501 for 1000 lines and 2 for 501. Up to 500
  // lines nothing is cut.
  const std::vector<Case> cases = {
      {1000, 500, "message 501"}, {500, 500, "message 1"}, {501, 500, "message 2"}, {3, 3, "message 1"}};
  for (const Case& c : cases) {
    // Loading keeps the records a stack already has, so each case needs a fresh one for its count
    // to be right.
    auto stack = TG_Varnik::CreateRoot<TGClass_HTTP_ServerErrorStack>();
    WriteLogOfLines(c.Lines);
    // The answer is false here as it is for a missing file; the count and LastChange tell the two
    // apart.
    EXPECT_FALSE(stack->LoadFromLog(FolderText()));
    const TGClass_HTTPServerErrors& errors = *stack->HTTPServerErrors();
    ASSERT_EQ(errors.Count(), c.Expected) << c.Lines;
    EXPECT_EQ(errors.Error(0)->EMessage(), c.FirstMessage) << c.Lines;
    EXPECT_EQ(errors.Error(c.Expected - 1)->EMessage(), "message " + std::to_string(c.Lines));
    EXPECT_GT(stack->LastChange(), 0.0);
  }
}

TEST_F(ErrorStackTest, LoadFromLogReadsDamagedLinesAsFarAsTheyGo) {
  struct Case {
    std::string Line;
    double TimeStamp;
    TVarnikErrorCategorie Category;
    std::string Message;
    std::string Source;
  };
  // A line is split at its first three bars and the rest belongs to the source:
  // "|2|Text|mit|Strich|quelle" gives "Text" and "mit|Strich|quelle". Missing fields become empty
  // texts. A date without a time means midnight, and an impossible date gives 0.0 while the
  // category behind it is still read. A category that is no number, or is 7, becomes EC_Unknown.
  const std::vector<Case> cases = {
      {"01.02.2025 10:11:12:013|3|Prüfung|/Seite", TestDateTime(2025, 2, 1, 10, 11, 12, 13),
       EC_WebService_System_Error, "Prüfung", "/Seite"},
      {"01.02.2025|7|typ sieben|q", TestDateTime(2025, 2, 1, 0, 0, 0, 0), EC_Unknown, "typ sieben", "q"},
      {"|2|Text|mit|Strich|quelle", 0.0, EC_WebService_Config_Error, "Text", "mit|Strich|quelle"},
      {"|x|m|s", 0.0, EC_Unknown, "m", "s"},
      {"ohne Trenner", 0.0, EC_Unknown, "", ""},
      {"99.99.2025 10:11|1", 0.0, EC_WebService_URL_Error, "", ""},
  };
  std::string text;
  for (const Case& c : cases) text += c.Line + "\r\n";
  WriteBytes("VarnikService.log", text);
  FStack->LoadFromLog(FolderText());
  // No line is dropped, however damaged: there is one record for each, in the order of the file.
  ASSERT_EQ(Errors().Count(), static_cast<std::int32_t>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const TGClass_HTTPServerError& error = *Errors().Error(static_cast<std::int32_t>(i));
    EXPECT_DOUBLE_EQ(error.TimeStamp(), cases[i].TimeStamp) << cases[i].Line;
    EXPECT_EQ(error.ErrorType(), cases[i].Category) << cases[i].Line;
    EXPECT_EQ(error.EMessage(), cases[i].Message) << cases[i].Line;
    EXPECT_EQ(error.ESource(), cases[i].Source) << cases[i].Line;
  }
}

TEST_F(ErrorStackTest, LoadFromLogKeepsRecordsAndNeverWritesThemAgain) {
  FStack->AddError(EC_Unknown, "vorher", "");
  FStack->SaveToLogFile(FolderText());
  const std::string before = LogText();
  FStack->LoadFromLog(FolderText());
  // The record in memory and its copy read from the log; loading does not look for duplicates.
  ASSERT_EQ(Errors().Count(), 2);
  EXPECT_EQ(Errors().Error(1)->EMessage(), "vorher");
  // Records read from the log count as saved. Otherwise each round of loading and saving would
  // make the log longer.
  FStack->SaveToLogFile(FolderText());
  EXPECT_EQ(LogText(), before);
}

TEST_F(ErrorStackTest, LoadFromLogOfMissingFileChangesNothing) {
  FStack->AddError(EC_Unknown, "allein", "");
  EXPECT_FALSE(FStack->LoadFromLog(FolderText()));
  EXPECT_EQ(Errors().Count(), 1);
  EXPECT_EQ(FStack->LastChange(), 0.0);
}

TEST_F(ErrorStackTest, ToJSONListsTheLogRecords) {
  WriteBytes("VarnikService.log", "01.02.2025 10:11:12:013|1|Grüße|/q\r\n");
  // The stack holds no records of its own here, so the one entry shows that ToJSON reads the
  // folder's log itself. The category number 1 of the log appears as the enumerator's name.
  const nlohmann::json list = nlohmann::json::parse(FStack->ToJSON(FolderText()));
  ASSERT_TRUE(list.is_array());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["errorType"], "EC_WebService_URL_Error");
  EXPECT_EQ(list[0]["eMessage"], "Grüße");
  EXPECT_EQ(list[0]["eSource"], "/q");
  EXPECT_TRUE(list[0]["timeStamp"].is_string());
  EXPECT_TRUE(std::string(list[0]["timeStamp"]).ends_with("Z"));
}

TEST_F(ErrorStackTest, ClassStreamKeepsIdentifierAndRecords) {
  FStack->AddError(EC_VDO_Error, "gespeichert", "quelle");
  TVarnikStream stream;
  FStack->SaveVarnikClassToStream(stream);
  TSTMIdf idf;
  std::int16_t oldID = 0;
  FStack->GetStmIdf(idf, oldID);
  EXPECT_EQ(idf.STM_ID, "Varnik-HTTP_ServerErrorStack");
  EXPECT_TRUE(stream.HasCorrectHeader(idf));

  auto loaded = TG_Varnik::CreateRoot<TGClass_HTTP_ServerErrorStack>();
  // Loading begins at the current position, so the stream is set back to its header after the
  // writing and the header check.
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  ASSERT_EQ(loaded->HTTPServerErrors()->Count(), 1);
  EXPECT_EQ(loaded->HTTPServerErrors()->Error(0)->EMessage(), "gespeichert");
  EXPECT_EQ(loaded->HTTPServerErrors()->Error(0)->ErrorType(), EC_VDO_Error);
}

}  // namespace
}  // namespace varnik
