// Whole legacy graphic files across the families: layouts and layout lists of several versions
// with their elements, graphics embedded as pictures (their own version, bounded nesting), scene
// files read by their own version through the scene loaders, and a palette read after a graphic.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicSlots.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "legacy/graphics/LegacyElements.h"
#include "legacy/graphics/LegacyGraphicConversion.h"
#include "legacy/graphics/LegacyGraphics.h"
#include "legacy/graphics/LegacyScenes.h"
#include "legacy/graphics/LegacyUserPalettes.h"
#include "legacy/tests/support/LegacyGraphicStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "legacy/tests/support/LegacySignStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// The current classes registered too: the loaders of graphics, layout lists and scenes make them.
class LegacyGraphicFilesTest : public TDrawingTest {
 protected:
  LegacyGraphicFilesTest() : TDrawingTest("legacy-graphic-files") { RegisterLegacyObjectTestClasses(); }

  // The file's one object through the legacy file reader, with the header checked against the
  // identifier.
  template <typename T>
  std::unique_ptr<T> ReadFile(std::string_view identifier, std::string_view name, const std::string& bytes) {
    WriteBytes(name, bytes);
    std::unique_ptr<TSObject> object =
        LoadLegacyStreamObjectFromFile(*FindStreamIdentifier(identifier), PathOf(name), kMsgBadBlockReplaceFile);
    auto* typed = dynamic_cast<T*>(object.get());
    EXPECT_NE(typed, nullptr);
    if (typed == nullptr) return nullptr;
    object.release();
    return std::unique_ptr<T>(typed);
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// A member beyond 16 bits shows which width a graphic read its fields in.
TTestElement WideElement(std::uint8_t minor) {
  TTestElement e;
  e.XPos = minor > 9 ? 70000 : 7000;
  return e;
}

std::string Wrapped(std::uint16_t wrapperCode, std::uint8_t minor, const std::string& member) {
  return Built([&](TLegacyStreamWriter& w) { Group(w, minor, {member}, wrapperCode); });
}

// A layout of the minor: a rectangle, a line and a text, each in its wrapper.
std::string LayoutFile(std::uint8_t minor, std::string_view name = "Layout") {
  TTestGraphic g;
  g.Identifier = "Varnik20-CADSHB";
  g.Minor = minor;
  g.LongName = std::string(name);
  g.Elements = {Wrapped(3032, minor, Built([&](TLegacyStreamWriter& w) { Rectangle(w, minor, WideElement(minor)); })),
                Wrapped(3035, minor, Built([&](TLegacyStreamWriter& w) { Line(w, minor); })),
                Wrapped(3037, minor, Built([&](TLegacyStreamWriter& w) { Text(w, minor, {}, "Legend"); }))};
  g.GraphLayer = SortedCollectionOf(kLayersCode, {LayerObject(1, "A"), LayerObject(2, "b")});
  g.PrjSystem = PrjSystemObject(minor);
  g.SchnittParams = SectionObject(0, minor);
  g.PlanParams = PlanObject(0, minor);
  return GraphicObject(g);
}

template <typename T>
const T* OnlyMember(const TSObject* wrapper) {
  const auto* group = dynamic_cast<const TVLO_EGroup*>(wrapper);
  if (group == nullptr) return nullptr;
  const auto members = LegacyItems<T>(group->TheObjects);
  return members.size() == 1 ? members[0] : nullptr;
}

TEST_F(LegacyGraphicFilesTest, LayoutFilesOfSeveralVersionsReadWithTheirElements) {
  for (const std::uint8_t minor : {9, 12, 15}) {
    SCOPED_TRACE(static_cast<int>(minor));
    const auto layout = ReadFile<TGL_Coll>("Varnik20-CADSHB", "PAGE.VLO", LayoutFile(minor));
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->Count(), 3);
    const auto* rectangle = OnlyMember<TVLO_ERectangle>(layout->At(0));
    ASSERT_NE(rectangle, nullptr);
    EXPECT_EQ(rectangle->XPos, WideElement(minor).XPos);
    EXPECT_EQ(rectangle->XWide, 120);
    ASSERT_NE(OnlyMember<TVLO_ELine>(layout->At(1)), nullptr);
    const auto* text = OnlyMember<TVLO_EText>(layout->At(2));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextParam.TheText, "Legend");
    EXPECT_EQ(layout->LongName, "Layout");
    EXPECT_EQ(layout->GraphLayer->Count(), 2);
    EXPECT_EQ(layout->SchnittParams->CalcNNVar, minor > 10 ? "NN+1" : "");
  }
}

