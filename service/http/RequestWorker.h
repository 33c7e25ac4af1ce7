// The request worker: executes one HTTP request under the global request lock — dispatch by
// request type, bearer-token check, login, the producers' answers and the error answers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/util/VarnikError.h"
#include "core/model/Varnik.h"
#include "service/http/Producers.h"
#include "service/http/RequestContext.h"
#include "service/http/RequestTypes.h"
#include "service/http/WorkerPages.h"

namespace varnik {

struct TPortalRequest;

struct THTTPRequest;
struct THTTPResponse;
class TGClass_HTTP_Server;
class THTTP_DataHelper;
class TGClass_HTTP_ServerConfig;
class TRequestParams;
class TAnswerStream;
struct TRawDataRun;

// Class ID 1230; no numbered items. Made per request by the request manager, never reused.
class TGClass_HTTP_RequestWorker : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_HTTP_RequestWorker();
  ~TGClass_HTTP_RequestWorker() override;

  // The context the request manager made at admission; the token is not checked again.
  void Setup(TRequestContext AContext);
  // Admission's context made here: neither request nor response is owned; both must outlive
  // the worker. Nothing is cached and the errors go to AServer's error stack.
  void Setup(const THTTPRequest& ARequest, THTTPResponse& AResponse, TVarnikHTTPRequestType AType,
             TGClass_HTTP_Server* AServer);

  TVarnikHTTPRequestType RequestType() const { return FRequestType; }
  bool IsPortalRequest() const;
  const THTTPRequest& Request() const { return *FRequest; }
  THTTPResponse& Response() { return *FResponse; }
  const TRequestContext& Context() const { return FContext; }
  // The global request lock the manager took for this request while Execute runs.
  void SetGlobalLock(TSerialRunner::TDirectLock* ALock) { FContext.GlobalLock = ALock; }
  // StringHash of the path and QueryFieldsText: the cache's first look, the key decides.
  std::int32_t RequestHash() const { return FContext.RequestHash; }
  // The raw query fields, one name=value per line, each ended by a line break.
  const std::string& QueryFieldsText() const { return FContext.QueryFieldsText; }
  const TCacheOption& CacheOption() const { return FCacheOption; }
  std::int64_t HistoryItem = -1;  // serial of the request history item

  void Execute();
  // Whether the type's answer reads the shared state only through values CopySharedState takes:
  // the manager runs CopySharedState under the global request lock and Execute after it.
  static bool ExecutesAfterCopy(TVarnikHTTPRequestType AType);
  // Copies what the answer reads of the configuration; under the global request lock.
  void CopySharedState();
  // Whether Execute left a body to be made after the global request lock is let go (a handler
  // that needs the shared state only to start, as raw data after its statement is bound).
  bool HasDeferredBody() const { return static_cast<bool>(FDeferredBody); }
  // Makes that body into AStream, outside the lock, with the request's cancel flag.
  void WriteDeferredBody(TAnswerStream& AStream);
  // The same into the request's connection stream, or collected into the response's Content
  // when the request came without one (a body shorter than a chunk always ends up there).
  void WriteDeferredAnswer();

  // The subject of a valid bearer token (HS256 over the UTF-8 bytes of JWTKey, issuer
  // "VarnikWebServer", not expired, not 'null'); nullopt otherwise.
  static std::optional<std::string> CheckBearerToken(const THTTPRequest& ARequest,
                                                     const TGClass_HTTP_ServerConfig& AConfig);
  // True when authentication is off, or the token is valid and its permission token admits
  // this request, the web site it selects included. Runs nothing; checked once per request.
  bool RequestPermitted();
  // The same for the types admission lets in with any valid token: the selected web site must
  // be in the token; a request whose site cannot be selected passes to its handler's error.
  bool WebSitePermitted();

  // Made on first use: decoded, web site selected, additional settings collected.
  TRequestParams& GetRequestParams();
  TGClass_HTTP_ServerConfig& ServerConfig() const;
  // The server's data helper ("/RawData", "/GetData").
  THTTP_DataHelper& DataHelper() const;
  std::int32_t CurrentPageCount() const { return FCurrentPageCount; }
  // Whether the request ended because its client left: it answered nothing, and its history
  // item says so.
  bool AnswerCancelled() const { return FAnswerCancelled; }

