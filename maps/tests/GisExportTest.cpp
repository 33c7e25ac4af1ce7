// Layers written into GIS files and read back through OGR: fields with umlauts, the system of
// ".prj" and GeoPackage, the conversion on the way, the ".fld" side file, refused names and
// formats; the converter's structure and points from a table.
#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <filesystem>

#include "core/model/MemoryTable.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisFileAccess.h"

namespace varnik {
namespace {

// Plain copies, so that a test can go on using them after the dataset is closed. Rows has one
// entry per feature, Points one per feature with a geometry, so their indexes agree only if no
// geometry is missing. EPSG stays 0 if no code is found.
struct TReadBack {
  std::vector<std::string> FieldNames;
  std::vector<std::vector<std::string>> Rows;  // field texts per feature
  std::vector<TGisPoint> Points;
  std::int32_t EPSG = 0;
};

// What OGR reads of the file's first layer, without our own reader in between.
TReadBack ReadBack(const std::string& path) {
  TReadBack result;
  // A file that does not open is recorded as a failure and gives an empty result. ASSERT cannot be
  // used here, since it needs a function that returns void; the callers assert the number of rows
  // before they index them.
  GDALDatasetH dataset = GDALOpenEx(path.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
  EXPECT_NE(dataset, nullptr) << path;
  if (dataset == nullptr) return result;
  OGRLayerH layer = GDALDatasetGetLayer(dataset, 0);
  OGRFeatureDefnH definition = OGR_L_GetLayerDefn(layer);
  for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i)
    result.FieldNames.push_back(OGR_Fld_GetNameRef(OGR_FD_GetFieldDefn(definition, i)));
  if (OGRSpatialReferenceH srs = OGR_L_GetSpatialRef(layer)) {
    // The reference system belongs to the layer, and identifying the code writes into the object.
    // The work is therefore done on a copy, which has to be released.
    OGRSpatialReferenceH copy = OSRClone(srs);
    // Two ways lead to a code: it is recognised from the parameters, as a ".prj" without one may
    // need, or the file already names it and the identification may fail.
    if (OSRAutoIdentifyEPSG(copy) == OGRERR_NONE || OSRGetAuthorityCode(copy, nullptr) != nullptr) {
      const char* code = OSRGetAuthorityCode(copy, nullptr);
      result.EPSG = code != nullptr ? std::atoi(code) : 0;
    }
    OSRRelease(copy);
  }
  OGR_L_ResetReading(layer);
  while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
    std::vector<std::string> row;
    // A null field comes out as an empty text, which the tests rely on when they check for nulls.
    for (int i = 0; i < OGR_FD_GetFieldCount(definition); ++i) row.push_back(OGR_F_GetFieldAsString(feature, i));
    result.Rows.push_back(row);
    // The geometry still belongs to the feature, so its coordinates have to be copied before the
    // feature is destroyed. Only the first position is read, which is enough for points.
    OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
    if (geometry != nullptr) result.Points.push_back({OGR_G_GetX(geometry, 0), OGR_G_GetY(geometry, 0)});
    OGR_F_Destroy(feature);
  }
  GDALClose(dataset);
  return result;
}

// Two wells in Gauss-Krüger zone 3.
std::unique_ptr<TGisVectorLayer> Wells() {
  // The values below follow the order of these fields. The second well has no DEPTH directly after
  // a well that has one, so a writer that carried over the previous value would be noticed.
  auto layer = TGisVectorLayer::CreatePointLayer(
      "Wells", 31467,
      {{"NAME", TGisFieldKind::String, 40}, {"DEPTH", TGisFieldKind::Real, 12, 2}, {"LEVEL", TGisFieldKind::Integer}});
  layer->AddPoint({3500000, 5600000}, {"Brunnen Müller ä", "12.5", "3"});
  layer->AddPoint({3501000, 5601000}, {"Öl-Bohrung ß", std::nullopt, "-1"});
  return layer;
}

class GisExportTest : public TTempFolderTest {
 protected:
  GisExportTest() : TTempFolderTest("gis-export") {}
  // The bridge outlives the test, and the hook that one test installs captures that test's local
  // variables by reference. Left in place, it would be called with dangling references later on.
  ~GisExportTest() override { VarnikUIBridge().UIOnGetSaveFileName = nullptr; }

