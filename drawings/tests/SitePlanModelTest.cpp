// The site-plan model and its lists: items and names, objects entering from the demonstration
// database, a query result and a table, storing a graphic with a master plan and a sub-plan,
// an overview plan of a layout stored without its objects, layers, the quick view, the section
// and site-plan lists with their deletion question, section layer infos and the scale bar.
#include "drawings/siteplans/SitePlanModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/siteplans/DrawingPartLists.h"
#include "drawings/siteplans/ScaleBarParams.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "drawings/tests/support/DemoDatabaseTest.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/SymbolElement.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/GraphicDocumentTestSupport.h"
#include "drawings/legends/LegendItems.h"
#include "model/documents/DocumentStructure.h"
#include "core/model/NamedTree.h"
#include "core/text/StringList.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

// Checks the site plan through a graphic, which brings its own master plan and its lists of
// sub-plans and sections. Objects reach a plan by hand, from a stored stream, from the
// demonstration database, from a table or from a query result, and the tests follow what the plan
// then keeps, draws and stores. Two states steer most of it: a started plan has layers for its
// scenes, and an overview plan accepts query results and the quick view. SitePlanModelTest works
// without a database, SitePlanDemoTest with one.
TGClass_SitePlan& MasterPlan(const TGClass_Graphic& AGraphic) {
  return *dynamic_cast<TGClass_SitePlan*>(AGraphic.MasterSitePlan());
}

// This cast and the ones beside it rest on the graphic creating the real plan and list classes,
// which the first test asserts.
TGClass_Siteplans& PlanList(const TGClass_Graphic& AGraphic) {
  return *dynamic_cast<TGClass_Siteplans*>(AGraphic.SubSiteplans());
}

TGClass_Sections& SectionList(const TGClass_Graphic& AGraphic) {
  return *dynamic_cast<TGClass_Sections*>(AGraphic.SubSections());
}

// An object of the plan without a database behind it.
TGClass_SitePlanObject& AddStoredObject(TGClass_SitePlan& APlan, std::string_view APrjID, std::int16_t ALocID,
                                        double X, double Y) {
  // The plan's list owns the new object. The reference returned at the end is good only as long as
  // the plan keeps that object.
  TGClass_SitePlanObject* object = APlan.SitePlanObjects()->AddObject();
  object->SetProjectID(APrjID);
  object->SetLocationID(ALocID);
  object->SetLongName("Object " + std::to_string(ALocID));
  object->SetXCoord(X);
  object->SetYCoord(Y);
  // These parameters are freed on return, yet later tests find the project in the list, so the
  // list has to hold an entry of its own.
  auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
  params->SetPrjID(APrjID);
  APlan.ProjectList()->CheckAddProjectParams(params.get());
  return *object;
}

class SitePlanModelTest : public TDrawingTest {
 protected:
  SitePlanModelTest() : TDrawingTest("siteplan-model") { FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>(); }

  // Looked up in the graphic on each call, not kept in a field.
  TGClass_SitePlan& Plan() const { return MasterPlan(*FGraphic); }

  std::unique_ptr<TGClass_Graphic> FGraphic;
};

TEST_F(SitePlanModelTest, TheGraphicHoldsTheRealPlanAndListsAndEveryClassNamesItsItems) {
  ASSERT_NE(dynamic_cast<TGClass_SitePlan*>(FGraphic->MasterSitePlan()), nullptr);
  ASSERT_NE(dynamic_cast<TGClass_Siteplans*>(FGraphic->SubSiteplans()), nullptr);
  ASSERT_NE(dynamic_cast<TGClass_Sections*>(FGraphic->SubSections()), nullptr);
  // Both sides are compared as the interface type, because the address of an interface part can
  // differ from that of the whole object.
  EXPECT_EQ(SitePlanOf(&Plan()), static_cast<IVarnikSitePlan*>(&Plan()));
  // A plan without a name shows a general text from the resources; a name of its own takes its
  // place.
  EXPECT_EQ(Plan().GetUserClassName(), GetResourceText(2397));
  Plan().SetSitePlanName("Plan A");
  EXPECT_EQ(Plan().GetUserClassName(), "Plan A");
  // The legend interface has to hand out the very item the plan stores, not a second list.
  EXPECT_EQ(Plan().LEGEND_GetItems(), Plan().GetObject(TGClass_SitePlan::LegendItemsIdent));
  EXPECT_FALSE(Plan().UseInLayoutOverview());
  // True for the master plan only: a plan in the list of sub-plans answers false, as the
  // round-trip test shows.
  EXPECT_TRUE(Plan().NotInSitePlanList());
  EXPECT_TRUE(Plan().AllowPreparePage());
  ExpectRealClassesNameTheirItems({"TGClass_SitePlan", "TGClass_SitePlanObject", "TGClass_SitePlanObjects",
                                   "TGClass_SiteplanCalculationOptions", "TGClass_SitePlanParams",
                                   "TGClass_SitePlanScene", "TGClass_SitePlanScenes", "TGClass_SitePlanSymbol",
                                   "TGClass_SitePlanSymbolType", "TGClass_SitePlanColorType",
                                   "TGClass_SitePlanSizeType", "TGClass_SitePlanSymbolParams", "TGClass_Sections",
                                   "TGClass_Siteplans", "TGClass_SectionLayerInfo", "TGClass_SectionLayerInfos",
                                   "TGClass_ScaleBarParams", "TGClass_ScaleBar", "TGClass_ScaleBarText"},
                                  {}, true);
}

