// The sign registry: the built-in library, look-ups of loaded and unknown libraries, the library
// list, loads and what a failed one leaves, stores, the default sign table and its fallbacks, the
// default colours of a graphic sign, and the core start's library step on a system folder made here.
#include "graphics/signs/SignRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/signs/DefaultSignLibrary.h"
#include "core/util/LogSink.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/DefaultLibraries.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/tests/SignTestSupport.h"

namespace varnik {
namespace {

// Tests the sign registry with libraries built in memory from text lines, stored to a temporary
// SYSLIB folder, loaded back and looked up, and then the core start that loads such a folder.
// SmallLibrary supplies the data and StoreInSyslib turns it into files, while the tests work on
// registries of their own. The configuration, standard palette, translation types, log sink and
// default sign library are shared by the process, so the first fixture sets them up and undoes
// them. The second fixture leaves set-up and release to StartCore and StopCore, which run on a
// data folder chosen before the start. Both fixtures register the classes through this function.
void ProvideSignRegistryTestClasses() {
  ProvideSignTestClasses();
  ProvideSignClasses();
}

// Signs 1 "Grün" (green, Sgn12a), 40000 "Top" (red, Sgn12b) and 7 "Gras" (green, Sgn1A).
std::unique_ptr<TGClass_SignLib> SmallLibrary() {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t actZeile = 0;
  // The hex colour is read as the number itself with blue first, so 0000FF is red and comes back
  // as 0x0000FF. Two of the three signs are green, in different letter case, which gives three
  // colours but two unique ones. The number 40000 does not fit a signed 16-bit value.
  library->CreateFromASCII({"[Grün#1] [TYP1A] [00ff00]", "Line=0,0,1,1", "[Top#40000] [TYP1B] [0000FF]",
                            "Line=0,0,1,1", "[Gras#7] [TYP3A] [00FF00]", "Line=0,0,1,1"},
                           "", 0, actZeile);
  return library;
}

// Gives each test an empty system library folder and settings file of its own, and collects logged
// messages so that warnings can be counted.
class SignRegistryTest : public TTempFolderTest {
 protected:
  SignRegistryTest() : TTempFolderTest("sgnreg") {
    RegisterCoreClassesOnce(&ProvideSignRegistryTestClasses);
    // The data folder is remembered before the configuration starts on the temporary one, so that
    // the destructor can give it back to tests that follow.
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    std::filesystem::create_directories(Folder() / "SYSLIB");
    // The folder is set with its closing slash, and the expected messages of the failure tests are
    // put together from the same string and the file name.
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("SYSLIB") + "/");
    // Colour look-ups in an unknown library answer from this palette, so it must exist before a
    // test asks for them.
    CreateStandardColorPalette();
    CreateVarnikTranslationTypes();
    SetLogSink([this](const std::string& message) { FWarnings.push_back(message); });
  }
  ~SignRegistryTest() override {
    // The sink holds a pointer to this fixture and writes into FWarnings, so it is removed before
    // anything else is taken down.
    SetLogSink(nullptr);
    FreeVarnikTranslationTypes();
    FreeStandardColorPalette();
    // Tests here change the process-wide default table, and other tests expect the built-in name.
    SetDefaultSignLibrary(BuiltInSignLibrary);
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // Writes the small library through a registry that is thrown away, under the descriptor TEMP
  // whatever the file is called. A test that loads the file therefore sees whether the descriptor
  // asked for wins over the stored one.
  void StoreInSyslib(std::string_view fileName) {
    TSGN_SgnReg registry;
    registry.RefreshSignLib("TEMP", SmallLibrary());
    registry.StoreSignLib("TEMP", PathOf("SYSLIB/" + std::string(fileName)));
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // The base class has already made the temporary folder when this initialiser runs, so PathOf can
  // be used here.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  std::string FFormerDataFolder;
  std::vector<std::string> FWarnings;
};

TEST_F(SignRegistryTest, TheBuiltInLibrary) {
  TSGN_SgnReg registry;
  registry.ReadSignList();
  EXPECT_EQ(registry.GetSignCount("$tsisytb"), 1);
  EXPECT_EQ(registry.GetSignName("$TSISYTB", 0), "Empty");
  EXPECT_EQ(registry.GetSignNumberByIndex("$TSISYTB", 0), 0);
  EXPECT_EQ(registry.GetSignType("$TSISYTB", 0), SgnNull);
  EXPECT_EQ(registry.GetColorByIndex("$TSISYTB", 0), 0xFFFFFF);
  EXPECT_EQ(registry.FindSignLib("$TSISYTB")->DisplayName(), "$TSISYTB");
  // The built-in library answers look-ups but is not in the list, which is read from the system
  // library folder; that folder is empty here.
  EXPECT_TRUE(registry.SGN_List().empty());
}

TEST_F(SignRegistryTest, LookUpsOfLoadedAndUnknownLibraries) {
  TSGN_SgnReg registry;
  registry.RefreshSignLib("Mine", SmallLibrary());
  const TGClass_ColorPalette& standard = *StandardColorPalette();
  // The look-ups run while the table is built, before the first comparison. An unknown number
  // gives index 0, the same as the first sign, whereas an unknown library gives -1 for a name. For
  // -25536 the low 16 bits count: 40000 - 65536 = -25536, so it finds the sign 40000.
  const struct {
    const char* Case;
    std::int32_t Found;
    std::int32_t Expected;
  } cases[] = {
      {"count, other case", registry.GetSignCount("MINE"), 3},
      {"index of 40000", registry.GetSignIndexByNumber("mine", 40000), 1},
      {"index of -25536, the same low 16 bits", registry.GetSignIndexByNumber("Mine", -25536), 1},
      {"index of an unknown number", registry.GetSignIndexByNumber("Mine", 9), 0},
      {"index of a name, locale case", registry.GetSignIndexByName("Mine", "GRÜN"), 0},
      {"number at 2", registry.GetSignNumberByIndex("Mine", 2), 7},
      {"number at 3", registry.GetSignNumberByIndex("Mine", 3), -1},
      {"type at 1", registry.GetSignType("Mine", 1), Sgn12b},
      {"type at 3", registry.GetSignType("Mine", 3), SgnNull},
      {"type of 7", registry.GetSignTypeByNumber("Mine", 7), Sgn1A},
      {"type of an unknown number: the first sign's", registry.GetSignTypeByNumber("Mine", 9), Sgn12a},
      {"colours", registry.GetColorCount("Mine"), 3},
      {"colour at 1", registry.GetColorByIndex("Mine", 1), 0x0000FF},
      {"colour at 5", registry.GetColorByIndex("Mine", 5), 0},
      {"colour by name", registry.GetColorIndexByName("Mine", "gras"), 2},
      {"colour by value", registry.GetColorIndexByColor("Mine", 0x0000FF), 1},
      {"unique colours", registry.GetUniqueColorCount("Mine"), 2},
      {"unique colour at 1", registry.GetUniqueColorByIndex("Mine", 1), 0x0000FF},
      {"unique colour index", registry.GetUniqueColorIndexByColor("Mine", 0x00FF00), 0},
      {"unknown: count", registry.GetSignCount("Other"), 0},
      {"unknown: index by number", registry.GetSignIndexByNumber("Other", 1), 0},
      {"unknown: index by name", registry.GetSignIndexByName("Other", "Gras"), -1},
      {"unknown: number", registry.GetSignNumberByIndex("Other", 0), -1},
      {"unknown: type", registry.GetSignType("Other", 0), SgnNull},
      {"unknown: type by number", registry.GetSignTypeByNumber("Other", 0), SgnNull},
      {"unknown: colours, the standard palette", registry.GetColorCount("Other"), standard.Count()},
      {"unknown: colour at 1", registry.GetColorByIndex("Other", 1), standard.GetColor(1)},
      {"unknown: colour by value", registry.GetColorIndexByColor("Other", standard.GetColor(2)), 2},
      {"unknown: unique colours", registry.GetUniqueColorCount("Other"), standard.Count()},
      {"unknown: unique colour at 3", registry.GetUniqueColorByIndex("Other", 3), standard.GetColor(3)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Found, c.Expected) << c.Case;
  // A library's colours take the names of its signs, so colour 0 is called "Grün" like sign 0.
  EXPECT_EQ(registry.GetColorName("Mine", 0), "Grün");
  EXPECT_EQ(registry.GetColorName("Other", 0), standard.GetColorName(0));
  // The pointers are compared: an unknown library gives the standard palette itself, not a copy of
  // it.
  EXPECT_EQ(registry.GetColorTable("Other").get(), &standard);
  EXPECT_EQ(registry.GetUniqueColorTable("Other").get(), &standard);
  EXPECT_EQ(registry.GetSignName("Other", 0), "");
  EXPECT_EQ(registry.GetSignByNumber("Other", 1), nullptr);
  // Unlike the index look-up, this one answers null for an unknown number, so it can tell a
  // missing sign from the first one.
  EXPECT_EQ(registry.GetSignByNumber("Mine", 9), nullptr);

  // A sign, like a library, lives while a caller holds it.
  const auto sign = registry.GetSignByNumber("MINE", 40000);
  ASSERT_NE(sign, nullptr);
  registry.UnLoadSignLib("mine");
  EXPECT_EQ(registry.FindSignLib("Mine"), nullptr);
  EXPECT_EQ(sign->SignName(), "Top");
  // Descriptors compare by the ASCII rule only.
  registry.RefreshSignLib("ÄSGN", SmallLibrary());
  // Sign names behave differently: "GRÜN" found "Grün" above, while a descriptor with an umlaut
  // must be spelt in the same case.
  EXPECT_EQ(registry.FindSignLib("äsgn"), nullptr);
  EXPECT_NE(registry.FindSignLib("ÄSGN"), nullptr);
}

TEST_F(SignRegistryTest, ListsShortNamesOnly) {
  for (const char* name : {"VARNDEF.SGN", "ab.sgn", "LONGNAME9.SGN", "Zeta.Sgn", "other.SYM"}) StoreInSyslib(name);
  TSGN_SgnReg registry;
  // The extension is matched in any case and cut off, and the names are sorted ignoring case:
  // plain byte order would put "ab" last. LONGNAME9 has nine characters and other.SYM is not a
  // sign library, so both are left out.
  registry.ReadSignList();
  EXPECT_EQ(registry.SGN_List(), (std::vector<std::string>{"ab", "VARNDEF", "Zeta"}));
}

TEST_F(SignRegistryTest, LoadsAndStoresThroughTheSystemLibraryFolder) {
  StoreInSyslib("mylib.sgn");
  TSGN_SgnReg registry;
  // With false a failed load raises; with true it is logged and dropped, as the failure test below
  // shows. The file is called mylib.sgn, so it has to be found ignoring case.
  registry.LoadSignLib("MYLIB", false);
  const auto library = registry.FindSignLib("mylib");
  ASSERT_NE(library, nullptr);
  // The descriptor asked for replaces the stored one.
  EXPECT_EQ(library->Descriptor(), "MYLIB");
  EXPECT_EQ(registry.GetSignIndexByNumber("MYLIB", 40000), 1);
  EXPECT_EQ(registry.GetUniqueColorCount("MYLIB"), 2);

  // Loaded already, or empty: nothing is read, so a file now gone is not missed.
  std::filesystem::remove(Folder() / "SYSLIB" / "mylib.sgn");
  registry.LoadSignLib("MyLib", false);
  registry.LoadSignLib("", false);
  registry.LoadSignLib("$TSISYTB", false);
  // The same pointer proves that the library was not read again or replaced.
  EXPECT_EQ(registry.FindSignLib("MYLIB"), library);

  registry.StoreSignLib("MYLIB", PathOf("again.sgn"));
  TSGN_SgnReg other;
  // The comparison library gets the descriptor MYLIB too. Equal bytes then show that loading and
  // storing again lost nothing against a library stored straight from memory.
  other.RefreshSignLib("MYLIB", SmallLibrary());
  other.StoreSignLib("MYLIB", PathOf("original.sgn"));
  EXPECT_EQ(ReadBytes("again.sgn"), ReadBytes("original.sgn"));
  // Storing a library that is not loaded raises nothing and creates no file.
  registry.StoreSignLib("NOPE", PathOf("nope.sgn"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("nope.sgn")));
}

// Both registries store through a temporary file: a store that fails while writing, or cannot
// create its file, raises and leaves the old file as it was.
TEST_F(SignRegistryTest, AFailedStoreOfEitherRegistryKeepsTheOldFile) {
  TSGN_SgnReg signs;
  signs.RefreshSignLib("BIG", SmallLibrary());
  TSGN_SymReg symbols;
  auto symbolLibrary = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  std::int32_t actZeile = 0;
  symbolLibrary->CreateFromASCII({"[Cross#1]", "Line=0,0,100,100", "[Dot#2]", "FullCircle=50,50,10"}, "", actZeile);
  symbols.RefreshSymbolLib("BIG", std::move(symbolLibrary));
  // The two registries have different store calls, so each is wrapped in a function and put
  // through the same steps. The lambdas refer to the local registries, which outlive the table.
  const struct {
    const char* Case;
    std::function<void(const std::string&)> Store;
  } cases[] = {
      {"sign library", [&](const std::string& file) { signs.StoreSignLib("BIG", file); }},
      {"symbol library", [&](const std::string& file) { symbols.StoreSymbolLib("BIG", file); }},
  };
  const std::string old = "old";
  for (const auto& c : cases) {
    const std::string file = PathOf("store/OLD.LIB");
    PutFileText(file, old);
    {
      // The limit is 3 + 8 = 11 bytes, so the file can be created and begun but not completed. The
      // block ends the limit before the next steps, which need to write freely.
      const TScopedFileSizeLimit limit(old.size() + 8);
      ASSERT_TRUE(limit.Installed()) << c.Case;
      EXPECT_THROW(c.Store(file), std::exception) << c.Case;
    }
    // Here the folder does not exist, so the store fails when creating its file and not while
    // writing.
    EXPECT_THROW(c.Store(PathOf("missing/NEW.LIB")), std::exception) << c.Case;
    EXPECT_EQ(FileText(file), old) << c.Case;
    // The old file must be the sole entry: a temporary file left behind by either failure would
    // show up here.
    EXPECT_EQ(FolderContent(Folder() / "store"), std::set<std::string>({"OLD.LIB"})) << c.Case;
    c.Store(file);
    // The full library is larger than 11 bytes, which proves that the limit above really cut the
    // write short.
    EXPECT_GT(FileText(file).size(), old.size() + 8) << c.Case;
  }
}

TEST_F(SignRegistryTest, AFailedLoadLeavesTheRegistryAsItWas) {
  // The length is given because the header contains a zero byte, at which a plain C string would
  // end: 4 bytes and 15 characters make 19.
  const std::string header("\x47\x06\x0F\x00Varnik20-SGNLIB", 19);
  PutFileText(Folder() / "SYSLIB" / "BROKEN.SGN", header + std::string("\x02\x02\x01\x00", 4));
  PutFileText(Folder() / "SYSLIB" / "NEWER.SGN", header + std::string("\x03\x00\x01\x00", 4));
  PutFileText(Folder() / "SYSLIB" / "OTHER.SGN", std::string("\x45\x06\x0F\x00Varnik20-SYMLIB\x02\x00\x01\x00", 23));
  const std::string syslib = PathOf("SYSLIB") + "/";
  // LineCount is the length of the whole report, while LastLines holds its final three lines.
  // Where four lines are expected, the first one is checked by number alone and not by text.
  const struct {
    const char* Descriptor;
    std::size_t LineCount;
    std::vector<std::string> LastLines;  // oldest first
  } cases[] = {
      {"NOPE", 3,
       {"The file " + syslib + "NOPE.SGN does not exist.", "Unable to open file " + syslib + "NOPE.SGN.",
        "The signature/symbol table NOPE could not be loaded."}},
      // A descriptor that would leave the folder answers as a missing file.
      {"../BROKEN", 3,
       {"The file " + syslib + "../BROKEN.SGN does not exist.", "Unable to open file " + syslib + "../BROKEN.SGN.",
        "The signature/symbol table ../BROKEN could not be loaded."}},
      // 1627 under 1629, 1686 and 1614.
      {"NEWER", 4,
       {"Upon checking the file " + syslib + "NEWER.SGN an error was found.",
        "Unable to open file " + syslib + "NEWER.SGN.", "The signature/symbol table NEWER could not be loaded."}},
      // 1633 under 1629, 1686 and 1614.
      {"OTHER", 4,
       {"Upon checking the file " + syslib + "OTHER.SGN an error was found.",
        "Unable to open file " + syslib + "OTHER.SGN.", "The signature/symbol table OTHER could not be loaded."}},
      // Found ignoring case; the body's first failure under 1631, 1686 and 1614.
      {"broken", 4,
       {"The file has an internal error (bad block).", "Unable to open file " + syslib + "broken.SGN.",
        "The signature/symbol table broken could not be loaded."}},
  };
  TSGN_SgnReg registry;
  // Held so that the end of the test can show by pointer that the failed loads did not replace the
  // built-in library.
  const auto builtIn = registry.FindSignLib("$TSISYTB");
  for (const auto& c : cases) {
    const EVarnikError error = RaisedError([&] { registry.LoadSignLib(c.Descriptor, false); });
    const std::vector<std::string> lines = LinesOf(error.Errors());
    // This must stop the test on a mismatch, because the next check steps back from the end by the
    // size of LastLines and needs that many lines.
    ASSERT_EQ(lines.size(), c.LineCount) << c.Descriptor << "\n" << error.what();
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.LastLines.size()), lines.end()),
              c.LastLines)
        << c.Descriptor;
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError) << c.Descriptor;
    // The second call repeats the failure on purpose: five descriptors loaded twice each make ten
    // dropped errors, but five warnings are expected.
    registry.LoadSignLib(c.Descriptor, true);
    registry.LoadSignLib(c.Descriptor, true);
    EXPECT_EQ(registry.FindSignLib(c.Descriptor), nullptr) << c.Descriptor;
  }
  EXPECT_EQ(registry.FindSignLib("$TSISYTB"), builtIn);
  EXPECT_EQ(registry.GetSignCount("$TSISYTB"), 1);
  // A dropped error is logged once per descriptor, with the lines it would have raised.
  ASSERT_EQ(FWarnings.size(), 5u);
  // Searching backwards from position 0 is a test for the beginning of the string, so the result 0
  // means that the message starts with this text. What follows contains the temporary path and is
  // not compared.
  EXPECT_EQ(FWarnings[0].rfind("The sign table NOPE was not loaded: The signature/symbol table NOPE could not be loaded. ", 0),
            0u)
      << FWarnings[0];
}

