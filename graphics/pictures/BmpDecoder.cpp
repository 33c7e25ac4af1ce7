// Our own reader of device-independent bitmaps, in BMP files and inside icons: every bit depth,
// RLE4 and RLE8, bit fields and alpha. Every header field, palette and run is checked against the
// bytes there are.
#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <vector>

#include "graphics/pictures/DecoderSupport.h"

namespace varnik::picture_decoders {

namespace {

// Turns a device-independent bitmap into a TDecodedPicture. ReadHeader gathers sides, masks and
// palette in a TDibHeader, DecodeDib locates the pixels, and TDibRows converts them row by row
// into 32-bit pixels for the shared row collector. Run-length data takes a detour through
// ReadRunLength, which unpacks it into palette indexes first. One cursor passes over header,
// masks, palette, pixels and icon mask, so these reads must keep their order. DecodeBmp only reads
// the file header and hands its pixel offset to DecodeDib.
enum : std::uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// One colour channel of a bit-field mask, widened to 8 bits.
struct TChannel {
  std::uint32_t Mask = 0;
  int Shift = 0;
  std::uint64_t Maximum = 0;
  // Mask 0x07E0 gives shift 5 and six bits, so Maximum is 63. The 64-bit shift keeps a full 32-bit
  // mask defined, where the bit count is 32.
  static TChannel Of(std::uint32_t Mask) {
    TChannel channel{Mask};
    if (Mask == 0) return channel;
    channel.Shift = std::countr_zero(Mask);
    channel.Maximum = (std::uint64_t(1) << std::popcount(Mask >> channel.Shift)) - 1;
    return channel;
  }
  std::uint32_t Value(std::uint32_t Pixel) const {
    // An absent channel has Maximum 0 and must leave before the division.
    if (Mask == 0) return 0;
    // Adding half of Maximum rounds to the nearest value: 16 of 31 gives (4080 + 15) / 31 = 132.
    // The product needs 64 bits for wide masks.
    return static_cast<std::uint32_t>((std::uint64_t((Pixel & Mask) >> Shift) * 255 + Maximum / 2) / Maximum);
  }
};

struct TDibHeader {
  // Held in 64 bits so that negating the smallest 32-bit height stays in range.
  std::int64_t Width = 0, Height = 0;
  bool TopDown = false;
  std::uint32_t Bits = 0, Compression = BI_RGB;
  std::array<std::uint32_t, 4> Masks{};  // red, green, blue, alpha
  std::vector<std::uint32_t> Palette;
};

// For depths up to 8 the result has 2^Bits entries whatever the file supplies, so no pixel index
// can fall outside it. With 4 bits and Used 10, ten colours are read and indexes 10 to 15 stay
// opaque black. Used 0 means a full table.
std::vector<std::uint32_t> ReadPalette(TByteCursor& Cursor, std::uint32_t Used, std::uint32_t Bits, bool Core) {
  std::vector<std::uint32_t> palette;
  if (Bits > 8) return palette;
  const std::uint32_t most = 1u << Bits;
  const std::uint32_t count = Used == 0 || Used > most ? most : Used;
  const std::size_t entry = Core ? 3 : 4;
  Cursor.Require(std::size_t(count) * entry);
  palette.resize(most, 0xFF000000);
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::uint8_t* bgr = Cursor.Take(entry);
    palette[i] = 0xFF000000u | std::uint32_t(bgr[2]) << 16 | std::uint32_t(bgr[1]) << 8 | bgr[0];
  }
  return palette;
}

// The cursor must stand on the header's size field and ends behind the palette, which is where
// pixels are expected when no offset is given. The 12-byte header has unsigned 16-bit sides, no
// compression field and 3-byte palette entries.
TDibHeader ReadHeader(TByteCursor& Cursor, bool Icon) {
  TDibHeader header;
  const std::uint32_t size = Cursor.U32();
  std::uint32_t used = 0;
  if (size == 12) {
    header.Width = Cursor.U16();
    header.Height = Cursor.U16();
    Cursor.Skip(2);
    header.Bits = Cursor.U16();
  } else {
    if (size < 40 || size > 124) Refuse();
    Cursor.Require(size - 4);
    const std::size_t end = Cursor.Position() + size - 4;
    header.Width = Cursor.I32();
    header.Height = Cursor.I32();
    Cursor.Skip(2);
    header.Bits = Cursor.U16();
    header.Compression = Cursor.U32();
    Cursor.Skip(12);
    used = Cursor.U32();
    Cursor.Skip(4);
    const bool fields = header.Compression == BI_BITFIELDS || header.Compression == BI_ALPHABITFIELDS;
    // A 40-byte header has its masks behind it; the later headers hold them in place.
    const int masks = size >= 56 ? 4 : size >= 52 ? 3 : fields ? (header.Compression == BI_ALPHABITFIELDS ? 4 : 3) : 0;
    for (int i = 0; i < masks; ++i) header.Masks[i] = Cursor.U32();
    // Skips the fields of longer headers that are not used here. A 40-byte header must not seek,
    // as its masks lie behind the header and the palette follows them.
    if (size > 40) Cursor.Seek(end);
    if (!fields && header.Compression != BI_RGB) header.Masks = {};
  }
  // A negative height marks a picture stored from the top row down; Finish later uses TopDown to
  // decide about flipping.
  if (header.Height < 0 && !Icon) {
    header.TopDown = true;
    header.Height = -header.Height;
  }
  // An icon's height counts colour rows and mask rows together: 32 x 64 is a 32 x 32 picture.
  // Halving comes before the check, which must see the real sides.
  if (Icon) header.Height /= 2;
  CheckPictureSides(header.Width, header.Height);
  switch (header.Bits) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: break;
    default: Refuse();
  }
  const bool rle = header.Compression == BI_RLE8 || header.Compression == BI_RLE4;
  // Run-length data is accepted only bottom-up and only at the depth its compression names.
  if (rle && (header.TopDown || header.Bits != (header.Compression == BI_RLE8 ? 8u : 4u))) Refuse();
  if (header.Compression > BI_BITFIELDS && header.Compression != BI_ALPHABITFIELDS) Refuse();
  if ((header.Compression == BI_BITFIELDS || header.Compression == BI_ALPHABITFIELDS) && header.Bits != 16 &&
      header.Bits != 32)
    Refuse();
  // Uncompressed pictures ignore any masks in a longer header and use the fixed layouts: 5-5-5 for
  // 16 bits, 8-8-8 for 32 bits, neither with alpha. Bit fields with three empty colour masks fall
  // back to the same.
  if (header.Compression == BI_RGB || (header.Masks[0] == 0 && header.Masks[1] == 0 && header.Masks[2] == 0)) {
    if (header.Bits == 16) header.Masks = {0x7C00, 0x03E0, 0x001F, 0};
    if (header.Bits == 32) header.Masks = {0xFF0000, 0xFF00, 0xFF, 0};
  }
  header.Palette = ReadPalette(Cursor, used, header.Bits, size == 12);
  return header;
}

