// The cross-section model: its items, run-time fields, the graphic it lives in, and what it
// answers the graphic for a whole section.
#include "drawings/sections/SectionModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/ClassSearch.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/net/CoordinateService.h"
#include "core/net/GaussKrueger.h"
#include "core/util/VarnikError.h"
#include "core/util/LogSink.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/sections/SectionTin.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "objects/location/VarnikObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {


// Keeps a cross-section consistent: the objects in it, the line through them and the distances
// derived from both. Objects enter from a query or a registry row and get calculated coordinates
// in the section's system. Loading a line binds its points to objects lying on them, while other
// objects can be projected onto the nearest segment. Segment lengths are then measured, and from
// them come each object's distance, order and paper position. When coordinates change, line points
// follow their objects first, then projections are renewed, and last the listeners are told.
TGClass_Databases& Databases() {
  TGClass_Databases* databases = ConfiguredDatabases();
  if (databases == nullptr) throw EVarnikError::CreateResFmt(kMsgDatabaseNotFound, {std::string()});
  return *databases;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_Section, TG_Varnik, "TGClass_Section")

void TGClass_Section::InitProperties() {
  // The children are created here and fetched by the accessors below through the same Ident
  // values. An accessor can still give null, which is why its callers test the result.
  InitVarnikClass<TGClass_SectionObjects>(SectionObjectsIdent);
  InitVarnikClass<TGClass_ProjectList>(ProjectListIdent);
  InitVarnikClass<TGClass_SectionParams>(SectionParamsIdent);
  InitVarnikClass<TGClass_SectionPoints>(SectionPointsIdent);
  InitVarnikClass<TGClass_SectionScenes>(SectionScenesIdent);
  InitProperty<TG_PropertyString>(SectionNameIdent);
  InitVarnikClass<TGClass_LegendItems>(LegendItemsIdent);
}

// Resets the fields that are not items. Both map scale fields start at 1 so that they are neutral
// as factors; the extents and elevations start at 0.
void TGClass_Section::InitRuntime() {
  TG_Varnik::InitRuntime();
  FMaxExtend = 0;
  FMinElementX = FMaxElementX = FMinElementY = FMaxElementY = 0;
  FSectionInnerHeight = 0;
  MinSectionXCoord = MaxSectionXCoord = MinSectionYCoord = MaxSectionYCoord = 0;
  FMaxElevation = MinElevation = LowElevation = 0;
  SchnittLCMM = SchnittHCMM = 0;
  MapScreenScale = 1.0;
  MapScaleFactor = 1;
  MapScrollX = MapScrollY = 0;
  // While this is false, the tree shows no child nodes for the section.
  FWorkStarted = false;
  ToolScreenRect = TRect32{};
  CoordinatesChanged = false;
}

void TGClass_Section::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  // Runs after the items are set up because it needs the scenes child, whether loaded or just
  // created.
  if (TGClass_SectionScenes* scenes = SectionScenes()) scenes->CheckDefaultScenes();
}

std::string TGClass_Section::GetUserClassName() const { return NameOrResourceText(SectionName(), kMsgCrossSection); }

void TGClass_Section::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_Section::TreeViewUI_CreateChildNodes() {
  if (!FWorkStarted) return;
  TreeViewUI_AddChildClass(SectionObjects());
  TreeViewUI_AddChildClass(SectionPoints());
  TreeViewUI_AddChildClass(SectionParams());
  TreeViewUI_AddChildClass(SectionScenes());
}

TGClass_ProjectList* TGClass_Section::ProjectList() const { return ChildAs<TGClass_ProjectList>(*this, ProjectListIdent); }

TGClass_SectionParams* TGClass_Section::SectionParams() const {
  return ChildAs<TGClass_SectionParams>(*this, SectionParamsIdent);
}

TGClass_SectionPoints* TGClass_Section::SectionPoints() const {
  return ChildAs<TGClass_SectionPoints>(*this, SectionPointsIdent);
}

