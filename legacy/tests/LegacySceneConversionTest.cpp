// The conversion of older user palettes, sections, site plans and their scenes: the palette's
// first palette of each kind with untitled entries, scale parameters, project lists, scene IDs
// and scene kinds, sorted site-plan objects, frame and symbol tables; and version-1 palettes and
// scene files through their loaders, saved and reloaded unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/util/Messages.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/sections/SectionScenes.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "drawings/siteplans/SitePlanObjects.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/styles/TextBundle.h"
#include "legacy/charts/LegacyProjectParams.h"
#include "legacy/graphics/LegacySceneConversion.h"
#include "legacy/graphics/LegacyScenes.h"
#include "legacy/graphics/LegacyUserPalettes.h"
#include "legacy/tests/support/LegacyGraphicStreams.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "legacy/tests/support/LegacySignStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// Every test starts with the legacy object classes registered, because the legacy readers look
// each object up by its class code. The two helpers below carry the round-trip checks, so a test
// gets them simply by calling one, even when it drops the returned object.
class LegacySceneConversionTest : public TDrawingTest {
 protected:
  LegacySceneConversionTest() : TDrawingTest("legacy-scene-conversion") { RegisterLegacyObjectTestClasses(); }

  // Loaded from the bytes, then saved, reloaded and saved again: both saves alike.
  template <typename T>
  std::unique_ptr<T> LoadedAndReloaded(const std::string& bytes) {
    // The writers hand out bytes in a std::string. The range constructor turns each char into an
    // unsigned byte, so values from 0x80 up keep their bit pattern.
    TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    auto loaded = TG_Varnik::CreateRoot<T>();
    loaded->LoadVarnikClassFromStream(stream);
    // Only the object read back from the new save is returned, so what a caller checks has
    // survived conversion, saving and loading, not conversion alone.
    return SavedAndReloaded(*loaded);
  }

  // Compares two saves instead of two objects: a field that is written but read back wrongly shows
  // up as a byte difference without a comparison for each class. A field that is not written at
  // all stays unnoticed here and needs its own check on the returned object.
  template <typename T>
  std::unique_ptr<T> SavedAndReloaded(T& object) {
    const std::vector<std::uint8_t> saved = Saved(object);
    TVarnikStream again(saved);
    auto reloaded = TG_Varnik::CreateRoot<T>();
    reloaded->LoadVarnikClassFromStream(again);
    const std::vector<std::uint8_t> resaved = Saved(*reloaded);
    // Needed beside the mismatch below. If the second save only had extra bytes at its end, the
    // mismatch would stop at saved.end() and report no difference.
    EXPECT_EQ(resaved.size(), saved.size());
    const auto diff = std::mismatch(saved.begin(), saved.end(), resaved.begin(), resaved.end());
    // The offset counts from 0. If the second save is a shortened copy of the first, it equals the
    // length of the second save.
    EXPECT_TRUE(diff.first == saved.end()) << "the saves differ from byte " << (diff.first - saved.begin());
    return reloaded;
  }

  // Held as a member so that the English table covers the whole test body. The palette test nests
  // a guard of its own over it to switch the language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// ---- user palettes ----

// Two fill palettes (the first with a transparent and an opaque fill), no line palettes, one
// font palette, an empty list of symbol palettes.
std::string SamplePaletteFile() {
  TLegacyStreamWriter w = LegacyUserPalettesFile();
  // The number is the count of palettes that follow in this list, as the last argument of
  // LegacyUserPalette is its count of entries. Both must match what is written next, or the reader
  // takes later bytes for the wrong thing.
  LegacyUserPaletteList(w, 2);
  LegacyUserPalette(w, kLegacyUsrFillPalCode, "FILLS", "Fills", 0, 2);
  TGLBT_BaseFillParam clear;
  clear.FillSign.Transparent = true;
  WriteBaseFill(w.Code(kLegacyUsrFillEntryCode).String("Clear"), clear);
  TGLBT_BaseFillParam red;
  // Red lies in the lowest byte of a color, so 0x0000FF is red and the font's 0x00FF00 below is
  // green.
  red.FillSign.SignColor = 0x0000FF;
  WriteBaseFill(w.Code(kLegacyUsrFillEntryCode).String("Red"), red);
  LegacyUserPalette(w, kLegacyUsrFillPalCode, "MORE", "More fills", 0, 1);
  WriteBaseFill(w.Code(kLegacyUsrFillEntryCode).String("Other"), {});
  // The lists come in the order fills, lines, fonts, symbols. A null object stands in the place of
  // the line list, while the symbol list at the end is present with a count of 0. The conversion
  // must treat both forms alike.
  w.Null();
  LegacyUserPaletteList(w, 1);
  LegacyUserPalette(w, kLegacyUsrFontPalCode, "FONTS", "Fonts", 0, 1);
  TGLBT_TextParam text;
  text.TheFont.lfFaceName = "Courier";
  text.TextCol = 0x00FF00;
  // Unlike the fill entries, a font entry is written without a name string.
  WriteTextParam(w.Code(kLegacyUsrFontEntryCode), text);
  LegacyUserPaletteList(w, 0);
  return w.Take();
}

// The number of entries in each of the four palettes inside one user palette, in the order in
// which CountsOf fills them.
struct TPaletteCounts {
  std::int32_t Signs, Lines, Fonts, Symbols;
};

// All four inner palettes must exist, since each pointer is dereferenced directly. The conversion
// provides one even for a kind the older file lacks.
TPaletteCounts CountsOf(const TGClass_UserPalette& palette) {
  return {palette.SignPalette()->Count(), palette.LinePalette()->Count(), palette.FontPalette()->Count(),
          palette.SymbolPalette()->Count()};
}

// The cast is unchecked, so each item of the palette must be a TNamedStyleEntry.
std::vector<std::string> EntryNames(const TG_Varnik& palette) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < palette.Count(); ++i)
    names.push_back(static_cast<const TNamedStyleEntry*>(palette.CollectionItemClass(i))->EntryName());
  return names;
}

