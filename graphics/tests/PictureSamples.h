// Pictures made in code for the raster decoders' tests and fuzz seeds: a palette and a colour
// pattern, and writers of BMP (every depth, RLE, bit fields), ICO, PCX and uncompressed TIFF.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik::picture_samples {

// Palette pictures hold indexes; colour pictures straight (not premultiplied) 0xAARRGGBB.
struct TSample {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
  // An empty palette marks a colour picture: Straight then reads Argb instead of Indexes, so only
  // one of those two vectors gets filled.
  std::vector<std::uint32_t> Palette;
  std::vector<std::uint8_t> Indexes;
  std::vector<std::uint32_t> Argb;

  std::uint32_t Straight(std::int32_t X, std::int32_t Y) const {
    // Pixels lie row by row from the top left; the writers flip rows themselves where a format is
    // stored bottom up.
    const std::size_t at = std::size_t(Y) * Width + X;
    return Palette.empty() ? Argb[at] : Palette[Indexes[at]];
  }
  // As a bitmap holds it: premultiplied.
  std::uint32_t Expected(std::int32_t X, std::int32_t Y) const {
    const std::uint32_t pixel = Straight(X, Y), alpha = pixel >> 24;
    // Adding 127 before the division rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
    // Alpha 255 leaves a channel unchanged and alpha 0 clears it.
    auto scale = [alpha](std::uint32_t Value) { return (Value * alpha + 127) / 255; };
    return alpha << 24 | scale(pixel >> 16 & 0xFF) << 16 | scale(pixel >> 8 & 0xFF) << 8 | scale(pixel & 0xFF);
  }
};

// Colours must be 1 to 256: it is a divisor below, and indexes are stored in a byte. A writer also
// needs every index to fit its depth, so 4-bit output takes 16 colours at most.
inline TSample PaletteSample(std::int32_t Width, std::int32_t Height, std::uint32_t Colours) {
  TSample sample{Width, Height, {}, {}, {}};
  for (std::uint32_t i = 0; i < Colours; ++i)
    sample.Palette.push_back(0xFF000000u | ((i * 67) & 0xFF) << 16 | ((i * 151 + 40) & 0xFF) << 8 | ((255 - i * 29) & 0xFF));
  // With 16 colours row 0 starts 0 0 0 1 1 1 2 2, while row 1 starts 2 3 4 6 7 3.
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x)
      // Runs of equal indexes for the run-length writers, and changes between them.
      sample.Indexes.push_back(static_cast<std::uint8_t>(((x / 3) + 2 * y + (x * y) % 5) % Colours));
  return sample;
}

inline TSample ColourSample(std::int32_t Width, std::int32_t Height, bool Alpha) {
  TSample sample{Width, Height, {}, {}, {}};
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x) {
      // Pixel (0, 0) gets alpha 0, so with Alpha set there is at least one fully transparent pixel
      // for an icon mask to mark.
      const std::uint32_t alpha = Alpha ? std::uint32_t((x * 37 + y * 11) % 256) : 255;
      sample.Argb.push_back(alpha << 24 | std::uint32_t((x * 7) % 256) << 16 | std::uint32_t((y * 11) % 256) << 8 |
                            std::uint32_t(((x + y) * 5) % 256));
    }
  return sample;
}

// Grey pictures: a colour sample with red = green = blue.
inline TSample GreySample(std::int32_t Width, std::int32_t Height) {
  TSample sample{Width, Height, {}, {}, {}};
  // The factor 0x010101 copies one grey byte into red, green and blue: pixel (1, 1) is 13, stored
  // as 0xFF0D0D0D.
  for (std::int32_t y = 0; y < Height; ++y)
    for (std::int32_t x = 0; x < Width; ++x) sample.Argb.push_back(0xFF000000u | std::uint32_t((x * 9 + y * 4) % 256) * 0x010101u);
  return sample;
}

