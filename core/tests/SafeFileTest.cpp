// Whole-file reads and atomic whole-file writes.
#include "core/util/SafeFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "core/tests/support/TestSupport.h"

using namespace varnik;
namespace fs = std::filesystem;

namespace {

// Sets the process umask for the lifetime of the object.
class TScopedUmask {
 public:
  // umask() installs the new mask and returns the previous one, so a single call both sets and
  // saves. The mask belongs to the whole process, hence the destructor must put the old one back
  // before other code creates files.
  explicit TScopedUmask(mode_t mask) : FOld(::umask(mask)) {}
  ~TScopedUmask() { ::umask(FOld); }
  // A copy would restore the mask a second time, at the end of its own lifetime, so copying is
  // ruled out.
  TScopedUmask(const TScopedUmask&) = delete;
  TScopedUmask& operator=(const TScopedUmask&) = delete;

 private:
  mode_t FOld;
};

class SafeFileTest : public TTempFolderTest {
 protected:
  SafeFileTest() : TTempFolderTest("safefile") {}

  unsigned ModeOf(const std::string& name) const { return FileMode(PathOf(name)); }

  // The base class is constructed before this member, so Folder() can already be called here.
  const fs::path& FDir = Folder();
};

TEST_F(SafeFileTest, WriteReplacesTheContentAndLeavesOnlyTheTarget) {
  const std::string path = PathOf("Übersicht.bin");
  // The length 11 is spelled out because the text holds a zero byte: seven UTF-8 bytes for
  // "Grüße", then 0, 0xFF, CR and LF. The long content comes before "kurz" and the empty one, so a
  // write that failed to shorten the file would leave a visible tail.
  const std::vector<std::string> contents = {
      std::string("Grüße\0\xFF\r\n", 11), std::string(200000, 'x'), "kurz", ""};
  for (const auto& content : contents) {
    WriteFileAtomically(path, content);
    // Reading back in two ways keeps a fault in ReadWholeFile apart from one in the write.
    EXPECT_EQ(ReadBytes("Übersicht.bin"), content) << content.size();
    EXPECT_EQ(ReadWholeFile(path), content) << content.size();
  }
  EXPECT_EQ(Names(), std::set<std::string>{"Übersicht.bin"});
}

TEST_F(SafeFileTest, PermissionsAreGivenKeptOrNewFromTheUmask) {
  struct Case {
    std::string label;
    std::optional<mode_t> existing;  // mode of the file before the write; none: no file
    std::optional<mode_t> given;
    mode_t umask;
    unsigned expected;
  };
  // New files follow 0666 with the umask bits cleared: 022 gives 0644, 077 gives 0600, 027 gives
  // 0640. A given mode wins over both the umask and the old mode, so 0664 under 077 stays 0664.
  // Without one, an existing file keeps its own mode, execute bits included.
  const std::vector<Case> cases = {
      {"new file", std::nullopt, std::nullopt, 022, 0644},
      {"new file, strict umask", std::nullopt, std::nullopt, 077, 0600},
      {"new file, group umask", std::nullopt, std::nullopt, 027, 0640},
      {"new file, mode given", std::nullopt, 0600, 022, 0600},
      {"mode given ignores the umask", std::nullopt, 0664, 077, 0664},
      {"existing file keeps its mode", 0640, std::nullopt, 077, 0640},
      {"existing executable", 0751, std::nullopt, 022, 0751},
      {"mode given replaces the old one", 0644, 0600, 022, 0600},
  };
  for (const auto& c : cases) {
    // Removes the file of the previous round, which would otherwise turn a "new file" case into an
    // existing one. On the first round there is nothing to remove, and fs::remove just returns
    // false.
    fs::remove(PathOf("f"));
    if (c.existing) {
      WriteBytes("f", "alt");
      // chmod is not subject to the umask, so the starting mode is exactly the one in the table.
      ASSERT_EQ(::chmod(PathOf("f").c_str(), *c.existing), 0) << c.label;
    }
    {
      // The block ends right after the write, so the mask is back before the checks run.
      TScopedUmask mask(c.umask);
      WriteFileAtomically(PathOf("f"), "neu", c.given);
    }
    EXPECT_EQ(ModeOf("f"), c.expected) << c.label;
    EXPECT_EQ(ReadBytes("f"), "neu") << c.label;
  }
}

TEST_F(SafeFileTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  struct Case {
    std::string label;
    std::string target;
    std::function<void()> write;
    std::errc error;
    std::string text;
  };
  const std::string old = "alte Daten";
  // The lambdas capture by reference and run only in the loop below, after the files and the
  // folder they need have been created.
  const std::vector<Case> cases = {
      {"file size limit while writing", "ziel.txt",
       [&] {
         // The old text has 10 bytes, so the limit is 14: the 4096 bytes cannot fit and the write
         // breaks off partway, with the old file already in place.
         TScopedFileSizeLimit limit(old.size() + 4);
         EXPECT_TRUE(limit.Installed());
         WriteFileAtomically(PathOf("ziel.txt"), std::string(4096, 'x'));
       },
       std::errc::file_too_large, "Cannot write file"},
      {"a folder in the target's place", "ordner",
       [&] { WriteFileAtomically(PathOf("ordner"), "neu"); }, std::errc::is_a_directory,
       "Cannot write file"},
      {"missing folder", "fehlt/ziel.txt",
       [&] { WriteFileAtomically(PathOf("fehlt/ziel.txt"), "neu"); },
       std::errc::no_such_file_or_directory, "Cannot create file"},
  };
  WriteBytes("ziel.txt", old);
  fs::create_directory(FDir / "ordner");
  WriteBytes("ordner/inhalt.txt", old);
  // Taken after the setup and compared after each case, so a leftover temporary file shows up as
  // an extra name.
  const std::set<std::string> before = Names();
  for (const auto& c : cases) {
    try {
      c.write();
      ADD_FAILURE() << c.label << ": no error raised";
    } catch (const std::system_error& e) {
      // Comparing an error code with std::errc goes by meaning, so a code of the system category
      // matches as well as a generic one.
      EXPECT_EQ(e.code(), c.error) << c.label << ": " << e.what();
      const std::string what = e.what();
      // The message must name the target with its full path in quotes, not the name of a temporary
      // file.
      EXPECT_NE(what.find(c.text + " \"" + PathOf(c.target) + "\""), std::string::npos) << c.label << ": " << what;
    }
    EXPECT_EQ(Names(), before) << c.label;
  }
  EXPECT_EQ(ReadBytes("ziel.txt"), old);
  EXPECT_EQ(ReadBytes("ordner/inhalt.txt"), old);
}

TEST_F(SafeFileTest, ConcurrentWritersNeverCollide) {
  // Each write is whole: the file holds one writer's content, never a mix.
  const std::string path = PathOf("geteilt.txt");
  constexpr int kWriters = 4;
  constexpr int kWrites = 25;
  std::vector<std::string> contents;
  // Each writer has 65536 bytes of one letter, 'a' to 'd'. A file mixed from two writers would
  // hold two letters and equal none of the four contents.
  for (int i = 0; i < kWriters; ++i) contents.emplace_back(65536, static_cast<char>('a' + i));
  std::vector<std::thread> writers;
  std::vector<int> failures(kWriters, 0);
  for (int i = 0; i < kWriters; ++i) {
    // The index is captured by value because the loop goes on changing i while the thread runs;
    // the shared vectors are captured by reference.
    writers.emplace_back([&, i] {
      for (int n = 0; n < kWrites; ++n) {
        try {
          WriteFileAtomically(path, contents[static_cast<size_t>(i)]);
        } catch (const std::system_error&) {
          // Each thread counts in its own element of a vector sized beforehand, so no lock is
          // needed. Catching here also matters because an exception leaving a thread function ends
          // the whole process.
          ++failures[static_cast<size_t>(i)];
        }
      }
    });
  }
  // All threads must be joined before the counters and the file are read.
  for (auto& writer : writers) writer.join();
  EXPECT_EQ(failures, std::vector<int>(kWriters, 0));
  const std::string result = ReadWholeFile(path);
  EXPECT_NE(std::find(contents.begin(), contents.end(), result), contents.end());
  EXPECT_EQ(Names(), std::set<std::string>{"geteilt.txt"});
}

TEST_F(SafeFileTest, ReadWholeFileReadsToTheEndOrRaisesNamingTheFile) {
  // Files in /proc report size 0: the size is no limit.
  EXPECT_NE(ReadWholeFile("/proc/self/status").find("Umask:"), std::string::npos);

  struct Case {
    std::string path;
    std::errc error;
    std::string text;
  };
  // The two cases fail at different steps: a missing file cannot be opened, while a folder opens
  // for reading and fails only at the read.
  const std::vector<Case> cases = {
      {PathOf("fehlt.bin"), std::errc::no_such_file_or_directory, "Cannot open file"},
      {FDir.string(), std::errc::is_a_directory, "Cannot read file"},
  };
  for (const auto& c : cases) {
    try {
      ReadWholeFile(c.path);
      ADD_FAILURE() << c.path << ": no error raised";
    } catch (const std::system_error& e) {
      EXPECT_EQ(e.code(), c.error) << c.path;
      EXPECT_NE(std::string(e.what()).find(c.text + " \"" + c.path + "\""), std::string::npos) << e.what();
    }
  }
}

}  // namespace
