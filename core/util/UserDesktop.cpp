// User, desktop and shell functions on a server without a desktop.
#include "core/util/UserDesktop.h"

#include <malloc.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/RegexSearch.h"

namespace varnik {

// Answers desktop questions for a process that has no screen: dialogs return mrNone, shell calls
// return false, and the cursor is only a number kept beside a nesting counter. The dialog
// functions form a funnel: variants with message IDs fetch their texts, the text variants fill a
// request, and MessageDialog gives the result. User name, memory figures and file types are read
// from the system, with a fallback or an empty result where a source is missing.
std::int32_t AppliedDesktopDPI = 96;
std::atomic<bool> NoUserInterface{true};

namespace {

// Number of open BeginBusyCursor calls; CurrentCursor changes only when it moves between 0 and 1.
std::atomic<std::int32_t> BusyCount{0};
std::atomic<std::int32_t> CurrentCursor{crDefaultCursor};

// The platform's user-name call takes a buffer of 41 characters with its terminator.
constexpr int kMaxUserNameLength = 40;

// Looks up the effective user, so a process that switched its user ID reports the new identity.
std::string ProcessUserName() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user ID without an entry is reported as success with a null result, so both are checked. The
  // name lies in buffer and is copied into the returned string before buffer goes away.
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_name != nullptr)
    return found->pw_name;
  // Reached, for example, in a container that runs under a user ID without a passwd entry.
  const char* user = std::getenv("USER");
  return user != nullptr ? user : "";
}

// Everything a dialog is made of; all dialog functions end in MessageDialog.
struct TMessageDialogRequest {
  // Views only: the request must not outlive the texts it was built from.
  std::string_view Text;
  std::string_view Caption;
  TMsgDlgType DlgType = mtInformation;
  TMsgDlgButtons Buttons;
  int DefaultPosition = 0;  // among the shown buttons, 0 for none
  int HelpContext = 0;
  TPoint32 Point{-1, -1};
  std::uint8_t Mode = kPlaceCentred;
};

// With NoUserInterface set nothing is shown. Without it there is still no screen on this
// server to show a dialog on, and nobody to answer it: the result is the same.
TModalResult MessageDialog(const TMessageDialogRequest& /*request*/) { return mrNone; }

// Turns the default button into its position among the shown buttons; the help context is always 0
// here.
TModalResult AskDialog(std::string_view Text, std::string_view Caption, TMsgDlgButtons Buttons,
                       TMsgDlgBtn DefaultButton, TMsgDlgType DlgType, TPoint32 Point, std::uint8_t Mode) {
  return MessageDialog(
      {Text, Caption, DlgType, Buttons, DefaultButtonPosition(Buttons, DefaultButton), 0, Point, Mode});
}

// A value in kB from a /proc/meminfo line "Name: value kB"; false when missing.
bool ReadMeminfoBytes(std::string_view name, std::uint64_t& bytes) {
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  while (std::getline(meminfo, line)) {
    // The colon must follow the name directly, so a longer name with the same beginning does not
    // match. The size test has to come before the index.
    if (!line.starts_with(name) || line.size() <= name.size() || line[name.size()] != ':') continue;
    const std::string value = Trim(std::string_view(line).substr(name.size() + 1));
    std::uint64_t kilobytes = 0;
    // Parsing stops at the first character that is not a digit, which drops the unit: "8000 kB"
    // gives 8000 and then 8192000 bytes.
    if (std::from_chars(value.data(), value.data() + value.size(), kilobytes).ec != std::errc()) return false;
    bytes = kilobytes * 1024;
    return true;
  }
  return false;
}

// A single number in a file (cgroup files); false for "max" or anything unreadable.
bool ReadNumberFile(const char* fileName, std::uint64_t& value) {
  std::ifstream file(fileName);
  std::string text;
  if (!(file >> text)) return false;
  // A word such as "max" fails to parse and leaves value as it was, so callers must look at the
  // result first.
  return std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
}

// The first MIME type that lists the extension (ASCII case ignored) in a mime.types table.
bool ExtensionInMimeTable(const char* tableFile, std::string_view ext) {
  // A table that cannot be opened yields no lines, and the result is false.
  std::ifstream table(tableFile);
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    // Starting behind the first word keeps the type itself from matching: in "text/plain txt log"
    // only "txt" and "log" are compared. A type without extensions has no blank and skips the
    // loop.
    std::size_t pos = line.find_first_of(" \t");  // after the type
    while (pos != std::string::npos) {
      const std::size_t begin = line.find_first_not_of(" \t", pos);
      if (begin == std::string::npos) break;
      pos = line.find_first_of(" \t", begin);
      const std::string_view word =
          std::string_view(line).substr(begin, pos == std::string::npos ? std::string::npos : pos - begin);
      if (SameTextAscii(word, ext)) return true;
    }
  }
  return false;
}

}  // namespace

