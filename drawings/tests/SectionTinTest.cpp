// The world points and their ungenerate point files, and the section's conversions between
// paper and world: TIN cuts, world vertices, 3D objects of drawn lines and the line written
// with its running distance.
#include "drawings/sections/SectionTin.h"
#include "model/tables/TableStructure.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "catalogues/units/GraphicUnitSettings.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"

namespace varnik {
namespace {

// The defaulted comparison is exact, with no tolerance. Expected values in these tests must
// therefore be reached to the last bit, which is why the inputs are round numbers or short
// decimals.
struct TPoint3 {
  double X, Y, Z;
  bool operator==(const TPoint3&) const = default;
};

// Copies the points out in index order, so one vector comparison checks count, order and all three
// coordinates together. The result no longer depends on the collection and survives a later load.
std::vector<TPoint3> PointsOf(const TGClass_WorldPoints3D& APoints) {
  std::vector<TPoint3> points;
  for (std::int32_t i = 0; i < APoints.Count(); ++i) points.push_back({APoints.Point(i)->X(), APoints.Point(i)->Y(), APoints.Point(i)->Z()});
  return points;
}

class SectionTinTest : public TDrawingTest {
 protected:
  SectionTinTest() : TDrawingTest("sectiontin") {}

  // Each call overwrites the same punkte.tin and reads it into the shared FPoints. The read
  // replaces the points already there, so a test can call this repeatedly and see just the latest
  // file's points.
  TGL_ELM_UngResult Load(const std::string& AText) {
    WriteBytes("punkte.tin", AText);
    TGL_ELM_UngResult result;
    FPoints->LoadFromUngenerateTin(PathOf("punkte.tin"), result);
    return result;
  }
  // Appends to the current section and clears nothing. A test that needs a different line has to
  // put a new section into FSection first, otherwise the points join the old line.
  void SetLine(const std::vector<std::pair<double, double>>& ALine) {
    for (const auto& [x, y] : ALine) FSection->SectionPoints()->AddPoint(x, y, 0, 0, "", -1);
  }

