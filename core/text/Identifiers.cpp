// GUID texts, typed IDs, time-stamp IDs, version texts and the small codes.
#include "core/text/Identifiers.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <mutex>

#include "core/text/CharClasses.h"
#include "core/util/VarnikError.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {

// IntToBase35Reversed indexes this with remainders 0 to 34, so the IDs use "0" to "Y" and never
// "Z".
constexpr std::string_view kBase35Digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kTimeStampIDLength = 10;
// 01.01.2000 00:00 as milliseconds after 01.01.1970 00:00.
constexpr std::int64_t kMillisecondsTo2000 = 10957LL * 86400000LL;

// Takes the 36 characters without braces: hex digits of either case in groups of 8, 4, 4, 4 and
// 12, with dashes at exactly the four positions between them.
bool IsGuidBody(std::string_view s) {
  if (s.size() != 36) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? s[i] != '-' : !IsAsciiHexDigit(s[i])) return false;
  }
  return true;
}

// A whole number as the platform's integer reader takes it.
bool ReadWholeNumber(std::string_view s, std::int32_t& value) {
  // TextToIntOrZero returns nothing but a number, so the text is checked first to tell a real 0
  // from an unreadable text. On false, value stays as it was.
  if (!IsIntegerText(s)) return false;
  value = TextToIntOrZero(s);
  return true;
}

// The local wall-clock time as milliseconds after 01.01.1970 00:00.
std::int64_t LocalMillisecondsSince1970() {
  const auto now = std::chrono::system_clock::now();
  const std::int64_t utcMs =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local {};
  // The zone's offset includes daylight saving time. If the local time cannot be found, the offset
  // is 0 and the result is UTC.
  const long offset = ::localtime_r(&seconds, &local) != nullptr ? local.tm_gmtoff : 0;
  return utcMs + static_cast<std::int64_t>(offset) * 1000;
}

// Munsell hue codes in search order: two-letter codes first, so "YR" is not read as "Y".
constexpr std::u32string_view kMunsellHues[] = {U"YR", U"GY", U"BG", U"PB", U"RP",
                                                U"Y",  U"G",  U"B",  U"P",  U"R"};

// Reads the full chromatic shape from the left: hue step, hue, value, ".", chroma.
bool IsCompleteChromatic(std::u32string_view s, std::u32string_view hue) {
  std::size_t pos = 0;
  auto digitAt = [&](std::size_t at) { return at < s.size() && IsAsciiDigit(s[at]); };
  // substr accepts a start equal to the size and gives an empty text. pos never gets beyond that,
  // because it advances only over characters already matched.
  auto halfStepAt = [&](std::size_t at) { return s.substr(at, 2) == U".5"; };
  if (!digitAt(pos)) return false;
  ++pos;
  if (pos < s.size() && s[pos] == U'0') ++pos;
  if (halfStepAt(pos)) pos += 2;
  if (s.substr(pos, hue.size()) != hue) return false;
  pos += hue.size();
  if (!digitAt(pos)) return false;
  ++pos;
  if (pos >= s.size() || s[pos] != U'.') return false;
  ++pos;
  if (!digitAt(pos)) return false;
  // A "5" followed by "." and a digit is the half step of the value, and that digit is the chroma:
  // "10YR4.5.3" has value 4.5 and chroma 3. In "10YR4.5" nothing follows, so 5 is the chroma.
  if (s[pos++] == U'5' && pos < s.size() && s[pos] == U'.' && digitAt(pos + 1)) pos += 2;
  if (halfStepAt(pos)) pos += 2;
  // Characters left over make the code incomplete, even when everything before them fits.
  return pos == s.size();
}

}  // namespace

// ---- GUIDs and typed identifiers ----

std::string NewGUIDString() {
  std::uint8_t bytes[16];
  std::size_t filled = 0;
  while (filled < sizeof bytes) {
    // getrandom may deliver fewer bytes than asked for or be interrupted by a signal, so the loop
    // goes on until all 16 are there. The EINTR test must come before the general error test,
    // which throws.
    const ssize_t got = ::getrandom(bytes + filled, sizeof bytes - filled, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) throw EVarnikError::CreateStr("Error creating GUID");
    filled += static_cast<std::size_t>(got);
  }
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the standard variant
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "{";
  for (std::size_t i = 0; i < sizeof bytes; ++i) {
    // A dash before bytes 4, 6, 8 and 10 gives the 8-4-4-4-12 grouping that IsGuidBody checks.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0F];
  }
  return text + "}";
}

