// The data exports of a graphic: its lines and polylines as 2D ungenerate files, the 3D files
// of the master section with their protocol, and the reports' worksheets through the slot.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/SafeFile.h"
#include "core/util/TextProtocol.h"
#include "core/util/VarnikError.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicAttributes.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/document/ReportSpreadsheet.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/ShapeTestSupport.h"

namespace varnik {
namespace {

// Splitting through the string list makes the comparison independent of the line ends, and the
// line end that closes the file adds no empty entry: "1 0 0 0\r\nEND\r\n" gives two lines.
std::vector<std::string> FileLines(const std::string& AFileName) {
  TStringList lines;
  lines.SetText(ReadWholeFile(AFileName));
  std::vector<std::string> result;
  for (int i = 0; i < lines.Count(); ++i) result.push_back(lines[i]);
  return result;
}

// A master section whose 3D objects are a stand-in: the lines it writes name the object type
// and whether an attribute structure was handed over.
class TExportSection : public TG_Varnik, public IVarnikSection {
 public:
  // The local static gives the class one description object, at one address, for the life of the
  // program. Its factory lets InitVarnikClass create the section as a child of the graphic from
  // the description alone.
  static const TVarnikClass& StaticVarnikClass() {
    static const TVarnikClass info("TGClass_TestExportSection", &TG_Varnik::StaticVarnikClass(),
                                   [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
                                     return std::make_unique<TExportSection>();
                                   });
    return info;
  }
  const TVarnikClass& VarnikClass() const override { return StaticVarnikClass(); }

  bool FindSectionSceneName(std::int32_t, std::int32_t, std::string&) const override { return false; }
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo&) override {}
  using TG_Varnik::ChangeInternalDocumentLinks;
  std::unique_ptr<TG_Varnik> Create3DObjects(const std::vector<TG_Varnik*>& AElements,
                                             TSection3DObjectCounts& ACounts) const override {
    // The elements are only counted. The fixed numbers lead to the text "1 of 2 lines and 0 of 1
    // polylines" whatever is passed in, so the tests can tell the section's counts from the number
    // of elements drawn.
    ElementsSeen = static_cast<std::int32_t>(AElements.size());
    ACounts = {2, 1, 1, 0};
    return TG_Varnik::CreateRoot<TG_Varnik>();
  }
  void AddObjects3DToUngenerate(const TG_Varnik&, std::uint8_t AObjectType, const TG_Varnik* AAttributeStructure,
                                TStringList& ALines) const override {
    // Writes one closed object of three lines. The second END that the tests find in each file is
    // the exporter's own, which ends the file.
    ALines.Add(std::to_string(AObjectType));
    ALines.Add(AAttributeStructure != nullptr ? "attribute" : "1.0 2.0 3.0");
    ALines.Add("END");
  }
  void SaveSectionLineAsUngenerateTin(const std::string& FileName) const override {
    // The error carries two lines, so a test can see the order in which they reach the protocol.
    if (FailLine) throw EVarnikError::CreateList(TStringList{"first cause", "later context"});
    WriteFileAtomically(FileName, "1 0 0 0\r\nEND\r\n");
  }

