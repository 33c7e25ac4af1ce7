// The row collector of the decoders: rows copied as they come, or averaged over areas into a
// smaller bitmap with exact integer weights (one target pixel is SourceWidth x SourceHeight units).
#include "graphics/pictures/DecodedPicture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace varnik {

// Collects decoded rows into a bitmap, either at full size or averaged down to a smaller one. A
// decoder fills the row from NextRow and calls AddRow, once per source row, then takes the bitmap
// with Finish. At equal sizes the rows are written straight into the bitmap; otherwise AddReduced
// spreads each row over two running sums and EmitAccumulated writes a target row once the source
// has passed it. ReducedPictureSize works out a target within the pixel limit.
std::int32_t BitsPerPixelOf(TPictureKind Kind) {
  switch (Kind) {
    case TPictureKind::Palette1: return 1;
    case TPictureKind::Palette4: return 4;
    case TPictureKind::Palette8:
    case TPictureKind::Grey8: return 8;
    case TPictureKind::Rgb15: return 15;
    case TPictureKind::Rgb16: return 16;
    case TPictureKind::Rgb24: return 24;
    case TPictureKind::Rgba32: return 32;
  }
  return 24;
}

// Width and Height are passed separately because the bitmap may be smaller than the picture it
// stands for.
TDecodedPicture DecodedPictureOf(TBitmap Pixels, std::int32_t Width, std::int32_t Height, TPictureKind Kind) {
  return {std::make_shared<const TBitmap>(std::move(Pixels)), Width, Height, Kind};
}

TPictureSize ReducedPictureSize(std::int32_t Width, std::int32_t Height) {
  if (Width <= 0 || Height <= 0 || std::int64_t(Width) * Height <= kMaxRasterPixels) return {Width, Height};
  // Scaling both sides by the root brings the area to the limit: four times too many pixels give a
  // scale of 0.5.
  const double scale = std::sqrt(double(kMaxRasterPixels) / (double(Width) * double(Height)));
  std::int64_t width = std::max<std::int64_t>(1, std::int64_t(std::floor(Width * scale)));
  std::int64_t height = std::max<std::int64_t>(1, std::int64_t(std::floor(Height * scale)));
  // The square root may land a pixel over or under; step to the largest size that fits.
  while (width * height > kMaxRasterPixels) {
    // Cross-multiplied comparison of width / Width with height / Height, which shortens the side
    // that was reduced less.
    if (width * Height >= height * Width) --width; else --height;
  }
  return {static_cast<std::int32_t>(std::min<std::int64_t>(width, Width)),
          static_cast<std::int32_t>(std::min<std::int64_t>(height, Height))};
}

// The target is clamped to the source size, so pictures are never enlarged and a source pixel
// touches at most two target pixels in each direction. Rows that never arrive stay white, or
// transparent with alpha.
TPictureRows::TPictureRows(std::int32_t SourceWidth, std::int32_t SourceHeight, TPictureSize Target, bool HasAlpha)
    : FSourceWidth(SourceWidth),
      FSourceHeight(SourceHeight),
      FTarget{std::clamp(Target.Width, 1, std::max(SourceWidth, 1)), std::clamp(Target.Height, 1, std::max(SourceHeight, 1))},
      FBitmap(FTarget.Width, FTarget.Height, HasAlpha ? TPixelFormat::Argb32 : TPixelFormat::Rgb24,
              HasAlpha ? 0u : kWhitePixel),
      FRow(std::size_t(std::max(SourceWidth, 1)), 0) {
  // In this direct mode FColumnTarget stays empty, which tells Finish that no sums are waiting.
  if (FTarget.Width == FSourceWidth && FTarget.Height == FSourceHeight) {
    FDirect = FBitmap.MutableData();
    return;
  }
  const std::int64_t sourceWidth = FSourceWidth, targetWidth = FTarget.Width;
  FColumnTarget.resize(FRow.size());
  FColumnWeight.resize(FRow.size());
  for (std::int64_t x = 0; x < sourceWidth; ++x) {
    // Integer units avoid rounding: from 5 columns to 3, a source pixel is 3 units wide and a
    // target pixel 5. Pixel 1 starts at unit 3, so 2 units go to column 0 and 1 to column 1.
    const std::int64_t start = x * targetWidth, column = start / sourceWidth;
    FColumnTarget[x] = static_cast<std::int32_t>(column);
    FColumnWeight[x] = std::min(start + targetWidth, (column + 1) * sourceWidth) - start;
  }
  FHorizontal.assign(std::size_t(FTarget.Width + 1) * 4, 0.0);
  for (auto& rows : FAccumulated) rows.assign(std::size_t(FTarget.Width) * 4, 0.0);
}

