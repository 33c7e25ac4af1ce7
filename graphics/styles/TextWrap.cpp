// The greedy word wrap: widths of a line's prefixes come from one pass over its advances when
// they add up, so wrapping is linear in the text; other texts measure each prefix alone.
#include "graphics/styles/TextWrap.h"

#include <algorithm>

#include "core/text/Trim.h"
#include "core/util/RegisteredSlot.h"
#include "graphics/device/TextRun.h"
#include "graphics/styles/FontMetricsCache.h"

namespace varnik {

namespace {

// The bytes of the character starting at Pos, by its lead byte; a stray byte counts alone.
std::size_t CharBytes(std::string_view Text, std::size_t Pos) {
  const auto lead = static_cast<unsigned char>(Text[Pos]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return std::min(length, Text.size() - Pos);
}

class TDeviceMeasurer final : public ITextMeasurer {
 public:
  std::int32_t TextWidth(const TDeviceContext& DC, std::string_view Text) const override {
    if (Text.empty()) return 0;
    return GetTextExtentPoint(DC, Text).Width;
  }

  bool PrefixWidths(const TDeviceContext& DC, std::string_view Text, std::vector<std::int32_t>& Widths) const override {
    const TGlyphRunHandle run = ShapeText(ResolveDeviceFont(*DC.State().Font), Text);
    Widths.assign(Text.size() + 1, 0);
    // One glyph per character in logical order, none moved: the run is the sum of its parts.
    std::size_t glyph = 0;
    std::size_t pos = 0;
    while (pos < Text.size()) {
      const std::size_t next = pos + CharBytes(Text, pos);
      if (glyph >= run->Glyphs.size() || run->Clusters[glyph] != pos || run->Offsets[glyph] != TPoint32{}) {
        return false;
      }
      const std::int32_t width = Widths[pos] + run->Advances[glyph];
      for (std::size_t i = pos + 1; i <= next; ++i) Widths[i] = width;
      ++glyph;
      pos = next;
    }
    return glyph == run->Glyphs.size();
  }
};

// The metrics cache: the device's answers without shaping a text twice.
class TCachedMeasurer final : public ITextMeasurer {
 public:
  std::int32_t TextWidth(const TDeviceContext& DC, std::string_view Text) const override {
    if (Text.empty()) return 0;
    return CachedTextExtent(DC, Text).Width;
  }

  bool PrefixWidths(const TDeviceContext& DC, std::string_view Text, std::vector<std::int32_t>& Widths) const override {
    if (TextNeedsShaping(Text)) return false;
    std::vector<std::size_t> ends;
    ends.reserve(Text.size());
    for (std::size_t pos = 0; pos < Text.size();) {
      pos += CharBytes(Text, pos);
      ends.push_back(pos);
    }
    const std::vector<std::int32_t> widths = CachedPrefixWidths(DC, Text, ends);
    Widths.assign(Text.size() + 1, 0);
    std::size_t begin = 0;
    for (std::size_t i = 0; i < ends.size(); ++i) {
      for (std::size_t b = begin + 1; b <= ends[i]; ++b) Widths[b] = widths[i];
      begin = ends[i];
    }
    return true;
  }
};

// The metrics cache is the server's own measurer: another one is a test's.
VARNIK_VALUE_SLOT(TextMeasurerSlot, const ITextMeasurer*, "InstallTextMeasurer", kTestSeam);

std::size_t TrimmedEnd(std::string_view Text, std::size_t End) {
  while (End > 0 && IsTrimmedChar(Text[End - 1])) --End;
  return End;
}

// One source line wrapped into Lines. Segments are suffixes of the line, so with additive
// widths the one pass over the whole line measures every prefix of every segment.
void WrapLine(const TDeviceContext& DC, std::string_view Line, std::int32_t Available, const ITextMeasurer& Measurer,
              std::vector<std::string>& Lines) {
  std::vector<std::int32_t> widths;
  const bool additive = Measurer.PrefixWidths(DC, Line, widths) && std::is_sorted(widths.begin(), widths.end());
  std::size_t start = 0;
  for (;;) {
    const std::string_view segment = Line.substr(start);
    // The width of the segment's first End bytes, right-trimmed.
    const auto width = [&](std::size_t End) {
      const std::size_t end = TrimmedEnd(segment, End);
      if (additive) return widths[start + end] - widths[start];
      return Measurer.TextWidth(DC, segment.substr(0, end));
    };
    if (width(segment.size()) <= Available) {
      Lines.emplace_back(segment);
      return;
    }
    std::size_t firstBlank = segment.find(' ');
    if (firstBlank == std::string_view::npos) {  // one word: it overflows
      Lines.emplace_back(segment);
      return;
    }
    // Prefixes end at the blanks; the whole segment, the longest, does not fit.
    std::size_t chosen = firstBlank;
    if (additive) {
      // Widths never fall as a prefix grows: the last that fits is the longest that fits.
      for (std::size_t blank = segment.find(' ', firstBlank + 1); blank != std::string_view::npos;
           blank = segment.find(' ', blank + 1)) {
        if (width(blank) > Available) break;
        chosen = blank;
      }
    } else {
      std::vector<std::size_t> blanks;
      for (std::size_t blank = firstBlank; blank != std::string_view::npos; blank = segment.find(' ', blank + 1)) {
        blanks.push_back(blank);
      }
      for (auto it = blanks.rbegin(); it != blanks.rend(); ++it) {
        if (width(*it) <= Available) {
          chosen = *it;
          break;
        }
      }
    }
    Lines.emplace_back(segment.substr(0, chosen));
    std::size_t rest = start + chosen + 1;
    while (rest < Line.size() && IsTrimmedChar(Line[rest])) ++rest;
    if (rest >= Line.size()) return;
    start = rest;
  }
}

const ITextMeasurer& CachedMeasurer() {
  static const TCachedMeasurer cached;
  return cached;
}

}  // namespace

const ITextMeasurer& DeviceTextMeasurer() {
  static const TDeviceMeasurer measurer;
  return measurer;
}

const ITextMeasurer& TextMeasurer() {
  return TextMeasurerSlot().Get() != nullptr ? *TextMeasurerSlot().Get() : CachedMeasurer();
}

void InstallTextMeasurer(const ITextMeasurer* Measurer) { TextMeasurerSlot().Replace(Measurer); }

std::vector<std::string> SplitTextLines(std::string_view Text) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\r' && Text[i] != '\n') continue;
    lines.emplace_back(Text.substr(begin, i - begin));
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    begin = i + 1;
  }
  if (begin < Text.size()) lines.emplace_back(Text.substr(begin));
  return lines;
}

