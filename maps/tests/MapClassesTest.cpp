// The stored map classes: what they load they write back byte for byte, other writers' items and
// children included; their named items read from any numeric kind and leave foreign kinds alone;
// the map's header is checked; project references of query layers are translated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "maps/model/EGISBehavior.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"
#include "maps/model/EGISMapLayout.h"
#include "model/documents/DocumentItem.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A class ID no class is registered under: its child is kept by the unregistered placeholder.
constexpr std::uint16_t kUnknownClassID = 65000;

// What another writer's version of a class may hold: items we do not number, a kind we do not
// read, a child of a class not built here and one of a class nobody registered.
void AddForeignContent(TG_Varnik& AObject) {
  AddItem<TG_PropertyString>(AObject, 99).Value = "fremder Wert ä";
  AddItem<TG_PropertyDateTime>(AObject, 250).Value = 45123.25;
  AddItem<TG_PropertyInt16>(AObject, 251).Value = -7;
  // InsertItem takes the child over and returns a plain pointer to it, so this child can be filled
  // after it is inserted. The one below is filled first, because its unique_ptr is empty once it
  // has been moved in.
  TG_Varnik* placeholder = AObject.InsertItem(CreateRootByClassID(kEGIS_LayerConfigClassID));
  AddItem<TG_PropertyInt32>(*placeholder, 11).Value = 4711;
  auto unknown = std::make_unique<TG_PassThrough>();
  // The placeholder has to be told its ID by hand; with no class registered under it, nothing else
  // could supply the number to be written for this child.
  unknown->SetStoredClassID(kUnknownClassID);
  AddItem<TG_PropertyMemo>(*unknown, 1).Value = "niemandes Klasse";
  AObject.InsertItem(std::move(unknown));
}

