#include "graphics/document/GraphicExtensions.h"

#include "graphics/document/Graphic.h"

namespace varnik {

std::optional<std::string> LayoutOverviewCondition(const TGClass_Graphic&) { return std::nullopt; }

}  // namespace varnik
