// The vector player of PDF pages and SVG, played onto a cairo image so its paint can be read:
// mixes as multiply or copy, clips by the region's figure, brushes, bitmaps, scaling.
#include "graphics/device/VectorPlayer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterOps.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"
#include "graphics/tests/FarCoordinateCases.h"

namespace varnik {
namespace {

// Plays a list onto a white image of Size x Size and answers pixels as 0xRRGGBB.
class TPlayedImage {
 public:
  TPlayedImage(const TDisplayList& List, int Size, double Scale = 1) {
    FSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Size, Size);
    cairo_t* cairo = cairo_create(FSurface);
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
    PlayVectorInto(cairo, List, 0, 0, List.Width() * Scale, List.Height() * Scale);
    cairo_destroy(cairo);
    cairo_surface_flush(FSurface);
  }
  ~TPlayedImage() { cairo_surface_destroy(FSurface); }
  TPlayedImage(const TPlayedImage&) = delete;
  TPlayedImage& operator=(const TPlayedImage&) = delete;

  std::uint32_t At(int X, int Y) const {
    const std::uint8_t* row = cairo_image_surface_get_data(FSurface) + Y * cairo_image_surface_get_stride(FSurface);
    return reinterpret_cast<const std::uint32_t*>(row)[X] & 0xFFFFFF;
  }

