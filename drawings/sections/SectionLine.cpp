// The section line, the section parameters and the cross-section reference: items, defaults,
// the meridian migration of old parameters and the page projection of a section.
#include "drawings/sections/SectionLine.h"

#include <algorithm>

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/util/FloatCompare.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/logs/ScaleParams.h"
#include "graphics/styles/PointLists.h"

namespace varnik {

namespace {

// Sets up the stored items of the section line, the section parameters and the cross-section
// references, and registers the numbers and type names they are stored under. Defaults are written
// only where an item had to be created, so loaded values survive. For parameters, loading runs
// from InitProperties, which notes whether a meridian was already there, to AfterInitProperties,
// which turns such a meridian into a coordinate handling mode. Mode and meridian are kept as a
// pair from then on. The finished parameters are turned into a page projection on request, while
// the points serve extent, lookup and export.
constexpr double kNoExtentMin = 1e27, kNoExtentMax = -1e27;

// Assigning a default-constructed value also wipes whatever the caller had filled in before the
// call.
void NotCopyable(TTG_ClipboardInfo& clipboardInfo) { clipboardInfo = TTG_ClipboardInfo{}; }

std::string TwoNames(std::uint16_t first, std::uint16_t second) {
  return GetResourceText(first) + " / " + GetResourceText(second);
}

}  // namespace

// The 0 also works as a test: the section's coordinate calculation changes the zone only for a
// non-zero meridian and otherwise goes on to look at the EPSG mode.
double CoordinateHandlingMeridian(TCoordinateHandlingMode mode) {
  switch (mode) {
    case chm_Meridian6: return 6;
    case chm_Meridian9: return 9;
    case chm_Meridian12: return 12;
    case chm_Meridian15: return 15;
    default: return 0;
  }
}

// ---- Points ----

VARNIK_CLASS_DEFINE(TGClass_SectionPoint, TG_Varnik, "TGClass_SectionPoint")

void TGClass_SectionPoint::InitProperties() {
  InitProperty<TG_PropertyReal>(XCoordIdent);
  InitProperty<TG_PropertyReal>(YCoordIdent);
  InitProperty<TG_PropertyString>(ProjectIDIdent);
  // InitProperty answers true when it had to create the item, so a loaded LocationID is kept. The
  // explicit -1 is needed because IsBound treats every other value, 0 included, as a link to an
  // object.
  if (InitProperty<TG_PropertyInt16>(LocationIDIdent)) SetLocationID(-1);
}

// These three fields are not items, so nothing loads them; StartDistance stays 0 until the section
// measures its line.
void TGClass_SectionPoint::InitRuntime() {
  TG_Varnik::InitRuntime();
  PapX = 0;
  PapY = 0;
  StartDistance = 0;
}

VARNIK_CLASS_DEFINE(TGClass_SectionPoints, TG_Varnik, "TGClass_SectionPoints")

void TGClass_SectionPoints::InitProperties() { LoadClassCollection(TGClass_SectionPoint::StaticVarnikClass()); }

std::string TGClass_SectionPoints::GetUserClassName() const { return GetResourceText(kMsgLineOfSection); }

void TGClass_SectionPoints::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NotCopyable(clipboardInfo);
}

// Can give null, which the loops over the points below skip.
TGClass_SectionPoint* TGClass_SectionPoints::Point(std::int32_t index) const {
  return MemberAs<TGClass_SectionPoint>(*this, index);
}

// The new point goes into the collection, which keeps it; the returned pointer is only for further
// access. The cast holds because the collection is asked for exactly this class. PapX and PapY are
// plain run-time fields, so they are set directly and not through an item.
TGClass_SectionPoint* TGClass_SectionPoints::AddPoint(double X, double Y, std::int32_t PapX, std::int32_t PapY,
                                                      std::string_view ProjectID, std::int16_t LocationID) {
  auto* point = static_cast<TGClass_SectionPoint*>(AddClassToCollection(TGClass_SectionPoint::StaticVarnikClass()));
  point->SetXCoord(X);
  point->SetYCoord(Y);
  point->SetProjectID(ProjectID);
  point->SetLocationID(LocationID);
  point->PapX = PapX;
  point->PapY = PapY;
  return point;
}

// One pass over the points. For (3, 7) and (5, 2) it gives MinR 3, MaxR 5, MinH 2 and MaxH 7. A
// minimum above its maximum tells the caller that there was no point to measure.
void TGClass_SectionPoints::GetMaxLineKoord(double& MinR, double& MinH, double& MaxR, double& MaxH) const {
  // The start values lie outside any usable coordinate, so the first point replaces all four.
  MinR = MinH = kNoExtentMin;
  MaxR = MaxH = kNoExtentMax;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_SectionPoint* point = Point(i);
    if (point == nullptr) continue;
    MinR = std::min(MinR, point->XCoord());
    MaxR = std::max(MaxR, point->XCoord());
    MinH = std::min(MinH, point->YCoord());
    MaxH = std::max(MaxH, point->YCoord());
  }
}

