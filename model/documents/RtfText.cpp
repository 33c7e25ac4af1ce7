// The RTF text holder: reads an RTF text into its visible characters, each tied to the bytes it was
// read from, and writes replacements back into those bytes only, so the rest passes through untouched.
#include "model/documents/RtfText.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/text/CharClasses.h"
#include "core/text/CodePage.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::int32_t kNewDocumentImageIndex = 100;
constexpr std::int32_t kRtfTemplateImageIndex = 356;
constexpr std::uint32_t kNoOrigin = 0x7FFFFFFFu;
// Marks an edited character as inserted text.
constexpr std::uint32_t kInsertedBit = 0x80000000u;
// A header for texts that are not RTF: the reader then has a root group to write into.
constexpr std::string_view kPlainRtfHeader = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1 ";

VARNIK_VALUE_SLOT(RegisteredRenderer, IRtfRenderer*, "RegisterRtfRenderer", "graphic documents (graphics/documents)");

// ---- Windows-1252, the code page of \'hh ----

const std::array<char32_t, 256>& AnsiTable() {
  static const std::array<char32_t, 256> table = [] {
    std::array<char32_t, 256> result{};
    for (int b = 0; b < 256; ++b) {
      const std::u32string wide = Utf8ToU32(AnsiToWide(std::string(1, static_cast<char>(b)), kSystemAnsiCodePage));
      result[static_cast<std::size_t>(b)] = wide.empty() ? static_cast<char32_t>(b) : wide[0];
    }
    return result;
  }();
  return table;
}

const std::unordered_map<char32_t, std::uint8_t>& AnsiReverse() {
  static const std::unordered_map<char32_t, std::uint8_t> reverse = [] {
    std::unordered_map<char32_t, std::uint8_t> result;
    for (int b = 0x80; b < 256; ++b) result.emplace(AnsiTable()[static_cast<std::size_t>(b)], static_cast<std::uint8_t>(b));
    return result;
  }();
  return reverse;
}

// The reader's limits for a control word; a longer run is damaged input read in pieces.
constexpr std::size_t kMaxRtfWordLetters = 32;
constexpr std::size_t kMaxRtfParamDigits = 10;

int HexValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One UTF-8 character at APos; an invalid byte reads as U+FFFD of length 1.
char32_t DecodeAt(std::string_view AText, std::size_t APos, std::size_t& ALength) {
  const auto lead = static_cast<unsigned char>(AText[APos]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
  if (length == 0 || APos + length > AText.size()) {
    ALength = 1;
    return lead < 0x80 ? lead : kReplacementChar;
  }
  const std::u32string decoded = Utf8ToU32(AText.substr(APos, length));
  if (decoded.size() != 1 || decoded[0] == kReplacementChar) {
    ALength = 1;
    return kReplacementChar;
  }
  ALength = length;
  return decoded[0];
}

// Groups whose content is no text of the document.
bool IsDestination(std::string_view AWord) {
  static constexpr std::string_view kDestinations[] = {
      "fonttbl",   "colortbl", "stylesheet", "info",       "pict",   "object", "header",  "footer",  "headerl",
      "headerr",   "headerf",  "footerl",    "footerr",    "footerf", "footnote", "fldinst", "listtable",
      "listoverridetable",    "revtbl",     "rsidtbl",    "generator", "xmlnstbl", "themedata",
      "colorschememapping",   "latentstyles", "datastore", "filetbl", "pntext", "pntxta", "pntxtb", "bkmkstart",
      "bkmkend",   "nonshppict", "shpinst", "template", "userprops", "mmathPr", "pgdsctbl"};
  return std::find(std::begin(kDestinations), std::end(kDestinations), AWord) != std::end(kDestinations);
}

// The characters a control word stands for in the text; 0 for none.
char32_t SymbolOfWord(std::string_view AWord) {
  static constexpr std::pair<std::string_view, char32_t> kSymbols[] = {
      {"par", U'\r'},       {"sect", U'\r'},      {"row", U'\r'},       {"cell", U'\t'},      {"tab", U'\t'},
      {"line", U'\v'},      {"emdash", U'\u2014'}, {"endash", U'\u2013'}, {"lquote", U'\u2018'},
      {"rquote", U'\u2019'}, {"ldblquote", U'\u201C'}, {"rdblquote", U'\u201D'}, {"bullet", U'\u2022'}};
  for (const auto& [word, symbol] : kSymbols)
    if (word == AWord) return symbol;
  return 0;
}

// Whether AOut ends with a control word that has no delimiter yet, read as the reader reads one: letters,
// then an optional number. Letters after the number, or beyond the reader's limits, are text.
bool EndsWithOpenControlWord(std::string_view AOut) {
  std::size_t at = AOut.size();
  while (at > 0 && IsAsciiDigit(AOut[at - 1])) --at;
  const std::size_t digits = AOut.size() - at;
  if (digits > kMaxRtfParamDigits) return false;
  if (digits > 0 && at > 0 && AOut[at - 1] == '-') --at;
  const std::size_t lettersEnd = at;
  while (at > 0 && IsAsciiLetter(AOut[at - 1])) --at;
  const std::size_t letters = lettersEnd - at;
  if (letters == 0 || letters > kMaxRtfWordLetters || at == 0 || AOut[at - 1] != '\\') return false;
  std::size_t slashes = 0;
  while (at > slashes && AOut[at - 1 - slashes] == '\\') ++slashes;
  return slashes % 2 == 1;
}

// Where AOut ends with a \' the reader skipped for want of hex digits and APiece would now give it two,
// drops that \': it stood for nothing, and kept it would turn the following text into another character.
void DropBrokenHexEscape(std::string& AOut, std::string_view APiece) {
  std::size_t at = AOut.size();
  if (at > 0 && HexValue(AOut[at - 1]) >= 0) --at;
  const std::size_t have = AOut.size() - at;
  if (at < 2 || AOut[at - 1] != '\'' || AOut[at - 2] != '\\') return;
  std::size_t slashes = 0;
  while (at - 1 > slashes && AOut[at - 2 - slashes] == '\\') ++slashes;
  if (slashes % 2 == 0) return;
  // One hex digit from APiece with none after it yet is decided by the next piece.
  const std::size_t need = 2 - have;
  if (APiece.size() < need) return;
  for (std::size_t k = 0; k < need; ++k)
    if (HexValue(APiece[k]) < 0) return;
  // A control word the \' ended must keep its end against the digit it leaves behind.
  const char kept = have == 1 ? AOut.back() : '\0';
  AOut.erase(at - 2);
  if (have == 1) {
    if (EndsWithOpenControlWord(AOut)) AOut += ' ';
    AOut += kept;
  }
}

// Appends APiece so that a control word or a broken \' before it keeps its end.
void AppendJoined(std::string& AOut, std::string_view APiece) {
  if (APiece.empty()) return;
  DropBrokenHexEscape(AOut, APiece);
  const char first = APiece.front();
  if ((IsAsciiLetter(first) || IsAsciiDigit(first) || first == ' ' || first == '-') && EndsWithOpenControlWord(AOut))
    AOut += ' ';
  AOut.append(APiece);
}

void AppendUnicodeEscape(std::string& AOut, char32_t AUnit, std::uint16_t AUnicodeSkip) {
  AOut += "\\u" + std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(AUnit)));
  AOut.append(AUnicodeSkip, '?');
}

// Text to insert as RTF: \'hh where Windows-1252 has the character, else \uN with its fallback.
std::string EscapeText(std::u32string_view AText, std::uint16_t AUnicodeSkip) {
  std::string out;
  for (const char32_t ch : AText) {
    if (ch == U'\r') {
      out += "\\par ";
    } else if (ch == U'\t') {
      out += "\\tab ";
    } else if (ch == U'\v') {
      out += "\\line ";
    } else if (ch == U'\\' || ch == U'{' || ch == U'}') {
      out += '\\';
      out += static_cast<char>(ch);
    } else if (ch >= 0x20 && ch < 0x7F) {
      out += static_cast<char>(ch);
    } else if (ch < 0x20) {
      continue;
    } else if (const auto found = AnsiReverse().find(ch); found != AnsiReverse().end()) {
      static constexpr char kHex[] = "0123456789abcdef";
      out += "\\'";
      out += kHex[found->second >> 4];
      out += kHex[found->second & 15];
    } else if (ch > 0xFFFF) {
      const char32_t value = ch - 0x10000;
      AppendUnicodeEscape(out, 0xD800 + (value >> 10), AUnicodeSkip);
      AppendUnicodeEscape(out, 0xDC00 + (value & 0x3FF), AUnicodeSkip);
    } else {
      AppendUnicodeEscape(out, ch, AUnicodeSkip);
    }
  }
  // "\par " and friends end in a blank that the next text would otherwise lose as a delimiter.
  return out;
}

