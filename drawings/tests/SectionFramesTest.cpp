// The section's object frames and calculation: paper lengths, elevations and the cut range as
// tables; on a graphic, the layers and frames of the objects, the elements of their scenes, the
// side scenes, hidden scenes, break-off and the scene-ID bookkeeping.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/app/MethodList.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ObjectRegistry.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "core/util/VarnikError.h"
#include "core/text/Utf8.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/GraphicDefinitionsCacheRegistered.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/elements/TextElement.h"
#include "model/tables/SystemStructures.h"
#include "objects/ObjectClasses.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/tests/support/ClassesProvided.h"
#include "query/QueryModel.h"
#include "sql/VDODatabase.h"
#include "core/tests/support/BytesHash.h"

namespace varnik {
namespace {

// ---- Tables ----

TEST(SectionPaperValues, LengthsOnPaperRoundHalfToEvenAndSaturate) {
  struct TRow {
    double Metres, Scale;
    std::int32_t Expected;
  };
  // The result counts tenths of a millimetre, Metres * 10000 / Scale: 25 m at 1:1000 is 25 mm on
  // paper, hence 250. Exact halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives 14.
  const std::vector<TRow> rows{
      {25, 1000, 250},     // PapX 750 with XPosition 500
      {5, 200, 250},       // PapY 750: 105 - 100 at 1:200 with YPosition 500
      {12.5, 100, 1250},   // PapYWide 1300 with the 50 added
      {0.125, 100, 12},    // 12.5 rounds to even
      {0.135, 100, 14},    // 13.5 rounds to even
      {10, 0, std::numeric_limits<std::int32_t>::max()},  // a zero scale saturates
      {-10, 0, std::numeric_limits<std::int32_t>::min()},
  };
  for (const TRow& row : rows)
    EXPECT_EQ(SectionPaperLength(row.Metres, row.Scale), row.Expected) << row.Metres << " at 1:" << row.Scale;
  EXPECT_EQ(SectionPaperLength(0, 0), 0);  // NaN is 0
}

TEST(SectionElevations, MissingElevationsTakeTheMeanOfTheOthers) {
  struct TRow {
    std::vector<double> Input, Expected;
    double Mean;
  };
  // 9999 marks a missing elevation, and a value within a tiny distance of it counts as missing
  // too. The first row averages the two known values, (100 + 90) / 2 = 95. With nothing known, the
  // mean and the filled values are 0.
  const std::vector<TRow> rows{
      {{100, 9999, 90}, {100, 95, 90}, 95},
      {{9999, 9999}, {0, 0}, 0},
      {{9999.0000000001, 40}, {40, 40}, 40},
      {{}, {}, 0},
      {{55.1, 52.3}, {55.1, 52.3}, 53.7},
  };
  for (const TRow& row : rows) {
    // The function fills the gaps in place and returns the mean, so it works on a copy of the
    // row's input.
    std::vector<double> values = row.Input;
    EXPECT_NEAR(FillMissingElevations(values), row.Mean, 1e-9);
    ASSERT_EQ(values.size(), row.Expected.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], row.Expected[i], 1e-9);
  }
}

TEST(SectionElevations, AbsoluteCutStaysBelowTheHighestTop) {
  // A cut at or above the highest top is set to 0.1 below it, 110 - 0.1 = 109.9, so that a strip
  // of the highest object remains. A lower cut passes unchanged.
  EXPECT_NEAR(CutMinElevation(120, 110), 109.9, 1e-9);
  EXPECT_NEAR(CutMinElevation(110, 110), 109.9, 1e-9);
  EXPECT_DOUBLE_EQ(CutMinElevation(80, 110), 80);
}

TEST(SectionCutRange, RangeEndByTheCuts) {
  // Each cut is a pair of switch and value, first the absolute elevation, then the depth below
  // ground. RangeToBefore is what the caller holds before the call, so the last row can show that
  // it survives when there is no data object.
  struct TRow {
    TSectionCut Cut;
    bool HasData;
    double Elevation, RangeFrom, RangeToBefore;
    bool Changes;
    double RangeTo;
    bool AutoRange;
  };
  // At elevation 50 an absolute cut at 40 leaves 50 - 40 = 10 and competes with the ground cut:
  // against 12 it wins, against 5 it loses. A cut at 60 would give -10, which lies above the
  // object, so the end becomes RangeFrom + 0.01 = 2.01.
  const std::vector<TRow> rows{
      {{false, 0, false, 0}, true, 50, 0, 7, true, 0, true},      // no cut: automatic
      {{false, 0, true, 0}, true, 50, 0, 7, true, 0, true},       // a ground cut of 0 does not apply
      {{false, 0, true, 12}, true, 50, 0, 7, true, 12, false},    // ground cut
      {{true, 40, false, 0}, true, 50, 0, 7, true, 10, false},    // absolute: elevation - cut
      {{true, 40, true, 12}, true, 50, 0, 7, true, 10, false},    // the smaller one wins
      {{true, 40, true, 5}, true, 50, 0, 7, true, 5, false},
      {{true, 60, false, 0}, true, 50, 2, 7, true, 2.01, false},  // not above RangeFrom
      {{true, 40, false, 0}, false, 50, 0, 7, false, 7, false},   // no data object: unchanged
  };
  for (const TRow& row : rows) {
    double rangeTo = row.RangeToBefore;
    // Starting from false, the true in the first two rows has to come from the call. The last row
    // returns false and leaves the flag as it was.
    bool autoRange = false;
    EXPECT_EQ(ApplySectionCut(row.Cut, row.HasData, row.Elevation, row.RangeFrom, rangeTo, autoRange), row.Changes);
    EXPECT_NEAR(rangeTo, row.RangeTo, 1e-9);
    EXPECT_EQ(autoRange, row.AutoRange);
  }
}

// ---- On a graphic ----

class SectionFramesTest : public TDrawingTest {
 protected:
  SectionFramesTest() : TDrawingTest("secframes") {
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    // The section belongs to the graphic, so this plain pointer is valid only as long as FGraphic
    // holds that graphic.
    FSection = dynamic_cast<TGClass_Section*>(FGraphic->MasterCross());
    // The line runs along the X axis from 0 to 1000, so the X given to AddObject is also the
    // distance along the section.
    FSection->SectionPoints()->AddPoint(0, 0, 0, 0, "", -1);
    FSection->SectionPoints()->AddPoint(1000, 0, 0, 0, "", -1);
  }

