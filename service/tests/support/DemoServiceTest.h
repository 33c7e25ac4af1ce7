// A test suite against one executable started with "-demo" in a folder of its own, with a token
// of the demonstration user from "/Login".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringSearch.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {

// TSuite names its folder by kFolderPrefix and may fill the system folder first by a static
// PrepareSystemFolder (path); each suite has its own executable.
template <class TSuite>
class TDemoServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    FService = std::make_unique<TSpawnedService>(TSuite::kFolderPrefix);
    // A suite may put files of its own into the system folder the core start reads.
    if constexpr (requires { TSuite::PrepareSystemFolder(std::filesystem::path{}); })
      TSuite::PrepareSystemFolder(FService->Folder().ProgramData() / "SYSLIB");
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

  // AAnswer, a PDF, saved in the suite's folder as AFileName.
  static std::filesystem::path SavedPdf(const TAnswer& AAnswer, std::string_view AFileName) {
    const std::filesystem::path file = TBase::FService->Folder().Root / std::string(AFileName);
    PutFileText(file, AAnswer.Body);
    return file;
  }

  static inline std::string FObjectID;
};

// The texts of AExpected that AText lacks, one a line; empty when it holds all.
inline std::string MissingTexts(const std::string& AText, std::initializer_list<std::string_view> AExpected) {
  std::string missing;
  for (const std::string_view expected : AExpected)
    if (AText.find(expected) == std::string::npos) missing += std::string(expected) + "\n";
  return missing;
}

// The words of the page that are whole numbers: on a time line, the labels of its value axes.
inline std::vector<std::int32_t> WholeNumberWords(const TPdfPage& APage) {
  std::vector<std::int32_t> numbers;
  std::int32_t number = 0;
  for (const TPdfWord& word : APage.Words)
    if (TryParseInt32(word.Text, number)) numbers.push_back(number);
  return numbers;
}

}  // namespace varnik
