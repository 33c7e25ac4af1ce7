// Sign fills over the recorded primitives: positions by table, group and code, the cell of
// cell-based signs, shrinking, the two passes and each command kind in them, cut cells (in region
// units), the grid bound, failures, the export model, the pattern bitmap and the previews. The
// placement tables in full are SignFillPlacementTest's.
#include "graphics/signs/SignFill.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/SignRecords.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/EmfWriter.h"
#include "graphics/device/Region.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SignRegistryFill.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/SignDrawingTestSupport.h"
#include "graphics/tests/SignFillTestSupport.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {
namespace {

// Centred signs tell themselves apart by their size: a rectangle of half side 2, 1 or 3.
const std::vector<std::string> kLibrary = {
    "[A#1] [TYP1A]",       "Rectangle=-2,-2,2,2",
    "[B#2] [TYP1A]",       "Rectangle=-1,-1,1,1",
    "[Q#4] [TYP2]",        "Rectangle=-3,-3,3,3",
    "[L#5] [TYP3A]",       "Line=0,50,100,50", "Line=0,0,100,100", "Rectangle=40,10,60,30",
    "[W#6] [TYP4A] [FFFFFF] [150,80]", "Rectangle=10,10,140,70",
    "[F#8] [TYP1A]",       "Rectangle=-2,-2,2,2", "FullRectangle=-1,-1,1,1",
    "[S#9] [TYP1A]",       "Rectangle=-4,-4,4,4",
};

// The groups of three of the main and fixed tables, in the order a code draws them.
const std::vector<TPoint32> kMain0G1{{15, 8}, {50, 15}, {60, 66}};
const std::vector<TPoint32> kMain0G2{{22, 83}, {85, 59}, {48, 43}};
const std::vector<TPoint32> kMain0G3{{75, 36}, {15, 59}, {80, 85}};
const std::vector<TPoint32> kMain0G4{{45, 92}, {22, 36}, {85, 8}};
std::vector<TPoint32> Cat(std::vector<std::vector<TPoint32>> Groups) {
  std::vector<TPoint32> all;
  for (const auto& g : Groups) all.insert(all.end(), g.begin(), g.end());
  return all;
}

class SignFillTest : public TSignFillTestBase {
 protected:
  SignFillTest() : TSignFillTestBase(kLibrary) {}
};

TEST_F(SignFillTest, OneSignTakesTheTwelvePositionsOfTheMainTableChosenByTheAdditionalCount) {
  const struct {
    std::int32_t AddSignC;
    std::vector<TPoint32> Centres;
  } cases[] = {
      {0, Cat({kMain0G1, kMain0G2, kMain0G3, kMain0G4})},
      {1, {{15, 8}, {40, 15}, {65, 74}, {18, 86}, {85, 59}, {48, 42}, {76, 39}, {11, 59}, {88, 87}, {45, 92},
           {18, 34}, {68, 10}}},
      {2, {{15, 8}, {57, 30}, {60, 56}, {18, 86}, {90, 90}, {37, 40}, {75, 38}, {11, 59}, {65, 80}, {45, 92},
           {14, 31}, {68, 10}}},
      {3, {{15, 8}, {59, 28}, {54, 48}, {14, 83}, {89, 56}, {32, 37}, {73, 69}, {26, 61}, {64, 89}, {37, 91},
           {11, 31}, {69, 10}}},
      {4, {{15, 8}, {90, 71}, {59, 49}, {11, 85}, {89, 50}, {31, 27}, {70, 64}, {33, 46}, {63, 89}, {40, 91},
           {11, 31}, {69, 10}}},
      {5, Cat({kMain0G1, kMain0G2, kMain0G3, kMain0G4})},
      {7, Cat({kMain0G1, kMain0G2, kMain0G3, kMain0G4})},
  };
  for (const auto& c : cases) {
    TDrawSign s = SignRecord({{1, 1}});
    s.AddSignC = c.AddSignC;  // numbers 0: counted, not drawn
    EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s)), At(2, c.Centres)) << c.AddSignC;
  }
}