  TGClass_Section& Section() const { return *FSection; }
  TGClass_SectionScenes& Scenes() const { return *FSection->SectionScenes(); }

  // Projected onto the line at X; every scene shown.
  TGClass_SectionObject& AddObject(double X, std::int16_t ALocID, std::string_view ALongName) const {
    TGClass_SectionObject* object = Section().SectionObjects()->AddObject();
    object->SetProjectID("P1");
    object->SetLocationID(ALocID);
    object->SetLongName(ALongName);
    // The object lies 10 beside the line. CheckVerticalIntersection has to find its foot point on
    // the line, otherwise the object takes no part in the section.
    Section().SetSectionObjectCoords(*object, X, 10, 0, 0, 0);
    EXPECT_TRUE(Section().CheckVerticalIntersection(*object));
    // The scenes are assigned as they stand at this moment. A scene added later is not among the
    // object's IDs, so a test that needs an extra scene adds it before its objects.
    for (std::int32_t i = 0; i < Scenes().SceneCount(); ++i) object->GetSceneIDs()->AddID(Scenes().SceneAt(i)->ID());
    return *object;
  }

  // Null stands for no frame, for more than one and for an object of another class. A non-null
  // result therefore also proves that the layer holds exactly one frame.
  TGClass_SObjectFrame* FrameOn(std::int32_t ALayer) const {
    TGClass_GraphicObjects::TCollector frames;
    FGraphic->GraphicObjects()->CollectObjects(frames, GLOT_SObjectFrame, ALayer);
    return frames.size() == 1 ? dynamic_cast<TGClass_SObjectFrame*>(frames.front()) : nullptr;
  }

  // The names of the frame's elements: the IDs of their scenes (or their names after break-off).
  static std::vector<std::string> ElementNames(const TGClass_SObjectFrame& AFrame) {
    std::vector<std::string> names;
    // A frame may have no element group at all; the list is then empty.
    const TGClass_GraphicObjects* elements = AFrame.GroupObjects();
    for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i)
      names.push_back(dynamic_cast<TGClass_GraphicElementar*>(elements->ElementAt(i))->ElementName());
    return names;
  }

  // The index is the scene's current place in the list. Removing a scene moves the later ones
  // down, so an ID needed after a removal is fetched before it.
  std::string SceneID(std::int32_t AIndex) const { return Scenes().SceneAt(AIndex)->SceneElementNameIdent(); }