TEST_F(LegacySceneConversionTest, APaletteTakesTheFirstPaletteOfEachKindWithUntitledEntriesInTheCurrentLanguage) {
  // The whole path from bytes to converted palette runs once per language, with a fresh reader and
  // palette each time, so nothing from the English pass can reach the German one.
  for (const auto& [language, untitled] : {std::pair{gstr_english, "untitled"}, std::pair{gstr_german, "unbenannt"}}) {
    SCOPED_TRACE(untitled);
    // Must be alive while ConvertLegacyObject runs, since the names of the entries come from the
    // message table in force at that moment.
    TMessageTableGuard messages{TMessageSource::DataFile, language};
    TLegacyTestReader legacy;
    const auto older = legacy.Read<TPALO_UserPals>(SamplePaletteFile());
    ASSERT_NE(older, nullptr);
    auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
    palette->ConvertLegacyObject(*older);
    EXPECT_EQ(palette->PaletteName(), "USER");
    const TPaletteCounts counts = CountsOf(*palette);
    EXPECT_EQ(counts.Signs, 2) << "the second fill palette is dropped";
    EXPECT_EQ(counts.Lines, 1) << "a kind without palettes still holds one entry";
    EXPECT_EQ(counts.Fonts, 1);
    EXPECT_EQ(counts.Symbols, 1) << "an empty list of palettes still gives one entry";
    // The file names these fills "Clear" and "Red", and neither name is carried over. Two equal
    // untitled names are therefore the right result, not a duplicate to be removed.
    EXPECT_EQ(EntryNames(*palette->SignPalette()), (std::vector<std::string>{untitled, untitled}));
    EXPECT_EQ(EntryNames(*palette->LinePalette()), (std::vector<std::string>{untitled}));
    EXPECT_EQ(EntryNames(*palette->FontPalette()), (std::vector<std::string>{untitled}));
    const auto* font = static_cast<const TGClass_NamedFont*>(palette->FontPalette()->CollectionItemClass(0));
    // The font inside the entry is checked by its dynamic type, so an entry that still held some
    // other font class would give null and stop at the assertion.
    const auto* current = dynamic_cast<const TGClass_Font*>(font->Font());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->FontName(), "Courier");
    EXPECT_EQ(current->FontColor(), 0x00FF00);
  }
}

