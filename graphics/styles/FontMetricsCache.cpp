// The metrics cache: descriptions resolved once, advances per code point per face and em, the
// widths of texts that need shaping and the glyph runs of drawn texts. One lock guards all
// tables; shaping runs outside it.
#include "graphics/styles/FontMetricsCache.h"

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/text/StringKeyHash.h"
#include "core/text/Utf8.h"

namespace varnik {

namespace {

constexpr std::int32_t UnknownAdvance = -1;
constexpr char32_t LatinCodes = 0x100;  // kept in an array; the others in a map

struct TFaceEntry {
  TDeviceFontHandle Font;  // keeps the face, whose address is the key, alive
  std::array<std::int32_t, LatinCodes> Latin;
  std::unordered_map<char32_t, std::int32_t> Others;

  explicit TFaceEntry(TDeviceFontHandle AFont) : Font(std::move(AFont)) { Latin.fill(UnknownAdvance); }
};
using TFaceEntryHandle = std::shared_ptr<TFaceEntry>;

struct TLogFontHash {
  std::size_t operator()(const TLogFont& Font) const {
    std::size_t seed = std::hash<std::string>{}(Font.FaceName);
    auto mix = [&seed](std::size_t Value) { seed ^= Value + 0x9E3779B97F4A7C15ull + (seed << 6) + (seed >> 2); };
    mix(static_cast<std::size_t>(static_cast<std::uint32_t>(Font.Height)));
    mix(static_cast<std::size_t>(static_cast<std::uint32_t>(Font.Weight)));
    mix(static_cast<std::size_t>(static_cast<std::uint32_t>(Font.Escapement)));
    mix((Font.Italic ? 1u : 0u) | (Font.Underline ? 2u : 0u) | (Font.StrikeOut ? 4u : 0u) |
        (static_cast<std::size_t>(Font.CharSet) << 3));
    return seed;
  }
};

struct TFontRuns {
  TDeviceFontHandle Font;
  TStringKeyMap<TGlyphRunHandle> ByText;
};

struct TCache {
  std::mutex Lock;
  std::unordered_map<TLogFont, TFaceEntryHandle, TLogFontHash> Resolutions;
  std::map<std::pair<const TDeviceFont::TFace*, double>, TFaceEntryHandle> Faces;
  // Keyed by the entry's address and the text; emptied with the faces, so no address is reused.
  std::map<std::pair<const TFaceEntry*, std::string>, std::int32_t> Shaped;
  // Keyed by the whole description: a run carries its font, whose escapement and underline the
  // face entries do not tell apart.
  std::unordered_map<TLogFont, TFontRuns, TLogFontHash> Runs;
  std::size_t RunCount = 0;
  // By font, then by width and text.
  std::unordered_map<TLogFont, std::map<std::int32_t, TStringKeyMap<TWrappedTextHandle>>, TLogFontHash> Wraps;
  std::size_t WrapCount = 0;
};

TCache& Cache() {
  static TCache cache;
  return cache;
}

// Decodes the sequence of more than one byte at Pos; nothing for a malformed one.
std::optional<char32_t> NextMultiByteCodePoint(std::string_view Text, std::size_t& Pos) {
  const auto lead = static_cast<unsigned char>(Text[Pos]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || Pos + length > Text.size()) return std::nullopt;
  char32_t code = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(Text[Pos + i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 5> shortest{0, 0, 0x80, 0x800, 0x10000};
  if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  Pos += length;
  return code;
}

// Decodes one code point of well-formed UTF-8 at Pos; nothing for a malformed sequence. Every
// measured and wrapped text passes through here byte by byte, and most of its bytes are ASCII.
inline std::optional<char32_t> NextCodePoint(std::string_view Text, std::size_t& Pos) {
  const auto lead = static_cast<unsigned char>(Text[Pos]);
  if (lead < 0x80) {
    ++Pos;
    return lead;
  }
  return NextMultiByteCodePoint(Text, Pos);
}

// Code points whose advance in a text is their advance alone: no marks, joiners, bidi controls
// or scripts with contextual forms.
bool IsSimpleCodePoint(char32_t Code) {
  if (Code < 0x0300) return true;                                   // Latin, IPA, spacing modifiers
  if (Code >= 0x0370 && Code <= 0x0482) return true;                // Greek, Cyrillic
  if (Code >= 0x048A && Code <= 0x052F) return true;                // Cyrillic after its marks
  if (Code >= 0x1E00 && Code <= 0x1FFF) return true;                // Latin and Greek extended
  if (Code >= 0x2010 && Code <= 0x2027) return true;                // dashes, quotes, bullets
  if (Code >= 0x2030 && Code <= 0x205E) return true;                // the rest of the punctuation
  if (Code >= 0x2070 && Code <= 0x20CF) return true;                // super- and subscripts, currencies
  if (Code >= 0x2100 && Code <= 0x2BFF) return true;                // letterlike, arrows, maths, shapes
  if (Code >= 0xF020 && Code <= 0xF0FF) return true;                // the symbol fonts' codes
  return false;
}

void ClearFacesLocked(TCache& Cache) {
  Cache.Resolutions.clear();
  Cache.Faces.clear();
  Cache.Shaped.clear();
}

TFaceEntryHandle EntryFor(const TLogFont& Font) {
  TCache& cache = Cache();
  {
    std::lock_guard guard(cache.Lock);
    if (auto found = cache.Resolutions.find(Font); found != cache.Resolutions.end()) return found->second;
  }
  TDeviceFontHandle resolved = ResolveDeviceFont(Font);
  std::lock_guard guard(cache.Lock);
  if (cache.Resolutions.size() >= MaxCachedResolutions || cache.Faces.size() >= MaxCachedFaces)
    ClearFacesLocked(cache);
  auto [face, added] = cache.Faces.try_emplace({&resolved->Face(), resolved->EmSize()});
  if (added) face->second = std::make_shared<TFaceEntry>(resolved);
  cache.Resolutions.emplace(Font, face->second);
  return face->second;
}

// Under the lock: the advance kept for a code point, or UnknownAdvance.
std::int32_t KeptAdvance(const TFaceEntry& Entry, char32_t Code) {
  if (Code < LatinCodes) return Entry.Latin[Code];
  auto found = Entry.Others.find(Code);
  return found == Entry.Others.end() ? UnknownAdvance : found->second;
}

// Under the lock: a simple text's width from kept advances alone; nothing when the text needs
// shaping or holds a code point not met yet.
std::optional<std::int32_t> SumKeptAdvances(const TFaceEntry& Entry, std::string_view Text) {
  std::int32_t width = 0;
  for (std::size_t pos = 0; pos < Text.size();) {
    const auto byte = static_cast<unsigned char>(Text[pos]);
    std::int32_t advance = UnknownAdvance;
    if (byte < 0x80) {
      advance = Entry.Latin[byte];
      ++pos;
    } else {
      const std::optional<char32_t> code = NextCodePoint(Text, pos);
      if (!code || !IsSimpleCodePoint(*code)) return std::nullopt;
      advance = KeptAdvance(Entry, *code);
    }
    if (advance == UnknownAdvance) return std::nullopt;
    width += advance;
  }
  return width;
}

void KeepAdvance(TFaceEntry& Entry, char32_t Code, std::int32_t Advance) {
  if (Code < LatinCodes) {
    Entry.Latin[Code] = Advance;
    return;
  }
  if (Entry.Others.size() >= MaxCachedAdvances) Entry.Others.clear();
  Entry.Others[Code] = Advance;
}

// Calls Visit(end offset, width so far) after each code point of a simple text. Code points not
// met before are shaped alone outside the lock, then kept.
template <typename TVisit>
void WalkAdvances(TFaceEntry& Entry, std::string_view Text, TVisit&& Visit) {
  TCache& cache = Cache();
  std::vector<char32_t> missing;
  {
    std::lock_guard guard(cache.Lock);
    std::int32_t width = 0;
    for (std::size_t pos = 0; pos < Text.size();) {
      const char32_t code = *NextCodePoint(Text, pos);
      const std::int32_t advance = KeptAdvance(Entry, code);
      if (advance == UnknownAdvance) {
        missing.push_back(code);
      } else if (missing.empty()) {
        width += advance;
        Visit(pos, width);
      }
    }
    if (missing.empty()) return;
  }
  std::unordered_map<char32_t, std::int32_t> fresh;
  for (char32_t code : missing)
    if (!fresh.contains(code)) fresh.emplace(code, ShapeText(Entry.Font, CharToUtf8(code))->Width);
  std::lock_guard guard(cache.Lock);
  for (const auto& [code, advance] : fresh) KeepAdvance(Entry, code, advance);
  std::int32_t width = 0;
  for (std::size_t pos = 0; pos < Text.size();) {
    const char32_t code = *NextCodePoint(Text, pos);
    auto shaped = fresh.find(code);
    std::int32_t advance = shaped != fresh.end() ? shaped->second : KeptAdvance(Entry, code);
    // Another thread emptied the face's table meanwhile: shaped again, rarely.
    if (advance == UnknownAdvance) advance = ShapeText(Entry.Font, CharToUtf8(code))->Width;
    width += advance;
    Visit(pos, width);
  }
}

std::int32_t ShapedWidth(const TFaceEntryHandle& Entry, std::string_view Text) {
  TCache& cache = Cache();
  const bool keep = Text.size() <= MaxCachedShapedTextBytes;
  std::pair<const TFaceEntry*, std::string> key;
  if (keep) {
    key = {Entry.get(), std::string(Text)};
    std::lock_guard guard(cache.Lock);
    if (auto found = cache.Shaped.find(key); found != cache.Shaped.end()) return found->second;
  }
  const std::int32_t width = ShapeText(Entry->Font, Text)->Width;
  if (keep) {
    std::lock_guard guard(cache.Lock);
    // The entry may have been dropped meanwhile; then its address must not become a key.
    auto face = cache.Faces.find({&Entry->Font->Face(), Entry->Font->EmSize()});
    if (face != cache.Faces.end() && face->second == Entry) {
      if (cache.Shaped.size() >= MaxCachedShapedTexts) cache.Shaped.clear();
      cache.Shaped.emplace(std::move(key), width);
    }
  }
  return width;
}

std::int32_t CachedWidth(const TFaceEntryHandle& Entry, std::string_view Text) {
  if (Text.empty()) return 0;
  if (TextNeedsShaping(Text)) return ShapedWidth(Entry, Text);
  std::int32_t width = 0;
  WalkAdvances(*Entry, Text, [&width](std::size_t, std::int32_t SoFar) { width = SoFar; });
  return width;
}

}  // namespace

bool TextNeedsShaping(std::string_view Text) {
  // ASCII needs no shaping: a wrapped paragraph is asked about whole, thousands of bytes at once.
  std::size_t pos = 0;
  while (pos < Text.size() && static_cast<unsigned char>(Text[pos]) < 0x80) ++pos;
  while (pos < Text.size()) {
    const std::optional<char32_t> code = NextCodePoint(Text, pos);
    if (!code || !IsSimpleCodePoint(*code)) return true;
  }
  return false;
}

TDeviceFontHandle CachedDeviceFont(const TLogFont& Font) { return EntryFor(Font)->Font; }

TFontMetrics CachedTextMetrics(const TLogFont& Font) { return EntryFor(Font)->Font->Metrics(); }

TFontMetrics CachedTextMetrics(const TDeviceContext& DC) { return CachedTextMetrics(*DC.State().Font); }

std::int32_t CachedLineHighPixels(const TDeviceContext& DC) {
  const TFontMetrics metrics = CachedTextMetrics(DC);
  return metrics.Height + metrics.ExternalLeading;
}

TTextExtent CachedTextExtent(const TLogFont& Font, std::string_view Text) {
  // The warm path: one lock, one pass, nothing shaped or copied.
  {
    TCache& cache = Cache();
    std::lock_guard guard(cache.Lock);
    if (auto found = cache.Resolutions.find(Font); found != cache.Resolutions.end()) {
      const TFaceEntry& entry = *found->second;
      if (std::optional<std::int32_t> width = SumKeptAdvances(entry, Text))
        return {*width, entry.Font->Metrics().Height};
    }
  }
  const TFaceEntryHandle entry = EntryFor(Font);
  return {CachedWidth(entry, Text), entry->Font->Metrics().Height};
}

TTextExtent CachedTextExtent(const TDeviceContext& DC, std::string_view Text) {
  return CachedTextExtent(*DC.State().Font, Text);
}

std::vector<std::int32_t> CachedPrefixWidths(const TDeviceContext& DC, std::string_view Text,
                                             std::span<const std::size_t> Ends) {
  const TFaceEntryHandle entry = EntryFor(*DC.State().Font);
  std::vector<std::int32_t> widths(Ends.size(), 0);
  if (TextNeedsShaping(Text)) {
    for (std::size_t i = 0; i < Ends.size(); ++i) widths[i] = CachedWidth(entry, Text.substr(0, Ends[i]));
    return widths;
  }
  std::size_t next = 0;
  while (next < Ends.size() && Ends[next] == 0) ++next;
  WalkAdvances(*entry, Text, [&](std::size_t End, std::int32_t Width) {
    while (next < Ends.size() && Ends[next] <= End) widths[next++] = Width;
  });
  return widths;
}

std::size_t LongestFittingPrefix(const TDeviceContext& DC, std::string_view Text, std::span<const std::size_t> Ends,
                                 const std::function<bool(std::int32_t Width)>& Fits) {
  if (TextNeedsShaping(Text)) {
    const TFaceEntryHandle entry = EntryFor(*DC.State().Font);
    for (std::size_t i = Ends.size(); i-- > 0;)
      if (Fits(CachedWidth(entry, Text.substr(0, Ends[i])))) return i;
    return Ends.size();
  }
  const std::vector<std::int32_t> widths = CachedPrefixWidths(DC, Text, Ends);
  for (std::size_t i = widths.size(); i-- > 0;)
    if (Fits(widths[i])) return i;
  return Ends.size();
}

TGlyphRunHandle CachedGlyphRun(const TDeviceContext& DC, std::string_view Text) {
  const TLogFont& font = *DC.State().Font;
  if (Text.size() > MaxCachedShapedTextBytes) return ShapeText(ResolveDeviceFont(font), Text);
  TCache& cache = Cache();
  TDeviceFontHandle resolved;
  {
    std::lock_guard guard(cache.Lock);
    if (auto runs = cache.Runs.find(font); runs != cache.Runs.end()) {
      if (auto found = runs->second.ByText.find(Text); found != runs->second.ByText.end()) return found->second;
      resolved = runs->second.Font;
    }
  }
  if (!resolved) resolved = ResolveDeviceFont(font);
  TGlyphRunHandle run = ShapeText(resolved, Text);
  std::lock_guard guard(cache.Lock);
  if (cache.RunCount >= MaxCachedGlyphRuns) {
    cache.Runs.clear();
    cache.RunCount = 0;
  }
  TFontRuns& runs = cache.Runs[font];
  if (!runs.Font) runs.Font = resolved;
  if (runs.ByText.emplace(std::string(Text), run).second) ++cache.RunCount;
  return run;
}

TWrappedTextHandle CachedWrappedText(const TDeviceContext& DC, std::string_view Text, std::int32_t Available,
                                     const std::function<TWrappedText()>& Wrap) {
  if (Text.size() > MaxCachedShapedTextBytes) return std::make_shared<const TWrappedText>(Wrap());
  const TLogFont& font = *DC.State().Font;
  TCache& cache = Cache();
  {
    std::lock_guard guard(cache.Lock);
    if (auto byFont = cache.Wraps.find(font); byFont != cache.Wraps.end()) {
      if (auto byWidth = byFont->second.find(Available); byWidth != byFont->second.end()) {
        if (auto found = byWidth->second.find(Text); found != byWidth->second.end()) return found->second;
      }
    }
  }
  // Wrapped outside the lock: Wrap measures through the cache.
  auto wrapped = std::make_shared<const TWrappedText>(Wrap());
  std::lock_guard guard(cache.Lock);
  if (cache.WrapCount >= MaxCachedWrappedTexts) {
    cache.Wraps.clear();
    cache.WrapCount = 0;
  }
  if (cache.Wraps[font][Available].emplace(std::string(Text), wrapped).second) ++cache.WrapCount;
  return wrapped;
}

TGlyphRunHandle CachedLineRun(const TDeviceContext& DC, const TWrappedText& Wrapped, std::size_t Line) {
  TCache& cache = Cache();
  {
    std::lock_guard guard(cache.Lock);
    if (Line < Wrapped.Runs.size() && Wrapped.Runs[Line]) return Wrapped.Runs[Line];
  }
  TGlyphRunHandle run = CachedGlyphRun(DC, Wrapped.Lines[Line]);
  std::lock_guard guard(cache.Lock);
  if (Wrapped.Runs.size() < Wrapped.Lines.size()) Wrapped.Runs.resize(Wrapped.Lines.size());
  Wrapped.Runs[Line] = run;
  return run;
}

namespace {

std::atomic<std::uint64_t> GFontMetricsCacheGeneration{0};

}  // namespace

std::uint64_t FontMetricsCacheGeneration() { return GFontMetricsCacheGeneration.load(std::memory_order_acquire); }

void ClearFontMetricsCache() {
  TCache& cache = Cache();
  std::lock_guard guard(cache.Lock);
  GFontMetricsCacheGeneration.fetch_add(1, std::memory_order_acq_rel);
  ClearFacesLocked(cache);
  cache.Runs.clear();
  cache.RunCount = 0;
  cache.Wraps.clear();
  cache.WrapCount = 0;
}

}  // namespace varnik