  std::unique_ptr<TGClass_Graphic> FGraphic;
  TGClass_Section* FSection = nullptr;
};

TEST_F(SectionFramesTest, EachObjectGetsANamedLayerWithOneFrameAndItsSceneElements) {
  ASSERT_EQ(Scenes().SceneCount(), 4);  // log, name, left and right depth scale
  TGClass_SectionObject& west = AddObject(100, 1, "West");
  TGClass_SectionObject& middle = AddObject(500, 2, "Middle");
  TGClass_SectionObject& east = AddObject(900, 3, "East");
  Section().SectionStart();

  ASSERT_TRUE(Section().WorkStarted());
  for (TGClass_SectionObject* object : {&west, &middle, &east}) {
    // Layer 0 means that the object has no layer.
    ASSERT_NE(object->GraphicLayerID(), 0);
    EXPECT_EQ(FGraphic->LAYER_GetName(object->GraphicLayerID()), Section().GetUserClassName() + ": " + object->LongName());
    ASSERT_NE(FrameOn(object->GraphicLayerID()), nullptr);
    EXPECT_EQ(object->ObjectFrame, FrameOn(object->GraphicLayerID()));
  }
  // The left depth scale only on the leftmost object, the right one only on the rightmost.
  EXPECT_EQ(ElementNames(*west.ObjectFrame), (std::vector<std::string>{SceneID(0), SceneID(1), SceneID(2)}));
  EXPECT_EQ(ElementNames(*middle.ObjectFrame), (std::vector<std::string>{SceneID(0), SceneID(1)}));
  EXPECT_EQ(ElementNames(*east.ObjectFrame), (std::vector<std::string>{SceneID(0), SceneID(1), SceneID(3)}));
  EXPECT_EQ(Section().SectionLayerNumbers(),
            (std::vector<std::int32_t>{west.GraphicLayerID(), middle.GraphicLayerID(), east.GraphicLayerID()}));
  std::string name;
  EXPECT_TRUE(Section().FindSectionSceneName(middle.GraphicLayerID(), Scenes().SceneAt(1)->ID(), name));
  EXPECT_EQ(name, Scenes().SceneAt(1)->SceneName());
  // The name still holds the scene name found before, so the empty string shows that a failed
  // search clears the output instead of leaving an old value.
  EXPECT_FALSE(Section().FindSectionSceneName(middle.GraphicLayerID() + 100, Scenes().SceneAt(1)->ID(), name));
  EXPECT_EQ(name, "");

  // A second run keeps the very frames and elements.
  TGClass_SObjectFrame* frame = middle.ObjectFrame;
  TG_Varnik* log = frame->GroupObjects()->ElementAt(0);
  Section().SectionObjectsChanged(socfl_SceneObjectsChanged);
  EXPECT_EQ(middle.ObjectFrame, frame);
  EXPECT_EQ(frame->GroupObjects()->ElementAt(0), log);
}

TEST_F(SectionFramesTest, OneObjectShowsBothSideScenes) {
  // A single object is leftmost and rightmost at once, so both depth scales fall to it.
  TGClass_SectionObject& only = AddObject(400, 1, "Only");
  Section().SectionStart();
  ASSERT_NE(only.ObjectFrame, nullptr);
  EXPECT_EQ(ElementNames(*only.ObjectFrame),
            (std::vector<std::string>{SceneID(0), SceneID(1), SceneID(2), SceneID(3)}));
}

TEST_F(SectionFramesTest, HiddenOrDeletedSceneLeavesEveryFrame) {
  TGClass_SectionObject& west = AddObject(100, 1, "West");
  TGClass_SectionObject& east = AddObject(900, 2, "East");
  Section().SectionStart();
  // The identifier is taken now because the removal of scene 0 below moves this scene from index 1
  // to index 0.
  const std::string nameScene = SceneID(1);
  // Hiding does not touch the objects' scene IDs. That is why making the scene visible again is
  // enough to bring its element back, without assigning it once more.
  Scenes().SceneAt(1)->SetVisible(false);
  Section().SectionObjectsChanged(socfl_ScenesChanged);
  EXPECT_EQ(ElementNames(*west.ObjectFrame), (std::vector<std::string>{SceneID(0), SceneID(2)}));
  EXPECT_EQ(ElementNames(*east.ObjectFrame), (std::vector<std::string>{SceneID(0), SceneID(3)}));

  Scenes().SceneAt(1)->SetVisible(true);
  Section().SectionObjectsChanged(socfl_ScenesChanged);
  EXPECT_EQ(ElementNames(*west.ObjectFrame).size(), 3U);
  // Read the ID before the removal; afterwards index 0 is a different scene.
  const std::uint32_t logID = Scenes().SceneAt(0)->ID();
  Section().RemoveSectionScene(*Scenes().SceneAt(0));
  EXPECT_FALSE(west.GetSceneIDs()->HasID(logID));
  EXPECT_FALSE(east.GetSceneIDs()->HasID(logID));
  // After the removal SceneID(1) means the left depth scale, formerly at index 2. West keeps its
  // name element and this scale.
  EXPECT_EQ(ElementNames(*west.ObjectFrame), (std::vector<std::string>{nameScene, SceneID(1)}));
}

