// The AGS lines of a graphic: the report elements among the children of its top-level groups,
// asked in order with one column counter, appended only when they make more than a header.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicTypes.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/ReportAGSLines.h"
#include "graphics/tests/SelectionTestSupport.h"

namespace varnik {
namespace {

// Each report writes its name as lines, as many as it is told; the counter runs on.
class TStandInReportLines final : public IReportAGSLines {
 public:
  void IntExportToAGS(TG_Varnik& AReport, std::vector<std::string>& AList, std::int32_t& AColumnCount) override {
    const std::string name = dynamic_cast<TTestElement&>(AReport).GetBasic()->GetPVString(kPositionElementNameIdent);
    for (std::int32_t i = 0; i < LinesPerReport; ++i) AList.push_back(name + " " + std::to_string(AColumnCount));
    ++AColumnCount;
  }
  std::int32_t LinesPerReport = 3;
};

class GraphicAGSExportTest : public TSelectionTest {
 protected:
  GraphicAGSExportTest() {
    auto lines = std::make_unique<TStandInReportLines>();
    FLines = lines.get();
    FFormer = ReportAGSLinesSlot().Replace(std::move(lines));
    TSelectionTestGroup* group = PutGroup();
    PutChild(*group, GLOT_DrawReport, false)->Set(GLOT_DrawReport, FBoreholes, 0, "R1");
    PutChild(*group, GLOT_DrawText, false)->Set(GLOT_DrawText, FBoreholes, 0, "T");
    TSelectionTestGroup* frame = PutGroup(GLOT_SObjectFrame);
    PutChild(*frame, GLOT_DrawReport, false)->Set(GLOT_DrawReport, FBoreholes, 0, "R2");
    // A report outside a group, and one two groups deep, are not asked.
    Put(GLOT_DrawReport, false, "R0");
    TSelectionTestGroup* inner = Put<TSelectionTestGroup>(*group->GroupObjects(), GLOT_GraphicGroup, FBoreholes, false);
    PutChild(*inner, GLOT_DrawReport, false)->Set(GLOT_DrawReport, FBoreholes, 0, "R3");
  }
  ~GraphicAGSExportTest() override { ReportAGSLinesSlot().Replace(std::move(FFormer)); }

  TStandInReportLines* FLines = nullptr;
  std::unique_ptr<IReportAGSLines> FFormer;
};

TEST_F(GraphicAGSExportTest, ReportsOfTopLevelGroupsInOrderAfterAnEmptyLine) {
  std::vector<std::string> list{"earlier"};
  FGraphic->ExportAGS(list);
  EXPECT_EQ(list, (std::vector<std::string>{"earlier", "", "R1 0", "R1 0", "R1 0", "R2 1", "R2 1", "R2 1"}));
  std::vector<std::string> empty;
  FGraphic->ExportAGS(empty);
  EXPECT_EQ(empty.front(), "R1 0");
}

TEST_F(GraphicAGSExportTest, FourLinesOrNoReportsAddNothing) {
  FLines->LinesPerReport = 2;
  std::vector<std::string> list{"earlier"};
  FGraphic->ExportAGS(list);
  EXPECT_EQ(list, (std::vector<std::string>{"earlier"}));
  // The reports' own library not registered: nothing.
  std::unique_ptr<IReportAGSLines> standIn = ReportAGSLinesSlot().Replace(nullptr);
  FGraphic->ExportAGS(list);
  EXPECT_EQ(list, (std::vector<std::string>{"earlier"}));
  ReportAGSLinesSlot().Replace(std::move(standIn));
}

}  // namespace
}  // namespace varnik
