// The scenes of a cross-section: the catalogue of kinds with its presets, the default scenes,
// the scene IDs and their limit of 50, the paste rule, the frame-information handler and the
// scene list's stream with its older versions.
#include "drawings/sections/SectionScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/Clipboard.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "drawings/logs/DepthScaleParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/sections/SceneProducer.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/SceneIDGiver.h"
#include "drawings/tests/support/SceneStreamBytes.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {
namespace {

// Fixture with a scene list placed under a producer, the setting in which AddScene gives out IDs
// and enforces the limit. Tests that need a list, a scene or a section without this producer
// create it with CreateRoot instead.
class SectionScenesTest : public TDrawingTest {
 protected:
  SectionScenesTest() : TDrawingTest("section-scenes") {
    // The producer is named as parent at creation and then takes the list in as an item. The
    // parent matters: a list made by CreateRoot accepts a 51st scene, while this one raises an
    // error.
    FScenes = FProducer.InsertItem(TG_Varnik::CreateWithParent<TGClass_SectionScenes>(&FProducer));
  }

  // Returns the IDs in list order, unsorted, so comparing two results also shows whether scenes
  // were moved or exchanged. An empty list gives an empty vector.
  static std::vector<int> IDsOf(const TGClass_SectionScenes& AScenes) {
    std::vector<int> ids;
    for (std::int32_t i = 0; i < AScenes.SceneCount(); ++i) ids.push_back(AScenes.SceneAt(i)->ID());
    return ids;
  }

  // On an empty list the IDs follow the index: the scene at index i is named "s" plus i and gets
  // the ID i + 1. FillScenes(50) therefore uses up the IDs 1 to 50, and index 9 holds ID 10.
  void FillScenes(int ACount) {
    for (int i = 0; i < ACount; ++i) FScenes->AddScene("s" + std::to_string(i), GLOT_DrawLog, ssot_user);
  }

