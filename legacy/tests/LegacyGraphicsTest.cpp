// The legacy graphic, its layers, units and projection system, the master section and site plan
// with their scenes, and the layout list: field order, the version gates, the sorted
// collections, the scene files' own version and damaged streams.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "legacy/graphics/LegacyScenes.h"
#include "legacy/tests/support/LegacyDefinitionStreams.h"
#include "legacy/tests/support/LegacyGraphicStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// GoogleTest builds a new fixture for each test, so no reader state passes from one test to the
// next. Within a test that loops over versions, one reader object serves all passes. The classes
// are registered once for the suite, ahead of its first read.
class LegacyGraphicsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterLegacyObjectTestClasses(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLegacyTestReader FLegacy;                // top-level objects with their own header
  TLegacyTestReader FInsideGraphic;  // objects read by a graphic's V and H
};

// Returns the names in the order the collection holds them, without sorting, so comparing the
// result also checks that order.
std::vector<std::string> LayerNames(const TVLO_Layers& layers) {
  std::vector<std::string> names;
  for (const TVLO_Layer* layer : layers.ItemsOf<TVLO_Layer>()) names.push_back(layer->Name);
  return names;
}

// Only the name is set, since the sort and the duplicate check under test depend on nothing else.
// The caller owns the layer until it passes it to Insert.
std::unique_ptr<TVLO_Layer> Layer(std::string_view name) {
  auto layer = std::make_unique<TVLO_Layer>();
  layer->Name = std::string(name);
  return layer;
}

// ---- the graphic ----

TEST_F(LegacyGraphicsTest, AGraphicReadsItsFieldsInStoredOrderAndSetsTheVersion) {
  TTestGraphic g;
  g.Minor = 15;
  // The null entry still takes a place in the graphic: Count is 2 below and At(1) is null.
  g.Elements = {LayerObject(9, "not an element, but any object is an item"), Built([](TLegacyStreamWriter& w) { w.Null(); })};
  g.LongName = "Übersicht";
  g.ActLayer = 2;
  // The last two numbers of a layer are its visibility and its object count, so "Base" is visible
  // with 12 objects and "Top" is hidden.
  g.GraphLayer = SortedCollectionOf(kLayersCode, {LayerObject(1, "Base", 1, 12), LayerObject(2, "Top", 0, 3)});
  TTestPrjSystem p;
  p.PapX = 70000;  // needs the 32-bit form of minor 10 on
  p.PosUnits = SortedCollectionOf(kUnitsCode, {UnitObject(1000, "km"), UnitObject(1, "m")});
  g.PrjSystem = PrjSystemObject(15, p);
  g.SchnittParams = SectionObject(0, 15);
  g.PlanParams = PlanObject(0, 15);
  // The attribute definition brings a header of its own. Reading it must not replace the graphic's
  // version, which is why 0.15 is checked after the whole read.
  g.AttributeDef = legacydefs::LTPFile(1, {}, {});
  const auto graphic = FLegacy.Read<TGL_Coll>(GraphicObject(g));
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(LegacyGraphicMinor(FLegacy.Reader()), 15);
  EXPECT_EQ(LegacyGraphicMajor(FLegacy.Reader()), 0) << "the definition's header left its version";
  EXPECT_EQ(graphic->Precision, 2);
  EXPECT_EQ(graphic->LListID, 7);
  EXPECT_EQ(graphic->LayoutType, 1);
  ASSERT_EQ(graphic->Count(), 2);
  EXPECT_NE(dynamic_cast<TVLO_Layer*>(graphic->At(0)), nullptr);
  EXPECT_EQ(graphic->At(1), nullptr);
  EXPECT_EQ(graphic->LongName, "Übersicht");
  EXPECT_EQ(graphic->ActLayer, 2);
  ASSERT_NE(graphic->GraphLayer, nullptr);
  EXPECT_EQ(LayerNames(*graphic->GraphLayer), (std::vector<std::string>{"Base", "Top"}));
  const TVLO_Layer& base = *graphic->GraphLayer->ItemsOf<TVLO_Layer>()[0];
  EXPECT_EQ(base.Number, 1);
  EXPECT_TRUE(base.IsVisible());
  EXPECT_EQ(base.ObjCount, 12);
  EXPECT_FALSE(graphic->GraphLayer->ItemsOf<TVLO_Layer>()[1]->IsVisible());
  ASSERT_NE(graphic->PrjSystem, nullptr);
  const TVLO_PrjSystem& prj = *graphic->PrjSystem;
  EXPECT_EQ(prj.PrjParams.PapX, 70000);
  // This and the other projection and page values not set above are the defaults of the test
  // structure. The negative one also shows that the field is read as signed.
  EXPECT_EQ(prj.PrjParams.PapY, -200);
  EXPECT_EQ(prj.PrjParams.WldX, 3500000.5);
  EXPECT_EQ(prj.PrjParams.WldYS, 0.002);
  EXPECT_EQ(prj.PrjParams.ToRight, 1);
  EXPECT_EQ(prj.PrjParams.IsOn, 1);
  EXPECT_EQ(prj.PageParams.PageFormat, 4);
  EXPECT_EQ(prj.PageParams.PageFY, 2970);
  EXPECT_EQ(prj.DefFaktor, 0.5);
  EXPECT_EQ(prj.DefUnit, "m");
  ASSERT_NE(prj.PosUnits, nullptr);
  EXPECT_EQ(prj.PosUnits->ItemsOf<TVLO_Unit>()[0]->ProjectionUnitName, "km");
  // No size units were given, so the field reads as null and is not replaced by an empty
  // collection.
  EXPECT_EQ(prj.SizeUnits, nullptr);
  EXPECT_NE(graphic->AttributeDef, nullptr);
  EXPECT_FALSE(graphic->IsInserted);
}

