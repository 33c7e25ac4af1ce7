// The older symbol and sign libraries: their tables as read, the sign fields gated by the
// library's minor version, Cyrillic libraries, polylines without points, damaged libraries,
// and version-1 files through the libraries' loaders, saved and reloaded unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/styles/StyleClasses.h"
#include "legacy/graphics/LegacySymbolsSigns.h"
#include "legacy/graphics/LegacyUserPalettes.h"
#include "legacy/stream/LegacyFields.h"
#include "legacy/tests/support/LegacyObjectStreams.h"
#include "legacy/tests/support/LegacySignStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// A primitive list as text, so that a read list compares with the list written.
std::string ListText(const std::optional<TLegacyDrawCommands>& list) {
  // An absent list and a list without commands must stay distinct: the first gives this word, the
  // second an empty string.
  if (!list) return "absent";
  std::string text;
  for (const TLegacyDrawCommand& c : *list) {
    text += "[" + std::to_string(c.DrawType);
    for (const std::int16_t v : {c.X1, c.Y1, c.X2, c.Y2, c.X3, c.Y3, c.X4, c.Y4}) text += " " + std::to_string(v);
    // The count is printed beside the points themselves, so a count that disagrees with its points
    // shows up in the comparison. A polyline through 1,2 and 3,4 ends in " n2 1,2 3,4]".
    text += " n" + std::to_string(c.PCount);
    for (const auto& [x, y] : c.PPolP) text += " " + std::to_string(x) + "," + std::to_string(y);
    text += "]";
  }
  return text;
}

class LegacySymbolsSignsTest : public ::testing::Test {
 protected:
  // GoogleTest runs this before the first test of each suite. The loader suite further down
  // inherits it, so one full run calls it twice and the registration has to bear the repeat.
  static void SetUpTestSuite() { RegisterLegacyObjectTestClasses(); }

  // Declared before the reader, so the English messages are in place before the reader is built
  // and stay until after it is destroyed.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLegacyTestReader FLegacy;
};

TEST_F(LegacySymbolsSignsTest, ASymbolLibraryHandsOverItsTableAsStored) {
  const TLegacySymbolTable written = SampleLegacySymbolTable();
  const auto library = FLegacy.Read<TAllSym>(LegacySymbolLibraryFile(written));
  ASSERT_NE(library, nullptr);
  EXPECT_EQ(FLegacy.Reader().LoadedMinor(kLegacySymbolLibIdentifier), 0);
  const TLegacySymbolTable& table = library->LegacySymbolTable();
  EXPECT_EQ(table.Descriptor, "OLDSYM");
  EXPECT_EQ(table.DisplayName, "Old symbols");
  // A fatal check, because the lines below index the table and would go past its end if a symbol
  // were missing.
  ASSERT_EQ(table.Symbole.size(), 2u);
  EXPECT_EQ(table.Symbole[0].SymName, "Circle");
  EXPECT_EQ(table.Symbole[1].SymNumb, 12);
  EXPECT_EQ(table.Symbole[1].SymName, "12");  // a symbol without a name is named by its number
  for (std::size_t i = 0; i < table.Symbole.size(); ++i) {
    SCOPED_TRACE(i);
    // Comparing with the table that was written also covers absent lists, which have to come back
    // absent and not empty.
    EXPECT_EQ(ListText(table.Symbole[i].EmptyDraw), ListText(written.Symbole[i].EmptyDraw));
    EXPECT_EQ(ListText(table.Symbole[i].FullDraw), ListText(written.Symbole[i].FullDraw));
  }
}

