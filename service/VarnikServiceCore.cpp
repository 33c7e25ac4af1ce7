// The service core object: its items and files, the core start and stop, the posted codes of
// the subsystem start and stop, and the list of databases.
#include "service/VarnikServiceCore.h"

#include <sys/stat.h>

#include <atomic>
#include <exception>
#include <utility>

#include "core/app/CoreStart.h"
#include "core/app/MessageStack.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/StringBuild.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/Utf8.h"
#include "core/util/ExtIniFile.h"
#include "core/util/FileFunctions.h"
#include "core/util/SafeFile.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "graphics/document/LayoutCache.h"
#include "service/HttpServerObject.h"
#include "service/data/DataHelper.h"

namespace varnik {

namespace {

constexpr std::string_view kConfigBaseName = "VarnikService";
constexpr std::string_view kStreamIdentifier = "VarnikServiceConfiguration";
// The files hold the token key and the web sites' database passwords.
constexpr mode_t kConfigFileMode = 0600;

std::atomic<bool> GWasInitialize{false};
std::unique_ptr<TGClass_VarnikService> GVarnikService;

std::mutex& TestFolderLock() {
  static std::mutex lock;
  return lock;
}
std::string& TestConfigFolder() {
  static std::string folder;
  return folder;
}

// The configured databases of the database model, in list order.
std::vector<TConfiguredDatabaseEntry> ConfiguredDatabaseEntries() {
  std::vector<TConfiguredDatabaseEntry> entries;
  TGClass_Databases* databases = ConfiguredDatabases();
  if (databases == nullptr) return entries;
  // Asked from the administration channel's threads: no database may come or go meanwhile.
  const std::lock_guard lock(databases->OpenDBLock());
  databases->InitConfigDataBases();
  for (std::int32_t i = 0; i < databases->DatabaseCount(); ++i) {
    const TGClass_Database* database = databases->Database(i);
    if (database == nullptr || !database->VDODatabase) continue;
    const TVDOBASDatabase& connection = *database->VDODatabase;
    entries.push_back({connection.VDODatabaseName(), connection.VarnikDBType() == FDC_DataBase});
  }
  return entries;
}

bool IsControlCharacter(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool NeedsQuotes(std::string_view name) {
  for (const char32_t c : Utf8ToU32(name)) {
    if (c == U',' || c == U' ' || c == U'"' || IsControlCharacter(c)) return true;
  }
  return false;
}

void SaveObjectToFile(TG_Varnik& object, const std::string& fileName) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  const std::vector<std::uint8_t>& bytes = stream.Bytes();
  WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                      kConfigFileMode);
}

void RegisterServiceCoreAttributes() {
  RegisterVarnikAttributes(TGClass_VarnikService::StaticVarnikClass(),
                           {{1, "Adminport", "TG_PropertyWord32"},
                            {2, "AutostartHTTP", "TG_PropertyBoolean"},
                            {3, "HTTP_Server", "TGClass_HTTP_Server"},
                            {5, "Reserved5", "TG_PropertyWord32"}});
}

}  // namespace

// ---- TGClass_VarnikService ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_VarnikService, TG_Varnik, "TGClass_VarnikService",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kStreamIdentifier)})

TGClass_VarnikService::TGClass_VarnikService() = default;
TGClass_VarnikService::~TGClass_VarnikService() = default;

void TGClass_VarnikService::InitProperties() {
  // The default only for a new item: a loaded file keeps its port.
  if (InitProperty<TG_PropertyWord32>(AdminportIdent)) SetPVWord32(AdminportIdent, kDefaultAdminPort);
  InitProperty<TG_PropertyByte>(AutostartHTTPIdent);
  InitVarnikClass<TGClass_HTTP_Server>(HTTP_ServerIdent);
  InitProperty<TG_PropertyWord32>(UnusedIdent);
}

void TGClass_VarnikService::InitRuntime() {
  if (!FMessageStack) FMessageStack = TG_Varnik::CreateRoot<TGClass_MessageStack>();
}

TGClass_HTTP_Server* TGClass_VarnikService::HTTP_Server() const {
  TG_Object* item = GetObject(HTTP_ServerIdent);
  return item != nullptr ? dynamic_cast<TGClass_HTTP_Server*>(item->AsVarnik()) : nullptr;
}

void TGClass_VarnikService::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  if (TGClass_HTTP_Server* server = HTTP_Server()) TreeViewUI_AddChildClass(server);
  if (TGClass_UsersAndGroups* users = GlobalUsersAndGroups()) TreeViewUI_AddChildClass(users);
}

bool TGClass_VarnikService::WasInitialize() { return GWasInitialize.load(); }

void TGClass_VarnikService::Start_VarnikCore() {
  StartCore();
  GWasInitialize = true;
}

void TGClass_VarnikService::Stop_VarnikCore() {
  GWasInitialize = false;
  CloseKeptConnections();
  StopCore();
}