  std::unique_ptr<TGClass_WorldPoints3D> FPoints = TG_Varnik::CreateRoot<TGClass_WorldPoints3D>();
  std::unique_ptr<TGClass_Section> FSection = TG_Varnik::CreateRoot<TGClass_Section>();
};

// The first number of a line is its ident and is dropped; the next three become X, Y and Z. An
// upper-case D is an exponent, so 3.5D+05 reads as 350000. In the lower-case case the tokens are
// 1, 3.5, 05, 5.6 and 1.2, which makes the point 3.5, 5, 5.6 and leaves 1.2 over. A surplus token
// must still convert: "1 2 3 4 5..6" gives no point although its first four numbers are good.
TEST_F(SectionTinTest, PointLinesTakeFourNumbersAfterTheDRule) {
  struct TCase {
    std::string Line;
    std::vector<TPoint3> Points;
  };
  const std::vector<TCase> cases = {
      {"7 350012.25 560045.5 123.75", {{350012.25, 560045.5, 123.75}}},
      {"1 3.5D+05 5.6D+05 1.2D+02", {{350000, 560000, 120}}},
      {"\t2;10.5;-20;.5  ", {{10.5, -20, 0.5}}},
      // A lower-case d is no exponent: it separates, and "+" starts no number.
      {"1 3.5d+05 5.6 1.2", {{3.5, 5, 5.6}}},
      {"END", {}},
      {"", {}},
      {"Punkt 1 2 3 4", {}},
      {"1 2 3", {}},
      // A token that does not convert empties the whole line.
      {"1 2-3 4 5", {}},
      {"1 2 3 4 5..6", {}},
  };
  for (const TCase& c : cases) {
    const TGL_ELM_UngResult result = Load(c.Line + "\nEND\n");
    EXPECT_EQ(PointsOf(*FPoints), c.Points) << c.Line;
    EXPECT_EQ(result.PntC, static_cast<std::int32_t>(c.Points.size())) << c.Line;
    EXPECT_FALSE(result.OverMaxPP) << c.Line;
  }
}

TEST_F(SectionTinTest, PointFileResetsTheRecordAndMeasuresTheExtent) {
  // This point and the two record fields set below are leftovers that the load has to remove.
  // Without them the test could not tell a reset from a value that was never touched.
  FPoints->AddPoint(9, 9, 9);
  TGL_ELM_UngResult result;
  result.PolyC = 5;
  result.HasSignDefs = true;
  // These lines end in CR LF while the other point files here use a bare LF; both kinds have to
  // read alike. The extremes are spread over the two points, so X runs from -3 to 10 and Y from -5
  // to 40.
  WriteBytes("punkte.tin", "1 10 -5 1\r\n2 -3 40 2\r\nEND\r\n");
  FPoints->LoadFromUngenerateTin(PathOf("punkte.tin"), result);
  EXPECT_EQ(PointsOf(*FPoints), (std::vector<TPoint3>{{10, -5, 1}, {-3, 40, 2}}));
  EXPECT_EQ(result.MinX, -3);
  EXPECT_EQ(result.MaxX, 10);
  EXPECT_EQ(result.MinY, -5);
  EXPECT_EQ(result.MaxY, 40);
  EXPECT_EQ(result.PolyC, 0);
  EXPECT_FALSE(result.HasSignDefs);

  const TGL_ELM_UngResult empty = Load("END\n");
  // With no point read, the extent keeps its start values and the minimum lies above the maximum.
  // Code that uses the extent must check PntC first, or it works with a reversed range of 1e27.
  EXPECT_EQ(empty.MinX, 1e27);
  EXPECT_EQ(empty.MaxX, -1e27);
  EXPECT_EQ(empty.MinY, 1e27);
  EXPECT_EQ(empty.MaxY, -1e27);
  EXPECT_EQ(FPoints->Count(), 0);
}

TEST_F(SectionTinTest, PointFileStopsAtTheLimitAndOnCancel) {
  std::string text;
  // Ident and X both equal the running number, so MaxX tells which line was the last one taken. A
  // MaxX of 8193 shows that the dropped lines do not widen the extent either.
  for (int i = 1; i <= 9000; ++i) text += std::to_string(i) + " " + std::to_string(i) + " 2 3\n";
  TGL_ELM_UngResult result = Load(text + "END\n");
  EXPECT_EQ(FPoints->Count(), 8193);
  EXPECT_EQ(result.PntC, 8193);
  EXPECT_TRUE(result.OverMaxPP);
  EXPECT_EQ(result.MaxX, 8193);

  // A full file of 8,193 points drops none: its "END" does not count as a dropped point.
  result = Load(text.substr(0, text.find("8194 ")) + "END\n");
  EXPECT_EQ(result.PntC, 8193);
  EXPECT_FALSE(result.OverMaxPP);

  // The scope has to exist before the cancel is raised and lasts to the end of the test body. The
  // load that follows then ends with no points instead of keeping a partial set.
  const TVDORequestCancelScope scope;
  CancelCurrentRequest();
  result = Load("1 1 2 3\n2 4 5 6\nEND\n");
  EXPECT_EQ(FPoints->Count(), 0);
}

TEST_F(SectionTinTest, MissingPointFileRaises1686AndLeavesNoPoints) {
  // A point is present beforehand to show that the old points are gone even when the file cannot
  // be opened. A caller that catches the error must not expect its earlier points back.
  FPoints->AddPoint(1, 2, 3);
  TGL_ELM_UngResult result;
  const EVarnikError error = RaisedError([&] { FPoints->LoadFromUngenerateTin(PathOf("fehlt.tin"), result); });
  EXPECT_EQ(error.GDError(), 1686);
  EXPECT_EQ(FPoints->Count(), 0);
}

TEST_F(SectionTinTest, ASCIILinesTakeThreeNumbersWithoutTheDRuleAndWithoutLimit) {
  // The first two lines give points, and the 7 in the second is ignored as surplus. The other four
  // give none: D is no exponent here, "1 2" is too short, "x" is no number and "3-" does not
  // convert.
  TStringList lines{"1 2 3", "4.5;5;6;7", "1.5D+03 2 3", "1 2", "x", "1 2 3-"};
  for (int i = 0; i < 9000; ++i) lines.Add("0 0 " + std::to_string(i));
  FPoints->AddPoint(-1, -1, -1);
  FPoints->AddFromASCII(lines);
  // One point from before, two from the mixed lines and 9000 generated ones make 9003. Adding
  // keeps existing points, unlike loading a file, and goes past the 8193 at which the file reader
  // stops.
  ASSERT_EQ(FPoints->Count(), 1 + 2 + 9000);
  EXPECT_EQ(PointsOf(*FPoints)[1], (TPoint3{1, 2, 3}));
  EXPECT_EQ(PointsOf(*FPoints)[2], (TPoint3{4.5, 5, 6}));
}

TEST_F(SectionTinTest, PointFileIsWrittenWithFiveDecimalsAndReadBack) {
  FPoints->AddPoint(1, 2, 3);
  FPoints->AddPoint(4.5, 5, 6);
  TStringList withID, withoutID;
  // The ident written is the point's position counted from 1. Five decimals are fixed, so the
  // read-back below matches because these coordinates need no more digits than that.
  FPoints->SaveToUngenerateTin(withID, true);
  FPoints->SaveToUngenerateTin(withoutID, false);
  EXPECT_EQ(withID, (TStringList{"1 1.00000 2.00000 3.00000", "2 4.50000 5.00000 6.00000", "END"}));
  EXPECT_EQ(withoutID, (TStringList{"1.00000 2.00000 3.00000", "4.50000 5.00000 6.00000", "END"}));

  // Taken before the load, because the load replaces the contents of FPoints.
  const std::vector<TPoint3> saved = PointsOf(*FPoints);
  Load(withID.Text());
  EXPECT_EQ(PointsOf(*FPoints), saved);
  // Without idents a file has three numbers a line: the point reader takes none of them.
  Load(withoutID.Text());
  EXPECT_EQ(FPoints->Count(), 0);
}

// Paper values are hundredths of world units: 5000 along a line from 0,0 to 100,0 gives X 50, and
// height 2000 gives Z 20. On the bent line, 5000 uses up the first 30 units and goes 20 into the
// second segment, giving 20, 30. Past the end the last segment is extended, but a position before
// the start is refused and the output stays untouched.
TEST_F(SectionTinTest, WorldVertexOfASectionPoint) {
  struct TCase {
    std::vector<std::pair<double, double>> Line;
    double PX, PY;
    bool OK;
    TPoint3 Vertex;  // (7, 7, 7): untouched
  };
  const std::vector<TCase> cases = {
      {{{0, 0}, {100, 0}}, 5000, 2000, true, {50, 0, 20}},
      {{{0, 0}, {100, 0}}, 15000, 0, true, {150, 0, 0}},
      {{{0, 0}, {100, 0}}, 10000, 0, true, {100, 0, 0}},
      {{{0, 0}, {100, 0}}, 0, -500, true, {0, 0, -5}},
      {{{0, 0}, {100, 0}}, -100, 0, false, {7, 7, 7}},
      {{{0, 0}, {0, 30}, {40, 30}}, 5000, 100, true, {20, 30, 1}},
      {{{0, 0}, {0, 30}, {40, 30}}, 2000, 100, true, {0, 20, 1}},
      // A zero-length last segment is passed over: the one before it is continued.
      {{{0, 0}, {100, 0}, {100, 0}}, 15000, 0, true, {150, 0, 0}},
      {{{0, 0}, {0, 0}, {100, 0}}, 5000, 0, true, {50, 0, 0}},
      {{{5, 5}, {5, 5}}, 0, 0, false, {7, 7, 7}},
      {{{0, 0}}, 0, 0, false, {7, 7, 7}},
      {{}, 0, 0, false, {7, 7, 7}},
  };
  for (const TCase& c : cases) {
    FSection = TG_Varnik::CreateRoot<TGClass_Section>();
    SetLine(c.Line);
    // The vertex is looked up by distance along the line, so the running distances are brought up
    // to date after the points are set and before the first lookup.
    FSection->CalcSectionPointsDistance();
    TPoint3 vertex{7, 7, 7};
    EXPECT_EQ(FSection->CalcWorldVertex(c.PX, c.PY, vertex.X, vertex.Y, vertex.Z), c.OK) << c.PX << " " << c.Line.size();
    EXPECT_EQ(vertex, c.Vertex) << c.PX << " " << c.Line.size();
  }
}

// The foot at 50 becomes 500 paper units at scale 1000, and the paper offset 500 makes it 1000.
// Height 90 lies 1000 hundredths below the reference 10000, so Y is 300 + 1000 = 1300; height
// 100.5 lies 50 above it and gives 250. Paper Y thus grows downwards. The side offsets 10 and -5
// do not change the result.
TEST_F(SectionTinTest, TinPointsMeetingTheLineBecomePaperPoints) {
  SetLine({{0, 0}, {100, 0}});
  FSection->SectionParams()->SetHorizontalScale(1000);
  auto projection = TG_Varnik::CreateRoot<TGClass_ProjectionParams>();
  projection->SetPaperPosX(500);
  projection->SetPaperPosY(300);
  projection->SetWorldPosY(100 * 100);
  projection->SetScaleY(1);
  FPoints->AddPoint(50, 10, 90);
  FPoints->AddPoint(150, 0, 0);  // beside the end: no foot on the line
  FPoints->AddPoint(20, -5, 100.5);
  auto paper = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  // A point already on the paper must stay first, since the cut appends to the list it is given.
  paper->AddSimplePoint(1, 1);
  EXPECT_TRUE(FSection->LoadTin(*projection, *FPoints, *paper));
  ASSERT_EQ(paper->Count(), 3);
  EXPECT_EQ(paper->PointAt(0)->X(), 1);
  EXPECT_EQ(paper->PointAt(1)->X(), 1000);
  EXPECT_EQ(paper->PointAt(1)->Y(), 1300);
  EXPECT_EQ(paper->PointAt(2)->X(), 700);
  EXPECT_EQ(paper->PointAt(2)->Y(), 250);

  // The graphic's value lines reach the same cut.
  auto lines = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  EXPECT_TRUE(FSection->LoadTin(*projection, TStringList{"50 10 90", "150 0 0"}, *lines));
  ASSERT_EQ(lines->Count(), 1);
  EXPECT_EQ(lines->PointAt(0)->X(), 1000);

  auto none = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  // The return value says whether a point was added. The list stays empty here, so the next call's
  // point is again at index 0.
  EXPECT_FALSE(FSection->LoadTin(*projection, TStringList{"150 0 0"}, *none));
  // A zero scale saturates instead of overflowing.
  FSection->SectionParams()->SetHorizontalScale(0);
  EXPECT_TRUE(FSection->LoadTin(*projection, TStringList{"50 10 90"}, *none));
  // Converting an out-of-range double to a 32-bit integer is undefined in C++, so the position has
  // to be clamped before the conversion.
  EXPECT_EQ(none->PointAt(0)->X(), std::numeric_limits<std::int32_t>::max());
}

class SectionObjects3DTest : public SectionTinTest {
 protected:
  SectionObjects3DTest() {
    SetLine({{0, 0}, {100, 0}});
  }
  // The world-side values go into the third and fourth arguments, the real coordinates; the first
  // two stay 0. The returned reference points at the item held by FObjects, so it must not be used
  // after that collection is gone.
  TGClass_DrawPolyLine& AddPolyLine(const std::vector<std::pair<double, double>>& APoints) {
    auto* polyLine = FObjects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawPolyLine>(FObjects.get()));
    for (const auto& [x, y] : APoints) polyLine->PolyPoints()->AddPoint(0, 0, x, y, false);
    return *polyLine;
  }
  // Width and height are relative to the start and may be negative. The end point is start plus
  // size: 2000 with width 3000 ends at 5000.
  TGClass_DrawLine& AddLine(double x, double y, double wide, double high) {
    auto* line = FObjects->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawLine>(FObjects.get()));
    line->SetRXPos(x);
    line->SetRYPos(y);
    line->SetRXWide(wide);
    line->SetRYWide(high);
    return *line;
  }

