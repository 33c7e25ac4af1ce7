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

struct _cairo;  // cairo_t, kept out of this header

namespace varnik {

// The platform's text metrics of a resolved font, in device units.
struct TFontMetrics {
  std::int32_t Height = 0;  // the cell height: Ascent + Descent
  std::int32_t Ascent = 0;
  std::int32_t Descent = 0;
  std::int32_t InternalLeading = 0;  // cell height less the em
  std::int32_t ExternalLeading = 0;
  std::int32_t AveCharWidth = 0;
  std::int32_t MaxCharWidth = 0;
  std::int32_t Weight = 400;
  bool Italic = false;
  bool Underlined = false;
  bool StruckOut = false;
  bool operator==(const TFontMetrics&) const = default;
};

// A font description resolved to one face at one size. Immutable, so runs and display lists
// share it across threads.
class TDeviceFont {
 public:
  struct TFace;  // the face as the cairo players use it; defined in DeviceFont.cpp

  TDeviceFont(TLogFont Description, std::shared_ptr<const TFace> Face, std::string Family, double EmSize,
              TFontMetrics Metrics);
  ~TDeviceFont();

  const TLogFont& Description() const { return FDescription; }
  const std::string& Family() const { return FFamily; }  // the family fontconfig matched
  double EmSize() const { return FEmSize; }               // the em in device units
  const TFontMetrics& Metrics() const { return FMetrics; }
  // Names the face and size, so lists can intern equal fonts and writers emit each once.
  const std::string& Key() const { return FKey; }
  const TFace& Face() const { return *FFace; }

 private:
  TLogFont FDescription;
  std::shared_ptr<const TFace> FFace;
  std::string FFamily;
  double FEmSize = 0;
  TFontMetrics FMetrics;
  std::string FKey;
};
using TDeviceFontHandle = std::shared_ptr<const TDeviceFont>;

// Resolves a font description (face, height, weight, italic, charset) to a device font.
TDeviceFontHandle ResolveDeviceFont(const TLogFont& Font);

// A shaped text: glyphs in visual order with advances rounded to whole device units.
struct TTextRun {
  TDeviceFontHandle Font;
  std::string Text;                     // UTF-8, as given (the EMF writer stores it as UTF-16)
  std::vector<std::uint32_t> Glyphs;    // glyph ids of the font's face
  std::vector<std::int32_t> Advances;   // one per glyph, whole units
  std::vector<std::uint32_t> Clusters;  // byte offset in Text where each glyph's cluster starts
  std::vector<TPoint32> Offsets;        // per glyph, in 1/1024 units (marks of shaped scripts)
  std::int32_t Width = 0;               // the sum of Advances

  std::int32_t Height() const;  // the font's cell height
};
using TTextRunHandle = std::shared_ptr<const TTextRun>;

// Shapes a text with a font, without kerning or optional ligatures.
TTextRunHandle ShapeText(const TDeviceFontHandle& Font, std::string_view Text);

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
TGLBT_TextPol TextCellBox(const TTextRun& Run, const TTextPlacement& Placement);

// Where the next text starts under TA_UPDATECP: the reference point moved along the baseline
// by the run's advance (to the right for left alignment, left for right, unchanged centred).
TPoint32 TextNextPosition(const TTextRun& Run, const TTextPlacement& Placement);

// Draws a run with cairo in device units: raster, PDF and SVG surfaces alike. Antialias false
// draws unsmoothed glyphs; raster players pass true (grayscale).
void DrawTextRun(_cairo* Cairo, const TTextRun& Run, const TTextPlacement& Placement, bool Antialias = true);

struct TTextExtent {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const TTextExtent&) const = default;
};

// The measuring calls of a device context, on its selected font.
TTextExtent GetTextExtentPoint(const TDeviceContext& DC, std::string_view Text);
TFontMetrics GetTextMetrics(const TDeviceContext& DC);
// The line height a measuring context reports: cell height plus external leading.
std::int32_t GetLineHighPixels(const TDeviceContext& DC);

}  // namespace varnik