TEST_F(SitePlanModelTest, AnOverviewPlanOfALayoutIsStoredWithoutItsObjectsAndKeepsThemInMemory) {
  const struct {
    // Both flags are needed before the objects are left out. The other three combinations store
    // them.
    bool Layout, Overview, ObjectsStored;
  } rows[] = {{true, true, false}, {true, false, true}, {false, true, true}, {false, false, true}};
  for (const auto& row : rows) {
    auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    graphic->SetIsLayout(row.Layout);
    TGClass_SitePlan& plan = MasterPlan(*graphic);
    plan.SetUseInLayoutOverview(row.Overview);
    AddStoredObject(plan, "P1", 7, 3500100, 5800200);
    // Pointers and index are taken before the first store, so a store that freed and rebuilt these
    // children, or put them back elsewhere, would show up.
    const std::vector<TG_Varnik*> childrenBefore = {plan.SitePlanObjects(), plan.ProjectList()};
    const std::int32_t objectsIndex = plan.IndexOf(plan.SitePlanObjects());

    std::vector<std::uint8_t> first, second;
    auto loaded = StreamRoundTrip(*graphic, &first);
    TGClass_SitePlan& loadedPlan = MasterPlan(*loaded);
    // The message prints the two flags as digits, so "10" is a layout whose plan is not an
    // overview.
    EXPECT_EQ(loadedPlan.ObjectCount(), row.ObjectsStored ? 1 : 0) << row.Layout << row.Overview;
    EXPECT_EQ(loadedPlan.ProjectList()->Count(), row.ObjectsStored ? 1 : 0);
    // The overview flag itself is stored in each case, even when the objects are not.
    EXPECT_EQ(loadedPlan.UseInLayoutOverview(), row.Overview);
    // Still there, in the same place: a second store writes the same bytes.
    EXPECT_EQ(plan.ObjectCount(), 1);
    EXPECT_EQ(plan.SitePlanObjects(), childrenBefore[0]);
    EXPECT_EQ(plan.ProjectList(), childrenBefore[1]);
    EXPECT_EQ(plan.IndexOf(plan.SitePlanObjects()), objectsIndex);
    StreamRoundTrip(*graphic, &second);
    // Equal bytes also show that the first store left nothing changed in the plan.
    EXPECT_EQ(first, second);
  }
}

TEST_F(SitePlanModelTest, StoredObjectsOfAMasterPlanAndASubPlanRoundTrip) {
  Plan().SetSitePlanName("Master");
  // The fractions are halves and quarters, which a double holds exactly, so the loaded coordinates
  // can be compared with plain equality.
  AddStoredObject(Plan(), "P1", 1, 3512480.5, 5804120.25);
  AddStoredObject(Plan(), "P1", 2, 3512610.0, 5804250.5).SetShortName("N2");
  Plan().SitePlanParams()->SetMapScale(5000);
  // Set by hand, since a plan that has not been started gives its scenes no layers. The number has
  // to survive storing as it is.
  Plan().SitePlanScenes()->SceneAt(1)->SetGraphicLayerID(4);
  // The collection creates an object of the class it is given, so the static cast to that class
  // holds.
  auto* sub = static_cast<TGClass_SitePlan*>(PlanList(*FGraphic).AddClassToCollection(TGClass_SitePlan::StaticVarnikClass()));
  sub->SetSitePlanName("Sub");
  // A negative location ID has to come back with its sign.
  AddStoredObject(*sub, "P2", -3, 3512395.75, 5804390.0);

  auto loaded = StreamRoundTrip(*FGraphic);
  TGClass_SitePlan& master = MasterPlan(*loaded);
  EXPECT_EQ(master.SitePlanName(), "Master");
  ASSERT_EQ(master.ObjectCount(), 2);
  // Loaded objects are ordered by descending easting.
  EXPECT_EQ(master.SitePlanObjects()->ObjectAt(0)->LocationID(), 2);
  const TGClass_SitePlanObject& second = *master.SitePlanObjects()->ReturnBrg("P1", 2);
  EXPECT_EQ(second.ProjectID(), "P1");
  EXPECT_EQ(second.LocationID(), 2);
  EXPECT_EQ(second.ShortName(), "N2");
  EXPECT_EQ(second.XCoord(), 3512610.0);
  EXPECT_EQ(second.YCoord(), 5804250.5);
  EXPECT_EQ(master.SitePlanParams()->MapScale(), 5000);
  // The scenes a new plan starts with must not be added once more to those read from the stream.
  EXPECT_EQ(master.SitePlanScenes()->SceneCount(), Plan().SitePlanScenes()->SceneCount());
  EXPECT_EQ(master.SitePlanScenes()->SceneAt(1)->GraphicLayerID(), 4);
  ASSERT_EQ(PlanList(*loaded).Count(), 1);
  auto* loadedSub = dynamic_cast<TGClass_SitePlan*>(PlanList(*loaded).CollectionItemClass(0));
  ASSERT_NE(loadedSub, nullptr);
  EXPECT_EQ(loadedSub->SitePlanName(), "Sub");
  ASSERT_EQ(loadedSub->ObjectCount(), 1);
  EXPECT_EQ(loadedSub->SitePlanObjects()->ObjectAt(0)->LocationID(), -3);
  EXPECT_EQ(loadedSub->ProjectList()->FindProjectParams("P2") != nullptr, true);
  EXPECT_FALSE(loadedSub->NotInSitePlanList());
  EXPECT_FALSE(loadedSub->AllowPreparePage());
  // A sub-plan with objects keeps the master plan from setting the page.
  EXPECT_FALSE(master.AllowPreparePage());
}

