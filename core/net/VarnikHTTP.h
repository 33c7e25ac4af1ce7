// The outgoing HTTP client: TVarnikHTTPHelper makes one transfer per call (the user's proxy
// settings, connect and total timeouts, verified TLS) and TVarnikHTTP turns a failed transfer
// into EVarnikError. Also the process-wide TVarnikHTTP of the core start.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace varnik {

class TVarnikStream;

// The proxy of the user's settings as the client applies it. Server, port, user and password
// matter only with UseProxy; Password is the decoded one, none when no password is stored.
struct THTTPProxySettings {
  bool UseProxy = false;
  std::string Server;
  std::uint16_t Port = 80;
  std::string UserName;
  std::optional<std::string> Password;
};

// Reads the user's proxy settings anew for each transfer. The proxy settings class, a floor
// above, installs it; without one the client goes through no proxy.
using THTTPProxySettingsReader = THTTPProxySettings (*)();
void SetHTTPProxySettingsReader(THTTPProxySettingsReader reader);

struct THTTPClientOptions {
  std::chrono::milliseconds ConnectTimeout = std::chrono::seconds(20);
  // The whole request, body included: a server that stops sending cannot hold a caller.
  std::chrono::milliseconds TotalTimeout = std::chrono::minutes(5);
  // PEM file of the certificates trusted for TLS; empty: the system's.
  std::string TrustedCertificatesFile;
  // Bytes a body may hold (0: no bound); a longer answer fails the transfer. The body is kept
  // in memory, and a server that sends without end would fill it within the total timeout.
  std::int64_t MaxBodySize = 0;
  // Only "https" addresses, redirects included: for downloads whose origin must be proven.
  bool HttpsOnly = false;
};

// One platform HTTP client per call, so one helper serves one call at a time; callers on
// other threads use their own helper. Only Abort may be called from another thread.
class TVarnikHTTPHelper {
 public:
  using TWorkProc = std::function<void(std::int64_t received, std::int64_t total)>;
  using TWorkEnd = std::function<void(bool aborted)>;
  using TErrorProc = std::function<void(const std::string& message)>;

  // GET into the stream at its position; true when the call completed, whatever the HTTP
  // status (an error page arrives like any other body). False for network, TLS, proxy and
  // timeout failures and an abort; FOnErrorProc then gets the failure text (the URL, message
  // 3015 and message 5444). Afterwards the stream is at position 0 and FOnWorkEnd runs.
  // An error raised by a hook reaches the caller instead.
  bool Get(std::string_view AURL, TVarnikStream& ContentStream);
  // The received bytes as text (what arrived, possibly nothing, when the call failed).
  std::string Get(std::string_view AURL);
  // Replaces the file with the body only when the answer has a 2xx status, through a
  // temporary file renamed into place; otherwise the file stays as it was. True when it was
  // replaced. A file that cannot be written raises std::system_error.
  bool GetFile(std::string_view AURL, const std::string& AFileName);
  // Downloads an archive that holds program code and extracts it into Path (created when
  // missing, existing files overwritten) when the answer has a 2xx status and the archive's
  // SHA-256 digest equals ExpectedSHA256 (64 hex digits, either case). An empty or malformed
  // digest answers false without a request. With ReplaceSpecialChars the URL first goes
  // through ReplaceUmlautsAndBlanks. True only when the archive was extracted; an archive
  // that fails the check or cannot be extracted answers false.
  bool DownloadAndUnzip(std::string_view AURL, std::string_view Path, bool ReplaceSpecialChars,
                        std::string_view ExpectedSHA256);
  // The same for archives of data only (elevation tiles and the like), without a digest.
  bool DownloadDataArchiveAndUnzip(std::string_view AURL, std::string_view Path, bool ReplaceSpecialChars);
  // The running transfer stops at its next received block and answers false.
  void Abort() { FUserAbort = true; }

  // The HTTP status of the last answer; 0 without one.
  long LastHTTPStatus() const { return FLastHTTPStatus.load(); }

  const THTTPClientOptions& Options() const { return FOptions; }
  void SetOptions(THTTPClientOptions options) { FOptions = std::move(options); }

  // Set by the owner; empty hooks are not called.
  TWorkProc FOnWorkProc;  // after each received block: bytes so far, total (0 when unknown)
  TWorkEnd FOnWorkEnd;
  TErrorProc FOnErrorProc;

 private:
  // One transfer; status is the HTTP status of the last answer (0 without one).
  bool Transfer(std::string_view AURL, TVarnikStream& ContentStream, long& status);
  bool DownloadArchive(std::string_view AURL, std::string_view Path, bool ReplaceSpecialChars,
                       std::string_view ExpectedSHA256);

  std::atomic<bool> FUserAbort = false;
  std::atomic<long> FLastHTTPStatus = 0;
  THTTPClientOptions FOptions;
};

// The helper with failures raised as EVarnikError (message 3015 with the helper's failure
// text). Each operation takes the caption message of the long action it would show.
class TVarnikHTTP {
 public:
  TVarnikHTTP();
  ~TVarnikHTTP();
  TVarnikHTTP(const TVarnikHTTP&) = delete;
  TVarnikHTTP& operator=(const TVarnikHTTP&) = delete;

  bool Get(std::uint16_t GActionCaption, std::string_view AURL, TVarnikStream& ContentStream);
  std::string Get(std::uint16_t GActionCaption, std::string_view AURL);
  bool GetFile(std::uint16_t GActionCaption, std::string_view AURL, const std::string& AFileName);
  // Get with caption message 3937.
  std::string GetSilent(std::string_view AURL);
  bool GetSilent(std::uint16_t GActionCaption, std::string_view AURL, TVarnikStream& ContentStream);
  // True with the document when it is a JSON object; false when it is no JSON or another
  // JSON value. A failed transfer raises.
  bool GetJSONObject(std::uint16_t GActionCaption, std::string_view AURL, nlohmann::json& AJSONObject);
  bool DownloadAndUnzip(std::uint16_t GActionCaption, std::string_view AURL, std::string_view Path,
                        bool ReplaceSpecialChars, std::string_view ExpectedSHA256);
  bool DownloadDataArchiveAndUnzip(std::uint16_t GActionCaption, std::string_view AURL, std::string_view Path,
                                   bool ReplaceSpecialChars);
  // Stops the running transfer of this object.
  void Abort();

  const THTTPClientOptions& Options() const;
  void SetOptions(THTTPClientOptions options);

 private:
  std::unique_ptr<TVarnikHTTPHelper> FHTTPHelper;
};

// The process-wide client of the core start (null before CreateVarnikHTTP and after
// FreeVarnikHTTP). It serves one call at a time.
TVarnikHTTP* VarnikHTTP();
void CreateVarnikHTTP();
void FreeVarnikHTTP();

}  // namespace varnik