TEST_F(LegacySymbolsSignsTest, SignWidthsAndViewColourFollowTheLibraryMinor) {
  // Two conditions gate the widths: minor 1 or later, and kind 8 or 9. Where either fails the sign
  // keeps 100 by 100. The view colour depends on the minor alone, which is why kind 5 at minor 1
  // has it.
  const struct {
    const char* Case;
    std::uint8_t Minor;
    std::uint8_t SgnType;
    std::uint16_t HWide, VWide;
    std::uint32_t VwCol;
  } cases[] = {
      {"SgnWA at minor 0: 100 by 100, no view colour", 0, 8, 100, 100, 0},
      {"SgnWA at minor 1: its widths", 1, 8, 250, 40, 0x00FF00},
      {"SgnWB at minor 1: its widths", 1, 9, 250, 40, 0x00FF00},
      {"another kind at minor 1: the view colour only", 1, 5, 100, 100, 0x00FF00},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TLegacySignTable written = SampleLegacySignTable();
    // The kind is the one field changed in the sample. Its widths and view colour are the same in
    // every row, so the differences after reading come from the gating.
    written.Signaturen[1].SgnType = c.SgnType;
    const auto library = FLegacy.Read<TAllSgn>(LegacySignLibraryFile(written, c.Minor));
    ASSERT_NE(library, nullptr);
    const TLegacySignTable& table = library->LegacySignTable();
    ASSERT_EQ(table.Signaturen.size(), 2u);
    const TLegacySign& sign = table.Signaturen[1];
    // An unnamed sign follows the rule for symbols and takes its number, 7, as its name.
    EXPECT_EQ(sign.SgnName, "7");
    EXPECT_EQ(sign.SgnType, c.SgnType);
    EXPECT_EQ(sign.SgnHWide, c.HWide);
    EXPECT_EQ(sign.SgnVWide, c.VWide);
    EXPECT_EQ(sign.SgnVwCol, c.VwCol);
    // This and the checks below hold in every row, since these fields depend on neither the minor
    // nor the kind. The extra parentheses keep the macro from splitting the braces at their
    // commas.
    EXPECT_EQ(sign.DrawExt, (TRect32{0, 0, 20, 10}));
    EXPECT_EQ(sign.SgnBkCol, 0xC0C0C0u);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(ListText(sign.EmptyDraw[i]), ListText(written.Signaturen[1].EmptyDraw[i])) << i;
      EXPECT_EQ(ListText(sign.FullDraw[i]), ListText(written.Signaturen[1].FullDraw[i])) << i;
    }
  }
}

TEST_F(LegacySymbolsSignsTest, ACyrillicDescriptorInAnyCaseReadsTheRestInCodePage1251) {
  const struct {
    const char* Descriptor;
    bool Signs;
    std::string Name;  // as read
  } cases[] = {
      {"RUSIGN", true, "Песок"},
      {"rusign", true, "Песок"},
      {"RuSymb", false, "Круг"},
      {"OLDSGN", true, "Wärme"},  // any other library stays in code page 1252
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Descriptor);
    std::string name;
    if (c.Signs) {
      // The descriptor decides the code page, so it is set when the sample is made. The display
      // name and the first sign's name are then replaced, to test a string of the library's head
      // and one of its body.
      TLegacySignTable written = SampleLegacySignTable(c.Descriptor);
      written.DisplayName = c.Name;
      written.Signaturen[0].SgnName = c.Name;
      const auto library = FLegacy.Read<TAllSgn>(LegacySignLibraryFile(written, 1));
      ASSERT_NE(library, nullptr);
      EXPECT_EQ(library->DisplayName, c.Name);
      // Copied out because the library is destroyed at the end of this branch, before the name is
      // compared.
      name = library->LegacySignTable().Signaturen[0].SgnName;
    } else {
      TLegacySymbolTable written = SampleLegacySymbolTable(c.Descriptor);
      written.DisplayName = c.Name;
      written.Symbole[0].SymName = c.Name;
      const auto library = FLegacy.Read<TAllSym>(LegacySymbolLibraryFile(written));
      ASSERT_NE(library, nullptr);
      EXPECT_EQ(library->DisplayName, c.Name);
      name = library->LegacySymbolTable().Symbole[0].SymName;
    }
    EXPECT_EQ(name, c.Name);
  }
}

