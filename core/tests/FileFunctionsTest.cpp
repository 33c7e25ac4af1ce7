// File, folder and name functions, the files deleted at exit, the check functions and the
// server's file dialogs; version information and the computer name.
#include "core/util/FileFunctions.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/text/TextCase.h"
#include "core/util/PathResolver.h"
#include "core/util/VersionInfo.h"

using namespace varnik;
namespace fs = std::filesystem;

namespace {

// ---- Names ----

TEST(FileNameTest, NameParts) {
  struct TCase {
    const char* FileName;
    const char* NoExt;
    const char* WithoutExt;
    const char* ExtNoDot;
    const char* Changed;  // to ".bak"
  };
  const std::vector<TCase> cases = {
      {"C:\\Daten\\Bericht.txt", "Bericht", "C:\\Daten\\Bericht", "txt", "C:\\Daten\\Bericht.bak"},
      {"C:\\Daten.v2\\Bericht", "Bericht", "C:\\Daten.v2\\Bericht", "", "C:\\Daten.v2\\Bericht.bak"},
      {"/srv/grün/Übersicht.tar.gz", "Übersicht.tar", "/srv/grün/Übersicht.tar", "gz",
       "/srv/grün/Übersicht.tar.bak"},
      {"C:Karte.png", "Karte", "C:Karte", "png", "C:Karte.bak"},
      {"Bericht.", "Bericht", "Bericht", "", "Bericht.bak"},
      {"", "", "", "", ".bak"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ExtractFileNameNoExt(c.FileName), c.NoExt) << c.FileName;
    EXPECT_EQ(RemoveFileExt(c.FileName), c.WithoutExt) << c.FileName;
    EXPECT_EQ(ExtractFileExtNoDot(c.FileName), c.ExtNoDot) << c.FileName;
    EXPECT_EQ(ChangeFileExtension(c.FileName, ".bak"), c.Changed) << c.FileName;
  }
  EXPECT_EQ(ChangeFileExtension("C:\\a\\b.txt", ""), "C:\\a\\b");
  EXPECT_EQ(ExtractFilePath("C:\\a\\b.txt"), "C:\\a\\");
  EXPECT_EQ(ExtractFileName("C:\\a\\b.txt"), "b.txt");
}

TEST(FileNameTest, FoldersAndDelimiters) {
  struct TCase {
    const char* Path;
    const char* LastFolder;
    const char* WithDelimiter;
  };
  const std::vector<TCase> cases = {
      {"C:\\data\\projects\\", "projects", "C:\\data\\projects\\"},
      {"C:\\data\\Müll", "Müll", "C:\\data\\Müll\\"},
      {"projects", "projects", "projects\\"},
      {"/srv/daten", "daten", "/srv/daten/"},
      {"", "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(ExtractLastFolderName(c.Path), c.LastFolder) << c.Path;
    EXPECT_EQ(IncludeTrailingPathDelimiter(c.Path), c.WithDelimiter) << c.Path;
  }
}

TEST(FileNameTest, ShortenAndReplace) {
  struct TCase {
    const char* FileName;
    int MaxLen;
    const char* Expected;
  };
  const std::vector<TCase> cases = {
      {"C:\\a\\b\\c\\file.txt", 10, "C:\\...\\c\\file.txt"},
      {"C:\\a\\file.txt", 10, "C:\\a\\file.txt"},                  // two segments
      {"C:\\a\\b\\c\\file.txt", 18, "C:\\a\\b\\c\\file.txt"},      // 17 characters: shorter
      {"C:\\a\\b\\c\\file.txt", 17, "C:\\...\\c\\file.txt"},
      {"C:\\ä\\ö\\ü\\datei.txt", 19, "C:\\ä\\ö\\ü\\datei.txt"},    // characters, not bytes
      {"\\\\srv\\share\\x\\y\\f.txt", 5, "srv\\...\\y\\f.txt"},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShortenFilePath(c.FileName, c.MaxLen), c.Expected) << c.FileName;
  EXPECT_EQ(ReplaceInvalidFileNameChars("a.b:c"), "a_b_c");
  EXPECT_EQ(ReplaceInvalidFileNameChars("?<>|\"'*.,/\\:;Öl"), "_____________Öl");
}

TEST(FileNameTest, RelativeAndExpandedNames) {
  struct TCase {
    const char* Base;
    const char* FileName;
    const char* Relative;
  };
  const std::vector<TCase> relative = {
      {"C:\\proj\\layouts\\main.lay", "C:\\proj\\img\\logo.png", "..\\img\\logo.png"},
      {"C:\\proj\\main.lay", "C:\\PROJ\\img\\logo.png", "img\\logo.png"},
      {"C:\\proj\\a\\b\\main.lay", "C:\\proj\\logo.png", "..\\..\\logo.png"},
      {"C:\\Größe\\x.lay", "c:\\GRÖßE\\y.png", "y.png"},
      {"C:\\proj\\main.lay", "D:\\proj\\logo.png", "D:\\proj\\logo.png"},
      {"/srv/a/x.lay", "/srv/b/y.png", "../b/y.png"},
  };
  for (const TCase& c : relative) EXPECT_EQ(MakeRelativeFileName(c.Base, c.FileName), c.Relative) << c.FileName;

  const std::vector<TCase> expanded = {
      {"C:\\proj\\layouts\\main.lay", "..\\img\\logo.png", "C:\\proj\\img\\logo.png"},
      {"C:\\proj\\layouts\\main.lay", "logo.png", "C:\\proj\\layouts\\logo.png"},
      {"C:\\proj\\layouts\\main.lay", ".\\a\\..\\b\\logo.png", "C:\\proj\\layouts\\b\\logo.png"},
      {"C:\\proj\\main.lay", "D:\\x\\..\\y\\logo.png", "D:\\y\\logo.png"},
      {"C:\\proj\\main.lay", "..\\..\\..\\logo.png", "C:\\logo.png"},
      {"/srv/a/x.lay", "../b/y.png", "/srv/b/y.png"},
  };
  for (const TCase& c : expanded) EXPECT_EQ(ExpandRelativeFileName(c.Base, c.FileName), c.Relative) << c.FileName;
  // Each relative name expands back to the original.
  for (const TCase& c : relative)
    EXPECT_TRUE(SameTextLocale(ExpandRelativeFileName(c.Base, MakeRelativeFileName(c.Base, c.FileName)), c.FileName))
        << c.FileName;
}

TEST(FileNameTest, UniqueNamesAndUncTest) {
  const std::regex form(R"(C:\\tmp\\VARNIK_[0-9A-F]{32}\.csv)");
  const std::string first = MakeUniqueFileName("C:\\tmp", "csv");
  EXPECT_TRUE(std::regex_match(first, form)) << first;
  EXPECT_TRUE(std::regex_match(MakeUniqueFileName("C:\\tmp\\", ".csv"), form));
  EXPECT_NE(MakeUniqueFileName("C:\\tmp", "csv"), first);
  EXPECT_TRUE(std::regex_match(MakeUniqueFileName("/tmp", ""), std::regex("/tmp/VARNIK_[0-9A-F]{32}")));

  std::string unc = "\\\\server\\share\\x";
  EXPECT_TRUE(IsUNCPath(unc));
  EXPECT_EQ(unc, "\\\\server\\share\\x");
  std::string local = "C:\\x";
  EXPECT_FALSE(IsUNCPath(local));
}

// ---- Files on disk: a temporary folder mapped to drive C ----

class FileFunctionsTest : public TTempFolderTest {
 protected:
  FileFunctionsTest() : TTempFolderTest("filefunctions") {}
  void SetUp() override { SetDriveRoot('C', FDir); }
  void TearDown() override { ResetPathMappings(); }

  // Sets the last-write time of a file to seconds since the epoch.
  void SetTime(const std::string& name, std::time_t seconds) const {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, PathOf(name).c_str(), times, 0), 0);
  }