TEST_F(SitePlanModelTest, OnlyAStartedPlanGivesEachSceneALayerOfItsOwnAndRemovingASceneDeletesIt) {
  TGClass_SitePlanScenes& scenes = *Plan().SitePlanScenes();
  // nullptr stands for all scenes. Before the start the call leaves the plan without layers.
  Plan().CheckSitePlanLayers(nullptr);
  EXPECT_TRUE(Plan().SitePlanLayerNumbers().empty());

  // Set directly instead of through SitePlanStartStop, which would also load objects and draw.
  Plan().FWorkStarted = true;
  Plan().CheckSitePlanLayers(nullptr);
  // A copy of the numbers from before the changes below, which later checks compare with.
  const std::vector<std::int32_t> layers = Plan().SitePlanLayerNumbers();
  ASSERT_EQ(layers.size(), static_cast<std::size_t>(scenes.SceneCount()));
  for (std::int32_t i = 0; i < scenes.SceneCount(); ++i) {
    const TGClass_SitePlanScene& scene = *scenes.SceneAt(i);
    // A layer is named after the plan, a colon and the scene. The plan has no name yet, so the
    // general resource text stands in front.
    EXPECT_EQ(FGraphic->LAYER_GetName(scene.GraphicLayerID()), GetResourceText(2397) + ": " + scene.SceneName());
    EXPECT_TRUE(FGraphic->LAYER_IsSitePlanLayer(scene.GraphicLayerID()));
  }
  // A known layer is renamed, not added again.
  Plan().SetSitePlanName("North");
  // With a scene given, that scene is checked. Its number has to stay the same, because the
  // elements already drawn refer to it.
  Plan().CheckSitePlanLayers(scenes.SceneAt(0));
  EXPECT_EQ(scenes.SceneAt(0)->GraphicLayerID(), layers[0]);
  EXPECT_EQ(FGraphic->LAYER_GetName(layers[0]), "North: " + scenes.SceneAt(0)->SceneName());

  auto ids = TG_Varnik::CreateRoot<TGClass_IDList>();
  Plan().GetLayerNumbers(*ids);
  EXPECT_EQ(ids->Count(), scenes.SceneCount());

  // A scene added to a started plan asks it for a layer of its own.
  const TGClass_SitePlanScene& extra = *scenes.AddScene("Extra", GLOT_DrawText);
  // 0 means that a scene has no layer.
  EXPECT_NE(extra.GraphicLayerID(), 0);
  EXPECT_EQ(std::count(layers.begin(), layers.end(), extra.GraphicLayerID()), 0);

  // The scene object outlives its removal: it stays readable, but is hidden and has no layer.
  TGClass_SitePlanScene& removed = *scenes.SceneAt(1);
  // Kept beforehand, because RemoveScene sets the scene's number to 0 and the graphic could no
  // longer be asked about the layer.
  const std::int32_t removedLayer = removed.GraphicLayerID();
  Plan().RemoveScene(removed);
  EXPECT_EQ(removed.GraphicLayerID(), 0);
  EXPECT_FALSE(removed.Visible());
  EXPECT_TRUE(FGraphic->LAYER_GetName(removedLayer).empty());
  // One layer came with the extra scene and one went with the removed scene, so the count is back
  // where it began.
  EXPECT_EQ(Plan().SitePlanLayerNumbers().size(), layers.size());
}

TEST_F(SitePlanModelTest, StartCanBreakOffAndBreakingOffFreesObjectsAndProjects) {
  // There is nothing to break off in a plan without objects.
  EXPECT_FALSE(Plan().CanBreakoff());
  AddStoredObject(Plan(), "P1", 1, 10, 20);
  EXPECT_TRUE(Plan().CanBreakoff());
  Plan().FWorkStarted = true;
  // A started plan has to be stopped before breaking off is offered again.
  EXPECT_FALSE(Plan().CanBreakoff());
  // The call does not ask CanBreakoff: it ends the work and empties both lists even though the
  // plan is started.
  Plan().BreakOffSitePlan();
  EXPECT_FALSE(Plan().WorkStarted());
  EXPECT_EQ(Plan().ObjectCount(), 0);
  EXPECT_EQ(Plan().ProjectList()->Count(), 0);
}

TEST_F(SitePlanModelTest, TheQuickViewSelectorSetsScaleStartAndResetsOnlyForAnOverviewPlan) {
  auto selector = TG_Varnik::CreateRoot<TGClass_QVC_SiteplanScale>();
  auto other = TG_Varnik::CreateRoot<TGClass_QVC_Coordinates>();
  TGClass_SitePlanParams& params = *Plan().SitePlanParams();
  // Until the plan is an overview plan it does not answer for the selector. Afterwards it does,
  // but only for the scale selector and not for other selector classes.
  EXPECT_EQ(Plan().QView_IAmQVClassHandler(*selector), nullptr);
  Plan().SetUseInLayoutOverview(true);
  EXPECT_EQ(Plan().QView_IAmQVClassHandler(*selector), &Plan());
  EXPECT_EQ(Plan().QView_IAmQVClassHandler(*other), nullptr);
  EXPECT_FALSE(Plan().QView_PrepareConfigClass(*other));

  // The final frame, not the one the user enters, is what the selector is filled from: its lower
  // corner and the step.
  params.FinalMinR = 100;
  params.FinalMaxR = 600;
  params.FinalMinH = 200;
  params.FinalMaxH = 500;
  params.FitStepWide = 50;
  ASSERT_TRUE(Plan().QView_PrepareConfigClass(*selector));
  EXPECT_EQ(selector->GetPVReal(TGClass_QVC_SiteplanScale::MapScaleIdent), 25000);
  EXPECT_EQ(selector->GetPVReal(TGClass_QVC_SiteplanScale::MinXIdent), 100);
  EXPECT_EQ(selector->GetPVReal(TGClass_QVC_SiteplanScale::MinYIdent), 200);
  EXPECT_EQ(selector->StartStep, 50);

  // The rows run in order on the same parameters, so each starts from what the one before left.
  // Row two keeps the scale 5000 and the set flag from row one, and row four clears both flags
  // while the scale stays.
  const struct {
    std::int32_t Action;
    double Scale, MinX, MinY;
    double MapScale;
    bool ScaleSetting, StartSetting;
  } rows[] = {
      {0, 5000, 0, 0, 5000, true, false},    // action 0 of a request binding: the selector's scale again
      {17, 0, 0, 0, 5000, true, false},      // a scale <= 0 changes nothing
      {246, 5000, 300, 400, 5000, true, true},
      {245, 5000, 0, 0, 5000, false, false},
  };
  for (const auto& row : rows) {
    // The selector is filled anew for each row, since the plan reads scale and start from it when
    // the action arrives.
    selector->SetPVReal(TGClass_QVC_SiteplanScale::MapScaleIdent, row.Scale);
    selector->SetPVReal(TGClass_QVC_SiteplanScale::MinXIdent, row.MinX);
    selector->SetPVReal(TGClass_QVC_SiteplanScale::MinYIdent, row.MinY);
    Plan().QView_DoPropChange(*selector, row.Action);
    EXPECT_EQ(params.MapScale(), row.MapScale) << row.Action;
    EXPECT_EQ(params.QVScaleSetting, row.ScaleSetting) << row.Action;
    EXPECT_EQ(params.QVStartSetting, row.StartSetting) << row.Action;
  }
}

TEST_F(SitePlanModelTest, AQueryResultReplacesTheObjectsOnlyOfAnOverviewPlanAndNilEmptiesIt) {
  TGClass_SitePlanParams& params = *Plan().SitePlanParams();
  AddStoredObject(Plan(), "P1", 1, 10, 20);
  // Set as if a selector had been used, to show that the next call clears them.
  params.QVScaleSetting = params.QVStartSetting = true;
  Plan().ObjectsFromLayoutOverview(nullptr);
  EXPECT_FALSE(params.QVScaleSetting);
  EXPECT_FALSE(params.QVStartSetting);
  // Without the overview flag the call only clears the quick view's flags. The objects stay.
  EXPECT_EQ(Plan().ObjectCount(), 1);

  Plan().SetUseInLayoutOverview(true);
  Plan().ObjectsFromLayoutOverview(nullptr);
  // The same call on an overview plan empties the objects and the projects together, so no project
  // is left without objects.
  EXPECT_EQ(Plan().ObjectCount(), 0);
  EXPECT_EQ(Plan().ProjectList()->Count(), 0);
}