// The string mode and V and H the reader had before a library are its own again afterwards,
// after a whole library and after a damaged one; inside, the body reads with 0.18.
TEST_F(LegacySymbolsSignsTest, ALibraryLeavesTheReadersModeAndGraphicVersionAsItFoundThem) {
  // A Cyrillic library is needed here: it reads its strings in another mode than the reader had,
  // so a mode left unrestored would be noticed.
  const std::string whole = LegacySignLibraryFile(SampleLegacySignTable("RUSIGN"), 1);
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "whole");
    // Losing just the last three bytes makes the read fail late, when the library has already
    // changed the reader's mode and version. The old values must then come back while the
    // exception is passing through.
    const std::string bytes = damaged ? whole.substr(0, whole.size() - 3) : whole;
    TVarnikStream stream = StreamOf(bytes);
    TSReader reader(stream);
    // These start values differ from what the library uses inside. Version 0.2 against 0.18 makes
    // a missing restore visible in LoadVersionLo.
    reader.StreamStringMode = 0;
    reader.LoadVersionHi = 0;
    reader.LoadVersionLo = 2;  // as a graphic of minor 2 leaves them
    if (damaged)
      ExpectVarnikError([&] { reader.Get(); });
    else
      EXPECT_NE(dynamic_cast<TAllSgn*>(reader.Get().get()), nullptr);
    EXPECT_EQ(reader.StreamStringMode, 0);
    EXPECT_EQ(reader.LoadVersionHi, 0);
    EXPECT_EQ(reader.LoadVersionLo, 2);
  }
}

TEST_F(LegacySymbolsSignsTest, APolylineCountOfZeroOrBelowReadsNoPoints) {
  const struct {
    // The count is signed in the file. The -3 goes through the builder as 65533, and a reader that
    // took it as unsigned would ask for that many points.
    std::int16_t PCount;
    std::size_t Points;
  } cases[] = {{-3, 0}, {0, 0}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.PCount);
    // The builder writes the count as an i16 and the points only where the count is positive.
    const TLegacyDrawCommand poly =
        LegacyPoly(c.Points > 0 ? std::vector<std::pair<std::int16_t, std::int16_t>>{{1, 2}, {3, 4}}
                                : std::vector<std::pair<std::int16_t, std::int16_t>>{},
                   static_cast<std::uint16_t>(c.PCount));
    // A second primitive follows the polyline to prove the position in the stream: if the reader
    // took even one point too many or too few, this line would come back with wrong coordinates.
    const TLegacyDrawCommand line = LegacyBox(SymLine, 5, 6, 7, 8);
    TLegacySymbolTable written{"OLDSYM", "", 0, {{4, "Poly", TLegacyDrawCommands{poly, line}, std::nullopt}}};
    const auto library = FLegacy.Read<TAllSym>(LegacySymbolLibraryFile(written));
    ASSERT_NE(library, nullptr);
    const TLegacyDrawCommands& read = *library->LegacySymbolTable().Symbole.at(0).EmptyDraw;
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].PPolP.size(), c.Points);
    // The count in memory is brought into line with the points, so a stored -3 is read back as 0.
    EXPECT_EQ(read[0].PCount, c.Points);
    EXPECT_EQ(ListText(TLegacyDrawCommands{read[1]}), ListText(TLegacyDrawCommands{line}));  // the next primitive reads on
  }
}

TEST_F(LegacySymbolsSignsTest, EveryCutOfALibraryFailsAsABadBlock) {
  ExpectEveryCutFails(LegacySymbolLibraryFile(SampleLegacySymbolTable()));
  // Minor 1 is used so that the stream also holds the fields that minor 0 lacks, and the cuts fall
  // inside those too.
  ExpectEveryCutFails(LegacySignLibraryFile(SampleLegacySignTable(), 1));
}

// ---- user palettes ----

