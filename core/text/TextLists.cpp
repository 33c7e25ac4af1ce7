// Text lists and delimited texts, whole text files, the string hash and the link parameter
// scrambler.
#include "core/text/TextLists.h"

#include <array>

#include "core/text/CodePage.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/SafeFile.h"

namespace varnik {
namespace {

const std::string kLineBreak = "\r\n";

// The platform split: empty parts between delimiters are kept, a final delimiter yields
// no part after it. Delimiters are matched by their UTF-8 form, so the parts keep their
// bytes exactly.
class TDelimiterSplit {
 public:
  explicit TDelimiterSplit(std::u32string_view delims) {
    for (char32_t ch : delims) FDelims.push_back(CharToUtf8(ch));
  }

  // Byte length of the delimiter at text[pos], 0 when there is none.
  size_t MatchAt(std::string_view text, size_t pos) const {
    for (const auto& delim : FDelims)
      if (text.compare(pos, delim.size(), delim) == 0) return delim.size();
    return 0;
  }

  std::vector<std::string_view> Split(std::string_view text, bool& endsWithDelimiter) const {
    std::vector<std::string_view> parts;
    endsWithDelimiter = false;
    size_t start = 0;
    size_t pos = 0;
    while (pos < text.size()) {
      const size_t length = MatchAt(text, pos);
      if (length == 0) {
        ++pos;
        continue;
      }
      parts.push_back(text.substr(start, pos - start));
      pos += length;
      start = pos;
      endsWithDelimiter = pos == text.size();
    }
    if (start < text.size()) parts.push_back(text.substr(start));
    return parts;
  }

 private:
  std::vector<std::string> FDelims;
};

std::vector<std::string_view> PlatformSplit(std::string_view text, char32_t delim) {
  const char32_t delims[] = {delim};
  bool endsWithDelimiter = false;
  return TDelimiterSplit(std::u32string_view(delims, 1)).Split(text, endsWithDelimiter);
}

void AppendParts(std::string_view text, std::u32string_view delims, TStringList& list, bool ignoreEmpty,
                 bool trimItems) {
  bool endsWithDelimiter = false;
  std::vector<std::string_view> parts = TDelimiterSplit(delims).Split(text, endsWithDelimiter);
  if (endsWithDelimiter) parts.emplace_back();
  for (std::string_view part : parts) {
    std::string item = trimItems ? Trim(part) : std::string(part);
    if (item.empty() && ignoreEmpty) continue;
    list.Add(std::move(item));
  }
}

bool IsValueTrue(std::string_view value) { return SameTextAscii(value, "true") || value == "1"; }
bool IsValueFalse(std::string_view value) { return SameTextAscii(value, "false") || value == "0"; }

// --- Word wrap ---

bool IsWrapBreakChar(char32_t ch) { return ch == U' ' || ch == U'-' || ch == U'\t'; }

bool OnlyBreakChars(std::u32string_view text) {
  for (char32_t ch : text)
    if (!IsWrapBreakChar(ch)) return false;
  return true;
}

// Index of the break char after which the line starting at lineStart is cut, or npos when
// it runs to the end uncut. A cut needs maxCol characters on the line outside quotes and a
// break char after the line's first character.
size_t FindWrapBreak(std::u32string_view line, size_t lineStart, int maxCol) {
  size_t breakPos = std::u32string_view::npos;
  char32_t quote = 0;
  for (size_t pos = lineStart; pos < line.size(); ++pos) {
    const char32_t ch = line[pos];
    if (ch == U'\'' || ch == U'"') {
      if (quote == 0)
        quote = ch;
      else if (ch == quote)
        quote = 0;
    } else if (quote == 0 && IsWrapBreakChar(ch)) {
      breakPos = pos;
    }
    const auto column = static_cast<long long>(pos - lineStart + 1);
    if (quote == 0 && column >= maxCol && breakPos != std::u32string_view::npos && breakPos > lineStart)
      return breakPos;
  }
  return std::u32string_view::npos;
}

std::string WrapLine(std::string_view lineText, int maxCol) {
  const std::u32string line = Utf8ToU32(lineText);
  std::u32string result;
  size_t lineStart = 0;
  for (;;) {
    const size_t breakPos = FindWrapBreak(line, lineStart, maxCol);
    if (breakPos == std::u32string::npos) break;
    result.append(line, lineStart, breakPos + 1 - lineStart);
    lineStart = breakPos + 1;
    // Trailing blanks stay on the line rather than start an empty one.
    if (OnlyBreakChars(std::u32string_view(line).substr(lineStart))) break;
    result += U"\r\n";
  }
  result.append(line, lineStart);
  return U32ToUtf8(result);
}

// --- Files ---

bool StartsWithBytes(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {  // an odd final byte is dropped
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first));
  }
  return Utf16ToUtf8(units);
}