TEST_F(SignRegistryTest, TheDefaultSignTableAndItsFallbacks) {
  StoreInSyslib("MINE.SGN");
  StoreInSyslib("INTENG.SGN");
  StoreInSyslib("LONGNAME9.SGN");
  PutFileText(Folder() / "SYSLIB" / "DAMAGED.SGN", "not a sign library");
  // The stored setting is taken if it is in the list and loads. Without one, or with an empty one,
  // the table of the English interface, INTENG, is used, and a setting that cannot be used gives
  // VARNDEF. A name that is not listed costs no warning; a listed file that fails to load costs
  // one.
  const struct {
    const char* Case;
    const char* Setting;  // nullptr: none stored
    const char* Expected;
    std::size_t Warnings;
  } cases[] = {
      {"the user's table", "MINE", "MINE", 0},
      {"listed ignoring case", "mine", "mine", 0},
      {"none: the table of the UI language", nullptr, "INTENG", 0},
      {"empty: the table of the UI language", "", "INTENG", 0},
      {"not listed", "ELSEWHERE", "VARNDEF", 0},
      {"nine characters are never listed", "LONGNAME9", "VARNDEF", 0},
      {"a damaged file", "DAMAGED", "VARNDEF", 1},
  };
  for (const auto& c : cases) {
    // Each initialisation writes its choice back, so the file is removed first; otherwise the row
    // with nothing stored would find the table of the row before.
    std::filesystem::remove(PathOf("settings.ini"));
    if (c.Setting != nullptr) RegWriteString("ChildWindows\\GRFMAIN", "UserPalOpt", "DefaultSignLIB", c.Setting);
    FWarnings.clear();
    TSGN_SgnReg registry;
    // The list must be read before the default is chosen, because the setting is looked up in it:
    // LONGNAME9 exists as a file but is not listed and so is not taken.
    registry.ReadSignList();
    EXPECT_EQ(registry.InitializeDefaultSignTable(), c.Expected) << c.Case;
    EXPECT_EQ(DefaultSignLibrary(), c.Expected) << c.Case;
    // The decided name is saved, even when it is the fallback: ELSEWHERE is replaced by VARNDEF in
    // the settings. The default "?" would show that nothing had been written.
    EXPECT_EQ(RegReadString("ChildWindows\\GRFMAIN", "UserPalOpt", "DefaultSignLIB", "?"), c.Expected) << c.Case;
    EXPECT_EQ(FWarnings.size(), c.Warnings) << c.Case;
    // A table taken is loaded; the fallback is not loaded here.
    if (std::string_view(c.Expected) != "VARNDEF") {
      EXPECT_NE(registry.FindSignLib(c.Expected), nullptr) << c.Case;
    }
  }

  // A settings store that cannot be written costs a warning; the name is decided all the same.
  const TSettingsFileGuard unwritable(PathOf("MINE.SGN.blocker/settings.ini"));
  // A plain file stands where the settings folder would have to be, so the folder cannot be made
  // and the save fails. The setting cannot be read either, so the choice falls to INTENG.
  PutFileText(PathOf("MINE.SGN.blocker"), "a file where the folder would be");
  FWarnings.clear();
  TSGN_SgnReg registry;
  registry.ReadSignList();
  EXPECT_EQ(registry.InitializeDefaultSignTable(), "INTENG");
  EXPECT_EQ(DefaultSignLibrary(), "INTENG");
  ASSERT_EQ(FWarnings.size(), 1u);
  EXPECT_EQ(FWarnings[0].rfind("The default sign table INTENG could not be saved in the user settings: ", 0), 0u)
      << FWarnings[0];
}