// The graphic's minor decides which of section, site plan and attribute definition are stored;
// the missing ones are new empty objects (the definition stays absent).
TEST_F(LegacyGraphicsTest, TheVersionDecidesWhichMasterObjectsAreStored) {
  struct TCase {
    std::uint8_t Minor;
    bool SectionStored;
    bool PlanStored;
    bool AttributesStored;
  };
  // The minors stand on both sides of each gate: 1 and 2 for the section, 3 and 4 for the site
  // plan, 13 and 14 for the attribute definition.
  for (const TCase& c : {TCase{0, false, false, false}, TCase{1, false, false, false}, TCase{2, true, false, false},
                         TCase{3, true, false, false}, TCase{4, true, true, false}, TCase{13, true, true, false},
                         TCase{14, true, true, true}, TCase{18, true, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.Minor));
    TTestGraphic g;
    g.Minor = c.Minor;
    TTestSection s;
    // This field has a gate of its own inside the section. At minors 2, 3 and 4 the section is
    // stored but the text stays empty; from minor 13 on in this table it reads "stored".
    s.CalcNNVar = "stored";
    // Section, site plan and definition are set for every minor, so a difference in the result can
    // come only from the version.
    g.SchnittParams = SectionObject(0, c.Minor, s);
    g.PlanParams = PlanObject(0, c.Minor);
    g.AttributeDef = legacydefs::LTPFile(1, {}, {});
    const auto graphic = FLegacy.Read<TGL_Coll>(GraphicObject(g));
    ASSERT_NE(graphic, nullptr);
    ASSERT_NE(graphic->SchnittParams, nullptr);
    ASSERT_NE(graphic->PlanParams, nullptr);
    // 9 and 2.5 are the values of the test section, while 0 is what a new empty section holds. The
    // object itself exists in both cases.
    EXPECT_EQ(graphic->SchnittParams->Meridian, c.SectionStored ? 9 : 0);
    EXPECT_EQ(graphic->SchnittParams->HorScale, c.SectionStored ? 2.5 : 0);
    EXPECT_EQ(graphic->SchnittParams->CalcNNVar, c.Minor > 10 ? "stored" : "");
    EXPECT_EQ(graphic->PlanParams->MapScale, c.PlanStored ? 25000 : 0);
    EXPECT_EQ(graphic->AttributeDef != nullptr, c.AttributesStored);
  }
}

// A layout stores the same layout under its own identifier; the identifier is not compared.
TEST_F(LegacyGraphicsTest, ALayoutHeaderSetsTheGraphicVersionToo) {
  TTestGraphic g;
  g.Identifier = "Varnik20-CADSHB";
  g.Minor = 9;
  g.PrjSystem = PrjSystemObject(9);
  const auto layout = FLegacy.Read<TGL_Coll>(GraphicObject(g));
  ASSERT_NE(layout, nullptr);
  // The version comes from the layout's header although its identifier differs from that of a
  // plain graphic. The fields checked next would be misread under another version's layout.
  EXPECT_EQ(LegacyGraphicMinor(FLegacy.Reader()), 9);
  EXPECT_EQ(layout->PrjSystem->PrjParams.PapY, -200);
  EXPECT_EQ(layout->PrjSystem->PageParams.PageFX, 2100);
}