  // Fixes the message language for the life of the fixture, because one test compares the English
  // wording of an error.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(GisExportTest, ShapeFilesAndGeoPackagesReadBackWithTheirFieldsAndSystem) {
  auto wells = Wells();
  // The file name's extension alone selects the format here; the call has no other argument for
  // it.
  for (const char* name : {"wells.shp", "wells.gpkg", "wells.geojson"}) {
    SCOPED_TRACE(name);
    WriteGisVectorFile(*wells, PathOf(name), 0);
    const TReadBack back = ReadBack(PathOf(name));
    EXPECT_EQ(back.FieldNames, (std::vector<std::string>{"NAME", "DEPTH", "LEVEL"}));
    ASSERT_EQ(back.Rows.size(), 2u);
    EXPECT_EQ(back.Rows[0][0], "Brunnen Müller ä");
    EXPECT_EQ(back.Rows[1][0], "Öl-Bohrung ß");
    // Compared as a number, since the formats may write the same value with a different number of
    // decimals.
    EXPECT_DOUBLE_EQ(std::stod(back.Rows[0][1]), 12.5);
    EXPECT_EQ(back.Rows[1][1], "") << "a null after a value stays null";
    EXPECT_EQ(back.Rows[1][2], "-1");
    ASSERT_EQ(back.Points.size(), 2u);
    EXPECT_EQ(back.Points[1], (TGisPoint{3501000, 5601000})) << "EPSG 0 keeps the layer's system";
  }
  EXPECT_EQ(ReadBack(PathOf("wells.shp")).EPSG, 31467);
  EXPECT_EQ(ReadBack(PathOf("wells.gpkg")).EPSG, 31467);
  // A DBF file does not reliably tell its encoding. The ".cpg" file beside it does, and without it
  // other programs could misread the umlauts.
  EXPECT_EQ(ReadBytes("wells.cpg"), "UTF-8");
  EXPECT_NE(ReadBytes("wells.prj").find("Gauss"), std::string::npos) << ReadBytes("wells.prj");
  // Our own reader finds the system in the ".prj" as well.
  auto reopened = TGisVectorLayer::Open(TGisFileRoots({Folder().string()}), PathOf("wells.shp"));
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->EPSG(), 31467);
  // A file layer is read-only: its edits are refused, its flags are kept beside it.
  EXPECT_FALSE(reopened->IsInMemory());
  // Refused edits are reported by the return value, -1 for adding and false for deleting, and not
  // by an exception. The count of 2 further down confirms that nothing was changed.
  EXPECT_EQ(reopened->AddShapeWKT("POINT (1 2)", {}), -1);
  EXPECT_FALSE(reopened->DeleteShape(reopened->UIDs().front()));
  reopened->SetShapeSelected(reopened->UIDs().front(), true);
  EXPECT_EQ(reopened->SelectedUIDs(), std::vector<std::int64_t>{reopened->UIDs().front()});
  EXPECT_EQ(reopened->FeatureCount(), 2);
  // Nothing of the temporary folders stays.
  EXPECT_EQ(Names(), (std::set<std::string>{"wells.cpg", "wells.dbf", "wells.geojson", "wells.gpkg", "wells.prj",
                                            "wells.shp", "wells.shx"}));
}

TEST_F(GisExportTest, AnotherSystemConvertsThePointsAndTheFieldSideFileGoes) {
  auto wells = Wells();
  // Placed there before the export, as if left by an earlier one, so that the last check shows
  // that writing a new shape file removes it.
  WriteBytes("degrees.shp.fld", "NAME;C;40");
  std::string fileName = PathOf("degrees.shp");
  EXPECT_EQ(ExportMapLayerToFile(*wells, kGisExportShapeFileAsk, fileName, 4326), 1);
  const TReadBack back = ReadBack(fileName);
  EXPECT_EQ(back.EPSG, 4326);
  ASSERT_EQ(back.Points.size(), 2u);
  // 3500000 is the zone's central meridian, 9° east (the datum shift moves it a little).
  EXPECT_NEAR(back.Points[0].X, 9.0, 0.01);
  EXPECT_NEAR(back.Points[0].Y, 50.53, 0.01);
  EXPECT_FALSE(std::filesystem::exists(PathOf("degrees.shp.fld")));
}

