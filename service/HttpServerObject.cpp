// The HTTP server object, its configuration and the administration
// handler, with the registration of the service's HTTP classes.
#include "service/HttpServerObject.h"

#include <unistd.h>

#include <exception>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassSearch.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/Identifiers.h"
#include "core/text/TextCase.h"
#include "core/util/FileFunctions.h"
#include "service/ErrorStack.h"
#include "service/RequestHistory.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataHelper.h"

namespace varnik {

namespace {

// Classes of other service files, reached by class ID through the registry.

constexpr std::string_view kLayoutStreamID = "Varnik20-CADSHB";

// The value of the "&"-separated parameter name=value (name ignoring case); false when absent.
bool FindParameter(std::string_view content, std::string_view name, std::string& value) {
  std::size_t start = 0;
  while (start <= content.size()) {
    std::size_t end = content.find('&', start);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view part = content.substr(start, end - start);
    const std::size_t equals = part.find('=');
    if (equals != std::string_view::npos && SameTextAscii(part.substr(0, equals), name)) {
      value.assign(part.substr(equals + 1));
      return true;
    }
    start = end + 1;
  }
  return false;
}

// The first object at or below root whose GUID equals guid (ignoring case), depth first.
TG_Varnik* FindByGUID(TG_Varnik* root, std::string_view guid) {
  if (root == nullptr) return nullptr;
  const std::string own = root->GetGUID();
  if (!own.empty() && SameTextAscii(own, guid)) return root;
  for (TG_Object* item : *root) {
    if (TG_Varnik* child = item->AsVarnik()) {
      if (TG_Varnik* found = FindByGUID(child, guid)) return found;
    }
  }
  return nullptr;
}

[[noreturn]] void RaiseAdminError(std::uint16_t id) {
  throw EVarnikError::CreateRes(id, EC_WebService_URL_Error);
}

[[noreturn]] void RaiseAdminErrorFmt(std::uint16_t id, std::string_view argument) {
  throw EVarnikError::CreateResFmt(id, EC_WebService_URL_Error, {std::string(argument)});
}

// Every error of the handler is a URL error.
template <class F>
auto AsURLErrors(F&& action) {
  try {
    return action();
  } catch (EVarnikError& error) {
    error.SetErrorCategorie(EC_WebService_URL_Error);
    throw;
  }
}

}  // namespace

// ---- TGClass_HTTP_Admin ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_Admin, TG_Varnik, "TGClass_HTTP_Admin")

void TGClass_HTTP_Admin::InitProperties() {
  InitProperty(TPropertyKind::String, 1);
  if (InitProperty(TPropertyKind::String, 3)) SetPVString(3, "Administrator");
  // No built-in password: the operator sets one.
  InitProperty(TPropertyKind::String, 4);
}

std::string TGClass_HTTP_Admin::GetUserClassName() const { return GetResourceText(10246); }

TGClass_HTTP_ServerConfig* TGClass_HTTP_Admin::ServerConfig() const {
  return GetParentClass<TGClass_HTTP_ServerConfig>();
}

TGClass_HTTP_Server* TGClass_HTTP_Admin::Server() const { return GetParentClass<TGClass_HTTP_Server>(); }

std::string TGClass_HTTP_Admin::ConfigExport() const {
  TGClass_HTTP_ServerConfig* config = ServerConfig();
  return config != nullptr ? config->SaveToJSONExportString() : std::string();
}

TG_Varnik* TGClass_HTTP_Admin::NeedObjectByGUID(std::string_view ARequestContent) const {
  std::string guid;
  if (!FindParameter(ARequestContent, "GUID", guid)) RaiseAdminError(10264);
  TG_Varnik* root = Server();
  if (root == nullptr) root = ServerConfig();
  TG_Varnik* found = FindByGUID(root, guid);
  if (found == nullptr) RaiseAdminErrorFmt(10266, guid);
  return found;
}

std::string TGClass_HTTP_Admin::DoAdminRequest(std::string_view ARequestContent) {
  return AsURLErrors([&]() -> std::string {
    std::string method;
    if (!FindParameter(ARequestContent, "Method", method)) return ConfigExport();
    if (SameTextAscii(method, "restartHTTP")) return ADMIN_restartHTTP();
    if (SameTextAscii(method, "errorList")) return ADMIN_ErrorList();
    if (SameTextAscii(method, "databaseList")) return ADMIN_databaseList();
    if (SameTextAscii(method, "add")) return ADMIN_Add(ARequestContent);
    if (SameTextAscii(method, "modify")) return ADMIN_Modify(ARequestContent);
    if (SameTextAscii(method, "delete")) return ADMIN_Delete(ARequestContent);
    return {};
  });
}

void TGClass_HTTP_Admin::DoAdminUpload(std::string_view ARequestContent, TVarnikStream& AStream) {
  AsURLErrors([&] {
    std::string guid;
    if (!FindParameter(ARequestContent, "GUID", guid)) RaiseAdminErrorFmt(10268, "GUID");
    const TSTMIdf* layoutIdf = FindStreamIdentifier(kLayoutStreamID);
    if (layoutIdf == nullptr || !AStream.HasCorrectHeader(*layoutIdf)) RaiseAdminError(3730);
    TG_Varnik* target = NeedObjectByGUID(ARequestContent);
    if (target->GetVarnikClassRegGUID() != kVarnikConfigWebSiteClassID) return;
    std::string data;
    FindParameter(ARequestContent, "Data", data);
    if (TG_Varnik* layouts = target->FindChildClass(kVarnikConfigWebLayoutsClassID))
      layouts->AddCollectionClassItemFromJSON(data, AStream);
  });
}

std::string TGClass_HTTP_Admin::ADMIN_restartHTTP() { return {}; }

std::string TGClass_HTTP_Admin::ADMIN_ErrorList() {
  TGClass_HTTP_Server* server = Server();
  TGClass_HTTP_ServerErrorStack* stack = server != nullptr ? server->ServerErrorStack() : nullptr;
  return stack != nullptr ? stack->ToJSON() : std::string("[]");
}

std::string TGClass_HTTP_Admin::ADMIN_databaseList() {
  const TGClass_VarnikService* service = VarnikService();
  return service != nullptr ? service->GetDatabaseList() : std::string();
}

std::string TGClass_HTTP_Admin::ADMIN_Add(std::string_view ARequestContent) {
  std::string data;
  std::string guid;
  if (!FindParameter(ARequestContent, "GUID", guid)) RaiseAdminError(10264);
  if (!FindParameter(ARequestContent, "Data", data)) RaiseAdminError(10265);
  TG_Varnik* target = NeedObjectByGUID(ARequestContent);
  TGClass_HTTP_ServerConfig* config = ServerConfig();
  if (target == config && config != nullptr) {
    if (TG_Varnik* sites = config->ConfigWebSites()) {
      if (TG_Varnik* site = sites->AddClassToCollection(kVarnikConfigWebSiteClassID)) site->AssignPropertiesFromJSON(data);
    }
  }
  return ConfigExport();
}

std::string TGClass_HTTP_Admin::ADMIN_Modify(std::string_view ARequestContent) {
  std::string data;
  std::string guid;
  if (!FindParameter(ARequestContent, "GUID", guid)) RaiseAdminError(10264);
  if (!FindParameter(ARequestContent, "Data", data)) RaiseAdminError(10265);
  TG_Varnik* target = NeedObjectByGUID(ARequestContent);
  const std::uint16_t classID = target->GetVarnikClassRegGUID();
  if (classID == kVarnikConfigWebSiteClassID || classID == kVarnikConfigWebLayoutClassID) target->AssignPropertiesFromJSON(data);
  return ConfigExport();
}

std::string TGClass_HTTP_Admin::ADMIN_Delete(std::string_view ARequestContent) {
  TG_Varnik* target = NeedObjectByGUID(ARequestContent);
  const std::uint16_t classID = target->GetVarnikClassRegGUID();
  if (classID == kVarnikConfigWebSiteClassID || classID == kVarnikConfigWebLayoutClassID) target->RemoveFromCollection();
  return ConfigExport();
}

// ---- TGClass_HTTP_ServerConfig ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_ServerConfig, TG_Varnik, "TGClass_HTTP_ServerConfig")

TGClass_HTTP_ServerConfig::~TGClass_HTTP_ServerConfig() { FreeRuntime(); }

void TGClass_HTTP_ServerConfig::InitProperties() {
  if (InitProperty(TPropertyKind::Word32, 1)) SetPVWord32(1, 80);
  InitProperty(TPropertyKind::String, 2);
  InitProperty(TPropertyKind::String, 3);
  InitProperty(TPropertyKind::String, 4);
  InitProperty(TPropertyKind::String, 5);
  InitVarnikClass(RegisteredClassOf(kVarnikConfigWebSitesClassID), 6);
  // Ident 7 is not declared: old files skip it.
  InitVarnikClass(RegisteredClassOf(kHTTP_JScriptSettingsClassID), 8);
  if (InitProperty(TPropertyKind::String, 9)) SetPVString(9, "Varnik Server");
  if (InitProperty(TPropertyKind::Byte, 10)) SetPVByte(10, gstr_english);
  InitProperty(TPropertyKind::Byte, 11);
  InitVarnikClass<TGClass_HTTP_Admin>(12);
  // Defaults only for new items: a loaded file keeps its GUID and key.
  if (InitProperty(TPropertyKind::String, 13)) SetPVString(13, NewGUIDString());
  if (InitProperty(TPropertyKind::String, 14)) {
    const std::string guid = NewGUIDString();
    SetPVString(14, guid.substr(1, guid.size() - 2));
  }
  InitProperty(TPropertyKind::String, 15);
  if (InitProperty(TPropertyKind::Byte, 16)) SetPVBoolean(16, true);
}

void TGClass_HTTP_ServerConfig::FreeRuntime() {
  FTemplates.reset();
  FDataPublisher.reset();
}

std::string TGClass_HTTP_ServerConfig::GetUserClassName() const { return GetResourceText(1545); }

void TGClass_HTTP_ServerConfig::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TG_Varnik* children[] = {ConfigWebSites(), JScriptSettings(), AllowHTTPAdmin() ? Admin() : nullptr, Templates(),
                           DataPublisher()};
  for (TG_Varnik* child : children)
    if (child != nullptr) TreeViewUI_AddChildClass(child);
}

