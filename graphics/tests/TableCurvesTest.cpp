// The table curves into the export model: the point lists of the fill and line pieces against
// lists worked out by hand from the segment rule, the flags, the colour bands and the link area;
// and the same curve drawn on a device.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/TableInterfaces.h"
#include "core/tests/support/BytesHash.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/TableCurves.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/AxisTestSupport.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// One curve point: integer fields 0 (X), 1 (Y), 2 (X2), 4 (state), 7 (colour), real field 1.
class TCurvePoint final : public TTestPictureRow {
 public:
  // The initialiser fills eight integer fields in index order, so State lands at index 4 and Color
  // at index 7, while indexes 3, 5 and 6 stay 0. The argument order differs from the field order:
  // State comes before X2, because most points here need no second curve.
  TCurvePoint(std::int32_t X, std::int32_t Y, std::int32_t State = 0, std::int32_t X2 = 0, std::int32_t Color = 0,
              double Real1 = 0)
      : TTestPictureRow({0, Real1}), FInts{X, Y, X2, 0, State, 0, 0, Color} {}
  // at() throws for an index outside 0 .. 7, so a routine that reads an unexpected field fails the
  // test instead of reading a stray value.
  std::int32_t GetValueInt(std::int32_t fieldIndex) const override { return FInts.at(static_cast<size_t>(fieldIndex)); }

 private:
  std::vector<std::int32_t> FInts;
};

// A table held in memory that supports what the curve routines need: reading by index, counting
// and deleting. Appending, searching and the field definitions return null, so code under test
// that starts to use them needs a real answer here first.
class TCurveTable final : public IVarnikTable {
 public:
  TCurveTable(std::initializer_list<TCurvePoint> APoints) : Points(APoints) {}
  IVarnikRecord* AppendRecord_Intf(std::int32_t) override { return nullptr; }
  // The pointer leads into the vector itself. It is good until DeleteRecord or ClearRecords
  // changes the vector, so a caller must not keep a record across a deletion.
  IVarnikRecord* GetRecord_Intf(std::int32_t AIndex) override { return &Points.at(static_cast<size_t>(AIndex)); }
  std::int32_t GetRecordCount() const override { return static_cast<std::int32_t>(Points.size()); }
  void DeleteRecord(std::int32_t AIndex) override { Points.erase(Points.begin() + AIndex); }
  IVarnikRecord* FindRecordByFieldValue(std::int32_t, std::string_view) override { return nullptr; }
  void ClearRecords() override { Points.clear(); }
  IVarnikFieldDefs* GetFieldDefs_Intf() override { return nullptr; }

  std::vector<TCurvePoint> Points;
};

// The value of the state field (index 4) that marks a record as an interruption of the curve. The
// X of such a record may still count: with kTableCurveSegmentToBreak its own point is drawn.
constexpr std::int32_t kBreak = 1;
// The layer handed to the drawing calls; DescribeExport checks that it arrives in each exported
// element.
constexpr std::uint8_t kLayer = 7;
// The value range 100 .. 300 with the base line at 100, depths 0 .. 1000.
constexpr TRect32 kArea{100, 0, 300, 1000};

// The export records in order: "fill" (a hatch) or "line" (an open polyline), with their points.
std::string DescribeExport(const TG_Varnik& AGroup, std::uint8_t ExpectedLayer = kLayer) {
  // Turns the exported elements into one line of text, so that a whole drawing can be compared at
  // once and a failure shows all its points. A group without an element list gives an empty
  // string, which is how the tests state that nothing was drawn.
  std::ostringstream text;
  const TGClass_GrfExpElements* elements = FindGrfExpElements(&AGroup);
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    const auto* element = dynamic_cast<const TGClass_GrfExpElement*>(elements->At(i));
    if (element == nullptr) continue;
    const TGClass_GrfExpBaseInfo* info = element->GrfExpBaseInfo();
    // A wrong layer is reported from here as a failure of the running test, without stopping the
    // description.
    EXPECT_EQ(info->Layer(), ExpectedLayer);
    if (i > 0) text << " | ";
    // The hatch is asked for first and the outline second; an element of another class would
    // appear with its points but without a word before them.
    if (dynamic_cast<const TGClass_GrfExpHatch*>(element) != nullptr) {
      text << "fill";
    } else if (const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(element)) {
      text << (outline->Closed ? "closed line" : "line");
    }
    // The points are a flat list x, y, x, y, so the loop goes in steps of two. The condition v + 1
    // < count keeps the second read inside the list.
    for (std::int32_t v = 0; v + 1 < info->Points()->ValueCount(); v += 2)
      text << " " << info->Points()->GetPointValue(v) << "," << info->Points()->GetPointValue(v + 1);
  }
  return text.str();
}