TGClass_LegendItems* TGClass_Section::LegendItems() const { return ChildAs<TGClass_LegendItems>(*this, LegendItemsIdent); }

// ---- The graphic ----

IVarnikGraphic* TGClass_Section::Graphic() const {
  // ParentSupports fills the pointer when a parent offers the interface. A section outside a
  // graphic gives null, and the methods below treat that as a normal case.
  IVarnikGraphic* graphic = nullptr;
  return ParentSupports(graphic) ? graphic : nullptr;
}

TGClass_GraphicObjects* TGClass_Section::GetParentGraphicObjects() const {
  IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr ? CachedDynamicCast<TGClass_GraphicObjects>(graphic->GraphicObjects()) : nullptr;
}

TGClass_GraphicPage* TGClass_Section::GetParentGraphicPage() const {
  IVarnikGraphic* graphic = Graphic();
  return graphic != nullptr ? graphic->GetPreparedGraphicPage() : nullptr;
}

// True for a section that has no section list above it.
bool TGClass_Section::NotInSectionList() const { return GetParentClass(kSectionsClassID) == nullptr; }

// A section inside a list never prepares the page. One on its own does, unless its graphic reports
// sub-sections with boreholes; without a graphic there is nothing to object.
bool TGClass_Section::AllowPreparePage() const {
  if (!NotInSectionList()) return false;
  const IVarnikGraphic* graphic = Graphic();
  return graphic == nullptr || !graphic->SECTION_SubSectionsHaveBoreholes();
}

// ---- Interfaces ----

TG_Varnik* TGClass_Section::LEGEND_GetItems() { return LegendItems(); }

bool TGClass_Section::HasSectionPoints() const {
  const TGClass_SectionPoints* points = SectionPoints();
  return points != nullptr && points->Count() > 0;
}

double TGClass_Section::HorizontalScale() const {
  const TGClass_SectionParams* params = SectionParams();
  return params != nullptr ? params->HorizontalScale() : 0;
}

bool TGClass_Section::KonfigurePage() const {
  const TGClass_SectionParams* params = SectionParams();
  return params != nullptr && params->KonfigurePage();
}

bool TGClass_Section::KonfigureProjection() const {
  const TGClass_SectionParams* params = SectionParams();
  return params != nullptr && params->KonfigureProjection();
}

std::int32_t TGClass_Section::VerticalScale() const {
  const TGClass_SectionParams* params = SectionParams();
  const TGClass_ScaleParams* scale = params != nullptr ? params->GetScaleParams() : nullptr;
  // The cast cuts off the fraction, so a stored scale of 250.9 is reported as 250. A missing
  // parameter or scale child gives 0.
  return scale != nullptr ? static_cast<std::int32_t>(scale->GetPVReal(TGClass_ScaleParams::ScaleIdent)) : 0;
}

// The parameter arrives as the base class. If it is of another class, or the section has no
// parameters, it is left as it was and the caller gets no signal.
void TGClass_Section::PrepareProjectionParams(TG_Varnik& AProjectionParams, double AMaxElevation) {
  auto* projection = CachedDynamicCast<TGClass_ProjectionParams>(&AProjectionParams);
  const TGClass_SectionParams* params = SectionParams();
  if (projection != nullptr && params != nullptr) params->PrepareProjectionParams(*projection, AMaxElevation);
}

// ---- Objects entering the section ----

TGClass_SectionObjects* TGClass_Section::SectionObjects() const {
  return ChildAs<TGClass_SectionObjects>(*this, SectionObjectsIdent);
}

TGClass_SectionScenes* TGClass_Section::SectionScenes() const {
  return ChildAs<TGClass_SectionScenes>(*this, SectionScenesIdent);
}

std::int32_t TGClass_Section::BoreholeCount() const {
  const TGClass_SectionObjects* objects = SectionObjects();
  return objects != nullptr ? objects->ObjectCount() : 0;
}