TEST_F(SignRegistryTest, DefaultColorsOfAGraphicSign) {
  TSGN_SgnReg registry;
  registry.RefreshSignLib("MINE", SmallLibrary());
  const TGClass_ColorPalette& standard = *StandardColorPalette();
  const struct {
    const char* Case;
    bool Vector;
    const char* Table;
    std::int32_t Sign;
    std::int32_t BackColor;
  } cases[] = {
      {"brush fill", false, "MINE", 40000, 0xFFFFFF},
      {"library sign 40000", true, "MINE", 40000, 0x0000FF},
      {"library sign 7", true, "mine", 7, 0x00FF00},
      {"unknown number: the first sign's colour", true, "MINE", 12, 0x00FF00},
      {"unknown table: the standard palette", true, "OTHER", 7, standard.GetColor(0)},
  };
  for (const auto& c : cases) {
    auto sign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
    // The sign's own colours occur in none of the expected values, so a result that came from the
    // sign instead of the registry would be noticed.
    sign->SetVectorSign(c.Table, c.Sign, 0x123456, 0x654321, 0);
    // The type alone is changed and table and number stay, so the white background comes from the
    // sign being a brush, although the library knows sign 40000.
    if (!c.Vector) sign->SignDefs()->SetSignType(FTGL_Brush);
    // Both start at -1, a value not expected in any row, so the checks also show that both results
    // are written.
    std::int32_t back = -1;
    std::int32_t color = -1;
    registry.GetDefaultSignColors(*sign, back, color);
    EXPECT_EQ(back, c.BackColor) << c.Case;
    EXPECT_EQ(color, 0) << c.Case;
  }
}

