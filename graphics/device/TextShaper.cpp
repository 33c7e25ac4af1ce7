// Shaping a text into the glyph run the device records (harfbuzz on the device font's face), and
// the measuring calls a device context answers from the run.
#include "graphics/device/TextRun.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <vector>

#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

constexpr int OffsetUnitsPerDeviceUnit = 1024;

// Kerning and the optional ligatures are off: the platform's widths are sums of single advances.
// Scripts that need shaping keep their required forms (init, medi, fina, rlig, marks).
constexpr std::array<hb_feature_t, 3> PlatformFeatures{{
    {HB_TAG('k', 'e', 'r', 'n'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

struct TBufferDeleter {
  void operator()(hb_buffer_t* Buffer) const { hb_buffer_destroy(Buffer); }
};

// Shapes Length bytes from Begin and appends their glyphs in visual order. Without a direction
// harfbuzz takes it from the script, as for a text of one direction.
void AppendShaped(TGlyphRun& Run, std::string_view Text, std::size_t Begin, std::size_t Length,
                  hb_direction_t Direction) {
  std::unique_ptr<hb_buffer_t, TBufferDeleter> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), Text.data(), static_cast<int>(Text.size()), static_cast<unsigned>(Begin),
                     static_cast<int>(Length));
  hb_buffer_set_direction(buffer.get(), Direction);
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(Run.Font->Face().ShapingFont, buffer.get(), PlatformFeatures.data(), PlatformFeatures.size());
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  const double scale = DeviceFontScale(*Run.Font);
  for (unsigned i = 0; i < count; ++i) {
    std::int32_t advance = RoundHalfEvenInt32(positions[i].x_advance * scale);
    Run.Glyphs.push_back(infos[i].codepoint);
    Run.Advances.push_back(advance);
    Run.Clusters.push_back(infos[i].cluster);
    // harfbuzz's y runs up, the device's down.
    Run.Offsets.push_back({RoundHalfEvenInt32(positions[i].x_offset * scale * OffsetUnitsPerDeviceUnit),
                           RoundHalfEvenInt32(-positions[i].y_offset * scale * OffsetUnitsPerDeviceUnit)});
    Run.Width += advance;
  }
}

// Bytes of equal embedding level, in logical order.
struct TLevelRun {
  std::size_t Begin = 0;
  std::size_t End = 0;
  FriBidiLevel Level = 0;
};

// The text's level runs by the bidirectional algorithm, the paragraph taking the direction of
// its first strong character. Empty when the whole text is one run: digits in an Arabic label
// must stay left to right, which one right-to-left buffer would turn round.
std::vector<TLevelRun> LevelRuns(std::string_view Text) {
  if (std::all_of(Text.begin(), Text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return {};
  std::vector<FriBidiChar> chars;
  std::vector<std::size_t> starts;
  for (std::size_t pos = 0; pos < Text.size();) {
    const auto lead = static_cast<unsigned char>(Text[pos]);
    std::size_t length = 0;
    if (lead < 0x80) length = 1;
    else if (lead >= 0xC2 && lead < 0xE0) length = 2;
    else if (lead >= 0xE0 && lead < 0xF0) length = 3;
    else if (lead >= 0xF0 && lead < 0xF5) length = 4;
    bool valid = length > 0 && pos + length <= Text.size();
    FriBidiChar value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t i = 1; valid && i < length; ++i) {
      const auto next = static_cast<unsigned char>(Text[pos + i]);
      valid = (next & 0xC0) == 0x80;
      value = value << 6 | (next & 0x3F);
    }
    starts.push_back(pos);
    chars.push_back(valid ? value : 0xFFFD);  // a stray byte counts alone, as harfbuzz reads it
    pos += valid ? length : 1;
  }
  const auto count = static_cast<FriBidiStrIndex>(chars.size());
  std::vector<FriBidiCharType> types(chars.size());
  std::vector<FriBidiBracketType> brackets(chars.size());
  std::vector<FriBidiLevel> levels(chars.size());
  fribidi_get_bidi_types(chars.data(), count, types.data());
  fribidi_get_bracket_types(chars.data(), count, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()) == 0) {
    return {};
  }
  std::vector<TLevelRun> runs;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const std::size_t end = i + 1 < chars.size() ? starts[i + 1] : Text.size();
    if (runs.empty() || runs.back().Level != levels[i]) runs.push_back({starts[i], end, levels[i]});
    else runs.back().End = end;
  }
  if (runs.size() < 2) return {};
  return runs;
}

// The runs in visual order: from the highest level down to the lowest odd one, every sequence
// at that level or above is turned round.
std::vector<TLevelRun> VisualOrder(std::vector<TLevelRun> Runs) {
  // FriBidiLevel is a signed char: compare as int, so "no odd level yet" stays above every level.
  int highest = 0, lowestOdd = std::numeric_limits<int>::max();
  for (const TLevelRun& run : Runs) {
    highest = std::max<int>(highest, run.Level);
    if (run.Level % 2 == 1) lowestOdd = std::min<int>(lowestOdd, run.Level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    for (auto first = Runs.begin(); first != Runs.end();) {
      if (first->Level < level) {
        ++first;
        continue;
      }
      auto last = std::find_if(first, Runs.end(), [&](const TLevelRun& run) { return run.Level < level; });
      std::reverse(first, last);
      first = last;
    }
  }
  return Runs;
}

}  // namespace

std::int32_t TGlyphRun::Height() const { return Font ? Font->Metrics().Height : 0; }

TGlyphRunHandle ShapeText(const TDeviceFontHandle& Font, std::string_view Text) {
  auto run = std::make_shared<TGlyphRun>();
  run->Font = Font;
  run->Text = std::string(Text);
  if (!Font || Text.empty()) return run;
  const std::vector<TLevelRun> runs = LevelRuns(Text);
  if (runs.empty()) {
    AppendShaped(*run, Text, 0, Text.size(), HB_DIRECTION_INVALID);
    return run;
  }
  for (const TLevelRun& part : VisualOrder(runs)) {
    AppendShaped(*run, Text, part.Begin, part.End - part.Begin,
                 part.Level % 2 == 1 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  }
  return run;
}

void ExtTextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::uint32_t Options, std::optional<TRect32> Box,
                std::string_view Text) {
  ExtTextOut(DC, X, Y, Options, Box, ShapeText(ResolveDeviceFont(*DC.State().Font), Text));
}

void ExtTextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::uint32_t Options, std::optional<TRect32> Box,
                TGlyphRunHandle run) {
  const std::uint32_t align = DC.State().TextAlign;
  if (!(align & TA_UPDATECP)) {
    DC.DrawGlyphRun({X, Y}, std::move(run), Options, Box);
    return;
  }
  // The platform ignores the call's point here.
  const TPoint32 origin = DC.CurrentPosition();
  const TPoint32 next = TextNextPosition(*run, {origin, align});
  DC.DrawGlyphRun(origin, std::move(run), Options, Box);
  DC.MoveTo(next.x, next.y);
}

void TextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::string_view Text) {
  ExtTextOut(DC, X, Y, 0, std::nullopt, Text);
}

TTextExtent GetTextExtentPoint(const TDeviceContext& DC, std::string_view Text) {
  TDeviceFontHandle font = ResolveDeviceFont(*DC.State().Font);
  return {ShapeText(font, Text)->Width, font->Metrics().Height};
}

TFontMetrics GetTextMetrics(const TDeviceContext& DC) { return ResolveDeviceFont(*DC.State().Font)->Metrics(); }

std::int32_t GetLineHighPixels(const TDeviceContext& DC) {
  const TFontMetrics metrics = GetTextMetrics(DC);
  return metrics.Height + metrics.ExternalLeading;
}

}  // namespace varnik