void TGClass_HTTP_ServerConfig::GetJSONExportPropertyNames(TStringList& list) const {
  list.Clear();
  list.Add("ConfigWebSites");
}

void TGClass_HTTP_ServerConfig::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The token key and the administrator's password are deliberately not published.
  properties.AddObject("ConfigWebSites", [this] { return ConfigWebSites(); });
}

TResourceLanguage TGClass_HTTP_ServerConfig::ServerLanguageID() const {
  return static_cast<TResourceLanguage>(GetPVByte(10));
}

void TGClass_HTTP_ServerConfig::SetServerLanguageID(TResourceLanguage value) {
  SetPVByte(10, static_cast<std::uint8_t>(value));
}

TG_Varnik* TGClass_HTTP_ServerConfig::ConfigWebSites() const { return ChildOf(*this, 6); }
TG_Varnik* TGClass_HTTP_ServerConfig::JScriptSettings() const { return ChildOf(*this, 8); }

TGClass_HTTP_Admin* TGClass_HTTP_ServerConfig::Admin() const {
  return dynamic_cast<TGClass_HTTP_Admin*>(ChildOf(*this, 12));
}

TG_Varnik* TGClass_HTTP_ServerConfig::LoadRuntime(std::unique_ptr<TG_Varnik>& runtime, std::uint16_t classID,
                                                  std::string_view fileName) {
  if (runtime) return runtime.get();
  runtime = RegisteredClassOf(classID).CreateRoot();
  runtime->ParentVarnik = this;
  if (GetParentClass(kVarnikServiceClassID) == nullptr) return runtime.get();
  const std::string file = IncludeTrailingPathDelimiter(TGClass_VarnikService::ConfigFolder()) + std::string(fileName);
  // A read error reaches the caller; the empty object stays and serves later calls.
  if (FileExists(file)) runtime->LoadVarnikClassFromFile(file, false);
  return runtime.get();
}