  const std::string FDir = Folder().string();

 private:
  const TMessageTableGuard FMessages{TMessageSource::Embedded, gstr_english};
};

TEST_F(FileFunctionsTest, FindFilesInFolders) {
  for (const char* name : {"Daten/Bericht.TXT", "Daten/notiz.txt", "Daten/bild.png", "Daten/Unter/tief.txt",
                           "Daten/Unter/Übersicht.TXT", "Andere/c.txt", "Andere/keine"})
    WriteBytes(name, "x");
  TStringList list{"alt"};
  FindFilesInFolders("C:\\daten", "*.txt;*.TXT", list, false);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"C:\\daten\\Bericht.TXT", "C:\\daten\\notiz.txt"}));

  FindFilesInFolders(" C:\\daten\\ ; C:\\fehlt ;C:\\ANDERE", "*.txt", list, true);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"C:\\ANDERE\\c.txt", "C:\\daten\\Bericht.TXT",
                                                   "C:\\daten\\notiz.txt", "C:\\daten\\Unter\\tief.txt",
                                                   "C:\\daten\\Unter\\Übersicht.TXT"}));

  FindFilesInFolders(FDir + "/Andere", "*.*", list, false);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{FDir + "/Andere/c.txt", FDir + "/Andere/keine"}));

  list = TStringList{"bleibt"};
  FindFilesInFolders("", "*.txt", list, true);
  EXPECT_EQ(LinesOf(list), std::vector<std::string>{"bleibt"});
  FindFilesInFolders("C:\\fehlt", "*.txt", list, true);
  EXPECT_TRUE(list.Empty());
}