  // Declared before FProducer, so the English table is in force before the producer and its list
  // are built and until they are destroyed. The scene names and message texts the tests compare
  // are the English ones.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSceneIDGiver FProducer;
  TGClass_SectionScenes* FScenes = nullptr;
};

TEST_F(SectionScenesTest, EveryClassNamesItsItems) {
  ExpectRealClassesNameTheirItems({"TGClass_SectionScenes", "TGClass_SectionScene", "TGClass_SectionSceneObjects",
                                   "TGClass_SectionSymbol", "TGClass_SectionGroundLevel"},
                                  {}, true);
}

TEST_F(SectionScenesTest, ANewSceneHasItsDefaultsAndNoSceneObject) {
  auto scene = TG_Varnik::CreateRoot<TGClass_SectionScene>();
  // No list has given this scene an ID. Lists count from 1, so 0 cannot collide with the ID of a
  // listed scene.
  EXPECT_EQ(scene->ID(), 0);
  EXPECT_EQ(scene->UserWide(), -1);
  EXPECT_TRUE(scene->Visible());
  EXPECT_EQ(scene->UserHeight(), 400);
  EXPECT_EQ(scene->SectionSceneYPosition(), ssyp_bottom);
  EXPECT_EQ(scene->SceneObjectsType(), ssot_user);
  EXPECT_EQ(scene->DefaultUserWide, 400);
  // The holder for the scene object exists from the start and is merely empty, which is why
  // SceneObjectType can answer GLOT_Null on a new scene.
  ASSERT_NE(scene->SectionSceneObjects, nullptr);
  EXPECT_EQ(scene->SceneObjectType(), GLOT_Null);
  EXPECT_EQ(scene->GetImageIndex(), 1);
  EXPECT_FALSE(scene->RequiresObjectLink());
  EXPECT_EQ(scene->GetHelpClassID(), 7406);
}

// The catalogue in its order: kind, image and the presets of PrepareScene with ssot_user.
TEST_F(SectionScenesTest, PrepareSceneAppliesTheCatalogueOfKinds) {
  // One row holds the call's input, Kind, and everything PrepareScene must derive from it.
  // ObjectsType is the value expected afterwards, not the one passed in: the last four rows are
  // called with ssot_user like the others and must still end as ssot_right.
  struct TCase {
    TGL_OType Kind;
    const char* ClassName;
    std::int32_t Image;
    TSectionSceneObjectsType ObjectsType;
    std::int16_t UserWide, UserHeight, OffsetX, OffsetY;
    bool RequiresObjectLink;
  };
  const std::vector<TCase> cases = {
      {GLOT_DrawLog, "TGClass_Log", 23, ssot_user, -1, 400, 0, 0, false},
      {GLOT_DrawVarText, "TGClass_TextOut", 50, ssot_user, -1, 400, 0, -50, false},
      {GLOT_DrawDepthScale, "TGClass_DepthScale", 51, ssot_user, -1, 400, -300, 0, false},
      {GLOT_DrawDataSequence, "TGClass_DataSeq", 57, ssot_user, -1, 400, 0, 0, false},
      {GLOT_DrawSymbolLog, "TGClass_SymbolLog", 40, ssot_user, -1, 400, 0, 0, false},
      {GLOT_DrawSamples, "TGClass_Samples", 77, ssot_user, -1, 400, 0, 0, false},
      {GLOT_DrawGWater, "TGClass_GWater", 78, ssot_user, -1, 400, 0, 0, false},
      {GLOT_DrawWell, "TGClass_Well", 83, ssot_user, -1, 400, 0, 0, false},
      {GLOT_DrawReport, "TGClass_ReportParams", 71, ssot_user, -1, 400, 0, 0, true},
      {GLOT_DrawGDChart, "TGClass_GDChartParams", 114, ssot_user, 600, 500, 0, 0, true},
      {GLOT_DrawSymbol, "TGClass_SectionSymbol", 19, ssot_user, 20, 20, 0, -10, false},
      {GLOT_DrawPolyLine, "TGClass_SectionGroundLevel", 421, ssot_right, -1, 400, 0, 0, false},
      {GLOT_DrawSectionObjectInfo, "TGClass_SectionObjectInfo", 407, ssot_right, -1, 50, 0, 0, false},
      {GLOT_DrawSectionHorScale, "TGClass_SectionHorScale", 6, ssot_right, -1, 20, 0, 0, false},
      {GLOT_DrawGraphicLegend, "TGClass_GraphicLegend", 186, ssot_right, -1, 300, 0, 0, false},
  };
  // Each kind gets a fresh scene, so a value left by the previous kind cannot pass for a preset.
  // The symbol row, for instance, ends with 20 by 20, while the next one expects -1 and 400.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.ClassName);
    auto scene = TG_Varnik::CreateRoot<TGClass_SectionScene>();
    scene->PrepareScene(c.Kind, ssot_user);
    // An ASSERT because the next line dereferences the object. It leaves the whole test, so the
    // rows after a failing one are not run.
    ASSERT_NE(scene->SceneObject(), nullptr);
    EXPECT_EQ(scene->SceneObject()->ClassName(), c.ClassName);
    EXPECT_EQ(scene->SceneObjectType(), c.Kind);
    EXPECT_EQ(scene->GetImageIndex(), c.Image);
    EXPECT_EQ(scene->SceneObjectsType(), c.ObjectsType);
    EXPECT_EQ(scene->UserWide(), c.UserWide);
    EXPECT_EQ(scene->UserHeight(), c.UserHeight);
    EXPECT_EQ(scene->OffsetX(), c.OffsetX);
    EXPECT_EQ(scene->OffsetY(), c.OffsetY);
    EXPECT_EQ(scene->RequiresObjectLink(), c.RequiresObjectLink);
  }
  // Another kind leaves the scene without a scene object.
  auto other = TG_Varnik::CreateRoot<TGClass_SectionScene>();
  // The scene first receives a log, so that GLOT_Null afterwards proves the old object was dropped
  // and not just that none was created.
  other->PrepareScene(GLOT_DrawLog, ssot_left);
  other->PrepareScene(GLOT_DrawRectangle, ssot_left);
  EXPECT_EQ(other->SceneObjectType(), GLOT_Null);
  EXPECT_EQ(other->SceneObjectsType(), ssot_left);
}

