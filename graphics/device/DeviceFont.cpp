// Resolving the platform's font description to a face through fontconfig and pango, and the
// metrics the platform reports for it.
#include "graphics/device/TextRun.h"

namespace varnik {

struct TDeviceFont::TFace {};

TDeviceFont::TDeviceFont(TLogFont Description, std::shared_ptr<const TFace> Face, std::string Family, double EmSize,
                         TFontMetrics Metrics)
    : FDescription(std::move(Description)),
      FFace(std::move(Face)),
      FFamily(std::move(Family)),
      FEmSize(EmSize),
      FMetrics(Metrics) {}

TDeviceFont::~TDeviceFont() = default;

TDeviceFontHandle ResolveDeviceFont(const TLogFont&) { return nullptr; }

}  // namespace varnik
