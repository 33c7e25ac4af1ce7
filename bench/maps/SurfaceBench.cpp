// The grid-to-polygon conversion beside GDAL's polygoniser alone: 1,000 x 1,000 cells of 20
// values (bands of a smooth surface), traced, simplified with the default tolerance of 2 cells
// and written into a memory layer, beside GDALFPolygonize of the same band into an OGR memory
// layer: at most 3 times. The traced-only row (no simplification) shows what the tracing and the
// writing cost by themselves.
// The key-date layer of a result of 10,000 text rows (the columns of the statements) beside the
// same points and text fields added to an OGR memory layer directly: at most 1.5 times.
#include <benchmark/benchmark.h>

#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_api.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchSupport.h"
#include "core/model/TableInterfaces.h"
#include "maps/generators/KeyDateMeasurement.h"
#include "maps/generators/Polygonizer.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableData.h"
#include "maps/gis/GisLayers.h"
#include "maps/gis/GisOgr.h"

namespace varnik {
namespace {

constexpr std::int32_t kEPSG = 31467;
constexpr int kCells = 1000;
constexpr int kRows = 10000;

// The order is fixed by ResultRow: position c here names the text at position c there, and both
// key-date benchmarks fill their fields by that position.
const std::vector<std::string>& ResultColumns() {
  static const std::vector<std::string> columns = {"XCOORD", "YCOORD", "EPSG",   "LONGNAME",
                                                   "INVID",  "WSP",    "SMPDATE"};
  return columns;
}

// Gives the texts for one point of a grid of 100 points a row. AIndex 1234 is column 34 of row 12:
// XCOORD 3480000 + 34 * 97 = 3483298, YCOORD 5580000 + 12 * 89 = 5581068, INVID
// "P00034LOC1234B001" and WSP "13.25". For indices below kRows no two points share both
// coordinates.
std::vector<std::string> ResultRow(int AIndex) {
  char invid[32];
  std::snprintf(invid, sizeof invid, "P%05dLOC%04dB001", AIndex % 100, AIndex);
  return {std::to_string(3480000 + AIndex % 100 * 97), std::to_string(5580000 + AIndex / 100 * 89), "31467",
          "Messstelle " + std::to_string(AIndex), invid, std::to_string(AIndex % 37) + ".25", "05.03.2024"};
}

std::unique_ptr<TGClass_Table> ResultTable() {
  // Classes are registered before the first object is created through TG_Varnik.
  RegisterBenchClassesOnce<TBenchClasses::WithMessages, &ProvideTableClasses, &ProvideRecordClasses,
                           &ProvideTableDataClasses, &ProvideTableObjectClasses>();
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const std::string& column : ResultColumns())
    table->GetFieldDefs_Intf()->AddField_Intf(column, varnft_Text, 254, ftUnknown, -1);
  for (int i = 0; i < kRows; ++i) {
    IVarnikRecord* record = table->AppendRecord_Intf(i + 1);
    const std::vector<std::string> row = ResultRow(i);
    // Values go in by field number, so the fields must have been added in the order of
    // ResultColumns before this loop.
    for (std::size_t c = 0; c < row.size(); ++c) record->SetValue(static_cast<std::int32_t>(c), row[c]);
  }
  return table;
}

// Builds the grid at the first call and hands out the same one afterwards. The three polygon
// benchmarks therefore work on identical cells, and the const reference keeps them from changing
// it for each other.
const TGisRasterLayer& BandedGrid() {
  static const std::unique_ptr<TGisRasterLayer> grid = [] {
    auto made = TGisRasterLayer::CreateMemory("grid", kEPSG, {0, 0, 10.0 * kCells, 10.0 * kCells, true}, kCells,
                                              kCells, -9999);
    for (int row = 0; row < kCells; ++row)
      for (int column = 0; column < kCells; ++column) {
        // The first term lies within -1 and 1 and the second within -0.3 and 0.3, so the surface
        // stays between -1.3 and 1.3.
        const double surface = std::sin(column / 90.0) * std::cos(row / 130.0) + 0.3 * std::sin((column + row) / 47.0);
        // Shifts and scales that range to 0 to 20 and cuts off the fraction. Column 0 of row 0 has
        // surface 0 and gets 1.3 / 2.6 * 20 = 10. No cell can reach the no-data value -9999, so
        // the whole grid is turned into polygons.
        made->SetCellValue(column, row, std::floor((surface + 1.3) / 2.6 * 20));
      }
    return made;
  }();
  return *grid;
}

void BM_PolygonizerSimplified(benchmark::State& state) {
  const TGisRasterLayer& grid = BandedGrid();
  for (auto _ : state) {
    // A fresh target in each pass keeps polygons from piling up. Creating it is part of the
    // measured time here and in the other two polygon benchmarks, so the comparison stays even.
    auto target = TGisVectorLayer::CreateMemoryLayer("Polygons", kEPSG, TGisGeometryKind::Polygon,
                                                     {TGisField{"AREAVALUE", TGisFieldKind::Real, 0, 0}});
    // The field name must be that of the field created with the target. The 2 is the tolerance in
    // cells; the traced-only benchmark passes -1 in its place.
    GenerateGridPolygons(grid, *target, "AREAVALUE", TGridToPolygonOptions{true, 2, false});
    benchmark::DoNotOptimize(target->FeatureCount());
  }
}

// Without simplification: what the tracing and the writing cost alone (no target).
void BM_PolygonizerTracedOnly(benchmark::State& state) {
  const TGisRasterLayer& grid = BandedGrid();
  for (auto _ : state) {
    auto target = TGisVectorLayer::CreateMemoryLayer("Polygons", kEPSG, TGisGeometryKind::Polygon,
                                                     {TGisField{"AREAVALUE", TGisFieldKind::Real, 0, 0}});
    GenerateGridPolygons(grid, *target, "AREAVALUE", TGridToPolygonOptions{true, -1, false});
    benchmark::DoNotOptimize(target->FeatureCount());
  }
}

void BM_GdalFPolygonize(benchmark::State& state) {
  const TGisRasterLayer& grid = BandedGrid();
  // Borrows the dataset handle of the shared grid, which keeps owning it, so it is not closed
  // here. GDAL counts bands from 1.
  GDALRasterBandH band = GDALGetRasterBand(static_cast<GDALDatasetH>(grid.Impl().Dataset.get()), 1);
  for (auto _ : state) {
    auto target = TGisVectorLayer::CreateMemoryLayer("Polygons", kEPSG, TGisGeometryKind::Polygon,
                                                     {TGisField{"AREAVALUE", TGisFieldKind::Real, 0, 0}});
    // The mask band makes GDAL leave out cells marked as no data. The 0 is the index of the field
    // that takes the cell value, here AREAVALUE as the first and sole field of the target.
    GDALFPolygonize(band, GDALGetMaskBand(band), target->Impl().Layer, 0, nullptr, nullptr, nullptr);
    benchmark::DoNotOptimize(target->FeatureCount());
  }
}

void BM_KeyDateLayer(benchmark::State& state) {
  // Built before the loop, so the 10,000 records are not part of the time, just the creation and
  // filling of the layer.
  const std::unique_ptr<TGClass_Table> table = ResultTable();
  for (auto _ : state) {
    auto layer = TGisVectorLayer::CreatePointLayer("PreviewLayer", kEPSG, {});
    FillKeyDateLayer(*table, *layer, "WSP");
    benchmark::DoNotOptimize(layer->FeatureCount());
  }
}

void BM_OgrMemoryPoints(benchmark::State& state) {
  // The texts are made ahead of the loop, as the table is in BM_KeyDateLayer; neither side pays
  // for producing its input.
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < kRows; ++i) rows.push_back(ResultRow(i));
  for (auto _ : state) {
    auto layer = TGisVectorLayer::CreatePointLayer("PreviewLayer", kEPSG, {});
    // A borrowed handle: it is valid while the layer object lives and must not be released here.
    OGRLayerH handle = layer->Impl().Layer;
    // Fields come before features, because OGR_F_Create below sizes each feature by the layer
    // definition. Creating them in column order makes field index c match row[c].
    for (const std::string& column : ResultColumns()) {
      OGRFieldDefnH field = OGR_Fld_Create(column.c_str(), OFTString);
      benchmark::DoNotOptimize(OGR_L_CreateField(handle, field, TRUE));
      // The layer has taken its own copy of the definition, so this one still belongs to the
      // caller.
      OGR_Fld_Destroy(field);
    }
    for (const std::vector<std::string>& row : rows) {
      OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(handle));
      OGRGeometryH point = OGR_G_CreateGeometry(wkbPoint);
      // Positions 0 and 1 are XCOORD and YCOORD. Parsing them from text happens inside the
      // measured loop on purpose of the comparison: the coordinates reach both benchmarks as
      // texts.
      OGR_G_SetPoint_2D(point, 0, std::stod(row[0]), std::stod(row[1]));
      // The feature takes over the point, which is why the point is not destroyed separately.
      OGR_F_SetGeometryDirectly(feature, point);
      for (std::size_t c = 0; c < row.size(); ++c) OGR_F_SetFieldString(feature, static_cast<int>(c), row[c].c_str());
      benchmark::DoNotOptimize(OGR_L_CreateFeature(handle, feature));
      // OGR_L_CreateFeature does not take ownership, so each feature has to be released after it
      // is written.
      OGR_F_Destroy(feature);
    }
    benchmark::DoNotOptimize(OGR_L_GetFeatureCount(handle, TRUE));
  }
}

// The function names given here become the benchmark names under which main asks for the medians;
// rename both together.
BENCHMARK(BM_KeyDateLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OgrMemoryPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonizerSimplified)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolygonizerTracedOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GdalFPolygonize)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  // GDAL finds a driver by name only after it is registered, so this comes before any benchmark
  // runs.
  GDALAllRegister();
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& reporter) {
    std::printf("\n");
    // The first median is divided by the second and set against the limit: 240 ms beside 100 ms
    // gives 2.4, within 3.
    PrintBenchRatio("polygons of 1,000 x 1,000 cells of 20 values, simplified / GDALFPolygonize alone",
                    reporter.MedianRealTime("BM_PolygonizerSimplified"), reporter.MedianRealTime("BM_GdalFPolygonize"),
                    3);
    PrintBenchRatio("key-date layer of 10,000 text rows / the same points and text fields into OGR directly",
                    reporter.MedianRealTime("BM_KeyDateLayer"), reporter.MedianRealTime("BM_OgrMemoryPoints"), 1.5);
  });
}
