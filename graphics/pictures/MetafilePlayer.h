// Our own player of enhanced and Windows metafiles: records turned into calls on a device
// context, so embedded pictures land in the display list like any other drawing.
#pragma once

#include <cstdint>
#include <span>

#include "core/util/Geometry.h"

namespace varnik {

class TDeviceContext;

// Nested SaveDC records deeper than this are ignored: a file must not grow the state stack
// without bound.
inline constexpr std::size_t kMaxMetafileSaveDepth = 256;

// Plays an enhanced metafile (header first, at most its header's total size of bytes) so its
// frame fills Dest. False when the header is not valid; a bad record stops playback keeping
// what was drawn. The context's own state is put back afterwards.
bool PlayEnhancedMetafile(TDeviceContext& DC, std::span<const std::uint8_t> Bytes, const TRect32& Dest);

// Plays a Windows metafile (its 18-byte header first, no placeable header) with the logical
// rectangle Bounds filling Dest, as the placeable header's box does.
bool PlayWindowsMetafile(TDeviceContext& DC, std::span<const std::uint8_t> Bytes, const TRect32& Bounds,
                         const TRect32& Dest);

}  // namespace varnik