// Finds the object's project in the query result, reads its registry row from that project's
// database and hands both to AddSectionObject. Null means the object is already in the section,
// its project is unknown or AddSectionObject refused it. Having no configured databases is an
// exception instead.
TGClass_SectionObject* TGClass_Section::AddQueryResult(TGClass_GQQuery& AnQuery, const TGClass_GQResultObject& AnLoc) {
  TGClass_SectionObjects* objects = SectionObjects();
  const std::string prjID = AnLoc.PRJID();
  const std::int32_t locID = AnLoc.LocationID();
  // Project and location together identify an object. This duplicate test exists only here;
  // AddSectionObject does not repeat it, so its direct callers have to see to that themselves.
  if (objects == nullptr || objects->ReturnBrg(prjID, locID) != nullptr) return nullptr;
  const TGClass_GQResult* result = AnQuery.QueryResult();
  const TGClass_ProjectList* projects = result != nullptr ? result->Projects() : nullptr;
  const TGClass_ProjectParams* params = projects != nullptr ? projects->FindProjectParams(prjID) : nullptr;
  if (params == nullptr) return nullptr;
  TGClass_Database* database = Databases().DataBaseNeed(params->PrjDatabaseName());
  TObjectLOCRegistry row;
  database->OBJECT_ReadLOCREG(prjID, locID, row);
  return AddSectionObject(*params, locID, row, AnLoc.VisName());
}

// All refusals come before the first change, so a null result leaves both the project list and the
// objects untouched.
TGClass_SectionObject* TGClass_Section::AddSectionObject(const TGClass_ProjectParams& ProjectParams, std::int32_t ALocID,
                                                         const TObjectLOCRegistry& LOCRegistry,
                                                         std::string_view ALongName) {
  TGClass_SectionObjects* objects = SectionObjects();
  if (objects == nullptr || !LOCRegistry.HasCoordinates()) return nullptr;
  // The name passed in wins; the registry's long name is used only when that is empty.
  const std::string longName = ALongName.empty() ? LOCRegistry.LONGNAME : std::string(ALongName);
  // Item 2 is 16-bit: a wider ID would wrap onto another object of the project.
  if (ALocID < std::numeric_limits<std::int16_t>::min() || ALocID > std::numeric_limits<std::int16_t>::max()) {
    // The warning falls back to the short name so that it can still name the object when there is
    // no long name.
    const std::string name = longName.empty() ? LOCRegistry.SHORTNAME : longName;
    LogWarning(GetResourceTextFmt(kMsgLocationIDOutsideSection, {name, std::to_string(ALocID)}));
    return nullptr;
  }
  // The project has to be in the section's own list, because RefreshSectionObjects later finds the
  // database through it and skips objects whose project is missing.
  if (TGClass_ProjectList* projects = ProjectList()) projects->CheckAddProjectParams(&ProjectParams);
  TGClass_SectionObject* object = objects->AddObject();
  object->SetProjectID(ProjectParams.PrjID());
  // The range check above makes this cast lossless; without it, 65537 would be stored as 1.
  object->SetLocationID(static_cast<std::int16_t>(ALocID));
  SetSectionObjectCoords(*object, LOCRegistry.XCOORD, LOCRegistry.YCOORD, LOCRegistry.EPSG, LOCRegistry.ZCOORDB,
                         LOCRegistry.ZCOORDE);
  object->SetShortName(LOCRegistry.SHORTNAME);
  object->SetLongName(longName);
  // A new object takes part in all scenes that exist now. Scenes added later reach it through
  // CheckSceneLayer, so the two places together keep objects and scenes complete.
  if (const TGClass_SectionScenes* scenes = SectionScenes()) {
    TGClass_IDList* sceneIDs = object->GetSceneIDs();
    for (std::int32_t i = 0; sceneIDs != nullptr && i < scenes->Count(); ++i) {
      if (const TGClass_SectionScene* scene = scenes->SceneAt(i)) sceneIDs->AddID(scene->ID());
    }
  }
  // The object starts off the line. Loading a line or projecting the object onto it changes this.
  object->SetPositionType(spt_none);
  return object;
}