TEST_F(SignFillTest, SharingSignsTakeGroupsByQuantityAndFamily) {
  const std::vector<TPoint32> fixed1{{15, 8}, {19, 36}, {40, 22}};
  const std::vector<TPoint32> fixed2{{72, 37}, {64, 15}, {85, 8}};
  const std::vector<TPoint32> fixed3{{13, 75}, {38, 89}, {35, 60}};
  const struct {
    const char* Name;
    std::vector<TSignQ> Main;
    std::vector<TMark> Expected;
  } cases[] = {
      // Quantity 2 takes main groups 1-3 (code 5), the other main group 4 (code 6).
      {"2 and 1", {{1, 2}, {2, 1}}, Join(At(2, Cat({kMain0G1, kMain0G2, kMain0G3})), At(1, kMain0G4))},
      {"1 and 2", {{1, 1}, {2, 2}}, Join(At(2, kMain0G4), At(1, Cat({kMain0G1, kMain0G2, kMain0G3})))},
      // With a Sgn4 the quadrant codes: 1 (fixed groups 1-3) and 2 (the lower right quarter).
      {"Sgn4 quadrants", {{1, 2}, {4, 1}}, Join(At(2, Cat({fixed1, fixed2, fixed3})), At(3, {{75, 75}}))},
      // Two of quantity 3: codes 7 (main 1, 3) and 8 (main 2, 4).
      {"3 and 3", {{1, 3}, {2, 3}}, Join(At(2, Cat({kMain0G1, kMain0G3})), At(1, Cat({kMain0G2, kMain0G4})))},
      {"1 and 1", {{1, 1}, {2, 1}}, {}},
      {"unknown sign", {{1, 2}, {77, 1}}, {}},
      {"quantity 5", {{1, 5}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, SignRecord(c.Main))), c.Expected) << c.Name;
}

TEST_F(SignFillTest, AWideSignGivesItsOwnCellAndStandsAlone) {
  // The scan reaches the SgnWA sign after a known one: the record keeps the wide sign alone.
  const std::vector<TFigure> figures = FillRect({0, 0, 300, 160}, SignRecord({{1, 3}, {6, 3}}));
  ASSERT_EQ(figures.size(), 4u);
  const TPoint32 corners[] = {{0, 0}, {150, 0}, {0, 80}, {150, 80}};
  for (std::size_t i = 0; i < 4; ++i) {
    const TPoint32 c = corners[i];
    EXPECT_EQ(figures[i].Points, (std::vector<TPoint32>{{c.x + 10, c.y + 10}, {c.x + 141, c.y + 71}})) << i;
  }
}

TEST_F(SignFillTest, NarrowAreasDrawHalfOrThirdSizeCellsWithTheSignsThatFit) {
  // 20 units: factor 2, or 3 with a Sgn4. The cell is cut; only signs wholly inside are drawn.
  const std::vector<TFigure> half = FillRect({0, 0, 20, 20}, SignRecord({{1, 1}}), true);
  ASSERT_EQ(half.size(), 2u);
  EXPECT_EQ(half[0].Points, (std::vector<TPoint32>{{6, 3}, {9, 6}}));    // (15, 8) halved
  EXPECT_EQ(half[1].Points, (std::vector<TPoint32>{{10, 17}, {13, 20}}));  // (22, 36) halved
  const std::vector<TFigure> third = FillRect({0, 0, 20, 20}, SignRecord({{4, 1}}), true);
  ASSERT_EQ(third.size(), 1u);
  EXPECT_EQ(third[0].Points, (std::vector<TPoint32>{{7, 6}, {10, 9}}));  // (25, 20) in thirds
  // Without automatic scaling the same area keeps full-size signs that fit: none here.
  EXPECT_TRUE(FillRect({0, 0, 20, 20}, SignRecord({{4, 1}})).empty());
}

TEST_F(SignFillTest, ThePassesDrawEmptyListsWithTheBackgroundAndFillListsWithTheSignColour) {
  const struct {
    bool Transparent;
    std::uint32_t Back;
    bool WhiteToHollow;
    std::int32_t PenWidth;
    TLogBrush FirstBrush;
  } cases[] = {
      {false, 0x00FF00, false, 0, {BS_SOLID, 0x00FF00, 0, {}}},
      {true, 0x00FF00, false, 2, {BS_NULL, 0, 0, {}}},
      {false, 0xFFFFFF, true, 0, {BS_NULL, 0, 0, {}}},
      {false, 0xFFFFFF, false, 1, {BS_SOLID, 0xFFFFFF, 0, {}}},
  };
  for (const auto& c : cases) {
    TDrawSign s = SignRecord({{8, 1}}, c.Back, 0x0000FF);
    s.Transparent = c.Transparent;
    TRecordingContext dc(1000, 1000);
    FillRectWithHatch(&dc, FWorld, {0, 0, 100, 100}, *FLib, s, c.WhiteToHollow, false, c.PenWidth, 1, 100, nullptr);
    const TDisplayListPtr list = dc.Finish();
    ASSERT_EQ(list->Primitives().size(), 24u);
    const TDrawState& first = list->StateOf(list->Primitives().front());
    const TDrawState& second = list->StateOf(list->Primitives().back());
    EXPECT_EQ(first.Brush->Style, c.FirstBrush.Style) << c.Back;
    if (c.FirstBrush.Style == BS_SOLID) {
      EXPECT_EQ(first.Brush->Color, c.FirstBrush.Color);
    }
    EXPECT_EQ(*second.Brush, (TLogBrush{BS_SOLID, 0x0000FF, 0, {}}));
    EXPECT_EQ(*first.Pen, (TLogPen{PS_SOLID, c.PenWidth, 0x0000FF, {}}));
    EXPECT_EQ(*second.Pen, *first.Pen);
    // The empty list's half side 2 first, then the fill list's 1.
    EXPECT_EQ(Marks({std::get<TFigure>(list->Primitives().front().Body)})[0].Half, 2);
    EXPECT_EQ(Marks({std::get<TFigure>(list->Primitives().back().Body)})[0].Half, 1);
  }
}