// A legend element linked to one compare name.
class TLinkedLegend : public TTestElement {
  VARNIK_TEST_CLASS(TLinkedLegend, TTestElement, "TGClass_TestSitePlanLegend")

 public:
  // The plan finds its legend by name, so LinkedTo has to equal the plan's name. While it is empty
  // the legend belongs to no named plan.
  bool Link_IsLinkedTo(std::string_view ALinkToName) override { return ALinkToName == LinkedTo; }
  std::string LinkedTo;
};

TEST_F(SitePlanModelTest, TheLegendListsEachSymbolOfTheFirstVisibleSymbolSceneOnceInDrawOrder) {
  Plan().SetSitePlanName("North");
  // The scene needs a layer before symbols can be put on it. With 0 they would lie on the same
  // layer as the symbol that must not be listed.
  Plan().FWorkStarted = true;
  Plan().CheckSitePlanLayers(nullptr);
  TGClass_SitePlanScene& symbolScene = *Plan().SitePlanScenes()->SceneAt(1);
  // The test relies on the second scene being the symbol scene, so it stops here if the order of
  // scenes ever changes.
  ASSERT_EQ(symbolScene.SceneType(), GLOT_DrawSymbol);
  TGClass_GraphicObjects& elements = *FGraphic->GraphicObjects();
  // Symbol numbers on the scene's layer: 7 twice, 5 once; one on another layer is not listed.
  const struct {
    std::uint16_t Index;
    std::int32_t Layer;
  } symbols[] = {{7, symbolScene.GraphicLayerID()}, {5, symbolScene.GraphicLayerID()},
                 {7, symbolScene.GraphicLayerID()}, {9, 0}};
  for (const auto& symbol : symbols) {
    // The list takes over the new element and returns a plain pointer for filling it in.
    auto* element = elements.InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawSymbol>(&elements));
    element->SetLayer(static_cast<std::uint8_t>(symbol.Layer));
    element->GetSymbol()->SymbolDefs()->SetIndex(symbol.Index);
  }
  // Entries have the form "symbol number=text". The orders below use the same key with a rank as
  // value.
  symbolScene.SymbolLegendDescriptions->Add("7=Sand");
  symbolScene.SymbolLegendDescriptions->Add("5=Clay");
  // Clay is drawn first although Sand is found first.
  symbolScene.SymbolLegendOrders->Add("7=2");
  symbolScene.SymbolLegendOrders->Add("5=1");

  Plan().BuildLegendItems();
  EXPECT_EQ(Plan().LegendItems()->Count(), 0);  // no legend linked to the plan

  auto* legend = elements.InsertItem(TG_Varnik::CreateWithParent<TLinkedLegend>(&elements));
  legend->Set(GLOT_DrawGraphicLegend, 1, 0, "legend");
  legend->LinkedTo = "North";
  Plan().BuildLegendItems();
  const TGClass_LegendItems& items = *Plan().LegendItems();
  // Four symbols give two entries: 7 is listed once although it occurs twice, and 9 lies on
  // another layer.
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Item(0)->Text(), "Clay");
  EXPECT_EQ(items.Item(1)->Text(), "Sand");

  // A hidden symbol scene lists nothing.
  symbolScene.SetVisible(false);
  Plan().BuildLegendItems();
  // The list goes from two entries to none, so building has to empty it first even when it then
  // finds nothing to add.
  EXPECT_EQ(Plan().LegendItems()->Count(), 0);
}

// ---- Lists ----

TEST_F(SitePlanModelTest, ListsShowTheMainPartFirstAndDeleteOnlyTheirMembersAndOnlyWithoutObjects) {
  TGClass_Sections& sections = SectionList(*FGraphic);
  auto* first = static_cast<TGClass_Section*>(sections.AddClassToCollection(TGClass_Section::StaticVarnikClass()));
  auto* second = static_cast<TGClass_Section*>(sections.AddClassToCollection(TGClass_Section::StaticVarnikClass()));
  TGClass_Siteplans& plans = PlanList(*FGraphic);
  auto* plan = static_cast<TGClass_SitePlan*>(plans.AddClassToCollection(TGClass_SitePlan::StaticVarnikClass()));

  // Both lists are tested through their common base class, so the same rules hold for sections and
  // for plans.
  const struct {
    TGClass_DrawingPartList* List;
    std::vector<TG_Varnik*> Listed;
  } listings[] = {{&sections, {FGraphic->MasterCross(), first, second}}, {&plans, {&Plan(), plan}}};
  for (const auto& listing : listings) {
    const std::vector<TG_Varnik*> listed = listing.List->ListedParts();
    ASSERT_EQ(listed, listing.Listed);
    // Listing also numbers the parts from 1: the main section gets 1, the two added ones 2 and 3.
    for (std::size_t i = 0; i < listed.size(); ++i) EXPECT_EQ(listed[i]->SortID, static_cast<std::int32_t>(i + 1));
    // The main part is shown in the list but is not one of its members, so it cannot be deleted
    // there.
    EXPECT_FALSE(listing.List->EnableDeleteCollectionItem(listed[0]));
    EXPECT_TRUE(listing.List->EnableDeleteCollectionItem(listed[1]));
  }

  // The server answers the confirmation with No: an entry with placed objects stays.
  std::string message;
  // Without placed objects there is no question to ask, and the deletion is allowed at once.
  EXPECT_TRUE(sections.CanDeleteCollectionItem(first, message));
  TGClass_SectionObject* placed = first->SectionObjects()->AddObject();
  // The position type is what makes the object count as placed on the section.
  placed->SetPositionType(spt_direct);
  EXPECT_FALSE(sections.CanDeleteCollectionItem(first, message));
  first->SectionObjects()->AddObject();  // not on the line
  EXPECT_TRUE(sections.CanDeleteCollectionItem(second, message));
  EXPECT_TRUE(plans.CanDeleteCollectionItem(plan, message));
  AddStoredObject(*plan, "P1", 1, 10, 20);
  // For a plan a single object is enough to bring up the question, and the answer No keeps the
  // plan.
  EXPECT_FALSE(plans.CanDeleteCollectionItem(plan, message));

  // The deletion is handed to the plan, which removes its scenes' layers.
  plan->FWorkStarted = true;
  plan->CheckSitePlanLayers(nullptr);
  // Taken before the deletion, because the plan forgets its layer numbers with it.
  const std::vector<std::int32_t> layers = plan->SitePlanLayerNumbers();
  ASSERT_FALSE(layers.empty());
  bool handled = false;
  // Only the step before the deletion is run, so the plan still exists and can be asked for its
  // layers afterwards.
  plans.BeforeDeleteCollectionItem(plan, handled);
  for (const std::int32_t layer : layers) EXPECT_TRUE(FGraphic->LAYER_GetName(layer).empty()) << layer;
  EXPECT_TRUE(plan->SitePlanLayerNumbers().empty());
}

