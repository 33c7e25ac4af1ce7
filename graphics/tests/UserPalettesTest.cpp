// User palettes: the ".PAL" file kept byte for byte, the version-2 file with 8-bit texts, the
// header checks, entries by sign style, the selected entry, the libraries a palette loads, and
// the registry of the core start reading its folders from the per-user settings.
#include "graphics/signs/UserPalettes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/RegistrySettings.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/SignClassesTestSupport.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Saves, loads and looks up user palettes and compares the results with bytes, names and messages
// written out by hand. Raw files come from TRecordWriter. Palette objects come from SamplePalette,
// are stored by SaveChanges and go back through LoadVarnikClassFromFile into a fresh root. The
// later tests hand folder lists to the registry, directly or through settings, and collect what it
// logs in FWarnings. The log sink, the current palettes and the sign and symbol registries are set
// by free functions and outlive a test body, so they have to be reset before the next test.
constexpr std::int16_t kOldClassID = 1616;

// A version-2 text: Windows-1252 bytes after a 16-bit count.
TRecordWriter& AnsiText(TRecordWriter& writer, std::uint8_t ident, std::string_view bytes) {
  // The count is in bytes, not characters: "Gr\xFCn" gives 4, where the UTF-8 form of the same
  // word would give 5. The cast keeps 16 bits, so a text must stay below 65536 bytes.
  writer.Head(2, ident).W.WriteWord16(static_cast<std::uint16_t>(bytes.size()));
  writer.W.WriteBuffer(bytes.data(), bytes.size());
  return writer;
}

// Version 2: the name "Grün" and a blue named "Blau" in 8-bit texts, AssignSignColor off.
std::vector<std::uint8_t> VersionTwoFile() {
  TRecordWriter bytes;
  // The last argument of Object is the number of items that follow inside it. Object 285 holds
  // three: its name, the list 287 and byte 8. The list holds one object 286, and that holds a text
  // and an Int32. Adding or dropping an item here means changing the count of the object around
  // it.
  bytes.Header("Varnik-USRPAL", 2, 0, kOldClassID).Object(0, 285, 3);
  // The hex escape ends before the n because n is no hex digit; a letter from a to f in that place
  // would become part of the escape.
  AnsiText(bytes, 1, "Gr\xFCn").Object(3, 287, 1).Object(0, 286, 2);
  AnsiText(bytes, 1, "Blau").Int32(2, 0xFF0000).Byte(8, 0);
  return bytes.Result();
}

// Gives a test its temporary folder, registered classes and English messages. The base class is
// constructed first and destroyed last, so the folder is there for the whole life of the members
// below.
class UserPalettesTest : public TTempFolderTest {
 protected:
  // Registration has to come before the first CreateRoot of a palette or sign, and the constructor
  // runs ahead of any test body.
  UserPalettesTest() : TTempFolderTest("userpal") { RegisterCoreClassesOnce(&ProvideStyleAndSignClasses); }
  ~UserPalettesTest() override {
    // The sinks installed by the tests capture this and append to FWarnings. The destructor body
    // runs before the members are destroyed, so the sink is gone while the vector still exists,
    // even when an ASSERT left the test early.
    SetLogSink(nullptr);
    FreeUserPalettes();
  }

  // A palette named AName with one colour, one line and a sign of table "ABC" and a symbol of
  // table "XYZ"; its file name is FileName.
  static std::unique_ptr<TGClass_UserPalette> SamplePalette(std::string_view AName, const std::string& FileName) {
    // SaveChanges takes its target from the class file name set here, so a test that saves passes
    // a full path; tests that stay in memory pass an empty one.
    auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
    palette->SetPaletteName(AName);
    palette->SetClassFileName(FileName);
    // A new palette already has an entry in its colour list. Emptying it first puts "Rot" at index
    // 0 and "Grün" at index 1, which the index checks rely on.
    palette->ColorPalette()->FreeAll();
    palette->ColorPalette()->AddColor("Rot", 0x0000FF);
    palette->ColorPalette()->AddColor("Grün", 0x00FF00);
    // The sign and symbol lists are not emptied: member 0 is the entry a new palette comes with,
    // and it is changed in place. Both lists therefore keep a count of 1.
    auto* signEntry = MemberAs<TGClass_NamedGraphicSign>(*palette->SignPalette(), 0);
    auto* sign = dynamic_cast<TGClass_GraphicSign*>(signEntry->GraphicSign());
    sign->SetVectorSign("ABC", 4, 0x0000FF, 0xFFFFFF, 0);
    // Width 3 and the transparent flag differ from what the target signs hold further down, so a
    // copied value can be told from one left alone.
    sign->Colors()->SetPenWidth(3);
    sign->Colors()->SetTransparent(true);
    signEntry->SetEntryName("Sand");
    auto* symbolEntry = MemberAs<TGClass_NamedSymbol>(*palette->SymbolPalette(), 0);
    dynamic_cast<TGClass_GraphicSymbol*>(symbolEntry->Symbol())->SymbolDefs()->SetSymbTab("XYZ");
    symbolEntry->SetEntryName("Well");
    return palette;
  }

