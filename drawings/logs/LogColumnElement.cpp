// The pieces the log column elements share.
#include "drawings/logs/LogColumnElement.h"

#include <algorithm>

#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ScaleParamsView.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// Answers what a depth-bound column is asked as a page element: its display name, its depth unit,
// the objects it refers to and its smallest size. The functions share no state and work only from
// their arguments, handing results back by return value, reference or list. ColumnMinElWide builds
// on ColumnMinDepthRange, so the depth range is rounded in one place.
std::string ColumnUserClassName(std::string_view AName, std::uint16_t ADefaultName, bool AIsMaster) {
  std::string result = AName.empty() ? GetResourceText(ADefaultName) : std::string(AName);
  if (AIsMaster) result += " " + GetResourceText(kMsgMaster);
  return result;
}

std::string ColumnDepthUnitSymbol(const TGClass_TableStructure* AStructure, std::string_view AUnitSystem) {
  const TGClass_FieldDef* depthTo = AStructure != nullptr ? AStructure->GetDepthToFld() : nullptr;
  if (depthTo == nullptr) return "m";
  std::string symbol = depthTo->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem);
  return symbol.empty() ? "m" : symbol;
}

void ColumnAddUsedObject(const TGClass_GraphicElementar& AElement, std::int32_t AObjectIndex, TStringList& IDList) {
  if (!AElement.INFO_IsPartOfMFrame()) return;
  const std::string id = std::to_string(AObjectIndex);
  // The list is searched before adding because several columns may show the same object; its index
  // must appear only once.
  if (IDList.IndexOf(id) < 0) IDList.Add(id);
}

void ColumnMinDepthRange(const IElementScaleParams& AScale, double AMaxDepth, std::int32_t& ObjYBeg,
                         std::int32_t& ObjYEnd) {
  const double from = AScale.AutoRange() ? 0 : AScale.RangeFrom();
  const double to = AScale.AutoRange() ? AMaxDepth : AScale.RangeTo();
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  ObjYBeg = SaturatedInt32(RoundHalfEven(from));
  ObjYEnd = SaturatedInt32(RoundHalfEven(to));
}

bool ColumnMinElWide(TGClass_GraphicElementar& AElement, std::int32_t AUserWide, std::int32_t ADefaultWide,
                     std::int32_t AMinWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg, std::int32_t& ObjYEnd) {
  IElementScaleParams* scale = AElement.INFO_GetScaleParams();
  if (scale == nullptr) return false;
  // The minimum is applied last and so also lifts the default: with -1, a default of 30 and a
  // minimum of 40 the width is 40.
  ObjXWide = std::max(AUserWide == -1 ? ADefaultWide : AUserWide, AMinWide);
  // Without pictures the width is already set, but ObjYBeg and ObjYEnd keep the caller's values.
  if (!AElement.HasPict()) return false;
  ColumnMinDepthRange(*scale, AElement.GetMaxTiefe(), ObjYBeg, ObjYEnd);
  return true;
}

}  // namespace varnik