  std::unique_ptr<TGClass_GraphicObjects> FObjects = TG_Varnik::CreateRoot<TGClass_GraphicObjects>();
  // Its objects point back at drawn elements in FObjects through GraphicDrawElement. Members are
  // destroyed in reverse order, so declaring this one last lets it go before the elements it
  // refers to.
  std::unique_ptr<TGClass_World3DObjects> F3D = TG_Varnik::CreateRoot<TGClass_World3DObjects>();
};

TEST_F(SectionObjects3DTest, DrawnLinesBecomeObjectsWithOneVertexPerPoint) {
  AddPolyLine({{-1000, 100}, {5000, 200}, {15000, 300}});
  AddPolyLine({{5000, 0}});  // one point: not taken
  AddLine(2000, 1000, 3000, -500);
  AddLine(-100, 0, 5000, 0);  // starts before the line: no object
  AddLine(9000, 0, -10000, 0);  // ends before the line: continued backwards
  // A stale count shows that the conversion sets the counters anew instead of adding to them; 9
  // plus 3 objects would give 12.
  F3D->LineObjectCount = 9;
  FSection->Create3DObjects(*FObjects, *F3D);

  ASSERT_EQ(F3D->Count(), 3);
  EXPECT_EQ(F3D->LineObjectCount, 3);
  EXPECT_EQ(F3D->PolyLineObjectCount, 0);
  EXPECT_EQ(F3D->AttrLineObjectCount + F3D->AttrPolyLineObjectCount, 0);
  // A drawn polyline is also filed as GLOT_DrawLine and counted as a line, which is why the
  // polyline counter stays 0. Code that picks objects by type depends on this.
  EXPECT_EQ(F3D->Object3D(0)->ObjectType(), GLOT_DrawLine);
  EXPECT_EQ(F3D->Object3D(0)->GraphicDrawElement, FObjects->CollectionItemClass(0));
  EXPECT_EQ(PointsOf(*F3D->Object3D(0)->WorldPoints3D()), (std::vector<TPoint3>{{-10, 0, 1}, {50, 0, 2}, {150, 0, 3}}));
  EXPECT_EQ(PointsOf(*F3D->Object3D(1)->WorldPoints3D()), (std::vector<TPoint3>{{20, 0, 10}, {50, 0, 5}}));
  // Object and element indices drift apart once an element is skipped: the one-point polyline at
  // index 1 gives no object, so object 1 belongs to element 2. Use the stored element, not the
  // index, to get back to the drawing.
  EXPECT_EQ(F3D->Object3D(1)->GraphicDrawElement, FObjects->CollectionItemClass(2));
  EXPECT_EQ(PointsOf(*F3D->Object3D(2)->WorldPoints3D()), (std::vector<TPoint3>{{90, 0, 0}, {-10, 0, 0}}));
}

