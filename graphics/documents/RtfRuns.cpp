// Reading RTF into formatted runs and wrapping them into lines. Only what changes the laid-out
// text is interpreted; every other control word is passed over.
#include "graphics/documents/RtfRuns.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "core/text/CodePage.h"
#include "core/text/Utf8.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// RTF is read in one forward pass that keeps a stack of group states, gathers text into runs of
// equal format and closes them into paragraphs; wrapping then measures the runs word by word and
// places them on lines. Fonts are looked up when text arrives, so a font table must come before
// the text that uses it. Wrapping works in the units of UnitsPerInch, and the width passed in must
// be in the same units.
constexpr std::int32_t kMaxFaceLength = 31;
constexpr std::uint8_t kCyrillicCharSet = 204;

// Destinations whose text is not part of the body.
constexpr std::array<std::string_view, 22> kSkippedDestinations{
    "colortbl",  "stylesheet", "info",      "pict",      "object",     "header",       "headerl",   "headerr",
    "footer",    "footerl",    "footerr",   "listtable", "listoverridetable", "rsidtbl", "generator", "themedata",
    "colorschememapping", "latentstyles", "datastore", "xmlnstbl", "fldinst", "filetbl"};

// What an opening brace saves and its closing brace restores. Skip and FontTable therefore end
// with the group that set them, and nested groups inherit them.
struct TGroupState {
  std::int32_t Font = 0;
  TRtfFormat Format;
  std::int32_t UnicodeSkip = 1;
  bool Skip = false;
  bool FontTable = false;
};

// Good for one Read, which moves the paragraphs out. The text is held as a view and must outlive
// the reader.
class TRtfReader {
 public:
  explicit TRtfReader(std::string_view Rtf) : FRtf(Rtf) {}

  // The result has at least one paragraph: empty input gives one empty paragraph, "a\par" gives
  // one and "a\par b" gives two.
  std::vector<TRtfParagraph> Read() {
    while (FAt < FRtf.size()) Step();
    // The last \par ends the text; without one the open paragraph is the last.
    if (!FCurrent.Runs.empty() || !FEndedByPar) EndParagraph();
    return std::move(FParagraphs);
  }

 private:
  void Step() {
    const char c = FRtf[FAt++];
    switch (c) {
      case '{':
        FStack.push_back(FState);
        return;
      case '}':
        // A closing brace without an opening one leaves the state as it is.
        if (!FStack.empty()) FState = FStack.back(), FStack.pop_back();
        return;
      case '\\':
        return Control();
      // Raw line ends only fold the RTF source; a break in the text needs a control word or a
      // backslash before the line end.
      case '\r':
      case '\n':
        return;
      default:
        return Text(std::string(1, c));
    }
  }

  // FAt stands behind the backslash here. A letter starts a control word; anything else is a
  // symbol of one character.
  void Control() {
    if (FAt >= FRtf.size()) return;
    const char c = FRtf[FAt];
    if (std::isalpha(static_cast<unsigned char>(c))) return Word();
    ++FAt;
    switch (c) {
      case '\'': {
        const std::string hex(FRtf.substr(FAt, 2));
        FAt = std::min(FAt + 2, FRtf.size());
        char* end = nullptr;
        const long byte = std::strtol(hex.c_str(), &end, 16);
        // A pair that does not parse whole, or is cut off by the end of the text, shows nothing,
        // though its characters are already passed.
        if (end != hex.c_str() + hex.size() || hex.size() != 2) return;
        return Text(AnsiToWideCyrillic(std::string(1, static_cast<char>(byte)), FState.Format.CharSet == kCyrillicCharSet));
      }
      // Marks a destination that readers may ignore; everything up to the end of the group is
      // dropped.
      case '*': FState.Skip = true; return;
      case '~': return Text("\u00A0");
      case '_': return Text("-");
      case '\r':
      case '\n': return Break();
      case '\\':
      case '{':
      case '}': return Text(std::string(1, c));
      default: return;  // \- and other symbols show nothing
    }
  }

