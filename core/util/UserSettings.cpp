// The per-user settings file: parsing, writing and the locked read-modify-write cycle.
// Stored form: "[Key\Path]" headers, then one "Name=<type>:<payload>" line per value with the
// types s (escaped UTF-8 text), d (decimal 32-bit) and b (hex bytes).
#include "core/util/UserSettings.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "core/text/StringSearch.h"
#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// --- Escapes -------------------------------------------------------------------------------

// Texts keep one line each: backslash, LF and CR are escaped. Names also escape "=" (it ends
// the name) and a leading "[", ";" or "#" (a header or comment line otherwise).
std::string Escape(std::string_view text, bool isName) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        // The "[", ";" and "#" matter only at position 0, where Parse looks for headers and
        // comments. The name "a=b" is stored as "a\=b" and "#x" as "\#x"; Unescape gives both
        // back.
        if (isName && (ch == '=' || (i == 0 && (ch == '[' || ch == ';' || ch == '#')))) out += '\\';
        out += ch;
    }
  }
  return out;
}

// "\n" and "\r" are line breaks, a backslash before any other character keeps that
// character; a lone backslash at the end makes the line malformed.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps from the backslash to the character it protects. "a\" ends here with false, and out
    // then holds only the part read so far.
    if (++i == text.size()) return false;
    out += text[i] == 'n' ? '\n' : text[i] == 'r' ? '\r' : text[i];
  }
  return true;
}

// Position of the first "=" that is not escaped, npos when there is none.
std::size_t FindNameEnd(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Jumps over the escaped character too, so an escaped "=" is not taken for the end: "a\=b=s:x"
    // gives 4, not 2.
    if (line[i] == '\\') ++i;
    else if (line[i] == '=') return i;
  }
  return std::string_view::npos;
}

// --- Payloads ------------------------------------------------------------------------------

constexpr char kHexDigits[] = "0123456789abcdef";

// Two lower-case digits per byte, high half first: 31 gives "1f". No bytes give an empty payload,
// which ParseHexBytes reads back as no bytes.
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out += kHexDigits[b >> 4];
    out += kHexDigits[b & 15];
  }
  return out;
}

// Either case is read, though HexBytes writes lower case only; -1 marks any other character.
int HexDigitValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// On false, bytes may be partly filled; ParseValueLine passes the false on and Parse then drops
// the whole value.
bool ParseHexBytes(std::string_view text, std::vector<std::uint8_t>& bytes) {
  if (text.size() % 2 != 0) return false;
  bytes.resize(text.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int hi = HexDigitValue(text[2 * i]);
    const int lo = HexDigitValue(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return true;
}

// A DWORD: written signed, read back also in its unsigned spelling.
bool ParseDword(std::string_view text, std::int32_t& value) {
  // 64 bits wide, so that the signed and the unsigned spelling both fit before the range check.
  std::int64_t wide = 0;
  if (!TryParseInt64(text, wide)) return false;
  if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::uint32_t>::max()) {
    return false;
  }
  // Keeps the 32 bits and reads them as signed: "4294967295" and "-1" both give -1, and
  // AppendValueLine writes "-1" for either.
  value = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
  return true;
}

// Splits "Port=d:80" into the name "Port", the type "d" and the payload "80". Use name and value
// only after true: a false result can leave them half set.
bool ParseValueLine(std::string_view line, std::string& name, TSettingValue& value) {
  const std::size_t nameEnd = FindNameEnd(line);
  if (nameEnd == std::string_view::npos || !Unescape(line.substr(0, nameEnd), name)) return false;
  const std::string_view typed = line.substr(nameEnd + 1);
  // The length test must come first, as typed may be empty. "X=s:" passes with an empty payload
  // and is a valid empty text.
  if (typed.size() < 2 || typed[1] != ':') return false;
  const std::string_view payload = typed.substr(2);
  switch (typed[0]) {
    case 's':
      value.Kind = TSettingKind::Text;
      return Unescape(payload, value.Text);
    case 'd':
      value.Kind = TSettingKind::Integer;
      return ParseDword(payload, value.Integer);
    case 'b':
      value.Kind = TSettingKind::Binary;
      return ParseHexBytes(payload, value.Bytes);
    default:
      return false;
  }
}

// The counterpart of ParseValueLine: a new kind needs its letter in both, or the saved value is
// skipped at the next load.
void AppendValueLine(std::string& out, const std::string& name, const TSettingValue& value) {
  out += Escape(name, true);
  switch (value.Kind) {
    case TSettingKind::Text:
      out += "=s:";
      out += Escape(value.Text, false);
      break;
    case TSettingKind::Integer: {
      // The longest value, "-2147483648", takes 11 characters, so to_chars cannot run out of room.
      // It writes no terminating zero; the length comes from result.ptr.
      char digits[16];
      const auto result = std::to_chars(digits, digits + sizeof digits, value.Integer);
      out += "=d:";
      out.append(digits, result.ptr);
      break;
    }
    case TSettingKind::Binary:
      out += "=b:";
      out += HexBytes(value.Bytes);
      break;
  }
  // The only raw line break of the line, as Escape has replaced those in the name and the text.
  out += '\n';
}

// Whether path is parent itself or lies below it; both upper-cased and normalized.
bool IsAtOrBelow(std::string_view path, std::string_view parent) {
  // The empty path is the root: EraseSection with it removes every section, and SectionExists is
  // true as soon as one section is stored.
  if (parent.empty()) return true;
  if (!path.starts_with(parent)) return false;
  // The prefix must end at a separator: "SOFTWARE\AB" starts with "SOFTWARE\A" but is not below
  // it. The size test first keeps the index in range.
  return path.size() == parent.size() || path[parent.size()] == '\\';
}

// --- Files ---------------------------------------------------------------------------------

std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // The strings of entry lie in this buffer, so pw_dir must be copied into the returned string
  // before the buffer goes. An account without an entry, or one too long for the buffer, gives an
  // empty result.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr) {
    return found->pw_dir;
  }
  return {};
}