std::vector<std::string> WrapTextLines(const TDeviceContext& DC, std::string_view Text, std::int32_t Available,
                                       const ITextMeasurer& Measurer) {
  std::vector<std::string> lines = SplitTextLines(Text);
  if (Available == kUnlimitedTextWidth) return lines;
  std::vector<std::string> wrapped;
  wrapped.reserve(lines.size());
  for (const std::string& line : lines) WrapLine(DC, line, Available, Measurer, wrapped);
  return wrapped;
}

TWrappedTextHandle WrappedText(const TDeviceContext& DC, std::string_view Text, std::int32_t Available,
                               const ITextMeasurer& Measurer) {
  const auto wrap = [&] {
    TWrappedText wrapped;
    wrapped.Lines = WrapTextLines(DC, Text, Available, Measurer);
    wrapped.Widths.reserve(wrapped.Lines.size());
    for (const std::string& line : wrapped.Lines) wrapped.Widths.push_back(Measurer.TextWidth(DC, TrimRight(line)));
    return wrapped;
  };
  // Only the cache's own measuring is kept: another measurer need not answer alike next time.
  if (&Measurer == &CachedMeasurer()) return CachedWrappedText(DC, Text, Available, wrap);
  return std::make_shared<const TWrappedText>(wrap());
}

}  // namespace varnik