TEST_F(SignRegistryTest, LookUpsRunWhileLibrariesChange) {
  TSGN_SgnReg registry;
  std::atomic<bool> stop = false;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        if (registry.GetSignType("$TSISYTB", 0) != SgnNull) ++wrong;
        // Null is a right answer between an unload and the next refresh. A library that was found
        // must stay whole while it is held, even if it is unloaded meanwhile.
        const auto library = registry.FindSignLib("Mine");
        if (library != nullptr && library->GetSignIndexByNumber(40000) != 1) ++wrong;
        const auto colors = registry.GetColorTable("Mine");
        // While Mine is unloaded the standard palette is the answer, so its count is accepted
        // beside the library's 3; any other count would be a table in a state between the two.
        if (colors != nullptr && colors->Count() != 3 && colors->Count() != StandardColorPalette()->Count()) ++wrong;
      }
    });
  }
  for (int round = 0; round < 200; ++round) {
    registry.RefreshSignLib("Mine", SmallLibrary());
    registry.UnLoadSignLib("Mine");
  }
  // The readers loop until this is set, so it must come before the joins or they would wait for
  // ever.
  stop = true;
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

// ---- The core start ----

class SignLibrariesStartTest : public TTempFolderTest {
 protected:
  SignLibrariesStartTest() : TTempFolderTest("sgnstart") {
    RegisterCoreClassesOnce(&ProvideSignRegistryTestClasses);
    // A static initialiser runs once in the process, so the style services are registered a single
    // time however many tests use the fixture.
    [[maybe_unused]] static const bool registered = (RegisterStyleServices(), true);
    // The steps are reset before the sign services register theirs, so that each test starts with
    // one set of them and none from an earlier test.
    ResetCoreSystemFileStepsForTests();
    RegisterSignServices();
    std::filesystem::create_directories(PathOf("data") + "/SYSLIB");
    SetCoreDataFolderForTests(PathOf("data") + "/");
  }
  ~SignLibrariesStartTest() override {
    // Runs after tests that have already stopped the core as well, so stopping twice has to be
    // allowed.
    StopCore();
    ResetCoreSystemFileStepsForTests();
    SetCoreDataFolderForTests({});
  }

