// The contour-line generator: the proposed interval and base, the hints, the rounding of line
// values, lines at base + k × interval on a plane, none through cells without value, the bound
// on the number of levels, and the saved shape file keeping the values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "maps/generators/ContourLineGenerator.h"
#include "maps/gis/GisFileAccess.h"
#include "maps/gis/GisViewer.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// Contours synthetic grids whose value depends on x alone, so a line of level z has to run along x
// = z (at scale 1) and can be checked point by point without reference data. A run is
// asynchronous: Execute starts it, and the test thread must process main-thread calls until the
// generator stops running. The grid enters through the viewer or as the source layer, and the
// lines are read back from the viewer's layer "ContourLines". The rounding and the proposed
// interval are tested as free functions, without a run.
constexpr std::int32_t kEPSG = 31467;

// 20 × 20 cells of 10 m over (0, 0) - (200, 200), each cell its centre's x; AHole leaves cells
// 8-11 of both directions without value.
std::unique_ptr<TGisRasterLayer> PlaneGrid(bool AHole = false, double AScale = 1) {
  auto grid = TGisRasterLayer::CreateMemory("InputGrid", kEPSG, {0, 0, 200, 200, true}, 20, 20, -9999);
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 20; ++column) {
      // Columns and rows 8 to 11 span 80 to 120 in both directions, the square that the test on
      // missing values keeps free of lines.
      const bool hole = AHole && column >= 8 && column <= 11 && row >= 8 && row <= 11;
      // The scale is kept off -9999: a scaled marker would be an ordinary, very low value. At
      // scale 1 the values run from 5 to 195.
      grid->SetCellValue(column, row, hole ? -9999 : (10 * column + 5) * AScale);
    }
  return grid;
}

class ContourLineGeneratorTest : public TTempFolderTest {
 protected:
  ContourLineGeneratorTest() : TTempFolderTest("contour") {
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();
    FViewer.SetEPSGCode(kEPSG);
    FGenerator->SetPreviewGIS(&FViewer);
    FGenerator->OnDone = [this](TGClass_EGIS_GeneratorAbstract&) { ++FDone; };
  }

  void Run() {
    // The run needs this thread to process its calls before it can end. The loop has no time
    // limit, so a run that never finishes hangs the test instead of failing it.
    FGenerator->Execute();
    while (FGenerator->Running()) GeneratorTaskPool().ProcessMainThreadCalls();
  }

  struct TLine {
    std::vector<TGisPoint> Points;
    TGisValue Value;
  };
  std::vector<TLine> Lines() const {
    std::vector<TLine> lines;
    const TGisVectorLayer* layer = FViewer.GetVectorLayer("ContourLines");
    // A missing layer looks the same as a layer without lines. Tests that only loop over the
    // result must first assert that it is not empty.
    if (layer == nullptr) return lines;
    layer->ForEachFeature(TGisExtent{}, 0, [&](const TGisFeature& AFeature) {
      TLine line;
      // All parts of a shape go into one point list. That is enough for checks on single points,
      // but neighbouring points may belong to different parts, so don't read segments from it.
      for (const auto& part : AFeature.Shape.Parts) line.Points.insert(line.Points.end(), part.begin(), part.end());
      // Only the first field is kept. The value is optional text, so callers convert it to a
      // number themselves.
      if (!AFeature.Values.empty()) line.Value = AFeature.Values[0];
      lines.push_back(line);
      return true;
    });
    return lines;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TVarnik_GisViewerWnd FViewer;
  std::unique_ptr<TGClass_EGIS_ContourLine> FGenerator = TG_Varnik::CreateRoot<TGClass_EGIS_ContourLine>();
  int FDone = 0;
};

TEST(ContourIntervalTest, TheProposalIsTheLargestRoundStepNotAboveATenth) {
  struct TCase {
    double Min;
    double Max;
    double Interval;
    double Base;
  };
  // Steps are 1, 2 or 5 times a power of ten, and the base is the largest multiple of the step not
  // above the minimum. For 3 to 47 a tenth is 4.4, which gives step 2 and base 2. For -7 to 30 it
  // is 3.7, again step 2, and the base goes down to -8, not towards zero to -6. An empty or
  // undefined range gives 0 for both.
  const TCase cases[] = {
      {0, 100, 10, 0},      {3, 47, 2, 2},         {-7, 30, 2, -8},   {0, 0.06, 0.005, 0},
      {120, 180, 5, 120},   {0, 99.9, 5, 0},       {5, 5, 0, 0},      {NAN, NAN, 0, 0},
      {-1000, -10, 50, -1000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Min << " - " << c.Max);
    // Both start at -1, so an expected 0 proves that the call wrote it.
    double interval = -1;
    double base = -1;
    ProposeContourInterval(c.Min, c.Max, interval, base);
    EXPECT_DOUBLE_EQ(interval, c.Interval);
    EXPECT_DOUBLE_EQ(base, c.Base);
  }
}

TEST(ContourIntervalTest, LineValuesRoundHalfToEven) {
  struct TCase {
    double Value;
    std::int32_t Decimals;
    double Expected;
  };
  // 1.25 and 12.375 are exact in binary, so these are true halves: 12.5 tenths go to 12 and give
  // 1.2, while 1237.5 hundredths go to 1238 and give 12.38.
  const TCase cases[] = {
      {2.5, 0, 2}, {3.5, 0, 4}, {-2.5, 0, -2}, {7.7, 0, 8}, {1.25, 1, 1.2}, {12.375, 2, 12.38},
      {1234.5678, 21, 1234.5678},  // above 20 places: unrounded
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.Value << " to " << c.Decimals);
    EXPECT_DOUBLE_EQ(RoundContourValue(c.Value, c.Decimals), c.Expected);
  }
}