// Describes how the file stores its pixels, not the decoded bitmap. Two-bit pictures count as
// Palette4, and the green mask alone tells 15-bit from 16-bit colour.
TPictureKind KindOf(const TDibHeader& Header) {
  switch (Header.Bits) {
    case 1: return TPictureKind::Palette1;
    case 2:
    case 4: return TPictureKind::Palette4;
    case 8: return TPictureKind::Palette8;
    case 16: return Header.Masks[1] == 0x03E0 ? TPictureKind::Rgb15 : TPictureKind::Rgb16;
    case 24: return TPictureKind::Rgb24;
    default: return TPictureKind::Rgba32;
  }
}

// Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which makes 16 bytes.
std::int64_t StrideOf(std::int64_t Width, std::uint32_t Bits) { return (Width * Bits + 31) / 32 * 4; }

// A 32-bit bitmap without an alpha mask uses its fourth byte as alpha only when some pixel sets
// it: most such files leave it 0 and mean opaque.
bool FourthByteUsed(const std::uint8_t* Pixels, const TDibHeader& Header, std::int64_t Stride) {
  for (std::int64_t y = 0; y < Header.Height; ++y)
    for (std::int64_t x = 0; x < Header.Width; ++x)
      if (Pixels[y * Stride + 4 * x + 3] != 0) return true;
  return false;
}

