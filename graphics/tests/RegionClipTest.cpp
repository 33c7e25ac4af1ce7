// Regions as the raster player's clip: what is drawn lands on exactly the region's pixels.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/device/RasterContext.h"
#include "graphics/device/Region.h"

using namespace varnik;

namespace {

// Painting is compared with Contains, pixel by pixel, for an ellipse, an alternate star and two
// combined shapes, one of them shifted.
TEST(RegionClip, DrawingLandsOnTheRegionsPixelsOnly) {
  const TPoint32 star[] = {{20, 1}, {33, 38}, {1, 14}, {39, 14}, {7, 38}};
  const TRegion winding = TRegion::FromPolygon(star, TRegionFillRule::Winding);
  const std::vector<TRegion> regions{
      TRegion::FromEllipse({3, 4, 30, 25}),
      TRegion::FromPolygon(star, TRegionFillRule::Alternate),
      TRegion::Combine(winding, TRegion::FromRect({10, 10, 30, 30}), TRegionCombine::Xor),
      TRegion::Combine(winding, TRegion::FromEllipse({12, 12, 28, 28}), TRegionCombine::Diff).Offset(3, -2),
  };
  for (std::size_t i = 0; i < regions.size(); ++i) {
    TRasterContext dc(44, 40);
    dc.SelectClipRegion(std::make_shared<const TRegion>(regions[i]));
    dc.SelectBrush(StockBrush(BLACK_BRUSH));
    // The rectangle overshoots the 44 by 40 bitmap on every side, so its outline falls out of view
    // and only the brush's fill can reach a pixel.
    dc.Rectangle(-5, -5, 50, 50);
    int painted = 0;
    for (std::int32_t y = 0; y < 40; ++y)
      for (std::int32_t x = 0; x < 44; ++x) {
        EXPECT_EQ(dc.Pixel(x, y) == 0, regions[i].Contains({x, y})) << "region " << i << " at " << x << ", " << y;
        painted += dc.Pixel(x, y) == 0;
      }
    // Without this count an empty region would pass, since nothing painted agrees with nothing
    // contained.
    EXPECT_GT(painted, 50) << "region " << i;
  }
}

}  // namespace