// Text as the holder counts it: CR LF, CR and LF each one paragraph end.
std::u32string NormalizeBreaks(std::string_view AText) {
  const std::u32string wide = Utf8ToU32(AText);
  std::u32string result;
  result.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    if (wide[i] == U'\r' && i + 1 < wide.size() && wide[i + 1] == U'\n') continue;
    result += wide[i] == U'\n' ? U'\r' : wide[i];
  }
  return result;
}

bool IsWordChar(char32_t ch) {
  return ch == U'_' || (ch >= U'0' && ch <= U'9') || LowerCharLocale(ch) != UpperCharLocale(ch) || ch >= 0x80;
}

bool SameChar(char32_t a, char32_t b, bool AMatchCase) {
  return a == b || (!AMatchCase && LowerCharLocale(a) == LowerCharLocale(b));
}

std::int32_t FindIn(std::u32string_view AText, std::u32string_view ASearch, std::int32_t AFrom, std::int32_t ATo,
                    TRtfSearchOptions AOptions) {
  const auto length = static_cast<std::int32_t>(ASearch.size());
  if (length == 0) return -1;
  for (std::int32_t at = std::max(AFrom, 0); at + length <= ATo; ++at) {
    bool match = true;
    for (std::int32_t k = 0; k < length && match; ++k)
      match = SameChar(AText[static_cast<std::size_t>(at + k)], ASearch[static_cast<std::size_t>(k)],
                       AOptions.MatchCase);
    if (!match) continue;
    if (AOptions.WholeWord &&
        ((at > 0 && IsWordChar(AText[static_cast<std::size_t>(at - 1)])) ||
         (at + length < static_cast<std::int32_t>(AText.size()) &&
          IsWordChar(AText[static_cast<std::size_t>(at + length)]))))
      continue;
    return at;
  }
  return -1;
}

}  // namespace

// ---- The edited text: each character remembers the read character whose place and formatting it has ----

struct TRtfEdit {
  std::u32string Text;
  // Index into the read characters (kNoOrigin in an empty text), with kInsertedBit for inserted text.
  std::vector<std::uint32_t> Origin;

  void Replace(std::int32_t AStart, std::int32_t ACount, std::u32string_view AText) {
    std::uint32_t origin = kNoOrigin;
    if (AStart < static_cast<std::int32_t>(Origin.size()))
      origin = Origin[static_cast<std::size_t>(AStart)] & ~kInsertedBit;
    else if (!Origin.empty())
      origin = Origin.back() & ~kInsertedBit;
    const auto start = static_cast<std::size_t>(AStart);
    const auto count = static_cast<std::size_t>(ACount);
    Text.replace(start, count, AText);
    Origin.erase(Origin.begin() + static_cast<std::ptrdiff_t>(start),
                 Origin.begin() + static_cast<std::ptrdiff_t>(start + count));
    Origin.insert(Origin.begin() + static_cast<std::ptrdiff_t>(start), AText.size(), origin | kInsertedBit);
  }
};