// Half the square (0, 0)-(200, 200) above its diagonal: cell (0, 0) whole, (100, 0) and
// (0, 100) cut, (100, 100) outside.
TRegion Triangle() {
  const std::vector<TPoint32> corners{{0, 0}, {200, 0}, {0, 200}};
  return TRegion::FromPolygon(corners, TRegionFillRule::Alternate);
}

TEST_F(SignFillTest, CutCellsDrawWholeSignsOnlyAndClipLinesIntoRuns) {
  TRecordingContext dc(1000, 1000);
  FillWithHatch(&dc, FWorld, Triangle(), *FLib, SignRecord({{1, 1}}), false, false, 0, 1, 100, nullptr);
  const std::vector<TMark> centred = Marks(dc.Figures());
  // The whole cell holds all twelve; the cut ones those whose extent lies inside.
  const std::vector<TMark> expected = Join(
      Join(At(2, Cat({kMain0G1, kMain0G2, kMain0G3, kMain0G4})),
           At(2, {{15, 8}, {50, 15}, {48, 43}, {15, 59}, {22, 36}, {85, 8}}, {100, 0})),
      At(2, {{15, 8}, {50, 15}, {48, 43}, {15, 59}, {22, 36}, {85, 8}}, {0, 100}));
  EXPECT_EQ(centred, expected);

  // A cell-based sign: lines cut at the diagonal (straight runs end a pixel to the right,
  // diagonal ones a pixel further on), its rectangle drawn while it lies inside.
  TRecordingContext cells(1000, 1000);
  FillWithHatch(&cells, FWorld, Triangle(), *FLib, SignRecord({{5, 1}}), false, false, 0, 1, 100, nullptr);
  const std::vector<TFigure> expectedFigures = {
      {TFigureKind::Line, {{0, 50}, {100, 50}}},       {TFigureKind::Line, {{0, 0}, {100, 100}}},
      {TFigureKind::Rectangle, {{40, 10}, {61, 31}}},  {TFigureKind::Line, {{100, 50}, {149, 50}}},
      {TFigureKind::Line, {{100, 0}, {150, 50}}},      {TFigureKind::Rectangle, {{140, 10}, {161, 31}}},
      {TFigureKind::Line, {{0, 150}, {49, 150}}},      {TFigureKind::Line, {{0, 100}, {50, 150}}},
      {TFigureKind::Rectangle, {{40, 110}, {61, 131}}},
  };
  EXPECT_EQ(cells.Figures(), expectedFigures);
}

TEST_F(SignFillTest, ExportAddsOneLineElementPerRunAndDrawsNothingOnTheDevice) {
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  group->SetBaseInfo(0, 0, 200, 200, 7, "VARNIKSIGN");
  TRecordingContext dc(1000, 1000);
  FillWithHatch(&dc, FWorld, Triangle(), *FLib, SignRecord({{5, 1}}), false, false, 0, 1, 100, group.get());
  EXPECT_TRUE(dc.Finish()->Primitives().empty());
  EXPECT_EQ(dc.StateCount(), 0u);
  std::vector<std::vector<std::int32_t>> lines;
  const TGClass_GrfExpElements& elements = *group->Elements();
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(elements.CollectionItemClass(i));
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->GrfExpBaseInfo()->Layer(), 7);
    const TGClass_GrfExpPoints& points = *outline->GrfExpBaseInfo()->Points();
    if (points.ValueCount() != 4) continue;  // the rectangles
    std::vector<std::int32_t> values;
    for (std::int32_t k = 0; k < points.ValueCount(); ++k) values.push_back(points.GetPointValue(k));
    lines.push_back(values);
  }
  // Runs end at their last inside point: no device pixel is added in the export model.
  const std::vector<std::vector<std::int32_t>> expected = {
      {0, 50, 100, 50}, {0, 0, 100, 100}, {100, 50, 148, 50}, {100, 0, 149, 49},
      {0, 150, 48, 150}, {0, 100, 49, 149},
  };
  EXPECT_EQ(lines, expected);
}