// Returns true when X or Y differs from the stored pair, which callers use to decide whether line
// points have to follow.
bool TGClass_Section::SetSectionObjectCoords(TGClass_SectionObject& AObject, double X, double Y, std::int32_t AEPSG,
                                             double ZB, double ZE) const {
  if (X == AObject.XCoord() && Y == AObject.YCoord()) return false;
  AObject.SetXCoord(X);
  AObject.SetYCoord(Y);
  AObject.SetZCoordB(ZB);
  AObject.SetZCoordE(ZE);
  AObject.SetEPSG(static_cast<std::uint32_t>(AEPSG));
  // Must come last, as it reads the X, Y and EPSG values stored just above.
  CalcSectionObjectCoords(AObject);
  return true;
}

// Derives the coordinates that the line, projections and distances work with; the stored originals
// are not changed, so the result can be recalculated after every change of mode.
void TGClass_Section::CalcSectionObjectCoords(TGClass_SectionObject& AObject) const {
  // Starting from the original values means that every path without a conversion simply stores
  // them unchanged.
  double x = AObject.XCoord();
  double y = AObject.YCoord();
  if (const TGClass_SectionParams* params = SectionParams()) {
    const TCoordinateHandlingMode mode = params->GetCoordinateHandlingMode();
    // A meridian mode changes the zone and does not look at EPSG codes; the EPSG branch is reached
    // only when the meridian is 0.
    if (const double meridian = CoordinateHandlingMeridian(mode); meridian != 0) {
      GaussKruegerChangeZone(AObject.XCoord(), AObject.YCoord(), meridian, x, y);
    } else if (mode == chm_UseEPSG) {
      const auto sectionEPSG = params->EPSG();
      const auto objectEPSG = static_cast<std::int32_t>(AObject.EPSG());
      // A code of 0 counts as unknown. With section code 25832, an object in 25833 is converted,
      // while one in 25832 or with code 0 keeps its coordinates.
      if (sectionEPSG != 0 && objectEPSG != 0 && sectionEPSG != objectEPSG)
        CoordConvert2DByEPSG(objectEPSG, sectionEPSG, AObject.XCoord(), AObject.YCoord(), x, y);
    }
  }
  AObject.SetXCalcCoord(x);
  AObject.SetYCalcCoord(y);
}

// ---- The section line ----

void TGClass_Section::LoadSectionLine(const TGClass_GraphicObjects& NewPolys) {
  // The old line goes first, even when the new elements turn out to be empty or no polyline, so
  // the result is then an empty line.
  ClearSchnittLine();
  TGClass_SectionPoints* points = SectionPoints();
  if (points == nullptr || NewPolys.Count() == 0) return;
  // Only a polyline gives points; any other first element leaves the line empty.
  const auto* polyLine = CachedDynamicCast<TGClass_DrawPolyLine>(NewPolys.CollectionItemClass(0));
  const TGClass_PolyPoints* polyPoints = polyLine != nullptr ? polyLine->PolyPoints() : nullptr;
  if (polyPoints == nullptr) return;
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; i < polyPoints->Count(); ++i) {
    const TGClass_PolyPoint* polyPoint = polyPoints->PointAt(i);
    if (polyPoint == nullptr) continue;
    // An object lying on the line point is bound to it: it becomes direct, and the point takes
    // over its project and location. A point without an object gets an empty project and -1, which
    // IsBound reads as free.
    TGClass_SectionObject* object = objects != nullptr ? objects->FirstOnPnt(polyPoint->RX(), polyPoint->RY()) : nullptr;
    if (object != nullptr) object->SetPositionType(spt_direct);
    points->AddPoint(polyPoint->RX(), polyPoint->RY(), 0, 0, object != nullptr ? object->ProjectID() : std::string(),
                     object != nullptr ? object->LocationID() : std::int16_t{-1});
  }
}

