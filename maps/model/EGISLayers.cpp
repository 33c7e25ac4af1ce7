// The layers of a stored map: their basic settings, their GIS layers opened below the map's
// roots, and the query layer's points read from the registry of its project.
#include "maps/model/EGISLayers.h"

#include <cmath>
#include <optional>
#include <stdexcept>

#include "core/model/ProgramDataPath.h"
#include "core/net/CoordinateService.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "maps/model/EGISMap.h"
#include "maps/model/RegistryRows.h"

namespace varnik {

// ---- Basic settings (687) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_LayerBasic, TG_PassThrough, "TGClass_EGIS_LayerBasic")

std::string TGClass_EGIS_LayerBasic::GetDisplayName() const { return ReadTextItem(*this, DisplayNameIdent); }
void TGClass_EGIS_LayerBasic::SetDisplayName(std::string_view AName) { WriteTextItem(*this, DisplayNameIdent, AName); }

// The range is checked before the cast, so a stored number outside the enumeration never reaches
// the type tests as an enumerator: -1 gives lt_ALL, as does any number from lt_ALL up.
TEGISLayerType TGClass_EGIS_LayerBasic::LayerType() const {
  const std::int32_t type = ReadIntegerItem(*this, LayerTypeIdent, lt_ALL);
  return type >= 0 && type < lt_ALL ? static_cast<TEGISLayerType>(type) : lt_ALL;
}
void TGClass_EGIS_LayerBasic::SetLayerType(TEGISLayerType AType) {
  WriteNumericItem(*this, LayerTypeIdent, AType, TPropertyKind::Byte);
}

std::string TGClass_EGIS_LayerBasic::SourceFile() const { return ReadTextItem(*this, SourceFileIdent); }
void TGClass_EGIS_LayerBasic::SetSourceFile(std::string_view AFileName) {
  WriteTextItem(*this, SourceFileIdent, AFileName);
}
bool TGClass_EGIS_LayerBasic::Visible() const { return ReadBooleanItem(*this, VisibleIdent, true); }
void TGClass_EGIS_LayerBasic::SetVisible(bool AVisible) { WriteBooleanItem(*this, VisibleIdent, AVisible); }
std::string TGClass_EGIS_LayerBasic::LabelField() const { return ReadTextItem(*this, LabelFieldIdent); }
void TGClass_EGIS_LayerBasic::SetLabelField(std::string_view AFieldName) {
  WriteTextItem(*this, LabelFieldIdent, AFieldName);
}

// Each read falls back on the value the new style already holds, so the defaults stay in
// TMapLayerStyle alone. An empty label field is passed on as it is; DrawLayer fills it in.
TMapLayerStyle TGClass_EGIS_LayerBasic::Style() const {
  TMapLayerStyle style;
  style.PenColor = ReadIntegerItem(*this, PenColorIdent, style.PenColor);
  style.PenWidth = ReadIntegerItem(*this, PenWidthIdent, style.PenWidth);
  style.FillColor = ReadIntegerItem(*this, FillColorIdent, style.FillColor);
  style.PointSize = ReadIntegerItem(*this, PointSizeIdent, style.PointSize);
  style.LabelField = LabelField();
  return style;
}

// Writes all five values, also those equal to the defaults. A style read with Style() and written
// back thus turns defaults into stored values, which a later change of TMapLayerStyle no longer
// reaches.
void TGClass_EGIS_LayerBasic::SetStyle(const TMapLayerStyle& AStyle) {
  WriteIntegerItem(*this, PenColorIdent, AStyle.PenColor);
  WriteIntegerItem(*this, PenWidthIdent, AStyle.PenWidth);
  WriteIntegerItem(*this, FillColorIdent, AStyle.FillColor);
  WriteIntegerItem(*this, PointSizeIdent, AStyle.PointSize);
  SetLabelField(AStyle.LabelField);
}

// ---- Layer (685) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_LayerElementar, TG_PassThrough, "TGClass_EGIS_LayerElementar")

TGClass_EGIS_LayerElementar::TGClass_EGIS_LayerElementar() = default;
TGClass_EGIS_LayerElementar::~TGClass_EGIS_LayerElementar() = default;

TGClass_EGIS_LayerBasic* TGClass_EGIS_LayerElementar::BasicSettings() const {
  return FirstChildOf<TGClass_EGIS_LayerBasic>(*this);
}

// BasicSettings finds the child by its class, so it is appended with 0 in place of a fixed item
// number.
TGClass_EGIS_LayerBasic& TGClass_EGIS_LayerElementar::NeedBasicSettings() {
  if (TGClass_EGIS_LayerBasic* basic = BasicSettings()) return *basic;
  return *AppendChildOf<TGClass_EGIS_LayerBasic>(*this, 0);
}

std::string TGClass_EGIS_LayerElementar::GetDisplayName() const {
  const TGClass_EGIS_LayerBasic* basic = BasicSettings();
  return basic != nullptr ? basic->GetDisplayName() : std::string();
}

TEGISLayerType TGClass_EGIS_LayerElementar::LayerType() const {
  const TGClass_EGIS_LayerBasic* basic = BasicSettings();
  return basic != nullptr ? basic->LayerType() : lt_ALL;
}

bool TGClass_EGIS_LayerElementar::IsVectorLayer() const { return IsVectorLayerType(LayerType()); }

// Asks the virtual LayerType(), so a query layer is judged by its fixed type even when it has no
// settings; another layer without settings answers lt_ALL and is not drawn.
bool TGClass_EGIS_LayerElementar::IsDrawnLayer() const {
  const TEGISLayerType type = LayerType();
  return type != lt_ALL && !IsWebLayerType(type) && type != lt_VarnikVGF;
}

// Climbs the parents to the nearest map, however deep the layer is nested. The answer is not kept,
// so it follows a layer that gets another parent.
TGClass_EGIS_Map* TGClass_EGIS_LayerElementar::Map() const {
  for (TG_Varnik* parent = ParentVarnik; parent != nullptr; parent = parent->ParentVarnik)
    if (auto* map = dynamic_cast<TGClass_EGIS_Map*>(parent)) return map;
  return nullptr;
}

std::int32_t TGClass_EGIS_LayerElementar::MapEPSG() const {
  // The settings' code only: the map's own answer asks its first layer, which may be this one.
  const TGClass_EGIS_Map* map = Map();
  // The map's MapEPSG() calls AsVectorLayer() on its layers. For a query layer still building its
  // points, FOpened is already set and the GIS layer still null, so the search would pass over it.
  const TGClass_EGIS_MapSettings* settings = map != nullptr ? map->GetMapSettings() : nullptr;
  return settings != nullptr ? settings->EPSGCode() : 0;
}

namespace {

// The types opened as a TGisRasterLayer. A type that is neither listed here nor a vector type
// leaves both GIS layers null.
bool IsRasterLayerType(TEGISLayerType AType) {
  switch (AType) {
    case lt_JPG: case lt_DNG: case lt_ECW: case lt_TIFF: case lt_GRD: case lt_IMG: case lt_PNG:
      return true;
    default:
      return false;
  }
}

// The stored name with the program-data folder macro expanded; the roots confine it later.
std::string StoredSourcePath(const TGClass_EGIS_LayerElementar& ALayer) {
  const TGClass_EGIS_LayerBasic* basic = ALayer.BasicSettings();
  return basic != nullptr ? ExpandProgramDataFolder(basic->SourceFile()) : std::string();
}

}  // namespace

// The map supplies the roots the path is checked against, so a layer outside a map opens no file.
// An empty path covers both missing settings and a missing file name.
std::unique_ptr<TGisVectorLayer> TGClass_EGIS_LayerElementar::OpenVectorLayer() const {
  const TGClass_EGIS_Map* map = Map();
  if (map == nullptr) return nullptr;
  const std::string path = StoredSourcePath(*this);
  if (path.empty()) return nullptr;
  return TGisVectorLayer::Open(map->GisFileRoots(), path);
}

// Opens whichever kind the layer type asks for, so AsPixelLayer relies on it as well. The method
// is const but fills mutable members without a lock: the first use must not run on two threads at
// once.
const TGisVectorLayer* TGClass_EGIS_LayerElementar::AsVectorLayer() const {
  if (!FOpened) {
    // Set before the attempt, so a failed opening is remembered as null and not tried again at
    // every call; ResetGisLayer allows the next try.
    FOpened = true;
    if (IsDrawnLayer() && IsVectorLayer()) {
      // A virtual call: a query layer builds its points from the database here, other layers open
      // their file.
      FVectorLayer = OpenVectorLayer();
    } else if (IsDrawnLayer() && IsRasterLayerType(LayerType())) {
      if (const TGClass_EGIS_Map* map = Map()) {
        const std::string path = StoredSourcePath(*this);
        if (!path.empty()) FPixelLayer = TGisRasterLayer::Open(map->GisFileRoots(), path);
      }
    }
    // A layer without a system of its own lies in the map's.
    if (const std::int32_t epsg = MapEPSG(); epsg > 0) {
      if (FVectorLayer) FVectorLayer->SetAssumedEPSG(epsg);
      if (FPixelLayer) FPixelLayer->SetAssumedEPSG(epsg);
    }
  }
  return FVectorLayer.get();
}

const TGisRasterLayer* TGClass_EGIS_LayerElementar::AsPixelLayer() const {
  // Called for its effect only: it opens the raster too. The pointer it returns is null for a
  // raster layer.
  AsVectorLayer();
  return FPixelLayer.get();
}

// Pointers obtained earlier from AsVectorLayer, AsPixelLayer or DrawLayer are invalid afterwards.
// Clearing FOpened matters as much as dropping the layers: left set, the null pointers would count
// as a remembered failure.
void TGClass_EGIS_LayerElementar::ResetGisLayer() {
  FVectorLayer.reset();
  FPixelLayer.reset();
  FOpened = false;
}

// FOpened keeps AsVectorLayer from opening the stored source over the given layer, and from giving
// it the map's system, so the caller sets that itself. A null argument leaves the layer without a
// GIS layer. The map's SetDatabase and SetGisFileRoots may reset the layer, so prepare it after
// them.
void TGClass_EGIS_LayerElementar::SetPreparedVectorLayer(std::unique_ptr<TGisVectorLayer> ALayer) {
  FVectorLayer = std::move(ALayer);
  FPixelLayer.reset();
  FOpened = true;
}

// Appends to AList without clearing it, so names from several layers can be gathered in one list.
void TGClass_EGIS_LayerElementar::GetNumericFieldNames(TStringList& AList) const {
  if (const TGisVectorLayer* layer = AsVectorLayer())
    for (const std::string& name : layer->NumericFieldNames()) AList.Add(name);
}

std::string TGClass_EGIS_LayerElementar::GetFieldValuesByMatchingShape(std::string_view AShapeWKT,
                                                                        std::string_view AFieldName,
                                                                        std::int32_t AShapeEPSG) const {
  const TGisVectorLayer* layer = AsVectorLayer();
  if (layer == nullptr) return {};
  // When the map's settings have no code either, 0 is passed on.
  const std::int32_t shapeEPSG = AShapeEPSG != 0 ? AShapeEPSG : MapEPSG();
  return layer->GetFieldValuesByMatchingShape(AShapeWKT, AFieldName, shapeEPSG);
}

// At most one of the two GIS layers exists at a time, so the order of the tests does not change
// the result.
TGisExtent TGClass_EGIS_LayerElementar::ProjectedExtent(std::int32_t AEPSG) const {
  if (const TGisVectorLayer* vector = AsVectorLayer()) return vector->Extent(AEPSG);
  if (const TGisRasterLayer* raster = AsPixelLayer()) return raster->Extent(AEPSG);
  return {};
}

// The pointers in the result still belong to this layer and last until its next reset. The default
// label field goes into the result only; the stored settings stay as they are.
TMapDrawLayer TGClass_EGIS_LayerElementar::DrawLayer() const {
  TMapDrawLayer layer;
  layer.Vector = AsVectorLayer();
  layer.Raster = AsPixelLayer();
  if (const TGClass_EGIS_LayerBasic* basic = BasicSettings()) layer.Style = basic->Style();
  if (layer.Style.LabelField.empty()) layer.Style.LabelField = DefaultLabelField();
  return layer;
}

void TGClass_EGIS_LayerElementar::AssignRuntime(const TG_Varnik& ASource) {
  TEGISPassThrough::AssignRuntime(ASource);
  // A copy opens its own GIS layer when it is used.
  ResetGisLayer();
}

// ---- Vector layer (1210) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_LayerElementarVector, TGClass_EGIS_LayerElementar,
                    "TGClass_EGIS_LayerElementarVector")

