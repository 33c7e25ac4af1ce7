// The confinement of a link's target to the graphic's folder. The login a link's request carries
// comes from the layout's database view (graphics/elements/FrameDatabase.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

// A plain name (no folder, drive or "..") in AFolder with AExtension: the file path, else empty.
std::string PlainTargetInFolder(const std::string& AFolder, std::string_view AName, std::string_view AExtension);

}  // namespace varnik