void TGClass_Section::LoadSectionLine(const std::string& AFileName) {
  IVarnikGraphic* graphic = Graphic();
  // Returns before anything is cleared, so without a graphic the existing line stays, unlike in
  // the overload above.
  if (graphic == nullptr) return;
  // The elements are read into a temporary collection, from which the other overload copies the
  // points.
  auto polys = CreateRuntime<TGClass_GraphicObjects>(this);
  TGL_ELM_UngResult result;
  graphic->OBJECTS_LoadUngenerateLin(*polys, AFileName, 0, result);
  LoadSectionLine(*polys);
  MinSectionXCoord = std::min(MinSectionXCoord, result.MinX);
  MaxSectionXCoord = std::max(MaxSectionXCoord, result.MaxX);
  MinSectionYCoord = std::min(MinSectionYCoord, result.MinY);
  MaxSectionYCoord = std::max(MaxSectionYCoord, result.MaxY);
}

// Projected objects are reset along with direct ones, because their foot points and segment
// numbers refer to the line being removed.
void TGClass_Section::ClearSchnittLine() {
  if (TGClass_SectionPoints* points = SectionPoints()) points->FreeAll();
  TGClass_SectionObjects* objects = SectionObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i)
    objects->ObjectAt(i)->SetPositionType(spt_none);
}

// A bound point takes the calculated position of its object, so it follows the object even if its
// own coordinates are older. The point's own coordinates set first remain the answer for a free
// point or when the object is not in the section.
void TGClass_Section::GetSectionPointPosition(const TGClass_SectionPoint& APoint, double& X, double& Y) const {
  X = APoint.XCoord();
  Y = APoint.YCoord();
  if (!APoint.IsBound()) return;
  const TGClass_SectionObjects* objects = SectionObjects();
  if (const TGClass_SectionObject* object =
          objects != nullptr ? objects->ReturnBrg(APoint.ProjectID(), APoint.LocationID()) : nullptr) {
    X = object->XCalcCoord();
    Y = object->YCalcCoord();
  }
}

// Gives each point the length of the segment that ends at it. For (0, 0), (3, 4) and (3, 10) the
// second point gets 5 and the third 6; the first is not written. DistanceToFoot and
// CalcDistanceOnLine read these lengths, so this has to run before them after any change to the
// line.
void TGClass_Section::CalcSectionPointsDistance() const {
  const TGClass_SectionPoints* points = SectionPoints();
  if (points == nullptr || points->Count() < 2) return;
  double prevX = 0, prevY = 0;
  GetSectionPointPosition(*points->Point(0), prevX, prevY);
  for (std::int32_t i = 1; i < points->Count(); ++i) {
    TGClass_SectionPoint* point = points->Point(i);
    double x = 0, y = 0;
    GetSectionPointPosition(*point, x, y);
    point->StartDistance = std::hypot(x - prevX, y - prevY);
    prevX = x;
    prevY = y;
  }
}

// Tries all segments and keeps the foot nearest to the point. On the line (0, 0), (10, 0), (10,
// 10) the point (8, 3) has the foot (8, 0) at distance 3 and the foot (10, 3) at distance 2, so
// segment 1 wins. Segment i runs from point i to point i + 1.
bool TGClass_Section::ProjectOntoLine(double PX, double PY, double& FootX, double& FootY,
                                      std::int32_t& Segment) const {
  const TGClass_SectionPoints* points = SectionPoints();
  if (points == nullptr || points->Count() < 2) return false;
  // Starting at infinity lets the first foot found be accepted at any distance.
  double best = std::numeric_limits<double>::infinity();
  Segment = -1;
  const TGClass_SectionPoint* from = points->Point(0);
  for (std::int32_t i = 0; i + 1 < points->Count(); ++i) {
    const TGClass_SectionPoint* to = points->Point(i + 1);
    double x = 0, y = 0;
    if (PerpendicularFoot(from->XCoord(), from->YCoord(), to->XCoord(), to->YCoord(), PX, PY, x, y)) {
      // A later segment must be strictly nearer.
      if (const double distance = std::hypot(PX - x, PY - y); distance < best) {
        best = distance;
        FootX = x;
        FootY = y;
        Segment = i;
      }
    }
    from = to;
  }
  // Segment is still -1 if no segment has a foot for this point; FootX and FootY are then
  // unchanged.
  return Segment >= 0;
}