void TGClass_VarnikService::CloseKeptConnections() {
  if (TGClass_HTTP_Server* server = HTTP_Server(); server != nullptr) server->DataHelper().KeptConnections().Clear();
}

void TGClass_VarnikService::Reload_VarnikCore() {
  Stop_VarnikCore();
  Start_VarnikCore();
}

void TGClass_VarnikService::ReadVarnikServiceConfig() {
  // A kept connection would go on with the settings it was opened with.
  CloseKeptConnections();
  // A reload reads every layout from its file again, also one whose time stamp did not change.
  LayoutFileCache().Clear();
  if (FileExists(ConfigFileName_CFG())) LoadAllConfig();
  const std::string iniFileName = ConfigFileName_INI();
  FConnectionLimits = {};
  if (FileExists(iniFileName)) {
    const TExtIniFile iniFile(iniFileName);
    SetAdminport(static_cast<std::uint32_t>(
        iniFile.ReadInteger("VarnikService", "AdminPort", static_cast<std::int32_t>(kDefaultAdminPort))));
    // Instances that share one ".cfg" differ only in their ".ini": without the key the ".cfg"'s port stays.
    const std::int64_t httpPort = iniFile.ReadInteger("VarnikService", "HTTPPort", 0);
    TGClass_HTTP_Server* server = HTTP_Server();
    if (httpPort > 0 && server != nullptr && server->ServerConfig() != nullptr)
      server->ServerConfig()->SetPort(static_cast<std::uint32_t>(httpPort));
    const auto positive = [&iniFile](const char* AKey, std::int64_t ADefault) -> std::int64_t {
      const std::int64_t value = iniFile.ReadInteger("VarnikService", AKey, -1);
      return value > 0 ? value : ADefault;
    };
    const TConnectionLimits defaults;
    FConnectionLimits.RequestHeadTimeoutSeconds =
        static_cast<std::int32_t>(positive("RequestHeadTimeout", defaults.RequestHeadTimeoutSeconds));
    FConnectionLimits.MaxRequestBodyBytes = positive("MaxRequestBody", defaults.MaxRequestBodyBytes);
    FConnectionLimits.AdminIdleTimeoutSeconds =
        static_cast<std::int32_t>(positive("AdminIdleTimeout", defaults.AdminIdleTimeoutSeconds));
    FConnectionLimits.AdminMaxConnections =
        static_cast<std::int32_t>(positive("AdminMaxConnections", defaults.AdminMaxConnections));
    FConnectionLimits.SendIdleTimeoutSeconds =
        static_cast<std::int32_t>(positive("SendIdleTimeout", defaults.SendIdleTimeoutSeconds));
    FConnectionLimits.RequestFinishTimeoutSeconds =
        static_cast<std::int32_t>(positive("RequestFinishTimeout", defaults.RequestFinishTimeoutSeconds));
    FConnectionLimits.RawDataMaxRows = positive("RawDataMaxRows", defaults.RawDataMaxRows);
    FConnectionLimits.RawDataMaxSeconds =
        static_cast<std::int32_t>(positive("RawDataMaxSeconds", defaults.RawDataMaxSeconds));
    FConnectionLimits.MaxDocumentSizeBytes = positive("MaxDocumentSize", defaults.MaxDocumentSizeBytes);
    FConnectionLimits.Answers.MaxPages =
        static_cast<std::int32_t>(positive("MaxAnswerPages", defaults.Answers.MaxPages));
    FConnectionLimits.Answers.MaxSeconds =
        static_cast<std::int32_t>(positive("ImageMaxSeconds", defaults.Answers.MaxSeconds));
    FConnectionLimits.Answers.MemoryBudget = positive("ImageMemoryBudget", defaults.Answers.MemoryBudget);
    FConnectionLimits.MaxQueuedRequests =
        static_cast<std::int32_t>(positive("MaxQueuedRequests", defaults.MaxQueuedRequests));
  }
}

void TGClass_VarnikService::LoadAllConfig() {
  // The HTTP server object stays the same object with the same run-time state (lock, request
  // history): the file's items are copied into it, so no thread is left holding a freed one.
  const TG_Object* current = GetObject(HTTP_ServerIdent);
  const std::int32_t index = current != nullptr ? IndexOf(current) : -1;
  std::unique_ptr<TG_Object> kept = DeleteChildObject(HTTP_ServerIdent);
  try {
    LoadVarnikClassFromFile(ConfigFileName_CFG(), true);
  } catch (...) {
    PutBackServerObject(std::move(kept), index);
    throw;
  }
  PutBackServerObject(std::move(kept), index);
  if (TGClass_HTTP_Server* server = HTTP_Server()) {
    if (TGClass_HTTP_ServerConfig* config = server->ServerConfig()) {
      config->ReloadTemplates();
      config->ReloadDataPublisher();
    }
  }
}

