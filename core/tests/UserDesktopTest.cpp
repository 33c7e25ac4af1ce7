// User name, busy cursor, colours, dialog placement, dialogs without a screen, file types,
// memory and the two regular-expression searches.
#include "core/util/UserDesktop.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "core/util/Messages.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/ui/UIBridge.h"

using namespace varnik;

namespace {

// The expected name comes from the effective user ID, so it follows the rights the process runs
// with and not the login session.
TEST(UserDesktopTest, UserNameIsTheProcessUser) {
  const passwd* user = ::getpwuid(::geteuid());
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(GetWindowsUserName(), user->pw_name);
  EXPECT_FALSE(GetWindowsUserName().empty());
  // Just the ASCII letters a to z count as lower case here; the bytes of a multi-byte UTF-8 letter
  // pass whatever its case.
  for (char ch : GetWindowsUserNameUpper()) EXPECT_FALSE(ch >= 'a' && ch <= 'z');
}

// NoUserInterface is process-wide state: this holds only as long as a test that clears it sets it
// back to true.
TEST(UserDesktopTest, ServerDefaults) {
  EXPECT_TRUE(NoUserInterface);
  EXPECT_EQ(AppliedDesktopDPI, 96);
  EXPECT_DOUBLE_EQ(GetScreenDPIFactor(), 1.0);
  EXPECT_FALSE(HasAssociatedApplication(".pdf"));
  EXPECT_FALSE(ShellOpenFile("/tmp/irgendwas.pdf"));
  ProcessPendingMessages();
}

// The red and blue bytes change places and the top byte becomes 0xFF minus alpha. Opaque
// 0xFF123456 gives 0x00563412, while 0x7F102030 gives 0x80302010, because 0xFF - 0x7F is 0x80.
TEST(UserDesktopTest, ARGBToWinColor) {
  struct TCase {
    std::uint32_t Argb;
    std::uint32_t Win;
  };
  const std::vector<TCase> cases = {
      {0xFF0000FF, 0x00FF0000}, {0xFFFF0000, 0x000000FF}, {0xFF123456, 0x00563412},
      {0xFFFFFFFF, 0x00FFFFFF}, {0x7F102030, 0x80302010},
  };
  for (const TCase& c : cases) EXPECT_EQ(ARGBToWinColor(c.Argb), c.Win) << std::hex << c.Argb;
}

TEST(UserDesktopTest, BusyCursorNests) {
  // The count is shared by the process, so one left over from elsewhere would spoil the steps
  // below; the test stops at once in that case.
  ASSERT_EQ(BusyCursorCount(), 0);
  BeginBusyCursor();
  BeginBusyCursor();
  EXPECT_EQ(ScreenCursor(), crBusyCursor);
  EndBusyCursor();
  // One of two begins is still open, so the busy cursor has to stay until the second end brings
  // the count to 0.
  EXPECT_EQ(ScreenCursor(), crBusyCursor);
  EndBusyCursor();
  EXPECT_EQ(ScreenCursor(), crDefaultCursor);
  EXPECT_EQ(BusyCursorCount(), 0);
}

TEST(UserDesktopTest, RegExSearches) {
  EXPECT_EQ(RegExFirstMatch("Probe 12 und 345", "\\d+"), "12");
  EXPECT_EQ(RegExFirstMatch("Größe: 3 m", "Grö."), "Größ");  // "." is one character
  EXPECT_EQ(RegExFirstMatch("Größe: 3 m", "\\w+$"), "m");
  EXPECT_EQ(RegExFirstMatch("abc", "x"), "");
  EXPECT_EQ(RegExFirstMatch("abc", "("), "");  // does not compile: no match

  // The list starts with an entry to show what the last argument does: true empties the list
  // before matches are added, false appends to what is there.
  TStringList list{"alt"};
  EXPECT_TRUE(RegExAllMatches("a1b22c333", "\\d+", list, true));
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"1", "22", "333"}));
  EXPECT_TRUE(RegExAllMatches("x4", "\\d", list, false));
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"1", "22", "333", "4"}));
  // The old entries go even when nothing matches, so after a false result with true the list is
  // empty and not stale.
  EXPECT_FALSE(RegExAllMatches("abc", "x", list, true));
  EXPECT_TRUE(list.Empty());
  EXPECT_FALSE(RegExAllMatches("abc", "[", list, true));

  // A backtracking matcher could try every split of the 40 letters into a and aa, over 165 million
  // of them, before the "!" rules out a match. The time limit demands that the search gives up or
  // avoids this.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(RegExAllMatches(std::string(40, 'a') + "!", "^(a|aa)+$", list, true));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(UserDesktopTest, WindowPositionForPoint) {
  TUIDesktop& desktop = VarnikUIBridge().Desktop;
  // The desktop record is shared through the bridge, so it is copied here and put back at the end
  // for the tests that follow.
  const TUIDesktop saved = desktop;
  struct TCase {
    TPoint32 Point;
    std::uint8_t Mode;
    bool Result;
    TPoint32 Expected;
  };
  // The window is 200 by 101. Mode 2 centres it on the point with whole-number halves: 500 - 100 =
  // 400 and 400 - 50 = 350. Modes 1 and 7 put the corner on the point itself. A corner off the
  // screen becomes {0, 0} with the result still true; valid x values end at 1919.
  const std::vector<TCase> onScreen = {
      {{500, 400}, 2, true, {400, 350}},
      {{500, 400}, 1, true, {500, 400}},
      {{500, 400}, 7, true, {500, 400}},
      {{50, 40}, 2, true, {0, 0}},         // the centred corner falls off the screen
      {{1920, 10}, 1, true, {0, 0}},       // right edge is outside
  };
  desktop.ScreenWidth = 1920;
  desktop.ScreenHeight = 1080;
  for (const TCase& c : onScreen) {
    // Starting from -9 shows that {0, 0} was really written and is not just the initial value.
    TPoint32 position{-9, -9};
    EXPECT_EQ(WindowPositionForPoint(c.Point, c.Mode, 200, 101, position), c.Result);
    EXPECT_EQ(position, c.Expected) << c.Point.x << "," << c.Point.y << " mode " << int(c.Mode);
  }
  // Mode 0 asks for no placement: the result is false and the caller's position keeps its value.
  TPoint32 untouched{-9, -9};
  EXPECT_FALSE(WindowPositionForPoint({500, 400}, 0, 200, 101, untouched));
  EXPECT_EQ(untouched, (TPoint32{-9, -9}));
  // The server's own desktop has no monitor.
  desktop = TUIDesktop{};
  TPoint32 position;
  EXPECT_TRUE(WindowPositionForPoint({500, 400}, 2, 200, 101, position));
  EXPECT_EQ(position, (TPoint32{0, 0}));
  desktop = saved;
}