TEST_F(GisExportTest, AnEmptyNameAsksAndWritesNothingUnanswered) {
  auto wells = Wells();
  std::string fileName;
  // Nobody has set the hook yet, so the question stays unanswered. That counts as 0 files written
  // and raises no error.
  EXPECT_EQ(ExportMapLayerToFile(*wells, kGisExportShapeFileAsk, fileName, 0), 0);
  EXPECT_EQ(FileCount(), 0u);

  // A host that answers the question.
  VarnikUIBridge().UIOnGetSaveFileName = [&](std::string_view, std::string& name, std::string_view, bool) {
    name = PathOf("chosen.shp");
    return true;
  };
  EXPECT_EQ(ExportMapLayerToFile(*wells, kGisExportShapeFileAsk, fileName, 0), 1);
  // The name is passed by reference, so the caller learns which file was chosen.
  EXPECT_EQ(fileName, PathOf("chosen.shp"));
  EXPECT_EQ(ReadBack(fileName).Rows.size(), 2u);
}

TEST_F(GisExportTest, OtherFormatsAndFileKindsAreRefused) {
  auto wells = Wells();
  std::string dxf = PathOf("wells.dxf");
  // The format is one that is accepted elsewhere, so it is the extension that causes the refusal
  // here. In the next two checks it is the other way round: a good name with a format that is not
  // taken.
  const TRaisedVarnikError byExtension = ExpectVarnikError([&] { ExportMapLayerToFile(*wells, kGisExportShapeFileAsk, dxf, 0); });
  EXPECT_EQ(byExtension.ID, kMsgFileNotCreated);
  EXPECT_NE(byExtension.Lines.find("wells.dxf"), std::string::npos);
  std::string shp = PathOf("wells.shp");
  EXPECT_EQ(ExpectVarnikError([&] { ExportMapLayerToFile(*wells, 1153, shp, 0); }).ID, kMsgFileNotCreated);
  TEGISFormatConverterExport converter;
  EXPECT_EQ(ExpectVarnikError([&] { converter.ExportLayer(*wells, 1157, shp); }).ID, kMsgFileNotCreated);
  // The refusals come before anything is written: no file may be left, not even an empty one.
  EXPECT_EQ(FileCount(), 0u);

  WriteBytes("wells.shp.fld", "x");
  // This entry point takes no EPSG code. It also deletes the ".fld" side file, like the export
  // through ExportMapLayerToFile.
  EXPECT_TRUE(converter.ExportLayer(*wells, kGisExportToFile, shp));
  EXPECT_EQ(ReadBack(shp).EPSG, 31467) << "in the source layer's system";
  EXPECT_FALSE(std::filesystem::exists(PathOf("wells.shp.fld")));
}

// Measuring points: a column per field, the geometry text, positions in two systems.
TVarnikMemTable MeasuringPoints() {
  // HW is a text column on purpose, so that a coordinate has to be converted and may fail to be a
  // number. Row 2 has no RW, row 3 has "n. b." and row 5 an empty HW. Row 6 has a position but no
  // system, and row 4 lies in another system than the target layer.
  TVarnikMemTable table;
  table.AddFieldDef("ID", TVarnikMemFieldType::Integer);
  table.AddFieldDef("NAME", TVarnikMemFieldType::String, 30);
  table.AddFieldDef("RW", TVarnikMemFieldType::Float);
  table.AddFieldDef("HW", TVarnikMemFieldType::String, 20);
  table.AddFieldDef("EPSG", TVarnikMemFieldType::Integer);
  table.AddFieldDef("GeoWKT", TVarnikMemFieldType::Memo);
  table.Open();
  table.AppendRecord({std::int32_t{1}, "GWM 1", 9.5, "50.25", std::int32_t{4326}, "POINT (9.5 50.25)"});
  table.AppendRecord({std::int32_t{2}, "no X", TVarValue::Null(), "50.1", std::int32_t{4326}});
  table.AppendRecord({std::int32_t{3}, "Y no number", 9.1, "n. b.", std::int32_t{4326}});
  table.AppendRecord({std::int32_t{4}, "Gauß-Krüger", 3500000.0, "5600000", std::int32_t{31467}});
  table.AppendRecord({std::int32_t{5}, "no system", 8.0, "", TVarValue::Null()});
  table.AppendRecord({std::int32_t{6}, "no system", 8.0, "51", TVarValue::Null()});
  return table;
}