TEST_F(LegacyGraphicFilesTest, LayoutListFilesReadEveryLayoutByItsOwnVersion) {
  for (const std::uint8_t minor : {12, 13}) {
    SCOPED_TRACE(static_cast<int>(minor));
    const std::string bytes = LayoutListObject(minor, {LayoutFile(9, "Old page"), LayoutFile(15, "New page")},
                                               {LayoutGroupObject(kLayoutGroupCode, "All", {1, 2})});
    const auto list = ReadFile<TGL_LayoutList>("Varnik20-LAYLST", "PAGES.VLL", bytes);
    ASSERT_NE(list, nullptr);
    const auto layouts = LegacyItems<TGL_Coll>(list->LayoutList);
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts[0]->LongName, "Old page");
    EXPECT_EQ(OnlyMember<TVLO_ERectangle>(layouts[0]->At(0))->XPos, 7000);
    EXPECT_EQ(OnlyMember<TVLO_ERectangle>(layouts[1]->At(0))->XPos, 70000);
    EXPECT_EQ(list->LayoutGroups->Count(), minor > 12 ? 1 : 0);
  }
}

// The loaders read the legacy object whole and hand it to its conversion: the graphic through the
// converter the server registers (the neutral one refuses it with 3208 naming its class), the
// layout list through its own object.
TEST_F(LegacyGraphicFilesTest, GraphicAndLayoutListLoadersReadTheLegacyObjectAndConvertIt) {
  const std::string layout = LayoutFile(15);
  TVarnikStream neutralStream(std::vector<std::uint8_t>(layout.begin(), layout.end()));
  const TRaisedVarnikError neutral =
      ExpectVarnikError([&] { TG_Varnik::CreateRoot<TGClass_Graphic>()->LoadVarnikClassFromStream(neutralStream); });
  EXPECT_EQ(neutral.ID, kMsgClassNotFound);
  EXPECT_NE(neutral.Lines.find(GetResourceTextFmt(kMsgClassNotFound, {"3000"})), std::string::npos) << neutral.Lines;

  std::unique_ptr<ILegacyGraphicConverter> old = RegisterLegacyGraphicConverter(std::make_unique<TLegacyGraphicConverter>());
  TVarnikStream graphicStream(std::vector<std::uint8_t>(layout.begin(), layout.end()));
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->LoadVarnikClassFromStream(graphicStream);
  RegisterLegacyGraphicConverter(std::move(old));
  EXPECT_EQ(graphic->Description(), "Layout");
  EXPECT_EQ(graphic->GraphicLayers()->Layers()->Count(), 2);

  const std::string list = LayoutListObject(13, {LayoutFile(12)});
  TVarnikStream listStream(std::vector<std::uint8_t>(list.begin(), list.end()));
  auto layoutList = TG_Varnik::CreateRoot<TGClass_LayoutList>();
  layoutList->LoadVarnikClassFromStream(listStream);
  ASSERT_EQ(layoutList->LayoutCount(), 1);
  EXPECT_EQ(layoutList->LayoutAt(0)->Description(), "Layout");
}

// ---- embedded graphics ----

// A picture element whose body is a whole graphic, in its wrapper.
std::string EmbeddedGraphicPicture(std::uint8_t minor, const std::string& graphic) {
  return Wrapped(3038, minor, Built([&](TLegacyStreamWriter& w) {
                   BaseRectangle(w.Code(3019), minor, {});
                   WritePicture(w, 3, graphic);
                 }));
}

// A graphic of the minor holding, as its first element, a graphic embedded depth levels deep.
std::string NestedGraphic(std::uint8_t minor, int depth) {
  std::vector<std::string> elements;
  if (depth > 0) elements.push_back(EmbeddedGraphicPicture(minor, NestedGraphic(minor, depth - 1)));
  elements.push_back(Wrapped(3032, minor, Built([&](TLegacyStreamWriter& w) { Rectangle(w, minor, WideElement(minor)); })));
  return SmallGraphic(minor, elements);
}

const TGL_Coll* EmbeddedGraphic(const TGL_Coll& graphic) {
  const auto* picture = OnlyMember<TVLO_EPicture>(graphic.At(0));
  return picture ? dynamic_cast<const TGL_Coll*>(picture->PictParam.AnVarnik.get()) : nullptr;
}

// The enclosing graphic reads on by its own version after an embedded one of another version.
TEST_F(LegacyGraphicFilesTest, AfterAnEmbeddedGraphicTheOuterOneReadsByItsOwnVersion) {
  const std::string inner = NestedGraphic(15, 0);
  const std::string outer =
      SmallGraphic(9, {EmbeddedGraphicPicture(9, inner),
                       Wrapped(3032, 9, Built([](TLegacyStreamWriter& w) { Rectangle(w, 9, WideElement(9)); }))});
  TLegacyTestReader legacy;
  const auto graphic = legacy.Read<TGL_Coll>(outer);
  ASSERT_NE(graphic, nullptr);
  const TGL_Coll* embedded = EmbeddedGraphic(*graphic);
  ASSERT_NE(embedded, nullptr);
  EXPECT_TRUE(embedded->IsInserted);
  EXPECT_FALSE(graphic->IsInserted);
  EXPECT_EQ(OnlyMember<TVLO_ERectangle>(embedded->At(0))->XPos, 70000);
  EXPECT_EQ(OnlyMember<TVLO_ERectangle>(graphic->At(1))->XPos, 7000) << "the next element in 16-bit fields";
  EXPECT_EQ(graphic->PrjSystem->PrjParams.PapY, -200);
  EXPECT_EQ(LegacyGraphicMinor(legacy.Reader()), 9);
}

