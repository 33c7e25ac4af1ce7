// The ungenerate polyline import: vertex and ID lines, the vertex limit, the result record, the
// sign-table attributes (through a test table reader), the progress and an abort.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/document/GraphicImport.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/ConcernFakesTestSupport.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"

namespace varnik {
namespace {

// Answers the rows it holds and records what it was asked.
class TTestSignTableReader final : public IUngenerateSignTableReader {
 public:
  std::vector<TUngenerateSignRow> ReadSignTable(const std::string& AMDBFileName,
                                                std::string_view ATableName) const override {
    // Recorded before the failure is raised, and without the folder, so that the expectation does
    // not depend on where the temporary folder lies.
    Asked.push_back(std::filesystem::path(AMDBFileName).filename().string() + " " + std::string(ATableName));
    if (Fails) throw EVarnikError::CreateResFmt(1044, {AMDBFileName});
    return Rows;
  }
  std::vector<TUngenerateSignRow> Rows;
  bool Fails = false;
  mutable std::vector<std::string> Asked;
};

// Steps are counted apart from the events, so a test can compare the list of start and stop
// without knowing how many steps the import takes.
class TRecordingProgress final : public IImportProgress {
 public:
  void Start(std::string_view ACaption, std::int32_t AMaximum) override {
    Events.push_back("start " + std::string(ACaption) + " " + std::to_string(AMaximum));
  }
  void Step() override { ++Steps; }
  void Stop() override { Events.push_back("stop"); }
  // A negative AbortAfter means no abort. Otherwise the answer turns true with that step and stays
  // true.
  bool Aborted() const override { return AbortAfter >= 0 && Steps >= AbortAfter; }
  std::vector<std::string> Events;
  std::int32_t Steps = 0;
  std::int32_t AbortAfter = -1;
};

class GraphicImportTest : public TGraphicTest {
 protected:
  GraphicImportTest() {
    auto reader = std::make_unique<TTestSignTableReader>();
    // The pointer is taken before the reader is moved into the fakes, which own it from then on;
    // the tests use it to set rows and read the requests.
    FReader = reader.get();
    FFakes = std::make_unique<TFrameDataSourceFakes>(TFrameDataFakes{.SignTableReader = std::move(reader)});
  }

  std::string Write(std::string_view AName, std::string_view AText) {
    const std::string path = FFolder.PathOf(AName);
    // Binary mode keeps the line ends as given on every platform. The stream is a temporary, so
    // the file is written and closed before the path is returned to a test that imports it.
    std::ofstream(path, std::ios::binary) << AText;
    return path;
  }
  TGL_ELM_UngResult Import(const std::string& AFileName) {
    TGL_ELM_UngResult result;
    // The 4 is the layer that the imported polylines are expected to carry.
    FGraphic->OBJECTS_LoadUngenerateLin(Objects(), AFileName, 4, result);
    return result;
  }
  // Null if the element is of another type. The tests check the number of elements first and then
  // use the pointer directly.
  TGClass_DrawPolyLine* PolyLineAt(std::int32_t AIndex) const {
    return dynamic_cast<TGClass_DrawPolyLine*>(Objects().ElementAt(AIndex));
  }
  TGClass_GraphicSign& SignOf(std::int32_t AIndex) const { return *PolyLineAt(AIndex)->GetSignOutLine()->Sign(); }

  TTempFolder FFolder{"ungenerate"};
  TTestSignTableReader* FReader = nullptr;

