// Test JPEGs of a borehole's image log: document items whose picture is made of horizontal colour
// bands, placed at a depth interval, and a tolerant colour check for their decoded pixels.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "graphics/device/Bitmap.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/pictures/DocumentPictures.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

// Pixels as the bitmaps hold them (0xRRGGBB).
inline constexpr std::uint32_t kBandRed = 0xE00000, kBandGreen = 0x00C000, kBandBlue = 0x0000E0,
                               kBandWhite = 0xFFFFFF, kBandYellow = 0xE0E000;

struct TColourBand {
  std::int32_t Rows;
  std::uint32_t Colour;
};

// A JPEG of AWidth columns and the bands from top to bottom, decoded as the store prepares it.
inline std::unique_ptr<TDocumentRasterPicture> BandedJpeg(std::int32_t AWidth, const std::vector<TColourBand>& ABands,
                                                          std::int32_t AQuality = 95) {
  std::int32_t height = 0;
  for (const TColourBand& band : ABands) height += band.Rows;
  TBitmap bitmap(AWidth, height);
  std::int32_t y = 0;
  for (const TColourBand& band : ABands)
    for (std::int32_t row = 0; row < band.Rows; ++row, ++y)
      for (std::int32_t x = 0; x < AWidth; ++x) bitmap.SetPixel(x, y, 0xFF000000 | band.Colour);
  const std::string bytes = EncodeJpeg(bitmap, AQuality);
  auto picture = std::make_unique<TDocumentRasterPicture>();
  picture->Picture.LoadFromBytes(
      std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), gifmt_jpeg);
  return picture;
}

// An item of AList showing APicture over ATop..ABottom; the rest of its record is zero.
inline TGClass_DocumentItem& AddLogImage(TGClass_DocumentItems& AList, double ATop, double ABottom,
                                         std::unique_ptr<TDocumentRasterPicture> APicture) {
  TGClass_DocumentItem* item = AList.AddItem();
  item->SetADC_TYPE("JPG");
  auto info = std::make_unique<TADCPicLogInfo>();
  info->DepthTop = ATop;
  info->DepthBottom = ABottom;
  item->SetADC_PicLogInfo(std::move(info));
  item->SetPrepared(std::move(APicture));
  return *item;
}

// Each channel within ATolerance: JPEG moves colours a little.
inline bool NearColour(std::uint32_t APixel, std::uint32_t AColour, std::int32_t ATolerance = 24) {
  for (const int shift : {0, 8, 16}) {
    const std::int32_t a = (APixel >> shift) & 0xFF, b = (AColour >> shift) & 0xFF;
    if (std::abs(a - b) > ATolerance) return false;
  }
  return true;
}

}  // namespace varnik