TEST_F(SectionObjects3DTest, LinesWithoutTwoPointsOrLengthGiveNoObjects) {
  // The drawn polyline is valid, so the missing objects come from the section line alone: first a
  // single point, then two equal points with length 0.
  AddPolyLine({{0, 0}, {5000, 0}});
  for (const std::vector<std::pair<double, double>>& line :
       std::vector<std::vector<std::pair<double, double>>>{{{3, 3}}, {{3, 3}, {3, 3}}}) {
    FSection = TG_Varnik::CreateRoot<TGClass_Section>();
    SetLine(line);
    F3D->PolyLineObjectCount = 4;
    FSection->Create3DObjects(*FObjects, *F3D);
    EXPECT_EQ(F3D->Count(), 0);
    EXPECT_EQ(F3D->PolyLineObjectCount, 0);
  }
}

TEST_F(SectionObjects3DTest, TheGraphicsExportReachesTheObjectsThroughTheSectionInterface) {
  AddPolyLine({{-1000, 100}, {5000, 200}, {15000, 300}});
  AddLine(2000, 1000, 3000, -500);
  std::vector<TG_Varnik*> elements;
  // The vector holds plain pointers to items that stay in FObjects, so the collection must outlive
  // the call.
  for (std::int32_t i = 0; i < FObjects->Count(); ++i) elements.push_back(FObjects->CollectionItemClass(i));
  const IVarnikSection& section = *SectionOf(FSection.get());
  TSection3DObjectCounts counts;
  const std::unique_ptr<TG_Varnik> objects = section.Create3DObjects(elements, counts);
  ASSERT_NE(objects, nullptr);
  EXPECT_EQ(counts.Lines, 2);
  EXPECT_EQ(counts.PolyLines, 0);
  EXPECT_EQ(counts.AttributedLines + counts.AttributedPolyLines, 0);
  TStringList lines;
  // Without a table structure the geometry is written: a number from 1, the vertices and END for
  // each object. With a structure, as further down, each object gives one attribute line starting
  // with the same number, which ties the two outputs together.
  section.AddObjects3DToUngenerate(*objects, GLOT_DrawLine, nullptr, lines);
  EXPECT_EQ(lines.Text(),
            "1\r\n-10.00000 0.00000 1.00000\r\n50.00000 0.00000 2.00000\r\n150.00000 0.00000 3.00000\r\nEND\r\n"
            "2\r\n20.00000 0.00000 10.00000\r\n50.00000 0.00000 5.00000\r\nEND\r\n");
  TStringList polyLines;
  section.AddObjects3DToUngenerate(*objects, GLOT_DrawPolyLine, nullptr, polyLines);
  EXPECT_EQ(polyLines.Count(), 0);
  // Records without values give their position only.
  auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
  TStringList attributes;
  section.AddObjects3DToUngenerate(*objects, GLOT_DrawLine, structure.get(), attributes);
  EXPECT_EQ(attributes.Text(), "1\r\n2\r\n");
}

