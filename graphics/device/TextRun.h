// Text on the drawing device: the platform's font description resolved to a face with its
// metrics, and the glyph run a text becomes when it is recorded. A run is shaped once and every
// player draws exactly its glyphs and whole-unit advances, so widths agree on every output.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/Geometry.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/DeviceFont.h"
#include "graphics/device/DisplayList.h"

struct _cairo;  // cairo_t, kept out of this header

namespace varnik {

// A shaped text: glyphs in visual order with advances rounded to whole device units.
struct TGlyphRun {
  TDeviceFontHandle Font;
  std::string Text;                     // UTF-8, as given (the EMF writer stores it as UTF-16)
  std::vector<std::uint32_t> Glyphs;    // glyph ids of the font's face
  std::vector<std::int32_t> Advances;   // one per glyph, whole units
  std::vector<std::uint32_t> Clusters;  // byte offset in Text where each glyph's cluster starts
  std::vector<TPoint32> Offsets;        // per glyph, in 1/1024 units (marks of shaped scripts)
  std::int32_t Width = 0;               // the sum of Advances

  std::int32_t Height() const;  // the font's cell height
};
using TGlyphRunHandle = std::shared_ptr<const TGlyphRun>;

// Shapes a text with a font, without kerning or optional ligatures.
TGlyphRunHandle ShapeText(const TDeviceFontHandle& Font, std::string_view Text);

// The options of the platform's text call.
enum TTextOutOptions : std::uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

// Text alignment flags (SetTextAlign).
enum TTextAlign : std::uint32_t {
  TA_NOUPDATECP = 0, TA_UPDATECP = 1,
  TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24
};

// How a recorded run is placed and painted. Colours are RGB in their low 24 bits (system
// colours resolved by the caller).
struct TTextPlacement {
  TPoint32 Reference;  // the alignment's reference point; TA_UPDATECP already applied
  std::uint32_t Align = TA_LEFT | TA_TOP;
  TColorRef TextColor = 0x000000;
  TColorRef BackgroundColor = 0xFFFFFF;
  bool Opaque = false;  // paints the turned cell box in the background colour first
};

// The four corners of the run's cell box (advance x cell height), turned by the font's
// escapement about the reference point: top left, top right, bottom right, bottom left.
TGLBT_TextPol TextCellBox(const TGlyphRun& Run, const TTextPlacement& Placement);

// Where the next text starts under TA_UPDATECP: the reference point moved along the baseline
// by the run's advance (to the right for left alignment, left for right, unchanged centred).
TPoint32 TextNextPosition(const TGlyphRun& Run, const TTextPlacement& Placement);

// Draws a recorded text primitive: the options' box first (ETO_OPAQUE fills it in the background
// colour, ETO_CLIPPED clips to it), then the run placed by the state's alignment. The colours are
// RGB: the player's resolution of the state's text and background colours.
void DrawTextDraw(_cairo* Cairo, const TDrawState& State, const TTextDraw& Text, TColorRef TextColor,
                  TColorRef BackgroundColor, bool Antialias = true);

// Draws a run with cairo in device units: raster, PDF and SVG surfaces alike. Antialias false
// draws unsmoothed glyphs; raster players pass true (grayscale).
void DrawTextRun(_cairo* Cairo, const TGlyphRun& Run, const TTextPlacement& Placement, bool Antialias = true);

struct TTextExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const TTextExtent&) const = default;
};

// The platform's text calls on a context: shape with the selected font and record the run. Under
// TA_UPDATECP the text starts at the current position, which then moves past it.
void TextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::string_view Text);
void ExtTextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::uint32_t Options, std::optional<TRect32> Box,
                std::string_view Text);
// The same for a run already shaped with the context's font.
void ExtTextOut(TDeviceContext& DC, std::int32_t X, std::int32_t Y, std::uint32_t Options, std::optional<TRect32> Box,
                TGlyphRunHandle Run);

// The measuring calls of a device context, on its selected font.
TTextExtent GetTextExtentPoint(const TDeviceContext& DC, std::string_view Text);
TFontMetrics GetTextMetrics(const TDeviceContext& DC);
// The line height a measuring context reports: cell height plus external leading.
std::int32_t GetLineHighPixels(const TDeviceContext& DC);

}  // namespace varnik