TEST_F(LegacySymbolsSignsTest, APaletteFileAnswersEachKindsPaletteByIndex) {
  // Two fill palettes, no line palettes stored, an empty list of text palettes, one symbol palette.
  TLegacyStreamWriter w = LegacyUserPalettesFile();
  // The lists follow in a fixed order: fill, line, text, symbol. Each begins with its count, and
  // exactly that many palettes must be written after it.
  LegacyUserPaletteList(w, 2);
  // The last two numbers are the palette's options, checked as 3 at the end, and the count of
  // entries that follow it.
  LegacyUserPalette(w, kLegacyUsrFillPalCode, "FILLS", "Fills", 3, 0);
  LegacyUserPalette(w, kLegacyUsrFillPalCode, "MOREFILL", "More fills", 0, 0);
  // A null takes the place of the whole line list, unlike the text list after it, which is present
  // with a count of 0. Both have to answer an index with a null pointer.
  w.Null();
  LegacyUserPaletteList(w, 0);
  LegacyUserPaletteList(w, 1);
  LegacyUserPalette(w, kLegacyUsrSymbPalCode, "SYMBOLS", "Symbols", 0, 0);
  const auto palettes = FLegacy.Read<TPALO_UserPals>(w.Take());
  ASSERT_NE(palettes, nullptr);
  EXPECT_EQ(FLegacy.Reader().LoadedMajor(kLegacyUserPaletteIdentifier), 1);
  // Turns a null palette into the word "none", so that found and missing palettes can share one
  // table of expected strings.
  const auto descriptor = [](const TLegacyUserPaletteHead* palette) {
    return palette != nullptr ? palette->Descriptor : std::string("none");
  };
  const struct {
    const char* Case;
    // These pointers lead into the palettes object, which stays alive until the end of the test.
    const TLegacyUserPaletteHead* Palette;
    std::string Descriptor;
  } cases[] = {
      {"fill 0", palettes->GetFillPal(0), "FILLS"},
      {"fill 1", palettes->GetFillPal(1), "MOREFILL"},
      {"fill at the count", palettes->GetFillPal(2), "none"},
      {"fill -1", palettes->GetFillPal(-1), "none"},
      {"line 0 without line palettes", palettes->GetLinePal(0), "none"},
      {"line -1", palettes->GetLinePal(-1), "none"},
      {"text 0 of an empty list", palettes->GetFontPal(0), "none"},
      {"symbol 0", palettes->GetSymbPal(0), "SYMBOLS"},
  };
  for (const auto& c : cases) EXPECT_EQ(descriptor(c.Palette), c.Descriptor) << c.Case;
  EXPECT_EQ(palettes->GetFillPal(0)->DisplayName, "Fills");
  EXPECT_EQ(palettes->GetFillPal(0)->Options, 3);
}

// A palette file holds no graphic header: its fills read with the supported version, so a
// reader that a graphic of minor 2 left behind still keeps their stored Transparent.
TEST_F(LegacySymbolsSignsTest, APaletteReadAfterAnOldGraphicKeepsItsFillsTransparent) {
  TLegacyStreamWriter w = LegacyUserPalettesFile();
  LegacyUserPaletteList(w, 1);
  // The final 1 announces one entry, so the entry code, its name and its fill record have to come
  // next in the stream.
  LegacyUserPalette(w, kLegacyUsrFillPalCode, "FILLS", "Fills", 0, 1);
  w.Code(kLegacyUsrFillEntryCode).String("Clear");
  // The fill record: sign table, fill type, fill sign (count, four main signs, the secondary
  // sign, two colours, Transparent), sign pen width, pen, four reserved bytes.
  w.Descriptor("VARNDEF").Byte(FTGL_Brush).Byte(1);
  // Five signs in a row: the four main signs with indices 0 to 3, then the secondary sign with
  // index 4, each with intensity 1.
  for (int i = 0; i < 5; ++i) w.Int16(static_cast<std::int16_t>(i)).Byte(1);
  // In stored order: both colours, Transparent, the sign pen width 0, then the pen as index 1,
  // colour 0x0000FF and width 2, and last the four reserved bytes.
  w.Word32(0xFFFFFF).Word32(0).Boolean(true).Int16(0).Int16(1).Word32(0x0000FF).Int16(2).Int32(0);
  w.Null().Null().Null();
  const std::string bytes = w.Take();

  TVarnikStream stream = StreamOf(bytes);
  // The test makes its own reader because the state left by an earlier graphic has to be planted
  // in it before the first read.
  TSReader reader(stream);
  reader.StreamStringMode = 0;
  reader.LoadVersionHi = 0;
  reader.LoadVersionLo = 2;
  std::unique_ptr<TSObject> object = reader.Get();
  // Nothing may be left over. A fill read by the rules of another version could take a different
  // number of bytes and would then end at the wrong place.
  EXPECT_EQ(reader.Remaining(), 0);
  EXPECT_EQ(reader.LoadVersionLo, 2);  // the graphic's version again after the palettes
  const auto* palettes = dynamic_cast<const TPALO_UserPals*>(object.get());
  ASSERT_NE(palettes, nullptr);
  ASSERT_NE(palettes->GetFillPal(0), nullptr);
  const std::vector<TPALO_UsrFillEntry*> entries = LegacyItems<TPALO_UsrFillEntry>(palettes->GetFillPal(0)->Signaturen);
  // Fatal, since the checks below use the first entry directly.
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->FillName, "Clear");
  EXPECT_TRUE(entries[0]->FillParam.FillSign.Transparent);
  EXPECT_EQ(entries[0]->FillParam.PenColor, 0x0000FFu);
}