// Values never go into these texts: settings may hold secrets.
[[noreturn]] void RaiseSettingsError(std::string_view what, const std::string& fileName, std::string_view reason) {
  // Builds: what "fileName": reason.
  std::string text(what);
  text += " \"";
  text += fileName;
  text += "\": ";
  text += reason;
  throw EVarnikError::CreateStr(std::move(text), EC_IOError);
}

[[noreturn]] void RaiseSettingsError(std::string_view what, const std::string& fileName, int error) {
  RaiseSettingsError(what, fileName, std::generic_category().message(error));
}

}  // namespace

// --- TSettingValue -------------------------------------------------------------------------

TSettingValue TSettingValue::OfText(std::string_view text) {
  TSettingValue value;
  value.Text = text;
  return value;
}

TSettingValue TSettingValue::OfInteger(std::int32_t integer) {
  // The fields of the other kinds keep their defaults, which matters because operator== compares
  // all fields, not just the one Kind selects.
  TSettingValue value;
  value.Kind = TSettingKind::Integer;
  value.Integer = integer;
  return value;
}

TSettingValue TSettingValue::OfBytes(std::vector<std::uint8_t> bytes) {
  TSettingValue value;
  value.Kind = TSettingKind::Binary;
  value.Bytes = std::move(bytes);
  return value;
}

std::string NormalizeSettingsPath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  std::size_t start = 0;
  // "<=" lets the empty path through once; after the last part start is size + 1, which ends the
  // loop. "\A\\B\" gives "A\B", and a path of backslashes alone gives an empty one.
  while (start <= path.size()) {
    std::size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) {
      if (!out.empty()) out += '\\';
      out.append(path.substr(start, end - start));
    }
    start = end + 1;
  }
  return out;
}

// --- TUserSettings -------------------------------------------------------------------------

