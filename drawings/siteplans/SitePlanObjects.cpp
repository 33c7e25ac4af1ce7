// The site-plan objects, their collection and the plan's parameters: items, defaults and the
// computations on coordinates, paper positions and scales.
#include "drawings/siteplans/SitePlanObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Variant.h"
#include "core/net/GaussKrueger.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "core/util/FloatCompare.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/sections/LocatedObjectSearch.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementBase.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {
// The constraint factors run 1, 10, 100 ... up to this.
constexpr double kLargestScaleFactor = 1e20;
}  // namespace

// ---- Site-plan object ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanObject, TG_Varnik, "TGClass_SitePlanObject")

TGClass_SitePlanObject::~TGClass_SitePlanObject() { FreeRuntime(); }

// Item numbers are part of the stored format, so each type requested here has to stay in step with
// the getters in the header and with the list in ProvideSitePlanObjectClasses.
void TGClass_SitePlanObject::InitProperties() {
  InitProperty<TG_PropertyString>(ProjectIDIdent);
  InitProperty<TG_PropertyInt16>(LocationIDIdent);
  InitProperty<TG_PropertyString>(ShortNameIdent);
  InitProperty<TG_PropertyString>(LongNameIdent);
  // Relies on XCoordIdent to YCalcCoordIdent being consecutive (5 to 8). An identifier inserted
  // between them would silently become a real number too.
  for (std::int32_t ident = XCoordIdent; ident <= YCalcCoordIdent; ++ident) InitProperty<TG_PropertyReal>(ident);
}

// Leaves the rectangles and paper positions alone. They count only once CalcFinalPosition has
// found the object inside the plan, and IsInFinalPlan starts as false to say so.
void TGClass_SitePlanObject::InitRuntime() {
  VarnikObject.reset();
  GraphicObjects.reset();
  IsInFinalPlan = false;
}

// Resetting GraphicObjects deletes the list, not the elements it points to, because the graphic
// owns those. The location object is owned here and goes with its pointer.
void TGClass_SitePlanObject::FreeRuntime() {
  VarnikObject.reset();
  GraphicObjects.reset();
}

// Sorts by the coordinate as read, not by XCalcCoord, so a change of meridian alone does not alter
// the order.
TVarValue TGClass_SitePlanObject::GetSortValue() const { return TVarValue(XCoord()); }

// Overwrites the stored names and both coordinate pairs. The owning collection is not told, so its
// order and extent are out of date until HandleObjectsChange runs.
void TGClass_SitePlanObject::RefreshDataFromLocation(double Meridian, std::string_view XCoordField,
                                                     std::string_view YCoordField) {
  if (!VarnikObject) return;
  SetShortName(VarnikObject->GENDATA_GetShortName());
  SetLongName(VarnikObject->GENDATA_GetLongName());
  SetXCoord(VarnikObject->GENDATA_GetFieldContentReal(XCoordField));
  SetYCoord(VarnikObject->GENDATA_GetFieldContentReal(YCoordField));
  // Preset with the raw coordinates, so that with meridian 0 the calculated pair is simply a copy
  // of them.
  double x = XCoord(), y = YCoord();
  // A NaN meridian is "not 0": the zone change then answers for it.
  if (Meridian != 0) GaussKruegerChangeZone(XCoord(), YCoord(), Meridian, x, y);
  SetXCalcCoord(x);
  SetYCalcCoord(y);
}

