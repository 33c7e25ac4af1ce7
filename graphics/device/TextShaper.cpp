// Shaping a text into the glyph run the device records (harfbuzz on the device font's face), and
// the measuring calls a device context answers from the run.
#include "graphics/device/TextRun.h"

#include <hb.h>

#include <array>
#include <memory>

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

}  // namespace

std::int32_t TGlyphRun::Height() const { return Font ? Font->Metrics().Height : 0; }

TGlyphRunHandle ShapeText(const TDeviceFontHandle& Font, std::string_view Text) {
  auto run = std::make_shared<TGlyphRun>();
  run->Font = Font;
  run->Text = std::string(Text);
  if (!Font || Text.empty()) return run;
  std::unique_ptr<hb_buffer_t, TBufferDeleter> buffer(hb_buffer_create());
  hb_buffer_add_utf8(buffer.get(), Text.data(), static_cast<int>(Text.size()), 0, static_cast<int>(Text.size()));
  hb_buffer_guess_segment_properties(buffer.get());
  hb_shape(Font->Face().ShapingFont, buffer.get(), PlatformFeatures.data(), PlatformFeatures.size());
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), &count);
  const double scale = DeviceFontScale(*Font);
  run->Glyphs.reserve(count);
  run->Advances.reserve(count);
  run->Clusters.reserve(count);
  run->Offsets.reserve(count);
  for (unsigned i = 0; i < count; ++i) {
    std::int32_t advance = RoundHalfEvenInt32(positions[i].x_advance * scale);
    run->Glyphs.push_back(infos[i].codepoint);
    run->Advances.push_back(advance);
    run->Clusters.push_back(infos[i].cluster);
    // harfbuzz's y runs up, the device's down.
    run->Offsets.push_back({RoundHalfEvenInt32(positions[i].x_offset * scale * OffsetUnitsPerDeviceUnit),
                            RoundHalfEvenInt32(-positions[i].y_offset * scale * OffsetUnitsPerDeviceUnit)});
    run->Width += advance;
  }
  return run;
}

void ExtTextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::uint32_t Options, std::optional<TRect32> Box,
                std::string_view Text) {
  TGlyphRunHandle run = ShapeText(ResolveDeviceFont(*DC.State().Font), Text);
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
