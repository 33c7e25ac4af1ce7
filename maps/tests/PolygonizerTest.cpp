// The grid-to-polygon generator: hints and defaults, one shape per value or per area, cells
// without value, rounding, and simplified areas that neither overlap nor leave gaps.
#include <gtest/gtest.h>

#include <ogr_api.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "maps/generators/Polygonizer.h"
#include "maps/gis/GisViewer.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// Feeds small synthetic grids to the polygon generator and measures the polygons it puts into the
// viewer. The fixture connects generator and viewer; a test sets the options, hands over a grid
// under the fixed name "InputGrid", waits for the run and gets the shapes of the "Polygons" layer
// as OGR geometries. Areas, part counts, overlaps and unions are then compared with figures that
// follow from the cell counts. A cell covers 100 square metres, so most expected areas are cell
// counts times 100.
constexpr std::int32_t kEPSG = 31467;
// The grid gets this value as its marker for cells without value; the test functions return it to
// punch holes.
constexpr double kNoData = -9999;

// 20 × 20 cells of 10 m over (0, 0) - (200, 200); AValue(column, row) per cell.
std::unique_ptr<TGisRasterLayer> Grid(const std::function<double(int, int)>& AValue, int ASize = 20) {
  // The extent grows with ASize, so a cell stays 10 m wide: 50 cells span 500 m.
  auto grid = TGisRasterLayer::CreateMemory("InputGrid", kEPSG, {0, 0, 10.0 * ASize, 10.0 * ASize, true}, ASize,
                                            ASize, kNoData);
  for (int row = 0; row < ASize; ++row)
    for (int column = 0; column < ASize; ++column) grid->SetCellValue(column, row, AValue(column, row));
  return grid;
}

// Left half 1.25, right half 2.5, and an island of 1.25 in the right half (rows 0 at the top).
double TwoHalves(int AColumn, int ARow) {
  // The island has to be asked first, since its columns lie in the right half. Its 3 × 3 cells
  // make 200 + 9 = 209 cells of 1.25 and 191 of 2.5.
  if (AColumn >= 14 && AColumn <= 16 && ARow >= 8 && ARow <= 10) return 1.25;
  return AColumn < 10 ? 1.25 : 2.5;
}

// Owns one OGR geometry and destroys it once. Copying is deleted because two owners would destroy
// the same handle; moving leaves null in the source.
struct TOgrGeometryOwner {
  OGRGeometryH Geometry = nullptr;
  explicit TOgrGeometryOwner(OGRGeometryH AGeometry) : Geometry(AGeometry) {}
  ~TOgrGeometryOwner() {
    if (Geometry != nullptr) OGR_G_DestroyGeometry(Geometry);
  }
  TOgrGeometryOwner(const TOgrGeometryOwner&) = delete;
  TOgrGeometryOwner(TOgrGeometryOwner&& AOther) noexcept : Geometry(AOther.Geometry) { AOther.Geometry = nullptr; }
};

// Value stays 0 when the feature has no first field or that field is null.
struct TResultShape {
  double Value = 0;
  int Parts = 0;
  TOgrGeometryOwner Geometry{nullptr};
};

