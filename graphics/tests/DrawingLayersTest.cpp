// The drawing layers: a new graphic's one layer, free numbers and the full list, the order by
// name, look-ups by name, the tables by number, DXF names and what a stored list keeps.
#include "graphics/document/DrawingLayers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/MessageIds.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/DocumentPartsTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {
namespace {

// Checks the layer list, the tables it derives by number, and the owner that keeps the active
// layer. Most tests that need particular numbers build their list with ListOf, which drops the
// layer a new list starts with; the others begin with that layer. Options live in the layers,
// while LayerVisible, LayerOnScreen and the tables show the state of the last rebuild. A test that
// sets options on a layer directly therefore calls CreateVisTab before it reads a table.
class DrawingLayersTest : public ::testing::Test {
 protected:
  DrawingLayersTest() { RegisterCoreClassesOnce(&ProvideDocumentPartTestClasses); }

  // A list holding only layers of these numbers, named "L<number>".
  static std::unique_ptr<TGClass_Layers> ListOf(const std::vector<int>& numbers) {
    auto layers = TG_Varnik::CreateRoot<TGClass_Layers>();
    // A new list already holds Layer 1. Without this step ListOf({2}) would hold 1 and 2, and its
    // first free number would be 3 instead of 1.
    layers->FreeAll();
    for (const int number : numbers) {
      // AddNewLayer would choose the number itself and sort by name, so the general collection
      // call is used. It allows gaps and duplicates such as {1, 2, 4} and {5, 5}.
      auto* layer = static_cast<TGClass_Layer*>(layers->AddClassToCollection(TGClass_Layer::StaticVarnikClass()));
      // The cast keeps the low eight bits, so callers must stay within 0 to 255; 256 would become
      // 0.
      layer->SetNumber(static_cast<std::uint8_t>(number));
      layer->SetName("L" + std::to_string(number));
    }
    return layers;
  }

