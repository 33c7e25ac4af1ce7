// The scenes of a site plan: the symbol scene object and its types, the scene types by class,
// the default scenes, the new-scene offers, the layer numbers, the grid step counts, the paste
// rule and the scene list's stream with its older versions.
#include "drawings/siteplans/SitePlanScenes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/Clipboard.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "drawings/sections/SceneProducer.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/SceneStreamBytes.h"
#include "drawings/tests/support/SitePlanFrameGrid.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/TextBundle.h"

namespace varnik {
namespace {

// Gives each scene that asks the next layer number and notes the number it had when asking.
class TLayerGiver : public TG_Varnik, public IVarnikSceneProducer {
 public:
  // The number is noted before it is overwritten. That way a test can tell whether a scene still
  // carried a number from elsewhere when it asked.
  void CheckSceneLayer(TG_Varnik& Scene) override {
    auto& scene = static_cast<TGClass_SitePlanScene&>(Scene);
    LayersWhenAsked.push_back(scene.GraphicLayerID());
    scene.SetGraphicLayerID(NextLayer++);
  }
  std::vector<std::int16_t> LayersWhenAsked;
  std::int16_t NextLayer = 10;
};

class SitePlanScenesTest : public TDrawingTest {
 protected:
  SitePlanScenesTest() : TDrawingTest("siteplan-scenes") {}

  // Saving to bytes and loading from them go through these two helpers, so a test can also change
  // the bytes in between.
  static std::string Saved(TG_Varnik& AObject) { return StreamBytes(AObject); }
  static std::unique_ptr<TGClass_SitePlanScenes> Loaded(const std::string& ABytes) {
    return LoadFromBytes<TGClass_SitePlanScenes>(ABytes);
  }

  static std::vector<int> TypesOf(const TGClass_SitePlanScenes& AScenes) {
    std::vector<int> types;
    for (std::int32_t i = 0; i < AScenes.SceneCount(); ++i) types.push_back(AScenes.SceneAt(i)->SceneType());
    return types;
  }

  // The place of the minor version in the stream, where 18 stands for version 0.18.
  static constexpr std::size_t kMinorAt = kSceneStreamMinorAt;

