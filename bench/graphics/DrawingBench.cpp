// Drawing a page: an A4 page at 707 x 1000 with mixed primitives (dashed polylines, hatched and
// pattern fills under a clip, turned texts) recorded as a display list and played by the raster
// player, against the same page drawn straight with cairo and pango.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "bench/support/BenchCairo.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"

namespace varnik {
namespace {

// MakePage starts an item at most at 646, 939 and adds up to 59, so the points reach 705, 998 at
// most and stay on the page.
constexpr std::int32_t kPageWidth = 707;
constexpr std::int32_t kPageHeight = 1000;

// MakePage casts i % 4 to this type, so a new kind also needs a new divisor there.
enum class TItemKind { DashedPolyline, HatchedBox, PatternPolygon, TurnedText };

struct TItem {
  TItemKind Kind = TItemKind::DashedPolyline;
  std::vector<TPoint32> Points;
  TRect32 Clip;
  // Read only when drawing through the device; DrawDirect uses one cell for all hatched boxes.
  std::int32_t Hatch = 0;
  std::int32_t Escapement = 0;  // tenths of a degree
  TColorRef Color = 0;
  std::string Text;
};

// The same page every run: a fixed linear congruential sequence.
std::vector<TItem> MakePage(int Count) {
  // Both benchmarks get equal items for equal counts, and the page of 10,000 begins with the items
  // of the page of 1,000.
  std::uint32_t seed = 20261218;
  const auto next = [&](std::uint32_t range) {
    // The unsigned product wraps at 32 bits, which is well defined. The shift drops the low bits,
    // which repeat soonest in such a sequence, and leaves 24 bits, just enough for the colour's
    // range of 0x1000000.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((seed >> 8) % range);
  };
  std::vector<TItem> items;
  items.reserve(static_cast<std::size_t>(Count));
  for (int i = 0; i < Count; ++i) {
    TItem item;
    item.Kind = static_cast<TItemKind>(i % 4);
    const std::int32_t x = next(kPageWidth - 60);
    const std::int32_t y = next(kPageHeight - 60);
    const int corners = item.Kind == TItemKind::DashedPolyline ? 6 : item.Kind == TItemKind::PatternPolygon ? 5 : 2;
    // Values in braces are evaluated from left to right, so x is drawn before y with every
    // compiler. As function arguments their order would be open and the page could differ.
    for (int c = 0; c < corners; ++c) item.Points.push_back({x + next(60), y + next(60)});
    // Smaller than the 60 x 60 field of the points, so the clip can really cut the shape.
    item.Clip = {x + 5, y + 5, x + 50, y + 50};
    item.Hatch = next(6);
    // Gives 0, 450, 900 or 1350, that is 0, 45, 90 or 135 degrees.
    item.Escapement = next(4) * 450;
    item.Color = next(0x1000000);
    item.Text = "Depth " + std::to_string(next(5000)) + " m";
    items.push_back(std::move(item));
  }
  return items;
}

constexpr std::array<std::uint8_t, 8> kPattern{0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};

// Pens, brushes, clip and colours stay selected from one item to the next, so each case must undo
// what a later one does not set itself.
void DrawWithDevice(TDeviceContext& DC, const std::vector<TItem>& Items) {
  TLogFont face;
  face.FaceName = "Liberation Sans";
  // The same size of 12 that BM_DirectCairo gives its font.
  face.Height = -12;
  DC.SetBkMode(TRANSPARENT);
  for (const TItem& item : Items) {
    switch (item.Kind) {
      case TItemKind::DashedPolyline:
        DC.SelectPen(CreatePen({PS_DASH, 1, item.Color, {}}));
        DC.Polyline(item.Points);
        break;
      case TItemKind::HatchedBox:
        DC.SelectPen(StockPen(BLACK_PEN));
        DC.SelectBrush(CreateBrush({BS_HATCHED, item.Color, item.Hatch, {}}));
        DC.SelectClipRect(item.Clip);
        DC.Rectangle(item.Points[0].x, item.Points[0].y, item.Points[1].x, item.Points[1].y);
        // Without this the polylines and texts that follow would be cut to this box.
        DC.SelectClipRect(std::nullopt);
        break;
      case TItemKind::PatternPolygon:
        // No outline, as the direct drawing only fills this polygon.
        DC.SelectPen(StockPen(NULL_PEN));
        DC.SelectBrush(CreateBrush({BS_PATTERN, 0, 0, kPattern}));
        // The pattern brush is made with colour 0; the item's colour comes in through the text
        // colour.
        DC.SetTextColor(item.Color);
        DC.SelectClipRect(item.Clip);
        DC.Polygon(item.Points);
        DC.SelectClipRect(std::nullopt);
        // The texts set no colour of their own and are drawn black in the direct version.
        DC.SetTextColor(0);
        break;
      case TItemKind::TurnedText:
        face.Escapement = item.Escapement;
        DC.SelectFont(CreateFont(face));
        TextOut(DC, item.Points[0].x, item.Points[0].y, item.Text);
        break;
    }
  }
}

// Times the whole way of a page: recording, finishing the list and playing it into a new image.
void BM_DisplayList(benchmark::State& State) {
  const std::vector<TItem> items = MakePage(static_cast<int>(State.range(0)));
  for (auto _ : State) {
    TRecordingContext page(kPageWidth, kPageHeight);
    DrawWithDevice(page, items);
    const TDisplayListPtr list = page.Finish();
    TRasterPlayer player(kPageWidth, kPageHeight);
    list->Play(player);
    benchmark::DoNotOptimize(player.Image().Data());
  }
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

// The same page as a plain cairo and pango program would draw it.
void DrawDirect(cairo_t* Cairo, PangoLayout* Layout, const std::vector<TItem>& Items) {
  static const std::array<std::uint8_t, 8> hatch{0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};
  const double dashes[] = {18, 6};
  cairo_set_antialias(Cairo, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(Cairo, 1);
  for (const TItem& item : Items) {
    switch (item.Kind) {
      case TItemKind::DashedPolyline:
        cairo_set_dash(Cairo, dashes, 2, 0);
        SetBenchCairoColour(Cairo, item.Color);
        // Half a pixel moves the line onto pixel centres, so a width of 1 covers one row of pixels
        // instead of straddling two.
        cairo_move_to(Cairo, item.Points[0].x + 0.5, item.Points[0].y + 0.5);
        for (const TPoint32 p : item.Points) cairo_line_to(Cairo, p.x + 0.5, p.y + 0.5);
        cairo_stroke(Cairo);
        // The dashes are set outside any save and restore, so they would otherwise carry over to
        // the next box's outline.
        cairo_set_dash(Cairo, nullptr, 0, 0);
        break;
      case TItemKind::HatchedBox:
      case TItemKind::PatternPolygon: {
        // A cairo clip can only be narrowed, so the restore below is what lifts it, along with the
        // source and the fill rule.
        cairo_save(Cairo);
        cairo_rectangle(Cairo, item.Clip.left, item.Clip.top, item.Clip.right - item.Clip.left,
                        item.Clip.bottom - item.Clip.top);
        cairo_clip(Cairo);
        cairo_pattern_t* pattern =
            BenchCellPattern(item.Kind == TItemKind::HatchedBox ? hatch : kPattern, item.Color);
        cairo_set_source(Cairo, pattern);
        if (item.Kind == TItemKind::HatchedBox) {
          // The second point may lie left of or above the first; cairo accepts the negative width
          // or height.
          cairo_rectangle(Cairo, item.Points[0].x, item.Points[0].y, item.Points[1].x - item.Points[0].x,
                          item.Points[1].y - item.Points[0].y);
          // Keeps the path, which the black outline needs again.
          cairo_fill_preserve(Cairo);
          cairo_set_source_rgb(Cairo, 0, 0, 0);
          cairo_stroke(Cairo);
        } else {
          // The random corners can make the polygon cross itself; this rule leaves areas enclosed
          // twice unfilled.
          cairo_set_fill_rule(Cairo, CAIRO_FILL_RULE_EVEN_ODD);
          cairo_move_to(Cairo, item.Points[0].x, item.Points[0].y);
          for (const TPoint32 p : item.Points) cairo_line_to(Cairo, p.x, p.y);
          cairo_fill(Cairo);
        }
        // The context holds its own reference to the pattern, so this gives up only the one taken
        // here.
        cairo_pattern_destroy(pattern);
        cairo_restore(Cairo);
        break;
      }
      case TItemKind::TurnedText:
        cairo_save(Cairo);
        cairo_set_antialias(Cairo, CAIRO_ANTIALIAS_GRAY);
        cairo_set_source_rgb(Cairo, 0, 0, 0);
        cairo_translate(Cairo, item.Points[0].x, item.Points[0].y);
        // Escapement counts tenths of a degree counter-clockwise, while a positive cairo angle
        // turns clockwise on a page whose y runs down. 450 becomes -45 degrees.
        cairo_rotate(Cairo, -item.Escapement / 10.0 * std::numbers::pi / 180);
        pango_layout_set_text(Layout, item.Text.c_str(), -1);
        pango_cairo_show_layout(Cairo, Layout);
        cairo_restore(Cairo);
        break;
    }
  }
}

void BM_DirectCairo(benchmark::State& State) {
  const std::vector<TItem> items = MakePage(static_cast<int>(State.range(0)));
  PangoFontDescription* font = pango_font_description_from_string("Liberation Sans");
  // An absolute size is in device units, so the text is 12 pixels high whatever the resolution.
  pango_font_description_set_absolute_size(font, 12 * PANGO_SCALE);
  for (auto _ : State) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
    cairo_t* cairo = cairo_create(surface);
    // A new image surface starts zeroed, which is black in this format, so the white page has to
    // be painted.
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    PangoLayout* layout = pango_cairo_create_layout(cairo);
    pango_layout_set_font_description(layout, font);
    DrawDirect(cairo, layout, items);
    // Pending drawing must reach the image before its bytes are read.
    cairo_surface_flush(surface);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
    g_object_unref(layout);
    cairo_destroy(cairo);
    cairo_surface_destroy(surface);
  }
  pango_font_description_free(font);
  State.SetItemsProcessed(State.iterations() * State.range(0));
}

BENCHMARK(BM_DisplayList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectCairo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