TEST_F(LegacyGraphicsTest, DamagedGraphicsFailAsABadBlock) {
  ExpectEveryCutFails(SmallGraphic(18));
  // A field that declares its class holds another one.
  TTestGraphic g;
  // A collection of units stands where the layers belong. It is complete and empty, so the read
  // can fail only on the class and not on missing bytes or a bad item.
  g.GraphLayer = SortedCollectionOf(kUnitsCode, {});
  const std::string bytes = GraphicObject(g);
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader reader(stream);
  // This reader is built by hand, so the string mode has to be set before the first Get, as in the
  // other tests that make their own reader.
  reader.StreamStringMode = 0;
  EXPECT_EQ(ExpectVarnikError([&] { reader.Get(); }).ID, kMsgBadBlock);
}

// ---- sorted collections ----

TEST_F(LegacyGraphicsTest, LayersAreHeldByNameComparedOrdinallyWithCase) {
  struct TCase {
    std::vector<std::string> Inserted;
    std::vector<std::string> Held;
  };
  // Ordinal order puts capitals first: "B" (66) comes before "a" (97), where an order ignoring
  // case would give "a", "B". The last case shows that a second "x" is not added.
  for (const TCase& c : {TCase{{"b", "A"}, {"A", "b"}}, TCase{{"a", "B"}, {"B", "a"}},
                         TCase{{"c", "a", "b", "B"}, {"B", "a", "b", "c"}}, TCase{{"x", "x"}, {"x"}}}) {
    TVLO_Layers layers;
    for (const std::string& name : c.Inserted) layers.Insert(Layer(name));
    EXPECT_EQ(LayerNames(layers), c.Held);
  }
  // A stored collection keeps its stored order and finds by it.
  const auto stored = FInsideGraphic.ReadInGraphic<TVLO_Layers>(
      SortedCollectionOf(kLayersCode, {LayerObject(1, "A"), LayerObject(2, "b")}), 18);
  ASSERT_NE(stored, nullptr);
  // Starting at -1 makes sure that the 1 checked below was set by Search.
  std::int32_t index = -1;
  EXPECT_TRUE(stored->Search("b", index));
  EXPECT_EQ(index, 1);
  // "B" would sort between "A" and "b", so the search ends there without a match; a comparison
  // ignoring case would have found "b". The index after a miss is not checked.
  EXPECT_FALSE(stored->Search("B", index));
}

TEST_F(LegacyGraphicsTest, UnitsAndLocationObjectsAreHeldByTheirRealLargestFirst) {
  const auto unit = [](double faktor) {
    auto item = std::make_unique<TVLO_Unit>();
    item->Faktor = faktor;
    return item;
  };
  TVLO_Units units;
  // The order is by value, not by magnitude: -0.25 comes before -5 although 5 is the larger
  // number. The factors are inserted in mixed order, so neither keeping nor reversing that order
  // would pass.
  for (double faktor : {1.0, 1000.0, 0.01, -5.0, 0.5, -0.25}) units.Insert(unit(faktor));
  std::vector<double> held;
  for (const TVLO_Unit* item : units.ItemsOf<TVLO_Unit>()) held.push_back(item->Faktor);
  EXPECT_EQ(held, (std::vector<double>{1000, 1, 0.5, 0.01, -0.25, -5}));
  EXPECT_FALSE(units.Insert(unit(0.5))) << "an equal factor without duplicates";
  // The two zeros differ in their sign bit but are equal as numbers. With different keys, a
  // collection could hold zero twice.
  EXPECT_EQ(LegacyRealSortKey(-0.0), LegacyRealSortKey(0.0));

  TVLO_SchnittBrg objects;
  // The same rule applied to the x coordinate: 10, 250.5, -3 is held as 250.5, 10, -3.
  for (double x : {10.0, 250.5, -3.0}) {
    auto item = std::make_unique<TVLO_PSBrg>();
    item->XCoord = x;
    objects.Insert(std::move(item));
  }
  EXPECT_EQ(objects.ItemsOf<TVLO_PSBrg>()[0]->XCoord, 250.5);
  EXPECT_EQ(objects.ItemsOf<TVLO_PSBrg>()[2]->XCoord, -3);
}

// ---- sections and site plans ----