TG_Varnik* TGClass_HTTP_ServerConfig::Templates() {
  return LoadRuntime(FTemplates, kHTTP_TemplatesClassID, "VarnikService.templates");
}

TG_Varnik* TGClass_HTTP_ServerConfig::DataPublisher() {
  return LoadRuntime(FDataPublisher, kHTTP_DataPublisherClassID, "VarnikService.publisher");
}

void TGClass_HTTP_ServerConfig::ReloadTemplates() {
  FTemplates.reset();
  Templates();
}

void TGClass_HTTP_ServerConfig::ReloadDataPublisher() {
  FDataPublisher.reset();
  DataPublisher();
}

// ---- TGClass_HTTP_Server ----

VARNIK_CLASS_DEFINE(TGClass_HTTP_Server, TG_Varnik, "TGClass_HTTP_Server")

TGClass_HTTP_Server::TGClass_HTTP_Server()
    : FRequestHistory(TG_Varnik::CreateRuntime<TGClass_HTTP_RequestHistory>(this)),
      FDataHelper(std::make_unique<THTTP_DataHelper>([this]() -> TG_Varnik* {
        TGClass_HTTP_ServerConfig* config = ServerConfig();
        return config != nullptr ? config->DataPublisher() : nullptr;
      })) {}

TGClass_HTTP_Server::~TGClass_HTTP_Server() = default;

