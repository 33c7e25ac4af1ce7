// The ini base classes: parsing and rewriting ini texts, the file's encoding, and the
// on-disk and in-memory ini files.
#include "core/util/IniFile.h"

#include <cerrno>
#include <charconv>
#include <mutex>
#include <system_error>

#include "core/text/CodePage.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextLists.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// Turns the bytes of an ini file into sections that can be searched and changed, and back into
// bytes. DecodeIniBytes detects the encoding, Parse fills TIniSections, and Text with
// EncodeIniText goes the other way, using the detected encoding. TIniFile runs this path on each
// call and keeps no content between calls, working in file form so untouched lines survive.
// TMemIniFile runs it once in its constructor, then works on FSections in memory form until
// UpdateFile writes the result.
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// A "[Name]" line: true with the trimmed name between the brackets.
bool IsSectionHeader(std::string_view line, std::string& name) {
  // Text behind the first "]" does not count: "[ Main ] x" gives "Main", and "[]" gives an empty
  // name. On false, name keeps its old content.
  const std::string trimmed = Trim(line);
  if (!trimmed.starts_with('[')) return false;
  const std::size_t close = trimmed.find(']');
  if (close == std::string::npos) return false;
  name = Trim(std::string_view(trimmed).substr(1, close - 1));
  return true;
}

// Comments (";") and blank lines are no entries.
bool IsEntryLine(std::string_view line) {
  // A line without "=" passes here too; callers that need a name sort it out through SplitEntry.
  const std::string trimmed = Trim(line);
  return !trimmed.empty() && trimmed[0] != ';';
}

// Name and value of an entry line; false for a line without "=".
bool SplitEntry(std::string_view line, std::string& name, std::string& value) {
  // The first "=" splits, so a value may contain more of them: "a = b=c" gives "a" and "b=c".
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  name = Trim(line.substr(0, equals));
  value = Trim(line.substr(equals + 1));
  return true;
}

std::string NormalizedEntry(std::string_view line) {
  std::string name;
  std::string value;
  if (!SplitEntry(line, name, value)) return Trim(line);
  return name + "=" + value;
}

}  // namespace

void TIniSections::Clear() {
  FPreamble.clear();
  FSections.clear();
}

// The form decides what is kept. For "[A]", "x=1", "[A]", "y=2", the file form stores two
// sections, the memory form one section with both entries.
void TIniSections::Parse(std::string_view text) {
  Clear();
  TStringList lines;
  lines.SetText(text);
  TSection* current = nullptr;
  for (const std::string& line : lines) {
    std::string name;
    if (IsSectionHeader(line, name)) {
      // In file form a repeated header opens its own section, so that Text can write it back at
      // its old place.
      current = FFileForm ? nullptr : Find(name);
      if (current == nullptr) {
        FSections.push_back({name, FFileForm ? line : "[" + name + "]", {}});
        // The push may move the whole vector, so current is taken anew and no older section
        // pointer may be used after it.
        current = &FSections.back();
      }
    } else if (FFileForm) {
      (current != nullptr ? current->Lines : FPreamble).push_back(line);
    } else if (current != nullptr && IsEntryLine(line)) {
      // In memory form, entries above the first header belong to no section and are dropped.
      current->Lines.push_back(NormalizedEntry(line));
    }
  }
}

// The last line gets a line break as well, whether or not the parsed text ended with one.
std::string TIniSections::Text(std::string_view lineBreak) const {
  std::string text;
  const auto addLine = [&](std::string_view line) {
    text += line;
    text += lineBreak;
  };
  for (const std::string& line : FPreamble) addLine(line);
  for (const TSection& section : FSections) {
    addLine(section.HeaderLine);
    for (const std::string& line : section.Lines) addLine(line);
    if (!FFileForm) addLine("");
  }
  return text;
}

// The pointer leads into FSections and holds only until a section is added or erased.
TIniSections::TSection* TIniSections::Find(std::string_view section) {
  for (TSection& candidate : FSections)
    if (SameTextLocale(candidate.Name, section)) return &candidate;
  return nullptr;
}

