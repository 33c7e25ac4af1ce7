// What the decoders share: the refusal they raise, the side check and a cursor that reads
// little-endian fields only from the bytes that are there.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

#include "graphics/pictures/RasterDecoders.h"

namespace varnik::picture_decoders {

// Thrown inside the decoders; DecodeRasterPicture turns it into 2816 with the picture's name.
struct EPictureRefused {};

[[noreturn]] inline void Refuse() { throw EPictureRefused{}; }

// Sides of 1 … kMaxPictureSide only, checked before anything is allocated.
void CheckPictureSides(std::int64_t Width, std::int64_t Height);

class TByteCursor {
 public:
  explicit TByteCursor(std::span<const std::uint8_t> Bytes, std::size_t Position = 0)
      : FBytes(Bytes), FPosition(Position) {
    if (Position > Bytes.size()) Refuse();
  }
  std::size_t Position() const { return FPosition; }
  std::size_t Remaining() const { return FBytes.size() - FPosition; }
  void Require(std::size_t Count) const {
    if (Count > Remaining()) Refuse();
  }
  void Seek(std::size_t Position) {
    if (Position > FBytes.size()) Refuse();
    FPosition = Position;
  }
  void Skip(std::size_t Count) {
    Require(Count);
    FPosition += Count;
  }
  const std::uint8_t* Take(std::size_t Count) {
    Require(Count);
    const std::uint8_t* at = FBytes.data() + FPosition;
    FPosition += Count;
    return at;
  }
  std::uint8_t U8() { return *Take(1); }
  std::uint16_t U16() {
    const std::uint8_t* at = Take(2);
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
  }
  std::uint32_t U32() {
    const std::uint8_t* at = Take(4);
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 | std::uint32_t(at[3]) << 24;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::span<const std::uint8_t> Bytes() const { return FBytes; }

 private:
  std::span<const std::uint8_t> FBytes;
  std::size_t FPosition;
};

inline std::uint32_t Premultiplied(std::uint32_t Red, std::uint32_t Green, std::uint32_t Blue, std::uint32_t Alpha) {
  auto scale = [Alpha](std::uint32_t Value) { return (Value * Alpha + 127) / 255; };
  return Alpha << 24 | scale(Red) << 16 | scale(Green) << 8 | scale(Blue);
}

TDecodedPicture DecodeJpeg(std::span<const std::uint8_t> Bytes);
TDecodedPicture DecodePng(std::span<const std::uint8_t> Bytes);
TDecodedPicture DecodeTiff(std::span<const std::uint8_t> Bytes);
TDecodedPicture DecodeBmp(std::span<const std::uint8_t> Bytes);
TDecodedPicture DecodeIco(std::span<const std::uint8_t> Bytes);
TDecodedPicture DecodePcx(std::span<const std::uint8_t> Bytes);

// A device-independent bitmap from its info header on (as BMP files and icons hold them). In an
// icon, Height counts the colour rows and the 1-bit transparency mask after them; PixelsAt is
// where the colour bits begin.
TDecodedPicture DecodeDib(std::span<const std::uint8_t> Bytes, std::size_t HeaderAt, std::size_t PixelsAt, bool Icon);

}  // namespace varnik::picture_decoders