// Each test gets a new fixture. The member FMessages is initialised before the constructor body
// runs, so the English message table is already in place when the classes are registered, and it
// is released again when the test ends.
class MapClassesTest : public ::testing::Test {
 protected:
  MapClassesTest() { RegisterCoreClassesOnce(&ProvideMapTestClasses); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Two tests walk this list: the byte round trip and the check of the declared items. An ID added
// here is covered by both. kEGIS_LayerConfigClassID is left out because AddForeignContent uses it
// as the class that is not built here.
const std::vector<std::uint16_t> kRealClassIDs{
    kEGIS_MapClassID,         kEGIS_LayersClassID,          kEGIS_LayerElementarClassID,  kEGIS_LayerQueryClassID,
    kEGIS_LayerBasicClassID,  kEGIS_MapSettingsClassID,     kEGIS_WebMapSettingsClassID,  kEGIS_LayerElementarVectorClassID,
    kEGIS_MapLayoutClassID,   kEGIS_MapLayoutExtentClassID, kEGIS_MapNorthArrowClassID,   kEGIS_MapScaleBarClassID,
    kEGIS_MapLegendClassID,   kEGIS_OverlayManagerClassID,  kEGIS_BehaviorClassID,        kEGIS_TMSConfigClassID};

TEST_F(MapClassesTest, EachRealClassWritesBackWhatItLoaded) {
  for (const std::uint16_t classID : kRealClassIDs) {
    SCOPED_TRACE(classID);
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    // A failed ASSERT ends the whole test, not just this round, so the IDs after the failing one
    // are not tried. The trace above names the ID in the failure message.
    ASSERT_NE(dynamic_cast<TEGISPassThrough*>(object.get()), nullptr) << "the real class, not the placeholder";
    EXPECT_EQ(object->GetVarnikClassRegGUID(), classID);
    AddForeignContent(*object);
    const Bytes written = Saved(*object);

    std::unique_ptr<TG_Varnik> loaded = Loaded(classID, written);
    // Compared with the object in memory and not with bytes: something dropped by the first save
    // would be missing from both byte sequences, and their comparison alone could not show it.
    EXPECT_EQ(loaded->Count(), object->Count());
    EXPECT_EQ(Saved(*loaded), written);
    // A copy keeps it all as well.
    std::unique_ptr<TG_Varnik> copy = loaded->CreateRootClassCopy();
    // The copy is taken from the loaded object, so content without a named accessor has to survive
    // saving, loading and copying to match the first bytes.
    EXPECT_EQ(Saved(*copy), written);
  }
}

TEST_F(MapClassesTest, RealClassesDeclareNoItemsOfTheirOwn) {
  std::vector<std::string> names;
  // The names come from the registry by ID, so this check follows the list above without a second
  // list of class names to keep in step.
  for (const std::uint16_t classID : kRealClassIDs) names.push_back(RegisteredClassOf(classID).Name());
  ExpectRealClassesNameTheirItems(names, {}, true);
}

// A map of two layers with its settings, web-map settings and foreign content everywhere.
std::unique_ptr<TGClass_EGIS_Map> NewMap() {
  // Builds the map in memory for several tests. Parts fetched with a Need call come as references
  // and are set at once; the layers stay owned by the map, and the references used here are valid
  // as long as it lives.
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  TGClass_EGIS_Layers& layers = map->NeedEGIS_Layers();
  // AddLayer returns the common layer type. The static_cast holds because the class passed in is
  // the query layer's own; with another class argument it would be undefined behaviour.
  auto& boreholes = static_cast<TGClass_EGIS_LayerQuery&>(
      layers.AddLayer(TGClass_EGIS_LayerQuery::StaticVarnikClass(), "Boreholes", lt_VarnikQuery));
  boreholes.SetProjectID("P00001");
  TMapLayerStyle red;
  // Red is the low byte of a colour value, so 0x0000FF is pure red and 0xFF0000 would be blue.
  red.PenColor = 0x0000FF;
  red.FillColor = 0x0000FF;
  // Point sizes count tenths of a millimetre, as the drawing tests use them: 30 is 3 mm, which at
  // 96 dpi gives a radius of 30 * 96 / 254 / 2 = 5 pixels.
  red.PointSize = 30;
  red.LabelField = "SHORTNAME";
  boreholes.NeedBasicSettings().SetStyle(red);
  TGClass_EGIS_LayerElementar& fields =
      layers.AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Fields", lt_SHP);
  fields.NeedBasicSettings().SetSourceFile("VarnikDemoDocuments/DemoNorth.shp");
  // A layer without the stored switch counts as visible, so only the value false can show later
  // that the switch was written and read back.
  fields.NeedBasicSettings().SetVisible(false);
  map->NeedMapSettings().SetEPSGCode(31467);
  TGClass_EGIS_WebMapSettings& web = map->NeedWebMapSettings();
  web.SetUseMapInPortalServer(true);
  web.SetUseWebCache(true);
  web.NeedWebCacheConfig().SetExpirationTime(300);
  web.NeedUserRestrictions().SetRestrictionsEnabled(true);
  // BasicSettings() and GetMapSettings() return pointers. They can be used unchecked here because
  // the Need calls above have already made those parts.
  for (TG_Varnik* object : std::vector<TG_Varnik*>{map.get(), &layers, &boreholes, boreholes.BasicSettings(),
                                                   &fields, map->GetMapSettings(), &web})
    AddForeignContent(*object);
  return map;
}

TEST_F(MapClassesTest, AMapKeepsEverythingAndReadsItsNamedItems) {
  // The temporary map lives until the end of this statement and is then destroyed, so everything
  // checked below comes from the bytes alone.
  const Bytes written = Saved(*NewMap());
  std::unique_ptr<TG_Varnik> object = Loaded(kEGIS_MapClassID, written);
  // The cast pointer does not own the map; object does and must outlive it, together with the
  // layer pointers taken from it below.
  auto* map = dynamic_cast<TGClass_EGIS_Map*>(object.get());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Saved(*map), written);

  const std::vector<TGClass_EGIS_LayerElementar*> layers = map->Layers();
  // ASSERT and not EXPECT, since layers[0] and layers[1] are indexed below. The list object holds
  // four children, two layers and two foreign ones, and Layers() returns just the layers, in the
  // order they were added.
  ASSERT_EQ(layers.size(), 2u) << "the foreign children of the list are no layers";
  const auto* boreholes = dynamic_cast<const TGClass_EGIS_LayerQuery*>(layers[0]);
  ASSERT_NE(boreholes, nullptr);
  EXPECT_EQ(boreholes->ProjectID(), "P00001");
  EXPECT_EQ(boreholes->GetDisplayName(), "Boreholes");
  EXPECT_EQ(boreholes->LayerType(), lt_VarnikQuery);
  EXPECT_TRUE(boreholes->IsVectorLayer());
  const TMapLayerStyle style = boreholes->BasicSettings()->Style();
  EXPECT_EQ(style.PenColor, 0x0000FF);
  EXPECT_EQ(style.PointSize, 30);
  EXPECT_EQ(style.LabelField, "SHORTNAME");
  EXPECT_TRUE(boreholes->BasicSettings()->Visible());
  EXPECT_FALSE(layers[1]->BasicSettings()->Visible());
  EXPECT_EQ(layers[1]->BasicSettings()->SourceFile(), "VarnikDemoDocuments/DemoNorth.shp");

  EXPECT_EQ(map->FindLayer("BOREHOLES"), layers[0]) << "ASCII case ignored";
  EXPECT_EQ(map->FindLayer("None"), nullptr);
  EXPECT_EQ(map->GetVarnikLayerVector("fields"), layers[1]);
  EXPECT_EQ(map->ActiveVarnikLayerVector(), nullptr);
  // The two agree because the settings store a code. Without one, MapEPSG takes the first layer's
  // system while PRINT_MapEPSG answers 0, as the file layer tests show.
  EXPECT_EQ(map->MapEPSG(), 31467);
  EXPECT_EQ(map->PRINT_MapEPSG(), 31467);
  EXPECT_EQ(map->PRINT_MapUnits(), "m");

  const TGClass_EGIS_WebMapSettings* web = map->GetWebMapSettings();
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(web->UseMapInPortalServer());
  EXPECT_TRUE(web->UseWebCache());
  ASSERT_NE(web->WebCacheConfig(), nullptr);
  EXPECT_EQ(web->WebCacheConfig()->ExpirationTime(), 300u);
  ASSERT_NE(web->UserRestrictions(), nullptr);
  EXPECT_TRUE(web->UserRestrictions()->RestrictionsEnabled());
}

// Replaces the first item under AIdent with one of another kind.
template <class P, class V>
void ReplaceItem(TG_Varnik& AObject, std::int32_t AIdent, V AValue) {
  // The old item has to go before the new one is added; otherwise two items would share the ident
  // and a reader could meet the old one first.
  AObject.FreeObject(AIdent);
  AddItem<P>(AObject, AIdent).Value = AValue;
}

TEST_F(MapClassesTest, NumbersReadFromAnyNumericKindAndForeignKindsStayUnread) {
  struct TCase {
    const char* Name;
    std::function<void(TG_Varnik&)> Store;
    std::int32_t Expected;
    std::int32_t AfterWriting2000;  // -1: a foreign kind, kept as stored
  };
  // EPSGCode reads item 5, so each case stores that item in another kind. 31467 fits a 16-bit
  // word, whose limit is 65535. A byte starts at 7, and writing 2000 into it stops at its maximum,
  // 255. Text and date read as 0 although both hold 31467.
  const TCase cases[] = {
      {"32-bit", [](TG_Varnik& o) { ReplaceItem<TG_PropertyInt32>(o, 5, 31467); }, 31467, 2000},
      {"16-bit word", [](TG_Varnik& o) { ReplaceItem<TG_PropertyWord16>(o, 5, std::uint16_t{31467}); }, 31467, 2000},
      {"64-bit", [](TG_Varnik& o) { ReplaceItem<TG_PropertyUInt64>(o, 5, std::uint64_t{25832}); }, 25832, 2000},
      {"real", [](TG_Varnik& o) { ReplaceItem<TG_PropertyReal>(o, 5, 4326.0); }, 4326, 2000},
      {"byte", [](TG_Varnik& o) { ReplaceItem<TG_PropertyByte>(o, 5, std::uint8_t{7}); }, 7, 255},
      {"text", [](TG_Varnik& o) { ReplaceItem<TG_PropertyString>(o, 5, std::string("31467")); }, 0, -1},
      {"date", [](TG_Varnik& o) { ReplaceItem<TG_PropertyDateTime>(o, 5, 31467.0); }, 0, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto settings = TG_Varnik::CreateRoot<TGClass_EGIS_MapSettings>();
    c.Store(*settings);
    EXPECT_EQ(settings->EPSGCode(), c.Expected);
    // Taken before the write, as the reference for both branches: the whole content for a foreign
    // kind, the size alone for a numeric one.
    const Bytes before = Saved(*settings);
    settings->SetEPSGCode(2000);
    if (c.AfterWriting2000 < 0) {
      EXPECT_EQ(Saved(*settings), before) << "a foreign kind is kept as stored";
      // Still 0 after the write: the setter neither converts the foreign item nor adds a numeric
      // one beside it.
      EXPECT_EQ(settings->EPSGCode(), 0);
    } else {
      // The value has changed, so the bytes differ and just the size can be compared. A byte item
      // replaced by a 32-bit one to hold 2000 would make the stream longer.
      EXPECT_EQ(Saved(*settings).size(), before.size()) << "written into the item's own kind";
      EXPECT_EQ(settings->EPSGCode(), c.AfterWriting2000) << "bounded to the kind's range";
    }
  }

  // Another writer's numbering: its web-map switch is a text, so the map is not published.
  auto web = TG_Varnik::CreateRoot<TGClass_EGIS_WebMapSettings>();
  // The text "1" would count as true if it were converted, so the answer false shows that the kind
  // decides and not the content.
  AddItem<TG_PropertyString>(*web, TGClass_EGIS_WebMapSettings::UseMapInPortalServerIdent).Value = "1";
  EXPECT_FALSE(web->UseMapInPortalServer());
  auto basic = TG_Varnik::CreateRoot<TGClass_EGIS_LayerBasic>();
  // Here the kind is readable but the value is not a known layer type. The getter answers lt_ALL
  // and does not pass 99 on as an enum value.
  AddItem<TG_PropertyInt32>(*basic, TGClass_EGIS_LayerBasic::LayerTypeIdent).Value = 99;
  EXPECT_EQ(basic->LayerType(), lt_ALL) << "no known type";
  EXPECT_TRUE(basic->Visible()) << "a layer without the switch is shown";
  auto integer = TG_Varnik::CreateRoot<TGClass_EGIS_MapNorthArrow>();
  // X1 is stored as a 16-bit item before SetPlacement runs, so the setter must keep that kind.
  // 70000 becomes 32767; simply cutting off the upper bits would give 70000 - 65536 = 4464.
  AddItem<TG_PropertyInt16>(*integer, TGClass_EGIS_MapNorthArrow::X1Ident).Value = 10;
  integer->SetPlacement(70000, 1, 2, 3, 45);
  EXPECT_EQ(integer->X1(), 32767) << "bounded to the stored kind";
}

// The bytes of the map's header: the identifier, then the major and minor version.
Bytes MapStream(const std::function<void(Bytes&, std::size_t)>& AChange) {
  // AChange receives the whole stream and the index of the major version byte. The minor version
  // is at that index plus one, and the last character of the identifier at that index minus one.
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  return StreamWithChangedHeader(*map, "Varnik20-VarnikEmbeddedGISMap", AChange);
}

TEST_F(MapClassesTest, TheMapHeaderIsChecked) {
  // This callback checks the version, 6.0, and changes nothing, so current is the stream exactly
  // as the map writes it.
  const Bytes current = MapStream([](Bytes& ABytes, std::size_t AVersion) {
    EXPECT_EQ(ABytes[AVersion], 6);
    EXPECT_EQ(ABytes[AVersion + 1], 0);
  });
  EXPECT_EQ(current[0], 0) << "old class ID 0";
  EXPECT_EQ(current[1], 0);
  // The unchanged header has to load first; only then can the errors below be put down to the one
  // byte each case alters.
  EXPECT_EQ(Saved(*Loaded(kEGIS_MapClassID, current)), current);

  struct TCase {
    const char* Name;
    Bytes Stream;
    std::uint16_t Error;
  };
  // One minor version above 6.0 is refused just like a higher major one. The last case ends after
  // three bytes, before an identifier could be complete, and gives the same error as a wrong
  // identifier.
  const TCase cases[] = {
      {"6.1", MapStream([](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion + 1] = 1; }), kMsgFileVersionTooHigh},
      {"7.0", MapStream([](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion] = 7; }), kMsgFileVersionTooHigh},
      {"another identifier", MapStream([](Bytes& ABytes, std::size_t AVersion) { ABytes[AVersion - 1] = 'X'; }),
       kMsgObjectTypeIsNot},
      {"too short", Bytes{0x00, 0x00, 0x1D}, kMsgObjectTypeIsNot},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case loads into a new map, so whatever a failed load leaves behind cannot reach the
    // next case.
    auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    TVarnikStream stream(c.Stream);
    EXPECT_EQ(RaisedError([&] { map->LoadVarnikClassFromStream(stream); }).GDError(), c.Error);
  }
}