// Positions count from 1 in the order of the button list, and a default that is not in the list
// falls back to the first button.
TEST(UserDesktopTest, DefaultButtonPosition) {
  struct TCase {
    TMsgDlgButtons Buttons;
    TMsgDlgBtn Default;
    int Position;
  };
  const std::vector<TCase> cases = {
      {{mbYes, mbNo, mbCancel}, mbNo, 2},
      {{mbYes, mbNo, mbCancel}, mbYes, 1},
      {{mbYes, mbNo, mbCancel}, mbCancel, 3},
      {{mbYes, mbNo, mbCancel}, mbOK, 1},         // not shown
      {{mbOK, mbHelp, mbClose}, mbClose, 3},
      {{mbAbort, mbRetry, mbIgnore}, mbRetry, 2},
  };
  for (const TCase& c : cases) EXPECT_EQ(DefaultButtonPosition(c.Buttons, c.Default), c.Position) << int(c.Default);
}

TEST(UserDesktopTest, DialogsReturnAtOnceWithoutAScreen) {
  const TMessageTableGuard messages(TMessageSource::Embedded);
  // Both values of the switch must give mrNone, so clearing it is not enough to make a call wait
  // for an answer.
  for (bool noUserInterface : {true, false}) {
    NoUserInterface = noUserInterface;
    const TMsgDlgButtons buttons{mbYes, mbNo, mbCancel};
    EXPECT_EQ(ShowMessageDialogText("Text", "Titel", mtWarning), mrNone);
    EXPECT_EQ(ShowMessageDialogByID(2523, 2787, mtError), mrNone);
    EXPECT_EQ(ShowMessageDialogByIDFmt(1044, {"a.txt"}, 2787, mtError), mrNone);
    EXPECT_EQ(AskMessageDialogText("Frage?", "Titel", buttons, mbNo, mtConfirmation), mrNone);
    EXPECT_EQ(AskMessageDialogByID(2523, 2787, buttons, mbNo, mtConfirmation), mrNone);
    EXPECT_EQ(AskMessageDialogByIDFmt(1044, {"a.txt"}, 2787, buttons, mbNo, mtConfirmation), mrNone);
    EXPECT_EQ(AskMessageDialogTextAt("Frage?", "Titel", buttons, mbYes, {10, 10}, mtCustom, 2), mrNone);
    EXPECT_EQ(AskMessageDialogByIDFmtAt(1044, {"a.txt"}, 2787, buttons, mbYes, {10, 10}, mtCustom, 1), mrNone);
  }
  // The loop ends with false, so the process-wide switch is set back for the other tests.
  NoUserInterface = true;
}

TEST(UserDesktopTest, FileTypeDescription) {
  const TMessageTableGuard messages(TMessageSource::Embedded);
  EXPECT_EQ(GetFileTypeDescription(""), "");
  EXPECT_EQ(GetFileTypeDescription(".keinetypüberhaupt"), "");
  // The two empty results above need no type table and are checked on every machine; the named
  // types below depend on it.
  if (!std::filesystem::exists("/etc/mime.types")) GTEST_SKIP() << "no /etc/mime.types on this machine";
  CurrentUILanguage = gstr_english;
  // The extension keeps the case it was given, and the leading dot is optional.
  EXPECT_EQ(GetFileTypeDescription(".PDF"), "PDF-File");
  EXPECT_EQ(GetFileTypeDescription("txt"), "txt-File");
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(GetFileTypeDescription(".pdf"), "pdf-Datei");
}

TEST(UserDesktopTest, MemoryFigures) {
  const std::uint64_t before = MemoryUsed();
  // Filling the block writes to all its pages, so the system has to back them with memory. Half of
  // the 64 MiB is enough to pass, as other memory may be given back meanwhile.
  std::vector<char> block(64 * 1024 * 1024, 'x');
  EXPECT_GE(MemoryUsed(), before + block.size() / 2);
  EXPECT_GT(MemoryAvailable(), 1u);
}

}  // namespace