  std::vector<std::string> FWarnings;
  // The tests compare complete message texts and the default name "untitled", so the language has
  // to be fixed.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(UserPalettesTest, FileKeepsItsBytes) {
  const std::string file = PathOf("A.PAL");
  SamplePalette("Mine", file)->SaveChanges();
  const std::vector<std::uint8_t> stored = FileBytes(file);
  // Old class ID 1616, the identifier, version 3.0, then the palette's object record.
  TRecordWriter header;
  // The writer produces just the start of the file, up to the head of the palette object with its
  // nine items. The contents behind it are covered by the round trip at the end.
  header.Header("Varnik-USRPAL", 3, 0, kOldClassID).Object(0, 285, 9);
  // This has to stop the test on a short file, because the iterator ranges below reach
  // header.Result().size() bytes into stored.
  ASSERT_GE(stored.size(), header.Result().size());
  // Spelled out by hand, independent of TRecordWriter: 0x50 0x06 is 1616 with the low byte first,
  // and 0x0D 0x00 is 13, the length of "Varnik-USRPAL".
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.begin() + 4), std::vector<std::uint8_t>({0x50, 0x06, 0x0D, 0x00}));
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(header.Result().size())),
            header.Result());

  auto loaded = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  loaded->LoadVarnikClassFromFile(file, true);
  EXPECT_EQ(loaded->PaletteName(), "Mine");
  EXPECT_EQ(loaded->PaletteFileName(), file);
  EXPECT_EQ(loaded->ColorPalette()->GetColorName(1), "Grün");
  // The stream of the loaded palette equals the whole file, header included, so loading and saving
  // again changes no byte.
  EXPECT_EQ(ClassStreamBytes(*loaded), stored);
}

TEST_F(UserPalettesTest, VersionTwoFileHasSingleByteTexts) {
  const std::string file = PathOf("OLD.PAL");
  PutFileBytes(file, VersionTwoFile());
  auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  palette->LoadVarnikClassFromFile(file, true);
  // The file holds the single byte 0xFC for the umlaut, while the expected literal is in the
  // encoding of the source, so this passes if the loader converts the old text.
  EXPECT_EQ(palette->PaletteName(), "Grün");
  EXPECT_EQ(palette->GetUserClassName(), "Grün");
  ASSERT_EQ(palette->PaletteCount(sbsUsrColor), 1);
  EXPECT_EQ(palette->ColorPalette()->GetColorName(0), "Blau");
  EXPECT_EQ(palette->ColorPalette()->GetColor(0), 0xFF0000);
  // The file has no item for this flag, so it reads as true after loading. The sign colour flag is
  // stored as item 8 with the value 0 and reads as false.
  EXPECT_TRUE(palette->AssignBackColor());
  EXPECT_FALSE(palette->AssignSignColor());
  // Palettes the file lacks are made with their one entry.
  EXPECT_EQ(palette->PaletteCount(sbsUsrLine), 1);
}