TEST_F(SectionFramesTest, AnObjectLeavingTheLineLosesLayerAndFrame) {
  TGClass_SectionObject& west = AddObject(100, 1, "West");
  AddObject(900, 2, "East");
  Section().SectionStart();
  // The layer number is saved because the object's own number drops to 0, and the old layer still
  // has to be searched for a leftover frame.
  const std::int32_t layer = west.GraphicLayerID();
  // Without a position on the line the object stays in the section's list but is no longer drawn;
  // the following update takes away its layer and its frame.
  west.SetPositionType(spt_none);
  Section().SectionObjectsChanged(socfl_DeleteObject);
  EXPECT_EQ(west.GraphicLayerID(), 0);
  EXPECT_EQ(west.ObjectFrame, nullptr);
  EXPECT_EQ(FrameOn(layer), nullptr);
  EXPECT_EQ(Section().SectionLayerNumbers().size(), 1U);
}

TEST_F(SectionFramesTest, ALayerWithTwoFramesIsRebuiltWithOne) {
  TGClass_SectionObject& west = AddObject(100, 1, "West");
  Section().SectionStart();
  const std::int32_t layer = west.GraphicLayerID();
  // The second frame is put on the layer behind the section's back, as a damaged drawing might
  // have it. InsertItem takes over ownership, so extra must not be used after the move.
  auto extra = TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(FGraphic->GraphicObjects());
  extra->SetLayer(static_cast<std::uint8_t>(layer));
  FGraphic->GraphicObjects()->InsertItem(std::move(extra));
  Section().SectionObjectsChanged(socfl_SceneObjectsChanged);
  // With two frames on the layer FrameOn would give null, so this also proves that the surplus one
  // is gone.
  ASSERT_NE(FrameOn(layer), nullptr);
  EXPECT_EQ(west.ObjectFrame, FrameOn(layer));
  // West is the sole object and so shows both depth scales as well: log, name, left and right make
  // four.
  EXPECT_EQ(ElementNames(*west.ObjectFrame).size(), 4U);
  // The style is masked before the comparison because other bits may be set; what counts is that
  // the rebuilt frame is fixed like one from a normal start.
  EXPECT_EQ(west.ObjectFrame->Style() & TGClass_GraphicBasic::kStyleFixed, TGClass_GraphicBasic::kStyleFixed);
}

TEST_F(SectionFramesTest, BreakOffKeepsPlainFramesWithoutSectionWideElements) {
  // The scene joins the four default ones as index 4. It has to exist before the objects are
  // added, because AddObject hands out the IDs of the scenes present at that time.
  TGClass_SectionScene* ground = Scenes().AddScene("Ground", GLOT_DrawPolyLine, ssot_user);
  ASSERT_NE(ground, nullptr);
  AddObject(100, 1, "West");
  TGClass_SectionObject& east = AddObject(900, 2, "East");
  Section().SectionStart();
  // A section-wide scene lives on the rightmost frame.
  TGClass_SObjectFrame* frame = east.ObjectFrame;
  // East is the rightmost object, so it carries the log, the name, the right depth scale and the
  // ground line.
  ASSERT_EQ(ElementNames(*frame).size(), 4U);
  EXPECT_EQ(frame->GroupObjects()->CountByType(GLOT_DrawPolyLine), 1);
  // Breaking off empties the section's object list, so the layer's name is read while the object
  // can still tell its layer.
  const std::string layerName = FGraphic->LAYER_GetName(east.GraphicLayerID());
  // The work on the section is ended first; CanBreakoff then has to agree before the graphic
  // detaches the frames.
  Section().SectionStop();
  ASSERT_TRUE(Section().CanBreakoff());
  FGraphic->SECTION_BreakOff(Section());

  // The frame stays, named after its layer; no section-wide element is left in it, and columns
  // that were never calculated (no data object here) do not stay either.
  EXPECT_EQ(frame->ElementName(), layerName);
  EXPECT_EQ(frame->GroupObjects()->CountByType(GLOT_DrawPolyLine), 0);
  // The scenes themselves remain in the section after the break-off, so the identifier of index 4
  // can still be asked for.
  for (const std::string& name : ElementNames(*frame)) EXPECT_NE(name, Scenes().SceneAt(4)->SceneElementNameIdent());
  EXPECT_EQ(Section().SectionObjects()->ObjectCount(), 0);
  EXPECT_FALSE(Section().WorkStarted());
}

