// The executable started with "-demo" for one test suite: a new configuration, the demonstration
// made by the start itself, and the demonstration user's token for the suite's requests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {

class TDemoServiceTest : public ::testing::Test {
 protected:
  // From the suite's SetUpTestSuite; AName names the service's folder.
  static void StartDemoService(std::string_view AName) {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>(std::string(AName));
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    FService->Start("-demo");
    if (::testing::Test::HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }
  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FService.reset();
  }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::string FToken;
};

}  // namespace varnik
