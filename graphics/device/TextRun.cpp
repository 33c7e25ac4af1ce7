// Placing a recorded run by its alignment and escapement, and drawing it with cairo: the same
// calls for raster, PDF and SVG surfaces, so every player draws the recorded glyph positions.
#include "graphics/device/TextRun.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/util/MathFunctions.h"
#include "graphics/device/CairoPaint.h"

namespace varnik {

namespace {

constexpr double OffsetUnitsPerDeviceUnit = 1024.0;

// Beyond this em size in device units no output shows a glyph whole, and cairo's scaled fonts
// for such sizes fail inside the font library and are never freed.
constexpr double kMaxDrawnEm = 16384.0;

// The run's box in its own frame: x along the baseline from the reference point, y down.
struct TRunFrame {
  double Left = 0;      // where the first advance starts
  double Baseline = 0;  // the baseline's y
};

TRunFrame FrameOf(const TGlyphRun& Run, std::uint32_t Align) {
  TRunFrame frame;
  switch (Align & TA_CENTER) {
    case TA_RIGHT: frame.Left = -Run.Width; break;
    case TA_CENTER: frame.Left = -(Run.Width / 2); break;
    default: frame.Left = 0; break;
  }
  const TFontMetrics& metrics = Run.Font->Metrics();
  switch (Align & TA_BASELINE) {
    case TA_BASELINE: frame.Baseline = 0; break;
    case TA_BOTTOM: frame.Baseline = -metrics.Descent; break;
    default: frame.Baseline = metrics.Ascent; break;
  }
  return frame;
}

double EscapementRadians(const TGlyphRun& Run) {
  return Run.Font->Description().Escapement * std::numbers::pi / 1800.0;
}

// A point of the run's frame on the page: turned counter-clockwise on the page (y down).
TPoint32 OnPage(const TGlyphRun& Run, TPoint32 Reference, double X, double Y) {
  const double angle = EscapementRadians(Run);
  const double c = std::cos(angle), s = std::sin(angle);
  return {RoundHalfEvenInt32(Reference.x + X * c + Y * s), RoundHalfEvenInt32(Reference.y - X * s + Y * c)};
}

void SetColor(cairo_t* Cairo, TColorRef Color) {
  cairo_set_source_rgb(Cairo, (Color & 0xFF) / 255.0, ((Color >> 8) & 0xFF) / 255.0, ((Color >> 16) & 0xFF) / 255.0);
}

// A box of the run's frame as a path on the page, turned about the reference point: drawn in the
// page's own units it is cut to cairo's range, which a frame moved far away would wrap.
void AddFrameBox(cairo_t* Cairo, const TGlyphRun& Run, TPoint32 Reference, double Left, double Top, double Right,
                 double Bottom) {
  const double angle = EscapementRadians(Run);
  const double c = std::cos(angle), s = std::sin(angle);
  const auto onPage = [&](double X, double Y) {
    return TPointD{Reference.x + X * c + Y * s, Reference.y - X * s + Y * c};
  };
  const std::array<TPointD, 4> corners{onPage(Left, Top), onPage(Right, Top), onPage(Right, Bottom),
                                       onPage(Left, Bottom)};
  AddCairoPath(Cairo, corners, true);
}

// Underline and strike-out as bars across the run's advance, from the face's post and OS/2 values.
void DrawDecorations(cairo_t* Cairo, const TGlyphRun& Run, const TRunFrame& Frame, TPoint32 Reference) {
  const TLogFont& description = Run.Font->Description();
  if (!description.Underline && !description.StrikeOut) return;
  const TDeviceFont::TFace& face = Run.Font->Face();
  const double scale = DeviceFontScale(*Run.Font);
  auto bar = [&](std::int32_t PositionUp, std::int32_t Thickness) {
    const double height = std::max(1, RoundHalfEvenInt32(Thickness * scale));
    // Both tables give the top of the bar, up from the baseline.
    const double top = Frame.Baseline - RoundHalfEvenInt32(PositionUp * scale);
    AddFrameBox(Cairo, Run, Reference, Frame.Left, top, Frame.Left + Run.Width, top + height);
  };
  if (description.Underline) bar(face.UnderlinePosition, face.UnderlineThickness);
  if (description.StrikeOut) bar(face.StrikeoutPosition, face.StrikeoutSize);
  cairo_fill(Cairo);
}

}  // namespace

TGLBT_TextPol TextCellBox(const TGlyphRun& Run, const TTextPlacement& Placement) {
  const TRunFrame frame = FrameOf(Run, Placement.Align);
  const double top = frame.Baseline - Run.Font->Metrics().Ascent;
  const double bottom = top + Run.Font->Metrics().Height;
  const double right = frame.Left + Run.Width;
  return {OnPage(Run, Placement.Reference, frame.Left, top), OnPage(Run, Placement.Reference, right, top),
          OnPage(Run, Placement.Reference, right, bottom), OnPage(Run, Placement.Reference, frame.Left, bottom)};
}

TPoint32 TextNextPosition(const TGlyphRun& Run, const TTextPlacement& Placement) {
  switch (Placement.Align & TA_CENTER) {
    case TA_CENTER: return Placement.Reference;
    case TA_RIGHT: return OnPage(Run, Placement.Reference, -Run.Width, 0);
    default: return OnPage(Run, Placement.Reference, Run.Width, 0);
  }
}

void DrawTextRun(cairo_t* Cairo, const TGlyphRun& Run, const TTextPlacement& Placement, bool Antialias) {
  if (!Run.Font) return;
  const TRunFrame frame = FrameOf(Run, Placement.Align);
  const TFontMetrics& metrics = Run.Font->Metrics();
  cairo_save(Cairo);
  if (Placement.Opaque) {
    SetColor(Cairo, Placement.BackgroundColor);
    const double top = frame.Baseline - metrics.Ascent;
    AddFrameBox(Cairo, Run, Placement.Reference, frame.Left, top, frame.Left + Run.Width, top + metrics.Height);
    cairo_fill(Cairo);
  }
  SetColor(Cairo, Placement.TextColor);
  cairo_save(Cairo);
  cairo_translate(Cairo, Placement.Reference.x, Placement.Reference.y);
  // Counter-clockwise on the page is a negative angle in cairo's y-down space.
  cairo_rotate(Cairo, -EscapementRadians(Run));
  cairo_set_font_face(Cairo, Run.Font->Face().Drawing);
  // A synthetic italic leans the glyphs right: x grows as y goes up.
  const double em = Run.Font->EmSize();
  cairo_matrix_t fontMatrix;
  cairo_matrix_init(&fontMatrix, em, 0, -Run.Font->Face().Shear * em, em, 0, 0);
  cairo_set_font_matrix(Cairo, &fontMatrix);
  // Hinting off, so outlines sit exactly at the recorded positions on every surface.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, Antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(Cairo, options);
  cairo_font_options_destroy(options);
  std::vector<cairo_glyph_t> glyphs;
  glyphs.reserve(Run.Glyphs.size());
  double x = frame.Left;
  for (std::size_t i = 0; i < Run.Glyphs.size(); ++i) {
    glyphs.push_back({Run.Glyphs[i], x + Run.Offsets[i].x / OffsetUnitsPerDeviceUnit,
                      frame.Baseline + Run.Offsets[i].y / OffsetUnitsPerDeviceUnit});
    x += Run.Advances[i];
  }
  if (!glyphs.empty() && em > 0 && em <= kMaxDrawnEm)
    cairo_show_glyphs(Cairo, glyphs.data(), static_cast<int>(glyphs.size()));
  cairo_restore(Cairo);
  DrawDecorations(Cairo, Run, frame, Placement.Reference);
  cairo_restore(Cairo);
}

void DrawTextDraw(cairo_t* Cairo, const TDrawState& State, const TTextDraw& Text, TColorRef TextColor,
                  TColorRef BackgroundColor, bool Antialias) {
  cairo_save(Cairo);
  if (Text.Box && (Text.Options & (ETO_OPAQUE | ETO_CLIPPED))) {
    AddCairoRectangle(Cairo, *Text.Box);
    if (Text.Options & ETO_OPAQUE) {
      SetColor(Cairo, BackgroundColor);
      if (Text.Options & ETO_CLIPPED)
        cairo_fill_preserve(Cairo);
      else
        cairo_fill(Cairo);
    }
    if (Text.Options & ETO_CLIPPED) cairo_clip(Cairo);
  }
  if (Text.Run) {
    TTextPlacement placement{Text.Origin, State.TextAlign, TextColor, BackgroundColor, State.BackgroundMode == OPAQUE};
    DrawTextRun(Cairo, *Text.Run, placement, Antialias);
  }
  cairo_restore(Cairo);
}

}  // namespace varnik
