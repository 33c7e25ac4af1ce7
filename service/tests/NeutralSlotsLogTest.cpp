// The start-up's event-log line names every slot still neutral with the subsystem it waits for,
// read from a core started in-process.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/RegisteredSlot.h"
#include "service/EventLog.h"
#include "service/HttpServerObject.h"
#include "service/ServerRegistration.h"
#include "service/VarnikServiceCore.h"
#include "service/host/ServiceHost.h"
#include "service/tests/support/ServiceProcess.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// A host in-process with its files in a temporary folder: the core starts, and its event log is
// read through the log's observer.
class NeutralSlotsLogTest : public TTempFolderTest {
 protected:
  NeutralSlotsLogTest() : TTempFolderTest("svcslots") {
    RegisterCoreClassesOnce([] {
      ProvideServiceCoreClasses();
      ProvideHttpServerClasses();
    });
    fs::create_directories(PathOf("bin"));
    fs::create_directories(PathOf("daten/SYSLIB"));
    SetServiceConfigFolderForTests(PathOf("bin"));
    SetCoreDataFolderForTests(PathOf("daten") + "/");
    PutFileText(PathOf("bin/VarnikService.ini"),
                "[VarnikService]\nAdminPort=" + std::to_string(FreeLoopbackPort()) + "\n");
    EventLogObserver().Replace([this](const TEventLogEntry& entry) {
      const std::lock_guard lock(FLogLock);
      FLog.push_back(entry.Text);
    });
  }
  ~NeutralSlotsLogTest() override {
    if (FLoop.joinable()) {
      FHost->RequestStop();
      FLoop.join();
    }
    if (FHost) FHost->FormDestroy();
    EventLogObserver().Reset();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
  }

  std::optional<std::string> LineStartingWith(std::string_view start) const {
    const std::lock_guard lock(FLogLock);
    for (const std::string& line : FLog)
      if (line.starts_with(start)) return line;
    return std::nullopt;
  }

  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  mutable std::mutex FLogLock;
  std::vector<std::string> FLog;
  std::optional<TVarnikServiceHost> FHost;
  std::thread FLoop;
};

TEST_F(NeutralSlotsLogTest, TheStartedCoreNamesEveryNeutralSlotWithItsSubsystem) {
  FHost.emplace("VarnikServiceTest", THTTPModuleHandler{});
  ASSERT_TRUE(FHost->FormCreate({}));
  FLoop = std::thread([this] { FHost->Run(); });
  constexpr std::string_view kStart = "Slots still neutral, with the subsystem each waits for: ";
  ASSERT_TRUE(WaitFor([&] { return LineStartingWith(kStart).has_value(); }));
  const std::string line = *LineStartingWith(kStart);
  EXPECT_EQ(line, NeutralSlotsLogLine());
  // Nothing registered here but the core's classes: the waiting slots and those of the
  // subsystems this test leaves out are all named, each with its subsystem.
  for (const TSlotEntry* slot : NeutralSlots())
    EXPECT_NE(line.find(std::string(slot->Name()) + " (" + std::string(slot->WaitsFor()) + ")"), std::string::npos)
        << slot->Name();
  EXPECT_NE(line.find("RegisterPortalMapProducer (maps (maps))"), std::string::npos);
  EXPECT_NE(line.find("RegisterDictionaryCatalogue (dictionaries (catalogues/dictionaries))"), std::string::npos);
  EXPECT_EQ(line.find("PasswordCheckHook"), std::string::npos) << "a test seam waits for nothing";
}

}  // namespace
}  // namespace varnik