std::string DecodeFileBytes(std::string_view bytes, TTextEncoding& encoding) {
  if (StartsWithBytes(bytes, "\xEF\xBB\xBF")) {
    encoding = teUtf8;
    return CleanUtf8(bytes.substr(3));
  }
  if (StartsWithBytes(bytes, "\xFF\xFE")) {
    encoding = teUtf16LE;
    return DecodeUtf16(bytes.substr(2), false);
  }
  if (StartsWithBytes(bytes, "\xFE\xFF")) {
    encoding = teUtf16BE;
    return DecodeUtf16(bytes.substr(2), true);
  }
  encoding = teAnsi;
  return AnsiToWide(bytes, kSystemAnsiCodePage);
}

std::string AsLines(std::string_view text) {
  TStringList lines;
  lines.SetText(text);
  return lines.Text();
}

// --- Scrambler ---

// The scrambler's alphabet and substitution table are a stored format: published links
// carry blocks made with them, so neither may ever change.
constexpr std::string_view kScrambleAlphabet = "pkceEK-8jbCiYudR9ISqnNoZ42g0fGl6hyPAUM1vLF5xWaDHmT_sOBV73wtXJzQr";
constexpr unsigned char kScrambleStart = 0xA7;

constexpr std::array<unsigned char, 256> MakeSubstitution() {
  std::array<unsigned char, 256> table{};
  for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
  std::uint32_t state = 0x6B8E21F5u;
  for (int i = 255; i > 0; --i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const auto j = static_cast<size_t>(state % static_cast<std::uint32_t>(i + 1));
    const unsigned char swap = table[static_cast<size_t>(i)];
    table[static_cast<size_t>(i)] = table[j];
    table[j] = swap;
  }
  return table;
}

constexpr std::array<unsigned char, 256> Invert(const std::array<unsigned char, 256>& table) {
  std::array<unsigned char, 256> inverse{};
  for (size_t i = 0; i < 256; ++i) inverse[table[i]] = static_cast<unsigned char>(i);
  return inverse;
}

constexpr std::array<unsigned char, 256> kSubstitution = MakeSubstitution();
constexpr std::array<unsigned char, 256> kSubstitutionInverse = Invert(kSubstitution);

constexpr std::array<signed char, 256> MakeAlphabetIndex() {
  std::array<signed char, 256> index{};
  for (auto& entry : index) entry = -1;
  for (size_t i = 0; i < kScrambleAlphabet.size(); ++i)
    index[static_cast<unsigned char>(kScrambleAlphabet[i])] = static_cast<signed char>(i);
  return index;
}

constexpr std::array<signed char, 256> kAlphabetIndex = MakeAlphabetIndex();

}  // namespace

std::string CleanUtf8(std::string_view bytes) { return U32ToUtf8(Utf8ToU32(bytes)); }

// --- Splitting and joining ---

int SplitAtChars(std::string_view text, std::u32string_view delims, TStringList& list, bool ignoreEmpty,
                 bool trimItems) {
  list.Clear();
  if (text.empty()) return 0;
  AppendParts(text, delims, list, ignoreEmpty, trimItems);
  return list.Count();
}

int SplitAtChar(std::string_view text, char32_t delim, TStringList& list, bool ignoreEmpty, bool trimItems) {
  const char32_t delims[] = {delim};
  return SplitAtChars(text, std::u32string_view(delims, 1), list, ignoreEmpty, trimItems);
}

void AddSplitParts(TStringList& list, std::string_view text, char32_t delim, bool ignoreEmpty, bool trimItems) {
  if (text.empty()) return;
  const char32_t delims[] = {delim};
  AppendParts(text, std::u32string_view(delims, 1), list, ignoreEmpty, trimItems);
}

bool SplitLines(std::string_view text, TStringList* list) {
  TStringList temporary;
  return SplitAtChars(text, U"\r\n", list ? *list : temporary, true, true) > 0;
}