// ---- Query layer (686) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_LayerQuery, TGClass_EGIS_LayerElementar, "TGClass_EGIS_LayerQuery")

std::string TGClass_EGIS_LayerQuery::ProjectID() const { return ReadTextItem(*this, ProjectIDIdent); }
// The points depend on the project, so the opened layer is dropped and the next use reads the
// registry with the new ID.
void TGClass_EGIS_LayerQuery::SetProjectID(std::string_view AProjectID) {
  WriteTextItem(*this, ProjectIDIdent, AProjectID);
  ResetGisLayer();
}

// With the line "P1=P2" a layer of project P1 moves to P2 and the answer is true. With no line for
// P1, or with "P1=P1", nothing is written and the opened GIS layer is kept.
bool TGClass_EGIS_LayerQuery::ChangePRJ_IDReference(const TStringList& ATranslation) {
  const std::string current = ProjectID();
  if (current.empty()) return false;
  const std::string translated = ATranslation.Values(current);
  if (translated.empty() || translated == current) return false;
  SetProjectID(translated);
  // Reads the item back, so the answer reports what is stored and not what was asked for.
  return ProjectID() == translated;
}

namespace {

// A missing value stays a null field value, distinct from an empty text. What is left after the
// tests must be a double; std::get throws for any other kind.
TGisValue RowText(const TVDOValue& AValue) {
  if (std::holds_alternative<std::monostate>(AValue)) return std::nullopt;
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* integer = std::get_if<std::int64_t>(&AValue)) return std::to_string(*integer);
  return FloatToStrPoint(std::get<double>(AValue));
}

