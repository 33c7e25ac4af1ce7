// The effect images of a raster picture: the vignette's bands and corners, the colouring in one
// hue, the shadow's size and colour key, the transparency's alpha, and how drawing picks them.
#include <gtest/gtest.h>

#include <memory>

#include "core/util/ClassStream.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/RasterContext.h"
#include "graphics/pictures/JPGImage.h"

namespace varnik {
namespace {

std::uint32_t AlphaAt(const TBitmap& B, std::int32_t X, std::int32_t Y) { return B.Pixel(X, Y) >> 24; }

TEST(PictureEffectsTest, MulDivRoundsHalvesAwayFromZero) {
  struct TCase {
    std::int32_t A, B, C, Expected;
  };
  for (const TCase& c : {TCase{1, 255, 2, 128}, TCase{-1, 255, 2, -128}, TCase{3, 255, 10, 77}, TCase{5, 255, 10, 128},
                         TCase{7, 7, 0, -1}}) {
    EXPECT_EQ(MulDivRounded(c.A, c.B, c.C), c.Expected) << c.A << " " << c.B << " " << c.C;
  }
}

class PictureEffectsImageTest : public ::testing::Test {
 protected:
  PictureEffectsImageTest() {
    TBitmap grey(40, 40, TPixelFormat::Rgb24, 0xFF808080);
    FPicture.BitmapToImage(grey);
  }
  TSJPGImage FPicture;
};

TEST_F(PictureEffectsImageTest, TheVignetteFadesTheFourBandsAndTheCorners) {
  FPicture.PrepareVignette(true, 10);
  const std::shared_ptr<const TBitmap> v = FPicture.VignetteImage();
  ASSERT_TRUE(v);
  EXPECT_EQ(v->Format(), TPixelFormat::Argb32);
  // Inside the bands the picture stays opaque.
  EXPECT_EQ(AlphaAt(*v, 20, 20), 255u);
  // A band: MulDiv(distance, 255, d).
  EXPECT_EQ(AlphaAt(*v, 0, 20), 0u);
  EXPECT_EQ(AlphaAt(*v, 5, 20), 128u);
  EXPECT_EQ(AlphaAt(*v, 20, 0), 0u);
  EXPECT_EQ(AlphaAt(*v, 39, 20), 0u);
  // A corner by its distance to (d, d): (5, 5) is Round(7.07) = 7 away.
  EXPECT_EQ(AlphaAt(*v, 5, 5), 255u - 179u);
  // The far corner is 14 away, more than d: fully transparent.
  EXPECT_EQ(AlphaAt(*v, 0, 0), 0u);
  // Prepared once: a second call keeps the image.
  FPicture.PrepareVignette(true, 3);
  EXPECT_EQ(FPicture.VignetteImage(), v);
  FPicture.PrepareVignette(false, 3);
  EXPECT_FALSE(FPicture.VignetteImage());
  FPicture.PrepareVignette(true, 0);
  EXPECT_FALSE(FPicture.VignetteImage());
}

TEST_F(PictureEffectsImageTest, ColouringTakesTheHueWithTheIntensityAsValue) {
  // Hue 0 is red; full saturation; value 128 (the grey) raised by 20.
  FPicture.PrepareColoring(true, 0, 255, 20);
  ASSERT_TRUE(FPicture.ColoringImage());
  EXPECT_EQ(FPicture.ColoringImage()->Pixel(3, 3) & 0xFFFFFF, 0x940000u);
  FPicture.UnPrepareColoring();
  // Saturation 0 leaves a grey of the intensity, lowered and clamped at 0.
  FPicture.PrepareColoring(true, 100, 0, -200);
  EXPECT_EQ(FPicture.ColoringImage()->Pixel(3, 3) & 0xFFFFFF, 0x000000u);
}

TEST_F(PictureEffectsImageTest, TheShadowIsThirtyPixelsLargerAndWhiteIsItsColourKey) {
  FPicture.PrepareShadow(true, 0x000000);
  const std::shared_ptr<const TBitmap> s = FPicture.ShadowImage();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Width(), 70);
  EXPECT_EQ(s->Height(), 70);
  // Under the picture's middle the shadow is dark and opaque; far outside it is keyed out.
  EXPECT_GT(AlphaAt(*s, 35, 35), 200u);
  EXPECT_EQ(s->Pixel(35, 35) & 0xFFFFFF, 0x000000u);
  EXPECT_EQ(AlphaAt(*s, 0, 0), 0u);
  FPicture.UnPrepareShadow();
  FPicture.PrepareShadow(true, 0xFFFFFF);
  EXPECT_EQ(AlphaAt(*FPicture.ShadowImage(), 35, 35), 0u);
}

TEST_F(PictureEffectsImageTest, TransparencySetsAlphaAndItsReleaseRestoresIt) {
  FPicture.PrepareVignette(true, 5);
  FPicture.PrepareTransparency(true, 100);
  EXPECT_EQ(FPicture.Alpha, 100);
  ASSERT_TRUE(FPicture.TransparencyImage());
  // A copy of the vignette, the newest effect before it.
  EXPECT_EQ(AlphaAt(*FPicture.TransparencyImage(), 0, 10), 0u);
  FPicture.PrepareTransparency(true, 60);
  EXPECT_EQ(FPicture.Alpha, 60);
  FPicture.PrepareTransparency(false, 60);
  EXPECT_EQ(FPicture.Alpha, 255);
  EXPECT_FALSE(FPicture.TransparencyImage());
}

TEST_F(PictureEffectsImageTest, DrawingWithoutUseEffectsIgnoresThePreparedImages) {
  FPicture.PrepareVignette(true, 10);
  TRasterContext plain(40, 40), effects(40, 40);
  TRect32 dest{0, 0, 40, 40};
  FPicture.DrawWithEffects(&plain, false, dest);
  EXPECT_EQ(plain.Image().Pixel(0, 20) & 0xFFFFFF, 0x808080u);
  FPicture.UseEffects = true;
  FPicture.DrawWithEffects(&effects, false, dest);
  // The vignette's transparent edge leaves the white surface.
  EXPECT_EQ(effects.Image().Pixel(0, 20) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(effects.Image().Pixel(20, 20) & 0xFFFFFF, 0x808080u);
}

TEST(PictureEffectsFillTest, FillImageWithAlphaColorIsPremultiplied) {
  const TBitmap filled = FillImageWithAlphaColor(4, 3, 255, 0, 100, 128);
  EXPECT_EQ(filled.Width(), 4);
  EXPECT_EQ(filled.Format(), TPixelFormat::Argb32);
  EXPECT_EQ(filled.Pixel(2, 2), 0x80800032u);
}

}  // namespace
}  // namespace varnik