  // Runs AHandler when the token and its permissions admit the request (status 200 after
  // it); otherwise the answer is 403 with no content.
  void VerifyBearerToken(const std::function<void()>& AHandler);
  // Answers a new token, or 401 with no content when the credentials are refused. The password
  // check runs on a copy of the user's entry while the global request lock is let go.
  void LoginWebUser(const std::string& AUserName, const std::string& APassword);
  // The in-process data request for this request type.
  TDataRequestValue ExecuteDataRequest(const TPortalRequest& ARequest);
  // "/getportalfile" for a bare name of a cached file entry of the request's web site: answered
  // from that entry as a cache hit, outside the lock, once the site check passed; false when the
  // worker must run.
  bool ServeCachedPortalFile();
  // What a temporary file is to the cache: the request's own answer once cached (a map layer),
  // or a file a link of the answer names (a page's picture), served only under its name.
  enum class TTempFileRole { RequestAnswer, LinkedFile };
  // A new file name in the web site's temporary folder (made when missing), registered in the
  // cache as ARole says.
  std::string NewTempFileName(const std::string& AExtension, TTempFileRole ARole);
  // Answers the file whole; unregisters it first (a temporary file not cached is deleted).
  void SendFile(const std::string& AFileName);
  // Raises 8159 when the parameters selected no web site.
  void CheckWebSiteInfo();
  // The default page's login and portal-page steps, else the information page.
  void HandleDefaultPage();

 private:
  // 403 without content when the selected web site is not permitted.
  bool RefuseUnpermittedWebSite();
  class TPages;

  void DispatchRequest();
  void RunHTMLHandler(const std::function<void()>& AHandler);
  void RunJSONHandler(const std::function<void()>& AHandler);
  // The end of a request whose client left: no answer, no error page, one line in the event log.
  void EndCancelled();
  std::string ErrorSource(bool ADecoded);
  // AProduce with the web site's SQL log around it; raises 2652 before the core started.
  template <class F>
  auto RunDataRequest(F&& AProduce);
  void ReportError(TVarnikErrorCategorie ACategorie, const std::string& AMessage, const std::string& ASource);
  void ReportSQLLog(const std::string& AText);
  void HandleLogin();
  void HandleImage();
  void HandlePortalPage();
  void HandlePortalFile();
  void HandlePortalReport();
  void HandlePortalData();
  void HandleShowDocument();
  void HandleMap();
  void HandleRawData();
  void WriteRawDataAnswer(TRawDataRun& ARun, TAnswerStream& AStream, const std::string& ASource);
  void HandleSystemData();
  void HandleGetData();
  TPages& Pages();
  const THTTPRequest* FParamsRequest() const { return FDefaultPageRequest ? FDefaultPageRequest.get() : FRequest; }

  TRequestContext FContext;
  const THTTPRequest* FRequest = nullptr;
  THTTPResponse* FResponse = nullptr;
  TGClass_HTTP_Server* FServer = nullptr;
  std::optional<bool> FPermitted;
  TVarnikHTTPRequestType FRequestType = hrt_GetImage;
  std::unique_ptr<TRequestParams> FRequestParams;
  bool FParamsPrepared = false;
  // The default page's request with the default web site added; the parameters read it.
  std::unique_ptr<THTTPRequest> FDefaultPageRequest;
  std::unique_ptr<TPages> FPages;
  std::optional<TInfoPageValues> FInfoPageValues;
  std::int32_t FCurrentPageCount = 0;
  TCacheOption FCacheOption;
  // The body Execute left to be made after the lock (see HasDeferredBody).
  std::function<void(TAnswerStream&)> FDeferredBody;
  bool FAnswerCancelled = false;
};

// The JSON error object: {"jSONVarnikError":{"code":400,"errormessage":..,"sourcerequest":..}}.
std::string JSONErrorText(std::int32_t ACode, const std::string& AErrorMessage, const std::string& ASourceRequest);

// A token as the login issues it: compact JWT, HS256 over the UTF-8 bytes of the key, claims
// "iat" = ANow, "iss", "exp" = ANow + one day, "sub" = APermissionToken. ANow is a date-time.
std::string BuildBearerToken(const TGClass_HTTP_ServerConfig& AConfig, const std::string& APermissionToken,
                             double ANow);

// A bearer token in compact form only: three non-empty base64url segments without padding.
bool IsCompactTokenShape(std::string_view AToken);

void ProvideRequestWorkerClasses();

}  // namespace varnik
