// The ties to the user account and desktop the program runs on: user name, screen
// resolution, busy cursor, message dialogs, shell and file types, memory, regular-expression
// searches. The server has no desktop: dialogs return 0 at once and never block, the shell
// does nothing, the screen has 96 dots per inch (its monitors are the UI bridge's).
#pragma once

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/text/Format.h"
#include "core/util/EnumSet.h"

namespace varnik {

class TStringList;

// The platform's message dialog types and buttons; ordinals are the button numbers.
enum TMsgDlgType : std::uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : std::uint8_t {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbClose
};
using TMsgDlgButtons = TEnumSet<TMsgDlgBtn, 12>;
// The platform's modal result of the pressed button; 0 (mrNone) when nothing was shown.
using TModalResult = std::int32_t;
constexpr TModalResult mrNone = 0;

// Placement modes of a dialog at a point.
constexpr std::uint8_t kPlaceNone = 0;
constexpr std::uint8_t kPlaceCentred = 2;  // any other mode: top-left corner at the point

// The desktop resolution: 96 on this server, which has no desktop settings to read.
extern std::int32_t AppliedDesktopDPI;
// While set, every message dialog returns 0 without showing anything. The server sets it:
// true from the start here (a desktop program would start with false).
extern std::atomic<bool> NoUserInterface;

// The process user (the effective user's account name, else $USER), trimmed; empty when
// there is none or it is longer than 40 characters.
std::string GetWindowsUserName();
std::string GetWindowsUserNameUpper();  // locale upper case
// The screen's pixels per inch divided by 96: 1 on this server.
double GetScreenDPIFactor();
// Opaque ARGB ($FF in the top byte) to the Windows colour order: the top byte plus one
// (wrapping), red and blue swapped ($FF0000FF gives $00FF0000).
std::uint32_t ARGBToWinColor(std::uint32_t Color);
// No window messages on this server: returns at once.
void ProcessPendingMessages();

// The busy cursor is a nesting counter; the screen cursor it would show is kept for callers
// that ask (crBusyCursor while the counter is above 0 after a BeginBusyCursor).
constexpr std::int32_t crDefaultCursor = 0;
constexpr std::int32_t crBusyCursor = 3426;
void BeginBusyCursor();
void EndBusyCursor();
std::int32_t BusyCursorCount();
std::int32_t ScreenCursor();

// PCRE searches, case-sensitive, under the match and depth limits of RegexSearch.h; a
// pattern that does not compile finds nothing.
std::string RegExFirstMatch(std::string_view Subject, std::string_view Pattern);
// Clears List first when ClearList; appends every match in order; true when there was one.
bool RegExAllMatches(std::string_view Subject, std::string_view Pattern, TStringList& List, bool ClearList);

// No program associations on this server: false.
bool HasAssociatedApplication(std::string_view Ext);
// Opening a file with its program needs a desktop: does nothing and returns false.
bool ShellOpenFile(std::string_view FileName);
// Empty for an empty or unknown extension. The system's file-type table (/etc/mime.types)
// tells which extensions are known; it holds no descriptions, so a known one gives the
// extension as given without its "." + "-" + message 2523 ("PDF-File").
std::string GetFileTypeDescription(std::string_view Ext);

// Bytes allocated by the memory manager (in use, small and large blocks).
std::uint64_t MemoryUsed();
// Bytes the process can still allocate: the system's available memory, lowered to what the
// control group's limit leaves; at least 1 (callers divide by it).
std::uint64_t MemoryAvailable();

// The position (from 1) of DefaultButton among the shown buttons (0..11 counted in button
// order up to and including it); 1 when it is not shown.
int DefaultButtonPosition(TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton);

// Modal message dialogs. Each returns 0 at once on this server, which has no screen; the
// ...ByIDFmt forms still format their text first (a format error raises EConvertError).
TModalResult ShowMessageDialogText(std::string_view Text, std::string_view Caption, TMsgDlgType DlgType);
TModalResult ShowMessageDialogByID(std::uint16_t TextID, std::uint16_t CaptionID, TMsgDlgType DlgType);
TModalResult ShowMessageDialogByIDFmt(std::uint16_t TextID, std::span<const FormatArg> Args, std::uint16_t CaptionID,
                                      TMsgDlgType DlgType);
TModalResult ShowMessageDialogByIDFmt(std::uint16_t TextID, std::initializer_list<FormatArg> Args,
                                      std::uint16_t CaptionID, TMsgDlgType DlgType);
TModalResult AskMessageDialogText(std::string_view Text, std::string_view Caption, TMsgDlgButtons Buttons,
                                  TMsgDlgBtn DefaultButton, TMsgDlgType DlgType);
TModalResult AskMessageDialogByID(std::uint16_t TextID, std::uint16_t CaptionID, TMsgDlgButtons Buttons,
                                  TMsgDlgBtn DefaultButton, TMsgDlgType DlgType);
TModalResult AskMessageDialogByIDFmt(std::uint16_t TextID, std::span<const FormatArg> Args, std::uint16_t CaptionID,
                                     TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton, TMsgDlgType DlgType);
TModalResult AskMessageDialogByIDFmt(std::uint16_t TextID, std::initializer_list<FormatArg> Args,
                                     std::uint16_t CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                     TMsgDlgType DlgType);
TModalResult AskMessageDialogTextAt(std::string_view Text, std::string_view Caption, TMsgDlgButtons Buttons,
                                    TMsgDlgBtn DefaultButton, TPoint32 Point, TMsgDlgType DlgType,
                                    std::uint8_t Mode);
TModalResult AskMessageDialogByIDFmtAt(std::uint16_t TextID, std::span<const FormatArg> Args,
                                       std::uint16_t CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                       TPoint32 Point, TMsgDlgType DlgType, std::uint8_t Mode);
TModalResult AskMessageDialogByIDFmtAt(std::uint16_t TextID, std::initializer_list<FormatArg> Args,
                                       std::uint16_t CaptionID, TMsgDlgButtons Buttons, TMsgDlgBtn DefaultButton,
                                       TPoint32 Point, TMsgDlgType DlgType, std::uint8_t Mode);

}  // namespace varnik