// Registers the element classes through its second base class, which is constructed before the
// members, so FSignOutLine is created when the registration is already in place.
class TableCurvesTest : public ::testing::Test, private TElementClassesRegistered {
 protected:
  TableCurvesTest() {
    // Brush sign 1 and line style 1 make both pieces visible by default. Tests that want the fill
    // or the line alone set the other one to 0, and the change lasts for the rest of that test.
    FSignOutLine->SetBrushSign(1, 0x0000FF);
    FSignOutLine->OutLine()->SetStyle(1);
  }

  // Draws into a fresh export group with no device, so the result holds this call's pieces alone.
  // The table is taken by reference because the logarithmic case removes a record from it, which
  // the caller checks afterwards.
  std::string Curve(TCurveTable& Table, std::uint8_t Flags) {
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    DrawTableCurve(FWorld, nullptr, group.get(), FOptions, kLayer, kArea, Table, *FSignOutLine, Flags);
    return DescribeExport(*group);
  }

  std::unique_ptr<TGClass_SignOutLine> FSignOutLine = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  TWO_System FWorld = TWO_System::CreatePage(2100, 2970);
  TGL_DrawOptions FOptions;
};

TEST_F(TableCurvesTest, TheFlagByteHoldsTheSevenBitsInOrder) {
  EXPECT_EQ(TableCurveFlags(false, false, false, false, false, false, false), 0);
  // The first, third and seventh arguments set bits 0, 2 and 6: 1 + 4 + 64 = 69 = 0x45. A swapped
  // pair of arguments would give another sum.
  EXPECT_EQ(TableCurveFlags(true, false, true, false, false, false, true), 0x45);
  EXPECT_EQ(TableCurveFlags(true, true, true, true, true, true, true), 0x7F);
}

