// Raster operations, exact per pixel: the sixteen mixes of a pen with the screen (ROP2), the
// ternary operations of pattern, source and destination by their table byte, and what vector
// players make of them.
#pragma once

#include <cstdint>

#include "graphics/device/Bitmap.h"

namespace varnik {

class TRegion;

constexpr std::uint32_t SRCCOPY = 0x00CC0020;
constexpr std::uint32_t SRCAND = 0x008800C6;
constexpr std::uint32_t SRCINVERT = 0x00660046;
constexpr std::uint32_t SRCPAINT = 0x00EE0086;
constexpr std::uint32_t PATCOPY = 0x00F00021;
constexpr std::uint32_t DSTINVERT = 0x00550009;
constexpr std::uint32_t BLACKNESS = 0x00000042;
constexpr std::uint32_t WHITENESS = 0x00FF0062;

// On the colour bits (0xRRGGBB) of the pixels; Rop2 is R2_BLACK (1) to R2_WHITE (16), the code
// less one being the truth table indexed by 2 × pen bit + destination bit.
std::uint32_t Rop2Color(std::int32_t Rop2, std::uint32_t Pen, std::uint32_t Dest);
// Bits 16 to 23 of Rop are the truth table indexed by 4 × pattern + 2 × source + destination bit.
std::uint32_t TernaryColor(std::uint32_t Rop, std::uint32_t Pattern, std::uint32_t Source, std::uint32_t Dest);
bool RopReadsSource(std::uint32_t Rop);
bool RopReadsPattern(std::uint32_t Rop);
bool RopReadsDest(std::uint32_t Rop);

// Whole pixels (0xAARRGGBB) as bitmaps store them: the colour bits follow the operation; an
// operation that reads the destination keeps its alpha, any other takes the source's (the
// pattern's and pen's are opaque). Colours are not clamped to the alpha, so that operations on
// translucent pixels stay reversible.
std::uint32_t Rop2Pixel(std::int32_t Rop2, std::uint32_t Pen, std::uint32_t Dest);
std::uint32_t TernaryPixel(std::uint32_t Rop, std::uint32_t Pattern, std::uint32_t Source, std::uint32_t Dest);

// Mixes the pen (a colour or a brush's cells) into Dest where Coverage, a mask whose (0, 0) lies
// at Origin of Dest, has set bits: a figure drawn with a mix other than R2_COPYPEN is rendered
// unantialiased into the mask first. Clip, in Dest's pixels, limits it further.
void ApplyRop2(TBitmap& Dest, const TBitmap& Coverage, TPoint32 Origin, std::int32_t Rop2, const TPattern& Pen,
               const TRegion* Clip = nullptr);
// The same over a region's pixels.
void ApplyRop2(TBitmap& Dest, const TRegion& Coverage, std::int32_t Rop2, const TPattern& Pen,
               const TRegion* Clip = nullptr);

// PDF and SVG have no raster operations: SRCAND and R2_NOTXORPEN become multiply, the rest copy.
enum class TVectorMix : std::uint8_t { Copy, Multiply };
TVectorMix VectorMixOfRop2(std::int32_t Rop2);
TVectorMix VectorMixOfRop(std::uint32_t Rop);

}  // namespace varnik