TEST_F(FileFunctionsTest, ListSubFolders) {
  for (const char* folder : {"Wurzel/beta/innen", "Wurzel/Alpha", "Wurzel/.versteckt/x", "Wurzel/Ärger"})
    fs::create_directories(PathOf(folder));
  WriteBytes("Wurzel/datei.txt", "x");
  TStringList list{"alt"};
  ListSubFolders("C:\\wurzel", list, false, false);
  EXPECT_EQ(LinesOf(list),
            (std::vector<std::string>{"alt", "C:\\wurzel\\Alpha", "C:\\wurzel\\beta", "C:\\wurzel\\Ärger"}));
  list.Clear();
  ListSubFolders("C:\\wurzel\\", list, true, true);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"C:\\wurzel\\.versteckt", "C:\\wurzel\\.versteckt\\x",
                                                   "C:\\wurzel\\Alpha", "C:\\wurzel\\beta",
                                                   "C:\\wurzel\\beta\\innen", "C:\\wurzel\\Ärger"}));
}

TEST_F(FileFunctionsTest, FoldersAreCreatedAndDeleted) {
  fs::create_directories(PathOf("Daten"));
  ForceFileFolder("C:\\DATEN\\neu\\tief\\x.txt");
  EXPECT_TRUE(fs::is_directory(PathOf("Daten/neu/tief")));
  EXPECT_TRUE(FolderExists("c:\\daten\\NEU"));
  EXPECT_FALSE(FolderExists("C:\\Daten\\fehlt"));
  ForceFileFolder("x.txt");  // no folder: nothing to do

  WriteBytes("Sperre", "eine Datei, kein Ordner");
  try {
    ForceFileFolder("C:\\Sperre\\unter\\x.txt");
    FAIL() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 2759);
    EXPECT_EQ(e.Message(), "The directory 'C:\\Sperre\\unter' could not be created.");
  }

  // A link inside the folder goes, what it points to stays.
  WriteBytes("Draußen/bleibt.txt", "x");
  WriteBytes("Daten/neu/a.txt", "x");
  fs::create_directory_symlink(PathOf("Draußen"), PathOf("Daten/neu/link"));
  DeleteFolderRecursive("C:\\daten");
  EXPECT_FALSE(fs::exists(PathOf("Daten")));
  EXPECT_TRUE(fs::exists(PathOf("Draußen/bleibt.txt")));
}