// Searches in line order, so of two points on one spot the earlier one is found. The section looks
// points up by an object's calculated coordinates, and must do so before it recalculates them, or
// the exact match no longer hits.
TGClass_SectionPoint* TGClass_SectionPoints::FindSectionPoint(double X, double Y) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionPoint* point = Point(i);
    if (point != nullptr && CompareFloatNaN(point->XCoord(), X, 0) == 0 && CompareFloatNaN(point->YCoord(), Y, 0) == 0)
      return point;
  }
  return nullptr;
}

void TGClass_SectionPoints::SaveAsUngenerateLin(const std::string& FileName) const {
  // The points are copied into a temporary point list that does the writing; the section line
  // itself is not changed. The coordinates go in as the third and fourth arguments, with 0 for the
  // first two.
  auto points = CreateRuntime<TGClass_PolyPoints>();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const TGClass_SectionPoint* point = Point(i)) points->AddPoint(0, 0, point->XCoord(), point->YCoord(), false);
  }
  points->SaveToUngenerate(FileName, true, false);
}

// ---- Elevation options ----

VARNIK_CLASS_DEFINE(TGClass_SectionElevationOptions, TG_Varnik, "TGClass_SectionElevationOptions")

std::string TGClass_SectionElevationOptions::GetUserClassName() const {
  return TwoNames(kMsgElevationAdjustment, kMsgInclination);
}

void TGClass_SectionElevationOptions::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NotCopyable(clipboardInfo);
}

// ---- Parameters ----

VARNIK_CLASS_DEFINE(TGClass_SectionParams, TG_Varnik, "TGClass_SectionParams")

TGClass_SectionParams::~TGClass_SectionParams() = default;

// Each default depends on InitProperty returning true for a newly created item. Setting one
// without that check would overwrite the loaded value, even a deliberate 0 or false.
void TGClass_SectionParams::InitProperties() {
  InitVarnikClass<TGClass_ScaleParams>(ScaleParamsIdent);
  if (InitProperty<TG_PropertyReal>(HorizontalScaleIdent)) SetHorizontalScale(1000);
  // A Meridian read from a stream may predate the coordinate handling mode.
  FWasLoaded = !InitProperty<TG_PropertyReal>(MeridianIdent);
  if (InitProperty<TG_PropertyInt32>(XPositionIdent)) SetXPosition(500);
  if (InitProperty<TG_PropertyInt32>(YPositionIdent)) SetYPosition(500);
  InitProperty<TG_PropertyByte>(CutAbsoluteIdent);
  InitProperty<TG_PropertyReal>(CutAbsoluteValueIdent);
  InitProperty<TG_PropertyString>(CalculateAbsoluteVarIdent);
  InitProperty<TG_PropertyByte>(SouthernHemisphereIdent);
  if (InitProperty<TG_PropertyByte>(KonfigurePageIdent)) SetKonfigurePage(true);
  if (InitProperty<TG_PropertyByte>(KonfigureProjectionIdent)) SetKonfigureProjection(true);
  InitProperty<TG_PropertyByte>(KonfigureLayersIdent);
  if (InitProperty<TG_PropertyReal>(CoordFactorIdent)) SetCoordFactor(1);
  InitProperty<TG_PropertyByte>(LinkToObjectsIdent);
  InitProperty<TG_PropertyByte>(UseGroundLevelScaleIdent);
  // The default is stored even while UseGroundLevelScale is off; PrepareProjectionParams reads it
  // only when that switch is on.
  if (InitProperty<TG_PropertyWord32>(GroundLevelScaleIdent)) SetGroundLevelScale(100);
  InitProperty<TG_PropertyByte>(CutGOKIdent);
  InitProperty<TG_PropertyReal>(CutGOKValueIdent);
  // Writes the byte directly and not through SetCoordinateHandlingMode, which would also set the
  // meridian to 0 and so erase a loaded one before AfterInitProperties can migrate it.
  if (InitProperty<TG_PropertyByte>(CoordinateHandlingModeIdent)) SetPVByte(CoordinateHandlingModeIdent, chm_None);
  InitProperty<TG_PropertyInt32>(EPSGIdent);
}

void TGClass_SectionParams::InitRuntime() {
  TG_Varnik::InitRuntime();
  // Owned by this object and created with it as parent. It is neither created in InitProperties
  // nor registered as an item, so it exists only between InitRuntime and FreeRuntime.
  SectionElevationOptions = CreateRuntime<TGClass_SectionElevationOptions>(this);
}

void TGClass_SectionParams::FreeRuntime() {
  // The owned child goes before the base class gives up its own run-time state.
  SectionElevationOptions.reset();
  TG_Varnik::FreeRuntime();
}

