// Vector layers written into new GIS files through OGR, in a temporary folder beside the target
// first; the export half of the coordinate converter.
#include "maps/gis/GisExport.h"

#include <cpl_error.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "core/model/MemoryTable.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "maps/gis/GisLibrary.h"
#include "maps/gis/GisOgr.h"

namespace varnik {

using namespace gisogr;

namespace {

namespace fs = std::filesystem;

// Writes vector layers to new files through OGR and fills layers with points from table rows. The
// target's extension picks the driver, the file is written in a temporary folder, and its files
// are moved beside the target only once the dataset has closed without an error. A failed write
// ends as an EVarnikError that names the target. For a table, CreateStructureFromTable has to run
// before AddPointsToLayer, which copies only the columns that already have a field in the layer.
struct TTargetFormat {
  const char* Extension;
  const char* Driver;
  std::vector<std::string> LayerOptions;
};

// The format by the target's extension; null for one we do not write.
const TTargetFormat* FormatOfFile(const std::string& fileName) {
  static const std::vector<TTargetFormat> formats = {
      {".shp", "ESRI Shapefile", {"ENCODING=UTF-8"}},  // DBF texts in UTF-8, named by a ".cpg"
      {".gpkg", "GPKG", {}},
      {".geojson", "GeoJSON", {}},
  };
  // The extension keeps its dot, as in the table, and is compared without regard to ASCII case, so
  // ROADS.SHP is a shapefile too.
  const std::string extension = fs::path(fileName).extension().string();
  for (const TTargetFormat& format : formats)
    if (SameTextAscii(extension, format.Extension)) return &format;
  return nullptr;
}

// The geometry type of the target layer: the layer's own, else its first shape's (memory
// layers of any kind), promoted to the multi form when the shapes mix both.
OGRwkbGeometryType TargetGeometryType(OGRLayerH source) {
  const OGRwkbGeometryType declared = wkbFlatten(OGR_L_GetGeomType(source));
  // A declared type is final and no feature is read. Only a layer of unknown type is searched, and
  // features without a geometry do not count.
  if (declared != wkbUnknown) return declared;
  OGRwkbGeometryType found = wkbUnknown;
  OGR_L_ResetReading(source);
  while (TOgrFeature feature{OGR_L_GetNextFeature(source)}) {
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature.get());
    if (geometry == nullptr) continue;
    const OGRwkbGeometryType type = wkbFlatten(OGR_G_GetGeometryType(geometry));
    if (found == wkbUnknown) found = type;
    else if (found != type) return OGR_GT_GetCollection(found) == OGR_GT_GetCollection(type) ? OGR_GT_GetCollection(type) : wkbUnknown;
  }
  return found;
}

// Kinds the target formats do not all know are written as texts.
OGRFieldType PreparedFieldType(OGRFieldType type) {
  // Integers, reals and strings keep their type; dates, lists, binary and other kinds become
  // strings.
  switch (type) {
    case OFTInteger:
    case OFTInteger64:
    case OFTReal:
    case OFTString:
      return type;
    default:
      return OFTString;
  }
}

// Fields are created in the source's order and the first failure ends the copy. CopyFeatures
// relies on this, since it matches fields by position alone.
bool CopyFields(OGRLayerH source, OGRLayerH target) {
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(source);
  for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i) {
    OGRFieldDefnH field = OGR_FD_GetFieldDefn(definition, i);
    OGRFieldDefnH prepared = OGR_Fld_Create(OGR_Fld_GetNameRef(field), PreparedFieldType(OGR_Fld_GetType(field)));
    OGR_Fld_SetWidth(prepared, OGR_Fld_GetWidth(field));
    OGR_Fld_SetPrecision(prepared, OGR_Fld_GetPrecision(field));
    // TRUE lets the driver adjust a field it cannot hold exactly, such as a name too long for DBF,
    // instead of refusing it.
    const bool ok = OGR_L_CreateField(target, prepared, TRUE) == OGRERR_NONE;
    // The target layer keeps its own copy of the definition, so this one is freed before the
    // result is looked at and does not leak on failure.
    OGR_Fld_Destroy(prepared);
    if (!ok) return false;
  }
  return true;
}

