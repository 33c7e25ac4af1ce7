// Mixes and raster operations through the raster context: figures drawn twice with R2_NOTXORPEN
// cancel, and a contour filled with tiles by XOR (no clip selectable) equals the clipped tiling.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"

using namespace varnik;

namespace {

constexpr std::int32_t kWidth = 48, kHeight = 36;

// Something to draw over: colour bands and a filled rectangle.
void DrawBackground(TDeviceContext& DC) {
  const TColorRef colours[] = {0x2040C0, 0x00FFFF, 0x804000, 0xFFFFFF};
  const TPenSelection none(DC, StockPen(NULL_PEN));
  for (int i = 0; i < 4; ++i) {
    const TBrushSelection brush(DC, CreateBrush({BS_SOLID, colours[i], 0, {}}));
    DC.Rectangle(0, i * 9, kWidth + 1, i * 9 + 10);
  }
  const TBrushSelection hatch(DC, CreateBrush({BS_HATCHED, 0x0000FF, 5, {}}));
  DC.Rectangle(30, 4, 45, 30);
}

int Differences(const TBitmap& A, const TBitmap& B) {
  int count = 0;
  for (std::int32_t y = 0; y < A.Height(); ++y)
    for (std::int32_t x = 0; x < A.Width(); ++x) count += (A.Pixel(x, y) & 0xFFFFFF) != (B.Pixel(x, y) & 0xFFFFFF);
  return count;
}

TEST(XorDrawing, NotXorPenFiguresDrawnTwiceCancel) {
  const TPoint32 star[] = {{24, 2}, {32, 30}, {8, 12}, {40, 12}, {14, 30}};
  struct Case {
    std::string Name;
    std::function<void(TDeviceContext&)> Draw;
  };
  const std::vector<Case> cases{
      {"thin line", [](TDeviceContext& DC) { DC.MoveTo(3, 5), DC.LineTo(44, 31); }},
      {"wide pen polyline",
       [&](TDeviceContext& DC) {
         const TPenSelection pen(DC, CreatePen({PS_SOLID, 5, 0x10FF80, {}}));
         DC.Polyline(star);
       }},
      {"dashed ellipse, solid brush",
       [](TDeviceContext& DC) {
         const TPenSelection pen(DC, CreatePen({PS_DASH, 1, 0x0000FF, {}}));
         const TBrushSelection brush(DC, CreateBrush({BS_SOLID, 0x00C0C0, 0, {}}));
         DC.Ellipse(5, 3, 40, 33);
       }},
      {"winding star, hatched brush",
       [&](TDeviceContext& DC) {
         DC.SetPolyFillMode(WINDING);
         const TBrushSelection brush(DC, CreateBrush({BS_HATCHED, 0xFF0000, 4, {}}));
         DC.Polygon(star);
       }},
  };
  for (const Case& c : cases) {
    TRasterContext before(kWidth, kHeight), once(kWidth, kHeight), twice(kWidth, kHeight);
    DrawBackground(before);
    for (TRasterContext* dc : {&once, &twice}) {
      DrawBackground(*dc);
      dc->SetROP2(R2_NOTXORPEN);
      c.Draw(*dc);
    }
    c.Draw(twice);
    EXPECT_GT(Differences(once.Image(), before.Image()), 0) << c.Name << " drew nothing";
    EXPECT_EQ(Differences(twice.Image(), before.Image()), 0) << c.Name;
  }
}

// The tiles of a contour fill: the region's bounding box tiled from its top left corner.
void TileBox(TDeviceContext& DC, const TRect32& Box, const std::shared_ptr<const TBitmap>& Tile, std::uint32_t Rop) {
  const std::int32_t w = Tile->Width(), h = Tile->Height();
  for (std::int32_t row = 0; row <= (Box.bottom - Box.top - 1) / h; ++row)
    for (std::int32_t column = 0; column <= (Box.right - Box.left - 1) / w; ++column) {
      const std::int32_t x = Box.left + column * w, y = Box.top + row * h;
      DC.BitBlt({x, y, x + w, y + h}, Tile, {0, 0}, Rop);
    }
}

// As an area element fills its contour on the screen: through the region as clip when it can be
// selected, else by XOR: tiles, the contour painted black with R2_MASKPENNOT, tiles again.
void FillContour(TDeviceContext& DC, std::span<const TPoint32> Contour, const std::shared_ptr<const TBitmap>& Tile) {
  const auto region =
      std::make_shared<const TRegion>(TRegion::FromPolygon(Contour, TRegionFillRule::Alternate));
  const TRect32 box = region->BoundingBox();
  if (DC.SelectClipRegion(region)) {
    TileBox(DC, box, Tile, SRCCOPY);
    DC.SelectClipRegion(nullptr);
    return;
  }
  TileBox(DC, box, Tile, SRCINVERT);
  {
    const TBrushSelection black(DC, StockBrush(BLACK_BRUSH));
    const TPenSelection none(DC, StockPen(NULL_PEN));
    const TRop2 previous = DC.SetROP2(R2_MASKPENNOT);
    DC.Polygon(Contour);
    DC.SetROP2(previous);
  }
  TileBox(DC, box, Tile, SRCINVERT);
}

void CheckXorFallback(const std::vector<std::vector<TPoint32>>& Contours) {
  auto tile = std::make_shared<TBitmap>(5, 4);
  for (std::int32_t i = 0; i < 20; ++i) tile->SetPixel(i % 5, i / 5, 0xFF000000 | std::uint32_t(i * 0x0C1D2E));
  const std::shared_ptr<const TBitmap> pattern = tile;
  for (const auto& contour : Contours) {
    TRasterContext clipped(kWidth, kHeight), xored(kWidth, kHeight), page(kWidth, kHeight);
    for (TRasterContext* dc : {&clipped, &xored, &page}) DrawBackground(*dc);
    FillContour(clipped, contour, pattern);
    {
      TClipSelectionFailure noClip;
      FillContour(xored, contour, pattern);
    }
    EXPECT_EQ(Differences(xored.Image(), clipped.Image()), 0) << contour.size() << " corners";
    const TRegion inside = TRegion::FromPolygon(contour, TRegionFillRule::Alternate);
    int changedInside = 0;
    for (std::int32_t y = 0; y < kHeight; ++y)
      for (std::int32_t x = 0; x < kWidth; ++x) {
        const bool same = xored.Pixel(x, y) == page.Pixel(x, y);
        if (!inside.Contains({x, y})) {
          EXPECT_TRUE(same) << x << ", " << y;
        }
        changedInside += !same;
      }
    EXPECT_GT(changedInside, 0);
  }
}

TEST(XorDrawing, XorFallbackMatchesTheClippedTilingAndSparesTheOutside) {
  CheckXorFallback({
      {{4, 3}, {41, 6}, {37, 33}, {9, 28}},
      {{10, 10}, {30, 10}, {30, 25}, {10, 25}},
      {{3, 2}, {20, 2}, {20, 12}, {30, 12}, {30, 30}, {3, 30}},
  });
}

// The star's edges run through pixel centres (slope 1/7): the player's polygon fill and the
// region must agree on those centres too.
TEST(XorDrawing, XorFallbackWhereEdgesRunThroughPixelCentres) {
  CheckXorFallback({
      {{24, 1}, {46, 34}, {2, 20}, {44, 14}, {6, 35}},  // crossing itself: alternate filling
      {{0, 0}, {40, 0}, {0, 35}},
  });
}

}  // namespace