TEST_F(SectionScenesTest, TheNewListOffersTheFifteenPreparedScenesInOrder) {
  // The call fills this vector with complete scenes that the caller owns. They are prepared
  // samples to choose from and are not members of FScenes.
  std::vector<std::unique_ptr<TG_Varnik>> offered;
  EXPECT_EQ(FScenes->ListViewUI_SelectNewClass(offered), "New");
  std::vector<std::string> names;
  for (const auto& object : offered) {
    const auto* scene = dynamic_cast<const TGClass_SectionScene*>(object.get());
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->SceneObject(), nullptr);
    EXPECT_EQ(scene->SceneObject()->SortID, 1);
    // Joins the display name with the numeric value of the kind, as in "Borehole log:14". One
    // comparison then covers order, names and enumeration values, and renumbering a kind breaks it
    // just as reordering does.
    names.push_back(scene->SceneName() + ":" + std::to_string(scene->SceneObjectType()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{
                       "Borehole log:14", "Variable text:19", "Depth scale:16", "Data sequence:35",
                       "Special symbol:39", "Samples:18", "Groundwater:17", "Well design:15", "Report:45",
                       "Measurement value graphic:43", "Legend:50", "Symbol:38", "Ground level:26",
                       "Distance ruler:53", "Horizontal scale:46"}));
  // Nothing is added to the list itself.
  EXPECT_EQ(FScenes->SceneCount(), 0);
  // The indexes follow the names above, counted from 0: 11 is "Symbol", 9 is "Measurement value
  // graphic" and 14 is "Horizontal scale". Inserting an entry before one of them means moving its
  // index here too.
  const auto& symbol = dynamic_cast<const TGClass_SectionScene&>(*offered[11]);
  EXPECT_EQ(std::vector<int>({symbol.UserWide(), symbol.UserHeight(), symbol.OffsetY()}),
            std::vector<int>({20, 20, -10}));
  const auto& chart = dynamic_cast<const TGClass_SectionScene&>(*offered[9]);
  EXPECT_EQ(std::vector<int>({chart.UserWide(), chart.UserHeight()}), std::vector<int>({600, 500}));
  // The kinds that always stand right keep that when prepared from the list.
  EXPECT_EQ(dynamic_cast<const TGClass_SectionScene&>(*offered[14]).SceneObjectsType(), ssot_right);
}

// One scene is prepared again and again, and each call exchanges its scene object. The pointers
// log, text, scale and symbol are therefore fetched after their own PrepareScene call and not used
// beyond the next one.
TEST_F(SectionScenesTest, ThePresetsReachTheSceneObjects) {
  auto scene = TG_Varnik::CreateRoot<TGClass_SectionScene>();
  scene->PrepareScene(GLOT_DrawLog, ssot_user);
  // The static_cast checks nothing at run time. It relies on the kind passed just before: the
  // catalogue test proves that GLOT_DrawLog creates a TGClass_Log, and the casts below rest on
  // their kinds in the same way.
  const auto* log = static_cast<TGClass_Log*>(scene->SceneObject());
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawDepth());
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawData());
  EXPECT_FALSE(log->LogGraphic()->LogSpecialElements()->LogPlasticity()->DrawPlasticity());

  scene->PrepareScene(GLOT_DrawVarText, ssot_user);
  const auto* text = static_cast<TGClass_TextOut*>(scene->SceneObject());
  EXPECT_EQ(text->TextParams()->Text(), "$LONGNAME$");
  EXPECT_TRUE(text->Font()->TextAlignCenter());

  // Only the tick orientation depends on the side: ssot_right turns the ticks right, while
  // ssot_left and ssot_user both give left. The other depth scale presets must be equal for all
  // three.
  for (const auto& [objectsType, orientation] :
       {std::pair{ssot_left, dsto_left}, std::pair{ssot_user, dsto_left}, std::pair{ssot_right, dsto_right}}) {
    scene->PrepareScene(GLOT_DrawDepthScale, objectsType);
    const auto* scale = static_cast<TGClass_DepthScale*>(scene->SceneObject());
    EXPECT_EQ(scale->Text()->TickOrientation(), orientation);
    EXPECT_EQ(scale->Graphic()->DrawType(), dsdt_rectangles);
    EXPECT_TRUE(scale->Axis()->CrossSectionHeight());
    EXPECT_TRUE(scale->Axis()->UserRange());
    EXPECT_EQ(scale->Axis()->Direction(), dsc_absolute);
  }

  scene->PrepareScene(GLOT_DrawSymbol, ssot_user);
  const TGClass_SingleSymbol* symbol =
      static_cast<TGClass_SectionSymbol*>(scene->SceneObject())->GraphicSymbol()->SymbolDefs();
  EXPECT_EQ(symbol->Index(), 69);
  EXPECT_FALSE(symbol->ScaleRotatedSymbol());
}