// Each point keeps its own code until all rows are read, because the layer's system may depend on
// them. Values follows the field order used in OpenVectorLayer: object ID, short name, long name.
struct TRegistryPoint {
  TGisPoint Point;
  std::int32_t EPSG = 0;  // 0: the map's
  std::vector<TGisValue> Values;
};

// The rows of the project that have both coordinates. All columns are asked for: the code column
// belongs to the registry's extension and may be missing, and without it every point lies in the
// map's system.
std::vector<TRegistryPoint> ReadRegistryPoints(TGClass_Database& ADatabase, const std::string& AProjectID) {
  std::vector<TRegistryPoint> points;
  TRegistryColumns columns;
  // The project ID is bound as a parameter, not put into the SQL text. The first callback finds
  // the column positions that the row callback needs, so it has to run before the first row.
  ADatabase.VDODatabase->VDO_ForEachRow(
      "SELECT * FROM " + ADatabase.SQL_GetTableName(kRegistryTable) + " WHERE PRJ_ID = :P1", {{"P1", AProjectID}},
      [&](const std::vector<TVDOFieldDesc>& AFields) { columns = FindRegistryColumns(AFields); },
      [&](const std::vector<TVDOValue>& ARow) {
        const std::optional<double> x = RegistryNumber(RegistryColumn(ARow, columns.X));
        const std::optional<double> y = RegistryNumber(RegistryColumn(ARow, columns.Y));
        // Only a missing number drops the row; a coordinate of 0 is kept.
        if (!x || !y) return;
        const std::optional<double> code = RegistryNumber(RegistryColumn(ARow, columns.EPSG));
        // The range is tested before the cast, since converting a double that does not fit the
        // integer is undefined. 25832 is kept, while -1 and 3e9 become 0, the map's system.
        points.push_back({{*x, *y}, code && *code > 0 && *code < 1e9 ? static_cast<std::int32_t>(*code) : 0,
                          {RowText(RegistryColumn(ARow, columns.INVID)), RowText(RegistryColumn(ARow, columns.ShortName)),
                           RowText(RegistryColumn(ARow, columns.LongName))}});
      });
  return points;
}

}  // namespace