// The export elements in order: "hatch", or the outline's type ("linepoly", "ellipse",
// "circle", "arc") with "closed" when it is, then the point values.
std::vector<std::string> DescribeOutlineTypes(const TGClass_GrfExpGroup& Group) {
  static const char* const names[] = {"linepoly", "ellipse", "circle", "arc"};
  std::vector<std::string> result = DescribeExport(Group);
  const TGClass_GrfExpElements& elements = *Group.Elements();
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    if (const auto* outline = dynamic_cast<const TGClass_GrfExpOutLine*>(elements.CollectionItemClass(i))) {
      std::string& text = result[static_cast<std::size_t>(i)];
      text.replace(0, std::string("outline").size(), names[outline->OutLineType()]);
    }
  }
  return result;
}

// One cell-based sign of the given commands, alone in its library.
std::unique_ptr<TGClass_SignLib> OneSignLibrary(std::vector<std::string> Commands) {
  Commands.insert(Commands.begin(), "[X#1] [TYP3A]");
  auto lib = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  lib->CreateFromASCII(Commands, "", 0, line);
  return lib;
}

TEST_F(SignFillTest, EachCommandDrawsAsItsKindWithThePassAsFillAndClosedFlag) {
  // The empty list's command (pass 0) first, then the fill list's (pass 1).
  const struct {
    const char* Name;
    std::vector<std::string> Commands;
    std::vector<std::string> Device;
    std::vector<std::string> Export;
  } cases[] = {
      // A polygon open, then closed; closed it is exported with a hatch.
      {"polygon",
       {"PolyLine=10,10,50,10,30,40", "FullPolyLine=60,10,90,10,75,40"},
       {"Polyline 10,10 50,10 30,40", "Polygon 60,10 90,10 75,40"},
       {"linepoly 10 10 50 10 30 40", "hatch 60 10 90 10 75 40", "linepoly closed 60 10 90 10 75 40"}},
      // Rectangle and circle are force-filled in pass 1: a hatch, inner circles.
      {"rectangle",
       {"Rectangle=10,10,40,40", "FullRectangle=50,50,90,90"},
       {"Rectangle 10,10 41,41", "Rectangle 50,50 91,91"},
       {"linepoly closed 10 10 40 10 40 40 10 40", "hatch 50 50 90 50 90 90 50 90",
        "linepoly closed 50 50 90 50 90 90 50 90"}},
      {"circle",
       {"Circle=30,30,3", "FullCircle=70,70,3"},
       {"Ellipse 27,27 34,34", "Ellipse 67,67 74,74"},
       {"circle 30 30 3", "circle 70 70 3", "circle 70 70 2", "circle 70 70 1"}},
      {"ellipse",
       {"Ellipse=10,10,40,30", "FullEllipse=50,50,90,70"},
       {"Ellipse 10,10 41,31", "Ellipse 50,50 91,71"},
       {"ellipse 10 10 40 30", "ellipse 50 50 90 70"}},
      // Through the outline line: only arcs are exported.
      {"arc", {"Arc=10,10,40,40,40,25,10,25"}, {"Arc 10,10 41,41 40,25 10,25"}, {"arc 10 10 40 40 40 25 10 25"}},
      {"chord",
       {"Chord=10,10,40,40,40,25,10,25", "FullChord=50,50,90,90,90,70,50,70"},
       {"Chord 10,10 41,41 40,25 10,25", "Chord 50,50 91,91 90,70 50,70"},
       {}},
      {"pie",
       {"Pie=10,10,40,40,40,25,10,25", "FullPie=50,50,90,90,90,70,50,70"},
       {"Pie 10,10 41,41 40,25 10,25", "Pie 50,50 91,91 90,70 50,70"},
       {}},
  };
  for (const auto& c : cases) {
    const auto lib = OneSignLibrary(c.Commands);
    TRecordingContext dc(1000, 1000);
    FillRectWithHatch(&dc, FWorld, {0, 0, 100, 100}, *lib, SignRecord({{1, 1}}), false, false, 0, 1, 100, nullptr);
    EXPECT_EQ(DescribeList(*dc.Finish()), c.Device) << c.Name;
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    FillRectWithHatch(nullptr, FWorld, {0, 0, 100, 100}, *lib, SignRecord({{1, 1}}), false, false, 0, 1, 100,
                      group.get());
    EXPECT_EQ(DescribeOutlineTypes(*group), c.Export) << c.Name;
  }
}

// A sign library from its ASCII commands.
std::unique_ptr<TGClass_SignLib> SignLibFrom(const std::vector<std::string>& ACommands) {
  auto lib = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  lib->CreateFromASCII(ACommands, "", 0, line);
  return lib;
}