const TIniSections::TSection* TIniSections::Find(std::string_view section) const {
  return const_cast<TIniSections*>(this)->Find(section);
}

bool TIniSections::SectionExists(std::string_view section) const { return Find(section) != nullptr; }

// An entry such as "Name=" is found with an empty value and returns true, so ReadString then gives
// the empty text and not its Default.
bool TIniSections::FindValue(std::string_view section, std::string_view name, std::string& value) const {
  const TSection* found = Find(section);
  if (found == nullptr) return false;
  std::string entryName;
  for (const std::string& line : found->Lines)
    if (IsEntryLine(line) && SplitEntry(line, entryName, value) && SameTextLocale(entryName, name)) return true;
  // The search uses value as its work buffer, so entries that did not match may have left their
  // text in it.
  value.clear();
  return false;
}

void TIniSections::SectionNames(TStringList& names) const {
  names.Clear();
  for (const TSection& section : FSections) names.Add(section.Name);
}

// Lines without "=" or with nothing before it are left out; a name that occurs twice is listed
// twice.
void TIniSections::EntryNames(std::string_view section, TStringList& names) const {
  names.Clear();
  const TSection* found = Find(section);
  if (found == nullptr) return;
  std::string name;
  std::string value;
  for (const std::string& line : found->Lines)
    if (IsEntryLine(line) && SplitEntry(line, name, value) && !name.empty()) names.Add(name);
}

void TIniSections::EntryLines(std::string_view section, TStringList& lines) const {
  lines.Clear();
  const TSection* found = Find(section);
  if (found == nullptr) return;
  for (const std::string& line : found->Lines)
    if (IsEntryLine(line)) lines.Add(NormalizedEntry(line));
}

// The value is stored as given, but blanks around it are lost on reading, because SplitEntry
// trims.
void TIniSections::SetValue(std::string_view section, std::string_view name, std::string_view value) {
  std::string line = Trim(name) + "=" + std::string(value);
  TSection* found = Find(section);
  if (found == nullptr) {
    const std::string sectionName(section);
    FSections.push_back({sectionName, "[" + sectionName + "]", {std::move(line)}});
    return;
  }
  std::string entryName;
  std::string entryValue;
  // Becomes the index behind the last line with text, comments included. The lines "a=1", ";
  // note", "" give 2, so a new entry lands between the comment and the blank line; a section of
  // blank lines only gives 0, directly below its header.
  std::size_t insertAt = 0;
  for (std::size_t i = 0; i < found->Lines.size(); ++i) {
    const std::string& existing = found->Lines[i];
    if (!Trim(existing).empty()) insertAt = i + 1;
    if (IsEntryLine(existing) && SplitEntry(existing, entryName, entryValue) && SameTextLocale(entryName, name)) {
      found->Lines[i] = std::move(line);
      return;
    }
  }
  // After the section's last line that is not blank: blank lines keep separating sections.
  found->Lines.insert(found->Lines.begin() + static_cast<std::ptrdiff_t>(insertAt), std::move(line));
}

// In file form the comments and blank lines stored below the header go with the section, while the
// preamble stays.
void TIniSections::EraseSection(std::string_view section) {
  std::erase_if(FSections, [&](const TSection& candidate) { return SameTextLocale(candidate.Name, section); });
}

void TIniSections::DeleteEntry(std::string_view section, std::string_view name) {
  TSection* found = Find(section);
  if (found == nullptr) return;
  std::string entryName;
  std::string entryValue;
  for (auto it = found->Lines.begin(); it != found->Lines.end(); ++it) {
    if (IsEntryLine(*it) && SplitEntry(*it, entryName, entryValue) && SameTextLocale(entryName, name)) {
      // Erasing invalidates the iterator, so the loop must end here.
      found->Lines.erase(it);
      return;
    }
  }
}

