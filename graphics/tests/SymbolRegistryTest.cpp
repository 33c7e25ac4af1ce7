// The symbol registry: the built-in libraries, look-ups of loaded and unknown libraries, the
// library list, loads from the system library folder and what a failed load leaves, and the core
// start's step.
#include "graphics/signs/SymbolRegistry.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/tests/SignClassesTestSupport.h"

namespace varnik {
namespace {

class SymbolRegistryTest : public TTempFolderTest {
 protected:
  // The former data folder is noted before the configuration starts, so that the destructor can
  // put it back. The library folder is set with a closing slash, and the expected messages below
  // append the file name straight to it.
  SymbolRegistryTest() : TTempFolderTest("symreg") {
    RegisterCoreClassesOnce(&ProvideStyleAndSignClasses);
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    std::filesystem::create_directories(Folder() / "SYSLIB");
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("SYSLIB") + "/");
  }
  // The log sink goes first: a test may have set one that writes to a vector local to its body,
  // and that vector no longer exists when this runs.
  ~SymbolRegistryTest() override {
    SetLogSink(nullptr);
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // Two symbols, 1 "Cross" and 2 "Dot", from an ASCII table.
  static std::unique_ptr<TGClass_SymbolLib> SmallLibrary() {
    // Numbers start at 1 and indexes at 0, so "Dot" has number 2 and index 1 and a mix-up of the
    // two shows in the tests. The caller owns the library and can hand it on to a registry.
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    std::int32_t actZeile = 0;
    library->CreateFromASCII({"[Cross#1]", "Line=0,0,100,100", "[Dot#2]", "FullCircle=50,50,10"}, "", actZeile);
    return library;
  }

  // The library stored in the system library folder under the file name given.
  void StoreInSyslib(std::string_view fileName) {
    // A registry of its own does the writing, so the one under test knows nothing of the library.
    // The file carries the descriptor "TEMP" whatever its name is, which lets a load show that the
    // descriptor asked for takes its place.
    TSGN_SymReg registry;
    registry.RefreshSymbolLib("TEMP", SmallLibrary());
    registry.StoreSymbolLib("TEMP", PathOf("SYSLIB/" + std::string(fileName)));
  }

  // Only the candidates given are looked up, and the answer keeps their order. A library not named
  // among them goes unnoticed.
  static std::vector<std::string> LoadedDescriptors(const TSGN_SymReg& registry,
                                                    std::initializer_list<const char*> candidates) {
    std::vector<std::string> found;
    for (const char* descriptor : candidates) {
      if (registry.FindSymbolLib(descriptor) != nullptr) found.emplace_back(descriptor);
    }
    return found;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  // Held from the constructor to the destructor, since the data folder is a setting outside the
  // fixture.
  std::string FFormerDataFolder;
};

TEST_F(SymbolRegistryTest, BuiltInLibraries) {
  // Nothing is loaded or refreshed here, and the library folder is empty: the constructor alone
  // has to provide these four libraries.
  const TSGN_SymReg registry;
  const struct {
    const char* Descriptor;
    std::int32_t Count;
    std::int32_t FirstNumber;
    std::int32_t LastNumber;
    const char* FirstName;
  } cases[] = {
      {"$TSISYTB", 1, 0, 0, "Empty"},
      {"$Consistency", 43, 1, 44, "1"},
      {"$Sampletypes", 22, 0, 21, "0"},
      {"$Groundwater", 22, 0, 21, "0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(registry.GetSymbolCount(c.Descriptor), c.Count) << c.Descriptor;
    EXPECT_EQ(registry.GetSymbolNumberByIndex(c.Descriptor, 0), c.FirstNumber) << c.Descriptor;
    // The last index is the count less one. In "$Consistency" index 42 holds number 44, as the
    // numbers 1 to 44 have one gap.
    EXPECT_EQ(registry.GetSymbolNumberByIndex(c.Descriptor, c.Count - 1), c.LastNumber) << c.Descriptor;
    EXPECT_EQ(registry.GetSymbolName(c.Descriptor, 0), c.FirstName) << c.Descriptor;
    const auto library = registry.FindSymbolLib(c.Descriptor);
    ASSERT_NE(library, nullptr) << c.Descriptor;
    EXPECT_EQ(library->DisplayName(), c.Descriptor);
    // The built-in symbols have numbers and names only; neither of their lists may hold a drawing
    // command.
    for (std::int32_t i = 0; i < library->SymbolCount(); ++i)
      EXPECT_FALSE(SymbolHasCommands(*library->Symbols()->Symbol(i))) << c.Descriptor << " " << i;
  }
  // 42 is left out of the consistency signs: it is unknown, so the index is 0.
  EXPECT_EQ(registry.GetSymbolIndexByNumber("$Consistency", 41), 40);
  EXPECT_EQ(registry.GetSymbolIndexByNumber("$Consistency", 42), 0);
  EXPECT_EQ(registry.GetSymbolIndexByNumber("$Consistency", 43), 41);
}

TEST_F(SymbolRegistryTest, LookUpsOfLoadedAndUnknownLibraries) {
  TSGN_SymReg registry;
  registry.RefreshSymbolLib("Mine", SmallLibrary());
  // The two kinds of miss differ: an unknown number in a loaded library gives index 0, while the
  // same question to a library that is not loaded gives -1.
  const struct {
    const char* Case;
    std::int32_t Found;
    std::int32_t Expected;
  } cases[] = {
      {"count, other case", registry.GetSymbolCount("MINE"), 2},
      {"index of number 2", registry.GetSymbolIndexByNumber("mine", 2), 1},
      {"index of an unknown number", registry.GetSymbolIndexByNumber("Mine", 9), 0},
      {"index of a name", registry.GetSymbolIndexByName("Mine", "DOT"), 1},
      {"number at 0", registry.GetSymbolNumberByIndex("Mine", 0), 1},
      {"number at 2", registry.GetSymbolNumberByIndex("Mine", 2), -1},
      {"unknown library: count", registry.GetSymbolCount("Other"), 0},
      {"unknown library: index by number", registry.GetSymbolIndexByNumber("Other", 1), -1},
      {"unknown library: index by name", registry.GetSymbolIndexByName("Other", "Dot"), -1},
      {"unknown library: number", registry.GetSymbolNumberByIndex("Other", 0), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Found, c.Expected) << c.Case;
  EXPECT_EQ(registry.GetSymbolName("Mine", 0), "Cross");
  EXPECT_EQ(registry.GetSymbolName("Other", 0), "");
  // Descriptors compare by the ASCII rule only.
  registry.RefreshSymbolLib("ÄSYM", SmallLibrary());
  // "Ä" and "ä" count as different here, unlike in the search for symbol names inside a library,
  // which folds them.
  EXPECT_EQ(registry.FindSymbolLib("äsym"), nullptr);
  EXPECT_NE(registry.FindSymbolLib("ÄSYM"), nullptr);

  // Refreshing replaces; unloading removes, while a holder keeps its library.
  const auto held = registry.FindSymbolLib("Mine");
  auto replacement = SmallLibrary();
  // The number index is not rebuilt here after the symbol is added, yet number 3 must be found at
  // index 2 once the registry has taken the library over.
  replacement->AddSymbol(3, "Third");
  registry.RefreshSymbolLib("MINE", std::move(replacement));
  EXPECT_EQ(registry.GetSymbolCount("Mine"), 3);
  // The descriptor follows the spelling of the latest refresh, not the one first used.
  EXPECT_EQ(registry.FindSymbolLib("Mine")->Descriptor(), "MINE");
  EXPECT_EQ(registry.GetSymbolIndexByNumber("Mine", 3), 2);
  registry.UnLoadSymbolLib("mine");
  EXPECT_EQ(registry.FindSymbolLib("Mine"), nullptr);
  EXPECT_EQ(held->SymbolCount(), 2);
  EXPECT_EQ(held->GetSymbolNameByIndex(1), "Dot");
}

TEST_F(SymbolRegistryTest, ListsShortNamesThenTheSpecialLibraries) {
  // Two files must be left out: "LONGNAME9", whose nine characters are too many, and the one with
  // another extension. The rest is sorted ignoring case; by plain character codes "ab" would come
  // last. "$TSISYTB" is built in but does not appear in the list.
  for (const char* name : {"VARNDEF.SYM", "ab.sym", "LONGNAME9.SYM", "Zeta.Sym", "other.SGN"}) StoreInSyslib(name);
  TSGN_SymReg registry;
  registry.ReadSymbList();
  EXPECT_EQ(registry.SYM_List(), (std::vector<std::string>{"ab", "VARNDEF", "Zeta", "$Consistency", "$Sampletypes",
                                                            "$Groundwater"}));
}

TEST_F(SymbolRegistryTest, LoadsFromTheSystemLibraryFolder) {
  StoreInSyslib("mylib.sym");
  TSGN_SymReg registry;
  // The file is stored in lower case and asked for in upper case, so the search in the folder must
  // ignore case. With false as second argument a failure would be raised and end the test.
  registry.LoadSymbolLib("MYLIB", false);
  const auto library = registry.FindSymbolLib("mylib");
  ASSERT_NE(library, nullptr);
  // The descriptor asked for replaces the stored one.
  EXPECT_EQ(library->Descriptor(), "MYLIB");
  EXPECT_EQ(library->DisplayName(), "VARNIK-SYMTAB");
  EXPECT_EQ(registry.GetSymbolIndexByName("MYLIB", "Dot"), 1);
  EXPECT_EQ(registry.GetSymbolIndexByNumber("MYLIB", 2), 1);

  // Loaded already, or empty: nothing is read, so a file now gone is not missed.
  std::filesystem::remove(Folder() / "SYSLIB" / "mylib.sym");
  registry.LoadSymbolLib("MyLib", false);
  registry.LoadSymbolLib("", false);
  registry.LoadSymbolLib("$Consistency", false);
  // The same pointer, not just an equal library: the calls above left the loaded one in place.
  EXPECT_EQ(registry.FindSymbolLib("MYLIB"), library);

  // Stored again: the same bytes as a store of the original.
  registry.StoreSymbolLib("MYLIB", PathOf("again.sym"));
  TSGN_SymReg other;
  // The descriptor is part of the stored bytes, so the original has to be registered under "MYLIB"
  // as well for the two files to match.
  other.RefreshSymbolLib("MYLIB", SmallLibrary());
  other.StoreSymbolLib("MYLIB", PathOf("original.sym"));
  EXPECT_EQ(ReadBytes("again.sym"), ReadBytes("original.sym"));
  // Not loaded: nothing is written.
  registry.StoreSymbolLib("NOPE", PathOf("nope.sym"));
  EXPECT_FALSE(std::filesystem::exists(PathOf("nope.sym")));
}

TEST_F(SymbolRegistryTest, AFailedLoadLeavesTheRegistryAsItWas) {
  // The length is given because the text holds zero bytes, at which it would otherwise end. It is
  // 2 + 2 + 15 + 2 for the header and 2 for the start of the body, 23 in all, which is also the
  // position named in the read error of the broken file.
  PutFileText(Folder() / "SYSLIB" / "BROKEN.SYM", std::string("\x45\x06\x0F\x00Varnik20-SYMLIB\x02\x00\x01\x00", 23));
  PutFileText(Folder() / "SYSLIB" / "NEWER.SYM", std::string("\x45\x06\x0F\x00Varnik20-SYMLIB\x03\x00\x01\x00", 23));
  PutFileText(Folder() / "SYSLIB" / "OTHER.SYM", std::string("\x47\x06\x0F\x00Varnik20-SGNLIB\x02\x02\x01\x00", 23));
  // Version 1: the legacy object of the old class ID, which no reader is registered for yet.
  PutFileText(Folder() / "SYSLIB" / "OLD.SYM", std::string("\x45\x06\x0F\x00Varnik20-SYMLIB\x01\x00\x45\x06", 23));
  std::vector<std::string> warnings;
  // The sink writes to the local vector by reference, and the fixture's destructor removes it
  // again.
  SetLogSink([&](const std::string& message) { warnings.push_back(message); });
  const std::string syslib = PathOf("SYSLIB") + "/";
  const struct {
    const char* Descriptor;
    std::vector<std::string> Lines;  // oldest first
  } cases[] = {
      {"NOPE",
       {"The file " + syslib + "NOPE.SYM does not exist.", "Unable to open file " + syslib + "NOPE.SYM.",
        "The signature/symbol table NOPE could not be loaded."}},
      // A descriptor that would leave the folder answers as a missing file.
      {"../BROKEN",
       {"The file " + syslib + "../BROKEN.SYM does not exist.", "Unable to open file " + syslib + "../BROKEN.SYM.",
        "The signature/symbol table ../BROKEN could not be loaded."}},
      {"NEWER",
       {"The file version number is higher than 2.0 and was created with a newer program version of the "
        "Varnik-System. Please contact your software supplier to update your Varnik-Software or visit our website "
        "for more information.",
        "Upon checking the file " + syslib + "NEWER.SYM an error was found.",
        "Unable to open file " + syslib + "NEWER.SYM.", "The signature/symbol table NEWER could not be loaded."}},
      {"OTHER",
       {"The object type is not Varnik20-SYMLIB.", "Upon checking the file " + syslib + "OTHER.SYM an error was found.",
        "Unable to open file " + syslib + "OTHER.SYM.", "The signature/symbol table OTHER could not be loaded."}},
      {"OLD",
       {"Class 1605 not found.", "The file has an internal error (bad block).",
        "Unable to open file " + syslib + "OLD.SYM.", "The signature/symbol table OLD could not be loaded."}},
      // Found ignoring case; its body ends inside the first object record.
      {"broken",
       {"Stream read error: the stream ends after 23 bytes, but 2 bytes are needed at position 23.",
        "The file has an internal error (bad block).", "Unable to open file " + syslib + "broken.SYM.", "The signature/symbol table broken could not be loaded."}},
  };
  TSGN_SymReg registry;
  // Kept to compare pointers at the end: failed loads must not even replace a built-in library by
  // an equal one.
  const auto consistency = registry.FindSymbolLib("$Consistency");
  for (const auto& c : cases) {
    // With false the error is raised, and the registry adds its own line after those of the file
    // loader. With true it is dropped and logged instead; the second such call must stay silent.
    const EVarnikError error = RaisedError([&] { registry.LoadSymbolLib(c.Descriptor, false); });
    EXPECT_EQ(LinesOf(error.Errors()), c.Lines) << c.Descriptor;
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError) << c.Descriptor;
    registry.LoadSymbolLib(c.Descriptor, true);
    registry.LoadSymbolLib(c.Descriptor, true);
    EXPECT_EQ(registry.FindSymbolLib(c.Descriptor), nullptr) << c.Descriptor;
  }
  EXPECT_EQ(LoadedDescriptors(registry, {"$TSISYTB", "$Consistency", "$Sampletypes", "$Groundwater", "NOPE", "NEWER",
                                         "OTHER", "OLD", "BROKEN"}),
            (std::vector<std::string>{"$TSISYTB", "$Consistency", "$Sampletypes", "$Groundwater"}));
  EXPECT_EQ(registry.FindSymbolLib("$Consistency"), consistency);
  // A dropped error is logged once per descriptor, with the lines it would have raised.
  ASSERT_EQ(warnings.size(), 6u);
  // Searching backwards from position 0 can match only at the very start, so this checks the
  // beginning of the message and leaves the rest open.
  EXPECT_EQ(warnings[0].rfind("The symbol table NOPE was not loaded: The signature/symbol table NOPE could not be loaded. ", 0),
            0u)
      << warnings[0];
}

TEST_F(SymbolRegistryTest, CoreStartStep) {
  // The registry is global to the program, so one left by an earlier test is removed before the
  // failing start is tried.
  FreeSymbolRegistry();
  const EVarnikError error = RaisedError(CreateSymbolRegistry);
  // Later lines are the outer ones, so the last names the table that the start cannot do without.
  // Neither accessor may return a half-built registry after this.
  EXPECT_EQ(error.Errors()[error.Errors().Count() - 1], "The signature/symbol table VARNDEF could not be loaded.");
  EXPECT_EQ(SymbolLibraries(), nullptr);
  EXPECT_EQ(SymbolRegistry(), nullptr);

  StoreInSyslib("Varndef.sym");
  CreateSymbolRegistry();
  ASSERT_NE(SymbolLibraries(), nullptr);
  EXPECT_EQ(SymbolLibraries()->GetSymbolCount("VARNDEF"), 2);
  // The list is filled by the start itself, without a call of ReadSymbList here, and it keeps the
  // spelling of the file name.
  EXPECT_EQ(SymbolLibraries()->SYM_List().front(), "Varndef");
  // Through the interface the layers below see.
  StoreInSyslib("SECOND.SYM");
  // Both accessors lead to the same registry: what is loaded through one is found through the
  // other.
  SymbolRegistry()->LoadSymbolLib("second", false);
  EXPECT_EQ(SymbolLibraries()->GetSymbolCount("SECOND"), 2);
  FreeSymbolRegistry();
  EXPECT_EQ(SymbolRegistry(), nullptr);
}

TEST_F(SymbolRegistryTest, LookUpsRunWhileLibrariesChange) {
  TSGN_SymReg registry;
  // The threads share these two, hence the atomics. Errors are counted and checked once at the
  // end, in the test's own thread.
  std::atomic<bool> stop = false;
  std::atomic<int> wrong = 0;
  std::vector<std::thread> readers;
  for (int i = 0; i < 4; ++i) {
    readers.emplace_back([&] {
      while (!stop) {
        // A built-in library is not touched by the changes, so its answer must be right at every
        // moment. "Mine" may be absent or present, but when present it must be complete, and the
        // pointer keeps it alive after it has been unloaded.
        if (registry.GetSymbolIndexByNumber("$Sampletypes", 21) != 21) ++wrong;
        const auto library = registry.FindSymbolLib("Mine");
        if (library != nullptr && library->GetSymbolIndexByName("Dot") != 1) ++wrong;
      }
    });
  }
  for (int round = 0; round < 200; ++round) {
    registry.RefreshSymbolLib("Mine", SmallLibrary());
    registry.UnLoadSymbolLib("Mine");
  }
  stop = true;
  // The readers refer to local variables of the test, so all must have ended before the count is
  // read and the variables go.
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace varnik
