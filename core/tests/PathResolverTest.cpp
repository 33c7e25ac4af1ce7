// Stored paths onto the file system, and confinement of outside paths to a root.
#include "core/util/PathResolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"

using namespace varnik;
namespace fs = std::filesystem;

namespace {

// root/ holds Daten/Bericht.TXT, Daten/Übersicht/Karte.png, other.txt, Mix/A.txt and
// Mix/a.txt, and links in and out; outside/ and root2/ lie beside it.
class PathResolverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(FRoot + "/Daten/Übersicht");
    fs::create_directories(FRoot + "/Mix");
    fs::create_directories(FDir + "/outside");
    fs::create_directories(FDir + "/root2");
    for (const std::string& file : {FRoot + "/Daten/Bericht.TXT", FRoot + "/Daten/Übersicht/Karte.png",
                                    FRoot + "/other.txt", FRoot + "/Mix/A.txt", FRoot + "/Mix/a.txt",
                                    FDir + "/outside/secret.txt", FDir + "/root2/x.txt"})
      std::ofstream(file) << "x";
    fs::create_directory_symlink("../outside", FRoot + "/link_out");
    fs::create_directory_symlink("Daten", FRoot + "/link_in");
    fs::create_symlink("../outside/newfile", FRoot + "/dangling");
    fs::create_symlink("loop2", FRoot + "/loop1");
    fs::create_symlink("loop1", FRoot + "/loop2");
    fs::create_directory_symlink(FRoot, FDir + "/rootlink");
  }
  void TearDown() override { ResetPathMappings(); }

  const TTempFolder FTempFolder{"pathresolver"};
  const std::string FDir = FTempFolder.Path().string();
  const std::string FRoot = FDir + "/root";
};

struct TStoredCase {
  std::string Stored;
  std::string Expected;
};

// Stored paths below drive C: mapped to root and the places they resolve to.
std::vector<TStoredCase> StoredCases(const std::string& root) {
  return {
      {"C:\\daten\\bericht.txt", root + "/Daten/Bericht.TXT"},
      {"c:\\DATEN\\übersicht\\KARTE.PNG", root + "/Daten/Übersicht/Karte.png"},
      {"C:\\DATEN\\ÜBERSICHT\\", root + "/Daten/Übersicht/"},
      {"C:/Daten/Bericht.txt", root + "/Daten/Bericht.TXT"},
      {"C:\\Daten\\neu\\Datei.txt", root + "/Daten/neu/Datei.txt"},   // new names as given
      {"C:\\Daten\\.\\bericht.txt", root + "/Daten/Bericht.TXT"},
      {"C:\\daten\\..\\OTHER.txt", root + "/Daten/../other.txt"},     // ".." left to the system
      {"C:\\", root + "/"},
      {"C:", root},
      {"C:\\Mix\\a.txt", root + "/Mix/a.txt"},                       // the exact spelling wins
      {"C:\\Mix\\A.TXT", root + "/Mix/A.txt"},                       // else the first in byte order
      {root + "/daten/BERICHT.txt", root + "/Daten/Bericht.TXT"},
      {"\\\\server\\share\\x.txt", ""},                               // UNC without a root
      {"", ""},
  };
}

// Folders changed this long ago count as settled, so their listings are kept.
void AgeFolder(const std::string& folder) {
  fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(1));
}

TEST_F(PathResolverTest, StoredPathsFindTheirEntriesIgnoringCase) {
  SetDriveRoot('C', FRoot);
  for (const TStoredCase& c : StoredCases(FRoot)) EXPECT_EQ(ResolveStoredPath(c.Stored), c.Expected) << c.Stored;
}

TEST_F(PathResolverTest, KeptFolderListingsGiveTheSameEntries) {
  SetDriveRoot('C', FRoot);
  for (const std::string& folder : {FRoot, FRoot + "/Daten", FRoot + "/Daten/Übersicht", FRoot + "/Mix"})
    AgeFolder(folder);
  // First from the folders, then from the kept listings.
  for (int pass = 0; pass < 2; ++pass)
    for (const TStoredCase& c : StoredCases(FRoot))
      EXPECT_EQ(ResolveStoredPath(c.Stored), c.Expected) << c.Stored << " pass " << pass;
}

TEST_F(PathResolverTest, AFolderIsReadOnceForManyNamesUntilItChanges) {
  const std::string folder = FRoot + "/Many";
  fs::create_directory(folder);
  constexpr int kFiles = 50;
  for (int i = 0; i < kFiles; ++i) std::ofstream(folder + "/File" + std::to_string(i) + ".TXT") << "x";
  std::ofstream(folder + "/b.TXT") << "x";
  std::ofstream(folder + "/B.txt") << "x";
  const auto aged = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(folder, aged);

  const std::uint64_t before = FolderListingReads();
  for (int i = 0; i < kFiles; ++i) {
    const std::string name = "/file" + std::to_string(i) + ".txt";
    EXPECT_EQ(ResolveStoredPath(folder + name), folder + "/File" + std::to_string(i) + ".TXT");
  }
  EXPECT_EQ(ResolveStoredPath(folder + "/B.TXT"), folder + "/B.txt");
  EXPECT_EQ(ResolveStoredPath(folder + "/missing.txt"), folder + "/missing.txt");
  EXPECT_EQ(FolderListingReads() - before, 1u);

  // The winner gone and the folder's time set back to the very same value: still seen.
  fs::remove(folder + "/B.txt");
  fs::last_write_time(folder, aged);
  EXPECT_EQ(ResolveStoredPath(folder + "/B.TXT"), folder + "/b.TXT");

  // A folder changed just now is read for every name, as a change within the same time
  // stamp would go unnoticed.
  std::ofstream(folder + "/New.TXT") << "x";
  const std::uint64_t fresh = FolderListingReads();
  EXPECT_EQ(ResolveStoredPath(folder + "/new.txt"), folder + "/New.TXT");
  std::ofstream(folder + "/Newer.TXT") << "x";
  EXPECT_EQ(ResolveStoredPath(folder + "/NEWER.txt"), folder + "/Newer.TXT");
  EXPECT_EQ(FolderListingReads() - fresh, 2u);
}