// A fill of three vector signs sharing a layer, cut at its edges, byte for byte as written to
// EMF: the filler may keep what it works out of a sign between fills, never change the drawing.
TEST_F(SignFillTest, AFillRecordsTheSameBytesEveryTime) {
  const std::vector<std::string> commands = {"[Gravel#1] [TYP1A]", "Rectangle=-4,-4,4,4", "Line=-4,0,4,0",
                                             "[Sand#2] [TYP1A]",   "FullCircle=0,0,2",
                                             "[Silt#3] [TYP1A]",   "PolyLine=-4,-2,0,2,4,-2"};
  const auto lib = SignLibFrom(commands);
  const auto recorded = [&] {
    TRecordingContext dc(1000, 1000);
    FillRectWithHatch(&dc, FWorld, {3, 7, 203, 97}, *lib, SignRecord({{1, 2}, {2, 1}}, 0xE0F0FF, 0x203040), false,
                      false, 0, 1, 100, nullptr);
    FillRectWithHatch(&dc, FWorld, {0, 100, 57, 400}, *lib, SignRecord({{1, 3}, {3, 3}}, 0xFFFFFF, 0x102030), false,
                      true, 0, 1, 100, nullptr);
    return WriteEmf(*dc.Finish(), {0, 0, 1000, 1000});
  };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  EXPECT_EQ(RecordedBytesHash(first), 11584013326781179015ull) << first.size();
}

// The same at a scale that is no whole number of device units, off the page's origin and with
// y mirrored: whole and cut cells of many rows and columns, in whole and tenth world units, so
// that every corner's rounding is pinned.
TEST_F(SignFillTest, AFillAtAnOddScaleAndOffsetRecordsTheSameBytes) {
  const std::vector<std::string> commands = {"[Gravel#1] [TYP1A]", "Rectangle=-4,-4,4,4", "Line=-4,0,4,0",
                                             "[Sand#2] [TYP1A]",   "Rectangle=-2,-2,2,2",
                                             "[Silt#3] [TYP1A]",   "Line=-4,-2,4,2"};
  const auto lib = SignLibFrom(commands);
  const TWO_System world(3.5, 2.25, 1003.5, 1402.25, 13, 997, 811, 5, false, UnFit);
  TRecordingContext dc(1000, 1000);
  FillRectWithHatch(&dc, world, {-17, 31, 613, 529}, *lib, SignRecord({{1, 2}, {2, 1}}, 0xE0F0FF, 0x203040), false,
                    false, 0, 1, 100, nullptr);
  FillRectWithHatch(&dc, world, {33, 610, 447, 1377}, *lib, SignRecord({{3, 1}, {1, 3}}, 0xFFFFFF, 0x102030),
                    false, false, 0, 1, 100, nullptr);
  FillRectWithHatch(&dc, world, {7, 113, 91, 139}, *lib, SignRecord({{2, 1}}, 0xF0F0F0, 0x000080), false, false,
                    0, 10, 100, nullptr);
  const std::string bytes = WriteEmf(*dc.Finish(), {0, 0, 1000, 1000});
  EXPECT_EQ(RecordedBytesHash(bytes), 4533128220971225183ull) << bytes.size();
}