  static std::vector<std::string> Names(const TGClass_Layers& layers) {
    std::vector<std::string> names;
    // Names come in list order, so comparing the result also checks the sorting.
    for (std::int32_t i = 0; i < layers.Count(); ++i) names.push_back(layers.LayerAt(i)->Name());
    return names;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DrawingLayersTest, NewGraphicLayersHoldLayerOneVisibleOnAllPagesAndActive) {
  auto graphicLayers = TG_Varnik::CreateRoot<TGClass_GraphicLayers>();
  const TGClass_Layers* layers = graphicLayers->Layers();
  ASSERT_EQ(layers->Count(), 1);
  const TGClass_Layer* layer = layers->LayerAt(0);
  EXPECT_EQ(layer->Number(), 1);
  EXPECT_EQ(layer->Name(), "Layer 1");
  // Visibility is the only option a new layer has; another bit set by default would change this
  // value.
  EXPECT_EQ(layer->Options(), 1);
  EXPECT_TRUE(layer->Visible());
  EXPECT_EQ(layer->PageVisibility(), gglpvi_AllPages);
  EXPECT_EQ(graphicLayers->ActLayer(), 1);
  EXPECT_FALSE(graphicLayers->UseAllLayers());
  // This reads the table, not the layer, so a new list must have its tables built without a call
  // to CreateVisTab.
  EXPECT_TRUE(layers->LayerVisible(1));
  EXPECT_EQ(graphicLayers->GetUserClassName(), "Drawing layer");
  EXPECT_EQ(graphicLayers->HelpClassID(), 2404);
}

TEST_F(DrawingLayersTest, FirstFreeNumberIsTheSmallestGapAndNoneWhenAllAreUsed) {
  // The gap is taken before the end of the list: 3 here, not 5.
  EXPECT_EQ(ListOf({1, 2, 4})->GetFirstFree(), 3);
  EXPECT_EQ(ListOf({2})->GetFirstFree(), 1);
  EXPECT_EQ(ListOf({})->GetFirstFree(), 1);
  std::vector<int> all;
  for (int number = 1; number <= 255; ++number) all.push_back(number);
  // Numbers run from 1 to 255, which leaves 0 free to mean that none is left.
  EXPECT_EQ(ListOf(all)->GetFirstFree(), 0);
}

TEST_F(DrawingLayersTest, TheTwoHundredFiftySixthLayerIsRefusedAndNothingIsAdded) {
  std::vector<int> all;
  for (int number = 1; number <= 255; ++number) all.push_back(number);
  auto layers = ListOf(all);
  const TRaisedVarnikError raised = ExpectVarnikError([&] { layers->AddNewLayer("Extra"); });
  EXPECT_EQ(raised.ID, kMsgNoFreeLayerNumber);
  EXPECT_NE(raised.Lines.find("Extra"), std::string::npos) << raised.Lines;
  EXPECT_NE(raised.Lines.find("255"), std::string::npos) << raised.Lines;
  // Checked after the error, because a layer added before the number was looked for would leave
  // 256 entries here.
  EXPECT_EQ(layers->Count(), 255);
  EXPECT_EQ(layers->NumberByName("Extra"), -1);
}

TEST_F(DrawingLayersTest, NewLayersTakeTheFirstFreeNumberAndTheListStaysSortedByName) {
  auto layers = TG_Varnik::CreateRoot<TGClass_Layers>();
  const TGClass_Layer* b = layers->AddNewLayer("b");
  const TGClass_Layer* a = layers->AddNewLayer("a");
  // Numbers follow the order of creation, not the names: 1 is taken, so "b" gets 2 and "a" gets 3.
  EXPECT_EQ(b->Number(), 2);
  EXPECT_EQ(a->Number(), 3);
  // The capital L sorts before the small a; an order that ignored case would give a, b, Layer 1.
  // Look-ups do ignore case, so the two rules must not be mixed.
  EXPECT_EQ(Names(*layers), (std::vector<std::string>{"Layer 1", "a", "b"}));
  EXPECT_TRUE(layers->LayerVisible(3)) << "the tables are rebuilt";
  // A name that is there already (ignoring ASCII case) is taken, not made again.
  EXPECT_EQ(layers->LayerNeeded("B"), b);
  EXPECT_EQ(layers->LayerNeeded("c")->Number(), 4);
  EXPECT_EQ(layers->Count(), 4);
}

TEST_F(DrawingLayersTest, LookUpsByNumberAndByNameIgnoringAsciiCase) {
  auto layers = TG_Varnik::CreateRoot<TGClass_Layers>();
  layers->AddNewLayer("Brunnen");
  struct TCase {
    std::string Name;
    std::int32_t Number;
  };
  for (const TCase& c : std::vector<TCase>{{"LAYER 1", 1}, {"layer 1", 1}, {"brunnen", 2}, {"Layer 2", -1}, {"", -1}}) {
    EXPECT_EQ(layers->NumberByName(c.Name), c.Number) << c.Name;
    // The value 99 shows whether the variable was written. A found name overwrites it, "brunnen"
    // with 2, and an unknown one such as "Layer 2" returns false and leaves 99.
    std::int32_t number = 99;
    EXPECT_EQ(layers->NumberByName(c.Name, number), c.Number != -1) << c.Name;
    EXPECT_EQ(number, c.Number != -1 ? c.Number : 99) << c.Name;
    EXPECT_EQ(layers->FindLayer(c.Name) != nullptr, c.Number != -1) << c.Name;
  }
  EXPECT_EQ(layers->NameByNumber(2), "Brunnen");
  EXPECT_EQ(layers->NameByNumber(3), "");
  EXPECT_EQ(layers->ByNumber(3), nullptr);
  // The index is a place in the sorted list, so it can shift when a name is added; the number
  // stays with the layer.
  EXPECT_EQ(layers->IdxByNumber(2), 0) << "Brunnen sorts before Layer 1";
  EXPECT_EQ(layers->IdxByNumber(7), -1);
}

TEST_F(DrawingLayersTest, TablesFollowTheLayersOnlyWhenRebuilt) {
  auto layers = ListOf({1, 2, 3, 4});
  layers->ByNumber(2)->SetVisible(false);
  layers->ByNumber(3)->SetNoScreen(true);
  layers->ByNumber(4)->SetNoPrinter(true);
  layers->CreateVisTab();
  struct TCase {
    std::int32_t Number;
    bool Visible, Screen, Printer;
  };
  // Numbers without a layer (0, 7 and 255) are not visible, yet count as allowed on screen and
  // printer. Hiding layer 2 likewise leaves its other two entries true. Indices 0 and 255 are both
  // read, so each table needs at least 256 entries.
  const std::vector<TCase> cases = {
      {0, false, true, true}, {1, true, true, true},  {2, false, true, true},   {3, true, false, true},
      {4, true, true, false}, {7, false, true, true}, {255, false, true, true},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(layers->LayerVisTab[c.Number], c.Visible) << c.Number;
    EXPECT_EQ(layers->LayerScreenTab[c.Number], c.Screen) << c.Number;
    EXPECT_EQ(layers->LayerPrinterTab[c.Number], c.Printer) << c.Number;
  }
  // The setters leave the tables as they are; whoever changes a layer rebuilds them.
  layers->ByNumber(2)->SetVisible(true);
  layers->ByNumber(3)->SetNoScreen(false);
  EXPECT_FALSE(layers->LayerVisible(2));
  EXPECT_FALSE(layers->LayerOnScreen(3));
  layers->CreateVisTab();
  EXPECT_TRUE(layers->LayerVisible(2));
  EXPECT_TRUE(layers->LayerOnScreen(3));
}

TEST_F(DrawingLayersTest, OfLayersSharingANumberTheFirstDecidesTheTables) {
  auto layers = ListOf({5, 5});
  // Only the second layer is hidden. If later entries overwrote earlier ones, number 5 would come
  // out hidden.
  layers->LayerAt(1)->SetVisible(false);
  layers->CreateVisTab();
  EXPECT_TRUE(layers->LayerVisible(5));
  EXPECT_EQ(layers->ByNumber(5), layers->LayerAt(0));
}

TEST_F(DrawingLayersTest, DeletingALayerRemovesItFromTheTables) {
  auto layers = ListOf({1, 2});
  layers->CreateVisTab();
  // No CreateVisTab call follows, so the deletion itself must bring the tables up to date.
  layers->DeleteLayer(2);
  EXPECT_EQ(layers->Count(), 1);
  EXPECT_FALSE(layers->LayerVisible(2));
  // Deleting a number that no layer has leaves the list as it is.
  layers->DeleteLayer(9);
  EXPECT_EQ(layers->Count(), 1);
}

TEST_F(DrawingLayersTest, SpecialLayersAndQuickSettingLayersByTheirBits) {
  auto layers = ListOf({1, 2, 3, 4});
  layers->ByNumber(2)->SetSectionObjectLayer(true);
  layers->ByNumber(3)->SetSitePlanLayer(true);
  layers->ByNumber(3)->SetQuickSetting(true);
  layers->ByNumber(4)->SetEmbeddedLayoutLayer(true);
  // Quick setting is independent of the special kinds: layers 3 and 4 carry both and are counted,
  // layer 2 is special without it and is not.
  layers->ByNumber(4)->SetQuickSetting(true);
  EXPECT_TRUE(layers->IsSectionObjectLayer(2));
  EXPECT_FALSE(layers->IsSectionObjectLayer(3));
  EXPECT_TRUE(layers->IsSitePlanLayer(3));
  EXPECT_TRUE(layers->IsEmbeddedLayoutLayer(4));
  EXPECT_FALSE(layers->IsEmbeddedLayoutLayer(9)) << "no such layer";
  EXPECT_TRUE(layers->IsSpecialLayer(4, kLayerEmbeddedLayoutBit));
  // The check works for the bit it is given, the visible bit included; a number without a layer
  // gives false.
  EXPECT_TRUE(layers->IsSpecialLayer(1, kLayerVisibleBit));
  EXPECT_FALSE(layers->IsSpecialLayer(9, kLayerVisibleBit));
  EXPECT_EQ(layers->CountQVCLayers(), 2);
  EXPECT_TRUE(layers->HasQVCLayers());
  EXPECT_FALSE(ListOf({1})->HasQVCLayers());
}

TEST_F(DrawingLayersTest, ImageIndexByTheFirstMatchingOption) {
  struct TCase {
    std::int32_t Options;
    std::int32_t ImageIndex;
  };
  // Neighbouring cases share a bit, which fixes the order of precedence as bits 3, 4, 6, 1, 2. For
  // example 1 << 4 | 1 << 6 gives 94, the image of bit 4. Bit 0 or bit 5 alone has no image and
  // gives -1.
  const std::vector<TCase> cases = {
      {1, -1}, {1 | 1 << 3 | 1 << 4, 167}, {1 << 4 | 1 << 6, 94}, {1 << 6 | 1 << 1, 482},
      {1 << 1 | 1 << 2, 195}, {1 << 2, 354}, {1 << 5, -1},
  };
  auto layer = TG_Varnik::CreateRoot<TGClass_Layer>();
  for (const TCase& c : cases) {
    layer->SetOptions(c.Options);
    EXPECT_EQ(layer->GetImageIndex(), c.ImageIndex) << c.Options;
  }
}

TEST_F(DrawingLayersTest, DxfNamesKeepDigitsAsciiLettersAndLatinOneLettersOnly) {
  struct TCase {
    std::string Name;
    std::string DXFName;
  };
  const std::string letters37(37, 'W');
  // Characters are replaced one for one, so the space and the bracket before "Deep" give two
  // underscores. The long name has 40 characters and is cut to 30 by dropping letters from the
  // middle, 27 plus "_12", so that names differing in their ending stay apart.
  const std::vector<TCase> cases = {
      {"Wells/Ä (Deep) 2", "Wells_Ä__Deep__2"},
      {letters37 + "_12", std::string(27, 'W') + "_12"},
      {"Layer 1", "Layer_1"},
  };
  auto layer = TG_Varnik::CreateRoot<TGClass_Layer>();
  for (const TCase& c : cases) {
    layer->SetName(c.Name);
    EXPECT_EQ(layer->DXFName(), c.DXFName) << c.Name;
  }
}

TEST_F(DrawingLayersTest, GraphicLayersMakeOrTakeALayerShowItAndActivateIt) {
  auto graphicLayers = TG_Varnik::CreateRoot<TGClass_GraphicLayers>();
  // With both flags false the new layer is made hidden and layer 1 stays active. With both true,
  // the later call shows and activates the same layer.
  TGClass_Layer* hidden = graphicLayers->LayerNeeded("Section", false, false);
  EXPECT_EQ(hidden->Number(), 2);
  EXPECT_FALSE(graphicLayers->Layers()->LayerVisible(2));
  EXPECT_EQ(graphicLayers->ActLayer(), 1);
  TGClass_Layer* again = graphicLayers->LayerNeeded("SECTION", true, true);
  EXPECT_EQ(again, hidden);
  EXPECT_TRUE(graphicLayers->Layers()->LayerVisible(2));
  EXPECT_EQ(graphicLayers->ActLayer(), 2);
  EXPECT_EQ(graphicLayers->Layers()->Count(), 2);
}

TEST_F(DrawingLayersTest, LoadingAnEmptyListGivesLayerOneAndAStoredListIsSortedByName) {
  TRecordWriter empty;
  empty.Object(0, 157, 0);
  auto loaded = TG_Varnik::CreateRoot<TGClass_Layers>();
  TVarnikStream emptyIn(empty.Result());
  loaded->LoadVarnikClassFromStream(emptyIn);
  EXPECT_EQ(Names(*loaded), std::vector<std::string>{"Layer 1"});
  EXPECT_TRUE(loaded->LayerVisible(1));

  TRecordWriter unsorted;
  unsorted.Object(0, 157, 2);
  unsorted.Object(0, 156, 2).Byte(1, 4).Text(2, "Zeta");
  unsorted.Object(0, 156, 3).Byte(1, 2).Text(2, "Alpha").Int32(3, 0);
  TVarnikStream unsortedIn(unsorted.Result());
  // The target still holds Layer 1 from the first load. Loading replaces the content, so number 1
  // is gone afterwards.
  loaded->LoadVarnikClassFromStream(unsortedIn);
  EXPECT_EQ(Names(*loaded), (std::vector<std::string>{"Alpha", "Zeta"}));
  // Alpha was stored with options 0, which clears the visible bit; Zeta's record has no options
  // and keeps the default.
  EXPECT_FALSE(loaded->LayerVisible(2));
  EXPECT_TRUE(loaded->LayerVisible(4)) << "a layer stored without options is visible by default";
  EXPECT_FALSE(loaded->LayerVisible(1));
}

TEST_F(DrawingLayersTest, EachClassKeepsItsStoredBytesAndNamesItsItems) {
  auto graphicLayers = TG_Varnik::CreateRoot<TGClass_GraphicLayers>();
  TGClass_Layer* wells = graphicLayers->LayerNeeded("Wells", false, true);
  // These settings differ from those of a new graphic, so a value lost in storing or loading would
  // show up in the comparisons.
  wells->SetPageVisibility(gglpvi_LastPageOnly);
  wells->SetNoPrinter(true);
  graphicLayers->SetUseAllLayers(true);
  ExpectStoredBytesKept(*wells);
  ExpectStoredBytesKept(*graphicLayers->Layers());
  ExpectStoredBytesKept(*graphicLayers);
  ExpectClassFormsRoundTrip(*graphicLayers);
  ExpectRealClassesNameTheirItems({"TGClass_Layer", "TGClass_Layers", "TGClass_GraphicLayers"},
                                  {{"TGClass_GrfExpElements", 0}});
}

}  // namespace
}  // namespace varnik