TEST_F(SectionFramesTest, FinishWithoutDialogLinksWhenScenesNeedIt) {
  AddObject(100, 1, "West");
  Section().SectionStart();
  // Default scenes need no link: nothing to ask, stopping ends the work.
  EXPECT_FALSE(Section().MustShowFinishSectionDialog());
  // With no callback given there is nobody to ask: the call succeeds and the link setting keeps
  // its value.
  EXPECT_TRUE(Section().FinishSection(false, {}));
  EXPECT_FALSE(Section().SectionParams()->LinkToObjects());
  bool asked = false;
  // A callback that is passed in gets asked even though the dialog is not required, and its false
  // comes back as the result of FinishSection. Such a refusal does not prevent the later
  // SectionStop.
  EXPECT_FALSE(Section().FinishSection(false, [&](TGClass_Section&, bool CanUnlink, bool&) {
    asked = true;
    EXPECT_TRUE(CanUnlink);
    return false;
  }));
  EXPECT_TRUE(asked);
  Section().SectionStop();
  EXPECT_FALSE(Section().WorkStarted());
}

TEST_F(SectionFramesTest, UnknownSceneIDsAreRemovedAndFullUseGivesEverySceneToEveryObject) {
  TGClass_SectionObject& west = AddObject(100, 1, "West");
  // No scene has the ID 44. The object gets both an entry in its ID list and a position for it,
  // because the two are kept apart and the cleanup has to clear both.
  west.GetSceneIDs()->AddID(44);
  // PositionNeed creates the position when there is none yet, whereas FindPosition below merely
  // searches and answers null.
  west.GetScenePositions()->PositionNeed(44)->SetX(5);
  Section().RemoveUnknownSceneIDs();
  EXPECT_FALSE(west.GetSceneIDs()->HasID(44));
  EXPECT_EQ(west.GetScenePositions()->FindPosition(44), nullptr);
  // One known ID is taken out first, so the equal counts afterwards show that the missing one is
  // added and that the ones still present are not entered twice.
  west.GetSceneIDs()->DeleteID(Scenes().SceneAt(0)->ID());
  Section().SetFullSceneUsing();
  EXPECT_EQ(west.GetSceneIDs()->Count(), Scenes().SceneCount());
}

}  // namespace
}  // namespace varnik

namespace varnik {
namespace {

namespace fs = std::filesystem;

// A section over the three northern demonstration boreholes on SQLite, served from the configured
// databases as the server serves them.
class SectionFramesDemoTest : private TClassesProvided<&ProvideQueryClasses>, public TLayerColumnTest {
 protected:
  // The order matters: the configuration is started on a folder that already holds its INI file,
  // the application comes after the configuration, and the demonstration database is created last,
  // once its objects are registered. The system structures may already exist from an earlier test
  // and are then kept.
  SectionFramesDemoTest() : TLayerColumnTest("section-frames-demo") {
    if (SystemStructures() == nullptr) CreateSystemStructures();
    fs::create_directories(Folder() / "Daten" / "CONFIG");
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    CreateVarnikApplication();
    RegisterDemoObjects();
    EXPECT_TRUE(CreateDemoDatabase());
  }
  // The application is released before the configuration it was started on. The program data
  // folder is set back at the end so that later tests do not look into this test's folder.
  ~SectionFramesDemoTest() override {
    FreeVarnikApplication();
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramDataFolder);
  }

  static TGClass_Database& Demo() {
    return *ConfiguredDatabases()->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
  }