TEST_F(UserPalettesTest, HeaderChecksOfTheFileLoader) {
  const std::string file = PathOf("X.PAL");
  const std::string unable = "Unable to open file " + file + ".";
  const std::string checking = "Upon checking the file " + file + " an error was found.";
  TRecordWriter newer, other, versionOne;
  // Each of these two files breaks one rule: the first has the right identifier but version 4, the
  // second an accepted version but another identifier. The object after the header has no items.
  newer.Header("Varnik-USRPAL", 4, 0, kOldClassID).Object(0, 285, 0);
  other.Header("Varnik20-SYMLIB", 3, 0, kOldClassID).Object(0, 285, 0);
  // A legacy object of the old class ID.
  versionOne.Header("Varnik-USRPAL", 1, 0, kOldClassID).Raw(0x50).Raw(0x06);
  // The lines run from the cause outwards to the failed opening. The first two rows fail on the
  // header and carry the checking line. The version 1 row gets past the header and fails on the
  // object behind it, whose bytes 0x50 0x06 are the 1616 named in its message, so it has the bad
  // block line instead.
  const struct {
    const char* Case;
    std::vector<std::uint8_t> Bytes;
    std::uint16_t ID;
    std::vector<std::string> Lines;  // oldest first
  } cases[] = {
      {"newer version", newer.Result(), 1627,
       {"The file version number is higher than 3.0 and was created with a newer program version of the "
        "Varnik-System. Please contact your software supplier to update your Varnik-Software or visit our website "
        "for more information.",
        checking, unable}},
      {"another identifier", other.Result(), 1633, {"The object type is not Varnik-USRPAL.", checking, unable}},
      {"version 1 without its legacy class", versionOne.Result(), 3208,
       {"Class 1616 not found.", "The file has an internal error (bad block).", unable}},
  };
  for (const auto& c : cases) {
    PutFileBytes(file, c.Bytes);
    // A new palette for each row keeps a half-finished load from reaching the next one.
    auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
    const EVarnikError error = RaisedError([&] { palette->LoadVarnikClassFromFile(file, true); });
    EXPECT_EQ(error.GDError(), c.ID) << c.Case;
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError) << c.Case;
    EXPECT_EQ(LinesOf(error.Errors()), c.Lines) << c.Case;
  }
}

TEST_F(UserPalettesTest, EntriesBySignStyle) {
  const auto palette = SamplePalette("Mine", "");
  // The user styles each lead to one list of the palette. The last two rows use styles without a
  // list here and expect the neutral answers: count 0, an empty name and index -1.
  const struct {
    TSignStyle Style;
    std::int32_t Count;
    std::string FirstName;
    std::string Asked;
    std::int32_t Found;
  } cases[] = {
      {sbsUsrColor, 2, "Rot", "Grün", 1},
      {sbsUsrColor, 2, "Rot", "grün", -1},  // exactly, case included
      {sbsUsrFill, 1, "Sand", "Sand", 0},
      {sbsUsrSymb, 1, "Well", "WELL", -1},
      {sbsUsrLine, 1, "untitled", "untitled", 0},
      {sbsUsrFont, 1, "untitled", "none", -1},
      {sbsColor, 0, "", "", -1},
      {sbsVector, 0, "", "Sand", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(palette->PaletteCount(c.Style), c.Count) << c.Style;
    EXPECT_EQ(palette->GetEntryNameByIdx(c.Style, 0), c.FirstName) << c.Style;
    // Index Count is the first one past the end and must give an empty name instead of failing.
    // For the styles without a list this is index 0 again.
    EXPECT_EQ(palette->GetEntryNameByIdx(c.Style, c.Count), "") << c.Style;
    EXPECT_EQ(palette->GetEntryIndexByName(c.Style, c.Asked), c.Found) << c.Style << " " << c.Asked;
  }
  TStringList names;
  // An entry put in beforehand shows that the names are appended to the list and that the caller's
  // content stays. The bitmap style then adds nothing.
  names.Add("kept");
  palette->GetPaletteEntryNames(sbsUsrColor, names);
  palette->GetPaletteEntryNames(sbsBitMap, names);
  EXPECT_EQ(LinesOf(names), std::vector<std::string>({"kept", "Rot", "Grün"}));
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_UserPalette>()->GetUserClassName(), "untitled");
}

TEST_F(UserPalettesTest, SelectedEntries) {
  const auto palette = SamplePalette("Mine", "");
  // No entry has been selected, so the first one counts: red at index 0, not the green at index 1.
  EXPECT_EQ(palette->SelectedColor(), 0x0000FF);
  ASSERT_NE(palette->SelectedGraphicSign(), nullptr);
  EXPECT_EQ(palette->SelectedGraphicSign()->SignDefs()->SignTab(), "ABC");
  EXPECT_NE(palette->SelectedLine(), nullptr);
  EXPECT_NE(palette->SelectedFont(), nullptr);
  EXPECT_NE(palette->SelectedSymbol(), nullptr);

  // Outside an emptied palette: none, and white for the colour.
  const auto empty = SamplePalette("Empty", "");
  // The element type is written out because the accessors return pointers to different classes,
  // from which a plain braced list could not deduce a common type.
  for (TG_Varnik* list : std::initializer_list<TG_Varnik*>{empty->ColorPalette(), empty->SignPalette(),
                                                          empty->LinePalette(), empty->FontPalette(),
                                                          empty->SymbolPalette()}) {
    list->FreeAll();
  }
  EXPECT_EQ(empty->SelectedColor(), 0xFFFFFF);
  EXPECT_EQ(empty->SelectedGraphicSign(), nullptr);
  EXPECT_EQ(empty->SelectedLine(), nullptr);
  EXPECT_EQ(empty->SelectedFont(), nullptr);
  EXPECT_EQ(empty->SelectedSymbol(), nullptr);
  auto target = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  // With no sign to take, the call reports false, so a caller can tell that nothing was applied.
  EXPECT_FALSE(empty->SelectedGraphicSignToSign(*target, GLOT_DrawRectangle));
}