TEST_F(MapClassesTest, ProjectReferencesOfQueryLayersAreTranslated) {
  struct TCase {
    const char* Name;
    std::vector<std::string> ProjectIDs;  // one query layer each
    std::vector<std::string> Lines;
    bool Changed;
    std::vector<std::string> After;
  };
  // Lines have the form old=new. In "some of several", P1 becomes P9, P2 stays because its right
  // side is empty, and P3 stays because it is not listed. One changed layer is enough for the
  // result true, while a line that maps an ID to itself counts as no change.
  const TCase cases[] = {
      {"translated", {"P1"}, {"P1=P9"}, true, {"P9"}},
      {"empty translation", {"P2"}, {"P2="}, false, {"P2"}},
      {"not listed", {"P3"}, {"P1=P9"}, false, {"P3"}},
      {"the same", {"P1"}, {"P1=P1"}, false, {"P1"}},
      {"some of several", {"P1", "P2", "P3"}, {"P1=P9", "P2="}, true, {"P9", "P2", "P3"}},
      {"no query layer", {}, {"P1=P9"}, false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    TGClass_EGIS_Layers& layers = map->NeedEGIS_Layers();
    // Every case has this vector layer in front, so the translation must step over layers without
    // a project reference, even where no query layer follows.
    layers.AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Fields", lt_SHP);
    for (const std::string& id : c.ProjectIDs)
      static_cast<TGClass_EGIS_LayerQuery&>(
          layers.AddLayer(TGClass_EGIS_LayerQuery::StaticVarnikClass(), "Q " + id, lt_VarnikQuery))
          .SetProjectID(id);
    TStringList lines;
    for (const std::string& line : c.Lines) lines.Add(line);

    EXPECT_EQ(map->DATA_ChangePRJ_IDReferences(lines), c.Changed);
    // What the map stores afterwards.
    std::unique_ptr<TG_Varnik> reloaded = Loaded(kEGIS_MapClassID, Saved(*map));
    std::vector<std::string> after;
    // The static_cast relies on the stream having been loaded under the map's class ID. Layers
    // come back in the order they were added, so the IDs can be compared by position.
    for (const TGClass_EGIS_LayerElementar* layer : static_cast<TGClass_EGIS_Map&>(*reloaded).Layers())
      if (const auto* query = dynamic_cast<const TGClass_EGIS_LayerQuery*>(layer)) after.push_back(query->ProjectID());
    EXPECT_EQ(after, c.After);
  }
}

// A layout with every part, foreign content in each.
std::unique_ptr<TGClass_EGIS_MapLayout> NewLayout() {
  auto layout = TG_Varnik::CreateRoot<TGClass_EGIS_MapLayout>();
  // Foreign content goes in before the parts here, so the layout has to find each part by its
  // class behind children it does not know.
  AddForeignContent(*layout);
  auto& extent = *AppendChildOf<TGClass_EGIS_MapLayoutExtent>(*layout, 0);
  extent.SetUseUserExtent(true);
  extent.SetUserExtent({3500000, 5800000, 3502000, 5801000});
  extent.SetRoundMapLimits(true);
  // The edges of the user extent are multiples of 500 already, for example 3502000 = 7004 * 500.
  // Rounding outwards therefore leaves them unchanged, and the document test can expect the extent
  // as it was set.
  extent.SetRoundStep(500);
  extent.SetUseUserCenter(true);
  // The centre is given as a rectangle and stored so that the same rectangle can be read back. Its
  // middle is ((10 + 30) / 2, (20 + 60) / 2) = (20, 40), which CenterX and CenterY answer.
  extent.AdjustUserCenter({10, 20, 30, 60});
  extent.SetXCoordMacro("[XCOORD]");
  extent.SetEPSGMacro("[KSYS]");
  auto& arrow = *AppendChildOf<TGClass_EGIS_MapNorthArrow>(*layout, 0);
  arrow.SetDrawNorthArrow(true);
  arrow.SetPlacement(5, 6, 70, 80, 12.5);
  auto& bar = *AppendChildOf<TGClass_EGIS_MapScaleBar>(*layout, 0);
  bar.SetDraw(true);
  bar.SetPlacement(100, 200, 25.5);
  auto& legend = *AppendChildOf<TGClass_EGIS_MapLegend>(*layout, 0);
  // The legend gets a place but no draw switch, so the loaded layout answers false for DrawLegend
  // and still returns the stored position and width.
  legend.SetPlacement(300, 400, 500);
  AppendChildOf<TGClass_EGIS_OverlayManager>(*layout, 0);
  for (TG_Varnik* part : std::vector<TG_Varnik*>{&extent, &arrow, &bar, &legend}) AddForeignContent(*part);
  return layout;
}

TEST_F(MapClassesTest, AMapLayoutKeepsEverythingAndAnswersTheDrawingElements) {
  const Bytes written = Saved(*NewLayout());
  std::unique_ptr<TG_Varnik> object = Loaded(kEGIS_MapLayoutClassID, written);
  auto* layout = dynamic_cast<TGClass_EGIS_MapLayout*>(object.get());
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(Saved(*layout), written);

  ASSERT_NE(layout->Extent(), nullptr);
  EXPECT_EQ(layout->Extent()->XCoordMacro(), "[XCOORD]");
  // This macro is not set in NewLayout; an absent text reads as empty.
  EXPECT_EQ(layout->Extent()->YCoordMacro(), "");
  EXPECT_EQ(layout->Extent()->EPSGMacro(), "[KSYS]");
  EXPECT_TRUE(layout->Extent()->UseCurrentMapView());
  EXPECT_EQ(layout->Extent()->CenterX(), 20);
  EXPECT_EQ(layout->Extent()->CenterY(), 40);
  EXPECT_NE(layout->OverlayManager(), nullptr);
  EXPECT_EQ(layout->Frames(), nullptr);
  EXPECT_EQ(layout->NorthArrow()->Angle(), 12.5);

  // The drawing elements' questions go to the layout through this interface, and it answers from
  // its parts: ScalebarXPos, for example, returns the 100 placed in the scale bar.
  const IVarnikEGISMapLayout& answers = *layout;
  EXPECT_TRUE(answers.DrawNorthArrow());
  EXPECT_TRUE(answers.DrawScalebar());
  EXPECT_FALSE(answers.DrawLegend());
  EXPECT_EQ(answers.ScalebarXPos(), 100);
  EXPECT_EQ(answers.ScalebarYPos(), 200);
  EXPECT_EQ(answers.ScalebarWidthPercent(), 25.5);
  EXPECT_EQ(answers.LegendXPos(), 300);
  EXPECT_EQ(answers.LegendYPos(), 400);
  EXPECT_EQ(answers.LegendXWide(), 500);
  EXPECT_TRUE(answers.UseUserExtent());
  EXPECT_EQ(answers.UserExtent(), (TDocumentExtent{3500000, 5800000, 3502000, 5801000}));
  EXPECT_TRUE(answers.UseUserCenter());
  EXPECT_EQ(answers.UserCenter(), (TDocumentExtent{10, 20, 30, 60}));
  EXPECT_TRUE(answers.RoundMapLimits());
  EXPECT_EQ(answers.RoundStep(), 500);

  // An empty layout answers nothing.
  auto empty = TG_Varnik::CreateRoot<TGClass_EGIS_MapLayout>();
  // With no arrow, legend or extent part to ask, the layout must answer itself: false, 0 and a
  // default extent.
  EXPECT_FALSE(empty->DrawNorthArrow());
  EXPECT_EQ(empty->LegendXWide(), 0);
  EXPECT_EQ(empty->UserExtent(), TDocumentExtent{});
}

TEST_F(MapClassesTest, ADocumentShowsTheLayoutsExtentOfItsMap) {
  // The order of declaration matters at the end: the item is destroyed first, while the map its
  // map information points to still exists.
  std::unique_ptr<TGClass_EGIS_Map> map = NewMap();
  std::unique_ptr<TGClass_EGIS_MapLayout> layout = NewLayout();
  auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  // No element made map information: the map's own extent, which no layer has without files.
  map->PrepareForDocument(*item);
  EXPECT_FALSE(map->DisplayWorld(item->ADC_EGISMapInfo()).Valid);

  // The map information is made from the layout alone. PrepareForDocument then enters the map, so
  // it must run again after this call; the first run had no information to fill.
  item->EGIS_CreateMapInfo(layout.get());
  map->PrepareForDocument(*item);
  const TADC_EGISMapInfo* info = item->ADC_EGISMapInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->FVarnikMap, map.get());
  EXPECT_EQ(info->PRINT_MapEPSG(), 31467);
  EXPECT_EQ(info->PRINT_MapUnits(), "m");
  // The user extent, rounded outwards to the layout's step.
  EXPECT_EQ(map->DisplayWorld(info), (TGisExtent{3500000, 5800000, 3502000, 5801000, true}));
}