  // The section line runs through the objects in the order given.
  static void AddObjects(TGClass_Section& ASection, const std::vector<std::string>& AShortNames) {
    // The checks in this helper leave only the helper when they fail, and the calling test goes
    // on. For the same reason it has to return void.
    for (const std::string& shortName : AShortNames) {
      std::string projectID;
      std::int32_t locationID = 0;
      ASSERT_TRUE(FindDemoObject(Demo(), shortName, projectID, locationID)) << shortName;
      auto project = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
      project->SetPrjID(projectID);
      project->SetPrjDatabaseName(kDemoDatabaseName);
      TObjectLOCRegistry row;
      // The registry row supplies the master data from which the section object is made; the
      // coordinates used for the line below are read from that object.
      Demo().OBJECT_ReadLOCREG(projectID, locationID, row);
      TGClass_SectionObject* object = ASection.AddSectionObject(*project, locationID, row, "");
      ASSERT_NE(object, nullptr);
      // The object sits directly on the line instead of being projected onto it, which fits
      // because its own coordinates become the next point of the line.
      object->SetPositionType(spt_direct);
      ASection.SectionPoints()->AddPoint(object->XCalcCoord(), object->YCalcCoord(), 0, 0, projectID,
                                         object->LocationID());
    }
  }

  // Three boreholes with layers, the default scenes and the layer column on their layer table.
  static void AddLayerColumnObjects(TGClass_Section& ASection) {
    AddObjects(ASection, {"B1", "B2", "B3"});
    // The default scenes have to exist before the log can be fetched from index 0. Its data source
    // is then set on the scene's template object, from which the frames' columns are made.
    ASection.SectionScenes()->CheckDefaultScenes();
    auto* log = dynamic_cast<TGClass_Log*>(ASection.SectionScenes()->SceneAt(0)->SceneObject());
    ASSERT_NE(log, nullptr);
    log->LogDataSource()->SetDataSource(kDemoBoreholeLayerTable);
  }

  static std::unique_ptr<TGClass_Graphic> Reloaded(TGClass_Graphic& AGraphic) {
    TVarnikStream stream;
    AGraphic.SaveVarnikClassToStream(stream);
    // After saving, the stream stands at its end; without going back to the start there would be
    // nothing to load.
    stream.SetPosition(0);
    auto loaded = TG_Varnik::CreateRoot<TGClass_Graphic>();
    loaded->LoadVarnikClassFromStream(stream);
    return loaded;
  }

  static std::vector<TGClass_SectionObject*> ObjectsOf(const TGClass_Section& ASection) {
    std::vector<TGClass_SectionObject*> objects;
    for (std::int32_t i = 0; i < ASection.SectionObjects()->ObjectCount(); ++i)
      objects.push_back(ASection.SectionObjects()->ObjectAt(i));
    return objects;
  }

  // This is read when the member is initialised, ahead of the constructor body that starts the
  // configuration, so it holds the folder from before the test.
  std::string FOldProgramDataFolder = ProgramDataFolder();
  TDefinitionsCacheRegistered FDefinitionsCache;
};

TEST_F(SectionFramesDemoTest, SectionStartsSavesLoadsAndItsFramesReloadTheirObjects) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  ASSERT_NE(section, nullptr);
  // The order given here is the order along the line, and the expected names and elevations below
  // follow it: North 3, North 1, North 2.
  AddObjects(*section, {"N3", "N1", "N2"});
  // Linked frames refer to their objects in the database rather than carrying them along, which is
  // what the reload further down depends on.
  section->SectionParams()->SetLinkToObjects(true);
  section->SectionStart();

  const std::vector<TGClass_SectionObject*> objects = ObjectsOf(*section);
  ASSERT_EQ(objects.size(), 3U);
  const std::vector<std::string> names{"Borehole North 3", "Borehole North 1", "Borehole North 2"};
  const std::vector<double> elevations{55.1, 52.3, 49.8};
  for (std::size_t i = 0; i < objects.size(); ++i) {
    EXPECT_EQ(objects[i]->LongName(), names[i]);
    ASSERT_TRUE(objects[i]->CanUsedForConstruction()) << names[i];
    EXPECT_EQ(objects[i]->ObjectFrame->FrameParams()->ConnectionType(), ZORCon_Link);
    EXPECT_NEAR(objects[i]->Elevation, elevations[i], 1e-9);
  }
  EXPECT_NEAR(section->MaxElevation(), 55.1, 1e-9);
  // Horizontally by the distance along the line, vertically by the elevation.
  const double scale = section->HorizontalScale() / 10000;
  EXPECT_NEAR(objects[1]->PapX - objects[0]->PapX, 282.75 / scale, 1);
  EXPECT_NEAR(objects[2]->PapX - objects[1]->PapX, 202.17 / scale, 1);
  // Paper Y grows downwards, so the highest borehole, at 55.1, has the smallest value.
  EXPECT_LT(objects[0]->PapY, objects[1]->PapY);
  EXPECT_LT(objects[1]->PapY, objects[2]->PapY);

