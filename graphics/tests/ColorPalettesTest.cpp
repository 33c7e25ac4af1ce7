// Colour and named palettes: the standard colours, look-ups, the untitled entry of an empty
// palette, gradients with their edge cases, display names, the class streams, and the palettes
// the core start makes and its stop frees.
#include "graphics/styles/ColorPalettes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// The tests check palettes against fixed tables of names, colours and indices, and send them
// through the class streams. The standard palette is one shared object of the process: this
// fixture makes it before a test and frees it after, and the tests reach it through
// StandardColorPalette. Other palettes are made as roots and belong to the test. The second
// fixture makes no palette itself but lets StartCore do so and StopCore free them, within a
// temporary data folder; its test therefore needs the shared palette to be absent at the
// beginning.
class ColorPalettesTest : public ::testing::Test {
 protected:
  ColorPalettesTest() {
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    // The message table is already in place here, because members are built before the constructor
    // body runs; so the palette gets the English names the tests expect.
    CreateStandardColorPalette();
  }
  // A palette left behind would break the start test further down, which expects none before
  // StartCore.
  ~ColorPalettesTest() override { FreeStandardColorPalette(); }

  // Being a member, it is also destroyed after the destructor body, so the table outlasts the
  // palette.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ColorPalettesTest, SixteenStandardColours) {
  // The row is the expected index, and the SortID is one higher: Black has index 0 and SortID 1.
  // Colours keep red in the low byte and blue in the third, so Red is 0x0000FF and Blue 0xFF0000.
  const struct {
    const char* Name;
    TColorRef Color;
  } expected[] = {
      {"Black", 0x000000}, {"Maroon", 0x000080}, {"Green", 0x008000},   {"Olive", 0x008080},
      {"Navy", 0x800000},  {"Purple", 0x800080}, {"Teal", 0x808000},    {"Gray", 0x808080},
      {"Silver", 0xC0C0C0}, {"Red", 0x0000FF},   {"Lime", 0x00FF00},    {"Yellow", 0x00FFFF},
      {"Blue", 0xFF0000},  {"Fuchsia", 0xFF00FF}, {"Aqua", 0xFFFF00},   {"White", 0xFFFFFF},
  };
  const TGClass_ColorPalette& palette = *StandardColorPalette();
  ASSERT_EQ(palette.Count(), 16);
  for (std::int32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(palette.GetColorName(i), expected[i].Name) << i;
    EXPECT_EQ(palette.GetColor(i), expected[i].Color) << i;
    EXPECT_EQ(palette.EntryAt(i)->SortID, i + 1) << i;
  }
  // A search that fails answers -1, and colours match exactly: 0x808081 does not find gray. A
  // colour asked outside the palette is 0, which is also black, so that answer alone does not tell
  // a bad index from a real entry.
  const struct {
    const char* Case;
    std::int32_t Found;
    std::int32_t Expected;
  } lookUps[] = {
      {"by colour: gray", palette.GetColorIndexByColor(0x808080), 7},
      {"by colour: none", palette.GetColorIndexByColor(0x808081), -1},
      {"by name: WHITE", palette.GetColorIndexByName("WHITE"), 15},
      {"by name: none", palette.GetColorIndexByName("Weiß"), -1},
      {"colour outside", palette.GetColor(16), 0},
      {"colour before", palette.GetColor(-1), 0},
  };
  for (const auto& c : lookUps) EXPECT_EQ(c.Found, c.Expected) << c.Case;
  EXPECT_EQ(palette.GetColorName(16), "");
}

TEST_F(ColorPalettesTest, GermanNamesAreFoundIgnoringCaseByTheLocaleRule) {
  // A local guard, so it ends before the fixture frees the palette and the English table is back
  // by then.
  TMessageTableGuard german{TMessageSource::DataFile, gstr_german};
  // Made anew, because the fixture's palette was created under the English messages.
  CreateStandardColorPalette();
  EXPECT_EQ(StandardColorPalette()->GetColorName(0), "Schwarz");
  // Ü has to match ü, which a comparison folding just the ASCII letters would miss. The index is
  // that of Green in the English palette: the language changes the names, not the order.
  EXPECT_EQ(StandardColorPalette()->GetColorIndexByName("GRÜN"), 2);
  EXPECT_EQ(StandardColorPalette()->GetColorIndexByName("weiß"), 15);
}