// Tests the calculated coordinates against the map rectangle and turns them into a paper position.
// FinalPapX and FinalPapY form a valid pair only when the result is true, which IsInFinalPlan also
// records.
bool TGClass_SitePlanObject::CheckObjectInFinalPlan(double MiR, double MiH, double MaR, double MaH, double Scale,
                                                    double CoordFactor, std::int32_t PlanXPos,
                                                    std::int32_t PlanYPos, bool SouthernHemisphere) {
  const double x = XCalcCoord(), y = YCalcCoord();
  // All four edges belong to the plan. A NaN coordinate or limit fails its comparison and puts the
  // object outside.
  IsInFinalPlan = MiR <= x && x <= MaR && MiH <= y && y <= MaH;
  // With map scale 25000, Scale is 2.5: a point 500 east of MiR with factor 1 lies 500 / 2.5 = 200
  // paper units from PlanXPos. An object already outside skips this step and keeps its old
  // FinalPapX.
  if (IsInFinalPlan && !PaperOffset(PlanXPos, (x - MiR) * CoordFactor / Scale, FinalPapX)) IsInFinalPlan = false;
  // Chooses the edge from which the paper's Y distance is measured. For limits 0 to 1000 and y =
  // 900 the distance is 100 from MaxH in the northern case, but 900 from MiH in the southern one.
  const double northing = SouthernHemisphere ? y - MiH : MaH - y;
  // Runs for objects outside as well, so FinalPapY can change while FinalPapX does not. The step
  // can only clear the flag, never set it.
  if (!PaperOffset(PlanYPos, northing * CoordFactor / Scale, FinalPapY)) IsInFinalPlan = false;
  return IsInFinalPlan;
}

bool TGClass_SitePlanObject::PaperOffset(std::int32_t Origin, double Offset, std::int32_t& Result) {
  // A division by zero or a position beyond 32 bits is a failed computation, not a clamp.
  const double paper = static_cast<double>(Origin) + RoundHalfEven(Offset);
  // Must come before the cast, since converting a NaN or an out-of-range double to an integer is
  // undefined in C++. The finite test is needed for NaN, which passes both range comparisons.
  if (!std::isfinite(paper) || paper < std::numeric_limits<std::int32_t>::min() ||
      paper > std::numeric_limits<std::int32_t>::max())
    return false;
  Result = static_cast<std::int32_t>(paper);
  return true;
}

// Shifts elements that already exist and leaves FinalPapX, FinalPapY and the rectangles as they
// were. Without a list of elements there is nothing to move.
void TGClass_SitePlanObject::ChangeSitePlanPosition(std::int32_t OffsetX, std::int32_t OffsetY) {
  if (!GraphicObjects) return;
  for (TG_Varnik* element : *GraphicObjects) {
    // The list holds the general base type, so the cast picks out what can be moved. Null entries
    // and other types are passed over.
    if (auto* elementar = dynamic_cast<TGClass_GraphicElementar*>(element)) elementar->MoveBy(OffsetX, OffsetY);
  }
}

// ---- Collection ----

VARNIK_CLASS_DEFINE(TGClass_SitePlanObjects, TG_Varnik, "TGClass_SitePlanObjects")

void TGClass_SitePlanObjects::InitProperties() { LoadClassCollection(TGClass_SitePlanObject::StaticVarnikClass()); }

// The extent is a run-time field and not a stored item, so it has to be rebuilt from the loaded
// objects, along with their order.
void TGClass_SitePlanObjects::AfterInitProperties() { HandleObjectsChange(); }

std::string TGClass_SitePlanObjects::GetUserClassName() const { return GetResourceText(kMsgObjects); }

TGClass_SitePlanObject* TGClass_SitePlanObjects::ObjectAt(std::int32_t index) const {
  return MemberAs<TGClass_SitePlanObject>(*this, index);
}

// The new object has neither its coordinates nor its sorted place yet. Fill it first, then call
// HandleObjectsChange.
TGClass_SitePlanObject* TGClass_SitePlanObjects::AddObject() {
  return static_cast<TGClass_SitePlanObject*>(AddClassToCollection(TGClass_SitePlanObject::StaticVarnikClass()));
}

// Call after adding or removing objects or changing coordinates. Sorting can move objects to other
// indexes, so an index taken before the call may no longer fit.
void TGClass_SitePlanObjects::HandleObjectsChange() {
  SortDown(false);
  CalcObjectsMinMax();
}

