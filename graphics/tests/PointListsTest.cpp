// Point lists and curves: smoothing with breaks and wrap-around, values on measured curves,
// insertion indices, extents, ungenerate text, clipping, display names and stored bytes.
#include "graphics/styles/PointLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

using Points = std::vector<TPoint32>;

// Fixture of the tests that follow: List turns plain nodes into a point list and Curve smooths
// such a list. A test states its input and its expected points as literals, and reads the result
// back through PagePoints, CurveNodes or a recording device.
class PointListsTest : public TCoreClassesTest {
 protected:
  PointListsTest() : TCoreClassesTest(&ProvidePointListClasses) {}

  // Only X, Y and the break flag are carried over. The real-world coordinates RX and RY of the new
  // points stay 0, and a test that needs them sets them afterwards through PointAt.
  std::unique_ptr<TGClass_PolyPoints> List(const std::vector<TCurveNode>& nodes) {
    auto list = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
    for (const TCurveNode& n : nodes) list->AddSimplePoint(n.X, n.Y, n.Unstetig);
    return list;
  }

  // The check is an EXPECT because a fatal assertion cannot stand in a function that returns a
  // value. A refused curve is therefore reported here, and the caller goes on with whatever points
  // were written.
  Points Curve(const std::vector<TCurveNode>& nodes, bool closed, std::int32_t quality,
               TVarnikPolyCurveType type = tgpdt_spline) {
    Points result;
    EXPECT_TRUE(List(nodes)->Spline_NeedPoly(closed, quality, result, type));
    return result;
  }
};

// A collection of point lists, the destination of clipping.
class TPartList : public TG_Varnik {
 public:
  // Makes the point list the member class of the collection, so that the clipping test can read
  // each part back with MemberAs<TGClass_PolyPoints>.
  void InitProperties() override { LoadClassCollection(TGClass_PolyPoints::StaticVarnikClass()); }
};

