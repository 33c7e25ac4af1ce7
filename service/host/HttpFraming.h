// The message framing rules of HTTP/1.1 that the server library leaves open: which request heads
// are refused before anything reads a body, so no second request can hide in the first one's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnik {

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
THeadFraming CheckRequestHead(std::string_view AVersion,
                              const std::vector<std::pair<std::string, std::string>>& AHeaders);

}  // namespace varnik
