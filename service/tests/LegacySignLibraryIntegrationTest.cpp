// The executable started on a system folder whose default symbol and sign libraries
// ("VARNDEF.SYM", "VARNDEF.SGN") are files of an older release: the core start converts both
// and completes, and the service answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/tests/support/TestSupport.h"
#include "legacy/tests/support/LegacySignStreams.h"
#include "service/tests/support/DemoServiceTest.h"

namespace varnik {
namespace {

using namespace legacytest;

class LegacySignLibraryServiceTest : public TDemoServiceTest<LegacySignLibraryServiceTest> {
 public:
  static constexpr const char* kFolderPrefix = "varnik-legacy-signs";

  static void PrepareSystemFolder(const std::filesystem::path& AFolder) {
    PutFileText(AFolder / "VARNDEF.SYM", LegacySymbolLibraryFile(SampleLegacySymbolTable("VARNDEF")));
    PutFileText(AFolder / "VARNDEF.SGN", LegacySignLibraryFile(SampleLegacySignTable("VARNDEF"), 1));
  }
};

TEST_F(LegacySignLibraryServiceTest, TheStartCompletesOnOlderDefaultLibrariesAndInfoAnswers) {
  const std::string console = FService->Console();
  EXPECT_EQ(console.find("[error]"), std::string::npos) << console;
  EXPECT_EQ(console.find("could not be loaded"), std::string::npos) << console;
  const TAnswer info = Request("/Info");
  EXPECT_EQ(info.Status, 200) << info.Body;
  // The demonstration start keeps the libraries the folder already had.
  const std::filesystem::path syslib = FService->Folder().ProgramData() / "SYSLIB";
  EXPECT_EQ(FileText(syslib / "VARNDEF.SYM"), LegacySymbolLibraryFile(SampleLegacySymbolTable("VARNDEF")));
}

}  // namespace
}  // namespace varnik