namespace {

TRtfEdit StartEdit(const std::vector<TVarnikRTF::TTextChar>& AChars) {
  TRtfEdit edit;
  edit.Text.reserve(AChars.size());
  for (std::size_t i = 0; i < AChars.size(); ++i) {
    edit.Text += AChars[i].Char;
    edit.Origin.push_back(static_cast<std::uint32_t>(i));
  }
  return edit;
}

// The source with every read character replaced by what the edit holds in its place. Origins never
// decrease along the edited text, so one walk through the source suffices.
std::string ApplyEdit(std::string_view ASource, const std::vector<TVarnikRTF::TTextChar>& AChars,
                      std::uint32_t AEmptyInsertAt, std::uint16_t AEmptyUnicodeSkip, const TRtfEdit& AEdit) {
  std::string out;
  out.reserve(ASource.size() + AEdit.Text.size());
  std::size_t from = 0;
  std::size_t k = 0;
  const std::size_t total = AEdit.Text.size();
  if (AChars.empty()) {
    AppendJoined(out, ASource.substr(0, AEmptyInsertAt));
    AppendJoined(out, EscapeText(AEdit.Text, AEmptyUnicodeSkip));
    AppendJoined(out, ASource.substr(AEmptyInsertAt));
    return out;
  }
  for (std::size_t i = 0; i < AChars.size(); ++i) {
    const TVarnikRTF::TTextChar& ch = AChars[i];
    AppendJoined(out, ASource.substr(from, ch.Begin - from));
    // Without this character what a \uN before it left pending would take what comes next (a fallback
    // count swallows it, a high surrogate pairs with it); an empty group ends that as this character did.
    if (ch.EndsPendingUnicode && (k >= total || AEdit.Origin[k] != i)) out += "{}";
    while (k < total && (AEdit.Origin[k] & ~kInsertedBit) == i) {
      if ((AEdit.Origin[k] & kInsertedBit) == 0) {
        AppendJoined(out, ASource.substr(ch.Begin, ch.End - ch.Begin));
        ++k;
        continue;
      }
      const std::size_t runStart = k;
      while (k < total && AEdit.Origin[k] == (i | kInsertedBit)) ++k;
      AppendJoined(out, EscapeText(std::u32string_view(AEdit.Text).substr(runStart, k - runStart), ch.UnicodeSkip));
    }
    from = ch.End;
  }
  AppendJoined(out, ASource.substr(from));
  return out;
}

bool LooksLikeRtf(std::string_view AText) {
  const std::size_t start = AText.find_first_not_of(" \t\r\n");
  return start != std::string_view::npos && AText.substr(start, 5) == "{\\rtf";
}

}  // namespace

// ---- TVarnikRTF ----

TVarnikRTF::TVarnikRTF() = default;
TVarnikRTF::~TVarnikRTF() = default;

void TVarnikRTF::SetRTFString(std::string_view AValue) {
  FCaret = 0;
  if (AValue.empty()) {
    FSource.clear();
  } else if (LooksLikeRtf(AValue)) {
    FSource = std::string(AValue);
  } else {
    FSource.clear();
    Parse();
    SetPlainText(AValue);
    return;
  }
  Parse();
}

namespace {

// The state a group inherits from its parent.
struct TGroupState {
  bool Hidden = false;
  std::uint16_t UnicodeSkip = 1;
};

class TRtfReader {
 public:
  TRtfReader(std::string_view ASource, std::vector<TVarnikRTF::TTextChar>& AChars)
      : FSource(ASource), FChars(AChars) {}

  void Read() {
    FStack.push_back({});
    std::size_t i = 0;
    while (i < FSource.size()) {
      NoteInsertPoint(i);
      const char c = FSource[i];
      if (c == '{') {
        OpenGroup();
        ++i;
      } else if (c == '}') {
        CloseGroup(i);
        ++i;
      } else if (c == '\\') {
        i = ControlAt(i);
      } else if (c == '\r' || c == '\n') {
        ++i;
      } else {
        std::size_t length = 1;
        const char32_t ch = DecodeAt(FSource, i, length);
        Emit(ch, i, i + length);
        i += length;
      }
    }
    // After a backslash the source ends on, text would be read as its control word.
    if (!FEndsInBackslash) NoteInsertPoint(FSource.size());
  }

  // Where text goes into a text that has none: the last place in the root group where it would be read
  // as text, so neither a hidden group the source leaves open nor a pending \uN fallback swallows it.
  std::uint32_t InsertAt() const { return FInsertAt; }
  std::uint16_t InsertUnicodeSkip() const { return FInsertUnicodeSkip; }

 private:
  TGroupState& Top() { return FStack.back(); }
  bool Hidden() { return FOverflow > 0 || Top().Hidden; }

  void NoteInsertPoint(std::size_t APos) {
    if (FRootEnd != kNoOrigin || FStack.size() < 2 || Hidden() || FSkip > 0) return;
    FInsertAt = static_cast<std::uint32_t>(APos);
    FInsertUnicodeSkip = Top().UnicodeSkip;
  }

  // A surrogate pair never spans a brace: its character's bytes would take the brace with them.
  void OpenGroup() {
    FSkip = 0;
    FHighSurrogate = 0;
    if (FStack.size() > static_cast<std::size_t>(kMaxRtfGroupDepth))
      ++FOverflow;
    else
      FStack.push_back(Top());
  }

  void CloseGroup(std::size_t APos) {
    FSkip = 0;
    FHighSurrogate = 0;
    if (FOverflow > 0) {
      --FOverflow;
    } else if (FStack.size() > 1) {
      FStack.pop_back();
      if (FStack.size() == 1 && FRootEnd == kNoOrigin) FRootEnd = static_cast<std::uint32_t>(APos);
    }
  }