// Writes to the object only on success. After a failure it keeps its former foot and position
// type, and the caller decides what becomes of it.
bool TGClass_Section::CheckVerticalIntersection(TGClass_SectionObject& AObject) const {
  double x = 0, y = 0;
  std::int32_t segment = -1;
  if (!ProjectOntoLine(AObject.XCalcCoord(), AObject.YCalcCoord(), x, y, segment)) return false;
  AObject.SetXIntersectCoord(x);
  AObject.SetYIntersectCoord(y);
  // The item is 16-bit, so the segment number is capped at 32767 and cannot wrap to a negative
  // one.
  AObject.SetLineSection(static_cast<std::int16_t>(std::min<std::int32_t>(segment, INT16_MAX)));
  AObject.SetPositionType(spt_projection);
  return true;
}

// Projects the projected objects again after the line or their coordinates have moved. True means
// that at least one no longer has a foot and left the line, which callers report as a deletion.
bool TGClass_Section::CheckProjectedObjects() {
  TGClass_SectionObjects* objects = SectionObjects();
  bool dropped = false;
  for (std::int32_t i = 0; objects != nullptr && i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    // The order of the test matters: only projected objects reach CheckVerticalIntersection, which
    // also stores the new foot when it succeeds.
    if (object->GetPositionType() != spt_projection || CheckVerticalIntersection(*object)) continue;
    object->SetPositionType(spt_none);
    dropped = true;
  }
  return dropped;
}

// Length along the line to a foot. On the line (0, 0), (3, 4), (3, 10) the foot (3, 6) on segment
// 1 gives 5 for the segment before it plus 2, so 7. An invalid segment gives 0.
double TGClass_Section::DistanceToFoot(std::int32_t Segment, double FootX, double FootY) const {
  const TGClass_SectionPoints* points = SectionPoints();
  if (points == nullptr || Segment < 0 || Segment >= points->Count()) return 0;
  double distance = 0;
  // A point's StartDistance belongs to the segment ending there, so the sum from 1 to Segment
  // reaches exactly the start of the foot's segment.
  for (std::int32_t i = 1; i <= Segment; ++i) distance += points->Point(i)->StartDistance;
  double x = 0, y = 0;
  GetSectionPointPosition(*points->Point(Segment), x, y);
  return distance + std::hypot(FootX - x, FootY - y);
}

// Direct objects sit on a line point and are measured by adding up segments; the others are
// measured to their stored foot. Both ways need current StartDistance values.
double TGClass_Section::CalcDistanceOnLine(const TGClass_SectionObject& AObject) const {
  if (AObject.GetPositionType() != spt_direct)
    return DistanceToFoot(AObject.LineSection(), AObject.XIntersectCoord(), AObject.YIntersectCoord());
  const TGClass_SectionPoints* points = SectionPoints();
  double distance = 0;
  const std::string projectID = AObject.ProjectID();
  for (std::int32_t i = 0; points != nullptr && i < points->Count(); ++i) {
    const TGClass_SectionPoint* point = points->Point(i);
    // Added before the comparison, so that the segment leading to the matching point is included.
    // If no point matches, the sum is the length of the whole line.
    distance += point->StartDistance;
    if (point->LocationID() == AObject.LocationID() && point->ProjectID() == projectID) break;
  }
  return distance;
}

// The steps build on each other: segment lengths, then object distances, then sorting, then the
// horizontal positions, which are read from the sorted order.
void TGClass_Section::CalcObjectOrder() {
  CalcSectionPointsDistance();
  TGClass_SectionObjects* objects = SectionObjects();
  if (objects == nullptr) return;
  const double factor = SectionParams() != nullptr ? SectionParams()->CoordFactor() : 1;
  for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    // The value -1 marks an object off the line and lies below every real distance, which cannot
    // be negative while the factor is positive.
    object->StartDistance = object->IsOnLine() ? factor * CalcDistanceOnLine(*object) : -1;
  }
  objects->SortUp(false);
  bool first = true;
  const std::int32_t count = objects->ObjectCount();
  for (std::int32_t i = 0; i < count; ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    if (!object->IsOnLine()) {
      object->ObjectHorPosition = sohp_none;
    } else if (first) {
      object->ObjectHorPosition = sohp_left;
      first = false;
    } else {
      object->ObjectHorPosition = i == count - 1 ? sohp_right : sohp_middle;
    }
  }
}

