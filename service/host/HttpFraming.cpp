// The request-head rules of RFC 9112 that keep the framing unambiguous: where a head ends, its
// exact request line and field lines, one body length, one host, a known version and coding.
#include "service/host/HttpFraming.h"

#include "core/text/CharClasses.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik {

namespace {

// RFC 9110 token characters: what a method or a field name is made of.
bool IsTokenChar(char c) {
  if (IsAsciiLetterOrDigit(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view AText) {
  if (AText.empty()) return false;
  for (const char c : AText) {
    if (!IsTokenChar(c)) return false;
  }
  return true;
}

// Control characters other than tab are never part of a field value or a target.
bool HoldsControl(std::string_view AText, bool AAllowTab) {
  for (const char c : AText) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && !(AAllowTab && c == '\t')) || byte == 0x7f) return true;
  }
  return false;
}

bool ValidVersionToken(std::string_view AVersion) {
  return AVersion.size() == 8 && AVersion.starts_with("HTTP/") && IsAsciiDigit(AVersion[5]) && AVersion[6] == '.' &&
         IsAsciiDigit(AVersion[7]);
}

std::string_view TrimBlanks(std::string_view AText) {
  while (!AText.empty() && (AText.front() == ' ' || AText.front() == '\t')) AText.remove_prefix(1);
  while (!AText.empty() && (AText.back() == ' ' || AText.back() == '\t')) AText.remove_suffix(1);
  return AText;
}

// Room for the method, the version and the blanks around the target on the request line, and
// for empty lines a client may send before it.
constexpr std::size_t kRequestLineOverhead = 64;

// The line ending at AEnd (the position of its LF) without a CR before the LF.
std::string_view LineBefore(std::string_view ABytes, std::size_t AStart, std::size_t AEnd) {
  std::string_view line = ABytes.substr(AStart, AEnd - AStart);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

bool ValidPort(std::string_view APort) {
  if (APort.empty() || APort.size() > 5) return false;
  std::uint32_t value = 0;
  for (const char c : APort) {
    if (!IsAsciiDigit(c)) return false;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return value <= 65535;
}

bool ValidRegisteredName(std::string_view AName) {
  for (const char c : AName) {
    const bool letterOrDigit = IsAsciiLetterOrDigit(c);
    if (!letterOrDigit && c != '-' && c != '.' && c != '_' && c != '~') return false;
  }
  return true;
}

bool ValidIPv6Literal(std::string_view AText) {
  if (AText.empty()) return false;
  for (const char c : AText) {
    const bool hex = IsAsciiHexDigit(c);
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
    if (!IsAsciiDigit(c)) return std::nullopt;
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

THeadScan ScanRequestHead(std::string_view ABytes, const THeadLimits& ALimits) {
  THeadScan result;
  const std::size_t lineLimit = ALimits.MaxTargetBytes + kRequestLineOverhead;
  std::size_t start = 0;
  while (start < ABytes.size() && (ABytes[start] == '\r' || ABytes[start] == '\n')) ++start;
  const std::size_t lineEnd = ABytes.find('\n', start);
  if (lineEnd == std::string_view::npos ? ABytes.size() > lineLimit : lineEnd > lineLimit) {
    result.Status = 414;
    return result;
  }
  if (lineEnd == std::string_view::npos) return result;
  std::size_t end = 0;
  for (std::size_t at = lineEnd; at != std::string_view::npos; at = ABytes.find('\n', at + 1)) {
    // "at" is a line's LF: a next line that is empty ends the head.
    if (at + 1 < ABytes.size() && ABytes[at + 1] == '\n') {
      end = at + 2;
      break;
    }
    if (at + 2 < ABytes.size() && ABytes[at + 1] == '\r' && ABytes[at + 2] == '\n') {
      end = at + 3;
      break;
    }
  }
  const std::size_t fieldBytes = (end != 0 ? end : ABytes.size()) - (lineEnd + 1);
  if (fieldBytes > ALimits.MaxHeaderBytes) {
    result.Status = 431;
    return result;
  }
  result.End = end;
  return result;
}

TRequestHead ParseRequestHead(std::string_view AHead, const THeadLimits& ALimits) {
  TRequestHead result;
  std::size_t start = 0;
  while (start < AHead.size() && (AHead[start] == '\r' || AHead[start] == '\n')) ++start;
  std::size_t lineEnd = AHead.find('\n', start);
  if (lineEnd == std::string_view::npos) {
    result.Status = 400;
    return result;
  }
  // Exactly method SP target SP version: a fourth token is no version.
  const std::string_view requestLine = LineBefore(AHead, start, lineEnd);
  const std::size_t firstBlank = requestLine.find(' ');
  const std::size_t secondBlank = requestLine.find(' ', firstBlank == std::string_view::npos ? 0 : firstBlank + 1);
  if (firstBlank == std::string_view::npos || secondBlank == std::string_view::npos ||
      requestLine.find(' ', secondBlank + 1) != std::string_view::npos) {
    result.Status = 400;
    return result;
  }
  const std::string_view method = requestLine.substr(0, firstBlank);
  const std::string_view target = requestLine.substr(firstBlank + 1, secondBlank - firstBlank - 1);
  const std::string_view version = requestLine.substr(secondBlank + 1);
  if (target.size() > ALimits.MaxTargetBytes) {
    result.Status = 414;
    return result;
  }
  if (!IsToken(method) || target.empty() || HoldsControl(target, false) || !ValidVersionToken(version)) {
    result.Status = 400;
    return result;
  }
  result.Method = method;
  result.Target = target;
  result.Version = version;
  for (std::size_t lineStart = lineEnd + 1; lineStart < AHead.size(); lineStart = lineEnd + 1) {
    lineEnd = AHead.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = AHead.size();
    const std::string_view line = LineBefore(AHead, lineStart, lineEnd);
    if (line.empty()) break;
    if (result.Headers.size() >= ALimits.MaxHeaderCount) {
      result.Status = 431;
      return result;
    }
    // A line folded onto the one before (obs-fold) and a blank before the colon are refused:
    // servers that read them differently are how requests are smuggled.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos || !IsToken(line.substr(0, colon))) {
      result.Status = 400;
      return result;
    }
    const std::string_view value = TrimBlanks(line.substr(colon + 1));
    if (HoldsControl(value, true)) {
      result.Status = 400;
      return result;
    }
    result.Headers.emplace_back(line.substr(0, colon), value);
  }
  return result;
}

std::optional<std::uint64_t> ChunkSizeLine(std::string_view ALine) {
  std::size_t digits = 0;
  std::uint64_t value = 0;
  while (digits < ALine.size() && IsAsciiHexDigit(ALine[digits])) {
    const char c = ALine[digits];
    const int digit = IsAsciiDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * 16 + static_cast<std::uint64_t>(digit);
    ++digits;
  }
  // 15 digits cannot overflow, and no body comes near that size.
  if (digits == 0 || digits > 15) return std::nullopt;
  const std::string_view rest = TrimBlanks(ALine.substr(digits));
  if (!rest.empty() && (rest.front() != ';' || HoldsControl(rest, true))) return std::nullopt;
  return value;
}

THeadFraming CheckRequestHead(std::string_view AVersion, const THeadFields& AHeaders) {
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