// The migration has to wait until this point because it reads and writes both the meridian and the
// mode. Newly created parameters skip it.
void TGClass_SectionParams::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (FWasLoaded) CheckCoordinateHandlingFromMeridian();
}

// Safe to repeat: after one call either a mode is set or the meridian is 0, and both cases leave
// at the first line. A stored meridian of 9 without a mode becomes chm_Meridian9 with meridian 9;
// a stored 10 becomes 0 and the mode stays chm_None.
void TGClass_SectionParams::CheckCoordinateHandlingFromMeridian() {
  if (GetCoordinateHandlingMode() != chm_None || Meridian() == 0) return;
  const double meridian = Meridian();
  for (TCoordinateHandlingMode mode : {chm_Meridian6, chm_Meridian9, chm_Meridian12, chm_Meridian15}) {
    // The comparison is exact, so 9.0 finds its mode while 9.1 falls through to the reset below.
    if (CoordinateHandlingMeridian(mode) == meridian) {
      SetCoordinateHandlingMode(mode);
      return;
    }
  }
  // Leaves the same pair that SetCoordinateHandlingMode(chm_None) would store.
  SetMeridian(0);
}

std::string TGClass_SectionParams::GetUserClassName() const { return TwoNames(kMsgScales, kMsgPosition); }

void TGClass_SectionParams::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  NotCopyable(clipboardInfo);
}

void TGClass_SectionParams::TreeViewUI_CreateChildNodes() {
  // The options are null before InitRuntime and after FreeRuntime, and then the node is left out.
  if (SectionElevationOptions) TreeViewUI_AddChildClass(SectionElevationOptions.get());
}

TGClass_ScaleParams* TGClass_SectionParams::GetScaleParams() const {
  return ChildAs<TGClass_ScaleParams>(*this, ScaleParamsIdent);
}

// The stored byte is not checked against the enumerators. An unlisted value gets meridian 0 from
// CoordinateHandlingMeridian and differs from chm_UseEPSG, so it leaves object coordinates
// unconverted.
TCoordinateHandlingMode TGClass_SectionParams::GetCoordinateHandlingMode() const {
  return static_cast<TCoordinateHandlingMode>(GetPVByte(CoordinateHandlingModeIdent));
}

// Change the mode through this method to keep the pair consistent; SetMeridian or SetPVByte alone
// changes just one half of it. Choosing chm_UseEPSG does not touch the EPSG item.
void TGClass_SectionParams::SetCoordinateHandlingMode(TCoordinateHandlingMode Value) {
  SetPVByte(CoordinateHandlingModeIdent, Value);
  SetMeridian(CoordinateHandlingMeridian(Value));
}

// Pins the world point (0, highest elevation) to the paper position. With the defaults and a
// highest elevation of 120.5 metres, world (0, 12050) lies at paper (500, 500), and the horizontal
// scale of 1000 is passed on as 10.
void TGClass_SectionParams::PrepareProjectionParams(TGClass_ProjectionParams& AProjectionParams,
                                                    double AMaxElevation) const {
  AProjectionParams.SetPaperPosX(XPosition());
  AProjectionParams.SetWorldPosX(0);
  AProjectionParams.SetPaperPosY(YPosition());
  // World Y is in centimetres, hence the factor 100.
  AProjectionParams.SetWorldPosY(AMaxElevation * 100);
  AProjectionParams.SetScaleX(HorizontalScale() / 100);
  double verticalScale = static_cast<double>(GroundLevelScale());
  // The ground level scale wins when its switch is on, and its default of 100 then gives a Y scale
  // of 1. Otherwise the scale comes from the ScaleParams child, and 0 is passed on if that child
  // is missing.
  if (!UseGroundLevelScale()) {
    const TGClass_ScaleParams* scale = GetScaleParams();
    verticalScale = scale != nullptr ? scale->GetPVReal(TGClass_ScaleParams::ScaleIdent) : 0;
  }
  AProjectionParams.SetScaleY(verticalScale / 100);
  AProjectionParams.SetXDirectionRight(true);
  // Elevation grows upwards, so the highest elevation marks the upper end of the section.
  AProjectionParams.SetYDirectionDown(false);
  AProjectionParams.SetUseProjection(true);
}

// ---- Cross-section references ----

VARNIK_CLASS_DEFINE(TGClass_CrossSectionRef, TG_Varnik, "TGClass_CrossSectionRef")

void TGClass_CrossSectionRef::InitProperties() {
  InitProperty<TG_PropertyWord32>(ADCIDIdent);
  InitProperty<TG_PropertyDateTime>(CSTimeStampIdent);
  // The class is looked up by its ID and not named as a C++ type, so this code does not depend on
  // its definition. GetBufferedSectionPoints therefore hands the child out as the common base
  // class.
  InitVarnikClass(RegisteredClassOf(kEGIS_BufferedSectionPointsClassID), BufferedSectionPointsIdent);
  InitProperty<TG_PropertyWord32>(EPSGIdent);
}