TEST_F(SectionTinTest, SectionLineIsWrittenWithItsRunningDistance) {
  // The third column is the distance from the start in hundredths: 100 units give 10000, and the
  // next 150 bring it to 25000.
  SetLine({{0, 0}, {100, 0}, {100, 150}});
  const std::string file = PathOf("linie.tin");
  FSection->SaveSectionLineAsUngenerateTin(file);
  EXPECT_EQ(ReadBytes("linie.tin"),
            "1 0.00000 0.00000 0.00000\r\n2 100.00000 0.00000 10000.00000\r\n3 100.00000 150.00000 25000.00000\r\nEND\r\n");

  // Without points nothing is written.
  auto empty = TG_Varnik::CreateRoot<TGClass_Section>();
  empty->SaveSectionLineAsUngenerateTin(PathOf("leer.tin"));
  EXPECT_EQ(Names().count("leer.tin"), 0u);
}

TEST_F(SectionTinTest, FailedSaveKeepsTheOldFile) {
  const std::string file = PathOf("linie.tin");
  WriteBytes("linie.tin", "alt");
  std::vector<std::pair<double, double>> line;
  // A written line takes at least 27 bytes, so 200 points need over 5000 bytes and surely pass the
  // 1024-byte limit set below.
  for (int i = 0; i < 200; ++i) line.push_back({i * 10.0, 0});
  SetLine(line);
  // A file size limit makes the write fail part way, as a full disk would.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. With the signal ignored, the write returns an error
  // instead, and the save can report it as an exception.
  const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit limited = old;
  limited.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  // A non-fatal check, so that the limit and the signal handler are restored below even if nothing
  // is thrown. Leaving them changed would disturb later tests in the same process.
  EXPECT_ANY_THROW(FSection->SaveSectionLineAsUngenerateTin(file));
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ReadBytes("linie.tin"), "alt");
  // The directory must hold the old file alone, so a failed save may not leave a partly written
  // second file behind.
  EXPECT_EQ(Names(), (std::set<std::string>{"linie.tin"}));
}