// CalculateOK tells a valid position from the 0 returned on failure, which happens without a page
// projection, without parameters or when the point has no foot on the line.
std::int32_t TGClass_Section::CalculatePaperX(double WorldX, double WorldY, bool& CalculateOK) const {
  CalculateOK = false;
  const TGClass_GraphicPage* page = GetParentGraphicPage();
  const auto* projection =
      page != nullptr ? CachedDynamicCast<TGClass_ProjectionParams>(page->ProjectionParams()) : nullptr;
  const TGClass_SectionParams* params = SectionParams();
  if (projection == nullptr || params == nullptr) return 0;
  // DistanceToFoot adds up the stored segment lengths, so they are brought up to date first.
  CalcSectionPointsDistance();
  double x = 0, y = 0;
  std::int32_t segment = -1;
  if (!ProjectOntoLine(WorldX, WorldY, x, y, segment)) return 0;
  CalculateOK = true;
  return SectionPaperX(DistanceToFoot(segment, x, y), params->HorizontalScale(), projection->PaperPosX());
}

// Recalculates all objects after a change of the coordinate handling and lets the line follow
// them.
void TGClass_Section::TransformCoordinates() {
  TGClass_SectionObjects* objects = SectionObjects();
  TGClass_SectionPoints* points = SectionPoints();
  if (objects == nullptr || points == nullptr) return;
  bool changed = false;
  for (std::int32_t i = 0; i < objects->ObjectCount(); ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    const double oldX = object->XCalcCoord();
    const double oldY = object->YCalcCoord();
    // The point has to be found while the object still has its old position; after the
    // recalculation the exact match would miss it.
    TGClass_SectionPoint* point = points->FindSectionPoint(oldX, oldY);
    CalcSectionObjectCoords(*object);
    // Only a moved object with a line point on its old position counts as a change to the line.
    if ((object->XCalcCoord() != oldX || object->YCalcCoord() != oldY) && point != nullptr) {
      MoveSectionPointToObject(*point, *object);
      changed = true;
    }
  }
  if (!changed) return;
  // Objects that lost their foot are reported first, so the refresh that follows works with the
  // remaining ones.
  if (objects->HasProjectedObjects() && CheckProjectedObjects()) SectionObjectsChanged(socfl_DeleteObject);
  SectionDimensionChanged(socfl_RefreshObjectData);
}

void TGClass_Section::MoveSectionPointToObject(TGClass_SectionPoint& APoint, const TGClass_SectionObject& AObject) const {
  // An object that merely lies on the same spot as a line point, without being direct, must not
  // drag the line along.
  if (AObject.GetPositionType() != spt_direct) return;
  APoint.SetXCoord(AObject.XCalcCoord());
  APoint.SetYCoord(AObject.YCalcCoord());
}

bool TGClass_Section::UpdateObjectCoordsFromLocation(TGClass_SectionObject& ASectionObject,
                                                     TGClass_VarnikObject& AVarnikObject) {
  TGClass_SectionPoints* points = SectionPoints();
  // Looked up before the new coordinates are set, for the same reason as in TransformCoordinates.
  TGClass_SectionPoint* point =
      points != nullptr ? points->FindSectionPoint(ASectionObject.XCalcCoord(), ASectionObject.YCalcCoord()) : nullptr;
  const bool changed = SetSectionObjectCoords(ASectionObject, AVarnikObject.GENDATA_GetX(), AVarnikObject.GENDATA_GetY(),
                                              AVarnikObject.GENDATA_GetEPSG(), AVarnikObject.GENDATA_GetElevation(),
                                              AVarnikObject.GENDATA_GetEndDepth());
  if (changed) {
    // RefreshSectionObjects reads this flag after its notification to learn whether an object
    // moved meanwhile.
    CoordinatesChanged = true;
    if (point != nullptr) MoveSectionPointToObject(*point, ASectionObject);
  }
  return changed;
}

