// Entry point of VarnikService: the install switches, "--print-interface" (the HTTP interface
// table of docs/http.md), or the service itself in the foreground (by hand or under systemd) until
// SIGTERM or SIGINT, with its event log also on the console.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/util/LogSink.h"
#include "database/DatabaseClasses.h"
#include "database/model/DemoDatabase.h"
#include "exchange/publications/SQLPublication.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/documents/GraphicsServices.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/documents/DocumentImportStandards.h"
#include "model/documents/DocumentStructure.h"
#include "model/documents/RtfText.h"
#include "model/tables/TableClasses.h"
#include "query/QueryModel.h"
#include "service/EventLog.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoLogLayout.h"
#include "service/host/DemoSectionLayout.h"
#include "service/host/DemoMapLayout.h"
#include "service/host/DemoSitePlanLayout.h"
#include "service/host/DemoPiperLayout.h"
#include "service/host/DemoQuickViewLayout.h"
#include "service/host/DemoReportLayout.h"
#include "service/host/DemoRegressionLayout.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/host/DemoXYLayout.h"
#include "service/ServiceClasses.h"
#include "service/ServerRegistration.h"
#include "service/VarnikServiceCore.h"
#include "service/host/AllocatorLimits.h"
#include "service/host/ConfigCommand.h"
#include "service/host/DemoStart.h"
#include "service/host/ServiceHost.h"
#include "service/host/ServiceInstall.h"
#include "service/http/HttpInterface.h"
#include "service/http/HttpModule.h"