// Takes the rows in stored order, each through AddPacked or AddIndexes, and then Finish once. It
// keeps a reference to the header, which must outlive it.
class TDibRows {
 public:
  TDibRows(const TDibHeader& Header, bool Alpha)
      : FHeader(Header), FAlpha(Alpha), FChannels{TChannel::Of(Header.Masks[0]), TChannel::Of(Header.Masks[1]),
                                                  TChannel::Of(Header.Masks[2]), TChannel::Of(Header.Masks[3])},
        FRows(static_cast<std::int32_t>(Header.Width), static_cast<std::int32_t>(Header.Height), Alpha) {}

  // One row of packed pixels as the file holds it; Mask the icon's transparency bits or null.
  void AddPacked(const std::uint8_t* Row, const std::uint8_t* Mask) {
    std::uint32_t* target = FRows.NextRow();
    for (std::int64_t x = 0; x < FHeader.Width; ++x) {
      std::uint32_t pixel = Color(Row, x);
      // The leftmost pixel is the highest bit: x = 10 tests bit 5 of byte 1. A set bit clears
      // colour and alpha together, as premultiplied pixels require.
      if (Mask != nullptr && (Mask[x / 8] >> (7 - x % 8) & 1) != 0) pixel = 0;
      target[x] = pixel;
    }
    FRows.AddRow();
  }
  // One row of palette indexes (run-length pictures).
  void AddIndexes(const std::vector<std::uint8_t>& Indexes) {
    std::uint32_t* target = FRows.NextRow();
    // Palettes here have 2^Bits entries, so the modulo is only a guard.
    for (std::int64_t x = 0; x < FHeader.Width; ++x) target[x] = FHeader.Palette[Indexes[x] % FHeader.Palette.size()];
    FRows.AddRow();
  }
  std::int32_t RowsAdded() const { return FRows.RowsAdded(); }
  TBitmap Finish() { return FRows.Finish(!FHeader.TopDown); }

 private:
  std::uint32_t Color(const std::uint8_t* Row, std::int64_t X) const {
    const std::uint32_t bits = FHeader.Bits;
    if (bits <= 8) {
      const std::int64_t bit = X * bits;
      // Pixels are packed from the high bits down: at 4 bits, pixel 3 starts at bit 12, so it is
      // the low half of byte 1.
      const std::uint32_t index = (Row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
      return FHeader.Palette[index];
    }
    if (bits == 24) return 0xFF000000u | std::uint32_t(Row[3 * X + 2]) << 16 | std::uint32_t(Row[3 * X + 1]) << 8 | Row[3 * X];
    const std::uint32_t packed =
        bits == 16 ? std::uint32_t(Row[2 * X] | Row[2 * X + 1] << 8)
                   : std::uint32_t(Row[4 * X]) | std::uint32_t(Row[4 * X + 1]) << 8 | std::uint32_t(Row[4 * X + 2]) << 16 |
                         std::uint32_t(Row[4 * X + 3]) << 24;
    const std::uint32_t alpha = FAlpha ? FChannels[3].Value(packed) : 255;
    return Premultiplied(FChannels[0].Value(packed), FChannels[1].Value(packed), FChannels[2].Value(packed), alpha);
  }

  const TDibHeader& FHeader;
  bool FAlpha;
  std::array<TChannel, 4> FChannels;
  TPictureRows FRows;
};

// Reads byte pairs: a count above 0 repeats a value, a count of 0 introduces an escape. The loop
// ends as soon as Height rows exist, so an end-of-bitmap code is not required.
void ReadRunLength(TByteCursor& Cursor, const TDibHeader& Header, TDibRows& Rows) {
  const bool rle8 = Header.Compression == BI_RLE8;
  std::vector<std::uint8_t> indexes(std::size_t(Header.Width), 0);
  std::int64_t x = 0;
  auto put = [&](std::uint8_t Index) {
    if (x < Header.Width) indexes[std::size_t(x)] = Index;
    // Pixels past the right edge are dropped but still counted; only an escape starts a new row.
    ++x;
  };
  auto endRow = [&] {
    if (Rows.RowsAdded() < Header.Height) Rows.AddIndexes(indexes);
    // Pixels that a row does not set keep index 0, so the buffer is cleared for the next one.
    std::fill(indexes.begin(), indexes.end(), 0);
    x = 0;
  };
  while (Rows.RowsAdded() < Header.Height) {
    const std::uint8_t count = Cursor.U8(), value = Cursor.U8();
    if (count > 0) {
      // In RLE4 the two halves of the value alternate: count 3 with 0x12 gives 1, 2, 1.
      for (int i = 0; i < count; ++i) put(rle8 ? value : (i & 1) != 0 ? value & 0x0F : value >> 4);
      continue;
    }
    if (value == 0) {
      endRow();
    } else if (value == 1) {
      while (Rows.RowsAdded() < Header.Height) endRow();
    } else if (value == 2) {
      const std::uint8_t dx = Cursor.U8(), dy = Cursor.U8();
      // Saved first because endRow sets x to 0, while a jump keeps its column across the rows.
      const std::int64_t column = x + dx;
      for (int i = 0; i < dy && Rows.RowsAdded() < Header.Height; ++i) endRow();
      x = column;
    } else {
      // A literal RLE4 run of 5 pixels takes 3 bytes, followed by one padding byte.
      const std::size_t bytes = rle8 ? value : (value + 1u) / 2;
      const std::uint8_t* run = Cursor.Take(bytes);
      for (int i = 0; i < value; ++i) put(rle8 ? run[i] : (i & 1) != 0 ? run[i / 2] & 0x0F : run[i / 2] >> 4);
      Cursor.Skip(bytes & 1);  // runs are padded to whole words
    }
  }
}

}  // namespace

