// The request worker: one HTTP request from dispatch to answer. Page answers come from
// WorkerPages; raw, object and system data and maps from the helpers of service/data; portal
// pages, images, data, reports and documents from DataRequest.h and Producers.h.
#include "service/http/RequestWorker.h"

#include <Poco/Crypto/OpenSSLInitializer.h>
#include <Poco/JWT/Signer.h>
#include <Poco/JWT/Token.h>
#include <Poco/Timestamp.h>

#include <chrono>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/app/MessageStack.h"
#include "core/app/UsersAndGroups.h"
#include "core/model/ClassIdTable.h"
#include "core/text/StringList.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Identifiers.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "core/util/AnswerBounds.h"
#include "sql/CommandLog.h"
#include "core/util/RequestCancel.h"
#include "core/util/RequestLock.h"
#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "service/HttpServerObject.h"
#include "service/EventLog.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataHelper.h"
#include "service/data/SpillingAnswerStream.h"
#include "service/data/SystemHelper.h"
#include "service/data/WebSites.h"
#include "service/host/AnswerStream.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/DataRequest.h"
#include "service/http/LoginCheck.h"
#include "service/http/PageProducer.h"
#include "service/http/MimeTypes.h"
#include "service/http/PermissionToken.h"
#include "service/http/RequestParams.h"
#include "service/http/ShowDocumentAnswer.h"
#include "service/http/WorkerPages.h"

namespace varnik {

namespace {

// The event log source of what a request reports once its answer has left the lock.
constexpr std::string_view kEventLogSource = "VarnikService";

constexpr std::string_view kTokenIssuer = "VarnikWebServer";
constexpr std::string_view kBearerPrefix = "Bearer ";
constexpr double kUnixEpochDateTime = 25569.0;  // 01.01.1970 as a date-time
constexpr double kSecondsPerDay = 86400.0;

double UtcNowDateTime() {
  const auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return kUnixEpochDateTime + seconds / kSecondsPerDay;
}

Poco::Timestamp TimestampOfDateTime(double ADateTime) {
  const double seconds = (ADateTime - kUnixEpochDateTime) * kSecondsPerDay;
  return Poco::Timestamp::fromEpochTime(static_cast<std::time_t>(seconds));
}

// Sleeps until the login's turn; false when the client left meanwhile (its check is not made).
bool WaitForLoginTurn(TFailedLoginPacing::TClock::time_point AStart, const TRequestCancelFlag& ACancel) {
  constexpr std::chrono::milliseconds kLook{50};
  while (TFailedLoginPacing::TClock::now() < AStart) {
    if (ACancel && ACancel->load()) return false;
    std::this_thread::sleep_until(std::min(AStart, TFailedLoginPacing::TClock::now() + kLook));
  }
  return !(ACancel && ACancel->load());
}

// Values of fields that may carry a secret never enter an error source.
std::string SafeFieldLine(std::string_view AName, std::string_view AValue) {
  std::string line(AName);
  line += '=';
  if (IsSecretFieldName(AName))
    line += "***";
  else
    line += AValue;
  return line;
}

TCacheOption CacheOptionOf(bool ADoCaching, const TGClass_WebCacheConfig& AConfig) {
  return TCacheOption{ADoCaching, static_cast<std::int32_t>(AConfig.GetJSON_WebCacheConfig().FExpirationTime),
                      AConfig.RenewExpirationTime()};
}

// A file name of the temporary folder itself: no folder part, not "." or "..".
bool IsBareFileName(std::string_view AName) {
  return !AName.empty() && AName != "." && AName != ".." && AName.find_first_of("/\\") == std::string_view::npos;
}

std::string ValueText(const TDataRequestValue& AValue) {
  if (const auto* text = std::get_if<std::string>(&AValue)) return *text;
  if (const auto* bytes = std::get_if<TByteArray>(&AValue)) return std::string(bytes->begin(), bytes->end());
  return {};
}

std::string ValueBytes(const TDataRequestValue& AValue) {
  const auto* bytes = std::get_if<TByteArray>(&AValue);
  if (bytes == nullptr) throw EVarnikError(kForeignErrorID, "The producer answered no byte array.");
  return std::string(bytes->begin(), bytes->end());
}

std::string BytesOfFile(const std::string& AFileName) {
  if (!FileExists(AFileName)) throw EVarnikError::CreateResFmt(3692, EC_WebService_Config_Error, {AFileName});
  const std::vector<std::uint8_t> data = FileToByteVariant(AFileName);
  return std::string(data.begin(), data.end());
}

// Text bytes decoded by their byte-order mark; without one they are taken as UTF-8.
std::string TextOfBytesByBOM(std::string_view ABytes) {
  if (ABytes.starts_with("\xEF\xBB\xBF")) return std::string(ABytes.substr(3));
  const bool littleEndian = ABytes.starts_with("\xFF\xFE");
  if (littleEndian || ABytes.starts_with("\xFE\xFF")) {
    std::u16string units;
    for (std::size_t i = 2; i + 1 < ABytes.size(); i += 2) {
      const auto first = static_cast<unsigned char>(ABytes[i]);
      const auto second = static_cast<unsigned char>(ABytes[i + 1]);
      units += littleEndian ? static_cast<char16_t>(first | (second << 8))
                            : static_cast<char16_t>((first << 8) | second);
    }
    return Utf16ToUtf8(units);
  }
  return std::string(ABytes);
}

}  // namespace

// Compact form only: three base64url segments without padding. The signer's own decoder is
// more lenient ("+/", "=", a trailing segment), which would let one token take many spellings.
bool IsCompactTokenShape(std::string_view AToken) {
  int segments = 1;
  std::size_t segmentLength = 0;
  for (const char c : AToken) {
    if (c == '.') {
      if (segmentLength == 0) return false;
      ++segments;
      segmentLength = 0;
      continue;
    }
    const bool digit = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (!digit) return false;
    ++segmentLength;
  }
  return segments == 3 && segmentLength > 0;
}

namespace {

// A time claim must be a JSON number: the library converts a numeric string without complaint.
bool IsAbsentOrNumber(const Poco::JSON::Object& APayload, const std::string& AClaim) {
  if (!APayload.has(AClaim)) return true;
  const Poco::Dynamic::Var value = APayload.get(AClaim);
  return value.isNumeric() && !value.isBoolean();
}

void SetCustomHeader(THTTPResponse& AResponse, std::string AName, std::string AValue) {
  AResponse.CustomHeaders.clear();
  AResponse.CustomHeaders.emplace_back(std::move(AName), std::move(AValue));
}

}  // namespace

// What the pages need of the worker.
class TGClass_HTTP_RequestWorker::TPages : public IRequestWorkerPages {
 public:
  explicit TPages(TGClass_HTTP_RequestWorker& AWorker) : FWorker(AWorker) {}
  const THTTPRequest& PageRequest() const override { return FWorker.Request(); }
  THTTPResponse& PageResponse() override { return FWorker.Response(); }
  const TGClass_HTTP_ServerConfig& PageServerConfig() const override { return FWorker.ServerConfig(); }
  TRequestParams& PageRequestParams() override { return FWorker.GetRequestParams(); }
  std::int32_t CurrentPageCount() const override { return FWorker.CurrentPageCount(); }
  void SendFile(const std::string& AFileName) override { FWorker.SendFile(AFileName); }