// Reads the objects off the line again from their databases, then lets the frames reload theirs,
// and renews the projections if that moved anything.
void TGClass_Section::RefreshSectionObjects() {
  TGClass_SectionObjects* objects = SectionObjects();
  TGClass_ProjectList* projects = ProjectList();
  TGClass_Databases* databases = ConfiguredDatabases();
  for (std::int32_t i = 0; objects != nullptr && projects != nullptr && databases != nullptr && i < objects->ObjectCount();
       ++i) {
    TGClass_SectionObject* object = objects->ObjectAt(i);
    // Objects on the line are not read here; the notification below gives the frames their turn.
    if (object->IsOnLine()) continue;
    TGClass_ProjectParams* params = projects->FindProjectParams(object->ProjectID());
    if (params == nullptr) continue;
    // An object whose database or row cannot be read keeps its coordinates.
    try {
      TGClass_Database* database = databases->ProjectDatabaseNeeded(*params, {});
      if (database == nullptr) continue;
      TObjectLOCRegistry row;
      database->OBJECT_ReadLOCREG(object->ProjectID(), object->LocationID(), row);
      SetSectionObjectCoords(*object, row.XCOORD, row.YCOORD, row.EPSG, row.ZCOORDB, row.ZCOORDE);
    } catch (const std::exception&) {
    }
  }
  // Cleared directly before the notification, so that the flag afterwards stands only for changes
  // made during it.
  CoordinatesChanged = false;
  // The frames reload their objects here and may set CoordinatesChanged.
  SectionObjectsChanged(socfl_RefreshObjectData);
  // Projections need renewing only when coordinates changed and there are projected objects;
  // otherwise the work ends here.
  if (!CoordinatesChanged || objects == nullptr || !objects->HasProjectedObjects()) return;
  if (CheckProjectedObjects()) SectionObjectsChanged(socfl_DeleteObject);
  SectionDimensionChanged(socfl_RefreshObjectData);
}

// ---- Scenes and legend ----

void TGClass_Section::CheckSceneLayer(TG_Varnik& Scene) {
  TGClass_SectionScenes* scenes = SectionScenes();
  auto* scene = CachedDynamicCast<TGClass_SectionScene>(&Scene);
  if (scenes == nullptr || scene == nullptr) return;
  const std::int32_t id = scenes->GetFreeSceneID();
  // Thrown before the scene or the objects are changed, so a refused scene leaves no trace in
  // them.
  if (id < 0) throw EVarnikError::CreateRes(kMsgSectionSceneLimit);
  scene->SetID(static_cast<std::uint8_t>(id));
  if (TGClass_SectionObjects* objects = SectionObjects()) objects->AddSceneID(static_cast<std::uint32_t>(id));
}

// ---- Registration ----

void ProvideSectionModelClass() {
  // The numbers 1 to 7 cover the items set up in InitProperties and belong to the stored form, so
  // an existing number must keep its meaning.
  ProvideVarnikClass(kSectionClassID, TGClass_Section::StaticVarnikClass(), {.ImageIndex = 167, .HelpClassID = 7393});
  RegisterVarnikAttributes(TGClass_Section::StaticVarnikClass(), {{1, "SectionObjects", "TGClass_SectionObjects"},
                                                                  {2, "ProjectList", "TGClass_ProjectList"},
                                                                  {3, "SectionParams", "TGClass_SectionParams"},
                                                                  {4, "SectionPoints", "TGClass_SectionPoints"},
                                                                  {5, "SectionScenes", "TGClass_SectionScenes"},
                                                                  {6, "SectionName", "TG_PropertyString"},
                                                                  {7, "LegendItems", "TGClass_LegendItems"}});
}

}  // namespace varnik