// The defaults have names and offsets of their own. A depth scale prepared with ssot_user stands
// at -300, whereas the two default ones stand at -400 and 200, and the variable text is called
// "Borehole name" here.
TEST_F(SectionScenesTest, DefaultScenesComeInOrderWithIDsOneToFour) {
  FScenes->CheckDefaultScenes();
  struct TCase {
    const char* Name;
    TGL_OType Kind;
    TSectionSceneObjectsType ObjectsType;
    std::int16_t OffsetX, OffsetY;
  };
  const std::vector<TCase> expected = {
      {"Borehole log", GLOT_DrawLog, ssot_user, 0, 0},
      {"Borehole name", GLOT_DrawVarText, ssot_user, 0, -50},
      {"Depth scale left", GLOT_DrawDepthScale, ssot_left, -400, 0},
      {"Depth scale right", GLOT_DrawDepthScale, ssot_right, 200, 0},
  };
  // The loop reads four scenes by index, so a shorter list has to end the test here.
  ASSERT_EQ(FScenes->SceneCount(), 4);
  for (std::int32_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const TGClass_SectionScene* scene = FScenes->SceneAt(i);
    EXPECT_EQ(scene->SceneName(), expected[i].Name);
    EXPECT_EQ(scene->SceneObjectType(), expected[i].Kind);
    EXPECT_EQ(scene->SceneObjectsType(), expected[i].ObjectsType);
    EXPECT_EQ(scene->OffsetX(), expected[i].OffsetX);
    EXPECT_EQ(scene->OffsetY(), expected[i].OffsetY);
    EXPECT_EQ(scene->SceneObject()->SortID, 1);
  }
  EXPECT_EQ(IDsOf(*FScenes), (std::vector<int>{1, 2, 3, 4}));
  // Looks up by ID, not by index: ID 3 is the third scene, at index 2. An ID that no scene has
  // gives nullptr instead of an error.
  EXPECT_EQ(FScenes->FindSceneByID(3), FScenes->SceneAt(2));
  EXPECT_EQ(FScenes->FindSceneByID(5), nullptr);

  // A list that holds scenes keeps them.
  FScenes->SceneAt(0)->SetSceneName("mine");
  // The rename has to come before this second call. Were the defaults built anew, the count would
  // still be 4, and only the name would give it away by reading "Borehole log" again.
  FScenes->CheckDefaultScenes();
  EXPECT_EQ(FScenes->SceneCount(), 4);
  EXPECT_EQ(FScenes->SceneAt(0)->SceneName(), "mine");

  // Unlike CheckDefaultScenes, this call does change a list that already holds scenes: four become
  // two, and the IDs 3 and 4 are gone.
  FScenes->CheckDefaultScenesView3D();
  ASSERT_EQ(FScenes->SceneCount(), 2);
  EXPECT_EQ(FScenes->SceneAt(1)->SceneName(), "Borehole name");
  EXPECT_EQ(FScenes->SceneAt(1)->OffsetY(), -50);
  EXPECT_EQ(IDsOf(*FScenes), (std::vector<int>{1, 2}));
}