TEST_F(ColorPalettesTest, EmptyPalettesGetOneUntitledEntry) {
  // A stored palette without entries.
  TRecordWriter w;
  // The record has no fields, so the load brings no entry. A new palette already has its untitled
  // one, and after loading there must again be exactly one, neither none nor two.
  w.Object(0, 287, 0);
  auto palette = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
  TVarnikStream in(w.Result());
  palette->LoadVarnikClassFromStream(in);
  ASSERT_EQ(palette->Count(), 1);
  EXPECT_EQ(palette->GetColorName(0), "untitled");
  EXPECT_EQ(palette->GetColor(0), 0);

  const struct {
    std::unique_ptr<TG_Varnik> Palette;
    const char* Name;
  } made[] = {
      {TG_Varnik::CreateRoot<TGClass_ColorPalette>(), "Colors"},
      {TG_Varnik::CreateRoot<TGClass_GraphicSignPalette>(), "Fill pattern"},
      {TG_Varnik::CreateRoot<TGClass_LinePalette>(), "Line types"},
      {TG_Varnik::CreateRoot<TGClass_FontPalette>(), "Fonts"},
      {TG_Varnik::CreateRoot<TGClass_SymbolPalette>(), "Symbols"},
  };
  for (const auto& m : made) {
    ASSERT_EQ(m.Palette->Count(), 1) << m.Name;
    EXPECT_EQ(m.Palette->GetUserClassName(), m.Name);
    // The entry belongs to its palette, which the table keeps alive until the test ends.
    const TG_Varnik* entry = m.Palette->At(0)->AsVarnik();
    EXPECT_EQ(entry->GetUserClassName(), "untitled") << m.Name;
    EXPECT_EQ(entry->SortID, 1) << m.Name;
    EXPECT_EQ(entry->HelpClassID(), 3231) << m.Name;
  }
}

TEST_F(ColorPalettesTest, EntryNamesWhenEmpty) {
  const struct {
    std::unique_ptr<TG_Varnik> Entry;
    const char* Shown;
    std::int32_t Image;
  } entries[] = {
      {TG_Varnik::CreateRoot<TGClass_NamedColor>(), "Color", 86},
      {TG_Varnik::CreateRoot<TGClass_NamedGraphicSign>(), "Fill", 84},
      {TG_Varnik::CreateRoot<TGClass_NamedLine>(), "Line type", 87},
      {TG_Varnik::CreateRoot<TGClass_NamedFont>(), "Font", 26},
      {TG_Varnik::CreateRoot<TGClass_NamedSymbol>(), "", 19},
  };
  for (const auto& e : entries) {
    EXPECT_EQ(e.Entry->GetUserClassName(), e.Shown) << e.Entry->ClassName();
    EXPECT_EQ(e.Entry->GetImageIndex(), e.Image) << e.Entry->ClassName();
    // An entry named with an empty text differs from a new one: a new colour shows "Color", but
    // after this call "untitled". The new symbol entry starts with an empty text and follows the
    // same rule afterwards.
    e.Entry->SetUserClassName("");
    EXPECT_EQ(e.Entry->GetUserClassName(), "untitled") << e.Entry->ClassName();
    e.Entry->SetUserClassName("Meins");
    EXPECT_EQ(e.Entry->GetUserClassName(), "Meins") << e.Entry->ClassName();
  }
  // The styles of classes not built yet are their placeholders, kept as stored.
  auto sign = TG_Varnik::CreateRoot<TGClass_NamedGraphicSign>();
  ASSERT_NE(sign->GraphicSign(), nullptr);
  EXPECT_EQ(sign->GraphicSign()->GetVarnikClassRegGUID(), 103);
  ASSERT_NE(TG_Varnik::CreateRoot<TGClass_NamedLine>()->Line(), nullptr);
}