 private:
  std::unique_ptr<TFrameDataSourceFakes> FFakes;
};

// A line with one or three numbers opens a polyline with its ID, two numbers are a vertex, and END
// in any case closes the polyline. The last END, with no polyline open, closes the file. The first
// polyline has 2 vertices and the second 1, which gives PntC 3.
TEST_F(GraphicImportTest, LinesBecomeVerticesOrIDsAndTheResultCountsThem) {
  // "2-3 7" holds a token that does not convert: the whole line counts as empty.
  const std::string file = Write("Profil.lin", "17 0 0\n1.5D3 2.0D0\n-3 4.25\n2-3 7\n\nEND\n5\n10 20\nend\nEND\n");
  const TGL_ELM_UngResult result = Import(file);

  ASSERT_EQ(Objects().Count(), 2);
  const TGClass_PolyPoints& points = *PolyLineAt(0)->PolyPoints();
  ASSERT_EQ(points.Count(), 2);
  // "1.5D3" uses D as the sign of the exponent, so it reads as 1.5 times 1000.
  EXPECT_DOUBLE_EQ(points.PointAt(0)->RX(), 1500);
  EXPECT_DOUBLE_EQ(points.PointAt(0)->RY(), 2);
  EXPECT_DOUBLE_EQ(points.PointAt(1)->RX(), -3);
  EXPECT_EQ(result.PolyC, 2);
  EXPECT_EQ(result.PntC, 3);
  EXPECT_DOUBLE_EQ(result.MinX, -3);
  EXPECT_DOUBLE_EQ(result.MaxX, 1500);
  // The two zeros behind ID 17 are not vertices; if they were counted, the minimum here would be
  // 0.
  EXPECT_DOUBLE_EQ(result.MinY, 2);
  EXPECT_DOUBLE_EQ(result.MaxY, 20);
  EXPECT_FALSE(result.OverMaxPP);
  EXPECT_FALSE(result.HasSignDefs);
  for (std::int32_t i = 0; i < 2; ++i) {
    EXPECT_EQ(PolyLineAt(i)->Layer(), 4);
    EXPECT_TRUE(PolyLineAt(i)->IsFixed());
    // Without an ".MDB" file every polyline is outlined red and the reader is never asked.
    EXPECT_EQ(PolyLineAt(i)->GetOutLine()->Color(), 255);
  }
  EXPECT_TRUE(FReader->Asked.empty());
}

TEST_F(GraphicImportTest, AnEmptyFileLeavesTheExtremesAtTheirStartAndAPolylineTakesAtMost8193Vertices) {
  TGL_ELM_UngResult result = Import(Write("Leer.lin", "END\n"));
  EXPECT_EQ(Objects().Count(), 0);
  // The minimum starts very high and the maximum very low, so that the first vertex replaces both.
  // Without a vertex the start values remain, and a caller has to expect a minimum above the
  // maximum.
  EXPECT_DOUBLE_EQ(result.MinX, 1e27);
  EXPECT_DOUBLE_EQ(result.MaxY, -1e27);
  EXPECT_EQ(result.PolyC, 0);

  std::string text = "1\n";
  // The x value is the number of the vertex, from 0 to 8999. The 8193 vertices kept are 0 to 8192,
  // so MaxX 8192 shows that the surplus ones enter neither the count nor the extremes.
  for (int i = 0; i < 9000; ++i) text += std::to_string(i) + " 1\n";
  result = Import(Write("Lang.lin", text + "END\nEND\n"));
  ASSERT_EQ(Objects().Count(), 1);
  EXPECT_EQ(PolyLineAt(0)->PolyPoints()->Count(), 8193);
  EXPECT_EQ(result.PntC, 8193);
  EXPECT_DOUBLE_EQ(result.MaxX, 8192);
  EXPECT_TRUE(result.OverMaxPP);
}

TEST_F(GraphicImportTest, SignTableRowsFillAndOutlineThePolylinesOfTheirIDs) {
  // Only the presence of the file matters, since the rows come from the test reader.
  Write("Karte.MDB", "read by the test reader");
  // 65538 is 1 * 65536 + 2, so it holds two signs: 2 in the low 16 bits and 1 in the high ones.
  // The second row has -1 as its background, the value for the default.
  FReader->Rows = {{17, "GEOL", 65538, 0x00FF00, 0x0000FF, 1, 3, 2, 0x111111, 5},
                   {9, "bitmap", 70000, 7, -1, 0, 1, 0, 0, 1},
                   {4, "", 3, 1, 1, 1, 1, 1, 1, 1}};
  const std::string file =
      Write("Karte.lin", "17 0 0\n1 1\n2 2\nEND\n9\n1 1\nEND\n4\n1 1\nEND\n8\n3 3\nEND\nEND\n");
  const TGL_ELM_UngResult result = Import(file);

  // One request serves the whole import, although four polylines look up their ID.
  EXPECT_EQ(FReader->Asked, (std::vector<std::string>{"Karte.MDB Karte"}));
  EXPECT_TRUE(result.HasSignDefs);
  ASSERT_EQ(Objects().Count(), 4);
  // POLYID 17: two signs, the low and the high 16 bits, both with intensity 3.
  const TGClass_GraphicSign& two = SignOf(0);
  EXPECT_EQ(two.SignDefs()->SignType(), FTGL_Vector);
  EXPECT_EQ(two.SignDefs()->SignTab(), "GEOL");
  // The low 16 bits become the first sign and the high 16 bits the second, so the order in the
  // number is the reverse of the order of the signs.
  EXPECT_EQ(two.SignDefs()->MainSign(1)->Index(), 2);
  EXPECT_EQ(two.SignDefs()->MainSign(1)->Intensity(), 3);
  EXPECT_EQ(two.SignDefs()->MainSign(2)->Index(), 1);
  EXPECT_EQ(two.SignDefs()->MainSign(2)->Intensity(), 3);
  EXPECT_EQ(two.Colors()->SignColor(), 0x00FF00);
  EXPECT_EQ(two.Colors()->BackColor(), 0x0000FF);
  EXPECT_TRUE(two.Colors()->Transparent());
  EXPECT_EQ(two.Colors()->PenWidth(), 2);
  const TGClass_Line& outline = *PolyLineAt(0)->GetSignOutLine()->OutLine();
  EXPECT_EQ(outline.Style(), 2);
  EXPECT_EQ(outline.Color(), 0x111111);
  EXPECT_EQ(outline.Width(), 4);
  // "BITMAP" in any case: a brush fill of the low 16 bits on white for the default background.
  const TGClass_GraphicSign& bitmap = SignOf(1);
  EXPECT_EQ(bitmap.SignDefs()->SignType(), FTGL_Brush);
  // 70000 - 65536 = 4464 is left as the index, and the high part is dropped for a brush.
  EXPECT_EQ(bitmap.SignDefs()->MainSign(1)->Index(), 70000 & 0xFFFF);
  EXPECT_EQ(bitmap.SignDefs()->MainSign(1)->Intensity(), 1);
  EXPECT_EQ(bitmap.Colors()->BackColor(), 0xFFFFFF);
  EXPECT_EQ(bitmap.Colors()->PenWidth(), 0);
  // An empty SIGNTAB and an ID without a row change nothing; with a table no outline is red.
  const auto defaults = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  // Index 2 is the polyline with ID 4, whose row has no table name, and index 3 the one with ID 8,
  // which has no row. Both are compared with a newly created sign outline, so the test does not
  // depend on what the default colours are.
  for (std::int32_t i : {2, 3}) {
    EXPECT_EQ(SignOf(i).Colors()->SignColor(), defaults->Sign()->Colors()->SignColor()) << i;
    EXPECT_EQ(PolyLineAt(i)->GetOutLine()->Color(), defaults->OutLine()->Color()) << i;
  }
}

TEST_F(GraphicImportTest, AnEmptyOrUnreadableTableIsNoSignTableAndAnUnopenableOneFails) {
  Write("Karte.mdb", "");
  const std::string file = Write("Karte.lin", "1\n1 1\nEND\nEND\n");
  // The reader holds no rows here. A table without rows is treated like a missing one, and the red
  // outline comes back with it.
  EXPECT_FALSE(Import(file).HasSignDefs);
  EXPECT_EQ(PolyLineAt(0)->GetOutLine()->Color(), 255);

  // The error of the reader leaves the import unchanged. It also shows that the reader is reached
  // through the lower-case extension.
  FReader->Fails = true;
  const TRaisedVarnikError raised = ExpectVarnikError([&] { Import(file); });
  EXPECT_EQ(raised.ID, 1044);
}

TEST_F(GraphicImportTest, AMissingLineFileRaises1686AndTheProgressStopsOnEveryWayOut) {
  TRecordingProgress progress;
  // The scope is declared after the progress and therefore ends first, so the import cannot be
  // left with a progress that no longer exists.
  const TImportProgressScope scope(progress);
  const std::string missing = FFolder.PathOf("fehlt.lin");
  const TRaisedVarnikError raised = ExpectVarnikError([&] { Import(missing); });
  EXPECT_EQ(raised.ID, 1686);
  EXPECT_NE(raised.Lines.find("fehlt.lin"), std::string::npos) << raised.Lines;
  // The start comes before the attempt to open the file, so the stop has to follow on the way out
  // by exception as well.
  EXPECT_EQ(progress.Events, (std::vector<std::string>{"start Import polyline(s) 1000", "stop"}));
}

TEST_F(GraphicImportTest, AnAbortFreesTheWholeElementList) {
  Add(GLOT_DrawRectangle, 1, 0, "was there before");
  TRecordingProgress progress;
  // The third step is the last: the file has more lines, but Steps stays at 3 and the list ends up
  // empty, including the rectangle that was there before the import.
  progress.AbortAfter = 3;
  const TImportProgressScope scope(progress);
  Import(Write("Abbruch.lin", "1\n1 1\n2 2\n3 3\nEND\nEND\n"));
  EXPECT_EQ(progress.Steps, 3);
  EXPECT_EQ(Objects().Count(), 0);
}

}  // namespace
}  // namespace varnik