  // Mutable because Create3DObjects is const and still has to record what it was given.
  mutable std::int32_t ElementsSeen = 0;
  bool FailLine = false;
};

// Any section already at this ident is deleted before the new one is created there. The graphic
// owns the result; the returned pointer is only for looking at it and setting its switches, and it
// ends with the graphic. The cast holds because the child was just made from this very class.
TExportSection* MakeMaster(TGClass_Graphic& AGraphic) {
  AGraphic.DeleteChildObject(TGClass_Graphic::MasterCrossIdent);
  AGraphic.InitVarnikClass(TExportSection::StaticVarnikClass(), TGClass_Graphic::MasterCrossIdent);
  return static_cast<TExportSection*>(ChildOf(AGraphic, TGClass_Graphic::MasterCrossIdent));
}

class GraphicDataExportsTest : public ShapeTestBase, public TTempFolder {
 protected:
  GraphicDataExportsTest() : TTempFolder("grfdataexports") {
    FGraphic->GraphicObjects()->FreeAll();
    // FreeAll has just destroyed the objects that the base fixture placed, so its frame pointer
    // must not be left pointing at one of them.
    FFrame = nullptr;
    // The projection is set before CalcWorldCoord runs below. It multiplies paper coordinates by
    // ten: 100, 250 becomes 1000, 2500.
    SetProjection(10, 10);
    // The polyline is added before the line, which makes it object 1 in the 2D file and the line
    // object 2.
    auto* poly = Add<TGClass_DrawPolyLine>();
    for (const TPoint32& p : std::vector<TPoint32>{{100, 250}, {300, 250}, {200, 400}})
      poly->PolyPoints()->AddSimplePoint(p);
    poly->GetSignOutLine()->SetBrushSign(1, 0x0000FF);  // filled: a closed triangle
    // Given as a start point and a size: from 100, 100 with 50 by 30, the line ends at 150, 130.
    auto* line = Placed<TGClass_DrawLine>({100, 100, 50, 30});
    for (TGClass_GraphicElementar* element : {static_cast<TGClass_GraphicElementar*>(poly),
                                              static_cast<TGClass_GraphicElementar*>(line)}) {
      element->SetLayer(1);
      element->SetExtention();
      element->CalcWorldCoord();
    }
    TGClass_Layers& layers = *FGraphic->GraphicLayers()->Layers();
    // The elements lie on layer 1, which is the first in the list. It is made visible before the
    // visibility table is built, and the draw options are filled last, from the finished layers.
    layers.LayerAt(0)->SetVisible(true);
    layers.CreateVisTab();
    InitDrawOptions(FGraphic->ActLayer(), FOptions);
  }