// Braces must be there on both sides or not at all; a single one changes the length and fails in
// IsGuidBody.
bool IsGUIDText(std::string_view S) {
  if (S.size() == 38 && S.front() == '{' && S.back() == '}') return IsGuidBody(S.substr(1, 36));
  return IsGuidBody(S);
}

// GetIDTypeCode and SplitPrefixAndNumber read this layout by position, so it fits them only with a
// Prefix of 6 characters and a Number of at most 4 digits: "ABCDEF", 42, "XYZ" and 1 give
// "ABCDEF0042XYZ001".
std::string BuildTypedID(std::string_view Prefix, std::int32_t Number, std::string_view TypeCode,
                         std::int32_t Counter) {
  return std::string(Prefix) + IntToStrZeroPad(Number, 4) + CharSubstr(TypeCode, 0, 3) +
         IntToStrZeroPad(Counter, 3);
}

std::string GetIDTypeCode(std::string_view ID) { return CharSubstr(ID, 10, 3); }

// Prefix and Number are overwritten even when the result is false. A number of 0 counts as
// failure, so "ABCDEF0000" is refused.
bool SplitPrefixAndNumber(std::string_view ID, std::string& Prefix, std::int32_t& Number) {
  Prefix = CharSubstr(ID, 0, 6);
  Number = 0;
  if (CharLength(Prefix) != 6) return false;
  return ReadWholeNumber(CharSubstr(ID, 6, 4), Number) && Number != 0;
}

// -1 stands for every ID that SplitPrefixAndNumber refuses, including one whose number is 0.
std::int32_t GetIDNumber(std::string_view ID) {
  std::string prefix;
  std::int32_t number = 0;
  return SplitPrefixAndNumber(ID, prefix, number) ? number : -1;
}

// ---- Time-stamp identifiers ----

std::string IntToBase35Reversed(std::int64_t N) {
  // The lowest digit comes first: 71 is 2 * 35 + 1 and gives "12". Zero and negative numbers give
  // an empty text.
  std::string digits;
  while (N > 0) {
    digits += kBase35Digits[static_cast<std::size_t>(N % 35)];
    N /= 35;
  }
  return digits;
}

std::string NewTimeStampID() {
  std::string id = IntToBase35Reversed(LocalMillisecondsSince1970() - kMillisecondsTo2000);
  // With the lowest digit first, zeros added at the end are leading zeros and leave the number
  // unchanged. Ten digits hold 35^10 milliseconds, more than 80000 years, so nothing is cut off. A
  // clock before 2000 gives ten zeros.
  id.resize(kTimeStampIDLength, '0');
  return id;
}

// Repeats until the millisecond has moved on from the one in Last, so a second call within the
// same millisecond waits. Only Last is compared, so the caller must pass the same string each
// time.
std::string NewUniqueTimeStampID(std::string& Last) {
  std::string id;
  do {
    ProcessPendingMessages();
    id = NewTimeStampID();
  } while (id == Last);
  Last = id;
  return id;
}

std::string NewAutoCharID() {
  // All callers in the process share last; the lock makes comparing and replacing it one step, so
  // two threads cannot both take the same new ID.
  static std::mutex lock;
  static std::string last;
  const std::lock_guard<std::mutex> guard(lock);
  return NewUniqueTimeStampID(last);
}

// ---- Versions ----

// "2", "2.1" and "2.1.7" are versions; "2.", ".1" and "1.2.3.4" are not (an empty part is no
// number, and a third "." leaves "3.4" as the release part).
bool SplitVersionNumbers(std::string_view S, std::int32_t& Major, std::int32_t& Minor, std::int32_t& Release) {
  // Parts read before a failure keep their values: "2." returns false with Major 2.
  Major = Minor = Release = 0;
  if (S.empty()) return false;
  const std::size_t dot = S.find('.');
  if (!ReadWholeNumber(S.substr(0, dot), Major)) return false;
  if (dot == std::string_view::npos) return true;
  const std::string_view rest = S.substr(dot + 1);
  const std::size_t secondDot = rest.find('.');
  if (!ReadWholeNumber(rest.substr(0, secondDot), Minor)) return false;
  return secondDot == std::string_view::npos || ReadWholeNumber(rest.substr(secondDot + 1), Release);
}

