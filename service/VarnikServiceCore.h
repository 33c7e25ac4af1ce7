// The service core object: the root of the service's own configuration ("VarnikService.*" in
// the executable's folder), owner of the HTTP server object, and the start and stop of the
// core and of the subsystems. One instance per process.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/AnswerBounds.h"

namespace varnik {

class TGClass_HTTP_Server;
class TGClass_MessageStack;

// Codes posted to the host's main thread, handled one at a time in posting order.
enum TServiceMessageCode : int {
  smc_StartHTTP = 1,
  smc_StartAdminServer = 2,
  smc_StartCore = 3,
  smc_StopHTTP = 4,
  smc_ReloadCore = 5  // our own: the reload after a critical error
};
using TServiceMessagePoster = std::function<void(TServiceMessageCode)>;

// Class ID 1226. Items: 1 Adminport, 2 AutostartHTTP, 3 HTTP_Server, 5 (unused word).
class TGClass_VarnikService : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AdminportIdent = 1, AutostartHTTPIdent = 2, HTTP_ServerIdent = 3, UnusedIdent = 5 };
  static constexpr std::uint32_t kDefaultAdminPort = 9099;

  TGClass_VarnikService();
  ~TGClass_VarnikService() override;

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override { return "VarnikService"; }
  // In configuration tools: the HTTP server object, then the users and groups.
  void TreeViewUI_CreateChildNodes() override;

  std::uint32_t Adminport() const { return GetPVWord32(AdminportIdent); }
  void SetAdminport(std::uint32_t value) { SetPVWord32(AdminportIdent, value); }
  bool AutostartHTTP() const { return GetPVBoolean(AutostartHTTPIdent); }
  void SetAutostartHTTP(bool value) { SetPVBoolean(AutostartHTTPIdent, value); }
  TGClass_HTTP_Server* HTTP_Server() const;
  // Runtime, not stored; lives as long as the object.
  TGClass_MessageStack* MessageStack() const { return FMessageStack.get(); }

  // True between a completed core start and the next core stop.
  static bool WasInitialize();
  // Errors propagate; the steps already done stay done (Stop_VarnikCore frees them).
  void Start_VarnikCore();
  void Stop_VarnikCore();
  void Reload_VarnikCore();

  // "VarnikService.cfg" (when present) then "VarnikService.ini" (when present; its AdminPort wins,
  // its HTTPPort, when given and positive, wins over the HTTP server's port, and its connection
  // limits are taken).
  void ReadVarnikServiceConfig();

  // Limits against slow or greedy clients, from section "VarnikService" of "VarnikService.ini":
  // "RequestHeadTimeout" and "AdminIdleTimeout" in seconds, "MaxRequestBody" in bytes,
  // "AdminMaxConnections", the answer bounds "MaxAnswerPages", "ImageMaxSeconds" and
  // "ImageMemoryBudget", "MaxQueuedRequests". Not stored in the class stream; a missing or non-positive value
  // keeps the default.
  struct TConnectionLimits {
    std::int32_t RequestHeadTimeoutSeconds = 5;
    std::int64_t MaxRequestBodyBytes = 1024 * 1024;
    std::int32_t AdminIdleTimeoutSeconds = 60;
    std::int32_t AdminMaxConnections = 64;
    // No byte of an answer accepted for this long: the client loses its connection.
    std::int32_t SendIdleTimeoutSeconds = 30;
    // How long a reload waits for the requests in flight to finish their work.
    std::int32_t RequestFinishTimeoutSeconds = 10;
    // One bound for every raw-data publication; 0 = none.
    std::int64_t RawDataMaxRows = 0;
    std::int32_t RawDataMaxSeconds = 0;
    // The largest linked or stored document answered.
    std::int64_t MaxDocumentSizeBytes = std::int64_t{1} << 30;
    // The pages, seconds and raster memory of one picture, portal page or report.
    TAnswerLimits Answers{};
    // Requests that wait while a reload holds the server; one more is answered 503.
    std::int32_t MaxQueuedRequests = 64;
  };
  const TConnectionLimits& ConnectionLimits() const { return FConnectionLimits; }
  void LoadAllConfig();
  // The ".cfg", ".templates" and ".publisher" files (mode 0600: they hold the token key), then
  // the users and groups.
  void SaveAllConfig();
  // Only "VarnikService.cfg" (mode 0600).
  void SaveServiceConfigFile();

  // Posts smc_StartAdminServer, then smc_StartHTTP when AutostartHTTP.
  void Start_SubSystems();
  // Posts smc_StopHTTP.
  void Stop_SubSystems();

  // The configured databases of connection kind FDC_DataBase, comma-separated; a name with a
  // comma, blank, double quote or control character is quoted. Empty while the core is not started.
  std::string GetDatabaseList() const;

  // Posts smc_StopHTTP, then smc_ReloadCore, and returns without waiting: the host reloads the
  // core on its main thread under the global request lock.
  void HandleCriticalError();

  void SetMessagePoster(TServiceMessagePoster APoster) { FPoster = std::move(APoster); }
  void SetMyExeName(std::string_view AValue) { FMyExeName = std::string(AValue); }

  // The folder the four "VarnikService.*" files live in: the executable's folder (with separator).
  static std::string ConfigFolder();
  static std::string ConfigFileName_CFG();
  static std::string ConfigFileName_INI();
  static std::string ConfigFileName_Templates();
  static std::string ConfigFileName_Publisher();

 private:
  void Post(TServiceMessageCode ACode) const;
  // The raw-data connections kept between requests, closed when the configuration or the core
  // is read again.
  void CloseKeptConnections();
  void PutBackServerObject(std::unique_ptr<TG_Object> AKept, std::int32_t AIndex);

  std::unique_ptr<TGClass_MessageStack> FMessageStack;
  TConnectionLimits FConnectionLimits;
  TServiceMessagePoster FPoster;
  std::string FMyExeName;
};

// One entry of the list of configured databases, as GetDatabaseList reads it.
struct TConfiguredDatabaseEntry {
  std::string Name;
  bool IsFDCDatabase = false;  // connection kind FDC_DataBase
};
// The names of the FDC_DataBase entries in list order, joined by ","; a name holding a comma,
// blank, double quote or control character is put in double quotes, inner ones doubled.
std::string DatabaseListText(const std::vector<TConfiguredDatabaseEntry>& AEntries);

// The limits of the process-wide instance, copied; the defaults when there is none. Read under
// the global request lock (a reload replaces them).
TGClass_VarnikService::TConnectionLimits CurrentConnectionLimits();

// The process-wide instance; null when none.
TGClass_VarnikService* VarnikService();
// A second call does nothing.
void CreateVarnikService(TServiceMessagePoster APoster);
// Stops the core when it is started, then frees the instance.
void FreeVarnikService();

// The global request lock (the HTTP pipeline takes it around every request that is not a cache
// hit; the host takes it for the reload after a critical error).
std::mutex& GlobalRequestLock();

// Tests only: the folder of the "VarnikService.*" files instead of the executable's; an empty
// text goes back to the executable's folder.
void SetServiceConfigFolderForTests(std::string_view AFolder);

// Offers TGClass_VarnikService (1226) to the class-ID table and registers its JSON names once.
void ProvideServiceCoreClasses();

}  // namespace varnik
