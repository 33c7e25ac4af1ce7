// The system-data helper: the JSON answers of "/SystemData" and of in-process system-information
// calls (web sites, object types, dictionaries, databases), and the result object they share.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_HTTP_ServerConfig;
class TStringList;
class TVOM_Elementar;

// The answer of an action that reports success or failure (class ID 1690): item 1 Success
// (a byte read as Boolean), item 2 ResultMessage.
class TGClass_SystemDataActionResult : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SuccessIdent = 1, ResultMessageIdent };

  void InitProperties() override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(class TPublishedProperties& properties) const override;

  bool Success() const { return GetPVByte(SuccessIdent) != 0; }
  void SetSuccess(bool value) { SetPVByte(SuccessIdent, value ? 1 : 0); }
  std::string ResultMessage() const { return GetPVString(ResultMessageIdent); }
  void SetResultMessage(std::string_view value) { SetPVString(ResultMessageIdent, value); }
};

// A new result object's JSON export form.
std::string SystemDataActionResultJSON(bool ASuccess, std::string_view AResultMessage);

// Where an action may be called from.
enum TExecPlatform : std::uint8_t { ep_WEB = 1, ep_Plugin = 2 };
using TExecPlatforms = std::uint8_t;

class THTTP_SystemHelper {
 public:
  // AServerConfig answers "ServerConfig"; an in-process helper has none and answers it empty.
  explicit THTTP_SystemHelper(const TGClass_HTTP_ServerConfig* AServerConfig = nullptr);

  // "/SystemData" with the request's "RequestData" and its decoded query fields: raises 10357
  // without "RequestData"; an unknown or plugin-only action is empty.
  std::string WEB_ProduceSystemDataResult(std::string_view ARequestData, const TStringList& AQueryFields) const;
  // In-process callers: name=value strings; the action is "RequestData" cut before its first "&".
  std::string PLUGIN_ProduceSystemDataResult(const TStringList& ARequestParams) const;

  // The tree node whose database the actions and the startup information answer from; not
  // owned, none at creation. Neither the HTTP server's helper nor the in-process request sets it.
  TVOM_Elementar* VOMClass = nullptr;

 private:
  using TSystemResponseAction = std::string (THTTP_SystemHelper::*)(const TStringList&) const;
  struct TSystemWebResponseFunction {
    std::string_view MethodName;
    TSystemResponseAction ExecFunc;
    TExecPlatforms Platforms;
  };
  static const TSystemWebResponseFunction FSystemProcedures[10];

  std::string Produce(std::string_view AMethodName, TExecPlatform APlatform, const TStringList& AParams) const;

  std::string ServerConfig(const TStringList& AParams) const;
  std::string ObjectTypeList(const TStringList& AParams) const;
  std::string ObjectTypeTables(const TStringList& AParams) const;
  std::string Dictionary(const TStringList& AParams) const;
  std::string Databases(const TStringList& AParams) const;
  std::string StartupInformation(const TStringList& AParams) const;
  std::string UGLConfStandards(const TStringList& AParams) const;
  std::string DatabaseActionAddObjectType(const TStringList& AParams) const;
  std::string DatabaseActionUpdateDatatype(const TStringList& AParams) const;
  std::string DatabaseGetDatatypes(const TStringList& AParams) const;
  // The database check of every database action: the node's database, open; else null with
  // the failure answer in AAnswer.
  class TGClass_Database* CheckedDatabase(std::string& AAnswer) const;

  const TGClass_HTTP_ServerConfig* FServerConfig;
};

// Offers TGClass_SystemDataActionResult (1690) to the class registry.
void ProvideSystemHelperClasses();

}  // namespace varnik