// A palette file holds no graphic header: read on a reader a graphic of minor 2 left, its
// converted fills keep their stored Transparent.
TEST_F(LegacySceneConversionTest, APaletteReadAfterAnOldGraphicConvertsWithItsFillsTransparent) {
  TTestGraphic g;
  g.Minor = 2;
  g.SchnittParams = SectionObject(0, 2);
  // Two top-level objects back to back in one stream. Reading them with separate readers would
  // defeat the test, because the state left by the graphic lives in the reader.
  const std::string bytes = GraphicObject(g) + SamplePaletteFile();
  TVarnikStream stream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  TSReader reader(stream);
  reader.StreamStringMode = 0;
  // The graphic has to be read first, both to move the stream on to the palette and to leave its
  // minor version 2 in the reader.
  ASSERT_NE(reader.Get(), nullptr);
  const std::unique_ptr<TSObject> older = reader.Get();
  ASSERT_NE(older, nullptr);
  auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  palette->ConvertLegacyObject(*older);
  // Gives null when the entry's sign is of another class. Both signs are asserted before use, so
  // the color checks below never go through a null pointer.
  const auto signAt = [&](std::int32_t i) {
    const auto* entry = static_cast<const TGClass_NamedGraphicSign*>(palette->SignPalette()->CollectionItemClass(i));
    return dynamic_cast<const TGClass_GraphicSign*>(entry->GraphicSign());
  };
  ASSERT_NE(signAt(0), nullptr);
  ASSERT_NE(signAt(1), nullptr);
  // The expected values follow the stored fills: the first is written transparent, the second
  // opaque with color 0x0000FF. Testing both shows that the flag is read for each fill and not
  // forced to one value.
  EXPECT_TRUE(signAt(0)->Colors()->Transparent());
  EXPECT_FALSE(signAt(1)->Colors()->Transparent());
  EXPECT_EQ(signAt(1)->Colors()->SignColor(), 0x0000FF);
}

TEST_F(LegacySceneConversionTest, AVersionOnePaletteFileLoadsConvertedAndReloadsUnchanged) {
  // No legacy reader appears here: the current class is handed the old bytes directly and has to
  // recognize and convert them in its own loader.
  const auto palette = LoadedAndReloaded<TGClass_UserPalette>(SamplePaletteFile());
  EXPECT_EQ(palette->PaletteName(), "USER");
  const TPaletteCounts counts = CountsOf(*palette);
  EXPECT_EQ(counts.Signs, 2);
  EXPECT_EQ(counts.Lines, 1);
}

// The core start's registry loads an older palette converted; a damaged one is skipped.
TEST_F(LegacySceneConversionTest, TheRegistryLoadsAnOlderPaletteConvertedAndSkipsADamagedOne) {
  const std::string bytes = SamplePaletteFile();
  // Half of the same bytes, so the file begins like a valid palette and breaks off inside. A.PAL
  // and B.PAL lie in the same folder, and a count of 1 shows that the damaged file neither adds an
  // entry nor stops the other from loading.
  WriteBytes("A.PAL", bytes.substr(0, bytes.size() / 2));
  WriteBytes("B.PAL", bytes);
  TGRF_UserPalettesREG registry;
  registry.LoadPalettes(PathOf(""), "");
  ASSERT_EQ(registry.Count(), 1);
  EXPECT_EQ(registry.Palette(0)->PaletteName(), "USER");
  EXPECT_EQ(registry.Palette(0)->SignPalette()->Count(), 2);
}

// ---- scale parameters and project lists ----

TEST_F(LegacySceneConversionTest, ScaleParametersTakeScaleRangeAndSwitchesAndResetTheRest) {
  TGLPG_ScaleP legacy;
  legacy.BSVerScale = 500;
  // Differs from BSVerScale, so the expected 500 shows which of the two stored scales is taken.
  // The 77 must not turn up in the result.
  legacy.BSOVerScale = 77;
  legacy.BSDrawVon = 1.5;
  legacy.BSDrawBis = 20.25;
  legacy.BSDrawAuto = false;
  legacy.BSAutoScale = false;
  legacy.BSPageScale = true;
  auto scale = TG_Varnik::CreateRoot<TGClass_ScaleParams>();
  // The target starts with values the older parameters have no source for. The conversion must
  // clear them: the field goes from "DEPTH" to empty, the break distance from 12 to 0, and both
  // break switches to false.
  scale->SetScaleField("DEPTH");
  scale->SetUserBreak(true);
  scale->SetUserBreakBy(12);
  scale->SetAutoBreak(true);
  // The switches go over one to one: BSAutoScale to AutoScale, BSPageScale to FitToPage and
  // BSDrawAuto to AutoRange.
  ConvertLegacyScaleParams(legacy, *scale);
  EXPECT_EQ(scale->Scale(), 500u);
  EXPECT_FALSE(scale->AutoScale());
  EXPECT_TRUE(scale->FitToPage());
  EXPECT_EQ(scale->RangeFrom(), 1.5);
  EXPECT_EQ(scale->RangeTo(), 20.25);
  EXPECT_FALSE(scale->AutoRange());
  EXPECT_EQ(scale->ScaleField(), "");
  EXPECT_FALSE(scale->UserBreak());
  EXPECT_EQ(scale->UserBreakBy(), 0);
  EXPECT_FALSE(scale->AutoBreak());
}