TEST_F(PathResolverTest, RootsOfDrivesUncNamesAndRelativePaths) {
  // Without a mapping a drive letter stands for "/".
  EXPECT_EQ(ResolveStoredPath("D:\\" + FDir.substr(1) + "\\ROOT\\daten"), FRoot + "/Daten");
  SetDriveRoot('d', FRoot + "/");
  EXPECT_EQ(ResolveStoredPath("D:\\daten"), FRoot + "/Daten");
  SetDriveRoot('D', "");
  EXPECT_EQ(ResolveStoredPath("D:\\tmp"), "/tmp");

  SetUncRoot(FDir);
  EXPECT_EQ(ResolveStoredPath("\\\\Root\\DATEN\\bericht.txt"), FRoot + "/Daten/Bericht.TXT");
  SetUncRoot("");
  EXPECT_EQ(ResolveStoredPath("\\\\Root\\DATEN\\bericht.txt"), "");

  EXPECT_EQ(ResolveStoredPath("daten\\übersicht\\karte.PNG", FRoot), FRoot + "/Daten/Übersicht/Karte.png");
  EXPECT_EQ(ResolveStoredPath("neu.txt", FRoot), FRoot + "/neu.txt");
}

TEST_F(PathResolverTest, RelativePathWithoutBaseStaysRelative) {
  const fs::path previous = fs::current_path();
  fs::current_path(FRoot);
  EXPECT_EQ(ResolveStoredPath("daten\\BERICHT.txt"), "Daten/Bericht.TXT");
  EXPECT_EQ(ResolveStoredPath("."), ".");
  fs::current_path(previous);
}

TEST_F(PathResolverTest, ConfinePathKeepsOutsidePathsOut) {
  struct TCase {
    std::string Candidate;
    bool Inside;
    std::string Resolved;
  };
  const std::vector<TCase> cases = {
      {"Daten\\bericht.txt", true, FRoot + "/Daten/Bericht.TXT"},
      {"link_in\\Bericht.TXT", true, FRoot + "/Daten/Bericht.TXT"},   // a link inside the root
      {"neu\\..\\Daten", true, FRoot + "/Daten"},
      {"Daten\\neu.txt", true, FRoot + "/Daten/neu.txt"},             // a file still to be made
      {"", true, FRoot},
      {FRoot + "/Daten", true, FRoot + "/Daten"},
      {"..\\outside\\secret.txt", false, ""},
      {"Daten\\..\\..\\outside", false, ""},
      {"..\\root2\\x.txt", false, ""},                                 // shares the root's prefix
      {"link_out\\secret.txt", false, ""},                             // a link pointing out
      {"dangling", false, ""},                                         // a link out to nothing yet
      {"loop1", false, ""},
      {"/etc/passwd", false, ""},
      {"C:\\Daten", false, ""},                                        // "C:" is "/" unmapped
      {"\\\\server\\share\\x", false, ""},
      {std::string("Daten\\.\0.\\link_in", 17), false, ""},           // NUL: the file functions stop there
      {std::string("Daten\0", 6), false, ""},
  };
  for (const TCase& c : cases) {
    std::string resolved = "stale";
    EXPECT_EQ(ConfinePath(FRoot, c.Candidate, resolved), c.Inside) << c.Candidate;
    EXPECT_EQ(resolved, c.Resolved) << c.Candidate;
  }
}

TEST_F(PathResolverTest, ConfinePathThroughMappedDriveAndLinkedRoot) {
  std::string resolved;
  SetDriveRoot('C', FRoot);
  EXPECT_TRUE(ConfinePath(FRoot, "C:\\DATEN\\Übersicht", resolved));
  EXPECT_EQ(resolved, FRoot + "/Daten/Übersicht");
  // A root given through a link is taken at its real place.
  EXPECT_TRUE(ConfinePath(FDir + "/rootlink", "daten", resolved));
  EXPECT_EQ(resolved, FRoot + "/Daten");
  EXPECT_FALSE(ConfinePath(FDir + "/rootlink", "../outside", resolved));
  EXPECT_FALSE(ConfinePath("", "Daten", resolved));
  // The whole file system as root takes every path.
  EXPECT_TRUE(ConfinePath("/", "/etc", resolved));
  EXPECT_EQ(resolved, "/etc");
}

}  // namespace