  // The expected scene and class names are English, so the messages are fixed to that language for
  // as long as the fixture lives.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(SitePlanScenesTest, EveryClassNamesItsItems) {
  ExpectRealClassesNameTheirItems({"TGClass_SitePlanScene", "TGClass_SitePlanScenes", "TGClass_SitePlanSymbol",
                                   "TGClass_SitePlanSymbolType", "TGClass_SitePlanColorType",
                                   "TGClass_SitePlanSizeType", "TGClass_SitePlanSymbolParams"},
                                  {}, true);
}

TEST_F(SitePlanScenesTest, TheSymbolSceneObjectHoldsItsTypesWithTheirDefaults) {
  auto symbol = TG_Varnik::CreateRoot<TGClass_SitePlanSymbol>();
  const TGClass_SitePlanSymbolType* type = symbol->SymbolType();
  const TGClass_SitePlanColorType* color = symbol->ColorType();
  const TGClass_SitePlanSizeType* size = symbol->SizeType();
  const TGClass_SitePlanSymbolParams* pen = symbol->SymbolParams();
  // The pointers are checked together and with an assertion, because the lines after it read
  // through them.
  ASSERT_TRUE(type && color && size && pen);
  EXPECT_EQ(type->SymbTab(), "VARNDEF");
  EXPECT_EQ(type->Index(), 17);
  EXPECT_EQ(type->SymbolAngle(), 0);
  EXPECT_EQ(color->Color(), 0);
  EXPECT_TRUE(color->Transparent());
  EXPECT_EQ(size->SizeX(), 20);
  EXPECT_EQ(size->SizeY(), 20);
  EXPECT_NE(pen->Line(), nullptr);
  EXPECT_TRUE(pen->LineColorFromSymbol());
  // The sort numbers fix the order symbol type, colour, size, pen; they are compared as one list
  // so that a swap shows both places.
  const std::vector<std::int32_t> sortIDs = {type->SortID, color->SortID, size->SortID, pen->SortID};
  EXPECT_EQ(sortIDs, (std::vector<std::int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(symbol->GetUserClassName(), "Symbol");
}

TEST_F(SitePlanScenesTest, DataIsReadOnlyWithAFieldNamed) {
  auto symbol = TG_Varnik::CreateRoot<TGClass_SitePlanSymbol>();
  struct TCase {
    bool ReadFromData;
    const char* DataSource;
    bool Must;
  };
  // Only the flag and a field name together count. The same symbol is used for each case, so the
  // setters must also be able to take the condition back. The three types are checked separately
  // since each holds its own flag and field.
  for (const TCase& c : {TCase{false, "", false}, TCase{true, "", false}, TCase{false, "SYM", false},
                         TCase{true, "SYM", true}}) {
    SCOPED_TRACE(testing::Message() << c.ReadFromData << " '" << c.DataSource << "'");
    symbol->SymbolType()->SetReadFromData(c.ReadFromData);
    symbol->SymbolType()->SetDataSource(c.DataSource);
    symbol->ColorType()->SetReadFromData(c.ReadFromData);
    symbol->ColorType()->SetDataSource(c.DataSource);
    symbol->SizeType()->SetReadFromData(c.ReadFromData);
    symbol->SizeType()->SetDataSource(c.DataSource);
    EXPECT_EQ(symbol->SymbolType()->MustReadFromData(), c.Must);
    EXPECT_EQ(symbol->ColorType()->MustReadFromData(), c.Must);
    EXPECT_EQ(symbol->SizeType()->MustReadFromData(), c.Must);
  }
}

TEST_F(SitePlanScenesTest, ANewListHoldsTheFourDefaultScenes) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  ASSERT_EQ(scenes->SceneCount(), 4);
  const std::vector<std::string> names = {"Map frame", "Point symbol", "Tag line to symbol", "Borehole name"};
  for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(scenes->SceneAt(i)->SceneName(), names[i]) << i;
  // The numbers are the scene types: 21 frame, 38 symbol, 25 tick line, 24 text.
  EXPECT_EQ(TypesOf(*scenes), (std::vector<int>{21, 38, 25, 24}));
  // True because of the tick line among the defaults; it turns false once that scene is removed.
  EXPECT_TRUE(scenes->HasAnstrichScene());
  EXPECT_EQ(scenes->GetUserClassName(), "Site plan scenarios");
  const TGClass_SitePlanScene* scene = scenes->SceneAt(0);
  EXPECT_EQ(scene->UserWide(), -1);
  EXPECT_TRUE(scene->Visible());
  EXPECT_EQ(scene->GraphicLayerID(), 0);
  EXPECT_EQ(scene->GetUserClassName(), "Map frame");
  ASSERT_NE(scene->SymbolLegendDescriptions, nullptr);
  ASSERT_NE(scene->SymbolLegendOrders, nullptr);
  // A stored list keeps its own scenes.
  scenes->SceneAt(3)->RemoveFromCollection();
  // A new list makes its four defaults by itself, so loading has to drop them before it reads.
  // Otherwise the three stored scenes would come back as seven.
  EXPECT_EQ(Loaded(Saved(*scenes))->SceneCount(), 3);
}

TEST_F(SitePlanScenesTest, TheSceneObjectsClassDecidesTheType) {
  struct TCase {
    TGL_OType Prepared;
    int Type;
    std::int32_t Image;
  };
  // The last two cases leave the scene without an object: GLOT_DrawLog is a type that exists but
  // that a site plan scene does not draw, and it ends like GLOT_Null with type 0 and image 1.
  for (const TCase& c : {TCase{GLOT_DrawLine, 25, 12}, TCase{GLOT_DrawSymbol, 38, 19}, TCase{GLOT_DrawText, 24, 50},
                         TCase{GLOT_DrawRectangle, 21, 94}, TCase{GLOT_Null, 0, 1}, TCase{GLOT_DrawLog, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.Prepared));
    auto scene = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
    scene->PrepareScene(c.Prepared);
    EXPECT_EQ(scene->SceneType(), c.Type);
    EXPECT_EQ(scene->GetImageIndex(), c.Image);
    EXPECT_EQ(scene->SceneObject() == nullptr, c.Type == 0);
  }
  auto text = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
  text->PrepareScene(GLOT_DrawText);
  EXPECT_EQ(static_cast<TGClass_TextOut*>(text->SceneObject())->TextParams()->Text(), "$LONGNAME$");
  // Preparing for no type takes the scene object away.
  text->PrepareScene(GLOT_Null);
  EXPECT_EQ(text->SceneObject(), nullptr);
  // Another class draws nothing.
  auto other = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
  // The scene has an object this time, yet its type is none. The type follows from the object's
  // class and not from the earlier call of PrepareScene.
  other->SetSceneObject(TG_Varnik::CreateRoot<TGClass_Font>());
  EXPECT_EQ(other->SceneType(), GLOT_Null);
  EXPECT_EQ(other->GetImageIndex(), 1);
}

TEST_F(SitePlanScenesTest, TheTickLineIsOfferedOnlyWhileThereIsNone) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  std::vector<std::unique_ptr<TG_Varnik>> offers;
  EXPECT_EQ(scenes->ListViewUI_SelectNewClass(offers), "New");
  ASSERT_EQ(offers.size(), 3u);
  // Index 2 is the tick line of the default list.
  scenes->SceneAt(2)->RemoveFromCollection();
  EXPECT_FALSE(scenes->HasAnstrichScene());
  // Emptied first, so that the count after it belongs to the second call alone.
  offers.clear();
  scenes->ListViewUI_SelectNewClass(offers);
  ASSERT_EQ(offers.size(), 4u);
  std::vector<std::string> names;
  std::vector<int> types;
  for (const auto& offer : offers) {
    const auto& scene = static_cast<const TGClass_SitePlanScene&>(*offer);
    names.push_back(scene.SceneName());
    types.push_back(scene.SceneType());
    EXPECT_EQ(scene.SceneObject()->SortID, 1);
  }
  // The tick line comes last among the offers, whereas in the default list it stands before the
  // name.
  EXPECT_EQ(names, (std::vector<std::string>{"Map frame", "Point symbol", "Borehole name", "Tag line to symbol"}));
  EXPECT_EQ(types, (std::vector<int>{21, 38, 24, 25}));
}

TEST_F(SitePlanScenesTest, LayerNumbersAreListedAndReset) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  const std::vector<std::int16_t> layers = {3, 4, 0, 5};
  for (std::int32_t i = 0; i < 4; ++i) scenes->SceneAt(i)->SetGraphicLayerID(layers[i]);
  EXPECT_EQ(scenes->GetLayersIDs(), "3,4,0,5");
  scenes->ResetLayerIDs();
  // A reset number is 0 and is still listed, so the text keeps one entry per scene. Only a list
  // without scenes gives an empty text.
  EXPECT_EQ(scenes->GetLayersIDs(), "0,0,0,0");
  scenes->FreeAll();
  EXPECT_EQ(scenes->GetLayersIDs(), "");
}

TEST_F(SitePlanScenesTest, AnAddedOrPastedSceneGetsALayerOfItsOwn) {
  TLayerGiver producer;
  // The list is created with its parent already known, because the defaults ask for their layers
  // while the list is being built. The producer then owns it, and the pointer is only borrowed.
  auto* scenes = producer.InsertItem(TG_Varnik::CreateWithParent<TGClass_SitePlanScenes>(&producer));
  // The four defaults were added inside the producer already.
  EXPECT_EQ(scenes->GetLayersIDs(), "10,11,12,13");
  // Forgets what the defaults asked, so that the record holds just the added and the pasted scene.
  producer.LayersWhenAsked.clear();
  producer.NextLayer = 10;
  TGClass_SitePlanScene* added = scenes->AddScene("more", GLOT_DrawText);
  EXPECT_EQ(added->GraphicLayerID(), 10);
  auto copy = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
  copy->PrepareScene(GLOT_DrawSymbol);
  // This number stands for a layer in the place the copy was taken from. If it were kept, the
  // pasted scene would share a layer with something else; it has to be 0 by the time the scene
  // asks, and then becomes 11.
  copy->SetGraphicLayerID(7);
  scenes->ExecutePasteFromClipboard(copy.get(), TG_Varnik::tclpo_AddItems);
  ASSERT_EQ(scenes->SceneCount(), 6);
  EXPECT_EQ(scenes->SceneAt(5)->GraphicLayerID(), 11);
  EXPECT_EQ(scenes->SceneAt(5)->SceneType(), GLOT_DrawSymbol);
  // Neither kept a number of another layer while asking for its own.
  EXPECT_EQ(producer.LayersWhenAsked, (std::vector<std::int16_t>{0, 0}));
}

TEST_F(SitePlanScenesTest, OnlyAnObjectOfTheSceneObjectsOwnClassPastes) {
  auto scene = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
  scene->PrepareScene(GLOT_DrawLine);
  auto* line = static_cast<TGClass_Line*>(scene->SceneObject());
  auto pastedLine = TG_Varnik::CreateRoot<TGClass_Line>();
  pastedLine->SetColor(255);
  TTG_ClipboardInfo info;
  scene->GetClipboardInfo(TGClass_TextOut::StaticVarnikClass(), info);
  EXPECT_FALSE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  scene->GetClipboardInfo(TGClass_Line::StaticVarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  EXPECT_EQ(info.ClassChangeMsg, 203);
  EXPECT_EQ(info.ItemClassName, "Site plan scene");
  scene->ExecutePasteFromClipboard(pastedLine.get(), TG_Varnik::tclpo_AddItems);
  // Pasting as an added item must leave the line alone. The check also shows that the colour was
  // not 255 from the start, which the next paste relies on.
  EXPECT_NE(line->Color(), 255);
  scene->ExecutePasteFromClipboard(pastedLine.get(), TG_Varnik::tclpo_PasteClass);
  // The scene object is fetched again instead of using the earlier pointer, as a paste may put
  // another object in its place.
  EXPECT_EQ(static_cast<TGClass_Line*>(scene->SceneObject())->Color(), 255);
  // A scene without a scene object offers nothing; the list is not copyable.
  auto empty = TG_Varnik::CreateRoot<TGClass_SitePlanScene>();
  // The same info is passed to call after call, so an offer left over from the line scene above
  // would show up here as a wrong answer.
  empty->GetClipboardInfo(TGClass_Line::StaticVarnikClass(), info);
  EXPECT_FALSE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_PasteClass));
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  scenes->GetClipboardInfo(TGClass_SitePlanScenes::StaticVarnikClass(), info);
  EXPECT_FALSE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_CopyClass));
}