TEST_F(SectionTinTest, EveryClassIsBuiltKeepsItsBytesAndNamesItsItems) {
  const std::vector<std::uint16_t> ids = {344, 345, 350, 351};
  ExpectEveryClassKeepsItsBytes(ids);
  std::vector<std::string> names;
  // Names are looked up from the registry by class id, so both checks cover the same four classes
  // and a renamed class needs no change here.
  for (const std::uint16_t id : ids) names.push_back(RegisteredClassOf(id).Name());
  ExpectRealClassesNameTheirItems(names, {}, true);
}

TEST_F(SectionTinTest, ClassesRoundTripThroughTheirStream) {
  auto objects = TG_Varnik::CreateRoot<TGClass_World3DObjects>();
  TGClass_World3DObject* object = objects->AddObject3D();
  object->SetObjectType(GLOT_DrawPolyLine);
  object->WorldPoints3D()->AddPoint(1.25, -2, 3);
  object->WorldPoints3D()->AddPoint(4, 5, 6.5);
  // A newly added object already has its attribute record, without a separate call to create it.
  ASSERT_NE(object->AttributeRecord(), nullptr);
  const auto copy = StreamRoundTrip(*objects);
  // The copy comes back as the base type. The cast confirms that the stream restored the right
  // class, and the null check has to be fatal because the following lines dereference the pointer.
  const auto* back = dynamic_cast<const TGClass_World3DObjects*>(copy.get());
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->Count(), 1);
  EXPECT_EQ(back->Object3D(0)->ObjectType(), GLOT_DrawPolyLine);
  EXPECT_EQ(PointsOf(*back->Object3D(0)->WorldPoints3D()), (std::vector<TPoint3>{{1.25, -2, 3}, {4, 5, 6.5}}));
}

}  // namespace
}  // namespace varnik
