// Splitting a text into lines and the greedy word wrap of multi-line texts, measured on a
// context's selected font through a replaceable measurer (the metrics cache plugs in here).
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TDeviceContext;
struct TWrappedText;

// How texts are measured on a context's selected font, in device units.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  virtual std::int32_t TextWidth(const TDeviceContext& DC, std::string_view Text) const = 0;
  // Widths[i] = the width of Text's first i bytes, at every character boundary, when widths of
  // Text's prefixes add up glyph by glyph; false for a text that needs shaping, whose prefixes
  // are then measured alone.
  virtual bool PrefixWidths(const TDeviceContext& DC, std::string_view Text,
                            std::vector<std::int32_t>& Widths) const = 0;
};

// The measurer in use: the one installed, else the metrics cache.
const ITextMeasurer& TextMeasurer();
// Not owned; null goes back to the metrics cache. Set at start-up, read afterwards.
void InstallTextMeasurer(const ITextMeasurer* Measurer);
// The device's measuring: one shaping per call.
const ITextMeasurer& DeviceTextMeasurer();

// The available width that means no limit.
inline constexpr std::int32_t kUnlimitedTextWidth = std::numeric_limits<std::int32_t>::max();

// Lines at CR, LF and CR LF; a line end at the very end adds no empty line.
std::vector<std::string> SplitTextLines(std::string_view Text);

// Every line wider than Available (right-trimmed) is cut at its blanks: the longest prefix of
// whole words that fits (equal fits), else the first word; the rest, left-trimmed, follows as
// a line of its own and is wrapped in turn. A single word too wide stays whole.
std::vector<std::string> WrapTextLines(const TDeviceContext& DC, std::string_view Text, std::int32_t Available,
                                       const ITextMeasurer& Measurer = TextMeasurer());

// WrapTextLines with each line's width (right-trimmed); kept by the metrics cache when Measurer
// is the cache's own.
std::shared_ptr<const TWrappedText> WrappedText(const TDeviceContext& DC, std::string_view Text, std::int32_t Available,
                                                const ITextMeasurer& Measurer = TextMeasurer());

}  // namespace varnik
