// Poco's HTTP server behind the service's own request and response records.
#include "service/host/HttpServerAdapter.h"

#include <Poco/Base64Decoder.h>
#include <Poco/Exception.h>
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerParams.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <Poco/StreamCopier.h>
#include <Poco/ThreadPool.h>
#include <Poco/URI.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "service/host/HttpFraming.h"

namespace varnik {
namespace {

void DefaultModuleHandler(const THTTPRequest& /*ARequest*/, THTTPResponse& AResponse) {
  AResponse.StatusCode = 501;
  AResponse.ContentType = "text/plain; charset=utf-8";
  AResponse.Content = "The request handling is not available.";
}

std::string FindField(const THTTPFields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (SameTextAscii(key, name)) return value;
  }
  return {};
}

}  // namespace

std::string ListenErrorText(std::uint16_t APort, int AErrorNumber, std::string_view AFallback) {
  // Poco's own text of a socket error is often only "I/O error": the system's text names the cause.
  const std::string cause = AErrorNumber > 0 ? std::generic_category().message(AErrorNumber) : std::string(AFallback);
  std::string text = "The HTTP server cannot listen on port " + std::to_string(APort) + ": " + cause + ".";
  if (AErrorNumber == EACCES && APort < 1024) text += " A port below 1024 needs the right to bind it.";
  return text;
}

std::string THTTPRequest::Header(std::string_view AName) const { return FindField(Headers, AName); }
std::string THTTPRequest::QueryField(std::string_view AName) const { return FindField(QueryFields, AName); }

bool ParseAuthorization(std::string_view AHeader, THTTPRequest& ARequest) {
  const std::string header = Trim(AHeader);
  if (header.empty()) return true;
  const std::size_t blank = header.find(' ');
  const std::string scheme = header.substr(0, blank);
  const std::string data = blank == std::string::npos ? std::string() : Trim(std::string_view(header).substr(blank + 1));
  if (scheme == "Bearer") {
    // Checked later by the request handling.
    ARequest.AuthType = scheme;
    ARequest.AuthData = data;
    return true;
  }
  if (!SameTextAscii(scheme, "Basic")) return false;
  ARequest.AuthType = scheme;
  ARequest.AuthData = data;
  std::string decoded;
  try {
    std::istringstream encoded(data);
    Poco::Base64Decoder decoder(encoded);
    Poco::StreamCopier::copyToString(decoder, decoded);
  } catch (const std::exception&) {
    decoded.clear();  // undecodable credentials are no credentials
  }
  const std::size_t colon = decoded.find(':');
  ARequest.AuthUserName = decoded.substr(0, colon);
  ARequest.AuthPassword = colon == std::string::npos ? std::string() : decoded.substr(colon + 1);
  return true;
}

struct THttpServerAdapter::TImpl {
  // Set at construction and never changed, so the server threads read it without a lock.
  THTTPModuleHandler Handler;
  std::uint64_t MaxBodyBytes = kDefaultMaxRequestBodyBytes;
  Poco::ThreadPool Pool{4, 256, 60};
  std::unique_ptr<Poco::Net::HTTPServer> Server;
  std::uint16_t Port = 0;

  std::mutex Lock;
  std::condition_variable Idle;
  int Running = 0;

  void Enter() {
    std::lock_guard<std::mutex> guard(Lock);
    ++Running;
  }
  void Leave() {
    std::lock_guard<std::mutex> guard(Lock);
    if (--Running == 0) Idle.notify_all();
  }
};

namespace {

void SendAnswer(Poco::Net::HTTPServerResponse& response, const THTTPResponse& answer) {
  // Always our own version and the standard reason, whatever version token the client sent.
  response.setVersion(Poco::Net::HTTPMessage::HTTP_1_1);
  response.setStatusAndReason(static_cast<Poco::Net::HTTPResponse::HTTPStatus>(answer.StatusCode));
  for (const auto& [name, value] : answer.CustomHeaders) response.add(name, value);
  const std::string contentType = answer.ContentType.empty() ? std::string("text/html") : answer.ContentType;
  if (!answer.ContentFile.empty()) {
    response.sendFile(answer.ContentFile, contentType);
    return;
  }
  response.setContentType(contentType);
  // Header and body in one write: one send per answer instead of two.
  response.sendBuffer(answer.Content.data(), answer.Content.size());
}

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// No request type reads a body: it is read only to be skipped, never kept. False when it is
// longer than the limit (chunked bodies give their length only on the way).
bool SkipBody(std::istream& body, std::uint64_t maxBytes) {
  char buffer[16384];
  std::uint64_t total = 0;
  while (body.read(buffer, sizeof(buffer)) || body.gcount() > 0) {
    total += static_cast<std::uint64_t>(body.gcount());
    if (total > maxBytes) return false;
  }
  return true;
}

// 0 when the request goes on; else the status that refuses it (the connection then closes).
int ReadRequest(Poco::Net::HTTPServerRequest& request, std::uint64_t maxBodyBytes, THTTPRequest& result) {
  for (const auto& [name, value] : request) result.Headers.emplace_back(name, value);
  const THeadFraming framing = CheckRequestHead(request.getVersion(), result.Headers);
  if (framing.Status != 0) return framing.Status;
  if (!framing.Chunked && framing.ContentLength > maxBodyBytes) return 413;
  try {
    result.Method = request.getMethod();
    const Poco::URI uri(request.getURI());
    result.PathInfo = uri.getPath().empty() ? std::string("/") : uri.getPath();
    result.Query = uri.getRawQuery();
    for (auto& [name, value] : uri.getQueryParameters()) result.QueryFields.emplace_back(name, value);
    // A decoded NUL would cut a file name short wherever it reaches the system.
    if (HoldsNul(result.PathInfo)) return 400;
    for (const auto& [name, value] : result.QueryFields) {
      if (HoldsNul(name) || HoldsNul(value)) return 400;
    }
    result.Host = Trim(result.Header("Host"));
    result.RemoteAddr = request.clientAddress().host().toString();
    if (!SkipBody(request.stream(), maxBodyBytes)) return 413;
  } catch (const std::exception&) {
    return 400;  // an undecodable target or a broken chunk
  }
  return 0;
}

class TModuleRequestHandler : public Poco::Net::HTTPRequestHandler {
 public:
  explicit TModuleRequestHandler(THttpServerAdapter::TImpl& impl) : FImpl(impl) {}