TEST_F(LegacyGraphicFilesTest, EightEmbeddedLevelsReadAndANinthFailsAsABadBlock) {
  TLegacyTestReader legacy;
  const auto graphic = legacy.Read<TGL_Coll>(NestedGraphic(18, kLegacyGraphicMaxDepth));
  ASSERT_NE(graphic, nullptr);
  const TGL_Coll* level = graphic.get();
  for (int i = 0; i < kLegacyGraphicMaxDepth; ++i) {
    level = EmbeddedGraphic(*level);
    ASSERT_NE(level, nullptr) << i;
  }
  EXPECT_EQ(legacy.Reader().LegacyGraphicDepth, 0);

  const std::string tooDeep = NestedGraphic(18, kLegacyGraphicMaxDepth + 1);
  TVarnikStream stream(std::vector<std::uint8_t>(tooDeep.begin(), tooDeep.end()));
  TSReader reader(stream);
  reader.StreamStringMode = 0;
  EXPECT_EQ(ExpectVarnikError([&] { reader.Get(); }).ID, kMsgBadBlock);
  EXPECT_EQ(reader.LegacyGraphicDepth, 0);
}

// ---- scene files ----

// The scene loaders read the whole legacy list by the file's own version and convert it; a read
// by the wrong version would fail inside the list. Kind 3 has no section counterpart (dropped);
// a site-plan scene of any kind is kept.
TEST_F(LegacyGraphicFilesTest, SceneFilesReadByTheirOwnVersionAndConvert) {
  for (const std::uint8_t minor : {4, 15}) {
    SCOPED_TRACE(static_cast<int>(minor));
    const std::string sections = SceneListObject(kSectionScenesCode, kLegacySectionSceneIdentifier, 0, minor,
                                                 {SectionSceneObject(minor, minor, "S1"), SectionSceneObject(minor, minor, "S2")});
    const std::string plans = SceneListObject(kPlanScenesCode, kLegacySitePlanSceneIdentifier, 0, minor,
                                              {SitePlanSceneObject(minor, "P1")});
    for (const auto& [bytes, load] :
         {std::pair<std::string, std::function<std::int32_t(TVarnikStream&)>>{
              sections,
              [](TVarnikStream& S) {
                const auto scenes = TG_Varnik::CreateRoot<TGClass_SectionScenes>();
                scenes->LoadVarnikClassFromStream(S);
                return scenes->SceneCount();
              }},
          std::pair<std::string, std::function<std::int32_t(TVarnikStream&)>>{
              plans, [](TVarnikStream& S) {
                const auto scenes = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
                scenes->LoadVarnikClassFromStream(S);
                return scenes->SceneCount();
              }}}) {
      TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      EXPECT_EQ(load(stream), bytes == sections ? 0 : 1);

      // The same bytes read as the loader does, with the flag raised: nothing left over.
      TVarnikStream again(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
      TSReader reader(again);
      reader.StreamStringMode = 0;
      reader.LegacySceneVersion = true;
      EXPECT_NE(reader.Get(), nullptr);
      EXPECT_EQ(reader.Remaining(), 0);
    }
  }
}

// ---- a palette after a graphic ----

// A palette file has no graphic header: read on the reader a graphic of minor 2 left, its fills
// keep their stored Transparent (that graphic's own fills would have dropped it).
TEST_F(LegacyGraphicFilesTest, APaletteReadAfterAnOldGraphicKeepsItsFillsTransparent) {
  TTestGraphic g;
  g.Minor = 2;
  g.Elements = {Wrapped(3032, 2, Built([](TLegacyStreamWriter& w) { Rectangle(w, 2); }))};
  g.SchnittParams = SectionObject(0, 2);
  TLegacyStreamWriter palettes = LegacyUserPalettesFile();
  LegacyUserPaletteList(palettes, 1);
  LegacyUserPalette(palettes, kLegacyUsrFillPalCode, "FILLS", "Fills", 0, 1).Code(kLegacyUsrFillEntryCode).String("Clear");
  TGLBT_BaseFillParam fill;
  fill.FillSign.Transparent = true;
  WriteBaseFill(palettes, fill).Null().Null().Null();
  const std::string bytes = GraphicObject(g) + palettes.Take();

  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader reader(stream);
  reader.StreamStringMode = 0;
  const std::unique_ptr<TSObject> graphic = reader.Get();
  ASSERT_NE(dynamic_cast<TGL_Coll*>(graphic.get()), nullptr);
  EXPECT_EQ(LegacyGraphicMinor(reader), 2);
  const std::unique_ptr<TSObject> object = reader.Get();
  EXPECT_EQ(reader.Remaining(), 0);
  const auto* userPalettes = dynamic_cast<const TPALO_UserPals*>(object.get());
  ASSERT_NE(userPalettes, nullptr);
  ASSERT_NE(userPalettes->GetFillPal(0), nullptr);
  const auto entries = LegacyItems<TPALO_UsrFillEntry>(userPalettes->GetFillPal(0)->Signaturen);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_TRUE(entries[0]->FillParam.FillSign.Transparent);
}

}  // namespace
}  // namespace varnik
