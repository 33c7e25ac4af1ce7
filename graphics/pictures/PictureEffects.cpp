// The effect images of a raster picture: a soft shadow, a colouring in one hue, a vignette with
// faded edges and a constant transparency, each built once from the ones before it and freed on
// demand. Effect images are 32-bit and premultiplied, as the blends that draw them expect.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/MathFunctions.h"
#include "core/util/VarnikError.h"
#include "graphics/device/Bitmap.h"
#include "graphics/pictures/JPGImage.h"

namespace varnik {

namespace {

// Derives effect bitmaps from the decoded picture FIntImage and keeps each in its own member until
// it is released. The shadow reads the picture alone, while the vignette starts from the colouring
// if there is one, and the transparency from the vignette, else the colouring, else the picture.
// Colouring, vignette and transparency must therefore be prepared in that order. A prepared bitmap
// is not rebuilt when its parameters change: the matching UnPrepare call has to come first, and
// later stages built from it must be released as well.
constexpr std::int32_t kShadowBorder = 15;
// Each pass carries a value one pixel further, so ten passes stay within the 15-pixel border and
// the soft edge is not cut off.
constexpr std::int32_t kShadowBlurPasses = 10;

std::uint8_t AlphaOf(std::uint32_t P) { return static_cast<std::uint8_t>(P >> 24); }
std::uint8_t RedOf(std::uint32_t P) { return static_cast<std::uint8_t>(P >> 16); }
std::uint8_t GreenOf(std::uint32_t P) { return static_cast<std::uint8_t>(P >> 8); }
std::uint8_t BlueOf(std::uint32_t P) { return static_cast<std::uint8_t>(P); }
std::uint32_t MakePixel(std::uint32_t A, std::uint32_t R, std::uint32_t G, std::uint32_t B) {
  return (A << 24) | (R << 16) | (G << 8) | B;
}

// The colour channels scaled by alpha / 255, truncating.
std::uint32_t Premultiplied(std::uint32_t A, std::uint32_t R, std::uint32_t G, std::uint32_t B) {
  // With A = 128 a channel of 100 becomes 100 * 128 / 255 = 50. No channel can exceed A, which the
  // premultiplied form requires.
  return MakePixel(A, R * A / 255, G * A / 255, B * A / 255);
}

// A grey plane of one byte a pixel.
struct TGreyPlane {
  std::int32_t Width = 0, Height = 0;
  std::vector<std::uint8_t> Values;
  TGreyPlane(std::int32_t W, std::int32_t H, std::uint8_t Fill) : Width(W), Height(H), Values(std::size_t(W) * H, Fill) {}
  std::uint8_t& At(std::int32_t X, std::int32_t Y) { return Values[std::size_t(Y) * Width + X]; }
  std::uint8_t At(std::int32_t X, std::int32_t Y) const { return Values[std::size_t(Y) * Width + X]; }
};

// One pass of the 3 x 3 Gaussian kernel (1 2 1 / 2 4 2 / 1 2 1), edges repeated.
void GaussianBlur(TGreyPlane& APlane) {
  // The pass reads from a copy, since writing into the plane it reads would blend already blurred
  // neighbours into later pixels.
  const TGreyPlane source = APlane;
  const auto at = [&source](std::int32_t X, std::int32_t Y) {
    return source.At(std::clamp(X, 0, source.Width - 1), std::clamp(Y, 0, source.Height - 1));
  };
  for (std::int32_t y = 0; y < APlane.Height; ++y)
    for (std::int32_t x = 0; x < APlane.Width; ++x) {
      const std::int32_t sum = at(x - 1, y - 1) + 2 * at(x, y - 1) + at(x + 1, y - 1) + 2 * at(x - 1, y) +
                               4 * at(x, y) + 2 * at(x + 1, y) + at(x - 1, y + 1) + 2 * at(x, y + 1) +
                               at(x + 1, y + 1);
      // The weights add up to 16 and the 8 rounds to nearest; an all-white neighbourhood gives
      // (4080 + 8) / 16 = 255, so the byte cannot overflow.
      APlane.At(x, y) = static_cast<std::uint8_t>((sum + 8) / 16);
    }
}

// The colour of an RGB pixel as the effects read it; a premultiplied pixel is read as stored.
TBitmap AsArgb(const TBitmap& ASource) {
  return ASource.Format() == TPixelFormat::Argb32 ? ASource : ASource.Converted(TPixelFormat::Argb32);
}

// The 3 x 3 averaging filter on one band of the image, the band's own edges repeated.
void SmoothBand(TBitmap& AImage, std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) {
  Left = std::max(Left, 0);
  Top = std::max(Top, 0);
  Right = std::min(Right, AImage.Width());
  Bottom = std::min(Bottom, AImage.Height());
  // An empty band must end here, because the clamps below need a lower bound that does not exceed
  // the upper one. PrepareVignette passes such a band when its dimension is 1.
  if (Right <= Left || Bottom <= Top) return;
  const TBitmap source = AImage;
  const auto at = [&](std::int32_t X, std::int32_t Y) {
    return source.Pixel(std::clamp(X, Left, Right - 1), std::clamp(Y, Top, Bottom - 1));
  };
  for (std::int32_t y = Top; y < Bottom; ++y)
    for (std::int32_t x = Left; x < Right; ++x) {
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
          const std::uint32_t p = at(x + dx, y + dy);
          a += AlphaOf(p);
          r += RedOf(p);
          g += GreenOf(p);
          b += BlueOf(p);
        }
      AImage.SetPixel(x, y, MakePixel((a + 4) / 9, (r + 4) / 9, (g + 4) / 9, (b + 4) / 9));
    }
}

// The vignette's distance from an edge: v itself near the start, n - v - 1 near the end, -1 inside.
std::int32_t EdgeDistance(std::int32_t V, std::int32_t N, std::int32_t D) {
  // The start is tested first and so wins where the two bands overlap: N = 12, D = 10, V = 9 gives
  // 9. Without overlap, N = 100 and D = 10 turn V = 97 into 2.
  if (V < D) return V;
  if (V < N - D) return -1;
  return N - V - 1;
}

// Hue and saturation 0 … 255 (42.5 hue units a sector of 60 degrees), value 0 … 255.
std::uint32_t HsvPixel(std::uint8_t Hue, std::uint8_t Saturation, std::uint8_t Value) {
  const double s = Saturation / 255.0, v = Value;
  if (Saturation == 0) return MakePixel(255, Value, Value, Value);
  const double sector = Hue / 42.5;
  // Hue 255 gives exactly 6.0, which the remainder folds back to sector 0, so 255 and 0 are the
  // same red.
  const std::int32_t i = static_cast<std::int32_t>(std::floor(sector)) % 6;
  const double f = sector - std::floor(sector);
  const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = v, g = t, b = p;
  switch (i) {
    case 0: r = v, g = t, b = p; break;
    case 1: r = q, g = v, b = p; break;
    case 2: r = p, g = v, b = t; break;
    case 3: r = p, g = q, b = v; break;
    case 4: r = t, g = p, b = v; break;
    default: r = v, g = p, b = q; break;
  }
  const auto channel = [](double c) { return static_cast<std::uint32_t>(std::clamp(std::lround(c), 0L, 255L)); };
  return MakePixel(255, channel(r), channel(g), channel(b));
}

}  // namespace