  void Word() {
    const std::size_t start = FAt;
    while (FAt < FRtf.size() && std::isalpha(static_cast<unsigned char>(FRtf[FAt]))) ++FAt;
    const std::string_view word = FRtf.substr(start, FAt - start);
    std::optional<std::int32_t> parameter;
    const std::size_t digits = FAt;
    if (FAt < FRtf.size() && FRtf[FAt] == '-') ++FAt;
    while (FAt < FRtf.size() && std::isdigit(static_cast<unsigned char>(FRtf[FAt])) && FAt - digits < 10) ++FAt;
    // A minus without digits is no parameter: in "\b-x" the word is b, and the minus is handed
    // back to be read as text.
    if (FAt > digits && !(FAt == digits + 1 && FRtf[digits] == '-'))
      parameter = static_cast<std::int32_t>(std::strtol(std::string(FRtf.substr(digits, FAt - digits)).c_str(), nullptr, 10));
    else
      FAt = digits;
    if (FAt < FRtf.size() && FRtf[FAt] == ' ') ++FAt;  // the delimiter belongs to the word
    Apply(word, parameter);
  }

  void Apply(std::string_view Word, std::optional<std::int32_t> Parameter) {
    // A switch without a number is on: \b and \b1 turn bold on, \b0 turns it off.
    const bool on = !Parameter || *Parameter != 0;
    TRtfFormat& format = FState.Format;
    if (Word == "fonttbl") FState.FontTable = true;
    else if (std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), Word) != kSkippedDestinations.end())
      FState.Skip = true;
    else if (Word == "deff" && Parameter) FDefaultFont = *Parameter, FState.Font = *Parameter;
    else if (Word == "f" && Parameter) {
      // Inside the font table \f opens the entry that the following character set and name belong
      // to; in the body it selects the font.
      if (FState.FontTable) FEntry = *Parameter, FEntryName.clear();
      else FState.Font = *Parameter;
    } else if (Word == "fcharset" && Parameter && FState.FontTable) FCharSets[FEntry] = static_cast<std::uint8_t>(*Parameter);
    else if (Word == "fs" && Parameter) format.HalfPoints = std::clamp(*Parameter, 1, 3276);
    else if (Word == "b") format.Bold = on;
    else if (Word == "i") format.Italic = on;
    else if (Word == "ul") format.Underline = on;
    else if (Word == "ulnone") format.Underline = false;
    else if (Word == "strike") format.StrikeOut = on;
    else if (Word == "plain") format = TRtfFormat{}, FState.Font = FDefaultFont;
    else if (Word == "uc" && Parameter) FState.UnicodeSkip = std::max(0, *Parameter);
    else if (Word == "u" && Parameter) Unicode(*Parameter);
    else if (Word == "par" || Word == "line") Break();
    else if (Word == "tab") Text(" ");
    else if (Word == "emdash") Text("\u2014");
    else if (Word == "endash") Text("\u2013");
    else if (Word == "bullet") Text("\u2022");
    else if (Word == "lquote") Text("\u2018");
    else if (Word == "rquote") Text("\u2019");
    else if (Word == "ldblquote") Text("\u201C");
    else if (Word == "rdblquote") Text("\u201D");
  }

  void Unicode(std::int32_t Value) {
    // The parameter is a signed 16-bit number, so units above 32767 arrive negative: -3913 becomes
    // 61623 (0xF0B7).
    const auto unit = static_cast<char16_t>(Value < 0 ? Value + 65536 : Value);
    std::u16string units;
    if (FHighSurrogate) units.push_back(*FHighSurrogate), FHighSurrogate.reset();
    if (unit >= 0xD800 && unit < 0xDC00 && units.empty()) FHighSurrogate = unit;
    else units.push_back(unit), Text(Utf16ToUtf8(units));
    SkipFallback(FState.UnicodeSkip);
  }

  // The characters that stand for a \u for readers without Unicode.
  void SkipFallback(std::int32_t Count) {
    while (Count > 0 && FAt < FRtf.size()) {
      const char c = FRtf[FAt];
      // Braces are left to Step, otherwise the group stack would lose its balance.
      if (c == '{' || c == '}') return;
      if (c == '\\') {
        // A hex escape counts as one fallback character, though it takes four in the source.
        if (FAt + 1 < FRtf.size() && FRtf[FAt + 1] == '\'') FAt = std::min(FAt + 4, FRtf.size());
        else return;  // a control word ends the fallback
      } else {
        ++FAt;
      }
      --Count;
    }
  }

  void Text(const std::string& Text) {
    if (FState.Skip) return;
    if (FState.FontTable) return FontName(Text);
    FEndedByPar = false;
    // A copy, so that the face and character set of the table do not stay in the group state when
    // another font is selected.
    TRtfFormat format = FState.Format;
    const auto found = FFonts.find(FState.Font);
    if (found != FFonts.end()) format.Face = found->second;
    const auto charSet = FCharSets.find(FState.Font);
    if (charSet != FCharSets.end()) format.CharSet = charSet->second;
    // Plain text arrives one byte at a time. Joining equal formats rebuilds words and multi-byte
    // characters, which the UTF-8 check and the word wrapping need in one run.
    if (!FCurrent.Runs.empty() && FCurrent.Runs.back().Format == format) FCurrent.Runs.back().Text += Text;
    else FCurrent.Runs.push_back({format, Text});
  }

  // Names arrive in pieces and are stored only at the semicolon; leading spaces are dropped and
  // the face is cut to kMaxFaceLength characters.
  void FontName(const std::string& Text) {
    for (const char c : Text) {
      if (c != ';') {
        FEntryName += c;
        continue;
      }
      const std::size_t first = FEntryName.find_first_not_of(' ');
      FFonts[FEntry] = first == std::string::npos ? std::string() : CharSubstr(FEntryName.substr(first), 0, kMaxFaceLength);
      FEntryName.clear();
    }
  }

  void Break() {
    // Breaks inside skipped groups or the font table must not add paragraphs to the body.
    if (FState.Skip || FState.FontTable) return;
    EndParagraph();
    FEndedByPar = true;
  }

  void EndParagraph() {
    // Bytes of the text that are no UTF-8 (and a \u surrogate without its pair) read as U+FFFD,
    // as the holder reads them: the shaping takes valid UTF-8 only.
    for (TRtfRun& run : FCurrent.Runs)
      if (!IsValidUtf8(run.Text)) run.Text = U32ToUtf8(Utf8ToU32(ToStrictUtf8(run.Text)));
    // Gives an empty paragraph the font from which wrapping takes its line height.
    FCurrent.EndFormat = FState.Format;
    const auto found = FFonts.find(FState.Font);
    if (found != FFonts.end()) FCurrent.EndFormat.Face = found->second;
    FParagraphs.push_back(std::move(FCurrent));
    FCurrent = {};
  }

  std::string_view FRtf;
  std::size_t FAt = 0;
  TGroupState FState;
  std::vector<TGroupState> FStack;
  std::map<std::int32_t, std::string> FFonts;
  std::map<std::int32_t, std::uint8_t> FCharSets;
  std::int32_t FDefaultFont = 0;
  // Key of the font table entry being read; FEntryName collects its name.
  std::int32_t FEntry = 0;
  std::string FEntryName;
  std::optional<char16_t> FHighSurrogate;
  TRtfParagraph FCurrent;
  std::vector<TRtfParagraph> FParagraphs;
  // True while no body text has followed the last break; Read then adds no further paragraph.
  bool FEndedByPar = false;
};