std::string TGClass_EGIS_LayerQuery::DefaultLabelField() const { return std::string(kQueryLayerShortNameField); }

// Without a map or an open database the result is null, which AsVectorLayer remembers until the
// layer is reset. A project without placed rows gives an empty layer instead.
std::unique_ptr<TGisVectorLayer> TGClass_EGIS_LayerQuery::OpenVectorLayer() const {
  const TGClass_EGIS_Map* map = Map();
  TGClass_Database* database = map != nullptr ? map->Database() : nullptr;
  if (database == nullptr || !database->VDODatabase) return nullptr;
  std::vector<TRegistryPoint> points = ReadRegistryPoints(*database, ProjectID());
  // A map without a system of its own takes the first point's.
  std::int32_t layerEPSG = MapEPSG();
  // The first code other than 0 wins, as later points find layerEPSG already set: 0, 25832, 4326
  // gives 25832. The first point, without a code, is then taken to lie in 25832 too.
  for (const TRegistryPoint& point : points)
    if (layerEPSG == 0) layerEPSG = point.EPSG;
  // The order of the fields must match the order of Values in ReadRegistryPoints.
  auto layer = TGisVectorLayer::CreatePointLayer(
      GetDisplayName(), layerEPSG,
      {{std::string(kQueryLayerObjectIDField), TGisFieldKind::String},
       {std::string(kQueryLayerShortNameField), TGisFieldKind::String},
       {std::string(kQueryLayerLongNameField), TGisFieldKind::String}});
  TEGISFormatConverter converter;
  for (TRegistryPoint& point : points) {
    // Starts as the stored coordinates, which stand when the point has no code or already lies in
    // the layer's system.
    TGisPoint placed = point.Point;
    // A point that cannot be placed in the layer's system is left out.
    if (point.EPSG != 0 && point.EPSG != layerEPSG &&
        !converter.CoordConvert2D(point.EPSG, layerEPSG, point.Point.X, point.Point.Y, placed.X, placed.Y))
      continue;
    // The values are moved out, so the points cannot be used again after this loop.
    layer->AddPoint(placed, std::move(point.Values));
  }
  return layer;
}