  TGL_DrawOptions FOptions;
  TPTO_Protokoll FProtokoll;
};

TEST_F(GraphicDataExportsTest, TwoDimensionsInPaperOrWorldCoordinates) {
  struct TCase {
    bool UsePrj;
    std::vector<std::string> Lines;
  };
  // The filled triangle is written with four points, the first repeated at the end to close it,
  // while the line keeps its two. Each object starts with its number and ends with END, and one
  // more END closes the file. Both cases hold the same shapes, the second with every coordinate
  // ten times as large.
  const std::vector<TCase> cases = {
      {false,
       {"1", "100.00000 250.00000", "300.00000 250.00000", "200.00000 400.00000", "100.00000 250.00000", "END", "2",
        "100.00000 100.00000", "150.00000 130.00000", "END", "END"}},
      {true,
       {"1", "1000.00000 2500.00000", "3000.00000 2500.00000", "2000.00000 4000.00000", "1000.00000 2500.00000",
        "END", "2", "1000.00000 1000.00000", "1500.00000 1300.00000", "END", "END"}},
  };
  for (const TCase& c : cases) {
    FOptions.UsePrj = c.UsePrj;
    EXPECT_EQ(FGraphic->Ungenerate(FOptions, FProtokoll, false, false, PathOf("plan.lin")), "");
    EXPECT_EQ(FileLines(PathOf("plan.lin")), c.Lines) << c.UsePrj;
  }
  EXPECT_EQ(FProtokoll.GetCount(), 0);
}

TEST_F(GraphicDataExportsTest, AttributeInfoOnlyAnswersTheCountsAndWritesNothing) {
  // No section has been asked at this point, so all four counts are zero. The answer is still the
  // full sentence, not an empty text.
  EXPECT_EQ(FGraphic->Ungenerate(FOptions, FProtokoll, false, true, PathOf("plan.lin")),
            "0 of 0 lines and 0 of 0 polylines have attributes.");
  TExportSection* section = MakeMaster(*FGraphic);
  ASSERT_NE(SectionOf(FGraphic->MasterCross()), nullptr);
  EXPECT_EQ(FGraphic->Ungenerate(FOptions, FProtokoll, true, true, PathOf("plan.lin")),
            "1 of 2 lines and 0 of 1 polylines have attributes.");
  // Both the triangle and the line reach the section, even though only the counts are wanted.
  EXPECT_EQ(section->ElementsSeen, 2);
  EXPECT_EQ(FProtokoll.GetCount(), 0);
  // The file name passed in must stay unused: the folder is new for the test and has to remain
  // empty.
  EXPECT_TRUE(std::filesystem::is_empty(Path()));
}

// The same drawing with a master section added, which the 3D files need.
class GraphicDataExports3DTest : public GraphicDataExportsTest {
 protected:
  GraphicDataExports3DTest() {
    FSection = MakeMaster(*FGraphic);
  }
  TExportSection* FSection = nullptr;
};

TEST_F(GraphicDataExports3DTest, CoordinateAttributePointAndProtocolFiles) {
  FGraphic->GraphicAttributes()->SetFromObjectType({"FAULTS", "Faults", 0, {}});
  const std::string base = PathOf("plan");
  EXPECT_EQ(FGraphic->Ungenerate(FOptions, FProtokoll, true, false, base + ".lin"), "");
  // The extension of the given name is replaced for each file. Object type 25 goes to the LI files
  // and 26 to the PL files; a name ending in C holds coordinates, one ending in A the attributes.
  EXPECT_EQ(FileLines(base + ".LIC"), (std::vector<std::string>{"25", "1.0 2.0 3.0", "END", "END"}));
  EXPECT_EQ(FileLines(base + ".PLC"), (std::vector<std::string>{"26", "1.0 2.0 3.0", "END", "END"}));
  EXPECT_EQ(FileLines(base + ".LIA"), (std::vector<std::string>{"25", "attribute", "END", "END"}));
  EXPECT_EQ(FileLines(base + ".PLA"), (std::vector<std::string>{"26", "attribute", "END", "END"}));
  EXPECT_EQ(FileLines(base + ".PNT"), (std::vector<std::string>{"1 0 0 0", "END"}));
  const std::string counts = "1 of 2 lines and 0 of 1 polylines have attributes.";
  // Each ruler is as long as the line above it, up to 50 characters. The sentence with the counts
  // is exactly 50 long. A file name has the length of the base plus 4 for its extension, so a base
  // of 30 characters gives a ruler of 34 and one of 60 gives 50.
  const std::vector<std::string> protocol{counts,
                                          std::string(50, '_'),
                                          "",
                                          "Coordinates...",
                                          base + ".LIC",
                                          base + ".PLC",
                                          std::string(std::min<std::size_t>(base.size() + 4, 50), '_'),
                                          "",
                                          "Attribute...",
                                          base + ".LIA",
                                          base + ".PLA",
                                          std::string(std::min<std::size_t>(base.size() + 4, 50), '_'),
                                          "",
                                          "Line of section...",
                                          base + ".PNT"};
  EXPECT_EQ(FileLines(base + ".LOG"), protocol);
  // The protocol object keeps the same lines that were saved to the LOG file.
  EXPECT_EQ(FProtokoll.GetCount(), static_cast<std::int32_t>(protocol.size()));
}

TEST_F(GraphicDataExports3DTest, AFailingStepIsNotedInTheProtocolNewestLineFirst) {
  // The line of section is the last step, so the coordinate files are already written when it
  // fails, and they stay.
  FSection->FailLine = true;
  const std::string base = PathOf("plan");
  EXPECT_NO_THROW(FGraphic->Ungenerate(FOptions, FProtokoll, true, false, base + ".lin"));
  EXPECT_TRUE(std::filesystem::exists(base + ".LIC"));
  // The protocol is not saved after the failure.
  EXPECT_FALSE(std::filesystem::exists(base + ".LOG"));
  const TStringList& lines = FProtokoll.Lines();
  ASSERT_GE(lines.Count(), 2);
  // The error listed "first cause" before "later context"; the protocol takes its lines from the
  // end backwards, and nothing is added after them.
  EXPECT_EQ(lines[lines.Count() - 2], "later context");
  EXPECT_EQ(lines[lines.Count() - 1], "first cause");
}

// Each report records its sheet and line and takes two lines. The workbook is only a token
// here: the adapter's library lies above graphics and the stand-in never reads it.
class TStandInSpreadsheet final : public IReportSpreadsheet {
 public:
  std::shared_ptr<TExcelAdapter> NewAdapter() override {
    ++Made;
    // The address of the counter serves as a recognisable non-null pointer and must never be
    // dereferenced as an adapter. The empty deleter is needed because nothing was allocated that
    // the shared pointer could free.
    return std::shared_ptr<TExcelAdapter>(reinterpret_cast<TExcelAdapter*>(&Made), [](TExcelAdapter*) {});
  }
  std::int32_t ExportReportToSpreadsheet(TG_Varnik& AReport, TExcelAdapter&, std::int32_t AWorkSheetIndex,
                                         std::int32_t ALineIndex) override {
    Calls.push_back(AsGraphicElement(&AReport)->ElementName() + " " + std::to_string(AWorkSheetIndex) + ":" +
                    std::to_string(ALineIndex));
    return ALineIndex + 2;
  }
  void SaveWorkbook(TExcelAdapter&, const std::string& AFileName, bool AShow) override {
    Calls.push_back("save " + AFileName + (AShow ? " shown" : ""));
  }
  std::int32_t Made = 0;
  std::vector<std::string> Calls;
};

class GraphicExcelExportTest : public GraphicDataExportsTest {
 protected:
  GraphicExcelExportTest() {
    auto sheets = std::make_unique<TStandInSpreadsheet>();
    FSheets = sheets.get();
    FFormer = ReportSpreadsheetSlot().Replace(std::move(sheets));
    // The shapes of the base fixture go, leaving the frame as the only object of the graphic.
    FGraphic->GraphicObjects()->FreeAll();
    TTestElementFrame* frame = Add<TTestElementFrame>();
    frame->GetBasic()->SetIdent(GLOT_SObjectFrame);
    for (const char* name : {"R1", "R2", "R3"}) {
      auto* report = frame->AddChild<TTestAreaElement>();
      report->GetBasic()->SetIdent(GLOT_DrawReport);
      report->SetElementName(name);
    }
    // An element of the same class without the report ident. It shows that reports are chosen by
    // ident, as its name must never appear in the calls.
    frame->AddChild<TTestAreaElement>()->SetElementName("not a report");
  }
  ~GraphicExcelExportTest() override { ReportSpreadsheetSlot().Replace(std::move(FFormer)); }

