// The outgoing HTTP client over libcurl: one easy handle per transfer, the proxy settings read
// afresh for each, timeouts and TLS verification always set, downloads checked before use.
#include "core/net/VarnikHTTP.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <exception>
#include <mutex>
#include <nlohmann/json.hpp>

#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/util/SafeFile.h"
#include "core/util/ZipArchive.h"
#include "core/util/RegisteredSlot.h"

namespace varnik {

namespace {

// Runs each request through one central routine that sets up a fresh libcurl handle, collects the
// body in a memory stream through a C callback and reports through optional hooks. The file and
// archive operations build on it and touch the disk only after the transfer, the HTTP status and,
// where one is given, the digest have passed. The wrapper class owns a helper whose error hook
// throws, so a failed transfer leaves it as an exception, while false stands for an answer that
// was received but not usable. A single wrapper instance can be created and freed for the whole
// process.
constexpr long kMaxRedirects = 10;
constexpr std::size_t kSHA256HexLength = 64;

struct TCurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
using TCurlHandle = std::unique_ptr<CURL, TCurlDeleter>;

void InitializeCurlOnce() {
  // Global setup must precede the first easy handle, and call_once keeps transfers that start at
  // the same time on several threads from running it twice.
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// What the receive handler needs; errors of the hook are kept here, since no exception may
// pass through libcurl's C frames.
struct TReceiveState {
  CURL* Curl = nullptr;
  TVarnikStream* Stream = nullptr;
  // A pointer to the helper's flag, not a copy, so an abort set during the transfer is seen at the
  // next block.
  const std::atomic<bool>* UserAbort = nullptr;
  const TVarnikHTTPHelper::TWorkProc* WorkProc = nullptr;
  std::int64_t Received = 0;
  std::int64_t MaxBodySize = 0;
  std::exception_ptr HookError;
};

// Returning CURL_WRITEFUNC_ERROR makes curl_easy_perform fail. Abort, size limit and hook errors
// all end the transfer this way.
std::size_t ReceiveBlock(char* data, std::size_t size, std::size_t count, void* userData) {
  auto& state = *static_cast<TReceiveState*>(userData);
  const std::size_t bytes = size * count;
  if (state.UserAbort->load()) return CURL_WRITEFUNC_ERROR;
  // Tested before writing, so the stream never takes more than the limit: with a limit of 100 and
  // 90 received, a block of 10 is accepted and one of 20 is refused whole.
  if (state.MaxBodySize > 0 && state.Received + static_cast<std::int64_t>(bytes) > state.MaxBodySize)
    return CURL_WRITEFUNC_ERROR;
  try {
    state.Stream->Write(data, static_cast<std::int64_t>(bytes));
    state.Received += static_cast<std::int64_t>(bytes);
    if (*state.WorkProc) {
      // libcurl reports -1 when the server sent no length; the hook gets 0 for that.
      curl_off_t total = -1;
      curl_easy_getinfo(state.Curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      (*state.WorkProc)(state.Received, total > 0 ? static_cast<std::int64_t>(total) : 0);
    }
  } catch (...) {
    state.HookError = std::current_exception();
    return CURL_WRITEFUNC_ERROR;
  }
  return bytes;
}

VARNIK_VALUE_SLOT(ProxySettingsReaderSlot, THTTPProxySettingsReader, "SetHTTPProxySettingsReader",
                  "proxy settings (core/app)");

// The proxy of the user's settings, or explicitly none: an empty proxy also keeps libcurl from
// taking one from the environment ("http_proxy"), which the user did not choose.
void ApplyProxySettings(CURL* curl) {
  // Without an installed reader the defaults apply, and their UseProxy is false.
  THTTPProxySettings settings = ProxySettingsReaderSlot().Get() != nullptr ? ProxySettingsReaderSlot().Get()() : THTTPProxySettings();
  if (!settings.UseProxy) {
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    return;
  }
  curl_easy_setopt(curl, CURLOPT_PROXY, settings.Server.c_str());
  curl_easy_setopt(curl, CURLOPT_PROXYPORT, static_cast<long>(settings.Port));
  // An empty list overrides the "no_proxy" environment variable, so every host goes through the
  // chosen proxy.
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
  if (!settings.UserName.empty()) {
    curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, settings.UserName.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXYAUTH, static_cast<unsigned long>(CURLAUTH_BASIC));
  }
  if (settings.Password) {
    std::string& password = *settings.Password;
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.c_str());  // libcurl keeps a copy
    // Wipes the local copy of the decoded password. It must come after the option is set, or
    // libcurl would copy the wiped bytes.
    OPENSSL_cleanse(password.data(), password.size());
  }
}

void ApplyTransferOptions(CURL* curl, const THTTPClientOptions& options) {
  // Keeps libcurl from using signals for timeouts, which does not work in a process with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  // To libcurl 0 means something else than "at once": no limit for the total time, its own default
  // for connecting.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.ConnectTimeout.count()));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(options.TotalTimeout.count()));
  const char* protocols = options.HttpsOnly ? "https" : "http,https";
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols);
  // Redirects get the same list, so with HttpsOnly an "https" address cannot lead on to "http".
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  // The peer check covers the certificate chain, the host check with value 2 the name in it; both
  // are needed. A proxy reached over TLS has its own pair of options.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_PROXY_SSL_VERIFYHOST, 2L);
  if (!options.TrustedCertificatesFile.empty()) {
    curl_easy_setopt(curl, CURLOPT_CAINFO, options.TrustedCertificatesFile.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY_CAINFO, options.TrustedCertificatesFile.c_str());
  }
}

// Names the URL and the proxy settings, never their values.
std::string FailureText(std::string_view url) {
  std::string text(url);
  text += "\r\n\r\n";
  text += GetResourceText(kMsgDataTransferError);
  text += "\r\n\r\n";
  text += GetResourceTextFmt(kMsgCheckProxySettings, {GetResourceText(kMsgUserSettings)});
  return text;
}

bool IsSuccessStatus(long status) { return status >= 200 && status <= 299; }

bool IsSHA256Hex(std::string_view digest) {
  if (digest.size() != kSHA256HexLength) return false;
  for (const char ch : digest)
    if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F'))) return false;
  return true;
}

// Gives lower-case hex, high half of each byte first (0xA3 becomes "a3"). A digest error gives an
// empty text, which equals no expected digest, so the check then fails.
std::string SHA256Hex(const TVarnikStream& stream) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(stream.Data(), static_cast<std::size_t>(stream.Size()), digest, &length, EVP_sha256(),
                 nullptr) != 1)
    return {};
  static constexpr char kHexDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += kHexDigits[digest[i] >> 4];
    hex += kHexDigits[digest[i] & 0x0F];
  }
  return hex;
}