  // A character of the text at [ABegin, AEnd), or a fallback character a \uN skips.
  void Emit(char32_t ACh, std::size_t ABegin, std::size_t AEnd) {
    if (FSkip > 0) {
      --FSkip;
      if (FExtendLast && !FChars.empty()) FChars.back().End = static_cast<std::uint32_t>(AEnd);
      return;
    }
    FExtendLast = false;
    // A high surrogate with text after it is left alone: a later low one must not pair with it, or
    // that character would begin before the text between them.
    const bool endsHighSurrogate = FHighSurrogate != 0;
    FHighSurrogate = 0;
    if (Hidden()) return;
    TVarnikRTF::TTextChar ch;
    ch.EndsPendingUnicode = endsHighSurrogate;
    ch.Char = ACh;
    ch.Begin = static_cast<std::uint32_t>(ABegin);
    ch.End = static_cast<std::uint32_t>(AEnd);
    ch.UnicodeSkip = Top().UnicodeSkip;
    FChars.push_back(ch);
  }

  std::size_t ControlAt(std::size_t APos) {
    const std::size_t n = FSource.size();
    if (APos + 1 >= n) {
      FEndsInBackslash = true;
      return n;
    }
    const char d = FSource[APos + 1];
    if (IsAsciiLetter(d)) return ControlWordAt(APos);
    if (d == '\'') {
      const int high = APos + 2 < n ? HexValue(FSource[APos + 2]) : -1;
      const int low = APos + 3 < n ? HexValue(FSource[APos + 3]) : -1;
      if (high < 0 || low < 0) return APos + 2;
      Emit(AnsiTable()[static_cast<std::size_t>(high * 16 + low)], APos, APos + 4);
      return APos + 4;
    }
    switch (d) {
      case '\\':
      case '{':
      case '}': Emit(static_cast<char32_t>(d), APos, APos + 2); break;
      case '~': Emit(U'\u00A0', APos, APos + 2); break;
      case '_': Emit(U'\u2011', APos, APos + 2); break;
      case '*': Top().Hidden = true; break;
      case '\r':
      case '\n': Emit(U'\r', APos, APos + 2); break;
      default: break;
    }
    return APos + 2;
  }

  std::size_t ControlWordAt(std::size_t APos) {
    const std::size_t n = FSource.size();
    std::size_t end = APos + 1;
    while (end < n && IsAsciiLetter(FSource[end]) && end - APos <= kMaxRtfWordLetters) ++end;
    const std::string_view word = FSource.substr(APos + 1, end - APos - 1);
    bool hasParam = false;
    bool negative = false;
    std::int64_t param = 0;
    if (end < n && FSource[end] == '-' && end + 1 < n && IsAsciiDigit(FSource[end + 1])) {
      negative = true;
      ++end;
    }
    for (std::size_t digits = 0; end < n && IsAsciiDigit(FSource[end]) && digits < kMaxRtfParamDigits;
         ++end, ++digits) {
      param = param * 10 + (FSource[end] - '0');
      hasParam = true;
    }
    if (negative) param = -param;
    if (end < n && FSource[end] == ' ') ++end;
    Word(word, hasParam, param, APos, end);
    // Binary data running past the end is damaged: its bytes are read as they come.
    if (word == "bin" && hasParam && param > 0 && param <= static_cast<std::int64_t>(n - end))
      end += static_cast<std::size_t>(param);
    return end;
  }