// Inside a real cross-section: the defaults come with the section, each new scene's ID enters
// every object, and the 51st scene is refused before anything changes.
TEST_F(SectionScenesTest, ACrossSectionGivesTheIDsAndRefusesTheFiftyFirstScene) {
  auto section = TG_Varnik::CreateRoot<TGClass_Section>();
  TGClass_SectionScenes& scenes = *section->SectionScenes();
  EXPECT_EQ(IDsOf(scenes), (std::vector<int>{1, 2, 3, 4}));
  TGClass_SectionObject& object = *section->SectionObjects()->AddObject();
  // Removing index 1 frees ID 2 and leaves 1, 3 and 4. The next scene must fill that gap and not
  // continue with 5.
  scenes.SceneAt(1)->RemoveFromCollection();
  EXPECT_EQ(scenes.AddScene("chart", GLOT_DrawGDChart, ssot_user)->ID(), 2);
  EXPECT_TRUE(object.GetSceneIDs()->HasID(2));
  while (scenes.GetFreeSceneID() > 0) scenes.AddScene("s", GLOT_DrawSymbol, ssot_user);
  // The loop ends because GetFreeSceneID returns -1 once the IDs 1 to 50 are taken. The numbers:
  // four defaults less one are 3, the chart makes 4, and the loop adds 46 symbols to reach 50. The
  // object counts the chart and those 46, hence 47, without the three remaining defaults.
  ASSERT_EQ(scenes.SceneCount(), 50);
  const std::vector<int> before = IDsOf(scenes);
  // RaisedError hands the error back as a value, so the test continues and can compare the list
  // with its state before the call.
  EXPECT_EQ(RaisedError([&] { scenes.AddScene("51", GLOT_DrawLog, ssot_user); }).GDError(), kMsgSectionSceneLimit);
  EXPECT_EQ(IDsOf(scenes), before);
  // The object came before the scenes added since: it shows those 47.
  EXPECT_EQ(object.GetSceneIDs()->Count(), 47);
}

// The search goes by the IDs in use, not by the number of scenes: {1, 2, 4} gives the gap 3, {2,
// 3} gives 1, and an empty list gives 1.
TEST_F(SectionScenesTest, GetFreeSceneIDTakesTheSmallestFreeIDUpToFifty) {
  struct TCase {
    std::vector<int> IDs;
    std::int32_t Free;
  };
  std::vector<int> all;
  for (int id = 1; id <= 50; ++id) all.push_back(id);
  // Builds the IDs 1 to 49 plus 51. That is fifty scenes, as many as in the full list, yet 50 is
  // still free, because an ID above the limit takes no place in the range.
  std::vector<int> gapAt50 = all;
  gapAt50.pop_back();
  gapAt50.push_back(51);
  for (const TCase& c : {TCase{{}, 1}, TCase{{1, 2, 4}, 3}, TCase{{2, 3}, 1}, TCase{all, -1}, TCase{gapAt50, 50}}) {
    SCOPED_TRACE(c.IDs.size());
    auto scenes = TG_Varnik::CreateRoot<TGClass_SectionScenes>();
    for (const int id : c.IDs) {
      // Adds the scene through the collection and sets its ID directly, since AddScene would
      // choose the ID itself and could not produce the gaps in the table.
      static_cast<TGClass_SectionScene*>(scenes->AddClassToCollection(TGClass_SectionScene::StaticVarnikClass()))
          ->SetID(static_cast<std::uint8_t>(id));
    }
    EXPECT_EQ(scenes->GetFreeSceneID(), c.Free);
  }
}