  TStandInSpreadsheet* FSheets = nullptr;
  std::unique_ptr<IReportSpreadsheet> FFormer;
};

TEST_F(GraphicExcelExportTest, TargetsChooseSheetsAndLines) {
  struct TCase {
    TExcelTarget Target;
    std::int32_t Result;
    std::vector<std::string> Calls;
  };
  const std::vector<TCase> cases = {
      {ExcelTarget_OneLayoutReportTabs, 5, {"R1 0:0", "R2 1:0", "R3 2:0", "save out.xlsx"}},
      {ExcelTarget_SFrameManyFiles, 2, {"R1 0:0", "R2 0:0", "R3 0:0", "save out.xlsx"}},
      {ExcelTarget_SFrameOneFile, 7, {"R1 0:5", "R2 0:5", "R3 0:5", "save out.xlsx"}},
      {ExcelTarget_None, 7, {"R1 0:5", "R2 0:5", "R3 0:5", "save out.xlsx"}},
  };
  for (const TCase& c : cases) {
    FSheets->Calls.clear();
    EXPECT_EQ(FGraphic->ExportExcel(c.Target, nullptr, 5, "out.xlsx", false), c.Result) << c.Target;
    EXPECT_EQ(FSheets->Calls, c.Calls) << c.Target;
  }
  // One workbook for each of the four cases: without a master workbook, every export makes its
  // own.
  EXPECT_EQ(FSheets->Made, 4);
}

TEST_F(GraphicExcelExportTest, AMasterWorkbookIsContinuedAndNotSaved) {
  std::int32_t master = 0;
  EXPECT_EQ(FGraphic->ExportExcel(ExcelTarget_SFrameOneFile, reinterpret_cast<TExcelAdapter*>(&master), 3, "x.xlsx",
                                  true),
            5);
  EXPECT_EQ(FSheets->Calls, (std::vector<std::string>{"R1 0:3", "R2 0:3", "R3 0:3"}));
  EXPECT_EQ(FSheets->Made, 0);
  FSheets->Calls.clear();
  FGraphic->ExportExcel(ExcelTarget_None, nullptr, 0, "y.xlsx", true);
  EXPECT_EQ(FSheets->Calls.back(), "save y.xlsx shown");
  // Until the reports register, no workbook is made: nothing happens.
  std::unique_ptr<IReportSpreadsheet> standIn = ReportSpreadsheetSlot().Replace(nullptr);
  // With the slot empty, the start line comes back as it was given.
  EXPECT_EQ(FGraphic->ExportExcel(ExcelTarget_None, nullptr, 4, "z.xlsx", false), 4);
  ReportSpreadsheetSlot().Replace(std::move(standIn));
}

}  // namespace
}  // namespace varnik