TEST_F(SitePlanModelTest, SectionLayerInfosNameAnEmptyNameUntitledAndListTheirOutlines) {
  auto infos = TG_Varnik::CreateRoot<TGClass_SectionLayerInfos>();
  auto* named = static_cast<TGClass_SectionLayerInfo*>(
      infos->AddClassToCollection(TGClass_SectionLayerInfo::StaticVarnikClass()));
  auto* unnamed = static_cast<TGClass_SectionLayerInfo*>(
      infos->AddClassToCollection(TGClass_SectionLayerInfo::StaticVarnikClass()));
  named->SetUserClassName("Clay");
  // The empty name is replaced when it is read, so a list never shows a blank line.
  unnamed->SetUserClassName("");
  EXPECT_EQ(named->GetUserClassName(), "Clay");
  EXPECT_EQ(unnamed->GetUserClassName(), GetResourceText(1042));
  const std::vector<TSectionLayerInfo> list = infos->LayerInfos();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].Name, "Clay");
  // The entry points at the outline the layer info owns and is no copy, so the list must not
  // outlive the infos.
  EXPECT_EQ(list[0].SignOutLine, named->SignOutLine());
  EXPECT_NE(list[1].SignOutLine, nullptr);
}

// ---- Scale bar ----

TEST_F(SitePlanModelTest, ANewScaleBarHasABlackAndAWhiteBarAndAStoredOneKeepsItsStyles) {
  // Created as a root, so the styles checked here come from the class itself and not from a
  // graphic around it.
  auto params = TG_Varnik::CreateRoot<TGClass_ScaleBarParams>();
  const TGClass_ScaleBar& bar = *params->ScaleBar();
  EXPECT_EQ(bar.Dividers(), 4);
  EXPECT_EQ(bar.MapUnits(), "m");
  EXPECT_EQ(bar.Alignment(), taLeftJustify);
  ASSERT_NE(params->ScaleBarText()->Font(), nullptr);
  // The segments are drawn with two bars: segment 0 takes the first, segment 3 the second.
  EXPECT_EQ(params->BarOfSegment(0), params->FirstBar());
  EXPECT_EQ(params->BarOfSegment(3), params->SecondBar());

  // One comparison outline serves both rows, so fill and outline colour are set again on each
  // pass.
  auto expected = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  const struct {
    TGClass_SignOutLine* Bar;
    std::int32_t Fill;
  } rows[] = {{params->FirstBar(), 0}, {params->SecondBar(), 16777215}};
  for (const auto& row : rows) {
    expected->SetSolidSingleColor(row.Fill);
    expected->OutLine()->SetColor(0);
    // Compares the whole style, not only the fill colour, so any other property that differs from
    // a plain solid bar fails too.
    EXPECT_TRUE(row.Bar->Compare_ClassIdenticalWith(expected.get())) << row.Fill;
  }

  // One bar gets another fill, the other another outline colour. If loading put the black and
  // white defaults over the stored styles, both comparisons would fail.
  params->FirstBar()->SetSolidSingleColor(255);
  params->SecondBar()->OutLine()->SetColor(65280);
  auto loaded = StreamRoundTrip(*params);
  EXPECT_TRUE(loaded->FirstBar()->Compare_ClassIdenticalWith(params->FirstBar()));
  EXPECT_TRUE(loaded->SecondBar()->Compare_ClassIdenticalWith(params->SecondBar()));
  EXPECT_EQ(loaded->SecondBar()->OutLine()->Color(), 65280);
}

// ---- Objects from the demonstration database ----

// Site plans over the demonstration database.
class SitePlanDemoTest : public TDemoDatabaseTest {
 protected:
  SitePlanDemoTest() : TDemoDatabaseTest("siteplan-demo") { FPlanGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>(); }
  // Frees the plan and the objects it loaded before the base class takes the database down.
  ~SitePlanDemoTest() override { FPlanGraphic.reset(); }

  using TKey = TObjectKey;
  // Follows FPlanGraphic when a test puts a new graphic there.
  TGClass_SitePlan& Plan() const { return MasterPlan(*FPlanGraphic); }

  // The database name tells the plan where to look the object up. Callers pass the result as a
  // temporary, so the plan cannot keep a reference to it.
  static std::unique_ptr<TGClass_ProjectParams> Project(std::string_view APrjID) {
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    params->SetPrjID(APrjID);
    params->SetPrjDatabaseName(kDemoDatabaseName);
    return params;
  }

  // A table of PRJ_ID and LOCID texts, one record per pair.
  static std::unique_ptr<TGClass_Table> ObjectsTable(const std::vector<std::pair<std::string, std::string>>& ARecords) {
    auto table = TG_Varnik::CreateRoot<TGClass_Table>();
    TGClass_FieldDefs* defs = table->GetTableStructure()->GetFieldDefs();
    // The order of the fields matters: the records below are filled by position, 0 for the project
    // and 1 for the location. Location IDs go in as text, so a test can also enter a number that
    // does not fit 16 bits.
    defs->AddField("PRJ_ID", "C", 6, 0);
    defs->AddField("LOCID", "N", 8, 0);
    for (const auto& [prjID, locID] : ARecords) {
      TGClass_Record* row = table->AppendRecord();
      row->SetValue(0, prjID);
      row->SetValue(1, locID);
    }
    return table;
  }