// A 51st scene would take the ID -1, which the byte item cannot hold: the section refuses it.
TEST_F(SectionScenesTest, AFifthyFirstSceneIsRefusedAndTheListStaysUnchanged) {
  FillScenes(50);
  // Precondition for both refusals below: without a full list, neither adding nor pasting would
  // have a reason to fail.
  ASSERT_EQ(FScenes->GetFreeSceneID(), -1);
  const std::vector<int> before = IDsOf(*FScenes);
  EXPECT_EQ(RaisedError([&] { FScenes->AddScene("51", GLOT_DrawLog, ssot_user); }).GDError(), kMsgSectionSceneLimit);
  auto pasted = TG_Varnik::CreateRoot<TGClass_SectionScene>();
  // Pasting is the second way a scene can enter the list, and it has to meet the same limit with
  // the same message as AddScene.
  EXPECT_EQ(RaisedError([&] { FScenes->ExecutePasteFromClipboard(pasted.get(), TG_Varnik::tclpo_AddItems); }).GDError(),
            kMsgSectionSceneLimit);
  // Compared after both attempts, so neither may leave a half-added scene or a changed ID behind.
  EXPECT_EQ(IDsOf(*FScenes), before);
  EXPECT_EQ(GetResourceText(kMsgSectionSceneLimit), "A cross-section holds at most 50 scenes.");

  // Once one goes, its ID is free again.
  FScenes->SceneAt(9)->RemoveFromCollection();
  // FillScenes gave index 9 the ID 10. The new scene takes over that number, so anything that
  // still refers to ID 10 now finds this one.
  EXPECT_EQ(FScenes->AddScene("again", GLOT_DrawLog, ssot_user)->ID(), 10);

  // Outside a section the list itself sets no limit.
  auto standalone = TG_Varnik::CreateRoot<TGClass_SectionScenes>();
  // This list has no producer above it, so nothing refuses the 51st scene.
  for (int i = 0; i < 51; ++i) standalone->AddScene("s", GLOT_DrawLog, ssot_user);
  EXPECT_EQ(standalone->SceneCount(), 51);
}

TEST_F(SectionScenesTest, OnlyAnObjectOfTheSceneObjectsOwnClassPastes) {
  auto scene = TG_Varnik::CreateRoot<TGClass_SectionScene>();
  scene->PrepareScene(GLOT_DrawLog, ssot_user);
  auto* log = static_cast<TGClass_Log*>(scene->SceneObject());

  auto pastedLog = TG_Varnik::CreateRoot<TGClass_Log>();
  // Drawing the depth is the marker of this test: the prepared log has it off and the pasted one
  // on, so the flag tells whether a paste took effect.
  pastedLog->LogText()->LogTextOptions()->SetDrawDepth(true);
  auto depthScale = TG_Varnik::CreateRoot<TGClass_DepthScale>();

  TTG_ClipboardInfo info;
  scene->GetClipboardInfo(TGClass_DepthScale::StaticVarnikClass(), info);
  EXPECT_FALSE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  // Offering and executing are checked separately. Even when the paste is called without being
  // offered, an object of another class is ignored without an error, and the scene keeps the very
  // same log.
  scene->ExecutePasteFromClipboard(depthScale.get(), TG_Varnik::tclpo_PasteClass);
  EXPECT_EQ(scene->SceneObject(), log);
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawDepth());

  scene->GetClipboardInfo(TGClass_Log::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  EXPECT_EQ(info.ClassChangeMsg, 203);
  EXPECT_EQ(info.ItemClassName, "Cross section scene");
  // The class fits here but the operation does not: AddItems must leave the scene object as it is.
  // Only PasteClass transfers the content.
  scene->ExecutePasteFromClipboard(pastedLog.get(), TG_Varnik::tclpo_AddItems);
  EXPECT_FALSE(log->LogText()->LogTextOptions()->DrawDepth());
  scene->ExecutePasteFromClipboard(pastedLog.get(), TG_Varnik::tclpo_PasteClass);
  // Asks the scene for its object again instead of using log, so the check holds whether the paste
  // fills the existing log or puts another in its place.
  EXPECT_TRUE(static_cast<TGClass_Log*>(scene->SceneObject())->LogText()->LogTextOptions()->DrawDepth());
}