// Growing little-endian byte buffer behind all the file writers. U8 keeps only the low byte, so
// callers pass shifted values without masking them.
class TBytes {
 public:
  void U8(std::uint32_t V) { FBytes.push_back(static_cast<char>(V & 0xFF)); }
  void U16(std::uint32_t V) { U8(V), U8(V >> 8); }
  void U32(std::uint32_t V) { U16(V), U16(V >> 16); }
  void Append(const std::string& Bytes) { FBytes += Bytes; }
  // Overwrites four bytes already written, for header fields whose value is known only later; At +
  // 4 must not exceed Size().
  void PutU32(std::size_t At, std::uint32_t V) {
    for (int i = 0; i < 4; ++i) FBytes[At + i] = static_cast<char>((V >> (8 * i)) & 0xFF);
  }
  void Pad(std::size_t Multiple) {
    while (FBytes.size() % Multiple != 0) U8(0);
  }
  std::size_t Size() const { return FBytes.size(); }
  const std::string& Text() const { return FBytes; }

 private:
  std::string FBytes;
};

// The values go into the header's compression field as they are, so they must keep the numbers of
// the BMP format.
enum TBmpCompression : std::uint32_t { bmpRgb = 0, bmpRle8 = 1, bmpRle4 = 2, bmpBitFields = 3 };

struct TBmpForm {
  std::uint32_t Bits = 24;
  TBmpCompression Compression = bmpRgb;
  std::uint32_t HeaderSize = 40;  // 12, 40 or 108
  // Negates the height and writes the top row first. RunLengthRows goes bottom up regardless, so
  // leave this false for the RLE forms.
  bool TopDown = false;
};

// 16-bit pictures are 5-5-5 (RGB) or 5-6-5 (bit fields); 32-bit ones carry alpha in the fourth
// byte (RGB) or under an alpha mask (bit fields, 108-byte header).
inline std::uint32_t PackedPixel(const TBmpForm& Form, std::uint32_t Argb) {
  const std::uint32_t r = Argb >> 16 & 0xFF, g = Argb >> 8 & 0xFF, b = Argb & 0xFF;
  // The low bits of each channel are dropped: 0xFFFF8040 becomes 0xFC08 as 5-6-5 and 0x7E08 as
  // 5-5-5. Expected values for 16-bit pictures must allow for that loss.
  if (Form.Bits == 16)
    return Form.Compression == bmpBitFields ? (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3) : (r >> 3) << 10 | (g >> 3) << 5 | (b >> 3);
  // The whole pixel is returned for 24 bits too; BmpFile writes only the lowest Bits / 8 bytes,
  // which leaves alpha out.
  return Argb;
}

// Writes pairs of count and value, bottom row first. Row 0 of an 8-pixel-wide palette sample with
// 16 colours becomes 00 04 00 00 00 01, 02 01, 02 02, 00 01.
inline void RunLengthRows(TBytes& Out, const TSample& Sample, bool Rle8) {
  for (std::int32_t y = Sample.Height - 1; y >= 0; --y) {
    const std::uint8_t* row = Sample.Indexes.data() + std::size_t(y) * Sample.Width;
    std::int32_t x = 0;
    // A zero followed by a count of 3 or more starts literal pixels; 0, 1 and 2 there are escape
    // codes. Four bytes are already a whole number of words, so no filler follows.
    if (Rle8 && Sample.Width >= 4) {  // an absolute run of four first, padded to a word
      Out.U8(0), Out.U8(4);
      for (int i = 0; i < 4; ++i) Out.U8(row[i]);
      x = 4;
    }
    while (x < Sample.Width) {
      // The count is one byte, hence the limit of 255; a longer run continues in another pair.
      std::int32_t run = 1;
      while (x + run < Sample.Width && run < 255 && row[x + run] == row[x]) ++run;
      // RLE4 alternates the two nibbles of the value byte, so repeating the index in both makes
      // runs of odd and even length alike.
      Out.U8(run), Out.U8(Rle8 ? row[x] : (row[x] << 4 | row[x]));
      x += run;
    }
    // 00 00 ends a row and 00 01 ends the bitmap; row 0 is written last, so it takes the second
    // form.
    Out.U8(0), Out.U8(y == 0 ? 1 : 0);
  }
}