  void Word(std::string_view AWord, bool AHasParam, std::int64_t AParam, std::size_t ABegin, std::size_t AEnd) {
    if (AWord == "u" && AHasParam) {
      UnicodeChar(static_cast<char32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(AParam))), ABegin, AEnd);
      return;
    }
    if (AWord == "uc" && AHasParam) {
      Top().UnicodeSkip = static_cast<std::uint16_t>(std::clamp<std::int64_t>(AParam, 0, 10));
      return;
    }
    if (IsDestination(AWord)) {
      Top().Hidden = true;
      return;
    }
    if (const char32_t symbol = SymbolOfWord(AWord); symbol != 0) {
      Emit(symbol, ABegin, AEnd);
      return;
    }
    // A control word inside a \uN fallback counts as one fallback character.
    if (FSkip > 0) Emit(0, ABegin, AEnd);
  }

  // A high surrogate no low one completes belongs to the \uN that cut its fallback short: deleting that
  // character without it would leave its fallback count to swallow the text after it.
  void UnicodeChar(char32_t AUnit, std::size_t ABegin, std::size_t AEnd) {
    const bool cutsFallback = FHighSurrogate != 0 ? FHighCutsFallback : FSkip > 0;
    FSkip = 0;
    if (AUnit >= 0xD800 && AUnit < 0xDC00) {
      if (FHighSurrogate == 0) {
        FHighBegin = ABegin;
        FHighCutsFallback = cutsFallback;
      }
      FHighSurrogate = AUnit;
      FSkip = Top().UnicodeSkip;
      FExtendLast = false;
      return;
    }
    char32_t ch = AUnit;
    const std::size_t begin = FHighSurrogate != 0 ? FHighBegin : ABegin;
    if (AUnit >= 0xDC00 && AUnit < 0xE000 && FHighSurrogate != 0)
      ch = 0x10000 + ((FHighSurrogate - 0xD800) << 10) + (AUnit - 0xDC00);
    FHighSurrogate = 0;
    const std::size_t before = FChars.size();
    Emit(ch, begin, AEnd);
    FSkip = Top().UnicodeSkip;
    FExtendLast = FChars.size() > before;
    if (FExtendLast) FChars.back().EndsPendingUnicode = cutsFallback;
  }

  std::string_view FSource;
  std::vector<TVarnikRTF::TTextChar>& FChars;
  std::vector<TGroupState> FStack;
  std::int32_t FOverflow = 0;
  std::uint16_t FSkip = 0;
  bool FExtendLast = false;
  char32_t FHighSurrogate = 0;
  std::size_t FHighBegin = 0;
  bool FHighCutsFallback = false;
  std::uint32_t FRootEnd = kNoOrigin;
  std::uint32_t FInsertAt = static_cast<std::uint32_t>(FSource.size());
  std::uint16_t FInsertUnicodeSkip = 1;
  bool FEndsInBackslash = false;
};

}  // namespace

void TVarnikRTF::Parse() {
  FChars.clear();
  TRtfReader reader(FSource, FChars);
  reader.Read();
  FEmptyInsertAt = reader.InsertAt();
  FEmptyUnicodeSkip = reader.InsertUnicodeSkip();
}

std::u32string TVarnikRTF::Text() const {
  std::u32string text;
  text.reserve(FChars.size());
  for (const TTextChar& ch : FChars) text += ch.Char;
  return text;
}

std::string TVarnikRTF::PlainText() const {
  std::string result;
  result.reserve(FChars.size());
  for (const TTextChar& ch : FChars) {
    if (ch.Char == U'\r')
      result += "\r\n";
    else
      AppendUtf8(result, ch.Char);
  }
  return result;
}

void TVarnikRTF::SetPlainText(std::string_view AValue) {
  if (FSource.empty()) {
    FSource = std::string(kPlainRtfHeader) + "}";
    Parse();
  }
  ReplaceRange(0, TextLength(), AValue);
}

void TVarnikRTF::ReplaceRange(std::int32_t AStart, std::int32_t ACount, std::string_view AText) {
  if (FSource.empty()) {
    FSource = std::string(kPlainRtfHeader) + "}";
    Parse();
  }
  const std::int32_t start = std::clamp(AStart, 0, TextLength());
  const std::int32_t count = std::clamp(ACount, 0, TextLength() - start);
  const std::u32string text = NormalizeBreaks(AText);
  TRtfEdit edit = StartEdit(FChars);
  edit.Replace(start, count, text);
  FSource = ApplyEdit(FSource, FChars, FEmptyInsertAt, FEmptyUnicodeSkip, edit);
  Parse();
  FCaret = start + static_cast<std::int32_t>(text.size());
}

std::int32_t TVarnikRTF::FindText(std::string_view ASearchStr, std::int32_t AStartPos, std::int32_t ALength,
                                  TRtfSearchOptions AOptions) const {
  const std::u32string text = Text();
  const auto length = static_cast<std::int32_t>(text.size());
  if (AStartPos < 0 || AStartPos > length) return -1;
  const std::int32_t to = ALength < 0 ? length : static_cast<std::int32_t>(
                                                     std::min<std::int64_t>(length, std::int64_t{AStartPos} + ALength));
  return FindIn(text, NormalizeBreaks(ASearchStr), AStartPos, to, AOptions);
}