  // Ends in a slash because the tests append file names to it directly.
  std::string Syslib() const { return PathOf("data") + "/SYSLIB/"; }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(SignLibrariesStartTest, ASystemFolderMadeHereLoadsAndTheStopFreesBoth) {
  // The files must be there before the start, since the core loads VARNDEF from this folder and
  // fails without it.
  CreateDefaultLibraryFiles(Syslib());
  ASSERT_NO_THROW(StartCore());
  ASSERT_NE(SignLibraries(), nullptr);
  ASSERT_NE(SymbolLibraries(), nullptr);
  EXPECT_EQ(SignRegistry(), SignLibraries());
  // The counts are lower bounds, so the small libraries may gain signs or symbols without breaking
  // this test.
  EXPECT_GE(SignLibraries()->GetSignCount("VARNDEF"), 3);
  EXPECT_GE(SymbolLibraries()->GetSymbolCount("VARNDEF"), 2);
  EXPECT_EQ(SignLibraries()->SGN_List(), std::vector<std::string>{"VARNDEF"});
  // The English UI's table is not in the folder.
  EXPECT_EQ(DefaultSignLibrary(), "VARNDEF");
  StopCore();
  EXPECT_EQ(SignRegistry(), nullptr);
  EXPECT_EQ(SymbolRegistry(), nullptr);
}

TEST_F(SignLibrariesStartTest, TheSmallLibrariesAreNeverWrittenOverAFile) {
  PutFileText(Syslib() + "varndef.sgn", "mine");
  CreateDefaultLibraryFiles(Syslib());
  EXPECT_EQ(FileText(Syslib() + "varndef.sgn"), "mine");
  // The existing file differs in case alone, and it must keep the new one from being written. The
  // check relies on a file system that tells the two names apart.
  EXPECT_FALSE(std::filesystem::exists(Syslib() + "VARNDEF.SGN"));
  EXPECT_TRUE(std::filesystem::exists(Syslib() + "VARNDEF.SYM"));
  const std::string written = FileText(Syslib() + "VARNDEF.SYM");
  // The return value tells whether a file was written: false here because one exists, true below
  // for INTENG, which is new.
  EXPECT_FALSE(CreateSmallSymbolLibraryFile(Syslib(), "VARNDEF"));
  EXPECT_EQ(FileText(Syslib() + "VARNDEF.SYM"), written);
  // Another descriptor, as a dictionary's language names it.
  EXPECT_TRUE(CreateSmallSignLibraryFile(Syslib(), "INTENG"));
  const auto library = LoadSignLibFromFile(Syslib() + "INTENG.SGN", "INTENG");
  EXPECT_EQ(library->DisplayName(), "INTENG");
  EXPECT_GE(library->SignCount(), 3);
  // The sign with number 0 is the last one. An unknown number would give index 0, and with at
  // least three signs the last index is 2 or more, so this shows that the number was really found.
  EXPECT_EQ(library->GetSignIndexByNumber(0), library->SignCount() - 1);
}

TEST_F(SignLibrariesStartTest, AMissingOrDamagedDefaultLibraryStopsTheStart) {
  // Each row sets either Remove or Damage and leaves the other null, so that one library fails
  // while the other is in order.
  const struct {
    const char* Case;
    const char* Remove;
    const char* Damage;
    std::vector<std::string> LastLines;
  } cases[] = {
      {"missing VARNDEF.SGN", "VARNDEF.SGN", nullptr,
       {"The file " + Syslib() + "VARNDEF.SGN does not exist.", "Unable to open file " + Syslib() + "VARNDEF.SGN.",
        "The signature/symbol table VARNDEF could not be loaded."}},
      {"damaged VARNDEF.SYM", nullptr, "VARNDEF.SYM",
       {"The file has an internal error (bad block).", "Unable to open file " + Syslib() + "VARNDEF.SYM.",
        "The signature/symbol table VARNDEF could not be loaded."}},
  };
  for (const auto& c : cases) {
    // The folder is made anew for each row, because existing files are not overwritten and the
    // damage of the row before would remain.
    std::filesystem::remove_all(Syslib());
    std::filesystem::create_directories(Syslib());
    CreateDefaultLibraryFiles(Syslib());
    if (c.Remove != nullptr) std::filesystem::remove(Syslib() + c.Remove);
    if (c.Damage != nullptr) {
      const std::string bytes = FileText(Syslib() + c.Damage);
      // The first half is kept, so the file is found and opened and the failure comes from its
      // content, reported as a bad block instead of a missing file.
      PutFileText(Syslib() + c.Damage, bytes.substr(0, bytes.size() / 2));
    }
    const EVarnikError error = RaisedError(StartCore);
    const std::vector<std::string> lines = LinesOf(error.Errors());
    ASSERT_GE(lines.size(), c.LastLines.size()) << c.Case;
    EXPECT_EQ(std::vector<std::string>(lines.end() - static_cast<std::ptrdiff_t>(c.LastLines.size()), lines.end()),
              c.LastLines)
        << c.Case << "\n" << error.what();
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError) << c.Case;
    EXPECT_FALSE(CoreSystemFilesLoaded()) << c.Case;
    // A start that failed is still followed by a stop, after which both registries must be gone.
    // The next row then starts the core again in the same process.
    StopCore();
    EXPECT_EQ(SignRegistry(), nullptr) << c.Case;
    EXPECT_EQ(SymbolRegistry(), nullptr) << c.Case;
  }
}

}  // namespace
}  // namespace varnik