void TGClass_HTTP_Server::InitProperties() {
  InitVarnikClass<TGClass_HTTP_ServerConfig>(1);
  InitVarnikClass<TGClass_HTTP_ServerErrorStack>(2);
  InitVarnikClass(RegisteredClassOf(kHTTP_RequestManagerClassID), 3);
  InitVarnikClass(RegisteredClassOf(kHTTP_HTMLBuilderClassID), 4);
}

std::string TGClass_HTTP_Server::GetUserClassName() const { return GetResourceText(10033); }

TGClass_HTTP_ServerConfig* TGClass_HTTP_Server::ServerConfig() const {
  return dynamic_cast<TGClass_HTTP_ServerConfig*>(ChildOf(*this, 1));
}

TGClass_HTTP_ServerErrorStack* TGClass_HTTP_Server::ServerErrorStack() const {
  return dynamic_cast<TGClass_HTTP_ServerErrorStack*>(ChildOf(*this, 2));
}

TG_Varnik* TGClass_HTTP_Server::RequestManager() const { return ChildOf(*this, 3); }
TG_Varnik* TGClass_HTTP_Server::HTMLBuilder() const { return ChildOf(*this, 4); }

bool TGClass_HTTP_Server::LogFileFolderOK() const {
  const TGClass_HTTP_ServerConfig* config = ServerConfig();
  const std::string folder = EffectiveHTTPLogFolder(config != nullptr ? config->LogFileFolder() : std::string());
  return !folder.empty() && FolderExists(folder);
}

void TGClass_HTTP_Server::AddHTTPError(TVarnikErrorCategorie AErrorCategorie, std::string_view AMessage,
                                       std::string_view ASourceURL) {
  std::exception_ptr failure;
  {
    const std::lock_guard lock(FHTTPServerLock);
    try {
      if (TGClass_HTTP_ServerErrorStack* stack = ServerErrorStack()) {
        stack->AddError(AErrorCategorie, AMessage, ASourceURL);
        const TGClass_HTTP_ServerConfig* config = ServerConfig();
        stack->SaveToLogFile(config != nullptr ? config->LogFileFolder() : std::string());
      }
    } catch (...) {
      failure = std::current_exception();
    }
  }
  // The restart must not hang on the log: it runs even when the log could not be written.
  if (AErrorCategorie == EC_AccessViolation) {
    if (TGClass_VarnikService* service = VarnikService()) service->HandleCriticalError();
  }
  if (failure) std::rethrow_exception(failure);
}

// ---- Registration ----