TEST_F(TableCurvesTest, TheCurveFollowsTheSegmentRule) {
  struct TCase {
    const char* Label;
    TCurveTable Table;
    std::uint8_t Flags;
    std::string Expected;
  };
  // Crossings are interpolated along the segment: from 150,100 to 50,200 the curve meets the base
  // X = 100 halfway, at depth 150. Beyond XMax the fill follows the edge X = 300 from depth 150 to
  // 350, while the line stops at 300,150 and resumes at 300,350. Mirroring reflects within kArea:
  // X 150 becomes 100 + 300 - 150 = 250, and depth 100 becomes 1000 - 100 = 900. With exchanged
  // axes the depth becomes X, and the distance from the base is taken off 100: 150,900 turns into
  // 900,50.
  const std::vector<TCase> cases = {
      {"one record draws nothing", {{150, 100}}, 0, ""},
      {"inside: one polygon from the base at the first depth to the base at the last",
       {{150, 100}, {200, 200}, {250, 300}},
       0,
       "fill 100,100 150,100 200,200 250,300 100,300 | line 150,100 200,200 250,300"},
      {"the line also along the base",
       {{150, 100}, {200, 200}, {250, 300}},
       kTableCurveLineAlongBase,
       "fill 100,100 150,100 200,200 250,300 100,300 | line 100,100 150,100 200,200 250,300 100,300"},
      {"leaving to the left and back: two polygons closed on the base, the line interrupted",
       {{150, 100}, {50, 200}, {150, 300}},
       0,
       "fill 100,100 150,100 100,150 | line 150,100 100,150 | fill 100,250 150,300 100,300 | line 100,250 150,300"},
      {"beyond XMax: filled along the right edge, the line interrupted there",
       {{200, 100}, {400, 200}, {400, 300}, {200, 400}},
       0,
       "fill 100,100 200,100 300,150 300,300 300,350 200,400 100,400 | line 200,100 300,150 | line 300,350 200,400"},
      {"from the right across to the left",
       {{200, 100}, {400, 200}, {0, 400}},
       0,
       "fill 100,100 200,100 300,150 300,250 100,350 | line 200,100 300,150 | line 300,250 100,350"},
      {"starting right of XMax",
       {{400, 100}, {200, 200}},
       0,
       "fill 100,100 300,100 300,150 200,200 100,200 | line 300,150 200,200"},
      {"starting left of XMin", {{50, 100}, {150, 200}}, 0, "fill 100,150 150,200 100,200 | line 100,150 150,200"},
      {"a curve along the base splits the fill where two points lie on it",
       {{150, 100}, {100, 200}, {100, 300}, {150, 400}},
       0,
       "fill 100,100 150,100 100,200 | fill 100,300 150,400 100,400 | line 150,100 100,200 100,300 150,400"},
      {"a break ends the area at the predecessor's depth",
       {{150, 100}, {200, 200}, {200, 300, kBreak}, {250, 400}, {150, 500}},
       0,
       "fill 100,100 150,100 200,200 100,200 | line 150,100 200,200 | fill 100,400 250,400 150,500 100,500 | "
       "line 250,400 150,500"},
      {"with bit 4 at the break record's own depth",
       {{150, 100}, {200, 200}, {200, 300, kBreak}, {250, 400}, {150, 500}},
       kTableCurveSegmentToBreak,
       "fill 100,100 150,100 200,200 200,300 100,300 | line 150,100 200,200 200,300 | "
       "fill 100,400 250,400 150,500 100,500 | line 250,400 150,500"},
      {"mirrored X: the base line is XMax",
       {{150, 100}, {100, 200}, {100, 300}, {150, 400}},
       kTableCurveMirror0,
       "fill 300,100 250,100 300,200 | fill 300,300 250,400 300,400 | line 250,100 300,200 300,300 250,400"},
      {"mirrored Y",
       {{150, 100}, {200, 200}},
       kTableCurveMirror1,
       "fill 100,900 150,900 200,800 100,800 | line 150,900 200,800"},
      {"exchanged axes: bit 0 mirrors Y, and every piece is turned about the base",
       {{150, 100}, {200, 200}},
       kTableCurveSwitchXY | kTableCurveMirror0,
       "fill 900,100 900,50 800,0 800,100 | line 900,50 800,0"},
      {"no fill with bit 5", {{150, 100}, {200, 200}}, kTableCurveNoFill5, "line 150,100 200,200"},
      {"no fill with bit 6", {{150, 100}, {200, 200}}, kTableCurveNoFill6, "line 150,100 200,200"},
  };
  for (const TCase& c : cases) {
    // The cases are const and the routine takes a table it may change, so each case is drawn from
    // a copy.
    TCurveTable table = c.Table;
    EXPECT_EQ(Curve(table, c.Flags), c.Expected) << c.Label;
  }
}

TEST_F(TableCurvesTest, AnEmptySignDrawsOnlyTheLineAndLineStyleZeroOnlyTheFill) {
  TCurveTable table{{150, 100}, {200, 200}};
  // The settings build on each other: first no fill, then also no line, then the fill back with
  // the line still off. The order of these steps decides what each expectation means.
  FSignOutLine->SetBrushSign(0, 0);
  EXPECT_EQ(Curve(table, 0), "line 150,100 200,200");
  FSignOutLine->OutLine()->SetStyle(0);
  EXPECT_EQ(Curve(table, 0), "");
  FSignOutLine->SetBrushSign(1, 0x0000FF);
  EXPECT_EQ(Curve(table, 0), "fill 100,100 150,100 200,200 100,200");
}