TEST_F(FileFunctionsTest, SizesAndTimes) {
  WriteBytes("Größe.bin", std::string(1234, 'x'));
  fs::create_directories(PathOf("Ordner"));
  EXPECT_EQ(GetFileSizeByName("C:\\GRÖßE.bin"), 1234);
  EXPECT_EQ(GetFileSizeByName("C:\\Ordner"), 0);
  EXPECT_EQ(GetFileSizeByName("C:\\fehlt.bin"), -1);

  double when = 0;
  ASSERT_TRUE(TryEncodeDateTime({2021, 3, 15, 10, 20, 30, 500, 0}, when));
  EXPECT_EQ(SetFileDateTime("C:\\größe.bin", when), 0);
  EXPECT_NEAR(GetFileDateTime("C:\\Größe.bin"), when, 1e-9);
  EXPECT_EQ(GetFileDateTime("C:\\fehlt.bin"), 0);
  EXPECT_EQ(SetFileDateTime("C:\\fehlt.bin", when), ENOENT);
  EXPECT_EQ(SetFileDateTime("C:\\Größe.bin", std::nan("")), EINVAL);
}

TEST_F(FileFunctionsTest, CopyFileOverwrite) {
  WriteBytes("Quelle.txt", "neuer Inhalt äöü");
  SetTime("Quelle.txt", 1'600'000'000);
  WriteBytes("Ziel/ziel.txt", "alter Inhalt");
  ::chmod(PathOf("Ziel/ziel.txt").c_str(), 0444);
  CopyFileOverwrite("C:\\quelle.TXT", "C:\\ZIEL\\Ziel.txt");
  EXPECT_EQ(ReadBytes("Ziel/ziel.txt"), "neuer Inhalt äöü");
  EXPECT_EQ(fs::last_write_time(PathOf("Ziel/ziel.txt")), fs::last_write_time(PathOf("Quelle.txt")));
  struct stat info {};
  ASSERT_EQ(::stat(PathOf("Ziel/ziel.txt").c_str(), &info), 0);
  EXPECT_TRUE(info.st_mode & S_IWUSR);  // normal attributes: writable again
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("Ziel")), {}), 1);  // no temporary left

  try {
    CopyFileOverwrite("C:\\fehlt.txt", "C:\\Ziel\\x.txt");
    FAIL() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 1044);
    EXPECT_EQ(e.Message(), "The file C:\\fehlt.txt could not be opened.");
  }
  // A failing copy: the target is a folder, which stays as it was.
  fs::create_directories(PathOf("Ordner/innen"));
  try {
    CopyFileOverwrite("C:\\Quelle.txt", "C:\\Ordner");
    FAIL() << "no error";
  } catch (const EVarnikError& e) {
    ASSERT_EQ(e.Errors().Count(), 2);
    EXPECT_EQ(e.Errors()[1], "The file C:\\Ordner could not be created.");
  }
  EXPECT_TRUE(fs::is_directory(PathOf("Ordner/innen")));
  EXPECT_EQ(std::distance(fs::directory_iterator(PathOf("")), {}), 3);
  EXPECT_THROW(CopyFileOverwrite("C:\\Quelle.txt", "C:\\fehlt\\x.txt"), EVarnikError);
}