TUserSettings TUserSettings::Parse(std::string_view text) {
  TUserSettings store;
  // A UTF-8 byte order mark would hide the "[" of a header on the first line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Points into store.FSections, which may move when a section is added. That is sound because the
  // only call here that adds one also sets current anew.
  TSection* current = nullptr;
  std::string name;
  while (!text.empty()) {
    std::size_t lineEnd = text.find('\n');
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string_view line = text.substr(0, lineEnd);
    // A last line without "\n" has lineEnd equal to the size; the minimum keeps remove_prefix
    // within the text.
    text.remove_prefix(std::min(lineEnd + 1, text.size()));
    // Accepts CR LF line ends. A CR that belongs to a text is stored as "\r" and is not touched
    // here.
    if (line.ends_with('\r')) line.remove_suffix(1);
    // Comment and blank lines are not kept in the store, so the next save writes the file without
    // them.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[') {
      // A broken header also drops its values: they must not land in the previous section.
      current = nullptr;
      // Only the last "]" closes the header, so "[A]B]" is the path "A]B".
      if (line.size() >= 2 && line.back() == ']') {
        const std::string path = NormalizeSettingsPath(line.substr(1, line.size() - 2));
        // A repeated header, in any ASCII case, continues the section already there. "[]" leaves
        // current null and its values are dropped.
        if (!path.empty()) current = &store.ObtainSection(path);
      }
      continue;
    }
    TSettingValue value;
    // When a name occurs twice in a section, the later line wins but stays at the first one's
    // place.
    if (current != nullptr && ParseValueLine(line, name, value)) PutValue(*current, name, std::move(value));
  }
  return store;
}

// Sections and values go out in the order they were added, so a load and save keeps the file's
// order. A section without values is still written as its header. Paths are written unescaped,
// hence the PathsStorable check before saving.
std::string TUserSettings::Serialize() const {
  std::string out;
  for (const TSection& section : FSections) {
    if (!out.empty()) out += '\n';
    out += '[';
    out += section.Path;
    out += "]\n";
    for (const auto& [name, value] : section.Values) AppendValueLine(out, name, value);
  }
  return out;
}

// Expects a path from NormalizeSettingsPath. The pointer holds only until sections are added or
// erased.
const TUserSettings::TSection* TUserSettings::FindSection(std::string_view normalizedPath) const {
  const auto found = FSectionIndex.find(UpperCaseAscii(normalizedPath));
  return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

TUserSettings::TSection& TUserSettings::ObtainSection(std::string_view normalizedPath) {
  // The size taken before push_back is the new section's position. An existing key leaves index
  // and spelling alone. The returned reference may dangle once another section is added.
  const auto [position, added] = FSectionIndex.try_emplace(UpperCaseAscii(normalizedPath), FSections.size());
  if (added) FSections.push_back(TSection{std::string(normalizedPath), {}, {}});
  return FSections[position->second];
}

void TUserSettings::PutValue(TSection& section, std::string_view name, TSettingValue value) {
  const auto [position, added] = section.ValueIndex.try_emplace(UpperCaseAscii(name), section.Values.size());
  if (added) section.Values.emplace_back(std::string(name), std::move(value));
  else section.Values[position->second].second = std::move(value);
}

// The result points into the store: copy the value before changing the store.
const TSettingValue* TUserSettings::Find(std::string_view section, std::string_view name) const {
  const TSection* found = FindSection(NormalizeSettingsPath(section));
  if (found == nullptr) return nullptr;
  const auto value = found->ValueIndex.find(UpperCaseAscii(name));
  return value == found->ValueIndex.end() ? nullptr : &found->Values[value->second].second;
}

bool TUserSettings::SectionExists(std::string_view section) const {
  const std::string path = NormalizeSettingsPath(section);
  if (FindSection(path) != nullptr) return true;
  const std::string upper = UpperCaseAscii(path);
  // Parents have no entry of their own: with only "[A\B]" stored, "A" is found by this scan. The
  // index keys are already upper case, as IsAtOrBelow needs.
  for (const auto& entry : FSectionIndex) {
    if (IsAtOrBelow(entry.first, upper)) return true;
  }
  return false;
}

void TUserSettings::SetValue(std::string_view section, std::string_view name, TSettingValue value) {
  PutValue(ObtainSection(NormalizeSettingsPath(section)), name, std::move(value));
}

void TUserSettings::EraseSection(std::string_view section) {
  const std::string upper = UpperCaseAscii(NormalizeSettingsPath(section));
  std::erase_if(FSections, [&](const TSection& s) { return IsAtOrBelow(UpperCaseAscii(s.Path), upper); });
  // Erasing shifts the later sections, so every position is built anew: with A, A\B and C stored,
  // erasing A moves C from 2 to 0. Each ValueIndex stays right, as it counts within its own
  // section.
  FSectionIndex.clear();
  for (std::size_t i = 0; i < FSections.size(); ++i) FSectionIndex.emplace(UpperCaseAscii(FSections[i].Path), i);
}

bool TUserSettings::PathsStorable() const {
  for (const TSection& section : FSections) {
    if (section.Path.find_first_of("\r\n") != std::string::npos) return false;
  }
  return true;
}

// --- The file ------------------------------------------------------------------------------

std::string UserSettingsFileName() {
  if (const char* file = std::getenv("VARNIK_SETTINGS_FILE"); file != nullptr && *file != '\0') return file;
  std::string base;
  // The XDG rules ignore a relative XDG_CONFIG_HOME.
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    base = config;
  } else {
    // Without a home folder the name is empty: LoadUserSettings then gives an empty store,
    // ModifyUserSettings raises.
    const std::string home = HomeFolder();
    if (home.empty()) return {};
    base = home + "/.config";
  }
  return base + "/Varnik-System/settings.ini";
}