TEST_F(TableCurvesTest, TheLogarithmicAxisTakesTheLastRecordAndTransformsLineAndFill) {
  // Range 100: depth 10 is the top (log 1 = 0), 100 the middle, 1000 the bottom.
  TCurveTable table{{150, 10}, {200, 100}, {250, 1000}, {0, 0, 0, 0, 0, 100.0}};
  // The last record carries the range in real field 1 and is no point of the curve. For depth 100
  // the place is log(100 / 10) / log(100) = 1/2 of the 1000 units, hence 500 in both the fill and
  // the line.
  EXPECT_EQ(Curve(table, kTableCurveLogarithmic),
            "fill 100,0 150,0 200,500 250,1000 100,1000 | line 150,0 200,500 250,1000");
  // The range record is taken out of the caller's own table, so four records become three. A
  // second logarithmic draw of the same table would take a real curve point for the range.
  EXPECT_EQ(table.GetRecordCount(), 3);
  // A range without a logarithm keeps the depths instead of dividing by zero.
  TCurveTable flat{{150, 10}, {200, 100}, {0, 0, 0, 0, 0, 1.0}};
  // The logarithm of 1 is 0 and cannot serve as a divisor, so depths 10 and 100 come out
  // unchanged. The range record is still removed, as the count of 2 below shows.
  EXPECT_EQ(Curve(flat, kTableCurveLogarithmic), "fill 100,10 150,10 200,100 100,100 | line 150,10 200,100");
  EXPECT_EQ(flat.GetRecordCount(), 2);
}

std::string Bands(TCurveTable& Table, bool Mirror, bool Rotate, bool Bars) {
  // Runs the bands into an export group of its own and describes them in two parts: first the
  // points of all the bands, then their colours in the same order. Colours are therefore matched
  // to bands by position, such as c1 to the first fill.
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  TGL_DrawOptions options;
  DrawTableColorBands(TWO_System::CreatePage(2100, 2970), nullptr, group.get(), options, Mirror, Rotate, Bars, kLayer,
                      kArea, Table);
  // Each band's colour after its points.
  std::string text = DescribeExport(*group);
  const TGClass_GrfExpElements* elements = FindGrfExpElements(group.get());
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    // The colour is read from the hatch's sign; an element that is no hatch, or whose sign is of
    // another class, adds no colour, so a missing one shows up as a shorter list.
    const auto* hatch = dynamic_cast<const TGClass_GrfExpHatch*>(elements->At(i));
    if (const auto* sign = hatch != nullptr ? dynamic_cast<const TGClass_GraphicSign*>(hatch->GraphicSign()) : nullptr)
      text += " c" + std::to_string(sign->Colors()->SignColor());
  }
  return text;
}

TEST_F(TableCurvesTest, ColourBandsJoinAtMidpointsOrWhereTheyCrossXMax) {
  struct TCase {
    const char* Label;
    TCurveTable Table;
    bool Mirror, Rotate, Bars;
    std::string Expected;
  };
  // Neighbouring bands meet at the middle of their segment: 150,100 and 250,200 join at 200,150.
  // The segment from 200,100 to 400,300 joins at 300,200, where it meets XMax, and not at 250,200,
  // the middle after clamping 400 to 300. A point alone between breaks has no neighbour to share a
  // segment with, so its band starts and ends at its own depth. With Bars the records are paired
  // by zero-based index, 1 with 2 and 3 with 4; record 0 starts no band, which leaves colours 2
  // and 4.
  const std::vector<TCase> cases = {
      {"one record draws nothing", {{150, 100, 0, 0, 1}}, false, false, false, ""},
      {"continuous bands meet at the midpoints",
       {{150, 100, 0, 0, 1}, {250, 200, 0, 0, 2}, {200, 300, 0, 0, 3}},
       false, false, false,
       "fill 100,100 150,100 200,150 100,150 | fill 100,150 200,150 250,200 225,250 100,250 | "
       "fill 100,250 225,250 200,300 100,300 c1 c2 c3"},
      {"a segment crossing XMax joins on it, the points clamped",
       {{200, 100, 0, 0, 1}, {400, 300, 0, 0, 2}},
       false, false, false,
       "fill 100,100 200,100 300,200 100,200 | fill 100,200 300,200 300,300 100,300 c1 c2"},
      {"a single point between breaks: a band of zero height",
       {{150, 100, 0, 0, 4}, {0, 200, kBreak}, {180, 300, 0, 0, 5}, {0, 400, kBreak}},
       false, false, false, "fill 100,100 150,100 100,100 | fill 100,300 180,300 100,300 c4 c5"},
      {"mirrored", {{150, 100, 0, 0, 1}, {0, 200, kBreak}}, true, false, false, "fill 300,100 250,100 300,100 c1"},
      {"rotated about the base", {{150, 100, 0, 0, 1}, {0, 200, kBreak}}, false, true, false,
       "fill 100,100 100,50 100,100 c1"},
      {"bars from every odd record to the next, in the odd record's colour",
       {{150, 100, 0, 0, 1}, {250, 200, 0, 0, 2}, {200, 300, 0, 0, 3}, {120, 400, 0, 0, 4}, {130, 500, 0, 0, 5}},
       false, false, true, "fill 100,200 250,200 200,300 100,300 | fill 100,400 120,400 130,500 100,500 c2 c4"},
  };
  for (const TCase& c : cases) {
    TCurveTable table = c.Table;
    EXPECT_EQ(Bands(table, c.Mirror, c.Rotate, c.Bars), c.Expected) << c.Label;
  }
}