std::string DecodeIniBytes(std::string_view bytes, TIniEncoding& encoding) {
  // Tested first because the mark is itself valid UTF-8: the next test would accept it and leave
  // it in the text.
  if (bytes.starts_with(kUtf8Bom)) {
    encoding = TIniEncoding::Utf8WithBom;
    // The mark promises UTF-8; broken sequences behind it must not enter as raw bytes.
    return CleanUtf8(bytes.substr(kUtf8Bom.size()));
  }
  // Plain ASCII passes here, so such a file is written back as UTF-8 once a value with other
  // characters is stored.
  if (IsValidUtf8(bytes)) {
    encoding = TIniEncoding::Utf8;
    return std::string(bytes);
  }
  encoding = TIniEncoding::Windows1252;
  return AnsiToWide(bytes, kSystemAnsiCodePage);
}

std::string EncodeIniText(std::string_view text, TIniEncoding encoding) {
  switch (encoding) {
    case TIniEncoding::Utf8WithBom:
      return std::string(kUtf8Bom) + std::string(text);
    case TIniEncoding::Windows1252:
      return WideToAnsi(text, kSystemAnsiCodePage);
    case TIniEncoding::Utf8:
      break;
  }
  return std::string(text);
}

// --- TCustomIniFile ---

std::int32_t TCustomIniFile::ReadInteger(std::string_view Section, std::string_view Ident,
                                         std::int32_t Default) const {
  const std::string text = ReadString(Section, Ident, "");
  std::string_view digits = text;
  if (digits.starts_with('$'))
    digits.remove_prefix(1);
  else if (digits.starts_with("0x") || digits.starts_with("0X"))
    digits.remove_prefix(2);
  // A shorter text means that a prefix was removed. "$" alone leaves no digits and gives Default.
  if (digits.size() != text.size()) {
    // Parsed without sign so that eight digits cover all 32 bits: "$FFFFFFFF" becomes -1, while
    // "$100000000" overflows and gives Default. The end check refuses trailing characters, as in
    // "0x1G".
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return Default;
    return static_cast<std::int32_t>(value);
  }
  std::int32_t value = 0;
  return TryParseInt32(text, value) ? value : Default;
}

void TCustomIniFile::WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