TUserSettings LoadUserSettings(const std::string& fileName) {
  if (fileName.empty()) return {};
  std::string content;
  try {
    content = ReadWholeFile(fileName);
  } catch (const std::system_error&) {
    return {};  // a missing or unreadable file reads as an empty one
  }
  return TUserSettings::Parse(content);
}

// Reading, Change and writing all happen under one lock, so no other writer's update is lost.
// Change must not call ModifyUserSettings for the same file: flock through a second open blocks
// even within one process, and it would wait for itself. If Change throws, nothing is written.
void ModifyUserSettings(const std::string& fileName, const std::function<void(TUserSettings&)>& Change) {
  if (fileName.empty()) {
    throw EVarnikError::CreateStr("Cannot locate the per-user settings file: no home folder is known", EC_IOError);
  }
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  // A bare file name has no folder part and nothing to create.
  if (!folder.empty()) {
    if (const int error = CreatePrivateFolders(folder.string())) {
      RaiseSettingsError("Cannot create the folder of the settings file", fileName, error);
    }
  }
  // The lock file is never removed: a removed lock file lets two writers lock different files.
  const std::string lockName = fileName + ".lock";
  // A separate file is locked because saving replaces the settings file itself, and a lock on the
  // replaced file would not hold back the next writer. O_CLOEXEC keeps started programs from
  // inheriting the descriptor and with it the lock.
  TFileDescriptor lock(::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
  if (lock.Get() < 0) RaiseSettingsError("Cannot open the lock file of the settings file", fileName, errno);
  // Waits until the other writer is done; a signal may interrupt the wait, which is then resumed.
  while (::flock(lock.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) RaiseSettingsError("Cannot lock the settings file", fileName, errno);
  }
  std::string content;
  try {
    // Must follow the lock: content read earlier could already be outdated. A missing file leaves
    // content empty, so the first change creates it.
    content = ReadWholeFile(fileName);
  } catch (const std::system_error& error) {
    // Saving over a file that could not be read would drop all its settings.
    if (error.code() != std::errc::no_such_file_or_directory) {
      RaiseSettingsError("Cannot read the settings file", fileName, error.code().value());
    }
  }
  TUserSettings store = TUserSettings::Parse(content);
  Change(store);
  // Checked before the old file is touched. A path with a line break would be split into a broken
  // header, and Parse would drop its values.
  if (!store.PathsStorable()) {
    RaiseSettingsError("Cannot write the settings file", fileName, "a key path holds a line break");
  }
  const std::string text = store.Serialize();
  try {
    WriteFileAtomically(fileName, text, 0600);
  } catch (const std::system_error& error) {
    RaiseSettingsError("Cannot write the settings file", fileName, error.code().value());
  }
}

}  // namespace varnik