inline std::string BmpFile(const TSample& Sample, const TBmpForm& Form, bool FileHeader = true, bool IconMask = false) {
  TBytes out;
  if (FileHeader) {
    // The three zero fields are file size, reserved and pixel offset. The first and last are
    // patched at the end, at offsets 2 and 10.
    out.U8('B'), out.U8('M'), out.U32(0), out.U32(0), out.U32(0);
  }
  const std::size_t headerAt = out.Size();
  // An icon's DIB declares twice the height because the mask rows follow the colour rows.
  const std::int32_t height = IconMask ? 2 * Sample.Height : Form.TopDown ? -Sample.Height : Sample.Height;
  if (Form.HeaderSize == 12) {
    out.U32(12), out.U16(Sample.Width), out.U16(height), out.U16(1), out.U16(Form.Bits);
  } else {
    out.U32(Form.HeaderSize), out.U32(Sample.Width), out.U32(static_cast<std::uint32_t>(height)), out.U16(1),
        out.U16(Form.Bits), out.U32(Form.Compression), out.U32(0), out.U32(2835), out.U32(2835),
        out.U32(Sample.Palette.size()), out.U32(0);
    // Behind a 40-byte header the masks are 12 extra bytes before the pixels; in a 108-byte header
    // they are its own fields. The filling loop below therefore adds nothing in the first case.
    // The masks must agree with PackedPixel.
    if (Form.Compression == bmpBitFields) {
      if (Form.Bits == 16) out.U32(0xF800), out.U32(0x07E0), out.U32(0x001F);
      else out.U32(0xFF0000), out.U32(0xFF00), out.U32(0xFF);
      if (Form.HeaderSize >= 108) out.U32(Form.Bits == 32 ? 0xFF000000 : 0);
    } else if (Form.HeaderSize >= 108) {
      for (int i = 0; i < 4; ++i) out.U32(0);
    }
    while (out.Size() < headerAt + Form.HeaderSize) out.U8(0);
  }
  // Entries are blue, green, red, with a fourth zero byte except after the 12-byte header, whose
  // palette has three-byte entries.
  for (std::uint32_t colour : Sample.Palette) {
    out.U8(colour), out.U8(colour >> 8), out.U8(colour >> 16);
    if (Form.HeaderSize != 12) out.U8(0);
  }
  const std::size_t pixelsAt = out.Size();
  if (Form.Compression == bmpRle8 || Form.Compression == bmpRle4) {
    RunLengthRows(out, Sample, Form.Compression == bmpRle8);
  } else {
    for (std::int32_t row = 0; row < Sample.Height; ++row) {
      const std::int32_t y = Form.TopDown ? row : Sample.Height - 1 - row;
      std::uint32_t bits = 0, count = 0;
      // Row padding is counted from the row's start, since the headers and palette before it need
      // not end on a multiple of four.
      const std::size_t start = out.Size();
      for (std::int32_t x = 0; x < Sample.Width; ++x) {
        if (Form.Bits <= 8) {
          // Indexes enter from the right, so the leftmost pixel ends in the highest bits: 4-bit
          // indexes 3 and 10 give 0x3A. An index too large for the depth would spill into its
          // neighbour.
          bits = bits << Form.Bits | Sample.Indexes[std::size_t(y) * Sample.Width + x];
          count += Form.Bits;
          if (count == 8) out.U8(bits), bits = count = 0;
          continue;
        }
        const std::uint32_t packed = PackedPixel(Form, Sample.Straight(x, y));
        for (std::uint32_t b = 0; b < Form.Bits; b += 8) out.U8(packed >> b);
      }
      // A partly filled last byte is moved to the high end: three 1-bit pixels 1, 0, 1 give 5 << 5
      // = 0xA0.
      if (count > 0) out.U8(bits << (8 - count));
      while ((out.Size() - start) % 4 != 0) out.U8(0);
    }
  }
  if (IconMask) {  // the transparency mask: set where the sample is transparent
    for (std::int32_t y = Sample.Height - 1; y >= 0; --y) {
      const std::size_t start = out.Size();
      for (std::int32_t x0 = 0; x0 < Sample.Width; x0 += 8) {
        std::uint32_t byte = 0;
        // Columns beyond the width give zero bits and are not read from the sample. A width of 10
        // takes two mask bytes, then two of padding.
        for (std::int32_t x = x0; x < x0 + 8; ++x)
          byte = byte << 1 | (x < Sample.Width && (Sample.Straight(x, y) >> 24) == 0 ? 1 : 0);
        out.U8(byte);
      }
      while ((out.Size() - start) % 4 != 0) out.U8(0);
    }
  }
  std::string bytes = out.Text();
  if (FileHeader) {
    TBytes fixed;
    fixed.Append(bytes);
    fixed.PutU32(2, static_cast<std::uint32_t>(bytes.size()));
    fixed.PutU32(10, static_cast<std::uint32_t>(pixelsAt));
    bytes = fixed.Text();
  }
  return bytes;
}