// Fills sharing one cache, in turn over two libraries whose signs of the same numbers differ,
// record byte for byte what each records with signs prepared for it alone: the cache keeps what
// a record and a library give, never what a region, scale or colour does.
TEST_F(SignFillTest, FillsSharingACacheRecordWhatEachRecordsAlone) {
  const auto other = SignLibFrom({"[A#1] [TYP1A]", "Line=-3,0,3,0", "[B#2] [TYP1A]", "FullCircle=0,0,2",
                                  "[S#9] [TYP2]", "Rectangle=-1,-1,1,1"});
  const auto withSub = [](TDrawSign S, TSignQ Sub) {
    S.SubSign = Sub;
    return S;
  };
  const auto withAdd = [](TDrawSign S, std::vector<std::int32_t> Add) {
    for (std::size_t i = 0; i < Add.size(); ++i) S.AddSign[i] = Add[i];
    S.AddSignC = static_cast<std::int32_t>(Add.size());
    return S;
  };
  struct Case {
    const TGClass_SignLib* Lib;
    TDrawSign Sign;
    TRect32 Rect;
    bool AutoScale;
    std::int32_t MaxXWide;
  };
  const TGClass_SignLib* lib = FLib.get();
  const std::vector<Case> cases = {
      {lib, SignRecord({{1, 1}}, 0xE0F0FF, 0x203040), {0, 0, 200, 150}, false, 100},
      {lib, SignRecord({{1, 2}, {2, 1}}), {10, 20, 230, 60}, true, 100},
      {lib, SignRecord({{1, 1}}, 0xFFFFFF, 0x0000FF), {0, 300, 17, 340}, true, 100},
      {lib, withSub(SignRecord({{1, 1}}), {9, 1}), {0, 0, 100, 100}, false, 50},
      {lib, withSub(SignRecord({{1, 1}}), {9, 1}), {0, 0, 100, 100}, false, 100},
      {lib, withAdd(SignRecord({{4, 1}, {1, 3}}), {2, 8}), {5, 5, 305, 205}, false, 100},
      {lib, SignRecord({{6, 1}, {1, 1}}), {0, 0, 400, 300}, false, 100},
      {lib, SignRecord({{5, 1}, {8, 4}, {2, 4}}), {0, 0, 300, 120}, true, 100},
      {other.get(), SignRecord({{1, 1}}, 0xE0F0FF, 0x203040), {0, 0, 200, 150}, false, 100},
      {other.get(), withSub(SignRecord({{1, 2}, {2, 1}}), {9, 2}), {0, 0, 250, 250}, false, 30},
      {lib, SignRecord({{1, 2}, {2, 1}}), {10, 20, 230, 60}, true, 100},
  };
  const auto record = [&](const Case& c, TSignFillCache* Cache) {
    TRecordingContext dc(1000, 1000);
    FillRectWithHatch(&dc, FWorld, c.Rect, *c.Lib, c.Sign, false, c.AutoScale, 0, 1, c.MaxXWide, nullptr, Cache);
    return WriteEmf(*dc.Finish(), {0, 0, 1000, 1000});
  };
  TSignFillCache cache;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string alone = record(cases[i], nullptr);
    EXPECT_EQ(record(cases[i], &cache), alone) << "case " << i;
  }
}

TEST_F(SignFillTest, CutCellsTestCellBasedCommandsByTheirWidenedExtentAndCutLinesIntoRuns) {
  // Regions of one cut cell. A command is drawn when its extent widened by 2 lies inside (a
  // circle's extent is centre +- radius); a line's inside points make runs, which end a pixel to
  // the right on the device when straight, a pixel further on when diagonal.
  const struct {
    TRect32 Region;
    const char* Command;
    std::vector<std::string> Device;
    std::vector<std::string> Export;
  } cases[] = {
      {{0, 0, 60, 100}, "Circle=40,50,18", {"Ellipse 22,32 59,69"}, {"circle 40 50 18"}},
      {{0, 0, 60, 100}, "Circle=40,50,19", {}, {}},
      {{0, 0, 60, 100},
       "Rectangle=20,20,58,80",
       {"Rectangle 20,20 59,81"},
       {"linepoly closed 20 20 58 20 58 80 20 80"}},
      {{0, 0, 60, 100}, "Rectangle=20,20,59,80", {}, {}},
      {{0, 0, 60, 100}, "PolyLine=20,20,58,50,20,80", {"Polyline 20,20 58,50 20,80"}, {"linepoly 20 20 58 50 20 80"}},
      {{0, 0, 60, 100}, "PolyLine=20,20,59,50,20,80", {}, {}},
      {{0, 0, 100, 60}, "Line=30,0,30,100", {"Line 30,0 31,59"}, {"linepoly 30 0 30 59"}},
      {{0, 20, 100, 100}, "Line=30,0,30,100", {"Line 30,20 31,99"}, {"linepoly 30 20 30 99"}},
      {{0, 0, 60, 100}, "Line=0,50,100,50", {"Line 0,50 60,50"}, {"linepoly 0 50 59 50"}},
      {{0, 0, 60, 100}, "Line=0,0,100,100", {"Line 0,0 60,60"}, {"linepoly 0 0 59 59"}},
      {{0, 0, 100, 40}, "Line=0,50,100,50", {}, {}},
  };
  for (const auto& c : cases) {
    const auto lib = OneSignLibrary({c.Command});
    TRecordingContext dc(1000, 1000);
    FillRectWithHatch(&dc, FWorld, c.Region, *lib, SignRecord({{1, 1}}), false, false, 0, 1, 100, nullptr);
    EXPECT_EQ(DescribeList(*dc.Finish()), c.Device) << c.Command;
    auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
    FillRectWithHatch(nullptr, FWorld, c.Region, *lib, SignRecord({{1, 1}}), false, false, 0, 1, 100, group.get());
    EXPECT_EQ(DescribeOutlineTypes(*group), c.Export) << c.Command;
  }
}

