// Zip archives: streams in place, extraction with confinement and caps, packing files and
// folders. Hostile archives are made here with libzip itself, some patched byte by byte.
#include "core/util/ZipArchive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/tests/support/ZipArchiveBytes.h"
#include "core/tests/support/ZipHeaders.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

TVarnikStream MakeArchiveStream(const std::vector<TEntryPlan>& entries) { return TVarnikStream(MakeArchive(entries)); }

// Name -> content of every entry of an archive in memory, read with libzip.
std::map<std::string, std::string> ReadArchive(const std::vector<std::uint8_t>& bytes) {
  std::map<std::string, std::string> entries;
  zip_error_t error;
  zip_error_init(&error);
  // The 0 tells libzip not to free the buffer. It reads from the caller's bytes directly, so they
  // have to outlive the archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  EXPECT_NE(archive, nullptr);
  if (archive == nullptr) return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    // The buffer is sized by the size the archive states for the entry, so this reader suits
    // archives whose headers are true.
    std::string content(stat.size, '\0');
    // Opens by index and not by name, so two entries of the same name are each read in their own
    // right. In the map the later one replaces the earlier, which means the map's size counts
    // distinct names.
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, content.data(), content.size());
    zip_fclose(file);
    entries[stat.name] = content;
  }
  // Closes the archive without writing anything and releases the source with it. Names and
  // contents have been copied into the map by then.
  zip_discard(archive);
  zip_error_fini(&error);
  return entries;
}