std::int32_t TVarnikRTF::FindText(std::string_view ASearchStr, std::int32_t AStartPos,
                                  TRtfSearchOptions AOptions) const {
  return FindText(ASearchStr, AStartPos, -1, AOptions);
}

std::int32_t TVarnikRTF::ReplaceText(std::string_view ASearchStr, std::string_view AReplaceStr,
                                     std::int32_t AStartPos, std::int32_t ALength, TRtfSearchOptions AOptions) {
  const std::int32_t hit = FindText(ASearchStr, AStartPos, ALength, AOptions);
  if (hit >= 0) ReplaceRange(hit, static_cast<std::int32_t>(NormalizeBreaks(ASearchStr).size()), AReplaceStr);
  return hit;
}

std::int32_t TVarnikRTF::ReplaceAll(std::string_view ASearchStr, std::string_view AReplaceStr) {
  const std::u32string search = NormalizeBreaks(ASearchStr);
  const std::u32string replacement = NormalizeBreaks(AReplaceStr);
  const auto searchLength = static_cast<std::int32_t>(search.size());
  if (searchLength == 0) return 0;
  // A replacement holding the search text would be found again for ever: go on after it instead.
  const bool continueAfter = FindIn(replacement, search, 0, static_cast<std::int32_t>(replacement.size()), {}) >= 0;
  TRtfEdit edit = StartEdit(FChars);
  std::int32_t count = 0;
  std::int32_t from = 0;
  for (;;) {
    const std::int32_t hit = FindIn(edit.Text, search, from, static_cast<std::int32_t>(edit.Text.size()), {});
    if (hit < 0) break;
    if (count == kMaxRtfReplacements) {
      LogWarning(GetResourceTextFmt(kMsgReplaceAllStopped, {std::string(ASearchStr), kMaxRtfReplacements}));
      break;
    }
    edit.Replace(hit, searchLength, replacement);
    ++count;
    FCaret = hit + static_cast<std::int32_t>(replacement.size());
    // Restarting at the start finds nothing before the last hit's reach: the text there is unchanged.
    from = continueAfter ? FCaret : std::max(0, hit - searchLength + 1);
  }
  if (count > 0) {
    FSource = ApplyEdit(FSource, FChars, FEmptyInsertAt, FEmptyUnicodeSkip, edit);
    const std::int32_t caret = FCaret;
    Parse();
    FCaret = caret;
  }
  return count;
}

std::string TVarnikRTF::GetTextRange(std::int32_t AStartPos, std::int32_t AEndPos) const {
  if (AStartPos == 0 && AEndPos == -1) return U32ToUtf8(Text());
  if (AStartPos < 0 || AStartPos >= AEndPos || AStartPos >= TextLength()) return {};
  const std::int32_t end = std::min(AEndPos, TextLength());
  return U32ToUtf8(Text().substr(static_cast<std::size_t>(AStartPos), static_cast<std::size_t>(end - AStartPos)));
}

// ---- Rendering ----

void RegisterRtfRenderer(IRtfRenderer* ARenderer) { RegisteredRenderer().Replace(ARenderer); }

namespace {

std::int32_t MulDivRounded(std::int64_t AValue, std::int64_t AMul, std::int64_t ADiv) {
  const std::int64_t product = AValue * AMul;
  const std::int64_t half = ADiv / 2;
  return static_cast<std::int32_t>(product >= 0 ? (product + half) / ADiv : (product - half) / ADiv);
}

}  // namespace

void TVarnikRTF::PerformRender(void* ADevice, std::string_view ARTFString, bool ARenderTransparent,
                               void* ARenderTarget, bool AToScreen, TRect32& AExtRect) {
  if (ARTFString.empty()) {
    AExtRect = TRect32{};
    return;
  }
  IRtfRenderer* renderer = RegisteredRenderer().Get();
  if (renderer == nullptr) throw EVarnikError::CreateRes(kMsgNoRtfRenderer);
  SetRTFString(ARTFString);
  const TRect32 layout{0, 0, MulDivRounded(AExtRect.right, 1440, 254), MulDivRounded(AExtRect.bottom, 1440, 254)};
  const TRect32 measured = renderer->Measure(*this, ADevice, layout);
  AExtRect.bottom = MulDivRounded(measured.bottom, 254, 1440);
  if (ARenderTarget == nullptr) return;
  std::int32_t horizontal = 96;
  std::int32_t vertical = 96;
  renderer->PixelsPerInch(ADevice, horizontal, vertical);
  const double appliedDpi = 96.0 * GetScreenDPIFactor();
  if (AToScreen && appliedDpi > 96.0) {
    const auto scaled = static_cast<std::int32_t>(96.0 * 96.0 / appliedDpi);
    if (horizontal == 96) horizontal = scaled;
    if (vertical == 96) vertical = scaled;
  }
  const std::int32_t width = MulDivRounded(measured.right - measured.left, horizontal, 1440);
  const std::int32_t height = MulDivRounded(measured.bottom - measured.top, vertical, 1440);
  renderer->Draw(*this, ADevice, ARenderTarget, measured, width, height, ARenderTransparent);
}