TEST_F(LegacyGraphicsTest, ASectionReadsItsObjectsLinesAndTailByVersion) {
  struct TCase {
    std::uint8_t Major;
    std::uint8_t Minor;
    bool CutNNStored;
    bool CalcStored;
  };
  // Both gates need major 0: the CutNN fields and Sueden start at minor 9, CalcNNVar at minor 11.
  // Version 1.18 is past both minors and still stores none of them, so testing the minor alone
  // would not be enough.
  for (const TCase& c : {TCase{0, 8, false, false}, TCase{0, 9, true, false}, TCase{0, 10, true, false},
                         TCase{0, 11, true, true}, TCase{1, 18, false, false}, TCase{1, 2, false, false}}) {
    SCOPED_TRACE(std::to_string(c.Major) + "." + std::to_string(c.Minor));
    TTestSection s;
    // The objects are written largest x first, the order this collection is held in, because
    // reading keeps the stored order. The object at 250.5 is therefore at index 0.
    s.BrgList = SortedCollectionOf(kSectionObjectsCode, {SectionObjectObject(250.5, "B1", 4), SectionObjectObject(10, "B2")});
    s.PrjList = CollectionOf({});
    s.SchnittL = CollectionOf({SectionLinePointObject(1.5, 2.5, 4), SectionLinePointObject(3, 4)});
    // 32000 is just below the signed 16-bit limit of 32767, so the same value can be expected in
    // all the versions of the table.
    s.PosX = 32000;
    // Mind the argument order: the stream builder takes major then minor, the reader takes minor
    // then major. Swapping them would read the section by a version it was not written in.
    const auto section = FInsideGraphic.ReadInGraphic<TVLO_Schnitt>(SectionObject(c.Major, c.Minor, s), c.Minor, c.Major);
    ASSERT_NE(section, nullptr);
    ASSERT_NE(section->BrgList, nullptr);
    const TVLO_PSBrg& first = *section->BrgList->ItemsOf<TVLO_PSBrg>()[0];
    EXPECT_EQ(first.PrjID, "P1");
    EXPECT_EQ(first.LocID, 4);
    EXPECT_EQ(first.XCoord, 250.5);
    EXPECT_EQ(first.YCoordKorr, 4);
    EXPECT_EQ(first.VIYCoord, 6);
    EXPECT_EQ(first.ShortName, "B1");
    EXPECT_EQ(first.LongName, "Long B1");
    EXPECT_EQ(first.ZEnd, 12.5);
    EXPECT_EQ(first.PosArt, 2);
    // The two slots hold different values, so a read shifted within the array or stopping short of
    // slot 49 would show.
    EXPECT_EQ(first.ScUse[0], 0);
    EXPECT_EQ(first.ScUse[49], 1);
    const auto points = LegacyItems<TVLO_SLinePoint>(section->SchnittL);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0]->RY, 2.5);
    EXPECT_EQ(points[0]->LocID, 4);
    EXPECT_EQ(section->Scenen, nullptr);
    EXPECT_EQ(section->Meridian, 9);
    EXPECT_EQ(section->PosX, 32000);
    EXPECT_EQ(section->PosY, -400);
    EXPECT_EQ(section->KonfLay, 3);
    EXPECT_EQ(section->CutNN, c.CutNNStored);
    // When the fields are not stored, they keep the values of a new section: false, 0 and an empty
    // text.
    EXPECT_EQ(section->CutNNValue, c.CutNNStored ? 120.25 : 0);
    EXPECT_EQ(section->Sueden, c.CutNNStored);
    EXPECT_EQ(section->CalcNNVar, c.CalcStored ? "NN+1" : "");
  }
}

TEST_F(LegacyGraphicsTest, ASitePlanReadsItsObjectsAndSuedenOnlyForMajorZero) {
  struct TCase {
    std::uint8_t Major;
    std::uint8_t Minor;
    bool SuedenStored;
  };
  // Sueden follows the same rule as in the section: stored from 0.9 on, absent in 0.8 and in 1.18
  // whatever the minor.
  for (const TCase& c : {TCase{0, 8, false}, TCase{0, 9, true}, TCase{1, 18, false}}) {
    SCOPED_TRACE(std::to_string(c.Major) + "." + std::to_string(c.Minor));
    TTestPlan p;
    p.BrgList = SortedCollectionOf(kPlanObjectsCode, {PlanObjectObject(5, "L1", 3)});
    p.PrjList = CollectionOf({});
    const auto plan = FInsideGraphic.ReadInGraphic<TVLO_Plan>(PlanObject(c.Major, c.Minor, p), c.Minor, c.Major);
    ASSERT_NE(plan, nullptr);
    const TVLO_LPBrg& object = *plan->BrgList->ItemsOf<TVLO_LPBrg>()[0];
    EXPECT_EQ(object.LocID, 3);
    EXPECT_EQ(object.XCoordKorr, 3);
    EXPECT_EQ(object.LongName, "Long L1");
    EXPECT_EQ(plan->Meridian, 6);
    EXPECT_EQ(plan->RoundEcken, 1);
    EXPECT_EQ(plan->StepWide, 50);
    EXPECT_EQ(plan->MapScale, 25000);
    EXPECT_EQ(plan->PosY, 20);
    EXPECT_EQ(plan->DPBZAnWide, 8);
    EXPECT_EQ(plan->DPBZCenter, 1);
    EXPECT_EQ(plan->Sueden, c.SuedenStored);
  }
}

