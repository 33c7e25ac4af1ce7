// The layers a map builds for an export: the registry points of query objects and the section
// lines of cross-section graphics, held in memory by a layer of the map's list.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/model/MemoryTable.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "graphics/document/Graphic.h"
#include "graphics/pictures/DocumentPictures.h"
#include "maps/gis/GisExport.h"
#include "maps/model/EGISMap.h"
#include "maps/model/RegistryRows.h"
#include "model/documents/DocumentItem.h"
#include "query/QueryResults.h"
#include "sql/QueryWrapper.h"

namespace varnik {

namespace {

constexpr std::string_view kQueryLayerName = "VarnikQuery";
constexpr std::string_view kCrossSectionLayerName = "CrossSections";
// Object IDs bound per statement: engines cap the parameters of one statement (SQLite at 999
// in older builds).
constexpr std::size_t kObjectIDsPerRead = 500;
constexpr std::int32_t kTextFieldWidth = 254;

// The registry row of one object as the layer's table takes it.
struct TRegistryRow {
  TVarValue ShortName, LongName, X, Y, EPSG;
};

// The registry rows of one project's objects by location ID. All columns are asked for: the
// code column belongs to the registry's extension and may be missing.
void ReadProjectRows(TGClass_Database& ADatabase, const std::string& AProjectID,
                     const std::vector<std::int32_t>& AObjectIDs, std::map<std::int32_t, TRegistryRow>& ARows) {
  const std::string table = ADatabase.SQL_GetTableName(kRegistryTable);
  for (std::size_t start = 0; start < AObjectIDs.size(); start += kObjectIDsPerRead) {
    const std::size_t end = std::min(AObjectIDs.size(), start + kObjectIDsPerRead);
    TVDOParams params{{"P1", AProjectID}};
    std::string list;
    for (std::size_t i = start; i < end; ++i) {
      const std::string name = "P" + std::to_string(params.size() + 1);
      list += (list.empty() ? ":" : ", :") + name;
      params.push_back({name, std::int64_t{AObjectIDs[i]}});
    }
    TRegistryColumns columns;
    ADatabase.VDODatabase->VDO_ForEachRow(
        "SELECT * FROM " + table + " WHERE PRJ_ID = :P1 AND LOCID IN (" + list + ")", params,
        [&](const std::vector<TVDOFieldDesc>& AFields) { columns = FindRegistryColumns(AFields); },
        [&](const std::vector<TVDOValue>& ARow) {
          const std::optional<double> id = RegistryNumber(RegistryColumn(ARow, columns.LOCID));
          if (!id) return;
          const auto value = [&](int AColumn) { return VarValueOfVDOValue(RegistryColumn(ARow, AColumn)); };
          ARows[static_cast<std::int32_t>(*id)] = {value(columns.ShortName), value(columns.LongName), value(columns.X),
                                                   value(columns.Y), value(columns.EPSG)};
        });
  }
}

void AddFieldColumns(TVarnikMemTable& ATable) {
  ATable.AddFieldDef("PRJ_ID", TVarnikMemFieldType::String, kTextFieldWidth);
  ATable.AddFieldDef("LOCID", TVarnikMemFieldType::Integer);
  ATable.AddFieldDef("SHORTNAME", TVarnikMemFieldType::String, kTextFieldWidth);
  ATable.AddFieldDef("LONGNAME", TVarnikMemFieldType::String, kTextFieldWidth);
}

// The first code above 1 among the rows: the layer's system when the map has none.
std::int32_t FirstRowEPSG(TVarnikMemTable& ATable) {
  const std::int32_t column = ATable.FieldIndex("EPSG");
  for (ATable.First(); !ATable.Eof(); ATable.Next()) {
    const TVarValue value = ATable.Value(column);
    if (value.IsNull() || value.IsEmpty()) continue;
    double code = 0;
    if (IsNumberVarType(value.VarType())) code = value.AsDouble();
    else if (!TryTextToFloat(value.AsString(), code)) continue;
    if (code > 1 && code < 1e9) return static_cast<std::int32_t>(code);
  }
  return 0;
}

TGClass_EGIS_LayerElementar& NewExportLayer(TGClass_EGIS_Map& AMap, std::string_view AName, TEGISLayerType AType,
                                            std::unique_ptr<TGisVectorLayer> AVector) {
  auto& layer = AMap.NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), AName, AType);
  layer.SetPreparedVectorLayer(std::move(AVector));
  return layer;
}

// The master cross-section of a prepared "VGF" document; null for another content.
const TGClass_Section* MasterSection(const TGClass_DocumentItem& AItem) {
  const auto* graphic = dynamic_cast<const TDocumentGraphic*>(AItem.ADC_PRDATA());
  return graphic != nullptr ? dynamic_cast<const TGClass_Section*>(graphic->Graphic().MasterCross()) : nullptr;
}

std::int32_t SectionEPSG(const TGClass_Section& ASection) {
  const TGClass_SectionParams* params = ASection.SectionParams();
  return params != nullptr && params->GetCoordinateHandlingMode() == chm_UseEPSG ? params->EPSG() : 0;
}

