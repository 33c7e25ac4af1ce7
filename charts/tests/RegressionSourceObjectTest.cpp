// The object behind a regression source link on a multi-object frame: the object of the source
// series' own frame index with its name, measuring point and project, none for index 0 or one
// beyond the frame's objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/regression/SourceLinks.h"
#include "charts/tests/support/ChartTestClasses.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/util/Messages.h"
#include "drawings/tests/support/ObjectListFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Object i is "Object <i>" with the measuring point "MP<i>".
class TNamedObjectsFrame : public TObjectListFrame {
 public:
  // The index is used as it comes in, counted from 0. The names thus show which index the link
  // code passed to the frame.
  std::string DATA_GetObjectName(std::int32_t ObjectIndex) override { return "Object " + std::to_string(ObjectIndex); }
  void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override {
    ObjectType = tmofot_location;
    ObjectID = "OBJ" + std::to_string(ObjectIndex);
    MesPointINVID = "MP" + std::to_string(ObjectIndex);
  }
};

// Sets up the path a link follows to its object: a frame with two objects, a chart inside the
// frame's group, the chart's series, and a regression series in it that carries the links.
class RegressionSourceObjectTest : public TChartTest {
 protected:
  RegressionSourceObjectTest() : TChartTest("regrobject") {
    AddType(*FDefinitions, "BOHRUNG", {"GEN"});
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME"}, kTestMainTab);
    // Each object gets its own project, so the project found tells the two apart independently of
    // the frame's name functions.
    for (const char* project : {"PRJ001", "PRJ002"}) {
      FObjects.push_back(TGClass_VarnikObject::Empty_Create());
      FObjects.back()->RUNTIME_Initialisation(project, 1, *FDefinitions, "BOHRUNG");
    }
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TNamedObjectsFrame>(objects));
    // The frame gets plain pointers; FObjects stays the owner.
    FFrame->Objects = {FObjects[0].get(), FObjects[1].get()};
    TGClass_GraphicObjects* members = FFrame->GroupObjects();
    // The chart must be a member of the frame's group, not of the graphic itself, because the
    // frame index of a series refers to the objects of the frame around it.
    FChart = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawGDChart>(members));
    FChart->GDChart()->SetChartType(gdtTimeLine);
    auto* drawSeries = dynamic_cast<TGClass_GDTimeLineDrawSeries*>(FChart->GDChartParams()->TimeLineDrawSeries());
    FSeries = dynamic_cast<TGClass_GDTimeLineSeries*>(drawSeries->GetSeries());
    auto& regression = static_cast<TGClass_GDTimeLineSerie&>(
        *FSeries->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    regression.SetSerieType(gdtlsRegression);
    FLinks = TG_Varnik::CreateWithParent<TGClass_TimeLineSourceLinks>(&regression);
  }

  TGClass_TimeLineSourceLink& LinkToObject(const std::string& ACaption, std::int16_t AFrameObjIndex) {
    auto& serie = static_cast<TGClass_GDTimeLineSerie&>(
        *FSeries->AddClassToCollection(TGClass_GDTimeLineSerie::StaticVarnikClass()));
    serie.SetUserCaption(ACaption);
    serie.GetDataSource()->SetFormula("$WAS:" + ACaption + "$");
    // The index sits on the source series and not on the link, so two links of one regression can
    // lead to different objects.
    serie.GetDataSource()->SetMFrameObjIndex(AFrameObjIndex);
    return FLinks->AddLink(ACaption);
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = NewDefinitions();
  // Declared before FGraphic and after FDefinitions: on destruction the links go first, then the
  // graphic with the frame, then the objects it points to, and the definitions last.
  std::vector<std::unique_ptr<TGClass_VarnikObject>> FObjects;
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TNamedObjectsFrame* FFrame = nullptr;
  TGClass_DrawGDChart* FChart = nullptr;
  TGClass_GDTimeLineSeries* FSeries = nullptr;
  std::unique_ptr<TGClass_TimeLineSourceLinks> FLinks;
};

TEST_F(RegressionSourceObjectTest, TheSourceSeriesFrameIndexNamesTheObject) {
  // The index of the series counts from 1 and that of the frame from 0: 2 leads to object 1, with
  // "MP1" and the second project.
  TGClass_TimeLineSourceLink& second = LinkToObject("MG", 2);
  ASSERT_TRUE(second.CollectSourceObjectInfo());
  const TSourceObjectInfo& info = *second.SourceObjectInfo();
  EXPECT_EQ(info.ObjName, "Object 1");
  EXPECT_EQ(info.INVID, "MP1");
  EXPECT_EQ(info.PRJID, "PRJ002");
  // The parameter reported is the formula of the data source, not the caption by which the link
  // found the series.
  EXPECT_EQ(info.UsedParam, "$WAS:MG$");
  EXPECT_EQ(info.ProblemText, "");
  // Index 0 and an index beyond the frame's objects find none, with a new empty record.
  for (std::int16_t index : {0, 3}) {
    // The index becomes part of the caption, so each link finds its own new series and not the one
    // from the pass before.
    TGClass_TimeLineSourceLink& none = LinkToObject("CA" + std::to_string(index), index);
    EXPECT_FALSE(none.CollectSourceObjectInfo()) << index;
    ASSERT_NE(none.SourceObjectInfo(), nullptr);
    EXPECT_EQ(none.SourceObjectInfo()->PRJID, "") << index;
  }
}

}  // namespace
}  // namespace varnik
