// Report scenes of sections: the scene's parameter object is a real report parameter object
// whose report and foreign items keep their bytes, and a section places a report scene's end
// where the calculated report's last row of the page ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "charts/reports/DrawReport.h"
#include "charts/reports/ReportClasses.h"
#include "charts/reports/ReportServices.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "core/model/KeptItems.h"
#include "core/model/PassThrough.h"
#include "drawings/sections/SectionReportPlacement.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "drawings/tests/support/SceneIDGiver.h"
#include "drawings/tests/support/SceneStreamBytes.h"
#include "drawings/tests/support/TestRows.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Builds report scenes and report elements by hand and checks them from two sides. The first test
// fills a scene's parameter object, stores the whole scene list, loads it again and compares the
// bytes before looking into the loaded objects. The second puts a report over three table rows on
// a graphic and asks ReportScenePagePictEnd for the row end before and after CalcDraw. The
// fixture's scene list sits inside FProducer, and FScenes is a plain pointer to it.
class ReportSceneTest : public TChartTest {
 protected:
  ReportSceneTest() : TChartTest("reportscene") {
    FScenes = FProducer.InsertItem(TG_Varnik::CreateWithParent<TGClass_SectionScenes>(&FProducer));
  }

  TSceneIDGiver FProducer;
  TGClass_SectionScenes* FScenes = nullptr;
};

TEST_F(ReportSceneTest, AReportSceneKeepsItsReportAndForeignItems) {
  TGClass_SectionScene* scene = FScenes->AddScene("Samples", GLOT_DrawReport, ssot_user);
  // The cast is itself a check: a scene added as GLOT_DrawReport must already hold real report
  // parameters, before anything is stored or loaded.
  auto* params = dynamic_cast<TGClass_ReportParams*>(scene->SceneObject());
  ASSERT_NE(params, nullptr);
  auto* report = AppendChildOf<TGClass_Report>(*params, 1);
  report->NeedReportDataSource().SetTableDescriptor("VDEMOPRB");
  TGClass_ReportCol* column = report->NeedReportCols().AddColumn();
  column->SetText("$INVID$");
  WriteTextItem(*report, 150, "foreign item");
  // This item sits beside the report in the parameters, under a class ID and ident of its own.
  // Nothing looks it up after loading, so the byte comparison alone shows that it survived.
  auto foreign = std::make_unique<TG_PassThrough>();
  foreign->SetStoredClassID(60000);
  foreign->SetIdent(151);
  params->InsertItem(std::move(foreign));

  const std::string bytes = StreamBytes(*FScenes);
  auto loaded = LoadFromBytes<TGClass_SectionScenes>(bytes);
  EXPECT_EQ(StreamBytes(*loaded), bytes);
  // The lookup uses the ID of the scene that was stored, so it also needs the ID to survive
  // loading.
  const TGClass_SectionScene* loadedScene = loaded->FindSceneByID(scene->ID());
  ASSERT_NE(loadedScene, nullptr);
  EXPECT_EQ(loadedScene->SceneObjectType(), GLOT_DrawReport);
  const auto* loadedParams = dynamic_cast<const TGClass_ReportParams*>(loadedScene->SceneObject());
  ASSERT_NE(loadedParams, nullptr);
  ASSERT_NE(loadedParams->GetReport(), nullptr);
  EXPECT_EQ(loadedParams->GetReport()->ReportCols()->Columns().front()->Text(), "$INVID$");
  EXPECT_EQ(ReadTextItem(*loadedParams->GetReport(), 150), "foreign item");
}

// The section asks a report scene where its first page's rows end: the calculated report's row
// end, the section's own placement while the report is not calculated.
TEST_F(ReportSceneTest, TheSectionPlacesAReportSceneAtItsLastRow) {
  RegisterReportServices();
  std::unique_ptr<TGClass_ObjectTypeDefinitions> definitions = NewDefinitions();
  AddType(*definitions, "BOHRUNG", {"GEN", "VDEMOPRB"});
  AddTable(*definitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
  AddTable(*definitions, "VDEMOPRB", 9, {"PRJ_ID", "LOCID", "INVID"});
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Empty_Create();
  object->RUNTIME_Initialisation("PRJ001", 1, *definitions, "BOHRUNG");
  for (const char* invid : {"N1-1", "N1-2", "N1-3"}) AppendTestRow(*object, "VDEMOPRB", {{"INVID", invid}});
  auto frame = TG_Varnik::CreateRoot<TObjectListFrame>();
  // The frame gets a plain pointer. The object is declared before the frame and is therefore
  // destroyed after it.
  frame->Objects = {object.get()};
  TGClass_GraphicObjects* members = frame->GroupObjects();
  auto* element = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawReport>(members));
  // The sums below take 200 as the element's top and 2000 as its height, which puts its lower edge
  // at 2200.
  element->SetElementPosition(100, 200, 1000, 2000);
  auto* report = AppendChildOf<TGClass_Report>(*element->GetReportParams(), 1);
  report->NeedReportDataSource().SetTableDescriptor("VDEMOPRB");
  report->NeedReportCols().AddColumn()->SetText("$INVID$");

  // The placement handed in is 900, a value that must come back unchanged as long as nothing is
  // calculated.
  constexpr std::int32_t kPlaced = 200 + 700;
  EXPECT_EQ(ReportScenePagePictEnd(*element, 1, kPlaced), kPlaced);
  element->CreateElementPictures();
  element->CalcDraw(nullptr);
  // Both assertions stop the test early: the layout sizes count only after a successful
  // calculation, and the sum below reads row heights 0 to 2.
  ASSERT_TRUE(element->CalcOK);
  const TReportLayoutSizes& sizes = element->LayoutSizes();
  ASSERT_EQ(sizes.RowHeights.size(), 3u);
  // The end is the top plus the caption plus one height per data row. With a caption of 50 and
  // rows of 40 it would be 200 + 50 + 120 = 370.
  const std::int32_t end = 200 + sizes.CaptionHeight + sizes.RowHeights[0] + sizes.RowHeights[1] + sizes.RowHeights[2];
  EXPECT_EQ(ReportScenePagePictEnd(*element, 1, kPlaced), end);
  // The rows end above the lower edge of 2200, so the answer cannot simply be the element's own
  // bottom.
  EXPECT_LT(end, 200 + 2000);
}

}  // namespace
}  // namespace varnik
