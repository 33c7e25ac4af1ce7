// A test suite against one executable started with "-demo" in a folder of its own, with a token
// of the demonstration user from "/Login".
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/tests/support/TestSupport.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {

// TSuite names its folder by kFolderPrefix; each suite has its own executable.
template <class TSuite>
class TDemoServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>(TSuite::kFolderPrefix);
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    FService->Start("-demo");
    if (HasFatalFailure()) return;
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

// A suite on the chart of one demonstration layout, TSuite::kLayoutName, over "Borehole North 1".
template <class TSuite>
class TDemoChartServiceTest : public TDemoServiceTest<TSuite> {
  using TBase = TDemoServiceTest<TSuite>;

 protected:
  static void SetUpTestSuite() {
    TBase::SetUpTestSuite();
    if (::testing::Test::HasFatalFailure()) return;
    const std::map<std::string, std::string> ids =
        ObjectIDsByLongName(TBase::Request("/GetData?WEBSITE=VarnikDemo&RequestData=ObjectMeta").Body);
    if (ids.contains("Borehole North 1")) FObjectID = ids.at("Borehole North 1");
  }
  // The layout over the object as AType ("PNG", "PDF").
  static TAnswer Image(std::string_view AType) {
    return TBase::Request("/GetImage?WEBSITE=VarnikDemo&LAYOUT=" + std::string(TSuite::kLayoutName) +
                          "&ObjectID1=" + FObjectID + "&ImageType=" + std::string(AType));
  }

  static inline std::string FObjectID;
};

}  // namespace varnik
