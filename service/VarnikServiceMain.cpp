// Entry point of VarnikService: the install switches, or the service itself in the foreground
// (by hand or under systemd) until SIGTERM or SIGINT, with its event log also on the console.
#include <pthread.h>
#include <signal.h>

#include <string>
#include <thread>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "database/DatabaseClasses.h"
#include "model/tables/TableClasses.h"
#include "service/EventLog.h"
#include "service/ServiceClasses.h"
#include "service/host/ServiceHost.h"
#include "service/host/ServiceInstall.h"
#include "service/http/HttpModule.h"

int main(int argc, char** argv) {
  using namespace varnik;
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

  SetEventLogConsole(true);
  TVarnikServiceHost host(serviceName);
  host.FormCreate([] {
    ProvideCoreClasses();
    ProvideServiceHostClasses();
    ProvideDatabaseClasses();
    ProvideTableClasses();
    ProvideCatalogueClasses();
    // The message tables are class streams of classes of the first lists.
    RegisterVarnikClassesBeforeMessages();
    LoadMessageTableResources();
    RegisterVarnikServiceClasses();
    // Higher layers lend their services to the lower ones before the core starts.
    RegisterTableServices();
    RegisterCatalogueServices();
    RegisterVarnikHTTPModule();
  });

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