void SplitToPrefixes(std::string_view text, char32_t delim, TStringList& list) {
  SplitAtChar(text, delim, list, false, false);
  const std::string delimText = CharToUtf8(delim);
  for (int i = 1; i < list.Count(); ++i) list.Put(i, list[i - 1] + delimText + list[i]);
}

std::string CommaText(const TStringList& list) {
  std::string result;
  for (int i = 0; i < list.Count(); ++i) {
    const std::string& entry = list[i];
    if (i > 0) result += ',';
    bool quote = false;
    for (const char c : entry) {
      const auto code = static_cast<unsigned char>(c);
      if (code <= 32 || c == ',' || c == '"') quote = true;
    }
    if (!quote) {
      result += entry;
      continue;
    }
    result += '"';
    for (const char c : entry) {
      if (c == '"') result += '"';
      result += c;
    }
    result += '"';
  }
  return result;
}

std::string JoinNonEmptyLines(const TStringList& list, std::string_view separator) {
  std::string result;
  bool first = true;
  for (const auto& line : list) {
    if (line.empty()) continue;
    if (!first) result += separator;
    result += line;
    first = false;
  }
  return result;
}

std::string GetDelimitedItem(std::string_view text, char32_t delim, int index) {
  if (text.empty() || index < 0) return {};
  const std::vector<std::string_view> parts = PlatformSplit(text, delim);
  return static_cast<size_t>(index) < parts.size() ? std::string(parts[static_cast<size_t>(index)]) : std::string();
}

std::string SetDelimitedItem(std::string_view text, std::string_view item, char32_t delim, int index) {
  const size_t target = static_cast<std::uint16_t>(index);
  const std::string delimText = CharToUtf8(delim);
  const std::vector<std::string_view> parts = PlatformSplit(text, delim);
  std::string result;
  for (size_t i = 0; i < parts.size(); ++i) {
    result += i == target ? item : parts[i];
    result += delimText;
  }
  for (size_t i = parts.size(); i <= target; ++i) {
    if (i == target) result += item;
    result += delimText;
  }
  result.resize(result.size() - delimText.size());
  return result;
}

std::string WrapTextLines(std::string_view text, int maxCol) {
  TStringList lines;
  lines.SetText(text);
  std::string result;
  for (int i = 0; i < lines.Count(); ++i) {
    if (i > 0) result += kLineBreak;
    result += WrapLine(lines[i], maxCol);
  }
  return result;
}

// --- Names and values ---

void SetListValue(TStringList& list, std::string_view name, std::string_view value) {
  const int index = list.IndexOfName(name);
  std::string line = std::string(name) + "=" + std::string(value);
  if (index < 0)
    list.Add(std::move(line));
  else if (value.empty())
    list.Delete(index);
  else
    list.Put(index, std::move(line));
}

void AddListValue(TStringList& list, std::string_view name, std::string_view value) {
  list.Add(std::string(name) + "=" + std::string(value));
}

void DeleteListName(TStringList& list, std::string_view name) {
  for (int index = list.IndexOfName(name); index >= 0; index = list.IndexOfName(name)) list.Delete(index);
}

void ReduceListToValues(TStringList& list) {
  for (int i = 0; i < list.Count(); ++i) list.Put(i, list.ValueFromIndex(i));
}

bool GetListBool(const TStringList& list, std::string_view name, bool defaultValue) {
  const std::string value = list.Values(name);
  return value.empty() ? defaultValue : IsValueTrue(value);
}

bool GetListBoolNotFalse(const TStringList& list, std::string_view name, bool defaultValue) {
  const std::string value = list.Values(name);
  return value.empty() ? defaultValue : !IsValueFalse(value);
}

bool IsListValueFalse(const TStringList& list, std::string_view name) { return IsValueFalse(list.Values(name)); }

std::string GetDelimitedValue(std::string_view text, std::string_view name, char32_t delim) {
  TStringList entries;
  SplitAtChar(text, delim, entries, true, true);
  return entries.Values(name);
}

std::string GetDelimitedValueOrEmpty(std::string_view text, std::string_view name, char32_t delim) {
  if (text.empty()) return {};
  return GetDelimitedValue(text, name, delim);
}