// Only ID and name vary between the projects. Options 5 and database "DB" are the same in each, so
// the test can check them with constants.
std::unique_ptr<TPJO_BasicPrjParam> LegacyProject(const std::string& id, const std::string& name) {
  auto project = std::make_unique<TPJO_BasicPrjParam>();
  project->PrjId = id;
  project->PrjName = name;
  project->PrjOpt = 5;
  project->DBIdent = "DB";
  return project;
}

TEST_F(LegacySceneConversionTest, AProjectListAppendsEveryEntryInOrderRepeatsIncluded) {
  TColl list;
  list.Insert(LegacyProject("P1", "First"));
  list.Insert(LegacyProject("P2", "Second"));
  list.Insert(LegacyProject("P1", "Again"));
  auto projects = TG_Varnik::CreateRoot<TGClass_ProjectList>();
  ConvertLegacyProjectList(&list, *projects);
  // A null list is a legal input and adds nothing. It comes after the real list, so the count of 3
  // also proves that it does not clear what is already there.
  ConvertLegacyProjectList(nullptr, *projects);
  ASSERT_EQ(projects->Count(), 3);
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < projects->Count(); ++i) {
    const auto* params = dynamic_cast<const TGClass_ProjectParams*>(projects->CollectionItemClass(i));
    ASSERT_NE(params, nullptr);
    // ID, name and database are joined into one string, so a single comparison covers the fields,
    // the order and the repeated "P1", which must stay as two entries.
    names.push_back(params->PrjID() + " " + params->PrjName() + " " + params->PrjDatabaseName());
    EXPECT_EQ(params->PrjOptions(), 5u);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"P1 First DB", "P2 Second DB", "P1 Again DB"}));
}

// ---- sections ----

std::unique_ptr<TVLO_PSBrg> LegacySectionObject(double x, const std::vector<int>& scenes, std::uint8_t posArt) {
  // Each coordinate gets a different number, so a conversion that swaps two of them is caught by
  // the value alone.
  auto object = std::make_unique<TVLO_PSBrg>();
  object->PrjID = "P1";
  object->LocID = 4;
  object->XCoord = x;
  object->YCoord = 2;
  object->XCoordKorr = 3;
  object->YCoordKorr = 4;
  object->VIXCoord = 5;
  object->VIYCoord = 6;
  object->Abschnitt = 2;
  // The name is built from x without its fraction, so 30 gives "B30". It identifies the object
  // after the conversion.
  object->ShortName = "B" + std::to_string(static_cast<int>(x));
  object->ZBeg = 1;
  object->ZEnd = 12.5;
  object->PosArt = posArt;
  // Scene IDs count from 1 and the marks from 0: scene 3 sets ScUse[2] and scene 50 sets
  // ScUse[49]. An ID of 0 would index before the first mark.
  for (const int n : scenes) object->ScUse[n - 1] = 1;
  return object;
}

// The text is set whatever the kind, though only a scene that becomes a text scene uses it. The
// kind and the name are all that differs between two scenes built here.
std::unique_ptr<TVLO_SScene> LegacySectionScene(std::uint8_t type, const std::string& name) {
  auto scene = std::make_unique<TVLO_SScene>();
  scene->ScType = type;
  scene->ScName = name;
  scene->UsrWide = 40;
  scene->OffX = -5;
  scene->OffY = 6;
  scene->VTextP.TheText = "Scene text";
  return scene;
}