TDecodedPicture DecodeDib(std::span<const std::uint8_t> Bytes, std::size_t HeaderAt, std::size_t PixelsAt, bool Icon) {
  TByteCursor cursor(Bytes, HeaderAt);
  const TDibHeader header = ReadHeader(cursor, Icon);
  // The largest size_t stands for "no offset known": the pixels then follow the palette directly.
  if (PixelsAt == std::numeric_limits<std::size_t>::max()) PixelsAt = cursor.Position();
  cursor.Seek(PixelsAt);
  const auto width = static_cast<std::int32_t>(header.Width), height = static_cast<std::int32_t>(header.Height);
  if (header.Compression == BI_RLE8 || header.Compression == BI_RLE4) {
    // A jump covers at most 255 x 255 pixels with its bytes; a picture larger than its bytes could
    // reach that way is no run-length picture, only a way to make us sweep gigapixels.
    if (header.Width * header.Height > std::int64_t(cursor.Remaining()) * 255 * 255) Refuse();
    TDibRows rows(header, false);
    ReadRunLength(cursor, header, rows);
    return DecodedPictureOf(rows.Finish(), width, height, KindOf(header));
  }
  const std::int64_t stride = StrideOf(header.Width, header.Bits);
  const std::int64_t maskStride = Icon ? StrideOf(header.Width, 1) : 0;
  const std::uint8_t* pixels = cursor.Take(std::size_t(stride * header.Height));
  const std::uint8_t* mask = nullptr;
  bool alpha = header.Masks[3] != 0;
  if (header.Bits == 32 && !alpha && (Icon || header.Compression == BI_RGB) && FourthByteUsed(pixels, header, stride)) {
    alpha = true;
  }
  // The rows refer to this copy, so it must live until they are finished.
  TDibHeader used = header;
  if (header.Bits == 32 && alpha && header.Masks[3] == 0) used.Masks[3] = 0xFF000000;
  // Icons without alpha take their transparency from the mask behind the colours.
  if (Icon && !alpha && cursor.Remaining() >= std::size_t(maskStride * header.Height)) {
    mask = cursor.Take(std::size_t(maskStride * header.Height));
    alpha = true;
  }
  TDibRows rows(used, alpha);
  for (std::int64_t y = 0; y < header.Height; ++y)
    rows.AddPacked(pixels + y * stride, mask != nullptr ? mask + y * maskStride : nullptr);
  return DecodedPictureOf(rows.Finish(), width, height, KindOf(header));
}

TDecodedPicture DecodeBmp(std::span<const std::uint8_t> Bytes) {
  TByteCursor cursor(Bytes);
  if (cursor.U8() != 'B' || cursor.U8() != 'M') Refuse();
  cursor.Skip(8);
  const std::uint32_t pixelsAt = cursor.U32();
  if (pixelsAt > Bytes.size()) Refuse();
  // The bitmap header follows the 14 bytes of signature, skipped fields and pixel offset.
  return DecodeDib(Bytes, 14, pixelsAt, false);
}

}  // namespace varnik::picture_decoders