// Any number but 0 counts as true; a text that is no number, such as "yes", gives Default.
bool TCustomIniFile::ReadBool(std::string_view Section, std::string_view Ident, bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(std::string_view Section, std::string_view Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

// Goes by the entry names alone, so an entry with an empty value exists.
bool TCustomIniFile::ValueExists(std::string_view Section, std::string_view Ident) const {
  TStringList names;
  ReadSection(Section, names);
  return names.IndexOf(Ident) >= 0;
}

// --- TIniFile ---

namespace {

// The file's bytes; empty when it does not exist.
std::string ReadIniBytes(const std::string& path) {
  try {
    return ReadWholeFile(path);
  } catch (const std::system_error& e) {
    // Only a missing file counts as empty. Other errors must pass through, or Modify would take an
    // unreadable file for an empty one and replace its content.
    if (e.code() == std::errc::no_such_file_or_directory) return {};
    throw;
  }
}

// One CR LF anywhere selects CR LF for the whole rewritten file, as does a text without line
// breaks, such as a new file.
std::string_view LineBreakOf(std::string_view bytes) {
  if (bytes.find("\r\n") == std::string_view::npos && bytes.find('\n') != std::string_view::npos) return "\n";
  return "\r\n";
}

// One lock serves the ini files of all names, created at first use; it does not hold back other
// processes.
std::mutex& IniWriteLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

// The detected encoding is dropped, since nothing is written back from here.
TIniSections TIniFile::Load() const {
  TIniSections sections(true);
  TIniEncoding encoding;
  sections.Parse(DecodeIniBytes(ReadIniBytes(ResolveStoredPath(FileName())), encoding));
  return sections;
}

void TIniFile::Modify(const std::function<void(TIniSections&)>& change) {
  const std::string path = ResolveStoredPath(FileName());
  // Taken before the file is read: otherwise two writers could load the same content and the later
  // save would undo the earlier change. The mutex is not recursive, so change must not write
  // through a TIniFile itself.
  std::lock_guard lock(IniWriteLock());
  const std::string bytes = ReadIniBytes(path);
  TIniEncoding encoding = TIniEncoding::Utf8;
  TIniSections sections(true);
  sections.Parse(DecodeIniBytes(bytes, encoding));
  change(sections);
  // Reached only when change returns normally; an exception from it leaves the file as it was. The
  // line break comes from the old bytes, the encoding from decoding them.
  WriteFileAtomically(path, EncodeIniText(sections.Text(LineBreakOf(bytes)), encoding));
}

std::string TIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const {
  std::string value;
  return Load().FindValue(Section, Ident, value) ? value : std::string(Default);
}

void TIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  // Capturing by reference works because Modify runs the function before it returns.
  Modify([&](TIniSections& sections) { sections.SetValue(Section, Ident, Value); });
}

void TIniFile::ReadSection(std::string_view Section, TStringList& Strings) const {
  Load().EntryNames(Section, Strings);
}

void TIniFile::ReadSections(TStringList& Strings) const { Load().SectionNames(Strings); }

void TIniFile::ReadSectionValues(std::string_view Section, TStringList& Strings) const {
  Load().EntryLines(Section, Strings);
}

void TIniFile::EraseSection(std::string_view Section) {
  Modify([&](TIniSections& sections) { sections.EraseSection(Section); });
}

void TIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
  Modify([&](TIniSections& sections) { sections.DeleteEntry(Section, Ident); });
}

bool TIniFile::SectionExists(std::string_view Section) const { return Load().SectionExists(Section); }

// --- TMemIniFile ---

TMemIniFile::TMemIniFile(std::string fileName) : TCustomIniFile(std::move(fileName)) {
  // Without a name the content starts empty and FEncoding keeps its initial UTF-8.
  if (FileName().empty()) return;
  FSections.Parse(DecodeIniBytes(ReadIniBytes(ResolveStoredPath(FileName())), FEncoding));
}

std::string TMemIniFile::ReadString(std::string_view Section, std::string_view Ident,
                                    std::string_view Default) const {
  std::string value;
  return FSections.FindValue(Section, Ident, value) ? value : std::string(Default);
}

void TMemIniFile::WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) {
  // Changes memory only; the file keeps its old content until UpdateFile.
  FSections.SetValue(Section, Ident, Value);
}

void TMemIniFile::ReadSection(std::string_view Section, TStringList& Strings) const {
  FSections.EntryNames(Section, Strings);
}

void TMemIniFile::ReadSections(TStringList& Strings) const { FSections.SectionNames(Strings); }

void TMemIniFile::ReadSectionValues(std::string_view Section, TStringList& Strings) const {
  FSections.EntryLines(Section, Strings);
}

void TMemIniFile::EraseSection(std::string_view Section) { FSections.EraseSection(Section); }

void TMemIniFile::DeleteKey(std::string_view Section, std::string_view Ident) {
  FSections.DeleteEntry(Section, Ident);
}

bool TMemIniFile::SectionExists(std::string_view Section) const { return FSections.SectionExists(Section); }

// Writes the memory form, so comments and blank lines of the loaded file are gone and line breaks
// become CR LF. The file is not read again first: the content held here replaces whatever it
// contains by then.
void TMemIniFile::UpdateFile() {
  if (FileName().empty()) return;
  WriteFileAtomically(ResolveStoredPath(FileName()), EncodeIniText(FSections.Text("\r\n"), FEncoding));
}

void TMemIniFile::GetStrings(TStringList& List) const { List.SetText(FSections.Text("\r\n")); }

// Parse clears the old sections first; FEncoding stays, so a later UpdateFile still uses the
// encoding found at loading.
void TMemIniFile::SetStrings(const TStringList& List) { FSections.Parse(List.Text()); }

}  // namespace varnik