TEST_F(FileFunctionsTest, UpdateFileCopyModes) {
  struct TCase {
    int Mode;
    std::time_t DestTime;  // 0: no Dest
    bool Copies;
  };
  const std::time_t source = 1'600'000'000;
  const std::vector<TCase> cases = {
      {0, source, true},       {1, source, false},      {2, source, true},      {3, source, false},
      {0, source - 10, true},  {1, source - 10, true},  {0, source + 10, false}, {1, source + 10, false},
      {2, source + 10, true},  {7, source - 10, false}, {3, 0, true},           {1, 0, true},
  };
  for (const TCase& c : cases) {
    WriteBytes("Quelle.txt", "neu");
    SetTime("Quelle.txt", source);
    fs::remove_all(PathOf("Ziel"));
    if (c.DestTime != 0) {
      WriteBytes("Ziel/tief/z.txt", "alt");
      SetTime("Ziel/tief/z.txt", c.DestTime);
    }
    EXPECT_EQ(UpdateFileCopy("C:\\Quelle.txt", "C:\\Ziel\\tief\\z.txt", c.Mode), c.Copies)
        << "mode " << c.Mode << " dest " << c.DestTime;
    EXPECT_EQ(ReadBytes("Ziel/tief/z.txt"), c.Copies ? "neu" : "alt") << "mode " << c.Mode;
  }
  EXPECT_FALSE(UpdateFileCopy("C:\\fehlt.txt", "C:\\Ziel\\y.txt", 2));
  EXPECT_FALSE(fs::exists(PathOf("Ziel/y.txt")));
}

TEST_F(FileFunctionsTest, SmallFileOperations) {
  EXPECT_TRUE(AppendLineToFile("C:\\Protokoll.log", "Zeile 1"));
  EXPECT_TRUE(AppendLineToFile("C:\\protokoll.LOG", "Größe ß"));
  EXPECT_EQ(ReadBytes("Protokoll.log"), "Zeile 1\r\nGröße ß\r\n");
  EXPECT_FALSE(AppendLineToFile("C:\\fehlt\\x.log", "x"));

  EXPECT_TRUE(CreateEmptyFile("C:\\protokoll.log"));
  EXPECT_EQ(ReadBytes("Protokoll.log"), "");
  EXPECT_TRUE(CreateEmptyFile("C:\\Leer.txt"));
  EXPECT_TRUE(fs::exists(PathOf("Leer.txt")));

  WriteBytes("Vorhanden.txt", "Inhalt");
  EnsureFileCreatable("C:\\vorhanden.txt");
  EXPECT_EQ(ReadBytes("Vorhanden.txt"), "Inhalt");  // kept, not deleted
  EnsureFileCreatable("C:\\Neu.txt");
  EXPECT_FALSE(fs::exists(PathOf("Neu.txt")));
  try {
    EnsureFileCreatable("C:\\fehlt\\Neu.txt");
    FAIL() << "no error";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 1709);
    EXPECT_EQ(e.Message(), "The file C:\\fehlt\\Neu.txt could not be created.");
  }

  EXPECT_TRUE(TryDeleteFile("C:\\LEER.txt"));
  EXPECT_FALSE(TryDeleteFile("C:\\Leer.txt"));
  fs::create_directories(PathOf("Ordner"));
  EXPECT_FALSE(TryDeleteFile("C:\\Ordner"));

  WriteBytes("Bericht.txt", "a");
  WriteBytes("Belegt.csv", "b");
  EXPECT_EQ(RenameFileExt("C:\\bericht.txt", ".csv"), "C:\\bericht.csv");
  EXPECT_EQ(ReadBytes("bericht.csv"), "a");
  EXPECT_FALSE(fs::exists(PathOf("Bericht.txt")));
  WriteBytes("Belegt.txt", "c");
  EXPECT_EQ(RenameFileExt("C:\\Belegt.txt", ".csv"), "C:\\Belegt.csv");  // not over the existing one
  EXPECT_EQ(ReadBytes("Belegt.csv"), "b");
  EXPECT_EQ(RenameFileExt("C:\\fehlt.txt", ".csv"), "C:\\fehlt.csv");

  const std::vector<std::uint8_t> bytes = {0, 1, 0xFF, 'x', 0};
  EXPECT_TRUE(ByteVariantToFile("C:\\Daten.bin", bytes));
  EXPECT_EQ(FileToByteVariant("C:\\daten.BIN"), bytes);
  EXPECT_TRUE(FileToByteVariant("C:\\fehlt.bin").empty());
  EXPECT_FALSE(ByteVariantToFile("C:\\fehlt\\x.bin", bytes));
}