std::map<std::string, std::string> ReadArchiveFile(const std::string& fileName) {
  const std::string bytes = ReadWholeFile(fileName);
  return ReadArchive(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::string StreamText(const TVarnikStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

class ZipArchiveTest : public ::testing::Test {
 protected:
  // Undoes the drive mapping that a test sets with SetDriveRoot, so it does not carry over to the
  // next test.
  void TearDown() override { ResetPathMappings(); }

  void WriteFile(const std::string& relative, const std::string& content) {
    const fs::path path = fs::path(FDir) / relative;
    // The parent folders have to exist before the file can be written, so tests can name nested
    // paths straight away.
    fs::create_directories(path.parent_path());
    WriteFileAtomically(path.string(), content);
  }
  std::string FileText(const std::string& path) const { return ReadWholeFile(path); }
  // Every entry below folder (relative paths), hidden ones included.
  std::vector<std::string> Listing(const std::string& folder) const {
    std::vector<std::string> names;
    // The target folder is not created by the fixture. A folder that does not exist lists as
    // empty, so "nothing written" holds whether or not the call created the target.
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
      names.push_back(fs::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order. Sorting goes by bytes, so capitals come before small
    // letters and names starting with an umlaut come last: "Sub/Tiefer" stands before "Sub/b.txt",
    // and "Übersicht" after "d.txt".
    std::sort(names.begin(), names.end());
    return names;
  }

  // The order of these three members matters, as each is initialised from the one before it. The
  // folder object is also destroyed last.
  const TTempFolder FTempFolder{"ZipArchiveTest"};
  const std::string FDir = FTempFolder.Path().string();
  const std::string FTarget = FDir + "/target";
};

// Passes only if the action throws an EVarnikError of category EC_IOError whose message holds the
// entry name in quotes and the given reason. The name is searched as the archive spells it,
// backslashes included; for an empty name that means a pair of quotes with nothing between them.
void ExpectRefused(const std::function<void()>& action, const std::string& entryName, const std::string& reason) {
  try {
    action();
    ADD_FAILURE() << "not refused: " << entryName;
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError) << entryName;
    EXPECT_NE(e.Message().find("\"" + entryName + "\""), std::string::npos) << e.Message();
    EXPECT_NE(e.Message().find(reason), std::string::npos) << e.Message();
  }
}

// ---- Streams in place ----

TEST_F(ZipArchiveTest, ZipStreamInPlaceAndBackGivesTheSameBytes) {
  // Three MiB and 17 bytes, so the length is no multiple of a usual block size. The pattern
  // repeats every 251 bytes, which fits no power of two, so a block that is lost, doubled or
  // swapped changes the content.
  std::string large(3 * 1048576 + 17, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>((i * 7919) % 251);
  const std::string cases[] = {"", "Grüße aus Köln\r\n", large};
  for (const std::string& content : cases) {
    TVarnikStream stream(std::vector<std::uint8_t>(content.begin(), content.end()));
    stream.SetPosition(stream.Size());  // packing reads from position 0 whatever the position
    ZipStreamInPlace(stream, "Daten/Übersicht.txt");
    // Packing leaves the position at the end of the new bytes, while unpacking sets it back to 0,
    // ready for reading.
    EXPECT_EQ(stream.Position(), stream.Size());
    const auto entries = ReadArchive(stream.Bytes());
    // Must stop the test on a mismatch, because the next check dereferences the first map element.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries.begin()->first, "Daten/Übersicht.txt");
    UnzipStreamInPlace(stream);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(StreamText(stream), content) << content.size();
  }
}

TEST_F(ZipArchiveTest, ZipStreamInPlaceDeflates) {
  TVarnikStream stream(std::vector<std::uint8_t>(100000, 'a'));
  ZipStreamInPlace(stream, "a.txt");
  // A stored entry would need over 100000 bytes, so a result below 2000 is only possible with
  // compression.
  EXPECT_LT(stream.Size(), 2000);
  EXPECT_EQ(stream.Data()[8], 8);  // compression method of the local header: deflate
}

TEST_F(ZipArchiveTest, UnzipStreamInPlaceTakesTheFirstEntryOnly) {
  // Two entries with different contents show that the first in archive order is taken and that the
  // second is neither appended nor an error.
  TVarnikStream stream = MakeArchiveStream({{"erste.txt", "Ärger"}, {"zweite.txt", "Ölpest"}});
  UnzipStreamInPlace(stream);
  EXPECT_EQ(StreamText(stream), "Ärger");
}

TEST_F(ZipArchiveTest, UnzipStreamInPlaceErrors) {
  // libzip writes no file for an archive without entries: the end record alone, as bytes.
  const std::string endRecord("PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
  TVarnikStream empty(std::vector<std::uint8_t>(endRecord.begin(), endRecord.end()));
  try {
    UnzipStreamInPlace(empty);
    ADD_FAILURE() << "an archive without entries";
  } catch (const EVarnikError& e) {
    // An archive that is valid but has no entries gets an error number of its own, unlike bytes
    // that are no archive at all, which are checked by category below.
    EXPECT_EQ(e.GDError(), 2916);
  }
  // A stream of zero bytes is not treated as an empty archive; it has to fail as well.
  TVarnikStream nothing;
  EXPECT_THROW(UnzipStreamInPlace(nothing), EVarnikError);
  const std::string junk = "Das ist kein Archiv, sondern nur ein Text.";
  TVarnikStream notZip(std::vector<std::uint8_t>(junk.begin(), junk.end()));
  try {
    UnzipStreamInPlace(notZip);
    ADD_FAILURE() << "no archive";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  }
  // After a failure the caller still has the original bytes, since the stream is replaced only on
  // success.
  EXPECT_EQ(StreamText(notZip), junk);
}

TEST_F(ZipArchiveTest, UnzipStreamInPlaceStopsAHeaderThatLies) {
  // Four MiB of zeros pack into a small archive, and the patched header then claims 100 bytes. The
  // unpacking has to count what really comes out, because a check of the stated size alone would
  // let this entry through.
  std::vector<std::uint8_t> bomb = MakeArchive({{"bomb.bin", std::string(4 << 20, '\0')}});
  PatchUncompressedSize(bomb, 100);
  TVarnikStream stream(bomb);
  ExpectRefused([&] { UnzipStreamInPlace(stream); }, "bomb.bin", "larger than its header states");
  EXPECT_EQ(stream.Bytes(), bomb);

  // Here the header tells the truth, and the refusal comes from the cap: 5000 bytes against 4096.
  TVarnikStream honest = MakeArchiveStream({{"big.bin", std::string(5000, 'x')}});
  TZipOptions small;
  small.MaxEntrySize = 4096;
  ExpectRefused([&] { UnzipStreamInPlace(honest, small); }, "big.bin", "limit of 4096 bytes");
}

// ---- Extraction ----

TEST_F(ZipArchiveTest, ExtractsWithSubFoldersAndEntryTimes) {
  const std::time_t when = 1600000000;  // even: the zip time has two-second steps
  const TVarnikStream stream = MakeArchiveStream({
      {"a.txt", "A", false, when},
      {"Sub/b.txt", "B"},
      {"Sub\\Tiefer\\c.txt", "C"},  // written on Windows
      {"Übersicht/Grüße.txt", "Grüße"},
      {"Leer/", ""},
      {"./d.txt", "D"},
  });
  // Backslashes count as separators, a leading "./" is dropped, and a name ending in a slash
  // creates an empty folder. "Sub\\Tiefer\\c.txt" therefore lands beside "Sub/b.txt" in the same
  // Sub folder.
  UnzipStreamToFolder(stream, FTarget, 0);
  const std::vector<std::string> expected = {"Leer",      "Sub",         "Sub/Tiefer", "Sub/Tiefer/c.txt", "Sub/b.txt",
                                             "a.txt",     "d.txt",       "Übersicht",  "Übersicht/Grüße.txt"};
  EXPECT_EQ(Listing(FTarget), expected);
  EXPECT_EQ(FileText(FTarget + "/Sub/Tiefer/c.txt"), "C");
  EXPECT_EQ(FileText(FTarget + "/Übersicht/Grüße.txt"), "Grüße");
  struct stat info {};
  ASSERT_EQ(::stat((FTarget + "/a.txt").c_str(), &info), 0);
  // The file gets the time stored with its entry, not the time of extraction.
  EXPECT_EQ(info.st_mtime, when);
}

TEST_F(ZipArchiveTest, ExtractsWithoutSubFolders) {
  const TVarnikStream stream =
      MakeArchiveStream({{"a.txt", "A"}, {"Sub/b.txt", "B"}, {"Sub\\x\\c.txt", "C"}, {"Leer/", ""}});
  // Only the last part of each name is used, with either kind of separator, and the entry for the
  // empty folder creates nothing.
  UnzipStreamToFolder(stream, FTarget, kZipWithoutSubFolders);
  EXPECT_EQ(Listing(FTarget), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
  EXPECT_EQ(FileText(FTarget + "/c.txt"), "C");
}

TEST_F(ZipArchiveTest, ExtractionOverwritesExistingFilesIgnoringCase) {
  WriteFile("target/SUB/Alt.TXT", "alt und länger");
  // The entry is matched to the existing folder and file without regard to case, so no second pair
  // appears beside them and the spelling on disk stays. The new text is shorter than the old one,
  // so leftovers of the old content would show.
  UnzipStreamToFolder(MakeArchiveStream({{"sub/alt.txt", "neu"}}), FTarget, 0);
  EXPECT_EQ(Listing(FTarget), (std::vector<std::string>{"SUB", "SUB/Alt.TXT"}));
  EXPECT_EQ(FileText(FTarget + "/SUB/Alt.TXT"), "neu");
}

// A name is followed part by part: "Sub/../../evil.txt" goes one level down, back to the target
// and then one above it, which is refused. Backslashes are read the same way, so a Windows
// spelling gets no different treatment.
TEST_F(ZipArchiveTest, EntriesThatLeaveTheFolderAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::string Name;
    const char* Reason;
  };
  const std::vector<Case> cases = {
      {"../evil.txt", "leads out"},
      {"Sub/../../evil.txt", "leads out"},
      {"./../evil.txt", "leads out"},
      {"..\\evil.txt", "leads out"},
      {"Sub\\..\\..\\evil.txt", "leads out"},
      {FDir + "/evil.txt", "absolute"},
      {"\\evil.txt", "absolute"},
      {"\\\\server\\share\\evil.txt", "absolute"},
      {"C:\\evil.txt", "drive letter"},
      {"c:evil.txt", "drive letter"},
      {"./C:/evil.txt", "drive letter"},
      {"", "no file name"},
      {".", "no file name"},
  };
  for (const Case& c : cases) {
    // The harmless entry comes first. If names were checked one at a time during extraction,
    // gut.txt would already be in the target when the second entry is refused.
    const TVarnikStream stream = MakeArchiveStream({{"gut.txt", "gut"}, {c.Name, "böse"}});
    ExpectRefused([&] { UnzipStreamToFolder(stream, FTarget, 0); }, c.Name, c.Reason);
    // The refusal holds in this mode too, although only the last part of the name would be used
    // for the file.
    ExpectRefused([&] { UnzipStreamToFolder(stream, FTarget, kZipWithoutSubFolders); }, c.Name, c.Reason);
    EXPECT_EQ(Listing(FTarget), std::vector<std::string>{}) << c.Name;
    // This is where "../evil.txt" would land, one level above the target.
    EXPECT_FALSE(fs::exists(FDir + "/evil.txt")) << c.Name;
  }
}

TEST_F(ZipArchiveTest, SymbolicLinkEntriesAreRefused) {
  // The third field marks the entry as a symbolic link, with its content as the link's
  // destination. The ordinary entry before it must not be written either.
  const TVarnikStream stream = MakeArchiveStream({{"gut.txt", "gut"}, {"link", "/etc/passwd", true}});
  ExpectRefused([&] { UnzipStreamToFolder(stream, FTarget, 0); }, "link", "symbolic link");
  EXPECT_EQ(Listing(FTarget), std::vector<std::string>{});
}

TEST_F(ZipArchiveTest, NothingIsWrittenThroughALinkInTheTarget) {
  WriteFile("outside/secret.txt", "geheim");
  fs::create_directories(FTarget);
  fs::create_symlink(FDir + "/outside", FTarget + "/folderlink");
  // The link is stored in small letters and asked for as "FILELINK.TXT" below. Since existing
  // names are matched without regard to case, the link check has to look at the name found on disk
  // and not at the one in the archive.
  fs::create_symlink(FDir + "/outside/secret.txt", FTarget + "/filelink.txt");
  fs::create_directories(FTarget + "/inside");
  fs::create_symlink(FTarget + "/inside", FTarget + "/innerlink");  // even one that stays inside
  // Covers an existing file behind a linked folder, a new file behind it, a link that is itself
  // the file to be written, and a link whose destination lies inside the target.
  const std::string names[] = {"folderlink/secret.txt", "folderlink/new.txt", "FILELINK.TXT", "innerlink/x.txt"};
  for (const std::string& name : names) {
    ExpectRefused([&] { UnzipStreamToFolder(MakeArchiveStream({{name, "überschrieben"}}), FTarget, 0); }, name,
                  "symbolic link in the target folder");
  }
  EXPECT_EQ(FileText(FDir + "/outside/secret.txt"), "geheim");
  EXPECT_EQ(Listing(FDir + "/outside"), std::vector<std::string>{"secret.txt"});
  EXPECT_EQ(Listing(FTarget + "/inside"), std::vector<std::string>{});
}

TEST_F(ZipArchiveTest, CapsOnCountAndDeclaredSizesRefuseBeforeWriting) {
  const TVarnikStream stream = MakeArchiveStream(
      {{"a.txt", std::string(1000, 'a')}, {"b.txt", std::string(1000, 'b')}, {"c.txt", std::string(1000, 'c')}});
  struct Case {
    std::uint64_t Count, Entry, Total;
    const char* Refused;
    const char* Reason;
  };
  const Case cases[] = {
      {2, 1u << 30, 1u << 30, "c.txt", "more than 2 entries"},
      {10, 999, 1u << 30, "a.txt", "limit of 999 bytes"},
      {10, 1u << 30, 2500, "c.txt", "more than the limit of 2500 bytes"},
  };
  for (const Case& c : cases) {
    TZipOptions options;
    options.MaxEntryCount = c.Count;
    options.MaxEntrySize = c.Entry;
    options.MaxTotalSize = c.Total;
    ExpectRefused([&] { UnzipStreamToFolder(stream, FTarget, 0, options); }, c.Refused, c.Reason);
    EXPECT_EQ(Listing(FTarget), std::vector<std::string>{});
  }
  // The limits are inclusive: 3 entries of 1000 bytes, 3000 together, pass when exactly these
  // numbers are allowed.
  TZipOptions exact;
  exact.MaxEntryCount = 3;
  exact.MaxEntrySize = 1000;
  exact.MaxTotalSize = 3000;
  UnzipStreamToFolder(stream, FTarget, 0, exact);
  EXPECT_EQ(Listing(FTarget), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST_F(ZipArchiveTest, ABombWhoseHeaderLiesIsStoppedAndLeavesNothing) {
  WriteFile("target/bomb.bin", "alter Inhalt");
  std::vector<std::uint8_t> bomb = MakeArchive({{"bomb.bin", std::string(8 << 20, '\0')}});
  // With 100 stated bytes the entry passes the checks made before writing, so it can only be
  // stopped while its data is being unpacked.
  PatchUncompressedSize(bomb, 100);
  ExpectRefused([&] { UnzipStreamToFolder(TVarnikStream(bomb), FTarget, 0); }, "bomb.bin",
                "larger than its header states");
  // The older file is untouched and no temporary file is left.
  EXPECT_EQ(Listing(FTarget), std::vector<std::string>{"bomb.bin"});
  // An existing file may be replaced only once the new content is complete; writing straight into
  // it would have destroyed the old text here.
  EXPECT_EQ(FileText(FTarget + "/bomb.bin"), "alter Inhalt");
}

TEST_F(ZipArchiveTest, ExtractionStopsWhenCancelled) {
  const TVarnikStream stream = MakeArchiveStream({{"a.txt", "A"}, {"b.txt", "B"}});
  std::atomic<bool> cancel = true;
  TZipOptions options;
  options.CancelFlag = &cancel;
  // Cancelling is not an error: the call returns normally, and with the flag set from the start no
  // file appears.
  UnzipStreamToFolder(stream, FTarget, kZipAllowCancel, options);
  EXPECT_EQ(Listing(FTarget), std::vector<std::string>{});
  UnzipStreamToFolder(stream, FTarget, 0, options);  // without the bit the flag is not asked
  EXPECT_EQ(Listing(FTarget), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// ---- Packing ----

TEST_F(ZipArchiveTest, PackedEntryNamesAreRelativeToTheBaseFolderOrRootless) {
  WriteFile("Data/A/x.txt", "x");
  WriteFile("Data/y.txt", "y");
  WriteFile("Other/z.txt", "z");
  SetDriveRoot('C', FDir);
  // The files mix drive paths and real paths. Names are compared with the base as they are spelt,
  // ignoring case, so against "c:\\data" only the first counts as inside and becomes "A/x.txt".
  // The others keep their whole path without the drive or the leading slash, and z.txt is
  // therefore packed twice under two names.
  TStringList files = {"C:\\Data\\A\\x.txt", FDir + "/DATA/y.txt", "C:\\Other\\z.txt", FDir + "/Other/z.txt"};
  ZipFileList(files, "c:\\data", FDir + "/pack.zip", 0);
  const auto entries = ReadArchiveFile(FDir + "/pack.zip");
  const std::string rootless = FDir.substr(1) + "/Other/z.txt";
  EXPECT_EQ(entries, (std::map<std::string, std::string>{{"A/x.txt", "x"}, {"Other/z.txt", "z"}, {rootless, "z"},
                                                         {FDir.substr(1) + "/DATA/y.txt", "y"}}));

  // With the real folder as the base, the path spelt in other case still counts as inside.
  ZipFileList(files, FDir + "/data/", FDir + "/pack.zip", 0);
  EXPECT_EQ(ReadArchiveFile(FDir + "/pack.zip").count("y.txt"), 1u);
}

TEST_F(ZipArchiveTest, PackedFolderExtractsToTheSameFiles) {
  WriteFile("Projekt/Bohrung 1.txt", "Tiefe 12,5 m");
  WriteFile("Projekt/Fotos/Kern.png", std::string(300000, '\x89'));
  WriteFile("Projekt/Fotos/Leere Datei.txt", "");
  WriteFile("Extra/Liesmich.txt", "Grüße");
  TStringList extra = {FDir + "/Extra/Liesmich.txt"};
  // One list line may hold several folders separated by semicolons. Fotos is reached by itself and
  // again through Projekt, but both ways give the same names relative to the base. Three files
  // from Projekt and the extra one make four names.
  ZipFolders(TStringList{FDir + "/Projekt/Fotos;" + FDir + "/Projekt"}, &extra, FDir + "/Projekt", FDir + "/p.zip", 0);
  const auto entries = ReadArchiveFile(FDir + "/p.zip");
  EXPECT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries.at("Bohrung 1.txt"), "Tiefe 12,5 m");

  TVarnikStream archive;
  archive.LoadFromFile(FDir + "/p.zip");
  UnzipStreamToFolder(archive, FTarget, 0);
  EXPECT_EQ(FileText(FTarget + "/Fotos/Kern.png"), std::string(300000, '\x89'));
  EXPECT_EQ(FileText(FTarget + "/Fotos/Leere Datei.txt"), "");
  EXPECT_EQ(FileText(FTarget + "/Bohrung 1.txt"), "Tiefe 12,5 m");
  // The extra file lies outside the base folder, so its entry carries the full path without the
  // leading slash, and extraction rebuilds that path below the target.
  EXPECT_EQ(FileText(FTarget + FDir + "/Extra/Liesmich.txt"), "Grüße");

  // The base is the parent folder here, so the names keep "Projekt/" in front.
  ZipFolder(FDir + "/Projekt", FDir, FDir + "/single.zip", 0);
  EXPECT_EQ(ReadArchiveFile(FDir + "/single.zip").size(), 3u);
  EXPECT_EQ(ReadArchiveFile(FDir + "/single.zip").count("Projekt/Fotos/Kern.png"), 1u);
}

TEST_F(ZipArchiveTest, EmptyListsAndMissingFiles) {
  // With no folders and no extra files no archive is created, whereas an empty file list below
  // does produce a readable archive with no entries.
  ZipFolders(TStringList{}, nullptr, FDir, FDir + "/none.zip", 0);
  EXPECT_FALSE(fs::exists(FDir + "/none.zip"));

  ZipFileList(TStringList{}, FDir, FDir + "/empty.zip", 0);
  const std::string bytes = ReadWholeFile(FDir + "/empty.zip");
  // The reader is given a pointer into bytes, so the string is kept alive beside it.
  TZipArchiveReader reader(bytes.data(), bytes.size());
  EXPECT_EQ(reader.EntryCount(), 0);

  WriteFile("old.zip", "alt");
  try {
    ZipFileList(TStringList{FDir + "/fehlt.txt"}, FDir, FDir + "/old.zip", 0);
    ADD_FAILURE() << "a missing file was packed";
  } catch (const EVarnikError& e) {
    EXPECT_EQ(e.GDError(), 1044);
  }
  // A missing file fails the whole call, and the file already at the archive's path keeps its
  // content.
  EXPECT_EQ(FileText(FDir + "/old.zip"), "alt");
}

TEST_F(ZipArchiveTest, PackingCancelledLeavesNoArchive) {
  WriteFile("a.txt", "A");
  WriteFile("pack.zip", "ein älteres Archiv");
  std::atomic<bool> cancel = true;
  TZipOptions options;
  options.CancelFlag = &cancel;
  ZipFileList(TStringList{FDir + "/a.txt"}, FDir, FDir + "/pack.zip", kZipAllowCancel, options);
  // Unlike a failure, a cancelled packing also removes the older archive at that path, and it does
  // so without throwing.
  EXPECT_FALSE(fs::exists(FDir + "/pack.zip"));
  // The flag is still set, but without kZipAllowCancel it is not asked, so the archive is written
  // in full.
  ZipFileList(TStringList{FDir + "/a.txt"}, FDir, FDir + "/pack.zip", kZipShowProgress, options);
  EXPECT_EQ(ReadArchiveFile(FDir + "/pack.zip").size(), 1u);
}

}  // namespace
}  // namespace varnik