 private:
  cairo_surface_t* FSurface;
};

TDisplayListPtr Page(const std::function<void(TRecordingContext&)>& Draw) {
  TRecordingContext dc(100, 100);
  Draw(dc);
  return dc.Finish();
}

// Colour values are BGR (red lowest); pixels read back RGB.
constexpr TColorRef kYellow = 0x00FFFF, kCyan = 0xFFFF00, kBlue = 0xFF0000;

TEST(VectorPlayerTest, NotXorPenMultipliesEveryOtherMixCopies) {
  const struct {
    TRop2 Mix;
    std::uint32_t Overlap;  // yellow under cyan
  } cases[] = {{R2_NOTXORPEN, 0x00FF00}, {R2_COPYPEN, 0x00FFFF}, {R2_XORPEN, 0x00FFFF}, {R2_MASKPEN, 0x00FFFF}};
  for (const auto& c : cases) {
    const TPlayedImage image(*Page([&](TRecordingContext& dc) {
      TPenSelection pen(dc, StockPen(NULL_PEN));
      {
        TBrushSelection brush(dc, CreateBrush({BS_SOLID, kYellow, 0, {}}));
        dc.Rectangle(10, 10, 60, 60);
      }
      TBrushSelection brush(dc, CreateBrush({BS_SOLID, kCyan, 0, {}}));
      dc.SetROP2(c.Mix);
      dc.Rectangle(40, 40, 90, 90);
    }), 100);
    EXPECT_EQ(image.At(20, 20), 0xFFFF00u) << c.Mix;  // yellow alone
    EXPECT_EQ(image.At(50, 50), c.Overlap) << c.Mix;
    EXPECT_EQ(image.At(80, 80), 0x00FFFFu) << c.Mix;  // cyan on white, either way
  }
}

TEST(VectorPlayerTest, BitmapsSrcAndMultipliesOthersCopy) {
  auto bitmap = std::make_shared<TBitmap>(4, 4, TPixelFormat::Rgb24, 0xFF00FFFF);  // cyan
  const struct {
    std::uint32_t Rop;
    std::uint32_t Result;
  } cases[] = {{SRCAND, 0x00FF00}, {SRCCOPY, 0x00FFFF}, {SRCINVERT, 0x00FFFF}};
  for (const auto& c : cases) {
    const TPlayedImage image(*Page([&](TRecordingContext& dc) {
      TPenSelection pen(dc, StockPen(NULL_PEN));
      TBrushSelection brush(dc, CreateBrush({BS_SOLID, kYellow, 0, {}}));
      dc.Rectangle(0, 0, 101, 101);
      dc.StretchBlt({20, 20, 60, 60}, bitmap, {0, 0, 4, 4}, c.Rop);
    }), 100);
    EXPECT_EQ(image.At(40, 40), c.Result) << std::hex << c.Rop;
    EXPECT_EQ(image.At(10, 10), 0xFFFF00u);
  }
}

TEST(VectorPlayerTest, TransparentColourAndAlphaBlits) {
  auto bitmap = std::make_shared<TBitmap>(2, 1, TPixelFormat::Rgb24, kWhitePixel);
  bitmap->SetPixel(1, 0, 0xFF0000FF);  // blue
  const TPlayedImage image(*Page([&](TRecordingContext& dc) {
    TPenSelection pen(dc, StockPen(NULL_PEN));
    TBrushSelection brush(dc, CreateBrush({BS_SOLID, kYellow, 0, {}}));
    dc.Rectangle(0, 0, 101, 101);
    dc.TransparentBlt({0, 0, 40, 20}, bitmap, {0, 0, 2, 1}, 0xFFFFFF);
    dc.AlphaBlend({0, 50, 40, 70}, bitmap, {0, 0, 2, 1}, 128);
  }), 100);
  EXPECT_EQ(image.At(10, 10), 0xFFFF00u);  // white is the transparent colour
  EXPECT_EQ(image.At(30, 10), 0x0000FFu);
  EXPECT_EQ(image.At(10, 60), 0xFFFF80u);  // half white over yellow
  EXPECT_EQ(image.At(30, 60), 0x7F7F80u);  // half blue over yellow
}

TEST(VectorPlayerTest, HatchGapsFollowTheBackgroundMode) {
  for (const TBackgroundMode mode : {OPAQUE, TRANSPARENT}) {
    const TPlayedImage image(*Page([&](TRecordingContext& dc) {
      TPenSelection pen(dc, StockPen(NULL_PEN));
      dc.SetBkColor(kBlue);
      dc.SetBkMode(mode);
      TBrushSelection brush(dc, CreateBrush({BS_HATCHED, 0x000000, 0 /* horizontal */, {}}));
      dc.Rectangle(0, 0, 64, 64);
    }), 100);
    EXPECT_EQ(image.At(20, 16), 0x000000u);  // a hatch row: every eighth from the origin
    EXPECT_EQ(image.At(20, 20), mode == OPAQUE ? 0x0000FFu : 0xFFFFFFu) << mode;
  }
}

TEST(VectorPlayerTest, RegionClipsByItsFigure) {
  auto ellipse = std::make_shared<const TRegion>(TRegion::FromEllipse({0, 0, 80, 80}));
  const TPlayedImage image(*Page([&](TRecordingContext& dc) {
    TPenSelection pen(dc, StockPen(NULL_PEN));
    TBrushSelection brush(dc, StockBrush(BLACK_BRUSH));
    dc.SelectClipRegion(ellipse);
    dc.Rectangle(0, 0, 101, 101);
  }), 100);
  EXPECT_EQ(image.At(40, 40), 0x000000u);
  EXPECT_EQ(image.At(5, 5), 0xFFFFFFu);  // the box's corner lies outside the ellipse
  EXPECT_EQ(image.At(90, 40), 0xFFFFFFu);
}

TEST(VectorPlayerTest, ListsAreScaledIntoTheirRectangle) {
  const TDisplayListPtr list = Page([](TRecordingContext& dc) {
    TPenSelection pen(dc, StockPen(NULL_PEN));
    TBrushSelection brush(dc, StockBrush(BLACK_BRUSH));
    dc.Rectangle(0, 0, 51, 51);
  });
  const TPlayedImage image(*list, 200, 2.0);
  EXPECT_EQ(image.At(90, 90), 0x000000u);
  EXPECT_EQ(image.At(110, 110), 0xFFFFFFu);
}

// Both players draw the recorded run: the ink of each glyph starts in the same columns.
TEST(VectorPlayerTest, TextInkMatchesTheRasterPlayer) {
  const TDisplayListPtr list = Page([](TRecordingContext& dc) {
    TFontSelection font(dc, CreateFont({"Liberation Sans", -20, 0, 400, false, false, false, 1}));
    dc.SetBkMode(TRANSPARENT);
    TextOut(dc, 5, 30, "I I  I   I");
  });
  TRasterPlayer raster(100, 100);
  list->Play(raster);
  const TPlayedImage vector(*list, 100);
  const auto inkColumns = [](const std::function<std::uint32_t(int, int)>& At) {
    std::vector<int> starts;
    bool inside = false;
    for (int x = 0; x < 100; ++x) {
      bool ink = false;
      for (int y = 25; y < 60; ++y) ink = ink || (At(x, y) & 0xFF) < 128;
      if (ink && !inside) starts.push_back(x);
      inside = ink;
    }
    return starts;
  };
  const std::vector<int> rasterStarts =
      inkColumns([&](int x, int y) { return static_cast<std::uint32_t>(raster.Pixel(x, y)); });
  const std::vector<int> vectorStarts = inkColumns([&](int x, int y) { return vector.At(x, y); });
  ASSERT_EQ(rasterStarts.size(), 4u);
  EXPECT_EQ(vectorStarts, rasterStarts);
}

// Far clips (by the region's figure here), regions, bitmaps, pixels and text boxes reach cairo
// cut to its range: each paints what its near equivalent paints.
TEST(VectorPlayerTest, FarCoordinatesPaintAsTheirNearEquivalents) {
  for (const TFarCoordinateCase& c : FarCoordinateCases(100, 100)) {
    const TPlayedImage far(*Page(c.Far), 100);
    const TPlayedImage near(*Page(c.Near), 100);
    int differences = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x) differences += far.At(x, y) != near.At(x, y);
    EXPECT_EQ(differences, 0) << c.Name;
  }
}

TEST(VectorPlayerTest, SvgHasThePageSizeAndItsPaths) {
  const std::string svg = WriteSvg(*Page([](TRecordingContext& dc) {
    dc.SelectClipRect(TRect32{10, 10, 90, 90});
    dc.Ellipse(20, 20, 80, 80);
  }));
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"100"), std::string::npos);
  EXPECT_NE(svg.find("height=\"100"), std::string::npos);
  EXPECT_NE(svg.find("<path"), std::string::npos);
  EXPECT_NE(svg.find("clip"), std::string::npos);
}

}  // namespace
}  // namespace varnik
