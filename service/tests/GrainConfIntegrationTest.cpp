// The executable started with "-demo" on a configuration folder holding "GrainConf.vxc": a
// whole file lets the start complete and the information page answer; a damaged one ends the
// core start with the file loader's lines, and no port opens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "charts/grain/GrainAnalysis.h"
#include "charts/grain/GrainConfiguration.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "service/ServerRegistration.h"
#include "service/tests/support/SpawnedService.h"

namespace varnik {
namespace {

class GrainConfServiceTest : public TConfigFileServiceTest {
 protected:
  GrainConfServiceTest() : TConfigFileServiceTest("varnik-grain-conf", "GrainConf.vxc") {}

  static void SetUpTestSuite() {
    RegisterVarnikServer("GrainConfServiceTest");
    auto configuration = TG_Varnik::CreateRoot<TGClass_GrainConfiguration>();
    WriteTextItem(*configuration, 3, "foreign");
    auto* areas = AppendChildOf<TGClass_GrainConfCurveAreas>(*configuration, 0);
    areas->NeedGrainConfAreas().AddArea(0.063, 10, 40);
    areas->NeedGrainConfAreas().AddArea(2, 60, 100);
    TVarnikStream stream;
    configuration->SaveVarnikClassToStream(stream);
    FBytes = stream.Bytes();
  }

  static inline std::vector<std::uint8_t> FBytes;
};

TEST_F(GrainConfServiceTest, AWholeFileLetsTheStartCompleteAndInfoAnswers) {
  PutFileBytes(ConfigFile(), FBytes);
  ExpectStartCompletes();
  // The start only reads the file.
  EXPECT_EQ(FileText(ConfigFile()), std::string(FBytes.begin(), FBytes.end()));
}

TEST_F(GrainConfServiceTest, ADamagedFileEndsTheStartWithTheLoadersLines) {
  std::vector<std::uint8_t> truncated = FBytes;
  truncated.resize(truncated.size() / 2);
  PutFileBytes(ConfigFile(), truncated);
  ExpectRefusedStart({"The file has an internal error (bad block).", "Unable to open file " + ConfigFile().string() + "."});
}

}  // namespace
}  // namespace varnik