std::string GetWindowsUserName() {
  std::string name = Trim(ProcessUserName());
  // An overlong name is dropped, not cut, since a shortened one could equal another user's name.
  if (CharLength(name) > kMaxUserNameLength) return {};
  return name;
}

std::string GetWindowsUserNameUpper() { return UpperCaseLocale(GetWindowsUserName()); }

double GetScreenDPIFactor() { return 96.0 / 96.0; }

// Swaps red and blue and stores alpha plus one, wrapped to a byte, so opaque 0xFF becomes 0 and a
// fully transparent 0 becomes 1. 0xFF112233 gives 0x00332211.
std::uint32_t ARGBToWinColor(std::uint32_t Color) {
  const std::uint32_t alpha = ((Color >> 24) + 1) & 0xFF;
  const std::uint32_t red = (Color >> 16) & 0xFF;
  const std::uint32_t green = (Color >> 8) & 0xFF;
  const std::uint32_t blue = Color & 0xFF;
  return (alpha << 24) | (blue << 16) | (green << 8) | red;
}

void ProcessPendingMessages() {}

void BeginBusyCursor() {
  // Only the outermost call switches the cursor; nested ones just count.
  if (++BusyCount == 1) CurrentCursor = crBusyCursor;
}

// Needs exactly one earlier BeginBusyCursor per call. After Begin, Begin, End the count is 1 and
// the busy cursor stays; the second End restores the default.
void EndBusyCursor() {
  if (--BusyCount == 0) CurrentCursor = crDefaultCursor;
}

std::int32_t BusyCursorCount() { return BusyCount; }
std::int32_t ScreenCursor() { return CurrentCursor; }

std::string RegExFirstMatch(std::string_view Subject, std::string_view Pattern) {
  const auto match = TRegexPattern(Pattern).Find(Subject);
  // An empty result means either no match or a match of length zero; the two cannot be told apart
  // here.
  return match ? std::string(Subject.substr(match->Begin, match->End - match->Begin)) : std::string();
}

bool RegExAllMatches(std::string_view Subject, std::string_view Pattern, TStringList& List, bool ClearList) {
  if (ClearList) List.Clear();
  const std::vector<TRegexMatch> matches = TRegexPattern(Pattern).FindAll(Subject);
  for (const TRegexMatch& match : matches)
    List.Add(std::string(Subject.substr(match.Begin, match.End - match.Begin)));
  // Reports the matches of this search, not the state of the list, which may still hold older
  // entries when ClearList is false.
  return !matches.empty();
}

bool HasAssociatedApplication(std::string_view /*Ext*/) { return false; }

bool ShellOpenFile(std::string_view /*FileName*/) { return false; }

std::string GetFileTypeDescription(std::string_view Ext) {
  if (Ext.empty()) return {};
  // ".pdf" and "pdf" are treated alike, and a lone "." counts as no extension. The description
  // keeps the caller's spelling, although the look-up ignores case.
  const std::string_view bare = Ext.starts_with('.') ? Ext.substr(1) : Ext;
  if (bare.empty() || !ExtensionInMimeTable("/etc/mime.types", bare)) return {};
  return std::string(bare) + "-" + GetResourceText(2523);
}

std::uint64_t MemoryUsed() {
  const struct mallinfo2 info = ::mallinfo2();
  // Large blocks that malloc maps separately are counted only in hblkhd, so both figures are
  // needed. Memory obtained without malloc is not included.
  return static_cast<std::uint64_t>(info.uordblks) + static_cast<std::uint64_t>(info.hblkhd);
}

std::uint64_t MemoryAvailable() {
  std::uint64_t available = 0;
  // The kernel's own estimate comes first; the physical figure stands in when the line is missing
  // or unreadable.
  if (!ReadMeminfoBytes("MemAvailable", available)) available = AvailablePhysicalMemory();
  std::uint64_t limit = 0;
  std::uint64_t current = 0;
  // The group limit counts only when both files give a number; "max" means no cap. With limit
  // 1000, current 400 and 5000 available the result is 600. A current value at or above the limit
  // gives 0, as the unsigned subtraction would otherwise wrap to a huge number.
  if (ReadNumberFile("/sys/fs/cgroup/memory.max", limit) && ReadNumberFile("/sys/fs/cgroup/memory.current", current))
    available = std::min(available, limit > current ? limit - current : 0);
  // Never 0, even when the group has used up its limit.
  return std::max<std::uint64_t>(available, 1);
}

