// The demonstration start: the empty system files, the service configuration and the web user that
// let a new user reach the HTTP server and get a token without editing anything.
#include "service/host/DemoStart.h"

#include <fcntl.h>
#include <openssl/rand.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/units/TestUnitCatalogue.h"
#include "core/app/CoreStart.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "database/model/DemoDatabase.h"
#include "exchange/publications/SQLPublication.h"
#include "graphics/signs/DefaultLibraries.h"
#include "legacy/objects/SystemSEPFilterList.h"
#include "model/definitions/DefinitionsCoreStart.h"
#include "objects/records/DemoBoreholes.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"

namespace varnik {
namespace {

// Both files hold a secret: only the service's own user reads them.
constexpr mode_t kSecretFileMode = 0600;
constexpr std::size_t kTokenKeyBytes = 32;  // the full strength of HS256
constexpr std::int32_t kServiceHostSubsystem = 3;

std::vector<std::uint8_t> RandomBytes(std::size_t ACount) {
  std::vector<std::uint8_t> bytes(ACount);
  if (ACount > 0 && RAND_bytes(bytes.data(), static_cast<int>(ACount)) != 1)
    throw EVarnikError::CreateStr("The system's random source failed.");
  return bytes;
}

std::string RandomHexKey(std::size_t AByteCount) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string key;
  for (const std::uint8_t byte : RandomBytes(AByteCount)) {
    key += kDigits[byte >> 4];
    key += kDigits[byte & 0x0F];
  }
  return key;
}

}  // namespace

std::optional<std::string> DemoSwitchConnection(const std::vector<std::string>& AParameters) {
  constexpr std::string_view kName = "demo";
  for (const std::string& parameter : AParameters) {
    if (parameter.size() <= kName.size() || (parameter[0] != '-' && parameter[0] != '/')) continue;
    const std::string_view rest = std::string_view(parameter).substr(1);
    if (!SameTextAscii(rest.substr(0, kName.size()), kName)) continue;
    if (rest.size() == kName.size()) return std::string();
    if (rest[kName.size()] == '=') return std::string(rest.substr(kName.size() + 1));
  }
  return std::nullopt;
}

std::string DemoStartProgramDataFolder(const TVarnikProcessOrigin& AOrigin) {
  VARNIK_StartInfo startInfo;
  ParseCommandLine(AOrigin, startInfo);
  if (!startInfo.AF_Folder.empty()) return startInfo.AF_Folder;
  // As the core start has it: the executable lies one folder below the application folder.
  return ExtractFilePath(ExcludeTrailingPathDelimiter(ExtractFilePath(AOrigin.ExecutableFile)));
}

TDemoStartLock::TDemoStartLock(const std::string& AProgramDataFolder, const std::function<void()>& AOnWait) {
  const std::string fileName = IncludeTrailingPathDelimiter(AProgramDataFolder) + std::string(kDemoLockFileName);
  FFile = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kSecretFileMode);
  const auto fail = [&fileName] {
    return EVarnikError::CreateResFmt(kMsgDemoLockFailed, {fileName, std::string(std::strerror(errno))});
  };
  if (FFile < 0) throw fail();
  if (::flock(FFile, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK && AOnWait) AOnWait();
  while (::flock(FFile, LOCK_EX) != 0) {
    if (errno == EINTR) continue;
    const EVarnikError error = fail();
    ::close(FFile);
    throw error;
  }
}

TDemoStartLock::~TDemoStartLock() {
  // Closing the only descriptor of the open file lets go of its lock.
  if (FFile >= 0) ::close(FFile);
}

std::string NewRandomPassword(std::size_t ALength) {
  // Letters and digits only: the password goes into a shell command line and a URL unquoted.
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Bytes at or above the last whole multiple of the alphabet's size are drawn again, so
  // every character is equally likely.
  constexpr unsigned kLimit = 256 - 256 % kAlphabet.size();
  std::string password;
  while (password.size() < ALength) {
    for (const std::uint8_t byte : RandomBytes(ALength)) {
      if (byte < kLimit && password.size() < ALength) password += kAlphabet[byte % kAlphabet.size()];
    }
  }
  return password;
}

bool CreateDemoServiceConfig(TGClass_VarnikService& AService) {
  if (FileExists(TGClass_VarnikService::ConfigFileName_CFG())) return false;
  TGClass_HTTP_Server* server = AService.HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  if (config == nullptr) throw std::logic_error("The service core object has no HTTP server configuration");
  // Above 1023, so a user without root can bind it.
  config->SetPort(kDemoHTTPPort);
  // Kept in the file, so tokens issued stay valid across restarts.
  config->SetJWTKey(RandomHexKey(kTokenKeyBytes));
  AService.SetAutostartHTTP(true);
  AService.SaveServiceConfigFile();
  return true;
}

bool CreateDemoWebSite(TGClass_VarnikService& AService) {
  if (FileExists(TGClass_VarnikService::ConfigFileName_CFG())) AService.LoadAllConfig();
  TGClass_HTTP_Server* server = AService.HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  auto* sites = dynamic_cast<TGClass_VarnikConfigWebSites*>(config != nullptr ? config->ConfigWebSites() : nullptr);
  if (sites == nullptr) throw std::logic_error("The service core object has no web sites");
  for (std::int32_t i = 0; i < sites->Count(); ++i)
    if (sites->WebSite(i)->Name() == kDemoWebSiteName) return false;
  // A default site of the user's keeps that role.
  const bool hasDefault = sites->GetDefaultWebsite() != nullptr;
  auto* site = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      sites->AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  site->SetName(kDemoWebSiteName);
  site->SetDBAlias(kDemoDatabaseName);
  if (!hasDefault) site->SetIsDefaultWebsite(true);
  if (TGClass_UserRestrictions* restrictions = site->GetUserRestrictions()) restrictions->SetRestrictionsEnabled(false);
  AService.SaveServiceConfigFile();
  return true;
}