TEST_F(PointListsTest, CurvesAsWritten) {
  const struct {
    const char* Name;
    std::vector<TCurveNode> Nodes;
    bool Closed;
    // Samples per segment. Three nodes have two segments, so quality 2 gives 2 * 2 + 1 = 5 points
    // and quality 4 gives 9.
    std::int32_t Quality;
    // A bezier segment from 0 to 100 has the control values 0, 25, 75 and 100. A quarter of the
    // way along, it stands at 10.55 + 10.55 + 1.56 = 22.66, which is stored as 23; three quarters
    // along, the mirrored value is 77.
    TVarnikPolyCurveType Type;
    // The whole point list in order. A straight two-node part adds just its end point, so (200, 0)
    // appears once, while the part after the break at (300, 0) begins with that point again and it
    // appears twice.
    Points Expected;
  } cases[] = {
      // y at V = 1.5: 50 + ((0.125 - 0.5) * -300) / 6 = 68.75.
      {"spline samples", {{0, 0}, {100, 100}, {200, 0}}, false, 2, tgpdt_spline,
       {{0, 0}, {50, 69}, {100, 100}, {150, 69}, {200, 0}}},
      // Collinear nodes: every tangent (1, 0), handles a quarter of the chord.
      {"bezier on a line", {{0, 0}, {100, 0}, {200, 0}}, false, 4, tgpdt_bezier,
       {{0, 0}, {23, 0}, {50, 0}, {77, 0}, {100, 0}, {123, 0}, {150, 0}, {177, 0}, {200, 0}}},
      // A part of two nodes between two breaks is one straight segment; the break node
      // starts the next part.
      {"two-node part", {{0, 0}, {100, 100}, {200, 0, true}, {300, 0, true}, {400, 100}, {500, 0}}, false, 2,
       tgpdt_spline,
       {{0, 0}, {50, 69}, {100, 100}, {150, 69}, {200, 0}, {300, 0},
        {300, 0}, {350, 69}, {400, 100}, {450, 69}, {500, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Curve(c.Nodes, c.Closed, c.Quality, c.Type), c.Expected) << c.Name;
}

TEST_F(PointListsTest, SplineSampleCountsBreaksAndWrapAround) {
  // (N - 1) * q + 1 samples, through every node, the last exactly on the last node.
  const std::vector<TCurveNode> open{{0, 0}, {100, 100}, {200, 0}, {300, 100}};
  // Four nodes at quality 10 give 3 * 10 + 1 = 31 samples, and node k lies at sample k * 10.
  const Points openCurve = Curve(open, false, 10);
  ASSERT_EQ(openCurve.size(), 31u);
  for (std::size_t k = 0; k < open.size(); ++k) {
    EXPECT_EQ(openCurve[k * 10], (TPoint32{open[k].X, open[k].Y})) << k;
  }

  // Closed: three copies at each end, the first 3q and last 2q samples dropped, so the curve
  // starts and ends on the first node.
  const std::vector<TCurveNode> square{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  // Three extra nodes at each end make ten nodes and 9 * 4 + 1 = 37 samples. Without the first 12
  // and the last 8, 17 remain: four segments of four samples and the closing point.
  const Points closed = Curve(square, true, 4);
  ASSERT_EQ(closed.size(), 17u);
  for (std::size_t k = 0; k <= square.size(); ++k) {
    // The remainder brings k = 4 back to node 0, so the last sample is checked against the first
    // node.
    const TCurveNode& node = square[k % square.size()];
    EXPECT_EQ(closed[k * 4], (TPoint32{node.X, node.Y})) << k;
  }
  // Without a corner: the samples beside the first node lie on either side of it.
  EXPECT_GT(closed[1].x, 0);
  // Sample 15 is the last before the closing point, on the way from (0, 100) back to (0, 0), where
  // a rounded curve bulges past the side at x = 0.
  EXPECT_LT(closed[15].x, 0);

  // A discontinuous first node: no wrap-around, the curve returns to it with a corner.
  std::vector<TCurveNode> broken = square;
  broken[0].Unstetig = true;
  const Points returning = Curve(broken, true, 4);
  EXPECT_EQ(returning.front(), (TPoint32{0, 0}));
  EXPECT_EQ(returning.back(), (TPoint32{0, 0}));
  // The curve comes down from (0, 100), and without wrap-around its last sample before the corner
  // must not overshoot below the first node.
  EXPECT_GE(returning[returning.size() - 2].y, 0);

  // A discontinuous node in the middle splits the curve into the curves of both parts.
  const std::vector<TCurveNode> split{{0, 0}, {100, 100}, {200, 0, true}, {300, 100}, {400, 0}};
  // The break node (200, 0) ends the first part and starts the second, so it appears twice in the
  // joined points.
  Points expected = Curve({{0, 0}, {100, 100}, {200, 0}}, false, 4);
  const Points second = Curve({{200, 0}, {300, 100}, {400, 0}}, false, 4);
  expected.insert(expected.end(), second.begin(), second.end());
  EXPECT_EQ(Curve(split, false, 4), expected);
}

TEST_F(PointListsTest, BezierSkipsDuplicatesAndTwoNodesMakeNoCurve) {
  // Two segments at quality 8 would give 17 samples, but whole-number points between x = 0 and x =
  // 4 leave far fewer distinct places, so neighbouring samples coincide and have to be dropped.
  const Points dense = Curve({{0, 0}, {2, 0}, {4, 0}}, false, 8, tgpdt_bezier);
  EXPECT_EQ(dense.front(), (TPoint32{0, 0}));
  EXPECT_EQ(dense.back(), (TPoint32{4, 0}));
  EXPECT_LT(dense.size(), 17u);
  for (std::size_t i = 1; i < dense.size(); ++i) EXPECT_NE(dense[i], dense[i - 1]) << i;

  auto two = List({{0, 0}, {100, 50}});
  Points none;
  // With false the output stays empty, so a caller must look at the result before it uses the
  // points.
  EXPECT_FALSE(two->Spline_NeedPoly(false, 10, none, tgpdt_spline));
  EXPECT_TRUE(none.empty());
  // The list itself is drawn instead; other curve types draw nothing.
  TRecordingContext dc;
  const TWO_System world = TWO_System::CreatePage(1000, 1000);
  two->DrawExt(dc, world, tgpdt_spline, false, 10);
  two->DrawExt(dc, world, static_cast<TVarnikPolyCurveType>(3), false, 10);
  const std::vector<TFigure> figures = dc.Figures();
  // Two draw calls, one figure: the spline request falls back to the polyline, and the request
  // with the other type adds nothing.
  ASSERT_EQ(figures.size(), 1u);
  EXPECT_EQ(figures[0].Kind, TFigureKind::Polyline);
  // The expected points go through the same world transform as the drawing, so the check does not
  // depend on the scale of the page.
  EXPECT_EQ(figures[0].Points, (Points{{world.ConWX(0), world.ConWY(0)}, {world.ConWX(100), world.ConWY(50)}}));
}

// GetValueY looks up a y for a given x and GetValueX an x for a given y. Outside the measured
// range, for an empty list and for an unknown interpolation both answer 0, which a caller cannot
// tell from a measured 0.
TEST_F(PointListsTest, ValuesOnMeasuredCurves) {
  const struct {
    const char* Name;
    std::vector<TCurveNode> Values;
    bool AlongY;  // GetValueX
    double Sought;
    // Interpol selects the curve: 0 is linear, 1 the spline and 2 the bezier; the case with 3
    // gives 0.
    std::int32_t Interpol, Quality;
    // In the second segment, x = 15 is halfway from (10, 100) to (20, 300), hence 200. Along y, 15
    // is halfway from (200, 10) to (50, 20), hence x = 125; there the x values need not rise.
    double Expected;
  } cases[] = {
      {"linear", {{0, 0}, {10, 100}, {20, 300}}, false, 5, 0, 0, 50},
      {"second segment", {{0, 0}, {10, 100}, {20, 300}}, false, 15, 0, 0, 200},
      {"last node", {{0, 0}, {10, 100}, {20, 300}}, false, 20, 0, 0, 300},
      {"beyond the last", {{0, 0}, {10, 100}, {20, 300}}, false, 21, 0, 0, 0},
      {"before the first", {{0, 0}, {10, 100}, {20, 300}}, false, -1, 0, 0, 0},
      {"scaled by the quality", {{0, 0}, {100, 1000}, {200, 3000}}, false, 0.5, 0, 1, 5},
      {"spline", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, false, 15, 1, 0, 15},
      {"bezier", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}, false, 15, 2, 0, 15},
      {"other type", {{0, 0}, {10, 10}, {20, 20}}, false, 15, 3, 0, 0},
      {"along y", {{100, 0}, {200, 10}, {50, 20}}, true, 15, 0, 0, 125},
      {"empty", {}, false, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    auto values = List(c.Values);
    const double found = c.AlongY ? TGClass_PolyPoints::GetValueX(c.Sought, *values, c.Interpol, c.Quality, 10)
                                  : TGClass_PolyPoints::GetValueY(c.Sought, *values, c.Interpol, c.Quality, 10);
    EXPECT_DOUBLE_EQ(found, c.Expected) << c.Name;
  }
}

TEST_F(PointListsTest, EqualAbscissaeAreSeparatedInPlaceOnce) {
  auto values = List({{0, 0}, {10, 10}, {10, 20}, {20, 30}});
  // The lookup changes its argument: the second point at x = 10 moves to 11, which gives the
  // segment a width. Then 10.5 is halfway between (10, 10) and (11, 20), so the value is 15.
  EXPECT_DOUBLE_EQ(TGClass_PolyPoints::GetValueY(10.5, *values, 0, 0, 10), 15);
  EXPECT_EQ(values->PagePoints(), (Points{{0, 0}, {10, 10}, {11, 20}, {20, 30}}));
  // The points are already apart now, so a repeated lookup must move nothing; otherwise the curve
  // would drift with each query.
  EXPECT_DOUBLE_EQ(TGClass_PolyPoints::GetValueY(10.5, *values, 0, 0, 10), 15);
  EXPECT_EQ(values->PagePoints(), (Points{{0, 0}, {10, 10}, {11, 20}, {20, 30}}));
}

// Refilling a list keeps no trace of what it held: fewer, then more points than before, each
// a simple continuous point like a new one.
TEST_F(PointListsTest, AssignedPointsReplaceTheListAsNewSimplePoints) {
  // The old content has breaks and a real-world coordinate, so a point object that is reused
  // without being reset would show up below.
  auto list = List({{1, 1, true}, {2, 2}, {3, 3, true}});
  list->PointAt(1)->SetRX(7.5);
  // The same list is refilled in turn, from three points to two, then four, then none, so that it
  // both shrinks and grows.
  for (const Points& points : {Points{{10, 20}, {30, 40}}, Points{{5, 6}, {7, 8}, {9, 10}, {11, 12}}, Points{}}) {
    list->AssignSimplePoints(points);
    std::vector<TCurveNode> expected;
    for (const TPoint32& p : points) expected.push_back({p.x, p.y, false});
    const std::vector<TCurveNode> nodes = list->CurveNodes();
    // Fatal, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      EXPECT_EQ(std::make_tuple(nodes[i].X, nodes[i].Y, nodes[i].Unstetig),
                std::make_tuple(expected[i].X, expected[i].Y, false));
      EXPECT_EQ(list->PointAt(static_cast<std::int32_t>(i))->RX(), 0);
    }
  }
}

TEST_F(PointListsTest, InsertionIndexAndExtent) {
  auto list = List({{0, 0}, {100, 0}, {200, 0}});
  const struct {
    std::int32_t X, Y, Expected;
  } cases[] = {
      {150, 10, 2},   // beside the second segment: its end index
      {50, -10, 1},   // beside the first
      {-50, 10, 1},   // beyond the first point
      {250, 10, 2},   // beyond the last: before the last point
  };
  for (const auto& c : cases) EXPECT_EQ(list->FindBestAddPolyPoint(c.X, c.Y), c.Expected) << c.X << " " << c.Y;
  // A single point has no segment to insert into, which is reported as -1 and not as an index.
  EXPECT_EQ(List({{0, 0}})->FindBestVerticalIntersection(5, 5), -1);

  // Starts with ones, so that an empty list has to write the zeros itself.
  TRect32 extent{1, 1, 1, 1};
  List({})->CalculateExtention(extent);
  EXPECT_EQ(extent, (TRect32{0, 0, 0, 0}));
  // Each side is found on its own: left and bottom come from the second point, top and right from
  // the first.
  List({{5, -3}, {-2, 8}})->CalculateExtention(extent);
  EXPECT_EQ(extent, (TRect32{-2, -3, 5, 8}));
  List({{5, -3}, {-2, 8}})->CalculateExtentionExt(false, static_cast<TVarnikPolyCurveType>(7), 10, extent);
  EXPECT_EQ(extent, (TRect32{-2, -3, 5, 8}));
}

TEST_F(PointListsTest, RegionsThroughTheDevice) {
  // Maps 1000 page units onto 100 device units, so 500 becomes 50 on the screen.
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 100, 100, false, UnFit);
  const auto polygon = [](Points points) { return TRegion::FromPolygon(points, TRegionFillRule::Alternate); };
  const struct {
    const char* Name;
    std::vector<TCurveNode> Nodes;
    TGL_DestType Dest;
    TVarnikPolyCurveType Type;  // tgpdt_linear: GetDrawRegion
    // No value means that there is no region. Two points still give a region, but an empty
    // rectangle, while an empty list and three equal points give none.
    std::optional<TRegion> Expected;
    // The divisor that was applied to the coordinates, 1 if they were left as they are. At the
    // 32-bit limits, 2147483647 / 67109 is just under 32000 and is cut to 31999.
    std::int32_t ShadeFactor;
  } cases[] = {
      {"empty", {}, GLDT_Screen, tgpdt_linear, std::nullopt, 1},
      {"two points", {{0, 0}, {500, 500}}, GLDT_Printer, tgpdt_linear, TRegion::FromRect({0, 0, 0, 0}), 1},
      {"screen in device units", {{0, 0}, {500, 0}, {500, 400}}, GLDT_Screen, tgpdt_linear,
       polygon({{0, 0}, {50, 0}, {50, 40}}), 1},
      {"printer in page units", {{0, 0}, {500, 0}, {500, 400}}, GLDT_Printer, tgpdt_linear,
       polygon({{0, 0}, {500, 0}, {500, 400}}), 1},
      // trunc(70000 / 32000) + 1 = 3; x div 3 toward zero.
      {"printer scaled down", {{0, 0}, {70000, 0}, {-700, 400}}, GLDT_Printer, tgpdt_linear,
       polygon({{0, 0}, {23333, 0}, {-233, 133}}), 3},
      {"html scaled down", {{0, 0}, {0, 64000}, {100, 10}}, GLDT_HTML, tgpdt_linear,
       polygon({{0, 0}, {0, 21333}, {33, 3}}), 3},
      {"all points equal", {{7, 7}, {7, 7}, {7, 7}}, GLDT_Printer, tgpdt_linear, std::nullopt, 1},
      // Any 32-bit polygon: trunc(2147483648 / 32000) + 1 = 67109, no overflow on the way.
      {"printer at the 32-bit limits", {{INT32_MIN, 0}, {INT32_MAX, 0}, {0, INT32_MAX}}, GLDT_Printer, tgpdt_linear,
       polygon({{-31999, 0}, {31999, 0}, {0, 31999}}), 67109},
      {"other curve type", {{0, 0}, {500, 0}, {500, 400}}, GLDT_Screen, static_cast<TVarnikPolyCurveType>(5),
       std::nullopt, 1},
  };
  for (const auto& c : cases) {
    // No case expects 99, so the call must set the factor even when it returns no region.
    std::int32_t shadeFactor = 99;
    auto list = List(c.Nodes);
    const std::optional<TRegion> region =
        c.Type == tgpdt_linear ? list->GetDrawRegion(c.Dest, world, shadeFactor)
                               : list->GetDrawRegionExt(c.Dest, world, c.Type, 4, shadeFactor);
    ASSERT_EQ(region.has_value(), c.Expected.has_value()) << c.Name;
    if (region) {
      EXPECT_TRUE(*region == *c.Expected) << c.Name;
      // Comparing the corner points as well pins down their order and the rounding of each
      // coordinate.
      EXPECT_EQ(region->Figure().Points, c.Expected->Figure().Points) << c.Name;
    }
    EXPECT_EQ(shadeFactor, c.ShadeFactor) << c.Name;
  }

  // The smoothed form is made as a closed curve.
  auto triangle = List({{0, 0}, {500, 0}, {500, 400}});
  Points curve;
  ASSERT_TRUE(triangle->Spline_NeedPoly(true, 4, curve, tgpdt_bezier));
  std::int32_t shadeFactor = 0;
  const std::optional<TRegion> smoothed = triangle->GetDrawRegionExt(GLDT_Printer, world, tgpdt_bezier, 4, shadeFactor);
  ASSERT_TRUE(smoothed.has_value());
  // The coordinates are far below 32000, so nothing is divided and the region has exactly the
  // points of the closed curve.
  EXPECT_EQ(smoothed->Figure().Points, curve);

  // Real-world coordinates in thousandths; never a wrapped coordinate.
  triangle->PointAt(1)->SetRX(1.5);
  triangle->PointAt(2)->SetRY(-0.25);
  triangle->CreatePolyRegion1000();
  ASSERT_TRUE(triangle->PolyRegion1000.has_value());
  EXPECT_EQ(triangle->PolyRegion1000->Figure().Points, (Points{{0, 0}, {1500, 0}, {0, -250}}));
  // 3e6 in thousandths is 3e9, beyond the 32-bit maximum of 2147483647. The region made before
  // must also go, or the old shape would remain in use.
  triangle->PointAt(2)->SetRY(3e6);
  triangle->CreatePolyRegion1000();
  EXPECT_FALSE(triangle->PolyRegion1000.has_value());
  // Two points give no region at all here, unlike GetDrawRegion, which answers them with an empty
  // rectangle.
  auto two = List({{0, 0}, {1, 1}});
  two->CreatePolyRegion1000();
  EXPECT_FALSE(two->PolyRegion1000.has_value());
}

// Runs its tests under a locale with a decimal comma. The guard is a member, so the locale holds
// for the whole test body.
class PointListsCommaTest : public PointListsTest {
 private:
  TLocaleGuard FLocale{CommaLocale()};
};

TEST_F(PointListsCommaTest, UngenerateTextIsLocaleFree) {
  auto triangle = List({{0, 0}, {100, 0}, {50, 80}});
  triangle->PointAt(0)->SetRX(1234.5);
  triangle->PointAt(0)->SetRY(-0.25);
  const struct {
    // World writes RX and RY in place of the page coordinates, so points that never got any appear
    // as zeros. Closed repeats the first point before END.
    bool World, Closed;
    std::vector<std::string> Expected;
  } cases[] = {
      {false, true, {"7", "0.00000 0.00000", "100.00000 0.00000", "50.00000 80.00000", "0.00000 0.00000", "END"}},
      {false, false, {"7", "0.00000 0.00000", "100.00000 0.00000", "50.00000 80.00000", "END"}},
      {true, false, {"7", "1234.50000 -0.25000", "0.00000 0.00000", "0.00000 0.00000", "END"}},
  };
  for (const auto& c : cases) {
    TStringList lines;
    triangle->AddToUngenerate(lines, 7, c.World, c.Closed);
    EXPECT_EQ(lines.Lines(), c.Expected);
  }
  TTempFolder folder("ungenerate");
  const std::string file = folder.PathOf("lines.gen");
  // The file already has content, so saving must replace it and not append to it.
  PutFileText(file, "old");
  triangle->SaveToUngenerate(file, false, true);
  EXPECT_EQ(FileText(file),
            "1\r\n0.00000 0.00000\r\n100.00000 0.00000\r\n50.00000 80.00000\r\n0.00000 0.00000\r\nEND\r\nEND\r\n");
}

TEST_F(PointListsTest, ClippingGivesThePartsInOrder) {
  const TRect32 clip{100, 0, 200, 100};
  const struct {
    const char* Name;
    std::vector<TCurveNode> Nodes;
    // Decides whether the nodes are clipped as an area or as a line. Two nodes enclose no area, so
    // the line that passes through in the first case gives no part when closed.
    bool Closed;
    std::vector<Points> Expected;  // a polygon part as a set of corners
  } cases[] = {
      {"through", {{0, 50}, {300, 50}}, false, {{{100, 50}, {200, 50}}}},
      {"in and out twice",
       {{0, 50}, {150, 50}, {150, 150}, {180, 150}, {180, 50}, {300, 50}},
       false,
       {{{100, 50}, {150, 50}, {150, 100}}, {{180, 100}, {180, 50}, {200, 50}}}},
      {"polygon", {{0, -50}, {300, -50}, {300, 300}, {0, 300}}, true,
       {{{100, 0}, {200, 0}, {200, 100}, {100, 100}}}},
      {"outside", {{300, 300}, {400, 400}}, false, {}},
      {"polygon of two points", {{0, 50}, {300, 50}}, true, {}},
  };
  for (const auto& c : cases) {
    TPartList parts;
    // The collection stands on the stack and does not come from CreateRoot, so DoCreate is called
    // by hand before parts are added.
    parts.DoCreate();
    const std::int32_t count = List(c.Nodes)->GIS_Intersection(clip, c.Closed, parts);
    // Fatal, because the loop uses the count as an index into the expected parts.
    ASSERT_EQ(count, static_cast<std::int32_t>(c.Expected.size())) << c.Name;
    ASSERT_EQ(parts.Count(), count) << c.Name;
    for (std::int32_t i = 0; i < count; ++i) {
      const Points part = MemberAs<TGClass_PolyPoints>(parts, i)->PagePoints();
      if (!c.Closed) {
        EXPECT_EQ(part, c.Expected[static_cast<std::size_t>(i)]) << c.Name << " " << i;
        continue;
      }
      // The corners are compared as a set, because a clipped polygon may begin at any corner and
      // run either way.
      const auto key = [](const TPoint32& p) { return std::pair(p.x, p.y); };
      std::set<std::pair<int, int>> corners, expected;
      for (const TPoint32& p : part) corners.insert(key(p));
      for (const TPoint32& p : c.Expected[static_cast<std::size_t>(i)]) expected.insert(key(p));
      // A set hides repeated points, so the size of the part is compared too; a corner given twice
      // fails here.
      EXPECT_EQ(part.size(), expected.size()) << c.Name;
      EXPECT_EQ(corners, expected) << c.Name;
    }
  }
}

TEST_F(PointListsCommaTest, NamesDefaultsAndStoredBytes) {
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  auto list = List({{1, 2}, {-3, 4, true}});
  list->AddPoint(5, 6, 1.5, -2.25, false);
  // The display name follows the decimal comma of the locale, while the ungenerate text above
  // keeps the point.
  EXPECT_EQ(list->PointAt(2)->GetUserClassName(), "Point (1,500000  -2,250000)");
  EXPECT_EQ(list->GetUserClassName(), "Polygon points");
  auto curve = TG_Varnik::CreateRoot<TGClass_PolyCurve>();
  EXPECT_EQ(curve->GetUserClassName(), "Curve type");
  EXPECT_EQ(curve->PolyCurveType(), tgpdt_linear);
  EXPECT_EQ(curve->SplineQuality(), 10);
  // (5, 6) is already the last point, so nothing is added and null is returned.
  EXPECT_EQ(list->AddSimplePointCheckPrevDuplicate(5, 6), nullptr);
  list->AddSimplePointFirst(9, 9);
  // Index 1 counts after the insertion at the front, so (8, 8) lands between (9, 9) and (1, 2).
  list->AddPointAt(1, 8, 8, 0, 0, false);
  EXPECT_EQ(list->PagePoints(), (Points{{9, 9}, {8, 8}, {1, 2}, {-3, 4}, {5, 6}}));
  EXPECT_EQ(list->HasPoint(-3, 4), list->PointAt(3));
  // The same numbers in swapped order are a different point.
  EXPECT_EQ(list->HasPoint(4, -3), nullptr);

  ExpectStoredBytesKept(*list);
  ExpectStoredBytesKept(*list->PointAt(3));
  curve->SetPolyCurveType(tgpdt_bezier);
  curve->SetSplineQuality(-4);
  ExpectStoredBytesKept(*curve);
  auto loaded = StreamRoundTrip(*list);
  EXPECT_EQ(loaded->CurveNodes().size(), 5u);
  // The two insertions at the front moved the break from index 1 to 3 and the real-world
  // coordinates from index 2 to 4.
  EXPECT_TRUE(loaded->PointAt(3)->Unstetig());
  EXPECT_DOUBLE_EQ(loaded->PointAt(4)->RY(), -2.25);

  // The new x is the old y, and the new y is 2 * 10 minus the old x: (-3, 4) becomes (4, 23).
  list->SwitchXY(10);
  EXPECT_EQ(list->PagePoints(), (Points{{9, 11}, {8, 12}, {2, 19}, {4, 23}, {6, 15}}));
}

}  // namespace
}  // namespace varnik