// Copies the extent even when the result is false, so the values of earlier objects do not
// survive. The minimum then exceeds the maximum, and callers must check the result before using
// the limits.
bool TGClass_SitePlanObjects::CalcObjectsMinMax() {
  TCoordinateExtent extent;
  const bool any = CalcCoordinateExtent(*this, true, extent);
  ObjectsMinR = extent.MinR;
  ObjectsMinH = extent.MinH;
  ObjectsMaxR = extent.MaxR;
  ObjectsMaxH = extent.MaxH;
  return any;
}

TGClass_SitePlanObject* TGClass_SitePlanObjects::FirstInRect(TPoint32 MPoint, std::int32_t W, std::int32_t& Idx) const {
  return FirstObjectInSquare(*this, MPoint, W, Idx);
}

TGClass_SitePlanObject* TGClass_SitePlanObjects::ReturnBrg(std::string_view APrjID, std::int16_t ALocID) const {
  return FirstObjectOfLocation(*this, APrjID, ALocID);
}

// Places the objects for one map frame and prepares those inside for labelling. SymbolDimension
// must be set beforehand, because the symbol's rectangle is derived from it.
void TGClass_SitePlanObjects::CalcFinalPosition(double MiR, double MiH, double MaR, double MaH, double Scale,
                                                double CoordFactor, std::int32_t PlanXPos, std::int32_t PlanYPos,
                                                bool SouthernHemisphere) {
  for (std::int32_t i = 0; i < ObjectCount(); ++i) {
    TGClass_SitePlanObject* object = ObjectAt(i);
    // Objects outside keep the rectangles and flags of an earlier pass, so readers have to look at
    // IsInFinalPlan first.
    if (object == nullptr ||
        !object->CheckObjectInFinalPlan(MiR, MiH, MaR, MaH, Scale, CoordFactor, PlanXPos, PlanYPos,
                                        SouthernHemisphere))
      continue;
    const TRect32& dimension = object->SymbolDimension;
    // SymbolDimension is relative to the object's paper position. A left and right of -10 and 10
    // at FinalPapX 300 become 290 and 310.
    object->SymbolRect = {dimension.left + object->FinalPapX, dimension.top + object->FinalPapY,
                          dimension.right + object->FinalPapX, dimension.bottom + object->FinalPapY};
    // The symbol may have moved, so the earlier label position and the mark for removed elements
    // no longer hold.
    object->TextRect = TRect32{};
    object->TextPosCalculated = false;
    object->HasRemovedGraphicElements = false;
  }
}

void TGClass_SitePlanObjects::ChangeSitePlanPosition(std::int32_t OffsetX, std::int32_t OffsetY) {
  for (std::int32_t i = 0; i < ObjectCount(); ++i) {
    if (TGClass_SitePlanObject* object = ObjectAt(i)) object->ChangeSitePlanPosition(OffsetX, OffsetY);
  }
}

// ---- Calculation options and parameters ----

VARNIK_CLASS_DEFINE(TGClass_SiteplanCalculationOptions, TG_Varnik, "TGClass_SiteplanCalculationOptions")

std::string TGClass_SiteplanCalculationOptions::GetUserClassName() const {
  return GetResourceText(kMsgProcessingOptions);
}

VARNIK_CLASS_DEFINE(TGClass_SitePlanParams, TG_Varnik, "TGClass_SitePlanParams")

TGClass_SitePlanParams::~TGClass_SitePlanParams() { FreeRuntime(); }