  std::unique_ptr<TGClass_Graphic> FPlanGraphic;
};

TEST_F(SitePlanDemoTest, AnAddedObjectCarriesItsDataAndRoundTripsWithTheGraphic) {
  const struct {
    std::string_view ShortName, LongName;
    double X, Y;
  } rows[] = {{"N1", "Borehole North 1", 3512480.5, 5804120.25}, {"N3", "Borehole North 3", 3512395.75, 5804390.0}};
  for (const auto& row : rows) {
    const TKey key = KeyOf(row.ShortName);
    TGClass_SitePlanObject* object = Plan().AddSitePlanObject(*Project(key.PrjID), key.LocID);
    ASSERT_NE(object, nullptr) << row.ShortName;
    EXPECT_EQ(object->ProjectID(), key.PrjID);
    EXPECT_EQ(object->LocationID(), key.LocID);
    // Adding loads the object's data at once; the plan need not be started for it.
    ASSERT_NE(object->VarnikObject, nullptr);
    EXPECT_EQ(object->VarnikObject->GENDATA_GetLongName(), row.LongName);
    // The name that ties drawn elements to their object is a dollar sign and the location's INVID.
    EXPECT_EQ(TGClass_SitePlan::GetObjectElementName(*object), "$" + object->VarnikObject->INVID_GetLocationINVID());
  }
  // Both objects belong to one project, which is listed once.
  EXPECT_EQ(Plan().ProjectList()->Count(), 1);
  // No such object: the registry's error reaches the caller, nothing is added.
  RaisedError([this] { Plan().AddSitePlanObject(*Project(KeyOf("N1").PrjID), 9999); });
  EXPECT_EQ(Plan().ObjectCount(), 2);

  auto loaded = StreamRoundTrip(*FPlanGraphic);
  TGClass_SitePlan& plan = MasterPlan(*loaded);
  ASSERT_EQ(plan.ObjectCount(), 2);
  // N3 has the smaller easting, 3512395.75 against 3512480.5, and so stands second after loading.
  EXPECT_EQ(plan.SitePlanObjects()->ObjectAt(1)->LocationID(), KeyOf("N3").LocID);
  // The loaded data are not part of the stream. Code that works on a freshly loaded plan has to
  // expect null here.
  EXPECT_EQ(plan.SitePlanObjects()->ObjectAt(1)->VarnikObject, nullptr);
  // Loaded again when the plan starts.
  plan.LoadSitePlanObjects();
  for (std::int32_t i = 0; i < plan.ObjectCount(); ++i) EXPECT_NE(plan.SitePlanObjects()->ObjectAt(i)->VarnikObject, nullptr);
}

TEST_F(SitePlanDemoTest, LoadingCollectsTheFailuresOfAllObjectsIntoOneError) {
  const TKey n1 = KeyOf("N1"), n2 = KeyOf("N2");
  Plan().AddSitePlanObject(*Project(n1.PrjID), n1.LocID);
  Plan().AddSitePlanObject(*Project(n2.PrjID), n2.LocID);
  ASSERT_EQ(Plan().ObjectCount(), 2);
  // Drops the data loaded on adding, so the check at the end proves that LoadSitePlanObjects
  // fetched them again.
  for (std::int32_t i = 0; i < Plan().ObjectCount(); ++i) Plan().SitePlanObjects()->ObjectAt(i)->VarnikObject.reset();
  // Two objects of a project whose database is not configured, one of a project not listed.
  AddStoredObject(Plan(), "ZZ0001", 1, 10, 20);
  AddStoredObject(Plan(), "ZZ0001", 2, 10, 20);
  // One project entry serves both ZZ0001 objects, so this change makes both of them fail.
  Plan().ProjectList()->FindProjectParams("ZZ0001")->SetPrjDatabaseName("Nowhere");
  // Only the object is added, without a project entry, so the plan has no database to look in.
  Plan().SitePlanObjects()->AddObject()->SetProjectID("UNLISTED");

  const EVarnikError error = RaisedError([this] { Plan().LoadSitePlanObjects(); });
  // At least two entries show that loading went on after the first failure.
  EXPECT_GE(error.Errors().Count(), 2);
  // The two good objects are loaded although the call ends in an error, so a caller that catches
  // it has a partly loaded plan.
  EXPECT_NE(Plan().SitePlanObjects()->ObjectAt(0)->VarnikObject, nullptr);
  EXPECT_NE(Plan().SitePlanObjects()->ObjectAt(1)->VarnikObject, nullptr);
  for (std::int32_t i = 2; i < Plan().ObjectCount(); ++i) EXPECT_EQ(Plan().SitePlanObjects()->ObjectAt(i)->VarnikObject, nullptr);
}

TEST_F(SitePlanDemoTest, ATableListsObjectsByProjectAndLocationIDAndAnIDOutside16BitsIsLeftOutWithAWarning) {
  const TKey n1 = KeyOf("N1"), n2 = KeyOf("N2");
  // Four records give two objects: 40000 is above 32767, the largest 16-bit location ID, and the
  // last record repeats the first.
  const auto table = ObjectsTable({{n1.PrjID, std::to_string(n1.LocID)},
                                   {n1.PrjID, "40000"},
                                   {n2.PrjID, std::to_string(n2.LocID)},
                                   {n1.PrjID, std::to_string(n1.LocID)}});
  // An object from before the call, to show that a table replaces the plan's contents and does not
  // add to them.
  AddStoredObject(Plan(), "OLD", 1, 10, 20);
  std::vector<std::string> warnings;
  SetLogSink([&warnings](const std::string& message) { warnings.push_back(message); });
  Plan().ObjectsFromTable(Demo(), *table);
  // The sink refers to the local list of warnings, so it has to be taken out before that list goes
  // out of scope.
  SetLogSink(nullptr);

  ASSERT_EQ(Plan().ObjectCount(), 2);
  ASSERT_EQ(warnings.size(), 1u);
  // The warning names the ID that was left out, so the user can find the record.
  EXPECT_NE(warnings[0].find("40000"), std::string::npos);
  EXPECT_EQ(Plan().SitePlanObjects()->ReturnBrg("OLD", 1), nullptr);
  EXPECT_NE(Plan().SitePlanObjects()->ReturnBrg(n1.PrjID, static_cast<std::int16_t>(n1.LocID)), nullptr);
  EXPECT_NE(Plan().SitePlanObjects()->ReturnBrg(n2.PrjID, static_cast<std::int16_t>(n2.LocID)), nullptr);
  ASSERT_NE(Plan().ProjectList()->FindProjectParams(n1.PrjID), nullptr);
  // The project's database is the one passed with the table; the table itself holds no database
  // name.
  EXPECT_EQ(Plan().ProjectList()->FindProjectParams(n1.PrjID)->PrjDatabaseName(), Demo().DatabaseName());
}

