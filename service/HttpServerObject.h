// The HTTP server object and its configuration, both stored in "VarnikService.cfg", and the
// HTTP administration handler (reached from code only, no request path). The web cache
// settings (class 1360) are the graphics' web settings' own.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/util/LanguageTypes.h"
#include "core/util/VarnikError.h"
#include "core/model/Varnik.h"
#include "graphics/document/WebLayoutConfig.h"

namespace varnik {

class TGClass_HTTP_ServerErrorStack;
class TGClass_HTTP_RequestHistory;
class THTTP_DataHelper;

// Class ID 1378, item 12 of the server configuration. Items: 1 HTMLLoginTemplate (path),
// 3 AdminUserName ("Administrator"), 4 AdminPassword (no built-in password: empty).
class TGClass_HTTP_Admin : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 10246

  std::string HTMLLoginTemplate() const { return GetPVPathString(1); }
  std::string AdminUserName() const { return GetPVString(3); }
  void SetAdminUserName(std::string_view value) { SetPVString(3, value); }
  std::string AdminPassword() const { return GetPVString(4); }
  void SetAdminPassword(std::string_view value) { SetPVString(4, value); }

  // ARequestContent holds "&"-separated name=value parameters. Without "Method": the JSON
  // export of the server configuration; otherwise the named operation (ignoring case):
  // "restartHTTP", "errorList", "databaseList", "add", "modify", "delete". Errors are
  // EVarnikError of category EC_WebService_URL_Error.
  std::string DoAdminRequest(std::string_view ARequestContent);
  // Adds a layout made from "Data" and AStream (a "Varnik20-CADSHB" stream) to the web site
  // whose GUID the content names.
  void DoAdminUpload(std::string_view ARequestContent, TVarnikStream& AStream);

  std::string ADMIN_restartHTTP();
  std::string ADMIN_ErrorList();
  std::string ADMIN_databaseList();
  std::string ADMIN_Add(std::string_view ARequestContent);
  std::string ADMIN_Modify(std::string_view ARequestContent);
  std::string ADMIN_Delete(std::string_view ARequestContent);

 private:
  class TGClass_HTTP_ServerConfig* ServerConfig() const;
  class TGClass_HTTP_Server* Server() const;
  std::string ConfigExport() const;
  TG_Varnik* NeedObjectByGUID(std::string_view ARequestContent) const;
};

// Class ID 1227. Items: 1 Port (80), 2 (unnamed text), 3 LogFileFolder (path), 4 ErrorPageHTML
// (path), 5 BaseURL, 6 ConfigWebSites (1213), 8 JScriptSettings (1342), 9 MainPageTitle,
// 10 ServerLanguageID (gstr_english), 11 AllowHTTPAdmin, 12 Admin, 13 GUID (new, with braces),
// 14 JWTKey (new GUID without braces), 15 LoginPageHTML (path), 16 UseAuthentication (true).
class TGClass_HTTP_ServerConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_HTTP_ServerConfig() override;

  void InitProperties() override;
  void FreeRuntime() override;
  // A read of the configuration frees templates and publisher: the next use loads them again.
  void AfterTGLoad() override { FreeRuntime(); }
  std::string GetUserClassName() const override;  // message 1545
  // In configuration tools: web sites, script settings, the administration handler (only with
  // AllowHTTPAdmin), templates, data publisher.
  void TreeViewUI_CreateChildNodes() override;
  std::string GetGUID() const override { return GetPVString(13); }
  // "ConfigWebSites" only: never a secret.
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(class TPublishedProperties& properties) const override;

  std::uint32_t Port() const { return GetPVWord32(1); }
  void SetPort(std::uint32_t value) { SetPVWord32(1, value); }
  // The stored path form; empty means the server's default log folder (DefaultHTTPLogFolder).
  std::string LogFileFolder() const { return GetPVPathString(3); }
  void SetLogFileFolder(std::string_view value) { SetPVPathString(3, value); }
  std::string ErrorPageHTML() const { return GetPVPathString(4); }
  std::string BaseURL() const { return GetPVString(5); }
  std::string MainPageTitle() const { return GetPVString(9); }
  TResourceLanguage ServerLanguageID() const;
  void SetServerLanguageID(TResourceLanguage value);
  bool AllowHTTPAdmin() const { return GetPVBoolean(11); }
  std::string GUID() const { return GetPVString(13); }
  std::string JWTKey() const { return GetPVString(14); }
  void SetJWTKey(std::string_view value) { SetPVString(14, value); }
  std::string LoginPageHTML() const { return GetPVPathString(15); }
  bool UseAuthentication() const { return GetPVBoolean(16); }
  void SetUseAuthentication(bool value) { SetPVBoolean(16, value); }

  TG_Varnik* ConfigWebSites() const;   // item 6
  TG_Varnik* JScriptSettings() const;  // item 8
  TGClass_HTTP_Admin* Admin() const;   // item 12

  // The run-time objects (classes 1349 and 1524), made on first use: loaded from
  // "VarnikService.templates" ("VarnikService.publisher") of the service's configuration folder
  // when the configuration belongs to a service core object (class ID 1226) and the file
  // exists. A read error reaches the caller; the empty object stays and is returned later.
  TG_Varnik* Templates();
  TG_Varnik* DataPublisher();
  void ReloadTemplates();
  void ReloadDataPublisher();

 private:
  TG_Varnik* LoadRuntime(std::unique_ptr<TG_Varnik>& runtime, std::uint16_t classID,
                         std::string_view fileName);

  std::unique_ptr<TG_Varnik> FTemplates;
  std::unique_ptr<TG_Varnik> FDataPublisher;
};

// Class ID 1228, item 3 of the service core object. Items: 1 ServerConfig, 2 ServerErrorStack,
// 3 RequestManager (1229), 4 HTMLBuilder (1343). Run-time: the request history, the lock and
// the data helper of "/RawData" and "/GetData".
class TGClass_HTTP_Server : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_HTTP_Server();
  ~TGClass_HTTP_Server() override;

  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 10033

  TGClass_HTTP_ServerConfig* ServerConfig() const;
  TGClass_HTTP_ServerErrorStack* ServerErrorStack() const;
  TG_Varnik* RequestManager() const;
  TG_Varnik* HTMLBuilder() const;
  TGClass_HTTP_RequestHistory* RequestHistory() const { return FRequestHistory.get(); }
  // The one data helper, made with the server and freed with it; it reads the publisher of this
  // server's configuration.
  THTTP_DataHelper& DataHelper() const { return *FDataHelper; }
  std::recursive_mutex& HTTPServerLock() { return FHTTPServerLock; }
  // Whether the configured log folder (the default one for an empty setting) exists.
  bool LogFileFolderOK() const;

  // Records the error and writes the records not yet written to the log file, under
  // HTTPServerLock; a log write error reaches the caller after the lock is released (the
  // record stays). For EC_AccessViolation the critical-error handler runs afterwards, outside
  // the lock, also when the log write failed.
  void AddHTTPError(TVarnikErrorCategorie AErrorCategorie, std::string_view AMessage, std::string_view ASourceURL);

 private:
  std::recursive_mutex FHTTPServerLock;
  std::unique_ptr<TGClass_HTTP_RequestHistory> FRequestHistory;
  std::unique_ptr<THTTP_DataHelper> FDataHelper;
};

void ProvideHttpServerClasses();

}  // namespace varnik