// A default is set only where InitProperty returns true. Items without a setter call here keep
// whatever InitProperty leaves in them.
void TGClass_SitePlanParams::InitProperties() {
  // This is the plain scale number. CheckObjectInFinalPlan expects it divided by 10000, here 2.5.
  if (InitProperty<TG_PropertyReal>(MapScaleIdent)) SetMapScale(25000);
  InitProperty<TG_PropertyReal>(MeridianIdent);
  if (InitProperty<TG_PropertyByte>(RoundMapLimitsIdent)) SetRoundMapLimits(true);
  if (InitProperty<TG_PropertyReal>(RoundStepIdent)) SetRoundStep(1000);
  InitProperty<TG_PropertyByte>(SouthernHemisphereIdent);
  InitProperty<TG_PropertyByte>(CTPIgnoreLimitsIdent);
  InitProperty<TG_PropertyByte>(CTPIgnoreOverlappingIdent);
  if (InitProperty<TG_PropertyWord16>(CTPMaxTickLenIdent)) SetCTPMaxTickLen(15);
  if (InitProperty<TG_PropertyByte>(CTPTickToSymbolCenterIdent)) SetCTPTickToSymbolCenter(true);
  InitProperty<TG_PropertyInt32>(XPositionIdent);
  InitProperty<TG_PropertyInt32>(YPositionIdent);
  if (InitProperty<TG_PropertyByte>(KonfigurePageIdent)) SetKonfigurePage(true);
  if (InitProperty<TG_PropertyByte>(KonfigureProjectionIdent)) SetKonfigureProjection(true);
  if (InitProperty<TG_PropertyByte>(CTPTextAlignToTickIdent)) SetCTPTextAlignToTick(true);
  // Needs the four limits from MinRPIdent to MaxHPIdent to stay consecutive (15 to 18).
  for (std::int32_t ident = MinRPIdent; ident <= MaxHPIdent; ++ident) InitProperty<TG_PropertyReal>(ident);
  // World distances are multiplied by this factor, so 1 leaves them unchanged, while 0 would put
  // every object at the plan's origin.
  if (InitProperty<TG_PropertyReal>(CoordFactorIdent)) SetCoordFactor(1);
  InitProperty<TG_PropertyByte>(DefineMapSizeIdent);
  if (InitProperty<TG_PropertyInt32>(MapSizeXIdent)) SetMapSizeX(1000);
  if (InitProperty<TG_PropertyInt32>(MapSizeYIdent)) SetMapSizeY(1000);
  InitProperty<TG_PropertyByte>(AutoFrameIdent);
  // Allows the scales 1, 2, 5, 10, 20, 50 and so on, since RaisedToConstraint repeats the entries
  // for each power of ten.
  if (InitProperty<TG_PropertyString>(MapScaleConstrainsIdent)) SetMapScaleConstrains("1,2,5");
  if (InitProperty<TG_PropertyString>(XCoordFieldNameIdent)) SetXCoordFieldName("XCOORD");
  if (InitProperty<TG_PropertyString>(YCoordFieldNameIdent)) SetYCoordFieldName("YCOORD");
}

// The options node exists only at run time and is made anew here with the parameters as its
// parent. Clearing FinalValuesFited makes SetQVCMapScale start from the Final limits instead of
// the Fit ones.
void TGClass_SitePlanParams::InitRuntime() {
  SiteplanCalculationOptions = TG_Varnik::CreateRuntime<TGClass_SiteplanCalculationOptions>(this);
  FinalValuesFited = false;
  QVScaleSetting = false;
  QVStartSetting = false;
}

void TGClass_SitePlanParams::FreeRuntime() { SiteplanCalculationOptions.reset(); }

std::string TGClass_SitePlanParams::GetUserClassName() const {
  return GetResourceText(kMsgScale) + " / " + GetResourceText(kMsgPosition);
}

// Works out a scale for each axis and takes the larger number, because that one covers more ground
// and so fits both. Axis scales of 18000 and 23000 give 23000, which the entries 1,2,5 raise to
// 50000.
double TGClass_SitePlanParams::CalculateMinScale(double MinX, double MaxX, double MinY, double MaxY) const {
  const double scaleX = CalcRoundedScale((MaxX - MinX) * CoordFactor(), MapSizeX());
  const double scaleY = CalcRoundedScale((MaxY - MinY) * CoordFactor(), MapSizeY());
  const double scale = std::max(RoundHalfEven(scaleX), RoundHalfEven(scaleY));
  const std::string constraints = MapScaleConstrains();
  // Written as a negation so that NaN is caught along with infinity and numbers beyond the largest
  // factor. Such a scale is returned unchanged.
  if (constraints.empty() || !(scale < kLargestScaleFactor)) return scale;
  return RaisedToConstraint(scale, ScaleConstraints(constraints));
}