TEST_F(LegacySceneConversionTest, SectionObjectsTakeTheirFieldsPositionTypeAndMarkedSceneIDs) {
  TVLO_Schnitt legacy;
  legacy.BrgList = std::make_unique<TVLO_SchnittBrg>();
  legacy.BrgList->Insert(LegacySectionObject(30, {3, 50}, 1));
  legacy.BrgList->Insert(LegacySectionObject(20, {}, 2));
  legacy.BrgList->Insert(LegacySectionObject(10, {1}, 7));
  // Contrast with the next test: 9 is kept and selects chm_Meridian9, while 7 has no coordinate
  // mode and leaves the meridian at 0.
  legacy.Meridian = 7;
  auto section = TG_Varnik::CreateRoot<TGClass_Section>();
  // Puts an object in the section beforehand, so the count of 3 below proves that the conversion
  // replaces the objects and does not append to them.
  section->SectionObjects()->AddObject();  // freed by the conversion
  ConvertLegacySection(legacy, *section);
  const TGClass_SectionObjects& objects = *section->SectionObjects();
  ASSERT_EQ(objects.ObjectCount(), 3);
  // Position kinds 1 and 2 become direct and projection, and the unknown 7 falls back to none. The
  // marks turn into an ID list in rising order, which is empty when nothing is marked.
  const struct {
    std::string ShortName;
    TSectionPositionType Position;
    std::string SceneIDs;
  } expected[] = {{"B30", spt_direct, "3,50"}, {"B20", spt_projection, ""}, {"B10", spt_none, "1"}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_SectionObject& object = *objects.ObjectAt(i);
    EXPECT_EQ(object.ShortName(), expected[i].ShortName) << i;
    EXPECT_EQ(object.GetPositionType(), expected[i].Position) << i;
    EXPECT_EQ(object.GetSceneIDs()->GetSeparatedIDs(U','), expected[i].SceneIDs) << i;
  }
  // The older names map as follows: XCoordKorr 3 to XCalcCoord, VIYCoord 6 to YIntersectCoord,
  // Abschnitt 2 to LineSection.
  const TGClass_SectionObject& first = *objects.ObjectAt(0);
  EXPECT_EQ(first.ProjectID(), "P1");
  EXPECT_EQ(first.LocationID(), 4);
  EXPECT_EQ(first.ZCoordE(), 12.5);
  EXPECT_EQ(first.XCalcCoord(), 3);
  EXPECT_EQ(first.YIntersectCoord(), 6);
  EXPECT_EQ(first.LineSection(), 2);
  EXPECT_EQ(section->SectionParams()->Meridian(), 0) << "a meridian without its coordinate mode is dropped";
}

TEST_F(LegacySceneConversionTest, ASectionTakesParametersLineAndTheScenesWithACurrentKind) {
  TVLO_Schnitt legacy;
  legacy.ScaleP.BSVerScale = 250;
  legacy.HorScale = 2.5;
  legacy.Meridian = 9;
  legacy.PosX = 300;
  legacy.PosY = -400;
  legacy.CutNN = true;
  legacy.CutNNValue = 120.25;
  legacy.CalcNNVar = "NN+1";
  // Only the layer switch is set. The page switch is checked as false further down, so the two
  // cannot be mixed up unnoticed.
  legacy.KonfLay = 1;
  legacy.SchnittL = std::make_unique<TColl>();
  for (const double x : {1.0, 2.0}) {
    auto point = std::make_unique<TVLO_SLinePoint>();
    point->RX = x;
    point->RY = -x;
    point->PrjID = "P1";
    point->LocID = 3;
    // The list takes ownership, so the point must be filled in completely before it is moved.
    legacy.SchnittL->Insert(std::move(point));
  }
  legacy.Scenen = std::make_unique<TVLO_SScenen>();
  legacy.Scenen->SceneList = std::make_unique<TColl>();
  // Every older kind with a counterpart, between two that have none.
  const std::uint8_t types[] = {21, 29, 30, 31, 32, 33, 34, 36, 40, 3};
  // The kind becomes part of the name, so a surviving scene can be traced back to its origin.
  // std::to_string promotes the byte to int and writes "29", not the character with that code.
  for (const std::uint8_t type : types) legacy.Scenen->SceneList->Insert(LegacySectionScene(type, "S" + std::to_string(type)));
  auto section = TG_Varnik::CreateRoot<TGClass_Section>();
  ConvertLegacySection(legacy, *section);

  const TGClass_SectionParams& params = *section->SectionParams();
  EXPECT_EQ(params.GetScaleParams()->Scale(), 250u);
  EXPECT_EQ(params.HorizontalScale(), 2.5);
  EXPECT_EQ(params.Meridian(), 9);
  EXPECT_EQ(params.GetCoordinateHandlingMode(), chm_Meridian9);
  EXPECT_EQ(params.XPosition(), 300);
  EXPECT_EQ(params.YPosition(), -400);
  EXPECT_TRUE(params.CutAbsolute());
  EXPECT_EQ(params.CutAbsoluteValue(), 120.25);
  EXPECT_EQ(params.CalculateAbsoluteVar(), "NN+1");
  EXPECT_TRUE(params.KonfigureLayers());
  EXPECT_FALSE(params.KonfigurePage());
  ASSERT_EQ(section->SectionPoints()->Count(), 2);

  const TGClass_SectionScenes& scenes = *section->SectionScenes();
  // Name and kind are checked together, so a scene that lands in the right place with another
  // scene's kind still fails.
  const struct {
    const char* Name;
    TGL_OType Kind;
  } expected[] = {{"S29", GLOT_DrawLog},     {"S30", GLOT_DrawWell},    {"S31", GLOT_DrawDepthScale},
                  {"S32", GLOT_DrawGWater},  {"S33", GLOT_DrawSamples}, {"S34", GLOT_DrawVarText},
                  {"S36", GLOT_DrawDataSequence}, {"S40", GLOT_DrawSymbolLog}};
  // Ten scenes go in and the first and last are dropped, so scene i comes from types[i + 1]. The
  // remaining ones keep their order.
  ASSERT_EQ(scenes.SceneCount(), 8) << "kinds 21 and 3 are dropped";
  for (std::int32_t i = 0; i < 8; ++i) {
    const TGClass_SectionScene& scene = *scenes.SceneAt(i);
    EXPECT_EQ(scene.SceneName(), expected[i].Name);
    EXPECT_EQ(scene.SceneObjectType(), expected[i].Kind) << expected[i].Name;
    EXPECT_EQ(scene.SceneObjectsType(), ssot_user);
    EXPECT_EQ(scene.UserWide(), 40);
    EXPECT_EQ(scene.OffsetX(), -5);
    EXPECT_EQ(scene.OffsetY(), 6) << "the legacy offsets win over the kind's presets";
  }
  // Index 5 is the scene of kind 34: the kinds before it are 29, 30, 31, 32 and 33, as 21 was
  // dropped.
  const auto* text = dynamic_cast<const TGClass_TextOut*>(scenes.SceneAt(5)->SceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), "Scene text");
  // The result is not needed. The call is made for the byte comparison inside it.
  SavedAndReloaded(*section);
}