// ---- Layer list (683) ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_Layers, TG_PassThrough, "TGClass_EGIS_Layers")

std::vector<TGClass_EGIS_LayerElementar*> TGClass_EGIS_Layers::Layers() const {
  // Keeps the order of the children, which is the drawing order. The pointers remain owned by the
  // list.
  std::vector<TGClass_EGIS_LayerElementar*> layers;
  for (TG_Object* item : *this)
    if (auto* layer = dynamic_cast<TGClass_EGIS_LayerElementar*>(item)) layers.push_back(layer);
  return layers;
}

TGClass_EGIS_LayerElementar& TGClass_EGIS_Layers::AddLayer(const TVarnikClass& ALayerClass,
                                                          std::string_view ADisplayName, TEGISLayerType AType) {
  // Checked before anything is appended, so a wrong class leaves the list unchanged; the
  // static_cast below depends on it.
  if (!ALayerClass.InheritsFrom(TGClass_EGIS_LayerElementar::StaticVarnikClass()))
    throw std::logic_error("AddLayer: " + ALayerClass.Name() + " is no layer class");
  auto* layer = static_cast<TGClass_EGIS_LayerElementar*>(AppendChild(*this, ALayerClass, 0));
  TGClass_EGIS_LayerBasic& basic = layer->NeedBasicSettings();
  basic.SetDisplayName(ADisplayName);
  basic.SetLayerType(AType);
  return *layer;
}

}  // namespace varnik