// The length is passed along, so zero bytes survive; GetFile relies on this for binary bodies.
std::string StreamText(const TVarnikStream& stream) {
  return std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
}

}  // namespace

void SetHTTPProxySettingsReader(THTTPProxySettingsReader reader) { ProxySettingsReaderSlot().Replace(reader); }

// ---- TVarnikHTTPHelper ----

bool TVarnikHTTPHelper::Transfer(std::string_view AURL, TVarnikStream& ContentStream, long& status) {
  // Cleared at the start, so an abort affects only a transfer that is already running.
  FUserAbort = false;
  FLastHTTPStatus = 0;
  status = 0;
  bool completed = false;
  // Declared outside the block below, because libcurl holds a pointer to it until the handle is
  // gone. The block frees the handle before any hook runs or an exception leaves.
  TReceiveState state;
  {
    InitializeCurlOnce();
    TCurlHandle curl(curl_easy_init());
    if (curl) {
      state.Curl = curl.get();
      state.Stream = &ContentStream;
      state.UserAbort = &FUserAbort;
      state.WorkProc = &FOnWorkProc;
      state.MaxBodySize = FOptions.MaxBodySize;
      // A string_view need not end in a zero byte, which libcurl expects.
      const std::string url(AURL);
      curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
      curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &ReceiveBlock);
      curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &state);
      ApplyTransferOptions(curl.get(), FOptions);
      ApplyProxySettings(curl.get());
      // An HTTP error such as 404 still counts as completed, since libcurl is not told to fail on
      // it. Conversely, a transfer broken off in the body may leave status 200, so callers that
      // need a good file test both.
      completed = curl_easy_perform(curl.get()) == CURLE_OK;
      curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
      FLastHTTPStatus = status;
    }
  }
  // Comes first so that the caller gets the hook's own error; neither FOnErrorProc nor FOnWorkEnd
  // runs then.
  if (state.HookError) std::rethrow_exception(state.HookError);
  // Also called after an abort. If this hook throws, as that of TVarnikHTTP does, the position is
  // not reset and FOnWorkEnd does not run.
  if (!completed && FOnErrorProc) FOnErrorProc(FailureText(AURL));
  ContentStream.SetPosition(0);
  if (FOnWorkEnd) FOnWorkEnd(FUserAbort.load());
  return completed;
}