// ---- through the libraries' loaders ----

void ProvideSignLoaderClasses() {
  // Joins the style and sign classes in one function, because the registration call takes a single
  // function pointer.
  ProvideStyleClasses();
  ProvideSignClasses();
}

class LegacySignLoadersTest : public LegacySymbolsSignsTest {
 protected:
  // GoogleTest builds a new fixture for each test, so this runs once per test, after
  // SetUpTestSuite has registered the older classes.
  LegacySignLoadersTest() { RegisterCoreClassesOnce(&ProvideSignLoaderClasses); }

  // Loaded from the bytes, then saved, reloaded and saved again: both saves alike.
  template <typename TLibrary>
  std::unique_ptr<TLibrary> LoadedAndReloaded(const std::string& bytes) {
    TVarnikStream stream = StreamOf(bytes);
    auto library = TG_Varnik::CreateRoot<TLibrary>();
    library->LoadVarnikClassFromStream(stream);
    // The first load reads version-1 bytes, and this save writes what the conversion made of them.
    // The second load therefore reads the library's own saved form.
    const std::vector<std::uint8_t> saved = Saved(*library);
    TVarnikStream again(saved);
    auto reloaded = TG_Varnik::CreateRoot<TLibrary>();
    reloaded->LoadVarnikClassFromStream(again);
    // Not a fatal check: ASSERT macros return without a value and would not compile in a function
    // that returns a pointer.
    EXPECT_EQ(Saved(*reloaded), saved);
    // The callers get the reloaded library, so their checks cover the conversion and the save
    // together.
    return reloaded;
  }
};

TEST_F(LegacySignLoadersTest, AVersionOneSymbolLibraryConvertsAndReloadsUnchanged) {
  const auto library = LoadedAndReloaded<TGClass_SymbolLib>(LegacySymbolLibraryFile(SampleLegacySymbolTable()));
  EXPECT_EQ(library->Descriptor(), "OLDSYM");
  EXPECT_EQ(library->DisplayName(), "Old symbols");
  ASSERT_EQ(library->SymbolCount(), 2);
  EXPECT_EQ(library->GetSymbolNameByIndex(0), "Circle");
  // Looked up by its number 12, whereas the name above was asked for by position 0.
  const TGClass_BasicSymbol* nameless = library->GetSymbolByNumber(12);
  ASSERT_NE(nameless, nullptr);
  EXPECT_EQ(nameless->SymbolName(), "12");
  // The empty and the filled drawing are converted separately, with one command and two commands,
  // so swapping them would fail.
  EXPECT_EQ(nameless->EmptyDrawCommands()->Count(), 1);
  EXPECT_EQ(nameless->FillDrawCommands()->Count(), 2);
  EXPECT_EQ(nameless->EmptyDrawCommands()->Command(0)->PointCount(), 3);
}

TEST_F(LegacySignLoadersTest, AVersionOneCyrillicSignLibraryConvertsAndReloadsUnchanged) {
  // Lower case on purpose: the match without case must also hold when the library is loaded
  // through its own class.
  TLegacySignTable written = SampleLegacySignTable("rusign");
  written.DisplayName = "Старые знаки";
  written.Signaturen[0].SgnName = "Песок";
  const auto library = LoadedAndReloaded<TGClass_SignLib>(LegacySignLibraryFile(written, 1));
  EXPECT_EQ(library->DisplayName(), "Старые знаки");
  ASSERT_EQ(library->SignCount(), 2);
  const TGClass_BasicSign* sand = library->GetSignByNumber(3);
  ASSERT_NE(sand, nullptr);
  EXPECT_EQ(sand->SignName(), "Песок");
  EXPECT_EQ(sand->BKColor(), 0x00FFFF);
  const TGClass_BasicSign* wide = library->GetSignByNumber(7);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->SignName(), "7");
  // The file is written at minor 1, so the stored widths arrive. At minor 0 the same sign would
  // read as 100 by 100.
  EXPECT_EQ(wide->SignHWide(), 250);
  EXPECT_EQ(wide->SignVWide(), 40);
}

}  // namespace
}  // namespace varnik
