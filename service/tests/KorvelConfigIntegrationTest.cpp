// The executable started with "-demo" on a configuration folder holding "KorvelConfig.set": a
// whole file lets the start complete and the information page answer; a file of another
// identifier or a truncated one ends the core start with the loader's lines, and no port opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analyses/tests/support/KorvelSample.h"
#include "core/tests/support/TestSupport.h"
#include "service/ServerRegistration.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

class KorvelConfigServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterVarnikServer("KorvelConfigServiceTest");
    TVarnikStream stream;
    FilledKorvelConfig()->SaveVarnikClassToStream(stream);
    FBytes = stream.Bytes();
  }

  void SetUp() override {
    FService = std::make_unique<TSpawnedService>("varnik-korvel-config");
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    std::filesystem::create_directories(ConfigFile().parent_path());
  }

  std::filesystem::path ConfigFile() const { return FService->ProgramData() / "CONFIG" / "KorvelConfig.set"; }

  // Started on a refused file: the log holds the lines in order, and neither port listens.
  void ExpectRefusedStart(const std::vector<std::string>& ALines) { FService->ExpectRefusedStart("-demo", ALines); }

  static inline std::vector<std::uint8_t> FBytes;
  std::unique_ptr<TSpawnedService> FService;
};

TEST_F(KorvelConfigServiceTest, AWholeFileLetsTheStartCompleteAndInfoAnswers) {
  PutFileBytes(ConfigFile(), FBytes);
  FService->Start("-demo");
  ASSERT_FALSE(HasFatalFailure());
  const std::string console = FService->Console();
  EXPECT_EQ(console.find("[error]"), std::string::npos) << console;
  const TAnswer info = Get(FService->HTTPPort(), "/Info");
  EXPECT_EQ(info.Status, 200) << info.Body;
  EXPECT_NE(info.Body.find("Varnik Server"), std::string::npos) << info.Body.substr(0, 300);
  FService->Stop();
}

TEST_F(KorvelConfigServiceTest, AFileOfAnotherIdentifierIsRefusedAsOutdated) {
  std::vector<std::uint8_t> other = FBytes;
  other[4] = 'W';  // "WARNIK-KORVELCONFIG"
  PutFileBytes(ConfigFile(), other);
  ExpectRefusedStart({"The Korvel configuration file is outdated. Please contact your administrator.",
                      "The file has an internal error (bad block).",
                      "Unable to open file " + ConfigFile().string() + "."});
}

TEST_F(KorvelConfigServiceTest, ATruncatedFileEndsTheStartWithBadBlock) {
  std::vector<std::uint8_t> truncated = FBytes;
  truncated.resize(truncated.size() / 2);
  PutFileBytes(ConfigFile(), truncated);
  ExpectRefusedStart(
      {"The file has an internal error (bad block).", "Unable to open file " + ConfigFile().string() + "."});
}

}  // namespace
}  // namespace varnik
