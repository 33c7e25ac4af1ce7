// The demonstration map, made through the map classes and the document store like a user's.
#include "maps/web/DemoMap.h"

#include <filesystem>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/util/ClassStream.h"
#include "database/model/DemoDatabase.h"
#include "database/model/DocumentStore.h"
#include "graphics/document/WebLayoutConfig.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISMap.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"

namespace varnik {

namespace {

namespace fs = std::filesystem;

// Builds a map with a borehole query layer and a polygon layer, stores it as a compressed document
// in the database and writes the shape file the polygon layer reads. AddDemoMap drives all of it
// and WriteDemoMapFields can also be called by itself. The map keeps just a relative path to the
// shape file, so the folder and file name in DemoMap have to agree with those AddDemoMap writes
// to. Map and shape file share one EPSG code, in which the field corners are given.
struct TDemoField {
  std::string_view Name;
  double XMin, YMin, XMax, YMax;
};

// Around the three northern boreholes: N1 and N3 in the western field, N2 in the eastern one.
constexpr TDemoField kDemoFields[] = {
    {"Field West", 3512300, 5804050, 3512500, 5804450},
    {"Field East", 3512540, 5804150, 3512700, 5804400},
};

// The bytes are the map's class stream, still uncompressed.
std::vector<std::uint8_t> MapBytes(TGClass_EGIS_Map& AMap) {
  TVarnikStream stream;
  AMap.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

std::unique_ptr<TGClass_EGIS_Map> DemoMap(std::string_view AProjectID) {
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  map->NeedMapSettings().SetEPSGCode(kDemoMapEPSG);
  TGClass_EGIS_Layers& layers = map->NeedEGIS_Layers();

  TGClass_EGIS_LayerElementar& boreholes =
      layers.AddLayer(TGClass_EGIS_LayerQuery::StaticVarnikClass(), kDemoMapQueryLayer, lt_VarnikQuery);
  // AddLayer returns the base type, while the project belongs to the query layer. The cast is to a
  // reference, so a wrong class would throw instead of giving null.
  dynamic_cast<TGClass_EGIS_LayerQuery&>(boreholes).SetProjectID(AProjectID);
  TMapLayerStyle points;
  points.PenColor = kDemoMapPointColor;
  points.FillColor = kDemoMapPointColor;
  points.PointSize = 30;
  points.LabelField = std::string(kQueryLayerShortNameField);
  boreholes.NeedBasicSettings().SetStyle(points);
  boreholes.NeedBasicSettings().SetVisible(true);

  TGClass_EGIS_LayerElementar& fields =
      layers.AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), kDemoMapFieldsLayer, lt_SHP);
  // Relative: found below the program-data folder, wherever that lies.
  std::string source(kDemoDocumentFolder);
  source += '\\';
  source += kDemoMapShapeFile;
  fields.NeedBasicSettings().SetSourceFile(source);
  TMapLayerStyle fill;
  fill.PenColor = 0x3C783C;
  fill.PenWidth = 3;
  fill.FillColor = kDemoMapFieldFillColor;
  fields.NeedBasicSettings().SetStyle(fill);
  fields.NeedBasicSettings().SetVisible(true);

  TGClass_EGIS_WebMapSettings& web = map->NeedWebMapSettings();
  web.SetUseMapInPortalServer(true);
  web.SetUseWebCache(true);
  web.NeedWebCacheConfig().SetExpirationTime(kDemoMapCacheMinutes);
  return map;
}

}  // namespace

// Returns true if it wrote the file. An existing one is left untouched and gives false, so
// repeated calls keep changes made to it; new field values reach the disk only after the old file
// is gone.
bool WriteDemoMapFields(const std::string& AFolder) {
  const fs::path file = fs::path(AFolder) / kDemoMapShapeFile;
  if (fs::exists(file)) return false;
  fs::create_directories(AFolder);
  std::vector<TGisPolygon> polygons;
  for (const TDemoField& field : kDemoFields) {
    // The ring repeats its first corner as a fifth point and so is closed.
    polygons.push_back({{{field.XMin, field.YMin}, {field.XMax, field.YMin}, {field.XMax, field.YMax},
                         {field.XMin, field.YMax}, {field.XMin, field.YMin}},
                        {std::string(field.Name)}});
  }
  WritePolygonShapeFile(file.string(), kDemoMapEPSG, {{"Name", TGisFieldKind::String}}, polygons);
  return true;
}

void AddDemoMap(TGClass_Database& ADatabase, std::string_view AProjectID) {
  TDocumentStore store(ADatabase);
  // The document tables may not exist yet in this database, so they are checked or created before
  // the document is added.
  store.DOCUMENTS_CheckOrCreateDatabaseTables(tddl_CheckOrCreate);
  const std::unique_ptr<TGClass_EGIS_Map> map = DemoMap(AProjectID);
  std::vector<std::uint8_t> bytes = MapBytes(*map);
  auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  item->SetADC_NAME(kDemoMapName);
  item->SetADC_TYPE("VGM");
  // The document is filed under the database's own project and inventory IDs. AProjectID goes only
  // into the query layer, where it names the project.
  item->SetADCLink_PRJID(kDocumentDatabasePrjID);
  item->SetADCLink_INVID(kDocumentDatabaseINVID);
  // Taken before the move below empties the vector and before ZipData, so the size is that of the
  // uncompressed stream.
  item->SetADC_SIZE(static_cast<std::int32_t>(bytes.size()));
  item->SetADC_DATABytes(std::move(bytes));
  item->SetDataCompressed(true);
  item->ZipData();
  store.DOCUMENTS_AddDocument(*item, true);
  // Last: a failure before leaves no file of a demonstration that was not made.
  WriteDemoMapFields((fs::path(VarnikConfig()->ProgramDataFolder()) / kDemoDocumentFolder).string());
}

}  // namespace varnik