TEST_F(UserPalettesTest, SelectedSignGoesIntoAnElementSign) {
  // The rows separate what the object type decides from what the two flags decide. A rectangle
  // takes the sign table and pen width even with both flags off; a symbol keeps its own.
  // Transparent comes along with the back colour, so it stays false in the third row. UserDefined
  // becomes true as soon as one colour is assigned, and stays false in the second row.
  const struct {
    const char* Case;
    TGL_OType ObjType;
    bool AssignBack, AssignSign;
    bool SignCopied;
    std::int32_t BackColor, SignColor;
    bool Transparent, UserDefined;
  } cases[] = {
      {"rectangle, both colours", GLOT_DrawRectangle, true, true, true, 0xFFFFFF, 0x0000FF, true, true},
      {"rectangle, no colours", GLOT_DrawRectangle, false, false, true, 0x123456, 0x654321, false, false},
      {"symbol keeps its sign, sign colour only", GLOT_DrawSymbol, false, true, false, 0x123456, 0x0000FF, false, true},
  };
  for (const auto& c : cases) {
    const auto palette = SamplePalette("Mine", "");
    palette->SetAssignBackColor(c.AssignBack);
    palette->SetAssignSignColor(c.AssignSign);
    auto target = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
    // The target starts with values found nowhere in the sample palette and with both flags false,
    // so each expectation shows whether a value was taken over or left alone.
    target->SignDefs()->SetSignTab("OWN");
    target->Colors()->SetBackColor(0x123456);
    target->Colors()->SetSignColor(0x654321);
    target->Colors()->SetTransparent(false);
    target->Colors()->SetUserDefined(false);
    // The result is true for the symbol as well, although its sign table is kept.
    EXPECT_TRUE(palette->SelectedGraphicSignToSign(*target, c.ObjType)) << c.Case;
    EXPECT_EQ(target->SignDefs()->SignTab(), c.SignCopied ? "ABC" : "OWN") << c.Case;
    // The pen width of the target is not set above, so 0 is the value of a new sign.
    EXPECT_EQ(target->Colors()->PenWidth(), c.SignCopied ? 3 : 0) << c.Case;
    EXPECT_EQ(target->Colors()->BackColor(), c.BackColor) << c.Case;
    EXPECT_EQ(target->Colors()->SignColor(), c.SignColor) << c.Case;
    EXPECT_EQ(target->Colors()->Transparent(), c.Transparent) << c.Case;
    EXPECT_EQ(target->Colors()->UserDefined(), c.UserDefined) << c.Case;
  }
}

// Records the libraries asked for; raises for every one, as a missing file would.
class TRecordingRegistries final : public ISignRegistry, public ISymbolRegistry {
 public:
  // Two recorders share one vector, which puts sign and symbol requests into a single order. They
  // hold a reference, so the vector must outlive their registration.
  explicit TRecordingRegistries(std::vector<std::string>& calls) : FCalls(calls) {}
  // Both recorders implement both interfaces; the suffix tells in the result which method was
  // called.
  void LoadSignLib(std::string_view name, bool IgnoreErrors) override { Record(std::string(name) + ".SGN", IgnoreErrors); }
  void LoadSymbolLib(std::string_view name, bool IgnoreErrors) override {
    Record(std::string(name) + ".SYM", IgnoreErrors);
  }

 private:
  // Notes the request before it can throw, so a request that asks for errors to be reported would
  // still appear in the list.
  void Record(const std::string& file, bool ignoreErrors) {
    FCalls.push_back(file + (ignoreErrors ? " ignored" : " reported"));
    if (!ignoreErrors) throw EVarnikError::CreateResFmt(3692, {file});
  }
  std::vector<std::string>& FCalls;
};