std::vector<TResultShape> ShapesOf(const TGisVectorLayer& ALayer) {
  std::vector<TResultShape> shapes;
  for (const std::int64_t uid : ALayer.UIDs()) {
    std::string wkt = ALayer.ShapeWKT(uid);
    // OGR_G_CreateFromWkt moves the pointer it is given past the text it has read, so it gets a
    // pointer of its own while wkt keeps the buffer alive.
    char* text = wkt.data();
    OGRGeometryH geometry = nullptr;
    OGR_G_CreateFromWkt(&text, nullptr, &geometry);
    TResultShape shape;
    // The handle goes straight into the member because the declared move constructor leaves the
    // owner without assignment operators.
    shape.Geometry.Geometry = geometry;
    const auto feature = ALayer.GetShape(uid);
    if (feature && !feature->Values.empty() && feature->Values[0]) shape.Value = StrToFloatPoint(*feature->Values[0]);
    // A multipolygon counts its members, anything else is one part; this tells an area joined from
    // several places from a single one.
    shape.Parts = OGR_G_GetGeometryType(geometry) == wkbMultiPolygon ? OGR_G_GetGeometryCount(geometry) : 1;
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

// No two shapes share more than their edges.
void ExpectNoOverlaps(const std::vector<TResultShape>& AShapes) {
  for (std::size_t i = 0; i < AShapes.size(); ++i)
    for (std::size_t j = i + 1; j < AShapes.size(); ++j) {
      // Shapes with a common edge intersect in a line, whose area is 0. The result is a new
      // geometry that belongs to the caller, so it is destroyed after the check.
      OGRGeometryH overlap = OGR_G_Intersection(AShapes[i].Geometry.Geometry, AShapes[j].Geometry.Geometry);
      EXPECT_LT(overlap != nullptr ? OGR_G_Area(overlap) : 0.0, 1e-6) << i << " and " << j;
      if (overlap != nullptr) OGR_G_DestroyGeometry(overlap);
    }
}

class PolygonizerTest : public ::testing::Test {
 protected:
  PolygonizerTest() {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();
    FViewer.SetEPSGCode(kEPSG);
    FGenerator->SetPreviewGIS(&FViewer);
    // Counts the finished runs, so the tests can see that each Execute reports its end once.
    FGenerator->OnDone = [this](TGClass_EGIS_GeneratorAbstract&) { ++FDone; };
  }

  // Waits for the run by processing the calls meant for the main thread until the generator is no
  // longer running. After that the layer and FDone can be read.
  void Run() {
    FGenerator->Execute();
    while (FGenerator->Running()) GeneratorTaskPool().ProcessMainThreadCalls();
  }

  std::vector<TResultShape> RunOn(std::unique_ptr<TGisRasterLayer> AGrid) {
    // The previous grid is removed first, so a test can call this repeatedly and the viewer holds
    // only one input.
    FViewer.Delete("InputGrid");
    FViewer.AddLayer(std::move(AGrid));
    Run();
    const TGisVectorLayer* layer = FViewer.GetVectorLayer("Polygons");
    return layer != nullptr ? ShapesOf(*layer) : std::vector<TResultShape>{};
  }

  // The order matters: the English texts are in place before the generator is created, and the
  // generator, which was given a pointer to the viewer, is destroyed before it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TVarnik_GisViewerWnd FViewer;
  std::unique_ptr<TGClass_EGIS_Polygonizer> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_Polygonizer>();
  int FDone = 0;
};

TEST_F(PolygonizerTest, DefaultsHintsAndStoredForm) {
  EXPECT_EQ(FGenerator->Decimals(), 2);
  EXPECT_EQ(FGenerator->AttributeField(), "AREAVALUE");
  EXPECT_DOUBLE_EQ(FGenerator->Tolerance(), 2.0);
  EXPECT_TRUE(FGenerator->IgnoreNoData());
  EXPECT_FALSE(FGenerator->SplitShapes());
  EXPECT_EQ(FGenerator->GetUserClassName(), "Grid to polygon");
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "Save polygons...");
  EXPECT_EQ(FGenerator->GetSaveConfigExtension(), "");
  // An empty name isn't kept; the field falls back to its default.
  FGenerator->SetAttributeField("");
  EXPECT_EQ(FGenerator->AttributeField(), "AREAVALUE");

  struct TCase {
    double Tolerance;
    std::string Hint;
  };
  // Only 0 is refused. Negative values pass, and the tests below use -1 to get the areas without
  // simplification.
  const TCase cases[] = {{0, "Please specify a tolerance value > 0."}, {-1, ""}, {0.001, ""}, {2, ""}};
  for (const TCase& c : cases) {
    FGenerator->SetTolerance(c.Tolerance);
    EXPECT_EQ(FGenerator->CanExecuteHint(), c.Hint) << c.Tolerance;
  }

  auto polygonizer = TG_Varnik::CreateRoot<TGClass_EGIS_Polygonizer>();
  EXPECT_EQ(polygonizer->GetVarnikClassRegGUID(), kEGIS_PolygonizerClassID);
  const std::vector<std::uint8_t> defaults = Saved(*polygonizer);
  // Saving, loading and saving again has to give the same bytes.
  EXPECT_EQ(Saved(*Loaded(kEGIS_PolygonizerClassID, defaults)), defaults);
  // All five values differ from the defaults, so one that is lost on the way through the stream
  // changes the bytes compared below.
  polygonizer->SetDecimals(0);
  polygonizer->SetAttributeField("Höhe");
  polygonizer->SetTolerance(-0.5);
  polygonizer->SetIgnoreNoData(false);
  polygonizer->SetSplitShapes(true);
  const std::vector<std::uint8_t> values = Saved(*polygonizer);
  auto loaded = Loaded(kEGIS_PolygonizerClassID, values);
  EXPECT_EQ(Saved(*loaded), values);
  EXPECT_TRUE(static_cast<TGClass_EGIS_Polygonizer&>(*loaded).SplitShapes());
}

TEST_F(PolygonizerTest, SplitShapesBothWaysWithAndWithoutSimplification) {
  struct TCase {
    bool Split;
    double Tolerance;
    std::size_t Shapes;
  };
  // Unsplit, there is one shape per value, 2 in all; split, the island becomes a shape of its own,
  // which makes 3. Simplification must not change these counts.
  const TCase cases[] = {{false, -1, 2}, {true, -1, 3}, {false, 2, 2}, {true, 2, 3}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "split " << c.Split << " tolerance " << c.Tolerance);
    FGenerator->SetSplitShapes(c.Split);
    FGenerator->SetTolerance(c.Tolerance);
    const std::vector<TResultShape> shapes = RunOn(Grid(TwoHalves));
    ASSERT_EQ(shapes.size(), c.Shapes);
    double area125 = 0;
    double area250 = 0;
    for (const TResultShape& shape : shapes) {
      (shape.Value == 1.25 ? area125 : area250) += OGR_G_Area(shape.Geometry.Geometry);
      if (!c.Split && shape.Value == 1.25) {
        EXPECT_EQ(shape.Parts, 2) << "the island joins its value's shape";
      }
    }
    // 209 cells are 20,900 square metres; the allowance of 200 is the area of two cells, for edges
    // moved by the simplification.
    EXPECT_NEAR(area125, 100.0 * (200 + 9), 100 * 2) << "about 200 cells and the 9 of the island";
    EXPECT_NEAR(area250, 100.0 * (200 - 9), 100 * 2);
  }
  EXPECT_EQ(FDone, 4);
  // Four runs and still one result layer: each run replaces the layer of the one before.
  EXPECT_EQ(FViewer.LayerCount(), 2) << "the grid and exactly one Polygons layer";
  const TGisVectorLayer* layer = FViewer.GetVectorLayer("Polygons");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Fields().at(0).Name, "AREAVALUE");
  EXPECT_EQ(layer->EPSG(), kEPSG);
  EXPECT_EQ(FGenerator->GetDisplaySettings(0),
            "Labels.Field=AREAVALUE\r\nLabels.Position=MiddleCenter\r\nLabels.Duplicates=1\r\nLabels.Visible=1\r\n"
            "Transparency=50\r\nArea.OutlineColor=FF000000");
  EXPECT_TRUE(FGenerator->CanSaveData());
}

