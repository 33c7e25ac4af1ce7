// The stored map: its children and settings, its system and extent, its drawing into a device
// rectangle and the project references of its query layers.
#include "maps/model/EGISMap.h"

#include <filesystem>
#include <stdexcept>

#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/net/CoordinateService.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/documents/DocumentDrawTarget.h"
#include "maps/gis/MapDrawing.h"
#include "maps/model/EGISBehavior.h"

namespace varnik {

// ---- Map settings (778) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_MapSettings, TG_PassThrough, "TGClass_EGIS_MapSettings")

std::int32_t TGClass_EGIS_MapSettings::EPSGCode() const { return ReadIntegerItem(*this, EPSGCodeIdent); }
void TGClass_EGIS_MapSettings::SetEPSGCode(std::int32_t AEPSGCode) { WriteIntegerItem(*this, EPSGCodeIdent, AEPSGCode); }

// ---- Web-map settings (1350) ----

namespace {

// A child of another library's class, made as the class registered under its ID: only that one
// is written under the ID.
template <class C>
C& NeedRegisteredChild(TG_Varnik& AOwner, std::uint16_t AClassID) {
  // The registered class may be a descendant of C. The check makes the static_cast below valid,
  // and it throws before a child is appended.
  const TVarnikClass& cls = RegisteredClassOf(AClassID);
  if (!cls.InheritsFrom(C::StaticVarnikClass()))
    throw std::logic_error(C::StaticVarnikClass().Name() + " is not registered under " + std::to_string(AClassID));
  return *static_cast<C*>(AppendChild(AOwner, cls, 0));
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_EGIS_WebMapSettings, TG_PassThrough, "TGClass_EGIS_WebMapSettings")

bool TGClass_EGIS_WebMapSettings::UseMapInPortalServer() const {
  return ReadBooleanItem(*this, UseMapInPortalServerIdent);
}
void TGClass_EGIS_WebMapSettings::SetUseMapInPortalServer(bool AValue) {
  WriteBooleanItem(*this, UseMapInPortalServerIdent, AValue);
}
bool TGClass_EGIS_WebMapSettings::UseWebCache() const { return ReadBooleanItem(*this, UseWebCacheIdent); }
void TGClass_EGIS_WebMapSettings::SetUseWebCache(bool AValue) { WriteBooleanItem(*this, UseWebCacheIdent, AValue); }

TGClass_WebCacheConfig* TGClass_EGIS_WebMapSettings::WebCacheConfig() const {
  return FirstChildOf<TGClass_WebCacheConfig>(*this);
}
// The lookup goes by C++ class and the creation by class ID; the check in NeedRegisteredChild
// ensures that the next lookup finds the new child.
TGClass_WebCacheConfig& TGClass_EGIS_WebMapSettings::NeedWebCacheConfig() {
  if (TGClass_WebCacheConfig* config = WebCacheConfig()) return *config;
  return NeedRegisteredChild<TGClass_WebCacheConfig>(*this, kWebCacheConfigClassID);
}
TGClass_UserRestrictions* TGClass_EGIS_WebMapSettings::UserRestrictions() const {
  return FirstChildOf<TGClass_UserRestrictions>(*this);
}
TGClass_UserRestrictions& TGClass_EGIS_WebMapSettings::NeedUserRestrictions() {
  if (TGClass_UserRestrictions* restrictions = UserRestrictions()) return *restrictions;
  return NeedRegisteredChild<TGClass_UserRestrictions>(*this, kUserRestrictionsClassID);
}

// ---- Map (684) ----

namespace {

constexpr std::string_view kMapClassName = "TGClass_EGIS_Map";

// The file kind the pass-through base writes and checks; never registered itself.
const TPlaceholderClass& MapFileKind() {
  // Made once, at the first call, and kept until the program ends, so the reference given to each
  // map's base class stays valid.
  static const TPlaceholderClass record = PlaceholderFileKind(kMapClassName);
  return record;
}

// One point, or points on one line, still make an extent to show: 100 map units on each side.
constexpr double kDegenerateExtentMargin = 100;

// An invalid extent becomes an empty TDocumentExtent, so coordinates that were never set do not
// get out.
TDocumentExtent DocumentExtentOf(const TGisExtent& AExtent) {
  if (!AExtent.Valid) return {};
  return {AExtent.XMin, AExtent.YMin, AExtent.XMax, AExtent.YMax};
}

TRect32 DeviceRectOf(const TDocumentRect& ARect) { return {ARect.Left, ARect.Top, ARect.Right, ARect.Bottom}; }

// Searches the whole tree below the object, not just the layer list, so a query layer nested in
// any other child is found as well. Layers are gathered first and changed by the caller later, so
// nothing is altered during the walk.
void CollectQueryLayers(TG_Varnik& AObject, std::vector<TGClass_EGIS_LayerQuery*>& ALayers) {
  for (TG_Object* item : AObject) {
    TG_Varnik* child = item->AsVarnik();
    if (child == nullptr) continue;
    if (auto* query = dynamic_cast<TGClass_EGIS_LayerQuery*>(child)) ALayers.push_back(query);
    CollectQueryLayers(*child, ALayers);
  }
}

}  // namespace

// The folder of each configured GIS file: the administrator's files open where they are.
void AddConfiguredGisFolders(TGisFileRoots& ARoots) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  ARoots.Add(config->ProgramDataFolder());
  const TGClass_VarnikConfigSpecialFunctions* special = config->ConfigSpecialFunctions();
  if (special == nullptr) return;
  // The folder becomes the root, not the file: "/data/gis/a.tif" adds "/data/gis", so the files
  // that belong beside it can be opened too. Names that are not set are passed over.
  for (const std::string* file : {&special->GISMaps.GISTK25, &special->GISMaps.GISDGK5, &special->GISMaps.GISTK2})
    if (!file->empty()) ARoots.Add(std::filesystem::path(*file).parent_path().string());
}

VARNIK_CLASS_DEFINE(TGClass_EGIS_Map, TG_PassThrough, "TGClass_EGIS_Map")

TGClass_EGIS_Map::TGClass_EGIS_Map() : TEGISPassThrough(MapFileKind()) {}
TGClass_EGIS_Map::~TGClass_EGIS_Map() = default;

// Reads the header against the one this object expects, then puts the stream back, so the real
// load meets the same header again. The old class ID is only there because GetStmIdf asks for it.
void CheckStreamHeaderAhead(const TG_Varnik& AObject, TVarnikStream& AStream) {
  const std::int64_t start = AStream.Position();
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  AObject.GetStmIdf(idf, oldStreamClassID);
  TG_Varnik::ReadStreamHeaderOnce(AStream, idf, true);
  AStream.SetPosition(start);
}

void TGClass_EGIS_Map::LoadVarnikClassFromStream(TVarnikStream& AStream) {
  // Has to come first: the base class reads from the same position, and a header that does not fit
  // should be met before it starts.
  CheckStreamHeaderAhead(*this, AStream);
  TEGISPassThrough::LoadVarnikClassFromStream(AStream);
}

TGClass_EGIS_Layers* TGClass_EGIS_Map::GetEGIS_Layers() const { return ChildAt<TGClass_EGIS_Layers>(*this, EGIS_LayersIdent); }
TGClass_EGIS_Layers& TGClass_EGIS_Map::NeedEGIS_Layers() {
  if (TGClass_EGIS_Layers* layers = GetEGIS_Layers()) return *layers;
  return *AppendChildOf<TGClass_EGIS_Layers>(*this, EGIS_LayersIdent);
}
TGClass_EGIS_MapSettings* TGClass_EGIS_Map::GetMapSettings() const {
  return ChildAt<TGClass_EGIS_MapSettings>(*this, MapSettingsIdent);
}
// Appended under the number GetMapSettings looks for. The web-map settings below are found by
// class instead and need no number.
TGClass_EGIS_MapSettings& TGClass_EGIS_Map::NeedMapSettings() {
  if (TGClass_EGIS_MapSettings* settings = GetMapSettings()) return *settings;
  return *AppendChildOf<TGClass_EGIS_MapSettings>(*this, MapSettingsIdent);
}
TGClass_EGIS_WebMapSettings* TGClass_EGIS_Map::GetWebMapSettings() const {
  return FirstChildOf<TGClass_EGIS_WebMapSettings>(*this);
}
TGClass_EGIS_WebMapSettings& TGClass_EGIS_Map::NeedWebMapSettings() {
  if (TGClass_EGIS_WebMapSettings* settings = GetWebMapSettings()) return *settings;
  return *AppendChildOf<TGClass_EGIS_WebMapSettings>(*this, 0);
}

// Builds a new list of borrowed pointers at each call; adding or removing layers does not update a
// list already handed out.
std::vector<TGClass_EGIS_LayerElementar*> TGClass_EGIS_Map::Layers() const {
  const TGClass_EGIS_Layers* layers = GetEGIS_Layers();
  return layers != nullptr ? layers->Layers() : std::vector<TGClass_EGIS_LayerElementar*>{};
}

// Names need not be unique: the first match wins, which is the topmost layer of that name.
TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::FindLayer(std::string_view ADisplayName) const {
  for (TGClass_EGIS_LayerElementar* layer : Layers())
    if (SameTextAscii(layer->GetDisplayName(), ADisplayName)) return layer;
  return nullptr;
}

// The type is tested along with the name, so a raster layer of the same name further up does not
// hide the vector layer. No file is opened for this.
TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::GetVarnikLayerVector(std::string_view ADisplayName) const {
  for (TGClass_EGIS_LayerElementar* layer : Layers())
    if (layer->IsVectorLayer() && SameTextAscii(layer->GetDisplayName(), ADisplayName)) return layer;
  return nullptr;
}

// The geometry kind is known only from the opened layer, so this opens the vector layers not yet
// in use. One that cannot be opened is left out. Names are appended to what AList holds.
void TGClass_EGIS_Map::LAYERS_GetPolygonLayerNames(TStringList& AList) const {
  for (const TGClass_EGIS_LayerElementar* layer : Layers()) {
    const TGisVectorLayer* vector = layer->AsVectorLayer();
    if (vector != nullptr && vector->GeometryKind() == TGisGeometryKind::Polygon) AList.Add(layer->GetDisplayName());
  }
}

// A positive code in the settings decides. Otherwise layers are opened in turn and the first with
// a GIS layer answers, even with 0. Example: settings 0, then a web layer, then a raster in 25832
// gives 25832, as the web layer has no GIS layer.
std::int32_t TGClass_EGIS_Map::MapEPSG() const {
  if (const TGClass_EGIS_MapSettings* settings = GetMapSettings(); settings != nullptr && settings->EPSGCode() > 0)
    return settings->EPSGCode();
  for (const TGClass_EGIS_LayerElementar* layer : Layers()) {
    if (const TGisVectorLayer* vector = layer->AsVectorLayer()) return vector->EPSG();
    if (const TGisRasterLayer* raster = layer->AsPixelLayer()) return raster->EPSG();
  }
  return 0;
}

// Joins the extents of all layers, hidden ones included, in the map's system. Layers without a
// valid extent are passed over, and with none left the result is invalid and gets no margin.
TGisExtent TGClass_EGIS_Map::ProjectedExtent() const {
  const std::int32_t epsg = MapEPSG();
  TGisExtent extent;
  for (const TGClass_EGIS_LayerElementar* layer : Layers()) {
    const TGisExtent layerExtent = layer->ProjectedExtent(epsg);
    if (layerExtent.Valid) extent.Include(layerExtent);
  }
  if (!extent.Valid) return extent;
  // Width and height are tested separately, so points on a vertical line are widened in X only. A
  // single point at 500, 200 gives 400 to 600 in X and 100 to 300 in Y.
  if (extent.Width() <= 0) {
    extent.XMin -= kDegenerateExtentMargin;
    extent.XMax += kDegenerateExtentMargin;
  }
  if (extent.Height() <= 0) {
    extent.YMin -= kDegenerateExtentMargin;
    extent.YMax += kDegenerateExtentMargin;
  }
  return extent;
}

void TGClass_EGIS_Map::SetDatabase(TGClass_Database* ADatabase) {
  // The same database again keeps the opened layers. Another one resets them, since query layers
  // read their points from it and its document roots decide which files may open.
  if (ADatabase == FDatabase) return;
  FDatabase = ADatabase;
  for (TGClass_EGIS_LayerElementar* layer : Layers()) layer->ResetGisLayer();
}

// Roots set by SetGisFileRoots replace the configured ones completely. Otherwise the list is built
// anew at each call, so a changed configuration counts from the next opening on.
TGisFileRoots TGClass_EGIS_Map::GisFileRoots() const {
  if (FHasGisFileRoots) return FGisFileRoots;
  TGisFileRoots roots;
  AddConfiguredGisFolders(roots);
  if (FDatabase != nullptr)
    for (const std::string& root : TDocumentStore(*FDatabase).DocumentRoots()) roots.Add(root);
  return roots;
}

void TGClass_EGIS_Map::SetGisFileRoots(TGisFileRoots ARoots) {
  FGisFileRoots = std::move(ARoots);
  // A flag of its own, so that an empty set of roots also counts as set and does not fall back on
  // the configured folders.
  FHasGisFileRoots = true;
  // Layers opened under the former roots are dropped, so their files are checked against the new
  // ones at the next use.
  for (TGClass_EGIS_LayerElementar* layer : Layers()) layer->ResetGisLayer();
}

void TGClass_EGIS_Map::DrawMap(TDeviceContext& ADC, const TRect32& ADeviceRect, const TGisExtent& AWorld) const {
  std::vector<TMapDrawLayer> layers;
  for (const TGClass_EGIS_LayerElementar* layer : Layers()) {
    const TGClass_EGIS_LayerBasic* basic = layer->BasicSettings();
    // A layer without basic settings is not drawn, not even a query layer, whose type does not
    // depend on them. The test stands before DrawLayer(), which may open a file or query the
    // database.
    if (basic == nullptr || !basic->Visible() || !layer->IsDrawnLayer()) continue;
    layers.push_back(layer->DrawLayer());
  }
  DrawMapLayers(ADC, ADeviceRect, AWorld, MapEPSG(), layers);
}

// The document's extent counts only when both sides are longer than 0; an unset one such as 0, 0,
// 0, 0 shows the whole map instead.
TGisExtent TGClass_EGIS_Map::DisplayWorld(const TADC_EGISMapInfo* AMapInfo) const {
  if (AMapInfo != nullptr) {
    const TDocumentExtent shown = AMapInfo->DisplayExtent();
    if (shown.XMin < shown.XMax && shown.YMin < shown.YMax) return {shown.XMin, shown.YMin, shown.XMax, shown.YMax, true};
  }
  return ProjectedExtent();
}

void TGClass_EGIS_Map::PrepareForDocument(TGClass_DocumentItem& AItem) {
  if (TADC_EGISMapInfo* info = AItem.ADC_EGISMapInfo()) info->ConnectMap(this);
}

bool TGClass_EGIS_Map::DATA_ChangePRJ_IDReferences(const TStringList& ATranslation) {
  std::vector<TGClass_EGIS_LayerQuery*> queryLayers;
  CollectQueryLayers(*this, queryLayers);
  bool changed = false;
  // The call stands left of the "||" on purpose: the other way round, the first change would keep
  // the remaining layers from being translated.
  for (TGClass_EGIS_LayerQuery* layer : queryLayers) changed = layer->ChangePRJ_IDReference(ATranslation) || changed;
  return changed;
}

TDocumentExtent TGClass_EGIS_Map::PRINT_MapExtent() const { return DocumentExtentOf(ProjectedExtent()); }

std::string TGClass_EGIS_Map::PRINT_MapUnits() const { return GetEPSGUnitSymbol(MapEPSG()); }

// Unlike MapEPSG() this asks the settings alone and opens no layer, so it can be 0 while
// PRINT_MapUnits still names the unit of the first layer's system.
std::int32_t TGClass_EGIS_Map::PRINT_MapEPSG() const {
  const TGClass_EGIS_MapSettings* settings = GetMapSettings();
  return settings != nullptr ? settings->EPSGCode() : 0;
}

// Any other kind of target gets false and no drawing. True says that the target was accepted, not
// that a layer was visible.
bool TGClass_EGIS_Map::DrawTo(IDocumentDrawTarget& ATarget, const TDocumentDrawRequest& ARequest) {
  auto* target = dynamic_cast<TDocumentDrawTarget*>(&ATarget);
  if (target == nullptr) return false;
  DrawMap(target->DC(), DeviceRectOf(ARequest.DestRect), DisplayWorld(ARequest.MapInfo));
  return true;
}

// The copy uses the same database and roots. They are assigned directly, without resetting layers,
// as each copied layer drops its GIS layer in its own AssignRuntime. The user settings are not
// taken over here.
void TGClass_EGIS_Map::AssignRuntime(const TG_Varnik& ASource) {
  TEGISPassThrough::AssignRuntime(ASource);
  if (const auto* map = dynamic_cast<const TGClass_EGIS_Map*>(&ASource)) {
    FDatabase = map->FDatabase;
    FHasGisFileRoots = map->FHasGisFileRoots;
    FGisFileRoots = map->FGisFileRoots;
  }
}

// Made at the first call and held in a member, not appended as a child of the map.
TGClass_EGIS_Behavior& TGClass_EGIS_Map::GISUserSettings() {
  if (!FGISUserSettings) FGISUserSettings = std::make_unique<TGClass_EGIS_Behavior>();
  return *FGISUserSettings;
}

}  // namespace varnik