bool CopyFeatures(OGRLayerH source, OGRLayerH target, OGRCoordinateTransformationH transformation) {
  OGRFeatureDefnH targetDefinition = OGR_L_GetLayerDefn(target);
  const int fieldCount = OGR_FD_GetFieldCount(OGR_L_GetLayerDefn(source));
  // Fields by position: the target may have cut or renamed them (DBF names have ten letters).
  std::vector<int> map(static_cast<std::size_t>(fieldCount));
  // Source field i goes to target field i. Matching by name would lose a field whose name the
  // driver had shortened.
  for (int i = 0; i < fieldCount; ++i) map[static_cast<std::size_t>(i)] = i;
  TSpatialFilterScope filterScope(source);
  OGR_L_ResetReading(source);
  // One feature is reused for all rows; SetFromWithMap overwrites its geometry and fields each
  // time.
  TOgrFeature written(OGR_F_Create(targetDefinition));
  while (TOgrFeature feature{OGR_L_GetNextFeature(source)}) {
    OGR_F_SetFromWithMap(written.get(), feature.get(), TRUE, map.data());
    if (transformation != nullptr) {
      OGRGeometryH geometry = OGR_F_GetGeometryRef(written.get());
      // The transformation changes the geometry inside the written feature, so the source keeps
      // its coordinates. One shape that cannot be converted fails the whole file.
      if (geometry != nullptr && OGR_G_Transform(geometry, transformation) != OGRERR_NONE) return false;
    }
    // Without an FID of its own the feature gets a new one from the target layer, rather than
    // asking for a number that may be taken.
    OGR_F_SetFID(written.get(), OGRNullFID);
    if (OGR_L_CreateFeature(target, written.get()) != OGRERR_NONE) return false;
  }
  return true;
}

// False when any step fails; the dataset is closed (its files flushed) before it answers.
bool WriteLayerFile(const TGisVectorLayer& layer, const TTargetFormat& format, const std::string& path,
                    std::int32_t EPSG) {
  // Forgets errors left by earlier GDAL calls; the last line would otherwise count them against
  // this file.
  CPLErrorReset();
  GDALDriverH driver = GDALGetDriverByName(format.Driver);
  if (driver == nullptr) return false;
  // Zero width, height and bands with an unknown data type is how GDAL creates a dataset that
  // holds only vectors.
  TDataset dataset(GDALCreate(driver, path.c_str(), 0, 0, 0, GDT_Unknown, nullptr));
  if (!dataset) return false;
  OGRLayerH source = layer.Impl().Layer;
  const std::int32_t sourceEPSG = layer.EffectiveEPSG();
  // An EPSG of 0 or less means the layer's own system, so nothing is converted.
  const std::int32_t targetEPSG = EPSG > 0 ? EPSG : sourceEPSG;
  TSpatialReference srs = SystemOfEPSG(targetEPSG);
  TTransformation transformation;
  if (NeedsConversion(sourceEPSG, targetEPSG)) {
    transformation = TransformationBetween(sourceEPSG, targetEPSG);
    if (!transformation) return false;
  }
  TOptionList options(format.LayerOptions);
  // The layer is named after the file without its extension: roads.gpkg gets a layer called roads.
  const std::string name = fs::path(path).stem().string();
  OGRLayerH target =
      GDALDatasetCreateLayer(dataset.get(), name.c_str(), srs.get(), TargetGeometryType(source), options.Get());
  if (target == nullptr || !CopyFields(source, target)) return false;
  // FALSE asks only for transactions the driver handles well. Where there are none the copy goes
  // on without, and only a started transaction is committed.
  const bool transaction = GDALDatasetStartTransaction(dataset.get(), FALSE) == OGRERR_NONE;
  if (!CopyFeatures(source, target, transformation.get())) return false;
  if (transaction && GDALDatasetCommitTransaction(dataset.get()) != OGRERR_NONE) return false;
  // Closing writes out what the driver still holds, and errors can first appear then. The dataset
  // must therefore be closed before the last error is read, and before the caller moves the files.
  dataset.reset();
  return CPLGetLastErrorType() != CE_Failure;
}

}  // namespace

// AWrite gets a path with the target's own file name inside a new folder and answers whether the
// write succeeded. Nothing at the target changes until it has answered true.
void WriteGisFileThroughFolder(const std::string& AFileName, const std::function<bool(const std::string& APath)>& AWrite) {
  const fs::path target(AFileName);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // For out/roads.shp the pattern is out/.roads.XXXXXX. The folder lies beside the target, so the
  // renames below normally stay on one file system, which rename needs.
  std::string pattern = (folder / ("." + target.stem().string() + ".XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so the pattern must be writable; afterwards it
  // holds the folder's real name.
  if (::mkdtemp(pattern.data()) == nullptr) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {AFileName});
  const fs::path temporary(pattern);
  std::error_code error;
  bool ok = AWrite((temporary / target.filename()).string());
  // Every file of the folder is the write's own: the target and its side files.
  if (ok) {
    // A shapefile consists of several files, such as .shp, .shx and .dbf, so everything in the
    // folder is moved and not just the named file. A file of the same name beside the target is
    // replaced.
    for (const auto& entry : fs::directory_iterator(temporary, error)) {
      fs::rename(entry.path(), folder / entry.path().filename(), error);
      if (error) {
        ok = false;
        break;
      }
    }
    // Also catches a folder that could not be opened: the loop then runs zero times and would look
    // like success.
    if (error) ok = false;
  }
  // Runs after success and failure alike. The outcome is already in ok, so an error while removing
  // the folder does not fail the export.
  fs::remove_all(temporary, error);
  if (!ok) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {AFileName});
}