bool CreateDemoPublications(TGClass_VarnikService& AService) {
  TGClass_HTTP_Server* server = AService.HTTP_Server();
  TGClass_HTTP_ServerConfig* config = server != nullptr ? server->ServerConfig() : nullptr;
  auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(config != nullptr ? config->DataPublisher() : nullptr);
  TGClass_HTTP_DataPublications* publications = publisher != nullptr ? publisher->GetHTTP_DataPublications() : nullptr;
  if (publications == nullptr) throw std::logic_error("The HTTP server configuration has no data publisher");
  // The project list of the project manager; the project ID is bound from the request.
  const struct {
    std::string_view Name, Description, SQL;
  } demos[] = {
      {kDemoProjectsPublication, "The projects of the demonstration database",
       "SELECT PRJ_ID, PRJ_NAME, PRJ_ALIAS FROM LOCPRMGR ORDER BY PRJ_ID"},
      {kDemoProjectPublication, "One project of the demonstration database",
       "SELECT PRJ_ID, PRJ_NAME, PRJ_ALIAS FROM LOCPRMGR WHERE PRJ_ID = '<#Param Name=PRJID>'"},
  };
  bool added = false;
  for (const auto& demo : demos) {
    if (publications->FindPublication(demo.Name) != nullptr) continue;
    auto* publication = dynamic_cast<TGClass_PublicationElementSQLExecute*>(
        publications->AddClassToCollection(TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    publication->SetName(demo.Name);
    publication->SQLExecute()->SetDescription(demo.Description);
    publication->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, demo.SQL);
    publication->UserRestrictions()->SetRestrictionsEnabled(false);
    added = true;
  }
  if (added) {
    TVarnikStream stream;
    publisher->SaveVarnikClassToStream(stream);
    const std::vector<std::uint8_t>& bytes = stream.Bytes();
    WriteFileAtomically(TGClass_VarnikService::ConfigFileName_Publisher(),
                        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kSecretFileMode);
  }
  return added;
}

std::optional<std::string> CreateDemoWebUser() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  TGClass_UsersAndGroups* usersAndGroups = GlobalUsersAndGroups();
  if (config == nullptr || config->ConfigSystem() == nullptr || usersAndGroups == nullptr)
    throw std::logic_error("CreateDemoWebUser needs the started core");
  if (FileExists(ResolveStoredPath(config->ConfigSystem()->UsersAndGroupsConfFile()))) return std::nullopt;

  const std::string password = NewRandomPassword();
  TGClass_Users* users = usersAndGroups->GetUsers();
  TGClass_User* user = users->AddUser();
  user->SetGUID(NewGUIDString());
  user->SetDisplayName("Demonstration user");
  user->SetAllowWebLogin(true);
  user->SetWebLogin(kDemoWebLogin);
  user->SetWebPassword(password);
  // The password file first: a users file without it would hold a password nobody knows.
  const std::string passwordFile = config->ProgramDataFolder() + std::string(kDemoPasswordFileName);
  try {
    WriteFileAtomically(passwordFile, password + "\n", kSecretFileMode);
    TGClass_UsersAndGroups::SaveConfigFile();
  } catch (...) {
    // As if never made: the next start tries again.
    std::error_code ignored;
    std::filesystem::remove(passwordFile, ignored);
    users->AtFree(users->IndexOf(user));
    throw;
  }
  return password;
}

void CreateEmptySystemFiles(std::string_view ASystemFolder) {
  if (ASystemFolder.empty() || !FolderExists(ASystemFolder)) return;
  CreateEmptyObjectTypeDefinitionsFile(ASystemFolder);
  // Only a registration made here gets the demonstration dictionaries: one that exists is the user's.
  const bool newRegistration = CreateEmptyDictionaryRegistrationFile(ASystemFolder);
  CreateEmptyInputMaskRegistrationFile(ASystemFolder);
  CreateEmptyMeasurementDescriptionFile(ASystemFolder);
  CreateEmptySEPFiltersFile(ASystemFolder);
  CreateDefaultLibraryFiles(ASystemFolder);
  CreateDemoDictionaryFiles(ASystemFolder, newRegistration);
  CreateSmallSignLibraryFile(ASystemFolder, kDemoSignLibrary);
  CreateSmallSymbolLibraryFile(ASystemFolder, kDemoSymbolLibrary);
}

void RegisterDemoSystemFiles() {
  RegisterCoreSystemFileStep(TCoreSystemFileStep::EmptyRegistries, kServiceHostSubsystem, [] {
    const TGClass_VarnikConfig* config = VarnikConfig();
    if (config == nullptr) return;
    CreateEmptySystemFiles(SystemLibraryFolder());
    // The small unit catalogue, so that the demonstration converts units without a download.
    WriteTestUnitCatalogueFile(ResolveStoredPath(config->ConfigSystem()->ConfigFolder()));
  }, nullptr);
}

}  // namespace varnik