TEST_F(ContourLineGeneratorTest, TheHints) {
  struct TCase {
    double Interval;
    std::string Hint;
  };
  // The last case leaves a valid interval of 0.5 behind, which the run below depends on.
  const TCase cases[] = {{0, "Please specify a line spacing > 0."}, {-1, "Please specify a line spacing > 0."}, {0.5, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Interval);
    FGenerator->SetInterval(c.Interval);
    EXPECT_EQ(FGenerator->CanExecuteHint(), c.Hint);
  }
  FViewer.AddLayer(PlaneGrid());
  // The run cannot finish until main-thread calls are processed, so the generator is still running
  // for the next two checks.
  FGenerator->Execute();
  EXPECT_EQ(FGenerator->CanExecuteHint(), "The process is already running.");
  FGenerator->Execute();  // ignored
  while (FGenerator->Running()) GeneratorTaskPool().ProcessMainThreadCalls();
  // One completion for two calls of Execute: the second one neither started nor queued a run.
  EXPECT_EQ(FDone, 1);
}

TEST_F(ContourLineGeneratorTest, ANewGeneratorProposesALoadedOneKeepsItsValues) {
  const auto grid = PlaneGrid();
  FGenerator->SetSourceLayer(grid.get());
  FGenerator->CalculateInterval();
  // The largest round step not above 19 is 10, and its largest multiple not above the minimum of 5
  // is 0.
  EXPECT_DOUBLE_EQ(FGenerator->Interval(), 10);  // (195 - 5) / 10 = 19
  EXPECT_DOUBLE_EQ(FGenerator->Base(), 0);
  FGenerator->MapPreview_InitByLayer(nullptr);
  EXPECT_DOUBLE_EQ(FGenerator->Interval(), 10) << "a new one proposes again on binding";
}

TEST_F(ContourLineGeneratorTest, LinesLieAtBasePlusMultiplesOfTheInterval) {
  FViewer.AddLayer(PlaneGrid());
  FGenerator->SetBase(5);
  FGenerator->SetInterval(25);
  Run();
  EXPECT_EQ(FGenerator->GetFinishedMessage(), "");
  const std::vector<TLine> lines = Lines();
  std::set<double> levels;
  for (const TLine& line : lines) {
    ASSERT_TRUE(line.Value.has_value());
    const double level = std::stod(*line.Value);
    levels.insert(level);
    // Values grow linearly with x between cell centres, so linear interpolation puts a level
    // exactly at its own x.
    for (const TGisPoint& point : line.Points) EXPECT_NEAR(point.X, level, 1e-6) << "z = x";
  }
  for (const double level : levels) EXPECT_DOUBLE_EQ(std::fmod(level - 5, 25), 0) << level;
  // The levels within 5 to 195 are 5, 30 and so on up to 180. Level 5 equals the grid's minimum,
  // on the outermost centres, so a line there is neither demanded nor forbidden.
  for (const double level : {30, 55, 80, 105, 130, 155, 180}) EXPECT_EQ(levels.count(level), 1u) << level;
  const TGisVectorLayer* layer = FViewer.GetVectorLayer("ContourLines");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->Params().Value("Labels.Field"), "LINEVALUE");
  EXPECT_TRUE(FGenerator->CanSaveData());

  FGenerator->SaveData(0, PathOf("lines.shp"));
  auto saved = TGisVectorLayer::Open(TGisFileRoots({Folder().string()}), PathOf("lines.shp"));
  ASSERT_NE(saved, nullptr);
  std::set<double> savedLevels;
  saved->ForEachFeature(TGisExtent{}, 0, [&](const TGisFeature& AFeature) {
    if (!AFeature.Values.empty() && AFeature.Values[0]) savedLevels.insert(std::stod(*AFeature.Values[0]));
    return true;
  });
  EXPECT_EQ(savedLevels, levels) << "the width-0 field keeps its values in the shape file";
}