// The line through the section's points in their positions; fewer than two points give none.
std::vector<TGisPoint> SectionLinePoints(const TGClass_Section& ASection) {
  std::vector<TGisPoint> points;
  const TGClass_SectionPoints* sectionPoints = ASection.SectionPoints();
  if (sectionPoints == nullptr) return points;
  for (std::int32_t i = 0; i < sectionPoints->Count(); ++i) {
    TGisPoint point;
    ASection.GetSectionPointPosition(*sectionPoints->Point(i), point.X, point.Y);
    points.push_back(point);
  }
  if (points.size() < 2) points.clear();
  return points;
}

std::unique_ptr<TGisVectorLayer> CrossSectionLayer(std::int32_t AEPSG) {
  return TGisVectorLayer::CreateMemoryLayer(
      std::string(kCrossSectionLayerName), AEPSG, TGisGeometryKind::Line,
      {{"ADCID", TGisFieldKind::Integer}, {"NAME", TGisFieldKind::String, kTextFieldWidth}});
}

}  // namespace

TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::PrepareVarnikQueryLayerFromVOMNode(
    const std::vector<const TGClass_GQResultObject*>& AObjects) {
  TGClass_Database* database = Database();
  if (database == nullptr || !database->VDODatabase) return nullptr;
  // One read per project, in the order the projects first appear.
  std::vector<std::pair<std::string, std::vector<std::int32_t>>> projects;
  std::map<std::string, std::size_t> projectIndex;
  for (const TGClass_GQResultObject* object : AObjects) {
    if (object == nullptr) continue;
    const auto [entry, added] = projectIndex.try_emplace(object->PRJID(), projects.size());
    if (added) projects.push_back({object->PRJID(), {}});
    projects[entry->second].second.push_back(object->LocationID());
  }
  std::map<std::string, std::map<std::int32_t, TRegistryRow>> rows;
  for (const auto& [projectID, objectIDs] : projects) ReadProjectRows(*database, projectID, objectIDs, rows[projectID]);

  TVarnikMemTable table;
  AddFieldColumns(table);
  table.AddFieldDef("XCOORD", TVarnikMemFieldType::Float);
  table.AddFieldDef("YCOORD", TVarnikMemFieldType::Float);
  table.AddFieldDef("EPSG", TVarnikMemFieldType::Integer);
  table.Open();
  for (const TGClass_GQResultObject* object : AObjects) {
    if (object == nullptr) continue;
    const std::map<std::int32_t, TRegistryRow>& projectRows = rows[object->PRJID()];
    const auto row = projectRows.find(object->LocationID());
    if (row == projectRows.end()) continue;
    table.AppendRecord({TVarValue(object->PRJID()), TVarValue(object->LocationID()), row->second.ShortName,
                        row->second.LongName, row->second.X, row->second.Y, row->second.EPSG});
  }
  const std::int32_t mapEPSG = MapEPSG();
  auto vector = TGisVectorLayer::CreatePointLayer(std::string(kQueryLayerName),
                                                  mapEPSG > 0 ? mapEPSG : FirstRowEPSG(table), {});
  // The fields without the position columns: those become the geometry.
  TVarnikMemTable structure;
  AddFieldColumns(structure);
  TEGISFormatConverterExport converter;
  converter.CreateStructureFromTable(structure, *vector);
  converter.AddPointsToLayer(table, *vector, "XCOORD", "YCOORD", "EPSG", "LOCID");
  return &NewExportLayer(*this, kQueryLayerName, lt_VarnikQuery, std::move(vector));
}

TGClass_EGIS_LayerElementar* TGClass_EGIS_Map::PrepareCrossSectionFromMultiDoc(
    const std::vector<TGClass_DocumentItem*>& ADocuments) {
  TGClass_Database* database = Database();
  if (database == nullptr) return nullptr;
  TDocumentShow show(*database);
  std::unique_ptr<TGisVectorLayer> vector;
  TEGISFormatConverter converter;
  for (TGClass_DocumentItem* item : ADocuments) {
    if (item == nullptr) continue;
    // Content the caller already loaded is kept; the store reads the rest.
    show.DOCUMENTS_ADCPrepare(*item, AdcPo_RaiseException | AdcPo_WithOutGraphicFirstCalc | AdcPo_WithoutUnLoad);
    const TGClass_Section* section = MasterSection(*item);
    std::vector<TGisPoint> points = section != nullptr ? SectionLinePoints(*section) : std::vector<TGisPoint>{};
    const std::int32_t sectionEPSG = section != nullptr ? SectionEPSG(*section) : 0;
    item->UnPrepareData();
    if (points.empty()) continue;
    // The map's system, else the first section's.
    if (!vector) vector = CrossSectionLayer(MapEPSG() > 0 ? MapEPSG() : sectionEPSG);
    // A section in another known system is placed in the layer's; one without a code is taken as it is.
    const std::int32_t layerEPSG = vector->EPSG();
    if (sectionEPSG > 0 && layerEPSG > 0 && sectionEPSG != layerEPSG) {
      bool placed = true;
      for (TGisPoint& point : points)
        placed = placed && converter.CoordConvert2D(sectionEPSG, layerEPSG, point.X, point.Y, point.X, point.Y);
      if (!placed) continue;
    }
    vector->AddShape({TGisGeometryKind::Line, {std::move(points)}, {}, false},
                     {std::to_string(item->ADC_ID()), item->ADC_NAME()});
  }
  if (!vector) vector = CrossSectionLayer(MapEPSG());
  return &NewExportLayer(*this, kCrossSectionLayerName, lt_SHP, std::move(vector));
}

}  // namespace varnik
