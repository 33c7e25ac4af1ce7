// The server's own registration fills every slot whose subsystem exists; the slots still neutral
// are exactly the ones listed here with the subsystem each waits for, and the start-up names them
// in its event log.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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

using TSlotRows = std::vector<std::pair<std::string, std::string>>;

// The slots whose implementation comes with a later subsystem. A subsystem that lands takes its
// rows out; a registration forgotten in RegisterVarnikServer shows up as an extra row.
const TSlotRows kWaitingSlots = {
    {"RegisterDataRequestProducers", "portal producers (maps)"},
    {"RegisterDocumentContentPreparer", "documents (drawings)"},
    {"RegisterGroundDescriptionConfigs", "ground descriptions (drawings)"},
    {"RegisterMacroLayoutService", "layouts (drawings)"},
    {"RegisterMapProducers", "map producers (maps)"},
    {"RegisterPortalMapProducer", "maps (maps)"},
    {"RegisterSEP3CodeTree", "SEP3 code tree (drawings)"},
    {"RegisterSEPFilterList", "SEP filter lists (drawings)"},
    {"SetEPSGCodeSource", "coordinate systems (maps)"},
};

// Filled by the core start, not by the registration: the sign libraries are core objects.
const TSlotRows kFilledByTheCoreStart = {
    {"RegisterSignRegistry", "signs (graphics/signs)"},
    {"RegisterSymbolRegistry", "signs (graphics/signs)"},
};

TSlotRows Rows(const std::vector<const TSlotEntry*>& slots) {
  TSlotRows rows;
  for (const TSlotEntry* slot : slots) rows.emplace_back(std::string(slot->Name()), std::string(slot->WaitsFor()));
  return rows;
}

TSlotRows Merged(TSlotRows a, const TSlotRows& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end());
  return a;
}

TEST(ServerRegistrationTest, EverySlotHoldsItsImplementationButThoseOfLaterSubsystems) {
  RegisterVarnikServer("ServerRegistrationTest");
  EXPECT_EQ(Rows(NeutralSlots()), Merged(kWaitingSlots, kFilledByTheCoreStart));
  // Every listed slot exists: a row whose slot was renamed or removed must go too.
  const TSlotRows all = Rows(ProcessSlots());
  for (const auto& row : Merged(kWaitingSlots, kFilledByTheCoreStart))
    EXPECT_NE(std::find(all.begin(), all.end(), row), all.end()) << row.first;
}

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
    SetEventLogObserver([this](const TEventLogEntry& entry) {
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
    SetEventLogObserver({});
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
  for (const auto& [name, subsystem] : kWaitingSlots)
    EXPECT_NE(line.find(name + " (" + subsystem + ")"), std::string::npos) << name;
  EXPECT_NE(line.find("RegisterDictionaryCatalogue (dictionaries (catalogues/dictionaries))"), std::string::npos);
  EXPECT_EQ(line.find("PasswordCheckHook"), std::string::npos) << "a test seam waits for nothing";
}

}  // namespace
}  // namespace varnik