void TPictureRows::AddRow() {
  if (FRowsAdded >= FSourceHeight) return;
  if (FDirect != nullptr) {
    if (FBitmap.Format() == TPixelFormat::Rgb24) {
      std::uint32_t* row = NextRow();
      // Decoders may leave the top byte of opaque rows unset. This runs before FRowsAdded moves
      // on, while NextRow still means the row just filled.
      for (std::int32_t x = 0; x < FSourceWidth; ++x) row[x] |= 0xFF000000;
    }
  } else {
    AddReduced();
  }
  ++FRowsAdded;
}

// Sums the row horizontally first, then splits that result vertically between the current target
// row and the next.
void TPictureRows::AddReduced() {
  std::fill(FHorizontal.begin(), FHorizontal.end(), 0.0);
  for (std::int32_t x = 0; x < FSourceWidth; ++x) {
    const std::uint32_t pixel = FBitmap.Format() == TPixelFormat::Rgb24 ? FRow[x] | 0xFF000000 : FRow[x];
    double* first = &FHorizontal[std::size_t(FColumnTarget[x]) * 4];
    const double weight = double(FColumnWeight[x]), rest = double(FTarget.Width - FColumnWeight[x]);
    for (int c = 0; c < 4; ++c) {
      const double channel = double((pixel >> (8 * c)) & 0xFF);
      first[c] += channel * weight;
      if (rest > 0) first[4 + c] += channel * rest;  // the column's overflow into the next
    }
  }
  const std::int64_t y = FRowsAdded, sourceHeight = FSourceHeight, targetHeight = FTarget.Height;
  const std::int64_t start = y * targetHeight, row = start / sourceHeight;
  while (row > FAccumulatedRow) {
    EmitAccumulated(FAccumulatedRow);
    // The second buffer already holds what earlier rows spilled into the next target row, so it
    // becomes the current one and a cleared buffer takes its place.
    std::swap(FAccumulated[0], FAccumulated[1]);
    std::fill(FAccumulated[1].begin(), FAccumulated[1].end(), 0.0);
    ++FAccumulatedRow;
  }
  const double weight = double(std::min(start + targetHeight, (row + 1) * sourceHeight) - start);
  const double rest = double(targetHeight) - weight;
  const std::size_t count = std::size_t(FTarget.Width) * 4;
  for (std::size_t i = 0; i < count; ++i) {
    FAccumulated[0][i] += FHorizontal[i] * weight;
    if (rest > 0) FAccumulated[1][i] += FHorizontal[i] * rest;
  }
}

void TPictureRows::EmitAccumulated(std::int32_t TargetRow) {
  if (TargetRow < 0 || TargetRow >= FTarget.Height) return;
  // A target pixel gathers SourceWidth x SourceHeight weight units.
  const double units = double(FSourceWidth) * double(FSourceHeight);
  const std::vector<double>& sums = FAccumulated[0];
  std::uint8_t* row = FBitmap.MutableData() + std::size_t(TargetRow) * FBitmap.Stride();
  for (std::int32_t x = 0; x < FTarget.Width; ++x) {
    std::uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
      // All four bytes are averaged alike, so rows with alpha must be premultiplied, or
      // transparent pixels would tint their neighbours.
      const double value = std::round(sums[std::size_t(x) * 4 + c] / units);
      pixel |= std::uint32_t(std::clamp(value, 0.0, 255.0)) << (8 * c);
    }
    if (FBitmap.Format() == TPixelFormat::Rgb24) pixel |= 0xFF000000;
    std::memcpy(row + 4 * std::size_t(x), &pixel, 4);
  }
}

TBitmap TPictureRows::Finish(bool BottomUp) {
  // AddReduced writes a target row only when a later one begins, so the last must be written here.
  if (!FColumnTarget.empty() && FRowsAdded > 0) EmitAccumulated(FAccumulatedRow);
  FColumnTarget.clear();
  // Points into the bitmap that is about to be moved out; the collector takes no more rows after
  // this.
  FDirect = nullptr;
  if (BottomUp) {
    std::uint8_t* pixels = FBitmap.MutableData();
    const std::size_t stride = std::size_t(FBitmap.Stride());
    std::vector<std::uint8_t> swap(stride);
    // Swaps rows in place through a one-row buffer; with an odd height the middle row stays.
    for (std::int32_t top = 0, bottom = FTarget.Height - 1; top < bottom; ++top, --bottom) {
      std::memcpy(swap.data(), pixels + top * stride, stride);
      std::memcpy(pixels + top * stride, pixels + bottom * stride, stride);
      std::memcpy(pixels + bottom * stride, swap.data(), stride);
    }
  }
  return std::move(FBitmap);
}

}  // namespace varnik