bool TVarnikHTTPHelper::Get(std::string_view AURL, TVarnikStream& ContentStream) {
  long status = 0;
  return Transfer(AURL, ContentStream, status);
}

std::string TVarnikHTTPHelper::Get(std::string_view AURL) {
  TVarnikStream content;
  Get(AURL, content);
  return StreamText(content);
}

bool TVarnikHTTPHelper::GetFile(std::string_view AURL, const std::string& AFileName) {
  TVarnikStream content;
  long status = 0;
  // An error page or a broken transfer must not replace a good file.
  if (!Transfer(AURL, content, status) || !IsSuccessStatus(status)) return false;
  WriteFileAtomically(AFileName, StreamText(content));
  return true;
}

// An empty ExpectedSHA256 skips the comparison here, so the two public callers decide whether a
// digest is required. The comparison precedes unpacking, so an archive that fails it leaves Path
// untouched.
bool TVarnikHTTPHelper::DownloadArchive(std::string_view AURL, std::string_view Path, bool ReplaceSpecialChars,
                                        std::string_view ExpectedSHA256) {
  const std::string url = ReplaceSpecialChars ? ReplaceUmlautsAndBlanks(AURL) : std::string(AURL);
  TVarnikStream archive;
  long status = 0;
  if (!Transfer(url, archive, status) || !IsSuccessStatus(status)) return false;
  if (!ExpectedSHA256.empty() && SHA256Hex(archive) != LowerCaseAscii(ExpectedSHA256)) return false;
  // Only EVarnikError becomes false; other exceptions from unpacking reach the caller.
  try {
    UnzipStreamToFolder(archive, Path, 0);
  } catch (const EVarnikError&) {
    return false;  // no archive, or entries refused
  }
  return true;
}

bool TVarnikHTTPHelper::DownloadAndUnzip(std::string_view AURL, std::string_view Path, bool ReplaceSpecialChars,
                                         std::string_view ExpectedSHA256) {
  // Program code is never installed unchecked, so a missing digest is no way around the check.
  if (!IsSHA256Hex(ExpectedSHA256)) return false;
  return DownloadArchive(AURL, Path, ReplaceSpecialChars, ExpectedSHA256);
}

bool TVarnikHTTPHelper::DownloadDataArchiveAndUnzip(std::string_view AURL, std::string_view Path,
                                                    bool ReplaceSpecialChars) {
  return DownloadArchive(AURL, Path, ReplaceSpecialChars, {});
}

// ---- TVarnikHTTP ----

// The long-action display of the original has no visible effect on a server, so the caption
// messages are accepted and the progress hooks stay empty.
TVarnikHTTP::TVarnikHTTP() : FHTTPHelper(std::make_unique<TVarnikHTTPHelper>()) {
  // Thrown from Transfer after the libcurl handle is released, never through libcurl's frames.
  // Because of this, false from GetFile of this class means a status outside 2xx.
  FHTTPHelper->FOnErrorProc = [](const std::string& message) {
    throw EVarnikError(kMsgDataTransferError, message);
  };
}