TEST_F(FileFunctionsTest, TemporaryFiles) {
  {
    TScopedEnv tmp("TMPDIR", FDir);
    EXPECT_EQ(GetTempFolder(), FDir + "/");
    const std::string name = CreateTempFileName();
    EXPECT_TRUE(std::regex_match(name, std::regex(FDir + "/VAR[A-Za-z0-9]{6}\\.tmp"))) << name;
    EXPECT_EQ(fs::file_size(name), 0u);
    EXPECT_NE(CreateTempFileName(), name);
  }
  TScopedEnv missing("TMPDIR", FDir + "/fehlt");
  EXPECT_EQ(GetTempFolder(), fs::canonical("/tmp").string() + "/");
}

TEST_F(FileFunctionsTest, FilesToDeleteAtExit) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this, t] {
      for (int k = 0; k < 5; ++k) {
        const std::string name = "weg" + std::to_string(t) + std::to_string(k) + ".tmp";
        WriteBytes(name, "x");
        AddFileToDeleteAtExit("C:\\" + name);
      }
    });
  for (std::thread& thread : threads) thread.join();
  AddFileToDeleteAtExit("C:\\gibt-es-nicht.tmp");  // a failure does not stop the others
  WriteBytes("letzte.tmp", "x");
  AddFileToDeleteAtExit(PathOf("letzte.tmp"));
  DeleteFilesAtExit();
  EXPECT_EQ(std::distance(fs::directory_iterator(FDir), {}), 0);
  // The list is empty afterwards.
  WriteBytes("letzte.tmp", "x");
  DeleteFilesAtExit();
  EXPECT_TRUE(fs::exists(PathOf("letzte.tmp")));
}

TEST_F(FileFunctionsTest, CheckFunctions) {
  WriteBytes("Datei.txt", "x");
  fs::create_directories(PathOf("Ordner"));
  using TCheck = void (*)(std::string_view, int&, std::string&);
  struct TCase {
    TCheck Check;
    const char* Text;
    int State;
    const char* Hint;
  };
  const std::vector<TCase> cases = {
      {CheckFolderExists, "", -1, "unverändert"},
      {CheckFolderExists, "C:\\ordner", 364, "unverändert"},
      {CheckFolderExists, "C:\\fehlt", 420, "The folder C:\\fehlt does not exist."},
      {CheckFileExists, "", -1, "unverändert"},
      {CheckFileExists, "C:\\DATEI.txt", 364, "unverändert"},
      {CheckFileExists, "C:\\Ordner", 420, "The file C:\\Ordner does not exist."},
      {CheckFileNotExists, "", -1, "unverändert"},
      {CheckFileNotExists, "C:\\datei.txt", 420, "The file C:\\datei.txt already exists!"},
      {CheckFileNotExists, "C:\\neu.txt", 364, "unverändert"},
      {CheckNotEmpty, "", 420, "This input must not be empty."},
      {CheckNotEmpty, "x", 364, "unverändert"},
  };
  for (const TCase& c : cases) {
    int state = 0;
    std::string hint = "unverändert";
    c.Check(c.Text, state, hint);
    EXPECT_EQ(state, c.State) << c.Text;
    EXPECT_EQ(hint, c.Hint) << c.Text;
  }
}