TEST_F(PolygonizerTest, CellsWithoutValue) {
  const auto withHole = [](int AColumn, int ARow) {
    return AColumn >= 5 && AColumn < 10 && ARow >= 5 && ARow < 10 ? kNoData : 3.0;
  };
  struct TCase {
    bool IgnoreNoData;
    double Tolerance;
    std::size_t Shapes;
    double Area;
  };
  // The hole is 5 × 5 cells, 2500 square metres. Ignored, it is missing from the one shape,
  // 37,500; otherwise it becomes a second shape and the two fill the whole 40,000.
  const TCase cases[] = {{true, -1, 1, 40000 - 2500}, {true, 2, 1, 40000 - 2500}, {false, -1, 2, 40000}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ignore " << c.IgnoreNoData << " tolerance " << c.Tolerance);
    FGenerator->SetIgnoreNoData(c.IgnoreNoData);
    FGenerator->SetTolerance(c.Tolerance);
    const std::vector<TResultShape> shapes = RunOn(Grid(withHole));
    ASSERT_EQ(shapes.size(), c.Shapes);
    double area = 0;
    for (const TResultShape& shape : shapes) area += OGR_G_Area(shape.Geometry.Geometry);
    // The narrow limit holds with tolerance 2 as well, since the simplification leaves these
    // straight edges and right angles alone.
    EXPECT_NEAR(area, c.Area, 1e-6);
  }
  FGenerator->SetIgnoreNoData(true);
  EXPECT_TRUE(RunOn(Grid([](int, int) { return kNoData; })).empty()) << "a grid without values gives no polygon";
}

TEST_F(PolygonizerTest, ValuesRoundHalfToEvenIntoTheNamedField) {
  FGenerator->SetDecimals(0);
  FGenerator->SetAttributeField("WERT");
  FGenerator->SetTolerance(-1);
  // Both values lie exactly on a half: to even, 2.5 gives 2 and 3.5 gives 4. Rounding halves up
  // would give 3 and 4.
  const std::vector<TResultShape> shapes = RunOn(Grid([](int AColumn, int) { return AColumn < 10 ? 2.5 : 3.5; }));
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].Value + shapes[1].Value, 6.0);
  // The order of the shapes isn't fixed, so both are accepted.
  EXPECT_TRUE((shapes[0].Value == 2 && shapes[1].Value == 4) || (shapes[0].Value == 4 && shapes[1].Value == 2));
  EXPECT_EQ(FViewer.GetVectorLayer("Polygons")->Params().Value("Labels.Field"), "WERT");
}

