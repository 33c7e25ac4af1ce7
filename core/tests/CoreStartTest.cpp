// The core start: the 30 ordered steps of the system files with their registered loaders and
// freers, the steps whose errors are swallowed, and the built-in steps.
#include "core/app/CoreStart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/app/MethodRestrictions.h"
#include "core/app/PaperSizes.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/RegistrySettings.h"

namespace varnik {
namespace {

// Runs the core start against a temporary data folder with recorders in place of real loaders.
// FCalls is the shared log: recorders append to it in the order the core calls them, so comparing
// it with a fixed list checks both which steps ran and their order.
class CoreStartTest : public TTempFolderTest {
 protected:
  // Steps are registered process-wide, so the reset keeps an earlier test's registrations out.
  // SYSLIB has to exist before StartCore, because built-in step 2 refuses to go on without it.
  CoreStartTest() : TTempFolderTest("corestart") {
    RegisterCoreClassesOnce();
    ResetCoreSystemFileStepsForTests();
    std::filesystem::create_directories(SyslibFolder());
    SetCoreDataFolderForTests(DataFolder());
  }
  // StopCore comes first, while the recorders are still registered and FCalls is alive. The reset
  // then drops the lambdas, which hold this and would dangle in the next test. It also stops a
  // core that a failed assertion left running.
  ~CoreStartTest() override {
    StopCore();
    ResetCoreSystemFileStepsForTests();
    SetCoreDataFolderForTests({});
  }

  // The umlaut takes the start through a non-ASCII path. The trailing slash matters: SyslibFolder
  // appends to it directly.
  std::string DataFolder() const { return PathOf("Daten Ö") + "/"; }
  std::string SyslibFolder() const { return DataFolder() + "SYSLIB/"; }

  // Every step that is not built in records its load as "L<n>" and its freeing as "F<n>".
  void RecordAllSteps(const std::vector<int>& skip = {2, 10, 16, 25}) {
    // Registering a step replaces its built-in loader, so the default list leaves 2, 10, 16 and 25
    // alone and 30 - 4 = 26 steps are recorded.
    for (int step = 1; step <= kCoreSystemFileStepCount; ++step) {
      if (std::find(skip.begin(), skip.end(), step) != skip.end()) continue;
      RegisterCoreSystemFileStep(
          static_cast<TCoreSystemFileStep>(step), [this, step] { FCalls.push_back("L" + std::to_string(step)); },
          [this, step] { FCalls.push_back("F" + std::to_string(step)); });
    }
  }

  std::vector<std::string> Loads() const {
    std::vector<std::string> loads;
    // Swallowed failures and stops log "F" entries between the loads; dropping them leaves the
    // load order alone.
    for (const std::string& call : FCalls)
      if (call[0] == 'L') loads.push_back(call);
    return loads;
  }

  std::vector<std::string> FCalls;
  // As members, both guards exist before the constructor's body and outlive the destructor's body,
  // so StopCore still runs under them. The English table is what the message text of the missing
  // folder test relies on.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(CoreStartTest, StepsRunInOrderAndFreeInTheOrderOfTheStop) {
  RecordAllSteps();
  StartCore();
  EXPECT_TRUE(CoreSystemFilesLoaded());
  std::vector<std::string> expected;
  for (int step = 1; step <= kCoreSystemFileStepCount; ++step)
    if (step != 2 && step != 10 && step != 16 && step != 25) expected.push_back("L" + std::to_string(step));
  EXPECT_EQ(Loads(), expected);
  // The built-in steps ran as well.
  EXPECT_NE(GlobalUsersAndGroups(), nullptr);
  EXPECT_NE(GlobalMethodRestrictionConfig(), nullptr);
  ASSERT_NE(GlobalSystemPaperSizes(), nullptr);