TEST_F(SitePlanDemoTest, ATableAddsItsObjectsInOrderUntilOneHasNoRegistryRow) {
  const TKey n1 = KeyOf("N1"), n2 = KeyOf("N2"), n3 = KeyOf("N3");
  // N2 without coordinates in the registry is left out; 9999 has no row: its error ends the call.
  Demo().VDODatabase->ExecuteSQL("UPDATE VARNIK_LOC_LOCREG SET XCOORD = 0, YCOORD = 0 WHERE LOCID = " +
                                 std::to_string(n2.LocID));
  // 9999 stands before a second N2, so the records behind the failing one are not reached.
  const auto table = ObjectsTable({{n3.PrjID, std::to_string(n3.LocID)},
                                   {n2.PrjID, std::to_string(n2.LocID)},
                                   {n1.PrjID, std::to_string(n1.LocID)},
                                   {n1.PrjID, "9999"},
                                   {n2.PrjID, std::to_string(n2.LocID)}});
  const EVarnikError error = RaisedError([&] { Plan().ObjectsFromTable(Demo(), *table); });
  EXPECT_EQ(error.GDError(), 2025);
  // The objects added before the error stay in the plan; the call does not take them back.
  ASSERT_EQ(Plan().ObjectCount(), 2);
  const struct {
    TKey Key;
    std::string_view LongName;
  } expected[] = {{n3, "Borehole North 3"}, {n1, "Borehole North 1"}};
  // The order is that of the table. N3 comes before N1 although its easting is smaller, so the
  // sorting seen after loading does not apply here.
  for (std::int32_t i = 0; i < 2; ++i) {
    const TGClass_SitePlanObject& object = *Plan().SitePlanObjects()->ObjectAt(i);
    EXPECT_EQ(object.LocationID(), expected[i].Key.LocID) << i;
    ASSERT_NE(object.VarnikObject, nullptr) << i;
    EXPECT_EQ(object.VarnikObject->GENDATA_GetLongName(), expected[i].LongName) << i;
  }

  // The same objects one by one.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_SitePlan& plan = MasterPlan(*graphic);
  EXPECT_NE(plan.AddSitePlanObject(*Project(n3.PrjID), n3.LocID), nullptr);
  // An object without coordinates gives null and no error, so callers have to test the result. A
  // location without a registry row raises an error instead.
  EXPECT_EQ(plan.AddSitePlanObject(*Project(n2.PrjID), n2.LocID), nullptr);
  EXPECT_EQ(RaisedError([&] { plan.AddSitePlanObject(*Project(n1.PrjID), 9999); }).GDError(), 2025);
  EXPECT_EQ(plan.ObjectCount(), 1);
}

TEST_F(SitePlanDemoTest, AQueryResultListingAnObjectTwiceYieldsOneObject) {
  // Without this flag the plan would leave its objects as they are and ignore the result.
  Plan().SetUseInLayoutOverview(true);
  const TKey n1 = KeyOf("N1"), n2 = KeyOf("N2");
  auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
  TStringList ids;
  ids.Add(n1.LocationINVID());
  ids.Add(n2.LocationINVID());
  ids.Add(n1.LocationINVID());
  result->SetObjectsFromIDs(kDemoDatabaseName, ids);
  // The result itself keeps all three entries, so it is the plan that drops the repeated one.
  ASSERT_EQ(result->Objects()->Count(), 3);
  Plan().ObjectsFromLayoutOverview(result.get());
  EXPECT_EQ(Plan().ObjectCount(), 2);
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

// Entries of other classes are passed over, since only elementary elements are asked for their
// layer.
std::int32_t ElementsOnLayer(const TGClass_Graphic& AGraphic, std::int32_t ALayer) {
  const TGClass_GraphicObjects& elements = *AGraphic.GraphicObjects();
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* element = dynamic_cast<const TGClass_GraphicElementar*>(elements.ElementAt(i));
    if (element != nullptr && element->Layer() == ALayer) ++count;
  }
  return count;
}

TEST_F(SitePlanDemoTest, StartingLoadsTheObjectsGivesTheScenesLayersAndDrawsTheFrame) {
  for (const char* name : {"N1", "N2"}) {
    const TKey key = KeyOf(name);
    ASSERT_NE(Plan().AddSitePlanObject(*Project(key.PrjID), key.LocID), nullptr);
  }
  TGClass_SitePlanParams& params = *Plan().SitePlanParams();
  // A square of 1000 by 1000 set by hand. N1 at 3512480.5 / 5804120.25 lies inside it.
  params.SetMinRP(3512000);
  params.SetMaxRP(3513000);
  params.SetMinHP(5804000);
  params.SetMaxHP(5805000);
  // The test goes on with the loaded copy, whose objects have no data yet, so the start has to
  // fetch them.
  auto loaded = StreamRoundTrip(*FPlanGraphic);
  TGClass_SitePlan& plan = MasterPlan(*loaded);
  ASSERT_EQ(plan.ObjectCount(), 2);
  EXPECT_FALSE(plan.CanBreakoff() && plan.WorkStarted());

  // One call for both directions: it starts a plan that is not running and stops one that is.
  plan.SitePlanStartStop();
  EXPECT_TRUE(plan.WorkStarted());
  for (std::int32_t i = 0; i < plan.ObjectCount(); ++i) {
    const TGClass_SitePlanObject& object = *plan.SitePlanObjects()->ObjectAt(i);
    EXPECT_NE(object.VarnikObject, nullptr);
    // Set by the start for each object that belongs in the drawn extent.
    EXPECT_TRUE(object.IsInFinalPlan);
  }
  EXPECT_EQ(plan.SitePlanLayerNumbers().size(), static_cast<std::size_t>(plan.SitePlanScenes()->SceneCount()));
  // The first scene holds the frame, so elements on its layer prove that something was drawn.
  EXPECT_GT(ElementsOnLayer(*loaded, plan.SitePlanScenes()->SceneAt(0)->GraphicLayerID()), 0);
  EXPECT_GT(plan.PlanLCMM, 0);
  EXPECT_FALSE(plan.CanBreakoff());

  plan.SitePlanStartStop();
  EXPECT_FALSE(plan.WorkStarted());
  // Breaking off needs objects, so this also shows that stopping keeps them.
  EXPECT_TRUE(plan.CanBreakoff());
}

