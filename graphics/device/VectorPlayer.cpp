// The vector player: each primitive is drawn between a save and a restore of the cairo context,
// so a clip or an operator never leaks into the next one.
#include "graphics/device/VectorPlayer.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <vector>

#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/CairoPaint.h"
#include "graphics/device/FigureGeometry.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"
#include "graphics/device/SystemColors.h"
#include "graphics/device/TextRun.h"

namespace varnik {

namespace {

// Each Play overload turns one recorded primitive into cairo calls between Begin, which saves the
// context and sets clip and operator, and End, which restores it. Checks that can reject a
// primitive outright come before Begin, and each return after it goes through End, so saves and
// restores stay paired. PlayVectorInto scales a whole display list into a box of a context the
// caller owns, while WriteSvg plays one unscaled onto a surface of its own and collects the bytes.
constexpr std::uint16_t kPictureNotWrittenID = 11119;

cairo_fill_rule_t FillRuleOf(const TDrawState& State) {
  return State.FillMode == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
}

void StrokePath(cairo_t* Cairo, const TDrawState& State, const TPenShape& Pen, const TFigureOutline& Figure) {
  if (Pen.Kind == TPenKind::None || Figure.Path.empty()) return;
  const bool wide = Pen.Kind == TPenKind::Wide;
  cairo_set_line_width(Cairo, wide ? Pen.Width : 1.0);
  cairo_set_line_cap(Cairo, wide ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(Cairo, wide ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  // Opaque gaps take two strokes: a solid one in the background colour, then the dashes over it.
  // The first relies on no dash being set yet, and since cairo_stroke consumes the path, it is
  // added again for the second.
  if (Pen.OpaqueGaps && !Pen.Dashes.empty()) {
    AddCairoPath(Cairo, Figure.Path, Figure.Closed);
    SetCairoColor(Cairo, State.BackgroundColor);
    cairo_stroke(Cairo);
  }
  cairo_set_dash(Cairo, Pen.Dashes.data(), static_cast<int>(Pen.Dashes.size()), 0);
  AddCairoPath(Cairo, Figure.Path, Figure.Closed);
  SetCairoColor(Cairo, Pen.Color);
  cairo_stroke(Cairo);
  cairo_set_dash(Cairo, nullptr, 0, 0);
}

// Drops one reference when it leaves scope; cairo holds its own while the surface is a source. A
// copy would drop the same reference twice, so keep it a single local.
struct TSurfaceOwner {
  cairo_surface_t* Surface;
  ~TSurfaceOwner() { cairo_surface_destroy(Surface); }
};

// The bitmap as a cairo image; a transparent colour's pixels become fully transparent.
cairo_surface_t* ImageOf(const TBitmap& Source, const TBitmapDraw& Draw) {
  const TBitmap pixels = Source.Format() == TPixelFormat::Mask1 ? Source.Converted(TPixelFormat::Rgb24) : Source;
  const bool keyed = Draw.Kind == TBitmapDrawKind::Transparent;
  const bool alpha = keyed || pixels.Format() == TPixelFormat::Argb32;
  cairo_surface_t* image = cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                      pixels.Width(), pixels.Height());
  // Cairo wants a flush before its pixels are written directly and mark_dirty afterwards, or it
  // may go on using stale contents.
  cairo_surface_flush(image);
  std::uint8_t* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const std::uint32_t key = static_cast<std::uint32_t>(ResolveColor(Draw.TransparentColor));
  // The key has red lowest while the pixels have blue lowest, so the outer bytes swap: pure red
  // 0x0000FF becomes 0xFF0000.
  const std::uint32_t keyPixel = (key & 0xFF) << 16 | (key & 0xFF00) | (key >> 16 & 0xFF);
  for (std::int32_t y = 0; y < pixels.Height(); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (std::int32_t x = 0; x < pixels.Width(); ++x) {
      std::uint32_t pixel = pixels.Pixel(x, y);
      // The comparison ignores the top byte. A match becomes 0, and every other pixel is forced
      // opaque whatever alpha it had.
      if (keyed) pixel = (pixel & 0xFFFFFF) == keyPixel ? 0 : pixel | 0xFF000000u;
      row[x] = pixel;
    }
  }
  cairo_surface_mark_dirty(image);
  return image;
}

}  // namespace

void TVectorPlayer::Begin(const TDrawState& State, bool Multiply) {
  cairo_save(FCairo);
  // The current path is not part of what cairo_save keeps, so leftovers from an earlier primitive
  // have to be cleared here.
  cairo_new_path(FCairo);
  // A clip region takes precedence over a clip rectangle. Either one only narrows the clip already
  // on the context, such as the box set by PlayVectorInto.
  if (State.ClipRegion) {
    ClipToRegionFigure(FCairo, *State.ClipRegion);
  } else if (State.ClipRect) {
    AddCairoRectangle(FCairo, *State.ClipRect);
    cairo_clip(FCairo);
  }
  cairo_set_operator(FCairo, Multiply ? CAIRO_OPERATOR_MULTIPLY : CAIRO_OPERATOR_OVER);
}

void TVectorPlayer::End() { cairo_restore(FCairo); }

void TVectorPlayer::Play(const TDrawState& State, const TFigure& Figure) {
  Begin(State, VectorMixOfRop2(State.Mix) == TVectorMix::Multiply);
  const TPenShape pen = PenShape(State);
  const TFigureOutline outline = FigureOutline(Figure, pen.Kind != TPenKind::None);
  // The interior is painted before the outline, so the pen's stroke covers the edge of the fill.
  if (outline.Filled && State.Brush && SetCairoBrush(FCairo, State, *State.Brush)) {
    AddCairoPath(FCairo, outline.FillPath, true);
    cairo_set_fill_rule(FCairo, FillRuleOf(State));
    cairo_fill(FCairo);
  }
  StrokePath(FCairo, State, pen, outline);
  End();
}

void TVectorPlayer::Play(const TDrawState& State, const TPixelRun& Run) {
  Begin(State, VectorMixOfRop2(State.Mix) == TVectorMix::Multiply);
  AddCairoPixels(FCairo, Run.Pixels);
  SetCairoColor(FCairo, Run.Color);
  cairo_fill(FCairo);
  End();
}

void TVectorPlayer::Play(const TDrawState& State, const TTextDraw& Text) {
  if (!Text.Run) return;
  Begin(State, VectorMixOfRop2(State.Mix) == TVectorMix::Multiply);
  DrawTextDraw(FCairo, State, Text, ResolveColor(State.TextColor), ResolveColor(State.BackgroundColor));
  End();
}

void TVectorPlayer::Play(const TDrawState& State, const TBitmapDraw& Draw) {
  const TRect32 dest = Draw.Dest;
  // Widening before the subtraction keeps extreme boxes from overflowing: -2000000000 to
  // 2000000000 gives 4000000000, too large for 32 bits.
  const double width = static_cast<double>(dest.right) - dest.left;
  const double height = static_cast<double>(dest.bottom) - dest.top;
  Begin(State, VectorMixOfRop(Draw.Rop) == TVectorMix::Multiply);
  // This path serves both branches: without a bitmap it is filled, with one it becomes the clip.
  AddCairoRectangle(FCairo, dest);
  if (!Draw.Bitmap) {
    // Without a source only the operations that paint the area alone can be shown.
    const bool painted = Draw.Rop == PATCOPY   ? State.Brush && SetCairoBrush(FCairo, State, *State.Brush)
                         : Draw.Rop == BLACKNESS ? (SetCairoColor(FCairo, 0x000000), true)
                         : Draw.Rop == WHITENESS ? (SetCairoColor(FCairo, 0xFFFFFF), true)
                                                 : false;
    if (painted) cairo_fill(FCairo);
    return End();
  }
  const TBitmap& bitmap = *Draw.Bitmap;
  const TRect32 source = Draw.SourceBox;
  const double sourceWidth = static_cast<double>(source.right) - source.left;
  const double sourceHeight = static_cast<double>(source.bottom) - source.top;
  // A zero source extent would divide by zero below, and a zero destination extent would give a
  // scale cairo rejects, leaving the context in an error state that stops all later drawing.
  if (bitmap.IsEmpty() || sourceWidth == 0 || sourceHeight == 0 || width == 0 || height == 0) return End();
  cairo_clip(FCairo);
  const TSurfaceOwner image{ImageOf(bitmap, Draw)};
  cairo_translate(FCairo, dest.left, dest.top);
  cairo_scale(FCairo, width / sourceWidth, height / sourceHeight);
  // Source columns 10 to 30 into destination 100 to 200 give a scale of 5: column 10 lands at 0
  // and so at 100, column 30 at 20 * 5 and so at 200.
  cairo_set_source_surface(FCairo, image.Surface, -source.left, -source.top);
  const bool averaged = Draw.Kind == TBitmapDrawKind::Stretch && State.StretchMode == HALFTONE;
  // The filter belongs to the source pattern, so it can be set only after the source surface.
  cairo_pattern_set_filter(cairo_get_source(FCairo), averaged ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
  if (Draw.Kind == TBitmapDrawKind::AlphaBlend)
    cairo_paint_with_alpha(FCairo, Draw.Alpha / 255.0);
  else
    cairo_paint(FCairo);
  End();
}

void TVectorPlayer::Play(const TDrawState& State, const TRegionFill& Fill) {
  if (!Fill.Region || Fill.Region->IsEmpty()) return;
  Begin(State, false);
  // Intersects with the clip set by Begin, so painting everything afterwards fills just the
  // visible part of the region.
  ClipToRegionFigure(FCairo, *Fill.Region);
  if (Fill.Invert) {
    // Difference with white gives 1 minus each channel on an opaque page: 0.2 becomes 0.8.
    cairo_set_operator(FCairo, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(FCairo, 1, 1, 1);
    cairo_paint(FCairo);
  } else {
    const TBrush& brush = Fill.Brush ? Fill.Brush : State.Brush;
    if (brush && SetCairoBrush(FCairo, State, *brush)) cairo_paint(FCairo);
  }
  End();
}

void PlayVectorInto(cairo_t* Cairo, const TDisplayList& List, double Left, double Top, double Width, double Height) {
  // Guards the divisions below against an empty list.
  if (List.Width() <= 0 || List.Height() <= 0) return;
  cairo_save(Cairo);
  // Translating before scaling keeps Left and Top in the caller's units; a list 200 wide drawn at
  // Width 100 is scaled by 0.5.
  cairo_translate(Cairo, Left, Top);
  cairo_scale(Cairo, Width / List.Width(), Height / List.Height());
  cairo_rectangle(Cairo, 0, 0, List.Width(), List.Height());
  cairo_clip(Cairo);
  TVectorPlayer player(Cairo);
  List.Play(player);
  cairo_restore(Cairo);
}

namespace {

// Cairo may deliver the document in several pieces, so each is appended to the string behind
// Closure, which must outlive the surface.
cairo_status_t AppendBytes(void* Closure, const unsigned char* Data, unsigned int Length) {
  static_cast<std::string*>(Closure)->append(reinterpret_cast<const char*>(Data), Length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::string WriteSvg(const TDisplayList& List) {
  std::string bytes;
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendBytes, &bytes, List.Width(), List.Height());
  cairo_t* cairo = cairo_create(surface);
  TVectorPlayer player(cairo);
  List.Play(player);
  cairo_destroy(cairo);
  // Finishing writes out the rest of the document, so the status is read only afterwards, and
  // before the surface is destroyed.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS)
    throw EVarnikError::CreateResFmt(kPictureNotWrittenID, {std::string("SVG: ") + cairo_status_to_string(status)});
  return bytes;
}

}  // namespace varnik