TEST_F(UserPalettesTest, LoadingAPaletteLoadsTheLibrariesItNames) {
  const std::string file = PathOf("A.PAL");
  SamplePalette("Mine", file)->SaveChanges();
  std::vector<std::string> calls;
  // Registered after the sample was built and saved, so the recording starts with the load.
  RegisterSignRegistry(std::make_unique<TRecordingRegistries>(calls));
  RegisterSymbolRegistry(std::make_unique<TRecordingRegistries>(calls));
  auto palette = TG_Varnik::CreateRoot<TGClass_UserPalette>();
  palette->LoadVarnikClassFromFile(file, true);
  // Both are taken out before calls leaves its scope, since the recorders write through a
  // reference to it.
  RegisterSignRegistry(nullptr);
  RegisterSymbolRegistry(nullptr);
  // The sign library is asked for before the symbol library, and both with errors ignored, so a
  // library that cannot be found does not stop the palette from loading.
  EXPECT_EQ(calls, std::vector<std::string>({"ABC.SGN ignored", "XYZ.SYM ignored"}));
  // Without registries nothing is asked for.
  palette->LoadVarnikClassFromFile(file, true);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(UserPalettesTest, CoreStartLoadsPalettesOfTwoFolders) {
  // Stands before the first RegWriteString, so that the settings written below belong to the file
  // in the temporary folder.
  TSettingsFileGuard settings(Folder() / "settings.ini");
  const std::string first = PathOf("first");
  const std::string second = PathOf("second");
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  // The lower-case extension is deliberate: b.pal must be found along with the .PAL files.
  SamplePalette("Alpha", first + "/b.pal")->SaveChanges();
  SamplePalette("ACTIVE", first + "/c.PAL")->SaveChanges();
  PutFileText(first + "/d.PAL", "no palette");
  PutFileText(first + "/e.txt", "not listed");
  PutFileBytes(second + "/a.PAL", VersionTwoFile());
  SamplePalette("active", second + "/f.PAL")->SaveChanges();
  // The first folder named twice gives its files once.
  RegWriteString("ChildWindows\\GRFMAIN", "UserPalOpt", "Directory", first + ";" + second + ";" + first);
  // Matches "ACTIVE" in the first folder and "active" in the second, so the test also decides
  // between two candidates.
  RegWriteString("ChildWindows\\GRFMAIN", "UserPalOpt", "Active", "Active");
  // The sink has to be in place before CreateUserPalettes, because the warnings are logged during
  // loading.
  SetLogSink([this](const std::string& message) { FWarnings.push_back(message); });

  CreateUserPalettes();
  const TGRF_UserPalettesREG* registry = UserPalettes();
  ASSERT_NE(registry, nullptr);
  std::vector<std::string> loaded;
  for (std::int32_t index = 0; index < registry->Count(); ++index) {
    loaded.push_back(registry->Palette(index)->PaletteFileName() + " " + registry->Palette(index)->PaletteName());
  }
  // Sorted by full name; the damaged file is skipped with one warning naming it.
  EXPECT_EQ(loaded, std::vector<std::string>({first + "/b.pal Alpha", first + "/c.PAL ACTIVE",
                                              second + "/a.PAL Grün", second + "/f.PAL active"}));
  // Guards the access to FWarnings[0]. The text file e.txt is not listed and so must not add a
  // second warning.
  ASSERT_EQ(FWarnings.size(), 1u);
  // rfind with start position 0 compares just the beginning of the text, which leaves the reason
  // after the colon open.
  EXPECT_EQ(FWarnings[0].rfind("The user palette " + first + "/d.PAL was skipped: ", 0), 0u) << FWarnings[0];
  // The last palette of the active name, ignoring case.
  EXPECT_EQ(registry->ActiveIndex(), 3);
  // The pointers are compared, so the active palette is the registry's own object and not a copy.
  EXPECT_EQ(ActiveUserPalette(), registry->Palette(3));

  FreeUserPalettes();
  EXPECT_EQ(UserPalettes(), nullptr);
  EXPECT_EQ(ActiveUserPalette(), nullptr);
}

// Each folder is searched alone: one that fails (here a name taken by a file) costs its own
// palettes and one warning, and the folders around it still load.
TEST_F(UserPalettesTest, AFolderWhoseSearchFailsCostsOnlyItsOwnPalettes) {
  const std::string first = PathOf("first");
  const std::string second = PathOf("second");
  const std::string notAFolder = PathOf("plain.PAL");
  std::filesystem::create_directories(first);
  std::filesystem::create_directories(second);
  SamplePalette("One", first + "/a.PAL")->SaveChanges();
  SamplePalette("Two", second + "/b.PAL")->SaveChanges();
  // The path holds a valid palette on purpose: if the loader opened it as a file, a third entry
  // named "File" would appear.
  SamplePalette("File", notAFolder)->SaveChanges();
  SetLogSink([this](const std::string& message) { FWarnings.push_back(message); });

  // A local registry takes the folder list and active name as arguments, so neither the settings
  // nor the shared registry is involved.
  TGRF_UserPalettesREG registry;
  // Named twice, the failing folder still warns once; a missing folder has nothing to warn of.
  registry.LoadPalettes(first + ";" + notAFolder + ";" + PathOf("missing") + ";" + second + ";" + notAFolder, "two");
  std::vector<std::string> loaded;
  for (std::int32_t index = 0; index < registry.Count(); ++index) loaded.push_back(registry.Palette(index)->PaletteName());
  EXPECT_EQ(loaded, std::vector<std::string>({"One", "Two"}));
  // "two" finds "Two" regardless of case, at index 1 because the first folder sorts ahead of the
  // second.
  EXPECT_EQ(registry.ActiveIndex(), 1);
  EXPECT_EQ(FWarnings, std::vector<std::string>({"The search for user palettes in " + notAFolder +
                                                 " failed: The folder " + notAFolder + " does not exist. "}));
}

TEST_F(UserPalettesTest, WithoutPalettesOneEmptyPaletteStandsIn) {
  TSettingsFileGuard settings(Folder() / "settings.ini");
  // The directory values end in a slash because the expected file name is the directory with
  // USER.PAL directly behind it.
  const std::string onlyDamaged = PathOf("damaged") + "/";
  PutFileText(onlyDamaged + "x.PAL", "no palette");
  const struct {
    const char* Case;
    std::string Directory;
    std::string FileName;
    std::size_t Warnings;
  } cases[] = {
      {"no setting", "", "USER.PAL", 0},
      {"a missing folder", PathOf("missing") + "/", PathOf("missing") + "/USER.PAL", 0},
      {"only a damaged file", onlyDamaged, onlyDamaged + "USER.PAL", 1},
  };
  SetLogSink([this](const std::string& message) { FWarnings.push_back(message); });
  for (const auto& c : cases) {
    // The sink keeps appending to the same vector, so it is emptied for each row to count that
    // row's warnings alone.
    FWarnings.clear();
    // The directory is read when the palettes are created, so the setting has to be written first.
    RegWriteString("ChildWindows\\GRFMAIN", "UserPalOpt", "Directory", c.Directory);
    CreateUserPalettes();
    ASSERT_EQ(UserPalettes()->Count(), 1) << c.Case;
    const TGClass_UserPalette* palette = ActiveUserPalette();
    ASSERT_NE(palette, nullptr) << c.Case;
    EXPECT_EQ(palette->PaletteFileName(), c.FileName) << c.Case;
    EXPECT_EQ(palette->PaletteName(), "") << c.Case;
    EXPECT_EQ(FWarnings.size(), c.Warnings) << c.Case;
    // Frees this row's palettes so that the next CreateUserPalettes starts from none.
    FreeUserPalettes();
  }
  // Nothing was written.
  EXPECT_FALSE(std::filesystem::exists(onlyDamaged + "USER.PAL"));
}

TEST_F(UserPalettesTest, AFailedSaveKeepsTheOldFile) {
  const std::string file = PathOf("A.PAL");
  SamplePalette("Old", file)->SaveChanges();
  const std::vector<std::uint8_t> old = FileBytes(file);
  {
    // Sixteen bytes cannot hold even the start of the header: two for the class ID, two for the
    // length and thirteen for the identifier make 17. The write therefore fails early, and the
    // limit ends with this block, before the file is read again.
    const TScopedFileSizeLimit limit(16);
    if (!limit.Installed()) GTEST_SKIP() << "no file size limit";
    EXPECT_ANY_THROW(SamplePalette("New", file)->SaveChanges());
  }
  EXPECT_EQ(FileBytes(file), old);
  // The folder holds the old file and nothing else, so a failed save must also remove any partial
  // file it made.
  EXPECT_EQ(FolderContent(Folder()), std::set<std::string>({"A.PAL"}));
}

}  // namespace
}  // namespace varnik