// The extension is checked first, so an unknown one throws before the disk is touched.
void WriteGisVectorFile(const TGisVectorLayer& ALayer, const std::string& AFileName, std::int32_t EPSG) {
  const TTargetFormat* format = FormatOfFile(AFileName);
  if (format == nullptr) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {AFileName});
  EnsureGisLibrary();
  WriteGisFileThroughFolder(AFileName,
                            [&](const std::string& path) { return WriteLayerFile(ALayer, *format, path, EPSG); });
}

namespace {

// The side file a kit's writer may leave: the field definitions.
void RemoveFieldSideFile(const std::string& fileName) {
  std::error_code error;
  // The suffix is added to the full name, as in roads.shp.fld. The error code form is used so that
  // a missing file or a failed removal does not throw.
  fs::remove(fs::path(fileName + ".fld"), error);
}

}  // namespace

// Answers 1 when the file was written and 0 when no name was given; failures throw. AFileName is
// also an output: a name chosen in the dialog is handed back to the caller.
std::int32_t ExportMapLayerToFile(const TGisVectorLayer& ALayer, std::int32_t AFormatCode, std::string& AFileName,
                                  std::int32_t EPSG) {
  if (AFormatCode != kGisExportShapeFileAsk) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {AFileName});
  if (AFileName.empty()) {
    const TUIOnGetSaveFileName& ask = VarnikUIBridge().UIOnGetSaveFileName;
    // No dialog set, a cancelled one and an empty answer all count as a cancel and not as an
    // error.
    if (!ask || !ask("|*.shp", AFileName, {}, false) || AFileName.empty()) return 0;
  }
  WriteGisVectorFile(ALayer, AFileName, EPSG);
  RemoveFieldSideFile(AFileName);
  return 1;
}

// ---- The converter's export half ----

bool TEGISFormatConverterExport::ExportLayer(const TGisVectorLayer& ALayer, std::int32_t AExportCode,
                                             std::string& AFileName) {
  if (AExportCode == kGisExportShapeFileAsk) return ExportMapLayerToFile(ALayer, AExportCode, AFileName, 0) == 1;
  // Only the asking code may come with an empty name; here the name must be given, and any other
  // code is refused.
  if (AExportCode != kGisExportToFile || AFileName.empty())
    throw EVarnikError::CreateResFmt(kMsgFileNotCreated, {AFileName});
  WriteGisVectorFile(ALayer, AFileName, 0);
  RemoveFieldSideFile(AFileName);
  return true;
}