TEST_F(SectionScenesTest, TheFrameInfoHandlerIsAnsweredOnlyWhenItIsAnElement) {
  FScenes->CheckDefaultScenes();
  TGClass_SectionScene* scene = FScenes->SceneAt(0);
  auto element = TG_Varnik::CreateRoot<TGClass_GraphicElementar>();
  auto plain = TG_Varnik::CreateRoot<TG_Varnik>();
  // The field accepts any TG_Varnik, and the check of the type comes only when GetFrameInfoHandler
  // reads it. Both handlers belong to local variables, while the scene lives on in the fixture.
  scene->FrameInfoHandler = plain.get();
  EXPECT_EQ(scene->GetFrameInfoHandler(), nullptr);
  scene->FrameInfoHandler = element.get();
  EXPECT_EQ(scene->GetFrameInfoHandler(), element.get());
  // The kernel asks the scene for the element of what lies below it.
  EXPECT_EQ(scene->SceneObject()->GetParentGraphicElementar(), element.get());
  // Called on the list, it clears the handler in its scenes. Here it runs while element still
  // exists, so the scene is not left with the address of a destroyed object.
  FScenes->ResetFrameInfoHandler();
  EXPECT_EQ(scene->FrameInfoHandler, nullptr);
  EXPECT_EQ(scene->SceneElementNameIdent(), "1");
}

TEST_F(SectionScenesTest, TheSectionWideScenesNameTheirFrameClasses) {
  auto scene = TG_Varnik::CreateRoot<TGClass_SectionScene>();
  // The first three kinds have a frame class each. GLOT_DrawLog stands for the plain case, in
  // which the scene names its own class.
  const std::vector<std::pair<TGL_OType, const TVarnikClass*>> cases = {
      {GLOT_DrawSectionObjectInfo, &TGFrame_SectionSceneObjectInfo::StaticVarnikClass()},
      {GLOT_DrawSectionHorScale, &TGFrame_SectionSceneHorScale::StaticVarnikClass()},
      {GLOT_DrawGraphicLegend, &TGFrame_SectionSceneLegend::StaticVarnikClass()},
      {GLOT_DrawLog, &TGClass_SectionScene::StaticVarnikClass()},
  };
  for (const auto& [kind, frameClass] : cases) {
    scene->PrepareScene(kind, ssot_user);
    // Compares addresses: the class description itself must be the same one, not merely one with
    // an equal name. As the scene is reused, this also shows that the answer follows the current
    // kind.
    EXPECT_EQ(&scene->GetFrameClass(), frameClass) << static_cast<int>(kind);
  }
  scene->PrepareScene(GLOT_DrawSectionHorScale, ssot_user);
  // The help ID follows the kind as well: an empty scene answers 7406, these two section-wide
  // kinds have their own.
  EXPECT_EQ(scene->GetHelpClassID(), 10728);
  scene->PrepareScene(GLOT_DrawSectionObjectInfo, ssot_user);
  EXPECT_EQ(scene->GetHelpClassID(), 10724);
}

// ---- The stream "Varnik20-SSCENE" ----

class SectionScenesStreamTest : public SectionScenesTest {
 protected:
  // Position in the stream of the byte with the minor version; the tests read it directly to see
  // which version was written.
  static constexpr std::size_t kMinorAt = kSceneStreamMinorAt;

  static std::string Saved(TG_Varnik& AObject) { return StreamBytes(AObject); }
  static std::unique_ptr<TGClass_SectionScenes> Loaded(const std::string& ABytes) {
    return LoadFromBytes<TGClass_SectionScenes>(ABytes);
  }
};