TEST_F(GisExportTest, PointsFromATableSkipRowsWithoutAPosition) {
  TVarnikMemTable table = MeasuringPoints();
  auto layer = TGisVectorLayer::CreateMemoryLayer("MeasuringPoints", 4326, TGisGeometryKind::Point);
  TEGISFormatConverterExport converter;
  converter.CreateStructureFromTable(table, *layer);
  std::vector<std::string> names;
  for (const TGisField& field : layer->Fields()) names.push_back(field.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"ID", "NAME", "RW", "HW", "EPSG"})) << "GEOWKT excepted";

  std::vector<std::int64_t> added;
  // Called once per point added, with the new UID. The list it fills decides below which rows were
  // taken.
  converter.OnShapeAdded = [&](TGisVectorLayer& target, std::int64_t uid) {
    EXPECT_EQ(&target, layer.get());
    added.push_back(uid);
  };
  converter.AddPointsToLayer(table, *layer, "RW", "HW", "EPSG", "ID");
  ASSERT_EQ(added.size(), 3u) << "rows 2, 3 and 5 add no point, the rows after them still do";
  struct TExpected {
    std::int32_t Tag;
    std::string Name;
    TGisPoint Point;
  };
  // Row 6 has no code, so its 8 and 51 are taken unconverted, as coordinates in the layer's own
  // system. The tags come from the ID column, named as the last argument above.
  const TExpected expected[] = {{1, "GWM 1", {9.5, 50.25}}, {4, "Gauß-Krüger", {9.0, 50.53}}, {6, "no system", {8, 51}}};
  for (std::size_t i = 0; i < added.size(); ++i) {
    SCOPED_TRACE(expected[i].Name);
    const auto shape = layer->GetShape(added[i]);
    ASSERT_TRUE(shape);
    EXPECT_EQ(layer->ShapeFlags(added[i]).Tag, expected[i].Tag);
    EXPECT_EQ(shape->Values[1], expected[i].Name);
    EXPECT_NEAR(shape->Shape.Parts[0][0].X, expected[i].Point.X, 0.01);
    EXPECT_NEAR(shape->Shape.Parts[0][0].Y, expected[i].Point.Y, 0.01) << "31467 converted into 4326";
  }

  // A coordinate hook of the host replaces the conversion; it is asked for codes above 1 only.
  std::vector<std::int32_t> asked;
  // Only x is changed, and a second parameter has no name because y is not needed.
  converter.OnCoordinate = [&](std::int32_t epsg, double& x, double&) {
    asked.push_back(epsg);
    x = 0;
  };
  // The layer is emptied first, so that the second run starts again without the points of the
  // first.
  layer->DeleteAllShapes();
  converter.AddPointsToLayer(table, *layer, "RW", "HW", "EPSG", {});
  // Three rows have a position but only two are asked about: row 6 has no code. Row 1 is asked
  // about although its 4326 is also the code of the layer.
  EXPECT_EQ(asked, (std::vector<std::int32_t>{4326, 31467}));
}

TEST_F(GisExportTest, AMissingCoordinateColumnRaises8133) {
  TVarnikMemTable table = MeasuringPoints();
  auto layer = TGisVectorLayer::CreateMemoryLayer("MeasuringPoints", 4326, TGisGeometryKind::Point);
  TEGISFormatConverterExport converter;
  struct TCase {
    const char* X;
    const char* Y;
    const char* Missing;
  };
  // Each row has one valid and one unknown column, so the message has to name the right one and
  // not simply the first.
  for (const TCase& c : {TCase{"X", "HW", "X"}, TCase{"RW", "Hochwert", "Hochwert"}}) {
    const TRaisedVarnikError error =
        ExpectVarnikError([&] { converter.AddPointsToLayer(table, *layer, c.X, c.Y, {}, {}); });
    EXPECT_EQ(error.ID, kMsgLayerDoesNotContainField);
    EXPECT_NE(error.Lines.find(std::string("The Layer MeasuringPoints does not contain the field ") + c.Missing),
              std::string::npos)
        << error.Lines;
  }
  // The columns are checked before any row is added, so a wrong name leaves the layer empty.
  EXPECT_EQ(layer->FeatureCount(), 0);
}

}  // namespace
}  // namespace varnik
