// The message framing rules of HTTP/1.1: where a request head ends, how large it may be, which
// heads are refused before anything reads a body, so no second request can hide in the first one's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

using THeadFields = std::vector<std::pair<std::string, std::string>>;

// Bounds on a request head, so a client cannot make the server hold or parse without limit.
struct THeadLimits {
  std::size_t MaxTargetBytes = 16384;  // longer targets get 414
  std::size_t MaxHeaderBytes = 32768;  // the header lines together; more gets 431
  std::size_t MaxHeaderCount = 100;    // more lines get 431
};

// Where the head in the bytes read so far ends (just past its blank line). Status 414 or 431 as
// soon as the bytes read show the head is too large; End 0 while it is incomplete.
struct THeadScan {
  int Status = 0;
  std::size_t End = 0;
};
THeadScan ScanRequestHead(std::string_view ABytes, const THeadLimits& ALimits);

// A complete head split into the request line's three tokens and its header fields; Status 400
// for a request line that is not exactly method, target and version or a malformed field line,
// 414 or 431 over the limits.
struct TRequestHead {
  int Status = 0;
  std::string Method;
  std::string Target;
  std::string Version;
  THeadFields Headers;
};
TRequestHead ParseRequestHead(std::string_view AHead, const THeadLimits& ALimits);

// The size of a chunk-size line (without its line end): hexadecimal digits, at most 15 of them,
// and optional extensions after ';'; nullopt otherwise.
std::optional<std::uint64_t> ChunkSizeLine(std::string_view ALine);

// A Content-Length value: decimal digits only, at most 18 of them; nullopt otherwise.
std::optional<std::uint64_t> PlainContentLength(std::string_view AValue);
// A Host value: a registered name, an IPv4 address or a bracketed IPv6 address, and an optional
// port of up to five digits. Empty is valid (a target without an authority).
bool ValidHostHeader(std::string_view AValue);

struct THeadFraming {
  int Status = 0;                      // 0: the head is sound; else 400 or 501
  bool Chunked = false;                // the body comes in chunks
  std::uint64_t ContentLength = 0;     // without chunks: the body's length
};
// AVersion is the request line's third token; AHeaders as received, names in any case.
THeadFraming CheckRequestHead(std::string_view AVersion, const THeadFields& AHeaders);

}  // namespace varnik