// One image per entry: a DIB without file header (with its mask), or PNG bytes as they are.
inline std::string IcoFile(const std::vector<std::pair<std::string, std::int32_t>>& Images, std::uint32_t Bits) {
  TBytes out;
  out.U16(0), out.U16(1), out.U16(Images.size());
  // Image data starts behind the 6-byte header and the 16-byte entries, so with two images the
  // first lies at 38. The data must be appended in the order of the entries.
  std::size_t at = 6 + 16 * Images.size();
  for (const auto& [bytes, side] : Images) {
    // The size fields are single bytes, in which 0 stands for 256.
    out.U8(side >= 256 ? 0 : side), out.U8(side >= 256 ? 0 : side), out.U8(0), out.U8(0), out.U16(1), out.U16(Bits),
        out.U32(bytes.size()), out.U32(at);
    at += bytes.size();
  }
  for (const auto& image : Images) out.Append(image.first);
  return out.Text();
}

// PCX: Bits x Planes of 1 x 1, 1 x 4, 4 x 1, 8 x 1 (palette at the end), 8 x 3 or 8 x 4.
inline std::string PcxFile(const TSample& Sample, std::uint32_t Bits, std::uint32_t Planes, bool Encoded = true) {
  TBytes out;
  // Each plane's line is rounded up to an even number of bytes: 9 pixels of 8 bits give (72 + 15)
  // / 16 * 2 = 10.
  const std::uint32_t bytesPerLine = ((Sample.Width * Bits + 15) / 16) * 2;
  // The header stores the last column and row, not the size, so both dimensions must be at least
  // 1.
  out.U8(0x0A), out.U8(5), out.U8(Encoded ? 1 : 0), out.U8(Bits), out.U16(0), out.U16(0), out.U16(Sample.Width - 1),
      out.U16(Sample.Height - 1), out.U16(96), out.U16(96);
  for (int i = 0; i < 16; ++i) {
    const std::uint32_t colour = i < int(Sample.Palette.size()) && Bits * Planes <= 4 ? Sample.Palette[i] : 0;
    out.U8(colour >> 16), out.U8(colour >> 8), out.U8(colour);
  }
  out.U8(0), out.U8(Planes), out.U16(bytesPerLine), out.U16(1);
  while (out.Size() < 128) out.U8(0);
  for (std::int32_t y = 0; y < Sample.Height; ++y) {
    // One scan line with its planes one after another. It starts as zeros because the bit writers
    // below only OR into it, and the padding stays zero.
    std::vector<std::uint8_t> line(std::size_t(bytesPerLine) * Planes, 0);
    for (std::int32_t x = 0; x < Sample.Width; ++x) {
      if (Bits == 8 && Planes >= 3) {
        const std::uint32_t pixel = Sample.Straight(x, y);
        for (std::uint32_t p = 0; p < Planes; ++p) line[p * bytesPerLine + x] = (pixel >> (p == 3 ? 24 : 16 - 8 * p)) & 0xFF;
        continue;
      }
      const std::uint32_t index = Sample.Indexes[std::size_t(y) * Sample.Width + x];
      if (Planes == 4) {
        // Bit p of the index goes to plane p: index 5 at x = 2 sets 0x20 in planes 0 and 2.
        for (std::uint32_t p = 0; p < 4; ++p) line[p * bytesPerLine + x / 8] |= ((index >> p) & 1) << (7 - x % 8);
      } else {
        const std::uint32_t bit = x * Bits;
        // The leftmost pixel takes the highest bits: with 4 bits, x = 0 shifts by 4 and x = 1 by
        // 0.
        line[bit / 8] |= index << (8 - Bits - bit % 8);
      }
    }
    for (std::size_t i = 0; i < line.size();) {
      if (!Encoded) {
        out.U8(line[i++]);
        continue;
      }
      std::size_t run = 1;
      while (i + run < line.size() && run < 63 && line[i + run] == line[i]) ++run;
      // The top two bits mark a count and leave six for its value, hence at most 63. A lone byte
      // of 0xC0 or more would be read as a count, so it is written as a run of one: 0xFF becomes
      // C1 FF.
      if (run > 1 || line[i] >= 0xC0) out.U8(0xC0 | run);
      out.U8(line[i]);
      i += run;
    }
  }
  if (Bits == 8 && Planes == 1) {
    // This marker byte introduces the 768-byte palette, which is filled up with black to 256
    // colours so that its distance from the end of the file is fixed.
    out.U8(0x0C);
    for (std::size_t i = 0; i < 256; ++i) {
      const std::uint32_t colour = i < Sample.Palette.size() ? Sample.Palette[i] : 0;
      out.U8(colour >> 16), out.U8(colour >> 8), out.U8(colour);
    }
  }
  return out.Text();
}

