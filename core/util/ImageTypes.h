// Image formats by file extension.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>

namespace varnik {

// Ordinal = position in the picture-extension table.
enum TVarnikImageFormat : std::uint8_t {
  gifmt_unknown, gifmt_jpeg, gifmt_jpg, gifmt_bmp, gifmt_png, gifmt_tiff, gifmt_ico, gifmt_pcx,
  gifmt_tif
};

}  // namespace varnik