std::string SetDelimitedValue(std::string_view text, std::string_view name, std::string_view value,
                              char32_t delim) {
  TStringList entries;
  SplitAtChar(text, delim, entries, true, true);
  SetListValue(entries, name, value);
  return JoinNonEmptyLines(entries, CharToUtf8(delim));
}

// --- List positions and lists ---

int IndexOfCaseSensitive(const TStringList& list, std::string_view text) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i] == text) return i;
  return -1;
}

void AddUniqueColonToDot(const TStringList& source, TStringList& target) {
  for (std::string line : source) {
    for (char& ch : line)
      if (ch == ':') ch = '.';
    if (target.IndexOf(line) < 0) target.Add(std::move(line));
  }
}

void ReverseStringList(TStringList& list) {
  for (int low = 0, high = list.Count() - 1; low < high; ++low, --high) list.Exchange(low, high);
}

TStringList CreateSortedStringList() {
  TStringList list;
  list.SetCaseSensitive(true);
  list.SetDuplicates(dupIgnore);
  list.SetSorted(true);
  return list;
}

// --- Whole files and byte arrays ---

std::string LoadTextFromFile(const std::string& fileName) {
  TTextEncoding encoding = teAnsi;
  return AsLines(DecodeFileBytes(ReadWholeFile(fileName), encoding));
}

std::string LoadTextFromFileUTF8(const std::string& fileName) {
  const std::string content = ReadWholeFile(fileName);
  std::string_view bytes = content;
  if (StartsWithBytes(bytes, "\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return AsLines(CleanUtf8(bytes));
}

TTextEncoding LoadListDetectEncoding(const std::string& fileName, TStringList& list) {
  TTextEncoding encoding = teAnsi;
  const std::string text = DecodeFileBytes(ReadWholeFile(fileName), encoding);
  list.SetText(text);
  return encoding;
}

void SaveTextToFile(const std::string& fileName, std::string_view text) {
  WriteFileAtomically(fileName, WideToAnsi(AsLines(text), kSystemAnsiCodePage));
}

void SaveTextToFileUTF8(const std::string& fileName, std::string_view text) {
  WriteFileAtomically(fileName, "\xEF\xBB\xBF" + AsLines(text));
}

std::vector<std::uint8_t> StringListToByteArray(const TStringList& list) {
  const std::string bytes = WideToAnsi(list.Text(), kSystemAnsiCodePage);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// --- Hash ---

std::int32_t StringHash(std::string_view text) {
  std::uint32_t hash = 0;
  for (char16_t unit : Utf8ToUtf16(text)) hash = ((hash << 5) | (hash >> 27)) ^ unit;
  return static_cast<std::int32_t>(hash);
}

// --- Scrambler ---

// Each byte is substituted after adding the previous output byte, so repeated characters
// do not show; the bytes then travel six bits a character in the scrambled alphabet.
std::string ScrambleLinkParams(std::string_view text) {
  std::string result;
  result.reserve((text.size() * 4 + 2) / 3);
  unsigned char previous = kScrambleStart;
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (char ch : text) {
    previous = kSubstitution[static_cast<unsigned char>(static_cast<unsigned char>(ch) + previous)];
    bits = (bits << 8) | previous;
    bitCount += 8;
    while (bitCount >= 6) {
      bitCount -= 6;
      result.push_back(kScrambleAlphabet[(bits >> bitCount) & 0x3F]);
    }
  }
  if (bitCount > 0) result.push_back(kScrambleAlphabet[(bits << (6 - bitCount)) & 0x3F]);
  return result;
}

std::string UnscrambleLinkParams(std::string_view block) {
  if (block.size() % 4 == 1) return {};
  std::string result;
  result.reserve(block.size() * 3 / 4);
  unsigned char previous = kScrambleStart;
  std::uint32_t bits = 0;
  int bitCount = 0;
  for (char ch : block) {
    const int value = kAlphabetIndex[static_cast<unsigned char>(ch)];
    if (value < 0) return {};
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      const auto scrambled = static_cast<unsigned char>((bits >> bitCount) & 0xFF);
      result.push_back(static_cast<char>(static_cast<unsigned char>(kSubstitutionInverse[scrambled] - previous)));
      previous = scrambled;
    }
  }
  // A well-formed block pads its last character with zero bits.
  if ((bits & ((1u << bitCount) - 1)) != 0) return {};
  return result;
}

}  // namespace varnik
