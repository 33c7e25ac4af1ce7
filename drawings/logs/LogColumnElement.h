// What the depth-bound log columns share as elements: their names with the master mark, the
// depth unit of their table, the frame objects they use and the depth range of their minimum
// size.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class IElementScaleParams;
class TGClass_GraphicElementar;
class TGClass_TableStructure;
class TStringList;

// AName, or the message ADefaultName when empty, and " (Master)" for a master.
std::string ColumnUserClassName(std::string_view AName, std::uint16_t ADefaultName, bool AIsMaster);
// The unit symbol of the structure's depth-to field in the unit system; "m" without one.
std::string ColumnDepthUnitSymbol(const TGClass_TableStructure* AStructure, std::string_view AUnitSystem);
// In a multi-object frame the object index (from 1) joins the list once.
void ColumnAddUsedObject(const TGClass_GraphicElementar& AElement, std::int32_t AObjectIndex, TStringList& IDList);
// The depth range GetMinElWide reports: 0 to AMaxDepth with the automatic range, else the
// scale's range, each rounded.
void ColumnMinDepthRange(const IElementScaleParams& AScale, double AMaxDepth, std::int32_t& ObjYBeg,
                         std::int32_t& ObjYEnd);
// GetMinElWide of a column with pictures: false without scale parameters (ObjXWide untouched);
// ObjXWide the user width (ADefaultWide for -1), at least AMinWide; with pictures true and the
// range of ColumnMinDepthRange to the column's greatest depth.
bool ColumnMinElWide(TGClass_GraphicElementar& AElement, std::int32_t AUserWide, std::int32_t ADefaultWide,
                     std::int32_t AMinWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg, std::int32_t& ObjYEnd);

}  // namespace varnik