// ---- scenes ----

// Inside a graphic the scenes read by the graphic's version, and their header's version is
// dropped at once; the section's tail after them reads by the graphic's too.
TEST_F(LegacyGraphicsTest, ScenesInsideAGraphicKeepTheGraphicVersion) {
  TTestSection s;
  // The scene list's header says 1.4 while the enclosing graphic is 0.15, so a header version that
  // stayed in force would change what is read after it.
  s.Scenen = SceneListObject(kSectionScenesCode, kLegacySectionSceneIdentifier, 1, 4,
                             {SectionSceneObject(15, 4, "Scene A")});
  const auto section = FInsideGraphic.ReadInGraphic<TVLO_Schnitt>(SectionObject(0, 15, s), 15);
  ASSERT_NE(section, nullptr);
  ASSERT_NE(section->Scenen, nullptr);
  const auto scenes = LegacyItems<TVLO_SScene>(section->Scenen->SceneList);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0]->ScName, "Scene A");
  EXPECT_EQ(scenes[0]->UsrWide, 40);
  EXPECT_EQ(scenes[0]->VTextP.TheText, "Scene text");
  // Major 1 stores no CalcNNVar, so a leaked header version would leave this text empty.
  EXPECT_EQ(section->CalcNNVar, "NN+1") << "the section's tail read by the scene header's major 1";
  // The header's minor is still recorded under its identifier; it just does not become the version
  // the fields are read by.
  EXPECT_EQ(FInsideGraphic.Reader().LoadedMinor(kLegacySectionSceneIdentifier), 4);
}

// A scene file's scenes read by its own version while the flag is raised; V and H are put back
// afterwards. Minor 4 has no symbol-log record: the default with "Arial" at weight 200.
TEST_F(LegacyGraphicsTest, ASceneFileReadsByItsOwnVersion) {
  for (const std::uint8_t minor : {4, 9, 15}) {
    SCOPED_TRACE(static_cast<int>(minor));
    const std::string bytes =
        SceneListObject(kSectionScenesCode, kLegacySectionSceneIdentifier, 0, minor, {SectionSceneObject(minor, minor, "S")});
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TSReader reader(stream);
    reader.StreamStringMode = 0;
    // The flag has to be raised before the read, since the list's header is met at its very start.
    reader.LegacySceneVersion = true;
    // Puts 0.18 in force beforehand. It differs from all the file versions in the loop, so finding
    // 18 again after the read shows that the previous version was restored.
    TLegacyGraphicVersionScope before(reader, 0, 18);
    const auto scenes = GetLegacyObject<TVLO_SScenen>(reader);
    // A gate decided by the wrong version would consume too many or too few bytes, so an empty
    // remainder confirms the field layout.
    EXPECT_EQ(reader.Remaining(), 0);
    EXPECT_EQ(LegacyGraphicMinor(reader), 18);
    const auto list = LegacyItems<TVLO_SScene>(scenes->SceneList);
    ASSERT_EQ(list.size(), 1u);
    const TGLPG_ESonderDP& sonder = list[0]->SonderP;
    // For minor 4 these are the defaults, "Arial" and 16; for 9 and 15 they are the stored
    // "Courier" and 3. The weight is 200 either way and so does not tell the two apart.
    EXPECT_EQ(sonder.TXFont.lfFaceName, minor > 4 ? "Courier" : "Arial");
    EXPECT_EQ(sonder.TXFont.lfWeight, 200);
    EXPECT_EQ(sonder.SpezCode, minor > 4 ? 3 : 16);
    EXPECT_TRUE(sonder.ActTabAuto);
  }
}