std::int32_t MulDivRounded(std::int32_t A, std::int32_t B, std::int32_t C) {
  // A zero divisor gives -1 instead of a division.
  if (C == 0) return -1;
  // The product is formed in double, so it cannot overflow 32 bits. Halves round away from zero: 3
  // * 255 / 10 = 76.5 becomes 77, and -76.5 becomes -77.
  const double value = static_cast<double>(A) * B / C;
  return static_cast<std::int32_t>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

void TSJPGImage::PrepareShadow(bool DrawShadow, TColorRef Color) {
  if (!DrawShadow) {
    UnPrepareShadow();
    return;
  }
  if (FShadow || !FIntImage) return;
  const TBitmap& picture = *FIntImage;
  const std::int32_t w = picture.Width(), h = picture.Height();
  // 255 means no shadow here, so the border starts empty; a picture of 100 x 50 gets a canvas of
  // 130 x 80.
  TGreyPlane canvas(w + 2 * kShadowBorder, h + 2 * kShadowBorder, 255);
  // Opaque parts cast the shadow: the inverted alpha, all 0 for a picture without one.
  const bool withAlpha = picture.Format() == TPixelFormat::Argb32;
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x)
      canvas.At(x + kShadowBorder, y + kShadowBorder) = withAlpha ? 255 - AlphaOf(picture.Pixel(x, y)) : 0;
  for (std::int32_t pass = 0; pass < kShadowBlurPasses; ++pass) GaussianBlur(canvas);
  // The colour reference holds red in its lowest byte, whereas the pixels hold blue there, so the
  // channels are taken apart first.
  const std::uint32_t r = Color & 0xFF, g = (Color >> 8) & 0xFF, b = (Color >> 16) & 0xFF;
  auto shadow = std::make_shared<TBitmap>(canvas.Width, canvas.Height, TPixelFormat::Argb32, 0);
  for (std::int32_t y = 0; y < canvas.Height; ++y)
    for (std::int32_t x = 0; x < canvas.Width; ++x) {
      const std::uint8_t grey = canvas.At(x, y);
      const std::uint32_t alpha = 255u - grey;
      // White is the colour key: it is never part of the shadow.
      const bool shaded = grey < 250;
      // Grey 250 and above, an alpha of 5 or less, is dropped, which trims the faint outer fringe
      // of the blur.
      const bool white = !shaded || Color == 0xFFFFFF;
      shadow->SetPixel(x, y, white ? MakePixel(0, 0, 0, 0) : Premultiplied(alpha, r, g, b));
    }
  FShadow = std::move(shadow);
}

