// Bar codes drawn onto a device context: zint encodes the symbol, and its bars and texts are
// drawn as filled rectangles and text calls, so a bar code lands in the display list and every
// output (raster, PDF, SVG, EMF) alike.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/Geometry.h"
#include "graphics/device/DeviceContext.h"

namespace varnik {

// Ordinals are stored (the bar-code options' symbology byte): members are never reordered.
enum TBarCodeSymbology : std::uint8_t {
  CodeEAN13, CodeEAN8, CodeUPCA, CodeUPCE, Code128, CodeITFType, CodeInterleaved2Of5, Code39,
  Code39Extended, Code93, Code93Extended, CodeMSI, Code11, CodeQRCode
};
inline constexpr std::uint8_t kBarCodeSymbologyCount = CodeQRCode + 1;

// raPlus90 turns the symbol counter-clockwise, raMinus90 clockwise.
enum TBarCodeRotation : std::uint8_t { ra0, raPlus90, raMinus90, ra180 };

// The name shown for a symbology ("EAN-13", "QR-Code"); a value beyond the table is EAN-13.
std::string BarCodeSymbologyDisplayName(TBarCodeSymbology Symbology);

// The bar code of Text in Rect: the rectangle painted white, then the symbol in Color scaled
// proportionally into it, turned by Rotation about its centre; the human-readable text, when
// shown, in "Tahoma" 8 pt. Characters below code 32 are removed first; a symbology beyond the
// table is EAN-13. A text the symbology cannot encode draws the encoder's error text centred
// instead: this never raises for bad text.
void DrawBarCode(TDeviceContext& DC, const TRect32& Rect, std::string_view Text, TBarCodeSymbology Symbology,
                 bool ShowText, TBarCodeRotation Rotation, TColorRef Color);

}  // namespace varnik
