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

class KorvelConfigServiceTest : public TConfigFileServiceTest {
 protected:
  KorvelConfigServiceTest() : TConfigFileServiceTest("varnik-korvel-config", "KorvelConfig.set") {}

  static void SetUpTestSuite() {
    RegisterVarnikServer("KorvelConfigServiceTest");
    TVarnikStream stream;
    FilledKorvelConfig()->SaveVarnikClassToStream(stream);
    FBytes = stream.Bytes();
  }

  static inline std::vector<std::uint8_t> FBytes;
};

TEST_F(KorvelConfigServiceTest, AWholeFileLetsTheStartCompleteAndInfoAnswers) {
  PutFileBytes(ConfigFile(), FBytes);
  const std::string info = ExpectStartCompletes();
  EXPECT_NE(info.find("Varnik Server"), std::string::npos) << info.substr(0, 300);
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