TEST_F(FileFunctionsTest, DialogsAnswerAtOnceAndFoldersAreRemembered) {
  TScopedEnv settings("VARNIK_SETTINGS_FILE", PathOf("settings.ini"));
  std::string name = "C:\\vorher.txt";
  EXPECT_FALSE(SelectSaveFileName("Text (*.txt)|*.txt", name, "Export", false));
  EXPECT_FALSE(SelectSaveFileNameFilters(TStringList{"Text (*.txt)|*.txt"}, name, "Export", true));
  EXPECT_FALSE(SelectOpenFileName("Text (*.txt)|*.txt", name, "Export"));
  EXPECT_FALSE(SelectFolder("Ordner", name, "Export", 1));
  EXPECT_EQ(name, "C:\\vorher.txt");

  EXPECT_EQ(RememberedFolder("Export"), "");
  RememberFolder("Export", "C:\\Ausgabe\\Übersicht\\");
  RememberFolder("", "C:\\nie\\");
  EXPECT_EQ(RememberedFolder("EXPORT"), "C:\\Ausgabe\\Übersicht\\");
  EXPECT_EQ(RememberedFolder(""), "");

  TEIO_SaveName save;
  save.Filters = TStringList{"Text (*.txt)|*.txt", "Alle (*.*)|*.*", "Lang|*.abcdefghi", "Ohne", "Kein|x.txt"};
  const std::vector<std::pair<int, std::string>> extensions = {
      {1, "txt"}, {2, "*"}, {3, "abcdef"}, {4, ""}, {5, ""}, {0, ""}, {6, ""}};
  for (const auto& [index, expected] : extensions) {
    save.FilterIndex = index;
    EXPECT_EQ(save.DefaultExtension(), expected) << index;
  }
  save.VarnikRegKey = "Export";
  EXPECT_EQ(save.InitialFolder(), "C:\\Ausgabe\\Übersicht\\");
  save.FileName = "C:\\anders\\x.txt";
  EXPECT_EQ(save.InitialFolder(), "C:\\anders\\");
  EXPECT_FALSE(save.Execute());

  TEIO_OpenName open;
  open.VarnikRegKey = "Export";
  EXPECT_EQ(open.InitialFolder(), "C:\\Ausgabe\\Übersicht\\");
  EXPECT_FALSE(open.Execute());
}

// ---- Version information and computer ----

TEST(VersionInfoTest, ExecutablesHaveNoVersionResource) {
  const TVerInfo own("/proc/self/exe");
  EXPECT_FALSE(own.HasVerInfo());
  EXPECT_FALSE(own.GetError().empty());
  EXPECT_NE(own.GetError(), "Can't load version information");
  EXPECT_EQ(own.TranslationCount(), 0);
  EXPECT_EQ(own.GetTranslation(0), "");
  EXPECT_EQ(own.GetString("040904E4", "FileVersion"), "");

  const TVerInfo missing("/gibt/es/nicht.exe");
  EXPECT_FALSE(missing.HasVerInfo());
  EXPECT_EQ(missing.GetError(), "Can't load version information");
}

TEST(VersionInfoTest, ProgramVersionAndComputer) {
  const std::string version = GetProgramFileVersion();
  EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+(\.\s?\d+)*)"))) << version;

  const std::string shortName = GetComputerNameText(false);
  EXPECT_FALSE(shortName.empty());
  EXPECT_EQ(shortName.find('.'), std::string::npos);
  EXPECT_TRUE(GetComputerNameText(true).starts_with(shortName));

  EXPECT_FALSE(IsMakerMachine());
  SetMakerMachineSettings("", {"anderer", shortName});
  EXPECT_TRUE(IsMakerMachine());
  const std::string program = fs::read_symlink("/proc/self/exe").string();
  SetMakerMachineSettings(program.substr(0, program.rfind('/') + 1), {});
  EXPECT_TRUE(IsMakerMachine());
  SetMakerMachineSettings("/nirgendwo/", {"anderer"});
  EXPECT_FALSE(IsMakerMachine());
  SetMakerMachineSettings("", {});
}

}  // namespace
