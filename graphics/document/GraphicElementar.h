// The reading of an element's position record by item number, for built elements (class 110,
// graphics/elements/ElementBase.h) and placeholders alike: an element whose class is still a
// placeholder is counted, found and collected by that record, and neither drawn, hit nor changed.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

// The items of the position record that the document reads.
enum TElementPositionIdent : std::int32_t {
  kPositionIdentIdent = 1,
  kPositionSelectedIdent = 2,
  kPositionLayerIdent = 3,
  kPositionXPosIdent = 5,
  kPositionElementNameIdent = 17
};

// Null for a placeholder (or any object that is no element).
TGClass_GraphicElementar* AsGraphicElement(TG_Varnik* AElement);
// The position record of a built element or a placeholder; null when it has none.
TG_Varnik* PositionRecordOf(const TG_Varnik& AElement);
// The record's values, 0, false or empty without one.
std::uint16_t ElementIdent(const TG_Varnik& AElement);
bool ElementSelected(const TG_Varnik& AElement);
std::uint8_t ElementLayer(const TG_Varnik& AElement);
std::int32_t ElementXPos(const TG_Varnik& AElement);
std::string ElementName(const TG_Varnik& AElement);

// The children of a group element; null for any other item.
TGClass_GraphicObjects* GroupObjectsOf(const TG_Varnik& AElement);

void ProvideGraphicElementClasses();

}  // namespace varnik