TVarnikHTTP::~TVarnikHTTP() {
  FHTTPHelper->FOnWorkProc = nullptr;
  FHTTPHelper->FOnWorkEnd = nullptr;
  FHTTPHelper->FOnErrorProc = nullptr;
}

bool TVarnikHTTP::Get(std::uint16_t /*GActionCaption*/, std::string_view AURL, TVarnikStream& ContentStream) {
  return FHTTPHelper->Get(AURL, ContentStream);
}

std::string TVarnikHTTP::Get(std::uint16_t GActionCaption, std::string_view AURL) {
  TVarnikStream content;
  Get(GActionCaption, AURL, content);
  return StreamText(content);
}

bool TVarnikHTTP::GetFile(std::uint16_t /*GActionCaption*/, std::string_view AURL, const std::string& AFileName) {
  return FHTTPHelper->GetFile(AURL, AFileName);
}

std::string TVarnikHTTP::GetSilent(std::string_view AURL) { return Get(kMsgConnecting, AURL); }

bool TVarnikHTTP::GetSilent(std::uint16_t /*GActionCaption*/, std::string_view AURL, TVarnikStream& ContentStream) {
  return FHTTPHelper->Get(AURL, ContentStream);
}

// Parsing runs with exceptions switched off, and AJSONObject is assigned only on success, so it
// keeps its value when false is returned. The HTTP status plays no part in the result.
bool TVarnikHTTP::GetJSONObject(std::uint16_t GActionCaption, std::string_view AURL, nlohmann::json& AJSONObject) {
  TVarnikStream content;
  GetSilent(GActionCaption, AURL, content);
  nlohmann::json document = nlohmann::json::parse(StreamText(content), nullptr, false);
  if (!document.is_object()) return false;  // a parse failure gives a discarded value
  AJSONObject = std::move(document);
  return true;
}

bool TVarnikHTTP::DownloadAndUnzip(std::uint16_t /*GActionCaption*/, std::string_view AURL, std::string_view Path,
                                   bool ReplaceSpecialChars, std::string_view ExpectedSHA256) {
  return FHTTPHelper->DownloadAndUnzip(AURL, Path, ReplaceSpecialChars, ExpectedSHA256);
}

bool TVarnikHTTP::DownloadDataArchiveAndUnzip(std::uint16_t /*GActionCaption*/, std::string_view AURL,
                                              std::string_view Path, bool ReplaceSpecialChars) {
  return FHTTPHelper->DownloadDataArchiveAndUnzip(AURL, Path, ReplaceSpecialChars);
}

// Takes effect at the next received block; while the server sends nothing, the transfer goes on
// until a block arrives or a timeout ends it.
void TVarnikHTTP::Abort() { FHTTPHelper->Abort(); }

const THTTPClientOptions& TVarnikHTTP::Options() const { return FHTTPHelper->Options(); }

// FOptions has no lock, so change the options only between transfers.
void TVarnikHTTP::SetOptions(THTTPClientOptions options) { FHTTPHelper->SetOptions(std::move(options)); }

// ---- Process-wide client ----

namespace {

// The static inside the function is built on first use, so it does not depend on the
// initialization order of other source files. Replacing or clearing the pointer is not
// synchronized.
std::unique_ptr<TVarnikHTTP>& ProcessHTTP() {
  static std::unique_ptr<TVarnikHTTP> http;
  return http;
}

}  // namespace

TVarnikHTTP* VarnikHTTP() { return ProcessHTTP().get(); }

// An existing client is destroyed and replaced, so pointers taken from VarnikHTTP() earlier become
// invalid. The same holds after FreeVarnikHTTP, which may be called again without effect.
void CreateVarnikHTTP() { ProcessHTTP() = std::make_unique<TVarnikHTTP>(); }

void FreeVarnikHTTP() { ProcessHTTP().reset(); }

}  // namespace varnik
