// Shared by the raster and vector player tests: drawings whose clips, regions, bitmaps, pixels
// and text boxes reach far beyond the page, each beside the near drawing that must give the same
// pixels. Cairo's 24.8 fixed point wraps beyond 2^23, so kWrapsOntoFive would land on x = 5.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "graphics/device/Bitmap.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"

namespace varnik {

struct TFarCoordinateCase {
  std::string Name;
  std::function<void(TDeviceContext&)> Far;
  std::function<void(TDeviceContext&)> Near;
};

inline std::vector<TFarCoordinateCase> FarCoordinateCases(std::int32_t Width, std::int32_t Height) {
  constexpr std::int32_t kFar = 10'000'000;
  constexpr std::int32_t kWrapsOntoFive = (1 << 24) + 5;
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr TColorRef kRed = 0x0000FF, kGreen = 0x00FF00;
  const auto cover = [=](TDeviceContext& dc) {
    dc.SelectPen(StockPen(NULL_PEN));
    dc.SelectBrush(StockBrush(BLACK_BRUSH));
    dc.Rectangle(0, 0, Width + 1, Height + 1);
  };
  const auto clipped = [=](TRect32 Clip) {
    return [=](TDeviceContext& dc) {
      dc.SelectClipRect(Clip);
      cover(dc);
    };
  };
  const auto regionClipped = [=](TRegion Region) {
    return [=](TDeviceContext& dc) {
      dc.SelectClipRegion(std::make_shared<const TRegion>(Region));
      cover(dc);
    };
  };
  const auto filled = [=](TRegion Region) {
    return [=](TDeviceContext& dc) {
      dc.FillRegion(std::make_shared<const TRegion>(Region), CreateBrush({BS_SOLID, kRed, 0, {}}));
    };
  };
  // Columns of colours, so a shifted or stretched copy shows.
  auto bitmap = std::make_shared<TBitmap>(10, 10, TPixelFormat::Rgb24, kWhitePixel);
  for (std::int32_t x = 0; x < 10; ++x)
    for (std::int32_t y = 0; y < 10; ++y) bitmap->SetPixel(x, y, x % 3 == 0 ? 0xFFFF0000 : 0xFF000000 | (x * 25u) << 8);
  const auto texts = [=](std::int32_t X, std::uint32_t Options, std::optional<TRect32> Box) {
    return [=](TDeviceContext& dc) {
      dc.SelectFont(CreateFont({"Liberation Sans", -20, 0, 400, false, false, false, 1}));
      dc.SetBkColor(kGreen);
      ExtTextOut(dc, X, 2, Options, Box, "Hi");
    };
  };
  const auto pixels = [=](bool Mixed, std::vector<TPoint32> Pixels) {
    return [=](TDeviceContext& dc) {
      if (Mixed)
        dc.SetROP2(R2_XORPEN);
      else
        dc.SelectClipRegion(std::make_shared<const TRegion>(TRegion::FromRect({0, 0, Width, Height})));
      dc.SetPixels(Pixels, kRed);
    };
  };
  return {
      {"ClipRectangleReachingFarRight", clipped({0, 0, kFar, 20}), clipped({0, 0, Width, 20})},
      {"ClipRectangleFromFarLeftAndTop", clipped({-kFar, -kFar, 20, kFar}), clipped({0, 0, 20, Height})},
      {"ClipRectangleAtTheInt32Limits", clipped({kMin, 10, kMax, 30}), clipped({0, 10, Width, 30})},
      {"ClipRectangleBeyondThePage", clipped({kWrapsOntoFive, 0, kWrapsOntoFive + 10, 20}),
       clipped({Width + 5, 0, Width + 15, 20})},
      {"RegionFillFromFarLeft", filled(TRegion::FromRect({-kFar, 0, 10, 10})), filled(TRegion::FromRect({0, 0, 10, 10}))},
      {"RegionFillBeyondThePage", filled(TRegion::FromRect({kWrapsOntoFive, 0, kWrapsOntoFive + 10, 10})),
       filled(TRegion::FromRect({Width + 5, 0, Width + 15, 10}))},
      // No single figure: vector players clip by its pixels too.
      {"FarRegionUnionFill",
       filled(TRegion::Combine(TRegion::FromRect({-kFar, 0, 10, 10}), TRegion::FromRect({20, -kFar, kFar, 30}),
                               TRegionCombine::Or)),
       filled(TRegion::Combine(TRegion::FromRect({0, 0, 10, 10}), TRegion::FromRect({20, 0, Width, 30}),
                               TRegionCombine::Or))},
      {"RegionClipReachingFar", regionClipped(TRegion::FromRect({5, -kFar, kFar, 30})),
       regionClipped(TRegion::FromRect({5, 0, Width, 30}))},
      // A billion rows of slanted edges: only the page's rows may be looked at.
      {"FarPolygonRegionClip",
       regionClipped(TRegion::FromPolygon(std::vector<TPoint32>{{-1'000'000'000, 20}, {1'000'000'000, 20}, {0, -1'000'000'000}},
                                          TRegionFillRule::Alternate)),
       regionClipped(TRegion::FromRect({0, 0, Width, 20}))},
      {"FarEllipseRegionFillHoldingThePage", filled(TRegion::FromEllipse({-kFar, -kFar, kFar, kFar})),
       filled(TRegion::FromRect({0, 0, Width, Height}))},
      // Its top at row 20, curving away by less than a thousandth of a unit across the page.
      {"FarEllipseRegionClipEdgeAcrossThePage", regionClipped(TRegion::FromEllipse({-kFar, 20, kFar, 2 * kFar + 20})),
       regionClipped(TRegion::FromRect({0, 20, Width, Height}))},
      // Cut to cairo's range, its left edge runs down the page and the range's right corners close it.
      {"FarEllipseRegionClipEdgeDownThePage", regionClipped(TRegion::FromEllipse({20, -kFar, 20 + 2 * kFar, kFar})),
       regionClipped(TRegion::FromRect({20, 0, Width, Height}))},
      // Two arcs, joined along the range's sides.
      {"FarFlatEllipseRegionFill", filled(TRegion::FromEllipse({-2'000'000'000, 15, 2'000'000'000, 25})),
       filled(TRegion::FromRect({0, 15, Width, 25}))},
      {"FarEllipseRegionFillBeyondThePage",
       filled(TRegion::FromEllipse({kWrapsOntoFive, 0, kWrapsOntoFive + 2 * kFar, 20})),
       filled(TRegion::FromEllipse({Width + 5, 0, Width + 25, 20}))},
      {"BlitFromFarLeft", [=](TDeviceContext& dc) { dc.BitBlt({-kFar, 0, 10, 10}, bitmap, {-kFar, 0}, SRCCOPY); },
       [=](TDeviceContext& dc) { dc.BitBlt({0, 0, 10, 10}, bitmap, {0, 0}, SRCCOPY); }},
      {"StretchFromFarLeft",
       [=](TDeviceContext& dc) { dc.StretchBlt({-2 * kFar, 0, 20, 10}, bitmap, {-kFar, 0, 10, 5}, SRCCOPY); },
       [=](TDeviceContext& dc) { dc.StretchBlt({0, 0, 20, 10}, bitmap, {0, 0, 10, 5}, SRCCOPY); }},
      // Each source column covers some 477 million columns: the page shows the middle one.
      {"StretchAcrossTheInt32Range",
       [=](TDeviceContext& dc) { dc.StretchBlt({kMin, 0, kMax, 10}, bitmap, {0, 0, 9, 10}, SRCCOPY); },
       [=](TDeviceContext& dc) { dc.StretchBlt({0, 0, Width, 10}, bitmap, {4, 0, 5, 10}, SRCCOPY); }},
      {"TransparentAndAlphaBlitsFromFarLeft",
       [=](TDeviceContext& dc) {
         dc.TransparentBlt({-kFar, 20, 10, 30}, bitmap, {-kFar, 0, 10, 10}, 0x0000FF);
         dc.AlphaBlend({-kFar, 30, 10, 40}, bitmap, {-kFar, 0, 10, 10}, 255);
       },
       [=](TDeviceContext& dc) {
         dc.TransparentBlt({0, 20, 10, 30}, bitmap, {0, 0, 10, 10}, 0x0000FF);
         dc.AlphaBlend({0, 30, 10, 40}, bitmap, {0, 0, 10, 10}, 255);
       }},
      {"OpaqueTextBoxReachingFar", texts(2, ETO_OPAQUE | ETO_CLIPPED, TRect32{-kFar, -kFar, kFar, 20}),
       texts(2, ETO_OPAQUE | ETO_CLIPPED, TRect32{0, 0, Width, 20})},
      {"OpaqueTextBoxBeyondThePage", texts(2, ETO_OPAQUE, TRect32{kWrapsOntoFive, 0, kWrapsOntoFive + 10, 20}),
       texts(2, ETO_OPAQUE, TRect32{Width + 5, 0, Width + 15, 20})},
      {"OpaqueTextBeyondThePage", texts(kWrapsOntoFive, 0, std::nullopt), texts(Width + 5, 0, std::nullopt)},
      {"FarPixelsUnderAMix", pixels(true, {{kWrapsOntoFive, 5}, {5, 6}}), pixels(true, {{5, 6}})},
      {"FarPixelsUnderARegionClip", pixels(false, {{kWrapsOntoFive, 5}, {-kFar, 6}, {5, 7}}), pixels(false, {{5, 7}})},
  };
}

}  // namespace varnik