TDeviceFontHandle FontOf(const TRtfFormat& Format, std::int32_t UnitsPerInch) {
  return ResolveDeviceFont(RtfFont(Format, UnitsPerInch));
}

}  // namespace

std::vector<TRtfParagraph> ReadRtfParagraphs(std::string_view Rtf) { return TRtfReader(Rtf).Read(); }

// Height is negative because it gives the em, not the cell: 24 half points are -240 at 1440 units
// per inch and -16 at 96.
TLogFont RtfFont(const TRtfFormat& Format, std::int32_t UnitsPerInch) {
  TLogFont font;
  font.FaceName = Format.Face;
  // Half points: the em is HalfPoints / 144 inch.
  font.Height = -static_cast<std::int32_t>(std::lround(Format.HalfPoints * static_cast<double>(UnitsPerInch) / 144.0));
  font.Weight = Format.Bold ? 700 : 400;
  font.Italic = Format.Italic;
  font.Underline = Format.Underline;
  font.StrikeOut = Format.StrikeOut;
  font.CharSet = Format.CharSet;
  return font;
}

// Each piece is a word with the spaces behind it, so the pieces joined give the text again: "a  b"
// splits into "a  " and "b". Leading spaces form a piece of their own. The pieces are views into
// Text.
std::vector<std::string_view> WordPieces(std::string_view Text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start < Text.size()) {
    std::size_t end = Text.find(' ', start);
    end = end == std::string_view::npos ? Text.size() : Text.find_first_not_of(' ', end);
    if (end == std::string_view::npos) end = Text.size();
    pieces.push_back(Text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

std::vector<TRtfLine> WrapRtfParagraphs(const std::vector<TRtfParagraph>& Paragraphs, std::int32_t Width,
                                        std::int32_t UnitsPerInch) {
  std::vector<TRtfLine> lines;
  std::int32_t top = 0;
  TRtfLine line;
  std::int32_t x = 0;
  std::int32_t descent = 0;
  // Closes the open line and resets the position for the next. Mark counts only for a line without
  // pieces, which has no other source for its height.
  const auto finish = [&](const TRtfFormat& Mark) {
    if (line.Pieces.empty()) {
      // The handle keeps the font alive while its metrics are read: the cache may hold it no more.
      const TDeviceFontHandle font = FontOf(Mark, UnitsPerInch);
      line.Ascent = font->Metrics().Ascent, line.Height = font->Metrics().Height;
    }
    line.Top = top;
    top += line.Height;
    lines.push_back(std::move(line));
    line = {};
    x = 0;
    descent = 0;
  };
  for (const TRtfParagraph& paragraph : Paragraphs) {
    for (const TRtfRun& run : paragraph.Runs) {
      const TDeviceFontHandle font = FontOf(run.Format, UnitsPerInch);
      for (const std::string_view word : WordPieces(run.Text)) {
        const std::int32_t width = ShapeText(font, word)->Width;
        // Trailing spaces may hang past the edge, as in the rich-edit control.
        const std::size_t ink = word.find_last_not_of(' ');
        const std::int32_t inkWidth = ink == std::string_view::npos ? 0 : ShapeText(font, word.substr(0, ink + 1))->Width;
        // With a width of 100 and x at 80, an ink width of 20 still fits and 21 wraps. The first
        // piece of a line is taken at any width, so an overlong word stays whole and leaves no
        // empty line before it.
        if (!line.Pieces.empty() && x + inkWidth > Width) finish(run.Format);
        line.Pieces.push_back({run.Format, std::string(word), x, width});
        // The advance includes the trailing spaces, unlike the test above, so the next word starts
        // behind them.
        x += width;
        line.Ascent = std::max(line.Ascent, font->Metrics().Ascent);
        descent = std::max(descent, font->Metrics().Descent);
        // Pieces share a baseline, so the height is the largest ascent plus the largest descent:
        // fonts of 12 and 3 beside 9 and 5 need 17, more than either alone.
        line.Height = line.Ascent + descent;
      }
    }
    // Runs for empty paragraphs too, so each keeps a line of its own.
    finish(paragraph.EndFormat);
  }
  return lines;
}

}  // namespace varnik