  FCalls.clear();
  StopCore();
  EXPECT_FALSE(CoreSystemFilesLoaded());
  // The stop has its own fixed order, not the load order reversed: it begins with 5, 9, 3, 4 and
  // ends with 28, 29, 30. Built-in steps have no recorder and so do not show up.
  const std::vector<std::string> freeOrder = {"F5",  "F9",  "F3",  "F4",  "F21", "F20", "F7",  "F18", "F19",
                                              "F13", "F14", "F15", "F22", "F23", "F17", "F11", "F12", "F24",
                                              "F26", "F27", "F1",  "F6",  "F8",  "F28", "F29", "F30"};
  EXPECT_EQ(FCalls, freeOrder);
  EXPECT_EQ(GlobalUsersAndGroups(), nullptr);
  EXPECT_EQ(GlobalMethodRestrictionConfig(), nullptr);
  EXPECT_EQ(GlobalSystemPaperSizes(), nullptr);
  EXPECT_EQ(VarnikApplication(), nullptr);
  EXPECT_EQ(VarnikConfig(), nullptr);
  // A second stop frees nothing twice and raises nothing.
  FCalls.clear();
  StopCore();
  // The log was cleared just before, so these 26 entries come from the second stop alone.
  // Registered freers are called even when nothing is loaded and have to cope with that.
  EXPECT_EQ(FCalls.size(), 26u);
}

TEST_F(CoreStartTest, AnErrorEndsTheLoadExceptInTheSwallowingSteps) {
  struct TCase {
    int FailingStep;
    bool Swallowed;
  };
  const std::vector<TCase> cases = {{3, false}, {12, true}, {20, true}, {21, false},
                                    {24, true}, {26, true}, {30, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.FailingStep));
    // Each pass starts from an empty registry, otherwise the throwing loader of the previous case
    // would stay active.
    ResetCoreSystemFileStepsForTests();
    FCalls.clear();
    RecordAllSteps();
    // Has to follow RecordAllSteps: the later registration of a step wins, and the throwing loader
    // takes the place of its recorder.
    RegisterCoreSystemFileStep(
        static_cast<TCoreSystemFileStep>(c.FailingStep),
        [this, c] {
          // Logged before the throw, so that the failed attempt itself appears in FCalls.
          FCalls.push_back("L" + std::to_string(c.FailingStep));
          throw EVarnikError::CreateStr("Schritt gescheitert: Größe");
        },
        [this, c] { FCalls.push_back("F" + std::to_string(c.FailingStep)); });
    if (c.Swallowed) {
      EXPECT_NO_THROW(StartCore());
      EXPECT_TRUE(CoreSystemFilesLoaded());
      EXPECT_EQ(Loads().back(), "L30");
      // The failed step's freer dropped what its load left, right after the failure.
      const auto failed = std::find(FCalls.begin(), FCalls.end(), "L" + std::to_string(c.FailingStep));
      ASSERT_NE(failed, FCalls.end());
      // Guards the dereference below in case nothing was logged after the failure.
      ASSERT_NE(failed + 1, FCalls.end());
      EXPECT_EQ(*(failed + 1), "F" + std::to_string(c.FailingStep));
    } else {
      EXPECT_THROW(StartCore(), EVarnikError);
      EXPECT_FALSE(CoreSystemFilesLoaded());
      // The failing step is the last one logged. For step 3 the loads are L1, L3 and nothing after
      // them.
      EXPECT_EQ(Loads().back(), "L" + std::to_string(c.FailingStep));
      // The objects made so far stay until the stop frees them.
      EXPECT_NE(VarnikApplication(), nullptr);
    }
    StopCore();
  }
}

TEST_F(CoreStartTest, AMissingSystemFolderFailsWithMessage5032AfterStepOne) {
  std::filesystem::remove_all(SyslibFolder());
  RecordAllSteps();
  try {
    StartCore();
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 5032);
    EXPECT_EQ(error.Message(),
              "The following directory is required, but could not be found: \r\n\r\n" + SyslibFolder());
  }
  // Step 1 runs before the folder check. Step 2 is built in and unrecorded, and its error keeps
  // the later steps from starting.
  EXPECT_EQ(Loads(), std::vector<std::string>{"L1"});
  EXPECT_EQ(GlobalUsersAndGroups(), nullptr);
}

TEST_F(CoreStartTest, ARegisteredStepReplacesTheBuiltInOne) {
  std::filesystem::remove_all(SyslibFolder());
  // With the check replaced, the start succeeds without the folder. The empty freer has to be
  // accepted too, since the fixture's destructor stops the core with it registered.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::SystemFolderCheck, [this] { FCalls.push_back("L2"); }, nullptr);
  EXPECT_NO_THROW(StartCore());
  EXPECT_EQ(Loads(), std::vector<std::string>{"L2"});
}

TEST_F(CoreStartTest, EditDimensionComesFromThePerUserSettings) {
  StartCore();
  EXPECT_EQ(CoreEditDimension(), 0);
  StopCore();
  // Written between a stop and a start because the value is taken over during StartCore.
  RegWriteInteger("ChildWindows\\LOCEDIT", "EditOptions", "EditDimension", 3);
  StartCore();
  EXPECT_EQ(CoreEditDimension(), 3);
  StopCore();
  // The stored setting is still 3, so the 0 shows that the stop resets the value in memory.
  EXPECT_EQ(CoreEditDimension(), 0);
}

TEST_F(CoreStartTest, PaperSizesAreLoadedWhenTheFileExists) {
  StartCore();
  ASSERT_NE(GlobalSystemPaperSizes(), nullptr);
  ASSERT_NE(GlobalSystemPaperSizes()->PaperSizes(), nullptr);
  // Without PAPERSIZES.SYS the start still creates the object, with an empty list instead of a
  // null one.
  EXPECT_EQ(GlobalSystemPaperSizes()->PaperSizes()->Count(), 0);
  StopCore();

  auto document = TG_Varnik::CreateRoot<TGClass_SystemPaperSizes>();
  document->PaperSizes()->AddSystemPaperSizes();
  document->SaveVarnikClassToFile(SyslibFolder() + "PAPERSIZES.SYS");
  StartCore();
  ASSERT_NE(GlobalSystemPaperSizes(), nullptr);
  // Compared with the saved document, not with a literal, so the standard list may grow without
  // touching this test.
  EXPECT_EQ(GlobalSystemPaperSizes()->PaperSizes()->Count(), document->PaperSizes()->Count());
  StopCore();

  // A file of another kind is an error of the start, with the object model's message 1629.
  PutFileText(SyslibFolder() + "PAPERSIZES.SYS", "kein Papier");
  try {
    StartCore();
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_NE(error.Message().find("PAPERSIZES.SYS"), std::string::npos) << error.Message();
  }
}

TEST(CoreStartRegistrationTest, StepsOutsideOneToThirtyAreRefused) {
  // 0 and 31 are the direct neighbours of the valid range. The cast lets through numbers that name
  // no step, so registration itself has to refuse them at run time.
  for (const int step : {0, -1, 31}) {
    EXPECT_THROW(RegisterCoreSystemFileStep(static_cast<TCoreSystemFileStep>(step), [] {}, [] {}), std::out_of_range)
        << step;
  }
}

}  // namespace
}  // namespace varnik