TG_Varnik* TGClass_CrossSectionRef::GetBufferedSectionPoints() const { return ChildOf(*this, BufferedSectionPointsIdent); }

VARNIK_CLASS_DEFINE(TGClass_CrossSectionRefs, TG_Varnik, "TGClass_CrossSectionRefs")

void TGClass_CrossSectionRefs::InitProperties() { LoadClassCollection(TGClass_CrossSectionRef::StaticVarnikClass()); }

void TGClass_CrossSectionRefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so that the three settings below stand over its
  // values.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_CrossSectionRef::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_onlymovedeletebuttons};
  // Allows the list to be emptied completely.
  options.MinItemCount = 0;
}

// ---- Registration ----

void ProvideSectionLineClasses() {
  // The item numbers must agree with the Ident enumerators in the header, for example 3 for both
  // MeridianIdent and "Meridian". Renumbering one side would attach a name to the wrong item.
  ProvideVarnikClass(kSectionPointClassID, TGClass_SectionPoint::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SectionPoint::StaticVarnikClass(), {{1, "XCoord", "TG_PropertyReal"},
                                                                       {2, "YCoord", "TG_PropertyReal"},
                                                                       {3, "ProjectID", "TG_PropertyString"},
                                                                       {4, "LocationID", "TG_PropertyInt16"}});
  ProvideVarnikClass(kSectionPointsClassID, TGClass_SectionPoints::StaticVarnikClass(),
                     {.ImageIndex = 12, .HelpClassID = 7398});
  // Number 0 describes the class of the collection's members and not a single item.
  RegisterVarnikAttributes(TGClass_SectionPoints::StaticVarnikClass(), {{0, "SectionPoint", "TGClass_SectionPoint"}});
  ProvideVarnikClass(kSectionParamsClassID, TGClass_SectionParams::StaticVarnikClass(),
                     {.ImageIndex = 185, .HelpClassID = 7400});
  RegisterVarnikAttributes(TGClass_SectionParams::StaticVarnikClass(),
                           {{1, "ScaleParams", "TGClass_ScaleParams"},
                            {2, "HorizontalScale", "TG_PropertyReal"},
                            {3, "Meridian", "TG_PropertyReal"},
                            {4, "XPosition", "TG_PropertyInt32"},
                            {5, "YPosition", "TG_PropertyInt32"},
                            {6, "CutAbsolute", "TG_PropertyBoolean"},
                            {7, "CutAbsoluteValue", "TG_PropertyReal"},
                            {8, "CalculateAbsoluteVar", "TG_PropertyString"},
                            {9, "SouthernHemisphere", "TG_PropertyBoolean"},
                            {10, "KonfigurePage", "TG_PropertyBoolean"},
                            {11, "KonfigureProjection", "TG_PropertyBoolean"},
                            {12, "KonfigureLayers", "TG_PropertyBoolean"},
                            {13, "CoordFactor", "TG_PropertyReal"},
                            {14, "LinkToObjects", "TG_PropertyBoolean"},
                            {15, "UseGroundLevelScale", "TG_PropertyByte"},
                            {16, "GroundLevelScale", "TG_PropertyWord32"},
                            {17, "CutGOK", "TG_PropertyBoolean"},
                            {18, "CutGOKValue", "TG_PropertyReal"},
                            {19, "CoordinateHandlingMode", "TG_PropertyByte"},
                            {20, "EPSG", "TG_PropertyInt32"}});
  ProvideVarnikClass(kSectionElevationOptionsClassID, TGClass_SectionElevationOptions::StaticVarnikClass(),
                     {.ImageIndex = 5, .HelpClassID = 7402});
  // The empty list is deliberate: this class has no stored items.
  RegisterVarnikAttributes(TGClass_SectionElevationOptions::StaticVarnikClass(), {});
  ProvideVarnikClass(kCrossSectionRefClassID, TGClass_CrossSectionRef::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_CrossSectionRef::StaticVarnikClass(),
                           {{1, "ADCID", "TG_PropertyWord32"},
                            {2, "CSTimeStamp", "TG_PropertyDateTime"},
                            {3, "BufferedSectionPoints", "TGClass_EGIS_BufferedSectionPoints"},
                            {4, "EPSG", "TG_PropertyWord32"}});
  ProvideVarnikClass(kCrossSectionRefsClassID, TGClass_CrossSectionRefs::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_CrossSectionRefs::StaticVarnikClass(),
                           {{0, "CrossSectionRef", "TGClass_CrossSectionRef"}});
}

}  // namespace varnik