// The position is 1-based and follows the enum order, not the order in which the set was written.
// With the buttons of ordinals 1, 3 and 4 shown, default 3 gives 2. A default that is not shown
// falls back to the first button.
int DefaultButtonPosition(TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton) {
  if (!Buttons.Contains(DefaultButton)) return 1;
  int position = 0;
  for (int button = 0; button <= DefaultButton; ++button)
    if (Buttons.Contains(static_cast<TMsgDlgBtn>(button))) ++position;
  return position;
}

TModalResult ShowMessageDialogText(std::string_view Text, std::string_view Caption, TMsgDlgType DlgType) {
  // The fixed position 0 means that no default button is marked.
  return MessageDialog({Text, Caption, DlgType, TMsgDlgButtons{mbOK}, 0, 0, {-1, -1}, kPlaceCentred});
}

TModalResult ShowMessageDialogByID(std::uint16_t TextID, std::uint16_t CaptionID, TMsgDlgType DlgType) {
  return ShowMessageDialogText(GetResourceText(TextID), GetResourceText(CaptionID), DlgType);
}

TModalResult ShowMessageDialogByIDFmt(std::uint16_t TextID, std::span<const FormatArg> Args, std::uint16_t CaptionID,
                                      TMsgDlgType DlgType) {
  return ShowMessageDialogText(GetResourceTextFmt(TextID, Args), GetResourceText(CaptionID), DlgType);
}

TModalResult ShowMessageDialogByIDFmt(std::uint16_t TextID, std::initializer_list<FormatArg> Args,
                                      std::uint16_t CaptionID, TMsgDlgType DlgType) {
  // The explicit span selects the other overload; passing Args itself would call this function
  // again without end. The span borrows the list's array, which lives until the caller's full
  // expression ends.
  return ShowMessageDialogByIDFmt(TextID, std::span<const FormatArg>(Args.begin(), Args.size()), CaptionID, DlgType);
}

TModalResult AskMessageDialogText(std::string_view Text, std::string_view Caption, TMsgDlgButtons Buttons,
                                  TMsgDlgBtn DefaultButton, TMsgDlgType DlgType) {
  // The point -1, -1 goes with centred placement; the variants ending in At pass a point and mode
  // of their own.
  return AskDialog(Text, Caption, Buttons, DefaultButton, DlgType, {-1, -1}, kPlaceCentred);
}

TModalResult AskMessageDialogByID(std::uint16_t TextID, std::uint16_t CaptionID, TMsgDlgButtons Buttons,
                                  TMsgDlgBtn DefaultButton, TMsgDlgType DlgType) {
  return AskMessageDialogText(GetResourceText(TextID), GetResourceText(CaptionID), Buttons, DefaultButton, DlgType);
}

TModalResult AskMessageDialogByIDFmt(std::uint16_t TextID, std::span<const FormatArg> Args, std::uint16_t CaptionID,
                                     TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton, TMsgDlgType DlgType) {
  return AskMessageDialogText(GetResourceTextFmt(TextID, Args), GetResourceText(CaptionID), Buttons, DefaultButton,
                              DlgType);
}

TModalResult AskMessageDialogByIDFmt(std::uint16_t TextID, std::initializer_list<FormatArg> Args,
                                     std::uint16_t CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                     TMsgDlgType DlgType) {
  return AskMessageDialogByIDFmt(TextID, std::span<const FormatArg>(Args.begin(), Args.size()), CaptionID, Buttons,
                                 DefaultButton, DlgType);
}

TModalResult AskMessageDialogTextAt(std::string_view Text, std::string_view Caption, TMsgDlgButtons Buttons,
                                    TMsgDlgBtn DefaultButton, TPoint32 Point, TMsgDlgType DlgType,
                                    std::uint8_t Mode) {
  // Point and Mode go on unchanged and unchecked.
  return AskDialog(Text, Caption, Buttons, DefaultButton, DlgType, Point, Mode);
}

TModalResult AskMessageDialogByIDFmtAt(std::uint16_t TextID, std::span<const FormatArg> Args,
                                       std::uint16_t CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                       TPoint32 Point, TMsgDlgType DlgType, std::uint8_t Mode) {
  return AskMessageDialogTextAt(GetResourceTextFmt(TextID, Args), GetResourceText(CaptionID), Buttons,
                                DefaultButton, Point, DlgType, Mode);
}

TModalResult AskMessageDialogByIDFmtAt(std::uint16_t TextID, std::initializer_list<FormatArg> Args,
                                       std::uint16_t CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                       TPoint32 Point, TMsgDlgType DlgType, std::uint8_t Mode) {
  return AskMessageDialogByIDFmtAt(TextID, std::span<const FormatArg>(Args.begin(), Args.size()), CaptionID,
                                   Buttons, DefaultButton, Point, DlgType, Mode);
}

}  // namespace varnik