enum class TTiffKind { Rgb, Rgba, Grey, Palette8 };

// Little-endian, uncompressed, strips of RowsPerStrip rows; RGBA with unassociated alpha.
inline std::string TiffFile(const TSample& Sample, TTiffKind Kind, std::uint32_t RowsPerStrip = 7) {
  const std::uint32_t samples = Kind == TTiffKind::Rgb ? 3 : Kind == TTiffKind::Rgba ? 4 : 1;
  TBytes pixels;
  for (std::int32_t y = 0; y < Sample.Height; ++y)
    for (std::int32_t x = 0; x < Sample.Width; ++x) {
      if (Kind == TTiffKind::Palette8) {
        pixels.U8(Sample.Indexes[std::size_t(y) * Sample.Width + x]);
        continue;
      }
      const std::uint32_t pixel = Sample.Straight(x, y);
      if (Kind == TTiffKind::Grey) {
        pixels.U8(pixel);
        continue;
      }
      pixels.U8(pixel >> 16), pixels.U8(pixel >> 8), pixels.U8(pixel);
      if (Kind == TTiffKind::Rgba) pixels.U8(pixel >> 24);
    }
  // Rounds up, so RowsPerStrip must not be zero: 20 rows in strips of 7 make 3 strips, the last
  // with 6 rows.
  const std::uint32_t strips = (Sample.Height + RowsPerStrip - 1) / RowsPerStrip;
  const std::uint32_t stripBytes = RowsPerStrip * Sample.Width * samples;
  TBytes out;
  out.U8('I'), out.U8('I'), out.U16(42), out.U32(8);
  struct TEntry { std::uint16_t Tag, Type; std::uint32_t Count, Value; };
  std::vector<TEntry> entries;
  // Must equal the number of entries pushed below, because every later offset is computed from it
  // before the entries exist.
  const std::uint32_t entryCount = Kind == TTiffKind::Rgba ? 12 : Kind == TTiffKind::Palette8 ? 12 : 11;
  std::uint32_t extra = 8 + 2 + entryCount * 12 + 4;  // data behind the directory
  // Reserves space and returns its offset. The blocks must be written later in the order they are
  // reserved here: bit depths, strip offsets, strip counts, colour map, pixels.
  auto place = [&extra](std::uint32_t Bytes) { const std::uint32_t at = extra; extra += Bytes; return at; };
  const std::uint32_t bitsAt = samples > 2 ? place(2 * samples) : 0;
  const std::uint32_t offsetsAt = place(4 * strips), countsAt = place(4 * strips);
  const std::uint32_t colourMapAt = Kind == TTiffKind::Palette8 ? place(2 * 3 * 256) : 0;
  const std::uint32_t pixelsAt = extra;
  const std::uint16_t photometric = Kind == TTiffKind::Grey ? 1 : Kind == TTiffKind::Palette8 ? 3 : 2;
  // TIFF wants entries in ascending tag order, so a new one belongs at its sorted place. Type 3 is
  // a 16-bit value and type 4 a 32-bit one.
  entries.push_back({256, 4, 1, std::uint32_t(Sample.Width)});
  entries.push_back({257, 4, 1, std::uint32_t(Sample.Height)});
  entries.push_back({258, 3, samples, samples > 2 ? bitsAt : 8});
  entries.push_back({259, 3, 1, 1});
  entries.push_back({262, 3, 1, photometric});
  // A value that fits four bytes stands in the entry itself, so a single strip is given directly.
  // Its offset and count arrays are still written, which keeps the reserved layout valid.
  entries.push_back({273, 4, strips, strips > 1 ? offsetsAt : pixelsAt});
  entries.push_back({277, 3, 1, samples});
  entries.push_back({278, 4, 1, RowsPerStrip});
  entries.push_back({279, 4, strips, strips > 1 ? countsAt : std::uint32_t(pixels.Size())});
  entries.push_back({284, 3, 1, 1});
  entries.push_back({296, 3, 1, 1});
  if (Kind == TTiffKind::Palette8) entries.push_back({320, 3, 3 * 256, colourMapAt});
  if (Kind == TTiffKind::Rgba) entries.push_back({338, 3, 1, 2});
  out.U16(entries.size());
  // Writing a 16-bit value as 32 bits works because little-endian order puts it in the first two
  // bytes of the field.
  for (const TEntry& e : entries) out.U16(e.Tag), out.U16(e.Type), out.U32(e.Count), out.U32(e.Value);
  out.U32(0);
  if (samples > 2)
    for (std::uint32_t i = 0; i < samples; ++i) out.U16(8);
  // For 10 x 20 RGB with 7 rows per strip, the pixels start at 176 and the strips at 176, 386 and
  // 596; their sizes are 210, 210 and 180.
  for (std::uint32_t s = 0; s < strips; ++s) out.U32(pixelsAt + s * stripBytes);
  for (std::uint32_t s = 0; s < strips; ++s)
    out.U32(std::min<std::uint32_t>(stripBytes, std::uint32_t(pixels.Size()) - s * stripBytes));
  // The colour map holds all reds, then all greens, then all blues, as 16-bit values; the factor
  // 257 takes 255 to 65535.
  if (Kind == TTiffKind::Palette8)
    for (int channel = 16; channel >= 0; channel -= 8)
      for (std::size_t i = 0; i < 256; ++i)
        out.U16(i < Sample.Palette.size() ? ((Sample.Palette[i] >> channel) & 0xFF) * 257 : 0);
  out.Append(pixels.Text());
  return out.Text();
}

}  // namespace varnik::picture_samples