TEST_F(TableCurvesTest, TheLinkAreaRunsBackAlongTheFirstCurveAndForwardAlongTheSecond) {
  // The table comes in by value, so the routine works on a copy and the cases stay as written. The
  // Rotate argument is fixed to false.
  const auto link = [&](TCurveTable Table, bool Mirror, bool HasColorLegend) {
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    DrawTableLinkArea(FWorld, nullptr, group.get(), FOptions, Mirror, false, HasColorLegend, kLayer, kArea, Table,
                      *FSignOutLine);
    return DescribeExport(*group);
  };
  struct TCase {
    const char* Label;
    TCurveTable Table;
    bool Mirror, HasColorLegend;
    std::string Expected;
  };
  // X is the first curve and X2 the second. In the first case the curve falls from 120 to 50
  // between depths 200 and 300 and reaches 100 after 20/70 of the way, at 228.6, rounded to 229;
  // the second curve rises from 280 to 350 and reaches 300 at the same depth. Mirroring swaps the
  // sides, 150 to 250 and 250 to 150. After a break the band's start points appear twice, as in
  // 150,400 150,400.
  const std::vector<TCase> cases = {
      {"both curves leave the range, clipped at the crossings",
       {{150, 100, 0, 250}, {120, 200, 0, 280}, {50, 300, 0, 350}},
       false, false, "fill 100,300 100,229 120,200 150,100 250,100 280,200 300,229 300,300"},
      {"a break draws the band; after it the start points come again",
       {{150, 100, 0, 250}, {160, 200, 0, 240}, {0, 300, kBreak}, {150, 400, 0, 250}, {160, 500, 0, 240}},
       false, false,
       "fill 160,200 150,100 250,100 240,200 | fill 160,500 150,400 150,400 250,400 250,400 240,500"},
      {"from the right of XMax back inside",
       {{150, 100, 0, 400}, {150, 200, 0, 200}},
       false, false, "fill 150,200 150,100 300,100 300,150 200,200"},
      {"mirrored", {{150, 100, 0, 250}, {120, 200, 0, 280}}, true, false, "fill 280,200 250,100 150,100 120,200"},
      {"nothing with a colour legend", {{150, 100, 0, 250}, {120, 200, 0, 280}}, false, true, ""},
  };
  for (const TCase& c : cases) EXPECT_EQ(link(c.Table, c.Mirror, c.HasColorLegend), c.Expected) << c.Label;
  FSignOutLine->SetBrushSign(0, 0);
  // The link area consists of a fill alone, so an empty brush sign leaves nothing, although the
  // line style is still 1. A table curve with the same settings would keep its line.
  EXPECT_EQ(link({{150, 100, 0, 250}, {120, 200, 0, 280}}, false, false), "") << "an empty sign";
}