TEST_F(SectionScenesStreamTest, AListWithEveryKindRoundTripsAsVersion18) {
  FScenes->CheckDefaultScenes();
  // The four defaults hold the IDs 1 to 4, so these kinds continue from 5: the data sequence gets
  // 5 and the report 6, the ID looked up at the end. Changing the order here moves that ID.
  for (const TGL_OType kind : {GLOT_DrawDataSequence, GLOT_DrawReport, GLOT_DrawGDChart, GLOT_DrawSymbol,
                               GLOT_DrawPolyLine, GLOT_DrawSectionObjectInfo, GLOT_DrawSectionHorScale,
                               GLOT_DrawGraphicLegend, GLOT_DrawWell})
    FScenes->AddScene("k" + std::to_string(kind), kind, ssot_user);
  // Has to happen before saving. A new scene is visible, so only a hidden one proves that the flag
  // is read from the stream and not left at its default.
  FScenes->SceneAt(2)->SetVisible(false);
  const std::string bytes = Saved(*FScenes);
  EXPECT_NE(bytes.find("Varnik20-SSCENE"), std::string::npos);
  EXPECT_EQ(bytes[kMinorAt], 18);
  auto loaded = Loaded(bytes);
  // Saving the loaded list again and comparing the bytes also covers the written fields that the
  // loop below does not look at.
  EXPECT_EQ(Saved(*loaded), bytes);
  ASSERT_EQ(loaded->SceneCount(), FScenes->SceneCount());
  for (std::int32_t i = 0; i < loaded->SceneCount(); ++i) {
    EXPECT_EQ(loaded->SceneAt(i)->SceneObjectType(), FScenes->SceneAt(i)->SceneObjectType()) << i;
    EXPECT_EQ(loaded->SceneAt(i)->ID(), FScenes->SceneAt(i)->ID()) << i;
  }
  EXPECT_FALSE(loaded->SceneAt(2)->Visible());
  // The classes built later stay placeholders, kept verbatim, their kind still found.
  const TG_Varnik* report = loaded->FindSceneByID(6)->SceneObject();
  EXPECT_NE(dynamic_cast<const TG_PassThrough*>(report), nullptr);
  // The report object is only a placeholder after loading, yet the scene must still report its
  // real kind and not GLOT_Null.
  EXPECT_EQ(loaded->FindSceneByID(6)->SceneObjectType(), GLOT_DrawReport);
}

TEST_F(SectionScenesStreamTest, TheVersionChoosesTheReader) {
  FScenes->CheckDefaultScenes();
  const std::string current = Saved(*FScenes);
  ExpectTheVersionChoosesTheReader<TGClass_SectionScenes>(current, 4);
  // Another file kind's header is refused.
  std::string other = current;
  // Both names are 15 characters long, so everything behind the header, the version included,
  // keeps its position. The refusal can then come only from the name.
  other.replace(other.find("Varnik20-SSCENE"), 15, "Varnik20-PSCENE");
  EXPECT_THROW(Loaded(other), EVarnikError);
}

// Version 0.16 holds its texts as 8-bit text (code page 1252); it is written back as 0.18.
TEST_F(SectionScenesStreamTest, Version16ReadsWindows1252NamesAndIsWrittenAs18) {
  // Scenes without scene objects: every text of the stream is then a name.
  FScenes->AddScene(kAnsiSceneName1, GLOT_Null, ssot_user);
  FScenes->AddScene(kAnsiSceneName2, GLOT_Null, ssot_right);
  std::string bytes = Saved(*FScenes);
  // Turns bytes into a 0.16 stream in place. A fatal failure inside a helper ends just the helper,
  // so the macro is needed to stop the test before it loads a half-converted stream.
  ASSERT_NO_FATAL_FAILURE(ToVersion16Names(bytes));
  auto loaded = Loaded(bytes);
  ASSERT_EQ(loaded->SceneCount(), 2);
  EXPECT_EQ(loaded->SceneAt(0)->SceneName(), "K\u00f6ln \u20ac");
  EXPECT_EQ(loaded->SceneAt(1)->SceneName(), "S\u00fcd");
  // The second scene differs from the default side, which shows that the fields after the
  // converted names are still read from the right places.
  EXPECT_EQ(loaded->SceneAt(1)->SceneObjectsType(), ssot_right);
  const std::string rewritten = Saved(*loaded);
  EXPECT_EQ(rewritten[kMinorAt], 18);
  // The reference is a fresh save of the original list, because bytes now holds the 0.16 form.
  // Equality means that nothing was lost on the way through the older version.
  EXPECT_EQ(rewritten, Saved(*FScenes));
}

}  // namespace
}  // namespace varnik