TEST_F(SitePlanScenesTest, TheSmallestStepCountOfFramesThatUseOne) {
  struct TFrame {
    // A step count is looked at only when this is set: in the third case the unused 1 is skipped
    // and 3 is the smallest.
    bool UseStepCount;
    std::int16_t StepCount;
  };
  struct TCase {
    std::vector<TFrame> Frames;
    // The result 0 has two sources: no frame uses a count, or one uses the count 0. Negative
    // counts are not raised to 0, so 4 and -2 give -2.
    std::int32_t Expected;
  };
  const std::vector<TCase> cases = {
      {{}, 0},
      {{{false, 5}}, 0},
      {{{true, 5}, {true, 3}, {false, 1}}, 3},
      {{{true, 4}, {true, 0}}, 0},
      {{{true, 4}, {true, -2}}, -2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Frames.size());
    auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
    // The default map frame is removed too, so the frames of the case are the only ones that can
    // count.
    scenes->FreeAll();
    // A frame without a grid, and scenes of other kinds, count for nothing.
    scenes->AddScene("bare frame", GLOT_DrawRectangle);
    scenes->AddScene("label", GLOT_DrawText);
    for (const TFrame& frame : c.Frames)
      SetFrameStepCount(*scenes->AddScene("frame", GLOT_DrawRectangle), frame.UseStepCount, frame.StepCount);
    EXPECT_EQ(scenes->MinGridStepCount(), c.Expected);
  }
}