TEST_F(TableCurvesTest, OnADeviceTheFillIsAPolygonAndTheLineAPolylineAndTheStateIsKept) {
  // Drawing on a device is done between creating and freeing the pen and brush palettes; the tests
  // that only export do without them. They are freed in the reverse order.
  CreatePenStylePalette();
  CreateBrushStylePalette();
  TCurveTable table{{150, 100}, {50, 200}, {150, 300}};
  TRecordingContext dc(2100, 2970);
  // Taken before the draw to show that pens, brushes and other drawing state are put back, since
  // later drawings on the same context would inherit whatever is left selected.
  const TDrawState before = TDrawState::Of(dc.State());
  DrawTableCurve(FWorld, &dc, nullptr, FOptions, kLayer, kArea, table, *FSignOutLine, 0);
  EXPECT_TRUE(TDrawState::Of(dc.State()) == before);
  std::vector<TFigureKind> kinds;
  const TDisplayListPtr list = dc.Finish();
  for (const TPrimitive& primitive : list->Primitives())
    if (const auto* figure = std::get_if<TFigure>(&primitive.Body)) kinds.push_back(figure->Kind);
  // The curve leaves the range to the left and returns, giving two pieces. On the device they come
  // in the same order as in the export: each polygon is followed by its line, so the line lies on
  // top of its own fill.
  EXPECT_EQ(kinds, (std::vector<TFigureKind>{TFigureKind::Polygon, TFigureKind::Polyline, TFigureKind::Polygon,
                                             TFigureKind::Polyline}));
  FreeBrushStylePalette();
  FreePenStylePalette();
}

// The three routines on a device as the recording holds them, byte for byte: curves of every flag
// on screen and printer pages, colour bands and a link area, with the fill and outline changed
// between them.
TEST_F(TableCurvesTest, OnADeviceThePiecesRecordTheSameBytesEveryTime) {
  CreatePenStylePalette();
  CreateBrushStylePalette();
  const std::uint8_t flags[] = {0,
                                kTableCurveMirror0,
                                kTableCurveMirror1,
                                kTableCurveLineAlongBase,
                                kTableCurveSwitchXY | kTableCurveMirror0,
                                kTableCurveSegmentToBreak,
                                kTableCurveNoFill5,
                                kTableCurveLineAlongBase | kTableCurveMirror1 | kTableCurveSwitchXY};
  // Builds a new table for each draw. Its points go left of XMin (50), stay beyond XMax (400) and
  // include two breaks, and each point before the last break has an X2 and a colour, so that one
  // table serves all three routines.
  const auto table = [] {
    return TCurveTable{{150, 100, 0, 250, 1}, {50, 200, 0, 280, 2}, {400, 300, 0, 120, 3}, {400, 400, 0, 200, 4},
                       {200, 500, kBreak, 0, 5}, {250, 600, 0, 150, 6}, {100, 700, 0, 100, 7}, {120, 800, 0, 290, 8},
                       {0, 900, kBreak}, {180, 950, 0, 210, 9}};
  };
  const auto recorded = [&] {
    TRecordingContext dc(2100, 2970);
    for (const TGL_DestType destination : {GLDT_Screen, GLDT_Printer}) {
      FOptions.OutDest = destination;
      for (std::size_t i = 0; i < std::size(flags); ++i) {
        // The sign cycles through 1, 2, 3 and the colour changes with each flag. The line style is
        // 0 for i = 3 and i = 7, otherwise 1 for even and 2 for odd i, so curves without an
        // outline are recorded among curves with one.
        FSignOutLine->SetBrushSign(static_cast<std::int32_t>(1 + i % 3), static_cast<std::int32_t>(0x0000FF + 0x100 * i));
        FSignOutLine->OutLine()->SetStyle(static_cast<std::int32_t>(i % 4 == 3 ? 0 : 1 + i % 2));
        TCurveTable curve = table();
        DrawTableCurve(FWorld, &dc, nullptr, FOptions, kLayer, kArea, curve, *FSignOutLine, flags[i]);
      }
      for (const bool bars : {false, true}) {
        // The two rounds differ in more than Bars: the first is rotated and continuous, the second
        // mirrored with bars.
        TCurveTable bands = table();
        DrawTableColorBands(FWorld, &dc, nullptr, FOptions, bars, !bars, bars, kLayer, kArea, bands);
      }
      TCurveTable link = table();
      // Uses the brush and line that the last curve left in FSignOutLine: sign 2 and style 0 from
      // i = 7. Changing the flag list or the order of the draws changes these bytes too.
      DrawTableLinkArea(FWorld, &dc, nullptr, FOptions, true, false, false, kLayer, kArea, link, *FSignOutLine);
    }
    return WriteEmf(*dc.Finish(), {0, 0, 2100, 2970});
  };
  const std::string first = recorded();
  // Two runs in one process must agree, which fails if a drawing depends on something the previous
  // run left behind. Each run sets the destination, sign and line style before using them, so the
  // fixture's changed members do not matter.
  EXPECT_EQ(recorded(), first);
  // Ties the bytes to a fixed value, so a change that affects both runs alike is noticed as well.
  // An intended change of the recorded output needs a new number; the size is printed as a first
  // hint of what changed.
  EXPECT_EQ(RecordedBytesHash(first), 1036119464311056960ull) << first.size();
  FreeBrushStylePalette();
  FreePenStylePalette();
}

