// The request-head checks of RFC 9112 that keep the framing unambiguous: one body length, one
// host, a known version and transfer coding.
#include "service/host/HttpFraming.h"

#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool ValidPort(std::string_view APort) {
  if (APort.empty() || APort.size() > 5) return false;
  std::uint32_t value = 0;
  for (const char c : APort) {
    if (!IsDigit(c)) return false;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value <= 65535;
}

bool ValidRegisteredName(std::string_view AName) {
  for (const char c : AName) {
    const bool letterOrDigit = IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letterOrDigit && c != '-' && c != '.' && c != '_' && c != '~') return false;
  }
  return true;
}

bool ValidIPv6Literal(std::string_view AText) {
  if (AText.empty()) return false;
  for (const char c : AText) {
    const bool hex = IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex && c != ':' && c != '.') return false;
  }
  return true;
}

}  // namespace

std::optional<std::uint64_t> PlainContentLength(std::string_view AValue) {
  // 18 digits: any such number fits, and no sane body comes near it.
  if (AValue.empty() || AValue.size() > 18) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : AValue) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return value;
}

bool ValidHostHeader(std::string_view AValue) {
  if (AValue.empty()) return true;
  std::string_view host = AValue;
  std::string_view port;
  if (host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || !ValidIPv6Literal(host.substr(1, close - 1))) return false;
    const std::string_view rest = host.substr(close + 1);
    if (rest.empty()) return true;
    return rest.front() == ':' && ValidPort(rest.substr(1));
  }
  const std::size_t colon = host.find(':');
  if (colon != std::string_view::npos) {
    port = host.substr(colon + 1);
    host = host.substr(0, colon);
    if (!ValidPort(port)) return false;
  }
  return !host.empty() && ValidRegisteredName(host);
}

THeadFraming CheckRequestHead(std::string_view AVersion,
                              const std::vector<std::pair<std::string, std::string>>& AHeaders) {
  THeadFraming result;
  if (AVersion != "HTTP/1.0" && AVersion != "HTTP/1.1") {
    result.Status = 400;
    return result;
  }
  std::optional<std::string> contentLength;
  std::optional<std::string> transferEncoding;
  int hosts = 0;
  std::string host;
  for (const auto& [name, value] : AHeaders) {
    if (SameTextAscii(name, "Content-Length")) {
      if (contentLength && *contentLength != value) result.Status = 400;
      contentLength = value;
    } else if (SameTextAscii(name, "Transfer-Encoding")) {
      transferEncoding = transferEncoding ? *transferEncoding + "," + value : value;
    } else if (SameTextAscii(name, "Host")) {
      ++hosts;
      host = value;
    }
  }
  if (result.Status != 0) return result;
  if (hosts > 1 || (hosts == 1 && !ValidHostHeader(Trim(host))) || (hosts == 0 && AVersion == "HTTP/1.1")) {
    result.Status = 400;
    return result;
  }
  if (transferEncoding) {
    // Both lengths at once is the classic smuggling head: refused, never resolved.
    if (contentLength) {
      result.Status = 400;
    } else if (!SameTextAscii(Trim(*transferEncoding), "chunked")) {
      result.Status = 501;
    } else {
      result.Chunked = true;
    }
    return result;
  }
  if (contentLength) {
    const std::optional<std::uint64_t> length = PlainContentLength(Trim(*contentLength));
    if (!length) {
      result.Status = 400;
      return result;
    }
    result.ContentLength = *length;
  }
  return result;
}

}  // namespace varnik
