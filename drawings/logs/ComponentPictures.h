// Sub-layer component pictures by description standard: component rows with a plot flag (the
// system's own object types) or with a layer-type code (ROVU, Z1 and related standards).
#pragma once

#include <string_view>

#include "objects/location/LogPictures.h"

namespace varnik {

class TGClass_VarnikObject;

// Only for "G1BORLOG", "GTBORLOG", "V3BORLOG", "MEBORLOG", "R1BORLOG" and "UGBORLOG"; true when
// AComponents holds pictures afterwards.
bool LAYERS_ComponentsG1(const TGClass_VarnikObject& AObject, std::string_view ADataSourceDesc,
                         TSVO_ComponentPics& AComponents);

// ALayerTypeField names the code field ("EGART", "LAYERTYPE", "SART", "SUBLAYTP"): codes of
// graphic type 1 become symbols, of type 2 layer components.
bool LAYERS_ComponentsROVU_Z1(const TGClass_VarnikObject& AObject, std::string_view ATableDesc,
                              std::string_view ALayerTypeField, TSVO_ComponentPics& AComponents);

}  // namespace varnik