std::vector<std::int32_t> TGClass_SitePlanParams::ScaleConstraints(std::string_view AText) {
  TStringList parts;
  SplitAtChar(AText, U',', parts, false, false);
  std::vector<std::int32_t> digits;
  for (std::int32_t i = 0; i < parts.Count(); ++i) {
    // An entry that is no integer is dropped without a message, so "1,x,5" gives 1 and 5. If
    // nothing remains, the scale is later left unconstrained.
    if (IsIntegerText(parts[i])) digits.push_back(TextToIntOrZero(parts[i]));
  }
  // RaisedToConstraint takes the first entry that is large enough, so order matters. For 15000,
  // the unsorted entries 5,1,2 would give 50000 instead of 20000.
  std::sort(digits.begin(), digits.end());
  return digits;
}

// The result is the smallest possible one only while the largest entry is at most ten times the
// smallest positive one. With entries 1 and 20, a scale of 5 gives 20, although 10 would also be a
// candidate.
double TGClass_SitePlanParams::RaisedToConstraint(double AScale, const std::vector<std::int32_t>& AConstraints) {
  if (AConstraints.empty()) return AScale;
  // Powers of ten up to 1e20 are exact in a double, so the last round with the limit itself does
  // take place.
  for (double factor = 1; factor <= kLargestScaleFactor; factor *= 10) {
    for (const std::int32_t entry : AConstraints) {
      const double candidate = factor * entry;
      // Equality counts, so a scale already in the series stays as it is: 50000 remains 50000.
      if (CompareFloatNaN(candidate, AScale, 0) >= 0) return candidate;
    }
  }
  // Reached when no candidate is large enough, for example when a positive scale meets only zero
  // or negative entries.
  return AScale;
}

// Stores a new scale and, if the map size is fixed, resizes the frame around its present centre.
bool TGClass_SitePlanParams::SetQVCMapScale(double Value) {
  if (CompareFloatNaN(Value, 0, 0) <= 0) return false;
  SetMapScale(Value);
  // A new scale cancels an earlier start position. SetQVCMapStart leaves the scale flag alone, so
  // to keep both settings the scale has to be set first.
  QVScaleSetting = true;
  QVStartSetting = false;
  // Without a fixed map size the scale alone does not determine a frame, so the Final limits stay
  // as they are.
  if (!DefineMapSize()) return true;
  // Fitted limits supply the centre, but the result goes to the Final fields. The Fit fields and
  // their flag are unchanged, so repeated calls keep the same centre instead of drifting.
  const bool fitted = FinalValuesFited;
  const double minR = fitted ? FitFinalMinR : FinalMinR, maxR = fitted ? FitFinalMaxR : FinalMaxR;
  const double minH = fitted ? FitFinalMinH : FinalMinH, maxH = fitted ? FitFinalMaxH : FinalMaxH;
  const double centreR = minR + (maxR - minR) * 0.5, centreH = minH + (maxH - minH) / 2;
  // Half the map in world units at the new scale; the coordinate factor plays no part here.
  const double halfR = MapSizeX() * MapScale() / 20000, halfH = MapSizeY() * MapScale() / 20000;
  FinalMinR = centreR - halfR;
  FinalMaxR = centreR + halfR;
  FinalMinH = centreH - halfH;
  FinalMaxH = centreH + halfH;
  return true;
}

// Moves the frame so that its minimum corner lies at the given point, keeping its size. A frame
// from 1000 to 3500 started at 2000 then runs to 4500.
void TGClass_SitePlanParams::SetQVCMapStart(double MinX, double MinY) {
  QVStartSetting = true;
  // Must be taken before the minimums are overwritten, or the size would be measured from the new
  // corner.
  const double width = FinalMaxR - FinalMinR, height = FinalMaxH - FinalMinH;
  FinalMinR = MinX;
  FinalMaxR = MinX + width;
  FinalMinH = MinY;
  FinalMaxH = MinY + height;
}