namespace {

void MakeDemoDatabase(const std::string& AServiceName, const std::string& AConnectionString) {
  try {
    // Its objects are written as a request writes them: under the global request lock.
    const std::lock_guard<std::mutex> lock(varnik::GlobalRequestLock());
    if (varnik::CreateDemoDatabase(AConnectionString))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration database created.");
  } catch (const std::exception& e) {
    // The service runs on without it.
    varnik::WriteExceptionToEventLog(AServiceName, e);
  }
}

void MakeDemoServiceConfig(const std::string& AServiceName) {
  try {
    if (varnik::CreateDemoServiceConfig(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration configuration created: " +
                                                    varnik::TGClass_VarnikService::ConfigFileName_CFG());
  } catch (const std::exception& e) {
    varnik::WriteExceptionToEventLog(AServiceName, e);
  }
}

// The web site and the publications of the demonstration, each only where absent.
void MakeDemoWebSiteAndPublications(const std::string& AServiceName) {
  try {
    if (varnik::CreateDemoWebSite(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration web site created.");
    if (varnik::CreateDemoPublications(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration publications created: " +
                                                    varnik::TGClass_VarnikService::ConfigFileName_Publisher());
  } catch (const std::exception& e) {
    varnik::WriteExceptionToEventLog(AServiceName, e);
  }
}

// After the core start, which names the web-sites folder the layout goes into.
void MakeDemoLayout(const std::string& AServiceName) {
  try {
    // The web sites are shared with the requests.
    const std::lock_guard<std::mutex> lock(varnik::GlobalRequestLock());
    if (varnik::CreateDemoLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration layout created.");
    if (varnik::CreateDemoLogLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration log layout created.");
    if (varnik::CreateDemoSectionLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration cross-section created.");
    if (varnik::CreateDemoSitePlanLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration site plan created.");
    if (varnik::CreateDemoMapLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration map layout created.");
    if (varnik::CreateDemoXYLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration XY chart created.");
    if (varnik::CreateDemoPiperLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration Piper chart created.");
    if (varnik::CreateDemoTimeLineLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration time line created.");
    if (varnik::CreateDemoRegressionLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration regression created.");
    if (varnik::CreateDemoQuickViewLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration quick view created.");
    if (varnik::CreateDemoReportLayout(*varnik::VarnikService()))
      varnik::WriteInfoToEventLog(AServiceName, "Demonstration sample report created.");
  } catch (const std::exception& e) {
    varnik::WriteExceptionToEventLog(AServiceName, e);
  }
}

void MakeDemoWebUser(const std::string& AServiceName) {
  try {
    const std::optional<std::string> password = varnik::CreateDemoWebUser();
    if (!password) return;
    const std::string passwordFile =
        varnik::VarnikConfig()->ProgramDataFolder() + std::string(varnik::kDemoPasswordFileName);
    // The password goes to the console only, never to syslog.
    varnik::WriteInfoToEventLog(AServiceName, "Demonstration web user \"" + std::string(varnik::kDemoWebLogin) +
                                                  "\" created; its password is in " + passwordFile);
    std::cout << "Web user \"" << varnik::kDemoWebLogin << "\", password: " << *password << "\n" << std::flush;
  } catch (const std::exception& e) {
    varnik::WriteExceptionToEventLog(AServiceName, e);
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace varnik;
  // The generated part of docs/http.md; nothing starts.
  if (argc == 2 && std::string_view(argv[1]) == "--print-interface") {
    std::cout << HttpInterfaceMarkdown() << std::flush;
    return 0;
  }
  // Blocked before any thread exists, so only the signal thread below receives them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  const TVarnikProcessOrigin origin = CurrentProcessOrigin();
  const std::string executable = origin.ExecutableFile.empty() && argc > 0 ? argv[0] : origin.ExecutableFile;
  const std::string serviceName = ServiceNameOfExecutable(executable);

  const std::vector<std::string> parameters(argv + (argc > 0 ? 1 : 0), argv + argc);
  const TServiceInstallRequest install = ParseServiceInstallSwitches(parameters);
  if (install.Action != TServiceInstallAction::None) return RunServiceInstall(install, serviceName, executable);
  if (IsConfigCommand(parameters)) {
    // The classes and message tables only; no core, no servers.
    RegisterVarnikServer(serviceName);
    return RunConfigCommand(parameters, std::cout, std::cerr);
  }

  SetEventLogConsole(true);
  // Before the first worker thread: arenas are made per thread as they first allocate.
  if (!ApplyAllocatorLimits(ServiceAllocatorLimits(std::thread::hardware_concurrency())))
    WriteInfoToEventLog(serviceName, "The allocator did not take its limits; it runs with its defaults.");
  const std::optional<std::string> demoConnection = DemoSwitchConnection(parameters);
  TVarnikServiceHost host(serviceName, &VarnikHTTPModuleDefaultHandlerAction);
  const bool created = host.FormCreate([serviceName] { RegisterVarnikServer(serviceName); });
  // Held from before the configuration is written until the web user is made.
  std::optional<TDemoStartLock> demoLock;
  if (created && demoConnection) {
    try {
      demoLock.emplace(DemoStartProgramDataFolder(origin), [serviceName] {
        WriteInfoToEventLog(serviceName, "Another start is making the demonstration; waiting for it to finish.");
      });
    } catch (const std::exception& e) {
      // Made without the lock, as before there was one.
      WriteExceptionToEventLog(serviceName, e);
    }
    // The core start ends by posting the start of the subsystems: the demonstration database
    // is made then, on the main thread, before the administration channel and HTTP answer.
    CreateVarnikService([&host, &demoLock, serviceName, connection = *demoConnection](TServiceMessageCode ACode) {
      if (ACode == smc_StartAdminServer) {
        MakeDemoDatabase(serviceName, connection);
        MakeDemoLayout(serviceName);
        MakeDemoWebUser(serviceName);
        demoLock.reset();
      }
      host.Post(ACode);
    });
    // Before the core start reads it.
    MakeDemoServiceConfig(serviceName);
    MakeDemoWebSiteAndPublications(serviceName);
    // The core start requires them; the run script gives it an empty system folder.
    varnik::RegisterDemoSystemFiles();
  }

  std::thread signalThread([&host, stopSignals] {
    int signalNumber = 0;
    sigwait(&stopSignals, &signalNumber);
    host.RequestStop();
  });
  host.Run();
  signalThread.join();
  host.FormDestroy();
  return 0;
}