namespace {

constexpr std::string_view kGeometryColumn = "GEOWKT";

// Boolean columns become integer fields because FieldValueOf writes them as 1 or 0. Kinds without
// a case become strings with no size given.
TGisField FieldOfColumn(const TVarnikMemFieldDef& column) {
  switch (column.DataType) {
    case TVarnikMemFieldType::Integer:
    case TVarnikMemFieldType::LargeInt:
    case TVarnikMemFieldType::Boolean:
      return {column.Name, TGisFieldKind::Integer};
    case TVarnikMemFieldType::Float:
    case TVarnikMemFieldType::DateTime:
      return {column.Name, TGisFieldKind::Real};
    case TVarnikMemFieldType::String:
      // A negative column size is taken as 0.
      return {column.Name, TGisFieldKind::String, std::max<std::int32_t>(column.Size, 0)};
    default:
      return {column.Name, TGisFieldKind::String};
  }
}

// A coordinate from a cell: a number, or a text holding one; none otherwise.
std::optional<double> CoordinateOf(const TVarValue& value) {
  // Null, empty, unreadable, infinite and NaN cells all answer none, so callers need only one
  // test.
  if (value.IsNull() || value.IsEmpty()) return std::nullopt;
  if (IsNumberVarType(value.VarType())) {
    const double number = value.AsDouble();
    return std::isfinite(number) ? std::optional<double>(number) : std::nullopt;
  }
  if (value.VarType() != TVarType::String) return std::nullopt;
  double number = 0;
  if (!TryTextToFloat(value.AsString(), number) || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::int32_t IntegerOf(const TVarValue& value) {
  const std::optional<double> number = CoordinateOf(value);
  // The limit is tested before the cast, which could not hold a larger number; such a value gives
  // 0, like a cell without a number. Fractions are rounded, so 4325.6 gives 4326.
  if (!number || std::fabs(*number) > 2147483647.0) return 0;
  return static_cast<std::int32_t>(std::lround(*number));
}

TGisValue FieldValueOf(const TVarValue& value) {
  // An empty cell leaves the field unset, which differs from an empty text.
  if (value.IsNull() || value.IsEmpty()) return std::nullopt;
  if (value.VarType() == TVarType::Double) return FloatToStrPoint(value.AsDouble());
  if (value.VarType() == TVarType::Boolean) return std::string(value.AsBoolean() ? "1" : "0");
  return value.AsString();
}

}  // namespace

void TEGISFormatConverterExport::CreateStructureFromTable(const TVarnikMemTable& ATable,
                                                          TGisVectorLayer& ALayer) const {
  for (std::int32_t i = 0; i < ATable.FieldCount(); ++i) {
    const TVarnikMemFieldDef& column = ATable.FieldDef(i);
    // The geometry column gets no attribute field. AddPointsToLayer then finds no field of that
    // name and passes over it too, unless the layer already had one.
    if (SameTextAscii(column.Name, kGeometryColumn)) continue;
    ALayer.AddField(FieldOfColumn(column));
  }
}

// Walks the whole table and leaves its cursor at the end. The X and Y columns are required; the
// EPSG and ID columns are optional, and a name that is not found is treated as if none was given.
void TEGISFormatConverterExport::AddPointsToLayer(TVarnikMemTable& ATable, TGisVectorLayer& ALayer,
                                                  std::string_view AXColumn, std::string_view AYColumn,
                                                  std::string_view AEPSGColumn, std::string_view AIDColumn) {
  const std::int32_t xColumn = ATable.FindField(AXColumn);
  const std::int32_t yColumn = ATable.FindField(AYColumn);
  if (xColumn < 0 || yColumn < 0)
    throw EVarnikError::CreateResFmt(kMsgLayerDoesNotContainField,
                                     {ALayer.Name(), std::string(xColumn < 0 ? AXColumn : AYColumn)});
  const std::int32_t epsgColumn = AEPSGColumn.empty() ? -1 : ATable.FindField(AEPSGColumn);
  const std::int32_t idColumn = AIDColumn.empty() ? -1 : ATable.FindField(AIDColumn);
  // The layer's field of each table column, by name.
  std::vector<std::pair<std::int32_t, std::size_t>> columnOfField;
  // Names are looked up once here instead of for every row. A column without a field in the layer
  // is left out.
  for (std::int32_t i = 0; i < ATable.FieldCount(); ++i) {
    const std::int32_t field = ALayer.FieldIndex(ATable.FieldDef(i).Name);
    if (field >= 0) columnOfField.emplace_back(i, static_cast<std::size_t>(field));
  }
  const std::int32_t layerEPSG = ALayer.EffectiveEPSG();
  std::vector<TGisValue> values(ALayer.Fields().size());
  // One shape with a single point is reused; only its coordinates change from row to row.
  TGisShape point{TGisGeometryKind::Point, {{TGisPoint{}}}, {}, false};
  for (ATable.First(); !ATable.Eof(); ATable.Next()) {
    const std::optional<double> x = CoordinateOf(ATable.Value(xColumn));
    const std::optional<double> y = CoordinateOf(ATable.Value(yColumn));
    if (!x || !y) continue;  // a row without a position adds no point; the next ones still do
    double X = *x, Y = *y;
    // A missing or unreadable system gives 0. Codes up to 1 mean no system of its own, so the
    // row's coordinates are taken as they are.
    const std::int32_t rowEPSG = epsgColumn >= 0 ? IntegerOf(ATable.Value(epsgColumn)) : 0;
    if (rowEPSG > 1) {
      // A set handler takes over the conversion completely and may change X and Y. It is called
      // even when the row's system equals the layer's; the built-in conversion runs only when they
      // differ and the layer has one.
      if (OnCoordinate) OnCoordinate(rowEPSG, X, Y);
      else if (layerEPSG > 0 && rowEPSG != layerEPSG) CoordConvert2D(rowEPSG, layerEPSG, X, Y, X, Y);
    }
    // Layer fields that no table column fills stay unset for every row.
    std::fill(values.begin(), values.end(), std::nullopt);
    for (const auto& [column, field] : columnOfField) values[field] = FieldValueOf(ATable.Value(column));
    point.Parts[0][0] = {X, Y};
    const std::int64_t uid = ALayer.AddShape(point, values);
    // A point the layer refuses gets no tag and no event, and the next row goes on.
    if (uid < 0) continue;
    // The tag is set before OnShapeAdded, so a handler can already read it. An ID that is not a
    // number gives the tag 0.
    if (idColumn >= 0) ALayer.SetShapeTag(uid, IntegerOf(ATable.Value(idColumn)));
    if (OnShapeAdded) OnShapeAdded(ALayer, uid);
  }
}

}  // namespace varnik