TEST_F(SignFillTest, CutCellsTestInRegionUnitsRoundedToEven) {
  // 10 world units a region unit; the region 0-9 by 0-9 cuts the cell of 10 x 10. S (half side
  // 4) at the 12 positions of AddSignC 3: (89, 56) spans x 8.5-9.3, rounded 8-9, inside; (59, 28)
  // spans 5.5-6.3, no width, widened to 6-7; (37, 91) reaches 9.5, rounded 10: outside.
  TDrawSign s = SignRecord({{9, 1}});
  s.AddSignC = 3;
  EXPECT_EQ(Marks(FillRect({0, 0, 9, 9}, s, false, 100, 10)),
            At(4, {{15, 8}, {59, 28}, {54, 48}, {14, 83}, {89, 56}, {32, 37}, {73, 69}, {26, 61}, {64, 89},
                   {11, 31}, {69, 10}}));
  // A line's points likewise: the cell starts at region unit 1 (world 10); x 65 rounds to 6,
  // inside, 66 to 7, outside.
  const auto lib = OneSignLibrary({"Line=0,50,100,50"});
  TRecordingContext dc(1000, 1000);
  FillRectWithHatch(&dc, FWorld, {1, 0, 7, 10}, *lib, SignRecord({{1, 1}}), false, false, 0, 10, 100, nullptr);
  EXPECT_EQ(DescribeList(*dc.Finish()), (std::vector<std::string>{"Line 10,50 66,50"}));
}

TEST_F(SignFillTest, AVectorFillSetsNoDeviceClip) {
  TRecordingContext dc(1000, 1000);
  FillWithHatch(&dc, FWorld, Triangle(), *FLib, SignRecord({{5, 1}, {1, 2}}), false, false, 0, 1, 100, nullptr);
  const TDisplayListPtr list = dc.Finish();
  ASSERT_FALSE(list->Primitives().empty());
  for (const TPrimitive& p : list->Primitives()) {
    const TDrawState& state = list->StateOf(p);
    EXPECT_FALSE(state.ClipRect.has_value());
    EXPECT_EQ(state.ClipRegion, nullptr);
  }
}

TEST_F(SignFillTest, NothingIsDrawnForGridsAboveTheBoundOrCellsBelowOneRegionUnit) {
  // 2049 x 2049 cells exceed 4,194,304.
  EXPECT_TRUE(FillRect({0, 0, 204'900, 204'900}, SignRecord({{1, 1}})).empty());
  TRecordingContext dc(1000, 1000);
  // With 200 world units a region unit, the 100-unit cell is under one unit.
  FillRectWithHatch(&dc, FWorld, {0, 0, 10, 10}, *FLib, SignRecord({{1, 1}}), false, false, 0, 200, 100, nullptr);
  EXPECT_TRUE(dc.Figures().empty());
  // At the bound's side a grid is drawn: one cell, twelve signs.
  EXPECT_EQ(FillRect({0, 0, 100, 100}, SignRecord({{1, 1}})).size(), 12u);
}

TEST_F(SignFillTest, AFailingPrimitiveEndsTheFillKeepingWhatWasDrawnAndTheDeviceState) {
  TRecordingContext dc(1000, 1000);
  dc.SelectPen(CreatePen({PS_DOT, 3, 0x00AA00, {}}));
  dc.SelectBrush(CreateSolidBrush(0x123456));
  dc.SetROP2(R2_XORPEN);
  dc.SetBkColor(0x010203);
  dc.SelectClipRect(TRect32{0, 0, 500, 500});
  const TDeviceState before = dc.State();
  {
    const TPrimitiveFailure failure(3);
    FillRectWithHatch(&dc, FWorld, {0, 0, 100, 100}, *FLib, SignRecord({{1, 1}}), false, false, 0, 1, 100, nullptr);
  }
  EXPECT_EQ(dc.Figures().size(), 3u);
  EXPECT_EQ(TDrawState::Of(dc.State()), TDrawState::Of(before));
}

TEST_F(SignFillTest, SubSignsMoveForNarrowColumnsInThatFillOnly) {
  TDrawSign s;
  s.SubSign = {9, 1};
  const std::vector<TPoint32> table{{69, 15}, {85, 46}, {69, 92}, {70, 52}, {85, 72}, {84, 22}};
  // MaxXWide 50 lowers x by 40; a later fill uses the table's own positions.
  EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s, false, 50)), At(4, table, {-40, 0}));
  EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s)), At(4, table));
  // Quantity 2: the first group alone; below 30 the shift stops at 60.
  s.SubSign.Quantity = 2;
  EXPECT_EQ(Marks(FillRect({0, 0, 100, 100}, s, false, 10)), At(4, {{9, 15}, {25, 46}, {9, 92}}));
}

