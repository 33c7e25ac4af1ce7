// Topology processes on a map of two polygon layers: the object search of layer sources, the
// combinations and their checks, result links and their cycles, and the comparison with the
// progress the plain loop over every pair reports.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "maps/generators/GeneratorTasks.h"
#include "maps/generators/TopoProcesses.h"
#include "maps/gis/GisTopology.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"

namespace varnik {
namespace {

// Runs topology operations on shapes small enough to work out by hand and checks their counts,
// areas, source UIDs, errors and progress. The fixture writes two shape files, adds them to a map
// as layers and connects a process collection to that map; the tests then add operations to its
// one process. A layer search leaves its last step queued in the task pool for the main thread, so
// a test that looks at that step has to run the queue with ProcessMainThreadCalls. Expected areas
// follow from the overlaps of the fixture's squares: a1 and b1 share 25, a1 and b3 share 4, a2 and
// b2 share 25.
constexpr std::int32_t kEPSG = 31467;

// The ring runs anticlockwise from the corner (X, Y) and does not repeat its start at the end.
// AName becomes the value of the single NAME field, which the conditions of the tests select by.
TGisPolygon Square(double X, double Y, double ASize, const char* AName) {
  return {{{X, Y}, {X + ASize, Y}, {X + ASize, Y + ASize}, {X, Y + ASize}}, {std::string(AName)}};
}

// Sums the rings by the shoelace formula. Each ring counts as positive whatever its direction, so
// this fits shapes of separate parts without holes; a line there and back encloses nothing and
// gives 0.
double Area(const TGisShape& AShape) {
  double area = 0;
  for (const auto& ring : AShape.Parts) {
    double twice = 0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
      const TGisPoint& p = ring[i];
      // The modulo joins the last point to the first. A ring that repeats its start gives the same
      // area as an open one, because the extra pair of equal points adds zero.
      const TGisPoint& q = ring[(i + 1) % ring.size()];
      twice += p.X * q.Y - q.X * p.Y;
    }
    area += std::fabs(twice) / 2;
  }
  return area;
}

// Polls for about five seconds at least. The condition is called again on each try, so it may
// itself do the work that makes it true, such as running the queued main-thread calls.
template <class F>
bool Eventually(F ACondition) {
  for (int i = 0; i < 5000; ++i) {
    if (ACondition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // One more try after the last sleep, so that a change during that sleep still counts.
  return ACondition();
}

// Gives each test its own folder, map and process collection, so operations and results of one
// test are not seen by another.
class TopoProcessesTest : public TTempFolderTest {
 protected:
  TopoProcessesTest() : TTempFolderTest("topo") {
    // The classes have to be registered before CreateRoot and AddLayer below ask for them.
    RegisterCoreClassesOnce(&ProvideMapTestClasses);
    GeneratorTaskPool();  // the test's thread is the main thread
    // a1 meets b1 and b3, a2 meets b2; a3 and b4 meet nothing.
    WritePolygonShapeFile(PathOf("A.shp"), kEPSG, {{"NAME", TGisFieldKind::String, 10}},
                          {Square(0, 0, 10, "a1"), Square(20, 0, 10, "a2"), Square(100, 100, 10, "a3")});
    WritePolygonShapeFile(PathOf("B.shp"), kEPSG, {{"NAME", TGisFieldKind::String, 10}},
                          {Square(5, 5, 10, "b1"), Square(25, 5, 10, "b2"), Square(8, -2, 4, "b3"),
                           Square(200, 200, 10, "b4")});
    FMap = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    for (const char* name : {"A", "B"}) {
      TGClass_EGIS_LayerElementar& layer =
          FMap->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), name, lt_SHP);
      // The layers hold bare file names; they are found through the file root set below, which is
      // the test's folder.
      layer.NeedBasicSettings().SetSourceFile(std::string(name) + ".shp");
    }
    FMap->SetGisFileRoots(TGisFileRoots({Folder().string()}));
    FProcesses = TG_Varnik::CreateRoot<TGClass_EGIS_TopoProcesses>();
    FProcesses->ConnectMap(FMap.get());
    auto* process = static_cast<TGClass_EGIS_TopoProcess*>(
        FProcesses->AddClassToCollection(TGClass_EGIS_TopoProcess::StaticVarnikClass()));
    // A borrowed pointer: the operations belong to the process, which lives as long as FProcesses
    // does.
    FOperations = process->Operations();
  }

  // Adds a new operation on each call, even for a name already used. The reference is good until
  // the operation is removed from its collection.
  TGClass_EGIS_TopoOperation& Operation(const char* AName, TTopoOpType AType) {
    TGClass_EGIS_TopoOperation* operation = FOperations->AddOperation();
    operation->SetDisplayName(AName);
    operation->SetOperationType(AType);
    return *operation;
  }

  // The default merge mode joins all hits to one shape, which suits a first source, since that
  // must give exactly one. Pass mm_None where each hit is to be combined by itself. An empty
  // condition selects the whole layer.
  static void SetLayer(TGClass_EGIS_TSQSource& ASource, const char* ALayer, const char* ACondition,
                       TMergeMode AMerge = mm_Union) {
    ASource.SetSourceType(st_Layer);
    TGClass_EGIS_TSQLayerSource& layer = *ASource.LayerSource();
    layer.SetLayerName(ALayer);
    layer.SetSourceType(lst_Condition);
    layer.SetCondition(ACondition);
    layer.SetMergeMode(AMerge);
  }

  static void SetLink(TGClass_EGIS_TSQSource& ASource, const char* AName) {
    ASource.SetSourceType(st_ResultLink);
    ASource.LinkSource()->SetLinkName(AName);
  }

  // SourceUID and LayerName of every result.
  static std::vector<std::pair<std::string, std::string>> ResultValues(const TGClass_EGIS_TopoOperation& AOperation) {
    // A missing UID shows as "-", which keeps it apart from the "-1" of a newly made shape. A
    // missing layer name and an empty one look the same here.
    std::vector<std::pair<std::string, std::string>> values;
    for (std::int64_t uid : AOperation.ResultLayer().UIDs()) {
      const auto feature = AOperation.ResultLayer().GetShape(uid);
      values.emplace_back(feature->Values[0].value_or("-"), feature->Values[1].value_or(""));
    }
    return values;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Members are destroyed in reverse order, so the processes go before the map they are connected
  // to.
  std::unique_ptr<TGClass_EGIS_Map> FMap;
  std::unique_ptr<TGClass_EGIS_TopoProcesses> FProcesses;
  TGClass_EGIS_TopoOperations* FOperations = nullptr;
};

TEST_F(TopoProcessesTest, LayerSourcesFindTheirShapesOnce) {
  TGClass_EGIS_TopoOperation& operation = Operation("Op", tot_Union);
  EXPECT_EQ(operation.TargetMap(), FMap.get());
  TStringList names;
  operation.SourceA()->LayerSource()->GetMapLayerNames(names);
  EXPECT_EQ(LinesOf(names), (std::vector<std::string>{"A", "B"}));
  struct TCase {
    const char* Name;
    TTSQLayerSourceType Type;
    const char* Condition;
    TMergeMode Merge;
    std::int32_t Count;
    bool Merged;
  };
  const TCase cases[] = {
      {"all, merged", lst_allObjects, "", mm_Union, 1, true},
      {"all", lst_allObjects, "", mm_None, 3, false},
      {"condition", lst_Condition, "NAME = 'a2'", mm_Union, 1, false},
      {"condition OGR refuses", lst_Condition, "NAME ===", mm_None, 0, false},
      {"selection (none)", lst_activeSelection, "", mm_None, 0, false},
      {"unknown layer", lst_allObjects, "", mm_None, 0, false},
  };
  // A new operation for each case gives a source that has not been executed yet. The condition
  // case shows that mm_Union with a single hit, a2, does not count as a merged result.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_EGIS_TSQLayerSource& source = *Operation("S", tot_Union).SourceA()->LayerSource();
    source.SetLayerName(std::string(c.Name) == "unknown layer" ? "C" : "A");
    source.SetSourceType(c.Type);
    source.SetCondition(c.Condition);
    source.SetMergeMode(c.Merge);
    EXPECT_TRUE(source.ExecuteIfNeeded());
    EXPECT_EQ(source.ResultCount(), c.Count);
    EXPECT_EQ(source.HasMergedResult(), c.Merged);
    if (c.Merged) {
      // Three separate squares of 10 x 10 in one merged shape.
      EXPECT_DOUBLE_EQ(Area(*source.GetResultObject(0)), 300);
    }
    // The second call finds the work done and returns false. With the unknown layer "C" it returns
    // true again, so that source is not taken as executed.
    EXPECT_EQ(source.ExecuteIfNeeded(), std::string(c.Name) == "unknown layer") << "executed once when it has a layer";
    // Runs the end steps the search has queued before the next case starts.
    GeneratorTaskPool().ProcessMainThreadCalls();
  }
}

// Separates the two moments at which a search is finished: the results are there when
// ExecuteIfNeeded returns, while IsSearching falls only once the main thread has run the queued
// end step. Between the two the source has its results but does not yet validate.
TEST_F(TopoProcessesTest, ExecuteIfNeededReturnsWhileTheSearchsEndWaitsForTheMainThread) {
  TGClass_EGIS_TSQLayerSource& source = *Operation("Op", tot_Union).SourceA()->LayerSource();
  source.SetLayerName("B");
  int signalled = 0;
  source.OnSearchResultAvailable = [&](TGClass_EGIS_TSQLayerSource&) { ++signalled; };
  ASSERT_TRUE(source.ExecuteIfNeeded());
  EXPECT_EQ(source.ResultCount(), 1) << "the four merged";
  EXPECT_TRUE(source.Executed);
  EXPECT_EQ(signalled, 0) << "ExecuteIfNeeded clears the event";
  EXPECT_TRUE(source.IsSearching) << "its end runs on the main thread, later";
  TTG_ValidInfo info;
  EXPECT_FALSE(source.ClassIsValid(&source, info));
  EXPECT_EQ(info.ErrorNumber, kMsgDataSourcesChecked);
  // This test's thread is the main thread, so the end step cannot run by itself while the test
  // waits; each try has to run the queue.
  ASSERT_TRUE(Eventually([&] {
    GeneratorTaskPool().ProcessMainThreadCalls();
    return !source.IsSearching;
  }));
  EXPECT_TRUE(source.ClassIsValid(&source, info));

  // Without waiting, the end marks the source executed and tells the host.
  source.OnSearchResultAvailable = [&](TGClass_EGIS_TSQLayerSource&) { ++signalled; };
  // The first run removed the handler, hence the new one above. Clearing Executed lets the wait
  // below tell this run from the first.
  source.Executed = false;
  source.StartGetSourceObjects(false);
  ASSERT_TRUE(Eventually([&] {
    GeneratorTaskPool().ProcessMainThreadCalls();
    return source.Executed;
  }));
  EXPECT_EQ(signalled, 1);
  EXPECT_FALSE(source.IsSearching);
}

TEST_F(TopoProcessesTest, ALayerSourceFreedDuringItsSearchWaitsForIt) {
  for (int i = 0; i < 20; ++i) {
    TGClass_EGIS_TopoOperation& operation = Operation("Op", tot_Union);
    SetLayer(*operation.SourceA(), "B", "");
    // Even rounds wait for the search and odd rounds do not, so the operation is freed both with a
    // finished search whose end step may still be queued and with one possibly still running. The
    // queue is not run in between.
    operation.SourceA()->LayerSource()->StartGetSourceObjects(i % 2 == 0);
    operation.RemoveFromCollection();  // the search ends first; its end step runs meanwhile
  }
  EXPECT_EQ(FOperations->Count(), 0);
}

// The single shape of A is combined with each shape of B in B's order, one result a pair. For the
// union of a1 that gives 100 + 100 - 25 = 175 with b1, 200 with the distant b2, 100 + 16 - 4 = 112
// with b3 and 200 with b4.
TEST_F(TopoProcessesTest, CombinationsOfTheFirstShapeWithEverySecond) {
  struct TCase {
    const char* Name;
    TTopoOpType Type;
    const char* ConditionA;
    const char* ConditionB;
    std::vector<double> Areas;
  };
  const TCase cases[] = {
      {"union with every B", tot_Union, "NAME = 'a1'", "", {175, 200, 112, 200}},
      {"intersection", tot_Intersect, "NAME = 'a1'", "NAME IN ('b1', 'b3')", {25, 4}},
      {"difference A - B", tot_Difference, "NAME = 'a1'", "NAME = 'b1'", {75}},
      {"symmetric difference", tot_SymDifference, "NAME = 'a1'", "NAME = 'b1'", {150}},
      {"an empty intersection adds nothing", tot_Intersect, "NAME = 'a3'", "", {}},
      {"merged A", tot_Intersect, "", "NAME = 'b2'", {25}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_EGIS_TopoOperation& operation = Operation(c.Name, c.Type);
    SetLayer(*operation.SourceA(), "A", c.ConditionA);
    // Unmerged, so that each hit in B is an operand of its own; merged, the four unions would
    // become one.
    SetLayer(*operation.SourceB(), "B", c.ConditionB, mm_None);
    operation.Execute();
    std::vector<double> areas;
    // Rounded to whole units, because the vectors are compared for exact equality and the overlay
    // may leave small differences.
    for (std::int32_t i = 0; i < operation.ResultCount(); ++i) areas.push_back(std::round(Area(*operation.GetResult(i))));
    EXPECT_EQ(areas, c.Areas);
    for (const auto& [uid, layer] : ResultValues(operation)) {
      EXPECT_EQ(uid, "-1") << "a new shape has no source";
      EXPECT_EQ(layer, "");
    }
  }
}

TEST_F(TopoProcessesTest, HullAndBufferOfTheFirstShape) {
  TGClass_EGIS_TopoOperation& hull = Operation("Hull", tot_ConvexHull);
  // Both hits merge to one shape with two parts. The hull closes the gap from x = 20 down to x =
  // 10, so it covers 30 x 10.
  SetLayer(*hull.SourceA(), "A", "NAME IN ('a1', 'a2')");
  hull.Execute();
  ASSERT_EQ(hull.ResultCount(), 1);
  EXPECT_DOUBLE_EQ(Area(*hull.GetResult(0)), 300) << "the hull of the two merged squares";

  TGClass_EGIS_TopoOperation& buffer = Operation("Buffer", tot_Buffer);
  SetLayer(*buffer.SourceA(), "A", "NAME = 'a1'");
  buffer.Params()->BufferOptions()->SetDistance(2);
  buffer.Execute();
  ASSERT_EQ(buffer.ResultCount(), 1);
  // 100 + 4 sides of 10 x 2 + the rounded corners (a circle of radius 2, 32 segments).
  EXPECT_NEAR(Area(*buffer.GetResult(0)), 180 + 3.1214 * 4, 0.05);
}

// With no shape or with several from the first source, Execute raises an error that names the
// operation in brackets and leaves no results behind.
TEST_F(TopoProcessesTest, TheFirstSourceMustGiveOneShape) {
  struct TCase {
    const char* Name;
    TTopoOpType Type;
    const char* Condition;
    TMergeMode Merge;
    bool FirstIsLink;
    std::uint16_t Error;
  };
  const TCase cases[] = {
      {"no results", tot_Union, "NAME = 'zz'", mm_Union, false, kMsgTopoFirstSourceNoResults},
      {"three, not merged", tot_Union, "", mm_None, false, kMsgTopoFirstSourceMultipleResults},
      {"hull of nothing", tot_ConvexHull, "NAME = 'zz'", mm_Union, false, kMsgTopoFirstSourceNoResults},
      {"hull of a link reads its layer definition", tot_ConvexHull, "", mm_Union, true, kMsgTopoFirstSourceNoResults},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_EGIS_TopoOperation& operation = Operation("Op", c.Type);
    SetLayer(*operation.SourceA(), c.FirstIsLink ? "" : "A", c.Condition, c.Merge);
    // The layer definition with its empty name stays in place behind the link. The hull reads that
    // definition and fails on it; a union with a link to no operation would end without an error,
    // as the next test shows.
    if (c.FirstIsLink) SetLink(*operation.SourceA(), "Other");
    SetLayer(*operation.SourceB(), "B", "");
    const EVarnikError error = RaisedError([&] { operation.Execute(); });
    EXPECT_EQ(error.GDError(), c.Error);
    EXPECT_NE(error.Message().find("[Op]"), std::string::npos) << error.Message();
    EXPECT_EQ(operation.ResultCount(), 0);
  }
}

TEST_F(TopoProcessesTest, ResultLinksChainOperationsAndRefuseCycles) {
  TGClass_EGIS_TopoOperation& merged = Operation("Merged", tot_Union);
  SetLayer(*merged.SourceA(), "A", "NAME = 'a1'");
  SetLayer(*merged.SourceB(), "B", "NAME = 'b1'");
  TGClass_EGIS_TopoOperation& cut = Operation("Cut", tot_Difference);
  SetLink(*cut.SourceA(), "Merged");
  SetLayer(*cut.SourceB(), "B", "NAME IN ('b1', 'b2')", mm_None);
  // Only Cut is executed here: following the link runs Merged, whose area of 175 is then cut by b1
  // and b2 in turn.
  cut.Execute();
  ASSERT_EQ(cut.ResultCount(), 2);
  EXPECT_DOUBLE_EQ(Area(*cut.GetResult(0)), 75) << "a1 and b1 less b1";
  EXPECT_DOUBLE_EQ(Area(*cut.GetResult(1)), 175) << "less the distant b2";

  TGClass_EGIS_TopoOperation& missing = Operation("Missing", tot_Union);
  SetLink(*missing.SourceA(), "Nobody");
  missing.Execute();
  EXPECT_EQ(missing.ResultCount(), 0) << "a link to no operation gives no shape";

  TGClass_EGIS_TopoOperation& x = Operation("X", tot_Union);
  TGClass_EGIS_TopoOperation& y = Operation("Y", tot_Union);
  SetLink(*x.SourceA(), "Y");
  SetLink(*y.SourceA(), "X");
  // X asks Y for its shape and Y asks X again, which is refused with an error instead of recursing
  // without end.
  const EVarnikError error = RaisedError([&] { x.Execute(); });
  EXPECT_EQ(error.GDError(), kMsgTopoResultLinkCycle);
  EXPECT_NE(error.Message().find("[X]"), std::string::npos) << error.Message();
  // Broken up, X runs again; Y (no second source) reports under its own name.
  SetLink(*y.SourceA(), "Merged");
  // X passes the cycle check this time, so the refused run has left no mark on it.
  const EVarnikError linked = RaisedError([&] { x.Execute(); });
  EXPECT_EQ(linked.GDError(), kMsgTopoFirstSourceNoResults);
  EXPECT_NE(linked.Message().find("[Y]"), std::string::npos) << linked.Message();
}

// UIDs count from 0 in file order, so a3 is 2 and b4 is 3. The shape b3 appears in no list: a1
// stops at its first partner b1, so b3 is not a match result, yet it does meet a1 and therefore is
// not B only either.
TEST_F(TopoProcessesTest, ComparesAddCopiesOfTheSourceShapes) {
  struct TCase {
    TLayerCompareType Type;
    std::vector<std::pair<std::string, std::string>> Results;  // SourceUID, LayerName
  };
  const TCase cases[] = {
      {lct_Match, {{"0", "A"}, {"0", "B"}, {"1", "A"}, {"1", "B"}}},  // a1 with b1 only, a2 with b2
      {lct_MatchAOnly, {{"2", "A"}}},
      {lct_MatchBOnly, {{"3", "B"}}},
      {lct_NoMatch, {{"2", "A"}, {"3", "B"}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    TGClass_EGIS_TopoOperation& operation = Operation("Compare", tot_Compare);
    SetLayer(*operation.SourceA(), "A", "", mm_None);
    SetLayer(*operation.SourceB(), "B", "", mm_None);
    operation.Params()->CompareOptions()->SetCompareType(c.Type);
    operation.Execute();
    EXPECT_EQ(ResultValues(operation), c.Results);
    // A link as a source does nothing and keeps the results.
    SetLink(*operation.SourceB(), "Compare");
    operation.Execute();
    EXPECT_EQ(ResultValues(operation), c.Results);
  }
}

// Progress counts the pairs tested, and a shape of A stops at its first hit. a1 takes 1 pair, a2
// takes 2 and a3 all 4, so 7 of 12 pairs are counted and the last value is 7 * 100 / 12 = 58, not
// 100.
TEST_F(TopoProcessesTest, TheProgressOfAMatchIsThatOfTheLoopOverEveryPair) {
  TGClass_EGIS_TopoOperation& operation = Operation("Compare", tot_Compare);
  SetLayer(*operation.SourceA(), "A", "", mm_None);
  SetLayer(*operation.SourceB(), "B", "", mm_None);
  std::vector<std::int32_t> reported;
  operation.OnProgress = [&](TGClass_EGIS_TopoOperation&, std::int32_t AValue) { reported.push_back(AValue); };
  operation.Execute();

  // The loop itself, on the same 3 x 4 shapes.
  TGClass_EGIS_TSQLayerSource& a = *operation.SourceA()->LayerSource();
  TGClass_EGIS_TSQLayerSource& b = *operation.SourceB()->LayerSource();
  std::vector<std::int32_t> expected;
  std::int64_t k = 0;
  std::int32_t last = 0;
  const std::int64_t total = std::int64_t{a.ResultCount()} * b.ResultCount();
  ASSERT_EQ(total, 12);
  for (std::int32_t i = 0; i < a.ResultCount(); ++i)
    for (std::int32_t j = 0; j < b.ResultCount(); ++j) {
      ++k;
      const bool hit = GisShapesIntersect(*a.GetResultObject(i), *b.GetResultObject(j));
      const auto percent = static_cast<std::int32_t>(k * 100 / total);
      // A percentage is reported when it changes. Starting from 0 means that 0 itself is never
      // reported.
      if (percent != last) {
        expected.push_back(percent);
        last = percent;
      }
      if (hit) break;
    }
  EXPECT_EQ(reported, expected);
  EXPECT_EQ(reported, (std::vector<std::int32_t>{8, 16, 25, 33, 41, 50, 58}));
  EXPECT_EQ(operation.Progress(), 58);
}

TEST_F(TopoProcessesTest, PreviewsCombineAandBOrShapeC) {
  const TGisShape a = TGisShape{TGisGeometryKind::Polygon, {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}}, {0}};
  const TGisShape b = TGisShape{TGisGeometryKind::Polygon, {{{5, 5}, {15, 5}, {15, 15}, {5, 15}, {5, 5}}}, {0}};
  const TGisShape c = TGisShape{TGisGeometryKind::Line, {{{0, 0}, {10, 0}}}, {}};
  struct TCase {
    TTopoOpType Type;
    double Area;
  };
  const TCase cases[] = {{tot_Union, 175},       {tot_Intersect, 25}, {tot_Difference, 75},
                         {tot_SymDifference, 150}, {tot_Compare, 25},   {tot_ConvexHull, 0}};
  // A preview works on the shapes handed in and needs no sources. A and B overlap in 25, which is
  // also what a comparison shows; hull and buffer take C instead. The area of the hull's row is
  // not compared.
  for (const TCase& cs : cases) {
    SCOPED_TRACE(static_cast<int>(cs.Type));
    TGClass_EGIS_TopoOperation& operation = Operation("P", cs.Type);
    const auto shape = operation.CalculatePreview(a, b, c);
    if (cs.Type == tot_ConvexHull) {
      ASSERT_TRUE(shape);
      EXPECT_EQ(shape->Kind, TGisGeometryKind::Line) << "the hull of a line is the line";
    } else {
      ASSERT_TRUE(shape);
      EXPECT_DOUBLE_EQ(Area(*shape), cs.Area);
    }
  }
  // No distance is set, so a new operation's own value applies: 10 x 2 along the line plus two
  // half circles of radius 1.
  const auto buffer = Operation("B", tot_Buffer).CalculatePreview(a, b, c);
  ASSERT_TRUE(buffer);
  EXPECT_NEAR(Area(*buffer), 20 + 3.1214, 0.05) << "the buffer of C at 1";
}

// The switch lives in the collection, not in the operation. An operation without a collection has
// nowhere to keep it, so setting it there has no effect and reading it gives false.
TEST_F(TopoProcessesTest, RealDataPreviewIsTheCollectionsPreviewType) {
  TGClass_EGIS_TopoOperation& operation = Operation("Op", tot_Union);
  EXPECT_FALSE(operation.RealDataPreview());
  operation.SetRealDataPreview(true);
  EXPECT_EQ(FProcesses->PreviewType, pt_RealData);
  EXPECT_TRUE(operation.RealDataPreview());
  auto alone = TG_Varnik::CreateRoot<TGClass_EGIS_TopoOperation>();
  alone->SetRealDataPreview(true);
  EXPECT_FALSE(alone->RealDataPreview()) << "without a collection";
  EXPECT_EQ(alone->TargetMap(), nullptr);
}

}  // namespace
}  // namespace varnik