// ---- Registration ----

void ProvideSitePlanObjectClasses() {
  ProvideVarnikClass(kSitePlanObjectClassID, TGClass_SitePlanObject::StaticVarnikClass());
  // The numbers repeat the identifiers of the class by hand, and nothing here checks them against
  // each other. A new item has to be added in both places and in InitProperties.
  RegisterVarnikAttributes(TGClass_SitePlanObject::StaticVarnikClass(), {{1, "ProjectID", "TG_PropertyString"},
                                                                         {2, "LocationID", "TG_PropertyInt16"},
                                                                         {3, "ShortName", "TG_PropertyString"},
                                                                         {4, "LongName", "TG_PropertyString"},
                                                                         {5, "XCoord", "TG_PropertyReal"},
                                                                         {6, "YCoord", "TG_PropertyReal"},
                                                                         {7, "XCalcCoord", "TG_PropertyReal"},
                                                                         {8, "YCalcCoord", "TG_PropertyReal"}});
  ProvideVarnikClass(kSitePlanObjectsClassID, TGClass_SitePlanObjects::StaticVarnikClass());
  // The collection has a single entry, numbered 0, which names the class of its members rather
  // than a property.
  RegisterVarnikAttributes(TGClass_SitePlanObjects::StaticVarnikClass(),
                           {{0, "SitePlanObject", "TGClass_SitePlanObject"}});
  ProvideVarnikClass(kSiteplanCalculationOptionsClassID, TGClass_SiteplanCalculationOptions::StaticVarnikClass());
  // The list is empty because the node holds no items. Its class is still made known under its own
  // ID.
  RegisterVarnikAttributes(TGClass_SiteplanCalculationOptions::StaticVarnikClass(), {});
  ProvideVarnikClass(kSitePlanParamsClassID, TGClass_SitePlanParams::StaticVarnikClass());
  // Follows the order of the identifiers in TGClass_SitePlanParams, 1 to 26. The spelling
  // "MapScaleConstrains" is the registered name and matches the accessors.
  RegisterVarnikAttributes(TGClass_SitePlanParams::StaticVarnikClass(),
                           {{1, "MapScale", "TG_PropertyReal"},
                            {2, "Meridian", "TG_PropertyReal"},
                            {3, "RoundMapLimits", "TG_PropertyBoolean"},
                            {4, "RoundStep", "TG_PropertyReal"},
                            {5, "SouthernHemisphere", "TG_PropertyBoolean"},
                            {6, "CTPIgnoreLimits", "TG_PropertyBoolean"},
                            {7, "CTPIgnoreOverlapping", "TG_PropertyBoolean"},
                            {8, "CTPMaxTickLen", "TG_PropertyWord16"},
                            {9, "CTPTickToSymbolCenter", "TG_PropertyBoolean"},
                            {10, "XPosition", "TG_PropertyInt32"},
                            {11, "YPosition", "TG_PropertyInt32"},
                            {12, "KonfigurePage", "TG_PropertyBoolean"},
                            {13, "KonfigureProjection", "TG_PropertyBoolean"},
                            {14, "CTPTextAlignToTick", "TG_PropertyBoolean"},
                            {15, "MinRP", "TG_PropertyReal"},
                            {16, "MaxRP", "TG_PropertyReal"},
                            {17, "MinHP", "TG_PropertyReal"},
                            {18, "MaxHP", "TG_PropertyReal"},
                            {19, "CoordFactor", "TG_PropertyReal"},
                            {20, "DefineMapSize", "TG_PropertyBoolean"},
                            {21, "MapSizeX", "TG_PropertyInt32"},
                            {22, "MapSizeY", "TG_PropertyInt32"},
                            {23, "AutoFrame", "TG_PropertyBoolean"},
                            {24, "MapScaleConstrains", "TG_PropertyString"},
                            {25, "XCoordFieldName", "TG_PropertyString"},
                            {26, "YCoordFieldName", "TG_PropertyString"}});
}

}  // namespace varnik
