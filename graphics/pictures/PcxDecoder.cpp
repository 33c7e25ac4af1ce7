// Our own PCX reader: 1-bit, 4-plane EGA, 2-, 4- and 8-bit palettes and 24/32-bit planes, run
// length encoded or raw; runs may cross the end of a scan line, as some writers make them.
#include <vector>

#include "graphics/pictures/DecoderSupport.h"

namespace varnik::picture_decoders {

namespace {

struct TPcxHeader {
  std::uint32_t Bits = 0, Planes = 0, BytesPerLine = 0;
  std::int64_t Width = 0, Height = 0;
  bool Encoded = true;
  std::vector<std::uint32_t> Palette;
};

std::uint32_t Rgb(const std::uint8_t* At) {
  return 0xFF000000u | std::uint32_t(At[0]) << 16 | std::uint32_t(At[1]) << 8 | At[2];
}

TPcxHeader ReadHeader(std::span<const std::uint8_t> Bytes) {
  TByteCursor cursor(Bytes);
  const std::uint8_t* head = cursor.Take(128);
  if (head[0] != 0x0A || head[2] > 1) Refuse();
  TPcxHeader header;
  header.Encoded = head[2] == 1;
  header.Bits = head[3];
  auto word = [head](int At) { return std::int64_t(head[At] | head[At + 1] << 8); };
  header.Width = word(8) - word(4) + 1;
  header.Height = word(10) - word(6) + 1;
  CheckPictureSides(header.Width, header.Height);
  header.Planes = head[65];
  header.BytesPerLine = std::uint32_t(word(66));
  const bool known = (header.Bits == 1 && (header.Planes == 1 || header.Planes == 4)) ||
                     ((header.Bits == 2 || header.Bits == 4) && header.Planes == 1) ||
                     (header.Bits == 8 && (header.Planes == 1 || header.Planes == 3 || header.Planes == 4));
  if (!known || std::int64_t(header.BytesPerLine) * 8 < header.Width * header.Bits) Refuse();
  if (header.Bits == 8 && header.Planes == 1) {
    // The 256 colours close the file behind a 12; version 5 files must have them (else the
    // file was cut), older ones without them are grey.
    header.Palette.resize(256);
    const bool present = Bytes.size() >= 128 + 769 && Bytes[Bytes.size() - 769] == 0x0C;
    if (!present && head[1] >= 5) Refuse();
    for (std::uint32_t i = 0; i < 256; ++i)
      header.Palette[i] = present ? Rgb(Bytes.data() + Bytes.size() - 768 + 3 * i) : 0xFF000000u | i * 0x010101u;
  } else if (header.Planes == 1 && header.Bits == 1) {
    header.Palette = {0xFF000000u, 0xFFFFFFFFu};
  } else if (header.Bits * header.Planes <= 4) {
    header.Palette.resize(16);
    for (int i = 0; i < 16; ++i) header.Palette[i] = Rgb(head + 16 + 3 * i);
  }
  return header;
}

// The run-length stream: a byte of 0xC0 and above repeats the next one (its low six bits) times.
class TPcxLines {
 public:
  TPcxLines(TByteCursor& Cursor, bool Encoded) : FCursor(Cursor), FEncoded(Encoded) {}
  void Read(std::vector<std::uint8_t>& Line) {
    for (std::uint8_t& byte : Line) {
      if (!FEncoded) {
        byte = FCursor.U8();
        continue;
      }
      if (FRepeat == 0) {
        const std::uint8_t code = FCursor.U8();
        if (code >= 0xC0) {
          FRepeat = code & 0x3F;
          FValue = FCursor.U8();
        } else {
          FRepeat = 1;
          FValue = code;
        }
        if (FRepeat == 0) {  // a run of nothing
          byte = 0;
          continue;
        }
      }
      byte = FValue;
      --FRepeat;
    }
  }

 private:
  TByteCursor& FCursor;
  bool FEncoded;
  std::uint32_t FRepeat = 0;
  std::uint8_t FValue = 0;
};

TPictureKind KindOf(const TPcxHeader& Header) {
  if (Header.Bits == 8) return Header.Planes == 1 ? TPictureKind::Palette8 : Header.Planes == 3 ? TPictureKind::Rgb24 : TPictureKind::Rgba32;
  return Header.Bits * Header.Planes == 1 ? TPictureKind::Palette1 : TPictureKind::Palette4;
}

std::uint32_t PixelOf(const TPcxHeader& Header, const std::vector<std::uint8_t>& Line, std::int64_t X) {
  const std::size_t plane = Header.BytesPerLine;
  if (Header.Bits == 8) {
    if (Header.Planes == 1) return Header.Palette[Line[X]];
    const std::uint32_t alpha = Header.Planes == 4 ? Line[3 * plane + X] : 255;
    return Premultiplied(Line[X], Line[plane + X], Line[2 * plane + X], alpha);
  }
  if (Header.Planes == 4) {
    std::uint32_t index = 0;
    for (std::uint32_t p = 0; p < 4; ++p) index |= ((Line[p * plane + X / 8] >> (7 - X % 8)) & 1u) << p;
    return Header.Palette[index];
  }
  const std::int64_t bit = X * Header.Bits;
  const std::uint32_t index = (Line[bit / 8] >> (8 - Header.Bits - bit % 8)) & ((1u << Header.Bits) - 1);
  return Header.Palette[index];
}

}  // namespace

TDecodedPicture DecodePcx(std::span<const std::uint8_t> Bytes) {
  const TPcxHeader header = ReadHeader(Bytes);
  // Two bytes expand to at most 63: scan lines the bytes cannot fill are refused before the
  // picture's rows are made.
  const std::int64_t lineBytes = std::int64_t(header.BytesPerLine) * header.Planes * header.Height;
  if (lineBytes > std::int64_t(Bytes.size() - 128) * (header.Encoded ? 32 : 1)) Refuse();
  TByteCursor cursor(Bytes, 128);
  TPcxLines lines(cursor, header.Encoded);
  const bool alpha = header.Bits == 8 && header.Planes == 4;
  TPictureRows rows(static_cast<std::int32_t>(header.Width), static_cast<std::int32_t>(header.Height), alpha);
  std::vector<std::uint8_t> line(std::size_t(header.BytesPerLine) * header.Planes);
  for (std::int64_t y = 0; y < header.Height; ++y) {
    lines.Read(line);
    std::uint32_t* target = rows.NextRow();
    for (std::int64_t x = 0; x < header.Width; ++x) target[x] = PixelOf(header, line, x);
    rows.AddRow();
  }
  return DecodedPictureOf(rows.Finish(), static_cast<std::int32_t>(header.Width),
                          static_cast<std::int32_t>(header.Height), KindOf(header));
}

}  // namespace varnik::picture_decoders
