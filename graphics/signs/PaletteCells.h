// One entry of a style list or of the active user palette drawn into a small cell of a canvas,
// as pickers show them.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/Geometry.h"
#include "graphics/SignTypes.h"

namespace varnik {

class TDeviceContext;
class TGClass_UserPalette;
struct TSignDrawingLibraries;

// ARect is filled white and shrunk by 1; a negative SgnIdx draws nothing more. Palette is the
// active user palette the sbsUsr styles read (null: they draw nothing). A library sign (sbsVector,
// TheSgnTable) is black on white unless UseDefaultVectorColor asks for its own colours. Never raises.
void DrawCell(const TSignDrawingLibraries& Libraries, const TGClass_UserPalette* Palette, TDeviceContext& Cnvs,
              TSignStyle SgnStyle, std::string_view TheSgnTable, std::string_view TheSymTable,
              std::string_view TheColTable, std::int32_t SgnIdx, bool UseDefaultVectorColor, const TRect32& ARect);

}  // namespace varnik