TEST_F(SitePlanModelTest, DocumentLinksWithoutProjectIDsMoveEveryProjectToTheNewDatabase) {
  AddStoredObject(Plan(), "P1", 1, 10, 20);
  AddStoredObject(Plan(), "P2", 2, 10, 20);
  // No project ID is added to the change, which makes it apply to every project of the plan.
  auto change = TG_Varnik::CreateRoot<TGClass_DocumentLinksChangeInfo>();
  change->SetDstDatabasename("Other");
  Plan().ChangeInternalDocumentLinks(*change);
  for (const char* project : {"P1", "P2"}) EXPECT_EQ(Plan().ProjectList()->FindProjectParams(project)->PrjDatabaseName(), "Other");
  // Only the projects' database names change; the objects are still found under their project.
  EXPECT_EQ(Plan().SitePlanObjects()->ReturnBrg("P1", 1) != nullptr, true);
}

TEST_F(SitePlanDemoTest, AnOverviewPlanTakesAQueryResultFramesItAndNilLeavesTheFallbackFrame) {
  // The same steps for a started and a stopped plan. Only the started one may draw.
  const struct {
    bool Started;
  } rows[] = {{true}, {false}};
  for (const auto& row : rows) {
    // A new graphic per row, so neither layers nor elements carry over.
    FPlanGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    FPlanGraphic->SetIsLayout(true);
    // The user's own element on layer 0.
    FPlanGraphic->OBJECTS_AddLine(*FPlanGraphic->GraphicObjects(), 10, 10, 100, 0, 0, nullptr);
    Plan().SetUseInLayoutOverview(true);
    Plan().FWorkStarted = row.Started;
    // Has no effect in the second row, where the plan is not started and the frame scene keeps
    // layer 0.
    Plan().CheckSitePlanLayers(nullptr);
    const TGClass_SitePlanScene& frameScene = *Plan().SitePlanScenes()->SceneAt(0);
    ASSERT_EQ(frameScene.SceneType(), GLOT_DrawRectangle);

    auto result = TG_Varnik::CreateRoot<TGClass_GQResult>();
    TStringList ids;
    for (const char* name : {"N1", "N2", "N3"}) ids.Add(KeyOf(name).LocationINVID());
    result->SetObjectsFromIDs(kDemoDatabaseName, ids);
    Plan().ObjectsFromLayoutOverview(result.get());
    ASSERT_EQ(Plan().ObjectCount(), 3) << row.Started;
    const TGClass_SitePlanParams& params = *Plan().SitePlanParams();
    // N3 sets both limits: it has the smallest easting and the largest northing of the three
    // objects.
    EXPECT_EQ(params.MinRP(), 3512395.75);
    EXPECT_EQ(params.MaxHP(), 5804390.0);
    for (std::int32_t i = 0; i < Plan().ObjectCount(); ++i) EXPECT_TRUE(Plan().SitePlanObjects()->ObjectAt(i)->IsInFinalPlan);
    // In the stopped plan the scene's layer number is 0, the layer of the user's line. Drawing or
    // clearing by that number would add to this layer or delete the line, so the count has to stay
    // 1.
    EXPECT_EQ(ElementsOnLayer(*FPlanGraphic, 0), 1);
    if (row.Started) {
      EXPECT_GT(ElementsOnLayer(*FPlanGraphic, frameScene.GraphicLayerID()), 0);
    }
    EXPECT_EQ(frameScene.GraphicLayerID() != 0, row.Started);

    Plan().ObjectsFromLayoutOverview(nullptr);
    EXPECT_EQ(Plan().ObjectCount(), 0);
    // With no objects there is no extent to derive, and the final frame falls back to 0 to 1000.
    EXPECT_EQ(params.FinalMinR, 0);
    EXPECT_EQ(params.FinalMaxR, 1000);
    EXPECT_EQ(ElementsOnLayer(*FPlanGraphic, 0), 1);
    if (row.Started) {
      // The emptied plan is still drawn with its fallback frame, so its layer does not end up
      // empty.
      EXPECT_GT(ElementsOnLayer(*FPlanGraphic, frameScene.GraphicLayerID()), 0);
    }
  }
}

// The editor's tree and the general-data field names come from the first project's database as
// the database list holds it; a database the list does not hold gives nothing and is not opened.
TEST_F(SitePlanDemoTest, TheEditorTreeAndGeneralFieldsComeFromTheFirstProjectsDatabase) {
  // Collects the texts of the top level only, going from sibling to sibling. Building has to
  // report success even when the tree stays empty.
  const auto topNodes = [this] {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    std::string hint;
    EXPECT_TRUE(Plan().BuildParameterTree(nullptr, 0, *tree, hint));
    std::vector<std::string> nodes;
    for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNextSibling())
      nodes.push_back(node->Text());
    return nodes;
  };
  const auto fields = [this] {
    TStringList list;
    Plan().GetGenDataFieldNames(list);
    return list.Count();
  };
  // Without a project there is no database to ask, which gives an empty tree and no fields instead
  // of an error.
  EXPECT_TRUE(topNodes().empty());
  EXPECT_EQ(fields(), 0);
  const TKey key = KeyOf("N1");
  Plan().AddSitePlanObject(*Project(key.PrjID), key.LocID);
  EXPECT_FALSE(topNodes().empty());
  EXPECT_GT(fields(), 0);
  // Only the first project counts, so changing this one entry is enough to change both answers.
  auto* first = dynamic_cast<TGClass_ProjectParams*>(Plan().ProjectList()->At(0));
  ASSERT_NE(first, nullptr);
  // Both answers follow the new name at once, so the plan must not hold on to the tree or the
  // fields from the calls before.
  first->SetPrjDatabaseName("NOSUCHDATABASE");
  EXPECT_TRUE(topNodes().empty());
  EXPECT_EQ(fields(), 0);
}

}  // namespace
}  // namespace varnik