TEST_F(LegacySceneConversionTest, AMissingSceneListLeavesTheScenesAsTheyAre) {
  auto scenes = TG_Varnik::CreateRoot<TGClass_SectionScenes>();
  scenes->CheckDefaultScenes();
  const std::int32_t count = scenes->SceneCount();
  // Without at least one default scene, an unchanged count would be 0 before and after, and would
  // not show that the null list leaves existing scenes alone.
  ASSERT_GT(count, 0);
  ConvertLegacySectionScenes(nullptr, *scenes);
  EXPECT_EQ(scenes->SceneCount(), count);
  auto plans = TG_Varnik::CreateRoot<TGClass_SitePlanScenes>();
  const std::int32_t planCount = plans->SceneCount();
  ConvertLegacySitePlanScenes(nullptr, *plans);
  EXPECT_EQ(plans->SceneCount(), planCount);
}

// ---- site plans ----

std::unique_ptr<TVLO_PScene> LegacyPlanScene(std::uint8_t type) {
  // One scene carries data for every kind at once, and the kind decides which part is used:
  // LPRahmP for the frame, VTextP for the text, AnstrichP for the line and LPSymP for the symbol.
  auto scene = std::make_unique<TVLO_PScene>();
  scene->ScType = type;
  scene->ScName = "P" + std::to_string(type);
  scene->UsrWide = 30;
  scene->OffX = 2;
  scene->OffY = -3;
  scene->VTextP.TheText = "Plan text";
  scene->AnstrichP.PenColor = 0x0000FF;
  scene->LPRahmP.RahmDraw = {1, 0, 0, 1};  // top, bottom, left, right
  // The first switch is the horizontal grid, the second the vertical one.
  scene->LPRahmP.GittDraw = {0, 1};
  scene->LPRahmP.GittStep = 100;
  // Two switches serve four sides: the first turns on the left and right texts together, the
  // second the top and bottom ones.
  scene->LPRahmP.TextDraw = {1, 0};
  scene->LPRahmP.TextKomma = 2;
  scene->LPSymP.SymbolP.SymbTab = "SYM";
  scene->LPSymP.SymbolP.SymbNr = 7;
  scene->LPSymP.SymbolP.SymbDraw.FillSign.SignColor = 0x00FF00;
  scene->LPSymP.SymbolP.BackMode = 0;
  // SymType, ColType and WidType state whether symbol, color and size come from the data. The
  // nonzero values 1 and 2 convert to true, 0 to false.
  scene->LPSymP.SymType = 1;
  scene->LPSymP.SymFld = "SYMF";
  scene->LPSymP.ColType = 0;
  scene->LPSymP.ColFld = "COLF";
  scene->LPSymP.WidType = 2;
  // The older symbol has one width. It fills both directions of the new size, so SizeX and SizeY
  // are each 12.
  scene->LPSymP.SWide = 12;
  scene->LPSymP.PenType = 0;
  return scene;
}

