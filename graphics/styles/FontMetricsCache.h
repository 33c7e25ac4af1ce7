// The metrics cache: fonts resolved once per description, each face's line metrics and the
// advance of every code point met, so labels and wrapped texts are measured without shaping.
// Every answer equals the device's own measuring call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/device/DeviceContext.h"
#include "graphics/device/DeviceFont.h"
#include "graphics/device/TextRun.h"

namespace varnik {

// Bounds of the shared tables; each table is emptied when it would grow past its bound.
inline constexpr std::size_t MaxCachedResolutions = 512;    // font descriptions
inline constexpr std::size_t MaxCachedFaces = 128;          // resolved face and em pairs
inline constexpr std::size_t MaxCachedAdvances = 4096;      // code points per face and em
inline constexpr std::size_t MaxCachedShapedTexts = 8192;   // texts that need shaping, measured whole
inline constexpr std::size_t MaxCachedShapedTextBytes = 256;  // longer shaped texts are not kept
inline constexpr std::size_t MaxCachedGlyphRuns = 4096;     // drawn texts of at most the bytes above
inline constexpr std::size_t MaxCachedWrappedTexts = 4096;  // multi-line texts of at most those bytes

// The font description resolved as the device resolves it.
TDeviceFontHandle CachedDeviceFont(const TLogFont& Font);

// The font's metrics: ascent, descent, cell height, leadings (GetTextMetrics).
TFontMetrics CachedTextMetrics(const TLogFont& Font);
TFontMetrics CachedTextMetrics(const TDeviceContext& DC);
// Cell height plus external leading (GetLineHighPixels).
std::int32_t CachedLineHighPixels(const TDeviceContext& DC);

// The width of a text in device units and the cell height (GetTextExtentPoint).
TTextExtent CachedTextExtent(const TLogFont& Font, std::string_view Text);
TTextExtent CachedTextExtent(const TDeviceContext& DC, std::string_view Text);

// The widths of Text's prefixes Text[0, Ends[i]), Ends ascending byte offsets on code-point
// boundaries, in one pass over the advances: widths add up. A text that needs shaping has each
// prefix measured alone.
std::vector<std::int32_t> CachedPrefixWidths(const TDeviceContext& DC, std::string_view Text,
                                             std::span<const std::size_t> Ends);

// The index in Ends of the longest prefix whose width Fits accepts, or Ends.size() when none
// does. Texts that need shaping are measured from the longest prefix down, stopping at the first fit.
std::size_t LongestFittingPrefix(const TDeviceContext& DC, std::string_view Text, std::span<const std::size_t> Ends,
                                 const std::function<bool(std::int32_t Width)>& Fits);

// The glyph run a text becomes with the context's font, as ShapeText gives it: the labels of a
// page are drawn again with every request for it, and shaping is most of their recording.
TGlyphRunHandle CachedGlyphRun(const TDeviceContext& DC, std::string_view Text);

// A text wrapped at a width: its lines and each line's width without its trailing blanks.
struct TWrappedText {
  std::vector<std::string> Lines;
  std::vector<std::int32_t> Widths;
  // The lines' glyph runs once drawn, under the cache's lock (CachedLineRun).
  mutable std::vector<TGlyphRunHandle> Runs;
};
using TWrappedTextHandle = std::shared_ptr<const TWrappedText>;

// The wrap of Text at Available on the context's font, made by Wrap the first time: a page's
// multi-line texts are wrapped again with every request for it. Wrap must measure through this
// cache, so that the kept wrap is what it would give again.
TWrappedTextHandle CachedWrappedText(const TDeviceContext& DC, std::string_view Text, std::int32_t Available,
                                     const std::function<TWrappedText()>& Wrap);

// The glyph run of Wrapped's line Line on the context's font, the wrap's own: CachedGlyphRun's
// answer, kept with the wrap so that a text drawn again looks up no line by its text.
TGlyphRunHandle CachedLineRun(const TDeviceContext& DC, const TWrappedText& Wrapped, std::size_t Line);

// True when a text's width is not the sum of its code points' advances: scripts with
// contextual forms, marks, joiners, or code points beyond the cached planes.
bool TextNeedsShaping(std::string_view Text);

// Empties every table (benches measure the cold path with it).
void ClearFontMetricsCache();
// How often the tables were emptied: a glyph run kept outside them holds while it is the same.
std::uint64_t FontMetricsCacheGeneration();

}  // namespace varnik
