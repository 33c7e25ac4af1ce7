// The report element's rows: a row per sample of each frame object in frame order, empty lines
// and duplicates removed, cell designs by condition, and the kinds that build no rows.
#include "charts/reports/DrawReport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "charts/reports/ReportClasses.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "drawings/tests/support/TestRows.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

using TTable = std::vector<std::vector<std::string>>;

class ReportCalculationTest : public TChartTest {
 protected:
  ReportCalculationTest() : TChartTest("reportcalc") {
    RegisterFormelTreeEvaluator();
    AddType(*FDefinitions, "BOHRUNG", {"GEN", "VDEMOPRB"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    AddTable(*FDefinitions, "VDEMOPRB", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "SOIL"});
    for (std::int32_t id : {1, 2, 3}) {
      FObjects.push_back(TGClass_VarnikObject::Empty_Create());
      FObjects.back()->RUNTIME_Initialisation("PRJ001", id, *FDefinitions, "BOHRUNG");
      AppendTestRow(*FObjects.back(), "GEN", {{"LONGNAME", "N" + std::to_string(id)}});
    }
    FFrame = TG_Varnik::CreateRoot<TObjectListFrame>();
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    FElement = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
    FReport = AppendChildOf<TGClass_Report>(*FElement->GetReportParams(), 1);
    AddColumn("Sample", "$INVID$");
    AddColumn("Soil", "$SOIL$");
    FReport->NeedReportDataSource().SetTableDescriptor("VDEMOPRB");
  }

  void AddColumn(std::string_view ATitle, std::string_view AMacro) {
    TGClass_ReportCol* column = FReport->NeedReportCols().AddColumn();
    column->SetText(AMacro);
    column->ColParams()->SetColumnTitle(ATitle);
  }

  void Sample(std::size_t AObject, const std::string& AINVID, const std::string& ATop, const std::string& ASoil) {
    AppendTestRow(*FObjects[AObject], "VDEMOPRB", {{"INVID", AINVID}, {"INVZBEG", ATop}, {"SOIL", ASoil}});
  }

  TTable Calculated() {
    FElement->CreateElementPictures();
    return FElement->GetDrawReport().GetContentTable();
  }

  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TObjectListFrame> FFrame;
  TGClass_DrawReport* FElement = nullptr;
  TGClass_Report* FReport = nullptr;
};

TEST_F(ReportCalculationTest, RowsFollowTheFrameOrderOfTheObjects) {
  Sample(0, "N1-1", "1", "G");
  Sample(1, "N2-1", "2", "S");
  Sample(1, "N2-2", "3", "U");
  Sample(2, "N3-1", "4", "G");
  FFrame->Objects = {FObjects[1].get(), FObjects[0].get(), FObjects[2].get()};
  EXPECT_EQ(Calculated(), (TTable{{"Sample", "N2-1", "N2-2", "N1-1", "N3-1"}, {"Soil", "S", "U", "G", "G"}}));
  EXPECT_EQ(FElement->GetDrawReport().GetReport().GetLines().Lines().size(), 4u);
  // A second calculation rebuilds the rows instead of adding to them.
  EXPECT_EQ(Calculated()[0].size(), 5u);
  EXPECT_EQ(FElement->PORTAL_RenderText(), "Sample\tSoil\r\nN2-1\tS\r\nN2-2\tU\r\nN1-1\tG\r\nN3-1\tG\r\n");
}

TEST_F(ReportCalculationTest, EmptyLinesAndDuplicates) {
  Sample(0, "N1-1", "1", "G");
  Sample(0, "", "2", "");
  Sample(0, "N1-3", "3", "");
  Sample(0, "N1-4", "4", "G");
  FFrame->Objects = {FObjects[0].get()};
  struct TCase {
    const char* Name;
    bool RemoveEmptyLines;
    std::int32_t EmptyCheckCol;
    bool RemoveDuplicates;
    TTable Expected;
  };
  const TCase cases[] = {
      {"kept", false, 1, false, {{"Sample", "N1-1", "", "N1-3", "N1-4"}, {"Soil", "G", "", "", "G"}}},
      {"all cells empty", true, 1, false, {{"Sample", "N1-1", "N1-3", "N1-4"}, {"Soil", "G", "", "G"}}},
      {"empty from column 2", true, 2, false, {{"Sample", "N1-1", "N1-4"}, {"Soil", "G", "G"}}},
      {"below 1 reads 1", true, 0, false, {{"Sample", "N1-1", "N1-3", "N1-4"}, {"Soil", "G", "", "G"}}},
      {"duplicates after removal", true, 2, true, {{"Sample", "N1-1", "N1-4"}, {"Soil", "G", ""}}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TGClass_ReportDataSource& source = FReport->NeedReportDataSource();
    source.SetRemoveEmptyLines(c.RemoveEmptyLines);
    source.SetEmptyCheckCol(c.EmptyCheckCol);
    FReport->ReportCols()->Columns()[1]->ColParams()->SetRemoveDuplicateEntrys(c.RemoveDuplicates);
    EXPECT_EQ(Calculated(), c.Expected);
  }
}

TEST_F(ReportCalculationTest, ACellTakesTheFirstDesignWhoseConditionHolds) {
  Sample(0, "N1-1", "1", "G");
  Sample(0, "N1-2", "3", "S");
  FFrame->Objects = {FObjects[0].get()};
  TGClass_GReportCellDesigns& designs = FReport->NeedCellDesigns();
  TGClass_GReportCellDesign* broken = designs.AddDesign();
  broken->SetCondition("$INVZBEG$ >");
  TGClass_GReportCellDesign* deep = designs.AddDesign();
  deep->SetCondition("$INVZBEG$ > 2");
  AppendChildOf<TGClass_Font>(*deep, 0)->SetFontColor(0x0000FF);
  Calculated();
  std::vector<std::int32_t> colours;
  for (const TGClass_GReportCell* cell :
       FElement->GetDrawReport().GetReport().GetColumns().Columns()[0]->GetCells().Cells()) {
    const TGClass_GraphicCellDesign* design = cell->CellDesign();
    colours.push_back(design != nullptr && design->Font() != nullptr ? design->Font()->FontColor() : -1);
  }
  // The broken condition colours no cell; the second holds for the deeper sample only.
  EXPECT_EQ(colours, (std::vector<std::int32_t>{-1, 0x0000FF}));
}

TEST_F(ReportCalculationTest, KindsWithoutRowsShowTheirCaptionsOrNothing) {
  Sample(0, "N1-1", "1", "G");
  FFrame->Objects = {FObjects[0].get()};
  TGClass_ReportParams& params = *FElement->GetReportParams();
  params.FreeI(FReport);
  auto* labor = AppendChildOf<TGClass_ReportLabor>(params, 1);
  labor->NeedReportCols().AddColumn()->ColParams()->SetColumnTitle("Lab");
  EXPECT_EQ(Calculated(), (TTable{{"Lab"}}));
  params.FreeI(labor);
  EXPECT_EQ(Calculated(), TTable{});
}

}  // namespace
}  // namespace varnik