// Returns 0 when A is lower, 1 when equal, 2 when A is higher and 3 when either text is no
// version. Missing parts count as 0, so "2.1" equals "2.1.0". Without AllParts only the major
// numbers are compared.
int CompareVersionText(std::string_view A, std::string_view B, bool AllParts) {
  std::int32_t a[3];
  std::int32_t b[3];
  if (!SplitVersionNumbers(A, a[0], a[1], a[2]) || !SplitVersionNumbers(B, b[0], b[1], b[2])) return 3;
  const int parts = AllParts ? 3 : 1;
  for (int i = 0; i < parts; ++i) {
    if (a[i] < b[i]) return 0;
    if (a[i] > b[i]) return 2;
  }
  return 1;
}

// Unlike CompareVersionText this gives -1, 0 or 1 and takes any number of parts. Parts compare as
// numbers, so "1.10" is above "1.9"; a part that B lacks counts as 0.
int CompareDottedNumbers(std::string_view A, std::string_view B) {
  TStringList partsA;
  TStringList partsB;
  SplitAtChar(A, U'.', partsA, true, true);
  SplitAtChar(B, U'.', partsB, true, true);
  for (int i = 0; i < partsA.Count(); ++i) {
    const std::int32_t a = TextToIntOrZero(partsA[i]);
    const std::int32_t b = i < partsB.Count() ? TextToIntOrZero(partsB[i]) : 0;
    if (a != b) return a < b ? -1 : 1;
  }
  return 0;
}

// ---- Small codes ----

bool IsLocalHostAddress(std::string_view S) {
  return SameTextAscii(S, "127.0.0.1") || SameTextAscii(S, "::1") || SameTextAscii(S, "0:0:0:0:0:0:0:1");
}

std::string MimeTypeFromFileExt(std::string_view FileName) {
  const std::string ext = ExtractFileExtNoDot(FileName);
  if (SameTextAscii(ext, "PNG") || SameTextAscii(ext, "JPG")) return "image/" + ext;
  if (SameTextAscii(ext, "JS")) return "text/javascript";
  if (SameTextAscii(ext, "SVG")) return "image/svg+xml";
  if (SameTextAscii(ext, "MAP")) return "text/json";
  if (SameTextAscii(ext, "ICO")) return "image/x-icon";
  return "text/" + ext;
}

std::string ColorToHtmlHex(std::uint32_t Color) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "#";
  // The lowest byte is written first and the top byte is ignored: 0x00FF8040 gives "#4080FF".
  for (int shift = 0; shift <= 16; shift += 8) {
    const unsigned byte = (Color >> shift) & 0xFF;
    text += kHex[byte >> 4];
    text += kHex[byte & 0x0F];
  }
  return text;
}

// The result says that S looks like a color code, Complete that its whole shape fits: "N5" and
// "N5.5" are complete, while "N5." returns true with Complete false.
bool IsMunsellColorCode(std::string_view S, bool& Complete) {
  Complete = false;
  const std::u32string s = Utf8ToU32(S);
  if (s.size() < 2) return false;
  if (s[0] == U'N' && IsAsciiDigit(s[1])) {
    Complete = s.size() == 2 || std::u32string_view(s).substr(2) == U".5";
    return true;
  }
  if (!IsAsciiDigit(s.front()) || !IsAsciiDigit(s.back())) return false;
  // The first hue found decides, which is why the order of kMunsellHues matters: "10YR4.3" must
  // match "YR" before "Y" or "R" is tried.
  for (const std::u32string_view hue : kMunsellHues) {
    if (s.find(hue) == std::u32string::npos) continue;
    Complete = IsCompleteChromatic(s, hue);
    return true;
  }
  return false;
}

std::string SplitTrailingDigit(std::string_view S, int MinDigit, int MaxDigit, int& Digit) {
  Digit = 0;
  const std::u32string s = Utf8ToU32(S);
  if (s.size() < 2) return std::string(S);
  const char32_t last = s.back();
  const char32_t before = s[s.size() - 2];
  // Only a single digit after something other than a digit, "." or ":" is split off. With the
  // range 1 to 5, "Ab3" gives "Ab" and 3, while "Ab13", "A.3" and "Ab7" come back whole with Digit
  // 0.
  if (!IsAsciiDigit(last) || IsAsciiDigit(before) || before == U'.' || before == U':') return std::string(S);
  const int value = static_cast<int>(last - U'0');
  if (value < MinDigit || value > MaxDigit) return std::string(S);
  Digit = value;
  return U32ToUtf8(std::u32string_view(s).substr(0, s.size() - 1));
}

std::int32_t GroundWaterSymbolWidth(std::int32_t DrawKind) { return DrawKind == 2 ? 30 : 15; }

std::int32_t GroundWaterSymbolHeight(std::int32_t DrawKind) { return DrawKind == 2 ? 20 : 30; }

}  // namespace varnik