// ---- The stream "Varnik20-PSCENE" ----

TEST_F(SitePlanScenesTest, AListWithEveryKindRoundTripsAsVersion18) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  // A scene without an object has to survive the stream as well. It comes back with type 0,
  // between the defaults and the coloured symbol.
  scenes->AddScene("none", GLOT_Null);
  TGClass_SitePlanScene* symbol = scenes->AddScene("coloured", GLOT_DrawSymbol);
  symbol->SetVisible(false);
  symbol->SetOffsetX(-30);
  symbol->SetGraphicLayerID(6);
  static_cast<TGClass_SitePlanSymbol*>(symbol->SceneObject())->ColorType()->SetColor(16711680);
  // Index 0 is the default map frame. Its step count lies deep inside the scene object, and
  // MinGridStepCount at the end reads it back from the loaded list.
  SetFrameStepCount(*scenes->SceneAt(0), true, 4);
  const std::string bytes = Saved(*scenes);
  EXPECT_NE(bytes.find("Varnik20-PSCENE"), std::string::npos);
  EXPECT_EQ(bytes[kMinorAt], 18);
  auto loaded = Loaded(bytes);
  // Saving the loaded list again and comparing the bytes covers all that the stream holds; the
  // checks after it show that the values also arrived in the right members.
  EXPECT_EQ(Saved(*loaded), bytes);
  EXPECT_EQ(TypesOf(*loaded), (std::vector<int>{21, 38, 25, 24, 0, 38}));
  const TGClass_SitePlanScene* read = loaded->SceneAt(5);
  EXPECT_FALSE(read->Visible());
  EXPECT_EQ(read->OffsetX(), -30);
  EXPECT_EQ(read->GraphicLayerID(), 6);
  EXPECT_EQ(static_cast<const TGClass_SitePlanSymbol*>(read->SceneObject())->ColorType()->Color(), 16711680);
  EXPECT_EQ(loaded->MinGridStepCount(), 4);
}