TEST_F(PolygonizerTest, SimplifiedAreasNeitherOverlapNorLeaveGaps) {
  // Rings of distance around a point off the grid's centre, with cells without value.
  const auto rings = [](int AColumn, int ARow) {
    // The cells without value form a diagonal across the rings, touching only at their corners,
    // which makes the boundaries hard to trace.
    if (AColumn + ARow == 30) return kNoData;
    // The value is the ring's number: a cell 11.7 cells away from the point gives 11.7 / 7 = 1.67,
    // so ring 1.
    return std::floor(std::hypot(AColumn - 23.3, ARow - 17.8) / 7.0);
  };
  FGenerator->SetSplitShapes(true);
  FGenerator->SetTolerance(2);
  const std::vector<TResultShape> shapes = RunOn(Grid(rings, 50));
  ASSERT_GT(shapes.size(), 5u);
  FGenerator->SetTolerance(-1);
  // The same grid again without simplification, as the measure for the simplified shapes.
  const std::vector<TResultShape> exact = RunOn(Grid(rings, 50));
  OGRGeometryH exactUnion = OGR_G_CreateGeometry(wkbMultiPolygon);
  for (const TResultShape& shape : exact) {
    // OGR_G_Union returns a new geometry and leaves its inputs alone, so the former union is
    // destroyed at each step.
    OGRGeometryH next = OGR_G_Union(exactUnion, shape.Geometry.Geometry);
    OGR_G_DestroyGeometry(exactUnion);
    exactUnion = next;
  }
  OGRGeometryH simpleUnion = OGR_G_CreateGeometry(wkbMultiPolygon);
  ExpectNoOverlaps(shapes);
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    OGRGeometryH next = OGR_G_Union(simpleUnion, shapes[i].Geometry.Geometry);
    OGR_G_DestroyGeometry(simpleUnion);
    simpleUnion = next;
  }
  // Within one cell (10 m) along every edge of the valid cells' area.
  OGRGeometryH difference = OGR_G_SymDifference(exactUnion, simpleUnion);
  OGRGeometryH outline = OGR_G_Boundary(exactUnion);
  EXPECT_LE(OGR_G_Area(difference), 10.0 * OGR_G_Length(outline));
  EXPECT_NEAR(OGR_G_Area(simpleUnion), OGR_G_Area(exactUnion), 10.0 * OGR_G_Length(outline));
  // These are plain handles without an owner object. The checks above are EXPECTs, so this line is
  // reached even when one of them fails.
  for (OGRGeometryH g : {exactUnion, simpleUnion, difference, outline}) OGR_G_DestroyGeometry(g);
}

TEST_F(PolygonizerTest, AreasTheSimplificationWouldFlattenKeepTheirTracedEdges) {
  // Two cells at the top border (two boundaries between the same two corners, which a wide
  // tolerance draws onto one line) and one cell alone in the middle.
  const auto cells = [](int AColumn, int ARow) {
    // Two cells of 100 square metres each, which gives the 200 expected below if their traced
    // edges are kept.
    if (ARow == 0 && (AColumn == 5 || AColumn == 6)) return 2.0;
    if (ARow == 10 && AColumn == 10) return 3.0;
    return 1.0;
  };
  FGenerator->SetSplitShapes(true);
  // Wide enough to flatten the border cells, narrow enough to keep the grid's corners.
  FGenerator->SetTolerance(3);
  const std::vector<TResultShape> shapes = RunOn(Grid(cells));
  ASSERT_EQ(shapes.size(), 3u);
  double total = 0;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    const double area = OGR_G_Area(shapes[i].Geometry.Geometry);
    EXPECT_GT(area, 0.0) << shapes[i].Value;
    EXPECT_TRUE(OGR_G_IsValid(shapes[i].Geometry.Geometry)) << shapes[i].Value;
    if (shapes[i].Value == 2) {
      EXPECT_DOUBLE_EQ(area, 200.0) << "the border cells as traced";
    }
    total += area;
  }
  ExpectNoOverlaps(shapes);
  // All 400 cells have a value, so the shapes have to add up to 40,000. Together with the overlap
  // check this excludes gaps, which the sum alone could hide behind an overlap.
  EXPECT_NEAR(total, 40000.0, 1e-6) << "neighbours share their edges: no gap, no overlap";
}

TEST_F(PolygonizerTest, WithoutAnInputGridTheRunEndsWithAnEmptyLayer) {
  // The viewer has no "InputGrid" here. The run still reports its end and leaves a layer without
  // features, so waiting for OnDone works in this case too.
  Run();
  EXPECT_EQ(FDone, 1);
  EXPECT_FALSE(FGenerator->Running());
  ASSERT_NE(FViewer.GetVectorLayer("Polygons"), nullptr);
  EXPECT_EQ(FViewer.GetVectorLayer("Polygons")->FeatureCount(), 0);
}

}  // namespace
}  // namespace varnik