// ---- Free operations ----

std::string RTFToPlainText(std::string_view AValue, bool ARemoveLineFeeds) {
  TVarnikRTF rtf;
  rtf.SetRTFString(AValue);
  std::string text = rtf.PlainText();
  if (ARemoveLineFeeds) std::erase(text, '\n');
  return text;
}

std::string RTFSetPlainText(std::string_view AValue, std::string_view AText) {
  TVarnikRTF rtf;
  rtf.SetRTFString(AValue);
  rtf.SetPlainText(AText);
  return rtf.RTFString();
}

// ---- New documents ----

VARNIK_CLASS_DEFINE(TGClass_ADC_NewDocument, TG_Varnik, "TGClass_ADC_NewDocument")

void TGClass_ADC_NewDocument::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

std::string TGClass_ADC_NewDocument::GetUserClassName() const { return GetResourceText(kMsgCreateDocument); }

std::int32_t TGClass_ADC_NewDocument::GetImageIndex() const { return kNewDocumentImageIndex; }

void TGClass_ADC_NewDocument::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // The stored option set 17: all buttons and picking the class of a new member.
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons, tcfb_selectnewclass};
  options.CollectionClass = &TG_Varnik::StaticVarnikClass();
  options.PropsMsg = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

std::string TGClass_ADC_NewDocument::ListViewUI_SelectNewClass() const { return GetResourceText(kMsgCreateDocument); }

std::string TGClass_ADC_NewDocument::ListViewUI_SelectNewClass(
    std::vector<std::unique_ptr<TG_Varnik>>& ANewClasses) const {
  for (const std::uint16_t classID : {kEGIS_MapClassID, kGraphicClassID, kADC_NewRTFTemplateClassID})
    ANewClasses.push_back(CreateRootByClassID(classID));
  return ListViewUI_SelectNewClass();
}

VARNIK_CLASS_DEFINE(TGClass_ADC_NewRTFTemplate, TG_Varnik, "TGClass_ADC_NewRTFTemplate")

void TGClass_ADC_NewRTFTemplate::InitProperties() { InitProperty<TG_PropertyStream>(1); }

void TGClass_ADC_NewRTFTemplate::AfterInitProperties() {
  // Also runs after a load: a stored content must not be overwritten by the default.
  if (RTFTemplateData() != nullptr && RTFTemplateData()->Size() > 0) return;
  PrepareRTFTemplateData();
  RTFTemplateData()->WriteSingleAnsiString(kNewRtfDocumentText);
}

std::string TGClass_ADC_NewRTFTemplate::GetUserClassName() const { return GetResourceText(kMsgRtfDocument); }

std::int32_t TGClass_ADC_NewRTFTemplate::GetImageIndex() const { return kRtfTemplateImageIndex; }

TVarnikStream* TGClass_ADC_NewRTFTemplate::RTFTemplateData() const { return GetStreamProperty(1); }

void TGClass_ADC_NewRTFTemplate::SetRTFTemplateData(std::unique_ptr<TVarnikStream> AValue) {
  SetStreamProperty(1, std::move(AValue));
}

void TGClass_ADC_NewRTFTemplate::PrepareRTFTemplateData() {
  if (RTFTemplateData() == nullptr)
    SetRTFTemplateData(std::make_unique<TVarnikStream>());
  else
    RTFTemplateData()->Clear();
}

void ProvideRtfDocumentClasses() {
  ProvideVarnikClass(kADC_NewDocumentClassID, TGClass_ADC_NewDocument::StaticVarnikClass());
  ProvideVarnikClass(kADC_NewRTFTemplateClassID, TGClass_ADC_NewRTFTemplate::StaticVarnikClass());
}

}  // namespace varnik
