// The user-interface bridge: every question's answer without a user interface, a callback
// assigned and called, and the dialog centre.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"

namespace varnik {
namespace {

struct Answer {
  const char* callback;
  bool assigned;
  std::string answer;  // the result and, after a comma, the in-out texts as they came back
};

std::string Text(bool value) { return value ? "true" : "false"; }

// Asks every question of the bridge the way its callers do.
std::vector<Answer> AskEverything(const TVarnikUIBridge& bridge) {
  using B = TVarnikUIBridge;
  std::string file = "Bohrungen.csv";
  std::string name = "Alt-Datenbank";
  std::string macro = "ÜBG";
  std::string inv = "Grundwasser";
  std::string invT = "GW";
  std::string user = "müller";
  std::string password = "geheim";
  TStringList lines{"Zeile 1", "Zeile 2"};
  const TPoint32 centre = bridge.UICurrentActiveCenter();
  std::string raised = "not raised";
  try {
    bridge.ShowExceptionOrRaise(std::make_exception_ptr(std::runtime_error("Fehler")));
  } catch (const std::runtime_error& e) {
    raised = std::string("raised ") + e.what();
  }
  return {
      {"UIOnGetCurrentActiveForm", bool(bridge.UIOnGetCurrentActiveForm),
       bridge.UICurrentActiveForm() == nullptr ? "none" : "a form"},
      {"UIOnGetCurrentActiveCenter", bool(bridge.UIOnGetCurrentActiveCenter),
       std::to_string(centre.x) + "," + std::to_string(centre.y)},
      {"UIOnInstallObjectType", bool(bridge.UIOnInstallObjectType),
       Text(B::Ask(bridge.UIOnInstallObjectType, "G1SAMPLE", "Probe"))},
      {"UIOnGetSaveFileName", bool(bridge.UIOnGetSaveFileName),
       Text(B::Ask(bridge.UIOnGetSaveFileName, "*.csv", file, "Export", true)) + "," + file},
      {"UIOnGetOpenFileName", bool(bridge.UIOnGetOpenFileName),
       Text(B::Ask(bridge.UIOnGetOpenFileName, "*.csv", file, "Import")) + "," + file},
      {"UIOnCompareClasses", bool(bridge.UIOnCompareClasses),
       Text(B::Ask(bridge.UIOnCompareClasses, nullptr, nullptr, "Vergleich", "Haupttitel",
                   "Hinweis", "Aktuell", "Datei", 12))},
      {"UIOnChooseGraphicLinkDatabase", bool(bridge.UIOnChooseGraphicLinkDatabase),
       Text(B::Ask(bridge.UIOnChooseGraphicLinkDatabase, "Fehlt", name)) + "," + name},
      {"UIOnInputQueryParams", bool(bridge.UIOnInputQueryParams),
       Text(B::Ask(bridge.UIOnInputQueryParams, nullptr, nullptr))},
      {"UIOnQuerySequence", bool(bridge.UIOnQuerySequence),
       Text(B::Ask(bridge.UIOnQuerySequence, nullptr, nullptr))},
      {"UIOnDatabaseOpen", bool(bridge.UIOnDatabaseOpen),
       (B::Ask(bridge.UIOnDatabaseOpen, "Projekte"), "nothing")},
      {"UIOnProjectOpen", bool(bridge.UIOnProjectOpen),
       (B::Ask(bridge.UIOnProjectOpen, "P-17"), "nothing")},
      {"UIOnShowProtokoll", bool(bridge.UIOnShowProtokoll),
       (B::Ask(bridge.UIOnShowProtokoll, lines, "Protokoll", "Kommentar"), "nothing")},
      {"UIOnShowException", bool(bridge.UIOnShowException), raised},
      {"UIOnAskDatatypeModelChange", bool(bridge.UIOnAskDatatypeModelChange),
       Text(B::Ask(bridge.UIOnAskDatatypeModelChange, 7982u, nullptr))},
      {"UIOnShowObjectTypeVersion", bool(bridge.UIOnShowObjectTypeVersion),
       (B::Ask(bridge.UIOnShowObjectTypeVersion, nullptr), "nothing")},
      {"UIOnDisplayDocument", bool(bridge.UIOnDisplayDocument),
       Text(B::Ask(bridge.UIOnDisplayDocument, "/tmp/Gutachten.pdf", nullptr))},
      {"UIOnSelectKorvelTemplate", bool(bridge.UIOnSelectKorvelTemplate),
       Text(B::Ask(bridge.UIOnSelectKorvelTemplate, nullptr, "P-17", "GTSAMPLE"))},
      {"UIOnDuplicateUGL_Borhole", bool(bridge.UIOnDuplicateUGL_Borhole),
       Text(B::Ask(bridge.UIOnDuplicateUGL_Borhole, "Schichten", lines, macro)) + "," + macro},
      {"UIOnSelectLinkObject", bool(bridge.UIOnSelectLinkObject),
       Text(B::Ask(bridge.UIOnSelectLinkObject, nullptr, nullptr, 4711, "GW", inv, invT)) + "," +
           inv + "," + invT},
      {"UIOnDatabaseLogin", bool(bridge.UIOnDatabaseLogin),
       Text(B::Ask(bridge.UIOnDatabaseLogin, "Projekte", user, password, true)) + "," + user + "," +
           password},
      {"UIOnShowDBDataSequenceError", bool(bridge.UIOnShowDBDataSequenceError),
       (B::Ask(bridge.UIOnShowDBDataSequenceError, nullptr, lines), "nothing")},
  };
}

const std::vector<Answer>& AnswersWithoutUserInterface() {
  static const std::vector<Answer> answers = {
      {"UIOnGetCurrentActiveForm", false, "none"},
      {"UIOnGetCurrentActiveCenter", false, "0,0"},  // no main window, no screen
      {"UIOnInstallObjectType", false, "false"},
      {"UIOnGetSaveFileName", false, "false,Bohrungen.csv"},
      {"UIOnGetOpenFileName", false, "false,Bohrungen.csv"},
      {"UIOnCompareClasses", false, "false"},
      {"UIOnChooseGraphicLinkDatabase", false, "false,Alt-Datenbank"},
      {"UIOnInputQueryParams", false, "false"},
      {"UIOnQuerySequence", false, "false"},
      {"UIOnDatabaseOpen", false, "nothing"},
      {"UIOnProjectOpen", false, "nothing"},
      {"UIOnShowProtokoll", false, "nothing"},
      {"UIOnShowException", false, "raised Fehler"},
      {"UIOnAskDatatypeModelChange", false, "false"},
      {"UIOnShowObjectTypeVersion", false, "nothing"},
      {"UIOnDisplayDocument", false, "false"},
      {"UIOnSelectKorvelTemplate", false, "false"},
      {"UIOnDuplicateUGL_Borhole", false, "false,ÜBG"},
      {"UIOnSelectLinkObject", false, "false,Grundwasser,GW"},
      {"UIOnDatabaseLogin", false, "false,müller,geheim"},
      {"UIOnShowDBDataSequenceError", false, "nothing"},
  };
  return answers;
}

void ExpectAnswersWithoutUserInterface(const TVarnikUIBridge& bridge) {
  const std::vector<Answer> answers = AskEverything(bridge);
  const std::vector<Answer>& expected = AnswersWithoutUserInterface();
  ASSERT_EQ(answers.size(), 21u);
  ASSERT_EQ(answers.size(), expected.size());
  for (std::size_t i = 0; i < answers.size(); ++i) {
    EXPECT_STREQ(answers[i].callback, expected[i].callback);
    EXPECT_EQ(answers[i].assigned, expected[i].assigned) << expected[i].callback;
    EXPECT_EQ(answers[i].answer, expected[i].answer) << expected[i].callback;
  }
}

TEST(UIBridge, TheProcessBridgeHasNoCallbackAndAnswersEveryQuestionWithoutUserInterface) {
  EXPECT_EQ(&VarnikUIBridge(), &VarnikUIBridge());
  ExpectAnswersWithoutUserInterface(VarnikUIBridge());
  ExpectAnswersWithoutUserInterface(TVarnikUIBridge());
}

TEST(UIBridge, AnAssignedCallbackIsCalledWithTheArgumentsAndItsAnswerTaken) {
  TVarnikUIBridge bridge;
  std::vector<std::string> calls;
  bridge.UIOnDatabaseLogin = [&](std::string_view database, std::string& user,
                                 std::string& password, bool userEnabled) {
    calls.push_back(std::string(database) + "/" + user + "/" + Text(userEnabled));
    user = "schäfer";
    password = "neu";
    return true;
  };
  bridge.UIOnDuplicateUGL_Borhole = [&](std::string_view source, const TStringList& types,
                                        std::string& macro) {
    calls.push_back(std::string(source) + "/" + types.Text());
    macro = types[1];
    return false;
  };
  std::string user = "müller";
  std::string password;
  EXPECT_TRUE(TVarnikUIBridge::Ask(bridge.UIOnDatabaseLogin, "Projekte", user, password, false));
  EXPECT_EQ(user, "schäfer");
  EXPECT_EQ(password, "neu");
  std::string macro;
  EXPECT_FALSE(TVarnikUIBridge::Ask(bridge.UIOnDuplicateUGL_Borhole, "Bohrung 1",
                                    TStringList{"Schicht [S1]", "Lage [L2]"}, macro));
  EXPECT_EQ(macro, "Lage [L2]");
  EXPECT_EQ(calls, (std::vector<std::string>{"Projekte/müller/false",
                                             "Bohrung 1/Schicht [S1]\r\nLage [L2]\r\n"}));

  std::vector<Answer> answers = AskEverything(bridge);
  EXPECT_TRUE(answers[19].assigned);
  EXPECT_FALSE(answers[18].assigned);
}

TEST(UIBridge, ShowExceptionOrRaise) {
  TVarnikUIBridge bridge;
  EXPECT_THROW(bridge.ShowExceptionOrRaise(std::make_exception_ptr(std::out_of_range("x"))),
               std::out_of_range);
  std::string shown;
  bridge.UIOnShowException = [&](const std::exception& e) { shown = e.what(); };
  EXPECT_NO_THROW(bridge.ShowExceptionOrRaise(
      std::make_exception_ptr(std::runtime_error("Datei fehlt: Geräte.ini"))));
  EXPECT_EQ(shown, "Datei fehlt: Geräte.ini");
  // Not a std::exception: it cannot be shown, so it still leaves.
  EXPECT_THROW(bridge.ShowExceptionOrRaise(std::make_exception_ptr(42)), int);
}

TEST(UIBridge, ActiveFormAndCentre) {
  struct Case {
    const char* what;
    std::optional<TPoint32> callback;
    std::optional<TRect32> mainWindow;
    std::int32_t screenWidth, screenHeight;
    TPoint32 expected;
  };
  const std::vector<Case> cases = {
      {"callback wins", TPoint32{-1, -1}, TRect32{0, 0, 100, 100}, 1920, 1080, {-1, -1}},
      {"main window", std::nullopt, TRect32{100, 50, 901, 651}, 1920, 1080, {500, 350}},
      {"main window left of the screen",
       std::nullopt,
       TRect32{-300, -20, -99, 81},
       1920,
       1080,
       {-200, 30}},
      {"screen", std::nullopt, std::nullopt, 1365, 767, {682, 383}},
      {"nothing at all", std::nullopt, std::nullopt, 0, 0, {0, 0}},
  };
  for (const Case& test : cases) {
    TVarnikUIBridge bridge;
    if (test.callback) bridge.UIOnGetCurrentActiveCenter = [&] { return *test.callback; };
    bridge.Desktop.MainWindow = test.mainWindow;
    bridge.Desktop.ScreenWidth = test.screenWidth;
    bridge.Desktop.ScreenHeight = test.screenHeight;
    EXPECT_EQ(bridge.UICurrentActiveCenter(), test.expected) << test.what;
  }

  TVarnikUIBridge bridge;
  EXPECT_EQ(bridge.UICurrentActiveForm(), nullptr);
  auto* form = reinterpret_cast<TUIForm*>(&bridge);  // only compared, never used
  bridge.UIOnGetCurrentActiveForm = [form] { return form; };
  EXPECT_EQ(bridge.UICurrentActiveForm(), form);
}

}  // namespace
}  // namespace varnik