TEST_F(MapClassesTest, UserSettingsAndTheTileServiceReadTheirItems) {
  TGClass_EGIS_Behavior behavior;
  EXPECT_FALSE(behavior.InvertMouseWheel()) << "absent";
  behavior.SetInvertMouseWheel(true);
  std::unique_ptr<TG_Varnik> loaded = Loaded(kEGIS_BehaviorClassID, Saved(behavior));
  // A cast to a reference throws std::bad_cast for a wrong class, so no null check is needed.
  EXPECT_TRUE(dynamic_cast<TGClass_EGIS_Behavior&>(*loaded).InvertMouseWheel());

  // The map's run-time members: nothing until a host sets them.
  auto map = NewMap();
  EXPECT_EQ(map->GetGISView(), nullptr);
  EXPECT_EQ(map->ActiveVarnikLayerVector(), nullptr);
  EXPECT_FALSE(map->GISUserSettings().InvertMouseWheel());
  EXPECT_FALSE(map->FMouseSelRect.MapRect.Valid);
  TGClass_EGIS_LayerElementar* fields = map->GetVarnikLayerVector("Fields");
  // The active layer is kept as a pointer to a layer the map owns, and the check below compares
  // identity, not names.
  map->SetActiveVarnikLayerVector(fields);
  EXPECT_EQ(map->ActiveVarnikLayerVector(), fields);

  TTempFolder folder("tms-config");
  struct TCase {
    const char* Ini;
    const char* Template;
  };
  // The first case sets the tile service address, the second another key only. Without the address
  // the template stays empty, while the service name is filled in both cases.
  for (const TCase& c : {TCase{"[System]\nTileServiceURL=https://tiles.example/{z}/{x}/{y}.png\n",
                               "https://tiles.example/{z}/{x}/{y}.png"},
                         TCase{"[System]\nUnitConversionURL=https://units.example/\n", ""}}) {
    SCOPED_TRACE(c.Ini);
    PutFileText(folder.PathOf("VARNIK.INI"), c.Ini);
    // InitOSMDefaults takes the address from the running configuration, so it has to be called
    // between start and stop. The values are checked after the stop, which shows that the object
    // keeps them itself.
    StartVarnikConfig(folder.Path().string());
    TGClass_EGIS_TMSConfig config;
    config.InitOSMDefaults();
    StopVarnikConfig();
    EXPECT_EQ(config.ServiceName(), "OpenStreetMap");
    EXPECT_EQ(config.ServiceConfigString(), c.Template);
  }
}

}  // namespace
}  // namespace varnik