TEST_F(LegacyGraphicsTest, SitePlanScenesReadTheirFrameAndSymbolRecords) {
  const std::string bytes = SceneListObject(kPlanScenesCode, kLegacySitePlanSceneIdentifier, 0, 15,
                                            {SitePlanSceneObject(15, "P"), SitePlanSceneObject(15, "Q")});
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader reader(stream);
  reader.StreamStringMode = 0;
  reader.LegacySceneVersion = true;
  const auto scenes = GetLegacyObject<TVLO_PScenen>(reader);
  EXPECT_EQ(reader.Remaining(), 0);
  const auto list = LegacyItems<TVLO_PScene>(scenes->SceneList);
  ASSERT_EQ(list.size(), 2u);
  // The second scene is checked because it reads correctly only if the first one was consumed to
  // its exact end.
  const TVLO_PScene& scene = *list[1];
  EXPECT_EQ(scene.ScName, "Q");
  EXPECT_EQ(scene.OffY, -3);
  // Alternating values make a read that is off by one byte visible.
  EXPECT_EQ(scene.LPRahmP.RahmDraw, (std::array<std::uint8_t, 4>{1, 0, 1, 0}));
  EXPECT_EQ(scene.LPRahmP.GittDraw[1], 1);
  EXPECT_EQ(scene.LPRahmP.GittStep, 100);
  EXPECT_EQ(scene.LPRahmP.TextFontC, 0x00FF00u);
  EXPECT_EQ(scene.LPRahmP.TextKomma, 2);
  EXPECT_EQ(scene.LPSymP.SymFld, "SYM");
  EXPECT_EQ(scene.LPSymP.ColFld, "COL");
  EXPECT_EQ(scene.LPSymP.SWide, 12);
  EXPECT_EQ(scene.LPSymP.PenType, 1);
  EXPECT_EQ(scene.VTextP.TheText, "Plan text");
}

// ---- the layout list ----

TEST_F(LegacyGraphicsTest, ALayoutListReadsItsLayoutsAndFromMinor13ItsGroups) {
  for (const std::uint8_t minor : {12, 13}) {
    SCOPED_TRACE(static_cast<int>(minor));
    // The two pages are of minors 9 and 15, both different from the list's own minor, so each
    // layout has to be read by its own header. Groups and reports share one builder and differ in
    // their class code.
    const std::string bytes = LayoutListObject(
        minor, {SmallGraphic(9, {}, "Page 1"), SmallGraphic(15, {}, "Page 2")},
        {LayoutGroupObject(kLayoutGroupCode, "Group", {1, 2})}, {LayoutGroupObject(kLayoutReportCode, "Report", {2})},
        {LayoutImageObject("Logo")});
    const auto list = FLegacy.Read<TGL_LayoutList>(bytes);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->CodeWord1, 0x5A);
    EXPECT_EQ(list->CodeWord2, 0xA5);
    const auto layouts = LegacyItems<TGL_Coll>(list->LayoutList);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[1]->LongName, "Page 2");
    // The three collections exist at minor 12 too, where they are empty instead of null, so their
    // Count can be called for either version.
    ASSERT_NE(list->LayoutGroups, nullptr);
    ASSERT_NE(list->LayoutReports, nullptr);
    ASSERT_NE(list->LayoutImages, nullptr);
    EXPECT_EQ(list->LayoutGroups->Count(), minor > 12 ? 1 : 0);
    EXPECT_EQ(list->LayoutReports->Count(), minor > 12 ? 1 : 0);
    EXPECT_EQ(list->LayoutImages->Count(), minor > 12 ? 1 : 0);
    // At minor 12 the collections have no element 0, so their contents can be looked at only for
    // 13.
    if (minor == 13) {
      const TGL_LayoutGroup& group = *list->LayoutGroups->ItemsOf<TGL_LayoutGroup>()[0];
      EXPECT_EQ(group.GroupName, "Group");
      // The ids are stored as objects, each wrapping a 16-bit number, so they are read through
      // Wert: {1, 2} gives 2 at index 1.
      const auto ids = LegacyItems<TInt16Obj>(group.LayoutIDs);
      ASSERT_EQ(ids.size(), 2u);
      EXPECT_EQ(ids[1]->Wert, 2);
      EXPECT_EQ(list->LayoutReports->ItemsOf<TGL_LayoutReport>()[0]->ReportName, "Report");
      EXPECT_EQ(list->LayoutImages->ItemsOf<TGL_LayoutImage>()[0]->ImageName, "Logo");
    }
  }
}

}  // namespace
}  // namespace varnik