  // Saved and loaded: the frames are found on their layers and load their linked objects again.
  std::unique_ptr<TGClass_Graphic> loaded = Reloaded(*graphic);
  auto* loadedSection = dynamic_cast<TGClass_Section*>(loaded->MasterCross());
  ASSERT_NE(loadedSection, nullptr);
  // Loading restores the section without resuming the work on it; the objects have no frames
  // assigned until SectionStart.
  EXPECT_FALSE(loadedSection->WorkStarted());
  const std::int32_t framesBefore = loaded->GraphicObjects()->CountByType(GLOT_SObjectFrame);
  EXPECT_EQ(framesBefore, 3);
  loadedSection->SectionStart();
  // The count stays at three: the start takes over the stored frames and does not place new ones
  // next to them.
  EXPECT_EQ(loaded->GraphicObjects()->CountByType(GLOT_SObjectFrame), 3);
  const std::vector<TGClass_SectionObject*> reloaded = ObjectsOf(*loadedSection);
  ASSERT_EQ(reloaded.size(), 3U);
  for (std::size_t i = 0; i < reloaded.size(); ++i) {
    ASSERT_NE(reloaded[i]->ObjectFrame, nullptr);
    const TGClass_LoadedVarnikObject* first = reloaded[i]->ObjectFrame->FirstCachedObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->LoadedObject(), nullptr);
    // The name comes from the object loaded through the link, not from the section's own copy of
    // it, so it proves that the database was read.
    EXPECT_EQ(first->LoadedObject()->GENDATA_GetLongName(), names[i]);
    EXPECT_EQ(reloaded[i]->PapX, objects[i]->PapX);
    EXPECT_EQ(reloaded[i]->PapY, objects[i]->PapY);
  }
  // There is no value to compare here; the point is that the reloaded drawing can be calculated in
  // full against a measuring context.
  TMeasuringContext dc;
  loaded->CalcAllDraw(&dc, true);

  // Broken off: the frames stay as plain elements, the section holds no objects any more.
  loadedSection->SectionStop();
  loaded->SECTION_BreakOff(*loadedSection);
  EXPECT_EQ(loadedSection->SectionObjects()->ObjectCount(), 0);
  EXPECT_EQ(loaded->GraphicObjects()->CountByType(GLOT_SObjectFrame), 3);
}

// The columns are calculated before the extent is taken, so a first start already fits the page
// to columns with layers (the texts count only once drawn).
TEST_F(SectionFramesDemoTest, AFirstStartFitsThePageToTheLayerColumns) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  AddLayerColumnObjects(*section);
  section->SectionStart();

  std::int32_t rightmostPapX = 0;
  for (const TGClass_SectionObject* object : ObjectsOf(*section)) {
    ASSERT_TRUE(object->CanUsedForConstruction());
    // The empty identifier makes the search go by element type alone. That is enough because a
    // frame holds one log column.
    TGClass_GraphicElementar* column = object->ObjectFrame->FIND_ElementByIdent(GLOT_DrawLog, {});
    ASSERT_NE(column, nullptr);
    // The column has been calculated with layers, so it would stay in the drawing after a
    // break-off, unlike a column without a data object.
    EXPECT_TRUE(column->KeepInSectionBreakOff()) << object->LongName();
    rightmostPapX = std::max(rightmostPapX, object->PapX);
  }
  // The extent has to reach beyond the start of the rightmost frame, since its columns take up
  // width of their own. An extent taken before the calculation would miss them.
  EXPECT_GT(section->SchnittLCMM, rightmostPapX);
  EXPECT_GT(section->SchnittHCMM, 0);
  EXPECT_EQ(section->FSectionInnerHeight, section->SchnittHCMM);
  EXPECT_GE(graphic->GetPageSizeX(), section->SchnittLCMM);
  EXPECT_GE(graphic->GetPageSizeY(), section->SchnittHCMM);
}