TEST_F(ColorPalettesTest, Gradients) {
  // Entry i lies at i / Count of the way through the colours, so the last colour is approached but
  // not reached. Black to white in 4 gives 0, 63.75, 127.5 and 191.25 for each byte, rounded to
  // 0x00, 0x40, 0x80 and 0xBF. With three colours in 2 steps, entry 1 falls exactly on the middle
  // one.
  const struct {
    const char* Case;
    std::vector<TColorRef> Colors;
    std::int32_t Count;
    // In the last case the first entry keeps the system colour as given, and the entry between is
    // mixed from its resolved value: halfway from 0xFF to 0 is 127.5, giving 0x80.
    std::vector<TColorRef> Expected;
  } cases[] = {
      {"black to white in 4", {0x000000, 0xFFFFFF}, 4, {0x000000, 0x404040, 0x808080, 0xBFBFBF}},
      {"red, lime, blue in 2: the middle exactly", {0x0000FF, 0x00FF00, 0xFF0000}, 2, {0x0000FF, 0x00FF00}},
      {"halves to even", {0x000000, 0x030303}, 2, {0x000000, 0x020202}},
      {"count 0 only empties", {0x000000}, 0, {}},
      {"system colour resolved: window to black", {-2147483643, 0x000000}, 2, {-2147483643, 0x808080}},
  };
  for (const auto& c : cases) {
    // The new palette holds an untitled entry. It has to be gone afterwards, since the whole
    // content is compared, also for count 0.
    auto palette = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
    palette->AddGradientColors(c.Colors, c.Count);
    std::vector<TColorRef> colors;
    for (std::int32_t i = 0; i < palette->Count(); ++i) colors.push_back(palette->GetColor(i));
    EXPECT_EQ(colors, c.Expected) << c.Case;
  }
  auto palette = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
  palette->AddGradientColors(std::vector<TColorRef>{0x000000, 0xFFFFFF}, 4);
  // An added gradient colour is named after its value in six hex digits. These four are greys with
  // equal bytes, so they do not show the byte order within the name.
  const std::vector<std::string> names = {"0x000000h", "0x404040h", "0x808080h", "0xBFBFBFh"};
  for (std::int32_t i = 0; i < 4; ++i) EXPECT_EQ(palette->GetColorName(i), names[static_cast<std::size_t>(i)]);
}

TEST_F(ColorPalettesTest, AOneColourGradientEmptiesThenRaises) {
  // A gradient with a count above 0 needs two colours; a list of one and an empty list fail alike.
  // With count 0, as in the test above, one colour raises nothing.
  for (const std::vector<TColorRef>& colors : {std::vector<TColorRef>{0x00FF00}, std::vector<TColorRef>{}}) {
    auto palette = TG_Varnik::CreateRoot<TGClass_ColorPalette>();
    // A real entry to lose: the palette is emptied before the error is raised, so a caller who
    // catches it does not get the old entries back.
    palette->AddColor("a", 1);
    const EVarnikError error = RaisedError([&] { palette->AddGradientColors(colors, 1); });
    EXPECT_EQ(error.Message(), "internal Error: 5253/310510");
    EXPECT_EQ(palette->Count(), 0);
  }
}

TEST_F(ColorPalettesTest, SystemColoursResolveByTheirLowByte) {
  // With the top bit set, the low byte picks the system colour, and a number without a colour
  // gives black. Without that bit the high byte is merely cut off, as 0x12345678 gives 0x345678.
  // The casts are needed because literals with the top bit are unsigned and would narrow inside
  // the braces.
  const struct {
    TColorRef Color;
    TColorRef Plain;
  } cases[] = {
      {0x12345678, 0x345678},
      {static_cast<TColorRef>(0x80000005), 0xFFFFFF},  // window
      {static_cast<TColorRef>(0x80000008), 0x000000},  // window text
      {static_cast<TColorRef>(0x8000000F), 0xF0F0F0},  // button face
      {static_cast<TColorRef>(0x8000000D), 0xD77800},  // highlight, blue in the high byte
      {static_cast<TColorRef>(0x800000FF), 0x000000},  // no such colour
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveSystemColor(c.Color), c.Plain) << c.Color;
}