void TSJPGImage::PrepareColoring(bool Coloring, std::uint8_t Hue, std::uint8_t Saturation, std::int32_t Brightness) {
  if (!Coloring) {
    UnPrepareColoring();
    return;
  }
  if (FColoring || !FIntImage) return;
  const TBitmap& picture = *FIntImage;
  const bool withAlpha = picture.Format() == TPixelFormat::Argb32;
  auto coloured = std::make_shared<TBitmap>(picture.Width(), picture.Height(),
                                            withAlpha ? TPixelFormat::Argb32 : TPixelFormat::Rgb24);
  for (std::int32_t y = 0; y < picture.Height(); ++y)
    for (std::int32_t x = 0; x < picture.Width(); ++x) {
      const std::uint32_t p = picture.Pixel(x, y);
      // The bytes are added as signed integers, so a negative brightness cannot wrap: 30, 60, 90
      // with -80 gives 60 - 80, clamped to 0.
      const std::int32_t value = std::clamp((RedOf(p) + GreenOf(p) + BlueOf(p)) / 3 + Brightness, 0, 255);
      const std::uint32_t hsv = HsvPixel(Hue, Saturation, static_cast<std::uint8_t>(value));
      coloured->SetPixel(x, y, withAlpha ? Premultiplied(AlphaOf(p), RedOf(hsv), GreenOf(hsv), BlueOf(hsv)) : hsv);
    }
  FColoring = std::move(coloured);
}