TEST_F(SitePlanScenesTest, TheVersionChoosesTheReader) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  const std::string current = Saved(*scenes);
  ExpectTheVersionChoosesTheReader<TGClass_SitePlanScenes>(current, 4);
  std::string other = current;
  // Both names have 15 characters, so the length of the stream and the places of the later values
  // stay as they were. Only the name itself can be the reason for the error.
  other.replace(other.find("Varnik20-PSCENE"), 15, "Varnik20-SSCENE");
  EXPECT_THROW(Loaded(other), EVarnikError);
}

// Version 0.16 holds its texts as 8-bit text (code page 1252); it is written back as 0.18.
TEST_F(SitePlanScenesTest, Version16ReadsWindows1252NamesAndIsWrittenAs18) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  scenes->FreeAll();
  // Scenes without scene objects: every text of the stream is then a name.
  scenes->AddScene(kAnsiSceneName1, GLOT_Null);
  scenes->AddScene(kAnsiSceneName2, GLOT_Null)->SetOffsetY(-7);
  std::string bytes = Saved(*scenes);
  // Changes the bytes in place. If that fails, the test stops here, since loading half-converted
  // bytes would say nothing about the reader.
  ASSERT_NO_FATAL_FAILURE(ToVersion16Names(bytes));
  auto loaded = Loaded(bytes);
  ASSERT_EQ(loaded->SceneCount(), 2);
  EXPECT_EQ(loaded->SceneAt(0)->SceneName(), kAnsiSceneName1);
  EXPECT_EQ(loaded->SceneAt(1)->SceneName(), kAnsiSceneName2);
  EXPECT_EQ(loaded->SceneAt(1)->OffsetY(), -7);
  const std::string rewritten = Saved(*loaded);
  EXPECT_EQ(rewritten[kMinorAt], 18);
  // The list read from the older form and the one it was made from give the same bytes, so the
  // change of text encoding lost nothing, the offset of -7 included.
  EXPECT_EQ(rewritten, Saved(*scenes));
}

}  // namespace
}  // namespace varnik
