// A raster picture as the decoders leave it: device pixels (reduced while decoding when the
// picture is larger than a bitmap may be), the picture's own size and the pixel kind it came in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/device/Bitmap.h"

namespace varnik {

// The kind of pixels the source held; the bitmap keeps them as 24-bit or premultiplied ARGB.
enum class TPictureKind : std::uint8_t { Palette1, Palette4, Palette8, Grey8, Rgb15, Rgb16, Rgb24, Rgba32 };

// 1, 4, 8, 8, 15, 16, 24, 32.
std::int32_t BitsPerPixelOf(TPictureKind Kind);

struct TPictureSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  bool operator==(const TPictureSize&) const = default;
};

struct TDecodedPicture {
  std::shared_ptr<const TBitmap> Pixels;
  std::int32_t Width = 0;   // the source's own size; Pixels may be smaller
  std::int32_t Height = 0;
  TPictureKind Kind = TPictureKind::Rgb24;
};

TDecodedPicture DecodedPictureOf(TBitmap Pixels, std::int32_t Width, std::int32_t Height, TPictureKind Kind);

// The largest size of the source's aspect ratio within kMaxRasterPixels (the source itself when
// it fits).
TPictureSize ReducedPictureSize(std::int32_t Width, std::int32_t Height);

// Collects a picture row by row into its bitmap, averaging areas when the bitmap is smaller than
// the source, so a picture over the raster limit never exists in memory at its full size. Rows
// are 0xAARRGGBB words, premultiplied; opaque sources give alpha 0xFF.
class TPictureRows {
 public:
  // SourceWidth x SourceHeight arrive; the bitmap is Target (at most the source on each axis).
  TPictureRows(std::int32_t SourceWidth, std::int32_t SourceHeight, TPictureSize Target, bool HasAlpha);
  TPictureRows(std::int32_t SourceWidth, std::int32_t SourceHeight, bool HasAlpha)
      : TPictureRows(SourceWidth, SourceHeight, ReducedPictureSize(SourceWidth, SourceHeight), HasAlpha) {}

  std::int32_t SourceWidth() const { return FSourceWidth; }
  // A buffer of SourceWidth words for the next row, to be filled whole; AddRow takes it. At full
  // size it is the bitmap's own row, so a large picture is not copied row by row once more.
  std::uint32_t* NextRow() {
    return FDirect != nullptr && FRowsAdded < FSourceHeight
               ? reinterpret_cast<std::uint32_t*>(FDirect + std::size_t(FRowsAdded) * std::size_t(FBitmap.Stride()))
               : FRow.data();
  }
  void AddRow();
  std::int32_t RowsAdded() const { return FRowsAdded; }
  // Rows that never came stay as they were made (transparent or white). BottomUp: the rows came
  // last row first (the bitmap is turned over; an area average is the same either way).
  TBitmap Finish(bool BottomUp = false);

 private:
  void AddReduced();
  void EmitAccumulated(std::int32_t TargetRow);

  std::int32_t FSourceWidth, FSourceHeight;
  TPictureSize FTarget;
  TBitmap FBitmap;
  std::vector<std::uint32_t> FRow;
  std::int32_t FRowsAdded = 0;
  // The bitmap's pixels while rows go straight into them (no reduction), else null.
  std::uint8_t* FDirect = nullptr;
  // Reduction: each source column's first target column and its weight there (the rest goes to
  // the next column); accumulators of the two target rows a source row can touch.
  std::vector<std::int32_t> FColumnTarget;
  std::vector<std::int64_t> FColumnWeight;
  std::vector<double> FHorizontal;
  std::vector<double> FAccumulated[2];
  std::int32_t FAccumulatedRow = 0;
};

}  // namespace varnik
