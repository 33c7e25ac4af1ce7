// Kinds a table description assigns: input mask, measurement-point registration, geometry,
// and sets of table kinds.
// Ordinals are stored formats: members are never reordered.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/EnumSet.h"

namespace varnik {

enum TVarnikMaskType : std::uint8_t {
  gmaskt_GeneralData, gmaskt_GeneralDataWellDesign, gmaskt_GeneralDataLayerData,
  gmaskt_GeneralDataDataSequence, gmaskt_GeneralDataPumpTest, gmaskt_LayerData, gmaskt_SubLayerData,
  gmaskt_FilterData, gmaskt_GridData, gmaskt_GraphicAttributes, gmaskt_Documents,
  gmaskt_SearchAndReplace
};

// A mask is the file descriptor + kInputMaskFileExtension in the system library folder; a
// general-data mask may have a companion that is copied and deleted with it.
inline constexpr std::string_view kInputMaskFileExtension = ".VBM";
inline constexpr std::string_view kInputMaskCompanionFileExtension = ".VBM2";
// A dictionary file is its descriptor + kDictionaryFileExtension in the system library folder.
inline constexpr std::string_view kDictionaryFileExtension = ".VSD";

enum TMesPointRegType : std::uint8_t { mprt_Unknown, mprt_LocReg, mprt_FilReg, mprt_PrbReg };

enum TGeometryMode : std::uint8_t { gmPoint, gmMultipoint, gmLine, gmPolygon };
using TSupportedGeometries = TEnumSet<TGeometryMode, 4>;

// Sets over the byte values 0..255.
using TLTO_TabSet = TByteSet;

}  // namespace varnik