// A page of 200 x 100 units at one pixel per unit: the area between the base line and a curve
// that bends back is the polygon of the segment rule, exact outside a one-pixel band around it.
TEST_F(TableCurvesTest, TheFilledAreaOnAPageMatchesThePolygonOfTheRule) {
  CreatePenStylePalette();
  CreateBrushStylePalette();
  constexpr std::int32_t kWidth = 200, kHeight = 100;
  constexpr TColorRef kRed = 0x0000FF;
  FSignOutLine->SetBrushSign(1, kRed);
  // Without an outline each painted pixel belongs to the fill, so colour alone tells inside from
  // outside.
  FSignOutLine->OutLine()->SetStyle(0);
  TCurveTable table{{60, 10}, {140, 50}, {60, 90}};
  TRecordingContext dc(kWidth, kHeight);
  const TWO_System page = TWO_System::CreatePage(kWidth, kHeight);
  DrawTableCurve(page, &dc, nullptr, FOptions, kLayer, {20, 0, 180, 100}, table, *FSignOutLine, 0);
  TRasterPlayer player(kWidth, kHeight);
  dc.Finish()->Play(player);
  // The curve's three points closed on the base line X = 20 at the first and last depth. The curve
  // reaches 140 and stays below XMax = 180, so no clipping takes part.
  const std::vector<TPoint32> polygon{{20, 10}, {60, 10}, {140, 50}, {60, 90}, {20, 90}};
  const TRegion expected = TRegion::FromPolygon(polygon, TRegionFillRule::Alternate);
  const auto inside = [&](std::int32_t X, std::int32_t Y) { return expected.Contains({X, Y}); };
  std::int32_t red = 0, wrong = 0;
  for (std::int32_t y = 0; y < kHeight; ++y) {
    for (std::int32_t x = 0; x < kWidth; ++x) {
      const bool isRed = player.Pixel(x, y) == kRed;
      red += isRed ? 1 : 0;
      if (isRed == inside(x, y)) continue;
      // A pixel that disagrees with the region counts as wrong only if its eight neighbours all
      // lie on the same side as it does. This leaves room for different rounding along the slanted
      // edges.
      bool nearEdge = false;
      for (std::int32_t dy = -1; dy <= 1; ++dy)
        for (std::int32_t dx = -1; dx <= 1; ++dx) nearEdge = nearEdge || inside(x + dx, y + dy) != inside(x, y);
      if (!nearEdge) ++wrong;
    }
  }
  // The polygon covers 40 x 80 + 80 x 80 / 2 = 6400 pixels, so 5000 leaves a margin for the edges
  // while still demanding a filled area.
  EXPECT_GT(red, 5000);
  EXPECT_EQ(wrong, 0);
  FreeBrushStylePalette();
  FreePenStylePalette();
}

}  // namespace
}  // namespace varnik