  void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
    FImpl.Enter();
    try {
      Handle(request, response);
    } catch (...) {
      FImpl.Leave();
      throw;
    }
    FImpl.Leave();
  }

 private:
  void Handle(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) const {
    THTTPRequest ours;
    THTTPResponse answer;
    if (const int refused = ReadRequest(request, FImpl.MaxBodyBytes, ours); refused != 0) {
      // What follows on the connection cannot be trusted to start a new request.
      answer.StatusCode = refused;
      response.setKeepAlive(false);
      SendAnswer(response, answer);
      return;
    }
    if (!ParseAuthorization(ours.Header("Authorization"), ours)) {
      answer.StatusCode = 401;
      answer.ContentType = "text/html";
      answer.Content = std::string(kUnsupportedAuthorizationText);
      SendAnswer(response, answer);
      return;
    }
    try {
      if (FImpl.Handler) {
        FImpl.Handler(ours, answer);
      } else {
        DefaultModuleHandler(ours, answer);
      }
    } catch (const std::exception&) {
      // The request handling answers its own errors; anything escaping it is a server error.
      answer = THTTPResponse{};
      answer.StatusCode = 500;
    }
    SendAnswer(response, answer);
  }

  THttpServerAdapter::TImpl& FImpl;
};

class TModuleRequestHandlerFactory : public Poco::Net::HTTPRequestHandlerFactory {
 public:
  explicit TModuleRequestHandlerFactory(THttpServerAdapter::TImpl& impl) : FImpl(impl) {}
  Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
    return new TModuleRequestHandler(FImpl);
  }

 private:
  THttpServerAdapter::TImpl& FImpl;
};

}  // namespace

THttpServerAdapter::THttpServerAdapter(THTTPModuleHandler AHandler) : FImpl(std::make_unique<TImpl>()) {
  FImpl->Handler = std::move(AHandler);
}

THttpServerAdapter::~THttpServerAdapter() {
  Deactivate();
  WaitForRunningRequests();
  FImpl->Pool.joinAll();
}

void THttpServerAdapter::Activate() {
  if (Active()) return;
  Poco::Net::ServerSocket socket;
  try {
    // SO_REUSEADDR for a quick restart, but not SO_REUSEPORT: a port in use must fail here.
    socket.bind(Poco::Net::SocketAddress(Poco::Net::IPAddress(), FDefaultPort), true, false);
    socket.listen(256);
  } catch (const Poco::Exception& e) {
    throw std::runtime_error(ListenErrorText(FDefaultPort, e.code(), e.displayText()));
  }
  // Generous: cache hits must not wait behind requests that hold the global request lock.
  Poco::Net::HTTPServerParams::Ptr params = new Poco::Net::HTTPServerParams;
  params->setMaxThreads(256);
  params->setMaxQueued(1024);
  params->setKeepAlive(true);
  auto server = std::make_unique<Poco::Net::HTTPServer>(new TModuleRequestHandlerFactory(*FImpl), FImpl->Pool,
                                                        socket, params);
  server->start();
  FImpl->Port = socket.address().port();
  FImpl->Server = std::move(server);
}

void THttpServerAdapter::Deactivate() {
  if (!FImpl->Server) return;
  FImpl->Server->stopAll(true);
  FImpl->Server.reset();
  FImpl->Port = 0;
}

void THttpServerAdapter::SetMaxRequestBodyBytes(std::uint64_t ABytes) { FImpl->MaxBodyBytes = ABytes; }

bool THttpServerAdapter::Active() const { return FImpl->Server != nullptr; }

std::uint16_t THttpServerAdapter::BoundPort() const { return FImpl->Port; }

void THttpServerAdapter::WaitForRunningRequests() {
  std::unique_lock<std::mutex> lock(FImpl->Lock);
  FImpl->Idle.wait(lock, [this] { return FImpl->Running == 0; });
}

}  // namespace varnik