void TGClass_VarnikService::PutBackServerObject(std::unique_ptr<TG_Object> AKept, std::int32_t AIndex) {
  if (!AKept) return;
  TG_Object* loaded = GetObject(HTTP_ServerIdent);
  if (loaded == nullptr) {
    // The read failed before it touched the items: the object goes back where it was.
    const std::int32_t index = AIndex >= 0 && AIndex <= Count() ? AIndex : Count();
    AtInsert(index, std::move(AKept));
    return;
  }
  AKept->AsVarnik()->AssignClass(loaded->AsVarnik());
  const std::int32_t index = IndexOf(loaded);
  AtFree(index);
  AtInsert(index, std::move(AKept));
}

void TGClass_VarnikService::SaveServiceConfigFile() { SaveObjectToFile(*this, ConfigFileName_CFG()); }

void TGClass_VarnikService::SaveAllConfig() {
  SaveServiceConfigFile();
  if (TGClass_HTTP_Server* server = HTTP_Server()) {
    if (TGClass_HTTP_ServerConfig* config = server->ServerConfig()) {
      if (TG_Varnik* templates = config->Templates()) SaveObjectToFile(*templates, ConfigFileName_Templates());
      if (TG_Varnik* publisher = config->DataPublisher()) SaveObjectToFile(*publisher, ConfigFileName_Publisher());
    }
  }
  TGClass_UsersAndGroups::SaveConfigFile();
}

void TGClass_VarnikService::Start_SubSystems() {
  Post(smc_StartAdminServer);
  if (AutostartHTTP()) Post(smc_StartHTTP);
}

void TGClass_VarnikService::Stop_SubSystems() { Post(smc_StopHTTP); }

std::string TGClass_VarnikService::GetDatabaseList() const {
  if (!WasInitialize() || VarnikApplication() == nullptr) return {};
  return DatabaseListText(ConfiguredDatabaseEntries());
}

void TGClass_VarnikService::HandleCriticalError() {
  Stop_SubSystems();
  Post(smc_ReloadCore);
}

void TGClass_VarnikService::Post(TServiceMessageCode ACode) const {
  if (FPoster) FPoster(ACode);
}

std::string TGClass_VarnikService::ConfigFolder() {
  {
    const std::lock_guard lock(TestFolderLock());
    if (!TestConfigFolder().empty()) return TestConfigFolder();
  }
  return ExtractFilePath(CurrentProcessOrigin().ExecutableFile);
}

std::string TGClass_VarnikService::ConfigFileName_CFG() {
  return ConfigFolder() + std::string(kConfigBaseName) + ".cfg";
}
std::string TGClass_VarnikService::ConfigFileName_INI() {
  return ConfigFolder() + std::string(kConfigBaseName) + ".ini";
}
std::string TGClass_VarnikService::ConfigFileName_Templates() {
  return ConfigFolder() + std::string(kConfigBaseName) + ".templates";
}
std::string TGClass_VarnikService::ConfigFileName_Publisher() {
  return ConfigFolder() + std::string(kConfigBaseName) + ".publisher";
}

// ---- Process-wide functions ----

TGClass_VarnikService* VarnikService() { return GVarnikService.get(); }

TGClass_VarnikService::TConnectionLimits CurrentConnectionLimits() {
  const TGClass_VarnikService* service = VarnikService();
  return service != nullptr ? service->ConnectionLimits() : TGClass_VarnikService::TConnectionLimits{};
}

void CreateVarnikService(TServiceMessagePoster APoster) {
  if (GVarnikService) return;
  GVarnikService = TG_Varnik::CreateRoot<TGClass_VarnikService>();
  GVarnikService->SetMessagePoster(std::move(APoster));
}

void FreeVarnikService() {
  if (!GVarnikService) return;
  if (TGClass_VarnikService::WasInitialize()) GVarnikService->Stop_VarnikCore();
  GVarnikService.reset();
}

std::mutex& GlobalRequestLock() {
  static std::mutex lock;
  return lock;
}

void SetServiceConfigFolderForTests(std::string_view AFolder) {
  const std::lock_guard lock(TestFolderLock());
  TestConfigFolder() = AFolder.empty() ? std::string() : IncludeTrailingPathDelimiter(AFolder);
}

std::string DatabaseListText(const std::vector<TConfiguredDatabaseEntry>& AEntries) {
  std::string result;
  bool first = true;
  for (const TConfiguredDatabaseEntry& entry : AEntries) {
    if (!entry.IsFDCDatabase) continue;
    if (!first) result += ',';
    first = false;
    result += NeedsQuotes(entry.Name) ? EncloseInDoubleQuotes(entry.Name) : entry.Name;
  }
  return result;
}

void ProvideServiceCoreClasses() {
  ProvideVarnikClass(kVarnikServiceClassID, TGClass_VarnikService::StaticVarnikClass());
  RegisterServiceCoreAttributes();
}

}  // namespace varnik