// The started page as an image request records it, byte for byte as written to EMF: the
// recalculation before the recording may keep what it looked up, never change the drawing.
TEST_F(SectionFramesDemoTest, TheStartedPageRecordsTheSameBytes) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  AddLayerColumnObjects(*section);
  section->SectionParams()->SetLinkToObjects(true);
  section->SectionStart();
  // Each call makes a new recording. Comparing two of them shows that the recalculation in the
  // first leaves nothing behind that alters the second.
  const auto recorded = [&] { return EmfBytesOf(graphic->RecordImageData(11, 1000, 75, 1).Page); };
  const std::string first = recorded();
  EXPECT_EQ(recorded(), first);
  // The frames' long names are on the page (EMF texts are UTF-16LE).
  for (const char* name : {"Borehole B1", "Borehole B2", "Borehole B3"}) {
    std::string utf16;
    // The low byte comes first, so "B" is searched as 0x42 followed by 0x00.
    for (const char16_t unit : Utf8ToUtf16(name)) utf16 += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    EXPECT_NE(first.find(utf16), std::string::npos) << name;
  }
  // The hash covers the whole recording, so a single different byte fails the test, and an
  // intended change of the drawing needs a new number here. The size is printed as a first hint
  // whether content was added or merely altered.
  EXPECT_EQ(RecordedBytesHash(first), 4916307615529418644ull) << first.size();
}

// A start and a refresh each run as one pass of the graphic; every frame's name text names its
// own object, also after the refresh has loaded each object anew.
TEST_F(SectionFramesDemoTest, NameTextsShowTheirOwnObjectsAfterStartAndRefresh) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  AddLayerColumnObjects(*section);
  section->SectionParams()->SetLinkToObjects(true);
  // A failed ASSERT leaves this lambda alone, so the step name is added to the messages to tell
  // the start from the refresh.
  const auto expectOwnNames = [&](const char* AStep) {
    for (const TGClass_SectionObject* object : ObjectsOf(*section)) {
      ASSERT_TRUE(object->CanUsedForConstruction()) << AStep;
      auto* name = dynamic_cast<TGClass_DrawText*>(object->ObjectFrame->FIND_ElementByIdent(GLOT_DrawVarText, {}));
      ASSERT_NE(name, nullptr) << AStep;
      // The text is searched for the name rather than compared with it, as it may contain more. A
      // text calculated against a neighbour's object would show the wrong name here.
      EXPECT_NE(name->OutPutText.find(object->LongName()), std::string::npos)
          << AStep << ": " << name->OutPutText << " for " << object->LongName();
      TGClass_GraphicElementar* column = object->ObjectFrame->FIND_ElementByIdent(GLOT_DrawLog, {});
      ASSERT_NE(column, nullptr) << AStep;
      EXPECT_TRUE(column->CalcOK) << AStep << ": " << object->LongName();
    }
  };
  section->SectionStart();
  expectOwnNames("start");
  // The refresh drops the loaded data and reads it again, so texts and columns must be calculated
  // from the new objects; CalcOK shows that no column was left uncalculated.
  section->SectionObjectsChanged(socfl_RefreshObjectData);
  expectOwnNames("refresh");
}

TEST_F(SectionFramesDemoTest, AnObjectThatCannotBeLoadedStopsTheSequenceWith4300) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  auto* section = dynamic_cast<TGClass_Section*>(graphic->MasterCross());
  AddObjects(*section, {"N3", "N1"});
  // The project now points to a database that is not configured. The object is still in the
  // section with its position, so the failure arises when its frame loads the data during the
  // start.
  section->ProjectList()->FindProjectParams(section->SectionObjects()->ObjectAt(0)->ProjectID())
      ->SetPrjDatabaseName("Nowhere");
  try {
    section->SectionStart();
    // Without this line a start that throws nothing would pass unnoticed, because the checks on
    // the error are all inside the handler.
    ADD_FAILURE() << "no error";
  } catch (const EVarnikError& error) {
    TStringList lines;
    ErrorListToStrings(error, lines);
    EXPECT_EQ(error.ErrorCategorie(), EC_DataStructureError);
    // The error can carry a list of messages, so the text for 4300 is searched in all of its
    // lines.
    EXPECT_NE(lines.Text().find(GetResourceText(4300)), std::string::npos) << lines.Text();
  }
  // The long action has to be closed on the way out through the exception as well, otherwise the
  // program would go on counting as busy.
  EXPECT_FALSE(LongActionRunning());
  for (TGClass_SectionObject* object : ObjectsOf(*section)) {
    // The start may have stopped before an object was given its frame. A frame that does exist
    // must not hold a half-loaded object.
    if (object->ObjectFrame == nullptr) continue;
    EXPECT_EQ(object->ObjectFrame->FirstCachedObject(), nullptr);
  }
}

}  // namespace
}  // namespace varnik