void TSJPGImage::PrepareVignette(bool Vignette, std::int32_t Dimension) {
  if (!Vignette || Dimension <= 0) {
    UnPrepareVignette();
    return;
  }
  if (FVignette || !FIntImage) return;
  // The work is done on a local image that becomes the vignette only at the end, so the colouring
  // and the picture keep their pixels.
  TBitmap image = AsArgb(FColoring ? *FColoring : *FIntImage);
  const std::int32_t w = image.Width(), h = image.Height(), d = Dimension;
  SmoothBand(image, 0, 0, w, d);
  SmoothBand(image, 0, h - d, w, h);
  SmoothBand(image, 0, 0, d - 1, h);
  SmoothBand(image, w - d, 0, w, h);
  for (std::int32_t y = 0; y < h; ++y)
    for (std::int32_t x = 0; x < w; ++x) {
      const std::int32_t fy = EdgeDistance(y, h, d), fx = EdgeDistance(x, w, d);
      std::int32_t alpha = 255;
      if (fy >= 0 && fx >= 0) {
        // In a corner the fade follows the distance from the inner corner point. With d = 10 and
        // fx = fy = 5 the distance 7.07 rounds to 7, 7 * 255 / 10 rounds to 179, and alpha is 76.
        const double distance = std::hypot(static_cast<double>(d - fy), static_cast<double>(d - fx));
        alpha = std::max(0, 255 - MulDivRounded(RoundHalfEvenInt32(distance), 255, d));
      } else if (fx >= 0) {
        // Along a straight edge the fade is linear: with d = 10, alpha runs from 0 at the
        // outermost pixel to 230 at distance 9.
        alpha = MulDivRounded(fx, 255, d);
      } else if (fy >= 0) {
        alpha = MulDivRounded(fy, 255, d);
      }
      alpha = std::clamp(alpha, 0, 255);
      if (alpha >= 255) continue;
      const std::uint32_t p = image.Pixel(x, y);
      const auto a = static_cast<std::uint32_t>(alpha);
      image.SetPixel(x, y, MakePixel(a, RedOf(p) * a / 255, GreenOf(p) * a / 255, BlueOf(p) * a / 255));
    }
  FVignette = std::make_shared<TBitmap>(std::move(image));
}

void TSJPGImage::PrepareTransparency(bool UseTransparency, std::uint8_t Transparency) {
  if (!UseTransparency) {
    UnPrepareTransparency();
    return;
  }
  // Alpha is stored before the cache test, so a new transparency takes effect without rebuilding
  // the bitmap, which does not contain it.
  Alpha = Transparency;
  if (FTransparency) return;
  const std::shared_ptr<const TBitmap>& source = FVignette ? FVignette : FColoring ? FColoring : FIntImage;
  if (source) FTransparency = std::make_shared<TBitmap>(AsArgb(*source));
}

void TSJPGImage::UnPrepareShadow() { FShadow.reset(); }
void TSJPGImage::UnPrepareColoring() { FColoring.reset(); }
void TSJPGImage::UnPrepareVignette() { FVignette.reset(); }
void TSJPGImage::UnPrepareTransparency() {
  FTransparency.reset();
  // Alpha lives beside the bitmap and would otherwise keep the last transparency.
  Alpha = 255;
}

void TSJPGImage::PreparePictureEffects(std::span<const std::uint8_t> PictureData, bool /*UseEffects*/, bool Reset) {
  if (Reset) FPngAlphaChecked = false;
  if (PictureData.empty() || FPngAlphaChecked || FType != gifmt_png) return;
  // The mark is set before decoding, so a PNG that fails is not decoded again on the next call;
  // Reset allows another attempt.
  FPngAlphaChecked = true;
  Clear();
  // Our PNG decoder keeps the alpha in either case; a picture that does not decode stays empty.
  try {
    LoadFromBytes(PictureData, gifmt_png);
  } catch (const EVarnikError&) {
    Clear();
  }
  FPngAlphaChecked = true;
}

TBitmap FillImageWithAlphaColor(std::int32_t Width, std::int32_t Height, std::uint8_t Red, std::uint8_t Green,
                                std::uint8_t Blue, std::uint8_t AlphaValue) {
  return TBitmap(Width, Height, TPixelFormat::Argb32, Premultiplied(AlphaValue, Red, Green, Blue));
}

}  // namespace varnik
