// The service host: the hidden main window of the service as a posted-message queue on the main
// thread, owner of the HTTP server and the administration channel, start-up and shut-down.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "service/host/HttpServerAdapter.h"

namespace varnik {

class TVarnikTCPServer;

// The event-log source and service name: the executable's file name up to its first "."; a
// name without "." is used whole.
std::string ServiceNameOfExecutable(std::string_view AExecutableFile);

// The process's date and time text: the short date, and the long time unless it is midnight.
std::string DateTimeToStr(double ADateTime);

class TVarnikServiceHost {
 public:
  // AHTTPHandler serves the requests of the HTTP server; empty: every request is answered 501.
  explicit TVarnikServiceHost(std::string AServiceLoggingName, THTTPModuleHandler AHTTPHandler = {});
  ~TVarnikServiceHost();
  TVarnikServiceHost(const TVarnikServiceHost&) = delete;
  TVarnikServiceHost& operator=(const TVarnikServiceHost&) = delete;

  const std::string& ServiceLoggingName() const { return FServiceLoggingName; }

  // Creation, in this order: the HTTP server, ARegisterClasses (class registration and message
  // tables), the administration server (inactive), then the core start is posted. An error goes
  // to the event log and skips the later steps; the result says whether all went through.
  bool FormCreate(const std::function<void()>& ARegisterClasses);
  // Shut-down after the loop ended: HTTP stop, administration stop, core stop, core object freed,
  // "Varnik Service stopped.", message tables freed.
  void FormDestroy();

  // Thread-safe; the codes run on the thread of Run, one at a time, in posting order.
  void Post(int ACode);
  // Ends Run once the codes posted before are handled. Thread-safe.
  void RequestStop();
  // The message loop; returns after RequestStop.
  void Run();

  void StartHTTP(bool AReload);
  void StopHTTP(bool AReload);
  void StartAdminServer();
  void StartCore();
  // The reload after a critical error (code 5).
  void ReloadCore();

  bool HTTPActive() const;
  // The last HTTP start attempt made while the server was inactive; 0 before the first.
  double StartupTime() const;
  THttpServerAdapter& HTTPServer() { return *FHTTPServer; }
  TVarnikTCPServer& AdminServer() { return *FAdminTCPServer; }
  // Held by every administration command and by the reload, so no command runs on a core being
  // reloaded.
  std::mutex& AdminCommandLock() { return FAdminCommandLock; }

 private:
  void HandleMessage(int ACode);
  void RegisterAdminCommands();
  std::string AdminStopHTTP();
  std::string AdminStartHTTP();
  // "RELOADCONFIG": new requests wait (up to the ini's MaxQueuedRequests, then 503) while the
  // requests in flight get RequestFinishTimeout to finish, the global request lock included; a
  // request holding the lock beyond it leaves the configuration as it was (the answer says so).
  std::string AdminReloadConfig();
  // The wait for the requests and the lock, then the read and the server's new settings; false
  // when the lock stayed held until ADeadline (nothing read then).
  bool ReadConfigWithin(std::chrono::steady_clock::time_point ADeadline, std::chrono::seconds AFinishBound);
  // The port (for the next Activate), the connection limits and the language from the
  // configuration.
  void ApplyHTTPSettings();

  std::string FServiceLoggingName;
  THTTPModuleHandler FHTTPHandler;
  std::unique_ptr<THttpServerAdapter> FHTTPServer;
  std::unique_ptr<TVarnikTCPServer> FAdminTCPServer;
  bool FAdminCommandsRegistered = false;

  mutable std::recursive_mutex FHTTPLock;  // one HTTP start or stop at a time
  double FStartupTime = 0;
  bool FServerLanguageSet = false;
  std::mutex FAdminCommandLock;

  std::mutex FQueueLock;
  std::condition_variable FQueueSignal;
  std::deque<int> FQueue;
  bool FStopRequested = false;
};

}  // namespace varnik