namespace {

void RegisterHttpServerAttributes() {
  RegisterVarnikAttributes(TGClass_HTTP_Admin::StaticVarnikClass(),
                           {{1, "HTMLLoginTemplate", "TG_PropertyString"},
                            {3, "AdminUserName", "TG_PropertyString"},
                            {4, "AdminPassword", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_HTTP_ServerConfig::StaticVarnikClass(),
                           {{1, "Port", "TG_PropertyWord32"},
                            {2, "Reserved2", "TG_PropertyString"},
                            {3, "LogFileFolder", "TG_PropertyString"},
                            {4, "ErrorPageHTML", "TG_PropertyString"},
                            {5, "BaseURL", "TG_PropertyString"},
                            {6, "ConfigWebSites", "TGClass_VarnikConfigWebSites"},
                            {8, "JScriptSettings", "TGClass_HTTP_JScriptSettings"},
                            {9, "MainPageTitle", "TG_PropertyString"},
                            {10, "ServerLanguageID", "TG_PropertyByte"},
                            {11, "AllowHTTPAdmin", "TG_PropertyBoolean"},
                            {12, "Admin", "TGClass_HTTP_Admin"},
                            {13, "GUID", "TG_PropertyString"},
                            {14, "JWTKey", "TG_PropertyString"},
                            {15, "LoginPageHTML", "TG_PropertyString"},
                            {16, "UseAuthentication", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_HTTP_Server::StaticVarnikClass(),
                           {{1, "ServerConfig", "TGClass_HTTP_ServerConfig"},
                            {2, "ServerErrorStack", "TGClass_HTTP_ServerErrorStack"},
                            {3, "RequestManager", "TGClass_HTTP_RequestManager"},
                            {4, "HTMLBuilder", "TGClass_HTTP_HTMLBuilder"}});
  RegisterVarnikAttributes(TGClass_HTTPServerError::StaticVarnikClass(),
                           {{1, "TimeStamp", "TG_PropertyDateTime"},
                            {2, "ErrorType", "TG_PropertyByte"},
                            {3, "EMessage", "TG_PropertyString"},
                            {4, "ESource", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_HTTPServerErrors::StaticVarnikClass(),
                           {{0, "HTTPServerError", "TGClass_HTTPServerError"}});
  RegisterVarnikAttributes(TGClass_HTTP_ServerErrorStack::StaticVarnikClass(),
                           {{1, "LastChange", "TG_PropertyDateTime"},
                            {2, "HTTPServerErrors", "TGClass_HTTPServerErrors"}});
  RegisterVarnikAttributes(TGClass_HTTP_RequestHistoryItem::StaticVarnikClass(),
                           {{1, "RequestName", "TG_PropertyString"},
                            {2, "StartTime", "TG_PropertyDateTime"},
                            {3, "FinishTime", "TG_PropertyDateTime"},
                            {4, "ParamInfo", "TG_PropertyString"},
                            {5, "HashCode", "TG_PropertyInt32"}});
  RegisterVarnikAttributes(TGClass_HTTP_RequestHistoryItems::StaticVarnikClass(),
                           {{0, "HTTP_RequestHistoryItem", "TGClass_HTTP_RequestHistoryItem"}});
  RegisterVarnikAttributes(TGClass_HTTP_RequestHistory::StaticVarnikClass(),
                           {{1, "HTTP_RequestHistoryItems", "TGClass_HTTP_RequestHistoryItems"}});
}

}  // namespace

void ProvideHttpServerClasses() {
  ProvideVarnikClass(kHTTPServerErrorClassID, TGClass_HTTPServerError::StaticVarnikClass());
  ProvideVarnikClass(kHTTPServerErrorsClassID, TGClass_HTTPServerErrors::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_ServerErrorStackClassID, TGClass_HTTP_ServerErrorStack::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_ServerConfigClassID, TGClass_HTTP_ServerConfig::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_ServerClassID, TGClass_HTTP_Server::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_AdminClassID, TGClass_HTTP_Admin::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_RequestHistoryItemClassID, TGClass_HTTP_RequestHistoryItem::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_RequestHistoryClassID, TGClass_HTTP_RequestHistory::StaticVarnikClass());
  ProvideVarnikClass(kHTTP_RequestHistoryItemsClassID, TGClass_HTTP_RequestHistoryItems::StaticVarnikClass());
  RegisterHttpServerAttributes();
}

}  // namespace varnik