 private:
  TGClass_HTTP_RequestWorker& FWorker;
};

VARNIK_CLASS_DEFINE(TGClass_HTTP_RequestWorker, TG_Varnik, "TGClass_HTTP_RequestWorker")

TGClass_HTTP_RequestWorker::TGClass_HTTP_RequestWorker() = default;
TGClass_HTTP_RequestWorker::~TGClass_HTTP_RequestWorker() = default;

TCacheKey TRequestContext::CacheKey() const {
  return TCacheKey{Request->PathInfo, QueryFieldsText, TokenSubject.value_or(std::string())};
}

TRequestContext MakeRequestContext(const THTTPRequest& ARequest, THTTPResponse& AResponse,
                                   TVarnikHTTPRequestType AType, TGClass_HTTP_Server* AServer) {
  TRequestContext context;
  context.Request = &ARequest;
  context.Response = &AResponse;
  context.RequestType = AType;
  context.Server = AServer;
  if (const TGClass_HTTP_ServerConfig* config = AServer != nullptr ? AServer->ServerConfig() : nullptr) {
    context.UseAuthentication = config->UseAuthentication();
    context.TokenSubject = TGClass_HTTP_RequestWorker::CheckBearerToken(ARequest, *config);
  }
  TStringList lines;
  for (const auto& [name, value] : ARequest.QueryFields) lines.Add(name + "=" + value);
  context.QueryFieldsText = lines.Text();
  context.RequestHash = StringHash(ARequest.PathInfo + "\r\n" + context.QueryFieldsText);
  return context;
}

void TGClass_HTTP_RequestWorker::Setup(TRequestContext AContext) {
  FContext = std::move(AContext);
  FRequest = FContext.Request;
  FResponse = FContext.Response;
  FRequestType = FContext.RequestType;
  FServer = FContext.Server;
  FRequestParams.reset();
  FParamsPrepared = false;
  FPermitted.reset();
  FInfoPageValues.reset();
  FCacheOption = TCacheOption();
}

void TGClass_HTTP_RequestWorker::Setup(const THTTPRequest& ARequest, THTTPResponse& AResponse,
                                       TVarnikHTTPRequestType AType, TGClass_HTTP_Server* AServer) {
  Setup(MakeRequestContext(ARequest, AResponse, AType, AServer));
}

bool TGClass_HTTP_RequestWorker::IsPortalRequest() const {
  return FRequestType == hrt_GetPortalPage || FRequestType == hrt_GetPortalFile ||
         FRequestType == hrt_GetPortalData || FRequestType == hrt_GetPortalReport;
}

TGClass_HTTP_ServerConfig& TGClass_HTTP_RequestWorker::ServerConfig() const {
  TGClass_HTTP_ServerConfig* config = FServer != nullptr ? FServer->ServerConfig() : nullptr;
  if (config == nullptr) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
  return *config;
}

THTTP_DataHelper& TGClass_HTTP_RequestWorker::DataHelper() const {
  if (FServer == nullptr) throw EVarnikError::CreateRes(1094, EC_WebService_Config_Error);
  return FServer->DataHelper();
}

TRequestParams& TGClass_HTTP_RequestWorker::GetRequestParams() {
  if (!FRequestParams) {
    FRequestParams = std::make_unique<TRequestParams>(*FParamsRequest(), &ServerConfig());
    FRequestParams->DecodeRequest();
  }
  if (!FParamsPrepared) {
    FRequestParams->PrepareWebSiteInfo(IsPortalRequest());
    FRequestParams->PrepareVarnikAdditionalSettings();
    FParamsPrepared = true;
  }
  return *FRequestParams;
}

TGClass_HTTP_RequestWorker::TPages& TGClass_HTTP_RequestWorker::Pages() {
  if (!FPages) FPages = std::make_unique<TPages>(*this);
  return *FPages;
}

// ---- Dispatch ----

bool TGClass_HTTP_RequestWorker::RefuseUnpermittedWebSite() {
  if (WebSitePermitted()) return false;
  FResponse->StatusCode = 403;
  FResponse->Content.clear();
  return true;
}

bool TGClass_HTTP_RequestWorker::ExecutesAfterCopy(TVarnikHTTPRequestType AType) { return AType == hrt_GetInfoPage; }

namespace {

bool DrawsBoundedAnswer(TVarnikHTTPRequestType AType) {
  return AType == hrt_GetImage || AType == hrt_GetPortalPage || AType == hrt_GetPage ||
         AType == hrt_GetDefaultPage || AType == hrt_GetPortalReport;
}

}  // namespace

void TGClass_HTTP_RequestWorker::CopySharedState() {
  if (FRequestType == hrt_GetInfoPage && AnswersInfoHTML(*FRequest)) FInfoPageValues = CopyInfoPageValues(Pages());
}

void TGClass_HTTP_RequestWorker::Execute() {
  // The SQL log a web site may switch on belongs to this request only, and so do its user and its cancel flag.
  TVDORequestLogScope logScope;
  TVDORequestCancelScope cancelScope(FRequest->Cancel);
  // The lock a drawing lets go once its graphic is prepared (none for requests run in the queue).
  TRequestLockBinding lockBinding(FContext.GlobalLock);
  // A drawn answer (a picture, a portal page, a report; the default page may become a portal
  // page) is bounded in pages and seconds from here; the same thread runs it to its end.
  std::optional<TAnswerBoundsScope> boundsScope;
  if (DrawsBoundedAnswer(FRequestType)) boundsScope.emplace(CurrentConnectionLimits().Answers);
  TActingUserScope userScope;
  // A check made before the request ran (cache admission) already knows the login.
  if (FPermitted.value_or(false) && FRequestParams) SetRequestUser(FRequestParams->JWT_UserName());
  switch (FRequestType) {
    case hrt_GetImage:
      if (!RefuseUnpermittedWebSite()) RunHTMLHandler([this] { HandleImage(); });
      break;
    case hrt_GetImageTools:
      RunHTMLHandler([] { throw EVarnikError::CreateRes(10312, EC_WebService_Config_Error); });
      break;
    case hrt_GetInfoPage:
      HandleInfoPage(Pages(), FInfoPageValues);
      break;
    case hrt_GetPortalPage:
      if (!RefuseUnpermittedWebSite()) RunHTMLHandler([this] { HandlePortalPage(); });
      break;
    case hrt_GetPortalFile:
      if (!RefuseUnpermittedWebSite()) RunHTMLHandler([this] { HandlePortalFile(); });
      break;
    case hrt_GetPortalData:
      if (!RefuseUnpermittedWebSite()) RunHTMLHandler([this] { HandlePortalData(); });
      break;
    case hrt_GetPortalReport:
      if (!RefuseUnpermittedWebSite()) RunHTMLHandler([this] { HandlePortalReport(); });
      break;
    case hrt_ShowDocument:
      if (!RefuseUnpermittedWebSite()) RunHTMLHandler([this] { HandleShowDocument(); });
      break;
    case hrt_GetDefaultPage:
      HandleDefaultPage();
      break;
    case hrt_GetMap:
      VerifyBearerToken([this] { RunHTMLHandler([this] { HandleMap(); }); });
      break;
    case hrt_RawData:
      VerifyBearerToken([this] { RunJSONHandler([this] { HandleRawData(); }); });
      break;
    case hrt_SystemData:
      VerifyBearerToken([this] { RunJSONHandler([this] { HandleSystemData(); }); });
      break;
    case hrt_WebApp:
      VerifyBearerToken([this] { RunHTMLHandler([this] { HandleWebApp(Pages()); }); });
      break;
    case hrt_Login:
      RunHTMLHandler([this] { HandleLogin(); });
      break;
    case hrt_GetPage:
      VerifyBearerToken([this] { RunHTMLHandler([this] { HandlePortalPage(); }); });
      break;
    case hrt_GetData:
      VerifyBearerToken([this] { RunJSONHandler([this] { HandleGetData(); }); });
      break;
    case hrt_Admin:
    case hrt_SetData:
    case hrt_NewData:
      break;
  }
  // An answer made to its end after its client left is never sent: cancelled all the same.
  if (RequestCancelled()) FAnswerCancelled = true;
}

void TGClass_HTTP_RequestWorker::WriteDeferredAnswer() {
  if (!FDeferredBody) return;
  TAnswerStream collecting(FRequest->Cancel);
  TAnswerStream& stream = FRequest->Answer != nullptr ? *FRequest->Answer : collecting;
  WriteDeferredBody(stream);
  if (!stream.Started() && !stream.Aborted()) FResponse->Content = stream.TakeBuffered();
}

void TGClass_HTTP_RequestWorker::WriteDeferredBody(TAnswerStream& AStream) {
  std::function<void(TAnswerStream&)> body = std::move(FDeferredBody);
  FDeferredBody = nullptr;
  if (!body) return;
  TVDORequestLogScope logScope;
  TVDORequestCancelScope cancelScope(FRequest->Cancel);
  body(AStream);
}

// ---- Error answers ----

std::string TGClass_HTTP_RequestWorker::ErrorSource(bool ADecoded) {
  TStringList lines;
  if (ADecoded && FRequestParams) {
    for (const std::string& entry : FRequestParams->DecodedQueryFields()) {
      const std::size_t equal = entry.find('=');
      if (equal == std::string::npos)
        lines.Add(entry);
      else
        lines.Add(SafeFieldLine(std::string_view(entry).substr(0, equal), std::string_view(entry).substr(equal + 1)));
    }
  } else {
    for (const auto& [name, value] : FRequest->QueryFields) lines.Add(SafeFieldLine(name, value));
  }
  return FRequest->PathInfo + "?" + lines.Text();
}

void TGClass_HTTP_RequestWorker::RunHTMLHandler(const std::function<void()>& AHandler) {
  TVarnikErrorCategorie categorie = EC_Unknown;
  std::string message;
  try {
    AHandler();
    return;
  } catch (const EAnswerAborted&) {
    EndCancelled();
    return;
  } catch (const EVarnikError& e) {
    categorie = e.ErrorCategorie();
    message = ErrorListText(e, false);
  } catch (const std::exception& e) {
    message = e.what();
  }
  // A client that left meanwhile gets no error page either, and its error is none of the server's.
  if (RequestCancelled()) {
    EndCancelled();
    return;
  }
  // The error page and the error stack are the server's: a drawing that let the lock go takes it.
  const TRequestLockTaken taken;
  // A half-made answer (file, attachment header) must not travel with the error page.
  FResponse->ContentFile.clear();
  FResponse->CustomHeaders.clear();
  std::exception_ptr pageError;
  try {
    SendErrorPage(Pages());
  } catch (...) {
    pageError = std::current_exception();
  }
  ReportError(categorie, message, ErrorSource(true));
  if (pageError) std::rethrow_exception(pageError);
}

void TGClass_HTTP_RequestWorker::EndCancelled() {
  FAnswerCancelled = true;
  FResponse->Content.clear();
  FResponse->ContentFile.clear();
  FResponse->CustomHeaders.clear();
  // The server sends nothing for an aborted stream and closes the connection.
  if (FRequest->Answer != nullptr) FRequest->Answer->Abort();
  WriteInfoToEventLog(kEventLogSource, FRequest->PathInfo + ": " + GetResourceText(kMsgRequestCancelledByClient));
}

void TGClass_HTTP_RequestWorker::ReportError(TVarnikErrorCategorie ACategorie, const std::string& AMessage,
                                             const std::string& ASource) {
  if (FServer != nullptr) FServer->AddHTTPError(ACategorie, AMessage, ASource);
}

// The message stack of the service that owns the server, else of the running service.
void TGClass_HTTP_RequestWorker::ReportSQLLog(const std::string& AText) {
  if (FServer == nullptr) return;
  TGClass_VarnikService* service = dynamic_cast<TGClass_VarnikService*>(FServer->ParentVarnik);
  if (service == nullptr) service = VarnikService();
  TGClass_MessageStack* stack = service != nullptr ? service->MessageStack() : nullptr;
  if (stack == nullptr) return;
  const std::lock_guard lock(FServer->HTTPServerLock());
  stack->AddString(AText);
}

void TGClass_HTTP_RequestWorker::RunJSONHandler(const std::function<void()>& AHandler) {
  std::string message;
  try {
    AHandler();
    return;
  } catch (const EVarnikError& e) {
    message = e.Message().empty() ? ErrorListTextOneLine(e) : e.Message();
  } catch (const std::exception& e) {
    message = e.what();
  }
  FResponse->ContentFile.clear();
  FResponse->ContentType = "text/json";
  FResponse->Content = JSONErrorText(400, message, ErrorSource(true));
}

std::string JSONErrorText(std::int32_t ACode, const std::string& AErrorMessage, const std::string& ASourceRequest) {
  nlohmann::ordered_json error;
  error["code"] = ACode;
  error["errormessage"] = AErrorMessage;
  error["sourcerequest"] = ASourceRequest;
  nlohmann::ordered_json result;
  result["jSONVarnikError"] = std::move(error);
  return result.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- Tokens and login ----

namespace {

// Each signer's digest takes a use of the crypto library's set-up and lets it go; the last use
// going frees the library's locks, the next one makes them anew, and two requests doing both at
// once freed them twice (heap corruption with tokens checked side by side). One use held for the
// life of the process keeps the set-up in place.
void KeepCryptoSetUp() { static const Poco::Crypto::OpenSSLInitializer kKept; }

}  // namespace

namespace {

// Answers kept by their key text under a lock, at most AMax (the set starts again when full):
// a client sends the same token with every request.
template <class V, std::size_t AMax>
class TBoundedMemo {
 public:
  std::optional<V> Find(const std::string& AKey) {
    const std::lock_guard lock(FLock);
    const auto found = FValues.find(AKey);
    if (found == FValues.end()) return std::nullopt;
    return found->second;
  }
  void Add(const std::string& AKey, V AValue) {
    const std::lock_guard lock(FLock);
    if (FValues.size() >= AMax) FValues.clear();
    FValues.insert_or_assign(AKey, std::move(AValue));
  }

 private:
  std::mutex FLock;
  std::unordered_map<std::string, V> FValues;
};

// Tokens that passed the check, since verifying one (HMAC, base64, the claims' JSON) was a
// quarter of a cached answer's work. An entry counts only for the same key and before its expiry;
// only passed tokens are kept.
struct TVerifiedToken {
  std::string Key;
  std::string Subject;
  Poco::Timestamp Expiration;
};

TBoundedMemo<TVerifiedToken, 1024>& VerifiedTokens() {
  static TBoundedMemo<TVerifiedToken, 1024> tokens;
  return tokens;
}

// The permission checks' answers per token text and request fields.
struct TPermissionDecision {
  bool Permitted = false;
  std::string UserName;
};

TBoundedMemo<TPermissionDecision, 4096>& PermissionDecisions() {
  static TBoundedMemo<TPermissionDecision, 4096> decisions;
  return decisions;
}

}  // namespace

std::optional<std::string> TGClass_HTTP_RequestWorker::CheckBearerToken(const THTTPRequest& ARequest,
                                                                        const TGClass_HTTP_ServerConfig& AConfig) {
  const std::string authorization = ARequest.Header("Authorization");
  if (!authorization.starts_with(kBearerPrefix)) return std::nullopt;
  const std::string tokenText = authorization.substr(kBearerPrefix.size());
  if (SameTextAscii(tokenText, "'null'")) return std::nullopt;
  if (!IsCompactTokenShape(tokenText)) return std::nullopt;
  const std::string key = AConfig.JWTKey();
  if (const std::optional<TVerifiedToken> known = VerifiedTokens().Find(tokenText);
      known && known->Key == key && known->Expiration > Poco::Timestamp())
    return known->Subject;
  try {
    KeepCryptoSetUp();
    // The signer admits HS256 only: "none" and every other algorithm fail verification.
    Poco::JWT::Signer signer(key);
    signer.setAlgorithms({Poco::JWT::Signer::ALGO_HS256});
    Poco::JWT::Token token;
    if (!signer.tryVerify(tokenText, token)) return std::nullopt;
    if (token.getAlgorithm() != Poco::JWT::Signer::ALGO_HS256) return std::nullopt;
    if (token.getIssuer() != kTokenIssuer) return std::nullopt;
    const Poco::JSON::Object& payload = token.payload();
    if (!payload.has("exp") || !IsAbsentOrNumber(payload, "exp") || !IsAbsentOrNumber(payload, "iat"))
      return std::nullopt;
    if (token.getExpiration() <= Poco::Timestamp()) return std::nullopt;
    VerifiedTokens().Add(tokenText, TVerifiedToken{key, token.getSubject(), token.getExpiration()});
    return token.getSubject();
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::string BuildBearerToken(const TGClass_HTTP_ServerConfig& AConfig, const std::string& APermissionToken,
                             double ANow) {
  Poco::JWT::Token token;
  token.setType("JWT");
  token.setIssuedAt(TimestampOfDateTime(ANow));
  token.setIssuer(std::string(kTokenIssuer));
  token.setExpiration(TimestampOfDateTime(ANow + 1.0));
  token.setSubject(APermissionToken);
  KeepCryptoSetUp();
  Poco::JWT::Signer signer(AConfig.JWTKey());
  return signer.sign(token, Poco::JWT::Signer::ALGO_HS256);
}

bool TGClass_HTTP_RequestWorker::RequestPermitted() {
  if (!ServerConfig().UseAuthentication()) return true;
  if (FPermitted) return *FPermitted;
  const std::optional<std::string>& subject = FContext.TokenSubject;
  if (!subject) return false;
  TRequestParams& params = GetRequestParams();
  TPermissionRequest permission;
  permission.PathInfo = FRequest->PathInfo;
  permission.RequestData = params.RequestData();
  if (params.WebSiteInfo() != nullptr) {
    permission.WebSiteName = params.WebSiteInfo()->Name();
    const std::string layout = params.Param(kFieldLayout);
    if (!layout.empty()) permission.LayoutName = layout;
  }
  // The answer depends on the token's text and these fields alone: it is read once per token and
  // request of that kind (reading the token is most of a short request's own work).
  std::string decisionKey = std::to_string(FRequestType);
  // Each part with its length: no value can run into the next.
  const auto addPart = [&decisionKey](const std::optional<std::string>& APart) {
    decisionKey += APart ? ' ' + std::to_string(APart->size()) + ':' + *APart : std::string(" -");
  };
  for (const std::optional<std::string>& part :
       {std::optional<std::string>(*subject), std::optional<std::string>(permission.PathInfo),
        std::optional<std::string>(permission.RequestData), permission.WebSiteName, permission.LayoutName})
    addPart(part);
  std::string userName;
  bool permitted = false;
  if (const std::optional<TPermissionDecision> known = PermissionDecisions().Find(decisionKey)) {
    permitted = known->Permitted;
    userName = known->UserName;
  } else {
    // Read once for both checks.
    const std::unique_ptr<TGClass_Permission_Token> token = ReadPermissionToken(*subject);
    if (token) {
      userName = token->UserLoginName();
      permitted = PermissionTokenPermits(*token, FRequestType, permission);
    }
    // Whatever the type, a request that selects a web site needs that site in the token; a
    // layout the request names by file rides on its site's permission.
    if (permitted && permission.WebSiteName && FRequestType != hrt_GetPage) {
      TPermissionRequest site;
      site.WebSiteName = permission.WebSiteName;
      permitted = PermissionTokenPermits(*token, hrt_GetPage, site);
    }
    PermissionDecisions().Add(decisionKey, {permitted, userName});
  }
  params.SetJWT_UserName(userName);
  if (permitted) SetRequestUser(userName);
  FPermitted = permitted;
  return permitted;
}

bool TGClass_HTTP_RequestWorker::WebSitePermitted() {
  if (!ServerConfig().UseAuthentication()) return true;
  try {
    GetRequestParams();
  } catch (const EVarnikError&) {
    return true;  // no site selected: the handler answers the same error itself
  }
  return RequestPermitted();
}

void TGClass_HTTP_RequestWorker::VerifyBearerToken(const std::function<void()>& AHandler) {
  if (ServerConfig().UseAuthentication()) {
    FResponse->StatusCode = 403;
    if (!RequestPermitted()) return;
  }
  AHandler();
  FResponse->StatusCode = 200;
}

void TGClass_HTTP_RequestWorker::LoginWebUser(const std::string& AUserName, const std::string& APassword) {
  const std::optional<std::string> stored = TGClass_UsersAndGroups::WebLoginStoredPassword(AUserName);
  TFailedLoginPacing& pacing = FailedLoginPacing();
  const std::optional<TFailedLoginPacing::TTurn> turn =
      pacing.Reserve(FRequest->RemoteAddr, TFailedLoginPacing::TClock::now());
  bool matches = false;
  if (!turn) {
    // Refused without a check, but no sooner than a paced one would be answered: an answer at
    // once would bring the client back at once, again and again.
    const TRequestLockReleased released;
    WaitForLoginTurn(TFailedLoginPacing::TClock::now() + TFailedLoginPacing::kLongestWait, FRequest->Cancel);
  } else {
    // The check reads only the copy: other requests run meanwhile, and may change the users.
    // An unknown user costs one check as well, so the answer time does not tell it apart.
    const TRequestLockReleased released;
    if (WaitForLoginTurn(turn->Start, FRequest->Cancel)) {
      matches = CheckWebPasswordInSlot(APassword, stored ? *stored : UnknownUserWebPasswordHash());
      pacing.Finished(FRequest->RemoteAddr, *turn, !stored || !matches, TFailedLoginPacing::TClock::now());
    } else {
      pacing.Finished(FRequest->RemoteAddr, *turn, false, TFailedLoginPacing::TClock::now());
    }
  }
  if (!stored || !matches) {
    FResponse->StatusCode = 401;
    FResponse->Content.clear();
    return;
  }
  TGClass_HTTP_ServerConfig& config = ServerConfig();
  // Compact, so that the bearer token stays within the server's header limit of 8 KB longer.
  const std::string permissionToken = nlohmann::json::parse(BuildPermissionToken(&config, AUserName)).dump();
  FResponse->Content = BuildBearerToken(config, permissionToken, UtcNowDateTime());
}

void TGClass_HTTP_RequestWorker::HandleLogin() {
  std::string userName;
  std::string password;
  if (DecodeBasicAuthorization(FRequest->Header("Authorization"), userName, password)) {
    LoginWebUser(userName, password);
    return;
  }
  const std::string loginPage = ServerConfig().LoginPageHTML();
  if (loginPage.empty()) throw EVarnikError::CreateRes(11116, EC_WebService_Config_Error);
  if (!FileExists(loginPage)) throw EVarnikError::CreateResFmt(3692, EC_WebService_Config_Error, {loginPage});
  SendTemplateFile(Pages(), loginPage);
}

// ---- Files ----

void TGClass_HTTP_RequestWorker::CheckWebSiteInfo() {
  if (!GetRequestParams().WebSiteInfoOK()) throw EVarnikError::CreateRes(8159, EC_WebService_URL_Error);
}

std::string TGClass_HTTP_RequestWorker::NewTempFileName(const std::string& AExtension, TTempFileRole ARole) {
  CheckWebSiteInfo();
  const TGClass_VarnikConfigWebSite& site = *GetRequestParams().WebSiteInfo();
  site.MakeTempFolder();
  std::string fileName = MakeUniqueFileName(ResolveStoredPath(site.TempFolder()), AExtension);
  if (FContext.Cache == nullptr) return fileName;
  // A linked file under the request's key would answer the request itself (HTML asked, PNG sent).
  if (ARole == TTempFileRole::RequestAnswer)
    FContext.Cache->RegisterTempFile(fileName, RequestHash(), FContext.CacheKey(), site.Name());
  else
    FContext.Cache->RegisterLinkedFile(fileName, site.Name());
  return fileName;
}

void TGClass_HTTP_RequestWorker::SendFile(const std::string& AFileName) {
  std::string data = BytesOfFile(AFileName);
  if (FContext.Cache != nullptr) FContext.Cache->UnRegisterTempFile(AFileName);
  FResponse->ContentType = ServedMimeTypeOfFile(data, AFileName);
  FResponse->Content = std::move(data);
}

// ---- The in-process data request ----

template <class F>
auto TGClass_HTTP_RequestWorker::RunDataRequest(F&& AProduce) {
  if (!TGClass_VarnikService::WasInitialize())
    throw EVarnikError(2652, GetResourceText(2652) + "\r\n");
  TGClass_VarnikConfigWebSite* site = GetRequestParams().WebSiteInfo();
  const bool logSQL = site != nullptr && site->EnableSQLLog();
  if (logSQL) StartVDOLogging();
  auto finishLog = [&] {
    if (!logSQL) return;
    // The message stack is the server's: a drawing that let the lock go takes it for the log.
    const TRequestLockTaken taken;
    if (const TVDOLogger* log = ActiveVDOLogger(); log != nullptr) ReportSQLLog(log->LogFile().Text());
    StopVDOLogging("");
  };
  try {
    auto result = AProduce();
    finishLog();
    return result;
  } catch (...) {
    finishLog();
    throw;
  }
}

TDataRequestValue TGClass_HTTP_RequestWorker::ExecuteDataRequest(const TPortalRequest& ARequest) {
  return RunDataRequest([&]() -> TDataRequestValue {
    const std::string password = GetRequestParams().Password();
    switch (FRequestType) {
      case hrt_GetImage:
      case hrt_GetImageTools:
        return ProducePortalImage(ARequest, password);
      case hrt_GetPortalPage:
      case hrt_GetPage: {
        auto cacheConfig = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
        bool doCaching = false;
        TDataRequestValue page = ProducePortalPage(ARequest, password, doCaching, cacheConfig.get());
        FCacheOption = CacheOptionOf(doCaching, *cacheConfig);
        return page;
      }
      case hrt_GetPortalData:
        return ProducePortalData(ARequest, password);
      case hrt_GetPortalReport:
        return ProducePortalReport(ARequest, password);
      case hrt_ShowDocument:
        return ProducePortalDocument(ARequest, password);
      default:
        throw EVarnikError::CreateRes(10270, EC_WebService_Config_Error);
    }
  });
}

// ---- Content answers ----

// The graphic is prepared under the lock; its picture is recorded and encoded after the lock's
// release (the encoding in a turn of the encoders, weighed by its raster); "OutFileName" never
// comes from a request.
void TGClass_HTTP_RequestWorker::HandleImage() {
  CheckWebSiteInfo();
  TRequestParams& params = GetRequestParams();
  const bool pageCountOnly = params.PageCountOnly();
  const TPortalRequest request = params.PortalRequest(kExecutePortalImage, GetBaseURL(Pages()), "", pageCountOnly);
  TPortalImageRecording recording = RunDataRequest([&] { return RecordPortalImage(request, params.Password()); });
  if (pageCountOnly || recording.IsPageCount) {
    FResponse->Content = std::to_string(recording.PageCount);
    return;
  }
  recording.OutFileName.clear();
  std::string bytes;
  {
    const TPortalEncodeTurn turn(PortalEncodeBytes(recording.Image));
    bytes = EncodePortalImage(recording);
  }
  FResponse->ContentType = ImageMimeTypeMatchingBytes(params.ImageContentType(), bytes);
  FResponse->Content = std::move(bytes);
}

// The graphic is prepared under the lock; the page, its HTML and its picture are made after the
// lock's release, which the template tags and the HTML builder take again briefly.
// The answer leaves, and the cached HTML becomes visible, only once the picture is in place; a
// picture that fails leaves nothing cached and no file.
void TGClass_HTTP_RequestWorker::HandlePortalPage() {
  CheckWebSiteInfo();
  TRequestParams& params = GetRequestParams();
  const std::string tempFile = NewTempFileName(".png", TTempFileRole::LinkedFile);
  try {
    const TPortalRequest request = params.PortalRequest(kExecutePortalPage, GetBaseURL(Pages()), tempFile);
    auto cacheConfig = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
    bool doCaching = false;
    const TPortalPageRecording page =
        RunDataRequest([&] { return RecordPortalPage(request, params.Password(), doCaching, cacheConfig.get()); });
    FCacheOption = CacheOptionOf(doCaching, *cacheConfig);
    const bool imageOnly = params.ImageOnly() || page.ImageOnly;
    std::string filled;
    if (!imageOnly) {
      const TRequestLockTaken taken;
      filled = FillTemplateTags(Pages(), page.Html);
    }
    {
      const TPortalEncodeTurn turn(PortalEncodeBytes(page.Image));
      WritePortalImage(page);
    }
    if (imageOnly) {
      SendFile(tempFile);
      return;
    }
    if (FCacheOption.DoCaching && FContext.Cache != nullptr) {
      FContext.Cache->SetTempFileCacheOptions(tempFile, FCacheOption);
      FContext.Cache->RegisterStringResponse(RequestHash(), FContext.CacheKey(), FCacheOption, filled);
    }
    FResponse->ContentType = "text/html";
    FResponse->Content = filled;
  } catch (...) {
    // Not cached yet: the entry goes, and with it a file a failed write may have left.
    if (FContext.Cache != nullptr) FContext.Cache->UnRegisterTempFile(tempFile);
    throw;
  }
}

bool TGClass_HTTP_RequestWorker::ServeCachedPortalFile() {
  if (FRequestType != hrt_GetPortalFile || FContext.Cache == nullptr) return false;
  try {
    if (!WebSitePermitted() || !GetRequestParams().WebSiteInfoOK()) return false;
    TRequestParams& params = GetRequestParams();
    const std::string file = params.PortalFile();
    if (!IsBareFileName(file)) return false;
    // A bare name stays in the folder; the entry names the file exactly as NewTempFileName made it.
    const std::string folder = ResolveStoredPath(params.WebSiteInfo()->TempFolder());
    return FContext.Cache->ServeCachedFile(params.WebSiteInfo()->Name(), IncludeTrailingPathDelimiter(folder) + file,
                                           *FResponse);
  } catch (const std::exception&) {
    return false;  // the worker answers the error under the lock
  }
}

void TGClass_HTTP_RequestWorker::HandlePortalFile() {
  CheckWebSiteInfo();
  const std::string file = GetRequestParams().PortalFile();
  if (file.empty()) return;
  const std::string folder = GetRequestParams().WebSiteInfo()->TempFolder();
  std::string resolved;
  // A name that leaves the temporary folder is answered as a missing file.
  if (!ConfinePath(ResolveStoredPath(folder), file, resolved))
    throw EVarnikError::CreateResFmt(3692, EC_WebService_Config_Error, {file});
  SendFile(resolved);
}

void TGClass_HTTP_RequestWorker::HandlePortalReport() {
  CheckWebSiteInfo();
  TRequestParams& params = GetRequestParams();
  const TDataRequestValue result =
      ExecuteDataRequest(params.PortalRequest(kExecutePortalReport, GetBaseURL(Pages())));
  FResponse->ContentType = "application/pdf";
  FResponse->Content = ValueBytes(result);
  SetCustomHeader(*FResponse, "Content-Disposition", "attachment;filename=" + params.ReportName() + ".PDF");
}

void TGClass_HTTP_RequestWorker::HandlePortalData() {
  CheckWebSiteInfo();
  TRequestParams& params = GetRequestParams();
  const std::string bytes =
      ValueBytes(ExecuteDataRequest(params.PortalRequest(kExecutePortalData, GetBaseURL(Pages()))));
  const std::string dataFormat = params.DataFormat();
  const std::string format = dataFormat == "2" || SameTextAscii(dataFormat, "json") ? "json" : "csv";
  FResponse->ContentType = "application/" + format + "; charset=UTF-8";
  SetCustomHeader(*FResponse, "Content-Disposition", "attachment;filename=" + params.Layout()->URLName() + "." + format);
  FResponse->Content = "\xEF\xBB\xBF" + TextOfBytesByBOM(bytes);
}

void TGClass_HTTP_RequestWorker::HandleShowDocument() {
  CheckWebSiteInfo();
  TRequestParams& params = GetRequestParams();
  const TShowDocumentDelivery delivery = ReadShowDocumentAnswer(ValueText(
      ExecuteDataRequest(params.PortalRequest(kExecutePortalDocument, GetBaseURL(Pages())))));
  // The file goes out after the request lock is let go; nothing may fail once it is named, or
  // a copy would be left behind.
  SetCustomHeader(*FResponse, "Content-Disposition", delivery.ContentDisposition);
  SetShowDocumentFile(delivery, *FResponse);
}

void TGClass_HTTP_RequestWorker::HandleMap() {
  CheckWebSiteInfo();
  TRequestParams& params = GetRequestParams();
  auto cacheConfig = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
  bool doCaching = false;
  std::string tempFile;
  const TDataRequest request = params.DataRequest();
  if (params.Thumb()) {
    FResponse->ContentType = "image/png";
    const std::vector<std::uint8_t> thumb = DataHelper().ProduceMapThumb(request);
    FResponse->Content.assign(thumb.begin(), thumb.end());
  } else if (params.MapName().empty()) {
    FResponse->ContentType = "text/json";
    FResponse->Content = DataHelper().ProduceMapList(request);
  } else {
    if (!params.Layer().empty()) tempFile = NewTempFileName(".json", TTempFileRole::RequestAnswer);
    FResponse->ContentType = "text/json";
    FResponse->Content = DataHelper().ProduceMapResult(request, tempFile, doCaching, *cacheConfig);
  }
  FCacheOption = CacheOptionOf(doCaching, *cacheConfig);
  if (FContext.Cache == nullptr) return;
  if (FCacheOption.DoCaching) FContext.Cache->SetTempFileCacheOptions(tempFile, FCacheOption);
  if (!tempFile.empty()) FContext.Cache->UnRegisterTempFile(tempFile);
}

// Under the lock only what needs the shared state; the statement runs and its rows are written
// after the lock is let go, on a connection of the request's own.
void TGClass_HTTP_RequestWorker::HandleRawData() {
  TRequestParams& params = GetRequestParams();
  // Every format but CSV answers JSON and says so: the server's default type would present a
  // JSON body holding stored and reflected text as HTML.
  FResponse->ContentType = SameTextAscii(params.DataFormat(), "CSV") ? "text/csv" : "text/json";
  std::string text;
  std::shared_ptr<TRawDataRun> run = DataHelper().PrepareRawData(params.DataRequest(), text);
  if (!run) {
    FResponse->Content = std::move(text);
    return;
  }
  const TGClass_VarnikService::TConnectionLimits limits = CurrentConnectionLimits();
  run->MaxRows = limits.RawDataMaxRows;
  run->MaxSeconds = limits.RawDataMaxSeconds;
  FDeferredBody = [this, run, source = ErrorSource(true)](TAnswerStream& AStream) {
    WriteRawDataAnswer(*run, AStream, source);
  };
}

// An error before the head answers the JSON error object as under the lock; after it the answer
// can only be cut, and the event log says why.
void TGClass_HTTP_RequestWorker::WriteRawDataAnswer(TRawDataRun& ARun, TAnswerStream& AStream,
                                                    const std::string& ASource) {
  std::string clientMessage;
  std::string logMessage;
  const auto cancelled = [&] {
    FAnswerCancelled = true;
    WriteInfoToEventLog(kEventLogSource, GetResourceTextFmt(kMsgRawDataCancelled, {ARun.Publication}));
    AStream.Discard();
    AStream.Abort();
  };
  try {
    WriteRawData(ARun, AStream);
    return;
  } catch (const EAnswerAborted&) {
    cancelled();
    return;
  } catch (const EVarnikError& e) {
    clientMessage = e.Message().empty() ? ErrorListTextOneLine(e) : e.Message();
    if (e.GDError() == kMsgRawDataMaxRows || e.GDError() == kMsgRawDataMaxSeconds) logMessage = clientMessage;
    // The engine's text may quote the publication's statement: it goes to the log only.
    if (e.GDError() == kMsgRawDataStatementFailed) {
      std::string engineText;
      for (int i = 0; i < e.Errors().Count(); ++i) engineText += (i > 0 ? " " : "") + e.Errors()[i];
      logMessage = GetResourceTextFmt(kMsgRawDataStatementLog, {ARun.Publication, engineText});
    }
  } catch (const std::exception& e) {
    clientMessage = e.what();
  }
  ARun.Connection.reset();
  // A client that left meanwhile gets no error answer either.
  if (AStream.Cancelled() || AStream.Aborted()) {
    cancelled();
    return;
  }
  if (AStream.Started()) {
    WriteErrorToEventLog(kEventLogSource, GetResourceTextFmt(kMsgRawDataCut, {ARun.Publication,
                                                                              logMessage.empty() ? clientMessage : logMessage}));
    AStream.Discard();
    AStream.Abort();
    return;
  }
  if (!logMessage.empty()) WriteErrorToEventLog(kEventLogSource, logMessage);
  AStream.Discard();
  FResponse->ContentType = "text/json";
  AStream.Write(JSONErrorText(400, clientMessage, ASource));
}

void TGClass_HTTP_RequestWorker::HandleSystemData() {
  const TRequestParams& params = GetRequestParams();
  FResponse->Content =
      THTTP_SystemHelper(&ServerConfig()).WEB_ProduceSystemDataResult(params.RequestData(), params.DecodedQueryFields());
  FResponse->ContentType = "text/json";
}

// Its producers read the shared database connection and object model throughout, so the answer
// is made under the lock, kept in bounded memory and sent from its file after the lock.
void TGClass_HTTP_RequestWorker::HandleGetData() {
  FResponse->ContentType = "text/json";
  TSpillingAnswerStream answer(FRequest->Cancel);
  DataHelper().WriteGetDataResult(GetRequestParams().DataRequest(), answer);
  answer.Finish(FResponse->Content, FResponse->ContentFile);
  FResponse->RemoveContentFile = !FResponse->ContentFile.empty();
}

// ---- The default page ----

void TGClass_HTTP_RequestWorker::HandleDefaultPage() {
  if (!FRequest->QueryFields.empty()) {
    SendScriptFile(Pages());
    return;
  }
  TGClass_HTTP_ServerConfig& config = ServerConfig();
  if (config.UseAuthentication()) {
    FRequestType = hrt_Login;
    RunHTMLHandler([this] { HandleLogin(); });
    return;
  }
  const auto* sites = dynamic_cast<const TGClass_VarnikConfigWebSites*>(config.ConfigWebSites());
  TGClass_VarnikConfigWebSite* site = sites != nullptr ? sites->GetDefaultWebsite() : nullptr;
  if (site != nullptr && site->GetStartLayout() != nullptr) {
    FRequestType = hrt_GetPortalPage;
    // The parameters are decoded again from the request with "WEBSITE" added; the raw query
    // fields (and so the request hash) stay those of the request.
    FDefaultPageRequest = std::make_unique<THTTPRequest>(*FRequest);
    FDefaultPageRequest->QueryFields.emplace_back("WEBSITE", site->Name());
    FRequestParams.reset();
    FParamsPrepared = false;
    RunHTMLHandler([this] { HandlePortalPage(); });
    return;
  }
  AnswerInfoHTML(Pages());
}

void ProvideRequestWorkerClasses() {
  ProvideVarnikClass(kHTTP_RequestWorkerClassID, TGClass_HTTP_RequestWorker::StaticVarnikClass());
}

}  // namespace varnik