TEST_F(SignFillTest, ThePatternBitmapIsOneCellThroughBothScales) {
  // World 0-1000 onto 500 x 250 pixels: a 100-unit cell is 50 x 25.
  const TWO_System world(0, 0, 1000, 1000, 0, 0, 500, 250, false, UnFit);
  std::int32_t w = 0;
  std::int32_t h = 0;
  const auto bitmap = CreateSignBitmap(nullptr, world, FLib.get(), SignRecord({{5, 1}}, 0x00FF00, 0x0000FF), false,
                                       false, 100, w, h);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 25);
  EXPECT_EQ(bitmap->Width(), 50);
  EXPECT_EQ(bitmap->Height(), 25);
  EXPECT_EQ(bitmap->Pixel(45, 2), 0xFF00FF00u);  // background
  EXPECT_EQ(bitmap->Pixel(10, 12), 0xFFFF0000u);  // the horizontal line at 50, in red
  // No library: the plain cell in the background colour.
  const auto plain = CreateSignBitmap(nullptr, world, nullptr, SignRecord({}, 0x00FF00), false, false, 100, w, h);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Pixel(10, 12), 0xFF00FF00u);
  // Zoomed beyond the raster limit: no bitmap.
  const TWO_System zoomed(0, 0, 1, 1, 0, 0, 100, 100, false, UnFit);
  EXPECT_EQ(CreateSignBitmap(nullptr, zoomed, FLib.get(), SignRecord({{1, 1}}), false, false, 100, w, h), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
}

TEST_F(SignFillTest, ThePreviewsFillTheirBackgroundThenTheSigns) {
  // Two signs of quantity 3 on 8 pixels less each side; world 0-100 maps 1:1 onto it.
  TRecordingContext dc(1000, 1000);
  TCodeEditSign edit;
  edit.SignNr1 = 1;
  edit.SignNr2 = 2;
  edit.BackCol = 0x00FFFF;
  ShowCodeEditSign(dc, {0, 0, 116, 116}, 99, FLib.get(), edit);
  TDisplayListPtr list = dc.Finish();
  ASSERT_FALSE(list->Primitives().empty());
  const auto& fill = std::get<TRegionFill>(list->Primitives().front().Body);
  EXPECT_EQ(fill.Region->BoundingBox(), (TRect32{8, 8, 108, 108}));
  EXPECT_EQ(fill.Brush->Color, 0x00FFFF);
  std::vector<TFigure> figures;
  for (const TPrimitive& p : list->Primitives()) {
    if (const auto* f = std::get_if<TFigure>(&p.Body)) figures.push_back(*f);
  }
  EXPECT_EQ(Marks(figures), Join(At(2, Cat({kMain0G1, kMain0G3}), {8, 8}), At(1, Cat({kMain0G2, kMain0G4}), {8, 8})));

  auto sign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  sign->SetVectorSign("T", 1, 0x0000FF, 0xFF0000, 0);
  DrawVectorSignPreview(*sign, FLib.get(), dc, {0, 0, 100, 100}, 99);
  list = dc.Finish();
  ASSERT_EQ(list->Primitives().size(), 13u);
  EXPECT_EQ(std::get<TRegionFill>(list->Primitives().front().Body).Brush->Color, 0xFF0000);
  EXPECT_EQ(std::get<TFigure>(list->Primitives()[1].Body).Points, (std::vector<TPoint32>{{13, 6}, {18, 11}}));
}

TEST_F(SignFillTest, TheRegistryFindsTheLibraryByDescriptorAndDrawsNothingForAnUnknownOne) {
  TSGN_SgnReg registry;
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t line = 0;
  library->CreateFromASCII(kLibrary, "", 0, line);
  registry.RefreshSignLib("FILLS", std::move(library));
  const TRegion square = TRegion::FromRect({0, 0, 100, 100});
  const struct {
    const char* Descriptor;
    std::size_t Figures;
  } cases[] = {{"fills", 12}, {"OTHER", 0}};
  for (const auto& c : cases) {
    TRecordingContext dc(1000, 1000);
    FillWithHatch(registry, &dc, FWorld, square, c.Descriptor, SignRecord({{1, 1}}), false, false, 0, 1, 100, nullptr);
    EXPECT_EQ(dc.Figures().size(), c.Figures) << c.Descriptor;
  }
  std::int32_t w = 0;
  std::int32_t h = 0;
  EXPECT_NE(CreateSignBitmap(registry, nullptr, FWorld, "OTHER", SignRecord({{1, 1}}), false, false, 100, w, h),
            nullptr);
  EXPECT_EQ(w, 100);

  auto sign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  sign->SetVectorSign("Fills", 1, 0, 0xFFFFFF, 0);
  TRecordingContext dc(1000, 1000);
  DrawVectorSignPreview(registry, *sign, dc, {0, 0, 100, 100}, 99);
  EXPECT_EQ(dc.Figures().size(), 12u);
}

}  // namespace
}  // namespace varnik