TEST_F(LegacySceneConversionTest, ASitePlanSortsItsObjectsAndConvertsEverySceneWithItsTable) {
  TVLO_Plan legacy;
  legacy.BrgList = std::make_unique<TVLO_LPBrgL>();
  // Inserted neither rising nor falling, so the expected order 30, 20, 10 can only come from
  // sorting.
  for (const double x : {10.0, 30.0, 20.0}) {
    auto object = std::make_unique<TVLO_LPBrg>();
    object->XCoord = x;
    object->ShortName = "O" + std::to_string(static_cast<int>(x));
    legacy.BrgList->Insert(std::move(object));
  }
  legacy.MapScale = 25000;
  // StepWide turns into RoundStep, RoundEcken into RoundMapLimits and DPBZAnWide into
  // CTPMaxTickLen.
  legacy.StepWide = 50;
  legacy.RoundEcken = 1;
  legacy.DPBZAnWide = 8;
  legacy.Scenen = std::make_unique<TVLO_PScenen>();
  legacy.Scenen->SceneList = std::make_unique<TColl>();
  // The last kind, 1, has no entry in the table of expected kinds below. A section would drop such
  // a scene, whereas a site plan keeps it, so five go in and five come out.
  for (const std::uint8_t type : {21, 34, 25, 38, 1}) legacy.Scenen->SceneList->Insert(LegacyPlanScene(type));
  auto plan = TG_Varnik::CreateRoot<TGClass_SitePlan>();
  ConvertLegacySitePlan(legacy, *plan);

  const TGClass_SitePlanObjects& objects = *plan->SitePlanObjects();
  ASSERT_EQ(objects.ObjectCount(), 3);
  std::vector<std::string> order;
  for (std::int32_t i = 0; i < 3; ++i) order.push_back(objects.ObjectAt(i)->ShortName());
  EXPECT_EQ(order, (std::vector<std::string>{"O30", "O20", "O10"}));
  const TGClass_SitePlanParams& params = *plan->SitePlanParams();
  EXPECT_EQ(params.MapScale(), 25000);
  EXPECT_EQ(params.RoundStep(), 50);
  EXPECT_TRUE(params.RoundMapLimits());
  EXPECT_EQ(params.CTPMaxTickLen(), 8);

  const TGClass_SitePlanScenes& scenes = *plan->SitePlanScenes();
  ASSERT_EQ(scenes.SceneCount(), 5) << "the default scenes are replaced, every kind kept";
  // Covers the first four scenes in the order of their legacy kinds 21, 34, 25 and 38. The fifth
  // is checked by its name only.
  const TGL_OType kinds[] = {GLOT_DrawRectangle, GLOT_DrawText, GLOT_DrawLine, GLOT_DrawSymbol};
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(scenes.SceneAt(i)->SceneType(), kinds[i]) << i;
    EXPECT_EQ(scenes.SceneAt(i)->UserWide(), 30);
    EXPECT_EQ(scenes.SceneAt(i)->OffsetY(), -3);
  }
  EXPECT_EQ(scenes.SceneAt(1)->SceneName(), "P34") << "kind 34 becomes the text scene";
  EXPECT_EQ(scenes.SceneAt(4)->SceneName(), "P1");

  const auto* frame = dynamic_cast<const TGClass_SitePlanFrame*>(scenes.SceneAt(0)->SceneObject());
  ASSERT_NE(frame, nullptr);
  // The values are read while the table is being built, so the frame has to be asserted before
  // this point. The item name identifies the failing switch in the loop's output.
  const struct {
    const char* Item;
    bool Value, Expected;
  } switches[] = {
      {"top border", frame->Borders()->DrawTopBorder(), true},
      {"bottom border", frame->Borders()->DrawBottomBorder(), false},
      {"left border", frame->Borders()->DrawLeftBorder(), false},
      {"right border", frame->Borders()->DrawRightBorder(), true},
      {"horizontal grid", frame->Grid()->DrawHorizontalGrid(), false},
      {"vertical grid", frame->Grid()->DrawVerticalGrid(), true},
      {"left text", frame->GridText()->LeftGridText(), true},
      {"right text", frame->GridText()->RightGridText(), true},
      {"top text", frame->GridText()->TopGridText(), false},
      {"bottom text", frame->GridText()->BottomGridText(), false},
  };
  for (const auto& s : switches) EXPECT_EQ(s.Value, s.Expected) << s.Item;
  EXPECT_EQ(frame->Grid()->GridStep(), 100);
  EXPECT_EQ(frame->GridText()->TextDecimals(), 2);

  const auto* text = dynamic_cast<const TGClass_TextOut*>(scenes.SceneAt(1)->SceneObject());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->TextParams()->Text(), "Plan text");
  const auto* line = dynamic_cast<const TGClass_Line*>(scenes.SceneAt(2)->SceneObject());
  ASSERT_NE(line, nullptr);
  // The color comes from the scene's AnstrichP.PenColor.
  EXPECT_EQ(line->Color(), 0x0000FF);

  const auto* symbol = dynamic_cast<const TGClass_SitePlanSymbol*>(scenes.SceneAt(3)->SceneObject());
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->SymbolType()->SymbTab(), "SYM");
  EXPECT_EQ(symbol->SymbolType()->Index(), 7);
  EXPECT_TRUE(symbol->SymbolType()->ReadFromData());
  EXPECT_EQ(symbol->SymbolType()->DataSource(), "SYMF");
  // The fixed color is taken from the fill of the older symbol. The field name "COLF" is kept as
  // well, even though reading the color from the data is off.
  EXPECT_EQ(symbol->ColorType()->Color(), 0x00FF00);
  EXPECT_FALSE(symbol->ColorType()->ReadFromData());
  EXPECT_EQ(symbol->ColorType()->DataSource(), "COLF");
  EXPECT_TRUE(symbol->ColorType()->Transparent());
  EXPECT_EQ(symbol->SizeType()->SizeX(), 12);
  EXPECT_EQ(symbol->SizeType()->SizeY(), 12);
  EXPECT_TRUE(symbol->SizeType()->ReadFromData());
  EXPECT_TRUE(symbol->SymbolParams()->LineColorFromSymbol());
  SavedAndReloaded(*plan);
}