TEST_F(ContourLineGeneratorTest, NoLineRunsThroughCellsWithoutValue) {
  FViewer.AddLayer(PlaneGrid(true));
  FGenerator->SetBase(0);
  // With this spacing the levels 90, 100 and 110 would cross the hole if its cells were taken as
  // ordinary ones.
  FGenerator->SetInterval(10);
  Run();
  const std::vector<TLine> lines = Lines();
  ASSERT_FALSE(lines.empty());
  // The comparison is strict: lines may touch the hole's border at 80 or 120 but not enter it.
  for (const TLine& line : lines)
    for (const TGisPoint& point : line.Points)
      EXPECT_FALSE(point.X > 80 && point.X < 120 && point.Y > 80 && point.Y < 120) << point.X << "," << point.Y;
}

TEST_F(ContourLineGeneratorTest, DecimalsZeroRoundsHalvesToEven) {
  FViewer.AddLayer(PlaneGrid(false, 0.05));  // 0.25 to 9.75
  FGenerator->SetBase(0.5);
  FGenerator->SetInterval(1);
  FGenerator->SetDecimals(0);
  Run();
  std::set<double> values;
  for (const TLine& line : Lines()) values.insert(std::stod(*line.Value));
  EXPECT_TRUE(values.count(2) && values.count(4)) << "2.5 gives 2, 3.5 gives 4";
  // Levels lie at 0.5, 1.5, 2.5 and so on, so rounding halves to even yields even numbers only. A
  // 3 would mean that 2.5 was rounded up, a 2.5 that the decimals were ignored.
  EXPECT_FALSE(values.count(3) || values.count(2.5));
}

TEST_F(ContourLineGeneratorTest, WithoutTheAttributeFieldLinesCarryAnEmptyField) {
  FViewer.AddLayer(PlaneGrid());
  FGenerator->SetInterval(50);
  FGenerator->SetUseAttributeField(false);
  FGenerator->SetAttributeField("HOEHE");
  Run();
  const TGisVectorLayer* layer = FViewer.GetVectorLayer("ContourLines");
  ASSERT_NE(layer, nullptr);
  // The field is created under the chosen name even when it is not filled, so the layer keeps the
  // same structure; only the values and the label setting stay empty.
  EXPECT_GE(layer->FieldIndex("HOEHE"), 0);
  const std::vector<TLine> lines = Lines();
  ASSERT_FALSE(lines.empty());
  for (const TLine& line : lines) EXPECT_FALSE(line.Value.has_value());
  EXPECT_EQ(layer->Params().Value("Labels.Field"), "");
}

TEST_F(ContourLineGeneratorTest, TooManyLevelsEndTheRunAsAFailure) {
  FViewer.AddLayer(PlaneGrid());
  // A range of 190 at this spacing means about 190 thousand million levels, far beyond the bound.
  FGenerator->SetInterval(1e-9);
  Run();
  EXPECT_FALSE(FGenerator->Running());
  EXPECT_EQ(FGenerator->GetFinishedMessage(), "The line spacing 1e-09 gives more than 100000 contour lines.");
  EXPECT_EQ(FViewer.GetVectorLayer("ContourLines"), nullptr) << "the partial layer is removed";
  // A failed run reports completion just like a successful one; the finished message is what tells
  // them apart.
  EXPECT_EQ(FDone, 1);
}

TEST_F(ContourLineGeneratorTest, WithoutAnInputGridTheRunEndsWithAnEmptyLayer) {
  FGenerator->SetInterval(5);
  Run();
  EXPECT_EQ(FDone, 1);
  const TGisVectorLayer* layer = FViewer.GetVectorLayer("ContourLines");
  // A missing grid is not a failure: the layer exists and is empty, while a failed run leaves no
  // layer.
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->FeatureCount(), 0);
  TFileSuggestions suggestions;
  FGenerator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  // Without a source there is no file name to put in front, so only the suffix remains.
  EXPECT_EQ(suggestions[0]->FileName(), "_contour");
  EXPECT_EQ(suggestions[0]->FileFilter(), "Shape (*.shp;)|*.shp");
  EXPECT_EQ(FGenerator->GetSaveDataDescription(), "Save lines...");
}

}  // namespace
}  // namespace varnik