TEST_F(ColorPalettesTest, ClassStreamsRoundTrip) {
  ExpectByteExactRoundTrips(*StandardColorPalette());
  ExpectByteExactRoundTrips(*StandardColorPalette()->EntryAt(7));
  auto lines = TG_Varnik::CreateRoot<TGClass_LinePalette>();
  // The unchecked cast holds because a line palette's entries are named lines. The width is set on
  // the line inside the entry, so the stream has to carry it through two levels.
  static_cast<TGClass_NamedLine*>(lines->At(0)->AsVarnik())->Line()->SetWidthHMM(35);
  // Filled one by one in a lambda, because an initializer list would have to copy the unique
  // pointers.
  const std::vector<std::unique_ptr<TG_Varnik>> others = [] {
    std::vector<std::unique_ptr<TG_Varnik>> list;
    list.push_back(TG_Varnik::CreateRoot<TGClass_GraphicSignPalette>());
    list.push_back(TG_Varnik::CreateRoot<TGClass_FontPalette>());
    list.push_back(TG_Varnik::CreateRoot<TGClass_SymbolPalette>());
    return list;
  }();
  ExpectByteExactRoundTrips(*lines);
  ExpectByteExactRoundTrips(*lines->At(0)->AsVarnik());
  for (const auto& palette : others) {
    ExpectByteExactRoundTrips(*palette);
    ExpectByteExactRoundTrips(*palette->At(0)->AsVarnik());
  }
  // A value missing from the stream both times would still give equal bytes, so the width is read
  // from the loaded copy itself.
  auto loaded = StreamRoundTrip(*lines);
  EXPECT_EQ(static_cast<TGClass_NamedLine*>(loaded->At(0)->AsVarnik())->Line()->WidthHMM(), 35);
}

// ---- The core start ----

class StylePalettesStartTest : public TTempFolderTest {
 protected:
  StylePalettesStartTest() : TTempFolderTest("stylestart") {
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    // The static makes the registration run once in the process, however many tests use the
    // fixture; the comma expression merely supplies a value to initialise it with.
    [[maybe_unused]] static const bool registered = (RegisterStyleServices(), true);
    // Steps registered by an earlier test would otherwise run in this one's StartCore, and might
    // refer to locals long gone.
    ResetCoreSystemFileStepsForTests();
    std::filesystem::create_directories(PathOf("data") + "/SYSLIB");
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  ~StylePalettesStartTest() override {
    // Runs also when an assertion leaves the test early; after a full run it is the second stop.
    // It comes before the steps and the data folder are reset.
    StopCore();
    ResetCoreSystemFileStepsForTests();
    SetCoreDataFolderForTests({});
  }

  // The path comes from the temporary folder of the base class, which is built before the members.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_german};
};

TEST_F(StylePalettesStartTest, TheCoreStartMakesThePalettesInItsLanguageAndTheStopFreesThem) {
  EXPECT_EQ(StandardColorPalette(), nullptr);
  // The standard palette is there before the system files: their loaders may use it.
  std::string seenByLoader;
  // The step writes into a local of this test, so it must not outlive it; the fixture's destructor
  // clears the steps. If the palette were missing when the step runs, the text would stay empty
  // and the comparison below would fail.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::ObjectTypeDefinitions, [&seenByLoader] {
    if (StandardColorPalette() != nullptr) seenByLoader = StandardColorPalette()->GetColorName(0);
  }, nullptr);
  ASSERT_NO_THROW(StartCore());
  EXPECT_EQ(seenByLoader, "Schwarz");
  // Assertions rather than expectations, because the palettes are dereferenced right after.
  ASSERT_NE(StandardColorPalette(), nullptr);
  ASSERT_NE(PenStylePalette(), nullptr);
  ASSERT_NE(BrushStylePalette(), nullptr);
  EXPECT_EQ(StandardColorPalette()->GetColorName(0), "Schwarz");
  EXPECT_EQ(PenStylePalette()->GetPenStyleName(1), "Durchgezogen");
  EXPECT_EQ(BrushStylePalette()->GetBrushStyleName(3), "Gitter");
  StopCore();
  EXPECT_EQ(StandardColorPalette(), nullptr);
  EXPECT_EQ(PenStylePalette(), nullptr);
  EXPECT_EQ(BrushStylePalette(), nullptr);
}

}  // namespace
}  // namespace varnik