// ---- scene files through their loaders ----

TEST_F(LegacySceneConversionTest, SceneFilesLoadConvertedByTheirOwnVersionAndReloadUnchanged) {
  // Both minor versions must give the same result, so the expectations in the loop are shared. The
  // trace names the version that failed.
  for (const std::uint8_t minor : {4, 15}) {
    SCOPED_TRACE(static_cast<int>(minor));
    // The frame of kind 21 stands between two scenes that are kept. A section drops it, so three
    // scenes are stored, two load, and "Text" moves up to index 1.
    const std::string sections =
        SceneListObject(kSectionScenesCode, kLegacySectionSceneIdentifier, 0, minor,
                        {SectionSceneObject(minor, minor, "Log", 29), SectionSceneObject(minor, minor, "Frame", 21),
                         SectionSceneObject(minor, minor, "Text", 34)});
    const auto sectionScenes = LoadedAndReloaded<TGClass_SectionScenes>(sections);
    ASSERT_EQ(sectionScenes->SceneCount(), 2);
    EXPECT_EQ(sectionScenes->SceneAt(0)->SceneName(), "Log");
    EXPECT_EQ(sectionScenes->SceneAt(0)->SceneObjectType(), GLOT_DrawLog);
    EXPECT_NE(dynamic_cast<const TGClass_Log*>(sectionScenes->SceneAt(0)->SceneObject()), nullptr);
    const auto* text = dynamic_cast<const TGClass_TextOut*>(sectionScenes->SceneAt(1)->SceneObject());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->TextParams()->Text(), "Scene text");
    EXPECT_EQ(sectionScenes->SceneAt(1)->OffsetY(), 6);

    // The same kind 21 is kept in a site plan and becomes its frame, so here both stored scenes
    // remain.
    const std::string plans = SceneListObject(kPlanScenesCode, kLegacySitePlanSceneIdentifier, 0, minor,
                                              {SitePlanSceneObject(minor, "Frame", 21), SitePlanSceneObject(minor, "Label", 34)});
    const auto planScenes = LoadedAndReloaded<TGClass_SitePlanScenes>(plans);
    ASSERT_EQ(planScenes->SceneCount(), 2);
    EXPECT_EQ(planScenes->SceneAt(0)->SceneType(), GLOT_DrawRectangle);
    const auto* frame = dynamic_cast<const TGClass_SitePlanFrame*>(planScenes->SceneAt(0)->SceneObject());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Grid()->GridStep(), 100);
    EXPECT_TRUE(frame->Borders()->DrawTopBorder());
    EXPECT_FALSE(frame->Borders()->DrawBottomBorder());
    EXPECT_EQ(planScenes->SceneAt(1)->SceneType(), GLOT_DrawText);
    EXPECT_EQ(planScenes->SceneAt(1)->SceneName(), "Label");
  }
}

}  // namespace
}  // namespace varnik
